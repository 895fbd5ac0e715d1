// Value scales: the nice steps, the top and range on the price steps, the labels with the grid
// at them, and the axes and last-value tags that frame style bit 4 switches.
#include <gtest/gtest.h>

#include "WinChartTestSupport.h"

using namespace wctest;

namespace {
const uint32_t kFriday = Day(2026, 3, 6);
}

TEST(WinChartScales, NiceSteps) {
    struct {
        float fWanted, fSmallest;
        int nFraction;
        float fStep;
    } aCases[] = {
        {0.37f, 0.01f, 0, 0.5f}, {0.13f, 0.01f, 0, 0.2f}, {3.7f, 0.01f, 0, 5.0f},  {12.0f, 0.01f, 0, 20.0f},
        {0.3f, 0.125f, 3, 0.5f}, {10.0f, 0.01f, 0, 20.0f}, {100.0f, 0.01f, 0, 200.0f}, {0.001f, 0.01f, 0, 0.01f},
        {0.02f, 0.01f, 0, 0.025f}, {0.05f, 0.125f, 3, 0.25f}, {1.0f, 1.0f, 0, 2.0f},   {150.0f, 1.0f, 0, 200.0f},
    };
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.fWanted);
        EXPECT_FLOAT_EQ(k.fStep, ChartLibNiceStep(k.fWanted, k.fSmallest, k.nFraction));
    }
}

namespace {

struct ScaleChart {
    Chart c;
    Bars bars;
    INT_PTR hPane, hSeries;
    Dib dib;
    ScaleChart(int nStyle, int n = 20) : c(400, 300), bars(n, kFriday), dib(400, 300) {
        hPane = c.AddPane();
        hSeries = c.AddSeries(hPane, bars, WCS_LINE, true);
        SetPen(hSeries, WCV_NEW_PEN7, kRed);
        SetPen(hPane, WCV_NEW_PEN9, kBlue);
        Set(hPane, WCV_PANE_FORMAT, 0x0200);
        Set(hSeries, WCV_SERIES_STYLE, 4, 1);  // show the last value on the axis
        Set(c.hFrame, WCV_FRAME_STYLE, nStyle);
        Set(c.hFrame, WCV_FRAME_LASTDATE, kFriday);
        Set(c.hFrame, WCV_FRAME_BARS, n);
    }
};

}  // namespace

TEST(WinChartScales, TopAndBottomLandOnThePriceStep) {
    {
        ScaleChart s(WCF_AXES);
        for (int j = 1; j <= 20; ++j) s.bars.Set(j, 0, 0, 0, 10.0f + (j % 6) * 0.01f);
        s.c.Paint(s.dib);
        const WcScale& sc = Obj(s.hPane)->aScale[0];
        EXPECT_NEAR(10.06, sc.fTop, 1e-5);
        EXPECT_NEAR(9.99, sc.fTop - sc.fRange, 1e-5);
    }
    // Without data: top s, bottom -s, and no label above the top.
    ScaleChart e(WCF_AXES);
    e.c.Paint(e.dib);
    const WcScale& se = Obj(e.hPane)->aScale[0];
    EXPECT_FLOAT_EQ(0.01f, se.fTop);
    EXPECT_FLOAT_EQ(0.02f, se.fRange);
    for (int k = 0; k < se.nCount; ++k) EXPECT_GE(se.pLabels[k].nY, 9);
}

TEST(WinChartScales, GridRowsLieExactlyAtTheMajorLabels) {
    ScaleChart s(WCF_AXES | WCF_HGRID);
    for (int j = 1; j <= 20; ++j) s.bars.Set(j, 0, 0, 0, 100.0f + j);
    s.c.Paint(s.dib);
    const WcObject* f = Obj(s.c.hFrame);
    const WcObject* p = Obj(s.hPane);
    const WcScale& sc = p->aScale[0];
    int nMajor = 0;
    int x = f->nMargin + f->nStoredLeftAxis + 2;  // inside the plot, left of the first bar
    std::vector<bool> abGrid(300, false);
    for (int k = 0; k < sc.nCount; ++k) {
        if (sc.pLabels[k].nKind != 2) continue;
        ++nMajor;
        int y = p->nTop + sc.pLabels[k].nY;
        abGrid[y] = true;
        EXPECT_EQ(kBlue, s.dib.At(x, y)) << sc.pLabels[k].szText;
        EXPECT_NE(0, sc.pLabels[k].nLen);
    }
    EXPECT_GE(nMajor, 3);
    for (int y = p->nTop + 10; y < p->nBottom - 10; ++y)
        if (!abGrid[y]) { EXPECT_NE(kBlue, s.dib.At(x, y)) << y; }
    // Labels are the step's multiples formatted with the pane's format word.
    EXPECT_GT(f->nRightAxis, 0);
    EXPECT_EQ(f->rc.right - f->nRightAxis, f->nNoRightAxis);
}

TEST(WinChartScales, StyleBitFourSwitchesTheAxesAndTags) {
    for (bool bAxes : {true, false}) {
        SCOPED_TRACE(bAxes);
        ScaleChart s(bAxes ? WCF_AXES : 0);
        for (int j = 1; j <= 20; ++j) s.bars.Set(j, 0, 0, 0, 50.0f + j % 3);
        s.c.Paint(s.dib);
        const WcObject* f = Obj(s.c.hFrame);
        int nRightOfPlot = s.dib.Count(kRed, f->nNoRightAxis, 0, 400, 300);
        if (bAxes) {
            EXPECT_GT(f->nRightAxis, 0);
            EXPECT_GT(nRightOfPlot, 0) << "the last-value tag in the series' colour";
            // The tag sits at the last value's y (the newest record holds 52).
            int y = s.c.ValueY(s.hPane, 52.0f);
            EXPECT_GT(s.dib.Count(kRed, f->nNoRightAxis, y - 1, 400, y + 2), 0);
            EXPECT_EQ(0, s.dib.Count(kRed, f->nNoRightAxis, y + 30, 400, 300));
        } else {
            EXPECT_EQ(0, f->nRightAxis);
            EXPECT_EQ(0, f->nLeftAxis);
            EXPECT_EQ(400, f->nNoRightAxis);
            EXPECT_EQ(0, s.dib.Count(kRed, f->nNoRightAxis - f->nMargin + 1, 0, 400, 300));
        }
    }
}

TEST(WinChartScales, TheLabelListHoldsWhatThePaneHeightAllows) {
    ScaleChart s(WCF_AXES);
    for (int j = 1; j <= 20; ++j) s.bars.Set(j, 0, 0, 0, 10.0f + j);
    s.c.Paint(s.dib);
    const WcObject* p = Obj(s.hPane);
    int nText = p->nLabelTextHeight;
    ASSERT_GT(nText, 0);
    EXPECT_EQ(p->nInnerHeight * 5 / nText + 150, p->aScale[0].nCapacity);
    // Labels are in order down the pane and inside it.
    int yLast = -1;
    for (int k = 0; k < p->aScale[0].nCount; ++k) {
        EXPECT_GT(p->aScale[0].pLabels[k].nY, yLast);
        yLast = p->aScale[0].pLabels[k].nY;
        EXPECT_LE(yLast, p->nBottom - p->nTop);
    }
}
