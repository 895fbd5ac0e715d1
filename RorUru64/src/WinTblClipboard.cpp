// WinTblClipboard: cells to the Windows clipboard as text and text pasted into a column. Clipboard
// text: cells separated by a TAB, each row ended by CR LF, one NUL at the end; cells are their
// display texts.
// Paste rules kept on purpose: every separator acts, also after an empty token ("a TAB TAB b"
// puts b two panes on, as spreadsheet text means); rows are appended only for a token to store,
// so a final CR LF adds none; a token of lower-case letters only is stored in capitals.
#include "WinTblInt.h"

#include <ctype.h>
#include <stdlib.h>

#include <string>
#include <utility>

namespace {

tdWtColumnRec* ColumnAt(tdWtPaneRec* p, int pos) {
    if (!p || pos < 0 || pos >= p->colCount) return nullptr;
    int ci = p->cols[pos].order;
    return ci >= 0 && ci < p->colCount ? &p->cols[ci] : nullptr;
}

void AppendCell(tdWinTableRec* t, std::string& out, tdWtPaneRec* p, int row, const tdWtColumnRec& c) {
    char text[1100];
    if (row >= 0 && row < p->capacity) WtFormatCell(t, text, WtCell(p, row, &c), &c, WtCellExtra(p, row, (int)(&c - p->cols)));
    else text[0] = 0;
    out += text;
    out += '\t';
}

void EndRow(std::string& out) {
    if (!out.empty() && out.back() == '\t') out.pop_back();
    out += "\r\n";
}

// Puts the text on the clipboard for the table window; -1 (clipboard unchanged) when the memory
// or the clipboard cannot be had.
int PutText(tdWinTableRec* t, const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return -1;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return -1;
    }
    memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(t->hwnd)) {
        GlobalFree(block);
        return -1;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, block)) {
        CloseClipboard();
        GlobalFree(block);
        return -1;
    }
    CloseClipboard();
    return 0;
}

void RemoveCommas(char* s) {
    char* d = s;
    for (; *s; ++s) if (*s != ',') *d++ = *s;
    *d = 0;
}

// Stores one token into a cell by the column's type.
void StoreToken(tdWinTableRec* t, tdWtPaneRec* p, int row, int ci, char* token) {
    const tdWtColumnRec& c = p->cols[ci];
    uint8_t* cell = WtCell(p, row, &c);
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_TIME: case WT_TYPE_CHECK: {
        if (c.type == WT_TYPE_INT) RemoveCommas(token);
        int32_t v = (int32_t)strtol(token, nullptr, 10);
        memcpy(cell, &v, 4);
        break;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
        RemoveCommas(token);
        float v = (float)strtod(token, nullptr);
        memcpy(cell, &v, 4);
        break;
    }
    case WT_TYPE_DOUBLE: {
        RemoveCommas(token);
        double v = strtod(token, nullptr);
        memcpy(cell, &v, 8);
        break;
    }
    case WT_TYPE_CHARS: case WT_TYPE_CHARS2: {
        bool lower = *token != 0;
        for (const char* s = token; *s; ++s) if (!islower((unsigned char)*s)) lower = false;
        if (lower) WtStrUpper(token);
        WtCopyText(reinterpret_cast<char*>(cell), token, c.dataLength);
        break;
    }
    case WT_TYPE_PAIR: {
        const char* dash = strchr(token, '-');
        if (!dash) return;
        uint64_t v = ((uint64_t)(uint32_t)strtoul(token, nullptr, 10) << 32) | (uint32_t)strtoul(dash + 1, nullptr, 10);
        memcpy(cell, &v, 8);
        break;
    }
    default: return;
    }
    WtMarkCellChanged(t, p, row, ci);
}

}  // namespace

int WtCopyBlock(tdWinTableRec* t, int allColumns) {
    if (!t) return -1;
    const tdWtCellPos s = t->selStart, e = t->selEnd;
    if (s.pane < 0) return 0;
    if (e.pane < 0 || e.pane >= t->paneCount || s.pane >= t->paneCount) return WT_REPORT(t, "Invalid pane!");
    if (t->geometryChanged) WtLayoutColumns(t);
    std::string out;
    if (t->style & WT_STYLE_ROWSELECT) {
        tdWtCellPos cell;
        for (int r = WtGetFirstSelected(t, &cell); r >= 0; r = WtGetNextSelected(t, &cell)) {
            const int pos = WtFindDisplayRow(t, cell.pane, cell.row);
            for (int pn = s.pane; pn <= e.pane; ++pn) {
                tdWtPaneRec* p = t->panes[pn];
                const int row = pn == cell.pane ? cell.row : WtGetRowAt(t, pn, pos);
                const int first = allColumns ? 0 : s.col, last = allColumns ? p->colCount - 1 : e.col;
                for (int j = first; j <= last; ++j) {
                    tdWtColumnRec* c = ColumnAt(p, j);
                    if (!c || c->left < 0) continue;
                    AppendCell(t, out, p, row, *c);
                }
            }
            EndRow(out);
        }
    } else {
        // The selected block: its rows in display order and, in each of its panes, the cells the
        // block holds (the first pane from the start column on, the last up to the end column).
        const int r1 = s.row < e.row ? s.row : e.row, r2 = s.row < e.row ? e.row : s.row;
        for (int pos = r1 < 0 ? 0 : r1; pos <= r2; ++pos) {
            for (int pn = s.pane; pn <= e.pane; ++pn) {
                tdWtPaneRec* p = t->panes[pn];
                const int row = WtGetRowAt(t, pn, pos);
                int first = pn == s.pane ? s.col : 0, last = pn == e.pane ? e.col : p->colCount - 1;
                if (s.pane == e.pane && first > last) std::swap(first, last);
                if (allColumns) first = 0, last = p->colCount - 1;
                for (int j = first < 0 ? 0 : first; j <= last; ++j) {
                    tdWtColumnRec* c = ColumnAt(p, j);
                    if (!c || c->left < 0) continue;
                    AppendCell(t, out, p, row, *c);
                }
            }
            EndRow(out);
        }
    }
    return PutText(t, out);
}

