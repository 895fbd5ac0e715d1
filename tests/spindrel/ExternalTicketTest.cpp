// External spread tickets as an outside program drives them over the command link: a TCP client
// on 127.0.0.1 sends tag=value orders and commands; the answers it reads back word for word, the
// ticket that opens (its legs, prices and choices read back from the panes), and the boxes,
// which are logged, never shown.
#include "SpreadTicketFixture.h"

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExternalTicketFix.h"
#include "PaneEvent.h"
#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "TradePricePane.h"
#include "TradeStrategyWnd.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/Frame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/CmdLink.h"
#include "links/Listen.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "support/FreePort.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "WinTbl.h"
#include "spindrel_ids.h"

using namespace kdtest;

namespace {

// One text row of the command link: lines out, lines (without CR LF) back.
class LinkClient {
public:
    explicit LinkClient(int nPort) : m_s(DialLoopback(nPort)) {}
    ~LinkClient()
    {
        if (m_s != INVALID_SOCKET) closesocket(m_s);
    }
    bool Send(const std::string& line)
    {
        const std::string b = line + "\r\n";
        size_t nDone = 0;
        return PollUntil([&] {
            int n = send(m_s, b.data() + nDone, (int)(b.size() - nDone), 0);
            if (n > 0) nDone += (size_t)n;
            return nDone == b.size() || (n <= 0 && WSAGetLastError() != WSAEWOULDBLOCK);
        });
    }
    // The next line other than a heartbeat, or "" after the time-out.
    std::string Line()
    {
        std::string line;
        PollUntil([&] {
            char ab[2048];
            int n;
            while ((n = recv(m_s, ab, sizeof ab, 0)) > 0) m_in.append(ab, (size_t)n);
            for (size_t k; (k = m_in.find("\r\n")) != std::string::npos;) {
                line = m_in.substr(0, k);
                m_in.erase(0, k + 2);
                if (line != "HEARTBEAT:") return true;
            }
            return false;
        }, 20000);
        return line;
    }
    // The lines that have come so far, without waiting (for use inside a box's own loop).
    std::vector<std::string> LinesSoFar()
    {
        char ab[2048];
        int n;
        while ((n = recv(m_s, ab, sizeof ab, 0)) > 0) m_in.append(ab, (size_t)n);
        std::vector<std::string> v;
        for (size_t k; (k = m_in.find("\r\n")) != std::string::npos;) {
            v.push_back(m_in.substr(0, k));
            m_in.erase(0, k + 2);
        }
        return v;
    }
    // The lines up to (not with) the reply to a probe sent behind the line: all its answers
    // (the window list's additions and removals passed over).
    std::vector<std::string> Answers(const std::string& line)
    {
        Send(line);
        Send("GETWNDPOS:1");
        std::vector<std::string> v;
        for (std::string s = Line(); !s.empty() && s.find("GETWNDPOS") == std::string::npos; s = Line())
            if (s.rfind("WINDOWADDED:", 0) != 0 && s.rfind("WINDOWREMOVED:", 0) != 0) v.push_back(s);
        return v;
    }

private:
    SOCKET m_s;
    std::string m_in;
};

class ExternalTicket : public SpreadTicketFixture {
protected:
    void SetUp() override
    {
        SpreadTicketFixture::SetUp();
        StartLinkLayer();
        InstallFrameLinkHost();
        m_nPort = FreeLoopbackPort();
        UscSocket* u = &g_UscSocket[0];
        CloseUscSocket(0);
        strcpy(u->szBindAddr, "AUTO");
        u->wPort = (unsigned short)m_nPort;
        u->nBlockSize = 16;
        u->bEnabled = 1;
        u->bCloseRequest = 0;
        WsPollTick();
        m_pClient = new LinkClient(m_nPort);
        for (std::string s = m_pClient->Line(); !s.empty() && s != "WINDOWLISTSTOP:"; s = m_pClient->Line()) {
        }
    }
    void TearDown() override
    {
        while (HWND h = FirstSpreadTicket(false))
            DestroyWindow(h);
        delete m_pClient;
        g_UscSocket[0].bCloseRequest = 1;
        WsPollTick();
        g_UscSocket[0].bEnabled = 0;
        g_UscSocket[0].bCloseRequest = 0;
        SpreadTicketFixture::TearDown();
    }
    static std::string Setting(HWND hTicket, int nId)
    {
        CSpreadTicket* t = CSpreadTicket::FromTicketWindow(hTicket);
        char sz[64] = "";
        if (t && t->m_pPricePane) GetDlgItemTextA(t->m_pPricePane->Settings().Window(), nId, sz, sizeof sz);
        return sz;
    }
    static std::vector<TradeStrategyRec> Legs(HWND hTicket)
    {
        CSpreadTicket* t = CSpreadTicket::FromTicketWindow(hTicket);
        std::vector<TradeStrategyRec> v;
        if (t && t->m_pLegsPane)
            for (const TradeStrategyRec& r : t->m_pLegsPane->Legs().Rows())
                if (r.szSymbol[0]) v.push_back(r);
        return v;
    }
    static std::string Caption(HWND h)
    {
        char sz[128] = "";
        GetWindowTextA(h, sz, sizeof sz);
        return sz;
    }
    int m_nPort = 0;
    LinkClient* m_pClient = nullptr;
};

// The feed requests the ticket sends, as packets.
std::vector<tdRequestRec> g_requests;
int CaptureRequest(const void* p, int)
{
    g_requests.push_back(*static_cast<const tdRequestRec*>(p));
    return 1;
}

const char kSingle[] = "1=ACC1|38=3|40=2|44=1.25|49=SND|54=2|77=C|55=XYZ|56=TGT|59=1|167=OPT|200=202712|201=1|202=105|205=17|";

} // namespace

