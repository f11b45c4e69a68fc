/*
 * Turns a JSON text into a tree of JsonValue in one forward pass. ParseJson starts a Parser, whose
 * Value looks at the next character and picks the reader for it; objects and arrays call Value
 * again for what they hold. The readers share the position at_, and when one fails the false is
 * passed up and ends the whole parse. Member then searches the finished tree.
 */
#include "JsonText.h"

namespace {

class Parser {
public:
    explicit Parser(std::wstring_view text) : text_(text) {}

    bool Document(JsonValue& value)
    {
        if (!Value(value, 0))
            return false;
        // Only white space may follow the value: "1 2" reads the 1, stops at the 2 and is refused.
        Skip();
        return at_ == text_.size();
    }

private:
    // Deeper than any result a fleet agent writes; keeps the stack bounded.
    static constexpr int kDeepest = 64;

    void Skip()
    {
        while (at_ < text_.size() &&
               (text_[at_] == L' ' || text_[at_] == L'\t' || text_[at_] == L'\r' || text_[at_] == L'\n'))
            ++at_;
    }
    // White space before c is passed even when c is not there; that does no harm, since Value and
    // Take skip it anyway.
    bool Take(wchar_t c)
    {
        Skip();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(const wchar_t* word)
    {
        size_t length = wcslen(word);
        if (text_.substr(at_, length) != word)
            return false;
        at_ += length;
        return true;
    }
    bool Value(JsonValue& value, int depth)
    {
        // The outermost value has depth 0, so 65 arrays inside one another are read and a 66th is
        // refused.
        if (depth > kDeepest)
            return false;
        Skip();
        if (at_ >= text_.size())
            return false;
        wchar_t c = text_[at_];
        if (c == L'{')
            return ObjectValue(value, depth);
        if (c == L'[')
            return ArrayValue(value, depth);
        if (c == L'"') {
            value.kind = JsonValue::String;
            return StringText(value.text);
        }
        if (Word(L"true") || Word(L"false")) {
            value.kind = JsonValue::Bool;
            // Word has already moved at_ past the word, so c, read before it, tells which of the
            // two matched.
            value.text = c == L't' ? L"true" : L"false";
            return true;
        }
        if (Word(L"null")) {
            value.kind = JsonValue::Null;
            return true;
        }
        size_t start = at_;
        while (at_ < text_.size() && (iswdigit(text_[at_]) || wcschr(L"+-.eE", text_[at_])))
            ++at_;
        // Nothing was taken, so the character starts no value. This also refuses a trailing comma:
        // in "[1,]" Value meets the "]" here.
        if (at_ == start)
            return false;
        value.kind = JsonValue::Number;
        value.text = CString(text_.substr(start, at_ - start));
        return true;
    }
    bool ObjectValue(JsonValue& value, int depth)
    {
        value.kind = JsonValue::Object;
        ++at_;
        if (Take(L'}'))
            return true;
        do {
            Skip();
            CString name;
            if (at_ >= text_.size() || text_[at_] != L'"' || !StringText(name) || !Take(L':'))
                return false;
            // The member is added first and its value parsed in place, which saves copying a
            // subtree. A repeated name is kept as a further member.
            value.members.emplace_back(name, JsonValue());
            if (!Value(value.members.back().second, depth + 1))
                return false;
        } while (Take(L','));
        return Take(L'}');
    }
    bool ArrayValue(JsonValue& value, int depth)
    {
        value.kind = JsonValue::Array;
        ++at_;
        if (Take(L']'))
            return true;
        do {
            value.items.emplace_back();
            if (!Value(value.items.back(), depth + 1))
                return false;
        } while (Take(L','));
        return Take(L']');
    }
    // Each digit shifts the code left by four bits and fills the low four: "00e9" gives 0, 0, 14,
    // then 14 * 16 + 9 = 233. Letters may be in either case.
    bool Hex4(unsigned& code)
    {
        if (at_ + 4 > text_.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            wchar_t c = text_[at_++];
            code <<= 4;
            if (c >= L'0' && c <= L'9')
                code |= c - L'0';
            else if (c >= L'a' && c <= L'f')
                code |= c - L'a' + 10;
            else if (c >= L'A' && c <= L'F')
                code |= c - L'A' + 10;
            else
                return false;
        }
        return true;
    }
    // Expects at_ on the opening quote and leaves it behind the closing one. out is set only once
    // the closing quote is found, so a text that ends early leaves it as it was.
    bool StringText(CString& out)
    {
        ++at_; // the opening quote
        std::wstring text;
        while (at_ < text_.size()) {
            wchar_t c = text_[at_++];
            if (c == L'"') {
                out = CString(text);
                return true;
            }
            if (c != L'\\') {
                text += c;
                continue;
            }
            if (at_ >= text_.size())
                return false;
            wchar_t escape = text_[at_++];
            switch (escape) {
            case L'"': text += L'"'; break;
            case L'\\': text += L'\\'; break;
            case L'/': text += L'/'; break;
            case L'b': text += L'\b'; break;
            case L'f': text += L'\f'; break;
            case L'n': text += L'\n'; break;
            case L'r': text += L'\r'; break;
            case L't': text += L'\t'; break;
            case L'u': {
                // A UTF-16 unit; a pair of them is already what a wide string holds.
                unsigned code = 0;
                if (!Hex4(code))
                    return false;
                text += static_cast<wchar_t>(code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    std::wstring_view text_;
    size_t at_ = 0;
};

} // namespace

// When a name is repeated the first member wins. A value that is not an object has no members and
// gives null.
const JsonValue* JsonValue::Member(const wchar_t* name) const
{
    for (const auto& member : members) {
        if (member.first == name)
            return &member.second;
    }
    return nullptr;
}

bool ParseJson(std::wstring_view text, JsonValue& value)
{
    // Clears what an earlier parse left, as the readers append to items and members. After a
    // failure value may hold the part read so far, so use it only when the result is true.
    value = JsonValue();
    return Parser(text).Document(value);
}
