// Temporary: the least Portfolio window (view type 40), until the portfolio pages are built. Its
// page lives in the view the frame opens for the type (or in a window of its own) and holds the
// Pending Orders (5957 "PendingDataTbl"), Orders (6527 "OrdersWinTbl"), Order Details (6526
// "OrdDetWinTbl"), Order Summary (6523) and Open Positions (8816) tables, fills the order tables
// from the record store's orders of the login account, rebuilds them on the order host's pending
// events, keeps the "Warning Box" and "Other Users" settings the cancels read, and has a menu of
// the page commands that cancel. The report rows arrive as BuildOrderDetailRow adds them, the
// summary rows as message 6534 and the positions as message 6023.
// Until the order server's order updates reach the record store, the pending events' trade
// records are stored here (StorePendingTrade).
#include "portfolio/Portfolio.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "orders/AlgoTypes.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "portfolio/OrderTexts.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"

// The order records are made from the trade reports.
#include "portfolio/TradeReports.h"

namespace {

const char kClass[] = "KdPortfolioWnd";

// The window's state: its tables and the settings of its options dialog.
struct PortfolioState {
    HWND hWnd = nullptr;
    HWND hPending = nullptr, hOrders = nullptr, hDetails = nullptr, hButton = nullptr;
    HWND hSummary = nullptr, hOpen = nullptr;   // Order Summary and Open Positions
    bool bWarningBox = true;  // "Warning Box" of "Cancel All"
    bool bOtherUsers = true;  // "Other Users" of "Cancel && Cancel/Replace"
};
PortfolioState s_state;
// The symbol and route texts of the orders stored from pending events, by store id: the store
// record keeps neither as text.
struct StoredTexts {
    std::string symbol;
};
std::map<int, StoredTexts> s_texts;
// Set once the Order Details table shows the reports' rows: it is no longer rebuilt from the store.
bool s_bReportRows = false;

enum {
    CMD_CANCEL_PENDING = 9008, CMD_TO_MARKET = 9021, CMD_CANCEL_SYMBOL = 9580,
    CMD_CANCEL_BUYS = 6919, CMD_CANCEL_SELLS = 6920, CMD_CANCEL_NONGTC = 9077, CMD_CANCEL_ALL = 6921,
    CMD_CANCEL_THIS = 6918, CMD_DELETE_AWAY = 9072, CMD_WARNING_BOX = 8605, CMD_OTHER_USERS = 8606,
};

const char* SymbolText(const KDF_ORDER_REC& o)
{
    auto it = s_texts.find(o.nOrderId);
    if (it != s_texts.end())
        return it->second.symbol.c_str();
    if (!QBuf || o.nSymbolIndex < 1 || o.nSymbolIndex > g_nSymbolsAdded)
        return "";
    return QBuf[o.nSymbolIndex].szSymbol;
}

void AddRows(const KDF_ORDER_REC& o)
{
    tdWinTableRec* to = WtFromWindow(s_state.hOrders);
    tdWinTableRec* td = WtFromWindow(s_state.hDetails);
    ORDERSREC1 orow;
    BuildOrdersRec(&o, &orow);
    // An order stored from a pending event keeps its symbol text here when the symbol table has
    // no entry for it.
    if (!orow.Common.pszSymbol || !*orow.Common.pszSymbol)
        orow.Common.pszSymbol = SymbolText(o);
    if (to)
        WtDo(to, WT_ROW_ADD, -1, &orow);
    // Until the first report arrives, the Order Details table lists the stored orders.
    DETAILREC drow;
    memset(&drow, 0, sizeof drow);
    drow.OrderNo[0] = o.nKeyHigh;
    drow.OrderNo[1] = o.nKeyLow;
    memcpy(drow.OrderNoLong, o.szOrderNo, sizeof drow.OrderNoLong - 1);
    snprintf(drow.szSymbol, sizeof drow.szSymbol, "%s", orow.Common.pszSymbol);
    snprintf(drow.szAction, sizeof drow.szAction, "%s", orow.Common.pszAction);
    snprintf(drow.szStatus, sizeof drow.szStatus, "%s", orow.Common.pszStatus);
    snprintf(drow.User, sizeof drow.User, "%s", orow.Common.pszUser);
    snprintf(drow.Account, sizeof drow.Account, "%s", orow.Common.pszAccount);
    drow.BatchOrder = o.nTrade404;
    drow.Shares = o.nShares;
    if (td && !s_bReportRows)
        WtDo(td, WT_ROW_ADD, -1, &drow);
}

// The pending table takes its rows from the record store's order events, as the Pending
// Orders window's does: the subscription replays the stored orders at once.
void SubscribePendingRows(HWND hHost)
{
    tdWinTableRec* t = WtFromWindow(s_state.hPending);
    if (t && g_Kdf.InsertTask(1, 0, EQ_PendingSvcTask, hHost, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1, true) <= 0)
        LogEvent("Portfolio: the pending table's order task could not be made");
}

void UnsubscribePendingRows(HWND hHost)
{
    g_Kdf.DeleteOwnerTasks(hHost);
    if (s_state.hPending) {
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(s_state.hPending));
        if (tdWinTableRec* t = WtFromWindow(s_state.hPending)) WtClearRows(t, 0);
    }
}

