// The PairOrder message as the server peer reads it with its own reader and the order record's
// layout: members in their order, escapes, times, direction, left-out members, every field of
// both records, the cham entries by leg, and a text cut short refused.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "batch/PairsCalc.h"
#include "links/PeerLink.h"
#include "orders/OrderMsg.h"
#include "orders/TradeRecords.h"

using namespace kdtest;

namespace {

// The SPREAD example: offset 0, limit 0, rebalance 500, no times, no clip or minimum quantity and
// no limit prices.
PairOrderInput SpreadExample()
{
    // The two legs get different sides, symbols, accounts, quantities and exchange ids, so a leg
    // written into the other's place shows up in the tests. Fields not set here keep what
    // PairOrderInput starts with.
    PairOrderInput in;
    in.user = "trader1";
    in.domain = "DEMO1";
    in.route = "PAIRS";
    in.nModel = PAIR_SPREAD;
    in.modelText = "SPREAD";
    in.offset = "0";
    in.limit = "0";
    in.rebalance = "500";
    in.coef1 = "1";
    in.coef2 = "1";
    const char* sides[2] = {"BUY", "SELL"};
    const char* symbols[2] = {"IBM", "MSFT"};
    const char* accounts[2] = {"DEMO1", "DEMO2"};
    for (int i = 0; i < 2; ++i) {
        PairsLegRow& r = in.legs[i].row;
        strcpy(r.szSide, sides[i]);
        strcpy(r.szSymbol, symbols[i]);
        strcpy(r.szAccount, accounts[i]);
        // Leg 1 gets 1000 shares with exchange id 3, leg 2 gets 2000 with exchange id 4.
        r.iQuantity = 1000 * (i + 1);
        r.iPercentVolume = 100;
        in.legs[i].bExchangeId = (uint8_t)(3 + i);
    }
    return in;
}

// Both leg records are filled from the same input before the message is built, since the message
// embeds them. pLog may be null; only the test that checks the log line passes one.
std::string Build(const PairOrderInput& in, std::string* pLog = nullptr)
{
    tdBigTradeRec r1, r2;
    FillPairLegRecord(in, 0, &r1);
    FillPairLegRecord(in, 1, &r2);
    CLegOrderMsg m(ORDERMSG_PAIR);
    BuildPairOrderMessage(in, &r1, &r2, &m, pLog);
    // The length is passed explicitly because the embedded records contain zero bytes; building
    // the string from the pointer alone would stop at the first of them.
    return std::string(m.TextChars(), m.TextLength());
}

// The peer's items as a map (name to value), from "OK a=b;c=d".
std::map<std::string, std::string> PeerReads(PeerControl& peer, const std::string& text)
{
    // Sent as hex so that zero bytes, quotes and separators in the message cannot disturb the text
    // command.
    std::string a = peer.Do("pairs decode " + Hex(text));
    std::map<std::string, std::string> out;
    // Any other answer is kept whole under "answer", so a later lookup of an expected member
    // yields an empty string and the comparison fails.
    if (a.rfind("OK ", 0) != 0) {
        out["answer"] = a;
        return out;
    }
    std::stringstream ss(a.substr(3));
    std::string item;
    while (std::getline(ss, item, ';')) {
        // Only the first '=' splits, so a value may hold more of them: Leg1.Coefficient=2,5="x"
        // gives the name Leg1.Coefficient and the value 2,5="x". An item with no '=' becomes a
        // name with an empty value.
        size_t eq = item.find('=');
        out[item.substr(0, eq)] = eq == std::string::npos ? "" : item.substr(eq + 1);
    }
    return out;
}

// Tests on this fixture need a running server peer and are skipped without one. Each test gets its
// own control connection object, which the fixture owns.
class PairsMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartLinkLayer();
        // Port 0 means no peer. The skip returns from SetUp before m_peer is set, and the test
        // body does not run, so the bodies can dereference m_peer without a check.
        if (PeerPort("control") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_peer.reset(new PeerControl());
    }
    std::unique_ptr<PeerControl> m_peer;
};

} // namespace

TEST_F(PairsMessage, SpreadExampleMemberByMember)
{
    std::string log;
    const std::string text = Build(SpreadExample(), &log);
    auto d = PeerReads(*m_peer, text);
    EXPECT_EQ(std::to_string(text.size()), d["len"]);
    // count is asked before any d["bad"], because operator[] on a map inserts the missing key. The
    // streamed d["bad"] is evaluated only when the check fails.
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    // This pins the order as well as the set: the unset times are absent and both legs come last.
    EXPECT_EQ("Strategy,FormulaOffset,Direction,Limit,RebalThresh,Leg1,Leg2", d["members"]);
    EXPECT_EQ("0", d["Strategy"]);
    EXPECT_EQ("0", d["FormulaOffset"]);
    EXPECT_EQ("2", d["Direction"]);
    EXPECT_EQ("0", d["Limit"]);
    EXPECT_EQ("500", d["RebalThresh"]);
    EXPECT_EQ("PercentOfVol,Coefficient,BigTradeRec", d["Leg1.members"]);
    EXPECT_EQ("PercentOfVol,Coefficient,BigTradeRec", d["Leg2.members"]);
    EXPECT_EQ("100", d["Leg1.PercentOfVol"]);
    EXPECT_EQ("1", d["Leg2.Coefficient"]);
    // The log text is compared exactly, including the missing space before "Direction" and the
    // closing newline.
    EXPECT_EQ("Build Pairs order strategy = 0 offset = 0Direction = 2 limit = 0 rebal = 500 coefficient = 1\n", log);
    // The records hold zero bytes: the text is longer than its first zero, and the byte count is
    // what the frame carries.
    EXPECT_LT(strlen(text.c_str()), text.size());
    // Cutting at the first zero byte is what a sender using strlen would transmit; the peer has to
    // report it as bad.
    auto cut = PeerReads(*m_peer, text.substr(0, strlen(text.c_str())));
    EXPECT_EQ(1u, cut.count("bad"));
}

