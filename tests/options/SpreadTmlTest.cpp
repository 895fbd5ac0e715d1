// The spread-trade TML text: its framing, the message as the server peer reads it with its own
// framing and checksum, its refusals; the spread templates, the spread keys and the day's key
// file "SpreadOrder.dat" in a throw-away installation folder.
#include "orders/OrdersFixture.h"
#include "orders/QuoteCurrencyGuard.h"

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "feed/WireBody.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/PeerLink.h"
#include "options/SpreadTicketOld.h"
#include "options/SpreadTktHooks.h"
#include "options/SpreadTktWnd.h"
#include "orders/OrderConfirm.h"
#include "defaults/TradeDefaults.h"
#include "links/Routes.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "spreadtktold_ids.h"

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
    void TearDown() override
    {
        // The confirmation settings a test changes go back however the test ended.
        OrderConfirmMode = m_nConfirmMode;
        CxlRepConfirmEnabled = m_nCxlRepConfirm;
        OrdersTest::TearDown();
    }
    ZedadiDivirData m_d;
    const int m_nConfirmMode = OrderConfirmMode;
    const int m_nCxlRepConfirm = CxlRepConfirmEnabled;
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

TEST_F(SpreadTml, ALegRatioNoOrderCarriesStopsTheMessage)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    auto sendAs = [&](const char* pszId, int32_t nRatio) {
        SpreadOrderTemplate t = m_d.Order;
        snprintf(t.ComplexID, sizeof t.ComplexID, "%s", pszId);
        t.legs[1].Ratio = nRatio;
        return SendZedadiDivirTml(&t, nullptr, 0, "acc7", 9);
    };
    // The last 1200 the peer holds names this complex.
    auto lastIs = [&](const char* pszId, int nIndex) {
        std::map<std::string, std::string> d = Items(pPeer->Do("tmlsent plain " + std::to_string(nIndex)));
        return d["p0"].find(std::string("ComplexID=") + pszId + ",") != std::string::npos;
    };
    ASSERT_EQ(0, sendAs("BEFORE", 1));
    ASSERT_TRUE(PollUntil([&] { return lastIs("BEFORE", -1); }));
    for (int32_t nRatio : {0, -1, INT32_MIN}) {
        LogLines().clear();
        EXPECT_EQ(-2, sendAs("REFUSED", nRatio)) << nRatio;
        EXPECT_TRUE(Logged("Order not sent (spread message 1200): shares " + std::to_string(nRatio) +
                           " are not a quantity above 0"))
            << nRatio;
    }
    // The marker sent after them is the next message the peer got: nothing came between.
    ASSERT_EQ(0, sendAs("MARKER", 1));
    ASSERT_TRUE(PollUntil([&] { return lastIs("MARKER", -1); }));
    EXPECT_TRUE(lastIs("BEFORE", -2));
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
    // A value cut to its field keeps no blanks at its end: written and read again, it is the same.
    WriteAll("cut.dat", "<Order Info>\n\tNumLegs:     1\n<Leg Data>\n\tLeg:         1\n"
                        "\tSymbol:      IBM AB                            Sell to Open\n");
    ASSERT_EQ(1, ReadSpreadOrderTemplate(&r, "cut.dat"));
    EXPECT_STREQ("IBM AB", r.legs[0].Symbol);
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
    EXPECT_TRUE(Logged("SpreadTkt: Initial NetPrice 2.60 for Wnd: " + std::to_string((long)(INT_PTR)h)));
    // The fixed layout with the fifth leg's row below the fourth, the order rows a row lower.
    for (auto x : {std::make_pair(IDC_ST_LEG_FIRST + 32, "25,162"), std::make_pair((int)IDC_ST_EXECUTE, "217,240")}) {
        RECT rc;
        GetWindowRect(GetDlgItem(h, x.first), &rc);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(x.second, std::to_string(rc.left) + "," + std::to_string(rc.top));
    }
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
    // The right gone before Execute: refused, shown, nothing sent: the first text the peer
    // receives afterwards is a marker sent after the refusal.
    std::unique_ptr<PeerControl> pPeer(OpenOrderSlots());
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    SetSpreadTradingRight(false);
    BoxesSeen().clear();
    WithBoxes([&] {
        ExecuteSpreadTkt(h);
        return 0;
    });
    ASSERT_EQ(1u, BoxesSeen().size());
    EXPECT_NE(std::string::npos, BoxesSeen()[0].find("not permitted")) << BoxesSeen()[0];
    EXPECT_EQ(1, SpreadTktCount());
    SpreadOrderTemplate marker = m_d.Order;
    snprintf(marker.ComplexID, sizeof marker.ComplexID, "~MARKER");
    ASSERT_EQ(0, SendZedadiDivirTml(&marker, nullptr, 0, nullptr, CON_MONITOR));
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 1200") > 0; }));
    EXPECT_EQ(1, pPeer->Number("order plain sentcount 1200"));
    EXPECT_EQ(0, pPeer->Number("order plain sentcount 533"));
    EXPECT_NE(std::string::npos, Items(pPeer->Do("tmlsent plain"))["p0"].find("ComplexID=~MARKER"));
}

TEST_F(SpreadTicketWindow, ACancelReplaceExecutesTheTextThenTheReplaceAndCloses)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", 9);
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
    delete pPeer;
}

