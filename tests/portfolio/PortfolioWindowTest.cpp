// The Portfolio window as a trader meets it (view 11500, free-floating, a throw-away
// installation): one window only, its size and minimum, the system menu that cannot close it,
// the style toggle, the Trade Export tab, the pages' record-store tasks on tab changes, "Hedge
// Positions", and the "Existing Portfolio Analysis Window" dialog with its "*.eqa" list.
#include "PortfolioWindowFixture.h"

#include <string.h>

#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "frame/Frame.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkTools.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "toolkit/MsgBox.h"
#include "links/AccountDb.h"
#include "links/StatusLine.h"
#include "toolkit/GwTable.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PositionRows.h"

using namespace kdtest;

int __cdecl EQ_ClosedPositionsSvcTask(KDF_TASK*);
int __cdecl EQ_StakewellSvcTask(KDF_TASK*);

namespace {

typedef PortfolioWndTest PortfolioWindowBehaviour;

void WriteOptions(int nDefaultTab)
{
    PortfolioWindowRec r;
    memset(&r, 0, sizeof r);
    r.nDefaultTab = nDefaultTab;
    ASSERT_TRUE(WriteFillAlertFile(&r));
}

// Whether the page table holds a subscription of the page's task (the store finds and drops it).
bool HasTask(HWND hWnd, int nTableId, KDF_CALLBACK pfn)
{
    HWND hTable = GetDlgItem(hWnd, nTableId);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t) return false;
    int rc = g_Kdf.DeleteTask(1, 0, pfn, hTable, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1);
    if (rc >= 0) g_Kdf.InsertTask(1, 0, pfn, hTable, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1, false);
    return rc >= 0;
}

std::vector<int> s_commands;
LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_COMMAND) s_commands.push_back(LOWORD(w));
    return DefWindowProcA(h, m, w, l);
}

// A frame window that records the commands it receives; it is the host's frame until it goes.
HWND MakeRecordingFrame()
{
    s_commands.clear();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTestFrame45";
    RegisterClassA(&wc);
    HWND hFrame = CreateWindowA("KdTestFrame45", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    g_Host.hFrame = hFrame;
    return hFrame;
}

void EndRecordingFrame(HWND hFrame)
{
    g_Host.hFrame = nullptr;
    DestroyWindow(hFrame);
}

} // namespace

TEST_F(PortfolioWindowBehaviour, OneWindowOpensAt634By296AndTheSystemMenuCannotCloseIt)
{
    ASSERT_TRUE(Open());
    RECT rc;
    GetWindowRect(m_hWnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 634);
    EXPECT_EQ(rc.bottom - rc.top, 296);
    // A second open creates nothing and answers 1.
    EXPECT_EQ(OpenPortfolioView(nullptr), 1);
    HWND ah[4] = {};
    EXPECT_EQ(GetViewsOfType(ah, 40, 4), 1);
    EXPECT_EQ(ah[0], m_hWnd);
    SendMessageA(m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpPending();
    EXPECT_TRUE(IsWindow(m_hWnd));
    MINMAXINFO mmi = {};
    SendMessageA(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, 440);
    EXPECT_EQ(mmi.ptMinTrackSize.y, 341);
    ShotIfAsked(m_hWnd, "portfolio_window_open");
}

TEST_F(PortfolioWindowBehaviour, ToggledTwiceTheStyleRestoresTheTabsAndThePage)
{
    struct Case {
        int nType;
        int nPendingAt;   // where style 1 puts the Pending Orders tab
    };
    for (Case c : {Case{0, 8}, Case{3, 4}}) {
        g_Host.nInstallType = c.nType;
        WriteOptions(PORT_PAGE_CLOSED);
        ASSERT_TRUE(Open());
        auto before = Tabs();
        ASSERT_EQ(GetCurrentPortfolioPage(m_hWnd), PORT_PAGE_CLOSED);
        EXPECT_EQ(TabOfPage(PORT_PAGE_PENDING), -1) << "a fixed pane in style 0";

        SendMessageA(m_hWnd, WM_COMMAND, 6929, 0);
        EXPECT_EQ(g_nPortfolioWindowStyle, 1);
        EXPECT_EQ(TabOfPage(PORT_PAGE_PENDING), c.nPendingAt) << "installation type " << c.nType;
        EXPECT_EQ(Tabs()[c.nPendingAt].second, " Pending Orders ");
        EXPECT_EQ(GetCurrentPortfolioPage(m_hWnd), PORT_PAGE_CLOSED) << "the default tab";
        ChooseTab(TabOfPage(PORT_PAGE_PENDING));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(m_hWnd, 5957)));

        SendMessageA(m_hWnd, WM_COMMAND, 6929, 0);
        EXPECT_EQ(g_nPortfolioWindowStyle, 0);
        EXPECT_EQ(Tabs(), before);
        EXPECT_EQ(GetCurrentPortfolioPage(m_hWnd), PORT_PAGE_OPEN) << "the Pending Orders tab was showing";
        SendMessageA(m_hWnd, WM_COMMAND, 6929, 0);
        SendMessageA(m_hWnd, WM_COMMAND, 6929, 0);
        EXPECT_EQ(Tabs(), before);
        EXPECT_EQ(GetCurrentPortfolioPage(m_hWnd), PORT_PAGE_CLOSED);
        Close();
    }
}

