// The Scanning window.
#include "news/ScanningWindow.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/ChartDialogs.h"
#include "charts/Playlist.h"
#include "news/ScanRun.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

const int kRowNumberField = 1361;  // the results' "    " column

// Null when the control does not exist or has no table record; the callers then skip their table
// work.
tdWinTableRec* TableOf(HWND hWnd)
{
    HWND h = GetDlgItem(hWnd, IDC_SCAN_TABLE);
    return h ? WtFromWindow(h) : nullptr;
}

// The buttons are off while a scan runs, because the scan's pump can deliver clicks and a second
// scan would work on the same page, playlist and result file.
void EnableButtons(HWND hWnd, BOOL bOn)
{
    for (int id : {(int)IDC_SCAN_NOW, (int)IDC_SCAN_CHART_RESULTS, (int)IDOK})
        if (HWND h = GetDlgItem(hWnd, id))
            EnableWindow(h, bOn);
}

// The percent bar of the window.
struct BarProgress : ScanProgress {
    HWND hBar;
    explicit BarProgress(HWND h) : hBar(h) {}
    // The bar takes its upper end in lParam, but its position in wParam. Both calls do nothing
    // when the view has no bar.
    void Range(int n) override
    {
        if (hBar)
            SendMessageA(hBar, WM_USER, 0, n);
    }
    void Position(int n) override
    {
        if (hBar)
            SendMessageA(hBar, WM_USER + 1, n, 0);
    }
};

void SetupScanTable(HWND hWnd)
{
    tdWinTableRec* t = TableOf(hWnd);
    if (!t)
        return;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    // A negative height asks for the character height of 12 units, without the internal leading.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lstrcpyA(lf.lfFaceName, "MS Sans Serif");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255));
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(0, 0, 0), 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, RGB(255, 0, 0), 0);
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    uint8_t flags[64] = {};
    // The flags are read first and two bits added, so the other drawing flags keep their values.
    if (WtGetDrawFlags(t, flags)) {
        flags[0] |= 1 | 8;
        WtSetDrawFlags(t, flags);
    }
    if (uint8_t* p = WtGetOptionBlock(t)) {
        p[1] = 0;  // rows keep their height
        p[2] = 0;
    }
}

void InitScanning(HWND hWnd)
{
    SetWindowTextA(hWnd, ScanPageCaption().c_str());
    SetDlgItemTextA(hWnd, IDC_SCAN_SOURCE, g_ScanPage.szSource);
    TrimSpaces(g_ScanPage.szSource);
    if (g_ScanPage.szSource[0])
        SetDlgItemTextA(hWnd, IDC_SCAN_SOURCE, ".US0");
    // The choice lives in the globals, so it is still there when the window is opened again.
    CheckDlgButton(hWnd, IDC_SCAN_DAILY, g_bScanDaily ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_SCAN_INTRADAY, g_bScanIntraday ? BST_CHECKED : BST_UNCHECKED);
    SetupScanTable(hWnd);
}

// Runs the scan and carries its results from the file into the table and the playlist. pszRestore
// is the source text to put back, since RunScan changes it between passes.
void ScanAndLoadResults(HWND hWnd, int nCount, const char* pszRestore)
{
    tdWinTableRec* t = TableOf(hWnd);
    if (!t)
        return;
    BarProgress progress(GetDlgItem(hWnd, IDC_SCAN_PROGRESS));
    progress.Range(nCount);
    char szFile[64];
    bool bName = ScanResultFileName(szFile, sizeof szFile);
    // The old results go first. If the run writes nothing, the read below then fails and reports
    // it, and no earlier scan's rows are shown as new.
    if (bName)
        DeleteFileA(szFile);
    RunScan(hWnd, &progress);
    // The rows are cleared after the run, so the previous results stay in the table while it
    // lasts.
    WtClearRows(t, 1);
    std::vector<ScanWinRow> rows;
    if (!bName || !ReadScanResults(szFile, ScanNameTable(), &rows)) {
        // An unreadable result file leaves the table empty; the window stays.
        ShowMessageBox(hWnd, "Unable to Open or Find file", szFile, MB_OK | MB_ICONERROR);
    }
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    for (ScanWinRow& r : rows) {
        int n = WtAddRow(t, 0, &r, WT_POS_END);
        if (n >= 0)
            WtSet(t, WT_ROW_STATE, n, 0, 0);
    }
    // Fills the bar to its end. The store pass skips some records and reports in steps of 25: with
    // 120 records and 110 matching symbols it would stop at 100.
    progress.Position(nCount);
    snprintf(g_ScanPage.szSource, sizeof g_ScanPage.szSource, "%s", pszRestore);
    // RunScan loads the playlist before a pass, so it does not yet hold the last pass's symbols.
    // It is loaded again here from the final file.
    if (bName) {
        snprintf(PlaylistName(), PLAYLIST_NAME_CHARS + 1, "%s", szFile);
        SetPlaylistFrom(PlaylistName(), 0);
        ShowPlaylistInfo(hWnd, PlaylistName());
    }
    SetCursor(hOld);
    InvalidateRect(t->hwnd, nullptr, TRUE);
}

