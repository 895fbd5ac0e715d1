// The batch order table's rules without a window: the row check and edit rules against a route
// table, the column command ranges, the preference positions, the algorithm texts, the scale
// arithmetic and ladder, "BatOrd.oet" read back from a real keyed store, and the order host's
// handler lists.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "batch/BatchAlgo.h"
#include "batch/BatchEntry.h"
#include "batch/BatchOrder.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "links/OrderHost.h"
#include "links/Routes.h"
#include "orders/TradeRecords.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"

using namespace kdtest;

namespace {

// Routes are the input to the row check and the edit rules, so each rule gets an entry that
// triggers it. An entry holds only the types and expirations named by the caller, with "Part" as
// its single volume type, which is also the fill that Row() sets.
void AddRoute(int i, const char* pszName, std::vector<const char*> types, std::vector<const char*> tifs, int nFlags = 0,
              int nReserve = 1)
{
    tdRouteEntry& e = g_aRoutes[i];
    // Clearing first leaves the type, expiration and volume slots past the given lists as empty
    // strings, so a text from an earlier entry cannot be found there.
    memset(&e, 0, sizeof e);
    snprintf(e.szName, sizeof e.szName, "%s", pszName);
    for (size_t k = 0; k < types.size(); ++k) snprintf(e.aszOrderTypes[k], ROUTE_TEXT, "%s", types[k]);
    for (size_t k = 0; k < tifs.size(); ++k) {
        snprintf(e.aszExpirations[k], ROUTE_TEXT, "%s", tifs[k]);
        // -1 sets all bits of the mask, so whichever bit a rule tests, the expiration is allowed.
        // The volume type mask below is set the same way.
        e.anExpirationMasks[k] = -1;
    }
    snprintf(e.aszVolumeTypes[0], ROUTE_TEXT, "Part");
    e.anVolumeTypeMasks[0] = -1;
    e.anNumbers11[1] = nReserve;
    e.nFlags = nFlags;
}

// "LOC" is left out on purpose of the row check: its case with that type counts on no route
// listing it.
const std::vector<const char*> kTypes = {"LMT", "MKT", "Stop-Lmt", "EOD-Cross-Mkt", "E-Trail-Stop"};

// g_aRoutes is a global table, so the fixture fills it before each test and clears it afterwards.
// Tests outside this fixture then see no routes left over from here.
class BatchRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        AddRoute(0, "ARCA", kTypes, {"Day", "IOC"});
        // NITE differs from ARCA in two ways the tests need: it has no "Day", so a Day row loses
        // its TIF, and its reserve number is 0, so the edit rules write "N/A" into the reserve
        // cell.
        AddRoute(1, "NITE", kTypes, {"IOC"}, 0, 0);
        // The flag makes this an algorithm route: a row sent to it is incomplete until its ALGO
        // Param is set.
        AddRoute(2, "ALGO1", kTypes, {"Day"}, ROUTE_FLAG_2);
    }
    void TearDown() override { memset(g_aRoutes, 0, sizeof g_aRoutes); }

    // Builds a row that ARCA accepts once action, symbol, type and price fit together. TIF "Day"
    // and fill "Part" match the ARCA entry, and the 1000 shares come from InitBatchRow, so a case
    // fails the check only for the cell it changes.
    static BatchRow Row(const char* pszAction, const char* pszSymbol, const char* pszType, const char* pszPrice,
                        const char* pszRoute = "ARCA")
    {
        BatchRow r;
        InitBatchRow(&r, false);
        snprintf(r.szAction, sizeof r.szAction, "%s", pszAction);
        snprintf(r.szSymbol, sizeof r.szSymbol, "%s", pszSymbol);
        snprintf(r.szType, sizeof r.szType, "%s", pszType);
        snprintf(r.szPrice, sizeof r.szPrice, "%s", pszPrice);
        snprintf(r.szTif, sizeof r.szTif, "Day");
        snprintf(r.szFill, sizeof r.szFill, "Part");
        snprintf(r.szRoute, sizeof r.szRoute, "%s", pszRoute);
        return r;
    }
};

