// WinTblRows: the row store of each pane (growth, add, insert, read, update, delete, clear), the
// panes themselves and the layout step that evens them out and counts the displayed rows.
#include "WinTblInt.h"

#include <stdlib.h>

tdWtRowStateRec* WtGetRowState(tdWinTableRec* t, tdWtPaneRec* p, int row) {
    if (!p || row < 0 || row >= p->capacity) {
        if (t) t->lastError = WT_ERR_ROW;
        return nullptr;
    }
    return WtState(p, row);
}

static void WtResetState(tdWtPaneRec* p, int row) {
    tdWtRowStateRec* rs = WtState(p, row);
    memset(rs, 0, p->stateSize);
    rs->state = WT_RS_TITLE;
    rs->parent = rs->firstChild = rs->lastChild = rs->prevSibling = rs->nextSibling = -1;
}

void WtDropRowStore(tdWtPaneRec* p) {
    free(p->rows);
    free(p->states);
    free(p->natural);
    free(p->display);
    free(p->block);
    p->rows = p->states = nullptr;
    p->natural = p->display = p->block = nullptr;
    p->capacity = p->rowCount = p->displayCount = p->blockCount = 0;
}

int WtGrowRows(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    if (p->growStep <= 0) p->growStep = 16;
    if (p->rowCount < p->capacity) return p->rowCount++;
    if (p->rowLength <= 0 || p->stateSize <= 0) return -1;
    int step = p->growStep;
    if (p->capacity == 0) {
        p->rows = static_cast<uint8_t*>(WtHeapAlloc(t, step, p->rowLength));
        p->natural = static_cast<int*>(WtHeapAlloc(t, step, sizeof(int)));
        p->display = static_cast<int*>(WtHeapAlloc(t, step, sizeof(int)));
        p->states = static_cast<uint8_t*>(WtHeapAlloc(t, step, p->stateSize));
        if (!p->rows || !p->natural || !p->display || !p->states) {
            WtDropRowStore(p);
            return -1;
        }
        for (int i = 0; i < step; ++i) p->natural[i] = i;
        p->capacity = step;
    } else {
        int cap = p->capacity + step;
        auto* rows = static_cast<uint8_t*>(WtHeapRealloc(t, p->rows, (size_t)cap * p->rowLength));
        if (!rows) return -1;
        p->rows = rows;
        auto* nat = static_cast<int*>(WtHeapRealloc(t, p->natural, cap * sizeof(int)));
        if (!nat) return -1;
        p->natural = nat;
        auto* disp = static_cast<int*>(WtHeapRealloc(t, p->display, cap * sizeof(int)));
        if (!disp) return -1;
        p->display = disp;
        auto* states = static_cast<uint8_t*>(WtHeapRealloc(t, p->states, (size_t)cap * p->stateSize));
        if (!states) return -1;
        p->states = states;
        memset(p->rows + (size_t)p->capacity * p->rowLength, 0, (size_t)step * p->rowLength);
        memset(p->states + (size_t)p->capacity * p->stateSize, 0, (size_t)step * p->stateSize);
        for (int i = cap - 1; i >= p->rowCount; --i) p->natural[i] = i;
        p->capacity = cap;
    }
    return p->rowCount++;
}

static bool WtAllZero(const uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) if (b[i]) return false;
    return true;
}

