// The scan criteria over hand-made bar series: one table of (kind, parameters, bars, expected
// pass and value), the gainers' ranking, and the crossing criteria on series built to cross at a
// known bar, checked against the study lines at that bar's position.
#include <gtest/gtest.h>

#include <float.h>
#include <string.h>

#include <functional>
#include <vector>

#include "news/ScanCriteria.h"

namespace {

const int kToday = 740100;
int FixedToday() { return kToday; }

// Daily bars from closes, the last one dated lastAge days before today; high and low a quarter
// either side, volume 1000 unless given.
struct Series {
    std::vector<VfmBar> v;
    Series(const std::vector<float>& closes, int lastAge = 0, const std::vector<float>& volumes = {})
    {
        v.assign(closes.size() + 1, VfmBar());
        memset(v.data(), 0, v.size() * sizeof(VfmBar));
        v[0].uDate = (uint32_t)closes.size();
        for (size_t i = 0; i < closes.size(); i++) {
            VfmBar& b = v[i + 1];
            b.uDate = (uint32_t)(kToday - lastAge - (int)(closes.size() - 1 - i));
            b.fOpen = b.fClose = closes[i];
            b.fHigh = closes[i] + 0.25f;
            b.fLow = closes[i] - 0.25f;
            b.fVolume = i < volumes.size() ? volumes[i] : 1000;
        }
    }
    // The first m bars only.
    Series Head(int m) const
    {
        Series s(*this);
        s.v.resize(m + 1);
        s.v[0].uDate = (uint32_t)m;
        return s;
    }
    int Count() const { return (int)v.size() - 1; }
};

std::vector<float> Line(int n, float first, float step)
{
    std::vector<float> c;
    for (int i = 0; i < n; i++)
        c.push_back(first + step * i);
    return c;
}

std::vector<float> Join(std::vector<float> a, const std::vector<float>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ScanCriteriaTest : public ::testing::Test {
protected:
    std::vector<ScanResultEntry> table;
    void SetUp() override
    {
        g_pfnScanToday = FixedToday;
        ResetScanCatalog();
        table.assign(SCAN_RANK_ENTRIES + 1, ScanResultEntry());
        memset(table.data(), 0, table.size() * sizeof(ScanResultEntry));
        g_pScanRanking = table.data();
    }
    void TearDown() override
    {
        g_pScanRanking = nullptr;
        ResetScanCatalog();
    }
    int Eval(const Series& s, int kind, const char* name = "AAA")
    {
        std::vector<StudyOutput> work(s.Count() + 3);
        memset(work.data(), 0, work.size() * sizeof(StudyOutput));
        return EvalScanCriteria(s.v.data(), work.data(), kind, name);
    }
};

TEST_F(ScanCriteriaTest, CatalogRecords)
{
    const ScanCriterion* c = BuiltInScanCriterion(26);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nP1, 50);
    EXPECT_EQ(c->nP2, -15);
    EXPECT_EQ(c->nP3, -5);
    EXPECT_EQ(BuiltInScanCriterion(0)->nSpare, 2);
    EXPECT_EQ(BuiltInScanCriterion(2)->nSpare, 0);
    EXPECT_EQ(BuiltInScanCriterion(23)->nDays, 1);
    EXPECT_EQ(BuiltInScanCriterion(29)->nP2, 32000);
    EXPECT_EQ(BuiltInScanCriterion(36), nullptr);
    EXPECT_EQ(BuiltInScanCriterion(-1), nullptr);
    for (int k = 0; k < SCAN_KINDS; k++) {
        EXPECT_EQ(g_ScanCatalog[k].nKind, k);
        EXPECT_EQ(g_ScanCatalog[k].nUsed, 0);
        EXPECT_EQ(g_ScanCatalog[k].nReserved, 0);
    }
}

// One row: the kind, catalog changes, the series, the expected pass and reported value.
struct Case {
    const char* what;
    int kind;
    std::function<void(ScanCriterion&)> set;
    Series series;
    int pass;
    float value;
};

TEST_F(ScanCriteriaTest, CriteriaTable)
{
    std::vector<float> up22(22, 10.0f), vol22(22, 1000.0f);
    vol22.back() = 1600;
    std::vector<float> vol21(vol22.begin() + 1, vol22.end());
    std::vector<float> up21(21, 10.0f);
    auto none = [](ScanCriterion&) {};
    std::vector<Case> cases = {
        {"last bar 31 days old", 29, none, Series({5, 6}, 31), 0, -1},  // refused before anything is reported
        {"last bar 30 days old", 29, none, Series({5, 6}, 30), 1, 6},
        {"gainer of 5%", 0, none, Series({10.0f, 10.5f}), 1, 1050},
        {"unchanged close", 0, none, Series({10.0f, 10.0f}), 0, 0},
        {"gainer needs p2 < n", 0, none, Series({10.5f}), 0, 0},
        {"loser of 5%", 1, none, Series({10.0f, 9.5f}), 1, 950},
        {"new high reports the high", 15, [](ScanCriterion& c) { c.nP2 = 1; }, Series({10, 11}), 1, 11.25f},
        {"no new high", 15, [](ScanCriterion& c) { c.nP2 = 1; }, Series({11, 10}), 0, 0},
        {"new low reports the low", 16, [](ScanCriterion& c) { c.nP2 = 1; }, Series({11, 10}), 1, 9.75f},
        {"minimum volume 50,000", 28, [](ScanCriterion& c) { c.nP1 = 5; }, Series({1, 2}, 0, {1, 50000}), 1, 50000},
        {"volume below 50,000", 28, [](ScanCriterion& c) { c.nP1 = 5; }, Series({1, 2}, 0, {1, 49999}), 0, 0},
        {"price range built in", 29, none, Series({3, 31999}), 1, 31999},
        {"price above the range", 29, none, Series({3, 32001}), 0, 0},
        {"price range over 2 days", 29, [](ScanCriterion& c) { c.nP1 = 1; c.nP2 = 5; c.nP3 = 2; },
         Series({4, 9}), 1, 4},
        {"turnover 10 x 2000 x 0.01 >= 0", 30, none, Series({10, 10}, 0, {1, 2000}), 1, 200},
        {"turnover below 10,000", 30, [](ScanCriterion& c) { c.nP1 = 1; }, Series({10, 10}, 0, {1, 2000}), 0, 0},
        {"volume surge with 22 bars", 25, none, Series(up22, 0, vol22), 1, 0},
        {"volume surge with 21 bars", 25, none, Series(up21, 0, vol21), 0, 0},
        {"empty series", 29, none, Series({}), 0, -1},
        {"kind outside the catalog", 36, none, Series({5, 6}), 0, 0},
    };
    for (Case& t : cases) {
        SCOPED_TRACE(t.what);
        ResetScanCatalog();
        if (t.kind >= 0 && t.kind < SCAN_KINDS)
            t.set(g_ScanCatalog[t.kind]);
        memset(table.data(), 0, table.size() * sizeof(ScanResultEntry));
        PrepareScanRanking(table.data(), t.kind, t.kind < SCAN_KINDS ? g_ScanCatalog[t.kind].nP1 : 0);
        if (t.kind > 1)
            table[0].fValue = -1;  // a value the criteria must replace
        EXPECT_EQ(Eval(t.series, t.kind), t.pass);
        if (t.kind != 25 && (t.pass || (t.kind != 0 && t.kind != 1 && t.kind < SCAN_KINDS))) {
            EXPECT_FLOAT_EQ(table[0].fValue, t.value);
        }
        if (t.pass && t.kind <= 1) {
            EXPECT_STREQ(table[0].szSymbol, "AAA");
        }
    }
}

TEST_F(ScanCriteriaTest, ZeroDaysTakenAsOneAndKept)
{
    g_ScanCatalog[28].nP1 = 5;
    EXPECT_EQ(Eval(Series({1, 2}, 0, {1, 50000}), 28), 1);
    EXPECT_EQ(g_ScanCatalog[28].nP2, 1);
    EXPECT_EQ(Eval(Series({5, 6}), 29), 1);
    EXPECT_EQ(g_ScanCatalog[29].nP3, 1);
    Eval(Series(Line(30, 10, 1)), 31);
    EXPECT_EQ(g_ScanCatalog[31].nP2, 14);  // only a 0 is replaced
}

TEST_F(ScanCriteriaTest, FourthGainerReplacesTheWeakestOnlyWhenStronger)
{
    g_ScanCatalog[0].nP1 = 3;
    PrepareScanRanking(table.data(), 0, 3);
    EXPECT_EQ(Eval(Series({10, 11}), 0, "A"), 1);   // 1100
    EXPECT_EQ(Eval(Series({10, 13}), 0, "B"), 1);   // 1300
    EXPECT_EQ(Eval(Series({10, 12}), 0, "C"), 1);   // 1200
    EXPECT_EQ(Eval(Series({10, 10.5f}), 0, "D"), 0);  // 1050: below all three
    EXPECT_STREQ(table[0].szSymbol, "A");
    EXPECT_EQ(Eval(Series({10, 14}), 0, "E"), 1);   // 1400 replaces A, the weakest
    EXPECT_STREQ(table[0].szSymbol, "E");
    EXPECT_FLOAT_EQ(table[0].fValue, 1400);
    EXPECT_STREQ(table[1].szSymbol, "B");
    EXPECT_STREQ(table[2].szSymbol, "C");
    EXPECT_EQ(table[3].szSymbol[0], 0);
}

TEST_F(ScanCriteriaTest, LosersKeepTheLowestRatios)
{
    g_ScanCatalog[1].nP1 = 2;
    PrepareScanRanking(table.data(), 1, 2);
    EXPECT_FLOAT_EQ(table[1].fValue, 268435456.0f);
    EXPECT_EQ(Eval(Series({10, 9}), 1, "A"), 1);
    EXPECT_EQ(Eval(Series({10, 8}), 1, "B"), 1);
    EXPECT_EQ(Eval(Series({10, 9.5f}), 1, "C"), 0);
    EXPECT_EQ(Eval(Series({10, 7}), 1, "D"), 1);  // replaces A (900)
    EXPECT_STREQ(table[0].szSymbol, "D");
    EXPECT_STREQ(table[1].szSymbol, "B");
}

TEST_F(ScanCriteriaTest, RankingHeldToTheTable)
{
    // A page file may carry any p1: no more than the table's 2,000 entries are ranked.
    g_ScanCatalog[0].nP1 = 5000;
    PrepareScanRanking(table.data(), 0, 5000);
    table[SCAN_RANK_ENTRIES].fValue = -7;
    char name[16];
    for (int i = 0; i < SCAN_RANK_ENTRIES + 5; i++) {
        snprintf(name, sizeof name, "S%d", i);
        Eval(Series({10, 11}), 0, name);
    }
    EXPECT_STREQ(table[SCAN_RANK_ENTRIES - 1].szSymbol, "S1999");
    EXPECT_EQ(table[SCAN_RANK_ENTRIES].szSymbol[0], 0);
    EXPECT_FLOAT_EQ(table[SCAN_RANK_ENTRIES].fValue, -7);
    EXPECT_EQ(ScanRankCount(-3), 0);
    EXPECT_EQ(ScanRankCount(5000), SCAN_RANK_ENTRIES);
}

// The first bar m (from bar 2) at which the test over a study line of the whole series holds;
// the line is given by position (position p = bar p + 1).
int FirstBar(const std::vector<float>& line, std::function<bool(float, float)> cross, int from)
{
    for (int m = from; m <= (int)line.size(); m++)
        if (cross(line[m - 2], line[m - 1]))
            return m;
    return 0;
}

std::vector<float> RunLine(const Series& s, std::function<void(const VfmBar*, int, float*)> f)
{
    int n = s.Count();
    std::vector<StudyOutput> out(n + 3);
    memset(out.data(), 0, out.size() * sizeof(StudyOutput));
    f(s.v.data() + 1, n, &out[0].main);
    std::vector<float> line;
    for (int i = 0; i < n; i++)
        line.push_back(out[i].main);
    return line;
}

// A crossing criterion passes on the series cut at the crossing bar m, fails one bar earlier,
// fails one bar later with D = 0 and passes one bar later with D = 1.
void ExpectCrossAt(ScanCriteriaTest* t, int kind, const Series& s, int m, std::function<int(const Series&, int)> eval)
{
    SCOPED_TRACE(kind);
    ASSERT_GT(m, 2);
    ASSERT_LT(m, s.Count());
    EXPECT_EQ(eval(s.Head(m), 0), 1);
    EXPECT_EQ(eval(s.Head(m - 1), 0), 0);
    EXPECT_EQ(eval(s.Head(m + 1), 0), 0);
    EXPECT_EQ(eval(s.Head(m + 1), 1), 1);
    (void)t;
}

const int S = sizeof(VfmBar), W = sizeof(StudyOutput);

// The MACD histogram of the built-in record: EMA(12) - EMA(26), less its 9-bar EMA.
void MacdLine(const VfmBar* b, int n, float* out)
{
    std::vector<float> a(n), c(n), m(n), sig(n);
    StudyExponentialMA(&b->fClose, S, n, 26, 0, a.data(), 4, 0);
    StudyExponentialMA(&b->fClose, S, n, 12, 0, c.data(), 4, 0);
    for (int i = 0; i < n; i++)
        m[i] = c[i] - a[i];
    StudyExponentialMA(m.data(), 4, n, 9, 0, sig.data(), 4, 0);
    for (int i = 0; i < n; i++)
        out[i * 4] = m[i] - sig[i];
}

TEST_F(ScanCriteriaTest, CrossingsAtAKnownBar)
{
    // Falling for 40 bars, then rising steeply: every "buy" line turns up after bar 40.
    Series vee(Join(Line(40, 100, -1), Line(30, 62, 3)));
    auto eval = [&](int kind) {
        return [this, kind](const Series& s, int days) {
            g_ScanCatalog[kind].nDays = days;
            return Eval(s, kind);
        };
    };
    // MACD through 0.
    std::vector<float> g = RunLine(vee, MacdLine);
    int mMacd = FirstBar(g, [](float a, float b) { return a < 0 && b >= 0; }, 28);
    ExpectCrossAt(this, 4, vee, mMacd, eval(4));
    // Moving averages of 9 and 18 bars.
    std::vector<float> diff = RunLine(vee, [](const VfmBar* b, int n, float* out) {
        std::vector<float> f(n), sl(n);
        StudySimpleMA(&b->fClose, S, n, 9, 0, f.data(), 4, 0);
        StudySimpleMA(&b->fClose, S, n, 18, 0, sl.data(), 4, 0);
        for (int i = 0; i < n; i++)
            out[i * 4] = i < 17 ? -1 : f[i] - sl[i];
    });
    int mMa = FirstBar(diff, [](float a, float b) { return a < 0 && b > 0; }, 20);
    ExpectCrossAt(this, 8, vee, mMa, eval(8));
    // RSI over 14 bars through 30.
    std::vector<float> rsi = RunLine(vee, [](const VfmBar* b, int n, float* out) {
        StudyRSI(S, W, n, 14, &b->fClose, out);
    });
    int mRsi = FirstBar(rsi, [](float a, float b) { return a < 30 && b > 30; }, 16);
    ExpectCrossAt(this, 19, vee, mRsi, eval(19));
    // Momentum and rate of change through 0.
    int mMo = FirstBar(RunLine(vee, [](const VfmBar* b, int n, float* out) {
        StudyMomentum(S, W, n, 12, &b->fClose, out);
    }), [](float a, float b) { return a < 0 && b >= 0; }, 14);
    ExpectCrossAt(this, 6, vee, mMo, eval(6));
    int mRoc = FirstBar(RunLine(vee, [](const VfmBar* b, int n, float* out) {
        StudyROC(&b->fClose, S, n, 14, out, W, 0);
    }), [](float a, float b) { return a < 0 && b >= 0; }, 16);
    ExpectCrossAt(this, 21, vee, mRoc, eval(21));
    // +DI less -DI through 0.
    int mDmi = FirstBar(RunLine(vee, [](const VfmBar* b, int n, float* out) {
        std::vector<StudyOutput> dx(n + 1);
        StudyDirectionalMovement(S, W, n, 14, &b->fHigh, &b->fLow, &b->fClose, &dx[0].second, out);
    }), [](float a, float b) { return a <= 0 && b > 0; }, 16);
    ExpectCrossAt(this, 31, vee, mDmi, [this](const Series& s, int days) {
        g_ScanCatalog[31].nP2 = days + 1;  // the DMI criteria count their days in p2
        return Eval(s, 31);
    });
    // And the falling legs of the same lines, for the "sell" kinds.
    Series peak(Join(Line(40, 20, 1), Line(30, 58, -3)));
    std::vector<float> g2 = RunLine(peak, MacdLine);
    ExpectCrossAt(this, 5, peak, FirstBar(g2, [](float a, float b) { return a > 0 && b <= 0; }, 28), eval(5));
}

TEST_F(ScanCriteriaTest, ParabolicSarFlips)
{
    // A steady rise, then a bar that reaches down through the stop: the sell signal is that bar.
    std::vector<float> closes = Line(20, 10, 1);
    Series s(closes);
    VfmBar drop = s.v.back();
    drop.uDate++;
    drop.fHigh = closes.back() + 0.25f;
    drop.fLow = 0.5f;
    drop.fClose = drop.fOpen = 1;
    s.v.push_back(drop);
    VfmBar after = drop;
    after.uDate++;
    after.fHigh = 1.25f;
    after.fLow = 0.75f;
    s.v.push_back(after);
    s.v[0].uDate = (uint32_t)(s.v.size() - 1);
    for (VfmBar& b : s.v)
        if (&b != &s.v[0])
            b.uDate = b.uDate - 2;  // the newest bar today
    int m = 21;
    g_ScanCatalog[35].nDays = 0;
    EXPECT_EQ(Eval(s.Head(m), 35), 1);
    EXPECT_EQ(Eval(s.Head(m - 1), 35), 0);
    EXPECT_EQ(Eval(s.Head(m + 1), 35), 0);
    g_ScanCatalog[35].nDays = 1;
    EXPECT_EQ(Eval(s.Head(m + 1), 35), 1);
    EXPECT_EQ(Eval(s.Head(m), 34), 0);
}

TEST_F(ScanCriteriaTest, StochasticsCountDaysStrictly)
{
    // A long fall, a strong bounce, a drop that takes %K under %D and a slow turn up: %K crosses
    // above %D while still below 20.
    std::vector<float> c = Join(Line(40, 100, -2), {40, 50, 55, 58, 23, 22, 22, 22, 22, 23, 24, 25, 26, 28, 30, 32});
    Series s(c);
    int hit = 0;
    for (int m = 36; m <= s.Count(); m++) {
        g_ScanCatalog[23].nDays = 1;
        if (Eval(s.Head(m), 23)) {
            hit = m;
            break;
        }
    }
    ASSERT_GT(hit, 0) << "no crossing built";
    g_ScanCatalog[23].nDays = 0;  // D = 0: the loop never runs
    EXPECT_EQ(Eval(s.Head(hit), 23), 0);
    g_ScanCatalog[23].nDays = 1;  // D = 1: only the last bar
    EXPECT_EQ(Eval(s.Head(hit + 1), 23), 0);
    g_ScanCatalog[23].nDays = 2;
    EXPECT_EQ(Eval(s.Head(hit + 1), 23), 1);
}

TEST_F(ScanCriteriaTest, BandsCompareTheLastBarsRange)
{
    // Flat closes: the average lies inside the last bar's range, so kinds 12 and the envelopes
    // with 0% pass, and a 10% envelope does not.
    Series flat(std::vector<float>(40, 50.0f));
    EXPECT_EQ(Eval(flat, 12), 1);
    g_ScanCatalog[10].nP3 = 10;
    EXPECT_EQ(Eval(flat, 10), 0);
    g_ScanCatalog[10].nP3 = 0;
    EXPECT_EQ(Eval(flat, 10), 0);  // p3 = 0 is refused
    // A flat series has no deviation: the Bollinger bands are the average.
    EXPECT_EQ(Eval(flat, 2), 1);
    EXPECT_EQ(Eval(flat, 3), 1);
    EXPECT_EQ(Eval(flat.Head(29), 2), 0);  // p1 = 30 bars needed
}

TEST_F(ScanCriteriaTest, BadParametersNeverReadOutsideTheSeries)
{
    Series s(Line(10, 10, 1));
    const int kinds[] = {0, 2, 4, 6, 8, 10, 12, 13, 15, 19, 21, 23, 25, 26, 28, 29, 30, 31, 33, 34};
    const int values[] = {-100000, -1, 0, 1, 9, 10, 11, 100000};
    for (int k : kinds)
        for (int v : values) {
            ResetScanCatalog();
            g_ScanCatalog[k].nP1 = v;
            g_ScanCatalog[k].nP2 = v;
            g_ScanCatalog[k].nP3 = v;
            g_ScanCatalog[k].nDays = v;
            g_ScanCatalog[k].nField = v;
            g_ScanCatalog[k].nMaKind = v;
            PrepareScanRanking(table.data(), k, v);
            int r = Eval(s, k);
            EXPECT_TRUE(r == 0 || r == 1) << k << " " << v;
        }
}

}  // namespace
