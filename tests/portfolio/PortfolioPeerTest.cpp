// The frame's order host over a real slot: the peer's executions and positions reach the
// Portfolio window's rows through the handlers the portfolio registers.
#include "portfolio/PortfolioRowsFixture.h"

#include <algorithm>

#include "frame/Frame.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/OrderHost.h"
#include "links/CmdLink.h"
#include "links/Listen.h"
#include "links/LinkHost.h"
#include "links/LoginRecord.h"
#include "links/PeerLink.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "portfolio/OrderTexts.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/TradeReports.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountTable.h"

using namespace kdtest;

namespace {

class PortfolioPeerTest : public PortfolioRowsTest {
protected:
    void SetUp() override
    {
        PortfolioRowsTest::SetUp();
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_EQ("", ConnectPlainSlotOnce(*m_pPeer, CON_MONITOR));
        InstallFrameOrderHost();
    }
    void TearDown() override
    {
        for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION})
            SetOrderEventHandler(nEvent, nullptr);
        SetLoginReplyStore(nullptr);
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            delete m_pPeer;
        }
        PortfolioRowsTest::TearDown();
    }
    PeerControl* m_pPeer = nullptr;
};

TEST_F(PortfolioPeerTest, ExecutionsAndPositionsFillThePages)
{
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
    ASSERT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
    // An execution report (853) becomes an Order Details row of the Portfolio window.
    ASSERT_TRUE(m_pPeer->Ok("order plain exec 853 ACC1 IBM 20261217-000123 0"));
    ASSERT_TRUE(PollUntil([&] { return Rows(m_hPortfolio, PORT_TABLE_ORDER_DETAILS) >= 1; }));
    std::vector<DETAILREC> d = RowsOf<DETAILREC>(m_hPortfolio, PORT_TABLE_ORDER_DETAILS);
    ASSERT_EQ(1u, d.size());
    EXPECT_EQ("20261217-000123", S(d[0].OrderNoLong));
    EXPECT_EQ("IBM", S(d[0].szSymbol));
    EXPECT_EQ(1, Rows(m_hDetails, PORT_TABLE_ORDER_DETAILS)) << "and of the Order Details window";

    // A short position of 200 held overnight (559) becomes one Open Positions row.
    ASSERT_TRUE(m_pPeer->Ok("order plain position 559 ACC1 MSFT 0 2 0 0 200 50.5"));
    ASSERT_TRUE(PollUntil([&] { return Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS) >= 1; }));
    std::vector<OPENREC> o = RowsOf<OPENREC>(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS);
    ASSERT_EQ(1u, o.size());
    EXPECT_EQ("MSFT", S(o[0].Symbol));
    EXPECT_EQ("Shrt-OV", S(o[0].AccType));
    EXPECT_EQ(-200, o[0].Position);
    EXPECT_FLOAT_EQ(50.5f, o[0].fCostPrice);
    EXPECT_EQ("ACC1", S(o[0].Account));
}

// An execution of the login account on its link is a live report: the fill it carries is the
// one the alert, the Level II book and the status line take (a replayed one is not).
TEST_F(PortfolioPeerTest, ALoginAccountsExecutionIsALiveReport)
{
    strcpy(g_szLoginAccount, "ACC1");
    SetLiveExecutionsBegun(false);
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
    ASSERT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
    ASSERT_TRUE(m_pPeer->Ok("order plain report 853 ACC1 IBM 20261219-000401 state=1 action=1 kind=2 "
                            "shares=100 pending=60 executed=40 last=40 lastpx=10.5 avg=10.5 price=10.5 time=09:30:11"));
    EXPECT_TRUE(PollUntil([] { return LiveExecutionsBegun(); }));
    EXPECT_EQ(1, LastReportedState()) << "a part fill";
    g_szLoginAccount[0] = 0;
}

// One execution of the login account counts once in the day's totals, however many ways it
// reaches the order record: the monitor's rows, the live report, and the same fill sent first as
// 857 and then as 853. Its fill alert still shows; a later fill of the order adds only itself.
TEST_F(PortfolioPeerTest, AnExecutionCountsOnceInTheDaysTotals)
{
    strcpy(g_szLoginAccount, "ACC1");
    SetLiveExecutionsBegun(false);
    memset(g_NetCalcBlock.adToday, 0, sizeof g_NetCalcBlock.adToday);
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
    ASSERT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
    const char* kPart = "ACC1 IBM 20261219-000411 state=1 action=1 kind=2 shares=100 pending=60 executed=40 "
                        "last=40 lastpx=10.5 avg=10.5 price=10.5 time=09:30:11";
    auto fills = [](const char* pszText) {
        return std::count_if(LogLines().begin(), LogLines().end(),
                             [&](const std::string& l) { return l.find(pszText) != std::string::npos; });
    };
    for (const char* pszType : {"857", "853"})
        ASSERT_TRUE(m_pPeer->Ok(std::string("order plain report ") + pszType + " " + kPart));
    ASSERT_TRUE(PollUntil([&] { return fills("Fill report: 20261219-000411 40") >= 2; })) << "the fill alert of each";
    EXPECT_DOUBLE_EQ(g_NetCalcBlock.adToday[0], 40 * 10.5);
    EXPECT_TRUE(g_NetCalcBlock.dwChanged & TT_TODAY_BUY);
    ASSERT_TRUE(m_pPeer->Ok("order plain report 853 ACC1 IBM 20261219-000411 state=2 action=1 kind=2 shares=100 "
                            "pending=0 executed=100 last=60 lastpx=11 avg=10.8 price=10.5 time=09:30:12"));
    ASSERT_TRUE(PollUntil([&] { return fills("Fill report: 20261219-000411 60") >= 1; }));
    EXPECT_DOUBLE_EQ(g_NetCalcBlock.adToday[0], 40 * 10.5 + 60 * 11.0);
    g_szLoginAccount[0] = 0;
}

