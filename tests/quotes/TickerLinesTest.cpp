// Ticker lines and board rows from scripted updates: a trade with its highlight, the minimum
// size, a quote without changed words, market makers excluded or filtered, a board row filled
// through the trade path, the primary exchange, the volume texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quotes/TickerLines.h"

namespace {

struct Fixture {
    TickerSettings s;
    tdViewParamsRec c;
    TickerQuote q;
    Fixture() {
        TickerBuiltInSettings(&s);
        TickerSystemDefaults(&c);
        q.symbol = "IBM";
        q.fLast = 10.05f;
        q.fBid = 10.0f;
        q.fAsk = 10.1f;
        q.fPrevTrade = 10.0f;
        q.fPrevClose = 9.5f;
        q.fLastSize = 100;
        q.nLevel2State = 3;
    }
};

TickerUpdate Trade(float fPrice, int nSize, const char* pszExchange = "NAS") {
    TickerUpdate u;
    u.nKind = 0;
    u.fPrice = fPrice;
    u.nSize = nSize;
    u.exchange = pszExchange;
    return u;
}

// Both sides carry the same id. The directions are given by the caller and not worked out from
// prices: 1 up, -1 down, 0 unchanged.
TickerUpdate MarketMaker(const char* pszId, int nBidDir, int nAskDir) {
    TickerUpdate u;
    u.nKind = 20;
    u.bid = {true, nBidDir, pszId, "", 10.0f, 100};
    u.ask = {true, nAskDir, pszId, "", 10.2f, 200};
    return u;
}

TEST(TickerLines, ATradeBetweenBidAndAskGivesTheTradeAndTheHighlight) {
    Fixture f;
    f.s.bHighlightBidAsk = 1;
    std::vector<TickerLine> v = ComposeTickerLines(f.s, f.c, f.q, Trade(10.05f, 100), 0);
    // Stops the test here on a wrong count, since v[0] and v[1] are read below.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_STREQ(v[0].tape.szKind, "T");
    EXPECT_STREQ(v[0].tape.szPrice, "10.05");
    EXPECT_STREQ(v[0].tape.szSize, "100");
    EXPECT_EQ(v[0].tape.acrText[0], f.c.aText[4]) << "up from the trade before";
    EXPECT_EQ(v[0].tape.acrText[1], f.c.aText[1]);
    EXPECT_EQ(v[0].tape.crBack, f.c.aBack[4]);
    EXPECT_EQ(v[1].tape.acrText[2], f.c.aText[4]) << "the highlight in the up colours";
    // Below the minimum size: no line at all.
    f.s.fMinTradeSize = 500;
    // The trade of 100 is under 500, so the highlight line goes along with the trade line.
    EXPECT_TRUE(ComposeTickerLines(f.s, f.c, f.q, Trade(10.05f, 100), 0).empty());
}

TEST(TickerLines, QuotesAndMarketMakers) {
    Fixture f;
    TickerUpdate quote;
    quote.nKind = 10;
    EXPECT_TRUE(ComposeTickerLines(f.s, f.c, f.q, quote, 0).empty()) << "no changed words: no line";
    f.q.bBidChanged = true;
    // The bid of 10.00 is now above 9.90, which gives the up colour 4. The ask is not marked as
    // changed, so one line comes out and not two.
    f.q.fPrevBid = 9.9f;
    std::vector<TickerLine> v = ComposeTickerLines(f.s, f.c, f.q, quote, 0);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_STREQ(v[0].tape.szKind, "Q");
    EXPECT_STREQ(v[0].tape.szPrice, "10.00");
    EXPECT_EQ(v[0].tape.acrText[2], f.c.aText[4]);
    f.s.bShowMMs = 1;
    // ARC and AR give no line even with both sides moving. GSCO with 0, 0 is dropped only while
    // the filter is on; with it off the line comes in colour 6 on both sides.
    struct Case { const char* pszId; int nBid, nAsk; int bFilter; size_t nLines; } cases[] = {
        {"ARC", 1, 1, 1, 0}, {"AR", 1, 1, 1, 0}, {"GSCO", 1, -1, 1, 1}, {"GSCO", 0, 0, 1, 0}, {"GSCO", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        f.s.bFilterL2SizeChanges = c.bFilter;
        std::vector<TickerLine> l = ComposeTickerLines(f.s, f.c, f.q, MarketMaker(c.pszId, c.nBid, c.nAsk), 2);
        ASSERT_EQ(l.size(), c.nLines) << c.pszId << " " << c.nBid << c.bFilter;
        if (l.empty()) continue;
        EXPECT_STREQ(l[0].tape.szKind, c.pszId);
        EXPECT_STREQ(l[0].tape.szPrice, "10.00");
        // On a market maker's line the size column holds the ask price, not a size.
        EXPECT_STREQ(l[0].tape.szSize, "10.20");
        if (c.nBid == 0) {
            EXPECT_EQ(l[0].tape.acrText[2], f.c.aText[6]);
            EXPECT_EQ(l[0].tape.acrText[3], f.c.aText[6]);
        }
    }
    // The filter is off and both sides move, so the state of 2 alone suppresses the line.
    f.q.nLevel2State = 2;
    f.s.bFilterL2SizeChanges = 0;
    EXPECT_TRUE(ComposeTickerLines(f.s, f.c, f.q, MarketMaker("GSCO", 1, 1), 2).empty()) << "no book yet";
}

TEST(TickerLines, BoardRows) {
    Fixture f;
    f.q.dVolume = 999;
    TickerLine row{};
    TickerUpdate quote;
    quote.nKind = 10;
    quote.exchange = "NAS";
    // An empty Last: the first update of any kind goes through the trade path.
    ASSERT_EQ(0, UpdateTickerBoardRow(&row, f.c, f.q, quote));
    EXPECT_STREQ(row.board.szSymbol, "IBM");
    // The quote update sets no price, so the 10.05 comes from the TickerQuote; the net is 10.05 -
    // 9.50 = 0.55.
    EXPECT_STREQ(row.board.szLast, "10.05");
    EXPECT_STREQ(row.board.szNet, "0.55");
    EXPECT_EQ(row.board.crNet, f.c.aText[4]);
    EXPECT_STREQ(row.board.szVolume, "999.000000");
    EXPECT_STREQ(row.board.aszTradeSize[0], "100s");
    f.q.dVolume = 1234567;
    ASSERT_EQ(0, UpdateTickerBoardRow(&row, f.c, f.q, Trade(10.05f, 100)));
    EXPECT_STREQ(row.board.szVolume, "1.23M");
    EXPECT_STREQ(row.board.aszTradeSize[1], "100s") << "the trades shift";
    // A primary-exchange symbol takes its own exchange's trades only.
    f.q.nMarketCode = 13;
    // Copied before the quote's last becomes 11, to show that the refused NAS trade leaves 10.05
    // in the row.
    TickerLine before = row;
    f.q.fLast = 11;
    EXPECT_EQ(-1, UpdateTickerBoardRow(&row, f.c, f.q, Trade(11, 100, "NAS")));
    EXPECT_STREQ(row.board.szLast, before.board.szLast);
    EXPECT_EQ(0, UpdateTickerBoardRow(&row, f.c, f.q, Trade(11, 100, "NYS")));
    EXPECT_STREQ(row.board.szLast, "11.00");
    // A new row from the quote values, once.
    TickerLine fresh{};
    FillTickerBoardRow(&fresh, f.c, f.q);
    EXPECT_STREQ(fresh.board.szLast, "11.00");
    EXPECT_STREQ(fresh.board.szBSxAS, "0x0");
    // Filling from quote values gives a last price but enters no trade in the row's trade list.
    EXPECT_EQ(fresh.board.trades[0].szPrice[0], 0);
}

} // namespace
