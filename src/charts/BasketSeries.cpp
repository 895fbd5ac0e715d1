// Day-aligned series on a weekday calendar.
#include "charts/BasketSeries.h"

#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "charts/StudyEngine.h"

namespace {

const int32_t kDay19000101 = 693962;  // a Monday
// 25567 days are 70 years of 365 days plus 17 leap days.
const int32_t kDay19700101 = kDay19000101 + 25567;

// Counts whole UTC days, so the day changes at midnight UTC, not local time.
int32_t TodayDayNumber() { return (int32_t)(kDay19700101 + time(nullptr) / 86400); }

// Walks the calendar with a series' close carried onto every day: f(day value, carried close).
// A series without bars, or whose last bar lies after the calendar's end, contributes nothing.
template <typename F>
void Carry(BasketCalendar* pCal, const ChartBar* pBars, F f)
{
    if (!pCal || !pCal->pDays || !pBars)
        return;
    // The header slot keeps the bar count in its date field; b then indexes the bars from 0.
    int n = (int)pBars[0].uDate;
    const ChartBar* b = pBars + 1;
    if (n <= 0 || (int32_t)b[n - 1].uDate > pCal->nEndDay)
        return;
    int i = 0;
    // Stops at the first bar on or after the start, or at the last bar when all are older.
    while (i < n - 1 && (int32_t)b[i].uDate < pCal->nStartDay)
        i++;
    // Days before bar i have no earlier close to carry, so they take this one; if it is 0, up to
    // three following bars are tried.
    float open = b[i].fClose;
    for (int k = 1; open == 0 && k <= 3 && i + k < n; k++)
        open = b[i + k].fClose;
    int j = i;  // the latest bar dated on or before the day, once the day reaches bar i
    for (int d = 1; d <= pCal->nDays; d++) {
        ChartBar& day = pCal->pDays[d];
        if ((int32_t)day.uDate < (int32_t)b[i].uDate) {
            f(day.fClose, open);
            continue;
        }
        // Both sides ascend, so j only moves forward. On a Monday to Friday calendar, bars of 10
        // on Tuesday and 12 on Thursday give 10, 10, 10, 12, 12.
        while (j + 1 < n && (int32_t)b[j + 1].uDate <= (int32_t)day.uDate)
            j++;
        f(day.fClose, b[j].fClose);
    }
}

}  // namespace

int DayNumberWeekday(int32_t nDay)
{
    int r = (int)((nDay - kDay19000101) % 7);
    // The remainder is negative for days before 1900: the day before that Monday gives -1, then 6,
    // and so 0 for Sunday.
    if (r < 0)
        r += 7;
    return (r + 1) % 7;
}

int BuildBasketCalendar(BasketCalendar* pCal)
{
    // Taken in 64 bits because the difference of two 32-bit days can overflow.
    int64_t span = (int64_t)pCal->nEndDay - pCal->nStartDay;
    if (span > 32000 || span < 0) {
        pCal->nEndDay = TodayDayNumber();
        pCal->nStartDay = pCal->nEndDay - 500;
    }
    int nDays = 0;
    for (int32_t d = pCal->nStartDay; d <= pCal->nEndDay; d++) {
        int w = DayNumberWeekday(d);
        if (w != 0 && w != 6)
            nDays++;
    }
    pCal->nDays = nDays;
    pCal->pDays = (ChartBar*)calloc((size_t)nDays + 4, sizeof(ChartBar));
    if (!pCal->pDays)
        return -1;
    int k = nDays;
    // Filled from the end backwards, with k falling from nDays to 1, so the dates ascend and slot
    // 0 stays unused.
    for (int32_t d = pCal->nEndDay; d >= pCal->nStartDay && k >= 1; d--) {
        int w = DayNumberWeekday(d);
        if (w != 0 && w != 6)
            pCal->pDays[k--].uDate = (uint32_t)d;
    }
    return 1;
}

void FreeBasketCalendar(BasketCalendar* pCal)
{
    free(pCal->pDays);
    // A cleared pointer makes a second call harmless and lets the functions that fill the calendar
    // detect it.
    pCal->pDays = nullptr;
}

void BasketSeriesAdd(BasketCalendar* pCal, const ChartBar* pBars, float fWeight, float fConstant)
{
    Carry(pCal, pBars, [&](float& v, float close) {
        // The sum is formed in long double and rounded once; the volatile forces a true float
        // store. The constant is added on every call: 10 with weight 2, close 50 and constant 5
        // becomes 115.
        volatile float r = (float)((long double)v + (long double)fWeight * close + fConstant);
        v = r;
    });
}

void BasketSeriesDivide(BasketCalendar* pCal, const ChartBar* pBars)
{
    Carry(pCal, pBars, [&](float& v, float close) {
        // A zero close marks the day as missing, unlike the basket ratio, which stores 0.
        if (close == 0) {
            v = StudyMissing;
        } else {
            volatile float r = (float)((long double)v / close);
            v = r;
        }
    });
}

void BasketSeriesSubtract(BasketCalendar* pCal, const ChartBar* pBars)
{
    Carry(pCal, pBars, [&](float& v, float close) {
        volatile float r = (float)((long double)v - close);
        v = r;
    });
}
