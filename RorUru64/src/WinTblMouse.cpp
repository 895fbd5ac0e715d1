// WinTblMouse: the mouse messages of the table window. Every one starts with a hit test that
// classifies the point into zones and finds the pane, row and column under it (the hit record);
// with no drag running, movement picks the cursor (WtPickCursor). What the clicks, drags and
// double clicks do is in WinTblMouseActions.
#include "WinTblInt.h"

namespace {

HCURSOR g_cursors[5];
bool g_cursorsLoaded = false;

tdWtColumnRec* ColumnAt(tdWtPaneRec* p, int pos) {
    if (!p || pos < 0 || pos >= p->colCount) return nullptr;
    int ci = p->cols[pos].order;
    return ci >= 0 && ci < p->colCount ? &p->cols[ci] : nullptr;
}

bool Displayed(const tdWtColumnRec* c) { return c && c->left >= 0; }

// The physical row at a display position through the map in force; -1 outside it.
int RowAt(tdWinTableRec* t, tdWtPaneRec* p, int pos) {
    int count = 0;
    const int* map = WtDisplayMap(t, p, &count);
    return map && pos >= 0 && pos < count ? map[pos] : -1;
}

// Display row under a data-area y (client pixels); clamped to the last displayed row with zone
// 0x08. An empty table has no row there: -1, zone 0x08.
int RowUnder(tdWinTableRec* t, int y, uint8_t* zone) {
    int h = t->rowHeight > 0 ? t->rowHeight : 1;
    int row = (t->vOffset + y - t->headerHeight) / h;
    if (row >= t->displayed) {
        row = t->displayed - 1;
        *zone |= WT_HIT_BEYOND;
    }
    return row;
}

bool CellLocked(tdWtPaneRec* p, int row, int ci) {
    if (row < 0 || row >= p->capacity) return false;
    return (WtCellChanges(WtState(p, row), p->colCount)[ci] & 0x4) != 0;
}

void ClientSize(tdWinTableRec* t, int* w, int* h) {
    RECT rc = {0, 0, 0, 0};
    if (t->hwnd) GetClientRect(t->hwnd, &rc);
    *w = rc.right;
    *h = rc.bottom;
}

void StoreHit(tdWinTableRec* t, WPARAM wParam, int x, int y) {
    memset(&t->hit, 0, sizeof t->hit);
    t->hit.keys = wParam;
    t->hit.x = x;
    t->hit.y = y;
    t->hit.cell = {-1, -1, -1};
    t->hit.pane = t->hit.row = t->hit.col = -1;
}

}  // namespace

void WtLoadCursors(void) {
    if (g_cursorsLoaded) return;
    g_cursors[0] = LoadCursorA(nullptr, IDC_ARROW);
    g_cursors[1] = LoadCursorA(nullptr, IDC_SIZEWE);
    g_cursors[2] = LoadCursorA(nullptr, IDC_SIZENS);
    g_cursors[3] = LoadCursorA(nullptr, IDC_IBEAM);
    g_cursors[4] = LoadCursorA(nullptr, IDC_WAIT);
    g_cursorsLoaded = true;
    SetCursor(g_cursors[0]);
}

HCURSOR WtCursor(int which) { return which >= 0 && which < 5 ? g_cursors[which] : nullptr; }

