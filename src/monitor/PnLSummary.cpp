// The P&L Summary window.
#include "monitor/PnLSummary.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "monitor/PnLStatusBar.h"
#include "monitor/PnLSummaryRows.h"
#include "portfolio/RecordText.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

const char kItemsFile[] = "AggSB.cfg";
const char kTableFile[] = "PnL.agg";
const char kPlsumTab[] = "plsum.tab";
const char* const kColorNames[] = {"Default",     "Pos P&L",    "Neg P&L",         "Long Order",
                                   "Short Order", "Grid Color", "Focus Rectangle", "Highlight Row"};

HWND s_hWnd = nullptr;

HWND TableOf(HWND hWnd) { return GetDlgItem(hWnd, PNL_SUMMARY_TABLE); }
tdWinTableRec* TableRecOf(HWND hWnd) { return hWnd ? WtFromWindow(TableOf(hWnd)) : nullptr; }

void WritePlsumTab()
{
    WriteFileReplacing(kPlsumTab, "w", [](FILE* f) {
        for (const char* psz : kColorNames)
            if (fprintf(f, "%s\n", psz) < 0)
                return false;
        return true;
    });
}

bool AnyItemShown()
{
    for (const tdDataFieldRec& r : g_PnLStatusItems)
        if (r.bInVisibleList == 1)
            return true;
    return false;
}

void OnSize(HWND hWnd, int cx, int cy)
{
    int nBar = 0;
    if (g_hPnLStatusBar && AnyItemShown()) {
        LayoutPnLStatusBar(g_hPnLStatusBar);
        RECT rc;
        GetWindowRect(g_hPnLStatusBar, &rc);
        nBar = rc.bottom - rc.top;
    } else if (g_hPnLStatusBar) {
        ShowWindow(g_hPnLStatusBar, SW_HIDE);
    }
    MoveWindow(TableOf(hWnd), 0, 0, cx, cy - nBar > 0 ? cy - nBar : 0, TRUE);
}

void Resize(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    OnSize(hWnd, rc.right, rc.bottom);
}

void AddTableMenu(tdWinTableRec* t)
{
    WtAddMenuItem(t, 0, MF_POPUP, 10001, "View ...");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 10399, "Preferences ...");
    WtAddMenuItem(t, 0, MF_POPUP, 10002, "Setup ...");
    WtAddMenuItem(t, 10001, MF_STRING, 5641, "Chart");
    WtAddMenuItem(t, 10001, MF_STRING, 5642, "Level II");
    WtAddMenuItem(t, 10001, MF_STRING, 5640, "News");
    WtAddMenuItem(t, 10001, MF_STRING, 2006, "Option Analysis");
    WtAddMenuItem(t, 10001, MF_STRING, 5639, "Quick Quote");
    WtAddMenuItem(t, 10001, MF_STRING, 5643, "Time && Sales");
    WtAddMenuItem(t, 10002, MF_STRING, 10900, "Columns");
    WtAddMenuItem(t, 10002, MF_STRING, 4012, "Colors");
    WtAddMenuItem(t, 10002, MF_STRING, 5995, "Link To Group");
    WtAddMenuItem(t, 10002, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 10002, MF_STRING, 10401, "Autosize");
    WtAddMenuItem(t, 10002, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 10002, MF_STRING, 4013, "StatusBar");
}

void SetDefaultColumns(tdWinTableRec* t)
{
    static const int kNone[] = {1160, 1161, 1167, 1170};
    static const int kTwo[] = {1181, 1172, 1177, 1169, 16020, 1165, 16016, 16268, 1166, 1175, 1179, 1178};
    for (int id : kNone)
        WtSetColumnDecimals(t, id, 0);
    for (int id : kTwo)
        WtSetColumnDecimals(t, id, 2);
    if (uint8_t* pOptions = WtGetOptionBlock(t))
        pOptions[1] = pOptions[3] = 0; // no grid lines
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_LABELS, 0);
}

// The built-in colours of the eight entries (text, background) until the colour set-up is kept.
void ApplyBuiltInColors(tdWinTableRec* t)
{
    static const COLORREF kColors[8][2] = {
        {RGB(0, 0, 0), RGB(255, 255, 255)},     {RGB(0, 128, 0), RGB(255, 255, 255)},
        {RGB(255, 0, 0), RGB(255, 255, 255)},   {RGB(0, 0, 255), RGB(255, 255, 255)},
        {RGB(255, 0, 0), RGB(255, 255, 255)},   {RGB(192, 192, 192), RGB(255, 255, 255)},
        {RGB(125, 125, 125), RGB(255, 255, 255)}, {RGB(255, 255, 255), RGB(0, 0, 128)},
    };
    for (int i = 0; i < 8; ++i)
        WtSetColorIndexColors(t, i, kColors[i][0], kColors[i][1]);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, kColors[6][0], 0);
}

void OnInitDialog(HWND hWnd)
{
    s_hWnd = hWnd;
    tdWinTableRec* t = TableRecOf(hWnd);
    if (t) {
        if (WtLoadSettings(t, kTableFile, 3) < 0) {
            LoadTableLayoutFile(t, kTableFile, PNL_SUMMARY_TYPE);
            SetDefaultColumns(t);
        }
        ApplyBuiltInColors(t);
        AddTableMenu(t);
    }
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(TableOf(hWnd)));
    if (InsertPnLSummaryTask(TableOf(hWnd)) <= 0)
        LogKdfFailure(".\\src\\aggagg", 483, "Insert Task failed on fnaggaggWndProc", -1);
    SetWindowTextA(TableOf(hWnd), "P&L Summary");
    InvalidateRect(hWnd, nullptr, TRUE);
    Resize(hWnd);
    WritePlsumTab();
}

