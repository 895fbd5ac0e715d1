// The OMS Active window: one at a time. Its order table holds the login user's parent orders
// with their child orders as tree rows; the detail table the details of the focused order. Both
// are drawn from the OMS session's book through watchers and update listeners, never by polling.
#include "oms/OActiveWnd.h"

#include <stdio.h>
#include <string.h>

#include <unordered_map>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/LinkNeighbours.h"
#include "oms/OActiveInternal.h"
#include "oms/OActiveLinks.h"
#include "oms/OActiveSettings.h"
#include "orders/OtMenus.h"
#include "oms/OmsBook.h"
#include "oms/OmsRow.h"
#include "oms/OmsWindows.h"
#include "portfolio/RecordText.h"
#include "toolkit/DragDrop.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/oms_ids.h"

namespace {

// ---- The window's program-wide state (one window at a time) ----
struct OActiveState {
    HWND hWnd = nullptr;
    tdWinTableRec* pOrders = nullptr;
    tdWinTableRec* pDetails = nullptr;
    tdWinTableRec* pQuickView = nullptr;
    COmsSubscription* pOrderSub = nullptr;  // the session's orders of this window
    COmsSubscription* pDetailSub = nullptr; // the focused order's details
    uint32_t hDetailOrder = 0;              // the order whose details are shown
    bool bDetailsShown = true;
    int nOrderHeight = 200;                 // the order area's height
    OmsSplitDrag split;                     // the splitter's drag
};
OActiveState g_OA;

const int kOrderNoField = 1019;
const int kColorEntries = 28;
// The frame's messages: a new font (the LOGFONTA in lParam), write the settings, print the window,
// the colours dialog, colours and font again.
const UINT UM_OA_SETFONT = 5053, UM_OA_SAVESETTINGS = 5096, UM_OA_PRINTVIEW = 5856, UM_OA_COLORS = 5044,
           UM_OA_REAPPLY = 5007;
// Posted on activation: the frame has put up the window's menu by the time it arrives.
const int kRightButtonUp = 8; // the table's last input kind for a right click
const UINT UM_OA_MENU_MARKS = WM_APP + 0x4F1;

bool Ready() { return g_OA.hWnd && g_OA.pOrders && g_OA.pDetails && g_OA.pQuickView; }

bool SameUser(const char* pszTrader, size_t cch) {
    const char* pszUser = GetLoginUser();
    if (!pszUser || !pszUser[0]) return false;
    char sz[24];
    CutField(sz, pszTrader, cch);
    return lstrcmpiA(sz, pszUser) == 0;
}

// The order number the order's row carries.
int32_t RowOrderNo(const COmsOrder* o) { return (int32_t)o->Id.nOrderNo; }

// Whether the order belongs to the window: it has an order number, and the login user is its
// trader or its parent order's trader.
int OmsActiveFilter(COmsNode* pNode, uintptr_t*) {
    if (!pNode || pNode->nKind != OMS_KIND_ORDER) return 0;
    const COmsOrder* o = static_cast<const COmsOrder*>(pNode);
    if (RowOrderNo(o) == 0) return 0;
    if (SameUser(o->Handling.szTrader, sizeof o->Handling.szTrader)) return 1;
    const COmsOrder* p = o->pParentOrder;
    return p && SameUser(p->Handling.szTrader, sizeof p->Handling.szTrader) ? 1 : 0;
}

// The rows this window added, by order number: a row is looked at where it was put and, when it
// is no longer there, searched for.
std::unordered_map<int32_t, int> g_RowOf;

int FindOrderRow(int32_t nOrderNo) {
    if (nOrderNo == 0) return -1;
    auto it = g_RowOf.find(nOrderNo);
    if (it == g_RowOf.end()) return -1;
    OMSREC r;
    if (WtDo(g_OA.pOrders, WT_ROW_READ, it->second, &r) >= 0 && r.iOrderNo == nOrderNo) return it->second;
    int nCol = WtFindColumn(g_OA.pOrders, kOrderNoField, 0);
    int nRow = nCol < 0 ? -1 : WtFindTreeRow(g_OA.pOrders, nCol, &nOrderNo);
    if (nRow >= 0) it->second = nRow;
    else g_RowOf.erase(it);
    return nRow;
}

// ---- Quote fields of the parent rows ----
// The parent rows subscribed to their symbol's quotes: order number -> symbol index.
std::unordered_map<int32_t, int> g_QuoteOf;


bool IsFocusRow(int nRow);
void FillOtMenuList(HWND hWnd, const OMSREC* pRow);

// A quote of a parent row's symbol: its bid, ask and last.
int __cdecl OActiveQuoteTask(intptr_t nUser, int, int nSym, int nOrderNo);

void DropQuote(int32_t nOrderNo) {
    auto it = g_QuoteOf.find(nOrderNo);
    if (it == g_QuoteOf.end()) return;
    RemoveQuoteTask(it->second, OActiveQuoteTask, reinterpret_cast<intptr_t>(g_OA.hWnd), 0, nOrderNo);
    g_QuoteOf.erase(it);
}

void DropAllQuotes() {
    for (const auto& q : g_QuoteOf) RemoveQuoteTask(q.second, OActiveQuoteTask, reinterpret_cast<intptr_t>(g_OA.hWnd), 0, q.first);
    g_QuoteOf.clear();
}

void SetOrderRowLook(int nRow, const OMSREC& r) {
    WtSet(g_OA.pOrders, WT_ROW_COLOR, nRow, OmsOrderRowColor(r), 0);
}

void ClearDetails() {
    delete g_OA.pDetailSub;
    g_OA.pDetailSub = nullptr;
    g_OA.hDetailOrder = 0;
    if (g_OA.pDetails) {
        WtClearRows(g_OA.pDetails, 0);
        InvalidateRect(g_OA.hWnd, nullptr, FALSE);
    }
}

// The order's rows go (its child rows first), with the details when it was the one shown.
void RemoveOrderRows(COmsOrder* o) {
    for (COmsNode* c : o->Children.Items()) RemoveOrderRows(static_cast<COmsOrder*>(c));
    int nRow = FindOrderRow(RowOrderNo(o));
    if (nRow >= 0) WtDeleteTreeRow(g_OA.pOrders, nRow, 1);
    DropQuote(RowOrderNo(o));
    g_RowOf.erase(RowOrderNo(o));
    if (o->hHandle == g_OA.hDetailOrder) ClearDetails();
}

// The row function of an order: runs once when the order is taken and at each of its updates.
int OrderRowUpdate(COmsNode* pNode, uintptr_t* pUser) {
    if (!Ready() || pNode->nKind != OMS_KIND_ORDER) return 0;
    COmsOrder* o = static_cast<COmsOrder*>(pNode);
    COmsNode* pListener = reinterpret_cast<COmsNode*>(pUser[6]);
    OMSREC r;
    FormatOmsOrderRow(o, pListener ? pListener->hHandle : 0, &r);
    if (!OmsActiveFilter(o, pUser)) {
        RemoveOrderRows(o);
        // The watcher looks at the order again at its next update and takes it when it belongs.
        NotifyOmsAncestors(o);
        return 0;
    }
    int nRow = FindOrderRow(r.iOrderNo);
    const bool bQuoted = r.iParentOrderNo == 0 && r.szSymbol[0];
    if (nRow >= 0) {
        if (bQuoted) {
            // A subscribed row knows its symbol's index already.
            auto q = g_QuoteOf.find(r.iOrderNo);
            PutOmsRowQuote(&r, q != g_QuoteOf.end() ? q->second : OmsRowSymbolIndex(r));
        }
        WtDo(g_OA.pOrders, WT_ROW_WRITE, nRow, &r);
        SetOrderRowLook(nRow, r);
        InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_QUICKVIEW), nullptr, FALSE);
    } else {
        // The link queue hears of the new order first: it may be the child it waits for.
        OALOS_OnNewOMSOrder(r);
        if (!Ready()) return 0;
        int nParent = r.iParentOrderNo ? FindOrderRow(r.iParentOrderNo) : -1;
        const int nSym = bQuoted ? OmsRowSymbolIndex(r) : 0;
        if (bQuoted) PutOmsRowQuote(&r, nSym);
        nRow = WtAddTreeRow(g_OA.pOrders, nParent, &r);
        if (nRow < 0) return 1;
        g_RowOf[r.iOrderNo] = nRow;
        if (IsSymbolIndex(nSym) && !g_QuoteOf.count(r.iOrderNo)) {
            g_QuoteOf[r.iOrderNo] = nSym;
            AddQuoteTask(nSym, OActiveQuoteTask, reinterpret_cast<intptr_t>(g_OA.hWnd), 0, r.iOrderNo);
        }
        // A new row that lands second changes what the buttons offer.
        if (WtFindDisplayRow(g_OA.pOrders, 0, nRow) == 1) UpdateOActiveButtons(g_OA.pOrders);
        WtSet(g_OA.pOrders, WT_ROW_STATE, nRow, 0, 0);
        WtSetRowLabel(g_OA.pOrders, nRow, "");
        SetOrderRowLook(nRow, r);
        // Child rows that came before their parent move under it.
        for (COmsNode* c : o->Children.Items()) {
            int nChild = FindOrderRow(RowOrderNo(static_cast<COmsOrder*>(c)));
            if (nChild >= 0 && WtGet(g_OA.pOrders, WT_GRP_PARENT, nChild, nullptr) != nRow)
                WtMoveTreeRow(g_OA.pOrders, nRow, nChild);
        }
    }
    InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_ORDERS), nullptr, FALSE);
    return 1;
}

