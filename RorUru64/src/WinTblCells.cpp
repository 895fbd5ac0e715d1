// WinTblCells: cell values and colours, the focus, active and selection cells, and check columns
// with their header box and tree propagation.
#include "WinTblInt.h"

#include <stdio.h>

// Reads and writes table cells, tracks the focus, active and selected cells, and keeps check
// columns in step with their header box. Cell writes end in WtMarkCellChanged, which raises the
// cell, row, pane and table flags together. Cell access takes a stored row and column index, while
// the focus and selection hold display positions that go through the order field to reach a
// column. Focus and selection changes notify the owner and may be passed on to other tables. Check
// changes run down the tree first, then up through the parents, and end at the header.
void WtMarkCellChanged(tdWinTableRec* t, tdWtPaneRec* p, int row, int col) {
    tdWtRowStateRec* rs = WtState(p, row);
    rs->blank = 0;
    t->fitDirty = 1;
    if (p->cols[col].flags & WT_CF_HIDDEN) return;   // hidden cells are never repainted
    WtCellChanges(rs, p->colCount)[col] |= 0x33;
    rs->change |= 0x11;
    p->changed = 1;
    t->cellsChanged = 1;
    t->repaintPending = 1;
}

// Pane, physical row (below the capacity) and column index; null on bad input.
static tdWtPaneRec* WtCellTarget(tdWinTableRec* t, int pane, int row, int col) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !p->cols || p->colCount <= 0 || row < 0 || row >= p->capacity || col < 0 || col >= p->colCount) return nullptr;
    return p;
}

// Returns the row even when nothing was copied, as with a numeric cell and a bufLen below 4 or a
// type that has no case here, so a result of 0 or more does not prove that buf was filled.
int WtGetCellValue(tdWinTableRec* t, int pane, int row, int col, void* buf, int bufLen) {
    tdWtPaneRec* p = WtCellTarget(t, pane, row, col);
    if (!p || !buf) return -1;
    const tdWtColumnRec& c = p->cols[col];
    const uint8_t* cell = WtCell(p, row, &c);
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_FLOAT: case WT_TYPE_TIME: case WT_TYPE_DATETIME:
    case WT_TYPE_PRICE: case WT_TYPE_DATE: case WT_TYPE_CHECK:
        if (bufLen >= 4) memcpy(buf, cell, 4);
        break;
    case WT_TYPE_CHARS:
        // The room is the smaller of the caller's buffer and the cell: with bufLen 100 and
        // dataLength 16 it is 16.
        if (bufLen > 0) WtCopyText(static_cast<char*>(buf), reinterpret_cast<const char*>(cell), (size_t)bufLen < c.dataLength ? bufLen : c.dataLength);
        break;
    case WT_TYPE_STRPTR: {
        const char* s;
        memcpy(&s, cell, sizeof s);
        if (s && bufLen > 0) WtCopyText(static_cast<char*>(buf), s, bufLen);
        break;
    }
    // A pair comes back as its display text, although WtSetCellValue takes it as eight raw bytes,
    // so a value read here cannot be written straight back.
    case WT_TYPE_PAIR: {
        char text[64];
        WtFormatCell(t, text, cell, &c, WtState(p, row)->priceCode);
        if (bufLen > 0) WtCopyText(static_cast<char*>(buf), text, bufLen);
        break;
    }
    default: break;
    }
    return row;
}