void Rebuild()
{
    HWND ah[] = {s_state.hOrders, s_state.hDetails};
    for (HWND h : ah)
        if (tdWinTableRec* t = WtFromWindow(h))
            if (h != s_state.hDetails || !s_bReportRows)
                WtClearRows(t, 0);
    int nCount = g_Kdf.GetOrderCount();
    const char* pszLogin = GetLoginAccount();
    for (int i = 1; i < nCount; ++i) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        if (g_Kdf.GetOrderRec(i, &o) <= 0)
            continue;
        o.nOrderId = i;
        if (!o.pszAccount || _stricmp(o.pszAccount, pszLogin) != 0)
            continue;
        AddRows(o);
    }
    // The pending rows stay where they are (their order tasks carry them): each is rebuilt from
    // its stored order.
    if (tdWinTableRec* t = WtFromWindow(s_state.hPending)) {
        for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
            PENDINGREC1 row;
            KDF_ORDER_REC o;
            memset(&o, 0, sizeof o);
            if (WtDo(t, WT_ROW_READAT, i, &row) < 0 || g_Kdf.GetOrderRec(row.Common.iOrderId, &o) <= 0)
                continue;
            o.nOrderId = row.Common.iOrderId;
            PENDINGREC1 fresh;
            BuildPendingRec(&o, &fresh);
            WtDo(t, WT_ROW_WRITEAT, i, &fresh);
        }
    }
    for (HWND h : ah)
        InvalidateRect(h, nullptr, FALSE);
    InvalidateRect(s_state.hPending, nullptr, FALSE);
}

// The page's commands: a pop-up of the "Orders" button and of the context-menu key.
HMENU BuildMenu()
{
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_PENDING, "Cancel Pending Order");
    AppendMenuA(hMenu, MF_STRING, CMD_TO_MARKET, "Change to MKT Order");
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_SYMBOL, "Cancel All for Symbol");
    AppendCxlRepMenuItems(hMenu);
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_BUYS, "Cancel All Buys");
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_SELLS, "Cancel All Sells/Shorts");
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_NONGTC, "Cancel All Non-GTCs");
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_ALL, "Cancel All Orders");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_THIS, "Cancel This Order");
    AppendMenuA(hMenu, MF_STRING, CMD_DELETE_AWAY, "Delete AWAY Order");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING | (s_state.bWarningBox ? MF_CHECKED : 0), CMD_WARNING_BOX, "Cancel All: Warning Box");
    AppendMenuA(hMenu, MF_STRING | (s_state.bOtherUsers ? MF_CHECKED : 0), CMD_OTHER_USERS,
                "Cancel && Cancel/Replace: Other Users");
    return hMenu;
}

// The focus row of a table, read into the buffer; its physical row, or -1.
int FocusRow(HWND hTable, void* pRow)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t)
        return -1;
    tdWtCellPos pos = {};
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0)
        return -1;
    int nRow = WtDisplayToRow(t, 0, pos.row);
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, pRow) < 0)
        return -1;
    return nRow;
}

