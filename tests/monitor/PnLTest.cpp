// Position P&L arithmetic: fills of trade records and store order records into a row, the
// revaluation on a quote, the valuation price by the P&L preference, and an account's summary
// row from its server blocks.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "KdfApi.h"
#include "MonitorFixture.h"
#include "links/LinkDispatch.h"

namespace kdtest {
namespace {

std::string Today()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    char sz[16];
    snprintf(sz, sizeof sz, "%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
    return sz;
}

// One fill as its own order: q1 shares at p1, its amount a1 = q1 x p1 x the multiplier.
struct Fill {
    bool bBuy;
    int q1;
    double p1;
    bool bToday = true;
    bool bAsOf = false;
};

tdBigTradeRec TradeOf(const char* pszSymbol, const Fill& f, int nSeq, double dMult = 1)
{
    std::string orderNo = (f.bToday ? Today() : std::string("20000103")) + "-" + std::to_string(nSeq);
    tdBigTradeRec t = MakeTrade("ACC1", pszSymbol, orderNo.c_str());
    memset(t.Trade.szRoute, 0, sizeof t.Trade.szRoute);
    memcpy(t.Trade.szRoute, f.bAsOf ? "ASOF" : "NSDQ", 4);
    t.Trade.bAction = f.bBuy ? 1 : 2;
    t.Trade.nTrade260 = f.q1;
    t.Trade.dTrade296 = f.q1 * f.p1 * dMult;
    t.Trade.dTrade312 = f.p1;
    return t;
}

// A new row of the symbol after one fill.
ACCMONAGGREC RowAfter(const char* pszSymbol, int nSymbol, const Fill& f, int nSeq = 1)
{
    ACCMONAGGREC r = {};
    strcpy(r.Symbol, pszSymbol);
    tdBigTradeRec t = TradeOf(pszSymbol, f, nSeq);
    CalcPositionPnL(&r, nSymbol, &t, nullptr, nullptr, false);
    return r;
}

// The row's figures by name, as the expectations list them.
double Field(const ACCMONAGGREC& r, const std::string& s)
{
    const std::pair<const char*, double> fields[] = {
        {"Shares", r.Shares},           {"Value", r.Value},
        {"PL", r.PL},                   {"ClosedCost", r.ClosedCost},
        {"OpenCost", r.OpenCost},       {"IShares", r.IShares},
        {"OShares", r.OShares},         {"HideIntraPrice", r.HideIntraPrice},
        {"HideAvgPrice", r.HideAvgPrice}, {"AvgPrice", r.AvgPrice},
        {"Cost", r.Cost},               {"UnrealPL", r.UnrealPL},
        {"M2M", r.M2M},                 {"iIntraBuyShares", r.iIntraBuyShares},
        {"fIntraBuyPrice", r.fIntraBuyPrice}, {"iIntraSellShares", r.iIntraSellShares},
        {"fIntraSellPrice", r.fIntraSellPrice}, {"TradeShares", r.TradeShares},
        {"AbsShares", r.AbsShares},     {"LValue", r.LValue},
        {"SValue", r.SValue},           {"AsOfShares", r.AsOfShares},
        {"AsOfOpenCost", r.AsOfOpenCost}, {"AsOfPL", r.AsOfPL},
        {"TotOpenShares", r.TotOpenShares}, {"iIntradayTradedShares", r.iIntradayTradedShares},
        {"TheoM2M", r.TheoM2M},         {"fM2MTotal", r.fM2MTotal},
    };
    for (const auto& f : fields)
        if (s == f.first)
            return f.second;
    ADD_FAILURE() << "no field " << s;
    return NAN;
}

struct PnLCase {
    const char* pszName;
    int nKind;          // the symbol's product kind
    float fPrice;       // its last price, the valuation price
    double dMult;       // its multiplier
    std::vector<Fill> fills;
    std::vector<std::pair<const char*, double>> expect;
};

using PnLTest = MonitorTest;

TEST_F(PnLTest, FillsIntoAPositionRow)
{
    const PnLCase cases[] = {
        {"intraday buy", PRODUCTTYPE_EQUITY, 10.5f, 1, {{true, 100, 10.0}},
         {{"Shares", 100}, {"Value", 1050}, {"PL", 50}, {"IShares", 100}, {"OShares", 0},
          {"HideIntraPrice", 10}, {"HideAvgPrice", 10}, {"AvgPrice", 10}, {"Cost", 1000},
          {"UnrealPL", 50}, {"M2M", 50}, {"iIntraBuyShares", 100}, {"fIntraBuyPrice", 10},
          {"TradeShares", 100}, {"AbsShares", 100}, {"LValue", 1050}, {"SValue", 0},
          {"iIntradayTradedShares", 100}, {"fM2MTotal", 50}}},
        {"earlier-day buy", PRODUCTTYPE_EQUITY, 10.5f, 1, {{true, 100, 10.0, false}},
         {{"Shares", 100}, {"IShares", 0}, {"OShares", 100}, {"iIntraBuyShares", 0}, {"M2M", 50},
          {"TradeShares", 0}, {"PL", 50}}},
        {"close", PRODUCTTYPE_EQUITY, 12.0f, 1, {{true, 100, 10.0}, {false, 100, 12.0}},
         {{"Shares", 0}, {"PL", 200}, {"Value", 0}, {"AbsShares", 0}, {"LValue", 0}, {"SValue", 0},
          {"HideAvgPrice", 0}, {"TotOpenShares", 0}, {"iIntraSellShares", 100}, {"fIntraSellPrice", 12},
          {"iIntradayTradedShares", 200}, {"IShares", 0}, {"HideIntraPrice", 0}}},
        // Through a flip the average carries what the close realised: 16 x -50 = 1,000 - 1,800.
        {"flip", PRODUCTTYPE_EQUITY, 12.0f, 1, {{true, 100, 10.0}, {false, 150, 12.0}},
         {{"Shares", -50}, {"HideAvgPrice", 16}, {"AvgPrice", 16}, {"Cost", -800}, {"PL", 200},
          {"Value", -600}, {"SValue", -600}, {"LValue", 0}, {"AbsShares", 50}, {"UnrealPL", 200}}},
        {"as-of buys", PRODUCTTYPE_EQUITY, 10.5f, 1, {{true, 10, 10.0, true, true}, {true, 10, 10.0, true, true}},
         {{"AsOfShares", 20}, {"AsOfOpenCost", 200}, {"AsOfPL", 10}, {"Shares", 20}}},
        {"option", PRODUCTTYPE_OPTION, 1.25f, 100, {{true, 2, 1.25}},
         {{"Shares", 2}, {"Value", 250}, {"Cost", 250}, {"PL", 0}, {"HideAvgPrice", 1.25}}},
        // Two lots of a future at 100 and 110, multiplier 50, price 105: no P&L, not -500.
        {"future", PRODUCTTYPE_FUTURE, 105.0f, 50, {{true, 1, 100.0}, {true, 1, 110.0}},
         {{"Shares", 2}, {"HideAvgPrice", 105}, {"PL", 0}, {"Value", 10500}, {"Cost", 10500}, {"OpenCost", 10500}}},
        {"no price", PRODUCTTYPE_EQUITY, 0.0f, 1, {{true, 100, 10.0}},
         {{"Shares", 100}, {"Value", 0}, {"PL", 0}, {"UnrealPL", 0}, {"M2M", 0}, {"Cost", 1000}}},
    };
    for (const PnLCase& c : cases) {
        int n = QuotedSymbol("PNLX", c.nKind, c.fPrice, 10.0f);
        if (c.nKind == PRODUCTTYPE_FUTURE) {
            QExt[n].dModel1 = 1;
            QExt[n].dModel2 = 50;
        }
        ACCMONAGGREC r = {};
        strcpy(r.Symbol, "PNLX");
        int nSeq = 0;
        for (const Fill& f : c.fills) {
            tdBigTradeRec t = TradeOf("PNLX", f, ++nSeq, c.dMult);
            CalcPositionPnL(&r, n, &t, nullptr, nullptr, false);
        }
        for (const auto& e : c.expect)
            EXPECT_NEAR(e.second, Field(r, e.first), 1e-6) << c.pszName << ": " << e.first;
        EXPECT_STREQ("PNLX", r.FullName) << c.pszName;
    }
}

// A trade record against its own earlier copy changes nothing; the store order record gives
// the same figures from its cumulative fields and from its changes.
TEST_F(PnLTest, PreviousCopiesAndStoreRecords)
{
    int n = QuotedSymbol("PNLY", PRODUCTTYPE_EQUITY, 10.5f, 10.0f);
    ACCMONAGGREC r = RowAfter("PNLY", n, {true, 100, 10.0});
    tdBigTradeRec t = TradeOf("PNLY", {true, 100, 10.0}, 1);
    ACCMONAGGREC once = r;
    CalcPositionPnL(&r, n, &t, &t, nullptr, false);
    EXPECT_EQ(0, memcmp(&once, &r, sizeof r));
    CalcPositionPnL(nullptr, n, &t, nullptr, nullptr, false);
    CalcPositionPnL(&r, n, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(0, memcmp(&once, &r, sizeof r));

    KDF_ORDER_REC o = {};
    o.nAction = 1;
    o.nTrade260 = 100;
    o.dTrade296 = 1000;
    o.dTrade312 = 10;
    o.nDelta260 = 100;
    o.dDelta296 = 1000;
    ACCMONAGGREC a = {}, b = {};
    strcpy(a.Symbol, "PNLY");
    strcpy(b.Symbol, "PNLY");
    CalcPositionPnL(&a, n, &t, nullptr, &o, true); // the store record wins
    CalcPositionPnL(&b, n, nullptr, nullptr, &o, false);
    EXPECT_EQ(0, memcmp(&a, &b, sizeof a));
    EXPECT_EQ(0, memcmp(&once, &a, sizeof a));
    // Its earlier-day mark sends the shares to OShares.
    ACCMONAGGREC c = {};
    o.bOrderFlags = KDF_OF_OVERNIGHT;
    CalcPositionPnL(&c, n, nullptr, nullptr, &o, true);
    EXPECT_EQ(0, c.IShares);
    EXPECT_EQ(100, c.OShares);
}

TEST_F(PnLTest, RoundingAndTheMarkToMarketCent)
{
    int n = QuotedSymbol("PNLR", PRODUCTTYPE_EQUITY, 10.0f, 9.996f);
    EXPECT_DOUBLE_EQ(0.13, RoundToPriceFormat(0.125, n));
    EXPECT_DOUBLE_EQ(-0.12, RoundToPriceFormat(-0.125, n));
    QBuf[n].uiFormat = 0xA00; // ten decimals and more: left alone
    EXPECT_DOUBLE_EQ(0.125, RoundToPriceFormat(0.125, n));
    QBuf[n].uiFormat = 0x200;

    // One share held from an earlier day: M2M is the price less the previous close.
    struct {
        float fPrev;
        double dM2M;
    } cases[] = {{9.996f, 0}, {9.995f, 10.0 - 9.995f}, {10.004f, 0}, {10.005f, 10.0 - 10.005f}};
    for (const auto& c : cases) {
        QBuf[n].fPrev = c.fPrev;
        ACCMONAGGREC r = RowAfter("PNLR", n, {true, 1, 10.0, false});
        EXPECT_NEAR(c.dM2M, r.M2M, 1e-9) << c.fPrev;
        RevaluePnLRow(&r, n);
        EXPECT_NEAR(c.dM2M, r.M2M, 1e-9) << c.fPrev;
    }
}

TEST_F(PnLTest, RevaluationOnAQuote)
{
    int n = QuotedSymbol("PNLQ", PRODUCTTYPE_EQUITY, 10.0f, 10.0f);
    ACCMONAGGREC r = RowAfter("PNLQ", n, {true, 100, 10.0});
    tdQBufRec& q = QBuf[n];
    q.fLast = 11;
    q.fHigh = 12;
    q.fLow = 9;
    q.fBid = 10.9f;
    q.fAsk = 11.1f;
    q.fSimClose = 0;
    q.fPrevSimClose = 10.5f;
    EXPECT_DOUBLE_EQ(1000, RevaluePnLRow(&r, n)); // the value before the quote
    EXPECT_DOUBLE_EQ(1100, r.Value);
    EXPECT_DOUBLE_EQ(1100, r.LValue);
    EXPECT_DOUBLE_EQ(100, r.PL);
    EXPECT_DOUBLE_EQ(100, r.UnrealPL);
    EXPECT_FLOAT_EQ(10.9f, r.Bid);
    EXPECT_FLOAT_EQ(11.1f, r.Ask);
    EXPECT_FLOAT_EQ(10.0f, r.PrevClose);
    EXPECT_FLOAT_EQ(10.0f, r.PerChg); // (11 - 10) / 10 without a net change
    EXPECT_FLOAT_EQ(1.0f, r.MktChange);
    EXPECT_NEAR(-100.0 / 12, r.PullbackHigh, 1e-5);
    EXPECT_FLOAT_EQ(10.5f, r.TheoClose); // the second theoretical close when the first is 0
    EXPECT_DOUBLE_EQ(100, r.M2M);
    EXPECT_DOUBLE_EQ(100, r.TheoM2M); // nothing held from earlier days
    EXPECT_DOUBLE_EQ(0, r.fM2MClose); // traded today: closed cost less closed shares at the close
    EXPECT_DOUBLE_EQ(100, r.fM2MTotal);
    EXPECT_STREQ("PNLQ", r.szUnderlyer); // an equity is its own underlyer

    // The net change wins; a short position pulls back from the day's low.
    q.fNetChange = 0.5f;
    q.fLast = 10;
    ACCMONAGGREC s = RowAfter("PNLQ", n, {false, 100, 10.0, false}, 2);
    RevaluePnLRow(&s, n);
    EXPECT_FLOAT_EQ(5.0f, s.PerChg);
    EXPECT_FLOAT_EQ(0.5f, s.MktChange);
    EXPECT_NEAR((10.0 - 9) / 9 * 100, s.PullbackHigh, 1e-4);
    EXPECT_DOUBLE_EQ(-1000, s.SValue);
    EXPECT_EQ(0, s.TradeShares);
    EXPECT_DOUBLE_EQ(s.PL - s.UnrealPL, s.fM2MClose); // nothing traded today

    // An option names its underlying symbol.
    int o = QuotedSymbol("PNLQ C", PRODUCTTYPE_OPTION, 1.0f, 1.0f);
    strcpy(QBuf[o].szNote, "PNLQ");
    ACCMONAGGREC u = {};
    strcpy(u.Symbol, "PNLQ C");
    RevaluePnLRow(&u, o);
    EXPECT_STREQ("PNLQ", u.szUnderlyer);

    // Without a price the P&L is 0.
    q.fLast = 0;
    RevaluePnLRow(&r, n);
    EXPECT_DOUBLE_EQ(0, r.PL);
    EXPECT_DOUBLE_EQ(0, r.M2M);
}

TEST_F(PnLTest, ValuationPriceByPreference)
{
    int n = QuotedSymbol("PNLP", PRODUCTTYPE_EQUITY, 10.0f, 9.0f);
    tdQBufRec& q = QBuf[n];
    q.fBid = 9.9f;
    q.fAsk = 10.1f;
    q.fLastRegular = 9.5f;
    q.fSettlePrice = 0;
    int nState = g_SessionState.nState;
    g_SessionState.nState = 2;
    struct {
        int nKind, nSide;
        float f;
    } cases[] = {{1, 1, 10.0f}, {2, 1, 9.9f}, {3, 1, 10.1f}, {4, 1, 10.0f}, {5, 1, 9.5f},
                 {6, 1, 10.1f}, {6, -1, 9.9f}, {0, 1, 9.5f}, {9, 1, 9.5f}};
    for (const auto& c : cases) {
        SetPnLPricePreference(c.nKind, false);
        EXPECT_FLOAT_EQ(c.f, PriceOfSymbol("PNLP", n, c.nSide, 0)) << c.nKind << " " << c.nSide;
    }
    // A missing price falls back to the default price only when asked.
    q.fLast = 0;
    SetPnLPricePreference(1, false);
    EXPECT_EQ(0, PriceOfSymbol("PNLP", n, 1, 0));
    SetPnLPricePreference(1, true);
    EXPECT_FLOAT_EQ(9.5f, PriceOfSymbol("PNLP", n, 1, 0));
    // Before the session the settlement price, else the bid or ask by side.
    g_SessionState.nState = 0;
    EXPECT_FLOAT_EQ(9.9f, FallbackPriceOfSymbol(n, 1, 0));
    EXPECT_FLOAT_EQ(10.1f, FallbackPriceOfSymbol(n, -1, 0));
    q.fSettlePrice = 9.7f;
    EXPECT_FLOAT_EQ(9.7f, FallbackPriceOfSymbol(n, 1, 0));
    g_SessionState.nState = 1; // the closes
    EXPECT_FLOAT_EQ(9.0f, FallbackPriceOfSymbol(n, 1, 0));
    EXPECT_EQ(0, FallbackPriceOfSymbol(0, 1, 0));
    EXPECT_EQ(0, PriceOfSymbol("", -1, 1, 0));
    g_SessionState.nState = nState;
}

// ---- the summary row from the server's blocks ----

void PutDouble(uint8_t* p, int n, double d) { memcpy(p + n, &d, sizeof d); }
void PutInt(uint8_t* p, int n, int32_t v) { memcpy(p + n, &v, sizeof v); }

ACCMONAGGREC s_old, s_new;
int s_nTotals;
void RecordTotals(const ACCMONAGGREC* pOld, const ACCMONAGGREC* pNew)
{
    s_old = *pOld;
    s_new = *pNew;
    ++s_nTotals;
}

TEST_F(PnLTest, SummaryRowFromTheServerBlocks)
{
    int i = FindAccount("ACC1", 1);
    AccountEntry* e = AccountAt(i);
    uint8_t D[ACC_DETAILS_BYTES] = {}, S[ACC_TOTALS_BYTES] = {};
    PutDouble(D, 136, 5000);
    PutDouble(D, 144, 1200);
    PutDouble(D, 232, 10);
    PutDouble(D, 240, 20);
    PutDouble(D, 248, 30);
    PutDouble(D, 256, 40);
    PutInt(S, 52, 300);
    PutInt(S, 56, 100);
    PutInt(S, 68, 7);
    PutInt(S, 72, 8);
    PutDouble(S, 96, 12.5);
    PutDouble(S, 104, 2.5);
    SetAccountDetailsBlock("ACC1", D);
    SetAccountTotalsBlock("ACC1", S);
    e->summaryRow.Shares = 77;
    strcpy(e->summaryRow.Expand, "x");

    s_nTotals = 0;
    SetAccountRowTotalsHook(RecordTotals);
    SetPnLPricePreference(0, false); // the server's figures
    RebuildAccountSummaryRow(i);
    const ACCMONAGGREC& s = e->summaryRow;
    EXPECT_EQ(1, s_nTotals);
    EXPECT_EQ(77, s_old.Shares);
    EXPECT_STREQ("ACC1", s_old.Account);
    EXPECT_EQ(0, memcmp(&s, &s_new, sizeof s));
    EXPECT_EQ(200, s.Shares);
    EXPECT_DOUBLE_EQ(3800, s.Value);
    EXPECT_DOUBLE_EQ(100, s.PL);
    EXPECT_EQ(15, s.TradeShares);
    EXPECT_DOUBLE_EQ(3800 - 70, s.Cost);
    EXPECT_DOUBLE_EQ(70, s.UnrealPL);
    EXPECT_DOUBLE_EQ(12.5, s.M2M);
    EXPECT_DOUBLE_EQ(2.5, s.fM2MClose);
    EXPECT_DOUBLE_EQ(15, s.fM2MTotal);
    EXPECT_DOUBLE_EQ(5000, s.LValue);
    EXPECT_DOUBLE_EQ(1200, s.SValue);
    EXPECT_EQ(400, s.AbsShares);
    EXPECT_STREQ("x", s.Expand); // not pending: the row is updated, not rebuilt

    // With a price preference the P&L comes from the position rows at their prices.
    int n = QuotedSymbol("PNLS", PRODUCTTYPE_EQUITY, 11.0f, 10.0f);
    (void)n;
    ACCMONAGGREC row = {};
    strcpy(row.Symbol, "PNLS");
    row.Shares = 100;
    row.OpenCost = 1000;
    row.ClosedCost = 5;
    AddAccountDetailRow("ACC1", &row);
    SetPnLPricePreference(1, false);
    RebuildAccountSummaryRow(i);
    EXPECT_DOUBLE_EQ(100 * 11.0 + 5 - 1000, e->summaryRow.PL);

    // Monitor pending: an empty row with the collapse mark and the account.
    e->flags |= ACCF_MONITOR_PENDING;
    RebuildAccountSummaryRow(i);
    EXPECT_STREQ("+", e->summaryRow.Expand);
    EXPECT_STREQ("ACC1", e->summaryRow.Account);
    EXPECT_EQ(200, e->summaryRow.Shares);
    e->flags &= (uint8_t)~ACCF_COLLAPSED;
    RebuildAccountSummaryRow(i);
    EXPECT_STREQ("-", e->summaryRow.Expand);
    RebuildAccountSummaryRow(99); // outside the table
    EXPECT_EQ(4, s_nTotals);
}

} // namespace
} // namespace kdtest
