// The Orders window (view 13002) logged in to the peer as ACC1: the peer's order reports (853,
// 857) of ACC1 and ACC2 become rows of the window's table, read back by field; the peer's quotes
// (message 100 on the feed slot) fill Bid and Ask of live rows until the order is done; the row
// colours by state, the painted colour of a part-filled row, and the table's notifications.
#include "orders/OrdersFixture.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/Frame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PageViews.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "support/WinTest.h"
#include "PageViewsHost.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

template <size_t N> std::string S(const char (&f)[N]) { return std::string(f, strnlen(f, N)); }
std::string P(const char* p) { return p ? p : "(null)"; }

const float kCommissionPerShare = 0.01f;
const float kFeePerMillion = 20.0f;

// A row as the test reads it back.
struct Seen {
    std::string orderNo, symbol, price, stop, status, account;
    float fBid, fAsk, fTrail;
    double dNet, dFee, dCommission;
    int nCanceled, nColor;
};

class OrdersPageTest : public PageWindowTest {
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        if (HasFatalFailure()) return;
        g_PortfolioOptions = PortfolioOptionGlobals();
        g_NetCalcBlock.fCommissionPerShare = kCommissionPerShare;
        g_NetCalcBlock.fFeePerMillion = kFeePerMillion;
        g_NetCalcBlock.bNetCalc = 0;
    }
    void TearDown() override
    {
        if (HWND h = FindOrdersWindow()) DestroyWindow(h);
        if (HWND h = FindPortfolioWindow()) DestroyWindow(h);
        for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION})
            SetOrderEventHandler(nEvent, nullptr);
        SetLoginReplyStore(nullptr);
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            if (g_ConPort[CON_FEED].bSocketOpen) StopSlot(CON_FEED);
            DrainQuoteQueue();
            CspShutdown();
            delete m_pPeer;
            m_pPeer = nullptr;
        }
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        g_Host.pfnInitViewRecords = nullptr;
        g_Host.pfnFreeViewRecords = nullptr;
        OrdersTest::TearDown();
    }
    // The order link (plain) and the feed link (zlib) to the peer, logged in as ACC1.
    bool ConnectPeer()
    {
        StartLinkLayer();
        if (PeerPort("plain") == 0) return false;
        m_pPeer = new PeerControl();
        EXPECT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        EXPECT_EQ("", ConnectPlainSlotOnce(*m_pPeer, CON_MONITOR));
        InstallFrameOrderHost();
        DrainQuoteQueue();
        StartFeedClient();
        ConnectPeerSlot(m_pPeer, CON_FEED, "zlib", true);
        EXPECT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
        EXPECT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
        return true;
    }
    // One report of an order: "report TYPE ACCOUNT SYMBOL ORDERNO k=v ...".
    void Report(int nType, const std::string& account, const std::string& symbol, const std::string& orderNo,
                const std::string& fields)
    {
        ASSERT_TRUE(m_pPeer->Ok("order plain report " + std::to_string(nType) + " " + account + " " + symbol + " " +
                                orderNo + " " + fields));
    }
    // A quote of the symbol on the feed: bid and ask in cents.
    void Quote(const std::string& symbol, int nBidCents, int nAskCents)
    {
        std::string body = "\x0e" + symbol + "f2b" + std::to_string(nBidCents) + "a" + std::to_string(nAskCents) +
                           "j100k100";
        ASSERT_TRUE(m_pPeer->Ok("send zlib 100 " + Hex(body)));
    }
    bool WaitRows(int n)
    {
        return PollUntil([&] {
            PumpQuoteMessages();
            return Rows() >= n;
        });
    }
    HWND Open()
    {
        m_hWnd = OpenOrdersWindow(nullptr, 1);
        m_hTable = m_hWnd ? GetDlgItem(m_hWnd, IDC_ORDERS_TABLE) : nullptr;
        m_t = WtFromWindow(m_hTable);
        return m_hWnd;
    }
    int Rows() { return m_t ? WtGet(m_t, WT_ROW_COUNT, 0, nullptr) : 0; }
    // The row at a display position.
    ORDERSREC1 At(int nPos)
    {
        ORDERSREC1 r;
        memset(&r, 0, sizeof r);
        WtDo(m_t, WT_ROW_READAT, nPos, &r);
        return r;
    }
    int PhysicalRow(int nPos) { return WtGetRowAt(m_t, 0, nPos); }
    Seen Read(int nPos)
    {
        ORDERSREC1 r = At(nPos);
        return {S(r.Common.szOrderNo), P(r.Common.pszSymbol), S(r.Common.szPrice), S(r.szStop), P(r.Common.pszStatus),
                P(r.Common.pszAccount), r.Common.fBid, r.Common.fAsk, r.fTrailAmt, r.dNet, r.dFee, r.dCommission,
                r.nCanceled, WtGet(m_t, WT_ROW_COLOR, PhysicalRow(nPos), nullptr)};
    }
    int PositionOf(const std::string& orderNo)
    {
        for (int i = 0; i < Rows(); ++i)
            if (S(At(i).Common.szOrderNo) == orderNo) return i;
        return -1;
    }
    bool Subscribed(const char* pszSymbol) { return FindQuoteSubscriptionKey(pszSymbol, 0, reinterpret_cast<intptr_t>(m_hTable)) >= 0; }
    void Notify(int nCode) { SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_ORDERS_TABLE, nCode), reinterpret_cast<LPARAM>(m_hTable)); }

    PeerControl* m_pPeer = nullptr;
    HWND m_hWnd = nullptr, m_hTable = nullptr;
    tdWinTableRec* m_t = nullptr;
};

