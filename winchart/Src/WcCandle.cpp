// Price bars: open-high-low-close bars, candles and the per-field lines, each bar at its slot's x
// and each price at its value's y in the pane's inner area.
#include "WinChartInt.h"

#include <float.h>

namespace {

// Maps a price to a y below the top of the inner area: fTop gives 0 and fTop - fRange gives
// nInner. With nInner 200, fTop 110 and fRange 20, the price 105 gives 50. Fractions are cut
// towards zero, and fRange must not be 0.
int Y(int nInner, float fTop, float fRange, float v) {
    return static_cast<int>(static_cast<float>(nInner) * (fTop - v) / fRange);
}

// The caller owns the brush and gives it back with ChartLibReleaseGdi, kind 2.
HBRUSH Solid(COLORREF clr) {
    LOGBRUSH lb = {BS_SOLID, clr, 0};
    return static_cast<HBRUSH>(ChartLibCreateGdi(&lb, 2));
}

// The y of a bar's four prices.
struct BarYs {
    int yH, yL, yO, yC;
    BarYs(const WcBar& b, int nInner, float fTop, float fRange)
        : yH(Y(nInner, fTop, fRange, b.fHigh)), yL(Y(nInner, fTop, fRange, b.fLow)), yO(Y(nInner, fTop, fRange, b.fOpen)),
          yC(Y(nInner, fTop, fRange, b.fClose)) {}
};

// -FLT_MAX marks a missing price, and one missing price is enough to leave out the whole bar.
bool HasPrices(const WcBar& b) {
    return b.fHigh != -FLT_MAX && b.fLow != -FLT_MAX && b.fOpen != -FLT_MAX && b.fClose != -FLT_MAX;
}

// The slots to draw, newest first: the last drawn slot down to the first.
int LastSlot(const WcContext* c) {
    int n = c->pFrame->nBarCount;
    // The series' index map can be shorter than the frame's slots: with 50 entries the last usable
    // slot is 49, even if the frame has 60 bars.
    int nMax = c->pSeries ? c->pSeries->nIndexMapSize - 1 : n;
    return n < nMax ? n : nMax;
}

// Runs f(x, bar, its y's) for each slot with a priced record, from the last drawn slot down.
template <class F>
void ForEachBar(const WcContext* c, int nFirst, const int32_t* pMap, const WcBar* pBars, int nInner, float fTop,
                float fRange, F f) {
    for (int j = LastSlot(c); j >= nFirst; --j) {
        // 0 means that no record belongs to the slot; record 0 is the header and never a bar.
        int k = pMap[j];
        if (!k || !HasPrices(pBars[k])) continue;
        f(c->pSlots[j].nX, pBars[k], BarYs(pBars[k], nInner, fTop, fRange));
    }
}

}  // namespace

// Draws with the pen and brush already selected in the DC. t is the extra thickness on each side
// of the stem and h the reach of the ticks from x.
void ChartLibDrawBars(WcContext* c, int nFirst, const int32_t* pMap, int t, int h, const WcBar* pBars, float fTop,
                      float fRange, int nInner) {
    HDC dc = c->hdcMem;
    uint32_t st = c->pSeries->uSeriesStyle;
    ForEachBar(c, nFirst, pMap, pBars, nInner, fTop, fRange, [&](int x, const WcBar&, const BarYs& ys) {
        const int yH = ys.yH, yL = ys.yL, yO = ys.yO, yC = ys.yC;
        if (t > 0) {
            // Rectangle leaves out its right and bottom edges, hence the added ones: x = 50 and t
            // = 1 cover columns 49 to 51.
            Rectangle(dc, x - t, yH, x + t + 1, yL + 1);
            auto Tick = [&](int x0, int x1, int y) {
                // The thick tick is cut to the bar's own height, so a close at the low does not
                // stick out below the stem.
                int y0 = y - t < yH ? yH : y - t, y1 = y + t + 1 > yL + 1 ? yL + 1 : y + t + 1;
                if (x1 > x0 && y1 > y0) Rectangle(dc, x0, y0, x1, y1);
            };
            // The ticks start outside the stem, so they appear only when h is greater than t.
            if (st & WCS_OPEN) Tick(x - h, x - t, yO);
            if (st & WCS_CLOSE) Tick(x + t + 1, x + h + 1, yC);
        } else {
            MoveToEx(dc, x, yH, nullptr);
            // LineTo omits its end point, so yL + 1 paints the low itself, and a bar with high
            // equal to low still shows one pixel.
            LineTo(dc, x, yL + 1);
            if ((st & WCS_OPEN) && h > 0) {
                MoveToEx(dc, x - h, yO, nullptr);
                LineTo(dc, x, yO);
            }
            if ((st & WCS_CLOSE) && h > 0) {
                MoveToEx(dc, x + 1, yC, nullptr);
                LineTo(dc, x + h + 1, yC);
            }
        }
    });
}

