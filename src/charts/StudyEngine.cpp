// The study engine: one study number over a bar array, composed of the series routines, with the
// pivot, channel, Fibonacci, CCI, clipped-volume and previous-close studies in its own body.
// Parameters come unbounded from formulas and chart files, so every guard is evaluated in 64 bits.
#include "charts/StudyEngine.h"

#include <math.h>
#include <stdlib.h>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"

namespace {

// Sums and products are formed in this type and brought back to float by R32 when stored, so
// rounding happens at chosen points.
typedef long double Ld;

// The series routines take a pointer to a float and a distance in bytes, so one routine can walk a
// field through an array of bars (B) or of results (O). A plain float array, as in Cci, passes 4.
const int B = sizeof(ChartBar);     // bar stride
const int O = sizeof(StudyOutput);  // result stride
const float kThird = 0.33333334f;

// The volatile store forces the value down to 32 bits. Without it the compiler could keep a wider
// value in a register, and later comparisons and sums could differ in the last digits.
inline float R32(Ld x)
{
    volatile float f = (float)x;
    return f;
}

// The engine's view of one request: the bar fields and the result lines from bar 0.
struct Ctx {
    // A copy of the request, taken after negative periods were raised to 0. The periods are held
    // again in 64 bits so that guards such as p2 + 3 * p1 cannot overflow: with p1 at 2000000000
    // the product is 6000000000, beyond 32 bits.
    StudyRequest r;
    int n;
    int64_t p1, p2, p3;
    ChartBar* bar0;
    float* main;
    float* second;
    float* third;

