// WinTblListPages: the two-list pages of the preferences sheet: columns (9070), export (9220),
// summary (9298) and labels (10911), with the moves they share, and the sort page (9000).
// Rules a reader of this code relies on:
// - Entries carry the column index (or physical row) in their low 16 bits; bit 17 marks the
//   label fields 1259 to 1268 (drawn cyan), bit 16 an entry drawn in blue.
// - The fixed first column (flag 0x8000) keeps entry 0 of the visible list on the column page
//   only: the export and summary pages (chooser mode) move it freely.
// - An empty visible list is reported once over the sheet's two apply passes (pass 0).
#include "WinTblInt.h"
#include "WinTblDialogs.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// The presence of this window property, not its value, marks a page whose first visible column is
// fixed. ColumnPageInit sets it, Fixed reads it, and WM_DESTROY of the column page takes it off
// again.
const char* const kFixedProp = "WtFixedFirst";

// Null until WM_INITDIALOG has run BindTable. The system may send messages earlier, such as
// WM_MEASUREITEM for the owner-drawn lists, so the page procedures test the result before using
// it.
tdWinTableRec* PageTable(HWND page) { return reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(page, DWLP_USER)); }

// The creator may pass the table as the dialog's init parameter; with none, the table of the
// current preferences window is taken. The result can still be null, and the page then stays
// uninitialised.
tdWinTableRec* BindTable(HWND page, LPARAM lp) {
    auto* t = reinterpret_cast<tdWinTableRec*>(lp);
    if (!t) t = WtFromWindow(WtPrefsTableWindow());
    SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
    return t;
}

LRESULT Lb(HWND page, int id, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendDlgItemMessageA(page, id, msg, w, l); }
int Count(HWND page, int id) { return (int)Lb(page, id, LB_GETCOUNT); }
// LB_GETSEL answers -1 for an index out of range, so the test is for a positive value: a bad index
// counts as not selected.
bool Selected(HWND page, int id, int i) { return Lb(page, id, LB_GETSEL, i) > 0; }
int SelCount(HWND page, int id) {
    int n = 0;
    for (int i = 0; i < Count(page, id); ++i) n += Selected(page, id, i);
    return n;
}
// LB_GETTEXTLEN leaves out the terminating zero while LB_GETTEXT writes it, hence the buffer one
// byte longer that is cut back afterwards. A bad index gives an empty string.
std::string ItemText(HWND page, int id, int i) {
    LRESULT n = Lb(page, id, LB_GETTEXTLEN, i);
    if (n < 0) return std::string();
    std::string s((size_t)n + 1, '\0');
    Lb(page, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&s[0]));
    s.resize((size_t)n);
    return s;
}
LPARAM ItemData(HWND page, int id, int i) { return Lb(page, id, LB_GETITEMDATA, i); }
// LB_INSERTSTRING puts the entry exactly where asked, even in a sorted list box, and position -1
// means the end. Text and item data go in by two messages, so the data is set only once the
// insertion has given a valid index. A negative result means that nothing was added.
int Insert(HWND page, int id, int at, const std::string& text, LPARAM data) {
    int i = (int)Lb(page, id, LB_INSERTSTRING, (WPARAM)at, reinterpret_cast<LPARAM>(text.c_str()));
    if (i >= 0) Lb(page, id, LB_SETITEMDATA, i, data);
    return i;
}
int Append(HWND page, int id, const std::string& text, LPARAM data) { return Insert(page, id, -1, text, data); }

void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
// The apply functions ask this beside Checked, because a greyed check box keeps its mark and must
// not count.
bool EnabledCtl(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

// Chooser mode overrides the property, so the moves treat entry 0 like the others there even when
// the property is set.
bool Fixed(HWND page) { return GetPropA(page, kFixedProp) != nullptr && !WtChooserMode(); }

// Packs what the lists need into one value. Column 5 with field 1260 gives 0x20005, with field 100
// plain 5; LOWORD returns the 5 in both cases. The index has to fit in 16 bits, since higher bits
// are cut off.
LPARAM EntryData(const tdWtColumnRec& c, int index) {
    return (LPARAM)(index & 0xFFFF) | ((c.fieldId >= 1259 && c.fieldId <= 1268) ? 0x20000 : 0);
}

// The format must hold exactly one %s, which receives the table's window title. A table without a
// window gives an empty name; long results are cut at 179 characters.
void Title(HWND page, tdWinTableRec* t, const char* format) {
    char name[128] = "", title[180];
    if (t->hwnd) GetWindowTextA(t->hwnd, name, sizeof name);
    snprintf(title, sizeof title, format, name);
    SetWindowTextA(page, title);
}

// Compares just the column count and the first field id of pane 0, enough to decide whether the
// "linked" check boxes make sense. The functions that really change a linked table test the field
// ids again.
bool SomeLinkedShares(tdWinTableRec* t) {
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || p->colCount <= 0) return false;
    bool found = false;
    WtForEachLinked(t, [&](tdWinTableRec* o) {
        tdWtPaneRec* q = WtPane(o, 0);
        if (q && q->colCount >= p->colCount && q->cols[0].fieldId == p->cols[0].fieldId) found = true;
    });
    return found;
}

// Shows the message box of an empty visible list unless the pass is the sheet's second.
void EmptyListError(tdWinTableRec* t, HWND page, const char* text, const char* caption) {
    // Both apply passes run into the same empty list; without this test the user would get the
    // same message box twice.
    if (t->prefsPass != 0) return;
    MessageBoxA(page, text, caption, MB_OK | MB_ICONWARNING);
}

}  // namespace

// ---- The shared moves (list mode) ----
void WtListUpdateButtons(HWND page) {
    // Sets buttons 1003 to 1010 from the counts and selections of the two lists. It has to run
    // after every change of either, which is why each move ends with it.
    const int avail = Count(page, 1001), vis = Count(page, 1002);
    const bool fixed = Fixed(page);
    bool visSel = false, movableSel = false;
    for (int i = 0; i < vis; ++i)
        if (Selected(page, 1002, i)) {
            visSel = true;
            // A selection made up of the fixed entry alone gives nothing to move back, so it does
            // not count for button 1005.
            if (!(fixed && i == 0)) movableSel = true;
        }
    Enable(page, 1003, SelCount(page, 1001) > 0);
    Enable(page, 1004, avail > 0);
    Enable(page, 1005, movableSel);
    // With a fixed first column one entry has to stay, so "all back" needs at least two entries.
    Enable(page, 1006, vis > (fixed ? 1 : 0));
    // The order buttons follow any selection, even the fixed entry alone: MoveStep itself leaves
    // that entry where it is.
    for (int id : {1007, 1008, 1009, 1010}) Enable(page, id, visSel);
}

// After a deletion the next entry slides into position i, so i advances only past entries that
// stay. With A, B, C and A and C selected: A leaves, B is passed at 0, C is now at 1 and leaves.
static void MoveRight(HWND page, int all) {
    for (int i = 0; i < Count(page, 1001);) {
        if (!all && !Selected(page, 1001, i)) { ++i; continue; }
        // Text and data are read from the old entry, so the copy has to be made before the
        // deletion.
        Append(page, 1002, ItemText(page, 1001, i), ItemData(page, 1001, i));
        Lb(page, 1001, LB_DELETESTRING, i);
    }
    WtListUpdateButtons(page);
}

