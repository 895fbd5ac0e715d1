// WinTblColumns: column sets, the WT_COL_* codes, column layout and moves, row searches, and the
// colour index table and colour pairs.
#include "WinTblInt.h"

#include <stdio.h>
#include <stdlib.h>

// ---- Column sets ----
static bool WtLengthFits(uint32_t type, uint32_t len) {
    switch (type) {
    case WT_TYPE_INT: case WT_TYPE_FLOAT: case WT_TYPE_TIME: case WT_TYPE_STRPTR:
    case WT_TYPE_DATETIME: case WT_TYPE_PRICE: case WT_TYPE_DATE: case WT_TYPE_CHECK:
    case WT_TYPE_RANGEMAP: case WT_TYPE_TICKMAP: case WT_TYPE_HEX:
        return len == 4;
    case WT_TYPE_DOUBLE: case WT_TYPE_ICON: case WT_TYPE_PAIR: case WT_TYPE_MINICHART:
        return len == 8;
    case WT_TYPE_CHARS: case WT_TYPE_CHARS2:
        return len >= 4 && len <= 1024 && len % 4 == 0;
    case WT_TYPE_BLOB: case WT_TYPE_BITMAP: case WT_TYPE_OPAQUE:
        return len <= 0x10000;
    default:
        return false;
    }
}

void WtFreeColumnTexts(tdWtColumnRec* cols, int count) {
    if (!cols) return;
    for (int i = 0; i < count; ++i) {
        free(cols[i].choices);
        free(cols[i].defaultText);
        free(cols[i].filterText);
        cols[i].choices = cols[i].defaultText = cols[i].filterText = nullptr;
    }
}

int WtSetColumns(tdWinTableRec* t, int pane, int count, const tdWtColumnRec* recs, int takeTexts) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || count <= 0 || !recs) return -1;
    auto* cols = static_cast<tdWtColumnRec*>(WtHeapAlloc(t, count, sizeof(tdWtColumnRec)));
    if (!cols) return -1;
    memcpy(cols, recs, count * sizeof(tdWtColumnRec));
    uint32_t offset = 0;
    bool bad = false, oom = false;
    for (int i = 0; i < count; ++i) {
        tdWtColumnRec& c = cols[i];
        c.choices = c.defaultText = c.filterText = nullptr;
        c.choicesLength = c.choicesCapacity = 0;
        if (!WtLengthFits(c.type, c.dataLength)) bad = true;
        if (c.width < 2) c.width = 2;
        c.format[15] = 0;
        c.header[31] = 0;
        c.shortHeader[31] = 0;
        c.offset = offset;
        offset += c.dataLength;
        if (recs[i].filterText && !(c.filterText = WtDupText(recs[i].filterText))) oom = true;
        c.spinStep = 1.0f;
        if (c.type == WT_TYPE_FLOAT || c.type == WT_TYPE_PRICE) strcpy(c.name2, "<Close>");
        if (recs[i].choices && *recs[i].choices) {
            c.choices = WtDupText(recs[i].choices);
            if (!c.choices) oom = true;
            else c.choicesLength = c.choicesCapacity = (uint32_t)strlen(c.choices) + 1;
        }
        if (recs[i].defaultText && *recs[i].defaultText && !(c.defaultText = WtDupText(recs[i].defaultText))) oom = true;
        if (c.order < 0 || c.order >= count) c.order = i;
        if (c.exportOrder < -1 || c.exportOrder >= count) c.exportOrder = i;
        if (c.type == WT_TYPE_FLOAT || c.type == WT_TYPE_PRICE || c.type == WT_TYPE_DOUBLE) WtSetupNumberFormat(t, &c, c.decimals ? c.decimals - '0' : 0);
    }
    if (bad || oom) {
        WtFreeColumnTexts(cols, count);
        free(cols);
        if (oom) WtNotifyCommand(t, WTN_NOMEMORY);
        return bad ? WT_REPORT(t, "Invalid Column Data Length!") : -1;
    }
    // The display order must name each column once; a caller's set that does not is reset.
    {
        bool seen[1024 + 1] = {};
        bool ok = count <= 1024;
        for (int i = 0; ok && i < count; ++i) {
            if (seen[cols[i].order]) ok = false;
            seen[cols[i].order] = true;
        }
        if (!ok) for (int i = 0; i < count; ++i) cols[i].order = i;
        for (int j = 0; j < count; ++j) cols[cols[j].order].displayPos = j;
    }
    if (takeTexts) {
        for (int i = 0; i < count; ++i) {
            free(recs[i].choices);
            free(recs[i].defaultText);
            const_cast<tdWtColumnRec*>(recs)[i].choices = nullptr;
            const_cast<tdWtColumnRec*>(recs)[i].defaultText = nullptr;
        }
    }
    // Rows laid out by the old set cannot be read by the new one: a different layout starts the
    // pane's row store afresh rather than reading past its buffers.
    if (p->capacity && (p->rowLength != (int)offset || p->stateSize != WtStateSize(count))) WtDropRowStore(p);
    WtFreeFilters(p);
    WtFreeColumnTexts(p->cols, p->colCount);
    free(p->cols);
    p->cols = cols;
    p->colCount = count;
    p->rowLength = (int)offset;
    p->stateSize = WtStateSize(count);
    if (p->sortCount) for (int k = 0; k < p->sortCount; ++k) if (p->sortKeys[k] >= count) p->sortCount = 0;
    t->geometryChanged = 1;
    t->relayout = 1;
    return 0;
}

