// The P&L Summary window.
#include "monitor/PnLSummary.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "monitor/PnLStatusBar.h"
#include "monitor/PnLSummarySettings.h"
#include "monitor/MonitorViews.h"
#include "links/LinkNeighbours.h"
#include "monitor/PnLSummaryRows.h"
#include "monitor/PnlRow.h"
#include "portfolio/RecordText.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Runs the one P&L Summary window: the window procedure routes messages to handlers that fit the
// table above a status bar of totals, build its menu, load and save its settings and subscribe the
// order task that fills the rows. Start-up has two steps: WM_CREATE reads the status items and
// makes the bar, and WM_INITDIALOG then loads settings, layout, colours and link group before it
// subscribes to orders. s_hWnd keeps the window from WM_INITDIALOG to WM_DESTROY, so a second
// opening just raises it. Menu choices, whether from the table or the frame, end in
// OnPnLSummaryCommand.
const char kItemsFile[] = "AggSB.cfg";
// Must match the table file name in PnLSummarySettings.cpp: the layout is saved there and loaded
// here, so a change on one side alone would lose the user's columns.
const char kTableFile[] = "PnL.agg";
HWND s_hWnd = nullptr;

HWND TableOf(HWND hWnd) { return GetDlgItem(hWnd, PNL_SUMMARY_TABLE); }
tdWinTableRec* TableRecOf(HWND hWnd) { return hWnd ? WtFromWindow(TableOf(hWnd)) : nullptr; }

// Decides between a laid-out and a hidden status bar in OnSize; a bar without a shown item takes
// no height from the table.
bool AnyItemShown()
{
    for (const tdDataFieldRec& r : g_PnLStatusItems)
        if (r.bInVisibleList == 1)
            return true;
    return false;
}

// Splits the client area between table and bar. A client height of 400 with a bar 22 high leaves
// the table 378; a bar taller than the client leaves it 0, not a negative height.
void OnSize(HWND hWnd, int cx, int cy)
{
    int nBar = 0;
    if (g_hPnLStatusBar && AnyItemShown()) {
        // The bar is laid out first because its height is known only afterwards; it is measured in
        // screen coordinates, which does not matter for a difference.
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
    // A client rectangle starts at 0,0, so right and bottom are the width and height that OnSize
    // expects.
    OnSize(hWnd, rc.right, rc.bottom);
}

// The ids come back through WTN_MENUCOMMAND to OnPnLSummaryCommand. Those without a case there,
// such as 10900 or 10401, can be answered only by the table's own WtDoCommand.
void AddTableMenu(tdWinTableRec* t)
{
    if (g_Host.bFreeWindows)
        WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
    WtAddMenuItem(t, 0, MF_POPUP, 10001, "View ...");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 10399, "Preferences ...");
    WtAddMenuItem(t, 0, MF_POPUP, 10002, "Setup ...");
    // The second argument names the popup an item goes into, 0 being the menu itself; 10001 and
    // 10002 are therefore added above, before their items.
    WtAddMenuItem(t, 10001, MF_STRING, 5641, "Chart");
    WtAddMenuItem(t, 10001, MF_STRING, 5642, "Level II");
    WtAddMenuItem(t, 10001, MF_STRING, 5640, "News");
    WtAddMenuItem(t, 10001, MF_STRING, 2006, "Option Analysis");
    WtAddMenuItem(t, 10001, MF_STRING, 5639, "Quick Quote");
    // A single & would be taken as the mark of a shortcut letter; the doubled one shows as "Time &
    // Sales".
    WtAddMenuItem(t, 10001, MF_STRING, 5643, "Time && Sales");
    WtAddMenuItem(t, 10002, MF_STRING, 10900, "Columns");
    WtAddMenuItem(t, 10002, MF_STRING, 4012, "Colors");
    WtAddMenuItem(t, 10002, MF_STRING, 5995, "Link To Group");
    WtAddMenuItem(t, 10002, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 10002, MF_STRING, 10401, "Autosize");
    WtAddMenuItem(t, 10002, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 10002, MF_STRING, 4013, "StatusBar");
}

// Used only when no saved table settings could be loaded, so it does not override columns the user
// has set up.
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

// The block a window starts from: the colour record, the login account, the settings file; the
// entries left alike take the built-in colours.
void StartSettings(HWND hWnd)
{
    HVIEW v = vwGetView(hWnd);
    HANDLE h = v ? vwGetViewDataHandle(v) : nullptr;
    tdViewDataRec* d = h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr;
    if (!d)
        return;
    if (d->pParams)
        *static_cast<tdViewParamsRec*>(d->pParams) = *PnLColorRecord();
    if (d->pSettings)
        lstrcpynA(d->pSettings->szName, GetLoginAccount(), sizeof d->pSettings->szName);
    // The lock is given up before LoadPnLSummarySettings, which opens the view records itself.
    // They are locked again afterwards so that the equal-colour check also covers what the file
    // brought in.
    LocalUnlock(h);
    LoadPnLSummarySettings(hWnd);
    if ((d = static_cast<tdViewDataRec*>(LocalLock(h))) != nullptr) {
        // pParams may still be null here; the loop in FixEqualPnLColors tests for it.
        FixEqualPnLColors(static_cast<tdViewParamsRec*>(d->pParams));
        LocalUnlock(h);
    }
}

