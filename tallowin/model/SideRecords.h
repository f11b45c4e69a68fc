// A side's records and map built from the lines of its listing: a line splits at its
// first "=" into a record, the record list keeps every such line in file order, and
// the map keeps the first line of each name. What a save would not write back as it
// was read is noted in the side's listing record.
#pragma once

#include "EnvironmentCommonDef.h"
#include "ListingFile.h"

#include <memory>
#include <string_view>

// A side's records and map, as the reader, the comparison and the rebuild take them.
struct SideData {
    RECORD_LIST_t& records;
    SIDE_MAP_t& map;
};

// A row's or a line's name is the text before its first "=". NameLength gives the
// length of that name, -1 when text has no "=" (a filler row, a line that names
// nothing); NameOfRow puts the name in name, and is false, name left as it was, when
// there is none.
int NameLength(const CString& text);
bool NameOfRow(const CString& text, CString& name);

// Fills record from line, split at equals (its first "="). With twin, the other
// side's record of the same name, the record shares the twin's texts: its name when
// both spell it alike, and line and value too when the lines are equal, line then
// being set to the twin's line so the row that shows it shares the text as well.
// With texts, a name of the record's own is made there (line is then the side's own
// text already).
void FillRecord(FILE_INFO_t& record, CString& line, int equals, const FILE_INFO_t* twin, TextArena* texts = nullptr);

// Splits line at its first "=" into a record; false when the line has none.
bool SplitLine(const CString& line, FILE_INFO_t& record);

// Stores record under its name unless the name is there already, in any letter
// case: the first line of a name wins. Gives the record that was there, null when record was stored.
const FILE_INFO_t* AddFirst(SIDE_MAP_t& map, const FILE_INFO_t& record);
// The same with the hash map.Prefetch gave for the record's name.
const FILE_INFO_t* AddFirst(SIDE_MAP_t& map, const FILE_INFO_t& record, size_t hash);

// SplitLine and AddFirst: a line with "=" goes into map unless its name is there.
// False when the line has no "=".
bool AddLineToMap(SIDE_MAP_t& map, const CString& line);

// Finds names in a map that are asked for in about the order the map was filled: a
// map keeps its names in the order they were first added, which is the order of its
// side's records after a read, and two listings of one system list their names in
// much the same order. Each name is first compared with the entry after the one found
// last, then with the one after that (an entry the asking side lacks), then with the
// entry the follower left when it last moved (after a repeated name, or two
// neighbours the sides list the other way round); only a name that is none of these
// (a name the map lacks, a repeated name, an edited side) is looked up. The answers
// are those of a look-up every time.
//
// A name held as a string (a record's, or a map's key) is the very text of its side's
// entry, and of the other side's where both spell it alike: it is held against the
// entries the follower expects by its address alone, without reading a character (a
// text's head is rarely in the processor's cache), and looked up when it is none.
class MapFollower {
public:
    explicit MapFollower(SIDE_MAP_t& map) : map_(map), next_(map.PGetFirstAssoc()) {}
    FILE_INFO_t* Find(const CString& name)
    {
        if (map_.IsEmpty())
            return nullptr;
        SIDE_MAP_t::CPair* expected = Near(name.TextAddress());
        return Found(expected ? expected : map_.PLookupText(name.Text()));
    }
    FILE_INFO_t* Find(std::wstring_view name)
    {
        if (map_.IsEmpty())
            return nullptr;
        SIDE_MAP_t::CPair* expected = Near(name);
        return Found(expected ? expected : map_.PLookupText(name));
    }
    // The same with the name's hash (NameHash, as any side map's Prefetch gives it).
    FILE_INFO_t* Find(std::wstring_view name, size_t hash) { return Find(twcore::Chars(name), hash); }
    FILE_INFO_t* Find(twcore::Chars name, size_t hash)
    {
        if (map_.IsEmpty())
            return nullptr;
        SIDE_MAP_t::CPair* expected = Near(name);
        return Found(expected ? expected : map_.PLookupText(name, hash));
    }

private:
    static bool Is(const SIDE_MAP_t::CPair* entry, std::wstring_view name)
    {
        return entry && SameName(entry->key.Text(), twcore::Chars(name));
    }
    static bool Is(const SIDE_MAP_t::CPair* entry, twcore::Chars name)
    {
        return entry && SameName(entry->key.Text(), name);
    }
    // The entry whose key is the text itself.
    static bool Is(const SIDE_MAP_t::CPair* entry, const void* text)
    {
        return entry && entry->key.TextAddress() == text;
    }
    // The entry of name among the ones the follower expects, or null.
    template <class Name> SIDE_MAP_t::CPair* Near(const Name& name)
    {
        if (Is(next_, name))
            return next_;
        if (next_) {
            SIDE_MAP_t::CPair* after = map_.PGetNextAssoc(next_);
            if (Is(after, name))
                return after;
        }
        return Is(left_, name) ? left_ : nullptr;
    }
    FILE_INFO_t* Found(SIDE_MAP_t::CPair* found)
    {
        if (!found)
            return nullptr;
        if (found != next_)
            left_ = next_;
        next_ = map_.PGetNextAssoc(found);
        return &found->value;
    }