int OrderTaken(COmsNode* pNode, uintptr_t* pUser) {
    COmsSubscription* pSub = reinterpret_cast<COmsSubscription*>(pUser[5]);
    COmsUpdateListener* l = AddOmsUpdateListener(pNode, pSub, nullptr, OrderRowUpdate);
    if (!l) return 1;
    OrderRowUpdate(pNode, l->aUser);
    return 1;
}

int DetailRowUpdate(COmsNode* pNode, uintptr_t*) {
    if (!Ready() || pNode->nKind != OMS_KIND_DETAIL) return 0;
    OMSREC r;
    FormatOmsDetailRow(static_cast<COmsDetail*>(pNode), &r);
    tdWinTableRec* t = g_OA.pDetails;
    int nRow = -1;
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        OMSREC old;
        int nPhys = WtDo(t, WT_ROW_READAT, i, &old);
        if (nPhys >= 0 && old.ipcOrderPtr == r.ipcOrderPtr && old.iOMSLockPtr == r.iOMSLockPtr) {
            nRow = nPhys;
            break;
        }
    }
    if (nRow >= 0) WtDo(t, WT_ROW_WRITE, nRow, &r);
    else nRow = WtDo(t, WT_ROW_ADD, -1, &r);
    if (nRow >= 0) WtSet(t, WT_ROW_COLOR, nRow, OmsDetailStatusColor(r.iStatus), 0);
    InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_DETAILS), nullptr, FALSE);
    return 1;
}

