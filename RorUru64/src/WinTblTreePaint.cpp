// WinTblTreePaint: the row label area of a tree table, drawn after a full paint: per row the
// label text, the connecting lines of the levels, the expand box and the row's picture. Each
// label strip is drawn in the table's one-row memory bitmap and copied in one transfer.
#include "WinTblInt.h"

namespace {

// Whether display row pos of pane 0 is highlighted in the label area: the focus row without
// multiple selection; with it a selected row or a row inside the selected block.
bool LabelHighlighted(tdWinTableRec* t, int pos, const tdWtRowStateRec* rs) {
    if (!(t->options & WT_OPT_HIGHLIGHT)) return false;
    if (!(t->options & WT_OPT_MULTISEL)) return t->focus.pane == 0 && t->focus.row == pos;
    if (rs->state & WT_RS_SELECTED) return true;
    const tdWtCellPos& a = t->selStart;
    const tdWtCellPos& b = t->selEnd;
    if (a.pane < 0 || b.pane < 0) return false;
    int top = a.row < b.row ? a.row : b.row, bottom = a.row > b.row ? a.row : b.row;
    int left = a.pane < b.pane ? a.pane : b.pane;
    return left == 0 && pos >= top && pos <= bottom;
}

}  // namespace

void WtDrawTreeLabels(tdWinTableRec* t, HDC win) {
    tdWtPaneRec* p0 = t ? WtPane(t, 0) : nullptr;
    HDC mem = t ? t->memDC : nullptr;
    if (!p0 || !mem || !win || t->labelWidth <= 0 || t->rowHeight <= 0 || !p0->natural) return;
    const int W = t->labelWidth, rh = t->rowHeight;
    const int indent = t->treeIndent, offset = t->treeOffset;
    const bool filtering = t->filterActive != 0;
    HRGN clip = CreateRectRgn(0, t->headerHeight, W, t->dataRect.bottom);
    SelectClipRgn(win, clip);
    POINT oldOrg;
    SetWindowOrgEx(win, 0, t->vOffset, &oldOrg);
    HGDIOBJ oldFont = SelectObject(mem, WtTableFont(t));
    HGDIOBJ oldPen = SelectObject(mem, WtSharedPen(WT_PEN_GREY));
    UINT oldAlign = SetTextAlign(mem, TA_LEFT | TA_TOP);
    SetBkMode(mem, OPAQUE);
    HDC src = CreateCompatibleDC(mem);
    int count = 0;
    const int* map = WtDisplayMap(t, p0, &count);
    if (count > t->displayed) count = t->displayed;
    const int dataBottom = t->vOffset + t->dataRect.bottom;
    int y = t->headerHeight + t->firstVisible * rh;
    int pos = t->firstVisible;
    for (; pos < count && y < dataBottom; ++pos, y += rh) {
        int row = map[pos];
        if (row < 0 || row >= p0->capacity) continue;
        tdWtRowStateRec* rs = WtState(p0, row);
        const bool last = pos == t->displayed - 1;
        const int h = rh + (last ? 2 : 0);
        // 1. Colours.
        COLORREF text, back;
        if (LabelHighlighted(t, pos, rs)) {
            text = t->pairs[WT_COLOR_HIGHLIGHT - 0x601][0];
            back = t->pairs[WT_COLOR_HIGHLIGHT - 0x601][1];
        } else {
            int index = rs->colorIndex >= 0 && rs->colorIndex <= 63 ? rs->colorIndex : 0;
            text = t->colorIndex[index].text;
            back = filtering ? t->colorIndex[0].back : t->colorIndex[index].back;
        }
        SetTextColor(mem, text);
        SetBkColor(mem, back);
        RECT strip = {0, 0, W, h};
        ExtTextOutA(mem, 0, 0, ETO_OPAQUE, &strip, nullptr, 0, nullptr);
        const int level = rs->level;
        const int cx = level * indent + offset, cy = rh / 2;
        const bool picture = rs->labelBitmap || rs->labelIcon;
        // 2. The owner may draw the label cell.
        bool ownerDrew = false;
        if (t->drawFlags & WT_DRAW_TREELABEL) {
            RECT cell = {0, 0, W, rh};
            ownerDrew = WtCellDrawNotify(t, 5, mem, &cell, 0, row, -1, 0) != 0;
            SetTextColor(mem, text);
            SetBkColor(mem, back);
            SetTextAlign(mem, TA_LEFT | TA_TOP);
            SetBkMode(mem, OPAQUE);
        }
        // 3. The label text.
        if (!ownerDrew) {
            const char* label = rs->label;
            size_t n = strnlen(label, sizeof rs->label - 1);
            if (filtering && !picture) { label = " "; n = 1; }
            int x = cx + 7 + (picture ? t->labelBmpWidth : 0);
            RECT box = {x, 0, W - 1, rh};
            if (n) ExtTextOutA(mem, x, t->textBase, ETO_CLIPPED, &box, label, (UINT)n, nullptr);
        }
        const bool expandable = rs->firstChild >= 0 || (rs->state & WT_RS_EXPANDABLE);
        // 4. The lines: the area's right edge, the columns of the levels above that go on, the
        // line down to the children and the branch from the parent's column to the box.
        if (!filtering) {
            SelectObject(mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
            WtLine(mem, W - 1, 0, W - 1, h);
            SelectObject(mem, WtSharedPen(WT_PEN_GREY));
            for (int k = 0; k < level && k < 32; ++k)
                if (rs->lineMask & (1u << k)) WtLine(mem, k * indent + offset, 0, k * indent + offset, h);
            const int px = (level - 1) * indent + offset;
            WtLine(mem, px, 0, px, cy + 1);
            WtLine(mem, px, cy, cx, cy);
            if (rs->firstChild >= 0 && !rs->collapsed) WtLine(mem, cx, cy + 4, cx, h);
            // 5. The expand box: minus, or plus while collapsed.
            if (expandable) {
                HGDIOBJ oldBrush = SelectObject(mem, WtSharedBrush(WT_WHITE));
                Rectangle(mem, cx - 4, cy - 4, cx + 5, cy + 5);
                SelectObject(mem, oldBrush);
                SelectObject(mem, WtSharedPen(WT_PEN_BLACK));
                WtLine(mem, cx - 2, cy, cx + 3, cy);
                if (rs->collapsed) WtLine(mem, cx, cy - 2, cx, cy + 3);
                SelectObject(mem, WtSharedPen(WT_PEN_GREY));
            }
        }
        // 6. The picture, 2 pixels right of the box, in the table's label picture size.
        if (rs->labelBitmap && src) {
            HGDIOBJ old = SelectObject(src, rs->labelBitmap);
            BitBlt(mem, cx + 7, cy - 7, t->labelBmpWidth, t->labelBmpHeight, src, 0, 0, SRCCOPY);
            SelectObject(src, old);
        } else if (rs->labelIcon) {
            DrawIconEx(mem, cx + 7, cy - 7, rs->labelIcon, t->labelBmpWidth, t->labelBmpHeight, 0, nullptr, DI_NORMAL);
        }
        if (last) {
            SelectObject(mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
            WtLine(mem, 0, h - 1, W, h - 1);
        }
        BitBlt(win, 0, y, W, h, mem, 0, 0, SRCCOPY);
        if (last) y += 2;
    }
    if (src) DeleteDC(src);
    // Below the last row: the default background down to the data bottom.
    if (y < dataBottom) {
        RECT rest = {0, y, W, dataBottom};
        SetBkColor(win, t->colorIndex[0].back);
        ExtTextOutA(win, 0, y, ETO_OPAQUE, &rest, " ", 1, nullptr);
    }
    SelectObject(mem, oldPen);
    if (oldFont) SelectObject(mem, oldFont);
    SetTextAlign(mem, oldAlign);
    t->dcText = t->dcBack = CLR_INVALID;
    t->dcAlign = (UINT)-1;
    SetWindowOrgEx(win, oldOrg.x, oldOrg.y, nullptr);
    SelectClipRgn(win, nullptr);
    DeleteObject(clip);
}
