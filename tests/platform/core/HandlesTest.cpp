// The self-closing handles: each closes what it holds when it goes, when it is given
// another, and when it is moved onto; a move leaves the source empty; a detached
// handle stays open.
#include "Handles.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// GetHandleInformation fails once the handle is closed. The system may give a closed handle's
// value to a new one, so ask before anything else is opened.
bool IsOpenHandle(HANDLE handle)
{
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != FALSE;
}

// No output is asked for: the call only shows whether the key's handle is still accepted. The key
// must have been opened with query access, which KEY_READ includes.
bool IsOpenKey(HKEY key)
{
    return ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr) == ERROR_SUCCESS;
}

HANDLE NewEvent() { return ::CreateEventW(nullptr, TRUE, FALSE, nullptr); }

TEST(HandleOwner, ClosesItsHandleWhenItGoesWhenGivenAnotherAndWhenMovedOnto)
{
    HANDLE first = NewEvent();
    HANDLE second = NewEvent();
    HANDLE third = NewEvent();
    {
        CHandle owner(first);
        EXPECT_TRUE(owner.IsValid());
        EXPECT_EQ(first, static_cast<HANDLE>(owner));
        owner.Attach(second);
        EXPECT_FALSE(IsOpenHandle(first)) << "given another";
        CHandle other(third);
        owner = std::move(other);
        EXPECT_FALSE(IsOpenHandle(second)) << "moved onto";
        EXPECT_FALSE(other.IsValid()) << "the source of a move is empty";
        EXPECT_TRUE(IsOpenHandle(third));
    }
    // The move handed third from other to owner, so it stays open until owner goes at the end of
    // the block.
    EXPECT_FALSE(IsOpenHandle(third)) << "gone";
}

TEST(HandleOwner, NoneIsNullOrInvalidAndADetachedHandleStaysOpen)
{
    // Both values mean no handle, as Win32 calls report failure with one or the other: CreateFileW
    // with INVALID_HANDLE_VALUE, CreateEventW with null.
    EXPECT_FALSE(CHandle(INVALID_HANDLE_VALUE).IsValid());
    EXPECT_FALSE(CHandle().IsValid());
    EXPECT_TRUE(CHandle().Close()) << "nothing to close";

    HANDLE event = NewEvent();
    {
        CHandle owner(event);
        // Detach gives the handle back to the caller, who then has to close it, as the end of this
        // test does.
        EXPECT_EQ(event, owner.Detach());
        EXPECT_FALSE(owner.IsValid());
    }
    EXPECT_TRUE(IsOpenHandle(event));
    ::CloseHandle(event);
}

TEST(RegistryKey, OpensOnlyWhatExistsAndClosesWhenItGoesOrIsMovedOnto)
{
    CRegKey missing;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, missing.Open(HKEY_CURRENT_USER, L"Software\\No Such Key Of The Tests", KEY_READ));
    EXPECT_FALSE(missing.IsOpen());

    HKEY raw = nullptr;
    {
        CRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, L"Software", KEY_READ));
        raw = key;
        EXPECT_TRUE(IsOpenKey(raw));
        CRegKey moved(std::move(key));
        EXPECT_FALSE(key.IsOpen()) << "the source of a move is empty";
        EXPECT_EQ(raw, static_cast<HKEY>(moved));

        CRegKey other;
        ASSERT_EQ(ERROR_SUCCESS, other.Open(HKEY_CURRENT_USER, L"Environment", KEY_READ));
        HKEY replaced = other;
        // Moving onto other closes the Environment key it held and passes it the Software key,
        // which raw still names without owning.
        other = std::move(moved);
        EXPECT_FALSE(IsOpenKey(replaced)) << "moved onto";
        EXPECT_TRUE(IsOpenKey(raw));
    }
    EXPECT_FALSE(IsOpenKey(raw)) << "gone";
}

} // namespace
