// Day numbers for the chart library's tests.
#ifndef KD_TESTS_WINCHART_WCTESTDAYS_H
#define KD_TESTS_WINCHART_WCTESTDAYS_H

#include <stdint.h>

#include "feed/Feed.h"

inline int32_t Day(int y, int m, int d) {
    tdDayDate dd = {};
    dd.nYear = y;
    dd.nMonth = m;
    dd.nDay = d;
    return DateToDayNumber(&dd);
}

#endif
