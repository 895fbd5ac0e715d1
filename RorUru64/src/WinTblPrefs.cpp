// WinTblPrefs: the preferences sheet of a table (dialog 9200): a tab control over up to eight
// page windows, opened on the page last shown, applying all pages together on OK or Apply. One
// sheet is open in the process at a time.
#include "WinTblInt.h"
#include "WinTblDialogs.h"

#include <commctrl.h>
#include <stdio.h>

namespace {

// Runs the modal preferences sheet of a table. WtOpenPreferences admits one sheet, SheetProc has
// InitSheet build the tabs and pages and OnNotify follow tab changes, and OK or Apply hands the
// page windows to WtApplyPreferences. Page numbers 0 to 7 index kTabs, kTemplates, kProcs and
// g_pages alike; prefsTabMap in the table record turns a tab position into a page number, as pages
// that are switched off get no tab. The sheet's state is global, so g_sheetTable and g_pages must
// be cleared before another sheet can open.
HWND g_sheetTable = nullptr;   // the table window of the open sheet (the one-sheet guard)
HWND g_pages[8] = {};
// 1 when the page last set through WtSetPrefsPage is 4 or 6, else 0; closing the sheet does not
// reset it.
int g_chooserMode = 0;

// The three arrays run in parallel, and t->prefsPage keeps an index into them between openings, so
// a new order must be made in all of them and in PageSwitch.
const char* const kTabs[8] = {"Columns", "Format", "Table", "Sort", "Export", "Colors", "Summary", "Labels"};
const int kTemplates[8] = {9070, WT_DLG_FORMAT, WT_DLG_TABLE, 9000, 9220, 9299, 9298, 10911};
const DLGPROC kProcs[8] = {WtColumnPageProc, WtFormatPageProc, WtTablePageProc, WtSortPageProc,
                           WtExportPageProc, WtColorPageProc, WtSummaryPageProc, WtLabelsPageProc};

// Tells whether a page gets a tab. The behaviour indexes do not follow the page numbers: page 2
// reads entry 8, page 3 entry 7.
bool PageSwitch(tdWinTableRec* t, int page) {
    switch (page) {
    case 0: return t->behaviour[5] != 0;
    case 1: return t->formatPage != 0;
    case 2: return t->behaviour[8] != 0;
    case 3: return t->behaviour[7] != 0;
    case 4: return t->exportSetup != 0;
    case 5: return t->colorSetup != 0;
    case 6: return t->summaryPage != 0;
    case 7: return t->labelsPage != 0;
    default: return false;
    }
}

// An empty child dialog: the page of a settings Part whose template the module does not hold.
const DLGTEMPLATE* EmptyPageTemplate() {
    // Static because the caller gets a pointer into it. The three zero words after the DLGTEMPLATE
    // are its empty menu, class and title, which the dialog manager reads even when there are no
    // controls.
    static struct {
        DLGTEMPLATE dt;
        WORD menu, cls, title;
    } tpl = {{WS_CHILD | DS_CONTROL, 0, 0, 0, 0, 276, 190}, 0, 0, 0};
    return &tpl.dt;
}

HWND CreatePage(tdWinTableRec* t, HWND sheet, int page) {
    HINSTANCE module = WtDialogModule(t, kTemplates[page]);
    // Resource type 5 is RT_DIALOG. A missing template would make CreateDialogParamA fail, so it
    // is looked up first; the empty page below still runs the same dialog procedure.
    if (FindResourceA(module, MAKEINTRESOURCEA(kTemplates[page]), MAKEINTRESOURCEA(5)))
        return CreateDialogParamA(module, MAKEINTRESOURCEA(kTemplates[page]), sheet, kProcs[page], reinterpret_cast<LPARAM>(t));
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), EmptyPageTemplate(), sheet, kProcs[page],
                                      reinterpret_cast<LPARAM>(t));
}