// The order number text of a report, the key by which rows are found.
std::string No(int n)
{
    char sz[20];
    snprintf(sz, sizeof sz, "20261217-%06d", n);
    return sz;
}

// The peer's day of orders for ACC1 and ACC2, read back by field: ACC1's only, newest on top,
// "MKT", "****", Trail 0.5 from a peg at 20.5 and from a trailing stop, Net $ and Fee by side,
// Bid and Ask from the peer's quotes on live rows and 0 on done ones.
TEST_F(OrdersPageTest, ThePeersOrdersFillTheWindowNewOnTop)
{
    if (!ConnectPeer()) GTEST_SKIP() << "the server peer is not running";
    // A quote of IBM arrives before its orders; the rows take it as they are built.
    char szIbm[] = "IBM";
    ASSERT_GT(SubscribeSymbol(szIbm), 0);
    Quote("IBM", 16340, 16360);
    ASSERT_TRUE(PollUntil([] {
        PumpQuoteMessages();
        return GetEffectiveAsk(LookupSymbolIndex("IBM", 0)) > 163.5f;
    }));
    ASSERT_TRUE(Open());
    const std::string kLimit = "kind=2 stop=-1 time=09:30:01 ";
    struct Case {
        int nType;
        const char* pszAccount;
        const char* pszSymbol;
        int nNo;
        std::string fields;
    };
    const Case kCases[] = {
        {857, "ACC1", "IBM", 101, kLimit + "action=1 shares=500 price=163.0 state=0 pending=500"},
        {857, "ACC2", "MSFT", 102, kLimit + "action=1 shares=100 price=374.0 state=0 pending=100"},
        {853, "ACC1", "MSFT", 103, "kind=1 stop=-1 action=2 shares=300 state=2 executed=300 avg=374.05"},
        {857, "ACC1", "AAPL", 104, "kind=3 format=0x400 stopkind=1 stop=192.5 action=1 shares=200 price=0 state=-2 pending=200"},
        {857, "ACC1", "INTC", 105, kLimit + "action=1 shares=100 price=47.0 offset=20.5 state=0 pending=100"},
        {857, "ACC1", "KO", 106, "kind=3 format=0x400 stopkind=2 stop=0.5 action=2 shares=100 state=0 pending=100"},
        {857, "ACC1", "JPM", 107, kLimit + "action=1 shares=100 price=168.0 state=8"},
        {853, "ACC1", "IBM", 108, kLimit + "action=3 shares=500 price=163.2 state=1 pending=300 executed=200 avg=163.1"},
        {857, "ACC1", "AAPL", 109, kLimit + "action=2 shares=100 price=191.0 state=0 replaces=2 pending=100"},
        {857, "ACC1", "CSCO", 110, kLimit + "action=1 shares=100 price=50.0 state=4 canceled=100"},
    };
    for (const Case& c : kCases) Report(c.nType, c.pszAccount, c.pszSymbol, No(c.nNo), c.fields);
    ASSERT_TRUE(WaitRows(9)) << Rows();
    ASSERT_EQ(9, Rows()) << "ACC2's order has no row";

    // Newest first: 110 on top, 101 at the bottom.
    const int kOrder[] = {110, 109, 108, 107, 106, 105, 104, 103, 101};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(No(kOrder[i]), Read(i).orderNo) << i;
        EXPECT_EQ("ACC1", Read(i).account) << i;
    }
    const double dSellValue = 300 * 374.05, dSellFee = dSellValue * 0.000001 * kFeePerMillion;
    const double dShortValue = 200 * 163.1, dShortFee = dShortValue * 0.000001 * kFeePerMillion;
    struct Want {
        int nNo;
        const char *pszPrice, *pszStop, *pszStatus;
        float fBid, fAsk, fTrail;
        double dNet, dFee, dCommission;
        int nCanceled, nColor;
    };
    const Want kWant[] = {
        {101, "163.00", "****", "Confirmed", 163.4f, 163.6f, 0, 0, 0, 0, 0, ORDERS_COLOR_WORKING},
        {103, "MKT", "****", "Filled", 0, 0, 0, dSellValue - dSellFee - 3.0, dSellFee, 3.0, 0, ORDERS_COLOR_DONE},
        {104, "0.00", "192.50", "Received", 0, 0, 0, 0, 0, 0, 0, ORDERS_COLOR_STOP},
        {105, "47.00", "****", "Confirmed", 0, 0, 0.5f, 0, 0, 0, 0, ORDERS_COLOR_WORKING},
        {106, "0.00", "0.50", "Confirmed", 0, 0, 0.5f, 0, 0, 0, 0, ORDERS_COLOR_WORKING},
        {107, "168.00", "****", "Rejected", 0, 0, 0, 0, 0, 0, 0, ORDERS_COLOR_OTHER},
        {108, "163.20", "****", "Part Fill", 163.4f, 163.6f, 0, dShortValue - dShortFee - 2.0, dShortFee, 2.0, 0,
         ORDERS_COLOR_DONE},
        {109, "191.00", "****", "(CR2)Confirmed", 0, 0, 0, 0, 0, 0, 0, ORDERS_COLOR_WORKING},
        {110, "50.00", "****", "Canceled", 0, 0, 0, 0, 0, 0, 100, ORDERS_COLOR_OTHER},
    };
    for (const Want& w : kWant) {
        SCOPED_TRACE(w.nNo);
        int nPos = PositionOf(No(w.nNo));
        ASSERT_GE(nPos, 0);
        Seen s = Read(nPos);
        EXPECT_EQ(w.pszPrice, s.price);
        EXPECT_EQ(w.pszStop, s.stop);
        EXPECT_EQ(w.pszStatus, s.status);
        EXPECT_FLOAT_EQ(w.fBid, s.fBid);
        EXPECT_FLOAT_EQ(w.fAsk, s.fAsk);
        EXPECT_FLOAT_EQ(w.fTrail, s.fTrail);
        // The commission per share is a float: cents of money, not the last digits, are compared.
        EXPECT_NEAR(w.dNet, s.dNet, 1e-4);
        EXPECT_NEAR(w.dFee, s.dFee, 1e-9);
        EXPECT_NEAR(w.dCommission, s.dCommission, 1e-4);
        EXPECT_EQ(w.nCanceled, s.nCanceled);
        EXPECT_EQ(w.nColor, s.nColor);
    }
    // A buy's Net $ is its value plus commission and its fee stays 0: IBM's first order fills.
    Report(853, "ACC1", "IBM", No(101), kLimit + "action=1 shares=500 price=163.0 state=2 executed=500 avg=163.0");
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        return Read(PositionOf(No(101))).status == "Filled";
    }));
    Seen filled = Read(PositionOf(No(101)));
    EXPECT_NEAR(500 * 163.0 + 5.0, filled.dNet, 1e-4);
    EXPECT_EQ(0, filled.dFee);
    EXPECT_EQ(0, filled.fBid) << "a done order shows no quote";
    EXPECT_EQ(0, filled.fAsk);
    EXPECT_EQ(9, Rows()) << "a known order keeps its row";
    EXPECT_EQ(No(110), Read(0).orderNo) << "and its place";
}

