// WinTblFormatPage: the Format page of the preferences sheet (dialog 9201): number formatting,
// alignment, width and date format per column, for one column, the selected columns or all
// displayed columns, in one pane or all panes.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// The index of a name is the date format code that WtFormatDate takes, so the order must stay the
// same in both places.
const char* const kDateNames[10] = {"M/D/YYYY", "MM/DD/YYYY", "MM/DD/YY", "MM/DD", "YYYY/MM/DD",
                                    "Month-Day-YY", "Month-Day", "Day-Month-YY", "Day-Month", "Month Day, YYYY"};
// The six boxes that cycle through the indeterminate state in the all-columns mode.
const int kCycling[6] = {WT_ID_DECIMALS, WT_ID_FACTOR, WT_ID_COMMAS, WT_ID_ZERO, WT_ID_UPPER, WT_ID_ADJUST};
// The order gives the value stored in the WT_CF_ALIGN bits: 0 left, 1 center, 2 right.
const int kAlign[3] = {WT_ID_LEFT, WT_ID_CENTER, WT_ID_RIGHT};
// SetUp disables these when the table has no valid clicked column.
const int kAll[] = {WT_ID_COLUMNLIST, WT_ID_VISIBLEONLY, WT_ID_ALLCOLUMNS, WT_ID_ALLPANES, WT_ID_DECIMALS,
                    WT_ID_DECIMALSEDIT, WT_ID_FACTOR, WT_ID_FACTOREDIT, WT_ID_COMMAS, WT_ID_ZERO, WT_ID_UPPER,
                    WT_ID_LEFT, WT_ID_CENTER, WT_ID_RIGHT, WT_ID_ADJUST, WT_ID_ADJUSTLIST, WT_ID_DATEFORMATS};

// Null until WM_INITDIALOG has stored the pointer; WtFormatPageProc ignores commands until then.
tdWinTableRec* TableOf(HWND page) { return reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(page, DWLP_USER)); }

void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
int State(HWND page, int id) { return (int)SendDlgItemMessageA(page, id, BM_GETCHECK, 0, 0); }
void SetState(HWND page, int id, int state) { SendDlgItemMessageA(page, id, BM_SETCHECK, state, 0); }

// The pane and column record the page works on: the last clicked ones (a tree table's header
// label area gives the first column of the first pane). False when none is valid.
bool Clicked(tdWinTableRec* t, int* pane, int* col) {
    *pane = t->clickCell.pane;
    *col = t->clickCell.col;
    // The order member at a display position holds the index of the column record shown there, so
    // this picks the first displayed column.
    if ((t->style & WT_STYLE_TREE) && *pane == 0 && *col < 0 && t->paneCount > 0 && t->panes[0]->colCount > 0)
        *col = t->panes[0]->cols[0].order;
    // Both outputs are written even when the result is false, so a caller may index the table with
    // them only after a true result.
    tdWtPaneRec* p = (*pane >= 0 && *pane < t->paneCount) ? t->panes[*pane] : nullptr;
    return p && *col >= 0 && *col < p->colCount;
}

bool IsFloatType(uint32_t type) { return type == WT_TYPE_FLOAT || type == WT_TYPE_DOUBLE || type == WT_TYPE_PRICE; }
bool IsTextType(uint32_t type) { return type == WT_TYPE_CHARS || type == WT_TYPE_STRPTR || type == WT_TYPE_CHARS2; }
// Columns of the types ruled out here keep their alignment: the buttons are disabled for them and
// ApplyColumn leaves the bits alone.
bool Aligns(uint32_t type) {
    return type != WT_TYPE_CHECK && type != WT_TYPE_RANGEMAP && type != WT_TYPE_TICKMAP && type != WT_TYPE_MINICHART &&
           type != WT_TYPE_BITMAP;
}

bool AllColumns(HWND page) { return IsDlgButtonChecked(page, WT_ID_ALLCOLUMNS) == BST_CHECKED; }

