/*
 * Turns live quotes into chart bars, both for a chart's own series and for a cache of series, and
 * recalculates studies over such bars. Bar arrays are counted: element 0 holds the number of bars
 * in uDate, and the bars follow from 1, oldest first. ApplyChartTrade filters a trade and passes
 * it to the tick, minute or daily routine; these open bars through StartNewChartBar, which may
 * move the array, so bar pointers must be fetched again afterwards. UpdateCachedSeries instead
 * works in place on bars that GetCachedSeries has loaded. g_bChartSmoothing governs both spike
 * clamping and shortened study recalculation.
 */
#include "charts/ChartRecords.h"

#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "charts/StudyEngine.h"
#include "feed/Feed.h"

bool g_bChartSmoothing = false;

namespace {

// Change from the base in percent: 105 against a base of 100 gives 5. A zero base means none is
// set yet and gives 0 instead of a division by zero.
float Percent(float v, float fBase) { return fBase != 0 ? v / fBase * 100.0f - 100.0f : 0.0f; }

ChartBar* Newest(LiveSeries* s) { return LiveBarCount(*s) > 0 ? &s->pBars[LiveBarCount(*s)] : nullptr; }

// Room for one more bar (and the element after it), grown by 128 at a time.
bool MakeRoom(ChartBar** ppBars)
{
    // The copy below includes element 0, so the count moves along with the bars. When the
    // allocation fails, the old array is still in place and still owned by the caller's pointer.
    uint32_t n = *ppBars ? (*ppBars)[0].uDate : 0;
    if (*ppBars && VfmBarCapacity(*ppBars) >= n + 2) return true;
    ChartBar* p = VfmAllocBars(n + 1 + 128);
    if (!p) return false;
    if (*ppBars) {
        memcpy(p, *ppBars, ((size_t)n + 1) * sizeof(ChartBar));
        VfmFreeBars(*ppBars);
    }
    *ppBars = p;
    return true;
}

// The reversed extremes let the first price set both high and low; a high starting at 0 would also
// hide negative percent values.
void OpenEmptyBar(ChartBar* b, uint32_t uDay)
{
    memset(b, 0, sizeof *b);
    b->uDate = uDay;
    b->fHigh = -FLT_MAX;
    b->fLow = FLT_MAX;
}

// Hours sit in the top byte and minutes in the next, so 0x091E0000 gives 9 * 60 + 30 = 570.
int MinuteOfDay(uint32_t uPacked) { return (int)(uPacked >> 24) * 60 + (int)((uPacked >> 16) & 0xFF); }

} // namespace

// Takes a date as YYYYMMDD and a time as HHMM: 20240315 and 945 become year 2024, month 3, day 15,
// 9 hours and 45 minutes. Returns 1 when both are accepted and 0 otherwise, with pBar written only
// on success. A null pBar just checks the values.
int ParseChartDateTime(ChartBar* pBar, int nDate, int nTime)
{
    if (!(nDate > 18999999 && nDate <= 21000000) || nTime < 0 || nTime > 2359) return 0;
    int h = nTime / 100, m = nTime % 100;
    // The range test above still lets 1275 through; its minutes, 75, are caught here.
    if (h > 23 || m > 59) return 0;
    tdDayDate d = {};
    d.nYear = nDate / 10000;
    d.nMonth = nDate / 100 % 100;
    d.nDay = nDate % 100;
    int nDay = DateToDayNumber(&d);
    if (nDay <= 0) return 0;
    if (pBar) {
        pBar->uDate = (uint32_t)nDay;
        pBar->uTime = PackBarTime(h, m, 0);
    }
    return 1;
}

// Orders two bars like strcmp. The time counts only for intraday bars; for other periods two bars
// of the same day are equal whatever their times.
int CompareBarTime(const ChartBar* pBar, const ChartBar* pLimit, int nPeriod)
{
    if (pBar->uDate != pLimit->uDate) return pBar->uDate < pLimit->uDate ? -1 : 1;
    if (nPeriod != CHART_PERIOD_INTRADAY || pBar->uTime == pLimit->uTime) return 0;
    return pBar->uTime < pLimit->uTime ? -1 : 1;
}

