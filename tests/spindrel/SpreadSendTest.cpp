// What a spread ticket sends, as the order server peer reads it with its own decoders: the
// complex-order text (1200), the algorithm text (536), the order record (533), the facilitated
// order (1478), the cancel (504); the order template file; the strategy in the order record;
// refused slots stop the sender.
#include "orders/OrdersFixture.h"
#include "orders/QuoteCurrencyGuard.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "SpreadDeltaAdj.h"
#include "SpreadSend.h"
#include "StrategyRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "links/PeerLink.h"
#include "options/SpreadOrderTemplate.h"
#include "orders/SpreadStrategy.h"
#include "orders/TradeRecords.h"
#include "portfolio/Portfolio.h"
#include "toolkit/GwTrade.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"

using namespace kdtest;

namespace {

// Checks what a spread ticket sends by building it from one two-leg strategy and reading it back.
// The fixture fills that strategy, and the tests turn it into texts and a binary record, send some
// of them over a slot to a peer process and compare the fields the peer reports. Tests that need
// the peer skip when it is not running. Converting, sending and polling come in that order,
// because the peer receives on its own time. Refusals are checked through return values and
// through the event log, which is cleared before the sends it is to show. The template tests write
// a file in the working directory and need no peer.
std::string TmlHex(const std::string& s)
{
    std::string out;
    char sz[4];
    // The loop variable has to be unsigned: a negative char would be widened by %02x to eight
    // digits and cut off by the 4-byte buffer. "A=1" followed by the byte 1 becomes "413d3101", so
    // separators survive in a command to the peer.
    for (unsigned char c : s) {
        snprintf(sz, sizeof sz, "%02x", c);
        out += sz;
    }
    return out;
}

// Opens in binary and drops each carriage return, so expected texts can be written with a plain \n
// whichever line ending the file has. A file that cannot be opened reads as an empty string.
std::string ReadAll(const char* pszFile)
{
    std::ifstream f(pszFile, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string out;
    for (char c : ss.str())
        if (c != '\r')
            out += c;
    return out;
}

// Overwrites the whole leg, so a test can call it again on a leg already in use without old texts
// staying behind. The amount is the leg's full quantity, not the number of spreads: 10 at ratio 2
// means 5 spreads.
void SetLeg(StrategyLeg& l, const char* pszSymbol, char cSide, char cEffect, int nAmount, int nRatio)
{
    memset(&l, 0, sizeof l);
    snprintf(l.Symbol, sizeof l.Symbol, "%s", pszSymbol);
    snprintf(l.Root, sizeof l.Root, "IBM");
    l.side = cSide;
    l.positionEffect = cEffect;
    l.contraPositionEffect = 'C';
    l.Amount = nAmount;
    l.Ratio = nRatio;
    l.ExpDate = 20270115;
    l.Strike = 160;
    l.LmtMkt = 2.5f;
    snprintf(l.OptionType, sizeof l.OptionType, "CALL");
    // Any side but 'B' gets the text "SC", whatever the effect says. A test that needs another
    // text, such as "Short", has to write it after this call.
    snprintf(l.Side, sizeof l.Side, "%s", cSide == 'B' ? "BO" : "SC");
}

class SpreadSend : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // A function-local static runs its initialiser once per process, so the symbol table is
        // set up for the first test and kept for the later ones.
        static const int s_nInit = InitSymbolTable();
        (void)s_nInit;
        char sz[32] = "IBM";
        m_nUnderlying = SubscribeSymbol(sz);
        ASSERT_GT(m_nUnderlying, 0);
        QBuf[m_nUnderlying].uiFormat = 0;
        for (const char* psz : {"IBM AA", "IBM AB", "IBM AC"}) {
            snprintf(sz, sizeof sz, "%s", psz);
            ASSERT_GT(SubscribeSymbol(sz), 0);
        }
        InitStrategyRec(&m_s);
        // The legs are allocated here, so nothing may be written to them earlier, and TearDown
        // gives them back through FreeStrategyLegs.
        ASSERT_TRUE(SetStrategyLegCount(&m_s, 2));
        // The two legs describe the same number of spreads, 10 / 2 = 5 / 1 = 5. That is the share
        // count later expected in the record and the quantity in the template.
        SetLeg(m_s.legs[0], "IBM AA", 'B', 'O', 10, 2);
        SetLeg(m_s.legs[1], "IBM AB", 'S', 'C', 5, 1);
        snprintf(m_s.ComplexID, sizeof m_s.ComplexID, "~IBM_CB_0001_2");
        snprintf(m_s.UnderlySym, sizeof m_s.UnderlySym, "IBM");
        snprintf(m_s.OrderType, sizeof m_s.OrderType, "LMT");
        snprintf(m_s.Expiration, sizeof m_s.Expiration, "Day");
        snprintf(m_s.Route, sizeof m_s.Route, "OSORS");
        snprintf(m_s.User, sizeof m_s.User, "USER1");
        snprintf(m_s.Account, sizeof m_s.Account, "ACC7");
        snprintf(m_s.Domain, sizeof m_s.Domain, "DOM1");
        m_s.NetPrice = 1.25f;
    }
    void TearDown() override
    {
        FreeStrategyLegs(&m_s);
        OrdersTest::TearDown();
    }
    // Gives inputs that match the strategy's net price of 1.25. A test that changes the price for
    // a conversion should keep the text and the float in step, as the record carries the price in
    // both forms. The GTC date equals today, the earliest date accepted.
    SpreadConvertInputs Inputs() const
    {
        SpreadConvertInputs in;
        in.nUnderlying = m_nUnderlying;
        in.netText = "1.25";
        in.nToday = 20261230;
        in.nGtcDate = 20261230;
        return in;
    }
    StrategyRec m_s;
    int m_nUnderlying = 0;
};

} // namespace

