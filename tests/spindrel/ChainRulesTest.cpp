// The option chain's rules without windows: exchange and strike colours, the at-the-money
// shading, the sides of a clicked cell, conversion and reversal legs, and an option's quote
// copied into its row.
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OptionChainPane.h"
#include "TradeStrategy.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "SpindrelTestUtil.h"

namespace {

// Builds a row holding only its identity: symbol, side, strike and expiration as a yyyymmdd
// number. Quote fields stay zero until LoadOptionRowQuote fills them.
tdOptionRow OptionRow(const char* pszSymbol, int nSide, float fStrike, int nExp)
{
    tdOptionRow r;
    // Without the clear, the fields not set below would hold stack garbage, and the later check
    // for a null Underlyer slot would mean nothing.
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%s", pszSymbol);
    r.nSide = nSide;
    r.Strike = fStrike;
    r.lExpDate = nExp;
    return r;
}

} // namespace

TEST(ChainRules, ExchangeLettersAndTheStrikeCell)
{
    // The lookup is case-sensitive: 'a' gives 8 but 'A' gives 0, like any other letter without an
    // entry and the terminator.
    const struct { char c; int n; } letters[] = {
        {'a', 8}, {'b', 16}, {'c', 7}, {'i', 10}, {'p', 9}, {'x', 11}, {'z', 0}, {'d', 0}, {'A', 0}, {0, 0},
    };
    for (auto& l : letters)
        EXPECT_EQ(l.n, ChainExchangeEntry(l.c)) << l.c;
    // Equal bid and ask give 12, bid below ask 13, bid above ask 14. A zero on either side must
    // win over the comparison, or 0 against 1.10 would come out as 13.
    const struct { float bid, ask; int n; } quotes[] = {
        {1.10f, 1.10f, 12}, {1.10f, 1.20f, 13}, {1.20f, 1.10f, 14}, {0, 1.10f, 0}, {1.10f, 0, 0},
    };
    for (auto& q : quotes)
        EXPECT_EQ(q.n, StrikeCellEntry(q.bid, q.ask)) << q.bid << " " << q.ask;
}

TEST(ChainRules, AtTheMoneyBracketAndItsShades)
{
    // Strikes ascend. 101 falls between 100 and 102.5, so those two get 19, their outer neighbours
    // 20 and the next ones 21.
    const float k[] = {95, 97.5f, 100, 102.5f, 105, 107.5f};
    int e[6];
    float lo = 0, hi = 0;
    ASSERT_TRUE(ChainAtmEntries(k, 6, 101, e, &lo, &hi));
    EXPECT_EQ((std::vector<int>{21, 20, 19, 19, 20, 21}), std::vector<int>(e, e + 6));
    EXPECT_EQ(100, lo);
    EXPECT_EQ(102.5f, hi);
    // 101.5 lies inside the bracket (the pane shades again only outside it); 103 moves it.
    EXPECT_TRUE(lo < 101.5f && 101.5f < hi);
    ASSERT_TRUE(ChainAtmEntries(k, 6, 103, e, &lo, &hi));
    // The shades reach three strikes to each side: below 103 they are 102.5, 100 and 97.5, which
    // leaves 95 at 0. Above it the list ends after two.
    EXPECT_EQ((std::vector<int>{0, 21, 20, 19, 19, 20}), std::vector<int>(e, e + 6));
    EXPECT_EQ(102.5f, lo);
    // No strike above the underlying: no shading; the first strike above it: the bracket is
    // that strike twice.
    EXPECT_FALSE(ChainAtmEntries(k, 6, 110, e, &lo, &hi));
    // The array still held the shades for 103, so this shows that a failed call clears the entries
    // too.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0}), std::vector<int>(e, e + 6));
    ASSERT_TRUE(ChainAtmEntries(k, 6, 90, e, &lo, &hi));
    EXPECT_EQ(95, lo);
    EXPECT_EQ(95, hi);
    // With the bracket on one strike, 19 appears once and the shades run upward only.
    EXPECT_EQ((std::vector<int>{19, 20, 21, 0, 0, 0}), std::vector<int>(e, e + 6));
}

TEST(ChainRules, SidesOfAClickedCell)
{
    EXPECT_STREQ("Sell to Open", ChainClickSide(CHAIN_FLD_BID, false));
    EXPECT_STREQ("Buy to Open", ChainClickSide(CHAIN_FLD_ASK, false));
    EXPECT_STREQ("Buy to Open", ChainClickSide(CHAIN_FLD_BID, true));
    EXPECT_STREQ("", ChainClickSide(CHAIN_FLD_LAST, false));
    for (int f : {CHAIN_FLD_BID, CHAIN_FLD_BID_SIZE, CHAIN_FLD_CBID_SIZE})
        EXPECT_STREQ("SO", ChainLegSide(f)) << f;
    // Whatever is not a bid field falls to BO, even 0, whereas ChainClickSide gives an empty
    // string for the last price. The casts give the list one element type beside the plain 0.
    for (int f : {(int)CHAIN_FLD_ASK, (int)CHAIN_FLD_LAST, (int)CHAIN_FLD_STRIKE, 0})
        EXPECT_STREQ("BO", ChainLegSide(f)) << f;
}

