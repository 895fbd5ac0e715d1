// WinTblFilter: per-column filter texts compiled into filter entries, the row test, and the
// display list built from it (shared by the tables of a link ring).
// Rule kept on purpose: texts compare bytes case-sensitively.
// At most 64 columns of a pane filter: the texts of further columns stay stored but are not
// compiled, so the entry count never exceeds the 64 entries that exist.
#include "WinTblInt.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

namespace {
enum { OP_GT = 6, OP_LT = 7, OP_GE = 8, OP_LE = 9, OP_NE = 10, OP_EQ = 11, OP_BAD = 12 };

bool IsTextType(uint32_t type) { return type == WT_TYPE_CHARS || type == WT_TYPE_STRPTR || type == WT_TYPE_CHARS2; }
bool IsFilterType(uint32_t type) {
    switch (type) {
    case WT_TYPE_INT: case WT_TYPE_DATE: case WT_TYPE_FLOAT: case WT_TYPE_PRICE: case WT_TYPE_DOUBLE:
    case WT_TYPE_TIME: case WT_TYPE_CHARS: case WT_TYPE_STRPTR: case WT_TYPE_CHARS2: case WT_TYPE_PAIR:
        return true;
    default:
        return false;
    }
}

int ReadOperator(const char** text) {
    const char* s = *text;
    char op[32];
    size_t n = 0;
    for (;;) {
        if (*s == '<' || *s == '=' || *s == '>') { if (n < sizeof op - 1) op[n++] = *s; ++s; }
        else if (s[0] == '!' && s[1] == '=') { if (n < sizeof op - 2) { op[n++] = '!'; op[n++] = '='; } s += 2; }
        else if (_strnicmp(s, "Not ", 4) == 0) { if (n < sizeof op - 4) { memcpy(op + n, "Not ", 4); n += 4; } s += 4; }
        else break;
    }
    op[n] = 0;
    while (*s == ' ') ++s;
    *text = s;
    if (n == 0) return OP_EQ;
    static const struct { const char* text; int code; } table[] = {
        {">", OP_GT}, {"<", OP_LT}, {">=", OP_GE}, {"<=", OP_LE}, {"<>", OP_NE}, {"!=", OP_NE},
        {"Not ", OP_NE}, {"=", OP_EQ}, {"==", OP_EQ},
    };
    for (const auto& e : table) if (_stricmp(op, e.text) == 0) return e.code;
    return OP_EQ;
}

void RemoveChars(char* s, char c) {
    char* d = s;
    for (; *s; ++s) if (*s != c) *d++ = *s;
    *d = 0;
}

bool Holds(int op, int d) {
    switch (op) {
    case OP_GT: return d > 0;
    case OP_LT: return d < 0;
    case OP_GE: return d >= 0;
    case OP_LE: return d <= 0;
    case OP_NE: return d != 0;
    case OP_EQ: return d == 0;
    default: return false;
    }
}

int Sign64(int64_t v) { return v < 0 ? -1 : v > 0; }

void FreeEntry(tdWtFilterEntry& e) {
    free(e.values);
    free(e.ops);
    free(e.pairFlags);
    memset(&e, 0, sizeof e);
}
}

void WtFreeFilters(tdWtPaneRec* p) {
    if (!p || !p->filters) return;
    for (int i = 0; i < WT_MAX_FILTERS; ++i) FreeEntry(p->filters[i]);
    free(p->filters);
    p->filters = nullptr;
    p->filterCount = 0;
}

