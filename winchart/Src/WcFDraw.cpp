// Layout and drawing: the frame's place in the control, the panes' bands, the decision between a
// full paint and a strip of the newest bars, and the value loop of line, area, histogram and
// mark series. Every pane is drawn into a memory bitmap and reaches the control with one BitBlt.
#include "WinChartInt.h"

#include <float.h>
#include <string.h>

#include "charts/VfmBars.h"

namespace {

// The brush comes from the library's GDI factory as kind 2, so the caller owes it a
// ChartLibReleaseGdi with the same kind once it is no longer selected in a DC.
HBRUSH SolidBrush(COLORREF clr) {
    LOGBRUSH lb = {BS_SOLID, clr, 0};
    return static_cast<HBRUSH>(ChartLibCreateGdi(&lb, 2));
}

bool IsTickChart(const WcObject* f) { return f->nPeriodKind == 0; }
bool IsMinuteChart(const WcObject* f) { return f->nPeriodKind >= 1 && f->nPeriodKind <= 3; }

// Maps the scale top to 0 and the value fRange below it to nInner: with nInner 200, top 50 and
// range 10, the value 45 gives 200 * 5 / 10 = 100. A value above the top gives a negative y. The
// range must not be zero, which both uses in ChartLibPlotSeries test first.
int ValueY(int nInner, float fTop, float fRange, float v) {
    return static_cast<int>(static_cast<float>(nInner) * (fTop - v) / fRange);
}

}  // namespace

COLORREF ChartLibPenColour(HPEN h) {
    LOGPEN lp;
    // Only an answer of exactly one LOGPEN is taken; a pen made by ExtCreatePen is described by an
    // EXTLOGPEN and goes to the second read. A null or unreadable handle ends as black.
    if (h && GetObjectA(h, sizeof lp, &lp) == sizeof lp) return lp.lopnColor;
    EXTLOGPEN elp;
    if (h && GetObjectA(h, sizeof elp, &elp)) return elp.elpColor;
    return RGB(0, 0, 0);
}

COLORREF ChartLibBrushColour(HBRUSH h) {
    LOGBRUSH lb;
    // A null or unreadable brush counts as white.
    if (h && GetObjectA(h, sizeof lb, &lb)) return lb.lbColor;
    return RGB(255, 255, 255);
}

// ---- series data ----

int ChartLibRecordCount(const WcObject* s) {
    // A series without records has none to count; the others keep the count in the first four
    // bytes of record 0, so real records start at number 1.
    if (!s->pBars) return 0;
    uint32_t n;
    memcpy(&n, s->pBars, sizeof n);
    return static_cast<int>(n);
}

// k is a record number from 1 and nSlotBytes a byte offset, not an index; -FLT_MAX stands for no
// value. A separate value array has no count record, hence k - 1: with stride 4, record 3 starts
// at byte 8. In the bar records k counts from the block's start: k = 3 with offset 4 reads at 32 *
// 3 + 8 + 4 = 108. There is no upper check, so k must not exceed the record count.
float ChartLibSeriesValue(const WcObject* s, int k, int nSlotBytes) {
    if (k < 1) return -FLT_MAX;
    float v;
    if (s->pValues) {
        memcpy(&v, s->pValues + static_cast<ptrdiff_t>(s->nStride) * (k - 1) + nSlotBytes, sizeof v);
        return v;
    }
    if (!s->pBars) return -FLT_MAX;
    memcpy(&v, s->pBars + 32 * k + 8 + nSlotBytes, sizeof v);
    return v;
}

// ---- attributes ----