namespace {

// A kind-0 ticket on IBM with a window of its own, driven by its controls' messages.
class SpreadTicketNew : public SpreadTicketWindow {
public:
    void SetUp() override
    {
        SpreadTicketWindow::SetUp();
        m_routes.assign((const char*)g_aRoutes, (const char*)g_aRoutes + sizeof g_aRoutes);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        AddRoute(0, "OPTS", 0x20, {"LMT", "STP", "MKT"});
        AddRoute(1, "HIDDEN", 0x20 | 0x40, {"LMT"});
        AddRoute(2, "STOCKS", 0x01, {"LMT"});
        AddRoute(3, "CBOE", 0x20, {"LMT", "MKT"});
        // The ticket's own trade defaults: the options market's tick 0.05, size step 1.
        TradeDefaultsInit(&m_td);
        m_td.Flat.nVersion = 7;
        ASSERT_TRUE(TdSetMarketCount(&m_td, 4));
        m_td.pMarkets[3].SizeDefNum = 1;
        m_td.pMarkets[3].SizeIncNum = 1;
        m_td.pMarkets[3].SizeMaxNum = 1000;
        m_td.pMarkets[3].PriceDecNum = 0.05f;
        if (!m_bOpenInSetUp)
            return;
        m_h = Open();
        ASSERT_NE(nullptr, m_h);
        SpreadTktApplyDefaults(m_h, &m_td, false);
    }
    void TearDown() override
    {
        SpreadTicketWindow::TearDown();
        memcpy(g_aRoutes, m_routes.data(), sizeof g_aRoutes);
    }
    static void AddRoute(int i, const char* pszName, int nFlags, std::initializer_list<const char*> types)
    {
        tdRouteEntry& r = g_aRoutes[i];
        snprintf(r.szName, sizeof r.szName, "%s", pszName);
        r.nFlags = nFlags;
        int k = 0;
        for (const char* t : types)
            snprintf(r.aszOrderTypes[k++], sizeof r.aszOrderTypes[0], "%s", t);
        snprintf(r.aszExpirations[0], sizeof r.aszExpirations[0], "DAY");
        r.anExpirationMasks[0] = -1;
    }
    HWND Open()
    {
        SpreadTktSource src;
        memset(&src, 0, sizeof src);
        snprintf(src.szSymbol, sizeof src.szSymbol, "IBM");
        WithBoxes([&] { return OpenSpreadTkt(nullptr, SPREAD_TKT_NEW, &src); });
        return SpreadTktCount() ? SpreadTktAt(SpreadTktCount() - 1) : nullptr;
    }
    std::string Text(int nId)
    {
        char sz[128] = "";
        GetDlgItemTextA(m_h, nId, sz, sizeof sz);
        return sz;
    }
    // Typed text, then the focus leaving the field.
    void Enter(int nId, const char* pszText)
    {
        SetDlgItemTextA(m_h, nId, pszText);
        SendMessageA(m_h, WM_COMMAND, MAKEWPARAM(nId, EN_KILLFOCUS), (LPARAM)GetDlgItem(m_h, nId));
    }
    void Click(int nId) { SendMessageA(m_h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(m_h, nId)); }
    void Command(int nId) { SendMessageA(m_h, WM_COMMAND, MAKEWPARAM(nId, 0), 0); }
    // An arrow of a spin: the up arrow moves its position down (the controls' default range).
    void Spin(int nId, bool bUp)
    {
        NMUPDOWN n;
        memset(&n, 0, sizeof n);
        n.hdr.hwndFrom = GetDlgItem(m_h, nId);
        n.hdr.idFrom = (UINT_PTR)nId;
        n.hdr.code = (UINT)UDN_DELTAPOS;
        n.iDelta = bUp ? -1 : 1;
        EXPECT_EQ(1, SendMessageA(m_h, WM_NOTIFY, (WPARAM)nId, (LPARAM)&n));
    }
    void Select(int nId, int nItem)
    {
        SendDlgItemMessageA(m_h, nId, CB_SETCURSEL, (WPARAM)nItem, 0);
        SendMessageA(m_h, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)GetDlgItem(m_h, nId));
    }
    // A key as the keyboard delivers it: posted to the control and taken from the queue.
    void Key(HWND hControl, UINT vk)
    {
        PostMessageA(hControl, WM_KEYDOWN, vk, 0);
        kdtest::PumpPending();
    }
    std::vector<std::string> ListItems(int nId)
    {
        std::vector<std::string> v;
        const LRESULT n = SendDlgItemMessageA(m_h, nId, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char sz[128] = "";
            SendDlgItemMessageA(m_h, nId, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
            v.push_back(sz + std::string("=") + std::to_string(SendDlgItemMessageA(m_h, nId, CB_GETITEMDATA, (WPARAM)i, 0)));
        }
        return v;
    }
    void Quote(float fLast, float fPrev, float fVwapSize)
    {
        const int n = LookupSymbolIndex("IBM", 0);
        QBuf[n].fLast = fLast;
        QBuf[n].fPrev = fPrev;
        QBuf[n].fVwapSizexLast = 1000 * fLast;
        QBuf[n].fVwapSizeTotal = fVwapSize;
        UpdateSpreadTktQuote((intptr_t)m_h, 0, 0, n);
    }
    // A ticket from the call table's 160 row over IBM's chain (the January 160 and 165 calls,
    // quoted), its second leg on the 165 call as the trader picks it.
    HWND OpenOverChain(bool bPickSecond = true);
    std::string m_routes;
    TradeDefaults m_td;
    HWND m_h = nullptr;
    bool m_bOpenInSetUp = true; // the IBM ticket opened before the test
};

// The tests that open their own tickets over a chain: no ticket opened before them.
class SpreadTicketOverChain : public SpreadTicketNew {
public:
    SpreadTicketOverChain() { m_bOpenInSetUp = false; }
};

} // namespace

