// WinTblSpread: the table's live spreadsheet link. The link record (its conversation with the
// sheet, its start cell and what was sent) belongs to the links; the table sends the header
// row and then, one rectangular block at a time, the rows and cells marked changed, as XLTABLE
// blocks poked asynchronously into R1C1 ranges.
// Sheet layout, kept as the link's peers expect it: the header on start row + 1, the row at
// display position r on start row + 2 + r.
#include "WinTblInt.h"

#include <float.h>
#include <oleauto.h>
#include "links/XlTable.h"

namespace {

// The columns a pane shows, by display position (column indexes).
int DisplayedCols(tdWtPaneRec* p, int* out, int max) {
    int n = 0;
    for (int j = 0; j < p->colCount && n < max; ++j) {
        int ci = p->cols[j].order;
        if (ci < 0 || ci >= p->colCount) continue;
        if (p->cols[ci].flags & (WT_CF_HIDDEN | WT_CF_PRIVATE)) continue;
        out[n++] = ci;
    }
    return n;
}

int DisplayedColCount(tdWinTableRec* t) {
    int n = 0, cols[512];
    for (int i = 0; i < t->paneCount; ++i)
        if (t->panes[i]) n += DisplayedCols(t->panes[i], cols, 512);
    return n;
}

// Sheet column offset of a pane's first displayed column: the panes before it come first.
int PaneColBase(tdWinTableRec* t, int pane) {
    int n = 0, cols[512];
    for (int i = 0; i < pane && i < t->paneCount; ++i)
        if (t->panes[i]) n += DisplayedCols(t->panes[i], cols, 512);
    return n;
}

// The pane's rows in display order, as the painter draws them.
const int* DisplayOrder(tdWinTableRec* t, tdWtPaneRec* p, int* count) {
    tdWtPaneRec* p0 = t->panes[0];
    bool list = ((t->options & WT_OPT_QUICKFILTER) && p0->filterCount > 0) || t->listFromLink ||
                (t->style & WT_STYLE_ROWBLOCK) || (t->alwaysFilter && t->filterActive);
    if (list) {
        *count = p->displayCount < t->displayed ? p->displayCount : t->displayed;
        return p->display;
    }
    *count = t->displayed < p->rowCount ? t->displayed : p->rowCount;
    return p->natural;
}

double OleDate(uint32_t v) {
    SYSTEMTIME st = {};
    st.wYear = (WORD)(1970 + (v >> 26));
    st.wMonth = (WORD)((v >> 22) & 0xF);
    st.wDay = (WORD)((v >> 17) & 0x1F);
    st.wHour = (WORD)((v >> 12) & 0x1F);
    st.wMinute = (WORD)((v >> 6) & 0x3F);
    st.wSecond = (WORD)(v & 0x3F);
    double d = 0;
    if (!st.wMonth || !SystemTimeToVariantTime(&st, &d)) return 0;
    return d;
}

void AppendCell(tdWinTableRec* t, XlTableBuilder* b, tdWtPaneRec* p, int row, int ci) {
    const tdWtColumnRec& c = p->cols[ci];
    const uint8_t* cell = WtCell(p, row, &c);
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_TIME: case WT_TYPE_CHECK: case WT_TYPE_HEX: {
        int32_t v;
        memcpy(&v, cell, 4);
        XlTableAppend(b, XLT_FLOAT, v);
        break;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
        float f;
        memcpy(&f, cell, 4);
        XlTableAppend(b, XLT_FLOAT, f >= FLT_MAX ? 0.0 : f);
        break;
    }
    case WT_TYPE_DOUBLE: {
        double d;
        memcpy(&d, cell, 8);
        XlTableAppend(b, XLT_FLOAT, d >= FLT_MAX ? 0.0 : d);
        break;
    }
    case WT_TYPE_STRPTR: {
        const char* s;
        memcpy(&s, cell, sizeof s);
        XlTableAppendText(b, s ? s : "");
        break;
    }
    case WT_TYPE_CHARS: case WT_TYPE_CHARS2: {
        char sz[256];
        size_t n = c.dataLength < sizeof sz ? c.dataLength : sizeof sz - 1;
        memcpy(sz, cell, n);
        sz[n] = 0;
        XlTableAppendText(b, sz);
        break;
    }
    case WT_TYPE_DATETIME: {
        uint32_t v;
        memcpy(&v, cell, 4);
        XlTableAppend(b, XLT_FLOAT, OleDate(v));
        break;
    }
    case WT_TYPE_PAIR: {
        char sz[512] = "";
        WtFormatCell(t, sz, cell, &c, WtCellExtra(p, row, ci));
        XlTableAppendText(b, sz);
        break;
    }
    default: XlTableAppend(b, XLT_BLANK, 1); break;
    }
}

