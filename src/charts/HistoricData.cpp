// The Historic Data window (view 10201): a chart's bars as a table, the newest on top, taken
// once when the window opens. The table's popup menu offers its preferences, export to a file
// and a copy of the rows to the clipboard.
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include <windows.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

namespace {

// One row of "hdataDataTableWin".
#pragma pack(push, 1)
struct HistoricDataRow {
    char szDate[32];
    char szHigh[32];
    char szLow[32];
    char szLast[32];
    char szNetChange[32];
    char szVWAP[32];
    // The one binary cell: the six texts before it fill bytes 0 to 191, so the volume sits at 192
    // and the packed row ends at 196.
    float fCurVol;
};
#pragma pack(pop)
static_assert(sizeof(HistoricDataRow) == 196, "HistoricDataRow");
static_assert(offsetof(HistoricDataRow, fCurVol) == 192, "HistoricDataRow.volume");

enum { CMD_PREFERENCES = 10399, CMD_EXPORT = 10904, CMD_COLUMNS = 10900, CMD_COPY = 6524 };

// The cell colours of a row in column order: Date 5, High 1, Low 1, Last 2, Change 3, VWAP 1,
// Volume 4.
const unsigned char kCellColours[7] = {5, 1, 1, 2, 3, 1, 4};

// OpenHistoricData sets this and InitHistoricData reads it, because the dialog procedure is given
// no context pointer. It is one slot for the whole program, not one per window.
HWND s_hHistoricChart = nullptr;


// Looked up afresh on each use; the result can be null, so callers test it before touching the
// table.
tdWinTableRec* TableOf(HWND hWnd) { return WtFromWindow(GetDlgItem(hWnd, IDC_HISTORIC_TABLE)); }

// Writes day, month and year, then the time. A uTime of 0x091E0500 gives 09:30:05; its lowest byte
// is not shown.
void FormatDate(const ChartBar& b, char* psz, int cch) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    tdDayDate d = {};
    d.nDayNumber = static_cast<int32_t>(b.uDate);
    DayNumberToDate(&d);
    // A month outside 1 to 12 prints as empty text instead of indexing past the array.
    const char* pszMonth = d.nMonth >= 1 && d.nMonth <= 12 ? kMonths[d.nMonth - 1] : "";
    // The packed time: the hour in its top byte, then the minute and the second. (The 0 flag
    // of the usual "%02.2d" does nothing beside a precision, so it is left out.)
    snprintf(psz, static_cast<size_t>(cch), "%2.2d-%s-%4.2d %2.2d:%2.2d:%2.2d", d.nDay, pszMonth, d.nYear,
             static_cast<int>((b.uTime >> 24) & 0xFF), static_cast<int>((b.uTime >> 16) & 0xFF),
             static_cast<int>((b.uTime >> 8) & 0xFF));
}

void FillRows(HWND hWnd, tdWinTableRec* t, const ChartBar* pBars, int nFormat) {
    int n = pBars ? static_cast<int>(pBars[0].uDate) : 0;
    // The array counts its bars in element 0: bars 1 to n, every one of them a row.
    for (int i = 1; i <= n; ++i) {
        const ChartBar& b = pBars[i];
        HistoricDataRow row;
        // Zeroing leaves every text cell an empty string, which is what the first bar's change
        // cell stays.
        memset(&row, 0, sizeof row);
        FormatDate(b, row.szDate, sizeof row.szDate);
        WtFormatFloat(row.szHigh, b.fHigh, nFormat);
        WtFormatFloat(row.szLow, b.fLow, nFormat);
        WtFormatFloat(row.szLast, b.fClose, nFormat);
        // Bar 1 has no earlier close to compare with. For closes of 10.00 and then 10.25, the
        // second bar shows 0.25.
        if (i > 1) WtFormatFloat(row.szNetChange, b.fClose - pBars[i - 1].fClose, nFormat);
        row.fCurVol = b.fVolume;
        // Each row goes in above the last one, so bars 1, 2, 3 read 3, 2, 1 from the top down.
        int r = WtInsertRow(t, 0, &row, WT_POS_TOP);
        // A refused insert ends the fill: the rows already in stay, and the bars after them are
        // left out.
        if (r < 0) break;
        if (tdWtRowStateRec* rs = WtGetRowState(t, WtGetPane(t, 0), r)) rs->state = 0;
    }
    (void)hWnd;
}

void SetupHistoricDataTable(tdWinTableRec* t) {
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x1000, 0);
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_HIGHLIGHT, 0);
    for (int c = 0, n = WtGet(t, WT_COL_COUNT, 0, nullptr); c < n; ++c) WtSet(t, WT_COL_SETFLAGS, c, 8, 0);
    for (int nId : {16040, 16036, 16012, 16268, 16700}) WtSetColumnDecimals(t, nId, 2);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(0, 0, 0), RGB(255, 255, 255));
    if (uint8_t* pOptions = WtGetOptionBlock(t)) pOptions[7] = 0;
    // The ids given here come back through WtTakeMenuCommand in OnTableCommand, which handles only
    // the copy itself; the table's own WtDoCommand is offered every command first.
    WtAddMenuItem(t, 0, MF_STRING, CMD_PREFERENCES, "Preferences ...");
    WtAddMenuItem(t, 0, MF_STRING, CMD_EXPORT, "Export to File");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, CMD_COPY, "Copy to Clipboard");
}

