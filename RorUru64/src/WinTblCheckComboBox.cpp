// WinTblCheckComboBox: the multi-value filter combo of the quick-filter row (class
// "WinTblCheckComboBox"). Its items carry their check state as item data: 0 unchecked value,
// 1 "(All)" unchecked, 2 checked value, 3 "(All)" checked, 4 greyed value. Its filter text is
// the typed free text followed by each checked value, every token ended by ';'; "(All)" checked
// gives the empty text. A click in the open list toggles an item and keeps the list open.
#include "WinTblInt.h"

#include <stdlib.h>

#include <string>

namespace {

// The check state lives in the item data, with only the unmatched typed text kept beside it in the
// combo's record. SetText splits a text into checks and free text, and GetText joins them again,
// so the two must agree on the ';' form. Clicks and keys first run the edit field's text through
// SetText, then toggle an item or end the edit.
enum { UNCHECKED = 0, ALL = 1, CHECKED = 2, ALL_CHECKED = 3, GREY = 4 };

WNDPROC Base() { return WtBaseProc(2); }

// The base procedure is called directly, so these messages do not come back through
// WinTblCheckComboBoxProc. A bad index gives CB_ERR, which matches none of the states.
LRESULT Data(HWND combo, int i) { return CallWindowProcA(Base(), combo, CB_GETITEMDATA, i, 0); }
void SetData(HWND combo, int i, LRESULT v) { CallWindowProcA(Base(), combo, CB_SETITEMDATA, i, v); }
int Count(HWND combo) { return (int)CallWindowProcA(Base(), combo, CB_GETCOUNT, 0, 0); }

bool IsAll(LRESULT d) { return d == ALL || d == ALL_CHECKED; }

void ItemText(HWND combo, int i, char* out, int room) { WtComboItemText(combo, Base(), i, out, room); }

void CloseList(HWND combo) { CallWindowProcA(Base(), combo, CB_SHOWDROPDOWN, FALSE, 0); }

// Returns the length without the terminator. A checked "(All)" is looked for first and wins over
// whatever else is stored.
int GetText(HWND combo, char* buf, int size) {
    if (!buf || size <= 0) return 0;
    buf[0] = 0;
    const int n = Count(combo);
    for (int i = 0; i < n; ++i)
        if (Data(combo, i) == ALL_CHECKED) return 0;
    WtComboRec* r = WtComboOf(combo);
    int used = 0;
    if (r && r->freeText) {
        int len = (int)strlen(r->freeText);
        // The free text goes in whole or not at all, so a token is never cut in half.
        if (len + 1 <= size) {
            memcpy(buf, r->freeText, len + 1);
            used = len;
        }
    }
    char item[1024];
    for (int i = 0; i < n; ++i) {
        if (Data(combo, i) != CHECKED) continue;
        ItemText(combo, i, item, (int)sizeof item);
        int len = (int)strlen(item);
        // The 2 covers the ';' and the terminator. A value that does not fit is skipped and later
        // ones are still tried: with size 8, "ABCDEFG" needs 9 and is left out, then "XY" needs 4
        // and gives "XY;".
        if (used + len + 2 > size) continue;
        memcpy(buf + used, item, len);
        used += len;
        buf[used++] = ';';
        buf[used] = 0;
    }
    return used;
}

// Counts the terminator, so the result is a buffer size: free text "ab;" and a checked "XY" give 4
// + 3 = 7. It does not test for a checked "(All)", for which GetText returns an empty text.
int TextLength(HWND combo) {
    WtComboRec* r = WtComboOf(combo);
    int n = r && r->freeText ? (int)strlen(r->freeText) + 1 : 1;
    char item[1024];
    for (int i = 0; i < Count(combo); ++i) {
        if (Data(combo, i) != CHECKED) continue;
        ItemText(combo, i, item, (int)sizeof item);
        n += (int)strlen(item) + 1;
    }
    return n;
}

// Shows a text in the edit field as the combo's own write (not replaced by the joined text).
void ShowEditText(HWND combo, const char* text) {
    WtComboRec* r = WtComboOf(combo);
    // SetWindowTextA returns only after the edit field has handled the text, so the flag is up
    // exactly while OnEditText could see this write.
    if (r) r->inOwnText = 1;
    SetWindowTextA(combo, text);
    if (r) r->inOwnText = 0;
}

// Replaces the whole state: old checks and free text go first, then the tokens are applied. Greyed
// items keep their state.
void SetText(HWND combo, const char* text) {
    WtComboRec* r = WtComboOf(combo);
    if (!r) return;
    const int n = Count(combo);
    for (int i = 0; i < n; ++i) {
        LRESULT d = Data(combo, i);
        if (d == CHECKED) SetData(combo, i, UNCHECKED);
        else if (d == ALL_CHECKED) SetData(combo, i, ALL);
    }
    free(r->freeText);
    r->freeText = nullptr;
    // From here on OnEditText replaces foreign text by the joined text; before the first SetText
    // it lets text through.
    r->setTextDone = 1;
    if (!text || !*text) {
        for (int i = 0; i < n; ++i) if (Data(combo, i) == ALL) SetData(combo, i, ALL_CHECKED);
        ShowEditText(combo, "");
        InvalidateRect(WtComboList(combo), nullptr, TRUE);
        return;
    }
    // strtok writes into the string it splits, so it must work on a copy. It also skips empty
    // tokens: "A;;B" gives A and B.
    char* copy = WtDupText(text);
    if (!copy) return;
    std::string free_;
    bool all = false;
    char item[1024];
    for (char* tok = strtok(copy, ";"); tok; tok = strtok(nullptr, ";")) {
        // The "(All)" token matches in any letter case, while values below must match exactly.
        if (_stricmp(tok, "(All)") == 0) {
            all = true;
            continue;
        }
        bool matched = false;
        for (int i = 0; i < n; ++i) {
            LRESULT d = Data(combo, i);
            // Greyed items cannot be checked by text, so a token naming one falls through to the
            // free text.
            if (d == GREY || IsAll(d)) continue;
            ItemText(combo, i, item, (int)sizeof item);
            if (strcmp(item, tok) == 0) {
                SetData(combo, i, CHECKED);
                matched = true;
            }
        }
        // With an item "Red", the text "Red;xy" checks Red and leaves "xy;" as free text. Joined
        // again it reads "xy;Red;", since free text comes first.
        if (!matched) free_ += std::string(tok) + ";";
    }
    free(copy);
    // One "(All)" token overrides the others: values checked a moment ago are cleared, and the
    // collected free text is dropped.
    if (all) {
        for (int i = 0; i < n; ++i) {
            LRESULT d = Data(combo, i);
            if (IsAll(d)) SetData(combo, i, ALL_CHECKED);
            else if (d == CHECKED) SetData(combo, i, UNCHECKED);
        }
        ShowEditText(combo, "");
        InvalidateRect(WtComboList(combo), nullptr, TRUE);
        return;
    }
    if (!free_.empty()) r->freeText = WtDupText(free_.c_str());
    char joined[4096];
    GetText(combo, joined, (int)sizeof joined);
    ShowEditText(combo, joined);
    InvalidateRect(WtComboList(combo), nullptr, TRUE);
}

// What a click on an item does to the checks, by its current state; -1 when nothing changes.
int ToggleItem(HWND combo, int item) {
    const int n = Count(combo);
    if (item < 0 || item >= n) return -1;
    WtComboRec* r = WtComboOf(combo);
    switch (Data(combo, item)) {
    case UNCHECKED:
        // A checked value narrows the filter, so "(All)" must give up its check, or GetText would
        // go on returning the empty text.
        for (int i = 0; i < n; ++i) if (Data(combo, i) == ALL_CHECKED) SetData(combo, i, ALL);
        SetData(combo, item, CHECKED);
        return 0;
    case ALL:
    case ALL_CHECKED: {
        const bool was = Data(combo, item) == ALL_CHECKED;
        for (int i = 0; i < n; ++i) if (i != item) SetData(combo, i, UNCHECKED);
        SetData(combo, item, was ? ALL : ALL_CHECKED);
        if (r) {
            free(r->freeText);
            r->freeText = nullptr;
        }
        // Choosing "(All)" is the one toggle that closes the list.
        CloseList(combo);
        return 0;
    }
    case CHECKED: {
        bool other = false;
        // When the last checked value is cleared and no free text is left, "(All)" takes the
        // check, so the empty filter text has a visible counterpart.
        for (int i = 0; i < n; ++i) if (i != item && Data(combo, i) == CHECKED) other = true;
        if (!other && !(r && r->freeText && *r->freeText))
            for (int i = 0; i < n; ++i) if (Data(combo, i) == ALL) SetData(combo, i, ALL_CHECKED);
        SetData(combo, item, UNCHECKED);
        return 0;
    }
    default:
        return -1;
    }
}

void RewriteEdit(HWND combo) {
    char joined[4096];
    GetText(combo, joined, (int)sizeof joined);
    ShowEditText(combo, joined);
}

// Takes the typed text, applies it and ends the edit.
int OnKey(HWND combo, WPARAM key) {
    WtComboRec* r = WtComboOf(combo);
    tdWinTableRec* t = r ? r->table : nullptr;
    // Keys are taken only while this combo is the table's open editor. A result of 0 tells the
    // caller to handle the key itself.
    if (!t || !t->editing || t->editWnd != combo) return 0;
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return 0;
    char text[1024] = "";
    GetWindowTextA(combo, text, (int)sizeof text);
    // Runs for all three keys, Escape included; only the command passed on afterwards differs.
    SetText(combo, text);
    WtEditCommand(t, key == VK_ESCAPE ? 3 : 2);
    return 1;
}

// The drop-down list: a click toggles the item under it and the list stays open; a double
// click applies the typed text and commits.
LRESULT CALLBACK ListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The combo's handle is kept in the list's user data, which WM_CREATE stores before it
    // installs this procedure.
    HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrA(h, GWLP_USERDATA));
    WtComboRec* r = WtComboOf(combo);
    WNDPROC base = r ? r->listProc : nullptr;
    if (!base) return DefWindowProcA(h, m, w, l);
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
        RECT rc;
        GetClientRect(h, &rc);
        // The casts to short keep coordinates negative when the mouse is left of or above the
        // list; without them such a click would look far to the right or below.
        const int x = (short)LOWORD(l), y = (short)HIWORD(l);
        if (x >= 0 && x < rc.right && y >= 0 && y < rc.bottom) {
            if (m == WM_LBUTTONDBLCLK) {
                char text[1024] = "";
                GetWindowTextA(combo, text, (int)sizeof text);
                SetText(combo, text);
                if (r->table && r->table->editing && r->table->editWnd == combo) WtEditCommand(r->table, 2);
                return 0;
            }
            int top = (int)CallWindowProcA(base, h, LB_GETTOPINDEX, 0, 0);
            int height = (int)CallWindowProcA(base, h, LB_GETITEMHEIGHT, 0, 0);
            // With top item 3, height 16 and y 40, the click falls on item 3 + 2 = 5. Below the
            // last item the index is too large and ToggleItem refuses it.
            int item = height > 0 ? top + y / height : -1;
            // The typed text first: a value checked now joins what was typed, not replaces it.
            char text[1024] = "";
            GetWindowTextA(combo, text, (int)sizeof text);
            SetText(combo, text);
            if (ToggleItem(combo, item) == 0) {
                // Sent after the item data has changed but before the edit field is rewritten, so
                // a handler should ask for WT_CCB_GETTEXT rather than read the field.
                SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), 1), reinterpret_cast<LPARAM>(combo));
                RewriteEdit(combo);
                InvalidateRect(h, nullptr, TRUE);
            }
            // The click is not passed to the list's base procedure, whose own handling would
            // select the item and could close the list.
            return 0;
        }
    }
    return CallWindowProcA(base, h, m, w, l);
}