TEST(SpreadTmlSoh, FramingAndPriceSplit)
{
    // The literals are split after \x01 because B and A are hex digits and would be read as part
    // of the escape. The checksum is the byte sum modulo 256, including the separator after the
    // body: 2906 - 11 x 256 = 90.
    EXPECT_EQ(std::string("BeginString=TML.4.2\x01" "BodyLength=3\x01" "A=1\x01" "CheckSum=090\x01"), FrameTmlText("A=1"));
    // A leading separator is dropped, but a trailing one is kept and counted, so the body length
    // is 4 instead of 3. The digit 4 is one higher than 3 as a byte, which moves the checksum from
    // 090 to 091.
    EXPECT_EQ(std::string("BeginString=TML.4.2\x01" "BodyLength=4\x01" "A=1\x01" "CheckSum=091\x01"),
              FrameTmlText("\x01" "A=1\x01"));
    // The fraction is in units of 10^-7 and is cut off, not rounded. The sign sits on the whole
    // part, and moves to the fraction only when the whole part is 0, which cannot carry it: -1.25
    // gives -1 and 2500000, -0.25 gives 0 and -2500000.
    const struct {
        const char* psz;
        int nWhole, nFraction;
    } k[] = {
        {"1.25", 1, 2500000}, {"-0.25", 0, -2500000}, {"-1.25", -1, 2500000}, {"3", 3, 0},
        {"0.123456789", 0, 1234567}, {"2.5", 2, 5000000},
    };
    for (const auto& c : k) {
        // No case expects 99, so an output the function leaves untouched shows up as a failure.
        int w = 99, f = 99;
        SplitPriceText(c.psz, &w, &f);
        EXPECT_EQ(c.nWhole, w) << c.psz;
        EXPECT_EQ(c.nFraction, f) << c.psz;
    }
}

TEST_F(SpreadSend, TheTextThroughThePeersReader)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    std::string text;
    ASSERT_TRUE(BuildComplexOrderText(&m_s, &text, false));
    auto d = pPeer->Items("tml decode " + TmlHex(text));
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    // One header, one part per leg and one trailer: 1 + 2 + 1.
    EXPECT_EQ("4", d["parts"]);
    EXPECT_EQ("MsgType=~H,KDComplexVersion=1,Domain=DOM1,Account=ACC7,User=USER1,ComplexID=~IBM_CB_0001_2,"
              "ComplexItemCount=2,BRHExchange=12,BRHRegion=0",
              d["p0"]);
    EXPECT_NE(std::string::npos, d["p1"].find("ComplexItemNumber=1,Symbol=IBM AA,"));
    // The quantity of a leg in this text is its ratio, 2, and not its amount of 10. The number of
    // spreads travels in the order record.
    EXPECT_NE(std::string::npos, d["p1"].find(",Side=1,Qty=2,Currency=USD,PositionEffect=O")) << d["p1"];
    EXPECT_NE(std::string::npos, d["p2"].find(",Side=2,Qty=1,Currency=USD,PositionEffect=C")) << d["p2"];
    EXPECT_EQ("MsgType=~T,Domain=DOM1,Account=ACC7,User=USER1,ComplexID=~IBM_CB_0001_2,ComplexItemCount=2", d["p3"]);

    // A facilitation route: after the algorithm text, as SpreadInfo, with the contra sides.
    std::string fac = "ALGO=1|";
    // The function appends to the string it is given, so the algorithm text has to be in place
    // before the call.
    ASSERT_TRUE(BuildComplexOrderText(&m_s, &fac, true));
    EXPECT_EQ("ALGO=1|SpreadInfo=\"", fac.substr(0, 19));
    ASSERT_EQ("\"|", fac.substr(fac.size() - 2));
    // Cuts the wrapping off both ends: "ALGO=1|" is 7 characters and SpreadInfo=" is 12, so 19 in
    // front, and the closing quote and bar make 2 behind, 21 in all.
    const std::string inner = fac.substr(19, fac.size() - 21);
    d = pPeer->Items("tml decode " + TmlHex(inner));
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    // The contra side is the opposite of the leg's own side: the bought leg with Side=1 gets
    // ContraSide=2, and the sold leg gets 1.
    EXPECT_NE(std::string::npos, d["p1"].find("PositionEffect=O,ContraPositionEffect=C,ContraSide=2")) << d["p1"];
    EXPECT_NE(std::string::npos, d["p2"].find("PositionEffect=C,ContraPositionEffect=C,ContraSide=1")) << d["p2"];

    // A leg of no known action and a leg that cannot be registered: nothing appended.
    const struct {
        char cSide;
        const char* pszSymbol;
    } bad[] = {{'X', "IBM AB"}, {'S', ""}};
    for (const auto& b : bad) {
        // The second leg is the bad one, so the first has already been found good when the build
        // fails. The untouched "kept" shows that no half-built text reaches the caller's string.
        SetLeg(m_s.legs[1], b.pszSymbol, b.cSide, 'O', 5, 1);
        std::string keep = "kept";
        EXPECT_FALSE(BuildComplexOrderText(&m_s, &keep, false)) << b.cSide;
        EXPECT_EQ("kept", keep);
    }
    delete pPeer;
}

