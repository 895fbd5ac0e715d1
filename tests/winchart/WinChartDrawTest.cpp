// Layout and drawing read back from a DIB section: the frame's and panes' places, bars and
// candles at their slot x and value y, histogram baselines, up/down colouring, the strip of a
// redraw, and the value scales with their grid, axes and tags.
#include <gtest/gtest.h>

#include "WinChartTestSupport.h"

using namespace wctest;

namespace {
const uint32_t kFriday = Day(2026, 3, 6);
}

// ---- layout ----

TEST(WinChartLayout, FramesLieAtTheirPercentOfTheClientArea) {
    struct {
        int nLeft, nTop, nWidth, nHeight;
        RECT rc;
    } aCases[] = {
        {50, 50, 50, 50, {200, 150, 400, 300}},
        {50, 0, 50, 100, {200, 0, 400, 300}},
        {0, 0, 100, 100, {0, 0, 400, 300}},
        {25, 10, 33, 33, {100, 30, 232, 129}},
    };
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.nLeft * 1000 + k.nWidth);
        Chart c(400, 300);
        Bars bars(5, kFriday);
        for (int i = 1; i <= 5; ++i) bars.Set(i, 10, 11, 9, 10);
        INT_PTR hPane = c.AddPane();
        c.AddSeries(hPane, bars, 0x200);
        Set(c.hFrame, WCV_FRAME_LASTDATE, kFriday);
        Set(c.hFrame, WCV_FRAME_BARS, 5);
        ChartLibProc(c.hFrame, WC_FRAME_ORIGIN, k.nLeft, k.nTop);
        ChartLibProc(c.hFrame, WC_FRAME_SIZE, k.nWidth, k.nHeight);
        Dib dib(400, 300);
        ASSERT_EQ(0, c.Paint(dib));
        const WcObject* f = Obj(c.hFrame);
        EXPECT_EQ(k.rc.left, f->rc.left);
        EXPECT_EQ(k.rc.top, f->rc.top);
        EXPECT_EQ(k.rc.right, f->rc.right);
        EXPECT_EQ(k.rc.bottom, f->rc.bottom);
        // The pane bitmap covers the frame and nothing outside it (its bottom row may reach one
        // pixel past the plot, as the pane's bottom is the plot's end plus one).
        int xIn = (k.rc.left + k.rc.right) / 2, yIn = (k.rc.top + k.rc.bottom) / 2;
        EXPECT_EQ(kWhite, dib.At(xIn, yIn + 3));
        if (k.rc.left > 0) { EXPECT_EQ(kFill, dib.At(k.rc.left - 1, yIn)); }
        if (k.rc.top > 0) { EXPECT_EQ(kFill, dib.At(xIn, k.rc.top - 1)); }
        if (k.rc.right < 400) { EXPECT_EQ(kFill, dib.At(k.rc.right, yIn)); }
        EXPECT_NE(kFill, dib.At(k.rc.left, k.rc.top));
    }
}

TEST(WinChartLayout, PanesShareThePlotHeightByTheirShares) {
    struct {
        int nShareA, nShareB;
        int nSum, nSplit;
    } aCases[] = {
        {300, 100, 400, 300},  // shares 300 and 100 over 400: the split at 300
        {100, 100, 200, 200},
        {300, 200, 500, 240},  // three fifths of 400
    };
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.nShareA);
        Chart c(300, 400);
        INT_PTR a = c.AddPane(), b = c.AddPane();
        Set(a, WCV_PANE_SHARE, k.nShareA);
        Set(b, WCV_PANE_SHARE, k.nShareB);
        EXPECT_EQ(k.nSum, Obj(c.hFrame)->nShareSum);
        Dib dib(300, 400);
        c.Paint(dib);
        EXPECT_EQ(0, Obj(a)->nTopOffset);
        EXPECT_EQ(k.nSplit, Obj(a)->nBottomOffset);
        EXPECT_EQ(k.nSplit, Obj(b)->nTopOffset);
        EXPECT_EQ(400, Obj(b)->nBottomOffset);
        EXPECT_EQ(k.nSplit - 18, Obj(a)->nInnerHeight);
        // The second pane's outline starts on the split row.
        EXPECT_EQ(RGB(0, 0, 0), dib.At(150, k.nSplit));
        EXPECT_EQ(kWhite, dib.At(150, k.nSplit + 2));
    }
}

