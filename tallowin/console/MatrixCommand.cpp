// Tallowin matrix [--baseline FILE | --majority] SOURCE... [--ignore NAMES]
//                 [--ignore-file FILE] [--expand] [--report FILE] [--quiet]
#include "CFileFind.h"
#include "CommandOptions.h"
#include "ConsoleCommands.h"
#include "HostMatrix.h"
#include "ListingFile.h"
#include "ReportFiles.h"
#include "SideSource.h"

#include <algorithm>

namespace {

// How many hosts the output names in a group before it folds the rest.
const size_t kNamedHosts = 8;

// A host's name from its file: the file's name without its extension.
CString HostOfFile(const CString& path)
{
    // ReverseFind gives -1 when there is no separator, and Mid(0) then takes the whole path. The
    // larger index is the last separator of either kind: logs/web01.env gives web01.env.
    int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    CString name = path.Mid(slash + 1);
    int dot = name.ReverseFind(L'.');
    // Only the last extension goes: web01.prod.txt becomes web01.prod. A name that starts with its
    // only dot, such as .env, stays whole instead of becoming empty.
    return dot > 0 ? name.Left(dot) : name;
}

// A file's hosts: an osquery result log names each; any other listing is one host.
bool ReadHostFile(const CString& path, std::vector<HostListing>& hosts, CString& error)
{
    ListingReader reader;
    if (!reader.Open(path)) {
        error = L"cannot read \"" + path + L"\": " + SystemErrorText(::GetLastError());
        return false;
    }
    std::vector<CString> lines;
    CString line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    const FormListing* converted = reader.Converted();
    // The converted hosts are taken only if the first of them has a name. Otherwise the lines read
    // above become one host named after the file.
    if (converted && converted->form == ListingForm::OsqueryResults && !converted->hosts.empty() &&
        !converted->hosts[0].host.IsEmpty()) {
        // A later host without a name still gets the file's name.
        for (const FormHost& host : converted->hosts)
            hosts.push_back(HostListing{host.host.IsEmpty() ? HostOfFile(path) : host.host, host.lines});
        return true;
    }
    hosts.push_back(HostListing{HostOfFile(path), std::move(lines)});
    return true;
}

// Appends the hosts of one source, which is a live source, a file or a folder. Since hosts are
// appended, their numbers in the matrix follow the order of the sources. False leaves the reason
// in error, and hosts may already hold some of the source's listings.
bool ReadSource(const CString& source, std::vector<HostListing>& hosts, CString& error)
{
    if (IsLiveSource(source)) {
        SideListing side;
        if (!ReadSide(source, side, error))
            return false;
        // A live source has no file to be named after, so its own text is the host's name.
        hosts.push_back(HostListing{source, std::move(side.lines)});
        return true;
    }
    DWORD attributes = ::GetFileAttributesW(source);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = L"cannot read \"" + source + L"\": " + SystemErrorText(::GetLastError());
        return false;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ReadHostFile(source, hosts, error);
    // A folder: each file in it, in name order.
    std::vector<CString> files;
    CFileFind finder;
    CString folder = source;
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/')
        folder += L"\\";
    BOOL more = finder.FindFile(folder + L"*");
    while (more) {
        // FindNextFile loads the entry that the calls below describe, and its result tells whether
        // another follows. The last entry is therefore still handled after more has become false.
        more = finder.FindNextFile();
        // Subfolders are not entered, and the entries . and .. fall away with them.
        if (!finder.IsDirectory())
            files.push_back(folder + finder.GetFileName());
    }
    // The order in which a disk lists its files is not fixed. Sorting makes host numbers, and with
    // them the groups of equal size, come out alike on each run.
    std::sort(files.begin(), files.end(), [](const CString& a, const CString& b) {
        return ::CompareStringOrdinal(a, a.GetLength(), b, b.GetLength(), TRUE) == CSTR_LESS_THAN;
    });
    for (const CString& file : files) {
        // One file that cannot be read fails the whole source; a matrix without that host would
        // look complete.
        if (!ReadHostFile(file, hosts, error))
            return false;
    }
    return true;
}

CString Count(size_t hosts)
{
    CString text;
    text.Format(hosts == 1 ? L"%d host" : L"%d hosts", static_cast<int>(hosts));
    return text;
}

// Names at most kNamedHosts hosts and counts the rest: 11 hosts give eight names and then ", ...
// (3 more)".
CString HostNames(const HostMatrix& matrix, const std::vector<int>& hosts)
{
    CString names;
    for (size_t i = 0; i < hosts.size() && i < kNamedHosts; ++i) {
        if (i)
            names += L", ";
        names += matrix.hosts[static_cast<size_t>(hosts[i])];
    }
    if (hosts.size() > kNamedHosts) {
        CString more;
        more.Format(L", ... (%d more)", static_cast<int>(hosts.size() - kNamedHosts));
        names += more;
    }
    return names;
}

// Prints a head line with the sizes and then one line per group, for example "PATH: 2 values: 28
// hosts / 1 host; lacking on 1 host". An equals sign in the margin marks what the reference asks
// for.
void WriteGroups(const HostMatrix& matrix, const MatrixVariable& variable, ConsoleOutput& out)
{
    CString head = variable.name + L": ";
    CString values;
    values.Format(variable.groups.size() == 1 ? L"%d value: " : L"%d values: ",
                  static_cast<int>(variable.groups.size()));
    head += values;
    for (size_t g = 0; g < variable.groups.size(); ++g)
        head += (g ? L" / " : L"") + Count(variable.groups[g].hosts.size());
    if (!variable.missing.empty())
        head += L"; lacking on " + Count(variable.missing.size());
    out.Line(head);
    for (size_t g = 0; g < variable.groups.size(); ++g) {
        const ValueGroup& group = variable.groups[g];
        // A reference of -1 matches no group here; the mark then goes to the line of the lacking
        // hosts below.
        bool reference = variable.hasReference && variable.reference == static_cast<int>(g);
        // A baseline value that no host holds has an empty group; it prints as "0 hosts" with no
        // list of names after it.
        out.Line(CString(reference ? L"  = " : L"    ") + Count(group.hosts.size()) + L": " + variable.name + L"=" +
                 group.value + (group.hosts.empty() ? CString() : L": " + HostNames(matrix, group.hosts)));
    }
    if (!variable.missing.empty())
        out.Line(CString(variable.hasReference && variable.reference < 0 ? L"  = " : L"    ") + L"lacking on " +
                 Count(variable.missing.size()) + L": " + HostNames(matrix, variable.missing));
}

// Each drifting host's lines against the reference: the compare's marks, the
// reference on the left.
void WriteHostDrifts(const HostMatrix& matrix, const std::vector<const MatrixVariable*>& drifting, ConsoleOutput& out)
{
    // The loop runs by variable but the output is by host, so the lines are collected per host
    // first. Within a host they keep the order of drifting.
    std::vector<std::vector<CString>> lines(matrix.hosts.size());
    for (const MatrixVariable* variable : drifting) {
        // Meant for a matrix with a reference, as RunMatrix calls it. A reference of -1 says the
        // variable should be absent, and the text stays empty.
        const CString reference =
            variable->reference >= 0 ? variable->name + L"=" + variable->groups[variable->reference].value : CString();
        for (size_t g = 0; g < variable->groups.size(); ++g) {
            if (static_cast<int>(g) == variable->reference)
                continue;
            const CString own = variable->name + L"=" + variable->groups[g].value;
            // A host with another value gets both, such as "! PATH=a", a tab and "PATH=b". If the
            // variable should be absent, the host has it as an extra, marked ">".
            for (int host : variable->groups[g].hosts)
                lines[static_cast<size_t>(host)].push_back(variable->reference >= 0 ? L"! " + reference + L"\t" + own
                                                                                    : L"> " + own);
        }
        // Hosts without the variable drift only if the reference is a value; with -1 they are
        // right and get no line.
        if (variable->reference >= 0)
            for (int host : variable->missing)
                lines[static_cast<size_t>(host)].push_back(L"< " + reference);
    }
    // A host that does not drift has no lines and is not mentioned.
    for (size_t host = 0; host < lines.size(); ++host)
        for (const CString& line : lines[host])
            out.Line(matrix.hosts[host] + L"\t" + line);
}

// The closing line of the output and also the heading paragraph of the HTML page. drifting is the
// number of drifting variables; the hosts are counted anew from the matrix.
CString Summary(const HostMatrix& matrix, size_t drifting)
{
    CString text;
    int hosts = matrix.DriftingHosts();
    const wchar_t* from = matrix.reference == MatrixReference::Baseline   ? L" from the baseline"
                          : matrix.reference == MatrixReference::Majority ? L" from the majority"
                                                                          : L"";
    text.Format(L"%d hosts, %d variables; %d variable(s) drift, on %d host(s)%s", static_cast<int>(matrix.hosts.size()),
                static_cast<int>(matrix.variables.size()), static_cast<int>(drifting), hosts, from);
    return text;
}

// Names every host of the list, where the printed output folds long ones.
std::string JsonHosts(const HostMatrix& matrix, const std::vector<int>& hosts)
{
    std::string json = "[";
    for (size_t i = 0; i < hosts.size(); ++i)
        json += (i ? ", " : "") + JsonString(matrix.hosts[static_cast<size_t>(hosts[i])]);
    return json + "]";
}

// Lists only the drifting variables, while the "variables" count covers the whole matrix.
std::string JsonReport(const HostMatrix& matrix, const std::vector<const MatrixVariable*>& drifting)
{
    std::string json = "{\n";
    json += "  \"hosts\": " + std::to_string(matrix.hosts.size()) + ",\n";
    json += "  \"variables\": " + std::to_string(matrix.variables.size()) + ",\n";
    json += "  \"driftingHosts\": " + std::to_string(matrix.DriftingHosts()) + ",\n";
    json += "  \"drifting\": [";
    for (size_t v = 0; v < drifting.size(); ++v) {
        const MatrixVariable& variable = *drifting[v];
        json += v ? ",\n" : "\n";
        json += "    {\"name\": " + JsonString(variable.name);
        // Three cases stay apart: no "reference" key without a reference, null when the variable
        // should be absent, and otherwise the value expected.
        if (variable.hasReference)
            json +=
                ", \"reference\": " +
                (variable.reference >= 0 ? JsonString(variable.groups[variable.reference].value) : std::string("null"));
        json += ", \"groups\": [";
        for (size_t g = 0; g < variable.groups.size(); ++g) {
            // The conditional gives a plain character pointer, so it is appended in a statement of
            // its own before the texts are joined.
            json += g ? ", " : "";
            json += "{\"value\": " + JsonString(variable.groups[g].value) +
                    ", \"count\": " + std::to_string(variable.groups[g].hosts.size()) +
                    ", \"hosts\": " + JsonHosts(matrix, variable.groups[g].hosts) + "}";
        }
        json += "], \"lacking\": " + JsonHosts(matrix, variable.missing) + "}";
    }
    json += drifting.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

// Joins the names with semicolons and escapes the joined text once, so that the list stays a
// single field.
std::string CsvHosts(const HostMatrix& matrix, const std::vector<int>& hosts)
{
    CString names;
    for (size_t i = 0; i < hosts.size(); ++i)
        names += (i ? L";" : L"") + matrix.hosts[static_cast<size_t>(hosts[i])];
    return CsvField(names);
}

// One row for each value and one more for the hosts that lack the variable; the Group column says
// which it is. Rows of one variable repeat its name, so each can be read alone.
std::string CsvReport(const HostMatrix& matrix, const std::vector<const MatrixVariable*>& drifting)
{
    std::string csv = "Name,Group,Reference,Value,Count,Hosts\r\n";
    for (const MatrixVariable* variable : drifting) {
        for (size_t g = 0; g < variable->groups.size(); ++g) {
            bool reference = variable->hasReference && variable->reference == static_cast<int>(g);
            csv += CsvField(variable->name) + ",value," + (reference ? "yes" : "no") + "," +
                   CsvField(variable->groups[g].value) + "," + std::to_string(variable->groups[g].hosts.size()) + "," +
                   CsvHosts(matrix, variable->groups[g].hosts) + "\r\n";
        }
        if (!variable->missing.empty()) {
            bool reference = variable->hasReference && variable->reference < 0;
            // The two commas in a row leave the Value column empty, which keeps Count and Hosts in
            // their columns.
            csv += CsvField(variable->name) + ",lacking," + (reference ? "yes" : "no") + ",," +
                   std::to_string(variable->missing.size()) + "," + CsvHosts(matrix, variable->missing) + "\r\n";
        }
    }
    return csv;
}

// Escapes each host's name, since names come from files and sources and may contain markup
// characters.
std::string HtmlHosts(const HostMatrix& matrix, const std::vector<int>& hosts)
{
    std::string names;
    for (size_t i = 0; i < hosts.size(); ++i)
        names += (i ? ", " : "") + HtmlEscaped(matrix.hosts[static_cast<size_t>(hosts[i])]);
    // The host lists are folded: a click opens one.
    return "<details><summary>" + ToUtf8(Count(hosts.size())) + "</summary>" + names + "</details>";
}

// Builds the whole page as one string with its styles inside, so the report needs no second file.
// Each drifting variable takes one table row per value, plus one if hosts lack it.
std::string HtmlReport(const HostMatrix& matrix, const std::vector<const MatrixVariable*>& drifting)
{
    std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Tallowin matrix</title>\n"
        "<style>\n"
        "body { font-family: Segoe UI, Tahoma, sans-serif; font-size: 10pt; }\n"
        "table { border-collapse: collapse; width: 100%; }\n"
        "td, th { border: 1px solid #d0d0d0; padding: 1px 4px; text-align: left; vertical-align: top; }\n"
        "td.value { font-family: Consolas, monospace; word-break: break-all; }\n"
        "tr.reference td.value { font-weight: bold; }\n"
        "tr.lacking td.value { color: #0000ff; }\n"
        "</style>\n</head>\n<body>\n<h1>Environment matrix</h1>\n";
    page += "<p class=\"summary\">" + HtmlEscaped(Summary(matrix, drifting.size())) + "</p>\n";
    page += "<table>\n<tr><th>Variable</th><th>Value</th><th>Hosts</th></tr>\n";
    for (const MatrixVariable* variable : drifting) {
        // Has to equal the number of calls to row for this variable, as it becomes the rowspan of
        // the name cell. A wrong count would shift the cells of the variables after it.
        size_t rows = variable->groups.size() + (variable->missing.empty() ? 0 : 1);
        bool first = true;
        // Writes one table row. Only the first call for a variable adds the name cell, which spans
        // the rows that follow. The value is put in as given, so callers escape it.
        auto row = [&](const char* kind, const std::string& value, const std::vector<int>& hosts) {
            page += std::string("<tr class=\"") + kind + "\">";
            if (first)
                page += "<td rowspan=\"" + std::to_string(rows) + "\">" + HtmlEscaped(variable->name) + "</td>";
            first = false;
            page += "<td class=\"value\">" + value + "</td><td>" + HtmlHosts(matrix, hosts) + "</td></tr>\n";
        };
        for (size_t g = 0; g < variable->groups.size(); ++g) {
            bool reference = variable->hasReference && variable->reference == static_cast<int>(g);
            row(reference ? "reference" : "group", HtmlEscaped(variable->groups[g].value), variable->groups[g].hosts);
        }
        if (!variable->missing.empty())
            row(variable->hasReference && variable->reference < 0 ? "lacking reference" : "lacking", "(lacking)",
                variable->missing);
    }
    page += "</table>\n</body>\n</html>\n";
    return page;
}

} // namespace

// Refuses bad options before a source is read, then reads the hosts and the baseline, builds the
// matrix, writes the report and prints. An error returns exit code 2 before anything goes to out.
int RunMatrix(const Arguments& arguments, ConsoleOutput& out, ConsoleOutput& err)
{
    CommandOptions options;
    CString error;
    if (!options.Parse(arguments, true, error) || !options.Check(error)) {
        err.Line(L"Tallowin matrix: " + error);
        return EXIT_ERROR;
    }
    // The compare command can write a text report but the matrix has no such layout, so that kind
    // is turned down here, before the hosts are read.
    if (ReportKindOf(options.report) == ReportKind::Text) {
        err.Line(L"Tallowin matrix: the report \"" + options.report + L"\" must end in .html, .htm, .json or .csv");
        return EXIT_ERROR;
    }
    if (options.sources.empty()) {
        err.Line(L"Tallowin matrix: give the listings, folders or result logs of the hosts (Tallowin /? shows how)");
        return EXIT_ERROR;
    }
    std::vector<HostListing> hosts;
    for (const CString& source : options.sources) {
        // The first source that fails ends the command; the hosts read before it are dropped.
        if (!ReadSource(source, hosts, error)) {
            err.Line(L"Tallowin matrix: " + error);
            return EXIT_ERROR;
        }
    }
    // Stays empty when no baseline is asked for.
    SideListing baseline;
    if (!options.baseline.IsEmpty() && !ReadSide(options.baseline, baseline, error)) {
        err.Line(L"Tallowin matrix: " + error);
        return EXIT_ERROR;
    }
    ComparisonRules rules;
    rules.ignore = &options.ignore;
    rules.expand = options.expand;
    // The baseline is asked about first, so it would win if majority were set as well.
    MatrixReference reference = !options.baseline.IsEmpty() ? MatrixReference::Baseline
                                : options.majority          ? MatrixReference::Majority
                                                            : MatrixReference::None;
    // The address is passed in each case; BuildMatrix looks at the lines only for a baseline.
    HostMatrix matrix = BuildMatrix(std::move(hosts), rules, reference, &baseline.lines);
    // These pointers lead into matrix.variables, so matrix must stay as it is until the last use
    // of drifting below.
    std::vector<const MatrixVariable*> drifting = matrix.Drifting();

    if (!options.report.IsEmpty()) {
        std::string bytes;
        switch (ReportKindOf(options.report)) {
        case ReportKind::Json: bytes = JsonReport(matrix, drifting); break;
        case ReportKind::Csv: bytes = CsvReport(matrix, drifting); break;
        // The kinds with a layout of their own are taken above, and what remains is written as the
        // HTML page.
        default: bytes = HtmlReport(matrix, drifting); break;
        }
        if (!WriteWholeFile(options.report, bytes, error)) {
            err.Line(L"Tallowin matrix: " + error);
            return EXIT_ERROR;
        }
    }
    if (!options.quiet) {
        for (const MatrixVariable* variable : drifting)
            WriteGroups(matrix, *variable, out);
        // Without a reference there is nothing to set a host's lines against, so only the groups
        // are printed.
        if (reference != MatrixReference::None)
            WriteHostDrifts(matrix, drifting, out);
        out.Line(Summary(matrix, drifting.size()));
    }
    // Decided by the drifting variables alone, so quiet changes what is printed and not the
    // result.
    return drifting.empty() ? EXIT_SAME : EXIT_DIFFER;
}
