// The Spindrel window as a real view in a throw-away installation: one at a time, the view limit,
// the first show, the splitters and the tab strip's arrangement, and "SpindrelLayout.cfg" saved
// and restored.
#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TradePricePane.h"
#include "TradeStrategyWnd.h"
#include "SpindrelTestUtil.h"
#include "SpindrelViewHost.h"
#include "SpindrelWnd.h"
#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "StrategyDialogs.h"
#include "feed/Feed.h"
#include "feed/FeedHost.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "feed/QuoteRecord.h"
#include "frame/FrameSpindrelHost.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "spindrel_ids.h"
#include "defaults/TdLookups.h"
#include "toolkit/MsgBox.h"
#include "toolkit/TextFit.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "WinTbl.h"

using namespace kdtest;

namespace {

int g_nViews = 0;
int g_nErrorText = 0, g_nErrorCaption = 0;

class SpindrelWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vwInitViews(GetModuleHandleA(nullptr));
        WtRegisterClasses(GetModuleHandleA(nullptr));
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
    }
    void SetUp() override
    {
        m_bStress = g_bStressMode;
        UseProgramViewHost();
        g_Host.pfnRegisteredViewCount = [] { return g_nViews >= 0 ? g_nViews : RegisteredViewCount(); };
        g_nViews = -1;
        g_Host.pfnShowResourceError = [](HWND, int nText, int nCaption) {
            g_nErrorText = nText;
            g_nErrorCaption = nCaption;
        };
    }
    void TearDown() override
    {
        if (HWND h = Open())
            DestroyWindow(h);
        g_Host.pfnRegisteredViewCount = nullptr;
        g_Host.pfnShowResourceError = nullptr;
        g_bStressMode = m_bStress;
    }
    static HWND Open() { return FindViewOfType(460); }
    static CSpindrelWnd* Wnd() { return CSpindrelWnd::FromWindow(Open()); }
    static RECT Rc(int i) { return Wnd()->Splitter(i).m_rc; }
    // A drag of a splitter bar by the mouse, as the draw panel takes it.
    static void Drag(int i, int dx, int dy)
    {
        RECT r = Rc(i);
        int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        HWND h = Open();
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y + dy));
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y + dy));
    }

    TempFolder m_tmp;
    bool m_bStress = false;
};

} // namespace

namespace {

// A combo box's items joined by '|'.
std::string ComboItems(HWND hCombo)
{
    std::string s;
    char sz[64];
    for (int i = 0; i < (int)SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
        SendMessageA(hCombo, CB_GETLBTEXT, i, (LPARAM)sz);
        s += std::string(i ? "|" : "") + sz;
    }
    return s;
}

// An option leg of XYZ with ratio 1; its kind, description and quote are the caller's.
TradeStrategyRec XyzLeg(const char* pszSymbol, int nIndex, const char* pszSide, int nAmount, float fStrike, int nExpiry)
{
    TradeStrategyRec r;
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%s", pszSymbol);
    snprintf(r.szRoot, sizeof r.szRoot, "XYZ");
    snprintf(r.szSide, sizeof r.szSide, "%s", pszSide);
    r.iRatio = 1, r.iAmount = nAmount, r.iTaskSymId = nIndex, r.fStrike = fStrike, r.iExpDate = nExpiry;
    return r;
}

} // namespace

TEST_F(SpindrelWindowTest, OneWindowAtATimeWithinTheViewLimit)
{
    g_nViews = 61;
    EXPECT_EQ(nullptr, OpenSpindrelWnd(nullptr));
    EXPECT_EQ(5458, g_nErrorText) << "Max number Open Windows Reached...";
    EXPECT_EQ(5459, g_nErrorCaption) << "Resource Error";
    EXPECT_EQ(nullptr, Open());
    g_nViews = 60;
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Kalderon - Spindrel", Text(h));
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(5, rc.left);
    EXPECT_EQ(5, rc.top);
    EXPECT_EQ(1028, rc.right - rc.left);
    EXPECT_EQ(600, rc.bottom - rc.top);
    EXPECT_TRUE(IsWindowVisible(h));
    char sz[64];
    Wnd()->Tabs().GetTabName(-1, sz, sizeof sz);
    EXPECT_STREQ("Tab1", sz);
    GetCurrentTabName(sz, sizeof sz);
    EXPECT_STREQ("Tab1", sz);

    ShowWindow(h, SW_MINIMIZE);
    EXPECT_EQ(nullptr, OpenSpindrelWnd(nullptr));
    EXPECT_NE(std::string::npos, m_tmp.ReadEventLogs().find("Too many Spindrel windows Open"));
    EXPECT_EQ(h, Open()) << "no second window";
    EXPECT_TRUE(IsWindowVisible(h)) << "the first one brought up";
}

TEST_F(SpindrelWindowTest, SplittersMoveTheirNeighboursAndTheStripFollowsBidAskData)
{
    ASSERT_NE(nullptr, OpenSpindrelWnd(nullptr));
    RECT s2 = Rc(1), s3 = Rc(2);
    Drag(0, -40, 0);
    EXPECT_EQ(Rc(0).right, Rc(1).left) << "1047 starts at 1046";
    EXPECT_NE(s2.left, Rc(1).left);
    EXPECT_EQ(s3.left, Rc(2).left) << "1048 stays";
    EXPECT_EQ(s3.top, Rc(2).top);
    s3 = Rc(2);
    Drag(1, 0, 30);
    EXPECT_EQ(Rc(1).bottom, Rc(2).top) << "1048 starts below 1047";
    EXPECT_NE(s3.top, Rc(2).top);

    HWND h = Open();
    HWND hTabs = GetDlgItem(h, IDC_SPINDREL_TABS);
    RECT rc;
    GetWindowRect(hTabs, &rc);
    EXPECT_EQ(21, rc.bottom - rc.top);
    TradeDefaults td;
    td.Flat.bDisplayOptions |= 1 << 3; // "Show Bid/Ask Data"
    SendMessageA(h, 2019, 0, reinterpret_cast<LPARAM>(&td));
    GetClientRect(h, &rc);
    SendMessageA(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    RECT rcTabs;
    GetWindowRect(hTabs, &rcTabs);
    EXPECT_EQ(32, rcTabs.bottom - rcTabs.top);
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rcTabs), 2);
    EXPECT_EQ(rc.bottom - 32, rcTabs.top);
    EXPECT_EQ(rc.bottom - 32 - Rc(1).bottom, Rc(2).bottom - Rc(2).top) << "1048 reaches the strip";
}

TEST_F(SpindrelWindowTest, TheLayoutIsSavedAndRestored)
{
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    StrategyRec* pFly = static_cast<StrategyRec*>(malloc(sizeof(StrategyRec)));
    Wnd()->Tabs().AddTab(-1, "Fly (XYZ)", InitStrategyRec(pFly), false);
    Wnd()->Tabs().Select(1);
    Drag(0, -60, 0);
    RECT s1 = Rc(0);
    SaveSpindrelLayout(Wnd(), nullptr);
    std::string sFirst = ReadBytes("SpindrelLayout.cfg");
    EXPECT_EQ(0u, sFirst.find("<Layout ver='1.0'/>\r\n<Window id='"));
    EXPECT_NE(std::string::npos, sFirst.find("<BottomTab id='1041'><szList>\"Tab1\",\"Fly (XYZ)\"</szList>crc=0,sel=1</BottomTab>"));
    EXPECT_NE(std::string::npos, sFirst.find("<Splitter id='1046'>pos="));
    // Closed and opened again: the arrangement and the tabs are back, and saved again the file
    // is the same (but for the window's own handle).
    DestroyWindow(h);
    h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    SaveSpindrelLayout(Wnd(), nullptr);
    auto WithoutHandle = [](std::string s) {
        size_t a = s.find("<Window id='") + 12;
        return s.erase(a, s.find('\'', a) - a);
    };
    EXPECT_EQ(WithoutHandle(sFirst), WithoutHandle(ReadBytes("SpindrelLayout.cfg")));
    EXPECT_EQ(s1.left, Rc(0).left);
    char sz[64];
    Wnd()->Tabs().GetTabName(-1, sz, sizeof sz);
    EXPECT_STREQ("Fly (XYZ)", sz);
    EXPECT_EQ(2, Wnd()->Tabs().TabCount());
}

namespace {

// A strategy of two legs: the underlying bought (a ratio of 100) and a call sold.
// The record's loadCancelled after the window took it.
int LoadTwoLegs(HWND h, const char* pszName, const char* pszUnder, const char* pszOption, const char* pszCall)
{
    StrategyRec s;
    InitStrategyRec(&s);
    SetStrategyLegCount(&s, 2);
    snprintf(s.legs[0].Symbol, 32, "%s", pszUnder);
    snprintf(s.legs[0].Side, 32, "Buy to Open");
    s.legs[0].Ratio = 100;
    snprintf(s.legs[1].Symbol, 32, "%s", pszOption);
    snprintf(s.legs[1].Root, 32, "%s", pszUnder);
    snprintf(s.legs[1].Side, 32, "Sell to Open");
    snprintf(s.legs[1].Description, 40, "%s", pszCall);
    s.legs[1].Ratio = 1;
    SendMessageA(h, UM_LOADSTRATEGY, reinterpret_cast<WPARAM>(pszName), reinterpret_cast<LPARAM>(&s));
    FreeStrategyLegs(&s);
    return s.loadCancelled;
}

std::vector<std::string> g_questions;
int AnswerYes(void*, HWND, const char*, const char*, const char* pszLine2, bool, int* pYesToAll)
{
    g_questions.push_back(pszLine2);
    if (pYesToAll) *pYesToAll = 0;
    return IDYES;
}

} // namespace

