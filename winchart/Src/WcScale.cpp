// Value scales: the top and range of each pane's two scales on the pane's price steps, the axis
// labels and minor ticks, the axis widths, and the axes, ticks, grid, pane names, name box and
// last-value tags drawn from them.
#include "WinChartInt.h"

#include <float.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "WinTbl.h"  // WtFormatNumber

namespace {

template <class F>
void ForEachSeries(WcObject* pPane, F f) {
    ChartLibForEachChild(pPane, WC_LEVEL_GROUP, [&](WcObject* g) { ChartLibForEachChild(g, WC_LEVEL_SERIES, [&](WcObject* s) { f(g, s); }); });
}

int TextWidth(HDC dc, const char* psz, int n) {
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(dc, psz, n, &sz);
    return sz.cx;
}

int PaneHeight(const WcObject* p) { return p->nBottom - p->nTop; }

// The value the tag of a series shows: the last close of a price series, else the last value.
float TagValue(const WcObject* s) {
    int N = ChartLibRecordCount(s);
    if (N < 1) return -FLT_MAX;
    if (s->uSeriesStyle & (WCS_BARS | WCS_CANDLES)) return reinterpret_cast<const WcBar*>(s->pBars)[N].fClose;
    return ChartLibSeriesValue(s, N, 0);
}

bool ShowsTag(const WcObject* s, int nScale) {
    return (s->uScaleBits & 4) && (s->uScaleBits & (1u << nScale)) && !(s->uSeriesStyle & WCS_DRAWOBJ) &&
           s->uSeriesStyle && ChartLibRecordCount(s) > 0;
}

void FormatTag(WcObject* pPane, WcObject* s, int nScale) {
    WcTag* t = &s->aTag[nScale];
    float v = TagValue(s);
    if (v == -FLT_MAX || v == FLT_MAX) v = 0;
    t->fValue = v;
    char sz[32];
    int n = WtFormatNumber(sz, v, pPane->aScale[nScale].wFormat);
    if (n < 0) n = 0;
    sz[sizeof sz - 2] = 0;
    if (nScale == 0)
        snprintf(t->szText, sizeof t->szText, "<%s", sz);
    else
        snprintf(t->szText, sizeof t->szText, "%s", sz);
    t->nLen = static_cast<int>(strlen(t->szText));
}

}  // namespace

float ChartLibNiceStep(float fWanted, float fSmallest, int nFraction) {
    // A candidate must exceed v by more than the rounding of its own product: 0.2 x 0.1 in
    // floats lies just above the float 0.02 and must not count as greater.
    float v = fWanted > fSmallest ? fWanted : fSmallest;
    if (!(v > 0)) return fSmallest;
    // e = the integer part of log10(v), counted so that exact powers of ten land on their own e.
    int e = 0;
    float p10 = 1.0f;
    if (v >= 10.0f) {
        while (p10 * 10.0f <= v) {
            p10 *= 10.0f;
            ++e;
        }
    }
    float r;
    if (e <= 0 && nFraction) {
        float h = 1.0f;
        while (h > v) h /= 2.0f;
        r = 2.0f * h;
    } else {
        float f;
        if (e <= 0) {
            f = 10.0f;
            if (v < 1.0f) {
                f = 1.0f;
                while (f / 10.0f > v) f /= 10.0f;
            }
        } else {
            // For v = 10^e no candidate of f = 10^e exceeds v; the next decade serves every case.
            f = p10 * 10.0f;
        }
        static const float af[] = {0.2f, 0.25f, 0.5f, 1.0f};
        r = f;
        for (float d : af)
            if (d * f > v * 1.000001f) {
                r = d * f;
                break;
            }
    }
    return r < fSmallest ? fSmallest : r;
}

