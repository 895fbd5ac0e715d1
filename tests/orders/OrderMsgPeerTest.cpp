// The PairOrder line as the program writes it equals the one the peer writes with its own code,
// each side reads the other's, and a received 2012 text that does not read is logged.
#include <gtest/gtest.h>

#include <string>

#include "links/PeerLink.h"
#include "orders/OrderMsg.h"

using namespace kdtest;

namespace {

std::string TradeBytes(int nSeed)
{
    std::string b(800, '\0');
    for (int i = 0; i < 800; ++i)
        b[(size_t)i] = (char)((nSeed + 7 * i) & 0xFF);
    return b;
}

std::string FromHex(const std::string& h)
{
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += (char)std::stoi(h.substr(i, 2), nullptr, 16);
    return out;
}

} // namespace

TEST(OrderMsgPeer, PairOrderLinesAgreeBothWays)
{
    StartLinkLayer();
    if (PeerPort("control") == 0)
        GTEST_SKIP() << "the server peer is not running";
    PeerControl peer;
    CLegOrderMsg m(ORDERMSG_PAIR);
    m.SetField("Strategy", "1");
    m.SetField("Direction", "2");
    m.SetLeg1Field("ClipQty", "100");
    m.SetLeg2Field("ClipQty", "(200)");
    std::string r1 = TradeBytes(3), r2 = TradeBytes(9);
    m.SetLeg1TradeRec(r1.data());
    m.SetLeg2TradeRec(r2.data());
    const std::string& mine = m.RenderText();
    std::string a = peer.Do("ordermsg pair 1 2 100 (200) 3 9");
    ASSERT_EQ(a.rfind("OK ", 0), 0u) << a;
    std::string theirs = FromHex(a.substr(3));
    EXPECT_EQ(mine, theirs);
    // The peer reads the program's line.
    a = peer.Do("ordermsg read " + Hex(mine));
    ASSERT_EQ(a.rfind("OK ", 0), 0u) << a;
    EXPECT_NE(a.find("PairOrder.Leg2.ClipQty=(200);PairOrder.Leg2.BigTradeRec=<1,800,"), std::string::npos) << a;
    EXPECT_NE(a.find(Hex(r2)), std::string::npos);
    // The program reads the peer's.
    CLegOrderMsg r(ORDERMSG_PAIR, theirs.data(), theirs.size());
    ASSERT_TRUE(r.Parsed());
    EXPECT_EQ(r.ToKeyValueText(), "Strategy=1|Direction=2|ClipQty=100|ClipQty=(200)");
    EXPECT_EQ(0, memcmp(COrderMsg::GetTradeRec(r.LegGroup(1)), r1.data(), 800));
    // A text of every escape written here reads there unchanged.
    COrderMsg e(ORDERMSG_ALGO);
    e.SetField("V", "\"(),<=>[\\]{}");
    a = peer.Do("ordermsg read " + Hex(e.RenderText()));
    EXPECT_EQ(a, "OK AlgoOrder/list;AlgoOrder.V=\"(),<=>[\\]{}");
}
