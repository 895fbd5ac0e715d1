// The Level II window's ticket on a frame-like desktop: its quote line and order-button captions
// from the symbol's quote, the automatic size and the position titles, trading for other accounts
// of the account list (the account box, its routes, the account menu, the refresh after an
// account list), the symbol change with its qualifiers and mnemonics, drops and the montage's
// events; and Buy, Sell, Short and Cover pressed in the window, read back as the peer decodes the
// order record each sends.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "Level2Session.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/FrameStubs.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Ticket.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "level2/Level2Utils.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkTools.h"
#include "orders/SubmitOrder.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/Level2Accounts.h"
#include "orders/OrderConfirm.h"
#include "orders/OrdersFixture.h"
#include "quotes/SymbolDefaults.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "WinTbl.h"
#include "../../resources/level2_ids.h"
#include "../../resources/toolkit_ids.h"

using namespace kdtest;

namespace {

// ---- the account list the window reads through the toolkit's hooks ----
struct TestAccount {
    std::string name;
    unsigned char bActive, bFlags;
};
std::vector<TestAccount> s_accounts;
std::map<std::string, int> s_permissions;
int s_nPosition = 0;

int AccountCount() { return static_cast<int>(s_accounts.size()); }
bool AccountEntry(int i, const char** ppsz, unsigned char* pbActive, unsigned char* pbFlags) {
    if (i < 0 || i >= AccountCount()) return false;
    *ppsz = s_accounts[i].name.c_str();
    *pbActive = s_accounts[i].bActive;
    *pbFlags = s_accounts[i].bFlags;
    return true;
}
int Permission(const char* pszAccount) {
    auto it = s_permissions.find(pszAccount);
    return it == s_permissions.end() ? 0 : it->second;
}
int Position(const char*) { return s_nPosition; }

tdRouteEntry s_savedRoutes[MAX_ROUTES];

// The system messages: their two lines are kept ("first/second") and OK is pressed.
std::vector<std::string> s_messages;
BOOL CALLBACK AnswerMessage(HWND hWnd, LPARAM) {
    HWND hOk = GetDlgItem(hWnd, IDOK);
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd) || !hOk || !GetDlgItem(hWnd, IDC_SYSMSG_LINE1)) return TRUE;
    s_messages.push_back(Text(GetDlgItem(hWnd, IDC_SYSMSG_LINE1)) + "/" + Text(GetDlgItem(hWnd, IDC_SYSMSG_LINE2)));
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(hOk));
    return TRUE;
}
VOID CALLBACK AnswerMessages(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerMessage, 0); }
bool Shown(const std::string& first) {
    for (const std::string& m : s_messages)
        if (m.compare(0, first.size(), first) == 0) return true;
    return false;
}

// A route with order types, times in force and volume types for every order type.
tdRouteEntry MakeRoute(const char* pszName, std::vector<const char*> types = {"LMT", "MKT", "Stop-Mkt"}) {
    tdRouteEntry e;
    memset(&e, 0, sizeof e);
    lstrcpynA(e.szName, pszName, sizeof e.szName);
    for (size_t i = 0; i < types.size(); ++i) lstrcpynA(e.aszOrderTypes[i], types[i], ROUTE_TEXT);
    const char* kTifs[] = {"Day", "IOC", "Day+"};
    for (int i = 0; i < 3; ++i) {
        lstrcpynA(e.aszExpirations[i], kTifs[i], ROUTE_TEXT);
        e.anExpirationMasks[i] = -1;
    }
    lstrcpynA(e.aszVolumeTypes[0], "Part", ROUTE_TEXT);
    e.anVolumeTypeMasks[0] = -1;
    e.anNumbers11[2] = -1;  // a preferred market maker for every order type
    return e;
}

class Level2Ticket : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        InstallLevel2Desktop();
        SetDebugLogSink(RecordLogLine);
        LogLines().clear();
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        DestroyAccountDb();
        CreateAccountDb();
        g_Kdf.ClearKdfAccounts(1);
        g_Kdf.ResetKdfStore(10);
        // The login names the account in both places the program keeps it.
        SetLoginIdentity("USER1", "DOM1", "ACC1");
        lstrcpynA(g_szLoginAccount, "ACC1", sizeof g_szLoginAccount);
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        memcpy(s_savedRoutes, g_aRoutes, sizeof g_aRoutes);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        g_aRoutes[0] = MakeRoute("ARCA");
        g_aRoutes[1] = MakeRoute("NSDQ", {"LMT", "MKT"});
        g_aRoutes[2] = MakeRoute("HIDDEN");
        g_aRoutes[2].nFlags = ROUTE_FLAG_NOT_LISTED;
        m_nSavedConfirm = OrderConfirmMode;
        OrderConfirmMode = kOrderConfirmOff;
        m_uSavedKept = g_uLoginKeptBits;
        s_accounts.clear();
        s_permissions.clear();
        s_nPosition = 0;
        g_Host.pfnAccountCount = AccountCount;
        g_Host.pfnAccountEntry = AccountEntry;
        SetAccountPermissionSource(Permission);
        SetLevel2PositionSource(Position);
        ClearSymbolDefaults();
        m_nIbm = Quote("IBM", 10.00f, 10.05f, 10.02f, 15);
        s_messages.clear();
        m_uBoxTimer = SetTimer(nullptr, 0, 40, AnswerMessages);
    }
    void TearDown() override {
        KillTimer(nullptr, m_uBoxTimer);
        Desktop::TearDown();
        SetViewOpener(VT_LEVEL2, nullptr);
        memcpy(g_aRoutes, s_savedRoutes, sizeof g_aRoutes);
        OrderConfirmMode = m_nSavedConfirm;
        g_uLoginKeptBits = m_uSavedKept;
        SetAccountPermissionSource(nullptr);
        SetLevel2PositionSource(nullptr);
        ClearSymbolDefaults();
        SetDebugLogSink(nullptr);
    }
    // A symbol with a quote; market 0 leaves it unknown to the feed.
    static int Quote(const char* pszSymbol, float fBid, float fAsk, float fLast, int nMarket) {
        char sz[32];
        lstrcpynA(sz, pszSymbol, sizeof sz);
        int n = SubscribeSymbol(sz);
        EXPECT_GT(n, 0);
        tdQBufRec& q = QBuf[n];
        q.fBid = fBid;
        q.fAsk = fAsk;
        q.fLast = fLast;
        q.fPrev = 10.0f;
        q.uiFormat = 0x200;  // two decimals
        q.cExchange = static_cast<char>(nMarket);
        return n;
    }
    HWND OpenFor(const char* pszSymbol) {
        return OpenLevel2For(pszSymbol);
    }
    // Trade defaults of one exchange entry, NASDAQ's: route NSDQ, type MKT, account type Cash.
    static tdExchangeDefaultsRec& NasdaqDefaults(TradeDefaults& t) {
        TradeDefaultsClear(&t);
        t.Flat.uTag = kTradeDefaultsTag;
        t.Flat.nVersion = kTradeDefaultsVersion;
        t.nExchanges = 1;
        t.pExchanges = static_cast<tdExchangeDefaultsRec*>(calloc(1, sizeof(tdExchangeDefaultsRec)));
        tdExchangeDefaultsRec& x = t.pExchanges[0];
        x.ExchangeID = 15;
        x.EnableRoute = 1;
        x.bMarker = 10;
        strcpy(x.ExchangeName, "NASDAQ");
        strcpy(x.Route, "NSDQ");
        strcpy(x.Type, "MKT");
        strcpy(x.Account, "Cash");
        return x;
    }
    static std::string Field(HWND h, int nId) { return Text(GetDlgItem(h, nId)); }
    static std::vector<std::string> Entries(HWND h, int nId) {
        std::vector<std::string> v;
        HWND hBox = GetDlgItem(h, nId);
        int n = static_cast<int>(SendMessageA(hBox, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[64] = "";
            SendMessageA(hBox, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    // Picks an entry of a list as the trader does: the selection, then the list's notification.
    static void Pick(HWND h, int nId, const char* pszText) {
        HWND hBox = GetDlgItem(h, nId);
        int n = static_cast<int>(
            SendMessageA(hBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText)));
        ASSERT_GE(n, 0) << pszText;
        SendMessageA(hBox, CB_SETCURSEL, n, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hBox));
    }
    static void Click(HWND h, int nId) {
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nId)));
    }
    static void SetButtonWidths(HWND h, int cx) {
        for (int nId : {IDC_L2_BUY, IDC_L2_SELL}) {
            RECT rc;
            GetWindowRect(GetDlgItem(h, nId), &rc);
            SetWindowPos(GetDlgItem(h, nId), nullptr, 0, 0, cx, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER);
        }
        ResetOrderButtonCaptions(h, Level2DataOf(h));
    }
    // The quote fields and the captions after a quote update and the periodic refresh.
    static void Refresh(HWND h) {
        UpdateLevel2QuoteCache(h);
        RefreshLevel2QuoteFields(h, 0);
    }
    // An account in the store with route records, as an account list leaves it.
    static void AddAccountRoutes(const char* pszAccount, std::vector<tdRouteEntry> routes) {
        int nId = g_Kdf.GetAccountId(pszAccount, "DOM1", true);
        ASSERT_GT(nId, 0);
        for (tdRouteEntry& e : routes) ASSERT_GE(g_Kdf.AddRoute(nId, &e), 0);
    }
    int m_nSavedConfirm = 0;
    UINT_PTR m_uBoxTimer = 0;
    uint32_t m_uSavedKept = 0;
    int m_nIbm = 0;
};

