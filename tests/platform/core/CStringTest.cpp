#include "CString.h"
#include "CException.h"

#include <gtest/gtest.h>

TEST(CString, FormatUsesWideStringsAndNumbers)
{
    CString s;
    s.Format(L"%s, Line num - %d", L".\\File.cpp", 42);
    EXPECT_EQ(s, L".\\File.cpp, Line num - 42");
    s.AppendFormat(L" %03d", 7);
    EXPECT_EQ(s, L".\\File.cpp, Line num - 42 007");
}

TEST(CString, OutsideTextInAnArgumentIsNotInterpreted)
{
    CString s;
    s.Format(L"%s", L"100% %s %d");
    EXPECT_EQ(s, L"100% %s %d");
}

TEST(CString, TrimmingKeepsInnerBlanks)
{
    struct Case { const wchar_t* in; const wchar_t* right; const wchar_t* both; } cases[] = {
        {L" C:\\a b.txt  ", L" C:\\a b.txt", L"C:\\a b.txt"},
        {L"\t\r\n", L"", L""},
        {L"", L"", L""},
        {L"x", L"x", L"x"},
    };
    for (const auto& c : cases) {
        CString r(c.in), b(c.in);
        EXPECT_EQ(r.TrimRight(), c.right) << c.in;
        EXPECT_EQ(b.Trim(), c.both) << c.in;
    }
}

TEST(CString, FindAndSplitAtFirstEquals)
{
    CString line(L"A=B=C");
    int eq = line.Find(L'=');
    ASSERT_EQ(eq, 1);
    EXPECT_EQ(line.Left(eq), L"A");
    EXPECT_EQ(line.Mid(eq + 1), L"B=C");
    EXPECT_EQ(CString(L"=abc").Find(L'='), 0);
    EXPECT_EQ(CString(L"abc").Find(L'='), -1);
    EXPECT_EQ(line.Find(L"=C"), 3);
    EXPECT_EQ(line.Find(L'=', 2), 3);
    EXPECT_EQ(line.Find(L'=', 10), -1);
    EXPECT_EQ(line.ReverseFind(L'='), 3);
}

TEST(CString, SubstringsClampTheirBounds)
{
    CString s(L"abcdef");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Left(99), L"abcdef");
    EXPECT_EQ(s.Mid(4), L"ef");
    EXPECT_EQ(s.Mid(9), L"");
    EXPECT_EQ(s.Mid(2, 99), L"cdef");
    EXPECT_EQ(s.Right(2), L"ef");
    EXPECT_EQ(s.Right(99), L"abcdef");
}

TEST(CString, ReplaceDoublesBackslashes)
{
    CString p(L"C:\\x\\a.txt");
    EXPECT_EQ(p.Replace(L"\\", L"\\\\"), 2);
    EXPECT_EQ(p, L"C:\\\\x\\\\a.txt");
    EXPECT_EQ(p.Replace(L"\\\\", L"\\"), 2);
    EXPECT_EQ(p, L"C:\\x\\a.txt");
    EXPECT_EQ(p.Replace(L"", L"x"), 0);
}

TEST(CString, CompareIsExactCompareNoCaseIsNot)
{
    EXPECT_NE(CString(L"Path"), CString(L"PATH"));
    EXPECT_EQ(CString(L"Path").CompareNoCase(L"PATH"), 0);
    EXPECT_LT(CString(L"a").Compare(L"b"), 0);
}

TEST(CString, BytesBecomeCharactersOfTheSameCode)
{
    CString s("\xEF\xBB\xBFX=1");
    ASSERT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s[0], 0xEF);
    EXPECT_EQ(s[2], 0xBF);
}

TEST(CString, OutOfRangeIndexThrowsPlatformException)
{
    CString s(L"ab");
    try {
        s.GetAt(2);
        FAIL() << "no exception";
    } catch (CException* e) {
        wchar_t text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, 256));
        e->Delete();
    }
}

TEST(CString, BufferRoundTrip)
{
    CString s;
    wchar_t* b = s.GetBuffer(10);
    wcscpy(b, L"hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s, L"hello");
}

TEST(CString, TokenizeWalksAllTokens)
{
    CString path(L"C:\\a;;D:\\b;");
    int pos = 0;
    EXPECT_EQ(path.Tokenize(L";", pos), L"C:\\a");
    EXPECT_EQ(path.Tokenize(L";", pos), L"D:\\b");
    EXPECT_EQ(path.Tokenize(L";", pos), L"");
    EXPECT_EQ(pos, -1);
}