// A pane's own copy of another pane's column set, without filter texts.
int WtCopyColumnSet(tdWinTableRec* t, tdWtPaneRec* dst, const tdWtPaneRec* src) {
    if (!dst || !src || !src->cols || src->colCount <= 0) return -1;
    auto* cols = static_cast<tdWtColumnRec*>(WtHeapAlloc(t, src->colCount, sizeof(tdWtColumnRec)));
    if (!cols) return -1;
    memcpy(cols, src->cols, src->colCount * sizeof(tdWtColumnRec));
    bool oom = false;
    for (int i = 0; i < src->colCount; ++i) {
        cols[i].filterText = nullptr;
        cols[i].quickFilterActive = 0;
        cols[i].filterOrder = 0;
        cols[i].choices = src->cols[i].choices ? WtDupText(src->cols[i].choices) : nullptr;
        cols[i].defaultText = src->cols[i].defaultText ? WtDupText(src->cols[i].defaultText) : nullptr;
        if ((src->cols[i].choices && !cols[i].choices) || (src->cols[i].defaultText && !cols[i].defaultText)) oom = true;
    }
    if (oom) {
        WtFreeColumnTexts(cols, src->colCount);
        free(cols);
        WtNotifyCommand(t, WTN_NOMEMORY);
        return -1;
    }
    if (dst->capacity && (dst->rowLength != src->rowLength || dst->stateSize != WtStateSize(src->colCount))) WtDropRowStore(dst);
    WtFreeFilters(dst);
    WtFreeColumnTexts(dst->cols, dst->colCount);
    free(dst->cols);
    dst->cols = cols;
    dst->colCount = src->colCount;
    dst->rowLength = src->rowLength;
    dst->stateSize = WtStateSize(src->colCount);
    return 0;
}

int WtReadColumn(tdWinTableRec* t, int pane, int col, tdWtColumnRec* out) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !out) return WT_REPORT(t, "Invalid Input Parameter!");
    memset(out, 0, sizeof *out);
    if (col < 0 || col >= p->colCount) return -1;
    *out = p->cols[col];
    return 0;
}

tdWtColumnRec* WtGetColumnRec(tdWinTableRec* t, int pane, int col) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || col < 0 || col >= p->colCount) return nullptr;
    return &p->cols[col];
}

int WtGetColumnInfo(tdWinTableRec* t, int pane, int col, int selector, char* buf) {
    tdWtColumnRec* c = WtGetColumnRec(t, pane, col);
    if (!c) return WT_REPORT(t, "Invalid Input Parameter!");
    const char* text = nullptr;
    switch (selector) {
    case 1: return (int)c->flags2;
    case 2: return (int)c->userData;
    case 3: return (int)c->fieldId;
    case 4: return (int)c->dataLength;
    case 5: return (int)c->width;
    case 6: return (int)c->offset;
    case 7: return (int)c->flags;
    case 8: return (int)c->type;
    case 9: return (int)(c->flags & WT_CF_ALIGN);
    case 10: text = c->format; break;
    case 11: text = c->header; break;
    case 12: text = c->shortHeader; break;
    case 13: text = c->filterText; break;
    case 14: text = c->defaultText; break;
    default: return WT_REPORT(t, "Invalid Input Parameter!");
    }
    if (!buf) return WT_REPORT(t, "Invalid Input Parameter!");
    if (!text) return 0;
    size_t n = strlen(text);
    memcpy(buf, text, n + 1);
    return (int)n;
}

int WtFindColumnIn(tdWinTableRec* t, int pane, int fieldId) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    for (int i = 0; i < p->colCount; ++i)
        if ((int)p->cols[i].fieldId == fieldId) return i;
    return -1;
}

int WtFindColumn(tdWinTableRec* t, int fieldId, int report) {
    int i = WtFindColumnIn(t, 0, fieldId);
    if (i < 0 && report) WT_REPORT(t, "Invalid Input Parameter!");
    return i;
}

// ---- WT_COL_* codes on the current pane ----
static tdWtColumnRec* WtCurrentColumn(tdWinTableRec* t, int index, int* err) {
    tdWtPaneRec* p = WtPane(t, t->curPane);
    if (!p) { *err = WT_ERR_PANE; return nullptr; }
    if (!p->cols || p->colCount <= 0) { t->lastError = *err = WT_ERR_NOCOLUMNS; return nullptr; }
    if (index < 0 || index >= p->colCount) { t->lastError = *err = WT_ERR_COLUMN; return nullptr; }
    return &p->cols[index];
}

