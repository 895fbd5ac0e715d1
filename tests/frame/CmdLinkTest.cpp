// The command link as an outside program sees it: TCP clients on 127.0.0.1 against the link
// rows, registered views of the types the commands address recording the command blocks they
// get, the window list, additions, removals and heartbeats, the replies to bad lines, the
// detail feed's rows, the exports and passwords kept out of the log and the recording.
#include <gtest/gtest.h>

#include "toolkit/ToolkitHost.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "TestViews.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "links/CmdLink.h"
#include "links/Kdf.h"
#include "links/LinkHost.h"
#include "links/Listen.h"
#include "links/ConnWindow.h"
#include "links/ConPort.h"
#include "links/LinkSettings.h"
#include "links/LoginRecord.h"
#include "links/PeerLink.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "support/Process.h"
#include "toolkit/EventLog.h"

using namespace kdtest;

namespace {

// What each test view got: "nn|value" per command block.
std::map<HWND, std::vector<std::string>> g_blocks;
LRESULT g_nAnswer = 1;

LRESULT CALLBACK RecordingViewProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_COMMAND && LOWORD(w) == LINK_CMD_ID && l) {
        const char* p = reinterpret_cast<const char*>(l);
        g_blocks[h].push_back(std::string(p, 2) + "|" + (p + LINK_CMD_VALUE_AT));
        return g_nAnswer;
    }
    return DefViewProc(h, m, w, l);
}

std::vector<std::string> g_log;
void CaptureLog(int, const char* psz) { g_log.push_back(psz); }

std::vector<std::string> g_recorded;
void Notify(int nEvent, int, const void* pData)
{
    if (nEvent == LE_RECORD_WIRE) {
        const LinkWireRecord* r = static_cast<const LinkWireRecord*>(pData);
        if (r->nKind == 1 && r->pBody)
            g_recorded.emplace_back(static_cast<const char*>(r->pBody), static_cast<size_t>(r->nLength));
    }
}
const LinkHost kHost = {Notify, nullptr};

std::string Handle(HWND h) { return std::to_string(static_cast<long>(reinterpret_cast<INT_PTR>(h))); }

// A client of the link: lines in and out, the layer polled while it waits.
class Client {
public:
    explicit Client(int nPort)
    {
        m_s = DialLoopback(nPort);
    }
    ~Client() { Close(); }
    void Close()
    {
        if (m_s != INVALID_SOCKET)
            closesocket(m_s);
        m_s = INVALID_SOCKET;
    }
    bool Send(const std::string& bytes)
    {
        size_t nDone = 0;
        return PollUntil([&] {
            int n = send(m_s, bytes.data() + nDone, static_cast<int>(bytes.size() - nDone), 0);
            if (n > 0)
                nDone += static_cast<size_t>(n);
            else if (WSAGetLastError() != WSAEWOULDBLOCK)
                return true; // the server closed the row
            return nDone == bytes.size();
        });
    }
    void Read()
    {
        char ab[4096];
        for (;;) {
            int n = recv(m_s, ab, sizeof ab, 0);
            if (n > 0) {
                m_in.append(ab, static_cast<size_t>(n));
                continue;
            }
            if (n == 0 || WSAGetLastError() != WSAEWOULDBLOCK)
                m_bClosed = true;
            return;
        }
    }
    // The next line (without its CR LF), or "" after the time-out. Heartbeats come whatever
    // else is sent: they are passed over unless asked for.
    std::string Line(bool bHeartbeats = false, DWORD dwMs = 20000)
    {
        std::string line;
        PollUntil([&] {
            Read();
            for (;;) {
                size_t n = m_in.find("\r\n");
                if (n == std::string::npos)
                    return false;
                line = m_in.substr(0, n);
                m_in.erase(0, n + 2);
                if (bHeartbeats || line != "HEARTBEAT:")
                    return true;
            }
        }, dwMs);
        return line;
    }
    // Lines up to the first one that begins with the text (that one included).
    std::vector<std::string> LinesUntil(const std::string& prefix)
    {
        std::vector<std::string> v;
        for (;;) {
            std::string s = Line();
            if (s.empty())
                return v;
            v.push_back(s);
            if (s.rfind(prefix, 0) == 0)
                return v;
        }
    }
    bool ClosedByServer()
    {
        return PollUntil([&] {
            Read();
            return m_bClosed;
        });
    }
    size_t Received()
    {
        Read();
        return m_in.size();
    }

private:
    SOCKET m_s = INVALID_SOCKET;
    std::string m_in;
    bool m_bClosed = false;
};

class CmdLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartKit();
        StartLinkLayer();
        m_cd = new CurrentDir(m_dir.Path());
        InstallFrameLinkHost();
        SetLinkHost(&kHost);
        SetDebugLogSink(CaptureLog);
        g_log.clear();
        g_recorded.clear();
        g_blocks.clear();
        g_nAnswer = 1;
        for (int i = 0; i < 2; ++i) {
            m_anPort[i] = kdtest::FreeLoopbackPort();
            UscSocket* u = &g_UscSocket[i];
            CloseUscSocket(i);
            strcpy(u->szBindAddr, "AUTO");
            u->wPort = static_cast<unsigned short>(m_anPort[i]);
            u->nBlockSize = 16;
            u->bEnabled = 1;
            u->bCloseRequest = 0;
        }
        WsPollTick();
        for (ViewType t : {1, 10, 20, 40, 60, 70})
            m_hView[t] = View(t);
        memset(&g_LoginRec, 0, sizeof g_LoginRec);
        strcpy(g_LoginRec.UserName, "trader1");
        strcpy(g_LoginRec.Domain, "DOM");
        strcpy(g_LoginRec.Password, "Secret1");
        strcpy(g_szLoginAccount, "ACC1");
        ResetLinkLoginGuard();
    }
    void TearDown() override
    {
        m_clients.clear();
        g_UscSocket[0].bRecord = 0;
        for (int i = 0; i < 2; ++i) {
            g_UscSocket[i].bCloseRequest = 1;
            WsPollTick();
            g_UscSocket[i].bEnabled = 0;
            g_UscSocket[i].bCloseRequest = 0;
        }
        for (auto& v : m_views) {
            KDZOrder(v.hWnd, WM_DESTROY, 0, 0);
            DestroyView(v);
        }
        SetDebugLogSink(nullptr);
        SetLinkHost(nullptr);
        SetDetailFeed("", 0);
        ResetLinkLoginGuard();
        memset(&g_LoginRec, 0, sizeof g_LoginRec);
        g_szLoginAccount[0] = 0;
        delete m_cd;
    }
    HWND View(ViewType t)
    {
        m_views.push_back(MakeView(t, "", 0, true, RecordingViewProc));
        HWND h = m_views.back().hWnd;
        KDZOrder(h, WM_ACTIVATE, WA_ACTIVE, 0);
        return h;
    }
    void Drop(HWND h)
    {
        for (auto& v : m_views)
            if (v.hWnd == h) {
                KDZOrder(h, WM_DESTROY, 0, 0);
                DestroyView(v);
            }
    }
    // A text client (listener 0) past its window list, or a framed one (listener 1).
    Client& Connect(bool bFramed = false)
    {
        m_clients.emplace_back(new Client(m_anPort[bFramed ? 1 : 0]));
        Client& c = *m_clients.back();
        if (!bFramed) {
            std::vector<std::string> v = c.LinesUntil("WINDOWLISTSTOP:");
            EXPECT_FALSE(v.empty() || v.back() != "WINDOWLISTSTOP:") << "no window list";
        }
        return c;
    }
    static std::string Listed(HWND h)
    {
        long nSeq = -1, nType = -1;
        ZOrderWindowIdentity(h, &nSeq, &nType);
        return Handle(h) + "," + std::to_string(nSeq) + "," + std::to_string(nType);
    }
    // The reply a line gets; a probe behind it shows when it gets none ("" then).
    std::string ReplyTo(Client& c, const std::string& line)
    {
        std::string probe = "GETWNDPOS:" + Handle(m_hView[1]);
        c.Send(line + "\r\n" + probe + "\r\n");
        std::string s = c.Line();
        if (s.rfind("GETWNDPOS:", 0) == 0)
            return "";
        std::string next = c.Line();
        EXPECT_EQ(0u, next.rfind("GETWNDPOS:", 0)) << line << " -> also " << next;
        return s;
    }
    bool Logged(const std::string& text)
    {
        for (const std::string& s : g_log)
            if (s.find(text) != std::string::npos)
                return true;
        return false;
    }

    InstallDir m_dir;
    CurrentDir* m_cd = nullptr;
    int m_anPort[2] = {};
    std::vector<TestView> m_views;
    std::map<ViewType, HWND> m_hView;
    std::vector<std::unique_ptr<Client>> m_clients;
};

} // namespace

TEST_F(CmdLink, ClientsGetTheWindowListAdditionsRemovalsAndHeartbeatsButAFramedRowNothing)
{
    Client& framed = Connect(true);
    m_clients.emplace_back(new Client(m_anPort[0]));
    Client& c = *m_clients.back();
    std::vector<std::string> expect = {"WINDOWLISTSTART:"};
    for (ViewType t : {1, 10, 20, 40, 60, 70})
        expect.push_back("WINDOWLISTITEM:" + Listed(m_hView[t]));
    expect.push_back("WINDOWLISTSTOP:");
    EXPECT_EQ(expect, c.LinesUntil("WINDOWLISTSTOP:"));

    HWND hNew = View(10);
    EXPECT_EQ("WINDOWADDED:" + Listed(hNew), c.Line());
    Drop(m_hView[20]);
    EXPECT_EQ("WINDOWDELETED:" + Handle(m_hView[20]), c.Line());

    // A heartbeat every 100 passes, not counted as traffic.
    int nRow = -1;
    for (int i = 0; i < NUM_USRPORTS; ++i)
        if (g_UsrPort[i].bInUse && g_UsrPort[i].nListener == 0)
            nRow = i;
    ASSERT_GE(nRow, 0);
    int nBeats = g_UsrPort[nRow].Stats.nHeartbeats;
    EXPECT_EQ("HEARTBEAT:", c.Line(true));
    EXPECT_EQ(nBeats + 1, g_UsrPort[nRow].Stats.nHeartbeats);
    EXPECT_EQ("HEARTBEAT:", c.Line(true));

    // The framed client's message is counted and recorded, and it was sent nothing at all.
    int nFramedRow = -1;
    for (int i = 0; i < NUM_USRPORTS; ++i)
        if (g_UsrPort[i].bInUse && g_UsrPort[i].nListener == 1)
            nFramedRow = i;
    ASSERT_GE(nFramedRow, 0);
    framed.Send(std::string("\x07\x00\x03\x00" "abc", 7));
    ASSERT_TRUE(PollUntil([&] { return g_UsrPort[nFramedRow].Stats.nMsgsIn == 1; }));
    EXPECT_EQ("abc", g_recorded.back());
    EXPECT_EQ(0u, framed.Received());
}