// The column record of the list's selected entry (the caret when several are selected), -1 none.
int SelectedColumn(HWND page) {
    HWND list = GetDlgItem(page, WT_ID_COLUMNLIST);
    int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    int caret = (int)SendMessageA(list, LB_GETCARETINDEX, 0, 0);
    // The caret can stand on an entry that is not selected, so its selection is checked first.
    // Otherwise the first selected entry counts. The item data holds the index of the column
    // record, which need not equal the list position.
    if (caret >= 0 && caret < n && SendMessageA(list, LB_GETSEL, caret, 0) > 0) return (int)SendMessageA(list, LB_GETITEMDATA, caret, 0);
    for (int i = 0; i < n; ++i)
        if (SendMessageA(list, LB_GETSEL, i, 0) > 0) return (int)SendMessageA(list, LB_GETITEMDATA, i, 0);
    return -1;
}

// In the all-columns mode the indeterminate state means that each column keeps its own setting.
// Unchecked boxes therefore become indeterminate on entering, so that applying does not clear the
// option everywhere. On leaving they go back to unchecked, and checked boxes stay checked both
// ways.
void SwitchAllColumns(HWND page) {
    const bool all = AllColumns(page);
    for (int id : kCycling) {
        int s = State(page, id);
        if (all && s == BST_UNCHECKED) SetState(page, id, BST_INDETERMINATE);
        if (!all && s == BST_INDETERMINATE) SetState(page, id, BST_UNCHECKED);
    }
    for (int id : kAlign) Enable(page, id, !all);
}

