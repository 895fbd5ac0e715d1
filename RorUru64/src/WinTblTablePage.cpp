// WinTblTablePage: the Table page of the preferences sheet (dialog 9202): the table's view
// options, header mode, tree filtering, clipboard and highlight style.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

#include <initializer_list>

namespace {

// The controls an owner may disable through the table's disabled-controls word, by bit.
const int kDisabled[20] = {WT_ID_HORIZONTAL, WT_ID_VERTICAL, WT_ID_PANES, WT_ID_LONG, WT_ID_SHORT,
                           WT_ID_NONE, WT_ID_QUICKFILTERS, WT_ID_STATUSLINE, WT_ID_SUMMARYLINE, WT_ID_TOOLBAR,
                           WT_ID_NOLABELS, WT_ID_INVALIDSYMBOLS, WT_ID_COLONSYMBOLS, WT_ID_MENUROWS, WT_ID_FOCUSRECT,
                           WT_ID_HIGHLIGHT, WT_ID_MULTISEL, WT_ID_COPYDISPLAYED, 9223, WT_ID_TRANSPARENT};

// Ties a check box to its option bit. SetUp and WtApplyTablePage both loop over the table of these
// pairs, so one entry covers showing and storing.
struct OptionBox {
    int id;
    uint32_t bit;
};
const OptionBox kOptions[] = {{WT_ID_HORIZONTAL, 0x40}, {WT_ID_VERTICAL, 0x80}, {WT_ID_QUICKFILTERS, WT_OPT_QUICKFILTER},
                              {WT_ID_STATUSLINE, WT_OPT_STATUS}, {WT_ID_SUMMARYLINE, WT_OPT_SUMMARY},
                              {WT_ID_FOCUSRECT, 0x1000}, {WT_ID_HIGHLIGHT, WT_OPT_HIGHLIGHT}};

// Null until WM_INITDIALOG has stored the pointer, hence the test of t in WtTablePageProc.
tdWinTableRec* TableOf(HWND page) { return reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(page, DWLP_USER)); }
void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

// Save Quick Filters and the tree filters follow Show Quick Filters.
void FollowQuickFilters(tdWinTableRec* t, HWND page) {
    const bool qf = Checked(page, WT_ID_QUICKFILTERS);
    Enable(page, WT_ID_SAVEFILTERS, qf);
    if (!qf) Check(page, WT_ID_SAVEFILTERS, false);
    // The tree filters need both the box and a tree style; when either is missing they are cleared
    // as well as disabled, so no stale tick remains.
    const bool tree = qf && (t->style & WT_STYLE_TREE);
    for (int id : {WT_ID_FILTERPARENTS, WT_ID_FILTERCHILDREN}) {
        Enable(page, id, tree);
        if (!tree) Check(page, id, false);
    }
}

// The order matters: the boxes are filled first because FollowQuickFilters reads them, and the
// owner's disabled bits come after it so that it cannot enable those controls again.
void SetUp(tdWinTableRec* t, HWND page) {
    SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
    for (const OptionBox& b : kOptions) Check(page, b.id, (t->options & b.bit) != 0);
    Enable(page, WT_ID_SUMMARYLINE, t->summaryPage != 0);
    Check(page, WT_ID_MULTISEL, (t->options & WT_OPT_MULTISEL) != 0);
    Check(page, WT_ID_COPYDISPLAYED, t->copyAsDisplayed != 0);
    Check(page, WT_ID_TRANSPARENT, (t->style & 0x4000) != 0);
    Check(page, WT_ID_SAVEFILTERS, t->saveFilters != 0);
    // The parents box stands for TREEFILTERCHILD and the children box for TREEFILTERTOP.
    // WtApplyTablePage uses the same pairing, and both places must change together.
    Check(page, WT_ID_FILTERPARENTS, (t->style & WT_STYLE_TREEFILTERCHILD) != 0);
    Check(page, WT_ID_FILTERCHILDREN, (t->style & WT_STYLE_TREEFILTERTOP) != 0);
    FollowQuickFilters(t, page);
    if (t->style & WT_STYLE_TRANSPOSED) {
        Enable(page, WT_ID_NONE, false);
        Enable(page, WT_ID_QUICKFILTERS, false);
    }
    const bool labels = (t->options & WT_OPT_LABELS) != 0;
    // Without the labels bit None is ticked whatever the header mode; with it, any mode other than
    // 1 shows as Short.
    Check(page, WT_ID_LONG, labels && t->headerMode == 1);
    Check(page, WT_ID_SHORT, labels && t->headerMode != 1);
    Check(page, WT_ID_NONE, !labels);
    for (int bit = 0; bit < 20; ++bit)
        if (t->tablePageDisabled & (1u << bit)) Enable(page, kDisabled[bit], false);
    ShowWindow(GetDlgItem(page, WT_ID_SHORT), t->shortHeaders ? SW_SHOW : SW_HIDE);
    // Runs after the disabled bits, so Short stays usable whenever short headers exist.
    if (t->shortHeaders) Enable(page, WT_ID_SHORT, true);
    for (int id : {WT_ID_TOOLBAR, WT_ID_PANES, WT_ID_ROWLABELS, WT_ID_NOLABELS, WT_ID_INVALIDSYMBOLS, WT_ID_COLONSYMBOLS, WT_ID_MENUROWS})
        ShowWindow(GetDlgItem(page, id), SW_HIDE);
}

}  // namespace