TEST_F(PortfolioWindowBehaviour, TheTradeExportTabStartsTheExportAndReturnsToThePreviousTab)
{
    g_Host.nInstallType = 2;
    ASSERT_TRUE(Open());
    int nOrders = TabOfPage(PORT_PAGE_ORDERS), nExport = TabOfPage(PORT_PAGE_EXPORT);
    ASSERT_GE(nExport, 0);
    ChooseTab(nOrders);
    ChooseTab(nExport);
    EXPECT_EQ(GetCurrentPortfolioPage(m_hWnd), PORT_PAGE_ORDERS);
    bool bExport = false;
    for (const std::string& s : LogLines()) bExport = bExport || s.find("Trade Export:") != std::string::npos;
    EXPECT_TRUE(bExport);
}

TEST_F(PortfolioWindowBehaviour, TabChangesSubscribeTheTasksOfClosedPositionsOrdersAndStakeKeeperOnly)
{
    g_nPortfolioWindowStyle = 1;
    ASSERT_TRUE(Open());
    const struct {
        int nPage, nTable;
        KDF_CALLBACK pfn;
    } kLive[] = {
        {PORT_PAGE_CLOSED, 6525, EQ_ClosedPositionsSvcTask},
        {PORT_PAGE_ORDERS, 6527, EQ_OrdersSvcTask},
        {PORT_PAGE_STAKE, 8817, EQ_StakewellSvcTask},
    };
    for (const auto& live : kLive) {
        int nTab = TabOfPage(live.nPage);
        if (nTab < 0) continue;   // Stake Keeper has no tab in this installation
        ChooseTab(nTab);
        for (const auto& other : kLive)
            EXPECT_EQ(HasTask(m_hWnd, other.nTable, other.pfn), other.nPage == live.nPage) << live.nPage << " " << other.nPage;
    }
    // A page of its own rows leaves every task stopped.
    ChooseTab(TabOfPage(PORT_PAGE_PENDING));
    for (const auto& other : kLive) EXPECT_FALSE(HasTask(m_hWnd, other.nTable, other.pfn)) << other.nPage;
}

