// CBrisquetDoc: the notifier's document; it holds nothing.
#pragma once

#include "CDocument.h"

class CBrisquetDoc : public CDocument {};