TEST_F(BatchRules, ANewRowAndTheStopPriceRuleBothWays)
{
    BatchRow r;
    InitBatchRow(&r, false);
    EXPECT_EQ(1000, r.Shares);
    EXPECT_STREQ("N/A", r.szStopPrice);
    EXPECT_STREQ("Click to Set", r.ManualTicket);
    // The rule is applied to the same row twice. A stop type must open the cell (from "N/A" to
    // empty) and a plain limit type must close it again, so the second step also shows that the
    // rule undoes itself.
    snprintf(r.szType, sizeof r.szType, "Stop-Lmt");
    ApplyStopPriceRule(&r);
    EXPECT_STREQ("", r.szStopPrice);
    snprintf(r.szType, sizeof r.szType, "LMT");
    ApplyStopPriceRule(&r);
    EXPECT_STREQ("N/A", r.szStopPrice);
    // With true the row starts with a route already chosen. The expected ARCA is entry 0 of the
    // fixture's table.
    InitBatchRow(&r, true);
    EXPECT_STREQ("ARCA", r.szRoute);
}

TEST_F(BatchRules, TheEditRules)
{
    // "Submit Ask" does not keep MKT: the type turns into LMT and the price is emptied.
    // EOD-Cross-Mkt keeps its type but loses the price. The last case has a market type with a
    // price on a route without reserve, yet nothing changes, because "Ignore" rows are left alone.
    struct Case {
        const char *action, *type, *price, *route, *wantType, *wantPrice, *wantReserve;
    } cases[] = {
        {"Submit Ask", "MKT", "10.5", "ARCA", "LMT", "", ""},
        {"Buy", "EOD-Cross-Mkt", "10.5", "ARCA", "EOD-Cross-Mkt", "", ""},
        {"Buy", "LMT", "10.5", "NITE", "LMT", "10.5", "N/A"},
        {"Ignore", "MKT", "10.5", "NITE", "MKT", "10.5", ""},
    };
    for (const Case& c : cases) {
        BatchRow r = Row(c.action, "IBM", c.type, c.price, c.route);
        NormalizeBatchRow(&r);
        EXPECT_STREQ(c.wantType, r.szType) << c.action << " " << c.type;
        EXPECT_STREQ(c.wantPrice, r.szPrice) << c.action << " " << c.type;
        EXPECT_STREQ(c.wantReserve, r.szReserveAmt) << c.action << " " << c.route;
    }
}

TEST_F(BatchRules, TheRowCheckNamesWhatIsMissing)
{
    // The missing text must match exactly: each name is followed by a blank, in a fixed order, and
    // an empty text means the row is complete. In the case without a symbol the LMT price is empty
    // too, but only "Symbol " is named, so the price is not asked for before there is a symbol.
    struct Case {
        BatchRow row;
        const char* missing;
    } cases[] = {
        {Row("Buy", "IBM", "LMT", "10.00"), ""},
        {Row("Buy", "IBM", "LMT", ""), "Price "},
        {Row("Buy To Cover", "IBM", "LMT", ""), ""},
        {Row("Buy", "IBM", "MKT", ""), ""},
        // The market-like types carry no price, whichever list named them before.
        {Row("Buy", "IBM", "EOD-Cross-Mkt", ""), ""},
        {Row("Short", "IBM", "E-Trail-Stop", ""), ""},
        // NITE has no "Day": the TIF goes and is named.
        {Row("Buy", "IBM", "LMT", "10.00", "NITE"), "TIF "},
        // A type the route does not list goes; without a type no TIF or fill is allowed.
        {Row("Buy", "IBM", "LOC", "10.00"), "Type TIF Fill "},
        {Row("Buy", "IBM", "LMT", "10.00", "XYZ"), "Route "},
        {Row("Buy", "", "LMT", "", "ARCA"), "Symbol "},
        {Row("Buy", "IBM", "LMT", "10.00", "ALGO1"), "ALGO Param "},
    };
    // The reference is not const because CheckBatchRow works on the row itself: it writes
    // szInComplete and can empty cells that the route does not allow.
    for (Case& c : cases) {
        bool bValid = CheckBatchRow(&c.row, false);
        EXPECT_STREQ(c.missing, c.row.szInComplete) << c.row.szAction << "/" << c.row.szType << "/" << c.row.szRoute;
        // The result and the text must agree: the check returns true exactly when no name was
        // written.
        EXPECT_EQ(c.missing[0] == 0, bValid);
    }
    // While a saved desktop is restored no row is ready to send; the plain check still passes.
    struct Restore {
        // The current callback is saved here, before the test replaces it, and the destructor puts
        // it back at the end of the scope. A failure on the way cannot leave the replacement in
        // the shared g_Host.
        bool (*pfn)() = g_Host.pfnRestoringLayout;
        ~Restore() { g_Host.pfnRestoringLayout = pfn; }
    } restore;
    g_Host.pfnRestoringLayout = [] { return true; };
    BatchRow r = Row("Buy", "IBM", "LMT", "10.00");
    // The row stays the same through the three checks, so the differing results come from the flag
    // and the callback alone. With true the check also asks whether a layout is being restored;
    // with false it does not.
    EXPECT_FALSE(CheckBatchRow(&r, true));
    EXPECT_TRUE(CheckBatchRow(&r, false));
    g_Host.pfnRestoringLayout = [] { return false; };
    EXPECT_TRUE(CheckBatchRow(&r, true));
}

