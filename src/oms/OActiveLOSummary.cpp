// Linking orders of the record store to OMS parent orders: the link rules, the link dialog, and
// the queue of link requests with its summary window. All of it runs on the user-interface
// thread; the pump is entered again from the timers, from new OMS orders and from queueing, and
// holds back while the overfill question is open.
#include "oms/OActiveLinks.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "WinTblRec.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "oms/OActiveInternal.h"
#include "portfolio/OrdersPage.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/oms_ids.h"

const char kOmsCloseRefused[] = "Unable to close while pending KD Order <-> OMS Order link requests exist.";

namespace {

const char kSource[] = ".\\src\\OActiveLOSummary";
const int kOrderNoField = 1019;
// Row n of the summary table owns timer kTimerBase + n, and OnTimer subtracts the base to get the
// row back. This needs a row to keep its number while its request is in flight.
const UINT kTimerBase = OMS_LINK_TIMER_BASE;
const UINT kLinkTimeoutMs = 20000;

// The queue: program-wide, cleared when the summary window goes.
struct LinkQueue {
    // Set by InitSummary and reset when the window is destroyed. Hiding the window leaves it set,
    // so the queue goes on working unseen.
    HWND hSummary = nullptr;
    tdWinTableRec* pTable = nullptr;
    // True while the window and its table both exist. The entry points test it before they touch
    // the rows.
    bool bActive = false;
    int nLimit = 5;
    // Requests sent and not yet answered, timed out or cleared. SendRow counts up only after a
    // successful send, so a row that fails or is aborted before that must not be counted down.
    int nInProgress = 0;
    int nApprovedOverfill = -1; // the OMS order whose overfill the user approved last
    // Set around the overfill question, whose message loop still delivers timers and new orders.
    // Pump tests it so that these cannot start another send or a second question.
    bool bOverfillOpen = false;
};
LinkQueue g_Q;

// Copies at most cchMax characters and fills the rest of the target with zeros, so the result is
// terminated even when the source field is full and has no terminator. A null source gives an
// empty text. Callers pass the source field's size as cchMax to keep the read inside it.
template <size_t N> void PutText(char (&to)[N], const char* pszFrom, size_t cchMax = N - 1) {
    size_t n = pszFrom ? strnlen(pszFrom, cchMax < N - 1 ? cchMax : N - 1) : 0;
    memcpy(to, pszFrom ? pszFrom : "", n);
    memset(to + n, 0, N - n);
}

// Compares without regard to case; a null second text counts as empty.
bool SameText(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b ? b : "") == 0; }

// ---- The summary's rows ----
int RowCount() { return g_Q.pTable ? WtGet(g_Q.pTable, WT_ROW_COUNT, 0, nullptr) : 0; }

// Reads by display position and hands back the row number in pnRow. The two are different things:
// status changes and timers go by row number, loops and the focus cell by position.
bool ReadAt(int nPos, OALOSREC* r, int* pnRow) {
    int nRow = WtDo(g_Q.pTable, WT_ROW_READAT, nPos, r);
    if (pnRow) *pnRow = nRow;
    return nRow >= 0;
}

// The statuses are Queued, In Progress, Success, Failed, Aborted and Timeout. Much of the code
// tests only the first letter, so a new status needs a first letter of its own. The row is read
// again before writing, which keeps its other fields current.
void SetStatus(int nRow, const char* pszStatus) {
    OALOSREC r;
    if (!g_Q.pTable || WtDo(g_Q.pTable, WT_ROW_READ, nRow, &r) < 0) return;
    PutText(r.szLinkStatus, pszStatus);
    WtDo(g_Q.pTable, WT_ROW_WRITE, nRow, &r);
    InvalidateRect(g_Q.pTable->hwnd, nullptr, FALSE);
}

// The summary row of an order number text whose status starts with one of the letters (any
// status when none given); -1 none.
int FindRow(const char* pszOrderNo, const char* pszLetters = nullptr) {
    for (int i = 0, n = RowCount(); i < n; ++i) {
        OALOSREC r;
        int nRow;
        if (!ReadAt(i, &r, &nRow) || !SameText(OmsFieldText(r.szKDOrderNo), pszOrderNo)) continue;
        // With letters given, a row with an empty status is passed over. The check for an empty
        // status is needed because strchr would find the terminating zero and report a match.
        if (!pszLetters || (r.szLinkStatus[0] && strchr(pszLetters, r.szLinkStatus[0]))) return nRow;
    }
    return -1;
}

// Only a row still waiting can be aborted, so the button follows the status of the focus row. It
// is called after focus moves and after changes to the queue.
void UpdateAbort() {
    if (!g_Q.hSummary || !g_Q.pTable) return;
    bool bQueued = false;
    tdWtCellPos pos = {};
    OALOSREC r;
    if (WtGet(g_Q.pTable, WT_CELL_FOCUS, 0, &pos) >= 0 && pos.row >= 0 && pos.row < RowCount() && ReadAt(pos.row, &r, nullptr))
        bQueued = r.szLinkStatus[0] == 'Q';
    EnableWindow(GetDlgItem(g_Q.hSummary, IDC_LS_ABORT), bQueued);
}

