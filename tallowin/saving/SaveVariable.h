// The Save Confirmation dialog (160) and the two whole-side writers: the listing file
// and the System environment key. Each write runs on a worker thread of its own while
// the caller waits, answering what the worker sends to its windows; the worker owns
// its parameter record.
#pragma once

#include "CDialog.h"
#include "EnvironmentCommonDef.h"

class SaveVariable : public CDialog {
public:
    // The radio group's choices, in the group's order.
    enum { SAVE_TO_FILE = 0, SAVE_TO_REGISTRY = 1, SAVE_CANCELLED = 2, SAVE_TO_USER_REGISTRY = 3 };

    explicit SaveVariable(CWnd* parent = nullptr);
    ~SaveVariable() override;

    // The choice of the radio group; kept from one opening to the next.
    int m_nSaveOption = SAVE_TO_FILE;
    // "Also remove variables this side does not hold", for the registry choices: off
    // each time the dialog opens.
    bool m_bRemoveUnheld = false;

    // Writes the side map's line of every named row into the listing at filePath, in
    // encoding and layout. The listing is replaced only once the new content is
    // complete; a line the encoding cannot hold, or a write the disk refuses, leaves it
    // as it was. True when written.
    bool UpdateFile(const CString& filePath, const CStringArray& rows, SIDE_MAP_t* sideMap,
                    ListingEncoding encoding = ListingEncoding::EightBit,
                    const ListingLayout& layout = ListingLayout());
    // Writes the value of every named row outside the skip list into the System key
    // (the User key when userKey), then removes the values named in removals. True
    // when the pass completed and every write and removal succeeded.
    bool SaveAllVariablesToregistry(const CStringArray& rows, SIDE_MAP_t* sideMap, bool userKey = false,
                                    const CStringArray* removals = nullptr);
    // The named rows the last registry pass left out (the skip list, names and values
    // Windows cannot hold, values that are not text), each logged.
    const NOT_WRITTEN_t& GetNotWritten() const { return m_NotWritten; }

    // The workers: param is a FILE_THREAD_FILE_INFO_t or a REG_THREAD_INFO_t, which they
    // delete. Exit code 1 written (completed), 0 failed.
    static UINT FileWriteThreadProc(LPVOID param);
    static UINT RegistryUpdateThreadProc(LPVOID param);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;

private:
    // The check box counts for the registry choices only.
    void OnChoiceClicked();
    NOT_WRITTEN_t m_NotWritten;
};
