// The server lists: typed addresses, the directory files, the server-list messages, bounded
// host numbers, the transports and the failover.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "LoginTestUtil.h"
#include "links/ConnMgr.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LoginMsgs.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

class ServerLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordBoxes();
        Boxes().clear();
        ClearConnectionManager();
        memset(&g_LoginRec, 0, sizeof(g_LoginRec));
        strcpy(g_LoginRec.UserName, "trader");
        for (int s : {CON_FEED, CON_DNS, CON_OMS, CON_MONITOR, CON_CLS}) {
            ConPort* p = &g_ConPort[s];
            memset(p->aszHosts, 0, sizeof(p->aszHosts));
            memset(p->abHostUsable, 0, sizeof(p->abHostUsable));
            p->nHostCount = 1;
            p->wServerPort = 0;
            p->bCompressed = 0;
            p->nSecurity = 0;
            p->bHold = 1;
            p->szAccount[0] = 0;
        }
        memset(&g_TradingHosts, 0, sizeof(g_TradingHosts));
        memset(&g_AddressOverride, 0, sizeof(g_AddressOverride));
        g_bConnectActive = false;
    }
    void TearDown() override
    {
        g_bConnectActive = false;
        memset(&g_AddressOverride, 0, sizeof(g_AddressOverride));
    }
};

std::string Msg963(const char* pszKey, const char* pszHost, int nValue)
{
    Msg963Body m = {};
    strcpy(m.szKey, pszKey);
    strcpy(m.szHost, pszHost);
    m.nValue = nValue;
    return std::string(reinterpret_cast<char*>(&m), sizeof(m));
}

std::string Msg1963(const char* pszKey, const char* pszServer, int nServerPort, const char* pszGateway,
                    int nGatewayPort, int nTransport)
{
    Msg1963Body m = {};
    strcpy(m.szKey, pszKey);
    strcpy(m.szServerHost, pszServer);
    m.nServerPort = nServerPort;
    strcpy(m.szGatewayHost, pszGateway);
    m.nGatewayPort = nGatewayPort;
    m.bTransport = static_cast<uint8_t>(nTransport);
    return std::string(reinterpret_cast<char*>(&m), sizeof(m));
}

std::string Msg5001(const char* pszKey, int bSuccess, int nGatewayError)
{
    std::string m(MSG5001_BODY, '\0');
    memcpy(&m[0], pszKey, strlen(pszKey));
    m[MSG5001_SUCCESS] = static_cast<char>(bSuccess);
    m[MSG5001_GATEWAY_ERROR] = static_cast<char>(nGatewayError);
    return m;
}

void SetOverride(bool bFeedOn, const char* pszFeed, int nFeedPort, bool bTradingOn, const char* pszTrading,
                 int nTradingPort)
{
    ClientAddressOverride& o = g_AddressOverride;
    o.bFeedOn = bFeedOn;
    strcpy(o.szFeedHost, pszFeed);
    o.nFeedPort = nFeedPort;
    o.bTradingOn = bTradingOn;
    strcpy(o.szTradingHost, pszTrading);
    o.nTradingPort = nTradingPort;
}

} // namespace

TEST_F(ServerLists, GatewayPortChoosesTheDirectoryTransport)
{
    struct Case {
        const char* pszGateway;
        int nPort, nCode, nKind, bCompressed, nSecurity;
    };
    const Case cases[] = {{"10.0.0.1:3550", 3550, 0, 1, 0, CON_SEC_NONE},
                          {"10.0.0.1:3551", 3551, 2, 1, 1, CON_SEC_DES3},
                          {"10.0.0.1:3552", 3552, 3, 1, 0, CON_SEC_TLS},
                          {"10.0.0.1", 3552, 3, 1, 0, CON_SEC_TLS},
                          {"10.0.0.1:4000", 0, 0, 0, -1, -1}};
    for (const Case& c : cases) {
        ClearConnectionManager();
        g_ConPort[CON_DNS].bCompressed = -1;
        g_ConPort[CON_DNS].nSecurity = -1;
        ASSERT_EQ(1, SetGatewayAddress(c.pszGateway, "10.0.0.9:3600"));
        ASSERT_EQ(1u, g_ConnMgr.Directory.Entries.size());
        const tdServerEntry& e = g_ConnMgr.Directory.Entries[0];
        EXPECT_EQ(c.nPort, e.nGatewayPort) << c.pszGateway;
        EXPECT_EQ(c.nCode, e.bTransport) << c.pszGateway;
        EXPECT_EQ(c.nKind, e.bLoginKind) << c.pszGateway;
        EXPECT_STREQ("10.0.0.1", e.szGatewayHost);
        EXPECT_STREQ("10.0.0.9", e.szServerHost);
        EXPECT_EQ(3600, e.nServerPort);
        EXPECT_EQ(c.bCompressed, g_ConPort[CON_DNS].bCompressed) << c.pszGateway;
        EXPECT_EQ(c.nSecurity, g_ConPort[CON_DNS].nSecurity) << c.pszGateway;
        EXPECT_STREQ("10.0.0.1", g_ConPort[CON_DNS].aszHosts[0]);
    }
}

