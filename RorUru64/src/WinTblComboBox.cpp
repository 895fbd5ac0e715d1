// WinTblComboBox: the single-value filter combo of the quick-filter row and the drop-down cell
// editor (class "WinTblComboBox", a superclass of "combobox"), with what the check combo
// shares: the state record, the drop button, unique item adds and the erase counter that ends
// the edit when the user works elsewhere.
#include "WinTblInt.h"

#include <stdlib.h>

#include <string>
#include <new>
#include <unordered_map>

struct WtComboTexts {
    std::unordered_map<std::string, bool> grey;
};

WtComboRec* WtComboOf(HWND combo) {
    return combo ? reinterpret_cast<WtComboRec*>(GetWindowLongPtrA(combo, GWLP_USERDATA)) : nullptr;
}

HWND WtComboEdit(HWND combo) {
    COMBOBOXINFO info = {sizeof info};
    return GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

HWND WtComboList(HWND combo) {
    COMBOBOXINFO info = {sizeof info};
    return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

WtComboRec* WtComboCreate(HWND h, const CREATESTRUCTA* cs) {
    auto* r = static_cast<WtComboRec*>(calloc(1, sizeof(WtComboRec)));
    if (!r) return nullptr;
    r->combo = h;
    r->parent = cs->hwndParent;
    r->table = WtFromWindow(cs->hwndParent);
    r->buttonColor = GetSysColor(COLOR_ACTIVECAPTION);
    r->frame = (cs->dwExStyle & WS_EX_DLGMODALFRAME) != 0;
    r->glyphHeight = 9;
    r->texts = new (std::nothrow) WtComboTexts;
    r->textsValid = r->texts != nullptr;
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
    return r;
}

void WtComboDestroy(HWND h) {
    WtComboRec* r = WtComboOf(h);
    if (!r) return;
    SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    free(r->hookData);
    free(r->freeText);
    delete r->texts;
    free(r);
}

int WtSetComboInsertHook(HWND combo, WtComboAddHook hook, void* data) {
    WtComboRec* r = WtComboOf(combo);
    if (!r) return -1;
    free(r->hookData);
    r->hook = hook;
    r->hookData = data;
    return 0;
}

// The index of the item whose text is exactly the text (case counts), -1 when none. The system
// search ignores case: each of its hits is checked, and the search goes on past one that differs.
int WtComboFindExact(HWND combo, WNDPROC base, const char* text) {
    char item[1024];
    int first = -1, from = -1;
    for (;;) {
        int k = (int)CallWindowProcA(base, combo, CB_FINDSTRINGEXACT, (WPARAM)from, reinterpret_cast<LPARAM>(text));
        if (k == CB_ERR || k == first) return -1;
        if (first < 0) first = k;
        int n = (int)CallWindowProcA(base, combo, CB_GETLBTEXTLEN, k, 0);
        if (n >= 0 && n < (int)sizeof item) {
            CallWindowProcA(base, combo, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(item));
            if (strcmp(item, text) == 0) return k;
        }
        if (k <= from) return -1;   // the search wrapped round
        from = k;
    }
}

bool WtComboHas(HWND combo, WNDPROC base, const char* text, bool* grey) {
    WtComboRec* r = WtComboOf(combo);
    if (r && r->textsValid) {
        auto it = r->texts->grey.find(text);
        if (it == r->texts->grey.end()) return false;
        if (grey) *grey = it->second;
        return true;
    }
    int k = WtComboFindExact(combo, base, text);
    if (k < 0) return false;
    if (grey) *grey = CallWindowProcA(base, combo, CB_GETITEMDATA, k, 0) == 4;
    return true;
}

void WtComboNoteText(HWND combo, const char* text, bool grey) {
    WtComboRec* r = WtComboOf(combo);
    if (r && r->textsValid) r->texts->grey[text] = grey;
}

void WtComboForgetTexts(HWND combo, bool reset) {
    WtComboRec* r = WtComboOf(combo);
    if (!r || !r->texts) return;
    r->texts->grey.clear();
    r->textsValid = reset;
}

// Adds an item through the hook when one is installed, else through the system combo box.
int WtComboAdd(HWND combo, WNDPROC base, const char* text) {
    WtComboRec* r = WtComboOf(combo);
    if (r && r->hook && !r->inHook) {
        r->inHook = 1;
        int k = r->hook(combo, text, r->hookData);
        r->inHook = 0;
        return k;
    }
    return (int)CallWindowProcA(base, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void WtComboWiden(HWND combo, WNDPROC base, const char* text, int extra, int room) {
    HDC dc = GetDC(combo);
    if (!dc) return;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &sz);
    if (old) SelectObject(dc, old);
    ReleaseDC(combo, dc);
    RECT rc;
    GetWindowRect(combo, &rc);
    if (sz.cx + room > rc.right - rc.left) {
        int now = (int)CallWindowProcA(base, combo, CB_GETDROPPEDWIDTH, 0, 0);
        if (sz.cx + extra > now) CallWindowProcA(base, combo, CB_SETDROPPEDWIDTH, sz.cx + extra, 0);
    }
}

void WtComboDrawButton(HWND combo, WtComboRec* r) {
    RECT rc;
    GetClientRect(combo, &rc);
    const int field = (int)SendMessageA(combo, CB_GETITEMHEIGHT, (WPARAM)-1, 0);
    const int h = field > 0 && field < rc.bottom ? field : rc.bottom;
    RECT b = {rc.right - 4 - 15, (rc.bottom - h) / 2, rc.right - 4, (rc.bottom - h) / 2 + h};
    const bool pushed = SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    HDC dc = GetDC(combo);
    if (!dc) return;
    tdWinTableRec* t = r ? r->table : nullptr;
    if (!t || !t->flatLook) {
        DrawFrameControl(dc, &b, DFC_SCROLL, DFCS_SCROLLDOWN | (pushed ? DFCS_PUSHED : 0));
    } else {
        // Flat look: a rounded box in the button colour, lightened downwards, a white arrow.
        auto lighten = [](COLORREF c, int by) {
            int rr = GetRValue(c) + by, gg = GetGValue(c) + by, bb = GetBValue(c) + by;
            return RGB(rr > 255 ? 255 : rr, gg > 255 ? 255 : gg, bb > 255 ? 255 : bb);
        };
        HPEN pen = CreatePen(PS_SOLID, 1, r->buttonColor);
        HBRUSH brush = CreateSolidBrush(lighten(r->buttonColor, 65));
        HGDIOBJ op = SelectObject(dc, pen), ob = SelectObject(dc, brush);
        RoundRect(dc, b.left, b.top, b.right, b.bottom, 3, 3);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(brush);
        DeleteObject(pen);
        const int span = b.bottom - b.top - 2;
        for (int i = 0; i < span; ++i) {
            HPEN line = CreatePen(PS_SOLID, 1, lighten(r->buttonColor, span > 1 ? 50 * i / (span - 1) : 0));
            HGDIOBJ o = SelectObject(dc, line);
            WtLine(dc, b.left + 1, b.top + 1 + i, b.right - 1, b.top + 1 + i);
            SelectObject(dc, o);
            DeleteObject(line);
        }
        const int cx = (b.left + b.right) / 2 + (pushed ? 1 : 0), cy = (b.top + b.bottom) / 2 + (pushed ? 1 : 0);
        HGDIOBJ o = SelectObject(dc, GetStockObject(WHITE_PEN));
        for (int k = 0; k < 3; ++k) WtLine(dc, cx - 3 + k, cy - 1 + k, cx + 4 - k, cy - 1 + k);
        SelectObject(dc, o);
    }
    ReleaseDC(combo, dc);
}

// From the third erase on, the user working outside the combo and its list ends the edit.
void WtComboCountErase(HWND combo, WtComboRec* r) {
    if (!r || ++r->eraseCount < 3) return;
    POINT pt;
    GetCursorPos(&pt);
    HWND under = WindowFromPoint(pt);
    HWND list = WtComboList(combo);
    if (under && (under == combo || IsChild(combo, under) || under == list)) return;
    tdWinTableRec* t = r->table;
    if (t && t->editing && t->editWnd == combo) WtEditCommand(t, 3);
}

// The item texts the combos show for their special items.
void WtComboItemText(HWND combo, WNDPROC base, int item, char* out, int room) {
    out[0] = 0;
    int n = (int)CallWindowProcA(base, combo, CB_GETLBTEXTLEN, item, 0);
    if (n >= 0 && n < room) CallWindowProcA(base, combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(out));
}

// Normalises the typed text of a single-value filter before the edit ends.
static void CbNormalise(HWND combo, tdWinTableRec* t) {
    char text[256] = "";
    GetWindowTextA(combo, text, (int)sizeof text);
    const char* now = text;
    bool checkColumn = false;
    if (t && t->edit.pane >= 0 && t->edit.pane < t->paneCount) {
        tdWtPaneRec* p = t->panes[t->edit.pane];
        if (t->edit.col >= 0 && t->edit.col < p->colCount) checkColumn = p->cols[t->edit.col].type == WT_TYPE_CHECK;
    }
    if (strstr(text, "All")) now = "";
    else if (strstr(text, "Uncheck")) now = "0 (Unchecked)";
    else if (strstr(text, "Check")) now = "1 (Checked)";
    else if (checkColumn && text[0] == '0') now = "0 (Unchecked)";
    else if (checkColumn && text[0] == '1') now = "1 (Checked)";
    if (now != text) SetWindowTextA(combo, now);
}

static int CbOnKey(HWND combo, WPARAM key) {
    WtComboRec* r = WtComboOf(combo);
    tdWinTableRec* t = r ? r->table : nullptr;
    if (!t || !t->editing || t->editWnd != combo) return 0;
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return 0;
    if (t->edit.row < 0) CbNormalise(combo, t);
    WtEditCommand(t, key == VK_ESCAPE ? 3 : 2);
    return 1;
}

// The edit field of a combo: its key-downs go to the combo first (message 1025); the keys that
// end the edit stop there, the others reach the field.
static LRESULT CALLBACK CbEditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    HWND combo = GetParent(h);
    WtComboRec* r = WtComboOf(combo);
    WNDPROC base = r ? r->editProc : nullptr;
    if (m == WM_KEYDOWN && combo) {
        if (SendMessageA(combo, WT_CB_KEY, w, 0)) return 0;
    } else if (m == WM_CHAR && (w == '\t' || w == '\r' || w == 27)) {
        return 0;
    } else if (m == WM_GETDLGCODE) {
        return DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_WANTARROWS;
    } else if (m == WM_SETTEXT && r && r->onEditText) {
        return r->onEditText(h, base, l);
    }
    return base ? CallWindowProcA(base, h, m, w, l) : DefWindowProcA(h, m, w, l);
}

void WtComboSubclassEdit(HWND combo, WtComboRec* r) {
    if (!r || r->editProc) return;
    HWND edit = WtComboEdit(combo);
    if (!edit) return;
    r->editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CbEditProc)));
}

