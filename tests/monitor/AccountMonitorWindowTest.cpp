// The Account Monitor window (view 8807) in a throw-away installation: its tabs and captions, the
// Setup page's rectangles, the control bar and menu items of the Setup tab, the minimum size,
// "Auto-View New Accounts", ".\accmonfillalerts.ini", Apply, header sorts, the export; the
// server's 853, 857 and 559 messages through the frame's order host into its rows; and the
// switch of the login account from a row and from the switch dialog; the status bar of totals
// under the P&L tables; Apply's registrations and drops as the peer reads them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "MonitorFixture.h"
#include "KdfApi.h"
#include "PeerLink.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "feed/QuoteRecord.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "links/LoginSequence.h"
#include "links/OrderServerMsg.h"
#include "links/StatusLine.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountMonitorTotals.h"
#include "monitor/AccountMonitorWindow.h"
#include "monitor/OpenPositionRows.h"
#include "orders/Level2Accounts.h"
#include "orders/OrderConfirm.h"
#include "orders/OtMenus.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PositionRows.h"
#include "portfolio/LinkGroupDialog.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioWindowMsgs.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

namespace kdtest {
namespace {

bool Exists(const char* psz) { return GetFileAttributesA(psz) != INVALID_FILE_ATTRIBUTES; }

// A table's popup menu command chosen with no row under the mouse.
void TableMenuCommand(HWND hOwner, int nTable, int nCmd)
{
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hOwner, nTable));
    ASSERT_NE(nullptr, t);
    t->mouseCell.pane = 0;
    t->mouseCell.row = -1;
    t->mouseCell.col = 0;
    SendMessageA(GetDlgItem(hOwner, nTable), WM_COMMAND, nCmd, 0);
}

std::string FileText(const char* psz)
{
    std::string s;
    if (FILE* f = fopen(psz, "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        fclose(f);
    }
    return s;
}

std::vector<std::pair<int, bool>> s_toolBar;
std::vector<HWND> s_refused;

std::vector<std::string> s_lines;
POINT s_min;
// Reads the switch dialog, takes the listed bit of ACCA away and presses OK on it.
// The switch dialog once it is up (its timer then stops), else null.
HWND SwitchDialogUp(UINT_PTR id)
{
    HWND hDlg = FindWindowA(nullptr, "Accounts");
    if (!hDlg || !IsWindowVisible(hDlg))
        return nullptr;
    KillTimer(nullptr, id);
    return hDlg;
}
VOID CALLBACK AnswerSwitchDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hDlg = SwitchDialogUp(id);
    if (!hDlg)
        return;
    HWND hList = GetDlgItem(hDlg, 14213);
    for (int i = 0; i < SendMessageA(hList, LB_GETCOUNT, 0, 0); ++i) {
        char sz[32] = "";
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        s_lines.push_back(sz);
    }
    MINMAXINFO mmi = {};
    SendMessageA(hDlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    s_min = mmi.ptMinTrackSize;
    SendMessageA(hList, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ACCA"));
    AccountAt(FindAccount("ACCA", 0))->flags &= ~ACCF_LISTED;
    SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
}

// Chooses the line of s_pszChoose (none when it is null) and presses OK.
const char* s_pszChoose = nullptr;
VOID CALLBACK ChooseInSwitchDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hDlg = SwitchDialogUp(id);
    if (!hDlg)
        return;
    HWND hList = GetDlgItem(hDlg, 14213);
    if (s_pszChoose)
        SendMessageA(hList, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s_pszChoose));
    else
        SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
}

class AccountMonitorWindowTest : public MonitorTest {
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override
    {
        MonitorTest::SetUp();
        m_saved = g_Host;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) {
            if (nType != ACCMON_TYPE || nMax < 1 || !AccountMonitorWindow())
                return 0;
            *ph = AccountMonitorWindow();
            return 1;
        };
        HMENU hMenu = CreateMenu();
        HMENU hSetup = CreatePopupMenu();
        AppendMenuA(hSetup, MF_STRING, 4012, "Setup &Colors");
        AppendMenuA(hSetup, MF_STRING, 8781, "Setup C&olumns");
        AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSetup), "&Setup");
        m_hFrame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, hMenu,
                                   nullptr, nullptr);
        ASSERT_NE(nullptr, m_hFrame);
        g_Host.hFrame = m_hFrame;
        g_pfnAccMonShowToolBarControl = [](int nId, bool bShow) { s_toolBar.push_back({nId, bShow}); };
        g_pfnAccMonRefusedSwitch = [](HWND h) { s_refused.push_back(h); };
        s_toolBar.clear();
        s_refused.clear();
        g_bAccountChangeInProgress = false;
        InstallFrameOrderHost();
        m_nIbm = QuotedSymbol("IBM", PRODUCTTYPE_EQUITY, 12, 11);
    }
    void TearDown() override
    {
        Close();
        g_pfnAccMonShowToolBarControl = nullptr;
        g_pfnAccMonRefusedSwitch = nullptr;
        DestroyWindow(m_hFrame);
        g_bAccountChangeInProgress = false;
        g_Host = m_saved;
        MonitorTest::TearDown();
    }
    // An account of the server's list: viewed or not, trading allowed or not.
    void Listed(const char* pszName, bool bViewed, bool bTrade = true)
    {
        const int i = FindAccount(pszName, 1);
        ASSERT_GE(i, 0);
        AccountEntry* e = AccountAt(i);
        e->flags |= ACCF_LISTED;
        if (bViewed)
            e->flags |= ACCF_VIEWED;
        e->tradeAllowed = bTrade ? 1 : 0;
    }
    HWND Open()
    {
        HWND h = OpenAccountMonitor(nullptr, 0, nullptr);
        EXPECT_NE(nullptr, h);
        EXPECT_EQ(h, AccountMonitorWindow());
        return h;
    }
    void Close()
    {
        if (HWND h = AccountMonitorWindow())
            DestroyWindow(h);
        EXPECT_EQ(nullptr, AccountMonitorWindow());
    }
    void SelectTab(int n)
    {
        HWND h = AccountMonitorWindow();
        SendDlgItemMessageA(h, ACCMON_TAB, TCM_SETCURSEL, n, 0);
        NMHDR nm = {GetDlgItem(h, ACCMON_TAB), ACCMON_TAB, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(h, WM_NOTIFY, ACCMON_TAB, reinterpret_cast<LPARAM>(&nm));
    }
    void Click(int nId)
    {
        HWND h = AccountMonitorWindow();
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nId)));
    }
    std::vector<std::string> Lines(int nList)
    {
        std::vector<std::string> v;
        HWND h = GetDlgItem(AccountMonitorWindow(), nList);
        for (int i = 0; i < SendMessageA(h, LB_GETCOUNT, 0, 0); ++i) {
            char sz[64] = "";
            SendMessageA(h, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    void Select(int nList, const char* psz)
    {
        SendDlgItemMessageA(AccountMonitorWindow(), nList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(psz));
    }
    bool Enabled(int nId) { return IsWindowEnabled(GetDlgItem(AccountMonitorWindow(), nId)) != FALSE; }
    bool Shown(int nId) { return IsWindowVisible(GetDlgItem(AccountMonitorWindow(), nId)) != FALSE; }
    bool MenuGrey(int nId) { return (GetMenuState(GetMenu(m_hFrame), nId, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    tdWinTableRec* Table(int nId) { return WtFromWindow(GetDlgItem(AccountMonitorWindow(), nId)); }
    int Rows(int nId) { return WtGet(Table(nId), WT_ROW_COUNT, 0, nullptr); }
    template <class Row> Row RowAt(int nId, int i)
    {
        Row r;
        memset(&r, 0, sizeof r);
        EXPECT_GE(WtDo(Table(nId), WT_ROW_READAT, i, &r), 0);
        return r;
    }
    // An 853 or 857 of an order in a state (the status byte: 0 and 1 working, 2 and up done).
    void Execution(int nType, const char* pszAccount, const char* pszOrderNo, int nStatus, int nCorrection = 0)
    {
        tdBigTradeRec t = MakeTrade(pszAccount, "IBM", pszOrderNo);
        t.Trade.bStatus = static_cast<uint8_t>(nStatus);
        std::string body = nType == 853 ? std::string(8, '\0') + Int32(nCorrection) + std::string(4, '\0')
                                        : std::string(56, '\0');
        Feed(nType, body + Bytes(&t, sizeof t), CON_MONITOR);
    }
    // A filled order of 100 IBM at 12 (853 on the monitor link).
    void FilledIbm(const char* pszAccount, const char* pszOrderNo)
    {
        tdBigTradeRec tr = MakeTrade(pszAccount, "IBM", pszOrderNo);
        tr.Trade.bStatus = 2;
        tr.Trade.nTrade260 = 100;
        tr.Trade.dTrade296 = 1200;
        tr.Trade.dTrade312 = 12;
        Feed(853, std::string(16, '\0') + Bytes(&tr, sizeof tr), CON_MONITOR);
    }
    // ACC2 viewed; a desk route "DESK", and "NODESK" that asks for no desk label.
    void ViewedAccountWithDeskRoutes()
    {
        AddDbAccount(SUMMARY_ACCOUNT, 0);
        AddSlotAccount("ACC2", CON_MONITOR);
        Listed("ACC2", true);
        strcpy(g_aRoutes[0].szName, "DESK");
        g_aRoutes[0].nFlags = 0x100;
        strcpy(g_aRoutes[1].szName, "NODESK");
        g_aRoutes[1].nFlags = 0x180;
    }
    // The order-ticket menu list of one entry, "BUYIT" (no window: the item's flags answer).
    static bool OneTicketItem()
    {
        FreeOtMenus();
        OtMenuItem item;
        memset(&item, 0, sizeof item);
        strcpy(item.szName, "BUYIT");
        item.nAction = 1;
        strcpy(item.szExchange, "INCA");
        item.nShares = 100;
        item.bFlags = OT_FLAG_CONFIRM;
        return AddOrUpdateOtMenuItem(item) != nullptr;
    }
    ToolkitHost m_saved;
    HWND m_hFrame = nullptr;
    int m_nIbm = 0;
};

TEST_F(AccountMonitorWindowTest, TabsSetupPageAndItsFiles)
{
    Listed("ACCA", false);
    Listed("ACCB", true);
    FindAccount("ACCZ", 1); // not on the server's list: in neither list
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    // The tabs with their blanks; each table carries its tab's caption.
    HWND hTab = GetDlgItem(h, ACCMON_TAB);
    ASSERT_EQ(ACCMON_TAB_COUNT, SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0));
    const char* kCaptions[] = {" Open Positions ", " Pending Orders ", "   P&L Account Summary   ",
                               "   P&L Position Summary   ", " Orders ", " Avg. Price ", " Setup "};
    for (int i = 0; i < ACCMON_TAB_COUNT; ++i) {
        char sz[128] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = sz;
        item.cchTextMax = sizeof sz;
        SendMessageA(hTab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(kCaptions[i], sz);
        if (const int nId = g_AccMonTabs[i].nTableId) {
            ASSERT_NE(nullptr, Table(nId)) << nId;
            GetWindowTextA(GetDlgItem(h, nId), sz, sizeof sz);
            EXPECT_STREQ(kCaptions[i], sz);
        }
    }
    EXPECT_EQ(280, WtGet(Table(ACCMON_TABLE_OPEN), WT_ROW_LENGTH, 0, nullptr));
    EXPECT_EQ(368, WtGet(Table(ACCMON_TABLE_PENDING), WT_ROW_LENGTH, 0, nullptr));
    EXPECT_EQ(464, WtGet(Table(ACCMON_TABLE_ORDERS), WT_ROW_LENGTH, 0, nullptr));
    EXPECT_EQ(std::vector<std::string>{"ACCA"}, Lines(ACCMON_LIST_AVAILABLE));
    EXPECT_EQ(std::vector<std::string>{"ACCB"}, Lines(ACCMON_LIST_VIEWED));
    EXPECT_FALSE(Enabled(ACCMON_APPLY));
    EXPECT_FALSE(Shown(ACCMON_APPLY));
    EXPECT_TRUE(Shown(ACCMON_TABLE_OPEN));

    // The minimum tracking size.
    MINMAXINFO mmi = {};
    SendMessageA(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(320, mmi.ptMinTrackSize.x);
    EXPECT_EQ(405, mmi.ptMinTrackSize.y);

    // Setup: its controls at their client rectangles, the tables hidden, the control bar's colour
    // and font controls hidden, the two menu items greyed.
    SelectTab(ACCMON_SETUP_TAB);
    for (const AccMonSetupRect& r : g_AccMonSetupRects) {
        RECT rc;
        GetWindowRect(GetDlgItem(h, r.nId), &rc);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(r.x, rc.left) << r.nId;
        EXPECT_EQ(r.y, rc.top) << r.nId;
        EXPECT_EQ(r.cx, rc.right - rc.left) << r.nId;
        EXPECT_EQ(r.cy, rc.bottom - rc.top) << r.nId;
        EXPECT_TRUE(Shown(r.nId)) << r.nId;
    }
    for (int i = 0; i < ACCMON_SETUP_TAB; ++i)
        EXPECT_FALSE(Shown(g_AccMonTabs[i].nTableId));
    const std::vector<std::pair<int, bool>> kHidden = {{5498, false}, {155, false}, {6128, false}};
    EXPECT_EQ(kHidden, s_toolBar);
    EXPECT_TRUE(MenuGrey(4012));
    EXPECT_TRUE(MenuGrey(8781));
    s_toolBar.clear();
    SelectTab(4);
    const std::vector<std::pair<int, bool>> kShown = {{5498, true}, {155, true}, {6128, true}};
    EXPECT_EQ(kShown, s_toolBar);
    EXPECT_FALSE(MenuGrey(4012));
    EXPECT_FALSE(MenuGrey(8781));
    EXPECT_TRUE(Shown(ACCMON_TABLE_ORDERS));
    EXPECT_FALSE(Shown(ACCMON_APPLY));
    SelectTab(ACCMON_SETUP_TAB);

    // "Auto-View New Accounts" only enables Reset and Apply; Apply sets the option.
    CheckDlgButton(h, ACCMON_AUTO_VIEW, BST_CHECKED);
    Click(ACCMON_AUTO_VIEW);
    EXPECT_TRUE(Enabled(ACCMON_APPLY));
    EXPECT_TRUE(Enabled(ACCMON_RESET));
    EXPECT_EQ(0u, AccMonOptions()->uOptions & ACCMON_OPT_AUTO_VIEW);
    // Apply with ACCA moved to view and ACCB moved back.
    Select(ACCMON_LIST_AVAILABLE, "ACCA");
    Click(ACCMON_MOVE_RIGHT);
    Select(ACCMON_LIST_VIEWED, "ACCB");
    Click(ACCMON_MOVE_LEFT);
    Click(ACCMON_APPLY);
    EXPECT_EQ(static_cast<uint32_t>(ACCMON_OPT_AUTO_VIEW), AccMonOptions()->uOptions & ACCMON_OPT_AUTO_VIEW);
    EXPECT_TRUE(AccountAt(FindAccount("ACCA", 0))->flags & ACCF_VIEWED);
    EXPECT_FALSE(AccountAt(FindAccount("ACCB", 0))->flags & ACCF_VIEWED);
    EXPECT_FALSE(Enabled(ACCMON_APPLY));
    // "<<" puts every listed account back; Reset restores the table's view.
    Click(ACCMON_MOVE_ALL_LEFT);
    EXPECT_EQ((std::vector<std::string>{"ACCA", "ACCB"}), Lines(ACCMON_LIST_AVAILABLE));
    Click(ACCMON_RESET);
    EXPECT_EQ(std::vector<std::string>{"ACCA"}, Lines(ACCMON_LIST_VIEWED));
    EXPECT_FALSE(Enabled(ACCMON_RESET));

    // Fill alerts: the flag file both ways, and at the next opening.
    CheckDlgButton(h, ACCMON_FILL_ALERTS, BST_CHECKED);
    Click(ACCMON_FILL_ALERTS);
    EXPECT_TRUE(Exists(".\\accmonfillalerts.ini"));
    EXPECT_TRUE(AccMonOptions()->uOptions & ACCMON_OPT_FILL_ALERTS);
    CheckDlgButton(h, ACCMON_FILL_ALERTS, BST_UNCHECKED);
    Click(ACCMON_FILL_ALERTS);
    EXPECT_FALSE(Exists(".\\accmonfillalerts.ini"));
    EXPECT_FALSE(AccMonOptions()->uOptions & ACCMON_OPT_FILL_ALERTS);
    Close();
    EXPECT_EQ(1020u, FileText("AccSum.cfg").size());
    EXPECT_EQ(1028u, FileText("AccMon.cfg").size());
    FILE* f = fopen(".\\accmonfillalerts.ini", "w");
    ASSERT_NE(nullptr, f);
    fclose(f);
    h = Open();
    EXPECT_EQ((UINT)BST_CHECKED, IsDlgButtonChecked(h, ACCMON_FILL_ALERTS));
    EXPECT_TRUE(AccMonOptions()->uOptions & ACCMON_OPT_FILL_ALERTS);
}

TEST_F(AccountMonitorWindowTest, OrderEventsAndPositionsFillTheRows)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    AddSlotAccount("ACC3", CON_MONITOR);
    Listed("ACC2", true);
    Listed("ACC3", false); // listed, not viewed
    ASSERT_NE(nullptr, Open());
    struct Case {
        int nType;
        const char* pszAccount;
        const char* pszOrderNo;
        int nStatus;
        int nPendingRows; // after the event
        int nOrdersRows;
    };
    const Case kCases[] = {
        {853, "ACC2", "20261228-0000001", 0, 1, 1}, // kind 0 adds
        {857, "ACC2", "20261228-0000002", 1, 2, 2}, // a part fill of a new order adds
        {853, "ACC2", "20261228-0000001", 2, 1, 2}, // done: updated, then removed; Orders keeps it
        {857, "ACC2", "20261228-0000003", 3, 1, 3}, // a done order without a row adds nothing
        {853, "ACC3", "20261228-0000004", 0, 1, 3}, // an unviewed account: nothing
    };
    for (const Case& c : kCases) {
        Execution(c.nType, c.pszAccount, c.pszOrderNo, c.nStatus);
        EXPECT_EQ(c.nPendingRows, Rows(ACCMON_TABLE_PENDING)) << c.pszOrderNo << " " << c.nStatus << [] {
            std::string s;
            for (const std::string& l : LogLines()) s += l + "\n";
            return s;
        }();
        EXPECT_EQ(c.nOrdersRows, Rows(ACCMON_TABLE_ORDERS)) << c.pszOrderNo << " " << c.nStatus;
    }
    EXPECT_STREQ("20261228-0000002", RowAt<PENDINGREC1>(ACCMON_TABLE_PENDING, 0).Common.szOrderNo);
    // Orders: the newest on top.
    EXPECT_STREQ("20261228-0000003", RowAt<ORDERSREC1>(ACCMON_TABLE_ORDERS, 0).Common.szOrderNo);
    EXPECT_STREQ("20261228-0000001", RowAt<ORDERSREC1>(ACCMON_TABLE_ORDERS, 2).Common.szOrderNo);

    // The Orders rows follow their symbol's quote: a working order takes the bid and ask and the
    // name, a done one keeps 0 and no longer hears the quotes.
    QBuf[m_nIbm].fBid = 11.5f;
    QBuf[m_nIbm].fAsk = 11.75f;
    if (QExt) strcpy(QExt[m_nIbm].szCompanyName, "Intl Business Machines");
    NotifyQuoteSubscribers(QBuf[m_nIbm].szSymbol, 0);
    const ORDERSREC1 working = RowAt<ORDERSREC1>(ACCMON_TABLE_ORDERS, 1);
    EXPECT_STREQ("20261228-0000002", working.Common.szOrderNo);
    EXPECT_FLOAT_EQ(11.5f, working.Common.fBid);
    EXPECT_FLOAT_EQ(11.75f, working.Common.fAsk);
    if (QExt) {
        ASSERT_TRUE(working.Common.pszFullName);
        EXPECT_STREQ("Intl Business Machines", working.Common.pszFullName);
    }
    const ORDERSREC1 done = RowAt<ORDERSREC1>(ACCMON_TABLE_ORDERS, 2);
    EXPECT_FLOAT_EQ(0.0f, done.Common.fBid);
    EXPECT_FLOAT_EQ(0.0f, done.Common.fAsk);

    // Positions (559): 300 overnight and 100 today give two rows; an unviewed account none.
    tdDbPositionRec p = {};
    strcpy(p.szSymbol, "IBM");
    strcpy(p.szAccount, "ACC2");
    p.nSide = 1;
    p.nOvernightShares = 300;
    p.nDayShares = 100;
    p.dOvernightPrice = 10;
    p.dDayPrice = 11;
    Feed(559, Bytes(&p, sizeof p), CON_MONITOR);
    ASSERT_EQ(2, Rows(ACCMON_TABLE_OPEN));
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < 2; ++i) {
        ACCSUMOPENREC r = RowAt<ACCSUMOPENREC>(ACCMON_TABLE_OPEN, i);
        rows.push_back({r.AccType, r.Shares});
    }
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"Marg-DY", 100}, {"Marg-OV", 300}}), rows);
    strcpy(p.szAccount, "ACC3");
    Feed(559, Bytes(&p, sizeof p), CON_MONITOR);
    EXPECT_EQ(2, Rows(ACCMON_TABLE_OPEN));

    // A second window is filled from the account store.
    Close();
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(2, Rows(ACCMON_TABLE_OPEN));
    EXPECT_EQ(1, Rows(ACCMON_TABLE_PENDING));
    EXPECT_EQ(3, Rows(ACCMON_TABLE_ORDERS));
    // The monitor link's reset empties the tables' tasks; the rows stay until refilled.
    OrderNotify(OE_MONITOR_RESET, nullptr);
    EXPECT_EQ(1, RefreshAllAccountMonitors());
    EXPECT_EQ(1, Rows(ACCMON_TABLE_PENDING));
}