// The caller's value must hold as many bytes as the column type takes: eight for a pair, and up to
// length for characters. The length argument is used for character cells alone.
int WtSetCellValue(tdWinTableRec* t, int pane, int row, int col, const void* value, int length) {
    tdWtPaneRec* p = WtCellTarget(t, pane, row, col);
    if (!p || !value) return -1;
    const tdWtColumnRec& c = p->cols[col];
    uint8_t* cell = WtCell(p, row, &c);
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_FLOAT: case WT_TYPE_TIME: case WT_TYPE_STRPTR:
    case WT_TYPE_DATETIME: case WT_TYPE_PRICE: case WT_TYPE_DATE: case WT_TYPE_CHECK:
        memcpy(cell, value, 4);
        break;
    case WT_TYPE_CHARS: {
        // The caller's length is bounded by the cell and the text stays terminated inside it.
        if (length < 0) return -1;
        // strnlen lets the caller pass text without a terminator, as long as length is right. With
        // dataLength 8 and ten characters given, n is 10, then cut to 7, which leaves the last
        // byte for the zero.
        size_t n = strnlen(static_cast<const char*>(value), (size_t)length);
        if (n > c.dataLength - 1) n = c.dataLength - 1;
        memcpy(cell, value, n);
        // Clearing the whole tail, not just one byte, removes what a longer earlier text left
        // behind.
        memset(cell + n, 0, c.dataLength - n);
        break;
    }
    case WT_TYPE_PAIR:
        memcpy(cell, value, 8);
        break;
    default:
        return row;   // nothing stored
    }
    WtMarkCellChanged(t, p, row, col);
    return row;
}

// Adds to the stored integer, not to the scaled or formatted value the cell shows. Other column
// types are reported as an error and left unchanged.
int WtIncrementCell(tdWinTableRec* t, int pane, int row, int col, int amount) {
    tdWtPaneRec* p = WtCellTarget(t, pane, row, col);
    if (!p) return -1;
    const tdWtColumnRec& c = p->cols[col];
    if (c.type != WT_TYPE_INT) return WT_REPORT(t, "Invalid Cell Increment Data Type!");
    uint8_t* cell = WtCell(p, row, &c);
    int32_t v;
    memcpy(&v, cell, 4);
    // The sum is taken unsigned because signed overflow is undefined in C++.
    v = (int32_t)((uint32_t)v + (uint32_t)amount);   // wraps like the 32-bit cell it is
    memcpy(cell, &v, 4);
    WtMarkCellChanged(t, p, row, col);
    return row;
}

// A code other than WT_CELL_DECREMENT adds the amount. Pane, row and column are checked by
// WtIncrementCell.
int WtStepCell(tdWinTableRec* t, int code, const tdWtCellPos* pos, int amount) {
    if (!pos) return WT_REPORT(t, "NULL Cell ptr!");
    return WtIncrementCell(t, pos->pane, pos->row, pos->col, code == WT_CELL_DECREMENT ? -amount : amount);
}

// Returns 0 on success, unlike the value calls, which return the row. The out buffer needs room
// for 1024 bytes, since WtFormatCell may fill that much for a text column. The column is a stored
// index, not a display position.
int WtGetCellText(tdWinTableRec* t, const tdWtCellPos* pos, char* out) {
    if (!out) return WT_ERR_NOPARAM;
    if (!pos) return WT_REPORT(t, "Invalid Input Parameter!");
    tdWtPaneRec* p = WtPane(t, pos->pane);
    if (!p) return WT_REPORT(t, "Invalid Input Parameter!");
    if (pos->row < 0 || pos->row >= p->capacity || pos->col < 0 || pos->col >= p->colCount || p->rowCount == 0) return -1;
    const tdWtColumnRec& c = p->cols[pos->col];
    WtFormatCell(t, out, WtCell(p, pos->row, &c), &c, WtCellExtra(p, pos->row, pos->col));
    return 0;
}

// ---- Cell colours and marks ----
int WtGetRowCellColors(tdWinTableRec* t, int pane, int row, unsigned char* buf, int count) {
    tdWtPaneRec* p = WtCellTarget(t, pane, row, 0);
    if (!p || !buf || count != p->colCount) return WT_REPORT(t, "CRITICAL: Invalid Input Parameter!");
    memcpy(buf, WtCellColors(WtState(p, row)), count);
    return count;
}