// Stands in for WM_SETTEXT on the edit field. Text written by others, such as the combo box
// showing a selected item, is swapped for the joined filter text; own writes pass unchanged.
LRESULT OnEditText(HWND edit, WNDPROC base, LPARAM text) {
    HWND combo = GetParent(edit);
    WtComboRec* r = WtComboOf(combo);
    if (!r || !r->setTextDone || r->inOwnText || !base) return base ? CallWindowProcA(base, edit, WM_SETTEXT, 0, text) : 0;
    char joined[4096];
    GetText(combo, joined, (int)sizeof joined);
    LRESULT res = CallWindowProcA(base, edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(joined));
    int n = (int)strlen(joined);
    // Puts the caret at the end with nothing selected, so further typing appends instead of
    // overwriting.
    CallWindowProcA(base, edit, EM_SETSEL, n, n);
    return res;
}

void DrawItem(HWND combo, const DRAWITEMSTRUCT* d) {
    // An owner-drawn combo may be asked to draw with item -1 when nothing is selected.
    if ((int)d->itemID < 0) return;
    char text[1024];
    ItemText(combo, (int)d->itemID, text, (int)sizeof text);
    const LRESULT data = Data(combo, (int)d->itemID);
    HDC dc = d->hDC;
    RECT rc = d->rcItem;
    const bool selected = (d->itemState & ODS_SELECTED) != 0;
    SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
    SetTextColor(dc, data == GREY ? RGB(128, 128, 128) : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    // The "(All)" item is stored with an empty string, so its label has to come from its state.
    const char* shown = data == ALL ? "(All)" : data == ALL_CHECKED ? " (All)" : text;
    // Centres the 11-pixel box: in a row 19 high it starts 4 pixels down.
    const int top = rc.top + (rc.bottom - rc.top - 11) / 2;
    RECT box = {rc.left + 2, top, rc.left + 13, top + 11};
    UINT state = DFCS_BUTTONCHECK | (data == GREY ? DFCS_INACTIVE : 0) | ((data == CHECKED || data == ALL_CHECKED) ? DFCS_CHECKED : 0);
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, rc.left + 18, rc.top + 1, shown, (int)strlen(shown));
    SetBkMode(dc, OPAQUE);
}

}  // namespace

