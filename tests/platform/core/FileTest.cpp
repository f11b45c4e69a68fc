/*
 * Checks CFile and CStdioFile against the Windows file system: how open flags become access,
 * sharing and creation, how failures are reported, and how reading, writing and seeking move the
 * position. Several tests walk a table of cases, and contents are prepared and checked with
 * WriteRawFile and ReadRawFile, so the classes do not vouch for themselves. Open reports failure
 * by its result and an optional CFileException, while the opening constructor and operations on an
 * existing object throw a pointer that the catcher releases with Delete.
 */
#include "CFile.h"
#include "CStdioFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

class FileTest : public testing::Test {
protected:
    TempFolder folder_;
    // Members are initialised in declaration order, so folder_ has to stay above path_, which is
    // built from it.
    std::wstring path_ = folder_.File(L"data.txt");
};

} // namespace

TEST(FileFlags, HaveThePlatformNumbers)
{
    // 4129 is 0x1000 + 0x20 + 0x01. Later tests pass 33 and 4129 as bare numbers, so they rely on
    // these values.
    EXPECT_EQ(CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, 4129u);
    EXPECT_EQ(CFile::modeWrite | CFile::shareDenyWrite, 33u);
    EXPECT_EQ(CFile::modeWrite | CFile::typeText, 16385u);
    EXPECT_EQ(CFile::shareDenyNone | CFile::modeNoInherit | CFile::modeNoTruncate | CFile::typeBinary, 0xA0C0u);
    EXPECT_EQ(CFile::shareDenyRead | CFile::modeReadWrite, 0x32u);
}

TEST_F(FileTest, SecondOpenObeysTheFirstOpensSharing)
{
    // Windows checks sharing both ways: the first open must allow the access the second asks for,
    // and the second must allow the access the first already has. With shareDenyRead on the first,
    // for example, a second reader is refused but a second writer gets in.
    struct Case {
        UINT first, second;
        bool secondOpens;
    } cases[] = {
        {CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyWrite, false},
        {CFile::modeWrite | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyNone, true},
        {CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, false},
        {CFile::modeRead | CFile::shareCompat, CFile::modeRead | CFile::shareDenyNone, false},
        {CFile::modeRead | CFile::shareDenyNone, CFile::modeWrite | CFile::shareDenyNone, true},
        {CFile::modeRead | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
        {CFile::modeRead | CFile::shareDenyRead, CFile::modeWrite | CFile::shareDenyNone, true},
        // The second asks to keep writers out, but the first is one.
        {CFile::modeWrite | CFile::shareDenyNone, CFile::modeRead | CFile::shareDenyWrite, false},
    };
    // Only the first case has modeCreate. With the file already there, no case depends on an
    // earlier one having made it.
    WriteRawFile(path_, "x");
    for (const auto& c : cases) {
        // Both objects are made anew in each pass, so their handles are closed before the next
        // case and cannot cause its sharing violation.
        CFile first;
        ASSERT_TRUE(first.Open(path_.c_str(), c.first)) << c.first;
        CFile second;
        CFileException error;
        EXPECT_EQ(second.Open(path_.c_str(), c.second, &error) != FALSE, c.secondOpens) << c.first << " " << c.second;
        if (!c.secondOpens) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
            EXPECT_EQ(error.m_lOsError, ERROR_SHARING_VIOLATION);
        }
    }
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    struct Case {
        bool exists;
        UINT flags;
        bool opens;
        std::string after;
    } cases[] = {
        {true, CFile::modeCreate | CFile::modeWrite, true, ""},
        {true, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, "old"},
        {true, CFile::modeWrite, true, "old"},
        {false, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, ""},
        {false, CFile::modeWrite, false, ""},
    };
    for (const auto& c : cases) {
        // Each case starts from a known state. The result is ignored because the file may well not
        // be there.
        DeleteFileW(path_.c_str());
        if (c.exists)
            WriteRawFile(path_, "old");
        {
            // The flags name no sharing mode, so an open file would shut out ReadRawFile. The
            // inner block closes it before the contents are checked.
            CFile file;
            EXPECT_EQ(file.Open(path_.c_str(), c.flags) != FALSE, c.opens) << c.flags;
        }
        // A refused open must also leave no new file behind, which the missing attributes show.
        if (c.opens)
            EXPECT_EQ(ReadRawFile(path_), c.after) << c.flags;
        else
            EXPECT_EQ(GetFileAttributesW(path_.c_str()), INVALID_FILE_ATTRIBUTES) << c.flags;
    }
}