static bool WtCompileColumn(tdWinTableRec* t, tdWtColumnRec& c, int col, tdWtFilterEntry& e) {
    char* copy = WtDupText(c.filterText);
    if (!copy) return false;
    // Conditions, split at ';' with empty pieces dropped.
    int count = 0;
    char* parts[512];
    for (char* s = strtok(copy, ";"); s && count < 512; s = strtok(nullptr, ";")) parts[count++] = s;
    e.column = col;
    e.offset = (int)c.offset;
    e.type = (int)c.type;
    e.firstOp = OP_EQ;
    e.count = count;
    e.ops = static_cast<int*>(WtHeapAlloc(t, count ? count : 1, sizeof(int)));
    e.pairFlags = static_cast<int*>(WtHeapAlloc(t, count ? count : 1, sizeof(int)));
    size_t stride = 1;
    if (IsTextType(c.type)) {
        for (int k = 0; k < count; ++k) {
            const char* v = parts[k];
            ReadOperator(&v);
            while (*v == ' ') ++v;
            if (strlen(v) + 1 > stride) stride = strlen(v) + 1;
        }
        e.values = WtHeapAlloc(t, count ? count : 1, stride);
    } else e.values = WtHeapAlloc(t, count ? count : 1, 8);
    e.stride = (int)stride;
    if (!e.ops || !e.pairFlags || !e.values) {
        free(copy);
        FreeEntry(e);
        return false;
    }
    bool factor = (c.flags & WT_CF_FACTOR) && c.scale != 0.0;
    for (int k = 0; k < count; ++k) {
        const char* v = parts[k];
        int op = ReadOperator(&v);
        char value[256];
        WtCopyText(value, v, sizeof value);
        uint8_t* slot = static_cast<uint8_t*>(e.values) + (size_t)k * (IsTextType(c.type) ? stride : 8);
        switch (c.type) {
        case WT_TYPE_INT: case WT_TYPE_TIME: case WT_TYPE_DATE: {
            int64_t n;
            if (c.type == WT_TYPE_DATE) {
                WtParseDate(value, sizeof value, c.dateFormat);
                n = atoi(value);
            } else {
                RemoveChars(value, c.type == WT_TYPE_TIME ? ':' : ',');
                n = strtoll(value, nullptr, 10);
                if (n > INT32_MAX) n = INT32_MAX;
                if (n < INT32_MIN) n = INT32_MIN;
            }
            int32_t i = (int32_t)n;
            if (factor && c.type == WT_TYPE_INT) i = (int32_t)(i / c.scale);
            memcpy(slot, &i, 4);
            break;
        }
        case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
            RemoveChars(value, ',');
            float f = (float)strtod(value, nullptr);
            if (factor) f = (float)(f / c.scale);
            memcpy(slot, &f, 4);
            break;
        }
        case WT_TYPE_DOUBLE: {
            RemoveChars(value, ',');
            double d = strtod(value, nullptr);
            if (factor) d /= c.scale;
            memcpy(slot, &d, 8);
            break;
        }
        case WT_TYPE_PAIR: {
            const char* dash = strchr(value, '-');
            uint64_t pv;
            if (dash && dash != value) {
                pv = ((uint64_t)(uint32_t)strtoul(value, nullptr, 10) << 32) | (uint32_t)strtoul(dash + 1, nullptr, 10);
                e.pairFlags[k] = 0;
            } else {
                pv = (uint32_t)strtoul(value, nullptr, 10);
                e.pairFlags[k] = 1;
            }
            memcpy(slot, &pv, 8);
            break;
        }
        default: {   // texts
            const char* s = value;
            while (*s == ' ') ++s;
            size_t n = strlen(s);
            memcpy(slot, s, n + 1);
            bool contains = n >= 2 && s[0] == '*' && s[n - 1] == '*';
            bool ends = !contains && n >= 1 && s[0] == '*';
            if ((contains || ends) && op != OP_NE && op != OP_EQ) op = OP_BAD;
            break;
        }
        }
        e.ops[k] = op;
    }
    if (count > 0) {
        e.firstOp = e.ops[0];
        if (IsTextType(c.type)) e.first.s = static_cast<const char*>(e.values);
        else memcpy(&e.first, e.values, 8);
    }
    free(copy);
    return true;
}

int WtBuildFilters(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    t->filterRebuild = 0;
    WtFreeFilters(p);
    int order = 0;
    for (int i = 0; i < p->colCount; ++i) {
        tdWtColumnRec& c = p->cols[i];
        c.filterOrder = 0;
        if (!c.filterText) continue;
        bool blank = true;
        for (const char* s = c.filterText; *s; ++s) if (!isspace((unsigned char)*s)) blank = false;
        size_t n = strlen(c.filterText);
        // A trailing '*' is a prefix pattern for texts only; elsewhere the filter goes (and the
        // column is left out of this compile as well).
        if (blank || (!IsTextType(c.type) && n && c.filterText[n - 1] == '*')) {
            free(c.filterText);
            c.filterText = nullptr;
            c.quickFilterActive = 0;
            continue;
        }
        if (!IsFilterType(c.type)) continue;
        if (p->filterCount >= WT_MAX_FILTERS) continue;
        if (!p->filters) {
            p->filters = static_cast<tdWtFilterEntry*>(WtHeapAlloc(t, WT_MAX_FILTERS, sizeof(tdWtFilterEntry)));
            if (!p->filters) return -1;
        }
        if (!WtCompileColumn(t, c, i, p->filters[p->filterCount])) continue;
        c.filterOrder = ++order;
        ++p->filterCount;
    }
    return p->filterCount;
}