// Walks from the bottom so that deletions do not shift the entries still to be visited. The moved
// entries therefore arrive in reverse: A, B, C moved together are appended as C, B, A.
static void MoveLeft(HWND page, int all) {
    const int first = Fixed(page) ? 1 : 0;
    int moved = 0;
    // The loop stops above the fixed entry. The bound of 255 applies to selected entries alone,
    // because a move of all does not raise the counter.
    for (int i = Count(page, 1002) - 1; i >= first && moved < 255; --i) {
        if (!all && !Selected(page, 1002, i)) continue;
        Append(page, 1001, ItemText(page, 1002, i), ItemData(page, 1002, i));
        Lb(page, 1002, LB_DELETESTRING, i);
        if (!all) ++moved;
    }
    WtListUpdateButtons(page);
}

// a and b must be neighbours. Only entry a is taken out and put back at b; its neighbour slides
// into place a by itself. From A, B, C with a = 2 and b = 1, C is deleted and inserted at 1,
// giving A, C, B.
static void SwapEntries(HWND page, int a, int b) {
    std::string ta = ItemText(page, 1002, a);
    LPARAM da = ItemData(page, 1002, a);
    // Both selection states are read before the deletion, which renumbers the entries, and are set
    // again afterwards so that a repeated move still finds the same entries selected. LB_SETSEL
    // works on multiple-selection lists.
    bool sa = Selected(page, 1002, a), sb = Selected(page, 1002, b);
    Lb(page, 1002, LB_DELETESTRING, a);
    Insert(page, 1002, b, ta, da);
    Lb(page, 1002, LB_SETSEL, sa, b);
    Lb(page, 1002, LB_SETSEL, sb, a);
}

// Moves each selected entry one place and keeps the selected ones in their relative order. limit
// is the outermost place still free for a selected entry.
static void MoveStep(HWND page, int down) {
    const int n = Count(page, 1002);
    if (!down) {
        int limit = Fixed(page) ? 1 : 0;
        for (int i = limit; i < n; ++i) {
            if (!Selected(page, 1002, i)) continue;
            // A selected entry already at the limit stays and moves the limit inwards; otherwise
            // the next selected one would jump over it. With A and C selected in A, B, C, D one
            // step gives A, C, B, D, and a further step changes nothing.
            if (i == limit) ++limit;
            else SwapEntries(page, i, i - 1);
        }
    } else {
        // The same from the bottom: walking downwards in index, an entry swapped to i + 1 is not
        // met a second time. An empty list gives limit -1 and the loop does not run.
        int limit = n - 1;
        const int first = Fixed(page) ? 1 : 0;
        for (int i = limit; i >= first; --i) {
            if (!Selected(page, 1002, i)) continue;
            if (i == limit) --limit;
            else SwapEntries(page, i, i + 1);
        }
    }
    WtListUpdateButtons(page);
}

static void MoveToEnd(HWND page, int down) {
    // An entry needs at most one step fewer than there are entries, so this many rounds are
    // enough. Surplus rounds find the selected entries stacked at the limit and leave them there.
    for (int k = Count(page, 1002); k > 0; --k) MoveStep(page, down);
}

// The moves of the buttons; the flag selects the column page's table mode (WinTblColumnTables).
void WtListMoveRight(HWND page, int tableMode) { if (tableMode) WtTableMoveRight(page, 0); else MoveRight(page, 0); }
void WtListMoveAllRight(HWND page, int tableMode) { if (tableMode) WtTableMoveRight(page, 1); else MoveRight(page, 1); }
void WtListMoveLeft(HWND page, int tableMode) { if (tableMode) WtTableMoveLeft(page, 0); else MoveLeft(page, 0); }
void WtListMoveAllLeft(HWND page, int tableMode) { if (tableMode) WtTableMoveLeft(page, 1); else MoveLeft(page, 1); }
void WtListMoveStep(HWND page, int down, int tableMode) { if (tableMode) WtTableMoveStep(page, down, 1); else MoveStep(page, down); }
void WtListMoveToEnd(HWND page, int down, int tableMode) {
    // One table function serves both moves: its last argument is 1 for a single step and 0 here
    // for the run to the end.
    if (tableMode) WtTableMoveStep(page, down, 0);
    else MoveToEnd(page, down);
}

// The buttons and list notifications of a two-list page; true when the command was one of them.
bool WtListPairCommand(HWND page, int id, int code) {
    // The mode is asked for at each command, so the same buttons drive list boxes or side tables
    // according to the page's present state.
    const int tm = WtColumnPageInTableMode(page) ? 1 : 0;
    switch (id) {
    case 1003: WtListMoveRight(page, tm); return true;
    case 1004: WtListMoveAllRight(page, tm); return true;
    case 1005: WtListMoveLeft(page, tm); return true;
    case 1006: WtListMoveAllLeft(page, tm); return true;
    case 1007: WtListMoveStep(page, 0, tm); return true;
    case 1009: WtListMoveStep(page, 1, tm); return true;
    case 1008: WtListMoveToEnd(page, 0, tm); return true;
    case 1010: WtListMoveToEnd(page, 1, tm); return true;
    // In list mode these ids send LBN_ codes, in table mode the table's own notification codes, so
    // the mode must be settled before the code is compared.
    case 1001: case 1002:
        if (tm) {
            // A double click on a row of a side table moves it to the other side.
            if (code == WTN_LBUTTONDBLCLK) {
                if (id == 1001) WtTableMoveRight(page, 0);
                else WtTableMoveLeft(page, 0);
            }
            // Other notifications of the side tables need no action but count as handled, so the
            // caller does not look at them again.
            return true;
        }
        if (code == LBN_SELCHANGE) {
            // Clears the other list (index -1 addresses every entry), so that after a click just
            // one side holds a selection. LB_SETSEL sends no LBN_SELCHANGE, hence there is no echo
            // from the other list.
            Lb(page, id == 1001 ? 1002 : 1001, LB_SETSEL, FALSE, -1);
            WtListUpdateButtons(page);
        } else if (code == LBN_DBLCLK) {
            if (id == 1001) MoveRight(page, 0);
            else MoveLeft(page, 0);
        }
        return true;
    default: return false;
    }
}

