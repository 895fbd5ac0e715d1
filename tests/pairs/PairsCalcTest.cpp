// The pairs window's arithmetic and checks alone: quantity and notional at the leg's price, the
// six models' distance and texts, the session times and the spinner, the whole pair's checks in
// order, the default file, and the PairOrder message with its two order records read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "batch/PairsCalc.h"
#include "batch/PairsOrder.h"
#include "orders/OrderMsg.h"
#include "orders/TradeRecords.h"
#include "toolkit/GwUtil.h"

namespace {

// Builds a leg with 100 percent of volume, symbol id 1 and everything not named here zero. The
// texts are copied without a length check, so they must fit the row's fields.
PairsLegRow Leg(const char* pszSide, const char* pszSymbol, int nQty, const char* pszAccount = "ACC1")
{
    PairsLegRow r;
    // Leaves clip and minimum quantity as empty texts and limit price and notional at 0, which the
    // validation and spinner tests start from.
    memset(&r, 0, sizeof r);
    strcpy(r.szSide, pszSide);
    strcpy(r.szSymbol, pszSymbol);
    r.iQuantity = nQty;
    r.iPercentVolume = 100;
    strcpy(r.szAccount, pszAccount);
    r.iSymId = 1;
    return r;
}

} // namespace

// ---- quantity and notional ----

TEST(PairsConversion, NotionalAndQuantityAtTheLegsPrice)
{
    // The side chooses the price and the product is cut to whole units: 100 at 25.509 is 2550.9
    // and gives 2550. The float nearest 367.08 is about 367.07999, so a plain product with 2000
    // would be about 734159.97 and lose a unit when cut; 734160 is required. The largest int is
    // still accepted at a price of 1, and anything above it is refused.
    struct Case {
        const char* side;
        float bid, ask;
        int qty;
        bool ok;
        int notional;
    } cases[] = {
        {"BUY", 25.40f, 25.50f, 100, true, 2550},           // a buy converts at the ask
        {"SELL", 25.509f, 26.0f, 100, true, 2550},          // a sell at the bid, truncated
        {"SHORT", 10.0f, 11.0f, 3, true, 30},
        {"BUY COVER", 10.0f, 11.0f, 3, true, 33},
        {"BUY", 0, 3000.0f, 999999999, false, 0},           // past the int range: refused
        {"BUY", 0, 2147483647.0f, 1, false, 0},             // the float rounds to 2^31
        {"BUY", 0, 1.0f, 2147483647, true, 2147483647},
        {"BUY", 367.0f, 367.08f, 2000, true, 734160},       // the price's cents, not the float's tail
        {"SELL", 160.59f, 161.0f, 1000, true, 160590},
    };
    for (const Case& c : cases) {
        PairsLegRow r = Leg(c.side, "AAA", c.qty);
        // Starting from -1 shows that a refused conversion writes 0 and does not leave the old
        // value.
        int32_t n = -1;
        EXPECT_EQ(c.ok, PairsNotionalOf(c.qty, LegConversionPrice(r, c.bid, c.ask), &n)) << c.side << " " << c.qty;
        EXPECT_EQ(c.notional, n) << c.side << " " << c.qty;
    }
    int32_t q = -1;
    // The way back rounds down to whole shares: 2549 / 25.5 is about 99.96 and gives 99.
    EXPECT_TRUE(PairsQuantityOf(2550, 25.5, &q));
    EXPECT_EQ(100, q);
    EXPECT_TRUE(PairsQuantityOf(2549, 25.5, &q));
    EXPECT_EQ(99, q);
    // Undoes the 734160 row of the table above, with the same float price widened to double.
    EXPECT_TRUE(PairsQuantityOf(734160, (double)367.08f, &q));
    EXPECT_EQ(2000, q);
    EXPECT_FALSE(PairsQuantityOf(2000000000, 0.0001, &q));  // 2e13 shares
    EXPECT_EQ(0, q);
    // A price of 0 is refused, not divided by.
    EXPECT_FALSE(PairsQuantityOf(100, 0, &q));
}

// ---- distance and texts ----

TEST(PairsDistance, SixModelsAndTheirEdges)
{
    // The eight inputs are the two prices, the two closes, the two coefficients, the offset and
    // the limit. The distance is the model's value plus offset minus limit: the third row gives
    // 1*10 - 1*20 + 15 = 5, and the inverse ratio row gives 20/10 - 1 = 1. The plain models are
    // met at or below zero, the inverse ones at or above it. Percent models work on the change
    // from the close, so 10.5 against 10 is 5%.
    struct Case {
        int model;
        bool complete;
        int buyId;
        PairDistanceInputs in;
        // The distance from the call before, as a fraction for percent models: 0.25 is shown as
        // +25.00%. It is what appears when a divisor is zero.
        float last;
        const char* text;
        const char* comparison;
        bool met;
    } cases[] = {
        {PAIR_SPREAD, true, 1, {10, 20, 9, 19, 2, 1, 0, 0}, 0, "+0.00", "<=", true},
        {PAIR_SPREAD, true, 1, {10, 20, 9, 19, 1, 1, 0, 0}, 0, "-10.00", "<=", true},
        {PAIR_SPREAD, true, 1, {10, 20, 9, 19, 1, 1, 15, 0}, 0, "+5.00", "<=", false},
        {PAIR_SPREAD_PCT, true, 1, {10.5, 20, 10, 20, 1, 1, 0, 0}, 0, "+5.00%", "<=", false},
        {PAIR_INV_SPREAD, true, 1, {10, 20, 9, 19, 1, 1, 0, 0}, 0, "+10.00", ">=", true},
        {PAIR_RATIO, true, 1, {10, 20, 9, 19, 1, 1, 0, 0}, 0, "+0.50", "<=", false},
        {PAIR_INV_RATIO, true, 1, {10, 20, 9, 19, 1, 1, 0, 1}, 0, "+1.00", ">=", true},
        {PAIR_INV_RATIO, true, 1, {10, 20, 9, 19, 1, 0, 0, 0}, 1.5f, "+1.50", ">=", true},  // C2 0: kept
        {PAIR_INV_SPREAD_PCT, true, 1, {10.5, 20, 10, 20, 1, 1, 0, 0}, 0, "-5.00%", ">=", false},
        {PAIR_SPREAD_PCT, true, 1, {10.5, 20, 0, 20, 1, 1, 0, 0}, 0.25f, "+25.00%", "<=", false}, // no close
        {PAIR_SPREAD, true, 1, {10, 0, 9, 19, 1, 1, 0, 0}, 0, "Bid/Ask N/A", "", false},
        {PAIR_SPREAD, false, 1, {10, 20, 9, 19, 1, 1, 0, 0}, 0, "Incomplete Data", "", false},
    };
    for (const Case& c : cases) {
        // A copy, because the call may write the new distance back and the table is const.
        float last = c.last;
        PairDistanceView v = PairsDistanceView(c.model, c.complete, c.buyId, 1, c.in, &last);
        EXPECT_EQ(c.text, v.text) << c.model << " " << c.text;
        EXPECT_EQ(c.comparison, v.comparison) << c.text;
        // The rows with a message instead of a distance have no meaningful met state, so it is
        // left unchecked for them.
        if (v.bShown) {
            EXPECT_EQ(c.met, v.bMet) << c.text;
        }
    }
    float last = 7;
    // Without an id for the buy leg nothing is calculated, and the stored distance must stay at 7.
    PairDistanceView none = PairsDistanceView(PAIR_SPREAD, true, 0, 1, {10, 20, 9, 19, 1, 1, 0, 0}, &last);
    EXPECT_FALSE(none.bChanged);
    EXPECT_EQ(7.0f, last);
}

