// Day-aligned series: a calendar of weekdays onto which daily bar series are added, divided or
// subtracted, each series' close carried forward to the days that have no bar of its own.
// Dependency rule: the C runtime and the charts' bar record only.
#ifndef KD_CHARTS_BASKETSERIES_H
#define KD_CHARTS_BASKETSERIES_H

#include <stdint.h>

#include "charts/VfmBars.h"

struct BasketCalendar {
    int32_t nStartDay;   // filled by the caller
    int32_t nEndDay;     // filled by the caller
    int32_t nDays;       // set by BuildBasketCalendar
    uint8_t cMode;       // 1: weekdays only (the only mode)
    ChartBar* pDays;     // nDays + 4 zeroed bars; 1 to nDays: the days, the value in the close
};

// The weekday of a day number, 0 Sunday to 6 Saturday.
int DayNumberWeekday(int32_t nDay);
// 1, or -1 when the day array cannot be allocated. A range above 32000 days or a negative one
// becomes the 500 days up to today.
int BuildBasketCalendar(BasketCalendar* pCal);
void FreeBasketCalendar(BasketCalendar* pCal);
// Bars: a bar array (header slot with the count, then the bars in ascending day order).
void BasketSeriesAdd(BasketCalendar* pCal, const ChartBar* pBars, float fWeight, float fConstant);
void BasketSeriesDivide(BasketCalendar* pCal, const ChartBar* pBars);
void BasketSeriesSubtract(BasketCalendar* pCal, const ChartBar* pBars);

#endif
