// The Portfolio window (view 11500, view type 40): the tabbed pages over the Pending Orders
// table (a fixed pane, or the tab page 10 in the other style), its record with the options
// ("FillAlert.dat"), the tab switching with the pages' record-store tasks, the hot buttons, the
// page tables' commands and the window's menu commands; and the "Existing Portfolio Analysis
// Window" dialog (view 11700) that opens it by a saved portfolio name. At most one exists.
#include "portfolio/Portfolio.h"

#include <commctrl.h>
#include <ctype.h>
#include <math.h>
#include <string.h>

#include <new>
#include <string>

#include "../../resources/portfolio_ids.h"
#include "WinTbl.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "feed/FeedWindows.h"
#include "links/Kdf.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/StatusLine.h"
#include "orders/Level2Accounts.h"
#include "monitor/AccountMonitorWindow.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PortfolioAccount.h"
#include "portfolio/PageViews.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioWindowMsgs.h"
#include "portfolio/PositionPages.h"
#include "portfolio/SpreadOrders.h"
#include "portfolio/SummaryPages.h"
#include "quotes/QuotePage.h"
#include "quotes/Quotes.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

int __cdecl EQ_ClosedPositionsSvcTask(KDF_TASK*);
int __cdecl EQ_StakewellSvcTask(KDF_TASK*);

namespace {

const int kViewType = 40;
const int kPendingPaneHeight = 140;
const int kHotButtonBar = kHotButtonBarHeight;
const int kDefaultWidth = 634, kDefaultHeight = 296;
const int kMinTrackWidth = 440, kMinTrackHeight = 341;
enum {
    CMD_HEDGE_POSITIONS = 6419, CMD_TOGGLE_STYLE = 6929, CMD_EXPORT_CSV = 9007, CMD_COLORS_FONTS = 5550,
    CMD_RESET_DEFAULTS = 5013, CMD_STOCK_LOAN = 8103, CMD_PAGE_PENDING = 6511, CMD_PAGE_EXPORT = 6512,
    CMD_EXPORT_TEXT = 6020, CMD_PRINT_TABLES = 5574, CMD_REDISPLAY_FILLS = 8642, CMD_REDISPLAY_SYSMSG = 8643,
    CMD_LOOKUP_SYMBOL = 5089, CMD_EXERCISE_OPTION = 7778,
};
enum { UM_COLOR_SETUP = 5044, UM_RUNNING_SORT = 1039, UM_OPEN_POS_ROW = 5048, UM_FREE_VIEW = 5011 };
// 1026: the window (the Bid/Offer ticket, or 0) told of removed pending rows; 2019: a profile
// applied, its trade defaults in lParam.
enum { UM_PENDING_NOTIFY_WINDOW = 1026, UM_APPLY_PROFILE = 2019 };
// Rows handed to the window: a position record (6023), an Open Positions row (6024) and an Order
// Details row for the Order Summary (6534); a font for every page table (5053).
enum { UM_POSITION_ROWS = 6023, UM_OPEN_POS_BUILD = 6024, UM_SUMMARY_ROWS = 6534, UM_SETFONT = 5053 };

HWND s_hWindow = nullptr;
bool s_bOpen = false;        // set by the opener once the window shows, cleared when it goes
bool s_bInitialised = false;
bool s_bClosing = false;
int s_cyPendingPane = kPendingPaneHeight; // the Pending Orders pane under the splitter bar
int s_nRememberedTab = -1;   // the tab before the last change (the Trade Export tab returns to it)
unsigned s_uWindowFlags = 0; // 0x2: in style 1, a page other than Pending Orders shows
float s_fOpenPosScale = 0.0f;
bool s_bSpinnerSign = false; // the order ticket defaults' "Spinner: Use Sign"
char s_szPortfolioName[80] = "";
PortfolioWindowState s_lastSort = {-1, -1};

HWND Tabs(HWND hWnd) { return GetDlgItem(hWnd, IDC_PORT_TABS); }

HWND PageTable(HWND hWnd, int nPage)
{
    int nId = nPage >= 0 && nPage < PORT_PAGE_COUNT ? PortPageTable[nPage].tableId : 0;
    return nId ? GetDlgItem(hWnd, nId) : nullptr;
}

int TabPage(HWND hTabs, int nTab)
{
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (nTab < 0 || !SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&item)))
        return -1;
    return static_cast<int>(item.lParam);
}

int TabOfPage(HWND hWnd, int nPage)
{
    HWND hTabs = Tabs(hWnd);
    int n = hTabs ? static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < n; ++i)
        if (TabPage(hTabs, i) == nPage)
            return i;
    return -1;
}

int SelectedPage(HWND hWnd)
{
    HWND hTabs = Tabs(hWnd);
    return hTabs ? TabPage(hTabs, static_cast<int>(SendMessageA(hTabs, TCM_GETCURSEL, 0, 0))) : -1;
}

bool HotButtonsShown() { return (g_PortfolioOptions.uHotButtonFlags & 0x4) != 0; }

