// WinTblSelect: display positions and physical rows, the explicit row block, row selection marks,
// the walk over selected rows, the row height and WtGoHome.
#include "WinTblInt.h"

int WtDisplayToRow(tdWinTableRec* t, int pane, int position) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || position < 0 || position >= p->rowCount) return -1;
    if (t->displayList && position >= p->displayCount) return -1;
    return t->displayList ? p->display[position] : p->natural[position];
}

int WtGetRowAt(tdWinTableRec* t, int pane, int position) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    int count;
    const int* map = WtDisplayMap(t, p, &count);
    if (position < 0 || position >= count || !map) return -1;
    return map[position];
}

int WtFindDisplayRow(tdWinTableRec* t, int pane, int row) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    int count;
    const int* map = WtDisplayMap(t, p, &count);
    for (int i = 0; i < count; ++i) if (map[i] == row) return i;
    return -1;
}

int WtSwapRowPositions(tdWinTableRec* t, int pane, int row, int position) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || position < 0 || position >= p->rowCount) return -1;
    int old = -1;
    for (int i = 0; i < p->rowCount; ++i) if (p->natural[i] == row) { old = i; break; }
    if (old < 0) return -1;
    p->natural[old] = p->natural[position];
    p->natural[position] = row;
    t->repaintPending = 1;
    return 0;
}

int WtSetRowBlock(tdWinTableRec* t, int pane, int row, int position) {
    if (!t || !(t->style & WT_STYLE_ROWBLOCK)) return -1;
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return WT_REPORT(t, "Invalid Pane Parameter in SetRowBlock!");
    if (row < 0 || row >= p->capacity || position < 0 || position >= p->capacity || !p->display) return -1;
    if (position == 0) for (int i = 0; i < p->displayCount; ++i) p->display[i] = -1;
    p->display[position] = row;
    p->displayCount = position + 1;
    t->displayed = position + 1;
    t->displayList = 1;
    t->repaintPending = 1;
    return 1;
}

int WtIsRowInBlock(tdWinTableRec* t, int pane, int position) {
    if (!t || !(t->style & WT_STYLE_ROWBLOCK)) return -1;
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || position < 0 || position >= p->rowCount) return -1;
    int slot = p->natural[position];
    for (int i = 0; i < p->displayCount; ++i) if (p->display[i] == slot) return slot;
    return -1;
}

int WtIsRowSelected(tdWinTableRec* t, int pane, int row) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || row < 0 || row >= p->capacity) return -1;
    return (WtState(p, row)->state & WT_RS_SELECTED) ? 1 : 0;
}

int WtSetRowFiltered(tdWinTableRec* t, int row, int hide) {
    tdWtPaneRec* p = WtPane(t, t ? t->curPane : 0);
    if (!p || row < 0 || row >= p->capacity) return -1;
    uint8_t& ch = WtState(p, row)->change;
    ch = hide ? (uint8_t)(ch | 0x80) : (uint8_t)(ch & ~0x80);
    t->relayout = 1;
    return 0;
}

int WtMarkRowSelected(tdWinTableRec* t, int pane, int row, int select) {
    static int depth = 0;
    if (!t || !(t->options & (WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL))) return -1;
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || p->rowCount == 0 || row < 0 || row >= p->capacity) return -1;
    tdWtRowStateRec* rs = WtState(p, row);
    if (select) {
        if (!(rs->state & WT_RS_SELECTED)) {
            rs->state |= WT_RS_SELECTED;
            ++t->selRows;
        }
    } else if (rs->state & WT_RS_SELECTED) {
        if (pane == t->focus.pane && row == WtGetRowAt(t, pane, t->focus.row)) t->focus = {-1, -1, -1};
        rs->state &= ~WT_RS_SELECTED;
        if (t->selRows > 0) --t->selRows;
    }
    t->relayout = 1;
    // The row's display position is looked up (a walk of the map) only for linked tables.
    if (t->linkCount < 2) return 0;
    int position = WtFindDisplayRow(t, pane, row);
    WtPassOn(t, depth, [&](tdWinTableRec* o) {
        int other = WtGetRowAt(o, pane, position);
        if (other >= 0) WtMarkRowSelected(o, pane, other, select);
    });
    return 0;
}

int WtClearSelection(tdWinTableRec* t, int forgetFocus) {
    static int depth = 0;
    if (!t) return -1;
    if (t->selLock) return 0;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int r = 0; r < p->capacity; ++r) WtState(p, r)->state &= ~WT_RS_SELECTED;
    }
    if (forgetFocus) t->active = t->focus = t->selStart = t->selEnd = {-1, -1, -1};
    else t->active = t->selStart = t->selEnd = t->focus;
    t->blockExt = 0;
    t->relayout = 1;
    int forget = (t->options & WT_OPT_MULTISEL) ? 1 : 0;
    WtPassOn(t, depth, [&](tdWinTableRec* o) { WtClearSelection(o, forget); });
    t->selCount = 0;
    t->selRows = 0;
    return 0;
}

int WtCountSelected(tdWinTableRec* t) {
    if (!t) return 0;
    int n;
    if (!(t->options & WT_OPT_MULTISEL)) {
        if (t->selRows > 0) WtClearSelection(t, 0);
        n = (t->focus.pane >= 0 && t->focus.row >= 0) ? 1 : 0;
    } else {
        n = t->selRows;
        int r1 = t->selStart.row < t->selEnd.row ? t->selStart.row : t->selEnd.row;
        int r2 = t->selStart.row < t->selEnd.row ? t->selEnd.row : t->selStart.row;
        for (int pn = t->selStart.pane; pn >= 0 && pn <= t->selEnd.pane && pn < t->paneCount; ++pn) {
            tdWtPaneRec* p = t->panes[pn];
            for (int r = r1 < 0 ? 0 : r1; r <= r2; ++r) {
                int slot = WtGetRowAt(t, pn, r);
                if (slot >= 0 && !(WtState(p, slot)->state & WT_RS_SELECTED)) ++n;
            }
        }
    }
    t->selCount = n;
    return n;
}