TEST_F(SpreadSend, TheRecordATable)
{
    // The lower-case "mkt" and "gtc" and the upper-case "DAY" rows pin that order types and
    // expirations are matched without regard to case.
    struct Row {
        const char* name;
        const char* pszType;
        const char* pszExp;
        float fNet;
        const char* pszNet;
        int nWhole, nFraction;  // the price's tail: whole part, fraction in units of 10^-7
        int nGtc;
        const char* pszError;   // null: converted
    } k[] = {
        {"limit day", "LMT", "Day", 1.25f, "1.25", 1, 2500000, 0, nullptr},
        {"market", "mkt", "DAY", 1.25f, "1.25", 1, 2500000, 0, nullptr},
        {"credit", "LMT", "Day", -0.25f, "-0.25", 0, -2500000, 0, nullptr},
        {"lmt-inv", "LMT-INV", "Day", -1.25f, "-1.25", -1, 2500000, 0, nullptr},
        {"gtc today", "LMT", "gtc", 1.25f, "1.25", 1, 2500000, 20261230, nullptr},
        {"gtc yesterday", "LMT", "GTC", 1.25f, "1.25", 1, 2500000, 20261229, "The Expiration Date must be today or later."},
        {"ioc", "LMT", "IOC", 1.25f, "1.25", 1, 2500000, 0, nullptr},
        {"fok", "LMT", "FOK", 1.25f, "1.25", 1, 2500000, 0, nullptr},
        {"gtd", "LMT", "GTD", 1.25f, "1.25", 1, 2500000, 0, "Expiration Not Supported"},
        {"stop", "STP", "Day", 1.25f, "1.25", 1, 2500000, 0, "Only Mkt/Lmt orders are supported"},
    };
    // The rows share one strategy, so each sets type, expiration and price anew. The record and
    // the error text are fresh in each pass, so nothing from an earlier row can satisfy a later
    // one.
    for (const Row& r : k) {
        snprintf(m_s.OrderType, sizeof m_s.OrderType, "%s", r.pszType);
        snprintf(m_s.Expiration, sizeof m_s.Expiration, "%s", r.pszExp);
        m_s.NetPrice = r.fNet;
        SpreadConvertInputs in = Inputs();
        in.netText = r.pszNet;
        in.nGtcDate = r.nGtc;
        tdBigTradeRec rec;
        std::string error;
        const bool bOk = ConvertSpreadToTradeRec(&m_s, &rec, in, &error);
        ASSERT_EQ(r.pszError == nullptr, bOk) << r.name << ": " << error;
        if (!bOk) {
            EXPECT_EQ(r.pszError, error) << r.name;
            continue;
        }
        const tdTradeRec& t = rec.Trade;
        EXPECT_STREQ("~IBM_CB_0001_2", t.szSymbol) << r.name;
        EXPECT_EQ(5u, t.nShares) << r.name;       // 10 at ratio 2
        EXPECT_EQ(5u, t.nPendingShares) << r.name;
        EXPECT_EQ(1, t.bAction) << r.name;
        EXPECT_EQ(12, t.bFeedType);
        EXPECT_EQ(0x40, t.bPlaceFlags & 0x40);
        EXPECT_EQ(r.fNet, t.fPrice) << r.name;
        EXPECT_EQ(r.pszType[0] == 'm' ? 1 : 2, t.bOrderKind) << r.name;
        // An LMT-INV order has the same order kind as a plain limit, 2. The -1 in the display
        // shares is what tells the two apart in these fields.
        EXPECT_EQ(strcmp(r.pszType, "LMT-INV") == 0 ? -1 : 0, t.nDisplayShares) << r.name;
        EXPECT_EQ(r.nGtc ? 1 : 0, t.bTimeInForce) << r.name;
        EXPECT_EQ(r.nGtc, t.nGtcDate) << r.name;
        EXPECT_EQ(!strcmp(r.pszExp, "IOC") ? 0x02 : !strcmp(r.pszExp, "FOK") ? 0x20 : 0, t.bOrderFlags) << r.name;
        EXPECT_EQ(r.nWhole, rec.anTailInt[0]) << r.name;
        EXPECT_EQ(r.nFraction, rec.anTailInt[1]) << r.name;
        EXPECT_STREQ("OSORS", t.szRoute);
        EXPECT_STREQ("ACC7", t.szAccount);
    }
    // Chamber codes: three bytes each, the group first, then the code's low and high bytes.
    snprintf(m_s.OrderType, sizeof m_s.OrderType, "LMT");
    snprintf(m_s.Expiration, sizeof m_s.Expiration, "Day");
    // The third byte is the group and the low two bytes are the code: 0x00414243 gives group 0x41
    // and code 0x4243, stored as 43 42. Selections 1 and 4 land in the first two slots, so empty
    // selections leave no gap.
    m_s.anChamSel[1] = 0x00414243;
    m_s.anChamSel[4] = 0x00020001;
    tdBigTradeRec rec;
    std::string error;
    ASSERT_TRUE(ConvertSpreadToTradeRec(&m_s, &rec, Inputs(), &error));
    const uint8_t want[] = {0x41, 0x43, 0x42, 0x02, 0x01, 0x00};
    EXPECT_EQ(0, memcmp(want, rec.abCodeSlots, sizeof want));
    EXPECT_EQ(0x02, rec.Trade.bCodeFlags & 0x02);
    // One leg sent on its own: its own symbol and side; a credit refused.
    SpreadConvertInputs in = Inputs();
    in.bIndividual = true;
    m_s.NetPrice = 2.5f;
    StrategyLeg saved = m_s.legs[0];
    // Both legs are now the sold one, so the leg sent on its own is IBM AB, 5 at ratio 1, giving 5
    // shares. The first leg is put back at the end.
    m_s.legs[0] = m_s.legs[1];
    ASSERT_TRUE(ConvertSpreadToTradeRec(&m_s, &rec, in, &error)) << error;
    EXPECT_STREQ("IBM AB", rec.Trade.szSymbol);
    EXPECT_EQ(2, rec.Trade.bAction);            // sell to close
    EXPECT_EQ(5u, rec.Trade.nShares);
    m_s.NetPrice = -2.5f;
    EXPECT_FALSE(ConvertSpreadToTradeRec(&m_s, &rec, in, &error));
    EXPECT_EQ("A net price must be greater than zero on an individual trade. ", error);
    m_s.legs[0] = saved;
}