void FocusRow(int nRow) {
    // The focus is set by display position, so the row number is translated first; a row that is
    // not displayed leaves the focus where it was.
    int nPos = WtFindDisplayRow(g_Q.pTable, 0, nRow);
    if (nPos < 0) return;
    tdWtCellPos pos = {0, nPos, 0};
    WtSet(g_Q.pTable, WT_CELL_FOCUS, 0, reinterpret_cast<INT_PTR>(&pos), 0);
    UpdateAbort();
}

// ---- The OMS Active window's parent row ----
bool ReadParentRow(int32_t nOrderNo, OMSREC* pRow) {
    const OActiveTables* w = OActiveCurrent();
    if (!w) return false;
    int nCol = WtFindColumn(w->pOrders, kOrderNoField, 0);
    int nRow = nCol < 0 ? -1 : WtFindTreeRow(w->pOrders, nCol, &nOrderNo);
    return nRow >= 0 && WtDo(w->pOrders, WT_ROW_READ, nRow, pRow) >= 0;
}

// ---- The pump ----
void Pump();

// Sends the request of one row: false when it did not go out (the row says why).
void SendRow(int nRow) {
    OALOSREC r;
    if (WtDo(g_Q.pTable, WT_ROW_READ, nRow, &r) < 0) return;
    // The status changes before anything else can happen, so the row is no longer "Queued" when
    // Pump searches again, and LinkRuleFailed refuses the same order a second time while the
    // question below is open.
    SetStatus(nRow, "In Progress");
    FocusRow(nRow);
    OMSREC parent;
    if (!ReadParentRow(r.iOMSOrderNo, &parent)) {
        SetStatus(nRow, "Failed");
        LogEvent("OMS link of order %s to OMS order %d failed: the OMS order is not shown", OmsFieldText(r.szKDOrderNo).c_str(),
                 r.iOMSOrderNo);
        return;
    }
    // Asks when the order has more shares than the parent has left: 300 remaining and an order of
    // 500 asks, 300 and 300 does not. After a Yes, further rows for the same OMS order go without
    // a question until another OMS order raises one.
    if (parent.iRemainingShares < r.iKDShares && g_Q.nApprovedOverfill != r.iOMSOrderNo) {
        ShowWindow(g_Q.hSummary, SW_SHOW);
        // The earlier approval is dropped before asking, so a No leaves no order approved.
        g_Q.nApprovedOverfill = -1;
        g_Q.bOverfillOpen = true;
        int nAnswer = ShowMessageBox(g_Q.hSummary, "Attaching further orders will result in an overfill.  Proceed?",
                                     "OMS WARNING", MB_YESNO | MB_ICONWARNING);
        g_Q.bOverfillOpen = false;
        // The summary may have been cleared or closed while the question was open.
        if (!g_Q.bActive || WtDo(g_Q.pTable, WT_ROW_READ, nRow, &r) < 0) return;
        // An answer other than Yes ends this row alone. Pump then goes on with the next queued
        // row, which may ask again.
        if (nAnswer != IDYES) {
            SetStatus(nRow, "Aborted");
            return;
        }
        g_Q.nApprovedOverfill = r.iOMSOrderNo;
    }
    MSG541 m;
    // The message is taken from the leading bytes of the row, so the start of OALOSREC must keep
    // the layout of MSG541. Fields the message does not carry belong behind that part.
    memcpy(&m, &r, sizeof m);
    // The request goes out on the link of the KD order's own account, not the OMS account held in
    // the same row. An account that is not found is treated like a refused send.
    const int nSlot = g_Kdf.FindAccountId(OmsFieldText(r.szAccount).c_str());
    if (nSlot <= 0 || SendConPortMsg(MSG_OMS_LINK_ORDER, sizeof m, &m, nSlot) != 1) {
        SetStatus(nRow, "Failed");
        LogEvent("OMS request %d for order %d not sent: the link of account %s is closed or busy (order %s)",
                 MSG_OMS_LINK_ORDER, r.iOMSOrderNo, OmsFieldText(r.szAccount).c_str(), OmsFieldText(r.szKDOrderNo).c_str());
        return;
    }
    // The row now waits for its child order to arrive in OALOS_OnNewOMSOrder, or for this timer.
    // Whichever comes first takes the row out of the in-flight count.
    SetTimer(g_Q.hSummary, kTimerBase + (UINT)nRow, kLinkTimeoutMs, nullptr);
    ++g_Q.nInProgress;
}

void Pump() {
    // The conditions are tested again on each round because SendRow can show a question, during
    // which the window may be closed. Rows that fail or are aborted take no slot, so the loop
    // passes straight on to the next one.
    while (g_Q.bActive && g_Q.pTable && !g_Q.bOverfillOpen && g_Q.nInProgress <= g_Q.nLimit) {
        int nQueued = -1;
        // Takes the first queued row in display order, starting from the top each time, because
        // statuses may have changed during the last send.
        for (int i = 0, n = RowCount(); i < n && nQueued < 0; ++i) {
            OALOSREC r;
            int nRow;
            if (ReadAt(i, &r, &nRow) && strcmp(r.szLinkStatus, "Queued") == 0) nQueued = nRow;
        }
        if (nQueued < 0) return;
        SendRow(nQueued);
    }
}

