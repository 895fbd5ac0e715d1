// The spread ticket's rules without a window: the legs' counts, sides, ratios and valuation, the
// strategy prices from the legs, the trade settings' price rules and checks, the original order
// texts and the ticket layout file.
#include <float.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpindrelTestUtil.h"
#include "SpreadTicket.h"
#include "SpreadTicketLayout.h"
#include "TradeSettingProc.h"
#include "TradeStrategy.h"
#include "links/Routes.h"

namespace {

TradeStrategyRec Leg(const char* sym, const char* side, int kind, int ratio, int amount, float bid = 0, float ask = 0)
{
    TradeStrategyRec r;
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%s", sym);
    snprintf(r.szSide, sizeof r.szSide, "%s", side);
    r.iOptionType = kind;
    r.iRatio = ratio;
    r.iAmount = amount;
    r.fBid = bid, r.fAsk = ask;
    r.iBidSize = bid > 0 ? 5 : 0, r.iAskSize = ask > 0 ? 5 : 0;
    SetPricingQuotes(&r);
    return r;
}

} // namespace

TEST(SpreadLegs, SummarySidesAndModes)
{
    std::vector<TradeStrategyRec> rows = {Leg("C1", "BO", 0, 1, 1), Leg("", "", 0, 0, 0), Leg("P1", "SO", 1, 1, 1),
                                          Leg("IBM", "Buy", 2, 100, 100), Leg("C2", "SC", 0, 1, 1)};
    LegSummary s = SummariseLegs(rows.data(), (int)rows.size());
    EXPECT_EQ(2, s.nCalls);
    EXPECT_EQ(1, s.nPuts);
    EXPECT_EQ(3, s.nOptions);
    EXPECT_EQ(3, s.nCashRow);
    // Bad sides become "BO" on an option leg of a ticket, "Sell" on a stock leg.
    EXPECT_STREQ("BO", ValidLegSide(rows[0], "XX", false));
    EXPECT_STREQ("Buy to Open", ValidLegSide(rows[0], "BO", true));
    EXPECT_STREQ("Sell", ValidLegSide(rows[3], "BO", false));
    EXPECT_STREQ("Cover", ValidLegSide(rows[3], "Cover", false));
    // Flip All twice gives every side back; the long forms a strategy record takes.
    for (const char* p : {"Buy to Open", "Sell to Close", "BO", "SC", "Buy", "Short"})
        EXPECT_STREQ(p, FlippedSide(FlippedSide(p)));
    EXPECT_STREQ("Sell to Close", LongFormSide("Sell"));
    EXPECT_STREQ("Sell to Open", LongFormSide("Short"));
    EXPECT_STREQ("SO", ShortFormSide("Sell to Open"));
    struct { const char* psz; int n; } modes[] = {{"Buy Write", 1}, {"Delta", 2}, {"Delta Neutral", 3},
                                                  {"Delta Adj. Hedged", 5}, {"Other", 0}};
    for (auto& m : modes) EXPECT_EQ(m.n, TradeModeByName(m.psz)) << m.psz;
}

