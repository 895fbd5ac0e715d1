// Position rows revalued on quotes: one quote tick on each of 5,000 position rows over 500
// symbols (RevaluePnLRow and the change of value it adds to the totals), timed per tick (median
// and 99th percentile of groups of 100 ticks, the clock being too coarse for one), beside a plain loop of the same arithmetic (value, P&L, unrealised P&L
// and M2M from the quote's fields) in the same run, as ratios.
//
// Run: wine build/bin/pnl_bench.exe
#include "../BenchClock.h"
#include "PnLBenchStats.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "feed/Feed.h"
#include "monitor/PositionPnL.h"
#include "toolkit/GwTrade.h"

namespace {

const int kRows = 5000, kSymbols = 500, kRounds = 20, kGroup = 100;

} // namespace

int main()
{
    if (InitSymbolTable() != 0) {
        printf("no symbol table\n");
        return 1;
    }
    SetPnLPricePreference(1, false);
    std::vector<int> symbols;
    for (int i = 0; i < kSymbols; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "PNL%03d", i);
        int n = AddSymbol(sz, 0);
        strcpy(QBuf[n].szSymbol, sz);
        QBuf[n].uiFormat = 0x200;
        QBuf[n].fLast = QBuf[n].fPrev = 20.0f;
        QBuf[n].fHigh = 21;
        QBuf[n].fLow = 19;
        QExt[n].eProductType = PRODUCTTYPE_EQUITY;
        strcpy(QExt[n].szCompanyName, sz);
        symbols.push_back(n);
    }
    std::vector<ACCMONAGGREC> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        ACCMONAGGREC& r = rows[(size_t)i];
        memset(&r, 0, sizeof r);
        strcpy(r.Symbol, QBuf[symbols[(size_t)(i % kSymbols)]].szSymbol);
        r.Shares = 100 + i % 7;
        r.OpenCost = r.Shares * 19.5;
        r.Cost = r.OpenCost;
        r.HideAvgPrice = 19.5;
        r.IShares = r.Shares;
        r.HideIntraPrice = 19.5;
    }

    std::vector<double> ticks, plain;
    double dTotal = 0, dPlainTotal = 0;
    for (int k = 0; k < kRounds; ++k) {
        for (int n : symbols)
            QBuf[n].fLast = 20.0f + 0.01f * (float)(k % 9);
        for (int g = 0; g < kRows; g += kGroup) {
            double t0 = BenchNow();
            for (int i = g; i < g + kGroup; ++i) {
                ACCMONAGGREC& r = rows[(size_t)i];
                double dOld = RevaluePnLRow(&r, symbols[(size_t)(i % kSymbols)]);
                dTotal += r.Value - dOld;
            }
            ticks.push_back((BenchNow() - t0) / kGroup);
        }
        for (int g = 0; g < kRows; g += kGroup) {
            double t0 = BenchNow();
            for (int i = g; i < g + kGroup; ++i) {
                const ACCMONAGGREC& r = rows[(size_t)i];
                const tdQBufRec& q = QBuf[symbols[(size_t)(i % kSymbols)]];
                double v = (double)r.Shares * q.fLast;
                double pl = v + r.ClosedCost - r.OpenCost;
                double u = v - r.Cost;
                double m = v - (r.IShares * r.HideIntraPrice + r.OShares * (double)q.fPrev);
                dPlainTotal += pl + u + m;
            }
            plain.push_back((BenchNow() - t0) / kGroup);
        }
    }
    Figures f = Summarise(ticks), p = Summarise(plain);
    printf("revaluation per tick: median %.3f us, p99 %.3f us (%d ticks)\n", f.dMedian * 1e6, f.dP99 * 1e6,
           kRows * kRounds);
    printf("plain arithmetic per tick: median %.3f us, p99 %.3f us\n", p.dMedian * 1e6, p.dP99 * 1e6);
    printf("ratio median %.2f, p99 %.2f (totals %.0f, %.0f)\n", p.dMedian > 0 ? f.dMedian / p.dMedian : 0,
           p.dP99 > 0 ? f.dP99 / p.dP99 : 0, dTotal, dPlainTotal);
    return 0;
}