// Draws one entry completely. Item -1 is what the system sends for an empty list, where there is
// no entry to draw.
void WtDrawListItem(HWND page, const DRAWITEMSTRUCT* di, int listId, int firstItemMark) {
    if (!di || di->itemID == (UINT)-1) return;
    HDC dc = di->hDC;
    const LONG data = (LONG)di->itemData;
    COLORREF fill = RGB(255, 255, 255);
    // The fill colours have a fixed order: the fixed first entry wins over the selection, and the
    // selection over the label colour. A selected label entry is therefore grey, not cyan. The
    // blue text of bit 16 is independent of the fill.
    const bool fixedFirst = di->itemID == 0 && ((firstItemMark && !WtChooserMode()) || (listId == 1002 && Fixed(page)));
    if (fixedFirst) fill = RGB(255, 100, 100);
    else if (di->itemState & ODS_SELECTED) fill = RGB(200, 200, 200);
    else if (data & 0x20000) fill = RGB(0, 255, 255);
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &di->rcItem, brush);
    DeleteObject(brush);
    char text[256] = "";
    // LB_GETTEXT takes no buffer size, so the length is tested first. A text of 256 characters or
    // more is not fetched and the entry stays without text.
    if (SendMessageA(di->hwndItem, LB_GETTEXTLEN, di->itemID, 0) < (LRESULT)sizeof text)
        SendMessageA(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(text));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (data & 0x10000) ? RGB(0, 0, 255) : RGB(0, 0, 0));
    RECT rc = di->rcItem;
    rc.left += 5;
    // DT_NOPREFIX shows an '&' in a column header as a character instead of an underline.
    DrawTextA(dc, text, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

namespace {

// The line height comes from the page's own font plus two pixels: a text height of 13 gives
// entries 15 high. No table is needed, which matters because this message can arrive before
// WM_INITDIALOG.
INT_PTR MeasureItem(HWND page, LPARAM lp) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
    HDC dc = GetDC(page);
    TEXTMETRICA tm;
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(page, WM_GETFONT, 0, 0));
    GetTextMetricsA(dc, &tm);
    // The font must be selected out again before the device context is given back.
    SelectObject(dc, old);
    ReleaseDC(page, dc);
    mi->itemHeight = (UINT)tm.tmHeight + 2;
    return TRUE;
}

// DestroyWindow sends WM_DESTROY before it returns, and there the column and summary pages release
// what they attached to the window. Anything to be read from the controls has to be read before
// this call.
void ClosePage(HWND page) { DestroyWindow(page); }

// ---- Column page (9070) ----
void ColumnPageInit(HWND page, tdWinTableRec* t) {
    Lb(page, 1001, LB_RESETCONTENT);
    Lb(page, 1002, LB_RESETCONTENT);
    Title(page, t, "Setup Columns for %s");
    // The old mark goes first, so that initialising again for a table without a row index column
    // does not inherit it. It must be settled before WtListUpdateButtons, which depends on it.
    RemovePropA(page, kFixedProp);
    tdWtPaneRec* p = WtPane(t, 0);
    if (p && p->colCount > 0 && (p->cols[p->cols[0].order].flags & WT_CF_ROWINDEX))
        SetPropA(page, kFixedProp, reinterpret_cast<HANDLE>(1));
    // The side tables are tried only when the table has an active column hook. If they cannot be
    // used, the page falls back to the plain lists below.
    const bool tableMode = WtActiveColumnHook(t) && WtColumnPageTables(t, page);
    if (p && !tableMode) {
        for (int j = 0; j < p->colCount; ++j) {
            // cols[j].order is the index of the column displayed at place j, while header, flags
            // and field belong to the column at that index. Going through order puts the entries
            // in display order.
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount) continue;
            const tdWtColumnRec& c = p->cols[ci];
            // Private columns and those without a field id are not offered on the page.
            if ((c.flags & WT_CF_PRIVATE) || c.fieldId == 0) continue;
            Append(page, (c.flags & WT_CF_HIDDEN) ? 1001 : 1002, c.header, EntryData(c, ci));
        }
    }
    ShowWindow(GetDlgItem(page, 1021), SW_HIDE);
    CheckDlgButton(page, 1021, BST_UNCHECKED);
    const bool linked = SomeLinkedShares(t);
    Enable(page, 1035, linked);
    // Style bit 0x8000 means that changes stay in this table, so the box shows its opposite.
    // WtColumnPageApply writes the bit back the same way.
    CheckDlgButton(page, 1035, linked && !(t->style & 0x8000) ? BST_CHECKED : BST_UNCHECKED);
    if (!tableMode) WtListUpdateButtons(page);
}

// Shows the columns of the list in list order in one pane of a table (the others hidden).
void ShowColumnsInPane(tdWinTableRec* t, int pane, const std::vector<int>& cols, const std::vector<uint32_t>* ids) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return;
    // Starts from the reset order with the columns collapsed; the loop then shows the listed
    // columns and moves each to the next free place from the left.
    WtResetColumnOrder(t, pane);
    WtCollapseColumns(t, pane);
    int j = 0;
    for (size_t k = 0; k < cols.size(); ++k) {
        int ci = cols[k];
        if (ci < 0 || ci >= p->colCount) { ++j; continue; }
        // For a linked table the index alone proves nothing: the column there must carry the same
        // field id, else it is skipped and takes up no place.
        if (ids && p->cols[ci].fieldId != (*ids)[k]) { continue; }
        p->cols[ci].flags &= ~WT_CF_HIDDEN;
        // Moves one column by shifting those between its old and new place. With order 0, 1, 2, 3
        // and the list 2, 0: column 2 goes from place 2 to 0, giving 2, 0, 1, 3; column 0 is then
        // already at place 1.
        int from = p->cols[ci].displayPos;
        if (from != j) {
            int moved = p->cols[from].order;
            if (from < j) for (int x = from; x < j; ++x) p->cols[x].order = p->cols[x + 1].order;
            else for (int x = from; x > j; --x) p->cols[x].order = p->cols[x - 1].order;
            p->cols[j].order = moved;
            // displayPos is the inverse of order and has to be rebuilt after each move, since the
            // next listed column reads its present place from it.
            for (int x = 0; x < p->colCount; ++x) p->cols[p->cols[x].order].displayPos = x;
        }
        ++j;
    }
    // The change is only marked here. WtColumnPageApply paints its own table afterwards; the
    // linked ones are left with these marks.
    t->geometryChanged = 1;
    t->relayout = 1;
    t->repaintPending = 1;
}

}  // namespace

namespace {
// One painter for all tables, null until WtSetQuickViewPainter is called.
void (*s_pfnQuickViewPainter)(HWND) = nullptr;
} // namespace

// Returns -1 when the visible list is empty, and then the table is unchanged; 0 otherwise, also
// when there is no table or page. Table mode has an apply function of its own.
int WtColumnPageApply(tdWinTableRec* t, HWND page) {
    if (!t || !page || !IsWindow(page)) return 0;
    if (WtColumnPageInTableMode(page)) return WtColumnPageApplyTables(t, page);
    const int n = Count(page, 1002);
    if (n == 0) {
        EmptyListError(t, page, "Must have at least one visible column.", "Column SetUp Error");
        return -1;
    }
    std::vector<int> cols;
    std::vector<uint32_t> ids;
    tdWtPaneRec* p0 = WtPane(t, 0);
    // Collects the column indexes in list order together with the field ids of pane 0, by which
    // linked tables are checked. An index outside pane 0 gets id 0.
    for (int i = 0; i < n; ++i) {
        int ci = LOWORD(ItemData(page, 1002, i));
        cols.push_back(ci);
        ids.push_back(p0 && ci < p0->colCount ? p0->cols[ci].fieldId : 0);
    }
    const bool toLinked = Checked(page, 1035) && EnabledCtl(page, 1035);
    // curPane is set to the pane being changed during the loop and put back afterwards, so the
    // user's current pane survives the apply.
    const int saved = t->curPane;
    for (int pane = 0; pane < t->paneCount; ++pane) {
        t->curPane = pane;
        ShowColumnsInPane(t, pane, cols, nullptr);
        // The table's own panes are changed by index alone, linked tables with the ids as a check.
        if (toLinked) WtForEachLinked(t, [&](tdWinTableRec* o) { ShowColumnsInPane(o, pane, cols, &ids); });
    }
    t->curPane = saved;
    // ColumnPageInit hides box 1021 and clears its mark, so unless something else has checked it,
    // applying the page switches the style off.
    t->style &= ~WT_STYLE_SHOWPRIVATE;
    if (Checked(page, 1021)) t->style |= WT_STYLE_SHOWPRIVATE;
    auto ignore = [&](tdWinTableRec* o) {
        if (toLinked) o->style &= ~0x8000u;
        else o->style |= 0x8000u;
    };
    ignore(t);
    WtForEachLinked(t, [&](tdWinTableRec* o) {
        tdWtPaneRec* q = WtPane(o, 0);
        // Linked tables whose first field differs keep their own setting of the bit.
        if (q && p0 && q->colCount > 0 && p0->colCount > 0 && q->cols[0].fieldId == p0->cols[0].fieldId) ignore(o);
    });
    // A longer window title is cut at 31 characters, which cannot match the name compared below.
    // The special painter needs both a match and a registered function; any other table with a
    // window gets a full paint.
    char szText[32] = "";
    if (t->hwnd) GetWindowTextA(t->hwnd, szText, sizeof szText);
    if (s_pfnQuickViewPainter && strcmp(szText, "OMS Quick View Data") == 0) s_pfnQuickViewPainter(t->hwnd);
    else if (t->hwnd) WtPaintTable(t, 1);
    return 0;
}

