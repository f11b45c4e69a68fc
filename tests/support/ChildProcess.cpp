#include "ChildProcess.h"

#include <map>
#include <thread>

namespace twtest {

namespace {
std::map<std::wstring, ChildRoutine>& Routines()
{
    // Local to the function, so the map exists whichever source file's static registration runs
    // first.
    static std::map<std::wstring, ChildRoutine> routines;
    return routines;
}

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}
} // namespace

ChildRoutineRegistration::ChildRoutineRegistration(const wchar_t* name, ChildRoutine routine)
{
    Routines()[name] = routine;
}

ChildRoutine FindChildRoutine(const std::wstring& name)
{
    auto it = Routines().find(name);
    return it == Routines().end() ? nullptr : it->second;
}

bool StartChild(probe::Process& process, const std::wstring& name, const std::wstring& argument,
                const std::wstring& folder)
{
    // The quotes keep an argument such as "a b", or an empty one, a single argument.
    std::wstring command = L"\"" + OwnPath() + L"\" --tw-child " + name + L" \"" + argument + L"\"";
    return process.Start(command, folder);
}

long RunChild(const std::wstring& name, const std::wstring& argument, const std::wstring& folder, DWORD milliseconds)
{
    probe::Process process;
    if (!StartChild(process, name, argument, folder))
        return -1;
    DWORD code = 0;
    if (!process.WaitForExit(milliseconds, &code))
        return -1;
    return static_cast<long>(code);
}

namespace {

// Reads a pipe to its end on a thread of its own, so that neither output fills up
// while the other is read.
class PipeReader {
public:
    explicit PipeReader(HANDLE pipe) : pipe_(pipe), thread_([this] { Read(); }) {}
    ~PipeReader()
    {
        if (thread_.joinable())
            thread_.join();
        ::CloseHandle(pipe_);
    }
    std::string Take()
    {
        thread_.join();
        return std::move(bytes_);
    }

private:
    void Read()
    {
        char buffer[65536];
        DWORD read = 0;
        while (::ReadFile(pipe_, buffer, sizeof(buffer), &read, nullptr) && read > 0)
            bytes_.append(buffer, read);
    }
    HANDLE pipe_;
    std::string bytes_;
    std::thread thread_;
};

// A pipe whose write end the child inherits.
bool MakePipe(HANDLE& read, HANDLE& write)
{
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    if (!::CreatePipe(&read, &write, &inherit, 0))
        return false;
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    return true;
}

} // namespace

ProgramRun RunCapturingOutput(const std::wstring& commandLine, const std::wstring& folder, DWORD milliseconds)
{
    ProgramRun run;
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!MakePipe(outRead, outWrite))
        return run;
    if (!MakePipe(errRead, errWrite)) {
        ::CloseHandle(outRead);
        ::CloseHandle(outWrite);
        return run;
    }
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE input =
        ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    std::wstring command = commandLine; // CreateProcessW may write into it
    BOOL started = ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                    folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    // The child holds its own ends now; the pipes end when it does.
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    if (input != INVALID_HANDLE_VALUE)
        ::CloseHandle(input);
    PipeReader out(outRead);
    PipeReader err(errRead);
    if (!started)
        return run;
    if (::WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(process.hProcess, &code);
        run.exitCode = static_cast<long>(code);
    } else {
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, 5000);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    run.out = out.Take();
    run.err = err.Take();
    return run;
}

} // namespace twtest
