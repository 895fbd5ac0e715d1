// The 36 scan criteria over one symbol's bars. Bar k (1 to n, n the newest) is element k of the
// loaded series; the study routines see it at position k - 1, and a work line holds position p
// in element p + 1 of the work area (element 0 is the slot before the first position, which
// the standard deviation's reference reads as the study engine's Bollinger band does).
#include "news/ScanCriteria.h"

#include <float.h>
#include <string.h>
#include <time.h>

#include "feed/Feed.h"

namespace {

// Byte strides handed to the study routines: B steps from bar to bar, O from one work element to
// the next.
const int B = sizeof(VfmBar);
const int O = sizeof(StudyOutput);

// Parameters, defaults in the catalog's order: kind, selector, MA kind, p1, p2, p3, D.
const int kBuiltIn[SCAN_KINDS][7] = {
    {0, 3, 5, 10, 1, 0, 0},       {1, 3, 5, 10, 1, 0, 0},      {2, 3, 0, 30, 1, 1, 0},
    {3, 3, 0, 30, 1, 1, 0},       {4, 3, 0, 26, 12, 9, 0},     {5, 3, 0, 26, 12, 9, 0},
    {6, 7, 5, 12, 0, 0, 0},       {7, 7, 5, 12, 0, 0, 0},      {8, 3, 0, 9, 18, 0, 0},
    {9, 3, 0, 9, 18, 0, 0},       {10, 3, 0, 18, 10, 10, 0},   {11, 3, 0, 18, 10, 10, 0},
    {12, 3, 0, 18, 1, 0, 0},      {13, 7, 0, 252, 0, 0, 0},    {14, 7, 0, 252, 0, 0, 0},
    {15, 1, 5, 50, 1, 0, 0},      {16, 2, 5, 50, 1, 0, 0},     {17, 7, 0, 20, 0, 0, 0},
    {18, 7, 0, 20, 0, 0, 0},      {19, 7, 5, 14, 30, 0, 0},    {20, 7, 5, 14, 70, 0, 0},
    {21, 3, 0, 14, 0, 0, 0},      {22, 3, 0, 14, 0, 0, 0},     {23, 3, 2, 30, 10, 20, 1},
    {24, 3, 2, 30, 10, 80, 1},    {25, 4, 0, 10, 0, 0, 0},     {26, 3, 0, 50, -15, -5, 0},
    {27, 3, 0, 50, 15, 5, 0},     {28, 3, 0, 0, 0, 0, 0},      {29, 3, 0, 0, 32000, 0, 0},
    {30, 3, 0, 0, 0, 0, 0},       {31, 3, 0, 14, 14, 0, 0},    {32, 3, 0, 14, 14, 0, 0},
    {33, 3, 0, 21, 0, 0, 0},      {34, 3, 0, 2, 0, 0, 0},      {35, 3, 0, 2, 0, 0, 0},
};

// The defaults stay here; scans run on the copy in g_ScanCatalog, which can be changed and then
// restored by ResetScanCatalog.
ScanCriterion BuiltInRecords[SCAN_KINDS];

// Runs once during static initialisation through kCatalogReady. BuiltInScanCriterion also calls it
// if asked before that, and each run puts g_ScanCatalog back to the defaults.
bool FillBuiltIns()
{
    for (int k = 0; k < SCAN_KINDS; k++) {
        ScanCriterion& c = BuiltInRecords[k];
        memset(&c, 0, sizeof c);
        c.nKind = kBuiltIn[k][0];
        c.nField = kBuiltIn[k][1];
        c.nMaKind = kBuiltIn[k][2];
        c.nP1 = kBuiltIn[k][3];
        c.nP2 = kBuiltIn[k][4];
        c.nP3 = kBuiltIn[k][5];
        c.nDays = kBuiltIn[k][6];
        c.nSpare = k <= SCAN_LOSERS ? 2 : 0;
    }
    ResetScanCatalog();
    return true;
}

// Local calendar date as a day number. tm_year counts from 1900 and tm_mon from 0, hence the two
// offsets. The 0 returned on failure makes no bar look old to the age check in EvalScanCriteria.
int TodayFromClock()
{
    time_t t = time(nullptr);
    struct tm* lt = localtime(&t);
    if (!lt)
        return 0;
    tdDayDate d = {};
    d.nYear = lt->tm_year + 1900;
    d.nMonth = lt->tm_mon + 1;
    d.nDay = lt->tm_mday;
    return DateToDayNumber(&d);
}

// One symbol under one criterion: its bars, the work lines and the parameters.
struct Eval {
    const VfmBar* bars;  // element k = bar k
    // Needs n + 1 elements, since element 0 is used as well as those of bars 1 to n.
    StudyOutput* work;
    int n;
    // Points into g_ScanCatalog and is no copy, so a parameter that Evaluate changes stays changed
    // for later symbols.
    ScanCriterion* c;

