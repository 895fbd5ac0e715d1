// Trading hours and period buckets: the bucket arithmetic, the folding of one-minute bars into
// bars of P minutes, and the session tests, as tables.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/VfmBars.h"
#include "feed/QuoteRecord.h"

namespace {

// Minutes since midnight, 9 * 60 + 30; the bucket edges are counted from here in both directions.
const int S = 570;  // 09:30

std::string HhMm(uint32_t uTime)
{
    char sz[16];
    snprintf(sz, sizeof sz, "%02d:%02d", BarHour(uTime), BarMinute(uTime));
    return sz;
}

// An input array (element 0 counts) of bars "hh:mm" on the given days, with made-up prices.
struct Minute {
    uint32_t uDate;
    int nHour, nMinute;
    float fOpen, fHigh, fLow, fClose, fVolume, fExtra;
};

// Builds the array shape that CompressBars takes: element 0 carries the bar count in uDate and the
// bars follow from element 1, hence the allocation of one more than v.size(). The caller releases
// it with VfmFreeBars.
VfmBar* Input(const std::vector<Minute>& v)
{
    VfmBar* p = VfmAllocBars((uint32_t)v.size() + 1);
    p[0].uDate = (uint32_t)v.size();
    for (size_t i = 0; i < v.size(); ++i) {
        const Minute& m = v[i];
        // The low 16 bits hold the part below a minute. They are filled with 0x1234 so that the
        // folding test can see them cleared.
        p[i + 1] = {m.uDate, BarTimeOf(m.nHour, m.nMinute) | 0x1234, m.fOpen, m.fHigh, m.fLow, m.fClose, m.fVolume, m.fExtra};
    }
    return p;
}

// "date hh:mm o h l c v" per output bar.
std::vector<std::string> Output(const VfmBar* p)
{
    std::vector<std::string> v;
    for (uint32_t i = 1; i <= VfmBarCount(p); ++i) {
        char sz[128];
        snprintf(sz, sizeof sz, "%u %s %g %g %g %g %g", p[i].uDate, HhMm(p[i].uTime).c_str(), p[i].fOpen,
                 p[i].fHigh, p[i].fLow, p[i].fClose, p[i].fVolume);
        v.push_back(sz);
    }
    return v;
}

// Alignment rounds down from 09:30, also for earlier times. 10:15 is 45 minutes past it and falls
// back to 09:30; 09:29 is one minute before it, so it belongs to the bucket of 08:30. For 00:10
// the bucket would begin at 23:30 of the day before, and the result is held at 00:00. A period of
// 0 leaves the minute as it is, like a period of 1.
TEST(BarBuckets, AlignAndAddMinutes) {
    const struct { int h, m, P; const char* psz; } k[] = {
        {10, 15, 60, "09:30"}, {9, 29, 60, "08:30"}, {0, 10, 60, "00:00"}, {23, 59, 60, "23:30"},
        {9, 30, 60, "09:30"}, {10, 44, 15, "10:30"}, {10, 44, 1, "10:44"}, {10, 44, 0, "10:44"},
    };
    for (const auto& c : k) {
        uint32_t t = AlignBarTime(7, BarTimeOf(c.h, c.m) | 0x00AB, c.P, S);
        EXPECT_EQ(c.psz, HhMm(t)) << c.h << ":" << c.m << " P " << c.P;
        EXPECT_EQ(0xABu, t & 0xFFFF);
    }
    // The sum is not aligned to a bucket, and whole days carry into the date: 23:30 plus 45
    // minutes is 00:15 of day 101, and 23:00 plus 2885 minutes (two days and five minutes) is
    // 23:05 of day 102.
    const struct { int h, m, k; uint32_t uDate; const char* psz; } add[] = {
        {23, 30, 45, 101, "00:15"}, {10, 20, 150, 100, "12:50"}, {10, 20, 0, 100, "10:20"},
        {23, 0, 60 * 48 + 5, 102, "23:05"}, {0, 0, 59, 100, "00:59"},
    };
    for (const auto& c : add) {
        uint32_t uDate = 100, uTime = BarTimeOf(c.h, c.m) | 7;
        AddBarMinutes(&uDate, &uTime, c.k, S);
        EXPECT_EQ(c.uDate, uDate) << c.k;
        EXPECT_EQ(c.psz, HhMm(uTime)) << c.k;
        EXPECT_EQ(7u, uTime & 0xFFFF);
    }
}

TEST(BarBuckets, FoldingIntoPeriods) {
    // A folded bar takes the first open, the highest high, the lowest low, the last close and the
    // summed volume. In the first case 09:31 and 09:45 share the bucket of 09:30, giving 10, 15,
    // 8, 14 and 100 + 50 = 150, while 10:31 opens the next bucket.
    const struct {
        const char* pszCase;
        std::vector<Minute> in;
        int P;
        bool bRegular;
        std::vector<std::string> out;
    } k[] = {
        {"an hour from the open",
         {{50, 9, 31, 10, 12, 9, 11, 100, 0}, {50, 9, 45, 11, 15, 8, 14, 50, 0}, {50, 10, 31, 14, 14, 13, 13, 10, 0}},
         60, false,
         {"50 09:30 10 15 8 14 150", "50 10:30 14 14 13 13 10"}},
        {"every minute its own bar, the sub-minute part cleared",
         {{50, 9, 31, 1, 1, 1, 1, 1, 0}, {50, 9, 32, 2, 2, 2, 2, 2, 0}},
         1, false,
         {"50 09:31 1 1 1 1 1", "50 09:32 2 2 2 2 2"}},
        {"empty buckets give no bars",
         {{50, 9, 35, 1, 1, 1, 1, 1, 0}, {50, 13, 40, 2, 2, 2, 2, 2, 0}, {52, 10, 0, 3, 3, 3, 3, 3, 0}},
         15, false,
         {"50 09:30 1 1 1 1 1", "50 13:30 2 2 2 2 2", "52 10:00 3 3 3 3 3"}},
        {"regular hours only",
         {{50, 9, 29, 1, 1, 1, 1, 1, 0}, {50, 9, 30, 2, 2, 2, 2, 2, 0}, {50, 15, 58, 4, 4, 4, 4, 4, 20},
          {50, 15, 59, 3, 3, 3, 3, 3, 20}, {50, 16, 0, 5, 5, 5, 5, 5, 0}},
         1, true,
         {"50 09:30 2 2 2 2 2", "50 15:59 3 3 3 3 3"}},
        {"a newest bucket past midnight keeps the newest day",
         {{50, 22, 40, 1, 1, 1, 1, 1, 0}, {50, 23, 10, 2, 2, 2, 2, 2, 0}, {50, 23, 45, 3, 3, 3, 3, 3, 0}},
         60, false,
         {"50 22:30 1 2 1 2 3", "50 23:30 3 3 3 3 3"}},
        {"over midnight into the day's last bucket",
         {{50, 23, 45, 1, 1, 1, 1, 1, 0}, {51, 9, 45, 2, 2, 2, 2, 2, 0}},
         60, false,
         {"50 23:30 1 1 1 1 1", "51 09:30 2 2 2 2 2"}},
        {"bars without a time and bars after the newest bucket are left out",
         {{50, 0, 0, 1, 1, 1, 1, 1, 0}, {50, 10, 0, 2, 2, 2, 2, 2, 0}, {50, 12, 0, 3, 3, 3, 3, 3, 0}},
         60, false,
         {"50 09:30 2 2 2 2 2"}},
    };
    for (const auto& c : k) {
        VfmBar* in = Input(c.in);
        // The newest bar named is the last one of the input, except where bars come after it.
        uint32_t n = VfmBarCount(in);
        // The choice hangs on the words of the case name, so renaming a case can change which bar
        // is passed as the newest. In the last case that is bar 2 at 10:00, whose bucket ends at
        // 10:30 and leaves the 12:00 bar out.
        uint32_t uNewest = strstr(c.pszCase, "after the newest") ? 2 : n;
        VfmBar* out = CompressBars(in, in[uNewest].uDate, in[uNewest].uTime, c.P, BarTimeOf(9, 30), c.bRegular, 0);
        ASSERT_NE(nullptr, out) << c.pszCase;
        EXPECT_EQ(c.out, Output(out)) << c.pszCase;
        // One zero element follows the bars; the input lost its sub-minute parts.
        VfmBar zero = {};
        EXPECT_EQ(0, memcmp(&zero, &out[VfmBarCount(out) + 1], sizeof zero)) << c.pszCase;
        // Room for element 0, the bars and the closing zero element.
        EXPECT_GE(VfmBarCapacity(out), VfmBarCount(out) + 2);
        for (uint32_t i = 1; i <= n; ++i)
            EXPECT_EQ(0u, in[i].uTime & 0xFFFF);
        VfmFreeBars(out);
        VfmFreeBars(in);
    }
    // No bars at all: an array of its count and the zero element.
    VfmBar* out = CompressBars(nullptr, 50, BarTimeOf(10, 0), 60, BarTimeOf(9, 30), false, 0);
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(0u, VfmBarCount(out));
    VfmFreeBars(out);
}

TEST(TradingHours, InSessionAndOutsideTheSession) {
    // The session runs from 09:30 up to 15:59 exactly: 0x0F3B0000 is still inside, but the same
    // minute with any sub-minute part set, as in 0x0F3B0100, is outside.
    const uint32_t k[][2] = {
        {0x091E0000, 1}, {0x0F3B0000, 1}, {0x0F3B0100, 0}, {0x091D3B00, 0}, {0x0C000000, 1}, {0, 0},
    };
    for (const auto& c : k)
        EXPECT_EQ((int)c[1], IsInSession(&c[0], nullptr)) << std::hex << c[0];
    // With no packed time given, the broken-down time decides; with neither, the answer is 0.
    tdTradeTime tm = {};
    tm.tm_hour = 15;
    tm.tm_min = 59;
    EXPECT_EQ(1, IsInSession(nullptr, &tm));
    tm.tm_hour = 16;
    tm.tm_min = 0;
    EXPECT_EQ(0, IsInSession(nullptr, &tm));
    EXPECT_EQ(0, IsInSession(nullptr, nullptr));

    // The further value can put a bar outside whatever its time: 20 does so at 09:30, while 19.5
    // at noon does not. The 15:59 bar is exempt and stays inside with 20, which is why the folding
    // test keeps 15:59 and drops 15:58.
    const struct { uint32_t uTime; float fExtra; bool bOutside; } b[] = {
        {0x091E0000, 0, false}, {0x091E0000, 20.0f, true}, {0x0F3B0000, 20.0f, false},
        {0x0F3B0000, 0, false}, {0x091D0000, 0, true}, {0x10000000, 0, true}, {0x0C000000, 19.5f, false},
    };
    for (const auto& c : b) {
        VfmBar bar = {};
        bar.uTime = c.uTime;
        bar.fExtra = c.fExtra;
        EXPECT_EQ(c.bOutside, IsOutsideSession(&bar)) << std::hex << c.uTime << " " << c.fExtra;
        EXPECT_EQ(c.bOutside, IsOutsideRegularHours(&bar, 3));
    }
    EXPECT_TRUE(IsOutsideSession(nullptr));
}

}  // namespace