// Models 3 to 5 are models 0 to 2 with the symbols exchanged, in the formula as well as in the
// caption. Models 2 and 5 work in percent and are the ones that set bDeltas. The closing texts are
// compared blank for blank, so their uneven spacing is part of the expectation.
TEST(PairsTexts, FormulaLabelsRatioAndCaption)
{
    struct Case {
        int model;
        const char *p1, *c1, *p2, *c2, *caption;
        bool deltas;
    } cases[] = {
        {0, " * AAA", "  ) - (", " * BBB", "  ) +", "Pairs Order Entry: AAA - BBB Spread", false},
        {1, " * AAA", "  ) / (", " * BBB", "  ) + ", "Pairs Order Entry: AAA / BBB Ratio", false},
        {2, " * AAA", "%) - (", " * BBB", "%) + ", "Pairs Order Entry: AAA - BBB Spread%", true},
        {3, " * BBB", "  ) - (", " * AAA", "  ) +", "Pairs Order Entry: BBB - AAA Inv Spread", false},
        {4, " * BBB", "  ) / (", " * AAA", "  ) + ", "Pairs Order Entry: BBB / AAA Inv Ratio", false},
        {5, " * BBB", "%) - (", " * AAA", "%) +", "Pairs Order Entry: BBB - AAA Inv Spread%", true},
    };
    for (const Case& c : cases) {
        PairFormulaLabels l = PairsFormulaLabels(c.model, "Pairs Order Entry", "AAA", "BBB");
        EXPECT_EQ(c.p1, l.product1);
        EXPECT_EQ(c.c1, l.closing1);
        EXPECT_EQ(c.p2, l.product2);
        EXPECT_EQ(c.c2, l.closing2);
        EXPECT_EQ(c.caption, l.caption);
        EXPECT_EQ(c.deltas, l.bDeltas);
    }
    // The sell leg is in row 0 on purpose: the sentence starts with the bought symbol whatever its
    // row. 300 sold against 200 bought is 1.5 for each share.
    PairsLegRow rows[2] = {Leg("SELL", "BBB", 300), Leg("BUY", "AAA", 200)};
    EXPECT_EQ("For Every 1 AAA bought, SELL 1.5000 Share(s) BBB.", PairsRatioText(rows, 0, 0));
    // The two last arguments take part in the ratio: with 100 and 0 the same rows give 1.0000
    // instead of 1.5000.
    EXPECT_EQ("For Every 1 AAA bought, SELL 1.0000 Share(s) BBB.", PairsRatioText(rows, 100, 0));
    // With one quantity at zero there is no ratio to state, so the text is empty.
    rows[0].iQuantity = 0;
    EXPECT_EQ("", PairsRatioText(rows, 0, 0));
    // BUY COVER counts as a buy, so these two legs have no sell side and do not form a pair.
    PairsLegRow two[2] = {Leg("BUY", "AAA", 1), Leg("BUY COVER", "BBB", 1)};
    EXPECT_FALSE(IsCompletePair(two));
    EXPECT_EQ("", PairsRatioText(two, 0, 0));
}

// ---- times ----

TEST(PairsTimes, ValidTextsAndTheSpinner)
{
    // Colons and seconds may be left out, but the hour needs two digits, so 0931 passes and 930
    // does not. Now and Close are matched by case. The last accepted time is 15:59:59, and 09:30
    // is accepted on the full minute only.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"Now", true}, {"Close", true}, {"09:30", true}, {"09:30:00", true}, {"093000", true},
        {"0931", true}, {"15:59:59", true}, {"10:00", true}, {"09:29:59", false}, {"09:30:01", false},
        {"16:00:00", false}, {"930", false}, {"08:45", false}, {"12:30:60", false}, {"now", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsValidPairTime(c.text)) << c.text;
    // One click is one minute, and the seconds are kept: 10:59:30 goes up to 11:00:30. Stepping
    // down from 09:31 gives Now and up from 15:59 gives Close, and the two words step back to
    // those same times. A time outside the session jumps to the end of the range it is moving
    // towards: 08:00 up gives 09:31:00, 17:00 down gives 15:59:00. Now and Close stay put when
    // stepped outwards.
    struct Step {
        const char* text;
        bool up;
        const char* result;
    } steps[] = {
        {"09:31", false, "Now"}, {"15:59", true, "Close"}, {"Now", true, "09:31:00"}, {"Close", false, "15:59:00"},
        {"10:59:30", true, "11:00:30"}, {"11:00:30", false, "10:59:30"}, {"08:00", true, "09:31:00"},
        {"09:10", true, "09:31:00"}, {"17:00", false, "15:59:00"}, {"Now", false, "Now"}, {"Close", true, "Close"},
    };
    for (const Step& s : steps)
        EXPECT_EQ(s.result, StepPairTime(s.text, s.up)) << s.text << (s.up ? " up" : " down");
    char sz[16];
    // The compact form drops the colons and fills missing digits with zeros on the right, so the
    // forms with and without seconds give the same text.
    CompactPairTime("09:45:00", sz, sizeof sz);
    EXPECT_STREQ("094500", sz);
    CompactPairTime("09:45", sz, sizeof sz);
    EXPECT_STREQ("094500", sz);
    // Padding also stops at the buffer: four bytes leave room for "100" and the terminator.
    CompactPairTime("1", sz, 4);                   // bounded by the buffer
    EXPECT_STREQ("100", sz);
    // The opposite of CompactPairTime, with the same filling on the right; an empty text becomes
    // midnight.
    EXPECT_EQ("09:45:00", ExpandPairTime("094500"));
    EXPECT_EQ("09:45:00", ExpandPairTime("0945"));  // short texts are padded, never read past
    EXPECT_EQ("00:00:00", ExpandPairTime(""));
}

