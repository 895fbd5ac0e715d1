// WinTblTree: parent and child rows of pane 0 in tree tables: links, labels, moves, searches,
// collapse and expand, the visible-row count, check counts and the tree side of filtering.
#include "WinTblInt.h"

// Keeps the rows of pane 0 as a forest of index links: a row's state holds its parent, first and
// last child and both neighbours, -1 meaning none, and the top-level chain starts at
// t->firstTreeRow. Adding, inserting and moving rows rewrite these links, and deleting detaches a
// row or chain before its records go. WtCountTreeRows then walks the links, puts the rows in tree
// order and stores the line masks that WtDrawTreeLabels draws. Row arguments are row indices, not
// display positions.
static bool WtTreeReady(tdWinTableRec* t) { return t && (t->style & WT_STYLE_TREE) && t->paneCount > 0; }
static bool WtValidRow(tdWtPaneRec* p, int row) { return row >= 0 && row < p->capacity && row < p->capacity; }

// Appends row as the last child of parent, or as the last top-level row when parent is negative.
// The row must not be linked anywhere yet, because its old neighbours are not repaired. It also
// clears the row's own child links, so a caller that moves a whole subtree has to save and restore
// them.
static void WtLinkLast(tdWinTableRec* t, tdWtPaneRec* p, int parent, int row) {
    tdWtRowStateRec* rs = WtState(p, row);
    rs->parent = parent;
    rs->nextSibling = -1;
    rs->firstChild = rs->lastChild = -1;
    if (parent < 0) {
        rs->level = 1;
        int last = -1;
        // The top level has no stored tail, so the chain is walked to its end; below a parent,
        // lastChild gives the tail directly.
        for (int r = t->firstTreeRow; r >= 0; r = WtState(p, r)->nextSibling) last = r;
        rs->prevSibling = last;
        if (last >= 0) WtState(p, last)->nextSibling = row;
        else t->firstTreeRow = row;
    } else {
        tdWtRowStateRec* ps = WtState(p, parent);
        rs->level = (uint16_t)(ps->level + 1);
        rs->prevSibling = ps->lastChild;
        if (ps->lastChild >= 0) WtState(p, ps->lastChild)->nextSibling = row;
        else ps->firstChild = row;
        ps->lastChild = row;
    }
}

// Takes the row out of its sibling chain and closes the gap. Its parent and child links stay as
// they are, so its descendants remain attached to it. A row without a previous sibling is the head
// of its chain, so the parent's firstChild or the table's firstTreeRow moves on to the next one.
static void WtUnlink(tdWinTableRec* t, tdWtPaneRec* p, int row) {
    tdWtRowStateRec* rs = WtState(p, row);
    if (rs->prevSibling >= 0) WtState(p, rs->prevSibling)->nextSibling = rs->nextSibling;
    else if (rs->parent >= 0) WtState(p, rs->parent)->firstChild = rs->nextSibling;
    else if (t->firstTreeRow == row) t->firstTreeRow = rs->nextSibling;
    if (rs->nextSibling >= 0) WtState(p, rs->nextSibling)->prevSibling = rs->prevSibling;
    else if (rs->parent >= 0) WtState(p, rs->parent)->lastChild = rs->prevSibling;
    // Cleared last, since both repairs above read the old neighbours.
    rs->prevSibling = rs->nextSibling = -1;
}

// A parent of -1 adds a top-level row. The record is added first and linked only when that
// succeeded, so a failed add leaves the tree links untouched.
int WtAddTreeRow(tdWinTableRec* t, int parent, const void* buf) {
    if (!WtTreeReady(t)) return -1;
    tdWtPaneRec* p = t->panes[0];
    if (parent < -1 || (parent >= 0 && !WtValidRow(p, parent))) return -1;
    int row = WtAddRow(t, 0, buf, WT_POS_END);
    if (row < 0) return -1;
    tdWtRowStateRec* rs = WtState(p, row);
    rs->labelBitmap = nullptr;
    rs->labelIcon = nullptr;
    WtLinkLast(t, p, parent, row);
    t->relayout = 1;
    return row;
}

