// Alert rows on quotes: for each quote, the row of a real ALERTSTABLE table window of 200 rows
// over 200 symbols is read (WT_ROW_READ), refreshed and tested (RunAlertRow) and written back
// (WT_ROW_WRITE), timed per quote (median and 99th percentile of groups of 20 quotes, the clock
// being too coarse for one), beside a plain WT_ROW_READ and WT_ROW_WRITE of the same rows in the
// same run, as ratios. The rows' thresholds are set so that the prices cross them now and then.
// Then the same through a real Alerts window: AlertQuoteTask per quote on each of its 200 rows
// of 200 symbols, formulas off, then on (one compiled formula per symbol and text).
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
#include "feed/Feed.h"
#include "monitor/AlertTriggers.h"
#include "monitor/AlertsWindow.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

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

// The view records a frame would give the window.
HANDLE InitRecords(HWND, void* hView, int nType, const tdViewSettingsRec*)
{
    HLOCAL h = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(tdViewDataRec));
    tdViewDataRec* d = static_cast<tdViewDataRec*>(LocalLock(h));
    d->nViewType = nType;
    d->pSettings = new tdViewSettingsRec();
    strcpy(d->pSettings->szName, "BENCH");
    d->pParams = new BYTE[kViewParamsSize]();
    LocalUnlock(h);
    vwSetViewDataHandle(static_cast<HVIEW>(hView), h);
    return h;
}

int s_nFired = 0;

// AlertQuoteTask over the window's rows, the same quote sequence; figures per quote.
Figures TaskRun(HWND hWnd, const std::vector<int>& index)
{
    std::vector<double> v;
    for (int k = 0; k < kRounds; ++k) {
        if (k % 10 == 0) SendMessageA(hWnd, WM_COMMAND, 10018, 0);   // "Apply" re-arms the rows
        float fLast = 20.0f + 0.05f * (float)((k % 11) - 5);
        for (int i = 0; i < kRows; ++i) {
            tdQBufRec& q = QBuf[index[(size_t)i]];
            q.fLast = fLast;
            q.fLow = 19.7f;
            q.fHigh = 20.3f;
            q.dCvol = 100000.0 + 1000.0 * k;
        }
        for (int g = 0; g < kRows; g += kGroup) {
            double t0 = BenchNow();
            for (int i = g; i < g + kGroup; ++i) AlertQuoteTask(reinterpret_cast<intptr_t>(hWnd), 0, i, index[(size_t)i]);
            v.push_back((BenchNow() - t0) / kGroup);
        }
    }
    return Summarise(v);
}

int BenchAlertsWindow(HINSTANCE hInst, const Figures& plain)
{
    vwInitViews(hInst);
    g_Host.hInstance = hInst;
    g_Host.bFreeWindows = true;
    g_Host.pfnInitViewRecords = InitRecords;
    g_AlertsHost.pfnAddAlertLine = [](const char*, const char*, const char*) { ++s_nFired; };
    if (InitSymbolTable() != 0) return 1;
    HWND hWnd = OpenAlerts(nullptr, 0, nullptr);
    tdWinTableRec* t = hWnd ? WtFromWindow(GetDlgItem(hWnd, ALERTS_TABLE)) : nullptr;
    if (!t) {
        printf("no Alerts window\n");
        return 1;
    }
    std::vector<int> index;
    for (int i = 0; i < kRows; ++i) {
        char sz[32];
        snprintf(sz, sizeof sz, "ALW%03d", i);
        index.push_back(AddSymbol(sz, 0));
        strcpy(QBuf[index.back()].szSymbol, sz);
        AlertTableRow r;
        DefaultAlertRow(&r);
        strcpy(r.szSymbol, sz);
        snprintf(r.szLastGreater, sizeof r.szLastGreater, "%.2f", 20.2 + 0.01 * (i % 5));
        snprintf(r.szLastLess, sizeof r.szLastLess, "%.2f", 19.8);
        strcpy(r.szVolumeGreater, "150000");
        strcpy(r.szListNewHigh, "Yes");
        strcpy(r.cFormula, "(LAST + 1) * 2");
        if (i < 5) WtDo(t, WT_ROW_WRITE, i, &r);
        else WtDo(t, WT_ROW_ADD, -1, &r);
    }
    Figures off = TaskRun(hWnd, index);
    g_AlertsHost.bFormulas = true;
    Figures on = TaskRun(hWnd, index);
    printf("AlertQuoteTask per quote over %d rows, formulas off: median %.3f us, p99 %.3f us\n", kRows, off.dMedian * 1e6,
           off.dP99 * 1e6);
    printf("AlertQuoteTask per quote over %d rows, formulas on: median %.3f us, p99 %.3f us (%d firings)\n", kRows,
           on.dMedian * 1e6, on.dP99 * 1e6, s_nFired);
    printf("ratio to the plain row read and write: off median %.2f, p99 %.2f; on median %.2f, p99 %.2f\n",
           off.dMedian / plain.dMedian, off.dP99 / plain.dP99, on.dMedian / plain.dMedian, on.dP99 / plain.dP99);
    DestroyWindow(hWnd);
    return s_nFired > 0 ? 0 : 1;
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
    if (nFired == 0) return 1;
    return BenchAlertsWindow(hInst, p);
}
