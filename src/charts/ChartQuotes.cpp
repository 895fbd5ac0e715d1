// Live quotes into charts: each update of a chart's main or overlay symbol amends the newest bar or
// adds one, re-points the chart's series objects when the bar array grows, recomputes the studies
// and repaints; and the quote subscriptions of the formula functions' cached series.
#include "charts/ChartWindow.h"

#include <stdlib.h>
#include <string.h>

#include "WinChart.h"
#include "charts/HistoryFiles.h"
#include "charts/StudyEngine.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"

namespace {

// Reduces a feed record to the fields the bar routines take; chart updates and the cached series
// both go through it, so they date and time a trade alike.
LiveQuote QuoteOf(const tdQBufRec& r) {
    LiveQuote q;
    q.fLast = r.fLast;
    q.fBid = r.fBid;
    q.fAsk = r.fAsk;
    q.fOpen = r.fOpen;
    q.fHigh = r.fHigh;
    q.fLow = r.fLow;
    // A trade whose record carries no trading date (a feed that sends times only) is dated today,
    // so that it never opens a bar of day 0.
    q.uDay = r.cDate > 0 ? static_cast<uint32_t>(r.cDate) : static_cast<uint32_t>(g_pfnTodayDayNumber());
    q.nHour = r.t1.tm_hour;
    q.nMinute = r.t1.tm_min;
    q.nSecond = r.t1.tm_sec;
    q.fSize = r.fLastsize;
    return q;
}

// Zero and every negative kind count as trades, besides FEV_FORMT_COND.
bool IsTradeKind(int nKind) { return nKind <= 0 || nKind == FEV_FORMT_COND; }

// The series objects follow the bar array when it moved or grew.
void RepointMain(ChartWindow* w) {
    ChartBar* p = w->rec.header.mainSeries.pBars;
    if (!p) return;
    ChartData& c = w->data;
    // The series object is handed raw addresses into the bar array, so both the array and the
    // first value must be set again once the array has moved.
    if (INT_PTR h = c.ahPriceSeries[1]) {
        static const size_t kOffsets[6] = {offsetof(ChartBar, fOpen), offsetof(ChartBar, fHigh), offsetof(ChartBar, fLow),
                                           offsetof(ChartBar, fClose), offsetof(ChartBar, fVolume), offsetof(ChartBar, fExtra)};
        const ChartHeader& hd = w->rec.header;
        // The chosen price field counts only for a line chart outside the tick, bid/ask and TAS
        // periods; the others start at the open. A daily line chart with field 3 gets the close,
        // 20 bytes into the bar, while a candle chart gets field 0. A value outside 0 to 5 falls
        // back to the close.
        int nField = hd.bChartType == 0 && !(hd.nPeriod >= CHART_PERIOD_TICK && hd.nPeriod <= CHART_PERIOD_TAS) ? hd.nPriceField : 0;
        if (nField < 0 || nField > 5) nField = 3;
        ChartLibSetVar(h, WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(p));
        // Values start at element 1, because element 0 holds the count and not a bar.
        ChartLibSetVar(h, WCV_SERIES_VALUES, 0, reinterpret_cast<INT_PTR>(reinterpret_cast<BYTE*>(&p[1]) + kOffsets[nField]));
    }
    const size_t n = p[0].uDate;
    static const size_t kLines[4] = {offsetof(StudyOutput, main), offsetof(StudyOutput, second),
                                     offsetof(StudyOutput, third), offsetof(StudyOutput, spare)};
    for (int k = 0; k < kChartStudySlots; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        if (!s->nInUse || !s->uResultRef) continue;
        void* pOld = reinterpret_cast<void*>(static_cast<UINT_PTR>(s->uResultRef));
        // Results run parallel to the bars, element 0 included, with one element to spare. When
        // the count goes from 100 to 101 the array becomes 103 elements long, and elements 101 and
        // 102 are zeroed below. The newest bar's result is therefore blank until
        // RecalcChartStudies runs.
        StudyOutput* pNew = static_cast<StudyOutput*>(realloc(pOld, (n + 2) * sizeof(StudyOutput)));
        if (!pNew) continue;
        s->uResultRef = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(pNew));
        memset(&pNew[n], 0, 2 * sizeof(StudyOutput));
        // The lines of a study lie interleaved in StudyOutput, so each line object gets the
        // address of its own member in element 1.
        for (int L = 0; L < 4; ++L) {
            INT_PTR hLine = static_cast<INT_PTR>(s->auSeriesObj[L]);
            if (!hLine) continue;
            ChartLibSetVar(hLine, WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(p));
            ChartLibSetVar(hLine, WCV_SERIES_VALUES, 0, reinterpret_cast<INT_PTR>(reinterpret_cast<BYTE*>(&pNew[1]) + kLines[L]));
        }
    }
}