void UpdateBarHighLow(ChartBar* b, const LiveQuote& q)
{
    b->fClose = q.fLast;
    // Zero in the open or low means not set yet, as in a bar that was cleared rather than traded.
    if (b->fOpen == 0) b->fOpen = q.fLast;
    if (b->fLow == 0) b->fLow = q.fLast;
    if (q.fLast > b->fHigh) b->fHigh = q.fLast;
    if (q.fLast < b->fLow) b->fLow = q.fLast;
}

// Appends an open bar and raises the count. On failure the series is unchanged. On success
// s->pBars may point to a new array.
bool StartNewChartBar(LiveSeries* s, const LiveQuote& q, bool bPercent, bool bOverlay)
{
    if (!MakeRoom(&s->pBars)) return false;
    uint32_t n = s->pBars[0].uDate + 1;
    s->pBars[0].uDate = n;
    // The bar before the new one is finished: clamp it when it spiked.
    memset(&s->pBars[n], 0, sizeof s->pBars[n]);
    // The count must already include the new bar here: with nFirst 0 the call works on the bar
    // before the newest, which is the one just finished.
    SmoothBarSpikes(s->pBars, 0, nullptr);
    ChartBar* b = &s->pBars[n];
    OpenEmptyBar(b, q.uDay);
    if (bPercent) {
        // The base is fixed by the first quote that needs it, and later percentages are measured
        // from it. An overlay starts from the quote's open, other series from the last price.
        if (s->fBase == 0) s->fBase = bOverlay ? q.fOpen : q.fLast;
        b->fOpen = b->fHigh = b->fClose = Percent(q.fLast, s->fBase);
    } else {
        b->fHigh = -FLT_MAX;
    }
    return true;
}

// The time a minute bar is filed under, with hours and minutes in the upper 16 bits and the rest
// cleared, so trades of one slot compare equal. Bar sizes above 1 are aligned from nOriginMinute.
uint32_t LiveBarSlot(const LiveQuote& q, int nBarSize, int nOriginMinute)
{
    uint32_t t = PackBarTime(q.nHour, q.nMinute, 0);
    if (nBarSize > 1) t = AlignBarTime(q.uDay, t, nBarSize, nOriginMinute);
    return t & 0xFFFF0000u;
}

bool UpdateMinuteBar(LiveSeries* s, const LiveQuote& q, int nBarSize, int nOriginMinute, bool bPercent)
{
    uint32_t uSlot = LiveBarSlot(q, nBarSize, nOriginMinute);
    ChartBar* b = Newest(s);
    // A newest bar with no date or no time has not been stamped yet, so it takes this trade
    // itself. Otherwise a later day or a later slot opens the next bar.
    if (!b || (b->uDate && b->uTime && (b->uDate < q.uDay || b->uTime < uSlot))) {
        if (!StartNewChartBar(s, q, bPercent, false)) return false;
        b = Newest(s);
    }
    if (bPercent) {
        // Needed although StartNewChartBar sets the base too: a series that already had a bar may
        // get here without passing through it.
        if (s->fBase == 0) s->fBase = q.fLast;
        b->fClose = Percent(q.fLast, s->fBase);
        if (b->fClose < b->fLow) b->fLow = b->fClose;
        if (b->fClose > b->fHigh) b->fHigh = b->fClose;
    } else {
        UpdateBarHighLow(b, q);
    }
    b->uDate = q.uDay;
    b->uTime = uSlot;
    return true;
}

// Only the daily period opens a bar when the day changes. For other periods the newest bar keeps
// taking quotes, and a bar is opened only when the series is empty.
bool UpdateDailyBar(LiveSeries* s, const LiveQuote& q, int nPeriod, bool bPercent, bool bOverlay)
{
    ChartBar* b = Newest(s);
    if (!b || (nPeriod == CHART_PERIOD_DAILY && b->uDate < q.uDay)) {
        if (!StartNewChartBar(s, q, bPercent, bOverlay)) return false;
        b = Newest(s);
        b->uDate = q.uDay;
    }
    // Percent and overlay series copy the quote's own open, high and low over the bar, while the
    // plain case below builds them up from successive last prices.
    if (bPercent) {
        if (s->fBase == 0) s->fBase = bOverlay ? q.fOpen : q.fLast;
        b->fClose = Percent(q.fLast, s->fBase);
        b->fOpen = Percent(q.fOpen, s->fBase);
        b->fHigh = Percent(q.fHigh, s->fBase);
        b->fLow = Percent(q.fLow, s->fBase);
    } else if (bOverlay) {
        b->fClose = q.fLast;
        b->fOpen = q.fOpen;
        b->fHigh = q.fHigh;
        b->fLow = q.fLow;
    } else {
        UpdateBarHighLow(b, q);
    }
    return true;
}