// ---- the whole pair ----

namespace {

// An order that passes each check, from which the cases depart by small changes. The quantities
// differ, 1000 and 2000, so that the rebalance cases can tell that the smaller one is the bound.
// Numbers that come from edit fields are texts here.
PairsCheckInput GoodPair()
{
    PairsCheckInput in;
    in.rows[0] = Leg("BUY", "AAA", 1000);
    in.rows[1] = Leg("SELL", "BBB", 2000, "ACC2");
    in.abExchangeId[0] = in.abExchangeId[1] = 3;
    in.anSecurityType[0] = in.anSecurityType[1] = 1;
    in.coef1 = in.coef2 = "1";
    in.offset = "0";
    in.limit = "0";
    in.rebalance = "500";
    in.route = "PAIRS";
    in.start = "Now";
    in.finish = "Close";
    return in;
}

} // namespace

// Each case spoils one thing in a good pair, so the message reported belongs to that thing. The
// bounds are tried from both sides: a clip or rebalance equal to the quantity passes, one share
// more fails. An offset of "-0" is refused although its value is zero, so the sign itself counts.
// Both clip and minimum quantity are texts in the row, whatever their prefix suggests.
TEST(PairsValidate, EveryCheckInOrder)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas in the table captures
        // anything.
        void (*change)(PairsCheckInput&);
        const char* text;
        const char* caption;
        // What the focus number means depends on its kind: the leg's index for a symbol or a row,
        // the control's id for an edit field.
        int focusKind, focus;
    } cases[] = {
        {"valid", [](PairsCheckInput&) {}, "", "", PAIRS_FOCUS_NONE, 0},
        {"leg 2 no symbol", [](PairsCheckInput& i) { i.rows[1].szSymbol[0] = 0; },
         "Pair Order Requires Two Valid Symbols", "Input Error", PAIRS_FOCUS_SYMBOL, 1},
        {"leg 1 undefined", [](PairsCheckInput& i) { i.abExchangeId[0] = 0; },
         "Pair Order Requires Two Valid Symbols", "Input Error", PAIRS_FOCUS_SYMBOL, 0},
        {"not equity", [](PairsCheckInput& i) { i.anSecurityType[1] = 2; },
         "Pairs orders must consist of two equities", "Invalid Pairs Symbol", PAIRS_FOCUS_NONE, 0},
        {"two buys", [](PairsCheckInput& i) { strcpy(i.rows[1].szSide, "BUY COVER"); },
         "One side must be a BUY and the other must be a SELL or SHORT", "Input Error", PAIRS_FOCUS_ROW, 0},
        {"qty 0", [](PairsCheckInput& i) { i.rows[1].iQuantity = 0; },
         "Both Quantities must be a positive number", "Input Error", PAIRS_FOCUS_ROW, 1},
        {"notional 0", [](PairsCheckInput& i) { i.rows[0].iQuantity = 0; i.nQuantityMode = PAIRS_QTY_NOTIONAL; },
         "Both Notionals must be a positive number", "Input Error", PAIRS_FOCUS_ROW, 0},
        {"no account", [](PairsCheckInput& i) { i.rows[1].szAccount[0] = 0; },
         "Pair Order Requires Account to be selected on both orders", "Input Error", PAIRS_FOCUS_ROW, 1},
        {"clip equal", [](PairsCheckInput& i) { strcpy(i.rows[0].iClipQuantity, "1000"); }, "", "", 0, 0},
        {"clip above", [](PairsCheckInput& i) { strcpy(i.rows[1].iClipQuantity, "2001"); },
         "Clip Quantity must not be Greater than the Quantity", "Input Error", PAIRS_FOCUS_ROW, 1},
        {"min above", [](PairsCheckInput& i) { strcpy(i.rows[0].iMinQuantity, "1001"); },
         "Minimum Quantity must not be Greater than the Quantity", "Input Error", PAIRS_FOCUS_ROW, 0},
        {"coef 1", [](PairsCheckInput& i) { i.coef1 = "0"; },
         "Coefficient must be between 0.0001 and 9999.9999", "Input Error", PAIRS_FOCUS_EDIT, PAIRS_ID_COEF1},
        {"coef 2", [](PairsCheckInput& i) { i.coef2 = "10000"; },
         "Coefficient must be between 0.0001 and 9999.9999", "Input Error", PAIRS_FOCUS_EDIT, PAIRS_ID_COEF2},
        {"limit", [](PairsCheckInput& i) { i.limit = "-10000"; },
         "Limit must be between -9999.999 and 9999.9999", "Input Error", PAIRS_FOCUS_EDIT, PAIRS_ID_LIMIT},
        {"negative limit", [](PairsCheckInput& i) { i.limit = "-5"; }, "", "", 0, 0},
        {"offset -0", [](PairsCheckInput& i) { i.offset = "-0"; },
         "Offset must be between 0 and 9999.9999", "Input Error", PAIRS_FOCUS_EDIT, PAIRS_ID_OFFSET},
        {"rebalance equal", [](PairsCheckInput& i) { i.rebalance = "1000"; }, "", "", 0, 0},
        {"rebalance above", [](PairsCheckInput& i) { i.rebalance = "1001"; },
         "The Rebalance Threshold Must be Less than or Equal to the smallest Pairs Quantity", "Input Error",
         PAIRS_FOCUS_EDIT, PAIRS_ID_REBALANCE},
        {"no route", [](PairsCheckInput& i) { i.route.clear(); }, "No Route is Selected", "Input Error",
         PAIRS_FOCUS_NONE, 0},
        {"start", [](PairsCheckInput& i) { i.bStartChecked = true; i.start = "09:29:59"; },
         "Invalid Start Time", "InputError", PAIRS_FOCUS_EDIT, PAIRS_ID_START},
        {"start unchecked", [](PairsCheckInput& i) { i.start = "bad"; }, "", "", 0, 0},
        {"start mode 1", [](PairsCheckInput& i) { i.nMode = PAIRS_MODE_REPLACE; i.start = "930"; },
         "Invalid Start Time", "InputError", PAIRS_FOCUS_EDIT, PAIRS_ID_START},
        {"finish", [](PairsCheckInput& i) { i.bFinishChecked = true; i.finish = "16:00:00"; },
         "Invalid End Time", "InputError", PAIRS_FOCUS_EDIT, PAIRS_ID_FINISH},
    };
    for (const Case& c : cases) {
        // A fresh pair for each case, so that no change carries over to the next one.
        PairsCheckInput in = GoodPair();
        c.change(in);
        std::string log;
        // The question about the maximum is answered with yes, so it cannot be the reason for a
        // failure here.
        PairsCheckResult r = ValidatePairs(in, [] { return true; }, &log);
        // An empty expected text stands for a pair that passes.
        EXPECT_EQ(c.text[0] == 0, r.bOk) << c.name;
        EXPECT_EQ(c.text, r.text) << c.name;
        // Caption and focus are compared for failures only, so their values in the passing rows
        // have no effect.
        if (c.text[0]) {
            EXPECT_EQ(c.caption, r.caption) << c.name;
            EXPECT_EQ(c.focusKind, r.nFocusKind) << c.name;
            EXPECT_EQ(c.focus, r.nFocus) << c.name;
        } else {
            EXPECT_EQ("Pairs Order Validation Passed\n", log) << c.name;
        }
    }
    // Rows that could not be read fail the validation without a message, and before the missing
    // callback would be needed.
    PairsCheckInput unread = GoodPair();
    unread.bRowsRead = false;
    EXPECT_FALSE(ValidatePairs(unread, nullptr).bOk);
    EXPECT_EQ("", ValidatePairs(unread, nullptr).text);
}