int WtSetRowCellColors(tdWinTableRec* t, int pane, int row, const unsigned char* bytes, int count) {
    tdWtPaneRec* p = WtCellTarget(t, pane, row, 0);
    if (!p || !bytes || count != p->colCount) return WT_REPORT(t, "CRITICAL: Invalid Input Parameter!");
    tdWtRowStateRec* rs = WtState(p, row);
    uint8_t* colors = WtCellColors(rs);
    uint8_t* changes = WtCellChanges(rs, p->colCount);
    // With either low bit already up, the row's colours are copied whole and both bits are set,
    // with no marks on single cells. Otherwise only the cells whose colour differs get 0x1, so a
    // later reader can tell them apart.
    if (rs->change & 0x3) {
        memcpy(colors, bytes, count);
        rs->change |= 0x3;
    } else {
        for (int i = 0; i < count; ++i) {
            if (colors[i] != bytes[i]) {
                colors[i] = bytes[i];
                changes[i] |= 0x1;
            }
        }
        rs->change |= 0x1;
    }
    p->changed = 1;
    t->repaintPending = 1;
    return count;
}

// Takes a field id, not a column index, and looks the column up first; an unknown field gives -1.
// The colour is stored as one byte, so only the low eight bits of colorIndex are kept.
int WtSetCellColor(tdWinTableRec* t, int pane, int row, int fieldId, int colorIndex) {
    int col = WtFindColumnIn(t, pane, fieldId);
    tdWtPaneRec* p = col >= 0 ? WtCellTarget(t, pane, row, col) : nullptr;
    if (!p) return -1;
    tdWtRowStateRec* rs = WtState(p, row);
    WtCellColors(rs)[col] = (uint8_t)colorIndex;
    WtCellChanges(rs, p->colCount)[col] |= 0x1;
    rs->change |= 0x1;
    p->changed = 1;
    t->repaintPending = 1;
    return 0;
}

int WtSetCellMark(tdWinTableRec* t, int pane, int row, int col, int on) {
    tdWtPaneRec* p = WtCellTarget(t, pane, row, col);
    if (!p) return WT_REPORT(t, "Invalid Input Parameter!");
    uint8_t& ch = WtCellChanges(WtState(p, row), p->colCount)[col];
    // Bit 0x80 shares the byte with the change bits. The other writers in this group only OR their
    // bits in, so they leave the mark standing. Setting the mark raises no row, pane or repaint
    // flag.
    ch = on ? (uint8_t)(ch | 0x80) : (uint8_t)(ch & ~0x80);
    return 0;
}

// ---- Cell positions ----
int WtGetCellPos(tdWinTableRec* t, int code, tdWtCellPos* out) {
    const tdWtCellPos* c;
    switch (code) {
    case WT_CELL_FOCUS: c = &t->focus; break;
    case WT_CELL_ACTIVE: c = &t->active; break;
    case WT_CELL_EDIT: c = &t->edit; break;
    case WT_CELL_SELSTART: c = &t->selStart; break;
    case WT_CELL_SELEND: c = &t->selEnd; break;
    default: return -1;
    }
    if (out) *out = *c;
    return c->row;
}

// The focus goes through WtMoveFocus, with its clamping and notifications. The selection ends are
// stored exactly as given, so the caller must pass positions inside the table. The active and edit
// cells can be read by WtGetCellPos but not set here.
int WtSetCellPos(tdWinTableRec* t, int code, const tdWtCellPos* pos) {
    if (!pos) return -1;
    int r;
    switch (code) {
    case WT_CELL_FOCUS: r = WtMoveFocus(t, pos); break;
    case WT_CELL_SELSTART: t->selStart = *pos; r = 0; break;
    case WT_CELL_SELEND: t->selEnd = *pos; r = 0; break;
    default: return -1;
    }
    t->repaintPending = 1;
    return r;
}

// Turns a display position into the stored column index; if cols[0].order is 3, the leftmost
// position stands for cols[3]. Code that needs the column's type or data must use the result, not
// the position.
static int WtColumnAt(tdWtPaneRec* p, int displayCol) {
    return (displayCol >= 0 && displayCol < p->colCount) ? p->cols[displayCol].order : -1;
}

// A cleared focus has pane -1, which is read as pane 0 here; its column is -1 as well, so the
// result is still -1.
int WtFocusColumnIndex(tdWinTableRec* t) {
    tdWtPaneRec* p = t ? WtPane(t, t->focus.pane < 0 ? 0 : t->focus.pane) : nullptr;
    return p ? WtColumnAt(p, t->focus.col) : -1;
}