TEST_F(AccountMonitorWindowTest, HeaderSortsAlternateAndAnotherWindowSortsAlike)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    auto Direction = [](int nTable) {
        for (const AccMonSortRec& s : AccMonOptions()->aSort)
            if (s.nTableId == nTable)
                return s.nDirection;
        return 0;
    };
    // Six tables registered in tab order, the rest free.
    EXPECT_EQ(ACCMON_TABLE_OPEN, AccMonOptions()->aSort[0].nTableId);
    EXPECT_EQ(ACCMON_TABLE_AVGPRICE, AccMonOptions()->aSort[5].nTableId);
    EXPECT_EQ(-1, AccMonOptions()->aSort[6].nTableId);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        SendMessageA(h, UM_ACCMON_SORT, 2, ACCMON_TABLE_PENDING);
        seen.push_back(Direction(ACCMON_TABLE_PENDING));
    }
    EXPECT_EQ((std::vector<int>{1, -1, 1}), seen);
    Close();
    h = Open();
    SendMessageA(h, UM_ACCMON_SORT, 2, ACCMON_TABLE_PENDING);
    EXPECT_EQ(1, Direction(ACCMON_TABLE_PENDING));
}

TEST_F(AccountMonitorWindowTest, ExportAppendsTheTablesWithTheViewedAccounts)
{
    Listed("A.B", true);
    Listed("ACCB", true);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SendMessageA(h, WM_COMMAND, 9007, 0);
    SendMessageA(h, WM_COMMAND, 6020, 0);
    WIN32_FIND_DATAA fd;
    std::string all;
    int nFiles = 0;
    HANDLE hFind = FindFirstFileA("*Ex.csv", &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFind);
    do {
        ++nFiles;
        for (char c : FileText(fd.cFileName))
            if (c != '\r')
                all += c; // a text file
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    EXPECT_LE(nFiles, 2); // two exports within one second share a file
    size_t nHeaders = 0;
    for (size_t at = all.find("Local Machine Time : "); at != std::string::npos;
         at = all.find("Local Machine Time : ", at + 1))
        ++nHeaders;
    EXPECT_EQ(2u, nHeaders);
    EXPECT_NE(std::string::npos, all.find("Accounts to View: ,A.B,ACCB\n\n")) << all;
    for (const AccMonTab& tab : g_AccMonTabs)
        EXPECT_NE(std::string::npos, all.find(std::string(tab.pszCaption) + "\n\n")) << tab.pszCaption;
}

TEST_F(AccountMonitorWindowTest, SwitchingTakesOnlyATradableListedAccount)
{
    SetLoginIdentity("USER1", "DOM1", "ACCA");
    Listed("ACCA", true);
    Listed("ACCT", true, true);
    Listed("ACCN", true, false); // listed, no trading
    FindAccount("ACCX", 1);      // not listed
    // The current account: nothing, no refusal.
    EXPECT_EQ(0, SwitchToListedAccount(nullptr, "ACCA"));
    EXPECT_TRUE(s_refused.empty());
    // Not tradable or not listed: refused, the account kept.
    EXPECT_EQ(0, SwitchToListedAccount(nullptr, "ACCN"));
    EXPECT_EQ(0, SwitchToListedAccount(nullptr, "ACCX"));
    EXPECT_EQ(2u, s_refused.size());
    EXPECT_STREQ("ACCA", GetLoginAccount());
    EXPECT_EQ(1, SwitchToListedAccount(nullptr, "ACCT"));
    EXPECT_STREQ("ACCT", GetLoginAccount());
    g_bAccountChangeInProgress = false;

    // The dialog: listed accounts, the minimum size; an entry that lost its listed bit before OK
    // is not switched to.
    s_lines.clear();
    UINT_PTR t = SetTimer(nullptr, 0, 30, AnswerSwitchDialog);
    EXPECT_EQ(IDOK, ShowSwitchAccountDialog(m_hFrame, 40, 50));
    KillTimer(nullptr, t);
    EXPECT_EQ((std::vector<std::string>{"ACCA", "ACCN", "ACCT"}), s_lines); // the table's order
    EXPECT_EQ(200, s_min.x);
    EXPECT_EQ(200, s_min.y);
    EXPECT_STREQ("ACCT", GetLoginAccount());

    // No chosen line: OK ends the dialog and keeps the account; a chosen listed account becomes
    // the login account.
    AccountAt(FindAccount("ACCA", 0))->flags |= ACCF_LISTED;
    for (const char* psz : {static_cast<const char*>(nullptr), "ACCA"}) {
        g_bAccountChangeInProgress = false;
        s_pszChoose = psz;
        t = SetTimer(nullptr, 0, 30, ChooseInSwitchDialog);
        EXPECT_EQ(IDOK, ShowSwitchAccountDialog(m_hFrame, 40, 50));
        KillTimer(nullptr, t);
        EXPECT_STREQ(psz ? psz : "ACCT", GetLoginAccount());
    }
    s_pszChoose = nullptr;
    g_bAccountChangeInProgress = false;
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, OrderDetailsListsTheViewedAccountsExecutionsNewestFirst)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    AddSlotAccount("ACC3", CON_MONITOR);
    Listed("ACC2", true);
    Listed("ACC3", false);
    // Market codes to colour indexes.
    const int kCodes[][2] = {{15, 1}, {13, 2}, {14, 3}, {0, 0}, {7, 4}};
    for (const auto& c : kCodes)
        EXPECT_EQ(c[1], OrderDetailColorOfExchange(c[0])) << c[0];
    // Executions before the window opened fill it when it opens, at the default place.
    Execution(853, "ACC2", "20261228-0000011", 1);
    Execution(853, "ACC3", "20261228-0000012", 1); // not viewed
    HWND h = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, OrderDetailsWindow());
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(32, rc.left);
    EXPECT_EQ(37, rc.top);
    EXPECT_EQ(624, rc.right - rc.left);
    EXPECT_EQ(473, rc.bottom - rc.top);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, ACCMON_DETAILS_TABLE));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(392, WtGet(t, WT_ROW_LENGTH, 0, nullptr));
    EXPECT_EQ(1, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    // A new execution goes on top; another account's none.
    Execution(857, "ACC2", "20261228-0000013", 1);
    Execution(857, "ACC3", "20261228-0000014", 1);
    ASSERT_EQ(2, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    DETAILREC r;
    ASSERT_GE(WtDo(t, WT_ROW_READAT, 0, &r), 0);
    EXPECT_STREQ("20261228-0000013", std::string(r.OrderNoLong, strnlen(r.OrderNoLong, sizeof r.OrderNoLong)).c_str());
    // A second request brings the same window.
    EXPECT_EQ(h, OpenOrderDetails(nullptr, 0));
    DestroyWindow(h);
    EXPECT_EQ(nullptr, OrderDetailsWindow());
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, ExecutionsBuildBothPnLTrees)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    AddSlotAccount("ACC3", CON_MONITOR);
    Listed("ACC2", true);
    Listed("ACC3", false);
    const int nOpt = QuotedSymbol("IBMAX#", PRODUCTTYPE_OPTION, 2, 2);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    auto Fill = [&](const char* pszAccount, const char* pszSymbol, const char* pszOrderNo, int nShares, double dPrice) {
        tdBigTradeRec t = MakeTrade(pszAccount, pszSymbol, pszOrderNo);
        t.Trade.bStatus = 2;
        t.Trade.nTrade260 = nShares;
        t.Trade.dTrade296 = nShares * dPrice;
        t.Trade.dTrade312 = dPrice;
        Feed(853, std::string(16, '\0') + Bytes(&t, sizeof t), CON_MONITOR);
    };
    Fill("ACC2", "IBMAX#", "20261228-0000021", 10, 2);
    Fill("ACC2", "IBM", "20261228-0000022", 100, 12);
    Fill("ACC3", "IBM", "20261228-0000023", 100, 12); // not viewed: stored, not shown
    tdWinTableRec* pAcc = Table(ACCMON_TABLE_PL_ACCOUNT);
    tdWinTableRec* pPos = Table(ACCMON_TABLE_PL_POSITION);
    ASSERT_NE(nullptr, pAcc);
    ASSERT_NE(nullptr, pPos);
    // 8811: the account row with its two positions under it.
    ASSERT_EQ(3, Rows(ACCMON_TABLE_PL_ACCOUNT)); // an unviewed account shows nothing
    const int nRoot = WtGet(pAcc, WT_GRP_ROOT, 0, nullptr);
    ASSERT_GE(nRoot, 0);
    ACCMONAGGREC r;
    ASSERT_GE(WtDo(pAcc, WT_ROW_READ, nRoot, &r), 0);
    EXPECT_STREQ("ACC2", r.Account);
    EXPECT_STREQ("Yes", r.szParentLine);
    const int nFirst = WtGet(pAcc, WT_GRP_FIRSTCHILD, nRoot, nullptr);
    ASSERT_GE(nFirst, 0);
    ASSERT_GE(WtDo(pAcc, WT_ROW_READ, nFirst, &r), 0);
    EXPECT_STREQ("ACC2-", r.Account);
    EXPECT_STREQ("IBMAX#", r.Symbol);
    EXPECT_STREQ("No", r.szParentLine);
    // 8819: "$UNKNOWN$" > "Option" > the option, and IBM > "Equity" > the stock.
    auto Labels = [&] {
        std::vector<std::string> labels;
        for (int u = WtGet(pPos, WT_GRP_ROOT, 0, nullptr); u >= 0; u = WtGet(pPos, WT_GRP_NEXTSIBLING, u, nullptr)) {
            char sz[40] = "";
            WtGetRowLabel(pPos, u, sz, sizeof sz);
            std::string line = sz;
            for (int k = WtGet(pPos, WT_GRP_FIRSTCHILD, u, nullptr); k >= 0; k = WtGet(pPos, WT_GRP_NEXTSIBLING, k, nullptr)) {
                WtGetRowLabel(pPos, k, sz, sizeof sz);
                line += std::string(">") + sz;
                for (int p = WtGet(pPos, WT_GRP_FIRSTCHILD, k, nullptr); p >= 0; p = WtGet(pPos, WT_GRP_NEXTSIBLING, p, nullptr)) {
                    ACCMONAGGREC q;
                    WtDo(pPos, WT_ROW_READ, p, &q);
                    line += std::string(":") + q.Symbol;
                }
            }
            labels.push_back(line);
        }
        return labels;
    };
    EXPECT_EQ((std::vector<std::string>{"$UNKNOWN$>Option:IBMAX#", "IBM>Equity:IBM"}), Labels());
    // The first quote that names the option's underlying moves it under IBM, after its equities;
    // the emptied "$UNKNOWN$" group goes.
    strcpy(QBuf[nOpt].szNote, "IBM");
    NotifyRecordSubscribers(nOpt);
    EXPECT_EQ((std::vector<std::string>{"IBM>Equity:IBM>Option:IBMAX#"}), Labels());
    EXPECT_EQ(5, Rows(ACCMON_TABLE_PL_POSITION));
    NotifyRecordSubscribers(nOpt); // moved once
    EXPECT_EQ(5, Rows(ACCMON_TABLE_PL_POSITION));
    // The underlying row takes its quote fields from IBM.
    ACCMONAGGREC u;
    ASSERT_GE(WtDo(pPos, WT_ROW_READ, WtGet(pPos, WT_GRP_ROOT, 0, nullptr), &u), 0);
    EXPECT_FLOAT_EQ(11, u.PrevClose);

    // The position rows are the account table's detail rows.
    EXPECT_GE(FindAccountDetailRow("ACC2", "IBM"), 0);
    EXPECT_GE(FindAccountDetailRow("ACC3", "IBM"), 0);
    // A second window builds the trees again from the account table.
    Close();
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(3, Rows(ACCMON_TABLE_PL_ACCOUNT));
    EXPECT_EQ(5, Rows(ACCMON_TABLE_PL_POSITION)); // the option under IBM at once
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, AutoViewTakesAnAccountTheListNamesForTheFirstTime)
{
    Listed("OLD1", false);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SetAccountListEntry("NEW1", 0, 1, 0, 1); // the option off: available
    AccMonOptions()->uOptions |= ACCMON_OPT_AUTO_VIEW;
    SetAccountListEntry("NEW2", 0, 1, 0, 1); // first named: viewed
    SetAccountListEntry("OLD1", 0, 1, 0, 1); // known already: stays available
    EXPECT_EQ((std::vector<std::string>{"NEW1", "OLD1"}), Lines(ACCMON_LIST_AVAILABLE));
    EXPECT_EQ(std::vector<std::string>{"NEW2"}, Lines(ACCMON_LIST_VIEWED));
    EXPECT_TRUE(AccountAt(FindAccount("NEW2", 0))->flags & ACCF_VIEWED);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, SwitchToAccountFromAPnLRowTakesTheAccountWithoutItsDash)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    Listed("ACCL", true);
    SetLoginIdentity("USER1", "DOM1", "ACC2");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    FilledIbm("ACC2", "20261228-0000031");
    tdWinTableRec* t = Table(ACCMON_TABLE_PL_ACCOUNT);
    ASSERT_NE(nullptr, t);
    const int nAccount = WtGet(t, WT_GRP_ROOT, 0, nullptr);
    const int nPosition = WtGet(t, WT_GRP_FIRSTCHILD, nAccount, nullptr);
    ASSERT_GE(nPosition, 0);
    auto Command = [&](int nRow, int nCmd) {
        t->mouseCell.pane = 0; // the cell under the right click names the menu's row
        t->mouseCell.row = nRow;
        t->mouseCell.col = 1;
        SendMessageA(GetDlgItem(h, ACCMON_TABLE_PL_ACCOUNT), WM_COMMAND, nCmd, 0);
    };
    // The current account's row: nothing, no refusal.
    Command(nAccount, 9076);
    EXPECT_STREQ("ACC2", GetLoginAccount());
    EXPECT_TRUE(s_refused.empty());
    // From another account, the position row ("ACC2-") switches to ACC2.
    SetLoginIdentity("USER1", "DOM1", "ACCL");
    Command(nPosition, 9076);
    EXPECT_STREQ("ACC2", GetLoginAccount());
    EXPECT_TRUE(s_refused.empty());
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// A frame that keeps what the two hand-off buffers hold when a view command reaches it.
struct HandOff {
    int nCmd;
    std::string symbol, account;
};
std::vector<HandOff> s_handOffs;
char s_szHandOffSymbol[32];
LRESULT CALLBACK HandOffFrameProc(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND) {
        s_handOffs.push_back({LOWORD(wParam), s_szHandOffSymbol, g_szSelectedTradeAccount});
        return 1;
    }
    return DefWindowProcA(h, uMsg, wParam, lParam);
}

