// The one application object of Tallowin.exe; the class layer's wWinMain runs it.
#include "TallowinApp.h"

CTallowinApp theApp;
