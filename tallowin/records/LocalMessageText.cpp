#include "LocalMessageText.h"

#include <mutex>
#include <set>

namespace {

// The addresses handed out and still valid. The sender may be on another thread than
// the receiver, so the text is copied under the same lock that its owner takes to go.
std::mutex g_lock;
std::set<const wchar_t*>& HandedOut()
{
    static std::set<const wchar_t*> addresses;
    return addresses;
}

} // namespace

LocalMessageText::LocalMessageText(const CString& text) : text_(text.GetString(), text.GetLength())
{
    std::lock_guard<std::mutex> hold(g_lock);
    HandedOut().insert(text_.c_str());
}

LocalMessageText::~LocalMessageText()
{
    std::lock_guard<std::mutex> hold(g_lock);
    HandedOut().erase(text_.c_str());
}

LPARAM LocalMessageText::Param() const { return reinterpret_cast<LPARAM>(text_.c_str()); }

bool LocalMessageText::Take(LPARAM param, CString& text)
{
    text.Empty();
    const wchar_t* address = reinterpret_cast<const wchar_t*>(param);
    std::lock_guard<std::mutex> hold(g_lock);
    if (!address || HandedOut().count(address) == 0)
        return false;
    text = address;
    return true;
}
