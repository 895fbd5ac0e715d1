// The whole login from the connection window against the server peer: the directory login
// (direct 962 over triple-DES, or 5000 with the digest over TLS), the server lists, the feed
// and trading logins; refusals; the connect's own checks; no password on any tap or in files.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "LoginTestUtil.h"
#include "links/ConnMgr.h"
#include "links/ConnWindow.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/Listen.h"
#include "links/LogMonitor.h"
#include "links/LoginDialogs.h"
#include "links/LoginDigest.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/PeerLink.h"
#include "links/StatusLine.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"

using namespace kdtest;

namespace {

std::string s_wire; // every tapped or recorded byte, to look for secrets

void Notify(int nEvent, int, const void* pData) { kdtest::AppendLinkTraffic(&s_wire, nEvent, pData); }
const LinkHost kHost = {Notify, nullptr};

class LoginPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartLinkLayer();
        m_pPeer.reset(new PeerControl);
        RecordBoxes();
        Boxes().clear();
        SetLinkHost(&kHost);
        s_wire.clear();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        ASSERT_TRUE(m_pPeer->Ok("login reset"));
        ASSERT_TRUE(m_pPeer->Ok("login user trader1 Secret1"));
        m_hWnd = CreateConnectionWindowView(GetModuleHandleA(nullptr), TestMdiClient());
        ASSERT_NE(nullptr, m_hWnd);
        ShowWindow(m_hWnd, SW_SHOW);
        for (int id : {IDC_CW_HOST, IDC_CW_INET_DNS, IDC_CW_DIRECT_DNS, IDC_CW_GATEWAY})
            SetDlgItemTextA(m_hWnd, id, "AUTO");
        CheckDlgButton(m_hWnd, IDC_CW_DIRECT, BST_UNCHECKED);
        CheckDlgButton(m_hWnd, IDC_CW_DIRECT_FAILOVER, BST_UNCHECKED);
        SetStatusPaneText(PANE_USER, "", 0);
        DrainSystemTexts();
    }
    void TearDown() override
    {
        AbortAllConnections(1);
        RunUntil([] { return false; }, 300);
        SetLinkHost(nullptr);
        m_pPeer->Do("login reset");
    }
    void Type(const char* pszUser, const char* pszPassword, const char* pszDomain, const char* pszAccount)
    {
        SetDlgItemTextA(m_hWnd, IDC_CW_USER, pszUser);
        SetDlgItemTextA(m_hWnd, IDC_CW_PASSWORD, pszPassword);
        SetDlgItemTextA(m_hWnd, IDC_CW_DOMAIN, pszDomain);
        SetDlgItemTextA(m_hWnd, IDC_CW_ACCOUNT, pszAccount);
    }
    void Connect() { SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_CONNECT, 0); }
    bool PeerSaw(int nType, int nAtLeast = 1)
    {
        DWORD dwLast = 0;
        return RunUntil([&] {
            if (GetTickCount() - dwLast < 250)
                return false;
            dwLast = GetTickCount();
            return m_pPeer->Number("login count " + std::to_string(nType)) >= nAtLeast;
        });
    }
    bool LoggedIn()
    {
        return RunUntil([] { return std::string(GetStatusPaneText(PANE_USER)) == "trader1 DOM"; });
    }

    std::string Dump()
    {
        std::string s;
        for (int n : {CON_FEED, CON_DNS, CON_MONITOR, CON_CLS}) {
            const ConPort& p = g_ConPort[n];
            char sz[200];
            snprintf(sz, sizeof(sz), "slot %d hold %d open %d conn %d host %s:%d comp %d sec %d hosts %d\n", n, p.bHold,
                     p.bSocketOpen, p.bConnected, p.szCurrentHost, p.wServerPort, p.bCompressed, p.nSecurity,
                     p.nHostCount);
            s += sz;
        }
        for (int t : {962, 5000, 10, 20, 501})
            s += "peer saw " + std::to_string(t) + ": " + m_pPeer->Do("login count " + std::to_string(t)) + "\n";
        for (const std::string& r : Reports())
            s += r + "\n";
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA("*.eve", &fd);
        if (h != INVALID_HANDLE_VALUE) {
            s += m_dir.Read(fd.cFileName);
            FindClose(h);
        }
        return s;
    }

    std::unique_ptr<PeerControl> m_pPeer; // made after the socket layer has started
    HWND m_hWnd = nullptr;
    InstallDir m_dir;
};

} // namespace