// The edge cases of the ticket's window, its legs and its quotes, one row each: what is done to
// the window, then the control (or the box shown, or a list's items) that shows the result.
TEST_F(SpreadTicketNew, EdgeCasesATable)
{
    enum { BOX = -1, ITEMS = -2 };
    const int kLeg1Ask = 7312 + 7, kLeg2Bid = 7320 + 6;
    struct Row {
        const char* what;
        std::function<void(SpreadTicketNew*)> act;
        int nId;             // a control, BOX or ITEMS (of nList)
        int nList;
        const char* expected; // its text; boxes "caption|text" (a part); items "text=data,..."
    } rows[] = {
        {"new ticket: two legs", nullptr, 7312, 0, "BUY TO OPEN"},
        {"new ticket: second leg", nullptr, 7320, 0, "SELL TO OPEN"},
        {"new ticket: quantity 1", nullptr, 7310, 0, "1"},
        {"a destination with 0x20 and 0x40 is not listed, nor one without 0x20", nullptr, ITEMS, 7300, "OPTS=0,CBOE=3"},
        {"order types: LMT and MKT of LMT, a stop, MKT", nullptr, ITEMS, 7309, "LMT=0,MKT=2"},
        {"quantity 5k", [](SpreadTicketNew* t) { t->Enter(7310, "5k"); }, 7310, 0, "5000"},
        {"quantity h", [](SpreadTicketNew* t) { t->Enter(7310, "h"); }, 7310, 0, "100"},
        {"quantity 2hk", [](SpreadTicketNew* t) { t->Enter(7310, "2hk"); }, 7310, 0, "200000"},
        {"flip: buy to open becomes sell to open", [](SpreadTicketNew* t) { t->Click(7575); }, 7312, 0, "SELL TO OPEN"},
        {"flip: and back", [](SpreadTicketNew* t) { t->Click(7575); }, 7312, 0, "BUY TO OPEN"},
        {"flip: buy to close becomes sell to close",
         [](SpreadTicketNew* t) {
             t->Select(7312, 1);
             t->Click(7575);
         },
         7312, 0, "SELL TO CLOSE"},
        {"a ratio over 1,000,000,000 becomes 1", [](SpreadTicketNew* t) { t->Enter(7314, "1000000001"); }, 7314, 0, "1"},
        {"... with its box", nullptr, BOX, 0, "Invalid Spread Trade Data|Ratio is too high\nRatio was set to 1"},
        {"buy 2 at ask 1.50, sell 1 at bid 0.40: 2.60",
         [&](SpreadTicketNew* t) {
             t->Select(7312, 0);
             t->Select(7320, 2);
             SetDlgItemTextA(t->m_h, kLeg1Ask, "1.50");
             SetDlgItemTextA(t->m_h, kLeg2Bid, "0.40");
             t->Enter(7314, "2");
         },
         7303, 0, "2.60"},
        {"... a debit", nullptr, 7306 + 10000, 0, "1"},
        {"join bid/ask: the first leg's bid, the second's ask",
         [&](SpreadTicketNew* t) {
             SetDlgItemTextA(t->m_h, kLeg1Ask - 1, "1.40");
             SetDlgItemTextA(t->m_h, kLeg2Bid + 1, "0.45");
             SendMessageA(t->m_h, WM_USER + 3, 1, 0);
         },
         7303, 0, "2.35"},
        {"join off again", [](SpreadTicketNew* t) { SendMessageA(t->m_h, WM_USER + 3, 0, 0); }, 7303, 0, "2.60"},
        {"a VWAP over a size sum of 0", [](SpreadTicketNew* t) { t->Quote(150, 0, 0); }, 9029, 0, "N/A"},
        {"a previous close of 0: plus 0.00 percent", nullptr, 9047, 0, "+0.00%"},
        {"a VWAP", [](SpreadTicketNew* t) { t->Quote(150, 0, 500); }, 9029, 0, "300.0000"},
        // The route's chamber list "3;5" for LMT; the account holds a label and two codes of
        // group 3 and nothing of 5: one group of two, the others hidden.
        {"chamber codes: one group of two",
         [](SpreadTicketNew* t) {
             AddSlotAccount("ACC1", 9);
             struct {
                 int nValue, nFlags;
                 const char* text;
             } codes[] = {{0, 0, "Desk"}, {1, 0, "Floor"}, {2, 0x10, "HighTouch"}};
             for (const auto& c : codes) {
                 tdDbCodeRec r;
                 memset(&r, 0, sizeof r);
                 r.bCodeType = 3;
                 r.wCodeNumber = (uint16_t)c.nValue;
                 r.bFlags = (uint8_t)c.nFlags;
                 snprintf(r.szName, sizeof r.szName, "%s", c.text);
                 ASSERT_NE(nullptr, PutAccountCodeRec("ACC1", &r));
             }
             snprintf(g_aRoutes[0].aszList21[0], sizeof g_aRoutes[0].aszList21[0], "3;5");
             RefreshSpreadTktRoutes();
         },
         ITEMS, 7555, "Floor=196609,HighTouch=196610"},
        {"... its label", nullptr, 7550, 0, "Desk"},
        {"... its default chosen", nullptr, 7555, 0, "HighTouch"},
        {"... the second group hidden", nullptr, 7556 + 20000, 0, "0"},
        {"... the first shown", nullptr, 7555 + 20000, 0, "1"},
        {"61 views open: the window limit",
         [](SpreadTicketNew* t) {
             auto pfn = g_Host.pfnRegisteredViewCount;
             auto pfnError = g_Host.pfnShowResourceError;
             g_Host.pfnRegisteredViewCount = [] { return 61; };
             // The frame's box of string table texts, by their ids.
             g_Host.pfnShowResourceError = [](HWND, int nText, int nCaption) {
                 BoxesSeen().push_back(std::to_string(nCaption) + "|" + std::to_string(nText));
             };
             const int n = SpreadTktCount();
             t->Open();
             EXPECT_EQ(n, SpreadTktCount());
             g_Host.pfnRegisteredViewCount = pfn;
             g_Host.pfnShowResourceError = pfnError;
         },
         BOX, 0, "5459|5458"},
    };
    for (const Row& r : rows) {
        if (r.act)
            BoxesSeen().clear();
        if (r.act)
            WithBoxes([&] {
                r.act(this);
                return 0;
            });
        if (r.nId == BOX) {
            ASSERT_FALSE(BoxesSeen().empty()) << r.what;
            EXPECT_EQ(r.expected, BoxesSeen().back()) << r.what;
            continue;
        }
        if (r.nId == ITEMS) {
            std::string all;
            for (const std::string& s : ListItems(r.nList))
                all += (all.empty() ? "" : ",") + s;
            EXPECT_EQ(r.expected, all) << r.what;
            continue;
        }
        if (r.nId > 20000) {
            const bool bShown = (GetWindowLongA(GetDlgItem(m_h, r.nId - 20000), GWL_STYLE) & WS_VISIBLE) != 0;
            EXPECT_EQ(atoi(r.expected) != 0, bShown) << r.what;
            continue;
        }
        if (r.nId > 10000) {
            EXPECT_EQ(atoi(r.expected) ? BST_CHECKED : BST_UNCHECKED, IsDlgButtonChecked(m_h, r.nId - 10000)) << r.what;
            continue;
        }
        EXPECT_EQ(r.expected, Text(r.nId)) << r.what;
    }
}

// The arrows of the price, quantity and ratio spins.
// The new ticket's fixed pixel layout, and the log lines of a leg's changes.
TEST_F(SpreadTicketNew, TheFixedLayoutAndTheLegChangeLines)
{
    auto place = [&](int nId) {
        RECT rc;
        GetWindowRect(GetDlgItem(m_h, nId), &rc);
        MapWindowPoints(nullptr, m_h, reinterpret_cast<POINT*>(&rc), 2);
        char sz[64];
        snprintf(sz, sizeof sz, "%ld,%ld %ldx%ld", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        return std::string(sz);
    };
    auto at = [&](int nId) { return place(nId).substr(0, place(nId).find(' ')); };
    EXPECT_EQ("6,4 81x21", place(IDC_ST_SYMBOL));
    EXPECT_EQ("100,8", at(IDC_ST_LAST));
    EXPECT_EQ("87,43 13x17", place(IDC_ST_TICK));
    EXPECT_EQ("6,58 698x16", place(IDC_ST_SEPARATOR));
    EXPECT_EQ("25,78", at(IDC_ST_LEG_FIRST)) << "leg 1's action";
    EXPECT_EQ("362,99", at(IDC_ST_LEG_FIRST + 8 + 4)) << "leg 2's strike";
    EXPECT_EQ("7,144", at(IDC_ST_LEG4));
    EXPECT_EQ("223,193", at(IDC_ST_CREDIT));
    EXPECT_EQ("575,222", at(IDC_ST_CHAM0 + 3));
    EXPECT_EQ("217,219 110x24", place(IDC_ST_EXECUTE));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_h, IDC_ST_LBL_FIRST))) << "the quote values stand alone";
    const long nWnd = (long)(INT_PTR)m_h;
    LogLines().clear();
    Select(IDC_ST_LEG_FIRST, 1);
    EXPECT_TRUE(Logged("SpreadTkt: Action change on leg 1  New Action is " +
                       std::string(Text(IDC_ST_LEG_FIRST)) + "  NetPrice is " + Text(IDC_ST_NETPRICE) +
                       " for Wnd: " + std::to_string(nWnd)));
    Enter(IDC_ST_LEG_FIRST + 2, "3");
    EXPECT_TRUE(Logged("SpreadTkt: Ratio change leg 1 new ratio is 3 NetPrice is "));
    Select(IDC_ST_LEG_FIRST + 5, 0);
    EXPECT_TRUE(Logged("SpreadTkt: Leg 1 changed  Entry Type changed to "));
}