    // Bar fields as study inputs (position 0 = bar 1).
    const float* Field(int k) const { return &bars[1].fOpen + k; }
    // The price field chosen by the selector, 0 to 5 counted from the open. Anything else, such as
    // the 7 in several defaults, falls back to 3, the close.
    const float* V() const
    {
        int k = c->nField;
        return Field(k >= 0 && k <= 5 ? k : 3);
    }
    const float* H() const { return Field(1); }
    const float* L() const { return Field(2); }
    const float* C() const { return Field(3); }
    const float* Vol() const { return Field(4); }
    // The step of 8 counts floats, so it holds only while a VfmBar is exactly 8 floats long; bar 3
    // is read at V()[16].
    float BarV(int k) const { return V()[(ptrdiff_t)(k - 1) * 8]; }
    float BarH(int k) const { return bars[k].fHigh; }
    float BarL(int k) const { return bars[k].fLow; }
    float BarC(int k) const { return bars[k].fClose; }
    float BarVol(int k) const { return bars[k].fVolume; }

    // Work line w (0 to 3) from position 0, and its value at bar k.
    float* Line(int w) const { return &work[1].second + w; }
    float At(int w, int k) const { return (&work[k].second)[w]; }
    // The slot before position 0 of line w (a series shifted by one position).
    const float* LineBefore(int w) const { return &work[0].second + w; }

