// Connection slots against the server peer on 127.0.0.1: every transport, split and batched
// frames, refused connects, closes, broken streams, heartbeats, TLS verification, dispatch.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LinkSettings.h"
#include "links/LinkTls.h"
#include "links/MsgQueue.h"
#include "links/ConPort.h"
#include "links/PeerLink.h"

using namespace kdtest;

namespace {

const int kSlot = 3; // a slot without open or close duties of its own

std::string Pattern(int n, int seed)
{
    std::string s(static_cast<size_t>(n), '\0');
    for (int i = 0; i < n; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((seed + i * 7) & 0xFF);
    return s;
}

bool Ready(int nSlot)
{
    const ConPort& p = g_ConPort[nSlot];
    return p.bConnected && (p.nSecurity != CON_SEC_TLS || SslHandshakeDone(p.hSocket));
}

struct Transport {
    const char* name; // peer listener
    int nSlot;
    bool bCompressed;
    int nSecurity;
};
const Transport kTransports[] = {
    {"plain", kSlot, false, CON_SEC_NONE},
    {"zlib", kSlot, true, CON_SEC_NONE},
    {"des3", CON_DNS, true, CON_SEC_DES3}, // the directory slot is the one that ciphers
    {"tls", kSlot, false, CON_SEC_TLS},
    {"tlszlib", kSlot, true, CON_SEC_TLS},
};

class SlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        StartLinkLayer();
        DrainQuoteQueue();
        MsgQueueClear(&g_SysMsgQueue);
        Reports().clear();
        ResetTlsRefusals(); // a refused certificate makes its slot wait before it dials again
    }
    void TearDown() override
    {
        ResetTlsRefusals();
        for (int i = 0; i < NUM_CONPORTS; ++i)
            if (g_ConPort[i].bSocketOpen)
                StopSlot(i);
        DrainQuoteQueue();
    }
    // Connects a slot to a peer listener and waits until both ends see the connection.
    void Connect(const Transport& t) { Connect(t.name, t.nSlot, t.bCompressed, t.nSecurity); }
    // The peer's newest client must be this connection, not one it has yet to see closed.
    void Connect(const std::string& name, int nSlot, bool bCompressed, int nSecurity)
    {
        int nBefore = peer.Number("accepted " + name);
        ConfigureSlot(nSlot, PeerPort(name), bCompressed, nSecurity);
        ASSERT_TRUE(PollUntil([&] { return Ready(nSlot); })) << name;
        ASSERT_TRUE(PollUntil([&] { return peer.Number("accepted " + name) > nBefore; })) << name;
        ASSERT_TRUE(peer.Ok("wait " + name)) << name;
    }
    // Polls until n frames are on the quote queue (or the time is up) and returns them.
    std::vector<Frame> Receive(size_t n)
    {
        std::vector<Frame> got;
        PollUntil([&] {
            for (Frame& f : DrainQuoteQueue())
                got.push_back(f);
            return got.size() >= n;
        });
        return got;
    }
    PeerControl peer;
};