TEST_F(SpreadSend, TheMessagesAsThePeerDecodesThem)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    // Ties the account to the slot that is closed further down. The log lines name this slot as
    // port 9.
    AddSlotAccount("ACC7", CON_MONITOR);
    std::string text;
    ASSERT_TRUE(BuildComplexOrderText(&m_s, &text, false));
    tdBigTradeRec rec;
    std::string error;
    ASSERT_TRUE(ConvertSpreadToTradeRec(&m_s, &rec, Inputs(), &error)) << error;
    // 40 characters with two colons.
    const std::string algo = "AB:CDEFGHIJKLMNOPQRSTUVWXYZ0123456789:AB";
    ASSERT_EQ(40u, algo.size());
    LogLines().clear();
    ASSERT_TRUE(SendComplexText(text, "ACC7"));
    // The senders report success differently: this one returns 0 and -1 on refusal, the
    // facilitated one returns 1 and 0, and the other two return a bool.
    ASSERT_EQ(0, SendAlgoText(&m_s, algo.c_str()));
    ASSERT_TRUE(SendSpreadOrderRecord(&rec));
    EXPECT_TRUE(Logged("536 VASK MSG IBM AA"));
    EXPECT_TRUE(Logged("Trade being placed from Spindrel on port 9"));
    std::map<std::string, std::string> d;
    // The peer receives asynchronously, so its answer is fetched again until both later messages
    // are listed. The map outlives the lambda, so a timeout can still print the last answer.
    ASSERT_TRUE(PollUntil([&] {
        d = pPeer->Items("tmlsent plain");
        return d["after"] == "536,533";
    })) << d["after"] << d["answer"];
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    d = pPeer->Items("order plain sent 536");
    EXPECT_EQ("157", d["len"]);
    // The peer reports a length of 40, while the text it gives has 38 characters, without the two
    // colons.
    EXPECT_EQ("40", d["textlen"]);
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789AB", d["text"]);
    EXPECT_EQ("ACC7", d["account"]);
    EXPECT_EQ("IBM AA", d["symbol"]);
    // The algorithm text goes out with the first leg's symbol and its full amount of 10. The order
    // record below goes out under the complex id with 5, the number of spreads.
    EXPECT_EQ("10", d["shares"]);
    d = pPeer->Items("order plain sent 533");
    EXPECT_EQ("800", d["len"]);
    EXPECT_EQ("~IBM_CB_0001_2", d["symbol"]);
    EXPECT_EQ("5", d["shares"]);
    EXPECT_EQ("1", d["tail1"]);
    EXPECT_EQ("2500000", d["tail2"]);
    EXPECT_EQ("0x40", d["place"]);
    EXPECT_EQ("others=0", "others=" + d["others"]);
    // The fields a layout slip would move: kind, time in force, GTC date, display shares and the
    // code slots, as the peer reads them at its own offsets.
    {
        StrategyRec gtc = m_s;
        // The struct copy shares its leg array with the fixture's strategy. Pointer and count are
        // cleared before new legs are allocated, otherwise the array would be released here and
        // again in TearDown.
        gtc.legs = nullptr, gtc.legCount = 0;
        ASSERT_TRUE(SetStrategyLegCount(&gtc, 2));
        gtc.legs[0] = m_s.legs[0], gtc.legs[1] = m_s.legs[1];
        snprintf(gtc.OrderType, sizeof gtc.OrderType, "LMT-INV");
        snprintf(gtc.Expiration, sizeof gtc.Expiration, "GTC");
        gtc.anChamSel[0] = 0x00010203;
        gtc.anChamSel[2] = 0x00040506;
        SpreadConvertInputs in = Inputs();
        in.nGtcDate = 20270105;
        tdBigTradeRec g;
        ASSERT_TRUE(ConvertSpreadToTradeRec(&gtc, &g, in, &error)) << error;
        // One 533 has gone out already, so the wait is for one more than the present count, and
        // the fields read next are those of this order.
        const int n533 = pPeer->Number("order plain sentcount 533");
        ASSERT_TRUE(SendSpreadOrderRecord(&g));
        ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") == n533 + 1; }));
        d = pPeer->Items("order plain sent 533");
        EXPECT_EQ("2", d["kind"]);
        EXPECT_EQ("1", d["tif"]);
        EXPECT_EQ("20270105", d["gtc"]);
        EXPECT_EQ("-1", d["display"]);
        // Each pair is group and code in decimal: 0x00010203 is group 1 and 0x0203 = 515, and
        // 0x00040506 is group 4 and 0x0506 = 1286.
        EXPECT_EQ("1:515,4:1286", d["codes"]);
        FreeStrategyLegs(&gtc);
    }
    // A facilitated order of a text of 10.
    ASSERT_EQ(1, SendFacilitatedTrade(&rec, "0123456789"));
    ASSERT_TRUE(PollUntil([&] { return pPeer->Items("order plain sent 1478")["len"] == "831"; }));
    d = pPeer->Items("order plain sent 1478");
    // The length field holds one more than the 10 characters of the text.
    EXPECT_EQ("11", d["textlen"]);
    EXPECT_EQ("head=2,9,3", "head=" + d["head"]);
    // The cancel.
    tdTradeRec c;
    // The user goes in as "user1" and is read by the peer as "USER1"; the other fields are
    // compared exactly as given.
    FillSpreadCancel(&c, "user1", "ACC7", "DOM1", "IBM", "0000700100");
    // The cancel is addressed to the slot directly, not looked up by account as the order senders
    // are.
    ASSERT_EQ(1, SendConPortMsg(SPREAD_MSG_CANCEL, (int)sizeof c, &c, CON_MONITOR));
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 504") > 0; }));
    d = pPeer->Items("cancel plain 504");
    EXPECT_EQ("USER1", d["user"]);
    EXPECT_EQ("ACC7", d["account"]);
    EXPECT_EQ("DOM1", d["domain"]);
    EXPECT_EQ("IBM", d["symbol"]);
    EXPECT_EQ("0000700100", d["orderno"]);
    EXPECT_EQ("0", d["others"]);
    // The account's slot closed refuses: nothing reported as sent, and nothing is kept for later:
    // once the slot is back, the only message the peer's new connection receives is the marker
    // sent after the refusals.
    CloseConPort(CON_MONITOR);
    LogLines().clear();
    EXPECT_EQ(-1, SendAlgoText(&m_s, algo.c_str()));
    EXPECT_FALSE(SendSpreadOrderRecord(&rec));
    EXPECT_FALSE(SendComplexText(text, "ACC7"));
    EXPECT_EQ(0, SendFacilitatedTrade(&rec, "x"));
    EXPECT_TRUE(Logged("Trade failed: Symbol= ~IBM_CB_0001_2 Account= ACC7"));
    EXPECT_TRUE(Logged("Spindrel: message 533 refused on port 9 (account ACC7)"));
    ConnectPeerSlot(pPeer, CON_MONITOR, "plain", false);
    tdBigTradeRec marker = rec;
    // Only the symbol differs from the refused record. It is the one field that tells the marker
    // from a refused order delivered late.
    snprintf(marker.Trade.szSymbol, sizeof marker.Trade.szSymbol, "~MARKER");
    ASSERT_TRUE(SendSpreadOrderRecord(&marker));
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") > 0; }));
    EXPECT_EQ("~MARKER", pPeer->Items("order plain sent 533 0")["symbol"]);
    // The marker was sent last, so once it has arrived an earlier message held back for this
    // connection would be counted too. One 533 and none of the others means that the refusals left
    // nothing queued.
    for (int n : {1200, 536, 533, 1478})
        EXPECT_EQ(n == 533 ? 1 : 0, pPeer->Number("order plain sentcount " + std::to_string(n))) << n;
    delete pPeer;
}

