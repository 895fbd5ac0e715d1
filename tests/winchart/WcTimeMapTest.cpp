// The time map: day and minute slot tables, placing them in the slot map, tying records to
// slots, and the round trip between pixels and anchors.
#include <gtest/gtest.h>

#include <float.h>
#include <string.h>

#include <vector>

#include "WcTimeMap.h"
#include "WcTestDays.h"
#include "feed/Feed.h"

namespace {

uint32_t T(int h, int m) { return (uint32_t(h) << 24) | (uint32_t(m) << 16); }

struct Bar {
    int32_t nDay;
    uint32_t uTime;
    float o, h, l, c, v, x;
};
static_assert(sizeof(Bar) == 32, "Bar");

// An axis with its map sized for the bar count, freed at the end.
struct Axis : ChartTimeAxis {
    Axis(int nKind, int nBars, int32_t nLast, uint32_t uLast = 0, int nPeriod = 1) {
        memset(static_cast<ChartTimeAxis*>(this), 0, sizeof(ChartTimeAxis));
        nPeriodKind = nKind;
        nBarCount = nBars;
        uLastDate = nLast;
        uLastTime = uLast;
        this->nPeriod = nPeriod;
        nOpen = 570;
        nPlotLeft = 10;
        nPlotWidth = 400;
        ChartLibSizeMap(this);
    }
    ~Axis() { ChartLibFreeAxis(this); }
};

ChartSeriesView View(std::vector<Bar>& bars, std::vector<int32_t>& map, int nBarCount) {
    map.assign(size_t(nBarCount) + 2, -1);
    ChartSeriesView v = {};
    v.pFirst = reinterpret_cast<const uint8_t*>(bars.data());
    v.nStride = sizeof(Bar);
    v.nCount = int(bars.size());
    v.bPrice = true;
    v.pIndexMap = map.data();
    return v;
}

TEST(TimeMap, DayChartEndingOnMondayShowsTheWeekBefore) {
    int32_t mon = Day(2026, 12, 21);
    Axis a(4, 5, mon);
    ASSERT_TRUE(ChartLibBuildDayTable(&a, nullptr, 0));
    ChartLibPlaceDays(&a);
    // Map slots 1 to 5: Tuesday 15th to Friday 18th, then Monday 21st.
    const int32_t want[5] = {Day(2026, 12, 15), Day(2026, 12, 16), Day(2026, 12, 17), Day(2026, 12, 18), mon};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(want[i], a.pMap[i + 1].nDay) << "slot " << i + 1;
    EXPECT_TRUE(a.pMap[5].uFlags & WCSLOT_MONDAY);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(a.pMap[i].uFlags & WCSLOT_MONDAY) << i;
    // The date bytes: day x 8, month, year mod 100, century.
    EXPECT_EQ(21 * 8, a.pMap[5].bDay8);
    EXPECT_EQ(12, a.pMap[5].bMonth);
    EXPECT_EQ(26, a.pMap[5].bYear);
    EXPECT_EQ(20, a.pMap[5].bCentury);
}

TEST(TimeMap, DayChartAcrossNewYearMarksTheFirstWeekday) {
    // 1 January 2027 is a Friday; the chart ends on Tuesday 5 January.
    Axis a(4, 6, Day(2027, 1, 5));
    ASSERT_TRUE(ChartLibBuildDayTable(&a, nullptr, 0));
    ChartLibPlaceDays(&a);
    int nYears = 0;
    for (int i = 1; i <= 6; ++i) {
        bool bFirst = a.pMap[i].nDay == Day(2027, 1, 1);
        EXPECT_EQ(bFirst, (a.pMap[i].uFlags & WCSLOT_NEWYEAR) != 0) << i;
        if (bFirst) {
            EXPECT_TRUE(a.pMap[i].uFlags & WCSLOT_NEWMONTH);
        }
        nYears += (a.pMap[i].uFlags & WCSLOT_NEWYEAR) != 0;
    }
    EXPECT_EQ(1, nYears);
}

TEST(TimeMap, FiveMinuteBucketsFromTheOpen) {
    int32_t d = Day(2026, 12, 18);
    std::vector<Bar> bars = {{d, T(9, 31), 10, 11, 9, 10.5f, 100, 0}, {d, T(9, 36), 10.5f, 12, 10, 11, 50, 0}};
    const int nBars = 4;
    Axis a(1, nBars, d, T(9, 36), 5);
    std::vector<int32_t> map;
    ChartSeriesView v = View(bars, map, nBars);
    ASSERT_TRUE(ChartLibBuildMinuteTable(&a, &v, 1));
    // The edge slot after the newest bar: the last bar's bucket plus one period.
    a.pMap[nBars + 1].nDay = d;
    a.pMap[nBars + 1].uTime = T(9, 40);
    ChartLibPlaceMinutes(&a, nBars + 1);
    EXPECT_EQ(T(9, 35), a.pMap[nBars].uTime);
    EXPECT_EQ(T(9, 30), a.pMap[nBars - 1].uTime);
    EXPECT_EQ(d, a.pMap[nBars].nDay);
    EXPECT_TRUE(a.pMap[nBars].uFlags & WCSLOT_MINUTE);
    EXPECT_FALSE(ChartLibMapSeries(&a, &v, 1));
    EXPECT_EQ(1, map[nBars - 1]);   // 9:31 in the 9:30 slot
    EXPECT_EQ(2, map[nBars]);       // 9:36 in the 9:35 slot
    EXPECT_TRUE(a.pMap[nBars].uFlags & WCSLOT_DATA);
    EXPECT_FLOAT_EQ(9, v.fMin);
    EXPECT_FLOAT_EQ(12, v.fMax);
    // The slots before the data go on backwards one period at a time on the same date.
    EXPECT_EQ(T(9, 25), a.pMap[nBars - 2].uTime);
}

TEST(TimeMap, RecordsOutsideTheSlots) {
    int32_t fri = Day(2026, 12, 18);
    std::vector<Bar> bars = {
        {Day(2026, 12, 1), 0, 1, 100, 0.5f, 1, 0, 0},   // before the first slot
        {fri, 0, 5, 6, 4, 5, 0, 0},
        {Day(2026, 12, 21), 0, 1, 200, 1, 1, 0, 0},     // after the newest slot
    };
    Axis a(4, 3, fri);
    std::vector<int32_t> map;
    ChartSeriesView v = View(bars, map, 3);
    ASSERT_TRUE(ChartLibBuildDayTable(&a, &v, 1));
    ChartLibPlaceDays(&a);
    EXPECT_TRUE(ChartLibMapSeries(&a, &v, 1));
    EXPECT_EQ(2, map[3]);
    EXPECT_EQ(0, map[1]);
    EXPECT_EQ(0, map[2]);
    EXPECT_FLOAT_EQ(4, v.fMin);   // neither stray record reaches the extremes
    EXPECT_FLOAT_EQ(6, v.fMax);
}

TEST(TimeMap, PointsAndAnchorsRoundTrip) {
    // A figure placed at a bar comes back to that bar's x, for day and minute charts.
    int32_t d = Day(2026, 12, 18);
    for (int nKind : {4, 1}) {
        SCOPED_TRACE(nKind);
        std::vector<Bar> bars;
        for (int i = 0; i < 30; ++i) bars.push_back({d, T(10, i), 1, 2, 0.5f, 1, 0, 0});
        Axis a(nKind, 20, d, T(10, 29), 1);
        std::vector<int32_t> map;
        ChartSeriesView v = View(bars, map, 20);
        if (nKind == 4) {
            ASSERT_TRUE(ChartLibBuildDayTable(&a, &v, 1));
            ChartLibPlaceDays(&a);
        } else {
            ASSERT_TRUE(ChartLibBuildMinuteTable(&a, &v, 1));
            a.pMap[21].nDay = d;
            a.pMap[21].uTime = T(10, 30);
            ChartLibPlaceMinutes(&a, 21);
        }
        for (int b = 1; b <= 20; ++b) {
            int x = ChartLibSlotX(&a, b);
            WdAnchor an = {};
            EXPECT_EQ(b, ChartLibPointToAnchor(&a, x, &an));
            // The anchor names the bar the map shows there.
            EXPECT_EQ(uint32_t(a.pMap[b].nDay), an.uDay) << b;
            if (nKind == 1) {
                EXPECT_EQ(a.pMap[b].uTime, an.uTime) << b;
            }
            an.fPrice = 5;
            POINT pt;
            EXPECT_TRUE(ChartLibAnchorsToPoints(&a, &an, 1, 10, 10, 0, 100, &pt));
            EXPECT_EQ(x, pt.x) << b;
            EXPECT_EQ(50, pt.y);
        }
        // An anchor beyond the table is not on the axis.
        WdAnchor beyond = {uint32_t(d + 400), 0, 1};
        POINT pt;
        EXPECT_FALSE(ChartLibAnchorsToPoints(&a, &beyond, 1, 10, 10, 0, 100, &pt));
    }
}

TEST(TimeMap, PointingLeftOfTheFirstSlotTakesTheSlotAfterTheNewest) {
    int32_t fri = Day(2026, 12, 18);
    Axis a(4, 5, fri);
    ASSERT_TRUE(ChartLibBuildDayTable(&a, nullptr, 0));
    ChartLibPlaceDays(&a);
    // The day table starts at the edge slot 0, so a table position left of it needs a map
    // that starts later than the table: move the offset as a zoom in would.
    a.nOffset = 3;
    WdAnchor an = {};
    EXPECT_EQ(6, ChartLibPointToAnchor(&a, a.nPlotLeft, &an));
    ChartTimeAxis empty = {};
    empty.nBarCount = 5;
    empty.nPeriodKind = 4;
    empty.nPlotWidth = 100;
    EXPECT_EQ(6, ChartLibPointToAnchor(&empty, 50, &an));
    EXPECT_EQ(0u, an.uDay);
}

}  // namespace
