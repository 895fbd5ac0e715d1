// Calendar day numbers: day 1 is 1 January of year 0 in the Gregorian calendar extended
// backwards, year 0 a leap year. Both directions use the Gregorian leap rule, so 29 February
// exists only in leap years and every date converts back to itself.
#include "feed/Feed.h"

static const int kDaysIn[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                   {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
static const int kDaysBefore[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
static const int kWeekdayRow[7] = {5, 6, 0, 1, 2, 3, 4};

static int IsLeap(int y) { return (y % 4 == 0 && (y % 400 == 0 || y % 100 != 0)) ? 1 : 0; }
static int Weekday(int n) { return kWeekdayRow[((n % 7) + 7) % 7]; }

int DateToDayNumber(tdDayDate* d)
{
    d->nWeekday = 7;
    int y = d->nYear, m = d->nMonth, day = d->nDay;
    if (y <= 0 || m < 1 || m > 12 || day < 1 || day > kDaysIn[IsLeap(y)][m - 1]) return 0;
    int n = 365 * y + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400 + 1 + kDaysBefore[0][m - 1] + day;
    if (m > 2 && IsLeap(y)) n++;
    d->nDayNumber = n;
    d->nWeekday = Weekday(n);
    return n;
}

void DayNumberToDate(tdDayDate* d)
{
    int a = d->nDayNumber;
    int year, r;
    if (a <= 366) {
        year = 0;
        r = a;
    } else {
        int y = a / 365 - 1;
        r = a % 365;
        int b = y / 400 - y / 100 + y / 4 + 1;
        while (r <= b) {
            r += 365;
            y--;
            b = y / 400 - y / 100 + y / 4 + 1;
        }
        r -= b;
        year = y + 1;
    }
    int m = r / 32 + 1;
    d->nYear = year;
    d->nWeekday = Weekday(a);
    if (m < 1 || m > 12) {
        d->nMonth = 1;
        d->nDay = 1;
        return;
    }
    int leap = IsLeap(year);
    if (r > kDaysBefore[leap][m]) m++;
    d->nMonth = m;
    d->nDay = r - kDaysBefore[leap][m - 1];
    d->nDaysInMonth = kDaysIn[leap][m - 1];
}
