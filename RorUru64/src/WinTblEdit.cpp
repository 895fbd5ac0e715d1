// WinTblEdit: the in-place cell editor (class "WinTblEdit", a superclass of "edit" with numeric
// filtering and the table's keys), the opening and ending of every in-place edit (cells, drop-down
// cells, row labels, the quick-filter row), the edit text of a cell and the spin step.
// Rules a reader relies on:
// - WtEndEdit clears the editing flag before it hides the editor and gives the focus back: the
//   editor commits on WM_KILLFOCUS, and with the flag still set every Escape would commit.
// - The row state an edit replaces with the 0x10 mark is kept per table, with a mark that it was
//   saved (0 is a state like any other); a cancel and a commit put it back.
#include "WinTblInt.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

tdWtPaneRec* EditPane(tdWinTableRec* t) { return WtPane(t, t->edit.pane); }

bool IsNumber(uint32_t type) {
    return type == WT_TYPE_INT || type == WT_TYPE_FLOAT || type == WT_TYPE_DOUBLE || type == WT_TYPE_PRICE || type == WT_TYPE_HEX;
}

// Trailing zeros, then a trailing point go; "-0" becomes "0".
void TrimNumber(char* s) {
    if (strchr(s, '.')) {
        size_t n = strlen(s);
        while (n > 0 && s[n - 1] == '0') s[--n] = 0;
        if (n > 0 && s[n - 1] == '.') s[--n] = 0;
    }
    if (strcmp(s, "-0") == 0) strcpy(s, "0");
}

// A price shows at least two decimals.
void PriceDecimals(char* s, size_t room) {
    const char* dot = strchr(s, '.');
    if (dot) {
        if (strlen(dot + 1) == 1 && strlen(s) + 1 < room) strcat(s, "0");
    } else if (strcmp(s, "0") != 0 && strlen(s) + 3 < room) strcat(s, ".00");
}

// A column's own format is used only when it is one floating conversion; anything else would
// read arguments that are not there.
bool FloatFormat(const char* f) {
    if (f[0] != '%') return false;
    const char* p = f + 1;
    while (*p && strchr("+- #0123456789.", *p)) ++p;
    if (!*p || !strchr("fFeEgG", *p)) return false;
    return strchr(p + 1, '%') == nullptr;
}

void FormatFloatText(char* out, size_t room, double v, const tdWtColumnRec& c, const char* fallback) {
    char fmt[24];
    if (c.flags & WT_CF_OWNDEC) snprintf(fmt, sizeof fmt, "%%.%cf", c.decimals >= '0' && c.decimals <= '9' ? c.decimals : '2');
    else if (FloatFormat(c.format)) WtCopyText(fmt, c.format, sizeof fmt);
    else WtCopyText(fmt, fallback, sizeof fmt);
    snprintf(out, room, fmt, v);
    if (strchr(out, '#')) out[0] = 0;
    TrimNumber(out);
}

HFONT TableFont(tdWinTableRec* t) { return WtTableFont(t); }

void SendEditOpened(tdWinTableRec* t, int displayRow, bool qf, bool dropDown) {
    tdWtNotifyRec rec = {};
    tdWtPaneRec* p = EditPane(t);
    rec.pane = t->edit.pane;
    rec.row = t->edit.row;
    rec.col = t->edit.col;
    rec.dispRow = displayRow;
    if (p && t->edit.col >= 0 && t->edit.col < p->colCount) {
        rec.fieldId = (int)p->cols[t->edit.col].fieldId;
        rec.wordA = (int)p->cols[t->edit.col].type;
    } else rec.fieldId = -1;
    rec.wordB = ((qf ? 1 : 0) << 16) | (dropDown ? 1 : 0);
    rec.wordC = (int)(INT_PTR)t->editWnd;
    WtNotify(t, WTN_EDITOPENED, &rec);
}

// The caret lands where the user clicked: a press and release at the mouse's x, y 2.
void SimulatedClick(HWND editor) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(editor, &pt);
    RECT rc;
    GetClientRect(editor, &rc);
    if (pt.x < 0) pt.x = 0;
    if (pt.x > rc.right) pt.x = rc.right;
    SendMessageA(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, 2));
    SendMessageA(editor, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, 2));
}

