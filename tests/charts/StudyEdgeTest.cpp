// The study engine's edge cases: failed guards, parameters out of range, the routines' own
// vectors, the pivot, channel and previous-close studies, and every study at its guards'
// boundaries with the bars and the result ending at a page without access.
#include <gtest/gtest.h>

#include <windows.h>

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "charts/StudyEngine.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"

namespace {

// Runs the study engine and its single routines over small constructed price series and compares
// the results with values worked out by hand. Bars lays out the input, StudyRun zeroes a result
// array, calls StudyEngine once and offers the three lines by zero-based position. Since the
// result starts as zero bits, a position the engine skipped can be told from one it marked
// missing. The routine tests pass byte strides instead: 32 from one ChartBar to the next, 4
// through packed floats. The bounds test builds its own arrays, which end at a protected page.
const uint32_t kMonday = 739987;  // 2026-01-05

// Comparing bits is stricter than ==, which takes -0.0f for 0.0f; a written negative zero must not
// pass for an untouched position.
uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

// Daily weekday bars from closes; high and low a quarter either side, volume 1000.
struct Bars {
    // Slot 0 is no bar: its uDate holds the number of bars, and the first bar sits in slot 1.
    std::vector<ChartBar> v;
    explicit Bars(const std::vector<float>& closes, float spread = 0.25f)
    {
        v.assign(closes.size() + 1, ChartBar());
        memset(v.data(), 0, v.size() * sizeof(ChartBar));
        v[0].uDate = (uint32_t)closes.size();
        uint32_t day = kMonday;
        for (size_t i = 0; i < closes.size(); i++) {
            ChartBar& b = v[i + 1];
            b.uDate = day;
            // Offset 4 from a Monday is a Friday, so the step there is 3: kMonday + 4 is followed
            // by kMonday + 7, and no bar falls on a weekend.
            day += (day - kMonday) % 7 == 4 ? 3 : 1;
            b.fOpen = closes[i];
            b.fClose = closes[i];
            b.fHigh = closes[i] + spread;
            b.fLow = closes[i] - spread;
            b.fVolume = 1000;
        }
    }
    // Takes a zero-based bar number and steps over the count slot, so &b[0].fClose is the first
    // real close, which is what the strided routines are given.
    ChartBar& operator[](int i) { return v[i + 1]; }
    int Count() const { return (int)v.size() - 1; }
};

// Overlays a seven-step climb with a three-step offset, so closes both rise and fall: the defaults
// start 21.5, 20.25, 20.75, 23. The pattern repeats after 21 bars.
std::vector<float> Ramp(int n, float first = 20, float step = 0.5f)
{
    std::vector<float> c;
    for (int i = 0; i < n; i++)
        c.push_back(first + step * (i % 7) + (i % 3 == 0 ? 1.5f : -0.25f));
    return c;
}

// The engine has finished by the time the constructor returns, so an object is one completed run.
// A negative count means all bars; a smaller one shortens the run while slot 0 of the bars keeps
// the full number.
struct StudyRun {
    std::vector<StudyOutput> out;
    float ret = 0;
    StudyRun(Bars& bars, int study, int p1 = 0, int p2 = 0, int p3 = 0, int kind = 0, int count = -1, int lastOnly = 0,
        int field = 3, const char* symbol = nullptr)
    {
        int n = count < 0 ? bars.Count() : count;
        // Two slots more than bars: one in front, matching the count slot of the input, and one
        // behind the last bar, since a routine such as StudySAR writes one value past the end.
        out.assign(n + 2, StudyOutput());
        memset(out.data(), 0, out.size() * sizeof(StudyOutput));
        StudyRequest r = {};
        r.bars = bars.v.data();
        r.out = out.data();
        r.count = n;
        r.study = study;
        r.period1 = p1;
        r.period2 = p2;
        r.period3 = p3;
        r.maKind = kind;
        r.priceField = field;
        r.lastOnly = lastOnly;
        r.symbol = symbol;
        ret = StudyEngine(r);
    }
    float M(int i) const { return out[i + 1].main; }
    float S(int i) const { return out[i + 1].second; }
    float T(int i) const { return out[i + 1].third; }
    // Looks at the slots before and after the bars and at the spare field too, so a stray write
    // outside the three lines is noticed.
    bool Untouched() const
    {
        for (const StudyOutput& o : out)
            if (Bits(o.main) || Bits(o.second) || Bits(o.third) || Bits(o.spare))
                return false;
        return true;
    }
    // Every bar position of the lines in the mask (1 second, 2 main, 4 third) missing, the
    // others untouched.
    bool MissingExactly(int mask) const
    {
        int n = (int)out.size() - 2;
        for (int i = 0; i < n; i++) {
            // The order second, main, third has to match the bits of kS, kM and kT, because k is
            // both the index here and the shift of the mask. A mask of 3 thus wants second and
            // main missing and third still zero.
            const float v[3] = {S(i), M(i), T(i)};
            for (int k = 0; k < 3; k++)
                if ((mask >> k & 1) ? !IsStudyMissing(v[k]) : Bits(v[k]) != 0)
                    return false;
        }
        // Slot 0 lies before the first bar; a fill that started one position early would show
        // here.
        return !Bits(out[0].main) && !Bits(out[0].second);
    }
};

enum { kS = 1, kM = 2, kT = 4 };

}  // namespace