// Null brings back the normal painting.
void WtSetQuickViewPainter(void (*pfnPaint)(HWND hTable)) { s_pfnQuickViewPainter = pfnPaint; }

INT_PTR CALLBACK WtColumnPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    tdWinTableRec* t = PageTable(page);
    switch (msg) {
    case WM_INITDIALOG:
        t = BindTable(page, lp);
        if (t) ColumnPageInit(page, t);
        return TRUE;
    case WM_MEASUREITEM: return MeasureItem(page, lp);
    case WM_DRAWITEM: WtDrawListItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lp), (int)wp, 0); return TRUE;
    case WM_COMMAND:
        // Command 1011 applies and keeps the page open. 1017 also closes it, and the apply has to
        // come first because it reads the lists from the page.
        if (LOWORD(wp) == 1011 && t) { WtColumnPageApply(t, page); return TRUE; }
        if (LOWORD(wp) == 1017 && t) { WtColumnPageApply(t, page); ClosePage(page); return TRUE; }
        if (LOWORD(wp) == WT_PAGE_CLOSE) { ClosePage(page); return TRUE; }
        return WtListPairCommand(page, LOWORD(wp), HIWORD(wp)) ? TRUE : FALSE;
    case WM_CLOSE: ClosePage(page); return TRUE;
    case WM_NOTIFY: {
        const NMHDR* nm = reinterpret_cast<const NMHDR*>(lp);
        // Side tables report a double click through WM_NOTIFY. It is passed on as a command whose
        // id, 1001 or 1002, decides the direction of the move.
        if (WtColumnPageInTableMode(page) && nm->code == WTN_LBUTTONDBLCLK) WtListPairCommand(page, (int)nm->idFrom, WTN_LBUTTONDBLCLK);
        return FALSE;
    }
    case WM_DESTROY:
        // A window property has to be removed before the window is gone; the side tables of table
        // mode are dropped at the same point.
        RemovePropA(page, kFixedProp);
        WtColumnPageDropTables(page);
        return FALSE;
    default: return FALSE;
    }
}

// ---- Export page (9220) ----
void WtFillExportWindowList(tdWinTableRec* t, HWND page) {
    // Shows what an export that follows the window contains: the visible columns in display order,
    // on the right side alone. Both lists and all move buttons are greyed, since the order is
    // changed in the table and not here.
    Lb(page, 1001, LB_RESETCONTENT);
    Lb(page, 1002, LB_RESETCONTENT);
    tdWtPaneRec* p = WtPane(t, 0);
    if (p)
        for (int j = 0; j < p->colCount; ++j) {
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount) continue;
            const tdWtColumnRec& c = p->cols[ci];
            if ((c.flags & (WT_CF_PRIVATE | WT_CF_HIDDEN)) || c.fieldId == 0) continue;
            Append(page, 1002, c.header, EntryData(c, ci));
        }
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}) Enable(page, id, false);
}

void WtFillExportLists(tdWinTableRec* t, HWND page) {
    // Fills both lists for a free choice. Every allowed column first goes to the left; then each
    // exported one is added to the right and taken out of the left.
    Lb(page, 1001, LB_RESETCONTENT);
    Lb(page, 1002, LB_RESETCONTENT);
    // WtFillExportWindowList may have greyed the lists before. The buttons are not set here, since
    // WtListUpdateButtons does that at the end.
    Enable(page, 1001, true);
    Enable(page, 1002, true);
    tdWtPaneRec* p = WtPane(t, 0);
    if (p) {
        // Runs by column index rather than by display place, and hidden columns are offered too:
        // the export need not match the window.
        for (int ci = 0; ci < p->colCount; ++ci) {
            const tdWtColumnRec& c = p->cols[ci];
            if ((c.flags & WT_CF_PRIVATE) || c.fieldId == 0) continue;
            Append(page, 1001, c.header, EntryData(c, ci));
        }
        for (int j = 0; j < p->colCount; ++j) {
            // The exportOrder of place j holds the index of the j-th exported column. The entries
            // are packed from place 0, so the first value out of range ends the list.
            int ci = p->cols[j].exportOrder;
            if (ci < 0 || ci >= p->colCount) break;
            const tdWtColumnRec& c = p->cols[ci];
            if (c.flags & WT_CF_PRIVATE) continue;
            Append(page, 1002, c.header, EntryData(c, ci));
            // The left entry is found by its header text. There may be none: columns without a
            // field id were not put on the left, but this loop does not exclude them.
            int at = (int)Lb(page, 1001, LB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(c.header));
            if (at >= 0) Lb(page, 1001, LB_DELETESTRING, at);
        }
    }
    WtListUpdateButtons(page);
}

namespace {

void ExportPageInit(HWND page, tdWinTableRec* t) {
    Title(page, t, "Setup Export Columns for %s");
    if (t->hideUseWindow) {
        // Must come before the box is set and the lists are filled, because both read useWindow.
        t->useWindow = 0;
        Enable(page, 9223, false);
        ShowWindow(GetDlgItem(page, 9223), SW_HIDE);
    }
    HWND combo = GetDlgItem(page, 9222);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // The order of the two entries is part of the contract: WtExportPageApply takes index 1 for
    // the pipe and anything else for the comma.
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(", (comma)"));
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("| (pipe)"));
    // The page shows the table's own settings, so that OK keeps a '|' table without a header so.
    SendMessageA(combo, CB_SETCURSEL, t->delimiter == '|' ? 1 : 0, 0);
    CheckDlgButton(page, 9219, t->exportHeader ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, 9223, t->useWindow ? BST_CHECKED : BST_UNCHECKED);
    if (t->useWindow) WtFillExportWindowList(t, page);
    else WtFillExportLists(t, page);
}

}  // namespace