TEST_F(AccountMonitorWindowTest, LevelIIFromARowHandsOverTheRowsAccountWithoutItsDash)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    FilledIbm("ACC2", "20261228-0000031");
    // An open position row of the account.
    ACCSUMOPENREC open;
    memset(&open, 0, sizeof open);
    strcpy(open.Symbol, "IBM");
    strcpy(open.Account, "ACC2");
    ASSERT_GE(WtDo(Table(ACCMON_TABLE_OPEN), WT_ROW_ADD, -1, &open), 0);
    SetWindowLongPtrA(m_hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HandOffFrameProc));
    g_Host.pszCommandSymbol = s_szHandOffSymbol;
    struct Case {
        int nTable, nShownRow, nCmd;
        const char* pszSymbol;
        const char* pszAccount;
    } kCases[] = {
        {ACCMON_TABLE_PL_ACCOUNT, 0, 5642, nullptr, "ACC2"}, // the account row
        {ACCMON_TABLE_PL_ACCOUNT, 1, 5642, "IBM", "ACC2"}, // its position row, "ACC2-"
        {ACCMON_TABLE_PL_POSITION, 2, 5642, "IBM", "ACC2"},
        {ACCMON_TABLE_OPEN, 0, 5642, "IBM", "ACC2"},
        {ACCMON_TABLE_ORDERS, 0, 5642, "IBM", "ACC2"},
        {ACCMON_TABLE_PL_ACCOUNT, 1, 5641, "IBM", ""},     // only Level II takes an account
        {ACCMON_TABLE_OPEN, 0, 5643, "IBM", ""},
    };
    for (const Case& c : kCases) {
        tdWinTableRec* t = Table(c.nTable);
        ASSERT_NE(nullptr, t);
        tdWtCellPos focus = {0, c.nShownRow, 1};
        WtSet(t, WT_CELL_FOCUS, 0, reinterpret_cast<INT_PTR>(&focus), 0);
        s_handOffs.clear();
        s_szHandOffSymbol[0] = 0;
        strcpy(g_szSelectedTradeAccount, "STALE");
        SendMessageA(GetDlgItem(h, c.nTable), WM_COMMAND, c.nCmd, 0);
        ASSERT_EQ(1u, s_handOffs.size()) << c.nTable << " " << c.nCmd;
        EXPECT_EQ(c.nCmd, s_handOffs[0].nCmd);
        if (c.pszSymbol) {
            EXPECT_EQ(c.pszSymbol, s_handOffs[0].symbol) << c.nTable << " row " << c.nShownRow;
        }
        EXPECT_EQ(c.pszAccount, s_handOffs[0].account) << c.nTable << " row " << c.nShownRow << " " << c.nCmd;
    }
    g_szSelectedTradeAccount[0] = 0;
}

// Opening the window fills the P&L rows from the store only while the status line shows the
// account online; offline, the account's login brings them.
TEST_F(AccountMonitorWindowTest, OpeningFillsThePnLRowsOnlyWhileTheAccountIsOnline)
{
    struct PaneGuard {
        std::string saved = GetStatusPaneText(PANE_ACCOUNT);
        ~PaneGuard() { SetStatusPaneText(PANE_ACCOUNT, saved.c_str(), 0); }
    } guard;
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    FilledIbm("ACC2", "20261228-0000031");
    for (const char* pszPane : {"Acc Offline", "ACC2"}) {
        SetStatusPaneText(PANE_ACCOUNT, pszPane, 0);
        ASSERT_NE(nullptr, Open());
        EXPECT_EQ(strcmp(pszPane, "ACC2") == 0 ? 2 : 0, Rows(ACCMON_TABLE_PL_ACCOUNT)) << pszPane;
        Close();
    }
}

// A position of an account the store is dropping makes no P&L rows; the group rows carry the
// group mark, so a sorted position tree shows its positions alone.
TEST_F(AccountMonitorWindowTest, GroupRowsAreMarkedAndADroppedAccountsPositionsMakeNoRows)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    AddSlotAccount("ACC4", CON_MONITOR);
    Listed("ACC2", true);
    Listed("ACC4", true);
    {
        KDF_ACCOUNT_REC a = {};
        const int nId = g_Kdf.GetAccountId("ACC4", "DOM1", false);
        ASSERT_GT(g_Kdf.GetAccountRec(nId, &a), 0);
        a.bAccountFlags |= ACCT_FORCEDMONITOR;
        ASSERT_GE(g_Kdf.SetAccountRec(nId, &a), 0);
    }
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    FilledIbm("ACC2", "20261228-0000041");
    FilledIbm("ACC4", "20261228-0000042");
    EXPECT_EQ(3, Rows(ACCMON_TABLE_PL_ACCOUNT)) << "ACC2 with its IBM; ACC4's account row alone";
    EXPECT_EQ(3, Rows(ACCMON_TABLE_PL_POSITION)) << "IBM, Equity and ACC2's position";
    // The mark is the row's hidden-by-filter bit: a filtered tree shows the positions alone.
    auto Marked = [](tdWinTableRec* t, int nRow) {
        tdWtPaneRec* p = t->panes[0];
        const auto* rs = reinterpret_cast<const tdWtRowStateRec*>(p->states + static_cast<size_t>(nRow) * p->stateSize);
        return (rs->change & 0x80) != 0;
    };
    tdWinTableRec* pPos = Table(ACCMON_TABLE_PL_POSITION);
    tdWinTableRec* pAcc = Table(ACCMON_TABLE_PL_ACCOUNT);
    ASSERT_NE(nullptr, pPos);
    ASSERT_NE(nullptr, pAcc);
    const int nUnder = WtGet(pPos, WT_GRP_ROOT, 0, nullptr);
    ASSERT_GE(nUnder, 0);
    const int nKind = WtGet(pPos, WT_GRP_FIRSTCHILD, nUnder, nullptr);
    ASSERT_GE(nKind, 0);
    const int nPosition = WtGet(pPos, WT_GRP_FIRSTCHILD, nKind, nullptr);
    ASSERT_GE(nPosition, 0);
    EXPECT_TRUE(Marked(pPos, nUnder));
    EXPECT_TRUE(Marked(pPos, nKind));
    EXPECT_FALSE(Marked(pPos, nPosition));
    const int nAccount = WtGet(pAcc, WT_GRP_ROOT, 0, nullptr);
    ASSERT_GE(nAccount, 0);
    EXPECT_TRUE(Marked(pAcc, nAccount));
    EXPECT_FALSE(Marked(pAcc, WtGet(pAcc, WT_GRP_FIRSTCHILD, nAccount, nullptr)));
}

// Every table's menu ends in the common items: Switch To Account (grey where the rows name no
// account), print, copy, View... with Option Analysis, Setup ... with Export..., Export to
// File; some installation types rename the shares and the Avg. Price columns.
TEST_F(AccountMonitorWindowTest, EveryTableMenuHasTheCommonItemsAndTheInstallationsColumnNames)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    auto Items = [&](int nTable) {
        std::vector<std::string> v;
        tdWinTableRec* t = Table(nTable);
        for (int i = 0; t && i < t->menuCount; ++i) {
            const tdWtMenuItemRec& m = t->menuItems[i];
            if (m.command == 9076 || m.command == 2006 || m.command == 10903 || m.command == 10904 || m.command == 9017)
                v.push_back(std::to_string(m.command) + ((m.flags & MF_GRAYED) ? " grey" : "") +
                            (m.parent ? " in " + std::to_string(m.parent) : ""));
        }
        return v;
    };
    const std::vector<std::string> common = {"9076", "9017", "2006 in 10001", "10903 in 10002", "10904"};
    for (int nTable : {ACCMON_TABLE_OPEN, ACCMON_TABLE_PENDING, ACCMON_TABLE_PL_ACCOUNT, ACCMON_TABLE_PL_POSITION,
                       ACCMON_TABLE_ORDERS})
        EXPECT_EQ(Items(nTable), common) << nTable;
    EXPECT_EQ(Items(ACCMON_TABLE_AVGPRICE),
              (std::vector<std::string>{"9076 grey", "9017", "2006 in 10001", "10903 in 10002", "10904"}));
    auto Header = [&](int nTable, int nField) {
        tdWinTableRec* t = Table(nTable);
        const int nCol = WtFindColumn(t, nField, 0);
        return nCol >= 0 ? std::string(t->panes[0]->cols[nCol].header) : std::string("-");
    };
    const std::string before = Header(ACCMON_TABLE_OPEN, 1099);
    g_Host.nInstallType = 3;
    BuildAccMonTableMenu(Table(ACCMON_TABLE_OPEN), ACCMON_TABLE_OPEN);
    EXPECT_EQ(Header(ACCMON_TABLE_OPEN, 1099), before == "-" ? "-" : "Quantity");
    BuildAccMonTableMenu(Table(ACCMON_TABLE_AVGPRICE), ACCMON_TABLE_AVGPRICE);
    const bool bUser = WtFindColumn(Table(ACCMON_TABLE_AVGPRICE), 1188, 0) >= 0;
    EXPECT_EQ(Header(ACCMON_TABLE_AVGPRICE, 1188), bUser ? "User" : "-");
}

// The installation types that head the shares "Quantity" give a free-floating window its own
// menu bar as its table menus are built: the menu mark cleared, then the show/hide toggle.
TEST_F(AccountMonitorWindowTest, TheQuantityInstallationsSwitchOnAFreeWindowsMenuBar)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    static std::vector<std::string> s_calls;
    g_Host.pfnClearMenuShown = [](HWND hw) { s_calls.push_back("clear " + std::to_string(hw == AccountMonitorWindow())); };
    g_Host.pfnOnViewActivate = [](HWND hw, UINT u, WPARAM w, LPARAM) {
        s_calls.push_back("activate " + std::to_string(hw == AccountMonitorWindow()) + " " + std::to_string(u) + " " +
                          std::to_string(LOWORD(w)));
        return 0;
    };
    const std::string toggled = "clear 1|activate 1 " + std::to_string(WM_COMMAND) + " 6861|";
    struct Case {
        int nType;
        bool bFree, bView;
        std::string calls;
    };
    for (const Case& c : std::vector<Case>{{3, true, true, toggled},
                                           {120, true, true, toggled},
                                           {125, true, true, toggled},
                                           {137, true, true, toggled},
                                           {140, true, true, toggled},
                                           {99, true, true, ""},
                                           {1, true, true, ""},
                                           {3, false, true, ""},
                                           {3, true, false, ""}}) {
        s_calls.clear();
        g_Host.nInstallType = c.nType;
        g_Host.bFreeWindows = c.bFree;
        BuildAccMonTableMenu(Table(ACCMON_TABLE_OPEN), ACCMON_TABLE_OPEN, c.bView ? h : nullptr);
        std::string got;
        for (const std::string& x : s_calls)
            got += x + "|";
        EXPECT_EQ(c.calls, got) << c.nType << " free " << c.bFree << " view " << c.bView;
    }
    // The table menus' "Show/Hide Menu" reaches the frame as the command, in the window and in
    // Order Details.
    HWND hDetails = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, hDetails);
    static HWND s_hDetails;
    s_hDetails = hDetails;
    g_Host.pfnOnViewActivate = [](HWND hw, UINT u, WPARAM w, LPARAM) {
        s_calls.push_back(std::string(hw == AccountMonitorWindow() ? "monitor" : hw == s_hDetails ? "details" : "?") +
                          " " + std::to_string(u) + " " + std::to_string(LOWORD(w)));
        return 0;
    };
    s_calls.clear();
    SendMessageA(Table(ACCMON_TABLE_OPEN)->hwnd, WM_COMMAND, 6861, 0);
    SendMessageA(GetDlgItem(hDetails, ACCMON_DETAILS_TABLE), WM_COMMAND, 6861, 0);
    const std::string cmd = " " + std::to_string(WM_COMMAND) + " 6861";
    EXPECT_EQ((std::vector<std::string>{"monitor" + cmd, "details" + cmd}), s_calls);
    DestroyWindow(hDetails);
}