// Adds a record and links it directly in front of row, with the same parent and level. Returns the
// new row's index or -1.
int WtInsertTreeRowBefore(tdWinTableRec* t, int row, const void* buf) {
    if (!WtTreeReady(t) || !buf) return -1;
    tdWtPaneRec* p = t->panes[0];
    if (!WtValidRow(p, row)) return -1;
    int parent = WtState(p, row)->parent;
    if (parent >= 0 && !WtValidRow(p, parent)) return -1;
    int saved = t->curPane;
    // WtDo takes no pane argument, so pane 0 is made current for the call; the old pane is put
    // back before the result is tested, so the failure path restores it too.
    t->curPane = 0;
    int added = WtDo(t, WT_ROW_ADD, -1, const_cast<void*>(buf));
    t->curPane = saved;
    if (added < 0) return -1;
    tdWtRowStateRec* ns = WtState(p, added);
    tdWtRowStateRec* rs = WtState(p, row);
    ns->parent = parent;
    ns->level = rs->level;
    ns->firstChild = ns->lastChild = -1;
    ns->nextSibling = row;
    ns->prevSibling = rs->prevSibling;
    // The link that pointed at row now has to point at the new one: that of the previous sibling,
    // the parent's firstChild or the table's head. The parent's lastChild needs no change, because
    // row still follows the new one.
    if (rs->prevSibling >= 0) WtState(p, rs->prevSibling)->nextSibling = added;
    else if (parent >= 0) WtState(p, parent)->firstChild = added;
    else t->firstTreeRow = added;
    rs->prevSibling = added;
    t->relayout = 1;
    return added;
}

int WtSetRowLabel(tdWinTableRec* t, int row, const char* text) {
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || !WtValidRow(p, row) || !text) return -1;
    WtCopyText(WtState(p, row)->label, text, 32);
    t->relayout = 1;
    return 0;
}

// Copies at most 32 bytes and overwrites the last copied one with the terminator, so a length of 8
// gives up to 7 characters.
int WtGetRowLabel(tdWinTableRec* t, int row, char* buf, int length) {
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || !WtValidRow(p, row) || !buf || length < 1) return -1;
    if (length > 32) length = 32;
    memcpy(buf, WtState(p, row)->label, length);
    buf[length - 1] = 0;
    return 0;
}

// Deletes first, the siblings after it and their descendants, children before parents. Links that
// point into the chain from outside are not repaired; the caller has to cut them. Passing a row in
// mid-chain would take its later siblings along, which is why WtDeleteTreeRow passes the first
// child instead.
static void WtDeleteSubtree(tdWinTableRec* t, tdWtPaneRec* p, int first) {
    int r = first;
    while (r >= 0) {
        // Both links are read before the row is deleted, as its state is not to be relied on
        // afterwards.
        int next = WtState(p, r)->nextSibling;
        int child = WtState(p, r)->firstChild;
        if (child >= 0) WtDeleteSubtree(t, p, child);
        WtDeleteRow(t, 0, r);
        r = next;
    }
}

// Row -1 empties the whole tree and needs withChildren. A row that has children is refused with -1
// unless withChildren is set, so no child is left with a deleted parent.
int WtDeleteTreeRow(tdWinTableRec* t, int row, int withChildren) {
    if (!WtTreeReady(t)) return -1;
    tdWtPaneRec* p = t->panes[0];
    if (row == -1) {
        if (!withChildren) return -1;
        int first = t->firstTreeRow;
        t->firstTreeRow = -1;
        WtDeleteSubtree(t, p, first);
        t->displayed = 0;
        return 0;
    }
    if (!WtValidRow(p, row)) return -1;
    tdWtRowStateRec* rs = WtState(p, row);
    if (rs->firstChild >= 0) {
        if (!withChildren) return -1;
        WtDeleteSubtree(t, p, rs->firstChild);
        rs->firstChild = rs->lastChild = -1;
    }
    WtUnlink(t, p, row);
    int saved = t->curPane;
    t->curPane = 0;
    int r = WtDo(t, WT_ROW_DELETE, row, nullptr);
    t->curPane = saved;
    return r;
}

