// The multi-selection confirmation (view 9609): before an action on several rows, the rows the
// action takes and the rows it skips, in two tables; Continue lets the action go ahead.
#include <string.h>

#include "WinTblRec.h"
#include "oms/OActiveInternal.h"
#include "oms/OStageWnd.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/oms_ids.h"

// Shares ten rows between the two tables. The takers are first promised up to five, the skipped
// rows get what is left of the ten, and room the skipped rows don't use goes back to the takers.
// With c = 8 and d = 3, e is 5, n is 3, m is 7, so 7 and 3 are shown; with 20 and 20 it is 5 and
// 5; with 2 and 20 it is 2 and 8. Either output pointer may be null.
void OmsMultiSelectShownRows(int c, int d, int* pnCompatible, int* pnIncompatible) {
    const int e = c < 5 ? c : 5;
    const int n = d < 10 - e ? d : 10 - e;
    const int m = e > 10 - n ? e : 10 - n;
    if (pnIncompatible) *pnIncompatible = n;
    if (pnCompatible) *pnCompatible = c < m ? c : m;
}

namespace {

typedef bool (*RowTest)(const OMSREC&);

// What ShowOmsMultiSelectSummary hands to the view. It lives on that function's stack and is read
// in OnInit; what later messages need is kept in window properties instead.
struct Request {
    int nSource;
    const char* pszSummary;
    RowTest pfnTest;
    OMSREC* pRows;
    int nRows;
    int nWindowType;
};

// The summary kind of a command of the OMS Active window: its test and its line.
bool KindOf(int nWindowType, int nCommand, RowTest* pTest, const char** ppszLine) {
    // The window type has to be settled before the command, because the numbers overlap: 1007
    // rejects under 401 but confirms under 400. On false neither output is written, so the
    // caller's initial values stand.
    if (nWindowType == 401) {
        switch (nCommand) {
        case 1005: case 1012: *pTest = StagingRowConfirmable; *ppszLine = "Confirm Summary"; return true;
        case 1010: case 1011: *pTest = StagingRowConfirmable; *ppszLine = "Confirm Auto Report Summary"; return true;
        case 1007: case 1013: *pTest = StagingRowRejectable; *ppszLine = "Reject Summary"; return true;
        case 1009: case 1014: *pTest = OmsRowCanRelease; *ppszLine = "Release Summary"; return true;
        default: return false;
        }
    }
    if (nWindowType != 400) return false;
    switch (nCommand) {
    case 1007: case 1009: *pTest = OmsRowCanConfirm; *ppszLine = "Confirm Summary"; return true;
    case 1015: case 1010: *pTest = OmsRowCanReject; *ppszLine = "Reject Summary"; return true;
    case 1016: case 1011: *pTest = OmsRowCanRelease; *ppszLine = "Release Summary"; return true;
    case 1017: case 1024: *pTest = OmsRowCanReport; *ppszLine = "Report Summary"; return true;
    default: return false;
    }
}

// A null test fails the row, so a command KindOf doesn't know puts all rows among the skipped
// ones.
bool Passes(const Request* r, const OMSREC& row) { return r->pfnTest && r->pfnTest(row); }

// Leaves room for one row more than nRows, plus both borders and a horizontal scroll bar. With
// 16-pixel rows, 1-pixel borders and a 17-pixel bar, three rows take 4 * 16 + 2 + 17 + 1 = 84. A
// missing table or a row height of zero counts as 16.
int TableHeight(tdWinTableRec* t, int nRows) {
    const int nRow = t && t->rowHeight > 0 ? t->rowHeight : 16;
    return (nRows + 1) * nRow + 2 * GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYHSCROLL) + 1;
}

// A negative cx or cy keeps the control's present size. The rectangle is in screen coordinates, so
// just its differences are used.
void Place(HWND hDlg, int nId, int x, int y, int cx = -1, int cy = -1) {
    HWND h = GetDlgItem(hDlg, nId);
    RECT rc;
    GetWindowRect(h, &rc);
    MoveWindow(h, x, y, cx < 0 ? rc.right - rc.left : cx, cy < 0 ? rc.bottom - rc.top : cy, TRUE);
}

