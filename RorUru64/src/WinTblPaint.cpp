// WinTblPaint: WtPaintTable and the drawing of each cell. Every row is drawn into the table's
// one-row memory bitmap and copied to the window: a full paint copies each row in one transfer,
// an incremental paint (the shared 1 ms tick) copies each changed cell by itself and returns at
// once when nothing is marked.
#include "WinTblInt.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

struct Pass {
    tdWinTableRec* t;
    HDC win, mem;
    bool full;
    bool focused;
    bool multiBlock;     // the selected block spans more than one cell
    bool block;          // block geometry valid
    int selL, selT, selR, selB;   // content coordinates
    int lastPos;         // last displayed position
    int visRight;        // visible right edge, content x
    int textHeight;
};

// The text and background of the memory DC change only when they differ.
void UseColors(tdWinTableRec* t, HDC mem, COLORREF text, COLORREF back) {
    if (t->dcText != text) { SetTextColor(mem, text); t->dcText = text; }
    if (t->dcBack != back) { SetBkColor(mem, back); t->dcBack = back; }
}

void UseAlign(tdWinTableRec* t, HDC mem, UINT align) {
    if (t->dcAlign != align) { SetTextAlign(mem, align); t->dcAlign = align; }
}

// Tinted highlight: the cell keeps its colours, lightened or darkened by how light it is.
COLORREF Tint(COLORREF c, int base) {
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const float factor = -0.12f;
    int x = (int)((637.5f - (float)r - (float)g - (float)b * 0.5f) * factor);
    int d = base - x;
    if (r <= 144 && g <= 190 && b <= 222) {
        r = r + d > 255 ? 255 : r + d;
        g = g + d > 255 ? 255 : g + d;
        b = b + d > 255 ? 255 : b + d;
    } else {
        r = r - (6 + d) < 0 ? 0 : r - (6 + d);
        g = g - (8 + d) < 0 ? 0 : g - (8 + d);
        b = b - d < 0 ? 0 : b - d;
    }
    return RGB(r, g, b);
}

bool IsTextType(uint32_t type) {
    switch (type) {
    case WT_TYPE_INT: case WT_TYPE_FLOAT: case WT_TYPE_DOUBLE: case WT_TYPE_CHARS: case WT_TYPE_STRPTR:
    case WT_TYPE_DATETIME: case WT_TYPE_DATE: case WT_TYPE_PAIR: case WT_TYPE_CHARS2: case WT_TYPE_HEX:
    case WT_TYPE_TIME: case WT_TYPE_PRICE:
        return true;
    default:
        return false;
    }
}

// The pieces of the three-pixel focus outline that fall inside one cell: one pixel outside and
// two inside along the top and left, one inside and two outside along the bottom and right.
void FocusOutline(const Pass& pc, tdWtPaneRec* p, int cellL, int cellR, int rowTop, int rowH) {
    const int L = pc.selL, T = pc.selT, R = pc.selR, B = pc.selB;
    const RECT bands[4] = {
        {L - 1, T - 1, R + 2, T + 2}, {L - 1, B - 1, R + 2, B + 2},
        {L - 1, T - 1, L + 2, B + 2}, {R - 1, T - 1, R + 2, B + 2},
    };
    RECT cell = {p->left + cellL, rowTop, p->left + cellR, rowTop + rowH};
    COLORREF colour = pc.t->pairs[WT_COLOR_FOCUSRECT - 0x601][0];
    for (const RECT& b : bands) {
        RECT hit;
        if (!IntersectRect(&hit, &b, &cell)) continue;
        WtFillSolid(pc.mem, hit.left - p->left, hit.top - rowTop, hit.right - p->left, hit.bottom - rowTop, colour);
    }
}

struct RowCtx {
    int pane;
    tdWtPaneRec* p;
    int pos, row;
    tdWtRowStateRec* rs;
    bool highlighted, title, lastRow;
    int rowH, rowTop;
    int firstCol, lastCol;    // first and last displayed column index of the pane
    bool firstDrawn;
};

