// The look-ups as tables over a record and over symbols of the feed's symbol table.
#include "DefaultsFixture.h"

#include "defaults/TdLookups.h"
#include "feed/Feed.h"

namespace {

// Each test starts from a record with the flat fields filled in and no exchange or market entries;
// a test that needs entries sets their count first.
struct Lookups : ::testing::Test {
    TradeDefaults r;
    void SetUp() override {
        strcpy(r.Flat.Nyse.szRoute, "LEGACY");
        strcpy(r.Flat.Nyse.szSubRoute, "LTYPE");
        strcpy(r.Flat.szAfterHoursNyse, "LAH");
        strcpy(r.Flat.aszType[3], "Cash");
        r.Flat.Nyse.wEnableRoute = 1;
    }
};

// With no entry for the exchange, the route, order type, after-hours route and enable flag come
// from the flat fields, while the look-ups without such a field give a null pointer that callers
// must expect. The flat szSubRoute answers as the order type, not as the sub-route.
TEST_F(Lookups, WithoutEntriesTheLegacyNyseFieldsAnswer) {
    EXPECT_STREQ("LEGACY", GetExchangeRoute(&r, 15, 0, 0));
    EXPECT_STREQ("LTYPE", GetExchangeOrderType(&r, 15, 0, 0));
    EXPECT_STREQ("LAH", GetExchangeAfterHours(&r, 15, 0, 0));
    EXPECT_EQ(nullptr, GetExchangeSubRoute(&r, 15, 0, 0));
    EXPECT_EQ(nullptr, GetExchangeExpiration(&r, 15, 0, 0));
    EXPECT_EQ(nullptr, GetExchangeAHrsSubRoute(&r, 15, 0, 0));
    EXPECT_EQ(1, GetExchangeRouteEnabled(&r, 15, 0, 0));
    EXPECT_STREQ("Cash", ExchangeAccount(&r, nullptr));
    EXPECT_FALSE(ExchangeHasOrderType(&r, nullptr));
    EXPECT_EQ(-1, ExchangeMarketIndex(nullptr));
    EXPECT_EQ(0, ExchangeVolTypeCode(nullptr));
    EXPECT_EQ(nullptr, ExchangeSelectiveRoutes(nullptr));
}

TEST_F(Lookups, EntriesAnswerForThemselves) {
    ASSERT_TRUE(TdSetExchangeCount(&r, 1));
    // Taken after the count is set, since the table has no entry to refer to before that.
    tdExchangeDefaultsRec& e = r.pExchanges[0];
    TdSetExchangeKey(&e, 15);
    strcpy(e.Route, "ISLD");
    strcpy(e.SubRoute, "SUB");
    strcpy(e.Type, "LMT");
    // Names are matched whole between commas: "CD" is found in ",AB,CD," but "C" is not.
    strcpy(e.SelectiveRoute, ",AB,CD,");
    e.VolTypeCode = 2;
    EXPECT_STREQ("ISLD", GetExchangeRoute(&r, 15, ' ', 0));
    EXPECT_STREQ("SUB", GetExchangeSubRoute(&r, 15, 0, 0));
    // The entry's own flag, still 0, counts here, although the flat field says 1.
    EXPECT_EQ(0, GetExchangeRouteEnabled(&r, 15, 0, 0));
    EXPECT_TRUE(ExchangeHasOrderType(&r, &e));
    EXPECT_EQ(2, ExchangeVolTypeCode(&e));
    EXPECT_TRUE(IsSelectiveRoute(&e, "CD"));
    EXPECT_TRUE(IsSelectiveRoute(&e, "AB"));
    EXPECT_FALSE(IsSelectiveRoute(&e, "C"));
    EXPECT_FALSE(IsSelectiveRoute(&e, nullptr));
    EXPECT_FALSE(IsSelectiveRoute(nullptr, "CD"));
}

TEST_F(Lookups, MarketIndexFallBacks) {
    // Exchange 19 gives 2 with four markets but 1 with two. Exchanges 16 and 12 give 1 even when
    // there are no markets, so the result may lie outside the table and must not index pMarkets
    // unchecked.
    struct { int exchange; int markets; int want; } k[] = {
        {19, 2, 1}, {19, 4, 2}, {16, 0, 1}, {28, 3, 2}, {12, 0, 1}, {13, 4, 0}, {99, 1, 0},
    };
    for (const auto& c : k) {
        ASSERT_TRUE(TdSetMarketCount(&r, c.markets));
        EXPECT_EQ(c.want, GetExchangeMarketIndex(&r, c.exchange, 0, 0)) << c.exchange << "/" << c.markets;
    }
    ASSERT_TRUE(TdSetExchangeCount(&r, 1));
    // One market is left from the last case of the loop, so 0 is the single valid index for the
    // entry.
    TdSetExchangeKey(&r.pExchanges[0], 19);
    r.pExchanges[0].MarketIndex = 0;
    EXPECT_EQ(0, GetExchangeMarketIndex(&r, 19, 0, 0));     // a valid index of the entry
    r.pExchanges[0].MarketIndex = 9;
    EXPECT_EQ(1, GetExchangeMarketIndex(&r, 19, 0, 0));     // out of range: the fall-back
}

// An index outside the table, -1 or 3 here, yields a default instead of reading an entry. Symbols
// that end in '#' after at least one other character use market 1, and IBM on exchange 13 uses
// market 0.
TEST_F(Lookups, MarketValuesAndTheirFallBacks) {
    EXPECT_EQ(1, GetMarketDefaultSize(&r, 0));
    EXPECT_EQ(1000, GetMarketMaxSize(&r, -1));
    EXPECT_EQ(1, GetMarketSizeIncrement(&r, 3));
    EXPECT_EQ(0, GetMarketShowSize(&r, 0));
    EXPECT_DOUBLE_EQ(0.01, GetMarketPriceIncrement(&r, 0));
    EXPECT_EQ(1000, SymbolMaxSize(&r, "IBM", 13, 0, 0));
    EXPECT_DOUBLE_EQ(0.015625, SymbolFracIncrement(&r, "IBM", 13, 0, 0));
    ASSERT_TRUE(TdSetMarketCount(&r, 2));
    r.pMarkets[0].SizeMaxNum = 5000;
    r.pMarkets[1].SizeMaxNum = 50;
    r.pMarkets[1].UseMinPriceInc = 1;
    r.pMarkets[0].PriceDecNum = 0.05f;
    EXPECT_EQ(5000, GetMarketMaxSize(&r, 0));
    EXPECT_EQ(50, SymbolMaxSize(&r, "ABC#", 0, 0, 0));
    EXPECT_EQ(5000, SymbolMaxSize(&r, "#", 0, 0, 0));       // "#" alone is no option
    EXPECT_TRUE(UsesOptionMinPriceInc(&r, "ABC#"));
    EXPECT_FALSE(UsesOptionMinPriceInc(&r, "#"));
    // The increment is kept as a float, and 0.05f is not exactly 0.05, hence the tolerance.
    EXPECT_NEAR(0.05, SymbolPriceIncrement(&r, "IBM", 13, 0, 0), 1e-7);
    // The automatic increment takes precedence over the 0.05 of the entry.
    r.pMarkets[0].AutoPriceInc = 1;
    EXPECT_DOUBLE_EQ(0.01, SymbolPriceIncrement(&r, "IBM", 13, 0, 0));
    EXPECT_DOUBLE_EQ(0.01, SymbolFracIncrement(&r, "IBM", 13, 0, 0));
}

TEST_F(Lookups, SymbolsOfTheSymbolTableBringTheirExchange) {
    ASSERT_EQ(0, InitSymbolTable());
    ASSERT_TRUE(TdSetMarketCount(&r, 3));
    ASSERT_TRUE(TdSetExchangeCount(&r, 2));
    // The key packs the exchange into the low word and the region character above it: 0x10 is 16
    // and 0x6E is 'n'.
    TdSetExchangeKey(&r.pExchanges[0], 0x006E0010);  // 16, region 'n'
    r.pExchanges[0].MarketIndex = 2;
    TdSetExchangeKey(&r.pExchanges[1], 15);
    r.pExchanges[1].MarketIndex = 0;
    int i = AddSymbol("CLZ6", 0);
    ASSERT_GT(i, 0);
    QBuf[i].cExchange = 16;
    QBuf[i].cRegion = 'n';
    int j = AddSymbol("MSFT", 0);
    ASSERT_GT(j, 0);
    QBuf[j].cExchange = 15;
    // With exchange 0 a known symbol supplies its own: CLZ6 has 16 and 'n', which matches the
    // first entry and gives its market 2. An unknown symbol without an exchange ends at 0, and "#"
    // alone is no option, so exchange 28 decides and gives 2 with three markets.
    struct { const char* symbol; int exchange; int want; } k[] = {
        {"CLZ6", 0, 2},      // the symbol's own exchange and region
        {"MSFT", 0, 0},
        {"ABC#", 0, 1},      // options without a look-up
        {"", 0, 0},
        {"", 19, 2},         // no symbol: the exchange given
        {"NOPE", 0, 0},
        {"#", 28, 2},
    };
    for (const auto& c : k) EXPECT_EQ(c.want, FindSymbolMarket(&r, c.symbol, c.exchange, 0, 0)) << c.symbol;
    // The symbol table is global and would otherwise outlive this test.
    FreeSymbolTable();
}

// Several options share a byte, and the readers return 0 or 1, not the masked bit. TdUsesNbbo
// works the other way round: it is 1 when bSpreadOptions is 0.
TEST_F(Lookups, OptionBits) {
    r.Flat.bDisplayOptions = 0x81;
    r.Flat.bSpreadOptions = 0x15;
    r.Flat.bOptionFlags = 1;
    EXPECT_EQ(1, TdShowNegativeSign(&r));
    EXPECT_EQ(0, TdHideNetPrice(&r));
    EXPECT_EQ(1, TdHighlightNoBidAsk(&r));
    EXPECT_EQ(1, TdZeroForNoBidAsk(&r));
    EXPECT_EQ(0, TdUsesNbbo(&r));
    EXPECT_EQ(1, TdRouteBased(&r));
    EXPECT_EQ(1, TdSpinnerUseSign(&r));
    EXPECT_EQ(1, TdOptionWindowFlag(&r));
    r.Flat.bSpreadOptions = 0;
    EXPECT_EQ(1, TdUsesNbbo(&r));
    EXPECT_EQ(0, TdRouteBased(&r));
}

} // namespace