// Each study one bar below its guard (or with a parameter outside it): the named lines missing,
// 22, 50 and 51 untouched, and 0 returned.
TEST(StudyEdges, FailedGuardsFillTheNamedLines)
{
    // The largest 32-bit int, so adding 1 goes out of range. The entry kMax / 3 + 1 is 715827883,
    // which goes out of range when tripled: 2147483649.
    const int kMax = 2147483647;
    // One row gives the study, its parameters, the bar count and the lines expected missing. In
    // {5, 10, 3, 0, 12, kM | kS} the periods add up to 13 against 12 bars, so main and second are
    // missing and third stays zero. A mask of 0 demands that nothing is written.
    struct Case {
        int study, p1, p2, p3, count, mask;
    } const kCases[] = {
        {0, 10, 0, 0, 9, kM},          {3, 10, 0, 0, 9, kM},          {3, 0, 0, 0, 30, kM},
        {4, 10, 0, 0, 9, kM},          {5, 10, 3, 0, 12, kM | kS},    {5, 3, 5, 0, 30, kM | kS},
        {6, 10, 3, 0, 15, kM | kS},    {6, 1, 1, 0, 30, kM | kS},     {7, 10, 0, 0, 9, kM},
        {7, 1, 0, 0, 30, kM},          {9, 10, 5, 0, 14, kM},         {10, 10, 0, 0, 9, kM | kS},
        {11, 10, 0, 0, 9, kM},         {12, 10, 0, 0, 9, kM},         {13, 5, 10, 0, 9, kM},
        {14, 0, 0, 0, 30, kM},         {14, 101, 0, 0, 30, kM},       {14, 2, 0, 0, 3, kM},
        {16, 10, 5, 0, 17, kM},        {17, 10, 0, 0, 9, kM},         {18, 12, 26, 9, 25, kM | kS | kT},
        {19, 10, 2, 2, 10, kM | kS | kT}, {20, 10, 0, 3, 30, kM | kS | kT}, {23, 10, 0, 0, 15, kM},
        {24, 10, 2, 2, 10, kM | kS | kT}, {25, 5, 3, 0, 17, kM | kS},  {26, 0, 0, 0, 12, kM},
        {27, 0, 10, 0, 10, kM | kS},   {28, 0, 0, 0, 30, kM | kS},    {29, 0, 0, 0, 2, kM | kS | kT},
        {30, 5, 0, 0, 1, kM},          {31, 10, 0, 0, 9, kM | kS | kT}, {32, 1, 0, 0, 30, kM | kS | kT},
        {33, 2, 0, 0, 1, kM | kS},     {34, 10, 2, 2, 10, kM | kS | kT}, {35, 10, 38, 62, 10, kM | kS | kT},
        {36, 10, 0, 0, 10, kM},        {37, 5, 8, 0, 8, kM | kS | kT}, {38, 10, 0, 0, 10, kM | kS | kT},
        {39, 2, 0, 0, 1, kM | kS | kT}, {40, 1, 0, 0, 30, kM | kS},   {45, 10, 0, 0, 9, kM},
        {65, 10, 0, 0, 10, kM | kS | kT}, {66, 10, 38, 0, 10, kM},     {15, 0, 0, 0, 30, kM | kS | kT},
        {57, 0, 0, 0, 30, kM | kS | kT}, {67, 0, 0, 0, 30, kM | kS | kT}, {-1, 0, 0, 0, 30, kM | kS | kT},
        {41, 0, 0, 0, 30, kM},         {56, 0, 0, 0, 30, kM},         {22, 10, 5, 0, 9, 0},
        {22, 5, 10, 0, 9, 0},          {50, 10, 0, 0, 9, 0},          {51, 10, 0, 0, 9, 0},
        // Parameters whose sums wrap in 32 bits.
        {5, kMax, 1, 0, 30, kM | kS},  {6, kMax, 2, 0, 30, kM | kS},  {9, kMax, 1, 0, 30, kM},
        {16, kMax, 1, 0, 30, kM},      {16, 1, kMax, 0, 30, kM},      {23, kMax, 0, 0, 30, kM},
        {25, kMax / 3 + 1, 1, 0, 30, kM | kS}, {25, 1, kMax, 0, 30, kM | kS}, {27, 0, kMax, 0, 30, kM | kS},
        {35, kMax, 0, 0, 30, kM | kS | kT}, {37, kMax, 2, 0, 30, kM | kS | kT},
    };
    Bars bars(Ramp(30));
    for (const Case& c : kCases) {
        StudyRun r(bars, c.study, c.p1, c.p2, c.p3, 0, c.count);
        EXPECT_TRUE(r.MissingExactly(c.mask)) << "study " << c.study << " P1 " << c.p1 << " count " << c.count;
        EXPECT_EQ(r.ret, 0.0f) << "study " << c.study;
    }
}

