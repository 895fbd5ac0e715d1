// The series routines of the study engine: averages, series arithmetic, oscillators, volume,
// trend, volatility and regression. One pass (or a fixed number of passes) each; no allocation.
#include "charts/StudyEngine.h"

#include <math.h>

namespace {

typedef long double Ld;

// The stride is in bytes, so a series can be one field inside an array of larger records. Widening
// to ptrdiff_t before the multiplication keeps a large stride times a large index from overflowing
// int where pointers are wider.
inline float& At(float* p, int stride, int i) { return *(float*)((char*)p + (ptrdiff_t)stride * i); }
inline const float* Ptr(const float* p, int stride, int i) { return (const float*)((const char*)p + (ptrdiff_t)stride * i); }
inline float Get(const float* p, int stride, int i) { return *Ptr(p, stride, i); }

// A value rounded to 32 bits for real: the x87 would keep it in a register at full width.
inline float R32(Ld x)
{
    volatile float f = (float)x;
    return f;
}

// Kept as 32-bit values on purpose of arithmetic: multiplying by them can differ in the last bits
// from dividing by 3 or 100, so replacing them may change stored results.
const float kThird = 0.33333334f;
const float kHundredth = 0.0099999998f;

// Writes the half-open range from..to. A null out is ignored and a negative from counts as 0, but
// to is not limited here, so callers cap it at n.
void FillMissing(float* out, int stride, int from, int to)
{
    if (!out)
        return;
    for (int i = from < 0 ? 0 : from; i < to; i++)
        At(out, stride, i) = StudyMissing;
}

}  // namespace

// ---------------------------------------------------------------- moving averages

namespace {

// The common start of the simple and smoothed averages: the skip, then the first period - 1
// inputs summed while their positions are written missing; a period of 0 stores 0. Returns the
// first position that takes a value (n when none does).
int SumWarmUp(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, Ld* pSum)
{
    if (skip < 0)
        skip = 0;
    int i = 0;
    for (; i < n && i < skip; i++)
        At(out, outStride, i) = StudyMissing;
    *pSum = 0;
    // Returning n here also ends the callers' work: their loops or their test for i >= n then stop
    // before any division by period.
    if (period <= 0) {
        for (; i < n; i++)
            At(out, outStride, i) = 0;
        return n;
    }
    // The sum stays one input short of a full window; the caller adds the input at the returned
    // position to complete it. With skip 2 and period 3, positions 2 and 3 are summed and 4 is
    // returned.
    for (int k = 0; i < n && k < period - 1; i++, k++) {
        *pSum += Get(in, inStride, i);
        At(out, outStride, i) = StudyMissing;
    }
    return i;
}

}  // namespace

// Keeps a running sum of one window, so the cost does not grow with the period. The leaving input
// is read after earlier results were stored, so in and out must not be the same series.
void StudySimpleMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int)
{
    Ld s;
    for (int i = SumWarmUp(in, inStride, n, period, skip, out, outStride, &s); i < n; i++) {
        s += Get(in, inStride, i);
        At(out, outStride, i) = R32(s / period);
        // Drops the oldest input after the store, leaving period - 1 inputs for the next pass.
        // With period 3, position 2 stores (x0 + x1 + x2) / 3 and then takes x0 out.
        s -= Get(in, inStride, i - period + 1);
    }
}

// Seeds the average with the first input after the skip, then blends each new input with the
// previous average. There is no warm-up beyond the skip. With period 3 both weights are 0.5, so
// inputs 10, 20 give 10, 15.
void StudyExponentialMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int)
{
    if (skip < 0)
        skip = 0;
    int i = 0;
    for (; i < n && i < skip; i++)
        At(out, outStride, i) = StudyMissing;
    if (i >= n)
        return;
    // A period of -1 would divide by zero; a weight of 0 makes the average hold its first value
    // instead.
    Ld a = period == -1 ? 0.0L : 2.0L / ((Ld)period + 1);
    // The weight of the old average is rounded to 32 bits while a is not, so the two may not add
    // up to exactly 1.
    Ld c = R32(1.0L - a);
    // The first value is copied as bits, without a trip through a floating-point register.
    memcpy(&At(out, outStride, i), Ptr(in, inStride, i), 4);
    Ld v = Get(in, inStride, i);
    for (i++; i < n; i++) {
        // The average is carried at full width and rounded only for the store, so rounding errors
        // of the stored values do not feed back.
        v = a * Get(in, inStride, i) + c * v;
        At(out, outStride, i) = R32(v);
    }
}

// Starts from a simple average, then removes the previous average from the sum in place of the
// oldest input. With period 3 and inputs 1, 2, 3, 7 the sum is 6 and the value 2; next the sum is
// 6 - 2 + 7 = 11 and the value 3.67.
void StudySmoothedMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int)
{
    Ld s;
    int i = SumWarmUp(in, inStride, n, period, skip, out, outStride, &s);
    if (i >= n)
        return;
    s += Get(in, inStride, i);
    float v = R32(s / period);
    At(out, outStride, i) = v;
    for (i++; i < n; i++) {
        // Here v is the rounded 32-bit result, so the stored value itself takes part in the
        // recurrence, unlike in the exponential average.
        s = s - v + Get(in, inStride, i);
        v = R32(s / period);
        At(out, outStride, i) = v;
    }
}