void ChartLibApplyAttributes(WcObject* p, HDC hdc) {
    // The palette is selected and realized before the colours and pens that depend on it. Only
    // what the object sets itself is selected below; anything else stays as the DC has it, which
    // is why the callers go from frame to pane to group to series.
    if (p->uSetMask & (1u << WCV_PALETTE)) {
        SelectPalette(hdc, reinterpret_cast<HPALETTE>(p->aVar[WCV_PALETTE]), FALSE);
        RealizePalette(hdc);
    }
    // Without a back colour of its own the object takes the colour of its brush, and for text the
    // colour of its pen, both looked up through its parents.
    COLORREF clrBk = (p->uSetMask & 1u) ? static_cast<COLORREF>(p->aVar[WCV_BKCOLOR])
                                         : ChartLibBrushColour(reinterpret_cast<HBRUSH>(ChartLibInherited(p, WCV_BRUSH)));
    COLORREF clrText = (p->uSetMask & 2u) ? static_cast<COLORREF>(p->aVar[WCV_TEXTCOLOR])
                                           : ChartLibPenColour(reinterpret_cast<HPEN>(ChartLibInherited(p, WCV_PEN7)));
    SetBkColor(hdc, clrBk);
    SetTextColor(hdc, clrText);
    if ((p->uSetMask & (1u << WCV_BRUSH)) && p->aVar[WCV_BRUSH]) SelectObject(hdc, reinterpret_cast<HGDIOBJ>(p->aVar[WCV_BRUSH]));
    if ((p->uSetMask & (1u << WCV_FONT)) && p->aVar[WCV_FONT]) SelectObject(hdc, reinterpret_cast<HGDIOBJ>(p->aVar[WCV_FONT]));
    if ((p->uSetMask & (1u << WCV_PEN7)) && p->aVar[WCV_PEN7]) SelectObject(hdc, reinterpret_cast<HGDIOBJ>(p->aVar[WCV_PEN7]));
}

// Unlike ChartLibApplyAttributes this looks up inherited values too, so it lays down the base the
// panes, groups and series then change. Null objects are skipped and leave the DC's selection as
// it is.
void ChartLibApplyFrameAttributes(WcContext* c, HDC hdc) {
    WcObject* f = c->pFrame;
    HPALETTE hPal = reinterpret_cast<HPALETTE>(ChartLibInherited(f, WCV_PALETTE));
    if (hPal) {
        SelectPalette(hdc, hPal, FALSE);
        RealizePalette(hdc);
    }
    HBRUSH hbr = reinterpret_cast<HBRUSH>(ChartLibInherited(f, WCV_BRUSH));
    HPEN hpen = reinterpret_cast<HPEN>(ChartLibInherited(f, WCV_PEN7));
    SetBkColor(hdc, (f->uSetMask & 1u) ? static_cast<COLORREF>(f->aVar[WCV_BKCOLOR]) : ChartLibBrushColour(hbr));
    COLORREF clrText;
    if (f->uSetMask & 2u) {
        clrText = static_cast<COLORREF>(f->aVar[WCV_TEXTCOLOR]);
    } else {
        clrText = ChartLibPenColour(hpen);
        PALETTEENTRY pe;
        // A text colour derived from the pen is replaced by the nearest entry of the palette; when
        // there is no palette or the entry cannot be read, the pen's colour stays.
        if (hPal && GetPaletteEntries(hPal, GetNearestPaletteIndex(hPal, clrText), 1, &pe))
            clrText = RGB(pe.peRed, pe.peGreen, pe.peBlue);
    }
    SetTextColor(hdc, clrText);
    if (hbr) SelectObject(hdc, hbr);
    if (HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(ChartLibInherited(f, WCV_FONT))) SelectObject(hdc, hFont);
    if (hpen) SelectObject(hdc, hpen);
}

// The list is a run of ints: the number of lines, then for each line its point count and that many
// x, y pairs. A line of 2 points therefore moves the pointer 1 + 4 ints. The cast relies on POINT
// being two 32-bit values.
void ChartLibPolylines(HDC hdc, const int* pList) {
    int nLines = *pList++;
    for (int i = 0; i < nLines; ++i) {
        int n = *pList++;
        Polyline(hdc, reinterpret_cast<const POINT*>(pList), n);
        pList += 2 * n;
    }
}

// ---- layout ----

