// "TradeDefaults.def": defaults of missing keys, keys from region and listing, limits, tooltips.
#include "DefaultsFixture.h"

namespace {

// Checks how a trade defaults record is filled from a definition file. The tests write a small
// file into a temporary installation, read it into a TradeDefaults and compare counts, fields and
// exchange keys with the text or, for absent keys, with the defaults. The last test leaves the
// record aside and reads single texts by key.
TEST(DefFile, MissingFileLeavesTheRecordAndNoSetupGivesNoTables) {
    kdtest::InstallDir dir;
    TradeDefaults r;
    // One market beforehand tells the two outcomes apart: a missing file returns -1 and keeps it,
    // a file without [SETUP] returns 0 and drops it.
    ASSERT_TRUE(TdSetMarketCount(&r, 1));
    EXPECT_EQ(-1, ReadTradeDefaultsDef(&r));
    EXPECT_EQ(1, r.nMarkets);
    dir.Write("TradeDefaults.def", "[OTHER]\nx=1\n");
    EXPECT_EQ(0, ReadTradeDefaultsDef(&r));
    EXPECT_EQ(0, r.nMarkets);
    EXPECT_EQ(0, r.nExchanges);
}

TEST(DefFile, MarketDefaultsAndValues) {
    kdtest::InstallDir dir;
    dir.Write("TradeDefaults.def",
              "[SETUP]\nNumMarkets=3\nNumExchanges=0\n"
              "[MARKET_0]\nMarketName=\"Equities\"\nSizeDefNum=-2147483648\nUseMinPriceInc=2\nPriceDecNum=0.05\n"
              "[MARKET_1]\nMarketName=A very long market name\nTabOrder=5\nUseMinPriceInc=1\nSizeIncNum=100\n"
              "[MARKET_2]\nPriceFrameEdtFld1=-3\nMarketName=\"Opt on Futures\"\n");
    TradeDefaults r;
    ASSERT_EQ(0, ReadTradeDefaultsDef(&r));
    ASSERT_EQ(3, r.nMarkets);
    const tdMarketDefaultsRec* m = r.pMarkets;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(10, m[i].bMarker);
    EXPECT_STREQ("Equities", m[0].MarketName);
    EXPECT_EQ(INT32_MIN, m[0].SizeDefNum);       // may be left empty on the market page
    EXPECT_EQ(0, m[0].UseMinPriceInc);           // 2 is not 1
    EXPECT_FLOAT_EQ(0.05f, m[0].PriceDecNum);
    EXPECT_FLOAT_EQ(0.015625f, m[0].PriceFracNum);
    // Without a TabOrder key the market's own index is used: 0 here and 2 for market 2, while
    // market 1 takes its 5 from the file.
    EXPECT_EQ(0, m[0].TabOrder);
    EXPECT_EQ(0, m[1].AutoPriceInc);
    EXPECT_EQ(5, m[1].TabOrder);
    EXPECT_EQ(1, m[1].UseMinPriceInc);
    EXPECT_EQ(100, m[1].SizeIncNum);
    EXPECT_STREQ("A very long ma", m[1].MarketName); // 14 characters
    EXPECT_EQ(1, m[2].AutoPriceInc);             // market 2 defaults to automatic increments
    EXPECT_EQ(2, m[2].TabOrder);
    EXPECT_EQ(-3, m[2].PriceFrameEdtFld1);
    EXPECT_STREQ("Opt on Futures", m[2].MarketName);  // 14 characters between quotes
    EXPECT_FLOAT_EQ(0.01f, m[2].PriceDecNum);
}

TEST(DefFile, ExchangeKeysFromRegionAndListing) {
    kdtest::InstallDir dir;
    dir.Write("TradeDefaults.def",
              "[SETUP]\nNumMarkets=0\nNumExchanges=4\n"
              "[EXCHANGE_0]\nExchangeID=12\nRegion=\"s\"\nRoute=\"ROUTE\"\nEnableRoute=5\nAccount=\"Margin123\"\n"
              "[EXCHANGE_1]\nExchangeID=12\n"
              "[EXCHANGE_2]\nExchangeID=70000\nSelectiveRoute=\",A,B,\"\n"
              "[EXCHANGE_3]\nExchangeID=70000\nListingExchange=\"N\"\nMarketIndex=3\n");
    TradeDefaults r;
    ASSERT_EQ(0, ReadTradeDefaultsDef(&r));
    ASSERT_EQ(4, r.nExchanges);
    // Region 's' (0x73) goes into bits 16 to 23 above the id: 12 is 0x000C, giving 0x0073000C.
    EXPECT_EQ(0x0073000Cu, tdtest::Key(r.pExchanges[0]));
    EXPECT_EQ(12u, tdtest::Key(r.pExchanges[1]));
    EXPECT_EQ(70000u, tdtest::Key(r.pExchanges[2]));
    // A listing letter goes into the top byte and the id keeps its low 16 bits: 70000 becomes 4464
    // (0x1170), the key 0x4E001170. With neither region nor listing, as in entry 2, 70000 stays
    // whole.
    EXPECT_EQ((70000u & 0xFFFF) | (uint32_t('N') << 24), tdtest::Key(r.pExchanges[3]));
    EXPECT_EQ(1, r.pExchanges[0].EnableRoute);
    EXPECT_EQ(10, r.pExchanges[0].bMarker);
    EXPECT_STREQ("Margin", r.pExchanges[0].Account);   // 6 characters
    EXPECT_STREQ(",A,B,", r.pExchanges[2].SelectiveRoute);
    EXPECT_EQ(3, r.pExchanges[3].MarketIndex);
}

TEST(DefFile, TooManyEntriesFailAfterTheMarkets) {
    kdtest::InstallDir dir;
    // The largest accepted counts are 23 markets and 47 exchanges. Markets are set first, so 48
    // exchanges fail with 2 markets already in the record, while 24 markets fail with none.
    // Negative counts act as zero.
    struct { const char* setup; int result; int markets; } k[] = {
        {"[SETUP]\nNumMarkets=2\nNumExchanges=48\n", -2, 2},
        {"[SETUP]\nNumMarkets=24\nNumExchanges=1\n", -2, 0},
        {"[SETUP]\nNumMarkets=23\nNumExchanges=47\n", 0, 23},
        {"[SETUP]\nNumMarkets=-4\nNumExchanges=-1\n", 0, 0},
    };
    for (const auto& c : k) {
        dir.Write("TradeDefaults.def", c.setup);
        TradeDefaults r;
        EXPECT_EQ(c.result, ReadTradeDefaultsDef(&r)) << c.setup;
        EXPECT_EQ(c.markets, r.nMarkets) << c.setup;
    }
}

TEST(DefFile, TooltipsBreakLinesAndLabelsFallBack) {
    kdtest::InstallDir dir;
    // The doubled backslash puts a backslash and an n into the file, not a line feed; the reader
    // turns the pair into one.
    dir.Write("TradeDefaults.def", "[TOOLTIPS]\nTip=first\\nsecond\n[MARKET_1]\nSizeFrameLabel=Lots\n");
    char sz[600];
    ReadTooltipText("Tip", sz, sizeof sz);
    EXPECT_STREQ("first\nsecond", sz);
    ReadTooltipText("None", sz, sizeof sz);
    EXPECT_STREQ("", sz);
    ReadMarketLabel(1, "SizeFrameLabel", "Size", sz, sizeof sz);
    EXPECT_STREQ("Lots", sz);
    ReadMarketLabel(0, "SizeFrameLabel", "Size", sz, sizeof sz);
    EXPECT_STREQ("Size", sz);
}

} // namespace