// Weights run from 1 for the oldest input of the window to period for the newest, divided by their
// total. After the first window the weighted sum is updated rather than rebuilt. Older inputs are
// read again when they leave, so in and out must be separate series.
void StudyWeightedMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int)
{
    if (skip < 0)
        skip = 0;
    if (period < 0)
        period = 0;
    // Computed in 64 bits because skip + period can exceed the range of int.
    int64_t first = (int64_t)skip + period - 1;  // the first position with a value
    int i = 0;
    for (; i < n && i < first; i++)
        At(out, outStride, i) = StudyMissing;
    if (i >= n)
        return;
    if (period == 0) {
        for (; i < n; i++)
            At(out, outStride, i) = 0;
        return;
    }
    Ld num = 0, sum = 0, div = 0;
    for (int j = 1; j <= period; j++) {
        Ld x = Get(in, inStride, skip + j - 1);
        num += j * x;
        sum += x;
        div += j;
    }
    At(out, outStride, i) = R32(num / div);
    for (i++; i < n; i++) {
        Ld x = Get(in, inStride, i);
        // Subtracting the old plain sum lowers each weight in the window by one, which also drops
        // the oldest input, whose weight was 1. This must come before sum is updated. With period
        // 3 and inputs 1, 2, 3, 4: num goes from 14 to 14 + 12 - 6 = 20, which is 1*2 + 2*3 + 3*4.
        num += period * x - sum;
        sum += x - Get(in, inStride, i - period);
        At(out, outStride, i) = R32(num / div);
    }
}

// Averages a window as the simple average does, but stores the result period / 2 positions before
// the window's end. Both ends of the output are therefore missing. In and out must be separate
// series, since inputs are read again when they leave the window.
void StudyCenteredMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int)
{
    if (skip < 0)
        skip = 0;
    if (period <= 0) {
        FillMissing(out, outStride, 0, n < skip ? n : skip);
        for (int i = skip; i < n; i++)
            At(out, outStride, i) = 0;
        return;
    }
    int half = period / 2;
    // The first window ends at skip + period - 1 and is stored period / 2 earlier, which is skip +
    // (period - 1) / 2 for odd and even periods alike: with skip 0, position 2 for period 5 and
    // position 1 for period 4.
    FillMissing(out, outStride, 0, (int)((int64_t)skip + (period - 1) / 2 < n ? skip + (period - 1) / 2 : n));
    Ld r = R32(1.0L / period);
    Ld s = 0;
    int i = skip;
    for (int k = 0; i < n && k < period - 1; i++, k++)
        s += Get(in, inStride, i);
    for (; i < n; i++) {
        s += Get(in, inStride, i);
        At(out, outStride, i - half) = R32(s * r);
        s -= Get(in, inStride, i - period + 1);
    }
    // No window ends late enough to fill the last half positions. If half exceeds n, FillMissing
    // raises the negative start to 0.
    FillMissing(out, outStride, n - half, n);
}

// Stores a single value, the average of the last period inputs, at the last position. Positions
// from period to n - 2 are not written and keep what out held before.
void StudyLastSimpleMA(const float* in, int inStride, int n, int period, int, float* out, int outStride, int)
{
    FillMissing(out, outStride, 0, period < n ? period : n);
    if (period < 1 || period > n)
        return;
    Ld s = 0;
    for (int i = n - period; i < n; i++)
        s += Get(in, inStride, i);
    At(out, outStride, n - 1) = R32(s / period);
}

// ---------------------------------------------------------------- series arithmetic

float SeriesValueAt(int stride, int index, const float* series)
{
    // An index below 1 reads the first element; there is no upper limit, so the caller must keep
    // index inside the series.
    return Get(series, stride, index < 1 ? 0 : index);
}

void SeriesCopy(int inStride, const float* in, int outStride, float* out, int n, int from)
{
    for (int i = from < 0 ? 0 : from; i < n; i++)
        memcpy(&At(out, outStride, i), Ptr(in, inStride, i), 4);
}

// Missing values are not tested in this routine or in SeriesAddInPlace, unlike in SeriesDifference
// and SeriesSum. The from argument lets a caller start after a missing lead.
void SeriesSubtractInPlace(int strideA, float* a, int strideB, const float* b, int n, int from)
{
    for (int i = from < 0 ? 0 : from; i < n; i++)
        At(a, strideA, i) = R32((Ld)At(a, strideA, i) - Get(b, strideB, i));
}

void SeriesAddInPlace(int strideA, float* a, int strideB, const float* b, int n, int from)
{
    for (int i = from < 0 ? 0 : from; i < n; i++)
        At(a, strideA, i) = R32((Ld)At(a, strideA, i) + Get(b, strideB, i));
}

void SeriesDivideInPlace(int strideA, float* a, int strideB, const float* b, int n, int from)
{
    for (int i = from < 0 ? 0 : from; i < n; i++) {
        float y = Get(b, strideB, i);
        // A missing divisor leaves the element of a as it was, while a divisor of 0 stores 0 in
        // it.
        if (IsStudyMissing(y))
            continue;
        At(a, strideA, i) = y == 0 ? 0.0f : R32((Ld)At(a, strideA, i) / y);
    }
}

void SeriesDifference(int strideA, const float* a, int strideB, const float* b, int strideR, float* r, int n)
{
    for (int i = 0; i < n; i++) {
        float x = Get(a, strideA, i), y = Get(b, strideB, i);
        At(r, strideR, i) = IsStudyMissing(x) || IsStudyMissing(y) ? StudyMissing : R32((Ld)x - y);
    }
}

void SeriesSum(int strideA, const float* a, int strideB, const float* b, int strideR, float* r, int n)
{
    for (int i = 0; i < n; i++) {
        float x = Get(a, strideA, i), y = Get(b, strideB, i);
        At(r, strideR, i) = IsStudyMissing(x) || IsStudyMissing(y) ? StudyMissing : R32((Ld)x + y);
    }
}