// Tabs on top, the selected page's table under them; the Pending Orders pane at the bottom
// while it is no tab, with the hot buttons over it when they are shown.
void Layout(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    HWND hTabs = Tabs(hWnd);
    bool bPane = g_nPortfolioWindowStyle != 1;
    const int cyTabs = 24;
    // The splitter bar sits over the Pending Orders pane while that is no tab.
    HWND hBar = GetDlgItem(hWnd, IDC_PORT_SIZEBAR);
    const int cyBarLine = hBar && bPane ? 5 : 0;
    int cyPane = bPane ? s_cyPendingPane : 0;
    if (cyPane > rc.bottom - cyTabs - cyBarLine) cyPane = rc.bottom - cyTabs - cyBarLine;
    if (!hBar && cyPane > rc.bottom / 2) cyPane = rc.bottom / 2;
    if (cyPane < 0) cyPane = 0;
    if (hBar) {
        if (bPane) MoveWindow(hBar, 0, rc.bottom - cyPane - cyBarLine, rc.right, cyBarLine, TRUE);
        ShowWindow(hBar, bPane ? SW_SHOWNA : SW_HIDE);
    }
    const int cyBelowPage = cyPane + cyBarLine; // the page above ends at the bar
    MoveWindow(hTabs, 0, 0, rc.right, cyTabs, TRUE);
    int nShown = SelectedPage(hWnd);
    bool bPendingShows = bPane || nShown == PORT_PAGE_PENDING;
    int yPending = bPane ? rc.bottom - cyPane : cyTabs;
    if (bPendingShows && HotButtonsShown()) ShowHotButtonBarOf(hWnd, kViewType);
    else for (int id = IDC_HOT_BUTTON_FIRST; id <= IDC_HOT_BUTTON_LAST; ++id) ShowWindow(GetDlgItem(hWnd, id), SW_HIDE);
    int cyBar = HotButtonBarShown(hWnd) ? kHotButtonBar : 0;
    LayoutHotButtons(hWnd, POINT{0, yPending});
    for (int i = 0; i < PORT_PAGE_COUNT; ++i) {
        HWND h = PageTable(hWnd, i);
        if (!h) continue;
        if (i == PORT_PAGE_PENDING && bPendingShows) {
            int y = yPending + cyBar, cy = bPane ? cyPane - cyBar : rc.bottom - cyTabs - cyBar;
            MoveWindow(h, 0, y, rc.right, cy > 0 ? cy : 0, TRUE);
            ShowWindow(h, SW_SHOWNA);
            continue;
        }
        bool bShow = i == nShown;
        if (bShow) MoveWindow(h, 0, cyTabs, rc.right, rc.bottom - cyTabs - cyBelowPage, TRUE);
        ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
    }
    LayoutSummaryPage(hWnd, nShown, cyTabs);
}

void SelectTab(HWND hWnd, int nTab)
{
    HWND hTabs = Tabs(hWnd);
    if (hTabs && nTab >= 0) SendMessageA(hTabs, TCM_SETCURSEL, static_cast<WPARAM>(nTab), 0);
}

void SelectDefaultTab(HWND hWnd)
{
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    int nTab = r ? TabOfPage(hWnd, r->nDefaultTab) : -1;
    SelectTab(hWnd, nTab >= 0 ? nTab : 0);
    Layout(hWnd);
}

void SendSelChange(HWND hWnd)
{
    NMHDR h = {Tabs(hWnd), static_cast<UINT_PTR>(IDC_PORT_TABS), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(hWnd, WM_NOTIFY, IDC_PORT_TABS, reinterpret_cast<LPARAM>(&h));
}

// The record-store tasks of the pages that keep live rows: Closed Positions, Orders, Stake Keeper.
KDF_CALLBACK PageTask(int nPage)
{
    switch (nPage) {
    case PORT_PAGE_CLOSED: return EQ_ClosedPositionsSvcTask;
    case PORT_PAGE_ORDERS: return EQ_OrdersSvcTask;
    case PORT_PAGE_STAKE: return EQ_StakewellSvcTask;
    default: return nullptr;
    }
}

void StopPageTask(HWND hWnd, int nPage)
{
    HWND hTable = PageTable(hWnd, nPage);
    if (!hTable) return;
    KillKdWinTblTask(hWnd, PortPageTable[nPage].tableId);
    if (g_Kdf.DeleteOwnerTasks(hTable) < 0)
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "EQPortFolio", 1759,
                 "Tasking was not killed on TCN_SELCHANGE in fneqpageWndProc", -1);
}

void StartPageTask(HWND hWnd, int nPage)
{
    HWND hTable = PageTable(hWnd, nPage);
    tdWinTableRec* t = WtFromWindow(hTable);
    KDF_CALLBACK pfn = PageTask(nPage);
    if (!t || !pfn) return;
    int rc = g_Kdf.InsertTask(1, 0, pfn, hTable, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1, false);
    if (rc < 1) {
        static const struct { int nPage, nLine; const char* pszText; } kFail[] = {
            {PORT_PAGE_CLOSED, 1778, "Insert Task failed on EQ_ClosedPositionsSvcTask"},
            {PORT_PAGE_ORDERS, 1771, "Insert Task failed on EQ_OrdersSvcTask"},
            {PORT_PAGE_STAKE, 1785, "Insert Task failed on EQ_StakewellSvcTask"},
        };
        for (const auto& f : kFail)
            if (f.nPage == nPage) LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "EQPortFolio", f.nLine, f.pszText, rc);
    }
}

void OnSelChange(HWND hWnd)
{
    if (g_nPortfolioWindowStyle == 1) s_uWindowFlags |= 0x2;
    int nPage = SelectedPage(hWnd);
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (d->index == PORT_PAGE_CLOSED || d->index == PORT_PAGE_ORDERS || d->index == PORT_PAGE_STAKE)
            StopPageTask(hWnd, d->index);
        if (d->index == nPage) {
            if (PageTask(nPage)) StartPageTask(hWnd, nPage);
            if (nPage == PORT_PAGE_PENDING && g_nPortfolioWindowStyle == 1) s_uWindowFlags &= ~0x2u;
            if (nPage == PORT_PAGE_EXPORT) SelectTab(hWnd, s_nRememberedTab >= 0 ? s_nRememberedTab : 0);
            if (d->pageCommand) SendMessageA(hWnd, WM_COMMAND, static_cast<WPARAM>(d->pageCommand), 0);
        }
    }
    Layout(hWnd);
}

} // namespace

bool PortfolioSpinnerUseSign() { return s_bSpinnerSign; }

// Shows the page of a page command; the Trade Export page starts the export.
void SelectPortfolioPage(HWND hWnd, int nCommand)
{
    const PortPageDesc* d = FindPortPageByCommand(nCommand);
    if (!d) return;
    if (HMENU hMenu = GetMenu(hWnd)) {
        ModifyMenuA(hMenu, CMD_RESET_DEFAULTS, MF_BYCOMMAND | MF_STRING, CMD_RESET_DEFAULTS, "Reset Defaults");
        EnableMenuItem(hMenu, CMD_RESET_DEFAULTS, MF_BYCOMMAND | (d->tableId ? MF_ENABLED : MF_GRAYED));
    }
    if (nCommand == CMD_PAGE_EXPORT) {
        RunTradeExportPage(hWnd);
        return;
    }
    if (d && SelectedPage(hWnd) != d->index) {
        int nTab = TabOfPage(hWnd, d->index);
        if (nTab >= 0) SelectTab(hWnd, nTab);
    }
    Layout(hWnd);
}

