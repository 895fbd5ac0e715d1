// Option quotes over 10 spread tickets of 5 legs: each quote update values the leg (the option
// model with its expiration, volatility and greeks), re-prices the ticket's strategy from its
// legs and writes the leg's 864-byte row; beside it, in the same run, the option model alone
// (CalcOptionGreeks) on the same legs, as a ratio.
//
// Run: tools/bench spreadticket_bench
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "TradeStrategy.h"

int main()
{
    const int nTickets = 10, nLegs = 5;
    const int nUpdates = BenchScale(20000, 200);
    std::vector<TradeStrategyRec> rows((size_t)nTickets * nLegs), table(rows.size());
    LegModelSettings m;
    m.nToday = DayNumberOf(20260601);
    LegMarket mk;
    mk.fUnderlyingLast = mk.fUnderlyingPrev = 100;
    mk.fOtmPrev = 3.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        TradeStrategyRec& r = rows[i];
        memset(&r, 0, sizeof r);
        snprintf(r.szSymbol, sizeof r.szSymbol, "XYZ%02dL%d#", (int)(i / nLegs), (int)(i % nLegs));
        snprintf(r.szSide, sizeof r.szSide, i % 2 ? "SO" : "BO");
        r.iOptionType = i % 3 == 2 ? TRADE_LEG_PUT : TRADE_LEG_CALL;
        r.iRatio = 1 + (int)(i % 2);
        r.iAmount = 10 * r.iRatio;
        r.fStrike = 90.0f + 5.0f * (float)(i % nLegs);
        r.iExpDate = 20261218;
        r.fBid = 2.0f, r.fAsk = 2.2f, r.iBidSize = r.iAskSize = 5;
    }
    LegPricing p;
    double dFull = 0, dModel = 0, fSink = 0;
    for (int u = 0; u < nUpdates; ++u) {
        size_t i = (size_t)u % rows.size();
        TradeStrategyRec& r = rows[i];
        float fMove = 0.01f * (float)(u % 7);
        r.fBid = 2.0f + fMove, r.fAsk = 2.2f + fMove;
        double t0 = BenchNow();
        SetPricingQuotes(&r);
        EvaluateLeg(&r, m, mk, false);
        const TradeStrategyRec* pTicket = &rows[i / nLegs * nLegs];
        float fMult = 0;
        float fTotal = StrategyTotal(OptionPart(pTicket, nLegs, p), CashPart(pTicket, nLegs, p, false, &fMult));
        memcpy(&table[i], &r, sizeof r);
        dFull += BenchNow() - t0;
        fSink += fTotal;
        tdOptionCalcRec c = r.Row.Opm;
        c.iStatus = -1;
        t0 = BenchNow();
        CalcOptionGreeks(&c, r.fAsk, r.fBid, OPT_FULL | (r.iOptionType == TRADE_LEG_PUT ? OPT_PUT : 0));
        dModel += BenchNow() - t0;
        fSink += c.Delta;
    }
    printf("spread tickets: %d tickets of %d legs, %d quote updates\n", nTickets, nLegs, nUpdates);
    printf("per update: valuation, re-pricing and row write %.2f us; CalcOptionGreeks alone %.2f us; ratio %.2f\n",
           dFull * 1e6 / nUpdates, dModel * 1e6 / nUpdates, dModel > 0 ? dFull / dModel : 0);
    printf("(checksum %.3f)\n", fSink);
    return 0;
}
