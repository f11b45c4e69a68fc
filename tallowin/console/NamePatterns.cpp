#include "NamePatterns.h"

#include "ListingFile.h"
#include "VariableName.h"

namespace {

CString Trimmed(const CString& text)
{
    int first = 0;
    int last = text.GetLength();
    while (first < last && iswspace(text[first]))
        ++first;
    while (last > first && iswspace(text[last - 1]))
        --last;
    return text.Mid(first, last - first);
}

} // namespace

bool WildcardMatch(const wchar_t* pattern, const wchar_t* name)
{
    // The last "*" seen and the name's position when it was seen: on a mismatch the
    // star takes one more character.
    const wchar_t* star = nullptr;
    const wchar_t* resume = nullptr;
    while (*name) {
        if (*pattern == L'*') {
            star = ++pattern;
            resume = name;
        } else if (*pattern == L'?' || FoldNameUnit(*pattern) == FoldNameUnit(*name)) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == L'*')
        ++pattern;
    return *pattern == 0;
}

void NamePatterns::Add(const CString& pattern)
{
    CString trimmed = Trimmed(pattern);
    if (!trimmed.IsEmpty())
        patterns_.push_back(trimmed);
}

void NamePatterns::AddList(const CString& list)
{
    int start = 0;
    for (;;) {
        int comma = list.Find(L',', start);
        if (comma < 0) {
            Add(list.Mid(start));
            return;
        }
        Add(list.Mid(start, comma - start));
        start = comma + 1;
    }
}

bool NamePatterns::AddFile(const CString& path)
{
    ListingReader reader;
    if (!reader.Open(path))
        return false;
    CString line;
    while (reader.ReadLine(line)) {
        CString trimmed = Trimmed(line);
        if (!trimmed.IsEmpty() && trimmed[0] != L'#')
            Add(trimmed);
    }
    return true;
}

bool NamePatterns::Matches(const CString& name) const
{
    if (patterns_.empty())
        return false;
    for (const CString& pattern : patterns_) {
        if (WildcardMatch(pattern, name))
            return true;
    }
    return false;
}
