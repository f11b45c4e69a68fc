// The new-variable dialog (157): writes one variable, by name, value, value type and
// scope, straight into the User or the System environment key. It stays open after
// each "Add", so several variables can be added in a row.
#pragma once

#include "CComboBox.h"
#include "CDialog.h"
#include "CEdit.h"

class SaftyMode;

class AddNewEnvVariable : public CDialog {
public:
    explicit AddNewEnvVariable(CWnd* parent = nullptr);

    // "Add": checks the name and value and writes them with the chosen type and scope.
    void OnBnClickedAddEnv();
    // Write into the User key and into the System key; true when written. (The User
    // writer cannot bear the class's own name in C++.)
    bool AddUserVariable(const CString& name, const CString& value, DWORD type);
    bool AddSystemVariable(const CString& name, const CString& value, DWORD type);

    // The safety settings that decide whether a write asks first (the defaults when
    // null); the view's, set before it opens the dialog.
    const SaftyMode* m_pSaftyMode = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnOwnCmdMsg(UINT id, int code, CCmdUI* ui) override;
    // Enter is "Add" (the default button), also where a box sends it as OK; the dialog
    // stays open. Esc is Cancel.
    void OnOK() override { OnBnClickedAddEnv(); }

private:
    // The text of the picked entry; typed text that picks none does not count.
    static CString SelectedEntry(const CComboBox& box);

    CEdit m_Name;
    CEdit m_Value;
    CComboBox m_Type;
    CComboBox m_Scope;
};