TEST_F(PairsMessage, MembersByTheirConditions)
{
    // Each case is one change to the spread example plus the members it affects. The lambdas
    // capture nothing, which lets them convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*change)(PairOrderInput&);
        std::map<std::string, std::string> expect;   // "" for a member left out
    } cases[] = {
        {"escapes", [](PairOrderInput& i) { i.coef1 = "2,5=\"x\""; }, {{"Leg1.Coefficient", "2,5=\"x\""}}},
        {"start 09:45:00", [](PairOrderInput& i) { i.bStartChecked = true; i.start = "09:45:00"; },
         {{"StartTime", "094500"}}},
        {"start Now", [](PairOrderInput& i) { i.bStartChecked = true; i.start = "Now"; }, {{"StartTime", ""}}},
        {"start unchecked", [](PairOrderInput& i) { i.start = "10:00:00"; }, {{"StartTime", ""}}},
        {"finish 15:30", [](PairOrderInput& i) { i.bFinishChecked = true; i.finish = "15:30"; },
         {{"EndTime", "153000"}}},
        {"finish Close", [](PairOrderInput& i) { i.bFinishChecked = true; i.finish = "Close"; }, {{"EndTime", ""}}},
        {"INV RATIO", [](PairOrderInput& i) { i.nModel = PAIR_INV_RATIO; i.modelText = "INV RATIO"; },
         {{"Direction", "1"}, {"Strategy", "4"}}},
        {"RATIO", [](PairOrderInput& i) { i.nModel = PAIR_RATIO; i.modelText = "RATIO"; }, {{"Direction", "2"}}},
        {"empty offset and limit", [](PairOrderInput& i) { i.offset.clear(); i.limit.clear(); },
         {{"FormulaOffset", ""}, {"Limit", "0"}}},
        {"clip 0, clip 100", [](PairOrderInput& i) {
             // Clip and minimum quantities are text in the row despite their prefix. A clip of "0"
             // leaves the member out, while "100" is sent.
             strcpy(i.legs[0].row.iClipQuantity, "0");
             strcpy(i.legs[1].row.iClipQuantity, "100");
             strcpy(i.legs[1].row.iMinQuantity, "50");
         },
         {{"Leg1.ClipQty", ""}, {"Leg2.ClipQty", "100"}, {"Leg2.MinQty", "50"},
          {"Leg2.members", "ClipQty,MinQty,PercentOfVol,Coefficient,BigTradeRec"}}},
        {"limit price", [](PairOrderInput& i) { i.legs[0].row.dLimitPrice = 12.5; },
         {{"Leg1.LimitPrice", "12.50"}, {"Leg1.kind", "2"}, {"Leg1.price", "12.5"}, {"Leg1.whole", "12"},
          {"Leg1.fraction", "5000000"}, {"Leg2.LimitPrice", ""}, {"Leg2.kind", "1"}, {"Leg2.whole", "0"}}},
        {"percent of volume 0", [](PairOrderInput& i) { i.legs[1].row.iPercentVolume = 0; },
         {{"Leg2.PercentOfVol", ""}}},
    };
    for (const Case& c : cases) {
        // A fresh example for every case keeps one change from leaking into the next.
        PairOrderInput in = SpreadExample();
        c.change(in);
        auto d = PeerReads(*m_peer, Build(in));
        EXPECT_EQ(0u, d.count("bad")) << c.name << " " << d["bad"];
        for (const auto& e : c.expect) {
            // Absence is tested with count, so a member sent with an empty value still fails. An
            // empty offset is left out, for instance, but an empty limit is sent as "0".
            if (e.second.empty()) {
                EXPECT_EQ(0u, d.count(e.first)) << c.name << " " << e.first << "=" << d[e.first];
            } else {
                EXPECT_EQ(e.second, d[e.first]) << c.name << " " << e.first;
            }
        }
    }
}

