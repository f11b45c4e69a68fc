#include "CString.h"

#include "CException.h"

#include <algorithm>
#include <cwctype>
#include <vector>

const std::wstring& CString::EmptyText()
{
    static const std::wstring empty;
    return empty;
}

std::wstring& CString::Own()
{
    if (!p_) {
        p_ = new Data(std::wstring());
    } else if (p_->refs.load(std::memory_order_acquire) != 1) {
        Data* copy = new Data(p_->text);
        Release(p_);
        p_ = copy;
    }
    return p_->text;
}

void CString::Assign(std::wstring&& text)
{
    Data* fresh = text.empty() ? nullptr : new Data(std::move(text));
    Release(p_);
    p_ = fresh;
}

CString::CString(const char* bytes)
{
    if (!bytes)
        return;
    std::wstring text;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes); *p; ++p)
        text += static_cast<wchar_t>(*p);
    Assign(std::move(text));
}

CString& CString::operator+=(const CString& text)
{
    if (text.IsEmpty())
        return *this;
    if (IsEmpty())
        return *this = text;
    // The text is kept alive by its own string while this one takes a copy to change.
    CString keep(text);
    Own() += keep.Text();
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    if (!text || !*text)
        return *this;
    if (p_ && text >= p_->text.data() && text <= p_->text.data() + p_->text.size()) {
        std::wstring tail(text); // text points into this string
        Own() += tail;
    } else {
        Own() += text;
    }
    return *this;
}

wchar_t CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return Text()[index];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    Own()[index] = ch;
}

wchar_t* CString::GetBuffer(int minLength)
{
    std::wstring& text = Own();
    if (minLength > static_cast<int>(text.size()))
        text.resize(minLength);
    return &text[0];
}

wchar_t* CString::GetBufferSetLength(int length)
{
    std::wstring& text = Own();
    text.resize(length > 0 ? length : 0);
    return &text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    std::wstring& text = Own();
    if (newLength < 0) {
        size_t zero = text.find(L'\0');
        if (zero != std::wstring::npos)
            text.resize(zero);
    } else if (newLength <= static_cast<int>(text.size())) {
        text.resize(newLength);
    }
}

CString& CString::operator=(const wchar_t* text)
{
    // The new text is made before the old one goes: text may point into it.
    Assign(text ? std::wstring(text) : std::wstring());
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    Assign(std::wstring(1, ch));
    return *this;
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    if (!format) {
        Empty();
        return;
    }
    // The platform's own wide printf, so %s takes a wide string as our callers expect.
    va_list count;
    va_copy(count, args);
    int needed = _vscwprintf(format, count);
    va_end(count);
    if (needed < 0) {
        Empty();
        return;
    }
    std::vector<wchar_t> buffer(static_cast<size_t>(needed) + 1);
    _vsnwprintf(buffer.data(), buffer.size(), format, args);
    buffer[needed] = L'\0';
    Assign(std::wstring(buffer.data(), needed));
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
    *this += more;
}

int CString::Compare(const wchar_t* other) const
{
    return wcscmp(Text().c_str(), other ? other : L"");
}

int CString::CompareNoCase(const wchar_t* other) const
{
    return _wcsicmp(Text().c_str(), other ? other : L"");
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = Text().find(ch, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = Text().find(sub, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = Text().rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* chars) const
{
    if (!chars)
        return -1;
    size_t at = Text().find_first_of(chars);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(Text().substr(0, count));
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
    if (first == 0 && count >= GetLength())
        return *this;
    return CString(Text().substr(first, count));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(Text().substr(Text().size() - count));
}

CString CString::SpanIncluding(const wchar_t* chars) const
{
    size_t end = Text().find_first_not_of(chars ? chars : L"");
    return Left(end == std::wstring::npos ? GetLength() : static_cast<int>(end));
}

CString CString::SpanExcluding(const wchar_t* chars) const
{
    size_t end = Text().find_first_of(chars ? chars : L"");
    return Left(end == std::wstring::npos ? GetLength() : static_cast<int>(end));
}

CString& CString::MakeUpper()
{
    if (!IsEmpty()) {
        std::wstring& text = Own();
        CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
    }
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty()) {
        std::wstring& text = Own();
        CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    }
    return *this;
}

CString& CString::MakeReverse()
{
    if (GetLength() > 1) {
        std::wstring& text = Own();
        std::reverse(text.begin(), text.end());
    }
    return *this;
}

namespace {
bool IsSpace(wchar_t ch) { return iswspace(ch) != 0; }
}

CString& CString::TrimLeft()
{
    const std::wstring& text = Text();
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i > 0)
        Own().erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    const std::wstring& text = Text();
    size_t n = text.size();
    while (n > 0 && IsSpace(text[n - 1]))
        --n;
    if (n < text.size())
        Own().resize(n);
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
    size_t i = Text().find_first_not_of(chars);
    size_t drop = i == std::wstring::npos ? Text().size() : i;
    if (drop > 0)
        Own().erase(0, drop);
    return *this;
}

CString& CString::TrimRight(const wchar_t* chars)
{
    if (!chars || !*chars)
        return *this;
    size_t i = Text().find_last_not_of(chars);
    size_t keep = i == std::wstring::npos ? 0 : i + 1;
    if (keep < Text().size())
        Own().resize(keep);
    return *this;
}

CString& CString::Trim(const wchar_t* chars) { return TrimRight(chars).TrimLeft(chars); }

int CString::Replace(wchar_t from, wchar_t to)
{
    const std::wstring& text = Text();
    int n = static_cast<int>(std::count(text.begin(), text.end(), from));
    if (n == 0 || from == to)
        return n;
    for (auto& c : Own())
        if (c == from)
            c = to;
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    if (!from || !*from)
        return 0;
    std::wstring f(from), t(to ? to : L"");
    const std::wstring& text = Text();
    std::wstring out;
    out.reserve(text.size());
    int n = 0;
    size_t pos = 0;
    for (;;) {
        size_t at = text.find(f, pos);
        if (at == std::wstring::npos)
            break;
        out.append(text, pos, at - pos);
        out += t;
        pos = at + f.size();
        ++n;
    }
    if (n) {
        out.append(text, pos, std::wstring::npos);
        Assign(std::move(out));
    }
    return n;
}

int CString::Remove(wchar_t ch)
{
    if (Text().find(ch) == std::wstring::npos)
        return 0;
    std::wstring& text = Own();
    size_t before = text.size();
    text.erase(std::remove(text.begin(), text.end(), ch), text.end());
    return static_cast<int>(before - text.size());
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
    if (text && *text) {
        std::wstring inserted(text); // text may point into this string
        Own().insert(index, inserted);
    }
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        Own().erase(index, count);
    return GetLength();
}

CString CString::Tokenize(const wchar_t* delimiters, int& start) const
{
    if (start < 0 || !delimiters) {
        start = -1;
        return CString();
    }
    const std::wstring& text = Text();
    size_t from = text.find_first_not_of(delimiters, start);
    if (from == std::wstring::npos) {
        start = -1;
        return CString();
    }
    size_t to = text.find_first_of(delimiters, from);
    if (to == std::wstring::npos)
        to = text.size();
    start = static_cast<int>(to) + 1;
    return CString(text.substr(from, to - from));
}
