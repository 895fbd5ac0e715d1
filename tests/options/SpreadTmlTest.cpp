// The spread-trade TML text: its framing, the message as the server peer reads it with its own
// framing and checksum, its refusals; the spread templates, the spread keys and the day's key
// file "SpreadOrder.dat" in a throw-away installation folder.
#include "orders/OrdersFixture.h"

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "links/PeerLink.h"
#include "options/SpreadTicketOld.h"
#include "options/SpreadTktHooks.h"
#include "options/SpreadTktWnd.h"
#include "orders/OrderConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

std::string Framed(const std::string& body, const char* pszTrailer = nullptr)
{
    char sz[512];
    FrameTmlMessage(body.c_str(), sz, sizeof sz, '\x01', pszTrailer);
    return sz;
}

std::string ReadAll(const char* pszFile)
{
    std::ifstream f(pszFile, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    // Text files: their lines end in CR LF.
    std::string s = ss.str(), out;
    for (char c : s)
        if (c != '\r')
            out += c;
    return out;
}

void WriteAll(const char* pszFile, const std::string& text)
{
    FILE* f = fopen(pszFile, "wb");
    ASSERT_TRUE(f);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// Sets a file's last write a day back.
void MakeYesterdays(const char* pszFile)
{
    HANDLE h = CreateFileA(pszFile, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    u.QuadPart -= 36ULL * 3600 * 10000000;
    ft.dwLowDateTime = u.LowPart;
    ft.dwHighDateTime = u.HighPart;
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
}

std::string Today()
{
    SYSTEMTIME st;
    GetSystemTime(&st);
    char sz[16];
    snprintf(sz, sizeof sz, "%02d%02d%04d", st.wMonth, st.wDay, st.wYear);
    return sz;
}

SpreadLeg Leg(const char* pszSymbol, int nAction, int nRatio, int nType = SPREAD_LEG_CALL)
{
    SpreadLeg l;
    memset(&l, 0, sizeof l);
    snprintf(l.Symbol, sizeof l.Symbol, "%s", pszSymbol);
    l.nSymbolIndex = -1;
    l.Action = (int16_t)nAction;
    l.Ratio = nRatio;
    l.OptionType = (int16_t)nType;
    snprintf(l.Expiration, sizeof l.Expiration, "20270115");
    l.Strike = 22.5;
    return l;
}

class SpreadTml : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        static const int s_nInit = InitSymbolTable();
        (void)s_nInit;
        memset(&m_d, 0, sizeof m_d);
        SpreadOrderTemplate& o = m_d.Order;
        snprintf(o.Root, sizeof o.Root, "IBM");
        snprintf(o.ComplexID, sizeof o.ComplexID, "~IBM_CB_0001_2");
        o.NumLegs = 2;
        o.legs[0] = Leg("IBM AA", SPREAD_ACT_BUY_OPEN, 2);
        o.legs[1] = Leg("IBM AB", SPREAD_ACT_SELL_OPEN, 1);
        char sz[32] = "IBM";
        int n = SubscribeSymbol(sz);
        ASSERT_GT(n, 0);
        snprintf(sz, sizeof sz, "IBM AA");
        n = SubscribeSymbol(sz);
        ASSERT_GT(n, 0);
        QBuf[n].cExchange = (char)-3; // exchange and region bytes go out signed
        QBuf[n].cRegion = (char)0x85;
        snprintf(sz, sizeof sz, "IBM AB");
        ASSERT_GT(SubscribeSymbol(sz), 0);
        ResetSpreadOrderCleanup();
    }
    ZedadiDivirData m_d;
};

// The peer's items of a decoded text ("OK a=b;c=d").
std::map<std::string, std::string> Items(const std::string& answer)
{
    std::map<std::string, std::string> out;
    if (answer.rfind("OK ", 0) != 0) {
        out["answer"] = answer;
        return out;
    }
    std::stringstream ss(answer.substr(3));
    std::string item;
    while (std::getline(ss, item, ';')) {
        size_t eq = item.find('=');
        out[item.substr(0, eq)] = eq == std::string::npos ? "" : item.substr(eq + 1);
    }
    return out;
}

} // namespace