// Hides the other pages before showing the wanted one. With a number outside 0 to 7 it only hides.
void ShowPage(HWND sheet, int page) {
    for (int i = 0; i < 8; ++i)
        if (g_pages[i] && i != page) ShowWindow(g_pages[i], SW_HIDE);
    if (page < 0 || page > 7 || !g_pages[page]) return;
    // 12, 25 inside the sheet's client area: below the tabs.
    SetWindowPos(g_pages[page], HWND_TOP, 12, 25, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    (void)sheet;
}

// Inverse of prefsTabMap: with the map 1, 3, -1, ... page 3 gives tab 1 and page 0 gives -1,
// having no tab.
int TabOfPage(tdWinTableRec* t, HWND tabs, int page) {
    int n = TabCtrl_GetItemCount(tabs);
    for (int i = 0; i < n && i < 8; ++i)
        if (t->prefsTabMap[i] == page) return i;
    return -1;
}

void InitSheet(tdWinTableRec* t, HWND sheet) {
    // Stored first, since SheetProc finds the table through DWLP_USER and ignores notifications
    // and commands while it is null.
    SetWindowLongPtrA(sheet, DWLP_USER, reinterpret_cast<LONG_PTR>(t));
    WtSetOpenTableDialog(sheet);
    // The caption always fits: 13 characters of prefix, at most 127 of name and the NUL make 141
    // of the 160 bytes.
    char name[128] = "", caption[160];
    GetWindowTextA(t->hwnd, name, sizeof name);
    snprintf(caption, sizeof caption, "Preferences: %s", name);
    SetWindowTextA(sheet, caption);
    HWND tabs = GetDlgItem(sheet, WT_ID_TABS);
    // A table whose window text contains "Quick" is offered the Columns page alone.
    const bool quick = strstr(name, "Quick") != nullptr;
    int count = 0;
    for (int page = 0; page < 8; ++page) t->prefsTabMap[page] = -1;
    // count is both the insert position and the map index, so tabs stay gapless: with only pages 1
    // and 3 switched on, they become tabs 0 and 1.
    for (int page = 0; page < 8; ++page) {
        if (!PageSwitch(t, page) || (quick && page != 0)) continue;
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(kTabs[page]);
        SendMessageA(tabs, TCM_INSERTITEMA, count, reinterpret_cast<LPARAM>(&item));
        t->prefsTabMap[count++] = page;
    }
    if (count > 0 && t->prefsTabMap[0] != 0 && t->prefsPage == 0) t->prefsPage = t->prefsTabMap[0];
    // Pages without a tab are created too, because WtApplyPreferences passes their windows on as
    // well.
    for (int page = 0; page < 8; ++page) g_pages[page] = CreatePage(t, sheet, page);
    WtPlaceDialog(t, sheet, nullptr);
    int tab = TabOfPage(t, tabs, t->prefsPage);
    // The remembered page has lost its tab since the last opening; the first tab takes its place.
    if (tab < 0 && count > 0) {
        tab = 0;
        WtSetPrefsPage(t, t->prefsTabMap[0]);
    }
    ShowPage(sheet, t->prefsPage);
    // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so the page had to be shown by the direct ShowPage
    // call above.
    if (tab >= 0) TabCtrl_SetCurSel(tabs, tab);
    t->repaintPending = 1;
    t->relayout = 1;
}

void DrawTab(tdWinTableRec* t, const DRAWITEMSTRUCT* di) {
    // itemID is the tab position and unsigned, so a -1 also fails the test against 8.
    int page = di->itemID < 8 ? t->prefsTabMap[di->itemID] : -1;
    if (page < 0) return;
    RECT rc = di->rcItem;
    // The Summary tab is greyed while the summary option is off, but it can still be selected.
    const bool grey = page == 6 && !(t->options & WT_OPT_SUMMARY);
    SetBkMode(di->hDC, TRANSPARENT);
    if (grey) {
        // Embossed: a white copy one pixel down and right under the grey text.
        OffsetRect(&rc, 1, 1);
        SetTextColor(di->hDC, GetSysColor(COLOR_3DHILIGHT));
        DrawTextA(di->hDC, kTabs[page], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        OffsetRect(&rc, -1, -1);
        SetTextColor(di->hDC, GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(di->hDC, RGB(0, 0, 0));
    }
    DrawTextA(di->hDC, kTabs[page], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Runs twice on a normal close, from CloseSheet and again from WM_DESTROY; the nulled handles make
// the second run do nothing.
void ClosePages() {
    for (HWND& page : g_pages) {
        if (page && IsWindow(page)) SendMessageA(page, WM_COMMAND, WT_PAGE_CLOSE, 0);
        page = nullptr;
    }
}

void CloseSheet(HWND sheet, int result) {
    ClosePages();
    EndDialog(sheet, result);
}

INT_PTR OnNotify(tdWinTableRec* t, HWND sheet, const NMHDR* nm) {
    if (nm->idFrom != WT_ID_TABS) return FALSE;
    HWND tabs = nm->hwndFrom;
    if (nm->code == TCN_SELCHANGING) {
        // The summary page gets command 1019 when it is left and again when it is entered, before
        // it is shown. Returning FALSE afterwards lets the tab change go ahead.
        if (t->prefsPage == 6 && g_pages[6]) SendMessageA(g_pages[6], WM_COMMAND, 1019, 0);
        return FALSE;
    }
    if (nm->code == TCN_SELCHANGE) {
        int tab = TabCtrl_GetCurSel(tabs);
        int page = tab >= 0 && tab < 8 ? t->prefsTabMap[tab] : -1;
        if (page < 0) return FALSE;
        if (page == 6 && g_pages[6]) SendMessageA(g_pages[6], WM_COMMAND, 1019, 0);
        WtSetPrefsPage(t, page);
        ShowPage(sheet, page);
    }
    return FALSE;
}

INT_PTR CALLBACK SheetProc(HWND sheet, UINT msg, WPARAM wp, LPARAM lp) {
    // Null until InitSheet has run, as dialog messages can arrive before WM_INITDIALOG.
    auto* t = reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(sheet, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: InitSheet(reinterpret_cast<tdWinTableRec*>(lp), sheet); return TRUE;
    case WM_DRAWITEM:
        if (t && wp == WT_ID_TABS) DrawTab(t, reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
    case WM_NOTIFY: return t ? OnNotify(t, sheet, reinterpret_cast<const NMHDR*>(lp)) : FALSE;
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) SetWindowPos(sheet, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE;
    case WM_COMMAND:
        if (!t) return FALSE;
        switch (LOWORD(wp)) {
        // Applying must come before CloseSheet, which clears the page handles that
        // WtApplyPreferences passes on. The last argument is 1 only for Apply, where the sheet
        // stays open.
        case IDOK: WtApplyPreferences(t, sheet, 0); CloseSheet(sheet, IDOK); return TRUE;
        case WT_ID_APPLY: WtApplyPreferences(t, sheet, 1); return TRUE;
        case IDCANCEL: CloseSheet(sheet, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    // Also reached when the sheet is destroyed without OK or Cancel; releasing the guard here lets
    // the next sheet open.
    case WM_DESTROY:
        ClosePages();
        g_sheetTable = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

HWND WtPrefsTableWindow(void) { return g_sheetTable; }
int WtChooserMode(void) { return g_chooserMode; }
HWND WtPrefsPageWindow(int page) { return page >= 0 && page < 8 ? g_pages[page] : nullptr; }
// Returns the table's own bytes, not a copy: a write through the pointer changes the table.
uint8_t* WtGetOptionBlock(tdWinTableRec* t) { return t ? t->behaviour : nullptr; }

// Accepts 0 to 7; -1 keeps the current page if it is valid. Other numbers select page 0, and those
// below -1 are also reported.
int WtSetPrefsPage(tdWinTableRec* t, int page) {
    if (!t) return -1;
    if (page >= 0 && page <= 7) t->prefsPage = page;
    else if (page == -1) {
        if (t->prefsPage < 0 || t->prefsPage > 7) t->prefsPage = 0;
    } else {
        if (page < -1) WtReportError(t, "WtPrefs", __LINE__, "Invalid iPage!", page);
        t->prefsPage = 0;
    }
    g_chooserMode = t->prefsPage == 4 || t->prefsPage == 6;
    return 0;
}

// Blocks until the sheet closes, then returns IDOK or IDCANCEL, or -1 when it could not open.
int WtOpenPreferences(tdWinTableRec* t, HWND owner) {
    if (!t) return -1;
    if (!owner) return WT_ERR_NOPARAM;
    if (g_sheetTable) {
        MessageBoxA(owner, "You cannot open multiple Preferences windows.", "Warning", MB_OK | MB_ICONWARNING);
        return -1;
    }
    HWND open = WtOpenTableDialog();
    // Another table dialog bars the sheet unless the owner is that dialog or lies inside it. In
    // that case InitSheet replaces the registered dialog, and it is put back after the sheet
    // closes.
    if (open && owner != open && !IsChild(open, owner)) {
        BringWindowToTop(open);
        return -1;
    }
    static bool commonControls = false;
    if (!commonControls) {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&icc);
        commonControls = true;
    }
    // Set before DialogBoxParamA, whose message loop can deliver a second open request while the
    // sheet is up.
    g_sheetTable = t->hwnd;
    INT_PTR r = DialogBoxParamA(WtDialogModule(t, WT_DLG_PREFS), MAKEINTRESOURCEA(WT_DLG_PREFS), owner, SheetProc,
                                reinterpret_cast<LPARAM>(t));
    if (r == -1) g_sheetTable = nullptr;   // the sheet never opened
    t->repaintPending = 1;
    t->relayout = 1;
    WtSetOpenTableDialog(open);
    return (int)r;
}

// Pushes the pages into the table in a fixed order. apply is non-zero when the sheet stays open,
// which adds the refill of the format column list and the filter run.
int WtApplyPreferences(tdWinTableRec* t, HWND sheet, int apply) {
    if (!t) return -1;
    if (t->style & WT_STYLE_ROWBLOCK) WtLabelsPageApply(t, g_pages[7]);
    tdWtNotifyRec rec = {};
    WtNotify(t, WTN_RBUTTONUP, &rec);
    WtFitLastColumn(t, 1, -1, -1);
    // Columns, format and table pages are applied twice, with prefsPass telling the called code
    // which pass is running.
    for (int pass = 0; pass < 2; ++pass) {
        t->prefsPass = pass;
        WtColumnPageApply(t, g_pages[0]);
        WtApplyFormatAndTablePages(t, g_pages[1], g_pages[2], apply);
        if (apply && g_pages[1]) WtFillFormatColumnList(t, g_pages[1]);
    }
    if (apply) WtApplyFilter(t, 0);
    WtExportPageApply(t, g_pages[4]);
    WtColorPageApply(t, g_pages[5]);
    WtSummaryPageApply(t, g_pages[6]);
    // The sort page has no place in the sequence above; applied last, it sorts what the other
    // pages left.
    WtSortPageApply(t, g_pages[3]);
    if (sheet) InvalidateRect(sheet, nullptr, TRUE);
    // Only marks the work: WtPrintTable, for one, lays out the columns first when it finds
    // geometryChanged set.
    t->geometryChanged = 1;
    t->relayout = 1;
    t->repaintPending = 1;
    return 0;
}
