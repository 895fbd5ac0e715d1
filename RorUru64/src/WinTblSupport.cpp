// WinTblSupport: notifications to the owner, the link ring, option and style setters, the font
// and its metrics, and the memory routines that tell the owner of a failure.
#include "WinTblInt.h"

#include <stdlib.h>

// ---- Notifications ----
int WtNotifyCommand(tdWinTableRec* t, int code) {
    if (!t) return 0;
    // The code goes in the high word and the control id in the low one: code 5 from control 1001
    // gives 0x000503E9.
    WPARAM wp = ((WPARAM)(code & 0xFFFF) << 16) | (WPARAM)(t->ctrlId & 0xFFFF);
    // A callback replaces the window message: the parent gets one or the other, and its answer is
    // returned unchanged.
    if (t->callback) return t->callback(t->parent, WM_COMMAND, wp, reinterpret_cast<LPARAM>(t->hwnd));
    if (!t->parent) return 0;
    return (int)SendMessageA(t->parent, WM_COMMAND, wp, reinterpret_cast<LPARAM>(t->hwnd));
}

// Fills the header fields and, for most codes, the cell under the mouse, then hands rec to the
// owner. Both the callback and SendMessageA finish before this returns, so rec can be a local of
// the caller.
int WtNotify(tdWinTableRec* t, int code, tdWtNotifyRec* rec) {
    if (!t || !rec) return 0;
    rec->hwndFrom = t->hwnd;
    rec->idFrom = (UINT_PTR)(UINT)t->ctrlId;
    rec->code = (UINT)code;
    rec->table = t;
    rec->userPtr = t->userPtr;
    // The editor's two records carry the edited cell, not the one under the mouse.
    bool ownCell = code == WTN_CELLDRAW || code == WTN_HEADERCHECK || code == WTN_CELLCHECK || code == 105 ||
                   code == WTN_EDITOPENED || code == WTN_EDITSTEP;
    // These two codes are never sent as a window message; without a callback they return 0.
    bool callbackOnly = code == WTN_PAINT || code == WTN_VSCROLL;
    if (!ownCell && !callbackOnly && t->paneCount > 0) {
        rec->pane = t->mouseCell.pane;
        rec->row = t->mouseCell.row;
        rec->col = t->mouseCell.col;
        rec->dispPane = t->mouseDisp.pane;
        rec->dispRow = t->mouseDisp.row;
        rec->dispCol = t->mouseDisp.col;
        tdWtPaneRec* p = (rec->pane >= 0 && rec->pane < t->paneCount) ? t->panes[rec->pane] : nullptr;
        // With no valid column under the mouse, fieldId keeps whatever the caller put there.
        if (p && rec->col >= 0 && rec->col < p->colCount) rec->fieldId = (int)p->cols[rec->col].fieldId;
    }
    WPARAM wp = ((WPARAM)(code & 0xFFFF) << 16) | (WPARAM)(t->ctrlId & 0xFFFF);
    if (t->callback) return t->callback(t->parent, WM_NOTIFY, wp, reinterpret_cast<LPARAM>(rec));
    if (callbackOnly || !t->parent) return 0;
    return (int)SendMessageA(t->parent, WM_NOTIFY, wp, reinterpret_cast<LPARAM>(rec));
}

// Reading consumes the value: a second call gives -1 until another command is stored.
int WtTakeMenuCommand(tdWinTableRec* t) {
    int id = t->lastMenuCommand;
    t->lastMenuCommand = -1;
    return id;
}

// Consumes the value like WtTakeMenuCommand, but here 0 means that nothing is waiting.
int WtTakeLastAction(tdWinTableRec* t) {
    int k = t->lastAction;
    t->lastAction = 0;
    return k;
}

// ---- Memory ----
void* WtHeapAlloc(tdWinTableRec* t, size_t count, size_t size) {
    // A zero count or size counts as a failure and notifies the owner, so callers with nothing to
    // allocate must skip the call, as WtSetSummaryItems does. calloc clears the block and rejects
    // a product that overflows.
    void* p = (count && size) ? calloc(count, size) : nullptr;
    if (!p) {
        WtTraceLine("WinTbl: out of memory (%u x %u)", (unsigned)count, (unsigned)size);
        WtNotifyCommand(t, WTN_NOMEMORY);
    }
    return p;
}

// The block is not cleared; WtComputeSummary zeroes it itself.
void* WtHeapAllocRaw(tdWinTableRec* t, size_t size) {
    void* p = size ? malloc(size) : nullptr;
    if (!p) WtNotifyCommand(t, WTN_NOMEMORY);
    return p;
}

// On null the old block is still allocated and still the caller's, also for size 0. Keep the old
// pointer until the result has been tested.
void* WtHeapRealloc(tdWinTableRec* t, void* block, size_t size) {
    void* p = size ? realloc(block, size) : nullptr;
    if (!p) WtNotifyCommand(t, WTN_NOMEMORY);
    return p;
}