// Shifts each input by the fraction x of itself: 100 becomes 102 with x = 0.02 and 98 with x =
// -0.02. Missing inputs after the lead are not recognised, so lead must cover them.
void SeriesScaleBand(const float* in, int inStride, int n, float x, int lead, float* out, int outStride, int)
{
    int i = 0;
    for (; i < n && i < lead; i++)
        At(out, outStride, i) = StudyMissing;
    for (; i < n; i++) {
        Ld v = Get(in, inStride, i);
        At(out, outStride, i) = R32(v + x * v);
    }
}

namespace {

// Stores the highest or lowest input seen so far, not that of a sliding window. Start counts from
// 1, and positions before it get 0 rather than missing. Highs of 3, 5, 4 with start 1 give 3, 5, 5
// and a return value of 5; a start beyond n returns 0.
float RunningExtreme(int inStride, int n, int start, const float* in, float* out, int outStride, bool bHigh)
{
    int first = start - 1 < 0 ? 0 : start - 1;
    for (int i = 0; i < first && i < n; i++)
        At(out, outStride, i) = 0;
    if (first >= n)
        return 0;
    float e = Get(in, inStride, first);
    for (int j = first; j < n; j++) {
        float x = Get(in, inStride, j);
        if (bHigh ? x > e : x < e)
            e = x;
        At(out, outStride, j) = e;
    }
    // The final extreme is repeated one position past the inputs, so out needs room for n + 1
    // values.
    At(out, outStride, n) = e;
    return e;
}

}  // namespace

float StudyHighest(int inStride, int n, int start, const float* in, float* out, int outStride)
{
    return RunningExtreme(inStride, n, start, in, out, outStride, true);
}

float StudyLowest(int inStride, int n, int start, const float* in, float* out, int outStride)
{
    return RunningExtreme(inStride, n, start, in, out, outStride, false);
}

void TypicalPrice(const float* high, int highStride, const float* low, int lowStride, const float* x, int xStride, int n,
                  float* out, int outStride)
{
    for (int i = 0; i < n; i++)
        At(out, outStride, i) =
            R32(((Ld)Get(high, highStride, i) + Get(low, lowStride, i) + Get(x, xStride, i)) * kThird);
}

void FillMissing3(int n, float* a, float* b, float* c, int stride)
{
    FillMissing(a, stride, 0, n);
    FillMissing(b, stride, 0, n);
    FillMissing(c, stride, 0, n);
}

void FillPair(float* a, float* b, int stride, int n, float value)
{
    FillPairValues(a, b, stride, n, value, value);
}

void FillTriple(float* a, float* b, float* c, int stride, int n, float value)
{
    FillTripleValues(a, b, c, stride, n, value, value, value);
}

void FillPairValues(float* a, float* b, int stride, int n, float valueA, float valueB)
{
    for (int i = 0; i < n; i++) {
        At(a, stride, i) = valueA;
        At(b, stride, i) = valueB;
    }
}

void FillTripleValues(float* a, float* b, float* c, int stride, int n, float valueA, float valueB, float valueC)
{
    for (int i = 0; i < n; i++) {
        At(a, stride, i) = valueA;
        At(b, stride, i) = valueB;
        At(c, stride, i) = valueC;
    }
}

// ---------------------------------------------------------------- momentum, oscillators, volume

void StudyVolume(const float* volume, int barStride, float* main, int mainStride, float* second, int secondStride, int n)
{
    for (int i = 0; i < n; i++) {
        float v = Get(volume, barStride, i);
        // A bar without volume is shown as missing, not as a zero.
        At(main, mainStride, i) = v == 0 ? StudyMissing : v;
        At(second, secondStride, i) = StudyMissing;
    }
}

// Adds the bar's volume when the close rises, subtracts it when the close falls and keeps the
// total when it is equal. Position 0 is never written.
void StudyOBV(const float* close, int closeStride, const float* volume, int volumeStride, int n, int, int skip,
              float* out, int outStride, int)
{
    // Without a skip the first comparison is against 0, so a positive close at position 1 adds its
    // volume. With a skip, the close at position skip is the reference and the values begin one
    // position later.
    float prev = 0;
    int i = 1;
    if (skip > 0) {
        for (; i <= skip && i < n; i++)
            At(out, outStride, i) = StudyMissing;
        if (skip >= n)
            return;
        prev = Get(close, closeStride, skip);
        i = skip + 1;
    }
    float total = 0;  // carried as a 32-bit value
    for (; i < n; i++) {
        float c = Get(close, closeStride, i);
        if (c > prev)
            total = R32((Ld)total + Get(volume, volumeStride, i));
        else if (c < prev)
            total = R32((Ld)total - Get(volume, volumeStride, i));
        At(out, outStride, i) = total;
        prev = c;
    }
}

void StudyAccumDist(int barStride, int outStride, int n, const float* close, const float* high, const float* low,
                    const float* volume, float* out)
{
    Ld total = 0;
    for (int i = 0; i < n; i++) {
        Ld c = Get(close, barStride, i), h = Get(high, barStride, i), l = Get(low, barStride, i);
        Ld v = Get(volume, barStride, i);
        // A bar whose high equals its low would divide by zero, and a close in the middle of the
        // range would add nothing; both keep the total. For high 12, low 8, close 11 and volume
        // 100 the bar adds 100 * (3 - 1) / 4 = 50.
        if (v != 0 && h != l && c != l + (h - l) * 0.5L)
            total += v * ((c - l) - (h - c)) / (h - l);
        At(out, outStride, i) = R32(total);
    }
}