TEST_F(LoginPeer, DirectLoginOverTheDirectoryFileReachesFeedAndTrading)
{
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(PeerPort("des3")) + "\n"));
    Type("trader1", "Secret1", "DOM", "acc1");
    Connect();
    ASSERT_TRUE(LoggedIn()) << Dump();
    EXPECT_TRUE(g_bLoggedIn);
    EXPECT_TRUE(g_bConnectActive);
    // The peer leaves the account login (501) unanswered here: with the feed up, the login of
    // account acc1 is not finished, and the login pane says so.
    UpdateStatusLine(false);
    EXPECT_STREQ("Attempting LogIn...", GetStatusPaneText(PANE_LOGIN));
    // Message 63 of the feed hides the connection window.
    EXPECT_TRUE(RunUntil([&] { return !IsWindowVisible(m_hWnd); }, 20000));
    ASSERT_TRUE(PeerSaw(501)) << Dump();
    ASSERT_TRUE(PeerSaw(621));

    // The wire speaks what the servers need: 962 with the password, 501 upper-cased.
    std::string b962 = Unhex(m_pPeer->Do("login last 962").substr(3));
    ASSERT_EQ(220u, b962.size());
    EXPECT_STREQ("trader1", b962.c_str() + 16);
    EXPECT_STREQ("Secret1", b962.c_str() + 32);
    std::string b501 = Unhex(m_pPeer->Do("login last 501").substr(3));
    ASSERT_EQ(72u, b501.size());
    EXPECT_STREQ("SECRET1", b501.c_str() + 24);
    EXPECT_STREQ("ACC1", b501.c_str() + 40);
    std::string b10 = Unhex(m_pPeer->Do("login last 10").substr(3));
    ASSERT_EQ(128u, b10.size());
    EXPECT_STREQ("trader1", b10.c_str());

    // Nothing that was tapped or recorded, and nothing on disk, holds the password.
    EXPECT_FALSE(s_wire.empty());
    EXPECT_EQ(std::string::npos, s_wire.find("Secret1"));
    EXPECT_EQ(std::string::npos, s_wire.find("SECRET1"));
    std::string file = m_dir.Read(LOGIN_FILE_NAME);
    EXPECT_EQ(360u, file.size());
    EXPECT_EQ(std::string::npos, file.find("Secret1"));
    EXPECT_STREQ("Secret1", g_LoginRec.Password);
    EXPECT_TRUE(Boxes().empty());

    // An agreement declined without the log-out rule answers 936 and logs in to the directory
    // again; the answer's password is on the wire only.
    memset(g_abIdentityQuery, 0, sizeof(g_abIdentityQuery));
    strcpy(reinterpret_cast<char*>(g_abIdentityQuery), "REQTEXT");
    strcpy(reinterpret_cast<char*>(g_abIdentityQuery) + 288, "Terms2026");
    int32_t nDoc = 42;
    memcpy(g_abIdentityQuery + 320, &nDoc, 4);
    DeclineAgreement();
    ASSERT_TRUE(PeerSaw(936));
    ASSERT_TRUE(PeerSaw(962, 2));
    std::string b936 = Unhex(m_pPeer->Do("login last 936").substr(3));
    ASSERT_EQ(176u, b936.size());
    EXPECT_STREQ("Secret1", b936.c_str() + 84);
    EXPECT_STREQ("Terms2026", b936.c_str() + 100);
    EXPECT_EQ(42, b936[132]);
    EXPECT_EQ(0, b936[136]);
    EXPECT_STREQ("REQTEXT", b936.c_str() + 156);
    EXPECT_EQ(std::string::npos, s_wire.find("Secret1"));
}