// True only when both the settings and the colour block exist; OnInitDialog does nothing further
// without them.
bool HasViewRecords(HWND hWnd)
{
    HVIEW v = vwGetView(hWnd);
    HANDLE h = v ? vwGetViewDataHandle(v) : nullptr;
    tdViewDataRec* d = h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr;
    const bool b = d && d->pSettings && d->pParams;
    if (d)
        LocalUnlock(h);
    return b;
}

bool IsTabHosted(HWND hWnd) { return g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd); }

void OnInitDialog(HWND hWnd)
{
    // Set before the record check, so PnLSummaryWindow and OpenPnLSummary know the window even
    // when the rest of the set-up is skipped.
    s_hWnd = hWnd;
    if (!HasViewRecords(hWnd))
        return;
    if (g_Host.hFrame)
        DrawMenuBar(g_Host.hFrame);
    StartSettings(hWnd);
    tdWinTableRec* t = TableRecOf(hWnd);
    if (t) {
        // A negative result means no usable saved settings: the layout is then loaded by window
        // type and given the default decimals.
        if (WtLoadSettings(t, kTableFile, 3) < 0) {
            LoadTableLayoutFile(t, kTableFile, PNL_SUMMARY_TYPE);
            SetDefaultColumns(t);
        }
    }
    // Has to follow the loading of the table, since it returns early unless columns 1161 and 1099
    // are there. It also makes this window's colours the shared colour record.
    ApplyPnLColors(hWnd);
    if (t)
        AddTableMenu(t);
    ShowPnLLinkGroup(hWnd, true);
    // Quotes are subscribed under the table's handle, one for each new row, so leftovers of that
    // handle go before the order task can add rows.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(TableOf(hWnd)));
    // A failed subscription is logged and the window still opens, with no order events to fill it.
    if (InsertPnLSummaryTask(TableOf(hWnd)) <= 0)
        LogKdfFailure(".\\src\\aggagg", 483, "Insert Task failed on fnaggaggWndProc", -1);
    SetWindowTextA(TableOf(hWnd), "P&L Summary");
    InvalidateRect(hWnd, nullptr, TRUE);
    Resize(hWnd);
    PreparePnLColorSetup();
    WritePlsumTab();
}

// Notification 16 of the table: on a linked window, a focus move that the user made (not a row
// action 8 of the program's own) hands the row's symbol to the group.
void OnTableFocusMoved(HWND hWnd)
{
    tdWinTableRec* t = TableRecOf(hWnd);
    const char c = PnLLinkGroup(hWnd);
    // Without a link group the test ends before WtTakeLastAction is called. Action 8 is passed
    // over so that a symbol set by the program is not sent back to the group.
    if (!t || !c || WtTakeLastAction(t) == 8)
        return;
    ACCMONAGGREC r;
    memset(&r, 0, sizeof r);
    if (WtReadEventRow(t, &r) < 0)
        return;
    // One byte longer than the field, so a symbol that fills the field to its last byte is still
    // copied whole and terminated.
    char szSymbol[sizeof r.Symbol + 1];
    lstrcpynA(szSymbol, r.Symbol, sizeof szSymbol);
    if (szSymbol[0] && g_Host.pfnSetLetterTimer)
        g_Host.pfnSetLetterTimer(szSymbol, c);
}

// Takes a font only with a height, a face name and weight 400 (normal) or 700 (bold); a record
// with weight 500, for example, is ignored and the table keeps its font.
void OnSetFont(HWND hWnd, const LOGFONTA* pFont)
{
    tdWinTableRec* t = TableRecOf(hWnd);
    if (!t || !pFont || pFont->lfHeight == 0 || !pFont->lfFaceName[0] ||
        (pFont->lfWeight != 400 && pFont->lfWeight != 700))
        return;
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(pFont), 0);
}

void OnCreate(HWND hWnd)
{
    // A failed read falls back to the default items, so the list is filled either way before the
    // bar is made.
    if (!ReadPnLStatusItems(kItemsFile, g_PnLStatusItems))
        FillDefaultPnLStatusItems(g_PnLStatusItems);
    CreatePnLStatusBar(hWnd);
    ZeroPnLTotals();
    if (g_Host.pfnInitViewRecords)
        g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), PNL_SUMMARY_TYPE, nullptr);
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    // A missing icon is not sent, as a null handle would remove the window's icon. Icons from
    // LoadIcon are shared and need no destroying.
    if (HICON h = LoadIconA(hInst, "IDI_PANDLSUMMB"))
        SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_PANDLSUMMS"))
        SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
}