// Poke of a block at (row offset, column offset) from the link's start cell; 0, or -1 when it
// cannot start (the caller frees the block).
int WtSpreadPoke(tdExcelLinkRec* l, XlTableBuilder* b, int rowOff, int colOff) {
    DWORD id = 0;
    HDDEDATA h = XlPokeBlock(l, b, rowOff + l->startRow, colOff + l->startCol, TIMEOUT_ASYNC, &id);
    l->result = h ? 1 : 0;
    if (!h) return -1;
    l->dwPokeId = id;
    l->pendingBlock = b;
    l->pokePending = 1;
    g_nExcelPokePending = 1;
    return 0;
}

void MarkRowsChanged(tdWinTableRec* t, tdExcelLinkRec* l) {
    tdWtPaneRec* p = WtPane(t, l->pendingPane);
    if (!p || l->pendingRow < 0) return;   // the header row: sent again with the next pass
    int count = 0;
    const int* map = DisplayOrder(t, p, &count);
    int cols[512];
    int nCols = DisplayedCols(p, cols, 512);
    for (int r = l->pendingRow; r < l->pendingRow + l->pendingRows && r < count; ++r) {
        int row = map[r];
        if (row < 0 || row >= p->capacity) continue;
        tdWtRowStateRec* rs = WtState(p, row);
        uint8_t* cc = WtCellChanges(rs, p->colCount);
        for (int k = l->pendingCol; k < l->pendingCol + l->pendingCols && k < nCols; ++k) cc[cols[k]] |= 0x10;
        rs->change |= 0x10;
    }
}

// A poke that came back or could not start: refused ones are sent again after a pause, until
// three in a row were refused (a protected sheet); then only a new change sends again.
void SettlePoke(tdWinTableRec* t, tdExcelLinkRec* l, bool refused) {
    if (refused) {
        if (++l->refusals < XL_MAX_REFUSALS) {
            if (l->pendingRow < 0) l->headerDue = 1;
            MarkRowsChanged(t, l);
            l->retryAt = GetTickCount() + XL_RETRY_PAUSE_MS;
            if (!l->retryAt) l->retryAt = 1;
        } else {
            l->waitChange = 1;
        }
    } else {
        l->refusals = 0;
    }
    XlTableFree(l->pendingBlock);
    l->pendingBlock = nullptr;
}

int PokeOrSettle(tdWinTableRec* t, tdExcelLinkRec* l, XlTableBuilder* b, int rowOff, int colOff) {
    if (WtSpreadPoke(l, b, rowOff, colOff) == 0) return 0;
    l->pendingBlock = b;
    SettlePoke(t, l, true);
    return 0;
}

int SendHeader(tdWinTableRec* t, tdExcelLinkRec* l) {
    int n = DisplayedColCount(t);
    if (n <= 0) return 0;
    XlTableBuilder* b = XlTableNew(1, n);
    if (!b) return -1;
    int k = 0, cols[512];
    for (int i = 0; i < t->paneCount && k < n; ++i) {
        tdWtPaneRec* p = t->panes[i];
        int m = DisplayedCols(p, cols, 512);
        for (int j = 0; j < m && k < n; ++j, ++k) XlTableAppendText(b, p->cols[cols[j]].header);
    }
    l->pendingPane = -1;
    l->pendingRow = -1;
    return PokeOrSettle(t, l, b, 1, 0);
}