// The trading server's login reply with the account monitor permission (0x100) names slot 9 and
// dials it to the trading server; the login account's requests (the Message Log's 594) then
// reach the server on it.
TEST_F(LoginPeer, TheLoginReplyWithTheMonitorPermissionDialsTheMonitorSlot)
{
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(PeerPort("des3")) + "\n"));
    ASSERT_TRUE(m_pPeer->Ok("login set loginreply 100"));
    // A record store without accounts, as at the program's first login: the account login goes out.
    g_Kdf.ClearKdfAccounts(1);
    int nBefore = m_pPeer->Number("accepted zlib");
    Type("trader1", "Secret1", "DOM", "acc1");
    Connect();
    ASSERT_TRUE(LoggedIn()) << Dump();
    ASSERT_TRUE(PeerSaw(501)) << Dump();
    ASSERT_TRUE(RunUntil([] { return g_ConPort[CON_MONITOR].bConnected != 0; })) << Dump();
    EXPECT_STREQ("**MONITOR**", g_ConPort[CON_MONITOR].szAccount);
    EXPECT_STREQ("127.0.0.1", g_ConPort[CON_MONITOR].szCurrentHost);
    EXPECT_EQ(PeerPort("zlib"), g_ConPort[CON_MONITOR].wServerPort);
    // The feed, slot 10 and, last, slot 9: the peer's newest client is slot 9.
    ASSERT_TRUE(RunUntil([&] { return m_pPeer->Number("accepted zlib") >= nBefore + 3; })) << Dump();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(1, SendLoginMsg594(1, MSG594_FLAG_MESSAGE_LOG));
    std::string got;
    EXPECT_TRUE(RunUntil([&] { return (got = m_pPeer->Do("order zlib m594")) == "OK DOM,ACC1,trader1,1,2,zero"; }))
        << got << "\n" << Dump();
    g_ConPort[CON_MONITOR].szAccount[0] = 0;
}

TEST_F(LoginPeer, GatewayLoginCarriesTheDigestThePeerComputes)
{
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "3,1,:0;127.0.0.1:" + std::to_string(PeerPort("tls")) + "\n"));
    Type("trader1", "Secret1", "DOM", "");
    Connect();
    ASSERT_TRUE(LoggedIn()) << Dump();
    std::string b5000 = Unhex(m_pPeer->Do("login last 5000").substr(3));
    ASSERT_EQ(321u, b5000.size());
    EXPECT_STREQ("TFU_EWYKVSA", b5000.c_str());
    std::string peerDigest = Unhex(m_pPeer->Do("login digest trader1 Secret1").substr(3));
    EXPECT_EQ(peerDigest, b5000.substr(256, 64));
    EXPECT_EQ(std::string::npos, s_wire.find(peerDigest));
    EXPECT_EQ(std::string::npos, s_wire.find("Secret1"));
}

TEST_F(LoginPeer, RefusedDirectoryLoginsShowTheServersTextAndAbort)
{
    struct Case {
        const char* pszLine;
        const char* pszListener;
    };
    const Case cases[] = {{"2,0,:0;127.0.0.1:", "des3"}, {"3,1,:0;127.0.0.1:", "tls"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_pPeer->Ok("login set dirreply refuse"));
        ASSERT_TRUE(m_pPeer->Ok("login set text Invalid Account Details"));
        ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", c.pszLine + std::to_string(PeerPort(c.pszListener)) + "\n"));
        Type("trader1", "Secret1", "DOM", "");
        Connect();
        std::vector<std::string> texts;
        ASSERT_TRUE(RunUntil([&] {
            for (const std::string& t : DrainSystemTexts())
                texts.push_back(t);
            return !texts.empty();
        })) << c.pszListener;
        EXPECT_EQ("Invalid Account Details", texts[0]) << c.pszListener;
        EXPECT_FALSE(g_bConnectActive);
        EXPECT_EQ(1, g_ConPort[CON_DNS].bHold);
        EXPECT_EQ(1, g_ConPort[CON_FEED].bHold);
        EXPECT_STREQ("", GetStatusPaneText(PANE_USER));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_hWnd, IDC_CW_CONNECT)));
    }
}

