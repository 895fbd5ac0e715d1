// The study series loader: one bar series of a symbol in the period a chart, a formula, a basket
// or a scan shows, the newest daily bar brought up to the live quote, and percent mode.
#include "charts/HistoryFiles.h"

#include <stdio.h>
#include <string.h>

namespace {

enum {
    PERIOD_DAILY = 100, PERIOD_WEEKLY = 101, PERIOD_MONTHLY = 102, PERIOD_MINUTES = 104,
    PERIOD_TICK = 105, PERIOD_TOS = 107,
};

tdDayDate DateOf(uint32_t uDay)
{
    tdDayDate d = {};
    d.nDayNumber = (int32_t)uDay;
    DayNumberToDate(&d);
    return d;
}

// The quote's trade date as a day number; 0 without one.
int TradeDayOf(const tdQBufRec& q)
{
    tdDayDate d = {};
    d.nYear = q.t1.tm_year;
    d.nMonth = q.t1.tm_mon + 1;
    d.nDay = q.t1.tm_mday;
    return DateToDayNumber(&d);
}

// The newest daily bar brought up to the quote of the load block's symbol.
VfmBar* BringUpToQuote(VfmBar* p, const char* pszSymbol)
{
    char szSymbol[SYMBOL_NAME_CHARS + 2];
    snprintf(szSymbol, sizeof szSymbol, "%.31s", pszSymbol);
    // A series without history keeps its name: the quote is the plain symbol's.
    size_t nLen = strlen(szSymbol);
    if (nLen > 4 && (strcmp(szSymbol + nLen - 4, ".US1") == 0 || strcmp(szSymbol + nLen - 4, ".BB0") == 0))
        szSymbol[nLen - 4] = 0;
    if (!szSymbol[0])
        return p;
    int nSymbol = SubscribeSymbol(szSymbol);
    if (!IsSymbolIndex(nSymbol))
        return p;
    const tdQBufRec& q = QBuf[nSymbol];
    uint32_t uDay = (uint32_t)TradeDayOf(q);
    uint32_t n = VfmBarsHeld(p);
    if (uDay == 0 || n == 0)
        return p;
    float fLast = q.fLast;
    float fOpen = q.fOpen != 0 ? q.fOpen : fLast, fHigh = q.fHigh != 0 ? q.fHigh : fLast,
          fLow = q.fLow != 0 ? q.fLow : fLast;
    VfmBar& b = p[n];
    if (q.fOpen == 0 && fLast != 0 && b.uDate == uDay) {
        b.fOpen = b.fHigh = b.fLow = fLast;
        b.fVolume = (float)q.dCvol;
    } else if (b.uDate < uDay) {
        if (VfmBarCapacity(p) < n + 2) {
            VfmBar* pGrown = VfmAllocBars(n + 2);
            if (!pGrown)
                return p;
            memcpy(pGrown, p, ((size_t)n + 1) * sizeof(VfmBar));
            VfmFreeBars(p);  // the header copy moved with element 0
            p = pGrown;
        }
        VfmBar& a = p[n + 1];
        a = VfmBar{uDay, 0, fOpen, fHigh, fLow, fLast, (float)q.dCvol, 0};
        p[0].uDate = n + 1;
    } else if (b.uDate == uDay && q.fOpen != 0) {
        b.fOpen = fOpen;
        b.fHigh = fHigh;
        b.fLow = fLow;
        b.fClose = fLast;
    }
    return p;
}

// Daily bars folded into weekly (a bar starts where the weekday falls) or monthly bars (a bar
// starts where the month or the year changes).
VfmBar* FoldDays(const VfmBar* p, bool bMonthly)
{
    uint32_t n = VfmBarsHeld(p);
    VfmBar* out = VfmAllocBars(n + 1);
    if (!out)
        return nullptr;
    out[0] = p[0];
    uint32_t m = 0;
    tdDayDate prev = {};
    for (uint32_t i = 1; i <= n; ++i) {
        const VfmBar& d = p[i];
        tdDayDate date = DateOf(d.uDate);
        bool bNew = m == 0 || (bMonthly ? date.nMonth != prev.nMonth || date.nYear != prev.nYear
                                        : date.nWeekday < prev.nWeekday);
        if (bNew) {
            out[++m] = d;
            out[m].fVolume = 0;
        }
        VfmBar& b = out[m];
        b.fVolume += d.fVolume;
        if (d.fHigh > b.fHigh) b.fHigh = d.fHigh;
        if (d.fLow < b.fLow) b.fLow = d.fLow;
        b.fClose = d.fClose;
        prev = date;
    }
    out[0].uDate = m;
    return out;
}

// Percent mode: the base bar's close, then every price as its change from it in percent.
float ConvertToPercent(VfmBar* p, int nPeriod, bool bBaseByDay, int nStartDay, int nStartDayMinutes,
                       uint32_t uStartTime)
{
    uint32_t n = VfmBarsHeld(p);
    if (n == 0)
        return 0;
    uint32_t k = 1;
    if (!bBaseByDay) {
        while (k <= n && !(p[k].fClose > 0))
            ++k;
        if (k > n)
            return 0;
    } else {
        uint32_t uDay = (uint32_t)(nPeriod == PERIOD_MINUTES ? nStartDayMinutes : nStartDay);
        while (k < n && p[k].uDate < uDay)
            ++k;
        while (k < n && !(p[k].fClose > 0))
            ++k;
    }
    if (nPeriod == PERIOD_MINUTES)
        while (k < n && p[k].uTime < uStartTime)
            ++k;
    float fBase = p[k].fClose;
    if (fBase == 0)
        return 0;
    float f512 = 512.0f;
    memcpy(&p[0].fClose, &f512, 4);
    for (uint32_t i = 1; i <= n; ++i) {
        VfmBar& b = p[i];
        b.fOpen = b.fOpen / fBase * 100 - 100;
        b.fHigh = b.fHigh / fBase * 100 - 100;
        b.fLow = b.fLow / fBase * 100 - 100;
        b.fClose = b.fClose / fBase * 100 - 100;
    }
    return fBase;
}

}  // namespace

