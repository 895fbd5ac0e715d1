// Listening sockets: the row limit, the allow-list (loopback addresses stand in for other
// machines) and the command link's lines, with real client sockets on 127.0.0.x.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "links/LinkHost.h"
#include "links/LinkSettings.h"
#include "links/Listen.h"
#include "links/ConnWindow.h"
#include "links/PeerLink.h"

using namespace kdtest;

namespace {

std::vector<std::string> g_lines;
// The event number is tested first, because pData is taken for a LinkWireRecord only under
// LE_RECORD_WIRE. The text is copied by its length, so it needs no terminating zero.
void RecordLine(int nEvent, int, const void* pData)
{
    // The command link records each line it receives from a row (without its line end).
    if (nEvent == LE_RECORD_WIRE && static_cast<const LinkWireRecord*>(pData)->nKind == 1) {
        const LinkWireRecord* r = static_cast<const LinkWireRecord*>(pData);
        g_lines.emplace_back(static_cast<const char*>(r->pBody), static_cast<size_t>(r->nLength));
    }
}

// True once the server side has closed the client socket.
bool ClosedByServer(SOCKET s)
{
    char c;
    // On a non-blocking socket, WSAEWOULDBLOCK means open with nothing to read and WSAENOTCONN
    // means the connect is not finished. Neither counts as closed, but 0 bytes or another error,
    // such as a reset, does. A waiting byte is consumed by the check.
    int n = recv(s, &c, 1, 0);
    return n == 0 || (n < 0 && WSAGetLastError() != WSAEWOULDBLOCK && WSAGetLastError() != WSAENOTCONN);
}

int RowsInUse()
{
    int n = 0;
    // Adds up the flag itself, so the sum is a row count as long as bInUse is 0 or 1.
    for (const UsrPort& r : g_UsrPort)
        n += r.bInUse;
    return n;
}

bool Reported(const std::string& text)
{
    return std::any_of(Reports().begin(), Reports().end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
}

class ListenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This comes first because its one-time start switches every listener off. The row is
        // enabled again below.
        StartLinkLayer();
        Reports().clear();
        g_lines.clear();
        // The layer is given a pointer, so the host is static and outlives the test body.
        static LinkHost host = {RecordLine, nullptr};
        SetLinkHost(&host);
        m_nPort = kdtest::FreeLoopbackPort();
        // Drops a listener left on the row before the port changes. The new one opens at the first
        // WsPollTick() of the test.
        CloseUscSocket(0);
        UscSocket* u = &g_UscSocket[0];
        u->wPort = static_cast<unsigned short>(m_nPort);
        u->bEnabled = 1;
        u->bCloseRequest = 0;
    }
    void TearDown() override
    {
        for (SOCKET s : m_clients)
            closesocket(s);
        // The request is carried out by a tick, so WsPollTick() has to run before the row's fields
        // are reset. The host is detached last, so it is still there for events raised by that
        // tick.
        g_UscSocket[0].bCloseRequest = 1;
        WsPollTick();
        g_UscSocket[0].nTls = 0;
        g_UscSocket[0].bEnabled = 0;
        g_UscSocket[0].bCloseRequest = 0;
        g_UscSocket[0].szAllowList[0] = 0;
        SetLinkHost(nullptr);
    }
    SOCKET Client(const char* pszFrom)
    {
        // The socket is kept for TearDown() to close. Its connect may still be under way when this
        // returns, so tests poll for the effect they expect.
        m_clients.push_back(DialLoopback(m_nPort, pszFrom));
        return m_clients.back();
    }
    int m_nPort = 0;
    std::vector<SOCKET> m_clients;
};

