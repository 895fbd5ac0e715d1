// Studies 21 and 62 through the chart hooks: a stored comparison series aligned day by day with
// the chart's bars, and what the hooks answer when the chart has no header or minute bars.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/BasketSeries.h"
#include "charts/StudyEngine.h"

namespace {

const uint32_t kMonday = 739987;  // 2026-01-05

struct Day {
    uint32_t uDay;
    float fClose;
};

std::vector<ChartBar> Series(const std::vector<Day>& days)
{
    std::vector<ChartBar> v(days.size() + 1);
    memset(v.data(), 0, v.size() * sizeof(ChartBar));
    v[0].uDate = (uint32_t)days.size();
    for (size_t i = 0; i < days.size(); i++) {
        v[i + 1].uDate = days[i].uDay;
        v[i + 1].fOpen = v[i + 1].fHigh = v[i + 1].fLow = v[i + 1].fClose = days[i].fClose;
    }
    return v;
}

// The chart the hooks stand for: its header, the stored comparison and what was asked for.
struct FakeChart {
    int nLock = 2;
    uint8_t header[kChartHeaderBytes] = {};
    std::vector<ChartBar> compare;
    bool bHaveCompare = true;
    int nLocks = 0, nUnlocks = 0;
    std::string requested;
    int32_t nRequestedPeriod = 0;
};
int Lock(void* window, const uint8_t** pp)
{
    FakeChart* c = (FakeChart*)window;
    c->nLocks++;
    *pp = c->nLock == 2 ? c->header : nullptr;
    return c->nLock;
}
void Unlock(void* window) { ((FakeChart*)window)->nUnlocks++; }
ChartBar* Load(void* window, void*, const char*, const uint8_t* pHeader)
{
    FakeChart* c = (FakeChart*)window;
    EXPECT_EQ(pHeader, c->header);
    if (!c->bHaveCompare)
        return nullptr;
    ChartBar* p = (ChartBar*)malloc(c->compare.size() * sizeof(ChartBar));
    memcpy(p, c->compare.data(), c->compare.size() * sizeof(ChartBar));
    return p;
}
void Request(void* window, const char* pszSymbol, int32_t nPeriod)
{
    FakeChart* c = (FakeChart*)window;
    c->requested = pszSymbol;
    c->nRequestedPeriod = nPeriod;
}

struct Hooked : ::testing::Test {
    FakeChart chart;
    void SetUp() override
    {
        SetStudyChartHooks({Lock, Unlock, Load, Request});
        int32_t period = 100;
        memcpy(chart.header + kChartHeaderPeriod, &period, 4);
    }
    void TearDown() override { SetStudyChartHooks({}); }
    std::vector<StudyOutput> Run(std::vector<ChartBar>& bars, int study, const char* symbol = "CMP")
    {
        int n = (int)bars.size() - 1;
        std::vector<StudyOutput> out(n + 2);
        memset(out.data(), 0, out.size() * sizeof(StudyOutput));
        StudyRequest r = {};
        r.bars = bars.data();
        r.out = out.data();
        r.count = n;
        r.study = study;
        r.window = &chart;
        r.compareSymbol = symbol;
        StudyEngine(r);
        return out;
    }
};

}  // namespace

TEST_F(Hooked, RatioAndSpreadOverWeekdaysWithAHoliday)
{
    // Main: Monday to Friday, then Monday; the comparison lacks Wednesday (carried from Tuesday)
    // and has a bar after the main's last day, which is cut off.
    auto bars = Series({{kMonday, 10}, {kMonday + 1, 12}, {kMonday + 2, 9}, {kMonday + 3, 8}, {kMonday + 4, 15},
                        {kMonday + 7, 20}});
    chart.compare = Series({{kMonday, 5}, {kMonday + 1, 4}, {kMonday + 3, 2}, {kMonday + 4, 3}, {kMonday + 7, 10},
                            {kMonday + 8, 99}});
    auto r = Run(bars, 21, "A_SYMBOL_OF_MORE_THAN_19");
    const float want[6] = {2, 3, 9.0f / 4, 4, 5, 2};
    for (int i = 0; i < 6; i++)
        EXPECT_FLOAT_EQ(r[i + 1].main, want[i]) << i;
    EXPECT_EQ(chart.requested, "A_SYMBOL_OF_MORE_THAN_19");
    EXPECT_EQ(chart.nRequestedPeriod, 100);
    EXPECT_EQ(chart.nLocks, 1);
    EXPECT_EQ(chart.nUnlocks, 1);
    auto s = Run(bars, 62);
    const float spread[6] = {5, 8, 5, 6, 12, 10};
    for (int i = 0; i < 6; i++)
        EXPECT_FLOAT_EQ(s[i + 1].main, spread[i]) << i;
}

