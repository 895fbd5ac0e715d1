// Mutated frames from the server peer on the feed link, while the monitor link holds a
// session's accounts: the program stays up, only the feed link is dropped (with a line saying
// why), and the orders, accounts and routes read back as before.
#include "orders/OrdersFixture.h"

#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "links/Routes.h"

using namespace kdtest;

namespace {

class PeerMutateTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        Connect(CON_MONITOR, "plain", false);
        Connect(CON_FEED, "zlib", true);
    }
    void TearDown() override
    {
        if (m_pPeer) {
            StopSlot(CON_FEED);
            StopSlot(CON_MONITOR);
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }
    void Connect(int nSlot, const char* pszListener, bool bCompressed)
    {
        int nBefore = m_pPeer->Number(std::string("accepted ") + pszListener);
        ConfigureSlot(nSlot, PeerPort(pszListener), bCompressed, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([&] { return g_ConPort[nSlot].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number(std::string("accepted ") + pszListener) > nBefore; }));
        ASSERT_TRUE(m_pPeer->Ok(std::string("wait ") + pszListener));
    }
    // What the session left in the account database, the record store and the route table.
    static std::string Snapshot()
    {
        std::string s;
        for (const char* pszAccount : {"ACC1", SUMMARY_ACCOUNT})
            for (int nSub : {SUB_ORDERS, SUB_EXECS, SUB_POSITIONS, SUB_CODES})
                s += std::to_string(CountAccountSubBase(pszAccount, nSub)) + ",";
        const uint8_t* pDetails = GetDbAccountDetails("ACC1");
        s += pDetails ? std::to_string(pDetails[0]) : "-";
        const tdDbAccountRec* a = FindDbAccount("ACC1");
        s += a ? "/" + std::to_string(a->bFlags) : "/-";
        const char* pAlgo = g_Kdf.GetAlgoData("0000000123");
        s += std::string("/") + (pAlgo ? pAlgo : "-") + "/" + std::to_string(CountRoutes());
        return s;
    }
    PeerControl* m_pPeer = nullptr;
};

} // namespace

TEST_F(PeerMutateTest, MutatedFeedFramesDropOnlyTheFeedLinkAndLoseNothing)
{
    m_pDir->Write("routes.txt", "3,x,LOCAL\n");
    ASSERT_TRUE(m_pPeer->Ok("play plain order_server_session.txt"));
    ASSERT_TRUE(PollUntil([&] { return Logged("MSG653 Ignore Account @SKIP"); }));
    const std::string before = Snapshot();
    for (int nSeed = 1; nSeed <= 3; ++nSeed) {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        if (!g_ConPort[CON_FEED].bConnected)
            Connect(CON_FEED, "zlib", true);
        Reports().clear();
        const int nMsgs = g_ConPort[CON_FEED].Stats.nMsgsIn;
        ASSERT_TRUE(m_pPeer->Ok("mutate zlib " + std::to_string(nSeed) + " 150 feed"));
        // Until the link was dropped, or every frame arrived and a heartbeat answer after it.
        ASSERT_TRUE(m_pPeer->Ok("send zlib 16 " + std::string(256, '0')));
        PollUntil([&] { return !g_ConPort[CON_FEED].bConnected || g_ConPort[CON_FEED].Stats.nMsgsIn >= nMsgs + 151; }, 10000);
        EXPECT_TRUE(g_ConPort[CON_MONITOR].bConnected) << "the monitor link went down with the feed";
        EXPECT_EQ(before, Snapshot());
        if (!g_ConPort[CON_FEED].bConnected) {
            bool bSaid = false;
            for (const std::string& r : Reports())
                bSaid = bSaid || r.find("ConPort[0]") != std::string::npos;
            EXPECT_TRUE(bSaid || Logged("Bad msglen")) << "the feed link was dropped without a line saying why";
        }
    }
}