TEST_F(SlotTest, EveryTransportCarriesFramesByteForByteBothWays)
{
    for (const Transport& t : kTransports) {
        SCOPED_TRACE(t.name);
        Connect(t);
        peer.Do(std::string("answer ") + t.name + " off");
        // Client to server: small, middling and block-spanning bodies.
        const int sizes[] = {1, 100, 4000, 20000, 60000};
        int nType = 200;
        for (int n : sizes)
            ASSERT_EQ(1, SendConPortMsg(nType++, n, Pattern(n, n).data(), t.nSlot));
        ASSERT_TRUE(PollUntil([&] {
            return peer.Number(std::string("count ") + t.name + " 204") == 1;
        }));
        nType = 200;
        for (int n : sizes)
            EXPECT_EQ("OK " + Hex(Pattern(n, n)),
                      peer.Do(std::string("last ") + t.name + " " + std::to_string(nType++)));
        // Server to client: three frames in one read, then one frame split over three reads.
        ASSERT_TRUE(peer.Ok(std::string("play ") + t.name + " three_frames_one_read.txt"));
        std::vector<Frame> got = Receive(3);
        ASSERT_EQ(3u, got.size());
        EXPECT_EQ(100, got[0].nType);
        EXPECT_EQ("01", Hex(got[0].body));
        EXPECT_EQ(101, got[1].nType);
        EXPECT_EQ("0202", Hex(got[1].body));
        EXPECT_EQ(102, got[2].nType);
        EXPECT_EQ("030303", Hex(got[2].body));
        ASSERT_TRUE(peer.Ok(std::string("play ") + t.name + " split_frame.txt"));
        got = Receive(1);
        ASSERT_EQ(1u, got.size());
        EXPECT_EQ(Pattern(300, 0), got[0].body);
        // Blocks at the limit: 20,000 plain bytes each way.
        ASSERT_TRUE(peer.Ok(std::string("play ") + t.name + " block_limit.txt"));
        got = Receive(5);
        ASSERT_EQ(5u, got.size());
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Pattern(3996, k), got[static_cast<size_t>(k)].body) << k;
        EXPECT_EQ(1, g_ConPort[t.nSlot].bConnected);
        StopSlot(t.nSlot);
    }
}

TEST_F(SlotTest, CompressedSlotsSendTwentyThousandBytesAsBlocksOf15206And4794)
{
    for (const Transport& t : kTransports) {
        if (!t.bCompressed)
            continue;
        SCOPED_TRACE(t.name);
        Connect(t);
        peer.Do(std::string("answer ") + t.name + " off");
        std::string before = peer.Do(std::string("blocks ") + t.name);
        for (int k = 0; k < 5; ++k)
            ASSERT_EQ(1, SendConPortMsg(300, 3996, Pattern(3996, k).data(), t.nSlot));
        ASSERT_TRUE(PollUntil([&] {
            return peer.Number(std::string("count ") + t.name + " 300") == 5;
        }));
        std::string after = peer.Do(std::string("blocks ") + t.name);
        EXPECT_EQ(before == "OK " ? "OK 15206,4794" : before + ",15206,4794", after);
        StopSlot(t.nSlot);
    }
}

TEST_F(SlotTest, ARefusedConnectWaitsItsTicksClosesAndMovesToTheNextHost)
{
    // Nothing listens on 127.0.0.3 at the peer's port; the second host is the peer.
    ConfigureSlot(kSlot, PeerPort("plain"), false, CON_SEC_NONE, {"127.0.0.3", "127.0.0.1"});
    int nTicks = 0;
    ASSERT_TRUE(PollUntil([&] { ++nTicks; return g_ConPort[kSlot].bConnected != 0; }, 60000));
    EXPECT_GE(nTicks, CON_CONNECT_WAIT_TICKS - 2);
    EXPECT_EQ(1, g_ConPort[kSlot].nCurrentHost);
    EXPECT_STREQ("127.0.0.1", g_ConPort[kSlot].szCurrentHost);
}

TEST_F(SlotTest, HostsAreTakenInTurnAndUnusableOnesSkipped)
{
    ConfigureSlot(kSlot, PeerPort("plain"), false, CON_SEC_NONE, {"127.0.0.1", "127.0.0.1"});
    std::vector<int> order;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(PollUntil([] { return g_ConPort[kSlot].bConnected != 0; }));
        order.push_back(g_ConPort[kSlot].nCurrentHost);
        CloseConPort(kSlot); // in use and not held: the next tick dials the next host
    }
    EXPECT_EQ((std::vector<int>{0, 1, 0}), order);
    StopSlot(kSlot);
    ConfigureSlot(kSlot, PeerPort("plain"), false, CON_SEC_NONE, {"127.0.0.1", "127.0.0.1"});
    g_ConPort[kSlot].abHostUsable[0] = g_ConPort[kSlot].abHostUsable[1] = 0;
    EXPECT_EQ(0, OpenConPortSocket(kSlot));
    EXPECT_EQ(0, g_ConPort[kSlot].bSocketOpen);
    StopSlot(kSlot);
}

