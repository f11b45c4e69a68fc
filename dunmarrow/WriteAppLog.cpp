#include "Dunmarrow.h"

#include "CException.h"
#include "CStdioFile.h"
#include "ModulePath.h"

#include <shlwapi.h>

namespace {

// The part of the message the 8-bit log can hold: everything before the first
// character above 255. The rest is dropped so that the line still gets its line end
// and the next line starts on a text line of its own.
CString WritablePart(const CString& message)
{
    for (int i = 0; i < message.GetLength(); ++i) {
        if (message[i] > 0xFF)
            return message.Left(i);
    }
    return message;
}

void AppendLine(const CString& message)
{
    // The log belongs beside the program that calls us, not beside this library.
    CString folder = GetModuleFolder();
    if (folder.IsEmpty())
        return;
    CString logPath = folder + L"\\EnvAppLogInfo.txt";

    SYSTEMTIME now{};
    GetLocalTime(&now);

    // Readers may look at the log meanwhile; a second writer is turned away and its
    // line dropped.
    CStdioFile file;
    if (PathFileExistsW(logPath)) {
        if (!file.Open(logPath, CFile::modeWrite | CFile::shareDenyWrite))
            return;
        file.SeekToEnd();
    } else if (!file.Open(logPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) {
        return;
    }

    CString prefix;
    prefix.Format(L"%d/%d/%d ", now.wYear, now.wMonth, now.wDay);
    prefix += L" ";
    prefix.AppendFormat(L"%d:%d:%d ", now.wHour, now.wMinute, now.wSecond);
    prefix += L" ";

    file.WriteString(prefix);
    file.WriteString(WritablePart(message));
    file.WriteString(L"\n");
    file.Close();
}

} // namespace

extern "C" DUNMARROW_API void WriteAppLog(CString message)
{
    // Nothing may reach the caller: a line that cannot be written is dropped.
    try {
        AppendLine(message);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}