int WtHitTest(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    if (!t) return -1;
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    StoreHit(t, wParam, x, y);
    tdWtHitRec& h = t->hit;
    int cw, ch;
    ClientSize(t, &cw, &ch);
    if (x < 0 || y < 0 || x >= cw || y >= ch) return -1;
    h.zone = WT_HIT_CLIENT;
    const bool labelBmp = (t->style & WT_STYLE_LABELBMP) != 0;
    if (t->style & WT_STYLE_TREE) {
        if (x >= t->labelWidth - 2 && x <= t->labelWidth + 2) h.zone |= WT_HIT_LABELEDGE;
        if (x <= t->labelWidth) {
            h.pane = h.cell.pane = 0;
            if (y < t->headerHeight) h.zone |= WT_HIT_HEADER;
            else {
                h.cell.row = RowUnder(t, y, &h.zone);
                h.row = t->paneCount > 0 ? RowAt(t, t->panes[0], h.cell.row) : -1;
            }
            return 0;
        }
    }
    if (t->paneCount < 1) return -1;
    if (t->geometryChanged) WtLayoutColumns(t);
    const int cx = x + t->hOffset;
    int pane = -1;
    for (int i = 0; i < t->paneCount && pane < 0; ++i) {
        tdWtPaneRec* p = t->panes[i];
        if ((cx >= p->left && cx < p->right) || (i == 0 && labelBmp && cx < p->left)) pane = i;
    }
    if (pane < 0) {
        pane = t->paneCount - 1;
        h.zone |= WT_HIT_BEYOND;
    }
    tdWtPaneRec* p = t->panes[pane];
    int col = -1, lastCol = -1;
    for (int j = 0; j < p->colCount; ++j) {
        tdWtColumnRec* c = ColumnAt(p, j);
        if (!Displayed(c)) continue;
        lastCol = j;
        if (col < 0 && cx >= c->left && cx <= c->right) col = j;
    }
    if (col < 0 && labelBmp && x <= t->labelWidth) {
        for (int j = 0; j < p->colCount && col < 0; ++j) if (Displayed(ColumnAt(p, j))) col = j;
    }
    if (col < 0) {
        const tdWtColumnRec* last = lastCol >= 0 ? ColumnAt(p, lastCol) : nullptr;
        if (!last || cx <= last->right) return -1;
        col = lastCol;
        h.zone |= WT_HIT_BEYOND;
    }
    tdWtColumnRec* c = ColumnAt(p, col);
    const int ci = p->cols[col].order;
    h.pane = h.cell.pane = pane;
    h.cell.col = col;
    h.col = ci;
    if (y >= t->headerHeight) {
        h.cell.row = RowUnder(t, y, &h.zone);
        h.row = RowAt(t, p, h.cell.row);
        if (!(h.zone & WT_HIT_BEYOND) && cx >= c->right - 16) {
            const int top = t->headerHeight + h.cell.row * t->rowHeight - t->vOffset;
            const bool edited = t->editing && t->edit.pane == pane && t->edit.row == h.row && t->edit.col == ci;
            if ((c->flags2 & 0x2) && !CellLocked(p, h.row, ci)) h.zone |= WT_HIT_BUTTON;
            else if ((c->flags2 & 0x4) || edited) h.fine |= (y < top + t->rowHeight / 2) ? WT_HIT_SPINUP : WT_HIT_SPINDOWN;
        }
    } else {
        h.cell.row = -1;
        if (!(t->options & WT_OPT_QUICKFILTER)) h.zone |= WT_HIT_HEADER;
        else if (!(t->options & WT_OPT_LABELS)) h.zone |= WT_HIT_FILTER;
        else h.zone |= y < t->rowHeight ? WT_HIT_HEADER : WT_HIT_FILTER;
        if (labelBmp && x < t->labelWidth) h.zone = (uint8_t)((h.zone & ~WT_HIT_FILTER) | WT_HIT_HEADER);
        if ((h.zone & WT_HIT_HEADER) && c->type == WT_TYPE_CHECK && (c->flags & WT_CF_HDRCHECK) &&
            cx >= c->left + 2 && cx < c->left + 17)
            h.fine |= WT_HIT_HDRCHECK;
    }
    if (!(h.zone & WT_HIT_BEYOND)) {
        if (y >= t->headerHeight && t->rowHeight > 0) {
            const int top = t->headerHeight + h.cell.row * t->rowHeight - t->vOffset;
            if (y - top <= 2 || top + t->rowHeight - y <= 2) h.zone |= WT_HIT_ROWEDGE;
        }
        if (c->right - cx >= 0 && c->right - cx <= 2) h.zone |= WT_HIT_COLEDGE;
    }
    if (labelBmp && x < t->labelWidth && y + t->vOffset >= t->panes[0]->bottom) {
        for (int j = 0; j < t->panes[0]->colCount; ++j)
            if (Displayed(ColumnAt(t->panes[0], j))) { h.cell.col = j; h.col = t->panes[0]->cols[j].order; break; }
    }
    return 0;
}