int WtCopyToClipboard(tdWinTableRec* t, int visibleOnly, int selectedOnly) {
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p) return -1;
    if (!p->cols || p->colCount <= 0) return WT_REPORT(t, "Null pCfg ptr!");
    const int r1 = t->selStart.row < t->selEnd.row ? t->selStart.row : t->selEnd.row;
    const int r2 = t->selStart.row < t->selEnd.row ? t->selEnd.row : t->selStart.row;
    std::string out;
    for (int pos = 0; pos < t->displayed; ++pos) {
        const int row = WtGetRowAt(t, 0, pos);
        if (row < 0 || row >= p->capacity) continue;
        if (selectedOnly && !(pos >= r1 && pos <= r2 && r1 >= 0) && !(WtState(p, row)->state & WT_RS_SELECTED)) continue;
        for (int j = 0; j < p->colCount; ++j) {
            const tdWtColumnRec& c = t->copyAsDisplayed ? p->cols[p->cols[j].order] : p->cols[j];
            if (c.flags & WT_CF_PRIVATE) continue;
            if ((c.flags & WT_CF_HIDDEN) && (t->copyAsDisplayed || visibleOnly)) continue;
            AppendCell(t, out, p, row, c);
        }
        EndRow(out);
    }
    return PutText(t, out);
}

int WtPasteText(tdWinTableRec* t, const char* text, int fieldId) {
    if (!t || !text) return -1;
    const int startPane = t->active.pane;
    tdWtPaneRec* p = WtPane(t, startPane);
    if (!p || t->active.row < 0 || !p->cols || p->colCount <= 0) return -1;
    int ci;
    if (fieldId >= 0) ci = WtFindColumn(t, fieldId, 0);
    else ci = t->active.col >= 0 && t->active.col < p->colCount ? p->cols[t->active.col].order : -1;
    if (ci < 0 || ci >= p->colCount || !(p->cols[ci].flags & WT_CF_EDIT)) return -1;
    if ((t->style & WT_STYLE_ROWBLOCK) || t->rowBlockMode) return -1;
    t->eventCell = {startPane, WtGetRowAt(t, startPane, t->active.row), ci};
    if (WtNotifyCommand(t, WTN_PASTING) != 0) return -1;
    int result = 0;
    int pane = startPane, pos = t->active.row;
    bool skipLine = false;   // a TAB found no pane to go to: the rest of its line goes
    std::string token;
    for (const char* s = text;; ++s) {
        const unsigned char ch = (unsigned char)*s;
        if (ch >= 32) {
            if (!skipLine) token += (char)ch;
            continue;
        }
        if (!token.empty()) {
            // The row must be displayed: empty rows are appended until it is.
            bool ok = true;
            while (pos >= t->displayed) {
                int slot = WtAddRow(t, pane, nullptr, WT_POS_END);
                if (slot < 0) { ok = false; break; }
                // A filtered table shows its rows through the display list: the new row joins it.
                if (t->displayList) {
                    tdWtPaneRec* q = t->panes[pane];
                    int n = q->displayCount;
                    WtAddDisplayRow(t, pane, slot, &n);
                    q->displayCount = n;
                }
            }
            int row = ok ? WtGetRowAt(t, pane, pos) : -1;
            if (!ok || row < 0) {
                result = -1;
                break;
            }
            std::string copy = token;
            StoreToken(t, t->panes[pane], row, ci, &copy[0]);
            token.clear();
        }
        if (ch == 0) break;
        if (ch == '\t' && !skipLine) {
            if (pane + 1 >= t->paneCount && WtAddPane(t, 1) < 0) skipLine = true;
            else ++pane;
        } else if (ch == '\r') {
            pane = startPane;
            ++pos;
            skipLine = false;
        }
    }
    WtNotifyCommand(t, WTN_PASTED);
    t->relayout = 1;
    t->repaintPending = 1;
    return result;
}

int WtPasteClipboard(tdWinTableRec* t) {
    if (!t || !IsClipboardFormatAvailable(CF_TEXT)) return -1;
    if (!OpenClipboard(t->hwnd)) return -1;
    std::string text;
    bool got = false;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* s = static_cast<const char*>(GlobalLock(h))) {
            text.assign(s, strnlen(s, GlobalSize(h)));
            got = true;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    if (!got) return -1;
    // The paste tells the owner (WTN_PASTED) and asks for the repaint itself.
    WtPasteText(t, text.c_str(), -1);
    return 0;
}
