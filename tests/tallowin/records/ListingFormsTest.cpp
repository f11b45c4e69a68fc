// The forms a listing comes in besides `set`'s lines, as tables: what each form's
// text gives as NAME=VALUE lines host by host, and what it notes as left out; then
// the reader, which tells the form by the file's content in every encoding it reads.
#include "ListingFile.h"
#include "ListingForms.h"
#include "LogFile.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Splits at LF only, so a CR before it stays at the end of its line, as in the export case whose
// first line ends in CR LF. A text that ends in LF gives an empty last line, and an empty text
// gives one empty line, so front() on the result is valid.
std::vector<CString> LinesOf(const std::wstring& text)
{
    std::vector<CString> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L'\n', start);
        lines.push_back(CString(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start)));
        if (end == std::wstring::npos)
            return lines;
        start = end + 1;
    }
}

// Turns the lines into standard strings, so that a whole list can be compared with the expected
// one in a single check.
std::vector<std::wstring> Texts(const std::vector<CString>& lines)
{
    std::vector<std::wstring> texts;
    for (const CString& line : lines)
        texts.push_back(line.str());
    return texts;
}

// One text and what ReadListingForm must make of it. The cases check the lines of the first host
// only; the order of several hosts has a test of its own below.
struct FormCase {
    const char* what;
    const wchar_t* text;
    ListingForm form;
    std::vector<std::wstring> lines; // the first host's
    // How many entries were left out, not only whether some were: a dword, a hex(7), a deletion, a
    // default value and the Console key together make 5.
    int unshown;
    const wchar_t* firstUnshown; // a part of it; null when nothing is noted
};

// In the 5.00 form hex(2) holds UTF-16 units, low byte first: 25,00 is "%", e9,00 is e acute, and
// the closing 00,00 is not part of the value. In REGEDIT4 the same type holds one byte a
// character, so 25,41,25,e8,00 is "%A%" and e grave. The result log is replayed in order: the
// snapshot gives A=1 and B=2, B is removed, C=3 is added, then A=1 is replaced by A=10, which
// leaves C=3 before A=10. Line numbers in the notes count from 1 and include the header.
const FormCase kCases[] = {
    // reg export, the Registry Editor's 5.00 form
    {"a user's Environment key",
     L"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Environment]\n"
     L"\"TEMP\"=\"C:\\\\Users\\\\me\\\\Temp\"\n\"Say\"=\"a \\\"quoted\\\" word\"\n",
     ListingForm::RegistryExport,
     {L"TEMP=C:\\Users\\me\\Temp", L"Say=a \"quoted\" word"},
     0,
     nullptr},
    {"an expandable value over continued lines",
     L"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session "
     L"Manager\\Environment]\n\"Path\"=hex(2):25,00,53,00,79,00,73,00,\\\n  74,00,65,00,6d,00,52,00,6f,00,6f,00,"
     L"74,00,25,00,3b,00,\\\n  e9,00,00,00\n",
     ListingForm::RegistryExport,
     {L"Path=%SystemRoot%;\u00E9"},
     0,
     nullptr},
    {"other types, another key, a deletion and a default value",
     L"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Environment]\n\"N\"=dword:00000001\n"
     L"\"M\"=hex(7):41,00,00,00,00,00\n\"Gone\"=-\n@=\"default\"\n\"Kept\"=\"1\"\n[HKEY_CURRENT_USER\\Console]\n"
     L"\"Other\"=\"2\"\n",
     ListingForm::RegistryExport,
     {L"Kept=1"},
     5,
     L"line 3, \"\"N\"=dword:00000001\", is a value of another type"},
    {"REGEDIT4, its expandable strings in 8-bit bytes",
     L"REGEDIT4\n\n[HKEY_CURRENT_USER\\Environment]\n\"X\"=hex(2):25,41,25,e8,00\n\"Y\"=\"y\"\n",
     ListingForm::RegistryExport,
     {L"X=%A%\u00E8", L"Y=y"},
     0,
     nullptr},
    {"several Environment keys in one export",
     L"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Environment]\n\"A\"=\"user\"\n"
     L"[HKEY_USERS\\S-1-5-21\\Environment]\n\"A\"=\"other\"\n",
     ListingForm::RegistryExport,
     {L"A=user", L"A=other"},
     0,
     nullptr},

    // PowerShell
    {"Export-Csv with its type line",
     L"#TYPE System.Collections.DictionaryEntry\n\"Name\",\"Key\",\"Value\"\n\"ComSpec\",\"ComSpec\","
     L"\"C:\\Windows\\system32\\cmd.exe\"\n\"Say\",\"Say\",\"a \"\"quoted\"\", word\"\n",
     ListingForm::PowerShellCsv,
     {L"ComSpec=C:\\Windows\\system32\\cmd.exe", L"Say=a \"quoted\", word"},
     0,
     nullptr},
    {"ConvertTo-Csv without one, the columns in another order",
     L"\"Value\",\"Name\"\n\"1\",\"A\"\n\"\",\"Empty\"\n\"x\"\n",
     ListingForm::PowerShellCsv,
     {L"A=1", L"Empty="},
     1,
     L"line 4, a row that does not match the header"},
    {"a quoted value over two lines",
     L"Name,Value\n\"A\",\"one\ntwo\"\nB,2\n",
     ListingForm::PowerShellCsv,
     {L"A=one\r\ntwo", L"B=2"},
     0,
     nullptr},

    // osquery
    {"osqueryi --json",
     L"[\n  {\"expand\":\"1\",\"value\":\"%SystemRoot%\\\\system32\",\"variable\":\"Path\"},\n"
     L"  {\"expand\":\"0\",\"value\":\"\\u00e9\",\"variable\":\"E\"}\n]\n",
     ListingForm::OsqueryResults,
     {L"Path=%SystemRoot%\\system32", L"E=\u00E9"},
     0,
     nullptr},
    {"a result log: a snapshot, then added and removed rows",
     L"{\"snapshot\":[{\"variable\":\"A\",\"value\":\"1\",\"expand\":\"0\"},{\"variable\":\"B\",\"value\":\"2\"}],"
     L"\"action\":\"snapshot\",\"name\":\"env\",\"hostIdentifier\":\"WS-1\"}\n"
     L"{\"name\":\"env\",\"hostIdentifier\":\"WS-1\",\"columns\":{\"variable\":\"B\",\"value\":\"2\"},"
     L"\"action\":\"removed\"}\n"
     L"{\"name\":\"env\",\"hostIdentifier\":\"WS-1\",\"columns\":{\"variable\":\"C\",\"value\":\"3\"},"
     L"\"action\":\"added\"}\n"
     L"{\"name\":\"env\",\"hostIdentifier\":\"WS-1\",\"diffResults\":{\"removed\":[{\"variable\":\"A\",\"value\":"
     L"\"1\"}],\"added\":[{\"variable\":\"A\",\"value\":\"10\"}]}}\n"
     L"not json\n",
     ListingForm::OsqueryResults,
     {L"C=3", L"A=10"},
     1,
     L"line 5, not a result of the log"},
};