TEST_F(SpindrelWindowTest, TheTabsAreFoundAgainAfterARestart)
{
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CStrategyTabs& tabs = Wnd()->Tabs();
    LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL");
    tabs.OnMenuCommand(IDM_TAB_ADD_BLANK);
    ASSERT_EQ(2, tabs.TabCount());
    LoadTwoLegs(h, "Buy-Write (MSFT)", "MSFT", "MSFTBI#", "MSFT FEB7 45.00 CALL");
    ASSERT_STREQ("Buy-Write (MSFT)", tabs.TabName(1));
    // Closed by its close box: both new strategies asked about (Yes), the file and the layout
    // written, the window gone.
    g_questions.clear();
    tabs.SetQuestion(AnswerYes, nullptr);
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ((std::vector<std::string>{"Cov (IBM)", "Buy-Write (MSFT)"}), g_questions);
    ASSERT_EQ(nullptr, Open());
    std::string sLayout = ReadBytes("SpindrelLayout.cfg");
    EXPECT_NE(std::string::npos, sLayout.find("<szList>\"Cov (IBM)\",\"Buy-Write (MSFT)\"</szList>crc=0,sel=1")) << sLayout;
    const std::string sFile = ReadBytes("Strategies.cfg");
    EXPECT_NE(std::string::npos, sFile.find("Identifier: Cov (IBM)"));
    EXPECT_NE(std::string::npos, sFile.find("Identifier: Buy-Write (MSFT)"));

    // A new start: nothing of the first run is left in memory (a fresh symbol table, no
    // subscriptions); the window opens through its opener as the desk opens it and finds its
    // tabs in the two files.
    CspShutdown();
    FreeQuoteKeys();
    FreeQuoteSubscriptions();
    ASSERT_EQ(0, InitSymbolTable());
    InstallSpindrelOpener();
    h = CallViewOpener(VT_SPINDREL, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, h);
    CStrategyTabs& again = Wnd()->Tabs();
    ASSERT_EQ(2, again.TabCount());
    EXPECT_STREQ("Cov (IBM)", again.TabName(0));
    EXPECT_STREQ("Buy-Write (MSFT)", again.TabName(1));
    EXPECT_EQ(1, again.Selected());
    for (int i = 0; i < 2; ++i) {
        StrategyRec* p = again.TabStrategy(i);
        ASSERT_NE(nullptr, p) << i;
        ASSERT_EQ(2, p->legCount) << i;
        EXPECT_STREQ(i ? "MSFT" : "IBM", p->legs[0].Symbol);
        EXPECT_EQ(100, p->legs[0].Ratio);
        EXPECT_STREQ(i ? "MSFT FEB7 45.00 CALL" : "IBM JAN7 150.00 CALL", p->legs[1].Description);
        EXPECT_STREQ(i ? "MSFTBI#" : "IBMAC#", p->legs[1].Symbol);
        EXPECT_STREQ("Sell to Open", p->legs[1].Side);
    }
    // The selected tab's legs are on the screen, quoted from the new symbol table.
    auto& rows = Wnd()->Legs()->Legs().Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_STREQ("MSFT", rows[0].szSymbol);
    EXPECT_TRUE(IsSymbolIndex(rows[0].iTaskSymId));
    EXPECT_STREQ("MSFT FEB7 45.00 CALL", rows[1].szDescription);
    EXPECT_TRUE(IsSymbolIndex(rows[1].iTaskSymId));
}

namespace {

struct ManagerCall {
    std::string sName, sSymbol;
    bool bLoad;
};
std::vector<ManagerCall> g_managers;
int KeepManager(void*, HWND, const char* pszName, const char* pszSymbol, bool bLoad)
{
    g_managers.push_back({pszName, pszSymbol, bLoad});
    return IDOK;
}
int g_nAnswer = IDYES;
int Answer(void*, HWND, const char*, const char*, const char* pszLine2, bool, int* pYesToAll)
{
    g_questions.push_back(pszLine2);
    if (pYesToAll) *pYesToAll = 0;
    return g_nAnswer;
}

// The window's underlying changed as its symbol pane tells it: a strategy without a name.
void NewUnderlying(HWND h, const char* pszSymbol)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pszSymbol);
    StrategyRec rec;
    InitStrategyRec(&rec);
    rec.symbolIndex = SubscribeSymbol(sz);
    snprintf(rec.UnderlySym, sizeof rec.UnderlySym, "%s", pszSymbol);
    SendMessageA(h, UM_LOADSTRATEGY, 0, reinterpret_cast<LPARAM>(&rec));
    FreeStrategyLegs(&rec);
}

} // namespace

TEST_F(SpindrelWindowTest, AChangedUnderlyingOffersTheManagerAndStartsTheTabAfresh)
{
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CStrategyTabs& tabs = Wnd()->Tabs();
    g_managers.clear();
    g_questions.clear();
    g_nAnswer = IDYES;
    tabs.SetManagerHook(KeepManager, nullptr);
    tabs.SetQuestion(Answer, nullptr);
    int32_t nFilter = -1;
    Wnd()->BroadcastPaneEvent(1848, reinterpret_cast<intptr_t>(&nFilter), 0);
    // A blank Tab keeps its number and takes the symbol; nothing to offer.
    NewUnderlying(h, "IBM");
    EXPECT_STREQ("Tab1 (IBM)", tabs.TabName(0));
    ASSERT_NE(nullptr, tabs.TabStrategy(0));
    EXPECT_STREQ("IBM", GetStrategyUnderlying(tabs.TabStrategy(0)));
    EXPECT_EQ(nFilter, tabs.TabStrategy(0)->ExpChecks);
    EXPECT_TRUE(g_managers.empty());
    // A named strategy that no tab carries replaces the selected tab's (it had no legs: nothing asked).
    LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL");
    EXPECT_TRUE(g_questions.empty());
    ASSERT_EQ(1, tabs.TabCount());
    EXPECT_STREQ("Cov (IBM)", tabs.TabName(0));
    EXPECT_EQ(2, tabs.TabStrategy(0)->legCount);
    // The underlying changes under the unsaved strategy: the manager is offered (Load off) for
    // the tab and the new symbol, then the tab starts afresh under a free name.
    NewUnderlying(h, "MSFT");
    ASSERT_EQ(1u, g_managers.size());
    EXPECT_EQ("Cov (IBM)", g_managers[0].sName);
    EXPECT_EQ("MSFT", g_managers[0].sSymbol);
    EXPECT_FALSE(g_managers[0].bLoad);
    EXPECT_STREQ("Tab1 (MSFT)", tabs.TabName(0));
    EXPECT_EQ(0, tabs.TabStrategy(0)->legCount);
    EXPECT_STREQ("MSFT", GetStrategyUnderlying(tabs.TabStrategy(0)));
    EXPECT_STREQ("", Wnd()->Legs()->Legs().Rows()[0].szSymbol) << "the screen follows the tab";
    // Saved and unchanged, or the manager's "Do not automatically show" ticked: not offered.
    LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL");
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Cov (IBM)", tabs.TabStrategy(0), nullptr));
    g_managers.clear();
    g_bShowManagerOnSymbolChange = false;
    LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL");
    NewUnderlying(h, "MSFT");
    g_bShowManagerOnSymbolChange = true;
    EXPECT_TRUE(g_managers.empty());
    // A named strategy of another tab selects that tab; the selected tab's own name asks first
    // (Cancel: nothing changes and the record is marked).
    tabs.OnMenuCommand(IDM_TAB_ADD_BLANK);
    ASSERT_EQ(2, tabs.TabCount());
    EXPECT_EQ(0, LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL"));
    EXPECT_STREQ("Cov (IBM)", tabs.TabName(1));
    tabs.Select(0);
    tabs.OnTabChanged();
    g_questions.clear();
    LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL");
    EXPECT_EQ(1, tabs.Selected());
    EXPECT_TRUE(g_questions.empty());
    StrategyRec* p = tabs.TabStrategy(1);
    ASSERT_EQ(2, p->legCount);
    p->legs[1].Ratio = 2; // changed since it was saved
    g_nAnswer = IDCANCEL;
    EXPECT_EQ(1, LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL"));
    EXPECT_EQ((std::vector<std::string>{"Cov (IBM)"}), g_questions);
    EXPECT_EQ(2, tabs.TabStrategy(1)->legs[1].Ratio);
    // Yes: saved, then the strategy loaded into the tab.
    g_nAnswer = IDYES;
    EXPECT_EQ(0, LoadTwoLegs(h, "Cov (IBM)", "IBM", "IBMAC#", "IBM JAN7 150.00 CALL"));
    EXPECT_EQ(1, tabs.TabStrategy(1)->legs[1].Ratio);
    StrategyRec* pSaved = ReadStrategiesFile(nullptr, "Cov (IBM)", nullptr);
    ASSERT_NE(nullptr, pSaved);
    EXPECT_EQ(2, pSaved->legs[1].Ratio);
    FreeStrategyLegs(pSaved);
    free(pSaved);
    EXPECT_EQ(2, tabs.TabCount());
}

namespace {
// The program's feed host hands window subscriptions their messages.
struct WindowMessageHost : IFeedHost {
    intptr_t SendWindowMessage(uintptr_t h, int m, int w, int l) override
    {
        return (intptr_t)SendMessageA((HWND)h, (UINT)m, (WPARAM)w, (LPARAM)l);
    }
};
} // namespace

TEST_F(SpindrelWindowTest, ATabsNameFollowsTheUnderlyingOfItsLegs)
{
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CStrategyTabs& tabs = Wnd()->Tabs();
    ASSERT_STREQ("Tab1", tabs.TabName(0));
    char szCall[] = "XYZAK#";
    TradeStrategyRec leg = XyzLeg(szCall, SubscribeSymbol(szCall), "Buy to Open", 1, 55, 20270115);
    PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&leg)};
    SendMessageA(h, UM_SPREADCMD, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
    EXPECT_STREQ("Tab1 (XYZ)", tabs.TabName(0));
    EXPECT_EQ(1, tabs.TabStrategy(0)->legCount);
}

// A leg from the chain whose source had no "# of Contracts" default (0) becomes a leg of the
// options market's default size, as Trade Details offers it, never a leg of 0 contracts.
TEST_F(SpindrelWindowTest, AChainLegWithoutADefaultQuantityGetsTheDefaultSize)
{
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* w = Wnd();
    w->m_TradeDefaults.Flat.nOptSizeDef = 0;
    const int nSize = GetMarketDefaultSize(&w->m_TradeDefaults, 3);
    char szCall[] = "XYZAK#";
    for (int nCode : {(int)TE_LEG_FROM_CHAIN, (int)TICKET_EVENT_NEW_LEG}) {
        w->Legs()->Legs().ClearLegs(false);
        TradeStrategyRec leg = XyzLeg(szCall, SubscribeSymbol(szCall), "Buy to Open", 0, 55, 20270115);
        PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&leg)};
        SendMessageA(h, UM_SPREADCMD, (WPARAM)nCode, reinterpret_cast<LPARAM>(&e));
        ASSERT_FALSE(w->Legs()->Legs().Rows().empty()) << nCode;
        EXPECT_EQ(nSize > 0 ? nSize : 1, w->Legs()->Legs().Rows()[0].iAmount) << nCode;
    }
    // The leg's row shows whole: its side ("Buy to Open", not "Buy to O") and description.
    HWND hTable = FindWindowExA(w->Legs()->Legs().Window(), nullptr, "WinTbl", nullptr);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    ASSERT_TRUE(t);
    EXPECT_TRUE(PumpUntil([&] { return WtCountCutColumns(t) == 0; }, 10000)) << WtCountCutColumns(t) << " cut columns";
}