// Bollinger bands: whole deviations added one at a time up to 1,000, one multiplication above.
TEST(StudyEdges, BollingerBandWidths)
{
    Bars bars(Ramp(40));
    StudyRun one(bars, 19, 10, 1, 1), two(bars, 19, 10, 2, 3), wide(bars, 19, 10, 1001, 1001);
    for (int i = 10; i < 40; i++) {
        // With one deviation on each side the bands are mid + sd and mid - sd, so half their sum
        // gives the middle and half their difference the deviation. The other runs are checked
        // against these two; their differing P2 and P3 show that P2 belongs to the upper band and
        // P3 to the lower.
        float mid = (one.S(i) + one.T(i)) / 2, sd = (one.S(i) - one.T(i)) / 2;
        EXPECT_NEAR(two.S(i), mid + 2 * sd, 1e-4);
        EXPECT_NEAR(two.T(i), mid - 3 * sd, 1e-4);
        // The rounding error in sd is multiplied by 1001 as well, so the tolerance grows with the
        // size of the band.
        EXPECT_NEAR(wide.S(i), mid + 1001 * sd, 1e-3 * (1 + fabsf(mid + 1001 * sd)));
        EXPECT_NEAR(wide.T(i), mid - 1001 * sd, 1e-3 * (1 + fabsf(mid - 1001 * sd)));
    }
    for (int i = 0; i < 10; i++)
        EXPECT_TRUE(IsStudyMissing(wide.S(i)) && IsStudyMissing(wide.T(i)));
}

TEST(StudyEdges, CountZeroWritesNothingAndNegativeParametersAreZero)
{
    Bars bars(Ramp(30));
    // The range runs one number past the known studies at both ends. Those two normally fill all
    // three lines with missing values, but with no bars there is nothing to fill.
    for (int study = -1; study <= 67; study++) {
        StudyRun r(bars, study, 5, 3, 3, 0, 0, 0, 3, "IBM");
        EXPECT_TRUE(r.Untouched()) << "study " << study;
    }
    // Clamped to 0, the parameter fails study 14's guard just as the row {14, 0, ...} above does,
    // hence a missing main line.
    StudyRun sar(bars, 14, -5);
    EXPECT_TRUE(sar.MissingExactly(kM));
    // A null result array returns at once.
    StudyRequest r = {};
    r.bars = bars.v.data();
    r.count = 30;
    r.study = 16;
    r.period1 = 5;
    EXPECT_EQ(StudyEngine(r), 0.0f);
}

TEST(StudyEdges, LastOnlyAndUnknownKinds)
{
    Bars bars(Ramp(30));
    // For these kinds a last-only run of study 0 writes nothing at all, not even the missing marks
    // at the start. Kind 0 below does write them, along with the value of the last bar.
    for (int kind = 1; kind <= 4; kind++)
        EXPECT_TRUE(StudyRun(bars, 0, 10, 0, 0, kind, -1, 1).Untouched()) << "kind " << kind;
    EXPECT_TRUE(StudyRun(bars, 0, 10, 0, 0, 5).Untouched());
    StudyRun last(bars, 0, 10, 0, 0, 0, -1, 1);
    for (int i = 0; i < 10; i++)
        EXPECT_TRUE(IsStudyMissing(last.M(i)));
    // Between the missing start and the last bar the array keeps its zeros, so a caller asking for
    // the last value only must not read these positions.
    for (int i = 10; i < 29; i++)
        EXPECT_EQ(Bits(last.M(i)), 0u);
    double sum = 0;
    for (int i = 20; i < 30; i++)
        sum += bars[i].fClose;
    EXPECT_FLOAT_EQ(last.M(29), (float)(sum / 10));
    // An unknown kind in study 5 leaves its second line as it was.
    StudyRun k5(bars, 5, 10, 3, 0, 7);
    EXPECT_FALSE(IsStudyMissing(k5.M(20)));
    EXPECT_EQ(Bits(k5.S(20)), 0u);
}