// Live rows follow the peer's quotes; a done order's row drops its subscriptions and keeps 0.
TEST_F(OrdersPageTest, LiveRowsFollowTheQuotesUntilDone)
{
    if (!ConnectPeer()) GTEST_SKIP() << "the server peer is not running";
    ASSERT_TRUE(Open());
    Report(857, "ACC1", "ORCL", No(201), "kind=2 stop=-1 action=1 shares=100 price=105.0 state=0 pending=100");
    ASSERT_TRUE(WaitRows(1));
    EXPECT_TRUE(Subscribed("ORCL"));
    Quote("ORCL", 10560, 10570);
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        return Read(0).fAsk > 105.6f;
    }));
    EXPECT_FLOAT_EQ(105.6f, Read(0).fBid);
    EXPECT_FLOAT_EQ(105.7f, Read(0).fAsk);
    // Cancelled: Bid and Ask 0, no subscription left, and a later quote changes nothing.
    Report(857, "ACC1", "ORCL", No(201), "kind=2 stop=-1 action=1 shares=100 price=105.0 state=4 canceled=100");
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        return Read(0).status == "Canceled";
    }));
    EXPECT_EQ(0, Read(0).fBid);
    EXPECT_EQ(0, Read(0).fAsk);
    EXPECT_FALSE(Subscribed("ORCL"));
    Quote("ORCL", 10580, 10590);
    ASSERT_TRUE(PollUntil([] {
        PumpQuoteMessages();
        return GetEffectiveAsk(LookupSymbolIndex("ORCL", 0)) > 105.8f;
    }));
    EXPECT_EQ(0, Read(0).fAsk);
}