// The delta-adjusted order: the option leg at the net price and the equity hedge at its ask, as
// the peer reads message 2012; a leg without a quote sends nothing.
TEST_F(SpreadSend, TheDeltaAdjustedOrderAsThePeerDecodesIt)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC7", CON_MONITOR);
    // The second leg becomes the stock itself, with amount and ratio 0. Its side and option type
    // texts are replaced afterwards, since SetLeg would leave "SC" and "CALL".
    SetLeg(m_s.legs[1], "IBM", 'S', 'O', 0, 0);
    snprintf(m_s.legs[1].Side, sizeof m_s.legs[1].Side, "Short");
    snprintf(m_s.legs[1].OptionType, sizeof m_s.legs[1].OptionType, "CASH");
    // Bid and ask differ, so the price in the text shows which of the two was used for the hedge.
    QBuf[m_nUnderlying].fBid = 150.25f, QBuf[m_nUnderlying].fAsk = 150.5f;
    // A credit: the leg price in the text is expected as 1.25, without the sign.
    m_s.NetPrice = -1.25f;
    SpreadConvertInputs in = Inputs();
    in.bDeltaAdj = true;
    tdBigTradeRec rec;
    std::string error, text;
    ASSERT_TRUE(ConvertSpreadToTradeRec(&m_s, &rec, in, &error)) << error;
    EXPECT_EQ(BIG_ORDER_COMPLEX, rec.bBigOrderFlags & BIG_ORDER_COMPLEX);
    EXPECT_STREQ("IBM AA", rec.Trade.szSymbol); // the option leg, not the complex id
    ASSERT_TRUE(BuildDeltaAdjustedText(&m_s, &rec, "DELTA=0.45|HEDGE=1|", nullptr, &text));
    // Each leg's fields in their order.
    size_t at = text.find("Leg1");
    for (const char* psz : {"Symbol", "Exchange", "Region", "Price", "Qty", "PositionEffect", "Action"}) {
        // Each search starts where the previous name was found, so a field out of order is not
        // found after it. If "Leg1" itself is absent, the first search already fails.
        const size_t k = text.find(psz, at);
        ASSERT_NE(std::string::npos, k) << psz;
        at = k;
    }
    LogLines().clear();
    ASSERT_TRUE(SendDeltaAdjustedText(text, &rec));
    EXPECT_TRUE(Logged("Spindrel: Delta Adj. Equity Hedging Trade being placed on port 9"));
    std::map<std::string, std::string> d;
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 2012") > 0; }));
    d = pPeer->Items("order plain sent 2012");
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    EXPECT_EQ("DeltaAdjustedOrder/list", d["kind"]);
    EXPECT_EQ("0.45", d["tag.DELTA"]);
    EXPECT_EQ("78", d["tag.STRATEGY"]);
    // The complex id travels as a tag of its own, because the record inside this message carries
    // the option leg's symbol.
    EXPECT_EQ("~IBM_CB_0001_2", d["tag.ComplexID"]);
    EXPECT_EQ("<1,800>", d["BigTradeRec"]);
    EXPECT_EQ("IBM AA", d["rec.symbol"]);
    EXPECT_EQ("IBM AA", d["tree.Leg1.Symbol"]);
    EXPECT_EQ("1.25", d["tree.Leg1.Price"]);
    EXPECT_EQ("10", d["tree.Leg1.Qty"]);
    EXPECT_EQ("1", d["tree.Leg1.Action"]);
    EXPECT_EQ("IBM", d["tree.Leg2.Symbol"]);
    EXPECT_EQ("150.50", d["tree.Leg2.Price"]); // bought: the hedge's ask
    EXPECT_EQ("3", d["tree.Leg2.Action"]);     // "Short"
    EXPECT_EQ("O", d["tree.Leg2.PositionEffect"]);
    // Sent one by one a delta-adjusted order is refused; a leg without a quote sends nothing.
    in.bIndividual = true;
    EXPECT_FALSE(ConvertSpreadToTradeRec(&m_s, &rec, in, &error));
    EXPECT_TRUE(Logged("Spindrel: Delta Adj. Equity Hedging Order: problem with route file."));
    // An empty symbol cannot be registered, so the hedge leg has no quote to take a price from.
    snprintf(m_s.legs[1].Symbol, sizeof m_s.legs[1].Symbol, "%s", "");
    EXPECT_FALSE(BuildDeltaAdjustedText(&m_s, &rec, "", nullptr, &text));
    EXPECT_TRUE(Logged("Spindrel: Delta Adj Order. Trade did NOT execute. Bad SymId"));
    // The slot closed: refused and said so.
    CloseConPort(CON_MONITOR);
    EXPECT_FALSE(SendDeltaAdjustedText("x", &rec));
    EXPECT_TRUE(Logged("Spindrel: Delta Adj. Equity Hedging Trade did NOT execute on port 9"));
    delete pPeer;
}