// Default values: only into cells that hold nothing (a number cell all of whose bytes are zero,
// an empty text), so that 256 or 1.0 are never taken for empty. A new row takes those of its
// editable columns; an edit's commit those of its drop-down and choice columns (flags2).
void WtApplyDefaults(tdWinTableRec* t, tdWtPaneRec* p, int row, uint32_t bits, bool second) {
    (void)t;
    for (int i = 0; i < p->colCount; ++i) {
        const tdWtColumnRec& c = p->cols[i];
        if (!((second ? c.flags2 : c.flags) & bits) || !c.defaultText) continue;
        uint8_t* cell = WtCell(p, row, &c);
        bool text = c.type == WT_TYPE_CHARS || c.type == WT_TYPE_CHARS2;
        if (text ? cell[0] != 0 : !WtAllZero(cell, c.dataLength)) continue;
        switch (c.type) {
        case WT_TYPE_INT: case WT_TYPE_HEX: { int32_t v = (int32_t)strtol(c.defaultText, nullptr, 10); memcpy(cell, &v, 4); break; }
        case WT_TYPE_FLOAT: case WT_TYPE_PRICE: { float v = (float)strtod(c.defaultText, nullptr); memcpy(cell, &v, 4); break; }
        case WT_TYPE_DOUBLE: { double v = strtod(c.defaultText, nullptr); memcpy(cell, &v, 8); break; }
        case WT_TYPE_CHARS: case WT_TYPE_CHARS2: WtCopyText(reinterpret_cast<char*>(cell), c.defaultText, c.dataLength); break;
        case WT_TYPE_PAIR: {
            const char* dash = strchr(c.defaultText, '-');
            uint64_t v = 0;
            if (dash) v = ((uint64_t)(uint32_t)strtol(c.defaultText, nullptr, 10) << 32) | (uint32_t)strtol(dash + 1, nullptr, 10);
            memcpy(cell, &v, 8);
            break;
        }
        default: break;
        }
    }
}

static void WtMoveEntry(int* map, int from, int to) {
    if (from == to) return;
    int v = map[from];
    if (from < to) memmove(map + from, map + from + 1, (to - from) * sizeof(int));
    else memmove(map + to + 1, map + to, (from - to) * sizeof(int));
    map[to] = v;
}

int WtAddRow(tdWinTableRec* t, int pane, const void* buf, int position) {
    if (!t) return -1;
    t->lastAction = 2;
    t->fitDirty = 1;
    if (WtNotifyCommand(t, WTN_INSERTINGROW) != 0) return -1;
    if (t->paneCount < 1) return WT_REPORT(t, "There are no defined panes!");
    int first = pane, last = pane;
    if (pane == WT_ALL_PANES) { first = 0; last = t->paneCount - 1; }
    else if (pane < 0 || pane >= t->paneCount) return WT_REPORT(t, "Invalid Pane request!");
    if (position != WT_POS_END && position != WT_POS_TOP && position < 0) return WT_REPORT(t, "Invalid Logical Row!");
    t->repaintPending = 1;
    int after = -1, newRow = -1, firstTarget = -1;
    bool firstPasses = true, firstHasFilter = false;
    for (int i = first; i <= last; ++i) {
        tdWtPaneRec* p = t->panes[i];
        int n = WtGrowRows(t, i);
        if (n < 0) return -1;
        int slot = p->natural[n];
        int target = n;
        if (position == WT_POS_TOP) target = p->rowCount > 1 ? 0 : n;
        else if (position >= 0) {
            if (after < 0) after = position + 1;
            target = after < n ? after : n;
        }
        WtMoveEntry(p->natural, n, target);
        uint8_t* rb = WtRowBuf(p, slot);
        if (buf) memcpy(rb, buf, p->rowLength);
        else memset(rb, 0, p->rowLength);
        WtResetState(p, slot);
        tdWtRowStateRec* rs = WtState(p, slot);
        rs->change = 0x33;
        rs->blank = buf ? 0 : 1;
        p->changed = 1;
        WtApplyDefaults(t, p, slot, WT_CF_EDIT, false);

        // The displayed count first, so that the first row of pane 0 can take the focus.
        int d = t->displayed;
        bool passes = true;
        if (t->filterActive && p->filterCount > 0) {
            int tpos = position == WT_POS_END ? d : position == WT_POS_TOP ? 0 : target;
            passes = !buf || WtFilterTestRow(t, i, buf);
            if (passes) {
                if (tpos > d && tpos < p->rowCount) WtMoveEntry(p->natural, tpos, d);
                if (i == first) ++t->displayed;
            } else if (tpos < d) {
                WtMoveEntry(p->natural, tpos, d);
            }
            rs->filterShown = passes ? 1 : 0;
        } else {
            if (i == first) ++t->displayed;
            rs->filterShown = 1;
        }
        if (i == first) {
            firstTarget = target;
            firstPasses = passes;
            firstHasFilter = p->filterCount > 0;
        }
        if (i == 0 && p->rowCount == 1) {
            tdWtCellPos home = {0, 0, 0};
            WtMoveFocus(t, &home);
        }
        newRow = slot;
    }
    bool placed = position >= 0 || (position == WT_POS_TOP && t->panes[first]->rowCount > 1);
    if (placed && firstTarget >= t->firstVisible && (firstPasses || !firstHasFilter)) {
        if ((t->stateFlags & 0x4) && t->keepView) t->vOffset += t->rowHeight;
        if (t->focus.row >= firstTarget) ++t->focus.row;
        if (t->active.row >= firstTarget) ++t->active.row;
        if (t->selStart.row >= firstTarget) ++t->selStart.row;
        if (t->selEnd.row >= firstTarget) ++t->selEnd.row;
    }
    t->relayout = 1;
    t->statusStale = 1;
    if (t->altRows && position != WT_POS_END) t->shadeParity ^= 1;
    return newRow;
}