// An overlay is plotted by its close, whatever price field the chart uses.
void RepointOverlay(ChartOverlay& o) {
    ChartBar* p = o.series.pBars;
    if (!p || !o.uSeriesObj) return;
    ChartLibSetVar(static_cast<INT_PTR>(o.uSeriesObj), WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(p));
    ChartLibSetVar(static_cast<INT_PTR>(o.uSeriesObj), WCV_SERIES_VALUES, 0,
                   reinterpret_cast<INT_PTR>(reinterpret_cast<BYTE*>(&p[1]) + offsetof(ChartBar, fClose)));
}

}  // namespace

// Adds a bar without waiting for a quote event. Bit 1 of nFlags selects overlay nOverlay (0 to 9);
// without it nOverlay is ignored and the main series grows. Studies are neither recomputed nor
// repainted here.
bool AppendChartBar(ChartWindow* w, const LiveQuote& q, int nFlags, int nOverlay) {
    if (!w) return false;
    const bool bOverlay = (nFlags & 2) != 0;
    if (bOverlay && (nOverlay < 0 || nOverlay >= kChartOverlays)) return false;
    SeriesDescriptor& sd = bOverlay ? w->rec.overlays[nOverlay].series : w->rec.header.mainSeries;
    // StartNewChartBar works on this copy and may change both the array address and the percent
    // base, so both are written back before the series objects are re-pointed.
    LiveSeries s;
    s.pBars = sd.pBars;
    s.fBase = bOverlay ? w->rec.overlays[nOverlay].fBase : w->rec.header.fBase;
    if (!StartNewChartBar(&s, q, w->rec.header.bScaling == 2, bOverlay)) return false;
    sd.pBars = s.pBars;
    if (bOverlay) w->rec.overlays[nOverlay].fBase = s.fBase;
    else w->rec.header.fBase = s.fBase;
    SmoothBarSpikes(sd.pBars, 0, w->szSymbol);
    if (bOverlay) RepointOverlay(w->rec.overlays[nOverlay]);
    else RepointMain(w);
    return true;
}