// An Order Details row takes its symbol's full name and currency once the description is
// known, then leaves the symbol's later changes alone.
TEST_F(AccountMonitorWindowTest, OrderDetailRowsTakeTheSymbolsFullNameAndCurrencyOnce)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    ASSERT_TRUE(QExt != nullptr);
    memset(QExt[m_nIbm].szCompanyName, 0, sizeof QExt[m_nIbm].szCompanyName);
    QBuf[m_nIbm].cSymState &= ~SYMS_DESCRIBED;
    memcpy(QBuf[m_nIbm].szMarketCode, "001", 4);
    HWND h = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, h);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, ACCMON_DETAILS_TABLE));
    ASSERT_NE(nullptr, t);
    Execution(853, "ACC2", "20261228-0000051", 1);
    auto Shown = [&]() {
        DETAILREC r;
        memset(&r, 0, sizeof r);
        EXPECT_GE(WtDo(t, WT_ROW_READAT, 0, &r), 0);
        return std::string(r.FullName, strnlen(r.FullName, sizeof r.FullName)) + "|" +
               std::string(r.TradedCurrency, strnlen(r.TradedCurrency, sizeof r.TradedCurrency));
    };
    EXPECT_EQ("|USD", Shown()) << "no description yet: no full name";
    strcpy(QExt[m_nIbm].szCompanyName, "INTL BUSINESS MACHINES");
    NotifySymbolUpdate(m_nIbm);
    EXPECT_EQ("INTL BUSINESS MACHINES|USD", Shown());
    strcpy(QExt[m_nIbm].szCompanyName, "OTHER NAME");
    NotifySymbolUpdate(m_nIbm);
    EXPECT_EQ("INTL BUSINESS MACHINES|USD", Shown()) << "filled once";
    DestroyWindow(h);
}

// Order Details takes the program's hot keys, a font for its table and the save message.
TEST_F(AccountMonitorWindowTest, OrderDetailsTakesHotKeysAFontAndTheSaveMessage)
{
    static std::vector<UINT> s_keys;
    s_keys.clear();
    g_Host.pfnHandleHotKey = [](HWND, UINT uVk) {
        s_keys.push_back(uVk);
        return uVk == VK_F5 ? 1 : 0;
    };
    HWND h = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(0, SendMessageA(h, WM_KEYDOWN, VK_F5, 0));
    SendMessageA(h, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ((std::vector<UINT>{VK_F5, 'A'}), s_keys);
    // A key down in the table, through the message queue, reaches them too.
    PostMessageA(GetDlgItem(h, ACCMON_DETAILS_TABLE), WM_KEYDOWN, VK_F6, 0);
    PumpPending();
    EXPECT_EQ((std::vector<UINT>{VK_F5, 'A', VK_F6}), s_keys);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, ACCMON_DETAILS_TABLE));
    ASSERT_NE(nullptr, t);
    LOGFONTA lf = {};
    lf.lfHeight = -15;
    lf.lfWeight = 700;
    strcpy(lf.lfFaceName, "Arial");
    SendMessageA(h, 5053, 0, reinterpret_cast<LPARAM>(&lf));
    EXPECT_STREQ("Arial", t->logFont.lfFaceName);
    EXPECT_EQ(-15, t->logFont.lfHeight);
    DeleteFileA("AccMonDetails.def");
    SendMessageA(h, 5096, 0, 0);
    EXPECT_TRUE(Exists("AccMonDetails.def"));
    DestroyWindow(h);
}

// Order Details loads its page by 5010 (its colour record onto the table, the caption), and 5062
// takes it back to the Portfolio's default colours and font, the account's ".45" file deleted.
TEST_F(AccountMonitorWindowTest, OrderDetailsLoadsItsPageAndResetsToThePortfolioDefaults)
{
    struct Restore {
        tdViewParamsRec colors = g_OrderDetailColors, portfolio = *PortfolioWindowDefaultColors();
        ~Restore()
        {
            g_OrderDetailColors = colors;
            *PortfolioWindowDefaultColors() = portfolio;
        }
    } restore;
    SetLoginIdentity("USER1", "DOM1", "ACCA");
    tdViewParamsRec r;
    DefaultOrderDetailColors(&r);
    r.aText[1] = 0x123456;
    r.aBack[1] = 0x654321;
    ASSERT_TRUE(SaveOrderDetailColors("AccMonDet", &r));
    HWND h = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, h);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, ACCMON_DETAILS_TABLE));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(0x123456, WtGetColorIndexColor(t, 1, 0));
    EXPECT_EQ(0x654321, WtGetColorIndexColor(t, 1, 1));
    char sz[80] = "";
    GetWindowTextA(h, sz, sizeof sz);
    EXPECT_STREQ("Account Monitor - Order Details", sz);
    // The window's state block: the settings name of the load and a sort state of its own; a header
    // sort of a column turns round on the second request, another column starts ascending.
    OrderDetailsState st;
    ASSERT_TRUE(ReadOrderDetailsState(h, &st));
    const std::string name(st.szName, strnlen(st.szName, sizeof st.szName));
    EXPECT_EQ(ACCMON_DETAILS_TABLE, st.nTable);
    EXPECT_EQ(-1, st.nKeyColumn);
    const struct {
        int nColumn, nFlags;
    } kSorts[] = {{2, 0}, {2, 1}, {2, 0}, {3, 0}};
    for (const auto& k : kSorts) {
        SendMessageA(h, UM_ACCMON_DETAILS_SORT, k.nColumn, 0);
        ASSERT_TRUE(ReadOrderDetailsState(h, &st));
        EXPECT_EQ(k.nColumn, st.nKeyColumn);
        EXPECT_EQ(k.nFlags, st.nFlags) << "column " << k.nColumn;
    }
    // The record changed on file: 5010 reads it again, and the sort starts again.
    r.aText[1] = 0x0000FF;
    ASSERT_TRUE(SaveOrderDetailColors("AccMonDet", &r));
    SendMessageA(h, 5010, 0, 0);
    EXPECT_EQ(0x0000FF, WtGetColorIndexColor(t, 1, 0));
    ASSERT_TRUE(ReadOrderDetailsState(h, &st));
    EXPECT_EQ(name, std::string(st.szName, strnlen(st.szName, sizeof st.szName)));
    EXPECT_EQ(-1, st.nKeyColumn);

    tdViewParamsRec* d = PortfolioWindowDefaultColors();
    d->aText[1] = 0x00AA00;
    d->aBack[1] = 0x0000AA;
    d->nFontHeight = -13;
    FILE* f = fopen("ACCA.45", "wb");
    ASSERT_NE(nullptr, f);
    fclose(f);
    SendMessageA(h, 5062, 0, 0);
    EXPECT_FALSE(Exists("ACCA.45"));
    EXPECT_EQ(0x00AA00, WtGetColorIndexColor(t, 1, 0));
    EXPECT_EQ(0x0000AA, WtGetColorIndexColor(t, 1, 1));
    EXPECT_EQ(-13, g_OrderDetailColors.nFontHeight);
    EXPECT_EQ(d, PortfolioWindowDefaultColors()) << "one block, shared";
    DestroyWindow(h);
}

TEST_F(AccountMonitorWindowTest, RemonitorAndRefreshAll)
{
    EXPECT_EQ(0, RefreshAllAccountMonitors()); // no window: none examined
    Listed("ACCV", true);
    Listed("ACCN", false);
    EXPECT_LT(RemonitorAccount("NOSUCH"), 0);
    EXPECT_GE(RemonitorAccount("ACCN"), 0); // not viewed: its index and flags, nothing asked
    ASSERT_NE(nullptr, Open());
    // A viewed account (a trailing '-' dropped) is asked for again; the window refilled.
    const int n = RemonitorAccount("ACCV-");
    EXPECT_NE(n, RemonitorAccount("NOSUCH"));
    EXPECT_EQ(1, RefreshAllAccountMonitors());
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, StatusBarShowsTheViewedAccountsTotalsUnderThePnLTables)
{
    SetPnLPricePreference(0, false);
    Listed("ACCV", true);
    Listed("ACCN", false);
    ACCMONAGGREC& v = AccountAt(FindAccount("ACCV", 0))->summaryRow;
    v.Shares = 100;
    v.LValue = 1500;
    v.PL = 250;
    AccountAt(FindAccount("ACCN", 0))->summaryRow.PL = 9999; // not viewed: not counted
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    HWND hTab = GetDlgItem(h, ACCMON_TAB);
    HWND hBar = GetDlgItem(hTab, STATUSBAR_ID);
    ASSERT_NE(nullptr, hBar);
    auto Pane = [&](int k) {
        char sz[128] = "";
        SendMessageA(hBar, SB_GETTEXTA, k, reinterpret_cast<LPARAM>(sz));
        return std::string(sz);
    };
    EXPECT_EQ("Sh: 100", Pane(0));
    EXPECT_EQ("Profit: 250", Pane(2));
    EXPECT_EQ("Long: 1,500", Pane(5));
    // Shown under the two P&L tables only, which end above it.
    EXPECT_FALSE(IsWindowVisible(hBar));
    for (int nTab : {2, 3}) {
        SelectTab(nTab);
        EXPECT_TRUE(IsWindowVisible(hBar)) << nTab;
        RECT rcBar, rcTable;
        GetWindowRect(hBar, &rcBar);
        GetWindowRect(GetDlgItem(h, g_AccMonTabs[nTab].nTableId), &rcTable);
        EXPECT_LE(rcTable.bottom, rcBar.top) << nTab;
        EXPECT_GT(rcBar.bottom - rcBar.top, 0);
    }
    SelectTab(4);
    EXPECT_FALSE(IsWindowVisible(hBar));
    SelectTab(2);
    // The set-up's lists rebuild the items (shown first) and every pane is written again.
    AccMonStatus::StatusItemsToFieldLists(g_AccMonStatusItems, ACCMON_STATUS_ITEMS);
    AccMonStatus::g_Available.push_back(AccMonStatus::g_Shown.front());
    AccMonStatus::g_Shown.erase(AccMonStatus::g_Shown.begin());
    SendMessageA(h, UM_ACCMON_STATUSITEMS, 0, 0);
    EXPECT_EQ(SI_ABSSHARES, static_cast<int>(g_AccMonStatusItems[0].dwCallerWord));
    EXPECT_EQ(0, g_AccMonStatusItems[ACCMON_STATUS_ITEMS - 1].bInVisibleList);
    EXPECT_EQ("AbsSh: ", Pane(0));
    EXPECT_EQ("Profit: 250", Pane(1));
    EXPECT_EQ(ACCMON_STATUS_ITEMS - 1, static_cast<int>(SendMessageA(hBar, SB_GETPARTS, 0, 0)));
    // The StatusBar item under Setup of the P&L and Open Positions tables only.
    for (int nId : {ACCMON_TABLE_OPEN, ACCMON_TABLE_PL_ACCOUNT, ACCMON_TABLE_PL_POSITION, ACCMON_TABLE_ORDERS}) {
        char sz[32] = "";
        WtGetMenuItemText(Table(nId), 10002, 4013, sz, sizeof sz);
        EXPECT_STREQ(nId == ACCMON_TABLE_ORDERS ? "" : "StatusBar", sz) << nId;
    }
    // A change of the server's figures shows within sixteen passes of the periodic refresh.
    ACCMONAGGREC o = v;
    v.PL = 300;
    ApplyAccountRowTotals(&o, &v);
    for (int i = 0; i < 16 && Pane(1) != "Profit: 300"; ++i)
        RefreshStatusTotals(h, false);
    EXPECT_EQ("Profit: 300", Pane(1));
    // The full refresh sums the viewed accounts afresh, not on top of the old totals.
    EXPECT_EQ(1, RefreshAllAccountMonitors());
    RefreshStatusTotals(h, true);
    EXPECT_EQ("Profit: 300", Pane(1));
    EXPECT_EQ("AbsSh: ", Pane(0));
    // The reset zeroes both sets and marks every total for the next display.
    ResetAccountMonitorWindow(false);
    EXPECT_DOUBLE_EQ(0, g_AccMonAccountTotals.dProfit);
    EXPECT_EQ(PNLT_ALL, g_AccMonAccountTotals.bChanged);
    EXPECT_EQ(PNLT_ALL, g_AccMonPositionTotals.bChanged);
    RefreshStatusTotals(h, true);
    EXPECT_EQ("Profit: ", Pane(1));
    // Closing writes the item list.
    DeleteFileA("AS_AggSB.cfg");
    Close();
    EXPECT_EQ(static_cast<size_t>(ACCMON_STATUS_FILE_SIZE), FileText("AS_AggSB.cfg").size());
    EXPECT_EQ(nullptr, g_hAccMonStatusBar);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, ApplyAndRefillsSumTheViewedAccountsOnce)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACCV", CON_MONITOR);
    Listed("ACCV", true);
    Listed("ACCW", false);
    AccountAt(FindAccount("ACCW", 0))->summaryRow.PL = 40;
    AccountAt(FindAccount("ACCV", 0))->summaryRow.PL = 2;
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    FilledIbm("ACCV", "20261228-0000041");
    const int32_t nShares = g_AccMonPositionTotals.nShares;
    EXPECT_EQ(100, nShares < 0 ? -nShares : nShares); // the fixture's trade side gives the sign
    // Rebuilding the rows rolls them up from nothing: the position set is not doubled.
    EXPECT_EQ(1, RefreshAllAccountMonitors());
    RemonitorAccount("ACCV");
    EXPECT_EQ(nShares, g_AccMonPositionTotals.nShares);
    EXPECT_DOUBLE_EQ(2, g_AccMonAccountTotals.dProfit);
    // An account applied on Setup brings its figures into the account set.
    SelectTab(ACCMON_SETUP_TAB);
    Select(ACCMON_LIST_AVAILABLE, "ACCW");
    Click(ACCMON_MOVE_RIGHT);
    Click(ACCMON_APPLY);
    EXPECT_DOUBLE_EQ(42, g_AccMonAccountTotals.dProfit);
    EXPECT_EQ(nShares, g_AccMonPositionTotals.nShares);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// An account block of the server (556: 296 bytes, 586: 312) with the account at its place and
// 32-bit integers and doubles at their offsets.
std::string AccountBlock(int nBytes, const char* pszAccount, std::vector<std::pair<int, int32_t>> ints,
                         std::vector<std::pair<int, double>> doubles)
{
    std::string s(nBytes, '\0');
    memcpy(&s[MSG556_ACCOUNT_AT], pszAccount, strlen(pszAccount));
    for (auto& v : ints)
        memcpy(&s[v.first], &v.second, sizeof v.second);
    for (auto& v : doubles)
        memcpy(&s[v.first], &v.second, sizeof v.second);
    return s;
}