void ChartLibComputeScales(WcContext* c) {
    WcObject* f = c->pFrame;
    int nRightBefore = f->nRightAxis, nLeftBefore = f->nLeftAxis;
    f->nRightAxis = f->nLeftAxis = 0;
    WcObject* pSaved = c->pPane;
    ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        c->pPane = p;
        ChartLibScalePane(c);
    });
    c->pPane = pSaved;
    // An axis that grew past its width of the last draw needs every pane's labels again.
    if (f->nRightAxis > nRightBefore || f->nLeftAxis > nLeftBefore) f->uDirty |= WCD_ALL;
}

void ChartLibScalePane(WcContext* c) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    p->uDirty |= f->uDirty;
    for (int i = 0; i < 2; ++i) {
        if (!(p->uScaleBits & (1u << i))) continue;
        WcScale* sc = &p->aScale[i];
        float fMax = sc->fMax, fMin = sc->fMin;
        if (fMin == FLT_MAX) fMax = fMin = 0;
        float s = sc->fStep;
        float fTop = fMax + s;
        while (fTop == fMax && s < FLT_MAX / 4) {
            s *= 2;
            fTop = fMax + s;
        }
        s = sc->fStep;
        float fBottom = fMin - s;
        while (fBottom == fMin && s < FLT_MAX / 4) {
            s *= 2;
            fBottom = fMin - s;
        }
        float fRange = fTop - fBottom;
        if (fTop != sc->fTop || fRange != sc->fRange) p->uDirty |= 1u << i;
        sc->fTop = fTop;
        sc->fRange = fRange;
        int nWidest = ChartLibBuildLabels(c, i);
        int nTag = ChartLibTagWidth(c, i);
        int nWanted = nWidest > nTag ? nWidest : nTag;
        if (nWanted) nWanted += 2 * p->nLabelMargin;
        int* pnAxis = i == 0 ? &f->nRightAxis : &f->nLeftAxis;
        if (nWanted > *pnAxis) *pnAxis = nWanted;
    }
}

int ChartLibBuildLabels(WcContext* c, int i) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    WcScale* sc = &p->aScale[i];
    if (!(p->uDirty & (1u << i))) return sc->nWidest;
    ChartLibApplyFrameAttributes(c, c->hdc);
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(c->hdc, "<", 1, &sz);
    p->nLabelMargin = sz.cx;
    p->nLabelTextHeight = sz.cy;
    int nText = sz.cy > 0 ? sz.cy : 1;
    int nInner = p->nInnerHeight;
    int n = sc->nFraction ? 4 : 5;
    int nCap = (nInner > 0 ? nInner : 0) * n / nText + 150;
    if (sc->nCapacity < nCap || !sc->pLabels) {
        ChartLibFree(sc->pLabels);
        sc->pLabels = static_cast<WcLabel*>(ChartLibAlloc(nCap * sizeof(WcLabel)));
        sc->nCapacity = sc->pLabels ? nCap : 0;
    }
    sc->nCount = 0;
    int nWidest = 0;
    int m = f->nMargin;
    int nH = PaneHeight(p);
    if (sc->pLabels && nText < nInner && sc->fTop != -FLT_MAX && sc->fRange > 0) {
        float fTop = sc->fTop, fRange = sc->fRange;
        float t = ChartLibNiceStep(nText * fRange / nInner, sc->fStep, sc->nFraction);
        double D = floor(static_cast<double>(fTop) / t) * t;
        // The division may land just above a multiple: never start above the top.
        while (D > fTop) D -= t;
        int nLimit = nH - nText / 2 - m;
        for (;;) {
            int y = static_cast<int>((fTop - D) * nInner / fRange);
            if (y >= nLimit || sc->nCount >= sc->nCapacity) break;
            if (y >= 0) {
                WcLabel* L = &sc->pLabels[sc->nCount++];
                L->nKind = 2;
                L->nY = y + m;
                char szNum[64];
                int nLen = WtFormatNumber(szNum, static_cast<float>(D), sc->wFormat);
                if (nLen < 0) nLen = 0;
                if (nLen > 31) nLen = 31;
                memcpy(L->szText, szNum, nLen);
                L->szText[nLen] = 0;
                L->nLen = nLen;
                int w = TextWidth(c->hdc, L->szText, nLen);
                if (w > nWidest) nWidest = w;
            }
            for (int q = 1; q < n && sc->nCount < sc->nCapacity; ++q) {
                double v = D - q * static_cast<double>(t) / n;
                int yy = static_cast<int>((fTop - v) * nInner / fRange) + m;
                if (yy > nH - m) break;
                if (yy < m) continue;
                WcLabel* L = &sc->pLabels[sc->nCount++];
                L->nKind = 0;
                L->nY = yy;
                L->nLen = 0;
                L->szText[0] = 0;
            }
            D -= t;
        }
    }
    sc->nWidest = (f->uStyle & WCF_AXES) ? nWidest : 0;
    return sc->nWidest;
}