// Brings a cell into the table; false when the table has no pane or no displayed row.
static bool WtClampCellPos(tdWinTableRec* t, tdWtCellPos* c) {
    if (t->paneCount < 1) return false;
    if (c->pane < 0) c->pane = 0;
    if (c->pane >= t->paneCount) c->pane = t->paneCount - 1;
    if (t->displayed <= 0) return false;
    // Row -1 is allowed only while qfRow is already set; otherwise a negative row is pulled to row
    // 0. A row past the end lands on the last displayed row: with 10 displayed, row 25 becomes 9.
    int low = t->qfRow ? -1 : 0;
    if (c->row < low) c->row = low;
    if (c->row >= t->displayed) c->row = t->displayed - 1;
    int cols = t->panes[c->pane]->colCount;
    if (c->col < 0) c->col = 0;
    if (c->col >= cols) c->col = cols > 0 ? cols - 1 : 0;
    return true;
}

int WtClearFocus(tdWinTableRec* t) {
    if (!t) return -1;
    // Both pane and row must be negative. A focus in row -1 of a real pane still counts as a focus
    // and is cleared with its notifications.
    if (t->focus.pane < 0 && t->focus.row < 0) return 0;
    // Sent before the cells are reset, so a handler can still read the old focus. WTN_FOCUSCHANGED
    // follows once all five cells hold -1.
    WtNotifyCommand(t, WTN_FOCUSCHANGING);
    WtClearSelection(t, 1);
    t->focus = t->active = t->selStart = t->selEnd = t->eventCell = {-1, -1, -1};
    t->blockExt = 0;
    t->focusChange = 7;
    WtNotifyCommand(t, WTN_FOCUSCHANGED);
    t->statusStale = 1;
    return 0;
}

// Returns 0 when the focus is already there, -1 when it cannot move, and otherwise a mask of what
// changed: 1 for the pane, 2 for the row, 4 for the column. A move from row 2, column 1 to row 3,
// column 4 in the same pane gives 6. A table with nothing to focus loses its old focus too.
int WtMoveFocus(tdWinTableRec* t, const tdWtCellPos* pos) {
    static int depth = 0;
    if (!t) return -1;
    if (!pos) return WT_REPORT(t, "NULL Cell ptr!");
    // The work goes on with a clamped copy, so the caller's position stays as passed and linked
    // tables receive the clamped cell.
    tdWtCellPos c = *pos;
    if (!WtClampCellPos(t, &c)) {
        WtClearFocus(t);
        return -1;
    }
    tdWtPaneRec* p = t->panes[c.pane];
    if (p->rowCount == 0) {
        WtClearFocus(t);
        return -1;
    }
    if (c.pane == t->focus.pane && c.row == t->focus.row && c.col == t->focus.col) return 0;
    int mask = (c.pane != t->focus.pane ? 1 : 0) | (c.row != t->focus.row ? 2 : 0) | (c.col != t->focus.col ? 4 : 0);
    // Tested before anything is written or notified, so a refused move leaves the old focus and
    // selection whole.
    if ((t->style & WT_STYLE_TRANSPOSED) && c.col >= p->visibleCount) return -1;
    // The mask must be stored before WTN_FOCUSCHANGING, whose handler then sees what will change
    // while t->focus still holds the old cell.
    t->focusChange = mask;
    WtNotifyCommand(t, WTN_FOCUSCHANGING);
    if (!(t->options & WT_OPT_MULTISEL)) WtClearSelection(t, 0);
    // The number of rows spanned by a remaining selection is kept, and the block moves with the
    // focus. With a span of 2, moving to row 5 selects rows 3 to 5, while row 1 is below the span
    // and selects rows 1 to 3.
    int span = t->selEnd.row - t->selStart.row;
    if (span < 0) span = -span;
    t->focus = t->active = c;
    if (span > 0 && t->selStart.row >= 0) {
        if (c.row < span) { t->selStart = {c.pane, c.row, c.col}; t->selEnd = {c.pane, c.row + span, c.col}; }
        else { t->selStart = {c.pane, c.row - span, c.col}; t->selEnd = {c.pane, c.row, c.col}; }
    } else t->selStart = t->selEnd = c;
    t->qfRow = c.row < 0;
    int row = c.row >= 0 ? WtGetRowAt(t, c.pane, c.row) : -1;
    // Here the column is a stored index and the row is what WtGetRowAt gives, unlike t->focus,
    // which keeps display positions. The filter row has no stored row and gives -1.
    t->eventCell = {c.pane, row, WtColumnAt(p, c.col)};
    t->relayout = 1;
    t->repaintPending = 1;
    t->statusStale = 1;
    WtNotifyCommand(t, WTN_FOCUSCHANGED);
    // The static depth is shared by the nested WtMoveFocus calls that the lambda makes on the
    // other tables, so it must not become an ordinary local.
    if (!(t->options & WT_OPT_MULTISEL)) WtPassOn(t, depth, [&](tdWinTableRec* o) { WtMoveFocus(o, &c); });
    return mask;
}