// nWhich is -1 for the main symbol or an overlay index; 10 passes the range check but is ignored.
// Returns -1 for arguments it cannot use and 0 otherwise, even when the update is skipped. The
// kind of update comes from the global g_FeedEvent, not from the arguments.
int ChartQuoteCallback(HWND hControl, int, int nWhich, int nSymbolIndex) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (nSymbolIndex <= 0 || nWhich < -1 || nWhich > 10 || !w || !IsSymbolIndex(nSymbolIndex)) return -1;
    if (nWhich >= kChartOverlays) return 0;
    const int nKind = g_FeedEvent.nState;
    if (nKind == FEV_SNAPSHOT) {
        // A downloaded history was stored: the chart reloads unless the library is busy with it.
        if (w->data.hFrame && ChartLibGetVar(w->data.hFrame, WCV_FRAME_BUSY) == 0) LoadChartSymbol(hControl, 0);
        return 0;
    }
    if (!g_FeedEvent.szSymbol[0]) return 0;
    ChartHeader& h = w->rec.header;
    const bool bClass20 = nKind == FEV_REGION;
    const bool bExtended = bClass20 && g_FeedEvent.nCondition >= 13 && g_FeedEvent.nCondition <= 15;
    bool bTake;
    // The chart's period decides which events count, for overlays too. Bid/ask charts take quotes
    // only; TAS charts take quotes and trades of kind exactly 0; periods up to tick take trades
    // and the extended region events.
    if (h.nPeriod == CHART_PERIOD_BIDASK) bTake = nKind == FEV_QUOTE;
    else if (h.nPeriod == CHART_PERIOD_TAS) bTake = nKind == FEV_QUOTE || nKind == 0;
    else if (h.nPeriod <= CHART_PERIOD_TICK) bTake = IsTradeKind(nKind) || bExtended;
    else bTake = false;
    if (!bTake) return 0;
    int nRec = nSymbolIndex;
    // A redirect is followed one step only; with an invalid target the symbol's own record is
    // used.
    if (QBuf[nRec].bRedirect == 1 && IsSymbolIndex(QBuf[nRec].nRedirectIndex)) nRec = QBuf[nRec].nRedirectIndex;
    LiveQuote q = QuoteOf(QBuf[nRec]);
    if (nWhich < 0) {
        SeriesDescriptor& sd = h.mainSeries;
        LiveSeries s;
        s.pBars = sd.pBars;
        s.fBase = h.fBase;
        const ChartBar* pBefore = s.pBars;
        // The count is saved now because the update may replace the array; the old pointer is
        // afterwards only compared, never read.
        const uint32_t nBefore = s.pBars ? s.pBars[0].uDate : 0;
        if (!s.pBars) return -1;
        if (!ApplyChartTrade(h, &s, q, bExtended)) return 0;
        sd.pBars = s.pBars;
        h.fBase = s.fBase;
        // Growth matters even when the address stays the same: going from 200 to 201 bars in place
        // still needs result arrays of 203 elements before the studies are recomputed below.
        if (s.pBars != pBefore || s.pBars[0].uDate != nBefore) {
            if (s.pBars[0].uDate != nBefore) SmoothBarSpikes(s.pBars, 0, w->szSymbol);
            RepointMain(w);
        }
        const ChartBar& last = s.pBars[s.pBars[0].uDate];
        if (w->data.hFrame) {
            ChartLibSetVar(w->data.hFrame, WCV_FRAME_LASTDATE, 0, last.uDate);
            if (h.nPeriod == CHART_PERIOD_INTRADAY) ChartLibSetVar(w->data.hFrame, WCV_FRAME_LASTTIME, 0, last.uTime);
        }
        RecalcChartStudies(ChartViewOf(hControl), w->rec.slots, kChartStoredSlots, s.pBars, w->szSymbol);
        // The 71st slot lies outside the stored record, so it needs a call of its own.
        RecalcChartStudies(ChartViewOf(hControl), &w->slot70, 1, s.pBars, w->szSymbol);
    } else {
        ChartOverlay& o = w->rec.overlays[nWhich];
        if (!o.nInUse || !o.series.pBars) return -1;
        LiveSeries s;
        s.pBars = o.series.pBars;
        s.fBase = o.fBase;
        const ChartBar* pBefore = s.pBars;
        bool bOk;
        if (h.nPeriod == CHART_PERIOD_INTRADAY) {
            // The origin packs the hour in the top byte and the minute in the next: 0x091E0000
            // gives 9 * 60 + 30 = 570. Zero means the same 570.
            int nOrigin = h.anLoaderArgs[1] ? static_cast<int>((static_cast<uint32_t>(h.anLoaderArgs[1]) >> 24) * 60 +
                                                                ((static_cast<uint32_t>(h.anLoaderArgs[1]) >> 16) & 0xFF))
                                            : 570;
            bOk = UpdateMinuteBar(&s, q, h.nBarSize, nOrigin, h.bScaling == 2);
        } else if (h.nPeriod >= CHART_PERIOD_TICK) {
            bOk = AppendLiveBar(&s, q, h.bScaling == 2);
        } else {
            bOk = UpdateDailyBar(&s, q, h.nPeriod, h.bScaling == 2, true);
        }
        if (!bOk) return 0;
        o.series.pBars = s.pBars;
        o.fBase = s.fBase;
        // The newest overlay bar takes the quote's trading day, whatever date the update routine
        // left in it.
        s.pBars[s.pBars[0].uDate].uDate = q.uDay;
        // A changed address is enough to test here, since RepointOverlay has no study results to
        // resize.
        if (s.pBars != pBefore) RepointOverlay(o);
    }
    if (w->data.hControl) ChartLibProc(reinterpret_cast<INT_PTR>(w->data.hControl), WC_REDRAW, 0, 0);
    return 0;
}

// ---- cached series of the formula functions

namespace {
const intptr_t kCacheUser = 1;
// The keys come back as SubscribeCachedSeries passed them: the symbol index, then the position of
// the cache entry.
int CacheCallback(intptr_t, int nKey1, int nKey2, int) {
    CachedSeriesQuoteCallback(nullptr, nKey1, nKey2);
    return 0;
}
}  // namespace

// Drops the cache's subscriptions and makes them anew, so repeated calls do not pile up
// duplicates. Entries are keyed by position, which ties each subscription to the cache order at
// the time of the call.
void SubscribeCachedSeries() {
    UnsubscribeAllQuotes(kCacheUser);
    for (int i = 0; i < CachedSeriesCount(); ++i) {
        ChartCacheEntry* e = CachedSeriesEntry(i);
        if (!e || !e->szSymbol[0]) continue;
        char sz[32];
        lstrcpynA(sz, e->szSymbol, sizeof sz);
        int n = SubscribeSymbol(sz);
        if (n > 0) SubscribeQuote(sz, 0, CacheCallback, kCacheUser, n, i, 0);
    }
}

// An entry number past the end of the cache yields null and is ignored, so an update that arrives
// after the cache has shrunk does nothing.
void CachedSeriesQuoteCallback(void*, int nSymbolIndex, int nEntry) {
    ChartCacheEntry* e = CachedSeriesEntry(nEntry);
    if (!e || !IsSymbolIndex(nSymbolIndex)) return;
    e->nSymbolIndex = nSymbolIndex;
    UpdateCachedSeries(e, g_FeedEvent.szSymbol, QuoteOf(QBuf[nSymbolIndex]));
}