TEST(WinChartLayout, ADrawWithoutAFrameOrForAnUnknownControlDoesNothing) {
    Chart c(200, 100);
    Dib dib(200, 100);
    HWND hOther = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(hOther), WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(1, ChartLibProc(reinterpret_cast<INT_PTR>(c.hWnd), WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(-1, ChartLibPaintToDC(hOther, dib.Dc(), TRUE));
    ChartLibProc(c.hFrame, WC_FREE_OBJECT, 0, 0);
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(c.hWnd), WM_ERASEBKGND, 0, 0));
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(c.hWnd), WM_PAINT, 0, 0));
    EXPECT_EQ(-1, c.Paint(dib));
    EXPECT_EQ(200 * 100, dib.Count(kFill, 0, 0, 200, 100));
    DestroyWindow(hOther);
}

// ---- bars and candles ----

namespace {

// One pane over the whole window, style 0 (no axes), n bars ending on a Friday, series pens red
// (7) and green (8).
struct BarChart {
    Chart c;
    Bars bars;
    INT_PTR hPane, hSeries;
    Dib dib;
    BarChart(int w, int h, int n, int nStyle, bool bValues = false) : c(w, h), bars(n, kFriday), dib(w, h) {
        hPane = c.AddPane();
        hSeries = c.AddSeries(hPane, bars, nStyle, bValues);
        SetPen(hSeries, WCV_NEW_PEN7, kRed);
        SetPen(hSeries, WCV_NEW_PEN8, kGreen);
        Set(c.hFrame, WCV_FRAME_LASTDATE, kFriday);
        Set(c.hFrame, WCV_FRAME_BARS, n);
    }
    int Y(float v) const { return c.ValueY(hPane, v); }
};

}  // namespace

TEST(WinChartBars, BarWidthsFollowThePixelsPerBar) {
    // P = (400 - 18) / (n + 1): 11 bars give 31.8 (half width 10, thickness 3), 41 give 9.1
    // (half width 3, thickness 0), 400 give below 1 (a single line, no ticks).
    struct {
        int n, h, t;
    } aCases[] = {{11, 10, 3}, {41, 3, 0}, {400, 0, 0}};
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.n);
        BarChart b(400, 300, k.n, WCS_BARS | WCS_OPEN | WCS_HIGH | WCS_LOW | WCS_CLOSE);
        int j = k.n - 1;  // one bar, in the slot before the newest
        b.bars.Set(j, 12, 20, 10, 18);
        b.c.Paint(b.dib);
        int x = b.c.SlotX(j);
        int yH = b.Y(20), yL = b.Y(10), yO = b.Y(12), yC = b.Y(18), yMid = (yH + yL) / 2;
        EXPECT_FLOAT_EQ(20.01f, Obj(b.hPane)->aScale[0].fTop);
        EXPECT_EQ(kRed, b.dib.At(x, yH));
        EXPECT_EQ(kRed, b.dib.At(x, yL));
        EXPECT_EQ(kRed, b.dib.At(x, yMid));
        EXPECT_EQ(kWhite, b.dib.At(x, yH - 2));
        EXPECT_EQ(kWhite, b.dib.At(x, yL + 2));
        if (k.t > 0) {
            EXPECT_EQ(kRed, b.dib.At(x + k.t, yMid));
            EXPECT_EQ(kWhite, b.dib.At(x + k.t + 1, yMid));
            EXPECT_EQ(kRed, b.dib.At(x - k.h, yO));
            EXPECT_EQ(kRed, b.dib.At(x - k.h, yO + k.t));
            EXPECT_EQ(kRed, b.dib.At(x + k.h, yC));
            EXPECT_EQ(kWhite, b.dib.At(x + k.h, yO));
            EXPECT_EQ(kWhite, b.dib.At(x - k.h, yC));
        } else if (k.h > 0) {
            EXPECT_EQ(kWhite, b.dib.At(x + 1, yMid));
            EXPECT_EQ(kRed, b.dib.At(x - k.h, yO));
            EXPECT_EQ(kRed, b.dib.At(x + k.h, yC));
            EXPECT_EQ(kWhite, b.dib.At(x + k.h, yO));
        } else {
            EXPECT_EQ(kWhite, b.dib.At(x - 1, yO));
            EXPECT_EQ(kWhite, b.dib.At(x + 1, yC));
        }
    }
}