TEST(TmlFraming, ATable)
{
    const std::string b = "BeginString=TML.4.2\x01";
    struct Case {
        std::string body, expected;
    } k[] = {
        {"ABC\x01", b + "BodyLength=4\x01" "ABC\x01" "CheckSum=114\x01"},
        {"ABC", b + "BodyLength=3\x01" "ABC\x01" "CheckSum=113\x01"},
        {"Z", b + "BodyLength=1\x01" "Z\x01" "CheckSum=003\x01"},
        {"\x01\x01" "A", b + "BodyLength=2\x01\x01" "A\x01" "CheckSum=" + std::string("xxx") + "\x01"},
        {"", b + "BodyLength=0\x01\x01" "CheckSum=" + std::string("xxx") + "\x01"},
    };
    for (Case& c : k) {
        // The checksum is the byte sum so far modulo 256, three digits.
        const size_t at = c.expected.find("CheckSum=");
        unsigned n = 0;
        for (size_t i = 0; i < at; ++i)
            n += (unsigned char)c.expected[i];
        char sz[8];
        snprintf(sz, sizeof sz, "%03u", n % 256);
        c.expected.replace(at + 9, 3, sz);
        EXPECT_EQ(c.expected, Framed(c.body)) << c.body.size();
    }
    EXPECT_EQ(Framed("ABC") + "TAIL\x01", Framed("ABC", "TAIL\x01"));
    EXPECT_EQ(Framed("ABC"), Framed("ABC", ""));
    EXPECT_TRUE(HasTwoDots("1.2.3"));
    EXPECT_FALSE(HasTwoDots("1.23"));
}

TEST_F(SpreadTml, TheMessageAsThePeerReadsIt)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    LogLines().clear();
    ASSERT_EQ(0, SendZedadiDivirTml(&m_d.Order, nullptr, 0, "acc7", 9));
    std::map<std::string, std::string> d;
    ASSERT_TRUE(PollUntil([&] {
        d = Items(pPeer->Do("tmlsent plain"));
        return !d.count("answer");
    })) << d["answer"];
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    EXPECT_EQ("4", d["parts"]);
    EXPECT_EQ("MsgType=~H,KDComplexVersion=1,Domain=DOM1,Account=ACC7,User=USER1,ComplexID=~IBM_CB_0001_2,"
              "ComplexItemCount=2,BRHExchange=12,BRHRegion=0",
              d["p0"]);
    EXPECT_EQ("MsgType=~I,Domain=DOM1,Account=ACC7,User=USER1,ComplexID=~IBM_CB_0001_2,ComplexItemNumber=1,"
              "Symbol=IBM AA,BRHExchange=-3,BRHRegion=-123,Side=1,Qty=2,Currency=USD,PositionEffect=O",
              d["p1"]);
    EXPECT_EQ("MsgType=~I,Domain=DOM1,Account=ACC7,User=USER1,ComplexID=~IBM_CB_0001_2,ComplexItemNumber=2,"
              "Symbol=IBM AB,BRHExchange=0,BRHRegion=0,Side=3,Qty=1,Currency=USD,PositionEffect=O",
              d["p2"]);
    EXPECT_EQ("MsgType=~T,Domain=DOM1,Account=ACC7,User=USER1,ComplexID=~IBM_CB_0001_2,ComplexItemCount=2",
              d["p3"]);
    // An empty account: the login's.
    char sz[2048];
    ASSERT_EQ(0, SendZedadiDivirTml(&m_d.Order, sz, sizeof sz, "", -1));
    EXPECT_NE(std::string::npos, std::string(sz).find("Account=ACC1\x01"));
    delete pPeer;
}

