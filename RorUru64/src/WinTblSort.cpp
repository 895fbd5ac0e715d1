// WinTblSort: sorting a pane's natural order by up to three keys, runs between title rows, sorting
// within parents in tree tables, the running sort, header sorts and the newspaper layout.
// Row slots and row data never move; only the order maps do.
#include "WinTblInt.h"

#include <algorithm>
#include <stdlib.h>

namespace {
enum Routine { R_NONE, R_INT, R_FLOAT, R_DOUBLE, R_TEXT, R_STRPTR, R_PAIR, R_NUMTEXT };

Routine RoutineOf(uint32_t type) {
    switch (type) {
    case WT_TYPE_INT: case WT_TYPE_TIME: case WT_TYPE_DATETIME: case WT_TYPE_DATE: case WT_TYPE_CHECK:
    case WT_TYPE_BLOB: case WT_TYPE_RANGEMAP: case WT_TYPE_TICKMAP: case WT_TYPE_MINICHART:
    case WT_TYPE_BITMAP: case WT_TYPE_HEX: case WT_TYPE_OPAQUE:
        return R_INT;
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: return R_FLOAT;
    case WT_TYPE_DOUBLE: case WT_TYPE_ICON: return R_DOUBLE;
    case WT_TYPE_CHARS: return R_TEXT;
    case WT_TYPE_STRPTR: return R_STRPTR;
    case WT_TYPE_PAIR: return R_PAIR;
    case WT_TYPE_CHARS2: return R_NUMTEXT;
    default: return R_NONE;
    }
}

// The sort context: one sort runs at a time, on the UI thread.
struct SortKey { Routine routine; int dir; uint32_t offset; uint32_t length; };
struct SortContext {
    SortKey keys[3];
    int keyCount;
    const uint8_t* base;
    int stride;
    int finalLength;   // bytes of the final comparison: never beyond a record
} g_sort;

template <class T> int Cmp3(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

int CompareKey(const SortKey& k, const uint8_t* a, const uint8_t* b) {
    a += k.offset;
    b += k.offset;
    switch (k.routine) {
    case R_INT: { int32_t x, y; memcpy(&x, a, 4); memcpy(&y, b, 4); return Cmp3(x, y); }
    case R_FLOAT: { float x, y; memcpy(&x, a, 4); memcpy(&y, b, 4); return Cmp3(x, y); }
    case R_DOUBLE: { double x, y; memcpy(&x, a, 8); memcpy(&y, b, 8); return Cmp3(x, y); }
    case R_TEXT: {
        int c = strncmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), k.length);
        return c < 0 ? -1 : c > 0;
    }
    case R_STRPTR: {
        const char *x, *y;
        memcpy(&x, a, sizeof x);
        memcpy(&y, b, sizeof y);
        int c = strcmp(x ? x : "", y ? y : "");
        return c < 0 ? -1 : c > 0;
    }
    case R_PAIR: {
        // Stored with the first number in the high word; compared as the 64-bit value.
        int64_t x, y;
        memcpy(&x, a, 8);
        memcpy(&y, b, 8);
        return Cmp3(x, y);
    }
    case R_NUMTEXT: {
        char bx[1025], by[1025];
        WtCopyText(bx, reinterpret_cast<const char*>(a), k.length + 1 < sizeof bx ? k.length + 1 : sizeof bx);
        WtCopyText(by, reinterpret_cast<const char*>(b), k.length + 1 < sizeof by ? k.length + 1 : sizeof by);
        return Cmp3(strtod(bx, nullptr), strtod(by, nullptr));
    }
    default: return 0;
    }
}

// Rows never compare equal: after the keys, the records' leading bytes and then the slot decide,
// in the direction of the last key compared.
int CompareSlots(int a, int b) {
    const uint8_t* ra = g_sort.base + (size_t)a * g_sort.stride;
    const uint8_t* rb = g_sort.base + (size_t)b * g_sort.stride;
    int k = 0;
    for (; k < g_sort.keyCount; ++k) {
        int c = CompareKey(g_sort.keys[k], ra, rb);
        if (c != 0) return g_sort.keys[k].dir * c;
        if (k + 1 >= g_sort.keyCount) break;
    }
    int dir = g_sort.keyCount ? g_sort.keys[k < g_sort.keyCount ? k : g_sort.keyCount - 1].dir : 1;
    int c = g_sort.finalLength ? strncmp(reinterpret_cast<const char*>(ra), reinterpret_cast<const char*>(rb), g_sort.finalLength) : 0;
    if (c == 0) c = a < b ? -1 : 1;
    else c = c < 0 ? -1 : 1;
    return dir * c;
}