TEST_F(ExternalTicket, AnOptionOrderOpensAFilledExternalTicket)
{
    LogLines().clear();
    g_requests.clear();
    SetFeedRequestSender(CaptureRequest);
    std::vector<std::string> v = m_pClient->Answers(std::string("NEWSPRDTKFIX:") + kSingle + "9999=odd|");
    SetFeedRequestSender(nullptr);
    // The option is not in a series yet: the feed is asked for it by its keys and the entry.
    const tdRequestRec* pAsk = nullptr;
    for (const tdRequestRec& r : g_requests)
        if (r.nType == 65) pAsk = &r;
    ASSERT_NE(nullptr, pAsk);
    EXPECT_EQ(128, pAsk->nLength);
    EXPECT_STREQ("XYZ", pAsk->szSymbol);
    EXPECT_EQ('C', pAsk->szText2[0]);
    EXPECT_EQ(20271217, pAsk->nValueA);
    float fStrike = 0;
    memcpy(&fStrike, &pAsk->nValueB, sizeof fStrike);
    EXPECT_FLOAT_EQ(105.0f, fStrike);
    const int nEntry = pAsk->nIndex2;
    EXPECT_GE(nEntry, 0);
    EXPECT_TRUE(v.empty()) << (v.empty() ? "" : v[0]);
    HWND h = GetExternalSpreadTicket();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(0u, Caption(h).rfind("External Ticket", 0)) << Caption(h);
    std::vector<TradeStrategyRec> legs = Legs(h);
    ASSERT_EQ(1u, legs.size());
    EXPECT_STREQ("SC", legs[0].szSide) << "side 2 with position effect C: Sell to Close";
    EXPECT_STREQ("XYZ", legs[0].szRoot);
    EXPECT_EQ(3, legs[0].iAmount);
    EXPECT_EQ(1, legs[0].iRatio);
    EXPECT_EQ(20271217, legs[0].iExpDate);
    EXPECT_FLOAT_EQ(105.0f, legs[0].fStrike);
    EXPECT_EQ(std::to_string(nEntry), legs[0].szSymbol) << "the feed's entry until it answers";
    EXPECT_TRUE(Logged("NewSprdTktFIX: New Trade Strategy Rec: XYZ DEC7 105 CALL"));
    EXPECT_TRUE(Logged("NewMultiSprdTktFIX: UnknownTag. Tag=9999, Val=odd"));
    EXPECT_EQ("1.25", Setting(h, IDC_TS_NET_PRICE)) << "the net price";
    // 40=2 and 59=1: a limit order good till cancelled; the leg keeps the line's limit, not a quote.
    EXPECT_EQ("LMT", Setting(h, IDC_TS_ORDERTYPE));
    EXPECT_EQ("GTC", Setting(h, IDC_TS_EXPIRATION));
    EXPECT_FLOAT_EQ(1.25f, legs[0].fPrice);
    EXPECT_EQ(1, legs[0].iUserModifiedPrice);

    // The feed names the option: the placeholder gives way to it.
    ASSERT_EQ(0, NotifySpreadTktLegSymbol(h, nEntry, "XYZLB"));
    legs = Legs(h);
    ASSERT_EQ(1u, legs.size());
    EXPECT_STREQ("XYZLB", legs[0].szSymbol);
    // The feed's underlying for the ticket: the rows' Root.
    ASSERT_EQ(0, NotifySpreadTktUnderlying(h, "XYZW"));
    legs = Legs(h);
    ASSERT_EQ(1u, legs.size());
    EXPECT_STREQ("XYZW", legs[0].szRoot);
    ASSERT_EQ(0, NotifySpreadTktUnderlying(h, "XYZ"));

    // The commands go to it: route, order type, expiration, net price, side, a leg's symbol.
    EXPECT_TRUE(m_pClient->Answers("SPRDTKFIX_SETORDERRTYPE:x,MKT").empty());
    EXPECT_EQ("MKT", Setting(h, IDC_TS_ORDERTYPE));
    EXPECT_EQ(1, SendSprdTktCommand('H', "GTC", 0));
    EXPECT_EQ("GTC", Setting(h, IDC_TS_EXPIRATION));
    EXPECT_EQ(1, SendSprdTktCommand('G', "LMT", 0));
    EXPECT_TRUE(m_pClient->Answers("SPRDTKFIX_SETPRICE:x,2.5").empty());
    EXPECT_EQ("2.50", Setting(h, IDC_TS_NET_PRICE));
    EXPECT_TRUE(m_pClient->Answers("SPRDTKFIX_LEGSETSYMBOL:x,1,XYZLC").empty());
    legs = Legs(h);
    ASSERT_EQ(1u, legs.size());
    EXPECT_STREQ("XYZLC", legs[0].szSymbol);
    EXPECT_EQ(1, SendSprdTktLegCommand('K', 1, "2", 0)) << "accepted, nothing to do";
    // A route that is not offered leaves the choice as it was.
    const std::string route = Setting(h, IDC_TS_ROUTE);
    EXPECT_EQ(1, SendSprdTktCommand('D', "NOSUCH", 0));
    EXPECT_EQ(route, Setting(h, IDC_TS_ROUTE));
    // The feed has no underlying for it: the ticket says so and closes.
    LogLines().clear();
    ASSERT_EQ(0, NotifySpreadTktUnderlying(h, nullptr));
    EXPECT_TRUE(Logged("Message Box(External Spread Tkt Error):Error occurred"));
    PumpPending();
    EXPECT_FALSE(IsWindow(h));
}

