// The drawing tools: the tool table, line extension, hit and handle tests, and figures drawn
// into a memory bitmap and read back at the pixels their geometry gives.
#include <gtest/gtest.h>

#include <string.h>

#include "WcTools.h"
#include "support/MemCanvas.h"

using kdtest::MemCanvas;

namespace {

const COLORREF kBack = RGB(0, 0, 0);
const COLORREF kInk = RGB(255, 0, 0);

ChartFigureCtx Ctx(HDC hdc, POINT p1, POINT p2, int nRight = 400) {
    ChartFigureCtx c = {};
    c.hdc = hdc;
    c.nPoints = 2;
    c.pt[0] = p1;
    c.pt[1] = p2;
    c.nRight = nRight;
    c.nBottom = 300;
    c.nFrameTop = 0;
    c.nPlotHeight = 300;
    c.nWidthNoAxis = 400;
    return c;
}

WdObjectRec Obj(int nKind, COLORREF clr) {
    WdObjectRec o = {};
    o.wKind = uint16_t(nKind);
    o.wLength = 132;
    o.lp.lopnStyle = PS_SOLID;
    o.lp.lopnWidth.x = 1;
    o.lp.lopnColor = clr;
    return o;
}

TEST(Tools, TableHoldsEachToolsPoints) {
    const int kPoints[13] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 2, 2, 2};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(i, ChartLibTool(i).nTool);
        EXPECT_EQ(kPoints[i], ChartLibTool(i).nPoints) << i;
        EXPECT_EQ(i != 0 && i != 12, ChartLibTool(i).pfnFigure != nullptr) << i;
    }
    // A number outside the table is the empty tool.
    EXPECT_EQ(0, ChartLibTool(13).nTool);
    EXPECT_EQ(0, ChartLibTool(-1).nTool);
}

TEST(Tools, ExtendLines) {
    struct Case { int32_t in[4]; int nFlags; int32_t out[4]; };
    const Case kCases[] = {
        {{100, 200, 200, 100}, 1, {100, 200, 2000, -1700}},   // a ray beyond the plot
        {{200, 100, 100, 200}, 1, {100, 200, 2000, -1700}},   // ends ordered by x first
        {{150, 100, 150, 200}, 1, {150, 100, 150, 2000}},     // vertical, p2 below p1
        {{150, 200, 150, 100}, 1, {150, 200, 150, 0}},        // vertical, p2 above p1
        {{100, 100, 200, 150}, 2, {0, 50, 200, 150}},         // to the left edge
    };
    for (const Case& c : kCases) {
        int32_t l[4];
        memcpy(l, c.in, sizeof l);
        ChartLibExtendLines(l, 1, c.nFlags);
        EXPECT_EQ(0, memcmp(l, c.out, sizeof l)) << c.in[0] << "," << c.in[1] << " -> " << l[0] << "," << l[1] << ","
                                                 << l[2] << "," << l[3];
    }
}

TEST(Tools, TrendLineHitsAndHandles) {
    MemCanvas cv(400, 300, kBack);
    WdObjectRec o = Obj(5, kInk);
    ChartScreenBuf buf = {};
    ChartFigureCtx c = Ctx(cv.Dc(), {100, 200}, {300, 200});
    ChartLibFigTrendLine(&o, &buf, kFigDrawOwnPen, &c, {0, 0});
    EXPECT_EQ(2, buf.nHandles);
    EXPECT_EQ(2000, buf.aLine[2]);
    // Drawn in the object's own pen, on to the plot's edge.
    EXPECT_EQ(kInk, cv.At(150, 200));
    EXPECT_EQ(kInk, cv.At(399, 200));
    EXPECT_EQ(kBack, cv.At(50, 200));
    struct Hit { POINT pt; int nWant; };
    const Hit kHits[] = {{{150, 203}, 1}, {{150, 197}, 1}, {{150, 204}, 0}, {{99, 200}, 0}, {{1000, 202}, 1}};
    for (const Hit& h : kHits)
        EXPECT_EQ(h.nWant, ChartLibFigTrendLine(&o, &buf, kFigHitTest, &c, h.pt)) << h.pt.x << "," << h.pt.y;
    const Hit kHandles[] = {{{108, 192}, 1}, {{109, 200}, 0}, {{100, 209}, 0}, {{292, 208}, 2}, {{200, 200}, 0}};
    for (const Hit& h : kHandles)
        EXPECT_EQ(h.nWant, ChartLibFigTrendLine(&o, &buf, kFigHandleTest, &c, h.pt)) << h.pt.x << "," << h.pt.y;
}