int DetailTaken(COmsNode* pNode, uintptr_t* pUser) {
    COmsSubscription* pSub = reinterpret_cast<COmsSubscription*>(pUser[5]);
    if (COmsUpdateListener* l = AddOmsUpdateListener(pNode, pSub, nullptr, DetailRowUpdate)) DetailRowUpdate(pNode, l->aUser);
    return 1;
}

// The focus row of the order table, or false when there is none.
bool ReadFocusRow(OMSREC* pRow) {
    tdWtCellPos pos = {};
    if (WtGet(g_OA.pOrders, WT_CELL_FOCUS, 0, &pos) < 0) return false;
    int n = WtGet(g_OA.pOrders, WT_ROW_COUNT, 0, nullptr);
    if (pos.row < 0 || pos.row >= n) return false;
    return WtDo(g_OA.pOrders, WT_ROW_READAT, pos.row, pRow) >= 0;
}

// The focused order's details, rebuilt with repainting off.
void ShowFocusDetails() {
    OMSREC r;
    if (!ReadFocusRow(&r)) {
        ClearDetails();
        return;
    }
    FillOtMenuList(g_OA.hWnd, &r);
    COmsNode* o = FindOmsNode(r.ipcOrderPtr, OMS_KIND_ORDER);
    if (o && o->hHandle == g_OA.hDetailOrder) return;
    HWND hDetails = GetDlgItem(g_OA.hWnd, IDC_OA_DETAILS);
    SendMessageA(hDetails, WM_SETREDRAW, FALSE, 0);
    ClearDetails();
    if (o) {
        g_OA.pDetailSub = new COmsSubscription();
        g_OA.hDetailOrder = o->hHandle;
        AddOmsWatcher(o, g_OA.pDetailSub, nullptr, DetailTaken, OMS_KIND_DETAIL, nullptr, false, false);
    }
    SendMessageA(hDetails, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hDetails, nullptr, TRUE);
    InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_QUICKVIEW), nullptr, FALSE);
}

bool IsFocusRow(int nRow) {
    tdWtCellPos pos = {};
    return WtGet(g_OA.pOrders, WT_CELL_FOCUS, 0, &pos) >= 0 && pos.row >= 0 && WtGetRowAt(g_OA.pOrders, 0, pos.row) == nRow;
}

int __cdecl OActiveQuoteTask(intptr_t nUser, int, int nSym, int nOrderNo) {
    if (!Ready() || nUser != reinterpret_cast<intptr_t>(g_OA.hWnd)) return -1;
    int nRow = FindOrderRow(nOrderNo);
    OMSREC r;
    if (nRow < 0 || WtDo(g_OA.pOrders, WT_ROW_READ, nRow, &r) < 0) return -1;
    PutOmsRowQuote(&r, nSym);
    WtDo(g_OA.pOrders, WT_ROW_WRITE, nRow, &r);
    InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_ORDERS), nullptr, FALSE);
    if (IsFocusRow(nRow)) InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_QUICKVIEW), nullptr, FALSE);
    return 0;
}