// The focus is the fixed corner and pos the moving one; without a focus, pos serves as both. The
// focus itself stays put, only the active cell follows.
int WtExtendSelection(tdWinTableRec* t, const tdWtCellPos* pos) {
    static int depth = 0;
    if (!t || !pos) return -1;
    if (pos->row == -1 && pos->col == -1 && pos->pane >= 0) return 0;
    tdWtCellPos c = *pos;
    if (!WtClampCellPos(t, &c)) return 0;
    tdWtCellPos a = t->focus.pane >= 0 ? t->focus : c;
    tdWtCellPos s, e;
    // The ends are ordered by pane and then column, and the rows separately afterwards. From a
    // focus at row 5, column 3 to row 2, column 6 in one pane, the start becomes row 2, column 3
    // and the end row 5, column 6.
    if (a.pane < c.pane || (a.pane == c.pane && a.col <= c.col)) { s = a; e = c; }
    else { s = c; e = a; }
    int r1 = a.row < c.row ? a.row : c.row, r2 = a.row < c.row ? c.row : a.row;
    s.row = r1;
    e.row = r2;
    // Compared before the new ends are stored, so repeated calls over the same cell send no
    // further WTN_SELCHANGED.
    bool changed = s.pane != t->selStart.pane || e.pane != t->selEnd.pane || s.row != t->selStart.row || e.row != t->selEnd.row ||
                   s.col != t->selStart.col || e.col != t->selEnd.col;
    t->selStart = s;
    t->selEnd = e;
    t->active = c;
    t->blockExt = 1;
    t->relayout = 1;
    if (changed) {
        t->statusStale = 1;
        WtNotifyCommand(t, WTN_SELCHANGED);
    }
    if (!(t->options & WT_OPT_MULTISEL)) WtPassOn(t, depth, [&](tdWinTableRec* o) { WtExtendSelection(o, &c); });
    return 0;
}

// Scrolls the cell into view and leaves t->focus as it is. While the frozen bit is set it returns
// 0 without scrolling.
int WtSetFocusCell(tdWinTableRec* t, const tdWtCellPos* pos) {
    if (!t) return -1;
    if (t->stateFlags & 0x4) return 0;   // frozen
    return WtScrollToCell(t, pos);
}

int WtGoToCell(tdWinTableRec* t, const tdWtCellPos* pos, int extend, int linked) {
    static int depth = 0;
    if (!t || !pos) return -1;
    if (extend) WtExtendSelection(t, pos);
    else {
        // The old selection is cleared first, because WtMoveFocus would otherwise carry a selected
        // row span along to the new cell.
        WtClearSelection(t, 0);
        WtMoveFocus(t, pos);
    }
    WtScrollToCell(t, pos);
    // The other tables are called with linked 0, so they do not start a pass of their own from
    // this function.
    if (linked && !(t->options & WT_OPT_MULTISEL)) WtPassOn(t, depth, [&](tdWinTableRec* o) { WtGoToCell(o, pos, extend, 0); });
    return 0;
}