TEST_F(SpreadTml, ActionsSidesAndEffectsAndTheLogPieces)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    const char* const kExpected[] = {"", "Side=1,Qty=2,Currency=USD,PositionEffect=O", "Side=1,Qty=2,Currency=USD,PositionEffect=C",
                                     "Side=3,Qty=2,Currency=USD,PositionEffect=O", "Side=2,Qty=2,Currency=USD,PositionEffect=C",
                                     "Side=1,Qty=2,Currency=USD,PositionEffect=O", "Side=2,Qty=2,Currency=USD,PositionEffect=C",
                                     "Side=3,Qty=2,Currency=USD,PositionEffect=O", "Side=1,Qty=2,Currency=USD,PositionEffect=C"};
    for (int a = 1; a <= 8; ++a) {
        m_d.Order.legs[0].Action = (int16_t)a;
        char sz[2048];
        ASSERT_EQ(0, SendZedadiDivirTml(&m_d.Order, sz, sizeof sz, nullptr, -1)) << a;
        auto d = Items(pPeer->Do("tml decode " + Hex(sz)));
        EXPECT_EQ(0u, d.count("bad")) << d["bad"];
        const std::string p1 = d["p1"];
        EXPECT_EQ(kExpected[a], p1.substr(p1.find("Side="))) << a;
    }
    // Logged in pieces of 512 characters, length / 512 + 1 of them, before it is sent: one
    // short message, one of more than 512 and one of exactly 512 (two pieces, the second empty).
    std::string exact;
    int nExactRatio = 0;
    for (int nRatio : {1, 10, 100}) {
        SpreadOrderTemplate t = m_d.Order;
        t.NumLegs = 1;
        t.legs[0].Ratio = nRatio;
        for (int k = 1; k < 63 && exact.empty(); ++k) {
            snprintf(t.ComplexID, sizeof t.ComplexID, "%s", std::string(k, 'C').c_str());
            char sz[4096];
            SendZedadiDivirTml(&t, sz, sizeof sz, nullptr, -1);
            if (strlen(sz) == 512)
                exact = t.ComplexID, nExactRatio = nRatio;
        }
    }
    ASSERT_FALSE(exact.empty());
    for (int n : {0, 1, 2}) {
        m_d.Order.NumLegs = n ? 1 : 0;
        if (n == 2) {
            snprintf(m_d.Order.ComplexID, sizeof m_d.Order.ComplexID, "%s", exact.c_str());
            m_d.Order.legs[0].Ratio = nExactRatio;
        }
        char sz[4096];
        SendZedadiDivirTml(&m_d.Order, sz, sizeof sz, nullptr, -1);
        LogLines().clear();
        ASSERT_EQ(0, SendZedadiDivirTml(&m_d.Order, nullptr, 0, nullptr, 9));
        const std::string msg = sz;
        std::string joined;
        size_t nPieces = 0;
        // The pieces: the lines that continue the message from its start (the link's own lines
        // may come between), and an empty last one.
        for (const std::string& line : LogLines()) {
            const std::string l = line.substr(0, line.rfind(':')); // the line's check field after its last colon
            if (joined.size() == msg.size()) {
                if (l.empty() && nPieces == msg.size() / 512)
                    ++nPieces;
                continue;
            }
            if (!l.empty() && msg.compare(joined.size(), l.size(), l) == 0 && (nPieces || l.rfind("BeginString", 0) == 0))
                joined += l, ++nPieces;
        }
        if (n == 2)
            EXPECT_EQ(512u, msg.size());
        EXPECT_EQ(msg.size() / 512 + 1, nPieces) << msg.size();
        EXPECT_EQ(msg, joined);
    }
    delete pPeer;
}

TEST_F(SpreadTml, Refusals)
{
    struct Case {
        const char* name;
        int nAction;
        const char* pszSymbol;
        int nLegs;
        int nSlot;
        int nResult;
        bool bLogged;
    } k[] = {
        {"action 0", 0, "IBM AA", 2, 9, -2, false},
        {"action 9", 9, "IBM AA", 2, 9, -2, false},
        {"no symbol", 1, "", 2, 9, -2, false},
        {"six legs", 1, "IBM AA", 6, 9, -1, false},
        {"no slot, no buffer", 1, "IBM AA", 2, -1, -1, false},
        {"a slot that refuses", 1, "IBM AA", 2, 27, -4, true},
    };
    for (const Case& c : k) {
        m_d.Order.legs[0].Action = (int16_t)c.nAction;
        snprintf(m_d.Order.legs[0].Symbol, sizeof m_d.Order.legs[0].Symbol, "%s", c.pszSymbol);
        m_d.Order.legs[0].nSymbolIndex = -1;
        m_d.Order.NumLegs = c.nLegs;
        LogLines().clear();
        EXPECT_EQ(c.nResult, SendZedadiDivirTml(&m_d.Order, nullptr, 0, nullptr, c.nSlot)) << c.name;
        EXPECT_EQ(c.bLogged, Logged("BeginString=TML.4.2")) << c.name;
    }
    char sz[4];
    EXPECT_EQ(-1, SendZedadiDivirTml(&m_d.Order, sz, 0, nullptr, -1));
}