// Splits a tab-separated list into the combo's items.
void FillChoices(HWND combo, const char* list) {
    if (!list) return;
    const char* s = list;
    while (*s) {
        const char* e = strchr(s, '\t');
        size_t n = e ? (size_t)(e - s) : strlen(s);
        char item[256];
        WtCopyText(item, s, n + 1 < sizeof item ? n + 1 : sizeof item);
        if (n > 0) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        s += n;
        if (*s == '\t') ++s;
    }
}

// Puts the row state back as it was before the edit marked it, keeping what changed since.
void RestoreRowState(tdWinTableRec* t, tdWtPaneRec* p, bool commit) {
    if (!t->editSaved || !p || t->edit.row < 0 || t->edit.row >= p->capacity) return;
    tdWtRowStateRec* rs = WtState(p, t->edit.row);
    uint32_t state = (rs->state & ~WT_RS_TITLE) | t->editSavedState;
    if (commit && (t->style & WT_STYLE_MARKNEW)) state |= WT_RS_TITLE;
    rs->state = state;
    t->editSaved = 0;
    t->editSavedState = 0;
}

}  // namespace

int WtGetCellEditText(tdWinTableRec* t, const tdWtCellPos* pos, char* out, int length) {
    if (!pos || !out) return WT_ERR_NOPARAM;
    tdWtPaneRec* p = WtPane(t, pos->pane);
    if (!p) {
        WT_REPORT(t, "Invalid pane!");
        return -28;
    }
    if (length <= 0 || p->rowCount == 0 || pos->row < 0 || pos->row >= p->capacity || pos->col < 0 || pos->col >= p->colCount) {
        WT_REPORT(t, "Invalid row or col!");
        return WT_ERR_RANGE;
    }
    out[0] = 0;
    tdWtRowStateRec* rs = WtState(p, pos->row);
    if ((t->style & WT_STYLE_MARKNEW) && (rs->state & WT_RS_TITLE)) return 0;
    const tdWtColumnRec& c = p->cols[pos->col];
    const uint8_t* cell = WtCell(p, pos->row, &c);
    char text[1100] = "";
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_HEX: {
        int32_t v;
        memcpy(&v, cell, 4);
        if (!(c.type == WT_TYPE_INT && v < -2147483640)) snprintf(text, sizeof text, "%d", v);
        break;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
        float f;
        memcpy(&f, cell, 4);
        if (f >= 3.402822e38f) break;
        double v = f;
        if ((c.flags & WT_CF_FACTOR) && c.scale != 0.0) v *= c.scale;
        FormatFloatText(text, sizeof text, v, c, "%0.3f");
        if (c.type == WT_TYPE_PRICE && text[0]) PriceDecimals(text, sizeof text);
        break;
    }
    case WT_TYPE_DOUBLE: {
        double v;
        memcpy(&v, cell, 8);
        if ((c.flags & WT_CF_FACTOR) && c.scale != 0.0) v *= c.scale;
        FormatFloatText(text, sizeof text, v, c, "%3.3f");
        break;
    }
    case WT_TYPE_CHARS: case WT_TYPE_CHARS2:
        WtCopyText(text, reinterpret_cast<const char*>(cell), c.dataLength < sizeof text ? c.dataLength : sizeof text);
        break;
    case WT_TYPE_STRPTR: {
        const char* s;
        memcpy(&s, cell, sizeof s);
        if (s) WtCopyText(text, s, sizeof text);
        break;
    }
    default: break;
    }
    if (c.flags & WT_CF_UPPER) WtStrUpper(text);
    WtCopyText(out, text, (size_t)length);
    return (int)strlen(out);
}