void StudyROC(const float* in, int barStride, int n, int period, float* out, int outStride, int lead)
{
    // Lead counts from 1: it names the first valid input, so a lead of 5 and a period of 10 put
    // the first value at position 14.
    int64_t first = (lead > 1 ? lead - 1 : 0) + (int64_t)(period < 0 ? 0 : period);
    int i = 0;
    for (; i < n && i < first; i++)
        At(out, outStride, i) = StudyMissing;
    for (; i < n; i++) {
        Ld ref = Get(in, barStride, i - period);
        // The change is expressed in thousandths: 110 against 100 gives 100. StudyMomentum
        // expresses the same change in percent and gives 10. A reference of 0 stores 0 in both.
        At(out, outStride, i) = ref == 0 ? 0.0f : R32(Get(in, barStride, i) / ref * 1000 - 1000);
    }
}

void StudyMomentum(int barStride, int outStride, int n, int period, const float* in, float* out)
{
    if (period < 0)
        period = 0;
    int i = 0;
    for (; i < n && i < period; i++)
        At(out, outStride, i) = StudyMissing;
    for (; i < n; i++) {
        Ld ref = Get(in, barStride, i - period);
        At(out, outStride, i) = ref == 0 ? 0.0f : R32((Get(in, barStride, i) - ref) / ref * 100);
    }
}

namespace {

// The RSI of an average gain and loss; a window without losses shows 100, one without any
// change 50.
float RsiValue(Ld gain, Ld loss)
{
    // Testing the loss first keeps the division below from seeing a zero. A gain of 3 against a
    // loss of 1 gives 100 - 100 / 4 = 75.
    if (loss == 0)
        return gain == 0 ? 50.0f : 100.0f;
    return R32(100 - 100 / (gain / loss + 1));
}

}  // namespace

// Averages the first period changes plainly, then smooths gain and loss separately. It takes
// period + 1 inputs to get one value, because each change needs a neighbour. A period below 1
// leaves out untouched.
void StudyRSI(int barStride, int outStride, int n, int period, const float* in, float* out)
{
    if (period < 1)
        return;
    // Only positions below n are read: with n = period every position stays missing.
    FillMissing(out, outStride, 0, period < n ? period : n);
    if (n <= period)
        return;
    Ld gain = 0, loss = 0;
    for (int i = 1; i <= period; i++) {
        Ld d = (Ld)Get(in, barStride, i) - Get(in, barStride, i - 1);
        if (d > 0)
            gain += d;
        else if (d < 0)
            loss -= d;
    }
    Ld r = R32(1.0L / period);
    gain *= r;
    loss *= r;
    At(out, outStride, period) = RsiValue(gain, loss);
    for (int i = period + 1; i < n; i++) {
        Ld d = (Ld)Get(in, barStride, i) - Get(in, barStride, i - 1);
        // The side that did not move still decays by (period - 1) / period. With period 4, both
        // averages at 1 and a rise of 2, gain becomes 1.25 and loss 0.75, so the value is 62.5. An
        // unchanged input needs no update: scaling both averages alike would leave their ratio the
        // same.
        if (d > 0) {
            gain = (d + (period - 1) * gain) / period;
            loss = (period - 1) * loss / period;
        } else if (d < 0) {
            loss = (-d + (period - 1) * loss) / period;
            gain = (period - 1) * gain / period;
        }
        At(out, outStride, i) = RsiValue(gain, loss);
    }
}

namespace {

enum StochKind { kFastK, kSlowRawK, kWilliams };

// Tracks the highest high and lowest low of the last period bars and places the close within that
// range. The three kinds differ only in the final formula.
void Stochastic(StochKind kind, int barStride, int outStride, int n, int period, const float* close, const float* high,
                const float* low, float* out)
{
    if (period < 1 || n < 1)
        return;
    FillMissing(out, outStride, 0, period - 1 < n ? period - 1 : n);
    float hh = 0, ll = Get(low, barStride, 0);
    for (int i = 0; i < n; i++) {
        if (i >= period) {
            int leaving = i - period;
            // The extremes are rebuilt only when the leaving bar held one of them; otherwise they
            // are still right for the remaining bars. The rebuild stops before bar i, which the
            // shared code below adds in either case.
            if (Get(high, barStride, leaving) == hh || Get(low, barStride, leaving) == ll) {
                // Starting from 0 relies on highs being positive, as does the initial value above
                // the loop.
                hh = 0;
                ll = Get(low, barStride, leaving + 1);
                for (int j = leaving + 1; j < i; j++) {
                    float h = Get(high, barStride, j), l = Get(low, barStride, j);
                    if (h > hh)
                        hh = h;
                    if (l < ll)
                        ll = l;
                }
            }
        }
        float h = Get(high, barStride, i), l = Get(low, barStride, i);
        if (h > hh)
            hh = h;
        if (l < ll)
            ll = l;
        if (i < period - 1)
            continue;
        Ld c = Get(close, barStride, i);
        float v = 0;
        // With no range there is nothing to divide by, and v stays 0 for all three kinds.
        if (hh != ll) {
            Ld range = (Ld)hh - ll;
            if (kind == kFastK)
                v = R32((c - ll) / range * 100);
            else if (kind == kSlowRawK)
                v = R32(fabsl(truncl((ll - c) / range * 100)));
            else
                v = R32((ll - c) / range * -100 - 100);
        }
        At(out, outStride, i) = v;
    }
}

}  // namespace