// Brought to the front, the window switches the control bar to its own tools and refills the
// account list there, so the account can be changed from the control bar.
TEST_F(PortfolioWindowBehaviour, ActivationSwitchesTheControlBarAndRefillsItsAccountList)
{
    static std::vector<int> s_switched;
    static int s_nFilled;
    s_switched.clear();
    s_nFilled = 0;
    struct Hooks {
        decltype(g_Host.pfnOnViewActivate) pfnActivate = g_Host.pfnOnViewActivate;
        decltype(g_Host.pfnSwitchToolBarToWindow) pfnSwitch = g_Host.pfnSwitchToolBarToWindow;
        decltype(g_Host.pfnFillToolBarAccountList) pfnFill = g_Host.pfnFillToolBarAccountList;
        ~Hooks()
        {
            g_Host.pfnOnViewActivate = pfnActivate;
            g_Host.pfnSwitchToolBarToWindow = pfnSwitch;
            g_Host.pfnFillToolBarAccountList = pfnFill;
        }
    } hooks;
    g_Host.pfnOnViewActivate = [](HWND, UINT uMsg, WPARAM wParam, LPARAM) {
        return uMsg == WM_ACTIVATE && LOWORD(wParam) != 0 ? 1 : 0;
    };
    g_Host.pfnSwitchToolBarToWindow = [](HWND, int nType, void* pTable, int) {
        s_switched.push_back(pTable ? nType : -nType);
    };
    g_Host.pfnFillToolBarAccountList = [](HWND) { ++s_nFilled; };
    ASSERT_TRUE(Open());
    s_switched.clear();
    s_nFilled = 0;
    SendMessageA(m_hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(s_switched.empty()) << "going to the back switches nothing";
    SendMessageA(m_hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(s_switched, std::vector<int>{40}) << "view type 40 with the Pending Orders table";
    EXPECT_EQ(s_nFilled, 1);
    Close();
}

TEST_F(PortfolioWindowBehaviour, HedgePositionsAsksTheFrameForTheStockLoanWindow)
{
    HWND hFrame = MakeRecordingFrame();
    ASSERT_TRUE(Open());
    SendMessageA(m_hWnd, WM_COMMAND, 6419, 0);
    EXPECT_EQ(s_commands, std::vector<int>{8103});
    Close();
    EndRecordingFrame(hFrame);
}

TEST_F(PortfolioWindowBehaviour, TheExistingPortfolioDialogListsEqaFilesOpensActivatesAndDeletes)
{
    for (const char* psz : {"ALPHA.eqa", "beta.eqa", "gamma.txt"}) m_pDir->Write(psz, "x");
    std::vector<std::string> listed;
    auto readList = [&](HWND hDlg) {
        listed.clear();
        HWND hList = GetDlgItem(hDlg, IDC_EXISTING_LIST);
        int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[128] = "";
            SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
            listed.push_back(sz);
        }
    };
    // Choose ALPHA: the window opens under its name and the two-line message shows.
    Desk().onExisting = [&](HWND hDlg) {
        readList(hDlg);
        SendDlgItemMessageA(hDlg, IDC_EXISTING_LIST, LB_SETCURSEL, 0, 0);
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(ShowExistingPortfolioDlg(nullptr), IDOK);
    EXPECT_EQ(listed, (std::vector<std::string>{"ALPHA.eqa", "beta.eqa"}));
    m_hWnd = FindPortfolioAnalysis();
    ASSERT_TRUE(m_hWnd);
    EXPECT_EQ(Text(m_hWnd), "Portfolio Window ALPHA");
    ASSERT_EQ(Desk().boxes.size(), 1u);
    EXPECT_NE(Desk().boxes[0].find("This does not open a LIVE ACCOUNT !!!!!!!!/Use the drop down box at top of Portfolio Page "
                                   "to change Live Accounts"),
              std::string::npos)
        << Desk().boxes[0];
    EXPECT_TRUE(Logged("This does not open a LIVE ACCOUNT !!!!!!!!"));

    // ALPHA again: the open window is activated, nothing opens.
    Desk().boxes.clear();
    Desk().onExisting = [&](HWND hDlg) {
        SendDlgItemMessageA(hDlg, IDC_EXISTING_LIST, LB_SETCURSEL, 0, 0);
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(ShowExistingPortfolioDlg(nullptr), IDOK);
    ASSERT_EQ(Desk().boxes.size(), 1u);
    EXPECT_EQ(Desk().boxes[0], "ALPHA|Window Exists. Activating Window.");
    HWND ah[4] = {};
    EXPECT_EQ(GetViewsOfType(ah, 40, 4), 1);

    // beta: still one window, but the two lines show.
    Desk().boxes.clear();
    Desk().onExisting = [&](HWND hDlg) {
        SendDlgItemMessageA(hDlg, IDC_EXISTING_LIST, LB_SETCURSEL, 1, 0);
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(ShowExistingPortfolioDlg(nullptr), IDOK);
    EXPECT_EQ(GetViewsOfType(ah, 40, 4), 1);
    ASSERT_EQ(Desk().boxes.size(), 1u);
    EXPECT_NE(Desk().boxes[0].find("LIVE ACCOUNT"), std::string::npos);

    // Delete Item asks, deletes the file and the entry; No keeps both.
    Desk().boxes.clear();
    Desk().answers = {false, true};
    Desk().onExisting = [&](HWND hDlg) {
        SendDlgItemMessageA(hDlg, IDC_EXISTING_LIST, LB_SETCURSEL, 1, 0);
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_EXISTING_DELETE, BN_CLICKED), 0);
        readList(hDlg);
        std::vector<std::string> kept = listed;
        SendDlgItemMessageA(hDlg, IDC_EXISTING_LIST, LB_SETCURSEL, 1, 0);
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_EXISTING_DELETE, BN_CLICKED), 0);
        readList(hDlg);
        listed.insert(listed.begin(), "|");
        listed.insert(listed.begin(), kept.begin(), kept.end());
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    };
    // The dialog's own boxes are modal inside it: the desk answers them from the timer.
    EXPECT_EQ(ShowExistingPortfolioDlg(nullptr), IDCANCEL);
    EXPECT_EQ(listed, (std::vector<std::string>{"ALPHA.eqa", "beta.eqa", "|", "ALPHA.eqa"}));
    ASSERT_EQ(Desk().boxes.size(), 2u);
    EXPECT_EQ(Desk().boxes[0], "beta.eqa|Delete File Permanently");
    EXPECT_FALSE(m_pDir->Exists("beta.eqa"));
    EXPECT_TRUE(m_pDir->Exists("ALPHA.eqa"));
}