TEST_F(SpindrelWindowTest, AutomaticNamesWaitForTheUnderlyingsLastPrice)
{
    WindowMessageHost host;
    // The feed host points at this test's own for its length only, also when a check stops it.
    struct FeedHostGuard {
        IFeedHost* pOld;
        ~FeedHostGuard() { SetFeedHost(pOld); }
    } guard{SetFeedHost(&host)};
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* w = Wnd();
    w->m_TradeDefaults.Flat.bDisplayOptions |= 1 << 6;
    ASSERT_TRUE(TdAutoSpreadIdent(&w->m_TradeDefaults));
    CStrategyTabs& tabs = w->Tabs();
    // A strangle of XYZ before XYZ has traded: without a last price the legs cannot be told
    // out of the money, so the name is a list of the legs and the strip waits for the price.
    char szUnder[] = "XYZ", szPut[] = "XYZMI#", szCall[] = "XYZAK#";
    const int nUnder = SubscribeSymbol(szUnder);
    QBuf[nUnder].fLast = 0;
    for (auto leg : {XyzLeg(szPut, SubscribeSymbol(szPut), "Buy to Open", 1, 45, 20270115),
                     XyzLeg(szCall, SubscribeSymbol(szCall), "Buy to Open", 1, 55, 20270115)}) {
        leg.iOptionType = leg.szSymbol[3] == 'M' ? TRADE_LEG_PUT : TRADE_LEG_CALL;
        PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&leg)};
        SendMessageA(h, UM_SPREADCMD, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
    }
    ASSERT_EQ(2, tabs.TabStrategy(0)->legCount);
    const std::string sBefore = tabs.TabName(0);
    EXPECT_EQ(std::string::npos, sBefore.find("Strangle")) << sBefore;
    EXPECT_EQ(1u, tabs.LastWatchedCount());
    // The first quote with a last price names the tab and ends the wait; later quotes do nothing.
    QBuf[nUnder].fLast = 50;
    NotifyRecordSubscribers(nUnder);
    EXPECT_STREQ("B Jan $45-55 Strangle (XYZ)", tabs.TabName(0));
    EXPECT_EQ(0u, tabs.LastWatchedCount());
    // A second tab with the same spread carries the suffix; a locked name stays.
    tabs.AddTab(-1, "Tab2", nullptr, false);
    tabs.SetCurrentTabStrategy("Tab2", tabs.TabStrategy(0), false);
    tabs.RefreshAutoNames(1);
    EXPECT_STREQ("B Jan $45-55 Strangle (XYZ) [1]", tabs.TabName(1));
    tabs.TabStrategy(1)->LockTabName = 1;
    tabs.SetCurrentTabStrategy("Mine (XYZ)", nullptr, false);
    tabs.RefreshAutoNames(-1);
    EXPECT_STREQ("Mine (XYZ)", tabs.TabName(1));
    DestroyWindow(h);
}

TEST_F(SpindrelWindowTest, AMaximisedLayoutComesBackNormalAndZeroSplittersStopTheViewState)
{
    WriteBytes("SpindrelLayout.cfg", "<Layout ver='1.0'/>\n<Window id='1',type='460'>\n\t<Fields>show=3,"
                                     "pos=40.30.700.500.0x0004,DispTheor=1,StdOn=0,ExpChecks=7</Fields>\n"
                                     "\t<Splitter id='1047'>pos=300.250.400.5.0x000C</Splitter>\n</Window>");
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(IsWindowEnabled(h));
    EXPECT_FALSE(IsZoomed(h));
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(40, rc.left);
    EXPECT_EQ(700, rc.right - rc.left);
    EXPECT_EQ(250, Rc(1).top);
    EXPECT_EQ(7, Wnd()->m_nExpChecks);
    EXPECT_TRUE(Wnd()->DisplayTheoreticals());

    // The view state's splitters: applied in order up to the first without a size.
    CSpindrelWnd* p = Wnd();
    DeleteFileA("SpindrelLayout.cfg");
    p->m_ViewState.arcSplitters[0] = {333, 64, 338, 400};
    p->m_ViewState.arcSplitters[1] = {338, 222, 338, 227};
    p->m_ViewState.arcSplitters[2] = {700, 230, 705, 400};
    RECT s3 = Rc(2);
    SendMessageA(h, 5010, 0, 0);
    EXPECT_EQ(333, Rc(0).left);
    EXPECT_NE(222, Rc(1).top);
    EXPECT_EQ(s3.left, Rc(2).left) << "the one after a zero width is not applied either";
}

TEST_F(SpindrelWindowTest, TheOlderLayoutFormIsRead)
{
    WriteBytes("SpindrelLayout.cfg", "<window><winparm>x=20,y=25,cx=640,cy=480,name=Spindrel</winparm>"
                                     "<splitter id='1046'>x=250,y=64,cx=5,cy=300</splitter>"
                                     "<btmtabs id='1041'>tot=2,names=\"Fly (XYZ)Cal (IBM)\"</btmtabs></window>");
    // Tabs come back with the strategies saved under their names.
    StrategyRec rec;
    InitStrategyRec(&rec);
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Fly (XYZ)", &rec, nullptr));
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Cal (IBM)", &rec, nullptr));
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(250, Rc(0).left);
    ASSERT_EQ(2, Wnd()->Tabs().TabCount());
    char sz[64];
    Wnd()->Tabs().GetTabName(1, sz, sizeof sz);
    EXPECT_STREQ("Cal (IBM)", sz);
}

namespace {
std::vector<PaneEventRec> g_events;
LRESULT Keep(HWND, UINT, WPARAM, LPARAM lParam)
{
    g_events.push_back(*reinterpret_cast<const PaneEventRec*>(lParam));
    return 0;
}
} // namespace

TEST_F(SpindrelWindowTest, TheWindowBroadcastsItsEventsAndItsChanges)
{
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* p = Wnd();
    g_events.clear();
    for (int nCode : {1997, 1846, 4321, 1750, 1761})
        p->SubscribeTicketEventWrap(nCode, h, Keep, 0, 0);
    p->SetTradeMode(3);
    p->SetTradeMode(3); // no change, no event
    p->SetSendIndividually(1);
    PaneEventRec r = {nullptr, 14404, 4321, 7, 8};
    EXPECT_EQ(0, SendMessageA(h, UM_SPREADCMD, 4321, reinterpret_cast<LPARAM>(&r)));
    TradeDefaults td;
    SendMessageA(h, 2019, 0, reinterpret_cast<LPARAM>(&td));
    SendMessageA(h, 5063, 0, 2);
    ASSERT_EQ(5u, g_events.size());
    EXPECT_EQ(1997, g_events[0].nCode);
    EXPECT_EQ(14401, g_events[0].nPaneId);
    EXPECT_EQ(h, g_events[0].hWnd);
    EXPECT_EQ(0, g_events[0].nValue) << "the old mode";
    EXPECT_EQ(3, g_events[0].nData) << "the new mode";
    EXPECT_EQ(1846, g_events[1].nCode);
    EXPECT_EQ(1, g_events[1].nData);
    EXPECT_EQ(4321, g_events[2].nCode);
    EXPECT_EQ(14404, g_events[2].nPaneId) << "passed on as the sender made it";
    EXPECT_EQ(1750, g_events[3].nCode);
    EXPECT_EQ(14415, g_events[3].nPaneId);
    EXPECT_EQ(1761, g_events[4].nCode);
    EXPECT_EQ(2, g_events[4].nValue);

    // A strategy set on the window reaches the legs table through event 1737; the links' periodic
    // work refreshes the legs' quotes.
    if (!QBuf)
        ASSERT_EQ(0, InitSymbolTable());
    StrategyRec s;
    InitStrategyRec(&s);
    SetStrategyLegCount(&s, 2);
    snprintf(s.legs[0].Symbol, 32, "IBM");
    snprintf(s.legs[0].Side, 32, "Buy to Open");
    s.legs[0].Ratio = 100;
    snprintf(s.legs[1].Side, 32, "Sell to Open");
    snprintf(s.legs[1].Description, 40, "IBM JAN7 150.00 CALL");
    s.legs[1].Ratio = 1;
    SendMessageA(h, UM_LOADSTRATEGY, reinterpret_cast<WPARAM>("Cov (IBM)"), reinterpret_cast<LPARAM>(&s));
    FreeStrategyLegs(&s);
    auto& rows = p->Legs()->Legs().Rows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_STREQ("IBM JAN7 150.00 CALL", rows[1].szDescription);
    EXPECT_STREQ("Sell to Open", rows[1].szSide);
    int nIbm = rows[0].iTaskSymId;
    ASSERT_TRUE(IsSymbolIndex(nIbm));
    QBuf[nIbm].fBid = 150.25f;
    QBuf[nIbm].fAsk = 150.5f;
    QBuf[nIbm].fLast = 150.3f;
    SpindrelTimer(h, 1, false);
    EXPECT_FLOAT_EQ(150.25f, rows[0].fBid);
    EXPECT_FLOAT_EQ(150.3f, rows[0].fLast);
    char sz[200] = "";
    p->Tabs().GetTabName(-1, sz, sizeof sz);
    EXPECT_STREQ("Cov (IBM)", sz);
    // The pane's menu commands: the confirmation toggle and "Save Layout and Strategies".
    struct ConfirmModeGuard {
        int nSaved = OrderConfirmMode;
        ~ConfirmModeGuard() { OrderConfirmMode = nSaved; }
    } confirmGuard;
    OrderConfirmMode = 0;
    SendMessageA(p->Legs()->Legs().Window(), WM_COMMAND, 2007, 0);
    EXPECT_EQ(5, OrderConfirmMode);
    DeleteFileA("SpindrelLayout.cfg");
    SendMessageA(p->Legs()->Legs().Window(), WM_COMMAND, 5080, 0);
    EXPECT_NE(std::string::npos, ReadBytes("SpindrelLayout.cfg").find("\"Cov (IBM)\""));
    EXPECT_NE(std::string::npos, ReadBytes("Strategies.cfg").find("Identifier: Cov (IBM)"));
    // Clear empties the legs and tells the tabs (1735), which take the strategy from the screen.
    SendMessageA(p->Legs()->Legs().Window(), WM_COMMAND, 1071, 0);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_STREQ("", rows[i].szSymbol) << i;
    EXPECT_EQ(0, p->Tabs().TabStrategy(-1)->legCount);
}