static void CbDrawItem(HWND combo, WNDPROC base, const DRAWITEMSTRUCT* d) {
    if ((int)d->itemID < 0) return;
    char text[1024];
    WtComboItemText(combo, base, (int)d->itemID, text, (int)sizeof text);
    const bool selected = (d->itemState & ODS_SELECTED) != 0;
    COLORREF fg = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);
    COLORREF bg = selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255);
    HDC dc = d->hDC;
    RECT rc = d->rcItem;
    SetBkColor(dc, bg);
    SetTextColor(dc, fg);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    const LRESULT data = CallWindowProcA(base, combo, CB_GETITEMDATA, d->itemID, 0);
    const char* shown = data == 1 ? "(All)" : text;
    int x = 5;
    if (strcmp(text, "1 (Checked)") == 0 || strcmp(text, "0 (Unchecked)") == 0) {
        const int top = rc.top + (rc.bottom - rc.top - 13) / 2;
        RECT box = {rc.left + 5, top, rc.left + 18, top + 13};
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
        if (text[0] == '1') {
            RECT in = {box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
            FillRect(dc, &in, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        shown = text + 2;
        x = 17;
    }
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, rc.left + x, rc.top + 1, shown, (int)strlen(shown));
    SetBkMode(dc, OPAQUE);
}

// What the table's combo classes do alike, after each has taken the messages of its own: the
// record freed after the system combo box is destroyed, the edit subclassed and selected on
// focus, the drop button drawn, erases counted, the font kept, and the remembered texts set
// aside when items change some other way.
LRESULT WtComboCommonProc(HWND h, WNDPROC base, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_DESTROY: {
        LRESULT res = CallWindowProcA(base, h, m, w, l);
        WtComboDestroy(h);
        return res;
    }
    case WM_SETFOCUS: {
        LRESULT res = CallWindowProcA(base, h, m, w, l);
        WtComboSubclassEdit(h, WtComboOf(h));
        SendMessageA(h, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        return res;
    }
    case WM_PAINT: {
        LRESULT res = CallWindowProcA(base, h, m, w, l);
        WtComboDrawButton(h, WtComboOf(h));
        return res;
    }
    case WM_ERASEBKGND:
        WtComboCountErase(h, WtComboOf(h));
        break;
    case WM_SETFONT:
        if (WtComboRec* r = WtComboOf(h)) r->font = reinterpret_cast<HFONT>(w);
        break;
    case CB_RESETCONTENT:
        WtComboForgetTexts(h, true);
        break;
    case CB_INSERTSTRING: case CB_DELETESTRING:
        WtComboForgetTexts(h, false);
        break;
    default: break;
    }
    return CallWindowProcA(base, h, m, w, l);
}

LRESULT CALLBACK WinTblComboBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    WNDPROC base = WtBaseProc(1);
    if (!base) return DefWindowProcA(h, m, w, l);
    switch (m) {
    case WM_NCCREATE: case WM_CREATE: {
        // The system combo box initialises only under its own class name.
        CREATESTRUCTA cs = *reinterpret_cast<CREATESTRUCTA*>(l);
        cs.lpszClass = "combobox";
        cs.style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
        if (m == WM_NCCREATE) {
            if (!WtComboCreate(h, &cs)) return FALSE;
            SetWindowLongA(h, GWL_STYLE, (LONG)cs.style);
        }
        return CallWindowProcA(base, h, m, w, reinterpret_cast<LPARAM>(&cs));
    }
    case WM_DRAWITEM:
        CbDrawItem(h, base, reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        return TRUE;
    case WM_KEYDOWN: case WT_CB_KEY:
        if (CbOnKey(h, w)) return 1;
        return m == WT_CB_KEY ? 0 : CallWindowProcA(base, h, m, w, l);
    case CB_ADDSTRING: {
        const char* text = reinterpret_cast<const char*>(l);
        if (!text) return CB_ERR;
        if (strcmp(text, " (All)") == 0) {
            if (WtComboHas(h, base, "", nullptr)) return 0;
            int k = (int)CallWindowProcA(base, h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
            if (k >= 0) {
                CallWindowProcA(base, h, CB_SETITEMDATA, k, 1);
                WtComboNoteText(h, "", false);
            }
            return k;
        }
        if (WtComboHas(h, base, text, nullptr)) return 0;
        WtComboWiden(h, base, text, 25, 0);
        int k = WtComboAdd(h, base, text);
        if (k >= 0) WtComboNoteText(h, text, false);
        return k;
    }
    default: break;
    }
    return WtComboCommonProc(h, base, m, w, l);
}