void OnCommand(HWND hWnd, int nCmd)
{
    PENDINGREC1 p;
    memset(&p, 0, sizeof p);
    switch (nCmd) {
    case CMD_CANCEL_PENDING:
        if (FocusRow(s_state.hPending, &p) >= 0)
            CancelOrder(hWnd, &p, CANCEL_MODE_CONFIRM, false);
        break;
    case CMD_TO_MARKET:
        if (FocusRow(s_state.hPending, &p) >= 0)
            CancelOrder(hWnd, &p, CANCEL_MODE_TO_MARKET, false);
        break;
    case CMD_CANCEL_SYMBOL:
        if (FocusRow(s_state.hPending, &p) >= 0)
            CancelAllForSymbol(p.Common.pszSymbol, 40, hWnd);
        break;
    case CMD_CANCEL_BUYS: CancelAllBuys(40); break;
    case CMD_CANCEL_SELLS: CancelAllSells(40); break;
    case CMD_CANCEL_NONGTC: CancelAllNonGtc(40); break;
    case CMD_CANCEL_ALL: SendCancelAllForLogin(hWnd, 40); break;
    case CMD_CANCEL_THIS: {
        ORDERSREC1 o;
        int nRow = FocusRow(s_state.hOrders, &o);
        CancelSelectedOrder(nRow, hWnd, WtFromWindow(s_state.hOrders));
        break;
    }
    case CMD_DELETE_AWAY: {
        ORDERSREC1 o;
        SendCancelAway(FocusRow(s_state.hOrders, &o), hWnd, WtFromWindow(s_state.hOrders));
        break;
    }
    case CMD_WARNING_BOX:
        SetPortfolioCancelSettings(!s_state.bWarningBox, s_state.bOtherUsers);
        break;
    case CMD_OTHER_USERS:
        SetPortfolioCancelSettings(s_state.bWarningBox, !s_state.bOtherUsers);
        break;
    default: RunCxlRepPageCommand(hWnd, nCmd, s_state.hPending, s_state.hOrders); break;
    }
}

HWND MakeTable(HWND hParent, int nId, const char* pszConfig)
{
    HWND h = CreateWindowExA(0, "WinTbl", pszConfig, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, hParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), g_Host.hInstance, nullptr);
    tdWinTableRec* t = WtFromWindow(h);
    if (t && WtLoadConfigResource(t, pszConfig) < 0)
        LogEvent("Portfolio: table configuration %s missing", pszConfig);
    if (t) {
        // Until the page colour files are read: dark text on white, buys green, sells red.
        WtSet(t, WT_COLOR_DEFAULT, 2, RGB(0, 0, 0), (int)RGB(255, 255, 255));
        WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    }
    return h;
}

const int kButtonBar = 24;
const int CMD_MENU_BUTTON = 8600;

void Layout(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    MoveWindow(s_state.hButton, 2, 2, 80, kButtonBar - 4, TRUE);
    HWND ah[] = {s_state.hPending, s_state.hOrders, s_state.hDetails, s_state.hSummary, s_state.hOpen};
    const int n = sizeof ah / sizeof ah[0], cy = (rc.bottom - kButtonBar) / n;
    for (int i = 0; i < n; ++i)
        MoveWindow(ah[i], 0, kButtonBar + i * cy, rc.right, i + 1 < n ? cy : rc.bottom - kButtonBar - i * cy, TRUE);
}

void ShowPageMenu(HWND hWnd, int x, int y)
{
    if (x == -1 && y == -1) { // from the keyboard: under the button (or the window's corner)
        RECT rc;
        GetWindowRect(s_state.hButton ? s_state.hButton : hWnd, &rc);
        x = rc.left;
        y = rc.bottom;
    }
    HMENU hMenu = BuildMenu();
    int nCmd = TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, x, y, 0, hWnd, nullptr);
    DestroyMenu(hMenu);
    if (nCmd > 0)
        OnCommand(hWnd, nCmd);
}

// The host window's own procedure, which the page calls for everything it does not take.
WNDPROC s_pfnHostProc = nullptr;

void Detach()
{
    s_state.hWnd = s_state.hPending = s_state.hOrders = s_state.hDetails = s_state.hButton = nullptr;
    s_state.hSummary = s_state.hOpen = nullptr;
    s_bReportRows = false;
}