    // Kinds outside 1 to 4, among them the 0 and 5 of the defaults, give the simple average. The
    // skip is the number of leading positions that the average leaves out.
    void MovingAverage(int kind, const float* in, int inStride, int period, int skip, float* out) const
    {
        switch (kind) {
        case 1: StudyExponentialMA(in, inStride, n, period, skip, out, O, 0); break;
        case 2: StudySmoothedMA(in, inStride, n, period, skip, out, O, 0); break;
        case 3: StudyWeightedMA(in, inStride, n, period, skip, out, O, 0); break;
        case 4: StudyCenteredMA(in, inStride, n, period, skip, out, O, 0); break;
        default: StudySimpleMA(in, inStride, n, period, skip, out, O, 0); break;
        }
    }
    void MA(const float* in, int inStride, int period, int skip, float* out) const
    {
        MovingAverage(c->nMaKind, in, inStride, period, skip, out);
    }
};

// The days rule: i = 0, 1, ... while i <= D (i < D with bStrictDays) and i < limit, and, for
// tests that read the bar before, while bar n - i - 1 exists. Returns 1 at the first i the test
// holds for.
template <typename F>
int ForDays(const Eval& e, int64_t limit, bool bStrictDays, bool bReadsPrevious, F test)
{
    int64_t days = e.c->nDays;
    // With n = 5 and a test that reads the bar before, the last i is 3: bar 2 is tested against
    // bar 1.
    int64_t last = e.n - (bReadsPrevious ? 2 : 1);  // the largest i whose bars exist
    // With D = 0 the plain form still tests the newest bar, while the strict form tests nothing.
    // The 64-bit counter lets i pass even the largest int D.
    for (int64_t i = 0; bStrictDays ? i < days : i <= days; i++) {
        if (i >= limit || i > last)
            break;
        if (test((int)(e.n - i)))
            return 1;
    }
    return 0;
}

// i = 0 ... count - 1 while i < n.
template <typename F>
int ForCount(const Eval& e, int64_t count, F test)
{
    // Here the count is the number of bars tested, so 0 or less tests none, unlike the D of
    // ForDays.
    for (int64_t i = 0; i < count && i < e.n; i++)
        if (test((int)(e.n - i)))
            return 1;
    return 0;
}

// The target must hold 32 characters. strncpy leaves a long name without a terminator, so the last
// one is set by hand.
void CopyName(char* dst, const char* src)
{
    strncpy(dst, src ? src : "", 31);
    dst[31] = 0;
}

// Kind 0 keeps the p1 highest ratios, kind 1 the p1 lowest; the table is not sorted.
int Rank(int nKind, int nP1, float r, const char* pszSymbol)
{
    ScanResultEntry* t = g_pScanRanking;
    int count = ScanRankCount(nP1);
    if (!t || count == 0)
        return 0;
    bool bGainers = nKind == SCAN_GAINERS;
    for (int j = 0; j < count; j++) {
        // An empty symbol marks a free slot. The newcomer must still beat the starting value that
        // PrepareScanRanking put there.
        if (t[j].szSymbol[0])
            continue;
        if (bGainers ? t[j].fValue < r : t[j].fValue > r) {
            CopyName(t[j].szSymbol, pszSymbol);
            t[j].fValue = r;
            return 1;
        }
    }
    // With no free slot taken, find the weakest entry: the lowest ratio for gainers, the highest
    // for losers. With 1100 and 1050 held, a gainer of 1080 replaces 1050 and one of 1040 is
    // refused. A tie keeps the holder.
    int at = 0;
    float best = bGainers ? kScanGainersSearchStart : 0.0f;
    for (int j = 0; j < count; j++) {
        if (bGainers ? t[j].fValue < best : t[j].fValue > best) {
            best = t[j].fValue;
            at = j;
        }
    }
    if (bGainers ? r > t[at].fValue : r < t[at].fValue) {
        CopyName(t[at].szSymbol, pszSymbol);
        t[at].fValue = r;
        return 1;
    }
    return 0;
}

// Non-ranking kinds hand back their value in entry 0 of the ranking table, so a table must be set
// for the value to be seen; the return code does not depend on it.
void Report(float v)
{
    if (g_pScanRanking)
        g_pScanRanking[0].fValue = v;
}

// Returns 1 when the criterion holds, and 0 when it fails or its parameters do not fit the number
// of bars. The 64-bit copies keep sums such as p1 + p2 from overflowing. They are taken before
// some cases replace a zero parameter, so those cases read c again.
int Evaluate(Eval& e, const char* pszSymbol)
{
    ScanCriterion& c = *e.c;
    const int kind = c.nKind;
    const int64_t n = e.n, p1 = c.nP1, p2 = c.nP2, p3 = c.nP3;
    const int P1 = c.nP1, P2 = c.nP2;
    switch (kind) {
    case 0:
    case 1: {
        if (p2 < 0 || p2 >= n)
            return 0;
        float now = e.BarV(e.n), then = e.BarV(e.n - P2);
        // A zero base is refused before the division. Equal prices fail both kinds, so p2 = 0
        // never passes.
        if (then == 0 || (kind == 0 ? !(now > then) : !(now < then)))
            return 0;
        // A rise from 10 to 11 gives 1100. Going through a volatile float drops any extra
        // precision, so Rank compares like with like against the stored floats.
        volatile float r = (float)((long double)now / then * 1000);
        return Rank(kind, P1, r, pszSymbol);
    }
    case 2:
    case 3: {
        if (p1 > n || p1 < 1)
            return 0;
        // The band in line 0: the average in line 2, the deviation about it in line 1.
        StudySimpleMA(e.V(), B, e.n, P1, 0, e.Line(2), O, 0);
        StudyStdDev(e.n, P1, 0, e.V(), B, e.LineBefore(2), O, e.Line(1), O, 1);
        // Kind 2 takes the lower band, p3 deviations under the average; kind 3 the upper, p2
        // deviations over it.
        long double m = kind == 2 ? -(long double)p3 : (long double)p2;
        for (int k = 1; k <= e.n; k++) {
            float a = e.At(2, k), s = e.At(1, k);
            (&e.work[k].second)[0] = IsStudyMissing(a) || IsStudyMissing(s) ? StudyMissing : (float)(a + m * s);
        }
        // The range is the newest bar's on every day tested; only the band value moves back with
        // k.
        float lo = e.BarL(e.n), hi = e.BarH(e.n);
        return ForDays(e, n - p1, false, false, [&](int k) { return lo < e.At(0, k) && e.At(0, k) < hi; });
    }
    case 4:
    case 5: {
        if (p1 > n || p2 > n || p1 == 0 || p2 == 0 || p3 == 0)
            return 0;
        // M = EMA(p2) - EMA(p1) in line 1, its signal in line 2, G = M - S in line 0.
        StudyExponentialMA(e.V(), B, e.n, P1, 0, e.Line(0), O, 0);
        StudyExponentialMA(e.V(), B, e.n, P2, 0, e.Line(1), O, 0);
        SeriesSubtractInPlace(O, e.Line(1), O, e.Line(0), e.n, 0);
        StudyExponentialMA(e.Line(1), O, e.n, c.nP3, 0, e.Line(2), O, 0);
        SeriesDifference(O, e.Line(1), O, e.Line(2), O, e.Line(0), e.n);
        // Reaching 0 counts as the crossing, so -0.1 then 0 passes kind 4, and a following step
        // from 0 to 0.2 does not count again.
        return ForDays(e, n - p1, false, true, [&](int k) {
            float g0 = e.At(0, k - 1), g1 = e.At(0, k);
            return kind == 4 ? g0 < 0 && g1 >= 0 : g0 > 0 && g1 <= 0;
        });
    }
    case 6:
    case 7:
        if (p1 < 1 || p1 > n)
            return 0;
        StudyMomentum(B, O, e.n, P1, e.C(), e.Line(0));
        return ForDays(e, n - p1, false, true, [&](int k) {
            float a = e.At(0, k - 1), b = e.At(0, k);
            return kind == 6 ? a < 0 && b >= 0 : a > 0 && b <= 0;
        });
    case 8:
    case 9: {
        if (p1 > n || p2 > n || p1 < 1 || p2 < 1)
            return 0;
        e.MA(e.V(), B, P1, 0, e.Line(0));
        e.MA(e.V(), B, P2, 0, e.Line(1));
        // The longer period decides how far back both averages can be compared.
        int64_t limit = n - (p1 > p2 ? p1 : p2);
        return ForDays(e, limit, false, true, [&](int k) {
            float f0 = e.At(0, k - 1), s0 = e.At(1, k - 1), f1 = e.At(0, k), s1 = e.At(1, k);
            return kind == 8 ? f0 < s0 && f1 > s1 : f0 > s0 && f1 < s1;
        });
    }
    case 10:
    case 11: {
        if (p1 > n || p1 < 1 || p2 == 0 || p3 == 0)
            return 0;
        e.MA(e.V(), B, P1, 0, e.Line(1));
        // With an average of 50 and both percentages 10, kind 10 looks at 45 and kind 11 at 55.
        long double f = kind == 10 ? 1 - (long double)p3 / 100 : 1 + (long double)p2 / 100;
        float lo = e.BarL(e.n), hi = e.BarH(e.n);
        return ForDays(e, n - p1, false, false, [&](int k) {
            float a = e.At(1, k);
            if (IsStudyMissing(a))
                return false;
            float v = (float)(a * f);
            return lo < v && v < hi;
        });
    }
    case 12: {
        // The sum keeps the oldest of the p2 bars tested at bar p1 + 1 or later, where the average
        // has its full period.
        if (p1 < 1 || p2 < 0 || p1 + p2 > n)
            return 0;
        e.MA(e.V(), B, P1, 0, e.Line(0));
        float lo = e.BarL(e.n), hi = e.BarH(e.n);
        return ForCount(e, p2, [&](int k) { return lo < e.At(0, k) && e.At(0, k) < hi; });
    }
    case 13:
    case 14:
    case 17:
    case 18: {
        if (p1 < 1 || p1 + 1 > n)
            return 0;
        if (kind == 13 || kind == 14)
            StudyNVI(B, O, e.n, e.C(), e.Vol(), e.Line(0));
        else
            StudyPVI(B, O, e.n, e.C(), e.Vol(), e.Line(0));
        // The index has no value at bar 1: its average starts at bar 2.
        e.MA(e.Line(0), O, P1, 1, e.Line(1));
        bool bUp = kind == 13 || kind == 17;
        return ForDays(e, n - p1, false, true, [&](int k) {
            float x0 = e.At(0, k - 1), a0 = e.At(1, k - 1), x1 = e.At(0, k), a1 = e.At(1, k);
            return bUp ? x0 < a0 && x1 > a1 : x0 > a0 && x1 < a1;
        });
    }
    case 15:
    case 16: {
        if (p2 < 1 || p2 >= n)
            return 0;
        float m = e.BarV(e.n - P2);
        // The window is the p2 bars before the newest, which is left out so that it can be
        // compared with them. Merely equalling the extreme does not pass.
        for (int k = e.n - P2 + 1; k <= e.n - 1; k++) {
            float v = e.BarV(k);
            if (kind == 15 ? v > m : v < m)
                m = v;
        }
        float x = kind == 15 ? e.BarH(e.n) : e.BarL(e.n);
        if (kind == 15 ? !(x > m) : !(x < m))
            return 0;
        Report(x);
        return 1;
    }
    case 19:
    case 20: {
        if (p1 < 1 || p1 > n)
            return 0;
        StudyRSI(B, O, e.n, P1, e.C(), e.Line(0));
        float line = (float)p2;
        // Both sides are strict: with the line at 30, a step from 29 to 31 passes kind 19, but one
        // from 30 to 31 does not.
        return ForDays(e, n - p1, false, true, [&](int k) {
            float a = e.At(0, k - 1), b = e.At(0, k);
            return kind == 19 ? a < line && line < b : a > line && line > b;
        });
    }
    case 21:
    case 22:
        if (p1 < 1 || p1 > n)
            return 0;
        StudyROC(e.V(), B, e.n, P1, e.Line(0), O, 0);
        return ForDays(e, n - p1, false, true, [&](int k) {
            float a = e.At(0, k - 1), b = e.At(0, k);
            return kind == 21 ? a < 0 && b >= 0 : a > 0 && b <= 0;
        });
    case 23:
    case 24: {
        if (p1 < 1 || p2 < 1 || p1 + p2 + 3 > n)
            return 0;
        // Raw %K in line 2, %K (smoothed over 3 from bar p1 + 1) in line 0, %D in line 1.
        StudySlowRawK(B, O, e.n, P1, e.C(), e.H(), e.L(), e.Line(2));
        // Always the smoothed average, whatever the criterion's own MA kind. Each stage skips the
        // positions where its input is not yet filled: p1 for %K, 3 more for %D.
        e.MovingAverage(2, e.Line(2), O, 3, P1, e.Line(0));
        e.MovingAverage(2, e.Line(0), O, P2, P1 + 3, e.Line(1));
        float line = (float)p3;
        // The strict form is used here, so D = 1 tests the newest bar alone.
        return ForDays(e, n - p1, true, true, [&](int k) {
            float k0 = e.At(0, k - 1), d0 = e.At(1, k - 1), k1 = e.At(0, k), d1 = e.At(1, k);
            return kind == 23 ? k0 < d0 && k1 > d1 && k1 < line : k0 > d0 && k1 < d1 && k1 > line;
        });
    }
    case 25: {
        if (p1 < 1 || p1 + 11 >= n)
            return 0;
        StudySimpleMA(e.Vol(), B, e.n, P1, 0, e.Line(0), O, 0);
        // The average includes the newest bar: after nine volumes of 100 and with p1 = 10, the
        // newest must exceed about 159, not 150.
        return e.BarVol(e.n) > 1.5 * (long double)e.At(0, e.n) ? 1 : 0;
    }
    case 26:
    case 27: {
        if (p1 < 1 || p1 >= n)
            return 0;
        e.MA(e.V(), B, P1, 0, e.Line(1));
        // Distance from the average in percent: 42.5 against 50 gives -15. A zero average gives 0
        // instead of a division.
        for (int k = 1; k <= e.n; k++) {
            float a = e.At(1, k);
            float d;
            if (IsStudyMissing(a))
                d = StudyMissing;
            else if (a == 0)
                d = 0;
            else
                d = (float)(((long double)e.BarV(k) - a) / a * 100);
            e.work[k].second = d;
        }
        float lo = (float)p2, hi = (float)p3;
        // For kind 26 with -15 and -5, the steps -20 to -10, -10 to -8 and -20 to -3 pass, while
        // -8 to -10 fails. Kind 27 mirrors this with p2 as the upper bound, except that an
        // unchanged value inside the band also passes.
        return ForDays(e, n - p1, false, true, [&](int k) {
            float a = e.At(0, k - 1), b = e.At(0, k);
            if (kind == 26)
                return (a < lo && b > hi) || (a < b && lo < b && b < hi);
            return (a > lo && b < hi) || (b <= a && hi < b && b < lo);
        });
    }
    case 28:
    case 30: {
        // The 1 is written into the catalog itself and stays there until ResetScanCatalog.
        if (c.nP2 == 0)
            c.nP2 = 1;
        long double floor = (long double)c.nP1 * 10000;
        // Days run from the newest back, so the value reported is that of the latest bar reaching
        // the floor. With p1 = 6 the floor is 60000.
        return ForCount(e, c.nP2, [&](int k) {
            float v = kind == 28 ? e.BarVol(k) : (float)((long double)e.BarC(k) * e.BarVol(k) * 0.01L);
            if (!(v >= floor))
                return false;
            Report(v);
            return true;
        });
    }
    case 29: {
        if (c.nP3 == 0)
            c.nP3 = 1;
        // Both price limits are inclusive, and p3 is the number of bars looked at.
        float lo = (float)c.nP1, hi = (float)c.nP2;
        return ForCount(e, c.nP3, [&](int k) {
            float v = e.BarC(k);
            if (!(lo <= v && v <= hi))
                return false;
            Report(v);
            return true;
        });
    }
    case 31:
    case 32: {
        if (c.nP2 == 0)
            c.nP2 = 1;
        if (p1 < 0 || c.nP1 > e.n)
            return 0;
        // The directional movement is causal: its lines up to bar n - i are those of bars 1 to
        // n - i alone, so one run serves every day. The crossing is of its second line (+DI less
        // -DI) through 0 between the day and the bar before it.
        StudyDirectionalMovement(B, O, e.n, P1, e.H(), e.L(), e.C(), e.Line(1), e.Line(0));
        // Capping the count at n - 1 keeps the bar before in range: with n = 5 the oldest pair is
        // bars 2 and 1.
        return ForCount(e, e.n - 1 < c.nP2 ? e.n - 1 : c.nP2, [&](int k) {
            float a = e.At(0, k - 1), b = e.At(0, k);
            return kind == 31 ? a <= 0 && b > 0 : a >= 0 && b < 0;
        });
    }
    case 33: {
        if (p1 < 1 || p1 + 23 >= n)
            return 0;
        StudyHistVolatility(B, e.n, 21, e.C(), e.Line(1), O, e.Line(0), O);
        StudyHistVolatilityFinish(e.n, 21, 252, e.Line(1), O, e.Line(0), O, 1);
        // For this kind p1 is the lowest volatility that passes; the study's own settings are
        // fixed.
        float floor = (float)p1;
        return ForDays(e, n - p1, false, false, [&](int k) { return e.At(0, k) >= floor; });
    }
    case 34:
    case 35: {
        if (n < 4 || p1 < 1 || p1 > 100)
            return 0;
        StudySAR(B, O, e.n, P1, e.H(), e.L(), e.Line(0));
        // Kind 34 wants the day's range to reach the SAR after a bar lying wholly at or below it:
        // a high of 10 under 11, then a range of 9.5 to 11.2 around 10.8. Kind 35 is the mirror
        // image.
        return ForDays(e, n - p1, false, true, [&](int k) {
            float s = e.At(0, k), s0 = e.At(0, k - 1);
            if (kind == 34)
                return e.BarL(k) < s && s <= e.BarH(k) && e.BarH(k - 1) <= s0;
            return e.BarL(k) <= s && s < e.BarH(k) && e.BarL(k - 1) >= s0;
        });
    }
    default:
        return 0;
    }
}

const bool kCatalogReady = FillBuiltIns();

}  // namespace