void DrawCell(Pass& pc, RowCtx& rc, int ci, bool firstCellOfRow) {
    tdWinTableRec* t = pc.t;
    tdWtPaneRec* p = rc.p;
    tdWtColumnRec& c = p->cols[ci];
    const uint8_t* rowBuf = WtRowBuf(p, rc.row);
    uint8_t* changes = WtCellChanges(rc.rs, p->colCount);
    RECT cell = {c.left - p->left, 0, c.left - p->left + (int)c.width, rc.rowH};
    const bool lastOfTable = c.right == t->contentWidth;
    if (lastOfTable) cell.right += 2;

    // 1. Colour index: the cell's own, else the row's, else entry 0.
    int index;
    if (rc.title) index = rowBuf[0] ? 3 : 0;
    else {
        index = WtCellColors(rc.rs)[ci];
        if (index < 1 || index > 63) {
            index = rc.rs->colorIndex;
            if (index < 0 || index > 63) index = 0;
        }
    }
    const tdWtColorIndexRec& entry = t->colorIndex[index];
    // 2. Colours.
    const bool tinted = (t->style & 0x4000) != 0;
    COLORREF text, back;
    bool exchanged = false;
    if (!rc.highlighted || tinted) {
        text = entry.text;
        back = entry.back;
        if (t->altRows && (index == 0 || (entry.flags & 0x4))) {
            bool odd = ((rc.pos + 1) % 2 == 1) != (t->shadeParity != 0);
            back = t->pairs[WT_COLOR_ALTROWS - 0x601][odd ? 1 : 0];
        }
    } else {
        text = t->pairs[WT_COLOR_HIGHLIGHT - 0x601][0];
        back = t->pairs[WT_COLOR_HIGHLIGHT - 0x601][1];
        bool focusCell = rc.pane == t->focus.pane && rc.pos == t->focus.row && c.displayPos == t->focus.col;
        if (focusCell && pc.multiBlock && t->blockExt && pc.focused) {
            COLORREF x = text;
            text = back;
            back = x;
            exchanged = true;
        }
    }
    // The row's own background sits in its 16th column; a pane of 15 columns or fewer has none.
    if ((t->options & 0x20) && (tinted || !rc.highlighted) && p->colCount >= 16 && !(c.flags & 0x400000) &&
        p->cols[15].offset + 4 <= (uint32_t)p->rowLength) {
        uint32_t v;
        memcpy(&v, rowBuf + p->cols[15].offset, 4);
        back = v & 0x00FFFFFF;
    }
    if (c.flags & 0x4000) text = back;
    if (rc.highlighted && tinted) back = Tint(back, 16);
    UseColors(t, pc.mem, text, back);
    const int kind = !rc.highlighted ? 0 : exchanged ? 3 : 1;

    // 4. Content by type.
    char buf[1040];
    buf[0] = 0;
    bool hasText = false;
    const uint8_t* value = rowBuf + c.offset;
    if (rc.title) {
        hasText = firstCellOfRow;
        if (firstCellOfRow) WtFormatCell(t, buf, value, &c, rc.rs->priceCode);
    } else if (IsTextType(c.type)) {
        hasText = true;
        int extra = c.type == WT_TYPE_PRICE ? rc.rs->priceCode : c.type == WT_TYPE_TIME ? ((changes[ci] & 0x80) ? 1 : 0) : 0;
        WtFormatCell(t, buf, value, &c, extra);
    } else {
        int32_t iv;
        memcpy(&iv, value, 4);
        switch (c.type) {
        case WT_TYPE_ICON: WtDrawIcon(t, pc.mem, &cell, value, &c, back); break;
        case WT_TYPE_CHECK: WtDrawCheckBox(t, pc.mem, &cell, rc.pane, rc.row, ci, back); break;
        case WT_TYPE_RANGEMAP: WtDrawRangeMap(t, pc.mem, &cell, iv, kind); break;
        case WT_TYPE_TICKMAP: WtDrawTickMap(t, pc.mem, &cell, (uint32_t)iv, kind); break;
        case WT_TYPE_MINICHART:
            if (WtDrawMiniChart(t, pc.mem, &cell, value, kind, buf)) hasText = true;
            break;
        case WT_TYPE_BITMAP: WtDrawColumnBitmap(t, pc.mem, &cell, ci, kind); break;
        default:
            // Any other type shows nothing: the cell's background only.
            ExtTextOutA(pc.mem, cell.left, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
            break;
        }
        // The renderers leave the DC's colours as they found them, or not: set them again.
        SetTextColor(pc.mem, text);
        SetBkColor(pc.mem, back);
        t->dcText = text;
        t->dcBack = back;
    }

    // 5. The parent may draw the cell itself.
    bool ownerDrew = false;
    if (t->drawFlags & WT_DRAW_CELLS) {
        ownerDrew = WtCellDrawNotify(t, 4, pc.mem, &cell, rc.pane, rc.row, ci, (int)c.fieldId) != 0;
        t->dcText = t->dcBack = CLR_INVALID;
        t->dcAlign = (UINT)-1;
        UseColors(t, pc.mem, text, back);
    }
    if (!ownerDrew) {
        // 6. Text, clipped and opaque over the cell.
        if (hasText && (!rc.title || firstCellOfRow)) {
            if (!buf[0]) strcpy(buf, " ");
            RECT box = cell;
            if (rc.title) box.right = p->right - p->left + 2;
            int align = (int)(c.flags & WT_CF_ALIGN);
            int x;
            if (rc.title || align == 0) { UseAlign(t, pc.mem, TA_LEFT | TA_TOP); x = box.left + 3; }
            else if (align == 1) { UseAlign(t, pc.mem, TA_CENTER | TA_TOP); x = box.left + (int)c.width / 2; }
            else {
                UseAlign(t, pc.mem, TA_RIGHT | TA_TOP);
                x = box.left + (int)c.width - ((c.flags2 & 0x7) ? 17 : 0);
            }
            ExtTextOutA(pc.mem, x, t->textBase, ETO_CLIPPED | ETO_OPAQUE, &box, buf, (UINT)strlen(buf), nullptr);
        }
        // 7. Buttons.
        if (!rc.title) {
            if (c.flags2 & 0x2) WtDrawDropButton(t, pc.mem, t->rowHeight, &cell);
            else if (c.flags2 & 0x4) WtDrawSpinButton(t, pc.mem, t->rowHeight, &cell);
        }
    }

    // 8. Grid lines.
    const uint32_t opt = t->options;
    if (opt & 0x40) {
        WtLine(pc.mem, cell.left, 0, cell.right, 0);
        if (rc.lastRow) WtLine(pc.mem, cell.left, rc.rowH - 2, cell.right, rc.rowH - 2);
    }
    if (opt & 0x80) {
        if (!rc.title || firstCellOfRow) WtLine(pc.mem, cell.left, 0, cell.left, rc.rowH);
        if (lastOfTable) WtLine(pc.mem, cell.right - 1, 0, cell.right - 1, rc.rowH);
    } else if (rc.firstDrawn && rc.pane > 0) {
        WtLine(pc.mem, cell.left, 0, cell.left, rc.rowH);
    }
    if (opt & 0xC0) {
        if (lastOfTable) WtLine(pc.mem, cell.right - 1, 0, cell.right - 1, rc.rowH);
        if (rc.lastRow) WtLine(pc.mem, cell.left, rc.rowH - 1, cell.right, rc.rowH - 1);
    }
    // 9. Tinted highlight frame.
    if (rc.highlighted && tinted) {
        HGDIOBJ old = SelectObject(pc.mem, t->focusPen ? (HGDIOBJ)t->focusPen : GetStockObject(BLACK_PEN));
        int top = (opt & 0x40) ? 1 : 0;
        int bottom = rc.lastRow ? rc.rowH - 3 : rc.rowH - 1;
        WtLine(pc.mem, cell.left, top, cell.right, top);
        WtLine(pc.mem, cell.left, bottom, cell.right, bottom);
        if (ci == rc.firstCol) WtLine(pc.mem, cell.left, top, cell.left, bottom);
        if (ci == rc.lastCol) WtLine(pc.mem, cell.right - 1, top, cell.right - 1, bottom);
        SelectObject(pc.mem, old);
    }
    // 10. Focus outline.
    if ((opt & 0x1000) && pc.focused && pc.block && t->focus.row >= 0 &&
        (!(t->drawFlags & WT_DRAW_NOTIFYDRAWN) || t->focus.col != 0)) {
        FocusOutline(pc, p, cell.left, cell.right, rc.rowTop, rc.rowH);
    }
    // 11. An incremental paint copies the changed cell by itself.
    if (!pc.full) {
        int w = cell.right - cell.left - (lastOfTable ? 1 : 0);
        BitBlt(pc.win, p->left + cell.left, rc.rowTop, w, rc.rowH, pc.mem, cell.left, 0, SRCCOPY);
    }
    // 12. The parent is told the cell was drawn.
    if (t->drawFlags & WT_DRAW_NOTIFYDRAWN) WtCellDrawNotify(t, 3, pc.mem, &cell, rc.pane, rc.row, ci, (int)c.fieldId);
    rc.firstDrawn = false;
}

void DrawRow(Pass& pc, RowCtx& rc) {
    tdWinTableRec* t = pc.t;
    tdWtPaneRec* p = rc.p;
    // A title row is one stretched cell: any change draws all of it.
    const bool wholeRow = pc.full || (rc.rs->change & 0x2) || rc.title;
    uint8_t* changes = WtCellChanges(rc.rs, p->colCount);
    if (pc.full || wholeRow) {
        HGDIOBJ old = SelectObject(pc.mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
        WtLine(pc.mem, 0, 0, 0, rc.rowH);
        SelectObject(pc.mem, old);
    }
    rc.firstDrawn = true;
    bool first = true;
    for (int j = 0; j < p->colCount; ++j) {
        int ci = p->cols[j].order;
        if (ci < 0 || ci >= p->colCount) continue;
        tdWtColumnRec& c = p->cols[ci];
        if (c.left < 0) continue;
        bool firstCell = first;
        first = false;
        if (!pc.full && c.left > pc.visRight) break;
        if (!wholeRow && !(changes[ci] & 0x1)) continue;
        DrawCell(pc, rc, ci, firstCell);
        changes[ci] &= (uint8_t)~0x03;
    }
    if (wholeRow && !pc.full) {
        // A whole-row change in an incremental paint: every cell was copied by itself.
        for (int j = 0; j < p->colCount; ++j) changes[j] &= (uint8_t)~0x03;
    }
    rc.rs->change &= (uint8_t)~0x03;
    if (pc.full) {
        int w = p->right - p->left + (p == t->panes[t->paneCount - 1] ? 2 : 0);
        BitBlt(pc.win, p->left, rc.rowTop, w, rc.rowH, pc.mem, 0, 0, SRCCOPY);
    }
}

// The row bitmap: as wide as the widest band and as high as a row, the header band or the
// bottom bands, whichever is more.
bool EnsureRowBitmap(tdWinTableRec* t, HDC win) {
    RECT full;
    GetClientRect(t->hwnd, &full);
    int w = t->contentWidth + 4;
    if (full.right + 4 > w) w = full.right + 4;
    int h = t->rowHeight + 2;
    if (t->headerHeight + 3 > h) h = t->headerHeight + 3;
    int band = full.bottom - t->dataRect.bottom;
    if (band > h) h = band;
    return WtEnsureMemBitmap(t, win, w, h);
}

}  // namespace

// The 16 x 16 box where the two scroll bars meet: the corner bitmap of the freeze state (the
// table class keeps the three loaded), or the 3D face when none could be loaded.
void WtDrawCornerBox(tdWinTableRec* t, HDC win, const RECT& whole) {
    HBITMAP corner = WtCornerBitmap(!t->freezeCorner ? 107 : (t->stateFlags & 0x4) ? 106 : 105);
    int x = whole.right - 16, y = whole.bottom - 16;
    HDC src = corner ? CreateCompatibleDC(win) : nullptr;
    if (src) {
        HGDIOBJ old = SelectObject(src, corner);
        BitBlt(win, x, y, 16, 16, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
    } else {
        RECT box = {x, y, whole.right, whole.bottom};
        FillRect(win, &box, GetSysColorBrush(COLOR_3DFACE));
    }
}

// The running sort's turn (every sort interval, 1 s unless set): marks the sort due and says
// the pass must be full.
bool WtRunningSortDue(tdWinTableRec* t, DWORD now) {
    if (!(t->options & WT_OPT_RUNSORT)) return false;
    DWORD interval = t->sortInterval > 0 ? (DWORD)t->sortInterval : 1000;
    if (now - t->lastSortTime < interval) return false;
    t->lastSortTime = now;
    t->sortDue = 1;
    return true;
}

// The owner hears of every pass before it draws, then a due running sort is done.
// WTN_PAINT carries four words after the record: full, the previous first visible row, the rows
// per page and the user pointer.
void WtNotifyPaintAndSort(tdWinTableRec* t, int full) {
    struct {
        tdWtNotifyRec hdr;
        int words[4];
    } paintRec = {};
    static_assert(sizeof paintRec == 80, "paint notification record is 80 bytes");
    paintRec.words[0] = full ? 1 : 0;
    paintRec.words[1] = t->lastFirstVisible;
    paintRec.words[2] = t->rowsPerPage;
    paintRec.words[3] = (int)(INT_PTR)t->userPtr;
    WtNotify(t, WTN_PAINT, &paintRec.hdr);
    if (t->sortDue) {
        t->sortDue = 0;
        WtSortAll(t);
    }
}

// The table's memory DC and bitmap, grown (never shrunk) to at least w x h. A failed growth
// keeps the bitmap the table had, so a paint still has somewhere to draw.
bool WtEnsureMemBitmap(tdWinTableRec* t, HDC win, int w, int h) {
    if (t->memDC && t->memBitmap && t->bitmapWidth >= w && t->bitmapHeight >= h) return true;
    if (!t->memDC && !(t->memDC = CreateCompatibleDC(win))) return false;
    if (w < t->bitmapWidth) w = t->bitmapWidth;
    if (h < t->bitmapHeight) h = t->bitmapHeight;
    HBITMAP bmp = CreateCompatibleBitmap(win, w, h);
    if (!bmp) return t->memBitmap != nullptr;
    SelectObject(t->memDC, bmp);
    if (t->memBitmap) DeleteObject(t->memBitmap);
    t->memBitmap = bmp;
    t->bitmapWidth = w;
    t->bitmapHeight = h;
    return true;
}

int WtCellDrawNotify(tdWinTableRec* t, int kind, HDC dc, const RECT* rc, int pane, int row, int col, int fieldId) {
    WtCellDrawRec rec = {};
    rec.hdr.pane = pane;
    rec.hdr.row = row;
    rec.hdr.col = col;
    rec.hdr.fieldId = fieldId;
    rec.kind = kind;
    rec.dc = dc;
    if (rc) rec.rc = *rc;
    int saved = SaveDC(dc);
    int r = WtNotify(t, WTN_CELLDRAW, &rec.hdr);
    RestoreDC(dc, saved);
    return r;
}

DWORD WtTickTime(void) { return GetTickCount(); }

COLORREF WtTint(COLORREF c, int base) { return Tint(c, base); }
bool WtIsTextCell(uint32_t type) { return IsTextType(type); }

int WtPaintTable(tdWinTableRec* t, int full) {
    if (!t) return -1;
    if (t->style & WT_STYLE_TRANSPOSED) return WtPaintHorizontalHeaders(t, full);
    // A hidden table with a live spreadsheet link is still processed: the sheet follows it.
    const bool visible = t->hwnd && IsWindowVisible(t->hwnd);
    if (!t->hwnd || (!visible && !t->spreadLink)) return 0;
    DWORD now = WtTickTime();
    if (WtRunningSortDue(t, now)) full = 1;
    if ((t->options & WT_OPT_SUMMARY) && t->sumCount > 0 && now - t->lastSummaryTime >= 250) {
        t->lastSummaryTime = now;
        if (WtComputeSummary(t)) t->repaintPending = 1;
    }
    if (t->relayout || t->geometryChanged) full = 1;
    t->relayout = 0;
    if (!full && !t->repaintPending) return 0;
    t->repaintPending = 0;
    const bool multi = t->selStart.pane != t->selEnd.pane || t->selStart.row != t->selEnd.row || t->selStart.col != t->selEnd.col;
    if (full) {
        if (WtLayout(t) == -1) return 0;
        t->repaintPending = 0;
    }
    // The live spreadsheet link's turn, once for each pane of the pass (the link itself sends
    // at most one block at a time); a hidden table stops there, with nothing to draw.
    for (int i = 0; i < t->paneCount && t->spreadLink; ++i) WtExportLinkStep(t);
    if (!visible) return 0;
    WtNotifyPaintAndSort(t, full);
    if (t->geometryChanged) WtLayoutColumns(t);
    if (t->paneCount > 0 && t->panes[0]->colCount == 0) return 0;
    if (full) WtHScroll(t, 0, 0);

    Pass pc = {};
    pc.t = t;
    pc.full = full != 0;
    // Only the focus outline and the extended block ask who has the keyboard focus.
    pc.focused = ((t->options & 0x1000) || (multi && t->blockExt)) && GetFocus() == t->hwnd;
    pc.multiBlock = multi;
    HDC win = GetDC(t->hwnd);
    if (!win) return 0;
    if (!EnsureRowBitmap(t, win)) {
        ReleaseDC(t->hwnd, win);
        return 0;
    }
    pc.win = win;
    pc.mem = t->memDC;
    HGDIOBJ oldFont = SelectObject(pc.mem, WtTableFont(t));
    HGDIOBJ oldMemPen = SelectObject(pc.mem, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
    HGDIOBJ oldWinPen = SelectObject(win, t->gridPen ? (HGDIOBJ)t->gridPen : GetStockObject(BLACK_PEN));
    HGDIOBJ oldWinFont = SelectObject(win, WtTableFont(t));
    SetTextColor(win, t->colorIndex[0].text);
    SetBkColor(win, t->colorIndex[0].back);
    t->dcText = GetTextColor(pc.mem);
    t->dcBack = GetBkColor(pc.mem);
    t->dcAlign = GetTextAlign(pc.mem);
    SetBkMode(pc.mem, OPAQUE);
    if (pc.full || t->textHeight <= 0) {
        TEXTMETRICA tm;
        t->textHeight = GetTextMetricsA(pc.mem, &tm) ? tm.tmHeight : t->rowHeight - 3;
        t->textBase = (t->rowHeight - t->textHeight + 4) / 2;
    }
    pc.textHeight = t->textHeight;

    const bool labels = (t->options & (WT_OPT_LABELS | WT_OPT_QUICKFILTER)) != 0;
    const int clientW = t->client.right - t->client.left;
    if (t->hOffset != 0 && t->contentWidth - t->hOffset < clientW - 1) WtHScroll(t, WM_HSCROLL, SB_LINELEFT);
    t->lastFirstVisible = t->firstVisible;
    t->firstVisible = t->rowHeight > 0 ? t->vOffset / t->rowHeight : 0;
    POINT oldOrg;
    SetWindowOrgEx(win, t->hOffset, t->vOffset, &oldOrg);
    HRGN clip = CreateRectRgn(t->labelWidth, t->headerHeight, t->client.right, t->dataRect.bottom);
    SelectClipRgn(win, clip);

    // The selected block (or the focus cell) in content coordinates.
    tdWtCellPos a = t->selStart, b = t->selEnd;
    if (a.pane < 0) a = b = t->focus;
    if (a.pane >= 0) {
        if (a.pane >= t->paneCount || b.pane < 0 || b.pane >= t->paneCount) {
            WT_REPORT(t, "Invalid Selection Cell!");
        } else {
            tdWtPaneRec* pa = t->panes[a.pane];
            tdWtPaneRec* pb = t->panes[b.pane];
            auto colAt = [](tdWtPaneRec* p, int pos) -> tdWtColumnRec* {
                if (pos < 0 || pos >= p->colCount) return nullptr;
                int ci = p->cols[pos].order;
                return ci >= 0 && ci < p->colCount ? &p->cols[ci] : nullptr;
            };
            tdWtColumnRec* ca = colAt(pa, a.col);
            tdWtColumnRec* cb = colAt(pb, b.col);
            if (ca && cb && ca->left >= 0 && cb->left >= 0 && a.row >= 0 && b.row >= 0) {
                int l1 = ca->left, r1 = ca->right, l2 = cb->left, r2 = cb->right;
                pc.selL = l1 < l2 ? l1 : l2;
                pc.selR = r1 > r2 ? r1 : r2;
                int top = a.row < b.row ? a.row : b.row, end = a.row > b.row ? a.row : b.row;
                pc.selT = t->headerHeight + top * t->rowHeight;
                pc.selB = t->headerHeight + (end + 1) * t->rowHeight;
                if (end == t->displayed - 1) pc.selB += 2;
                pc.block = true;
            }
        }
    }
    pc.lastPos = t->displayed - 1;
    pc.visRight = t->hOffset + t->client.right;

    tdWtPaneRec* p0 = t->panes[0];
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        if (p->right < t->hOffset) continue;
        if (pc.full) {
            if (labels) {
                SetWindowOrgEx(win, t->hOffset, 0, nullptr);
                WtPaintHeaders(t, win, i);
                SetWindowOrgEx(win, t->hOffset, t->vOffset, nullptr);
                SelectClipRgn(win, clip);
            }
            p->changed = 1;
            p->painted = 1;
        } else if (!p->changed) {
            if (p->right > pc.visRight) break;
            continue;
        }
        p->changed = 0;
        if (p->colCount <= 0) break;
        // Display order.
        const int* map;
        int count;
        bool useList = ((t->options & WT_OPT_QUICKFILTER) && p0->filterCount > 0) || t->listFromLink ||
                       (t->style & WT_STYLE_ROWBLOCK);
        if (useList) {
            t->displayList = 1;
            map = p->display;
            count = p->displayCount;
        } else {
            t->displayList = 0;
            map = (t->alwaysFilter && t->filterActive) ? p->display : p->natural;
            count = t->displayed;
            if (count > p->rowCount) count = p->rowCount;
        }
        if (!map) count = 0;
        RowCtx rc = {};
        rc.pane = i;
        rc.p = p;
        rc.firstCol = rc.lastCol = -1;
        for (int j = 0; j < p->colCount; ++j) {
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount || p->cols[ci].left < 0) continue;
            if (rc.firstCol < 0) rc.firstCol = ci;
            rc.lastCol = ci;
        }
        const int dataBottom = t->vOffset + t->dataRect.bottom;
        int y = t->headerHeight + t->firstVisible * t->rowHeight;
        int pos = t->firstVisible;
        for (; pos < count && y < dataBottom; ++pos, y += t->rowHeight) {
            int row = map[pos];
            if (row < 0 || row >= p->capacity) continue;
            if (t->editing && t->edit.pane == i && t->edit.row == row) continue;   // under the editor
            tdWtRowStateRec* rs = WtState(p, row);
            if (!pc.full && !(rs->change & 0x1)) continue;
            rc.pos = pos;
            rc.row = row;
            rc.rs = rs;
            rc.lastRow = pos == pc.lastPos;
            rc.rowH = t->rowHeight + (rc.lastRow ? 2 : 0);
            rc.rowTop = y;
            rc.highlighted = (t->options & WT_OPT_HIGHLIGHT) &&
                             ((i == t->focus.pane && pos == t->focus.row) || (rs->state & WT_RS_SELECTED));
            rc.title = (t->style & WT_STYLE_MARKNEW) && (rs->state & WT_RS_TITLE);
            DrawRow(pc, rc);
        }
        if (pc.full) {
            // The last displayed row is two pixels taller.
            if (pos == count && count > t->firstVisible && count - 1 == pc.lastPos) y += 2;
            p->bottom = y;
            int clientBottom = t->vOffset + t->client.bottom;
            if (y < clientBottom) {
                RECT below = {p->left, y, p->right + 2, clientBottom};
                ExtTextOutA(win, p->left, y, ETO_OPAQUE, &below, " ", 1, nullptr);
            }
            t->statusStale = 1;
        }
        if (p->right > pc.visRight) break;
    }

    SelectClipRgn(win, nullptr);
    RECT whole;
    GetClientRect(t->hwnd, &whole);
    // Right of the last pane: the default background, over the header band and the data area.
    // The bottom bands run across the whole width and are drawn after it.
    if (pc.full && t->paneCount > 0) {
        int edge = t->panes[t->paneCount - 1]->right;
        if (edge - t->hOffset < t->client.right) {
            RECT rest = {edge + 2, t->vOffset, t->hOffset + t->client.right, t->vOffset + t->dataRect.bottom};
            if (rest.left < rest.right) ExtTextOutA(win, rest.left, rest.top, ETO_OPAQUE, &rest, " ", 1, nullptr);
        }
    }
    if (((t->options & WT_OPT_STATUS) && t->statusStale) || (t->options & WT_OPT_SUMMARY))
        for (int i = 0; i < t->paneCount; ++i) WtPaintStatusLines(t, win, i);
    SetWindowOrgEx(win, oldOrg.x, oldOrg.y, nullptr);
    SelectObject(pc.mem, oldMemPen);
    if (oldFont) SelectObject(pc.mem, oldFont);
    SelectObject(win, oldWinPen);
    if (oldWinFont) SelectObject(win, oldWinFont);
    if (pc.full) {
        if (t->style & WT_STYLE_TREE) WtDrawTreeLabels(t, win);
        if (t->style & WT_STYLE_LABELBMP) WtDrawRowLabelBitmaps(t, win);
        if (t->style & WT_STYLE_FITLAST) WtStretchLastColumn(t);
        WtUpdateVScrollBar(t);
        if (t->stateFlags & 0x3) WtDrawCornerBox(t, win, whole);
    }
    DeleteObject(clip);
    ReleaseDC(t->hwnd, win);
    if (pc.full) {
        if (t->hScroll && (t->stateFlags & 0x1)) InvalidateRect(t->hScroll, nullptr, FALSE);
        if (t->vScroll && (t->stateFlags & 0x2)) InvalidateRect(t->vScroll, nullptr, FALSE);
        if (t->editWnd) InvalidateRect(t->editWnd, nullptr, FALSE);
    }
    t->cellsChanged = 0;
    return 0;
}