TEST_F(ServerLists, AGatewayNeedsADirectoryAddress)
{
    for (const char* pszDir : {"", "AUTO"}) {
        ClearConnectionManager();
        Boxes().clear();
        EXPECT_EQ(0, SetGatewayAddress("10.0.0.1", pszDir));
        ASSERT_EQ(1u, Boxes().size());
        EXPECT_EQ("Error|Gateway IP requires a DNS IP. Please enter a DNS.", Boxes()[0]);
        EXPECT_TRUE(g_ConnMgr.Directory.Entries.empty());
    }
}

TEST_F(ServerLists, DirectoryFilesAsTheirWriterWritesThem)
{
    InstallDir dir;
    WriteDnsLine("DNSNEW.CFG", true, "10.1.1.1");
    WriteDnsLine("DNSNEW.CFG", false, "10.1.1.2");
    ASSERT_TRUE(dir.Write("DNSNEW.CFG", dir.Read("DNSNEW.CFG") + "2,0,:0;0.0.0.0:3551\n10.1.1.3\n"));
    EXPECT_EQ(0u, dir.Read("DNSNEW.CFG").find("2,0,:0;10.1.1.1:3551"));
    EXPECT_EQ(3, ReadDnsFile("DNSNEW.CFG", 0));
    ASSERT_EQ(2u, g_ConnMgr.Directory.Entries.size());
    const tdServerEntry& e = g_ConnMgr.Directory.Entries[0];
    EXPECT_STREQ("10.1.1.1", e.szGatewayHost);
    EXPECT_EQ(3551, e.nGatewayPort);
    EXPECT_EQ(0, e.bLoginKind);
    EXPECT_EQ(2, e.bTransport);
    EXPECT_STREQ("10.1.1.1", g_ConPort[CON_DNS].aszHosts[0]);
    EXPECT_STREQ("10.1.1.2", g_ConPort[CON_DNS].aszHosts[1]);
    EXPECT_STREQ("10.1.1.3", g_ConPort[CON_DNS].aszHosts[2]);
    EXPECT_EQ(CON_SEC_DES3, g_ConPort[CON_DNS].nSecurity);
    EXPECT_EQ(3551, g_ConPort[CON_DNS].wServerPort);
    EXPECT_EQ(5, ReadDnsFile("missing.cfg", 5));
}