TEST_F(SpreadTicketNew, TheSpins)
{
    struct Step {
        int nSpin;
        bool bUp;
        int nShows;           // the control read back
        const char* text;
        int nSide;            // 7306 Debit or 7307 Credit selected, 0 not read
    } steps[] = {
        // A debit of 0.05 with a 0.05 tick: down to "0.00", then the side changes, then nothing;
        // up is then a credit of one tick, and up again grows it.
        {7308, false, 7303, "0.00", 7306},
        {7308, false, 7303, "0.00", 7307},
        {7308, false, 7303, "0.00", 7307},
        {7308, true, 7303, "0.05", 7307},
        {7308, true, 7303, "0.10", 7307},
        {7308, false, 7303, "0.05", 7307},
        // The quantity by the options market's size step, never below 0.
        {7311, false, 7310, "0", 0},
        {7311, false, 7310, "0", 0},
        {7311, true, 7310, "1", 0},
        // A leg's ratio within 1 and 999,999,999.
        {7313, false, 7314, "1", 0},
        {7313, true, 7314, "2", 0},
        {7321, true, 7322, "2", 0},
    };
    Enter(7303, "0.05");
    Click(7306);
    Enter(7303, "0.05");
    ASSERT_EQ(BST_CHECKED, IsDlgButtonChecked(m_h, 7306));
    ASSERT_DOUBLE_EQ(-0.05, SpreadTktDataOf(m_h)->Order.NetPrice);
    Enter(7310, "0");
    const float fProgramTick = 0.25f;
    memcpy(&Level2TradeDefaults.Flat.n480, &fProgramTick, sizeof fProgramTick);
    for (const Step& s : steps) {
        Spin(s.nSpin, s.bUp);
        EXPECT_EQ(s.text, Text(s.nShows)) << s.nSpin << (s.bUp ? " up" : " down") << " to " << s.text;
        if (s.nSide)
            EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_h, s.nSide)) << s.text;
    }
    // The program's own tick is the program's again.
    float f = 0;
    memcpy(&f, &Level2TradeDefaults.Flat.n480, sizeof f);
    EXPECT_EQ(fProgramTick, f);
    EXPECT_TRUE(Logged("SpreadTkt: Min Ratio reached"));
    EXPECT_TRUE(Logged("ZedadiDivir ARROW UP Q[1]"));
}