TEST_F(AccountMonitorWindowTest, AnAccountsDetailsBlockRefreshesItsRowAndTheStatusBar)
{
    SetPnLPricePreference(0, false);
    AddSlotAccount("ACCV", CON_MONITOR);
    AddSlotAccount("ACCN", CON_MONITOR);
    Listed("ACCV", true);
    Listed("ACCN", false);
    AccountAt(FindAccount("ACCN", 0))->flags |= ACCF_MONITOR_PENDING;
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    HWND hBar = GetDlgItem(GetDlgItem(h, ACCMON_TAB), STATUSBAR_ID);
    ASSERT_NE(nullptr, hBar);
    auto Pane = [&](int k) {
        char sz[128] = "";
        SendMessageA(hBar, SB_GETTEXTA, k, reinterpret_cast<LPARAM>(sz));
        return std::string(sz);
    };
    auto Details = [&](const char* pszAccount, double dClosed) {
        Feed(556,
             AccountBlock(ACC_DETAILS_BYTES, pszAccount, {},
                          {{136, 1500}, {144, 500}, {232, dClosed}, {240, 20}, {248, 30}, {256, 40}}),
             CON_MONITOR);
    };
    // The totals block alone changes nothing shown; the details block rebuilds the summary row.
    Feed(586, AccountBlock(ACC_TOTALS_BYTES, "ACCV", {{52, 300}, {56, 100}, {68, 40}, {72, 10}}, {{96, 55.5}, {104, 4.5}}),
         CON_MONITOR);
    EXPECT_EQ(0, AccountAt(FindAccount("ACCV", 0))->summaryRow.Shares);
    Details("ACCV", 10);
    const ACCMONAGGREC& s = AccountAt(FindAccount("ACCV", 0))->summaryRow;
    EXPECT_EQ(200, s.Shares);
    EXPECT_EQ(400, s.AbsShares);
    EXPECT_EQ(50, s.TradeShares);
    EXPECT_DOUBLE_EQ(1000, s.Value);
    EXPECT_DOUBLE_EQ(100, s.PL);
    EXPECT_DOUBLE_EQ(60, s.fM2MTotal);
    // The account's row in 8811 (one, made at the open) takes the intraday shares.
    tdWinTableRec* t = Table(ACCMON_TABLE_PL_ACCOUNT);
    ASSERT_NE(nullptr, t);
    ASSERT_EQ(1, Rows(ACCMON_TABLE_PL_ACCOUNT));
    const int nRow = WtGet(t, WT_GRP_ROOT, 0, nullptr);
    ACCMONAGGREC r;
    ASSERT_GE(WtDo(t, WT_ROW_READ, nRow, &r), 0);
    EXPECT_STREQ("ACCV", r.Account);
    EXPECT_EQ(50, r.TradeShares);
    EXPECT_EQ(8, WtGet(t, WT_ROW_COLOR, nRow, nullptr));
    // The status bar shows the account set at the next display.
    RefreshStatusTotals(h, true);
    EXPECT_EQ("Sh: 200", Pane(0));
    EXPECT_EQ("Profit: 100", Pane(2));
    EXPECT_EQ("Long: 1,500", Pane(5));
    // A later block moves the totals by its change, not by its whole.
    Details("ACCV", 110);
    for (int i = 0; i < 16 && Pane(2) != "Profit: 200"; ++i)
        RefreshStatusTotals(h, false);
    EXPECT_EQ("Profit: 200", Pane(2));
    EXPECT_EQ("Sh: 200", Pane(0));
    // An account that is not viewed loses its monitor-pending bit and nothing more.
    Details("ACCN", 10);
    const AccountEntry* n = AccountAt(FindAccount("ACCN", 0));
    EXPECT_FALSE(n->flags & ACCF_MONITOR_PENDING);
    EXPECT_DOUBLE_EQ(0, n->summaryRow.PL);
    EXPECT_EQ(1, Rows(ACCMON_TABLE_PL_ACCOUNT));
    EXPECT_DOUBLE_EQ(200, g_AccMonAccountTotals.dProfit);
    // Without the window the summary row follows the server's figures only under preference 0.
    Close();
    Details("ACCV", 210);
    EXPECT_DOUBLE_EQ(300, AccountAt(FindAccount("ACCV", 0))->summaryRow.PL);
    SetPnLPricePreference(1, false);
    Details("ACCV", 310);
    EXPECT_DOUBLE_EQ(300, AccountAt(FindAccount("ACCV", 0))->summaryRow.PL);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, OrderRowsTakeParentIdsAndStrategyLabels)
{
    ViewedAccountWithDeskRoutes();
    ASSERT_NE(nullptr, Open());
    struct Case {
        const char* pszOrderNo;
        const char* pszRoute;
        const char* pszStageParent;
        const char* pszStrategy; // of both rows
        const char* pszParent;
    };
    const Case kCases[] = {
        {"20261228-0000051", "ROUTE", "", "", ""},
        {"20261228-0000052", "DESK", "", "Desk", ""},
        {"20261228-0000053", "NODESK", "", "", ""},
        {"20261228-0000054", "ROUTE", "20261228-0000054", "", "20261228-0000054"}, // its own stage parent
        {"20261228-0000055", "ROUTE", "20261228-0000050", "", "20261228-0000050"},
    };
    for (const Case& c : kCases) {
        tdBigTradeRec t = MakeTrade("ACC2", "IBM", c.pszOrderNo);
        memset(t.Trade.szRoute, 0, sizeof t.Trade.szRoute);
        memcpy(t.Trade.szRoute, c.pszRoute, strlen(c.pszRoute));
        memcpy(t.szLinkOrderNo, c.pszStageParent, strlen(c.pszStageParent));
        Feed(857, std::string(56, '\0') + Bytes(&t, sizeof t), CON_MONITOR);
        const PENDINGREC1 p = RowAt<PENDINGREC1>(ACCMON_TABLE_PENDING, 0);
        const ORDERSREC1 o = RowAt<ORDERSREC1>(ACCMON_TABLE_ORDERS, 0);
        EXPECT_STREQ(c.pszOrderNo, p.Common.szOrderNo);
        EXPECT_STREQ(c.pszOrderNo, o.Common.szOrderNo);
        EXPECT_STREQ(c.pszStrategy, p.Common.pszStrategy ? p.Common.pszStrategy : "(null)") << c.pszOrderNo;
        EXPECT_STREQ(c.pszStrategy, o.Common.pszStrategy ? o.Common.pszStrategy : "(null)") << c.pszOrderNo;
        EXPECT_STREQ(c.pszParent, p.Common.szParentOrderId) << c.pszOrderNo;
        EXPECT_STREQ(c.pszParent, o.Common.szParentOrderId) << c.pszOrderNo;
        // No strategy: no algorithm text either.
        if (!*c.pszStrategy) {
            EXPECT_STREQ("", p.pszAlgoText ? p.pszAlgoText : "(null)") << c.pszOrderNo;
        }
    }
    // The route marks: the desk mark alone, with the no-label mark, neither.
    for (auto& m : std::vector<std::pair<const char*, int>>{{"DESK", 0x10}, {"NODESK", 0x30}, {"ROUTE", 0}}) {
        tdOrderRowCommon c = {};
        c.pszRoute = m.first;
        EXPECT_EQ(m.second, GetOrderRouteBits(&c)) << m.first;
    }
    // The links' refresh after an order update brings a new store label into both rows.
    ASSERT_GT(g_Kdf.SetStrategy("20261228-0000051", "TWAP"), 0);
    OrderNotify(OE_MONITOR_PENDING_ROW, "ACC2", "20261228-0000051");
    auto Find = [&](int nTable, const char* pszOrderNo) {
        for (int i = 0; i < Rows(nTable); ++i) {
            ORDERSREC1 r = {};
            WtDo(Table(nTable), WT_ROW_READAT, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) == 0)
                return std::string(r.Common.pszStrategy ? r.Common.pszStrategy : "(null)");
        }
        return std::string("(no row)");
    };
    EXPECT_EQ("TWAP", Find(ACCMON_TABLE_PENDING, "20261228-0000051"));
    EXPECT_EQ("TWAP", Find(ACCMON_TABLE_ORDERS, "20261228-0000051"));
    // An unknown order changes nothing.
    OrderNotify(OE_MONITOR_PENDING_ROW, "ACC2", "20261228-0000099");
    EXPECT_EQ(5, Rows(ACCMON_TABLE_ORDERS));
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, OrderDetailsColoursLiveInAccMonDetDat)
{
    auto TextOfIndex1 = [] {
        HWND h = OpenOrderDetails(nullptr, 1);
        EXPECT_NE(nullptr, h);
        tdWinTableRec* t = h ? WtFromWindow(GetDlgItem(h, ACCMON_DETAILS_TABLE)) : nullptr;
        const int n = t ? WtGetColorIndexColor(t, 1, 0) : -1;
        if (h)
            DestroyWindow(h);
        return n;
    };
    // A record of another version: the built-in colours; the window writes version 788 back.
    auto PutRecord = [](uint16_t wVersion, COLORREF cText1, int nBytes) {
        tdViewParamsRec p;
        DefaultOrderDetailColors(&p);
        p.wVersion = wVersion;
        p.aText[1] = cText1;
        VfmFile* f = VfmOpen("AccMonDet.dat");
        ASSERT_NE(nullptr, f);
        VfmOpenRecord(f, "AccMonDet", VFM_OPEN_DELETE);
        VfmRecord* r = VfmOpenRecord(f, "AccMonDet", VFM_OPEN_CREATE);
        ASSERT_NE(VFM_NO_RECORD, r);
        VfmWrite(r, &p, nBytes);
        VfmCloseRecord(r);
        VfmClose(f);
    };
    struct Case {
        const char* pszWhat;
        uint16_t wVersion;
        int nBytes;
        COLORREF cShown;
    };
    const COLORREF kBuiltIn = RGB(0, 0, 160), kOwn = RGB(1, 2, 3);
    const Case kCases[] = {
        {"no file", 0, 0, kBuiltIn},
        {"version 788", 788, static_cast<int>(sizeof(tdViewParamsRec)), kOwn},
        {"another version", 787, static_cast<int>(sizeof(tdViewParamsRec)), kBuiltIn},
        {"cut short", 788, 400, kBuiltIn},
    };
    for (const Case& c : kCases) {
        DeleteFileA("AccMonDet.dat");
        if (c.nBytes)
            PutRecord(c.wVersion, kOwn, c.nBytes);
        EXPECT_EQ(static_cast<int>(c.cShown), TextOfIndex1()) << c.pszWhat;
        // Closed, the window leaves its colours as a whole record of version 788.
        tdViewParamsRec p;
        memset(&p, 0, sizeof p);
        ASSERT_TRUE(LoadOrderDetailColors("AccMonDet", &p)) << c.pszWhat;
        EXPECT_EQ(788, p.wVersion) << c.pszWhat;
        EXPECT_EQ(c.cShown, p.aText[1]) << c.pszWhat;
    }
    // A name of more than 27 characters names its file by its first 27.
    tdViewParamsRec p;
    DefaultOrderDetailColors(&p);
    EXPECT_TRUE(SaveOrderDetailColors("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", &p));
    EXPECT_TRUE(Exists("ABCDEFGHIJKLMNOPQRSTUVWXYZ0.dat"));
    DefaultOrderDetailColors(&g_OrderDetailColors);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

TEST_F(AccountMonitorWindowTest, ApplyRegistersAndDropsAccountsWithThePeer)
{
    std::unique_ptr<PeerControl> peer(OpenOrderSlots());
    if (!peer)
        GTEST_SKIP() << "the peer is not running";
    struct Caps {
        unsigned u = g_nLoginCapabilities;
        ~Caps() { g_nLoginCapabilities = u; }
    } caps;
    g_nLoginCapabilities |= CAP_MONITOR;
    for (const char* psz : {"ACCV", "ACCW"})
        AddSlotAccount(psz, CON_MONITOR);
    Listed("ACCV", false);
    Listed("ACCW", false);
    ASSERT_NE(nullptr, Open());
    auto Monitored = [&](size_t nEntries) {
        std::string s;
        PollUntil([&] {
            s = peer->Do("monitored plain");
            return s.size() > 3 && static_cast<size_t>(std::count(s.begin(), s.end(), ',')) + 1 >= nEntries;
        });
        return s;
    };
    // Both applied: two registrations; then ACCV taken back: its drop.
    SelectTab(ACCMON_SETUP_TAB);
    Select(ACCMON_LIST_AVAILABLE, "ACCV");
    Click(ACCMON_MOVE_RIGHT);
    Select(ACCMON_LIST_AVAILABLE, "ACCW");
    Click(ACCMON_MOVE_RIGHT);
    Click(ACCMON_APPLY);
    EXPECT_EQ("OK ACCV+,ACCW+", Monitored(2));
    EXPECT_TRUE(AccountAt(FindAccount("ACCV", 0))->flags & ACCF_VIEWED);
    Select(ACCMON_LIST_VIEWED, "ACCV");
    Click(ACCMON_MOVE_LEFT);
    Click(ACCMON_APPLY);
    EXPECT_EQ("OK ACCV+,ACCW+,ACCV-", Monitored(3));
    EXPECT_FALSE(AccountAt(FindAccount("ACCV", 0))->flags & ACCF_VIEWED);
    EXPECT_EQ(std::vector<std::string>{"ACCW"}, Lines(ACCMON_LIST_VIEWED));
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

std::vector<std::string> s_docs;
int s_nDialogs = 0;
bool s_bCancel = false;

int WINAPI PrintStartDoc(HDC, const DOCINFOA* d)
{
    s_docs.push_back(d && d->lpszDocName ? d->lpszDocName : "");
    return 1;
}
int WINAPI PrintStep(HDC) { return 1; }
BOOL WINAPI PrintDialogStub(void* p)
{
    ++s_nDialogs;
    if (s_bCancel)
        return FALSE;
    static_cast<PRINTDLGA*>(p)->hDC = CreateCompatibleDC(nullptr);
    return TRUE;
}

TEST_F(AccountMonitorWindowTest, PrintTablesPrintsEveryTabTableAfterOneDialog)
{
    static const WtPrintCalls kCalls = {PrintStartDoc, PrintStep, PrintStep, PrintStep, PrintDialogStub};
    WtSetPrintCalls(&kCalls);
    g_pfnAccMonPrintDlg = PrintDialogStub;
    s_docs.clear();
    s_nDialogs = 0;
    s_bCancel = false;
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    // The window's "Print Tables": one dialog, the six tables.
    SendMessageA(h, WM_COMMAND, 5574, 0);
    EXPECT_EQ(1, s_nDialogs);
    EXPECT_EQ(std::vector<std::string>(6, "Data Table Contents"), s_docs);
    // Cancelled: nothing printed.
    s_docs.clear();
    s_bCancel = true;
    EXPECT_EQ(0, PrintAccountMonitorTables(h));
    EXPECT_TRUE(s_docs.empty());
    // A table menu's "Print Table Contents": that table.
    s_bCancel = false;
    TableMenuCommand(h, ACCMON_TABLE_ORDERS, 9017);
    EXPECT_EQ(std::vector<std::string>{"Data Table Contents"}, s_docs);
    // Order Details' "Print Table Contents": its table.
    s_docs.clear();
    HWND hDetails = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, hDetails);
    TableMenuCommand(hDetails, ACCMON_DETAILS_TABLE, 9017);
    EXPECT_EQ(std::vector<std::string>{"Data Table Contents"}, s_docs);
    DestroyWindow(hDetails);
    g_pfnAccMonPrintDlg = nullptr;
    WtSetPrintCalls(nullptr);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

struct ColorAsk {
    std::string file, caption;
    int nAsked = 0;
};
ColorAsk s_colorAsk;

COLORREF PairOf(tdWinTableRec* t, int nCode, int nSide)
{
    COLORREF ac[2] = {0, 0};
    WtGet(t, nCode, 0, ac);
    return ac[nSide];
}

// The tabs' colours: without saved settings each table takes its colour file's names and the
// default colours with its own selection, grid and focus entries; the colour set-up (5044, 4012)
// asks the dialogs about the current tab's table and applies the answer; a second window reads
// them from the table's settings; a font record goes to the current tab's table.
TEST_F(AccountMonitorWindowTest, TabColoursAndFontsFollowTheColourSetUp)
{
    if (FILE* f = fopen("eq4color.tab", "w")) {
        fputs("Buy Orders:3\nSell Orders\n", f);
        fclose(f);
    }
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    struct Role {
        int nTab, nSelection, nGrid, nFocus;
    };
    const Role kRoles[] = {{0, 9, 10, 11}, {1, 11, 9, 10}, {2, 7, 5, 6}, {3, 7, 5, 6}, {4, 7, 8, 9}, {5, 5, 6, 7}};
    for (const Role& r : kRoles) {
        tdWinTableRec* t = Table(g_AccMonTabs[r.nTab].nTableId);
        ASSERT_NE(nullptr, t) << r.nTab;
        const tdViewParamsRec& d = *AccMonDefaultColors(r.nTab);
        EXPECT_EQ(d.aText[r.nSelection], PairOf(t, WT_COLOR_HIGHLIGHT, 0)) << r.nTab;
        EXPECT_EQ(d.aBack[r.nSelection], PairOf(t, WT_COLOR_HIGHLIGHT, 1)) << r.nTab;
        EXPECT_EQ(d.aText[r.nGrid], PairOf(t, WT_COLOR_GRID, 0)) << r.nTab;
        EXPECT_EQ(d.aText[r.nFocus], PairOf(t, WT_COLOR_FOCUSRECT, 0)) << r.nTab;
    }
    tdWtColorIndexRec e = {};
    ASSERT_EQ(0, WtGetColorIndex(Table(ACCMON_TABLE_ORDERS), 0, &e));
    EXPECT_STREQ("Buy Orders", e.name);
    EXPECT_EQ(3, e.value);
    // Avg. Price holds eight entries: a capture of twelve gives black on white past them.
    tdViewParamsRec set;
    CaptureTabColors(Table(ACCMON_TABLE_AVGPRICE), &set, 12, 5);
    EXPECT_EQ(RGB(0, 0, 0), set.aText[9]);
    EXPECT_EQ(RGB(255, 255, 255), set.aBack[9]);
    EXPECT_EQ(RGB(0, 0, 160), set.aText[3]);
    EXPECT_EQ(PairOf(Table(ACCMON_TABLE_AVGPRICE), WT_COLOR_GRID, 0), set.aText[6]);

    // The dialogs: cancelled, nothing changes; OK applies the answer to the current tab only.
    s_colorAsk = ColorAsk();
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        s_colorAsk.file = r->szItemFile;
        s_colorAsk.caption = r->szCaption;
        ++s_colorAsk.nAsked;
        return 0;
    });
    SelectTab(4);
    SendMessageA(h, 5044, 0, 0);
    EXPECT_EQ(1, s_colorAsk.nAsked);
    EXPECT_EQ("eq4color.tab", s_colorAsk.file);
    EXPECT_EQ("Account Monitor - Orders: Setup Colors", s_colorAsk.caption);
    EXPECT_EQ(AccMonDefaultColors(4)->aText[7], PairOf(Table(ACCMON_TABLE_ORDERS), WT_COLOR_HIGHLIGHT, 0));
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        ++s_colorAsk.nAsked;
        s_colorAsk.file = r->szItemFile;
        s_colorAsk.caption = r->szCaption;
        r->pParams->aText[7] = RGB(1, 2, 3);
        r->pParams->aBack[7] = RGB(4, 5, 6);
        r->pParams->aText[0] = RGB(7, 8, 9);
        return 1;
    });
    SendMessageA(h, WM_COMMAND, 4012, 0);
    EXPECT_EQ(2, s_colorAsk.nAsked);
    EXPECT_EQ(RGB(1, 2, 3), PairOf(Table(ACCMON_TABLE_ORDERS), WT_COLOR_HIGHLIGHT, 0));
    EXPECT_EQ(RGB(4, 5, 6), PairOf(Table(ACCMON_TABLE_ORDERS), WT_COLOR_HIGHLIGHT, 1));
    EXPECT_EQ(static_cast<int>(RGB(7, 8, 9)), WtGetColorIndexColor(Table(ACCMON_TABLE_ORDERS), 0, 0));
    EXPECT_NE(RGB(1, 2, 3), PairOf(Table(ACCMON_TABLE_OPEN), WT_COLOR_HIGHLIGHT, 0));
    SelectTab(2);
    SendMessageA(h, WM_COMMAND, 4012, 0);
    EXPECT_EQ("AccMonAccSum.tab", s_colorAsk.file);
    EXPECT_EQ("Account Monitor - P&L Summary: Setup Colors", s_colorAsk.caption);
    // The Setup tab has no table: no dialog.
    SelectTab(ACCMON_SETUP_TAB);
    SendMessageA(h, 5044, 0, 0);
    EXPECT_EQ(3, s_colorAsk.nAsked);
    SetColorSetupStandIn(nullptr);
    // Every tab table's Setup menu offers "Colors".
    for (int i = 0; i < ACCMON_SETUP_TAB; ++i) {
        if (g_AccMonTabs[i].nTableId == ACCMON_TABLE_PENDING)
            continue; // the order pages' own menu
        char sz[32] = "";
        WtGetMenuItemText(Table(g_AccMonTabs[i].nTableId), 10002, 5550, sz, sizeof sz);
        EXPECT_STREQ("Colors", sz) << i;
    }

    // Fonts: a record of weight 400 or 700 becomes the current tab table's font.
    struct FontCase {
        int nTab;
        LONG lWeight;
        const char* pszFace;
        const char* pszShown;
    };
    const FontCase kFonts[] = {{4, 700, "Arial", "Arial"}, {4, 500, "Courier New", "Arial"}, {0, 400, "Courier New", "Courier New"}};
    for (const FontCase& c : kFonts) {
        SelectTab(c.nTab);
        LOGFONTA lf = {};
        lf.lfHeight = -13;
        lf.lfWeight = c.lWeight;
        lstrcpynA(lf.lfFaceName, c.pszFace, sizeof lf.lfFaceName);
        SendMessageA(h, 5053, 0, reinterpret_cast<LPARAM>(&lf));
        LOGFONTA got = {};
        ASSERT_GE(WtGet(Table(g_AccMonTabs[c.nTab].nTableId), WT_TBL_LOGFONT, 0, &got), 0);
        EXPECT_STREQ(c.pszShown, got.lfFaceName) << c.pszFace;
    }
    SelectTab(ACCMON_SETUP_TAB);
    SendMessageA(h, 5053, 0, 0); // no table, no record: nothing

    // The next window reads the colours back from the table's saved settings.
    Close();
    h = Open();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(RGB(1, 2, 3), PairOf(Table(ACCMON_TABLE_ORDERS), WT_COLOR_HIGHLIGHT, 0));
    EXPECT_EQ(RGB(4, 5, 6), PairOf(Table(ACCMON_TABLE_ORDERS), WT_COLOR_HIGHLIGHT, 1));
    EXPECT_EQ(static_cast<int>(RGB(7, 8, 9)), WtGetColorIndexColor(Table(ACCMON_TABLE_ORDERS), 0, 0));
    DeleteFileA("eq4color.tab");
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