TEST(SpreadLegs, RatiosAndAmounts)
{
    // Quantities 2, 4, 6 give 1, 2, 3; 3 and 5 stay 3 and 5.
    std::vector<TradeStrategyRec> a = {Leg("A", "BO", 0, 9, 2), Leg("B", "BO", 0, 9, 4), Leg("C", "SO", 1, 9, 6)};
    ASSERT_TRUE(NormaliseRatios(a.data(), 3, 0));
    EXPECT_EQ(1, a[0].iRatio);
    EXPECT_EQ(2, a[1].iRatio);
    EXPECT_EQ(3, a[2].iRatio);
    std::vector<TradeStrategyRec> b = {Leg("A", "BO", 0, 1, 3), Leg("B", "BO", 0, 1, 5)};
    ASSERT_TRUE(NormaliseRatios(b.data(), 2, 0));
    EXPECT_EQ(3, b[0].iRatio);
    EXPECT_EQ(5, b[1].iRatio);
    // No non-zero quantity: nothing to divide by, the ratios stay; a negative one stops too.
    std::vector<TradeStrategyRec> z = {Leg("A", "BO", 0, 2, 0), Leg("B", "BO", 0, 3, 0)};
    EXPECT_FALSE(NormaliseRatios(z.data(), 2, 0));
    EXPECT_EQ(2, z[0].iRatio);
    z[1].iAmount = -4;
    EXPECT_FALSE(NormaliseRatios(z.data(), 2, 0));
    // Trade mode 5: the cash leg takes ratio and quantity 0.
    std::vector<TradeStrategyRec> h = {Leg("A", "BO", 0, 1, 2), Leg("IBM", "Sell", 2, 100, 300)};
    ASSERT_TRUE(NormaliseRatios(h.data(), 2, 5));
    EXPECT_EQ(0, h[1].iRatio);
    EXPECT_EQ(0, h[1].iAmount);
    // A ratio typed on a row whose base is below 1: the first row's ratio 0 (a hedged cash leg
    // first) counts 1, no division by zero; stock amounts in round lots unless odd lots.
    std::vector<TradeStrategyRec> r = {Leg("IBM", "Buy", 2, 0, 0), Leg("A", "BO", 0, 0, 3), Leg("S", "Buy", 2, 0, 150)};
    EXPECT_EQ(2, AmountForRatio(r.data(), 1, 2, 0, false));
    r[0].iAmount = 150;
    EXPECT_EQ(300, AmountForRatio(r.data(), 2, 2, 0, false));
    EXPECT_EQ(300, AmountForRatio(r.data(), 2, 2, 0, true));
    r[0].iRatio = 1;
    r[2].iAmount = 150;
    EXPECT_EQ(300, AmountForRatio(r.data(), 2, 2, 1, false));
    EXPECT_EQ(6, AmountForRatio(r.data(), 1, 2, 1, false)) << "amount / base x ratio";
}

// The legs table's spinners, one table: the quantity by the size increment (x 100 for a round-lot
// cash leg, never below 0, Buy Write keeping the cash leg at 100 to 1), the ratio (option legs scale
// their quantity, a round-lot cash leg moves by hundreds, never below 100, Buy Write resets it).
TEST(SpreadLegs, SpinnersOfTheLegsTable)
{
    struct Case {
        const char* pszWhat;
        bool bRatio;
        int nRow, nDir, nInc;
        bool bOdd;
        int nMode;
        bool bDone;
        int nAmount0, nRatio0, nAmount1, nRatio1;
    } cases[] = {
        {"option quantity up by the increment", false, 0, 1, 5, false, 0, true, 15, 1, 200, 100},
        {"option quantity never below 0", false, 0, -3, 5, false, 0, true, 0, 1, 200, 100},
        {"cash quantity by hundreds", false, 1, -1, 1, false, 0, true, 10, 1, 100, 100},
        {"cash quantity by shares with odd lots", false, 1, 1, 1, true, 0, true, 10, 1, 201, 100},
        {"Buy Write: row 0 moves the cash leg", false, 0, 1, 1, false, 1, true, 11, 1, 1100, 100},
        {"Buy Write: the cash leg moves row 0", false, 1, 1, 1, false, 1, true, 3, 1, 300, 100},
        {"an empty row is refused", false, 2, 1, 1, false, 0, false, 10, 1, 200, 100},
        {"option ratio up scales the quantity", true, 0, 1, 1, false, 0, true, 20, 2, 200, 100},
        {"option ratio not below 1", true, 0, -1, 1, false, 0, false, 10, 1, 200, 100},
        {"cash ratio down by a hundred", true, 1, -1, 1, false, 0, true, 10, 1, 100, 100},
        {"cash ratio up by a hundred", true, 1, 1, 1, false, 0, true, 10, 1, 300, 100},
        {"Buy Write resets the ratio", true, 0, 1, 1, false, 1, true, 10, 1, 200, 100},
    };
    for (const Case& c : cases) {
        std::vector<TradeStrategyRec> rows = {Leg("C", "BO", 0, 1, 10), Leg("IBM", "Sell", 2, 100, 200), Leg("", "", 0, 0, 0)};
        bool bDone = c.bRatio ? SpinLegRatio(rows.data(), (int)rows.size(), c.nRow, c.nDir, c.bOdd, c.nMode)
                              : SpinLegQuantity(rows.data(), (int)rows.size(), c.nRow, c.nDir, c.nInc, c.bOdd, c.nMode);
        EXPECT_EQ(c.bDone, bDone) << c.pszWhat;
        EXPECT_EQ(c.nAmount0, rows[0].iAmount) << c.pszWhat;
        EXPECT_EQ(c.nRatio0, rows[0].iRatio) << c.pszWhat;
        EXPECT_EQ(c.nAmount1, rows[1].iAmount) << c.pszWhat;
        EXPECT_EQ(c.nRatio1, rows[1].iRatio) << c.pszWhat;
    }
    // A cash leg of one hundred shares is not stepped below it; a ratio of 0 is never a divisor.
    std::vector<TradeStrategyRec> one = {Leg("IBM", "Buy", 2, 100, 120), Leg("C", "BO", 0, 0, 4)};
    EXPECT_FALSE(SpinLegRatio(one.data(), 2, 0, -1, false, 0));
    EXPECT_TRUE(SpinLegRatio(one.data(), 2, 1, 1, false, 0));
    EXPECT_EQ(4, one[1].iAmount);
    EXPECT_EQ(1, one[1].iRatio);
    // The ratio editor's step down from 1; the side lists by leg and window.
    EXPECT_FALSE(RatioEditStepAllowed("1", -1));
    EXPECT_FALSE(RatioEditStepAllowed("", -1));
    EXPECT_TRUE(RatioEditStepAllowed("2", -1));
    EXPECT_TRUE(RatioEditStepAllowed("1", 1));
    EXPECT_STREQ("Buy\tSell\tCover\tShort", LegSideChoices(one[0], false));
    EXPECT_STREQ("Buy\tSell\tCover\tShort", LegSideChoices(one[0], true));
    EXPECT_STREQ("BO\tSO\tBC\tSC", LegSideChoices(one[1], false));
    EXPECT_EQ(nullptr, LegSideChoices(one[1], true));
}