int WtExportPageApply(tdWinTableRec* t, HWND page) {
    if (!t || !page || !IsWindow(page)) return 0;
    t->useWindow = Checked(page, 9223) ? 1 : 0;
    if (t->useWindow) WtFillExportWindowList(t, page);
    else {
        // The old order is cleared first, as the loop below writes only the first n places of each
        // pane.
        WtClearExportLists(t);
        const int n = Count(page, 1002);
        for (int pane = 0; pane < t->paneCount; ++pane) {
            tdWtPaneRec* p = t->panes[pane];
            // All panes receive the same order; a pane with fewer columns than the list takes as
            // many entries as it has places.
            for (int j = 0; j < n && j < p->colCount; ++j) p->cols[j].exportOrder = LOWORD(ItemData(page, 1002, j));
        }
    }
    WtCopyText(t->exportExt, "txt", sizeof t->exportExt);
    // No selection in the combo box gives -1 and so the comma.
    t->delimiter = SendDlgItemMessageA(page, 9222, CB_GETCURSEL, 0, 0) == 1 ? '|' : ',';
    t->exportHeader = Checked(page, 9219) ? 1 : 0;
    return 0;
}

INT_PTR CALLBACK WtExportPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    tdWinTableRec* t = PageTable(page);
    switch (msg) {
    case WM_INITDIALOG:
        t = BindTable(page, lp);
        if (t) ExportPageInit(page, t);
        return TRUE;
    case WM_MEASUREITEM: return MeasureItem(page, lp);
    case WM_DRAWITEM: WtDrawListItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lp), (int)wp, 0); return TRUE;
    case WM_COMMAND:
        // Both commands just close the page. The settings are stored by WtExportPageApply, which
        // this procedure does not call.
        if (LOWORD(wp) == 1017 || LOWORD(wp) == WT_PAGE_CLOSE) { ClosePage(page); return TRUE; }
        if (LOWORD(wp) == 9223 && t) {
            // Switching the box refills the lists from the table's stored order, so moves not yet
            // applied are dropped. The useWindow field itself changes only on apply.
            if (Checked(page, 9223)) WtFillExportWindowList(t, page);
            else WtFillExportLists(t, page);
            return TRUE;
        }
        return WtListPairCommand(page, LOWORD(wp), HIWORD(wp)) ? TRUE : FALSE;
    case WM_CLOSE: ClosePage(page); return TRUE;
    default: return FALSE;
    }
}

