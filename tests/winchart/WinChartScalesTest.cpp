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

TEST(WinChartScales, VerticalGridLinesAreTwoPixelsAtANewYearOnADayChart) {
    // 60 weekdays across 1 January 2026; time labels at the month starts, as the legend flags them.
    const uint32_t uLast = Day(2026, 2, 20);
    Chart c(600, 300);
    Bars bars(60, uLast);
    for (int j = 1; j <= 60; ++j) bars.Set(j, 10, 11, 9, 10);
    INT_PTR hPane = c.AddPane();
    c.AddSeries(hPane, bars, WCS_LINE, true);
    SetPen(hPane, WCV_NEW_PEN9, kBlue);
    Set(c.hFrame, WCV_FRAME_STYLE, WCF_VGRID);
    Set(c.hFrame, WCV_FRAME_LASTDATE, uLast);
    Set(c.hFrame, WCV_FRAME_BARS, 60);
    Dib dib(600, 300);
    c.Paint(dib);
    WcObject* f = Obj(c.hFrame);
    int jYear = 0, jMonth = 0;
    for (int j = 2; j <= 60; ++j) {
        WcSlot* s = &f->pSlotMap[j];
        if (s->bMonth == s[-1].bMonth) continue;
        s->uFlags |= WCSLOT_LABEL;
        (s->bYear != s[-1].bYear ? jYear : jMonth) = j;
    }
    ASSERT_NE(0, jYear);
    ASSERT_NE(0, jMonth);
    dib.Fill(kWhite);
    WcContext ctx = {};
    ctx.hWnd = c.hWnd;
    ctx.hdc = ctx.hdcMem = dib.Dc();
    ctx.pFrame = f;
    ctx.pSlots = f->pSlotMap;
    ctx.pPane = Obj(hPane);
    ChartLibDrawGrid(&ctx, 0);
    int xYear = f->pSlotMap[jYear].nX, xMonth = f->pSlotMap[jMonth].nX;
    EXPECT_EQ(2, dib.Count(kBlue, xYear - 3, 100, xYear + 4, 101));
    EXPECT_EQ(1, dib.Count(kBlue, xMonth - 3, 100, xMonth + 4, 101));
    EXPECT_EQ(kBlue, dib.At(xMonth, 100));
}

TEST(WinChartScales, TickMarksNameBoxAndALeftScaleWithItsTag) {
    ScaleChart s(WCF_AXES | WCF_TICKS | WCF_NAMEBOX);
    for (int j = 1; j <= 20; ++j) s.bars.Set(j, 0, 0, 0, 20.0f + j % 4);
    SetPen(s.hPane, WCV_NEW_PEN8, kGreen);
    static const char szName[] = "MSFT";
    INT_PTR hGroup = Obj(s.hSeries)->pParent->hSelf;
    Set(hGroup, WCV_TEXT, reinterpret_cast<INT_PTR>(szName));
    Set(hGroup, WCV_TEXTCOLOR, kBlue);
    // A second series on the left scale with its last value shown there.
    Bars left(20, kFriday);
    for (int j = 1; j <= 20; ++j) left.Set(j, 0, 0, 0, 500.0f + j);
    INT_PTR hLeft = s.c.AddSeries(s.hPane, left, WCS_LINE, true);
    SetPen(hLeft, WCV_NEW_PEN7, kGreen);
    Set(hLeft, WCV_SERIES_STYLE, 2);
    Set(hLeft, WCV_SERIES_STYLE, 4, 1);
    s.c.Paint(s.dib);
    const WcObject* f = Obj(s.c.hFrame);
    const WcObject* p = Obj(s.hPane);
    EXPECT_GT(f->nLeftAxis, 0);
    EXPECT_EQ(f->nLeftAxis, f->nStoredLeftAxis);
    EXPECT_EQ(f->nMargin + f->nLeftAxis + 1, f->nPlotLeft);
    EXPECT_STREQ("MSFT", p->szName);
    // Major ticks: a margin long inward from the plot's left edge, in pen 8.
    const WcScale& sc = p->aScale[0];
    int nMajor = 0;
    for (int k = 0; k < sc.nCount; ++k) {
        if (sc.pLabels[k].nKind != 2 || sc.pLabels[k].nY < 9 || sc.pLabels[k].nY > p->nInnerHeight + 9) continue;
        ++nMajor;
        int y = p->nTop + sc.pLabels[k].nY;
        EXPECT_EQ(kGreen, s.dib.At(f->nLeftAxis + 1 + 4, y));
        EXPECT_EQ(kGreen, s.dib.At(f->nNoRightAxis - 4, y));
    }
    EXPECT_GT(nMajor, 0);
    // The name box is centred over the plot at the top, its text in the group's colour.
    RECT rc = p->rcNameBox;
    EXPECT_GT(rc.right, rc.left);
    EXPECT_EQ(0, rc.top);
    int nMid = f->nPlotWidth / 2 + f->nLeftAxis + 9;
    EXPECT_LE(rc.left, nMid);
    EXPECT_GE(rc.right, nMid);
    EXPECT_GT(s.dib.Count(kBlue, rc.left, rc.top, rc.right, rc.bottom), 0);
    // The left tag in the left series' colour, inside the left axis at its last value.
    int y = s.c.ValueY(s.hPane, 520.0f, 1);
    EXPECT_GT(s.dib.Count(kGreen, 1, y - 1, f->nLeftAxis, y + 2), 0);
}