void OnDestroy(HWND hWnd)
{
    // Saving comes first, while the table child and the view records still exist; the table's
    // tasks are stopped next and the records are handed to the host for freeing near the end.
    SavePnLSummarySettings(hWnd);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    KillKdWinTblTask(hWnd, PNL_SUMMARY_TABLE);
    // Cleared only for the window it names, so that the end of another window of this procedure
    // does not hide the one still open.
    if (s_hWnd == hWnd)
        s_hWnd = nullptr;
    WritePnLStatusItems(kItemsFile, g_PnLStatusItems);
    if (g_hPnLStatusBar) {
        DestroyWindow(g_hPnLStatusBar);
        // Set to null at once, since OnSize tests this handle before it lays out or hides the bar.
        g_hPnLStatusBar = nullptr;
    }
    if (g_Host.pfnFreeViewRecords)
        g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(hWnd);
}

// Takes over the field lists after the setup dialog or UM_PNL_STATUSITEMS. All totals are marked
// changed so that panes newly shown get their figures, and the resize comes before the refresh
// because the bar may have appeared or gone.
void RebuildStatusItems(HWND hWnd)
{
    PnLStatus::FieldListsToStatusItems(g_PnLStatusItems, PNL_STATUS_ITEMS);
    g_PnLTotals.bChanged = PNLT_ALL;
    Resize(hWnd);
    RefreshPnLStatusPanes();
}

} // namespace

HWND PnLSummaryWindow() { return s_hWnd; }

// Returns true when the command was dealt with. The table is asked first and a 0 from WtDoCommand
// ends the matter, so the cases below see just what the table turned down.
bool OnPnLSummaryCommand(HWND hWnd, int nCommand)
{
    tdWinTableRec* t = TableRecOf(hWnd);
    if (t && nCommand > 0 && WtDoCommand(t, nCommand) == 0)
        return true;
    switch (nCommand) {
    case 102: case 4012: SetupPnLColors(hWnd); return true;
    case 5303:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
        return true;
    case 5995: ChoosePnLLinkGroup(hWnd); return true;
    case 6861:
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return true;
    case 2006: case 5639: case 5640: case 5641: case 5642: case 5643:
        SendTableSymbolCommand(t, nCommand, nullptr);
        return true;
    case 4013: {
        // The dialog edits the two field lists, not the items, so the lists are filled from the
        // items right before it opens. Any result other than 1 leaves the items as they were.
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

// A case that breaks goes on to DefViewProc, one that returns ends the message there.
// TrackViewZOrder sees each message before either happens.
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
        // Losing activation (WA_INACTIVE) does not reach the host from here, and the toolbar is
        // switched only when the host's activation call answers true.
        if ((uMsg == WM_MDIACTIVATE || LOWORD(wParam) != WA_INACTIVE) && g_Host.pfnOnViewActivate &&
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && g_Host.pfnSwitchToolBarToWindow)
            g_Host.pfnSwitchToolBarToWindow(hWnd, PNL_SUMMARY_TYPE, TableRecOf(hWnd), 0);
        break;
    case WM_ERASEBKGND: ExcludeChildFromErase(hWnd, PNL_SUMMARY_TABLE, reinterpret_cast<HDC>(wParam)); break;
    case WM_COMMAND:
        // The host gets the first chance at each command; what it takes reaches neither the table
        // nor this window's commands.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam))
            return 0;
        if (lParam && reinterpret_cast<HWND>(lParam) == TableOf(hWnd)) {
            if (HIWORD(wParam) == WTN_MENUCOMMAND) {
                if (tdWinTableRec* t = TableRecOf(hWnd))
                    OnPnLSummaryCommand(hWnd, WtTakeMenuCommand(t));
            } else if (HIWORD(wParam) == WTN_FOCUSCHANGED) {
                OnTableFocusMoved(hWnd);
            }
            // Notifications of the table end here even when their code is neither of the two
            // above, so they are not mistaken for menu commands.
            return 0;
        }
        // A null lParam marks a menu or accelerator command; messages from other controls go to
        // DefViewProc.
        if (!lParam && OnPnLSummaryCommand(hWnd, LOWORD(wParam)))
            return 0;
        break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_NCLBUTTONDBLCLK:
        // The default answer to a double-click on the caption maximizes or restores the window,
        // which a tab-hosted one is kept from.
        if (IsTabHosted(hWnd))
            return 1;
        break;
    case UM_PNL_STATUSITEMS: RebuildStatusItems(hWnd); return 0;
    case 5007: ApplyPnLColors(hWnd); return 0;
    case 5044: SetupPnLColors(hWnd); return 0;
    case 5053: OnSetFont(hWnd, reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case 5096: SavePnLSummaryState(hWnd); return 0;
    case 5856:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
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
    // IsWindow guards against a handle left behind by a window that is gone; in that case a new
    // one is opened.
    if (s_hWnd && IsWindow(s_hWnd)) {
        BringWindowToTop(s_hWnd);
        return s_hWnd;
    }
    return OpenMonitorView(PNL_SUMMARY_VIEW, hFrame, reinterpret_cast<WNDPROC>(fnaggaggWndProc), nullptr);
}