LRESULT CALLBACK PageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfn = s_pfnHostProc;
    switch (uMsg) {
    case WM_SIZE: {
        LRESULT lr = CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
        Layout(hWnd);
        return lr;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == CMD_MENU_BUTTON && reinterpret_cast<HWND>(lParam) == s_state.hButton) {
            ShowPageMenu(hWnd, -1, -1);
            return 0;
        }
        break;
    case UM_ADDAGGROW: BuildAggRec(hWnd, (int)wParam, reinterpret_cast<const DETAILREC*>(lParam)); return 0;
    case UM_POSITIONRECORD: UpdateOpenPosition(hWnd, 0, reinterpret_cast<const tdDbPositionRec*>(lParam)); return 0;
    case WM_CONTEXTMENU: ShowPageMenu(hWnd, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    case WM_NOTIFY:
        if (OnCxlRepPageNotify(hWnd, reinterpret_cast<const NMHDR*>(lParam), s_state.hPending))
            return 0;
        break;
    case WM_SETTEXT: // the page's caption holds, whatever the host sets
        return CallWindowProcA(pfn, hWnd, uMsg, wParam, reinterpret_cast<LPARAM>("Pending Orders"));
    case WM_DESTROY:
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfn));
        UnsubscribePendingRows(hWnd);
        Detach();
        return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
    default: break;
    }
    return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
}

HWND s_hOwnWindow = nullptr;

LRESULT CALLBACK OwnWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NCDESTROY && hWnd == s_hOwnWindow)
        s_hOwnWindow = nullptr;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

bool RegisterClassOnce()
{
    static bool s_bDone = false;
    if (s_bDone)
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    s_bDone = RegisterClassA(&wc) != 0;
    return s_bDone;
}

} // namespace

// The login account's positions, orders and executions that came before the window, replayed
// into its pages as an account reload: the summary from the orders, the executions listed only.
static void ReplayAccountRows(HWND hHost)
{
    const char* pszLogin = GetLoginAccount();
    if (pszLogin && *pszLogin) {
        const bool bWasReloading = g_bAccountReloading;
        g_bAccountReloading = true;
        for (tdDbPositionRec* p = FirstAccountPosition(pszLogin); p; p = NextAccountPosition(pszLogin))
            UpdateOpenPosition(hHost, 0, p);
        for (tdBigTradeRec* t = FirstAccountTrade(pszLogin); t; t = NextAccountTrade(pszLogin))
            UpdatePositionRows(hHost, 0, t);
        ReloadAccountExecs(pszLogin);
        g_bAccountReloading = bWasReloading;
    }
}

void AttachPortfolioPage(HWND hHost)
{
    if (!hHost || s_state.hWnd)
        return;
    s_state.hWnd = hHost;
    // What the host showed before the page (a placeholder's note) goes out of sight.
    for (HWND h = GetWindow(hHost, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        ShowWindow(h, SW_HIDE);
    s_state.hButton = CreateWindowExA(0, "BUTTON", "&Orders", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 2, 2, 80, 20, hHost,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(CMD_MENU_BUTTON)),
                                      GetModuleHandleA(nullptr), nullptr);
    s_state.hPending = MakeTable(hHost, 5957, "PendingDataTbl");
    s_state.hOrders = MakeTable(hHost, 6527, "OrdersWinTbl");
    s_state.hDetails = MakeTable(hHost, 6526, "OrdDetWinTbl");
    s_state.hSummary = MakeTable(hHost, PORT_TABLE_ORDER_SUMMARY, "OrderSummaryWinTbl");
    s_state.hOpen = MakeTable(hHost, PORT_TABLE_OPEN_POSITIONS, "EqOpenWinTbl");
    s_pfnHostProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PageProc)));
    SetWindowTextA(hHost, "Pending Orders");
    // A view opened fresh comes at its template's small size: the page's own default.
    RECT rc;
    GetWindowRect(hHost, &rc);
    if (rc.right - rc.left < 400 || rc.bottom - rc.top < 300)
        SetWindowPos(hHost, nullptr, 0, 0, 624, 473, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout(hHost);
    Rebuild();
    SubscribePendingRows(hHost);
    ReplayAccountRows(hHost);
}