void OnTimer(UINT_PTR uId) {
    // A window timer repeats until it is killed, so it is stopped first; each request gets a
    // single timeout.
    KillTimer(g_Q.hSummary, uId);
    if (uId < kTimerBase) return;
    const int nRow = (int)(uId - kTimerBase);
    OALOSREC r;
    // A tick can still be delivered after the row was answered. Only a row that says "In Progress"
    // is timed out, which keeps the count from going down twice.
    if (!g_Q.pTable || WtDo(g_Q.pTable, WT_ROW_READ, nRow, &r) < 0 || r.szLinkStatus[0] != 'I') return;
    SetStatus(nRow, "Timeout");
    --g_Q.nInProgress;
    // The timeout has freed a slot, so a waiting request may go out now.
    Pump();
}

// The timers of the rows in flight go with the rows.
void ClearRows() {
    if (!g_Q.pTable) return;
    // This must run before the rows are cleared, since the row numbers are needed to find the
    // timers. A timer left running could later time out a new row that has the same number.
    for (int i = 0, n = RowCount(); i < n; ++i) {
        OALOSREC r;
        int nRow;
        if (ReadAt(i, &r, &nRow) && r.szLinkStatus[0] == 'I') KillTimer(g_Q.hSummary, kTimerBase + (UINT)nRow);
    }
    WtClearRows(g_Q.pTable, 0);
    g_Q.nInProgress = 0;
    InvalidateRect(g_Q.pTable->hwnd, nullptr, TRUE);
}

// ---- The summary window (view 9611) ----
void CopyLook(tdWinTableRec* t, HWND hWnd) {
    const OActiveTables* w = OActiveCurrent();
    if (!t || !w) return;
    if (w->pOrders->font) {
        LOGFONTA lf;
        // GetObject returns the number of bytes it stored, so any other size means the font
        // description is not usable.
        if (GetObjectA(w->pOrders->font, sizeof lf, &lf) == sizeof lf) WtSetFont(t, &lf);
    }
    tdWtColorIndexRec c;
    if (WtGetColorIndex(w->pOrders, 0, &c) >= 0) WtSetColorIndex(t, 0, &c);
    for (int nCode : {WT_COLOR_HIGHLIGHT, WT_COLOR_GRID}) {
        COLORREF pair[2];
        if (WtGetColorPair(w->pOrders, nCode, pair) >= 0) WtSetColorPair(t, nCode, 0, reinterpret_cast<INT_PTR>(pair), 0);
    }
    SetOmsHeaderColors(t);
    (void)hWnd;
}

void LayoutSummary(HWND hWnd) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int W = rc.right, H = rc.bottom;
    MoveWindow(GetDlgItem(hWnd, IDC_LS_TABLE), 5, 5, W - 10, H - 45, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_LS_ABORT), 5, H - 35, 75, 24, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_LS_ABORTALL), 90, H - 35, 75, 24, TRUE);
    // The button keeps to the right edge but never starts left of 175, which leaves 10 pixels
    // after "abort all" (90 + 75 = 165). At a width of 240, 240 - 78 = 162 is too small and 175 is
    // used.
    MoveWindow(GetDlgItem(hWnd, IDCANCEL), W - 78 < 175 ? 175 : W - 78, H - 35, 73, 24, TRUE);
    if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, IDC_LS_TABLE))) {
        // The three columns share the table's width equally: a client width of 310 gives 300 / 3 -
        // 1 = 99 each.
        const int nWidth = (W - 10) / 3 - 1;
        for (int nField : {1110, 1322, 1323}) {
            int nCol = WtFindColumn(t, nField, 0);
            if (tdWtColumnRec* c = nCol >= 0 ? WtGetColumnRec(t, 0, nCol) : nullptr) c->width = nWidth;
        }
        WtLayout(t);
    }
}

// With rows present the window is only hidden, since destroying it would drop the queue and the
// timers of requests in flight. ShowLinkSummary(true) brings the same window back.
void CloseSummary(HWND hWnd) {
    if (RowCount() > 0) ShowWindow(hWnd, SW_HIDE);
    else DestroyWindow(hWnd);
}