TEST(StudyEdges, ParameterCornerCases)
{
    Bars bars(Ramp(40));
    // Equal periods give 0 at all 40 bars, including the first seven, where an average of 8 has no
    // full window; they are not marked missing.
    StudyRun same(bars, 13, 8, 8);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(same.M(i), 0.0f) << i;
    // Historic volatility needs more than P1 + P2 + 2 bars.
    StudyRun at(bars, 16, 10, 5, 0, 0, 17);
    EXPECT_TRUE(at.MissingExactly(kM));
    EXPECT_EQ(at.ret, 0.0f);
    // 10 + 5 + 2 is 17, so 17 bars still fail and 18 are the fewest that pass. The return value is
    // then the main line at the last bar, position 17.
    StudyRun more(bars, 16, 10, 5, 0, 0, 18);
    EXPECT_GT(more.ret, 0.0f);
    EXPECT_EQ(Bits(more.ret), Bits(more.M(17)));
    // Clipped volume: P1 of 18 as 4.
    StudyRun v18(bars, 44, 18), v4(bars, 44, 4);
    EXPECT_EQ(v18.ret, v4.ret);
    EXPECT_EQ(0, memcmp(v18.out.data(), v4.out.data(), v4.out.size() * sizeof(StudyOutput)));
}

TEST(StudyEdges, ZeroVolumeAndFlatBars)
{
    Bars bars(Ramp(30));
    // Volume runs 1000, 0, 1000 around this bar, a fall followed by a rise. The close moves from
    // 22.5 to 22.25, so a line that stands still from bar 9 to bar 10 does so because of the
    // volume, not because the price was unchanged.
    bars[10].fVolume = 0;
    bars[10].fClose += 1;
    EXPECT_TRUE(IsStudyMissing(StudyRun(bars, 1).M(10)));
    EXPECT_TRUE(IsStudyMissing(StudyRun(bars, 44, 4).M(10)));
    EXPECT_EQ(StudyRun(bars, 2).M(10), StudyRun(bars, 2).M(9));
    EXPECT_EQ(StudyRun(bars, 8).M(10), StudyRun(bars, 8).M(9));
    EXPECT_EQ(StudyRun(bars, 28, 0, 5).M(10), StudyRun(bars, 28, 0, 5).M(9));       // PVI: volume fell
    EXPECT_NE(StudyRun(bars, 27, 0, 5).M(10), StudyRun(bars, 27, 0, 5).M(9));       // NVI: volume fell
    EXPECT_EQ(StudyRun(bars, 27, 0, 5).M(11), StudyRun(bars, 27, 0, 5).M(10));      // NVI: volume rose
    EXPECT_EQ(StudyRun(bars, 29).M(10), StudyRun(bars, 29).M(9));                   // PVT: volume 0

    // With a spread of 0, high, low and close are all 12.5, so ranges and price movements are 0.
    // The studies that divide by them must give 0, and the three lines of study 35 fall together
    // on the price.
    Bars flat(std::vector<float>(30, 12.5f), 0);
    for (int study : {5, 6, 7}) {
        StudyRun r(flat, study, 10, 3);
        EXPECT_EQ(r.M(29), 0.0f) << study;
    }
    for (int study : {9, 10, 11}) {
        StudyRun r(flat, study, 10);
        EXPECT_EQ(r.M(29), 0.0f) << study;
    }
    StudyRun fib(flat, 35, 10, 38, 62);
    EXPECT_EQ(fib.ret, 12.5f);
    for (int e : {20, 29}) {
        EXPECT_EQ(fib.M(e), 12.5f);
        EXPECT_EQ(fib.S(e), 12.5f);
        EXPECT_EQ(fib.T(e), 12.5f);
    }
    StudyRun cci(flat, 45, 10);
    EXPECT_EQ(cci.M(29), 0.0f);
    EXPECT_TRUE(IsStudyMissing(cci.M(8)));
}