void ChartLibDrawCandles(WcContext* c, int nFirst, const int32_t* pMap, int t, int h, const WcBar* pBars, float fTop,
                         float fRange, int nInner) {
    HDC dc = c->hdcMem;
    WcObject* s = c->pSeries;
    HPEN hPen7 = reinterpret_cast<HPEN>(ChartLibInherited(s, WCV_PEN7));
    HPEN hPen8 = reinterpret_cast<HPEN>(ChartLibInherited(s, WCV_PEN8));
    uint32_t uFlags = s->uCandleFlags;
    // Without a second pen both directions use the first one, and the down body is filled in that
    // pen's colour instead of the frame's brush.
    if (!hPen8) {
        hPen8 = hPen7;
        uFlags &= ~static_cast<uint32_t>(WCC_DOWN_FRAMEBRUSH);
    }
    HBRUSH hFrame = reinterpret_cast<HBRUSH>(ChartLibInherited(c->pFrame, WCV_BRUSH));
    HBRUSH hMadeDown = (uFlags & WCC_DOWN_FRAMEBRUSH) ? nullptr : Solid(ChartLibPenColour(hPen7));
    // The made brushes keep their own variables, so the swap below cannot confuse which handles
    // have to be released.
    HBRUSH hMadeUp = Solid(ChartLibPenColour(hPen8));
    HBRUSH hDown = hMadeDown ? hMadeDown : hFrame, hUp = hMadeUp;
    if (uFlags & WCC_SWAP) {
        HBRUSH x = hDown;
        hDown = hUp;
        hUp = x;
    }
    HGDIOBJ hOldPen = GetCurrentObject(dc, OBJ_PEN), hOldBrush = GetCurrentObject(dc, OBJ_BRUSH);
    ForEachBar(c, nFirst, pMap, pBars, nInner, fTop, fRange, [&](int x, const WcBar& b, const BarYs& ys) {
        const int yH = ys.yH, yL = ys.yL, yO = ys.yO, yC = ys.yC;
        bool bUp = b.fClose >= b.fOpen;
        int yTop = bUp ? yC - t : yO - t, yBottom = bUp ? yO + t : yC + t;
        // The body is widened by t on both sides and then held within high and low. A bar no
        // taller than t skips the limit and keeps its widened body, so it stays visible.
        if (yL - yH > t) {
            if (yTop < yH) yTop = yH;
            if (yBottom > yL) yBottom = yL;
        }
        SelectObject(dc, bUp ? hPen8 : hPen7);
        // Thin rising candles take the frame's brush and look hollow; thick ones are filled first
        // and hollowed out below.
        HBRUSH hFill = bUp ? (t == 0 ? hFrame : hUp) : hDown;
        SelectObject(dc, hFill);
        if (t > 0) {
            Rectangle(dc, x - t, yH, x + t + 1, yL + 1);
            Rectangle(dc, x - h, yTop, x + h + 1, yBottom + 1);
            // Only a real rise is hollowed, not close equal to open, and only when the body has
            // room inside its border.
            if (yBottom - yTop > 2 && b.fClose > b.fOpen) {
                // With x = 50, h = 4 and t = 1 the body covers columns 46 to 54 and this fill 47
                // to 53, leaving t columns at each side and one row at top and bottom.
                RECT rc = {x - h + t, yTop + 1, x + h - t + 1, yBottom};
                if (rc.right > rc.left) FillRect(dc, &rc, hFrame);
            }
        } else {
            MoveToEx(dc, x, yH, nullptr);
            LineTo(dc, x, yL + 1);
            if (h > 0) Rectangle(dc, x - h, yTop, x + h + 1, yBottom + 1);
        }
    });
    // The old objects go back first, because GDI cannot delete a brush that is still selected into
    // a DC.
    SelectObject(dc, hOldPen);
    SelectObject(dc, hOldBrush);
    if (hMadeDown) ChartLibReleaseGdi(nullptr, 2, hMadeDown);
    ChartLibReleaseGdi(nullptr, 2, hMadeUp);
}