// The colour index by state, without and with the Portfolio window open.
TEST_F(OrdersPageTest, RowColourByState)
{
    auto order = [](int nStatus, int nShares, int nPending, int nExecuted, int nReplaces, int nStopKind,
                    bool bOvernight) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        o.nStatusCode = nStatus;
        o.nShares = nShares;
        o.anTrade244[0] = nPending;
        o.anTrade244[1] = nExecuted;
        o.nTrade162 = nReplaces;
        o.nTrade160 = nStopKind;
        if (nReplaces) o.bOrderFlags |= KDF_OF_REPLACED;
        if (bOvernight) o.bOrderFlags |= KDF_OF_OVERNIGHT;
        return o;
    };
    struct Case {
        const char* pszWhat;
        KDF_ORDER_REC o;
        int nWithout, nWith;
    };
    const Case kCases[] = {
        {"filled", order(2, 500, 0, 500, 0, 0, false), 2, 2},
        {"filled after a replace", order(2, 500, 0, 500, 2, 0, false), 3, 3},
        {"part fill", order(1, 500, 300, 200, 0, 0, false), 2, 0},
        {"part fill of a replaced order, still open", order(1, 500, 300, 200, 1, 0, false), 4, 4},
        {"cancelled after a part fill", order(4, 500, 0, 200, 0, 0, false), 2, 2},
        {"confirmed", order(0, 500, 500, 0, 0, 0, false), 4, 4},
        {"confirmed after a replace", order(0, 500, 500, 0, 1, 0, false), 4, 4},
        {"placed", order(-1, 500, 500, 0, 0, 0, false), 5, 5},
        {"placed after a replace", order(-1, 500, 500, 0, 1, 0, false), 3, 3},
        {"received stop", order(-2, 500, 500, 0, 0, 1, false), 6, 6},
        {"received trailing stop", order(-2, 500, 500, 0, 0, 2, false), 6, 6},
        {"received stop after a replace", order(-2, 500, 500, 0, 1, 1, false), 5, 5},
        {"received limit", order(-2, 500, 500, 0, 0, 0, false), 5, 5},
        {"cancelled", order(4, 500, 0, 0, 0, 0, false), 5, 5},
        {"rejected", order(8, 500, 0, 0, 0, 0, false), 5, 5},
        {"overnight with executions", order(1, 500, 300, 200, 0, 0, true), 1, 1},
        {"overnight without executions", order(0, 500, 500, 0, 0, 0, true), 4, 4},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.nWithout, GetOrdersRowColor(nullptr, &c.o)) << c.pszWhat;
    ASSERT_TRUE(OpenPortfolioWindow(nullptr));
    for (const Case& c : kCases) EXPECT_EQ(c.nWith, GetOrdersRowColor(nullptr, &c.o)) << c.pszWhat << " (Portfolio open)";
}