namespace {

void CheckStyleItem(HWND hWnd)
{
    UINT u = MF_BYCOMMAND | (g_nPortfolioWindowStyle == 1 ? MF_CHECKED : MF_UNCHECKED);
    if (HMENU h = GetMenu(hWnd)) CheckMenuItem(h, CMD_TOGGLE_STYLE, u);
    if (g_Host.hFrame)
        if (HMENU h = GetMenu(g_Host.hFrame)) CheckMenuItem(h, CMD_TOGGLE_STYLE, u);
}

void ToggleStyle(HWND hWnd)
{
    PageBlock b(hWnd);
    if (!b.params()) return;
    g_nPortfolioWindowStyle = g_nPortfolioWindowStyle == 1 ? 0 : 1;
    if (g_nPortfolioWindowStyle == 0) s_uWindowFlags &= ~0x2u;
    b.data()->bPortfolioOption = static_cast<BYTE>(g_nPortfolioWindowStyle);
    SetPortfolioDisplayOption(static_cast<unsigned char>(g_nPortfolioWindowStyle));
    CheckStyleItem(hWnd);
    HWND hTabs = Tabs(hWnd);
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    int nDefault = r ? r->nDefaultTab : 0;
    if (g_nPortfolioWindowStyle == 1) {
        const int t = g_Host.nInstallType;
        bool bEarly = t == 3 || t == 99 || t == 120 || t == 125 || t == 137 || t == 140;
        int nCount = static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0));
        int nPos = bEarly ? 4 : 10;
        if (nPos > nCount) nPos = nCount;
        char szCaption[128];
        snprintf(szCaption, sizeof szCaption, "%s", PortPageTable[PORT_PAGE_PENDING].caption);
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = szCaption;
        item.lParam = PORT_PAGE_PENDING;
        if (TabOfPage(hWnd, PORT_PAGE_PENDING) < 0)
            SendMessageA(hTabs, TCM_INSERTITEMA, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(&item));
        s_uWindowFlags |= 0x2;
        int nTab = TabOfPage(hWnd, nDefault);
        SelectTab(hWnd, nTab >= 0 ? nTab : 0);
    } else {
        int nPendingTab = TabOfPage(hWnd, PORT_PAGE_PENDING);
        bool bWasSelected = nPendingTab >= 0 && SelectedPage(hWnd) == PORT_PAGE_PENDING;
        if (nPendingTab >= 0) SendMessageA(hTabs, TCM_DELETEITEM, static_cast<WPARAM>(nPendingTab), 0);
        int nTab = bWasSelected ? TabOfPage(hWnd, PORT_PAGE_OPEN) : TabOfPage(hWnd, nDefault);
        SelectTab(hWnd, nTab >= 0 ? nTab : 0);
    }
    SendSelChange(hWnd);
    Layout(hWnd);
}

void EditPortfolioOptions(HWND hWnd)
{
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    if (!r) return;
    // The dialog starts from what other code changed meanwhile: the alert display and the
    // Order Summary table's highlight bar.
    r->nClassicAlert = g_PortfolioOptions.nClassicAlert;
    r->nSingleLineAlerts = g_PortfolioOptions.nSingleLineAlerts;
    tdWinTableRec* tSummary = WtFromWindow(GetDlgItem(hWnd, PortPageTable[PORT_PAGE_SUMMARY].tableId));
    if (tSummary) r->bNoHighlight = (WtGet(tSummary, WT_TBL_OPTIONS, 0, nullptr) & WT_OPT_HIGHLIGHT) ? 0 : 1;
    const PortfolioWindowRec before = *r;
    if (ShowPortfolioOptionsDlg(hWnd, 0, r) != 1) return;
    if (before.bSingleLineSpreads != r->bSingleLineSpreads) RefreshOrderRowsInAllWindows();
    PublishPortfolioOptions(*r, true);
    EnableRedisplayMenuItems(hWnd, g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr, r->nClassicAlert != 0);
    // The classic list takes the place of the floating fill window.
    if (r->nClassicAlert && !before.nClassicAlert)
        if (HWND hAlert = FillAlertWindow()) ShowWindow(hAlert, SW_HIDE);
    SetPortfolioCancelSettings(r->bCancelAllWarning != 0, r->bWarnOtherUsers != 0);
    UpdateCancelAllBitmaps(!r->bHideCancelAll);
    if (tSummary) WtSet(tSummary, r->bNoHighlight ? WT_TBL_CLEAROPTIONS : WT_TBL_SETOPTIONS, 0, WT_OPT_HIGHLIGHT, 0);
    // The account monitors' rows follow the same row options.
    const bool bRowsChanged = before.nPnlPrice != r->nPnlPrice || before.bSingleLineSpreads != r->bSingleLineSpreads ||
                              before.bIntradayOnly != r->bIntradayOnly || before.bCombineUsers != r->bCombineUsers ||
                              before.bCombinePrefs != r->bCombinePrefs || before.bCombineRoutes != r->bCombineRoutes ||
                              before.bCombineSameSide != r->bCombineSameSide ||
                              ((before.bViewFlags ^ r->bViewFlags) & PWO_HIDE_PARENTS) != 0;
    if (bRowsChanged) RefreshAllAccountMonitors();
    // Every page is built again by new row options: the gains at the current price setting, the
    // tables emptied and the logged-in account reloaded into them. Options that leave the rows
    // as they are (the hot buttons, the alerts) keep the pages.
    RecalcOpenPositionValues();
    if (bRowsChanged) {
        ClearPortTables(hWnd, false);
        const char* pszAccount = GetLoginAccount();
        if (!g_bAccountReloading && pszAccount && *pszAccount) ReloadAccountWindow(pszAccount, 0);
    }
    LoadPortfolioHotButtons(hWnd);
    Layout(hWnd);
    if (HWND hPending = FindPendingOrdersWindow()) {
        LoadPortfolioHotButtons(hPending);
        RECT rc;
        GetClientRect(hPending, &rc);
        SendMessageA(hPending, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    }
}

// The window came to the front: the control bar shows the Portfolio window's tools and its
// account list, the menus follow, and the Pending Orders table takes the focus.
void OnActivated(HWND hWnd)
{
    HWND hPending = GetDlgItem(hWnd, PortPageTable[PORT_PAGE_PENDING].tableId);
    if (g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hWnd, kViewType, WtFromWindow(hPending),
                                        g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd) ? 1 : 0);
    if (g_Host.pfnFillToolBarAccountList) g_Host.pfnFillToolBarAccountList(hWnd);
    SyncOpenPosColumnMenu(hWnd, false);
    if (g_Host.hFrame) DrawMenuBar(g_Host.hFrame);
    if (hPending && IsWindowVisible(hPending)) SetFocus(hPending);
    EnableRedisplayMenuItems(hWnd, g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr, g_PortfolioOptions.nClassicAlert != 0);
}