// ---- quote fields and captions ----

TEST_F(Level2Ticket, CaptionsFollowWidthOrderTypeAndOptions) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"ARCA", "NSDQ"})) << "a hidden route is not listed";
    struct Case {
        int nWidth;
        const char* pszType;
        bool bBidOffer, bShort;
        int nInstall, nSkin;
        const char* pszBuy;
        const char* pszSell;
    } kCases[] = {
        {80, "LMT", false, false, 0, 0, "Buy", "Sell"},
        {81, "LMT", false, false, 0, 0, "Buy 10.05", "Sell 10.00"},
        {81, "LMT", true, false, 0, 0, "Bid 10.00", "Offer 10.05"},
        {81, "LMT", true, true, 0, 0, "Bid 10.00", "Short 10.05"},
        {80, "LMT", true, true, 0, 0, "Bid", "Short"},
        {81, "Stop-Mkt", false, false, 0, 0, "Buy IBM", "Sell IBM"},
        {81, "MKT", false, false, 0, 0, "Buy Mkt", "Sell Mkt"},
        {81, "MKT", false, true, 0, 0, "Buy Mkt", "Short Mkt"},
        {80, "MKT", false, true, 0, 0, "Buy", "Short"},
        {81, "LMT", false, false, 137, 9, "Buy 10.05", "Sell Close"},
        {81, "LMT", false, false, 137, 8, "Buy 10.05", "Sell 10.00"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszType) + " " + std::to_string(c.nWidth) + " " + std::to_string(c.nInstall));
        g_Host.nInstallType = c.nInstall;
        d->Options.wStyle = static_cast<uint16_t>(c.nSkin);
        Pick(h, IDC_L2_ORDER_TYPE, c.pszType);
        CheckDlgButton(h, IDC_L2_BIDOFFER, c.bBidOffer ? BST_CHECKED : BST_UNCHECKED);
        Click(h, IDC_L2_BIDOFFER);
        CheckDlgButton(h, IDC_L2_SHORT, c.bShort ? BST_CHECKED : BST_UNCHECKED);
        Click(h, IDC_L2_SHORT);
        SetButtonWidths(h, c.nWidth);
        Refresh(h);
        EXPECT_EQ(Field(h, IDC_L2_BUY), c.pszBuy);
        EXPECT_EQ(Field(h, IDC_L2_SELL), c.pszSell);
    }
    g_Host.nInstallType = 0;
    // A price typed into the ticket is the caption's text.
    d->Options.wStyle = 0;
    Pick(h, IDC_L2_ORDER_TYPE, "LMT");
    CheckDlgButton(h, IDC_L2_BIDOFFER, BST_UNCHECKED);
    Click(h, IDC_L2_BIDOFFER);
    CheckDlgButton(h, IDC_L2_SHORT, BST_UNCHECKED);
    Click(h, IDC_L2_SHORT);
    SetDlgItemTextA(h, IDC_L2_PRICE, "9.87");
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_BUY), "Buy 9.87");
    EXPECT_EQ(Field(h, IDC_L2_SELL), "Sell 9.87");
}

TEST_F(Level2Ticket, QuoteFieldsWriteOnlyWhatChanged) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    tdQBufRec& q = QBuf[m_nIbm];
    q.fPrev = 10.02f;  // last equals the close: no change
    q.dCvol = 1234567;
    q.fLastsize = 0;
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_BID), "10.00");
    EXPECT_EQ(Field(h, IDC_L2_ASK), "10.05");
    EXPECT_EQ(Field(h, IDC_L2_LAST), "10.02");
    EXPECT_EQ(Field(h, IDC_L2_PERCENT), "0.00") << "a change of exactly 0";
    EXPECT_EQ(Field(h, IDC_L2_VOLUME_TEXT), "1234567");
    // A quote that moves only the bid writes only the bid field.
    for (int nId : {IDC_L2_ASK, IDC_L2_LAST, IDC_L2_VOLUME_TEXT, IDC_L2_PERCENT}) SetDlgItemTextA(h, nId, "x");
    q.fBid = 10.01f;
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_BID), "10.01");
    for (int nId : {IDC_L2_ASK, IDC_L2_LAST, IDC_L2_VOLUME_TEXT, IDC_L2_PERCENT}) EXPECT_EQ(Field(h, nId), "x") << nId;
    // A trade at the bid adds its size to BVol; a new bid starts it again at 0.
    q.fLast = 10.01f;
    q.fLastsize = 300;
    q.dCvol += 300;
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_BIDVOL), "300");
    EXPECT_EQ(Field(h, IDC_L2_LASTSIZE), "300");
    q.dCvol += 200;
    q.fLastsize = 200;
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_BIDVOL), "500");
    q.fBid = 9.99f;
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_BIDVOL), "0");
    // Percent change, with its sign; the comma option groups the volume.
    q.fLast = 10.52f;
    Level2DataOf(h)->Options.sCommaInVolume = 1;
    q.dCvol = 2000000;
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_PERCENT), "+4.99%");
    EXPECT_EQ(Field(h, IDC_L2_CHANGE), "+0.50");
    EXPECT_EQ(Field(h, IDC_L2_VOLUME_TEXT), "2,000,000");
}