TEST_F(PortfolioWindowBehaviour, ShownHotButtonsCarryTheDefaultCaptionsAndRunOnThePendingTable)
{
    PortfolioWindowRec r;
    memset(&r, 0, sizeof r);
    r.bViewFlags = PWO_HOT_BUTTONS;
    ASSERT_TRUE(WriteFillAlertFile(&r));
    ASSERT_TRUE(Open());
    const char* const kCaptions[] = {"-.03", "-.02", "-.01", "BID", "MKT", "ASK", "+.01", "+.02", "+.03"};
    for (int i = 0; i < 9; ++i) {
        HWND h = GetDlgItem(m_hWnd, 9110 + i);
        ASSERT_TRUE(h);
        EXPECT_EQ(Text(h), kCaptions[i]);
        EXPECT_TRUE(IsWindowVisible(h)) << kCaptions[i];
    }
    // Over an empty Pending Orders table a button asks for an order first.
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(9116, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, 9116)));
    ASSERT_EQ(Desk().boxes.size(), 1u);
    EXPECT_NE(Desk().boxes[0].find("Please Select an Order from the Pending Table First"), std::string::npos);
    ShotIfAsked(m_hWnd, "portfolio_window_hot_buttons");
    Close();
    // Without the option the bar stays hidden.
    r.bViewFlags = 0;
    ASSERT_TRUE(WriteFillAlertFile(&r));
    g_PortfolioOptions = PortfolioOptionGlobals();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_hWnd, 9110)));
}