// The rows are read back from the table, so the quote page follows what the table holds. A row
// that cannot be read is left out.
void WriteQuotePage(HWND hWnd)
{
    tdWinTableRec* t = TableOf(hWnd);
    if (t) {
        HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        std::vector<ScanWinRow> rows;
        int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; i++) {
            ScanWinRow r;
            memset(&r, 0, sizeof r);
            if (WtDo(t, WT_ROW_READ, i, &r) >= 0)
                rows.push_back(r);
        }
        WriteScanQuotePage(g_pfnScanQuotePageHeader ? g_pfnScanQuotePageHeader() : nullptr, rows);
        SetCursor(hOld);
    }
    // Outside the table test, so the buttons come back even without a table. ScanNow relies on
    // this call when a scan has run to its end.
    EnableButtons(hWnd, TRUE);
}

// One scan from the click to the quote page. The order matters: the typed source is saved before
// the suffix replaces it for the run, and the store is checked before the old result file is
// deleted.
void ScanNow(HWND hWnd)
{
    EnableButtons(hWnd, FALSE);
    char szEdit[64] = "";
    GetDlgItemTextA(hWnd, IDC_SCAN_SOURCE, szEdit, sizeof szEdit);
    snprintf(g_ScanPage.szSource, sizeof g_ScanPage.szSource, "%s", szEdit);
    char szRestore[16];
    snprintf(szRestore, sizeof szRestore, "%s", szEdit);
    snprintf(g_ScanPage.szSource, sizeof g_ScanPage.szSource, "%s", g_bScanIntraday ? ".USI" : ".US1");
    int nCount = CountScanStore();
    // An empty store gives 0 and goes on; a negative count means that the store does not exist or
    // does not open. This path must enable the buttons itself, as WriteQuotePage is not reached.
    if (nCount < 0) {
        ShowMessageBox(hWnd, "Cant locate Database", "Database", MB_OK);
        EnableButtons(hWnd, TRUE);
        return;
    }
    ScanAndLoadResults(hWnd, nCount, szRestore);
    WriteQuotePage(hWnd);
}

void OnCommand(HWND hWnd, int id)
{
    switch (id) {
    case IDC_SCAN_NOW: ScanNow(hWnd); break;
    case IDC_SCAN_CHART_RESULTS:
        // Set before the view ends, so the code that goes on after OpenScanning can already read
        // it.
        g_bScanChartResults = 1;
        vwEndView(vwGetView(hWnd), IDC_SCAN_CHART_RESULTS);
        break;
    // The two globals are set together, so one of them is on after either click.
    case IDC_SCAN_DAILY: g_bScanDaily = 1, g_bScanIntraday = 0; break;
    case IDC_SCAN_INTRADAY: g_bScanDaily = 0, g_bScanIntraday = 1; break;
    default: break;
    }
}

}  // namespace

char** (*g_pfnScanNames)();
const void* (*g_pfnScanQuotePageHeader)();

LRESULT CALLBACK ScanningProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: InitScanning(hWnd); break;
    case WM_COMMAND:
        // The table's own notifications (row inserts and the like) are let through.
        if (LOWORD(wParam) == IDC_SCAN_TABLE)
            return 0;
        // Handled here first and then passed on to DefViewProc, which also gets the commands
        // OnCommand does not know, such as OK.
        OnCommand(hWnd, LOWORD(wParam));
        break;
    case WM_NOTIFY:
        if (AnswerRowNumberCellDraw(lParam, IDC_SCAN_TABLE, kRowNumberField))
            return 0;
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// The end code of Chart Results is its own control id, which tells the caller apart from a plain
// close.
int OpenScanning(HWND hParent)
{
    KdView v = OpenModalView(g_Host.hInstance, IDD_SCANNING, hParent, ScanningProc, nullptr);
    if (!v) {
        ShowMessageBox(hParent, "Unable to Display View", "System Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    return ShowViewModal(v, 1);
}