// Without routes to choose from (no account's routes), the ticket still shows the line's order
// type and time in force, and its total order cost at the line's price.
TEST_F(ExternalTicket, WithoutRoutesTheLinesTypeAndTimeInForceShow)
{
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    EXPECT_TRUE(m_pClient->Answers(std::string("NEWSPRDTKFIX:") + kSingle).empty());
    HWND h = GetExternalSpreadTicket();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("LMT", Setting(h, IDC_TS_ORDERTYPE));
    EXPECT_EQ("GTC", Setting(h, IDC_TS_EXPIRATION));
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    EXPECT_EQ("375.00", t->m_pLegsPane->Legs().CostText()) << "1.25 x 3 x 100";
}

TEST_F(ExternalTicket, AMultiLegOrderFillsItsLegs)
{
    LogLines().clear();
    const std::string fix =
        "NEWMULTISPRDTKFIX:1=ACC1|38=2|40=2|44=0.40|49=SND|56=TGT|59=0|167=MLEG|555=2|"
        "600=XYZ|608=OC|610=202712|611=17|612=105|623=1|624=1|"
        "600=XYZ|608=OP|610=202712|611=17|612=95|623=2|624=2|564=C|";
    EXPECT_TRUE(m_pClient->Answers(fix).empty());
    HWND h = GetExternalSpreadTicket();
    ASSERT_NE(nullptr, h);
    std::vector<TradeStrategyRec> legs = Legs(h);
    ASSERT_EQ(2u, legs.size());
    EXPECT_STREQ("BO", legs[0].szSide);
    EXPECT_STREQ("SC", legs[1].szSide) << "a sold put, position effect C";
    EXPECT_EQ(2, legs[0].iAmount);
    EXPECT_EQ(4, legs[1].iAmount) << "ratio 2 x quantity 2";
    EXPECT_EQ(1, legs[1].iOptionType) << "a put";
    EXPECT_TRUE(Logged("NewMultiSprdTktFIX: New Trade Strategy Rec 0: XYZ DEC7 105.00 CALL"));
    EXPECT_TRUE(Logged("NewMultiSprdTktFIX: New Trade Strategy Rec 1: XYZ DEC7 95.00 PUT"));
}