// Every caption of the legs pane and the trade settings is whole in the program's fonts: the
// buttons, the check box and the labels (a cut one is named with its text and widths).
TEST_F(SpindrelWindowTest, TheCaptionsOfTheLegsAndSettingsPanesFitTheirControls)
{
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* p = Wnd();
    ASSERT_TRUE(p && p->Legs() && p->m_pPricePane);
    const CTradeStrategyPane& legs = p->Legs()->Legs();
    const CTradeSettingsPane& settings = p->m_pPricePane->Settings();
    for (const auto& pane : {std::make_pair(legs.Window(), &legs.Panel()), std::make_pair(settings.Window(), &settings.Panel())}) {
        ASSERT_TRUE(pane.first);
        for (const CutText& c : FindCutTexts(pane.first, pane.second))
            ADD_FAILURE() << "control " << c.nId << " \"" << c.text << "\" needs " << c.nNeed << " pixels, it is "
                          << c.nWidth;
    }
}

TEST_F(SpindrelWindowTest, TheOpenerOfItsKind)
{
    // What command 14400, the window button, Option Analysis's Multileg Strategy and the layouts call.
    InstallSpindrelOpener();
    HWND h = CallViewOpener(VT_SPINDREL, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, Open());
    EXPECT_EQ("Kalderon - Spindrel", Text(h));
}

TEST_F(SpindrelWindowTest, TabsAreAddedChangedAndRemovedFromTheStrip)
{
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CStrategyTabs& tabs = Wnd()->Tabs();
    ASSERT_EQ(1, tabs.TabCount());
    tabs.OnMenuCommand(IDM_TAB_REMOVE);
    EXPECT_EQ(1, tabs.TabCount()) << "the only tab stays";
    tabs.OnMenuCommand(IDM_TAB_ADD_BLANK);
    ASSERT_EQ(2, tabs.TabCount());
    EXPECT_STREQ("Tab2", tabs.TabName(1));
    EXPECT_EQ(1, tabs.Selected());
    // A click on the first tab loads its strategy at once (event 1737 with it).
    g_events.clear();
    Wnd()->SubscribeTicketEventWrap(1737, h, Keep, 0, 0);
    SendMessageA(tabs.Window(), TCM_SETCURSEL, 0, 0);
    NMHDR hdr = {tabs.Window(), IDC_SPINDREL_TABS, (UINT)TCN_SELCHANGE};
    SendMessageA(h, WM_NOTIFY, IDC_SPINDREL_TABS, reinterpret_cast<LPARAM>(&hdr));
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(reinterpret_cast<intptr_t>(tabs.TabStrategy(0)), g_events[0].nData);
    EXPECT_EQ(IDC_SPINDREL_TABS, g_events[0].nPaneId);
    tabs.OnMenuCommand(IDM_TAB_REMOVE);
    EXPECT_EQ(1, tabs.TabCount());
    EXPECT_STREQ("Tab2", tabs.TabName(0));
}

#include "BookTables.h"
#include "WinTbl.h"

TEST_F(SpindrelWindowTest, TheBookTablesColumnsAreTheirRows)
{
    struct { const char* pszTable; int nBytes, nColumns; } aTables[] = {
        {"TopBookWinTbl", (int)sizeof(TOPBOOKWINTBL), 11},
        {"MarketDepthWinTbl", (int)sizeof(MARKETDEPTHWINTBL), 6},
    };
    WtRegisterClasses(GetModuleHandleA(nullptr));
    HWND hParent = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, hParent);
    for (auto& c : aTables) {
        HWND h = CreateWindowExA(0, "WinTbl", c.pszTable, WS_CHILD, 0, 0, 100, 100, hParent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, h) << c.pszTable;
        auto* t = WtFromWindow(h);
        ASSERT_NE(nullptr, t) << c.pszTable;
        EXPECT_EQ(c.nBytes, WtGet(t, WT_ROW_LENGTH, 0, nullptr)) << c.pszTable;
        EXPECT_EQ(c.nColumns, WtGet(t, WT_COL_COUNT, 0, nullptr)) << c.pszTable;
        DestroyWindow(h);
    }
}

// Spread tickets as real views: the limits of open tickets, twins' captions, a leg added as the
// option windows add it and valued from its quote, a leg of another underlying refused, the
// Delta cash leg, the coloured frame, the layout file saved and read by a new ticket, and the
// cancel/replace ticket's order number.
TEST_F(SpindrelWindowTest, SpreadTicketsLegsAndLayout)
{
    if (!QBuf)
        ASSERT_EQ(0, InitSymbolTable());
    std::vector<HWND> tickets;
    for (int i = 0; i < 9; ++i) {
        HWND h = OpenSpreadTicket(nullptr, 0, 0);
        ASSERT_NE(nullptr, h) << i;
        tickets.push_back(h);
    }
    EXPECT_EQ(nullptr, OpenSpreadTicket(nullptr, 0, 0)) << "the tenth is refused";
    EXPECT_EQ(std::string::npos, m_tmp.ReadEventLogs().find("Too many Spread Tickets open")) << "no box outside a restore";
    for (HWND t : tickets)
        CSpreadTicket::FromTicketWindow(t)->SetTicketCaption();
    EXPECT_EQ("Spread Ticket:  No Legs ()", Text(tickets[0]));
    EXPECT_EQ("Spread Ticket:  No Legs ()[1]", Text(tickets[1]));
    for (size_t i = 1; i < tickets.size(); ++i)
        DestroyWindow(tickets[i]);
    HWND h = tickets[0];
    EXPECT_EQ(h, GetActiveSpreadTicket());
    EXPECT_EQ(1, OpenSpreadTicketCount(470));
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(402, rc.right - rc.left);
    EXPECT_EQ(607, rc.bottom - rc.top);

    // A call of XYZ with its quote, sent as "Add Leg to Active Ticket" sends it.
    char szUnder[] = "XYZ", szCall[] = "XYZAB#";
    int nUnder = SubscribeSymbol(szUnder), nCall = SubscribeSymbol(szCall);
    ASSERT_TRUE(IsSymbolIndex(nUnder) && IsSymbolIndex(nCall));
    QBuf[nUnder].fLast = 100, QBuf[nUnder].fPrev = 100;
    QBuf[nCall].fBid = 4.0f, QBuf[nCall].fAsk = 4.2f, QBuf[nCall].fPrev = 4.1f;
    QBuf[nCall].fBidsize = 500, QBuf[nCall].fAsksize = 300;
    TradeStrategyRec leg = XyzLeg(szCall, nCall, "Buy to Open", 10, 105, 20271215);
    snprintf(leg.szDescription, sizeof leg.szDescription, "XYZ DEC7 105.00 CALL");
    PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&leg)};
    SendMessageA(h, UM_SPREADCMD, 1885, reinterpret_cast<LPARAM>(&e));
    CTradeStrategyHost* pHost = TicketStrategyHost(h);
    ASSERT_NE(nullptr, pHost);
    auto& rows = pHost->Legs().Rows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_STREQ("XYZAB#", rows[0].szSymbol);
    EXPECT_STREQ("BO", rows[0].szSide) << "the ticket's short side code";
    EXPECT_FLOAT_EQ(4.2f, rows[0].fAsk);
    EXPECT_EQ(5, rows[0].iBidSize);
    EXPECT_GT(rows[0].Row.Opm.Delta, 0) << "valued";
    EXPECT_EQ(nUnder, pHost->Underlying());
    EXPECT_NE(std::string::npos, Text(h).find("(XYZ)")) << Text(h);
    // Another underlying's leg is refused.
    TradeStrategyRec other = leg;
    snprintf(other.szSymbol, sizeof other.szSymbol, "ABCAB#");
    snprintf(other.szRoot, sizeof other.szRoot, "ABC");
    other.iTaskSymId = 0;
    e.nData = reinterpret_cast<intptr_t>(&other);
    SendMessageA(h, UM_SPREADCMD, 1885, reinterpret_cast<LPARAM>(&e));
    EXPECT_STREQ("XYZAB#", rows[0].szSymbol);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_STREQ("", rows[i].szSymbol) << i;
    EXPECT_NE(std::string::npos,
              m_tmp.ReadEventLogs().find("Adding options of multiple underlyers to the same Spread Ticket is not allowed"));
    // "Delta" adds the cash leg of the underlying.
    pHost->Legs().ChooseTradeMode("Delta");
    EXPECT_STREQ("XYZAB#", rows[0].szSymbol);
    ASSERT_STREQ("XYZ", rows[1].szSymbol);
    EXPECT_EQ(2, rows[1].iOptionType) << "the cash leg";
    EXPECT_EQ(2, CSpreadTicket::FromTicketWindow(h)->m_nTradeMode);
    // Flip All twice: the sides back.
    SendMessageA(pHost->Legs().Window(), WM_COMMAND, 1073, 0);
    EXPECT_STREQ("SO", rows[0].szSide);
    SendMessageA(pHost->Legs().Window(), WM_COMMAND, 1073, 0);
    EXPECT_STREQ("BO", rows[0].szSide);

    // The active ticket's green frame, 6 pixels through the points 3 inside the client corners.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC hdc = GetDC(h);
    EXPECT_EQ(RGB(0, 204, 0), GetPixel(hdc, 3, 200));
    ReleaseDC(h, hdc);

    DestroyWindow(h);
    EXPECT_EQ(nullptr, GetActiveSpreadTicket());

    // A cancel/replace ticket keeps 27 characters of a 30-character order number; its layout is
    // saved without the profile and read by the next one.
    HWND h3 = OpenCxlRepSpreadTicket(nullptr, 0, "123456789012345678901234567890");
    ASSERT_NE(nullptr, h3);
    CSpreadTicket* p3 = CSpreadTicket::FromTicketWindow(h3);
    EXPECT_STREQ("123456789012345678901234567", p3->m_szOrderNo);
    p3->SetTicketCaption();
    EXPECT_EQ(0u, Text(h3).find("Cxl/Rpl Ticket:  "));
    GetWindowRect(h3, &rc);
    EXPECT_EQ(727, rc.bottom - rc.top);
    SetWindowPos(h3, nullptr, 20, 30, 420, 640, SWP_NOZORDER);
    ASSERT_TRUE(p3->SaveTicketLayout(nullptr));
    std::string text = ReadBytes("SpreadTicketCxlRepLayout.cfg");
    EXPECT_NE(std::string::npos, text.find("type='470'")) << text;
    DestroyWindow(h3);
    HWND h4 = OpenCxlRepSpreadTicket(nullptr, 0, "1");
    ASSERT_NE(nullptr, h4);
    GetWindowRect(h4, &rc);
    EXPECT_EQ(420, rc.right - rc.left);
    EXPECT_EQ(640, rc.bottom - rc.top);
    DestroyWindow(h4);
    EXPECT_EQ(0, OpenSpreadTicketCount(490));
}

