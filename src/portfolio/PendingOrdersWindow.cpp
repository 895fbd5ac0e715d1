// The Pending Orders window (view 6878, view type 41): the pending table of the current
// account's working orders, its cancel buttons, its menu and double click, the store
// subscription that fills it and the page record it keeps.
#include "portfolio/PendingOrders.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "../../resources/pending_ids.h"
#include "WinTbl.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountMonitorWindow.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "portfolio/CxlRepConfirm.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioAccount.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioWindowRec.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

const char kSource[] = "EQPending";
// The page record's name: read and written under the same name, so the window's rectangle and
// link letters survive it.
const char kPageRecord[] = ".EQ1";
const char kTableSettings[] = "EQpage1D.def";
const int kLongDataBytes = 44;
const int kHotButtonBar = 25;

enum {
    CMD_CXLREP = 9006, CMD_CANCEL = 9008, CMD_TO_MARKET = 9021, CMD_SPAWN = 9082, CMD_SPAWN_LEAVES = 9262,
    CMD_CANCEL_SYMBOL = 9580, CMD_EXTENDED_DATA = 14200, CMD_CANCEL_BUYS = 6919, CMD_CANCEL_SELLS = 6920,
    CMD_CANCEL_NONGTC = 9077, CMD_CANCEL_ALL = 6921,
};
const UINT kGrey = MF_GRAYED, kEnabled = MF_ENABLED;

HWND s_hWindow = nullptr;
// The options the page reads when no Portfolio window is open.
PortfolioWindowRec s_options;
bool s_bOptionsRead = false;

void LogStore(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

HWND TableWindow(HWND hWnd) { return hWnd ? GetDlgItem(hWnd, PENDING_TABLE_ID) : nullptr; }
tdWinTableRec* Table(HWND hWnd) { return WtFromWindow(TableWindow(hWnd)); }

// The row of the notification cell (physical row in the event cell); -1 when none.
int EventRow(tdWinTableRec* t, PENDINGREC1* pRow)
{
    int nRow = t->eventCell.row;
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, pRow) < 0) return -1;
    return nRow;
}

bool IsOwnUser(const PENDINGREC1& r)
{
    const char* pszLogin = GetLoginUser();
    return r.Common.pszUser && pszLogin && _strnicmp(r.Common.pszUser, pszLogin, 16) == 0;
}

bool HasAlgoText(const PENDINGREC1& r) { return r.pszAlgoText && *r.pszAlgoText; }

// A spread order's row: the complex order's own row (the spread ticket replaces those).
bool IsSpreadRow(const PENDINGREC1& r) { return IsComplexPendingRow(r); }

// The least table menu of the page (the page menu builder's items that the notifications set).
void BuildTableMenu(tdWinTableRec* t)
{
    static const struct { int nCmd; const char* pszText; } kItems[] = {
        {CMD_CXLREP, "Cancel/Replace"}, {CMD_CANCEL, "Cancel Pending Order"}, {CMD_TO_MARKET, "Change to MKT Order"},
        {CMD_CANCEL_SYMBOL, "Cancel All for Symbol"}, {CMD_SPAWN, "Spawn Order Ticket"},
        {CMD_SPAWN_LEAVES, "Spawn Leaves Ticket"}, {CMD_EXTENDED_DATA, "Extended Order Data"}, {0, nullptr},
        {CMD_CANCEL_BUYS, "Cancel All Buys"}, {CMD_CANCEL_SELLS, "Cancel All Sells/Shorts"},
        {CMD_CANCEL_NONGTC, "Cancel All Non-GTCs"}, {CMD_CANCEL_ALL, "Cancel All Orders"},
    };
    WtClearMenu(t);
    for (const auto& it : kItems) {
        if (it.nCmd) WtAddMenuItem(t, 0, MF_STRING, it.nCmd, it.pszText);
        else WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr);
    }
}

// The state colours of the rows where the page's colour table holds none yet: the sides, a
// replace under way, stops, rejects and part fills stay readable on white.
void DefaultStateColors(tdWinTableRec* t)
{
    static const COLORREF kText[] = {RGB(0, 0, 0), RGB(0, 0, 160), RGB(200, 0, 0), RGB(0, 128, 0), RGB(128, 0, 128),
                                     RGB(200, 100, 0), RGB(200, 0, 0), RGB(160, 0, 160), RGB(0, 0, 0)};
    for (int i = 1; i < (int)(sizeof kText / sizeof kText[0]); ++i) {
        tdWtColorIndexRec e;
        if (WtGetColorIndex(t, i, &e) == 0) continue;
        WtSetColorIndexColors(t, i, kText[i], i == 8 ? RGB(255, 255, 160) : RGB(255, 255, 255));
    }
}