// Shows one column's settings and enables what its type can use. It runs for the clicked column at
// setup and again for each newly selected one, so it must set every control anew and not rely on
// what the previous column left behind.
void FillControls(tdWinTableRec* t, HWND page, const tdWtColumnRec& c) {
    const uint32_t type = c.type;
    const bool floats = IsFloatType(type), numbers = floats || type == WT_TYPE_INT;
    const bool all = AllColumns(page);
    Enable(page, WT_ID_DECIMALS, floats);
    // A column with flag 0x2000 has a fixed scale: its box stays unchecked and disabled, and
    // ApplyColumn does not touch the factor.
    Enable(page, WT_ID_FACTOR, numbers && !(c.flags & 0x2000));
    Enable(page, WT_ID_COMMAS, numbers);
    Enable(page, WT_ID_ZERO, numbers || type == WT_TYPE_HEX);
    Enable(page, WT_ID_UPPER, IsTextType(type) || type == WT_TYPE_HEX);
    for (int id : kAlign) Enable(page, id, Aligns(type) && !all);
    // The number of decimals is stored as a digit character, not as a number; anything else is
    // shown as 0.
    char d[2] = {c.decimals >= '0' && c.decimals <= '9' ? c.decimals : '0', 0};
    SetDlgItemTextA(page, WT_ID_DECIMALSEDIT, d);
    const bool own = (c.flags & WT_CF_OWNDEC) != 0;
    SetState(page, WT_ID_DECIMALS, own ? BST_CHECKED : BST_UNCHECKED);
    char factor[32];
    snprintf(factor, sizeof factor, "%10.10f", c.scale);
    // Ten decimals are printed and the text is then cut to nine characters: 0.01 gives
    // "0.0100000000" and shows as "0.0100000".
    factor[9] = 0;
    SendDlgItemMessageA(page, WT_ID_FACTOREDIT, EM_LIMITTEXT, 10, 0);
    SetDlgItemTextA(page, WT_ID_FACTOREDIT, factor);
    if (c.flags & 0x2000) SetState(page, WT_ID_FACTOR, BST_UNCHECKED);
    else SetState(page, WT_ID_FACTOR, (c.flags & WT_CF_FACTOR) ? BST_CHECKED : BST_UNCHECKED);
    struct { int id; uint32_t bit; } flags[] = {{WT_ID_COMMAS, 0x8}, {WT_ID_ZERO, 0x4}, {WT_ID_UPPER, WT_CF_UPPER}};
    for (auto& f : flags) SetState(page, f.id, (c.flags & f.bit) ? BST_CHECKED : BST_UNCHECKED);
    const int align = (int)(c.flags & WT_CF_ALIGN);
    // The buttons' ids do not run in order (3001, 3002, 1028): each is set itself.
    for (int i = 0; i < 3; ++i) SetState(page, kAlign[i], (align == 1 ? 1 : align == 2 ? 2 : 0) == i ? BST_CHECKED : BST_UNCHECKED);
    // The two edits follow their boxes, so this has to come after the boxes have been set above.
    Enable(page, WT_ID_DECIMALSEDIT, floats && State(page, WT_ID_DECIMALS) == BST_CHECKED);
    Enable(page, WT_ID_FACTOREDIT, numbers && !(c.flags & 0x2000) && State(page, WT_ID_FACTOR) == BST_CHECKED);
    HWND dates = GetDlgItem(page, WT_ID_DATEFORMATS);
    // The list depends on the column's type, so the entries of the previous column are removed
    // first.
    SendMessageA(dates, CB_RESETCONTENT, 0, 0);
    if (type == WT_TYPE_DATE) {
        for (const char* name : kDateNames) SendMessageA(dates, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // The list position equals the format code, so ApplyColumn can use the selection directly
        // as the code.
        SendMessageA(dates, CB_SETCURSEL, c.dateFormat >= 0 && c.dateFormat <= 9 ? c.dateFormat : 0, 0);
        EnableWindow(dates, TRUE);
    } else if (type == WT_TYPE_PAIR) {
        SendMessageA(dates, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("MMDD"));
        SendMessageA(dates, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("YYYYMMDD"));
        // Position 0 or 1 is also the date format code of a pair column.
        SendMessageA(dates, CB_SETCURSEL, (c.flags & WT_CF_PAIRWHOLE) ? 1 : 0, 0);
        EnableWindow(dates, TRUE);
    } else {
        EnableWindow(dates, FALSE);
    }
    // Comes last because the code above sets plain checked and unchecked states; this turns the
    // unchecked ones into indeterminate again.
    if (all) SwitchAllColumns(page);
    (void)t;
}

// Prepares the page once at WM_INITDIALOG. The pointer is stored first, since the later handlers
// get the table from it.
void SetUp(tdWinTableRec* t, HWND page) {
    SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
    int pane, col;
    HWND adjust = GetDlgItem(page, WT_ID_ADJUSTLIST);
    const char* const modes[] = {"Header + Data", "Header", "Data"};
    for (const char* m : modes) SendMessageA(adjust, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m));
    SendMessageA(adjust, CB_SETCURSEL, 0, 0);
    // Without a valid clicked column there is nothing to show: all controls are disabled and the
    // boxes cleared, and the column list stays empty.
    if (!Clicked(t, &pane, &col)) {
        for (int id : kAll) Enable(page, id, false);
        const int cleared[] = {WT_ID_VISIBLEONLY, WT_ID_DECIMALS, WT_ID_FACTOR, WT_ID_ZERO, WT_ID_UPPER, WT_ID_ALLCOLUMNS, WT_ID_ALLPANES};
        for (int id : cleared) SetState(page, id, BST_UNCHECKED);
        return;
    }
    FillControls(t, page, t->panes[pane]->cols[col]);
    Enable(page, WT_ID_ADJUST, t->behaviour[0] != 0);
    EnableWindow(adjust, FALSE);
    // Must be checked before the list is filled, because WtFillFormatColumnList reads this box to
    // decide about hidden columns.
    SetState(page, WT_ID_VISIBLEONLY, BST_CHECKED);
    WtFillFormatColumnList(t, page);
}

// A press on one of the six boxes: two states, or three in the all-columns mode.
void Cycle(HWND page, int id) {
    int s = State(page, id);
    // In the all-columns mode the order is unchecked, indeterminate, checked and back to
    // unchecked, so three presses return to the start.
    if (AllColumns(page)) s = s == BST_UNCHECKED ? BST_INDETERMINATE : s == BST_INDETERMINATE ? BST_CHECKED : BST_UNCHECKED;
    else s = s == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    SetState(page, id, s);
    // An edit or list is usable only while its box is checked; in the indeterminate state it is
    // disabled, as its value would not be applied.
    if (id == WT_ID_DECIMALS) Enable(page, WT_ID_DECIMALSEDIT, s == BST_CHECKED);
    if (id == WT_ID_FACTOR) Enable(page, WT_ID_FACTOREDIT, s == BST_CHECKED);
    if (id == WT_ID_ADJUST) Enable(page, WT_ID_ADJUSTLIST, s == BST_CHECKED);
}