// Makes one bar per trade, spanning bid to ask: last 10.02, bid 10.01 and ask 10.03 give open and
// close 10.02, low 10.01, high 10.03. A zero bid or ask is replaced by the last price.
bool AppendLiveBar(LiveSeries* s, const LiveQuote& q, bool bPercent)
{
    if (!StartNewChartBar(s, q, bPercent, false)) return false;
    ChartBar* b = Newest(s);
    float fLow = q.fBid != 0 ? q.fBid : q.fLast, fHigh = q.fAsk != 0 ? q.fAsk : q.fLast;
    if (bPercent) {
        b->fClose = b->fOpen = Percent(q.fLast, s->fBase);
        b->fLow = Percent(fLow, s->fBase);
        b->fHigh = Percent(fHigh, s->fBase);
    } else {
        b->fClose = b->fOpen = q.fLast;
        b->fLow = fLow;
        b->fHigh = fHigh;
    }
    return true;
}

// Returns true only when the trade reached a bar. False covers a period not handled here, a trade
// outside the session while pre/post trading is off, and a failed allocation.
bool ApplyChartTrade(const ChartHeader& h, LiveSeries* s, const LiveQuote& q, bool bClass20Extended)
{
    if (h.nPeriod > CHART_PERIOD_TICK && h.nPeriod != CHART_PERIOD_TAS) return false;
    uint32_t uTime = PackBarTime(q.nHour, q.nMinute, q.nSecond);
    if (!h.nPrePost && (bClass20Extended || !IsInSession(&uTime, nullptr))) return false;
    bool bPercent = h.bScaling == 2;
    // An undated single bar is given today's date so that the daily routine fills it; with date 0
    // it would look like an older day and a second bar would follow it.
    if (LiveBarCount(*s) == 1 && s->pBars[1].uDate == 0) s->pBars[1].uDate = q.uDay;
    bool bTicks = h.nPeriod == CHART_PERIOD_TICK || h.nPeriod == CHART_PERIOD_TAS;
    bool bOk;
    if (bTicks) {
        bOk = AppendLiveBar(s, q, bPercent);
    } else if (h.nPeriod == CHART_PERIOD_INTRADAY) {
        // Minute slots count from the loader's packed start time when there is one, otherwise from
        // minute 570, which is 9:30.
        int nOrigin = h.anLoaderArgs[1] ? MinuteOfDay((uint32_t)h.anLoaderArgs[1]) : 570;
        bOk = UpdateMinuteBar(s, q, h.nBarSize, nOrigin, bPercent);
    } else {
        bOk = UpdateDailyBar(s, q, h.nPeriod, bPercent, false);
    }
    if (!bOk) return false;
    ChartBar* b = Newest(s);
    // Tick bars keep the seconds and daily or longer bars the minute of the last trade. Intraday
    // bars keep the slot from UpdateMinuteBar, since the next trade is compared with it.
    if (bTicks) b->uTime = uTime;
    else if (h.nPeriod != CHART_PERIOD_INTRADAY) b->uTime = PackBarTime(q.nHour, q.nMinute, 0);
    b->fVolume += q.fSize;
    return true;
}