    // Counts floats onward from fOpen, so open, high, low, close and volume must stay next to each
    // other in ChartBar in this order. The pointer is to bar 0; the caller steps it by B.
    const float* Field(int k) const { return &bar0->fOpen + k; }
    const float* Open() const { return Field(0); }
    const float* High() const { return Field(1); }
    const float* Low() const { return Field(2); }
    const float* Close() const { return Field(3); }
    const float* Volume() const { return Field(4); }
    const float* Price() const
    {
        // A field number outside 0 to 5 falls back to 3, the close.
        int k = r.priceField;
        return Field(k >= 0 && k <= 5 ? k : 3);
    }
    // Element 0 of the output is a header, so bar i has its results at out[i + 1]. For i = -1 this
    // would be the header itself, which studies 5 and 7 fill with scale bounds.
    float& M(int i) const { return r.out[i + 1].main; }
    float& S(int i) const { return r.out[i + 1].second; }
    float& T(int i) const { return r.out[i + 1].third; }
    float Hi(int i) const { return bar0[i].fHigh; }
    float Lo(int i) const { return bar0[i].fLow; }
    float Cl(int i) const { return bar0[i].fClose; }
    int P1() const { return (int)p1; }
    int P2() const { return (int)p2; }
    int P3() const { return (int)p3; }
};

// Moving average of the request's kind; an unknown kind leaves the target as it was.
void MovingAverage(int kind, const float* in, int inStride, int n, int period, int skip, float* out)
{
    switch (kind) {
    case 0: StudySimpleMA(in, inStride, n, period, skip, out, O, 0); break;
    case 1: StudyExponentialMA(in, inStride, n, period, skip, out, O, 0); break;
    case 2: StudySmoothedMA(in, inStride, n, period, skip, out, O, 0); break;
    case 3: StudyWeightedMA(in, inStride, n, period, skip, out, O, 0); break;
    case 4: StudyCenteredMA(in, inStride, n, period, skip, out, O, 0); break;
    default: break;
    }
}

// Blanks up to three result lines over all n bars. A line that is not given goes on as null.
void Missing(const Ctx& c, float* a, float* b = nullptr, float* d = nullptr)
{
    FillMissing3(c.n, a, b, d, O);
}

// ---- pivots

struct Pivot {
    Ld p, r1, r2, s1, s2;
};

// High 12, low 9 and close 9 give a pivot of 10, resistances 11 and 13 and supports 8 and 7. The
// pivot is rounded to float first, and the four levels are derived from the rounded value.
Pivot PivotOf(Ld h, Ld l, Ld c)
{
    Pivot v;
    v.p = R32((h + l + c) * kThird);
    v.r1 = 2 * v.p - l;
    v.r2 = v.p + (h - l);
    v.s1 = 2 * v.p - h;
    v.s2 = v.p - (h - l);
    return v;
}

// High, low and close of the day whose last bar is at position last; *pFirst its first bar.
Pivot DayPivot(const Ctx& c, int last, int* pFirst)
{
    // Walks backwards while the date stays the same, so bars of one day must be adjacent. The
    // close is that of the day's last bar, while high and low widen over the whole day. The first
    // position found lets the caller step to the day before.
    uint32_t day = c.bar0[last].uDate;
    Ld h = c.Hi(last), l = c.Lo(last), cl = c.Cl(last);
    int i = last;
    while (i - 1 >= 0 && c.bar0[i - 1].uDate == day) {
        i--;
        if (c.Hi(i) > h)
            h = c.Hi(i);
        if (c.Lo(i) < l)
            l = c.Lo(i);
    }
    *pFirst = i;
    return PivotOf(h, l, cl);
}

// Study 32 draws the pivot and both resistances, study 33 the two supports on main and second
// only; its third line is passed as null and stays untouched. The levels come from the day before
// the last one. The first period does not enter the levels, but below 2 it blanks the study.
void LastDayPivots(const Ctx& c, bool b32)
{
    float* third = b32 ? c.third : nullptr;
    if (c.n < 2 || c.p1 < 2) {
        Missing(c, c.second, c.main, third);
        return;
    }
    // With bar dates 5, 5, 6, 6, 6 this stops at position 2: bars 0 and 1 supply the levels, are
    // blanked themselves, and bars 2 to 4 carry the levels. Stopping at 0 means there is a single
    // day and nothing to derive levels from.
    int first = c.n - 1;
    while (first > 0 && c.bar0[first - 1].uDate == c.bar0[c.n - 1].uDate)
        first--;
    if (first == 0) {
        Missing(c, c.second, c.main, third);
        return;
    }
    int prevFirst;
    Pivot v = DayPivot(c, first - 1, &prevFirst);
    FillMissing3(first, c.second, c.main, third, O);
    for (int i = first; i < c.n; i++) {
        if (b32) {
            c.S(i) = R32(v.r1);
            c.M(i) = R32(v.p);
            c.T(i) = R32(v.r2);
        } else {
            c.S(i) = R32(v.s2);
            c.M(i) = R32(v.s1);
        }
    }
}

// Works like LastDayPivots but for each day in turn. Study 40 puts the first support on second and
// the second support on main, the other way round from study 33.
void EveryDayPivots(const Ctx& c, bool b39)
{
    float* third = b39 ? c.third : nullptr;
    if (c.n < 2 || c.p1 < 2) {
        Missing(c, c.second, c.main, third);
        return;
    }
    // Walk the days from the last backwards: each day takes the values of the day before it.
    int last = c.n - 1;
    while (last >= 0) {
        int first;
        // Called just for the day's first position; the returned levels are dropped, since a day
        // shows the levels of its predecessor.
        DayPivot(c, last, &first);
        // The earliest day has no predecessor, so its bars are blanked and the walk ends.
        if (first == 0) {
            FillMissing3(last + 1, c.second, c.main, third, O);
            break;
        }
        int prevFirst;
        Pivot v = DayPivot(c, first - 1, &prevFirst);
        for (int i = first; i <= last; i++) {
            if (b39) {
                c.S(i) = R32(v.r1);
                c.M(i) = R32(v.p);
                c.T(i) = R32(v.r2);
            } else {
                c.S(i) = R32(v.s1);
                c.M(i) = R32(v.s2);
            }
        }
        // The first position is at most last, so last shrinks on each round and the loop must end.
        last = first - 1;
    }
}

// ---- channels and levels

// Studies 24 and 34: the regression line (the end points, or the moving line) with bands P2 and
// P3 standard deviations away, each measured against the average ending one position earlier.
float RegressionBands(const Ctx& c, bool bEnds)
{
    // At least one bar more than the period is needed because the deviation at a bar uses the
    // average that ends one bar earlier.
    if (c.n < c.p1 + 1 || c.p1 < 2) {
        Missing(c, c.main, c.second, c.third);
        return 0;
    }
    int p = c.P1(), n = c.n;
    if (bEnds)
        StudyRegressionEnds(c.Price(), B, n, p, 0, c.main, O, 0);
    else
        StudyMovingRegression(c.Price(), B, n, p, 0, c.main, O, 0);
    // The reference at i is the average ending at i - 1: the line from the header element.
    StudySimpleMA(c.Price(), B, n, p, 0, c.third, O, 0);
    // The reference pointer starts at the header element, so for bar i it reads the third line of
    // bar i - 1. The third line therefore has to keep the averages until this call is done; the
    // bands overwrite it afterwards.
    StudyStdDev(n, p, 0, c.Price(), B, &c.r.out[0].third, O, c.second, O, 1);
    // Read the last deviation before the second line is blanked or turned into a band below. It is
    // also the return value.
    float sd = c.S(n - 1);
    auto band = [&](int i, float s) {
        c.S(i) = R32(c.M(i) + (Ld)c.p2 * s);
        c.T(i) = R32(c.M(i) - (Ld)c.p3 * s);
    };
    // The straight line has values at its two end points alone, so both bands are set there too
    // and share the last bar's deviation.
    if (bEnds) {
        Missing(c, c.second, c.third);
        band(n - p, sd);
        band(n - 1, sd);
    } else {
        // With a period of 5 the first full average ends at bar 4, so bar 5 is the first with a
        // reference. In the loop S(i) is passed by value, which allows the band to replace the
        // deviation it was made from.
        FillMissing3(p, c.main, c.second, c.third, O);
        for (int i = p; i < n; i++)
            band(i, c.S(i));
    }
    return sd;
}

// The second line serves as scratch space twice: for the typical prices averaged into main, then
// for the high-low ranges averaged into third. The sum must come before the difference, because
// the difference overwrites the averaged range. An average of 10 with an average range of 2 ends
// as 12 on second and 8 on third.
void TypicalChannel(const Ctx& c)
{
    if (c.n < c.p1) {
        Missing(c, c.second, c.main, c.third);
        return;
    }
    int n = c.n, p = c.P1();
    TypicalPrice(c.High(), B, c.Low(), B, c.Price(), B, n, c.second, O);
    StudySimpleMA(c.second, O, n, p, 0, c.main, O, 0);
    for (int i = 0; i < n; i++)
        c.S(i) = R32((Ld)c.Hi(i) - c.Lo(i));
    StudySimpleMA(c.second, O, n, p, 0, c.third, O, 0);
    SeriesSum(O, c.main, O, c.third, O, c.second, n);
    SeriesDifference(O, c.main, O, c.third, O, c.third, n);
}

// Levels are set as percentages of the range of the last p bars, measured up from the lowest low.
// With a high of 110, a low of 100 and percentages 38 and 62, study 35 gives 105 on main, 103.8 on
// second and 106.2 on third; study 66 gives 103.8 on main. Only the window's first and last bars
// get values, and the highest high is returned.
float Fibonacci(const Ctx& c, bool b66)
{
    if (c.n < c.p1 + 1 || c.p1 < 2) {
        if (b66)
            Missing(c, c.main);
        else
            Missing(c, c.main, c.second, c.third);
        return 0;
    }
    int n = c.n, p = c.P1();
    float hh = c.Hi(n - p), ll = c.Lo(n - p);
    for (int i = n - p; i < n; i++) {
        if (c.Hi(i) > hh)
            hh = c.Hi(i);
        if (c.Lo(i) < ll)
            ll = c.Lo(i);
    }
    Ld range = (Ld)hh - ll;
    if (b66)
        Missing(c, c.main);
    else
        Missing(c, c.main, c.second, c.third);
    int ends[2] = {n - p, n - 1};
    for (int e : ends) {
        if (b66) {
            c.M(e) = R32(ll + c.p2 * 0.01L * range);
        } else {
            c.M(e) = R32(ll + range * 0.5L);
            c.S(e) = R32(ll + c.p2 * 0.01L * range);
            c.T(e) = R32(ll + c.p3 * 0.01L * range);
        }
    }
    return hh;
}

// Typical prices and their averages go to temporary arrays, so the request's second and third
// lines are left alone.
void Cci(const Ctx& c)
{
    if (c.n < c.p1 || c.p1 < 1) {
        Missing(c, c.main);
        return;
    }
    int n = c.n, p = c.P1();
    float* tp = (float*)calloc((size_t)n + 2, sizeof(float));
    float* mean = (float*)calloc((size_t)n + 2, sizeof(float));
    // Either allocation may have failed; free accepts null, so both can be released without asking
    // which.
    if (!tp || !mean) {
        free(tp);
        free(mean);
        Missing(c, c.main);
        return;
    }
    for (int i = 0; i < n; i++)
        tp[i] = R32(((Ld)c.Hi(i) + c.Lo(i) + c.Cl(i)) * kThird);
    StudySimpleMA(tp, 4, n, p, 0, mean, 4, 0);
    for (int i = 0; i < n; i++) {
        if (i < p - 1) {
            c.M(i) = StudyMissing;
            continue;
        }
        Ld m = mean[i], d = 0;
        for (int j = i - p + 1; j <= i; j++)
            d += fabsl(m - tp[j]);
        // Typical prices 10, 11 and 12 with a period of 3 have the mean 11 and deviations adding
        // up to 2, so d becomes 2 * 0.015 / 3 = 0.01 and the last bar reads about 100. A flat
        // window makes d zero and reads 0 instead of dividing by it.
        d = d * 0.015L / p;
        c.M(i) = d == 0 ? 0.0f : R32((tp[i] - m) / d);
    }
    free(tp);
    free(mean);
}

// The ceiling is the largest moving average of the volume times the first period, where 0 and 18
// both mean 4. If the largest average is 1000, a volume of 9000 is shown as 4000. The ceiling is
// also the return value.
float ClippedVolume(const Ctx& c)
{
    int64_t k = c.p1 == 0 || c.p1 == 18 ? 4 : c.p1;
    int n = c.n;
    // With fewer than 50 bars the average spans all of them, so a short series still yields a
    // ceiling.
    StudySimpleMA(c.Volume(), B, n, n < 50 ? n : 50, 0, c.third, O, 0);
    StudyVolume(c.Volume(), B, c.main, O, c.second, O, n);
    Ld clip = 0;
    for (int i = 0; i < n; i++) {
        float t = c.T(i);
        if (IsStudyMissing(t))
            continue;
        Ld v = R32(k * (Ld)t);
        if (v > clip)
            clip = v;
    }
    float fClip = R32(clip);
    for (int i = 0; i < n; i++)
        if (c.bar0[i].fVolume > fClip)
            c.M(i) = fClip;
    return fClip;
}

// The level comes from the symbol's quote record at the time of the call and is put on the bars of
// the last date; earlier bars are blank. Without a symbol or a valid record index the whole line
// is blank.
void PreviousClose(const Ctx& c)
{
    if (c.n <= 0)
        return;
    float level = StudyMissing;
    if (c.r.symbol) {
        char sz[32];
        // strncpy adds no terminator when the symbol has 31 characters or more, so the last byte
        // is set by hand.
        strncpy(sz, c.r.symbol, 31);
        sz[31] = 0;
        int idx = sz[0] ? SubscribeSymbol(sz) : 0;
        if (IsSymbolIndex(idx))
            level = QBuf[idx].fPrev;
    }
    for (int i = 0; i < c.n; i++)
        c.M(i) = c.bar0[i].uDate == c.bar0[c.n - 1].uDate ? level : StudyMissing;
}

}  // namespace

