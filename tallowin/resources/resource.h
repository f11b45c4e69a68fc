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

// ---- Application shell: main frame, bars, About box ----------------------------

// Dialogs of the shell
#define IDD_ABOUTBOX 100
#define IDD_FILTER_BAR 150

// Controls of the filter bar (150) and the About box (100)
#define IDC_FILTER_TEXT 1008
#define IDC_FILTER_SEARCH 1038
#define IDC_ABOUT_VERSION 1120

// Strings of the shell
#define IDP_OLE_INIT_FAILED 100

// The main frame's menu, accelerators, icon and document strings
#define IDR_MAINFRAME 128

// Toolbars: each id names the button list and its picture strip
#define IDR_TOOLBAR_FILE 142
#define IDR_TOOLBAR_NAVIGATE 144
#define IDR_TOOLBAR_TRANSFER 146
#define IDR_TOOLBAR_MODES 151

// Icons of the document, the toolbar buttons and the menu items
#define IDI_DOCUMENT 129
#define IDI_OPEN 133
#define IDI_CUT 134
#define IDI_SAVE 135
#define IDI_NEXT_DIFF 136
#define IDI_PREV_DIFF 137
#define IDI_FIND 138
#define IDI_COPY_RIGHT 139
#define IDI_SWAP 140
#define IDI_REFRESH 141
#define IDI_MOVE_UP 148
#define IDI_MOVE_DOWN 149
#define IDI_KEY_ONLY 153
#define IDI_VALUE_ONLY 154
#define IDI_SAFETY 155
#define IDI_COPY_LEFT 161
#define IDI_INFO 162
#define IDI_PATH_EDITOR 164
#define IDI_BRISQUET 176
#define IDI_ADD_NEW 177
#define IDI_DIFFERENCES_ONLY 240

// Commands of the toolbar buttons
#define ID_TOOL_SAVE 32771
#define ID_TOOL_OPEN 32772
#define ID_TOOL_CUT 32773
#define ID_TOOL_DELETE_SELECTED 32774
#define ID_TOOL_DELETE_ALL 32775
#define ID_TOOL_NEXT_DIFF 32776
#define ID_TOOL_PREV_DIFF 32777
#define ID_TOOL_FIND 32778
#define ID_TOOL_COPY_TO_RIGHT 32779
#define ID_TOOL_SWAP_SIDE 32780
#define ID_TOOL_REFRESH 32781
#define ID_TOOL_MOVE_UP 32784
#define ID_TOOL_MOVE_DOWN 32785
#define ID_TOOL_KEY_ONLY 32787
#define ID_TOOL_VALUE_ONLY 32788
#define ID_TOOL_SAFE_MODE 32789
#define ID_TOOL_COPY_TO_LEFT 32824
#define ID_TOOL_PATH_EDITOR 32828

// Commands of the main menu (besides the platform's stock ones)
#define ID_FILE_COMPARE_INFO 32790
#define ID_FILE_SAVE_LEFT_SELECTED 32793
#define ID_FILE_SAVE_RIGHT_SELECTED 32794
#define ID_FILE_EMPTY_CLIPBOARD 32795
#define ID_EDIT_COPY_TO_RIGHT 32796
#define ID_EDIT_COPY_TO_LEFT 32797
#define ID_EDIT_DELETE_SELECTED 32798
#define ID_EDIT_DELETE_ALL 32799
#define ID_EDIT_SELECT_ALL 32800
#define ID_SEARCH_NEXT 32801
#define ID_SEARCH_PREV 32802
#define ID_SEARCH_FIND 32803
#define ID_OPTION_SWAP 32811
#define ID_OPTION_REFRESH 32812
#define ID_OPTION_LIST_KEY 32813
#define ID_OPTION_LIST_VALUE 32814
#define ID_OPTION_ADD_NEW 32816
#define ID_COLOR_SAME 32818
#define ID_COLOR_DIFFERENT 32819
#define ID_COLOR_NEW 32820
#define ID_STYLE_GRID_LINES 32822
#define ID_OPTION_EXECUTE_BRISQUET 32823
#define ID_STYLE_TRANSPARENCY 32825
#define ID_STYLE_ALWAYS_ON_TOP 32826
#define ID_SAFE_MODE_SETTING 32827
// File > Load Environment: the live environment as a side
#define ID_FILE_LOAD_PROCESS_ENV 32860
#define ID_FILE_LOAD_USER_ENV 32861
#define ID_FILE_LOAD_SYSTEM_ENV 32862
#define ID_FILE_RESTORE_SNAPSHOT 32870
#define ID_FILE_RESTORE_REGISTRY 32871
#define ID_EDIT_REDO 32872

// Commands added after the first release: View / Differences Only (also a button of
// the navigation toolbar) and Serach / Find Next (F3)
#define ID_VIEW_DIFFERENCES_ONLY 32850
#define ID_SEARCH_FIND_AGAIN 32851

// ---- end of the application shell's ids ----------------------------------------

