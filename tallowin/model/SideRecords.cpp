#include "SideRecords.h"

namespace {

// A line as a question about it shows it: up to a NUL, and only its start when long.
CString Quoted(const CString& line)
{
    const int kShown = 60;
    CString shown(line.GetString());
    if (shown.GetLength() > kShown)
        shown = shown.Left(kShown) + L"...";
    return L"\"" + shown + L"\"";
}

const wchar_t* LineEndName(ListingLineEnd end)
{
    switch (end) {
    case ListingLineEnd::Lf: return L"LF";
    case ListingLineEnd::Cr: return L"CR";
    default: return L"CR LF";
    }
}

CString Described(const wchar_t* format, int lineNumber, const CString& line)
{
    CString text;
    text.Format(format, lineNumber, Quoted(line).GetString());
    return text;
}

} // namespace

int NameLength(const CString& text) { return text.Find(L'='); }

bool NameOfRow(const CString& text, CString& name)
{
    int length = NameLength(text);
    if (length < 0)
        return false;
    name = text.Left(length);
    return true;
}

void FillRecord(FILE_INFO_t& record, CString& line, int equals, const FILE_INFO_t* twin, TextArena* texts)
{
    if (twin && twin->line == line) {
        line = twin->line;
        record.name = twin->name;
        record.value = twin->value;
    } else {
        // The value is the end of the line, sharing its text. A name both sides spell
        // alike is kept once; each side keeps its own spelling of a name.
        const twcore::Chars name = line.Text().Part(0, static_cast<size_t>(equals));
        if (twin && twcore::SameChars(twin->name.Text(), name))
            record.name = twin->name;
        else
            record.name = texts ? CString(*texts, name) : line.Left(equals);
        record.value = line.Mid(equals + 1);
    }
    record.line = line;
}

bool SplitLine(const CString& line, FILE_INFO_t& record)
{
    int equals = NameLength(line);
    if (equals < 0)
        return false;
    CString text = line;
    FillRecord(record, text, equals, nullptr);
    record.state = ROW_STATE_NOT_COMPARED;
    return true;
}

const FILE_INFO_t* AddFirst(SIDE_MAP_t& map, const FILE_INFO_t& record)
{
    return AddFirst(map, record, NameHash(record.name.Text()));
}

const FILE_INFO_t* AddFirst(SIDE_MAP_t& map, const FILE_INFO_t& record, size_t hash)
{
    bool added = false;
    FILE_INFO_t& slot = map.PLookupOrAdd(record.name, hash, added)->value;
    if (!added)
        return &slot;
    slot = record;
    return nullptr;
}

bool AddLineToMap(SIDE_MAP_t& map, const CString& line)
{
    FILE_INFO_t record;
    if (!SplitLine(line, record))
        return false;
    AddFirst(map, record);
    return true;
}

SideBuilder::SideBuilder(SideData side, LISTING_INFO_t& listing, SIDE_MAP_t& otherMap, bool tagRows)
    : side_(side), listing_(listing), twins_(otherMap), tagRows_(tagRows)
{
}

const CString* SideBuilder::TakeLine(CString& line, bool hasNul, ListingLineEnd end)
{
    const int notedBefore = listing_.unshownLines;
    const CString* tag = TakeText(line, hasNul);
    // A line noted for what it holds is not noted again for its end.
    NoteLineEnd(line, end, listing_.unshownLines != notedBefore);
    return tag;
}

void SideBuilder::NoteLineEnd(const CString& line, ListingLineEnd end, bool noted)
{
    if (end == ListingLineEnd::None)
        return;
    if (firstEnd_ == ListingLineEnd::None) {
        firstEnd_ = end;
        return;
    }
    // A save gives every line the first line's end.
    if (end == firstEnd_ || noted)
        return;
    listing_.NoteUnshown([&] {
        CString text;
        text.Format(L"line %d, %s, ends in %s where the first line ends in %s", lines_, Quoted(line).GetString(),
                    LineEndName(end), LineEndName(firstEnd_));
        return text;
    });
}

const CString* SideBuilder::TakeLineBytes(twcore::Chars bytes, CString& line, ListingLineEnd end)
{
    const int notedBefore = listing_.unshownLines;
    const CString* tag = nullptr;
    const size_t equals = twcore::FindChar(bytes, L'=');
    line.Empty();
    ++lines_;
    if (equals == std::wstring_view::npos) {
        line = Kept(bytes, nullptr);
        TakeUnnamed(line);
    } else {
        const twcore::Chars name = bytes.Part(0, equals);
        const size_t hash = side_.map.Prefetch(name);
        const FILE_INFO_t* twin = twins_.Find(name, hash);
        line = Kept(bytes, twin);
        tag = TakeRecord(line, false, static_cast<int>(equals), hash, twin);
    }
    NoteLineEnd(line, end, listing_.unshownLines != notedBefore);
    return tag;
}

const CString* SideBuilder::TakeText(CString& line, bool hasNul)
{
    ++lines_;
    int equals = NameLength(line);
    if (equals < 0) {
        // The row keeps the line: it is the side's own text too.
        line = Kept(line.Text(), nullptr);
        TakeUnnamed(line);
        return nullptr;
    }
    const twcore::Chars name = line.Text().Part(0, static_cast<size_t>(equals));
    const size_t hash = side_.map.Prefetch(name);
    // Both maps hash a name alike, so the other side's look-up takes the same hash.
    const FILE_INFO_t* twin = twins_.Find(name, hash);
    line = Kept(line.Text(), twin);
    return TakeRecord(line, hasNul, equals, hash, twin);
}

CString SideBuilder::Kept(twcore::Chars text, const FILE_INFO_t* twin)
{
    // The line read is let go of at once when it is the twin's, so only a line kept is
    // copied into the side's texts.
    if (twin && twcore::SameChars(twin->line.Text(), text))
        return twin->line;
    return CString(texts_, text);
}

// A save writes nothing of a line without "=", the text of a line up to a NUL, and for
// each name the line of its first occurrence once: the side notes the lines that it
// would not write back as they are.
void SideBuilder::TakeUnnamed(CString& line)
{
    const int n = lines_ - 1;
    listing_.NoteUnshown([&] {
        if (!line.IsEmpty())
            return Described(L"line %d, %s, has no \"=\"", n + 1, line);
        CString text;
        text.Format(L"line %d is blank", n + 1);
        return text;
    });
}

const CString* SideBuilder::TakeRecord(CString& line, bool hasNul, int equals, size_t hash, const FILE_INFO_t* twin)
{
    const int n = lines_ - 1;
    // The record is made once, in the record list, and copied into the map. The map's
    // slot for the name is on its way from memory while the record is made.
    side_.records.AddTail(FILE_INFO_t());
    FILE_INFO_t& record = side_.records.GetTail();
    FillRecord(record, line, equals, twin, &texts_);
    const FILE_INFO_t* first = AddFirst(side_.map, record, hash);
    if (hasNul)
        listing_.NoteUnshown([&] { return Described(L"line %d, %s, holds a NUL character", n + 1, line); });
    else if (first && first->value != record.value)
        listing_.NoteUnshown([&] { return Described(L"line %d, %s, repeats a name with another value", n + 1, line); });
    else if (first && first->name != record.name)
        listing_.NoteUnshown(
            [&] { return Described(L"line %d, %s, repeats a name in another letter case", n + 1, line); });
    else if (first)
        listing_.NoteUnshown([&] { return Described(L"line %d, %s, repeats an earlier line", n + 1, line); });
    return tagRows_ ? &record.name : nullptr;
}