// "Dynamic Send as Individual Leg": the sending mode from the counts; the route's hedging flag
// and exchange class.
TEST(SpreadLegs, SendingModeJudgementAndRoutes)
{
    struct { int nOptions, nCashRow, nMax, nWant; } cases[] = {
        {1, -1, 5, 1}, {2, -1, 5, 0}, {4, -1, 5, 0}, {5, -1, 5, -1}, {1, 1, 5, 0},
        {1, 0, 5, -1}, {5, 2, 5, 0}, {0, -1, 5, -1}, {6, -1, 5, -1},
    };
    for (auto& c : cases) {
        LegSummary s = {c.nOptions, 0, c.nOptions, c.nCashRow};
        EXPECT_EQ(c.nWant, JudgeSendingMode(s, c.nMax)) << c.nOptions << " " << c.nCashRow;
    }
    static tdRouteEntry e;
    memset(&e, 0, sizeof e);
    EXPECT_FALSE(IsHedgingRoute(e));
    e.nFlags = 0x0400;
    EXPECT_TRUE(IsHedgingRoute(e));
    e.nFlags = 0x0004 | 0x0200;
    EXPECT_FALSE(IsHedgingRoute(e)) << "bit 2 of the first byte is another flag";
    struct { const char* psz; int n; } classes[] = {{"ISES", 0}, {"CBOS", 1}, {"PHSS", 2}, {"BEST", 3}, {"ARCA", 4}, {"", 4}};
    for (auto& c : classes) EXPECT_EQ(c.n, ExchangeClassOf(c.psz, "BEST")) << c.psz;
    EXPECT_EQ(4, ExchangeClassOf("BEST", "")) << "no exchange-selection route by default";
}