int WtGetColumnAttr(tdWinTableRec* t, int code, int index, void* out) {
    if (code == WT_COL_COUNT) {
        tdWtPaneRec* p = WtPane(t, t->curPane);
        return p ? p->colCount : WT_ERR_PANE;
    }
    int err = 0;
    tdWtColumnRec* c = WtCurrentColumn(t, index, &err);
    if (!c) return err;
    switch (code) {
    case WT_COL_ALIGN: return (int)(c->flags & WT_CF_ALIGN);
    case WT_COL_RECORD:
        if (!out) return WT_REPORT(t, "Invalid Input Parameter!");
        memcpy(out, c, sizeof *c);
        return 0;
    case WT_COL_DATEFORMAT: return c->dateFormat;
    case WT_COL_DECIMALS: return c->decimals;
    case WT_COL_FLAGS2: return (int)c->flags2;
    case WT_COL_USERDATA: return (int)c->userData;
    case WT_COL_FIELDID: return (int)c->fieldId;
    case WT_COL_ORDER: return c->order;
    case WT_COL_DATALEN: return (int)c->dataLength;
    case WT_COL_OFFSET: return (int)c->offset;
    case WT_COL_FLAGS: return (int)c->flags;
    case WT_COL_USERDATA2: return (int)c->userData2;
    case WT_COL_TYPE: return (int)c->type;
    case WT_COL_WIDTH: return (int)c->width;
    case WT_COL_DISPLAYPOS: return c->displayPos;
    default: return WT_REPORT(t, "Invalid Input Parameter!");
    }
}

int WtSetColumnAttr(tdWinTableRec* t, int code, int index, INT_PTR value) {
    int err = 0;
    tdWtColumnRec* c = WtCurrentColumn(t, index, &err);
    if (!c) return err;
    uint32_t v = (uint32_t)value;
    uint32_t* word = nullptr;
    uint32_t next = 0;
    switch (code) {
    case WT_COL_ALIGN:
        // Replaces the two alignment bits: OR-ing them could make the invalid alignment 3.
        if (value < 0 || value > 2) return WT_REPORT(t, "Invalid Input Parameter!");
        word = &c->flags; next = (c->flags & ~WT_CF_ALIGN) | v; break;
    case WT_COL_DECIMALS: {
        int old = c->decimals;
        c->decimals = (char)value;
        if (old != c->decimals) { t->geometryChanged = 1; t->repaintPending = 1; }
        return old;
    }
    case WT_COL_FLAGS2: word = &c->flags2; next = v; break;
    case WT_COL_USERDATA: word = &c->userData; next = v; break;
    case WT_COL_FLAGS: word = &c->flags; next = v; break;
    case WT_COL_CLEARFLAGS: word = &c->flags; next = c->flags & ~v; break;
    case WT_COL_SETFLAGS: word = &c->flags; next = c->flags | v; break;
    case WT_COL_USERDATA2: word = &c->userData2; next = v; break;
    case WT_COL_WIDTH:
        if (value <= 0) return WT_REPORT(t, "Invalid Input Parameter!");
        // A width the window sets (from its layout or its own rule) is kept as it is.
        t->fitColumns = 0;
        word = &c->width; next = v; break;
    case WT_COL_FORMAT: case WT_COL_HEADER: case WT_COL_DECLARATION: {
        char* field = code == WT_COL_FORMAT ? c->format : code == WT_COL_HEADER ? c->header : c->shortHeader;
        size_t room = code == WT_COL_FORMAT ? sizeof c->format : sizeof c->header;
        WtCopyText(field, reinterpret_cast<const char*>(value), room);
        t->repaintPending = 1;
        t->fitDirty = 1;
        return 0;
    }
    default: return WT_REPORT(t, "Invalid Input Parameter!");
    }
    uint32_t old = *word;
    *word = next;
    if (old != next) {
        t->geometryChanged = 1;
        t->repaintPending = 1;
    }
    return (int)old;
}

// ---- Column helpers by field id ----
void WtSetupNumberFormat(tdWinTableRec*, tdWtColumnRec* c, int decimals) {
    int d;
    if (c->flags & WT_CF_OWNDEC) d = decimals;
    else if (c->format[0] == '%') {
        const char* dot = strchr(c->format, '.');
        if (!dot) return;
        d = (dot[1] >= '0' && dot[1] <= '9') ? dot[1] - '0' : 0;
    } else d = c->type == WT_TYPE_PRICE ? 2 : 3;
    if (d < 0) d = 0;
    if (d > 9) d = 9;
    double step = 0.5;
    for (int i = 0; i < d; ++i) step /= 10.0;
    c->rounding = step;
}