TEST_F(SpreadTml, TemplatesReadBackWhatWasWritten)
{
    SpreadOrderTemplate& o = m_d.Order;
    snprintf(o.ParentID, sizeof o.ParentID, "0002100-01");
    o.Quantity = 10;
    o.OrderType = SPREAD_TYPE_LMT;
    o.NetPrice = -2.6;
    snprintf(o.Route, sizeof o.Route, "CBOE");
    snprintf(o.Expiration, sizeof o.Expiration, "DAY");
    o.ExecPrntQty = 25;
    o.ChamCodes[0] = (3 << 16) | 7;
    snprintf(o.Domain, sizeof o.Domain, "dom1");
    ASSERT_TRUE(WriteSpreadOrderTemplate(&o, "~IBM_CB_0001_2.dat"));
    const std::string text = ReadAll("~IBM_CB_0001_2.dat");
    EXPECT_EQ(0u, text.find("<Order Info>\n\tParentID:    0002100-01\n\tComplexID:   ~IBM_CB_0001_2\n"));
    EXPECT_NE(std::string::npos, text.find("\tOrderType:   LMT\n"));
    EXPECT_EQ(text.find("OrderType"), text.rfind("OrderType"));
    EXPECT_NE(std::string::npos, text.find("<Leg Data>\n\tLeg:         2\n\tSymbol:      IBM AB\n\tAction:      Sell to Open\n"));
    SpreadOrderTemplate r;
    ASSERT_EQ(1, ReadSpreadOrderTemplate(&r, "~IBM_CB_0001_2.dat"));
    EXPECT_EQ(25, r.ExecPrntQty);
    EXPECT_EQ(SPREAD_TYPE_LMT, r.OrderType);
    EXPECT_DOUBLE_EQ(-2.6, r.NetPrice);
    EXPECT_EQ((3 << 16) | 7, r.ChamCodes[0]);
    EXPECT_EQ(2, r.NumLegs);
    EXPECT_STREQ("IBM AB", r.legs[1].Symbol);
    EXPECT_EQ(SPREAD_ACT_SELL_OPEN, r.legs[1].Action);
    EXPECT_DOUBLE_EQ(22.5, r.legs[1].Strike);
    EXPECT_TRUE(IsOwnSpreadTemplate("~IBM_CB_0001_2"));
    // Another domain's template is not the user's.
    snprintf(o.Domain, sizeof o.Domain, "DOM2");
    o.OrderType = SPREAD_TYPE_INVALID;
    ASSERT_TRUE(WriteSpreadOrderTemplate(&o, "other.dat"));
    EXPECT_EQ(std::string::npos, ReadAll("other.dat").find("OrderType"));
    ASSERT_EQ(1, ReadSpreadOrderTemplate(&r, "other.dat"));
    EXPECT_EQ(0, r.OrderType);
    EXPECT_FALSE(IsOwnSpreadTemplate("other"));
    // Names that are no bare file names are neither read nor written.
    for (const char* pszName : {"..\\x.dat", "sub/x.dat", "C:x.dat", "CON.dat"}) {
        EXPECT_FALSE(WriteSpreadOrderTemplate(&o, pszName)) << pszName;
        EXPECT_EQ(0, ReadSpreadOrderTemplate(&r, pszName)) << pszName;
    }
    // Out-of-range counts and legs stay inside the record; a short chamber list reads 0.
    WriteAll("odd.dat", "<Order Info>\n\tNumLegs:     9\n\tChamCodes:   5\n\tRoot:        ZZZZ\n<Leg Data>\n\tLeg:         7\n"
                        "\tSymbol:      NOWHERE\n\tLeg:         1\n\tSymbol:      ONE\n\tAction:      sell to close\n");
    ASSERT_EQ(1, ReadSpreadOrderTemplate(&r, "odd.dat"));
    EXPECT_EQ(5, r.NumLegs);
    EXPECT_EQ(5, r.ChamCodes[0]);
    EXPECT_EQ(0, r.ChamCodes[1]);
    EXPECT_STREQ("ONE", r.legs[0].Symbol);
    EXPECT_EQ(SPREAD_ACT_SELL_CLOSE, r.legs[0].Action);
    for (int i = 1; i < SPREAD_MAX_LEGS; ++i)
        EXPECT_STREQ("", r.legs[i].Symbol);
}

