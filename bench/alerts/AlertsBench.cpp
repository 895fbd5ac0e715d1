// Alert rows on quotes: for each quote, the row of a real ALERTSTABLE table window of 200 rows
// over 200 symbols is read (WT_ROW_READ), refreshed and tested (RunAlertRow) and written back
// (WT_ROW_WRITE), timed per quote (median and 99th percentile of groups of 20 quotes, the clock
// being too coarse for one), beside a plain WT_ROW_READ and WT_ROW_WRITE of the same rows in the
// same run, as ratios. The rows' thresholds are set so that the prices cross them now and then.
//
// Run: wine build/bin/alerts_bench.exe
#include "../BenchClock.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "monitor/AlertTriggers.h"

namespace {

const int kRows = 200, kRounds = 50, kGroup = 20;

struct Figures {
    double dMedian, dP99;
};
Figures Summarise(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[(size_t)(v.size() * 0.99)]};
}

} // namespace

int main()
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    HWND hTable = CreateWindowExA(0, "WinTbl", "ALERTSTABLE", WS_POPUP, 0, 0, 800, 400, nullptr, nullptr, hInst, nullptr);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!t || WtLoadConfigResource(t, "ALERTSTABLE") < 0) {
        printf("no table\n");
        return 1;
    }
    for (int i = 0; i < kRows; ++i) {
        AlertTableRow r;
        DefaultAlertRow(&r);
        snprintf(r.szSymbol, sizeof r.szSymbol, "ALT%03d", i);
        snprintf(r.szLastGreater, sizeof r.szLastGreater, "%.2f", 20.2 + 0.01 * (i % 5));
        snprintf(r.szLastLess, sizeof r.szLastLess, "%.2f", 19.8);
        strcpy(r.szVolumeGreater, "150000");
        strcpy(r.szListNewHigh, "Yes");
        if (WtDo(t, WT_ROW_ADD, -1, &r) != i) {
            printf("row %d not added\n", i);
            return 1;
        }
    }
    std::vector<uint8_t> marks((size_t)kRows * ALC_COUNT);
    std::vector<double> task, plain;
    int nFired = 0;
    std::vector<AlertFiring> firings;
    for (int k = 0; k < kRounds; ++k) {
        // Every tenth round re-arms the rows, as an "Apply" does.
        if (k % 10 == 0) std::fill(marks.begin(), marks.end(), 0);
        float fLast = 20.0f + 0.05f * (float)((k % 11) - 5);
        AlertQuote q = {fLast, 19.7f, 20.3f, 100000.0 + 1000.0 * k, "NYSE"};
        AlertRunInput in;
        in.nServerTime = 93000 + k;
        for (int g = 0; g < kRows; g += kGroup) {
            double t0 = BenchNow();
            for (int i = g; i < g + kGroup; ++i) {
                AlertTableRow r;
                memset(&r, 0, sizeof r);
                WtDo(t, WT_ROW_READ, i, &r);
                firings.clear();
                RunAlertRow(&r, &marks[(size_t)i * ALC_COUNT], q, in, &firings);
                nFired += (int)firings.size();
                WtDo(t, WT_ROW_WRITE, i, &r);
            }
            task.push_back((BenchNow() - t0) / kGroup);
        }
        for (int g = 0; g < kRows; g += kGroup) {
            double t0 = BenchNow();
            for (int i = g; i < g + kGroup; ++i) {
                AlertTableRow r;
                WtDo(t, WT_ROW_READ, i, &r);
                WtDo(t, WT_ROW_WRITE, i, &r);
            }
            plain.push_back((BenchNow() - t0) / kGroup);
        }
    }
    Figures f = Summarise(task), p = Summarise(plain);
    printf("alert row per quote over %d rows (formulas off): median %.3f us, p99 %.3f us (%d quotes, %d firings)\n",
           kRows, f.dMedian * 1e6, f.dP99 * 1e6, kRows * kRounds, nFired);
    printf("plain WT_ROW_READ + WT_ROW_WRITE per row: median %.3f us, p99 %.3f us\n", p.dMedian * 1e6, p.dP99 * 1e6);
    printf("ratio median %.2f, p99 %.2f\n", p.dMedian > 0 ? f.dMedian / p.dMedian : 0, p.dP99 > 0 ? f.dP99 / p.dP99 : 0);
    DestroyWindow(hTable);
    return nFired > 0 ? 0 : 1;
}