int WtSetColumnDecimals(tdWinTableRec* t, int fieldId, int decimals) {
    int i = WtFindColumn(t, fieldId, 1);
    if (i < 0) return -1;
    tdWtColumnRec& c = t->panes[0]->cols[i];
    c.flags |= WT_CF_OWNDEC;
    if (decimals >= 0 && decimals <= 9) {
        c.decimals = (char)('0' + decimals);
        WtSetupNumberFormat(t, &c, decimals);
    }
    t->repaintPending = 1;
    return 0;
}

int WtSetColumnName2(tdWinTableRec* t, int fieldId, const char* text) {
    int i = WtFindColumn(t, fieldId, 1);
    if (i < 0) return -1;
    WtCopyText(t->panes[0]->cols[i].name2, text, 32);
    return 0;
}

int WtSetColumnValue2(tdWinTableRec* t, int pane, int fieldId, float value) {
    int i = WtFindColumnIn(t, pane, fieldId);
    if (i < 0) return WT_REPORT(t, "Invalid Input Parameter!");
    t->panes[pane]->cols[i].spinStep = value;
    return 0;
}

// ---- Layout ----
static bool WtColumnShown(tdWinTableRec* t, const tdWtColumnRec& c) {
    if (c.flags & WT_CF_HIDDEN) return false;
    if ((c.flags & WT_CF_PRIVATE) && !(t->style & WT_STYLE_SHOWPRIVATE)) return false;
    return true;
}

static bool WtGrowVisibleList(tdWinTableRec* t, int need) {
    if (need <= t->visCapacity) return true;
    int cap = need + 16;
    auto* grown = static_cast<tdWtVisibleCol*>(WtHeapRealloc(t, t->visList, cap * sizeof(tdWtVisibleCol)));
    if (!grown) return false;
    t->visList = grown;
    t->visCapacity = cap;
    return true;
}

int WtLayoutColumns(tdWinTableRec* t) {
    if (!t) return -1;
    if (t->style & WT_STYLE_TRANSPOSED) return WtLayoutTransposed(t);
    if ((t->style & WT_STYLE_LABELBMP) && t->labelBitmap) {
        int w = t->labelBitmapWidth > t->labelIconWidth ? t->labelBitmapWidth : t->labelIconWidth;
        t->labelWidth = w > 0 ? w : 0;
    }
    int total = 0;
    for (int i = 0; i < t->paneCount; ++i) total += t->panes[i]->colCount;
    if (!WtGrowVisibleList(t, total)) return -1;
    int x = t->labelWidth;
    t->visCount = 0;
    t->firstVisCol = t->lastVisCol = -1;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        p->left = x;
        p->visibleCount = 0;
        for (int j = 0; j < p->colCount; ++j) {
            tdWtColumnRec& c = p->cols[p->cols[j].order];
            c.displayPos = j;
            if (!WtColumnShown(t, c)) {
                c.left = c.right = c.visibleIndex = -1;
                continue;
            }
            c.left = x;
            x += (int)c.width;
            c.right = x;
            c.visibleIndex = t->visCount;
            t->visList[t->visCount++] = {i, (int)(c.flags & WT_CF_EDIT), p->cols[j].order};
            ++p->visibleCount;
        }
        p->right = x;
    }
    t->contentWidth = x;
    if (t->visCount) {
        t->firstVisCol = 0;
        t->lastVisCol = t->visCount - 1;
    }
    t->geometryChanged = 0;
    return 0;
}

int WtLayoutTransposed(tdWinTableRec* t) {
    if (!t) return -1;
    int total = 0;
    for (int i = 0; i < t->paneCount; ++i) total += t->panes[i]->colCount;
    if (!WtGrowVisibleList(t, total)) return -1;
    t->visCount = 0;
    int widest = 0;
    // Every pane shows the same rows (the strips across), so the panes share the horizontal axis
    // and stack their column lines downwards: pane 1's first line follows pane 0's last, the way
    // panes follow each other to the right when the columns run across.
    int y = t->headerHeight;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        p->visibleCount = 0;
        p->lineTop = y;
        for (int j = 0; j < p->colCount; ++j) {
            tdWtColumnRec& c = p->cols[p->cols[j].order];
            c.displayPos = j;
            if (!WtColumnShown(t, c)) {
                c.left = c.right = c.visibleIndex = -1;
                continue;
            }
            c.left = y;
            y += t->headerHeight;
            c.right = y;
            c.visibleIndex = t->visCount;
            t->visList[t->visCount++] = {i, (int)(c.flags & WT_CF_EDIT), p->cols[j].order};
            ++p->visibleCount;
            if ((int)c.width > widest) widest = (int)c.width;
        }
        p->lineBottom = y;
        p->transposedExtent = y;
        int x = t->labelWidth;
        for (int s = 0; s < p->summaryColCount; ++s) {
            p->summaryCols[s].left = x;
            x += (int)p->summaryCols[s].width;
            p->summaryCols[s].right = x;
        }
        p->transposedSummary = x;
    }
    t->contentWidth = widest;
    t->geometryChanged = 0;
    return 0;
}