// Orders of the store replayed into a window opened later; a part-filled row painted in its
// colour entry; the window opened by the frame's opener of view type 44, the open one activated.
class OrdersWindowTest : public OrdersPageTest {
protected:
    // An order of ACC1 written into the store and published as a new order.
    int Store(const char* pszOrderNo, const char* pszSymbol, int nStatus, int nShares, int nPending, int nExecuted)
    {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        snprintf(o.szOrderNo, sizeof o.szOrderNo, "%s", pszOrderNo);
        int nId = g_Kdf.GetOrderRec(0, &o);
        EXPECT_GT(nId, 0);
        o.nOrderId = nId;
        char szSym[20];
        snprintf(szSym, sizeof szSym, "%s", pszSymbol);
        o.nSymbolIndex = SubscribeSymbol(szSym);
        o.nKeyLow = 20261217;
        o.nKeyHigh = atoi(pszOrderNo + 9);
        o.nStatusCode = nStatus;
        o.nAction = 1;
        o.nType = 2;
        o.fPrice = 10.0f;
        o.fStopPrice = -1.0f;
        o.nShares = nShares;
        o.anTrade244[0] = nPending;
        o.anTrade244[1] = nExecuted;
        g_Kdf.AddString(IDF_P_ACCOUNT, "ACC1", &o.pszAccount);
        g_Kdf.AddString(IDF_P_ORDER_STATUS, nStatus == 1 ? "Part Fill" : "Confirmed", &o.pszOrderStatus);
        EXPECT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
        KDF_TASK ev;
        memset(&ev, 0, sizeof ev);
        ev.nKind = 1;
        ev.pData = &o;
        g_Kdf.PublishKdfEvent(&ev);
        return nId;
    }
};

TEST_F(OrdersWindowTest, StoredOrdersAreReplayedAndAPartFillIsPaintedInItsColour)
{
    Store("20261217-000301", "DELL", 0, 100, 100, 0);
    Store("20261217-000302", "HPQ", 1, 500, 300, 200);
    ASSERT_TRUE(Open());
    ASSERT_EQ(2, Rows()) << "the store replays its orders into the new window";
    EXPECT_EQ("20261217-000302", Read(0).orderNo);
    // Colour entries whose backgrounds tell the rows apart.
    const COLORREF kPart = RGB(250, 220, 120), kWorking = RGB(120, 200, 250);
    WtSetColorIndexColors(m_t, ORDERS_COLOR_DONE, RGB(0, 0, 0), kPart);
    WtSetColorIndexColors(m_t, ORDERS_COLOR_WORKING, RGB(0, 0, 0), kWorking);
    ASSERT_EQ(ORDERS_COLOR_DONE, Read(0).nColor);
    ASSERT_EQ(ORDERS_COLOR_WORKING, Read(1).nColor);
    WtSet(m_t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_HIGHLIGHT, 0);
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    WtClearFocus(m_t);
    Pixels px = CaptureClient(m_hTable);
    ASSERT_FALSE(px.Empty());
    ShotIfAsked(m_hWnd, "orders_part_fill");
    EXPECT_GT(px.Count(kPart), 200) << "the part-filled row";
    EXPECT_GT(px.Count(kWorking), 200) << "the working row";
    // A new order comes on top.
    Store("20261217-000303", "DELL", 0, 100, 100, 0);
    ASSERT_EQ(3, Rows());
    EXPECT_EQ("20261217-000303", Read(0).orderNo);
}

