/*
 * Copies, moves and clears the variable record, and empties the parameter records of the two
 * writer threads. The thread records clear themselves when destroyed, which drops their pointers
 * and handles without closing or freeing what these refer to.
 */
#include "EnvironmentCommonDef.h"

#include <utility>

FILE_INFO_t::FILE_INFO_t(const FILE_INFO_t& other) noexcept
    : name(other.name), value(other.value), line(other.line), state(other.state)
{
}

FILE_INFO_t& FILE_INFO_t::operator=(const FILE_INFO_t& other) noexcept
{
    if (this != &other) {
        name = other.name;
        value = other.value;
        line = other.line;
        state = other.state;
    }
    return *this;
}

FILE_INFO_t::FILE_INFO_t(FILE_INFO_t&& other) noexcept
    : name(std::move(other.name)), value(std::move(other.value)), line(std::move(other.line)), state(other.state)
{
    // Moving an int leaves the source unchanged, so the state is reset by hand to match the
    // emptied texts.
    other.state = ROW_STATE_NOT_COMPARED;
}

FILE_INFO_t& FILE_INFO_t::operator=(FILE_INFO_t&& other) noexcept
{
    // Without this test, moving a record onto itself would reset its own state.
    if (this != &other) {
        name = std::move(other.name);
        value = std::move(other.value);
        line = std::move(other.line);
        state = other.state;
        other.state = ROW_STATE_NOT_COMPARED;
    }
    return *this;
}

// The texts let go of themselves; a record going away needs no clearing first.
FILE_INFO_t::~FILE_INFO_t() = default;

void FILE_INFO_t::Clear()
{
    name.Empty();
    value.Empty();
    line.Empty();
    state = ROW_STATE_NOT_COMPARED;
}

FILE_THREAD_FILE_INFO_t::~FILE_THREAD_FILE_INFO_t() { Clear(); }

void FILE_THREAD_FILE_INFO_t::Clear()
{
    filePath.Empty();
    rows.RemoveAll();
    completionEvent = nullptr;
    encoding = ListingEncoding::EightBit;
    layout = ListingLayout();
}

REG_THREAD_INFO_t::~REG_THREAD_INFO_t() { Clear(); }

// sideMap and userKey keep their values, so a refilled record still aims at the same side and key.
void REG_THREAD_INFO_t::Clear()
{
    rows.RemoveAll();
    removals.RemoveAll();
    completionEvent = nullptr;
    notWritten = nullptr;
}