// Writes the page into the table, partly also into its linked tables. Layout and repaint are
// requested at the end even if nothing changed.
int WtApplyTablePage(tdWinTableRec* t, HWND page) {
    if (!t || !page) return -1;
    uint32_t options = t->options;
    // Starts from the current options, so bits that have no box here survive.
    for (const OptionBox& b : kOptions) options = Checked(page, b.id) ? (options | b.bit) : (options & ~b.bit);
    if (options != t->options) WtSetOptions(t, (int)options);
    const bool multi = Checked(page, WT_ID_MULTISEL);
    // The selection is cleared while the multiple selection bit is still set, before the option is
    // dropped.
    if ((t->options & WT_OPT_MULTISEL) && !multi) WtClearSelection(t, 0);
    // Built from t->options again, since the WtSetOptions call above may have replaced it.
    options = multi ? (t->options | WT_OPT_MULTISEL) : (t->options & ~(uint32_t)WT_OPT_MULTISEL);
    if (options != t->options) WtSetOptions(t, (int)options);
    // A disabled box counts as off even if it is ticked.
    const bool parents = Enabled(page, WT_ID_FILTERPARENTS) && Checked(page, WT_ID_FILTERPARENTS);
    const bool children = Enabled(page, WT_ID_FILTERCHILDREN) && Checked(page, WT_ID_FILTERCHILDREN);
    WtModifyStyle(t, WT_STYLE_TREEFILTERCHILD | WT_STYLE_TREEFILTERTOP,
                  (parents ? (uint32_t)WT_STYLE_TREEFILTERCHILD : 0u) | (children ? (uint32_t)WT_STYLE_TREEFILTERTOP : 0u), 0);
    // A tree filter turns filterActive off; otherwise it follows the quick filter option.
    // WtComputeSummary reads it too: a tree table with 0 here sums the leaves of its first pane.
    t->filterActive = (parents || children) ? 0 : ((t->options & WT_OPT_QUICKFILTER) ? 1 : 0);
    t->copyAsDisplayed = Checked(page, WT_ID_COPYDISPLAYED) ? 1 : 0;
    const uint8_t save = Checked(page, WT_ID_SAVEFILTERS) ? 1 : 0;
    t->saveFilters = save;
    // Saving filters is shared with the linked tables, while copyAsDisplayed above stays with this
    // one.
    WtForEachLinked(t, [&](tdWinTableRec* o) { o->saveFilters = save; });
    WtModifyStyle(t, 0x4000, Checked(page, WT_ID_TRANSPARENT) ? 0x4000 : 0, 1);
    if (Checked(page, WT_ID_LONG)) {
        // The mode is set on this table only; the labels bit reaches the linked tables through
        // WtSetOptions.
        t->headerMode = 1;
        WtSetOptions(t, (int)(t->options | WT_OPT_LABELS));
    } else if (Checked(page, WT_ID_SHORT)) {
        t->headerMode = 2;
        WtSetOptions(t, (int)(t->options | WT_OPT_LABELS));
    } else if (!(t->style & WT_STYLE_TRANSPOSED)) {
        // Not done for a transposed table, whose None button SetUp disables: with neither Long nor
        // Short ticked, its labels bit stays as it was.
        WtSetOptions(t, (int)(t->options & ~(uint32_t)WT_OPT_LABELS));
    }
    WtSortPageApply(t, WtPrefsPageWindow(3));
    if (HWND sheet = GetParent(page)) InvalidateRect(sheet, nullptr, TRUE);
    t->geometryChanged = 1;
    t->relayout = 1;
    t->repaintPending = 1;
    return 0;
}

INT_PTR CALLBACK WtTablePageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    tdWinTableRec* t = TableOf(page);
    switch (msg) {
    // The table arrives in lp, because t was read before SetUp stored the pointer.
    case WM_INITDIALOG: SetUp(reinterpret_cast<tdWinTableRec*>(lp), page); return TRUE;
    case WM_COMMAND:
        // Either command destroys the page without applying it; the table changes only through
        // WtApplyTablePage.
        if (LOWORD(wp) == WT_PAGE_CLOSE || LOWORD(wp) == 1017) {
            DestroyWindow(page);
            return TRUE;
        }
        // Each click on the box updates the controls that depend on it and writes nothing to the
        // table.
        if (t && LOWORD(wp) == WT_ID_QUICKFILTERS) FollowQuickFilters(t, page);
        return FALSE;
    default: return FALSE;
    }
}