TEST_F(Level2Ticket, AutoSizeModesAndPositionTitles) {
    TradeDefaults t;
    TradeDefaultsInit(&t);
    t.nMarkets = 1;
    t.pMarkets = static_cast<tdMarketDefaultsRec*>(calloc(1, sizeof(tdMarketDefaultsRec)));
    t.pMarkets[0].bMarker = 10;
    t.pMarkets[0].SizeDefNum = 100;
    struct Case {
        int nAdjust, nToPosition, nPosition, nSide;
        int nSize;
        const char* pszBracket;
        const char* pszText;
    } kCases[] = {
        {1, 0, 250, 0, 50, "", "50"},
        {0, 1, 0, 0, 100, "", "100"},
        {0, 1, -300, 0, 300, "", "300"},
        {1, 1, 250, 1, 50, "[B:50,S:250]", "Auto"},
        {1, 1, 250, 2, 250, "[B:50,S:250]", "Auto"},
        {1, 1, -100, 1, 100, "[B:100,S:100]", "Auto"},
        {1, 1, 0, 0, 0, "[B:100,S:100]", "Auto"},
        {0, 0, 250, 0, 0, "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nAdjust) + std::to_string(c.nToPosition) + " " + std::to_string(c.nPosition));
        t.Flat.nAdjustLessPending = c.nAdjust;
        t.Flat.nDefaultToPosition = c.nToPosition;
        s_nPosition = c.nPosition;
        int nSize = -1;
        char szBracket[32] = "x", szText[16] = "x";
        EXPECT_EQ(ComputeAutoSize(&t, "IBM.N", c.nSide, &nSize, szBracket, szText, m_nIbm), c.nPosition);
        EXPECT_EQ(nSize, c.nSize);
        EXPECT_STREQ(szBracket, c.pszBracket);
        EXPECT_STREQ(szText, c.pszText);
    }
    TradeDefaultsFree(&t);
    // A trade of the window's symbol titles every window of it with the position.
    s_nPosition = 0;
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    HWND hOther = OpenFor("MSFT");
    ASSERT_NE(hOther, nullptr);
    s_nPosition = -1500;
    UpdateLevel2PositionCaptions("IBM", 100, 100, 0, 1);
    EXPECT_EQ(Text(h), "IBM [Short 1,500]");
    EXPECT_EQ(Text(hOther), "MSFT");
    s_nPosition = 2500;
    UpdateLevel2PositionCaptions("IBM", 100, 100, 0, 1);
    EXPECT_EQ(Text(h), "IBM [Long 2,500]");
}

// ---- accounts, routes and defaults ----

TEST_F(Level2Ticket, AnAccountTradesOnlyAsTheListAndTheGrantSay) {
    s_accounts = {{"ACC2", 1, ACCT_TRADING | ACCT_MENU}, {"ACC3", 0, ACCT_TRADING}, {"ACC4", 1, ACCT_MENU}};
    s_permissions = {{"ACC2", 1}};
    struct Case {
        const char* pszAccount;
        bool bGrant, bIgnore, bTradable;
    } kCases[] = {
        {"ACC1", false, false, true},  {"acc1", false, false, true}, {"ACC2", false, false, false},
        {"ACC2", true, false, true},   {"ACC3", true, true, false},  {"ACC4", true, true, false},
        {"ACC5", true, true, false},   {"", true, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszAccount) + (c.bGrant ? " grant" : "") + (c.bIgnore ? " ignore" : ""));
        g_uLoginKeptBits = c.bGrant ? 1u << 28 : 0;
        EXPECT_EQ(IsAccountTradable(c.pszAccount, c.bIgnore), c.bTradable);
    }
    // Without its permission word an account trades only for display.
    s_permissions.clear();
    g_uLoginKeptBits = 1u << 28;
    EXPECT_FALSE(IsAccountTradable("ACC2", false));
    EXPECT_TRUE(IsAccountTradable("ACC2", true));
    // The order host's test as the submit path asks it (no route passed over).
    static const OrderHost kTickets = {nullptr, nullptr, IsAccountTradable};
    SetOrderHost(&kTickets);
    EXPECT_FALSE(OrderIsAccountTradable("ACC2")) << "the submit path never ignores the permission";
    SetOrderHost(nullptr);
}

TEST_F(Level2Ticket, TheAccountHandedOverWithLevelIIBecomesTheWindowsTradingAccount) {
    g_uLoginKeptBits = 1u << 28;
    s_accounts = {{"ACC2", 1, ACCT_TRADING | ACCT_MENU}, {"ACC4", 1, ACCT_MENU}};
    AddAccountRoutes("ACC2", {MakeRoute("NSDQ"), MakeRoute("EDGX")});
    lstrcpynA(g_szCommandSymbol, "IBM", sizeof g_szCommandSymbol);
    // A window made for the command on a skin without the account box: the user is told where
    // it is and the window trades for the login account. The hand-off serves that command only.
    lstrcpyA(g_szSelectedTradeAccount, "ACC2");
    ShowLevel2ForCommand();
    EXPECT_STREQ(g_szSelectedTradeAccount, "");
    HWND h = FindViewOfType(VT_LEVEL2);
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    EXPECT_TRUE(Shown("Your Account selection box is hidden./You can click Expand >> button to view it."));
    EXPECT_STREQ(d->szTradeInAccount, "");
    // With the box shown (the multi-account skins), the open window takes the next hand-off and
    // trades on the account's routes.
    HWND hBox = GetDlgItem(h, IDC_L2_ACCOUNT);
    ShowWindow(hBox, SW_SHOW);
    EnableWindow(hBox, TRUE);
    s_messages.clear();
    lstrcpyA(g_szSelectedTradeAccount, "ACC2");
    ShowLevel2ForCommand();
    EXPECT_EQ(FindViewOfType(VT_LEVEL2), h);
    EXPECT_STREQ(g_szSelectedTradeAccount, "");
    EXPECT_EQ(Field(h, IDC_L2_ACCOUNT), "ACC2");
    EXPECT_STREQ(d->szTradeInAccount, "ACC2");
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"NSDQ", "EDGX"}));
    // The login account trades on its own routes again.
    lstrcpyA(g_szSelectedTradeAccount, "ACC1");
    ShowLevel2ForCommand();
    EXPECT_STREQ(d->szTradeInAccount, "");
    EXPECT_EQ(Field(h, IDC_L2_ACCOUNT), "ACC1");
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"ARCA", "NSDQ"}));
    // An account the box does not list (not flagged for trading) changes nothing, silently.
    lstrcpyA(g_szSelectedTradeAccount, "ACC4");
    ShowLevel2ForCommand();
    EXPECT_STREQ(d->szTradeInAccount, "");
    EXPECT_EQ(Field(h, IDC_L2_ACCOUNT), "ACC1");
    EXPECT_TRUE(s_messages.empty());
}