static void WtRelevel(tdWtPaneRec* p, int row, int level) {
    WtState(p, row)->level = (uint16_t)level;
    for (int c = WtState(p, row)->firstChild; c >= 0; c = WtState(p, c)->nextSibling) WtRelevel(p, c, level + 1);
}

// Moves row with its whole subtree to the end of newParent's children. The new parent must be an
// existing row, so -1 for the top level is rejected, as is the parent the row already has. A table
// without the tree style returns 0 and nothing moves.
int WtMoveTreeRow(tdWinTableRec* t, int newParent, int row) {
    if (!t || !(t->style & WT_STYLE_TREE)) return 0;
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || !WtValidRow(p, row) || !WtValidRow(p, newParent) || row == newParent) return -1;
    if (WtState(p, row)->parent == newParent) return -1;
    for (int a = newParent; a >= 0; a = WtState(p, a)->parent)
        if (a == row) return -1;   // a row cannot go under its own descendant
    WtUnlink(t, p, row);
    // WtLinkLast clears the child links, so they are kept here and put back after it; otherwise
    // the subtree would be lost.
    int keepFirst = WtState(p, row)->firstChild, keepLast = WtState(p, row)->lastChild;
    WtLinkLast(t, p, newParent, row);
    WtState(p, row)->firstChild = keepFirst;
    WtState(p, row)->lastChild = keepLast;
    // The descendants' levels shift too: a level 2 row with a level 3 child, moved under a level 3
    // row, becomes level 4 and its child level 5.
    WtRelevel(p, row, WtState(p, newParent)->level + 1);
    t->relayout = 1;
    return 0;
}

// Searches depth first, a row before its children and those before its next sibling, and returns
// the first match. Collapsed branches are searched as well. A positive n compares that many raw
// bytes; with 0 the key is text, held in the cell or behind a pointer in it.
static int WtFindTreeFrom(tdWinTableRec* t, tdWtPaneRec* p, int first, const tdWtColumnRec& c, const void* key, int n) {
    for (int r = first; r >= 0; r = WtState(p, r)->nextSibling) {
        const uint8_t* cell = WtCell(p, r, &c);
        bool eq;
        if (n > 0) eq = memcmp(cell, key, n) == 0;
        else if (c.type == WT_TYPE_STRPTR) {
            const char* s;
            memcpy(&s, cell, sizeof s);
            // A null pointer in the cell compares as an empty text.
            eq = strcmp(s ? s : "", static_cast<const char*>(key)) == 0;
        } else eq = strncmp(reinterpret_cast<const char*>(cell), static_cast<const char*>(key), c.dataLength) == 0;
        if (eq) return r;
        int child = WtState(p, r)->firstChild;
        if (child >= 0) {
            int hit = WtFindTreeFrom(t, p, child, c, key, n);
            if (hit >= 0) return hit;
        }
    }
    return -1;
}

int WtFindTreeRow(tdWinTableRec* t, int col, const void* key) {
    if (!WtTreeReady(t) || !key) return -1;
    tdWtPaneRec* p = t->panes[0];
    if (col < 0 || col >= p->colCount) return -1;
    int n = WtTypeKeySize((int)p->cols[col].type);
    if (n < 0) return -1;
    return WtFindTreeFrom(t, p, t->firstTreeRow, p->cols[col], key, n);
}