TEST_F(OrdersWindowTest, TheFramesOpenerOpensTheWindowOnce)
{
    InstallPortfolioOpeners();
    HWND h = CallViewOpener(VT_ORDERS, nullptr, 0, nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(h, FindOrdersWindow());
    EXPECT_EQ(h, CallViewOpener(VT_ORDERS, nullptr, 0, nullptr)) << "the open window is activated";
    char sz[64] = "";
    GetWindowTextA(h, sz, sizeof sz);
    EXPECT_STREQ("Orders-ACC1", sz);
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(624, rc.right - rc.left);
    EXPECT_EQ(473, rc.bottom - rc.top);
    DestroyWindow(h);
    EXPECT_EQ(nullptr, FindOrdersWindow());
    Store("20261217-000304", "DELL", 0, 100, 100, 0);
}

// The table's notifications: the popup menu's item states, a header double click sorting by
// the column, a Strategy-column click on a row without an order, a focus change.
TEST_F(OrdersWindowTest, TableNotifications)
{
    Store("20261217-000401", "MSFT", 0, 100, 100, 0);
    Store("20261217-000402", "AAPL", 0, 100, 100, 0);
    int nSpread = Store("20261217-000403", "CSCO", 0, 100, 100, 0);
    // The third order is a spread order: its route's entry marks spread routes (flag bits 0x20
    // and 0x40 of its last order-type line).
    // The fourth order's route record has bit 0x10 of the route bits (flags 0x80 and 0x100).
    std::vector<tdRouteEntry> kept(g_aRoutes, g_aRoutes + 3);
    memset(g_aRoutes, 0, 3 * sizeof g_aRoutes[0]);
    strcpy(g_aRoutes[0].szName, "SPRD");
    g_aRoutes[0].aszList21[ROUTE_LIST_ITEMS - 1][0] = 0x60;
    strcpy(g_aRoutes[1].szName, "RB10");
    g_aRoutes[1].nFlags = 0x180;
    struct Restore {
        std::vector<tdRouteEntry>& v;
        ~Restore() { memcpy(g_aRoutes, v.data(), v.size() * sizeof g_aRoutes[0]); }
    } restore{kept};
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    ASSERT_GT(g_Kdf.GetOrderRec(nSpread, &o), 0);
    g_Kdf.AddString(IDF_P_ECN_ID, "SPRD", &o.pszEcnId);
    ASSERT_GE(g_Kdf.WriteOrderRec(nSpread, &o), 0);
    int nBits = Store("20261217-000404", "INTC", 0, 100, 100, 0);
    memset(&o, 0, sizeof o);
    ASSERT_GT(g_Kdf.GetOrderRec(nBits, &o), 0);
    g_Kdf.AddString(IDF_P_PREF_ECN, "RB10", &o.pszPrefEcn);
    ASSERT_GE(g_Kdf.WriteOrderRec(nBits, &o), 0);
    ASSERT_TRUE(Open());
    ASSERT_EQ(4, Rows());

    // 59 on the ordinary order, the spread order and the order whose route has bit 0x10.
    struct Case {
        const char* pszOrderNo;
        UINT u9006, u6918, u14200;
    };
    const Case kCases[] = {{"20261217-000401", MF_ENABLED, MF_ENABLED, MF_GRAYED},
                           {"20261217-000403", MF_GRAYED, MF_ENABLED, MF_GRAYED},
                           {"20261217-000404", MF_GRAYED, MF_ENABLED, MF_GRAYED}};
    for (const Case& c : kCases) {
        int nPos = PositionOf(c.pszOrderNo);
        ASSERT_GE(nPos, 0);
        m_t->eventCell = {0, PhysicalRow(nPos), 0};
        Notify(WTN_POPUPMENU);
        EXPECT_EQ(c.u9006, (UINT)WtGetMenuItemState(m_t, 0, 9006) & MF_GRAYED) << c.pszOrderNo;
        EXPECT_EQ(c.u9006, (UINT)WtGetMenuItemState(m_t, 0, 9082) & MF_GRAYED) << c.pszOrderNo;
        EXPECT_EQ(c.u6918, (UINT)WtGetMenuItemState(m_t, 0, 6918) & MF_GRAYED) << c.pszOrderNo;
        EXPECT_EQ(c.u14200, (UINT)WtGetMenuItemState(m_t, 0, 14200) & MF_GRAYED) << c.pszOrderNo;
    }

    // 515 on the Symbol column's header: sorted by symbol.
    int nSymbolCol = WtFindColumn(m_t, 16052, 0);
    ASSERT_GE(nSymbolCol, 0);
    m_t->eventCell = {0, -1, nSymbolCol};
    Notify(WTN_LBUTTONDBLCLK);
    ASSERT_TRUE(PumpUntil([&] { return Read(0).symbol == "AAPL"; }));
    EXPECT_EQ("CSCO", Read(1).symbol);
    EXPECT_EQ("INTC", Read(2).symbol);
    EXPECT_EQ("MSFT", Read(3).symbol);

    // 513 on the Strategy column of a row whose order id is lost: logged, nothing opened.
    int nStrategyCol = WtFindColumn(m_t, 1032, 0);
    ASSERT_GE(nStrategyCol, 0);
    ORDERSREC1 r = At(0);
    r.Common.iOrderId = 0;
    ASSERT_GE(WtDo(m_t, WT_ROW_WRITE, PhysicalRow(0), &r), 0);
    m_t->eventCell = {0, PhysicalRow(0), nStrategyCol};
    Notify(WTN_LBUTTONDOWN);
    EXPECT_TRUE(Logged("OrderId ERROR on WTN_LBUTTONDOWN")) << "the row's lost order id";

    // 16: the focus row's symbol goes to the page's link group; the page's colour block takes the
    // window as its owner.
    {
        PageBlock b(m_hWnd);
        ASSERT_TRUE(b.whole());
        b.colors()->nOwnerWindow = 0;
    }
    m_t->eventCell = {0, PhysicalRow(3), 0};
    Notify(WTN_FOCUSCHANGED);
    PageBlock b(m_hWnd);
    ASSERT_TRUE(b.whole());
    EXPECT_EQ(static_cast<int32_t>(reinterpret_cast<INT_PTR>(m_hWnd)), b.colors()->nOwnerWindow);
}

} // namespace