// Enter in the quantity, the net price and the symbol; the symbol's history; the window's menu
// commands; the tick indicator.
TEST_F(SpreadTicketNew, KeysSymbolsAndCommands)
{
    Enter(7310, "1");
    SetDlgItemTextA(m_h, 7310, "2hk");
    Key(GetDlgItem(m_h, 7310), VK_RETURN);
    EXPECT_EQ("200000", Text(7310));
    Click(7306);
    SetDlgItemTextA(m_h, 7303, "1.25");
    Key(GetDlgItem(m_h, 7303), VK_TAB);
    EXPECT_DOUBLE_EQ(-1.25, SpreadTktDataOf(m_h)->Order.NetPrice);
    EXPECT_EQ("1.25", Text(7303));
    // Symbols typed into the combo's edit: the eleventh removes the oldest from the history.
    HWND hEdit = FindWindowExA(GetDlgItem(m_h, 5157), nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, hEdit);
    for (int i = 1; i <= 10; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "sy%d", i);
        SetWindowTextA(hEdit, sz);
        Key(hEdit, VK_RETURN);
    }
    char szCaption[64];
    GetWindowTextA(m_h, szCaption, sizeof szCaption);
    EXPECT_STREQ("Spread Trade SY10", szCaption);
    const std::vector<std::string> history = ListItems(5157);
    ASSERT_EQ(10u, history.size());
    EXPECT_EQ(0u, history[0].find("SY1="));
    EXPECT_EQ(0u, history[9].find("SY10="));
    // The symbol changed: the quotes and the legs start again.
    EXPECT_EQ("0.00", Text(7303));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_h, 7307));
    EXPECT_EQ("1", Text(7310));
    // Back to IBM from the list.
    SendDlgItemMessageA(m_h, 5157, CB_ADDSTRING, 0, (LPARAM) "IBM");
    Select(5157, (int)SendDlgItemMessageA(m_h, 5157, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "IBM"));
    GetWindowTextA(m_h, szCaption, sizeof szCaption);
    EXPECT_STREQ("Spread Trade IBM", szCaption);

    // A free window ends 14 pixels below Execute.
    RECT rw, re;
    GetWindowRect(m_h, &rw);
    GetWindowRect(GetDlgItem(m_h, 7305), &re);
    EXPECT_EQ(14, rw.bottom - re.bottom);
    // Show/Hide Menu: the window grows by the menu and shrinks again.
    static HMENU s_hMenu;
    s_hMenu = CreateMenu();
    AppendMenuA(s_hMenu, MF_STRING, 5303, "Print Bitmap");
    auto pfnActivate = g_Host.pfnOnViewActivate;
    g_Host.pfnOnViewActivate = [](HWND h, UINT u, WPARAM w, LPARAM) {
        // As the frame takes it: a WM_COMMAND of 6861.
        if (u == WM_COMMAND && LOWORD(w) == 6861)
            SetMenu(h, GetMenu(h) ? nullptr : s_hMenu);
        return 0;
    };
    RECT r0, r1, r2;
    GetWindowRect(m_h, &r0);
    Command(6861);
    GetWindowRect(m_h, &r1);
    Command(6861);
    GetWindowRect(m_h, &r2);
    g_Host.pfnOnViewActivate = pfnActivate;
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), (r1.bottom - r1.top) - (r0.bottom - r0.top));
    EXPECT_EQ(r0.bottom - r0.top, r2.bottom - r2.top);
    EXPECT_TRUE(Logged("SpreadTkt: Show Menu for Wnd"));
    EXPECT_TRUE(Logged("SpreadTkt: Hide Menu for Wnd"));
    DestroyMenu(s_hMenu);

    // Setup Trade Defaults: the dialog over the ticket's own record, marked a spread trade's.
    static std::string s_title;
    static int s_nKind;
    SetSpreadTktDefaultsDialog([](HWND, TradeDefaults* p, const char* pszTitle) {
        s_title = pszTitle;
        s_nKind = p->Flat.bWindowType;
        return 1;
    });
    Command(6595);
    SetSpreadTktDefaultsDialog(nullptr);
    EXPECT_EQ("Setup Spread Strategy Trade Defaults", s_title);
    EXPECT_EQ(5, s_nKind);
    EXPECT_TRUE(Logged("SpreadTkt: Apply Trade Defaults for Wnd"));

    // Print Bitmap: the print dialog, whose answer comes back as the print message.
    static HWND s_hPrinted;
    static int s_nChoice;
    auto pfnDialog = g_Host.pfnPrintDialog;
    auto pfnPrint = g_Host.pfnPrintViewCommand;
    g_Host.pfnPrintDialog = [](HWND h) {
        s_hPrinted = h;
        return 1;
    };
    g_Host.pfnPrintViewCommand = [](HWND, int nChoice, int) {
        s_nChoice = nChoice;
        return 1;
    };
    Command(5303);
    SendMessageA(m_h, 5856, 2, 100);
    g_Host.pfnPrintDialog = pfnDialog;
    g_Host.pfnPrintViewCommand = pfnPrint;
    EXPECT_EQ(m_h, s_hPrinted);
    EXPECT_EQ(2, s_nChoice);

    // The tick indicator: a rising last draws a blue triangle pointing up, a falling one red.
    const COLORREF back = GetSysColor(COLOR_3DLIGHT);
    struct Tick {
        float fFrom, fTo;
        COLORREF top, bottom; // the pixels in the middle near the top and the bottom
    } ticks[] = {{150, 151, back, RGB(0, 0, 255)}, {151, 150, RGB(255, 0, 0), back}};
    for (const Tick& t : ticks) {
        Quote(t.fFrom, 149, 0);
        Quote(t.fTo, 149, 0);
        HDC hScreen = GetDC(nullptr);
        HDC hdc = CreateCompatibleDC(hScreen);
        HBITMAP hBmp = CreateCompatibleBitmap(hScreen, 11, 11);
        ReleaseDC(nullptr, hScreen);
        HGDIOBJ hOld = SelectObject(hdc, hBmp);
        DRAWITEMSTRUCT dis;
        memset(&dis, 0, sizeof dis);
        dis.CtlType = ODT_STATIC;
        dis.CtlID = 7606;
        dis.hwndItem = GetDlgItem(m_h, 7606);
        dis.hDC = hdc;
        dis.rcItem = {0, 0, 11, 11};
        SendMessageA(m_h, WM_DRAWITEM, 7606, (LPARAM)&dis);
        EXPECT_EQ(t.top, GetPixel(hdc, 1, 1)) << t.fTo;
        EXPECT_EQ(t.bottom, GetPixel(hdc, 1, 8)) << t.fTo;
        SelectObject(hdc, hOld);
        DeleteObject(hBmp);
        DeleteDC(hdc);
    }
    struct Colour {
        int nId;
        float fTick, fChange;
        COLORREF c;
    } colours[] = {{5158, 0.5f, 0, RGB(0, 0, 255)}, {5205, -0.5f, 0, RGB(255, 0, 0)}, {5158, 0, 1, CLR_INVALID},
                   {5956, 0, 1, RGB(0, 0, 255)},     {9047, 0, -1, RGB(255, 0, 0)},    {6300, 1, 1, CLR_INVALID}};
    for (const Colour& c : colours)
        EXPECT_EQ(c.c, QuoteStaticColour(c.nId, c.fTick, c.fChange)) << c.nId;
    EXPECT_EQ(back, TickIndicatorColour(1e-8f, back));
}

namespace {

// A feed message as the quote pump hands it on.
int PumpFeed(int nType, const std::string& body)
{
    std::vector<char> m = WireFrame(nType, body);
    return FeedPumpDispatch(m.data());
}

struct SeriesEntry {
    const char* option;
    int nDate;
    float strike;
};

// A chain as the feed delivers it: the start (51), one group (52), its call series (55), the end
// (56).
void LoadChain(const char* pszUnder, int u, std::initializer_list<SeriesEntry> series)
{
    PumpFeed(51, Body(28).Text(2, pszUnder).I32(24, u).b);
    PumpFeed(52, Body(68).Text(0, "2701").Text(12, "R   ").I32(64, u).b);
    for (const SeriesEntry& s : series)
        PumpFeed(55, Body(72).Text(2, s.option).Text(26, "R   ").Text(48, "2701").U8(59, 'C').I32(60, s.nDate)
                         .F32(64, s.strike).I32(68, u).b);
    PumpFeed(56, Body(40).Text(24, "0").I32(36, u).b);
}

// IBM's: the January 160 and 165 calls.
void LoadIbmChain(int u) { LoadChain("IBM", u, {{"IBMAE#", 20270115, 160}, {"IBMAF#", 20270115, 165}}); }

} // namespace

HWND SpreadTicketNew::OpenOverChain(bool bPickSecond)
{
    while (SpreadTktCount() > 0)
        DestroyWindow(SpreadTktAt(0));
    // The feed client started, as at login: its requests go nowhere here.
    if (!CspStarted())
        CspInit([](const void*, int) { return 1; });
    const int u = LookupSymbolIndex("IBM", 0);
    if (QBuf[u].cChainState != CHAIN_COMPLETE)
        LoadIbmChain(u);
    EXPECT_EQ(CHAIN_COMPLETE, QBuf[u].cChainState);
    struct {
        const char* symbol;
        float bid, ask;
    } quotes[] = {{"IBMAE#", 4.39f, 4.61f}, {"IBMAF#", 2.30f, 2.45f}};
    for (const auto& q : quotes) {
        const int n = LookupSymbolIndex(q.symbol, 0);
        EXPECT_GT(n, 0) << q.symbol;
        QBuf[n].fBid = q.bid;
        QBuf[n].fAsk = q.ask;
    }
    SpreadTktSource src;
    memset(&src, 0, sizeof src);
    snprintf(src.szSymbol, sizeof src.szSymbol, "IBM");
    snprintf(src.Row1.szSymbol, sizeof src.Row1.szSymbol, "IBMAE#");
    src.Row1.Strike = 160;
    src.Row1.lExpDate = 20270115;
    WithBoxes([&] { return OpenSpreadTkt(nullptr, SPREAD_TKT_NEW, &src); });
    m_h = SpreadTktCount() == 1 ? SpreadTktAt(0) : nullptr;
    if (!m_h)
        return nullptr;
    SpreadTktApplyDefaults(m_h, &m_td, false);
    if (bPickSecond)
        Select(7324, (int)SendDlgItemMessageA(m_h, 7324, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "165.00 IBMAF#"));
    return m_h;
}