TEST_F(ExternalTicket, BadOrdersAreAnsweredAndOpenNothing)
{
    const std::string kCannot = "Spread window cannot be opened.";
    const std::string kMulti = "1=A|38=2|49=S|56=T|167=MLEG|";
    const std::string kLeg = "600=XYZ|608=OC|610=202712|611=17|612=105|623=1|624=1|";
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> answers;
        const char* box; // "caption:text"
    } const k[] = {
        {"no 49", "NEWSPRDTKFIX:38=3|54=1|55=XYZ|56=T|167=OPT|200=202712|201=1|202=105|205=17|",
         {"Missing required tag(s):\nTag(49) ", kCannot}, "External Ticket Error:Missing required tag(s):\nTag(49) "},
        {"no =", "NEWSPRDTKFIX:38=3|49=S|BAD|54=1|",
         {"Invalid token: BAD (no = found)", "Missing required tag(s):\nTag(54) Tag(55) Tag(56) Tag(167) Tag(200) Tag(201) Tag(202) Tag(205) ",
          kCannot},
         nullptr},
        {"-1 in 38", "NEWSPRDTKFIX:38=-1|49=S|54=1|55=XYZ|56=T|167=OPT|200=202712|201=1|202=105|205=17|",
         {"Missing required tag(s):\nNegative value in Tag(38) ", kCannot}, nullptr},
        {"12a in 38", "NEWSPRDTKFIX:38=12a|49=S|54=1|55=XYZ|56=T|167=OPT|200=202712|201=1|202=105|205=17|",
         {"Missing required tag(s):\nInvalid value in Tag(38) ", kCannot},
         "External Ticket Error:Missing required tag(s):\nInvalid value in Tag(38) "},
        {"1e9 in 38, past 32 bits in another", "NEWSPRDTKFIX:38=1e9|38=4294967196|49=S|54=1|55=XYZ|56=T|167=OPT|200=202712|201=1|202=105|205=17|",
         {"Missing required tag(s):\nInvalid value in Tag(38) ", kCannot}, nullptr},
        {"abc in 44, 10x in 202", "NEWSPRDTKFIX:38=3|40=2|44=abc|49=S|54=1|55=XYZ|56=T|167=OPT|200=202712|201=1|202=10x|205=17|",
         {"Missing required tag(s):\nInvalid value in Tag(44) Invalid value in Tag(202) ", kCannot}, nullptr},
        {"a leg ratio of 0", "NEWMULTISPRDTKFIX:" + kMulti + "555=1|600=XYZ|608=OC|610=202712|611=17|612=105|623=0|624=1|",
         {"Missing required tag(s):\nInvalid value in Tag(623) ", kCannot}, nullptr},
        {"a leg amount past 32 bits", "NEWMULTISPRDTKFIX:1=A|38=2000000000|49=S|56=T|167=MLEG|555=1|600=XYZ|608=OC|610=202712|611=17|612=105|623=2|624=1|",
         {"Missing required tag(s):\nInvalid value in Tag(623) ", kCannot}, nullptr},
        {"month 13", "NEWSPRDTKFIX:38=1|49=S|54=1|55=XYZ|56=T|167=OPT|200=202713|201=1|202=105|205=17|",
         {"Missing required tag(s):\nInvalid ExpDate", kCannot}, "External Ticket Error:Missing required tag(s):\nInvalid ExpDate"},
        {"555 mismatch", "NEWMULTISPRDTKFIX:" + kMulti + "555=3|" + kLeg + kLeg,
         {"NewMultiSprdTktFIX: Number of Legs received do not match number of legs defined in tag(555), expected 3",
          "Missing required tag(s):\n", kCannot},
         "External Ticket Error(MultiSprd):Missing required tag(s):\n"},
        {"a sixth leg", "NEWMULTISPRDTKFIX:" + kMulti + "555=6|" + kLeg + kLeg + kLeg + kLeg + kLeg + kLeg,
         {"NewMultiSprdTktFIX: Too many legs, max allowed 5",
          "NewMultiSprdTktFIX: Number of Legs received do not match number of legs defined in tag(555), expected 6",
          "Missing required tag(s):\n", kCannot},
         nullptr},
        {"a leg in month 13", "NEWMULTISPRDTKFIX:" + kMulti + "555=1|600=XYZ|608=OC|610=202713|611=17|612=105|623=1|624=1|",
         {kCannot}, "External Ticket Error(MultiSprd):Invalid ExpDate"},
        {"all unknown", "NEWMULTISPRDTKFIX:7=1|8=2|",
         {"Missing required tag(s):\nTag(38) Tag(49) Tag(56) Tag(167) Tag(555) ", kCannot}, nullptr},
    };
    for (const Case& c : k) {
        LogLines().clear();
        EXPECT_EQ(c.answers, m_pClient->Answers(c.line)) << c.name;
        EXPECT_EQ(0, OpenSpreadTicketCount(470)) << c.name;
        if (c.box) EXPECT_TRUE(Logged(std::string("Message Box(") + std::string(c.box).replace(std::string(c.box).find(':'), 1, "):")))
            << c.name;
    }
}

