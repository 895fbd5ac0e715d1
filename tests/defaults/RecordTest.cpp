// The record in memory: a new record, the arrays' limits, copies, keys and names.
#include "DefaultsFixture.h"

#include "defaults/TdLookups.h"

namespace {

TEST(Record, ANewRecordHasTheTagNoArraysAndTheFlatSize) {
    TradeDefaults r;
    EXPECT_EQ(0u, r.Flat.nVersion);
    EXPECT_EQ(0x7A4C564Cu, r.Flat.uTag);
    // The tag 0x7A4C564C is stored low byte first, 4C 56 4C 7A, which reads "LVLz" as text; this
    // also pins the field's offset at 1036 bytes.
    EXPECT_EQ(0, memcmp(reinterpret_cast<const char*>(&r) + 1036, "LVLz", 4));
    EXPECT_EQ(nullptr, r.pMarkets);
    EXPECT_EQ(nullptr, r.pExchanges);
    // With no arrays the size is the flat part alone; the test below adds 80 bytes per market and
    // 272 per exchange to it.
    EXPECT_EQ(1064, TradeDefaultsSize(&r));
}

TEST(Record, ArraysGrowAndShrinkWithinTheirLimits) {
    TradeDefaults r;
    EXPECT_TRUE(TdSetMarketCount(&r, 23));
    EXPECT_TRUE(TdSetExchangeCount(&r, 47));
    r.pMarkets[0].SizeDefNum = 7;
    r.pExchanges[46].ExchangeID = 99;
    // Kept to show that a refused call leaves the old array in place: 23 markets and 47 exchanges
    // are the largest counts accepted, and asking for one more must neither move nor free
    // anything.
    tdMarketDefaultsRec* pOld = r.pMarkets;
    EXPECT_FALSE(TdSetMarketCount(&r, 24));
    EXPECT_FALSE(TdSetExchangeCount(&r, 48));
    EXPECT_EQ(pOld, r.pMarkets);
    EXPECT_EQ(23, r.nMarkets);
    EXPECT_EQ(47, r.nExchanges);
    EXPECT_EQ(99, r.pExchanges[46].ExchangeID);
    ASSERT_TRUE(TdSetMarketCount(&r, 2));
    EXPECT_EQ(7, r.pMarkets[0].SizeDefNum);
    // Entries up to the smaller of the two counts survive a resize, and entries gained by growing
    // from 2 to 4 start zeroed.
    ASSERT_TRUE(TdSetMarketCount(&r, 4));
    EXPECT_EQ(7, r.pMarkets[0].SizeDefNum);
    EXPECT_EQ(0, r.pMarkets[3].SizeDefNum);
    EXPECT_EQ(1064 + 4 * 80 + 47 * 272, TradeDefaultsSize(&r));
    EXPECT_TRUE(TdSetMarketCount(&r, 0));
    EXPECT_EQ(nullptr, r.pMarkets);
    // Valid indexes run from 0 to count - 1, so 47 of 47 is one past the end and gives null.
    EXPECT_EQ(nullptr, TdExchangeAt(&r, 47));
    EXPECT_EQ(&r.pExchanges[0], TdExchangeAt(&r, 0));
}

TEST(Record, CopyOfAnOldSourceKeepsTheDestinationsArrays) {
    TradeDefaults a, b;
    ASSERT_TRUE(TdSetMarketCount(&b, 3));
    b.pMarkets[2].SizeMaxNum = 55;
    // A version 5 source passes on its flat fields only, so the three markets of b must outlive
    // the copy.
    a.Flat.nVersion = 5;
    a.Flat.nEqSizeDef = 300;
    ASSERT_TRUE(TradeDefaultsCopy(&b, &a));
    EXPECT_EQ(300u, b.Flat.nEqSizeDef);
    ASSERT_EQ(3, b.nMarkets);
    EXPECT_EQ(55, b.pMarkets[2].SizeMaxNum);
    // A version 10 source without arrays keeps them as well; with arrays it replaces them.
    a.Flat.nVersion = 10;
    ASSERT_TRUE(TradeDefaultsCopy(&b, &a));
    EXPECT_EQ(3, b.nMarkets);
    ASSERT_TRUE(TdSetExchangeCount(&a, 1));
    a.pExchanges[0].ExchangeID = 13;
    ASSERT_TRUE(TradeDefaultsCopy(&b, &a));
    ASSERT_EQ(1, b.nExchanges);
    EXPECT_EQ(13, b.pExchanges[0].ExchangeID);
    // The copy allocates its own array, so each record can be cleared or destroyed without
    // touching the other.
    EXPECT_NE(a.pExchanges, b.pExchanges);
    // Markets and exchanges are decided separately: a has exchanges but no markets, so only the
    // exchanges of b are replaced.
    EXPECT_EQ(3, b.nMarkets);
}

TEST(Record, ACorruptedSourceIsRefusedAndLogged) {
    kdtest::InstallDir dir;
    TradeDefaults a, b;
    a.Flat.nVersion = 10;
    a.Flat.uTag = 0;
    a.Flat.nEqSizeDef = 9;
    EXPECT_FALSE(TradeDefaultsCopy(&b, &a));
    // The tag is checked before a field is copied, so the 9 does not arrive even though the call
    // fails midway through nothing.
    EXPECT_EQ(0u, b.Flat.nEqSizeDef);
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("Copy TradeDefaults data, input was corrupted"));
    TradeDefaultsAssignFrom(&b, nullptr);  // an absent source does nothing
    // The caller owns the returned record and deletes it.
    TradeDefaults* p = TradeDefaultsCopyNew(&b);
    EXPECT_EQ(0x7A4C564Cu, p->Flat.uTag);
    delete p;
}