// A new ticket's default spread buys the row's call and sells the next strike's call, never the
// same call twice (a spread that trades nothing).
TEST_F(SpreadTicketOverChain, TheDefaultSpreadSellsTheNextStrikeNotTheSameOption)
{
    ASSERT_NE(nullptr, OpenOverChain(false));
    EXPECT_EQ("160.00 IBMAE#", Text(7316));
    EXPECT_EQ("165.00 IBMAF#", Text(7324));
}

// A new spread over the underlying's chain: Execute puts the spread-trade text and then the
// order at the peer, the complex id as its symbol and the debit as a positive price.
TEST_F(SpreadTicketOverChain, ANewSpreadSendsTheTextThenTheOrder)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", 9);
    OrderConfirmMode = 5;
    ASSERT_NE(nullptr, OpenOverChain());
    EXPECT_EQ("160.00 IBMAE#", Text(7316));
    EXPECT_EQ("4.61", Text(7319));
    EXPECT_EQ("2.30", Text(7326));
    EXPECT_EQ("2.31", Text(7303));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_h, 7306));
    BoxesSeen().clear();
    WithBoxes([&] {
        Click(7305);
        return 0;
    });
    EXPECT_TRUE(BoxesSeen().empty()) << BoxesSeen()[0];
    std::map<std::string, std::string> t;
    ASSERT_TRUE(PollUntil([&] {
        t = Items(pPeer->Do("tmlsent plain"));
        return !t.count("answer") && t["after"] == "533";
    })) << t["answer"] << " after=" << t["after"];
    EXPECT_EQ(0u, t.count("bad")) << t["bad"];
    // Legs whose symbols end with "#" keep their places in the text: the bought 160 first.
    EXPECT_NE(std::string::npos, t["p1"].find("Symbol=IBMAE#,BRHExchange=0,BRHRegion=0,Side=1,")) << t["p1"];
    EXPECT_NE(std::string::npos, t["p2"].find("Symbol=IBMAF#,")) << t["p2"];
    EXPECT_NE(std::string::npos, t["p2"].find(",Side=3,")) << t["p2"];
    std::map<std::string, std::string> o = Items(pPeer->Do("order plain sent 533"));
    EXPECT_EQ(0u, o["symbol"].find("~IBM_")) << o["symbol"];
    EXPECT_EQ("2.31", o["price"]);
    EXPECT_EQ("12", o["feed"]);
    EXPECT_EQ("0x03", o["rflags"]);
    EXPECT_EQ("OPTS", o["route"]);
    EXPECT_EQ("1", o["shares"]);
    // The template of the complex under its id; the ticket stays for another order.
    SpreadOrderTemplate r;
    ASSERT_EQ(1, ReadSpreadOrderTemplate(&r, (o["symbol"] + ".dat").c_str()));
    EXPECT_EQ(2, r.NumLegs);
    EXPECT_STREQ("IBMAE#", r.legs[0].Symbol);
    EXPECT_EQ(1, SpreadTktCount());
    delete pPeer;
}

// Trade defaults applied: the ticket's set-up again from them; from another window's record only
// to a ticket whose own defaults are not for itself alone.
TEST_F(SpreadTicketNew, DefaultsFromAnotherWindow)
{
    TradeDefaults rec;
    TradeDefaultsInit(&rec);
    rec.Flat.nVersion = 7;
    ASSERT_TRUE(TdSetMarketCount(&rec, 4));
    rec.pMarkets[3].SizeDefNum = 7;
    SpreadTktApplyDefaults(m_h, &rec, true);
    EXPECT_EQ("7", Text(7310));
    SpreadTktDataOf(m_h)->pDefaults->Flat.wScope = 1;
    rec.pMarkets[3].SizeDefNum = 9;
    SpreadTktApplyDefaults(m_h, &rec, true);
    EXPECT_EQ("7", Text(7310));
    SpreadTktApplyDefaults(m_h, &rec, false);
    EXPECT_EQ("9", Text(7310));
}

namespace {

// The answers the box watcher gives, in turn (true OK or Yes, false Cancel or No).
std::deque<bool> s_answers;
BOOL CALLBACK AnswerBox(HWND h, LPARAM)
{
    char szCaption[64] = "";
    GetWindowTextA(h, szCaption, sizeof szCaption);
    // The order confirmation: Send or Cancel, its buttons inside its panel.
    if (!strcmp(szCaption, "Order Confirmation") && IsWindowVisible(h) && IsWindowEnabled(h)) {
        const bool bSend = s_answers.empty() || s_answers.front();
        if (!s_answers.empty())
            s_answers.pop_front();
        BoxesSeen().push_back(std::string(szCaption) + "|");
        const int nId = bSend ? IDOK : IDCANCEL;
        HWND hButton = FindControl(h, nId);
        PostMessageA(hButton ? GetParent(hButton) : h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)hButton);
        return TRUE;
    }
    AnswerShownDialog(h, s_answers, BoxesSeen());
    return TRUE;
}
VOID CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

} // namespace