static int WtTextCompare(const char* cell, const char* cond) {
    size_t n = strlen(cond);
    if (n >= 2 && cond[0] == '*' && cond[n - 1] == '*') {
        char inner[1025];
        size_t m = n - 2 < sizeof inner - 1 ? n - 2 : sizeof inner - 1;
        memcpy(inner, cond + 1, m);
        inner[m] = 0;
        return strstr(cell, inner) ? 0 : 1;
    }
    if (n >= 1 && cond[0] == '*') {
        size_t len = strlen(cell);
        return (len >= n - 1 && strcmp(cell + len - (n - 1), cond + 1) == 0) ? 0 : 1;
    }
    if (n >= 1 && cond[n - 1] == '*') {
        int c = strncmp(cell, cond, n - 1);
        return c < 0 ? -1 : c > 0;
    }
    int c = strcmp(cell, cond);
    return c < 0 ? -1 : c > 0;
}

static bool WtEntryPasses(tdWinTableRec* t, const tdWtPaneRec* p, const tdWtFilterEntry& e, const uint8_t* row) {
    const tdWtColumnRec& c = p->cols[e.column];
    const uint8_t* cell = row + e.offset;
    bool pass = false;
    for (int k = 0; k < e.count; ++k) {
        int op = e.ops[k];
        if (op == OP_BAD) { pass = false; continue; }
        const uint8_t* v = static_cast<const uint8_t*>(e.values) + (size_t)k * (IsTextType(c.type) ? e.stride : 8);
        int d = 0;
        switch (c.type) {
        case WT_TYPE_INT: case WT_TYPE_TIME: {
            int32_t a, b;
            memcpy(&a, cell, 4);
            memcpy(&b, v, 4);
            d = Sign64((int64_t)a - b);
            break;
        }
        case WT_TYPE_DATE: {
            int32_t a, b;
            memcpy(&a, cell, 4);
            memcpy(&b, v, 4);
            d = WtCompareDate(c.dateFormat, b, a);
            d = d < 0 ? -1 : d > 0;
            break;
        }
        case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
            float a, b;
            memcpy(&a, cell, 4);
            memcpy(&b, v, 4);
            d = a > b + c.rounding ? 1 : a < b - c.rounding ? -1 : 0;
            break;
        }
        case WT_TYPE_DOUBLE: {
            double a, b;
            memcpy(&a, cell, 8);
            memcpy(&b, v, 8);
            d = a > b + c.rounding ? 1 : a < b - c.rounding ? -1 : 0;
            break;
        }
        case WT_TYPE_PAIR: {
            uint64_t a, b;
            memcpy(&a, cell, 8);
            memcpy(&b, v, 8);
            uint32_t lead = (uint32_t)(a >> 32), trail = (uint32_t)a;
            if (!(c.flags & WT_CF_PAIRWHOLE)) lead %= 10000;
            uint32_t flead = (uint32_t)(b >> 32), ftrail = (uint32_t)b;
            if (e.pairFlags[k]) lead = flead = 0;
            uint64_t x = ((uint64_t)lead << 32) | trail, y = ((uint64_t)flead << 32) | ftrail;
            d = x < y ? -1 : x > y;
            break;
        }
        default: {   // texts
            char text[1025];
            if (c.type == WT_TYPE_STRPTR) {
                const char* s;
                memcpy(&s, cell, sizeof s);
                if (!s) continue;   // a pointer cell without text never passes
                WtCopyText(text, s, sizeof text);
            } else WtCopyText(text, reinterpret_cast<const char*>(cell), c.dataLength + 1 < sizeof text ? c.dataLength + 1 : sizeof text);
            d = WtTextCompare(text, reinterpret_cast<const char*>(v));
            break;
        }
        }
        if (Holds(op, d)) pass = true;
    }
    (void)t;
    return pass;
}

int WtFilterRow(tdWinTableRec* t, int pane, const void* rowBuf, int exemptEdited) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !rowBuf) return 1;
    for (int i = 0; i < p->filterCount; ++i) {
        const tdWtFilterEntry& e = p->filters[i];
        if (exemptEdited && t->editing && t->edit.pane == pane && t->edit.col == e.column) continue;
        if (!WtEntryPasses(t, p, e, static_cast<const uint8_t*>(rowBuf))) return 0;
    }
    return 1;
}