TEST_F(SpreadSend, TheOrderTemplate)
{
    // The file name is the complex id with ".dat" added, in the working directory.
    ASSERT_TRUE(WriteStrategyOrderTemplate(&m_s, 470));
    const std::string t = ReadAll("~IBM_CB_0001_2.dat");
    // Comparing the position with 0 pins the block to the start of the file. The debit of 1.25 is
    // written as -1.250000, and the quantity is 10 / 2 = 5.
    EXPECT_EQ(0u, t.find("<Order Info>\n\tParentID:    \n\tComplexID:   ~IBM_CB_0001_2\n\tRoot:        IBM\n"
                         "\tNumLegs:     2\n\tQuantity:    5\n\tOrderType:   LMT\n\tNetPrice:    -1.250000\n"
                         "\tRoute:       OSORS\n\tExpiration:  Day\n\tExecPrntQty: 0\n\tChamCodes:   0 0 0 0 0 0\n"
                         "\tUser:        USER1\n\tAccount:     ACC7\n\tDomain:      DOM1\n<Leg Data>\n\tLeg:         1\n"
                         "\tSymbol:      IBM AA\n\tAction:      Buy to Open\n\tRatio:       2\n"
                         "\tExpiration:  20270115\n\tStrike:      160.000000\n\tOptionType:  CALL\n"))
        << t;
    // The leg holds the code "SC". Kind 470 writes it in the long form, whereas kind 460 below
    // writes the code as it stands.
    EXPECT_NE(std::string::npos, t.find("\tAction:      Sell to Close\n"));
    EXPECT_EQ("\n\n", t.substr(t.size() - 2));
    // A kind-460 ticket keeps the codes; no legs gives quantity 0 and no leg blocks.
    EXPECT_NE(std::string::npos, StrategyOrderTemplateText(&m_s, 460).find("\tAction:      BO\n"));
    StrategyRec none;
    InitStrategyRec(&none);
    snprintf(none.ComplexID, sizeof none.ComplexID, "~X");
    const std::string e = StrategyOrderTemplateText(&none, 470);
    EXPECT_NE(std::string::npos, e.find("\tQuantity:    0\n"));
    EXPECT_EQ(std::string::npos, e.find("<Leg Data>"));
    // A complex id that is no bare file name is not written: each is refused by name and no
    // file of that name exists afterwards.
    CreateDirectoryA("a", nullptr);
    // One id for each way out of a bare name: the parent directory, a subdirectory, a drive
    // prefix, and the empty id, which would leave just ".dat".
    for (const char* psz : {"..\\up", "a/b", "C:x", ""}) {
        LogLines().clear();
        snprintf(m_s.ComplexID, sizeof m_s.ComplexID, "%s", psz);
        const std::string name = std::string(psz) + ".dat";
        EXPECT_FALSE(WriteStrategyOrderTemplate(&m_s, 470)) << psz;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(name.c_str())) << psz;
        EXPECT_TRUE(Logged(("Spindrel: order template not written: \"" + name + "\" is not a file name").c_str())) << psz;
    }
    // Windows removes a directory only when it is empty, so this comes after the checks that
    // nothing was written into it.
    RemoveDirectoryA("a");
}