int WtStoreCellText(tdWinTableRec* t, int pane, int row, int col, const char* text) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !text || row < 0 || row >= p->capacity || col < 0 || col >= p->colCount) return -1;
    const tdWtColumnRec& c = p->cols[col];
    uint8_t* cell = WtCell(p, row, &c);
    // A scaled column shows its value times the factor; what is typed is taken back by it.
    const double scale = ((c.flags & WT_CF_FACTOR) && c.scale != 0.0) ? c.scale : 1.0;
    switch (c.type) {
    case WT_TYPE_CHARS: case WT_TYPE_CHARS2:
        WtCopyText(reinterpret_cast<char*>(cell), text, c.dataLength);
        break;
    case WT_TYPE_INT: case WT_TYPE_HEX: {
        int32_t v = atoi(text);
        memcpy(cell, &v, 4);
        break;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_PRICE: {
        float v = (float)(strtod(text, nullptr) / scale);
        memcpy(cell, &v, 4);
        break;
    }
    case WT_TYPE_DOUBLE: {
        double v = strtod(text, nullptr) / scale;
        memcpy(cell, &v, 8);
        break;
    }
    default: return 0;
    }
    WtMarkCellChanged(t, p, row, col);
    return 0;
}

int WtReadEditor(tdWinTableRec* t) {
    if (!t || !t->editWnd) return -1;
    tdWtPaneRec* p = EditPane(t);
    if (!p || t->edit.row < 0 || t->edit.row >= p->capacity) return -1;
    char text[1025] = "";
    GetWindowTextA(t->editWnd, text, (int)sizeof text);
    if (t->edit.col < 0) {
        if ((t->style & WT_STYLE_TREE) && t->labelWidth > 0) {
            WtCopyText(WtState(p, t->edit.row)->label, text, 32);
            WtMarkRowChanged(t, t->edit.pane, t->edit.row);
        }
        return 0;
    }
    if (t->edit.col >= p->colCount) return -1;
    return WtStoreCellText(t, t->edit.pane, t->edit.row, t->edit.col, text);
}

