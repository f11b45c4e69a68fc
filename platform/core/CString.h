// CString: the program's wide string, a value type over std::wstring with the
// operations the comparer, the notifier and the log library use.
//
// Copies share one text until one of them is changed (the text is counted, and a
// shared text is copied before a change). A listing's line lives in its row, its
// record and the side map at once, and a comparison copies every line into the
// rebuilt rows: with shared texts each of those copies costs a count, not a copy of
// the text.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdarg>
#include <string>
#include <utility>

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) { if (text && *text) p_ = new Data(text); }
    CString(const wchar_t* text, int length) { if (text && length > 0) p_ = new Data(std::wstring(text, length)); }
    CString(wchar_t ch, int repeat = 1) { if (repeat > 0) p_ = new Data(std::wstring(repeat, ch)); }
    CString(const std::wstring& text) { if (!text.empty()) p_ = new Data(text); }
    CString(std::wstring&& text) { if (!text.empty()) p_ = new Data(std::move(text)); }
    // Narrow text: each byte becomes the character of the same code (0 to 255),
    // the way our 8-bit files are read.
    explicit CString(const char* bytes);

    CString(const CString& other) : p_(other.p_) { Share(p_); }
    CString(CString&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    CString& operator=(const CString& other)
    {
        CString copy(other);
        std::swap(p_, copy.p_);
        return *this;
    }
    // The string moved from is left empty.
    CString& operator=(CString&& other) noexcept
    {
        if (this != &other) {
            Release(p_);
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }
    ~CString() { Release(p_); }

    int GetLength() const { return static_cast<int>(Text().size()); }
    bool IsEmpty() const { return !p_ || p_->text.empty(); }
    void Empty()
    {
        Release(p_);
        p_ = nullptr;
    }

    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }

    operator const wchar_t*() const { return Text().c_str(); }
    const wchar_t* GetString() const { return Text().c_str(); }
    const std::wstring& str() const { return Text(); }

    // Direct buffer access for Win32 calls that fill a buffer. ReleaseBuffer(-1)
    // takes the length up to the first zero.
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString& operator=(const wchar_t* text);
    CString& operator=(wchar_t ch);
    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch) { Own() += ch; return *this; }
    void Append(const wchar_t* text) { *this += text; }
    void AppendChar(wchar_t ch) { Own() += ch; }

    // printf-style formatting with the platform's wide conventions (%s is a wide
    // string). The format is always a literal of the program; outside text goes in
    // as an argument.
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);

    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* chars) const;

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* chars) const;
    CString SpanExcluding(const wchar_t* chars) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // White space as the platform's iswspace sees it.
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* chars);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* chars);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* chars);

    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t* from, const wchar_t* to);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    // Next token after position start; start becomes -1 when no token is left.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    friend CString operator+(const CString& a, const CString& b) { return CString(a.Text() + b.Text()); }
    friend CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
    friend CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
    friend CString operator+(wchar_t a, const CString& b) { CString r(a); r += b; return r; }

    friend bool operator==(const CString& a, const CString& b) { return a.p_ == b.p_ || a.Text() == b.Text(); }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.Text() < b.Text(); }

private:
    struct Data {
        template <class T>
        explicit Data(T&& from) : text(std::forward<T>(from)) {}
        std::atomic<long> refs{1};
        std::wstring text;
    };

    static const std::wstring& EmptyText();
    static void Share(Data* data)
    {
        if (data)
            data->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void Release(Data* data)
    {
        if (data && data->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete data;
    }
    const std::wstring& Text() const { return p_ ? p_->text : EmptyText(); }
    // The text to change, this string's own: a shared text is copied first.
    std::wstring& Own();
    // Gives this string a new text of its own.
    void Assign(std::wstring&& text);

    Data* p_ = nullptr; // null for the empty text
};