// --- Comparison view (view.rc)
// Dialogs
#define IDD_TALLOWIN_FORM 101
#define IDD_SELECT_SIDE 103
#define IDD_RESTORE_SNAPSHOT 200
// Controls of the view's form (101)
#define IDC_LEFT_LIST 1000
#define IDC_RIGHT_LIST 1001
#define IDC_SAVE_LEFT 1002
#define IDC_LOAD_LEFT 1003
#define IDC_LEFT_PATH 1004
#define IDC_RIGHT_PATH 1005
#define IDC_SAVE_RIGHT 1006
#define IDC_LOAD_RIGHT 1007
// Controls of the Select Side dialog (103)
#define IDC_LEFT_SIDE_RADIO 1023
#define IDC_RIGHT_SIDE_RADIO 1024
// The snapshot list of Restore Registry Snapshot (200)
#define IDC_RESTORE_SNAPSHOT_LIST 1142
// Cursors and bitmaps
#define IDC_DIVIDER_CURSOR 130
#define IDB_LOAD_BUTTON 131
#define IDB_SAVE_BUTTON 132
// --- end of the comparison view's ids

// ---- Saving and system environment editing: Save Confirmation, safety mode, new ----
// ---- variable, Path editor ---------------------------------------------------------

// Dialogs
#define IDD_PATH_EDITOR 105
#define IDD_ADD_NEW_ENV_VARIABLE 157
#define IDD_SAVE_VARIABLE 160
#define IDD_SAFTY_MODE 163

// Controls of the Save Confirmation (160): one radio group, in choice order
#define IDC_SAVE_UPDATE_FILE 1023
#define IDC_SAVE_UPDATE_REGISTRY 1024
#define IDC_SAVE_CANCEL 1025
#define IDC_SAVE_UPDATE_USER_REGISTRY 1140
// ... and the check box of its registry choices
#define IDC_SAVE_REMOVE_UNHELD 1141

// Controls of the safety mode settings (163)
#define IDC_SAFTY_WARNING 1026
#define IDC_SAFTY_BACKUP 1027
#define IDC_SAFTY_RESTART 1028

// Controls of the new-variable dialog (157)
#define IDC_NEW_VAR_VALUE 1018
#define IDC_NEW_VAR_NAME 1019
#define IDC_NEW_VAR_TYPE 1030
#define IDC_NEW_VAR_SCOPE 1037
#define IDC_NEW_VAR_ADD 1009

// Controls of the Path editor (105)
#define IDC_PATH_SAVE 1009
#define IDC_PATH_LIST 1020
#define IDC_PATH_SCOPE 1030
#define IDC_PATH_BROWSE 1031
#define IDC_PATH_NEW 1032
#define IDC_PATH_DELETE 1033
#define IDC_PATH_BOTTOM 1034
#define IDC_PATH_TOP 1035
#define IDC_PATH_EXPLORE 1036
#define IDC_PATH_CHECKS 1121

// The Path editor's context menu (165) and its commands
#define IDR_PATH_EDITOR_MENU 165
#define ID_PATH_CONTEXT_OPEN 32833
#define ID_PATH_CONTEXT_COPY 32834
#define ID_PATH_CONTEXT_COPY_ALL 32835
#define ID_PATH_CONTEXT_SAVE_TO_FILE 32836
#define ID_PATH_CONTEXT_REMOVE_REPEATED 32863

// The Path editor's button bitmaps
#define IDB_PATH_EXPLORE 166
#define IDB_PATH_DELETE 167
#define IDB_PATH_BOTTOM 168
#define IDB_PATH_NEW 169
#define IDB_PATH_SAVE 170
#define IDB_PATH_TOP 172
#define IDB_PATH_BROWSE 180

// ---- end of the saving ids ---------------------------------------------------------

// ---- Comparison view commands: Find, Change Transparency, Compare Info --------------

// Dialogs
#define IDD_TRANSPARENCY 104
#define IDD_FIND_ENV_VARIABLE 156
#define IDD_COMPARE_INFO 173

// Controls of the Find dialog (156): the side radio group in choice order
#define IDC_FIND_CANCEL 1010
#define IDC_FIND_LEFT 1013
#define IDC_FIND_RIGHT 1014
#define IDC_FIND_BOTH 1015
#define IDC_FIND_TEXT 1016
#define IDC_FIND_NEXT 1017

// Controls of the Change Transparency dialog (104)
#define IDC_TRANSPARENCY_LIST 1030

// Controls of the Compare Info dialog (173)
#define IDC_COMPARE_INFO_SAVE 1009
#define IDC_COMPARE_INFO_LIST 1020
#define IDC_COMPARE_INFO_CANCEL 1031

// ---- end of the view commands' ids -------------------------------------------------

// ---- Comparison view: entries of a list value, the comparison report -------------

// Dialogs
#define IDD_ENTRY_COMPARE 190

// Controls of the entry comparison (190)
#define IDC_ENTRY_LIST 1100
#define IDC_ENTRY_COUNTS 1101
#define IDC_ENTRY_COPY 1102

// Commands of the main menu and the lists' context menu
#define ID_EDIT_COMPARE_ENTRIES 32840
#define ID_FILE_SAVE_REPORT 32841

// ---- end of the entries and report ids ---------------------------------------------