TEST_F(PortfolioWindowBehaviour, ThePagesViewItemsAskTheFrameForTheViewOnTheRowsSymbol)
{
    HWND hFrame = MakeRecordingFrame();
    char szSymbol[32] = "";
    g_Host.pszCommandSymbol = szSymbol;
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 8816));
    ASSERT_TRUE(t);
    OPENREC r;
    memset(&r, 0, sizeof r);
    snprintf(r.Symbol, sizeof r.Symbol, "MSFT");
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &r), 0);
    t->eventCell.row = 0;
    struct Case {
        int command;
        const char* given;
        const char* symbol;
    } kCases[] = {
        {2006, nullptr, "MSFT"}, {5639, nullptr, "MSFT"}, {5640, nullptr, "MSFT"},
        {5641, nullptr, "MSFT"}, {5642, "IBM", "IBM"}, {5643, nullptr, "MSFT"},
    };
    for (const Case& c : kCases) {
        s_commands.clear();
        szSymbol[0] = 0;
        EXPECT_FALSE(HandlePageMenuCommand(m_hWnd, t, c.given, 8816, c.command, 40));
        EXPECT_EQ(s_commands, std::vector<int>{c.command});
        EXPECT_STREQ(szSymbol, c.symbol) << c.command;
    }
    Close();
    g_Host.pszCommandSymbol = nullptr;
    EndRecordingFrame(hFrame);
}

TEST_F(PortfolioWindowBehaviour, RowsAndFontsHandedToTheWindowReachItsPages)
{
    EnsureSymbolTable();
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 8816));
    ASSERT_TRUE(t);
    // 5048: an empty row with no symbol number and the window's scale.
    WtClearRows(t, 0);
    SendMessageA(m_hWnd, 5048, 0, 0);
    ASSERT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), 1);
    OPENREC r;
    memset(&r, 0, sizeof r);
    WtDo(t, WT_ROW_READ, 0, &r);
    EXPECT_EQ(r.Contract, -1);
    EXPECT_FLOAT_EQ(r.PMultiplier, 1.0f);
    EXPECT_EQ(r.Symbol[0], 0);
    // 6024: an Open Positions row built for its symbol.
    WtClearRows(t, 0);
    memset(&r, 0, sizeof r);
    snprintf(r.Symbol, sizeof r.Symbol, "IBM");
    r.Position = 300;
    r.fCostPrice = 101.5f;
    SendMessageA(m_hWnd, 6024, 0, reinterpret_cast<LPARAM>(&r));
    ASSERT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), 1);
    OPENREC got;
    memset(&got, 0, sizeof got);
    WtDo(t, WT_ROW_READ, 0, &got);
    EXPECT_STREQ(got.Symbol, "IBM");
    EXPECT_EQ(got.Position, 300);
    // 5053: every page table takes the font; one without a face is refused.
    LOGFONTA lf = {};
    lf.lfHeight = -15;
    lf.lfWeight = 700;
    strcpy(lf.lfFaceName, "Courier New");
    SendMessageA(m_hWnd, 5053, 0, reinterpret_cast<LPARAM>(&lf));
    LOGFONTA bad = lf;
    bad.lfFaceName[0] = 0;
    SendMessageA(m_hWnd, 5053, 0, reinterpret_cast<LPARAM>(&bad));
    for (int nId : {8816, 6527, 5957}) {
        LOGFONTA shown = {};
        tdWinTableRec* p = WtFromWindow(GetDlgItem(m_hWnd, nId));
        ASSERT_TRUE(p) << nId;
        ASSERT_GE(WtGet(p, WT_TBL_LOGFONT, 0, &shown), 0);
        EXPECT_STREQ(shown.lfFaceName, "Courier New") << nId;
        EXPECT_EQ(shown.lfHeight, -15) << nId;
    }
}

