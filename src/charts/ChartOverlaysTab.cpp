// The overlays page of the Chart Options dialog (view 5532): up to ten further symbols drawn on
// the chart, each on the main chart or in one of nine sub-windows, in a colour picked from the
// palette grid; and the date the charts are scaled around. The table shows the chart's overlays
// when the page opens; Apply rebuilds the overlays from its rows and loads each one's history.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <new>

#include <windows.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "toolkit/RowNumberCell.h"
#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "feed/Feed.h"
#include "toolkit/PaletteScheme.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

namespace {

// One row of "ChartOverlaysWinTbl".
#pragma pack(push, 1)
struct OverlayRow {
    int32_t iRowIndex;          // the overlay's sub-window number (the cell shows the row number)
    char szSymbol[32];
    char szSubwindow[8];
};
#pragma pack(pop)
// The table calls take a row as a bare address, so these bytes are the contract: 4 + 32 + 8 = 44
// with no padding.
static_assert(sizeof(OverlayRow) == 44, "OverlayRow");
static_assert(offsetof(OverlayRow, szSymbol) == 4, "OverlayRow.symbol");
static_assert(offsetof(OverlayRow, szSubwindow) == 36, "OverlayRow.subwindow");

// Field ids of the two columns the page treats specially: the first picks the cells painted as row
// numbers, the second is the one column that the Delete key empties.
enum { kRowNumberField = 1361, kSymbolField = 16052 };
// The index is the sub-window number. Opening the page writes the name for a number, and Apply
// finds the number by comparing the text exactly, so both directions depend on this order and
// spelling.
const char* const kSubwindowNames[kChartOverlays] = {"Main",  "Sub 1", "Sub 2", "Sub 3", "Sub 4",
                                                     "Sub 5", "Sub 6", "Sub 7", "Sub 8", "Sub 9"};

// The page's own record, reached through TabPageRecord and deleted on WM_DESTROY. Colours live
// here and not in the table rows, so they reach the chart's pens at Apply.
struct OverlaysPage {
    int anRowColours[kChartOverlays];   // palette indexes
    int nCurrent;                       // the colour of the swatch and the grid's mark
    // True between button down and button up, so that button up releases only a capture this page
    // took.
    bool bDragging;
};

tdWinTableRec* TableOf(HWND hPage) { return WtFromWindow(GetDlgItem(hPage, IDC_OV_TABLE)); }

RECT GridRect(HWND hPage) { return PageFieldRect(hPage, IDC_OV_GRID); }

// Spreads the 256 palette entries over the grid: 32 columns, for instance, give 256 / 32 = 8 rows.
// A column count of 0 is skipped, as it would divide by zero.
void FitGrid(HWND hPage) {
    RECT r = GridRect(hPage);
    int nCols = PaletteGridColumns(r.right - r.left, r.bottom - r.top);
    if (nCols > 0) SetPaletteGridShape(256 / nCols, nCols);
}

void DrawGrid(HWND hPage, OverlaysPage* pg) {
    RECT r = GridRect(hPage);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The cells go first and the mark second; the other way round the cells would cover the mark.
    DrawPaletteGrid(hPage, r.top, r.left, w, h);
    DrawPaletteSelection(hPage, r.top, r.left, w, h, pg->nCurrent, true, IDC_OV_SWATCH);
}

// Moves the grid's mark to a colour and makes it the current one.
void MarkColour(HWND hPage, OverlaysPage* pg, int nKey) {
    // Set before drawing, because DrawGrid takes the marked colour from here.
    pg->nCurrent = nKey;
    DrawGrid(hPage, pg);
}

// The focus row (the table keeps no multiple selection), -1 without one.
int SelectedRow(tdWinTableRec* t) {
    // The result indexes anRowColours, so a row past the tenth counts as no selection, just like a
    // missing table or a negative answer.
    tdWtCellPos c = {};
    int r = t ? WtGetFirstSelected(t, &c) : -1;
    return r >= 0 && r < kChartOverlays ? r : -1;
}

void SetupOverlayTable(tdWinTableRec* t) {
    uint8_t flags[64] = {};
    // The flags are read, changed and written back, so the bits not named here keep their state.
    // Bit 8 is the one NotifyDrawnCells sets for other tables.
    if (WtGetDrawFlags(t, flags)) {
        flags[0] |= 1 | 8;
        WtSetDrawFlags(t, flags);
    }
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255));
    LOGFONTA lf = {};
    // A negative height asks GDI for a character height of 12 pixels rather than a cell height.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lstrcpyA(lf.lfFaceName, "MS Sans Serif");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(132, 132, 132), 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, RGB(125, 125, 125), 0);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL, 0);
    if (uint8_t* p = WtGetOptionBlock(t)) p[0] = p[1] = p[3] = 0;
}

