// WinTblKeys: the table window's keys. Key-downs move the focus and the selected block, enter and
// leave the quick-filter row, append, insert and delete rows, copy, cut and paste; a printable
// character opens the in-place editor on the active cell and lands in it.
// With horizontal column headers (style 0x100000) records run across and fields down: Left and
// Right step the record (the cell's row), Up, Down and Enter the field (its column).
#include "WinTblInt.h"

#include <stdlib.h>

namespace {

bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The filter of the quick-filter row takes effect at the next paint, which rebuilds the
// displayed rows from the filter texts.
void ApplyFilter(tdWinTableRec* t) {
    t->filterRebuild = 1;
    t->filterActive = 1;
    t->repaintPending = 1;
    t->relayout = 1;
}

void Warn(tdWinTableRec* t, const char* text) { MessageBoxA(t->hwnd, text, " Warning ", MB_OK | MB_ICONWARNING); }

// The display position of the pane's last shown column, -1 without one.
int LastShownColumn(tdWtPaneRec* p) {
    for (int j = p->colCount - 1; j >= 0; --j) {
        int ci = p->cols[j].order;
        if (ci >= 0 && ci < p->colCount && p->cols[ci].left >= 0) return j;
    }
    return -1;
}

bool ValidCell(tdWinTableRec* t, const tdWtCellPos& c) { return c.pane >= 0 && c.pane < t->paneCount && c.col >= 0; }

int FilterColumn(tdWinTableRec* t, int displayCol) {
    tdWtPaneRec* p = t->panes[0];
    if (displayCol < 0 || displayCol >= p->colCount) return -1;
    return p->cols[displayCol].order;
}

void ClearFilterText(tdWtColumnRec& c) {
    free(c.filterText);
    c.filterText = nullptr;
    c.quickFilterActive = 0;
}

int OnKeyDown(tdWinTableRec* t, int key) {
    const bool ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
    if (shift) t->blockExt = (t->options & WT_OPT_MULTISEL) ? 1 : 0;
    else if (key == 0) t->blockExt = 0;
    tdWtCellPos cell = shift ? t->active : t->focus;
    if (cell.pane < 0 || cell.pane >= t->paneCount) return 0;
    t->qfRow = cell.row == -1 ? 1 : 0;
    t->lastAction = 5;
    tdWtNotifyRec rec = {};
    rec.value = key;
    if (WtNotify(t, WTN_KEYDOWN, &rec) == -1) return 0;
    if (t->geometryChanged) WtLayoutColumns(t);
    const bool horz = (t->style & WT_STYLE_TRANSPOSED) != 0;
    tdWtPaneRec* p0 = t->panes[0];
    tdWtPaneRec* cp = t->panes[cell.pane];
    const int lastRow = t->maxRows > 0 ? t->maxRows - 1 : 0;
    switch (key) {
    case VK_TAB: {
        const bool inFilter = t->qfRow != 0;
        if (WtNextVisibleCell(t, &cell, shift ? 1 : 0) < 0) return 0;
        if (inFilter) ApplyFilter(t);
        WtGoToCell(t, &cell, 0, 0);
        return 0;
    }
    case VK_RETURN: case VK_DOWN:
        if (t->qfRow) {
            ApplyFilter(t);
            if (key == VK_DOWN) {
                cell.row = t->firstVisible;
                t->qfRow = 0;
            }
        } else {
            if ((t->style & (WT_STYLE_AUTOEXTEND | WT_STYLE_ENTERAPPEND)) && !ctrl && cell.row == lastRow) {
                if (p0->filterCount == 0) WtAddRow(t, cell.pane, nullptr, WT_POS_END);
                else Warn(t, "You cannot append rows while a filter is applied.");
            }
            if (ctrl) cell.row = p0->rowCount - 2;
            // A field steps down whatever record holds the focus: gating it by the record's
            // place would leave the last record's fields out of reach.
            if (horz) ++cell.col;
            else if (cell.row < cp->rowCount - 1) ++cell.row;
        }
        if (cell.col >= p0->colCount) return 0;
        WtGoToCell(t, &cell, shift, 1);
        return 0;
    case VK_PRIOR: {
        int row = cell.row + 1 - t->rowsPerPage;
        cell.row = row < 0 ? 0 : row;
        t->vOffset += t->rowHeight - t->dataRect.bottom;
        if (t->vOffset < 0) t->vOffset = 0;
        t->relayout = 1;
        WtGoToCell(t, &cell, shift, 1);
        return 0;
    }
    case VK_NEXT: {
        int row = cell.row + t->rowsPerPage - 1;
        cell.row = row > lastRow ? lastRow : row;
        t->firstVisible += t->rowsPerPage - 1;
        t->vOffset += t->dataRect.bottom - t->rowHeight;
        t->relayout = 1;
        WtGoToCell(t, &cell, shift, 1);
        return 0;
    }
    case VK_END: {
        if (horz) {
            // The last record across; with Ctrl its last field as well.
            cell.row = t->displayed - 1;
            if (ctrl) {
                cell.pane = t->paneCount - 1;
                int last = LastShownColumn(t->panes[cell.pane]);
                if (last >= 0) cell.col = last;
            }
        } else {
            // The last row is the one above the content's lower edge; the content height
            // counts the rows only, so the header goes on top of it.
            int row = ctrl ? t->displayed - 1 : cell.row;
            tdWtCellPos at;
            if (WtPointToCell(t, &at, t->contentWidth - 1, t->headerHeight + t->rowHeight * (row < 0 ? 0 : row)) < 0) return 0;
            cell = at;
            if (row < 0) cell.row = row;
        }
        WtGoToCell(t, &cell, shift, 0);
        return 0;
    }
    case VK_HOME:
        if (ctrl) cell.row = 0;
        cell.pane = 0;
        cell.col = 0;
        WtGoToCell(t, &cell, shift, 0);
        return 0;
    case VK_LEFT:
        if (horz) {
            cell.row = ctrl ? 0 : cell.row - 1;
            if (cell.row < 0) cell.row = 0;
        } else if (ctrl) {
            cell.pane = 0;
            cell.col = 0;
        } else {
            WtPrevVisibleColumn(t, &cell);
        }
        if (!ValidCell(t, cell)) {
            WtReportError(t, "WtKeyBrd", __LINE__, "Invalid WtCell!", 0);
            return 0;
        }
        WtGoToCell(t, &cell, shift, 0);
        return 0;
    case VK_UP:
        if (horz) {
            cell.col = ctrl ? 0 : cell.col - 1;
            if (cell.col < 0) cell.col = 0;
        } else {
            cell.row = ctrl ? 0 : cell.row - 1;
            if (cell.row < 0) {
                if (!shift && (t->options & WT_OPT_QUICKFILTER)) {
                    cell.row = -1;
                    t->qfRow = 1;
                } else cell.row = 0;
            }
        }
        WtGoToCell(t, &cell, shift, 1);
        return 0;
    case VK_RIGHT:
        if (horz) {
            if (cell.row < cp->rowCount - 1) ++cell.row;
        } else if (ctrl) {
            cell.pane = t->paneCount - 1;
            int last = LastShownColumn(t->panes[cell.pane]);
            if (last >= 0) cell.col = last;
        } else if (WtNextVisibleColumn(t, &cell) < 0 && (t->style & WT_STYLE_AUTOEXTEND)) {
            if (WtAddPane(t, 1) >= 0) WtNextVisibleColumn(t, &cell);
        }
        WtGoToCell(t, &cell, shift, 0);
        return 0;
    case VK_INSERT:
        if (!(t->style & WT_STYLE_INSERTKEY)) return 0;
        if (p0->filterCount > 0) {
            Warn(t, "You cannot insert rows while a filter is applied.");
            return 0;
        }
        WtInsertRow(t, shift ? WT_ALL_PANES : cell.pane, nullptr, WT_POS_FOCUS);
        return 0;
    case VK_DELETE:
        if ((t->options & WT_OPT_QUICKFILTER) && t->qfRow) {
            if (!ValidCell(t, cell)) {
                WtReportError(t, "WtKeyBrd", __LINE__, "Invalid WtCell!", 0);
                return 0;
            }
            // The compiled filter stays in force: the rows change when the filter is next
            // applied (Tab, Enter or Down in the filter row).
            if (shift) {
                tdWtPaneRec* fp = t->panes[cell.pane];
                for (int c = 0; c < fp->colCount; ++c) ClearFilterText(fp->cols[c]);
                t->filterRebuild = 0;
            } else {
                int ci = FilterColumn(t, t->focus.col);
                if (ci >= 0) ClearFilterText(p0->cols[ci]);
            }
            t->relayout = t->repaintPending = 1;
            WtForEachLinked(t, [](tdWinTableRec* o) { o->relayout = o->repaintPending = 1; });
            // Delete in the filter row edits the filter only: the selected rows stay.
            return 0;
        }
        if (t->style & WT_STYLE_DELETEKEY) WtDeleteSelectedRows(t, shift ? 1 : 0);
        return 0;
    case 'C':
        if (ctrl && cell.row >= 0) WtCopyBlock(t, 0);
        return 0;
    case 'X':
        if (!ctrl) return 0;
        // The rows go only once they are on the clipboard.
        if (cell.row >= 0 && WtCopyBlock(t, 0) == 0 && (t->style & WT_STYLE_DELETEKEY)) WtDeleteSelectedRows(t, 0);
        return 1;
    case 'V':
        if (!ctrl) return 0;
        if (cell.row >= 0) WtPasteClipboard(t);
        return 1;
    case 'F':
        if (ctrl) WtNotifyCommand(t, WTN_FINDKEY);
        return 0;
    case VK_F3:
        WtNotifyCommand(t, WTN_FINDNEXTKEY);
        return 0;
    case VK_LWIN: case VK_RWIN:
        SendMessageA(t->hwnd, WM_LBUTTONUP, 0, 0);
        return 1;
    default:
        return 0;
    }
}

int OnChar(tdWinTableRec* t, WPARAM key, LPARAM lParam) {
    const bool ctrl = Down(VK_CONTROL);
    bool opens = ctrl ? (key == 8 && !t->editing) : (key == 8 || key >= 32);
    if (!opens) return 0;
    if (t->active.pane < 0 || t->active.pane >= t->paneCount) return 0;
    if (!(t->hit.zone & WT_HIT_FILTER) && t->active.row >= 0) WtScrollToCell(t, &t->active);
    tdWtPaneRec* p = t->panes[t->active.pane];
    t->editTargetPane = t->active.pane;
    t->editTargetCol = t->active.col >= 0 && t->active.col < p->colCount ? p->cols[t->active.col].order : -1;
    if (WtEditCommand(t, 1) < 0 || !t->editWnd) return 0;
    SendMessageA(t->editWnd, WM_CHAR, key, lParam);
    return 0;
}

}  // namespace