bool OnCreate(HWND hWnd)
{
    s_bClosing = false;
    return !g_Host.pfnInitViewRecords || g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), kViewType, nullptr);
}

// The settings' layout slot follows the page the window opens on (its default tab); the
// Pending Orders page only while it is a tab (style 1).
void SelectDefaultTabLayout(HWND hWnd)
{
    const PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    if (!r || (r->nDefaultTab == PORT_PAGE_PENDING && g_nPortfolioWindowStyle != 1)) return;
    PageBlock b(hWnd);
    tdViewSettingsRec* p = b.params();
    if (!p) return;
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (d->index == r->nDefaultTab) {
            p->nLayoutSlot = d->layoutSlot;
            return;
        }
}

// The window's keys, wherever its focus is: the function keys, the arrows and Escape go to the
// program's hot keys first, and a key a hot key takes goes no further. Other keys are the
// fields' and tables' own.
BOOL CALLBACK PortfolioKeyHandler(HWND hFocus, UINT uMsg, WPARAM wParam, LPARAM)
{
    HWND hWnd = s_hWindow;
    if (!hWnd || (hFocus != hWnd && !IsChild(hWnd, hFocus))) return FALSE;
    if (uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN) return FALSE;
    const bool bFunction = wParam >= VK_F1 && wParam <= VK_F24;
    const bool bArrow = wParam >= VK_LEFT && wParam <= VK_DOWN;
    if (!bFunction && !bArrow && wParam != VK_ESCAPE) return FALSE;
    return TakenAsHotKey(hWnd, uMsg, wParam) ? TRUE : FALSE;
}

bool OnInit(HWND hWnd)
{
    s_bInitialised = true;
    HVIEW v = vwGetView(hWnd);
    PortfolioWindowRec* r = static_cast<PortfolioWindowRec*>(AllocViewData(v, sizeof(PortfolioWindowRec)));
    if (!r) return false;
    if (s_fOpenPosScale == 0.0f || isnan(s_fOpenPosScale)) s_fOpenPosScale = 1.0f;
    memset(r->abMarks, 0xFF, sizeof r->abMarks);
    r->nPartFillColor = 0;
    LoadPortfolioOptions(r);
    SetPortfolioCancelSettings(r->bCancelAllWarning != 0, r->bWarnOtherUsers != 0);
    s_hWindow = hWnd;
    AdoptPortfolioPage(hWnd);
    SetupPortfolioPages(hWnd);
    // An Open Positions row dragged out of the table becomes a position drag, an Orders row a
    // symbol drag (code 100).
    for (int nTable : {PortPageTable[PORT_PAGE_OPEN].tableId, 6527})
        if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTable)))
            if (uint8_t* pOptions = WtGetOptionBlock(t)) pOptions[10] = 1;
    CreatePortfolioSizeBar(hWnd);
    SetupOrderTagColumns(hWnd);
    vwSetSpecialKey(v, PortfolioKeyHandler);
    // The hot buttons over the Pending Orders table, labelled from their saved states.
    for (int id = IDC_HOT_BUTTON_FIRST; id <= IDC_HOT_BUTTON_LAST; ++id) {
        if (GetDlgItem(hWnd, id)) continue;
        char sz[16];
        snprintf(sz, sizeof sz, "%d", id - IDC_HOT_BUTTON_FIRST + 1);
        RegisterVovoButtonClass(GetModuleHandleA(nullptr));
        CreateWindowExA(0, VOVO_BUTTON_CLASS, sz, WS_CHILD, 0, 0, 10, 10, hWnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    }
    LoadPortfolioHotButtons(hWnd);
    // The spinner sign follows the order ticket's (window kind 6) default profile, else the
    // Level II defaults file. A profile not saved yet is not asked for: its loader would show
    // the trader an error box for it at every opening.
    if (TradeDefaults* pDefaults = new (std::nothrow) TradeDefaults()) {
        if ((ProfileExists("<default>", 6) && LoadProfile("<default>", 6, pDefaults)) ||
            LoadLevel2Defaults(pDefaults, nullptr))
            s_bSpinnerSign = TdSpinnerUseSign(pDefaults) != 0;
        delete pDefaults;
    }
    if (g_nPortfolioWindowStyle == 1 && SelectedPage(hWnd) != PORT_PAGE_PENDING) s_uWindowFlags |= 0x2;
    CheckStyleItem(hWnd);
    if (g_Host.bFreeWindows) SelectDefaultTabLayout(hWnd);
    Layout(hWnd);
    return true;
}

// The trader's account after the window let go of its rows (5011 from the layout or an account
// change, not from the window's own end): one the account base holds is shown in the status
// line's account pane and in the control bar's list; one it does not hold has its views reset
// as at a logout, and every order ticket takes its accounts again.
void CheckAccountAfterFree(HWND hWnd)
{
    const char* pszAccount = GetLoginAccount();
    // Nobody logged in: there is no account to show and nothing of one to reset.
    if (!pszAccount || !*pszAccount) return;
    if (FindDbAccount(pszAccount)) {
        SetStatusPaneText(PANE_ACCOUNT, pszAccount, 1);
        if (g_Host.pfnFillToolBarAccountList) g_Host.pfnFillToolBarAccountList(hWnd);
        return;
    }
    LinkNotify(LE_LEVEL2_WATCHERS_OFF, 0);
    g_Kdf.ResetKdfStore(CON_MONITOR);
    static const struct { int nType; UINT uMsg; } kReset[] = {{105, 9305}, {170, 8106}, {180, 8206}};
    for (const auto& k : kReset) {
        HWND ah[16] = {};
        const int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, k.nType, 16) : 0;
        for (int i = 0; i < n && i < 16; ++i)
            if (ah[i]) SendMessageA(ah[i], k.uMsg, 0, 0);
    }
    RefreshTicketAccounts();
}

