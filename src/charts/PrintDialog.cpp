// The shared "Print" dialog: best fit, stretch to the page or whole-number scale factors.
#include "charts/PrintDialog.h"

#include <stdlib.h>

#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

// The shared print record: the next dialog starts from the last confirmed choice.
tdPrintChoiceRec s_choice = {IDC_PRINT_BESTFIT, 1, 1};

const int kChoiceIds[] = {IDC_PRINT_BESTFIT, IDC_PRINT_STRETCH, IDC_PRINT_SCALE};

void SelectChoice(HWND hDlg, int nId) {
    for (int id : kChoiceIds) CheckDlgButton(hDlg, id, id == nId ? BST_CHECKED : BST_UNCHECKED);
    for (int id = IDC_PRINT_XSCALE; id <= IDC_PRINT_YLABEL; ++id) EnableWindow(GetDlgItem(hDlg, id), nId == IDC_PRINT_SCALE);
}

int SelectedChoice(HWND hDlg) {
    for (int id : kChoiceIds)
        if (IsDlgButtonChecked(hDlg, id) == BST_CHECKED) return id;
    return IDC_PRINT_BESTFIT;
}

// A field's number: false when the field is empty. Texts that are no number read as 0.
bool ReadScale(HWND hDlg, int nId, int* pnValue) {
    char sz[100] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    if (!sz[0]) return false;
    *pnValue = static_cast<int>(strtol(sz, nullptr, 10));
    return true;
}

bool IsScaleFactor(int n) { return n >= kMinPrintScale && n <= kMaxPrintScale; }

void OnInitDialog(HWND hDlg, LPARAM lParam) {
    SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
    SetModalWindow(hDlg);
    if (g_Host.bFreeWindows) SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SendDlgItemMessageA(hDlg, IDC_PRINT_XSCALE, EM_LIMITTEXT, 99, 0);
    SendDlgItemMessageA(hDlg, IDC_PRINT_YSCALE, EM_LIMITTEXT, 99, 0);
    SelectChoice(hDlg, IDC_PRINT_BESTFIT);
}

// "Print". The factors travel as one byte each in the print message, so with "Sca&le" each must
// be 1 to 255 (typed, or kept from before when its field is empty): 300 would print at 44 and
// carry into the other factor, 0 would print nothing. A refused factor beeps and the dialog
// stays. Under the other choices a field's text is still taken, but only a usable factor.
void OnPrint(HWND hDlg) {
    auto* pRec = reinterpret_cast<tdPrintChoiceRec*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    if (!pRec) {
        EndDialog(hDlg, 0);
        return;
    }
    int nChoice = SelectedChoice(hDlg);
    int x = pRec->xScale, y = pRec->yScale;
    bool bX = ReadScale(hDlg, IDC_PRINT_XSCALE, &x), bY = ReadScale(hDlg, IDC_PRINT_YSCALE, &y);
    if (nChoice == IDC_PRINT_SCALE) {
        int nBad = !IsScaleFactor(x) ? IDC_PRINT_XSCALE : !IsScaleFactor(y) ? IDC_PRINT_YSCALE : 0;
        if (nBad) {
            MessageBeep(MB_ICONWARNING);
            HWND hField = GetDlgItem(hDlg, nBad);
            SetFocus(hField);
            SendMessageA(hField, EM_SETSEL, 0, -1);
            return;
        }
    }
    pRec->fit = nChoice;
    if (bX && IsScaleFactor(x)) pRec->xScale = x;
    if (bY && IsScaleFactor(y)) pRec->yScale = y;
    EndDialog(hDlg, 1);
}

void OnCommand(HWND hDlg, WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case IDC_PRINT_BESTFIT:
    case IDC_PRINT_STRETCH:
    case IDC_PRINT_SCALE:
        if (HIWORD(wParam) == BN_CLICKED) SelectChoice(hDlg, LOWORD(wParam));
        break;
    case IDOK: OnPrint(hDlg); break;
    case IDCANCEL: EndDialog(hDlg, 0); break;
    }
}

} // namespace

INT_PTR CALLBACK PrintDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hDlg, lParam); return TRUE;
    case WM_COMMAND: OnCommand(hDlg, wParam); return TRUE;
    case WM_CLOSE: PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE;
    }
    return FALSE;
}

int PrintDialog(HWND hOwner, HINSTANCE hInstance) {
    if (IsModalWindowUp()) return 1;
    HWND hPrevious = GetModalWindow();
    INT_PTR n = DialogBoxParamA(hInstance, "Print", hOwner, PrintDialogProc, reinterpret_cast<LPARAM>(&s_choice));
    SetModalWindow(hPrevious);
    if (n != 1) return 0;
    return PostMessageA(hOwner, kPrintViewMessage, static_cast<WPARAM>(s_choice.fit),
                        static_cast<LPARAM>(s_choice.xScale + 256 * s_choice.yScale));
}

const tdPrintChoiceRec& LastPrintChoice() { return s_choice; }