void AdoptPortfolioPage(HWND hHost)
{
    if (!hHost || FindPortfolioWindow())
        return;
    s_state.hWnd = hHost;
    s_state.hPending = GetDlgItem(hHost, 5957);
    s_state.hOrders = GetDlgItem(hHost, 6527);
    s_state.hDetails = GetDlgItem(hHost, 6526);
    s_state.hSummary = FindPageTable(hHost, PORT_TABLE_ORDER_SUMMARY);
    s_state.hOpen = FindPageTable(hHost, PORT_TABLE_OPEN_POSITIONS);
    s_state.hButton = nullptr;
    Rebuild();
    SubscribePendingRows(hHost);
    ReplayAccountRows(hHost);
}

void ShowPortfolioPageMenu(HWND hHost, int x, int y)
{
    if (hHost && s_state.hWnd == hHost)
        ShowPageMenu(hHost, x, y);
}

void ReleasePortfolioPage(HWND hHost)
{
    if (hHost && s_state.hWnd == hHost) {
        UnsubscribePendingRows(hHost);
        Detach();
    }
}

HWND OpenPortfolioWindow(HWND hParent)
{
    if (HWND h = FindPortfolioWindow())
        return h;
    if (!RegisterClassOnce())
        return nullptr;
    s_hOwnWindow = CreateWindowExA(0, kClass, "Pending Orders", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 32, 37, 624, 473,
                                   hParent, nullptr, GetModuleHandleA(nullptr), nullptr);
    AttachPortfolioPage(s_hOwnWindow);
    return s_hOwnWindow;
}

HWND FindPortfolioWindow() { return s_state.hWnd && IsWindow(s_state.hWnd) ? s_state.hWnd : nullptr; }

void SetPortfolioCancelSettings(bool bWarningBox, bool bOtherUsers)
{
    s_state.bWarningBox = bWarningBox;
    s_state.bOtherUsers = bOtherUsers;
}

// The settings are read from the open window at each use: without one they are off.
bool PortfolioWarningBox() { return FindPortfolioWindow() && s_state.bWarningBox; }
bool PortfolioOtherUsers() { return FindPortfolioWindow() && s_state.bOtherUsers; }

void RunPortfolioCommand(int nCmd)
{
    if (HWND h = FindPortfolioWindow())
        OnCommand(h, nCmd);
}

void OnPortfolioOrderEvent(int nEvent, const void* pRecord)
{
    if ((nEvent == OE_MONITOR_PENDING || nEvent == OE_MONITOR_TRADE) && pRecord)
        StorePendingTrade(static_cast<const tdBigTradeRec*>(pRecord));
    if (FindPortfolioWindow())
        Rebuild();
}

void BeginPortfolioReportRows(HWND hWnd)
{
    if (!hWnd || hWnd != FindPortfolioWindow() || s_bReportRows)
        return;
    s_bReportRows = true;
    if (tdWinTableRec* t = WtFromWindow(s_state.hDetails))
        WtClearRows(t, 0);
}

void StorePendingTrade(const tdBigTradeRec* pTrade)
{
    if (!pTrade)
        return;
    const tdTradeRec& t = pTrade->Trade;
    char szOrderNo[20];
    size_t n = strnlen(t.szOrderNo, sizeof szOrderNo - 1);
    memcpy(szOrderNo, t.szOrderNo, n);
    szOrderNo[n] = 0;
    if (!szOrderNo[0])
        return;
    // The order record and its event come from the trade reports' one path.
    ORDERSREC1 row;
    UpdatePortfolioFromTrade(nullptr, (int8_t)t.bStatus + 100, 1, 0, 0, nullptr, pTrade, &row);
    int nId = g_Kdf.FindOrderId(szOrderNo);
    if (nId <= 0 || nId == KDF_ERR_FAIL) {
        LogEvent("Portfolio: order %s not stored (%d)", szOrderNo, nId);
        return;
    }
    char sz[24];
    auto text = [&](const char* p, size_t cch) {
        size_t k = strnlen(p, cch < sizeof sz - 1 ? cch : sizeof sz - 1);
        memcpy(sz, p, k);
        sz[k] = 0;
        return sz;
    };
    s_texts[nId].symbol = text(t.szSymbol, 19);
}