// 5011: the window's subscriptions and its neighbours' rows go; the registry entry with them.
// lParam 0 (the layout's or an account change's free) also checks the trader's account.
void OnFree(HWND hWnd, LPARAM lParam)
{
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (d->tableId) StopPageTask(hWnd, d->index);
    ClearPendingWindowTable();
    static const struct { int nType; UINT uMsg; } kTell[] = {{105, 9305}, {170, 8106}, {190, 8520}};
    for (const auto& k : kTell) {
        HWND h = nullptr;
        if (g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(&h, k.nType, 1) > 0 && h) SendMessageA(h, k.uMsg, 0, 0);
    }
    s_bClosing = true;
    if (lParam == 0) CheckAccountAfterFree(hWnd);
}

void OnDestroy(HWND hWnd)
{
    s_lastSort = {-1, -1};   // the next window has sorted nothing yet
    HVIEW v = vwGetView(hWnd);
    if (PortfolioRecordOf(hWnd)) {
        WriteFillAlertFile(PortfolioRecordOf(hWnd));
        ClearSpreadOrderList();
        for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
            tdWinTableRec* t = d->tableId && d->settingsFile ? WtFromWindow(GetDlgItem(hWnd, d->tableId)) : nullptr;
            if (t) WtSaveSettings(t, d->settingsFile, 3);
        }
        // The quote pages' open-positions sections no longer have positions to show.
        BroadcastPositionToQuotePages(1025, nullptr);
    }
    OnFree(hWnd, 1);
    ReleasePortfolioPage(hWnd);
    FreeViewData(v);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, v);
    if (s_hWindow == hWnd) {
        s_hWindow = nullptr;
        s_bOpen = false;
        s_bInitialised = false;
    }
}

LRESULT OnNotify(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    const NMHDR* p = reinterpret_cast<const NMHDR*>(lParam);
    if (p && p->idFrom == IDC_PORT_TABS) {
        if (p->code == static_cast<UINT>(TCN_SELCHANGING))
            s_nRememberedTab = static_cast<int>(SendMessageA(Tabs(hWnd), TCM_GETCURSEL, 0, 0));
        else if (p->code == static_cast<UINT>(TCN_SELCHANGE))
            OnSelChange(hWnd);
        return 0;
    }
    return DefViewProc(hWnd, WM_NOTIFY, wParam, lParam);
}

bool IsPageTableId(int nId)
{
    static const int k[] = {5957, 6523, 6525, 6526, 6527, 8816, 8817, 8818};
    for (int n : k)
        if (n == nId) return true;
    return false;
}

// An empty Open Positions row for the trader to fill: no symbol number yet, the window's scale.
void AppendEmptyOpenPosRow(HWND hWnd)
{
    tdWinTableRec* t = WtFromWindow(PageTable(hWnd, PORT_PAGE_OPEN));
    if (!t) return;
    OPENREC r;
    memset(&r, 0, sizeof r);
    r.Contract = -1;
    r.PMultiplier = s_fOpenPosScale;
    WtDo(t, WT_ROW_ADD, -1, &r);
}

// A font for every page table; one without a height, face or plain weight is refused.
void SetPageTablesFont(HWND hWnd, const LOGFONTA* pFont)
{
    if (!pFont || pFont->lfHeight == 0 || !pFont->lfFaceName[0] || (pFont->lfWeight != 400 && pFont->lfWeight != 700))
        return;
    for (int nPage = 0; nPage < PORT_PAGE_COUNT; ++nPage)
        if (tdWinTableRec* t = WtFromWindow(PageTable(hWnd, nPage)))
            WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(pFont), 0);
}

// "Export Table to Text": every page table into a text file the trader names.
void ExportPagesAsText(HWND hWnd)
{
    char szFile[MAX_PATH] = "";
    if (!ShowChartExportDialog(hWnd, szFile, 0, 3) || !szFile[0])
        return;
    if (!ExportPagesToTextFile(hWnd, szFile, true))
        ShowMessageBox(hWnd, "Error Opening Export File", "File Creation Error", MB_OK);
}

LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
    int nId = LOWORD(wParam);
    if ((nId >= 6500 && nId <= 6509) || nId == CMD_PAGE_PENDING || nId == CMD_PAGE_EXPORT) {
        SelectPortfolioPage(hWnd, nId);
        return 0;
    }
    if (nId == CMD_HEDGE_POSITIONS) {
        if (g_Host.hFrame) SendMessageA(g_Host.hFrame, WM_COMMAND, CMD_STOCK_LOAN, 0);
        return 0;
    }
    if (nId >= IDC_HOT_BUTTON_FIRST && nId <= IDC_HOT_BUTTON_LAST) {
        RunPortfolioHotButton(hWnd, nId, PortPageTable[PORT_PAGE_PENDING].tableId);
        return 0;
    }
    if (lParam != 0 && IsPageTableId(nId)) {
        HandlePageTableNotify(hWnd, 0, (HIWORD(wParam) << 16) | nId, lParam);
        return 0;
    }
    if (lParam == 0) {
        switch (nId) {
        case IDM_PORT_OPTIONS: EditPortfolioOptions(hWnd); return 0;
        case CMD_TOGGLE_STYLE: ToggleStyle(hWnd); return 0;
        case CMD_COLORS_FONTS: SendMessageA(hWnd, UM_COLOR_SETUP, 0, 0); return 0;
        case CMD_RESET_DEFAULTS: SendMessageA(hWnd, UM_PAGE_RESETPARAMS, 0, 0); return 0;
        case 5186: case 5857: case 5858: case 5859: case 5860: case 5861: case 5862: case 5863: case 5864:
        case 5866: ToggleOpenPosColumn(hWnd, nId); return 0; // the Open Positions columns
        case 5303: // "Print Bitmap": the shared print dialog, which answers with 5856
            if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
            return 0;
        case CMD_EXPORT_TEXT: ExportPagesAsText(hWnd); return 0;
        case CMD_PRINT_TABLES: {
            int nPage = SelectedPage(hWnd);
            int nTable = nPage >= 0 && nPage < PORT_PAGE_COUNT ? PortPageTable[nPage].tableId : 0;
            PrintTableContents(hWnd, nTable ? nTable : PortPageTable[PORT_PAGE_PENDING].tableId, CMD_PRINT_TABLES);
            return 0;
        }
        case CMD_REDISPLAY_FILLS: {
            const PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
            RedisplayFillAlert(r && r->nSingleLineAlerts != 0);
            return 0;
        }
        case CMD_REDISPLAY_SYSMSG: ShowSystemMessage(hWnd, 2, hWnd); return 0;
        case CMD_EXERCISE_OPTION:
            // The Open Positions table's "Exercise Option", for its focus row, also from the menu bar.
            HandleOpenPosCommand(hWnd, WtFromWindow(GetDlgItem(hWnd, PortPageTable[PORT_PAGE_OPEN].tableId)), nId);
            return 0;
        case CMD_LOOKUP_SYMBOL: {
            char szSymbol[32];
            RunSymbolInput(hWnd, szSymbol, sizeof szSymbol);
            return 0;
        }
        case CMD_EXPORT_CSV: {
            char szName[MAX_PATH] = "";
            if (!ExportPortfolioTable(hWnd, szName, sizeof szName))
                ShowMessageBox(hWnd, "Error Opening Export File", "File Creation Error", MB_OK);
            return 0;
        }
        default: break;
        }
    }
    return DefViewProc(hWnd, WM_COMMAND, wParam, lParam);
}