TEST_F(ServerLists, ADirectoryFileIsReplacedWholeAndKeptWhenItCannotBe)
{
    InstallDir dir;
    WriteDnsLine("DNSNEW.CFG", true, "10.1.1.1");
    WriteDnsLine("DNSNEW.CFG", false, "10.1.1.2");
    const std::string two = dir.Read("DNSNEW.CFG");
    EXPECT_NE(std::string::npos, two.find("10.1.1.1:3551"));
    EXPECT_NE(std::string::npos, two.find("10.1.1.2:3551"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("DNSNEW.CFG.tmp")) << "no temporary file left";
    // A list that cannot be replaced stays as it was, for a new list as for a line more.
    ASSERT_TRUE(SetFileAttributesA("DNSNEW.CFG", FILE_ATTRIBUTE_READONLY));
    WriteDnsLine("DNSNEW.CFG", true, "10.9.9.9");
    WriteDnsLine("DNSNEW.CFG", false, "10.9.9.8");
    EXPECT_EQ(two, dir.Read("DNSNEW.CFG"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("DNSNEW.CFG.tmp"));
    SetFileAttributesA("DNSNEW.CFG", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ServerLists, DefaultsSkipOnlyTheExactNullAddressAndStopAtTwentyHosts)
{
    InstallDir dir;
    std::string s = "0.0.0.0\n10.2.0.0.0\n";
    for (int i = 0; i < 25; ++i)
        s += "10.3.0." + std::to_string(i) + "\n";
    ASSERT_TRUE(dir.Write("DNSDEF.CFG", s));
    EXPECT_EQ(CON_MAX_HOSTS, ReadDnsDefaults("DNSDEF.CFG", 0));
    EXPECT_STREQ("10.2.0.0.0", g_ConPort[CON_DNS].aszHosts[0]);
    EXPECT_STREQ("10.3.0.18", g_ConPort[CON_DNS].aszHosts[19]);
}

TEST_F(ServerLists, AlternateHostNumbersAreBounded)
{
    ConPort* p = &g_ConPort[CON_FEED];
    p->nHostCount = 1;
    std::string m = Msg963("YMHAFHXG_SORWTWO_ALT_3", "10.4.0.3", 0);
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.4.0.3", p->aszHosts[3]);
    EXPECT_EQ(4, p->nHostCount);
    for (const char* k : {"YMHAFHXG_SORWTWO_ALT_20", "YMHAFHXG_SORWTWO_ALT_99999999999",
                          "YMHAFHXG_SORWTWO_ALT_-1", "JFEPKBUZ_RNJQABC_ALT_25"}) {
        m = Msg963(k, "10.9.9.9", 0);
        ProcessServerList(m.data(), static_cast<int>(m.size()));
    }
    EXPECT_EQ(4, p->nHostCount);
    EXPECT_EQ(0, g_TradingHosts.nCount);
    // A short message is refused whole.
    ProcessServerList(m.data(), 50);
}

TEST_F(ServerLists, FeedListReleasesTheFeedSlotOnlyWhileConnecting)
{
    std::string m = Msg963(LOGIN_KEY_FEED, "10.5.0.1", 0x10000 + 7001);
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(1, g_ConPort[CON_FEED].bHold);
    g_bConnectActive = true;
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(0, g_ConPort[CON_FEED].bHold);
    EXPECT_STREQ("10.5.0.1", g_ConPort[CON_FEED].szCurrentHost);
    EXPECT_EQ(7001, g_ConPort[CON_FEED].wServerPort);
    EXPECT_EQ(1, g_ConPort[CON_FEED].bCompressed);
    EXPECT_EQ(CON_SEC_NONE, g_ConPort[CON_FEED].nSecurity);
}

TEST_F(ServerLists, TypedFeedHostAndPortForSupportUsers)
{
    g_bConnectActive = true;
    strcpy(g_LoginRec.HostName, "10.6.0.1");
    strcpy(g_LoginRec.UserName, "!support");
    g_nFeedPortOverride = 3600;
    std::string m = Msg963(LOGIN_KEY_FEED, "10.5.0.1", 7001);
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.6.0.1", g_ConPort[CON_FEED].szCurrentHost);
    EXPECT_EQ(3600, g_ConPort[CON_FEED].wServerPort);
    g_ConPort[CON_FEED].bHold = 1;
    strcpy(g_LoginRec.UserName, "trader");
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(3509, g_ConPort[CON_FEED].wServerPort);
    g_nFeedPortOverride = 0;
}

TEST_F(ServerLists, InvalidTransportIsShownToSupportUsersOnly)
{
    g_ConPort[CON_OMS].wServerPort = 1234;
    EXPECT_EQ(0, SetupConPort(CON_OMS, 999, 7));
    EXPECT_TRUE(Boxes().empty());
    strcpy(g_LoginRec.UserName, "!support");
    EXPECT_EQ(0, SetupConPort(CON_OMS, 999, 7));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("Error|Issue setting up ConPort 8. Transport is invalid.", Boxes()[0]);
    EXPECT_EQ(1234, g_ConPort[CON_OMS].wServerPort);
}

TEST_F(ServerLists, FailoverMovesToTheNextEntryAndWraps)
{
    g_bConnectActive = true;
    for (int i = 0; i < 3; ++i) {
        tdServerEntry e = {};
        snprintf(e.szServerHost, sizeof(e.szServerHost), "10.7.0.%d", i + 1);
        e.nServerPort = 4000 + i;
        e.bTransport = 1;
        g_ConnMgr.Feed.Entries.push_back(e);
    }
    g_ConPort[CON_FEED].nHostCount = 1;
    // The first attempt uses the entry; the second finds it used up and moves on.
    AdvanceServerOnRetry(CON_FEED);
    EXPECT_EQ(0, g_ConnMgr.Feed.nCurrent);
    AdvanceServerOnRetry(CON_FEED);
    EXPECT_EQ(1, g_ConnMgr.Feed.nCurrent);
    EXPECT_STREQ("10.7.0.2", g_ConPort[CON_FEED].szCurrentHost);
    EXPECT_EQ(4001, g_ConPort[CON_FEED].wServerPort);
    NextServerEntry(CON_FEED);
    NextServerEntry(CON_FEED);
    EXPECT_EQ(0, g_ConnMgr.Feed.nCurrent);
    EXPECT_EQ(1, g_ConnMgr.nFeedAttempts);
}

TEST_F(ServerLists, NoDirectoryLeftAbortsWithItsText)
{
    DrainSystemTexts();
    tdServerEntry e = {};
    strcpy(e.szServerHost, "10.8.0.1");
    g_ConnMgr.Directory.Entries.push_back(e);
    g_bConnectActive = true;
    g_nDirectoryConnects = 2;
    NextServerEntry(CON_DNS);
    std::vector<std::string> texts = DrainSystemTexts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("No DNS Found.", texts[0]);
    EXPECT_FALSE(g_bConnectActive);
    EXPECT_EQ(1, g_ConPort[CON_DNS].bHold);
}

TEST_F(ServerLists, AShortConnectionNoticeCarriesNoTextAndStillEndsTheSession)
{
    DrainSystemTexts();
    g_bConnectActive = true;
    char abShort[10] = {};
    ProcessConnNotice(abShort, sizeof(abShort));
    EXPECT_TRUE(DrainSystemTexts().empty());
    EXPECT_FALSE(g_bConnectActive);
    std::string body(8, '\0');
    body += "Server going down";
    body += std::string(4, '\0');
    g_bConnectActive = true;
    ProcessConnNotice(body.data(), static_cast<int>(body.size()));
    std::vector<std::string> texts = DrainSystemTexts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("Server going down", texts[0]);
    EXPECT_FALSE(g_bConnectActive);
}

TEST_F(ServerLists, FeedAddressOverrideReplacesWhatIsSetOfIt)
{
    struct Case {
        bool bOn;
        const char* pszHost;
        int nPort;
        const char* pszWantHost;
        int nWantPort;
    };
    const Case cases[] = {{false, "10.9.0.1", 9001, "10.5.0.1", 7001},
                          {true, "10.9.0.1", 9001, "10.9.0.1", 9001},
                          {true, "", 9001, "10.5.0.1", 9001},
                          {true, "10.9.0.1", 0, "10.9.0.1", 7001},
                          {true, "10.9.0.1", 70000, "10.9.0.1", 7001}};
    g_bConnectActive = true;
    for (const Case& c : cases) {
        SetOverride(c.bOn, c.pszHost, c.nPort, false, "", 0);
        // The short form (963) and the full form (1963) alike.
        for (const std::string& m : {Msg963(LOGIN_KEY_FEED, "10.5.0.1", 7001),
                                     Msg1963(LOGIN_KEY_FEED, "10.5.0.1", 7001, "", 0, 1)}) {
            g_ConPort[CON_FEED].bHold = 1;
            if (m.size() == sizeof(Msg963Body))
                ProcessServerList(m.data(), static_cast<int>(m.size()));
            else
                ProcessServerEntryList(m.data(), static_cast<int>(m.size()));
            EXPECT_EQ(0, g_ConPort[CON_FEED].bHold);
            EXPECT_STREQ(c.pszWantHost, g_ConPort[CON_FEED].szCurrentHost) << c.pszHost << "/" << c.nPort;
            EXPECT_STREQ(c.pszWantHost, g_ConPort[CON_FEED].aszHosts[0]);
            EXPECT_EQ(c.nWantPort, g_ConPort[CON_FEED].wServerPort) << c.pszHost << "/" << c.nPort;
        }
    }
    // The override also wins over a Host Name typed in the connection window.
    SetOverride(true, "10.9.0.2", 0, false, "", 0);
    strcpy(g_LoginRec.HostName, "10.6.0.1");
    g_ConPort[CON_FEED].bHold = 1;
    std::string m = Msg963(LOGIN_KEY_FEED, "10.5.0.1", 7001);
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.9.0.2", g_ConPort[CON_FEED].szCurrentHost);
    EXPECT_EQ(3509, g_ConPort[CON_FEED].wServerPort);
    // A slot that is not released is not touched by the override either.
    SetOverride(true, "10.9.0.3", 9003, false, "", 0);
    g_bConnectActive = false;
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.9.0.2", g_ConPort[CON_FEED].szCurrentHost);
}

TEST_F(ServerLists, TradingAddressOverrideReplacesTheAnnouncedTradingServer)
{
    g_bConnectActive = true;
    strcpy(g_ConPort[CON_CLS].szAccount, "ACC1");
    // 963: the trading host list takes the override; the slot is set up from the list.
    SetOverride(true, "", 0, true, "10.9.1.1", 9101);
    std::string m = Msg963(LOGIN_KEY_TRADING, "10.5.1.1", 7101);
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.9.1.1", g_TradingHosts.aszHosts[0]);
    EXPECT_EQ(9101, g_TradingHosts.nPort);
    EXPECT_STREQ("10.9.1.1", g_ConPort[CON_CLS].szCurrentHost);
    EXPECT_EQ(9101, g_ConPort[CON_CLS].wServerPort);
    EXPECT_EQ(0, g_ConPort[CON_CLS].bHold);
    // Only the port set: the announced host stays.
    SetOverride(false, "", 0, true, "", 9102);
    g_ConPort[CON_CLS].bHold = 1;
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.5.1.1", g_TradingHosts.aszHosts[0]);
    EXPECT_EQ(9102, g_TradingHosts.nPort);
    // Off: the announced server.
    SetOverride(false, "", 0, false, "10.9.1.1", 9101);
    g_ConPort[CON_CLS].bHold = 1;
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.5.1.1", g_ConPort[CON_CLS].szCurrentHost);
    EXPECT_EQ(7101, g_ConPort[CON_CLS].wServerPort);

    // 1963: the list keeps the announced entry, the slot points at the override with the
    // entry's transport.
    SetOverride(false, "", 0, true, "10.9.1.2", 9103);
    g_ConPort[CON_CLS].bHold = 1;
    m = Msg1963(LOGIN_KEY_TRADING, "10.5.1.2", 7102, "10.5.1.3", 7103, 4);
    ProcessServerEntryList(m.data(), static_cast<int>(m.size()));
    ASSERT_EQ(1u, g_ConnMgr.Trading.Entries.size());
    EXPECT_STREQ("10.5.1.3", g_ConnMgr.Trading.Entries[0].szGatewayHost);
    EXPECT_STREQ("10.9.1.2", g_ConPort[CON_CLS].szCurrentHost);
    EXPECT_STREQ("10.9.1.2", g_ConPort[CON_CLS].aszHosts[0]);
    EXPECT_EQ(9103, g_ConPort[CON_CLS].wServerPort);
    EXPECT_EQ(CON_SEC_TLS, g_ConPort[CON_CLS].nSecurity);
    EXPECT_EQ(1, g_ConPort[CON_CLS].bCompressed);
    EXPECT_EQ(0, g_ConPort[CON_CLS].bHold);
    SetOverride(false, "", 0, true, "", 9104);
    g_ConPort[CON_CLS].bHold = 1;
    ProcessServerEntryList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.5.1.3", g_ConPort[CON_CLS].szCurrentHost);
    EXPECT_EQ(9104, g_ConPort[CON_CLS].wServerPort);
    SetOverride(true, "10.9.9.9", 9999, false, "10.9.1.2", 9103);
    g_ConPort[CON_CLS].bHold = 1;
    ProcessServerEntryList(m.data(), static_cast<int>(m.size()));
    EXPECT_STREQ("10.5.1.3", g_ConPort[CON_CLS].szCurrentHost);
    EXPECT_EQ(7103, g_ConPort[CON_CLS].wServerPort);
}

// Slot 9 named after the server lists came (at the login reply) is pointed where they point
// slot 10 and released; unnamed, held back or without a Connect it stays as it is.
TEST_F(ServerLists, TheNamedMonitorSlotFollowsTheAnnouncedTradingServer)
{
    ConPort& mon = g_ConPort[CON_MONITOR];
    g_bConnectActive = true;
    std::string m = Msg963(LOGIN_KEY_TRADING, "10.5.2.1", 7201);
    ProcessServerList(m.data(), static_cast<int>(m.size()));
    ConnectMonitorSlot();
    EXPECT_EQ(1, mon.bHold);
    strcpy(mon.szAccount, "**MONITOR**");
    g_bConnectActive = false;
    ConnectMonitorSlot();
    EXPECT_EQ(1, mon.bHold);
    g_bConnectActive = true;
    ConnectMonitorSlot();
    EXPECT_STREQ("10.5.2.1", mon.szCurrentHost);
    EXPECT_EQ(7201, mon.wServerPort);
    EXPECT_EQ(1, mon.bCompressed);
    EXPECT_EQ(CON_SEC_NONE, mon.nSecurity);
    EXPECT_EQ(0, mon.bHold);
    // A full list's entry, with its transport.
    mon.bHold = 1;
    m = Msg1963(LOGIN_KEY_TRADING, "10.5.2.2", 7202, "", 0, 3);
    ProcessServerEntryList(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(1, mon.bHold);
    ConnectMonitorSlot();
    EXPECT_STREQ("10.5.2.2", mon.szCurrentHost);
    EXPECT_EQ(7202, mon.wServerPort);
    EXPECT_EQ(CON_SEC_TLS, mon.nSecurity);
    EXPECT_EQ(0, mon.bHold);
}

TEST_F(ServerLists, GatewayAnswersDriveTheFailover)
{
    // Two OMS entries, one host each. A gateway that cannot reach its server (5001 with gateway
    // error 2 or 3) leaves the counter, so the next attempt moves to the next entry; a gateway
    // login that succeeds sets it back, so the entry is kept.
    g_bConnectActive = true;
    for (int i = 0; i < 2; ++i) {
        tdServerEntry e = {};
        snprintf(e.szGatewayHost, sizeof(e.szGatewayHost), "10.7.1.%d", i + 1);
        e.nGatewayPort = 4100 + i;
        snprintf(e.szServerHost, sizeof(e.szServerHost), "10.7.2.%d", i + 1);
        e.nServerPort = 4200 + i;
        e.bTransport = 1;
        e.bLoginKind = 1;
        g_ConnMgr.Oms.Entries.push_back(e);
    }
    g_ConPort[CON_OMS].nHostCount = 1;
    AdvanceServerOnRetry(CON_OMS); // the first attempt
    EXPECT_EQ(2, g_ConnMgr.nOmsAttempts);
    std::string m = Msg5001(LOGIN_KEY_OMS, 1, 0);
    ProcessGatewayReply(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(1, g_ConnMgr.nOmsAttempts);
    AdvanceServerOnRetry(CON_OMS); // a reconnect after the success stays on the entry
    EXPECT_EQ(0, g_ConnMgr.Oms.nCurrent);
    for (int nError : {2, 3}) {
        m = Msg5001(LOGIN_KEY_OMS, 0, nError);
        ProcessGatewayReply(m.data(), static_cast<int>(m.size()));
        EXPECT_EQ(1, g_ConnMgr.abGatewayFailed[KEY_OMS]);
        EXPECT_TRUE(g_bConnectActive) << "a gateway error is not a refused login";
    }
    EXPECT_EQ(2, g_ConnMgr.nOmsAttempts);
    AdvanceServerOnRetry(CON_OMS);
    EXPECT_EQ(1, g_ConnMgr.Oms.nCurrent);
    EXPECT_STREQ("10.7.1.2", g_ConPort[CON_OMS].szCurrentHost);
    EXPECT_EQ(4101, g_ConPort[CON_OMS].wServerPort);
    EXPECT_EQ(2, g_ConnMgr.nOmsAttempts);
    // The feed key works the same way.
    g_ConnMgr.nFeedAttempts = 5;
    m = Msg5001(LOGIN_KEY_FEED, 1, 0);
    ProcessGatewayReply(m.data(), static_cast<int>(m.size()));
    EXPECT_EQ(1, g_ConnMgr.nFeedAttempts);
    // A refused gateway login (success 0, no gateway error) ends the session.
    DrainSystemTexts();
    m = Msg5001(LOGIN_KEY_OMS, 0, 0);
    memcpy(&m[MSG5001_TEXT], "Invalid Account Details", 23);
    ProcessGatewayReply(m.data(), static_cast<int>(m.size()));
    EXPECT_FALSE(g_bConnectActive);
    std::vector<std::string> texts = DrainSystemTexts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("Invalid Account Details", texts[0]);
}
