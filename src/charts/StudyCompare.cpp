// Studies 21 and 62: the main series' closes divided by, or reduced by, a comparison symbol's
// closes, day by day on a weekday calendar.
#include <stdlib.h>
#include <string.h>

#include "charts/BasketSeries.h"
#include "charts/StudyEngine.h"

namespace {

StudyChartHooks g_hooks = {};

void MainMissing(const StudyRequest& r, int n)
{
    for (int i = 0; i < n; i++)
        r.out[i + 1].main = StudyMissing;
}

int32_t HeaderWord(const uint8_t* p, int off)
{
    int32_t v;
    memcpy(&v, p + off, 4);
    return v;
}

// The day-aligned values onto the bars: a merge of bars and calendar days, the earlier side
// moving on, so that bars on days outside the calendar (a weekend) cannot put the walk behind.
void Align(const StudyRequest& r, int n, ChartBar* pCompare, bool bRatio)
{
    const ChartBar* b = r.bars + 1;
    BasketCalendar cal = {};
    cal.nStartDay = (int32_t)b[0].uDate;
    cal.nEndDay = (int32_t)b[n - 1].uDate;
    cal.cMode = 1;
    if (BuildBasketCalendar(&cal) < 0)
        return;
    // A comparison that runs on after the calendar would contribute nothing at all: cut it there.
    int nCompare = pCompare ? (int)pCompare[0].uDate : 0;
    while (nCompare > 0 && (int32_t)pCompare[nCompare].uDate > cal.nEndDay)
        nCompare--;
    if (nCompare <= 0) {
        MainMissing(r, n);
        FreeBasketCalendar(&cal);
        return;
    }
    pCompare[0].uDate = (uint32_t)nCompare;
    BasketSeriesAdd(&cal, r.bars, 1, 0);
    if (bRatio)
        BasketSeriesDivide(&cal, pCompare);
    else
        BasketSeriesSubtract(&cal, pCompare);
    int i = 0, d = 1;
    while (i < n && d <= cal.nDays) {
        int32_t bd = (int32_t)b[i].uDate, cd = (int32_t)cal.pDays[d].uDate;
        if (bd < cd) {
            r.out[i + 1].main = StudyMissing;
            i++;
        } else if (cd < bd) {
            d++;
        } else {
            r.out[i + 1].main = cal.pDays[d].fClose;
            i++;
            d++;
        }
    }
    for (; i < n; i++)
        r.out[i + 1].main = StudyMissing;
    FreeBasketCalendar(&cal);
}

}  // namespace

void SetStudyChartHooks(const StudyChartHooks& hooks) { g_hooks = hooks; }

void StudyCompareSymbol(const StudyRequest& r, int n, bool bRatio)
{
    if (!g_hooks.pfnLock)
        return;
    const uint8_t* pHeader = nullptr;
    int state = g_hooks.pfnLock(r.window, &pHeader);
    if (state == 0) {
        MainMissing(r, n);
        return;
    }
    if (state != 2 || !pHeader)
        return;
    int32_t nPeriod = HeaderWord(pHeader, kChartHeaderPeriod);
    if (nPeriod == kChartPeriodMinutes) {
        MainMissing(r, n);
    } else {
        ChartBar* pCompare = g_hooks.pfnLoad && r.compareSymbol
                                 ? g_hooks.pfnLoad(r.window, r.chart, r.compareSymbol, pHeader)
                                 : nullptr;
        if (g_hooks.pfnRequest)
            g_hooks.pfnRequest(r.window, r.compareSymbol ? r.compareSymbol : "", nPeriod);
        if (n > 0)
            Align(r, n, pCompare, bRatio);
        free(pCompare);
    }
    if (g_hooks.pfnUnlock)
        g_hooks.pfnUnlock(r.window);
}