void SetHistoricDataColors(tdWinTableRec* t) {
    // The values in kCellColours index this list, so Date (5) is white, High, Low and VWAP (1)
    // green, Last (2) amber, Change (3) magenta and Volume (4) grey, all on black.
    static const COLORREF kText[6] = {RGB(172, 180, 219), RGB(0, 213, 0),     RGB(255, 175, 0),
                                      RGB(255, 0, 255),   RGB(164, 164, 164), RGB(255, 255, 255)};
    for (int i = 0; i < 6; ++i) WtSetColorIndexColors(t, i, kText[i], RGB(0, 0, 0));
}

// Colours only the rows present at the time of the call, so it has to run after FillRows.
void ColorHistoricDataCells(tdWinTableRec* t) {
    tdWtPaneRec* p = WtGetPane(t, 0);
    if (!p) return;
    for (int r = 0; r < p->rowCount; ++r) WtSetRowCellColors(t, 0, r, kCellColours, 7);
}

void InitHistoricData(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    // A palette display keeps the plain header.
    HDC dc = GetDC(hWnd);
    // Colour depth is bits per pixel times planes: 8 x 1 counts as a palette display, 32 x 1 does
    // not. Without a device context the gradient is set.
    bool bPalette = dc && GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) <= 8;
    if (dc) ReleaseDC(hWnd, dc);
    if (!bPalette) WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(172, 180, 219), RGB(255, 255, 255));
    WtClearRows(t, 0);
    SetupHistoricDataTable(t);
    SetHistoricDataColors(t);
    SetWindowTextA(GetDlgItem(hWnd, IDC_HISTORIC_TABLE), "Historic Data");
    HVIEW v = vwGetView(hWnd);
    if (v) vwSetViewBkColor(v, RGB(0, 0, 0));
    // The window and its settings are looked up separately and either may be null: no window means
    // no rows, no settings means no symbol name.
    ChartWindow* w = ChartWindowOf(s_hHistoricChart);
    tdViewSettingsRec* s = ChartSettingsOf(s_hHistoricChart);
    char szSymbol[32] = "";
    if (s) lstrcpynA(szSymbol, s->szName, sizeof szSymbol);
    // An empty name is never subscribed. The -1 then selects the default format below, as does any
    // index that is not positive; a format of 0 is replaced by the same default.
    int nIndex = szSymbol[0] ? SubscribeSymbol(szSymbol) : -1;
    int nFormat = nIndex > 0 ? static_cast<int>(SymbolPriceFormat(nIndex)) : 0x200;
    if (!nFormat) nFormat = 0x200;
    if (w) FillRows(hWnd, t, w->rec.header.mainSeries.pBars, nFormat);
    char szCaption[1200];
    snprintf(szCaption, sizeof szCaption, "Historic Data - %s %s", s ? s->szName : "", w ? w->szDescription : "");
    // Without a description the caption ends with the name, not a blank.
    for (size_t n = strlen(szCaption); n > 0 && szCaption[n - 1] == ' ';) szCaption[--n] = 0;
    if (v) vwSetViewCaption(v, szCaption);
    ColorHistoricDataCells(t);
}

void CopyHistoricData(HWND hWnd) {
    if (tdWinTableRec* t = TableOf(hWnd)) WtCopyToClipboard(t, 1, 1);
}

// A nonzero result goes straight back from HistoricDataProc; 0 lets the message go on to
// DefViewProc.
LRESULT OnTableCommand(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return -1;
    int nCommand = WtTakeMenuCommand(t);
    // A return of 0 means the table dealt with the command, so the copy below runs only when it
    // did not.
    if (WtDoCommand(t, nCommand) == 0) return 1;
    if (nCommand == CMD_COPY) CopyHistoricData(hWnd);
    return 0;
}

LRESULT CALLBACK HistoricDataProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: InitHistoricData(hWnd); break;
    case WM_SIZE:
        if (HWND hTable = GetDlgItem(hWnd, IDC_HISTORIC_TABLE)) {
            RECT rc;
            GetWindowRect(hTable, &rc);
            // GetWindowRect answers in screen coordinates but MoveWindow takes the parent's, so
            // both corners are converted. The table keeps its top left corner and takes the new
            // client width and height.
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
            MoveWindow(hTable, rc.left, rc.top, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_HISTORIC_TABLE && HIWORD(wParam) == WTN_MENUCOMMAND) {
            LRESULT r = OnTableCommand(hWnd);
            if (r) return r;
        }
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// Returns 0 without a message if the view cannot be created, and 0 after a message box if running
// it gives a negative result; otherwise it returns the modal result, once the window has closed.
int OpenHistoricData(HWND hParent, HWND hChartView) {
    KdView v = OpenModalView(ViewResourceModule(), IDD_HISTORIC_DATA, hParent, HistoricDataProc, nullptr);
    if (!v) return 0;
    s_hHistoricChart = hChartView;
    int n = RunViewModal(v, 1);
    if (n < 0) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 0;
    }
    return n;
}

int ShowHistoricDataView(HWND hWnd, HWND hView) { return OpenHistoricData(hWnd, hView); }
