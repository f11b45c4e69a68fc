/*
 * Sorts command-line arguments into option fields and sources, then checks that the values go
 * together. Parse walks the arguments once, with IsOption matching each name regardless of case,
 * and stops at the first bad one with its message in error. Fields set before that point keep
 * their values. Check reads what Parse stored, so it belongs after a successful Parse.
 */
#include "CommandOptions.h"

#include "ReportFiles.h"

namespace {

// "--name" alone, or "--name=value" with its value.
bool IsOption(const CString& argument, const wchar_t* name, CString& inlineValue, bool& hasInline)
{
    int length = static_cast<int>(wcslen(name));
    if (argument.GetLength() < length || argument.Left(length).CompareNoCase(name) != 0)
        return false;
    if (argument.GetLength() == length) {
        hasInline = false;
        return true;
    }
    // Refuses a longer name that merely begins with this one: when --ignore-file is tried against
    // --ignore, the next character is a hyphen, not an equals sign.
    if (argument[length] != L'=')
        return false;
    hasInline = true;
    inlineValue = argument.Mid(length + 1);
    return true;
}

} // namespace

bool CommandOptions::Parse(const Arguments& arguments, bool matrix, CString& error)
{
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        // A single hyphen, an empty argument and anything after a bare -- all count as sources.
        if (optionsEnded || argument.GetLength() < 2 || argument.Left(2) != L"--") {
            sources.push_back(argument);
            continue;
        }
        if (argument == L"--") {
            optionsEnded = true;
            continue;
        }
        CString value;
        bool hasInline = false;
        // The value of an option that takes one: after "=" or the next argument.
        auto takeValue = [&](const wchar_t* name) {
            if (hasInline)
                return true;
            if (i + 1 >= arguments.size()) {
                error = CString(name) + L" needs a value";
                return false;
            }
            // Advancing i here keeps the loop from reading the value again as an argument of its
            // own. The value is taken whatever it looks like, even with leading hyphens.
            value = arguments[++i];
            return true;
        };
        // A switch given a value, such as --expand=1, fails this test and falls through to the
        // unknown option error, as do --majority and --baseline when matrix is false.
        if (IsOption(argument, L"--expand", value, hasInline) && !hasInline) {
            expand = true;
        } else if (IsOption(argument, L"--quiet", value, hasInline) && !hasInline) {
            quiet = true;
        } else if (matrix && IsOption(argument, L"--majority", value, hasInline) && !hasInline) {
            majority = true;
        } else if (IsOption(argument, L"--report", value, hasInline)) {
            if (!takeValue(L"--report"))
                return false;
            report = value;
        } else if (IsOption(argument, L"--ignore-file", value, hasInline)) {
            if (!takeValue(L"--ignore-file"))
                return false;
            if (!ignore.AddFile(value)) {
                error = L"cannot read the ignore file \"" + value + L"\"";
                return false;
            }
        } else if (IsOption(argument, L"--ignore", value, hasInline)) {
            if (!takeValue(L"--ignore"))
                return false;
            ignore.AddList(value);
        } else if (matrix && IsOption(argument, L"--baseline", value, hasInline)) {
            if (!takeValue(L"--baseline"))
                return false;
            baseline = value;
        } else {
            error = L"unknown option \"" + argument + L"\"";
            return false;
        }
    }
    return true;
}

bool CommandOptions::Check(CString& error) const
{
    // An empty report means none was asked for, so its ending is not checked.
    if (!report.IsEmpty() && ReportKindOf(report) == ReportKind::Unknown) {
        error = L"the report \"" + report + L"\" must end in .html, .htm, .txt, .json or .csv";
        return false;
    }
    if (!baseline.IsEmpty() && majority) {
        error = L"--baseline and --majority cannot both be given";
        return false;
    }
    return true;
}