// Pulls bars that stick far out of a band back to its edge. With nFirst above 0 it covers nFirst
// to the newest bar and needs more than 6 bars; otherwise it covers just the bar before the
// newest.
void SmoothBarSpikes(VfmBar* pBars, int nFirst, const char*)
{
    if (!g_bChartSmoothing || !pBars) return;
    int n = (int)VfmBarsHeld(pBars);
    if (nFirst > 0 && n <= 6) return;
    int nFrom = nFirst > 0 ? nFirst : n - 1, nTo = nFirst > 0 ? n : n - 1;
    if (nFrom < 1) return;
    std::vector<StudyOutput> out((size_t)n + 2);
    for (int k = nFrom; k <= nTo; k++) {
        // The band over the bars up to k (the ones before it already clamped).
        std::fill(out.begin(), out.end(), StudyOutput{});
        StudyRequest r = {};
        r.bars = pBars;
        r.out = out.data();
        r.count = k;
        r.study = 19;
        r.period1 = 4;
        r.period2 = 2;
        r.maKind = 5;
        r.priceField = 3;
        r.period3 = 2;
        uint32_t nSaved = pBars[0].uDate;
        // The count in element 0 is lowered to k for the call, so the array ends at the bar being
        // judged, and is put back at once because other code reads the same element.
        pBars[0].uDate = (uint32_t)k;
        StudyEngine(r);
        pBars[0].uDate = nSaved;
        const StudyOutput& o = out[(size_t)k];
        float U = o.second, M = o.main, L = o.third;
        if (IsStudyMissing(U) || IsStudyMissing(M) || IsStudyMissing(L)) continue;
        ChartBar& b = pBars[k];
        // A bar is cut only when it passes the edge by more than the distance from middle to edge.
        // With U 12 and M 10 the limit is 14: a high of 15 becomes 12, while 13 stays. The other
        // prices follow so that none lies above the new high.
        if (b.fHigh > 2 * U - M) {
            b.fHigh = U;
            if (b.fOpen > U) b.fOpen = U;
            if (b.fClose > U) b.fClose = U;
            if (b.fLow > U) b.fLow = U;
        }
        if (b.fLow < 2 * L - M) {
            b.fLow = L;
            if (b.fOpen < L) b.fOpen = L;
            if (b.fClose < L) b.fClose = L;
            if (b.fHigh < L) b.fHigh = L;
        }
    }
}

// How many of the newest bars a study must be run over. With smoothing off, or for a study in the
// list, that is the whole series.
int StudyRecalcBars(const ChartStudySlot& slot, int nBars)
{
    static const int kWhole[] = {2, 3, 5, 6, 8, 10, 11, 14, 18, 21, 23, 25, 26, 27, 28, 29, 35, 37, 62};
    if (!g_bChartSmoothing) return nBars;
    for (int w : kWhole)
        if (slot.nStudy == w) return nBars;
    // Parameters 14, 3 and 3 need 25 bars. The sum is taken in 64 bits so large parameters can't
    // wrap, and a sum that is not positive or not below nBars falls back to nBars.
    long long nNeed = (long long)slot.anParam[0] + slot.anParam[1] + slot.anParam[2] + 5;
    return nNeed > 0 && nNeed < nBars ? (int)nNeed : nBars;
}

// Writes into each slot's existing result buffer, which must hold two more elements than there are
// bars. Slots not in use or without a buffer are skipped.
void RecalcChartStudies(void* pWindow, ChartStudySlot* pSlots, int nSlots, ChartBar* pBars, const char* pszSymbol)
{
    if (!pSlots || !pBars) return;
    const int n = (int)VfmBarsHeld(pBars);
    for (int i = 0; i < nSlots; i++) {
        ChartStudySlot& slot = pSlots[i];
        StudyOutput* pResult = reinterpret_cast<StudyOutput*>((UINT_PTR)slot.uResultRef);
        if (!slot.nInUse || !pResult) continue;
        StudyRequest r = {};
        r.window = pWindow;
        r.compareSymbol = slot.szSecondSymbol;
        r.study = slot.nStudy;
        r.period1 = slot.anParam[0];
        r.period2 = slot.anParam[1];
        r.period3 = slot.anParam[2];
        r.maKind = slot.nMaKind;
        r.priceField = slot.nPriceField;
        r.symbol = pszSymbol;
        const int m = StudyRecalcBars(slot, n);
        if (m >= n) {
            memset(pResult, 0, ((size_t)n + 2) * sizeof(StudyOutput));
            r.bars = pBars;
            r.out = pResult;
            r.count = n;
            StudyEngine(r);
            continue;
        }
        // The newest m bars as an array of their own: the element before them carries the count
        // for the call.
        std::vector<StudyOutput> tmp((size_t)m + 2);
        // With n 500 and m 25 the head is bar 475, and the engine sees bars 476 to 500 as 1 to 25.
        // The head is a real bar, so it must be restored after the call.
        ChartBar* pHead = &pBars[n - m];
        const ChartBar saved = *pHead;
        pHead->uDate = (uint32_t)m;
        r.bars = pHead;
        r.out = tmp.data();
        r.count = m;
        StudyEngine(r);
        *pHead = saved;
        // Results 1 to m go back to places n - m + 1 to n; the older results stay as they were.
        memcpy(&pResult[n - m + 1], &tmp[1], (size_t)m * sizeof(StudyOutput));
    }
}

