#include "ValueExpansion.h"

CString ExpandedValue(const CString& value, const ValueLookup& lookup)
{
    CString expanded;
    int at = 0;
    const int length = value.GetLength();
    while (at < length) {
        int open = value.Find(L'%', at);
        if (open < 0)
            break;
        int close = value.Find(L'%', open + 1);
        if (close < 0)
            break;
        expanded += value.Mid(at, open - at);
        CString name = value.Mid(open + 1, close - open - 1);
        CString replacement;
        if (!name.IsEmpty() && lookup(name, replacement)) {
            expanded += replacement;
            at = close + 1;
        } else {
            expanded += value.Mid(open, close - open);
            at = close;
        }
    }
    expanded += value.Mid(at);
    return expanded;
}