std::vector<std::string> s_boxes;
std::deque<bool> s_boxAnswers; // none: every question box answered Yes (OK)
BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM)
{
    AnswerShownDialog(hWnd, s_boxAnswers, s_boxes);
    return TRUE;
}
VOID CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

// The Orders table's order items: in its menu, greyed without rows or for a done order's
// account that may not trade, and sent to the peer: "Change to MKT Order" as a 519 for a plainly
// routed working order, "Cancel All this Account" as the account's 590.
TEST_F(AccountMonitorWindowTest, OrdersTableOrderItemsFollowTheRowAndReachThePeer)
{
    std::unique_ptr<PeerControl> peer(OpenOrderSlots());
    if (!peer)
        GTEST_SKIP() << "the peer is not running";
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    SetLoginIdentity("USER1", "DOM1", "ACC2");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    tdWinTableRec* t = Table(ACCMON_TABLE_ORDERS);
    ASSERT_NE(nullptr, t);
    const struct {
        int nId;
        const char* pszText;
    } kItems[] = {{9006, "&Cancel / Replace"}, {6919, "Cancel All Buys"}, {6920, "Cancel All Sells/Shorts"},
                  {9077, "Cancel All Non-GTCs"}, {6921, "Cancel All Orders"}, {9021, "Change to MKT Order"},
                  {9580, "Cancel All for Symbol"}, {9008, "Cancel Pending Order"}, {14209, "Cancel All this Account"},
                  {9082, "Spawn Order Ticket"}, {9262, "Spawn Leaves Order Ticket"}, {14200, "Extended Order Data"},
                  {8836, "Order Details"}};
    for (const auto& it : kItems) {
        char sz[64] = "";
        WtGetMenuItemText(t, 0, it.nId, sz, sizeof sz);
        EXPECT_STREQ(it.pszText, sz) << it.nId;
    }
    auto Grey = [&](int nId) { return (WtGetMenuItemState(t, 0, nId) & MF_GRAYED) != 0; };
    auto Focus = [&](int nRow) {
        t->eventCell.pane = 0;
        t->eventCell.row = nRow;
        t->eventCell.col = 1;
        EnableAccMonOrderItems(t);
    };
    Focus(-1); // an empty table: the cancel-all group greyed
    for (int n : {6919, 6920, 9077, 6921, 14209, 9008, 9021})
        EXPECT_TRUE(Grey(n)) << n;
    tdBigTradeRec working = MakeTrade("ACC2", "IBM", "20261228-0000061");
    working.Trade.bAction = 1;
    working.Trade.bOrderKind = 2; // a limit at 20
    working.Trade.fPrice = 20.0f;
    working.Trade.nPendingShares = 100;
    Feed(853, std::string(16, '\0') + Bytes(&working, sizeof working), CON_MONITOR);
    ASSERT_EQ(1, Rows(ACCMON_TABLE_ORDERS));
    const int nRow = WtGetRowAt(t, 0, 0);
    ORDERSREC1 r0;
    ASSERT_GE(WtDo(t, WT_ROW_READ, nRow, &r0), 0);
    Focus(nRow);
    for (int n : {6919, 6920, 9077, 6921, 14209, 9008, 9021, 9580})
        EXPECT_FALSE(Grey(n)) << n;
    EXPECT_TRUE(Grey(14200)); // no extended order

    const UINT_PTR uTimer = SetTimer(nullptr, 0, 40, AnswerBoxes);
    s_boxes.clear();
    auto Count = [&](int nType) { return peer->Number("count plain " + std::to_string(nType)); };
    auto Newest = [&](int nType, int nBefore) {
        EXPECT_TRUE(PollUntil([&] { return Count(nType) > nBefore; }, 20000)) << nType;
        std::string a = peer->Do("cancel plain " + std::to_string(nType));
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : a;
    };
    auto Command = [&](int nCmd) {
        t->mouseCell.pane = 0;
        t->mouseCell.row = nRow;
        t->mouseCell.col = 1;
        SendMessageA(GetDlgItem(h, ACCMON_TABLE_ORDERS), WM_COMMAND, nCmd, 0);
    };
    const int n519 = Count(519);
    Command(9021);
    EXPECT_NE(std::string::npos, Newest(519, n519).find("20261228-0000061"));
    const int n590 = Count(590);
    Command(14209);
    EXPECT_NE(std::string::npos, Newest(590, n590).find("account=ACC2"));
    // Cancel/Replace of an algorithm order: the store's algorithm text goes with the replace
    // (its parameters as a 536 after the 533).
    ASSERT_GT(g_Kdf.SetAlgoData("20261228-0000061", "STRATEGY=VWAP|STARTTIME=09:30|"), 0);
    const int n533 = Count(533), n536 = Count(536);
    struct ConfirmGuard {
        int n = CxlRepConfirmEnabled;
        ~ConfirmGuard() { CxlRepConfirmEnabled = n; }
    } guard;
    CxlRepConfirmEnabled = 0;
    Command(9006);
    EXPECT_TRUE(PollUntil([&] { return Count(533) > n533; }, 20000));
    const std::string replace = peer->Do("cxlrep plain");
    EXPECT_NE(std::string::npos, replace.find("orderno=20261228-0000061")) << replace;
    EXPECT_TRUE(PollUntil([&] { return Count(536) > n536; }, 20000));
    EXPECT_TRUE(Logged("CXL RPL VASK  20261228-0000061 IBM"));
    // A row whose order the store cannot read: the box, and nothing sent (the next 519 is the
    // marker's).
    ORDERSREC1 stray;
    ASSERT_GE(WtDo(t, WT_ROW_READ, nRow, &stray), 0);
    stray.Common.iOrderId = 99999;
    ASSERT_GE(WtDo(t, WT_ROW_WRITE, nRow, &stray), 0);
    s_boxes.clear();
    const int nAfter = Count(533);
    Command(9006);
    EXPECT_NE(s_boxes.end(), std::find(s_boxes.begin(), s_boxes.end(), "Database Error|Error Querying KDF Database"));
    stray.Common.iOrderId = r0.Common.iOrderId;
    ASSERT_GE(WtDo(t, WT_ROW_WRITE, nRow, &stray), 0);
    const int nMarker = Count(519);
    Command(9021);
    Newest(519, nMarker);
    EXPECT_EQ(nAfter, Count(533));
    KillTimer(nullptr, uTimer);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

std::string s_detailsAsk;

// "Setup Colors" of Order Details (4012): the dialogs over its colour record; OK colours the
// table and the next window reads the answer back from "AccMonDet.dat"; cancel changes nothing.
TEST_F(AccountMonitorWindowTest, OrderDetailsColourSetUpKeepsTheAnswer)
{
    DeleteFileA("AccMonDet.dat");
    DefaultOrderDetailColors(&g_OrderDetailColors);
    auto Entry1 = [](HWND h) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(h, ACCMON_DETAILS_TABLE));
        return t ? WtGetColorIndexColor(t, 1, 0) : -1;
    };
    HWND h = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, h);
    const int nBuiltIn = Entry1(h);
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        s_detailsAsk = std::string(r->szItemFile) + "|" + r->szCaption;
        r->pParams->aText[1] = RGB(9, 9, 9);
        return 0;
    });
    SendMessageA(h, WM_COMMAND, 4012, 0);
    EXPECT_EQ("accsumdet.tab|Account Monitor - Order Details: Setup Colors", s_detailsAsk);
    EXPECT_EQ(nBuiltIn, Entry1(h));
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        r->pParams->aText[1] = RGB(9, 9, 9);
        return 1;
    });
    SendMessageA(h, WM_COMMAND, 102, 0);
    SetColorSetupStandIn(nullptr);
    EXPECT_EQ(static_cast<int>(RGB(9, 9, 9)), Entry1(h));
    DestroyWindow(h);
    DefaultOrderDetailColors(&g_OrderDetailColors);
    h = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(static_cast<int>(RGB(9, 9, 9)), Entry1(h));
    DestroyWindow(h);
    DeleteFileA("AccMonDet.dat");
    DefaultOrderDetailColors(&g_OrderDetailColors);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// Open Positions' order tickets: the order-ticket menu list heads the table's menu (ids from