namespace {

BOOL CALLBACK AddRefusalBox(HWND h, LPARAM l)
{
    char sz[64] = "";
    GetWindowTextA(h, sz, sizeof sz);
    if (IsWindowVisible(h) && strncmp(sz, "External Ticket Error", 21) == 0)
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    return TRUE;
}

// The shown refusal boxes on screen.
std::vector<HWND> RefusalBoxes()
{
    std::vector<HWND> v;
    EnumWindows(AddRefusalBox, reinterpret_cast<LPARAM>(&v));
    return v;
}

// What the timer inside the first box's loop does: once the box is up it sends a second bad
// line from another client, polls the link layer (as its own timer does in the program) until
// that client has its answers, counts the boxes on screen, then closes them all. It may run
// nested (inside a second box, were one shown), so it keeps its state here.
struct BoxRun {
    LinkClient* pSecond = nullptr;
    std::string line;
    int nPhase = 0; // 0 waiting for the box, 1 second line sent, 2 closing
    size_t nMostBoxes = 0;
    std::vector<std::string> secondAnswers;
    bool bPolling = false, bTimedOut = false;
    DWORD dwStart = 0;
} g_run;

VOID CALLBACK BoxRunTick(HWND, UINT, UINT_PTR, DWORD)
{
    std::vector<HWND> boxes = RefusalBoxes();
    g_run.nMostBoxes = std::max(g_run.nMostBoxes, boxes.size());
    if (GetTickCount() - g_run.dwStart > 60000) { // never hang on a box
        g_run.bTimedOut = true;
        g_run.nPhase = 2;
    }
    if (g_run.nPhase == 0 && !boxes.empty()) {
        g_run.pSecond->Send(g_run.line);
        g_run.nPhase = 1;
    }
    if (g_run.nPhase == 1 && !g_run.bPolling) {
        g_run.bPolling = true;
        WsPollTick();
        g_run.bPolling = false;
        for (const std::string& s : g_run.pSecond->LinesSoFar())
            if (s != "HEARTBEAT:" && s.rfind("WINDOW", 0) != 0) g_run.secondAnswers.push_back(s);
        if (!g_run.secondAnswers.empty() && g_run.secondAnswers.back() == "Spread window cannot be opened.") {
            g_run.nMostBoxes = std::max(g_run.nMostBoxes, RefusalBoxes().size());
            g_run.nPhase = 2;
        }
    }
    if (g_run.nPhase == 2)
        for (HWND h : RefusalBoxes()) PostMessageA(h, WM_COMMAND, IDOK, 0);
}

} // namespace

