// WinTblMouseActions: what the mouse does to a table once the hit test has placed it: focus and
// selection clicks, the five drags (column width, column move, selection, row-label width, row
// height), check boxes, spin halves, editors, header sorting, the freeze corner, the popup menu
// and the preferences sheet, each reported to the owner.
#include "WinTblInt.h"

#include <stdlib.h>

#include <utility>

namespace {

// The order of the values matters: LeftUp releases the capture early for the range MODE_WIDTH to
// MODE_SELECT, so a new mode must not be slipped in between by accident.
enum { MODE_NONE = 0, MODE_WIDTH = 1, MODE_MOVE = 2, MODE_SELECT = 3, MODE_LABEL = 4, MODE_HEIGHT = 5 };

// The entry at a display position holds in order the array index of the column shown there: with
// cols[0].order == 2, position 0 shows cols[2]. Positions and indices must not be mixed;
// hit.cell.col and dragCol are positions, hit.col and dragColIndex are indices.
tdWtColumnRec* ColumnAt(tdWtPaneRec* p, int pos) {
    if (!p || pos < 0 || pos >= p->colCount) return nullptr;
    int ci = p->cols[pos].order;
    return ci >= 0 && ci < p->colCount ? &p->cols[ci] : nullptr;
}

// Runs the hit test that fits the layout. The hit record is overwritten even when the test fails,
// but mouseDisp and mouseCell change only on success, so they keep the last cell that was really
// hit. mouseDisp holds display positions, mouseCell the physical row and column index.
int Hit(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    int r = (t->style & WT_STYLE_TRANSPOSED) ? WtHitTestHorizontalHeaders(t, wParam, lParam) : WtHitTest(t, wParam, lParam);
    if (r == 0) {
        t->mouseDisp = t->hit.cell;
        t->mouseCell = {t->hit.pane, t->hit.row, t->hit.col};
    }
    return r;
}

void Repaint(tdWinTableRec* t) {
    t->relayout = 1;
    t->repaintPending = 1;
    WtPaintTable(t, 1);
}

// For changes of widths, label width, heights or column order: geometryChanged also makes the next
// hit test lay the columns out again before it compares edges.
void Relayout(tdWinTableRec* t) {
    t->geometryChanged = 1;
    Repaint(t);
}

// The hit record as the owner sees it with draw flag 1: x relative to the left edge of the
// first column of the pane under the mouse, y, then the zone and fine flags.
int NotifyHit(tdWinTableRec* t, int code) {
    tdWtNotifyRec rec = {};
    int left = 0;
    // With no valid pane under the mouse left stays 0 and x goes out as a plain client coordinate.
    if (tdWtPaneRec* p = WtPane(t, t->hit.pane)) left = p->left - t->hOffset;
    rec.wordA = t->hit.x - left;
    rec.wordB = t->hit.y;
    // Both flag bytes share one word, zone in the low byte and fine above it: zone 0x08 with fine
    // 0x01 gives 0x0108.
    rec.wordC = t->hit.zone | (t->hit.fine << 8);
    return WtNotify(t, code, &rec);
}

// The cursor stays within a rectangle of the table's client coordinates; the bottom may be given
// in the owner window's client coordinates instead.
void Confine(tdWinTableRec* t, int left, int top, int right, int bottom, bool ownerBottom) {
    POINT a = {left, top}, b = {right, bottom};
    ClientToScreen(t->hwnd, &a);
    ClientToScreen(t->hwnd, &b);
    // The owner's bottom edge replaces the bottom passed in, which is why callers that set
    // ownerBottom pass 0. It goes through screen coordinates because the two windows have
    // different origins.
    if (ownerBottom && t->parent) {
        RECT oc;
        GetClientRect(t->parent, &oc);
        POINT q = {0, oc.bottom};
        ClientToScreen(t->parent, &q);
        b.y = q.y;
    }
    // An inverted rectangle collapses onto its left or top edge instead of reaching ClipCursor the
    // wrong way round. The clip applies to the whole desktop and lasts until LeftUp lifts it.
    RECT rc = {a.x, a.y, b.x < a.x ? a.x : b.x, b.y < a.y ? a.y : b.y};
    ClipCursor(&rc);
}

int ClientWidth(tdWinTableRec* t) {
    RECT rc;
    GetClientRect(t->hwnd, &rc);
    return rc.right;
}
int ClientHeight(tdWinTableRec* t) {
    RECT rc;
    GetClientRect(t->hwnd, &rc);
    return rc.bottom;
}

// Bit 0x4 of the cell's change byte marks the lock. Rows outside the pane's capacity, such as -1
// for the header, count as unlocked and never reach the state lookup.
bool CellLocked(tdWtPaneRec* p, int row, int ci) {
    if (row < 0 || row >= p->capacity) return false;
    return (WtCellChanges(WtState(p, row), p->colCount)[ci] & 0x4) != 0;
}

// Lower limit for the width drag. A column with a header check box keeps 17 pixels, just enough
// for the box area the hit test accepts; others keep two average characters plus 2, so 16 pixels
// at an average width of 7.
int MinWidth(tdWinTableRec* t, const tdWtColumnRec* c) {
    if (c && c->type == WT_TYPE_CHECK && (c->flags & WT_CF_HDRCHECK)) return 17;
    return 2 * t->avgCharWidth + 2;
}

// ---- The column move's floating header image ----
void FreeImage(tdWinTableRec* t) {
    // The original bitmap goes back into the DC first, since GDI does not delete a bitmap that is
    // still selected. Each handle is tested and then cleared, so this also works on a half-built
    // image or when there is none.
    if (t->dragDC) {
        if (t->dragOldBitmap) SelectObject(t->dragDC, t->dragOldBitmap);
        DeleteDC(t->dragDC);
    }
    if (t->dragImage) DeleteObject(t->dragImage);
    if (t->dragBack) DeleteObject(t->dragBack);
    t->dragDC = nullptr;
    t->dragImage = t->dragBack = nullptr;
    t->dragOldBitmap = nullptr;
    t->dragImageShown = 0;
}

// Puts the saved pixels back at the place where the image was last drawn, so it must run before
// dragImageX changes. Clearing the shown flag makes a second call harmless to what has been
// painted since.
void RestoreBack(tdWinTableRec* t, HDC win) {
    if (!t->dragImageShown || !t->dragDC) return;
    SelectObject(t->dragDC, t->dragBack);
    BitBlt(win, t->dragImageX, t->dragImageY, t->dragImageW, t->dragImageH, t->dragDC, 0, 0, SRCCOPY);
    t->dragImageShown = 0;
}

void ShowImageAt(tdWinTableRec* t, HDC win, int x) {
    if (!t->dragDC) return;
    // The order is restore, save, draw. If the background were saved before the old image was
    // erased, the copy would contain part of that image and leave a trail behind the drag.
    RestoreBack(t, win);
    t->dragImageX = x;
    SelectObject(t->dragDC, t->dragBack);
    BitBlt(t->dragDC, 0, 0, t->dragImageW, t->dragImageH, win, x, t->dragImageY, SRCCOPY);
    SelectObject(t->dragDC, t->dragImage);
    BitBlt(win, x, t->dragImageY, t->dragImageW, t->dragImageH, t->dragDC, 0, 0, SRCCOPY);
    t->dragImageShown = 1;
}

void BuildImage(tdWinTableRec* t, const tdWtColumnRec* c, int x) {
    FreeImage(t);
    // In the normal layout the image is one pixel larger on every side than the header cell: a
    // column 100 wide gives an image 102 wide, starting at y -1. HeaderPress passes the column's
    // left edge minus 1 to match.
    const bool normal = !(t->style & WT_STYLE_TRANSPOSED);
    t->dragImageW = (int)c->width + (normal ? 2 : 0);
    t->dragImageH = t->headerHeight + (normal ? 2 : 0);
    t->dragImageY = normal ? -1 : 0;
    // Leaving here keeps dragDC null, which turns ShowImageAt and RestoreBack into no-ops; the
    // move itself can still go on without a picture.
    if (t->dragImageW <= 0 || t->dragImageH <= 0) return;
    HDC win = GetDC(t->hwnd);
    t->dragDC = CreateCompatibleDC(win);
    t->dragImage = CreateCompatibleBitmap(win, t->dragImageW, t->dragImageH);
    t->dragBack = CreateCompatibleBitmap(win, t->dragImageW, t->dragImageH);
    // Any of the three may fail alone; FreeImage copes with the mixture and leaves no handle
    // behind.
    if (!t->dragDC || !t->dragImage || !t->dragBack) {
        ReleaseDC(t->hwnd, win);
        FreeImage(t);
        return;
    }
    t->dragOldBitmap = SelectObject(t->dragDC, t->dragImage);
    RECT box = {0, 0, t->dragImageW, t->dragImageH};
    bool ownerDrew = false;
    // The owner is asked first, with row -1 for the header; a non-zero answer means it has filled
    // the bitmap and the default drawing is skipped.
    if (t->drawFlags & WT_DRAW_HEADER)
        ownerDrew = WtCellDrawNotify(t, 2, t->dragDC, &box, t->dragPane, -1, t->dragColIndex, (int)c->fieldId) != 0;
    if (!ownerDrew) {
        FillRect(t->dragDC, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        FrameRect(t->dragDC, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (c->type == WT_TYPE_CHECK && (c->flags & WT_CF_HDRCHECK)) {
            // The 13 pixel box is centred vertically: with an image height of 25 it runs from (25
            // - 13) / 2 = 6 to 19.
            RECT cb = {3, (t->dragImageH - 13) / 2, 16, (t->dragImageH - 13) / 2 + 13};
            DrawFrameControl(t->dragDC, &cb, DFC_BUTTON, DFCS_BUTTONCHECK | (c->headerCheck == 1 ? DFCS_CHECKED : 0));
        } else {
            HGDIOBJ of = SelectObject(t->dragDC, WtTableFont(t));
            SetBkMode(t->dragDC, TRANSPARENT);
            SetTextColor(t->dragDC, RGB(255, 255, 255));
            const char* text = t->headerMode == 2 ? c->shortHeader : c->header;
            RECT tr = {3, 0, t->dragImageW, t->dragImageH};
            DrawTextA(t->dragDC, text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            // The font must be out of the DC again before the DC is deleted later, as it belongs
            // to the table and not to the image.
            SelectObject(t->dragDC, of);
        }
    }
    // The first showing also saves the background, so every later step can rely on dragBack being
    // filled.
    ShowImageAt(t, win, x);
    ReleaseDC(t->hwnd, win);
}

// ---- Selection helpers ----
void UnmarkOutside(tdWinTableRec* t, tdWtCellPos a, tdWtCellPos b, tdWtCellPos na, tdWtCellPos nb) {
    // Clears the marks of rows that lie in the old block a..b but not in the new one na..nb. Panes
    // and rows are sorted separately, because a block dragged upwards has its start below its end;
    // the corners are copies, so the caller's blocks stay as they are. Columns play no part.
    auto norm = [](tdWtCellPos& x, tdWtCellPos& y) {
        if (x.pane > y.pane) std::swap(x.pane, y.pane);
        if (x.row > y.row) std::swap(x.row, y.row);
    };
    norm(a, b);
    norm(na, nb);
    // After sorting a holds the smaller values, so a negative one means there was no complete old
    // block and nothing to unmark. The owner then gets no notices either.
    if (a.pane < 0 || a.row < 0) return;
    WtNotifyCommand(t, WTN_FOCUSCHANGING);
    for (int pane = a.pane; pane <= b.pane && pane < t->paneCount; ++pane)
        for (int pos = a.row; pos <= b.row; ++pos) {
            // With old rows 2 to 8 and new rows 4 to 6 in the same pane, rows 2, 3, 7 and 8 lose
            // their mark.
            bool inside = pane >= na.pane && pane <= nb.pane && pos >= na.row && pos <= nb.row;
            // Blocks are kept in display positions, marks on physical rows, hence the translation;
            // positions without a row give a negative value and are skipped.
            int row = WtGetRowAt(t, pane, pos);
            if (!inside && row >= 0) WtMarkRowSelected(t, pane, row, 0);
        }
    WtNotifyCommand(t, WTN_FOCUSCHANGED);
}

// ---- Spin step of a cell (press and double click) ----
int SpinCell(tdWinTableRec* t, int pane, int row, int ci, int dir) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || ci < 0 || ci >= p->colCount) return 0;
    // The owner receives a pointer to rec, with direction and step lying directly behind it. The
    // layout is therefore part of the interface, and the assertion below stops a build in which it
    // has changed size.
    struct {
        tdWtNotifyRec rec;
        int direction;
        float step;
    } block = {};
    static_assert(sizeof block == 72, "spin step block is 72 bytes");
    block.rec.pane = pane;
    block.rec.row = row;
    block.rec.col = ci;
    block.direction = dir;
    block.step = p->cols[ci].spinStep;
    // A non-zero answer from the owner cancels the step; the -1 travels up through DataPress or
    // Double to the caller of the mouse handler.
    if (WtNotify(t, WTN_SPINSTEP, &block.rec) != 0) return -1;
    // Only integer columns are stepped here; for other types the notice is the whole effect. The
    // step is cut to an integer before the direction is applied, so 2.5 downwards changes the
    // value by -2.
    if (p->cols[ci].type == WT_TYPE_INT) WtIncrementCell(t, pane, row, ci, dir * (int)p->cols[ci].spinStep);
    t->repaintPending = 1;
    return 0;
}

// ---- Left button down ----
int HeaderPress(tdWinTableRec* t, int x) {
    tdWtHitRec& h = t->hit;
    const bool tree = (t->style & WT_STYLE_TREE) != 0;
    tdWtPaneRec* p = WtPane(t, h.pane);
    tdWtColumnRec* c = p && h.col >= 0 && h.col < p->colCount ? &p->cols[h.col] : nullptr;
    // Tested before the column move, so that a press on an editable header check box toggles it
    // and does not start a drag.
    if ((h.fine & WT_HIT_HDRCHECK) && c && (c->flags & WT_CF_EDIT)) {
        WtToggleHeaderCheck(t, h.pane, h.col);
        Repaint(t);
        return 0;
    }
    if ((t->style & WT_STYLE_LABELBMP) && x < t->labelWidth) {
        WtClearSelection(t, 0);
        t->eventCell = {h.pane, h.row, 0};
        WtNotifyCommand(t, WTN_LBUTTONDOWN);
        return 0;
    }
    // The tree's label header acts by x: below 18 collapse all, 18 to 35 expand all, 36 to 59 sort
    // by label. A press at 60 or beyond does only the common part, which drops sort, filter and
    // running sort.
    if (tree && x <= t->labelWidth) {
        tdWtPaneRec* p0 = t->panes[0];
        p0->sortCount = 0;
        t->filterActive = 0;
        t->blockExt = 0;
        WtSetOptions(t, (int)(t->options & ~(uint32_t)WT_OPT_RUNSORT));
        WtClearFilterTexts(t);
        if (x < 18) {
            WtCollapseAll(t);
            WtVScroll(t, SB_TOP);
            WtClearFocus(t);
        } else if (x < 36) {
            WtExpandAll(t);
        } else if (x < 60) {
            WtSortTreeByLabel(t);
        }
        Repaint(t);
        return 0;
    }
    // A move needs a real column and no other drag in progress. behaviour[7] alone is enough to
    // enter the mode, but Move slides the image and LeftUp reorders the columns only with
    // behaviour[2].
    if (!c || t->dragMode != MODE_NONE || (h.zone & WT_HIT_BEYOND) || !(t->behaviour[2] || t->behaviour[7])) return 0;
    if (t->style & WT_STYLE_TRANSPOSED) return 0;
    t->dragMode = MODE_MOVE;
    t->dragCol = h.cell.col;
    t->dragPane = h.pane;
    t->dragColIndex = h.col;
    // Kept in content coordinates, client x plus scroll offset, as Move compares against the same
    // sum.
    t->dragX = x + t->hOffset;
    t->dragPoint = {x, t->hit.y};
    const int colLeft = c->left - t->hOffset;
    BuildImage(t, c, colLeft - 1);
    SetCapture(t->hwnd);
    // The cursor may go left until the column's left edge would meet the pane's. With the pane at
    // 100, the column at 180 and no scrolling, a press at 200 gives the limit 120, since the
    // cursor holds the column 20 pixels in. The label strip raises the limit if it reaches
    // further.
    int left = x - (c->left - p->left);
    if (left < t->labelWidth + 1) left = t->labelWidth + 1;
    int right = p->right - t->hOffset - 3;
    if (right > ClientWidth(t) - 3) right = ClientWidth(t) - 3;
    // Downwards the column may be carried over the whole table.
    Confine(t, left, 0, right, ClientHeight(t), false);
    return 0;
}

void TreeLabelPress(tdWinTableRec* t, int x) {
    tdWtHitRec& h = t->hit;
    tdWtPaneRec* p0 = WtPane(t, 0);
    // The row must be proved valid here, before its state record is fetched; presses below the
    // last row were clamped to it by the hit test and are dropped through the beyond flag.
    if (!p0 || h.row < 0 || h.row >= p0->capacity || (h.zone & WT_HIT_BEYOND)) return;
    tdWtRowStateRec* rs = WtState(p0, h.row);
    // Client y of the row's top: with a header of 20, display row 3, row height 18 and a scroll
    // offset of 10 it is 20 + 54 - 10 = 64.
    const int top = t->headerHeight + h.cell.row * t->rowHeight - t->vOffset;
    // Centre of the expander, which moves right by one indent per tree level. The press counts
    // within 6 pixels each way, an area of 13 by 13.
    const int cx = rs->level * t->treeIndent + t->treeOffset, cy = top + t->rowHeight / 2;
    const bool expandable = rs->firstChild >= 0 || (rs->state & WT_RS_EXPANDABLE);
    if (expandable && abs(x - cx) <= 6 && abs(t->hit.y - cy) <= 6) {
        WtSet(t, WT_GRP_COLLAPSED, h.row, rs->collapsed ? 0 : 1, 0);
        WtClearSelection(t, 1);
        // Focus goes to the row that was toggled and keeps its column, or takes column 0 if there
        // was none.
        tdWtCellPos cell = {0, h.cell.row, t->focus.col < 0 ? 0 : t->focus.col};
        WtMoveFocus(t, &cell);
        // Opening or closing a branch changes which rows are displayed, so sort and filter are
        // dropped and the geometry is marked for a new layout.
        p0->sortCount = 0;
        t->filterActive = 0;
        t->relayout = 1;
        t->geometryChanged = 1;
    } else {
        const int textStart = cx + 7 + ((rs->labelBitmap || rs->labelIcon) ? t->labelBmpWidth : 0);
        // A press on the text edits the label only if the previous label press was on the same
        // row; the first one just selects it. No time limit is involved.
        if (t->labelClickRow == h.row && x > textStart) WtEditLabelOf(t, h.row);
        else {
            tdWtCellPos cell = {0, h.cell.row, t->focus.col < 0 ? 0 : t->focus.col};
            WtClearSelection(t, 0);
            WtMoveFocus(t, &cell);
        }
    }
    // Set after the test above, otherwise the very first press on a row would already open the
    // editor.
    t->labelClickRow = h.row;
    Repaint(t);
}

// Works in two stages: the modifier keys decide what becomes of the selection and whether the
// focus moves, then the pressed part of the cell (check box, button or spin half) acts. The second
// stage also runs when the focus stayed where it was.
int DataPress(tdWinTableRec* t, int x) {
    tdWtHitRec& h = t->hit;
    const bool multi = (t->options & WT_OPT_MULTISEL) != 0;
    bool shift = (h.keys & MK_SHIFT) != 0, ctrl = (h.keys & MK_CONTROL) != 0;
    // Both keys together count as a plain click.
    if (shift && ctrl) shift = ctrl = false;
    tdWtPaneRec* p = WtPane(t, h.pane);
    if (!p) return 0;
    tdWtCellPos cell = h.cell;
    bool move = true;
    if (!shift && !ctrl) {
        WtClearSelection(t, 0);
        if (multi) {
            t->focus = t->selStart = t->selEnd = {-1, -1, -1};
        }
    } else if (ctrl && multi) {
        // Ctrl with multiple selection toggles one row. A marked row is unmarked and the focus
        // does not move; an unmarked one goes on below, where it gets the focus and its mark.
        t->focus = t->selStart = t->selEnd = {-1, -1, -1};
        if (h.row >= 0 && WtIsRowSelected(t, h.pane, h.row) > 0) {
            WtNotifyCommand(t, WTN_FOCUSCHANGING);
            WtMarkRowSelected(t, h.pane, h.row, 0);
            WtNotifyCommand(t, WTN_FOCUSCHANGED);
            t->statusStale = 1;
            move = false;
        }
    } else if (ctrl) {
        // With single selection, Ctrl on the focused row takes the selection away, here and in the
        // linked tables.
        if (cell.pane == t->focus.pane && cell.row == t->focus.row) {
            WtClearSelection(t, 1);
            WtForEachLinked(t, [](tdWinTableRec* o) { WtClearSelection(o, 1); });
            move = false;
        }
    }
    if (move) {
        // Arms the drag-out test in Move, which watches dragStart, provided the press was below
        // the header.
        WtRememberDragCell(t);
        if (!multi) {
            if (shift) {
                WtClearSelection(t, 0);
                WtForEachLinked(t, [](tdWinTableRec* o) { WtClearSelection(o, 0); });
            }
            WtMoveFocus(t, &cell);
        } else if (shift) {
            // The old block is read before WtExtendSelection can replace it. With the focus on row
            // 5 and an old block of 5 to 9, Shift and a press on row 7 unmark rows 8 and 9.
            tdWtCellPos a = t->selStart, b = t->selEnd;
            tdWtCellPos na = t->focus, nb = cell;
            UnmarkOutside(t, a, b, na, nb);
            WtExtendSelection(t, &cell);
        } else {
            WtMoveFocus(t, &cell);
            // With multiple selection a click adds its row to the marked rows.
            if (h.row >= 0 && t->focus.row == cell.row) WtMarkRowSelected(t, h.pane, h.row, 1);
        }
        if (t->focus.row >= 0) WtScrollToCell(t, &cell);
        Repaint(t);
        t->eventCell = {h.pane, h.row, h.col};
        WtNotifyCommand(t, WTN_LBUTTONDOWN);
        // With behaviour[10] the table must keep receiving moves outside its window, or Move could
        // not notice that the mouse has left the owner's rectangle.
        if (t->behaviour[10]) SetCapture(t->hwnd);
        // The block as it stood at the press; LeftUp compares it with the final one to unmark rows
        // that a Shift drag has left out.
        t->dragBlockStart = t->selStart;
        t->dragBlockEnd = t->selEnd;
    }
    if (h.col >= 0 && h.col < p->colCount && h.row >= 0 && !(h.zone & WT_HIT_BEYOND)) {
        tdWtColumnRec& c = p->cols[h.col];
        const int cx = x + t->hOffset;
        if (c.type == WT_TYPE_CHECK) {
            // The box takes presses from 5 to 18 pixels right of the column's left edge; the rest
            // of the cell only selects.
            if ((c.flags & WT_CF_EDIT) && cx - c.left >= 5 && cx - c.left <= 18) {
                int v = 0;
                WtGetCellValue(t, h.pane, h.row, h.col, &v, 4);
                // Any stored value other than 1 turns into 1, so the first press always leaves a
                // definite state.
                v = v == 1 ? 0 : 1;
                WtSetCellValue(t, h.pane, h.row, h.col, &v, 4);
                // In a tree the new value is passed to WtPropagateCheck; in a flat table the
                // header's check box is brought up to date instead. Both need the value stored
                // first, and the owner is told after that.
                if (t->style & WT_STYLE_TREE) {
                    WtPropagateCheck(t, h.pane, h.row, h.col);
                } else {
                    WtUpdateHeaderCheck(t, h.pane, h.col);
                }
                tdWtNotifyRec rec = {};
                rec.pane = h.pane;
                rec.row = h.row;
                rec.col = h.col;
                rec.value = v;
                WtNotify(t, WTN_CELLCHECK, &rec);
                Repaint(t);
            }
        } else if (cx >= c.right - 16 && t->hit.y + t->vOffset < t->headerHeight + t->contentHeight) {
            // A locked cell has been focused by now, but its button and spin halves do nothing.
            // Returning here also means that no selection drag begins.
            if (CellLocked(p, h.row, h.col)) return 0;
            if (c.flags2 & 0x2) {
                t->editTargetPane = h.pane;
                t->editTargetCol = h.col;
                WtEditCommand(t, 1);
            } else if ((c.flags2 & 0x4) && (h.fine & (WT_HIT_SPINUP | WT_HIT_SPINDOWN))) {
                // When the owner refuses the step, the press ends without entering the selection
                // drag.
                if (SpinCell(t, h.pane, h.row, h.col, (h.fine & WT_HIT_SPINUP) ? 1 : -1) < 0) return -1;
            }
        }
    }
    // Reached by every press that did not return early, so moving on with the button held extends
    // the selection.
    t->dragMode = MODE_SELECT;
    return 0;
}

// The tests run from the most specific to the most general: open editor, freeze corner, owner's
// veto, edges, filter row, header, label strip, cells. An edge must come before the header or cell
// it lies on, since its zone bits are set in addition to theirs.
int LeftDown(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    if (t->options & WT_OPT_RUNSORT) t->sortHold = 0;
    t->lastAction = 6;
    const int r = Hit(t, wParam, lParam);
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    tdWtHitRec& h = t->hit;
    if (t->editing) {
        // Compares physical row and column index, which is how the edit position is stored, so
        // sorting or moved columns do not matter.
        const bool onEdited = r == 0 && h.pane == t->edit.pane && h.row == t->edit.row && h.col == t->edit.col;
        if (onEdited && (h.fine & (WT_HIT_SPINUP | WT_HIT_SPINDOWN))) {
            WtSpinEditor(t, (h.fine & WT_HIT_SPINUP) ? 1 : 0);
            return 0;
        }
        // Every other press closes the editor first, even one that hits nothing; commitOnClickAway
        // decides the argument.
        WtEndEdit(t, t->commitOnClickAway ? 1 : 0);
    }
    if ((t->stateFlags & 0x3) && t->freezeCorner) {
        const int w = ClientWidth(t), hh = ClientHeight(t);
        // The freeze corner is the bottom right square, for a client width of 400 the x values 385
        // to 398. It is tested before the hit result because there need not be a cell under it.
        if (x > w - 16 && x < w - 1 && y > hh - 16 && y < hh - 1) {
            if (t->stateFlags & 0x4) {
                WtSetFreeze(t, 1);
                WtGoHome(t);
            } else {
                WtSetFreeze(t, 0);
            }
            WtNotifyCommand(t, WTN_CORNERTOGGLE);
            Repaint(t);
            return 0;
        }
    }
    // A press that hits nothing leaves the keyboard focus alone.
    if (r != 0) return 0;
    SetFocus(t->hwnd);
    const bool tree = (t->style & WT_STYLE_TREE) != 0;
    if (!tree && (h.pane < 0 || h.pane >= t->paneCount)) {
        WtReportError(t, "WtMouse", __LINE__, "Invalid pane!", 0);
        return 0;
    }
    t->clickCell = t->mouseCell;
    t->clickDisp = t->mouseDisp;
    // With this draw flag the owner sees the raw hit first, and a non-zero answer ends the press
    // before any drag or selection starts.
    if ((t->drawFlags & WT_DRAW_MOUSEREC) && NotifyHit(t, WTN_LBUTTONDOWN) != 0) return 0;
    const bool horz = (t->style & WT_STYLE_TRANSPOSED) != 0;
    const uint8_t edges = horz ? h.zone2 : h.zone;
    tdWtPaneRec* p = WtPane(t, h.pane);
    if (!horz && (edges & WT_HIT_COLEDGE)) {
        if (!t->behaviour[0]) return 0;
        tdWtColumnRec* c = p ? ColumnAt(p, h.cell.col) : nullptr;
        if (!c) return 0;
        t->dragMode = MODE_WIDTH;
        t->dragCol = h.cell.col;
        t->dragPane = h.pane;
        t->dragColIndex = h.col;
        t->dragX = x + t->hOffset;
        // The cursor stops where the column would reach the general minimum width: a column at
        // client x 100 with an average character width of 7 gives 116, or the label strip's edge
        // if that is further right.
        int left = c->left - t->hOffset + 2 * t->avgCharWidth + 2;
        if (left < t->labelWidth + 1) left = t->labelWidth + 1;
        Confine(t, left, 0, ClientWidth(t) - 3, 0, true);
        SetCapture(t->hwnd);
        return 0;
    }
    if (!horz && (edges & WT_HIT_LABELEDGE)) {
        t->dragMode = MODE_LABEL;
        Confine(t, 0, 0, ClientWidth(t) - 3, 0, true);
        SetCapture(t->hwnd);
        return 0;
    }
    // The band round the header's lower edge is four pixels high, y 38 to 41 for a header of 40,
    // so its last two lines lie on the first data row.
    if (!horz && t->headerHeight && y >= t->headerHeight - 2 && y <= t->headerHeight + 1) {
        if (!t->behaviour[1] || ((t->style & WT_STYLE_LABELBMP) && x < t->labelWidth)) return 0;
        t->dragMode = MODE_HEIGHT;
        t->dragCol = h.cell.col;
        t->dragPane = h.pane;
        t->dragY = y + t->vOffset;
        int left = 0, right = t->labelWidth;
        // Sideways the cursor is held within the column it started on, or within the label strip.
        if (x >= t->labelWidth) {
            tdWtColumnRec* c = p ? ColumnAt(p, h.cell.col) : nullptr;
            left = c ? c->left - t->hOffset : 0;
            if (left < t->labelWidth + 1) left = t->labelWidth + 1;
            right = c ? c->right - t->hOffset : ClientWidth(t);
        }
        Confine(t, left, t->minRowHeight - 4, right, ClientHeight(t) - 1, false);
        return 0;
    }
    // A filter cell takes the focus with row -1, and the editor opens on the column under the
    // mouse.
    if (h.zone & WT_HIT_FILTER) {
        t->qfRow = 1;
        tdWtCellPos cell = {h.pane, -1, h.cell.col};
        WtMoveFocus(t, &cell);
        t->active = cell;
        t->editTargetPane = h.pane;
        t->editTargetCol = h.col;
        if (WtEditCommand(t, 1) == 0 && t->editWnd) {
            // The press went to the table, not to the editor that has only just appeared. It is
            // repeated there in the editor's own coordinates, so the editor handles the click
            // itself. Posting lets the current message finish first.
            RECT er;
            GetWindowRect(t->editWnd, &er);
            POINT pt = {x, y};
            ClientToScreen(t->hwnd, &pt);
            if (PtInRect(&er, pt)) {
                ScreenToClient(t->editWnd, &pt);
                PostMessageA(t->editWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            }
        }
        return 0;
    }
    if (h.zone & WT_HIT_HEADER) return HeaderPress(t, x);
    if (tree && x < t->labelWidth) {
        TreeLabelPress(t, x);
        return 0;
    }
    if ((t->style & WT_STYLE_LABELBMP) && x < t->labelWidth) {
        WtClearSelection(t, 0);
        // The label strip is not a column of its own; its presses are reported with column 0, and
        // those below the last row are not reported.
        t->eventCell = {h.pane, h.row, 0};
        if (!(h.zone & WT_HIT_BEYOND)) WtNotifyCommand(t, WTN_LBUTTONDOWN);
        return 0;
    }
    return DataPress(t, x);
}

// ---- Mouse move ----
int Move(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    // Has to be read before Hit overwrites the record, as the test below needs the direction of
    // the movement.
    const int lastX = t->hit.x;
    const int r = Hit(t, wParam, lParam);
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    if ((t->style & WT_STYLE_TRANSPOSED) && t->lastAction == 6 && x < lastX) {
        tdWtPaneRec* p = WtPane(t, t->hit.pane);
        if (p && p->visibleCount > 0 && t->parent) {
            RECT rc = t->client;
            // The rectangle is converted as two points, since the invalidation is made in the
            // parent's coordinates.
            MapWindowPoints(t->hwnd, t->parent, reinterpret_cast<POINT*>(&rc), 2);
            InvalidateRect(t->parent, &rc, FALSE);
            UpdateWindow(t->parent);
        }
    }
    if (t->behaviour[10] && t->dragStart.pane >= 0) {
        POINT s = {x, y};
        ClientToScreen(t->hwnd, &s);
        const RECT& o = t->parentRect;
        // The drag counts as having left once the mouse is 2 pixels outside the parent's
        // rectangle, measured on the screen.
        if (s.x <= o.left - 2 || s.x >= o.right + 2 || s.y <= o.top - 2 || s.y >= o.bottom + 2) {
            ReleaseCapture();
            WtNotifyCommand(t, WTN_DRAGOUT);
            // Disarms the test, so one press reports at most one drag-out.
            t->dragStart = {-1, -1, -1};
            return 0;
        }
    }
    if (t->dragMode == MODE_NONE) {
        WtPickCursor(t);
        return 0;
    }
    switch (t->dragMode) {
    case MODE_WIDTH: {
        tdWtPaneRec* p = WtPane(t, t->dragPane);
        tdWtColumnRec* c = p && t->dragColIndex >= 0 && t->dragColIndex < p->colCount ? &p->cols[t->dragColIndex] : nullptr;
        if (!c) break;
        // Works by steps: the width grows by the distance since the last move, and dragX is then
        // set to the new place. With dragX at 300, x 290 and a scroll offset of 20, the step is
        // 10.
        int w = (int)c->width + (x + t->hOffset - t->dragX);
        const int least = MinWidth(t, c);
        if (w < least) w = least;
        t->dragX = x + t->hOffset;
        c->width = (uint32_t)w;
        t->fitColumns = 0;
        // Shift in the first pane gives the same width to the column with the same index in the
        // other panes, wherever each of them displays it; panes with fewer columns are skipped.
        if ((wParam & MK_SHIFT) && t->dragPane == 0)
            for (int i = 1; i < t->paneCount; ++i)
                if (t->dragColIndex < t->panes[i]->colCount) t->panes[i]->cols[t->dragColIndex].width = (uint32_t)w;
        Relayout(t);
        break;
    }
    case MODE_MOVE:
        if (t->behaviour[2] && t->dragDC) {
            HDC win = GetDC(t->hwnd);
            ShowImageAt(t, win, t->dragImageX + (x + t->hOffset - t->dragX));
            ReleaseDC(t->hwnd, win);
            t->dragX = x + t->hOffset;
        }
        break;
    case MODE_SELECT:
        // The button state is checked as well, so the selection does not grow if the release was
        // never delivered. Header hits and points without a row leave it as it was.
        if ((wParam & MK_LBUTTON) && r == 0 && t->hit.cell.row >= 0 && !(t->hit.zone & WT_HIT_HEADER)) {
            tdWtCellPos cell = t->hit.cell;
            const bool onFocus = cell.pane == t->focus.pane && cell.row == t->focus.row && cell.col == t->focus.col;
            if (!onFocus) WtExtendSelection(t, &cell);
            // Coming back to the starting cell takes the extension back to none.
            t->blockExt = onFocus ? 0 : ((t->options & WT_OPT_MULTISEL) ? 1 : 0);
            Repaint(t);
        }
        break;
    case MODE_LABEL:
        t->labelWidth = x < 0 ? 0 : x;
        Relayout(t);
        break;
    case MODE_HEIGHT:
        if (t->behaviour[1]) {
            // The movement since the last step is added to the row height, so the header edge
            // being dragged changes the height of the rows. dragY moves along, or the same
            // distance would be added again on each move.
            const int dy = y + t->vOffset - t->dragY;
            t->dragY = y + t->vOffset;
            if (dy) WtSetRowHeight(t, t->rowHeight + dy);
            Relayout(t);
        }
        break;
    default: break;
    }
    return 0;
}

// ---- Left button up ----
int LeftUp(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    // Set back to 1 only when the selection stays on one row of one pane; a longer block leaves
    // the 0 from LeftDown in force.
    if ((t->options & WT_OPT_RUNSORT) && t->selStart.row == t->selEnd.row && t->selStart.pane == t->selEnd.pane) t->sortHold = 1;
    t->dragStart = {-1, -1, -1};
    t->lastAction = 7;
    // Kept in a local, because dragMode is reset before the selection drag has been finished
    // below.
    const int mode = t->dragMode;
    if (mode >= MODE_WIDTH && mode <= MODE_SELECT) ReleaseCapture();
    const int r = Hit(t, wParam, lParam);
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    const bool shift = (wParam & MK_SHIFT) != 0, ctrl = (wParam & MK_CONTROL) != 0;
    if (mode == MODE_MOVE) {
        // The background is put back while the DC and the saved bitmap still exist; FreeImage then
        // destroys them.
        if (t->dragImageShown) {
            HDC win = GetDC(t->hwnd);
            RestoreBack(t, win);
            ReleaseDC(t->hwnd, win);
        }
        FreeImage(t);
        // A drop that finds no column goes to display position 0.
        const int target = r == 0 && t->hit.cell.col >= 0 ? t->hit.cell.col : 0;
        const int dragged = t->dragCol;
        // No move takes place when the drop is both at or above the top edge and within the label
        // strip's width.
        if (t->behaviour[2] && (y > 0 || x > t->labelWidth)) {
            // Called while the columns are still in their old order, with both the old and the new
            // position.
            if (!(t->style & WT_STYLE_TRANSPOSED)) WtFitLastColumn(t, 0, dragged, target);
            WtMoveColumn(t, t->dragPane, dragged, target);
            if (shift && t->dragPane == 0) {
                tdWtPaneRec* p0 = t->panes[0];
                for (int i = 1; i < t->paneCount; ++i) {
                    tdWtPaneRec* q = t->panes[i];
                    // The order values are indices into the pane's own columns, so they are copied
                    // only to panes with the same number of columns.
                    if (q->colCount != p0->colCount) continue;
                    for (int j = 0; j < q->colCount; ++j) {
                        q->cols[j].order = p0->cols[j].order;
                        q->cols[j].displayPos = p0->cols[j].displayPos;
                    }
                }
            }
        }
        Relayout(t);
    } else if (mode == MODE_LABEL) {
        t->labelWidth = x < 0 ? 0 : x;
        Relayout(t);
    }
    // Lifts the clip set by Confine whatever the mode was; without it the cursor would stay caged
    // after the drag.
    ClipCursor(nullptr);
    SetCursor(WtCursor(0));
    if (r == 0) t->eventCell = {t->hit.pane, t->hit.row, t->hit.col};
    t->dragMode = MODE_NONE;
    const bool multi = (t->options & WT_OPT_MULTISEL) != 0;
    // Marks every row between the focus and the release point. A drag from row 6 up to row 3 is
    // sorted first and marks 3 to 6. A release on the focus row adds nothing here, as DataPress
    // has already marked it.
    if (mode == MODE_SELECT && !ctrl && multi && r == 0 && t->hit.row >= 0 && t->focus.row >= 0) {
        tdWtCellPos a = t->focus, b = t->hit.cell;
        if (a.pane != b.pane || a.row != b.row) {
            if (a.pane > b.pane) std::swap(a.pane, b.pane);
            if (a.row > b.row) std::swap(a.row, b.row);
            WtNotifyCommand(t, WTN_FOCUSCHANGING);
            for (int pane = a.pane; pane <= b.pane; ++pane)
                for (int pos = a.row; pos <= b.row; ++pos) {
                    int row = WtGetRowAt(t, pane, pos);
                    if (row >= 0) WtMarkRowSelected(t, pane, row, 1);
                }
            WtNotifyCommand(t, WTN_FOCUSCHANGED);
            t->selChanged = 1;
        }
    }
    // Rows that were in the block at the press but are not in the final one lose their marks, so a
    // Shift drag can also shrink a selection.
    if (mode == MODE_SELECT && shift && multi) UnmarkOutside(t, t->dragBlockStart, t->dragBlockEnd, t->selStart, t->selEnd);
    WtNotifyCommand(t, WTN_LBUTTONUP);
    // Covers the label drag, which is not in the early release above, and any capture taken since.
    ReleaseCapture();
    return 0;
}

// ---- Double click ----
int Double(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    t->lastAction = 9;
    if (Hit(t, wParam, lParam) != 0) return 0;
    tdWtHitRec& h = t->hit;
    // A point past the last row or column was clamped to a real cell, so without this test a
    // double click on empty space would act on that cell.
    if (h.zone & WT_HIT_BEYOND) return 0;
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    const bool shift = (wParam & MK_SHIFT) != 0, ctrl = (wParam & MK_CONTROL) != 0;
    t->clickCell = t->mouseCell;
    t->clickDisp = t->mouseDisp;
    t->eventCell = {h.pane, h.row, h.col};
    // The owner is asked twice, by command and then, if the draw flag asks for it, with the hit
    // itself; either can cancel the default action.
    if (WtNotifyCommand(t, WTN_LBUTTONDBLCLK) != 0) return 0;
    if ((t->drawFlags & WT_DRAW_MOUSEREC) && NotifyHit(t, WTN_LBUTTONDBLCLK) != 0) return 0;
    // Ctrl replaces the column by -1 for both the automatic width and the sort.
    const int col = ctrl ? -1 : h.col;
    const bool horz = (t->style & WT_STYLE_TRANSPOSED) != 0;
    if (!horz && (h.zone & WT_HIT_COLEDGE) && t->behaviour[0]) {
        // The last argument tells whether the edge was hit in the header (1) or beside the rows
        // (2).
        WtAutoSizeColumns(t, h.pane, col, y < t->headerHeight ? 1 : 2);
        Relayout(t);
        return 0;
    }
    if (y < t->headerHeight) {
        // Over the label strip the header has no column to sort by; the double click drops the
        // first pane's sort and the filter instead.
        if (x < t->labelWidth) {
            if (tdWtPaneRec* p0 = WtPane(t, 0)) p0->sortCount = 0;
            t->filterActive = 0;
            Repaint(t);
            return 0;
        }
        if (!(h.zone & WT_HIT_HEADER)) return 0;
        t->sortHold = 1;
        WtSortByColumn(t, h.pane, col, shift ? 1 : 0, 0);
        Relayout(t);
        return 0;
    }
    tdWtPaneRec* p = WtPane(t, h.pane);
    if (!p) return 0;
    if ((t->style & WT_STYLE_TREE) && h.pane == 0 && h.row >= 0 && h.col >= 0 && h.col < p->colCount) {
        tdWtRowStateRec* rs = WtState(p, h.row);
        // In check columns a double click does not open or close the branch.
        if (p->cols[h.col].type != WT_TYPE_CHECK) {
            if (rs->firstChild >= 0 || (rs->state & WT_RS_EXPANDABLE)) WtSet(t, WT_GRP_COLLAPSED, h.row, rs->collapsed ? 0 : 1, 0);
        }
        t->relayout = 1;
        t->geometryChanged = 1;
    }
    if (h.col < 0 || h.col >= p->colCount) return 0;
    const bool spin = (h.fine & (WT_HIT_SPINUP | WT_HIT_SPINDOWN)) != 0;
    const int dir = (h.fine & WT_HIT_SPINUP) ? 1 : -1;
    // While an editor is open a double click only spins it, and only on the edited cell. Its
    // second press arrives as this message and not as a button-down, so quick clicking would
    // otherwise lose every other step.
    if (t->editing) {
        if (spin && h.pane == t->edit.pane && h.row == t->edit.row && h.col == t->edit.col) WtSpinEditor(t, dir > 0);
        return 0;
    }
    if (spin && (p->cols[h.col].flags2 & 0x4)) return SpinCell(t, h.pane, h.row, h.col, dir);
    if (t->active.pane < 0 || t->active.row < 0) return 0;
    t->editTargetPane = t->active.pane;
    // active holds a display position but the edit target is a column index, hence the step
    // through order; a position out of range gives -1.
    t->editTargetCol = t->active.col >= 0 && t->active.col < p->colCount ? p->cols[t->active.col].order : -1;
    WtEditCommand(t, 4);
    return 0;
}

// ---- Right button ----
int RightUp(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    // The editor is closed with the argument that LeftDown passes when click-away does not commit.
    if (t->editing) WtEndEdit(t, 0);
    t->lastAction = 8;
    const int r = Hit(t, wParam, lParam);
    tdWtHitRec& h = t->hit;
    if (r == 0) {
        t->clickCell = t->mouseCell;
        t->clickDisp = t->mouseDisp;
    }
    if (r == 0 && (h.zone & WT_HIT_HEADER)) {
        t->eventCell = {h.pane, h.row, h.col};
        // The preferences open only if the owner answers 0 and behaviour[3] is set. In all other
        // cases the popup menu follows if behaviour[6] is set, also after a non-zero answer.
        if (WtNotifyCommand(t, WTN_RBUTTONUP) == 0 && t->behaviour[3]) {
            WtSetPrefsPage(t, -1);
            WtOpenPreferences(t, t->hwnd);
            Repaint(t);
        } else if (t->behaviour[6]) {
            Repaint(t);
            WtShowPopupMenu(t);
            SetFocus(t->hwnd);
            tdWtCellPos cell = h.cell;
            if (cell.row >= 0) WtMoveFocus(t, &cell);
        }
        return 0;
    }
    if (r == 0) {
        SetFocus(t->hwnd);
        tdWtCellPos cell = h.cell;
        // A right click on a marked row keeps the whole selection, so that the menu can apply to
        // it; on an unmarked row the selection is cleared and the focus moves there.
        if (cell.row >= 0 && h.row >= 0 && WtIsRowSelected(t, h.pane, h.row) <= 0) {
            WtClearSelection(t, 0);
            WtMoveFocus(t, &cell);
        }
        t->eventCell = {h.pane, h.row, h.col};
    }
    // Sent even if nothing was hit; eventCell then still holds the cell of an earlier event.
    WtNotifyCommand(t, WTN_RBUTTONUP);
    if (t->behaviour[6]) WtShowPopupMenu(t);
    return 0;
}

}  // namespace

int WtMouseHandler(tdWinTableRec* t, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!t) return -1;
    // Loads only on the first call, and must come before any path that sets a cursor from the
    // table.
    WtLoadCursors();
    switch (msg) {
    // The wheel goes without a hit test: its lParam is in screen coordinates, not in client ones
    // like the other messages here.
    case WM_MOUSEWHEEL: return WtMouseWheel(t, wParam);
    case WM_NCMOUSEMOVE: case WM_NCMOUSELEAVE: return 0;
    case WM_LBUTTONDOWN: return LeftDown(t, wParam, lParam);
    case WM_MOUSEMOVE: return Move(t, wParam, lParam);
    case WM_LBUTTONUP: return LeftUp(t, wParam, lParam);
    case WM_LBUTTONDBLCLK: return Double(t, wParam, lParam);
    // Only refreshes the hit record and tells the owner; selection and menu wait for the release.
    case WM_RBUTTONDOWN: Hit(t, wParam, lParam); WtNotifyCommand(t, WTN_RBUTTONDOWN); return 0;
    case WM_RBUTTONUP: return RightUp(t, wParam, lParam);
    // Other messages just bring the hit record up to date, and the caller gets the result of the
    // hit test, -1 for no hit.
    default: return Hit(t, wParam, lParam);
    }
}
