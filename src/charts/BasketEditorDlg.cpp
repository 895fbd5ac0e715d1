// The basket editor "Edit Basket" (view 9600) on the current basket: its components in the
// table "ExbasketWinTbl" (quantity and symbol), its start date, description, type and constant.
// OK stores them, saves NAME.bsk, rebuilds the basket's history and its quote.
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <windows.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/ChartDialogs.h"
#include "charts/Basket.h"
#include "charts/BasketDialogs.h"
#include "charts/ChartWindow.h"
#include "charts/DialogTable.h"
#include "charts/HistoryFiles.h"
#include "feed/Feed.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/basket_ids.h"

namespace {

enum { COL_QUANTITY = 1, COL_SYMBOL = 2, DESCRIPTION_CHARS = 15, CONSTANT_CHARS = 15 };

// The description as typed, while the editor is open.
char* s_pszDescription = nullptr;

tdWinTableRec* TableOf(HWND hWnd) { return WtFromWindow(GetDlgItem(hWnd, IDC_BSK_TABLE)); }

// Row numbers start at 1: in a table with two rows the new one gets 3. The result is the table's
// own, and ImportBasketSymbols takes a negative one as a row not added.
int AddRow(tdWinTableRec* t, float fQuantity, const char* pszSymbol) {
    BasketEditRow r;
    memset(&r, 0, sizeof r);
    if (tdWtPaneRec* p = WtGetPane(t, 0)) r.iRowIndex = p->rowCount + 1;
    r.fQuantity = fQuantity;
    lstrcpynA(r.szSymbol, pszSymbol ? pszSymbol : "", sizeof r.szSymbol);
    return WtAddRow(t, 0, &r, WT_POS_END);
}

// Blank rows to type into. They never reach the basket, since OnOk skips rows without a symbol.
void AddEmptyRows(tdWinTableRec* t) {
    AddRow(t, 0, "");
    AddRow(t, 0, "");
}

void SetupBasketTable(tdWinTableRec* t) {
    SetDialogTableLook(t);
    // Quantities as "#0.00".
    WtSetColumnDecimals(t, 2, 2);
    WtClearRows(t, 0);
}

void OnInit(HWND hWnd) {
    const int nBasket = CurrentBasket();
    const BasketHeader* h = BasketAt(nBasket);
    tdDayDate d = {};
    // Without a basket the default day is shown: 729391 appears as 01/01/1997. The order of month,
    // day and year must match what StartDayOf reads back.
    d.nDayNumber = h ? h->nStartDay : BASKET_NEW_START_DAY;
    DayNumberToDate(&d);
    char sz[64];
    snprintf(sz, sizeof sz, "%02d/%02d/%04d", static_cast<int>(d.nMonth), static_cast<int>(d.nDay),
             static_cast<int>(d.nYear));
    SetDlgItemTextA(hWnd, IDC_BSK_START, sz);
    // Type 1 selects the ratio button, and every other value shows as classic.
    CheckRadioButton(hWnd, IDC_BSK_RATIO, IDC_BSK_CLASSIC, h && h->cType == 1 ? IDC_BSK_RATIO : IDC_BSK_CLASSIC);
    snprintf(sz, sizeof sz, "%.4f", h ? static_cast<double>(h->fConstant) : 0.0);
    SetDlgItemTextA(hWnd, IDC_BSK_CONSTANT, sz);
    // 79 characters and the terminator fill the 80-byte buffer that ShowBasketEditor provides.
    SendDlgItemMessageA(hWnd, IDC_BSK_DESCRIPTION, EM_LIMITTEXT, 79, 0);
    if (h) {
        lstrcpynA(s_pszDescription, h->szDescription, 80);
        SetDlgItemTextA(hWnd, IDC_BSK_DESCRIPTION, s_pszDescription);
    }
    tdWinTableRec* t = TableOf(hWnd);
    // The plain fields are filled by now, so only the rows are missing when there is no table.
    if (!t) return;
    SetupBasketTable(t);
    for (int i = 0; h; ++i) {
        const BasketEntry* e = BasketEntryAt(nBasket, i);
        // The closing entry has cInUse 0 and ends the loop.
        if (!e || !e->cInUse) break;
        char szSymbol[32];
        snprintf(szSymbol, sizeof szSymbol, "%.31s", e->szSymbol);
        AddRow(t, e->fQuantity, szSymbol);
    }
    AddEmptyRows(t);
}

// The date field's day number; 0 when it reads no date.
int StartDayOf(HWND hWnd) {
    char sz[32] = "";
    GetDlgItemTextA(hWnd, IDC_BSK_START, sz, sizeof sz);
    int nMonth = 0, nDay = 0, nYear = 0;
    // All three numbers are needed: "3/15" yields two and counts as no date.
    if (sscanf(sz, "%d/%d/%d", &nMonth, &nDay, &nYear) != 3) return 0;
    tdDayDate d = {};
    d.nYear = nYear;
    d.nMonth = nMonth;
    d.nDay = nDay;
    int n = DateToDayNumber(&d);
    // A weekday of 7 after the conversion is taken as no date, like a day number of 0 or less.
    if (d.nWeekday == 7 || n <= 0) return 0;
    // Through both conversions, so an out-of-range day becomes the date it means.
    d.nDayNumber = n;
    DayNumberToDate(&d);
    return d.nDayNumber;
}

// OK: false keeps the dialog open.
bool OnOk(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    // Enter in the table finishes the cell's edit only.
    if (t && GetFocus() && (GetFocus() == GetDlgItem(hWnd, IDC_BSK_TABLE) || IsChild(GetDlgItem(hWnd, IDC_BSK_TABLE), GetFocus())))
        return false;
    const int nBasket = CurrentBasket();
    BasketHeader* h = BasketAt(nBasket);
    // With the closing header current there is nothing to store, and the dialog simply closes.
    if (!h || !h->szName[0]) return true;
    int nStart = StartDayOf(hWnd);
    // Checked before anything is cleared, so a refused date leaves the basket as it was. Today
    // itself is refused too: the start must lie at least one day back.
    if (nStart <= 0 || nStart >= g_pfnTodayDayNumber()) {
        ShowMessageBox(hWnd, "Date Sequence Error", "Basket End Date before Start Date.", MB_OK | MB_TASKMODAL | MB_ICONERROR);
        return false;
    }
    // A cell still being edited is finished first, because the rows are read from the table below.
    if (t) WtEndEdit(t, 1);
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    char szConstant[CONSTANT_CHARS + 1] = "";
    GetDlgItemTextA(hWnd, IDC_BSK_CONSTANT, szConstant, sizeof szConstant);
    // All old entries go and the table's rows take their place, in table order. For a ratio basket
    // the first stored row is the one divided and the second the divisor.
    ClearBasketEntries(szConstant);
    h = BasketAt(nBasket);
    h->cType = IsDlgButtonChecked(hWnd, IDC_BSK_RATIO) == BST_CHECKED ? 1 : 0;
    int nEntries = 0;
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    for (int i = 0; p && i < p->rowCount; ++i) {
        BasketEditRow r;
        if (WtReadRowAt(t, 0, i, &r) < 0) continue;
        r.szSymbol[sizeof r.szSymbol - 1] = 0;
        TrimSpaces(r.szSymbol);
        // Skipped rows leave no gap: with symbols in rows 1 and 3 only, the basket gets entries 0
        // and 1.
        if (!r.szSymbol[0]) continue;
        BasketEntry e;
        memset(&e, 0, sizeof e);
        // Without this mark the entry would end the count in CountEntries and be left out of the
        // file, together with those after it.
        e.cInUse = 1;
        e.fQuantity = r.fQuantity;
        lstrcpynA(e.szSymbol, r.szSymbol, sizeof e.szSymbol);
        AddBasketEntry(e);
        ++nEntries;
        h = BasketAt(nBasket);
    }
    h->nStartDay = nStart;
    GetDlgItemTextA(hWnd, IDC_BSK_DESCRIPTION, s_pszDescription, 80);
    // SaveBasket writes the header byte for byte, so the field is zeroed to leave nothing of a
    // longer earlier text behind the new one.
    memset(h->szDescription, 0, sizeof h->szDescription);
    // Only 15 characters are kept of the up to 79 typed: "Technology leaders" is stored as
    // "Technology lead".
    lstrcpynA(h->szDescription, s_pszDescription, DESCRIPTION_CHARS + 1);
    // Type, start day and description must be in the header by now, since the file is written from
    // it.
    SaveBasket(nBasket);
    BuildBasketHistory(nBasket);
    h = BasketAt(nBasket);
    h->cHistoryBuilt = 1;
    // This only informs: the basket is already saved with all its entries, and the dialog still
    // closes. nEntries counts the rows that had a symbol.
    if (h->cType == 1 && nEntries != 2) {
        char sz1[128], sz2[128];
        snprintf(sz1, sizeof sz1, "This basket type needs exactly %d Entry's to work.", 2);
        snprintf(sz2, sizeof sz2, "If there is more than %d, those entries will be ignored", 2);
        LogEvent("%s", sz1);
        LogEvent("%s", sz2);
        SetSystemMessageLine(g_szSysMsgLine1, sz1);
        SetSystemMessageLine(g_szSysMsgLine2, sz2);
        ShowSystemMessage(hWnd, 2, nullptr);
    }
    SetCursor(hOld);
    char szSymbol[40];
    snprintf(szSymbol, sizeof szSymbol, "#%.31s", h->szName);
    RegisterBasketCalc(szSymbol);
    // Comes after BuildBasketHistory, because the quote is taken from the last bar of the stored
    // history.
    RefreshBasketQuote(szSymbol);
    return true;
}

void OnImport(HWND hWnd) {
    char szFile[MAX_PATH] = "";
    if (!g_pfnChooseBasketImport || !g_pfnChooseBasketImport(hWnd, szFile, sizeof szFile) || !szFile[0]) return;
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The rows go into the table only; the basket gets them when OK stores the table.
    ImportBasketSymbols(szFile, GetDlgItem(hWnd, IDC_BSK_TABLE));
    SetCursor(hOld);
}

void OnRemove(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    if (ShowMessageBox(hWnd, "Delete All Symbols in Table", "User", MB_YESNO) != IDYES) return;
    // Only the table is emptied. The basket keeps its components until OK, so leaving the dialog
    // another way loses nothing.
    WtClearRows(t, 0);
    AddEmptyRows(t);
    InvalidateRect(GetDlgItem(hWnd, IDC_BSK_TABLE), nullptr, TRUE);
}

void OnLookup(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    char sz[64] = "";
    if (!t || !g_ChartHost.pfnRunSymbolInput || !g_ChartHost.pfnRunSymbolInput(hWnd, sz, sizeof sz)) return;
    tdWtPaneRec* p = WtGetPane(t, 0);
    // An empty table gets a row first, so that there is one to receive the symbol.
    if (p && p->rowCount == 0) AddRow(t, 0, "");
    tdWtCellPos at = {};
    // Without a focused cell the first row is used.
    int nRow = WtGetCellPos(t, WT_CELL_FOCUS, &at) >= 0 ? at.row : 0;
    BasketEditRow r;
    // The row is read before it is written back, so its quantity and row number stay and only the
    // symbol changes.
    if (WtReadRowAt(t, 0, nRow, &r) < 0) return;
    lstrcpynA(r.szSymbol, sz, sizeof r.szSymbol);
    WtWriteRowAt(t, 0, nRow, &r);
    InvalidateRect(GetDlgItem(hWnd, IDC_BSK_TABLE), nullptr, TRUE);
}

// A stored cell: a basket cannot hold a basket.
void OnEditStored(HWND hWnd, tdWinTableRec* t) {
    BasketEditRow r;
    if (WtReadEventRow(t, &r) < 0) return;
    const int nRow = t->eventCell.row;
    r.szSymbol[sizeof r.szSymbol - 1] = 0;
    TrimSpaces(r.szSymbol);
    // Tested after trimming, so " #TECH" is caught as well. The row is blanked rather than
    // deleted, and OnOk passes over it.
    if (r.szSymbol[0] == '#') {
        ShowMessageBox(hWnd, "Sorry cannot have a basket in a basket", "Basket Error", MB_OK | MB_ICONERROR);
        r.szSymbol[0] = 0;
        r.fQuantity = 0;
        WtWriteRow(t, 0, nRow, &r);
    } else if (r.szSymbol[0]) {
        // Writes the symbol back without its outer blanks. A row whose symbol is empty is left
        // untouched.
        WtWriteRow(t, 0, nRow, &r);
    }
}

// The table's notices come as commands from its id, the notice code in the high word.
LRESULT OnTableNotice(HWND hWnd, int nCode) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return 0;
    switch (nCode) {
    case WTN_EDITSTORED: OnEditStored(hWnd, t); return 0;
    case WTN_DELETINGROW: {
        // The table keeps at least one row.
        tdWtPaneRec* p = WtGetPane(t, 0);
        // -1 is the answer for the last remaining row, 0 for any other.
        return p && p->rowCount <= 1 ? -1 : 0;
    }
    }
    return 0;
}