TEST(StudyEdges, RoutineVectors)
{
    const float m = StudyMissing;
    // Zigzag with a threshold of 5 percent.
    {
        // 106 is 6 percent above 100. The drop to 104 is under 2 percent and marks no turn, while
        // 99 is more than 6 percent below 106 and does. The points are closes; highs would have
        // given 106.25.
        Bars b({100, 103, 106, 104, 99});
        StudyRun z(b, 30, 5);
        const float want[5] = {100, m, 106, m, 99};
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(Bits(z.M(i)), Bits(want[i])) << i;
    }
    // %K in whole percents, and Williams at both ends of the range.
    {
        Bars b({10, 10, 10});
        b[0].fHigh = 20, b[0].fLow = 10, b[2].fClose = 15.79f;
        b[1].fHigh = 12, b[1].fLow = 11;
        b[2].fHigh = 12, b[2].fLow = 11;
        std::vector<float> k(4);
        // The three bars span 10 to 20, so 15.79 lies at 57.9 percent; the expected 57 shows that
        // the fraction is cut off, not rounded.
        StudySlowRawK(32, 4, 3, 3, &b[0].fClose, &b[0].fHigh, &b[0].fLow, k.data());
        EXPECT_EQ(k[2], 57.0f);
        b[2].fClose = 10;
        StudyWilliams(32, 4, 3, 3, &b[0].fClose, &b[0].fHigh, &b[0].fLow, k.data());
        EXPECT_EQ(k[2], -100.0f);
        b[2].fClose = 20;
        StudyWilliams(32, 4, 3, 3, &b[0].fClose, &b[0].fHigh, &b[0].fLow, k.data());
        EXPECT_EQ(k[2], 0.0f);
    }
    // Centred averages of periods 5 and 4 over ten inputs.
    {
        // Sums of different runs of powers of two differ, so a window shifted by one position
        // cannot pass. Period 5 reaches two positions to either side: out[2] takes 1 + 2 + 4 + 8 +
        // 16 = 31.
        float in[10] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512}, out[10];
        StudyCenteredMA(in, 4, 10, 5, 0, out, 4, 0);
        for (int i : {0, 1, 8, 9})
            EXPECT_TRUE(IsStudyMissing(out[i])) << i;
        EXPECT_FLOAT_EQ(out[2], 31 * 0.2f);
        EXPECT_FLOAT_EQ(out[7], (32 + 64 + 128 + 256 + 512) * 0.2f);
        // An even period has no middle: it takes one position before and two after, so out[1]
        // covers positions 0 to 3 and only one position is missing at the start, against two at
        // the end.
        StudyCenteredMA(in, 4, 10, 4, 0, out, 4, 0);
        for (int i : {0, 8, 9})
            EXPECT_TRUE(IsStudyMissing(out[i])) << i;
        EXPECT_FLOAT_EQ(out[1], 15 * 0.25f);
        EXPECT_FLOAT_EQ(out[7], (64 + 128 + 256 + 512) * 0.25f);
    }
    // The highest value from n - 2: zeros before the window, one position past the last.
    {
        // The 9 in front exceeds all later values, so a result of 7 shows that position 0 is not
        // scanned. out has an eleventh element for the value written at position 10.
        float in[10] = {9, 1, 2, 3, 4, 5, 6, 7, 3, 5}, out[11];
        EXPECT_EQ(StudyHighest(4, 10, 8, in, out, 4), 7.0f);
        for (int i = 0; i < 7; i++)
            EXPECT_EQ(out[i], 0.0f);
        EXPECT_EQ(out[7], 7.0f);
        EXPECT_EQ(out[9], 7.0f);
        EXPECT_EQ(out[10], 7.0f);
    }
    // Subtracting in place against the difference, where both are missing.
    {
        float a[2] = {m, 5}, b[2] = {m, 2}, r[2];
        SeriesDifference(4, a, 4, b, 4, r, 2);
        EXPECT_TRUE(IsStudyMissing(r[0]));
        EXPECT_EQ(r[1], 3.0f);
        // Missing minus missing becomes 0 here but stays missing in SeriesDifference, so
        // exchanging one for the other changes the start of a series.
        SeriesSubtractInPlace(4, a, 4, b, 2, 0);
        EXPECT_EQ(a[0], 0.0f);
    }
    // Exponential averages of periods 1 and -1.
    {
        float in[4] = {3, 7, 1, 9}, out[4];
        // The usual weight 2 / (P + 1) is 1 for a period of 1, which copies the input. For -1 the
        // divisor would be 0; the first input, 3, is then held throughout.
        StudyExponentialMA(in, 4, 4, 1, 0, out, 4, 0);
        EXPECT_EQ(0, memcmp(in, out, sizeof in));
        StudyExponentialMA(in, 4, 4, -1, 0, out, 4, 0);
        for (float v : out)
            EXPECT_EQ(v, 3.0f);
    }
    // SAR over four bars writes five values.
    {
        Bars b({10, 11, 12, 13});
        // The 1234 marks unwritten elements: out[4], one past the last bar, must change and out[5]
        // must not. The 9.75 expected at out[3] is the lowest low, 10 - 0.25.
        std::vector<float> out(6, 1234.0f);
        StudySAR(32, 4, 4, 2, &b[0].fHigh, &b[0].fLow, out.data());
        for (int i = 0; i < 3; i++)
            EXPECT_TRUE(IsStudyMissing(out[i]));
        EXPECT_EQ(out[3], 9.75f);
        EXPECT_FALSE(IsStudyMissing(out[4]));
        EXPECT_NE(out[4], 1234.0f);
        EXPECT_EQ(out[5], 1234.0f);
    }
    // Volatility of period 1 is 0.
    {
        Bars b(Ramp(12));
        std::vector<float> ret(12), mean(12);
        // The two calls belong together: the second takes the ret and mean arrays filled by the
        // first and leaves the volatility in mean. A single return equals its own mean, so its
        // deviation is 0.
        StudyHistVolatility(32, 12, 1, &b[0].fClose, ret.data(), 4, mean.data(), 4);
        StudyHistVolatilityFinish(12, 1, 252, ret.data(), 4, mean.data(), 4, 1);
        for (int i = 1; i < 12; i++)
            EXPECT_EQ(mean[i], 0.0f);
    }
    // A straight line reproduces its end points.
    {
        // The last five inputs, 5 to 13, rise by 2 each, so the fitted line passes through them
        // and its ends are 5 and 13. Only these two positions are written as values; the rest are
        // marked missing.
        float in[8] = {1, 2, 3, 5, 7, 9, 11, 13}, out[8];
        StudyRegressionEnds(in, 4, 8, 5, 0, out, 4, 0);
        EXPECT_FLOAT_EQ(out[3], 5);
        EXPECT_FLOAT_EQ(out[7], 13);
        for (int i : {0, 1, 2, 4, 5, 6})
            EXPECT_TRUE(IsStudyMissing(out[i]));
    }
    // A crossing system whose signal keeps its sign.
    {
        // Without a change of sign there is no crossing. The 4s in out show that the routine
        // overwrites each position with the missing value instead of leaving it alone.
        float sig[5] = {m, 1, 2, 3, 1}, out[5] = {4, 4, 4, 4, 4}, price[5] = {1, 2, 3, 4, 5};
        StudyCrossSystem(4, sig, 4, out, 5, 4, price);
        for (float v : out)
            EXPECT_TRUE(IsStudyMissing(v));
    }
    // Volume indices stay at 1000 while the volume never rises (PVI) or never falls (NVI).
    {
        Bars b(Ramp(10));
        std::vector<float> out(10);
        StudyPVI(32, 4, 10, &b[0].fClose, &b[0].fVolume, out.data());
        for (int i = 1; i < 10; i++)
            EXPECT_EQ(out[i], 1000.0f);
        StudyNVI(32, 4, 10, &b[0].fClose, &b[0].fVolume, out.data());
        for (int i = 1; i < 10; i++)
            EXPECT_EQ(out[i], 1000.0f);
    }
    // A bar whose high and low extend by the same amount counts as down movement only.
    {
        Bars b({10, 10, 10});
        b[1].fHigh = 11, b[1].fLow = 9;
        b[2].fHigh = 12, b[2].fLow = 8;
        // The minus line is passed before the plus line; both are float pointers, so the compiler
        // would not notice a swap.
        std::vector<float> minus(4), plus(4);
        StudyDmiLines(32, 4, 3, 1, &b[0].fHigh, &b[0].fLow, &b[0].fClose, minus.data(), plus.data());
        EXPECT_EQ(plus[2], 0.0f);
        EXPECT_GT(minus[2], 0.0f);
    }
    // Study 9's first ADX value is 0; study 11 starts with P1 zeros.
    {
        Bars b(Ramp(30));
        StudyRun adx(b, 9, 5);
        EXPECT_EQ(adx.M(4), 0.0f);
        EXPECT_TRUE(IsStudyMissing(adx.M(3)));
        StudyRun dmi(b, 11, 5);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(Bits(dmi.M(i)), 0u);
    }
    // RSI at count = P1 reads no bar past the last: every position missing.
    {
        Bars b(Ramp(10));
        StudyRun rsi(b, 3, 10);
        EXPECT_TRUE(rsi.MissingExactly(kM));
        // Without gains or losses the ratio would be 0 / 0, for which 50 is expected; gains alone
        // give 100.
        Bars flat(std::vector<float>(12, 5.0f));
        EXPECT_EQ(StudyRun(flat, 3, 5).M(11), 50.0f);
        Bars rise({1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(StudyRun(rise, 3, 3).M(6), 100.0f);
    }
}

TEST(StudyEdges, PivotsOverOneAndTwoDays)
{
    // Two days of three bars: the second day's lines come from the first day.
    Bars b({10, 12, 11, 13, 14, 12});
    for (int i = 0; i < 6; i++)
        b[i].uDate = kMonday + (i < 3 ? 0 : 1);
    // The first day's high is 12 + 0.25, its low 10 - 0.25 and its close that of its last bar, 11.
    // The pivot is therefore 33 / 3 = 11, and S1 is 22 - 12.25 = 9.75.
    const float h = 12.25f, l = 9.75f, c = 11;
    const float p = (float)((h + l + c) * 0.33333334f);
    StudyRun s33(b, 33, 2), s40(b, 40, 2), s32(b, 32, 2), s39(b, 39, 2);
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(IsStudyMissing(s33.M(i)) && IsStudyMissing(s33.S(i)));
        EXPECT_TRUE(IsStudyMissing(s40.M(i)) && IsStudyMissing(s40.S(i)));
        EXPECT_TRUE(IsStudyMissing(s39.T(i)));
    }
    for (int i = 3; i < 6; i++) {
        EXPECT_FLOAT_EQ(s33.M(i), 2 * p - h);  // S1
        EXPECT_FLOAT_EQ(s33.S(i), p - (h - l));  // S2
        EXPECT_EQ(s40.S(i), s33.M(i));
        EXPECT_EQ(s40.M(i), s33.S(i));
        EXPECT_FLOAT_EQ(s32.M(i), p);
        EXPECT_FLOAT_EQ(s32.S(i), 2 * p - l);
        EXPECT_FLOAT_EQ(s32.T(i), p + (h - l));
        EXPECT_EQ(s39.M(i), s32.M(i));
    }
    // One day only: missing everywhere.
    for (int i = 0; i < 6; i++)
        b[i].uDate = kMonday;
    for (int study : {32, 33, 39, 40}) {
        StudyRun r(b, study, 2);
        EXPECT_TRUE(r.MissingExactly(study == 32 || study == 39 ? kM | kS | kT : kM | kS)) << study;
    }
}