void ChartLibLayoutFrame(WcObject* f) {
    WcObject* pWin = f->pParent;
    // The frame's place is kept in percent of the window, and a frame without a parent gets size
    // zero. Fractions are cut: 50 percent of 801 pixels is 400.
    double W = pWin ? pWin->rc.right - pWin->rc.left : 0, H = pWin ? pWin->rc.bottom - pWin->rc.top : 0;
    f->rc.left = static_cast<int>(f->nPctLeft * W * 0.01);
    f->rc.top = static_cast<int>(f->nPctTop * H * 0.01);
    f->nWidth = static_cast<int>(f->nPctWidth * W * 0.01);
    f->nHeight = static_cast<int>(f->nPctHeight * H * 0.01);
    f->rc.right = f->rc.left + f->nWidth;
    f->rc.bottom = f->rc.top + f->nHeight;
    // The right axis counts as absent here; ChartLibDrawChart takes its width off once the scales
    // are computed. The left axis uses the width stored by the last draw.
    f->nNoRightAxis = f->nWidth;
    // With a width of 500, a margin of 5 and a left axis of 40, the plot is 500 - 10 - 40 - 3 =
    // 447 wide and starts at 46. ChartLibDrawChart repeats both formulas after the axis checks, so
    // they must change together.
    f->nPlotWidth = f->nNoRightAxis - 2 * f->nMargin - f->nStoredLeftAxis - 3;
    f->nPlotLeft = f->nMargin + f->nStoredLeftAxis + 1;
    f->nPlotHeight = f->nHeight;
    // A legend row takes the text height plus 2 and is left out when it would use up the plot; the
    // second row needs the first. Height 300 and text 14 leave 284, then 268. The text height must
    // be measured before this runs.
    if ((f->uStyle & WCF_LEGEND) && f->nTextHeight + 2 < f->nPlotHeight) {
        f->nPlotHeight -= f->nTextHeight + 2;
        if ((f->uStyle & WCF_LEGEND2) && f->nTextHeight + 2 < f->nPlotHeight) f->nPlotHeight -= f->nTextHeight + 2;
    }
    WcObject* pPane = nullptr;
    ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        if (!pPane) pPane = p;
    });
    if (pPane) ChartLibLayoutPanes(pPane, f);
}

// Bottoms are computed from the running sum of shares, not by adding up rounded heights, so
// rounding never accumulates: height 100 with three shares of 1 gives 33, 66 and 100. Each pane
// starts at the offset where the one before it ended.
void ChartLibLayoutPanes(WcObject* pFirst, WcObject* f) {
    int e = 0, d = 0;
    WcObject* p = pFirst;
    for (uint32_t i = 0, n = f->uChildCount; p && i < n; ++i, p = p->pNext) {
        if (p->uLevel != WC_LEVEL_PANE) continue;
        p->nTop = f->rc.top + e;
        p->nTopOffset = e;
        p->nInnerTop = f->nMargin + e;
        p->rc.left = f->rc.left;
        p->rc.right = f->rc.right;
        d += p->nShare;
        int g = f->nPlotHeight > 0 && f->nShareSum > 0 ? f->nPlotHeight * d / f->nShareSum : 0;
        // The extra pixel makes neighbouring panes overlap by one row, so they share a border
        // line.
        p->nBottom = f->rc.top + g + 1;
        p->nBottomOffset = g;
        // This can be zero or negative for a very low pane; ChartLibPlotSeries tests it before
        // drawing bars or values.
        p->nInnerHeight = g - 2 * f->nMargin - e;
        p->rc.top = p->nTop;
        p->rc.bottom = p->nBottom;
        e = g;
    }
}

// ---- drawing ----