TEST_F(SlotTest, ASocksProxyCarriesTheSlotAndARefusalClosesIt)
{
    auto viaProxy = [&] {
        ConfigureSlot(kSlot, PeerPort("plain"), false, CON_SEC_NONE);
        ConPort* p = &g_ConPort[kSlot];
        p->bUseProxy = 1;
        strcpy(p->szProxyHost, "127.0.0.1");
        p->nProxyPort = static_cast<unsigned>(PeerPort("socks"));
    };
    ASSERT_TRUE(peer.Ok("socks ok"));
    int nBefore = peer.Number("accepted plain");
    viaProxy();
    ASSERT_TRUE(PollUntil([] { return g_ConPort[kSlot].bConnected != 0; }));
    EXPECT_EQ(PROXY_DONE, g_ConPort[kSlot].bProxyState);
    ASSERT_TRUE(PollUntil([&] { return peer.Number("accepted plain") > nBefore; }));
    ASSERT_TRUE(peer.Ok("wait plain"));
    peer.Do("answer plain off");
    ASSERT_EQ(1, SendConPortMsg(320, 5, "proxy", kSlot));
    ASSERT_TRUE(PollUntil([&] { return peer.Number("count plain 320") == 1; }));
    EXPECT_EQ("OK " + Hex("proxy"), peer.Do("last plain 320"));
    ASSERT_TRUE(peer.Ok("play plain three_frames_one_read.txt"));
    EXPECT_EQ(3u, Receive(3).size());
    StopSlot(kSlot);
    // A proxy that refuses the connect (reply code 5) ends the attempt.
    ASSERT_TRUE(peer.Ok("socks refuse"));
    viaProxy();
    EXPECT_TRUE(PollUntil([] {
        return std::any_of(Reports().begin(), Reports().end(), [](const std::string& s) {
            return s == "Socks5 Failed on Port 3";
        });
    }));
    EXPECT_EQ(0, g_ConPort[kSlot].bConnected);
    StopSlot(kSlot);
    peer.Do("socks ok");
}

void SixOClock(SYSTEMTIME* st)
{
    GetLocalTime(st);
    st->wHour = 6;
    st->wMinute = 0;
    st->wSecond = 30;
}

// Once a minute the layer checks the time rules, memory and disk space; the results go to the
// diagnostics hook only. Between the minutes nothing is checked.
TEST_F(SlotTest, TheMinutesSelfChecksGoToTheDiagnosticsHook)
{
    struct Restore {
        ~Restore() { SetWsClock(nullptr); }
    } restore;
    auto checks = [] {
        std::vector<std::string> v;
        for (const std::string& s : Reports())
            if (s.rfind("WSOCKS: ", 0) == 0) v.push_back(s);
        return v;
    };
    Reports().clear();
    SetWsClock([](SYSTEMTIME* st) {
        GetLocalTime(st);
        st->wHour = 10, st->wMinute = 15, st->wSecond = 30;
    });
    WsSecondTick();
    EXPECT_TRUE(checks().empty());
    SetWsClock([](SYSTEMTIME* st) {
        GetLocalTime(st);
        st->wHour = 10, st->wMinute = 16, st->wSecond = 0;
    });
    WsSecondTick();
    const std::vector<std::string> v = checks();
    ASSERT_EQ(3u, v.size());
    EXPECT_EQ(0u, v[0].find("WSOCKS: Time rules: bias ")) << v[0];
    EXPECT_EQ(0u, v[1].find("WSOCKS: Memory: ")) << v[1];
    EXPECT_EQ(0u, v[2].find("WSOCKS: Disk: ")) << v[2];
}