// The maximum is not a hard limit: going over it asks the callback, and the answer decides.
TEST(PairsValidate, MaximumSharesAsks)
{
    PairsCheckInput in = GoodPair();
    // Leg 2 has 2000 shares, above 1500, so the question comes up.
    in.nMaxShares = 1500;
    int asked = 0;
    std::string log;
    PairsCheckResult no = ValidatePairs(in, [&] { ++asked; return false; }, &log);
    EXPECT_FALSE(no.bOk);
    // A refusal by the callback carries no text, so a caller can tell it from an input error and
    // has nothing further to show.
    EXPECT_EQ("", no.text);
    EXPECT_EQ(1, asked);
    // The log differs from the one of a passed validation, which makes the refusal visible there.
    EXPECT_EQ("Pairs Order Quantity exceeds Max Shares\n", log);
    EXPECT_TRUE(ValidatePairs(in, [&] { ++asked; return true; }).bOk);
    EXPECT_EQ(2, asked);
    // Exactly the maximum is allowed: the counter stays at 2 because nobody is asked.
    in.nMaxShares = 2000;
    EXPECT_TRUE(ValidatePairs(in, [&] { ++asked; return true; }).bOk);
    EXPECT_EQ(2, asked);
}

// ---- the default file ----

TEST(PairsDefaultFileTest, WrittenAndReadBack)
{
    // Looks at the raw bytes, since these offsets are the file format: the model at 0, a flag at
    // 4, two texts of 12 bytes at 8 and 20, two flags at 32 and 33. Moving a field would change
    // how existing files are read.
    PairsDefaultFile f;
    MakePairsDefault(&f, 4, false, "09:45:00", "15:30:00 and far too long", true, false);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&f);
    EXPECT_EQ(4, b[0]);
    EXPECT_EQ(0, b[4]);
    EXPECT_STREQ("09:45:00", (const char*)b + 8);
    // The field has 12 bytes, so the text is cut to 11 characters to keep its terminator.
    EXPECT_STREQ("15:30:00 an", (const char*)b + 20);     // 11 characters
    EXPECT_EQ(1, b[32]);
    EXPECT_EQ(0, b[33]);
    // The two bytes left over at the end are written as zero, which keeps the file's content the
    // same for the same settings.
    EXPECT_EQ(0, b[34] | b[35]);
    PairsDefaultFile back;
    ASSERT_TRUE(ReadPairsDefault(&f, sizeof f, &back));
    // Compares the whole structure, so a value changed on the way through reading would show.
    EXPECT_EQ(0, memcmp(&f, &back, sizeof f));

    uint8_t junk[36];
    // A file of the right size with no zero byte anywhere: both texts must still be ended within
    // their own fields, and a model number out of range falls back to 0.
    memset(junk, 'x', sizeof junk);
    ASSERT_TRUE(ReadPairsDefault(junk, sizeof junk, &back));
    EXPECT_EQ(11u, strlen(back.szStart));                 // never runs on into the next text
    EXPECT_EQ(11u, strlen(back.szFinish));
    EXPECT_EQ(0, back.nModel);
    // Only the exact size of 36 bytes is accepted; one less or one more is refused.
    EXPECT_FALSE(ReadPairsDefault(junk, 35, &back));
    EXPECT_FALSE(ReadPairsDefault(junk, 37, &back));
}

// ---- ExtractBetween ----