// Records run across as strips one virtual column wide, right of the field-name strip, which
// stays at the left edge as the painter draws it; fields run down as lines one header high,
// the panes' lines stacked. The zone byte of this layout is the hit record's second one.
int WtHitTestHorizontalHeaders(tdWinTableRec* t, WPARAM wParam, LPARAM lParam) {
    if (!t) return -1;
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    StoreHit(t, wParam, x, y);
    tdWtHitRec& h = t->hit;
    if (t->style & WT_STYLE_TREE) return -1;
    int cw, ch;
    ClientSize(t, &cw, &ch);
    if (x < 0 || y < 0 || x >= cw || y >= ch) return -1;
    h.zone = WT_HIT_CLIENT;
    if (t->paneCount < 1) return -1;
    if (t->geometryChanged) WtLayoutColumns(t);
    const int vw = t->virtualColWidth > 0 ? t->virtualColWidth : 80;
    const int cy = y + t->vOffset;
    int pane = -1;
    for (int i = 0; i < t->paneCount && pane < 0; ++i)
        if (cy >= t->panes[i]->lineTop && cy < t->panes[i]->lineBottom) pane = i;
    // The field under the point; past the last line the table's last field.
    int col = -1;
    tdWtColumnRec* c = nullptr;
    for (int i = (pane < 0 ? 0 : pane); i < t->paneCount && col < 0; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = 0; j < p->colCount; ++j) {
            tdWtColumnRec* cc = ColumnAt(p, j);
            if (Displayed(cc) && cy >= cc->left && cy < cc->right) { pane = i; col = j; c = cc; break; }
        }
    }
    if (col < 0) {
        for (int i = t->paneCount - 1; i >= 0 && col < 0; --i) {
            tdWtPaneRec* p = t->panes[i];
            for (int j = p->colCount - 1; j >= 0; --j)
                if (Displayed(ColumnAt(p, j))) { pane = i; col = j; c = ColumnAt(p, j); break; }
        }
        if (col < 0) return -1;
        if (y >= t->headerHeight) h.zone |= WT_HIT_BEYOND;
    }
    tdWtPaneRec* p = t->panes[pane];
    // The record slot: 0 is the field-name strip.
    const int slot = x < vw ? 0 : (x + t->hOffset) / vw;
    int record = slot - 1;
    h.pane = h.cell.pane = pane;
    if (record >= t->displayed) record = t->displayed - 1;
    h.cell.row = slot == 0 ? -1 : record;
    h.row = h.cell.row >= 0 ? RowAt(t, p, h.cell.row) : -1;
    if (y < t->headerHeight) {
        // The band over the records heads them: a record, no field.
        h.zone2 = 0x03;
        return 0;
    }
    h.cell.col = col;
    h.col = p->cols[col].order;
    if (slot == 0) h.zone |= WT_HIT_HEADER;
    else if (t->displayed != 0 && slot - 1 >= t->displayed) h.zone |= WT_HIT_BEYOND;
    if ((cy - c->left >= 0 && cy - c->left <= 2) || (c->right - cy >= 0 && c->right - cy <= 2)) h.zone2 |= WT_HIT_ROWEDGE;
    // The slot's right edge: the field-name strip's on the screen, a record's in the content.
    const int right = slot == 0 ? vw : (slot + 1) * vw, px = slot == 0 ? x : x + t->hOffset;
    if (right - px >= 0 && right - px <= 2) h.zone2 |= WT_HIT_COLEDGE;
    return 0;
}

int WtPointToCell(tdWinTableRec* t, tdWtCellPos* out, int x, int y) {
    if (!t || !out) return -1;
    *out = {-1, -1, -1};
    if (t->geometryChanged) WtLayoutColumns(t);
    if (x < 0 || y < 0 || x >= t->contentWidth || y > t->headerHeight + t->contentHeight + 2) return -1;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        if (x < p->left || x >= p->right) continue;
        out->pane = i;
        for (int j = 0; j < p->colCount; ++j) {
            tdWtColumnRec* c = ColumnAt(p, j);
            if (Displayed(c) && x >= c->left && x < c->right) { out->col = j; break; }
        }
        break;
    }
    if (out->pane < 0 || out->col < 0) return -1;
    if (y < t->headerHeight) return -1;
    // Content y: the rows follow the header, one row height each.
    out->row = (y - t->headerHeight) / (t->rowHeight > 0 ? t->rowHeight : 1);
    return 0;
}

int WtInColumnEdge(tdWinTableRec* t) {
    if (!t) return 0;
    uint8_t z = (t->style & WT_STYLE_TRANSPOSED) ? t->hit.zone2 : t->hit.zone;
    return (z & WT_HIT_COLEDGE) ? 1 : 0;
}

int WtInLabelEdge(tdWinTableRec* t) {
    if (!t) return 0;
    uint8_t z = (t->style & WT_STYLE_TRANSPOSED) ? t->hit.zone2 : t->hit.zone;
    return (z & WT_HIT_LABELEDGE) ? 1 : 0;
}

int WtRememberDragCell(tdWinTableRec* t) {
    if (!t) return -1;
    if (t->hit.y > t->headerHeight) t->dragStart = t->hit.cell;
    return 0;
}

// The cursor while no drag runs.
void WtPickCursor(tdWinTableRec* t) {
    const tdWtHitRec& h = t->hit;
    const bool horz = (t->style & WT_STYLE_TRANSPOSED) != 0;
    const uint8_t edges = horz ? h.zone2 : h.zone;
    int which = 0;
    if ((edges & (WT_HIT_COLEDGE | WT_HIT_LABELEDGE)) && t->behaviour[0]) which = 1;
    else if (h.y >= t->headerHeight - 2 && h.y <= t->headerHeight - 1 && t->behaviour[1] &&
             !((t->style & WT_STYLE_LABELBMP) && h.x < t->labelWidth))
        which = 2;
    else if (!horz && h.row < 0 && h.pane == 0 && h.y >= t->rowHeight + 1 && h.y <= t->headerHeight - 1 &&
             (t->options & WT_OPT_QUICKFILTER) && h.col >= 0) {
        const tdWtColumnRec& c = t->panes[0]->cols[h.col];
        const int cx = h.x + t->hOffset;
        if (cx > c.left + 1 && cx < c.right - 3) which = 3;
    }
    SetCursor(g_cursors[which]);
}