TEST_F(SpreadTml, KeysReuseTheirIdentifier)
{
    char szId[64];
    ASSERT_TRUE(LookupSpreadOrderId(nullptr, &m_d, szId, sizeof szId));
    EXPECT_STREQ("~IBM_CB_0001_2", szId);
    EXPECT_EQ(1, m_d.bNewKey);
    EXPECT_STREQ("IBM,Symbol: IBM AA;Side: Buy to Open;Ratio: 2,Symbol: IBM AB;Side: Sell to Open;Ratio: 1", m_d.szSpreadKey);
    ASSERT_TRUE(AppendSpreadOrderKey(nullptr, &m_d));
    // The legs in the other order: the same identifier, no second line.
    std::swap(m_d.Order.legs[0], m_d.Order.legs[1]);
    ASSERT_TRUE(LookupSpreadOrderId(nullptr, &m_d, szId, sizeof szId));
    EXPECT_STREQ("~IBM_CB_0001_2", szId);
    EXPECT_EQ(0, m_d.bNewKey);
    ASSERT_TRUE(AppendSpreadOrderKey(nullptr, &m_d));
    const std::string once = ReadAll("SpreadOrder.dat");
    EXPECT_EQ(Today() + "0001~IBM_CB_0001_2," + "IBM,Symbol: IBM AA;Side: Buy to Open;Ratio: 2,Symbol: IBM AB;Side: Sell to Open;Ratio: 1\n", once);
    // Another ratio, and a ratio that only begins like the stored one: the next sequence.
    for (int nRatio : {3, 10}) {
        m_d.Order.legs[0].Ratio = nRatio;
        ASSERT_TRUE(LookupSpreadOrderId(nullptr, &m_d, szId, sizeof szId));
        EXPECT_EQ(1, m_d.bNewKey) << nRatio;
        EXPECT_STREQ(nRatio == 3 ? "~IBM_CB_0002_2" : "~IBM_CB_0003_2", szId);
        ASSERT_TRUE(AppendSpreadOrderKey(nullptr, &m_d));
    }
    EXPECT_EQ(4, NextSpreadOrderSeq());
}