TEST(SpreadLegs, StrategyPricesAndNbbo)
{
    LegPricing p;
    std::vector<TradeStrategyRec> rows = {Leg("C", "BO", 0, 1, 1, 1.0f, 1.2f), Leg("P", "SO", 1, 2, 2, 0.5f, 0.6f)};
    EXPECT_NEAR(1.2f - 2 * 0.5f, OptionPart(rows.data(), 2, p), 1e-5);
    p.bJoinBidAsk = true;
    EXPECT_NEAR(1.0f - 2 * 0.6f, OptionPart(rows.data(), 2, p), 1e-5);
    p.bJoinBidAsk = false;
    // A buy call without an ask: "N/A", unless zero counts or the market phase is 1.
    rows[0].fAsk = 0;
    EXPECT_EQ(FLT_MAX, OptionPart(rows.data(), 2, p));
    p.bZeroForNoBidAsk = true;
    EXPECT_NEAR(-1.0f, OptionPart(rows.data(), 2, p), 1e-5);
    p.bZeroForNoBidAsk = false;
    // The pricing quotes of the NBBO source: no size, no quote.
    p.bNbbo = true;
    rows[0].fAsk = 1.2f, rows[0].iAskSize = 0;
    SetPricingQuotes(&rows[0]);
    EXPECT_EQ(FLT_MAX, OptionPart(rows.data(), 2, p)) << "the ask came without a size";
    p.bNbbo = false;
    // The cash part: ratio 100 is a multiplier of 1; a sell subtracts.
    std::vector<TradeStrategyRec> c = {Leg("C", "BO", 0, 1, 1, 1, 1.2f), Leg("IBM", "Sell", 2, 100, 100, 160, 160.5f)};
    float fMult = 0;
    EXPECT_NEAR(-160.0f, CashPart(c.data(), 2, p, false, &fMult), 1e-3);
    EXPECT_NEAR(1.0f, fMult, 1e-6);
    EXPECT_EQ(FLT_MAX, CashPart(c.data(), 2, p, true, &fMult));
    EXPECT_EQ(-FLT_MAX, StrategyTotal(-FLT_MAX, 1.0f));
    EXPECT_EQ(FLT_MAX, StrategyTotal(FLT_MAX, 1.0f));
    // A credit spread with a negative strategy ask under "Inverse Top of Book": swapped, negated.
    std::vector<TradeStrategyRec> n = {Leg("C1", "SO", 0, 1, 1, 2.0f, 2.2f), Leg("C2", "BO", 0, 1, 1, 1.0f, 1.1f)};
    p.bInverseTopOfBook = true;
    float fBid = 0, fAsk = 0;
    EXPECT_TRUE(StrategyNbbo(n.data(), 2, p, &fBid, &fAsk));
    EXPECT_NEAR(0.9f, fBid, 1e-5);
    EXPECT_NEAR(1.2f, fAsk, 1e-5);
}

TEST(SpreadLegs, Valuation)
{
    LegModelSettings m;
    m.nToday = DayNumberOf(20260601);
    EXPECT_EQ(DayNumberOf(20260602) - 1, m.nToday);
    LegMarket mk;
    mk.fUnderlyingLast = 100, mk.fUnderlyingPrev = 100;
    mk.fOtmPrev = 4.0f;
    // A sell call shows a negative delta; valuing it again keeps the sign.
    TradeStrategyRec r = Leg("XYZAB#", "SO", 0, 1, 2, 3.9f, 4.1f);
    r.fStrike = 105;
    r.iExpDate = 20261215;
    EvaluateLeg(&r, m, mk, false);
    EXPECT_LT(r.Row.Opm.Delta, 0);
    EXPECT_GT(r.Row.Opm.Delta, -1);
    double fDelta = r.Row.Opm.Delta;
    EXPECT_NEAR(2 * fDelta, r.pDelta, 1e-9);
    EvaluateLeg(&r, m, mk, true);
    EXPECT_NEAR(fDelta, r.Row.Opm.Delta, 1e-6);
    EXPECT_STREQ("DEC6", r.Row.YM);
    // An expired put: days 0, no expiration code, the intrinsic delta.
    TradeStrategyRec e = Leg("XYZMB#", "BO", 1, 1, 1, 1, 1.2f);
    e.fStrike = 110;
    e.iExpDate = 20260101;
    EvaluateLeg(&e, m, mk, false);
    EXPECT_EQ(0, e.Row.lExpiry);
    EXPECT_STREQ("", e.Row.YM);
    EXPECT_EQ(-1.0, e.Row.Opm.Delta);
    // "VIX.X" with the analytics library: not valued.
    TradeStrategyRec v = Leg("VIXAB#", "BO", 0, 1, 1, 1, 1.2f);
    v.fStrike = 20;
    v.iExpDate = 20261215;
    mk.bVix = mk.bAnalytics = true;
    EvaluateLeg(&v, m, mk, false);
    EXPECT_EQ(0.0, v.Row.Opm.Delta);
    // A cash leg: delta +-1 per share.
    TradeStrategyRec c = Leg("IBM", "Sell", 2, 100, 300);
    ComputeLegTotals(&c, 160);
    EXPECT_NEAR(-1.0, c.tDelta, 1e-9);
    EXPECT_NEAR(-3.0, c.pDelta, 1e-9);
}