LRESULT CALLBACK WinTblCheckComboBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    WNDPROC base = Base();
    if (!base) return DefWindowProcA(h, m, w, l);
    switch (m) {
    case WM_NCCREATE: case WM_CREATE: {
        // The changes go into a copy, so the caller's structure stays as it was. Both creation
        // messages need them, since each brings its own pointer to the structure.
        CREATESTRUCTA cs = *reinterpret_cast<CREATESTRUCTA*>(l);
        cs.lpszClass = "combobox";
        cs.style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
        if (m == WM_NCCREATE) {
            WtComboRec* r = WtComboCreate(h, &cs);
            // FALSE from WM_NCCREATE stops the window's creation, so no combo exists without its
            // record.
            if (!r) return FALSE;
            r->onEditText = OnEditText;
            SetWindowLongA(h, GWL_STYLE, (LONG)cs.style);
            return CallWindowProcA(base, h, m, w, reinterpret_cast<LPARAM>(&cs));
        }
        LRESULT res = CallWindowProcA(base, h, m, w, reinterpret_cast<LPARAM>(&cs));
        WtComboRec* r = WtComboOf(h);
        if (r) {
            HWND list = WtComboList(h);
            // The listProc test keeps the list from being subclassed twice, which would store
            // ListProc as its own base and make it call itself without end.
            if (list && !r->listProc) {
                SetWindowLongPtrA(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(h));
                r->listProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
            }
            WtComboSubclassEdit(h, r);
            free(r->freeText);
            r->freeText = nullptr;
        }
        return res;
    }
    case WM_DESTROY: {
        WtComboRec* r = WtComboOf(h);
        HWND list = WtComboList(h);
        // The list gets its old procedure back while the record that ListProc depends on can still
        // be read.
        if (r && list && r->listProc) SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(r->listProc));
        break;
    }
    case WM_DRAWITEM:
        DrawItem(h, reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        return TRUE;
    case WM_KEYDOWN: case WT_CB_KEY:
        if (OnKey(h, w)) return 1;
        // An unhandled WT_CB_KEY simply reports 0, while a real WM_KEYDOWN still has to reach the
        // base for normal keyboard handling.
        return m == WT_CB_KEY ? 0 : CallWindowProcA(base, h, m, w, l);
    case CB_ADDSTRING: {
        const char* text = reinterpret_cast<const char*>(l);
        if (!text) return CB_ERR;
        // Only this exact text, with the leading space, makes the "(All)" item. It is added
        // through the base, so this case is not entered again.
        if (strcmp(text, " (All)") == 0) {
            int k = (int)CallWindowProcA(base, h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
            if (k >= 0) {
                SetData(h, k, ALL);
                WtComboNoteText(h, "", false);
            }
            return k;
        }
        bool grey = false;
        // A text already present is not added twice. The result is then 0, not the index of the
        // existing item.
        if (WtComboHas(h, base, text, &grey)) {
            // A greyed value added again plainly loses its grey.
            if (!w && grey) {
                int at = WtComboFindExact(h, base, text);
                if (at >= 0) SetData(h, at, UNCHECKED);
                WtComboNoteText(h, text, false);
            }
            return 0;
        }
        WtComboWiden(h, base, text, 45, 18);
        int k = WtComboAdd(h, base, text);
        if (k >= 0) {
            // A nonzero wParam adds the value greyed, which excludes it from clicks and from
            // matching in SetText.
            SetData(h, k, w ? GREY : UNCHECKED);
            WtComboNoteText(h, text, w != 0);
        }
        return k;
    }
    case WT_CCB_SETTEXT: SetText(h, reinterpret_cast<const char*>(l)); return 0;
    case WT_CCB_GETTEXT: return GetText(h, reinterpret_cast<char*>(l), (int)w);
    case WT_CCB_TEXTLENGTH: return TextLength(h);
    default: break;
    }
    return WtComboCommonProc(h, base, m, w, l);
}