TEST_F(FileTest, OpenFailuresFillTheExceptionRecord)
{
    // A missing file and a missing parent folder give different causes. A folder opened as a file
    // gives access denied, with reading or with creating flags, because CreateFile opens folders
    // only when FILE_FLAG_BACKUP_SEMANTICS is set.
    struct Case {
        std::wstring path;
        UINT flags;
        int cause;
        LONG osError;
    } cases[] = {
        {folder_.File(L"missing.txt"), CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {folder_.File(L"nowhere\\a.txt"), CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {folder_.Path(), CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {folder_.Path(), 4129, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        CStdioFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause) << c.path.c_str();
        EXPECT_EQ(error.m_lOsError, c.osError) << c.path.c_str();
        EXPECT_EQ(error.m_strFileName, c.path.c_str());
        EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
        // The record is optional: without it the failure still comes back as FALSE and nothing is
        // thrown.
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags)) << "without a record";
    }
}

TEST_F(FileTest, ReadOnlyFileRefusesWriters)
{
    WriteRawFile(path_, "r");
    ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine maps the attribute to the Unix permissions, which do not stop root.
    HANDLE probe = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Success here means the attribute does not hold this user back, so the test has nothing to
    // show. The probe's handle is closed first, or the fixture could not delete the file.
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        GTEST_SKIP() << "read-only files are writable for this user";
    }
    for (UINT flags : {33u, 4129u, static_cast<UINT>(CFile::modeReadWrite)}) {
        CStdioFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(path_.c_str(), flags, &error)) << flags;
        EXPECT_EQ(error.m_cause, CFileException::accessDenied) << flags;
        EXPECT_EQ(error.m_lOsError, ERROR_ACCESS_DENIED) << flags;
    }
    // One of the refused opens carried modeCreate, so the intact content shows that it failed
    // before truncating anything.
    EXPECT_EQ(ReadRawFile(path_), "r");
}

TEST_F(FileTest, OpeningConstructorThrowsTheFileException)
{
    std::wstring missing = folder_.File(L"missing.txt");
    try {
        CStdioFile file(missing.c_str(), CFile::modeRead | CFile::typeText);
        FAIL() << "no exception";
    } catch (CException* e) {
        // Caught through the base class, as a general handler would do it; the cast then proves
        // which type was really thrown.
        auto* fileError = dynamic_cast<CFileException*>(e);
        ASSERT_NE(fileError, nullptr);
        EXPECT_EQ(fileError->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(fileError->m_strFileName, missing.c_str());
        wchar_t text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, 256));
        // The exception is thrown by pointer, so the handler has to release it, and only after its
        // last use.
        e->Delete();
    }
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    CFile file;
    ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_NE(file.m_hFile, INVALID_HANDLE_VALUE);
    file.Write("hello\nworld", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    // Five back from the end of 11 bytes is offset 6, the "w" after the line feed.
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    char buffer[16] = {};
    // Sixteen bytes are asked for but only five remain, so the count is short. The zeroed buffer
    // supplies the terminator that EXPECT_STREQ needs.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 5u);
    EXPECT_STREQ(buffer, "world");
    // At the end of the file a read returns 0 and does not throw.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(file.Seek(0, CFile::begin), 0u);
    EXPECT_EQ(file.Seek(2, CFile::current), 2u);
    file.Close();
    EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
    // CFile writes bytes as they are: the line feed gains no carriage return, unlike text written
    // by CStdioFile::WriteString.
    EXPECT_EQ(ReadRawFile(path_), "hello\nworld");
}

TEST_F(FileTest, AFailureNamesTheFileByItsFullPath)
{
    WriteRawFile(folder_.File(L"relative.txt"), "r");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder_.Path().c_str()));
    {
        CFile file;
        // The file is opened by its bare name, so the full path expected in the exception below
        // cannot simply be the string passed in.
        ASSERT_TRUE(file.Open(L"relative.txt", CFile::modeRead));
        try {
            file.Write("x", 1);
            ADD_FAILURE() << "no exception";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_strFileName.CompareNoCase(folder_.File(L"relative.txt").c_str()), 0)
                << e->m_strFileName.GetString();
            e->Delete();
        }
    }
    // This runs after the inner block has closed the file. While the folder is the current one,
    // the fixture's clean-up could not remove it.
    SetCurrentDirectoryW(previous);
}

TEST_F(FileTest, FailuresOnAnOpenFileThrow)
{
    WriteRawFile(path_, "abc");
    CFile reader;
    ASSERT_TRUE(reader.Open(path_.c_str(), CFile::modeRead));
    // Both cases use the same reader, so a failed operation must leave it open for the next. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*act)(CFile&);
    } cases[] = {
        {"write on a read-only handle", [](CFile& f) { f.Write("x", 1); }},
        {"seek before the start", [](CFile& f) { f.Seek(-10, CFile::begin); }},
    };
    for (const auto& c : cases) {
        try {
            c.act(reader);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (CFileException* e) {
            EXPECT_NE(e->m_lOsError, 0) << c.what;
            e->Delete();
        }
    }
    // This object was never opened, so the cause itself is checked: invalidFile. The failures
    // above only have to carry a non-zero system error.
    CFile closed;
    try {
        char b;
        closed.Read(&b, 1);
        ADD_FAILURE() << "read on a closed file: no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::invalidFile);
        e->Delete();
    }
}

TEST_F(FileTest, TheHandleIsClosedWithTheObject)
{
    {
        CFile file;
        ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    }
    // An exclusive open meets a sharing violation while any other handle to the file exists, so
    // success here proves that the destructor closed the first one.
    CFile again;
    EXPECT_TRUE(again.Open(path_.c_str(), CFile::modeWrite | CFile::shareExclusive));
}