static int WtTextWidth(HDC dc, const char* s) {
    SIZE sz = {};
    if (s && *s) GetTextExtentPoint32A(dc, s, (int)strlen(s), &sz);
    return sz.cx;
}

int WtAutoSizeColumns(tdWinTableRec* t, int pane, int col, int mode) {
    static int depth = 0;
    if (!t || !t->hwnd) return -1;
    HDC dc = GetDC(t->hwnd);
    if (!dc) return -1;
    HGDIOBJ oldFont = SelectObject(dc, WtTableFont(t));
    char text[1024];
    for (int i = 0; i < t->paneCount; ++i) {
        if (pane >= 0 && i != pane) continue;
        tdWtPaneRec* p = t->panes[i];
        for (int j = 0; j < p->colCount; ++j) {
            if (col >= 0 && j != col) continue;
            tdWtColumnRec& c = p->cols[j];
            if (c.flags & WT_CF_HIDDEN) continue;
            const char* head = t->headerMode == 2 ? c.shortHeader : c.header;
            int w = 0;
            if (c.type == WT_TYPE_BITMAP) {
                w = (mode & 2) ? c.bitmapWidth : (mode & 1) ? c.headerBitmapWidth : 0;
            } else {
                if ((mode & 1) || c.type == WT_TYPE_ICON || c.type == WT_TYPE_RANGEMAP || c.type == WT_TYPE_MINICHART)
                    w = WtTextWidth(dc, head);
                else if (c.type == WT_TYPE_TICKMAP) w = 91;
                if (mode & 2) {
                    for (int r = 0; r < t->displayed && r < p->rowCount; ++r) {
                        int row = WtGetRowAt(t, i, r);
                        if (row < 0 || WtState(p, row)->state == WT_RS_TITLE) continue;
                        WtFormatCell(t, text, WtCell(p, row, &c), &c, WtCellExtra(p, row, j));
                        int tw = WtTextWidth(dc, text) + ((c.flags2 & 0x3) ? 17 : 0);
                        if (tw > w) w = tw;
                    }
                }
            }
            if (w == 0) {
                w = WtTextWidth(dc, head);
                for (int k = 0; k < p->sortCount; ++k) if (p->sortKeys[k] == j) { w += 12; break; }
            }
            c.width = (uint32_t)(w + 7);
        }
    }
    SelectObject(dc, oldFont);
    ReleaseDC(t->hwnd, dc);
    t->geometryChanged = 1;
    t->repaintPending = 1;
    if (col == -1) WtPassOn(t, depth, [&](tdWinTableRec* o) { WtAutoSizeColumns(o, pane, col, mode); });
    return 0;
}

int WtFitLastColumn(tdWinTableRec* t, int force, int resized, int other) {
    if (!t || !(t->style & WT_STYLE_FITLAST)) return 0;
    tdWtPaneRec* lastPane = nullptr;
    tdWtColumnRec* last = nullptr;
    int lastIndex = -1, lastPaneIndex = -1;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = p->colCount - 1; j >= 0; --j) {
            tdWtColumnRec& c = p->cols[p->cols[j].order];
            if (WtColumnShown(t, c)) {
                lastPane = p; last = &c; lastIndex = p->cols[j].order; lastPaneIndex = i;
                break;
            }
        }
    }
    if (!last) return 0;
    t->repaintPending = 1;
    if (force || resized == last->displayPos || other == last->displayPos) return WtAutoSizeColumns(t, lastPaneIndex, lastIndex, 7);
    int sum = 0;
    for (int j = 0; j < lastPane->colCount; ++j) {
        tdWtColumnRec& c = lastPane->cols[j];
        if (&c != last && WtColumnShown(t, c)) sum += (int)c.width;
    }
    int reserve = (t->stateFlags & 0x2) ? GetSystemMetrics(SM_CXVSCROLL) + 2 : 3;
    int clientWidth = t->client.right - t->client.left;
    if (reserve + sum >= 0 && reserve + sum < clientWidth) {
        last->width = (uint32_t)(clientWidth - reserve - sum);
        t->geometryChanged = 1;
    }
    return 0;
}

int WtMoveColumn(tdWinTableRec* t, int pane, int from, int to) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || from < 0 || to < 0 || from >= p->colCount || to >= p->colCount) return -1;
    if ((p->cols[p->cols[from].order].flags & WT_CF_ROWINDEX) || (p->cols[p->cols[to].order].flags & WT_CF_ROWINDEX)) return -1;
    if (from == to) return 0;
    int moved = p->cols[from].order;
    if (from < to) for (int j = from; j < to; ++j) p->cols[j].order = p->cols[j + 1].order;
    else for (int j = from; j > to; --j) p->cols[j].order = p->cols[j - 1].order;
    p->cols[to].order = moved;
    for (int j = 0; j < p->colCount; ++j) p->cols[p->cols[j].order].displayPos = j;
    t->geometryChanged = 1;
    return 0;
}