int ChartLibTagWidth(WcContext* c, int i) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    if (!(f->uStyle & WCF_AXES)) return 0;
    int nWidest = 0;
    ForEachSeries(p, [&](WcObject*, WcObject* s) {
        if (!ShowsTag(s, i)) return;
        FormatTag(p, s, i);
        SIZE sz = {0, 0};
        GetTextExtentPoint32A(c->hdc, s->aTag[i].szText, s->aTag[i].nLen, &sz);
        if (i == 1) sz.cx += TextWidth(c->hdc, ">", 1);
        s->aTag[i].nWidth = sz.cx;
        s->aTag[i].nHeight = sz.cy;
        if (sz.cx > nWidest) nWidest = sz.cx;
    });
    return nWidest;
}

void ChartLibDrawAxes(WcContext* c, int i) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    if (!(f->uStyle & WCF_AXES) || !(p->uScaleBits & (1u << i))) return;
    if (i == 1 && !f->nStoredLeftAxis) return;
    HDC dc = c->hdcMem;
    WcScale* sc = &p->aScale[i];
    int x = i == 0 ? f->nNoRightAxis - 1 : f->nStoredLeftAxis;
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, p->nInnerHeight + 19);
    // The labels in the frame's font and text colour, as they were measured (and as the time
    // axis draws its own): the pane's colours may be the plot's, the text lost on its background.
    int nSaved = SaveDC(dc);
    ChartLibApplyFrameAttributes(c, dc);
    int nOldMode = SetBkMode(dc, TRANSPARENT);
    UINT uOldAlign = GetTextAlign(dc);
    int nHalf = p->nLabelTextHeight / 2;
    for (int k = 0; k < sc->nCount; ++k) {
        const WcLabel* L = &sc->pLabels[k];
        if (L->nKind != 2) continue;
        int xText;
        if (sc->nFraction) {
            SetTextAlign(dc, TA_LEFT | TA_TOP);
            xText = i == 0 ? f->nNoRightAxis + p->nLabelMargin + 1 : p->nLabelMargin + 1;
        } else {
            SetTextAlign(dc, TA_RIGHT | TA_TOP);
            xText = i == 0 ? f->nWidth - (p->nLabelMargin + 2) : f->nStoredLeftAxis - (p->nLabelMargin + 2);
        }
        TextOutA(dc, xText, L->nY - nHalf, L->szText, L->nLen);
    }
    SetTextAlign(dc, uOldAlign);
    SetBkMode(dc, nOldMode);
    RestoreDC(dc, nSaved);
}