void StudyFastK(int barStride, int outStride, int n, int period, const float* close, const float* high, const float* low,
                float* out)
{
    Stochastic(kFastK, barStride, outStride, n, period, close, high, low, out);
}

void StudySlowRawK(int barStride, int outStride, int n, int period, const float* close, const float* high,
                   const float* low, float* out)
{
    Stochastic(kSlowRawK, barStride, outStride, n, period, close, high, low, out);
}

void StudyWilliams(int barStride, int outStride, int n, int period, const float* close, const float* high,
                   const float* low, float* out)
{
    Stochastic(kWilliams, barStride, outStride, n, period, close, high, low, out);
}

void StudyDPO(const float* avg, int avgStride, const float* price, int priceStride, int n, int period, int skip,
              float* out, int outStride, int)
{
    if (period < 0)
        period = 0;
    if (skip < 0)
        skip = 0;
    // Chosen so that the first average read is at skip + period - 1, the first full window of an
    // average with that skip and period. With skip 0 and period 10 the first value is at position
    // 15 and uses the average at 9.
    int64_t first = (int64_t)skip + period + period / 2;
    int i = 0;
    for (; i < n && i < first; i++)
        At(out, outStride, i) = StudyMissing;
    for (; i < n; i++)
        At(out, outStride, i) = R32((Ld)Get(price, priceStride, i) - Get(avg, avgStride, i - period / 2 - 1));
}

// Measures each input against one fixed reference instead of one that moves along. With skip 0 and
// lag 3, positions 0 and 1 are missing, the input at 2 is the reference and percentages start at
// 3. For a lag of 1 or more the reference position itself is not written.
void StudyPercentFromFirst(const float* in, int inStride, int n, int lag, int skip, float* out, int outStride)
{
    if (skip < 0)
        skip = 0;
    if (lag < 0)
        lag = 0;
    int64_t missing = (int64_t)skip + (lag > 1 ? lag - 1 : 0);
    int i = 0;
    for (; i < n && i < missing; i++)
        At(out, outStride, i) = StudyMissing;
    int64_t refPos = (int64_t)skip + (lag > 1 ? lag - 1 : 0);
    if (refPos >= n)
        return;
    Ld ref = Get(in, inStride, (int)refPos);
    for (int64_t j = (int64_t)skip + lag; j < n; j++) {
        int k = (int)j;
        At(out, outStride, k) = ref == 0 ? 0.0f : R32((Get(in, inStride, k) - ref) / ref * 100);
    }
}

namespace {

// Follows the relative change of the close only on bars whose volume rose (bPositive) or fell
// against the bar before; otherwise the index is carried on. A close going from 100 to 102 on such
// a bar moves 1000 to 1020.
void VolumeIndex(bool bPositive, int barStride, int outStride, int n, const float* close, const float* volume, float* out)
{
    if (n < 1)
        return;
    At(out, outStride, 0) = StudyMissing;
    float index = 1000;  // carried as a 32-bit value
    for (int i = 1; i < n; i++) {
        float v = Get(volume, barStride, i), pv = Get(volume, barStride, i - 1);
        Ld pc = Get(close, barStride, i - 1);
        if ((bPositive ? v > pv : v < pv) && pc != 0)
            index = R32(index * (1 + (Get(close, barStride, i) - pc) / pc));
        At(out, outStride, i) = index;
    }
}

}  // namespace

void StudyPVI(int barStride, int outStride, int n, const float* close, const float* volume, float* out)
{
    VolumeIndex(true, barStride, outStride, n, close, volume, out);
}

void StudyNVI(int barStride, int outStride, int n, const float* close, const float* volume, float* out)
{
    VolumeIndex(false, barStride, outStride, n, close, volume, out);
}

void StudyPVT(int barStride, int outStride, int n, const float* close, const float* volume, float* out)
{
    if (n < 1)
        return;
    At(out, outStride, 0) = StudyMissing;
    Ld total = 0;
    for (int i = 1; i < n; i++) {
        Ld pc = Get(close, barStride, i - 1);
        // A previous close of 0 has no relative change, so the total is kept. A move from 100 to
        // 101 on a volume of 500 adds 0.01 * 500 * 10 = 50.
        if (pc != 0)
            total += (Get(close, barStride, i) - pc) / pc * Get(volume, barStride, i) * 10;
        At(out, outStride, i) = R32(total);
    }
}

// Writes prices only at turning points and missing between them. The current pivot stays
// provisional: a further extreme in the same direction moves it. With a threshold of 5, prices
// 100, 106, 110, 108, 103 leave 110 at position 2 and 103 at position 4.
void StudyZigZag(int thresholdPercent, int barStride, int outStride, int n, const float* price, float* out)
{
    if (n < 1)
        return;
    Ld t = R32(thresholdPercent * 0.01L);
    float pivot = Get(price, barStride, 0);
    int pivotPos = 0, dir = 0;  // 1 up leg, -1 down leg
    At(out, outStride, 0) = StudyMissing;
    for (int i = 1; i < n; i++) {
        float x = Get(price, barStride, i);
        if ((dir > 0 && x > pivot) || (dir < 0 && x < pivot)) {
            // The leg goes on, so its former end is blanked before the new one is written;
            // otherwise one leg would show two points.
            At(out, outStride, pivotPos) = StudyMissing;
            At(out, outStride, i) = x;
            pivot = x;
            pivotPos = i;
        } else if (pivot > 0) {
            Ld r = ((Ld)x - pivot) / pivot;
            // A leg starts or turns only when the move from the pivot exceeds the threshold; an
            // equal move does not count. The pivot > 0 test above keeps the division defined.
            if (r > t || r < -t) {
                dir = r > t ? 1 : -1;
                At(out, outStride, i) = x;
                pivot = x;
                pivotPos = i;
            } else {
                At(out, outStride, i) = StudyMissing;
            }
        } else {
            At(out, outStride, i) = StudyMissing;
        }
    }
    // The last position shows its price even when it is no pivot, so the line reaches the end of
    // the series.
    At(out, outStride, n - 1) = Get(price, barStride, n - 1);
}