bool FillContext(tdWtPaneRec* p) {
    g_sort.keyCount = 0;
    for (int i = 0; i < p->sortCount; ++i) {
        const tdWtColumnRec& c = p->cols[p->sortKeys[i]];
        Routine r = RoutineOf(c.type);
        if (r == R_NONE) break;
        g_sort.keys[g_sort.keyCount++] = {r, (c.flags & WT_CF_DESC) ? -1 : 1, c.offset, c.dataLength};
    }
    g_sort.base = p->rows;
    g_sort.stride = p->rowLength;
    g_sort.finalLength = p->rowLength;
    return g_sort.keyCount > 0;
}

// Sorting a sibling chain in place by repeated passes over neighbours.
void SortSiblings(tdWinTableRec* t, tdWtPaneRec* p, int parent) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        int first = parent >= 0 ? WtState(p, parent)->firstChild : t->firstTreeRow;
        for (int r = first; r >= 0;) {
            int n = WtState(p, r)->nextSibling;
            if (n < 0) break;
            if (CompareSlots(r, n) > 0) {
                // r takes n's place: unlink n and relink it before r.
                tdWtRowStateRec *a = WtState(p, r), *b = WtState(p, n);
                int prev = a->prevSibling, next = b->nextSibling;
                if (prev >= 0) WtState(p, prev)->nextSibling = n;
                else if (parent >= 0) WtState(p, parent)->firstChild = n;
                else t->firstTreeRow = n;
                if (next >= 0) WtState(p, next)->prevSibling = r;
                else if (parent >= 0) WtState(p, parent)->lastChild = r;
                b->prevSibling = prev;
                b->nextSibling = r;
                a->prevSibling = n;
                a->nextSibling = next;
                swapped = true;
            } else r = n;
        }
    }
}
}

void WtSortTreeWithin(tdWinTableRec* t, tdWtPaneRec* p, int parent) {
    bool top = parent < 0;
    if ((top && (t->style & WT_STYLE_SORTPARENTS)) || (!top && (t->style & WT_STYLE_SORTCHILDREN))) SortSiblings(t, p, parent);
    if (!(t->style & WT_STYLE_SORTCHILDREN)) return;
    int first = top ? t->firstTreeRow : WtState(p, parent)->firstChild;
    for (int r = first; r >= 0; r = WtState(p, r)->nextSibling)
        if (WtState(p, r)->firstChild >= 0) WtSortTreeWithin(t, p, r);
}

int WtCompareRowsForSort(tdWinTableRec*, tdWtPaneRec* p, int a, int b) {
    FillContext(p);
    return CompareSlots(a, b);
}

int WtSetSortKeys(tdWinTableRec* t, int pane, int count, const int* cols) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || count < 0 || count > 3) return -1;
    if (count == 0) { p->sortCount = 0; return 0; }
    if (!cols || p->colCount < count) return -1;
    for (int i = 0; i < count; ++i) {
        if (cols[i] < 0 || cols[i] >= p->colCount) { p->sortCount = 0; return -1; }
    }
    for (int i = 0; i < count; ++i) p->sortKeys[i] = cols[i];
    p->sortCount = count;
    return 0;
}

int WtReadSortKeys(tdWinTableRec* t, int pane, int room, int* out) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || room < 0 || room > 3 || room < p->sortCount || (p->sortCount && !out)) return -1;
    for (int i = 0; i < p->sortCount; ++i) out[i] = p->sortKeys[i];
    return p->sortCount;
}

int WtSortRange(tdWinTableRec* t, int pane, int first, int last) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || p->sortCount == 0) return 0;
    if (!FillContext(p)) return 0;
    if (t->mutex) WaitForSingleObject(t->mutex, INFINITE);
    if ((t->style & WT_STYLE_TREE) && !t->filterActive) {
        if (pane == 0) WtSortTreeWithin(t, p, -1);
    } else if (first >= 0 && last < p->rowCount && last > first) {
        std::sort(p->natural + first, p->natural + last + 1, [](int a, int b) { return CompareSlots(a, b) < 0; });
    }
    if (t->mutex) ReleaseMutex(t->mutex);
    return 0;
}