int WtInsertRow(tdWinTableRec* t, int pane, const void* buf, int position) {
    if (!t) return -1;
    t->lastAction = 1;
    if (WtNotifyCommand(t, WTN_INSERTINGROW) != 0) return -1;
    if (position == WT_POS_TOP || position == WT_POS_END) return WtAddRow(t, pane, buf, position);
    if (position == WT_POS_FOCUS) {
        if (t->focus.row < 0) return -1;
        position = t->focus.row;
    }
    if (position < 0) return WT_REPORT(t, "Invalid Logical Row!");
    int addPos = position - 1 < 0 ? WT_POS_TOP : position - 1;
    int r = WtAddRow(t, pane, buf, addPos);
    if (r >= 0 && addPos == WT_POS_TOP) t->focus.row = t->active.row = t->selStart.row = t->selEnd.row = 0;
    return r;
}

int WtReadRow(tdWinTableRec* t, int pane, int row, void* buf) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return WT_ERR_PANE;
    if (row < 0 || row >= p->capacity) return t->lastError = WT_ERR_ROW;
    if (WtState(p, row)->freeSlot) return -1;
    if (!buf) return WT_REPORT(t, "Invalid Data Buffer!");
    memcpy(buf, WtRowBuf(p, row), p->rowLength);
    return row;
}

int WtReadRowAt(tdWinTableRec* t, int pane, int position, void* buf) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return WT_ERR_PANE;
    if (position < 0 || position >= p->rowCount) return WT_REPORT(t, "Invalid Logical Row!");
    if (!buf) return WT_REPORT(t, "Invalid Data Buffer!");
    return WtReadRow(t, pane, p->natural[position], buf);
}

int WtReadDisplayRow(tdWinTableRec* t, int pane, int position, void* buf) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return WT_REPORT(t, "Invalid Pane Number!");
    if (t->displayed <= 0) return -1;
    if (position < 0 || position >= t->displayed) return WT_REPORT(t, "Invalid Display Row!");
    if (!buf) return WT_REPORT(t, "Invalid Data Buffer!");
    int slot = WtGetRowAt(t, pane, position);
    if (slot < 0) return -1;
    int saved = t->curPane;
    t->curPane = pane;
    int r = WtDo(t, WT_ROW_READ, slot, buf);
    t->curPane = saved;
    return r < 0 ? r : slot;
}

int WtReadEventRow(tdWinTableRec* t, void* buf) {
    if (!t) return -1;
    int pane = t->eventCell.pane;
    if (pane < 0) {
        if (!(t->style & WT_STYLE_TREE)) return -1;
        pane = 0;
    }
    return WtReadRow(t, pane, t->eventCell.row, buf);
}