// Adds ten rows whether or not an overlay exists, in overlay order, since Apply and the colour
// array both take row r for overlay r. Without a chart the rows hold their defaults.
void InitOverlaysPage(HWND hPage, OverlaysPage* pg) {
    ChartWindow* w = ChartWindowOf(ChartDialogChart());
    tdWinTableRec* t = TableOf(hPage);
    if (t) {
        SetupOverlayTable(t);
        WtClearRows(t, 0);
    }
    for (int i = 0; i < kChartOverlays; ++i) {
        OverlayRow row = {};
        const ChartOverlay* o = w ? &w->rec.overlays[i] : nullptr;
        if (o && o->nInUse) {
            // A pane number out of range is shown as "Main", while the row number keeps the raw
            // value. With nPane 12 the cell reads "Main", and Apply goes by that text, so the
            // overlay ends on the main chart.
            int n = o->nPane < 0 || o->nPane >= kChartOverlays ? 0 : o->nPane;
            row.iRowIndex = o->nPane;
            lstrcpynA(row.szSymbol, w->aszOverlaySymbols[i], sizeof row.szSymbol);
            lstrcpynA(row.szSubwindow, kSubwindowNames[n], sizeof row.szSubwindow);
        } else {
            // A free entry proposes the sub-window of its own row: the first row offers "Main",
            // the fourth "Sub 3".
            row.iRowIndex = i;
            lstrcpynA(row.szSubwindow, kSubwindowNames[i], sizeof row.szSubwindow);
        }
        if (t) {
            int r = WtAddRow(t, 0, &row, WT_POS_END);
            if (r >= 0)
                if (tdWtRowStateRec* rs = WtGetRowState(t, WtGetPane(t, 0), r)) rs->state = 0;
        }
        // An entry that never had a palette colour (the defaults hold 0, black on the chart's
        // black) starts with one of the grid's first-row colours.
        const bool bPalette = o && (o->pen.lopnColor & 0xFF000000u) == 0x01000000u;
        // A high byte of 1 marks a palette index, as the PALETTEINDEX macro builds it: 0x0100002A
        // gives 42. Otherwise row i takes entry 3 + i of the order table, so the ten rows use
        // entries 3 to 12.
        pg->anRowColours[i] = bPalette ? static_cast<int>(o->pen.lopnColor & 0xFF) : kPaletteOrderTable[3 + i];
    }
    if (t) WtClearFocus(t);
    if (ChartHeader* h = ChartHeaderOf(ChartDialogChart())) {
        ShowDateField(hPage, IDC_OV_DATE, h->anLoaderArgs[0]);
        CheckDlgButton(hPage, IDC_OV_AROUND, h->bLoaderArg == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    FitGrid(hPage);
    // The second row's colour, in step with TakeListedSymbol, which also falls back on row 1 when
    // nothing is selected.
    pg->nCurrent = pg->anRowColours[1];
}

// Cuts trailing blanks and tabs in place: "ABC  " becomes "ABC", and a cell of blanks becomes
// empty, which Apply reads as no overlay. Testing n first keeps the index from going below 0.
void TrimRight(char* psz) {
    for (size_t n = strlen(psz); n > 0 && (psz[n - 1] == ' ' || psz[n - 1] == '\t');) psz[--n] = 0;
}

// Works on the chart's own header, not on the dialog's working copy. Each row frees its old series
// and loads a new one; the colours and the sub-window numbers follow once all rows are settled.
void ApplyOverlaysPage(HWND hPage, OverlaysPage* pg) {
    HWND hChart = ChartDialogChart();
    ChartWindow* w = ChartWindowOf(hChart);
    ChartHeader* h = ChartHeaderOf(hChart);
    tdWinTableRec* t = TableOf(hPage);
    if (!w || !h || !t) return;
    // Stored before the loop because the loading below reads it back from the header.
    h->bLoaderArg = IsDlgButtonChecked(hPage, IDC_OV_AROUND) == BST_CHECKED ? 1 : 0;
    const int nBaseDay = ReadDateField(hPage, IDC_OV_DATE);
    for (int r = 0; r < kChartOverlays; ++r) {
        OverlayRow row = {};
        // A row that can't be read is skipped before anything is freed, so its overlay stays as it
        // was.
        if (WtReadRow(t, 0, r, &row) < 0) continue;
        row.szSymbol[sizeof row.szSymbol - 1] = 0;
        row.szSubwindow[sizeof row.szSubwindow - 1] = 0;
        TrimRight(row.szSymbol);
        // The row's number stands unless the cell's text is exactly one of the names. "sub 3" in
        // small letters matches none, so such a row keeps its number.
        int nSub = row.iRowIndex;
        for (int k = 0; k < kChartOverlays; ++k)
            if (strcmp(row.szSubwindow, kSubwindowNames[k]) == 0) nSub = k;
        ChartOverlay& o = w->rec.overlays[r];
        // Freed and cleared before the symbol is looked at: emptying a cell thereby removes the
        // overlay, and a load that fails leaves the entry free.
        FreeSeriesOf(&o.series);
        w->aszOverlaySymbols[r][0] = 0;
        o.nInUse = 0;
        if (!row.szSymbol[0]) continue;
        o.series = g_ChartDefaults.emptySeries;
        SubscribeSymbol(row.szSymbol);
        // Overlays are daily series; the chart's scaling settings decide their base.
        int n = LoadStudySeries(&o.series, row.szSymbol, CHART_PERIOD_DAILY, 2000, h->bLoaderArg != 0,
                                nBaseDay ? nBaseDay : h->anLoaderArgs[0], h->bScaling, h->nBarSize,
                                static_cast<uint32_t>(h->anLoaderArgs[1]), h->anLoaderArgs[2], h->anLoaderArgs[3],
                                h->anLoaderArgs[4], &o.fBase, h->nPrePost != 0);
        // Success needs both a zero result and bars. A failed row gives back what it holds, and
        // the loop goes on with the next one.
        if (n != 0 || !o.series.pBars) {
            FreeSeriesOf(&o.series);
            continue;
        }
        lstrcpynA(w->aszOverlaySymbols[r], row.szSymbol, sizeof w->aszOverlaySymbols[r]);
        // The sign is dropped and numbers past nine fall to the main chart: -3 becomes 3, 12
        // becomes 0.
        if (nSub < 0) nSub = -nSub;
        o.nPane = nSub < kChartOverlays ? nSub : 0;
        o.nInUse = 1;
    }
    // An empty date field reads as 0 and leaves the former date in force, the same one the loads
    // above fell back on.
    if (nBaseDay) h->anLoaderArgs[0] = nBaseDay;
    // All ten pens are written, used or not, so a free row finds its colour again when the page
    // reopens. Index 42 becomes 0x0100002A, the form InitOverlaysPage recognises.
    for (int i = 0; i < kChartOverlays; ++i)
        w->rec.overlays[i].pen.lopnColor = 0x01000000u | static_cast<uint32_t>(pg->anRowColours[i] & 0xFFFF);
    // Comes last, as it needs the final nInUse and nPane of every overlay.
    RenumberOverlaySubwindows(w->rec.overlays, kChartOverlays, &h->nExtraPricePanes);
}

// The Delete key in the table empties a symbol cell that has the focus; every Delete key in
// the table is taken.
bool OverlayTableKeyHook(HWND hPage, int nKey) {
    if (nKey != VK_DELETE) return false;
    tdWinTableRec* t = TableOf(hPage);
    if (!t || t->focus.pane < 0 || t->focus.row < 0) return true;
    int nRow = WtGetRowAt(t, t->focus.pane, t->focus.row);
    tdWtColumnRec* c = WtGetColumnRec(t, t->focus.pane, WtFocusColumnIndex(t));
    // In another column, or without a row, the key is still reported as taken but changes nothing.
    if (nRow < 0 || !c || static_cast<int>(c->fieldId) != kSymbolField) return true;
    // The whole row is read first, so that its number and sub-window survive when it is written
    // back.
    OverlayRow row = {};
    if (WtReadRow(t, 0, nRow, &row) < 0) return true;
    memset(row.szSymbol, 0, sizeof row.szSymbol);
    WtWriteRow(t, 0, nRow, &row);
    InvalidateRect(GetDlgItem(hPage, IDC_OV_TABLE), nullptr, FALSE);
    return true;
}

void PickColour(HWND hPage, OverlaysPage* pg, LPARAM lParam) {
    RECT r = GridRect(hPage);
    int nKey = PaletteHitTest(PaletteMousePoint(hPage, lParam), r.top, r.left, r.right - r.left, r.bottom - r.top);
    // A point outside the grid gives a negative key and changes neither the row nor the mark.
    if (nKey < 0) return;
    int nRow = SelectedRow(TableOf(hPage));
    // Without a selected row the click still moves the current colour and the swatch, but no
    // overlay's colour.
    if (nRow >= 0) pg->anRowColours[nRow] = nKey;
    MarkColour(hPage, pg, nKey);
}

void TakeListedSymbol(HWND hPage) {
    char sz[64] = "";
    if (!g_ChartHost.pfnRunSymbolInput || !g_ChartHost.pfnRunSymbolInput(hPage, sz, sizeof sz)) return;
    tdWinTableRec* t = TableOf(hPage);
    if (!t) return;
    int nRow = SelectedRow(t);
    if (nRow < 0) nRow = 1;
    OverlayRow row = {};
    if (WtReadRow(t, 0, nRow, &row) < 0) return;
    // The input buffer holds 64 bytes and the cell 32, so a longer symbol is cut to 31 characters
    // and its terminator.
    lstrcpynA(row.szSymbol, sz, sizeof row.szSymbol);
    WtWriteRow(t, 0, nRow, &row);
    InvalidateRect(GetDlgItem(hPage, IDC_OV_TABLE), nullptr, FALSE);
}

LRESULT CALLBACK OverlaysTabProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    OverlaysPage* pg = static_cast<OverlaysPage*>(TabPageRecord(hWnd));
    if (!pg) return DefViewProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        // The default handling runs first, so that the page's own values are the last ones written
        // to the fields.
        DefViewProc(hWnd, uMsg, wParam, lParam);
        InitOverlaysPage(hWnd, pg);
        return 1;
    case WM_SIZE: FitGrid(hWnd); break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair marks the window as painted; without it Windows would keep sending
        // WM_PAINT. The grid is then drawn through the window, outside the paint DC and its
        // clipping.
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        DrawGrid(hWnd, pg);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetCapture(hWnd);
        pg->bDragging = true;
        PickColour(hWnd, pg, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (pg->bDragging) ReleaseCapture();
        pg->bDragging = false;
        return 0;
    case WM_NOTIFY: {
        const NMHDR* p = reinterpret_cast<const NMHDR*>(lParam);
        if (!p || p->idFrom != IDC_OV_TABLE) break;
        const tdWtNotifyRec* n = reinterpret_cast<const tdWtNotifyRec*>(lParam);
        if (p->code == WTN_KEYDOWN) return OverlayTableKeyHook(hWnd, n->value) ? -1 : 0;
        if (AnswerRowNumberCellDraw(lParam, IDC_OV_TABLE, kRowNumberField)) return 0;
        if (p->code == WTN_FOCUSCHANGED) {
            int nRow = SelectedRow(TableOf(hWnd));
            if (nRow >= 0) MarkColour(hWnd, pg, pg->anRowColours[nRow]);
            return 0;
        }
        // The table's remaining notices are passed to the dialog, and its answer goes back to the
        // table.
        return SendMessageA(GetParent(hWnd), uMsg, wParam, lParam);
    }
    case WM_COMMAND:
        if (ForwardTabOkCancel(hWnd, wParam)) return 0;
        switch (LOWORD(wParam)) {
        case IDC_TAB_APPLY: ApplyOverlaysPage(hWnd, pg); return 0;
        case IDC_TAB_CANCEL: return 0;
        case IDC_OV_SYMBOLLIST: TakeListedSymbol(hWnd); return 0;
        case IDC_OV_TABLE:
            // The table's notices: rows are added and edited freely; a focus move shows the
            // row's colour.
            if (HIWORD(wParam) == WTN_FOCUSCHANGED) {
                int nRow = SelectedRow(TableOf(hWnd));
                if (nRow >= 0) MarkColour(hWnd, pg, pg->anRowColours[nRow]);
            }
            return 0;
        }
        break;
    case WM_DESTROY:
        // The page may go while the button is still down, and the capture must not outlast it.
        if (GetCapture() == hWnd) ReleaseCapture();
        // Cleared before the delete, so that a message arriving later finds no record and takes
        // the default path.
        vwSetViewUserPtr(vwGetView(hWnd), nullptr);
        delete pg;
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// Closes the gaps between the sub-windows in use and keeps their order. Panes 2, 5, 5 and 0 become
// 1, 2, 2 and 0 with a count of 2: overlays that shared a window still share it, and the main
// chart stays 0.
void RenumberOverlaySubwindows(ChartOverlay* pOverlays, int nCount, int32_t* pnSubwindows) {
    bool abUsed[kChartOverlays] = {};
    for (int i = 0; i < nCount; ++i)
        if (pOverlays[i].nInUse && pOverlays[i].nPane > 0 && pOverlays[i].nPane < kChartOverlays)
            abUsed[pOverlays[i].nPane] = true;
    int anNew[kChartOverlays] = {};
    int nNext = 0;
    for (int k = 1; k < kChartOverlays; ++k)
        if (abUsed[k]) anNew[k] = ++nNext;
    for (int i = 0; i < nCount; ++i)
        if (pOverlays[i].nInUse && pOverlays[i].nPane > 0 && pOverlays[i].nPane < kChartOverlays)
            pOverlays[i].nPane = anNew[pOverlays[i].nPane];
    // The main chart isn't counted, so the count is 0 when every overlay lies on it. The pointer
    // may be null.
    if (pnSubwindows) *pnSubwindows = nNext;
}

// A negative row asks for the current colour. A row past the tenth, or a page without a record,
// gives -1, which is no palette index.
int OverlaysPageColour(HWND hPage, int nRow) {
    OverlaysPage* pg = static_cast<OverlaysPage*>(TabPageRecord(hPage));
    if (!pg) return -1;
    return nRow < 0 ? pg->nCurrent : (nRow < kChartOverlays ? pg->anRowColours[nRow] : -1);
}

bool AnswerRowNumberCellDraw(LPARAM lParam, int nTableId, int nFieldId) {
    const NMHDR* p = reinterpret_cast<const NMHDR*>(lParam);
    // The code is tested before the cast below, since only a cell-draw notice carries the longer
    // record. False lets the caller go on with its other notices.
    if (!p || p->code != WTN_CELLDRAW || static_cast<int>(p->idFrom) != nTableId) return false;
    const WtCellDrawRec* r = reinterpret_cast<const WtCellDrawRec*>(lParam);
    if (r->kind != 3 || r->hdr.fieldId != nFieldId || !r->dc) return false;
    const COLORREF colours[2] = {RGB(255, 255, 255), GetSysColor(COLOR_BTNFACE)};
    PaintRowNumberCell(nullptr, r, colours, 0);
    return true;
}

void NotifyDrawnCells(tdWinTableRec* t) {
    uint8_t flags[64] = {};
    if (t && WtGetDrawFlags(t, flags)) {
        flags[0] |= 8;
        WtSetDrawFlags(t, flags);
    }
}

HWND CreateOverlaysTab(HWND hDialog) {
    // The parentheses zero the whole record before its first use. The callback restores the type
    // for the delete, as the record travels as a bare pointer.
    return CreateTabPage(hDialog, IDD_CHART_OVERLAYS_TAB, OverlaysTabProc, new (std::nothrow) OverlaysPage(),
                         [](void* p) { delete static_cast<OverlaysPage*>(p); });
}