// ---------------------------------------------------------------- trend, volatility, regression

namespace {

// Wilder's directional movement: calls pfn(i, +DI, -DI) for every bar i from the period on.
template <typename F>
void DirectionalMovement(int barStride, int n, int period, const float* high, const float* low, const float* close, F f)
{
    Ld sTr = 0, sPlus = 0, sMinus = 0;
    for (int i = 1; i < n; i++) {
        Ld h = Get(high, barStride, i), l = Get(low, barStride, i), pc = Get(close, barStride, i - 1);
        Ld ph = Get(high, barStride, i - 1), pl = Get(low, barStride, i - 1);
        // The range of the bar is extended to the previous close, so a gap between bars counts:
        // high 12, low 11 and previous close 8 give 4, not 1.
        Ld tr = fabsl(h - l);
        if (fabsl(h - pc) > tr)
            tr = fabsl(h - pc);
        if (fabsl(l - pc) > tr)
            tr = fabsl(l - pc);
        Ld up = h - ph, down = pl - l, plus = 0, minus = 0;
        if (h > ph && l < pl) {
            if (up > down)
                plus = up;
            else
                minus = down;  // equal moves count as down movement
        } else if (h > ph) {
            plus = up;
        } else if (l < pl) {
            minus = down;
        }
        // Bars before the period only fill the sums, without decay or output. The first bar
        // reported is the one at period, or bar 1 when the period is 0.
        if (i < period) {
            sTr += tr;
            sPlus += plus;
            sMinus += minus;
            continue;
        }
        // Removes one period-th of each sum before the new bar is added, in place of the bar that
        // leaves. With a period of 0 the sums simply grow.
        if (period != 0) {
            sTr -= sTr / period;
            sPlus -= sPlus / period;
            sMinus -= sMinus / period;
        }
        sTr += tr;
        sPlus += plus;
        sMinus += minus;
        // Scaled to hundredths of a percent; the callers multiply by kHundredth to get percent. A
        // plus sum of 5 over a range sum of 20 gives 2500, shown as 25.
        Ld pdi = sTr == 0 ? 0 : sPlus / sTr * 10000, mdi = sTr == 0 ? 0 : sMinus / sTr * 10000;
        f(i, pdi, mdi);
    }
}

}  // namespace

// The minus line comes before the plus line in the parameters, the reverse of the order in which
// the callback receives the values.
void StudyDmiLines(int barStride, int outStride, int n, int period, const float* high, const float* low,
                   const float* close, float* minusOut, float* plusOut)
{
    if (period < 0)
        period = 0;
    FillMissing(minusOut, outStride, 0, period < n ? period : n);
    FillMissing(plusOut, outStride, 0, period < n ? period : n);
    DirectionalMovement(barStride, n, period, high, low, close, [&](int i, Ld pdi, Ld mdi) {
        At(plusOut, outStride, i) = R32(pdi * kHundredth);
        At(minusOut, outStride, i) = R32(mdi * kHundredth);
    });
}

void StudyDirectionalMovement(int barStride, int outStride, int n, int period, const float* high, const float* low,
                              const float* close, float* dxOut, float* diffOut)
{
    if (period < 0)
        period = 0;
    // The lead is filled with 0 here, not with missing as in StudyDmiLines, so a later average
    // that includes it reads plain numbers.
    for (int i = 0; i < n && i < period; i++) {
        At(dxOut, outStride, i) = 0;
        At(diffOut, outStride, i) = 0;
    }
    DirectionalMovement(barStride, n, period, high, low, close, [&](int i, Ld pdi, Ld mdi) {
        Ld sum = pdi + mdi;
        // Both lines at 0 would make the quotient undefined, so 0 is stored. Lines of 25 and 15
        // percent give 10 / 40, that is 25, and a difference of 10.
        At(dxOut, outStride, i) = sum == 0 ? 0.0f : R32(fabsl((pdi - mdi) / sum) * 10000 * kHundredth);
        At(diffOut, outStride, i) = R32((pdi - mdi) * kHundredth);
    });
}

// Averages the first period inputs from start, then smooths. Lead counts from 1: a lead of 15 with
// period 14 starts at position 14 and gives its first value at 27.
void StudyAdx(const float* dx, int stride, int n, int period, float* out, int outStride, int lead)
{
    int start = lead >= 2 ? lead - 1 : 0;
    if (period <= 0) {
        FillMissing(out, outStride, 0, start < n ? start : n);
        for (int i = start; i < n; i++)
            At(out, outStride, i) = 0;
        return;
    }
    int64_t first = (int64_t)start + period - 1;
    FillMissing(out, outStride, 0, first < n ? (int)first : n);
    if (first >= n)
        return;
    Ld s = 0;
    for (int i = start; i <= first; i++)
        s += Get(dx, stride, i);
    float v = R32(s / period);
    At(out, outStride, (int)first) = v;
    for (int i = (int)first + 1; i < n; i++) {
        // The rounded 32-bit value is carried forward. With period 4, a previous value of 20 and
        // an input of 40 the result is (20 * 3 + 40) / 4 = 25.
        v = R32(((Ld)v * (period - 1) + Get(dx, stride, i)) / period);
        At(out, outStride, i) = v;
    }
}

