// The route table from route files: blocks, lists, numbers, texts, the merge, the lookups.
#include "orders/OrdersFixture.h"

#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"

using namespace kdtest;

TEST_F(OrdersTest, RoutesFileParsesIntoTheTable)
{
    std::string f =
        "3,x,ARCA,V1\r\n4,x,S1,S2,S3\r\n5,x,12\r\n7,x,1,2,3\r\n22,x,4\r\n"
        "23,x,NAME23,K=V\r\n28,x,MAXTRIGGER,12345678901234567890123\r\n26,x,ignored\r\n\r\n~"
        "3,x,NSDQ\n22,x,513\n23,x,N,A=1|\n~3,x,ARCA,V2\n";
    std::string list = "3,x,LONG\n4,x";
    for (int i = 0; i < 40; ++i)
        list += ",I" + std::to_string(i);
    f += "~" + list;
    ASSERT_EQ(ParseRoutesText(f.data(), f.size(), -1, false), 4);
    EXPECT_EQ(CountRoutes(), 4);
    const tdRouteEntry& r = g_aRoutes[0];
    EXPECT_STREQ(r.szName, "ARCA");
    EXPECT_STREQ(r.szVariant, "V1");
    EXPECT_STREQ(r.aszList4[2], "S3");
    EXPECT_EQ(r.nNumber5, 12);
    EXPECT_EQ(r.anNumbers7[2], 3);
    EXPECT_STREQ(r.szText23Name, "NAME23");
    EXPECT_STREQ(r.szText23, "K=V|");
    EXPECT_STREQ(g_aRoutes[1].szText23, "A=1|");
    EXPECT_STREQ(r.szMaxTrigger, "1234567890123456789");
    EXPECT_STREQ(g_aRoutes[3].aszList4[30], "I30");
    EXPECT_STREQ(g_aRoutes[3].aszList4[31], "");
    EXPECT_EQ(FindRoute("ARCA", nullptr), 0);
    EXPECT_EQ(FindRoute("ARCA", "V2"), 2);
    EXPECT_EQ(FindRoute("NONE", nullptr), -1);
    EXPECT_EQ(FindRoute(nullptr, nullptr), -1);
    EXPECT_EQ(FindSubRoute(0, "S2"), 1);
    EXPECT_TRUE(TestRouteFlags(0, nullptr));   // 0x04: always usable
    EXPECT_FALSE(TestRouteFlags(-1, "NSDQ"));  // 0x200 (513 has 0x01 too)
    EXPECT_TRUE(TestRouteFlags(-1, "LONG"));   // no flags
    EXPECT_FALSE(TestRouteFlags(-1, "NONE"));
    EXPECT_EQ(RouteBit(33), 2u);
    EXPECT_EQ(RouteBit(0), 1u);

    // Merge: a known name is updated in place, a new one appended.
    std::string m = "3,x,NSDQ\n5,x,77\n~3,x,EDGX\n";
    ParseRoutesText(m.data(), m.size(), -1, true);
    EXPECT_EQ(CountRoutes(), 5);
    EXPECT_EQ(g_aRoutes[1].nNumber5, 77);
    EXPECT_STREQ(g_aRoutes[4].szName, "EDGX");

    std::string many;
    for (int i = 0; i < 101; ++i)
        many += "3,x,R" + std::to_string(i) + "\n~";
    ParseRoutesText(many.data(), many.size(), -1, false);
    EXPECT_EQ(CountRoutes(), MAX_ROUTES);
    EXPECT_STREQ(g_aRoutes[99].szName, "R99");
    // A missing file leaves an empty table.
    EXPECT_EQ(ParseRoutesFile("missing.txt", -1, false), -1);
    EXPECT_EQ(CountRoutes(), 0);
}

TEST_F(OrdersTest, BackupKeepsTheFirstCopyAndReplacesTheRoutesFile)
{
    m_pDir->Write("routes.txt", "one");
    m_pDir->Write("new1.txt", "two");
    m_pDir->Write("new2.txt", "three");
    ASSERT_TRUE(BackupRoutesFile("routes.txt", "new1.txt"));
    ASSERT_TRUE(BackupRoutesFile("routes.txt", "new2.txt"));
    EXPECT_EQ(m_pDir->Read("routes.txt"), "three");
    EXPECT_EQ(m_pDir->Read("routes.org"), "one");
    EXPECT_EQ(m_pDir->Read("routes.old"), "two");
    EXPECT_FALSE(BackupRoutesFile("routes.txt", "absent.txt"));
    EXPECT_EQ(m_pDir->Read("routes.txt"), "three");
}

TEST_F(OrdersTest, LoginAccountRoutesGoToTheStoreOnce)
{
    std::string f = "3,x,ARCA\n~3,x,NSDQ\n22,x,2\n";
    ParseRoutesText(f.data(), f.size(), -1, false);
    EXPECT_EQ(AddLoginAccountRoutesToKdf(), 2);
    EXPECT_EQ(AddLoginAccountRoutesToKdf(), -1);
    EXPECT_EQ(CountAccountRoutes("ACC1"), 2);
    EXPECT_EQ(LoadAccountRoutesFromKdf("ACC1"), 2);
    tdRouteEntry e;
    EXPECT_TRUE(GetAccountRoute(&e, "NSDQ", "ACC1", nullptr));
    EXPECT_TRUE(AccountRouteHasFlag2("ACC1", "NSDQ"));
    EXPECT_FALSE(AccountRouteHasFlag2("ACC1", "ARCA"));
    EXPECT_FALSE(GetAccountRoute(&e, "BATS", "ACC1", nullptr));
    EXPECT_EQ(CountAccountRoutes("NOBODY"), -1);
}

// A login without a domain still takes an account's routes list (the account is kept under the
// empty domain, as the login account's own routes are); an empty account name stores nothing.
TEST_F(OrdersTest, AnAccountsRoutesListLoadsForALoginWithoutADomain)
{
    SetLoginIdentity("USER1", "", "ACC1");
    ASSERT_TRUE(m_pDir->Write("ACC2.lst", "3,x,PAIRS\n4,x,LMT,MKT\n~\n3,x,PAIRS2\n4,x,LMT\n~\n"));
    const std::string path = m_pDir->File("ACC2.lst");
    EXPECT_EQ(LoadAccountRoutesFile(path.c_str(), -1, "", ""), 0);
    OnAccountListDownloaded("ACC2.lst", path.c_str(), -1);
    EXPECT_EQ(CountAccountRoutes("ACC2"), 2);
    tdRouteEntry e;
    EXPECT_TRUE(GetAccountRoute(&e, "PAIRS2", "ACC2", nullptr));
    EXPECT_EQ(LoadAccountRoutesFile(path.c_str(), -1, "ACC2", nullptr), -1) << "stored once";
}