void NextPane(tdWinTableRec* t, tdExcelLinkRec* l) {
    l->pane++;
    if (l->pane >= t->paneCount) {
        l->pane = 0;
        l->fullPass = 0;
    }
    l->pos = 0;
    l->spare = 0;
}

// Blank cells over rows x cols from (row offset, column offset). Asynchronous and not tracked:
// this may run inside the DDE callback, and its completion does not answer the pending poke;
// blanks refused are not sent again (the next full pass covers the sheet anyway).
void PokeBlanks(tdExcelLinkRec* l, int rowOff, int colOff, int rows, int cols) {
    XlTableBuilder* b = XlTableNewBlank(rows, cols);
    DWORD id = 0;
    XlPokeBlock(l, b, rowOff + l->startRow, colOff + l->startCol, TIMEOUT_ASYNC, &id);
    XlTableFree(b);
}

// Builds the block of display rows r0..r1 and display columns c0..c1 of a pane; the cells'
// and rows' export bits are cleared as they go in.
XlTableBuilder* BuildBlock(tdWinTableRec* t, int pane, int r0, int r1, int c0, int c1) {
    tdWtPaneRec* p = t->panes[pane];
    int count = 0;
    const int* map = DisplayOrder(t, p, &count);
    int cols[512];
    int nCols = DisplayedCols(p, cols, 512);
    if (c1 >= nCols) c1 = nCols - 1;
    if (r1 >= count) r1 = count - 1;
    if (r1 < r0 || c1 < c0) return nullptr;
    XlTableBuilder* b = XlTableNew(r1 - r0 + 1, c1 - c0 + 1);
    if (!b) return nullptr;
    for (int r = r0; r <= r1; ++r) {
        int row = map[r];
        bool ok = row >= 0 && row < p->capacity;
        tdWtRowStateRec* rs = ok ? WtState(p, row) : nullptr;
        uint8_t* cc = ok ? WtCellChanges(rs, p->colCount) : nullptr;
        for (int k = c0; k <= c1; ++k) {
            if (!ok) {
                XlTableAppend(b, XLT_BLANK, 1);
                continue;
            }
            AppendCell(t, b, p, row, cols[k]);
            cc[cols[k]] &= (uint8_t)~0x30;
        }
        if (rs) rs->change &= (uint8_t)~0x30;
    }
    return b;
}

