// WinTblQuickFilter: the filter editor of the quick-filter row (a combo listing the column's
// distinct values) and the storing of its text as the column's filter.
// Rules a reader relies on:
// - The value list walks pane 0's rows in natural order: on a filtered table the display list
//   and the slots differ, and the first N slots are not the N displayed rows.
// - The 64-filter limit refuses a new filter only: a column that has one may change it.
#include "WinTblInt.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// Opens a combo box over a filter cell and turns its text into the column's filter.
// WtOpenFilterEditor creates the combo for the cell in t->edit, fills it through AddChoices or
// AddValues and keeps it in t->editWnd; WtStoreFilter reads that window back, so it needs the
// editor still open and t->edit unchanged. Both take the column from pane 0, and checkCombo
// switches both between a single-choice combo and a check list. Storing only raises flags and
// notifies; the rows are not filtered here.
int DateHook(HWND combo, const char* text, void* data) {
    // data is the int allocated by WtAddDateHook; without it the date format is 0.
    return WtDateComboInsert(combo, text, data ? *static_cast<int*>(data) : 0);
}

// Types not named here get no value list, so their combo holds only the " (All)" entry unless the
// column has choices or is a check column.
bool ListsValues(uint32_t type) {
    switch (type) {
    case WT_TYPE_INT: case WT_TYPE_FLOAT: case WT_TYPE_DOUBLE: case WT_TYPE_TIME: case WT_TYPE_CHARS:
    case WT_TYPE_STRPTR: case WT_TYPE_DATETIME: case WT_TYPE_PRICE: case WT_TYPE_DATE: case WT_TYPE_PAIR:
    case WT_TYPE_CHARS2: case WT_TYPE_HEX:
        return true;
    default:
        return false;
    }
}

void AddChoices(HWND combo, const char* list) {
    // Splits at tabs and skips empty parts: "Buy", two tabs and "Sell" add two items.
    for (const char* s = list; s && *s;) {
        const char* e = strchr(s, '\t');
        size_t n = e ? (size_t)(e - s) : strlen(s);
        char item[256];
        // n + 1 leaves room for the NUL; a part longer than 255 characters is cut.
        WtCopyText(item, s, n + 1 < sizeof item ? n + 1 : sizeof item);
        if (n) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        s += n;
        if (*s == '\t') ++s;
    }
}

void TooMany(HWND combo) {
    // Clears the values added so far together with " (All)", which is why that entry is added
    // again.
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" (All)"));
    SendMessageA(combo, CB_ADDSTRING, 1, reinterpret_cast<LPARAM>("Too many items to display."));
}

// The column's values, one item each, from the rows the filter cell may choose among.
void AddValues(tdWinTableRec* t, HWND combo, tdWtPaneRec* p, int ci, bool multi) {
    const tdWtColumnRec& c = p->cols[ci];
    // Tested before the walk, so a large table costs no cell formatting.
    if (t->displayed >= t->qfMaxRows) {
        TooMany(combo);
        return;
    }
    const uint32_t treeBits = t->style & (WT_STYLE_TREEFILTERCHILD | WT_STYLE_TREEFILTERTOP);
    const bool hasFilters = p->filterCount > 0;
    WtHookBeginAccess(t);
    int last = 0;
    for (int k = 0; k < p->rowCount; ++k) {
        if (last >= t->qfMaxItems) {
            // Leaves by break, not return, so that WtHookEndAccess still runs after the loop.
            TooMany(combo);
            break;
        }
        const int row = p->natural[k];
        tdWtRowStateRec* rs = WtState(p, row);
        if (t->style & WT_STYLE_TREE) {
            // With only the WT_STYLE_TREEFILTERCHILD bit, rows without children are skipped; with
            // only WT_STYLE_TREEFILTERTOP, rows that have children. With both bits or neither, no
            // row is skipped here.
            if (treeBits == WT_STYLE_TREEFILTERCHILD && rs->firstChild < 0) continue;
            if (treeBits == WT_STYLE_TREEFILTERTOP && rs->firstChild >= 0) continue;
        }
        const uint8_t* buf = WtRowBuf(p, row);
        // In a check list the column with filterOrder 1 takes values from all rows, its own
        // filtered-out ones included; otherwise they could not be chosen again.
        if (multi) {
            // Another column's values come from the rows the earlier filters leave.
            if (c.filterOrder != 1 && hasFilters && !WtFilterRow(t, 0, buf, 1)) continue;
        } else if (hasFilters && !WtFilterRow(t, 0, buf, 0)) {
            continue;
        }
        char text[1100];
        WtFormatCell(t, text, buf + c.offset, &c, WtCellExtra(p, row, ci));
        // Cuts the value to 128 characters before the blanks are trimmed; a value left empty is
        // not listed.
        text[128] = 0;
        WtStrTrim(text);
        if (!text[0]) continue;
        // In a check list, wParam 1 marks a value whose row carries 0x80, hidden by the filter.
        int r = (int)SendMessageA(combo, CB_ADDSTRING, (multi && (rs->change & 0x80)) ? 1 : 0, reinterpret_cast<LPARAM>(text));
        if (r > 0) last = r;
    }
    WtHookEndAccess(t);
}