void WtSetLastError(tdWinTableRec* t, int code) {
    if (t) t->lastError = code;
}

// ---- Link ring ----
int WtLinkTables(tdWinTableRec* t, int count, const HWND* windows) {
    if (!t || count < 0 || count > WT_MAX_LINKED || (count > 0 && !windows)) return -1;
    if (count == 0) {
        t->linkCount = 0;
        return 0;
    }
    // All windows are resolved before any record is written, so one unknown window returns -1 with
    // the existing links unchanged.
    tdWinTableRec* members[WT_MAX_LINKED] = {};
    for (int i = 0; i < count; ++i) {
        members[i] = WtFromWindow(windows[i]);
        if (!members[i]) return -1;
    }
    for (int i = 0; i < count; ++i) {
        tdWinTableRec* m = members[i];
        m->linkPlace = i;
        m->linkCount = count;
        // Each member holds the same ring in the same order, itself included: in a ring of A, B
        // and C, B has linkPlace 1 and ring[1] is B. Unused places are null.
        for (int j = 0; j < WT_MAX_LINKED; ++j) m->ring[j] = j < count ? members[j] : nullptr;
        m->filterOwner = -1;
    }
    return 0;
}

// ---- Options, style, font ----
int WtSetOptions(tdWinTableRec* t, int flags) {
    if (!t || flags < 0) return -1;
    uint32_t old = t->options;
    if (old != (uint32_t)flags) {
        t->options = (uint32_t)flags;
        t->relayout = 1;
        t->geometryChanged = 1;
    }
    // Runs even when this table already had the flags, since a linked one may differ. Only tables
    // whose options really change are laid out again.
    WtForEachLinked(t, [&](tdWinTableRec* o) {
        if (o->options != (uint32_t)flags) {
            o->options = (uint32_t)flags;
            o->relayout = 1;
            o->geometryChanged = 1;
        }
    });
    return (int)old;
}

// Replaces the whole style word of this table alone and returns the old one; WtModifyStyle is the
// way to change single bits or reach linked tables.
int WtSetStyle(tdWinTableRec* t, int flags) {
    if (!t || flags < 0) return -1;
    uint32_t old = t->style;
    t->style = (uint32_t)flags;
    // The layout shows the bars when they are needed; these bits only forbid them.
    if (t->hScroll && (t->style & WT_STYLE_NOHSCROLL)) ShowWindow(t->hScroll, SW_HIDE);
    if (t->vScroll && (t->style & WT_STYLE_NOVSCROLL)) ShowWindow(t->vScroll, SW_HIDE);
    t->relayout = 1;
    t->geometryChanged = 1;
    return (int)old;
}

int WtModifyStyle(tdWinTableRec* t, uint32_t mask, uint32_t bits, int allLinked) {
    if (!t) return 0;
    int changed = 0;
    auto apply = [&](tdWinTableRec* o, bool relayout) {
        // Bits under the mask are cleared, then the given ones set: style 0x4001 with mask 0x4000
        // and bits 0 becomes 0x0001.
        uint32_t s = bits | (o->style & ~mask);
        if (s != o->style) {
            o->style = s;
            changed = 1;
            if (relayout) o->relayout = 1;
        }
    };
    // Without allLinked the style changes but no layout is requested, so the caller must set
    // relayout itself, as WtApplyTablePage does.
    apply(t, allLinked != 0);
    if (allLinked) WtForEachLinked(t, [&](tdWinTableRec* o) { apply(o, true); });
    return changed;
}

// The fallback is a stock object, which needs no deleting.
HFONT WtTableFont(const tdWinTableRec* t) {
    return t && t->font ? t->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void WtUpdateTextMetrics(tdWinTableRec* t) {
    if (!t || !t->hwnd) return;
    HDC dc = GetDC(t->hwnd);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, WtTableFont(t));
    TEXTMETRICA tm;
    if (GetTextMetricsA(dc, &tm)) {
        t->avgCharWidth = tm.tmAveCharWidth;
        // Overwrites any other row height: a text height of 13 gives rows of 16 and a header of
        // 17.
        t->rowHeight = t->minRowHeight = tm.tmHeight + 3;
        t->headerHeight = tm.tmHeight + 4;
    }
    // The previous font goes back in before the DC is released.
    SelectObject(dc, old);
    ReleaseDC(t->hwnd, dc);
    t->geometryChanged = 1;
}