TEST_F(BatchRules, ARouteOutsideTheTableEmptiesRouteAlgoAndStrategy)
{
    BatchRow r = Row("Buy", "IBM", "LMT", "10.00", "XYZ");
    // Both cells are filled first, so that finding them empty after the check proves they were
    // cleared and not just never set.
    snprintf(r.Vask, sizeof r.Vask, "Click To Set");
    snprintf(r.szStrategy, sizeof r.szStrategy, "VWAP");
    EXPECT_FALSE(CheckBatchRow(&r, false));
    EXPECT_STREQ("", r.szRoute);
    EXPECT_STREQ("", r.Vask);
    EXPECT_STREQ("", r.szStrategy);
    // An algorithm route asks for its parameters in the ALGO Param cell.
    BatchRow a = Row("Buy", "IBM", "LMT", "10.00", "ALGO1");
    // The result is not looked at: the check calls this row incomplete for its ALGO Param, as the
    // case table shows. What counts here is the text it puts into the cell.
    CheckBatchRow(&a, false);
    EXPECT_STREQ("Click To Set", a.Vask);
}

TEST_F(BatchRules, SixMissingNamesKeepWholeNamesWithinTheField)
{
    // Symbol, shares, type, TIF, fill and route are all missing or unknown. The five names
    // expected take 28 characters and "Route " would make it 34, so the sixth is left out whole
    // instead of being cut in the middle.
    BatchRow r = Row("Buy", "", "", "", "XYZ");
    r.Shares = 0;
    r.szTif[0] = r.szFill[0] = 0;
    EXPECT_FALSE(CheckBatchRow(&r, false));
    EXPECT_STREQ("Symbol Shares Type TIF Fill ", r.szInComplete);
    EXPECT_LT(strlen(r.szInComplete), sizeof r.szInComplete);
}

TEST_F(BatchRules, CommandRangesAreHalfOpenAndEveryItemFindsItsColumn)
{
    // The first command of a range belongs to its column and the end does not: 499 is still the
    // TIF column, while 500 already belongs to the fill column. A field of 0 stands for a command
    // that no column owns, such as 200 or 1200.
    struct Case {
        int command, field;
    } cases[] = {{101, BF_ACTION}, {199, BF_ACTION}, {200, 0}, {401, BF_TIF}, {499, BF_TIF}, {500, BF_FILL},
                 {599, BF_FILL}, {600, BF_ACCOUNT}, {700, BF_ROUTE}, {800, BF_SHORTLOCATE}, {1100, BF_CAM3}, {1200, 0}};
    for (const Case& c : cases) {
        const BatchColumnRule* r = FindBatchColumnRuleByCommand(c.command);
        // The look-up returns null for a command without a column, so the pointer is turned into 0
        // before the comparison.
        EXPECT_EQ(c.field, r ? r->nFieldId : 0) << c.command;
    }
}