int WtSortPane(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    if (!t->sortHold || p->sortCount == 0 || p->rowCount == 0 || (t->editing && t->edit.pane == pane)) return 0;
    t->relayout = 1;
    const tdWtColumnRec& firstKey = p->cols[p->sortKeys[0]];
    if (!(firstKey.flags & (WT_CF_ASC | WT_CF_DESC))) return 0;
    bool oneRun = (t->style & (WT_STYLE_TREE | WT_STYLE_IGNORELABELS)) != 0;
    int rows = (t->filterRebuild && t->displayed < p->rowCount) ? t->displayed : p->rowCount;
    int keepRow = -1, keepDistance = 0;
    if (t->active.pane == pane && t->active.row >= 0 && t->active.row < p->rowCount) {
        keepRow = p->natural[t->active.row];
        keepDistance = t->active.row - t->firstVisible;
    }
    bool quick = (t->options & WT_OPT_QUICKFILTER) && t->behaviour[4] && p->filterCount > 0;
    t->filterActive = ((t->style & WT_STYLE_TREE) && !((t->style & (WT_STYLE_SORTPARENTS | WT_STYLE_SORTCHILDREN)) && !quick)) ? 1 : 0;
    if (oneRun) WtSortRange(t, pane, 0, rows - 1);
    else {
        int start = 0;
        for (int i = 0; i <= rows; ++i) {
            bool fixed = i == rows || (WtState(p, p->natural[i])->state & WT_RS_TITLE);
            if (!fixed) continue;
            if (i - start >= 2) WtSortRange(t, pane, start, i - 1);
            start = i + 1;
        }
    }
    if (keepRow >= 0) {
        int at = p->rowCount;
        for (int i = 0; i < p->rowCount; ++i) if (p->natural[i] == keepRow) { at = i; break; }
        t->active.row = at;
        t->firstVisible = at - keepDistance;
        if (t->firstVisible < 0) t->firstVisible = 0;
        tdWtCellPos a = t->active;
        WtMoveFocus(t, &a);
    }
    WtForEachLinked(t, [&](tdWinTableRec* o) { WtCopyRowOrder(o, pane, t); });
    return 0;
}

int WtSortAll(tdWinTableRec* t) {
    if (!t) return -1;
    for (int i = 0; i < t->paneCount; ++i) WtSortPane(t, i);
    t->relayout = 1;
    WtForEachLinked(t, [&](tdWinTableRec* o) { WtCopyRowOrder(o, 0, t); });
    return 0;
}

int WtCopyRowOrder(tdWinTableRec* target, int pane, tdWinTableRec* source) {
    tdWtPaneRec* d = WtPane(target, pane);
    tdWtPaneRec* s = WtPane(source, pane);
    if (!d || !s || d->capacity != s->capacity || !s->natural) return -1;
    memcpy(d->natural, s->natural, s->capacity * sizeof(int));
    target->relayout = 1;
    return 0;
}

int WtSortByColumn(tdWinTableRec* t, int pane, int col, int allPanes, int direction) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !t->behaviour[7]) return 0;
    if (col >= 0 && col < p->colCount && (p->cols[col].type == WT_TYPE_CHECK || p->cols[col].type == WT_TYPE_BITMAP)) return 0;
    WtForEachLinked(t, [&](tdWinTableRec* o) { if (tdWtPaneRec* q = WtPane(o, pane)) q->sortCount = 0; });
    if (col < 0 || col >= p->colCount) {
        p->sortCount = 0;
        return 0;
    }
    uint32_t dir = (uint32_t)direction;
    if (dir != WT_CF_ASC && dir != WT_CF_DESC) {
        bool isAscKey = p->sortCount > 0 && p->sortKeys[0] == col && (p->cols[col].flags & WT_CF_ASC);
        dir = isAscKey ? WT_CF_DESC : WT_CF_ASC;
    }
    for (int i = 0; i < t->paneCount; ++i) {
        if (!allPanes && i != pane) continue;
        tdWtPaneRec* q = t->panes[i];
        if (col >= q->colCount) continue;
        q->cols[col].flags = (q->cols[col].flags & ~(WT_CF_ASC | WT_CF_DESC)) | dir;
        q->sortKeys[0] = col;
        q->sortCount = 1;
        WtSortPane(t, i);
    }
    return 0;
}

int WtSetRunningSortKey(tdWinTableRec* t, int fieldId, int ascending, double seconds, int ignoreLabels) {
    if (!t) return -1;
    int col = WtFindColumn(t, fieldId, 0);
    if (col < 0) {
        t->options &= ~WT_OPT_RUNSORT;
        return -1;
    }
    tdWtPaneRec* p = t->panes[0];
    p->cols[col].flags = (p->cols[col].flags & ~(WT_CF_ASC | WT_CF_DESC)) | (ascending ? WT_CF_ASC : WT_CF_DESC);
    p->sortKeys[0] = col;
    p->sortCount = 1;
    t->options |= WT_OPT_RUNSORT;
    double ms = seconds * 1000.0;
    t->sortInterval = (int)(ms < 0 ? -ms : ms);
    if (t->sortInterval <= 0) t->sortInterval = 1000;
    if (ignoreLabels) t->style |= WT_STYLE_IGNORELABELS;
    else t->style &= ~WT_STYLE_IGNORELABELS;
    WtSortPane(t, 0);
    t->relayout = 1;
    return 0;
}