static int WtSetAllCollapsed(tdWinTableRec* t, int value) {
    if (!WtTreeReady(t)) return -1;
    tdWtPaneRec* p = t->panes[0];
    if (!p->states) return -1;
    for (int r = 0; r < p->capacity; ++r) {
        tdWtRowStateRec* rs = WtState(p, r);
        rs->collapsed = (uint16_t)value;
        // An expandable row that has no children yet stays collapsed even when all are expanded,
        // so its box keeps the plus.
        if ((rs->state & WT_RS_EXPANDABLE) && rs->firstChild < 0) rs->collapsed = 1;
    }
    if (p->filterCount == 0) t->filterActive = 0;
    t->relayout = 1;
    tdWtNotifyRec rec = {};
    rec.value = value;
    WtNotify(t, WTN_GROUPEXPANDALL, &rec);
    return 0;
}

int WtCollapseAll(tdWinTableRec* t) { return WtSetAllCollapsed(t, 1); }
int WtExpandAll(tdWinTableRec* t) { return WtSetAllCollapsed(t, 0); }

namespace {
// Bit k tells whether the vertical line in column k goes on below the current row. The recursion
// of WtCountFrom shares it, and it carries over to a later count that starts at a position other
// than 0.
uint32_t g_lineMask = 1;
}

// Counts the rows of a sibling chain plus those below uncollapsed rows, swaps each into display
// position *start and sets its line mask. Example: a lone top row with children B and C gets mask
// 2, B gets 2 as C follows, and C gets 0.
static int WtCountFrom(tdWinTableRec* t, tdWtPaneRec* p, int row, int* start) {
    int count = 0;
    for (int r = row; r >= 0; r = WtState(p, r)->nextSibling) {
        tdWtRowStateRec* rs = WtState(p, r);
        if (*start >= 0 && *start < p->rowCount) WtSwapRowPositions(t, 0, r, *start);
        uint32_t m = 1u << (rs->level % 32);
        if (rs->nextSibling < 0) {
            // The last sibling ends the line in its parent's column, one bit below its own. This
            // also clears the bit the parent set before descending, so the mask is right again on
            // return.
            g_lineMask &= ~(m >> 1);
            m &= ~1u;
        }
        ++*start;
        ++count;
        if (rs->firstChild < 0 || rs->collapsed) rs->lineMask = g_lineMask & ~m;
        else {
            rs->lineMask = g_lineMask | m;
            g_lineMask |= m;
            count += WtCountFrom(t, p, rs->firstChild, start);
        }
    }
    return count;
}

int WtCountTreeRows(tdWinTableRec* t, int first, int start) {
    if (!WtTreeReady(t)) return -1;
    tdWtPaneRec* p = t->panes[0];
    if (!p->natural) return 0;
    if (start == 0) g_lineMask = 1;
    if (p->rowCount == 1) return 1;
    return WtCountFrom(t, p, first, &start);
}

// A positive level counts that level alone, 0 counts the rows without children, and a negative
// level counts all mapped rows. Values 1 and 2 both count as checked. considered receives the
// number of rows that passed the level test, and -1 means the column or table does not fit.
int WtCountCheckRows(tdWinTableRec* t, tdWtPaneRec* p, int col, int level, int* considered) {
    if (!t || !p || !(t->style & WT_STYLE_TREE) || col < 0 || col >= p->colCount || p->cols[col].type != WT_TYPE_CHECK) return -1;
    int count = 0, seen = 0;
    int n = t->displayList ? p->displayCount : p->rowCount;
    const int* map = t->displayList ? p->display : p->natural;
    for (int i = 0; i < n; ++i) {
        int r = map[i];
        tdWtRowStateRec* rs = WtState(p, r);
        if (level > 0 && rs->level != level) continue;
        if (level == 0 && rs->firstChild >= 0) continue;
        ++seen;
        int32_t v;
        memcpy(&v, WtCell(p, r, &p->cols[col]), 4);
        if (v == 1 || v == 2) ++count;
    }
    if (considered) *considered = seen;
    return count;
}