INT_PTR OnCommand(tdWinTableRec* t, HWND page, int id, int code) {
    int pane, col;
    // Closing is handled before the column check, so the page can be closed even when no valid
    // column was clicked.
    if (id == WT_PAGE_CLOSE || id == 1017) {
        DestroyWindow(page);
        return TRUE;
    }
    if (!Clicked(t, &pane, &col)) return FALSE;
    switch (id) {
    case WT_ID_COLUMNLIST:
        // Other notifications of the list are accepted without any effect; a new selection reloads
        // the controls from that column.
        if (code == LBN_SELCHANGE) WtShowFormatOfColumn(t, page, code);
        return TRUE;
    // The box changes just the list; the settings shown stay those of the column loaded before.
    case WT_ID_VISIBLEONLY: WtFillFormatColumnList(t, page); return TRUE;
    case WT_ID_ALLCOLUMNS: SwitchAllColumns(page); return TRUE;
    case WT_ID_DECIMALS: case WT_ID_FACTOR: case WT_ID_COMMAS: case WT_ID_ZERO: case WT_ID_UPPER: case WT_ID_ADJUST:
        if (code == BN_CLICKED) Cycle(page, id);
        return TRUE;
    default: return FALSE;
    }
}

// Writes the page's state into one column; linked tables follow.
void ApplyColumn(tdWinTableRec* t, HWND page, int pane, int ci) {
    tdWtColumnRec& c = t->panes[pane]->cols[ci];
    const uint32_t before = c.flags;
    const int dec = State(page, WT_ID_DECIMALS), fac = State(page, WT_ID_FACTOR);
    char text[65] = "";
    // Each option is tested for checked and for unchecked. The indeterminate state matches neither
    // and leaves the column's own setting in place.
    if (dec == BST_CHECKED) {
        c.flags |= WT_CF_OWNDEC;
        GetDlgItemTextA(page, WT_ID_DECIMALSEDIT, text, sizeof text);
        // Only the first character counts, and only if it is a digit. Otherwise the column is
        // marked as having its own decimals but keeps the number it had.
        if (text[0] >= '0' && text[0] <= '9') {
            c.decimals = text[0];
            WtSetupNumberFormat(t, &c, text[0] - '0');
        }
    } else if (dec == BST_UNCHECKED) {
        c.flags &= ~WT_CF_OWNDEC;
        WtSetupNumberFormat(t, &c, 0);
    }
    const bool fixed = (c.flags & 0x2000) != 0;
    if (fac == BST_CHECKED && !fixed) {
        c.flags |= WT_CF_FACTOR;
        GetDlgItemTextA(page, WT_ID_FACTOREDIT, text, sizeof text);
        c.scale = atof(text);
    } else if (fac == BST_UNCHECKED && !fixed) {
        c.flags &= ~WT_CF_FACTOR;
    }
    struct { int id; uint32_t bit; } flags[] = {{WT_ID_COMMAS, 0x8}, {WT_ID_ZERO, 0x4}, {WT_ID_UPPER, WT_CF_UPPER}};
    for (auto& f : flags) {
        int s = State(page, f.id);
        if (s == BST_CHECKED) c.flags |= f.bit;
        else if (s == BST_UNCHECKED) c.flags &= ~f.bit;
    }
    // While the all-columns mode disables the alignment buttons they choose nothing: each
    // column keeps its own alignment.
    if (IsWindowEnabled(GetDlgItem(page, WT_ID_LEFT)) || !AllColumns(page)) {
        // Right is what remains when neither left nor center is checked. The value goes straight
        // into the lowest flag bits.
        uint32_t align = IsDlgButtonChecked(page, WT_ID_LEFT) == BST_CHECKED ? 0 : IsDlgButtonChecked(page, WT_ID_CENTER) == BST_CHECKED ? 1 : 2;
        if (Aligns(c.type)) c.flags = (c.flags & ~WT_CF_ALIGN) | align;
    }
    // Stays -1 unless the adjust box is checked, and the linked tables are then not resized
    // either.
    int sizeMode = -1;
    if (State(page, WT_ID_ADJUST) == BST_CHECKED) {
        int sel = (int)SendDlgItemMessageA(page, WT_ID_ADJUSTLIST, CB_GETCURSEL, 0, 0);
        // The list positions map to 1 for the header and 2 for the data; the first entry, or no
        // selection, gives 7.
        sizeMode = sel == 1 ? 1 : sel == 2 ? 2 : 7;
        WtAutoSizeColumns(t, -1, ci, sizeMode);
    }
    int format = -1;
    if (c.type == WT_TYPE_DATE || c.type == WT_TYPE_PAIR) {
        int sel = (int)SendDlgItemMessageA(page, WT_ID_DATEFORMATS, CB_GETCURSEL, 0, 0);
        // An empty list has no selection and returns -1, so format stays -1 and the date format is
        // kept here and in the linked tables.
        if (sel >= 0) {
            format = sel;
            const int current = c.type == WT_TYPE_PAIR ? ((c.flags & WT_CF_PAIRWHOLE) ? 1 : 0) : c.dateFormat;
            // A pair column keeps its form both in the flag and in dateFormat. If either differs
            // from the choice, the call brings them into line.
            if (sel != current || (c.type == WT_TYPE_PAIR && c.dateFormat != sel)) WtSetColumnDateFormat(t, pane, ci, sel);
        }
    }
    (void)before;
    // Copied after all changes, so the linked tables receive the finished settings.
    const tdWtColumnRec src = c;
    WtForEachLinked(t, [&](tdWinTableRec* o) {
        tdWtPaneRec* q = WtPane(o, pane);
        // A linked table can have other columns at this index, so the field must match before
        // anything is written.
        if (!q || ci >= q->colCount || q->cols[ci].fieldId != src.fieldId) return;
        tdWtColumnRec& d = q->cols[ci];
        // These four bits stay the linked table's own; all other flags are taken over.
        const uint32_t keep = d.flags & (0x200 | 0x400 | 0x800 | 0x1000);
        d.decimals = src.decimals;
        d.rounding = src.rounding;
        // The scale is copied only when the page has just set it; otherwise the linked table keeps
        // its own.
        if (fac == BST_CHECKED && !(src.flags & 0x2000)) d.scale = src.scale;
        d.flags = (src.flags & ~(0x200u | 0x400u | 0x800u | 0x1000u)) | keep;
        // Goes through WtSetColumnDateFormat instead of a plain assignment, so that the linked
        // table's filter text is rewritten as well.
        if (format >= 0 && (d.type == WT_TYPE_DATE || d.type == WT_TYPE_PAIR) && d.dateFormat != format)
            WtSetColumnDateFormat(o, pane, ci, format);
        if (sizeMode >= 0) WtAutoSizeColumns(o, -1, ci, sizeMode);
        o->geometryChanged = 1;
        o->relayout = 1;
        o->repaintPending = 1;
    });
}

}  // namespace