int WtResetColumnOrder(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    for (int j = 0; j < p->colCount; ++j) p->cols[j].order = p->cols[j].displayPos = j;
    t->geometryChanged = 1;
    return 0;
}

int WtCollapseColumns(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    for (int j = 0; j < p->colCount; ++j) {
        if (j == 0 && (p->cols[0].flags & WT_CF_ROWINDEX)) p->cols[0].flags &= ~WT_CF_HIDDEN;
        else p->cols[j].flags |= WT_CF_HIDDEN;
    }
    t->geometryChanged = 1;
    return 0;
}

int WtCopyColumnData(tdWinTableRec* t, int pane, int dst, int src) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || dst < 0 || src < 0 || dst >= p->colCount || src >= p->colCount) return -1;
    tdWtColumnRec& d = p->cols[dst];
    tdWtColumnRec& s = p->cols[src];
    if (d.dataLength < s.dataLength) return -1;
    for (int r = 0; r < p->rowCount; ++r) {
        int row = p->natural[r];
        memmove(WtCell(p, row, &d), WtCell(p, row, &s), s.dataLength);
        WtMarkCellChanged(t, p, row, dst);
    }
    return 0;
}

int WtFillColumn(tdWinTableRec* t, int pane, int col, const void* value) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || col < 0 || col >= p->colCount || !value) return -1;
    tdWtColumnRec& c = p->cols[col];
    for (int r = 0; r < p->rowCount; ++r) {
        int row = p->natural[r];
        uint8_t* cell = WtCell(p, row, &c);
        if (c.type == WT_TYPE_CHARS || c.type == WT_TYPE_CHARS2) {
            memset(cell, 0, c.dataLength);
            size_t n = strnlen(static_cast<const char*>(value), c.dataLength - 1);
            memcpy(cell, value, n);
        } else memcpy(cell, value, c.dataLength);
        WtMarkCellChanged(t, p, row, col);
    }
    return 0;
}

int WtAddSummaryColumn(tdWinTableRec* t, int pane, const tdWtColumnRec* rec) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !rec) return -1;
    auto* grown = static_cast<tdWtColumnRec*>(WtHeapRealloc(t, p->summaryCols, (p->summaryColCount + 1) * sizeof(tdWtColumnRec)));
    if (!grown) return -1;
    p->summaryCols = grown;
    tdWtColumnRec& c = grown[p->summaryColCount++];
    c = *rec;
    c.choices = c.defaultText = c.filterText = nullptr;
    c.choicesLength = c.choicesCapacity = 0;
    t->geometryChanged = 1;
    return 0;
}

int WtSetLabelBitmap(tdWinTableRec* t, HBITMAP bmp, HBITMAP alt, int width, int height) {
    if (!t) return -1;
    t->labelBitmap = bmp;
    t->labelBitmapAlt = alt;
    t->labelBitmapWidth = width;
    t->labelBitmapHeight = height;
    t->geometryChanged = 1;
    return 0;
}

int WtSetLabelHeaderBitmap(tdWinTableRec* t, HBITMAP bmp, int width, int height, int back) {
    if (!t) return -1;
    t->labelHeaderBitmap = bmp;
    t->labelHeaderWidth = width;
    t->labelHeaderHeight = height;
    t->labelHeaderBack = back;
    t->relayout = 1;
    return 0;
}

int WtSetLabelIcon(tdWinTableRec* t, HICON icon, int width, int height) {
    if (!t) return -1;
    t->labelIcon = icon;
    t->labelIconWidth = width;
    t->labelIconHeight = height;
    t->geometryChanged = 1;
    return 0;
}

int WtSetLabelMode(tdWinTableRec* t, int mode) {
    if (!t) return -1;
    t->labelMode = mode;
    t->repaintPending = 1;
    return 0;
}

// ---- Visible-list navigation ----
int WtGetVisibleIndex(tdWinTableRec* t, const tdWtCellPos* pos) {
    if (!pos) return -1;
    tdWtPaneRec* p = WtPane(t, pos->pane);
    if (!p) return WT_REPORT(t, "Invalid pane!");
    if (pos->col < 0 || pos->col >= p->colCount) return -1;
    return p->cols[p->cols[pos->col].order].visibleIndex;
}

int WtVisibleToCell(tdWinTableRec* t, tdWtCellPos* pos, int visibleIndex) {
    if (!t || !pos || visibleIndex < 0 || visibleIndex >= t->visCount) return -1;
    const tdWtVisibleCol& v = t->visList[visibleIndex];
    pos->pane = v.pane;
    pos->col = t->panes[v.pane]->cols[v.col].displayPos;
    return 0;
}