TEST_F(LoginPeer, TheDirectoryHostsAreTriedInTurn)
{
    int nPort = PeerPort("des3");
    // Nothing listens on 127.0.0.2: the first host is refused and the next one answers.
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.2:" + std::to_string(nPort) + "\n2,0,:0;127.0.0.1:" +
                                              std::to_string(nPort) + "\n"));
    Type("trader1", "Secret1", "DOM", "");
    Connect();
    ASSERT_TRUE(LoggedIn()) << Dump();
    EXPECT_STREQ("127.0.0.1", g_ConPort[CON_DNS].szCurrentHost);
}

TEST_F(LoginPeer, ConnectRefusesWhatCannotLogIn)
{
    struct Case {
        const char* pszPassword;
        bool bDirect;
        const char* pszGateway;
        const char* pszBox;
    };
    const Case cases[] = {
        {"", false, "AUTO", "Error|Password is empty.  Please specify password and try again."},
        {"Secret1", false, "AUTO", "Error|No DNS Entries found. Please Enter DNS Entry Manually"},
        {"Secret1", true, "10.0.0.1", "Error|Gateway IP requires a DNS IP. Please enter a DNS."},
    };
    for (const Case& c : cases) {
        Boxes().clear();
        Type("trader1", c.pszPassword, "DOM", "");
        CheckDlgButton(m_hWnd, IDC_CW_DIRECT, c.bDirect ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemTextA(m_hWnd, IDC_CW_GATEWAY, c.pszGateway);
        Connect();
        RunUntil([] { return false; }, 200);
        ASSERT_EQ(1u, Boxes().size()) << c.pszBox;
        EXPECT_EQ(c.pszBox, Boxes()[0]);
        EXPECT_EQ(1, g_ConPort[CON_DNS].bHold);
        AbortAllConnections(1);
    }
}

TEST_F(LoginPeer, HostNameFieldGivesHostPortAndFeedGateway)
{
    struct Case {
        const char* pszUser;
        const char* pszHost;
        int nOverride;
        const char* pszGateway;
        const char* pszShownAfter;
    };
    const Case cases[] = {{"!support", "10.1.2.3:3600;10.9.9.9:5000", 3600, "10.9.9.9:5000", "10.1.2.3:3600;10.9.9.9:5000"},
                          {"trader1", "10.1.2.3:3600", 0, "", "AUTO"}};
    for (const Case& c : cases) {
        Boxes().clear();
        Type(c.pszUser, "Secret1", "DOM", "");
        SetDlgItemTextA(m_hWnd, IDC_CW_HOST, c.pszHost);
        ReadConnectionFields(m_hWnd); // no directory file: stops after filling the record
        EXPECT_EQ(c.nOverride, g_nFeedPortOverride) << c.pszUser;
        EXPECT_STREQ(c.nOverride ? "10.1.2.3" : "10.1.2.3:3600", g_LoginRec.HostName);
        EXPECT_STREQ(c.pszGateway, g_LoginRec.GatewayPart);
        char sz[128];
        GetDlgItemTextA(m_hWnd, IDC_CW_HOST, sz, sizeof(sz));
        EXPECT_STREQ(c.pszShownAfter, sz);
    }
    g_nFeedPortOverride = 0;
}

TEST_F(LoginPeer, AFeedClosedByTheServerLogsInAgainAndAnAbortedOneStaysDown)
{
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(PeerPort("des3")) + "\n"));
    Type("trader1", "Secret1", "DOM", "acc1");
    Connect();
    ASSERT_TRUE(LoggedIn()) << Dump();
    ASSERT_TRUE(PeerSaw(10)) << Dump();
    int n962 = m_pPeer->Number("login count 962");
    int n10 = m_pPeer->Number("login count 10");

    // The feed server goes away: the program logs in again as the last Connect did.
    ASSERT_EQ(1, m_pPeer->Number("login drop feed"));
    ASSERT_TRUE(PeerSaw(962, n962 + 1)) << Dump();
    ASSERT_TRUE(PeerSaw(10, n10 + 1)) << Dump();
    EXPECT_TRUE(RunUntil([] { return g_ConPort[CON_FEED].bConnected != 0; })) << Dump();
    EXPECT_TRUE(g_bConnectActive);
    EXPECT_TRUE(Boxes().empty());

    // After the server's duplicate-login abort nothing reconnects.
    AbortAllConnections(1);
    n962 = m_pPeer->Number("login count 962");
    RunUntil([] { return false; }, 3000);
    EXPECT_EQ(n962, m_pPeer->Number("login count 962"));
    EXPECT_FALSE(g_bConnectActive);
}