TEST_F(CmdLink, EveryLineEndEndsALineAndWindowsGetTheirCommandBlocks)
{
    Client& c = Connect();
    const std::string h1 = Handle(m_hView[1]), h10 = Handle(m_hView[10]), h20 = Handle(m_hView[20]);
    const std::string h60 = Handle(m_hView[60]), h70 = Handle(m_hView[70]);
    // CR LF, LF and CR alone end lines; empty lines and commands without a reply send nothing.
    c.Send("SETSYMBOL:" + h1 + ",IBM\r\n\r\nSETSYMBOL:" + h10 + ",MSFT\nADDSYMBOL:" + h20 + ",AAPL\rSETSYMBOL:" + h1 +
           ",\r\nSETORDERTYPE:" + h70 + ",LMT,ORD7\r\nSENDRESET:" + h60 + "\r\nSTARTDATAFEED1:" + h60 +
           "\r\nSETSHOWCOND:" + h70 + ",A,B\r\nSETORDERID:" + h60 + ",X99\n\n\rGETWNDPOS:" + h1 + "\r\n");
    RECT rc;
    GetWindowRect(m_hView[1], &rc);
    char sz[96];
    snprintf(sz, sizeof sz, "GETWNDPOS:%s,%d,%d,%d,%d", h1.c_str(), static_cast<int>(rc.left),
             static_cast<int>(rc.top), static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top));
    EXPECT_EQ(sz, c.Line());
    using V = std::vector<std::string>;
    EXPECT_EQ((V{" 2|IBM", " 2|"}), g_blocks[m_hView[1]]);
    EXPECT_EQ((V{" 2|MSFT"}), g_blocks[m_hView[10]]);
    EXPECT_EQ((V{"30|AAPL"}), g_blocks[m_hView[20]]);
    EXPECT_EQ((V{" 6|LMT", "58|ORD7", "52|A,B"}), g_blocks[m_hView[70]]);
    EXPECT_EQ((V{"19|BUTTON", "28|", "58|X99"}), g_blocks[m_hView[60]]);
    EXPECT_TRUE(Logged("ZarEver Command [SETSYMBOL:" + h1 + ",IBM] " + h1));
    EXPECT_TRUE(Logged("ZarEver Command [SETORDERID:" + h60 + ",X99] OrderID=<X99>"));

    // SETWNDPOS moves and sizes the window.
    c.Send("SETWNDPOS:" + h1 + ",11,12,300,200\r\nGETWNDPOS:" + h1 + "\r\n");
    std::string moved = c.Line();
    GetWindowRect(m_hView[1], &rc);
    snprintf(sz, sizeof sz, "GETWNDPOS:%s,%d,%d,300,200", h1.c_str(), static_cast<int>(rc.left),
             static_cast<int>(rc.top));
    EXPECT_EQ(sz, moved);
}