void OnCreate(HWND hWnd)
{
    if (!ReadPnLStatusItems(kItemsFile, g_PnLStatusItems))
        FillDefaultPnLStatusItems(g_PnLStatusItems);
    CreatePnLStatusBar(hWnd);
    ZeroPnLTotals();
    if (g_Host.pfnInitViewRecords)
        g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), PNL_SUMMARY_TYPE, nullptr);
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    if (HICON h = LoadIconA(hInst, "IDI_PANDLSUMMB"))
        SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_PANDLSUMMS"))
        SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
}

void OnDestroy(HWND hWnd)
{
    if (tdWinTableRec* t = TableRecOf(hWnd))
        WtSaveSettings(t, kTableFile, 3);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    KillKdWinTblTask(hWnd, PNL_SUMMARY_TABLE);
    if (s_hWnd == hWnd)
        s_hWnd = nullptr;
    WritePnLStatusItems(kItemsFile, g_PnLStatusItems);
    if (g_hPnLStatusBar) {
        DestroyWindow(g_hPnLStatusBar);
        g_hPnLStatusBar = nullptr;
    }
    if (g_Host.pfnFreeViewRecords)
        g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(hWnd);
}

void RebuildStatusItems(HWND hWnd)
{
    PnLStatus::FieldListsToStatusItems(g_PnLStatusItems, PNL_STATUS_ITEMS);
    g_PnLTotals.bChanged = PNLT_ALL;
    Resize(hWnd);
    RefreshPnLStatusPanes();
}

} // namespace

HWND PnLSummaryWindow() { return s_hWnd; }

bool OnPnLSummaryCommand(HWND hWnd, int nCommand)
{
    tdWinTableRec* t = TableRecOf(hWnd);
    switch (nCommand) {
    case 2006: case 5639: case 5640: case 5641: case 5642: case 5643:
        SendTableSymbolCommand(t, nCommand, nullptr);
        return true;
    case 4013: {
        PnLStatus::StatusItemsToFieldLists(g_PnLStatusItems, PNL_STATUS_ITEMS);
        char szText[64] = "", szCaption[128];
        GetWindowTextA(hWnd, szText, sizeof szText);
        snprintf(szCaption, sizeof szCaption, "Setup Status Bar for %s", szText);
        DWORD dwOptions = DFS_STATUS;
        if (ShowDataFieldSetup(hWnd, &PnLStatus::g_Shown, &PnLStatus::g_Available, szCaption, &dwOptions,
                               PNL_STATUS_ITEMS) == 1)
            RebuildStatusItems(hWnd);
        return true;
    }
    default: return false;
    }
}

LRESULT CALLBACK fnaggaggWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE: OnCreate(hWnd); break;
    case WM_INITDIALOG: OnInitDialog(hWnd); return TRUE;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_SIZE: OnSize(hWnd, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
        if (uMsg == WM_ACTIVATE && RefocusModalWindow(hWnd, LOWORD(wParam)))
            return 0;
        if ((uMsg == WM_MDIACTIVATE || LOWORD(wParam) != WA_INACTIVE) && g_Host.pfnOnViewActivate &&
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && g_Host.pfnSwitchToolBarToWindow)
            g_Host.pfnSwitchToolBarToWindow(hWnd, PNL_SUMMARY_TYPE, TableRecOf(hWnd), 0);
        break;
    case WM_ERASEBKGND: {
        HWND hTable = TableOf(hWnd);
        if (hTable && IsWindowVisible(hTable)) {
            RECT rc;
            GetWindowRect(hTable, &rc);
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
            ExcludeClipRect(reinterpret_cast<HDC>(wParam), rc.left, rc.top, rc.right, rc.bottom);
        }
        break;
    }
    case WM_COMMAND:
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam))
            return 0;
        if (lParam && reinterpret_cast<HWND>(lParam) == TableOf(hWnd)) {
            if (HIWORD(wParam) == WTN_MENUCOMMAND)
                if (tdWinTableRec* t = TableRecOf(hWnd))
                    OnPnLSummaryCommand(hWnd, WtTakeMenuCommand(t));
            return 0;
        }
        if (!lParam && OnPnLSummaryCommand(hWnd, LOWORD(wParam)))
            return 0;
        break;
    case UM_PNL_STATUSITEMS: RebuildStatusItems(hWnd); return 0;
    case 5202:
        LogKdfFailure(".\\src\\aggagg", 552, "fnaggaggWndProc: OLE_QUOTE_UPDATEMWRT", 0x40000000);
        return 0;
    case UM_PNL_CLEAR: ClearPnLSummaryTable(hWnd); return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenPnLSummary(HWND hFrame, int, void*)
{
    if (s_hWnd && IsWindow(s_hWnd)) {
        BringWindowToTop(s_hWnd);
        return s_hWnd;
    }
    return OpenDocumentView(hFrame, PNL_SUMMARY_VIEW, reinterpret_cast<WNDPROC>(fnaggaggWndProc));
}