TEST_F(SlotTest, AtSixTheSlotsReturnToTheirFirstHost)
{
    ConfigureSlot(kSlot, PeerPort("plain"), false, CON_SEC_NONE, {"127.0.0.1", "127.0.0.1"});
    g_ConPort[kSlot].nCurrentHost = 0; // the next attempt takes the second host
    ConfigureSlot(4, PeerPort("plain"), false, CON_SEC_NONE, {"127.0.0.1", "127.0.0.1"});
    ASSERT_TRUE(PollUntil([] { return g_ConPort[kSlot].bConnected && g_ConPort[4].bConnected; }));
    ASSERT_EQ(1, g_ConPort[kSlot].nCurrentHost);
    ASSERT_EQ(0, g_ConPort[4].nCurrentHost);
    SetWsClock(SixOClock);
    WsSecondTick();
    SetWsClock(nullptr);
    EXPECT_EQ(0, g_ConPort[kSlot].bSocketOpen);
    EXPECT_EQ(1, g_ConPort[4].bConnected); // already on its first host: left alone
    ASSERT_TRUE(PollUntil([] { return g_ConPort[kSlot].bConnected != 0; }));
    EXPECT_EQ(0, g_ConPort[kSlot].nCurrentHost);
    StopSlot(4);
}

TEST_F(SlotTest, APeerThatClosesMidFrameHasItsWholeFramesDispatched)
{
    Connect(kTransports[0]);
    ASSERT_TRUE(peer.Ok("play plain close_mid_frame.txt"));
    ASSERT_TRUE(PollUntil([] { return g_ConPort[kSlot].bConnected == 0; }));
    std::vector<Frame> got = DrainQuoteQueue();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ("aa", Hex(got[0].body));
    EXPECT_EQ("bbbb", Hex(got[1].body));
}

TEST_F(SlotTest, ABadLengthWordResetsOnlyItsLink)
{
    // Another link is up on the compressed port: it must not go down with the bad one.
    const int kOther = kSlot + 1; // no open or close duties either
    ConfigureSlot(kOther, PeerPort("zlib"), true, CON_SEC_NONE);
    ASSERT_TRUE(PollUntil([] { return g_ConPort[kOther].bConnected != 0; }));
    Connect(kTransports[0]);
    Reports().clear();
    ASSERT_TRUE(peer.Ok("play plain bad_length.txt"));
    ASSERT_TRUE(PollUntil([] { return g_ConPort[kSlot].bConnected == 0; }));
    std::vector<Frame> got = DrainQuoteQueue();
    ASSERT_EQ(1u, got.size()); // the frame before the bad header
    char* pMsg = MsgQueueGet(&g_SysMsgQueue);
    ASSERT_NE(nullptr, pMsg);
    EXPECT_STREQ("Bad Message Length.", pMsg + 4);
    EXPECT_TRUE(std::any_of(Reports().begin(), Reports().end(), [](const std::string& s) {
        return s.find("Bad message length") != std::string::npos && s.find("link reset") != std::string::npos;
    }));
    EXPECT_EQ(1, g_ConPort[kOther].bConnected);
    EXPECT_EQ(0, g_ConPort[kOther].bHold);
    StopSlot(kOther);
}