int LoadStudySeries(SeriesDescriptor* pSeries, const char* pszSymbol, int nPeriod, int nMaxBars, bool bBaseByDay,
                    int nStartDay, int nMode, int nMinutes, uint32_t uStartTime, int nStartDayMinutes, int, int,
                    float* pfBase, bool bAfterHours)
{
    if (pfBase)
        *pfBase = 0;
    const char* pszText = pszSymbol ? pszSymbol : "";
    SeriesLoadBlock& blk = g_SeriesLoad;
    snprintf(blk.szSymbol, sizeof blk.szSymbol, "%.31s", pszText);
    blk.nBarLimit = nMaxBars;
    switch (nPeriod) {
    case PERIOD_DAILY: {
        snprintf(blk.szSymbol, sizeof blk.szSymbol, "%.27s%s", pszText, pszText[0] == '#' ? ".BB0" : ".US1");
        if (LoadSymbolHistory(pSeries, 1, &blk) != 0)
            return 0;
        pSeries->pBars = BringUpToQuote(pSeries->pBars, blk.szSymbol);
        break;
    }
    case PERIOD_WEEKLY:
    case PERIOD_MONTHLY: {
        if (!strstr(pszText, ".US1"))
            snprintf(blk.szSymbol, sizeof blk.szSymbol, "%.27s%.4s", pszText, DailyHistoryExtension);
        if (LoadSymbolHistory(pSeries, nPeriod == PERIOD_WEEKLY ? 1 : 2, &blk) != 0)
            return 0;
        VfmBar* pFolded = FoldDays(pSeries->pBars, nPeriod == PERIOD_MONTHLY);
        if (pFolded) {
            VfmFreeSeries(pSeries->pBars);
            pSeries->pBars = pFolded;
        }
        break;
    }
    case PERIOD_MINUTES:
        LoadIntradaySeries(pSeries, 5, &blk, nMinutes, uStartTime, !bAfterHours);
        break;
    default:
        if (nPeriod >= PERIOD_TICK && nPeriod <= PERIOD_TOS)
            LoadTosSeries(pSeries, nPeriod - 99, &blk);
        else
            return 0;
        break;
    }
    if (nMode == 2 && pSeries->pBars) {
        float fBase = ConvertToPercent(pSeries->pBars, nPeriod, bBaseByDay, nStartDay, nStartDayMinutes, uStartTime);
        if (pfBase)
            *pfBase = fBase;
    }
    return 0;
}

VfmBar* LoadCachedSeriesFromHistory(const char* pszSymbol, int nPeriod, int nBarSize, int nMax)
{
    if (!pszSymbol || !pszSymbol[0] || nMax < 1)
        return nullptr;
    SeriesDescriptor s;
    memset(&s, 0, sizeof s);
    LoadStudySeries(&s, pszSymbol, nPeriod, nMax, false, 0, 0, nBarSize, 0, 0, 0, 0, nullptr, true);
    uint32_t n = VfmBarsHeld(s.pBars);
    // A symbol without history loads as one empty bar: that is no series.
    if (n == 1 && s.pBars[1].uDate == 0)
        n = 0;
    // A loaded series owns its header copy, which the cache's own arrays do not: the newest
    // nMax bars go into a plain array.
    uint32_t nKeep = n < (uint32_t)nMax ? n : (uint32_t)nMax;
    VfmBar* p = nKeep ? VfmAllocBars(nKeep + 1) : nullptr;
    if (p) {
        memcpy(&p[1], &s.pBars[n - nKeep + 1], nKeep * sizeof(VfmBar));
        p[0].uDate = nKeep;
    }
    VfmFreeSeries(s.pBars);
    return p;
}
