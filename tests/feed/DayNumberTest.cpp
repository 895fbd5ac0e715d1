// Calendar day numbers: the vectors other windows rely on, and the Gregorian rule both ways.
#include <gtest/gtest.h>

#include "feed/Feed.h"

namespace {

// The braces zero the day number and weekday, so a nonzero value read there later was written by
// DateToDayNumber.
tdDayDate Date(int y, int m, int d)
{
    tdDayDate r = {};
    r.nYear = y;
    r.nMonth = m;
    r.nDay = d;
    return r;
}

tdDayDate Back(int n)
{
    tdDayDate r = {};
    r.nDayNumber = n;
    DayNumberToDate(&r);
    return r;
}

// Weekdays count from Sunday as 0. In these rows the weekday equals (n + 5) % 7: 719529 gives
// 719534 % 7 = 4, a Thursday.
struct Vector {
    int y, m, d, n, weekday;
};

TEST(DayNumber, KnownDatesAndBack)
{
    const Vector kVectors[] = {
        {1970, 1, 1, 719529, 4},  {2002, 7, 5, 731402, 5},  {2006, 6, 26, 732854, 1},
        {2000, 1, 1, 730486, 6},  {2000, 2, 29, 730545, 2}, {2004, 12, 31, 732312, 5},
        {2002, 1, 1, 731217, 2},  {1900, 1, 1, 693962, 1},  {1997, 1, 1, 729391, 3},
        {1, 1, 1, 367, 1},        {1900, 3, 1, 694021, 4},  {2100, 3, 1, 767070, 1},
        {1900, 12, 31, 694326, 1}, {2100, 12, 31, 767375, 5}, {2000, 3, 1, 730546, 3},
    };
    for (const Vector& v : kVectors) {
        tdDayDate d = Date(v.y, v.m, v.d);
        // The call also writes the number and weekday into d, so it must run before the two checks
        // below.
        EXPECT_EQ(v.n, DateToDayNumber(&d)) << v.y << "-" << v.m << "-" << v.d;
        EXPECT_EQ(v.n, d.nDayNumber);
        EXPECT_EQ(v.weekday, d.nWeekday) << v.y << "-" << v.m << "-" << v.d;
        tdDayDate b = Back(v.n);
        EXPECT_EQ(v.y, b.nYear) << v.n;
        EXPECT_EQ(v.m, b.nMonth) << v.n;
        EXPECT_EQ(v.d, b.nDay) << v.n;
        EXPECT_EQ(v.weekday, b.nWeekday) << v.n;
    }
}

TEST(DayNumber, InvalidDatesGiveZeroAndWeekdaySeven)
{
    const tdDayDate kBad[] = {Date(2001, 2, 30), Date(2001, 13, 1), Date(0, 1, 1),
                              Date(1900, 2, 29), Date(2100, 2, 29), Date(2001, 2, 29),
                              Date(2001, 4, 31), Date(2001, 0, 5), Date(2001, 5, 0)};
    // Copied by value, because the conversion writes into its argument and kBad is const.
    for (tdDayDate d : kBad) {
        EXPECT_EQ(0, DateToDayNumber(&d)) << d.nYear << "-" << d.nMonth << "-" << d.nDay;
        // 7 lies outside the valid 0 to 6, so it cannot pass for a real weekday.
        EXPECT_EQ(7, d.nWeekday);
    }
    // 2000 divides by 400 and keeps its 29 February; 1900 and 2100 do not.
    tdDayDate leap = Date(2000, 2, 29);
    EXPECT_NE(0, DateToDayNumber(&leap));
}

TEST(DayNumber, EdgeDaysOfYearZero)
{
    // Day 0 comes back as day 0 of January, the slot before the first real date.
    tdDayDate z = Back(0);
    EXPECT_EQ(0, z.nYear);
    EXPECT_EQ(1, z.nMonth);
    EXPECT_EQ(0, z.nDay);
    EXPECT_EQ(5, z.nWeekday);
    tdDayDate one = Back(1);
    EXPECT_EQ(0, one.nYear);
    EXPECT_EQ(1, one.nMonth);
    EXPECT_EQ(1, one.nDay);
    EXPECT_EQ(6, one.nWeekday);
    // Year 0 counts as a leap year: its 1 January is day 1, and 1 + 366 = 367.
    tdDayDate y1 = Back(367);
    EXPECT_EQ(1, y1.nYear);
    EXPECT_EQ(1, y1.nMonth);
    EXPECT_EQ(1, y1.nDay);
}

// Every day of the centuries around the ones that are not leap years converts back to itself.
TEST(DayNumber, EveryDayRoundTrips)
{
    tdDayDate first = Date(1899, 1, 1), last = Date(2101, 12, 31);
    int a = DateToDayNumber(&first), b = DateToDayNumber(&last);
    int nPrevDay = 0;
    for (int n = a; n <= b; n++) {
        tdDayDate d = Back(n);
        ASSERT_GE(d.nDay, 1) << n;
        ASSERT_LE(d.nDay, d.nDaysInMonth) << n;
        tdDayDate again = Date(d.nYear, d.nMonth, d.nDay);
        // Rebuilt from year, month and day alone, so no other field from Back can help the match.
        ASSERT_EQ(n, DateToDayNumber(&again)) << d.nYear << "-" << d.nMonth << "-" << d.nDay;
        nPrevDay = d.nDay;
    }
    // The last day is 31 December; an empty range would leave 0 here.
    EXPECT_EQ(31, nPrevDay);
}

} // namespace