TEST_F(Level2Ticket, TheAccountBoxRefillsTheRoutesFromTheAccountsOwnCopy) {
    g_uLoginKeptBits = 1u << 28;
    s_accounts = {{"ACC2", 1, ACCT_TRADING | ACCT_MENU}, {"ACC3", 1, ACCT_TRADING | ACCT_MENU},
                  {"ACC4", 1, ACCT_MENU}};
    tdRouteEntry hidden = MakeRoute("DARK");
    hidden.nFlags = ROUTE_FLAG_NOT_LISTED;
    AddAccountRoutes("ACC2", {MakeRoute("NSDQ"), MakeRoute("EDGX"), hidden});
    ASSERT_GT(g_Kdf.GetAccountId("ACC3", "DOM1", true), 0);
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    HWND hBox = GetDlgItem(h, IDC_L2_ACCOUNT);
    EnableWindow(hBox, TRUE);
    EXPECT_EQ(FillTradeInAccountBox(h), 2);
    EXPECT_EQ(Entries(h, IDC_L2_ACCOUNT), (std::vector<std::string>{"ACC1", "ACC2", "ACC3"}));
    tdLevel2Data* d = Level2DataOf(h);
    // An account without route records keeps the login account's routes.
    Pick(h, IDC_L2_ACCOUNT, "ACC3");
    EXPECT_TRUE(Shown("No route is available on this account./Please change to another account."));
    EXPECT_STREQ(d->szTradeInAccount, "");
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"ARCA", "NSDQ"}));
    // ACC2's routes replace them; ARCA is not among them: the warning comes only when asked.
    Pick(h, IDC_L2_ROUTE, "ARCA");
    LogLines().clear();
    Pick(h, IDC_L2_ACCOUNT, "ACC2");
    EXPECT_FALSE(Shown("Account is not permissioned"));
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"NSDQ", "EDGX"}));
    EXPECT_STREQ(d->szTradeInAccount, "ACC2");
    ASSERT_EQ(d->nTradeInRoutes, 3);
    Pick(h, IDC_L2_ROUTE, "EDGX");
    SendMessageA(hBox, CB_SETCURSEL, 0, 0);
    CheckAccountRoutePermission(h, false);
    Pick(h, IDC_L2_ROUTE, "ARCA");
    SendMessageA(hBox, CB_SETCURSEL, 1, 0);
    CheckAccountRoutePermission(h, true);
    EXPECT_TRUE(Shown("Account is not permissioned to trade on the selected destination./Please change destination."));
    // The window's copy outlives the store's records: a reload of the account list frees them.
    ASSERT_TRUE(FindTradeInRoute(h, "EDGX", nullptr));
    g_Kdf.ClearKdfAccounts(1);
    g_Kdf.ResetKdfStore(10);
    tdRouteEntry e;
    ASSERT_TRUE(FindTradeInRoute(h, "EDGX", &e));
    EXPECT_STREQ(e.szName, "EDGX");
    // The new list has one route for ACC2: the refresh takes the window's copy again.
    AddAccountRoutes("ACC2", {MakeRoute("BATS")});
    RefreshTicketAccounts();
    EXPECT_STREQ(d->szTradeInAccount, "ACC2");
    EXPECT_EQ(d->nTradeInRoutes, 1);
    EXPECT_FALSE(FindTradeInRoute(h, "EDGX", nullptr));
    EXPECT_TRUE(FindTradeInRoute(h, "BATS", nullptr));
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"BATS"}));
    EXPECT_EQ(Field(h, IDC_L2_ROUTE), "BATS");
    // A route table reload leaves a window trading in another account on that account's routes.
    RefreshLevel2Routes();
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"BATS"}));
    // Without the grant a login clears every window's trade-in account.
    HWND h2 = OpenFor("MSFT");
    ASSERT_NE(h2, nullptr);
    EnableWindow(GetDlgItem(h2, IDC_L2_ACCOUNT), TRUE);
    AddAccountRoutes("ACC3", {MakeRoute("NSDQ")});
    FillTradeInAccountBox(h2);
    Pick(h2, IDC_L2_ACCOUNT, "ACC3");
    ASSERT_STREQ(Level2DataOf(h2)->szTradeInAccount, "ACC3");
    g_uLoginKeptBits = 0;
    RefreshTicketAccounts();
    EXPECT_STREQ(d->szTradeInAccount, "");
    EXPECT_STREQ(Level2DataOf(h2)->szTradeInAccount, "");
    EXPECT_EQ(d->pTradeInRoutes, nullptr);
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"ARCA", "NSDQ"}));
}

TEST_F(Level2Ticket, TheAccountMenuStartsAColumnEveryTwentyAccounts) {
    SetLoginIdentity("USER1", "DOM1", "A05");
    for (int i = 0; i < 25; ++i) {
        char sz[8];
        snprintf(sz, sizeof sz, "A%02d", i);
        s_accounts.push_back({sz, 1, static_cast<unsigned char>(i == 3 ? ACCT_TRADING : ACCT_MENU)});
    }
    HMENU hMenu = BuildAccountMenu(nullptr);
    ASSERT_NE(hMenu, nullptr);
    ASSERT_EQ(GetMenuItemCount(hMenu), 24) << "an account without the menu flag is left out";
    for (int i = 0; i < 24; ++i) {
        MENUITEMINFOA mi = {};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        ASSERT_TRUE(GetMenuItemInfoA(hMenu, i, TRUE, &mi));
        EXPECT_EQ((mi.fType & MFT_MENUBARBREAK) != 0, i == 20) << i;
        int nAccount = i < 3 ? i : i + 1;
        EXPECT_EQ(mi.wID, static_cast<UINT>(IDM_L2_ACCOUNT_FIRST + nAccount));
        EXPECT_EQ((mi.fState & MFS_CHECKED) != 0, nAccount == 5) << i;
    }
}

// A symbol's trade defaults (by its exchange) and then its own defaults choose the ticket.
TEST_F(Level2Ticket, TheDefaultsChooseRouteOrderTypeAndVolume) {
    TradeDefaults saved;
    TradeDefaultsInit(&saved);
    TradeDefaultsAssign(&saved, &Level2TradeDefaults);
    TradeDefaults& t = Level2TradeDefaults;
    tdExchangeDefaultsRec& x = NasdaqDefaults(t);
    t.nMarkets = 1;
    t.pMarkets = static_cast<tdMarketDefaultsRec*>(calloc(1, sizeof(tdMarketDefaultsRec)));
    t.pMarkets[0].bMarker = 10;
    t.pMarkets[0].SizeDefNum = 300;
    t.pMarkets[0].SizeIncNum = 100;
    t.pMarkets[0].SizeMaxNum = 5000;
    strcpy(x.Expiration, "IOC");
    x.VolTypeCode = 1;
    Quote("MSFT", 40, 40.1f, 40.05f, 15);
    HWND h = OpenFor("MSFT");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Field(h, IDC_L2_ROUTE), "NSDQ");
    EXPECT_EQ(Field(h, IDC_L2_ORDER_TYPE), "MKT");
    EXPECT_EQ(Field(h, IDC_L2_ACCOUNT_TYPE), "Cash");
    EXPECT_EQ(Field(h, IDC_L2_TIF), "IOC");
    EXPECT_EQ(Field(h, IDC_L2_VOLUME_TYPE), "Part");
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "300");
    EXPECT_TRUE(Logged("Def Route and Order settings set successful"));
    EXPECT_TRUE(Logged("Route: MKT, Type: NSDQ, "));
    // The symbol's own defaults come after: route, order type, volume and account type.
    SymbolDefaultsRec r = {};
    strcpy(r.szSymbol, "IBM");
    strcpy(r.szRoute, "ARCA");
    strcpy(r.szOrderType, "Stop-Mkt");
    r.nShares = 700;
    r.bAccountType = 1;
    AddSymbolDefaults(&r);
    ASSERT_TRUE(SetPendingTicketText(h, 4, "500"));
    SetHiddenValue(h, "Exp", "GTC");
    LogLines().clear();
    ChangeMontageSymbol(h, "IBM", 0);
    EXPECT_EQ(Field(h, IDC_L2_ROUTE), "ARCA");
    EXPECT_EQ(Field(h, IDC_L2_ORDER_TYPE), "Stop-Mkt");
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "700");
    EXPECT_EQ(Field(h, IDC_L2_ACCOUNT_TYPE), "Cash");
    // The change forgets the link values and the remembered time in force: its field set-up
    // chose the route's own and logged it as a reset.
    tdLevel2Data* d = Level2DataOf(h);
    EXPECT_EQ(d->LinkValues.anSet[PendingTicketSlot(4)], 0);
    EXPECT_TRUE(Logged("Change Expiration (From RESET)"));
    char szExp[32] = "x";
    GetHiddenValue(h, "Exp", szExp, sizeof szExp);
    EXPECT_STREQ(szExp, "");
    TradeDefaultsClear(&Level2TradeDefaults);
    TradeDefaultsAssign(&Level2TradeDefaults, &saved);
    TradeDefaultsFree(&saved);
}

