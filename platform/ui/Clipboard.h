// The clipboard for text: one Unicode text at a time, opened and closed within each
// call, with no owner window.
#pragma once

#include <windows.h>

// Replaces the clipboard's contents with text as CF_UNICODETEXT. False when the
// clipboard could not be opened (another program holds it): nothing changed then.
// Should the memory for the text not be had, the clipboard is left empty.
bool WriteClipboardText(const wchar_t* text);
// Empties the clipboard; false when it could not be opened.
bool EmptyClipboardContents();