TEST(ListingForms, EachFormGivesItsVariablesAsLinesAndNotesWhatItLeavesOut)
{
    for (const FormCase& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<CString> lines = LinesOf(c.text);
        // The form is asked for twice: here from the first line alone, and below from the whole
        // text. Both answers must agree.
        EXPECT_EQ(c.form, FormStartedBy(lines.front()));
        FormListing listing;
        ASSERT_TRUE(ReadListingForm(lines, listing));
        EXPECT_EQ(c.form, listing.form);
        // The checks below index hosts[0], so an empty list has to end the test here.
        ASSERT_FALSE(listing.hosts.empty());
        EXPECT_EQ(c.lines, Texts(listing.hosts[0].lines));
        EXPECT_EQ(c.unshown, listing.unshown);
        // Only a part of the note is looked for, because it may go on after the words given. Find
        // answers -1 when the part is absent.
        if (c.firstUnshown)
            EXPECT_NE(-1, listing.firstUnshown.Find(c.firstUnshown)) << listing.firstUnshown.str().c_str();
    }
}

// WS-2 comes first because its first result does. Its second snapshot, on the third line, neither
// adds a third host nor moves WS-2 behind WS-1.
TEST(ListingForms, AResultLogHasOneHostPerHostIdentifierInTheOrderTheyCome)
{
    std::vector<CString> lines = LinesOf(
        L"{\"snapshot\":[{\"variable\":\"A\",\"value\":\"1\"}],\"action\":\"snapshot\",\"hostIdentifier\":\"WS-2\"}\n"
        L"{\"snapshot\":[{\"variable\":\"A\",\"value\":\"2\"}],\"action\":\"snapshot\",\"hostIdentifier\":\"WS-1\"}\n"
        L"{\"snapshot\":[{\"variable\":\"A\",\"value\":\"3\"}],\"action\":\"snapshot\",\"hostIdentifier\":\"WS-2\"}\n");
    FormListing listing;
    ASSERT_TRUE(ReadListingForm(lines, listing));
    ASSERT_EQ(2u, listing.hosts.size());
    EXPECT_EQ(L"WS-2", listing.hosts[0].host);
    // The later snapshot of a host replaces its rows.
    EXPECT_EQ(std::vector<std::wstring>{L"A=3"}, Texts(listing.hosts[0].lines));
    EXPECT_EQ(L"WS-1", listing.hosts[1].host);
    EXPECT_EQ(std::vector<std::wstring>{L"A=2"}, Texts(listing.hosts[1].lines));
}

// Lines that only start like another form are a `set` listing, as they always were.
TEST(ListingForms, LinesThatAreNotInTheFormTheyStartAreAListing)
{
    // The first text opens with a bracket like a JSON array, the second with a brace like a line
    // of a result log. The third has a CSV header, but on its second line, where it must not
    // count.
    for (const wchar_t* text : {L"[section]\nA=1", L"{not json}\nA=1", L"A=1\nName,Value"}) {
        SCOPED_TRACE(CString(text).str().c_str());
        std::vector<CString> lines = LinesOf(text);
        FormListing listing;
        // Two answers are accepted for a plain listing: false, or true with the form Set. Only
        // true with another form is a failure.
        EXPECT_FALSE(ReadListingForm(lines, listing) && listing.form != ListingForm::Set);
    }
    // This differs from the CSV header "Name,Value" only in its sign, so a match on the first word
    // would take a variable called Name for a header.
    EXPECT_EQ(ListingForm::Set, FormStartedBy(L"Name=Value"));
    EXPECT_EQ(ListingForm::Set, FormStartedBy(L"ALLUSERSPROFILE=C:\\ProgramData"));
}