int WtWriteRow(tdWinTableRec* t, int pane, int row, const void* buf) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return WT_ERR_PANE;
    if (row < 0 || row >= p->capacity) return t->lastError = WT_ERR_ROW;
    if (!p->cols || p->colCount <= 0 || !buf) return -1;
    t->fitDirty = 1;
    const uint8_t* src = static_cast<const uint8_t*>(buf);
    tdWtRowStateRec* rs = WtState(p, row);
    uint8_t* changes = WtCellChanges(rs, p->colCount);
    bool shown = false;
    for (int i = 0; i < p->colCount; ++i) {
        const tdWtColumnRec& c = p->cols[i];
        uint8_t* cell = WtCell(p, row, &c);
        const uint8_t* in = src + c.offset;
        size_t n;
        switch (c.type) {
        case WT_TYPE_INT: case WT_TYPE_FLOAT: case WT_TYPE_TIME: case WT_TYPE_STRPTR: case WT_TYPE_DATETIME:
        case WT_TYPE_PRICE: case WT_TYPE_DATE: case WT_TYPE_CHECK: case WT_TYPE_RANGEMAP: case WT_TYPE_TICKMAP:
        case WT_TYPE_HEX:
            n = 4; break;
        case WT_TYPE_DOUBLE: case WT_TYPE_ICON: case WT_TYPE_MINICHART: case WT_TYPE_PAIR:
            n = 8; break;
        case WT_TYPE_CHARS: case WT_TYPE_CHARS2: {
            // Bounded by the cell: at most data length - 1 characters, always terminated.
            size_t len = strnlen(reinterpret_cast<const char*>(in), c.dataLength - 1);
            if (strnlen(reinterpret_cast<const char*>(cell), c.dataLength) == len && memcmp(cell, in, len) == 0) continue;
            memcpy(cell, in, len);
            memset(cell + len, 0, c.dataLength - len);
            goto copied;
        }
        case WT_TYPE_BLOB: case WT_TYPE_BITMAP: case WT_TYPE_OPAQUE:
            n = c.dataLength; break;
        default:
            continue;
        }
        if (memcmp(cell, in, n) == 0) continue;
        memcpy(cell, in, n);
    copied:
        rs->blank = 0;
        if (!(c.flags & WT_CF_HIDDEN)) {
            changes[i] |= 0x11;
            shown = true;
        }
    }
    if (!t->relayout && p->filterCount > 0) {
        int passes = WtFilterTestRow(t, pane, WtRowBuf(p, row));
        if ((passes != 0) != (rs->filterShown != 0)) t->relayout = 1;
    }
    if (shown) {
        rs->change |= 0x11;
        t->repaintPending = 1;
        p->changed = 1;
    }
    return row;
}

int WtWriteRowAt(tdWinTableRec* t, int pane, int position, const void* buf) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || position < 0 || position >= p->rowCount) return -1;
    return WtWriteRow(t, pane, p->natural[position], buf);
}

static int WtNaturalPos(tdWtPaneRec* p, int row) {
    for (int i = 0; i < p->rowCount; ++i) if (p->natural[i] == row) return i;
    return -1;
}

int WtDeleteRowEx(tdWinTableRec* t, int pane, int row, int ask) {
    if (!t) return -1;
    t->lastAction = 3;
    t->statusStale = 1;
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || row < 0 || row >= p->capacity) return -1;
    int pos = WtNaturalPos(p, row);
    if (pos < 0) return -1;
    t->eventCell = {pane, row, 0};
    if (ask && WtNotifyCommand(t, WTN_DELETINGROW) != 0) return -1;
    WtMoveEntry(p->natural, pos, p->rowCount - 1);
    memset(WtRowBuf(p, row), 0, p->rowLength);
    // A row shown through the display list leaves it at once, not only at the next layout.
    for (int i = 0; i < p->displayCount; ++i) {
        if (p->display[i] != row) continue;
        memmove(p->display + i, p->display + i + 1, (p->displayCount - i - 1) * sizeof(int));
        --p->displayCount;
        break;
    }
    tdWtRowStateRec* rs = WtState(p, row);
    if ((rs->state & WT_RS_SELECTED) && t->selRows > 0) --t->selRows;
    WtResetState(p, row);
    rs->blank = 1;
    t->selCount = WtCountSelected(t);

    // The store shrinks only when every pane's last row is blank: panes keep equal lengths and
    // no pane loses a row that holds data.
    bool allBlank = true;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* q = t->panes[i];
        if (q->rowCount == 0 || !WtIsBlankRow(q, q->natural[q->rowCount - 1])) allBlank = false;
    }
    if (allBlank) {
        for (int i = 0; i < t->paneCount; ++i) {
            tdWtPaneRec* q = t->panes[i];
            WtState(q, q->natural[q->rowCount - 1])->freeSlot = 1;
            --q->rowCount;
        }
    }
    rs->change |= 0x33;
    t->repaintPending = 1;
    p->changed = 1;
    t->relayout = 1;
    if (pos < t->displayed) --t->displayed;
    if (t->displayed <= 0) WtClearFocus(t);
    else if (pos == t->displayed && t->active.pane == pane && t->active.row == pos) {
        tdWtCellPos up = {pane, pos - 1, t->active.col};
        WtMoveFocus(t, &up);
    }
    WtNotifyCommand(t, WTN_ROWDELETED);
    t->selEnd = t->selStart;
    t->blockExt = 0;
    if ((t->options & WT_OPT_MULTISEL) && t->focus.row >= 0 && t->focus.pane >= 0) {
        tdWtPaneRec* fp = t->panes[t->focus.pane];
        if (t->focus.row >= fp->rowCount) {
            int r = fp->rowCount - 1;
            t->focus.row = t->eventCell.row = t->selStart.row = t->selEnd.row = r;
        }
        int slot = WtGetRowAt(t, t->focus.pane, t->focus.row);
        if (slot >= 0 && !(WtState(fp, slot)->state & WT_RS_SELECTED)) WtMarkRowSelected(t, t->focus.pane, slot, 1);
    }
    return 0;
}