void ChartLibDrawTicks(WcContext* c, int) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    if (!(f->uStyle & WCF_TICKS) || !(p->uDirty & WCD_RIGHT) || !(p->uScaleBits & 1)) return;
    HDC dc = c->hdcMem;
    HGDIOBJ hOld = SelectObject(dc, reinterpret_cast<HGDIOBJ>(ChartLibInherited(p, WCV_PEN8)));
    const WcScale* sc = &p->aScale[0];
    int m = f->nMargin;
    int xLeft = f->nStoredLeftAxis + 1, xRight = f->nNoRightAxis - 2;
    for (int k = 0; k < sc->nCount; ++k) {
        const WcLabel* L = &sc->pLabels[k];
        if (L->nY < m || L->nY > p->nInnerHeight + m) continue;
        int nLen = L->nKind == 2 ? m : m / 2;
        MoveToEx(dc, xLeft, L->nY, nullptr);
        LineTo(dc, xLeft + nLen, L->nY);
        MoveToEx(dc, xRight - nLen + 1, L->nY, nullptr);
        LineTo(dc, xRight + 1, L->nY);
    }
    SelectObject(dc, hOld);
}

void ChartLibDrawGrid(WcContext* c, int) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    HDC dc = c->hdcMem;
    HPEN hPen9 = reinterpret_cast<HPEN>(ChartLibInherited(p, WCV_PEN9));
    HGDIOBJ hOld = SelectObject(dc, hPen9);
    if ((f->uStyle & WCF_HGRID) && (p->uScaleBits & 1)) {
        const WcScale* sc = &p->aScale[0];
        for (int k = 0; k < sc->nCount; ++k) {
            if (sc->pLabels[k].nKind != 2) continue;
            MoveToEx(dc, c->nPlotLeftLimit, sc->pLabels[k].nY, nullptr);
            LineTo(dc, c->nPlotRightLimit, sc->pLabels[k].nY);
        }
    }
    if ((f->uStyle & WCF_VGRID) && f->nPeriodKind != 0 && c->pSlots) {
        // Labelled slots that open a larger calendar unit than the labels show get a 2-pixel
        // line: on day charts a slot whose grid level is above that of the unit the labels mark
        // (a new year while the labels show months), on minute charts the first bar of a new
        // date (the labels show times).
        LOGPEN lp = {PS_SOLID, {2, 0}, ChartLibPenColour(hPen9)};
        HPEN hThick = nullptr;
        bool bDays = f->nPeriodKind >= 4;
        int nH = PaneHeight(p);
        for (int j = 1; j <= f->nBarCount; ++j) {
            const WcSlot* s = &c->pSlots[j];
            if (!(s->uFlags & WCSLOT_LABEL)) continue;
            bool bLarger = bDays ? s->nGridLevel > f->nGridLabelLevel : (s->uFlags & WCSLOT_NEWDATE) != 0;
            if (bLarger && !hThick) hThick = static_cast<HPEN>(ChartLibCreateGdi(&lp, 8));
            SelectObject(dc, bLarger ? static_cast<HGDIOBJ>(hThick) : static_cast<HGDIOBJ>(hPen9));
            MoveToEx(dc, s->nX, 0, nullptr);
            LineTo(dc, s->nX, nH);
        }
        SelectObject(dc, hPen9);
        if (hThick) ChartLibReleaseGdi(nullptr, 8, hThick);
    }
    SelectObject(dc, hOld);
}

void ChartLibBuildPaneNames(WcContext* c) {
    WcObject* f = c->pFrame;
    char szFirst[32] = "";
    ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        p->szName[0] = 0;
        WcObject* pNamed = nullptr;
        ChartLibForEachChild(p, WC_LEVEL_GROUP, [&](WcObject* g) {
            if (!pNamed && (g->uSetMask & (1u << WCV_TEXT)) && g->aVar[WCV_TEXT] && *reinterpret_cast<const char*>(g->aVar[WCV_TEXT]))
                pNamed = g;
        });
        if (pNamed) {
            snprintf(p->szName, sizeof p->szName, "%s", reinterpret_cast<const char*>(pNamed->aVar[WCV_TEXT]));
            if (!szFirst[0]) snprintf(szFirst, sizeof szFirst, "%s", p->szName);
        }
    });
    ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        if (p->szName[0]) return;
        const char* pszOwn = (p->uSetMask & (1u << WCV_TEXT)) && p->aVar[WCV_TEXT] ? reinterpret_cast<const char*>(p->aVar[WCV_TEXT]) : "";
        snprintf(p->szName, sizeof p->szName, "%s %s", szFirst, pszOwn);
    });
}