// 100, "OT Menu Setup" last, then "Order Ticket"); an entry opens its ticket with the row's
// symbol and the ask + 0.02; another id, or no symbol, opens nothing.
TEST_F(AccountMonitorWindowTest, OpenPositionsMenuOpensTicketsFromTheOrderTicketList)
{
    ASSERT_TRUE(OneTicketItem());
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    tdWinTableRec* t = Table(ACCMON_TABLE_OPEN);
    ASSERT_NE(nullptr, t);
    BuildTicketPopupMenu(h, t, ACCMON_TABLE_OPEN, 0x8);
    const struct {
        int nId;
        const char* pszText;
    } kItems[] = {{100, "BUYIT"}, {101, "OT Menu Setup"}, {1217, "Order Ticket"}, {8836, "Order Details"}};
    for (const auto& it : kItems) {
        char sz[64] = "";
        EXPECT_EQ(it.nId, WtGetMenuItemText(t, 0, it.nId, sz, sizeof sz));
        EXPECT_STREQ(it.pszText, sz);
    }
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    EXPECT_TRUE(OpenTicketFromRow(t, "IBM", -300, 100, nullptr, nullptr, 0, -1, 0, &f));
    EXPECT_STREQ("IBM", f.szSymbol);
    EXPECT_FALSE(OpenTicketFromRow(t, "IBM", -300, 99, nullptr, nullptr, 0, -1, 0, nullptr));
    EXPECT_FALSE(OpenTicketFromRow(t, "", -300, 100, nullptr, nullptr, 0, -1, 0, nullptr));
    // Without the list's flag the menu holds the table's own items only.
    BuildTicketPopupMenu(h, t, ACCMON_TABLE_OPEN, 0);
    char sz[64] = "";
    EXPECT_LT(WtGetMenuItemText(t, 0, 100, sz, sizeof sz), 0);
    FreeOtMenus();
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// The Strategy cell: a pair order's cell in Pending Orders asks the pairs window for the order
// (mode 2, the order id), which says so in its box when the pair's other order is not there;
// another column is no Strategy click; without a strategy text the click does nothing.
TEST_F(AccountMonitorWindowTest, StrategyCellOfAPairOrderOpensThePairsWindow)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const char kOrderNo[] = "20261228-0000071";
    tdBigTradeRec tr = MakeTrade("ACC2", "IBM", kOrderNo);
    Feed(857, std::string(56, '\0') + Bytes(&tr, sizeof tr), CON_MONITOR);
    tdWinTableRec* t = Table(ACCMON_TABLE_PENDING);
    ASSERT_EQ(1, Rows(ACCMON_TABLE_PENDING));
    const int nColumn = WtFindColumn(t, 1032, 0);
    ASSERT_GE(nColumn, 0);
    auto Click = [&](int nCol) {
        t->eventCell.pane = 0;
        t->eventCell.row = WtGetRowAt(t, 0, 0);
        t->eventCell.col = nCol;
        return ClickStrategyCell(h, t, ACCMON_TABLE_PENDING);
    };
    const int nId = g_Kdf.FindOrderId(kOrderNo);
    ASSERT_GT(nId, 0);
    const char szLine[] = "Message Box(Display Order Error):Pair not available to display";
    KDF_ORDER_REC rec = {};
    ASSERT_GT(g_Kdf.GetOrderRec(nId, &rec), 0);
    rec.bPairMarks |= KDF_PM_PAIR;
    ASSERT_GE(g_Kdf.WriteOrderRec(nId, &rec), 0);
    EXPECT_TRUE(Click(nColumn)); // no strategy text yet: nothing
    EXPECT_FALSE(Logged(szLine));
    ASSERT_GT(g_Kdf.SetStrategy(kOrderNo, "PAIRS"), 0);
    ASSERT_GT(g_Kdf.SetAlgoData(kOrderNo, "_TYPE=3|LEG=1"), 0);
    OrderNotify(OE_MONITOR_PENDING_ROW, "ACC2", kOrderNo);
    EXPECT_FALSE(Click(nColumn == 0 ? 1 : 0));
    g_bStressMode = true;   // the box logged, not shown
    EXPECT_TRUE(Click(nColumn));
    g_bStressMode = false;
    EXPECT_TRUE(Logged(szLine));
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// Right button up on an order row builds the menu again with the order's route bits: a desk
// route names the first item "Amend"; in Pending Orders a desk route without desk label brings
// the order-ticket entries first, whose ticket takes the row's order; Orders never has them. No
// row under the cursor keeps the menu.
TEST_F(AccountMonitorWindowTest, OrderRowMenusFollowTheRouteBits)
{
    ASSERT_TRUE(OneTicketItem());
    ViewedAccountWithDeskRoutes();
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    auto Text = [&](int nTable, int nId) {
        char sz[64] = "";
        return WtGetMenuItemText(Table(nTable), 0, nId, sz, sizeof sz) < 0 ? std::string("(none)") : std::string(sz);
    };
    auto ButtonUp = [&](int nTable, int nRow) {
        tdWinTableRec* t = Table(nTable);
        t->eventCell.pane = 0;
        t->eventCell.row = nRow;
        t->eventCell.col = 1;
        HWND hTable = GetDlgItem(h, nTable);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nTable, WTN_RBUTTONUP), reinterpret_cast<LPARAM>(hTable));
    };
    // Before any click the pending table has the monitor's own menu.
    EXPECT_EQ("&Cancel / Replace", Text(ACCMON_TABLE_PENDING, 9006));
    EXPECT_EQ("Order Details", Text(ACCMON_TABLE_PENDING, 8836));
    EXPECT_EQ("Cancel All this Account", Text(ACCMON_TABLE_PENDING, 14209));
    struct Case {
        const char* pszRoute;
        const char* pszOrderNo;
        const char* pszFirst;
        const char* pszPendingTicket; // the first ticket entry in Pending Orders
    };
    const Case kCases[] = {
        {"ROUTE", "20261228-0000081", "&Cancel / Replace", "(none)"},
        {"DESK", "20261228-0000082", "Amend", "(none)"},
        {"NODESK", "20261228-0000083", "Amend", "BUYIT"},
    };
    for (const Case& c : kCases) {
        tdBigTradeRec tr = MakeTrade("ACC2", "IBM", c.pszOrderNo);
        memset(tr.Trade.szRoute, 0, sizeof tr.Trade.szRoute);
        memcpy(tr.Trade.szRoute, c.pszRoute, strlen(c.pszRoute));
        Feed(857, std::string(56, '\0') + Bytes(&tr, sizeof tr), CON_MONITOR);
        for (int nTable : {ACCMON_TABLE_PENDING, ACCMON_TABLE_ORDERS}) {
            tdWinTableRec* t = Table(nTable);
            int nRow = -1;
            for (int i = 0; i < Rows(nTable) && nRow < 0; ++i) {
                ORDERSREC1 r = {};
                const int n = WtGetRowAt(t, 0, i);
                if (WtDo(t, WT_ROW_READ, n, &r) >= 0 && strcmp(r.Common.szOrderNo, c.pszOrderNo) == 0)
                    nRow = n;
            }
            ASSERT_GE(nRow, 0) << c.pszOrderNo;
            ButtonUp(nTable, nRow);
            EXPECT_EQ(c.pszFirst, Text(nTable, 9006)) << c.pszRoute << " " << nTable;
            EXPECT_EQ(nTable == ACCMON_TABLE_PENDING ? c.pszPendingTicket : "(none)", Text(nTable, 100))
                << c.pszRoute << " " << nTable;
            EXPECT_EQ("Order Details", Text(nTable, 8836));
            if (nTable == ACCMON_TABLE_PENDING && strcmp(c.pszPendingTicket, "BUYIT") == 0) {
                PENDINGREC1 p = {};
                ASSERT_GE(WtDo(t, WT_ROW_READ, nRow, &p), 0);
                tdOrderFormRec f;
                memset(&f, 0, sizeof f);
                EXPECT_TRUE(OpenTicketFromPendingRow(t, 100, &f));
                EXPECT_STREQ("IBM", f.szSymbol);
                EXPECT_STREQ("ACC2", f.szAccount);
                EXPECT_STREQ(c.pszOrderNo, f.szStageText);
                EXPECT_EQ(p.Common.nActionCode, f.bAction);
                EXPECT_EQ(abs(p.Common.nShares), f.nShares);
                EXPECT_FALSE(OpenTicketFromPendingRow(t, 99, nullptr));
            }
        }
    }
    // The popup's item states in Pending Orders follow the monitor's rules: the account's
    // cancel-all is greyed with the row items when no row is under the cursor.
    auto Grey = [&](int nTable, int nId) { return (WtGetMenuItemState(Table(nTable), 0, nId) & MF_GRAYED) != 0; };
    ButtonUp(ACCMON_TABLE_PENDING, -1);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(ACCMON_TABLE_PENDING, WTN_POPUPMENU),
                 reinterpret_cast<LPARAM>(GetDlgItem(h, ACCMON_TABLE_PENDING)));
    for (int n : {9006, 9008, 9021, 14209, 6921})
        EXPECT_TRUE(Grey(ACCMON_TABLE_PENDING, n)) << n;
    // No row under the cursor: the menu of the last row stays, its cancel-all items in place.
    ButtonUp(ACCMON_TABLE_ORDERS, -1);
    EXPECT_EQ("Amend", Text(ACCMON_TABLE_ORDERS, 9006));
    EXPECT_EQ("Cancel All Orders", Text(ACCMON_TABLE_ORDERS, 6921));
    FreeOtMenus();
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// The Avg. Price rows: a live fill of a viewed account merges its execution into this window's
// table, a second fill of the symbol into the same row; a quiet (corrected) fill, a new order
// and an unviewed account's fill leave the rows alone.
TEST_F(AccountMonitorWindowTest, FillsMergeIntoTheWindowsAvgPriceRows)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    AddSlotAccount("ACC3", CON_MONITOR);
    Listed("ACC2", true);
    Listed("ACC3", false);
    ASSERT_NE(nullptr, Open());
    SYSTEMTIME now;
    GetLocalTime(&now);
    auto OrderNo = [&](int n) {
        char sz[24];
        snprintf(sz, sizeof sz, "%04d%02d%02d-%07d", now.wYear, now.wMonth, now.wDay, n);
        return std::string(sz);
    };
    auto Fill = [&](const char* pszAccount, const std::string& orderNo, int nStatus, int nCorrection) {
        tdBigTradeRec tr = MakeTrade(pszAccount, "IBM", orderNo.c_str());
        tr.Trade.bStatus = static_cast<uint8_t>(nStatus);
        tr.Trade.nShares = 100;
        tr.Trade.nExecutedShares = tr.Trade.nLastShares = nStatus ? 100 : 0;
        tr.Trade.dAvgPrice = tr.Trade.dLastExecPrice = 12;
        Feed(853, std::string(8, '\0') + Int32(nCorrection) + std::string(4, '\0') + Bytes(&tr, sizeof tr),
             CON_MONITOR);
    };
    auto Qty = [&] {
        EXPECT_GE(1, Rows(ACCMON_TABLE_AVGPRICE));
        return Rows(ACCMON_TABLE_AVGPRICE) ? RowAt<AGGREC>(ACCMON_TABLE_AVGPRICE, 0).Qty : 0;
    };
    Fill("ACC2", OrderNo(91), 2, 0);
    ASSERT_EQ(1, Rows(ACCMON_TABLE_AVGPRICE));
    const AGGREC first = RowAt<AGGREC>(ACCMON_TABLE_AVGPRICE, 0);
    EXPECT_STREQ("IBM", first.Symbol);
    EXPECT_STREQ("ACC2", first.Account);
    EXPECT_EQ(100, first.Qty);
    EXPECT_DOUBLE_EQ(12, first.dAvgPrice);
    const struct {
        const char* pszAccount;
        int nOrder, nStatus, nCorrection;
        int nFactor; // the row's quantity after the event, in fills
    } kCases[] = {
        {"ACC2", 92, 2, 1, 1}, // quiet: nothing
        {"ACC2", 93, 0, 0, 1}, // a new order: nothing
        {"ACC3", 94, 2, 0, 1}, // not viewed: nothing
        {"ACC2", 95, 2, 0, 2}, // a second fill: the same row
    };
    for (const auto& c : kCases) {
        Fill(c.pszAccount, OrderNo(c.nOrder), c.nStatus, c.nCorrection);
        EXPECT_EQ(first.Qty * c.nFactor, Qty()) << c.nOrder;
    }
    // A refill rebuilds the rows from the account's orders: twice gives the same rows.
    ASSERT_EQ(1, RefreshAllAccountMonitors());
    const int nRefilled = Qty();
    EXPECT_GE(nRefilled, 2 * first.Qty);
    ASSERT_EQ(1, RefreshAllAccountMonitors());
    EXPECT_EQ(nRefilled, Qty());
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

int s_nLinkDialogs = 0;
void CALLBACK CancelLinkDialog(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND d = CurrentLinkGroupDialog()) {
        ++s_nLinkDialogs;
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }
}

void SetLinkGroup(HWND h, int nGroup)
{
    PageBlock b(h);
    ASSERT_NE(nullptr, b.params());
    b.params()->nLinkGroup = nGroup;
    b.params()->nLinkPlain = 0;
}

// Right button up on each of the window's tables names the window's group in "Link To Group"
// (checked), or none.
void ExpectLinkGroupItems(HWND h, std::initializer_list<int> tables)
{
    const struct {
        int nGroup;
        const char* pszText;
        bool bChecked;
    } kCases[] = {{'B', "Linked to Group  B", true}, {0, "Linked To Group", false}};
    for (const auto& c : kCases) {
        SetLinkGroup(h, c.nGroup);
        for (int nTable : tables) {
            tdWinTableRec* t = WtFromWindow(GetDlgItem(h, nTable));
            ASSERT_NE(nullptr, t);
            t->eventCell.pane = 0;
            t->eventCell.row = -1;
            t->eventCell.col = -1;
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(nTable, WTN_RBUTTONUP),
                         reinterpret_cast<LPARAM>(GetDlgItem(h, nTable)));
            char sz[64] = "";
            EXPECT_EQ(5995, WtGetMenuItemText(t, 0, 5995, sz, sizeof sz)) << nTable;
            EXPECT_STREQ(c.pszText, sz) << nTable;
            EXPECT_EQ(c.bChecked, (WtGetMenuItemState(t, 0, 5995) & MF_CHECKED) != 0) << nTable;
        }
    }
}

// The table's command 5995 runs the window's link set-up once; its cancel keeps the group.
void ExpectLinkDialogKeepsGroupOnCancel(HWND h, int nTable)
{
    SetLinkGroup(h, 'C');
    s_nLinkDialogs = 0;
    const UINT_PTR uTimer = SetTimer(nullptr, 0, 40, CancelLinkDialog);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, nTable));
    ASSERT_NE(nullptr, t);
    t->mouseCell.pane = 0;
    t->mouseCell.row = -1;
    t->mouseCell.col = 0;
    SendMessageA(GetDlgItem(h, nTable), WM_COMMAND, 5995, 0);
    KillTimer(nullptr, uTimer);
    EXPECT_EQ(1, s_nLinkDialogs);
    PageBlock b(h);
    EXPECT_EQ('C', b.params()->nLinkGroup);
}

// "Link To Group" in every table's menu: right button up names the window's group (checked) or
// none; the command runs the link set-up for the window, and a cancel changes nothing.
TEST_F(AccountMonitorWindowTest, LinkToGroupNamesTheWindowsGroupInEveryTable)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    ExpectLinkGroupItems(h, {ACCMON_TABLE_OPEN, ACCMON_TABLE_PENDING, ACCMON_TABLE_PL_ACCOUNT, ACCMON_TABLE_PL_POSITION,
                             ACCMON_TABLE_ORDERS, ACCMON_TABLE_AVGPRICE});
    ExpectLinkDialogKeepsGroupOnCancel(h, ACCMON_TABLE_OPEN);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// The table window's quote subscriptions on a symbol's chain.
int TableTasksOn(const char* pszSymbol, HWND hTable)
{
    int n = 0;
    const int h = GetQuoteChainHead(pszSymbol, 0);
    for (int e = h, nGuard = g_nQuoteSubCount + 1; e > 0 && nGuard-- > 0; e = g_pQuoteSubs[e].next)
        if (g_pQuoteSubs[e].user == reinterpret_cast<intptr_t>(hTable))
            ++n;
    return n;
}