void Layout(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    // The hot-button bar shows only while hot buttons are on and one is defined.
    ShowHotButtonBarOf(hWnd, PENDING_VIEW_TYPE);
    LayoutHotButtons(hWnd);
    const int y = HotButtonBarShown(hWnd) ? kHotButtonBar : 0;
    MoveWindow(TableWindow(hWnd), 0, y, rc.right, rc.bottom - y, TRUE);
}

void SubscribeOrders(HWND hWnd)
{
    tdWinTableRec* t = Table(hWnd);
    int rc = g_Kdf.InsertTask(1, 0, EQ_PendingSvcTask, hWnd, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1, true);
    if (rc <= 0) LogStore(387, "Insert Orders Task failed on fneqpage1WndProc", -1);
}

bool OnCreate(HWND hWnd)
{
    return !g_Host.pfnInitViewRecords || g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), PENDING_VIEW_TYPE, nullptr);
}

void OnInit(HWND hWnd)
{
    HVIEW v = vwGetView(hWnd);
    AllocViewData(v, kLongDataBytes);
    s_hWindow = hWnd;
    if (!s_bOptionsRead && !FindPortfolioAnalysis()) {
        memset(&s_options, 0, sizeof s_options);
        LoadPortfolioOptions(&s_options);
        s_bOptionsRead = true;
    }
    LoadPendingPage(kPageRecord, hWnd, 0);
    // The caption names the account, as the other page windows' do ("Orders-DEMO1").
    vwSetViewCaption(v, PageAccountText("Pending Orders", GetLoginAccount()).c_str());
    tdWinTableRec* t = Table(hWnd);
    if (t) {
        SetPendingColors(hWnd, nullptr);
        DefaultStateColors(t);
        SetCancelBitmaps(t);
        BuildTableMenu(t);
    }
    LoadPortfolioHotButtons(hWnd);
    Layout(hWnd);
    SubscribeOrders(hWnd);
}

void OnDestroy(HWND hWnd)
{
    HVIEW v = vwGetView(hWnd);
    if (g_Kdf.DeleteOwnerTasks(hWnd) != 0) LogStore(946, "Tasking was not killed on EQ1_ON_WM_DESTROY", -1);
    SavePendingPage(kPageRecord, hWnd, 0);
    if (tdWinTableRec* t = Table(hWnd)) WtSaveSettings(t, kTableSettings, 3);
    ClearPendingTable(hWnd, 0);
    FreeViewData(v);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, v);
    if (s_hWindow == hWnd) s_hWindow = nullptr;
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

// ---- Notifications ----

void OnMenuOpening(tdWinTableRec* t)
{
    static const int kPerOrder[] = {CMD_CXLREP, CMD_CANCEL, CMD_TO_MARKET, CMD_CANCEL_SYMBOL};
    static const int kSpawn[] = {CMD_SPAWN, CMD_SPAWN_LEAVES};
    static const int kWhole[] = {CMD_CANCEL_BUYS, CMD_CANCEL_SELLS, CMD_CANCEL_NONGTC, CMD_CANCEL_ALL};
    for (int n : kPerOrder) WtSetMenuItemState(t, 0, n, kEnabled);
    for (int n : kSpawn) WtSetMenuItemState(t, 0, n, kEnabled);
    WtSetMenuItemState(t, 0, CMD_EXTENDED_DATA, kGrey);
    PENDINGREC1 r;
    const bool bRead = EventRow(t, &r) >= 0;
    if (bRead && IsExtendedOrder(r.Common.szOrderNo)) {
        for (int n : kPerOrder)
            if (n != CMD_CANCEL_SYMBOL) WtSetMenuItemState(t, 0, n, kGrey);
        for (int n : kSpawn) WtSetMenuItemState(t, 0, n, kGrey);
        WtSetMenuItemState(t, 0, CMD_EXTENDED_DATA, kEnabled);
    }
    if (bRead && IsSpreadRow(r)) WtSetMenuItemState(t, 0, CMD_EXTENDED_DATA, kGrey);
    const tdWtCellPos& c = t->eventCell;
    if ((t->stateFlags & 0x8) || c.pane < 0 || c.row < 0 || c.col < 0) {
        for (int n : kPerOrder) WtSetMenuItemState(t, 0, n, kGrey);
        for (int n : kSpawn) WtSetMenuItemState(t, 0, n, kGrey);
    }
    const bool bEmpty = WtGet(t, WT_ROW_COUNT, 0, nullptr) <= 0;
    for (int n : kWhole) WtSetMenuItemState(t, 0, n, bEmpty ? kGrey : kEnabled);
    if (!bRead) return;
    if (IsComplexMemberRow(r) && !(g_uLoginFeatureMask & 0x4000000)) WtSetMenuItemState(t, 0, CMD_TO_MARKET, kGrey);
    if ((GetOrderRouteBits(&r.Common) & 0x10) || IsSpreadRow(r)) WtSetMenuItemState(t, 0, CMD_CXLREP, kGrey);
}