// Execute on a new spread stopped, one row each: what is done to the ticket first, the answers
// to its boxes, the box it ends with (a part of "caption|text"), and what is left after it.
TEST_F(SpreadTicketOverChain, ExecuteRefusalsATable)
{
    OrderConfirmMode = 5;
    struct Row {
        const char* what;
        std::function<void(SpreadTicketNew*)> act;
        std::deque<bool> answers;
        const char* box;
        bool bKeyLine; // the spread's key line written to "SpreadOrder.dat"
    } rows[] = {
        {"an order type that is no spread's",
         [](SpreadTicketNew* t) {
             SendDlgItemMessageA(t->m_h, 7309, CB_SETCURSEL,
                                 (WPARAM)SendDlgItemMessageA(t->m_h, 7309, CB_ADDSTRING, 0, (LPARAM) "STP"), 0);
         },
         {}, "Spread Trade Error|STP is an invalid Option Spread Trade Order Type.\nOption Spread Trade Order Types are limited to LMT and MKT orders.", false},
        {"no route", [](SpreadTicketNew* t) { SendDlgItemMessageA(t->m_h, 7300, CB_SETCURSEL, (WPARAM)-1, 0); }, {},
         "Spread Trade Error|No Route is Selected", false},
        {"no time in force", [](SpreadTicketNew* t) { SendDlgItemMessageA(t->m_h, 7301, CB_SETCURSEL, (WPARAM)-1, 0); }, {},
         "Spread Trade Error|No Order Expiration is Selected", false},
        {"a quantity of 0", [](SpreadTicketNew* t) { SetDlgItemTextA(t->m_h, 7310, "0"); }, {}, "/No of Shares Must be greater than zero", false},
        {"a quantity beyond the int range", [](SpreadTicketNew* t) { SetDlgItemTextA(t->m_h, 7310, "3000000000"); }, {},
         "/No of Shares Must be greater than zero", false},
        {"a leg without its option", [](SpreadTicketNew* t) { SendDlgItemMessageA(t->m_h, 7316, CB_SETCURSEL, (WPARAM)-1, 0); }, {},
         "Spread Trade Error|ERROR...  OPTION not found with that:\nExpiration date\nStrike\nType", false},
        {"both legs on the same option, bought and sold",
         [](SpreadTicketNew* t) { t->Select(7324, (int)SendDlgItemMessageA(t->m_h, 7324, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "160.00 IBMAE#")); },
         {}, "Spread Trade Error|ERROR...  The spread buys and sells the same option:\nIBMAE#", false},
        {"contracts over the maximum, not continued",
         [](SpreadTicketNew* t) {
             SetDlgItemTextA(t->m_h, 7314, "2");
             SetDlgItemTextA(t->m_h, 7310, "600");
         },
         {false}, "Number of contracts exceeds maximum!/Proceed with placing current order?", false},
        // Continued, the spread goes on to its key line (and to the peer where a slot is up).
        {"contracts over the maximum, continued",
         [](SpreadTicketNew* t) {
             SetDlgItemTextA(t->m_h, 7314, "2");
             SetDlgItemTextA(t->m_h, 7310, "600");
         },
         {true}, "Number of contracts exceeds maximum!/Proceed with placing current order?", true},
        {"the right gone", [](SpreadTicketNew*) { SetSpreadTradingRight(false); }, {}, "not permitted", false},
        // The confirmation cancelled: nothing sent, the key line kept.
        {"the confirmation cancelled", [](SpreadTicketNew*) { OrderConfirmMode = 0; }, {false}, "Order Confirmation|", true},
    };
    // One ticket serves the rows that are refused: each row's changes are undone before the next
    // (the choices put back as they were, the added order type taken out). A row that sent the
    // spread leaves a ticket of its own for the next row.
    const int kCombos[] = {7300, 7301, 7309, 7316, 7324};
    const int kTexts[] = {7310, 7314};
    int anSel[5] = {0};
    std::string aText[2];
    LRESULT nTypes = 0;
    bool bReuse = false;
    for (const Row& r : rows) {
        OrderConfirmMode = 5;
        SetSpreadTradingRight(true);
        DeleteFileA("SpreadOrder.dat");
        if (!bReuse) {
            ASSERT_NE(nullptr, OpenOverChain()) << r.what;
            for (int i = 0; i < 5; ++i)
                anSel[i] = (int)SendDlgItemMessageA(m_h, kCombos[i], CB_GETCURSEL, 0, 0);
            for (int i = 0; i < 2; ++i)
                aText[i] = Text(kTexts[i]);
            nTypes = SendDlgItemMessageA(m_h, 7309, CB_GETCOUNT, 0, 0);
        } else {
            ASSERT_EQ(1, SpreadTktCount()) << r.what;
            while (SendDlgItemMessageA(m_h, 7309, CB_GETCOUNT, 0, 0) > nTypes)
                SendDlgItemMessageA(m_h, 7309, CB_DELETESTRING, (WPARAM)nTypes, 0);
            for (int i = 0; i < 4; ++i)
                SendDlgItemMessageA(m_h, kCombos[i], CB_SETCURSEL, (WPARAM)anSel[i], 0);
            if (SendDlgItemMessageA(m_h, 7324, CB_GETCURSEL, 0, 0) != anSel[4])
                Select(7324, anSel[4]);
            for (int i = 0; i < 2; ++i)
                SetDlgItemTextA(m_h, kTexts[i], aText[i].c_str());
        }
        r.act(this);
        BoxesSeen().clear();
        LogLines().clear();
        s_answers = r.answers;
        UINT_PTR t = SetTimer(nullptr, 0, 20, AnswerBoxes);
        Click(7305);
        KillTimer(nullptr, t);
        ASSERT_FALSE(BoxesSeen().empty()) << r.what;
        EXPECT_NE(std::string::npos, BoxesSeen().front().find(r.box)) << r.what << ": " << BoxesSeen().front();
        EXPECT_EQ(r.bKeyLine, ReadAll("SpreadOrder.dat").find("~IBM_CB_") != std::string::npos) << r.what;
        if (!r.bKeyLine)
            EXPECT_FALSE(Logged("BeginString=TML.4.2")) << r.what;
        if (!r.answers.empty() && OrderConfirmMode != 0)
            EXPECT_TRUE(Logged(r.answers.front() ? "SpreadTkt: Max Contracts Exceeded. Continuing anyway for Wnd"
                                                 : "SpreadTkt: Max Contracts Exceeded. Not continuing for Wnd"))
                << r.what;
        if (OrderConfirmMode == 0) {
            EXPECT_TRUE(Logged("SpreadTkt: Order canceled on Confirmation Dlg.")) << r.what;
            EXPECT_FALSE(Logged("BeginString=TML.4.2")) << r.what;
        }
        EXPECT_EQ(1, SpreadTktCount()) << r.what;
        bReuse = !r.bKeyLine;
    }
}

// Strikes 22 and 22.5 stay two options: a changed expiration selects 22.5 again, not 22. Tickets
// opened at one place cascade 24 pixels right and down.
TEST_F(SpreadTicketOverChain, StrikesByTheirThousandthsAndTheCascade)
{
    char szUnder[32] = "XYZ";
    const int u = SubscribeSymbol(szUnder);
    ASSERT_GT(u, 0);
    if (!CspStarted())
        CspInit([](const void*, int) { return 1; });
    LoadChain("XYZ", u, {{"XYZAV#", 20270115, 22}, {"XYZAW#", 20270115, 22.5f}, {"XYZBV#", 20270219, 22},
                         {"XYZBW#", 20270219, 22.5f}});
    ASSERT_EQ(CHAIN_COMPLETE, QBuf[u].cChainState);
    while (SpreadTktCount() > 0)
        DestroyWindow(SpreadTktAt(0));
    SpreadTktSource src;
    memset(&src, 0, sizeof src);
    snprintf(src.szSymbol, sizeof src.szSymbol, "XYZ");
    snprintf(src.Row1.szSymbol, sizeof src.Row1.szSymbol, "XYZAW#");
    src.Row1.Strike = 22.5f;
    src.Row1.lExpDate = 20270115;
    WithBoxes([&] { return OpenSpreadTkt(nullptr, SPREAD_TKT_NEW, &src); });
    ASSERT_EQ(1, SpreadTktCount());
    m_h = SpreadTktAt(0);
    EXPECT_EQ("22.50 XYZAW#", Text(7316));
    Select(7315, (int)SendDlgItemMessageA(m_h, 7315, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "20270219"));
    EXPECT_EQ("22.50 XYZBW#", Text(7316));
    EXPECT_EQ(StrikeItemKey(22.5), SendDlgItemMessageA(m_h, 7316, CB_GETITEMDATA, SendDlgItemMessageA(m_h, 7316, CB_GETCURSEL, 0, 0), 0));
    // Two more tickets: each 24 pixels past the one before.
    WithBoxes([&] { return OpenSpreadTkt(nullptr, SPREAD_TKT_NEW, &src); });
    WithBoxes([&] { return OpenSpreadTkt(nullptr, SPREAD_TKT_NEW, &src); });
    ASSERT_EQ(3, SpreadTktCount());
    RECT r[3];
    for (int i = 0; i < 3; ++i)
        GetWindowRect(SpreadTktAt(i), &r[i]);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(r[i - 1].left + 24, r[i].left) << i;
        EXPECT_EQ(r[i - 1].top + 24, r[i].top) << i;
    }
}