// ---- Summary page (9298) ----
namespace {

// The page's working copy of the summary settings. Edits go here and reach the table in
// WtSummaryPageApply, so closing the page without applying discards them. The page owns it through
// a window property.
struct SummaryWork {
    std::vector<tdWtSummaryRec> items;   // one per column of pane 0
    HBRUSH brush = nullptr;
    // True while the program itself writes to the edit fields. Setting a text sends EN_CHANGE at
    // once, and without this mark StoreSummaryField would store half-filled fields back.
    bool filling = false;
};

// Null before SummaryPageInit and after SummaryPageClose, so callers test it.
SummaryWork* Work(HWND page) { return static_cast<SummaryWork*>(GetPropA(page, "WtSummaryWork")); }

bool SummableType(uint32_t type) {
    return type == WT_TYPE_INT || type == WT_TYPE_FLOAT || type == WT_TYPE_DOUBLE || type == WT_TYPE_PRICE || type == WT_TYPE_HEX;
}

bool LinkedSummaryMatch(tdWinTableRec* t) { return SomeLinkedShares(t); }

void SummaryEnable(HWND page, tdWinTableRec* t) {
    // First everything is set by the summary option, then WtListUpdateButtons narrows the move
    // buttons by selection. In the other order the general loop would enable buttons that have
    // nothing to move.
    const bool on = (t->options & WT_OPT_SUMMARY) != 0;
    for (int id : {1019, 1020, 1036, 1037, 1038, 1001, 1002, 1004, 1006, 1008, 1007, 1009, 1010, 9220, 9343, 9344, 9345, 9346})
        Enable(page, id, on);
    if (!on) {
        // With the summary off no entry stays selected, so no column is open for editing. 1003 and
        // 1039 are not in the loop's list because, when on, they depend on more than the option.
        Lb(page, 1001, LB_SETSEL, FALSE, -1);
        Lb(page, 1002, LB_SETSEL, FALSE, -1);
        Enable(page, 1003, false);
        Enable(page, 1039, false);
        return;
    }
    WtListUpdateButtons(page);
    Enable(page, 1039, LinkedSummaryMatch(t));
}

// With several entries selected the first one counts: its settings are shown and edited. -1 when
// nothing is selected.
int SelectedSummaryColumn(HWND page) {
    for (int i = 0; i < Count(page, 1002); ++i)
        if (Selected(page, 1002, i)) return LOWORD(ItemData(page, 1002, i));
    return -1;
}

void ShowSummaryItem(HWND page, tdWinTableRec* t) {
    SummaryWork* w = Work(page);
    if (!w) return;
    int ci = SelectedSummaryColumn(page);
    w->filling = true;
    // Without a selected column the fields are emptied. The mark must be taken off on this way out
    // too, or later typing would be ignored.
    if (ci < 0 || ci >= (int)w->items.size()) {
        SetDlgItemTextA(page, 9343, "");
        SetDlgItemTextA(page, 9344, "");
        SetDlgItemTextA(page, 9345, "");
        SendDlgItemMessageA(page, 9346, CB_SETCURSEL, (WPARAM)-1, 0);
        w->filling = false;
        return;
    }
    const tdWtSummaryRec& s = w->items[(size_t)ci];
    SetDlgItemTextA(page, 9343, s.name);
    char num[16];
    snprintf(num, sizeof num, "%d", (int)s.width);
    SetDlgItemTextA(page, 9344, num);
    // decimals is a single character, not a number: '2' shows as "2" and a zero byte as an empty
    // field.
    char dec[2] = {s.decimals, 0};
    SetDlgItemTextA(page, 9345, dec);
    SendDlgItemMessageA(page, 9346, CB_SETCURSEL, 0, 0);
    tdWtPaneRec* p = WtPane(t, 0);
    const uint32_t type = p && ci < p->colCount ? p->cols[ci].type : 0;
    // Whole-number types have no decimals to choose, so the box is cleared and greyed. The flag in
    // the working copy is left alone.
    if (type == WT_TYPE_INT || type == WT_TYPE_HEX) {
        CheckDlgButton(page, 9220, BST_UNCHECKED);
        Enable(page, 9220, false);
    } else {
        CheckDlgButton(page, 9220, (s.flags & 1) ? BST_CHECKED : BST_UNCHECKED);
        Enable(page, 9220, (t->options & WT_OPT_SUMMARY) != 0);
    }
    // Runs after the box has been set for the column, since the decimals field follows its mark.
    Enable(page, 9345, Checked(page, 9220));
    w->filling = false;
}

// Writes one edited field into the working copy of the selected column. Changes made by
// ShowSummaryItem itself are ignored through the filling mark.
void StoreSummaryField(HWND page, int id) {
    SummaryWork* w = Work(page);
    int ci = SelectedSummaryColumn(page);
    if (!w || w->filling || ci < 0 || ci >= (int)w->items.size()) return;
    tdWtSummaryRec& s = w->items[(size_t)ci];
    char text[64] = "";
    GetDlgItemTextA(page, id, text, sizeof text);
    if (id == 9343) WtCopyText(s.name, text, sizeof s.name);
    else if (id == 9344) { if (text[0]) s.width = (int16_t)atoi(text); }
    else if (id == 9345) s.decimals = text[0];
    else if (id == 9220) {
        if (Checked(page, 9220)) s.flags |= 1;
        else s.flags &= ~1u;
        Enable(page, 9345, Checked(page, 9220));
    }
}

void SummaryPageInit(HWND page, tdWinTableRec* t) {
    // Allocated here and deleted in SummaryPageClose. The order below matters: defaults for each
    // column, then the table's stored items over them, then the lists, and last the state of the
    // controls, which depends on the lists.
    auto* w = new SummaryWork;
    SetPropA(page, "WtSummaryWork", w);
    w->brush = CreateSolidBrush(GetSysColor(COLOR_3DLIGHT));
    tdWtPaneRec* p = WtPane(t, 0);
    const int n = p ? p->colCount : 0;
    w->items.assign((size_t)n, tdWtSummaryRec{});
    for (int ci = 0; ci < n; ++ci) {
        tdWtSummaryRec& s = w->items[(size_t)ci];
        s.fieldId = (int)p->cols[ci].fieldId;
        s.column = ci;
        // head keeps at most 29 characters; with the added ": " that makes 31, the same limit the
        // name field gets below.
        char head[30];
        WtCopyText(head, p->cols[ci].header, sizeof head);
        snprintf(s.name, sizeof s.name, "%s: ", head);
        // The default width leaves 50 pixels for the name beside the value: a column 80 wide gives
        // 130.
        s.width = (int16_t)(p->cols[ci].width + 50);
    }
    for (int k = 0; k < t->sumCount && t->sums; ++k) {
        const tdWtSummaryRec& e = t->sums[k];
        // A stored item may refer to a column the pane does not have; it is passed over here and
        // again when the lists are filled.
        if (e.column < 0 || e.column >= n) continue;
        tdWtSummaryRec& s = w->items[(size_t)e.column];
        memcpy(s.name, e.name, sizeof s.name);
        s.width = e.width;
        // Just bit 0, the one behind box 9220, is taken over.
        s.flags = e.flags & 1;
        s.decimals = e.decimals;
        s.calculation = e.calculation;
    }
    SendDlgItemMessageA(page, 9346, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(page, 9346, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("SUM"));
    SendDlgItemMessageA(page, 9343, EM_LIMITTEXT, 31, 0);
    SendDlgItemMessageA(page, 9344, EM_LIMITTEXT, 5, 0);
    SendDlgItemMessageA(page, 9345, EM_LIMITTEXT, 2, 0);
    CheckDlgButton(page, 1039, LinkedSummaryMatch(t) && !(t->style & WT_STYLE_NOLINKSUMMARY) ? BST_CHECKED : BST_UNCHECKED);
    Lb(page, 1001, LB_RESETCONTENT);
    Lb(page, 1002, LB_RESETCONTENT);
    for (int ci = 0; ci < n; ++ci) {
        const tdWtColumnRec& c = p->cols[ci];
        if ((c.flags & WT_CF_PRIVATE) || c.fieldId == 0 || !SummableType(c.type)) continue;
        Append(page, 1001, c.header, EntryData(c, ci));
    }
    // The right list follows the order of the stored items, not that of the columns, because the
    // apply saves the items in list order.
    for (int k = 0; k < t->sumCount && t->sums; ++k) {
        int ci = t->sums[k].column;
        if (ci < 0 || ci >= n || (p->cols[ci].flags & WT_CF_PRIVATE)) continue;
        Append(page, 1002, p->cols[ci].header, EntryData(p->cols[ci], ci));
        int at = (int)Lb(page, 1001, LB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(p->cols[ci].header));
        if (at >= 0) Lb(page, 1001, LB_DELETESTRING, at);
    }
    SummaryEnable(page, t);
    ShowSummaryItem(page, t);
}

void SummaryPageClose(HWND page) {
    SummaryWork* w = Work(page);
    if (!w) return;
    // The property goes first, so that Work returns null from here on and nothing reaches the
    // deleted copy.
    RemovePropA(page, "WtSummaryWork");
    if (w->brush) DeleteObject(w->brush);
    delete w;
}

}  // namespace

int WtSummaryPageApply(tdWinTableRec* t, HWND page) {
    if (!t || !page || !IsWindow(page)) return 0;
    SummaryWork* w = Work(page);
    if (!w) return 0;
    std::vector<tdWtSummaryRec> items;
    // Takes the items in the order of the visible list. Unlike the column and label pages, an
    // empty list is accepted and sets zero items.
    for (int i = 0; i < Count(page, 1002); ++i) {
        int ci = LOWORD(ItemData(page, 1002, i));
        items.push_back(ci < (int)w->items.size() ? w->items[(size_t)ci] : tdWtSummaryRec{});
    }
    WtSetSummaryItems(t, (int)items.size(), items.data());
    const bool toLinked = EnabledCtl(page, 1039) && Checked(page, 1039);
    if (toLinked) t->style &= ~WT_STYLE_NOLINKSUMMARY;
    else t->style |= WT_STYLE_NOLINKSUMMARY;
    if (toLinked)
        WtForEachLinked(t, [&](tdWinTableRec* o) {
            tdWtPaneRec* q = WtPane(o, 0);
            if (!q) return;
            // A linked table takes the items all together or not at all: each column must exist
            // there at the same index with the same field id, and the first mismatch leaves that
            // table as it was.
            for (const tdWtSummaryRec& s : items)
                if (s.column < 0 || s.column >= q->colCount || (int)q->cols[s.column].fieldId != s.fieldId) return;
            WtSetSummaryItems(o, (int)items.size(), items.data());
            o->style &= ~WT_STYLE_NOLINKSUMMARY;
        });
    t->repaintPending = 1;
    return 0;
}

INT_PTR CALLBACK WtSummaryPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    tdWinTableRec* t = PageTable(page);
    switch (msg) {
    case WM_INITDIALOG:
        t = BindTable(page, lp);
        if (t) SummaryPageInit(page, t);
        return TRUE;
    case WM_MEASUREITEM: return MeasureItem(page, lp);
    case WM_DRAWITEM: WtDrawListItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lp), (int)wp, 0); return TRUE;
    // The dialog's background is painted with the brush of the working copy. Until that exists
    // FALSE asks for the default colour.
    case WM_CTLCOLORDLG: return Work(page) && Work(page)->brush ? reinterpret_cast<INT_PTR>(Work(page)->brush) : FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wp), code = HIWORD(wp);
        if (id == 1017 || id == WT_PAGE_CLOSE) { ClosePage(page); return TRUE; }
        if (!t) return FALSE;
        // A notification from a control carries its window in lp, so a null lp means that the
        // command was sent by a menu or by code. The controls are then set anew from the table's
        // summary option.
        if (id == 1019 && !lp) { SummaryEnable(page, t); return TRUE; }
        if ((id == 9343 || id == 9344 || id == 9345) && code == EN_CHANGE) { StoreSummaryField(page, id); return TRUE; }
        if (id == 9220 && code == BN_CLICKED) { StoreSummaryField(page, id); return TRUE; }
        // Moves and clicks can change which entry is the first selected one, so the edit fields
        // are refilled after each handled command.
        if (WtListPairCommand(page, id, code)) {
            ShowSummaryItem(page, t);
            return TRUE;
        }
        return FALSE;
    }
    case WM_CLOSE: ClosePage(page); return TRUE;
    case WM_DESTROY: SummaryPageClose(page); return FALSE;
    default: return FALSE;
    }
}

