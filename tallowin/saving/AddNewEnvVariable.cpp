/*
 * Runs the new-variable dialog and writes its input to the registry. The button or Enter leads to
 * OnBnClickedAddEnv, which refuses empty boxes and picks a scope; both scope methods then end in
 * WriteVariable. There the checks run in a fixed order, each able to stop the write: the variable
 * rules, the question before a replacement, opening the key, and the safety settings. Other
 * programs are told of the change only after a successful write.
 */
#include "AddNewEnvVariable.h"

#include "EnvironmentChange.h"
#include "EnvironmentStore.h"
#include "ExceptionGuard.h"
#include "ModalHost.h"
#include "RegistrySnapshot.h"
#include "RegistryTypes.h"
#include "SetListing.h"
#include "VariableName.h"
#include "VariableRule.h"
#include "resource.h"

namespace {

// The most of a present value that the question shows: enough to tell it, and a
// message box still fits the screen.
const int kValueShownLength = 300;

const wchar_t* ScopeName(EnvironmentScope scope) { return scope == EnvironmentScope::System ? L"System" : L"User"; }

// The spelling the key stores name under; name itself when no text value of the key
// matches it (value names ignore letter case).
CString StoredName(EnvironmentScope scope, const CString& name)
{
    // If the key cannot be listed, the question falls back to the spelling the user typed.
    std::vector<EnvironmentVariable> variables;
    if (EnvironmentStore::ReadAll(scope, variables) == ERROR_SUCCESS) {
        for (const EnvironmentVariable& variable : variables) {
            if (SameName(variable.name.View(), name.View()))
                return variable.name;
        }
    }
    return name;
}

// Asks before name replaces a variable the key already holds, in any letter case,
// naming it and its present value; No is the default. True when there is none or
// the user answered Yes.
bool MayReplace(EnvironmentScope scope, const CString& name)
{
    CString present;
    DWORD type = REG_NONE;
    EnvironmentStore::ReadResult read = EnvironmentStore::Read(scope, name, present, type);
    // A key that cannot be opened for reading passes as well: WriteVariable opens it for writing
    // next and reports the failure there, so the user is not asked first.
    if (read == EnvironmentStore::VALUE_ABSENT || read == EnvironmentStore::KEY_NOT_OPENED)
        return true;
    CString shown;
    // The type is tested before the length, so a value that is not text is described by its kind
    // and its content is never quoted.
    if (!IsTextValueType(type))
        shown = ValueKindText(type) + L", not text";
    else if (read == EnvironmentStore::VALUE_TOO_LONG)
        shown = L"longer than 32,767 characters";
    else if (present.GetLength() > kValueShownLength)
        shown = L"\"" + present.Left(kValueShownLength) + L"...\"";
    else
        shown = L"\"" + present + L"\"";
    CString question;
    question.Format(L"The %s key already holds the variable %s, with the value %s. Do you want to replace it?",
                    ScopeName(scope), StoredName(scope, name).GetString(), shown.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Does the whole write for either scope. False means nothing was stored, whether through a
// refusal, the user's No or a registry error; a refusal by the rules and a registry error are also
// reported here.
bool WriteVariable(EnvironmentScope scope, const CString& name, const CString& value, DWORD type,
                   const SaftyMode* safety)
{
    // Checked ahead of the questions, so the user is never asked to confirm a name or value that
    // would be refused anyway.
    VariableRefusal refusal = RefusalOf(name, value);
    if (refusal != VariableRefusal::None) {
        TW_REPORT_TEXT(RefusalText(refusal, name));
        return false;
    }
    if (!MayReplace(scope, name))
        return false;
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
    // Sent only after the write succeeded, so that listeners reading the environment again find
    // the new value.
    BroadcastEnvironmentChange();
    // Success takes the same route as the failures: TW_REPORT notifies and logs, and does not end
    // the process.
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
        // The base call runs the data exchange that binds the members to their controls, so it has
        // to precede their first use below.
        CDialog::OnInitDialog();
        m_Name.SetWindowText(L"");
        m_Value.SetWindowText(L"");
        // Values of any length are written whole.
        m_Value.SetLimitText(0);
        m_Type.ResetContent();
        m_Type.AddString(L"REG_EXPAND_SZ");
        m_Type.AddString(L"REG_SZ");
        // Index 1 is REG_SZ whether or not the box sorts, since the entries are added in
        // alphabetical order. The scope box follows the same pattern, with User at index 1.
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
    // The dialog's own button is tried first; whatever the table does not handle goes on to
    // CDialog.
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
        // Only a truly empty box is caught here, since nothing is trimmed. The return leaves the
        // guarded body and the dialog stays open for a correction.
        if (name.IsEmpty()) {
            TW_REPORT("Variable is empty.", "Variable is empty. - %s, Line num - %d");
            return;
        }
        if (value.IsEmpty()) {
            TW_REPORT("Variable value is empty.", "Variable value is empty. - %s, Line num - %d");
            return;
        }
        DWORD type = TypeOfChoice(SelectedEntry(m_Type));
        // Anything but a picked System entry, no selection included, goes to the User key.
        if (SelectedEntry(m_Scope) == L"System")
            AddSystemVariable(name, value, type);
        else
            AddUserVariable(name, value, type);
    };
}

// Reports of an exception here name the operation AddNewEnvVariable::AddNewEnvVariable(), so
// search the log for that and not for this method's name.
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