int WtFilterTestRow(tdWinTableRec* t, int pane, const void* rowBuf) { return WtFilterRow(t, pane, rowBuf, 0); }

static bool WtInList(const tdWtPaneRec* p, int row, int count) {
    for (int i = 0; i < count; ++i) if (p->display[i] == row) return true;
    return false;
}

static void WtShowTreeRow(tdWinTableRec* t, tdWtPaneRec* p, int row, int* count) {
    tdWtRowStateRec* rs = WtState(p, row);
    if (rs->parent >= 0 && rs->parent < p->capacity && !WtInList(p, rs->parent, *count)) WtShowTreeRow(t, p, rs->parent, count);
    rs->filterShown = 1;
    rs->collapsed = 0;
    if (!WtInList(p, row, *count) && *count < p->capacity) p->display[(*count)++] = row;
}

int WtAddDisplayRow(tdWinTableRec* t, int pane, int row, int* count) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !count || !p->display || row < 0 || row >= p->capacity) return -1;
    if (pane == 0 && (t->style & (WT_STYLE_TREEFILTERCHILD | WT_STYLE_TREEFILTERTOP))) {
        WtShowTreeRow(t, p, row, count);
        return *count;
    }
    if (!WtInList(p, row, *count) && *count < p->capacity) p->display[(*count)++] = row;
    return *count;
}

static void WtFixTreeAfterFilter(tdWinTableRec* t, tdWtPaneRec* p) {
    for (int i = 0; i < p->displayCount; ++i) {
        tdWtRowStateRec* rs = WtState(p, p->display[i]);
        if (rs->firstChild >= 0) rs->collapsed = 0;
    }
    if (p->displayCount == 1 && WtState(p, p->display[0])->firstChild < 0) WtState(p, p->display[0])->lineMask = 0;
    (void)t;
}

int WtApplyFilter(tdWinTableRec* t, int pane) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return -1;
    const uint32_t treeBits = t->style & (WT_STYLE_TREEFILTERCHILD | WT_STYLE_TREEFILTERTOP);
    if (t->filterRebuild) {
        WtBuildFilters(t, pane);
        t->filterActive = ((p->filterCount > 0 || (t->options & WT_OPT_QUICKFILTER)) && !treeBits) ? 1 : 0;
    }
    int count;
    if ((t->style & WT_STYLE_TREE) && !t->filterActive) {
        count = WtCountTreeRows(t, t->firstTreeRow, 0);
        if (count < 0) return -1;
    } else count = t->panes[0]->rowCount;
    bool filtering = (t->options & WT_OPT_QUICKFILTER) && t->behaviour[4];
    if (!filtering && !t->alwaysFilter) {
        t->displayed = count;
        WtUpdateDisplaySwitch(t);
        return count;
    }
    // One filter for the ring: the first table (in ring order) that has one owns it.
    if (t->linkCount > 1 && t->filterOwner < 0) {
        int owner = -1;
        for (int k = 0; k < t->linkCount; ++k) {
            tdWinTableRec* o = t->ring[k];
            if (!o || o->paneCount < 1) continue;
            tdWtPaneRec* q = o->panes[0];
            bool has = false;
            for (int c = 0; c < q->colCount; ++c) if (q->cols[c].filterText) has = true;
            if (!has) continue;
            if (owner < 0) owner = k;
            else {
                for (int c = 0; c < q->colCount; ++c) { free(q->cols[c].filterText); q->cols[c].filterText = nullptr; }
                o->filterRebuild = 1;
            }
        }
        if (owner >= 0) for (int k = 0; k < t->linkCount; ++k) if (t->ring[k]) t->ring[k]->filterOwner = owner;
    }
    if (t->linkCount > 1 && t->filterOwner >= 0 && t->filterOwner < t->linkCount && t->ring[t->filterOwner] && t->ring[t->filterOwner] != t) {
        tdWinTableRec* o = t->ring[t->filterOwner];
        WtBuildFilters(o, 0);
        tdWtPaneRec* q = o->panes[0];
        tdWtPaneRec* p0 = t->panes[0];
        if (q->filterCount > 0) {
            o->filterActive = 1;
            WtApplyFilter(o, 0);
            int n = o->displayed;
            if (n > p0->capacity) n = p0->capacity;
            if (p0->display && q->display) memcpy(p0->display, q->display, n * sizeof(int));
            t->listFromLink = 1;
            p0->displayCount = n;
            t->displayed = n;
            WtUpdateDisplaySwitch(t);
            if (!t->alwaysFilter) return n;
        } else {
            t->listFromLink = 0;
            if (!t->alwaysFilter) {
                t->displayed = count;
                WtUpdateDisplaySwitch(t);
                return count;
            }
        }
    }
    if (p->filterCount == 0 && !t->filterActive) {
        t->listFromLink = 0;
        t->displayed = count;
        WtUpdateDisplaySwitch(t);
        return count;
    }
    if (p->rowCount == 0) {
        p->displayCount = 0;
        t->displayed = 0;
        WtUpdateDisplaySwitch(t);
        return 0;
    }
    int n = 0;
    bool changed = false;
    for (int r = 0; r < p->rowCount; ++r) {
        int slot = p->natural[r];
        tdWtRowStateRec* rs = WtState(p, slot);
        bool show;
        if (t->filterActive && (rs->change & 0x80)) show = false;
        else if ((rs->state & WT_RS_ALWAYS) || ((rs->state & WT_RS_TITLE) && !(t->style & WT_STYLE_IGNORELABELS))) show = true;
        else if (rs->state & WT_RS_TITLE) show = false;
        else if (!filtering) show = true;
        else if (treeBits == WT_STYLE_TREEFILTERCHILD && rs->parent < 0) show = false;
        else if (treeBits == WT_STYLE_TREEFILTERTOP && rs->parent >= 0) show = false;
        else show = WtFilterTestRow(t, pane, WtRowBuf(p, slot)) != 0;
        if (show) {
            if (!rs->filterShown) changed = true;
            rs->filterShown = 1;
            WtAddDisplayRow(t, pane, slot, &n);
        } else {
            if (rs->filterShown) changed = true;
            rs->filterShown = 0;
        }
    }
    p->displayCount = n;
    t->displayed = n;
    if (changed) {
        for (int i = 0; i < t->paneCount; ++i)
            for (int r = 0; r < t->panes[i]->capacity; ++r) WtState(t->panes[i], r)->state &= ~WT_RS_SELECTED;
        t->selRows = 0;
    }
    if (treeBits && n > 0 && pane == 0) WtFixTreeAfterFilter(t, p);
    WtUpdateDisplaySwitch(t);
    return n;
}

