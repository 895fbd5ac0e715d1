// The formula study functions over fixture bars served through the series cache's loader: the
// requests they make (symbol, period, bar size, count, range), the values against the study
// engine run directly over the same bars, and "output.txt" in a throw-away folder.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/ChartRecords.h"
#include "charts/FormulaStudy.h"
#include "charts/StudyEngine.h"
#include "support/WinTest.h"

namespace {

struct Load {
    std::string symbol;
    int nPeriod, nBarSize;
};
std::vector<Load> g_Loads;
const int kFixtureBars = 300;

// Daily bars with a wave in the closes, so that the studies have something to measure.
void FillBars(ChartBar* p, int n)
{
    for (int i = 1; i <= n; i++) {
        float c = 50.0f + 10.0f * (float)sin(i / 7.0) + (float)(i % 5);
        p[i] = ChartBar{(uint32_t)(739000 + i), 0, c - 0.5f, c + 1.0f, c - 1.0f, c, (float)(1000 + 10 * i), 0};
    }
}

ChartBar* LoadFixture(const char* pszSymbol, int nPeriod, int nBarSize, int nMax)
{
    g_Loads.push_back(Load{pszSymbol, nPeriod, nBarSize});
    int n = kFixtureBars < nMax ? kFixtureBars : nMax;
    ChartBar* p = VfmAllocBars((uint32_t)n + 2);
    p[0].uDate = (uint32_t)n;
    FillBars(p, n);
    return p;
}

// The value a study gives at a bar back from the newest, over the newest nCount fixture bars.
float Direct(int nStudy, int nCount, int nBack, int nLength1, int nPrice = 3, int nKind = -1)
{
    std::vector<ChartBar> all(kFixtureBars + 2), bars((size_t)nCount + 2);
    FillBars(all.data(), kFixtureBars);
    memcpy(&bars[1], &all[(size_t)(kFixtureBars - nCount + 1)], (size_t)nCount * sizeof(ChartBar));
    bars[0].uDate = (uint32_t)nCount;
    std::vector<StudyOutput> out((size_t)nCount + 2);
    memset(out.data(), 0, out.size() * sizeof(StudyOutput));
    StudyRequest q = {};
    q.bars = bars.data();
    q.out = out.data();
    q.count = nCount;
    q.study = nStudy;
    q.period1 = nLength1;
    q.maKind = nKind;
    q.priceField = nPrice;
    StudyEngine(q);
    return out[(size_t)(nCount - nBack)].main;
}

class FormulaStudyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMathFunctions(functions_);
        RegisterStudyFunctions(functions_);
        g_pfnLoadCachedSeries = LoadFixture;
        g_Loads.clear();
        ClearCachedSeries();
        snprintf(FormulaSymbol, sizeof FormulaSymbol, "IBM");
    }
    void TearDown() override
    {
        ClearCachedSeries();
        g_pfnLoadCachedSeries = nullptr;
        FormulaSymbol[0] = 0;
    }
    double Eval(const char* psz)
    {
        CFormula f;
        f.SetText(psz);
        f.SetFunctionTable(&functions_);
        f.SetFormulaTable(&users_);
        FormulaError e;
        EXPECT_TRUE(f.Evaluate(e)) << psz << ": " << e.nCode << " at " << e.nPosition;
        return f.GetResult();
    }
    kdtest::InstallDir dir_;
    CFormulaFunctions functions_;
    UserFormulaTable users_;
};