TEST_F(BatchRules, PreferenceBytesAreListPositions)
{
    // Positions are not always one per text: TIF 0 and 1 both give "Day". Route 2 gives NITE,
    // which is entry 1 of the table, so the byte counts from one and 0 falls back to ARCA. In the
    // last case the route text "ALGO1" wins over the byte.
    struct Case {
        uint8_t action, type, tif, route;
        const char* route_text;
        const char *wantAction, *wantType, *wantTif, *wantRoute;
    } cases[] = {
        {0, 0, 0, 0, "", "Buy", "MKT", "Day", "ARCA"},
        {2, 1, 3, 2, "", "Sell", "LMT", "IOC", "NITE"},
        {9, 32, 6, 0, "", "Ignore", "MPM-Mkt", "FOK", "ARCA"},
        {8, 33, 1, 1, "ALGO1", "Buy To Cover", "MPM-Lmt", "Day", "ALGO1"},
    };
    for (const Case& c : cases) {
        BatchPrefs p = {};
        p.bAction = c.action;
        p.bOrderType = c.type;
        p.bTimeInForce = c.tif;
        p.bRoute = c.route;
        snprintf(p.szRoute, sizeof p.szRoute, "%s", c.route_text);
        BatchRow r;
        InitBatchRow(&r, false);
        // The blanks are there to be trimmed: applying preferences must leave "IBM" without them.
        snprintf(r.szSymbol, sizeof r.szSymbol, "  IBM ");
        ApplyPrefsToBatchRow(&r, p);
        EXPECT_STREQ(c.wantAction, r.szAction);
        EXPECT_STREQ(c.wantType, r.szType);
        EXPECT_STREQ(c.wantTif, r.szTif);
        EXPECT_STREQ(c.wantRoute, r.szRoute);
        EXPECT_STREQ("IBM", r.szSymbol);
    }
}

TEST_F(BatchRules, AmountsAndTheSummaryText)
{
    BatchRow r = Row("Buy", "IBM", "MKT", "");
    r.Shares = 100;
    // A buy is valued at the second price and a short sale at the first: 100 x 10.1 = 1010 against
    // 100 x 10.0 = 1000.
    EXPECT_DOUBLE_EQ(1010.0, BatchRowAmount(r, 10.0, 10.1));
    snprintf(r.szAction, sizeof r.szAction, "Short");
    EXPECT_DOUBLE_EQ(1000.0, BatchRowAmount(r, 10.0, 10.1));
    // The row is still of type MKT, yet a price in the cell counts before the quotes: 100 x 9.5 =
    // 950.
    snprintf(r.szPrice, sizeof r.szPrice, "9.5");
    EXPECT_DOUBLE_EQ(950.0, BatchRowAmount(r, 10.0, 10.1));
    EXPECT_DOUBLE_EQ(950.0, BatchRowAmount(r, 10.0, 10.1, 9.0)) << "its own price first";
    r.szPrice[0] = 0;
    EXPECT_DOUBLE_EQ(900.0, BatchRowAmount(r, 10.0, 10.1, 9.0)) << "then the previous close";
    snprintf(r.szAction, sizeof r.szAction, "Ignore");
    // An ignored row adds nothing, although it has shares and prices are given.
    EXPECT_DOUBLE_EQ(0.0, BatchRowAmount(r, 10.0, 10.1));
    char sz[128];
    FormatBatchSummary(BatchSummary{0, 0, 0}, sz, sizeof sz);
    EXPECT_STREQ("Issues:\t0\tCost:\t$ 0.00\nShares: 0", sz);
}

// ---- algorithm texts ----

tdOrderExtRec Ext(int nStrategy, int nMode, int nStart, int nEnd, int nRate, int nDuration, int nBits = 0)
{
    tdOrderExtRec e;
    // The algorithm text pointer and the fields not set below must start as zero, because the
    // functions under test read the record directly.
    memset(&e, 0, sizeof e);
    e.bStrategy = (uint8_t)nStrategy;
    e.bMode = (uint8_t)nMode;
    e.nStartTime = nStart;
    e.nEndTime = nEnd;
    e.nAlgoInt = nRate;
    e.nDurationCode = nDuration;
    e.bOptionBits = (uint8_t)nBits;
    return e;
}