// ---- The order-ticket menu list ----
// The market name of a symbol's market code (its quote record's feed type), null for others.
const char* MarketName(const OMSREC& r) {
    int nSym = r.szSymbol[0] ? OmsRowSymbolIndex(r) : 0;
    if (!IsSymbolIndex(nSym)) return nullptr;
    switch (static_cast<uint8_t>(QBuf[nSym].cExchange)) {
    case 11: return "OTCBB";
    case 12: return "OPRA";
    case 13: return "NYSE";
    case 14: return "AMEX";
    case 15: return "NASDAQ";
    default: return nullptr;
    }
}

// "<Trade Defaults>" and every order-ticket menu; with a row, the menu of the row's market is
// chosen, else the choice kept (the first entry when it is gone).
void FillOtMenuList(HWND hWnd, const OMSREC* pRow) {
    HWND hCombo = GetDlgItem(hWnd, IDC_OA_OTMENU);
    if (!hCombo) return;
    char szKept[OT_NAME_CHARS] = "";
    GetWindowTextA(hCombo, szKept, sizeof szKept);
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("<Trade Defaults>"));
    const char* pszMarket = pRow ? MarketName(*pRow) : nullptr;
    int nSel = 0;
    for (int i = 0, n = OtMenuItemCount(); i < n; ++i) {
        const OtMenuItem* it = OtMenuItemAt(i);
        if (!it || !it->szName[0] || strncmp(it->szName, "!!", 2) == 0) continue;
        char szName[OT_NAME_CHARS];
        snprintf(szName, sizeof szName, "%.*s", (int)strnlen(it->szName, sizeof it->szName), it->szName);
        const int nAt = (int)SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szName));
        if (nAt < 0) continue;
        if (pRow ? pszMarket && nSel == 0 && lstrcmpiA(it->szExchTypeDefault, pszMarket) == 0
                 : strcmp(szName, szKept) == 0)
            nSel = nAt;
    }
    SendMessageA(hCombo, CB_SETCURSEL, nSel, 0);
}

// ---- Quick view ----
void PaintQuickView(const DRAWITEMSTRUCT* pdi) {
    RECT rc = pdi->rcItem;
    HDC hdc = pdi->hDC;
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    OMSREC r;
    bool bRow = Ready() && ReadFocusRow(&r);
    tdWinTableRec* m = g_OA.pQuickView;
    if (!m || !m->panes[0]) return;
    HGDIOBJ hOld = SelectObject(hdc, g_OA.pOrders && g_OA.pOrders->font ? g_OA.pOrders->font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    const int nLine = tm.tmHeight + 2;
    int y = rc.top + 3;
    const int nMid = (rc.right - rc.left) / 2 + 5;
    const bool bShowPrivate = (m->style & WT_STYLE_SHOWPRIVATE) != 0;
    tdWtPaneRec* p = m->panes[0];
    // Columns in display order: the record at display position k names the column shown there.
    for (int k = 0; k < p->colCount && y < rc.bottom; ++k) {
        const int i = p->cols[k].order >= 0 && p->cols[k].order < p->colCount ? p->cols[k].order : k;
        const tdWtColumnRec& c = p->cols[i];
        if (c.flags & WT_CF_HIDDEN) continue;
        const bool bPrivate = (c.flags & WT_CF_PRIVATE) != 0;
        if (bPrivate && !bShowPrivate) continue;
        SetTextColor(hdc, bPrivate ? RGB(0, 0, 255) : RGB(0, 0, 0));
        char sz[80];
        snprintf(sz, sizeof sz, "%.32s:", c.header);
        // A header longer than the left half ends in "..." before the values, never under them.
        RECT rcLabel = {rc.left + 3, y, nMid - 6, y + nLine};
        DrawTextA(hdc, sz, -1, &rcLabel, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (bRow && c.offset + c.dataLength <= sizeof r) {
            char szCell[256] = "";
            WtFormatCell(g_OA.pOrders, szCell, reinterpret_cast<const char*>(&r) + c.offset, &c, 0);
            szCell[sizeof szCell - 1] = 0;
            TextOutA(hdc, nMid, y, szCell, lstrlenA(szCell));
        }
        y += nLine;
    }
    SelectObject(hdc, hOld);
}

// ---- Layout ----
void Layout(HWND hWnd) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int W = rc.right, H = rc.bottom, B = 22, nLine = 10;
    int R = g_OA.bDetailsShown ? g_OA.nOrderHeight : H - 5 - 62 + B + 10;
    if (g_OA.bDetailsShown && R > H - 75 - B - 45 - nLine) R = H - 75 - B - 45 - nLine;
    if (R < 40) R = 40;
    auto Move = [hWnd](int id, int x, int y, int w, int h) {
        if (HWND c = GetDlgItem(hWnd, id)) MoveWindow(c, x, y, w, h, TRUE);
    };
    Move(IDC_OA_ORDERS, 0, 5, W - 170, R);
    Move(IDC_OA_QUICKVIEW, W - 160, 5, 155, R);
    const int y = R + 10;
    const bool bWide = W >= 720;
    Move(IDC_OA_CONFIRM, 5, y, 80, B);
    Move(IDC_OA_REJECT, 90, y, 80, B);
    Move(IDC_OA_RELEASE, 175, y, 80, B);
    Move(IDC_OA_OTMENU, bWide ? W - 460 : 260, y + 2, 120, 200);
    Move(IDC_OA_AUTOSEND, bWide ? W - 330 : 390, y, 80, B);
    Move(IDC_OA_TICKET, bWide ? W - 245 : 475, y, 80, B);
    Move(IDC_OA_HIDEDETAILS, W >= 640 ? W - 80 : 560, y, 75, B);
    Move(IDC_OA_SPLITTER, 5, B + R + 15, W - 10, 10);
    Move(IDC_OA_REPORT, 5, H - 25, 80, B);
    Move(IDC_OA_DETAILS, 0, nLine + B + R + 15, W, H - (nLine + B + R + 45));
}

// ---- The splitter ----
const int kSplitGrab = 5, kMinDetailHeight = 75;

// The splitter line's band: the line and 5 pixels above and below it.
bool InSplitBand(HWND hWnd, int y) {
    if (!g_OA.bDetailsShown) return false;
    RECT rc;
    HWND hLine = GetDlgItem(hWnd, IDC_OA_SPLITTER);
    if (!hLine || !GetWindowRect(hLine, &rc)) return false;
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return y >= rc.top - kSplitGrab && y < rc.bottom + kSplitGrab;
}

HCURSOR SplitterCursor() {
    static HCURSOR h = nullptr;
    if (!h && g_Host.hInstance) h = LoadCursorA(g_Host.hInstance, "HO_SPLIT_CUR");
    return h ? h : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZENS));
}