// A spread made again from its template: the template's legs, order type, destination, time in
// force, quantity and net price, over the underlying's chain; the ticket a new one afterwards.
TEST_F(SpreadTicketOverChain, ASpreadFromItsTemplate)
{
    ASSERT_NE(nullptr, OpenOverChain()); // the chain in
    while (SpreadTktCount() > 0)
        DestroyWindow(SpreadTktAt(0));
    SpreadOrderTemplate o;
    memset(&o, 0, sizeof o);
    snprintf(o.Root, sizeof o.Root, "IBM");
    snprintf(o.ComplexID, sizeof o.ComplexID, "~IBM_CB_0007_2");
    o.NumLegs = 2;
    o.legs[0] = Leg("IBMAE#", SPREAD_ACT_BUY_CLOSE, 2);
    o.legs[0].Strike = 160;
    o.legs[1] = Leg("IBMAF#", SPREAD_ACT_SELL_CLOSE, 1);
    o.legs[1].Strike = 165;
    o.Quantity = 10;
    o.OrderType = SPREAD_TYPE_MKT;
    o.NetPrice = -2.6;
    snprintf(o.Route, sizeof o.Route, "CBOE");
    snprintf(o.Expiration, sizeof o.Expiration, "DAY");
    ASSERT_TRUE(WriteSpreadOrderTemplate(&o, "~0002100-01-DOM1.dat"));
    tdSpreadSpawnEntry e;
    memset(&e, 0, sizeof e);
    snprintf(e.Entry.szParentOrderNo, sizeof e.Entry.szParentOrderNo, "0002100-01");
    WithBoxes([&] { return OpenSpreadTkt(nullptr, SPREAD_TKT_TEMPLATE, &e); });
    ASSERT_EQ(1, SpreadTktCount());
    m_h = SpreadTktAt(0);
    const struct {
        int nId;
        const char* text;
    } shown[] = {{7312, "BUY TO CLOSE"}, {7314, "2"},       {7315, "20270115"}, {7316, "160.00 IBMAE#"},
                 {7320, "SELL TO CLOSE"}, {7324, "165.00 IBMAF#"}, {7300, "CBOE"}, {7309, "MKT"},
                 {7301, "DAY"},           {7310, "10"},      {7303, "2.60"}};
    for (const auto& c : shown)
        EXPECT_EQ(c.text, Text(c.nId)) << c.nId;
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_h, 7306));
    ZedadiDivirData* d = SpreadTktDataOf(m_h);
    EXPECT_EQ(SPREAD_TKT_NEW, d->nKind);
    EXPECT_EQ(3, d->nTemplateFlag);
    // The parent's order number is one of the record store's texts now.
    ASSERT_NE(nullptr, d->pszParentOrderNo);
    EXPECT_STREQ("0002100-01", d->pszParentOrderNo);
    const char* pszAgain = nullptr;
    ASSERT_GE(g_Kdf.AddString(IDF_P_PARENT_ORDERNO, "0002100-01", &pszAgain), 0);
    EXPECT_EQ(d->pszParentOrderNo, pszAgain) << "the store's own copy";
    // The net price stays the template's until a leg changes.
    EXPECT_EQ("4.61", Text(7319));
    Select(7312, 0);
    EXPECT_EQ(0, d->nTemplateFlag);
    EXPECT_EQ("6.92", Text(7303)); // 2 bought at the ask 4.61, 1 sold at the bid 2.30
}

// A spread-trade text that cannot be made (a leg's action none of the spread's): its box, and
// neither the template nor the order.
TEST_F(SpreadTicketOverChain, ARefusedTextSendsNoOrder)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", 9);
    OrderConfirmMode = 5;
    ASSERT_NE(nullptr, OpenOverChain());
    auto orders = [&] {
        const std::string a = pPeer->Do("order plain sentcount 533");
        return a.rfind("OK ", 0) == 0 ? atoi(a.c_str() + 3) : -1;
    };
    const int nBefore = orders();
    ASSERT_GE(nBefore, 0);
    const LRESULT n = SendDlgItemMessageA(m_h, 7312, CB_ADDSTRING, 0, (LPARAM) "HOLD");
    Select(7312, (int)n);
    BoxesSeen().clear();
    WithBoxes([&] {
        Click(7305);
        return 0;
    });
    ASSERT_FALSE(BoxesSeen().empty());
    EXPECT_EQ("Spread Trade Error|ZEDADIDIVIR did not EXECUTE  : -2", BoxesSeen().back());
    const std::string id = SpreadTktDataOf(m_h)->Order.ComplexID;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((id + ".dat").c_str())) << id;
    EXPECT_EQ(nBefore, orders());
    delete pPeer;
}

// This ticket names each leg's own currency: a leg quoted in Canadian dollars goes out as CAD,
// the other (no currency on its quote) as USD.
TEST_F(SpreadTml, ALegInAnotherCurrencyNamesItsOwnCurrency)
{
    char sz[32] = "IBM AA";
    const int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    QuoteCurrencyGuard cad(n, "002");
    char szText[2048];
    ASSERT_EQ(0, SendZedadiDivirTml(&m_d.Order, szText, sizeof szText, nullptr, -1));
    const std::string text = szText;
    const size_t nLeg1 = text.find("Symbol=IBM AA\x01"), nLeg2 = text.find("Symbol=IBM AB\x01");
    ASSERT_NE(std::string::npos, nLeg1);
    ASSERT_NE(std::string::npos, nLeg2);
    EXPECT_EQ(text.find("Currency=", nLeg1), text.find("Currency=CAD\x01", nLeg1));
    EXPECT_EQ(text.find("Currency=", nLeg2), text.find("Currency=USD\x01", nLeg2));
}