namespace {

// The demo peer's day of orders (trade lists of one record, as the demo's trading link gets
// them) arrives in an Orders window opened beside the Portfolio window: the other account's order
// never shows, the login account's twelve reports leave six rows, newest on top.
TEST_F(OrdersPageTest, TheDemoDayOfOrders)
{
    if (!ConnectPeer()) GTEST_SKIP() << "the server peer is not running";
    ASSERT_TRUE(OpenPortfolioWindow(nullptr));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(m_pPeer->Ok("order plain blotter ACC1 USER1 DOM1"));
    ASSERT_TRUE(WaitRows(6)) << Rows();
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        return Read(PositionOf("20261219-000904")).status == "Canceled";
    }));
    EXPECT_EQ(6, Rows());
    EXPECT_EQ("20261219-000907", Read(0).orderNo) << "the reject came last of the new orders";
    EXPECT_EQ("Filled", Read(PositionOf("20261219-000901")).status);
    EXPECT_EQ("(CR2)Confirmed", Read(PositionOf("20261219-000905")).status);
    EXPECT_FLOAT_EQ(0.5f, Read(PositionOf("20261219-000905")).fTrail);
}

} // namespace

namespace {

// A task without its order, the order's account or the table is refused with the store's fail
// code and its line in the log; another account's order is no row.
TEST_F(OrdersWindowTest, BadTasksAreRefusedAndLogged)
{
    ASSERT_TRUE(Open());
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    KDF_TASK task;
    memset(&task, 0, sizeof task);
    task.hWnd = m_hTable;
    task.nUser1 = static_cast<int>(reinterpret_cast<intptr_t>(m_t));
    task.nUser2 = -1;
    EXPECT_EQ(KDF_ERR_FAIL, EQ_OrdersSvcTask(&task));
    EXPECT_TRUE(Logged("EQOrders,(") && Logged("EQ_OrdersSvcTask: invalid pKdfOrder KDFAPI RETCODE:1073741824"));
    task.pData = &o;
    EXPECT_EQ(KDF_ERR_FAIL, EQ_OrdersSvcTask(&task));
    EXPECT_TRUE(Logged("EQ_OrdersSvcTask: invalid pAccount"));
    g_Kdf.AddString(IDF_P_ACCOUNT, "ACC2", &o.pszAccount);
    task.nUser1 = 0;
    EXPECT_EQ(KDF_ERR_FAIL, EQ_OrdersSvcTask(&task));
    EXPECT_TRUE(Logged("EQ_OrdersSvcTask: invalid pTask->pUser"));
    task.nUser1 = static_cast<int>(reinterpret_cast<intptr_t>(m_t));
    EXPECT_EQ(0, EQ_OrdersSvcTask(&task));
    EXPECT_EQ(0, Rows()) << "another account's order";
    EXPECT_EQ(KDF_ERR_FAIL, EQ_OrdersSvcTask(nullptr));
}

} // namespace