// Message 1026 names the window told of removed pending rows (the Bid/Offer ticket sends its
// own, then 0 when it goes); 2019 hands over an applied profile's trade defaults, whose spinner
// sign the window keeps.
TEST_F(PortfolioWindowBehaviour, TheTicketItNamesIsToldOfRemovalsAndAProfileGivesTheSpinnerSign)
{
    ASSERT_TRUE(Open());
    HWND hTicket = MakeRecordingFrame();
    SendMessageA(m_hWnd, 1026, reinterpret_cast<WPARAM>(hTicket), 0);
    EXPECT_EQ(hTicket, PendingRemovalWindow());
    SendMessageA(m_hWnd, 1026, 0, 0);
    EXPECT_EQ(nullptr, PendingRemovalWindow());
    EndRecordingFrame(hTicket);

    TradeDefaults* p = new TradeDefaults();
    p->Flat.bSpreadOptions = 0xFF;
    ASSERT_TRUE(TdSpinnerUseSign(p));
    SendMessageA(m_hWnd, 2019, 0, reinterpret_cast<LPARAM>(p));
    EXPECT_TRUE(PortfolioSpinnerUseSign());
    SendMessageA(m_hWnd, 2019, 0, 0); // no record: nothing changes
    EXPECT_TRUE(PortfolioSpinnerUseSign());
    p->Flat.bSpreadOptions = 0;
    SendMessageA(m_hWnd, 2019, 0, reinterpret_cast<LPARAM>(p));
    EXPECT_FALSE(PortfolioSpinnerUseSign());
    delete p;
}