int WtDeleteRow(tdWinTableRec* t, int pane, int row) { return WtDeleteRowEx(t, pane, row, 1); }

int WtDeleteRowAt(tdWinTableRec* t, int pane, int position) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || position < 0 || position >= p->rowCount) return -1;
    return WtDeleteRow(t, pane, p->natural[position]);
}

int WtDeleteFocusRow(tdWinTableRec* t, int allPanes) {
    if (!t) return -1;
    t->lastAction = 3;
    int fp = t->focus.pane, fr = t->focus.row;
    if (fp < 0 || fp >= t->paneCount || fr < 0 || fr >= t->displayed) return -1;
    if (!allPanes) return WtDeleteRow(t, fp, WtGetRowAt(t, fp, fr)) < 0 ? -1 : 0;
    for (int i = t->paneCount - 1; i >= 0; --i) {
        int slot = WtGetRowAt(t, i, fr);
        if (slot >= 0) WtDeleteRow(t, i, slot);
    }
    return 0;
}

int WtClearRows(tdWinTableRec* t, int linked) {
    if (!t) return -1;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int r = 0; r < p->capacity; ++r) {
            p->natural[r] = r;
            WtState(p, r)->freeSlot = 1;
        }
        p->rowCount = 0;
        p->displayCount = 0;
    }
    t->displayed = 0;
    t->focus = {-1, -1, -1};
    t->firstTreeRow = -1;
    t->relayout = 1;
    if (linked) WtForEachLinked(t, [](tdWinTableRec* o) { WtClearRows(o, 0); });
    t->filterRebuild = 1;
    WtClearFocus(t);
    WtClearSelection(t, 1);
    return 0;
}

int WtMarkRowChanged(tdWinTableRec* t, int pane, int row) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || row < 0 || row >= p->capacity) return -1;
    WtState(p, row)->change |= 0x3;
    p->changed = 1;
    t->repaintPending = 1;
    return 0;
}

int WtGetRowStore(tdWinTableRec* t, int pane, tdWtRowStore* out) {
    if (!out) return -1;
    memset(out, 0, sizeof *out);
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    out->rows = p->rows;
    out->natural = p->natural;
    out->displayed = t->displayed;
    return 0;
}

// ---- Panes ----
tdWtPaneRec* WtGetPane(tdWinTableRec* t, int pane) { return WtPane(t, pane); }

static tdWtPaneRec* WtNewPane(tdWinTableRec* t) {
    auto* p = static_cast<tdWtPaneRec*>(WtHeapAlloc(t, 1, sizeof(tdWtPaneRec)));
    if (!p) return nullptr;
    p->growStep = 16;
    if (t->paneCount > 0 && t->panes[0]->colCount > 0 && WtCopyColumnSet(t, p, t->panes[0]) != 0) {
        free(p);
        return nullptr;
    }
    return p;
}