// Updates the list instead of rebuilding it: hidden columns are removed if the box asks for it,
// missing ones are added, and existing entries keep their selection. The columns come from the
// first pane. Returns -1 without a table, page or pane, otherwise 0.
int WtFillFormatColumnList(tdWinTableRec* t, HWND page) {
    if (!t || !page || t->paneCount < 1) return -1;
    HWND list = GetDlgItem(page, WT_ID_COLUMNLIST);
    const bool visibleOnly = IsDlgButtonChecked(page, WT_ID_VISIBLEONLY) == BST_CHECKED;
    tdWtPaneRec* p = t->panes[0];
    if (visibleOnly) {
        // Runs backwards because a deletion moves the later entries up by one.
        for (int i = (int)SendMessageA(list, LB_GETCOUNT, 0, 0) - 1; i >= 0; --i) {
            int ci = (int)SendMessageA(list, LB_GETITEMDATA, i, 0);
            if (ci >= 0 && ci < p->colCount && (p->cols[ci].flags & WT_CF_HIDDEN)) SendMessageA(list, LB_DELETESTRING, i, 0);
        }
    }
    int clickedCol = -1, pane;
    Clicked(t, &pane, &clickedCol);
    for (int pos = 0; pos < p->colCount; ++pos) {
        // Walks the display positions and looks up the record for each, so the columns are offered
        // to the list in display order.
        int ci = p->cols[pos].order;
        if (ci < 0 || ci >= p->colCount) continue;
        const tdWtColumnRec& c = p->cols[ci];
        if ((c.flags & WT_CF_PRIVATE) || !c.header[0]) continue;
        if ((c.flags & WT_CF_HIDDEN) && visibleOnly) continue;
        // An entry with the same header is reused, so a second call adds no duplicates.
        int at = (int)SendMessageA(list, LB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(c.header));
        if (at < 0) {
            at = (int)SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.header));
            if (at >= 0) SendMessageA(list, LB_SETITEMDATA, at, ci);
        }
        // The clicked column gets both the selection and the caret, and SelectedColumn looks at
        // the caret first.
        if (ci == clickedCol && at >= 0) {
            SendMessageA(list, LB_SETSEL, TRUE, at);
            SendMessageA(list, LB_SETCARETINDEX, at, FALSE);
        }
    }
    return 0;
}