void ChartLibDrawChart(WcContext* c) {
    WcObject* f = c->pFrame;
    // Dirty bits travel down from window to frame, pane and group, and each level clears its own
    // after drawing.
    f->uDirty |= c->pWin->uDirty;
    ChartLibBuildPaneNames(c);
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(ChartLibInherited(f, WCV_FONT));
    // The font must be in the DC before the text is measured, and the height must be known before
    // the layout reserves the legend rows.
    if (hFont) SelectObject(c->hdc, hFont);
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(c->hdc, "A", 1, &sz);
    f->nTextHeight = sz.cy;
    if (c->bFullPaint) ChartLibLayoutFrame(f);
    ChartLibApplyFrameAttributes(c, c->hdcMem);

    if (IsTickChart(f)) {
        if (c->bFullPaint) {
            // On a tick chart the countdown sets how many slots stay free at the right. From 10,
            // the next ten redraws give 9 down to 0, and the one after falls below 0, returns to
            // 10 and asks for a rebuild.
            f->nCountdownStart = f->nBarCount < 10 ? 1 : 10;
            f->nCountdown = f->nCountdownStart;
        } else if (--f->nCountdown < 0) {
            f->nCountdown = f->nCountdownStart;
        }
        if (f->nCountdown == f->nCountdownStart) f->uRedraw |= WCR_REBUILD;
    }
    // Leaving here keeps the redraw and dirty flags set, so a later draw with a slot map still
    // sees them.
    if (!f->pSlotMap) return;
    c->pSlots = f->pSlotMap;
    if (f->uRedraw & WCR_REBUILD) {
        if (IsTickChart(f)) {
            ChartLibMapTicks(c, FALSE);
        } else if (IsMinuteChart(f)) {
            WcSlot* pLast = &f->pSlotMap[f->nBarCount + 1];
            // Working on copies keeps the frame's last date and time as they are while the slot
            // after the newest gets the time one period later. The slot map needs nBarCount + 2
            // entries for it.
            uint32_t uDay = f->uLastDate, uTime = f->uLastTime;
            AddBarMinutes(&uDay, &uTime, f->nPeriodMinutes > 0 ? f->nPeriodMinutes : 1, f->nOpenMinute);
            pLast->nDay = static_cast<int32_t>(uDay);
            pLast->uTime = uTime;
            ChartLibBuildMinuteTable(f);
            ChartLibPlaceMinutes(c, f->nBarCount + 1);
            ChartLibMapSeries(c);
        } else {
            ChartLibBuildDayTable(f);
            ChartLibPlaceDays(c);
            ChartLibMapSeries(c);
        }
    } else if (IsTickChart(f)) {
        ChartLibMapTicks(c, TRUE);
    } else {
        ChartLibUpdateNewest(c);
    }
    ChartLibComputeScales(c);

    // A changed axis width moves the x of the slots, so the strip path can no longer be used and
    // everything is rebuilt.
    if (f->nLeftAxis != f->nStoredLeftAxis) {
        f->nStoredLeftAxis = f->nLeftAxis;
        f->uRedraw |= WCR_REBUILD;
        f->uDirty |= WCD_LEFT;
    }
    // After a full layout nNoRightAxis is the whole width, so any right axis shows up here as a
    // change: width 500 and axis 40 give 460.
    int nNoRight = f->rc.right - f->nRightAxis - f->rc.left;
    if (nNoRight != f->nNoRightAxis) {
        f->nNoRightAxis = nNoRight;
        f->uRedraw |= WCR_REBUILD;
        f->uDirty |= WCD_RIGHT;
    }
    // When the left axis and the margins no longer fit, the left axis is given up: 50 - 5 is less
    // than 45 + 5, so an axis of 45 goes.
    if (f->nNoRightAxis - f->nMargin < f->nStoredLeftAxis + f->nMargin && f->nStoredLeftAxis) {
        f->uRedraw |= WCR_REBUILD;
        f->nStoredLeftAxis = f->nLeftAxis = 0;
    }
    f->nPlotLeft = f->nMargin + f->nStoredLeftAxis + 1;
    f->nPlotWidth = f->nNoRightAxis - 2 * f->nMargin - f->nStoredLeftAxis - 3;

    // Read only now, because the tick mapping and the axis checks above may still have added the
    // flag.
    c->bRebuild = (f->uRedraw & WCR_REBUILD) != 0;
    if (c->bRebuild) {
        unsigned uPlot = static_cast<unsigned>(f->nPlotWidth);
        // Slots 0 to nBarCount + 1 are spread evenly over the plot, computed from the left edge
        // each time so that rounding does not add up. With left 46, width 447 and 99 bars, slot 50
        // lies at 46 + 223.5 + 0.5 = 270.
        for (int j = 0; j <= f->nBarCount + 1; ++j)
            f->pSlotMap[j].nX = static_cast<int>(f->nPlotLeft + static_cast<double>(uPlot) * j / (f->nBarCount + 1) + 0.5);
        if (IsTickChart(f))
            ChartLibDrawTickLegend(c);
        else
            ChartLibDrawTimeLegend(c);
        c->nBarsToDraw = f->nBarCount;
    } else {
        c->nBarsToDraw = IsTickChart(f) ? f->nCountdown : 2;
    }
    ChartLibDrawPanes(c);
    // Cleared only after the panes are drawn, since they read the frame's dirty bits.
    f->uRedraw = 0;
    f->uDirty = 0;
}

