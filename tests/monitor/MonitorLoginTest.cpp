// The monitor link's set-up at login with the peer: the accounts "Accounts.dat" views and the
// account list holds are registered with the monitor server (messages 525 as the peer reads
// them), the summaries are cleared first, and the login account is forced only when the trader
// does not view it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "MonitorFixture.h"
#include "PeerLink.h"
#include "links/Kdf.h"
#include "links/LoginAccount.h"
#include "links/LoginSequence.h"

namespace kdtest {
namespace {

class MonitorLoginTest : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        m_peer.reset(OpenOrderSlots());
        m_uCaps = g_nLoginCapabilities;
        g_nLoginCapabilities |= CAP_MONITOR;
        for (const char* psz : {"ACC1", "ACC2", "ACC3"})
            AddSlotAccount(psz, CON_MONITOR);
    }
    void TearDown() override
    {
        g_nLoginCapabilities = m_uCaps;
        m_peer.reset();
        MonitorTest::TearDown();
    }
    // The accounts of the 525s the peer has read, once it has read n of them.
    std::string Monitored(int n)
    {
        std::string s;
        PollUntil([&] {
            s = m_peer->Do("monitored plain");
            return std::count(s.begin(), s.end(), ',') + 1 >= n && s.size() > 3;
        });
        return s;
    }
    uint8_t StoreFlags(const char* psz)
    {
        KDF_ACCOUNT_REC a = {};
        EXPECT_GT(g_Kdf.GetAccountRecByName(psz, &a), 0) << psz;
        return a.bAccountFlags;
    }
    // "Accounts.dat" read at start-up, then the account list's entries.
    void StartWith(const std::string& accountsDat)
    {
        ASSERT_TRUE(m_pDir->Write("Accounts.dat", accountsDat));
        LoadAccountsFile();
        for (const char* psz : {"ACC1", "ACC2", "ACC3"})
            SetAccountListEntry(psz, 0, 1, 0, 1);
        ACCMONAGGREC r = {};
        strcpy(r.Symbol, "IBM");
        AddAccountDetailRow("ACC2", &r);
        AccountAt(FindAccount("ACC2", 0))->summaryRow.Shares = 9;
    }
    std::unique_ptr<PeerControl> m_peer;
    unsigned m_uCaps = 0;
};

TEST_F(MonitorLoginTest, ViewedAccountsAreMonitoredTheLoginUnforced)
{
    if (!m_peer)
        GTEST_SKIP() << "the peer is not running";
    StartWith("ACC1 1\nACC2 1\nACC3 0\n");
    SendAccMonLogin();
    EXPECT_EQ("OK ACC1+,ACC2+", Monitored(2));
    const AccountEntry* e = AccountAt(FindAccount("ACC2", 0));
    EXPECT_EQ(nullptr, e->detailRows);
    EXPECT_EQ(0, e->summaryRow.Shares);
    EXPECT_FALSE(StoreFlags("ACC1") & ACCT_FORCEDMONITOR);
    EXPECT_TRUE(StoreFlags("ACC2") & ACCT_MONITOR);
    EXPECT_FALSE(StoreFlags("ACC3") & ACCT_MONITOR);
}

TEST_F(MonitorLoginTest, AnUnviewedLoginAccountIsForced)
{
    if (!m_peer)
        GTEST_SKIP() << "the peer is not running";
    StartWith("ACC1 0\nACC2 1\n");
    SendAccMonLogin();
    EXPECT_EQ("OK ACC2+,ACC1+", Monitored(2));
    EXPECT_TRUE(StoreFlags("ACC1") & ACCT_FORCEDMONITOR);
    EXPECT_FALSE(StoreFlags("ACC2") & ACCT_FORCEDMONITOR);
}

} // namespace
} // namespace kdtest
