// Brisquet's resource ids. Only #defines: the resource script includes it.
#pragma once

// Dialogs
#define IDD_ABOUTBOX 100

// Strings
#define IDP_OLE_INIT_FAILED 100

// The frame: menu, toolbar, accelerators, document strings
#define IDR_MAINFRAME 128

// Icons: the program's and the notification area's
#define IDI_BRISQUET 130

// Controls of the About box
#define IDC_ABOUT_VERSION 1000