TEST(BatchAlgo, TextsBuiltFromRecords)
{
    // Times are hours times 100 plus minutes: 1015 becomes "10:15", while 930 gives "Now" and 1600
    // gives "Close". STARTTIME and ENDTIME tell whether a time is present, so an end of 0 writes
    // ENDTIME=0 and no EXPTIME. With duration 1 an end of 45 stays the plain number 45. The option
    // bit in the last case gives a start of "Now" although the start time is 0.
    struct Case {
        tdOrderExtRec rec;
        const char* want;
    } cases[] = {
        {Ext(1, 5, 1015, 1600, 20, 0), "STARTTIME=1|ENDTIME=1|DURATION=0|STRATEGY=1|MODE=0|EFFTIME=10:15|EXPTIME=Close|PARTRATE=20|"},
        {Ext(2, 0, 930, 0, 0, 0), "STARTTIME=1|ENDTIME=0|DURATION=0|STRATEGY=2|MODE=1|EFFTIME=Now|"},
        {Ext(3, 10, 0, 1600, 0, 1), "STARTTIME=0|ENDTIME=1|DURATION=1|STRATEGY=3|MODE=2|EXPTIME=Close|"},
        {Ext(3, 10, 0, 45, 0, 1, ORDER_EXT_OPT_STARTS_NOW), "STARTTIME=1|ENDTIME=1|DURATION=1|STRATEGY=3|MODE=2|EFFTIME=Now|EXPTIME=45|"},
    };
    for (const Case& c : cases) {
        char sz[ALGO_TEXT_CHARS];
        BuildAlgoString(&c.rec, sz, "ARCA");
        EXPECT_STREQ(c.want, sz);
    }
    // The buffer starts with text, so the empty result shows that a null record clears it and does
    // not leave it as it was.
    char sz[ALGO_TEXT_CHARS] = "x";
    BuildAlgoString(nullptr, sz, "ARCA");
    EXPECT_STREQ("", sz);
}

TEST(BatchAlgo, ATextReadBackIntoASummary)
{
    tdOrderExtRec e = Ext(0, 0, 0, 0, 0, 0);
    // The reader accepts keys it has no field for here, such as _TYPE. EFFTIME "9:45" turns into
    // 945 and EXPTIME "CLOSE" sets nClose. Of the keys that are absent, the duration becomes 0 but
    // the rate becomes -1, so a missing rate differs from a rate of 0.
    e.pszAlgoText = "STARTTIME=1|ENDTIME=1|STRATEGY=5|MODE=2|EFFTIME=9:45|EXPTIME=CLOSE|_TYPE=KALGO|_VERSION=11.0|";
    AlgoSummary s;
    EXPECT_EQ(16, ParseAlgoString(&s, &e));
    EXPECT_EQ(5, s.nStrategy);
    EXPECT_EQ(945, s.nEffTime);
    EXPECT_EQ(1, s.nClose);
    EXPECT_EQ(0, s.nDuration);
    EXPECT_EQ(-1, s.nPartRate);
    // The same summary is filled again from a text without STRATEGY. The result code changes from
    // 16 to 32, and the strategy name must be empty after it.
    e.pszAlgoText = "PARTRATE=10|";
    EXPECT_EQ(32, ParseAlgoString(&s, &e));
    EXPECT_STREQ("", s.szStrategy);
    EXPECT_EQ(128, ParseAlgoString(&s, nullptr));
}