// The order area follows the mouse; the detail table keeps its minimum height.
void DragSplitter(HWND hWnd, int R) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int nMax = rc.bottom - (10 + 22 + 45) - kMinDetailHeight;
    if (R > nMax) R = nMax;
    if (R < 40) R = 40;
    if (R == g_OA.nOrderHeight) return;
    g_OA.nOrderHeight = R;
    Layout(hWnd);
}

void ShowDetails(HWND hWnd, bool bShow) {
    g_OA.bDetailsShown = bShow;
    const int nCmd = bShow ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(hWnd, IDC_OA_SPLITTER), nCmd);
    ShowWindow(GetDlgItem(hWnd, IDC_OA_DETAILS), nCmd);
    ShowWindow(GetDlgItem(hWnd, IDC_OA_REPORT), nCmd);
    SetDlgItemTextA(hWnd, IDC_OA_HIDEDETAILS, bShow ? "Hide Details" : "Show Details");
    Layout(hWnd);
}

// ---- Fonts ----
int MaxCharWidth(HFONT hFont) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hFont ? static_cast<HGDIOBJ>(hFont) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm = {};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    return tm.tmMaxCharWidth;
}

// The new font on both tables; every column keeps its width in characters: the width scaled by
// the ratio of the maximum character widths, rounded to the nearest (a half rounds down).
void SetTablesFont(const LOGFONTA* lf) {
    if (!lf || !Ready()) return;
    for (tdWinTableRec* t : {g_OA.pOrders, g_OA.pDetails}) {
        const int nOld = MaxCharWidth(t->font);
        WtSetFont(t, lf);
        const int nNew = MaxCharWidth(t->font);
        for (int p = 0; nOld > 0 && p < t->paneCount; ++p) {
            tdWtPaneRec* pane = t->panes[p];
            for (int i = 0; pane && i < pane->colCount; ++i) {
                tdWtColumnRec& c = pane->cols[i];
                const int n = c.width * nNew;
                c.width = n / nOld + (2 * (n % nOld) > nOld ? 1 : 0);
            }
        }
        WtLayout(t);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
    InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_QUICKVIEW), nullptr, FALSE);
}

