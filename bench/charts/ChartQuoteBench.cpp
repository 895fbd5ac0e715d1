// A Chart window's live bars: ChartQuoteCallback per trade on a 2,000-bar one-minute chart with
// ten studies in use, with smoothing off and on, beside the study engine computing the same ten
// studies over the same 2,000 bars in the same run; the ratio is the figure (below 1: a trade
// costs less than one full study pass).
//
// Run: tools/bench chart_quote_bench
#include <stdio.h>
#include <string.h>

#include <vector>

#include "BenchClock.h"
#include "WinChart.h"
#include "charts/ChartWindow.h"
#include "charts/Charts.h"
#include "charts/StudyEngine.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/ViewRegistry.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

namespace {

enum { BARS = 2000, STUDIES = 10, TRADES = 2000 };
const int kStudies[STUDIES] = {0, 1, 2, 3, 5, 6, 7, 8, 19, 20};

// Registration, the view hooks and the default header are all set up before OpenChartWindow, which
// gets only a null argument. The header asks for one-minute intraday bars with 200 visible. A null
// return is handled in main, which ends the run with exit code 1.
HWND OpenBenchChart() {
    HINSTANCE h = GetModuleHandleA(nullptr);
    pvInitFields(h);
    vwInitViews(h);
    RegisterVovoButtonClass(h);
    RegisterChartControlClass(h);
    g_hChartAppObject = ChartLibProc(reinterpret_cast<INT_PTR>(h), 0x8004, 0, 0);
    InitSymbolTable();
    g_Host.hInstance = h;
    g_Host.bFreeWindows = true;
    // The lambda exists to cast the hook's int view type to ViewType; as it captures nothing, it
    // converts to a plain function pointer.
    g_Host.pfnInitViewRecords = [](HWND w, void* v, int t, const tdViewSettingsRec* s) {
        return InitViewRecords(w, v, static_cast<ViewType>(t), s);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    g_Host.pfnRegisteredViewCount = RegisteredViewCount;
    ChartHeader* d = ChartDefaultHeader();
    d->nPeriod = CHART_PERIOD_INTRADAY;
    d->nBarSize = 1;
    d->uVisibleBars = 200;
    d->anLoaderArgs[1] = static_cast<int32_t>(PackBarTime(9, 30, 0));
    SetChartPendingSymbol("IBM");
    return OpenChartWindow(nullptr);
}

// Replaces the window's series with the same synthetic bars and refills the ten study slots, so
// each measurement starts from equal data. The old series is freed first, which makes pointers
// taken from it before this call stale. The new array belongs to the window's header afterwards,
// and the next call releases it through FreeSeriesOf.
void GiveBars(ChartWindow* w) {
    FreeSeriesOf(&w->rec.header.mainSeries);
    ChartBar* p = VfmAllocBars(BARS + 1 + 256);
    // Record 0 is a header whose uDate holds the bar count; the bars themselves are records 1 to
    // BARS. The allocation has 256 records beyond those.
    p[0].uDate = BARS;
    for (int i = 1; i <= BARS; ++i) {
        // A day has 390 minutes from minute 570 (09:30) to 959 (15:59). Bar 391 is back at 570
        // with the date one higher.
        int m = 570 + (i - 1) % 390;
        p[i].uDate = 739000 + static_cast<uint32_t>((i - 1) / 390);
        p[i].uTime = PackBarTime(m / 60, m % 60, 0);
        p[i].fOpen = p[i].fClose = 50.0f + static_cast<float>((i * 7) % 23) * 0.1f;
        p[i].fHigh = p[i].fOpen + 0.3f;
        p[i].fLow = p[i].fOpen - 0.3f;
        p[i].fVolume = 1000;
    }
    w->rec.header.mainSeries.pBars = p;
    for (int k = 0; k < STUDIES; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        // Clearing the whole slot drops whatever an earlier run left there, so only the fields set
        // below are nonzero.
        memset(s, 0, sizeof *s);
        s->nInUse = 1;
        s->nStudy = kStudies[k];
        s->nLines = 1;
        s->anParam[0] = 14;
        s->anParam[1] = 3;
        s->anParam[2] = 2;
        s->nPriceField = 3;
    }
}

// Bars, studies and chart objects are rebuilt and the symbol subscribed before the clock starts,
// so the rate covers just the quote updates and their callbacks.
double TradesPerSecond(HWND h, bool bSmoothing) {
    ChartWindow* w = ChartWindowOf(h);
    HWND hc = ChartControlOf(h);
    GiveBars(w);
    g_bChartSmoothing = bSmoothing;
    RunChartStudies(hc);
    BuildChartObjects(hc);
    char sz[8] = "IBM";
    int n = SubscribeSymbol(sz);
    tdQBufRec& q = QBuf[n];
    // This is the date of the last generated bars: bar 2000 gets 739000 + 1999 / 390 = 739005.
    q.cDate = 739005;
    g_FeedEvent.nState = FEV_TRADE;
    lstrcpynA(g_FeedEvent.szSymbol, "IBM", sizeof g_FeedEvent.szSymbol);
    double t0 = BenchNow();
    for (int i = 0; i < TRADES; ++i) {
        // Four trades a minute from 09:30: a new bar every fourth trade.
        int m = 570 + (i / 4) % 390;
        // Trade 5, for example, has m = 571 and i % 4 = 1, so it is stamped 09:31:15.
        q.t1.tm_hour = m / 60;
        q.t1.tm_min = m % 60;
        q.t1.tm_sec = (i % 4) * 15;
        q.fLast = 50.0f + static_cast<float>(i % 17) * 0.05f;
        q.fLastsize = 100;
        ChartQuoteCallback(hc, 0, -1, n);
    }
    return TRADES / (BenchNow() - t0);
}

// One pass is all ten studies over the full series, with one output buffer reused by each call.
// The bar pointer is read after GiveBars because that call replaces the array.
double StudyPassesPerSecond(HWND h) {
    ChartWindow* w = ChartWindowOf(h);
    GiveBars(w);
    ChartBar* p = w->rec.header.mainSeries.pBars;
    std::vector<StudyOutput> out(BARS + 2);
    const int nPasses = 50;
    double t0 = BenchNow();
    for (int r = 0; r < nPasses; ++r)
        for (int k = 0; k < STUDIES; ++k) {
            StudyRequest req = {};
            req.bars = p;
            req.out = out.data();
            req.count = BARS;
            req.study = kStudies[k];
            // These periods and the price field repeat the values GiveBars puts in the slots;
            // change both together or the two rates no longer describe the same work.
            req.period1 = 14;
            req.period2 = 3;
            req.period3 = 2;
            req.priceField = 3;
            req.symbol = "IBM";
            StudyEngine(req);
        }
    return nPasses / (BenchNow() - t0);
}

}  // namespace

int main() {
    HWND h = OpenBenchChart();
    if (!h) {
        printf("chart_quote_bench: no chart window\n");
        return 1;
    }
    double dPasses = StudyPassesPerSecond(h);
    for (bool bSmooth : {false, true}) {
        double dTrades = TradesPerSecond(h, bSmooth);
        // A trade takes 1 / dTrades seconds and a pass 1 / dPasses, so their quotient is dPasses /
        // dTrades: 400 trades/s against 100 passes/s prints 0.25.
        printf("ChartQuoteCallback, smoothing %-3s %10.0f trades/s   ten studies over %d bars %8.1f passes/s   a trade costs %.2f passes\n",
               bSmooth ? "on" : "off", dTrades, BARS, dPasses, dPasses / dTrades);
    }
    DestroyWindow(h);
    return 0;
}
