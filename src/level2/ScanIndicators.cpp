// The scan indicators' parameter table and dialog (see ScanIndicators.h).
#include "level2/ScanIndicators.h"

#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

namespace {

// Everything but the three parameters stays zero, so nValue and the remaining bytes of a built-in
// entry start as they do in an empty one.
tdScanIndicatorEntry Entry(int a, int b, int c) {
    tdScanIndicatorEntry e = {};
    e.anParam[0] = a;
    e.anParam[1] = b;
    e.anParam[2] = c;
    return e;
}

// Position i here goes with anParam[i] in both Init and Store, so the order of the three ids
// decides which parameter a box edits.
const int kFields[3] = {IDC_SCANIND_1, IDC_SCANIND_2, IDC_SCANIND_3};

struct ScanIndicatorDialog {
    int nIndicator;
};

ScanIndicatorDialog* DialogOf(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    return v ? static_cast<ScanIndicatorDialog*>(vwGetViewUserPtr(v)) : nullptr;
}

// The field's text as a number that truncates into an int; false for anything else.
bool ReadField(HWND hDlg, int nId, int32_t* pn) {
    char sz[64] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    char* pEnd = nullptr;
    errno = 0;
    double d = strtod(sz, &pEnd);
    // No number at all (an empty box included) leaves pEnd at the start; ERANGE and isfinite turn
    // away 1e999 and typed words such as inf or nan, which strtod accepts.
    if (pEnd == sz || errno == ERANGE || !isfinite(d)) return false;
    while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
    if (*pEnd) return false;
    // The bounds lie one beyond the int range because the cast drops the fraction: 2147483647.9
    // passes and gives 2147483647, while 2147483648 is refused.
    if (d <= static_cast<double>(INT_MIN) - 1.0 || d >= static_cast<double>(INT_MAX) + 1.0) return false;
    *pn = static_cast<int32_t>(d);
    return true;
}

void Init(HWND hDlg, const ScanIndicatorDialog* d) {
    SetWindowTextA(hDlg, ScanIndicatorCaption(d->nIndicator));
    const tdScanIndicatorEntry& e = ScanIndicatorTable[d->nIndicator];
    for (int i = 0; i < 3; ++i) {
        char sz[32];
        snprintf(sz, sizeof sz, "%g", static_cast<double>(e.anParam[i]));
        SetDlgItemTextA(hDlg, kFields[i], sz);
    }
}

// OK: true when the three fields were stored.
bool Store(HWND hDlg, const ScanIndicatorDialog* d) {
    // All fields are read before the table is touched, so a bad third field leaves the three old
    // parameters in place.
    int32_t an[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadField(hDlg, kFields[i], &an[i])) {
            MessageBeep(MB_ICONEXCLAMATION);
            if (HWND h = GetDlgItem(hDlg, kFields[i])) {
                SetFocus(h);
                SendMessageA(h, EM_SETSEL, 0, -1);
            }
            return false;
        }
    }
    tdScanIndicatorEntry& e = ScanIndicatorTable[d->nIndicator];
    for (int i = 0; i < 3; ++i) e.anParam[i] = an[i];
    return true;
}

} // namespace

tdScanIndicatorEntry ScanIndicatorTable[kScanIndicators] = {
    {}, {}, Entry(30, 1, 1), Entry(30, 1, 1), Entry(26, 12, 9), Entry(26, 12, 9), {}, {}, {}, {},
    Entry(18, 10, 10), Entry(18, 10, 10),
};

const char* ScanIndicatorCaption(int nIndicator) {
    switch (nIndicator) {
    case 2: return "Bollinger Band Buy";
    case 3: return "Bollinger Band Sell";
    case 4: return "MACD Buy";
    case 5: return "MACD Sell";
    case 10: return "Moving Average Envelope Buy";
    case 11: return "Moving Average Envelope Sell";
    default: return "";
    }
}

LRESULT CALLBACK ScanIndicatorDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (ScanIndicatorDialog* d = DialogOf(hWnd)) {
        // A refused OK returns without reaching DefViewProc, which keeps the dialog open;
        // WM_INITDIALOG still goes on to it after the boxes are filled.
        if (uMsg == WM_INITDIALOG) Init(hWnd, d);
        else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK && !Store(hWnd, d)) return 0;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

int ShowScanIndicatorDialog(HWND hOwner, int nIndicator) {
    if (nIndicator < 0 || nIndicator >= kScanIndicators) return -1;
    // The view's user pointer leads to this local, and DialogOf hands it to each message; it stays
    // valid because the modal call below returns before d goes out of scope.
    ScanIndicatorDialog d{nIndicator};
    HVIEW v = vwCreateView(g_Host.hInstance, IDD_SCAN_INDICATOR, hOwner, ScanIndicatorDlgProc, &d);
    if (v) vwSetViewUserPtr(v, &d);
    int nEnd = v ? vwShowModalView(v) : -1;
    if (nEnd == -1) ShowMessageBox(hOwner, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
    return nEnd;
}