// Two bad lines from two clients while the first one's box is up: both rows are answered and
// both refusals logged, but the screen holds one box.
TEST_F(ExternalTicket, ARefusalWhileItsBoxIsUpIsAnsweredWithoutASecondBox)
{
    struct StressOff {
        bool b = g_bStressMode;
        StressOff() { g_bStressMode = false; }
        ~StressOff() { g_bStressMode = b; }
    } off;
    LinkClient second(m_nPort);
    for (std::string s = second.Line(); !s.empty() && s != "WINDOWLISTSTOP:"; s = second.Line()) {
    }
    LogLines().clear();
    g_run = BoxRun();
    g_run.pSecond = &second;
    g_run.line = "NEWSPRDTKFIX:38=1|49=S|54=1|55=XYZ|56=T|167=OPT|200=202713|201=1|202=105|205=17|";
    g_run.dwStart = GetTickCount();
    UINT_PTR t = SetTimer(nullptr, 0, 30, BoxRunTick);
    std::vector<std::string> first =
        m_pClient->Answers("NEWSPRDTKFIX:38=3|54=1|55=XYZ|56=T|167=OPT|200=202712|201=1|202=105|205=17|");
    KillTimer(nullptr, t);
    for (HWND h : RefusalBoxes()) SendMessageA(h, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(g_run.bTimedOut);
    EXPECT_EQ(2, g_run.nPhase) << "the second client got no answer while the box was up";
    EXPECT_EQ(1u, g_run.nMostBoxes);
    EXPECT_EQ((std::vector<std::string>{"Missing required tag(s):\nTag(49) ", "Spread window cannot be opened."}), first);
    EXPECT_EQ((std::vector<std::string>{"Missing required tag(s):\nInvalid ExpDate", "Spread window cannot be opened."}),
              g_run.secondAnswers);
    EXPECT_TRUE(Logged("Message Box(External Ticket Error):Missing required tag(s):\nTag(49) "));
    EXPECT_TRUE(Logged("External Ticket Error not shown on screen (one is up already): Missing required tag(s):\nInvalid ExpDate"));
    EXPECT_TRUE(RefusalBoxes().empty());
    EXPECT_EQ(0, OpenSpreadTicketCount(470));
}

TEST_F(ExternalTicket, CommandsFindTheirTicket)
{
    EXPECT_EQ(-1, SendSprdTktCommand('E', "1.00", 0)) << "no ticket";
    EXPECT_EQ(0, SendSprdTktCommand('B', "1.00", 0));
    EXPECT_EQ(0, SendSprdTktCommand('O', "1.00", 0));
    EXPECT_EQ(-1, SendSprdTktCommand('E', nullptr, 0));
    EXPECT_EQ(-1, SendSprdTktLegCommand('J', 6, "XYZ", 0));
    EXPECT_EQ(-1, SendSprdTktLegCommand('J', 0, "XYZ", 0));
    // No external ticket: flag 0 takes the first spread ticket, flag 1 finds none.
    HWND h = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(-1, SendSprdTktCommand('E', "1.00", 1));
    EXPECT_EQ(1, SendSprdTktCommand('I', "1", 0));
    // A quantity or net price the ticket would have to guess at leaves its own.
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    ASSERT_TRUE(t && t->m_pPricePane);
    HWND hSettings = t->m_pPricePane->Settings().Window();
    auto text = [&](int nId) {
        char sz[32] = "";
        GetDlgItemTextA(hSettings, nId, sz, sizeof sz);
        return std::string(sz);
    };
    SendSprdTktCommand('F', "7", 0);
    SendSprdTktCommand('E', "1.25", 0);
    const std::string net = text(1090);
    for (const char* psz : {"-5", "0", "12a", "4294967196"}) {
        SendSprdTktCommand('F', psz, 0);
        EXPECT_EQ("7", text(1114)) << psz;
    }
    SendSprdTktCommand('E', "1.2x", 0);
    EXPECT_EQ(net, text(1090));
    EXPECT_TRUE(Logged("Spindrel: External ticket: \"1.2x\" is no net price"));
    EXPECT_EQ(1, SendSprdTktLegCommand('J', 1, "XYZLB", 0));
    std::vector<TradeStrategyRec> legs = Legs(h);
    ASSERT_EQ(1u, legs.size()) << "an empty row takes a new leg";
    EXPECT_STREQ("XYZLB", legs[0].szSymbol);
}

// The reader alone: the edge cases of the texts without a window.
TEST(ExternalTicketFix, SidesMonthsAndTexts)
{
    char sz[8];
    EXPECT_TRUE(ExtFixMonthText(20271217, sz, sizeof sz));
    EXPECT_STREQ("DEC7", sz);
    EXPECT_FALSE(ExtFixMonthText(20271317, sz, sizeof sz));
    EXPECT_FALSE(ExtFixMonthText(20270017, sz, sizeof sz));
    EXPECT_EQ("Buy to Open", ExtFixSideText("bo"));
    EXPECT_EQ("Sell to Close", ExtFixSideText("Sell"));
    EXPECT_EQ("Buy to Close", ExtFixSideText("COVER"));
    EXPECT_EQ("Sell to Open", ExtFixSideText("SO"));
    EXPECT_EQ("Odd", ExtFixSideText("Odd"));
    char cSide = 0, cOc = 0;
    ExtFixSideLetters("Sell to Close", &cSide, &cOc);
    EXPECT_EQ('S', cSide);
    EXPECT_EQ('C', cOc);
    ExtFixSideLetters("Short", &cSide, &cOc);
    EXPECT_EQ('S', cSide);
    EXPECT_EQ('O', cOc);
    ExtFixSideLetters("Cover", &cSide, &cOc);
    EXPECT_EQ('B', cSide);
    EXPECT_EQ('C', cOc);
    EXPECT_STREQ("Stop-Lmt", ExtFixOrderType(4));
    EXPECT_STREQ("LMT", ExtFixOrderType(2));
    EXPECT_STREQ("FOK", ExtFixTimeInForce(4));
    EXPECT_STREQ("Day", ExtFixTimeInForce(7));
    ExtFixOrder o;
    // 201 fields at most: the 202nd is not read.
    std::string many;
    for (int i = 0; i < 201; ++i) many += "9=x|";
    EXPECT_FALSE(ReadExtTicketFix((many + "BAD|").c_str(), false, &o));
    for (const std::string& s : o.answers) EXPECT_EQ(std::string::npos, s.find("Invalid token")) << s;
    // A field that is empty ends the message.
    EXPECT_FALSE(ReadExtTicketFix("49=S||BAD|", false, &o));
    for (const std::string& s : o.answers) EXPECT_EQ(std::string::npos, s.find("Invalid token")) << s;
}
