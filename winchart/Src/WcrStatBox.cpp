// The status box at the top left of each pane's plot: the bar's date and time in the top pane,
// then every value line of every series as its name, " = " and its value.
#include <float.h>
#include <string.h>

#include <algorithm>

#include "WcStatus.h"
#include "WinChartInt.h"

namespace {

// Draws each pane's status box by walking the object tree from pane to group, series and value
// line. ChartLibDrawStatus goes through the lines twice: first to format values and find the
// widths, then to print them in aligned columns. Widths, texts and last values stay in the objects
// between calls, so an unchanged value is not formatted again. ChartLibDrawAllStatus repeats this
// for the panes of a frame by switching the context's current pane.
template <class F>
void ForEachChild(WcObject* p, uint32_t uLevel, F f) {
    if (!p) return;
    WcObject* c = p->pFirstChild;
    // Stops at the child count or the end of the list, whichever comes first. pNext is read after
    // f has run, so f must not unlink or free the child.
    for (uint32_t i = 0; c && i < p->uChildCount; ++i, c = c->pNext)
        if (c->uLevel == uLevel) f(c);
}

int TextWidth(HDC hdc, const char* psz) {
    SIZE sz = {};
    GetTextExtentPoint32A(hdc, psz, int(strlen(psz)), &sz);
    return sz.cx;
}

}  // namespace