// A cancel/replace of a row: the order tickets' replace over this window's own table.
void CancelReplaceRow(HWND hWnd, const PENDINGREC1& r) { CancelReplaceOrder(hWnd, &r, CXLREP_OWN_TABLE); }

void OnMenuCommand(HWND hWnd, tdWinTableRec* t, int nViewType)
{
    const int nCmd = WtTakeMenuCommand(t);
    switch (nCmd) {
    case CMD_CANCEL_BUYS: CancelAllBuys(nViewType); return;
    case CMD_CANCEL_SELLS: CancelAllSells(nViewType); return;
    case CMD_CANCEL_NONGTC: CancelAllNonGtc(nViewType); return;
    case CMD_CANCEL_ALL: SendCancelAllForLogin(hWnd, nViewType); return;
    default: break;
    }
    PENDINGREC1 r;
    if (EventRow(t, &r) < 0) return;
    switch (nCmd) {
    case CMD_CXLREP: CancelReplaceRow(hWnd, r); break;
    case CMD_CANCEL: CancelOrder(hWnd, &r, CANCEL_MODE_CONFIRM, false); break;
    case CMD_TO_MARKET: CancelOrder(hWnd, &r, CANCEL_MODE_TO_MARKET, false); break;
    case CMD_CANCEL_SYMBOL: CancelAllForSymbol(r.Common.pszSymbol, nViewType, hWnd); break;
    case CMD_SPAWN:
    case CMD_SPAWN_LEAVES: fnCancelAwayOrder(hWnd, nCmd, t); break;
    case CMD_EXTENDED_DATA: ShowOrderRowExtendedData(hWnd, r.Common, r.pszAlgoText); break;
    default: break;
    }
}

void OnLeftButton(HWND hWnd, tdWinTableRec* t, int nViewType)
{
    const tdWtCellPos c = t->eventCell;
    if (c.col < 0 || c.pane < 0 || (t->stateFlags & 0x4)) return;
    if (c.col == 0 && c.row == -1) {
        if (!PendingPageOptions()->bHideCancelAll) SendCancelAllForLogin(hWnd, nViewType);
        return;
    }
    if (c.row < 0 || WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) <= 0) return;
    PENDINGREC1 r;
    if (WtDo(t, WT_ROW_READ, c.row, &r) < 0) return;
    if (c.col == 0) {
        // The button of an own order asks first while the "Own User" warning is on; another
        // user's order is warned about by the cancel itself.
        const bool bConfirm = IsOwnUser(r) && PendingPageOptions()->bWarnOwnUser;
        CancelOrder(hWnd, &r, bConfirm ? CANCEL_MODE_CONFIRM : CANCEL_MODE_NOW, false);
        return;
    }
    tdWtColumnRec* pCol = WtGetColumnRec(t, c.pane, c.col);
    if (pCol && pCol->fieldId == PENDING_FIELD_STRATEGY) {
        // The pane is the current one while the row's strategy shows.
        const int nSavedPane = t->curPane;
        t->curPane = c.pane;
        ShowOrderRowStrategy(hWnd, r.Common, true, r.pszAlgoText);
        t->curPane = nSavedPane;
    }
}

void OnDoubleClick(HWND hWnd, tdWinTableRec* t)
{
    const tdWtCellPos c = t->eventCell;
    if (c.col < 1 || c.pane < 0 || c.row < 0 || (t->stateFlags & 0x4)) return;
    if (WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) <= 0) return;
    PENDINGREC1 r;
    if (WtDo(t, WT_ROW_READ, c.row, &r) < 0) return;
    if ((GetOrderRouteBits(&r.Common) & 0x10) || IsSpreadRow(r)) return;
    if (g_PortfolioOptions.bCanRepDblClk) CancelReplaceRow(hWnd, r);
    else CancelOrder(hWnd, &r, CANCEL_MODE_NOW, false);
}

LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
    const int nId = LOWORD(wParam);
    if (nId == PENDING_TABLE_ID && lParam) {
        PendingTableNotify(hWnd, PENDING_VIEW_TYPE, HIWORD(wParam));
        return 0;
    }
    if (nId >= PENDING_HOTBUTTON_FIRST && nId <= PENDING_HOTBUTTON_LAST) {
        if (HIWORD(wParam) == BN_CLICKED) RunPortfolioHotButton(hWnd, nId, PENDING_TABLE_ID);
        return 0;
    }
    return DefViewProc(hWnd, WM_COMMAND, wParam, lParam);
}

} // namespace

PortfolioWindowRec* PendingPageOptions()
{
    if (HWND h = FindPortfolioAnalysis())
        if (PortfolioWindowRec* r = PortfolioRecordOf(h)) return r;
    return &s_options;
}

