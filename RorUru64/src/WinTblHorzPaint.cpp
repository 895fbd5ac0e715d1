// WinTblHorzPaint: the painter of a table with horizontal column headers (style 0x100000). Rows
// run across and columns down: every displayed column is a line one header height high (its
// left and right fields hold the line's top and bottom), every displayed row is a strip one
// virtual column wide right of the label strip, which lists the column labels. The panes share
// the strips and stack their lines downwards, pane after pane (lineTop..lineBottom), with a
// separator line over each later pane's first line. The band at the top heads the row strips.
// Cells are drawn one at a time in the memory bitmap and each is copied to its place; an
// incremental paint draws only the changed cells.
#include "WinTblInt.h"

#include <stdio.h>

namespace {

struct HPass {
    tdWinTableRec* t;
    tdWtPaneRec* p;
    int pane;
    HDC win, mem;
    bool full;
    int vw;        // width of a row strip and of the label strip
    int lineH;     // height of a column line
    int base;      // text baseline in a line
};

bool Shown(tdWinTableRec* t, const tdWtColumnRec& c) {
    if (c.flags & WT_CF_HIDDEN) return false;
    if ((c.flags & WT_CF_PRIVATE) && !(t->style & WT_STYLE_SHOWPRIVATE)) return false;
    return c.left >= 0;
}

// One cell of row pos (physical row) in column ci, drawn at (0, 0) of the memory bitmap and
// copied to the strip's x and the line's top.
void DrawCell(HPass& hp, int pos, int row, int ci, bool highlighted, bool paneFirst) {
    tdWinTableRec* t = hp.t;
    tdWtPaneRec* p = hp.p;
    tdWtColumnRec& c = p->cols[ci];
    tdWtRowStateRec* rs = WtState(p, row);
    const uint8_t* rowBuf = WtRowBuf(p, row);
    RECT cell = {0, 0, hp.vw, hp.lineH};
    int index = WtCellColors(rs)[ci];
    if (index < 1 || index > 63) {
        index = rs->colorIndex;
        if (index < 0 || index > 63) index = 0;
    }
    const tdWtColorIndexRec& entry = t->colorIndex[index];
    const bool tinted = (t->style & 0x4000) != 0;
    COLORREF text = entry.text, back = entry.back;
    if (highlighted && !tinted) {
        text = t->pairs[WT_COLOR_HIGHLIGHT - 0x601][0];
        back = t->pairs[WT_COLOR_HIGHLIGHT - 0x601][1];
    } else if (!highlighted && t->altRows) {
        // Every cell of a row that is not highlighted takes the alternating colours.
        bool odd = ((pos + 1) % 2 == 1) != (t->shadeParity != 0);
        back = t->pairs[WT_COLOR_ALTROWS - 0x601][odd ? 1 : 0];
    }
    if ((t->options & 0x20) && (tinted || !highlighted) && p->colCount >= 16 && !(c.flags & 0x400000) &&
        p->cols[15].offset + 4 <= (uint32_t)p->rowLength) {
        uint32_t v;
        memcpy(&v, rowBuf + p->cols[15].offset, 4);
        back = v & 0x00FFFFFF;
    }
    if (c.flags & 0x4000) text = back;
    if (highlighted && tinted) back = WtTint(back, 12);
    SetTextColor(hp.mem, text);
    SetBkColor(hp.mem, back);
    const int kind = highlighted ? 1 : 0;
    char buf[1040];
    buf[0] = 0;
    bool hasText = false;
    const uint8_t* value = rowBuf + c.offset;
    if (WtIsTextCell(c.type)) {
        hasText = true;
        WtFormatCell(t, buf, value, &c, WtCellExtra(p, row, ci));
    } else {
        int32_t iv;
        memcpy(&iv, value, 4);
        switch (c.type) {
        case WT_TYPE_ICON: WtDrawIcon(t, hp.mem, &cell, value, &c, back); break;
        case WT_TYPE_CHECK: WtDrawCheckBox(t, hp.mem, &cell, hp.pane, row, ci, back); break;
        case WT_TYPE_RANGEMAP: WtDrawRangeMap(t, hp.mem, &cell, iv, kind); break;
        case WT_TYPE_TICKMAP: WtDrawTickMap(t, hp.mem, &cell, (uint32_t)iv, kind); break;
        case WT_TYPE_MINICHART: hasText = WtDrawMiniChart(t, hp.mem, &cell, value, kind, buf) != 0; break;
        case WT_TYPE_BITMAP: WtDrawColumnBitmap(t, hp.mem, &cell, ci, kind); break;
        default: ExtTextOutA(hp.mem, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr); break;
        }
        SetTextColor(hp.mem, text);
        SetBkColor(hp.mem, back);
    }
    if (hasText) {
        if (!buf[0]) strcpy(buf, " ");
        const int align = (int)(c.flags & WT_CF_ALIGN);
        int x;
        if (align == 0) { SetTextAlign(hp.mem, TA_LEFT | TA_TOP); x = 3; }
        else if (align == 1) { SetTextAlign(hp.mem, TA_CENTER | TA_TOP); x = hp.vw / 2; }
        else { SetTextAlign(hp.mem, TA_RIGHT | TA_TOP); x = hp.vw - ((c.flags2 & 0x7) ? 17 : 0); }
        ExtTextOutA(hp.mem, x, hp.base, ETO_CLIPPED | ETO_OPAQUE, &cell, buf, (UINT)strlen(buf), nullptr);
    }
    if (c.flags2 & 0x2) WtDrawDropButton(t, hp.mem, hp.lineH, &cell);
    else if (c.flags2 & 0x4) WtDrawSpinButton(t, hp.mem, hp.lineH, &cell);
    // Grid lines: along the line's top and the strip's left; without line tops, the first line
    // of every pane but pane 0 still has its top drawn (the pane separator).
    HGDIOBJ old = SelectObject(hp.mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
    if ((t->options & 0x40) || (paneFirst && hp.pane > 0)) WtLine(hp.mem, 0, 0, hp.vw, 0);
    if (t->options & 0x80) WtLine(hp.mem, 0, 0, 0, hp.lineH);
    SelectObject(hp.mem, old);
    BitBlt(hp.win, hp.vw * (pos + 1), c.left, hp.vw, hp.lineH, hp.mem, 0, 0, SRCCOPY);
    if (t->drawFlags & WT_DRAW_NOTIFYDRAWN) WtCellDrawNotify(t, 3, hp.mem, &cell, hp.pane, row, ci, (int)c.fieldId);
}

}  // namespace

// The column labels of one pane as a list down the label strip, beside the pane's lines: one
// box per displayed column. The memory bitmap holds the strip at its content y.
void WtPaintHeaderList(tdWinTableRec* t, HDC win, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    HDC mem = t ? t->memDC : nullptr;
    if (!p || !mem) return;
    const int vw = t->virtualColWidth;
    if (p->lineBottom <= p->lineTop) return;
    RECT strip = {0, p->lineTop, vw, p->lineBottom};
    WtGradientFill(mem, &strip, 0, t->pairs[WT_COLOR_HEADERGRAD - 0x601]);
    SetBkMode(mem, TRANSPARENT);
    SetTextAlign(mem, TA_LEFT | TA_TOP);
    HGDIOBJ oldPen = SelectObject(mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
    const COLORREF headText = t->pairs[WT_COLOR_HEADERTEXT - 0x601][0];
    for (int j = 0; j < p->colCount; ++j) {
        int ci = p->cols[j].order;
        if (ci < 0 || ci >= p->colCount || !Shown(t, p->cols[ci])) continue;
        const tdWtColumnRec& c = p->cols[ci];
        COLORREF colour = headText;
        if (c.flags & WT_CF_PRIVATE) {
            colour = 0xFF0000;
            if (GetRValue(headText) <= 128 && GetGValue(headText) <= 128 && GetBValue(headText) >= 128) {
                COLORREF bottom = t->pairs[WT_COLOR_HEADERGRAD - 0x601][1];
                colour = GetRValue(bottom) + GetGValue(bottom) + GetBValue(bottom) < 481 ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }
        }
        SetTextColor(mem, colour);
        RECT box = {0, c.left, vw, c.left + t->rowHeight + 1};
        WtLine(mem, 0, box.bottom - 1, vw, box.bottom - 1);
        if (!(t->options & WT_OPT_LABELS)) continue;
        for (int k = 0; k < p->sortCount && k < 3; ++k)
            if (p->sortKeys[k] == ci) box.right -= 14;
        if (c.headerBitmap) continue;   // the box stays empty
        bool parentDrew = false;
        if (t->drawFlags & WT_DRAW_HEADER) {
            parentDrew = WtCellDrawNotify(t, 2, mem, &box, pane, -1, ci, (int)c.fieldId) != 0;
            SetBkMode(mem, TRANSPARENT);
            SetTextAlign(mem, TA_LEFT | TA_TOP);
            SetTextColor(mem, colour);
        }
        if (parentDrew) continue;
        const char* text = t->headerMode == 2 ? c.shortHeader : c.header;
        if (t->headerMode != 1 && t->headerMode != 2) text = " ";
        if (!text[0]) text = " ";
        ExtTextOutA(mem, box.left + 5, box.top + 3, ETO_CLIPPED, &box, text, (UINT)strnlen(text, 31), nullptr);
    }
    // The pane separator over a later pane's first label, the closing line under the last pane.
    if (pane > 0) WtLine(mem, 0, p->lineTop, vw, p->lineTop);
    if (pane == t->paneCount - 1) WtLine(mem, 0, p->lineBottom - 1, vw, p->lineBottom - 1);
    WtLine(mem, vw - 1, p->lineTop, vw - 1, p->lineBottom);
    SelectObject(mem, oldPen);
    SetBkMode(mem, OPAQUE);
    // The strip scrolls with the lines but stays at the left edge.
    BitBlt(win, t->hOffset, p->lineTop, vw, p->lineBottom - p->lineTop, mem, 0, p->lineTop, SRCCOPY);
    // Fewer lines than before: what the parent showed below them comes back.
    if (t->transposedCount < t->transposedPrev && t->parent) {
        RECT rc;
        GetWindowRect(t->hwnd, &rc);
        MapWindowPoints(nullptr, t->parent, reinterpret_cast<POINT*>(&rc), 2);
        InvalidateRect(t->parent, &rc, TRUE);
        UpdateWindow(t->parent);
        t->transposedPrev = t->transposedCount;
    }
}

// The band over the row strips: one header per row, numbered from 1, or the row's label.
void WtPaintVirtualHeaders(tdWinTableRec* t, HDC win, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    HDC mem = t ? t->memDC : nullptr;
    if (!p || !mem || t->headerHeight <= 0) return;
    const int vw = t->virtualColWidth, H = t->headerHeight;
    int count = 0;
    const int* map = WtDisplayMap(t, p, &count);
    if (count > t->displayed) count = t->displayed;
    SetBkMode(mem, TRANSPARENT);
    SetTextAlign(mem, TA_LEFT | TA_TOP);
    SetTextColor(mem, t->pairs[WT_COLOR_HEADERTEXT - 0x601][0]);
    HGDIOBJ oldPen = SelectObject(mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
    const int clientRight = t->hOffset + t->client.right;
    // One box per visible strip, then the corner over the label strip, which covers a strip
    // scrolled under it.
    for (int k = 0; k <= count; ++k) {
        const int pos = k < count ? k : -1;
        int x = vw * (pos + 1);
        if (pos >= 0 && x + vw <= t->hOffset + vw) continue;
        if (pos >= 0 && x > clientRight) { k = count - 1; continue; }
        RECT box = {0, 0, vw, H};
        WtGradientFill(mem, &box, 2, t->pairs[WT_COLOR_HEADERGRAD - 0x601]);
        WtLine(mem, 0, H - 1, vw, H - 1);
        WtLine(mem, vw - 1, 0, vw - 1, H);
        if (pos >= 0 && (t->options & WT_OPT_LABELS) && map && map[pos] >= 0 && map[pos] < p->capacity) {
            tdWtRowStateRec* rs = WtState(p, map[pos]);
            char text[40];
            if (rs->label[0]) snprintf(text, sizeof text, "%.31s", rs->label);
            else snprintf(text, sizeof text, "%i", pos + 1);
            RECT lab = {1, 0, vw - 1, H - 1};
            ExtTextOutA(mem, 3, t->textBase - 1, ETO_CLIPPED, &lab, text, (UINT)strlen(text), nullptr);
        }
        BitBlt(win, pos < 0 ? t->hOffset : x, 0, vw, H, mem, 0, 0, SRCCOPY);
    }
    SelectObject(mem, oldPen);
    SetBkMode(mem, OPAQUE);
}

int WtPaintHorizontalHeaders(tdWinTableRec* t, int full) {
    if (!t || !t->hwnd || (!IsWindowVisible(t->hwnd) && !t->spreadLink)) return 0;
    DWORD now = WtTickTime();
    if (WtRunningSortDue(t, now)) full = 1;
    if (t->relayout || t->geometryChanged) full = 1;
    t->relayout = 0;
    if (!full && !t->repaintPending) return 0;
    t->repaintPending = 0;
    if (full && WtLayoutHorizontalHeaders(t) == -1) return 0;
    WtNotifyPaintAndSort(t, full);
    tdWtPaneRec* p = t->paneCount > 0 ? t->panes[0] : nullptr;
    if (!p || p->colCount == 0) return 0;
    if (full) WtHScroll(t, 0, 0);

    HPass hp = {};
    hp.t = t;
    hp.p = p;
    hp.pane = 0;
    hp.full = full != 0;
    hp.vw = t->virtualColWidth > 0 ? t->virtualColWidth : 80;
    hp.lineH = t->headerHeight > 0 ? t->headerHeight : t->rowHeight;
    HDC win = GetDC(t->hwnd);
    if (!win) return 0;
    const int linesH = hp.lineH * (t->transposedCount + 1);
    // The bitmap holds a cell, the label strip's lines and the bottom bands across the client.
    RECT whole;
    GetClientRect(t->hwnd, &whole);
    int bmpW = hp.vw + 4 > whole.right + 4 ? hp.vw + 4 : whole.right + 4;
    int bmpH = linesH + 2 > whole.bottom - t->dataRect.bottom ? linesH + 2 : whole.bottom - t->dataRect.bottom;
    if (!WtEnsureMemBitmap(t, win, bmpW, bmpH)) {
        ReleaseDC(t->hwnd, win);
        return 0;
    }
    hp.win = win;
    hp.mem = t->memDC;
    HGDIOBJ oldFont = SelectObject(hp.mem, WtTableFont(t));
    HGDIOBJ oldWinFont = SelectObject(win, WtTableFont(t));
    SetTextColor(win, t->colorIndex[0].text);
    SetBkColor(win, t->colorIndex[0].back);
    SetBkMode(hp.mem, OPAQUE);
    if (hp.full || t->textHeight <= 0) {
        TEXTMETRICA tm;
        t->textHeight = GetTextMetricsA(hp.mem, &tm) ? tm.tmHeight : t->rowHeight - 3;
        t->textBase = (t->rowHeight - t->textHeight + 4) / 2;
    }
    hp.base = (hp.lineH - t->textHeight + 4) / 2;
    t->lastFirstVisible = t->firstVisible;
    t->firstVisible = t->hOffset / hp.vw;
    POINT oldOrg;
    SetWindowOrgEx(win, t->hOffset, t->vOffset, &oldOrg);
    const int clientRight = t->hOffset + t->client.right;
    const int dataBottom = t->vOffset + t->dataRect.bottom;
    if (hp.full) {
        // The label strip, then the band over the strips; the lines below the band.
        SetWindowOrgEx(win, t->hOffset, t->vOffset, nullptr);
        HRGN lab = CreateRectRgn(0, t->headerHeight, hp.vw, t->dataRect.bottom);
        SelectClipRgn(win, lab);
        for (int i = 0; i < t->paneCount; ++i) WtPaintHeaderList(t, win, i);
        SelectClipRgn(win, nullptr);
        DeleteObject(lab);
        SetWindowOrgEx(win, t->hOffset, 0, nullptr);
        HRGN band = CreateRectRgn(0, 0, t->client.right, t->headerHeight);
        SelectClipRgn(win, band);
        WtPaintVirtualHeaders(t, win, 0);
        SelectClipRgn(win, nullptr);
        DeleteObject(band);
        SetWindowOrgEx(win, t->hOffset, t->vOffset, nullptr);
    }
    HRGN clip = CreateRectRgn(hp.vw, t->headerHeight, t->client.right, t->dataRect.bottom);
    SelectClipRgn(win, clip);
    // One choice of order for every pane: the same rows are the strips of all of them.
    const bool useList = ((t->options & WT_OPT_QUICKFILTER) && p->filterCount > 0) || t->listFromLink || (t->style & WT_STYLE_ROWBLOCK);
    t->displayList = useList ? 1 : 0;
    int count = 0;   // strips shown (pane 0's), for the fill at the right
    for (int pi = 0; pi < t->paneCount; ++pi) {
        tdWtPaneRec* pp = t->panes[pi];
        if (!hp.full && !pp->changed) continue;
        pp->changed = 0;
        if (pp->colCount == 0 || pp->lineTop > dataBottom) continue;
        if (pp->lineBottom <= t->vOffset + t->headerHeight) continue;   // scrolled away upwards
        hp.p = pp;
        hp.pane = pi;
        int paneCount = 0;
        const int* map = nullptr;
        if (useList) { map = pp->display; paneCount = pp->displayCount; }
        else {
            map = (t->alwaysFilter && t->filterActive) ? pp->display : pp->natural;
            paneCount = t->displayed < pp->rowCount ? t->displayed : pp->rowCount;
        }
        if (!map) paneCount = 0;
        if (pi == 0) count = paneCount;
        // The pane's first shown line carries the separator.
        int firstCi = -1;
        for (int j = 0; j < pp->colCount && firstCi < 0; ++j) {
            int ci = pp->cols[j].order;
            if (ci >= 0 && ci < pp->colCount && Shown(t, pp->cols[ci])) firstCi = ci;
        }
        for (int pos = t->firstVisible; pos < paneCount && hp.vw * (pos + 1) < clientRight; ++pos) {
            int row = map[pos];
            if (row < 0 || row >= pp->capacity) continue;
            tdWtRowStateRec* rs = WtState(pp, row);
            if (!hp.full && !(rs->change & 0x1)) continue;
            const bool wholeRow = hp.full || (rs->change & 0x2);
            uint8_t* changes = WtCellChanges(rs, pp->colCount);
            const bool highlighted = (t->options & WT_OPT_HIGHLIGHT) &&
                                     ((t->focus.pane == pi && t->focus.row == pos) || (rs->state & WT_RS_SELECTED));
            for (int j = 0; j < pp->colCount; ++j) {
                int ci = pp->cols[j].order;
                if (ci < 0 || ci >= pp->colCount || !Shown(t, pp->cols[ci])) continue;
                if (pp->cols[ci].left > dataBottom) break;
                if (!wholeRow && !(changes[ci] & 0x1)) continue;
                DrawCell(hp, pos, row, ci, highlighted, ci == firstCi);
                changes[ci] &= (uint8_t)~0x03;
            }
            if (wholeRow) for (int j = 0; j < pp->colCount; ++j) changes[j] &= (uint8_t)~0x03;
            rs->change &= (uint8_t)~0x03;
        }
    }
    hp.p = p;
    hp.pane = 0;
    SelectClipRgn(win, nullptr);
    if (hp.full) {
        // Right of the last strip and below the last line: the default background.
        const int right = hp.vw * (count + 1);
        if (right < clientRight) {
            RECT rest = {right, t->vOffset + t->headerHeight, clientRight, dataBottom};
            ExtTextOutA(win, rest.left, rest.top, ETO_OPAQUE, &rest, " ", 1, nullptr);
        }
        if (linesH < dataBottom) {
            RECT rest = {t->hOffset, linesH, right < clientRight ? right : clientRight, dataBottom};
            if (rest.left < rest.right) ExtTextOutA(win, rest.left, rest.top, ETO_OPAQUE, &rest, " ", 1, nullptr);
        }
        t->statusStale = 1;
    }
    if (((t->options & WT_OPT_STATUS) && t->statusStale) || (t->options & WT_OPT_SUMMARY)) WtPaintStatusLines(t, win, 0);
    // A bottom line switched off but still drawn: the parent shows its area once more.
    if ((!(t->options & WT_OPT_STATUS) && t->statusDrawn) || (!(t->options & WT_OPT_SUMMARY) && t->summaryDrawn)) {
        t->statusDrawn = (t->options & WT_OPT_STATUS) ? t->statusDrawn : 0;
        t->summaryDrawn = (t->options & WT_OPT_SUMMARY) ? t->summaryDrawn : 0;
        if (t->parent) {
            RECT rc;
            GetWindowRect(t->hwnd, &rc);
            MapWindowPoints(nullptr, t->parent, reinterpret_cast<POINT*>(&rc), 2);
            InvalidateRect(t->parent, &rc, TRUE);
        }
    }
    SetWindowOrgEx(win, oldOrg.x, oldOrg.y, nullptr);
    if (oldFont) SelectObject(hp.mem, oldFont);
    if (oldWinFont) SelectObject(win, oldWinFont);
    if (hp.full && (t->stateFlags & 0x3)) WtDrawCornerBox(t, win, whole);
    if (hp.full) WtUpdateVScrollBar(t);
    DeleteObject(clip);
    ReleaseDC(t->hwnd, win);
    if (hp.full) {
        if (t->hScroll && (t->stateFlags & 0x1)) InvalidateRect(t->hScroll, nullptr, FALSE);
        if (t->vScroll && (t->stateFlags & 0x2)) InvalidateRect(t->vScroll, nullptr, FALSE);
    }
    t->cellsChanged = 0;
    return 0;
}