// The template Spindrel writes is the one the cancel/replace paths read back: the legs, the net
// price with its sign (written negated, read negated back), the quantity and all six codes.
TEST_F(SpreadSend, TheOrderTemplateReadsBackThroughTheCancelReplaceReader)
{
    // Six different values, 101 to 106, so a code that is lost or read back into another position
    // shows up.
    for (int i = 0; i < 6; ++i)
        m_s.anChamSel[i] = 101 + i;
    snprintf(m_s.ComplexID, sizeof m_s.ComplexID, "~0007100-01-DOM1");
    ASSERT_TRUE(WriteStrategyOrderTemplate(&m_s, 470));
    // The pending trade carries the same order number that is passed to the reader, and it is
    // stored before the template is read.
    tdBigTradeRec t = MakeTrade("ACC7", "~IBM_CB_0001_2", "0007100-01");
    t.Trade.bOrderKind = 2;
    StorePendingTrade(&t);
    StrategyRec back;
    InitStrategyRec(&back);
    ASSERT_EQ(1, ReadSTWTxtOrderTemplate(&back, "~0007100-01-DOM1.dat", "0007100-01"));
    EXPECT_FLOAT_EQ(1.25f, back.NetPrice);
    EXPECT_STREQ("~0007100-01-DOM1", back.ComplexID);
    EXPECT_STREQ("IBM", back.UnderlySym);
    EXPECT_STREQ("LMT", back.OrderType);
    EXPECT_STREQ("OSORS", back.Route);
    EXPECT_STREQ("Day", back.Expiration);
    EXPECT_STREQ("ACC7", back.Account);
    EXPECT_STREQ("DOM1", back.Domain);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::to_string(101 + i), back.ChamCode[i]) << i;
    ASSERT_EQ(2, back.legCount);
    const struct {
        const char* pszSymbol;
        // The strategy was written with "BO" and "SC" but comes back with the long texts of the
        // file, while the one-letter side and effect are worked out again.
        const char* pszAction;
        char cSide, cEffect;
        int nRatio, nAmount;
    } k[] = {{"IBM AA", "Buy to Open", 'B', 'O', 2, 10}, {"IBM AB", "Sell to Close", 'S', 'C', 1, 5}};
    for (int i = 0; i < 2; ++i) {
        const StrategyLeg& l = back.legs[i];
        EXPECT_STREQ(k[i].pszSymbol, l.Symbol) << i;
        EXPECT_STREQ(k[i].pszAction, l.Side) << i;
        EXPECT_EQ(k[i].cSide, l.side) << i;
        EXPECT_EQ(k[i].cEffect, l.positionEffect) << i;
        EXPECT_EQ(k[i].nRatio, l.Ratio) << i;
        // The quantity (5) times the ratio.
        EXPECT_EQ(k[i].nAmount, l.Amount) << i;
        EXPECT_EQ(20270115, l.ExpDate) << i;
        EXPECT_FLOAT_EQ(160.0f, l.Strike) << i;
        EXPECT_STREQ("CALL", l.OptionType) << i;
    }
    // The reader filled this record with legs of its own, which the fixture's TearDown does not
    // know about.
    FreeStrategyLegs(&back);
}

// This ticket names "USD" for every leg, also one quoted in another currency (the older ticket
// names the leg's own).
TEST_F(SpreadSend, ALegInAnotherCurrencyStillGoesOutAsUsd)
{
    char sz[32] = "IBM AA";
    const int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    QuoteCurrencyGuard cad(n, "002");
    char szCurrency[8] = "";
    GetSymbolCurrency("IBM AA", szCurrency, n);
    // Makes sure that the leg really counts as Canadian at this point; otherwise finding "USD"
    // below would say nothing.
    ASSERT_STREQ("CAD", szCurrency);
    std::string text;
    ASSERT_TRUE(BuildComplexOrderText(&m_s, &text, false));
    const size_t nLeg = text.find("Symbol=IBM AA\x01");
    ASSERT_NE(std::string::npos, nLeg);
    // The first currency field after the leg's symbol is at the same place as the first one that
    // reads USD, so the match is this leg's and not a later leg's.
    EXPECT_EQ(text.find("Currency=", nLeg), text.find("Currency=USD\x01", nLeg));
    EXPECT_EQ(std::string::npos, text.find("CAD"));
}