TEST(WinChartScales, AreasFillDownToTheBaselineAndFieldLinesUseTheirPens) {
    {
        ScaleChart s(0);
        Set(s.hSeries, WCV_SERIES_STYLE, WCS_AREA);
        for (int j = 1; j <= 20; ++j) s.bars.Set(j, 0, 0, 0, 10.0f + (j > 10 ? 10 : 0));
        s.c.Paint(s.dib);
        int x = s.c.SlotX(15);
        EXPECT_EQ(kRed, s.dib.At(x, s.c.ValueY(s.hPane, 15.0f)));
        EXPECT_EQ(kRed, s.dib.At(x, s.c.ValueY(s.hPane, 10.5f)));
        EXPECT_EQ(kWhite, s.dib.At(x, s.c.ValueY(s.hPane, 20.0f) - 3));
    }
    ScaleChart s(0);
    Set(s.hSeries, WCV_SERIES_STYLE, WCS_BARS | WCS_FIELDLINES | WCS_HIGH | WCS_LOW | WCS_CLOSE);
    SetPen(s.hSeries, WCV_NEW_PEN8, kGreen);
    SetPen(s.hSeries, WCV_NEW_PEN9, kBlue);
    for (int j = 1; j <= 20; ++j) s.bars.Set(j, 15, 20, 10, 15);
    s.c.Paint(s.dib);
    int x = (s.c.SlotX(8) + s.c.SlotX(9)) / 2;
    EXPECT_EQ(kBlue, s.dib.At(x, s.c.ValueY(s.hPane, 20.0f)));   // "Ask": the high in pen 9
    EXPECT_EQ(kGreen, s.dib.At(x, s.c.ValueY(s.hPane, 10.0f)));  // "Bid": the low in pen 8
    EXPECT_EQ(kRed, s.dib.At(x, s.c.ValueY(s.hPane, 15.0f)));    // "Last": the close in pen 7
}

TEST(WinChartScales, DaySlotsGetTheirGridLevelAndDenseChartsDrawOnePixelYearLines) {
    // 60 weekdays across 1 January 2026 (labels at the months), then 1000 (labels at the years).
    const uint32_t uLast = Day(2026, 2, 20);
    struct {
        int nBars;
        int nLess;       // the levels' offset below state 2
        int nYearWidth;  // the grid line at a new year
    } aCases[] = {{60, 0, 2}, {1000, 4, 1}};
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.nBars);
        Chart c(600, 300);
        Bars bars(k.nBars, uLast);
        for (int j = 1; j <= k.nBars; ++j) bars.Set(j, 10, 11, 9, 10);
        INT_PTR hPane = c.AddPane();
        c.AddSeries(hPane, bars, WCS_LINE, true);
        SetPen(hPane, WCV_NEW_PEN9, kBlue);
        Set(c.hFrame, WCV_FRAME_STYLE, WCF_VGRID);   // no legend row: the grid still follows the labels
        Set(c.hFrame, WCV_FRAME_LASTDATE, uLast);
        Set(c.hFrame, WCV_FRAME_BARS, k.nBars);
        Dib dib(600, 300);
        c.Paint(dib);
        const WcObject* f = Obj(c.hFrame);
        int jYear = 0, nLabels = 0;
        for (int j = 2; j <= k.nBars; ++j) {
            const WcSlot* s = &f->pSlotMap[j];
            bool bYear = s->bYear != s[-1].bYear;
            bool bMonth = s->bMonth != s[-1].bMonth;
            bool bWeek = (s->uFlags & WCSLOT_MONDAY) != 0;
            int nLevel = (bYear ? 8 : bMonth ? 6 : bWeek ? 4 : 2) - k.nLess;
            ASSERT_EQ(nLevel, s->nGridLevel) << j;
            if (s->uFlags & WCSLOT_LABEL) ++nLabels;
            if (bYear && (s->uFlags & WCSLOT_LABEL)) jYear = j;
        }
        ASSERT_NE(0, jYear);
        EXPECT_GT(nLabels, 1);
        int xYear = f->pSlotMap[jYear].nX;
        EXPECT_EQ(k.nYearWidth, dib.Count(kBlue, xYear - 3, 100, xYear + 4, 101));
    }
}

// The price labels are written in the frame's text colour, as the time axis writes its own: a
// pane whose text colour is its background's (a black plot) still shows its prices.
TEST(WinChartScales, PriceLabelsTakeTheFramesTextColour) {
    ScaleChart s(WCF_AXES);
    for (int j = 1; j <= 20; ++j) s.bars.Set(j, 0, 0, 0, 20.0f + j % 4);
    const COLORREF kFrameText = RGB(200, 100, 0), kPaneText = RGB(0, 200, 200);
    Set(s.c.hFrame, WCV_TEXTCOLOR, kFrameText);
    Set(s.hPane, WCV_TEXTCOLOR, kPaneText);
    s.c.Paint(s.dib);
    const WcObject* f = Obj(s.c.hFrame);
    const WcObject* p = Obj(s.hPane);
    ASSERT_LT(f->nNoRightAxis, f->nWidth) << "a right axis";
    const WcScale& sc = p->aScale[0];
    int nLabels = 0;
    for (int k = 0; k < sc.nCount; ++k)
        if (sc.pLabels[k].nKind == 2 && sc.pLabels[k].nLen > 0) ++nLabels;
    ASSERT_GT(nLabels, 0);
    EXPECT_GT(s.dib.Count(kFrameText, f->nNoRightAxis + 1, p->nTop, f->nWidth, p->nTop + p->nInnerHeight), 0)
        << "the labels in the frame's colour";
    EXPECT_EQ(0, s.dib.Count(kPaneText, f->nNoRightAxis + 1, p->nTop, f->nWidth, p->nTop + p->nInnerHeight))
        << "not in the pane's";
}