LRESULT CALLBACK PortfolioAnalysisProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd)) return -1;
        SendMessageA(hWnd, UM_PORT_VIEW_RECORDS, 0, 0);
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case UM_PORT_VIEW_RECORDS:
        // The view records stay made across a free (5011); the layout slot is chosen again:
        // none after the links were aborted, else the default page's.
        if (lParam == 0) {
            if (TakeLinksAbortedFlag()) {
                PageBlock b(hWnd);
                if (tdViewSettingsRec* p = b.params()) p->nLayoutSlot = 0;
            } else {
                SelectDefaultTabLayout(hWnd);
            }
        }
        return 0;
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        if (!OnInit(hWnd)) LogEvent("Portfolio: the window's records could not be made");
        return TRUE;
    case WM_SIZE:
        s_cyPendingPane = PendingPaneHeightFromBar(hWnd, wParam, s_cyPendingPane);
        Layout(hWnd);
        if (lParam == -1) return 0;
        break;
    case WM_GETMINMAXINFO: {
        // The opener places the window at its saved size (634 by 296 when none); the minimum
        // holds for the trader's own sizing once it shows.
        if (!s_bOpen) break;
        MINMAXINFO* p = reinterpret_cast<MINMAXINFO*>(lParam);
        p->ptMinTrackSize.x = kMinTrackWidth;
        p->ptMinTrackSize.y = kMinTrackHeight;
        // A splitter bar low in the window keeps the pane under it from being cut off.
        HWND hBar = GetDlgItem(hWnd, IDC_PORT_SIZEBAR);
        if (hBar && IsWindowVisible(hWnd) && IsWindowVisible(hBar)) {
            RECT rcBar, rcWnd;
            GetWindowRect(hBar, &rcBar);
            GetWindowRect(hWnd, &rcWnd);
            if (rcBar.top + 158 >= rcWnd.bottom) {
                POINT pt = {rcBar.left, rcBar.top};
                ScreenToClient(hWnd, &pt);
                p->ptMinTrackSize.y = pt.y + 181;
            }
        }
        return 0;
    }
    case WM_SYSCOMMAND:
        // The window closes with the layout or at shutdown, never from its system menu.
        if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
        break;
    case WM_NCLBUTTONDBLCLK:
        if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd)) return 1;
        break;
    case WM_RBUTTONDOWN:
        BringWindowToTop(hWnd);
        SetFocus(hWnd);
        break;
    case WM_NOTIFY: return OnNotify(hWnd, wParam, lParam);
    case WM_COMMAND: return OnCommand(hWnd, wParam, lParam);
    case UM_PORT_SELECT_DEFAULT_TAB: SelectDefaultTab(hWnd); return 0;
    case UM_PORT_SORT_COLUMN:
        s_lastSort.nColumn = static_cast<int>(wParam);
        s_lastSort.nTableId = static_cast<int>(lParam);
        if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, static_cast<int>(lParam))))
            WtSortByColumn(t, 0, static_cast<int>(wParam), 0, 1);
        return 0;
    case UM_RUNNING_SORT: {
        PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
        for (int nId : {6527, 8816})
            if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nId)))
                WtSet(t, r && r->bRunningSort ? WT_TBL_SETOPTIONS : WT_TBL_CLEAROPTIONS, 0, WT_OPT_RUNSORT, 0);
        return 0;
    }
    case UM_FREE_VIEW: OnFree(hWnd, lParam); return 0;
    case UM_PENDING_NOTIFY_WINDOW: SetPendingRemovalWindow(reinterpret_cast<HWND>(wParam)); return 0;
    case UM_APPLY_PROFILE:
        if (lParam) s_bSpinnerSign = TdSpinnerUseSign(reinterpret_cast<const TradeDefaults*>(lParam)) != 0;
        return 0;
    case UM_OPEN_POS_ROW: AppendEmptyOpenPosRow(hWnd); return 0;
    case UM_SETFONT: SetPageTablesFont(hWnd, reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case UM_POSITION_ROWS:
        UpdateOpenPosition(hWnd, static_cast<int>(wParam), reinterpret_cast<const tdDbPositionRec*>(lParam));
        return 0;
    case UM_OPEN_POS_BUILD: BuildOpenPosRec(hWnd, static_cast<int>(wParam), reinterpret_cast<const OPENREC*>(lParam)); return 0;
    case UM_SUMMARY_ROWS: BuildAggRec(hWnd, static_cast<int>(wParam), reinterpret_cast<const DETAILREC*>(lParam)); return 0;
    case UM_PORT_VIEWREFRESH: RefreshPortfolioPageColors(hWnd, static_cast<int>(wParam)); return 0;
    case UM_PORT_COLOR_SETUP: OnPortfolioColorSetup(hWnd, static_cast<int>(wParam)); return 0;
    case UM_PORT_RESETPARAMS: ResetPortfolioPageColors(hWnd); return 0;
    case UM_PORT_SAVESTATE: SavePortfolioWindowState(hWnd); return 0;
    case UM_PORT_TOP_COLORS: TakeTopWindowColors(hWnd); return 0;
    case UM_PORT_SUMMARY_REFRESH: PublishPnLSummary(hWnd); return 0;
    case 5010: ApplyPortfolioAccount(hWnd, lParam); break; // UM_VIEWLOADSETTINGS: the account's pages
    case UM_PORT_SORT_FIELD:
    case UM_PORT_SORT_ORDER: SortOpenPositionsByToolBar(hWnd); return 0;
    case WM_ERASEBKGND: return ErasePortfolioBackground(hWnd, reinterpret_cast<HDC>(wParam));
    case 5856: // UM_PRINTVIEW: the print dialog's answer
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    case WM_CONTEXTMENU: ShowPortfolioPageMenu(hWnd, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate && (uMsg == WM_NCACTIVATE || s_bInitialised) &&
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && uMsg != WM_NCACTIVATE)
            OnActivated(hWnd);
        break;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- the "Existing Portfolio Analysis Window" dialog ----

// The choice block: the chosen file name and the list's field record.
#pragma pack(push, 1)
struct ExistingChoice {
    char szName[80];
    int nField;
    char* pszName;
    char abPad[4];
};
#pragma pack(pop)
static_assert(sizeof(ExistingChoice) == 92, "ExistingChoice");
static_assert(offsetof(ExistingChoice, nField) == 80, "ExistingChoice.nField");
static_assert(offsetof(ExistingChoice, pszName) == 84, "ExistingChoice.pszName");

const char kChoiceProp[] = "KdExistingChoice";

std::string ListChoice(HWND hDlg)
{
    HWND hList = GetDlgItem(hDlg, IDC_EXISTING_LIST);
    int n = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    char sz[260] = "";
    if (n >= 0 && SendMessageA(hList, LB_GETTEXTLEN, static_cast<WPARAM>(n), 0) < static_cast<LRESULT>(sizeof sz))
        SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
    return sz;
}

void FillEqaList(HWND hDlg)
{
    HWND hList = GetDlgItem(hDlg, IDC_EXISTING_LIST);
    FillListWithFiles(hList, "*.eqa");
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
}

// The portfolio name of a file name: without its extension, upper-cased.
std::string PortfolioNameOf(const std::string& file)
{
    std::string s = file.substr(0, file.rfind('.') == std::string::npos ? file.size() : file.rfind('.'));
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s.substr(0, 29);
}

HWND PortfolioWindowNamed(const std::string& name)
{
    HWND ah[8] = {};
    int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, kViewType, 8) : 0;
    if (!g_Host.pfnGetViewsOfType && FindPortfolioAnalysis()) ah[n++] = FindPortfolioAnalysis();
    for (int i = 0; i < n; ++i) {
        PageBlock b(ah[i]);
        if (b.params() && _stricmp(b.params()->szName, name.c_str()) == 0) return ah[i];
    }
    return nullptr;
}

