// Runs an operation's body inside the three exception handlers of the comparer: a
// memory exception (std::bad_alloc counts as one: our strings are standard strings),
// any other CException, anything else. Each reports through the installed report
// handler with the operation's name and the guard's source location; the report ends
// the process.
//
//   bool CTallowinView::OnOpen()
//   {
//       return TW_GUARDED("CTallowinView::OnOpen()") {
//           ...
//           return true;
//       };
//   }
//
// The guard's value is the body's. Should the report return at all (only where the
// process end is replaced, in tests), the guard gives a value-initialised result
// (false for bool).
#pragma once

#include "CException.h"
#include "Report.h"

#include <new>

class ExceptionGuard {
public:
    ExceptionGuard(const wchar_t* operation, const char* file, int line)
        : operation_(operation), file_(file), line_(line)
    {
    }

    template <class Body> auto operator=(Body&& body) -> decltype(body())
    {
        using Result = decltype(body());
        try {
            return body();
        } catch (CMemoryException* e) {
            Report::CaughtException(operation_, e, Report::SourceFile(file_), line_, L" ");
        } catch (const std::bad_alloc&) {
            Report::CaughtException(operation_, new (std::nothrow) CMemoryException, Report::SourceFile(file_), line_,
                                    L" ");
        } catch (CException* e) {
            Report::CaughtException(operation_, e, Report::SourceFile(file_), line_, L" ");
        } catch (...) {
            Report::CaughtUnknownException(operation_, Report::SourceFile(file_), line_, L" ");
        }
        return Result();
    }

private:
    const wchar_t* operation_;
    const char* file_;
    int line_;
};

#define TW_GUARDED(operation) ExceptionGuard(L"" operation, __FILE__, __LINE__) = [&]()