TEST(PairsText, ExtractBetween)
{
    // Sixteen bytes are ample for these values, so only the call that passes size 4 is cut.
    char sz[16];
    // LimitPrice stands before Limit to show that the shorter key doesn't stop at the longer one.
    // The last item has no '|' after it and ends with the text.
    const char* t = "Strategy=3|Direction=1|StartTime=094500|LimitPrice=12.50|Limit=0.5";
    EXPECT_TRUE(ExtractBetween("Strategy=", t, sz, sizeof sz, "|"));
    EXPECT_STREQ("3", sz);
    // The '=' is part of the key searched for; without it the search would hit LimitPrice first.
    EXPECT_TRUE(ExtractBetween("Limit=", t, sz, sizeof sz, "|"));
    EXPECT_STREQ("0.5", sz);
    // A value that is cut still counts as found: size 4 leaves three characters.
    EXPECT_TRUE(ExtractBetween("StartTime=", t, sz, 4, "|"));
    EXPECT_STREQ("094", sz);
    // A missing key empties the buffer, so the value of the call before cannot be taken for this
    // one.
    EXPECT_FALSE(ExtractBetween("EndTime=", t, sz, sizeof sz, "|"));
    EXPECT_STREQ("", sz);
    // A null key and a null text are both answered with false.
    EXPECT_FALSE(ExtractBetween(nullptr, t, sz, sizeof sz, "|"));
    EXPECT_FALSE(ExtractBetween("A=", nullptr, sz, sizeof sz, "|"));
}

TEST(PairsText, AlgorithmTextOfAWorkingPair)
{
    // There is no EndTime in this text, which is why the end is expected empty below.
    PairAlgoSettings a = ReadPairAlgoText(
        "Strategy=4|Direction=1|StartTime=094500|RebalThresh=250|ClipQty=100|LimitPrice=12.5|Limit=0.75|"
        "FormulaOffset=0|Coefficient=1.5|PercentOfVol=30");
    EXPECT_EQ(4, a.nModel);
    EXPECT_EQ(1, a.nDirection);
    EXPECT_EQ("094500", a.start);
    EXPECT_EQ("", a.end);
    EXPECT_EQ("250", a.rebalance);
    EXPECT_EQ("100", a.clip);
    // 12.5 is exact in binary, so comparing doubles for equality is fine here.
    EXPECT_EQ(12.5, a.dLimitPrice);
    EXPECT_EQ("0.75", a.limit);
    EXPECT_EQ("0", a.offset);
    EXPECT_EQ("1.5", a.coefficient);
    EXPECT_EQ(30, a.nPercentOfVol);
    // Only LimitPrice: no Limit item.
    EXPECT_EQ("", ReadPairAlgoText("LimitPrice=3|Strategy=9").limit);
    // A strategy number outside the six models is read as -1, not passed on.
    EXPECT_EQ(-1, ReadPairAlgoText("LimitPrice=3|Strategy=9").nModel);
    // The same two keys in the opposite order: the result must not depend on which comes first.
    EXPECT_EQ("2", ReadPairAlgoText("Limit=2|LimitPrice=3").limit);
    // Long values are cut to their fields.
    EXPECT_EQ(15u, ReadPairAlgoText("StartTime=0123456789012345678901").start.size());
    // The value has 13 digits, of which the field keeps 9.
    EXPECT_EQ(9u, ReadPairAlgoText("RebalThresh=0123456789012").rebalance.size());
}

// ---- spin buttons of the legs table ----

TEST(PairsSpin, EachColumnByModeAndPrice)
{
    // The expected state of the whole leg after one click, so a click that touched a neighbouring
    // column would show as well.
    struct Case {
        const char* side;
        int field, dir, mode, qtyMode;
        bool changed;
        int qty, notional;
        const char* clip;
        int pct;
        double limit;
    };
    // Leg: 100 shares, clip "50", 100 % of volume, limit 0, notional 0; bid 25.50, ask 25.75.
    const Case cases[] = {
        {"BUY", 1024, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 200, 5150, "50", 100, 0},
        {"SELL", 1024, -1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 0, 0, "50", 100, 0},
        {"SHORT", 1024, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 200, 5100, "50", 100, 0},
        {"BUY", 1024, 1, PAIRS_MODE_REPLACE, PAIRS_QTY_QUANTITY, true, 200, 0, "50", 100, 0},
        {"BUY", 1024, 1, PAIRS_MODE_NEW, PAIRS_QTY_NOTIONAL, false, 100, 0, "50", 100, 0},
        {"BUY", 1501, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 100, 0, "150", 100, 0},
        {"BUY", 1501, -1, PAIRS_MODE_REPLACE, PAIRS_QTY_QUANTITY, true, 100, 0, "0", 100, 0},
        {"BUY", 1503, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 100, 0, "50", 100, 0},
        {"BUY", 1503, -1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 100, 0, "50", 99, 0},
        {"BUY", 1503, -1, PAIRS_MODE_REPLACE, PAIRS_QTY_QUANTITY, false, 100, 0, "50", 100, 0},
        {"BUY", 1504, 1, PAIRS_MODE_NEW, PAIRS_QTY_NOTIONAL, true, 38, 1000, "50", 100, 0},
        {"BUY", 1504, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, false, 100, 0, "50", 100, 0},
        {"BUY", 6013, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 100, 0, "50", 100, 25.75},
        {"SELL", 6013, -1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, true, 100, 0, "50", 100, 25.50},
        {"BUY", 1024, 1, PAIRS_MODE_DISPLAY, PAIRS_QTY_QUANTITY, false, 100, 0, "50", 100, 0},
        {"BUY", 16052, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, false, 100, 0, "50", 100, 0},
    };
    for (const Case& c : cases) {
        // The leg is rebuilt for each row because SpinPairLeg changes it in place.
        PairsLegRow r = Leg(c.side, "IBM", 100);
        strcpy(r.iClipQuantity, "50");
        bool bRecalc = false;
        // Names the row in each failure below, as the expectations themselves show only values.
        SCOPED_TRACE(std::string(c.side) + " field " + std::to_string(c.field) + " mode " + std::to_string(c.mode));
        // The result says that the click was handled, not that a value moved: percent at 100
        // stepped up stays 100 and still gives true.
        EXPECT_EQ(c.changed, SpinPairLeg(&r, c.field, c.dir, c.mode, c.qtyMode, 100.0f, 25.50f, 25.75f, &bRecalc));
        EXPECT_EQ(c.qty, r.iQuantity);
        EXPECT_EQ(c.notional, r.iNotional);
        EXPECT_STREQ(c.clip, r.iClipQuantity);
        EXPECT_EQ(c.pct, r.iPercentVolume);
        EXPECT_NEAR(c.limit, r.dLimitPrice, 1e-9);
        // Only a change of quantity or notional asks the caller to recalculate; clip, percent and
        // limit do not.
        EXPECT_EQ(c.changed && (c.field == 1024 || c.field == 1504), bRecalc);
    }
    // A limit steps by 0.01 from where it stands and stays at 0 or above.
    PairsLegRow r = Leg("BUY", "IBM", 100);
    r.dLimitPrice = 10.0;
    bool bRecalc;
    ASSERT_TRUE(SpinPairLeg(&r, 6013, -1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, 100.0f, 25.5f, 25.75f, &bRecalc));
    EXPECT_NEAR(9.99, r.dLimitPrice, 1e-9);
    // One step below 0.005 would be negative, so the limit stops at 0. Bid and ask are 0 here,
    // which shows that a limit already set needs no market price.
    r.dLimitPrice = 0.005;
    ASSERT_TRUE(SpinPairLeg(&r, 6013, -1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, 100.0f, 0, 0, &bRecalc));
    EXPECT_EQ(0, r.dLimitPrice);
    // A quantity whose notional passes the int range: the notional 0, the quantity kept.
    r = Leg("BUY", "IBM", 99999900);
    ASSERT_TRUE(SpinPairLeg(&r, 1024, 1, PAIRS_MODE_NEW, PAIRS_QTY_QUANTITY, 100.0f, 0, 9999.0f, &bRecalc));
    EXPECT_EQ(100000000, r.iQuantity);
    EXPECT_EQ(0, r.iNotional);
}