TEST_F(FormulaStudyTest, StudyCallsAskForTheirSeriesAndReturnItsValue)
{
    EXPECT_EQ(62, functions_.Count()) << "22 math names and 40 studies";
    double v = Eval("fxRSI(14, \"*\", \"\", \"Daily\", 0, 0)");
    ASSERT_EQ(1u, g_Loads.size());
    EXPECT_EQ("IBM", g_Loads[0].symbol) << "the current formula symbol";
    EXPECT_EQ(CHART_PERIOD_DAILY, g_Loads[0].nPeriod);
    ASSERT_EQ(1, CachedSeriesCount());
    EXPECT_EQ(54, CachedSeriesEntry(0)->nCount) << "length, result bar and 40 extra bars";
    EXPECT_EQ(0, CachedSeriesEntry(0)->nPrePost) << "regular hours";
    float expected = Direct(3, 54, 0, 14);
    ASSERT_FALSE(IsStudyMissing(expected));
    EXPECT_NEAR(expected, v, 1e-4);
    EXPECT_NE(0.0, v);
    // Every call rewrites "output.txt": the main values, newest first.
    std::string out = dir_.Read("output.txt");
    EXPECT_EQ(54, (int)std::count(out.begin(), out.end(), '\n'));
    char sz[32];
    snprintf(sz, sizeof sz, "%f \r\n", expected);  // a text file
    EXPECT_EQ(0u, out.find(sz));

    // A result bar one back.
    ClearCachedSeries();
    v = Eval("fxMovAvg(10, \"last\", \"simple\", \"*\", \"\", \"d\", 1, 0)");
    EXPECT_EQ(11, CachedSeriesEntry(0)->nCount);
    EXPECT_NEAR(Direct(0, 11, 1, 10, 3, 0), v, 1e-4);

    // The periods: I=15 is 15-minute bars; "Weekly" and "w" are the same; after hours.
    struct Case {
        const char* period;
        const char* hours;
        int nPeriod, nBarSize, nPrePost;
    } cases[] = {
        {"I=15", "", CHART_PERIOD_INTRADAY, 15, 0}, {"Weekly", "AfterHours", CHART_PERIOD_WEEKLY, 1, 1},
        {"w", "regular", CHART_PERIOD_WEEKLY, 1, 0}, {"Monthly", "", CHART_PERIOD_MONTHLY, 1, 0},
        {"intraday", "", CHART_PERIOD_INTRADAY, 1, 0}, {"I=", "", CHART_PERIOD_INTRADAY, 1, 0},
    };
    for (const Case& c : cases) {
        ClearCachedSeries();
        g_Loads.clear();
        std::string f = std::string("fxMOM(5, \"*\", \"") + c.hours + "\", \"" + c.period + "\", 0, 0)";
        Eval(f.c_str());
        ASSERT_EQ(1u, g_Loads.size()) << c.period;
        EXPECT_EQ(c.nPeriod, g_Loads[0].nPeriod) << c.period;
        EXPECT_EQ(c.nBarSize, g_Loads[0].nBarSize) << c.period;
        EXPECT_EQ(c.nPrePost, CachedSeriesEntry(0)->nPrePost) << c.period;
    }
}

TEST_F(FormulaStudyTest, ArgumentsFillTheRequest)
{
    // Four trailing numbers give a range; two only the times.
    Eval("fxRSI(14, \"*\", \"\", \"d\", 0, 0, 20260105, 930, 20260301, 1600)");
    const FormulaStudyRequest& r = g_FormulaStudyRequest;
    EXPECT_EQ(20260105, r.nStartDate);
    EXPECT_EQ(930, r.nStartTime);
    EXPECT_EQ(20260301, r.nEndDate);
    EXPECT_EQ(1600, r.nEndTime);
    Eval("fxRSI(14, \"*\", \"\", \"d\", 0, 0, 930, 1600)");
    EXPECT_EQ(0, r.nStartDate);
    EXPECT_EQ(930, r.nStartTime);
    EXPECT_EQ(1600, r.nEndTime);
    EXPECT_EQ(0, r.nEndDate);

    // The layouts and the adjustments.
    Eval("fxBOLDN(20, \"high\", 2, 3, \"*\", \"\", \"d\", 0, 0)");
    EXPECT_EQ(20, r.nLength1);
    EXPECT_EQ("high", r.price);
    EXPECT_EQ(2, r.nLength2);
    EXPECT_EQ(3, r.nLength3);
    EXPECT_EQ(30, r.nExtraBars);
    Eval("fxSlowK(5, 9, \"exponential\", \"*\", \"\", \"d\", 0, 2)");
    EXPECT_EQ(12, r.nExtraBars) << "the greater of 2 and length 2 + 3";
    EXPECT_EQ("exponential", r.maKind);
    EXPECT_EQ(0.0, Eval("fxRSI()")) << "no arguments";

    // The words the study engine is given.
    EXPECT_EQ(5, FormulaPriceIndex("OI"));
    EXPECT_EQ(3, FormulaPriceIndex("Close")) << "not a word of the studies: the last price";
    EXPECT_EQ(3, FormulaAverageKind("Weighted"));
    EXPECT_EQ(-1, FormulaAverageKind("Weigthed"));
}

TEST_F(FormulaStudyTest, TheSymbolArgumentReplacesTheFormulaSymbol)
{
    // A number where the symbol text is expected empties the symbol: no series, 0.
    EXPECT_EQ(0.0, Eval("fxRSI(14, 5, \"\", \"d\", 0, 0)"));
    EXPECT_EQ(0, FormulaSymbol[0]);
    EXPECT_TRUE(g_Loads.empty());
    // "*" after an explicit symbol studies that symbol.
    snprintf(FormulaSymbol, sizeof FormulaSymbol, "IBM");
    double v = Eval("fxRSI(14, \"MSFT\", \"\", \"d\", 0, 0) - fxRSI(14, \"*\", \"\", \"d\", 0, 0)");
    ASSERT_EQ(1u, g_Loads.size()) << "the second call reuses the cached series";
    EXPECT_EQ("MSFT", g_Loads[0].symbol);
    EXPECT_EQ(0.0, v);
    EXPECT_STREQ("MSFT", FormulaSymbol);
    // A study inside a user formula with a math call around it.
    users_.Set("Strength", "fxRSI(arg0, \"*\", \"\", \"d\", 0, 0)");
    EXPECT_NEAR(floor(Direct(3, 54, 0, 14)), Eval("FLOOR(Strength(14))"), 1e-9);
}

} // namespace