// ---- Labels page (10911) ----
namespace {

// Makes the list text of a row from its first column: the part before the first colon, so "Total:
// 5" becomes "Total". An empty result becomes "Blank Row", a text that LabelsPageInit compares
// with to colour the entry.
std::string RowLabel(tdWtPaneRec* p, int row) {
    if (p->colCount <= 0) return "Blank Row";
    const tdWtColumnRec& c = p->cols[0];
    char text[64];
    size_t room = c.dataLength < sizeof text ? c.dataLength : sizeof text;
    if (c.type == WT_TYPE_CHARS || c.type == WT_TYPE_CHARS2) {
        memset(text, 0, sizeof text);
        // At most room - 1 bytes are copied into the zeroed buffer, so a terminator is left even
        // if the cell has none. A data length of 20 copies 19 bytes, one of 100 copies 63.
        memcpy(text, WtCell(p, row, &c), room ? room - 1 : 0);
    } else {
        char shown[1100] = "";
        WtFormatCell(nullptr, shown, WtCell(p, row, &c), &c, 0);
        WtCopyText(text, shown, sizeof text);
    }
    text[63] = 0;
    if (char* colon = strchr(text, ':')) *colon = 0;
    return text[0] ? std::string(text) : std::string("Blank Row");
}

void LabelsButtons(HWND page, tdWinTableRec* t) {
    // The lock has to be applied after the general update, which would enable the order buttons
    // for any selection.
    WtListUpdateButtons(page);
    if (t->orderLock)
        for (int id : {1007, 1008, 1009, 1010}) Enable(page, id, false);
}

void LabelsPageInit(HWND page, tdWinTableRec* t) {
    Title(page, t, "Setup Labels for %s");
    Lb(page, 1001, LB_RESETCONTENT);
    Lb(page, 1002, LB_RESETCONTENT);
    ShowWindow(GetDlgItem(page, 1021), SW_HIDE);
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p) return;
    // Indexed by physical row, hence sized by the pane's capacity and not by its row count. It
    // keeps a displayed row from appearing on the left as well.
    std::vector<bool> shown((size_t)p->capacity, false);
    // Without a display list every row goes to the left side.
    if (t->displayList)
        for (int i = 0; i < p->displayCount; ++i) {
            int row = p->display[i];
            if (row < 0 || row >= p->capacity) continue;
            shown[(size_t)row] = true;
            std::string label = RowLabel(p, row);
            // The physical row is kept in the low 16 bits: a blank row 7 is stored as 0x20007 and
            // drawn cyan.
            Append(page, 1002, label, (LPARAM)row | (label == "Blank Row" ? 0x20000 : 0));
        }
    for (int i = 0; i < p->rowCount; ++i) {
        int row = p->natural[i];
        if (shown[(size_t)row]) continue;
        std::string label = RowLabel(p, row);
        Append(page, 1001, label, (LPARAM)row | (label == "Blank Row" ? 0x20000 : 0));
    }
    LabelsButtons(page, t);
}

}  // namespace

void WtOrderListByRows(tdWinTableRec* t, HWND page) {
    // Sorts by moving entries to the end, one for each row in natural order; when the loop is
    // through, they stand in that order. With rows A, B, C the list C, A, B becomes C, B, A, then
    // C, A, B, then A, B, C.
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p) return;
    for (int i = 0; i < p->rowCount; ++i) {
        std::string label = RowLabel(p, p->natural[i]);
        int at = (int)Lb(page, 1002, LB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(label.c_str()));
        if (at < 0) continue;
        // Text, data and selection are saved before the deletion and restored on the new entry, so
        // the physical row stays attached to its label.
        std::string text = ItemText(page, 1002, at);
        LPARAM data = ItemData(page, 1002, at);
        bool sel = Selected(page, 1002, at);
        Lb(page, 1002, LB_DELETESTRING, at);
        int now = Append(page, 1002, text, data);
        if (sel) Lb(page, 1002, LB_SETSEL, TRUE, now);
    }
}

int WtLabelsPageApply(tdWinTableRec* t, HWND page) {
    if (!t || !page || !IsWindow(page)) return 0;
    const int n = Count(page, 1002);
    if (n == 0) {
        EmptyListError(t, page, "Must have at least one visible label.", "Label SetUp Error");
        return -1;
    }
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p || !p->display) return -1;
    // k counts the rows accepted, which can be fewer than the entries: a row outside the capacity
    // is left out without leaving a gap.
    int k = 0;
    for (int i = 0; i < n && k < p->capacity; ++i) {
        int row = LOWORD(ItemData(page, 1002, i));
        if (row < p->capacity) p->display[k++] = row;
    }
    // The pane's count and the table's count have to agree. displayList makes the next opening of
    // the page read its visible side from display. All three are set before the paint that uses
    // them.
    p->displayCount = k;
    t->displayed = k;
    t->displayList = 1;
    if (t->hwnd) WtPaintTable(t, 1);
    return 0;
}

INT_PTR CALLBACK WtLabelsPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    tdWinTableRec* t = PageTable(page);
    switch (msg) {
    case WM_INITDIALOG:
        t = BindTable(page, lp);
        if (t) LabelsPageInit(page, t);
        return TRUE;
    case WM_MEASUREITEM: return MeasureItem(page, lp);
    case WM_DRAWITEM: WtDrawListItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lp), (int)wp, 0); return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wp), code = HIWORD(wp);
        if (id == 1017 || id == WT_PAGE_CLOSE) { ClosePage(page); return TRUE; }
        if (!t) return FALSE;
        if (!WtListPairCommand(page, id, code)) return FALSE;
        // Moves into the visible list put it back in the rows' natural order.
        if (id == 1003 || id == 1004 || (id == 1001 && code == LBN_DBLCLK)) WtOrderListByRows(t, page);
        // WtListPairCommand has just set the buttons without regard to the order lock, and the
        // reordering may have moved the selection, so the lock is applied once more at the end.
        LabelsButtons(page, t);
        return TRUE;
    }
    case WM_CLOSE: ClosePage(page); return TRUE;
    default: return FALSE;
    }
}