namespace {

// A pane's place in its ticket's client area: y and height.
std::pair<int, int> PanePlace(HWND hTicket, CTicketPane* p)
{
    RECT rc;
    GetWindowRect(p->Window(), &rc);
    MapWindowPoints(nullptr, hTicket, reinterpret_cast<POINT*>(&rc), 2);
    return {rc.top, rc.bottom - rc.top};
}

COLORREF FramePixel(HWND h)
{
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC hdc = GetDC(h);
    COLORREF c = GetPixel(hdc, 3, 200);
    ReleaseDC(h, hdc);
    return c;
}

size_t Count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + 1)) ++n;
    return n;
}

} // namespace

// Opening spread tickets, one table: 61 views refuse both kinds with the resource error, 60 do
// not; five spread and five cancel/replace tickets refuse the eleventh of either kind, with the
// box for the cancel/replace ticket always and none for the spread ticket outside a restore.
// Then the frames (green for the active ticket, orange for a cancel/replace ticket, 1888 to a
// ticket not active changing nothing) and the panes at client heights 281 and 400.
TEST_F(SpindrelWindowTest, SpreadTicketsOpeningFramesAndPaneLayout)
{
    struct { int nViews, nType; bool bOpens; } limits[] = {{61, 470, false}, {61, 490, false}, {60, 470, true}, {60, 490, true}};
    for (auto& c : limits) {
        g_nViews = c.nViews;
        g_nErrorText = 0;
        HWND h = c.nType == 470 ? OpenSpreadTicket(nullptr, 0, 0) : OpenCxlRepSpreadTicket(nullptr, 0, "1");
        EXPECT_EQ(c.bOpens, h != nullptr) << c.nViews << " views, kind " << c.nType;
        EXPECT_EQ(c.bOpens ? 0 : 5458, g_nErrorText) << c.nViews << " views, kind " << c.nType;
        if (h) DestroyWindow(h);
    }
    g_nViews = -1;
    ASSERT_EQ(0, OpenSpreadTicketCount(470) + OpenSpreadTicketCount(490));

    std::vector<HWND> spread, cxlrep;
    for (int i = 0; i < 5; ++i) {
        spread.push_back(OpenSpreadTicket(nullptr, 0, 0));
        cxlrep.push_back(OpenCxlRepSpreadTicket(nullptr, 0, "1"));
        ASSERT_TRUE(spread.back() && cxlrep.back()) << i;
    }
    const std::string kBox = "Message Box(Spread Ticket Error):Unable to open window.";
    EXPECT_EQ(nullptr, OpenCxlRepSpreadTicket(nullptr, 0, "2"));
    EXPECT_EQ(1u, Count(m_tmp.ReadEventLogs(), kBox)) << "the cancel/replace ticket says so";
    EXPECT_EQ(nullptr, OpenSpreadTicket(nullptr, 0, 0));
    EXPECT_EQ(1u, Count(m_tmp.ReadEventLogs(), kBox)) << "the spread ticket does not";
    EXPECT_EQ(5, OpenSpreadTicketCount(470));
    EXPECT_EQ(5, OpenSpreadTicketCount(490));

    // Frames: the active ticket is one of the spread tickets; another is not active.
    HWND hActive = GetActiveSpreadTicket();
    ASSERT_NE(spread.end(), std::find(spread.begin(), spread.end(), hActive));
    HWND hOther = spread[0] == hActive ? spread[1] : spread[0];
    EXPECT_EQ(RGB(0, 204, 0), FramePixel(hActive));
    EXPECT_EQ(RGB(255, 128, 0), FramePixel(cxlrep[0]));
    PaneEventRec e = {nullptr, 0, 1888, 0, (intptr_t)RGB(10, 20, 30)};
    SendMessageA(hOther, UM_SPREADCMD, 1888, reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(RGB(0, 204, 0), FramePixel(hActive)) << "1888 to a ticket not active changes nothing";
    SendMessageA(hActive, UM_SPREADCMD, 1888, reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(RGB(10, 20, 30), FramePixel(hActive));
    e.nData = (intptr_t)RGB(0, 204, 0);
    SendMessageA(hActive, UM_SPREADCMD, 1888, reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(RGB(0, 204, 0), FramePixel(hActive));

    // The panes: d = |h - base|, the market pane d x 0.484 and the legs d x 0.516, truncated.
    struct Layout {
        int nType, h;
        std::pair<int, int> quote, book, legs, price;
    } layouts[] = {
        {470, 281, {6, 55}, {60, 0}, {59, 0}, {58, 216}},
        {470, 400, {6, 55}, {60, 57}, {116, 61}, {176, 216}},
        {490, 400, {43, 55}, {97, 8}, {104, 8}, {111, 281}},
        {490, 281, {43, 55}, {97, 49}, {145, 52}, {196, 281}},
    };
    for (const Layout& l : layouts) {
        HWND h = l.nType == 470 ? hActive : cxlrep[0];
        CSpreadTicket* p = CSpreadTicket::FromTicketWindow(h);
        ASSERT_NE(nullptr, p);
        p->LayoutTicketPanes(390, l.h);
        EXPECT_EQ(l.quote, PanePlace(h, p->m_pQuotePane)) << l.nType << " at " << l.h;
        EXPECT_EQ(l.book, PanePlace(h, p->m_pBookPane)) << l.nType << " at " << l.h;
        EXPECT_EQ(l.legs, PanePlace(h, p->m_pLegsPane)) << l.nType << " at " << l.h;
        EXPECT_EQ(l.price, PanePlace(h, p->m_pPricePane)) << l.nType << " at " << l.h;
    }
    for (HWND h : spread) DestroyWindow(h);
    for (HWND h : cxlrep) DestroyWindow(h);
    EXPECT_EQ(0, OpenSpreadTicketCount(470) + OpenSpreadTicketCount(490));
}

// The legs table's spinners as the table sends them: the ratio steps and scales the amount, the
// amount steps by the size increment; the ratio editor's step down from 1 is refused; a
// cancel/replace ticket's legs do not spin.
TEST_F(SpindrelWindowTest, SpreadTicketLegsSpinners)
{
    if (!QBuf)
        ASSERT_EQ(0, InitSymbolTable());
    char szCall[] = "XYZAD#";
    int nCall = SubscribeSymbol(szCall);
    ASSERT_TRUE(IsSymbolIndex(nCall));
    QBuf[nCall].fBid = 2.0f, QBuf[nCall].fAsk = 2.2f;
    for (int nType : {470, 490}) {
        HWND h = nType == 470 ? OpenSpreadTicket(nullptr, 0, 0) : OpenCxlRepSpreadTicket(nullptr, 0, "1");
        ASSERT_NE(nullptr, h);
        const int nInc = GetMarketSizeIncrement(&CSpreadTicket::FromTicketWindow(h)->m_TradeDefaults, 3);
        struct Step { int nType, nField, nDir, nRatio, nAmount; } steps[] = {
            {470, 1289, 1, 2, 20}, {470, 1024, 1, 2, 20 + nInc}, {470, 1289, -1, 1, (20 + nInc) / 2},
            {470, 1289, -1, 1, (20 + nInc) / 2}, {490, 1289, 1, 1, 10}, {490, 1024, 1, 1, 10},
        };
        CTradeStrategyHost* pHost = TicketStrategyHost(h);
        ASSERT_NE(nullptr, pHost);
        TradeStrategyRec leg = XyzLeg(szCall, nCall, "BO", 10, 110, 20271215);
        pHost->Legs().SetLeg(0, leg, false);
        auto& rows = pHost->Legs().Rows();
        for (const Step& s : steps) {
            if (s.nType != nType) continue;
            struct { tdWtNotifyRec rec; int nDirection; float fStep; } block = {};
            block.rec.idFrom = IDC_LEGS_TABLE;
            block.rec.code = WTN_SPINSTEP;
            block.rec.dispRow = 0;
            block.rec.fieldId = s.nField;
            block.nDirection = s.nDir;
            LRESULT r = SendMessageA(pHost->Legs().Window(), WM_NOTIFY, IDC_LEGS_TABLE, reinterpret_cast<LPARAM>(&block));
            EXPECT_EQ(1, r) << "the table leaves the cell to the pane";
            EXPECT_EQ(s.nRatio, rows[0].iRatio) << nType << " field " << s.nField << " by " << s.nDir;
            EXPECT_EQ(s.nAmount, rows[0].iAmount) << nType << " field " << s.nField << " by " << s.nDir;
        }
        // The ratio editor's step: down from "1" refused (not in a cancel/replace ticket: there always).
        HWND hEdit = CreateWindowExA(0, "EDIT", "1", WS_CHILD, 0, 0, 10, 10, h, nullptr, nullptr, nullptr);
        tdWtNotifyRec rec = {};
        rec.idFrom = IDC_LEGS_TABLE, rec.code = WTN_EDITSTEP, rec.fieldId = 1289, rec.wordB = -1;
        rec.wordC = (int)(intptr_t)hEdit;
        EXPECT_EQ(1, SendMessageA(pHost->Legs().Window(), WM_NOTIFY, IDC_LEGS_TABLE, reinterpret_cast<LPARAM>(&rec)));
        SetWindowTextA(hEdit, "3");
        EXPECT_EQ(nType == 490 ? 1 : 0,
                  SendMessageA(pHost->Legs().Window(), WM_NOTIFY, IDC_LEGS_TABLE, reinterpret_cast<LPARAM>(&rec)));
        DestroyWindow(hEdit);
        DestroyWindow(h);
    }
}

// The route chosen (1754) on a ticket: its maximum legs (5 for 0 or no entry) and exchange
// class; a hedging route on an empty mode list leaves only "Delta Adj. Hedged"; the settings
// pane's delta from the legs' multiplier and delta (1858: "%+d", half away from zero) and the
// shares from the legs' delta (1856) by trade mode.
TEST_F(SpindrelWindowTest, SpreadTicketRouteAndDeltaMessages)
{
    HWND h = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, h);
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(h);
    CTradeStrategyHost* pHost = TicketStrategyHost(h);
    ASSERT_TRUE(p && pHost);
    static tdRouteEntry route;
    struct { const char* pszName; int nMax, nFlags; bool bEntry; int nWantMax, nWantClass; } routes[] = {
        {"ISES", 3, 0, true, 3, 0}, {"CBOS", 0, 0, true, 5, 1}, {"ARCA", 12, 0, true, 12, 4}, {"", 0, 0, false, 5, 4},
    };
    for (auto& c : routes) {
        memset(&route, 0, sizeof route);
        snprintf(route.szName, sizeof route.szName, "%s", c.pszName);
        route.nNumber25 = c.nMax, route.nFlags = c.nFlags;
        PaneEventRec e = {nullptr, 0, 1754, 0, c.bEntry ? reinterpret_cast<intptr_t>(&route) : 0};
        SendMessageA(h, UM_SPREADCMD, 1754, reinterpret_cast<LPARAM>(&e));
        EXPECT_EQ(c.nWantMax, pHost->MaxLegs()) << c.pszName;
        EXPECT_EQ(c.nWantClass, pHost->ExchangeClass()) << c.pszName;
    }
    // A hedging route while the mode list is empty: only "Delta Adj. Hedged".
    HWND hMode = GetDlgItem(pHost->Legs().Window(), 1056);
    SendMessageA(hMode, CB_RESETCONTENT, 0, 0);
    memset(&route, 0, sizeof route);
    snprintf(route.szName, sizeof route.szName, "DAH");
    route.nFlags = 0x0400;
    PaneEventRec e = {nullptr, 0, 1754, 0, reinterpret_cast<intptr_t>(&route)};
    SendMessageA(h, UM_SPREADCMD, 1754, reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(1, SendMessageA(hMode, CB_GETCOUNT, 0, 0));
    EXPECT_EQ("Delta Adj. Hedged", Text(hMode));

    HWND hPrice = p->m_pPricePane->Window(), hSettings = p->m_pPricePane->Settings().Window();
    struct { float fMult, fDelta; const char* pszWant; } deltas[] = {{1, 55.4f, "+55"}, {1, -55.5f, "-56"}, {2, 0.4f, "+0"}};
    for (auto& d : deltas) {
        float f[2] = {d.fMult, d.fDelta};
        PaneEventRec r = {nullptr, 0, 1858, 0, reinterpret_cast<intptr_t>(f)};
        SendMessageA(hPrice, 1858, 0, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(d.pszWant, Text(GetDlgItem(hSettings, 1091))) << d.fDelta;
    }
    // Multiplier 2: a delta of 0.74 gives 2 x 74 shares, rounded to 100; Buy Write shows +100.
    p->SetTradeMode(2);
    float fDelta = 0.74f;
    PaneEventRec r = {nullptr, 0, 1856, 0, reinterpret_cast<intptr_t>(&fDelta)};
    SendMessageA(hPrice, 1856, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ("100", Text(GetDlgItem(hSettings, 1092)));
    p->SetTradeMode(1);
    SendMessageA(hPrice, 1856, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ("+100", Text(GetDlgItem(hSettings, 1091)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hSettings, 1091)));
    p->SetTradeMode(0);
    DestroyWindow(h);
}

// The trade settings in both fonts: the compact font (command 2014) moves every row up 2 and
// each x by 5 times its column, widths 5 less and edits and captions 19 high, lock boxes and
// spinners keeping their size; the large font (2015) puts the arrangement back; the ticket keeps
// the mode.
TEST_F(SpindrelWindowTest, SpreadTicketSettingsInBothFonts)
{
    HWND h = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, h);
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(h);
    CTradeSettingsPane& s = p->m_pPricePane->Settings();
    HWND hs = s.Window();
    auto drawn = [&](int nId) {
        CDrawCtrl* c = s.DrawnControl(nId);
        return c ? c->m_rc : RECT{-1, -1, -1, -1};
    };
    auto child = [&](int nId) {
        RECT rc = {-1, -1, -1, -1};
        if (HWND c = GetDlgItem(hs, nId)) {
            GetWindowRect(c, &rc);
            MapWindowPoints(nullptr, hs, reinterpret_cast<POINT*>(&rc), 2);
        }
        return rc;
    };
    auto same = [](RECT a, RECT b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; };
    struct Place { int nId; bool bDrawn; RECT large, compact; } places[] = {
        {1078, true, {6, 174, 100, 197}, {1, 172, 90, 195}},   // Execute, column A
        {1119, true, {152, 79, 208, 94}, {137, 77, 188, 96}},  // "NetPrice:", column C
        {1088, true, {61, 79, 75, 93}, {56, 77, 70, 91}},      // the equity lock keeps its size
        {1084, false, {6, 96, 62, 117}, {1, 94, 52, 113}},     // the equity price edit
        {1116, false, {228, 96, 284, 117}, {208, 94, 259, 113}}, // display quantity, column D
    };
    for (const Place& c : places)
        EXPECT_TRUE(same(c.large, c.bDrawn ? drawn(c.nId) : child(c.nId))) << c.nId << " large";
    SendMessageA(hs, WM_COMMAND, 2014, 0);
    EXPECT_FALSE(p->m_bLargeFont);
    for (const Place& c : places) {
        RECT rc = c.bDrawn ? drawn(c.nId) : child(c.nId);
        EXPECT_TRUE(same(c.compact, rc)) << c.nId << " compact: " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
    SendMessageA(hs, WM_COMMAND, 2015, 0);
    EXPECT_TRUE(p->m_bLargeFont);
    for (const Place& c : places)
        EXPECT_TRUE(same(c.large, c.bDrawn ? drawn(c.nId) : child(c.nId))) << c.nId << " large again";
    DestroyWindow(h);
}

// The trade settings' arrangements: in the Spindrel window (460) the chamber codes, the quantity
// and the buttons by quantity mode and the taller arrangement; in a spread ticket the taller
// arrangement's rows and chamber codes 4 to 6, and the quantity shown exactly in quantity mode.
TEST_F(SpindrelWindowTest, TradeSettingsArrangements)
{
    g_nViews = 0;
    HWND hMain = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, hMain);
    auto at = [](CTradeSettingsPane& s, int nId, bool bDrawn) {
        POINT pt = {-1, -1};
        if (bDrawn) {
            if (CDrawCtrl* c = s.DrawnControl(nId)) pt = {c->m_rc.left, c->m_rc.top};
        } else if (HWND c = GetDlgItem(s.Window(), nId)) {
            RECT rc;
            GetWindowRect(c, &rc);
            MapWindowPoints(nullptr, s.Window(), reinterpret_cast<POINT*>(&rc), 2);
            pt = {rc.left, rc.top};
        }
        return std::make_pair((int)pt.x, (int)pt.y);
    };
    struct Case {
        int nType;
        bool bQuantityMode, bAlt;
        int nId;
        bool bDrawn;
        int x, y;
    } cases[] = {
        {460, false, false, 1097, false, 12, 111}, {460, false, false, 1098, false, 120, 111},
        {460, false, false, 1099, false, 12, 281}, {460, false, false, 1100, false, 12, 326},
        {460, false, false, 1078, true, 120, 326}, {460, false, false, 1114, false, 12, 371},
        {460, false, true, 1101, false, 120, 326}, {460, false, true, 1102, false, 228, 326},
        {460, false, true, 1078, true, 120, 371}, {460, false, true, 1096, true, 226, 371},
        {460, true, false, 1114, false, 12, 110}, {460, true, false, 1097, false, 120, 111},
        {460, true, false, 1098, false, 12, 281}, {460, true, false, 1099, false, 12, 326},
        {460, true, true, 1099, false, 12, 371}, {460, true, true, 1100, false, 12, 326},
        {470, false, false, 1090, false, 152, 96}, {470, false, false, 1078, true, 6, 174},
        {470, false, true, 1090, false, 152, 85}, {470, false, true, 1078, true, 6, 190},
        {470, false, true, 1100, false, 6, 165}, {470, false, true, 1102, false, 154, 165},
        {470, false, true, 1105, true, 228, 107}, {470, false, true, 1106, true, 6, 147},
    };
    HWND hTicket = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, hTicket);
    for (const Case& c : cases) {
        CSpreadTicket* p = c.nType == 460 ? Wnd() : CSpreadTicket::FromTicketWindow(hTicket);
        ASSERT_NE(nullptr, p);
        CTradeSettingsPane& s = p->m_pPricePane->Settings();
        uint8_t& b = p->m_TradeDefaults.Flat.bDisplayOptions;
        b = c.bQuantityMode ? (uint8_t)(b | 0x04) : (uint8_t)(b & ~0x04);
        p->BroadcastPaneEvent(1750, 0, 0);
        ASSERT_EQ(c.bQuantityMode, s.QuantityMode());
        s.SetAlternativeLayout(c.bAlt);
        EXPECT_EQ(std::make_pair(c.x, c.y), at(s, c.nId, c.bDrawn))
            << c.nType << (c.bQuantityMode ? " quantity mode" : "") << (c.bAlt ? " taller" : "") << " id " << c.nId;
        EXPECT_EQ(c.bQuantityMode, IsWindowVisible(GetDlgItem(s.Window(), 1114)) != FALSE || !IsWindowVisible(s.Window()))
            << "the quantity shows exactly in quantity mode";
    }
    DestroyWindow(hTicket);
}

// Quantity mode (trade defaults reloaded, 1750) locks the legs' Amount cells, an amount being
// typed included, and leaves the other cells alone; off again, every leg's Amount takes a typed
// amount while an empty row stays locked. A delta-adjusted stock leg keeps its Amount locked
// when its row is written again.
TEST_F(SpindrelWindowTest, SpreadTicketQuantityModeLocksTheAmounts)
{
    if (!QBuf)
        ASSERT_EQ(0, InitSymbolTable());
    char szUnder[] = "XYZ", szCall[] = "XYZAF#";
    int nUnder = SubscribeSymbol(szUnder), nCall = SubscribeSymbol(szCall);
    ASSERT_TRUE(IsSymbolIndex(nUnder) && IsSymbolIndex(nCall));
    HWND h = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, h);
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(h);
    CTradeStrategyHost* pHost = TicketStrategyHost(h);
    ASSERT_TRUE(p && pHost);
    CTradeStrategyPane& legs = pHost->Legs();
    TradeStrategyRec leg = XyzLeg(szCall, nCall, "BO", 10, 110, 20271215);
    legs.SetLeg(0, leg, false);
    TradeStrategyRec cash;
    memset(&cash, 0, sizeof cash);
    snprintf(cash.szSymbol, sizeof cash.szSymbol, "%s", szUnder);
    snprintf(cash.szRoot, sizeof cash.szRoot, "XYZ");
    snprintf(cash.szSide, sizeof cash.szSide, "Buy");
    cash.iOptionType = 2, cash.iRatio = 100, cash.iAmount = 1000, cash.iTaskSymId = nUnder;
    legs.SetLeg(1, cash, false);
    ASSERT_GE(legs.Rows().size(), 3u);
    ASSERT_EQ(0, legs.Rows()[2].szSymbol[0]) << "an empty row";
    tdWinTableRec* t = legs.Table();
    ASSERT_NE(nullptr, t);
    auto focus = [&](int nRow, int nField) {
        tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFindColumn(t, nField, 0));
        tdWtCellPos cell = {0, nRow, c ? c->displayPos : -1};
        WtMoveFocus(t, &cell);
    };
    auto editable = [&](int nRow, int nField) {
        focus(nRow, nField);
        if (WtBeginEdit(t, 0) != 0)
            return false;
        WtEndEdit(t, 0);
        return true;
    };
    auto mode = [&](bool bOn) {
        uint8_t& b = p->m_TradeDefaults.Flat.bDisplayOptions;
        b = bOn ? (uint8_t)(b | 0x04) : (uint8_t)(b & ~0x04);
        p->BroadcastPaneEvent(1750, 0, 0);
    };
    // An amount being typed when quantity mode comes on is dropped.
    mode(false);
    focus(0, 1024);
    ASSERT_EQ(0, WtBeginEdit(t, 0));
    mode(true);
    EXPECT_EQ(0, t->editing) << "the edit of the Amount ended";
    EXPECT_EQ(10, legs.Rows()[0].iAmount);
    struct { bool bQuantityMode; int nRow, nField; bool bEditable; } cases[] = {
        {true, 0, 1024, false}, {true, 1, 1024, false}, {true, 0, 1289, true}, {true, 1, 1289, true},
        {false, 0, 1024, true}, {false, 1, 1024, true}, {false, 2, 1024, false}, {false, 0, 1289, true},
        {true, 0, 1024, false},
    };
    for (auto& c : cases) {
        mode(c.bQuantityMode);
        EXPECT_EQ(c.bEditable, editable(c.nRow, c.nField))
            << (c.bQuantityMode ? "quantity mode" : "without") << " row " << c.nRow << " field " << c.nField;
        if (c.bQuantityMode && c.nField == 1024) {
            legs.WriteRow(c.nRow);
            EXPECT_FALSE(editable(c.nRow, c.nField)) << "written again, still locked";
            EXPECT_FALSE(legs.SpinCell(c.nRow, 1024, 1)) << "the spinner too";
        }
    }
    // In quantity mode the settings' Quantity follows the legs at each refresh (1860).
    mode(true);
    HWND hQty = GetDlgItem(p->m_pPricePane->Settings().Window(), 1114);
    EXPECT_EQ("10", Text(hQty));
    legs.Rows()[0].iAmount = 30;
    p->BroadcastPaneEvent(1860, 0, 0);
    EXPECT_EQ("30", Text(hQty));
    legs.Rows()[0].iAmount = 10;
    // Off again: a typed amount reaches the leg.
    mode(false);
    focus(0, 1024);
    ASSERT_EQ(0, WtBeginEdit(t, 0));
    ASSERT_NE(nullptr, t->editWnd);
    SetWindowTextA(t->editWnd, "20");
    ASSERT_EQ(0, WtEndEdit(t, 1));
    EXPECT_EQ(20, legs.Rows()[0].iAmount);
    // A delta-adjusting route locks the stock leg's Ratio and Amount, a row write keeps them locked.
    static tdRouteEntry route;
    memset(&route, 0, sizeof route);
    snprintf(route.szName, sizeof route.szName, "DAH");
    route.nFlags = 0x0400;
    PaneEventRec e = {nullptr, 0, 1754, 0, reinterpret_cast<intptr_t>(&route)};
    SendMessageA(h, UM_SPREADCMD, 1754, reinterpret_cast<LPARAM>(&e));
    legs.WriteRow(1);
    EXPECT_FALSE(editable(1, 1024));
    EXPECT_FALSE(editable(1, 1289));
    EXPECT_TRUE(editable(0, 1024)) << "the option leg's amount";
    route.nFlags = 0;
    SendMessageA(h, UM_SPREADCMD, 1754, reinterpret_cast<LPARAM>(&e));
    EXPECT_TRUE(editable(1, 1024));
    DestroyWindow(h);
}

// The Trade Details pane of the Spindrel window, driven through its controls: the amount's
// up-down never goes below 1; the Type list offers "Buy Write" for one call leg without a stock
// leg and not once a put leg is there; a mode chosen without a stock leg adds the underlying's
// stock leg, one chosen with it keeps only that entry and sets the mode; "Sell to Close" on an
// option that the series does not hold still adds a leg with the underlying's symbol and the
// built description; the list is emptied and disabled while legs go individually.
TEST_F(SpindrelWindowTest, TradeDetailsAmountTypeListAndButtons)
{
    if (!QBuf)
        ASSERT_EQ(0, InitSymbolTable());
    ASSERT_NE(nullptr, OpenSpindrelWnd(nullptr));
    CSpindrelWnd* w = Wnd();
    ASSERT_NE(nullptr, w);
    CTradeStrategyHost* pHost = w->Legs();
    ASSERT_NE(nullptr, pHost);
    HWND hDetails = nullptr;
    struct Find {
        static BOOL CALLBACK Proc(HWND h, LPARAM l)
        {
            if (!GetDlgItem(h, 1051) || !GetDlgItem(h, 1053) || !GetDlgItem(h, 1056))
                return TRUE;
            *reinterpret_cast<HWND*>(l) = h;
            return FALSE;
        }
    };
    EnumChildWindows(Open(), Find::Proc, reinterpret_cast<LPARAM>(&hDetails));
    ASSERT_NE(nullptr, hDetails);
    char szUnder[] = "XYZ", szCall[] = "XYZAG#", szPut[] = "XYZAH#";
    int nUnder = SubscribeSymbol(szUnder), nCall = SubscribeSymbol(szCall), nPut = SubscribeSymbol(szPut);
    ASSERT_TRUE(IsSymbolIndex(nUnder) && IsSymbolIndex(nCall) && IsSymbolIndex(nPut));
    QBuf[nUnder].fLast = 100;
    PaneEventRec reset = {nullptr, 0, 1925, nUnder, 0};
    SendMessageA(hDetails, 1925, 0, reinterpret_cast<LPARAM>(&reset));

    // The amount's up-down: an up click (a positive change) takes the increment off, never below 1.
    HWND hAmount = GetDlgItem(hDetails, 1054);
    auto spin = [&](int nDelta) {
        NMUPDOWN nm = {};
        nm.hdr.hwndFrom = GetDlgItem(hDetails, 1055), nm.hdr.idFrom = 1055, nm.hdr.code = UDN_DELTAPOS;
        nm.iDelta = nDelta;
        SendMessageA(hDetails, WM_NOTIFY, 1055, reinterpret_cast<LPARAM>(&nm));
    };
    const int nInc = GetMarketSizeIncrement(&w->m_TradeDefaults, 3) > 0 ? GetMarketSizeIncrement(&w->m_TradeDefaults, 3) : 1;
    SetWindowTextA(hAmount, "1");
    spin(1);
    EXPECT_EQ("1", Text(hAmount)) << "never below 1";
    spin(-1);
    EXPECT_EQ(std::to_string(1 + nInc), Text(hAmount));
    spin(1);
    spin(1);
    EXPECT_EQ("1", Text(hAmount));

    // The Type list by the legs.
    HWND hMode = GetDlgItem(hDetails, 1056);
    auto list = [&] {
        SendMessageA(hDetails, WM_COMMAND, MAKEWPARAM(1056, CBN_DROPDOWN), (LPARAM)hMode);
        return ComboItems(hMode);
    };
    auto choose = [&](const char* psz) {
        SendMessageA(hMode, CB_SETCURSEL, SendMessageA(hMode, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)psz), 0);
        SendMessageA(hDetails, WM_COMMAND, MAKEWPARAM(1056, CBN_SELCHANGE), (LPARAM)hMode);
    };
    auto& rows = pHost->Legs().Rows();
    pHost->Legs().ClearLegs(false);
    pHost->SetUnderlying(nUnder);
    TradeStrategyRec leg = XyzLeg(szCall, nCall, "Buy to Open", 1, 110, 20271217);
    pHost->Legs().SetLeg(0, leg, false);
    EXPECT_EQ("Buy Write|Delta|Delta Neutral", list()) << "one call leg";
    if (!TdSendLegsIndividually(&w->m_TradeDefaults)) {
        w->SetSendIndividually(1);
        EXPECT_FALSE(IsWindowEnabled(hMode)) << "legs sent individually";
        EXPECT_EQ(0, SendMessageA(hMode, CB_GETCOUNT, 0, 0));
        w->SetSendIndividually(0);
        EXPECT_TRUE(IsWindowEnabled(hMode));
    }
    TradeStrategyRec put = leg;
    snprintf(put.szSymbol, sizeof put.szSymbol, "%s", szPut);
    put.iOptionType = 1, put.iTaskSymId = nPut;
    pHost->Legs().SetLeg(1, put, false);
    EXPECT_EQ("Delta|Delta Neutral", list()) << "a put leg";
    choose("Delta");
    LegSummary s = SummariseLegs(rows.data(), (int)rows.size());
    ASSERT_GE(s.nCashRow, 0) << "the stock leg added";
    EXPECT_STREQ("XYZ", rows[s.nCashRow].szSymbol);
    EXPECT_EQ(2, w->m_nTradeMode);
    list();
    choose("Delta Neutral");
    EXPECT_EQ(1, SendMessageA(hMode, CB_GETCOUNT, 0, 0)) << "only the chosen mode";
    EXPECT_EQ("Delta Neutral", Text(hMode));
    EXPECT_EQ(3, w->m_nTradeMode);

    // "Sell to Close" on a strike whose option the series does not hold.
    pHost->Legs().ClearLegs(false);
    SendMessageA(hDetails, 1925, 0, reinterpret_cast<LPARAM>(&reset));
    static char szDate[] = "20271217";
    PaneEventRec exp = {nullptr, 0, 1975, 0, reinterpret_cast<intptr_t>(szDate)};
    SendMessageA(hDetails, 1975, 0, reinterpret_cast<LPARAM>(&exp));
    float fStrike = 115;
    PaneEventRec strike = {nullptr, 0, 1976, 0x7FFFFFF0, reinterpret_cast<intptr_t>(&fStrike)};
    SendMessageA(hDetails, 1976, 0, reinterpret_cast<LPARAM>(&strike));
    SendDlgItemMessageA(hDetails, 1052, CB_SETCURSEL, 0, 0);
    SetWindowTextA(hAmount, "3");
    SendMessageA(hDetails, WM_COMMAND, 1060, 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_STREQ("XYZ", rows[0].szSymbol);
    EXPECT_STREQ("XYZ DEC7 115.00 CALL", rows[0].szDescription);
    EXPECT_EQ(3, rows[0].iAmount);

    // A hedging route chosen (1754 with 0x20): "Delta Adj. Hedged" alone and trade mode 5; a route
    // without hedging then gives "Delta Neutral" and mode 3.
    static tdRouteEntry route;
    memset(&route, 0, sizeof route);
    snprintf(route.szName, sizeof route.szName, "DAH");
    route.nFlags = 0x0400;
    PaneEventRec chosen = {nullptr, 0, 1754, 0x20, reinterpret_cast<intptr_t>(&route)};
    SendMessageA(Open(), UM_SPREADCMD, 1754, reinterpret_cast<LPARAM>(&chosen));
    EXPECT_EQ(1, SendMessageA(hMode, CB_GETCOUNT, 0, 0));
    EXPECT_EQ("Delta Adj. Hedged", Text(hMode));
    EXPECT_EQ(5, w->m_nTradeMode);
    route.nFlags = 0;
    SendMessageA(Open(), UM_SPREADCMD, 1754, reinterpret_cast<LPARAM>(&chosen));
    EXPECT_EQ("Delta Neutral", Text(hMode));
    EXPECT_EQ(3, w->m_nTradeMode);
    w->SetTradeMode(0);
    pHost->Legs().ClearLegs(false);
}

// The main window's saved-strategy list: the strategy tabs' name (1876) is chosen from the names
// of "Strategies.cfg", the list filled first; a name the list does not hold leaves "Load
// Strategy..." chosen; a drop-down lists the file's names.
TEST_F(SpindrelWindowTest, TheSavedStrategyListFollowsTheTabs)
{
    WriteBytes("Strategies.cfg", "Identifier: Alpha\n\tRoute: A\n\nIdentifier: Beta (XYZ)\n\tRoute: B\n\n");
    ASSERT_NE(nullptr, OpenSpindrelWnd(nullptr));
    CSpindrelWnd* w = Wnd();
    ASSERT_TRUE(w && w->Legs());
    HWND hLegs = w->Legs()->Legs().Window(), hList = GetDlgItem(hLegs, 1068);
    ASSERT_NE(nullptr, hList);
    ASSERT_EQ("Load Strategy...", Text(hList));
    auto items = [hList] { return ComboItems(hList); };
    static char szBeta[] = "Beta (XYZ)", szOther[] = "Gamma";
    w->BroadcastPaneEvent(1876, 0, reinterpret_cast<intptr_t>(szBeta));
    EXPECT_EQ("Beta (XYZ)", Text(hList));
    EXPECT_EQ("Alpha|Beta (XYZ)", items());
    w->BroadcastPaneEvent(1876, 0, reinterpret_cast<intptr_t>(szOther));
    EXPECT_EQ("Load Strategy...", Text(hList));
    SendMessageA(hLegs, WM_COMMAND, MAKEWPARAM(1068, CBN_DROPDOWN), (LPARAM)hList);
    EXPECT_EQ("Alpha|Beta (XYZ)", items());
    SendMessageA(hLegs, WM_COMMAND, MAKEWPARAM(1068, CBN_CLOSEUP), (LPARAM)hList);
    EXPECT_EQ("Load Strategy...", Text(hList));
}

// The legs table's edits and buttons on a real ticket: 150 shares typed on a stock leg become 100
// (150 with odd lots), a bad side typed becomes "BO" on an option leg and "Sell" on a stock leg;
// Delete Leg on a table of five legs leaves five rows, the last one empty; feed entry numbers
// that no row waits for change nothing (2012) and raise no box (2013), one a row waits for names
// the leg in the box; a cancel/replace ticket never enables Clear, Delete Leg, Flip All or the
// mode list.
TEST_F(SpindrelWindowTest, SpreadTicketLegEditsAndButtons)
{
    if (!QBuf)
        ASSERT_EQ(0, InitSymbolTable());
    char szUnder[] = "XYZ";
    int nUnder = SubscribeSymbol(szUnder);
    ASSERT_TRUE(IsSymbolIndex(nUnder));
    auto option = [&](int i) {
        char sz[8];
        snprintf(sz, sizeof sz, "XYZA%c#", 'J' + i);
        TradeStrategyRec r = XyzLeg(sz, SubscribeSymbol(sz), "BO", 1, 100.0f + 5 * i, 20271217);
        snprintf(r.szDescription, sizeof r.szDescription, "XYZ DEC7 %d.00 CALL", 100 + 5 * i);
        return r;
    };
    HWND h = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, h);
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(h);
    CTradeStrategyHost* pHost = TicketStrategyHost(h);
    ASSERT_TRUE(p && pHost);
    CTradeStrategyPane& legs = pHost->Legs();
    auto& rows = legs.Rows();
    tdWinTableRec* t = legs.Table();
    ASSERT_NE(nullptr, t);
    legs.SetLeg(0, option(0), false);
    TradeStrategyRec cash = ModeStockLeg(szUnder, nUnder, "Delta");
    snprintf(cash.szSide, sizeof cash.szSide, "Buy");
    legs.SetLeg(1, cash, false);
    auto type = [&](int nRow, int nField, const char* pszText) {
        tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFindColumn(t, nField, 0));
        tdWtCellPos cell = {0, nRow, c ? c->displayPos : -1};
        WtMoveFocus(t, &cell);
        ASSERT_EQ(0, WtBeginEdit(t, 0)) << nRow << " " << nField;
        ASSERT_NE(nullptr, t->editWnd);
        SetWindowTextA(t->editWnd, pszText);
        ASSERT_EQ(0, WtEndEdit(t, 1));
    };
    struct { int nRow, nField; bool bOddLot; const char* pszText; int nAmount; const char* pszSide; } edits[] = {
        {1, 1024, false, "150", 100, "Buy"}, {1, 1024, true, "150", 150, "Buy"},
        {0, 1187, false, "XX", 1, "BO"},     {1, 1187, false, "Bogus", 150, "Sell"},
    };
    for (auto& c : edits) {
        p->m_TradeDefaults.Flat.bOddLot = c.bOddLot ? 1 : 0;
        type(c.nRow, c.nField, c.pszText);
        EXPECT_EQ(c.nAmount, abs(rows[c.nRow].iAmount)) << c.pszText << " in row " << c.nRow;
        EXPECT_STREQ(c.pszSide, rows[c.nRow].szSide) << c.pszText << " in row " << c.nRow;
    }
    p->m_TradeDefaults.Flat.bOddLot = 0;

    // Delete Leg on five legs: five rows again, the last one empty.
    legs.ClearLegs(false);
    for (int i = 0; i < 5; ++i) legs.SetLeg(i, option(i), false);
    ASSERT_EQ(5u, rows.size());
    ASSERT_EQ(5, SummariseLegs(rows.data(), (int)rows.size()).nOptions);
    p->BroadcastPaneEvent(1855, 0, 2);
    EXPECT_TRUE(legs.ButtonEnabled(1070));
    SendMessageA(legs.Window(), WM_COMMAND, 1070, 0);
    ASSERT_EQ(5u, rows.size());
    EXPECT_STREQ("XYZAM#", rows[2].szSymbol) << "the next leg moved up";
    EXPECT_EQ(0, rows[4].szSymbol[0]) << "an empty row at the end";
    EXPECT_EQ(4, SummariseLegs(rows.data(), (int)rows.size()).nOptions);

    // Feed entry numbers: unknown ones change nothing and raise no box; a waiting row is named.
    std::vector<std::string> before;
    for (auto& r : rows) before.push_back(r.szSymbol);
    p->BroadcastPaneEvent(2012, 424242, reinterpret_cast<intptr_t>("XYZAZ#"));
    p->BroadcastPaneEvent(2013, 0, 424242);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(before[i], rows[i].szSymbol) << i;
    EXPECT_EQ(std::string::npos, m_tmp.ReadEventLogs().find("Unknown option component:"));
    TradeStrategyRec waiting = option(7);
    snprintf(waiting.szSymbol, sizeof waiting.szSymbol, "424242");
    waiting.iTaskSymId = 0;
    legs.SetLeg(4, waiting, false);
    p->BroadcastPaneEvent(2013, 0, 424242);
    EXPECT_NE(std::string::npos, m_tmp.ReadEventLogs().find("Unknown option component: XYZ DEC7 135.00 CALL"));
    DestroyWindow(h);

    // A cancel/replace ticket's buttons and mode list stay off.
    HWND hc = OpenCxlRepSpreadTicket(nullptr, 0, "77");
    ASSERT_NE(nullptr, hc);
    CTradeStrategyPane& cl = TicketStrategyHost(hc)->Legs();
    cl.SetLeg(0, option(0), false);
    cl.SetLeg(1, option(1), false);
    CSpreadTicket::FromTicketWindow(hc)->BroadcastPaneEvent(1855, 0, 0);
    CSpreadTicket::FromTicketWindow(hc)->BroadcastPaneEvent(1750, 0, 0);
    for (int nId : {1070, 1071, 1073}) EXPECT_FALSE(cl.ButtonEnabled(nId)) << nId;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(cl.Window(), 1056)));
    DestroyWindow(hc);
}