TEST_F(LoginPeer, PasswordChangeTypedInTheDialogIsAnsweredByTheServer)
{
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(PeerPort("des3")) + "\n"));
    Type("trader1", "Secret1", "DOM", "acc1");
    Connect();
    ASSERT_TRUE(LoggedIn()) << Dump();
    // The change goes on the trading slot.
    ASSERT_TRUE(RunUntil([] { return g_ConPort[CON_CLS].bConnected != 0; })) << Dump();

    // A new password the server refuses (too short), then one it takes; each answer shows its
    // box, the refusal brings the dialog back.
    g_bForcedPasswordChange = false;
    ModalScript s;
    for (const char* pszNew : {"abc1", "NewPass22"}) {
        s.Add([&s, pszNew] {
            HWND h = ShownWindowWith(104, "Change Account Password");
            if (!h)
                return false;
            for (int id : {101, 104, 106}) {
                SetDlgItemTextA(h, id, "");
                TypeInto(GetDlgItem(h, id), id == 101 ? "Secret1" : pszNew);
            }
            PostClick(h, IDOK);
            return true;
        });
        s.Add([&s] {
            HWND h = ShownWindowWith(IDC_SYSMSG_LINE1);
            if (!h)
                return false;
            s.Notes.push_back(Text(GetDlgItem(h, IDC_SYSMSG_LINE1)) + "|" + Text(GetDlgItem(h, IDC_SYSMSG_LINE2)));
            PostClick(h, IDOK);
            return true;
        });
    }
    EXPECT_EQ(1, ShowChangePasswordDialog(TestFrame(), false));
    ASSERT_TRUE(RunUntil([&] { return s.Finished(); })) << Dump();
    EXPECT_FALSE(s.GaveUp()) << (s.Notes.empty() ? "" : s.Notes.back());
    const std::vector<std::string> want = {
        "Error occurred, new password not accepted.|Password MUST be alpha/numeric and minimum 8 long.",
        "New password has been accepted.|Please log in again with your new password."};
    EXPECT_EQ(want, s.Notes);
    EXPECT_EQ(2, m_pPeer->Number("login count 630"));
    std::string b630 = Unhex(m_pPeer->Do("login last 630").substr(3));
    ASSERT_EQ(92u, b630.size());
    EXPECT_STREQ("TRADER1", b630.c_str() + 24);
    EXPECT_STREQ("Secret1", b630.c_str() + 40);
    EXPECT_STREQ("NewPass22", b630.c_str() + 56);
    // Taken: logged out, the old password gone from memory and the window; nothing tapped holds
    // either password.
    EXPECT_FALSE(g_bConnectActive);
    EXPECT_STREQ("", g_LoginRec.Password);
    EXPECT_EQ("", Text(GetDlgItem(m_hWnd, IDC_CW_PASSWORD)));
    EXPECT_EQ(std::string::npos, s_wire.find("Secret1"));
    EXPECT_EQ(std::string::npos, s_wire.find("NewPass22"));
}

TEST_F(LoginPeer, AnAgreementClosedWithTheCloseBoxIsAnsweredDeclined)
{
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(PeerPort("des3")) + "\n"));
    ASSERT_TRUE(m_dir.Write("terms.txt", "Terms of use"));
    Type("trader1", "Secret1", "DOM", "");
    Connect();
    ASSERT_TRUE(LoggedIn()) << Dump();
    memset(g_abIdentityQuery, 0, sizeof(g_abIdentityQuery));
    strcpy(reinterpret_cast<char*>(g_abIdentityQuery) + 288, "Terms2027");
    AgreementDialogRec rec = {};
    strcpy(rec.szCaption, "terms.txt");
    snprintf(rec.szPath, sizeof(rec.szPath), "%s", m_dir.File("terms.txt").c_str());
    rec.nDocType = 4;
    ModalScript s;
    s.Add([] {
        HWND h = ShownWindowWith(100, "terms.txt");
        if (!h)
            return false;
        PostMessageA(h, WM_CLOSE, 0, 0);
        return true;
    });
    EXPECT_EQ(AGREE_CLOSED, ShowAgreementDialog(TestFrame(), &rec));
    EXPECT_FALSE(s.GaveUp());
    ASSERT_TRUE(PeerSaw(936)) << Dump();
    std::string b936 = Unhex(m_pPeer->Do("login last 936").substr(3));
    ASSERT_EQ(176u, b936.size());
    EXPECT_STREQ("Terms2027", b936.c_str() + 100);
    EXPECT_EQ(0, b936[136]); // declined
    EXPECT_EQ(0, b936[140]); // no heartbeat values when declined
    // The decline without the log-out rule logs in to the directory again.
    ASSERT_TRUE(PeerSaw(962, 2));
}