int WtAddPane(tdWinTableRec* t, int addRows) {
    if (!t || t->paneCount >= WT_MAX_ADD_PANES) return WT_ERR_PANELIMIT;
    tdWtPaneRec* p = WtNewPane(t);
    if (!p) return WT_ERR_PANELIMIT;
    int index = t->paneCount;
    t->panes[t->paneCount++] = p;
    t->geometryChanged = 1;
    t->relayout = 1;
    WtLayoutColumns(t);
    if (addRows) {
        int keep = t->displayed, action = t->lastAction;
        for (int r = 0; r < t->panes[0]->rowCount; ++r)
            if (WtAddRow(t, index, nullptr, WT_POS_END) < 0) break;
        t->displayed = keep;
        t->lastAction = action;
    }
    return index;
}

int WtInsertPane(tdWinTableRec* t) {
    if (!t || t->active.pane < 0 || t->active.pane >= t->paneCount || t->paneCount >= WT_MAX_PANES) return -1;
    tdWtPaneRec* p = WtNewPane(t);
    if (!p) return -1;
    int at = t->active.pane;
    memmove(t->panes + at + 1, t->panes + at, (t->paneCount - at) * sizeof(tdWtPaneRec*));
    t->panes[at] = p;
    ++t->paneCount;
    t->geometryChanged = 1;
    t->relayout = 1;
    WtNotifyCommand(t, WTN_PANEINSERTED);
    return 0;
}

static int WtFreePaneRows(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    WtDropRowStore(p);
    WtFreeFilters(p);
    free(p->sums);
    p->sums = nullptr;
    p->sumCount = 0;
    p->sortCount = 0;
    if (pane == 0) t->firstTreeRow = -1;
    WtNotifyCommand(t, WTN_PANEDELETED);
    return 0;
}

int WtDeletePane(tdWinTableRec* t, int pane, int keepLast) {
    if (WtFreePaneRows(t, pane) != 0) return -1;
    if (keepLast && t->paneCount == 1) {
        t->displayed = 0;
        WtClearFocus(t);
        return 0;
    }
    tdWtPaneRec* p = t->panes[pane];
    memmove(t->panes + pane, t->panes + pane + 1, (t->paneCount - pane - 1) * sizeof(tdWtPaneRec*));
    t->panes[--t->paneCount] = nullptr;
    WtFreeColumnTexts(p->cols, p->colCount);
    free(p->cols);
    WtFreeColumnTexts(p->summaryCols, p->summaryColCount);
    free(p->summaryCols);
    free(p);
    if (t->curPane >= t->paneCount) t->curPane = t->paneCount > 0 ? t->paneCount - 1 : 0;
    if (t->paneCount == 0) {
        t->focus = t->active = t->selStart = t->selEnd = {-1, -1, -1};
    } else if (pane == t->paneCount) {
        if (t->focus.pane == pane) {
            tdWtCellPos left = {pane - 1, t->focus.row, t->focus.col};
            WtMoveFocus(t, &left);
        }
    } else if (t->active.pane == t->paneCount) {
        --t->active.pane;
        --t->selEnd.pane;
    }
    WtNotifyCommand(t, WTN_PANEDELETED);
    t->geometryChanged = 1;
    t->repaintPending = 1;
    t->relayout = 1;
    return 0;
}

static bool WtPaneIsEmpty(tdWtPaneRec* p) {
    for (int r = 0; r < p->rowCount; ++r)
        if (!WtIsBlankRow(p, p->natural[r])) return false;
    return true;
}

int WtDeleteEmptyPanes(tdWinTableRec* t) {
    if (!t) return -1;
    WtClearFocus(t);
    for (int i = t->paneCount - 1; i >= 0; --i) {
        if (!WtPaneIsEmpty(t->panes[i])) continue;
        if (t->paneCount > 1) WtDeletePane(t, i, 0);
        else WtClearFocus(t);
    }
    return 0;
}

int WtSetPaneCount(tdWinTableRec* t, int count) {
    if (!t || count < 1 || count > WT_MAX_ADD_PANES) return -1;
    while (t->paneCount < count)
        if (WtAddPane(t, 1) < 0) return -1;
    while (t->paneCount > count) WtDeletePane(t, t->paneCount - 1, 1);
    return 0;
}

void WtUpdateDisplaySwitch(tdWinTableRec* t) {
    bool qf = (t->options & WT_OPT_QUICKFILTER) && t->paneCount > 0 && t->panes[0]->filterCount > 0;
    t->displayList = (qf || t->listFromLink || (t->style & WT_STYLE_ROWBLOCK)) ? 1 : 0;
}