int WtKeyHandler(tdWinTableRec* t, UINT msg, WPARAM key, LPARAM lParam) {
    if (!t) return 0;
    if (msg == WM_KEYDOWN) return OnKeyDown(t, (int)key);
    if (msg == WM_CHAR) return OnChar(t, key, lParam);
    return 0;
}

int WtDeleteSelectedRows(tdWinTableRec* t, int allPanes) {
    if (!t) return -1;
    int n = WtCountSelected(t);
    if (n <= 0) return -1;
    struct Pos { int pane, row, position; };
    Pos* list = static_cast<Pos*>(WtHeapAlloc(t, n, sizeof(Pos)));
    if (!list) return -1;
    int count = 0;
    tdWtCellPos cell;
    for (int r = WtGetFirstSelected(t, &cell); r >= 0 && count < n; r = WtGetNextSelected(t, &cell))
        list[count++] = {cell.pane, cell.row, WtFindDisplayRow(t, cell.pane, cell.row)};
    // From the last to the first: the earlier display positions stay where they were.
    for (int k = count - 1; k >= 0; --k) {
        if (allPanes) {
            if (list[k].position < 0) continue;
            for (int i = t->paneCount - 1; i >= 0; --i) {
                int slot = WtGetRowAt(t, i, list[k].position);
                if (slot >= 0) WtDeleteRow(t, i, slot);
            }
        } else WtDeleteRow(t, list[k].pane, list[k].row);
    }
    free(list);
    return 0;
}