TEST(BatchAlgo, ColumnsTurnedIntoPairs)
{
    // The tagged form writes numeric keys where the named form writes words: the same start time
    // gives 6168 or EFFECTIVETIME. A bar goes before a new pair whenever the text is not empty,
    // even if it already ends in one, hence "||". The strategy already in the text matters: 6440
    // brings CROSSINGPARAMETERS=1 along under strategy 1 but not under 7. The count is 1 per
    // accepted column, even when two pairs are written.
    struct Case {
        bool named;
        const char *before, *key, *value;
        int added;
        const char* after;
    } cases[] = {
        {false, "", "STARTTIME", "9:30", 1, "STARTTIME=1|6168=09:30"},
        {true, "", "STARTTIME", "9:30", 1, "STARTTIME=1|EFFECTIVETIME=09:30"},
        {false, "STRATEGY=1|", "6440", "Y", 1, "STRATEGY=1||CROSSINGPARAMETERS=1|6440=1"},
        {false, "STRATEGY=7|", "6440", "Y", 1, "STRATEGY=7||6440=1"},
        {true, "STRATEGY=12", "URGENCY", "High", 0, "STRATEGY=12"},
        {true, "STRATEGY=6", "URGENCY", "Standard", 1, "STRATEGY=6|PLYNURGENCY=1"},
        {false, "", "STRATEGY", "TWAP", 1, "STRATEGY=5"},
        {false, "", "STRATEGY", "Nothing", 0, ""},
        {false, "", "algo81", "n", 0, ""},
        {false, "", "ENDTIME", "close", 1, "ENDTIME=1|126=CLOSE"},
        {true, "", "DIRECTVENUE", "NYSE", 1, "DIRECTVENUE=16"},
        {false, "", "", "1", 0, ""},
    };
    for (const Case& c : cases) {
        // The functions append in place and are given no size, so the buffer must have
        // ALGO_TEXT_CHARS characters and must hold a terminated text before the call.
        char sz[ALGO_TEXT_CHARS];
        snprintf(sz, sizeof sz, "%s", c.before);
        int n = c.named ? AddAlgoParamNamed(sz, c.key, c.value) : AddAlgoParamTagged(sz, c.key, c.value);
        EXPECT_EQ(c.added, n) << c.key << "=" << c.value;
        EXPECT_STREQ(c.after, sz) << c.key << "=" << c.value;
    }
}

TEST(BatchAlgo, PairsThatWouldNotFitAreNotAdded)
{
    // This leaves room for seven characters and the terminator. The call must return 0 and leave
    // the text as it was, without part of a pair at its end.
    std::string big(ALGO_TEXT_CHARS - 8, 'x');
    char sz[ALGO_TEXT_CHARS];
    snprintf(sz, sizeof sz, "%s", big.c_str());
    EXPECT_EQ(0, AddAlgoParamTagged(sz, "PARTRATE", "20"));
    EXPECT_EQ(big, sz);
}

TEST(BatchAlgo, LookUpsAndTheirResults)
{
    const char* v = nullptr;
    // Kept in a named string because the case table stores only its c_str() pointer, which must
    // stay valid through the loop. Its 1100 characters are too long for a value, which gives
    // result 1 and an empty text.
    const std::string longValue = "K=" + std::string(1100, 'a');
    struct Case {
        const char *key, *text;
        int result;
        const char* value;
    } cases[] = {
        {"MODE", "STRATEGY=2|MODE=1|", 0, "1"},
        // A key inside another key finds the earlier item.
        {"TIME", "STARTTIME=1|TIME=5|", 0, "1"},
        {"K", longValue.c_str(), 1, ""},
        {"", "A=1|", 2, ""},
        {"FLAG", "A=1|FLAG|", 4, ""},
        {"NONE", "A=1|", 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, GetAlgoParamText(c.key, c.text, &v)) << c.key;
        // Whenever the look-up fails, v must point to an empty string, so a caller can read it
        // without testing the result first.
        EXPECT_STREQ(c.value, v) << c.key;
    }
    int n = 0;
    // Null arguments have their own results: 6 for the text, 7 for the key and 10 for the place of
    // the answer. On a null text n is set to -1, so the old value does not remain.
    EXPECT_EQ(6, GetAlgoParamInt("A", nullptr, &n));
    EXPECT_EQ(-1, n);
    EXPECT_EQ(7, GetAlgoParamInt(nullptr, "A=1|", &n));
    EXPECT_EQ(10, GetAlgoParamInt("A", "A=1|", nullptr));
    EXPECT_EQ(0, GetAlgoParamInt("A", "A=17|", &n));
    EXPECT_EQ(17, n);
}

// ---- column commands' arithmetic ----