// The queue starts with the window: limit 5, nothing in flight, no overfill approved; without
// its table the window goes at once.
bool InitSummary(HWND hWnd) {
    g_Q = LinkQueue();
    g_Q.hSummary = hWnd;
    g_Q.pTable = WtFromWindow(GetDlgItem(hWnd, IDC_LS_TABLE));
    g_Q.bActive = g_Q.pTable != nullptr;
    if (!g_Q.bActive) {
        // Cleared before the window is destroyed, so that WM_DESTROY does not take this window for
        // the queue's own.
        g_Q.hSummary = nullptr;
        DestroyWindow(hWnd);
        return false;
    }
    EnableWindow(GetDlgItem(hWnd, IDC_LS_ABORT), FALSE);
    CopyLook(g_Q.pTable, hWnd);
    if (const OActiveTables* w = OActiveCurrent()) {
        RECT rc;
        GetWindowRect(w->hWnd, &rc);
        SetWindowPos(hWnd, nullptr, rc.left + 25, rc.top + 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    LayoutSummary(hWnd);
    return true;
}

LRESULT CALLBACK SummaryProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        // The kit sends it at the first show; the window was set up when it was made.
        DefViewProc(hWnd, uMsg, wParam, lParam);
        return TRUE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) LayoutSummary(hWnd);
        break;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_COMMAND: {
        const int nId = LOWORD(wParam);
        if (nId == IDC_LS_TABLE && lParam) {
            const int nCode = HIWORD(wParam);
            if (nCode == WTN_POPUPMENU) return INT_MAX; // no popup menu here
            if (nCode == WTN_MENUCOMMAND) {
                // Takes the command from the table and drops it; this table runs none.
                WtTakeMenuCommand(g_Q.pTable);
                return 0;
            }
            if (nCode == WTN_FOCUSCHANGED || nCode == WTN_SELCHANGED) UpdateAbort();
            return 0;
        }
        if (nId == IDC_LS_ABORT) {
            tdWtCellPos pos = {};
            OALOSREC r;
            int nRow;
            // The status is tested again at the click, because the row may have been sent since
            // the button was enabled. A request already sent cannot be recalled here.
            if (WtGet(g_Q.pTable, WT_CELL_FOCUS, 0, &pos) >= 0 && pos.row >= 0 && pos.row < RowCount() &&
                ReadAt(pos.row, &r, &nRow) && r.szLinkStatus[0] == 'Q')
                SetStatus(nRow, "Aborted");
            EnableWindow(GetDlgItem(hWnd, IDC_LS_ABORT), FALSE);
            return 0;
        }
        if (nId == IDC_LS_ABORTALL) {
            for (int i = 0, n = RowCount(); i < n; ++i) {
                OALOSREC r;
                int nRow;
                // Rows in flight are left alone; they still end by an answer or by their timer.
                if (ReadAt(i, &r, &nRow) && strcmp(r.szLinkStatus, "Queued") == 0) SetStatus(nRow, "Aborted");
            }
            UpdateAbort();
            return 0;
        }
        if (nId == IDCANCEL) {
            CloseSummary(hWnd);
            return 0;
        }
        break;
    }
    case WM_CLOSE: CloseSummary(hWnd); return 0;
    case WM_DESTROY:
        // ClearRows needs the window handle to kill the timers, so it runs before the queue is
        // reset to its starting values.
        if (g_Q.hSummary == hWnd) {
            ClearRows();
            g_Q = LinkQueue();
        }
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- The link dialog (view 9610) ----
struct LinkDialog {
    OMSREC parent;
    // False while candidates are being chosen, true once KeepSelected has reduced the list to the
    // orders to be linked.
    bool bConfirming = false;
    bool bPressed = false;
};

void PlaceLinkDialog(HWND hDlg) {
    RECT rc;
    GetClientRect(hDlg, &rc);
    const int W = rc.right, H = rc.bottom;
    tdWinTableRec* p = WtFromWindow(GetDlgItem(hDlg, IDC_LK_PARENT));
    const int nRow = p && p->rowHeight > 0 ? p->rowHeight : 16;
    // The parent table gets two row heights and a horizontal scroll bar. With a row of 16, a
    // border of 1 and a scroll bar of 17 this is 2 * 17 + 17 + 1 = 52, which puts the candidates
    // at 22 + 52 + 32 = 106.
    const int hParent = 2 * (nRow + GetSystemMetrics(SM_CYBORDER)) + GetSystemMetrics(SM_CYHSCROLL) + 1;
    MoveWindow(GetDlgItem(hDlg, IDC_LK_PARENT_LABEL), 5, 5, W - 10, 17, TRUE);
    MoveWindow(GetDlgItem(hDlg, IDC_LK_PARENT), 5, 22, W - 10, hParent, TRUE);
    const int y = 22 + hParent + 32;
    MoveWindow(GetDlgItem(hDlg, IDC_LK_CAND_LABEL), 5, y - 17, W - 10, 17, TRUE);
    // The list takes the space down to the buttons but never less than 20 pixels, so a small
    // window does not give it a negative height.
    MoveWindow(GetDlgItem(hDlg, IDC_LK_CANDIDATES), 5, y, W - 10, H - 57 - y > 20 ? H - 57 - y : 20, TRUE);
    // The link button and the confirm button overlap on purpose of layout: only one of them is
    // visible at a time.
    MoveWindow(GetDlgItem(hDlg, IDC_LK_LINK), W - 200, H - 30, 110, 24, TRUE);
    MoveWindow(GetDlgItem(hDlg, IDOK), W - 150, H - 30, 75, 24, TRUE);
    MoveWindow(GetDlgItem(hDlg, IDCANCEL), W - 68, H - 30, 63, 24, TRUE);
}

void InitLinkDialog(HWND hDlg, LinkDialog* d) {
    tdWinTableRec* p = WtFromWindow(GetDlgItem(hDlg, IDC_LK_PARENT));
    tdWinTableRec* c = WtFromWindow(GetDlgItem(hDlg, IDC_LK_CANDIDATES));
    const OActiveTables* w = OActiveCurrent();
    if (!p || !c || !w) return;
    WtResetTable(p);
    WtResetTable(c);
    // Writes the current layout out first, so that the settings loaded next match what the user
    // sees in the order table.
    SaveOActiveWindow();
    const bool bLayout = GetFileAttributesA("OActiveO.oms") != INVALID_FILE_ATTRIBUTES &&
                         WtLoadSettings(p, "OActiveO.oms", 7) >= 0;
    // Without a stored layout each column gets its flags from the defaults for the order table.
    if (!bLayout && p->panes[0]) {
        for (int i = 0; i < p->panes[0]->colCount; ++i) {
            tdWtColumnRec& col = p->panes[0]->cols[i];
            col.flags = OmsColumnFlags(static_cast<int>(col.userData), OMS_TABLE_ORDERS, col.flags);
        }
    }
    p->options &= ~(0x100u | 0x1000 | 0x2000 | 0x4000 | 0x8000);
    p->options |= WT_OPT_MULTISEL;
    // The candidates copy the parent table's options after these were changed, so the order of
    // these lines matters. Only the candidates have the highlight on top.
    c->options = p->options | WT_OPT_HIGHLIGHT;
    if (p->font) {
        LOGFONTA lf;
        if (GetObjectA(p->font, sizeof lf, &lf) == sizeof lf) WtSetFont(c, &lf);
    }
    tdWtColorIndexRec entry;
    if (WtGetColorIndex(p, 0, &entry) >= 0) WtSetColorIndex(c, 0, &entry);
    COLORREF hl[2];
    for (tdWinTableRec* t : {p, c}) {
        SetOmsHeaderColors(t);
        if (WtGetColorPair(w->pOrders, WT_COLOR_HIGHLIGHT, hl) >= 0) WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 0, reinterpret_cast<INT_PTR>(hl), 0);
    }
    WtLayout(p);
    int nRow = WtDo(p, WT_ROW_ADD, -1, &d->parent);
    if (nRow >= 0) {
        WtSet(p, WT_ROW_STATE, nRow, 0, 0);
        WtSet(p, WT_ROW_COLOR, nRow, OmsOrderRowColor(d->parent), 0);
    }
    int nOrders = 0, nCandidates = 0;
    // Order records are numbered from 1, and the walk ends at the first number that gives no
    // record.
    for (int i = 1;; ++i) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        if (g_Kdf.GetOrderRec(i, &o) <= 0) break;
        ORDERSREC1 row;
        memset(&row, 0, sizeof row);
        BuildOrdersRec(&o, &row);
        ++nOrders;
        // Unsuitable orders are left out without a message box; the log tells which rule each one
        // failed.
        if (const char* pszNot = LinkRuleFailed(d->parent, row)) {
            LogEvent("OMS link: order %.20s is no candidate for OMS order %d: %s", row.Common.szOrderNo, d->parent.iOrderNo, pszNot);
            continue;
        }
        ++nCandidates;
        // The record number travels with the row as text, in a field that QueueConfirmed reads
        // back. The buffer is one byte longer than the field, since a number that fills the field
        // is stored without its terminator.
        char sz[sizeof row.abDummy344 + 1];
        snprintf(sz, sizeof sz, "%i", i);
        memcpy(row.abDummy344, sz, sizeof row.abDummy344);
        // Serves as the "selected" mark of KeepSelected: 0 here, 1 for the rows that stay.
        row.fSortOrderNo = 0.0f;
        WtDo(c, WT_ROW_ADD, -1, &row);
    }
    LogEvent("OMS link: %d of %d orders are candidates for OMS order %d", nCandidates, nOrders, d->parent.iOrderNo);
    WtAutoSizeColumns(c, 0, -1, 0);
    WtLayout(c);
    ShowWindow(GetDlgItem(hDlg, IDOK), SW_HIDE);
    EnableWindow(GetDlgItem(hDlg, IDC_LK_LINK), FALSE);
    PlaceLinkDialog(hDlg);
}