TEST_F(CmdLink, BadLinesGetTheirExactReplies)
{
    Client& c = Connect();
    const std::string h1 = Handle(m_hView[1]), h40 = Handle(m_hView[40]), h60 = Handle(m_hView[60]);
    // A window of no view, and the desktop (another process's window).
    HWND hPlain = CreateWindowA("static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const std::string hp = Handle(hPlain), hd = Handle(GetDesktopWindow());
    const std::string s31(31, 'S'), s32(32, 'S');
    const std::string login = "trader1,DOM,Secret1";
    auto err = [](const std::string& text, const std::string& line) { return "ERRORINMSG:" + text + "[" + line + "]"; };
    struct Case {
        std::string line, reply;
    };
    std::vector<Case> cases = {
        {"EXIT", err("No Command Terminator", "EXIT")},
        {"exit:", err("Unknown Command", "exit:")},
        {"SETSHORTSALE:" + h1, err("Unknown Command", "SETSHORTSALE:" + h1)},
        {"SETSIZE:" + hp + ",100", err("Param_1(WindowHandle) not valid", "SETSIZE:" + hp + ",100")},
        {"SETSIZE:" + hd + ",100", err("Param_1(WindowHandle) not valid", "SETSIZE:" + hd + ",100")},
        {"SETSYMBOL:" + hd + ",IBM", err("Not supported for this window type", "SETSYMBOL:" + hd + ",IBM")},
        {"SETSYMBOL:" + hp + ",IBM", err("Not supported for this window type", "SETSYMBOL:" + hp + ",IBM")},
        {"SETSYMBOL:" + h40, err("Not supported for this window type", "SETSYMBOL:" + h40)},
        {"SETSYMBOL:" + h1, err("Param_2 not set", "SETSYMBOL:" + h1)},
        {"SETSYMBOL:" + h1 + "," + s32, err("Symbol Field too long.", "SETSYMBOL:" + h1 + "," + s32)},
        {"SETSYMBOL:" + h1 + "," + s31, ""},
        {"EXECUTEBATCH:bob,DOM,Secret1,b1,BUY", err("Param_1(Username) not valid", "EXECUTEBATCH:bob,DOM,Secret1,b1,BUY")},
        {"EXECUTEBATCH:trader1", err("Param_2(Domain) not set", "EXECUTEBATCH:trader1")},
        {"LOADBATCH:trader1,XYZ", err("Param_2(Domain) not valid", "LOADBATCH:trader1,XYZ")},
        {"CHANGEACCOUNT:trader1,dom", err("Param_3(Password) not set", "CHANGEACCOUNT:trader1,dom")},
        {"STARTDETAILFEED:TRADER1,dom,Wrong9", err("Param_3(Password) not valid", "STARTDETAILFEED:TRADER1,dom,Wrong9")},
        {"EXECUTEBATCH:TRADER1,dom,Secret1", err("Param_4(BatchName) not set", "EXECUTEBATCH:TRADER1,dom,Secret1")},
        {"EXECUTEBATCH:" + login + ",b1", err("Param_5(Action) not set", "EXECUTEBATCH:" + login + ",b1")},
        {"CHANGEACCOUNT:" + login, err("Param_4(AccName) not set", "CHANGEACCOUNT:" + login)},
        {"STARTDETAILFEED:" + login, err("Param_4(Account) not set", "STARTDETAILFEED:" + login)},
        {"STARTDETAILFEED:" + login + ",ACC2", err("Param_4(Account) not valid", "STARTDETAILFEED:" + login + ",ACC2")},
        {"LOGIN:u", err("Param_2(Domain) not set", "LOGIN:u")},
        {"LOGIN:u,d", err("Param_3(Password) not set", "LOGIN:u,d")},
        {"LOGIN:u,d,Pw1", err("Param_4(Account) not set", "LOGIN:u,d,Pw1")},
        {"LOGIN:" + std::string(16, 'u') + ",d,Pw1,a", err("Param_1(Username) too long", "LOGIN:" + std::string(16, 'u') + ",d,Pw1,a")},
        {"LOGIN:u," + std::string(16, 'd') + ",Pw1,a", err("Param_2(Domain) too long", "LOGIN:u," + std::string(16, 'd') + ",Pw1,a")},
        {"LOGIN:u,d," + std::string(32, 'p') + ",a", err("Param_3(Password) too long", "LOGIN:u,d," + std::string(32, 'p') + ",a")},
        {"LOGIN:u,d,Pw1," + std::string(16, 'a'), err("Param_4(Account) too long", "LOGIN:u,d,Pw1," + std::string(16, 'a'))},
        {"SETWNDPOS:" + h1 + ",1,2,3", err("Param_5(CY) not set", "SETWNDPOS:" + h1 + ",1,2,3")},
        {"NEWSPRDTKFIX:", err("No FIX data", "NEWSPRDTKFIX:")},
        {"NEWSPRDTKFIX:38=1|49=S|54=1|55=IBM|56=T|167=OPT|200=202701|201=1|202=150|205=15|",
         "ERRORINMSG: Spread Tkt window failed to open. Too many Spread Tickets/Kalder windows opened."},
        {"NEWSPREADTICKET:" + h1 + ",EXT1", err("Too many Spread Tickets open.", "NEWSPREADTICKET:" + h1 + ",EXT1")},
        {"SPRDTKFIX_SETROUTE:", err("No FIX data", "SPRDTKFIX_SETROUTE:")},
        {"SPRDTKFIX_SETDEBITCREDIT:x,3", err("Invalid DebitCredit value.", "SPRDTKFIX_SETDEBITCREDIT:x,3")},
        {"SPRDTKFIX_SETSIZE:x,-5", err("Invalid Size value.", "SPRDTKFIX_SETSIZE:x,-5")},
        {"SPRDTKFIX_SETSIZE:x,0", err("Invalid Size value.", "SPRDTKFIX_SETSIZE:x,0")},
        {"SPRDTKFIX_SETSIZE:x,12a", err("Invalid Size value.", "SPRDTKFIX_SETSIZE:x,12a")},
        {"SPRDTKFIX_SETSIZE:x,1e9", err("Invalid Size value.", "SPRDTKFIX_SETSIZE:x,1e9")},
        {"SPRDTKFIX_SETSIZE:x,5", ""},
        {"SPRDTKFIX_SETPRICE:x,abc", err("Invalid Price value.", "SPRDTKFIX_SETPRICE:x,abc")},
        {"SPRDTKFIX_SETPRICE:x,", err("Invalid Price value.", "SPRDTKFIX_SETPRICE:x,")},
        {"SPRDTKFIX_SETPRICE:x,-1.25", ""},
        {"SPRDTKFIX_LEGSETPRICE:x,0,1.5", ""},
        {"SPRDTKFIX_LEGSETPRICE:x,6,1.5", ""},
        {"SPRDTKFIX_LEGSETSYMBOL:x,1," + s32, err("Symbol Field too long.", "SPRDTKFIX_LEGSETSYMBOL:x,1," + s32)},
        {"SPRDTKFIX_SETSYMBOL:x", ""},
        {"SENDBUY:" + h1, ""},
        {"EXPORTORDERS:..\\x.csv", err("Error Creating Export File", "EXPORTORDERS:..\\x.csv")},
        {"EXPORTDETAILS:C:\\x.csv", err("Error Creating Export File", "EXPORTDETAILS:C:\\x.csv")},
        {"EXPORTORDERS:nul", err("Error Creating Export File", "EXPORTORDERS:nul")},
        {"GETPORTPOS:IBM", "PORTPOSSIZE:0,IBM"},
        {"GETPENDPOS:IBM", "PENDPOSSIZE:0,IBM"},
    };
    // 1022 characters are executed (the echo cut to fit 1023), 1023 are refused.
    std::string l1022 = "ZZZ:" + std::string(1018, 'q'), l1023 = l1022 + "q";
    cases.push_back({l1022, "ERRORINMSG:Unknown Command[" + l1022.substr(0, 995) + "]"});
    cases.push_back({l1023, "ERRORINMSG:Msg too long[" + l1023.substr(0, 998) + "]"});
    // With 61 views open a new spread ticket is refused past the view limit, whose box is
    // answered here.
    auto pfnResourceError = g_Host.pfnShowResourceError;
    auto pfnViewCount = g_Host.pfnRegisteredViewCount;
    g_Host.pfnShowResourceError = [](HWND, int, int) {};
    g_Host.pfnRegisteredViewCount = [] { return 61; };
    for (const Case& k : cases) {
        // The login guard (its own test below) would slow and close the row after the wrong ones.
        ResetLinkLoginGuard();
        std::string got = ReplyTo(c, k.line);
        EXPECT_EQ(k.reply, got) << k.line.substr(0, 80);
        EXPECT_LE(got.size(), 1023u);
    }
    g_Host.pfnRegisteredViewCount = pfnViewCount;
    g_Host.pfnShowResourceError = pfnResourceError;
    EXPECT_EQ((std::vector<std::string>{" 2|" + s31}), g_blocks[m_hView[1]]);
    EXPECT_TRUE(Logged("ZarEver Command [SETSYMBOL:" + h40 + "]: Not supported"));
    EXPECT_TRUE(Logged("ZarEver Command [exit:]: UNKNOWN"));
    EXPECT_TRUE(Logged("ZarEver Command [exit:] : ERRORINMSG")) << "an unknown command is no direct reply";
    EXPECT_TRUE(Logged("ZarEver Command [SETSIZE:" + hp + ",100] " + hp + ": ERRORINMSG"));
    EXPECT_TRUE(Logged("ZarEver Command [SENDBUY:" + h1 + "] - NOT EXECUTED"));
    EXPECT_FALSE(Logged("[SPRDTKFIX_SETDEBITCREDIT:x,3] : ERRORINMSG")) << "a direct reply";

    // The value of 52, 53 and 59 holds 996 characters: a 1010-character SETCHAMCODE is cut.
    std::string cham = "SETCHAMCODE:" + h60 + ",";
    cham += std::string(1010 - cham.size(), 'c');
    EXPECT_EQ("", ReplyTo(c, cham));
    ASSERT_EQ(1u, g_blocks[m_hView[60]].size());
    EXPECT_EQ("59|" + cham.substr(12, 996), g_blocks[m_hView[60]][0]);
    std::string cond = "SETSTARTEND:" + h60 + "," + std::string(1022 - 13 - h60.size(), 'e');
    ASSERT_EQ(1022u, cond.size());
    EXPECT_EQ("", ReplyTo(c, cond));
    EXPECT_EQ("53|" + std::string(996, 'e'), g_blocks[m_hView[60]].back());
    // The Level II window's answers to SETCHAMCODE.
    g_nAnswer = 3;
    EXPECT_EQ(err("CHAM Code not found", "SETCHAMCODE:" + h60 + ",ABC"), ReplyTo(c, "SETCHAMCODE:" + h60 + ",ABC"));
    g_nAnswer = 9;
    EXPECT_EQ(err("Unrecognized error in Level II", "SETCHAMCODE:" + h60 + ",ABC"),
              ReplyTo(c, "SETCHAMCODE:" + h60 + ",ABC"));
    DestroyWindow(hPlain);
}

TEST_F(CmdLink, PasswordsStayOutOfTheLogAndTheRecordingButAreEchoedToTheirSender)
{
    Client& c = Connect();
    const std::vector<std::string> lines = {
        "EXECUTEBATCH:trader1,DOM,Hidden11,b1,BUY", "LOADBATCH:trader1,DOM,Hidden22", "CHANGEACCOUNT:trader1,DOM,Hidden33",
        "STARTDETAILFEED:trader1,DOM,Hidden44,ACC9", "LOGIN:u,d,Hidden55,a", "login:u,d,Hidden66,a",
        "LOGIN:u,d,Hidden77,a" + std::string(1100, 'z')};
    for (const std::string& line : lines) {
        ResetLinkLoginGuard(); // the guard has a test of its own
        std::string reply = ReplyTo(c, line);
        if (line.rfind("LOGIN:u,d,Hidden55", 0) == 0)
            EXPECT_EQ("", reply); // no connection window here: nothing to fill
        else
            EXPECT_NE(std::string::npos, reply.find(line.substr(0, 40))) << reply;
    }
    for (const char* pw : {"Hidden11", "Hidden22", "Hidden33", "Hidden44", "Hidden55", "Hidden66", "Hidden77"}) {
        for (const std::string& s : g_log)
            EXPECT_EQ(std::string::npos, s.find(pw)) << s.substr(0, 120);
        for (const std::string& s : g_recorded)
            EXPECT_EQ(std::string::npos, s.find(pw)) << s.substr(0, 120);
    }
    EXPECT_TRUE(Logged("ZarEver Command [STARTDETAILFEED:trader1,DOM,***,ACC9] : ERRORINMSG"));
    EXPECT_TRUE(Logged("ZarEver Command [login:u,d,***,a]: UNKNOWN"));
    EXPECT_NE(g_recorded.end(), std::find(g_recorded.begin(), g_recorded.end(), "LOGIN:u,d,***,a"));
}

TEST_F(CmdLink, DetailFeedLinesGoOnlyToTheRowsThatStartedIt)
{
    Client& a = Connect();
    Client& b = Connect();
    const std::string start = "STARTDETAILFEED:TRADER1,dom,Secret1,acc1";
    EXPECT_EQ("", ReplyTo(a, start));
    EXPECT_STREQ("ACC1", DetailFeedAccount());
    SendDetailFeedLine("DETAILFEED:one");
    EXPECT_EQ("DETAILFEED:one", a.Line());
    // Another client's STOPDETAILFEED stops nothing of the first one's.
    EXPECT_EQ("", ReplyTo(b, "STOPDETAILFEED:"));
    SendDetailFeedLine("DETAILFEED:two");
    EXPECT_EQ("DETAILFEED:two", a.Line());
    EXPECT_EQ("", ReplyTo(b, "SENDBUY:1")) << "the other client gets no detail lines";
    EXPECT_EQ("", ReplyTo(a, "STOPDETAILFEED:"));
    EXPECT_STREQ("", DetailFeedAccount());
    SendDetailFeedLine("DETAILFEED:three");
    EXPECT_EQ("", ReplyTo(a, "SENDBUY:1"));
    // A client that goes clears its mark: the feed goes off with the last one.
    EXPECT_EQ("", ReplyTo(b, start));
    EXPECT_STREQ("ACC1", DetailFeedAccount());
    m_clients[1]->Close();
    EXPECT_TRUE(PollUntil([] { return DetailFeedAccount()[0] == 0; }));
    // Without a Portfolio Analysis window the feed cannot start.
    const std::string h40 = Handle(m_hView[40]);
    Drop(m_hView[40]);
    EXPECT_EQ("WINDOWDELETED:" + h40, a.Line());
    EXPECT_EQ("", ReplyTo(a, start));
    EXPECT_STREQ("", DetailFeedAccount());
}

TEST_F(CmdLink, ExportsWriteBareNamesInTheInstallation)
{
    // The Portfolio window's Orders (6527) and Order Details (6526) tables, without rows.
    WtRegisterClasses(GetModuleHandleA(nullptr));
    for (int nId : {6527, 6526})
        CreateWindowExA(0, "WinTbl", "", WS_CHILD, 0, 0, 100, 100, m_hView[40],
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    Client& c = Connect();
    EXPECT_EQ("EXPORTORDERS:ord1.csv,DONE", ReplyTo(c, "EXPORTORDERS:ord1.csv"));
    EXPECT_EQ("ORDERS (TRADES) TABLE\r\n\r\n", m_dir.Read("ord1.csv"));
    std::string det = ReplyTo(c, "EXPORTDETAILS:");
    ASSERT_EQ(0u, det.rfind("EXPORTDETAILS:", 0)) << det;
    ASSERT_GT(det.size(), 22u);
    EXPECT_EQ("DET.csv,DONE", det.substr(det.size() - 12));
    EXPECT_EQ("ORDER DETAILS (ACTIVITY) TABLE\r\n\r\n", m_dir.Read(det.substr(14, det.size() - 19).c_str()));
    std::string table = ReplyTo(c, "EXPORTTABLE:");
    EXPECT_EQ("Ex.csv,DONE", table.substr(table.size() - 11)) << table;
    const std::string h40 = Handle(m_hView[40]);
    Drop(m_hView[40]);
    EXPECT_EQ("WINDOWDELETED:" + h40, c.Line());
    EXPECT_EQ("ERRORINMSG:Error Creating Export File[EXPORTORDERS:ord2.csv]", ReplyTo(c, "EXPORTORDERS:ord2.csv"));
}

// An outside program names an export's ".csv" only: the program's own files (defaults, the
// day's event log, its lists) are never written over, byte for byte.
TEST_F(CmdLink, ExportsNeverWriteOverTheProgramsOwnFiles)
{
    WtRegisterClasses(GetModuleHandleA(nullptr));
    for (int nId : {6527, 6526})
        CreateWindowExA(0, "WinTbl", "", WS_CHILD, 0, 0, 100, 100, m_hView[40],
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    const std::string kept = "[Defaults]\r\nRoute=ISLD\r\n";
    for (const char* psz : {"TradeDefaults.def", "20261231.eve", "ffindics.csv", "orders"})
        ASSERT_TRUE(m_dir.Write(psz, kept));
    Client& c = Connect();
    for (const char* psz : {"TradeDefaults.def", "20261231.eve", "ffindics.csv", "FFINDICS.CSV", "orders", ".csv"}) {
        for (const char* pszVerb : {"EXPORTORDERS:", "EXPORTDETAILS:"}) {
            std::string line = std::string(pszVerb) + psz;
            EXPECT_EQ("ERRORINMSG:Error Creating Export File[" + line + "]", ReplyTo(c, line));
        }
    }
    for (const char* psz : {"TradeDefaults.def", "ffindics.csv", "orders"})
        EXPECT_EQ(kept, m_dir.Read(psz)) << psz;
    // The day's event log only grew: this program's own lines go on after the old ones.
    EXPECT_EQ(0u, m_dir.Read("20261231.eve").rfind(kept, 0));
    // An export's own file is written again, whole, with no temporary file left.
    ASSERT_TRUE(m_dir.Write("mine.CSV", kept));
    EXPECT_EQ("EXPORTORDERS:mine.CSV,DONE", ReplyTo(c, "EXPORTORDERS:mine.CSV"));
    EXPECT_EQ("ORDERS (TRADES) TABLE\r\n\r\n", m_dir.Read("mine.CSV"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_dir.Path() + "\\mine.CSV.tmp").c_str()));
}

// Guessing the login is slowed: each refused check makes the next one wait, from any row, and a
// row with three refusals is closed; each refusal is logged with its row. The right password
// still passes once the wait is over.
TEST_F(CmdLink, LoginGuessesAreSlowedLoggedAndTheRowClosed)
{
    Client& c = Connect();
    std::string guesses;
    for (int i = 0; i < 6; ++i)
        guesses += "STARTDETAILFEED:trader1,DOM,guess" + std::to_string(i) + ",ACC1\r\n";
    ASSERT_TRUE(c.Send(guesses));
    // The sender gets its own line back as it wrote it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("ERRORINMSG:Param_3(Password) not valid[STARTDETAILFEED:trader1,DOM,guess" + std::to_string(i) + ",ACC1]",
                  c.Line()) << i;
    // The three refusals close the row: the other guesses are never answered.
    EXPECT_TRUE(c.ClosedByServer());
    int nRefusals = 0;
    for (const std::string& s : g_log)
        if (s.find("Command link: login check refused on row") != std::string::npos)
            ++nRefusals;
    EXPECT_EQ(3, nRefusals);
    EXPECT_TRUE(Logged("closed after 3 refused login checks"));
    EXPECT_TRUE(Logged("waits"));
    // Another row waits its turn, and then the right login passes (in other letter case, as the
    // order server takes it): the account check is the next one.
    Client& d = Connect();
    EXPECT_EQ("ERRORINMSG:Param_4(Account) not valid[STARTDETAILFEED:TRADER1,dom,SECRET1,ACC2]",
              ReplyTo(d, "STARTDETAILFEED:TRADER1,dom,SECRET1,ACC2"));
    // The good check starts the count again: a wrong user name counts too, and the next check
    // waits a second.
    EXPECT_EQ("ERRORINMSG:Param_1(Username) not valid[STARTDETAILFEED:bob,DOM,x,ACC1]",
              ReplyTo(d, "STARTDETAILFEED:bob,DOM,x,ACC1"));
    EXPECT_TRUE(Logged("(1 on the row, next check waits 1000 ms)"));
}

// GETPENDPOS answers the pending quantity of the symbol in the Portfolio window's Pending Orders
// table: every row of the symbol counts, whatever its side.
TEST_F(CmdLink, GetPendPosSumsThePendingRowsOfTheSymbol)
{
    // The program's view lookup, as the frame's hosts give it to the pages.
    struct ViewsOfTypeGuard {
        decltype(g_Host.pfnGetViewsOfType) pfnSaved = g_Host.pfnGetViewsOfType;
        ViewsOfTypeGuard()
        {
            g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) {
                return GetViewsOfType(ph, static_cast<ViewType>(nType), nMax);
            };
        }
        ~ViewsOfTypeGuard() { g_Host.pfnGetViewsOfType = pfnSaved; }
    } guard;
    WtRegisterClasses(GetModuleHandleA(nullptr));
    HWND hTable = CreateWindowExA(0, "WinTbl", "PendingDataTbl", WS_CHILD, 0, 0, 300, 100, m_hView[40],
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(5957)), GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = WtFromWindow(hTable);
    ASSERT_NE(nullptr, t);
    struct Row {
        const char* pszSymbol;
        int nAction, nPending;
    } kRows[] = {{"IBM", 1, 100}, {"MSFT", 3, 50}, {"IBM", 2, 200}};
    for (const Row& r : kRows) {
        PENDINGREC1 row;
        memset(&row, 0, sizeof row);
        row.Common.pszSymbol = r.pszSymbol;
        row.Common.nActionCode = r.nAction;
        row.Common.nPending = r.nPending;
        ASSERT_GE(WtDo(t, WT_ROW_INSERT, -3, &row), 0);
    }
    Client& c = Connect();
    struct Case {
        const char* pszLine;
        const char* pszReply;
    } kCases[] = {{"GETPENDPOS:IBM", "PENDPOSSIZE:300,IBM"},
                  {"GETPENDPOS:MSFT", "PENDPOSSIZE:50,MSFT"},
                  {"GETPENDPOS:AAPL", "PENDPOSSIZE:0,AAPL"}};
    for (const Case& k : kCases)
        EXPECT_EQ(k.pszReply, ReplyTo(c, k.pszLine)) << k.pszLine;
    // Without the window nothing is pending.
    Drop(m_hView[40]);
    EXPECT_EQ(0u, c.Line().rfind("WINDOWDELETED:", 0));
    EXPECT_EQ("PENDPOSSIZE:0,IBM", ReplyTo(c, "GETPENDPOS:IBM"));
}