// Options and the listed and NASDAQ kinds take the trade defaults' own block where it is set, and
// after hours its after-hours route unless that reads "No Selection".
TEST_F(Level2Ticket, AKindsOwnDefaultsAndItsAfterHoursRouteComeFirst) {
    TradeDefaults saved;
    TradeDefaultsInit(&saved);
    TradeDefaultsAssign(&saved, &Level2TradeDefaults);
    int nSavedHours = g_nMarketHoursState;
    TradeDefaults& t = Level2TradeDefaults;
    NasdaqDefaults(t);
    strcpy(t.Flat.Opra.szRoute, "ARCA");
    strcpy(t.Flat.Opra.szSubRoute, "Stop-Mkt");
    t.Flat.Opra.wEnableRoute = 1;
    t.Flat.Opra.wSubRouteUsed = 1;
    strcpy(t.Flat.aszType[0], "Margin");
    g_aRoutes[0].nFlags |= 0x01;  // ARCA takes options
    int nOption = Quote("IBMAX", 1.0f, 1.1f, 1.05f, 15);
    int nSavedKind = QExt[nOption].eProductType;
    QExt[nOption].eProductType = 2;
    Quote("MSFT", 40, 40.1f, 40.05f, 15);
    struct Case {
        const char* pszSymbol;
        int nHours;
        const char* pszAfterHours;
        const char *pszRoute, *pszType, *pszAccount;
    } kCases[] = {
        {"IBMAX", 0, "", "ARCA", "Stop-Mkt", "Margin"},  // the option block
        {"MSFT", 0, "ARCA", "NSDQ", "MKT", "Cash"},      // no NASDAQ block: the exchange entry
        {"MSFT", 2, "ARCA", "ARCA", "MKT", "Cash"},      // after hours: the after-hours route
        {"MSFT", 2, "No Selection", "NSDQ", "MKT", "Cash"},
    };
    for (const Case& c : kCases) {
        g_nMarketHoursState = c.nHours;
        strcpy(t.Flat.szAfterHoursNasdaq, c.pszAfterHours);
        HWND h = OpenFor(c.pszSymbol);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Field(h, IDC_L2_ROUTE), c.pszRoute) << c.pszSymbol << " " << c.nHours << " " << c.pszAfterHours;
        EXPECT_EQ(Field(h, IDC_L2_ORDER_TYPE), c.pszType) << c.pszSymbol;
        EXPECT_EQ(Field(h, IDC_L2_ACCOUNT_TYPE), c.pszAccount) << c.pszSymbol;
        DestroyWindow(h);
    }
    QExt[nOption].eProductType = nSavedKind;
    g_nMarketHoursState = nSavedHours;
    TradeDefaultsClear(&Level2TradeDefaults);
    TradeDefaultsAssign(&Level2TradeDefaults, &saved);
    TradeDefaultsFree(&saved);
}

// The order host's three ticket events, as the frame passes them to the handlers installed.
TEST_F(Level2Ticket, TheTicketEventsReloadRoutesAndPreferences) {
    InstallLevel2TicketHost();
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    SetLevel2PositionSource(Position);
    // Routes changed: the open window lists the new table, keeping the route chosen.
    Pick(h, IDC_L2_ROUTE, "NSDQ");
    g_aRoutes[3] = MakeRoute("EDGX");
    ASSERT_NE(GetOrderEventHandler(OE_ROUTES_CHANGED), nullptr);
    GetOrderEventHandler(OE_ROUTES_CHANGED)("ACC1", nullptr, 0);
    EXPECT_EQ(Entries(h, IDC_L2_ROUTE), (std::vector<std::string>{"ARCA", "NSDQ", "EDGX"}));
    EXPECT_EQ(Field(h, IDC_L2_ROUTE), "NSDQ");
    // The account's preference flag came: a route and order type that allow a preferred maker
    // tick and open the preference fields.
    AddDbAccount("ACC1", CON_MONITOR);
    FindDbAccount("ACC1")->bFlags |= DBACC_MMID_PREF;
    EnableWindow(GetDlgItem(h, IDC_L2_PREF_CHECK), FALSE);
    EnableWindow(GetDlgItem(h, IDC_L2_PREF_MMID), FALSE);
    ASSERT_NE(GetOrderEventHandler(OE_LEVEL2_MMID_PREF), nullptr);
    GetOrderEventHandler(OE_LEVEL2_MMID_PREF)("ACC1", nullptr, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_L2_PREF_CHECK)));
    EXPECT_EQ(IsDlgButtonChecked(h, IDC_L2_PREF_CHECK), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_L2_PREF_MMID)));
    // An account list arrived, without the grant: the ticket trades for the login account.
    ASSERT_NE(GetOrderEventHandler(OE_TICKET_ACCOUNTS), nullptr);
    g_uLoginKeptBits = 0;
    GetOrderEventHandler(OE_TICKET_ACCOUNTS)("ACC2", nullptr, 0);
    EXPECT_STREQ(Level2DataOf(h)->szTradeInAccount, "");
    for (int nEvent : {OE_ROUTES_CHANGED, OE_LEVEL2_MMID_PREF, OE_TICKET_ACCOUNTS}) SetOrderEventHandler(nEvent, nullptr);
}

// The context menu's marks: confirmations unless they are off, the link group's letter.
TEST_F(Level2Ticket, TheContextMenuMarksConfirmationsAndTheLinkGroup) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    struct Case {
        int nConfirm, nGroup;
        bool bChecked;
        const char* pszLink;
    } kCases[] = {{kOrderConfirmOff, 0, false, "&Linked to Group    "}, {0, 3, true, "&Linked to Group   C"}};
    for (const Case& c : kCases) {
        OrderConfirmMode = c.nConfirm;
        ViewSettingsOf(h)->nLinkGroup = c.nGroup;
        UINT uConfirm = 0, uLink = 0;
        std::string link;
        ModalScript script;
        script.Add([&] {
            HWND hMenu = FindWindowA("#32768", nullptr);
            if (!hMenu || !IsWindowVisible(hMenu)) return false;
            HMENU m = reinterpret_cast<HMENU>(SendMessageA(hMenu, MN_GETHMENU, 0, 0));
            uConfirm = GetMenuState(m, 6970, MF_BYCOMMAND);
            uLink = GetMenuState(m, 5085, MF_BYCOMMAND);
            char sz[64] = "";
            GetMenuStringA(m, 5085, sz, sizeof sz, MF_BYCOMMAND);
            link = sz;
            PostMessageA(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        });
        PostMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 60));
        ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
        EXPECT_EQ((uConfirm & MF_CHECKED) != 0, c.bChecked) << c.nConfirm;
        EXPECT_EQ((uLink & MF_CHECKED) != 0, c.nGroup != 0);
        EXPECT_EQ(link, c.pszLink);
    }
    ViewSettingsOf(h)->nLinkGroup = 0;
}

// ---- symbol change and montage events ----