int WtSetFont(tdWinTableRec* t, const LOGFONTA* lf) {
    // Shared by nested calls: the action given to WtPassOn calls WtSetFont again, which reaches
    // WtPassOn with this same counter.
    static int depth = 0;
    if (!t || !lf) return -1;
    int result = 0;
    if (memcmp(lf, &t->logFont, sizeof *lf) != 0) {
        // The new font is obtained before the old one is released, so a failure keeps the table's
        // present font.
        HFONT f = WtCachedFont(lf);
        if (!f) result = -1;
        else {
            WtGdiRelease(t->font);
            t->font = f;
            t->logFont = *lf;
            // Must follow the assignment, because the metrics are read through WtTableFont.
            WtUpdateTextMetrics(t);
            t->relayout = 1;
            t->fitDirty = 1;
        }
    }
    // The linked tables take the font even when this one already had it.
    if (result == 0) WtPassOn(t, depth, [&](tdWinTableRec* o) { WtSetFont(o, lf); });
    return result;
}

// ---- Drawing helpers ----
void WtGradientFill(HDC dc, const RECT* rc, int kind, const COLORREF* pair) {
    if (!dc || !rc || !pair) return;
    // Kind 1 runs left to right and kind 2 top to bottom; any other value fills with the first
    // colour only.
    if (kind != 1 && kind != 2) {
        HBRUSH b = CreateSolidBrush(pair[0]);
        FillRect(dc, rc, b);
        DeleteObject(b);
        return;
    }
    int extent = kind == 1 ? rc->right - rc->left : rc->bottom - rc->top;
    if (extent <= 0) return;
    int r0 = GetRValue(pair[0]), g0 = GetGValue(pair[0]), b0 = GetBValue(pair[0]);
    int r1 = GetRValue(pair[1]), g1 = GetGValue(pair[1]), b1 = GetBValue(pair[1]);
    for (int s = 0; s < extent; ++s) {
        // The second colour is approached but not reached: from 0 to 100 over 4 pixels the steps
        // are 0, 25, 50, 75.
        COLORREF c = RGB(r0 + (r1 - r0) * s / extent, g0 + (g1 - g0) * s / extent, b0 + (b1 - b0) * s / extent);
        HBRUSH b = CreateSolidBrush(c);
        RECT line = *rc;
        if (kind == 1) { line.left = rc->left + s; line.right = line.left + 1; }
        else { line.top = rc->top + s; line.bottom = line.top + 1; }
        FillRect(dc, &line, b);
        DeleteObject(b);
    }
}

int WtGetTotalWidth(tdWinTableRec* t) {
    if (!t || t->paneCount < 1) return 0;
    tdWtPaneRec* p0 = t->panes[0];
    int total = 0;
    for (int i = 0; i < t->paneCount; ++i) {
        // Widths and flags come from the first pane for every pane, so the count is limited to the
        // columns it has. Two columns of 50 and 70 in three panes give 360.
        int n = t->panes[i]->colCount < p0->colCount ? t->panes[i]->colCount : p0->colCount;
        for (int c = 0; c < n; ++c) {
            const tdWtColumnRec& col = p0->cols[c];
            if (!(col.flags & (WT_CF_HIDDEN | WT_CF_PRIVATE)) && col.fieldId) total += (int)col.width;
        }
    }
    if (t->stateFlags & 0x2) total += 16;
    return total;
}

int WtPlaceDialog(tdWinTableRec* t, HWND dialog, RECT* out) {
    if (!t || !dialog) return -1;
    RECT dr, tr;
    GetWindowRect(dialog, &dr);
    GetWindowRect(t->hwnd, &tr);
    int w = dr.right - dr.left, h = dr.bottom - dr.top;
    POINT mouse;
    GetCursorPos(&mouse);
    MONITORINFO mi = {sizeof mi};
    // The limits come from the monitor under the mouse, which need not be the table's. cbSize has
    // to be set before this call.
    GetMonitorInfoA(MonitorFromPoint(mouse, MONITOR_DEFAULTTONEAREST), &mi);
    int top = tr.top + t->rowHeight;
    int left = tr.left;
    // Places the dialog by the focused row: row 3 with rows of 16, a header of 17 and no scrolling
    // gives 67 pixels below the table's top.
    if (t->focus.row >= 0) top = tr.top + t->focus.row * t->rowHeight + t->headerHeight - t->vOffset + 2;
    tdWtColumnRec* c = WtGetColumnRec(t, t->focus.pane, t->focus.col);
    if (c && c->left >= 0) left = tr.left + c->left + (int)c->width - t->hOffset + 2;
    if (left + w > mi.rcWork.right) {
        // When the dialog would pass the right edge it moves to the left of the focused column, or
        // back by its own width if there is none.
        left = c && c->left >= 0 ? tr.left + c->left - t->hOffset - w : left - w;
        if (left < 0) left = mi.rcWork.left + (mi.rcWork.right - mi.rcWork.left - w) / 2;
    }
    if (top + h + 18 > mi.rcWork.bottom) top = mi.rcWork.bottom - 18 - h;
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The last two fields carry width and height, not the right and bottom edges.
    if (out) *out = {left, top, w, h};
    return 0;
}