namespace {

// With "Single Line Option Spreads" on, the parent of a complex option order has no row of its
// own when its symbol is of product kind 1 or 2; of another kind, or with the option off, it has.
TEST_F(OrdersWindowTest, SingleLineSpreadsHideAnOptionSpreadsParent)
{
    struct Case {
        bool bSingle;
        int nKind;
        int nRows;
    };
    const Case kCases[] = {{true, 1, 0}, {true, 2, 0}, {true, 0, 1}, {false, 1, 1}};
    int nNo = 500;
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bSingle << " kind " << c.nKind);
        g_PortfolioOptions.bSingleLineSpreads = c.bSingle;
        ASSERT_TRUE(Open());
        char szNo[20];
        snprintf(szNo, sizeof szNo, "20261217-%06d", ++nNo);
        int nId = Store(szNo, "~SPRD_2", 0, 10, 10, 0);
        WtClearRows(m_t, 0);
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        ASSERT_GT(g_Kdf.GetOrderRec(nId, &o), 0);
        o.nOrderId = nId;
        o.nFamilyLink1 = nId; // a first leg: the parent has child orders
        g_Kdf.AddString(IDF_P_PARENT_ORDERNO, szNo, &o.pszParentOrderNo);
        ASSERT_TRUE(QExt);
        QExt[o.nSymbolIndex].eProductType = c.nKind;
        KDF_TASK task;
        memset(&task, 0, sizeof task);
        task.pData = &o;
        task.hWnd = m_hTable;
        task.nUser1 = static_cast<int>(reinterpret_cast<intptr_t>(m_t));
        task.nUser2 = -1;
        EXPECT_EQ(0, EQ_OrdersSvcTask(&task));
        EXPECT_EQ(c.nRows, Rows());
        QExt[o.nSymbolIndex].eProductType = 0;
        DestroyWindow(m_hWnd);
    }
    g_PortfolioOptions.bSingleLineSpreads = false;
}

} // namespace