TEST_F(Level2Ticket, QualifiersFollowPrimaryQuoteOnlyAndTheOpenBookSkin) {
    Quote("GE", 20, 20.1f, 20.05f, 13);
    Quote("T", 30, 30.1f, 30.05f, 14);
    Quote("MSFT", 40, 40.1f, 40.05f, 15);
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    struct Case {
        bool bPrimary;
        int nSkin;
        const char* pszTyped;
        const char* pszSymbol;
    } kCases[] = {
        {true, 0, "ge", "GE.N"},   {true, 0, "T", "T.M"},        {true, 0, "MSFT", "MSFT"},
        {true, 0, "GE.X", "GE.X"}, {false, 0, "GE.N", "GE"},     {false, 0, " t.m ", "T"},
        {true, 5, "GE.N", "GE"},   {true, 5, "GE", "GE"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszTyped);
        d->Options.sPrimaryQuoteOnly = c.bPrimary;
        d->Options.wStyle = static_cast<uint16_t>(c.nSkin);
        ChangeMontageSymbol(h, c.pszTyped, 0);
        EXPECT_STREQ(d->szSymbol, c.pszSymbol);
        EXPECT_EQ(Field(h, IDC_L2_SYMBOL), c.pszSymbol);
        EXPECT_STREQ(ViewSettingsOf(h)->szName, c.pszSymbol);
    }
    // The Open Book skin names itself in the caption.
    d->Options.wStyle = 5;
    ChangeMontageSymbol(h, "MSFT", 0);
    EXPECT_EQ(Text(h), "Open Book, MSFT");
}

TEST_F(Level2Ticket, AMnemonicSwitchesTheSymbolOnceOnly) {
    Quote("MSFT", 40, 40.1f, 40.05f, 15);
    Quote("AAPL", 50, 50.1f, 50.05f, 15);
    SymbolDefaultsRec r = {};
    strcpy(r.szSymbol, "MSFT");
    strcpy(r.szMnemonic, "SOFT");
    AddSymbolDefaults(&r);
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    ChangeMontageSymbol(h, "soft", 0);
    EXPECT_STREQ(d->szSymbol, "MSFT");
    // Two defaults naming each other: the change ends on the symbol the first mnemonic gave.
    SymbolDefaultsRec a = {}, b = {};
    strcpy(a.szSymbol, "AAPL");
    strcpy(a.szMnemonic, "IBM");
    strcpy(b.szSymbol, "IBM");
    strcpy(b.szMnemonic, "AAPL");
    AddSymbolDefaults(&a);
    AddSymbolDefaults(&b);
    ChangeMontageSymbol(h, "IBM", 0);
    EXPECT_STREQ(d->szSymbol, "AAPL");
    EXPECT_TRUE(Logged("Symbol AAPL is a mnemonic again: kept"));
}

// A left click on the active window drags its symbol with the Volume field's shares and the
// account type's kind; another Level II window is a target and takes the drop.
TEST_F(Level2Ticket, AClickDragsTheSymbolAndAnotherWindowTakesTheDrop) {
    Quote("MSFT", 40, 40.1f, 40.05f, 15);
    struct ItemsCleared {
        ~ItemsCleared() { g_DragDropMgr.ClearItems(); }
    } cleared;
    HWND hTo = OpenFor("MSFT");
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    ASSERT_NE(hTo, nullptr);
    SendMessageA(h, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(h));
    ASSERT_EQ(ActiveLevel2Window(), h);
    SetDlgItemTextA(h, IDC_L2_VOLUME, "300");
    SendDlgItemMessageA(h, IDC_L2_ACCOUNT_TYPE, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Cash"));
    g_DragDropMgr.ClearItems();
    // A click on a window that is not the active one starts nothing.
    SendMessageA(hTo, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(g_DragDropMgr.ItemCount(), 0);
    // The button is not held down here: the drag ends at once and leaves its item.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_EQ(g_DragDropMgr.ItemCount(), 1);
    EXPECT_EQ(g_DragDropMgr.Kind(), DRAG_POSITION);
    EXPECT_STREQ(g_DragDropMgr.FirstSymbol(), "IBM");
    tdPositionRefRec ref;
    memcpy(&ref, g_DragDropMgr.Item(0)->abSource, sizeof ref);
    EXPECT_EQ(ref.nQuantity, 300);
    EXPECT_EQ(ref.bCash, 1);
    int nCode = g_DragDropMgr.TargetCode(hTo);
    EXPECT_TRUE(nCode == 0 || nCode == 4) << nCode;
    SendMessageA(hTo, 14100, 0, 0);
    EXPECT_STREQ(Level2DataOf(hTo)->szSymbol, "IBM");
    EXPECT_EQ(Field(hTo, IDC_L2_VOLUME), "300");
    EXPECT_EQ(Field(hTo, IDC_L2_ACCOUNT_TYPE), "Cash");
    // A margin account type drags as margin (the drop brought the target to the front).
    SendMessageA(h, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(h));
    SendDlgItemMessageA(h, IDC_L2_ACCOUNT_TYPE, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Margin"));
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    memcpy(&ref, g_DragDropMgr.Item(0)->abSource, sizeof ref);
    EXPECT_EQ(ref.bCash, 0);
}

TEST_F(Level2Ticket, DropsAndMontageEventsReachTheTicket) {
    Quote("MSFT", 40, 40.1f, 40.05f, 15);
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    // A drop of a symbol with shares: the symbol, the volume and the account type.
    tdLevel2DragItem item = {};
    strcpy(item.szSymbol, "MSFT");
    item.nShares = -300;
    item.nAccountTypeIndex = 1;
    SetLevel2DragItem(&item);
    SendMessageA(h, 14100, 0, 0);
    EXPECT_STREQ(d->szSymbol, "MSFT");
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "300");
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_L2_ACCOUNT_TYPE, CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Logged("Drag and drop symbol to MMID MSFT"));
    EXPECT_TRUE(Logged("Drag and drop to MMID Shares=-300"));
    SendMessageA(h, 14100, 0, 0);  // nothing pending: nothing changes
    EXPECT_STREQ(d->szSymbol, "MSFT");
    // 1025: a quote update of the window's symbol refreshes the cache.
    int nMsft = d->nSymbolIndex;
    QBuf[nMsft].fAsk = 41.25f;
    EXPECT_EQ(MontageTableCallback(h, MONTAGE_NOTIFY_LEVEL1, nMsft, nullptr), 0);
    RefreshLevel2QuoteFields(h, 0);
    EXPECT_EQ(Field(h, IDC_L2_ASK), "41.25");
    // 1026 type 7 takes the symbol's price increment; other types leave the ticket alone.
    Level2Entry e = {};
    for (int nType : {5, 7, 8, 9}) {
        e.event = static_cast<uint8_t>(nType);
        EXPECT_EQ(MontageTableCallback(h, MONTAGE_NOTIFY_RECORD, nMsft, &e), 0) << nType;
        EXPECT_STREQ(d->szSymbol, "MSFT") << nType;
    }
    // Type 4: the alias's text becomes the window's symbol again.
    e.event = 4;
    int nIbm = m_nIbm;
    EXPECT_EQ(MontageTableCallback(h, MONTAGE_NOTIFY_RECORD, nIbm, &e), 0);
    EXPECT_STREQ(d->szSymbol, "IBM");
    EXPECT_STREQ(ViewSettingsOf(h)->szName, "IBM");
    // 1028 without the DATAFEED2 flag sends nothing and answers 0.
    EXPECT_EQ(MontageTableCallback(h, MONTAGE_NOTIFY_QUOTE, nIbm, &e), 0);
}

TEST_F(Level2Ticket, AnUnknownSymbolClearsTheTicketAndTheMontage) {
    Quote("ZZZZ", 0, 0, 0, 0);
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    SetButtonWidths(h, 90);
    Refresh(h);
    ASSERT_EQ(Field(h, IDC_L2_BUY), "Buy 10.05");
    ChangeMontageSymbol(h, "zzzz", 0);
    tdLevel2Data* d = Level2DataOf(h);
    EXPECT_STREQ(d->szSymbol, "ZZZZ");
    EXPECT_EQ(d->bMarketCode, 0);
    EXPECT_EQ(Field(h, IDC_L2_BUY), "Buy");
    EXPECT_EQ(Field(h, IDC_L2_SELL), "Sell");
    // The feed answers later: the first quote update of the symbol runs the refresh once.
    QBuf[d->nSymbolIndex].cExchange = 15;
    QBuf[d->nSymbolIndex].fAsk = 3.5f;
    MontageTableCallback(h, MONTAGE_NOTIFY_LEVEL1, d->nSymbolIndex, nullptr);
    EXPECT_EQ(d->bMarketCode, 15);
    SetButtonWidths(h, 90);
    Refresh(h);
    EXPECT_EQ(Field(h, IDC_L2_BUY), "Buy 3.50");
}

// The caveat emptor button beside the exchange field while the window's flag is set: right of it
// on the firm installations' skins 3 and 8, else left of it; and the algorithm skin modes.
TEST_F(Level2Ticket, TheCaveatEmptorButtonAndTheAlgorithmSkinModes) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    HWND hButton = GetDlgItem(h, IDC_L2_CAVEAT), hExchange = GetDlgItem(h, IDC_L2_EXCHANGE);
    ASSERT_TRUE(hButton && hExchange);
    RECT rc;
    GetWindowRect(hButton, &rc);
    const int cx = rc.right - rc.left;
    int nSavedInstall = g_Host.nInstallType, nSavedSkin = d->Options.wStyle;
    struct Case {
        int nInstall, nSkin;
        bool bFlag, bExchangeShown, bShown;
        int nLeft;  // the button's left edge when shown
    } kCases[] = {
        {0, 0, false, true, false, 0},
        {0, 0, true, false, false, 0},
        {0, 0, true, true, true, 200 - 20 - cx},
        {125, 3, true, true, true, 240 + 20},
        {137, 8, true, true, true, 240 + 20},
        {125, 4, true, true, true, 200 - 20 - cx},
        {1, 3, true, true, true, 200 - 20 - cx},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nInstall) + "/" + std::to_string(c.nSkin));
        g_Host.nInstallType = c.nInstall;
        d->Options.wStyle = static_cast<uint16_t>(c.nSkin);
        d->bShowCaveatEmptor = c.bFlag;
        ShowWindow(hExchange, c.bExchangeShown ? SW_SHOW : SW_HIDE);
        SetWindowPos(hExchange, nullptr, 200, 30, 40, 12, SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceCaveatEmptorButton(h);
        EXPECT_EQ(IsWindowVisible(hButton) != 0, c.bShown);
        if (!c.bShown) continue;
        GetWindowRect(hButton, &rc);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc.left, c.nLeft);
        EXPECT_EQ(rc.top, 30);
    }
    // Algorithm skins: none unless the program's option is on, then by installation and skin.
    struct Mode {
        bool bOption;
        int nInstall, nSkin, nMode;
    } kModes[] = {{false, 125, 9, 0}, {true, 125, 9, 2}, {true, 137, 11, 2}, {true, 140, 0, 1},
                  {true, 140, 12, 1}, {true, 3, 9, 0}};
    for (const Mode& m : kModes) {
        g_bLevel2AlgoSkins = m.bOption;
        g_Host.nInstallType = m.nInstall;
        d->Options.wStyle = static_cast<uint16_t>(m.nSkin);
        EXPECT_EQ(Level2AlgoSkinMode(d), m.nMode) << m.bOption << " " << m.nInstall << "/" << m.nSkin;
    }
    g_bLevel2AlgoSkins = false;
    g_Host.nInstallType = nSavedInstall;
    d->Options.wStyle = static_cast<uint16_t>(nSavedSkin);
    d->bShowCaveatEmptor = 0;
}