bool AnySelected(tdWinTableRec* t) {
    tdWtCellPos cell;
    return t && WtGetFirstSelected(t, &cell) >= 0;
}

// "Link Child Order(s)": the selected candidates stay, the others go.
void KeepSelected(HWND hDlg, LinkDialog* d) {
    tdWinTableRec* c = WtFromWindow(GetDlgItem(hDlg, IDC_LK_CANDIDATES));
    if (!c) return;
    tdWtCellPos cell;
    for (int nRow = WtGetFirstSelected(c, &cell); nRow >= 0; nRow = WtGetNextSelected(c, &cell)) {
        ORDERSREC1 row;
        if (WtDo(c, WT_ROW_READ, nRow, &row) < 0) continue;
        row.fSortOrderNo = 1.0f;
        WtDo(c, WT_ROW_WRITE, nRow, &row);
    }
    // Runs from the last position to the first, because a deletion moves up the rows below it.
    // With five rows and the second and fourth marked, positions 4, 2 and 0 go and none is
    // skipped.
    for (int i = WtGet(c, WT_ROW_COUNT, 0, nullptr) - 1; i >= 0; --i) {
        ORDERSREC1 row;
        int nRow = WtDo(c, WT_ROW_READAT, i, &row);
        if (nRow >= 0 && row.fSortOrderNo != 1.0f) WtDo(c, WT_ROW_DELETE, nRow, nullptr);
    }
    WtClearSelection(c, 0);
    c->options &= ~(unsigned)WT_OPT_HIGHLIGHT;
    InvalidateRect(c->hwnd, nullptr, TRUE);
    ShowWindow(GetDlgItem(hDlg, IDC_LK_LINK), SW_HIDE);
    ShowWindow(GetDlgItem(hDlg, IDOK), SW_SHOW);
    SetDlgItemTextA(hDlg, IDC_LK_CAND_LABEL, "Orders to be Linked");
    // From here on selection changes no longer touch the link button, the label is drawn in blue
    // and IDOK is accepted.
    d->bConfirming = true;
    InvalidateRect(GetDlgItem(hDlg, IDC_LK_CAND_LABEL), nullptr, TRUE);
}