int PendingTableNotify(HWND hWnd, int nViewType, int nCode)
{
    tdWinTableRec* t = Table(hWnd);
    if (!t) return 0;
    switch (nCode) {
    case WTN_SETFOCUS:
    case WTN_KILLFOCUS: UpdateWindow(TableWindow(hWnd)); break;
    case WTN_MENUCOMMAND: OnMenuCommand(hWnd, t, nViewType); break;
    case WTN_POPUPMENU: OnMenuOpening(t); break;
    case WTN_LBUTTONDOWN: OnLeftButton(hWnd, t, nViewType); break;
    case WTN_LBUTTONDBLCLK: OnDoubleClick(hWnd, t); break;
    default: break;
    }
    return 1;
}

HWND FindPendingOrdersWindow() { return s_hWindow && IsWindow(s_hWindow) ? s_hWindow : nullptr; }

LRESULT CALLBACK fneqpage1WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd)) return -1;
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInit(hWnd);
        return TRUE;
    case WM_SIZE: Layout(hWnd); break;
    case WM_COMMAND: return OnCommand(hWnd, wParam, lParam);
    case 5007: SetPendingColors(hWnd, nullptr); return 0;   // UM_VIEWREFRESH
    case 5044: SetupPendingColors(hWnd); return 0;           // the colour set-up
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        if (uMsg == WM_MDIACTIVATE || LOWORD(wParam) != WA_INACTIVE) SetFocus(TableWindow(hWnd));
        break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenPendingOrdersWindow(HWND hParent, int nMode)
{
    if (HWND h = FindPendingOrdersWindow()) {
        if (GetParent(h) && !g_Host.bFreeWindows) SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else SetForegroundWindow(h);
        return h;
    }
    if (!OpenerMayOpenView()) return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_PENDING_ORDERS, hParent, fneqpage1WndProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    (void)nMode;
    // The default rectangle; a saved one comes with the page record.
    vwSetViewPosition(v, 32, 37, 624, 473, VWP_SIZE | VWP_PIXELS);
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, nullptr);
    int nShown = g_Host.bFreeWindows ? vwShowView(v) : vwShowMDIChildView(v);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return nullptr;
    }
    return hWnd;
}

namespace {
// The installation's bitmaps, read from the installation directory (the current directory) and
// kept by their full path; null while the file is missing (the button then shows its text).
// LoadImage given a bare name may take a file of the program's own folder instead.
HBITMAP CachedFileBitmap(const char* pszName)
{
    char szPath[MAX_PATH];
    DWORD n = GetFullPathNameA(pszName, sizeof szPath, szPath, nullptr);
    if (n == 0 || n >= sizeof szPath) return nullptr;
    struct Entry { std::string path; HBITMAP h; };
    static std::vector<Entry> s_cache;
    for (const Entry& e : s_cache)
        if (_stricmp(e.path.c_str(), szPath) == 0) return e.h;
    // A file that is missing now may be installed later: only a bitmap read is kept.
    HBITMAP h = static_cast<HBITMAP>(LoadImageA(nullptr, szPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (h) s_cache.push_back({szPath, h});
    return h;
}
} // namespace

void SetCancelBitmaps(tdWinTableRec* t)
{
    if (!t) return;
    const bool bType1 = g_Host.nInstallType == 1;
    WtSetLabelMode(t, bType1 ? 4 : 1);
    WtSetLabelBitmap(t, CachedFileBitmap(bType1 ? "cancel2.bmp" : "cancel1.bmp"), nullptr, 59, 16);
    // The header follows the Portfolio window's rule: grey while Hide Cancel All Button is on.
    SetCancelAllBitmap(t, !PendingPageOptions()->bHideCancelAll);
}

void SetCancelAllBitmap(tdWinTableRec* t, bool bAvailable)
{
    if (!t) return;
    if (bAvailable) WtSetLabelHeaderBitmap(t, CachedFileBitmap("canall.bmp"), 59, 17, 0);
    else WtSetLabelHeaderBitmap(t, CachedFileBitmap("canallGray.bmp"), 59, 16, 0);
}

void UpdateCancelAllBitmaps(bool bAvailable)
{
    if (!g_Host.pfnGetViewsOfType) return;
    // Account Monitor, Portfolio and Pending Orders windows: their Pending Orders table.
    for (int nType : {30, 40, 41}) {
        HWND ah[32] = {};
        const int n = g_Host.pfnGetViewsOfType(ah, nType, 32);
        for (int i = 0; i < n && i < 32; ++i) {
            HWND hTable = ah[i] ? GetDlgItem(ah[i], 5957) : nullptr;
            tdWinTableRec* t = WtFromWindow(hTable);
            if (!t) continue;
            SetCancelAllBitmap(t, bAvailable);
            InvalidateRect(hTable, nullptr, TRUE);
        }
    }
}