int WtIsCellSelected(tdWinTableRec* t, const tdWtCellPos* c) {
    if (!t || !c) return 0;
    // Until a block has been extended only the active cell counts, whatever the selection ends
    // hold.
    if (!t->blockExt) return c->pane == t->active.pane && c->row == t->active.row && c->col == t->active.col;
    const tdWtCellPos &s = t->selStart, &e = t->selEnd;
    if (c->pane < s.pane || c->pane > e.pane) return 0;
    int r1 = s.row < e.row ? s.row : e.row, r2 = s.row < e.row ? e.row : s.row;
    if (c->row < r1 || c->row > r2) return 0;
    // Across panes the columns run on from one pane to the next. From pane 0, column 2 to pane 2,
    // column 1, the block takes pane 0 from column 2, all of pane 1, and columns 0 and 1 of pane
    // 2.
    if (s.pane == e.pane) return c->col >= s.col && c->col <= e.col;
    if (c->pane == s.pane) return c->col >= s.col;
    if (c->pane == e.pane) return c->col <= e.col;
    return 1;
}

int WtScrollToCell(tdWinTableRec* t, const tdWtCellPos* pos) {
    if (!t) return -1;
    if (!pos) return WT_REPORT(t, "NULL Cell ptr!");
    tdWtPaneRec* p = WtPane(t, pos->pane);
    if (!p) return WT_REPORT(t, "Invalid Pane!");
    // The filter row lies above the data, so negative rows are accepted here. They still scroll
    // sideways, but the row part further down is skipped for them.
    int lowRow = (t->options & WT_OPT_QUICKFILTER) && p->rowCount ? -2 : -1;
    if (pos->row < lowRow || pos->row >= (p->rowCount > t->displayed ? p->rowCount : t->displayed) + (p->rowCount ? 0 : 1))
        return WT_REPORT(t, "Invalid Row!");
    if (pos->col < 0 || pos->col >= p->colCount) return WT_REPORT(t, "Invalid Col!");
    // The column edges read below come from the layout, so pending geometry changes must be worked
    // in first.
    if (t->geometryChanged) WtLayoutColumns(t);
    // A display position; a private column that is not being shown gives way to the next one to
    // its right, up to the last.
    int dc = pos->col;
    while (dc < p->colCount - 1 && (p->cols[p->cols[dc].order].flags & WT_CF_PRIVATE) && !(t->style & WT_STYLE_SHOWPRIVATE)) ++dc;
    const tdWtColumnRec& c = p->cols[p->cols[dc].order];
    int oldH = t->hOffset, oldV = t->vOffset;
    int width = t->client.right - t->client.left, height = t->client.bottom - t->client.top;
    if (!(t->style & WT_STYLE_TRANSPOSED)) {
        // A negative left edge leaves the offset alone.
        if (c.left >= 0) {
            if (c.left - t->hOffset < t->labelWidth) t->hOffset = c.left - t->labelWidth;
            else if (c.right - t->hOffset > width) t->hOffset = c.right - width;
        }
        if (pos->row >= 0) {
            // With a row height of 20 and a header of 24, row 10 starts at 224. In a client area
            // 200 high with no offset, its bottom at 244 is out of view, so vOffset becomes 44.
            int top = t->rowHeight * pos->row + t->headerHeight;
            if (top - t->vOffset < t->headerHeight) t->vOffset = top - t->headerHeight;
            else if (top + t->rowHeight - t->vOffset > height) t->vOffset = top + t->rowHeight - height;
        }
    } else {
        // Horizontal column headers: the field's line comes into view, and the record's strip,
        // right of the field-name strip, by whole strips as the bar scrolls them.
        if (c.left >= 0) {
            if (c.left - t->vOffset < t->headerHeight) t->vOffset = c.left - t->headerHeight;
            else if (c.right - t->vOffset > height) t->vOffset = c.right - height;
        }
        const int vw = t->virtualColWidth > 0 ? t->virtualColWidth : 0;
        if (pos->row >= 0 && vw > 0) {
            // Strip 0 holds the field names, so record 3 with 100-wide strips runs from 400 to
            // 500. In a view 350 wide at offset 0 the missing 150 is rounded up to whole strips,
            // giving offset 200.
            const int left = vw * (pos->row + 1), right = left + vw;
            if (left < t->hOffset + vw) t->hOffset = left - vw;
            else if (right > t->hOffset + width) t->hOffset = (right - width + vw - 1) / vw * vw;
        }
    }
    if (t->hOffset < 0) t->hOffset = 0;
    if (t->vOffset < 0) t->vOffset = 0;
    if (oldH != t->hOffset || oldV != t->vOffset) t->relayout = 1;
    return 0;
}