// A spread of two legs in the Orders table, its legs' quotes from the peer on the monitor link:
// each leg row follows its own symbol and prices the spread's row again, or, on one line, the
// spread's row follows both leg symbols; once the order is done, no leg quote writes a row.
TEST_F(AccountMonitorWindowTest, SpreadLegQuotesPriceTheSpreadRowUntilTheOrderIsDone)
{
    std::unique_ptr<PeerControl> peer(OpenOrderSlots());
    if (!peer)
        GTEST_SKIP() << "the peer is not running";
    if (!CspStarted())
        StartFeedClient();
    struct Single {
        bool b = g_PortfolioOptions.bSingleLineSpreads;
        ~Single() { g_PortfolioOptions.bSingleLineSpreads = b; }
    } single;
    const int nA = QuotedSymbol("LEGA", PRODUCTTYPE_EQUITY, 10, 10);
    const int nB = QuotedSymbol("LEGB", PRODUCTTYPE_EQUITY, 4, 4);
    const int nSpread = QuotedSymbol("SPRD_2", PRODUCTTYPE_EQUITY, 0, 0);
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    HWND hTable = GetDlgItem(h, ACCMON_TABLE_ORDERS);
    auto Event = [&](const char* pszSymbol, const char* pszOrderNo, const char* pszParent, int nAction, int nStatus) {
        tdBigTradeRec t = MakeTrade("ACC2", pszSymbol, pszOrderNo);
        t.Trade.bAction = static_cast<uint8_t>(nAction);
        t.Trade.bStatus = static_cast<uint8_t>(nStatus);
        t.Trade.nPendingShares = nStatus < 2 ? 100 : 0;
        t.bBigOrderFlags = strcmp(pszOrderNo, pszParent) == 0 ? BIG_ORDER_COMPLEX | 0x20 : BIG_ORDER_COMPLEX;
        memcpy(t.szLinkOrderNo, pszParent, strlen(pszParent));
        Feed(nStatus < 2 ? 857 : 853, std::string(nStatus < 2 ? 56 : 16, '\0') + Bytes(&t, sizeof t), CON_MONITOR);
    };
    auto Row = [&](const char* pszOrderNo) {
        for (int i = 0; i < Rows(ACCMON_TABLE_ORDERS); ++i) {
            ORDERSREC1 r = RowAt<ORDERSREC1>(ACCMON_TABLE_ORDERS, i);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) == 0)
                return r;
        }
        ORDERSREC1 none;
        memset(&none, 0, sizeof none);
        none.Common.fBid = -1;
        return none;
    };
    // The peer's quote of a leg (prices in cents), pumped until the feed has it.
    auto Quote = [&](const char* pszSymbol, int nSymbol, int nBid, int nAsk) {
        const std::string body = std::string("\x0e") + pszSymbol + "f2b" + std::to_string(nBid) + "a" +
                                 std::to_string(nAsk);
        ASSERT_EQ("OK", peer->Do("send plain 100 " + Hex(body)));
        EXPECT_TRUE(PollUntil([&] {
            PumpQuoteMessages();
            return fabs(QBuf[nSymbol].fBid - nBid / 100.0) < 1e-4 && fabs(QBuf[nSymbol].fAsk - nAsk / 100.0) < 1e-4;
        })) << pszSymbol;
    };
    struct Case {
        bool bSingle;
        const char* pszParent;
        const char* pszLegA;
        const char* pszLegB;
        int nRows; // Orders rows of this spread
    };
    const Case kCases[] = {
        {false, "20261228-0000301", "20261228-0000302", "20261228-0000303", 3},
        {true, "20261228-0000311", "20261228-0000312", "20261228-0000313", 1},
    };
    int nQuote = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bSingle ? "one line" : "leg rows");
        g_PortfolioOptions.bSingleLineSpreads = c.bSingle;
        const int nBefore = Rows(ACCMON_TABLE_ORDERS);
        Event("SPRD_2", c.pszParent, c.pszParent, ACTION_BUY, 0);
        Event("LEGA", c.pszLegA, c.pszParent, ACTION_BUY, 0);
        Event("LEGB", c.pszLegB, c.pszParent, ACTION_SELL, 0);
        ASSERT_EQ(nBefore + c.nRows, Rows(ACCMON_TABLE_ORDERS));
        KDF_ORDER_REC parent;
        memset(&parent, 0, sizeof parent);
        ASSERT_GT(g_Kdf.GetOrderRec(g_Kdf.FindOrderId(c.pszParent), &parent), 0);
        ASSERT_TRUE(parent.pszMasterLeg && *parent.pszMasterLeg) << "both legs known";
        // One task per leg row on its symbol, or the spread row's on both.
        EXPECT_EQ(c.bSingle ? 1 : 2, TableTasksOn("LEGA", hTable));
        EXPECT_EQ(c.bSingle ? 1 : 2, TableTasksOn("LEGB", hTable));

        nQuote += 10;
        Quote("LEGA", nA, 1000 + nQuote, 1050 + nQuote);
        Quote("LEGB", nB, 400 + nQuote, 425 + nQuote);
        // The spread's net quote (the legs' own prices by the master-leg text) in its row.
        ASSERT_NE(0.0f, QBuf[nSpread].fBid);
        const ORDERSREC1 spread = Row(c.pszParent);
        EXPECT_FLOAT_EQ(GetEffectiveBid(nSpread), spread.Common.fBid);
        EXPECT_FLOAT_EQ(GetEffectiveAsk(nSpread), spread.Common.fAsk);
        if (!c.bSingle) {
            const ORDERSREC1 leg = Row(c.pszLegA);
            EXPECT_NEAR((1000 + nQuote) / 100.0, leg.Common.fBid, 1e-4);
            EXPECT_NEAR((1050 + nQuote) / 100.0, leg.Common.fAsk, 1e-4);
            EXPECT_EQ(WtFindRowByField(Table(ACCMON_TABLE_ORDERS), 0,
                                       WtFindColumn(Table(ACCMON_TABLE_ORDERS), 1116, 0), c.pszParent, 1116),
                      leg.iParentRow);
        }

        // Done: the tasks go, and a later leg quote writes nothing (a mark in the rows stays).
        Event("SPRD_2", c.pszParent, c.pszParent, ACTION_BUY, 2);
        Event("LEGA", c.pszLegA, c.pszParent, ACTION_BUY, 2);
        Event("LEGB", c.pszLegB, c.pszParent, ACTION_SELL, 2);
        EXPECT_EQ(0, TableTasksOn("LEGA", hTable));
        EXPECT_EQ(0, TableTasksOn("LEGB", hTable));
        for (const char* pszOrderNo : {c.pszParent, c.pszLegA, c.pszLegB}) {
            const int nCol = WtFindColumn(Table(ACCMON_TABLE_ORDERS), 1116, 0);
            const int nRow = WtFindRowByField(Table(ACCMON_TABLE_ORDERS), 0, nCol, pszOrderNo, 1116);
            if (nRow < 0)
                continue;
            ORDERSREC1 r;
            ASSERT_GE(WtDo(Table(ACCMON_TABLE_ORDERS), WT_ROW_READ, nRow, &r), 0);
            EXPECT_FLOAT_EQ(0.0f, r.Common.fBid) << pszOrderNo;
            r.Common.fBid = 99.0f;
            WtDo(Table(ACCMON_TABLE_ORDERS), WT_ROW_WRITE, nRow, &r);
        }
        Quote("LEGA", nA, 2000 + nQuote, 2050 + nQuote);
        Quote("LEGB", nB, 800 + nQuote, 825 + nQuote);
        EXPECT_FLOAT_EQ(99.0f, Row(c.pszParent).Common.fBid);
        if (!c.bSingle) {
            EXPECT_FLOAT_EQ(99.0f, Row(c.pszLegA).Common.fBid);
            EXPECT_FLOAT_EQ(99.0f, Row(c.pszLegB).Common.fBid);
        }
    }
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// "Link To Group" in the Order Details table's menu: right button up names the window's group
// (checked) or none; the command runs the link set-up for the window, and a cancel changes
// nothing.
TEST_F(AccountMonitorWindowTest, OrderDetailsLinkToGroupNamesTheWindowsGroup)
{
    HWND h = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, h);
    ExpectLinkGroupItems(h, {ACCMON_DETAILS_TABLE});
    ExpectLinkDialogKeepsGroupOnCancel(h, ACCMON_DETAILS_TABLE);
    DestroyWindow(h);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

std::vector<std::string> s_handed;

// A focus move that the user made in any table of the Account Monitor or Order Details hands the
// row's symbol to the window's link group (options to their own letter); one the program made,
// nothing.
TEST_F(AccountMonitorWindowTest, AFocusMoveHandsTheRowsSymbolToTheLinkGroup)
{
    g_Host.pfnSetLetterTimer = [](const char* psz, char c) { s_handed.push_back(std::string(1, c) + psz); };
    HWND hMonitor = Open();
    ASSERT_NE(nullptr, hMonitor);
    HWND hDetails = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, hDetails);
    for (HWND h : {hMonitor, hDetails}) {
        PageBlock b(h);
        ASSERT_TRUE(b.whole());
        b.params()->nLinkGroup = 'B';
        b.params()->nLinkPlain = 'B';
        b.params()->nLinkHash = 'C';
    }
    PENDINGREC1 pending = {};
    pending.Common.pszSymbol = "IBM";
    ORDERSREC1 orders = {};
    orders.Common.pszSymbol = "MSFT";
    AGGREC avg = {};
    strcpy(avg.Symbol, "INTC");
    ACCSUMOPENREC open = {};
    strcpy(open.Symbol, "IBMAX#");
    ACCMONAGGREC pnl = {};
    strcpy(pnl.Symbol, "CSCO");
    DETAILREC detail = {};
    strcpy(detail.szSymbol, "ORCL");
    const struct Case {
        HWND h;
        int nTable;
        const void* pRow;
        const char* pszHanded;
    } kCases[] = {
        {hMonitor, ACCMON_TABLE_PENDING, &pending, "BIBM"},   {hMonitor, ACCMON_TABLE_ORDERS, &orders, "BMSFT"},
        {hMonitor, ACCMON_TABLE_AVGPRICE, &avg, "BINTC"},     {hMonitor, ACCMON_TABLE_OPEN, &open, "CIBMAX#"},
        {hMonitor, ACCMON_TABLE_PL_ACCOUNT, &pnl, "BCSCO"},   {hMonitor, ACCMON_TABLE_PL_POSITION, &pnl, "BCSCO"},
        {hDetails, ACCMON_DETAILS_TABLE, &detail, "BORCL"},
    };
    for (const Case& c : kCases) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(c.h, c.nTable));
        ASSERT_NE(nullptr, t) << c.nTable;
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(GetDlgItem(c.h, c.nTable)));
        WtClearRows(t, 0);
        ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, const_cast<void*>(c.pRow)), 0) << c.nTable;
        t->eventCell = {0, -1, -1};
        t->focus = {0, 0, 0};
        t->lastAction = 5; // the focus moved by the keyboard
        s_handed.clear();
        SendMessageA(c.h, WM_COMMAND, MAKEWPARAM(c.nTable, WTN_FOCUSCHANGED), reinterpret_cast<LPARAM>(t->hwnd));
        EXPECT_EQ(std::vector<std::string>{c.pszHanded}, s_handed) << c.nTable;
        s_handed.clear();
        SendMessageA(c.h, WM_COMMAND, MAKEWPARAM(c.nTable, WTN_FOCUSCHANGED), reinterpret_cast<LPARAM>(t->hwnd));
        EXPECT_TRUE(s_handed.empty()) << c.nTable;
    }
    DestroyWindow(hDetails);
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// A later fill of a position already in the trees rewrites its row and rolls the difference into
// the group rows of both trees: the kind and underlying rows of the position summary show it.
TEST_F(AccountMonitorWindowTest, ALaterFillOfAPositionChangesItsGroupRows)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    tdWinTableRec* pAcc = Table(ACCMON_TABLE_PL_ACCOUNT);
    tdWinTableRec* pPos = Table(ACCMON_TABLE_PL_POSITION);
    ASSERT_NE(nullptr, pAcc);
    ASSERT_NE(nullptr, pPos);
    auto Cell = [](tdWinTableRec* t, int nRow, int nField) {
        char sz[64] = "";
        tdWtCellPos pos = {0, nRow, WtFindColumn(t, nField, 0)};
        EXPECT_GE(pos.col, 0) << nField;
        WtGetCellText(t, &pos, sz);
        std::string s = sz;
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    const struct {
        const char* pszOrderNo;
        int nShares;
        const char* pszShares;
    } kFills[] = {{"20261228-0000031", 100, "100"}, {"20261228-0000032", 50, "150"}, {"20261228-0000033", -50, "100"}};
    for (const auto& f : kFills) {
        tdBigTradeRec tr = MakeTrade("ACC2", "IBM", f.pszOrderNo);
        tr.Trade.bStatus = 2;
        tr.Trade.bAction = f.nShares < 0 ? 2 : 1;
        tr.Trade.nTrade260 = f.nShares < 0 ? -f.nShares : f.nShares;
        tr.Trade.dTrade296 = tr.Trade.nTrade260 * 12.0;
        tr.Trade.dTrade312 = 12;
        Feed(853, std::string(16, '\0') + Bytes(&tr, sizeof tr), CON_MONITOR);
        ASSERT_EQ(3, Rows(ACCMON_TABLE_PL_POSITION)) << f.pszOrderNo; // IBM > "Equity" > the position
        const int nUnder = WtGet(pPos, WT_GRP_ROOT, 0, nullptr);
        const int nKind = WtGet(pPos, WT_GRP_FIRSTCHILD, nUnder, nullptr);
        const int nRow = WtGet(pPos, WT_GRP_FIRSTCHILD, nKind, nullptr);
        ASSERT_GE(nRow, 0);
        const int nAccount = WtGet(pAcc, WT_GRP_ROOT, 0, nullptr);
        const int nAccRow = WtGet(pAcc, WT_GRP_FIRSTCHILD, nAccount, nullptr);
        ASSERT_GE(nAccRow, 0);
        EXPECT_EQ(f.pszShares, Cell(pPos, nRow, 1099)) << f.pszOrderNo;
        EXPECT_EQ(f.pszShares, Cell(pPos, nKind, 1099)) << f.pszOrderNo;
        EXPECT_EQ(f.pszShares, Cell(pAcc, nAccRow, 1099)) << f.pszOrderNo;
        EXPECT_EQ(f.pszShares, Cell(pAcc, nAccount, 1099)) << f.pszOrderNo;
        // The summed value of each group row is its position's.
        ACCMONAGGREC pos, kind, under;
        ASSERT_GE(WtDo(pPos, WT_ROW_READ, nRow, &pos), 0);
        ASSERT_GE(WtDo(pPos, WT_ROW_READ, nKind, &kind), 0);
        ASSERT_GE(WtDo(pPos, WT_ROW_READ, nUnder, &under), 0);
        EXPECT_DOUBLE_EQ(pos.Value, kind.Value) << f.pszOrderNo;
        EXPECT_DOUBLE_EQ(pos.Value, under.Value) << f.pszOrderNo;
        EXPECT_DOUBLE_EQ(pos.Cost, kind.Cost) << f.pszOrderNo;
    }
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// An order event the order store does not know yet still makes its Orders and Pending Orders rows
// from the event; only an order that is its own stage parent must be in the store first.
TEST_F(AccountMonitorWindowTest, AnEventWhoseOrderTheStoreLacksStillMakesItsRows)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACC2", CON_MONITOR);
    Listed("ACC2", true);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const struct {
        const char* pszOrderNo;
        bool bOwnStageParent;
        int nOrders;
    } kCases[] = {{"20261228-0000041", false, 1}, {"20261228-0000042", true, 1}, {"20261228-0000043", false, 2}};
    for (const auto& c : kCases) {
        ASSERT_LT(g_Kdf.FindOrderId(c.pszOrderNo), 1) << c.pszOrderNo; // not in the store
        tdBigTradeRec t = MakeTrade("ACC2", "IBM", c.pszOrderNo);
        t.Trade.bStatus = 0;
        if (c.bOwnStageParent)
            strncpy(t.szLinkOrderNo, c.pszOrderNo, sizeof t.szLinkOrderNo - 1);
        OnAccountMonitorPending(&t, 857);
        EXPECT_EQ(c.nOrders, Rows(ACCMON_TABLE_ORDERS)) << c.pszOrderNo;
        EXPECT_EQ(c.nOrders, Rows(ACCMON_TABLE_PENDING)) << c.pszOrderNo;
    }
    ORDERSREC1 r = RowAt<ORDERSREC1>(ACCMON_TABLE_ORDERS, 0);
    EXPECT_STREQ("20261228-0000043", std::string(r.Common.szOrderNo, strnlen(r.Common.szOrderNo, 20)).c_str());
}

} // namespace
} // namespace kdtest

namespace kdtest {
namespace {

// An account taken out of the monitor on Setup leaves Order Details with its rows.
TEST_F(AccountMonitorWindowTest, AnAccountTakenOutLeavesOrderDetails)
{
    AddDbAccount(SUMMARY_ACCOUNT, 0);
    AddSlotAccount("ACCV", CON_MONITOR);
    AddSlotAccount("ACCW", CON_MONITOR);
    Listed("ACCV", true);
    Listed("ACCW", true);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    HWND hDetails = OpenOrderDetails(nullptr, 1);
    ASSERT_NE(nullptr, hDetails);
    tdWinTableRec* d = WtFromWindow(GetDlgItem(hDetails, ACCMON_DETAILS_TABLE));
    ASSERT_NE(nullptr, d);
    Execution(853, "ACCV", "20261228-0000051", 1);
    Execution(853, "ACCW", "20261228-0000052", 1);
    ASSERT_EQ(2, WtGet(d, WT_ROW_COUNT, 0, nullptr));
    SelectTab(ACCMON_SETUP_TAB);
    Select(ACCMON_LIST_VIEWED, "ACCW");
    Click(ACCMON_MOVE_LEFT);
    Click(ACCMON_APPLY);
    ASSERT_EQ(1, WtGet(d, WT_ROW_COUNT, 0, nullptr));
    DETAILREC r;
    ASSERT_GE(WtDo(d, WT_ROW_READAT, 0, &r), 0);
    EXPECT_STREQ("20261228-0000051", std::string(r.OrderNoLong, strnlen(r.OrderNoLong, sizeof r.OrderNoLong)).c_str());
    DestroyWindow(hDetails);
}

} // namespace
} // namespace kdtest