LRESULT CALLBACK EditBasketDlg(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        // The default handling runs first; the fields and the table are filled after it.
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInit(hWnd);
        NotifyDrawnCells(TableOf(hWnd));
        return 1;
    case WM_NOTIFY:
        // The components' row numbers (field 1).
        if (AnswerRowNumberCellDraw(lParam, IDC_BSK_TABLE, 1)) return 0;
        break;
    case WM_COMMAND:
        // Both the id and the window handle must match, so only a command sent by the table itself
        // is read as a notice.
        if (LOWORD(wParam) == IDC_BSK_TABLE && reinterpret_cast<HWND>(lParam) == GetDlgItem(hWnd, IDC_BSK_TABLE))
            return OnTableNotice(hWnd, HIWORD(wParam));
        switch (LOWORD(wParam)) {
        case IDOK:
            // Returning here keeps the command from DefViewProc, and the editor stays open. An
            // accepted OK goes on to it, as do commands not handled here.
            if (!OnOk(hWnd)) return 0;
            break;
        case IDC_BSK_REMOVE: OnRemove(hWnd); return 0;
        case IDC_BSK_IMPORT: OnImport(hWnd); return 0;
        case IDC_BSK_LOOKUP: OnLookup(hWnd); return 0;
        }
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

bool (*g_pfnChooseBasketImport)(HWND hOwner, char* pszFile, int cchFile) = nullptr;
int (*g_pfnReadBasketImport)(const char* pszFile, std::vector<BasketImportRow>* pRows) = nullptr;

int ImportBasketSymbols(const char* pszFile, HWND hTable) {
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || !pszFile || !pszFile[0] || !g_pfnReadBasketImport) return 0;
    std::string file = pszFile;
    std::vector<BasketImportRow> rows;
    int n = g_pfnReadBasketImport(file.c_str(), &rows);
    // A missing file ends quietly with 0, while any other failure is reported to the user.
    if (n == BASKET_IMPORT_NO_FILE) return 0;
    if (n != BASKET_IMPORT_OK) {
        ShowMessageBox(GetParent(hTable), "Error reading import file.", "Import Basket", MB_OK | MB_TASKMODAL);
        return 0;
    }
    long nImported = 0;
    for (const BasketImportRow& r : rows) {
        char sz[32];
        lstrcpynA(sz, r.symbol.c_str(), sizeof sz);
        TrimSpaces(sz);
        // Rows without a symbol and rows the table does not take are left out of the count.
        if (!sz[0] || AddRow(t, static_cast<float>(r.nQuantity), sz) < 0) continue;
        ++nImported;
    }
    InvalidateRect(hTable, nullptr, TRUE);
    tdWtPaneRec* p = WtGetPane(t, 0);
    // New rows go below those already there, the blank ones included, so from 8 rows on a message
    // gives the number added.
    if (p && p->rowCount > 7) {
        char szText[64];
        snprintf(szText, sizeof szText, "Symbols imported to bottom of page = %ld", nImported);
        ShowMessageBox(GetParent(hTable), szText, file.c_str(), MB_OK | MB_TASKMODAL);
    }
    return static_cast<int>(nImported);
}

int ShowBasketEditor(HWND hParent) {
    char szDescription[80] = "";
    // OnInit and OnOk reach this buffer through the shared pointer. It lives on this stack frame,
    // so the pointer is good only while the modal view runs and is reset after it. A second editor
    // must not be opened meanwhile.
    s_pszDescription = szDescription;
    int n = 0;
    KdView v = OpenModalView(ViewResourceModule(), IDD_BASKET_EDIT, hParent, EditBasketDlg, nullptr);
    // When the view cannot be opened the result stays 0, which is not the 1 of OK.
    if (v) n = ShowViewModal(v, 1);
    s_pszDescription = nullptr;
    return n;
}