int WtBeginEdit(tdWinTableRec* t, int withText) {
    if (!t) return -1;
    // An open edit ends as a cancel before its window goes: destroying the focused editor would
    // otherwise commit it from its WM_KILLFOCUS.
    if (t->editing) WtEndEdit(t, 0);
    if (t->editWnd) {
        HWND old = t->editWnd;
        t->editWnd = nullptr;
        DestroyWindow(old);
    }
    t->editSaved = 0;
    t->editSavedState = 0;
    const int pane = t->active.pane;
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return WT_REPORT(t, "Invalid pane!");
    if (!p->cols || p->colCount <= 0) return -1;
    if (t->geometryChanged) WtLayoutColumns(t);
    const bool qf = t->active.row < 0;
    int row = -1, ci;
    if (qf) {
        // Any pane's filter cell opens; storing refuses a filter outside pane 0 with a warning.
        if (!(t->options & WT_OPT_QUICKFILTER)) return -1;
        if (t->focus.col < 0 || t->focus.col >= p->colCount) return -1;
        ci = p->cols[t->focus.col].order;
    } else {
        if ((t->style & WT_STYLE_ROWBLOCK) || t->rowBlockMode) return -1;
        if (t->active.row >= t->displayed) return -1;
        row = WtGetRowAt(t, pane, t->active.row);
        if (row < 0 || row >= p->capacity) return -1;
        if (t->active.col < 0 || t->active.col >= p->colCount) return -1;
        ci = p->cols[t->active.col].order;
        if (ci < 0 || ci >= p->colCount) return -1;
        if (WtCellChanges(WtState(p, row), p->colCount)[ci] & 0x4) return -1;
    }
    if (ci < 0 || ci >= p->colCount) return -1;
    tdWtColumnRec& c = p->cols[ci];
    // A check cell is edited only with the check-edit bit; its filter cell always.
    if (c.type == WT_TYPE_CHECK && !t->checkEdit && !qf) return -1;
    if (c.flags & WT_CF_HIDDEN) return -1;
    if (!qf && !(c.flags & WT_CF_EDIT)) return -1;
    if (c.left < 0) return -1;
    t->edit = {pane, row, ci};
    t->eventCell = t->edit;
    // The editor's rectangle, in client pixels.
    int left, top, right, bottom;
    if (qf) {
        top = (t->options & WT_OPT_LABELS) ? t->rowHeight + 1 : 2;
        left = c.left - t->hOffset;
        right = left + (int)c.width - 12;
        bottom = top + t->rowHeight - 4;
    } else if (t->style & WT_STYLE_TRANSPOSED) {
        const int vw = t->virtualColWidth > 0 ? t->virtualColWidth : 80;
        top = c.left - t->vOffset + 2;
        left = vw * (t->active.row + 1) - t->hOffset - 4;
        right = left + vw - 1;
        bottom = top + t->headerHeight - 2;
    } else {
        top = t->rowHeight * t->active.row + t->headerHeight - t->vOffset + 2;
        left = c.left - t->hOffset - 4;
        right = left + (int)c.width - 1;
        bottom = top + t->rowHeight - 2;
    }
    char text[1025] = "";
    if (!qf) {
        tdWtCellPos at = {pane, row, ci};
        if (withText || (c.flags2 & 0x2)) WtGetCellEditText(t, &at, text, (int)sizeof text);
        if (!withText && !(c.flags2 & 0x2)) text[0] = 0;
        tdWtRowStateRec* rs = WtState(p, row);
        t->editSavedState = rs->state;
        t->editSaved = 1;
        rs->state = WT_RS_TITLE;
    }
    t->editBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    t->editIsCombo = 0;
    if (qf) {
        RECT cell = {c.left - t->hOffset, (t->options & WT_OPT_LABELS) ? t->rowHeight + 1 : 0, c.left - t->hOffset + (int)c.width,
                     t->headerHeight};
        if (WtOpenFilterEditor(t, &cell) < 0) {
            t->edit = {-1, -1, -1};
            return -1;
        }
        t->editIsCombo = 1;
        SendEditOpened(t, -1, true, true);
        return 0;
    }
    HINSTANCE inst = t->instance ? t->instance : GetModuleHandleA(nullptr);
    if (c.flags2 & 0x2) {
        HWND combo = CreateWindowExA(0, t->comboClass, "", (c.flags2 & 0xFFFF) | WS_CHILD | WS_VSCROLL, left + 1, top - 3,
                                     right - left + 6, bottom - top + 100, t->hwnd, nullptr, inst, nullptr);
        if (!combo) {
            RestoreRowState(t, p, false);
            t->edit = {-1, -1, -1};
            return -1;
        }
        t->editWnd = combo;
        t->editIsCombo = 1;
        WtNotifyCommand(t, WTN_EDITLIST);
        SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(TableFont(t)), 0);
        FillChoices(combo, t->oneShotChoices ? t->oneShotChoices : c.choices);
        free(t->oneShotChoices);
        t->oneShotChoices = nullptr;
        SendMessageA(combo, CB_SETITEMHEIGHT, (WPARAM)-1, t->rowHeight - 3);
        SendMessageA(combo, CB_SETITEMHEIGHT, 0, t->rowHeight - 1);
        int sel = text[0] ? (int)SendMessageA(combo, CB_FINDSTRING, (WPARAM)-1, reinterpret_cast<LPARAM>(text)) : -1;
        SendMessageA(combo, CB_SETCURSEL, sel >= 0 ? sel : 0, 0);
        ShowWindow(combo, SW_SHOW);
        SetFocus(combo);
        SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    } else {
        int width = right - left;
        if ((c.flags2 & 0x4) && IsNumber(c.type)) {
            width -= 14;
            if (!t->flatLook) width -= 2;
        }
        DWORD style = WS_CHILD | ES_AUTOHSCROLL | ((c.flags2 & 0x8) ? ES_UPPERCASE : 0);
        HWND edit = CreateWindowExA(0, "WinTblEdit", "", style, left + 5, top, width, bottom - top - 1, t->hwnd, nullptr, inst, nullptr);
        if (!edit) {
            RestoreRowState(t, p, false);
            t->edit = {-1, -1, -1};
            return -1;
        }
        t->editWnd = edit;
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(TableFont(t)), 0);
        ShowWindow(edit, SW_SHOW);
        SetFocus(edit);
        if (withText) SetWindowTextA(edit, text);
        DWORD bits = 0;
        float step = 0;
        switch (c.type) {
        case WT_TYPE_INT: bits = WT_ES_INTEGER; step = 1.0f; break;
        case WT_TYPE_FLOAT: case WT_TYPE_DOUBLE: bits = WT_ES_DECIMAL; step = 0.01f; break;
        case WT_TYPE_PRICE: bits = WT_ES_INTEGER | WT_ES_DECIMAL; step = 0.01f; break;
        case WT_TYPE_HEX: bits = WT_ES_INTEGER | WT_ES_NOMINUS; step = 1.0f; break;
        default: break;
        }
        if (bits) SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) | (LONG)bits);
        if (step != 0) c.spinStep = step;
        SimulatedClick(edit);
    }
    t->editing = 1;
    SendEditOpened(t, t->active.row, false, (c.flags2 & 0x2) != 0);
    return 0;
}

