// Tallowin's own resource ids, one section per area, each grouped by dialogs,
// controls, menus, commands and bitmaps. The platform's stock ids (commands 57600 and
// up, bars 59392 and up) are in the class layer's header, not here.
#pragma once

// ---- Failure reporting: the exception dialog -------------------------------------

// Dialogs
#define IDD_EXCEPTION_WATCHER 159

// Controls of the exception dialog (159)
#define IDC_EXCEPTION_LIST 1020
#define IDC_EXCEPTION_NOTE 1021

// ---- end of the reporting ids ------------------------------------------------------
