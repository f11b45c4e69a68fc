// Resources of the windows half's test program.
#pragma once

// Dialogs
#define IDD_CHOICE 200
#define IDD_MISSING 299

// Controls of IDD_CHOICE
#define IDC_CHOICE_FIRST 1001
#define IDC_CHOICE_SECOND 1002
#define IDC_CHOICE_THIRD 1003
#define IDC_NOTE 1010
#define IDC_ROWS 1011
#define IDC_NAME 1012

// Strings
#define IDS_QUESTION 300

// The shell's test application: menu, accelerators, title and icon
#define IDR_SHELL 400
#define IDR_SHELL_TOOLBAR 401

// Commands of the shell's test application
#define ID_TEST_VIEW_ONLY 32000
#define ID_TEST_DOC_ONLY 32001
#define ID_TEST_FRAME_ONLY 32002
#define ID_TEST_APP_ONLY 32003
#define ID_TEST_EVERYWHERE 32004
#define ID_TEST_CHECKED 32005
#define ID_TEST_UNHANDLED 32006
#define ID_TEST_DISABLED 32007
