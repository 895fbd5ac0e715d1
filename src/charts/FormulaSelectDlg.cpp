// The Formula Select dialog (view 8900): the list of user formulas, the name and equation
// fields, buttons that append operators and function templates, Indicators (a study call from
// Fetch Functions), and Close (keep and save) or Cancel. It edits a working copy of the
// program's table; only Close copies it back.
#include <string.h>

#include <string>

#include <windows.h>

#include "charts/Formula.h"
#include "charts/FormulaDialogs.h"
#include "charts/FormulaFetch.h"
#include "charts/FormulaSelect.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/formula_ids.h"

namespace {

// The working copy the open dialog edits (one dialog at a time: it is modal).
FormulaSelectModel s_work;

std::string FieldText(HWND hWnd, int nId) {
    HWND h = GetDlgItem(hWnd, nId);
    int n = h ? GetWindowTextLengthA(h) : 0;
    std::string s(static_cast<size_t>(n) + 1, '\0');
    if (h) GetWindowTextA(h, &s[0], n + 1);
    s.resize(strlen(s.c_str()));
    return s;
}

void FormulaSelectFill(HWND hWnd) {
    HWND hList = GetDlgItem(hWnd, IDC_FS_LIST);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (const std::string& e : s_work.Entries())
        SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
}

std::string SelectedEntry(HWND hWnd) {
    HWND hList = GetDlgItem(hWnd, IDC_FS_LIST);
    int i = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    if (i < 0) return std::string();
    int n = static_cast<int>(SendMessageA(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&s[0]));
    s.resize(strlen(s.c_str()));
    return s;
}

void FormulaSelectShowSelected(HWND hWnd) {
    std::string name, text;
    if (!FormulaSelectModel::SplitEntry(SelectedEntry(hWnd), &name, &text)) return;
    SetDlgItemTextA(hWnd, IDC_FS_NAME, name.c_str());
    SetDlgItemTextA(hWnd, IDC_FS_TEXT, text.c_str());
}

void ClearFields(HWND hWnd) {
    SetDlgItemTextA(hWnd, IDC_FS_NAME, "");
    SetDlgItemTextA(hWnd, IDC_FS_TEXT, "");
}

void FormulaSelectDelete(HWND hWnd) {
    HWND hList = GetDlgItem(hWnd, IDC_FS_LIST);
    int i = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    if (i < 0) return;
    s_work.Delete(SelectedEntry(hWnd));
    SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    ClearFields(hWnd);
}

void FormulaSelectUpdate(HWND hWnd) {
    std::string message;
    int n = s_work.Update(FieldText(hWnd, IDC_FS_NAME), FieldText(hWnd, IDC_FS_TEXT), &message);
    if (n < 0) ShowMessageBox(hWnd, message.c_str(), "Formula Error!", MB_OK | MB_ICONERROR);
    else if (n > 0) FormulaSelectFill(hWnd);
}

void FormulaSelectAppend(HWND hWnd, const char* pszText) {
    std::string s = FormulaSelectModel::Append(FieldText(hWnd, IDC_FS_TEXT), pszText);
    SetDlgItemTextA(hWnd, IDC_FS_TEXT, s.c_str());
}

void OnIndicators(HWND hWnd) {
    if (OpenFetchFunctions(hWnd)) FormulaSelectAppend(hWnd, FormulaInsertText);
}

void OnHelp(HWND hWnd) {
    // Without the help text there is nothing to show, and nothing is said.
    if (GetFileAttributesA("formula.hlp") == INVALID_FILE_ATTRIBUTES) return;
    vwEditFile(g_Host.hFrame ? g_Host.hFrame : hWnd, "formula.hlp", "*.hlp", CW_USEDEFAULT, CW_USEDEFAULT, 420, 300, 0);
}

void OnInit(HWND hWnd) {
    // The name field takes 63 characters as typed; Update keeps what "Formula.txt" reads back.
    SendDlgItemMessageA(hWnd, IDC_FS_NAME, EM_LIMITTEXT, 63, 0);
    SendDlgItemMessageA(hWnd, IDC_FS_TEXT, EM_LIMITTEXT, FORMULA_SELECT_TEXT_CHARS, 0);
    FormulaSelectFill(hWnd);
}

bool OnCommand(HWND hWnd, int nId, int nCode) {
    if (nId >= IDC_FS_FIRST_BUTTON && nId <= IDC_FS_LAST_BUTTON) {
        FormulaSelectAppend(hWnd, FormulaSelectModel::ButtonText(nId));
        return true;
    }
    switch (nId) {
    case IDC_FS_LIST:
        if (nCode == LBN_SELCHANGE || nCode == LBN_DBLCLK) FormulaSelectShowSelected(hWnd);
        return true;
    case IDC_FS_NEW: ClearFields(hWnd); return true;
    case IDC_FS_DELETE: FormulaSelectDelete(hWnd); return true;
    case IDC_FS_UPDATE: FormulaSelectUpdate(hWnd); return true;
    case IDC_FS_INDICATORS: OnIndicators(hWnd); return true;
    case IDC_FS_HELP: OnHelp(hWnd); return true;
    // Close: the formulas bound to the program's table recompile at their next evaluation,
    // since its change counter moves.
    case IDOK: s_work.Close(ProgramUserFormulas(), "Formula.txt"); return false;
    default: return false;
    }
}

LRESULT CALLBACK FormulaSelectProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInit(hWnd);
        return 1;
    case WM_COMMAND:
        if (OnCommand(hWnd, LOWORD(wParam), HIWORD(wParam))) return 0;
        break;
    case WM_DESTROY: s_work.Clear(); break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

int OpenFormulaSelect(HWND hParent) {
    s_work.Open(ProgramUserFormulas());
    // A run that fails reports "Unable to display view" and gives 0.
    return ShowViewModal(OpenModalView(ViewResourceModule(), IDD_FORMULA_SELECT, hParent, FormulaSelectProc, nullptr), 1);
}
