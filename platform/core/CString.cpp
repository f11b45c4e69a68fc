#include "CString.h"

#include "CException.h"

#include <algorithm>
#include <cwctype>
#include <vector>

CString::CString(const char* bytes)
{
    if (!bytes)
        return;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes); *p; ++p)
        s_ += static_cast<wchar_t>(*p);
}

wchar_t CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return s_[index];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    s_[index] = ch;
}

wchar_t* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        s_.resize(minLength);
    return &s_[0];
}

wchar_t* CString::GetBufferSetLength(int length)
{
    s_.resize(length > 0 ? length : 0);
    return &s_[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        size_t zero = s_.find(L'\0');
        if (zero != std::wstring::npos)
            s_.resize(zero);
    } else if (newLength <= GetLength()) {
        s_.resize(newLength);
    }
}

CString& CString::operator=(const wchar_t* text)
{
    if (!text)
        s_.clear();
    else if (text < s_.data() || text > s_.data() + s_.size())
        s_ = text;
    else
        s_ = std::wstring(text); // text points into this string
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    s_.assign(1, ch);
    return *this;
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    if (!format) {
        s_.clear();
        return;
    }
    // The platform's own wide printf, so %s takes a wide string as our callers expect.
    va_list count;
    va_copy(count, args);
    int needed = _vscwprintf(format, count);
    va_end(count);
    if (needed < 0) {
        s_.clear();
        return;
    }
    std::vector<wchar_t> buffer(static_cast<size_t>(needed) + 1);
    _vsnwprintf(buffer.data(), buffer.size(), format, args);
    buffer[needed] = L'\0';
    s_.assign(buffer.data(), needed);
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    CString more;
    va_list args;
    va_start(args, format);
    more.FormatV(format, args);
    va_end(args);
    s_ += more.s_;
}

int CString::Compare(const wchar_t* other) const
{
    return wcscmp(s_.c_str(), other ? other : L"");
}

int CString::CompareNoCase(const wchar_t* other) const
{
    return _wcsicmp(s_.c_str(), other ? other : L"");
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = s_.find(ch, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = s_.find(sub, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = s_.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* chars) const
{
    if (!chars)
        return -1;
    size_t at = s_.find_first_of(chars);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(s_.substr(0, count));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count <= 0 || first >= GetLength())
        return CString();
    return CString(s_.substr(first, count));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(s_.substr(s_.size() - count));
}

CString CString::SpanIncluding(const wchar_t* chars) const
{
    size_t end = s_.find_first_not_of(chars ? chars : L"");
    return Left(end == std::wstring::npos ? GetLength() : static_cast<int>(end));
}

CString CString::SpanExcluding(const wchar_t* chars) const
{
    size_t end = s_.find_first_of(chars ? chars : L"");
    return Left(end == std::wstring::npos ? GetLength() : static_cast<int>(end));
}

CString& CString::MakeUpper()
{
    if (!s_.empty())
        CharUpperBuffW(&s_[0], static_cast<DWORD>(s_.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!s_.empty())
        CharLowerBuffW(&s_[0], static_cast<DWORD>(s_.size()));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(s_.begin(), s_.end());
    return *this;
}

namespace {
bool IsSpace(wchar_t ch) { return iswspace(ch) != 0; }
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < s_.size() && IsSpace(s_[i]))
        ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = s_.size();
    while (n > 0 && IsSpace(s_[n - 1]))
        --n;
    s_.resize(n);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(wchar_t ch)
{
    wchar_t set[2] = {ch, 0};
    return TrimLeft(set);
}

CString& CString::TrimRight(wchar_t ch)
{
    wchar_t set[2] = {ch, 0};
    return TrimRight(set);
}

CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }

CString& CString::TrimLeft(const wchar_t* chars)
{
    if (!chars || !*chars)
        return *this;
    size_t i = s_.find_first_not_of(chars);
    s_.erase(0, i == std::wstring::npos ? s_.size() : i);
    return *this;
}

CString& CString::TrimRight(const wchar_t* chars)
{
    if (!chars || !*chars)
        return *this;
    size_t i = s_.find_last_not_of(chars);
    s_.resize(i == std::wstring::npos ? 0 : i + 1);
    return *this;
}

CString& CString::Trim(const wchar_t* chars) { return TrimRight(chars).TrimLeft(chars); }

int CString::Replace(wchar_t from, wchar_t to)
{
    int n = 0;
    for (auto& c : s_)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    if (!from || !*from)
        return 0;
    std::wstring f(from), t(to ? to : L"");
    std::wstring out;
    out.reserve(s_.size());
    int n = 0;
    size_t pos = 0;
    for (;;) {
        size_t at = s_.find(f, pos);
        if (at == std::wstring::npos)
            break;
        out.append(s_, pos, at - pos);
        out += t;
        pos = at + f.size();
        ++n;
    }
    if (n) {
        out.append(s_, pos, std::wstring::npos);
        s_.swap(out);
    }
    return n;
}

int CString::Remove(wchar_t ch)
{
    size_t before = s_.size();
    s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
    return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, wchar_t ch)
{
    wchar_t text[2] = {ch, 0};
    return Insert(index, text);
}

int CString::Insert(int index, const wchar_t* text)
{
    if (index < 0)
        index = 0;
    if (index > GetLength())
        index = GetLength();
    if (text)
        s_.insert(index, text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        s_.erase(index, count);
    return GetLength();
}

CString CString::Tokenize(const wchar_t* delimiters, int& start) const
{
    if (start < 0 || !delimiters) {
        start = -1;
        return CString();
    }
    size_t from = s_.find_first_not_of(delimiters, start);
    if (from == std::wstring::npos) {
        start = -1;
        return CString();
    }
    size_t to = s_.find_first_of(delimiters, from);
    if (to == std::wstring::npos)
        to = s_.size();
    start = static_cast<int>(to) + 1;
    return CString(s_.substr(from, to - from));
}