TEST_F(Hooked, AWeekendPairDoesNotPutTheWalkBehind)
{
    // Saturday and Sunday bars are on no calendar day: missing; the Monday after still matches.
    auto bars = Series({{kMonday + 4, 10}, {kMonday + 5, 11}, {kMonday + 6, 12}, {kMonday + 7, 14}, {kMonday + 8, 16}});
    chart.compare = Series({{kMonday + 4, 5}, {kMonday + 7, 7}, {kMonday + 8, 8}});
    auto r = Run(bars, 21);
    EXPECT_FLOAT_EQ(r[1].main, 2);
    EXPECT_TRUE(IsStudyMissing(r[2].main));
    EXPECT_TRUE(IsStudyMissing(r[3].main));
    EXPECT_FLOAT_EQ(r[4].main, 2);
    EXPECT_FLOAT_EQ(r[5].main, 2);
}

TEST_F(Hooked, WithoutComparisonHeaderOrDailyBars)
{
    auto bars = Series({{kMonday, 10}, {kMonday + 1, 12}, {kMonday + 2, 9}});
    // Only comparison bars after the main's last day: nothing is left to divide by.
    chart.compare = Series({{kMonday + 3, 5}, {kMonday + 4, 5}});
    auto cut = Run(bars, 21);
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(IsStudyMissing(cut[i + 1].main));
    chart.bHaveCompare = false;
    auto none = Run(bars, 62);
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(IsStudyMissing(none[i + 1].main));
    // Minute bars: missing throughout.
    chart.bHaveCompare = true;
    chart.compare = Series({{kMonday, 5}});
    int32_t minutes = kChartPeriodMinutes;
    memcpy(chart.header + kChartHeaderPeriod, &minutes, 4);
    auto m = Run(bars, 21);
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(IsStudyMissing(m[i + 1].main));
    // No chart header: nothing written; no view: missing.
    chart.nLock = 1;
    auto h = Run(bars, 21);
    for (const StudyOutput& o : h)
        EXPECT_EQ(0, o.main);
    chart.nLock = 0;
    auto v = Run(bars, 62);
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(IsStudyMissing(v[i + 1].main));
    SetStudyChartHooks({});
    chart.nLock = 2;
    auto unset = Run(bars, 21);
    for (const StudyOutput& o : unset)
        EXPECT_EQ(0, o.main);
}

TEST(BasketSeries, CalendarOfWeekdaysAndCarriedCloses)
{
    EXPECT_EQ(DayNumberWeekday(693962), 1);  // 1900-01-01, a Monday
    EXPECT_EQ(DayNumberWeekday(kMonday), 1);
    BasketCalendar cal = {};
    cal.nStartDay = kMonday - 2;  // a Saturday
    cal.nEndDay = kMonday + 7;
    cal.cMode = 1;
    ASSERT_EQ(BuildBasketCalendar(&cal), 1);
    ASSERT_EQ(cal.nDays, 6);
    EXPECT_EQ(cal.pDays[1].uDate, kMonday);
    EXPECT_EQ(cal.pDays[6].uDate, kMonday + 7);
    // A first bar after the start gives its close to the days before it; a first close of 0
    // takes the next nonzero one.
    auto a = Series({{kMonday + 1, 0}, {kMonday + 2, 4}, {kMonday + 4, 6}});
    BasketSeriesAdd(&cal, a.data(), 2, 1);
    const float want[6] = {9, 1, 9, 9, 13, 13};
    for (int d = 0; d < 6; d++)
        EXPECT_FLOAT_EQ(cal.pDays[d + 1].fClose, want[d]) << d;
    auto z = Series({{kMonday, 1}, {kMonday + 3, 0}});
    BasketSeriesDivide(&cal, z.data());
    EXPECT_FLOAT_EQ(cal.pDays[1].fClose, 9);
    EXPECT_TRUE(IsStudyMissing(cal.pDays[4].fClose));
    FreeBasketCalendar(&cal);
}