TEST(WinChartBars, CandlesUpHollowInPenEightDownFilledInPenSevenAndTheirFlags) {
    // 11 bars: half width 10, thickness 3. Slot 5 rises (12 to 18), slot 8 falls (18 to 12).
    struct {
        int nFlags;
        COLORREF clrUpBand, clrUpInside, clrDownInside;
    } aCases[] = {
        {0, kGreen, kWhite, kRed},
        {WCC_DOWN_FRAMEBRUSH, kGreen, kWhite, kWhite},
        {WCC_SWAP, kRed, kWhite, kGreen},
        {WCC_SWAP | WCC_DOWN_FRAMEBRUSH, kWhite, kWhite, kGreen},
    };
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.nFlags);
        BarChart b(400, 300, 11, WCS_BARS | WCS_CANDLES | 0xF);
        Set(b.hSeries, WCV_SERIES_CANDLE, k.nFlags);
        b.bars.Set(5, 12, 20, 10, 18);
        b.bars.Set(8, 18, 20, 10, 12);
        b.c.Paint(b.dib);
        int xUp = b.c.SlotX(5), xDown = b.c.SlotX(8);
        int yBody = b.Y(15), yTop = b.Y(18), yBottom = b.Y(12);
        // Up: outline in pen 8, a band of the up brush inside it, hollow in the frame's brush.
        EXPECT_EQ(kGreen, b.dib.At(xUp - 10, yBody));
        EXPECT_EQ(kGreen, b.dib.At(xUp + 10, yBody));
        EXPECT_EQ(kGreen, b.dib.At(xUp, yTop - 3));
        EXPECT_EQ(k.clrUpBand, b.dib.At(xUp - 8, yBody));
        EXPECT_EQ(k.clrUpInside, b.dib.At(xUp, yBody));
        // Down: outline in pen 7, filled with the down brush.
        EXPECT_EQ(kRed, b.dib.At(xDown - 10, yBody));
        EXPECT_EQ(kRed, b.dib.At(xDown, yBottom + 3));
        EXPECT_EQ(k.clrDownInside, b.dib.At(xDown, yBody));
        EXPECT_EQ(k.clrDownInside, b.dib.At(xDown - 8, yBody));
        // Wicks above the bodies.
        EXPECT_EQ(kGreen, b.dib.At(xUp - 3, b.Y(19.5f)));
        EXPECT_EQ(kRed, b.dib.At(xDown - 3, b.Y(19.5f)));
        EXPECT_EQ(kWhite, b.dib.At(xUp - 5, b.Y(19.5f)));
    }
}

