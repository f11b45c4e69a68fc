// The records and constants every part of the comparer shares: one environment
// variable, the containers of a side, the background writers' parameter records,
// the side tokens, the system environment key, the skip list and the fixed texts.
#pragma once

#include "CList.h"
#include "CMap.h"
#include "CString.h"
#include "CStringArray.h"
#include "ListingFile.h"
#include "VariableName.h"

// Row states as the comparison sets them; code compares against these numbers.
enum {
    ROW_STATE_NOT_COMPARED = 0,
    ROW_STATE_SAME = 1,
    ROW_STATE_DIFFERENT = 2,
    ROW_STATE_NEW = 3,
};

// One variable as read from one line of a listing.
struct FILE_INFO_t {
    CString name;  // text before the first "="
    CString value; // text after it
    CString line;  // the whole line, without its line end
    int state = ROW_STATE_NOT_COMPARED;

    FILE_INFO_t() = default;
    // A copy shares the texts (their counts go up), so it cannot fail either.
    FILE_INFO_t(const FILE_INFO_t& other) noexcept;
    FILE_INFO_t& operator=(const FILE_INFO_t& other) noexcept;
    // A record moved from is left cleared; moving its texts cannot fail.
    FILE_INFO_t(FILE_INFO_t&& other) noexcept;
    FILE_INFO_t& operator=(FILE_INFO_t&& other) noexcept;
    ~FILE_INFO_t();
    void Clear();
};

// A side's variables by name, matched as Windows matches names (SameName): the first
// line of a name wins, in whatever letter case a later line spells it. Held by the
// side's list control; the row states live only here.
typedef CMap<CString, LPCWSTR, FILE_INFO_t, FILE_INFO_t, NameKeyTraits> SIDE_MAP_t;
// Every line with "=" of a side's file, in file order, duplicates included.
typedef CList<FILE_INFO_t, FILE_INFO_t> RECORD_LIST_t;

// What the file writer thread gets; the thread owns and deletes it.
struct FILE_THREAD_FILE_INFO_t {
    CString filePath;
    CStringArray rows;                                    // row texts in list order
    SIDE_MAP_t* sideMap = nullptr;                        // the view's map, shared, not copied
    HANDLE completionEvent = nullptr;                     // signalled when the writer ends
    ListingEncoding encoding = ListingEncoding::EightBit; // how the listing is written
    ListingLayout layout;                                 // and how its lines lie

    FILE_THREAD_FILE_INFO_t() = default;
    FILE_THREAD_FILE_INFO_t(const FILE_THREAD_FILE_INFO_t&) = delete;
    FILE_THREAD_FILE_INFO_t& operator=(const FILE_THREAD_FILE_INFO_t&) = delete;
    ~FILE_THREAD_FILE_INFO_t();
    // Keeps sideMap: the record may be refilled for the same side.
    void Clear();
};

// The variables a registry pass left out: how many, and the first by name. Kept by
// the caller that waits for the pass.
struct NOT_WRITTEN_t {
    int count = 0;
    CString first;
};

// What the registry writer thread gets; the thread owns and deletes it.
struct REG_THREAD_INFO_t {
    CStringArray rows;
    SIDE_MAP_t* sideMap = nullptr;
    // The User key instead of the System key.
    bool userKey = false;
    // Values removed from the key once the rows are written.
    CStringArray removals;
    HANDLE completionEvent = nullptr;
    NOT_WRITTEN_t* notWritten = nullptr; // the caller's, filled by the pass

    REG_THREAD_INFO_t() = default;
    REG_THREAD_INFO_t(const REG_THREAD_INFO_t&) = delete;
    REG_THREAD_INFO_t& operator=(const REG_THREAD_INFO_t&) = delete;
    ~REG_THREAD_INFO_t();
    void Clear();
};

// The side tokens, the key path, the skip list and the notifier's name.
#include "SharedConstants.h"