// ---- Check columns ----
static int WtCheckValue(tdWtPaneRec* p, int row, int col) {
    int32_t v;
    memcpy(&v, WtCell(p, row, &p->cols[col]), 4);
    return v;
}

// Notifies on each write, even if the value is the same as before. The caller must have checked
// pane, row and column. The cell is stored and marked before the notification, so a handler reads
// the new value.
static void WtWriteCheck(tdWinTableRec* t, int pane, int row, int col, int value) {
    tdWtPaneRec* p = t->panes[pane];
    int32_t v = value;
    memcpy(WtCell(p, row, &p->cols[col]), &v, 4);
    WtMarkCellChanged(t, p, row, col);
    tdWtNotifyRec rec = {};
    rec.pane = pane;
    rec.row = row;
    rec.col = col;
    rec.value = value;
    WtNotify(t, WTN_CELLCHECK, &rec);
}

// Sets the given row, the siblings after it and everything below them, in pane 0. To set just one
// row's subtree, pass its first child, as WtPropagateCheck does. The sibling links must end in a
// negative index, or the loop does not stop.
void WtSetCheckTree(tdWinTableRec* t, int row, int col, int value) {
    tdWtPaneRec* p = t->panes[0];
    for (int r = row; r >= 0 && r < p->capacity; r = WtState(p, r)->nextSibling) {
        WtWriteCheck(t, 0, r, col, value);
        int child = WtState(p, r)->firstChild;
        if (child >= 0) WtSetCheckTree(t, child, col, value);
    }
}

static void WtSendHeaderCheck(tdWinTableRec* t, int pane, int col) {
    tdWtColumnRec& c = t->panes[pane]->cols[col];
    // Columns without a header box keep their headerCheck value up to date but send nothing.
    if (!(c.flags & WT_CF_HDRCHECK)) return;
    tdWtNotifyRec rec = {};
    rec.pane = pane;
    rec.row = -1;
    rec.col = col;
    rec.value = c.headerCheck;
    WtNotify(t, WTN_HEADERCHECK, &rec);
}

static tdWtPaneRec* WtCheckColumn(tdWinTableRec* t, int pane, int col) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || col < 0 || col >= p->colCount || p->cols[col].type != WT_TYPE_CHECK) return nullptr;
    return p;
}

int WtToggleHeaderCheck(tdWinTableRec* t, int pane, int col) {
    tdWtPaneRec* p = WtCheckColumn(t, pane, col);
    if (!p) return WT_REPORT(t, "Invalid Input Parameter!");
    tdWtColumnRec& c = p->cols[col];
    // A mixed header (2) becomes ticked, so a click goes 2 to 1 to 0. The default is set as well,
    // because the recount functions fall back to it when no row is ticked.
    c.headerCheck = c.headerCheck == 1 ? 0 : 1;
    c.headerCheckDefault = c.headerCheck;
    if (t->style & WT_STYLE_TREE) {
        if (pane == 0) WtSetCheckTree(t, t->firstTreeRow, col, c.headerCheck);
    } else {
        int n = t->displayed < p->capacity ? t->displayed : p->capacity;
        for (int r = 0; r < n; ++r) WtWriteCheck(t, pane, r, col, c.headerCheck);
    }
    WtSendHeaderCheck(t, pane, col);
    return c.headerCheck;
}