// ---- a working pair read back ----

namespace {

// A working order of 1000 shares with 600 pending, so 400 count as executed unless a test changes
// the pending number. The symbol id follows from the first letter: 7 for IBM, 9 for MSFT.
PairWorkingOrder WorkingLeg(const char* pszNo, const char* pszLink, const char* pszAction, int nAction,
                            const char* pszSymbol, const char* pszAlgo)
{
    PairWorkingOrder o;
    o.orderNo = pszNo;
    o.linkOrderNo = pszLink;
    o.action = pszAction;
    o.nAction = nAction;
    o.symbol = pszSymbol;
    o.account = "DEMO1";
    o.route = "PAIRS";
    o.nSymId = pszSymbol[0] == 'I' ? 7 : 9;
    o.nShares = 1000;
    o.nPending = 600;
    o.algoText = pszAlgo;
    return o;
}

// A store of the orders given, by their ids (1 onwards).
PairOrderStore StoreOf(std::vector<PairWorkingOrder>* pOrders, std::vector<int>* pReads)
{
    // The lambdas hold the pointers given, not copies, so both vectors must outlive the store. Ids
    // are positions counted from 1.
    PairOrderStore s;
    s.read = [pOrders, pReads](int nId, PairWorkingOrder* pOut) {
        // Noted before the range check, so that failed reads appear in the list too.
        pReads->push_back(nId);
        // An id outside the list gives -3, the code that the caller is later expected to hand on.
        if (nId < 1 || nId > (int)pOrders->size())
            return -3;
        *pOut = (*pOrders)[nId - 1];
        return 1;
    };
    s.find = [pOrders](const std::string& no) {
        for (size_t i = 0; i < pOrders->size(); ++i)
            if ((*pOrders)[i].orderNo == no)
                return (int)i + 1;
        // Negative, so it cannot be mistaken for an id, and different from the -3 of a failed
        // read.
        return -5;
    };
    return s;
}

// Offset 9 and limit 8 differ from the sell order's values on purpose: if they turn up in the
// loaded pair, they were taken from the wrong order.
const char kBuyAlgo[] = "Strategy=3|Direction=1|StartTime=0945|RebalThresh=250|ClipQty=100|MinQty=50|"
                        "PercentOfVol=40|LimitPrice=12.5|Coefficient=1.5|FormulaOffset=9|Limit=8";
// Has no StartTime and no RebalThresh, so it shows what the loaded pair holds when its main order
// is silent about them.
const char kSellAlgo[] = "Strategy=3|Direction=1|ClipQty=200|PercentOfVol=30|Coefficient=2|FormulaOffset=0.25|Limit=-1.5";

} // namespace