// Hands the remaining rows over one by one. A refused order does not stop the others. The first
// call may already send and open the overfill question, so this loop can pause with orders still
// to be queued.
void QueueConfirmed(HWND hDlg, LinkDialog* d) {
    tdWinTableRec* c = WtFromWindow(GetDlgItem(hDlg, IDC_LK_CANDIDATES));
    for (int i = 0, n = c ? WtGet(c, WT_ROW_COUNT, 0, nullptr) : 0; i < n; ++i) {
        ORDERSREC1 row;
        if (WtDo(c, WT_ROW_READAT, i, &row) < 0) continue;
        char sz[sizeof row.abDummy344 + 1];
        memcpy(sz, row.abDummy344, sizeof row.abDummy344);
        // Adds the terminator that a full field lacks, so that atoi stops at its end.
        sz[sizeof row.abDummy344] = 0;
        QueueOmsLink(d->parent, row, atoi(sz));
    }
}

void DrawConfirm(const DRAWITEMSTRUCT* di) {
    const COLORREF crBlue = RGB(0, 0, 255);
    RECT rc = di->rcItem;
    HDC hdc = di->hDC;
    HBRUSH hFace = CreateSolidBrush(crBlue);
    FillRect(hdc, &rc, hFace);
    DeleteObject(hFace);
    const COLORREF crDark = DarkenColor(crBlue, 70), crDarker = DarkenColor(crDark, 70);
    // The old pen is selected back before the new one is deleted, since a pen must not be deleted
    // while a device context uses it.
    auto Line = [hdc](COLORREF cr, int x1, int y1, int x2, int y2) {
        HPEN hPen = CreatePen(PS_SOLID, 1, cr);
        HGDIOBJ hOld = SelectObject(hdc, hPen);
        MoveToEx(hdc, x1, y1, nullptr);
        LineTo(hdc, x2, y2);
        SelectObject(hdc, hOld);
        DeleteObject(hPen);
    };
    // Light lines at the top and left with dark ones at the bottom and right make the button look
    // raised.
    Line(RGB(255, 255, 255), rc.left, rc.bottom - 1, rc.left, rc.top);
    Line(RGB(255, 255, 255), rc.left, rc.top, rc.right - 1, rc.top);
    Line(crDarker, rc.left, rc.bottom - 1, rc.right - 1, rc.bottom - 1);
    Line(crDarker, rc.right - 1, rc.bottom - 1, rc.right - 1, rc.top);
    Line(crDark, rc.left + 1, rc.bottom - 2, rc.right - 2, rc.bottom - 2);
    Line(crDark, rc.right - 2, rc.bottom - 2, rc.right - 2, rc.top + 1);
    HFONT hFont = CreateFontA(-16, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    // Only the caption moves by a pixel while the button is pressed; the frame is already drawn
    // and stays.
    if (di->itemState & ODS_SELECTED) OffsetRect(&rc, 1, 1);
    DrawTextA(hdc, "Confirm", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
}

LRESULT CALLBACK LinkOrdersDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive before WM_INITDIALOG has stored the pointer, and again after
    // WM_DESTROY, so each use below tests it.
    LinkDialog* d = static_cast<LinkDialog*>(GetPropA(hDlg, "OmsLinkDlg"));
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hDlg, uMsg, wParam, lParam);
        d = reinterpret_cast<LinkDialog*>(lParam);
        SetPropA(hDlg, "OmsLinkDlg", d);
        if (d) InitLinkDialog(hDlg, d);
        return TRUE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) PlaceLinkDialog(hDlg);
        break;
    case WM_CTLCOLORSTATIC:
        if (d && d->bConfirming && reinterpret_cast<HWND>(lParam) == GetDlgItem(hDlg, IDC_LK_CAND_LABEL)) {
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            // The system owns this brush, so it is neither kept nor deleted here.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_DRAWITEM:
        if (wParam == IDOK) {
            DrawConfirm(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND: {
        const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        if ((nId == IDC_LK_PARENT || nId == IDC_LK_CANDIDATES) && lParam) {
            if (nCode == WTN_POPUPMENU) return INT_MAX; // no popup menus here
            if (nCode == WTN_MENUCOMMAND) WtTakeMenuCommand(WtFromWindow(reinterpret_cast<HWND>(lParam)));
            // Any other notification from the candidates is a chance that the selection changed,
            // so the link button is set again from the selection itself.
            if (nId == IDC_LK_CANDIDATES && d && !d->bConfirming)
                EnableWindow(GetDlgItem(hDlg, IDC_LK_LINK),
                             AnySelected(WtFromWindow(reinterpret_cast<HWND>(lParam))));
            return 0;
        }
        if (!d) break;
        if (nId == IDC_LK_LINK && nCode == BN_CLICKED) {
            KeepSelected(hDlg, d);
            return 0;
        }
        if (nId == IDOK && nCode == BN_CLICKED) {
            // Before the confirming step an IDOK queues nothing and leaves the dialog open.
            if (!d->bConfirming) return 0;
            QueueConfirmed(hDlg, d);
            // The code given here is what RunViewModal returns: 1 after queueing, 0 for cancel.
            vwEndView(vwGetView(hDlg), 1);
            return 0;
        }
        if (nId == IDCANCEL) {
            vwEndView(vwGetView(hDlg), 0);
            return 0;
        }
        break;
    }
    case WM_DESTROY: RemovePropA(hDlg, "OmsLinkDlg"); break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

// Gives the answer of LinkRuleFailed as true or false, with the failed rule's text in a message
// box when asked for.
bool CheckLinkableOrders(const OMSREC& parent, const ORDERSREC1& order, bool bMessages) {
    const char* pszFailed = LinkRuleFailed(parent, order);
    if (!pszFailed) return true;
    if (bMessages) ShowMessageBox(nullptr, pszFailed, "OMS ERROR", MB_OK | MB_ICONERROR);
    return false;
}

// The text of the first link rule the order fails, null when it passes them all.
const char* LinkRuleFailed(const OMSREC& parent, const ORDERSREC1& order) {
    const tdOrderRowCommon& o = order.Common;
    const char* pszFailed = nullptr;
    // The first failing rule decides the text, so the order matters. An order passes only with
    // something executed and nothing pending: 200 executed with 100 pending gives "Pending", 0 and
    // 0 gives "Dead".
    if (parent.iParentOrderNo != 0) pszFailed = "Can only attach to OMS parent orders";
    else if (!OmsRowCanTakeLinks(parent)) pszFailed = "Invalid OMS parent order status";
    else if (!SameText(OmsFieldText(parent.szSymbol), o.pszSymbol)) pszFailed = "Orders must have the same symbol";
    else if (!SameText(OmsFieldText(parent.szAction), o.pszAction)) pszFailed = "Orders must have the same action";
    else if (o.nWorkOrderNo != 0) pszFailed = "Orders can only be linked once.";
    else if (SameText("Overnight", o.pszType)) pszFailed = "Overnight orders cannot be linked";
    else if (o.nExecuted <= 0 && o.nPending <= 0) pszFailed = "Dead orders cannot be linked";
    else if (o.nPending > 0) pszFailed = "Pending orders cannot be linked";
    else if (!SameText(OmsFieldText(parent.szAccType), o.pszAcctType)) pszFailed = "Orders must have the same account type";
    else if (g_Q.bActive) {
        // The order number field may be full, so it is copied into a buffer with room for a
        // terminator before it is compared.
        char szOrderNo[sizeof o.szOrderNo + 1];
        PutText(szOrderNo, o.szOrderNo, sizeof o.szOrderNo);
        // Queued, in progress and linked orders block a second request. Failed, aborted and
        // timed-out ones do not, so those can be queued again.
        if (FindRow(szOrderNo, "IQS") >= 0) pszFailed = "Order is already queued to be linked";
    }
    return pszFailed;
}

// True means that the request was put in the queue, not that the link was made. Pump may have sent
// it, or marked it "Failed", before this returns; the outcome is in the row's status.
bool QueueOmsLink(const OMSREC& parent, const ORDERSREC1& order, int nRecord) {
    // The queue lives with its window, so the window is made when needed but not shown.
    if (!g_Q.bActive) ShowLinkSummary(false);
    if (!g_Q.bActive || !CheckLinkableOrders(parent, order, true)) return false;
    OALOSREC r;
    // Cleared as a whole because SendRow copies the start of the row into the message byte for
    // byte.
    memset(&r, 0, sizeof r);
    PutText(r.szDomain, parent.szDomain, sizeof parent.szDomain);
    PutText(r.szAccount, order.Common.pszAccount, 15);
    PutText(r.szOMSAccount, parent.szAccount, sizeof parent.szAccount);
    PutText(r.szKDOrderNo, order.Common.szOrderNo, sizeof order.Common.szOrderNo);
    r.iOMSOrderNo = parent.iOrderNo;
    PutText(r.szLinkStatus, "Queued");
    r.iKDShares = order.Common.nShares;
    r.iPhyRowOrdersTbl = nRecord;
    if (WtDo(g_Q.pTable, WT_ROW_ADD, -1, &r) < 0) return false;
    InvalidateRect(g_Q.pTable->hwnd, nullptr, FALSE);
    UpdateAbort();
    Pump();
    return true;
}

HWND ShowLinkSummary(bool bShow) {
    // The window is created once and used again while it exists. It needs the OMS Active window as
    // its parent; without that the result is null and no queue starts.
    if (!g_Q.hSummary || !IsWindow(g_Q.hSummary)) {
        const OActiveTables* w = OActiveCurrent();
        if (!w) return nullptr;
        HVIEW hView = vwCreateView(ViewResourceModule(), IDD_OMS_LINK_SUMMARY, w->hWnd, SummaryProc, nullptr);
        if (!hView || !InitSummary(vwGetViewWindow(hView))) return nullptr;
    }
    if (bShow) {
        ShowWindow(g_Q.hSummary, SW_SHOW);
        SetForegroundWindow(g_Q.hSummary);
    }
    return g_Q.hSummary;
}

// Also returns the window while it is hidden.
HWND LinkSummaryWindow() { return g_Q.bActive ? g_Q.hSummary : nullptr; }

int ShowLinkOrdersDialog(HWND hOwner) {
    const OActiveTables* w = OActiveCurrent();
    if (!w) return 0;
    LinkDialog d;
    // The parent order is copied before the dialog opens, so the dialog keeps to that order even
    // if another row gets an event meanwhile.
    if (WtReadEventRow(w->pOrders, &d.parent) < 0) return 0;
    KdView hView = OpenModalView(ViewResourceModule(), IDD_OMS_LINK, hOwner, LinkOrdersDlgProc, &d);
    int nCode = hView ? RunViewModal(hView, 1) : -1;
    // Covers both a view that could not be opened and a run that failed; a cancel gives 0 and
    // shows no message.
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return nCode == 1 ? 1 : 0;
}

void OALOS_OnNewOMSOrder(const OMSREC& row) {
    // Only a child order that names a KD order can answer a link request.
    if (!g_Q.bActive || row.iParentOrderNo == 0 || !row.szCLOrderNo[0]) return;
    const std::string clOrderNo = OmsFieldText(row.szCLOrderNo);
    bool bPump = true;
    // Timed-out rows are searched too, so a late answer still turns "Timeout" into "Success". That
    // frees no slot, as the timeout did so already, and the pump is not run for it.
    int nRow = FindRow(clOrderNo.c_str(), "IT");
    if (nRow >= 0) {
        OALOSREC r;
        WtDo(g_Q.pTable, WT_ROW_READ, nRow, &r);
        KillTimer(g_Q.hSummary, kTimerBase + (UINT)nRow);
        // A request that timed out was counted down already.
        if (r.szLinkStatus[0] == 'I') --g_Q.nInProgress;
        else bPump = false;
        SetStatus(nRow, "Success");
        LogEvent("OMS link: order %s is child order %d of OMS order %d", clOrderNo.c_str(), row.iOrderNo, row.iParentOrderNo);
    }
    // This part runs even when no summary row matched, for instance after the rows were cleared,
    // so the order record still learns its parent.
    const int nId = g_Kdf.FindOrderId(clOrderNo.c_str());
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    int nRc;
    if (nId <= 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, 666, "OALOS_OnNewOMSOrder looking for orderid.", nId);
    } else if ((nRc = g_Kdf.GetOrderRec(nId, &o)) <= 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, 661, "KDF_ORDER_REC ERROR*** ", nRc);
    } else if (o.nParentId == 0) {
        // Written only when the record has no parent yet; an existing one is kept.
        o.nParentId = row.iParentOrderNo;
        if ((nRc = g_Kdf.WriteOrderRec(nId, &o)) < 0)
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, 654, "OALOS_OnNewOMSOrder writing orderid.", nRc);
    }
    // The queue goes on whatever the record store said: a row in flight has been counted down.
    if (bPump) Pump();
}