// Studies 21 and 62 (StudyCompare.cpp).
void StudyCompareSymbol(const StudyRequest& r, int n, bool bRatio);

// Works on its own copy of the request, so raising the periods does not reach the caller. Most
// cases check the length first and blank their lines when there are too few bars. The return value
// is 0 except for studies with a figure to report, such as a deviation, the ceiling or the highest
// high.
float StudyEngine(StudyRequest req)
{
    if (req.period1 < 0)
        req.period1 = 0;
    if (req.period2 < 0)
        req.period2 = 0;
    if (req.period3 < 0)
        req.period3 = 0;
    // Must stay ahead of the context setup, which takes addresses inside the output array.
    if (!req.out)
        return 0;
    Ctx c;
    c.r = req;
    c.n = req.count < 0 ? 0 : req.count;
    c.p1 = req.period1;
    c.p2 = req.period2;
    c.p3 = req.period3;
    // Element 0 of the bar array is the header, so bar 0 is the second element.
    c.bar0 = req.bars + 1;
    c.main = &req.out[1].main;
    c.second = &req.out[1].second;
    c.third = &req.out[1].third;
    const int n = c.n;
    const int64_t p1 = c.p1, p2 = c.p2, p3 = c.p3;
    const int P1 = c.P1(), P2 = c.P2(), P3 = c.P3();
    (void)p3;
    const int kind = req.maKind;
    const float* price = c.Price();
    const StudyCatalogueRow* row = nullptr;
    // An unknown study number is treated as 15, which blanks all three lines.
    int study = req.study < 0 || req.study > 66 ? 15 : req.study;

    switch (study) {
    case 0:
        if (n < p1 || p1 < 1) {
            Missing(c, c.main);
        } else if (!req.lastOnly) {
            // With lastOnly set, only the simple average has a short form; for another kind the
            // line stays as it was.
            MovingAverage(kind, price, B, n, P1, 0, c.main);
        } else if (kind == 0) {
            StudyLastSimpleMA(price, B, n, P1, 0, c.main, O, 0);
        }
        return 0;
    case 1:
        StudyVolume(c.Volume(), B, c.main, O, c.second, O, n);
        return 0;
    case 2:
        // From the header slot: the first bar is compared with a close of 0.
        if (n > 0)
            StudyOBV(&req.bars[0].fClose, B, &req.bars[0].fVolume, B, n + 1, 0, 0, &req.out[0].main, O, 0);
        return 0;
    case 3:
    case 4:
        if (p1 < 1 || n < p1) {
            Missing(c, c.main);
        } else if (study == 3) {
            StudyRSI(B, O, n, P1, c.Close(), c.main);
        } else {
            StudyMomentum(B, O, n, P1, c.Close(), c.main);
        }
        return 0;
    case 5:
        // The sum is the bars needed for the first full window plus its smoothing; a smoothing
        // period longer than the main period is refused as well.
        if (n < p1 + p2 || p1 < 1 || p2 < 1 || p2 > p1) {
            Missing(c, c.main, c.second);
            return 0;
        }
        StudyFastK(B, O, n, P1, c.Close(), c.High(), c.Low(), c.main);
        MovingAverage(kind, c.main, O, n, P2, P1, c.second);
        row = &StudyCatalogue[5];
        break;
    case 6:
        if (n < p1 + p2 + 3 || p1 < 2 || p2 < 2 || p2 > p1) {
            Missing(c, c.main, c.second);
            return 0;
        }
        // The raw line sits on second just long enough to be smoothed over 3 bars into main.
        // Smoothing main then overwrites second with the final signal line, so these three calls
        // cannot be reordered.
        StudySlowRawK(B, O, n, P1, c.Close(), c.High(), c.Low(), c.second);
        MovingAverage(kind, c.second, O, n, 3, P1, c.main);
        MovingAverage(kind, c.main, O, n, P2, P1 + 3, c.second);
        return 0;
    case 7:
        if (n < p1 || p1 < 2) {
            Missing(c, c.main);
            return 0;
        }
        StudyWilliams(B, O, n, P1, c.Close(), c.High(), c.Low(), c.main);
        row = &StudyCatalogue[7];
        break;
    case 8:
        StudyAccumDist(B, O, n, c.Close(), c.High(), c.Low(), c.Volume(), c.main);
        if (p1 >= 1 && p1 < n)
            MovingAverage(kind, c.main, O, n, 3, P1, c.second);
        else
            Missing(c, c.second);
        return 0;
    case 9:
        if (n < p1 + p2 || p1 < 1) {
            Missing(c, c.main);
            return 0;
        }
        // Leaves on the second line the values that StudyAdx averages; main is written here and
        // then replaced by the ADX.
        StudyDirectionalMovement(B, O, n, P1, c.High(), c.Low(), c.Close(), c.second, c.main);
        StudyAdx(c.second, O, n, P1, c.main, O, 0);
        return 0;
    case 10:
        if (n < p1 || p1 < 1) {
            Missing(c, c.main, c.second);
            return 0;
        }
        StudyDmiLines(B, O, n, P1, c.High(), c.Low(), c.Close(), c.second, c.main);
        return 0;
    case 11:
        if (n < p1 || p1 < 1) {
            Missing(c, c.main);
            return 0;
        }
        StudyDirectionalMovement(B, O, n, P1, c.High(), c.Low(), c.Close(), c.second, c.main);
        return 0;
    case 12:
    case 60:
    case 61:
        if (n < p1 || p1 < 1) {
            Missing(c, c.main);
            return 0;
        }
        StudyROC(price, B, n, P1, c.main, O, 0);
        return 0;
    case 13:
    case 58:
    case 59:
        if (n < p1 || n < p2 || p1 < 1 || p2 < 1) {
            Missing(c, c.main);
            return 0;
        }
        // The shorter average is told to start later so that both begin on the same bar. With
        // periods 10 and 3 the second one skips 7 bars, and both have their first full window at
        // bar 9.
        MovingAverage(kind, price, B, n, P2, P1 > P2 ? P1 - P2 : 0, c.second);
        MovingAverage(kind, price, B, n, P1, P2 > P1 ? P2 - P1 : 0, c.main);
        SeriesSubtractInPlace(O, c.main, O, c.second, n, 0);
        return 0;
    case 14:
        if (n < 4 || p1 < 1 || p1 > 100) {
            Missing(c, c.main);
            return 0;
        }
        StudySAR(B, O, n, P1, c.High(), c.Low(), c.main);
        return 0;
    case 16:
        if (n <= p1 + p2 + 2 || p1 < 1) {
            Missing(c, c.main);
            return 0;
        }
        StudyHistVolatility(B, n, P1, c.Close(), c.second, O, c.main, O);
        StudyHistVolatilityFinish(n, P1, 252, c.second, O, c.main, O, 1);
        return c.M(n - 1);
    case 17:
        if (n < p1 || p1 < 1) {
            Missing(c, c.main);
            return 0;
        }
        StudySimpleMA(price, B, n, P1, 0, c.second, O, 0);
        // The second period goes in as the final factor, where the band studies pass 1. The second
        // line holds the averages the deviation is measured from.
        StudyStdDev(n, P1, 0, price, B, c.second, O, c.main, O, (float)P2);
        return 0;
    case 18:
        if (n < p1 || n < p2 || p1 < 1 || p2 < 1) {
            Missing(c, c.main, c.third, c.second);
            return 0;
        }
        // The second line holds this average only until the subtraction, after which the signal
        // line replaces it. The difference on third needs both finished lines and so comes last.
        StudyExponentialMA(price, B, n, P1, 0, c.second, O, 0);
        StudyExponentialMA(price, B, n, P2, 0, c.main, O, 0);
        SeriesSubtractInPlace(O, c.main, O, c.second, n, 0);
        StudyExponentialMA(c.main, O, n, P3, 0, c.second, O, 0);
        SeriesDifference(O, c.main, O, c.second, O, c.third, n);
        return 0;
    case 19: {
        if (n <= p1 || p1 < 1) {
            Missing(c, c.main, c.second, c.third);
            return 0;
        }
        StudySimpleMA(price, B, n, P1, 0, c.third, O, 0);
        // As in RegressionBands, the reference starts at the header element, so each deviation is
        // taken from the average ending one bar earlier. Main holds the deviations until the bands
        // are built.
        StudyStdDev(n, P1, 0, price, B, &req.out[0].third, O, c.main, O, 1);
        StudySimpleMA(price, B, n, P1, 0, c.second, O, 0);
        StudySimpleMA(price, B, n, P1, 0, c.third, O, 0);
        // Whole numbers of deviations, added one at a time as the indicator dialog's lengths
        // allow; a larger count from a formula or a file is one multiplication.
        if (p2 <= 1000) {
            // An average of 50, a deviation of 2 and a count of 2 give an upper band of 54. The
            // limit of 1000 also keeps a huge count from a formula from looping for a very long
            // time.
            for (int k = 0; k < P2; k++)
                SeriesAddInPlace(O, c.second, O, c.main, n, P1);
        } else {
            for (int i = P1; i < n; i++)
                c.S(i) = R32(c.S(i) + (Ld)p2 * c.M(i));
        }
        if (p3 <= 1000) {
            for (int k = 0; k < P3; k++)
                SeriesSubtractInPlace(O, c.third, O, c.main, n, P1);
        } else {
            for (int i = P1; i < n; i++)
                c.T(i) = R32(c.T(i) - (Ld)p3 * c.M(i));
        }
        FillMissing3(P1, nullptr, c.second, c.third, O);
        // Main gets the middle line last because the deviations were still needed there. Starting
        // one bar late makes it begin at bar P1, together with the bands.
        StudySimpleMA(price, B, n, P1, 1, c.main, O, 0);
        return 0;
    }
    case 20:
        if (n < p1 || p1 < 1 || p2 < 1 || p3 < 1) {
            Missing(c, c.main, c.second, c.third);
            return 0;
        }
        MovingAverage(kind, price, B, n, P1, 0, c.main);
        // Percentages become fractions, 5 turning into 0.05, and the lower side passes a negative
        // one, so one routine makes both bands.
        SeriesScaleBand(c.main, O, n, R32(p2 / 100.0L), P1 - 1, c.second, O, 0);
        SeriesScaleBand(c.main, O, n, R32(-p3 / 100.0L), P1 - 1, c.third, O, 0);
        return 0;
    case 21:
    case 62:
        // Study 21 divides and 62 subtracts. Only main is written, and it stays as it was when no
        // lock hook is set or the lock answers neither 0 nor 2.
        StudyCompareSymbol(req, n, study == 21);
        return 0;
    case 22:
        if (n < p1 || n < p2)
            return 0;
        StudyNVI(B, O, n, c.Close(), c.Volume(), c.main);
        MovingAverage(kind, c.main, O, n, P2, 1, c.second);
        return 0;
    case 23:
        // The average is shifted by about half its period, so a period of 20 asks for 31 bars.
        if (n < p1 + p1 / 2 + 1 || p1 < 1) {
            Missing(c, c.main);
            return 0;
        }
        StudySimpleMA(price, B, n, P1, 0, c.second, O, 0);
        StudyDPO(c.second, O, price, B, n, P1, 0, c.main, O, 0);
        return 0;
    case 24:
        return RegressionBands(c, true);
    case 25:
        if (n < p2 + 3 * p1 || p1 < 1 || p2 < 1) {
            Missing(c, c.main, c.second);
            return 0;
        }
        // The three averages alternate between second and main so that none reads the line it
        // writes. Each starts one period later than the last, and the percentage change begins at
        // 3 * P1. Periods 15 and 9 thus need 54 bars.
        StudyExponentialMA(price, B, n, P1, 0, c.second, O, 0);
        StudyExponentialMA(c.second, O, n, P1, P1, c.main, O, 0);
        StudyExponentialMA(c.main, O, n, P1, 2 * P1, c.second, O, 0);
        StudyPercentFromFirst(c.second, O, n, 0, 3 * P1, c.main, O);
        MovingAverage(kind, c.main, O, n, P2, 3 * P1, c.second);
        return 0;
    case 26:
        if (n < 13) {
            Missing(c, c.main);
            return 0;
        }
        StudyAccumDist(B, O, n, c.Close(), c.High(), c.Low(), c.Volume(), c.main);
        // Both averages must be taken before the loop, because it overwrites the accumulation line
        // they are made from.
        StudyExponentialMA(c.main, O, n, 10, 0, c.third, O, 0);
        StudyExponentialMA(c.main, O, n, 3, 0, c.second, O, 0);
        for (int i = 0; i < n; i++)
            c.M(i) = R32((Ld)c.S(i) - c.T(i));
        return 0;
    case 27:
    case 28:
        if (n < p2 + 1 || p2 < 1) {
            Missing(c, c.main, c.second);
            return 0;
        }
        if (study == 27)
            StudyNVI(B, O, n, c.Close(), c.Volume(), c.main);
        else
            StudyPVI(B, O, n, c.Close(), c.Volume(), c.main);
        MovingAverage(kind, c.main, O, n, P2, 1, c.second);
        return 0;
    case 29:
        if (n <= 2) {
            Missing(c, c.main, c.third, c.second);
            return 0;
        }
        StudyPVT(B, O, n, c.Close(), c.Volume(), c.main);
        return 0;
    case 30:
        if (n < 2) {
            Missing(c, c.main);
            return 0;
        }
        StudyZigZag(P1, B, O, n, c.Close(), c.main);
        // Sets the first bar to its own close, so the line has a definite starting point.
        c.M(0) = c.Cl(0);
        return 0;
    case 31:
        TypicalChannel(c);
        return 0;
    case 32:
    case 33:
        LastDayPivots(c, study == 32);
        return 0;
    case 34:
        return RegressionBands(c, false);
    case 35:
    case 66:
        return Fibonacci(c, study == 66);
    case 36:
        if (n <= p1 || p1 < 1) {
            Missing(c, c.main);
            return 0;
        }
        MovingAverage(kind, price, B, n, P1, 0, c.second);
        // A price of 110 over an average of 100 becomes 10, then 0.1, and 10 percent after the
        // final loop.
        SeriesDifference(B, price, O, c.second, O, c.main, n);
        SeriesDivideInPlace(O, c.main, O, c.second, n, 1);
        // Blank the bars before the first full window ahead of the scaling. The loop leaves
        // missing values alone, since multiplying the marker by 100 could make it look like a
        // result.
        FillMissing3(P1 - 1, c.main, nullptr, nullptr, O);
        for (int i = P1 - 1 < 0 ? 0 : P1 - 1; i < n; i++)
            if (!IsStudyMissing(c.M(i)))
                c.M(i) = R32(c.M(i) * 100.0L);
        return 0;
    case 37:
        if (n < p1 + 1 || n < p2 + 1 || p1 < 2 || p2 < 2) {
            Missing(c, c.main, c.second, c.third);
            return 0;
        }
        StudyMovingRegression(c.Open(), B, n, P1, 0, c.second, O, 0);
        StudyMovingRegression(c.Close(), B, n, P2, 0, c.third, O, 0);
        // Positive where the regression of the closes lies above that of the opens; the crossing
        // system works from this difference.
        SeriesDifference(O, c.third, O, c.second, O, c.main, n);
        StudyCrossSystem(O, c.main, O, c.second, n, B, c.Close());
        return 0;
    case 38:
    case 54:
    case 65:
        if (n < p1 + 1 || p1 < 2) {
            Missing(c, c.main, c.second, c.third);
            return 0;
        }
        if (study == 65)
            StudyRegressionEnds(price, B, n, P1, 0, c.main, O, 0);
        else
            StudyMovingRegression(price, B, n, P1, 0, c.main, O, 0);
        return 0;
    case 39:
    case 40:
        EveryDayPivots(c, study == 39);
        return 0;
    case 44:
        return ClippedVolume(c);
    case 45:
        Cci(c);
        return 0;
    case 50:
    case 51:
        if (n < p1)
            return 0;
        // For 100 bars and a period of 20 the start is 81, which counted from 1 is the first of
        // the last 20 bars.
        if (study == 50)
            return StudyHighest(B, n, n - P1 + 1, price, c.main, O);
        return StudyLowest(B, n, n - P1 + 1, price, c.main, O);
    case 63:
        PreviousClose(c);
        return 0;
    case 64:
        SeriesCopy(B, price, O, c.main, n, 0);
        return 0;
    case 15:
    case 57:
        Missing(c, c.main, c.third, c.second);
        return 0;
    default:  // 41 to 43, 46 to 49, 52, 53, 55, 56
        Missing(c, c.main);
        return 0;
    }
    // Studies 5 and 7: the scale bounds in the header element.
    req.out[0].main = (float)row->nScaleLow;
    // Only studies 5 and 7 leave the switch by break, and both set row first. A new case that
    // breaks must set it too, or row is null here.
    req.out[0].second = (float)row->nScaleHigh;
    return 0;
}