// The trading link closing empties the Portfolio window's tables (a row from before the close is
// gone) and its opening subscribes the pages' tasks again; the window stays open throughout.
TEST_F(PortfolioWindowBehaviour, TheTradingLinkClosingEmptiesTheTablesAndItsOpeningSubscribesThePages)
{
    ASSERT_TRUE(Open());
    ChooseTab(TabOfPage(PORT_PAGE_ORDERS));
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 5957));
    ASSERT_TRUE(t) << "the pending orders table";
    static char s_abRow[8192];
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, s_abRow), 0);
    ASSERT_EQ(1, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    struct Host {
        Host() { InstallFrameLinkHost(); }
        ~Host() {
            SetLinkHost(nullptr);
            SetLinkToolHooks(nullptr);
        }
    } host;
    WSConClosed(CON_CLS);
    EXPECT_EQ(0, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    EXPECT_TRUE(IsWindow(m_hWnd));
    KillKdWinTblTask(m_hWnd, 6527);
    ASSERT_FALSE(HasTask(m_hWnd, 6527, EQ_OrdersSvcTask));
    LinkNotify(LE_REFRESH_PORT_TABLES, CON_CLS);  // as the slot's opening sends it
    EXPECT_TRUE(HasTask(m_hWnd, 6527, EQ_OrdersSvcTask));
}

namespace {

// The link events the window raises, kept while the recorder is installed.
std::vector<std::pair<int, LinkViewMsg>> s_linkEvents;
void RecordLinkEvent(int nEvent, int, const void* pData)
{
    LinkViewMsg m = {0, 0, 0};
    if (nEvent == LE_SEND_TO_VIEWS && pData) m = *static_cast<const LinkViewMsg*>(pData);
    s_linkEvents.push_back({nEvent, m});
}
struct LinkRecorder {
    LinkRecorder()
    {
        static const LinkHost host = {RecordLinkEvent, nullptr};
        s_linkEvents.clear();
        SetLinkHost(&host);
    }
    ~LinkRecorder() { SetLinkHost(nullptr); }
    bool Saw(int nEvent, UINT uMsg = 0, WPARAM wParam = 0) const
    {
        for (const auto& e : s_linkEvents)
            if (e.first == nEvent && (!uMsg || (e.second.uMsg == uMsg && e.second.wParam == wParam))) return true;
        return false;
    }
};

// The kind's pending settings (what the next Portfolio window starts from), given back after.
struct PendingPortfolioSettings {
    tdViewSettingsRec saved = *PendingSettingsOf(VT_PORTFOLIO);
    ~PendingPortfolioSettings() { *PendingSettingsOf(VT_PORTFOLIO) = saved; }
    tdViewSettingsRec* operator->() { return PendingSettingsOf(VT_PORTFOLIO); }
};

} // namespace

// The opener: a window saved minimised shows minimised once, the layout slot is the default
// page's (Pending Orders only while it is a tab), and every view is told the session state.
TEST_F(PortfolioWindowBehaviour, TheOpenerKeepsTheSavedMinimisedStateTheDefaultPagesSlotAndTellsTheSession)
{
    PendingPortfolioSettings pending;
    const int nSessionBefore = g_SessionState.nState;
    struct Case {
        int nDefaultTab;
        int nStyle;
        bool bMinimised;
        int nSlot;   // the settings' layout slot after opening (77: left as it was)
    };
    static const Case kCases[] = {
        {PORT_PAGE_ORDERS, 0, true, 1},
        {PORT_PAGE_SUMMARY, 0, false, 10},
        {PORT_PAGE_PENDING, 0, false, 77},
        {PORT_PAGE_PENDING, 1, false, 11},
    };
    for (const Case& c : kCases) {
        WriteOptions(c.nDefaultTab);
        g_nPortfolioWindowStyle = c.nStyle;
        pending->nShowCmd = c.bMinimised ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
        pending->nLayoutSlot = 77;
        g_SessionState.nState = 2;
        LinkRecorder links;
        ASSERT_TRUE(Open()) << c.nDefaultTab;
        EXPECT_EQ(c.bMinimised, IsIconic(m_hWnd) != FALSE) << c.nDefaultTab;
        tdViewSettingsRec* s = ViewSettingsOf(m_hWnd);
        ASSERT_TRUE(s);
        EXPECT_EQ(c.bMinimised ? 0 : SW_SHOWNORMAL, s->nShowCmd) << "minimised once, then a plain window";
        EXPECT_EQ(c.nSlot, s->nLayoutSlot) << c.nDefaultTab << " style " << c.nStyle;
        UnlockViewData(m_hWnd);
        EXPECT_TRUE(links.Saw(LE_SEND_TO_VIEWS, 5063, 2)) << "the session state to every view";
        Close();
    }
    g_SessionState.nState = nSessionBefore;
}

// 5009 chooses the settings' layout slot again: the default page's, or none once after the
// links were aborted.
TEST_F(PortfolioWindowBehaviour, TheLayoutSlotIsClearedOnceAfterTheLinksWereAborted)
{
    PendingPortfolioSettings pending;
    struct LinkState {
        bool bLoggedIn = g_bLoggedIn, bSetUp = g_bConnMgrSetUp, bActive = g_bConnectActive;
        bool bModal = g_bModalBoxUp, bDeadline = g_bConnectDeadlineSet;
        int nWatch = g_nAutoReconnectWatch, nPairs = PairsRight, nSpindrel = SpindrelRight;
        ~LinkState()
        {
            g_bLoggedIn = bLoggedIn, g_bConnMgrSetUp = bSetUp, g_bConnectActive = bActive;
            g_bModalBoxUp = bModal, g_bConnectDeadlineSet = bDeadline;
            g_nAutoReconnectWatch = nWatch, PairsRight = nPairs, SpindrelRight = nSpindrel;
        }
    } linkState;
    WriteOptions(PORT_PAGE_ORDERS);
    g_nPortfolioWindowStyle = 0;
    ASSERT_TRUE(Open());
    TakeLinksAbortedFlag();
    auto slotAfter5009 = [&] {
        tdViewSettingsRec* s = ViewSettingsOf(m_hWnd);
        s->nLayoutSlot = 77;
        UnlockViewData(m_hWnd);
        SendMessageA(m_hWnd, UM_PORT_VIEW_RECORDS, 0, 0);
        s = ViewSettingsOf(m_hWnd);
        const int n = s->nLayoutSlot;
        UnlockViewData(m_hWnd);
        return n;
    };
    EXPECT_EQ(1, slotAfter5009()) << "the Orders page's slot";
    {
        LinkRecorder links;
        g_bModalBoxUp = true;  // no box for the missing connection window
        AbortAllConnections(1);
    }
    EXPECT_EQ(0, slotAfter5009()) << "cleared after the abort";
    EXPECT_EQ(1, slotAfter5009()) << "once";
    Close();
}

// The function keys, the arrows and Escape go to the program's hot keys from anywhere in the
// window, and a key a hot key takes stops there; other keys are not offered.
TEST_F(PortfolioWindowBehaviour, FunctionArrowAndEscapeKeysGoToTheHotKeysFirst)
{
    static std::vector<UINT> s_offered;
    s_offered.clear();
    struct Hook {
        decltype(g_Host.pfnHandleHotKey) saved = g_Host.pfnHandleHotKey;
        ~Hook() { g_Host.pfnHandleHotKey = saved; }
    } hook;
    g_Host.pfnHandleHotKey = [](HWND, UINT uVk) {
        s_offered.push_back(uVk);
        return uVk == VK_F5 ? 1 : 0;
    };
    ASSERT_TRUE(Open());
    HWND hPending = GetDlgItem(m_hWnd, 5957);
    ASSERT_TRUE(hPending);
    for (UINT uVk : {static_cast<UINT>(VK_F5), static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_ESCAPE),
                     static_cast<UINT>('A'), static_cast<UINT>(VK_RETURN)})
        PostMessageA(hPending, WM_KEYDOWN, uVk, 1);
    PumpPending();
    EXPECT_EQ((std::vector<UINT>{VK_F5, VK_DOWN, VK_ESCAPE}), s_offered);
    // A key of another window is not the Portfolio window's.
    s_offered.clear();
    HWND hOther = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    PostMessageA(hOther, WM_KEYDOWN, VK_F5, 1);
    PumpPending();
    DestroyWindow(hOther);
    EXPECT_TRUE(s_offered.empty());
}

