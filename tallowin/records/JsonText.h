// Just enough JSON for the results fleet agents write: objects, arrays, strings (with
// every escape, \u pairs included), numbers, true, false and null. A number keeps
// its text; an object keeps its members in order.
#pragma once

#include "CString.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Null;
    CString text; // a string's characters, a number's text, "true" or "false"
    std::vector<JsonValue> items;
    std::vector<std::pair<CString, JsonValue>> members;

    // The member of an object named name (exactly), or null.
    const JsonValue* Member(const wchar_t* name) const;
    // A string's or number's text; empty for anything else.
    CString Text() const { return kind == String || kind == Number || kind == Bool ? text : CString(); }
};

// Parses the whole of text as one value (white space around it allowed); false when
// it is not JSON.
bool ParseJson(std::wstring_view text, JsonValue& value);