// ---- Selected-row walks ----
// Each walk keeps its own place, keyed by table and by the caller's cell record, so a walk
// nested inside another leaves the outer one where it was. An unknown cell record continues
// from the last place used in that table.
namespace {
struct WalkPlace {
    tdWinTableRec* t;
    const tdWtCellPos* cell;
    int pane, pos;
    unsigned stamp;
};
WalkPlace g_walks[16];
WalkPlace g_lastWalk;
unsigned g_walkStamp = 0;

WalkPlace* FindWalk(tdWinTableRec* t, const tdWtCellPos* cell) {
    for (auto& w : g_walks) if (w.t == t && w.cell == cell) return &w;
    return nullptr;
}

void SaveWalk(tdWinTableRec* t, const tdWtCellPos* cell, int pane, int pos) {
    WalkPlace* w = FindWalk(t, cell);
    if (!w) {
        w = &g_walks[0];
        for (auto& c : g_walks) {
            if (!c.t) { w = &c; break; }
            if (c.stamp < w->stamp) w = &c;
        }
    }
    *w = {t, cell, pane, pos, ++g_walkStamp};
    g_lastWalk = *w;
}
}

void WtClearSelectWalks(tdWinTableRec* t) {
    for (auto& w : g_walks) if (w.t == t) w = {};
    if (g_lastWalk.t == t) g_lastWalk = {};
}

static int WtWalk(tdWinTableRec* t, tdWtCellPos* cell, int step) {
    if (!t || !cell) return -1;
    if (!(t->options & WT_OPT_MULTISEL)) {
        if (cell->pane != -1) return -1;
        if (t->focus.pane < 0 || t->focus.row < 0) return -1;
        int row = WtGetRowAt(t, t->focus.pane, t->focus.row);
        if (row < 0) return -1;
        *cell = {t->focus.pane, row, 0};
        return row;
    }
    int pane, pos;
    if (cell->pane == -1) {
        pane = 0;
        pos = step > 0 ? 0 : t->displayed - 1;
    } else if (WalkPlace* w = FindWalk(t, cell)) {
        pane = w->pane;
        pos = w->pos;
    } else if (g_lastWalk.t == t) {
        pane = g_lastWalk.pane;
        pos = g_lastWalk.pos;
    } else return -1;
    for (; pane >= 0 && pane < t->paneCount; ++pane, pos = step > 0 ? 0 : t->displayed - 1) {
        tdWtPaneRec* p = t->panes[pane];
        int count;
        const int* map = WtDisplayMap(t, p, &count);
        if (count > t->displayed) count = t->displayed;
        for (; pos >= 0 && pos < count; pos += step) {
            int row = map[pos];
            if (row < 0) { SaveWalk(t, cell, t->paneCount, 0); return -1; }
            if (row >= p->capacity) {
                SaveWalk(t, cell, t->paneCount, 0);
                return WT_REPORT(t, "CRITICAL: Invalid Physical Row!");
            }
            if (WtState(p, row)->state & WT_RS_SELECTED) {
                *cell = {pane, row, 0};
                SaveWalk(t, cell, pane, pos + step);
                return row;
            }
        }
    }
    SaveWalk(t, cell, t->paneCount, 0);
    return -1;
}

int WtGetFirstSelected(tdWinTableRec* t, tdWtCellPos* cell) {
    if (!cell) return -1;
    cell->pane = -1;
    return WtGetNextSelected(t, cell);
}

int WtGetNextSelected(tdWinTableRec* t, tdWtCellPos* cell) { return WtWalk(t, cell, 1); }
int WtGetPrevSelected(tdWinTableRec* t, tdWtCellPos* cell) { return WtWalk(t, cell, -1); }

// ---- Row height and home ----
int WtSetRowHeight(tdWinTableRec* t, int height) {
    static int depth = 0;
    if (!t) return -1;
    int d = height - t->rowHeight;
    int minimum = t->minRowHeight - 4;
    int next = t->rowHeight + d;
    if (next < minimum) {
        t->rowHeight = t->headerHeight = minimum;
    } else {
        t->rowHeight = next;
        t->headerHeight += d;
        int area = t->dataRect.bottom - t->dataRect.top;
        if (area <= 0) area = t->client.bottom - t->client.top;
        if (d > 0 && t->rowHeight > area / 5) {
            t->rowHeight -= d;
            t->headerHeight -= d;
        }
    }
    t->relayout = 1;
    WtPassOn(t, depth, [&](tdWinTableRec* o) { WtSetRowHeight(o, o->rowHeight + d); });
    if (t->style & WT_STYLE_TRANSPOSED) WtPaintTable(t, 1);
    return 0;
}

int WtGoHome(tdWinTableRec* t) {
    if (!t || (t->stateFlags & 0x4)) return -1;
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || p->colCount <= 0) return -1;
    tdWtCellPos home = {0, 0, 0};
    WtMoveFocus(t, &home);
    t->hOffset = t->vOffset = 0;
    t->firstVisible = 0;
    WtNotifyCommand(t, WTN_FOCUSCHANGING);
    t->eventCell = {0, WtGetRowAt(t, 0, 0), p->cols[0].order};
    WtNotifyCommand(t, WTN_FOCUSCHANGED);
    return 0;
}