namespace {

// The strip of a redraw: from one pixel right of the slot before the newest to the plot's end.
int StripLeft(WcContext* c) {
    WcObject* f = c->pFrame;
    // With 100 bars a time chart starts right of slot 99; a tick chart with countdown 7 starts
    // right of slot 92, as its newest tick is in slot 93. The result is relative to the frame's
    // left edge, like the pane's bitmap.
    int j = IsTickChart(f) ? f->nBarCount - f->nCountdown - 1 : f->nBarCount - 1;
    if (j < 0) j = 0;
    return f->pSlotMap[j].nX + 1;
}

}  // namespace

void ChartLibDrawPanes(WcContext* c) {
    WcObject* f = c->pFrame;
    ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        c->pPane = p;
        p->uDirty |= f->uDirty;
        // A full paint without a rebuild passes over panes that carry no redraw flag; a live
        // redraw goes on to draw the strip of such a pane.
        if (!c->bRebuild && !p->uRedraw && c->bFullPaint) return;
        bool bFull = c->bRebuild || (p->uRedraw & WCR_PANE);
        int nBarsSaved = c->nBarsToDraw;
        // A pane redrawn whole by itself needs all its bars even when the frame asks for the
        // newest two. A tick chart takes its range from the countdown.
        if ((p->uRedraw & WCR_PANE) && !IsTickChart(f)) c->nBarsToDraw = f->nBarCount;
        ChartLibAttachDrawObjects(c);
        int nH = p->nBottom - p->nTop;
        if (nH <= 0 || f->nWidth <= 0) return;
        // The pane's bitmap is made again only when the pane's size changed: a live redraw
        // then costs the strip alone.
        if (!p->hPaneBitmap || p->nBitmapWidth != f->nWidth || p->nBitmapHeight != nH) {
            if (p->hPaneBitmap) ChartLibReleaseGdi(nullptr, 1, p->hPaneBitmap);
            INT_PTR aArg[3] = {reinterpret_cast<INT_PTR>(c->hdc), f->nWidth, nH};
            p->hPaneBitmap = static_cast<HBITMAP>(ChartLibCreateGdi(aArg, 3));
            p->nBitmapWidth = f->nWidth;
            p->nBitmapHeight = nH;
        }
        HGDIOBJ hOld = SelectObject(c->hdcMem, p->hPaneBitmap);
        // The frame's attributes go in first as the base, then the pane's own on top; the reverse
        // order would lose the pane's.
        ChartLibApplyFrameAttributes(c, c->hdcMem);
        ChartLibApplyAttributes(p, c->hdcMem);
        c->nPlotLeftLimit = f->nMargin + f->nStoredLeftAxis;
        c->nPlotRightLimit = f->nNoRightAxis - f->nMargin;
        if (bFull) {
            p->uDirty |= WCD_ALL;
            // Erases the whole bitmap with the current brush and draws the pane's border with the
            // current pen.
            Rectangle(c->hdcMem, 0, 0, f->nWidth, nH);
            ChartLibDrawPaneSeries(c);
            // Groups and series have left their own attributes in the DC, so the pane's are
            // applied again before ticks, name box and axes.
            ChartLibApplyAttributes(p, c->hdcMem);
            ChartLibDrawTicks(c, 0);
            ChartLibDrawNameBox(c, 0);
            ChartLibDrawAxes(c, 0);
            ChartLibDrawAxes(c, 1);
            if (f->uStyle & WCF_STATUS) ChartLibDrawStatus(c, f->nBarCount);
            ChartLibDrawTags(c, 0);
            ChartLibDrawTags(c, 1);
            BitBlt(c->hdc, f->rc.left, p->nTop, f->nWidth, nH, c->hdcMem, 0, 0, SRCCOPY);
        } else {
            int x0 = StripLeft(c), x1 = c->nPlotRightLimit;
            RECT rc = {x0, 0, x1, nH};
            FillRect(c->hdcMem, &rc, reinterpret_cast<HBRUSH>(ChartLibInherited(f, WCV_BRUSH)));
            ChartLibDrawPaneSeries(c);
            if (f->uStyle & WCF_STATUS) ChartLibDrawStatus(c, f->nBarCount);
            // FillRect has wiped the strip's top and bottom rows in the bitmap too. They hold the
            // pane's border, so the copy leaves them out and the control keeps the border it
            // already shows.
            if (x1 > x0 && nH > 2)
                BitBlt(c->hdc, f->rc.left + x0, p->nTop + 1, x1 - x0, nH - 2, c->hdcMem, x0, 1, SRCCOPY);
            ChartLibDrawTags(c, 0);
            ChartLibDrawTags(c, 1);
        }
        // The bitmap must leave the memory DC here: GDI does not delete a selected bitmap, and a
        // size change releases this one.
        SelectObject(c->hdcMem, hOld);
        c->nBarsToDraw = nBarsSaved;
        p->uRedraw = 0;
        p->uDirty = 0;
    });
    c->pPane = nullptr;
}