// Reads a file as a caller of ListingReader does: open, read to the end, then ask for the form and
// the notes. When the file can not be opened, the lines are empty and form and listing keep what
// the caller put in them.
std::vector<std::wstring> ReadThrough(const std::wstring& path, ListingForm& form, LISTING_INFO_t& listing)
{
    ListingReader reader;
    std::vector<std::wstring> lines;
    if (!reader.Open(path.c_str()))
        return lines;
    CString line;
    while (reader.ReadLine(line))
        lines.push_back(line.str());
    form = reader.Form();
    // Carries what the form left out into the listing's record, where the tests read form,
    // unshownLines and firstUnshown.
    reader.NoteFormUnshown(listing);
    return lines;
}

// The same kinds of content come as UTF-16, as plain 8-bit text and as UTF-8 behind its byte order
// mark, which must not hide the "#TYPE" that follows it.
TEST(ListingForms, TheReaderTellsTheFormByContentInEveryEncoding)
{
    // The folder has to outlive the loop, because user.reg is read a second time after it.
    twtest::ScratchFolder folder(L"twforms");
    struct FileCase {
        const wchar_t* name;
        std::string bytes;
        ListingForm form;
        std::vector<std::wstring> lines;
    };
    // In set.txt the line "[x]" stays a line of the listing, since "A=1" before it has already
    // settled the form. An empty file is a Set listing without lines.
    const FileCase files[] = {
        {L"user.reg",
         twtest::Utf16LeBytes(
             L"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n\"A\"=\"\u00E9\"\r\n"
             L"\"B\"=dword:00000002\r\n",
             true),
         ListingForm::RegistryExport,
         {L"A=\u00E9"}},
        {L"old.reg",
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n\"A\"=\"1\"\r\n",
         ListingForm::RegistryExport,
         {L"A=1"}},
        {L"env.csv",
         "\xEF\xBB\xBF#TYPE System.Collections.DictionaryEntry\r\n\"Name\",\"Key\",\"Value\"\r\n\"A\",\"A\",\"1\"\r\n",
         ListingForm::PowerShellCsv,
         {L"A=1"}},
        {L"env.json",
         twtest::Utf16LeBytes(L"[{\"variable\":\"A\",\"value\":\"1\"}]", false),
         ListingForm::OsqueryResults,
         {L"A=1"}},
        {L"set.txt", "A=1\r\n[x]\r\n", ListingForm::Set, {L"A=1", L"[x]"}},
        {L"empty.txt", "", ListingForm::Set, {}},
    };
    for (const FileCase& file : files) {
        SCOPED_TRACE(CString(file.name).str().c_str());
        ListingForm form = ListingForm::Set;
        LISTING_INFO_t listing;
        // This call fills form and listing, so it must come before the two checks below.
        EXPECT_EQ(file.lines, ReadThrough(folder.Write(file.name, file.bytes), form, listing));
        EXPECT_EQ(file.form, form);
        EXPECT_EQ(file.form, listing.form);
    }
    // The value of another type is a line the side does not show.
    ListingForm form = ListingForm::Set;
    LISTING_INFO_t listing;
    ReadThrough(folder.Path(L"user.reg"), form, listing);
    // The dword "B" is the one entry of user.reg left out; the blank line and the key line do not
    // count.
    EXPECT_EQ(1, listing.unshownLines);
    EXPECT_NE(-1, listing.firstUnshown.Find(L"another type"));
}

// The hosts after the first are noted together: WS-2 and WS-3 add 1 to unshownLines, not 2, and
// the number of hosts stands in the text. The results here carry no "action" and are still read as
// snapshots.
TEST(ListingForms, ASideOfManyHostsShowsTheFirstAndNotesTheOthers)
{
    twtest::ScratchFolder folder(L"twforms");
    std::wstring path = folder.Write(
        L"log.json", "{\"snapshot\":[{\"variable\":\"A\",\"value\":\"1\"}],\"hostIdentifier\":\"WS-1\"}\n"
                     "{\"snapshot\":[{\"variable\":\"A\",\"value\":\"2\"}],\"hostIdentifier\":\"WS-2\"}\n"
                     "{\"snapshot\":[{\"variable\":\"A\",\"value\":\"3\"}],\"hostIdentifier\":\"WS-3\"}\n");
    ListingForm form = ListingForm::Set;
    LISTING_INFO_t listing;
    EXPECT_EQ(std::vector<std::wstring>{L"A=1"}, ReadThrough(path, form, listing));
    EXPECT_EQ(1, listing.unshownLines);
    EXPECT_EQ(L"the variables of 2 more host(s) after WS-1", listing.firstUnshown);
}

} // namespace