TEST_F(PairsMessage, EveryFieldOfBothRecords)
{
    PairOrderInput in = SpreadExample();
    strcpy(in.legs[0].row.szSide, "BUY COVER");
    strcpy(in.legs[1].row.szSide, "SHORT");
    // The record also carries the price split in two: 30.25 is read back as whole 30 and fraction
    // 2500000, that is 0.25 in ten-millionths.
    in.legs[1].row.dLimitPrice = 30.25;
    in.bAllowShort = true;
    in.legs[0].orderNo = "ORD-BUY-000000000001";        // 20 characters: the whole field
    in.legs[1].orderNo = "ORD-SELL-2";
    // Only leg 1 sets pending shares and reads back 700; leg 2 leaves them unset and reads back
    // its full quantity, 2000.
    in.legs[0].nPendingShares = 700;
    // 0x0102 is 258 and has two different bytes, so swapped byte order would read as 513 instead.
    const PairChamPick picks[2] = {{"ShortLocate", 7, 0x0102}, {"Desk", 9, 300}};
    // This changes the input, so it has to run before Build. The "ShortLocate" pick ends up on the
    // SHORT leg only, while "Desk" goes to both: leg 1 reads 9:300 and leg 2 reads 7:258,9:300.
    AssignPairCham(&in, picks, 2);
    auto d = PeerReads(*m_peer, Build(in));
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    // The user is entered as "trader1" but expected in capitals in the records.
    const std::map<std::string, std::string> expect = {
        {"Leg1.user", "TRADER1"}, {"Leg1.account", "DEMO1"}, {"Leg1.domain", "DEMO1"}, {"Leg1.exch", "3"},
        {"Leg1.symbol", "IBM"}, {"Leg1.route", "PAIRS"}, {"Leg1.route225", "PAIRS"},
        {"Leg1.orderno", "ORD-BUY-000000000001"}, {"Leg1.shares", "1000"}, {"Leg1.pending", "700"},
        {"Leg1.price", "0"}, {"Leg1.action", "1"}, {"Leg1.kind", "1"}, {"Leg1.b163", "0"}, {"Leg1.b172", "0"},
        {"Leg1.flags391", "2"}, {"Leg1.flags402", "12"}, {"Leg1.cham", "9:300"}, {"Leg1.whole", "0"},
        {"Leg1.fraction", "0"}, {"Leg1.others", "0"},
        {"Leg2.user", "TRADER1"}, {"Leg2.account", "DEMO2"}, {"Leg2.exch", "4"}, {"Leg2.symbol", "MSFT"},
        {"Leg2.orderno", "ORD-SELL-2"}, {"Leg2.shares", "2000"}, {"Leg2.pending", "2000"}, {"Leg2.price", "30.25"},
        {"Leg2.action", "3"}, {"Leg2.kind", "2"}, {"Leg2.flags391", "2"}, {"Leg2.flags402", "4"},
        {"Leg2.cham", "7:258,9:300"}, {"Leg2.whole", "30"}, {"Leg2.fraction", "2500000"}, {"Leg2.others", "0"},
    };
    for (const auto& e : expect)
        EXPECT_EQ(e.second, d[e.first]) << e.first;

    // Without short sales, no cham picks and a plain SELL: no flags at all.
    PairOrderInput plain = SpreadExample();
    auto p = PeerReads(*m_peer, Build(plain));
    EXPECT_EQ("0", p["Leg1.flags402"]);
    EXPECT_EQ("0", p["Leg2.flags391"]);
    // An empty string here matches both an empty value and an item the peer did not send.
    EXPECT_EQ("", p["Leg2.cham"]);
    EXPECT_EQ("2", p["Leg2.action"]);
    EXPECT_EQ("", p["Leg1.orderno"]);
    EXPECT_EQ("1000", p["Leg1.pending"]);
}

TEST(PairsRoutes, OnlyTheRoutesBothAccountsShare)
{
    // Each entry but the first two has a reason to drop out: NOPAIR has 0 in its last field,
    // HIDDEN and OFF have a nonzero middle field. OFF is also missing from the second list.
    const std::vector<PairRouteInfo> first = {
        {"PAIRS", 0, 0x02}, {"ALGO", 0, 0x02}, {"NOPAIR", 0, 0}, {"HIDDEN", 0x40, 0x02}, {"OFF", 0x02, 0x02}};
    const std::vector<PairRouteInfo> second = {{"ALGO", 0, 0x02}, {"ONLY2", 0, 0x02}, {"PAIRS", 0, 0x02},
                                               {"NOPAIR", 0, 0x02}, {"HIDDEN", 0, 0x02}};
    // NOPAIR and HIDDEN look usable in the second list, so one unsuitable side is enough to
    // exclude a route. The result does not follow the first list's order, where PAIRS precedes
    // ALGO.
    EXPECT_EQ((std::vector<std::string>{"ALGO", "PAIRS"}), PairsSharedRoutes(first, second));
    std::vector<PairRouteInfo> many;
    for (int i = 0; i < 120; ++i)
        many.push_back({"R" + std::to_string(i), 0, 0x02});
    // All 120 routes are shared, but the result stops at 100.
    EXPECT_EQ(100u, PairsSharedRoutes(many, many).size());
    EXPECT_TRUE(PairsSharedRoutes(first, {}).empty());
}