TEST(PairsWorking, LoadedOrderAndPartnerIntoTheRows)
{
    // The sell order loaded; its partner (the smaller order number) the buy order, a cover.
    PairWorkingOrder sell = WorkingLeg("0000000702", "0000000701", "SHORT", 3, "MSFT", kSellAlgo);
    // Together with the cover flag below, the plain action BUY has to come out as the side BUY
    // COVER.
    PairWorkingOrder buy = WorkingLeg("0000000701", "0000000702", "BUY", 1, "IBM", kBuyAlgo);
    buy.bCover = true;
    buy.nPending = 400;
    const uint8_t sellCham[] = {9, 21, 0, 7, 12, 0};
    memcpy(sell.abCham, sellCham, sizeof sellCham);
    const uint8_t buyCham[] = {7, 11, 0, 5, 1, 0};
    memcpy(buy.abCham, buyCham, sizeof buyCham);
    // The first argument is the loaded order, the second its partner. That role decides whose
    // settings count, while the rows are placed by order number: 701 before 702.
    PairLoaded p = LoadWorkingPair(sell, buy);
    EXPECT_EQ(0, p.nBuyRow);
    EXPECT_STREQ("BUY COVER", p.rows[0].szSide);
    EXPECT_STREQ("IBM", p.rows[0].szSymbol);
    EXPECT_STREQ("SHORT", p.rows[1].szSide);
    EXPECT_STREQ("MSFT", p.rows[1].szSymbol);
    // A row takes the pending shares, not the order's 1000, since that is the part that can still
    // be changed.
    EXPECT_EQ(400, p.rows[0].iQuantity);
    EXPECT_EQ(600, p.rows[1].iQuantity);
    EXPECT_EQ(7, p.rows[0].iSymId);
    EXPECT_STREQ("DEMO1", p.rows[1].szAccount);
    EXPECT_STREQ("100", p.rows[0].iClipQuantity);
    EXPECT_STREQ("50", p.rows[0].iMinQuantity);
    EXPECT_STREQ("200", p.rows[1].iClipQuantity);
    EXPECT_EQ(40, p.rows[0].iPercentVolume);
    EXPECT_EQ(30, p.rows[1].iPercentVolume);
    EXPECT_NEAR(12.5, p.rows[0].dLimitPrice, 1e-9);
    EXPECT_EQ(0, p.rows[0].iNotional);
    EXPECT_EQ("0000000701", p.buyOrderNo);
    EXPECT_EQ("0000000702", p.sellOrderNo);
    // Executed is the total less the pending shares: 1000 - 400 = 600 for the buy order and 1000 -
    // 600 = 400 for the sell order.
    EXPECT_EQ(600, p.nExecutedBuy);
    EXPECT_EQ(400, p.nPendingBuy);
    EXPECT_EQ(400, p.nExecutedSell);
    EXPECT_EQ(600, p.nPendingSell);
    // The pair's settings from the loaded order; offset and limit from the sell order; the
    // coefficients by side.
    EXPECT_EQ(3, p.nModel);
    EXPECT_EQ("Now", p.start) << "the sell order names no start";
    EXPECT_EQ("Close", p.finish);
    EXPECT_EQ("0.25", p.offset);
    EXPECT_EQ("-1.5", p.limit);
    // The buy order's coefficient comes first and the sell order's second, although the sell order
    // is the loaded one.
    EXPECT_EQ("1.5", p.coef1);
    EXPECT_EQ("2", p.coef2);
    EXPECT_EQ("PAIRS", p.route);
    // The loaded order's cham entries, then the partner's of other codes.
    EXPECT_EQ(std::vector<uint8_t>({9, 21, 0, 7, 12, 0, 5, 1, 0}), p.chamPresets);

    // The buy order loaded: the pair's settings are its own.
    p = LoadWorkingPair(buy, sell);
    EXPECT_EQ(0, p.nBuyRow);
    // The text has 0945; it is expanded to the form that the window shows.
    EXPECT_EQ("09:45:00", p.start);
    EXPECT_EQ("250", p.rebalance);
    EXPECT_EQ("0.25", p.offset) << "the offset is the sell order's";
    // Rows by order number: a buy order with the larger number goes to row 1.
    buy.orderNo = "0000000703";
    // 703 sorts after 702, so the buy leg moves down although it is still the loaded order.
    p = LoadWorkingPair(buy, sell);
    EXPECT_EQ(1, p.nBuyRow);
    EXPECT_STREQ("SHORT", p.rows[0].szSide);
    // A BUY that is no cover, and a direction outside 1 and 2: no coefficients.
    buy.bCover = false;
    buy.algoText = "Strategy=1|Direction=7|Coefficient=3";
    // The coefficient 3 is present in the text but is not used, because direction 7 doesn't tell
    // which side it belongs to.
    p = LoadWorkingPair(buy, sell);
    EXPECT_STREQ("BUY", p.rows[1].szSide);
    EXPECT_FALSE(p.bDirectionValid);
    EXPECT_EQ("", p.coef1);
}

TEST(PairsWorking, APairWithoutBothOrdersIsNotRead)
{
    // The position in this list is the order's id, counted from 1, so the first two rows are ids 1
    // and 2 and name each other.
    std::vector<PairWorkingOrder> orders = {
        WorkingLeg("0000000701", "0000000702", "BUY", 1, "IBM", kBuyAlgo),
        WorkingLeg("0000000702", "0000000701", "SELL", 2, "MSFT", kSellAlgo),
        WorkingLeg("0000000703", "0000000799", "BUY", 1, "IBM", kBuyAlgo),   // partner unknown
        WorkingLeg("0000000704", "", "BUY", 1, "IBM", kBuyAlgo),             // no partner number
        WorkingLeg("0000000705", "0000000705", "BUY", 1, "IBM", kBuyAlgo),   // names itself
    };
    struct Case {
        int id, result;
    };
    // Ids 0 and 9 lie outside the list, so the loaded order itself cannot be read. Ids 3 to 5 can
    // be read but lead to no partner; an order that names itself is treated like one without a
    // partner.
    const Case cases[] = {{1, PAIR_READ_OK},         {2, PAIR_READ_OK},         {0, PAIR_READ_LOADED},
                          {9, PAIR_READ_LOADED},     {3, PAIR_READ_NO_PARTNER}, {4, PAIR_READ_NO_PARTNER},
                          {5, PAIR_READ_NO_PARTNER}};
    for (const Case& c : cases) {
        std::vector<int> reads;
        PairWorkingOrder loaded, partner;
        int nCode = 0;
        EXPECT_EQ(c.result, ReadWorkingPair(StoreOf(&orders, &reads), c.id, &loaded, &partner, &nCode)) << c.id;
        // The partner is filled in only when both reads succeed, so it is not looked at otherwise.
        if (c.result == PAIR_READ_OK) {
            EXPECT_EQ(orders[c.id - 1].linkOrderNo, partner.orderNo);
        }
    }
    // The partner found but no longer readable.
    std::vector<int> reads;
    PairOrderStore s = StoreOf(&orders, &reads);
    // Finds an id that the read function doesn't know, which parts the two steps: the number is
    // found, the order is not.
    s.find = [](const std::string&) { return 42; };
    PairWorkingOrder loaded, partner;
    int nCode = 0;
    EXPECT_EQ(PAIR_READ_PARTNER, ReadWorkingPair(s, 1, &loaded, &partner, &nCode));
    // Shows the order of the reads: the loaded order first, then the id that the search returned.
    EXPECT_EQ(std::vector<int>({1, 42}), reads);
    // The code of the failed read is passed through unchanged to the caller.
    EXPECT_EQ(-3, nCode);
}