    SIDE_MAP_t& map_;
    SIDE_MAP_t::CPair* next_;
    // The entry expected before the follower last moved elsewhere.
    SIDE_MAP_t::CPair* left_ = nullptr;
};

// Builds an emptied side from its listing's lines as they are read. Each line is
// taken once and handed back for the side's row, sharing its text with the record;
// nothing of the lines is copied.
//
// A line the other side has too is stored once: this side's record, map entry and
// row share the other side's texts, and a name both sides have shares its name. Both
// listings of one system list their names in much the same order, so the other
// side's names are followed as this side's come.
class SideBuilder {
public:
    // tagRows: the rows get their name tags from the reader (false when a rebuild
    // tags them afterwards).
    SideBuilder(SideData side, LISTING_INFO_t& listing, SIDE_MAP_t& otherMap, bool tagRows);

    // Takes the next line into the side, with the line end it had in the file. line
    // is left as the row's text (the other side's when they are equal); the result is
    // the row's name tag, the record's name (valid while the record is), null for a
    // line without "=" or when the reader does not tag.
    const CString* TakeLine(CString& line, bool hasNul, ListingLineEnd end = ListingLineEnd::None);
    // The same for a line given as the file's own bytes (ListingReader::ReadLineBytes,
    // no NUL among them): line is set to the row's text, the other side's when the
    // lines are equal (then nothing of the bytes is kept), else the side's own copy.
    const CString* TakeLineBytes(twcore::Chars bytes, CString& line, ListingLineEnd end);
    // The lines taken so far.
    int Lines() const { return lines_; }

private:
    const CString* TakeText(CString& line, bool hasNul);
    // The record of a line with "=" at equals, the line being the side's own text or
    // the twin's (the other side's record of the name, null for none), its name's hash
    // given.
    const CString* TakeRecord(CString& line, bool hasNul, int equals, size_t hash, const FILE_INFO_t* twin);
    // The text a line read keeps: the twin's line when it is the same (the other
    // side's record of its name, null for none), else a copy in the side's texts.
    CString Kept(twcore::Chars text, const FILE_INFO_t* twin);
    // Notes a line without "=", kept as the side's own text.
    void TakeUnnamed(CString& line);
    // Notes a line whose end is not the first line's; noted: the line is noted already.
    void NoteLineEnd(const CString& line, ListingLineEnd end, bool noted);

    SideData side_;
    LISTING_INFO_t& listing_;
    MapFollower twins_;
    bool tagRows_;
    int lines_ = 0;
    // The first line's end, which a save gives every line.
    ListingLineEnd firstEnd_ = ListingLineEnd::None;
    // The lines and names the side does not share with the other, one after the other:
    // a side read again lets go of whole chunks of them.
    TextArena texts_;
};