void OnExistingOk(HWND hDlg, ExistingChoice* c)
{
    snprintf(c->szName, sizeof c->szName, "%s", ListChoice(hDlg).c_str());
    if (c->szName[0]) {
        std::string name = PortfolioNameOf(c->szName);
        snprintf(s_szPortfolioName, sizeof s_szPortfolioName, "%s", name.c_str());
        if (HWND h = PortfolioWindowNamed(name)) {
            ShowMessageBox(hDlg, "Window Exists. Activating Window.", name.c_str(), MB_OK | MB_TASKMODAL | MB_ICONERROR);
            BringWindowToTop(h);
        } else {
            HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
            OpenPortfolioView(g_Host.hFrame);
            SetCursor(hOld);
            const char* l1 = "This does not open a LIVE ACCOUNT !!!!!!!!";
            const char* l2 = "Use the drop down box at top of Portfolio Page to change Live Accounts";
            LogEvent("%s", l1);
            LogEvent("%s", l2);
            SetSystemMessageLine(g_szSysMsgLine1, l1);
            SetSystemMessageLine(g_szSysMsgLine2, l2);
            ShowSystemMessage(hDlg, 2, hDlg);
        }
    }
    vwEndView(vwGetView(hDlg), IDOK);
}

void OnExistingDelete(HWND hDlg, ExistingChoice* c)
{
    std::string file = ListChoice(hDlg);
    if (file.empty()) return;
    if (ShowMessageBox(hDlg, "Delete File Permanently", file.c_str(), MB_YESNO | MB_TASKMODAL | MB_ICONERROR) != IDYES)
        return;
    // Only a file of the installation folder is deleted.
    if (IsBareFileName(file.c_str(), false))
        DeleteFileA(file.c_str());
    HWND hList = GetDlgItem(hDlg, IDC_EXISTING_LIST);
    int n = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    if (n >= 0) SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(n), 0);
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    memset(c->szName, 0, sizeof c->szName);
}

} // namespace