void OnInit(HWND hDlg, Request* r) {
    tdWinTableRec* pCompat = WtFromWindow(GetDlgItem(hDlg, IDC_MS_COMPAT));
    tdWinTableRec* pIncompat = WtFromWindow(GetDlgItem(hDlg, IDC_MS_INCOMPAT));
    SetDlgItemTextA(hDlg, IDC_MS_SUMMARY, r->pszSummary);
    bool& bWarn = r->nWindowType == 401 ? g_bOStageMultiWarn : g_bOActiveMultiWarn;
    // The box reads the other way round from the flag: checked means the warning is off.
    CheckDlgButton(hDlg, IDC_MS_NOWARN, bWarn ? BST_UNCHECKED : BST_CHECKED);
    SetPropA(hDlg, "OmsMsKind", reinterpret_cast<HANDLE>((INT_PTR)r->nWindowType));
    int c = 0, d = 0;
    for (int i = 0; i < r->nRows; ++i) {
        const bool bOk = Passes(r, r->pRows[i]);
        tdWinTableRec* t = bOk ? pCompat : pIncompat;
        if (!t) continue;
        int nRow = WtDo(t, WT_ROW_ADD, -1, &r->pRows[i]);
        // A row that couldn't be added isn't counted, so the heights worked out below match the
        // rows really in the tables.
        if (nRow < 0) continue;
        WtSet(t, WT_ROW_STATE, nRow, 0, 0);
        const OMSREC& row = r->pRows[i];
        WtSet(t, WT_ROW_COLOR, nRow, r->nWindowType == 401 ? StagingRowColor(row)
                                     : r->nSource == IDC_OA_DETAILS ? OmsDetailStatusColor(row.iStatus)
                                                                    : OmsOrderRowColor(row), 0);
        ++(bOk ? c : d);
    }
    for (tdWinTableRec* t : {pCompat, pIncompat}) {
        if (!t) continue;
        SetOmsHeaderColors(t);
        t->options &= ~(0x1u | 0x100 | 0x200 | 0x1000 | 0x2000 | 0x4000 | 0x8000);
    }
    int nShownC = 0, nShownD = 0;
    OmsMultiSelectShownRows(c, d, &nShownC, &nShownD);
    SetPropA(hDlg, "OmsMsC", reinterpret_cast<HANDLE>((INT_PTR)nShownC));
    SetPropA(hDlg, "OmsMsD", reinterpret_cast<HANDLE>((INT_PTR)nShownD));
    const int h1 = TableHeight(pCompat, nShownC), h2 = TableHeight(pIncompat, nShownD);
    RECT rc;
    GetClientRect(GetDlgItem(hDlg, IDC_MS_COMPAT), &rc);
    // The width of the first table serves for both, so their edges line up.
    const int w = rc.right + 2 * GetSystemMetrics(SM_CXBORDER);
    Place(hDlg, IDC_MS_SUMMARY, 13, 10);
    Place(hDlg, IDC_MS_COMPAT_LABEL, 13, 30);
    Place(hDlg, IDC_MS_COMPAT, 13, 50, w, h1);
    // From here down positions hang on h1, and below the second table on h2 too. With h1 = 84 and
    // h2 = 100 the second table starts at 169, the buttons at 276, and the window is 334 high.
    Place(hDlg, IDC_MS_INCOMPAT_LABEL, 15, h1 + 65);
    Place(hDlg, IDC_MS_INCOMPAT, 13, h1 + 85, w, h2);
    Place(hDlg, IDC_MS_NOWARN, 15, h1 + h2 + 96);
    Place(hDlg, IDOK, 375, h1 + h2 + 92);
    Place(hDlg, IDCANCEL, 450, h1 + h2 + 92);
    GetWindowRect(hDlg, &rc);
    SetWindowPos(hDlg, nullptr, 0, 0, rc.right - rc.left, h1 + h2 + 150, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT CALLBACK MultiSelectProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hDlg, uMsg, wParam, lParam);
        OnInit(hDlg, reinterpret_cast<Request*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_MS_NOWARN && HIWORD(wParam) == BN_CLICKED) {
            // The flag is stored at the click itself, so it stays changed even if the view is then
            // cancelled.
            const bool bOn = IsDlgButtonChecked(hDlg, IDC_MS_NOWARN) != BST_CHECKED;
            if ((INT_PTR)GetPropA(hDlg, "OmsMsKind") == 401) {
                g_bOStageMultiWarn = bOn;
                LogEvent(bOn ? "OStage: Multi-Select warning ENABLED" : "OStage: Multi-Select warning DISABLED");
            } else {
                g_bOActiveMultiWarn = bOn;
                LogEvent(bOn ? "OActive: Multi-Select warning ENABLED" : "OActive: Multi-Select warning DISABLED");
            }
        } else if (lParam && (LOWORD(wParam) == IDC_MS_COMPAT || LOWORD(wParam) == IDC_MS_INCOMPAT) &&
                   HIWORD(wParam) == WTN_MENUCOMMAND) {
            WtTakeMenuCommand(WtFromWindow(reinterpret_cast<HWND>(lParam)));
            return 0;
        }
        break;
    case WM_DESTROY:
        // Windows expects a window to take its own properties off before it is gone.
        RemovePropA(hDlg, "OmsMsC");
        RemovePropA(hDlg, "OmsMsD");
        RemovePropA(hDlg, "OmsMsKind");
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

// Returns 1 when the action may go ahead and 0 when it must not, which includes an unknown window
// or source and a view that can't be shown.
int ShowOmsMultiSelectSummary(HWND hOwner, int nWindowType, int nSourceId, int nCommand) {
    tdWinTableRec* t = nullptr;
    if (nWindowType == 400) {
        if (const OActiveTables* w = OActiveCurrent())
            t = nSourceId == IDC_OA_ORDERS ? w->pOrders : nSourceId == IDC_OA_DETAILS ? w->pDetails : nullptr;
    } else if (nWindowType == 401) {
        if (const OStageTables* w = OStageCurrent())
            t = nSourceId == IDC_OS_UNCONF ? w->pUnconf : nSourceId == IDC_OS_CONF ? w->pConf : nullptr;
    }
    if (!t) return 0;
    // Static keeps 512 records off the stack; the next call overwrites them.
    static OMSREC rows[512];
    Request r = {nSourceId, "", nullptr, rows, ReadSelectedOmsRows(t, rows, 512), nWindowType};
    KindOf(nWindowType, nCommand, &r.pfnTest, &r.pszSummary);
    bool bAll = true;
    for (int i = 0; i < r.nRows && bAll; ++i) bAll = Passes(&r, rows[i]);
    // Nothing is asked when all rows pass, nor when no row was read, since the loop then leaves
    // bAll true.
    if (bAll) return 1;
    KdView hView = OpenModalView(ViewResourceModule(), IDD_OMS_MULTISELECT, hOwner, MultiSelectProc, &r);
    // A view that didn't open is given the same -1 as a failed modal run, so both end in the
    // message box.
    int nCode = hView ? RunViewModal(hView, 1) : -1;
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return nCode == 1 ? 1 : 0;
}