int WtNextVisibleCell(tdWinTableRec* t, tdWtCellPos* pos, int backwards) {
    if (!t || !pos) return -1;
    if (t->geometryChanged) WtLayoutColumns(t);
    int v = WtGetVisibleIndex(t, pos);
    if (v < 0 || t->visCount == 0) return -1;
    int step = backwards ? -1 : 1;
    if (pos->row < 0) {   // quick-filter row: every visible column, cyclically
        WtVisibleToCell(t, pos, (v + step + t->visCount) % t->visCount);
        return 1;
    }
    bool any = false;
    for (int i = 0; i < t->visCount; ++i) if (t->visList[i].editable) any = true;
    if (!any) return -1;
    int row = pos->row;
    int rows = t->displayed > 0 ? t->displayed : 1;
    for (int n = 0; n <= t->visCount; ++n) {
        v += step;
        if (v >= t->visCount) { v = 0; row = (row + 1) % rows; }
        if (v < 0) { v = t->visCount - 1; row = (row - 1 + rows) % rows; }
        if (t->visList[v].editable) {
            WtVisibleToCell(t, pos, v);
            pos->row = row;
            return 1;
        }
    }
    return -1;
}

// ---- Row searches, in display order ----
int WtTypeKeySize(int type) {
    switch (type) {
    case WT_TYPE_INT: case WT_TYPE_FLOAT: case WT_TYPE_TIME: case WT_TYPE_DATETIME: case WT_TYPE_PRICE:
    case WT_TYPE_DATE: case WT_TYPE_CHECK: case WT_TYPE_RANGEMAP: case WT_TYPE_TICKMAP:
    case WT_TYPE_BITMAP: case WT_TYPE_HEX:
        return 4;
    case WT_TYPE_DOUBLE: case WT_TYPE_ICON: case WT_TYPE_PAIR: case WT_TYPE_MINICHART:
        return 8;
    case WT_TYPE_CHARS: case WT_TYPE_STRPTR: case WT_TYPE_CHARS2:
        return 0;
    default:
        return -1;
    }
}

namespace {
struct FindPlace { tdWinTableRec* t; int pane; int pos; } g_lastFind = {nullptr, -1, -1};
}

static bool WtCellEqualsKey(tdWtPaneRec* p, int row, const tdWtColumnRec& c, const void* key, int n) {
    const uint8_t* cell = WtCell(p, row, &c);
    if (n > 0) return memcmp(cell, key, n) == 0;
    const char* text;
    if (c.type == WT_TYPE_STRPTR) {
        memcpy(&text, cell, sizeof text);
        if (!text) text = "";
        return strcmp(text, static_cast<const char*>(key)) == 0;
    }
    return strncmp(reinterpret_cast<const char*>(cell), static_cast<const char*>(key), c.dataLength) == 0 &&
           (c.dataLength == 0 || strnlen(static_cast<const char*>(key), c.dataLength) < c.dataLength);
}

int WtFindRowFrom(tdWinTableRec* t, int pane, int afterRow, int col, const void* key) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || col < 0 || col >= p->colCount || !key || afterRow < -1 || afterRow >= p->capacity)
        return WT_REPORT(t, "Invalid Input Parameter!");
    const tdWtColumnRec& c = p->cols[col];
    int n = WtTypeKeySize((int)c.type);
    if (n < 0) return -1;
    int count = 0;
    const int* map = WtDisplayMap(t, p, &count);
    if (count > t->displayed) count = t->displayed;
    int start = 0;
    if (afterRow >= 0) {
        int at = -1;
        if (g_lastFind.t == t && g_lastFind.pane == pane && g_lastFind.pos >= 0 && g_lastFind.pos < count && map[g_lastFind.pos] == afterRow)
            at = g_lastFind.pos;
        for (int i = 0; at < 0 && i < count; ++i) if (map[i] == afterRow) at = i;
        if (at < 0) return -1;
        start = at + 1;
    }
    for (int i = start; i < count; ++i) {
        if (WtCellEqualsKey(p, map[i], c, key, n)) {
            g_lastFind = {t, pane, i};
            return map[i];
        }
    }
    return -1;
}

int WtFindRow(tdWinTableRec* t, int pane, int col, const void* key) { return WtFindRowFrom(t, pane, -1, col, key); }

int WtFindRowByField(tdWinTableRec* t, int pane, int col, const void* key, int fieldId) {
    return WtFindNextRowByField(t, pane, -1, col, key, fieldId);
}

int WtFindNextRowByField(tdWinTableRec* t, int pane, int afterRow, int col, const void* key, int fieldId) {
    if (col == -1) col = WtFindColumn(t, fieldId, 1);
    if (col < 0) return -1;
    return WtFindRowFrom(t, pane, afterRow, col, key);
}

// ---- Colour indexes and pairs ----
int WtGetColorIndex(tdWinTableRec* t, int index, tdWtColorIndexRec* out) {
    if (!t || index < 0 || index > 63 || !out || !(t->colorIndex[index].flags & 0x1)) return WT_ERR_RANGE;
    *out = t->colorIndex[index];
    return 0;
}

