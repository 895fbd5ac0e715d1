// WinTblSummary: the summary items of a table and the sums over the displayed rows.
#include "WinTblInt.h"

#include <stdlib.h>

// Replaces the whole item list. The copy is complete before the old list is freed, so a bad
// argument or failed allocation returns -1 and leaves the old items in place. Count 0 stores a
// null list, and WtComputeSummary then returns at once.
int WtSetSummaryItems(tdWinTableRec* t, int count, const tdWtSummaryRec* items) {
    if (!t || count < 0 || (count > 0 && !items)) return -1;
    tdWtSummaryRec* copy = nullptr;
    if (count > 0) {
        copy = static_cast<tdWtSummaryRec*>(WtHeapAlloc(t, count, sizeof(tdWtSummaryRec)));
        if (!copy) return -1;
        memcpy(copy, items, count * sizeof(tdWtSummaryRec));
        // Byte 31 is forced to zero, so a name that fills its first 32 bytes still ends.
        for (int i = 0; i < count; ++i) copy[i].name[31] = 0;
    }
    free(t->sums);
    t->sums = copy;
    t->sumCount = count;
    t->repaintPending = 1;
    return 0;
}

// The special codes of integer cells and the empty marks near the largest float are not values.
static double WtCellNumber(const tdWtColumnRec& c, const uint8_t* cell, bool* counts) {
    *counts = true;
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_HEX: {
        int32_t v;
        // Copying the bytes avoids any demand on the cell's alignment.
        memcpy(&v, cell, 4);
        // Eight codes are skipped, -2147483648 to -2147483641; -2147483640 is the first that
        // counts as a number.
        if (v >= INT32_MIN && v <= INT32_MIN + 7) { *counts = false; return 0; }
        return v;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
        float v;
        memcpy(&v, cell, 4);
        if (v >= 3.4028220e38f) { *counts = false; return 0; }
        return v;
    }
    case WT_TYPE_DOUBLE: {
        double v;
        memcpy(&v, cell, 8);
        return v;
    }
    default:
        *counts = false;
        return 0;
    }
}

// Walks one sibling chain and descends into children, adding only leaves: a parent showing 10 over
// children of 4 and 5 contributes 9. A negative index ends the chain, so an empty tree gives 0.
static double WtTreeSum(tdWtPaneRec* p, int first, const tdWtColumnRec& c) {
    double sum = 0;
    for (int r = first; r >= 0; r = WtState(p, r)->nextSibling) {
        int child = WtState(p, r)->firstChild;
        if (child >= 0) sum += WtTreeSum(p, child, c);
        else {
            bool counts;
            double v = WtCellNumber(c, WtCell(p, r, &c), &counts);
            if (counts) sum += v;
        }
    }
    return sum;
}

int WtComputeSummary(tdWinTableRec* t) {
    if (!t || t->sumCount <= 0) return 0;
    int changed = 0;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        // A fresh array starts at zero, so a first sum of 0 is not reported as a change. If the
        // allocation fails, the pane keeps its old array and count and is passed over.
        if (p->sumCount != t->sumCount) {
            auto* sums = static_cast<double*>(WtHeapAllocRaw(t, t->sumCount * sizeof(double)));
            if (!sums) continue;
            memset(sums, 0, t->sumCount * sizeof(double));
            free(p->sums);
            p->sums = sums;
            p->sumCount = t->sumCount;
        }
        int count;
        const int* map;
        // Without a display list the natural order is cut to the rows that exist: displayed 50
        // with rowCount 30 sums 30 rows.
        if (t->displayList) { map = p->display; count = p->displayCount; }
        else { map = p->natural; count = t->displayed < p->rowCount ? t->displayed : p->rowCount; }
        bool treeSum = (t->style & WT_STYLE_TREE) && !t->filterActive && i == 0;
        for (int k = 0; k < t->sumCount; ++k) {
            int col = t->sums[k].column;
            if (col < 0 || col >= p->colCount) continue;
            const tdWtColumnRec& c = p->cols[col];
            double sum = 0;
            if (treeSum) sum = WtTreeSum(p, t->firstTreeRow, c);
            else for (int r = 0; r < count && map; ++r) {
                bool counts;
                double v = WtCellNumber(c, WtCell(p, map[r], &c), &counts);
                if (counts) sum += v;
            }
            // The factor is applied once, to the finished sum: cells 2 and 3 with scale 0.5 give
            // 2.5.
            if (c.flags & WT_CF_FACTOR) sum *= c.scale;
            // Compared as the stored double: an x87 register holds more bits than the store.
            volatile double rounded = sum;
            if (rounded != p->sums[k]) {
                p->sums[k] = rounded;
                changed = 1;
            }
        }
    }
    t->lastSummaryTime = GetTickCount();
    return changed;
}

// The index is checked against the pane's own count, because the pane's array follows the table's
// item list only at the next WtComputeSummary.
double WtGetSummaryValue(tdWinTableRec* t, int pane, int item) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || item < 0 || item >= p->sumCount || !p->sums) return 0;
    return p->sums[item];
}
