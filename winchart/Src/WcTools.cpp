// The drawing tools' figures.
#include "WcTools.h"

#include <math.h>
#include <stdlib.h>

#include "toolkit/GdiCache.h"

namespace {

const double kPi = 3.14159265358979323846;
// Degrees above the horizontal, mirrored about 45: 7.5 pairs with 82.5 and 15 with 75. The fan
// code sizes its arrays and loops for nine entries, so a change in the count must be made there
// too.
const double kGannAngles[9] = {7.5, 15, 18.75, 26.25, 45, 63.75, 71.25, 75, 82.5};
const double kFibLevels[5] = {0, 0.382, 0.5, 1 - 0.382, 1};
// Fractions of the distance between the two anchors.
const double kArcRadii[4] = {1.0, 0.618, 0.5, 0.382};

void DrawLine(HDC hdc, int x1, int y1, int x2, int y2) {
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
}
void DrawLines(HDC hdc, const int32_t* p, int n) {
    for (int i = 0; i < n; ++i, p += 4) DrawLine(hdc, p[0], p[1], p[2], p[3]);
}

// A stored object is drawn in its own pen (shared through the cache, given back after); the
// rubber figure and the highlight use the pen the DC holds.
class OwnPen {
 public:
    // A request for the DC's pen, or a call without an object, leaves m_hPen null, and the
    // destructor then does nothing.
    OwnPen(const WdObjectRec* pObj, int nRequest, HDC hdc) : m_hdc(hdc) {
        if (nRequest != kFigDrawOwnPen || !pObj) return;
        m_hPen = GetCachedPenIndirect(&pObj->lp);
        if (m_hPen) m_hOld = SelectObject(hdc, m_hPen);
    }
    ~OwnPen() {
        if (!m_hPen) return;
        // The old pen goes back into the DC first, because a pen must not be given up while it is
        // still selected.
        SelectObject(m_hdc, m_hOld);
        ReleaseGdiObject(m_hPen);
    }
 private:
    HDC m_hdc;
    HPEN m_hPen = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// Records the unextended anchors, so handles stay on the placed points even when the line runs on
// to the edge. Later handle requests read them from the buffer, so a figure must be drawn before
// its handles can be found.
void StoreAnchors(ChartScreenBuf* pBuf, const ChartFigureCtx* pCtx, const int32_t* pLine) {
    if (!pBuf) return;
    pBuf->aPts[0] = pCtx->pt[0].x;
    pBuf->aPts[1] = pCtx->pt[0].y;
    pBuf->aPts[2] = pCtx->pt[1].x;
    pBuf->aPts[3] = pCtx->pt[1].y;
    for (int i = 0; i < 4; ++i) pBuf->aLine[i] = pLine[i];
    pBuf->nHandles = 2;
}

// The hit and handle requests of the figures that keep their points; answers -1 for a drawing
// request, which the caller then carries out.
int HitOrHandle(const ChartScreenBuf* pBuf, int nRequest, const int32_t* pLines, int nLines, int nTol, POINT pt) {
    if (nRequest == kFigHitTest) {
        for (int i = 0; i < nLines; ++i)
            if (ChartLibHitSegment(pLines + 4 * i, pt, nTol)) return 1;
        return 0;
    }
    // Without a buffer there are no stored handles, so the answer is 0 rather than -1, and the
    // caller does not go on to draw.
    if (nRequest == kFigHandleTest) return pBuf ? ChartLibHandleAt(pBuf, pt) : 0;
    return -1;
}

// A line from p to x = R with the slope dy / dx.
void RayTo(int32_t* pLine, POINT p, double dy, double dx, int nRight) {
    // dx must not be 0; the callers rule out vertical directions first. From (100, 200) with dy
    // -50, dx 100 and a right limit of 300, the end is y = 200 + 200 x -50 / 100 = 100.
    pLine[0] = p.x;
    pLine[1] = p.y;
    pLine[2] = nRight;
    pLine[3] = static_cast<int32_t>(lround(p.y + (nRight - p.x) * dy / dx));
}

}  // namespace

void ChartLibExtendLines(int32_t* pLines, int nCount, int nFlags) {
    for (int i = 0; i < nCount; ++i, pLines += 4) {
        int32_t& x1 = pLines[0];
        int32_t& y1 = pLines[1];
        int32_t& x2 = pLines[2];
        int32_t& y2 = pLines[3];
        // A vertical line has no slope and would divide by zero below. Flag 2 leaves it unchanged.
        if (x1 == x2) {
            if (nFlags & 1) y2 = y2 > y1 ? 2000 : 0;
            continue;
        }
        if (x1 > x2) {
            int32_t t = x1; x1 = x2; x2 = t;
            t = y1; y1 = y2; y2 = t;
        }
        // Taken once from the original ends, so both extensions follow the same line. (100, 200)
        // to (200, 150) has slope -0.5: flag 1 moves the right end to (2000, -750), flag 2 the
        // left end to (0, 250).
        double slope = double(y2 - y1) / double(x2 - x1);
        if (nFlags & 1) {
            y2 = static_cast<int32_t>(lround(y1 + (2000 - x1) * slope));
            x2 = 2000;
        }
        if (nFlags & 2) {
            // y1 must be worked out before x1 is set to 0, since it needs the old x1.
            y1 = static_cast<int32_t>(lround(y1 - x1 * slope));
            x1 = 0;
        }
    }
}

int ChartLibSideOfLine(POINT a, POINT b, POINT p) {
    // The cross product of a-b and a-p, multiplied in 64 bits so that large coordinates do not
    // overflow. As y grows downwards, a = (0, 0), b = (10, 0), p = (5, 5) gives 50, so 1 means
    // below a line drawn left to right.
    long long c = (long long)(b.x - a.x) * (p.y - a.y) - (long long)(b.y - a.y) * (p.x - a.x);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool ChartLibHitSegment(const int32_t* s, POINT pt, int nTolerance) {
    int lo = s[0] < s[2] ? s[0] : s[2];
    int hi = s[0] < s[2] ? s[2] : s[0];
    if (pt.x < lo || pt.x > hi) return false;
    // The division is in whole numbers: a tolerance of 6 or 7 allows 3 pixels, and 1 gives 0,
    // which the next line raises to 1.
    double half = nTolerance / 2;
    if (half < 1) half = 1;
    double dx = s[2] - s[0], dy = s[3] - s[1];
    double len = sqrt(dx * dx + dy * dy);
    // Both ends coincide, so there is no direction to measure against and the division below would
    // fail.
    if (len == 0) return fabs(double(pt.y - s[1])) <= half && pt.x == s[0];
    // Perpendicular distance: the cross product divided by the length. For (0, 0) to (100, 0) and
    // the point (50, 3) it is 300 / 100 = 3, still a hit at tolerance 6.
    double dist = fabs(dy * (pt.x - s[0]) - dx * (pt.y - s[1])) / len;
    return dist <= half;
}

int ChartLibHandleAt(const ChartScreenBuf* pBuf, POINT pt) {
    // aPts has room for two points, so a larger count is cut to two. Where two handles overlap,
    // the first one wins.
    int n = pBuf->nHandles > 2 ? 2 : pBuf->nHandles;
    for (int i = 0; i < n; ++i)
        if (abs(pt.x - pBuf->aPts[2 * i]) <= 8 && abs(pt.y - pBuf->aPts[2 * i + 1]) <= 8) return i + 1;
    return 0;
}

void ChartLibDrawHandles(const ChartScreenBuf* pBuf, HDC hdc, int nFlags) {
    if (!(nFlags & 1)) return;
    int n = pBuf->nHandles > 2 ? 2 : pBuf->nHandles;
    for (int i = 0; i < n; ++i) {
        int x = pBuf->aPts[2 * i], y = pBuf->aPts[2 * i + 1];
        // Rectangle leaves out its right and bottom edges, so the square covers x - 3 to x + 2.
        Rectangle(hdc, x - 3, y - 3, x + 3, y + 3);
    }
}

// Each line rises to the right from p2 and stops at nRight or at y 0, whichever it meets first.
// With p2 = (100, 200) and nRight = 400, the 26.25-degree line ends at (400, 52) and the 45-degree
// line at (300, 0).
void ChartLibGannEnds(POINT p2, int nRight, POINT* pEnds) {
    double dx = nRight - p2.x, dy = p2.y;
    for (int i = 0; i < 9; ++i) {
        double t = tan(kGannAngles[i] * kPi / 180.0);
        // The diagonal to the upper right corner is at least as steep as the line: it ends at
        // the right end; otherwise it meets the top first. The 45-degree line through an equal
        // distance must end in the corner itself, so the comparison allows for rounding.
        if (dy >= dx * t - 1e-9) {
            pEnds[i].x = nRight;
            pEnds[i].y = static_cast<LONG>(lround(p2.y - dx * t));
        } else {
            pEnds[i].x = static_cast<LONG>(lround(p2.x + dy / t));
            pEnds[i].y = 0;
        }
    }
}

// Although the tool takes one point, its place is read from pt[1], so the caller must fill that
// entry. The horizontal line and the crosshair depend on the same entry.
int ChartLibFigVertical(WdObjectRec*, ChartScreenBuf*, int nRequest, ChartFigureCtx* c, POINT) {
    if (nRequest != kFigDrawOwnPen && nRequest != kFigDrawDcPen) return 0;
    // LineTo does not draw its end pixel; the extra 1 brings the line down to nFrameTop +
    // nPlotHeight itself.
    DrawLine(c->hdc, c->pt[1].x, c->nFrameTop, c->pt[1].x, c->nFrameTop + c->nPlotHeight + 1);
    return 0;
}

int ChartLibFigHorizontal(WdObjectRec*, ChartScreenBuf*, int nRequest, ChartFigureCtx* c, POINT) {
    if (nRequest != kFigDrawOwnPen && nRequest != kFigDrawDcPen) return 0;
    DrawLine(c->hdc, c->nFrameLeft + 1, c->pt[1].y, c->nFrameLeft + c->nWidthNoAxis, c->pt[1].y);
    return 0;
}

int ChartLibFigCrosshair(WdObjectRec* o, ChartScreenBuf* b, int nRequest, ChartFigureCtx* c, POINT pt) {
    ChartLibFigVertical(o, b, nRequest, c, pt);
    return ChartLibFigHorizontal(o, b, nRequest, c, pt);
}

int ChartLibFigBox(WdObjectRec*, ChartScreenBuf*, int nRequest, ChartFigureCtx* c, POINT) {
    if (nRequest != kFigDrawOwnPen && nRequest != kFigDrawDcPen) return 0;
    POINT a = c->pt[0], b = c->pt[1];
    if (a.x == b.x || a.y == b.y) {
        DrawLine(c->hdc, a.x, a.y, b.x, b.y);
        return 0;
    }
    // The sides run head to tail, so each corner pixel that LineTo leaves out is drawn as the
    // start of the next side. Drawing lines instead of a Rectangle also keeps the inside unfilled.
    int32_t l[16] = {a.x, a.y, b.x, a.y, b.x, a.y, b.x, b.y, b.x, b.y, a.x, b.y, a.x, b.y, a.x, a.y};
    DrawLines(c->hdc, l, 4);
    return 0;
}

int ChartLibFigTrendLine(WdObjectRec* o, ChartScreenBuf* b, int nRequest, ChartFigureCtx* c, POINT pt) {
    int32_t line[4] = {c->pt[0].x, c->pt[0].y, c->pt[1].x, c->pt[1].y};
    ChartLibExtendLines(line, 1, 1);
    // With a buffer, the hit test uses the line as last drawn; otherwise it uses the one just
    // extended from the context's points.
    int r = HitOrHandle(b, nRequest, b && nRequest == kFigHitTest ? b->aLine : line, 1, 6, pt);
    if (r >= 0) return r;
    // Created only after the test requests have returned. It stays selected until the function
    // ends, so the handles are drawn in the same pen.
    OwnPen pen(o, nRequest, c->hdc);
    DrawLines(c->hdc, line, 1);
    StoreAnchors(b, c, line);
    if (b) ChartLibDrawHandles(b, c->hdc, c->nFlags);
    return 0;
}

int ChartLibFigFibRetracement(WdObjectRec* o, ChartScreenBuf* b, int nRequest, ChartFigureCtx* c, POINT pt) {
    int a = c->pt[0].y < c->pt[1].y ? c->pt[0].y : c->pt[1].y;
    int bb = c->pt[0].y < c->pt[1].y ? c->pt[1].y : c->pt[0].y;
    double d = bb - a;
    int32_t lines[20];
    for (int i = 0; i < 5; ++i) {
        // The outer levels take the anchors' exact y, and the fourth is measured back from the
        // lower one. Between y 100 and 200 the lines lie at 100, 138, 150, 161 and 200, fractions
        // being cut off.
        int y = i == 0 ? a : i == 4 ? bb : i < 3 ? int(a + kFibLevels[i] * d) : int(bb - 0.382 * d);
        int32_t* l = lines + 4 * i;
        l[0] = c->pt[0].x; l[1] = y; l[2] = c->pt[1].x; l[3] = y;
    }
    ChartLibExtendLines(lines, 5, 1);
    int r = HitOrHandle(b, nRequest, lines, 5, 6, pt);
    if (r >= 0) return r;
    OwnPen pen(o, nRequest, c->hdc);
    DrawLines(c->hdc, lines, 5);
    StoreAnchors(b, c, lines);
    if (b) ChartLibDrawHandles(b, c->hdc, c->nFlags);
    return 0;
}

int ChartLibFigGannFan(WdObjectRec* o, ChartScreenBuf*, int nRequest, ChartFigureCtx* c, POINT) {
    if (nRequest != kFigDrawOwnPen && nRequest != kFigDrawDcPen) return 0;
    POINT ends[9];
    // The fan opens from the second point; the first has no influence on its shape.
    ChartLibGannEnds(c->pt[1], c->nRight, ends);
    OwnPen pen(o, nRequest, c->hdc);
    for (int i = 0; i < 9; ++i) DrawLine(c->hdc, c->pt[1].x, c->pt[1].y, ends[i].x, ends[i].y);
    return 0;
}

int ChartLibFigParallel(WdObjectRec* o, ChartScreenBuf*, int nRequest, ChartFigureCtx* c, POINT) {
    if (nRequest != kFigDrawOwnPen && nRequest != kFigDrawDcPen) return 0;
    OwnPen pen(o, nRequest, c->hdc);
    POINT p1 = c->pt[0], p2 = c->pt[1], p3 = c->pt[2];
    DrawLine(c->hdc, p1.x, p1.y, p2.x, p2.y);
    // Until the third point is placed, only the base line appears. A third point on the base line
    // would give no separate parallel, and a vertical base has no slope for RayTo.
    if (c->nPoints >= 3 && ChartLibSideOfLine(p1, p2, p3) != 0 && p1.x != p2.x) {
        int32_t l[4];
        RayTo(l, p3, p2.y - p1.y, p2.x - p1.x, c->nRight);
        DrawLines(c->hdc, l, 1);
    }
    return 0;
}

int ChartLibFigPitchfork(WdObjectRec* o, ChartScreenBuf*, int nRequest, ChartFigureCtx* c, POINT) {
    if (nRequest != kFigDrawOwnPen && nRequest != kFigDrawDcPen) return 0;
    OwnPen pen(o, nRequest, c->hdc);
    POINT p1 = c->pt[0], p2 = c->pt[1], p3 = c->pt[2];
    DrawLine(c->hdc, p1.x, p1.y, p2.x, p2.y);
    if (c->nPoints < 3 || ChartLibSideOfLine(p1, p2, p3) == 0) return 0;
    // Halved as doubles, so an odd sum keeps its half pixel and the slope is not skewed.
    double mx = (p1.x + p2.x) / 2.0, my = (p1.y + p2.y) / 2.0;
    if (mx == p3.x) return 0;
    double dy = my - p3.y, dx = mx - p3.x;
    int32_t l[12];
    // All three rays share the slope from p3 to the midpoint of p1 and p2. With p1 = (100, 100),
    // p2 = (100, 200), p3 = (50, 100) the slope is 1, and at a right limit of 200 they end at y
    // 250, 200 and 300.
    RayTo(l, p3, dy, dx, c->nRight);
    RayTo(l + 4, p1, dy, dx, c->nRight);
    RayTo(l + 8, p2, dy, dx, c->nRight);
    DrawLines(c->hdc, l, 3);
    return 0;
}

int ChartLibFigFibArcs(WdObjectRec* o, ChartScreenBuf*, int nRequest, ChartFigureCtx* c, POINT) {
    if (nRequest != kFigDrawOwnPen && nRequest != kFigDrawDcPen) return 0;
    OwnPen pen(o, nRequest, c->hdc);
    POINT p1 = c->pt[0], p2 = c->pt[1];
    DrawLine(c->hdc, p1.x, p1.y, p2.x, p2.y);
    double dx = p2.x - p1.x, dy = p2.y - p1.y;
    double r = sqrt(dx * dx + dy * dy);
    // The half circles open towards the second point; at equal height they are drawn below.
    bool bUpper = p2.y < p1.y;
    for (int i = 0; i < 4; ++i) {
        // Rounded to whole pixels: anchors 30 across and 40 down give r = 50 and radii 50, 31, 25
        // and 19. Coinciding anchors give 0 throughout, and no arc is drawn.
        int rr = int(r * kArcRadii[i] + 0.5);
        if (rr <= 0) continue;
        // Arc runs counter-clockwise from its start to its end: left to right over the top,
        // right to left under the bottom.
        if (bUpper)
            Arc(c->hdc, p1.x - rr, p1.y - rr, p1.x + rr, p1.y + rr, p1.x + rr, p1.y, p1.x - rr, p1.y);
        else
            Arc(c->hdc, p1.x - rr, p1.y - rr, p1.x + rr, p1.y + rr, p1.x - rr, p1.y, p1.x + rr, p1.y);
    }
    return 0;
}

int ChartLibFigFibTimeLines(WdObjectRec* o, ChartScreenBuf* b, int nRequest, ChartFigureCtx* c, POINT pt) {
    int a = c->pt[0].x < c->pt[1].x ? c->pt[0].x : c->pt[1].x;
    int bb = c->pt[0].x < c->pt[1].x ? c->pt[1].x : c->pt[0].x;
    double d = bb - a;
    int32_t lines[20];
    int y0 = c->nFrameTop, y1 = c->nFrameTop + c->nPlotHeight;
    for (int i = 0; i < 5; ++i) {
        // Same spacing as the retracement levels, but along x between the two anchors.
        int x = i == 0 ? a : i == 4 ? bb : i < 3 ? int(a + kFibLevels[i] * d) : int(bb - 0.382 * d);
        int32_t* l = lines + 4 * i;
        l[0] = x; l[1] = y0; l[2] = x; l[3] = y1;
    }
    if (nRequest == kFigHitTest) {
        // A vertical line is hit within half the tolerance to either side over its height.
        for (int i = 0; i < 5; ++i)
            if (abs(pt.x - lines[4 * i]) <= 3 && pt.y >= y0 && pt.y <= y1) return 1;
        return 0;
    }
    if (nRequest == kFigHandleTest) return b ? ChartLibHandleAt(b, pt) : 0;
    OwnPen pen(o, nRequest, c->hdc);
    DrawLines(c->hdc, lines, 5);
    StoreAnchors(b, c, lines);
    if (b) ChartLibDrawHandles(b, c->hdc, c->nFlags);
    return 0;
}

// ChartLibTool indexes this table by tool number, so each row must stand at the position its first
// value names. The second value is the number of points the tool takes.
const ChartToolEntry g_ChartTools[kChartToolCount] = {
    {0, 0, nullptr},
    {1, 1, ChartLibFigVertical},
    {2, 1, ChartLibFigHorizontal},
    {3, 1, ChartLibFigCrosshair},
    {4, 2, ChartLibFigBox},
    {5, 2, ChartLibFigTrendLine},
    {6, 2, ChartLibFigFibRetracement},
    {7, 2, ChartLibFigGannFan},
    {8, 3, ChartLibFigParallel},
    {9, 3, ChartLibFigPitchfork},
    {10, 2, ChartLibFigFibArcs},
    {11, 2, ChartLibFigFibTimeLines},
    {12, 2, nullptr},
};

// The result can always be read, but pfnFigure is null for tools 0 and 12, so test it before
// calling.
const ChartToolEntry& ChartLibTool(int nTool) {
    if (nTool < 0 || nTool >= kChartToolCount) return g_ChartTools[0];
    return g_ChartTools[nTool];
}