TEST(BatchColumns, ScaleKindsAndDirections)
{
    // Direction 0 adds, 1 takes away and 2 replaces. Kind 0 is a percentage: 1000 + 10 % = 1100.
    // For the money kinds the amount is split over the rows and divided by the price: 10000 / 4 /
    // 25 = 100 shares, which replace the old count or, in the next case, are added to it for 1100.
    // A result of -1 tells the caller to leave the row as it is.
    struct Case {
        int old, dir, kind;
        double amount;
        int count;
        double price;
        int want;
    } cases[] = {
        {1000, 0, 0, 10, 1, 0, 1100},      // +10 %
        {1000, 1, 0, 10, 1, 0, 900},
        {1000, 2, 1, 250, 1, 0, 250},
        {100, 1, 1, 500, 1, 0, 0},         // never below 0
        {1000, 2, 2, 10000, 4, 25, 100},   // $10,000 over 4 rows at 25
        {1000, 0, 3, 10000, 4, 25, 1100},
        {1000, 2, 4, 10000, 4, 0, -1},     // no price: the row stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, ScaledShares(c.old, c.dir, c.kind, c.amount, c.count, c.price))
            << c.old << " " << c.dir << " " << c.kind;
}

TEST(BatchColumns, ScaledLadders)
{
    BatchScaleParams p = {};
    snprintf(p.szSymbol, sizeof p.szSymbol, "IBM");
    snprintf(p.szSide, sizeof p.szSide, "Buy");
    p.nTotal = 1050;
    p.nClip = 100;
    p.dStart = 10.00;
    p.dIncrement = 0.05;
    BatchRow rows[20];
    // 1050 shares in clips of 100 make ten full rows and one of 50. Row k of a buy lies k x 0.05
    // below the start, so row 10 is at 10.00 - 0.50 = 9.50. A sell ladder steps upwards instead.
    ASSERT_EQ(11, BuildScaledLadder(p, "ARCA", rows, 20));
    EXPECT_STREQ("10.000", rows[0].szPrice);
    EXPECT_STREQ("9.950", rows[1].szPrice);
    EXPECT_STREQ("9.500", rows[10].szPrice);
    EXPECT_EQ(100, rows[9].Shares);
    EXPECT_EQ(50, rows[10].Shares);
    EXPECT_STREQ("LMT", rows[10].szType);
    EXPECT_STREQ("ARCA", rows[10].szRoute);
    EXPECT_STREQ("N/A", rows[10].szStopPrice);
    snprintf(p.szSide, sizeof p.szSide, "Sell");
    BuildScaledLadder(p, "ARCA", rows, 20);
    EXPECT_STREQ("10.050", rows[1].szPrice);
    // A buy ladder that would fall below 0 goes on at 0.
    snprintf(p.szSide, sizeof p.szSide, "Buy");
    p.dStart = 0.10;
    BuildScaledLadder(p, "ARCA", rows, 20);
    // From 0.10 the steps are 0.10, 0.05 and 0.00. Row 3 would be at -0.05 and is held at 0, as
    // are the rows after it.
    EXPECT_STREQ("0.000", rows[3].szPrice);
    EXPECT_STREQ("0.000", rows[10].szPrice);
}

// ---- "BatOrd.oet" ----

class BatchStore : public ::testing::Test {
protected:
    // Each test gets an install directory of its own, so no record from another test is found. The
    // fixture owns it and must delete it in TearDown.
    void SetUp() override { m_pDir = new InstallDir(); }
    void TearDown() override { delete m_pDir; }
    // The record: the 792-byte view block with its size word, the trade defaults, then nPrefs
    // bytes of the preferences.
    void Write(int nSizeWord, bool bDefaults, size_t nPrefs, int nSlices)
    {
        VfmFile* f = VfmOpen("BatOrd.oet");
        ASSERT_NE(nullptr, f);
        // The old record is deleted before a new one is created, because the tests write several
        // times to one file and each case must see only its own bytes.
        VfmOpenRecord(f, "BatOrd.oet", VFM_OPEN_DELETE);
        VfmRecord* r = VfmOpenRecord(f, "BatOrd.oet", VFM_OPEN_CREATE);
        BYTE ab[792] = {};
        // The size word goes low byte first into bytes 2 and 3: 1851 is 0x073B, so they hold 0x3B
        // and 0x07. It is written as given and need not match the real length, which is what the
        // tests use.
        ab[2] = (BYTE)(nSizeWord & 0xFF);
        ab[3] = (BYTE)(nSizeWord >> 8);
        // A mark in the last byte shows that the whole block was read back, not just its start.
        ab[791] = 'v';
        VfmWrite(r, ab, sizeof ab);
        if (bDefaults) {
            TradeDefaults t;
            t.Flat.n476 = 321;
            TradeDefaultsWriteVfm(&t, r);
        }
        BatchPrefs p = {};
        p.bAction = 2;
        p.nSliceOrders = nSlices;
        // A count below the size of BatchPrefs cuts the record short in the middle of the
        // preferences, and 0 leaves them out.
        if (nPrefs) VfmWrite(r, &p, (int)nPrefs);
        VfmCloseRecord(r);
        VfmClose(f);
    }
    InstallDir* m_pDir = nullptr;
};

TEST_F(BatchStore, TheSizeWordDecidesWhatIsRead)
{
    TradeDefaults probe;
    // This is the smallest size word at which the preferences count: one less gives action 0 and
    // this value gives 2. It is computed from TradeDefaultsSize, so it follows the trade defaults
    // when they grow.
    const int nFull = TradeDefaultsSize(&probe) + 924;
    struct Case {
        int sizeWord;
        size_t prefs;
        bool wantDefaults;
        int wantAction;
    } cases[] = {
        {1851, 136, false, 0},        // an older, smaller trade defaults record
        {nFull - 1, 136, true, 0},    // covers the trade defaults, not the preferences
        {nFull, 100, true, 0},        // preferences cut short
        {nFull, 136, true, 2},
    };
    for (const Case& c : cases) {
        Write(c.sizeWord, true, c.prefs, 5);
        TradeDefaults t;
        BYTE header[792] = {};
        // The preferences start as zero, so an action of 0 after loading means that they were not
        // filled in.
        BatchPrefs p = {};
        bool bHeader = false;
        // The result speaks for the trade defaults alone. The header is reported through bHeader
        // and is read in each case, even where the defaults are refused.
        EXPECT_EQ(c.wantDefaults, LoadBatchDefaults(&t, header, reinterpret_cast<BYTE*>(&p), &bHeader)) << c.sizeWord;
        EXPECT_TRUE(bHeader);
        EXPECT_EQ('v', header[791]);
        if (c.wantDefaults) {
            EXPECT_EQ(321u, t.Flat.n476);
        }
        EXPECT_EQ(c.wantAction, p.bAction) << c.sizeWord;
    }
}

TEST_F(BatchStore, TheLoaderGivesTheSliceCountOrMinusOne)
{
    TradeDefaults probe;
    const int nFull = TradeDefaultsSize(&probe) + 924;
    EXPECT_EQ(-1, LoadBatchProfiles(nullptr, true));   // no file
    Write(nFull, true, 136, 0);
    // A stored slice count of 0 gives the same answer as a missing file, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(-1, LoadBatchProfiles(nullptr, true));
    Write(nFull, true, 136, 7);
    EXPECT_EQ(7, LoadBatchProfiles(nullptr, true));
    // The preferences are in the file with 7 slices, but the size word is one short of covering
    // them, so they are not used.
    Write(nFull - 1, true, 136, 7);
    EXPECT_EQ(-1, LoadBatchProfiles(nullptr, true));
}

// ---- the order host's handler lists ----

std::vector<int> s_calls;
// The tens digit tells which handler ran and the units digit carries its argument, so one list
// proves both the order and the value passed: with n = 1 the calls read 11, 21.
void First(const char*, const void*, int n) { s_calls.push_back(10 + n); }
void Second(const char*, const void*, int n) { s_calls.push_back(20 + n); }

TEST(OrderEventLists, EveryHandlerOfAnEventRunsInOrder)
{
    // Setting null empties the event's list, while setting a handler appends to it. The lists
    // belong to the process, so the test clears this one at both ends.
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, nullptr);
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, First);
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, Second);
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, First);   // kept once
    s_calls.clear();
    EXPECT_EQ(2, RunOrderEventHandlers(OE_BATCH_ACCOUNTS, "ACC1", nullptr, 1));
    EXPECT_EQ((std::vector<int>{11, 21}), s_calls);
    // An event can have several handlers, but this getter returns the one added first.
    EXPECT_EQ(First, GetOrderEventHandler(OE_BATCH_ACCOUNTS));
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, nullptr);
    EXPECT_EQ(0, RunOrderEventHandlers(OE_BATCH_ACCOUNTS, "ACC1", nullptr, 1));
}

} // namespace