// Loads the controls from the selected list entry. With nothing selected it returns -1 and leaves
// the page as it is.
int WtShowFormatOfColumn(tdWinTableRec* t, HWND page, int notification) {
    (void)notification;
    if (!t || !page) return -1;
    int pane = t->clickCell.pane;
    // A pane of -1 means that none was clicked; the first one is used then.
    if (pane == -1) pane = 0;
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p) return WtReportError(t, "WtPrefs", __LINE__, "Invalid pane!", pane);
    int ci = SelectedColumn(page);
    if (ci < 0 || ci >= p->colCount) return -1;
    FillControls(t, page, p->cols[ci]);
    return 0;
}

INT_PTR CALLBACK WtFormatPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    tdWinTableRec* t = TableOf(page);
    switch (msg) {
    case WM_INITDIALOG: SetUp(reinterpret_cast<tdWinTableRec*>(lp), page); return TRUE;
    // The item size is left as the system filled it in.
    case WM_MEASUREITEM: return TRUE;
    case WM_DRAWITEM:
        WtDrawListItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lp), WT_ID_COLUMNLIST, 0);
        return TRUE;
    case WM_COMMAND: return t ? OnCommand(t, page, LOWORD(wp), HIWORD(wp)) : FALSE;
    default: return FALSE;
    }
}

// Applies both pages of the sheet; either handle may be null or already destroyed and is then
// skipped. Returns -1 only without a table.
int WtApplyFormatAndTablePages(tdWinTableRec* t, HWND formatPage, HWND tablePage, int apply) {
    (void)apply;
    if (!t) return -1;
    int pane, col;
    if (formatPage && IsWindow(formatPage) && Clicked(t, &pane, &col)) {
        HWND list = GetDlgItem(formatPage, WT_ID_COLUMNLIST);
        const int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
        const bool all = AllColumns(formatPage);
        const bool allPanes = IsDlgButtonChecked(formatPage, WT_ID_ALLPANES) == BST_CHECKED;
        // Covers all panes, or just the clicked one: with pane 1 clicked the loop runs for i = 1
        // alone.
        for (int i = allPanes ? 0 : pane; i < (allPanes ? t->paneCount : pane + 1); ++i) {
            tdWtPaneRec* p = t->panes[i];
            for (int k = 0; k < n; ++k) {
                // The all-columns mode takes every entry of the list, which need not be every
                // column: hidden ones are missing while the visible-only box is checked.
                if (!all && SendMessageA(list, LB_GETSEL, k, 0) <= 0) continue;
                int ci = (int)SendMessageA(list, LB_GETITEMDATA, k, 0);
                // The indexes come from the first pane's columns but are used for each pane, so a
                // pane with fewer columns skips those it lacks.
                if (ci >= 0 && ci < p->colCount) ApplyColumn(t, formatPage, i, ci);
            }
        }
        t->geometryChanged = 1;
    }
    // Does not depend on a clicked column, so the table settings are applied even when the format
    // part above was skipped.
    if (tablePage && IsWindow(tablePage)) WtApplyTablePage(t, tablePage);
    t->relayout = 1;
    t->repaintPending = 1;
    return 0;
}