TEST_F(SpreadTml, TheDailyCleanUp)
{
    const std::string today = Today();
    WriteAll("SpreadOrder.dat", "010120200007~OLD_CB_0007_1,OLD,Symbol: X;Side: Buy;Ratio: 1\nshort\n" + today +
                                    "0002~IBM_CB_0002_1,IBM,Symbol: Y;Side: Buy;Ratio: 1\n");
    WriteAll("~old-DOM1.dat", "<Order Info>\n\tRoot:        OLD\n");
    WriteAll("~notes.dat", "my own notes\n");
    WriteAll("~new-DOM1.dat", "<Order Info>\n");
    WriteAll("kept.dat", "<Order Info>\n");
    for (const char* p : {"~old-DOM1.dat", "~notes.dat", "kept.dat"})
        MakeYesterdays(p);
    EXPECT_TRUE(CleanSpreadOrderFile());
    EXPECT_EQ(today + "0002~IBM_CB_0002_1,IBM,Symbol: Y;Side: Buy;Ratio: 1\n", ReadAll("SpreadOrder.dat"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("~old-DOM1.dat"));
    for (const char* p : {"~notes.dat", "~new-DOM1.dat", "kept.dat"})
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(p)) << p;
    // Only the first call of a run cleans.
    WriteAll("SpreadOrder.dat", "01012020old\n");
    EXPECT_TRUE(CleanSpreadOrderFile());
    EXPECT_EQ("01012020old\n", ReadAll("SpreadOrder.dat"));
    // A rewrite that fails keeps the file as it was.
    ResetSpreadOrderCleanup();
    SetFileAttributesA("SpreadOrder.dat", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(CleanSpreadOrderFile());
    EXPECT_EQ("01012020old\n", ReadAll("SpreadOrder.dat"));
    SetFileAttributesA("SpreadOrder.dat", FILE_ATTRIBUTE_NORMAL);
}

TEST(SpreadTicketValues, StrikeKeysAndQuantityLetters)
{
    // Strikes keyed in thousandths: 22 and 22.5 stay two options.
    EXPECT_NE(StrikeItemKey(22.0), StrikeItemKey(22.5));
    EXPECT_EQ(22500, StrikeItemKey(22.5));
    EXPECT_EQ(152125, StrikeItemKey(152.125));
    struct Case {
        const char* text;
        bool ok;
        long long value;
    } k[] = {{"5k", true, 5000}, {"h", true, 100}, {"2hk", true, 200000}, {"12", true, 12}, {"0", true, 0},
             {"3000000000", false, 0}, {"50000000h", false, 0}, {"5000000h", true, 500000000LL}, {"2147483647", true, 2147483647LL}, {"abc", false, 0}};
    for (const Case& c : k) {
        long long n = -1;
        EXPECT_EQ(c.ok, NormalizeQuantityValue(c.text, &n)) << c.text;
        if (c.ok)
            EXPECT_EQ(c.value, n) << c.text;
    }
}

namespace {

class SpreadTicketWindow : public SpreadTml {
protected:
    static void SetUpTestSuite() { vwInitViews(GetModuleHandleA(nullptr)); }
    void SetUp() override
    {
        SpreadTml::SetUp();
        InstallSpreadTktWindow();
        SetSpreadTradingRight(true);
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        m_bFree = g_Host.bFreeWindows;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true; // views as windows of their own
        BoxesSeen().clear();
        memset(&m_row, 0, sizeof m_row);
        snprintf(m_row.Common.szOrderNo, sizeof m_row.Common.szOrderNo, "0002100-01");
        m_row.Common.pszSymbol = "~IBM_CB_0001_2";
        m_row.Common.pszAccount = "ACC1";
        m_row.Common.nPending = 7;
    }
    void TearDown() override
    {
        while (SpreadTktCount() > 0)
            DestroyWindow(SpreadTktAt(0));
        SetSpreadTradingRight(false);
        g_Host.bFreeWindows = m_bFree;
        SpreadTml::TearDown();
    }
    bool m_bFree = false;
    HWND OpenCxlRep()
    {
        return WithBoxes([&] { return OpenSpreadTkt(nullptr, SPREAD_TKT_CXLREP, &m_row); });
    }
    PENDINGREC1 m_row;
};

} // namespace

TEST_F(SpreadTicketWindow, OpeningNeedsTheRightASourceAndATemplate)
{
    SpreadTktSource src;
    memset(&src, 0, sizeof src);
    // The frame's own request passes no source: nothing opens, nothing is shown.
    EXPECT_EQ(nullptr, OpenSpreadTkt(nullptr, SPREAD_TKT_NEW, nullptr));
    EXPECT_EQ(nullptr, OpenSpreadTkt(nullptr, SPREAD_TKT_SYMBOL, &src));
    SetSpreadTradingRight(false);
    EXPECT_EQ(nullptr, OpenCxlRep());
    SetSpreadTradingRight(true);
    // A cancel/replace without its template: the box, and the window goes.
    OpenCxlRep();
    EXPECT_EQ(0, SpreadTktCount());
    ASSERT_EQ(1u, BoxesSeen().size());
    EXPECT_NE(std::string::npos, BoxesSeen()[0].find("Unable to continue.")) << BoxesSeen()[0];
    EXPECT_EQ(0u, BoxesSeen()[0].find("Spread Trade Error|"));
}

TEST_F(SpreadTicketWindow, ACancelReplaceShowsItsTemplateAndStaysOne)
{
    SpreadOrderTemplate& o = m_d.Order;
    o.Quantity = 10;
    o.OrderType = SPREAD_TYPE_LMT;
    o.NetPrice = -2.6;
    snprintf(o.Route, sizeof o.Route, "CBOE");
    snprintf(o.Expiration, sizeof o.Expiration, "DAY");
    ASSERT_TRUE(WriteSpreadOrderTemplate(&o, "~0002100-01-DOM1.dat"));
    OpenCxlRep();
    ASSERT_EQ(1, SpreadTktCount());
    HWND h = SpreadTktAt(0);
    char sz[128];
    GetWindowTextA(h, sz, sizeof sz);
    EXPECT_STREQ("Spread Trading Cancel / Replace, IBM - (0002100-01)", sz);
    GetDlgItemTextA(h, 7303, sz, sizeof sz);
    EXPECT_STREQ("2.60", sz);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(h, 7306));
    GetDlgItemTextA(h, 7310, sz, sizeof sz);
    EXPECT_STREQ("7", sz); // the row's pending quantity
    GetDlgItemTextA(h, 7312 + 8, sz, sizeof sz);
    EXPECT_STREQ("SELL TO OPEN", sz); // the leg combos show capitals
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 7312)));
    // A second cancel/replace brings the open one up and opens nothing.
    EXPECT_EQ(nullptr, OpenCxlRep());
    EXPECT_EQ(1, SpreadTktCount());
    EXPECT_TRUE(FindOpenCxlRepSpreadTkt());
    // The right gone before Execute: refused, shown, nothing sent.
    SetSpreadTradingRight(false);
    BoxesSeen().clear();
    LogLines().clear();
    WithBoxes([&] {
        ExecuteSpreadTkt(h);
        return 0;
    });
    ASSERT_EQ(1u, BoxesSeen().size());
    EXPECT_NE(std::string::npos, BoxesSeen()[0].find("not permitted")) << BoxesSeen()[0];
    EXPECT_FALSE(Logged("BeginString=TML.4.2"));
    EXPECT_EQ(1, SpreadTktCount());
}