// ---- the cached series
CachedSeriesLoadFn g_pfnLoadCachedSeries = nullptr;
ChartHistoryRequestFn g_pfnRequestChartHistory = nullptr;

namespace {
std::vector<ChartCacheEntry*> s_Cache; // entries stay where they are while the cache grows
}

int CachedSeriesCount() { return (int)s_Cache.size(); }
ChartCacheEntry* CachedSeriesEntry(int i) { return i >= 0 && i < CachedSeriesCount() ? s_Cache[(size_t)i] : nullptr; }
void (*g_pfnSubscribeCachedSeries)() = nullptr;

// Frees the entries along with their bars, so pointers obtained from GetCachedSeries or
// CachedSeriesEntry must not be used afterwards.
void ClearCachedSeries()
{
    for (ChartCacheEntry* e : s_Cache) {
        VfmFreeBars(e->series.pBars);
        delete e;
    }
    s_Cache.clear();
}

// Finds or creates the entry for these settings and returns it once it holds enough bars, null
// until then. An entry without bars stays in the cache, so a later call with the same settings
// tries the load again. The cache keeps ownership of what is returned.
ChartCacheEntry* GetCachedSeries(const char* pszSymbol, int nPeriod, int nCount, int nBarSize, int nPrePost,
                                 int nStartDay, int nStartTime, int nEndDay, int nEndTime)
{
    if (!pszSymbol || !*pszSymbol) return nullptr;
    int bDated = nStartDay && nEndDay ? 1 : 0;
    ChartCacheEntry* e = nullptr;
    for (ChartCacheEntry* c : s_Cache) {
        if (c->nDated != bDated || c->nPeriod != nPeriod || c->nBarSize != nBarSize || c->nPrePost != nPrePost ||
            strcmp(c->szSymbol, pszSymbol) != 0)
            continue;
        // Dated entries are matched by their range, the others by their count. The count may
        // therefore be rewritten below for a dated entry, while for an undated one it keeps its
        // value.
        if (bDated ? (c->nStartDay == nStartDay && c->nStartTime == nStartTime && c->nEndDay == nEndDay &&
                      c->nEndTime == nEndTime)
                   : c->nCount == nCount) {
            e = c;
            break;
        }
    }
    if (!e) {
        ChartCacheEntry tmp = {};
        // The dates are parsed before anything is allocated, so a bad range leaves no entry
        // behind.
        if (bDated && (!ParseChartDateTime(&tmp.start, nStartDay, nStartTime) ||
                       !ParseChartDateTime(&tmp.end, nEndDay, nEndTime)))
            return nullptr;
        e = new ChartCacheEntry(tmp);
        e->nDated = bDated;
        snprintf(e->szSymbol, sizeof e->szSymbol, "%s", pszSymbol);
        e->nPeriod = nPeriod;
        e->nBarSize = nBarSize;
        e->nCount = nCount;
        e->nOrigin = 570;
        e->nPrePost = nPrePost;
        e->nStartDay = nStartDay;
        e->nStartTime = nStartTime;
        e->nEndDay = nEndDay;
        e->nEndTime = nEndTime;
        s_Cache.push_back(e);
        if (g_pfnSubscribeCachedSeries) g_pfnSubscribeCachedSeries();
    }
    if (e->nState == 2) return e;
    ChartBar* p = g_pfnLoadCachedSeries ? g_pfnLoadCachedSeries(pszSymbol, nPeriod, nBarSize, 1024) : nullptr;
    int n = p ? (int)VfmBarsHeld(p) : 0;
    if (n <= 1) {
        if (g_pfnRequestChartHistory) g_pfnRequestChartHistory(pszSymbol, nPeriod);
        VfmFreeBars(p);
        return nullptr;
    }
    int nFrom = 1, nTo = n;
    if (bDated) {
        ChartBar& newest = p[n];
        bool bBefore = nPeriod == CHART_PERIOD_INTRADAY ? CompareBarTime(&newest, &e->start, nPeriod) < 0
                                                        : newest.uDate < e->start.uDate;
        if (bBefore || n < nCount) {
            VfmFreeBars(p);
            return nullptr;
        }
        while (nFrom <= n && CompareBarTime(&p[nFrom], &e->start, nPeriod) < 0) nFrom++;
        while (nTo >= nFrom && CompareBarTime(&p[nTo], &e->end, nPeriod) > 0) nTo--;
        // The first test matters when nCount is 0 or less, where an empty range would otherwise
        // pass.
        if (nTo < nFrom || nTo - nFrom + 1 < nCount) {
            VfmFreeBars(p);
            return nullptr;
        }
    } else {
        if (n < nCount || nCount < 1) {
            VfmFreeBars(p);
            return nullptr;
        }
        // With 300 bars loaded and 100 wanted, this keeps bars 201 to 300.
        nFrom = n - nCount + 1;
    }
    int nKeep = nTo - nFrom + 1;
    // Source and target can overlap, hence memmove.
    if (nFrom > 1) memmove(&p[1], &p[nFrom], (size_t)nKeep * sizeof(ChartBar));
    p[0].uDate = (uint32_t)nKeep;
    VfmFreeBars(e->series.pBars);
    e->series.pBars = p;
    e->nCount = nKeep;
    e->nState = 2;
    return e;
}

