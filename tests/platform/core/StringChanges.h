// Every way of changing a string, with what each makes of "Path=C:\a;C:\b": the copy
// and the shared-end tests check that a change reaches only the string it is made on.
#pragma once

#include "CString.h"

struct StringChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; all they work
    // on is the string passed in.
    void (*apply)(CString&);
    // Holds only if apply starts from exactly the 14 characters of the text above.
    const wchar_t* after;
};

// Entries that use s.GetString() + 5 pass a pointer into the string being changed, at the first
// "C:", so the source must stay readable until it has been copied.
inline const StringChange kStringChanges[] = {
    {"SetAt", [](CString& s) { s.SetAt(0, L'X'); }, L"Xath=C:\\a;C:\\b"},
    {"GetBufferSetLength",
     [](CString& s) {
         s.GetBufferSetLength(4);
         s.ReleaseBuffer(4);
     },
     L"Path"},
    {"GetBufferToOverwrite",
     [](CString& s) {
         // All three characters are filled in, and the length is 3 without a ReleaseBuffer call.
         wchar_t* chars = s.GetBufferToOverwrite(3);
         chars[0] = L'a';
         chars[1] = L'b';
         chars[2] = L'c';
     },
     L"abc"},
    {"GetBufferToOverwrite longer",
     [](CString& s) {
         // 20 is more than the 14 characters held, so the text has to grow; the last one written
         // is 'a' + 19, 't'.
         wchar_t* chars = s.GetBufferToOverwrite(20);
         for (int i = 0; i < 20; ++i)
             chars[i] = static_cast<wchar_t>(L'a' + i);
     },
     L"abcdefghijklmnopqrst"},
    {"ReleaseBuffer",
     [](CString& s) {
         // Asks for the length it already has, so the cut to "Pa" comes from ReleaseBuffer alone.
         s.GetBufferSetLength(s.GetLength());
         s.ReleaseBuffer(2);
     },
     L"Pa"},
    {"+= string", [](CString& s) { s += CString(L";C:\\c"); }, L"Path=C:\\a;C:\\b;C:\\c"},
    {"+= itself", [](CString& s) { s += s; }, L"Path=C:\\a;C:\\bPath=C:\\a;C:\\b"},
    {"+= own tail", [](CString& s) { s += s.GetString() + 5; }, L"Path=C:\\a;C:\\bC:\\a;C:\\b"},
    {"+= character", [](CString& s) { s += L';'; }, L"Path=C:\\a;C:\\b;"},
    {"AppendFormat", [](CString& s) { s.AppendFormat(L"%d", 7); }, L"Path=C:\\a;C:\\b7"},
    {"Format", [](CString& s) { s.Format(L"%s", L"A=1"); }, L"A=1"},
    {"= own tail", [](CString& s) { s = s.GetString() + 5; }, L"C:\\a;C:\\b"},
    {"Empty", [](CString& s) { s.Empty(); }, L""},
    {"MakeLower", [](CString& s) { s.MakeLower(); }, L"path=c:\\a;c:\\b"},
    {"Replace character", [](CString& s) { s.Replace(L';', L'|'); }, L"Path=C:\\a|C:\\b"},
    {"Replace text", [](CString& s) { s.Replace(L"\\", L"\\\\"); }, L"Path=C:\\\\a;C:\\\\b"},
};
