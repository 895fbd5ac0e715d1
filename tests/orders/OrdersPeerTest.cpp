// The order server's messages played by the peer over a real slot: the login reply asks for
// the routes file and the account list, the peer sends them as downloads, and the account,
// position and execution messages fill the account database.
#include "orders/OrdersFixture.h"

#include "links/ConPort.h"
#include "links/FileManager.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "links/Routes.h"

using namespace kdtest;

namespace {

class OrdersPeerTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        int nBefore = m_pPeer->Number("accepted plain");
        ConfigureSlot(CON_MONITOR, PeerPort("plain"), false, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([&] { return g_ConPort[CON_MONITOR].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(m_pPeer->Ok("wait plain"));
    }
    void TearDown() override
    {
        if (m_pPeer) {
            m_pPeer->Do("order plain serve off");
            StopSlot(CON_MONITOR);
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }
    PeerControl* m_pPeer = nullptr;
};

} // namespace

TEST_F(OrdersPeerTest, LoginFetchesRoutesAndAccountListThenMessagesFillTheDatabase)
{
    m_pPeer->Do("order plain serve on");
    m_pDir->Write("routes.txt", "3,x,LOCAL\n~");
    int n826 = m_pPeer->Number("count plain 826");
    // Bit 0x40000: the routes come from the server (request 1002), merged over "routes.txt".
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 40100"));
    ASSERT_TRUE(PollUntil([&] { return FindRoute("SERVER2", nullptr) >= 0; }, 60000));
    EXPECT_EQ(FindRoute("LOCAL", nullptr), 0);
    EXPECT_EQ(FindRoute("SERVER1", nullptr), 1);
    EXPECT_STREQ(g_aRoutes[2].aszList4[1], "SUBB");
    EXPECT_EQ(m_pDir->Read("downloads\\routes_download.txt"), "3,x,SERVER1\n22,x,64\n~\n3,x,SERVER2\n4,x,SUBA,SUBB\n");
    // The account list arrives as "ACC1.lst" and becomes the account's routes in the store.
    ASSERT_TRUE(PollUntil([&] { return CountAccountRoutes("ACC1") > 0 && m_pDir->Exists("downloads\\ACC1.lst"); }, 60000));
    // Requests so far: the account list (1005), the routes file (1002), and one layout file
    // for SERVER1 (flag 0x40) from the merge.
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("count plain 826") >= n826 + 3; }, 30000));

    ASSERT_TRUE(m_pPeer->Ok("order plain exec 853 ACC1 IBM 0000000123 0"));
    ASSERT_TRUE(m_pPeer->Ok("order plain position 559 ACC1 IBM 1"));
    ASSERT_TRUE(m_pPeer->Ok("order plain trades 558 2 ACC1 MSFT"));
    ASSERT_TRUE(m_pPeer->Ok("order plain details 556 ACC1 5"));
    ASSERT_TRUE(PollUntil([&] { return GetDbAccountDetails("ACC1") && GetDbAccountDetails("ACC1")[0] == 5; }));
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 1);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 3);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_EXECS), 3);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_POSITIONS), 1);
}

TEST_F(OrdersPeerTest, EachLayoutFileIsRequestedOnce)
{
    m_pDir->Write("routes.txt", "3,x,ALGO1,FAST\n22,x,64\n~3,x,ALGO 2,V\n22,x,2\n~3,x,PLAIN\n22,x,130\n");
    g_Kdf.ResetKdfStore(10); // the store's unique names start empty
    int nBefore = m_pPeer->Number("count plain 826");
    ParseRoutesFile("routes.txt", CON_MONITOR, false);
    ParseRoutesFile("routes.txt", CON_MONITOR, false);
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("count plain 826") >= nBefore + 2; }));
    // Give a third request every chance to arrive: the poll ticks run a while longer.
    PollUntil([] { return false; }, 1500);
    EXPECT_EQ(m_pPeer->Number("count plain 826"), nBefore + 2);
    std::string hex = m_pPeer->Do("last plain 826").substr(3);
    std::string name;
    for (size_t i = 28 * 2; i + 1 < hex.size(); i += 2) {
        char c = (char)strtol(hex.substr(i, 2).c_str(), nullptr, 16);
        if (!c)
            break;
        name += c;
    }
    EXPECT_EQ(name, "ALGO2_V.DLX");
}

TEST_F(OrdersPeerTest, TheAgreementDocumentArrivesAsKind1000)
{
    // The identity query names the document; its download opens it from "downloads\".
    memcpy(g_abIdentityQuery + 32, "agreement.txt", 14);
    ASSERT_TRUE(m_pPeer->Ok("order plain file 1000 41 agreement.txt"));
    ASSERT_TRUE(PollUntil([&] { return CountOrderEvents(OE_AGREEMENT_FILE) == 1; }));
    EXPECT_EQ(m_pDir->Read("downloads\\agreement.txt"), "AGREEMENT TEXT\r\nSecond line\r\n");
    EXPECT_EQ(g_abIdentityQuery[32], 0);
    // A big file in many chunks arrives whole.
    ASSERT_TRUE(m_pPeer->Ok("order plain file 1001 42 big.txt 100"));
    ASSERT_TRUE(PollUntil([&] { return m_pDir->Exists("downloads\\big.txt") && CountFileTransfers() == 0; }));
    EXPECT_EQ(m_pDir->Read("downloads\\big.txt").size(), 4500u);
}

TEST_F(OrdersPeerTest, AScriptedSessionFillsSummaryAndTheAccount)
{
    m_pDir->Write("routes.txt", "3,x,LOCAL\n");
    KDF_ORDER_REC rec = {};
    strcpy(rec.szOrderNo, "0000000123");
    int nId = g_Kdf.GetOrderRec(0, &rec);
    ASSERT_GT(nId, 0);
    ASSERT_EQ(g_Kdf.WriteOrderRec(nId, &rec), 0);
    ASSERT_TRUE(m_pPeer->Ok("play plain order_server_session.txt"));
    ASSERT_TRUE(PollUntil([&] { return g_Kdf.GetAlgoData("0000000123") && Logged("MSG653 Ignore Account @SKIP"); }));
    EXPECT_STREQ(g_Kdf.GetAlgoData("0000000123"), "K1=V1|K2=|");
    EXPECT_EQ(FindDbAccount("ACC1")->bFlags, DBACC_SHORT | DBACC_MONITOR | DBACC_MMID_PREF);
    EXPECT_EQ(GetDbAccountDetails("ACC1")[0], 9);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_POSITIONS), 1);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_POSITIONS), 1);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 1);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 3);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_EXECS), 3);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_CODES), 2);
    EXPECT_STREQ(FindDefaultCodeRec("ACC1", 1)->szName, "DEFAULT");
    EXPECT_NE(FindAccountTextRec("ACC1", "0000000123"), nullptr);
    EXPECT_EQ(FindRoute("LOCAL", nullptr), 0); // mask without 0xC0000: the local routes file
}