void ChartLibDrawPaneSeries(WcContext* c) {
    WcObject* p = c->pPane;
    // Style 0 draws the grid before the series, so they lie over it; style 1 draws it after them.
    // Any other value draws none.
    uint32_t uGrid = p->uStyle;
    if (uGrid == 0) ChartLibDrawGrid(c, 0);
    ChartLibForEachChild(p, WC_LEVEL_GROUP, [&](WcObject* g) {
        c->pGroup = g;
        g->uDirty |= p->uDirty;
        ChartLibApplyAttributes(g, c->hdcMem);
        ChartLibPlotSeries(c);
        g->uDirty = 0;
    });
    c->pGroup = nullptr;
    if (uGrid == 1) ChartLibDrawGrid(c, 0);
}

void ChartLibPlotSeries(WcContext* c) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    int nInner = p->nInnerHeight;
    ChartLibForEachChild(c->pGroup, WC_LEVEL_SERIES, [&](WcObject* s) {
        c->pSeries = s;
        // Bit 1 of the series' scale bits chooses the second scale, whatever bit 0 says.
        const WcScale* sc = &p->aScale[(s->uScaleBits & 2) ? 1 : 0];
        float T = sc->fTop, R = sc->fRange;
        ChartLibApplyAttributes(s, c->hdcMem);
        // A top of -FLT_MAX means the scale has no data; subtracting from it would give no usable
        // bottom.
        float fBottom = T != -FLT_MAX ? T - R : 0.0f;
        uint32_t st = s->uSeriesStyle;
        HBRUSH hArea = nullptr, hThick = nullptr;
        HGDIOBJ hOldBrush = nullptr;
        HPEN hPen7 = reinterpret_cast<HPEN>(ChartLibInherited(s, WCV_PEN7));
        HPEN hPen8 = reinterpret_cast<HPEN>(ChartLibInherited(s, WCV_PEN8));
        if (st & WCS_AREA) {
            hArea = SolidBrush(ChartLibPenColour(hPen7));
            hOldBrush = SelectObject(c->hdcMem, hArea);
        }
        POINT ptOrg;
        // Moves y = 0 to the pane's inner top, so the drawing below needs no margin. The old
        // origin is put back after the series.
        SetViewportOrgEx(c->hdcMem, 0, f->nMargin, &ptOrg);
        int nBase;
        // Areas and histogram bars stand on the zero line when the scale contains zero: top 30,
        // range 40 and height 200 put it at 150. Otherwise they stand on the bottom, or on the
        // middle with WCS_MIDBASE.
        if (T < 0 || fBottom > 0)
            nBase = (st & WCS_MIDBASE) ? nInner / 2 : nInner;
        else
            nBase = static_cast<int>(T * nInner / R);

        if (st & WCS_DRAWOBJ) {
            // For a drawing object pBars points at its record, not at bars with a count in front.
            WdObjectRec* pObj = reinterpret_cast<WdObjectRec*>(const_cast<BYTE*>(s->pBars));
            if (pObj) {
                WcFigure fig;
                memset(&fig, 0, sizeof fig);
                if (ChartLibAnchorsToPixels(c, &fig, pObj->wPoints)) {
                    HRGN hClip = CreateRectRgn(0, 0, 0, 0);
                    // GetClipRgn answers 1 only when the DC had a clip region; otherwise the
                    // restore passes null, which removes the clipping. SelectClipRgn works on a
                    // copy, so the region is deleted afterwards.
                    int nClip = GetClipRgn(c->hdcMem, hClip);
                    IntersectClipRect(c->hdcMem, f->nPlotLeft, 0, f->nPlotLeft + f->nPlotWidth, nInner);
                    POINT pt = {0, 0};
                    ChartLibDrawFigure(pObj->wKind, pObj, s->pScreenPoints, 1, &fig, pt);
                    SelectClipRgn(c->hdcMem, nClip == 1 ? hClip : nullptr);
                    DeleteObject(hClip);
                }
            } else if (R != 0) {
                // Without a record the series is a horizontal line at its first value, which has
                // to come from the value array because pBars is null here.
                int y = ValueY(nInner, T, R, ChartLibSeriesValue(s, 1, 0));
                MoveToEx(c->hdcMem, f->nPlotLeft, y, nullptr);
                LineTo(c->hdcMem, f->nPlotLeft + f->nPlotWidth, y);
            }
        } else if (nInner > 0 && s->pIndexMap && R != 0) {
            // P is the pixels per slot, and both sizes follow from it: width 1218 and 99 bars give
            // P = 12, h = 13 / 3 = 4 and t = 3 / 3 = 1. Below 3 pixels t is 0, and below 1 pixel h
            // is 0 as well.
            float P = static_cast<float>(f->nNoRightAxis - 18) / static_cast<float>(f->nBarCount + 1);
            int t, h;
            if (P < 3) {
                t = 0;
                h = P >= 1 ? 1 : 0;
            } else {
                h = (static_cast<int>(P) + 1) / 3;
                t = (h - 1) / 3;
            }
            if (t > 0) {
                hThick = SolidBrush(ChartLibPenColour(hPen7));
                HGDIOBJ hPrev = SelectObject(c->hdcMem, hThick);
                // Keeps the brush that was there before the area brush, so the restore at the end
                // takes both made brushes out of the DC.
                if (!hOldBrush) hOldBrush = hPrev;
            }
            const WcBar* pBars = reinterpret_cast<const WcBar*>(s->pBars);
            int nFirst = f->nBarCount - c->nBarsToDraw + 1;
            if (nFirst < 1) nFirst = 1;
            // The order decides: field lines win over bars, and candles need both the bar and the
            // candle bit. A style without usable records falls through to the value loop.
            if ((st & WCS_FIELDLINES) && pBars)
                ChartLibDrawFieldLines(c, nFirst, s->pIndexMap, t, h, pBars, T, R, nInner);
            else if ((st & WCS_BARS) && pBars && (st & WCS_CANDLES))
                ChartLibDrawCandles(c, nFirst, s->pIndexMap, t, h, pBars, T, R, nInner);
            else if ((st & WCS_BARS) && pBars)
                ChartLibDrawBars(c, nFirst, s->pIndexMap, t, h, pBars, T, R, nInner);
            else {
                // The value loop, newest slot first.
                int m, nLow;
                bool bFlagged = c->bRebuild || (p->uRedraw & WCR_PANE);
                if (!bFlagged) {
                    // A strip redraw goes a few slots back so its lines join what is already
                    // shown: with 100 bars it visits slots 100 down to 97, while only the part
                    // right of slot 99 is copied.
                    m = f->nBarCount - (IsTickChart(f) ? f->nCountdown : 0);
                    nLow = m - 3;
                } else if (IsTickChart(f)) {
                    m = f->nBarCount - f->nCountdown;
                    nLow = 0;
                } else {
                    m = f->nBarCount;
                    nLow = f->nBarCount - c->nBarsToDraw;
                }
                if (nLow < 0) nLow = 0;
                // The series' map can be shorter than the frame's slot range, so the start is held
                // to its last entry.
                if (m > s->nIndexMapSize - 1) m = s->nIndexMapSize - 1;
                bool bHavePrev = false;
                POINT ptPrev = {0, 0};
                for (int j = m; j >= nLow; --j) {
                    // Record 0 means the slot has no record of this series. ptPrev stays, so a
                    // line crosses the gap to the next value found.
                    int k = s->pIndexMap[j];
                    if (!k) continue;
                    float v = ChartLibSeriesValue(s, k, 0);
                    if (v == -FLT_MAX) continue;
                    POINT pt = {c->pSlots[j].nX, ValueY(nInner, T, R, v)};
                    if (!bHavePrev) {
                        ptPrev = pt;
                        bHavePrev = true;
                    }
                    if (st & WCS_AREA) {
                        POINT apt[4] = {ptPrev, pt, {pt.x, nBase}, {ptPrev.x, nBase}};
                        Polygon(c->hdcMem, apt, 4);
                    } else {
                        if (st & WCS_XMARK) {
                            // LineTo leaves out its end pixel, so ending 2 away gives diagonals of
                            // three pixels centred on the point.
                            MoveToEx(c->hdcMem, pt.x - 1, pt.y - 1, nullptr);
                            LineTo(c->hdcMem, pt.x + 2, pt.y + 2);
                            MoveToEx(c->hdcMem, pt.x + 1, pt.y - 1, nullptr);
                            LineTo(c->hdcMem, pt.x - 2, pt.y + 2);
                        }
                        if (st & WCS_LINE) {
                            MoveToEx(c->hdcMem, ptPrev.x, ptPrev.y, nullptr);
                            LineTo(c->hdcMem, pt.x, pt.y);
                        }
                        // The pen is chosen after the line piece and before the histogram bar, so
                        // it colours this slot's bar. Record 1 has nothing before it to compare
                        // with, and an equal value counts as up.
                        if ((st & WCS_UPDOWN) && k > 1) {
                            float fNow = pBars ? pBars[k].fClose : v;
                            float fBefore = pBars ? pBars[k - 1].fClose : ChartLibSeriesValue(s, k - 1, 0);
                            SelectObject(c->hdcMem, fNow >= fBefore ? hPen7 : hPen8);
                        }
                        if (st & WCS_HISTOGRAM) {
                            MoveToEx(c->hdcMem, pt.x, nBase, nullptr);
                            LineTo(c->hdcMem, pt.x, pt.y);
                        }
                    }
                    ptPrev = pt;
                }
            }
        }
        SetViewportOrgEx(c->hdcMem, ptOrg.x, ptOrg.y, nullptr);
        // The old brush goes back before the release, since GDI does not delete a brush that is
        // still selected.
        if (hOldBrush) SelectObject(c->hdcMem, hOldBrush);
        if (hArea) ChartLibReleaseGdi(nullptr, 2, hArea);
        if (hThick) ChartLibReleaseGdi(nullptr, 2, hThick);
    });
    c->pSeries = nullptr;
}