// The account refresh: the account's orders leave the base, the server is asked for the account
// again (506, as the peer decodes it) and answers with its details block, which the base keeps;
// while the account is being refreshed a second refresh asks nothing. The automatic refresh
// flag follows SetAccountRefresh.
TEST_F(PortfolioPeerTest, RefreshingTheAccountAsksTheServerAgainOnce)
{
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
    ASSERT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
    ASSERT_GE(FindAccount("ACC1", 1), 0);
    SetAccountFlag("ACC1", 3, 0);
    ASSERT_TRUE(m_pPeer->Ok("order plain exec 857 ACC1 IBM 20261217-000201"));
    ASSERT_TRUE(m_pPeer->Ok("order plain exec 857 ACC1 MSFT 20261217-000202"));
    ASSERT_TRUE(PollUntil([] { return CountAccountSubBase("ACC1", SUB_ORDERS) == 2; }));
    ASSERT_TRUE(m_pPeer->Ok("details506 plain ACC1 184=100000 128=200000"));
    ASSERT_EQ("OK 0", m_pPeer->Do("details506 plain"));

    RefreshCurrentAccount();
    EXPECT_EQ(0, CountAccountSubBase("ACC1", SUB_ORDERS)) << "the orders go before the server is asked";
    EXPECT_EQ(1, GetAccountFlag("ACC1", 3));
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Do("details506 plain") != "OK 0"; }));
    EXPECT_EQ("OK 1 ACC1 DOM1 67", m_pPeer->Do("details506 plain"));
    auto Value = [](int nAt) {
        const uint8_t* p = GetDbAccountDetails("ACC1");
        double d = 0;
        if (p) memcpy(&d, p + nAt, sizeof d);
        return d;
    };
    ASSERT_TRUE(PollUntil([&] { return Value(184) == 100000.0; })) << "the answer's details block";
    EXPECT_DOUBLE_EQ(200000.0, Value(128));

    // Being refreshed: nothing is emptied or asked.
    ASSERT_TRUE(m_pPeer->Ok("order plain exec 857 ACC1 MSFT 20261217-000203"));
    ASSERT_TRUE(PollUntil([] { return CountAccountSubBase("ACC1", SUB_ORDERS) == 1; }));
    EXPECT_EQ(0, RefreshCurrentAccount());
    EXPECT_EQ(1, CountAccountSubBase("ACC1", SUB_ORDERS));

    // The automatic refresh: on sets its flag and refreshes an account no longer refreshing;
    // off clears the flag only.
    SetAccountFlag("ACC1", 3, 0);
    SetAccountRefresh("ACC1", true);
    EXPECT_EQ(1, GetAccountFlag("ACC1", 4));
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Do("details506 plain").rfind("OK 2 ", 0) == 0; }));
    SetAccountRefresh("ACC1", false);
    EXPECT_EQ(0, GetAccountFlag("ACC1", 4));
    EXPECT_EQ(1, GetAccountFlag("ACC1", 3));
    SetAccountFlag("ACC1", 3, 0);
}

// A text client of the command link: the lines it receives, the link polled while it waits.
class LinkClient {
public:
    explicit LinkClient(int nPort) : m_s(DialLoopback(nPort)) {}
    ~LinkClient()
    {
        if (m_s != INVALID_SOCKET) closesocket(m_s);
    }
    bool Send(const std::string& line)
    {
        std::string bytes = line + "\r\n";
        return send(m_s, bytes.data(), (int)bytes.size(), 0) == (int)bytes.size();
    }
    // The next line that is no heartbeat, or "" after the time-out.
    std::string Line(DWORD dwMs = 20000)
    {
        std::string line;
        PollUntil([&] {
            Read();
            for (;;) {
                size_t n = m_in.find("\r\n");
                if (n == std::string::npos) return false;
                line = m_in.substr(0, n);
                m_in.erase(0, n + 2);
                if (line != "HEARTBEAT:") return true;
            }
        }, dwMs);
        return line;
    }
    // What came in so far, heartbeats left out.
    std::string Pending()
    {
        Read();
        std::string s = m_in;
        for (size_t n; (n = s.find("HEARTBEAT:\r\n")) != std::string::npos;) s.erase(n, 12);
        return s;
    }

private:
    void Read()
    {
        char ab[4096];
        for (int n; (n = recv(m_s, ab, sizeof ab, 0)) > 0;) m_in.append(ab, (size_t)n);
    }
    SOCKET m_s;
    std::string m_in;
};