int WtRefreshHeaderCheck(tdWinTableRec* t, int pane, int col) {
    tdWtPaneRec* p = WtCheckColumn(t, pane, col);
    if (!p) return WT_REPORT(t, "Invalid Input Parameter!");
    tdWtColumnRec& c = p->cols[col];
    int n = t->displayed < p->capacity ? t->displayed : p->capacity;
    int ticked = 0;
    for (int r = 0; r < n; ++r) {
        int v = WtCheckValue(p, r, col);
        // Mixed rows count as ticked here, unlike in WtUpdateHeaderCheck. Of five rows holding 1,
        // 2, 0, 1, 0 three are ticked, so the header becomes 2.
        if (v == 1 || v == 2) ++ticked;
    }
    c.headerCheck = ticked == 0 ? c.headerCheckDefault : ticked == n ? 1 : 2;
    WtSendHeaderCheck(t, pane, col);
    return ticked;
}

int WtUpdateHeaderCheck(tdWinTableRec* t, int pane, int col) {
    tdWtPaneRec* p = WtCheckColumn(t, pane, col);
    if (!p) return WT_REPORT(t, "Invalid Input Parameter!");
    tdWtColumnRec& c = p->cols[col];
    int ones = 0;
    // Goes through the pane's rows by way of natural, whether displayed or not, and counts only
    // the value 1.
    for (int r = 0; r < p->rowCount; ++r) if (WtCheckValue(p, p->natural[r], col) == 1) ++ones;
    c.headerCheck = (p->rowCount && ones == p->rowCount) ? 1 : ones ? 2 : c.headerCheckDefault;
    WtSendHeaderCheck(t, pane, col);
    return ones;
}

// Counts over a row's children (and their descendants) the rows holding 1 and 2.
static void WtCountChildChecks(tdWtPaneRec* p, int first, int col, int* ones, int* twos, int* all) {
    for (int r = first; r >= 0; r = WtState(p, r)->nextSibling) {
        int v = WtCheckValue(p, r, col);
        ++*all;
        if (v == 1) ++*ones;
        else if (v == 2) ++*twos;
        int child = WtState(p, r)->firstChild;
        if (child >= 0) WtCountChildChecks(p, child, col, ones, twos, all);
    }
}

int WtPropagateCheck(tdWinTableRec* t, int pane, int row, int col) {
    tdWtPaneRec* p = WtCheckColumn(t, pane, col);
    if (!p || row < 0 || row >= p->capacity) return WT_REPORT(t, "Invalid Input Parameter!");
    tdWtRowStateRec* rs = WtState(p, row);
    // The row's own value was changed by the caller; a parent hands it down to its subtree.
    if (rs->firstChild >= 0) WtSetCheckTree(t, rs->firstChild, col, WtCheckValue(p, row, col));
    if (!(p->cols[col].flags2 & 0x40)) {
        // Parents are redone from the nearest upwards, since each count also takes in the parents
        // below it and needs their new values. Descendants holding 1, 1 and 0 give the parent 2;
        // all at 1 give 1.
        for (int a = rs->parent; a >= 0; a = WtState(p, a)->parent) {
            int ones = 0, twos = 0, all = 0;
            WtCountChildChecks(p, WtState(p, a)->firstChild, col, &ones, &twos, &all);
            int v = (all && ones == all) ? 1 : (ones || twos) ? 2 : 0;
            WtWriteCheck(t, pane, a, col, v);
        }
    }
    // The header is counted last, over the whole tree, after the rows above have been rewritten;
    // counting earlier would use stale parent values.
    int ones = 0, twos = 0, all = 0;
    if (t->firstTreeRow >= 0) WtCountChildChecks(p, t->firstTreeRow, col, &ones, &twos, &all);
    tdWtColumnRec& c = p->cols[col];
    c.headerCheck = all == 0 ? c.headerCheckDefault : ones == all ? 1 : (ones || twos) ? 2 : c.headerCheckDefault;
    WtSendHeaderCheck(t, pane, col);
    return 0;
}