// Text and active flag go together; filterOrder is left alone, and WtStoreFilter closes the gap in
// the numbering.
void DropFilterText(tdWtColumnRec& c) {
    free(c.filterText);
    c.filterText = nullptr;
    c.quickFilterActive = 0;
}

}  // namespace

int WtAddDateHook(tdWinTableRec* t, HWND combo, const tdWtColumnRec* c) {
    if (!t || !combo || !c) return -1;
    // On the heap because DateHook reads it at later insertions, after this call has returned.
    int* code = static_cast<int*>(malloc(sizeof(int)));
    if (!code) return -1;
    *code = c->dateFormat;
    return WtSetComboInsertHook(combo, DateHook, code);
}

int WtOpenFilterEditor(tdWinTableRec* t, const RECT* cell) {
    if (!t || !cell) return -1;
    tdWtPaneRec* p = WtPane(t, t->edit.pane);
    tdWtPaneRec* p0 = WtPane(t, 0);
    // The column is checked against pane 0 even if the edit cell lies in another pane, since the
    // record used below is pane 0's.
    if (!p || !p0 || t->edit.col < 0 || t->edit.col >= p0->colCount) return -1;
    const int ci = t->edit.col;
    tdWtColumnRec& c = p0->cols[ci];
    HDC dc = GetDC(t->hwnd);
    int fontH = t->rowHeight - 3;
    if (dc) {
        HGDIOBJ old = SelectObject(dc, WtTableFont(t));
        TEXTMETRICA tm;
        if (GetTextMetricsA(dc, &tm)) fontH = tm.tmHeight;
        if (old) SelectObject(dc, old);
        ReleaseDC(t->hwnd, dc);
    }
    const int cellH = cell->bottom - cell->top;
    // Centres the combo in the cell: height 20, font 13 and top 0 give (20 - 13 - 3) / 2 - 1 = 1.
    const int y = (cellH - fontH - 3) / 2 + cell->top - 1;
    const bool multi = t->checkCombo != 0;
    RECT client;
    GetClientRect(t->hwnd, &client);
    // The height of a drop-down combo includes its opened list: three quarters of the client area
    // for a check list, else five rows, so 95 pixels at row height 18.
    const int height = multi ? client.bottom * 3 / 4 : 5 * t->rowHeight + 5;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_AUTOHSCROLL | CBS_HASSTRINGS;
    // CBS_SORT would order dates as plain text, so date columns go without it and pass their
    // insertions through DateHook.
    if (c.type != WT_TYPE_DATE) style |= CBS_SORT;
    HINSTANCE inst = t->instance ? t->instance : GetModuleHandleA(nullptr);
    HWND combo = CreateWindowExA(WS_EX_DLGMODALFRAME, multi ? "WinTblCheckComboBox" : "WinTblComboBox", "", style, cell->left + 1, y,
                                 cell->right - cell->left + 12, height, t->hwnd, nullptr, inst, nullptr);
    if (!combo) return -1;
    if (c.type == WT_TYPE_DATE) WtAddDateHook(t, combo, &c);
    t->editWnd = combo;
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(WtTableFont(t)), 0);
    // Index -1 sets the height of the selection field, index 0 that of the list items.
    SendMessageA(combo, CB_SETITEMHEIGHT, (WPARAM)-1, t->rowHeight - 3);
    SendMessageA(combo, CB_SETITEMHEIGHT, 0, fontH);
    SetFocus(combo);
    t->editing = 1;
    if (!multi) {
        char text[256];
        WtCopyText(text, c.filterText ? c.filterText : "", sizeof text);
        SetWindowTextA(combo, text);
    }
    SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" (All)"));
    // A check column chooses between its two states, drawn as boxes.
    if (c.type == WT_TYPE_CHECK) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("0 (Unchecked)"));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1 (Checked)"));
    } else if (c.flags2 & 0x2) AddChoices(combo, c.choices);
    else if (ListsValues(c.type)) AddValues(t, combo, p0, ci, multi);
    // The check list gets its filter text only now, once the items it refers to are in the list.
    // The text read back becomes the window text, unless the reply is negative.
    if (multi) {
        SendMessageA(combo, WT_CCB_SETTEXT, 0, reinterpret_cast<LPARAM>(c.filterText ? c.filterText : ""));
        char back[4096];
        if (SendMessageA(combo, WT_CCB_GETTEXT, sizeof back, reinterpret_cast<LPARAM>(back)) >= 0) SetWindowTextA(combo, back);
    }
    return 0;
}

