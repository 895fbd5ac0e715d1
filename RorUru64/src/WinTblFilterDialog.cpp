// WinTblFilterDialog: the Select Filter Condition dialog (9010): the filter operators and the
// distinct values of the focus column, shown with the quick-filter row; it applies nothing.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

namespace {

const char* const kOperators[] = {"And", "Or", "(", ")", "Not ", ">", "<", ">=", "<=", "<>", "=", "!=", "=="};

// Whether the list already holds an entry beginning with the text (case ignored).
bool Listed(HWND list, const char* text) {
    // The length of the text sets how much of each entry is compared, so an entry that goes on
    // after the text still counts as listed.
    int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    const size_t len = strlen(text);
    char entry[1024];
    for (int i = 0; i < n; ++i) {
        // LB_GETTEXT copies without a size limit, so an entry that would not fit in the buffer
        // with its null is passed over.
        if (SendMessageA(list, LB_GETTEXTLEN, i, 0) >= (LRESULT)sizeof entry) continue;
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
        if (_strnicmp(entry, text, len) == 0) return true;
    }
    return false;
}

void InitDialog(tdWinTableRec* t, HWND dlg) {
    SetWindowLongPtrA(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
    HWND ops = GetDlgItem(dlg, WT_ID_OPERATORS), values = GetDlgItem(dlg, WT_ID_VALUES);
    for (const char* op : kOperators) SendMessageA(ops, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(op));
    const int pane = t->focus.pane;
    tdWtPaneRec* p = (pane >= 0 && pane < t->paneCount) ? t->panes[pane] : nullptr;
    if (!p) {
        WtReportError(t, "WtFilter", __LINE__, "Invalid pane!", 0);
    } else {
        // The column number passed on is the order value of the focus column, not its index.
        // Outside the pane's columns it is -1, and the loop below then does not run.
        const int col = t->focus.col >= 0 && t->focus.col < p->colCount ? p->cols[t->focus.col].order : -1;
        const bool tree = (t->style & WT_STYLE_TREE) != 0;
        const int rows = tree ? t->displayed : p->rowCount;
        char text[1024];
        for (int r = 0; col >= 0 && r < rows; ++r) {
            // A tree is walked by display position, any other table through the pane's natural
            // order. A negative row is skipped below.
            int row = tree ? WtGetRowAt(t, pane, r) : p->natural[r];
            tdWtCellPos cell = {pane, row, col};
            if (row < 0 || WtGetCellText(t, &cell, text) != 0) continue;
            if (!Listed(values, text)) SendMessageA(values, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        WtBuildFilters(t, pane);
    }
    SetDlgItemTextA(dlg, WT_ID_CONDITION, "");
    WtPlaceDialog(t, dlg, nullptr);
}

INT_PTR CALLBACK FilterProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: InitDialog(reinterpret_cast<tdWinTableRec*>(lp), dlg); return TRUE;
    case WM_COMMAND:
        // OK and Cancel both only close the dialog. The button's id becomes the result of
        // DialogBoxParamA.
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, LOWORD(wp));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int WtShowFilterDialog(tdWinTableRec* t, HWND owner) {
    if (!t) return -1;
    // Remembers whether the quick-filter row was off, so that a row that was already on stays on
    // after the dialog.
    const bool hidden = !(t->options & WT_OPT_QUICKFILTER);
    if (hidden) {
        WtSetOptions(t, (int)(t->options | WT_OPT_QUICKFILTER));
        WtPaintTable(t, 1);
    }
    INT_PTR r = DialogBoxParamA(WtDialogModule(t, WT_DLG_FILTER), MAKEINTRESOURCEA(WT_DLG_FILTER), owner ? owner : t->hwnd,
                                FilterProc, reinterpret_cast<LPARAM>(t));
    t->repaintPending = 1;
    t->relayout = 1;
    // Clears the one bit in the current options, not in a saved copy, so other options changed
    // while the dialog was open survive.
    if (hidden) WtSetOptions(t, (int)(t->options & ~(uint32_t)WT_OPT_QUICKFILTER));
    // This is IDOK or IDCANCEL, or -1 if the dialog could not be created, the same value as for a
    // null table.
    return (int)r;
}