TEST(Record, ClearZeroesTheTagAndTheExitClearsBothGlobals) {
    TradeDefaults r;
    ASSERT_TRUE(TdSetExchangeCount(&r, 2));
    // A cleared record differs from a new one: its tag is 0, the value for which the version 10
    // copy above was refused.
    TradeDefaultsClear(&r);
    EXPECT_EQ(0u, r.Flat.uTag);
    EXPECT_EQ(0, r.nExchanges);
    ASSERT_TRUE(TdSetMarketCount(&Level2TradeDefaults, 2));
    ASSERT_TRUE(TdSetMarketCount(&StartupTradeDefaults, 2));
    TradeDefaultsClear();
    EXPECT_EQ(nullptr, Level2TradeDefaults.pMarkets);
    EXPECT_EQ(nullptr, StartupTradeDefaults.pMarkets);
    EXPECT_EQ(&Level2TradeDefaults, &DefaultTradeDefaults);
    // The unary plus gives plain pointers, so this asks whether both names lead to the same
    // storage, not whether the contents match.
    EXPECT_EQ(+Level2WindowBlock, +DefaultLevel2Settings);
}

TEST(Record, ExchangesAreFoundByTheirKey) {
    TradeDefaults r;
    ASSERT_TRUE(TdSetExchangeCount(&r, 3));
    TdSetExchangeKey(&r.pExchanges[0], 12);
    // The low word 0x000C is the exchange number 12 and the high word 0x006B is the letter 'k'.
    TdSetExchangeKey(&r.pExchanges[1], 0x006B000C);  // 12, region 'k'
    TdSetExchangeKey(&r.pExchanges[2], 70000);
    EXPECT_EQ(&r.pExchanges[0], FindExchangeDefaults(&r, 12, ' ', 0));
    EXPECT_EQ(&r.pExchanges[0], FindExchangeDefaults(&r, 12, 0, 0));
    EXPECT_EQ(&r.pExchanges[1], FindExchangeDefaults(&r, 12, 'k', 0));
    // An unknown region does not fall back to the entry without a region; only a space or 0 finds
    // that one.
    EXPECT_EQ(nullptr, FindExchangeDefaults(&r, 12, 'j', 0));
    EXPECT_EQ(&r.pExchanges[2], FindExchangeDefaults(&r, 70000, 0, 0));
    EXPECT_EQ(&r.pExchanges[2], FindExchangeByKey(&r, 70000));
    ASSERT_TRUE(TdSetMarketCount(&r, 2));
    strcpy(r.pMarkets[1].MarketName, "Options");
    EXPECT_EQ(1, FindMarketByName(&r, "Options"));
    // The name comparison is case-sensitive, and -1 means not found, since 0 is a valid index.
    EXPECT_EQ(-1, FindMarketByName(&r, "options"));
}

TEST(Record, ProfileNamesAndQualifiers) {
    TradeDefaults r;
    TdSetProfileName(&r, "<standard>");
    EXPECT_STREQ("<standard>", TdProfileName(&r));
    EXPECT_STREQ("<standard>", reinterpret_cast<const char*>(&r) + 592);
    // Text that is not known falls back to code 1, the same as "Part"; an unknown code such as 7
    // likewise becomes "Part" below.
    struct { const char* text; int code; } k[] = {{"Part", 1}, {"AON", 2}, {"DNR", 3}, {"xyz", 1}};
    for (const auto& c : k) EXPECT_EQ(c.code, OrderQualifierKind(c.text)) << c.text;
    char sz[8];
    OrderQualifierInit(sz, 2);
    EXPECT_STREQ("AON", sz);
    OrderQualifierInit(sz, 7);
    EXPECT_STREQ("Part", sz);
}

} // namespace