int WtClearFilterTexts(tdWinTableRec* t) {
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p) return -1;
    for (int c = 0; c < p->colCount; ++c) {
        free(p->cols[c].filterText);
        p->cols[c].filterText = nullptr;
        p->cols[c].quickFilterActive = 0;
    }
    p->filterCount = 0;
    t->filterRebuild = 1;
    return 0;
}

int WtClearLinkedFilterTexts(tdWinTableRec* t) {
    if (!t) return -1;
    WtForEachLinked(t, [](tdWinTableRec* o) { WtClearFilterTexts(o); });
    for (int k = 0; k < t->linkCount; ++k) {
        if (!t->ring[k]) continue;
        t->ring[k]->filterOwner = t->linkPlace;
        t->ring[k]->relayout = 1;
        t->ring[k]->repaintPending = 1;
    }
    return 0;
}

int WtSetColumnFilter(tdWinTableRec* t, int pane, int col, const char* text, int notify) {
    if (!t) return -1;
    if (col < 0) return WT_REPORT(t, "Invalid Input Parameter!");
    tdWtPaneRec* p0 = WtPane(t, 0);
    if (!p0 || p0->colCount <= 0 || col >= p0->colCount) return -1;
    tdWtColumnRec& c = p0->cols[col];
    const char* now = c.filterText ? c.filterText : "";
    const char* next = text ? text : "";
    if (strcmp(now, next) == 0) return 0;
    if (*next) {
        size_t n = strlen(next);
        if (c.filterText && strlen(c.filterText) >= n) memcpy(c.filterText, next, n + 1);
        else {
            char* d = WtDupText(next);
            if (!d) {
                WtNotifyCommand(t, WTN_NOMEMORY);
                return -1;
            }
            free(c.filterText);
            c.filterText = d;
        }
    } else {
        free(c.filterText);
        c.filterText = nullptr;
    }
    c.quickFilterActive = *next ? 1 : 0;
    t->filtersChanged = 1;
    t->filterRebuild = 1;
    WtApplyFilter(t, pane);
    t->repaintPending = 1;
    if (notify) {
        WtNotifyCommand(t, WTN_FILTERCHANGED);
    }
    return 0;
}
