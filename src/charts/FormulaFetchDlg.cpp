// The Fetch Functions dialog (view 10030): the series settings row ("FFDefWinTbl") and the
// indicators of "ffindics.csv" ("FFIndicatorWinTbl"); OK builds the selected indicator's study
// call into FormulaInsertText for Formula Select.
#include <stdio.h>
#include <string.h>

#include <windows.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/ChartDialogs.h"
#include "charts/DialogTable.h"
#include "charts/FormulaDialogs.h"
#include "charts/FormulaFetch.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/formula_ids.h"

namespace {

// The indicator table's columns by position (the row number first).
enum { COL_NAME = 1, COL_ABBREV, COL_LENGTH1, COL_PRICE1, COL_MATYPE1, COL_NAME2, COL_LENGTH2, COL_MATYPE2,
       COL_NAME3, COL_LENGTH3, INDICATOR_COLS };

const COLORREF kLightYellow = RGB(255, 255, 204);
const char kPriceChoices[] = "Open\tHigh\tLow\tClose\tVolume\tOInterest";
const char kMATypeChoices[] = "Simple\tExponential\tSmooth\tWeigthed\tCentered";

tdWinTableRec* TableOf(HWND hWnd, int nId) { return WtFromWindow(GetDlgItem(hWnd, nId)); }

void SetupFetchDefaultsTable(tdWinTableRec* t) {
    FetchDefaultsRow d;
    memset(&d, 0, sizeof d);
    lstrcpynA(d.szAfterhours, "Afterhours", sizeof d.szAfterhours);
    lstrcpynA(d.szPeriod, "I=1", sizeof d.szPeriod);
    d.iDaysBack = 0;
    d.iMaxBarsBack = 40;
    lstrcpynA(d.szStartDate, "YYYYMMDD", sizeof d.szStartDate);
    lstrcpynA(d.szStartTime, "HHMM", sizeof d.szStartTime);
    lstrcpynA(d.szEndDate, "YYYYMMDD", sizeof d.szEndDate);
    lstrcpynA(d.szEndTime, "HHMM", sizeof d.szEndTime);
    lstrcpynA(d.szDaysBack, "1 = Yesterday", sizeof d.szDaysBack);
    WtClearRows(t, 0);
    WtAddRow(t, 0, &d, WT_POS_END);
}

void SetupFetchIndicatorTable(tdWinTableRec* t) {
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    WtSetColorIndexColors(t, 1, RGB(0, 0, 0), kLightYellow);
    WtClearRows(t, 0);
}

// A column becomes a drop-down of the given choices.
void SetChoiceColumn(tdWinTableRec* t, int nCol, const char* pszChoices) {
    tdWtColumnRec* c = WtGetColumnRec(t, 0, nCol);
    if (!c || (c->flags2 & 0x3) == 0x3) return;
    c->flags2 |= 0x3;
    WtSetColumnChoices(t, 0, nCol, pszChoices);
}

void LoadIndicatorList(tdWinTableRec* t) {
    FILE* f = fopen("ffindics.csv", "rb");
    if (!f) return;
    static const unsigned char kShaded[INDICATOR_COLS] = {0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    char szLine[1024];
    while (fgets(szLine, sizeof szLine, f)) {
        // A longer line's rest is not a row of its own.
        if (!strchr(szLine, '\n') && !feof(f)) {
            int ch;
            while ((ch = fgetc(f)) != EOF && ch != '\n') {}
        }
        FetchIndicatorRow r;
        if (!ParseIndicatorLine(szLine, &r)) continue;
        // The row's number is shown in its first column.
        if (tdWtPaneRec* p = WtGetPane(t, 0)) r.iRowIndex = p->rowCount + 1;
        int nRow = WtAddRow(t, 0, &r, WT_POS_END);
        if (nRow < 0) break;
        WtSetRowCellColors(t, 0, nRow, kShaded, INDICATOR_COLS);
        if (!strcmp(r.IPrice1, "N/A")) SetChoiceColumn(t, COL_PRICE1, kPriceChoices);
        if (!strcmp(r.IMAType1, "N/A")) SetChoiceColumn(t, COL_MATYPE1, kMATypeChoices);
        if (!strcmp(r.IMAType2, "N/A")) SetChoiceColumn(t, COL_MATYPE2, kMATypeChoices);
    }
    fclose(f);
    tdWtCellPos first = {0, 0, COL_NAME};
    if (tdWtPaneRec* p = WtGetPane(t, 0))
        if (p->rowCount > 0) WtSetFocusCell(t, &first);
}

void OnInit(HWND hWnd) {
    tdWinTableRec* d = TableOf(hWnd, IDC_FF_DEFAULTS);
    tdWinTableRec* i = TableOf(hWnd, IDC_FF_INDICATORS);
    if (d) {
        SetDialogTableLook(d);
        SetupFetchDefaultsTable(d);
    }
    if (i) {
        SetDialogTableLook(i);
        SetupFetchIndicatorTable(i);
        LoadIndicatorList(i);
    }
}

// The settings row and the selected indicator row into the call; an empty call when either
// cannot be read.
void OnOk(HWND hWnd) {
    // A call built before is not appended again when no row can be read now.
    FormulaInsertText[0] = 0;
    tdWinTableRec* d = TableOf(hWnd, IDC_FF_DEFAULTS);
    tdWinTableRec* i = TableOf(hWnd, IDC_FF_INDICATORS);
    if (!d || !i) return;
    WtEndEdit(d, 1);
    WtEndEdit(i, 1);
    FetchDefaultsRow dr;
    FetchIndicatorRow ir;
    tdWtCellPos at = {};
    if (WtReadRowAt(d, 0, 0, &dr) < 0) return;
    if (WtGetCellPos(i, WT_CELL_FOCUS, &at) < 0 || WtReadRowAt(i, 0, at.row, &ir) < 0) return;
    FetchFunctionsBuildCall(dr, ir, FormulaInsertText, sizeof FormulaInsertText);
}

LRESULT CALLBACK FetchFunctionsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInit(hWnd);
        NotifyDrawnCells(TableOf(hWnd, IDC_FF_INDICATORS));
        return 1;
    case WM_NOTIFY:
        // The indicators' row numbers (field 20).
        if (AnswerRowNumberCellDraw(lParam, IDC_FF_INDICATORS, 20)) return 0;
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) OnOk(hWnd);
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

int OpenFetchFunctions(HWND hParent) {
    // A run that fails reports "Unable to display view" and gives 0.
    return ShowViewModal(OpenModalView(ViewResourceModule(), IDD_FETCH_FUNCTIONS, hParent, FetchFunctionsProc, nullptr), 1);
}