// Draws high, low and close as separate lines. A full paint covers all slots from nFirst;
// otherwise only the last three are redrawn, such as 38 to 40 when the last slot is 40.
void ChartLibDrawFieldLines(WcContext* c, int nFirst, const int32_t* pMap, int, int, const WcBar* pBars, float fTop,
                            float fRange, int nInner) {
    HDC dc = c->hdcMem;
    WcObject* s = c->pSeries;
    bool bAll = c->bRebuild || (c->pPane->uRedraw & WCR_PANE);
    int nLast = LastSlot(c);
    int nLow = bAll ? 1 : nLast - 2;
    if (nLow < nFirst && bAll) nLow = nFirst;
    // Slot 0 is never drawn, however few bars there are.
    if (nLow < 1) nLow = 1;
    if (!bAll) {
        if (HPALETTE hPal = reinterpret_cast<HPALETTE>(ChartLibInherited(c->pPane, WCV_PALETTE))) {
            SelectPalette(dc, hPal, FALSE);
            RealizePalette(dc);
        }
        if (HGDIOBJ h = reinterpret_cast<HGDIOBJ>(ChartLibInherited(s, WCV_PEN7))) SelectObject(dc, h);
    }
    // The close comes last and so lies on top where lines meet.
    static const struct {
        uint32_t uBit;
        int nPen;
        int nField;  // 1 high, 2 low, 3 close
    } aFields[] = {{WCS_HIGH, WCV_PEN9, 1}, {WCS_LOW, WCV_PEN8, 2}, {WCS_CLOSE, WCV_PEN7, 3}};
    int nCount = nLast - nLow + 1;
    if (nCount <= 0) return;
    // One point per slot is the most a line can need, and the three lines share the buffer in
    // turn. If it cannot be had, nothing is drawn.
    POINT* apt = static_cast<POINT*>(HeapAlloc(GetProcessHeap(), 0, nCount * sizeof(POINT)));
    if (!apt) return;
    HGDIOBJ hOldPen = GetCurrentObject(dc, OBJ_PEN);
    for (const auto& fl : aFields) {
        if (!(s->uSeriesStyle & fl.uBit)) continue;
        int n = 0;
        for (int j = nLast; j >= nLow; --j) {
            int k = pMap[j];
            // A slot without a priced record adds no point, so the line runs straight across the
            // gap.
            if (!k || !HasPrices(pBars[k])) continue;
            float v = fl.nField == 1 ? pBars[k].fHigh : fl.nField == 2 ? pBars[k].fLow : pBars[k].fClose;
            apt[n].x = c->pSlots[j].nX;
            apt[n].y = Y(nInner, fTop, fRange, v);
            ++n;
        }
        // A line needs at least two points.
        if (n < 2) continue;
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(ChartLibInherited(s, fl.nPen)));
        Polyline(dc, apt, n);
    }
    SelectObject(dc, hOldPen);
    HeapFree(GetProcessHeap(), 0, apt);
}