void ChartLibDrawNameBox(WcContext* c, int) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    SetRectEmpty(&p->rcNameBox);
    if (!(f->uStyle & WCF_NAMEBOX)) return;
    HDC dc = c->hdcMem;
    struct Piece {
        const char* psz;
        int n;
        COLORREF clr;
    } aPiece[33];
    int nPieces = 0;
    auto Add = [&](WcObject* o) {
        if (nPieces >= 32 || !(o->uSetMask & (1u << WCV_TEXT)) || !o->aVar[WCV_TEXT]) return;
        const char* psz = reinterpret_cast<const char*>(o->aVar[WCV_TEXT]);
        aPiece[nPieces++] = {psz, static_cast<int>(strlen(psz)), static_cast<COLORREF>(ChartLibInherited(o, WCV_TEXTCOLOR))};
    };
    Add(p);
    ChartLibForEachChild(p, WC_LEVEL_GROUP, Add);
    if (!nPieces) return;
    int nSpace = TextWidth(dc, " ", 1);
    int nTotal = nSpace;
    for (int k = 0; k < nPieces; ++k) nTotal += nSpace + TextWidth(dc, aPiece[k].psz, aPiece[k].n);
    int nText = f->nTextHeight;
    if (PaneHeight(p) <= nText + 1 || f->nPlotWidth < nTotal) return;
    int x = f->nPlotWidth / 2 + f->nStoredLeftAxis - nTotal / 2 + 9;
    if (x < f->nStoredLeftAxis) x = f->nStoredLeftAxis;
    int r = x + nTotal + 2;
    if (r > f->nNoRightAxis) r = f->nNoRightAxis;
    Rectangle(dc, x, 0, r, nText + 2);
    SetRect(&p->rcNameBox, x, 0, r, nText + 2);
    int nSaved = SaveDC(dc);
    IntersectClipRect(dc, x, 0, r, nText + 2);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    int xt = x + 1 + nSpace;
    for (int k = 0; k < nPieces; ++k) {
        SetTextColor(dc, aPiece[k].clr);
        TextOutA(dc, xt, 1, aPiece[k].psz, aPiece[k].n);
        xt += TextWidth(dc, aPiece[k].psz, aPiece[k].n) + nSpace;
    }
    RestoreDC(dc, nSaved);
}

