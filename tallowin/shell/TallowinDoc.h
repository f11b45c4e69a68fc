// The comparer's document: the platform's document machinery needs one, but the two
// sides live in the view, so it holds nothing.
#pragma once

#include "CDocument.h"

class CTallowinDoc : public CDocument {};