// Opens a bar without ever moving the array, so the caller's pointer to it stays good. When the
// count has reached nCount or there is no room, the oldest bar is dropped: with 100 bars, 2 to 100
// move to 1 to 99 and place 100 is reopened.
void PushNewBar(ChartCacheEntry* e, const LiveQuote& q)
{
    ChartBar* p = e->series.pBars;
    if (!p) return;
    uint32_t n = p[0].uDate;
    if ((int)n < e->nCount && VfmBarCapacity(p) >= n + 2) {
        n++;
    } else if (n > 0) {
        memmove(&p[1], &p[2], ((size_t)n - 1) * sizeof(ChartBar));
    } else {
        return;
    }
    p[0].uDate = n;
    OpenEmptyBar(&p[n], q.uDay);
}

void UpdateCachedSeries(ChartCacheEntry* e, const char* pszSymbol, const LiveQuote& q)
{
    if (!e || !pszSymbol || strcmp(pszSymbol, e->szSymbol) != 0) return;
    ChartBar* p = e->series.pBars;
    if (!q.uDay || !p || p[0].uDate == 0) return;
    uint32_t uSlot = 0;
    if (e->nPeriod == 0) {
        PushNewBar(e, q);
        ChartBar& b = p[p[0].uDate];
        b.fLow = q.fBid != 0 ? q.fBid : q.fLast;
        b.fHigh = q.fAsk != 0 ? q.fAsk : q.fLast;
        if (b.fOpen == 0) b.fOpen = q.fLast;
        b.fClose = q.fLast;
    } else if (e->nPeriod == CHART_PERIOD_INTRADAY) {
        uint32_t uTime = PackBarTime(q.nHour, q.nMinute, q.nSecond);
        if (!e->nPrePost && !IsInSession(&uTime, nullptr)) return;
        uSlot = LiveBarSlot(q, e->nBarSize, e->nOrigin);
        if (e->nDated) {
            ChartBar t = {};
            t.uDate = q.uDay;
            t.uTime = uSlot;
            if (CompareBarTime(&t, &e->start, e->nPeriod) < 0 || CompareBarTime(&t, &e->end, e->nPeriod) > 0) return;
        }
        // Both tests are needed: the first slot of a new day is usually smaller than the last slot
        // of the day before.
        if (p[p[0].uDate].uTime < uSlot || p[p[0].uDate].uDate < q.uDay) PushNewBar(e, q);
        UpdateBarHighLow(&p[p[0].uDate], q);
    } else if (e->nPeriod == CHART_PERIOD_DAILY) {
        if (e->nDated && (q.uDay < e->start.uDate || q.uDay > e->end.uDate)) return;
        if (p[p[0].uDate].uDate < q.uDay) PushNewBar(e, q);
        UpdateBarHighLow(&p[p[0].uDate], q);
    } else {
        return;
    }
    ChartBar& b = p[p[0].uDate];
    b.fVolume += q.fSize;
    b.uDate = q.uDay;
    // The slot is stored for intraday bars because the test above compares it with the next
    // quote's slot.
    b.uTime = e->nPeriod == CHART_PERIOD_INTRADAY ? uSlot : PackBarTime(q.nHour, q.nMinute, q.nSecond);
}