int WtSetRunningSortColumn(tdWinTableRec* t, int fieldId, int ascending) {
    return WtSetRunningSortKey(t, fieldId, ascending, 1.0, 1);
}

int WtSortTreeByLabel(tdWinTableRec* t) {
    if (!t || !(t->style & WT_STYLE_TREE)) return -1;
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p) return -1;
    uint32_t saved = t->style;
    t->style |= WT_STYLE_SORTPARENTS | WT_STYLE_SORTCHILDREN;
    int visible = WtCountTreeRows(t, t->firstTreeRow, 0);
    if (visible > 0) {
        t->displayed = visible;
        g_sort.keyCount = 0;
        g_sort.base = p->states;
        g_sort.stride = p->stateSize;
        g_sort.finalLength = 32;   // the label
        WtSortTreeWithin(t, p, -1);
    }
    t->style = saved;
    if (visible <= 0) return 0;
    if (p->filterCount == 0) t->filterActive = 0;
    t->relayout = 1;
    t->vOffset = 0;
    t->firstVisible = 0;
    WtClearFocus(t);
    return 0;
}

// The newspaper layout: every row of every pane into pane 0, sorted, then spread again.
// Rows go to pane 0 (the pane that is kept); a refused append takes back the rows moved so far
// and leaves the panes as they were.
int WtSortIntoPanes(tdWinTableRec* t, int spread, int col) {
    if (!t || t->paneCount < 1) return -1;
    int panes = t->paneCount;
    tdWtPaneRec* p0 = t->panes[0];
    int moved[4096];
    int movedCount = 0;
    bool refused = false;
    for (int i = 1; i < t->paneCount && !refused; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int r = 0; r < p->rowCount; ++r) {
            int slot = p->natural[r];
            if (WtIsBlankRow(p, slot)) continue;
            int added = WtAddRow(t, 0, WtRowBuf(p, slot), WT_POS_END);
            if (added < 0 || movedCount >= (int)(sizeof moved / sizeof moved[0])) {
                if (added >= 0) moved[movedCount++] = added;
                refused = true;
                break;
            }
            WtState(p0, added)->state = WtState(p, slot)->state;
            moved[movedCount++] = added;
        }
    }
    if (refused) {
        for (int k = movedCount - 1; k >= 0; --k) WtDeleteRowEx(t, 0, moved[k], 0);
        return -1;
    }
    while (t->paneCount > 1) WtDeletePane(t, t->paneCount - 1, 0);
    // Blank filler rows of pane 0 go too: they are the table's own.
    for (int r = p0->rowCount - 1; r >= 0; --r)
        if (WtIsBlankRow(p0, p0->natural[r])) WtDeleteRowEx(t, 0, p0->natural[r], 0);
    if (p0->rowCount == 0) {
        WtAddRow(t, WT_ALL_PANES, nullptr, WT_POS_END);
        return 0;
    }
    if (p0->rowCount > 1 && col >= 0 && col < p0->colCount) {
        int savedCount = p0->sortCount, savedKeys[3];
        memcpy(savedKeys, p0->sortKeys, sizeof savedKeys);
        uint32_t savedFlags = p0->cols[col].flags;
        p0->cols[col].flags = (savedFlags & ~(WT_CF_ASC | WT_CF_DESC)) | WT_CF_ASC;
        p0->sortKeys[0] = col;
        p0->sortCount = 1;
        uint32_t style = t->style;
        t->style |= WT_STYLE_IGNORELABELS;
        WtSortPane(t, 0);
        t->style = style;
        p0->cols[col].flags = savedFlags;
        p0->sortCount = savedCount;
        memcpy(p0->sortKeys, savedKeys, sizeof savedKeys);
    }
    if (spread && panes > 1) {
        int rows = p0->rowCount;
        int tall = (rows + panes - 1) / panes;
        int extra = rows % panes == 0 ? panes : rows % panes;
        int next = 0;
        for (int k = 0; k < panes; ++k) {
            int index = WtAddPane(t, 0);
            if (index < 0) break;
            int n = k < extra ? tall : tall - 1;
            for (int r = 0; r < n && next < rows; ++r, ++next) {
                int slot = p0->natural[next];
                int added = WtAddRow(t, index, WtRowBuf(p0, slot), WT_POS_END);
                if (added >= 0) WtState(t->panes[index], added)->state = WtState(p0, slot)->state;
            }
        }
        if (t->paneCount > 1) WtDeletePane(t, 0, 0);
    }
    WtLayout(t);
    return 0;
}