LRESULT CALLBACK ExistingPortfolioDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ExistingChoice* c = static_cast<ExistingChoice*>(GetPropA(hDlg, kChoiceProp));
    switch (uMsg) {
    case WM_INITDIALOG:
        SetPropA(hDlg, kChoiceProp, reinterpret_cast<HANDLE>(lParam));
        FillEqaList(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (!c) break;
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == 0) {
            OnExistingOk(hDlg, c);
            return 0;
        }
        if (LOWORD(wParam) == IDC_EXISTING_LIST && HIWORD(wParam) == LBN_DBLCLK) {
            OnExistingOk(hDlg, c);
            return 0;
        }
        if (LOWORD(wParam) == IDC_EXISTING_DELETE && HIWORD(wParam) == BN_CLICKED) {
            OnExistingDelete(hDlg, c);
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            vwEndView(vwGetView(hDlg), IDCANCEL);
            return 0;
        }
        break;
    case WM_DESTROY: RemovePropA(hDlg, kChoiceProp); break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

int ShowExistingPortfolioDlg(HWND hParent)
{
    ExistingChoice* c = static_cast<ExistingChoice*>(calloc(1, sizeof(ExistingChoice)));
    if (!c) return 0;
    c->pszName = c->szName;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, IDD_EXISTING_PORTFOLIO, hParent, ExistingPortfolioDlgProc, c);
    if (!hView) {
        free(c);
        return 0;
    }
    int nCode = RunViewModal(hView, 1);
    free(c);
    if (nCode == -1) {
        ShowMessageBox(hParent, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return nCode;
}

PortfolioWindowState LastPortfolioSortRequest() { return s_lastSort; }
const char* CurrentPortfolioName() { return s_szPortfolioName; }

HWND FindPortfolioAnalysis() { return s_hWindow && IsWindow(s_hWindow) ? s_hWindow : nullptr; }

int OpenPortfolioView(HWND hParent) { return OpenPortfolioAnalysis(hParent) ? 1 : 0; }

HWND OpenPortfolioAnalysis(HWND hParent)
{
    if (HWND h = FindPortfolioAnalysis()) {
        if (GetParent(h) && !g_Host.bFreeWindows) SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else SetForegroundWindow(h);
        return h;
    }
    // Another window holding the portfolio's pages leaves no room for a second.
    if (FindPortfolioWindow()) return nullptr;
    if (!OpenerMayOpenView()) return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_PORTFOLIO_WINDOW, hParent, PortfolioAnalysisProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    int x = 0, y = 0, cx = 0, cy = 0;
    bool bMinimised = false;
    {
        PageBlock b(hWnd);
        if (tdViewSettingsRec* p = b.params()) {
            if (g_Host.pfnAdjustViewOriginForMode) g_Host.pfnAdjustViewOriginForMode(p);
            if (p->nWidth == 0) p->nWidth = kDefaultWidth;
            if (p->nHeight == 0) p->nHeight = kDefaultHeight;
            if (s_szPortfolioName[0]) snprintf(p->szName, sizeof p->szName, "%.29s", s_szPortfolioName);
            x = p->nLeft, y = p->nTop, cx = p->nWidth, cy = p->nHeight;
            // Saved minimised: it shows so once, and is a plain window from then on.
            bMinimised = p->nShowCmd == SW_SHOWMINIMIZED;
            if (bMinimised) p->nShowCmd = 0;
        }
    }
    if (cx <= 0) cx = kDefaultWidth;
    if (cy <= 0) cy = kDefaultHeight;
    vwSetViewPosition(v, x, y, cx, cy, 33);
    SelectDefaultTabLayout(hWnd);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, -1);
    // A saved place off the desktop (another monitor gone) comes back into view.
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, g_Host.bFreeWindows ? nullptr : GetParent(hWnd));
    int nShown = g_Host.bFreeWindows ? vwShowView(v) : vwShowMDIChildView(v);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return nullptr;
    }
    // A window whose records could not be made does not stay.
    if (!PortfolioRecordOf(hWnd)) {
        vwCloseView(v);
        return nullptr;
    }
    if (bMinimised) ShowWindow(hWnd, SW_SHOWMINIMIZED);
    if (s_szPortfolioName[0]) {
        char sz[128];
        snprintf(sz, sizeof sz, "Portfolio Window %s", s_szPortfolioName);
        SetWindowTextA(hWnd, sz);
    }
    s_bOpen = true;
    // Every view learns the market session state again (the new window's pages among them).
    const LinkViewMsg session = {UM_SESSIONSTATE, static_cast<WPARAM>(g_SessionState.nState), 0};
    LinkNotify(LE_SEND_TO_VIEWS, -1, &session);
    // The window became the active one while it was being made, before its activation handling
    // runs: give it that activation now, so that its menus are the frame's.
    if (g_Host.pfnOnViewActivate) {
        HWND hParent = GetParent(hWnd);
        if (!g_Host.bFreeWindows && hParent &&
            reinterpret_cast<HWND>(SendMessageA(hParent, WM_MDIGETACTIVE, 0, 0)) == hWnd)
            g_Host.pfnOnViewActivate(hWnd, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(hWnd));
        else if (g_Host.bFreeWindows && GetActiveWindow() == hWnd)
            g_Host.pfnOnViewActivate(hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
    }
    return hWnd;
}

namespace {

// The window's own commands in a pop-up of their own, before "&Help": the "&Portfolio
// Analysis" submenu stays the menu's second pop-up, where its rebuild looks for it.
void AddPortfolioCommandsMenu(HMENU hViewMenu)
{
    static const struct {
        UINT id;
        const char* text;
    } kItems[] = {
        {CMD_TOGGLE_STYLE, "Toggle Portfolio Window Style"}, {CMD_COLORS_FONTS, "Colors and Fonts"},
        {CMD_RESET_DEFAULTS, "Reset Defaults"}, {0, nullptr},
        {CMD_REDISPLAY_FILLS, "Redisplay Fill Alert Window"}, {CMD_REDISPLAY_SYSMSG, "Redisplay System Msg Window"},
        {0, nullptr}, {CMD_EXERCISE_OPTION, "Exercise Option"}, {CMD_LOOKUP_SYMBOL, "Lookup Symbol"},
    };
    HMENU hPopup = CreatePopupMenu();
    if (!hPopup) return;
    for (const auto& it : kItems)
        AppendMenuA(hPopup, it.text ? MF_STRING : MF_SEPARATOR, it.id, it.text);
    int n = GetMenuItemCount(hViewMenu);
    InsertMenuA(hViewMenu, static_cast<UINT>(n > 0 ? n - 1 : 0), MF_BYPOSITION | MF_POPUP,
                reinterpret_cast<UINT_PTR>(hPopup), "&Portfolio");
    if (g_nPortfolioWindowStyle == 1)
        CheckMenuItem(hPopup, CMD_TOGGLE_STYLE, MF_BYCOMMAND | MF_CHECKED);
}

} // namespace

void AddPortfolioMenuItems(HMENU hViewMenu)
{
    if (!hViewMenu) return;
    int n = GetMenuItemCount(hViewMenu);
    for (int i = 0; i < n; ++i) {
        HMENU hPopup = GetSubMenu(hViewMenu, i);
        if (!hPopup) continue;
        int k = GetMenuItemCount(hPopup);
        int nAfter = -1;
        for (int j = 0; j < k; ++j) {
            UINT id = GetMenuItemID(hPopup, j);
            if (id == IDM_PORT_OPTIONS) return;
            if (id == 5574) nAfter = j;
        }
        if (nAfter < 0) continue;
        InsertMenuA(hPopup, static_cast<UINT>(nAfter + 1), MF_BYPOSITION | MF_STRING, IDM_PORT_OPTIONS,
                    "Setup Port Win Options");
        AddPortfolioCommandsMenu(hViewMenu);
        return;
    }
}