// Each bar computes the stop for the bar after it. The last pass writes position n, so out needs n
// + 1 places. Fewer than 4 bars leave out untouched. Step is in percent.
void StudySAR(int barStride, int outStride, int n, int step, const float* high, const float* low, float* out)
{
    if (n < 4)
        return;
    Ld eh = 0, el = Get(low, barStride, 0);
    for (int j = 0; j < 3; j++) {
        if (Get(high, barStride, j) > eh)
            eh = Get(high, barStride, j);
        if (Get(low, barStride, j) < el)
            el = Get(low, barStride, j);
    }
    const Ld missing = StudyMissing;
    // Begins as a long trend with the stop at the lowest low of the first three bars.
    Ld af = step, sar = el;
    bool bLong = true;
    FillMissing(out, outStride, 0, 3);
    At(out, outStride, 3) = R32(el);
    for (int i = 3; i < n; i++) {
        Ld h = Get(high, barStride, i), l = Get(low, barStride, i);
        // The extremes take in the current bar before the turn is tested, so a turn to short
        // starts its stop from a high that includes this bar. The factor grows only for a new
        // extreme in the direction of the trend.
        if (h > eh) {
            eh = h;
            if (bLong)
                af += step;
        }
        if (l < el) {
            el = l;
            if (!bLong)
                af += step;
        }
        bool bMove = true;
        if (bLong && sar > l) {
            bLong = false;
            af = step;
            sar = eh;
            // A zero high marks the fresh turn: the move below is skipped for a short trend while
            // eh is 0, so the stop stays at the old high for the next position. The turn to long
            // gets the same effect from bMove.
            eh = 0;
            el = l;
        } else if (!bLong && sar < h) {
            bLong = true;
            af = step;
            sar = el;
            eh = h;
            el = missing;
            bMove = false;
        }
        if (bMove) {
            if (bLong && el != 0)
                sar += af * 0.01L * (eh - sar);
            else if (!bLong && eh != 0)
                sar += af * 0.01L * (el - sar);
            if (el == 0)
                el = missing;
        }
        At(out, outStride, i + 1) = R32(sar);
    }
}

// First of two steps: stores the bar returns and their moving means. StudyHistVolatilityFinish
// then needs both arrays, so returns must be kept until it has run.
void StudyHistVolatility(int barStride, int n, int period, const float* close, float* returns, int returnsStride,
                         float* means, int meansStride)
{
    if (n < 1)
        return;
    At(returns, returnsStride, 0) = 0;
    At(means, meansStride, 0) = 0;
    FillMissing(means, meansStride, 1, period < n ? period : n);
    Ld s = 0;
    for (int i = 1; i < n; i++) {
        Ld pc = Get(close, barStride, i - 1);
        // Returns are in hundredths of a percent: 100 to 101 gives 100. A previous close of 0
        // gives a return of 0.
        float r = pc == 0 ? 0.0f : R32((Get(close, barStride, i) - pc) / pc * 10000);
        At(returns, returnsStride, i) = r;
        s += r;
        // At position period this removes the 0 stored at position 0, so the first mean covers the
        // returns 1 to period.
        if (period >= 1 && i - period >= 0)
            s -= Get(returns, returnsStride, i - period);
        if (i >= period && period >= 1)
            At(means, meansStride, i) = R32(s / period);
    }
}

// Replaces each mean in place by the scaled deviation of the returns around it. Each mean is read
// before its position is overwritten, so a second run on the same array would not see means any
// more.
void StudyHistVolatilityFinish(int n, int period, int days, const float* returns, int returnsStride, float* means,
                               int meansStride, float divisor)
{
    if (period < 1)
        return;
    FillMissing(means, meansStride, 0, period < n ? period : n);
    // The deviation divides by period - 1, which is 0 for a period of 1; the result is then 0.
    Ld f = period == 1 ? 0.0L : (Ld)R32(sqrtl(1.0L / (period - 1)));
    Ld sd = sqrtl((Ld)days) * 0.01L;
    for (int i = period; i < n; i++) {
        Ld m = Get(means, meansStride, i), sum = 0;
        for (int j = i - period + 1; j <= i; j++) {
            Ld d = Get(returns, returnsStride, j) - m;
            sum += d * d;
        }
        // With period 5, a sum of 40000, days 256 and a divisor of 1 this is 200 * 0.16 * 0.5 =
        // 16.
        At(means, meansStride, i) = R32(sqrtl(sum) * sd / divisor * f);
    }
}

// Measures how far the last inputs lie from ref at the same position, scaled by factor. Ref comes
// from the caller and need not be the mean of the window. Values start at position period.
void StudyStdDev(int n, int period, int, const float* in, int inStride, const float* ref, int refStride, float* out,
                 int outStride, float factor)
{
    if (period < 1)
        return;
    FillMissing(out, outStride, 0, period < n ? period : n);
    if (period >= n)
        return;
    // Running sums of x and x squared: sum of (m - x)^2 = p m^2 - 2 m sum x + sum x^2.
    const Ld r = R32(sqrtl(1.0L / period)), p = period;
    Ld s1 = 0, s2 = 0;
    for (int j = 0; j < period; j++) {
        Ld x = Get(in, inStride, j);
        s1 += x;
        s2 += x * x;
    }
    int end = period - 1;  // the last input in the sums
    for (int i = period; i < n; i++) {
        // The window of position i ends at i; that of the first position at i - 1.
        while (end < i && i > period) {
            // Runs twice at position period + 1, to catch up with the first window, and once at
            // each later one. With period 3, position 3 uses inputs 0 to 2 and position 4 uses
            // inputs 2 to 4.
            end++;
            Ld x = Get(in, inStride, end), y = Get(in, inStride, end - period);
            s1 += x - y;
            s2 += x * x - y * y;
        }
        Ld m = Get(ref, refStride, i);
        Ld sum = p * m * m - 2 * m * s1 + s2;
        // Rounding in the running sums can push a tiny result below zero, which the square root
        // could not take.
        if (sum < 0)
            sum = 0;
        At(out, outStride, i) = factor == 0 ? 0.0f : R32(sqrtl(sum) * factor * r);
    }
}