int WtEndEdit(tdWinTableRec* t, int commit) {
    if (!t || !t->editing) return -1;
    t->eventCell = t->edit;
    tdWtPaneRec* p = EditPane(t);
    if (!p) {
        t->editing = 0;
        if (t->editWnd) ShowWindow(t->editWnd, SW_HIDE);
        return WT_REPORT(t, "Invalid pane!");
    }
    const bool qf = t->edit.row < 0 && t->edit.col >= 0;
    bool stored = false;
    if (qf) {
        WtStoreFilter(t);
    } else {
        if (commit && WtNotifyCommand(t, WTN_EDITSTORING) != 0) commit = 0;
        if (!commit) RestoreRowState(t, p, false);
        else {
            WtReadEditor(t);
            if (t->edit.row >= 0 && t->edit.row < p->capacity) {
                WtState(p, t->edit.row)->freeSlot = 0;
                RestoreRowState(t, p, true);
                if (t->edit.col >= 0) WtApplyDefaults(t, p, t->edit.row, 0x1 | 0x2, true);
                WtMarkRowChanged(t, t->edit.pane, t->edit.row);
            }
            stored = true;
        }
    }
    // The flag first: hiding the editor and taking the focus back send it WM_KILLFOCUS, on which
    // it commits while the flag is set.
    t->editing = 0;
    // The focus comes back to the table only from the editor: an edit that ends because
    // another window took the focus leaves it there.
    HWND focus = GetFocus();
    const bool hadFocus = t->editWnd && (focus == t->editWnd || IsChild(t->editWnd, focus));
    if (t->editWnd) ShowWindow(t->editWnd, SW_HIDE);
    if (t->hwnd && hadFocus) SetFocus(t->hwnd);
    t->editBrush = nullptr;
    t->relayout = 1;
    t->repaintPending = 1;
    if (qf) {
        tdWtNotifyRec rec = {};
        rec.pane = t->edit.pane;
        rec.row = t->edit.row;
        rec.col = t->edit.col;
        WtNotify(t, WTN_FILTERCHANGED, &rec);
        t->qfRow = 0;
    } else if (stored) {
        if (WtNotifyCommand(t, WTN_EDITSTORED) == -1) return 0;
    }
    t->edit = {-1, -1, -1};
    return 0;
}

int WtEditCommand(tdWinTableRec* t, int command) {
    if (!t) return -1;
    switch (command) {
    case 0: return t->editing;
    case 1: return WtBeginEdit(t, 0);
    case 2: return WtEndEdit(t, 1);
    case 3: return WtEndEdit(t, 0);
    case 4: {
        int r = WtBeginEdit(t, 1);
        // The simulated click placed the caret; the whole text is selected after it.
        if (r == 0 && t->editWnd && !t->editIsCombo) SendMessageA(t->editWnd, EM_SETSEL, 0, -1);
        return r;
    }
    case 5: return WtEditRowLabel(t);
    default: return -1;
    }
}