TEST(StudyEdges, PreviousCloseOfTheLastDay)
{
    // The table must exist before the symbol is subscribed, as the index returned is used to set
    // the previous close directly in QBuf. The engine later finds that record by the name in
    // r.symbol.
    ASSERT_EQ(InitSymbolTable(), 0);
    char sz[] = "KDTEST";
    int idx = SubscribeSymbol(sz);
    ASSERT_TRUE(IsSymbolIndex(idx));
    QBuf[idx].fPrev = 42.5f;
    Bars b(Ramp(5));
    // The last two bars now share a date, so the last day has two bars and both must show the
    // previous close; earlier days stay missing.
    b[3].uDate = b[4].uDate;
    StudyRun r(b, 63, 0, 0, 0, 0, -1, 0, 3, "KDTEST");
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(IsStudyMissing(r.M(i)));
    EXPECT_EQ(r.M(3), 42.5f);
    EXPECT_EQ(r.M(4), 42.5f);
    StudyRun none(b, 63);
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(IsStudyMissing(none.M(i)));
    FreeSymbolTable();
}

// Every study over bars and a result that end at a page without access, at its guards' boundary
// counts and with the parameters that wrapped 32-bit guards: no fault, and promptly.
TEST(StudyEdges, BoundsAtTheGuards)
{
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const size_t page = si.dwPageSize;
    auto tail = [&](size_t bytes, char** pBase, size_t* pTotal) {
        // Rounds up to whole pages and adds one more, which is then made inaccessible. The array
        // is placed against that page: with pages of 4096 bytes, 544 bytes begin at offset 3552,
        // and touching the byte after them faults.
        size_t used = (bytes + page - 1) / page * page;
        *pTotal = used + page;
        char* base = (char*)VirtualAlloc(nullptr, *pTotal, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        DWORD old;
        VirtualProtect(base + used, page, PAGE_NOACCESS, &old);
        *pBase = base;
        return base + used - bytes;
    };
    const int kMax = 2147483647;
    struct Params {
        int p1, p2, p3;
    } const kParams[] = {
        {1, 1, 1}, {2, 2, 2}, {3, 2, 1}, {5, 3, 3}, {kMax, 1, 1}, {1, kMax, kMax},
        {kMax / 3 + 1, 1, 1}, {kMax, kMax, kMax}, {2000, 1, 1},
    };
    std::vector<float> closes = Ramp(40);
    for (int count = 0; count <= 16; count++) {
        // The fixed sets, and the counts around each guard: P1 from count - 3 to count + 1.
        std::vector<Params> params(kParams, kParams + sizeof kParams / sizeof kParams[0]);
        // Near count 0 these P1 values are negative or zero, so the clamping of parameters is
        // exercised along with the guards.
        for (int d = -3; d <= 1; d++)
            for (int q = 0; q <= 2; q++)
                params.push_back({count + d, q, q});
        for (const Params& p : params) {
            for (int study = 0; study <= 66; study++) {
                // The comparison studies take their second series from the chart hooks, which are
                // not set up here.
                if (study == 21 || study == 62)
                    continue;
                char *barBase, *outBase;
                size_t barTotal, outTotal;
                ChartBar* bars = (ChartBar*)tail((count + 1) * sizeof(ChartBar), &barBase, &barTotal);
                StudyOutput* out = (StudyOutput*)tail((count + 2) * sizeof(StudyOutput), &outBase, &outTotal);
                bars[0].uDate = count;
                for (int i = 0; i < count; i++) {
                    ChartBar& b = bars[i + 1];
                    b.uDate = kMonday + i;
                    b.fOpen = b.fClose = closes[i];
                    b.fHigh = closes[i] + 1;
                    b.fLow = closes[i] - 1;
                    // Volume cycles through 1000, 1100, 1200 and 1300, so the studies that depend
                    // on its direction meet both rises and falls.
                    b.fVolume = (float)(1000 + 100 * (i % 4));
                }
                StudyRequest r = {};
                r.bars = bars;
                r.out = out;
                r.count = count;
                r.study = study;
                r.period1 = p.p1;
                r.period2 = p.p2;
                r.period3 = p.p3;
                // Gives kinds 0 to 4, the ones study 0 knows, spread over the study numbers.
                r.maKind = study % 5;
                r.priceField = 3;
                StudyEngine(r);
                r.lastOnly = 1;
                StudyEngine(r);
                // MEM_RELEASE wants the address VirtualAlloc returned and a size of 0; bars points
                // into the block, hence the separate base pointer.
                VirtualFree(barBase, 0, MEM_RELEASE);
                VirtualFree(outBase, 0, MEM_RELEASE);
            }
        }
    }
}

// The leads, lags and skips that the scans pass and the engine does not.
TEST(StudyEdges, LeadsLagsAndSkipsOfTheRoutines)
{
    const float u = 777;  // not written
    {
        float in[6] = {1, 2, 4, 8, 16, 32}, out[6];
        // Two positions back the input is a quarter as large: 16 / 4 - 1 = 3, which the routine
        // scales by 1000.
        StudyROC(in, 4, 6, 2, out, 4, 3);
        for (int i = 0; i < 4; i++)
            EXPECT_TRUE(IsStudyMissing(out[i])) << i;
        EXPECT_EQ(out[4], 3000.0f);
        EXPECT_EQ(out[5], 3000.0f);
    }
    {
        float in[5] = {5, 10, 20, 40, 80}, out[5] = {u, u, u, u, u};
        // The reference here is 40, so 80 is 100 percent above it. In the second call it is 20,
        // giving 300 percent for 80, and the reference position itself is written as 0.
        StudyPercentFromFirst(in, 4, 5, 3, 1, out, 4);
        EXPECT_TRUE(IsStudyMissing(out[0]));
        EXPECT_TRUE(IsStudyMissing(out[1]));
        EXPECT_TRUE(IsStudyMissing(out[2]));
        EXPECT_EQ(out[3], u);  // the reference, 40
        EXPECT_EQ(out[4], 100.0f);
        StudyPercentFromFirst(in, 4, 5, 0, 2, out, 4);
        EXPECT_EQ(out[2], 0.0f);
        EXPECT_EQ(out[4], 300.0f);
    }
    {
        float dx[6] = {1, 2, 3, 4, 5, 6}, out[6];
        // The first value is the plain mean of two inputs, (3 + 4) / 2 = 3.5. Each later one
        // averages the previous result with the new input: (3.5 + 5) / 2 = 4.25, then (4.25 + 6) /
        // 2 = 5.125.
        StudyAdx(dx, 4, 6, 2, out, 4, 3);
        for (int i = 0; i < 3; i++)
            EXPECT_TRUE(IsStudyMissing(out[i])) << i;
        EXPECT_EQ(out[3], 3.5f);
        EXPECT_EQ(out[4], 4.25f);
        EXPECT_EQ(out[5], 5.125f);
    }
    {
        // Position 0 is the value before the first; with a skip of 2 the third close is the first
        // reference.
        float close[5] = {0, 1, 2, 3, 2}, vol[5] = {0, 10, 20, 30, 40}, out[5] = {u, u, u, u, u};
        // The total starts from 0 at the reference close 2. The rise to 3 adds 30, and the fall
        // back to 2 subtracts 40, giving -10.
        StudyOBV(close, 4, vol, 4, 5, 0, 2, out, 4, 0);
        EXPECT_EQ(out[0], u);
        EXPECT_TRUE(IsStudyMissing(out[1]));
        EXPECT_TRUE(IsStudyMissing(out[2]));
        EXPECT_EQ(out[3], 30.0f);
        EXPECT_EQ(out[4], -10.0f);
    }
    {
        // The detrended price with a skip: the average's first value at skip + period - 1.
        float price[8] = {1, 2, 3, 4, 5, 6, 7, 8}, avg[8], out[8];
        // The average has to be computed first, since StudyDPO reads it two positions back: out[4]
        // is 5 minus avg[2], (2 + 3) / 2 = 2.5. Position 3 would need avg[1], which does not exist
        // yet.
        StudySimpleMA(price, 4, 8, 2, 1, avg, 4, 0);
        StudyDPO(avg, 4, price, 4, 8, 2, 1, out, 4, 0);
        for (int i = 0; i < 4; i++)
            EXPECT_TRUE(IsStudyMissing(out[i])) << i;
        EXPECT_EQ(out[4], 5 - 2.5f);
        EXPECT_EQ(out[7], 8 - 5.5f);
    }
}