TEST(WinChartBars, HistogramBaselinesAndUpDownColouring) {
    struct {
        float fLow, fHigh;
        int nExtra;
        int nBase;  // -1: at the value 0; 1: the bottom; 2: the middle
    } aCases[] = {
        {-5, 5, 0, -1},
        {10, 20, 0, 1},
        {10, 20, WCS_MIDBASE, 2},
    };
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.nBase * 100 + static_cast<int>(k.fLow));
        BarChart b(400, 300, 41, WCS_HISTOGRAM | k.nExtra, true);
        b.bars.Set(10, 0, 0, 0, k.fLow);
        b.bars.Set(20, 0, 0, 0, k.fHigh);
        b.c.Paint(b.dib);
        const WcObject* p = Obj(b.hPane);
        float T = p->aScale[0].fTop, R = p->aScale[0].fRange;
        int nInner = p->nInnerHeight;
        int nBase = k.nBase == -1 ? static_cast<int>(T * nInner / R) : k.nBase == 1 ? nInner : nInner / 2;
        // The line runs from the baseline to the value, its end pixel excluded.
        int x = b.c.SlotX(20), yTop = b.Y(k.fHigh);
        EXPECT_EQ(kRed, b.dib.At(x, yTop + 1));
        EXPECT_EQ(kRed, b.dib.At(x, 9 + nBase - 1));
        EXPECT_EQ(kWhite, b.dib.At(x, yTop - 1));
        if (nBase + 9 + 2 < b.Y(k.fLow)) { EXPECT_EQ(kWhite, b.dib.At(x, 9 + nBase + 2)); }
    }
    // Up/down colouring: a histogram bar whose close is at or above the one before in pen 7,
    // below it in pen 8.
    BarChart b(400, 300, 41, WCS_HISTOGRAM | WCS_UPDOWN, true);
    for (int j = 1; j <= 41; ++j) b.bars.Set(j, 0, 0, 0, 10);
    b.bars.Set(30, 0, 0, 0, 12);
    b.bars.Set(31, 0, 0, 0, 11);
    b.bars.Set(32, 0, 0, 0, 11);
    b.c.Paint(b.dib);
    EXPECT_EQ(kRed, b.dib.At(b.c.SlotX(30), b.Y(11.5f)));
    EXPECT_EQ(kGreen, b.dib.At(b.c.SlotX(31), b.Y(10.5f)));
    EXPECT_EQ(kRed, b.dib.At(b.c.SlotX(32), b.Y(10.5f)));
}

TEST(WinChartBars, NoValueIsNeverDrawnAndAnOnlyValueDrawsNoSegment) {
    for (int nValued : {0, 1}) {
        SCOPED_TRACE(nValued);
        BarChart b(400, 300, 20, WCS_LINE | WCS_HISTOGRAM | WCS_XMARK, true);
        if (nValued) b.bars.Set(10, 0, 0, 0, 15);
        b.c.Paint(b.dib);
        int nRed = b.dib.Count(kRed, 0, 0, 400, 300);
        if (!nValued) {
            EXPECT_EQ(0, nRed);
        } else {
            // The histogram of the one value and its mark, nothing along a line.
            int x = b.c.SlotX(10);
            EXPECT_EQ(nRed, b.dib.Count(kRed, x - 2, 0, x + 3, 300));
            EXPECT_GT(nRed, 0);
        }
    }
}

TEST(WinChartBars, ALineJoinsTheValuesOfItsSlots) {
    BarChart b(400, 300, 10, WCS_LINE, true);
    b.bars.Set(4, 0, 0, 0, 10);
    b.bars.Set(6, 0, 0, 0, 20);
    b.c.Paint(b.dib);
    // Drawn newest first: each segment starts at the newer point.
    int x4 = b.c.SlotX(4), x6 = b.c.SlotX(6);
    EXPECT_EQ(kRed, b.dib.At(x6, b.Y(20)));
    EXPECT_EQ(kRed, b.dib.At((x4 + x6) / 2, b.Y(15)));
    EXPECT_EQ(kWhite, b.dib.At(x4 - 5, b.Y(10)));
}

// ---- the strip of a redraw ----