TEST(ChainRules, ConversionAndReversalLegs)
{
    TempFolder tmp;
    tdOptionRow call = OptionRow("XYZCJ", OPTION_ROW_CALL, 50, 20150320);
    tdOptionRow put = OptionRow("XYZOJ", OPTION_ROW_PUT, 50, 20150320);
    TradeStrategyRec legs[3];
    // A conversion buys the put, sells the call and buys the stock. The legs come in the order
    // bought option, sold option, stock. The description takes the month and the last digit of the
    // year, so 20150320 becomes MAR5.
    ASSERT_EQ(3, BuildConvRevLegs(call, put, true, "XYZ", 7, 0, 10, legs));
    EXPECT_STREQ("XYZOJ", legs[0].szSymbol);
    EXPECT_STREQ("BO", legs[0].szSide);
    EXPECT_STREQ("XYZ MAR5 50.00 PUT", legs[0].szDescription);
    EXPECT_STREQ("XYZCJ", legs[1].szSymbol);
    EXPECT_STREQ("SO", legs[1].szSide);
    EXPECT_STREQ("XYZ MAR5 50.00 CALL", legs[1].szDescription);
    EXPECT_EQ(TRADE_LEG_STOCK, legs[2].iOptionType);
    EXPECT_EQ(100, legs[2].iRatio) << "multiplier 0 gives 100";
    EXPECT_STREQ("Buy", legs[2].szSide);
    EXPECT_STREQ("XYZ", legs[2].szSymbol);
    EXPECT_EQ(7, legs[2].iTaskSymId);
    EXPECT_EQ(0, legs[2].iAmount);
    // The reversal swaps the option legs and sells the stock; a nonzero multiplier, here 10,
    // becomes the stock ratio as it is.
    ASSERT_EQ(3, BuildConvRevLegs(call, put, false, "XYZ", 7, 10, 10, legs));
    EXPECT_STREQ("XYZCJ", legs[0].szSymbol) << "a reversal buys the call";
    EXPECT_STREQ("Sell", legs[2].szSide);
    EXPECT_EQ(10, legs[2].iRatio);
    // A row that is neither a call nor a put builds nothing.
    tdOptionRow bad = OptionRow("XYZ", 0, 50, 20150320);
    EXPECT_EQ(0, BuildConvRevLegs(call, bad, true, "XYZ", 7, 0, 10, legs));
}

TEST(ChainRules, AnOptionsQuoteInItsRow)
{
    // The table must exist before AddSymbol. The index has to be above 0 because
    // LoadOptionRowQuote takes 0 as no symbol.
    ASSERT_EQ(0, InitSymbolTable());
    int n = AddSymbol("XYZCJ", 0);
    ASSERT_GT(n, 0);
    tdQBufRec& q = QBuf[n];
    q.fBid = 1.1f;
    q.fAsk = 1.2f;
    q.fLast = 1.15f;
    // Sizes reach the row in whole hundreds, rounded down: 250 becomes 2 and 999 becomes 9. In the
    // combined text the bid size is padded to four characters.
    q.fBidsize = 250;
    q.fAsksize = 999;
    q.fPrev = 1.0f;
    q.fMultiplier = 100;
    RecordArray list;
    RecordArrayInit(&list);
    RecordArraySetup(&list, sizeof(RootEntry), 4);
    // The $CASH$ entry carries an amount, 12.5, that goes to dCashAmount; the stock entry carries
    // a quantity, 100. The stock stays at index 1, matching its place in the list.
    RootEntry cash = {0, "$CASH$", 0, {}, 12.5}, stock = {0, "XYZ", 100, {}, 0};
    RecordArrayAppend(&list, &cash);
    RecordArrayAppend(&list, &stock);
    q.pRootList = &list;
    tdOptionRow r = OptionRow("XYZCJ", OPTION_ROW_CALL, 50, 20150320);
    LoadOptionRowQuote(&r, n);
    EXPECT_EQ(n, r.iTmp);
    EXPECT_EQ(2, r.BidSize);
    EXPECT_EQ(9, r.AskSize);
    EXPECT_STREQ("   2x9", r.BidxAsk);
    EXPECT_FLOAT_EQ(1.15f, r.fLast);
    EXPECT_FLOAT_EQ(100, r.fMult);
    EXPECT_DOUBLE_EQ(12.5, r.dCashAmount);
    EXPECT_EQ(nullptr, r.Underlyer[0].pszSymbol) << "the cash entry keeps its slot empty";
    EXPECT_STREQ("XYZ", r.Underlyer[1].pszSymbol);
    EXPECT_EQ(100, r.Underlyer[1].nQuantity);
    // No index or no row: nothing.
    tdOptionRow before = r;
    LoadOptionRowQuote(&r, 0);
    LoadOptionRowQuote(nullptr, n);
    EXPECT_EQ(0, memcmp(&before, &r, sizeof r));
    // The quote record points at a list local to this test, so the pointer is dropped before the
    // list and then the table are freed.
    q.pRootList = nullptr;
    RecordArrayFree(&list);
    FreeSymbolTable();
}