int WtSetColorIndex(tdWinTableRec* t, int index, const tdWtColorIndexRec* entry) {
    static int depth = 0;
    if (!t || index < 0 || index > 63) return WT_ERR_RANGE;
    if (entry) {
        t->colorIndex[index] = *entry;
        t->colorIndex[index].flags |= 0x1;
    } else memset(&t->colorIndex[index], 0, sizeof t->colorIndex[index]);
    t->repaintPending = 1;
    WtPassOn(t, depth, [&](tdWinTableRec* o) { WtSetColorIndex(o, index, entry); });
    return 0;
}

int WtSetColorIndexColors(tdWinTableRec* t, int index, COLORREF text, COLORREF back) {
    static int depth = 0;
    if (!t || index < 0 || index > 63) return WT_ERR_RANGE;
    tdWtColorIndexRec& e = t->colorIndex[index];
    if (text != (COLORREF)-1) e.text = text;
    if (back != (COLORREF)-1) e.back = back;
    e.flags |= 0x1;
    t->repaintPending = 1;
    WtPassOn(t, depth, [&](tdWinTableRec* o) { WtSetColorIndexColors(o, index, text, back); });
    return 0;
}

int WtGetColorIndexColor(tdWinTableRec* t, int index, int which) {
    if (!t || index < 0 || index > 63) return -1;
    return (int)(which ? t->colorIndex[index].back : t->colorIndex[index].text);
}

static COLORREF* WtPairOf(tdWinTableRec* t, int code) {
    if (code < WT_COLOR_ALTROWS || code > WT_COLOR_SUMMARY) return nullptr;
    if (code == WT_COLOR_DEFAULT) return &t->colorIndex[0].text;   // text and back are adjacent
    return t->pairs[code - WT_COLOR_ALTROWS];
}

int WtGetColorPair(tdWinTableRec* t, int code, COLORREF* pair) {
    COLORREF* pr = WtPairOf(t, code);
    if (!pr) return -1;
    if (pair) { pair[0] = pr[0]; pair[1] = pr[1]; }
    return (int)pr[0];
}

int WtSetColorPair(tdWinTableRec* t, int code, int mode, INT_PTR value, int value2) {
    static int depth = 0;
    COLORREF* pr = WtPairOf(t, code);
    if (!pr) return -1;
    COLORREF next[2];
    switch (mode) {
    case 0:
        if (!value || value2 != 0) return -1;
        memcpy(next, reinterpret_cast<const COLORREF*>(value), sizeof next);
        break;
    case 1:
        if (value2 != 0) return -1;
        next[0] = (COLORREF)value; next[1] = pr[1];
        break;
    case 2:
        next[0] = (COLORREF)value; next[1] = (COLORREF)value2;
        break;
    default:
        return -1;
    }
    HPEN* pen = code == WT_COLOR_FOCUSRECT ? &t->focusPen : code == WT_COLOR_PANESEP ? &t->sepPen : code == WT_COLOR_GRID ? &t->gridPen : nullptr;
    if (next[0] != pr[0] || next[1] != pr[1] || (pen && !*pen)) {
        if (pen) {
            int width = code == WT_COLOR_FOCUSRECT ? 1 : code == WT_COLOR_PANESEP ? 3 : 0;
            HPEN np = WtCachedPen(PS_SOLID, width, next[0]);
            if (!np) return -1;
            WtGdiRelease(*pen);
            *pen = np;
        }
        pr[0] = next[0];
        pr[1] = next[1];
        t->repaintPending = 1;
    }
    int r = 0;
    WtPassOn(t, depth, [&](tdWinTableRec* o) { if (WtSetColorPair(o, code, 2, next[0], (int)next[1]) < 0) r = -1; });
    return r;
}

int WtSetColorPageOption1(tdWinTableRec* t, int value) {
    if (!t) return -1;
    t->colorPageOption1 = (uint8_t)value;
    WtForEachLinked(t, [&](tdWinTableRec* o) { o->colorPageOption1 = (uint8_t)value; });
    return 0;
}

int WtSetColorPageOption2(tdWinTableRec* t, int value) {
    if (!t) return -1;
    t->colorPageOption2 = (uint8_t)value;
    WtForEachLinked(t, [&](tdWinTableRec* o) { o->colorPageOption2 = (uint8_t)value; });
    return 0;
}

int WtEnableColorSetup(tdWinTableRec* t, int enabled, const char* text1, const char* text2) {
    if (!t) return -1;
    t->colorSetup = enabled ? 1 : 0;
    if (text1 && *text1) { char* d = WtDupText(text1); if (d) { free(t->colorText1); t->colorText1 = d; } }
    if (text2 && *text2) { char* d = WtDupText(text2); if (d) { free(t->colorText2); t->colorText2 = d; } }
    return 0;
}