TEST(WinChartStrip, ARedrawRepaintsOnlyTheStripOfTheNewestBars) {
    BarChart b(400, 300, 30, WCS_BARS | WCS_CANDLES | 0xF);
    Set(b.c.hFrame, WCV_FRAME_STYLE, WCF_AXES | WCF_HGRID);
    for (int j = 1; j <= 30; ++j) b.bars.Set(j, 12, 14 + j % 5, 10, 13);
    b.c.Paint(b.dib);
    const WcObject* f = Obj(b.c.hFrame);
    int xStrip = f->pSlotMap[29].nX + 1;
    int nPlotRight = f->nNoRightAxis - f->nMargin;
    // The newest bar rises within the scale.
    b.bars.Set(30, 12, 16, 10, 15.5f);
    b.dib.Fill(kBlue);
    EXPECT_EQ(0, b.c.Paint(b.dib, false));
    // Nothing left of the strip is touched (the blue fill shows through), the strip is drawn.
    EXPECT_EQ(xStrip * 300, b.dib.Count(kBlue, 0, 0, xStrip, 300));
    EXPECT_EQ(0, b.dib.Count(kBlue, xStrip, 2, nPlotRight, 298));
    // The rising newest candle's outline in pen 8, at the half width of P = (337 - 18) / 31.
    float P = static_cast<float>(f->nNoRightAxis - 18) / 31;
    int h = (static_cast<int>(P) + 1) / 3;
    EXPECT_EQ(kGreen, b.dib.At(b.c.SlotX(30) - h, b.Y(13.3f)));
    EXPECT_EQ(kGreen, b.dib.At(b.c.SlotX(30) + h, b.Y(13.3f)));
}

TEST(WinChartStrip, TheControlsOwnPaintAndRedrawGoThroughItsWindowDc) {
    BarChart b(300, 200, 20, WCS_BARS | WCS_CANDLES | 0xF);
    for (int j = 1; j <= 20; ++j) b.bars.Set(j, 12, 14, 10, 13);
    HWND h = b.c.hWnd;
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(h), WM_PAINT, 0, 0));
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(h), WC_REDRAW, 0, 0));
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(h), WM_SIZE, 0, 0));
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(h), WM_MOUSEMOVE, 0, MAKELPARAM(50, 50)));
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(h), WM_RBUTTONDOWN, 0, MAKELPARAM(50, 50)));
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(h), 0x8009, 0, 0));
    EXPECT_EQ(200, Obj(b.c.hWin)->rc.bottom);
    int an[5];
    ChartLibCounters(an);
    EXPECT_EQ(0, an[2]) << "every lock of the paths was given back";
}

TEST(WinChartStrip, AMovedTagGivesBackThePixelsItCoveredAndTheNewestBarWidensTheScale) {
    BarChart b(400, 300, 20, WCS_LINE, true);
    Set(b.c.hFrame, WCV_FRAME_STYLE, WCF_AXES);
    Set(b.hSeries, WCV_SERIES_STYLE, 4, 1);
    for (int j = 1; j <= 20; ++j) b.bars.Set(j, 0, 0, 0, 10.0f + (j % 2) * 10.0f);
    b.bars.Set(20, 0, 0, 0, 18.0f);
    b.c.Paint(b.dib);
    const WcObject* f = Obj(b.c.hFrame);
    int yOld = b.Y(18.0f), yNew = b.Y(12.0f);
    auto RedInAxis = [&](int y) { return b.dib.Count(kRed, f->nNoRightAxis, y - 1, 400, y + 2); };
    ASSERT_GT(RedInAxis(yOld), 0);
    EXPECT_EQ(0, RedInAxis(yNew));
    b.bars.Set(20, 0, 0, 0, 12.0f);
    b.c.Paint(b.dib, false);
    EXPECT_EQ(0, RedInAxis(yOld)) << "the old place shows the axis again";
    EXPECT_GT(RedInAxis(yNew), 0);
    // A newest value past the top widens the scale on the next redraw.
    b.bars.Set(20, 0, 0, 0, 30.0f);
    b.c.Paint(b.dib, false);
    EXPECT_FLOAT_EQ(30.01f, Obj(b.hPane)->aScale[0].fTop);
    EXPECT_EQ(kRed, b.dib.At(b.c.SlotX(20), b.Y(30.0f)));
}

