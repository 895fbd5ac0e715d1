// The frame's order host over a real slot: the peer's executions and positions reach the
// Portfolio window's rows through the handlers the portfolio registers.
#include "portfolio/PortfolioRowsFixture.h"

#include "frame/Frame.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/OrderHost.h"
#include "links/PeerLink.h"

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

} // namespace