TEST_F(SlotTest, BrokenCompressedBlocksCloseTheSlotAfterTheWholeFrames)
{
    struct Case {
        const char* script;
        size_t nFrames;
    } cases[] = {{"corrupt_block.txt", 2}, {"block_length_zero.txt", 0}, {"block_length_huge.txt", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Connect(kTransports[1]);
        ASSERT_TRUE(peer.Ok(std::string("play zlib ") + c.script));
        ASSERT_TRUE(PollUntil([] { return g_ConPort[kSlot].bConnected == 0; }));
        g_ConPort[kSlot].bHold = 1;
        std::vector<Frame> got = DrainQuoteQueue();
        ASSERT_EQ(c.nFrames, got.size());
        if (c.nFrames == 2) {
            EXPECT_EQ("11", Hex(got[0].body));
            EXPECT_EQ("2222", Hex(got[1].body));
        }
        EXPECT_NE(Reports().end(), std::find_if(Reports().begin(), Reports().end(), [](const std::string& s) {
                      return s.find("Bad compressed block") != std::string::npos;
                  }));
        Reports().clear();
    }
}

TEST_F(SlotTest, HeartbeatsGoOutOnceASecondAndTheFeedSlotProbesLatency)
{
    Connect("plain", CON_FEED, false, CON_SEC_NONE);
    peer.Do("answer plain on");
    for (int i = 0; i < 20; ++i)
        WsPollTick();
    EXPECT_EQ(0, peer.Number("count plain 16"));
    for (int nSecond = 1; nSecond <= 3; ++nSecond) {
        WsSecondTick();
        for (int i = 0; i < 20; ++i)
            WsPollTick();
        EXPECT_EQ(nSecond, peer.Number("count plain 16 5000 " + std::to_string(nSecond)));
    }
    EXPECT_EQ(3, peer.Number("count plain 998 5000 3"));
    // The peer answers each heartbeat with a time hack, and echoes each probe.
    EXPECT_TRUE(PollUntil([] { return g_nTimeHack >= 1003; }));
    EXPECT_EQ(3u, g_nProbeCounter);
    DrainQuoteQueue();
    g_abExpectedClose[CON_FEED] = true; // this close is the test's own, not a lost feed
}

TEST_F(SlotTest, ACertificateFromAnotherCaIsRefused)
{
    ConfigureSlot(kSlot, PeerPort("tlsother"), false, CON_SEC_TLS);
    bool bRefused = PollUntil([] {
        return std::any_of(Reports().begin(), Reports().end(), [](const std::string& s) {
            return s.find("WSSL -Error with certificate") != std::string::npos;
        });
    });
    EXPECT_TRUE(bRefused);
    EXPECT_FALSE(g_ConPort[kSlot].bSocketOpen && SslHandshakeDone(g_ConPort[kSlot].hSocket));
    StopSlot(kSlot);
}

TEST_F(SlotTest, ACertificateTheTrustedCaSignedForAnotherServerIsRefused)
{
    // The chain verifies (the test CA), but the certificate names 10.9.9.9 and other.example,
    // not the address the slot dialled.
    ConfigureSlot(kSlot, PeerPort("tlsname"), false, CON_SEC_TLS);
    bool bRefused = PollUntil([] {
        return std::any_of(Reports().begin(), Reports().end(), [](const std::string& s) {
            return s.find("IP address mismatch") != std::string::npos;
        });
    });
    EXPECT_TRUE(bRefused);
    EXPECT_FALSE(g_ConPort[kSlot].bSocketOpen && SslHandshakeDone(g_ConPort[kSlot].hSocket));
    StopSlot(kSlot);
}

// A refused certificate is told once, with its reason and the server, and the slot dials again
// only after 1, then 2 seconds (the test runs the second tick itself), not at every poll.
TEST_F(SlotTest, ARefusedCertificateIsToldOnceAndTheSlotBacksOff)
{
    const int nPort = PeerPort("tlsname");
    const int nAccepted = peer.Number("accepted tlsname");
    ConfigureSlot(kSlot, nPort, false, CON_SEC_TLS);
    ASSERT_TRUE(PollUntil([] { return ConPortTlsRefusals(kSlot) == 1; }));
    auto dialled = [&] { return peer.Number("accepted tlsname") - nAccepted; };
    ASSERT_TRUE(PollUntil([&] { return dialled() == 1; }));
    for (int i = 0; i < 200; ++i)
        WsPollTick();
    EXPECT_EQ(1, ConPortTlsRefusals(kSlot)) << "no redial before the second tick";
    WsSecondTick();
    ASSERT_TRUE(PollUntil([] { return ConPortTlsRefusals(kSlot) == 2; }));
    WsSecondTick();
    for (int i = 0; i < 200; ++i)
        WsPollTick();
    EXPECT_EQ(2, ConPortTlsRefusals(kSlot)) << "the second wait is two seconds";
    WsSecondTick();
    ASSERT_TRUE(PollUntil([] { return ConPortTlsRefusals(kSlot) == 3; }));
    EXPECT_TRUE(PollUntil([&] { return dialled() == 3; })) << dialled();
    std::vector<std::string> texts;
    while (const char* pMsg = MsgQueueGet(&g_SysMsgQueue))
        texts.emplace_back(pMsg + 4);
    EXPECT_EQ(std::vector<std::string>({"The server's certificate was refused: IP address mismatch (127.0.0.1:" +
                                        std::to_string(nPort) + ")"}),
              texts);
    StopSlot(kSlot);
}

TEST_F(SlotTest, TheTripleDesSlotIsRefusedWithoutAKey)
{
    char szSaved[sizeof(g_LinkSettings.szDes3KeyFile)];
    memcpy(szSaved, g_LinkSettings.szDes3KeyFile, sizeof(szSaved));
    g_LinkSettings.szDes3KeyFile[0] = 0;
    ConfigureSlot(CON_DNS, PeerPort("des3"), true, CON_SEC_DES3);
    PollUntil([] { return g_ConPort[CON_DNS].bHold != 0; });
    memcpy(g_LinkSettings.szDes3KeyFile, szSaved, sizeof(szSaved));
    EXPECT_EQ(1, g_ConPort[CON_DNS].bHold);
    EXPECT_EQ(0, g_ConPort[CON_DNS].bConnected);
}

TEST_F(SlotTest, SendsAreRefusedOrPaddedAsTheFrameRequires)
{
    Connect(kTransports[0]);
    peer.Do("answer plain off");
    EXPECT_EQ(0, SendConPortMsg(310, 0, "x", kSlot));
    EXPECT_EQ(0, SendConPortMsg(310, 64 * 1024, nullptr, kSlot));
    EXPECT_EQ(0, SendConPortMsg(310, 4, "abcd", 100));
    EXPECT_EQ(0, SendConPortMsg(310, 4, "abcd", 50)); // not connected
    // A null body goes as that many zero bytes, so the next message stays a message.
    ASSERT_EQ(1, SendConPortMsg(311, 8, nullptr, kSlot));
    ASSERT_EQ(1, SendConPortMsg(312, 2, "hi", kSlot));
    ASSERT_EQ(1, SendConPortMsg(313, 64 * 1024 - 1, Pattern(64 * 1024 - 1, 3).data(), kSlot));
    unsigned char packet[132] = {0x14, 0x00, 0x80, 0x00, 'I', 'B', 'M'};
    ASSERT_EQ(1, SendFramedMessage(packet, kSlot));
    ASSERT_EQ(1, SendConPortRaw(132, packet, kSlot, 1, 20));
    EXPECT_EQ(1, SendConPortRaw(132, nullptr, kSlot, 1, 20));
    ASSERT_TRUE(PollUntil([&] { return peer.Number("count plain 20") == 2; }));
    EXPECT_EQ("OK " + Hex(std::string(8, '\0')), peer.Do("last plain 311"));
    EXPECT_EQ("OK " + Hex("hi"), peer.Do("last plain 312"));
    EXPECT_EQ(1, peer.Number("count plain 313"));
    EXPECT_EQ("OK " + Hex(std::string(reinterpret_cast<char*>(packet) + 4, 128)), peer.Do("last plain 20"));
}

TEST_F(SlotTest, ServerTextsAndIdentityQueriesAreHandledAtFirstDispatch)
{
    Connect(kTransports[0]);
    peer.Do("answer plain off");
    ASSERT_TRUE(peer.Ok("play plain control_text.txt"));
    std::vector<std::string> texts;
    ASSERT_TRUE(PollUntil([&] {
        while (char* m = MsgQueueGet(&g_SysMsgQueue))
            texts.push_back(m + 4);
        return texts.size() >= 2;
    }));
    EXPECT_EQ("Hello", texts[0]);
    EXPECT_EQ("Server says hello", texts[1]);
    // A short identity query: the answer copies only what the body holds.
    SetLoginIdentity("TRADER1", "DOMAINX", "ACC1");
    ASSERT_TRUE(peer.Ok("play plain identity_query_short.txt"));
    ASSERT_TRUE(PollUntil([&] { return peer.Number("count plain 669") == 1; }));
    std::string r = peer.Do("last plain 669");
    ASSERT_EQ(3u + 2 * MSG669_BODY, r.size());
    std::string body;
    for (size_t i = 3; i + 1 < r.size(); i += 2)
        body += static_cast<char>(strtol(r.substr(i, 2).c_str(), nullptr, 16));
    EXPECT_EQ(1001, *reinterpret_cast<const int32_t*>(body.data() + 24));
    EXPECT_EQ(669, *reinterpret_cast<const int32_t*>(body.data() + 28));
    EXPECT_STREQ("TRADER1", body.data() + 36);
    EXPECT_STREQ("", body.data() + 52);
    EXPECT_STREQ("ABCDEFGHI", body.data() + 84);
}

// The pump: a slow handler makes it stop at its cap and leave the rest queued in order.
std::vector<int> g_pumped;
void SlowHandler(const char* pMsg)
{
    g_pumped.push_back(static_cast<unsigned char>(pMsg[4]));
    Sleep(30);
}

TEST(QuotePump, StopsAtItsCapAndLeavesTheRestQueuedInOrder)
{
    DrainQuoteQueue();
    g_pumped.clear();
    SetPumpHandler(21, SlowHandler);
    DWORD dwSavedCap = g_dwPumpCapMs;
    g_dwPumpCapMs = 100;
    for (int i = 0; i < 20; ++i) {
        unsigned char b = static_cast<unsigned char>(i);
        MsgQueuePut(&g_QuoteQueue, 21, 1, &b);
    }
    PumpQuoteMessages();
    size_t nFirst = g_pumped.size();
    EXPECT_GE(nFirst, 1u);
    EXPECT_LT(nFirst, 20u);
    while (g_pumped.size() < 20) {
        size_t n = g_pumped.size();
        PumpQuoteMessages();
        ASSERT_GT(g_pumped.size(), n);
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(i, g_pumped[static_cast<size_t>(i)]);
    g_dwPumpCapMs = dwSavedCap;
    SetPumpHandler(21, nullptr);
}

// The feed layer's first dispatch sees every message first; a 0 answer finishes it.
int g_nFirstSeen;
int FirstDispatchTakesOdd(const char* pMsg)
{
    ++g_nFirstSeen;
    return (pMsg[4] & 1) ? 0 : -1;
}

TEST(QuotePump, TheFeedLayerSeesEveryMessageFirst)
{
    DrainQuoteQueue();
    g_pumped.clear();
    g_nFirstSeen = 0;
    g_pfnCspFirstDispatch = FirstDispatchTakesOdd;
    SetPumpHandler(21, [](const char* pMsg) { g_pumped.push_back(pMsg[4]); });
    for (int i = 0; i < 6; ++i) {
        unsigned char b = static_cast<unsigned char>(i);
        MsgQueuePut(&g_QuoteQueue, 21 | 0x8000, 1, &b); // bit 15 is masked off
    }
    PumpQuoteMessages();
    g_pfnCspFirstDispatch = nullptr;
    SetPumpHandler(21, nullptr);
    EXPECT_EQ(6, g_nFirstSeen);
    EXPECT_EQ((std::vector<int>{0, 2, 4}), g_pumped);
}

} // namespace