ScanCriterion g_ScanCatalog[SCAN_KINDS];
// Set by the caller and may be null. For the ranking kinds it must have room for ScanRankCount(p1)
// entries, otherwise for one.
ScanResultEntry* g_pScanRanking;
// Can be replaced to fix the current day; it is called without a null check.
int (*g_pfnScanToday)() = TodayFromClock;

const ScanCriterion* BuiltInScanCriterion(int nKind)
{
    if (!kCatalogReady)
        FillBuiltIns();
    return nKind >= 0 && nKind < SCAN_KINDS ? &BuiltInRecords[nKind] : nullptr;
}

void ResetScanCatalog()
{
    memcpy(g_ScanCatalog, BuiltInRecords, sizeof g_ScanCatalog);
}

int ScanRankCount(int nP1)
{
    return nP1 < 0 ? 0 : nP1 > SCAN_RANK_ENTRIES ? SCAN_RANK_ENTRIES : nP1;
}

// Must run before the first symbol of a ranking scan, because Rank relies on the empty symbols and
// starting values set here. Other kinds leave the table alone.
void PrepareScanRanking(ScanResultEntry* pTable, int nKind, int nP1)
{
    if (!pTable || (nKind != SCAN_GAINERS && nKind != SCAN_LOSERS))
        return;
    int count = ScanRankCount(nP1);
    for (int j = 0; j < count; j++) {
        memset(pTable[j].szSymbol, 0, sizeof pTable[j].szSymbol);
        pTable[j].fValue = nKind == SCAN_GAINERS ? 0.0f : kScanLosersStart;
    }
}

int EvalScanCriteria(const VfmBar* pSeries, StudyOutput* pWork, int nKind, const char* pszSymbol)
{
    if (nKind < 0 || nKind >= SCAN_KINDS || !pSeries || !pWork)
        return 0;
    int n = (int)VfmBarCount(pSeries);
    if (n < 1)
        return 0;
    // Widened to 64 bits so that a bar dated after today gives a negative age instead of wrapping
    // to a huge one.
    if ((int64_t)g_pfnScanToday() - (int64_t)pSeries[n].uDate > SCAN_MAX_AGE_DAYS)
        return 0;
    switch (nKind) {
    case 0: case 1: case 8: case 9: case 13: case 14: case 17: case 18: case 25: case 31: case 32:
        break;
    default:
        // Clears the value left by the previous symbol, so a failed test reports 0. The ranking
        // kinds are exempt because entry 0 is one of their ranked symbols.
        Report(0);
        break;
    }
    Eval e = {pSeries, pWork, n, &g_ScanCatalog[nKind]};
    return Evaluate(e, pszSymbol);
}
