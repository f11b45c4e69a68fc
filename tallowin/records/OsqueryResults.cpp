#include "OsqueryResults.h"

#include "JsonText.h"

#include <string>
#include <unordered_map>

namespace {

struct Row {
    CString variable;
    CString value;
};

// The hosts of a result log, each with its rows in the order they came.
class Hosts {
public:
    std::vector<Row>& Of(const CString& host)
    {
        auto found = index_.find(host.str());
        if (found != index_.end())
            return rows_[found->second];
        index_.emplace(host.str(), names_.size());
        names_.push_back(host);
        rows_.emplace_back();
        return rows_.back();
    }
    void Into(FormListing& listing)
    {
        listing.hosts.clear();
        listing.hosts.reserve(names_.size());
        for (size_t i = 0; i < names_.size(); ++i) {
            FormHost host;
            host.host = names_[i];
            host.lines.reserve(rows_[i].size());
            for (const Row& row : rows_[i])
                host.lines.push_back(row.variable + L"=" + row.value);
            listing.hosts.push_back(std::move(host));
        }
    }

private:
    std::unordered_map<std::wstring, size_t> index_;
    std::vector<CString> names_;
    std::vector<std::vector<Row>> rows_;
};

bool RowOf(const JsonValue& value, Row& row)
{
    const JsonValue* variable = value.Member(L"variable");
    const JsonValue* text = value.Member(L"value");
    if (!variable || !text || variable->kind != JsonValue::String || variable->text.IsEmpty())
        return false;
    row.variable = variable->text;
    row.value = text->Text();
    return true;
}

void AddRows(const JsonValue* rows, std::vector<Row>& into, FormListing& listing, const CString& where)
{
    if (!rows)
        return;
    auto add = [&](const JsonValue& item) {
        Row row;
        if (RowOf(item, row))
            into.push_back(row);
        else
            listing.Note(where + L", a row without a variable and its value");
    };
    if (rows->kind == JsonValue::Array) {
        for (const JsonValue& item : rows->items)
            add(item);
    } else if (rows->kind == JsonValue::Object) {
        add(*rows);
    }
}

void RemoveRows(const JsonValue* rows, std::vector<Row>& from)
{
    if (!rows)
        return;
    auto remove = [&](const JsonValue& item) {
        Row row;
        if (!RowOf(item, row))
            return;
        for (auto it = from.begin(); it != from.end(); ++it) {
            if (it->variable == row.variable && it->value == row.value) {
                from.erase(it);
                return;
            }
        }
    };
    if (rows->kind == JsonValue::Array) {
        for (const JsonValue& item : rows->items)
            remove(item);
    } else if (rows->kind == JsonValue::Object) {
        remove(*rows);
    }
}

// One line of a result log.
bool TakeLogLine(const JsonValue& entry, Hosts& hosts, FormListing& listing, const CString& where)
{
    if (entry.kind != JsonValue::Object)
        return false;
    const JsonValue* host = entry.Member(L"hostIdentifier");
    std::vector<Row>& rows = hosts.Of(host ? host->Text() : CString());
    const JsonValue* action = entry.Member(L"action");
    CString what = action ? action->Text() : CString();
    if (const JsonValue* snapshot = entry.Member(L"snapshot")) {
        rows.clear();
        AddRows(snapshot, rows, listing, where);
    } else if (const JsonValue* diff = entry.Member(L"diffResults")) {
        RemoveRows(diff->Member(L"removed"), rows);
        AddRows(diff->Member(L"added"), rows, listing, where);
    } else if (const JsonValue* columns = entry.Member(L"columns")) {
        if (what == L"removed")
            RemoveRows(columns, rows);
        else
            AddRows(columns, rows, listing, where);
    } else {
        listing.Note(where + L", a result without rows");
    }
    return true;
}

bool StartsJson(const CString& line, wchar_t opening)
{
    for (int i = 0; i < line.GetLength(); ++i) {
        wchar_t c = line[i];
        if (c == L' ' || c == L'\t' || c == 0xFEFF)
            continue;
        return c == opening;
    }
    return false;
}

} // namespace

bool IsOsqueryResultsStart(const CString& line) { return StartsJson(line, L'[') || StartsJson(line, L'{'); }

bool ReadOsqueryResults(const std::vector<CString>& lines, FormListing& listing)
{
    Hosts hosts;
    if (!lines.empty() && StartsJson(lines.front(), L'{')) {
        // A result log: one JSON object a line.
        JsonValue entry;
        bool any = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].IsEmpty())
                continue;
            CString where;
            where.Format(L"line %d", static_cast<int>(i) + 1);
            CString text = lines[i];
            if (!text.IsEmpty() && text[0] == 0xFEFF)
                text = text.Mid(1);
            if (!ParseJson(text.View(), entry) || !TakeLogLine(entry, hosts, listing, where)) {
                if (!any && i == 0)
                    return false;
                listing.Note(where + L", not a result of the log");
                continue;
            }
            any = true;
        }
        hosts.Into(listing);
        return any;
    }
    // osqueryi --json: the whole file is one array of rows.
    std::wstring text;
    for (const CString& line : lines) {
        text.append(line.View());
        text += L'\n';
    }
    if (!text.empty() && text[0] == 0xFEFF)
        text.erase(0, 1);
    JsonValue document;
    if (!ParseJson(text, document) || document.kind != JsonValue::Array)
        return false;
    AddRows(&document, hosts.Of(CString()), listing, L"a row");
    hosts.Into(listing);
    return true;
}