// Freed by the layout or an account change (5011 with 0), the window shows an account the
// account base holds in the status line and the control bar's list; an account it does not
// hold has its views reset as at a logout. Its own end (lParam 1) checks nothing.
TEST_F(PortfolioWindowBehaviour, AFreeChecksTheAccountShowsOneTheBaseHoldsAndResetsOneItDoesNot)
{
    static int s_nFilled;
    s_nFilled = 0;
    struct Hooks {
        decltype(g_Host.pfnFillToolBarAccountList) pfnFill = g_Host.pfnFillToolBarAccountList;
        ~Hooks() { g_Host.pfnFillToolBarAccountList = pfnFill; }
    } hooks;
    g_Host.pfnFillToolBarAccountList = [](HWND) { ++s_nFilled; };
    ASSERT_TRUE(Open());
    AddSlotAccount("ACC1", CON_CLS);
    SetStatusPaneText(PANE_ACCOUNT, "", 0);
    {
        LinkRecorder links;
        SendMessageA(m_hWnd, 5011, 0, 0);
        EXPECT_STREQ("ACC1", GetStatusPaneText(PANE_ACCOUNT));
        EXPECT_EQ(1, s_nFilled);
        EXPECT_FALSE(links.Saw(LE_LEVEL2_WATCHERS_OFF));
    }
    DeleteDbAccount("ACC1");
    {
        LinkRecorder links;
        SendMessageA(m_hWnd, 5011, 0, 0);
        EXPECT_EQ(1, s_nFilled) << "no account to show";
        EXPECT_TRUE(links.Saw(LE_LEVEL2_WATCHERS_OFF)) << "the logout reset";
    }
    {
        LinkRecorder links;
        SendMessageA(m_hWnd, 5011, 0, 1);
        EXPECT_FALSE(links.Saw(LE_LEVEL2_WATCHERS_OFF));
        EXPECT_EQ(1, s_nFilled);
    }
}