// Refuses while a row is queued or in progress. Otherwise it also removes the summary window, so a
// true answer ends the queue; failed, aborted and timed-out rows do not hold the window open.
bool CanCloseOActive() {
    if (!g_Q.bActive) return true;
    for (int i = 0, n = RowCount(); i < n; ++i) {
        OALOSREC r;
        if (ReadAt(i, &r, nullptr) && (r.szLinkStatus[0] == 'Q' || r.szLinkStatus[0] == 'I')) return false;
    }
    HWND h = g_Q.hSummary;
    ClearRows();
    // WM_DESTROY resets the queue, so nothing more needs to be cleared here.
    if (h) DestroyWindow(h);
    return true;
}

void ClearLinkSummary() {
    // Queued and in-flight rows go as well, but the window and the queue stay ready for new
    // requests.
    if (g_Q.bActive) ClearRows();
}

void OnOmsOrderDrop(HWND hOActive) {
    const OActiveTables* w = OActiveCurrent();
    if (!w || w->hWnd != hOActive) return;
    // The source of the drop is taken from the keyboard focus: it must be a table with the order
    // table's control id, otherwise the drop is ignored.
    HWND hFocus = GetFocus();
    tdWinTableRec* pOrders = hFocus && WtIsTableWindow(hFocus) && GetDlgCtrlID(hFocus) == IDC_ORDERS_TABLE ? WtFromWindow(hFocus)
                                                                                                            : nullptr;
    if (!pOrders) return;
    ORDERSREC1 order;
    OMSREC parent;
    // Both sides come from the latest event row of their table: the dragged order from the source,
    // the parent from the OMS order table.
    if (WtReadEventRow(pOrders, &order) < 0 || WtReadEventRow(w->pOrders, &parent) < 0) return;
    // Checked before asking, so the user is not asked to confirm a link that cannot be made.
    // QueueOmsLink checks again, since things may change while the question is open.
    if (!CheckLinkableOrders(parent, order, true)) return;
    char szOrderNo[sizeof order.Common.szOrderNo + 1];
    PutText(szOrderNo, order.Common.szOrderNo, sizeof order.Common.szOrderNo);
    char sz[128];
    snprintf(sz, sizeof sz, "Attach Order[%s] to OMS Order[%i]?", szOrderNo, parent.iOrderNo);
    if (ShowMessageBox(hOActive, sz, "CONFIRMATION", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    const int nRecord = g_Kdf.FindOrderId(szOrderNo);
    // The record number found by order number is preferred; the id in the row is used when the
    // lookup finds none.
    QueueOmsLink(parent, order, nRecord > 0 ? nRecord : order.Common.iOrderId);
}