TEST(WinChartStrip, MinuteAndTickChartsPlaceTheNewestRecord) {
    // 5-minute bars, the last at 10:00: records every 5 minutes from 9:15.
    {
        Chart c(400, 300);
        Bars bars(10, kFriday);
        for (int k = 1; k <= 10; ++k) {
            int m = 9 * 60 + 15 + 5 * (k - 1);
            bars.v[k].uDay = kFriday;
            bars.v[k].uTime = (static_cast<uint32_t>(m / 60) << 24) | (static_cast<uint32_t>(m % 60) << 16);
            bars.Set(k, 10, 12, 8, 10 + k * 0.1f);
        }
        INT_PTR hPane = c.AddPane();
        INT_PTR hSeries = c.AddSeries(hPane, bars, WCS_LINE, true);
        Set(c.hFrame, WCV_FRAME_PERIOD, 5, 1);
        Set(c.hFrame, WCV_FRAME_LASTDATE, kFriday);
        Set(c.hFrame, WCV_FRAME_LASTTIME, 0x0A000000);
        Set(c.hFrame, WCV_FRAME_BARS, 10);
        Dib dib(400, 300);
        c.Paint(dib);
        EXPECT_EQ(10, Obj(hSeries)->pIndexMap[10]);
        EXPECT_EQ(1, Obj(hSeries)->pIndexMap[1]);
    }
    // Ticks: one slot per record. A full paint leaves the countdown's 10 slots free and puts
    // the newest record in slot bar count - 10; each redraw counts down and takes the next slot.
    Chart c(400, 300);
    Bars bars(40, kFriday);
    auto SetCount = [&](uint32_t n) { memcpy(&bars.v[0], &n, sizeof n); };
    SetCount(30);
    for (int k = 1; k <= 40; ++k) bars.Set(k, 0, 0, 0, 10 + (k % 3));
    INT_PTR hPane = c.AddPane();
    INT_PTR hSeries = c.AddSeries(hPane, bars, WCS_LINE, true);
    Set(c.hFrame, WCV_FRAME_PERIOD, 0, 0);
    Set(c.hFrame, WCV_FRAME_BARS, 20);
    Set(c.hFrame, WCV_FRAME_STYLE, WCF_LEGEND);
    Dib dib(400, 300);
    c.Paint(dib);
    const WcObject* f = Obj(c.hFrame);
    int anLabels[2] = {0, 0};   // slots with ticks, the free slots
    for (int j = 1; j <= 20; ++j) anLabels[j > 10] += (f->pSlotMap[j].uFlags & WCSLOT_LABEL) != 0;
    EXPECT_GT(anLabels[0], 0);
    EXPECT_EQ(0, anLabels[1]) << "a free slot has no time to show";
    const int32_t* pMap = Obj(hSeries)->pIndexMap;
    EXPECT_EQ(10, f->nCountdownStart);
    EXPECT_EQ(30, pMap[10]);
    EXPECT_EQ(21, pMap[1]);
    for (int j = 11; j <= 20; ++j) EXPECT_EQ(0, pMap[j]) << j;
    EXPECT_EQ(int32_t(bars.v[30].uDay), f->pSlotMap[10].nDay) << "a slot takes its record's date";
    EXPECT_EQ(0, f->pSlotMap[11].nDay);
    // One new tick: slot 11 shows it, the older slots keep theirs, no rebuild.
    SetCount(31);
    dib.Fill(kBlue);
    EXPECT_EQ(0, c.Paint(dib, false));
    pMap = Obj(hSeries)->pIndexMap;
    EXPECT_EQ(9, f->nCountdown);
    EXPECT_EQ(31, pMap[11]);
    EXPECT_EQ(30, pMap[10]);
    EXPECT_EQ(21, pMap[1]);
    int xStrip = f->pSlotMap[10].nX + 1;
    EXPECT_EQ(xStrip * 300, dib.Count(kBlue, 0, 0, xStrip, 300)) << "only the strip was drawn";
    // Two ticks in one redraw move every slot: the chart is drawn in full.
    SetCount(33);
    dib.Fill(kBlue);
    EXPECT_EQ(0, c.Paint(dib, false));
    pMap = Obj(hSeries)->pIndexMap;
    EXPECT_EQ(8, f->nCountdown);
    EXPECT_EQ(33, pMap[12]);
    EXPECT_EQ(32, pMap[11]);
    EXPECT_EQ(22, pMap[1]);
    EXPECT_LT(dib.Count(kBlue, 0, 0, xStrip, 300), xStrip * 300 / 2) << "the left part was drawn again";
}