TEST_F(SpreadTicketWindow, ACancelReplaceExecutesTheTextThenTheReplaceAndCloses)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", 9);
    const int nConfirm = CxlRepConfirmEnabled;
    CxlRepConfirmEnabled = 0;
    SpreadOrderTemplate& o = m_d.Order;
    o.Quantity = 10;
    o.OrderType = SPREAD_TYPE_LMT;
    o.NetPrice = -2.6;
    snprintf(o.Route, sizeof o.Route, "CBOE");
    snprintf(o.Expiration, sizeof o.Expiration, "DAY");
    ASSERT_TRUE(WriteSpreadOrderTemplate(&o, "~0002100-01-DOM1.dat"));
    OpenCxlRep();
    ASSERT_EQ(1, SpreadTktCount());
    WithBoxes([&] {
        ExecuteSpreadTkt(SpreadTktAt(0));
        return 0;
    });
    std::map<std::string, std::string> d;
    ASSERT_TRUE(PollUntil([&] {
        d = Items(pPeer->Do("tmlsent plain"));
        return !d.count("answer") && d["after"] == "533";
    })) << d["answer"] << " after=" << d["after"];
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    // The legs reversed for the text only: the second leg first.
    EXPECT_NE(std::string::npos, d["p1"].find("Symbol=IBM AB,")) << d["p1"];
    EXPECT_EQ(0, SpreadTktCount());
    // The template written again keeps the legs in the order's own order.
    SpreadOrderTemplate r;
    ASSERT_EQ(1, ReadSpreadOrderTemplate(&r, "~0002100-01-DOM1.dat"));
    EXPECT_STREQ("IBM AA", r.legs[0].Symbol);
    EXPECT_EQ(7, r.Quantity);
    CxlRepConfirmEnabled = nConfirm;
    delete pPeer;
}