void ChartLibDrawStatus(WcContext* c, int nBar) {
    WcObject* f = c->pFrame;
    WcObject* p = c->pPane;
    HDC hdc = c->hdcMem ? c->hdcMem : c->hdc;
    // nBar may equal nBarCount + 1, the last slot of the map.
    if (!f || !p || !hdc || !f->pSlotMap || nBar < 0 || nBar > f->nBarCount + 1) return;
    // The font's sizes are kept in the pane and taken again on a rebuild, while the mouse is busy,
    // or when no line height is stored yet.
    bool bMeasure = c->bRebuild || ChartLibMouseBusy(c->pWin) || p->nLineHeight == 0;
    bool bTicks = f->nPeriodKind == 0;
    if (bMeasure) {
        SIZE sz = {};
        GetTextExtentPoint32A(hdc, " ", 1, &sz);
        p->nSpaceWidth = sz.cx;
        // At least 1, since 0 means not measured yet.
        p->nLineHeight = sz.cy > 0 ? sz.cy : 1;
        p->nEqWidth = TextWidth(hdc, " = ");
        p->nWidestName = 0;
    }
    int nLine = p->nLineHeight;
    int nPaneHeight = p->nBottomOffset - p->nTopOffset;
    // A pane with offset 0 is the top one and alone shows date and time, which use two lines.
    bool bTop = p->nTopOffset == 0;
    int nLines = 0;
    if (bTop && nPaneHeight > nLine) {
        if (bMeasure || bTicks) ChartLibSlotDateTime(&f->pSlotMap[nBar], f->nPeriodKind >= 4, f->szDateText, f->szTimeText);
        int w = std::max(TextWidth(hdc, f->szDateText), TextWidth(hdc, f->szTimeText)) + 2 * p->nSpaceWidth;
        // The width only grows here and below, so the box does not jump as values get shorter.
        if (w > p->nStatusWidth) p->nStatusWidth = w;
        nLines = 2;
    }
    // The values of the bar, formatted again only when they changed.
    ForEachChild(p, WC_LEVEL_GROUP, [&](WcObject* g) {
        ForEachChild(g, WC_LEVEL_SERIES, [&](WcObject* s) {
            if (s->uSeriesStyle & WCS_DRAWOBJ) return;
            // Record 0 means that the series has nothing at this bar; its lines then show a name
            // without a value.
            int k = s->pIndexMap && nBar < s->nIndexMapSize ? s->pIndexMap[nBar] : 0;
            // The second scale is used only when bit 2 is set and bit 1 is not: 2 picks aScale[1],
            // while 0, 1 and 3 pick aScale[0].
            const WcScale& sc = p->aScale[(s->uScaleBits & 2) && !(s->uScaleBits & 1) ? 1 : 0];
            ForEachChild(s, WC_LEVEL_LINE, [&](WcObject* v) {
                // A line that would pass the pane's bottom is neither counted nor formatted: at
                // height 50 and line height 16, three lines fit.
                if ((nLines + 1) * nLine > nPaneHeight) return;
                ++nLines;
                if (bMeasure) p->nWidestName = std::max(p->nWidestName, TextWidth(hdc, v->szLineName));
                float fv = k ? ChartLibSeriesValue(s, k, v->nNameSlot) : -FLT_MAX;
                if (fv == -FLT_MAX) {
                    v->szValue[0] = 0;
                    v->nValueLen = 0;
                    v->fLastValue = fv;
                    return;
                }
                if (fv != v->fLastValue || !v->szValue[0] || bMeasure) {
                    ChartLibStatusValue(&fv, sc.wFormat, v->szValue);
                    v->nValueLen = int(strlen(v->szValue));
                    v->fLastValue = fv;
                    p->nWidestValue = std::max(p->nWidestValue, TextWidth(hdc, v->szValue));
                }
            });
        });
    });
    // Name, equals sign and value side by side, with a space's width at each end.
    int w = p->nWidestValue + 2 * p->nSpaceWidth + p->nEqWidth + p->nWidestName;
    if (w > p->nStatusWidth) p->nStatusWidth = w;
    int left = c->nPlotLeftLimit ? c->nPlotLeftLimit : f->nMargin + f->nStoredLeftAxis;
    int right = f->nPlotLeft + f->nPlotWidth;
    // When the box does not fit the plot or has no lines, its rectangle is emptied, so no stale
    // position remains, and nothing is drawn.
    if (left + p->nStatusWidth > right || nLines == 0) {
        SetRectEmpty(&p->rcStatusBox);
        return;
    }
    int h = std::min(nLines * nLine + 2, nPaneHeight);
    p->rcStatusBox = {left, 0, left + p->nStatusWidth, h};
    HGDIOBJ hOldPen = SelectObject(hdc, reinterpret_cast<HPEN>(ChartLibInherited(f, WCV_PEN7)));
    // Also covers the previous text, because the new text is drawn with a transparent background.
    Rectangle(hdc, left, 0, left + p->nStatusWidth, h);
    SelectObject(hdc, hOldPen);
    int nMode = SetBkMode(hdc, TRANSPARENT);
    int x = left + p->nSpaceWidth, y = 1;
    if (bTop && nPaneHeight > nLine) {
        TextOutA(hdc, x, y, f->szDateText, int(strlen(f->szDateText)));
        TextOutA(hdc, x, y + nLine, f->szTimeText, int(strlen(f->szTimeText)));
        y += 2 * nLine;
    }
    // Kept because tick charts change the text colour per line; it is set back after each one.
    COLORREF clrText = GetTextColor(hdc);
    ForEachChild(p, WC_LEVEL_GROUP, [&](WcObject* g) {
        ForEachChild(g, WC_LEVEL_SERIES, [&](WcObject* s) {
            if (s->uSeriesStyle & WCS_DRAWOBJ) return;
            // Visits the lines in the same order as the first pass, whose texts and lengths are
            // printed here.
            ForEachChild(s, WC_LEVEL_LINE, [&](WcObject* v) {
                if (y + nLine > nPaneHeight) return;
                // Tick charts colour their price lines by the name's first letter.
                if (bTicks && (s->uSeriesStyle & (WCS_BARS | WCS_CANDLES | WCS_FIELDLINES))) {
                    int nPen = v->szLineName[0] == 'A' ? WCV_PEN9 : v->szLineName[0] == 'B' ? WCV_PEN8 : WCV_PEN7;
                    LOGPEN lp = {};
                    HPEN hPen = reinterpret_cast<HPEN>(ChartLibInherited(s, nPen));
                    // The pen only lends its colour to the text and is not selected.
                    if (hPen && GetObjectA(hPen, sizeof lp, &lp)) SetTextColor(hdc, lp.lopnColor);
                }
                TextOutA(hdc, x, y, v->szLineName, v->nLineNameLen);
                // Starts after the pane's widest name, so the equals signs and values line up in
                // columns.
                TextOutA(hdc, x + p->nWidestName, y, " = ", 3);
                TextOutA(hdc, x + p->nWidestName + p->nEqWidth, y, v->szValue, v->nValueLen);
                SetTextColor(hdc, clrText);
                y += nLine;
            });
        });
    });
    SetBkMode(hdc, nMode);
}

void ChartLibDrawAllStatus(WcContext* c, int nBar) {
    WcObject* f = c->pFrame;
    if (!f) return;
    WcObject* pOld = c->pPane;
    ForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        c->pPane = p;
        // Comes before drawing, because text is measured and drawn with whatever the DC has
        // selected.
        ChartLibApplyAttributes(p, c->hdcMem ? c->hdcMem : c->hdc);
        ChartLibDrawStatus(c, nBar);
    });
    // Gives the context its former pane back, so callers do not notice the switching.
    c->pPane = pOld;
}