// ---- the order buttons, end to end ----

class Level2TicketPeer : public Level2Ticket {
protected:
    void SetUp() override {
        Level2Ticket::SetUp();
        if (HasFatalFailure()) return;
        m_pPeer = OpenOrderSlots();
        if (!m_pPeer) GTEST_SKIP() << "the server peer is not running";
        AddSlotAccount("ACC1", CON_MONITOR);
        // The login account may name a preferred market maker and sell short.
        FindDbAccount("ACC1")->bFlags |= DBACC_MMID_PREF | DBACC_SHORT;
        g_bTradeOnline = true;
    }
    void TearDown() override {
        Level2Ticket::TearDown();
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        g_bMuteRegistration = false;
    }
    // Presses a button and gives the order record the peer received, as it decodes it.
    std::string Press(HWND h, int nButton) {
        int nBefore = m_pPeer->Number("order plain sentcount 533");
        Click(h, nButton);
        bool bSent = PollUntil([&] { return m_pPeer->Number("order plain sentcount 533") > nBefore; }, 20000);
        EXPECT_TRUE(bSent) << "no order reached the peer";
        if (!bSent) {
            const std::vector<std::string>& log = LogLines();
            for (size_t i = log.size() > 15 ? log.size() - 15 : 0; i < log.size(); ++i) ADD_FAILURE() << log[i];
            return "";
        }
        std::string a = m_pPeer->Do("order plain sent 533");
        return ";" + (a.size() > 3 ? a.substr(3) : a) + ";";
    }
    static bool Has(const std::string& decoded, const std::string& item) {
        return decoded.find(";" + item + ";") != std::string::npos;
    }
    PeerControl* m_pPeer = nullptr;
};