void ChartLibDrawTags(WcContext* c, int i) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    if (!(f->uStyle & WCF_AXES)) return;
    if (i == 1 && !f->nStoredLeftAxis) return;
    const WcScale* sc = &p->aScale[i];
    if (sc->fRange == 0) return;
    // Full draws paint into the pane bitmap; strip draws go straight to the control, restoring
    // the pixels the tag covered last and saving those of its new place.
    bool bStrip = !(c->bRebuild || (p->uRedraw & WCR_PANE));
    HDC dc = bStrip ? c->hdc : c->hdcMem;
    int xOff = bStrip ? f->rc.left : 0, yOff = bStrip ? p->nTop : 0;
    HBRUSH hFrame = reinterpret_cast<HBRUSH>(ChartLibInherited(f, WCV_BRUSH));
    HDC hdcSave = CreateCompatibleDC(c->hdc);
    ForEachSeries(p, [&](WcObject*, WcObject* s) {
        if (!ShowsTag(s, i)) return;
        WcTag* t = &s->aTag[i];
        FormatTag(p, s, i);
        SIZE sz = {0, 0};
        GetTextExtentPoint32A(dc, t->szText, t->nLen, &sz);
        t->nHeight = sz.cy;
        int y = static_cast<int>((sc->fTop - t->fValue) / sc->fRange * p->nInnerHeight - t->nHeight / 2.0f) + f->nMargin;
        RECT rc;
        if (i == 0)
            SetRect(&rc, f->nNoRightAxis, y, f->nNoRightAxis + f->nRightAxis, y + t->nHeight);
        else
            SetRect(&rc, 1, y, 1 + f->nStoredLeftAxis, y + t->nHeight);
        RECT rcHit;
        if (IntersectRect(&rcHit, &rc, &p->rcNameBox)) return;
        int w = rc.right - rc.left, h = rc.bottom - rc.top;
        if (w <= 0 || h <= 0) return;
        if (bStrip && t->hSaved && t->nLastY != INT_MIN) {
            HGDIOBJ hOld = SelectObject(hdcSave, t->hSaved);
            BitBlt(dc, xOff + t->rcLast.left, yOff + t->rcLast.top, t->rcLast.right - t->rcLast.left,
                   t->rcLast.bottom - t->rcLast.top, hdcSave, 0, 0, SRCCOPY);
            SelectObject(hdcSave, hOld);
        }
        if (t->hSaved) ChartLibReleaseGdi(nullptr, 1, t->hSaved);
        INT_PTR aArg[3] = {reinterpret_cast<INT_PTR>(c->hdc), w, h};
        t->hSaved = static_cast<HBITMAP>(ChartLibCreateGdi(aArg, 3));
        HGDIOBJ hOld = SelectObject(hdcSave, t->hSaved);
        BitBlt(hdcSave, 0, 0, w, h, dc, xOff + rc.left, yOff + rc.top, SRCCOPY);
        SelectObject(hdcSave, hOld);
        t->rcLast = rc;
        t->nLastY = y;
        COLORREF clr = ChartLibPenColour(reinterpret_cast<HPEN>(ChartLibInherited(s, WCV_PEN7)));
        if (!t->hBrush || t->clrBrush != clr) {
            if (t->hBrush) ChartLibReleaseGdi(nullptr, 2, t->hBrush);
            LOGBRUSH lb = {BS_SOLID, clr, 0};
            t->hBrush = static_cast<HBRUSH>(ChartLibCreateGdi(&lb, 2));
            t->clrBrush = clr;
        }
        RECT rcDraw = rc;
        OffsetRect(&rcDraw, xOff, yOff);
        FillRect(dc, &rcDraw, t->hBrush);
        int nOldMode = SetBkMode(dc, TRANSPARENT);
        COLORREF clrOld = SetTextColor(dc, ChartLibBrushColour(hFrame));
        UINT uOldAlign = GetTextAlign(dc);
        bool bFrac = sc->nFraction != 0;
        if (i == 0) {
            if (bFrac) {
                SetTextAlign(dc, TA_LEFT | TA_TOP);
                TextOutA(dc, rcDraw.left, rcDraw.top, t->szText, t->nLen);
            } else {
                SetTextAlign(dc, TA_LEFT | TA_TOP);
                TextOutA(dc, rcDraw.left, rcDraw.top, "<", 1);
                SetTextAlign(dc, TA_RIGHT | TA_TOP);
                TextOutA(dc, rcDraw.right - 1, rcDraw.top, t->szText + 1, t->nLen - 1);
            }
        } else {
            int nArrow = TextWidth(dc, ">", 1);
            if (bFrac) {
                SetTextAlign(dc, TA_LEFT | TA_TOP);
                TextOutA(dc, rcDraw.left + 8, rcDraw.top, t->szText, t->nLen);
            } else {
                SetTextAlign(dc, TA_RIGHT | TA_TOP);
                TextOutA(dc, rcDraw.right - nArrow, rcDraw.top, t->szText, t->nLen);
            }
            SetTextAlign(dc, TA_RIGHT | TA_TOP);
            TextOutA(dc, rcDraw.right, rcDraw.top, ">", 1);
        }
        SetTextAlign(dc, uOldAlign);
        SetTextColor(dc, clrOld);
        SetBkMode(dc, nOldMode);
    });
    DeleteDC(hdcSave);
}