namespace {

// The line through the p inputs from position from (x = 1 the oldest): intercept a and slope b.
void FitLine(const float* in, int inStride, int from, int p, Ld* a, Ld* b)
{
    Ld sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int j = 0; j < p; j++) {
        Ld x = j + 1, y = Get(in, inStride, from + j);
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
    }
    // Zero for a single input, where no slope is defined; the slope is then 0 and the intercept is
    // the input itself. Inputs 2, 4, 6 give a slope of 2 and an intercept of 0.
    Ld div = p * sxx - sx * sx;
    *b = div == 0 ? 0 : (p * sxy - sx * sy) / div;
    *a = (sy - *b * sx) / p;
}

}  // namespace

// Stores only the two end points of the line through the last period inputs and leaves the rest
// missing. With a period of 1 both fall on the last position.
void StudyRegressionEnds(const float* in, int inStride, int n, int period, int, float* out, int outStride, int)
{
    FillMissing(out, outStride, 0, n);
    if (period < 1 || period > n)
        return;
    Ld a, b;
    FitLine(in, inStride, n - period, period, &a, &b);
    At(out, outStride, n - period) = R32(a + b);
    At(out, outStride, n - 1) = R32(a + b * period);
}

// Stores for each window the value of its fitted line at the newest input. The window slides by
// updating sums, and the input that leaves is read late, so in and out must be separate series.
void StudyMovingRegression(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int)
{
    if (skip < 0)
        skip = 0;
    int lead = period > skip ? period : skip;
    FillMissing(out, outStride, 0, lead < n ? lead : n);
    if (period < 1 || (int64_t)skip + period > n)
        return;
    // Running sums of y and x*y over the window; the x sums are the same for every window.
    const Ld p = period;
    Ld sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (int j = 0; j < period; j++) {
        Ld y = Get(in, inStride, skip + j);
        sx += j + 1;
        sxx += (Ld)(j + 1) * (j + 1);
        sy += y;
        sxy += (j + 1) * y;
    }
    const Ld div = p * sxx - sx * sx;
    for (int s = skip;; s++) {
        Ld b = div == 0 ? 0 : (p * sxy - sx * sy) / div;
        Ld a = (sy - b * sx) / p;
        At(out, outStride, s + period - 1) = R32(a + b * p);
        if (s + period >= n)
            break;
        Ld y = Get(in, inStride, s + period);
        // Moving the window lowers each x by one, which subtracts the old sum of y; sy must
        // therefore be updated afterwards. With period 3, inputs 2, 4, 6 and then 8, sxy goes from
        // 28 to 28 + 24 - 12 = 40, equal to 4 + 12 + 24.
        sxy += p * y - sy;
        sy += y - Get(in, inStride, s);
    }
}

// Turns sign changes of the signal into alternating long and short trades and stores the running
// profit in price units. Out is also an input: its leading missing values on entry delay the
// start.
void StudyCrossSystem(int signalStride, const float* signal, int outStride, float* out, int n, int priceStride,
                      const float* price)
{
    int i = 0;
    for (; i < n; i++) {
        if (!IsStudyMissing(Get(signal, signalStride, i)) && !IsStudyMissing(At(out, outStride, i)))
            break;
        At(out, outStride, i) = StudyMissing;
    }
    if (i >= n)
        return;
    // Either choice prevents a cross at the starting position, since a cross needs opposite signs
    // on both sides.
    Ld prev = i == 0 ? 0.0L : (Ld)Get(signal, signalStride, i);
    Ld shortEntry = 0, longEntry = 0, bankShort = 0, bankLong = 0;  // an entry of 0 is empty
    for (; i < n; i++) {
        Ld s = Get(signal, signalStride, i), p = Get(price, priceStride, i);
        // Only neighbouring values of strictly opposite sign count, so a signal of 0 between them
        // yields no cross.
        bool down = prev > 0 && s < 0, up = prev < 0 && s > 0;
        if (shortEntry == 0 && down)
            shortEntry = p;
        if (shortEntry != 0)
            At(out, outStride, i) = R32((shortEntry - p) + bankShort + bankLong);
        // The closing trade is banked before the long entry opens at the same price, so the total
        // does not jump. A short from 50 closed at 45 stores 5, banks 5, and the new long then
        // stores 0 + 5.
        if (shortEntry != 0 && up) {
            bankShort += shortEntry - p;
            shortEntry = 0;
        }
        if (longEntry == 0 && up)
            longEntry = p;
        if (longEntry != 0)
            At(out, outStride, i) = R32((p - longEntry) + bankShort + bankLong);
        // On a down cross the short is already open at this price, and the long result written
        // above replaces its value before being banked.
        if (longEntry != 0 && down) {
            bankLong += p - longEntry;
            longEntry = 0;
        }
        if (shortEntry == 0 && longEntry == 0)
            At(out, outStride, i) = StudyMissing;
        prev = s;
    }
}