// A command-link client that started the detail feed gets a "DETAILFEED:" line for each fill the
// peer reports for the login's account, and none once it stopped the feed.
TEST_F(PortfolioPeerTest, TheDetailFeedCarriesThePeersFillsToTheLinksClient)
{
    // The program's link hooks (the feed starts only with a Portfolio Analysis window), and the
    // login the link's commands are checked against.
    InstallFrameLinkHost();
    SetLinkHost(nullptr);
    RegisterView(m_hPortfolio, VT_PORTFOLIO, nullptr);
    ASSERT_EQ(1, CountViewsOfType(VT_PORTFOLIO));
    strcpy(g_LoginRec.Password, "Secret1");
    strcpy(g_szLoginAccount, "ACC1");
    const int nPort = FreeLoopbackPort();
    UscSocket* u = &g_UscSocket[0];
    CloseUscSocket(0);
    strcpy(u->szBindAddr, "AUTO");
    u->wPort = (unsigned short)nPort;
    u->nBlockSize = 16;
    u->bEnabled = 1;
    u->bCloseRequest = 0;
    WsPollTick();
    struct Cleanup {
        HWND h;
        ~Cleanup()
        {
            UnregisterView(h);
            g_UscSocket[0].bCloseRequest = 1;
            WsPollTick();
            g_UscSocket[0].bEnabled = 0;
            g_UscSocket[0].bCloseRequest = 0;
            SetLinkCommandHooks(nullptr);
            SetZOrderLinkSink(nullptr);
            SetDetailFeed("", 0);
            g_szLoginAccount[0] = 0;
            g_LoginRec.Password[0] = 0;
        }
    } cleanup{m_hPortfolio};
    {
        LinkClient c(nPort);
        for (std::string s; (s = c.Line()) != "WINDOWLISTSTOP:";)
            ASSERT_FALSE(s.empty()) << "no window list";

        ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
        ASSERT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
        ASSERT_TRUE(c.Send("STARTDETAILFEED:user1,dom1,Secret1,acc1"));
        ASSERT_TRUE(PollUntil([] { return std::string(DetailFeedAccount()) == "ACC1"; }));

        // A confirmation is listed but sends no line; the fill after it does.
        ASSERT_TRUE(m_pPeer->Ok("order plain report 853 ACC1 IBM 20261219-000301 state=0 action=1 kind=2 "
                                "shares=100 pending=100 price=10.5 format=0x200 ecn=ARCA time=09:30:11"));
        ASSERT_TRUE(m_pPeer->Ok("order plain report 853 ACC1 IBM 20261219-000302 state=2 action=1 kind=2 "
                                "shares=100 executed=100 last=100 lastpx=10.5 avg=10.5 price=10.5 format=0x200 "
                                "ecn=ARCA time=09:30:12"));
        const std::string line = c.Line();
        EXPECT_EQ(0u, line.rfind("DETAILFEED:ACC1,20261219-000302,IBM,BUY,Day Limit,ARCA,", 0)) << line;
        EXPECT_NE(std::string::npos, line.find(",100,0,100,0,Filled,09:30:12,20261219 09:30:12,")) << line;
        // The line is the row the pages show.
        ASSERT_TRUE(PollUntil([&] { return Rows(m_hPortfolio, PORT_TABLE_ORDER_DETAILS) >= 2; }));
        DETAILREC top = RowsOf<DETAILREC>(m_hPortfolio, PORT_TABLE_ORDER_DETAILS)[0];
        char sz[DETAIL_FEED_LINE_MAX];
        ASSERT_GT(FormatDetailFeedLine(&top, sz, sizeof sz), 0);
        EXPECT_EQ(std::string(sz), line);

        // Stopped, the next fill reaches the pages and nothing reaches the client.
        ASSERT_TRUE(c.Send("STOPDETAILFEED:"));
        ASSERT_TRUE(PollUntil([] { return DetailFeedAccount()[0] == 0; }));
        ASSERT_TRUE(m_pPeer->Ok("order plain report 853 ACC1 IBM 20261219-000303 state=2 action=1 kind=2 "
                                "shares=100 executed=100 last=100 lastpx=10.5 avg=10.5 ecn=ARCA"));
        ASSERT_TRUE(PollUntil([&] { return Rows(m_hPortfolio, PORT_TABLE_ORDER_DETAILS) >= 3; }));
        EXPECT_EQ("", c.Pending());
    }
}

} // namespace