// ---- Lifecycle ----
int OnCreate(HWND hWnd) {
    if (!g_Host.pfnInitViewRecords || !g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), VT_OMSACTIVE, nullptr)) return -1;
    g_OA = OActiveState();
    g_OA.hWnd = hWnd;
    if (g_Host.hInstance) {
        if (HICON h = LoadIconA(g_Host.hInstance, "IDI_VIZURAVIB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
        if (HICON h = LoadIconA(g_Host.hInstance, "IDI_VIZURAVIS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    }
    g_RowOf.clear();
    g_QuoteOf.clear();
    return 0;
}

void OnInitDialog(HWND hWnd) {
    g_OA.pOrders = WtFromWindow(GetDlgItem(hWnd, IDC_OA_ORDERS));
    g_OA.pDetails = WtFromWindow(GetDlgItem(hWnd, IDC_OA_DETAILS));
    g_OA.pQuickView = WtFromWindow(GetDlgItem(hWnd, IDC_OA_QVMODEL));
    // Until the window keeps its own colour set every entry is black on white.
    for (tdWinTableRec* t : {g_OA.pOrders, g_OA.pDetails, g_OA.pQuickView}) {
        if (!t) continue;
        WtResetTable(t);
        for (int i = 0; i < kColorEntries; ++i) WtSetColorIndexColors(t, i, RGB(0, 0, 0), RGB(255, 255, 255));
    }
    // The tables' window texts name them (the quick-view model's tells the Columns page to
    // repaint the strip rather than the never shown table).
    SetWindowTextA(GetDlgItem(hWnd, IDC_OA_ORDERS), "OMS Order Table");
    SetWindowTextA(GetDlgItem(hWnd, IDC_OA_DETAILS), "OMS Detail Table");
    SetWindowTextA(GetDlgItem(hWnd, IDC_OA_QVMODEL), "OMS Quick View Data");
    WtSetQuickViewPainter(PaintOmsQuickView);
    if (g_OA.pOrders) {
        g_OA.pOrders->style |= WT_STYLE_TREE;
        g_OA.pOrders->options |= WT_OPT_MULTISEL;
        // An order row dragged out of the table is dragged as its symbol (code 100).
        if (uint8_t* pOptions = WtGetOptionBlock(g_OA.pOrders)) pOptions[10] = 1;
    }
    if (g_OA.pDetails) g_OA.pDetails->options |= WT_OPT_MULTISEL;
    BuildOActiveMenus(g_OA.pOrders, g_OA.pDetails);
    // A column whose mask has the table's bit is private to the other table and hidden here.
    auto Hide = [](tdWinTableRec* t, int nBit) {
        if (!t || !t->panes[0]) return;
        for (int i = 0; i < t->panes[0]->colCount; ++i) {
            tdWtColumnRec& c = t->panes[0]->cols[i];
            c.flags = OmsColumnFlags(static_cast<int>(c.userData), nBit, c.flags);
        }
        WtLayout(t);
    };
    Hide(g_OA.pOrders, OMS_TABLE_ORDERS);
    Hide(g_OA.pDetails, OMS_TABLE_DETAILS);
    Hide(g_OA.pQuickView, OMS_TABLE_ORDERS);
    WriteOActiveLegend();
    OActiveSettings st;
    ReadOActiveSettings(hWnd, &st);
    g_OA.nOrderHeight = st.nOrderRes > 0 ? st.nOrderRes : 200;
    if (g_Host.bFreeWindows && st.cx > 0 && st.cy > 0) MoveWindow(hWnd, st.x, st.y, st.cx, st.cy, TRUE);
    for (tdWinTableRec* t : {g_OA.pOrders, g_OA.pDetails}) SetOmsHeaderColors(t);
    if (g_Host.bFreeWindows && g_Host.pfnOnViewActivate) {
        // The frame puts the window's menu as it stands; a kept "Show Menu" shows it (the kept
        // size already holds its height).
        g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, OMS_CMD_SHOW_MENU, 0);
        g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, OMS_CMD_SHOW_MENU, 0);
        if (st.bShowMenu && !GetMenu(hWnd)) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, OMS_CMD_SHOW_MENU, 0);
    }
    HWND hQuick = GetDlgItem(hWnd, IDC_OA_QUICKVIEW);
    SetWindowLongPtrA(hQuick, GWL_STYLE, (GetWindowLongPtrA(hQuick, GWL_STYLE) & ~SS_TYPEMASK) | SS_OWNERDRAW);
    SetWindowTextA(hWnd, "OMS Active Window");
    FillOtMenuList(hWnd, nullptr);
    // Orders of the portfolio's Orders tables are linked by dropping them here.
    g_DragDropMgr.AddDropTarget(hWnd, DROP_TARGET_SYMBOLS);
    AttachOmsTableData(hWnd);
    Layout(hWnd);
    if (!st.bShowDetails) ShowDetails(hWnd, false);
    UpdateOActiveButtons(g_OA.pOrders);
    UpdateOActiveButtons(g_OA.pDetails);
}

void SaveSettings(HWND hWnd) {
    OActiveSettings st;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    if (HWND hParent = GetParent(hWnd)) MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    if (!IsZoomed(hWnd) && !IsIconic(hWnd)) {
        st.x = rc.left;
        st.y = rc.top;
        st.cx = rc.right - rc.left;
        st.cy = rc.bottom - rc.top;
    }
    st.nOrderRes = g_OA.nOrderHeight;
    st.bShowDetails = g_OA.bDetailsShown;
    st.bShowMenu = OmsWindowMenuHeight(hWnd) > 0;
    st.nLinkGroup = (unsigned char)g_cOActiveLinkGroup;
    st.bMultiWarn = g_bOActiveMultiWarn;
    st.bCloseOrderEntry = CloseOrderEntrySetting;
    WriteOActiveSettings(hWnd, st);
}

void OnDestroy(HWND hWnd) {
    g_DragDropMgr.RemoveDropTarget(hWnd);
    DropAllQuotes();
    SaveSettings(hWnd);
    ClearDetails();
    DetachOmsTableData(hWnd);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    g_OA = OActiveState();
}

void OnTableNotify(int nId, int nCode) {
    if (!Ready()) return;
    tdWinTableRec* t = nId == IDC_OA_ORDERS ? g_OA.pOrders : g_OA.pDetails;
    switch (nCode) {
    case WTN_MENUCOMMAND: {
        int nCommand = WtTakeMenuCommand(t);
        if (nCommand == OA_CMD_RESET_TABLE) nCommand = t == g_OA.pOrders ? OA_CMD_RESET_ORDERS : OA_CMD_RESET_DETAILS;
        if (!OActiveOnCommand(t, nCommand)) WtDoCommand(t, nCommand);
        return;
    }
    case WTN_POPUPMENU: UpdateOActiveButtons(t); return;
    case WTN_LBUTTONUP: OnOmsOrderDrop(g_OA.hWnd); return;
    default: break;
    }
    if (nId == IDC_OA_ORDERS && nCode == WTN_DRAGOUT) {
        DragOmsRowSymbol(t);
        return;
    }
    if (nId == IDC_OA_ORDERS && nCode == WTN_LBUTTONDOWN) {
        // A press on an order row hands its symbol to the link group.
        OMSREC r;
        if (g_cOActiveLinkGroup && WtReadEventRow(t, &r) >= 0) HandOmsRowToLinkGroup(r, g_cOActiveLinkGroup);
        return;
    }
    if (nId == IDC_OA_DETAILS) {
        if (nCode == WTN_SELCHANGED || nCode == WTN_FOCUSCHANGED) UpdateOActiveButtons(g_OA.pDetails);
        return;
    }
    switch (nCode) {
    case WTN_FOCUSCHANGED: {
        // The focused order's symbol goes to the link group, unless a right click moved the focus.
        OMSREC r;
        if (g_cOActiveLinkGroup && g_OA.pOrders->lastAction != kRightButtonUp && ReadFocusRow(&r))
            HandOmsRowToLinkGroup(r, g_cOActiveLinkGroup);
        ShowFocusDetails();
        UpdateOActiveButtons(g_OA.pOrders);
        break;
    }
    case WTN_ROWDELETED:
        if (WtGet(g_OA.pOrders, WT_ROW_COUNT, 0, nullptr) > 1) ShowFocusDetails();
        else ClearDetails();
        break;
    case WTN_SELCHANGED: {
        OMSREC r;
        if (ReadFocusRow(&r)) FillOtMenuList(g_OA.hWnd, &r);
        InvalidateRect(GetDlgItem(g_OA.hWnd, IDC_OA_QUICKVIEW), nullptr, FALSE);
        UpdateOActiveButtons(g_OA.pOrders);
        break;
    }
    default: break;
    }
}

void OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    const int nId = LOWORD(wParam);
    if (lParam && (nId == IDC_OA_ORDERS || nId == IDC_OA_DETAILS)) {
        OnTableNotify(nId, HIWORD(wParam));
        return;
    }
    if (nId == IDC_OA_OTMENU) {
        if (HIWORD(wParam) == CBN_DROPDOWN) FillOtMenuList(hWnd, nullptr);
        return;
    }
    if (nId == IDC_OA_HIDEDETAILS && HIWORD(wParam) == BN_CLICKED) ShowDetails(hWnd, !g_OA.bDetailsShown);
    else if (!lParam || HIWORD(wParam) == BN_CLICKED) OActiveOnCommand(g_OA.pDetails, nId);
}

