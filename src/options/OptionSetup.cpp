// The "Option Setup" dialog (see OptionSetup.h).
#include "options/OptionSetup.h"

#include "toolkit/MsgBox.h"

namespace {

// Shows the page preferences as check boxes in a modal dialog and copies them back on OK.
// ShowOptionSetupDlg keeps a SetupRequest on its own stack, which outlives the modal call;
// SetupProc gets its address with WM_INITDIALOG, and kBoxes pairs controls with fields for both
// directions. Cancel writes nothing.
struct SetupRequest {
    OptionPagePrefs* pPrefs;
    bool bSpreadRight;
    bool bAnalytics;
};

struct Box {
    int nId;
    bool OptionPagePrefs::*pField;
};
const Box kBoxes[] = {
    {IDC_OS_CALC_GREEKS, &OptionPagePrefs::bCalculateGreeks},
    {IDC_OS_REMOVE_HIGHLIGHT, &OptionPagePrefs::bRemoveHighlight},
    {IDC_OS_ROOT_QUOTE, &OptionPagePrefs::bRootQuote},
    {IDC_OS_EXPIRATION_BAR, &OptionPagePrefs::bExpirationBar},
    {IDC_OS_COLOR_KEY, &OptionPagePrefs::bColorKey},
    {IDC_OS_THEORETICALS, &OptionPagePrefs::bTheoreticals},
    {IDC_OS_DBLCLICK_SPREAD, &OptionPagePrefs::bDblClickSpread},
};

void CentreOver(HWND hDlg, HWND hOwner)
{
    RECT rcOwner, rc;
    if (!hOwner || !GetWindowRect(hOwner, &rcOwner)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcOwner, 0);
    GetWindowRect(hDlg, &rc);
    int x = (rcOwner.left + rcOwner.right - (rc.right - rc.left)) / 2;
    int y = (rcOwner.top + rcOwner.bottom - (rc.bottom - rc.top)) / 2;
    // Negative positions become 0: a dialog 400 wide over an owner spanning 0 to 300 gives x = -50
    // and is placed at 0.
    SetWindowPos(hDlg, nullptr, x > 0 ? x : 0, y > 0 ? y : 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR CALLBACK SetupProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, hence the test of r before OK is handled.
    auto* r = reinterpret_cast<SetupRequest*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG: {
        r = reinterpret_cast<SetupRequest*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        for (const Box& b : kBoxes) CheckDlgButton(hDlg, b.nId, (r->pPrefs->*b.pField) ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(hDlg, IDC_OS_DBLCLICK_SPREAD), r->bSpreadRight);
        if (r->bAnalytics) {
            // Must follow the loop, which may have ticked the box. OK reads disabled boxes too, so
            // it then stores false in bTheoreticals.
            CheckDlgButton(hDlg, IDC_OS_THEORETICALS, BST_UNCHECKED);
            EnableWindow(GetDlgItem(hDlg, IDC_OS_THEORETICALS), FALSE);
        }
        CentreOver(hDlg, GetWindow(hDlg, GW_OWNER));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && r) {
            // Kept because the loop overwrites the field. Only a change from on to off clears
            // bTheoreticals; with the Greeks already off, a ticked theoreticals box stands.
            bool bGreeksWere = r->pPrefs->bCalculateGreeks;
            for (const Box& b : kBoxes) r->pPrefs->*b.pField = IsDlgButtonChecked(hDlg, b.nId) == BST_CHECKED;
            // Without the own model's pricing there are no theoreticals to show.
            if (bGreeksWere && !r->pPrefs->bCalculateGreeks) r->pPrefs->bTheoreticals = false;
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

} // namespace

int ShowOptionSetupDlg(HWND hOwner, OptionPagePrefs* pPrefs, bool bSpreadRight, bool bAnalytics)
{
    if (!pPrefs) return 0;
    SetupRequest r = {pPrefs, bSpreadRight, bAnalytics};
    HINSTANCE hInst = hOwner ? (HINSTANCE)GetWindowLongPtrA(hOwner, GWLP_HINSTANCE) : nullptr;
    // The owner's module is searched for the dialog first, then the program itself.
    if (!hInst || !FindResourceA(hInst, MAKEINTRESOURCEA(IDD_OPTION_SETUP), (LPCSTR)RT_DIALOG))
        hInst = GetModuleHandleA(nullptr);
    INT_PTR n = DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_OPTION_SETUP), hOwner, SetupProc, (LPARAM)&r);
    // DialogBoxParamA gives 0 or -1 on failure, while IDOK is 1 and IDCANCEL is 2.
    if (n <= 0) {
        ShowMessageBox(hOwner, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return (int)n;
}
