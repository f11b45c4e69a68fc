/* Opens Compare Entries in a running Tallowin for a picture of it: waits for the
   comparison on the command line to be shown, clicks the row of the variable named as
   the first argument (Path by default) in the left list, sends the command, waits for
   the dialog and prints its screen rectangle ("x y width height"). Exit code 0 when
   the dialog is up. Built by scripts/screenshot for the README's second picture. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <wchar.h>

#define ID_EDIT_COMPARE_ENTRIES 32840
#define IDC_LEFT_LIST 1000
#define IDC_RIGHT_LIST 1001

struct Search {
    int id;
    HWND found;
};

static BOOL CALLBACK FindChild(HWND window, LPARAM parameter)
{
    struct Search* search = (struct Search*)parameter;
    if (GetDlgCtrlID(window) == search->id) {
        wchar_t name[32];
        GetClassNameW(window, name, 32);
        if (wcscmp(name, L"SysListView32") == 0) {
            search->found = window;
            return FALSE;
        }
    }
    return TRUE;
}

static HWND FindList(HWND frame, int id)
{
    struct Search search = {id, NULL};
    EnumChildWindows(frame, FindChild, (LPARAM)&search);
    return search.found;
}

static int Count(HWND list) { return list ? (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) : 0; }

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* name = argc > 1 ? argv[1] : L"Path";
    wchar_t prefix[128];
    swprintf(prefix, 128, L"%ls=", name);
    size_t prefixLength = wcslen(prefix);

    HWND frame = NULL, left = NULL, right = NULL;
    for (int i = 0; i < 300; ++i) {
        frame = FindWindowW(NULL, L"Tallowin");
        left = frame ? FindList(frame, IDC_LEFT_LIST) : NULL;
        right = frame ? FindList(frame, IDC_RIGHT_LIST) : NULL;
        /* Compared: both lists hold the same number of rows. */
        if (Count(left) > 0 && Count(left) == Count(right))
            break;
        Sleep(100);
    }
    if (Count(left) == 0 || Count(left) != Count(right)) {
        fprintf(stderr, "open-entries: no comparison on show\n");
        return 1;
    }

    DWORD pid = 0;
    GetWindowThreadProcessId(left, &pid);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | SYNCHRONIZE | PROCESS_QUERY_INFORMATION,
                    FALSE, pid);
    if (!process)
        return 1;
    /* The rows are in; what the comparison posted after them is handled once Tallowin
       waits for input again. */
    WaitForInputIdle(process, 10000);
    /* The record and the text live in Tallowin's process: the list writes through them. */
    const SIZE_T chars = 8192;
    BYTE* remote =
        (BYTE*)VirtualAllocEx(process, NULL, sizeof(LVITEMW) + chars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    static wchar_t text[8192];
    int row = -1;
    for (int i = 0, n = Count(left); remote && i < n && row < 0; ++i) {
        LVITEMW item = {0};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = (wchar_t*)(remote + sizeof(LVITEMW));
        item.cchTextMax = (int)chars;
        SIZE_T done = 0;
        WriteProcessMemory(process, remote, &item, sizeof(item), &done);
        int length = (int)SendMessageW(left, LVM_GETITEMTEXTW, i, (LPARAM)remote);
        if (length <= 0 || length >= (int)chars)
            continue;
        ReadProcessMemory(process, remote + sizeof(LVITEMW), text, length * sizeof(wchar_t), &done);
        text[length] = 0;
        if (_wcsnicmp(text, prefix, prefixLength) == 0)
            row = i;
    }
    RECT cell = {0};
    if (row >= 0) {
        SendMessageW(left, LVM_ENSUREVISIBLE, row, FALSE);
        RECT ask = {LVIR_LABEL, 0, 0, 0};
        SIZE_T done = 0;
        WriteProcessMemory(process, remote, &ask, sizeof(ask), &done);
        SendMessageW(left, LVM_GETITEMRECT, row, (LPARAM)remote);
        ReadProcessMemory(process, remote, &cell, sizeof(cell), &done);
    }
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    if (row < 0) {
        fprintf(stderr, "open-entries: no row of %ls on the left\n", name);
        CloseHandle(process);
        return 1;
    }

    /* The user's click on the row, then Edit > Compare Entries. */
    LPARAM point = MAKELPARAM(cell.left + 4, (cell.top + cell.bottom) / 2);
    SendMessageW(left, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(left, WM_LBUTTONUP, 0, point);
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_EDIT_COMPARE_ENTRIES, 0), 0);

    wchar_t caption[160];
    swprintf(caption, 160, L"Compare Entries - %ls", name);
    for (int i = 0; i < 100; ++i) {
        HWND dialog = FindWindowW(NULL, caption);
        if (dialog && IsWindowVisible(dialog)) {
            /* Shown; its rows are filled once its loop waits for input. */
            WaitForInputIdle(process, 10000);
            RECT rect;
            GetWindowRect(dialog, &rect);
            printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
            fflush(stdout);
            CloseHandle(process);
            return 0;
        }
        Sleep(100);
    }
    CloseHandle(process);
    fprintf(stderr, "open-entries: the dialog did not open\n");
    return 1;
}