int Update(tdWinTableRec* t, tdExcelLinkRec* l) {
    if (!l || !l->hconvExcel) return 0;
    // One block at a time: a completed one is settled first, a pending one waits.
    if (l->pokePending) return 0;
    if (l->pendingBlock) SettlePoke(t, l, l->result == 0);
    if (l->retryAt && (int)(GetTickCount() - l->retryAt) < 0) return 0;
    l->retryAt = 0;
    if (l->headerDue) {
        l->headerDue = 0;
        return SendHeader(t, l);
    }
    tdWtPaneRec* p = WtPane(t, l->pane);
    if (!p || p->colCount <= 0 || t->displayed < 0 || t->displayed > p->rowCount) return 0;
    int shownCols = DisplayedColCount(t);
    if (l->knownCols != shownCols) {
        if (shownCols < l->knownCols)   // the columns left behind, with their headers
            PokeBlanks(l, 1, shownCols, l->knownRows + 1, l->knownCols - shownCols);
        l->knownCols = shownCols;
    }
    if (l->knownRows != t->displayed) {
        if (t->displayed < l->knownRows)   // the rows left behind
            PokeBlanks(l, 2 + t->displayed, 0, l->knownRows - t->displayed, l->knownCols);
        l->knownRows = t->displayed;
    }
    int count = 0;
    const int* map = DisplayOrder(t, p, &count);
    int cols[512];
    int paneCols = DisplayedCols(p, cols, 512);
    int base = PaneColBase(t, l->pane);
    int span = paneCols < l->knownCols - base ? paneCols : l->knownCols - base;
    if (l->pos >= count) l->pos = 0;
    int r0 = l->pos, r1 = -1, c0 = 0, c1 = span - 1;
    if (span <= 0 || count <= 0) {
        NextPane(t, l);
        return 0;
    }
    if (l->fullPass) {
        r1 = count - 1;
    } else {
        int r = l->pos;
        for (;; ++r) {
            while (r < count && !(map[r] >= 0 && map[r] < p->capacity && (WtState(p, map[r])->change & 0x10))) ++r;
            if (r >= count) {
                NextPane(t, l);
                return 0;
            }
            tdWtRowStateRec* rs = WtState(p, map[r]);
            if ((rs->change & 0x30) == 0x30) {
                r0 = r1 = r;
                while (r1 + 1 < count && map[r1 + 1] >= 0 && map[r1 + 1] < p->capacity &&
                       (WtState(p, map[r1 + 1])->change & 0x30))
                    ++r1;
                break;
            }
            uint8_t* cc = WtCellChanges(rs, p->colCount);
            int first = -1, last = -1;
            for (int k = 0; k < span; ++k)
                if (cc[cols[k]] & 0x10) {
                    if (first < 0) first = k;
                    last = k;
                }
            if (first < 0) {
                rs->change &= (uint8_t)~0x30;
                l->pos = r + 1;
                if (l->pos >= count) {
                    NextPane(t, l);
                    return 0;
                }
                continue;
            }
            r0 = r1 = r;
            c0 = first;
            c1 = last;
            while (r1 + 1 < count) {
                int nrow = map[r1 + 1];
                if (nrow < 0 || nrow >= p->capacity) break;
                tdWtRowStateRec* ns = WtState(p, nrow);
                if ((ns->change & 0x30) != 0x10) break;
                uint8_t* nc = WtCellChanges(ns, p->colCount);
                bool outside = false;
                for (int k = 0; k < span; ++k)
                    if ((nc[cols[k]] & 0x10) && (k < c0 || k > c1)) outside = true;
                if (outside) break;
                ++r1;
            }
            break;
        }
    }
    if (l->knownRows > 0 && r1 - r0 + 1 > l->knownRows) r1 = r0 + l->knownRows - 1;
    if (r1 - r0 + 1 > XLT_MAX_ROWS) r1 = r0 + XLT_MAX_ROWS - 1;   // the rest goes at the next step
    XlTableBuilder* b = BuildBlock(t, l->pane, r0, r1, c0, c1);
    if (!b) return -1;
    l->pendingPane = l->pane;
    l->pendingRow = r0;
    l->pendingRows = r1 - r0 + 1;
    l->pendingCol = c0;
    l->pendingCols = c1 - c0 + 1;
    int rc = PokeOrSettle(t, l, b, r0 + 2, base + c0);
    if (r1 + 1 < l->knownRows && r1 + 1 < count) {
        l->pos = r1 + 1;
    } else {
        NextPane(t, l);
    }
    return rc;
}

void StartPass(tdExcelLinkRec* l) {
    l->pane = 0;
    l->pos = 0;
    l->spare = 0;
    l->spareByte = 0;
    l->fullPass = 1;
}

} // namespace

LRESULT WtSpreadMessage(tdWinTableRec* t, WPARAM code, LPARAM lp) {
    tdExcelLinkRec* l = reinterpret_cast<tdExcelLinkRec*>(lp);
    if (code & 0x4) {
        t->spreadLink = l;
    } else if (code & 0x8) {
        // Two sheets can link one table: the newest is attached, and an older one ending
        // leaves it attached.
        if (l && t->spreadLink && l != t->spreadLink) return 0;
        if (t->spreadLink && t->spreadLink->pendingBlock) {
            XlTableFree(t->spreadLink->pendingBlock);
            t->spreadLink->pendingBlock = nullptr;
        }
        t->spreadLink = nullptr;
        return 0;
    }
    l = t->spreadLink;
    if (!l) return 0;
    if (code & 0x1) {
        StartPass(l);
        l->waitChange = 0;
        l->refusals = 0;
        l->headerDue = 0;
        l->retryAt = 0;
        if (l->pokePending) return 0;
        if (l->pendingBlock) SettlePoke(t, l, false);
        return SendHeader(t, l);
    }
    return Update(t, l);
}

// The painter's turn for the link, once per pane it paints.
void WtExportLinkStep(tdWinTableRec* t) {
    if (t && t->spreadLink) Update(t, t->spreadLink);
}
