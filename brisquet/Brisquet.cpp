// The notifier's one application object; the layer's wWinMain runs it.
#include "BrisquetApp.h"

CBrisquetApp theApp;