TEST_F(CmdLink, ALineThatFillsTheBufferWithoutAnEndClosesTheRow)
{
    Client& c = Connect();
    Client& other = Connect();
    c.Send(std::string(2 * 1024 * 1024, 'x'));
    EXPECT_TRUE(c.ClosedByServer());
    EXPECT_EQ("PORTPOSSIZE:0,IBM", ReplyTo(other, "GETPORTPOS:IBM"));
}

TEST_F(CmdLink, TheTrafficRecordingOfATextRowMasksPasswords)
{
    g_UscSocket[0].bRecord = 1;
    Client& c = Connect();
    const std::string line = "EXECUTEBATCH:trader1,DOM,Hidden99,b1";
    EXPECT_EQ("ERRORINMSG:Param_3(Password) not valid[" + line + "]", ReplyTo(c, line));
    EXPECT_EQ("", ReplyTo(c, "LOGIN:u,d,Hidden88,a"));
    c.Close();
    EXPECT_TRUE(PollUntil([] {
        for (const UsrPort& r : g_UsrPort)
            if (r.bInUse)
                return false;
        return true;
    }));
    g_UscSocket[0].bRecord = 0;
    std::string in, out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((m_dir.Path() + "\\TCP_Recordings\\USR*").c_str(), &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    do {
        std::string name = fd.cFileName;
        std::string bytes = m_dir.Read("TCP_Recordings\\" + name);
        (name.size() > 3 && name.substr(name.size() - 3) == ".IN" ? in : out) += bytes;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    EXPECT_NE(std::string::npos, in.find("EXECUTEBATCH:trader1,DOM,***,b1\r\n")) << in;
    EXPECT_NE(std::string::npos, in.find("LOGIN:u,d,***,a\r\n")) << in;
    EXPECT_NE(std::string::npos, out.find("ERRORINMSG:Param_3(Password) not valid[EXECUTEBATCH:trader1,DOM,***,b1]\r\n"))
        << out;
    EXPECT_NE(std::string::npos, out.find("WINDOWLISTSTART:\r\n")) << out;
    for (const char* pw : {"Hidden99", "Hidden88"}) {
        EXPECT_EQ(std::string::npos, in.find(pw));
        EXPECT_EQ(std::string::npos, out.find(pw));
    }
}

namespace {
std::vector<std::string> g_level2Opens;
LRESULT CALLBACK FrameStandIn(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == UM_OPEN_LEVEL2) {
        // The frame's opener reads the parameter as a symbol text.
        g_level2Opens.push_back(l ? reinterpret_cast<const char*>(l) : "(none)");
        if (l)
            g_level2Opens.back() += std::string("|") + reinterpret_cast<const LinkLevel2Open*>(l)->szOrderId;
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}
} // namespace

// NEWLVLII opens its symbol (the order id rides along after it), and the log shows an outside
// line's control and high bytes as \xNN, on one line.
TEST_F(CmdLink, NewLevelTwoOpensItsSymbolAndOutsideBytesAreEscapedInTheLog)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameStandIn;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdCmdLinkFrameStandIn";
    RegisterClassA(&wc);
    struct FrameGuard {
        HWND hOld = g_hFrameWnd;
        ~FrameGuard()
        {
            DestroyWindow(g_hFrameWnd);
            g_hFrameWnd = hOld;
        }
    } guard;
    g_hFrameWnd = CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    g_level2Opens.clear();
    Client& c = Connect();
    EXPECT_EQ("", ReplyTo(c, "NEWLVLII:,ORD1,MSFT"));
    EXPECT_EQ("", ReplyTo(c, "NEWLVLII:"));
    EXPECT_EQ(std::vector<std::string>({"MSFT|ORD1", "|"}), g_level2Opens);
    EXPECT_TRUE(Logged("ZarEver Command [NEWLVLII:,ORD1,MSFT] OrderID=<ORD1>,Symbol=<MSFT>"));
    std::string bytes = "SETSIZE:1,\x01\x7f\xe9\\x";
    EXPECT_EQ("ERRORINMSG:Param_1(WindowHandle) not valid[" + bytes + "]", ReplyTo(c, bytes));
    EXPECT_TRUE(Logged("ZarEver Command [SETSIZE:1,\\x01\\x7F\\xE9\\\\x] 1: ERRORINMSG"));
    for (const std::string& s : g_log)
        for (unsigned char ch : s)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << s;
}

// Who may connect and for how long: "listenacl=" in links.cfg fills the command link's allow-list
// (a refused client is logged), an 11th client is told and closed, and rows that stay quiet for
// the listener's idle time are given back.
TEST_F(CmdLink, TheAllowListTheEleventhClientAndQuietRowsAreEnforcedAndLogged)
{
    struct ListenerGuard {
        ~ListenerGuard()
        {
            LoadLinkSettings("no-such-links.cfg");
            g_UscSocket[0].szAllowList[0] = 0;
            g_UscSocket[0].nIdleCloseSeconds = 0;
        }
    } guard;
    auto reopen = [&] {
        CloseUscSocket(0);
        g_UscSocket[0].wPort = static_cast<unsigned short>(m_anPort[0]);
        g_UscSocket[0].bEnabled = 1;
        return PollUntil([] { return g_UscSocket[0].bListening != 0; });
    };
    ASSERT_TRUE(m_dir.Write("links.cfg", "listenacl=10.1.2.0,255.255.255.0\n"));
    ASSERT_TRUE(LoadLinkSettings("links.cfg"));
    SetConPortDefaults();
    EXPECT_STREQ("10.1.2.0,255.255.255.0", g_UscSocket[0].szAllowList);
    EXPECT_EQ(600, g_UscSocket[0].nIdleCloseSeconds);
    ASSERT_TRUE(reopen());
    {
        Client refused(m_anPort[0]);
        EXPECT_TRUE(refused.ClosedByServer());
    }
    EXPECT_TRUE(Logged("Unauthorized connection to USC0 dropped from 127.0.0.1"));

    g_UscSocket[0].szAllowList[0] = 0;
    g_UscSocket[0].nIdleCloseSeconds = 0;
    ASSERT_TRUE(reopen());
    for (int i = 0; i < NUM_USRPORTS; ++i)
        Connect();
    Client eleventh(m_anPort[0]);
    EXPECT_EQ("ERRORINMSG:No more link clients[]", eleventh.Line());
    EXPECT_TRUE(eleventh.ClosedByServer());
    EXPECT_TRUE(Logged("No more user ports"));
    // The quiet rows close at the ticks of the idle time (the test runs the second tick itself);
    // a row that just spoke stays.
    g_UscSocket[0].nIdleCloseSeconds = 2;
    WsSecondTick();
    WsSecondTick();
    EXPECT_EQ("PORTPOSSIZE:0,IBM", ReplyTo(*m_clients.front(), "GETPORTPOS:IBM"));
    WsSecondTick();
    for (size_t i = 1; i < m_clients.size(); ++i)
        EXPECT_TRUE(m_clients[i]->ClosedByServer()) << i;
    EXPECT_TRUE(Logged("closed: no traffic for 2 s"));
    Connect(); // a row is free again: the new client gets its window list
}