// The command link's LOGIN types into the connection window and connects as its Connect button
// does; the log keeps no password.
TEST_F(LoginPeer, TheCommandLinksLoginConnectsFromTheConnectionWindow)
{
    ASSERT_TRUE(m_dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(PeerPort("des3")) + "\n"));
    Type("", "", "", "");
    SOCKET sPort = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    bind(sPort, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    int nLen = sizeof(a);
    getsockname(sPort, reinterpret_cast<sockaddr*>(&a), &nLen);
    closesocket(sPort);
    UscSocket* u = &g_UscSocket[0];
    CloseUscSocket(0);
    strcpy(u->szBindAddr, "AUTO");
    u->wPort = ntohs(a.sin_port);
    u->nBlockSize = 16;
    u->bEnabled = 1;
    u->bCloseRequest = 0;
    ASSERT_TRUE(RunUntil([&] { return u->bListening != 0; }));
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_EQ(0, connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)));
    ASSERT_TRUE(RunUntil([] { return g_UsrPort[0].bInUse != 0 || g_UsrPort[1].bInUse != 0; }));
    const char line[] = "LOGIN:trader1,DOM,Secret1,acc1\r\n";
    ASSERT_EQ(static_cast<int>(sizeof(line) - 1), send(s, line, sizeof(line) - 1, 0));
    ASSERT_TRUE(LoggedIn()) << Dump();
    char sz[40];
    GetDlgItemTextA(m_hWnd, IDC_CW_USER, sz, sizeof sz);
    EXPECT_STREQ("trader1", sz);
    GetDlgItemTextA(m_hWnd, IDC_CW_DOMAIN, sz, sizeof sz);
    EXPECT_STREQ("DOM", sz);
    GetDlgItemTextA(m_hWnd, IDC_CW_ACCOUNT, sz, sizeof sz);
    EXPECT_STRCASEEQ("acc1", sz);
    // Once logged in, a second LOGIN is refused and leaves the session as it is: the peer sees
    // no second directory login and the Connect button stays grey.
    const int nDirectoryLogins = m_pPeer->Number("login count 501");
    ASSERT_EQ(static_cast<int>(sizeof(line) - 1), send(s, line, sizeof(line) - 1, 0));
    std::string in;
    const std::string refusal = "ERRORINMSG:Already logged in or connecting[LOGIN:trader1,DOM,Secret1,acc1]\r\n";
    ASSERT_TRUE(RunUntil([&] {
        char ab[512];
        u_long nAvail = 0;
        if (ioctlsocket(s, FIONREAD, &nAvail) == 0 && nAvail > 0) {
            int n = recv(s, ab, sizeof ab, 0);
            if (n > 0)
                in.append(ab, static_cast<size_t>(n));
        }
        return in.find(refusal) != std::string::npos;
    })) << in;
    EXPECT_TRUE(LoggedIn());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_hWnd, IDC_CW_CONNECT)));
    EXPECT_EQ(nDirectoryLogins, m_pPeer->Number("login count 501"));
    std::string log = m_dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, log.find("LOGIN:trader1,DOM,***,acc1")) << log.substr(0, 2000);
    EXPECT_EQ(std::string::npos, log.find("Secret1"));
    closesocket(s);
    u->bCloseRequest = 1;
    RunUntil([&] { return u->bListening == 0; }, 5000);
    u->bEnabled = 0;
    u->bCloseRequest = 0;
}