LRESULT CALLBACK OActiveDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_CREATE:
        if (OnCreate(hWnd) < 0) return -1;
        break;
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return TRUE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) Layout(hWnd);
        break;
    case WM_COMMAND: OnCommand(hWnd, wParam, lParam); break;
    case WM_DRAWITEM:
        if (wParam == IDC_OA_QUICKVIEW) {
            PaintQuickView(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_SETCURSOR: case WM_LBUTTONDOWN: case WM_MOUSEMOVE: case WM_LBUTTONUP: case WM_CAPTURECHANGED: {
        LRESULT lr = 0;
        if (g_OA.split.OnMessage(hWnd, uMsg, wParam, lParam, g_OA.nOrderHeight, InSplitBand, DragSplitter,
                                 SplitterCursor(), &lr))
            return lr;
        break;
    }
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
        mm->ptMinTrackSize.x = 400;
        mm->ptMinTrackSize.y = g_OA.bDetailsShown ? 75 + g_OA.nOrderHeight + 115 : 75 + 62;
        break;
    }
    case WM_CONTEXTMENU:
        ShowOActiveWindowMenu(hWnd, reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    case WM_MDIACTIVATE:
    case WM_ACTIVATE:
        // The frame puts up the window's menu; its marks follow.
        if (g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam))
            PostMessageA(hWnd, UM_OA_MENU_MARKS, 0, 0);
        break;
    case UM_OA_MENU_MARKS: RefreshOActiveMenuMarks(); return 0;
    case UM_OA_SETFONT: SetTablesFont(reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case UM_OA_COLORS: OActiveOnCommand(g_OA.pDetails, OA_CMD_FONTS); return 0;
    case UM_OA_REAPPLY: ReapplyOActiveColors(); return 0;
    case UM_OA_SAVESETTINGS:
        if (Ready()) SaveSettings(hWnd);
        return 0;
    case UM_OA_PRINTVIEW: ForwardPrintView(hWnd, wParam, lParam); return 0;
    case WM_CLOSE:
        if (!CanCloseOActive()) {
            ShowMessageBox(hWnd, kOmsCloseRefused, "OMS Error", MB_OK | MB_ICONERROR);
            return 0;
        }
        break;
    case UM_DRAGDROP: {
        // Only a drop over one of the two tables links.
        POINT pt;
        GetCursorPos(&pt);
        for (int nId : {IDC_OA_ORDERS, IDC_OA_DETAILS}) {
            RECT rc;
            if (GetWindowRect(GetDlgItem(hWnd, nId), &rc) && PtInRect(&rc, pt)) {
                OnOmsOrderDrop(hWnd);
                break;
            }
        }
        return 0;
    }
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

void SaveOActiveWindow() {
    if (Ready()) SaveSettings(g_OA.hWnd);
}

const OActiveTables* OActiveCurrent() {
    static OActiveTables s;
    if (!Ready() || !IsWindow(g_OA.hWnd)) return nullptr;
    s = {g_OA.hWnd, g_OA.pOrders, g_OA.pDetails, g_OA.pQuickView};
    return &s;
}

HWND FindOActiveWnd() { return g_OA.hWnd && IsWindow(g_OA.hWnd) ? g_OA.hWnd : nullptr; }

void PaintOmsQuickView(HWND) {
    if (!Ready() || !IsWindow(g_OA.hWnd)) return;
    HWND hStrip = GetDlgItem(g_OA.hWnd, IDC_OA_QUICKVIEW);
    InvalidateRect(hStrip, nullptr, FALSE);
    UpdateWindow(hStrip);
}

HWND OpenOActiveWnd(HWND hParent, int, void*) {
    if (HWND h = FindOActiveWnd()) {
        if (GetParent(h) && !g_Host.bFreeWindows) SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else SetForegroundWindow(h);
        SetFocus(h);
        return h;
    }
    return OpenDocumentView(hParent, IDD_OMS_ACTIVE, OActiveDlgProc);
}

// ---- What the frame asks of the OMS windows ----
void AttachOmsTableData(HWND hWnd) {
    AttachStagingData(hWnd);
    if (!hWnd || hWnd != g_OA.hWnd || !Ready() || g_OA.pOrderSub) return;
    COmsSession* pSession = CurrentOmsSession();
    if (!pSession) return; // no OMS link: the window stays empty until the link's message 95
    g_OA.pOrderSub = new COmsSubscription();
    AddOmsWatcher(pSession, g_OA.pOrderSub, nullptr, OrderTaken, OMS_KIND_ORDER, OmsActiveFilter, true, false);
}

void DetachOmsTableData(HWND hWnd) {
    DetachStagingData(hWnd);
    if (!hWnd || hWnd != g_OA.hWnd) return;
    delete g_OA.pOrderSub;
    g_OA.pOrderSub = nullptr;
}

void ClearOmsWindows() {
    ClearStagingWindow();
    if (!Ready()) return;
    DetachOmsTableData(g_OA.hWnd);
    DropAllQuotes();
    WtClearRows(g_OA.pOrders, 0);
    g_RowOf.clear();
    ClearDetails();
    InvalidateRect(g_OA.hWnd, nullptr, TRUE);
}
