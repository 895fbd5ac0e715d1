// The book pane's arithmetic: an exchange row from the legs' quotes, its finish, "Smart" and the
// implied depth of market from the legs' ladders.
#include <gtest/gtest.h>

#include "BookMath.h"

namespace {

TOPBOOKWINTBL Row(const BookLeg* p, int n, int nQuantity = 1, bool bZero = false)
{
    TOPBOOKWINTBL r = {};
    BookLeg legs[5];
    for (int i = 0; i < n; ++i) {
        legs[i] = p[i];
        CheckLegSide(&legs[i].fBid, &legs[i].nBidSize, legs[i].fRatio, bZero);
        CheckLegSide(&legs[i].fAsk, &legs[i].nAskSize, legs[i].fRatio, bZero);
    }
    SumBookRow(legs, n, bZero, &r);
    FinishBookRow(&r, bZero, nQuantity);
    return r;
}

} // namespace

TEST(BookMath, ExchangeRowsOfTheVerticalSpreadAStockLegAndQuantityZero)
{
    // Bought 2.00 x 2.20 (30 x 20), sold 1.00 x 1.10 (50 x 40): 0.90 x 30 and 1.20 x 20.
    const BookLeg v[2] = {{'B', 1, 2.00f, 2.20f, 30, 20}, {'S', 1, 1.00f, 1.10f, 50, 40}};
    TOPBOOKWINTBL r = Row(v, 2);
    EXPECT_NEAR(0.90f, r.fBid, 1e-5);
    EXPECT_EQ(30, r.iBidSize);
    EXPECT_NEAR(1.20f, r.fAsk, 1e-5);
    EXPECT_EQ(20, r.iAskSize);
    EXPECT_NEAR(1.05f, r.fMid, 1e-5);
    // Quantity 0 shows every size 0, the prices stay.
    r = Row(v, 2, 0);
    EXPECT_EQ(0, r.iBidSize);
    EXPECT_EQ(0, r.iAskSize);
    EXPECT_NEAR(0.90f, r.fBid, 1e-5);
    // A stock leg in lots of 100: 100 shares per spread is a ratio of 1.00 and its lots count.
    const BookLeg s[2] = {{'B', 1, 2.00f, 2.20f, 30, 20}, {'B', 1.0f, 50.00f, 50.10f, 12, 7}};
    r = Row(s, 2);
    EXPECT_NEAR(52.00f, r.fBid, 1e-4);
    EXPECT_EQ(12, r.iBidSize);
    EXPECT_EQ(7, r.iAskSize);
    // A side of a leg without a price (or with a size below the ratio) makes the side missing.
    const BookLeg m[2] = {{'B', 2, 2.00f, 2.20f, 1, 20}, {'S', 1, 1.00f, 1.10f, 50, 40}};
    r = Row(m, 2);
    EXPECT_EQ(kNoPrice, r.fBid);
    EXPECT_EQ(-kNoPrice, r.fHiddenBid);
    EXPECT_EQ(0, r.iBidSize);
    EXPECT_EQ(kNoPrice, r.fMid);
    EXPECT_NEAR(3.40f, r.fAsk, 1e-5);
}

TEST(BookMath, SmartTakesTheBestExchangeWithTheLargerSizeOnEqualPrices)
{
    TOPBOOKWINTBL rows[3] = {};
    for (auto& r : rows) r.fHiddenBid = -kNoPrice, r.fHiddenAsk = kNoPrice;
    rows[0].fHiddenBid = 1.00f, rows[0].iHiddenBidSize = 10;
    rows[1].fHiddenBid = 1.00f, rows[1].iHiddenBidSize = 10;
    rows[2].fHiddenAsk = 1.20f, rows[2].iHiddenAskSize = 5;
    TOPBOOKWINTBL smart = {};
    int b = -1, a = -1;
    SmartBookRow(rows, &smart, &b, &a);
    EXPECT_EQ(0, b); // equal sizes: ISE
    EXPECT_EQ(2, a);
    rows[1].iHiddenBidSize = 20;
    SmartBookRow(rows, &smart, &b, &a);
    EXPECT_EQ(1, b); // the larger size: CBOE
    EXPECT_EQ(20, smart.iHiddenBidSize);
    EXPECT_FLOAT_EQ(1.20f, smart.fHiddenAsk);
}

TEST(BookMath, ImpliedDepthFromTheLegsLadders)
{
    // Bought: bids 2.00 (30), 1.95 (20); asks 2.20 (20), 2.25 (40).
    // Sold:   bids 1.00 (50), 0.95 (10); asks 1.10 (40), 1.15 (30).
    const DepthLevel bBid[] = {{2.00f, 30}, {1.95f, 20}}, bAsk[] = {{2.20f, 20}, {2.25f, 40}};
    const DepthLevel sBid[] = {{1.00f, 50}, {0.95f, 10}}, sAsk[] = {{1.10f, 40}, {1.15f, 30}};
    const DepthLeg legs[2] = {{1, 1, bBid, 2, bAsk, 2}, {2, 1, sBid, 2, sAsk, 2}};
    MARKETDEPTHWINTBL rows[10];
    const int n = ImpliedDepth(legs, 2, rows, 10);
    ASSERT_GE(n, 2);
    // First row: 2.00 - 1.10 = 0.90 for min(30, 40); 2.20 - 1.00 = 1.20 for min(20, 50).
    EXPECT_NEAR(0.90f, rows[0].fImplBid, 1e-5);
    EXPECT_EQ(30, rows[0].fImplBidSize);
    EXPECT_NEAR(1.20f, rows[0].fImplAsk, 1e-5);
    EXPECT_EQ(20, rows[0].fImplAskSize);
    EXPECT_EQ(1, rows[0].iBidSign);
    EXPECT_EQ(1, rows[0].iAskSign);
    // Second: the limiting ladders moved (the bought bid to 1.95, cumulative 50; the bought ask
    // to 2.25, cumulative 60): 1.95 - 1.10 = 0.85 for 40, 2.25 - 1.00 = 1.25 for 50.
    EXPECT_NEAR(0.85f, rows[1].fImplBid, 1e-5);
    EXPECT_EQ(40, rows[1].fImplBidSize);
    EXPECT_NEAR(1.25f, rows[1].fImplAsk, 1e-5);
    EXPECT_EQ(50, rows[1].fImplAskSize);
    // A credit (both implied prices below 0) swaps the sides, both signs -1.
    const DepthLevel cBid[] = {{0.50f, 10}}, cAsk[] = {{0.60f, 10}};
    const DepthLevel dBid[] = {{1.50f, 10}}, dAsk[] = {{1.60f, 10}};
    const DepthLeg credit[2] = {{1, 1, cBid, 1, cAsk, 1}, {2, 1, dBid, 1, dAsk, 1}};
    ASSERT_EQ(1, ImpliedDepth(credit, 2, rows, 10));
    EXPECT_NEAR(0.90f, rows[0].fImplBid, 1e-5); // |0.60 - 1.50|
    EXPECT_NEAR(1.10f, rows[0].fImplAsk, 1e-5); // |0.50 - 1.60|
    EXPECT_EQ(-1, rows[0].iBidSign);
    EXPECT_EQ(-1, rows[0].iAskSign);
    // No ladders, no rows.
    EXPECT_EQ(0, ImpliedDepth(nullptr, 0, rows, 10));
}