TEST(SpreadSettings, PricesLocksAndSpinners)
{
    // Net "N/A" and option empty: an equity typed sets option 0 and net = equity.
    TradePriceState s;
    s.fNet = FLT_MAX, s.fOption = FLT_MAX, s.bCashLeg = true;
    EquityTyped(s, 1.5f);
    EXPECT_EQ(0.0f, s.fOption);
    EXPECT_NEAR(1.5f, s.fNet, 1e-6);
    // A net distributed: equity lock on -> the option takes the rest; option lock -> the equity;
    // neither -> both "N/A".
    s.bEquityLock = true;
    DistributeNetPrice(s, 2.0f);
    EXPECT_NEAR(0.5f, s.fOption, 1e-6);
    s.bEquityLock = false, s.bOptionLock = true;
    DistributeNetPrice(s, 3.0f);
    EXPECT_NEAR(2.5f, s.fEquity, 1e-6);
    s.bOptionLock = false;
    DistributeNetPrice(s, 3.0f);
    EXPECT_EQ(FLT_MAX, s.fEquity);
    EXPECT_EQ(FLT_MAX, s.fOption);
    // Market prices back under the option lock: the equity takes the rest.
    s.fOption = 1.0f, s.bOptionLock = true, s.fMktNet = 4.0f;
    WriteMarketPrices(s);
    EXPECT_NEAR(3.0f, s.fEquity, 1e-6);
    // Spinners: a down click at 0 first arms the flip, the next gives -0.01; with "use sign" off
    // a negative value moves on its magnitude.
    bool bArmed = false;
    EXPECT_EQ(0.0f, SpinPrice(0, 1, 0.01f, true, &bArmed));
    EXPECT_TRUE(bArmed);
    EXPECT_NEAR(-0.01f, SpinPrice(0, 1, 0.01f, true, &bArmed), 1e-6);
    EXPECT_FALSE(bArmed);
    EXPECT_EQ(0.0f, SpinPrice(0, -1, 0.01f, true, &bArmed)) << "up at 0 does nothing";
    EXPECT_NEAR(-0.52f, SpinPrice(-0.51f, -1, 0.01f, false, nullptr), 1e-6);
    EXPECT_NEAR(-0.50f, SpinPrice(-0.51f, -1, 0.01f, true, nullptr), 1e-6);
    // The side switch negates the net; outside trade mode 0 the parts have no price.
    TradePriceState f;
    f.fNet = 1.25f, f.fOption = 1.25f;
    FlipSide(f, 0);
    EXPECT_NEAR(-1.25f, f.fNet, 1e-6);
    EXPECT_NEAR(-1.25f, f.fOption, 1e-6);
    FlipSide(f, 2);
    EXPECT_EQ(FLT_MAX, f.fOption);
}

TEST(SpreadSettings, TypedTexts)
{
    struct { const char* psz; bool bValid; float f; } prices[] = {
        {"1.25", true, 1.25f}, {"-2.5", true, -2.5f}, {"", true, FLT_MAX}, {"N/A", true, FLT_MAX},
        {"1a", false, 0}, {"--1", false, 0}};
    for (auto& c : prices) {
        bool bValid = true;
        float f = ParsePriceText(c.psz, &bValid);
        EXPECT_EQ(c.bValid, bValid) << c.psz;
        EXPECT_EQ(c.f, f) << c.psz;
    }
    char sz[32];
    FormatPriceText(-1.5f, false, sz, sizeof sz);
    EXPECT_STREQ("1.50", sz);
    FormatPriceText(-1.5f, true, sz, sizeof sz);
    EXPECT_STREQ("-1.50", sz);
    FormatPriceText(FLT_MAX, true, sz, sizeof sz);
    EXPECT_STREQ("N/A", sz);
    struct { const char* psz; bool bValid; const char* pszOut; } qty[] = {
        {"0", true, "1"}, {" 12 ", true, "12"}, {"1a2", false, "1"}, {"a5", false, "5"}, {"", true, ""}};
    for (auto& c : qty) {
        snprintf(sz, sizeof sz, "%s", c.psz);
        EXPECT_EQ(c.bValid, CleanQuantityText(sz, sizeof sz)) << c.psz;
        EXPECT_STREQ(c.pszOut, sz) << c.psz;
    }
    EXPECT_EQ(0, CheckDeltaText("37", false));
    EXPECT_EQ(1, CheckDeltaText("3x", false));
    EXPECT_EQ(2, CheckDeltaText("-37", false)) << "the sign may not flip";
    EXPECT_EQ(0, SharesForDelta(37, 1, false));
    EXPECT_EQ(37, SharesForDelta(37, 1, true));
    EXPECT_EQ(100, SharesForDelta(50, 0, false));
    EXPECT_EQ(-100, SharesForDelta(-50, 1, false));
}

