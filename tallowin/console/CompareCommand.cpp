// Tallowin compare LEFT RIGHT [--report FILE] [--ignore NAMES] [--ignore-file FILE]
//                  [--expand] [--quiet]
#include "CommandOptions.h"
#include "ConsoleCommands.h"
#include "ListingComparison.h"
#include "ReportFiles.h"
#include "SideSource.h"

namespace {

// Both arrays are indexed by the number of a PairMark, so their entries have to stay in that
// enum's order: the same, different, left only, right only.
const wchar_t* const kMarks[] = {L"  ", L"! ", L"< ", L"> "};
const char* const kStates[] = {"same", "different", "left-only", "right-only"};

CString Summary(const ListingComparison& comparison)
{
    CString text;
    text.Format(L"%d same, %d different, %d left only, %d right only", comparison.same, comparison.different,
                comparison.leftOnly, comparison.rightOnly);
    return text;
}

// Writes the object by hand: texts go through JsonString, while counts and state words go in as
// they are. Equal variables are listed too, unlike in the printed lines.
std::string JsonReport(const ListingComparison& comparison, const CString& left, const CString& right)
{
    std::string json = "{\n";
    json += "  \"left\": " + JsonString(left) + ",\n";
    json += "  \"right\": " + JsonString(right) + ",\n";
    json += "  \"same\": " + std::to_string(comparison.same) + ",\n";
    json += "  \"different\": " + std::to_string(comparison.different) + ",\n";
    json += "  \"leftOnly\": " + std::to_string(comparison.leftOnly) + ",\n";
    json += "  \"rightOnly\": " + std::to_string(comparison.rightOnly) + ",\n";
    json += "  \"variables\": [";
    bool first = true;
    for (const VariableResult& variable : comparison.variables) {
        // The separator goes before an entry instead of after it, so no comma follows the last
        // one.
        json += first ? "\n" : ",\n";
        first = false;
        json += "    {\"name\": " + JsonString(variable.name);
        // A side that lacks the variable gives null, which keeps it apart from a variable whose
        // value is empty.
        json += ", \"left\": " + (variable.onLeft ? JsonString(variable.left) : std::string("null"));
        json += ", \"right\": " + (variable.onRight ? JsonString(variable.right) : std::string("null"));
        json += ", \"state\": \"" + std::string(kStates[static_cast<int>(variable.state)]) + "\"}";
    }
    // With no variables at all the bracket closes on its own line and the array reads [].
    json += first ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

std::string CsvReport(const ListingComparison& comparison)
{
    std::string csv = "Name,State,Left,Right\r\n";
    for (const VariableResult& variable : comparison.variables) {
        // A side without the variable leaves its field empty; the State column tells which side
        // that is.
        csv += CsvField(variable.name) + "," + kStates[static_cast<int>(variable.state)] + ",";
        csv += (variable.onLeft ? CsvField(variable.left) : std::string()) + ",";
        csv += (variable.onRight ? CsvField(variable.right) : std::string()) + "\r\n";
    }
    return csv;
}

// Fills the same ReportContent for both layouts and lets text choose between them. The rows come
// from comparison.pairs, the aligned rows, and not from the variables.
std::string WindowReport(const ListingComparison& comparison, const CString& left, const CString& right, bool text)
{
    ReportContent report;
    report.leftPath = left;
    report.rightPath = right;
    ::GetLocalTime(&report.date);
    report.same = comparison.same;
    report.different = comparison.different;
    // The report has one count for variables on a single side: 2 left only and 3 right only give 5
    // added.
    report.added = comparison.leftOnly + comparison.rightOnly;
    report.pairs = comparison.pairs;
    return text ? ComparisonReportText(report) : ComparisonReportHtml(report);
}

} // namespace

// Checks the options, reads both sides, compares, writes the report and prints last. A failure on
// the way returns exit code 2 before a line has gone to out.
int RunCompare(const Arguments& arguments, ConsoleOutput& out, ConsoleOutput& err)
{
    CommandOptions options;
    CString error;
    if (!options.Parse(arguments, false, error) || !options.Check(error)) {
        err.Line(L"Tallowin compare: " + error);
        return EXIT_ERROR;
    }
    if (options.sources.size() != 2) {
        err.Line(L"Tallowin compare: give two listings, LEFT and RIGHT (Tallowin /? shows how)");
        return EXIT_ERROR;
    }
    SideListing left, right;
    // The right side is read only after the left one succeeded, so error holds the reason of the
    // first side that failed.
    if (!ReadSide(options.sources[0], left, error) || !ReadSide(options.sources[1], right, error)) {
        err.Line(L"Tallowin compare: " + error);
        return EXIT_ERROR;
    }
    ComparisonRules rules;
    // The rules keep a pointer to the patterns, so options has to outlive the comparison.
    rules.ignore = &options.ignore;
    rules.expand = options.expand;
    // The lines are moved away here; of left and right only the labels are used from now on, for
    // the reports.
    ListingComparison comparison = CompareListings(std::move(left.lines), std::move(right.lines), rules);

    if (!options.report.IsEmpty()) {
        std::string bytes;
        switch (ReportKindOf(options.report)) {
        case ReportKind::Json: bytes = JsonReport(comparison, left.label, right.label); break;
        case ReportKind::Csv: bytes = CsvReport(comparison); break;
        case ReportKind::Text: bytes = WindowReport(comparison, left.label, right.label, true); break;
        default: bytes = WindowReport(comparison, left.label, right.label, false); break;
        }
        if (!WriteWholeFile(options.report, bytes, error)) {
            err.Line(L"Tallowin compare: " + error);
            return EXIT_ERROR;
        }
    }
    if (!options.quiet) {
        // A differing variable prints as "! Path=a", a tab and "PATH=b"; one on the left only as
        // "< TEMP=x", one on the right only as "> TEMP=y". Each side keeps its own spelling of the
        // name.
        for (const VariableResult& variable : comparison.variables) {
            if (variable.state == PairMark::Same)
                continue;
            CString line = kMarks[static_cast<int>(variable.state)];
            if (variable.onLeft)
                line += variable.name + L"=" + variable.left;
            if (variable.state == PairMark::Different)
                line += L"\t";
            if (variable.onRight)
                line += variable.rightName + L"=" + variable.right;
            out.Line(line);
        }
        out.Line(Summary(comparison));
    }
    // The exit code does not depend on quiet, so a script can silence the output and still learn
    // the result.
    return comparison.Differ() ? EXIT_DIFFER : EXIT_SAME;
}