TEST(Tools, GannFanFromEqualDistancesMeetsTheCorner) {
    POINT ends[9];
    ChartLibGannEnds({100, 300}, 400, ends);
    // 45 degrees (the fifth angle) ends exactly in the upper right corner.
    EXPECT_EQ(400, ends[4].x);
    EXPECT_EQ(0, ends[4].y);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(400, ends[i].x) << i;   // flatter lines end at the right end
        EXPECT_GT(ends[i].y, 0) << i;
    }
    for (int i = 5; i < 9; ++i) {
        EXPECT_EQ(0, ends[i].y) << i;     // steeper ones at the top
        EXPECT_LT(ends[i].x, 400) << i;
    }
    // 26.25 degrees over 300 pixels rises 300 x tan(26.25) = 147.9.
    EXPECT_EQ(300 - 148, ends[3].y);
}

TEST(Tools, FibonacciFiguresDrawAtTheirLevels) {
    MemCanvas cv(400, 300, kBack);
    WdObjectRec o = Obj(6, kInk);
    ChartScreenBuf buf = {};
    ChartFigureCtx c = Ctx(cv.Dc(), {100, 100}, {200, 200});
    ChartLibFigFibRetracement(&o, &buf, kFigDrawOwnPen, &c, {0, 0});
    // Lines at 100, 138.2, 150, 161.8 and 200, from x 100 to the right.
    for (int y : {100, 138, 150, 161, 200}) {
        EXPECT_EQ(kInk, cv.At(150, y)) << y;
        EXPECT_EQ(kInk, cv.At(390, y)) << y;
    }
    EXPECT_EQ(kBack, cv.At(150, 120));
    EXPECT_EQ(kBack, cv.At(90, 100));
    EXPECT_EQ(1, ChartLibFigFibRetracement(&o, &buf, kFigHitTest, &c, {300, 151}));
    EXPECT_EQ(0, ChartLibFigFibRetracement(&o, &buf, kFigHitTest, &c, {300, 125}));

    cv.Fill(kBack);
    o.wKind = 11;
    ChartLibFigFibTimeLines(&o, &buf, kFigDrawOwnPen, &c, {0, 0});
    for (int x : {100, 138, 150, 161, 200}) EXPECT_EQ(kInk, cv.At(x, 250)) << x;
    EXPECT_EQ(kBack, cv.At(120, 250));
    EXPECT_EQ(1, ChartLibFigFibTimeLines(&o, &buf, kFigHitTest, &c, {152, 20}));
    EXPECT_EQ(0, ChartLibFigFibTimeLines(&o, &buf, kFigHitTest, &c, {120, 20}));
}

TEST(Tools, ThreePointFigures) {
    MemCanvas cv(400, 300, kBack);
    HPEN hPen = CreatePen(PS_SOLID, 1, kInk);
    SelectObject(cv.Dc(), hPen);
    // A parallel through p3 of the line (100,200)-(200,100), to the right limit.
    ChartFigureCtx c = Ctx(cv.Dc(), {100, 200}, {200, 100}, 350);
    c.nPoints = 3;
    c.pt[2] = {100, 250};
    ChartLibFigParallel(nullptr, nullptr, kFigDrawDcPen, &c, {0, 0});
    EXPECT_EQ(kInk, cv.At(150, 150));   // the segment
    EXPECT_EQ(kInk, cv.At(200, 150));   // the parallel: y = 250 - (x - 100)
    EXPECT_EQ(kInk, cv.At(349, 1));
    // With only two points placed, no parallel.
    cv.Fill(kBack);
    c.nPoints = 2;
    ChartLibFigParallel(nullptr, nullptr, kFigDrawDcPen, &c, {0, 0});
    EXPECT_EQ(kBack, cv.At(200, 150));
    // The pitchfork: three rays with the slope from p3 to the midpoint of p1-p2.
    cv.Fill(kBack);
    ChartFigureCtx f = Ctx(cv.Dc(), {200, 100}, {200, 200}, 390);
    f.nPoints = 3;
    f.pt[2] = {100, 150};
    ChartLibFigPitchfork(nullptr, nullptr, kFigDrawDcPen, &f, {0, 0});
    for (int y : {100, 150, 200}) EXPECT_EQ(kInk, cv.At(300, y)) << y;
    DeleteObject(SelectObject(cv.Dc(), GetStockObject(BLACK_PEN)));
}

}  // namespace