TEST(SpreadTicketTexts, OriginalOrderRows)
{
    char sz[64];
    EXPECT_EQ(-1, FormatOrgNetPrice(1.0f, true, false, false, sz, sizeof sz));
    EXPECT_STREQ("MKT (Credit)", sz);
    EXPECT_EQ(2, FormatOrgNetPrice(-1.25f, false, false, true, sz, sizeof sz));
    EXPECT_STREQ("$1.2500 (Credit)", sz);
    EXPECT_EQ(2, FormatOrgNetPrice(1.25f, false, true, false, sz, sizeof sz)) << "a single sell order is a credit";
    EXPECT_EQ(1, FormatOrgNetPrice(2500.0f, false, false, true, sz, sizeof sz));
    EXPECT_STREQ("$2,500.0000 (Debit)", sz);
    FormatPendingText(10, 4, sz, sizeof sz);
    EXPECT_STREQ("10 (-6)", sz);
    FormatPendingText(1500, 1500, sz, sizeof sz);
    EXPECT_STREQ("1,500", sz);
}

TEST(SpreadTicketLayout, WrittenAndReadBack)
{
    TicketLayoutState s;
    s.nShow = 1, s.nKeepOpen = 1, s.nOnTop = 0, s.nMarketSel = 1;
    int a[5] = {5, 6, 402, 607, 4};
    memcpy(s.anPos, a, sizeof a);
    LayoutFileBuf b;
    b.InitLayoutBuf();
    WriteTicketLayout(b, 1234, s);
    std::string t1 = b.pText;
    b.FreeLayoutBuf();
    EXPECT_NE(std::string::npos, t1.find("<Window id='1234',type='470'>")) << t1;
    EXPECT_NE(std::string::npos, t1.find("KeepTktOpen=1")) << t1;
    LayoutFileBuf r;
    r.InitLayoutBuf();
    r.AppendLayoutText(t1.c_str());
    TicketLayoutState back;
    ASSERT_TRUE(ReadTicketLayout(r, &back));
    r.FreeLayoutBuf();
    EXPECT_EQ(1, back.nShow);
    EXPECT_EQ(1, back.nKeepOpen);
    EXPECT_EQ(0, back.nOnTop);
    EXPECT_EQ(1, back.nMarketSel);
    ASSERT_TRUE(back.bPos);
    EXPECT_EQ(402, back.anPos[2]);
    // The same layout of another window differs only in the Window element's id.
    LayoutFileBuf b2;
    b2.InitLayoutBuf();
    WriteTicketLayout(b2, 99, back);
    std::string t2 = b2.pText;
    b2.FreeLayoutBuf();
    t1.replace(t1.find("1234"), 4, "99");
    EXPECT_EQ(t1, t2);
    // A first element of another type that is not Window: not read.
    for (const char* psz : {"<Layout ver='1.0'/>\r\n<Other id='1',type='470'>show=0</Other>\r\n", "garbage", ""}) {
        LayoutFileBuf x;
        x.InitLayoutBuf();
        x.AppendLayoutText(psz);
        TicketLayoutState st;
        EXPECT_FALSE(ReadTicketLayout(x, &st) && st.nShow == 0) << psz;
        x.FreeLayoutBuf();
    }
}