// ---- Sort page (9000) ----
namespace {

// These arrays run in parallel: index k is the rank of the sort key, 0 being the first, and picks
// its combo box and radio buttons.
const int kKeyLists[3] = {9001, 9002, 9003};
const int kAsc[3] = {271, 276, 281}, kDesc[3] = {272, 277, 282};
const int kCaseSens[3] = {273, 278, 283}, kCaseInsens[3] = {274, 279, 284};

void SortPageInit(HWND page, tdWinTableRec* t) {
    tdWtPaneRec* p = WtPane(t, 0);
    for (int k = 0; k < 3; ++k) {
        HWND list = GetDlgItem(page, kKeyLists[k]);
        SendMessageA(list, CB_RESETCONTENT, 0, 0);
        // The entry for no key carries -1 as its data, which WtSortPageApply reads as the end of
        // the keys.
        int none = (int)SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("<None>"));
        SendMessageA(list, CB_SETITEMDATA, none, (LPARAM)-1);
        int select = 0;
        // Ranks beyond the pane's present keys get -1 and so show "<None>".
        const int key = p && k < p->sortCount ? p->sortKeys[k] : -1;
        if (p)
            for (int ci = 0; ci < p->colCount; ++ci) {
                const tdWtColumnRec& c = p->cols[ci];
                if ((c.flags & WT_CF_PRIVATE) || c.type == WT_TYPE_BITMAP) continue;
                int at = (int)SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.header));
                // The column index is kept as item data because the entry's position differs from
                // it: "<None>" comes first and private and bitmap columns are left out.
                SendMessageA(list, CB_SETITEMDATA, at, ci);
                if (ci == key) select = at;
            }
        SendMessageA(list, CB_SETCURSEL, select, 0);
        const bool desc = key >= 0 && (p->cols[key].flags & WT_CF_DESC);
        CheckRadioButton(page, kAsc[k], kDesc[k], desc ? kDesc[k] : kAsc[k]);
        CheckRadioButton(page, kCaseSens[k], kCaseInsens[k], kCaseInsens[k]);
    }
    CheckDlgButton(page, 2005, (t->options & WT_OPT_RUNSORT) ? BST_CHECKED : BST_UNCHECKED);
    // The interval is held in milliseconds and shown in seconds; an unset one appears as one
    // second. The format keeps about four digits: 2500 shows as 2.500, 15000 as 15.00 and 120000
    // as 120.0.
    double seconds = (t->sortInterval > 0 ? t->sortInterval : 1000) / 1000.0;
    char text[32];
    snprintf(text, sizeof text, seconds < 10 ? "%.3f" : seconds < 100 ? "%.2f" : seconds < 1000 ? "%.1f" : "%.0f", seconds);
    SetDlgItemTextA(page, 9005, text);
    Enable(page, 9005, Checked(page, 2005));
    const bool tree = (t->style & WT_STYLE_TREE) != 0;
    CheckDlgButton(page, 10403, (t->style & WT_STYLE_IGNORELABELS) ? BST_CHECKED : BST_UNCHECKED);
    // Ignoring labels applies to plain tables, sorting by parents and children to trees, so one
    // group is greyed while the other is open.
    Enable(page, 10403, !tree);
    CheckDlgButton(page, 9347, tree && (t->style & WT_STYLE_SORTPARENTS) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, 9348, tree && (t->style & WT_STYLE_SORTCHILDREN) ? BST_CHECKED : BST_UNCHECKED);
    Enable(page, 9347, tree);
    Enable(page, 9348, tree);
}

}  // namespace

int WtSortPageApply(tdWinTableRec* t, HWND page) {
    if (!t || !page || !IsWindow(page)) return 0;
    for (int pane = 0; pane < t->paneCount; ++pane) {
        tdWtPaneRec* p = t->panes[pane];
        int keys[3], n = 0;
        // The keys are read in rank order and the first rank without a usable column ends them.
        // With a column in the first list, "<None>" in the second and a column in the third, just
        // the first one sorts.
        for (int k = 0; k < 3; ++k) {
            HWND list = GetDlgItem(page, kKeyLists[k]);
            int sel = (int)SendMessageA(list, CB_GETCURSEL, 0, 0);
            if (sel < 0) break;
            int ci = (int)SendMessageA(list, CB_GETITEMDATA, sel, 0);
            if (ci < 0 || ci >= p->colCount) break;
            char text[64] = "";
            if (SendMessageA(list, CB_GETLBTEXTLEN, sel, 0) < (LRESULT)sizeof text)
                SendMessageA(list, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text));
            // The lists were filled from pane 0. In another pane the same index may be a different
            // column, so the header must match there too.
            if (strcmp(text, p->cols[ci].header) != 0) break;
            // Both direction flags are cleared before one is set, so a column is never marked
            // ascending and descending at once.
            p->cols[ci].flags &= ~(WT_CF_ASC | WT_CF_DESC);
            p->cols[ci].flags |= Checked(page, kDesc[k]) ? WT_CF_DESC : WT_CF_ASC;
            keys[n++] = ci;
        }
        // Called with n = 0 as well, so that choosing "<None>" takes the pane's old keys away.
        WtSetSortKeys(t, pane, n, keys);
    }
    // SortPageInit enables these boxes for trees alone; for other tables the whole block is
    // skipped and their style bits stay.
    if (EnabledCtl(page, 9347) || EnabledCtl(page, 9348)) {
        const uint32_t before = t->style & (WT_STYLE_SORTPARENTS | WT_STYLE_SORTCHILDREN);
        if (EnabledCtl(page, 9347)) t->style = Checked(page, 9347) ? t->style | WT_STYLE_SORTPARENTS : t->style & ~WT_STYLE_SORTPARENTS;
        if (EnabledCtl(page, 9348)) t->style = Checked(page, 9348) ? t->style | WT_STYLE_SORTCHILDREN : t->style & ~WT_STYLE_SORTCHILDREN;
        const uint32_t after = t->style & (WT_STYLE_SORTPARENTS | WT_STYLE_SORTCHILDREN);
        if ((t->style & WT_STYLE_TREE) && before != after) {
            // The filter mark is reset when tree sorting as a whole goes on or off, not when it
            // changes between parents and children. The displayed rows are counted again in either
            // case.
            if (!before || !after) t->filterActive = 0;
            t->displayed = WtCountTreeRows(t, t->firstTreeRow, 0);
        }
    }
    // Sorts after the styles are set, so the new parent and child settings are in force. Panes
    // without keys keep their row order.
    for (int pane = 0; pane < t->paneCount; ++pane)
        if (t->panes[pane]->sortCount > 0) WtSortPane(t, pane);
    t->relayout = 1;
    if (Checked(page, 2005)) {
        t->options |= WT_OPT_RUNSORT;
        char text[32] = "";
        GetDlgItemTextA(page, 9005, text, sizeof text);
        // Seconds back to milliseconds, rounded: "2.5" gives 2500. Text that is no number gives 0
        // and so the default of 1000.
        double ms = strtod(text, nullptr) * 1000.0;
        t->sortInterval = ms > 0 ? (int)(ms + 0.5) : 1000;
        // A tiny positive value can still round to 0: "0.0003" is 0.3 ms, and 0.3 + 0.5 cuts to 0,
        // so the default is used here too.
        if (t->sortInterval <= 0) t->sortInterval = 1000;
    } else {
        t->options &= ~WT_OPT_RUNSORT;
        t->sortHold = 1;
    }
    if (Checked(page, 10403)) t->style |= WT_STYLE_IGNORELABELS;
    else t->style &= ~WT_STYLE_IGNORELABELS;
    t->repaintPending = 1;
    return 0;
}

INT_PTR CALLBACK WtSortPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    tdWinTableRec* t = PageTable(page);
    switch (msg) {
    case WM_INITDIALOG:
        t = BindTable(page, lp);
        if (t) SortPageInit(page, t);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == 1017 || LOWORD(wp) == WT_PAGE_CLOSE) { ClosePage(page); return TRUE; }
        // Only opens or greys the interval field. The option itself changes in WtSortPageApply,
        // which this procedure does not call.
        if (LOWORD(wp) == 2005) { Enable(page, 9005, Checked(page, 2005)); return TRUE; }
        return FALSE;
    case WM_CLOSE: ClosePage(page); return TRUE;
    default: return FALSE;
    }
}
