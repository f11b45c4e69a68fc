#include "AddNewEnvVariable.h"

#include "EnvironmentChange.h"
#include "EnvironmentStore.h"
#include "ExceptionGuard.h"
#include "RegistrySnapshot.h"
#include "RegistryTypes.h"
#include "resource.h"

namespace {

bool WriteVariable(EnvironmentScope scope, const CString& name, const CString& value, DWORD type,
                   const SaftyMode* safety)
{
    EnvironmentStore::WriteKey key;
    if (!key.Open(scope)) {
        TW_REPORT("Failed to open registry", "Failed to open registry %s, Line num - %d");
        return false;
    }
    // Asked only once the key would take the write.
    if (!ReadyToWriteRegistry(scope, safety))
        return false;
    if (key.Write(name, value, type) != ERROR_SUCCESS) {
        TW_REPORT("variable updation failed", "variable updation failed %s, Line num - %d");
        return false;
    }
    BroadcastEnvironmentChange();
    TW_REPORT("variable updated.", "variable updated %s, Line num - %d");
    return true;
}

} // namespace

AddNewEnvVariable::AddNewEnvVariable(CWnd* parent) : CDialog(IDD_ADD_NEW_ENV_VARIABLE, parent) {}

void AddNewEnvVariable::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NEW_VAR_NAME, m_Name);
    DDX_Control(dx, IDC_NEW_VAR_VALUE, m_Value);
    DDX_Control(dx, IDC_NEW_VAR_TYPE, m_Type);
    DDX_Control(dx, IDC_NEW_VAR_SCOPE, m_Scope);
}

BOOL AddNewEnvVariable::OnInitDialog()
{
    return TW_GUARDED("AddNewEnvVariable::OnInitDialog()")
    {
        CDialog::OnInitDialog();
        m_Name.SetWindowText(L"");
        m_Value.SetWindowText(L"");
        // Values of any length are written whole.
        m_Value.SetLimitText(0);
        m_Type.ResetContent();
        m_Type.AddString(L"REG_EXPAND_SZ");
        m_Type.AddString(L"REG_SZ");
        m_Type.SetCurSel(1);
        m_Scope.ResetContent();
        m_Scope.AddString(L"System");
        m_Scope.AddString(L"User");
        m_Scope.SetCurSel(1);
        return TRUE;
    };
}

BOOL AddNewEnvVariable::OnOwnCmdMsg(UINT id, int code, CCmdUI* ui)
{
    static const CommandEntry<AddNewEnvVariable> commands[] = {
        {IDC_NEW_VAR_ADD, &AddNewEnvVariable::OnBnClickedAddEnv, nullptr},
    };
    if (DispatchCommand(this, commands, id, code, ui))
        return TRUE;
    return CDialog::OnOwnCmdMsg(id, code, ui);
}

CString AddNewEnvVariable::SelectedEntry(const CComboBox& box)
{
    int selected = box.GetCurSel();
    return selected == CB_ERR ? CString() : box.GetLBText(selected);
}

void AddNewEnvVariable::OnBnClickedAddEnv()
{
    TW_GUARDED("AddNewEnvVariable::OnBnClickedAddEnv()")
    {
        CString name = m_Name.GetWindowText();
        CString value = m_Value.GetWindowText();
        if (name.IsEmpty()) {
            TW_REPORT("Variable is empty.", "Variable is empty. - %s, Line num - %d");
            return;
        }
        if (value.IsEmpty()) {
            TW_REPORT("Variable value is empty.", "Variable value is empty. - %s, Line num - %d");
            return;
        }
        DWORD type = TypeOfChoice(SelectedEntry(m_Type));
        if (SelectedEntry(m_Scope) == L"System")
            AddSystemVariable(name, value, type);
        else
            AddUserVariable(name, value, type);
    };
}

bool AddNewEnvVariable::AddUserVariable(const CString& name, const CString& value, DWORD type)
{
    return TW_GUARDED("AddNewEnvVariable::AddNewEnvVariable()")
    {
        return WriteVariable(EnvironmentScope::User, name, value, type, m_pSaftyMode);
    };
}

bool AddNewEnvVariable::AddSystemVariable(const CString& name, const CString& value, DWORD type)
{
    return TW_GUARDED("AddNewEnvVariable::AddSystemVariable()")
    {
        return WriteVariable(EnvironmentScope::System, name, value, type, m_pSaftyMode);
    };
}