int WtSpinEditor(tdWinTableRec* t, int up) {
    if (!t || !t->editing || !t->editWnd || t->editIsCombo) return -1;
    tdWtPaneRec* p = EditPane(t);
    if (!p || t->edit.col < 0 || t->edit.col >= p->colCount) return -1;
    const tdWtColumnRec& c = p->cols[t->edit.col];
    const int dir = up ? 1 : -1;
    float step = c.spinStep * dir;
    tdWtNotifyRec rec = {};
    rec.wordC = (int)(INT_PTR)t->editWnd;
    rec.fieldId = (int)c.fieldId;
    rec.wordA = (int)c.type;
    rec.wordB = dir;
    memcpy(&rec.value, &step, 4);
    if (WtNotify(t, WTN_EDITSTEP, &rec) != 0) return 0;
    char text[256] = "";
    GetWindowTextA(t->editWnd, text, (int)sizeof text);
    const bool noMinus = (GetWindowLongA(t->editWnd, GWL_STYLE) & WT_ES_NOMINUS) != 0;
    char out[64];
    switch (c.type) {
    case WT_TYPE_INT: case WT_TYPE_HEX: {
        long long v = atoi(text) + (long long)(int)(c.spinStep + 0.5f) * dir;
        if (noMinus && v < 0) v = 0;
        snprintf(out, sizeof out, "%d", (int)v);
        break;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_DOUBLE: case WT_TYPE_PRICE: {
        double v = strtod(text, nullptr) + (double)c.spinStep * dir;
        if (noMinus && v < 0) v = 0;
        snprintf(out, sizeof out, "%.8f", v);
        TrimNumber(out);
        if (c.type == WT_TYPE_PRICE) PriceDecimals(out, sizeof out);
        break;
    }
    default: return 0;
    }
    SetWindowTextA(t->editWnd, out);
    return 0;
}

int WtEditRowLabel(tdWinTableRec* t) {
    if (!t) return -1;
    if (t->editing) WtEndEdit(t, 0);
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || t->active.row < 0 || t->active.row >= t->displayed) return -1;
    int row = WtGetRowAt(t, 0, t->active.row);
    if (row < 0) return -1;
    if (t->editWnd) {
        HWND old = t->editWnd;
        t->editWnd = nullptr;
        DestroyWindow(old);
    }
    t->editSaved = 0;
    t->edit = {0, row, -1};
    t->curPane = 0;
    tdWtRowStateRec* rs = WtState(p, row);
    int x = (rs->level > 0 ? rs->level - 1 : 0) * t->treeIndent + t->treeOffset + 7;
    if (rs->labelBitmap || rs->labelIcon) x += t->labelBmpWidth;
    int y = t->active.row * t->rowHeight + t->headerHeight - t->vOffset + 1;
    int w = t->labelWidth - x;
    if (w < 8) w = 8;
    HINSTANCE inst = t->instance ? t->instance : GetModuleHandleA(nullptr);
    HWND edit = CreateWindowExA(0, "WinTblEdit", "", WS_CHILD | ES_AUTOHSCROLL, x, y, w, t->rowHeight - 3, t->hwnd, nullptr, inst, nullptr);
    if (!edit) {
        t->edit = {-1, -1, -1};
        return -1;
    }
    t->editWnd = edit;
    t->editIsCombo = 0;
    t->editBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(TableFont(t)), 0);
    char label[33];
    WtCopyText(label, rs->label, sizeof label);
    SetWindowTextA(edit, label);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    SimulatedClick(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    t->editing = 1;
    SendEditOpened(t, t->active.row, false, false);
    return 0;
}

int WtEditLabelOf(tdWinTableRec* t, int row) {
    if (!t) return -1;
    int pos = WtFindDisplayRow(t, 0, row);
    if (pos < 0) return -1;
    t->active = {0, pos, -1};
    return WtEditRowLabel(t);
}

int WtSetColumnChoices(tdWinTableRec* t, int pane, int col, const char* text) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || col < 0 || col >= p->colCount) return WT_REPORT(t, "Invalid Parms.");
    tdWtColumnRec& c = p->cols[col];
    if (!text || !*text) {
        free(c.choices);
        c.choices = nullptr;
        c.choicesLength = c.choicesCapacity = 0;
        return 0;
    }
    char* copy = WtDupText(text);
    if (!copy) return WT_REPORT(t, "Insufficient Mem.");
    free(c.choices);
    c.choices = copy;
    c.choicesLength = c.choicesCapacity = (uint32_t)strlen(copy) + 1;
    return 0;
}