TEST(WinChartStrip, ARecordOpeningTheNewestSlotIsTiedToItAtTheNextRedraw) {
    // A day chart ending on Friday whose records end on Thursday; Friday's bar comes live.
    Chart c(400, 300);
    Bars bars(21, kFriday);
    auto SetCount = [&](uint32_t n) { memcpy(&bars.v[0], &n, sizeof n); };
    SetCount(20);
    for (int k = 1; k <= 21; ++k) bars.Set(k, 10, 12, 9, 11);
    bars.Set(21, 11, 30, 11, 29);
    INT_PTR hPane = c.AddPane();
    INT_PTR hSeries = c.AddSeries(hPane, bars, WCS_BARS | 0xF, true);
    Set(c.hFrame, WCV_FRAME_LASTDATE, kFriday);
    Set(c.hFrame, WCV_FRAME_BARS, 20);
    Dib dib(400, 300);
    c.Paint(dib);
    EXPECT_EQ(0, Obj(hSeries)->pIndexMap[20]);
    EXPECT_EQ(20, Obj(hSeries)->pIndexMap[19]);
    float fTop = Obj(hPane)->aScale[0].fTop;
    EXPECT_LT(fTop, 13.0f);
    SetCount(21);
    EXPECT_EQ(0, c.Paint(dib, false));
    EXPECT_EQ(21, Obj(hSeries)->pIndexMap[20]);
    EXPECT_GT(Obj(hPane)->aScale[0].fTop, 30.0f) << "the new bar's high widens the scale";
    // A close that stays inside the extremes leaves the scale as it is.
    fTop = Obj(hPane)->aScale[0].fTop;
    float fRange = Obj(hPane)->aScale[0].fRange;
    bars.Set(21, 11, 30, 11, 20);
    EXPECT_EQ(0, c.Paint(dib, false));
    EXPECT_FLOAT_EQ(fTop, Obj(hPane)->aScale[0].fTop);
    EXPECT_FLOAT_EQ(fRange, Obj(hPane)->aScale[0].fRange);
    EXPECT_FLOAT_EQ(20.0f, Obj(hSeries)->afNewest[3]);
}

TEST(WinChartStrip, TickExtremesTakeHighsAndLowsOnlyWhenTheStyleShowsThem) {
    struct {
        int nStyle;
        float fMax, fMin;
    } aCases[] = {
        {WCS_BARS | WCS_CLOSE, 11.0f, 10.0f},
        {WCS_BARS | WCS_CLOSE | WCS_HIGH, 15.0f, 10.0f},
        {WCS_BARS | WCS_CLOSE | WCS_HIGH | WCS_LOW, 15.0f, 5.0f},
    };
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.nStyle);
        Chart c(400, 300);
        Bars bars(30, kFriday);
        for (int j = 1; j <= 30; ++j) bars.Set(j, 10, 15, 5, 10 + (j % 2));
        INT_PTR hPane = c.AddPane();
        c.AddSeries(hPane, bars, k.nStyle, true);
        Set(c.hFrame, WCV_FRAME_PERIOD, 0, 0);
        Set(c.hFrame, WCV_FRAME_BARS, 20);
        Dib dib(400, 300);
        c.Paint(dib);
        EXPECT_FLOAT_EQ(k.fMax, Obj(hPane)->aScale[0].fMax);
        EXPECT_FLOAT_EQ(k.fMin, Obj(hPane)->aScale[0].fMin);
    }
}