// Returns 0 even when a filter is refused, as the flags and the notification still follow; -1
// means no editor, a bad column or no memory for the text.
int WtStoreFilter(tdWinTableRec* t) {
    if (!t || !t->editWnd) return -1;
    tdWtPaneRec* p0 = WtPane(t, 0);
    if (!p0 || t->edit.col < 0 || t->edit.col >= p0->colCount) return -1;
    HWND combo = t->editWnd;
    tdWtColumnRec& c = p0->cols[t->edit.col];
    const bool multi = t->checkCombo != 0;
    if (t->linkCount > 1) WtClearLinkedFilterTexts(t);
    // The combo's text.
    char stack[1024];
    char* text = stack;
    // need includes the NUL: 1023 characters fit the stack buffer, 1024 need 1025 bytes and go to
    // the heap.
    int need = multi ? (int)SendMessageA(combo, WT_CCB_TEXTLENGTH, 0, 0) : GetWindowTextLengthA(combo) + 1;
    if (need > (int)sizeof stack) text = static_cast<char*>(WtHeapAlloc(t, need, 1));
    if (!text) return -1;
    // If the read fails, the text counts as empty, which clears the filter.
    text[0] = 0;
    if (multi) SendMessageA(combo, WT_CCB_GETTEXT, need, reinterpret_cast<LPARAM>(text));
    else GetWindowTextA(combo, text, need);
    // Taken before the text changes, to tell a new filter from a changed or removed one. An empty
    // text is never refused, so a filter can be cleared at the limit.
    const bool hadOrder = c.filterOrder > 0;
    bool refused = false;
    if (*text && !hadOrder && p0->filterCount >= WT_MAX_FILTERS) {
        refused = true;
        SetWindowTextA(combo, "");
        DropFilterText(c);
        char msg[64];
        snprintf(msg, sizeof msg, "Max. number of filters set cannot exceed %d", WT_MAX_FILTERS);
        MessageBoxA(t->hwnd, msg, "Error", MB_OK | MB_ICONERROR);
    } else if (*text && t->edit.pane != 0) {
        refused = true;
        SetWindowTextA(combo, "");
        DropFilterText(c);
        MessageBoxA(t->hwnd, "Filters can currently ONLY be applied to Pane 0.", " Warning ", MB_OK | MB_ICONWARNING);
    }
    if (!refused) {
        if (!*text) DropFilterText(c);
        else if (c.filterText && strlen(c.filterText) >= strlen(text)) {
            // The old text is at least as long, so its block is large enough: "50" can overwrite
            // "100-200".
            memcpy(c.filterText, text, strlen(text) + 1);
            c.quickFilterActive = 1;
        } else {
            // The copy is made before the old text is freed, so when memory runs out the previous
            // filter stays.
            char* d = WtDupText(text);
            if (d) {
                free(c.filterText);
                c.filterText = d;
                c.quickFilterActive = 1;
            } else WtNotifyCommand(t, WTN_NOMEMORY);
        }
    }
    if (text != stack) free(text);
    // The order of the column's filter among the pane's.
    const bool has = c.filterText && *c.filterText;
    // Check-list filters are numbered from 1 without gaps. Clearing number 2 of three turns 3 into
    // 2; a new filter beside two others gets 3. A single-choice filter just gets 1.
    if (multi) {
        if (hadOrder && !has) {
            const int gone = c.filterOrder;
            c.filterOrder = 0;
            for (int i = 0; i < p0->colCount; ++i)
                if (p0->cols[i].filterOrder > gone) --p0->cols[i].filterOrder;
        } else if (!hadOrder && has) {
            int n = 0;
            for (int i = 0; i < p0->colCount; ++i) if (p0->cols[i].filterOrder > 0) ++n;
            c.filterOrder = n + 1;
        }
    } else if (has) c.filterOrder = 1;
    t->filtersChanged = 1;
    t->filterRebuild = 1;
    t->filterActive = 1;
    t->relayout = 1;
    t->repaintPending = 1;
    // Sent last, so whoever receives it finds the text, the order and the flags already in place.
    WtNotifyCommand(t, WTN_FILTERCHANGED);
    return 0;
}