TEST_F(Level2TicketPeer, BuySellShortAndCoverReachTheOrderServer) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    Pick(h, IDC_L2_ROUTE, "NSDQ");
    Pick(h, IDC_L2_ORDER_TYPE, "LMT");
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    SetButtonWidths(h, 90);
    Refresh(h);
    ASSERT_EQ(Field(h, IDC_L2_BUY), "Buy 10.05");
    struct Case {
        int nButton;
        const char* pszTif;
        const char* pszAccountType;
        const char* pszPref;  // the preferred maker ticked, or null
        int nAction;
        const char* pszPrice;
        int nAccountType;
        const char* pszAccountFlags;
    } kCases[] = {
        // The account may sell short: the record's account type reads cash or margin, its
        // account flags say so (0x04) and mark the orders that close a position (0x08): a sale
        // from a cash or margin account and a cover (a buy in the short account type).
        {IDC_L2_BUY, "Day", "Margin", nullptr, 1, "10.05", 0, "0x04"},
        {IDC_L2_SELL, "IOC", "Cash", "ARCA", 2, "10", 1, "0x0c"},
        {IDC_L2_SHORT_BUTTON, "Day", "Short", nullptr, 3, "10", 0, "0x04"},
        {IDC_L2_COVER, "Day+", "Margin", "NITE", 1, "10.05", 0, "0x0c"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nButton);
        Pick(h, IDC_L2_TIF, c.pszTif);
        Pick(h, IDC_L2_ACCOUNT_TYPE, c.pszAccountType);
        CheckDlgButton(h, IDC_L2_PREF_CHECK, c.pszPref ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemTextA(h, IDC_L2_PREF_MMID, c.pszPref ? c.pszPref : "");
        std::string sent = Press(h, c.nButton);
        EXPECT_TRUE(Has(sent, "symbol=IBM")) << sent;
        EXPECT_TRUE(Has(sent, "route=NSDQ")) << sent;
        EXPECT_TRUE(Has(sent, "account=ACC1")) << sent;
        EXPECT_TRUE(Has(sent, "shares=100")) << sent;
        EXPECT_TRUE(Has(sent, "action=" + std::to_string(c.nAction))) << sent;
        EXPECT_TRUE(Has(sent, std::string("price=") + c.pszPrice)) << sent;
        EXPECT_TRUE(Has(sent, "kind=2")) << sent;
        EXPECT_TRUE(Has(sent, "accttype=" + std::to_string(c.nAccountType))) << sent;
        EXPECT_TRUE(Has(sent, std::string("acctflags=") + c.pszAccountFlags)) << sent;
        // IOC travels as the record's order flag 0x02, its time in force then reads day.
        EXPECT_TRUE(Has(sent, "tif=0")) << sent;
        EXPECT_TRUE(Has(sent, std::string("oflags=") + (strcmp(c.pszTif, "IOC") == 0 ? "0x02" : "0x00"))) << sent;
        EXPECT_TRUE(Has(sent, std::string("ext=") + (strcmp(c.pszTif, "Day+") == 0 ? "1" : "0"))) << sent;
        // The preferred maker goes out in the record's sub-route field.
        EXPECT_TRUE(Has(sent, std::string("subroute=") + (c.pszPref ? c.pszPref : ""))) << sent;
        EXPECT_TRUE(Has(sent, std::string("prefflag=") + (c.pszPref ? "1" : "0"))) << sent;
        EXPECT_EQ(Level2DataOf(h)->Form.bAction, c.nAction) << "the form sent is the window's";
    }
    EXPECT_TRUE(Logged("Click Buy Button"));
    EXPECT_TRUE(Logged("Click Sell Button"));
    EXPECT_TRUE(Logged("Click BTC Button"));
}

TEST_F(Level2TicketPeer, AMarketOrderTakesTheLastPriceAndAnUnknownRouteSendsNothing) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    Pick(h, IDC_L2_ROUTE, "ARCA");
    Pick(h, IDC_L2_ORDER_TYPE, "MKT");
    SetDlgItemTextA(h, IDC_L2_VOLUME, "200");
    std::string sent = Press(h, IDC_L2_BUY);
    EXPECT_TRUE(Has(sent, "route=ARCA")) << sent;
    EXPECT_TRUE(Has(sent, "kind=1")) << sent;
    EXPECT_TRUE(Has(sent, "shares=200")) << sent;
    // A route the table no longer has: nothing leaves.
    strcpy(g_aRoutes[0].szName, "GONE");
    int nBefore = m_pPeer->Number("order plain sentcount 533");
    Click(h, IDC_L2_BUY);
    PollUntil([] { return false; }, 500);
    EXPECT_EQ(m_pPeer->Number("order plain sentcount 533"), nBefore);
}

// A volume or price no order carries is refused with its reason before anything else, and no
// order leaves: the good order pressed after them is the next one the server gets.
TEST_F(Level2TicketPeer, RefusedVolumesAndPricesSendNothingAndTheNextOrderIsTheFirstTheServerGets) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    Pick(h, IDC_L2_ROUTE, "NSDQ");
    Pick(h, IDC_L2_ORDER_TYPE, "LMT");
    Pick(h, IDC_L2_TIF, "Day");
    const std::string kCorrect = "/Please correct and resubmit order.";
    struct Case {
        const char *pszVolume, *pszPrice;
        std::string message;
    } kCases[] = {
        {"-100", "10.25", "Volume must be greater than zero." + kCorrect},
        {"0", "10.25", "Volume must be greater than zero." + kCorrect},
        {"-5", "10.25", "Volume must be greater than zero." + kCorrect},
        {"1e9", "10.25", "Volume contains an invalid entry." + kCorrect},
        {"12a", "10.25", "Volume contains an invalid entry." + kCorrect},
        {"100", "abc", "Price contains an invalid character." + kCorrect},
        {"100", "12a", "Price contains an invalid character." + kCorrect},
    };
    const int nBefore = m_pPeer->Number("order plain sentcount 533");
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszVolume) + " / " + c.pszPrice);
        SetDlgItemTextA(h, IDC_L2_VOLUME, c.pszVolume);
        SetDlgItemTextA(h, IDC_L2_PRICE, c.pszPrice);
        s_messages.clear();
        Click(h, IDC_L2_BUY);
        ASSERT_TRUE(PollUntil([] { return !s_messages.empty(); }, 10000)) << "no message";
        EXPECT_EQ(s_messages, std::vector<std::string>{c.message});
        EXPECT_EQ(Field(h, IDC_L2_VOLUME), c.pszVolume) << "the ticket stays as the trader left it";
        EXPECT_EQ(Field(h, IDC_L2_PRICE), c.pszPrice);
    }
    // The marker: it is the first order the server got since the refusals.
    SetDlgItemTextA(h, IDC_L2_VOLUME, "300");
    SetDlgItemTextA(h, IDC_L2_PRICE, "10.25");
    std::string sent = Press(h, IDC_L2_BUY);
    EXPECT_TRUE(Has(sent, "shares=300")) << sent;
    EXPECT_EQ(nBefore + 1, m_pPeer->Number("order plain sentcount 533"));
}

// "Duplicate Order Warning" on: the same order again while the "Sending order..." box of the
// first is shown asks before anything goes, and No keeps it; the next, other order goes.
TEST_F(Level2TicketPeer, TheSameOrderAgainAsksBeforeItGoesWhenTheDuplicateWarningIsOn) {
    struct Host {
        Host() { InstallFrameLinkHost(); }
        ~Host() {
            SetLinkHost(nullptr);
            SetLinkToolHooks(nullptr);
            DestroyStatusBalloon();
        }
    } host;
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    Level2DataOf(h)->Defaults.Flat.wDuplicateWarning = 1;
    ResetDuplicateOrderCheck();
    Pick(h, IDC_L2_ROUTE, "NSDQ");
    Pick(h, IDC_L2_ORDER_TYPE, "LMT");
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    std::string first = Press(h, IDC_L2_BUY);
    EXPECT_TRUE(Has(first, "shares=100")) << first;
    ASSERT_TRUE(g_hStatusBalloon) << "the first order's box is shown";
    int nSent = m_pPeer->Number("order plain sentcount 533");
    // The desk answers the question No (its boxes are logged, not shown).
    Click(h, IDC_L2_BUY);
    EXPECT_TRUE(Logged("Message Box(Info):Possible Duplicate Order. Are you sure you want to place this Order "));
    EXPECT_EQ(nSent, m_pPeer->Number("order plain sentcount 533")) << "the question comes before anything is sent";
    EXPECT_TRUE(Logged("Say No To Dup Order"));
    // The next order (another volume) goes, and it is the only one after the first.
    SetDlgItemTextA(h, IDC_L2_VOLUME, "300");
    std::string next = Press(h, IDC_L2_BUY);
    EXPECT_TRUE(Has(next, "shares=300")) << next;
    EXPECT_EQ(nSent + 1, m_pPeer->Number("order plain sentcount 533"));
}

} // namespace
