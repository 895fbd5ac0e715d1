// The P&L Summary's rows revalued on quotes: AggAggLvl1Task (the quote task of a row: reads the
// row from a real table window of 5,000 rows over 500 symbols, revalues it, feeds the totals,
// writes it back and sets its cell colours) timed per tick (median and 99th percentile of groups
// of 100 ticks, the clock being too coarse for one), beside a plain loop of the same arithmetic on
// an array of the same rows in the same run, as ratios.
//
// Run: wine build/bin/pnl_summary_bench.exe
#include "../BenchClock.h"
#include "PnLBenchStats.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "monitor/PnLStatusBar.h"
#include "monitor/PnLSummaryRows.h"
#include "monitor/PnlRow.h"
#include "toolkit/GwTrade.h"

namespace {

const int kRows = 5000, kSymbols = 500, kRounds = 10, kGroup = 100;

// The row's figures from the quote, as the task computes them, without the table around it.
double PlainRevalue(ACCMONAGGREC& r, const tdQBufRec& q)
{
    const double S = r.Shares;
    r.Bid = q.fBid;
    r.Ask = q.fAsk;
    r.PrevClose = q.fPrev;
    r.MktChange = q.fLast - q.fPrev;
    r.PerChg = q.fPrev != 0 ? (q.fLast / q.fPrev - 1) * 100 : 0;
    r.PullbackHigh = S > 0 && q.fHigh != 0 ? (r.Bid - q.fHigh) / q.fHigh * 100 : 0;
    r.Value = S * q.fLast;
    r.PL = r.ClosedCost + r.Value - r.OpenCost;
    r.UnrealPL = r.Value - r.Cost;
    double m = r.Value - (r.OShares * (double)q.fPrev + r.IShares * r.HideIntraPrice);
    r.M2M = m > -0.005 && m < 0.005 ? 0 : m;
    return r.PL;
}

} // namespace

int main()
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    if (InitSymbolTable() != 0) {
        printf("no symbol table\n");
        return 1;
    }
    SetPnLPricePreference(1, false);
    HWND hTable = CreateWindowExA(0, "WinTbl", "HAGDATATBL", WS_POPUP, 0, 0, 800, 400, nullptr, nullptr, hInst, nullptr);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!t || WtLoadConfigResource(t, "HAGDATATBL") < 0) {
        printf("no table\n");
        return 1;
    }
    std::vector<int> symbols;
    for (int i = 0; i < kSymbols; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "AGG%03d", i);
        int n = AddSymbol(sz, 0);
        strcpy(QBuf[n].szSymbol, sz);
        QBuf[n].uiFormat = 0x200;
        QBuf[n].fLast = QBuf[n].fPrev = 20.0f;
        QBuf[n].fBid = 19.99f;
        QBuf[n].fAsk = 20.01f;
        QBuf[n].fHigh = 21;
        QBuf[n].fLow = 19;
        QExt[n].eProductType = PRODUCTTYPE_EQUITY;
        strcpy(QExt[n].szCompanyName, sz);
        symbols.push_back(n);
    }
    std::vector<ACCMONAGGREC> plainRows((size_t)kRows);
    for (int i = 0; i < kRows; ++i) {
        ACCMONAGGREC& r = plainRows[(size_t)i];
        memset(&r, 0, sizeof r);
        strcpy(r.Symbol, QBuf[symbols[(size_t)(i % kSymbols)]].szSymbol);
        strcpy(r.cTradedCurrency, "USD");
        r.Shares = 100 + i % 7;
        r.OpenCost = r.Cost = r.Shares * 19.5;
        r.HideAvgPrice = 19.5;
        r.AvgPrice = 19.5f;
        r.IShares = r.Shares;
        r.HideIntraPrice = 19.5;
        if (WtDo(t, WT_ROW_ADD, -1, &r) != i) {
            printf("row %d not added\n", i);
            return 1;
        }
    }
    ZeroPnLTotals();

    std::vector<double> ticks, plain;
    double dPlainTotal = 0;
    int nFailed = 0;
    for (int k = 0; k < kRounds; ++k) {
        for (int n : symbols)
            QBuf[n].fLast = 20.0f + 0.01f * (float)(k % 9);
        for (int g = 0; g < kRows; g += kGroup) {
            double t0 = BenchNow();
            for (int i = g; i < g + kGroup; ++i)
                nFailed += AggAggLvl1Task((intptr_t)hTable, 0, i, symbols[(size_t)(i % kSymbols)]) != 0;
            ticks.push_back((BenchNow() - t0) / kGroup);
        }
        for (int g = 0; g < kRows; g += kGroup) {
            double t0 = BenchNow();
            for (int i = g; i < g + kGroup; ++i)
                dPlainTotal += PlainRevalue(plainRows[(size_t)i], QBuf[symbols[(size_t)(i % kSymbols)]]);
            plain.push_back((BenchNow() - t0) / kGroup);
        }
    }
    Figures f = Summarise(ticks), p = Summarise(plain);
    printf("AggAggLvl1Task per tick over %d rows: median %.3f us, p99 %.3f us (%d ticks, %d failed)\n", kRows,
           f.dMedian * 1e6, f.dP99 * 1e6, kRows * kRounds, nFailed);
    printf("plain arithmetic per tick: median %.3f us, p99 %.3f us\n", p.dMedian * 1e6, p.dP99 * 1e6);
    printf("ratio median %.2f, p99 %.2f (profit %.0f, plain %.0f)\n", p.dMedian > 0 ? f.dMedian / p.dMedian : 0,
           p.dP99 > 0 ? f.dP99 / p.dP99 : 0, g_PnLTotals.dProfit, dPlainTotal / kRounds);
    DestroyWindow(hTable);
    return nFailed ? 1 : 0;
}