int WtSetNextChoices(tdWinTableRec* t, const char* text) {
    if (!t) return -1;
    free(t->oneShotChoices);
    t->oneShotChoices = nullptr;
    if (!text) return 0;
    t->oneShotChoices = WtDupText(text);
    return t->oneShotChoices ? 0 : -1;
}

int WtEnableRowEdit(tdWinTableRec* t, int pane, int row, int col, int enable) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || row < 0 || row >= p->capacity || col < -1 || col >= p->colCount) return -1;
    uint8_t* changes = WtCellChanges(WtState(p, row), p->colCount);
    for (int i = 0; i < p->colCount; ++i) {
        if ((col >= 0 && i != col) || !(p->cols[i].flags & WT_CF_EDIT)) continue;
        changes[i] = enable ? (uint8_t)(changes[i] & ~0x4) : (uint8_t)(changes[i] | 0x4);
    }
    return 0;
}

int WtSetEditorStyle(tdWinTableRec* t, DWORD bits, DWORD mask, UINT positionFlags) {
    if (!t || !t->editWnd) return 0;
    DWORD old = (DWORD)GetWindowLongA(t->editWnd, GWL_STYLE);
    DWORD next = bits | (old & ~mask);
    if (next == old) return 0;
    SetWindowLongA(t->editWnd, GWL_STYLE, (LONG)next);
    if (positionFlags)
        SetWindowPos(t->editWnd, nullptr, 0, 0, 0, 0, positionFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

// ---- The "WinTblEdit" window ----
static bool WtEditCharPasses(HWND h, WPARAM ch) {
    const DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
    if (!(style & (WT_ES_DECIMAL | WT_ES_INTEGER))) return true;
    if (ch == 8 || (ch >= '0' && ch <= '9')) return true;
    char text[1025] = "";
    GetWindowTextA(h, text, (int)sizeof text);
    DWORD s = 0, e = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    if (ch == '-') return !(style & WT_ES_NOMINUS) && s == 0 && (!strchr(text, '-') || e > 0);
    if (ch == '.') {
        if (!(style & WT_ES_DECIMAL)) return false;
        const char* dot = strchr(text, '.');
        return !dot || ((DWORD)(dot - text) >= s && (DWORD)(dot - text) < e);
    }
    return false;
}

LRESULT CALLBACK WinTblEditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    WNDPROC base = WtBaseProc(0);
    tdWinTableRec* t = WtOwnerTable(h);
    const bool mine = t && t->editWnd == h && t->editing;
    switch (m) {
    case WM_KEYDOWN:
        if (!mine) break;
        switch (w) {
        case VK_RETURN: case VK_DOWN:
            WtEndEdit(t, 1);
            SendMessageA(t->hwnd, WM_KEYDOWN, VK_DOWN, 0);
            return 0;
        case VK_UP:
            WtEndEdit(t, 1);
            SendMessageA(t->hwnd, WM_KEYDOWN, VK_UP, 0);
            return 0;
        case VK_TAB:
            WtEndEdit(t, 1);
            SendMessageA(t->hwnd, WM_KEYDOWN, VK_TAB, 0);
            return 0;
        case VK_ESCAPE:
            WtEndEdit(t, 0);
            return 0;
        default: break;
        }
        break;
    case WM_CHAR:
        // The keys that ended the edit leave their characters behind; they type nothing.
        if (w == '\r' || w == '\t' || w == 27) return 0;
        if (!WtEditCharPasses(h, w)) return 0;
        break;
    case WM_KILLFOCUS:
        if (mine) WtEndEdit(t, 1);
        break;
    case WM_GETDLGCODE: {
        LRESULT r = base ? CallWindowProcA(base, h, m, w, l) : 0;
        return r | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    }
    default: break;
    }
    return base ? CallWindowProcA(base, h, m, w, l) : DefWindowProcA(h, m, w, l);
}
