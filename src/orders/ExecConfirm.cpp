// The execution confirmation (view 6540).
#include "orders/ExecConfirm.h"

#include "../../resources/orders_ids.h"
#include "orders/OrderConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

struct ExecConfirmArgs {
    int nMode;
    const char* pszThirdLine;
};

// Without arguments the view keeps its own title and the third line stays as the resource has it.
// The two shared lines are read at this moment, so a caller has to fill them before opening the
// view.
void OnInit(HWND hDlg, const ExecConfirmArgs* a)
{
    if (a && a->nMode == EXEC_CONFIRM_SHORT_LOCATE)
        SetWindowTextA(hDlg, "Short Locate Confirmation");
    SetDlgItemTextA(hDlg, IDC_EXEC_LINE1, g_szSysMsgLine1);
    SetDlgItemTextA(hDlg, IDC_EXEC_LINE2, g_szSysMsgLine2);
    if (a && a->pszThirdLine)
        SetDlgItemTextA(hDlg, IDC_EXEC_LINE3, a->pszThirdLine);
}

void OnOk(HWND hDlg)
{
    // The switch is written only on this path, so Cancel keeps the earlier setting. OK with the
    // box clear stores 0, which turns confirmations on again if they were off.
    if (IsDlgButtonChecked(hDlg, IDC_EXEC_NO_CONFIRM) == BST_CHECKED) {
        OrderConfirmMode = kOrderConfirmOff;
        LogEvent("Disable Confirmation ");
    } else {
        OrderConfirmMode = 0;
    }
}

LRESULT CALLBACK ExecConfirmProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<const ExecConfirmArgs*>(lParam)); return TRUE;
    case WM_COMMAND:
        // The check box is read before DefViewProc gets the click, while the dialog's controls are
        // still there.
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
            OnOk(hDlg);
        return DefViewProc(hDlg, uMsg, wParam, lParam);
    default: return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
}

} // namespace

int RunOrderDialogView(HWND hOwner, int nViewId, WNDPROC pfnProc, void* pData)
{
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, nViewId, hOwner, pfnProc, pData);
    int nCode = hView ? RunViewModal(hView, 1) : -1;
    // A view that could not be opened and a modal run that failed both arrive here as -1.
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    // The kit ends a cancelled view with 0: the callers see Cancel as 2.
    return nCode == IDOK ? IDOK : IDCANCEL;
}

int ShowShortLocateConfirm(HWND hOwner, int nMode, const char* pszThirdLine)
{
    // The block may live on the stack because the modal run returns only after the view has ended.
    ExecConfirmArgs a = {nMode, pszThirdLine};
    return RunOrderDialogView(hOwner, IDV_EXEC_CONFIRM, ExecConfirmProc, &a);
}