TEST_F(ListenTest, TenClientsAreServedAndTheEleventhIsRefused)
{
    WsPollTick(); // opens the listener
    ASSERT_EQ(1, g_UscSocket[0].bListening);
    for (int i = 0; i < 10; ++i)
        Client("127.0.0.1");
    ASSERT_TRUE(PollUntil([] { return RowsInUse() == 10; })) << RowsInUse() << " " << (Reports().empty() ? std::string() : Reports().back());
    SOCKET s11 = Client("127.0.0.1");
    // The extra client can connect at the TCP level. The refusal shows as the server closing it,
    // with the ten rows still taken.
    ASSERT_TRUE(PollUntil([&] { return ClosedByServer(s11); }));
    EXPECT_EQ(10, RowsInUse());
    EXPECT_TRUE(Reported("No more user ports avaliable"));
    // Lines of a client reach the command link one by one.
    const char text[] = "ADDSYMBOL:IBM\r\nQUOTE:MSFT,1\r\n";
    // Both lines go out in one send, so the receiver has to split them at the line ends. The size
    // minus 1 leaves out the terminating zero.
    send(m_clients[0], text, sizeof(text) - 1, 0);
    ASSERT_TRUE(PollUntil([] { return g_lines.size() >= 2; }));
    EXPECT_EQ("ADDSYMBOL:IBM", g_lines[0]);
    EXPECT_EQ("QUOTE:MSFT,1", g_lines[1]);
}

TEST_F(ListenTest, TheAllowListAdmitsListedAddressesAndReportsARefusalOnce)
{
    // A refused address is reported once an hour: each run refuses one of its own.
    char szBad[20];
    DWORD dwNow = GetTickCount();
    // With a tick count of 1000050 the third number is 1 + 4000 % 200 = 1 and the fourth is 2 + 50
    // = 52, giving 127.0.1.52. The third number is at least 1, so the result never equals the
    // admitted 127.0.0.1.
    snprintf(szBad, sizeof(szBad), "127.0.%d.%d", static_cast<int>(1 + dwNow / 250 % 200),
             static_cast<int>(2 + dwNow % 200));
    const std::string reported = std::string("Unauthorized connection to USC0 dropped from ") + szBad + ":";
    // Entries are pairs of address and mask. A mask of all ones admits that single address.
    strcpy(g_UscSocket[0].szAllowList, "127.0.0.1,255.255.255.255");
    WsPollTick();
    ASSERT_EQ(1, g_UscSocket[0].bListening);
    Client("127.0.0.1");
    ASSERT_TRUE(PollUntil([] { return RowsInUse() == 1; }));
    SOCKET sBad = Client(szBad);
    ASSERT_TRUE(PollUntil([&] { return ClosedByServer(sBad); }));
    EXPECT_EQ(1, RowsInUse());
    auto count = [&] {
        return std::count_if(Reports().begin(), Reports().end(),
                             [&](const std::string& s) { return s.find(reported) != std::string::npos; });
    };
    EXPECT_EQ(1, count());
    // The second attempt is dropped like the first, but the number of reports must stay at 1.
    SOCKET sAgain = Client(szBad);
    ASSERT_TRUE(PollUntil([&] { return ClosedByServer(sAgain); }));
    EXPECT_EQ(1, count());
}

TEST_F(ListenTest, AllowListRulesDecideByTheFirstMatchingEntry)
{
    struct Case {
        const char* list;
        const char* peer;
        bool bPermit;
    } cases[] = {
        {"10.0.0.0,255.0.0.0", "10.1.2.3", true},
        {"10.0.0.0,255.0.0.0", "11.1.2.3", false},
        {"", "127.0.0.2", true},   // no list: this machine only
        {"", "10.1.2.3", false},
        {"192.168.1.0,255.255.255.0,10.0.0.0,255.0.0.0", "10.9.9.9", true},
    };
    for (const Case& c : cases) {
        strcpy(g_UscSocket[1].szAllowList, c.list);
        ASSERT_EQ(1, LoadAllowList(1)) << c.list;
        EXPECT_EQ(c.bPermit, CheckAllowList(1, inet_addr(c.peer))) << c.list << " " << c.peer;
        FreeAllowList(&g_UscSocket[1].pAllowList);
    }
    g_UscSocket[1].szAllowList[0] = 0;
}