TEST(PairsWorking, ReplaceNumbersAndPendingBySide)
{
    // Leg 1 sells: the sell order's number and pending shares go to leg 1's record.
    PairOrderInput in;
    in.legs[0].row = Leg("SELL", "MSFT", 300);
    in.legs[1].row = Leg("BUY", "IBM", 500);
    // The arguments are given by side, buy before sell, while the legs stand the other way round,
    // so a mix-up by position would swap both numbers and pending shares.
    SetPairReplaceNumbers(in.legs, "0000000701", "0000000702", 400, 600);
    EXPECT_EQ("0000000702", in.legs[0].orderNo);
    EXPECT_EQ(600, in.legs[0].nPendingShares);
    EXPECT_EQ("0000000701", in.legs[1].orderNo);
    EXPECT_EQ(400, in.legs[1].nPendingShares);
    // Not initialised: FillPairLegRecord has to set whatever is read below.
    tdBigTradeRec r1, r2;
    FillPairLegRecord(in, 0, &r1);
    FillPairLegRecord(in, 1, &r2);
    EXPECT_STREQ("0000000702", r1.Trade.szOrderNo);
    EXPECT_EQ(600u, r1.Trade.nPendingShares);
    // The record carries the row's new quantity of 300 and the 600 shares pending before the
    // change side by side.
    EXPECT_EQ(300u, r1.Trade.nShares);
    EXPECT_STREQ("0000000701", r2.Trade.szOrderNo);
    // An order number is cut to the record's 20 characters.
    SetPairReplaceNumbers(in.legs, std::string(30, '7'), "2", 1, 2);
    EXPECT_EQ(std::string(20, '7'), in.legs[1].orderNo);
}

// ---- a new window's place and the window's defaults ----

TEST(PairsPlace, CascadeOffTheOthersWithinTheArea)
{
    // The step is the given height plus 4 but at least 23: 18 would give 22 and is raised, 19
    // gives exactly 23, 22 gives 26.
    EXPECT_EQ(23, PairsCascadeStep(18));
    EXPECT_EQ(23, PairsCascadeStep(19));
    EXPECT_EQ(26, PairsCascadeStep(22));
    struct Case {
        int x, y;
        std::vector<PairsCorner> others;
        int wantX, wantY;
    };
    // In the fourth row (50,50) is 20 from (70,70) both ways, so it moves to (73,73), still only 3
    // away, and on to (96,96). A distance of 21 in one direction is already clear. At x 230 the
    // step leads to 253, and 253 + 750 passes 1000, so x restarts at 23 while y goes on to 73.
    const Case cases[] = {
        {50, 50, {}, 50, 50},                              // alone: its place kept
        {50, 50, {{200, 200}}, 50, 50},                    // another far off
        {50, 50, {{50, 50}}, 73, 73},                      // on a corner: one step
        {50, 50, {{70, 70}}, 96, 96},                      // within step - 2 both ways, twice
        {50, 50, {{71, 50}}, 50, 50},                      // 21 across: clear
        {50, 50, {{50, 50}, {73, 73}, {96, 96}}, 119, 119}, // a run of corners
        {230, 50, {{230, 50}}, 23, 73},                    // the right edge passed: back to the step
        {50, 330, {{50, 330}}, 73, 23},                    // the bottom edge passed
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        // A window of 750 by 350 is placed in an area of 1000 by 700 with a step of 23; x and y
        // are changed in place.
        CascadePairsPlace(&x, &y, 750, 350, c.others, 23, 1000, 700);
        EXPECT_EQ(c.wantX, x) << c.x << "," << c.y;
        EXPECT_EQ(c.wantY, y) << c.x << "," << c.y;
    }
    // A window on every place tries 101 moves and stops.
    std::vector<PairsCorner> all;
    // Twenty by twenty corners, one step apart, fill the area of 460 by 460, so no free place
    // exists. The main point is that the call returns.
    for (int i = 0; i < 400; ++i)
        all.push_back({23 * (i % 20), 23 * (i / 20)});
    int x = 0, y = 0;
    CascadePairsPlace(&x, &y, 10, 10, all, 23, 460, 460);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
}

TEST(PairsPlace, WindowDefaultsFromTheMarketEntry)
{
    // Unset values are replaced: a step or maximum of 0 and a negative rebalance get defaults,
    // while clip and minimum stay unset at -1, also when another negative number was given.
    PairsWindowDefaults d = PairsDefaultsOf(0, 0, -1, -1, -5);
    EXPECT_EQ(100.0f, d.fQuantityStep);
    EXPECT_EQ(50000, d.nMaxShares);
    EXPECT_EQ(500, d.nRebalance);
    EXPECT_EQ(-1, d.nClip);
    EXPECT_EQ(-1, d.nMin);
    // For rebalance and minimum 0 is a real setting and is kept, unlike the 0 for step and maximum
    // above.
    d = PairsDefaultsOf(25, 1000, 0, 200, 0);
    EXPECT_EQ(25.0f, d.fQuantityStep);
    EXPECT_EQ(1000, d.nMaxShares);
    EXPECT_EQ(0, d.nRebalance);
    EXPECT_EQ(200, d.nClip);
    EXPECT_EQ(0, d.nMin);
}

TEST(PairsSides, ColourEntryBySide)
{
    // Both buy sides share one entry; everything else, the empty side included, gets the other.
    const std::pair<const char*, int> cases[] = {{"BUY", 3}, {"BUY COVER", 3}, {"SELL", 1}, {"SHORT", 1}, {"", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, PairsSideColour(c.first)) << c.first;
}

TEST(PairsAccounts, ChoicesOfTheAccountColumn)
{
    // One account is switched off, one has no name, one repeats the current account in small
    // letters and one is too long; the first three must not add a choice.
    const std::vector<PairAccountEntry> accounts = {
        {"DEMO2", true}, {"demo1", true}, {"CLOSED", false}, {"A234567890123456789", true}, {"", true}};
    // The current account leads, the others follow in list order separated by tabs, and the long
    // name is cut to 15 characters.
    EXPECT_EQ("DEMO1\tDEMO2\tA23456789012345", PairsAccountChoices(accounts, true, "DEMO1"));
    EXPECT_EQ("DEMO1", PairsAccountChoices(accounts, false, "DEMO1")) << "without the multi-account feature";
    // No accounts and no current one give an empty text, without a stray tab.
    EXPECT_EQ("", PairsAccountChoices({}, true, ""));
}