TEST_F(ListenTest, ATlsListenerServesItsClientsAfterTheHandshake)
{
    ASSERT_NE(0, PeerPort("control")) << "the server peer is not running";
    // Set before the tick that opens the listener. TearDown() puts it back to 0 for the plain
    // tests.
    g_UscSocket[0].nTls = 2;
    WsPollTick();
    ASSERT_EQ(1, g_UscSocket[0].bListening);
    PeerControl peer;
    // The peer process plays the TLS client here. Waiting for its answer runs no ticks on this
    // side, so the line is collected by the PollUntil() that follows.
    ASSERT_TRUE(peer.Ok("tlsdial " + std::to_string(m_nPort) + " QUOTE:IBM"));
    ASSERT_TRUE(PollUntil([] { return !g_lines.empty(); }));
    EXPECT_EQ("QUOTE:IBM", g_lines[0]);
}

TEST_F(ListenTest, AnIncompleteAllowListDisablesTheListener)
{
    // An address without its mask is only half a pair. The tick then refuses to listen and clears
    // bEnabled as well, rather than opening the port without a list.
    strcpy(g_UscSocket[0].szAllowList, "10.0.0.0");
    WsPollTick();
    EXPECT_EQ(0, g_UscSocket[0].bListening);
    EXPECT_EQ(0, g_UscSocket[0].bEnabled);
    EXPECT_TRUE(Reported("Incomplete ACL for Usc Port 0"));
}

// The command link's port comes from the installation's "links.cfg"; without a line, or with a
// line that names no port, it is 3520.
TEST_F(ListenTest, TheCommandLinkListensOnThePortTheSettingsName)
{
    // Loading settings and applying the defaults changes globals that the other tests share, so
    // the settings and the whole slot table are saved here and put back at the end.
    const LinkSettings keep = g_LinkSettings;
    std::vector<unsigned char> slots(sizeof(g_ConPort));
    memcpy(slots.data(), g_ConPort, sizeof(g_ConPort));
    // Writes a settings file with the given line, loads it and applies it to the rows through
    // SetConPortDefaults(). It answers false if the file could not be written or loaded.
    auto load = [](const std::string& line) {
        FILE* f = fopen("links_port.cfg", "w");
        if (!f) return false;
        fputs(("listenaddr=127.0.0.1\n" + line).c_str(), f);
        fclose(f);
        bool b = LoadLinkSettings("links_port.cfg");
        SetConPortDefaults();
        return b;
    };
    // The bad values are a missing line, zero, one above the largest 16-bit port, digits followed
    // by a letter, and an empty value.
    for (const char* pszLine : {"", "listenport=0\n", "listenport=65536\n", "listenport=35x\n", "listenport=\n"}) {
        ASSERT_TRUE(load(pszLine));
        EXPECT_EQ(3520, g_UscSocket[0].wPort) << pszLine;
    }
    ASSERT_TRUE(load("listenport=" + std::to_string(m_nPort) + "\n"));
    EXPECT_EQ(m_nPort, g_UscSocket[0].wPort);
    // The listener opens there and a client's line arrives.
    g_UscSocket[0].bEnabled = 1;
    WsPollTick();
    ASSERT_EQ(1, g_UscSocket[0].bListening);
    SOCKET c = Client("127.0.0.1");
    const char text[] = "QUOTE:IBM\r\n";
    send(c, text, sizeof(text) - 1, 0);
    ASSERT_TRUE(PollUntil([] { return !g_lines.empty(); }));
    EXPECT_EQ("QUOTE:IBM", g_lines[0]);
    memcpy(g_ConPort, slots.data(), sizeof(g_ConPort));
    g_LinkSettings = keep;
    remove("links_port.cfg");
}

TEST_F(ListenTest, AnAllowListFileIsRead)
{
    FILE* f = fopen("links_acl.txt", "w");
    ASSERT_NE(nullptr, f);
    fputs("// office\n10.0.0.0,255.0.0.0\n\n172.16.0.0,255.240.0.0\n", f);
    fclose(f);
    strcpy(g_UscSocket[1].szAllowList, "links_acl.txt");
    ASSERT_EQ(1, LoadAllowList(1));
    EXPECT_TRUE(CheckAllowList(1, inet_addr("172.20.1.1")));
    EXPECT_TRUE(CheckAllowList(1, inet_addr("10.2.2.2")));
    EXPECT_FALSE(CheckAllowList(1, inet_addr("192.168.0.1")));
    FreeAllowList(&g_UscSocket[1].pAllowList);
    g_UscSocket[1].szAllowList[0] = 0;
}

} // namespace
