// The Account Monitor window: its tabs and layout, the Setup page, the window's files, header
// sorts, the table notifications it answers and the export of its tables.
#include "monitor/AccountMonitorWindow.h"

#include <commctrl.h>
#include <commdlg.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <string>
#include <utility>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "links/StatusLine.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountMonitorTotals.h"
#include "monitor/AccountTable.h"
#include "monitor/MonitorViews.h"
#include "monitor/OpenPositionRows.h"
#include "monitor/PnlRow.h"
#include "orders/Level2Accounts.h"
#include "orders/OtMenus.h"
#include "orders/TradeRecords.h"
#include "portfolio/LinkGroupDialog.h"
#include "portfolio/PageViews.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PositionRows.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioMenus.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTable.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Drives a tabbed window of order and P&L tables with a Setup page for choosing the viewed
// accounts. WM_CREATE attaches the view records, WM_INITDIALOG loads settings, tables and tabs,
// and AccountMonitorProc then passes messages to the handlers until WM_DESTROY saves and releases
// everything. A row's index here is also its tab index, so InsertAccountMonitorTabs, the layout
// and the colour calls all depend on this order. Setup has table id 0 and stays last, because
// loops up to ACCMON_SETUP_TAB treat the rows before it as tables. LayoutAccountMonitor names the
// two P&L rows by their literal indexes 2 and 3.
const AccMonTab g_AccMonTabs[ACCMON_TAB_COUNT] = {
    {" Open Positions ", ACCMON_TABLE_OPEN, "AccMonOpen.def", nullptr, 16052, 1000},
    {" Pending Orders ", ACCMON_TABLE_PENDING, "AccMonPend.def", "AccMonPend.cfg", 1019, 1102},
    {"   P&L Account Summary   ", ACCMON_TABLE_PL_ACCOUNT, "AccMonAgg.def", "AccMonAgg.cfg", 0, 16052},
    {"   P&L Position Summary   ", ACCMON_TABLE_PL_POSITION, "AccMonAggPos.def", "AccMonAgg.cfg", 0, 1000},
    {" Orders ", ACCMON_TABLE_ORDERS, "AccMonOrd.def", "AccMonOrd.cfg", 1116, 1102},
    {" Avg. Price ", ACCMON_TABLE_AVGPRICE, "AccMonAvgPrice.def", nullptr, 1116, 1102},
    {" Setup ", 0, nullptr, nullptr, 0, 0},
};

// The closing 0 ends the loop in ShowSetupControls. The twelve ids are the same ones
// g_AccMonSetupRects places, so a control added to the Setup page belongs in both arrays: here to
// be shown and hidden with the tab, there to get its position.
const int g_anAccMonSetupControls[13] = {8826, 8827, 8828, 8829, 8830, 8831, 8832, 8834, 124, 103, 105, 8840, 0};

// Fixed pixel positions in the window's client area; they do not grow with the window. The
// rightmost edge is 8827's at 181 + 106 = 287 and the lowest is 8840's at 320 + 17 = 337, which is
// what the 320 by 405 minimum size in WM_GETMINMAXINFO has to leave room for.
const AccMonSetupRect g_AccMonSetupRects[12] = {
    {124, 17, 56, 162, 17},  {103, 15, 79, 100, 13},  {8826, 15, 99, 106, 184}, {8828, 131, 130, 42, 22},
    {8829, 131, 169, 42, 22}, {8834, 131, 260, 42, 22}, {105, 181, 79, 87, 13},  {8827, 181, 99, 106, 184},
    {8832, 15, 305, 150, 17}, {8840, 15, 320, 150, 17}, {8830, 183, 302, 43, 22}, {8831, 237, 302, 43, 22},
};

// While this is null, ShowToolBarControls does nothing, so the window also works without a tool
// bar.
void (*g_pfnAccMonShowToolBarControl)(int nId, bool bShow) = nullptr;

namespace {

// A bare file name, so it is looked up in the process's current directory, like the other two
// names here.
const char kSettingsFile[] = "AccSum.cfg";
// The existence of this file is the saved setting: OnInitDialog tests for it and SetFillAlerts
// creates or deletes it. Its contents are not read here.
const char kFillAlertsFile[] = ".\\accmonfillalerts.ini";
const char kStatusItemsFile[] = "AS_AggSB.cfg";
const int kToolBarControls[] = {5498, 155, 6128};

// The one open Account Monitor. It is set at WM_INITDIALOG and cleared at WM_DESTROY; other code
// should go through AccountMonitorWindow, which also checks that the handle is still a window.
HWND s_hWnd = nullptr;
// Set at the end of OnInitDialog and used up by GrowOnce at the first activation after it.
bool s_bResizeOnce = false;
int s_nSortCount = 0; // tables registered in the sort records since the window opened

HWND TabOf(HWND hWnd) { return GetDlgItem(hWnd, ACCMON_TAB); }
int CurrentTab(HWND hWnd) { return static_cast<int>(SendMessageA(TabOf(hWnd), TCM_GETCURSEL, 0, 0)); }
// Id 0, the Setup row's, gives null without a lookup, so loops over g_AccMonTabs can pass every
// row and simply test the result.
tdWinTableRec* TableOf(HWND hWnd, int nId) { return hWnd && nId ? WtFromWindow(GetDlgItem(hWnd, nId)) : nullptr; }

// Locks the window's view data block. A non-null result must be paired with LocalUnlock(*ph); a
// null one (no view, no handle or a failed lock) needs no unlock. The pointer is valid only until
// that unlock.
tdViewDataRec* LockData(HWND hWnd, HANDLE* ph)
{
    HVIEW v = vwGetView(hWnd);
    *ph = v ? vwGetViewDataHandle(v) : nullptr;
    return *ph ? static_cast<tdViewDataRec*>(LocalLock(*ph)) : nullptr;
}

// "AccSum.cfg" into the window's blocks; a missing file is made empty, a short one gives the
// built-in colours.
void LoadAccSumSettings(HWND hWnd)
{
    HANDLE h;
    tdViewDataRec* d = LockData(hWnd, &h);
    if (!d)
        return;
    if (d->pParams && d->pSettings) {
        // A file made here is empty, so the read below comes up short and the built-in colours are
        // used, just as for a truncated file.
        if (GetFileAttributesA(kSettingsFile) == INVALID_FILE_ATTRIBUTES) {
            if (FILE* f = fopen(kSettingsFile, "wb")) // made empty, as the window found it
                fclose(f);
        }
        // The file is read into locals, so a failed read leaves the window's blocks as they were.
        tdViewParamsRec p;
        tdViewSettingsRec s;
        if (ReadAccSumSettingsFile(kSettingsFile, &p, &s)) {
            // OnInitDialog has already put the login account into szName. Without this copy the
            // account saved with the file would replace it when the whole settings record is
            // assigned.
            memcpy(s.szName, d->pSettings->szName, sizeof s.szName); // the current account stays
            *static_cast<tdViewParamsRec*>(d->pParams) = p;
            *d->pSettings = s;
        } else {
            // Only the parameter block gets built-in values; the settings record, with the account
            // name, is left alone.
            AccMonBuiltInColors(static_cast<tdViewParamsRec*>(d->pParams));
        }
    }
    LocalUnlock(h);
}

// Writes raw images of the two records, parameters first, in the order and sizes
// ReadAccSumSettingsFile expects. If either record grows, an older file reads as too short and the
// built-in colours come back; if fields move without a change of size, old files still load but
// with the values in the wrong places.
void SaveAccSumSettings(HWND hWnd)
{
    HANDLE h;
    tdViewDataRec* d = LockData(hWnd, &h);
    if (!d)
        return;
    if (d->pParams && d->pSettings) {
        const tdViewParamsRec p = *static_cast<tdViewParamsRec*>(d->pParams);
        const tdViewSettingsRec s = *d->pSettings;
        // The callback reports a short write of either record as a failure.
        WriteFileReplacing(kSettingsFile, "wb", [&](FILE* f) {
            return fwrite(&p, 1, sizeof p, f) == sizeof p && fwrite(&s, 1, sizeof s, f) == sizeof s;
        });
    }
    LocalUnlock(h);
}

// Reset and Apply are enabled while the Setup page may differ from the applied state. Moving
// accounts or clicking the auto-view box turns them on; refilling the lists or applying turns them
// off.
void EnableSetupButtons(HWND hWnd, bool bEnable)
{
    EnableWindow(GetDlgItem(hWnd, ACCMON_RESET), bEnable);
    EnableWindow(GetDlgItem(hWnd, ACCMON_APPLY), bEnable);
}

void ShowSetupControls(HWND hWnd, bool bShow)
{
    for (const int* p = g_anAccMonSetupControls; *p; ++p)
        ShowWindow(GetDlgItem(hWnd, *p), bShow ? SW_SHOW : SW_HIDE);
}

// Copies the selected line into psz and gives its index, or -1 when nothing is selected or the
// text does not fit. LB_GETTEXTLEN leaves out the terminating null, so a 64-byte buffer takes at
// most 63 characters.
int SelectedLine(HWND hList, char* psz, int cch)
{
    const int n = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    if (n < 0 || SendMessageA(hList, LB_GETTEXTLEN, n, 0) >= cch)
        return -1;
    SendMessageA(hList, LB_GETTEXT, n, reinterpret_cast<LPARAM>(psz));
    return n;
}

// Changes the two list boxes only. The accounts' ACCF_VIEWED flags stay as they are until
// ApplyMonitoredAccounts compares them with the lists, which is why Reset can still undo a move.
void MoveSelectedAccount(HWND hWnd, int nFrom, int nTo)
{
    HWND hFrom = GetDlgItem(hWnd, nFrom);
    char sz[64];
    const int n = SelectedLine(hFrom, sz, sizeof sz);
    if (n < 0)
        return;
    // The text was copied out beforehand, since deleting the line discards it.
    SendMessageA(hFrom, LB_DELETESTRING, n, 0);
    SendMessageA(GetDlgItem(hWnd, nTo), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    EnableSetupButtons(hWnd, true);
}

// Empties both lists and refills nTo from the account table rather than from the other list, so
// the result holds exactly the listed accounts whatever was moved before. The buttons are enabled
// even when nothing changed.
void MoveAllAccounts(HWND hWnd, int nTo)
{
    SendDlgItemMessageA(hWnd, ACCMON_LIST_AVAILABLE, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(hWnd, ACCMON_LIST_VIEWED, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < AccountTableCount(); ++i) {
        const AccountEntry* e = AccountAt(i);
        if (e && (e->flags & ACCF_LISTED))
            SendDlgItemMessageA(hWnd, nTo, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e->displayName));
    }
    EnableSetupButtons(hWnd, true);
}

void EnableSetupMenuItems(HWND hWnd, bool bEnable)
{
    const UINT u = MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED);
    // The menu bar can belong to the window itself or to the frame, so both are tried and a window
    // without a menu is skipped.
    for (HMENU hMenu : {GetMenu(hWnd), g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr}) {
        if (!hMenu)
            continue;
        // Commands 4012 (colours) and 8781 (columns) act on the current tab's table. The Setup tab
        // has none, so ShowAccountMonitorTab greys them there.
        EnableMenuItem(hMenu, 4012, u);
        EnableMenuItem(hMenu, 8781, u);
    }
}

void ShowToolBarControls(bool bShow)
{
    if (!g_pfnAccMonShowToolBarControl)
        return;
    for (int n : kToolBarControls)
        g_pfnAccMonShowToolBarControl(n, bShow);
}

void InsertAccountMonitorTabs(HWND hWnd)
{
    HWND hTab = TabOf(hWnd);
    for (int i = 0; i < ACCMON_TAB_COUNT; ++i) {
        char sz[128];
        // The tab item takes a non-const text pointer, so the caption goes through a writable
        // buffer. The control keeps its own copy, which lets the buffer be reused for the next
        // tab.
        lstrcpynA(sz, g_AccMonTabs[i].pszCaption, sizeof sz);
        TCITEMA item;
        memset(&item, 0, sizeof item);
        item.mask = TCIF_TEXT;
        item.pszText = sz;
        item.iImage = -1;
        SendMessageA(hTab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    // The first tab is a table, so the Setup controls start hidden.
    ShowSetupControls(hWnd, false);
}

// True when the table's saved settings were loaded.
bool InitAccountMonitorTable(HWND hWnd, int nTab)
{
    const AccMonTab& tab = g_AccMonTabs[nTab];
    if (!tab.nTableId)
        return false;
    AccMonOptionsRec* o = AccMonOptions();
    // Claims the next sort record for this table; SortTabTable later finds it by table id, not by
    // position. The six tables take records 0 to 5, and the limit of 8 stops further claims.
    if (s_nSortCount < 8) {
        o->aSort[s_nSortCount].nTableId = tab.nTableId;
        ++s_nSortCount;
    }
    tdWinTableRec* t = KillKdWinTblTask(hWnd, tab.nTableId);
    if (!t)
        return false;
    // A negative result means the saved settings were not loaded. The table then gets its layout
    // file if it has one, the label and highlight options and the tab's default colours.
    const bool bLoaded = WtLoadSettings(t, tab.pszSettings, 2) >= 0;
    if (!bLoaded) {
        if (tab.pszLayout)
            LoadTableLayoutFile(t, tab.pszLayout, ACCMON_TYPE);
        WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_LABELS | WT_OPT_HIGHLIGHT, 0);
        // The tab's default colours become the window's.
        HANDLE h;
        // The colours go into one block shared by the whole window. When several tabs have no
        // saved settings, the last one initialised decides what stays there, replacing what
        // LoadAccSumSettings read earlier.
        if (tdViewDataRec* d = LockData(hWnd, &h)) {
            if (d->pParams) {
                tdViewParamsRec& p = *static_cast<tdViewParamsRec*>(d->pParams);
                memcpy(p.aText, AccMonDefaultColors(nTab)->aText, sizeof p.aText);
                memcpy(p.aBack, AccMonDefaultColors(nTab)->aBack, sizeof p.aBack);
            }
            LocalUnlock(h);
        }
    }
    SetWindowTextA(GetDlgItem(hWnd, tab.nTableId), tab.pszCaption);
    return bLoaded;
}

void BuildTableMenu(HWND hWnd, int nTableId)
{
    BuildAccMonTableMenu(TableOf(hWnd, nTableId), nTableId, hWnd);
}

// The table is set up first, because building its menu also renames columns and has to find them
// in place. The colour step comes last and is told whether saved settings were loaded. The Setup
// row passes through with a null table and false.
void InitAccountMonitorTables(HWND hWnd)
{
    for (int i = 0; i < ACCMON_TAB_COUNT; ++i) {
        const bool bLoaded = InitAccountMonitorTable(hWnd, i);
        BuildTableMenu(hWnd, g_AccMonTabs[i].nTableId);
        ApplyTabColors(hWnd, i, bLoaded);
    }
}

// Tells whether the window has both of its record blocks. Initialisation stops without them and
// message 5096 saves nothing, which keeps the settings files from being written by a half-built
// window.
bool HasViewRecords(HWND hWnd)
{
    HANDLE h;
    tdViewDataRec* d = LockData(hWnd, &h);
    const bool b = d && d->pSettings && d->pParams;
    if (d)
        LocalUnlock(h);
    // Only the result computed under the lock is used here; the block is already unlocked.
    return b;
}

// Keeps three things in step: the option bit, the marker file and the check box. Calling it with
// the state already in force is harmless, and OnInitDialog relies on that when it passes in
// whether the file exists.
void SetFillAlerts(HWND hWnd, bool bOn)
{
    AccMonOptionsRec* o = AccMonOptions();
    if (bOn) {
        o->uOptions |= ACCMON_OPT_FILL_ALERTS;
        if (FILE* f = fopen(kFillAlertsFile, "w"))
            fclose(f);
    } else {
        o->uOptions &= ~static_cast<uint32_t>(ACCMON_OPT_FILL_ALERTS);
        DeleteFileA(kFillAlertsFile);
    }
    CheckDlgButton(hWnd, ACCMON_FILL_ALERTS, bOn ? BST_CHECKED : BST_UNCHECKED);
}

// The status bar under the P&L tables, a child of the tab control: the built-in items with
// "AS_AggSB.cfg" read over them, the totals of the preference in force written whole.
void CreateStatusTotalsBar(HWND hWnd)
{
    // The defaults go in first so that items the file does not supply still have a value.
    FillDefaultAccMonStatusItems(g_AccMonStatusItems);
    ReadAccMonStatusItems(kStatusItemsFile, g_AccMonStatusItems);
    CreateAccMonStatusBar(TabOf(hWnd));
    // Forced, because the ordinary refresh displays only on every 16th call and would leave the
    // new bar empty until then.
    RefreshStatusTotals(hWnd, true);
    // A WM_SIZE with lParam -1 is this window's own signal for laying out again at the present
    // size. It places the new bar, or hides it when the current tab is not a P&L one.
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, -1);
}

// Whether the status line's account pane shows the current account online (it says
// "Acc Offline", or nothing before the first login, otherwise).
bool AccountPaneOnline()
{
    const char* psz = GetStatusPaneText(PANE_ACCOUNT);
    return psz && psz[0] && strcmp(psz, "Acc Offline") != 0;
}

void OnInitDialog(HWND hWnd)
{
    // Set before anything else, because helpers such as SetAccountMonitorCaption find the window
    // through AccountMonitorWindow and do nothing while it gives null.
    s_hWnd = hWnd;
    RegisterAccountMonitorWindow(hWnd);
    if (!HasViewRecords(hWnd))
        return;
    HANDLE h;
    if (tdViewDataRec* d = LockData(hWnd, &h)) {
        // Must come before LoadAccSumSettings, which carries this name over into the settings it
        // reads.
        lstrcpynA(d->pSettings->szName, GetLoginAccount() ? GetLoginAccount() : "", sizeof d->pSettings->szName);
        LocalUnlock(h);
    }
    LoadAccSumSettings(hWnd);
    LoadAccMonSettings();
    AccMonOptionsRec* o = AccMonOptions();
    // Filled with 0xFF after the settings load, so sort state does not carry over from an earlier
    // session. The ids become -1 and match no table, and a direction of -1 makes the first sort
    // ascending: SortTabTable turns anything but 1 into 1, the next click gives -1, and so on.
    memset(o->aSort, 0xFF, sizeof o->aSort);
    s_nSortCount = 0;
    // Leaves every flag set, so the first display of the totals writes all the panes.
    ClearAccMonTotals();
    InitAccountMonitorTables(hWnd);
    InsertAccountMonitorTabs(hWnd);
    FillSetupAccountLists(hWnd);
    if (tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_PENDING))
        SetCancelBitmaps(t);
    if (g_Host.nInstallType == 1)
        SetAccountMonitorCaption();
    ResetFirmViewFlag(hWnd);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, -1);
    InitPnLColorDescriptor();
    // With lParam 0 this reaches SetAccMonTabFont with a null font for the current tab.
    SendMessageA(hWnd, 5053, 0, 0);
    // The rows are filled now only while the account is online; otherwise the account's login
    // fills them when it comes.
    if (AccountPaneOnline())
        RefillAccountMonitorRows(hWnd);
    // Comes after the rows may have been filled, so the forced refresh inside it shows totals that
    // already include them.
    CreateStatusTotalsBar(hWnd);
    SetFillAlerts(hWnd, GetFileAttributesA(kFillAlertsFile) != INVALID_FILE_ATTRIBUTES);
    s_bResizeOnce = true;
}

// Takes the window down in dependency order: subscriptions, settings, tables, view records,
// registration and status bar. WM_DESTROY reaches a parent before its children are destroyed, so
// the table windows can still be looked up and saved here.
void OnDestroy(HWND hWnd)
{
    for (const AccMonTab& tab : g_AccMonTabs)
        if (tab.nTableId)
            UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(GetDlgItem(hWnd, tab.nTableId)));
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    // Saves the window's settings. It has to run before pfnFreeViewRecords, because without the
    // records the handler for 5096 writes nothing.
    SendMessageA(hWnd, 5096, 0, 0);
    // True also saves each table's own settings; the calls made while the window lives on pass
    // false.
    StopAccountMonitorTasks(hWnd, true);
    if (g_Host.pfnFreeViewRecords)
        g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    UnregisterAccountMonitorWindow(hWnd);
    WriteAccMonStatusItems(kStatusItemsFile, g_AccMonStatusItems);
    // Destroys the bar only when it sits in this window's tab control, and clears the global so
    // that the layout code does not use a dead handle.
    if (g_hAccMonStatusBar && GetParent(g_hAccMonStatusBar) == TabOf(hWnd)) {
        DestroyWindow(g_hAccMonStatusBar);
        g_hAccMonStatusBar = nullptr;
    }
    // Leaves the handle alone if it already names another window.
    if (s_hWnd == hWnd)
        s_hWnd = nullptr;
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(hWnd);
}

// The view records are attached at WM_CREATE because WM_INITDIALOG, which follows, gives up
// without them.
void OnCreate(HWND hWnd)
{
    if (g_Host.pfnInitViewRecords)
        g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), ACCMON_TYPE, nullptr);
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    if (HICON hi = LoadIconA(hInst, "IDI_PORTANALB"))
        SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hi));
    if (HICON hi = LoadIconA(hInst, "IDI_PORTANALS"))
        SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hi));
}

void OnActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The host's activation hook decides: without it, or when it returns false, the tool bar is
    // left as it is.
    if (!g_Host.pfnOnViewActivate || !g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam))
        return;
    const int nTab = CurrentTab(hWnd);
    // TCM_GETCURSEL gives -1 when no tab is selected, and that must not be used as an index into
    // g_AccMonTabs.
    if (nTab < 0 || nTab >= ACCMON_TAB_COUNT)
        return;
    if (g_Host.pfnSwitchToolBarToWindow) {
        const bool bTab = g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd);
        g_Host.pfnSwitchToolBarToWindow(hWnd, ACCMON_TYPE, TableOf(hWnd, g_AccMonTabs[nTab].nTableId), bTab);
    }
    // Done after the tool bar switch, so that on the Setup tab the hiding has the last word.
    if (nTab == ACCMON_SETUP_TAB)
        ShowToolBarControls(false);
}

// Makes the window one pixel larger each way and then puts it back, for example 800 by 600 to 801
// by 601 and back. A call with an unchanged size would send no WM_SIZE, so the detour is what
// forces a complete layout after the window first comes up.
void GrowOnce(HWND hWnd)
{
    if (!s_bResizeOnce)
        return;
    // Cleared before the resizing, which sends messages back into this window while it runs.
    s_bResizeOnce = false;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    SetWindowPos(hWnd, nullptr, 0, 0, cx + 1, cy + 1, SWP_NOZORDER | SWP_NOMOVE);
    SetWindowPos(hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE);
}

void DrawTab(const DRAWITEMSTRUCT* p)
{
    if (!p || p->CtlType != ODT_TAB)
        return;
    char sz[128] = "";
    TCITEMA item;
    memset(&item, 0, sizeof item);
    item.mask = TCIF_TEXT;
    item.pszText = sz;
    item.cchTextMax = sizeof sz;
    SendMessageA(p->hwndItem, TCM_GETITEMA, p->itemID, reinterpret_cast<LPARAM>(&item));
    const bool bSelected = (p->itemState & ODS_SELECTED) != 0;
    const int nType = g_Host.nInstallType;
    // The five types of RenamesShareColumn plus 99. This list is separate, so a change to one does
    // not reach the other.
    const bool bFirm = nType == 3 || nType == 99 || nType == 120 || nType == 125 || nType == 137 || nType == 140;
    HFONT hFont = nullptr, hOld = nullptr;
    if (bFirm) {
        // In these types the selected tab stands out by weight, 800 against 400; in the others by
        // black text against dark grey.
        hFont = CreateFontA(12, 0, 0, 0, bSelected ? 800 : 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        hOld = static_cast<HFONT>(SelectObject(p->hDC, hFont));
    }
    SetTextColor(p->hDC, bSelected || bFirm ? RGB(0, 0, 0) : RGB(64, 64, 64));
    SetBkColor(p->hDC, GetSysColor(COLOR_3DFACE));
    SIZE sizeText = {0, 0};
    GetTextExtentPoint32A(p->hDC, sz, lstrlenA(sz), &sizeText);
    RECT rc = p->rcItem;
    // Centres the caption: a tab starting at 10 and 100 wide with text 60 wide gives x = 10 + (100
    // - 60) / 2 = 30. Text wider than the tab gets an x left of it and is clipped on both sides.
    const int x = rc.left + ((rc.right - rc.left) - sizeText.cx) / 2;
    // ETO_OPAQUE fills the whole tab rectangle with the background colour in the same call, so
    // nothing has to be erased first.
    ExtTextOutA(p->hDC, x, rc.top + 2, ETO_CLIPPED | ETO_OPAQUE, &rc, sz, lstrlenA(sz), nullptr);
    if (hFont) {
        // The old font goes back first, since a font must not be deleted while it is selected into
        // a device context.
        SelectObject(p->hDC, hOld);
        DeleteObject(hFont);
    }
}

void OnRightButton(HWND hWnd, LPARAM lParam)
{
    // Serves the Setup tab of a free-floating window; the table tabs have the same entry in their
    // own menus.
    if (!g_Host.bFreeWindows || CurrentTab(hWnd) != ACCMON_SETUP_TAB)
        return;
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, 6861, "Show/Hide Menu");
    BringWindowToTop(hWnd);
    SetActiveWindow(hWnd);
    SetFocus(hWnd);
    // The casts to short keep the sign, so that coordinates captured left of or above the client
    // area stay negative instead of turning into values near 65535.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hWnd, &pt);
    // The choice comes back to this window as a WM_COMMAND with id 6861, which OnCommand passes to
    // the host's activation hook.
    TrackPopupMenu(hMenu, TPM_LEFTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(hMenu);
}

// The event row of a table with its account text (the P&L tables' account without its '-').
template <class Row> bool ReadEventRow(tdWinTableRec* t, Row* pRow)
{
    // Row must be the record type of this table, because the read fills it as raw bytes. Zeroing
    // it first means a refused read leaves an empty row behind.
    memset(pRow, 0, sizeof *pRow);
    return t && t->eventCell.row >= 0 && WtDo(t, WT_ROW_READ, t->eventCell.row, pRow) >= 0;
}

// The account text of a row of one of the window's tables (the P&L tables' account without its
// '-'); false when the row cannot be read or the table has no account column.
bool RowAccount(tdWinTableRec* t, int nTableId, int nRow, char* pszAccount, int cch)
{
    // Emptied first, so every failing path leaves a valid empty string for callers that look only
    // at the text.
    pszAccount[0] = 0;
    if (!t || nRow < 0)
        return false;
    if (nTableId == ACCMON_TABLE_ORDERS || nTableId == ACCMON_TABLE_PENDING) {
        // Both row kinds begin with the order row's common part.
        PENDINGREC1 pending;
        ORDERSREC1 orders;
        void* p = nTableId == ACCMON_TABLE_PENDING ? static_cast<void*>(&pending) : static_cast<void*>(&orders);
        // The reference is bound here and read after WtDo has filled the record it refers to. The
        // two zeroed records make a null account pointer recognisable below.
        const tdOrderRowCommon& c = nTableId == ACCMON_TABLE_PENDING ? pending.Common : orders.Common;
        memset(&pending, 0, sizeof pending);
        memset(&orders, 0, sizeof orders);
        if (WtDo(t, WT_ROW_READ, nRow, p) < 0)
            return false;
        // Copies at most 15 characters plus the null, or fewer when the caller's buffer is
        // smaller.
        lstrcpynA(pszAccount, c.pszAccount ? c.pszAccount : "", cch < 16 ? cch : 16);
        return true;
    }
    if (nTableId == ACCMON_TABLE_OPEN) {
        ACCSUMOPENREC r;
        memset(&r, 0, sizeof r);
        if (WtDo(t, WT_ROW_READ, nRow, &r) < 0)
            return false;
        lstrcpynA(pszAccount, r.Account, cch < (int)sizeof r.Account ? cch : (int)sizeof r.Account);
        return true;
    }
    if (nTableId == ACCMON_TABLE_PL_ACCOUNT || nTableId == ACCMON_TABLE_PL_POSITION) {
        ACCMONAGGREC r;
        memset(&r, 0, sizeof r);
        if (WtDo(t, WT_ROW_READ, nRow, &r) < 0)
            return false;
        // The position table keeps the account text in a different field from the account table.
        const char* p = nTableId == ACCMON_TABLE_PL_POSITION ? r.AccountReversed : r.Account;
        lstrcpynA(pszAccount, p, cch < 16 ? cch : 16);
        const size_t n = strlen(pszAccount);
        // Drops one trailing '-', so "ABC12-" becomes "ABC12"; a text without it is left
        // unchanged.
        if (n && pszAccount[n - 1] == '-')
            pszAccount[n - 1] = 0;
        return true;
    }
    return false;
}

bool EventRowAccount(HWND hWnd, int nTableId, char* pszAccount, int cch)
{
    tdWinTableRec* t = TableOf(hWnd, nTableId);
    pszAccount[0] = 0;
    return t && RowAccount(t, nTableId, t->eventCell.row, pszAccount, cch);
}

// "Level II" hands the focus row's account to the window it opens (the Level II window selects
// it as its trading account, when its account box lists it); a row of the P&L position tree with
// a parent and children gives its parent's. Other commands, and a row without an account,
// leave the hand-off empty.
void HandOffRowAccount(tdWinTableRec* t, int nTableId, int nCmd)
{
    // Cleared before any test, so an account left by an earlier "Level II" cannot reach the next
    // window that is opened.
    g_szSelectedTradeAccount[0] = 0;
    tdWtCellPos focus = {-1, -1, -1};
    if (nCmd != 5642 || !t || WtGet(t, WT_ROW_COUNT, 0, nullptr) <= 0 || WtGetCellPos(t, WT_CELL_FOCUS, &focus) < 0 ||
        focus.pane < 0 || focus.row < 0)
        return;
    // The focus is a display position within a pane, whereas the reads and the parent and child
    // queries work on table rows, so it has to be translated first.
    int nRow = WtGetRowAt(t, focus.pane, focus.row);
    // Climbs a single level, and only from a row that has children. A leaf row and a top row both
    // keep their own account.
    if (nTableId == ACCMON_TABLE_PL_POSITION && nRow >= 0 && WtGet(t, WT_GRP_FIRSTCHILD, nRow, nullptr) >= 0) {
        const int nParent = WtGet(t, WT_GRP_PARENT, nRow, nullptr);
        if (nParent >= 0)
            nRow = nParent;
    }
    char sz[sizeof g_szSelectedTradeAccount];
    if (RowAccount(t, nTableId, nRow, sz, sizeof sz))
        lstrcpynA(g_szSelectedTradeAccount, sz, sizeof g_szSelectedTradeAccount);
}

// The status-bar items from the set-up's two lists, shown first, the bar laid out again and
// every pane written.
void RebuildStatusTotalsBar(HWND hWnd)
{
    // The new item list is in place before the layout, and the layout runs before the texts are
    // written, because pane k shows item k. PNLT_ALL is needed since any pane may now stand for a
    // different total.
    AccMonStatus::FieldListsToStatusItems(g_AccMonStatusItems, ACCMON_STATUS_ITEMS);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, -1);
    const AccMonTotals& t = *ShownAccMonTotals();
    ShowStatusTotals(hWnd, t.dProfit, t.dLong, t.dShort, t.dComm, t.nShares, t.nAbsShares, t.dTheoM2M, t.dM2M, PNLT_ALL);
}

// Copies the current items into the dialog's two lists and turns them back only when the dialog
// returns 1. On any other result the items are untouched, and the lists are filled afresh the next
// time.
void SetUpStatusBar(HWND hWnd)
{
    AccMonStatus::StatusItemsToFieldLists(g_AccMonStatusItems, ACCMON_STATUS_ITEMS);
    char szText[256] = "", szCaption[300];
    GetWindowTextA(hWnd, szText, sizeof szText);
    snprintf(szCaption, sizeof szCaption, "Setup Status Bar for %s", szText);
    DWORD dwOptions = DFS_STATUS;
    if (ShowDataFieldSetup(hWnd, &AccMonStatus::g_Shown, &AccMonStatus::g_Available, szCaption, &dwOptions,
                           ACCMON_STATUS_ITEMS) == 1)
        RebuildStatusTotalsBar(hWnd);
}

// Handles the menu commands common to the tables, whether they come from a table's own menu or,
// like 8781, from the window's. Unknown commands fall through to the default case and are ignored
// there.
void OnTableCommand(HWND hWnd, int nTableId, int nCmd)
{
    tdWinTableRec* t = TableOf(hWnd, nTableId);
    if (!t)
        return;
    switch (nCmd) {
    case 10401: case 10900: case 10903: case 10904: WtDoCommand(t, nCmd); return;
    case 6861:
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return;
    case 6524: WtDoCommand(t, nCmd); return;
    case 9017: PrintAccMonTable(t); return;
    case 5995: OpenPageLinkDialog(hWnd, GetDlgItem(hWnd, nTableId)); return;
    case 4013: SetUpStatusBar(hWnd); return;
    case 5550:
        // The colour editor takes a tab index, so the table id is looked up in g_AccMonTabs.
        for (int i = 0; i < ACCMON_SETUP_TAB; ++i)
            if (g_AccMonTabs[i].nTableId == nTableId)
                EditTabColors(hWnd, i);
        return;
    case 8836:
        if (g_Host.hFrame)
            SendMessageA(g_Host.hFrame, WM_COMMAND, 8836, 0);
        return;
    case 9076: {
        char sz[17];
        // A row whose account is empty switches nothing.
        if (EventRowAccount(hWnd, nTableId, sz, sizeof sz) && sz[0])
            SwitchToListedAccount(hWnd, sz);
        return;
    }
    default:
        // The commands of the "View..." submenu. The account is handed off first because the
        // window being opened picks it up; for all of them but 5642 the hand-off just clears it.
        if (nCmd == 5639 || (nCmd >= 5640 && nCmd <= 5643) || nCmd == 2006) {
            HandOffRowAccount(t, nTableId, nCmd);
            SendTableSymbolCommand(t, nCmd, nullptr);
        }
        return;
    }
}

} // namespace

void PrintAccMonTable(tdWinTableRec* t)
{
    time_t now = time(nullptr);
    // Kept in a named string because opt.title points into it until WtPrintTable returns.
    const std::string title = PageTablePrintHeader(GetLoginUser(), *localtime(&now));
    tdWtPrintOptions opt = {};
    opt.size = sizeof opt;
    opt.docName = "Data Table Contents";
    opt.title = title.c_str();
    WtPrintTable(t, nullptr, &opt);
}

void ShowLinkGroupCaption(HWND hWnd, int nTableId)
{
    PageBlock b(hWnd);
    if (b.params())
        SetLinkGroupCaption(GetDlgItem(hWnd, nTableId), b.params(), true);
}

// Sends the symbol of the row the user is on to the window's link group. It runs on each focus
// change, and an empty symbol leaves the group's symbol as it is.
void HandRowToLinkGroup(HWND hWnd, int nTableId)
{
    HWND hTable = hWnd ? GetDlgItem(hWnd, nTableId) : nullptr;
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t)
        return;
    // One buffer large enough for any of the six row types, since the table id decides only later
    // which member applies.
    union {
        PENDINGREC1 pending;
        ORDERSREC1 orders;
        AGGREC avg;
        ACCSUMOPENREC open;
        ACCMONAGGREC pnl;
        DETAILREC detail;
    } row;
    memset(&row, 0, sizeof row);
    const int nLength = WtGet(t, WT_ROW_LENGTH, 0, nullptr);
    // The row of the event wins; without one, the focused display row of pane 0 is translated into
    // a table row, and -1 means there is neither.
    const int nRow = t->eventCell.row >= 0 ? t->eventCell.row : t->focus.row >= 0 ? WtGetRowAt(t, 0, t->focus.row) : -1;
    // The read writes the table's whole row length, so a table whose rows are longer than the
    // union is refused before it can overrun the buffer.
    if (nRow < 0 || nLength <= 0 || nLength > static_cast<int>(sizeof row) || WtDo(t, WT_ROW_READ, nRow, &row) < 0)
        return;
    char szSymbol[33] = "";
    // The two order row types hold a pointer to the symbol, which may be null and then counts as
    // empty. The others hold the text in the row itself.
    switch (nTableId) {
    case ACCMON_TABLE_PENDING: lstrcpynA(szSymbol, row.pending.Common.pszSymbol ? row.pending.Common.pszSymbol : "", 33); break;
    case ACCMON_TABLE_ORDERS: lstrcpynA(szSymbol, row.orders.Common.pszSymbol ? row.orders.Common.pszSymbol : "", 33); break;
    case ACCMON_TABLE_AVGPRICE: lstrcpynA(szSymbol, row.avg.Symbol, sizeof row.avg.Symbol); break;
    case ACCMON_TABLE_OPEN: lstrcpynA(szSymbol, row.open.Symbol, sizeof row.open.Symbol); break;
    case ACCMON_TABLE_PL_ACCOUNT:
    case ACCMON_TABLE_PL_POSITION: lstrcpynA(szSymbol, row.pnl.Symbol, sizeof row.pnl.Symbol); break;
    case ACCMON_DETAILS_TABLE: lstrcpynA(szSymbol, row.detail.szSymbol, sizeof row.detail.szSymbol); break;
    default: return;
    }
    if (szSymbol[0])
        SetRowLinkSymbol(hWnd, hTable, szSymbol);
}

namespace {

// A command of the Pending Orders menu that is not one of the order pages' own: an order-ticket
// entry (the row's symbol, shares, order number, account, action, leaves and route bits), the
// account's cancel-all, or a table command. False leaves the command to the order pages.
bool PendingMenuCommand(HWND hWnd, tdWinTableRec* t)
{
    // Returning false for these leaves them to PendingTableNotify; a command taken here would be
    // lost to it.
    static const int kPageItems[] = {9006, 9008, 9021, 9580, 9082, 9262, 14200, 6919, 6920, 9077, 6921};
    // Looked at without being taken, so the command is still there for PendingTableNotify when
    // this returns false. WtTakeMenuCommand runs only after that has been ruled out.
    const int nCmd = t->lastMenuCommand;
    for (int n : kPageItems)
        if (n == nCmd)
            return false;
    WtTakeMenuCommand(t);
    // The ticket ids are consecutive, one per configured menu: with three menus, FIRST to FIRST +
    // 2 belong here and FIRST + 3 does not.
    if (nCmd >= ACCMON_TICKET_MENU_FIRST && nCmd < ACCMON_TICKET_MENU_FIRST + GetOtMenuCount()) {
        OpenTicketFromPendingRow(t, nCmd, nullptr);
        return true;
    }
    if (nCmd == 14209) {
        RunAccMonOrderCommand(hWnd, t, nCmd);
        return true;
    }
    OnTableCommand(hWnd, ACCMON_TABLE_PENDING, nCmd);
    return true;
}

void OnTableNotify(HWND hWnd, int nTableId, int nCode)
{
    tdWinTableRec* t = TableOf(hWnd, nTableId);
    if (!t)
        return;
    // A copy, because the calls below can change the table's own event cell.
    const tdWtCellPos c = t->eventCell;
    // A row below 0 with a valid column is a double click on a header.
    if (nCode == WTN_LBUTTONDBLCLK && c.row < 0 && c.col >= 0 &&
        (nTableId == ACCMON_TABLE_PENDING || nTableId == ACCMON_TABLE_ORDERS || nTableId == ACCMON_TABLE_OPEN)) {
        // Posted rather than sent, so the table finishes its own mouse handling before its rows
        // are reordered. The column number lands in the low word of wParam and the high word stays
        // 0.
        PostMessageA(hWnd, UM_ACCMON_SORT, c.col, nTableId);
        return;
    }
    if (nCode == WTN_LBUTTONDOWN && ClickStrategyCell(hWnd, t, nTableId))
        return;
    if (nCode == WTN_FOCUSCHANGED) {
        HandRowToLinkGroup(hWnd, nTableId);
        return;
    }
    // Menus are brought up to date on the button's release. There is no return here, so a Pending
    // Orders release goes on to PendingTableNotify as well.
    if (nCode == WTN_RBUTTONUP) {
        if (nTableId == ACCMON_TABLE_PENDING || nTableId == ACCMON_TABLE_ORDERS)
            RebuildOrderRowMenu(hWnd, t, nTableId);
        // Open Positions: the order-ticket entries come first in its menu.
        if (nTableId == ACCMON_TABLE_OPEN)
            BuildTicketPopupMenu(hWnd, t, nTableId, 0x8);
        ShowLinkGroupCaption(hWnd, nTableId);
    }
    // Both order tables set their order items for the focus row alike.
    if (nCode == WTN_POPUPMENU && (nTableId == ACCMON_TABLE_PENDING || nTableId == ACCMON_TABLE_ORDERS)) {
        EnableAccMonOrderItems(t);
        return;
    }
    if (nTableId == ACCMON_TABLE_PENDING) {
        // Everything not claimed above goes to the order pages' handler, including menu commands
        // that PendingMenuCommand declined.
        if (nCode != WTN_MENUCOMMAND || !PendingMenuCommand(hWnd, t))
            PendingTableNotify(hWnd, ACCMON_TYPE, nCode);
        return;
    }
    if (nCode != WTN_MENUCOMMAND)
        return;
    // From here on the command has been taken from the table, so it must be passed along in nCmd.
    const int nCmd = WtTakeMenuCommand(t);
    if (nTableId == ACCMON_TABLE_ORDERS && RunAccMonOrderCommand(hWnd, t, nCmd))
        return;
    // The ticket call gets the first chance, with the row's symbol and shares; a command it does
    // not handle, or an unreadable row, goes on to OnTableCommand.
    if (nTableId == ACCMON_TABLE_OPEN) {
        ACCSUMOPENREC r;
        if (ReadEventRow(t, &r) &&
            OpenTicketFromRow(t, r.Symbol, r.Shares, nCmd, nullptr, nullptr, 0, -1, 0, nullptr))
            return;
    }
    OnTableCommand(hWnd, nTableId, nCmd);
}

void OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    for (const AccMonTab& tab : g_AccMonTabs) {
        // A non-zero lParam marks a notification from the control itself, so a menu command that
        // happens to share a table's id is not mistaken for one.
        if (tab.nTableId && nId == tab.nTableId && lParam) {
            OnTableNotify(hWnd, nId, nCode);
            return;
        }
    }
    switch (nId) {
    case ACCMON_LIST_AVAILABLE:
        if (nCode == LBN_DBLCLK)
            MoveSelectedAccount(hWnd, ACCMON_LIST_AVAILABLE, ACCMON_LIST_VIEWED);
        break;
    case ACCMON_LIST_VIEWED:
        if (nCode == LBN_DBLCLK)
            MoveSelectedAccount(hWnd, ACCMON_LIST_VIEWED, ACCMON_LIST_AVAILABLE);
        break;
    case ACCMON_MOVE_RIGHT: MoveSelectedAccount(hWnd, ACCMON_LIST_AVAILABLE, ACCMON_LIST_VIEWED); break;
    case ACCMON_MOVE_LEFT: MoveSelectedAccount(hWnd, ACCMON_LIST_VIEWED, ACCMON_LIST_AVAILABLE); break;
    case ACCMON_MOVE_ALL_LEFT: MoveAllAccounts(hWnd, ACCMON_LIST_AVAILABLE); break;
    // Refills the lists from the account flags, which drops moves that were not applied.
    case ACCMON_RESET: FillSetupAccountLists(hWnd); break;
    case ACCMON_APPLY: {
        AccMonOptionsRec* o = AccMonOptions();
        // The auto-view box takes effect only with Apply, whereas the fill-alerts box below acts
        // at once.
        if (IsDlgButtonChecked(hWnd, ACCMON_AUTO_VIEW) == BST_CHECKED)
            o->uOptions |= ACCMON_OPT_AUTO_VIEW;
        else
            o->uOptions &= ~static_cast<uint32_t>(ACCMON_OPT_AUTO_VIEW);
        ApplyMonitoredAccounts();
        break;
    }
    case ACCMON_AUTO_VIEW: EnableSetupButtons(hWnd, true); break;
    case ACCMON_FILL_ALERTS: SetFillAlerts(hWnd, IsDlgButtonChecked(hWnd, ACCMON_FILL_ALERTS) == BST_CHECKED); break;
    case 6020:
    case 9007:
        if (!ExportAccountMonitorTables(hWnd))
            ShowMessageBox(g_Host.hFrame, "Error Opening Export File", "File Creation Error", MB_OK);
        break;
    case 5574: PrintAccountMonitorTables(hWnd); break;
    case 5303:
        if (g_Host.pfnPrintDialog)
            g_Host.pfnPrintDialog(hWnd);
        break;
    case 6861:
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        break;
    case 102:
    case 4012: EditTabColors(hWnd, CurrentTab(hWnd)); break;
    case 8781: {
        const int nTab = CurrentTab(hWnd);
        // Excludes both "no tab selected" (-1) and the Setup tab, which has no columns to set up.
        if (nTab >= 0 && nTab < ACCMON_SETUP_TAB)
            OnTableCommand(hWnd, g_AccMonTabs[nTab].nTableId, 10900);
        break;
    }
    default: break;
    }
}

void OnSort(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    const int nTableId = static_cast<int>(lParam);
    for (const AccMonTab& tab : g_AccMonTabs) {
        if (tab.nTableId != nTableId)
            continue;
        // A tab whose own field is 0 uses the high word of wParam instead. For a sort started by a
        // header double click that word is 0 as well. The result goes to SortTabTable as the
        // fallback field, with nSortSecondary as the tie field.
        const int nPrimary = tab.nSortPrimary ? tab.nSortPrimary : HIWORD(wParam);
        SortTabTable(hWnd, nTableId, LOWORD(wParam), tab.nSortSecondary, nPrimary);
        return;
    }
}

// Enter moves the focused list's selected line to the other list; Insert and Delete are
// swallowed.
bool SpecialKey(HWND hWnd, UINT uMsg, WPARAM wParam)
{
    if (uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN)
        return false;
    // Returning true ends the handling in AccountMonitorProc, so these keys never get to
    // DefViewProc.
    if (wParam == VK_INSERT || wParam == VK_DELETE)
        return true;
    if (wParam != VK_RETURN)
        return false;
    HWND hFocus = GetFocus();
    // Enter is taken only while one of the two account lists has the focus; elsewhere it keeps its
    // ordinary meaning.
    if (hFocus == GetDlgItem(hWnd, ACCMON_LIST_AVAILABLE))
        MoveSelectedAccount(hWnd, ACCMON_LIST_AVAILABLE, ACCMON_LIST_VIEWED);
    else if (hFocus == GetDlgItem(hWnd, ACCMON_LIST_VIEWED))
        MoveSelectedAccount(hWnd, ACCMON_LIST_VIEWED, ACCMON_LIST_AVAILABLE);
    else
        return false;
    return true;
}

} // namespace

// Gives null once the window is gone, even if the stored handle was not cleared. Callers test for
// that rather than keep a handle of their own.
HWND AccountMonitorWindow() { return s_hWnd && IsWindow(s_hWnd) ? s_hWnd : nullptr; }

void BuildAccMonTableMenu(tdWinTableRec* t, int nTableId, HWND hView)
{
    if (!t)
        return;
    WtClearMenu(t);
    AddAccMonTableItems(t, nTableId, 0, hView);
}

// Appends to whatever the menu already holds, so callers can put their own entries first. Bit 0x2
// of nFlags greys "Switch To Account" and 0x4 skips the column renaming at the end; the order
// tables also pass the flags on to AddAccMonOrderItems.
void AddAccMonTableItems(tdWinTableRec* t, int nTableId, int nFlags, HWND hView)
{
    if (!t)
        return;
    // A free-floating window can hide its menu bar from here.
    if (g_Host.bFreeWindows) {
        WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
        WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    }
    const bool bPnL = nTableId == ACCMON_TABLE_PL_ACCOUNT || nTableId == ACCMON_TABLE_PL_POSITION;
    if (nTableId == ACCMON_TABLE_ORDERS || nTableId == ACCMON_TABLE_PENDING)
        AddAccMonOrderItems(t, nFlags);
    if (nTableId == ACCMON_TABLE_OPEN)
        WtAddMenuItem(t, 0, MF_STRING, ACCMON_ORDER_TICKET, "Order Ticket");
    if (nTableId != ACCMON_DETAILS_TABLE)
        WtAddMenuItem(t, 0, MF_STRING, 8836, "Order Details");
    // The Avg. Price and Order Details rows name no account to switch to.
    const bool bNoAccount = (nFlags & 0x2) || nTableId == ACCMON_TABLE_AVGPRICE || nTableId == ACCMON_DETAILS_TABLE;
    // Greyed rather than left out, so the entries after it keep their places in all the menus.
    WtAddMenuItem(t, 0, MF_STRING | (bNoAccount ? MF_GRAYED : 0), 9076, "Switch To Account");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 9017, "Print Table Contents");
    WtAddMenuItem(t, 0, MF_STRING, 6524, "Copy Table To Clipboard");
    // The id given to a popup entry is the parent id for the entries that belong in it, so it must
    // be added before them. 10002 works the same way.
    WtAddMenuItem(t, 0, MF_POPUP, 10001, "View...");
    WtAddMenuItem(t, 10001, MF_STRING, 5641, "Chart");
    WtAddMenuItem(t, 10001, MF_STRING, 5642, "Level II");
    WtAddMenuItem(t, 10001, MF_STRING, 5640, "News");
    WtAddMenuItem(t, 10001, MF_STRING, 2006, "Option Analysis");
    WtAddMenuItem(t, 10001, MF_STRING, 5639, "Quick Quote");
    // The doubled ampersand shows as one; a single one would underline the next letter.
    WtAddMenuItem(t, 10001, MF_STRING, 5643, "Time&&Sales");
    WtAddMenuItem(t, 0, MF_STRING, 5995, "Link To Group");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_POPUP, 10002, "Setup ...");
    WtAddMenuItem(t, 10002, MF_STRING, 10900, "Columns");
    WtAddMenuItem(t, 10002, MF_STRING, 5550, "Colors");
    WtAddMenuItem(t, 10002, MF_STRING, 10903, "Export...");
    WtAddMenuItem(t, 10002, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 10002, MF_STRING, 10401, "Autosize");
    if (nTableId == ACCMON_TABLE_OPEN || bPnL)
        WtAddMenuItem(t, 10002, MF_STRING, 4013, "StatusBar");
    WtAddMenuItem(t, 0, MF_STRING, 10904, "Export to File");
    if (nFlags & 0x4)
        return;
    RenameAccMonColumns(t, nTableId, g_Host.nInstallType);
    if (hView && g_Host.bFreeWindows && RenamesShareColumn(g_Host.nInstallType))
        ShowViewMenuBar(hView);
}

// Decides two things: which install types get the "Quantity" heading, and for which ones a
// free-floating window has its menu bar shown when the menu is built.
bool RenamesShareColumn(int n)
{
    return n == 3 || n == 120 || n == 125 || n == 137 || n == 140;
}

void RenameAccMonColumns(tdWinTableRec* t, int nTableId, int nInstallType)
{
    // Columns are found by field number because the user can rearrange them. A table without the
    // field is left alone, and the result tells the caller so.
    auto Rename = [t](int nField, const char* pszText) {
        const int nCol = WtFindColumn(t, nField, 0);
        if (nCol >= 0)
            WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>(pszText), 0);
        return nCol >= 0;
    };
    const int n = nInstallType;
    const bool bQuantity = RenamesShareColumn(n);
    // Only one column becomes "Quantity": field 1024 gets the heading when the table has no field
    // 1099. Type 3 therefore gets "Quantity" and "Display Qty", type 99 just "Display Qty", and
    // type 1 neither.
    if (bQuantity && !Rename(1099, "Quantity"))
        Rename(1024, "Quantity");
    if (bQuantity || n == 99)
        Rename(1154, "Display Qty");
    if (nTableId == ACCMON_TABLE_AVGPRICE && n != 1) {
        Rename(1188, "User");
        Rename(1187, "Action");
    }
}

bool ReadAccSumSettingsFile(const char* pszFile, tdViewParamsRec* pParams, tdViewSettingsRec* pSettings)
{
    FILE* f = pszFile ? fopen(pszFile, "rb") : nullptr;
    // The file can be open even though an output pointer is null, so it is closed on this path
    // too.
    if (!f || !pParams || !pSettings) {
        if (f)
            fclose(f);
        return false;
    }
    tdViewParamsRec p;
    tdViewSettingsRec s;
    // Both records must be read in full before either output is touched, so the caller never ends
    // up with new parameters beside old settings. Bytes after the second record are ignored.
    const bool bRead = fread(&p, 1, sizeof p, f) == sizeof p && fread(&s, 1, sizeof s, f) == sizeof s;
    fclose(f);
    if (bRead) {
        *pParams = p;
        *pSettings = s;
    }
    return bRead;
}

// Rebuilds the Setup page from the applied state: accounts without ACCF_LISTED are left out and
// ACCF_VIEWED picks the list. It also runs each time the Setup tab is selected, so moves that were
// not applied are dropped by switching away and back.
void FillSetupAccountLists(HWND hWnd)
{
    if (!hWnd)
        return;
    SendDlgItemMessageA(hWnd, ACCMON_LIST_AVAILABLE, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(hWnd, ACCMON_LIST_VIEWED, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < AccountTableCount(); ++i) {
        const AccountEntry* e = AccountAt(i);
        if (!e || !(e->flags & ACCF_LISTED))
            continue;
        const int nList = (e->flags & ACCF_VIEWED) ? ACCMON_LIST_VIEWED : ACCMON_LIST_AVAILABLE;
        SendDlgItemMessageA(hWnd, nList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e->displayName));
    }
    CheckDlgButton(hWnd, ACCMON_AUTO_VIEW, (AccMonOptions()->uOptions & ACCMON_OPT_AUTO_VIEW) ? BST_CHECKED : BST_UNCHECKED);
    EnableSetupButtons(hWnd, false);
}

// Makes the account flags and the monitored data follow the "Accounts to View" list. An account
// whose flag already agrees with the list is not touched, so pressing Apply without a change
// refills nothing. The account pointer is fetched again after the store's calls, which may move
// the table.
void ApplyMonitoredAccounts()
{
    HWND hWnd = AccountMonitorWindow();
    if (!hWnd)
        return;
    EnableSetupButtons(hWnd, false);
    // The table tasks are stopped without saving before account data is removed or added
    // underneath them.
    StopAccountMonitorTasks(hWnd, false);
    HWND hList = GetDlgItem(hWnd, ACCMON_LIST_VIEWED);
    bool bChanged = false;
    for (int i = 0; i < AccountTableCount(); ++i) {
        AccountEntry* e = AccountAt(i);
        if (!e)
            continue;
        char szName[16];
        memcpy(szName, e->name, sizeof szName); // the table may move under the store's calls
        // A start index of -1 searches the whole list. The display name is compared because that
        // is the text the list was filled with; the store's calls use the plain name.
        const bool bListed = SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(e->displayName)) != LB_ERR;
        if (!bListed && (e->flags & ACCF_VIEWED)) {
            // The account is marked as no longer viewed before AddAccToMonitor is told to take it
            // out, so code run by that call already sees the new state.
            e->flags &= ~(ACCF_VIEWED | ACCF_MONITOR_PENDING);
            const int n = AddAccToMonitor(szName, false, false);
            // With result 3 the account's data is not cleaned here and the pending flag is left as
            // the call made it.
            if (n != 3 && (e = AccountAt(i)) != nullptr) {
                e->flags &= ~ACCF_MONITOR_PENDING;
                AS_CleanAccountData(szName);
            }
            bChanged = true;
        } else if (bListed && !(e->flags & ACCF_VIEWED) && (e->flags & ACCF_LISTED)) {
            e->flags &= ~ACCF_MONITOR_PENDING;
            // Old data is cleaned out before the account is added again, so that its rows do not
            // start from earlier leftovers.
            AS_CleanAccountData(szName);
            if ((e = AccountAt(i)) == nullptr)
                continue;
            e->flags |= ACCF_VIEWED;
            const int n = AddAccToMonitor(szName, true, false);
            if ((e = AccountAt(i)) != nullptr) {
                // A result of 1 means there is nothing left to wait for; any other keeps the
                // account marked as pending while it is already flagged as viewed.
                if (n == 1)
                    e->flags &= ~ACCF_MONITOR_PENDING;
                else
                    e->flags |= ACCF_MONITOR_PENDING;
            }
            bChanged = true;
        }
    }
    // One refill after the loop covers all the changes together.
    if (bChanged)
        RefillAccountMonitorRows(hWnd);
}

void SetAccountMonitorCaption()
{
    HWND hWnd = AccountMonitorWindow();
    if (!hWnd)
        return;
    char sz[96];
    snprintf(sz, sizeof sz, "Account Monitor (Current Acct: %s)", GetLoginAccount() ? GetLoginAccount() : "");
    SetWindowTextA(hWnd, sz);
}

void LayoutAccountMonitor(HWND hWnd, int cx, int cy)
{
    HWND hTab = TabOf(hWnd);
    if (!hTab)
        return;
    RECT rc;
    // A size of 0 or -1 keeps the tab control as it is and only places its contents again.
    // Otherwise it is made 5 pixels smaller than the given size, so 800 by 600 gives 795 by 595,
    // and never negative.
    if (cx != 0 && cx != -1 && cy != 0 && cy != -1) {
        SetWindowPos(hTab, nullptr, 0, 0, cx - 5 > 0 ? cx - 5 : 0, cy - 5 > 0 ? cy - 5 : 0, SWP_NOZORDER | SWP_NOMOVE);
    }
    GetClientRect(hWnd, &rc);
    RECT rcTab;
    GetWindowRect(hTab, &rcTab);
    // Converts both corners from screen to client coordinates, since MoveWindow places children
    // relative to the parent's client area. TCM_ADJUSTRECT then shrinks the rectangle to the part
    // below the tab captions.
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rcTab), 2);
    SendMessageA(hTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rcTab));
    const int w = rcTab.right - rcTab.left, h = rcTab.bottom - rcTab.top;
    const int nTab = CurrentTab(hWnd);
    // The status bar shows under the two P&L tables only; those from the P&L account summary on
    // give up its height.
    int s = 0;
    HWND hStatus = g_hAccMonStatusBar && GetParent(g_hAccMonStatusBar) == hTab ? g_hAccMonStatusBar : nullptr;
    const bool bPnLTab = nTab == 2 || nTab == 3;
    if (hStatus) {
        // The bar is also hidden when its own layout call returns false, and then s stays 0 and
        // the tables get the full height.
        if (bPnLTab && LayoutAccMonStatusBar(hStatus)) {
            RECT rcBar;
            GetWindowRect(hStatus, &rcBar);
            s = rcBar.bottom - rcBar.top;
        } else {
            ShowWindow(hStatus, SW_HIDE);
        }
    }
    for (int i = 0; i < ACCMON_SETUP_TAB; ++i) {
        HWND hTable = GetDlgItem(hWnd, g_AccMonTabs[i].nTableId);
        if (!hTable)
            continue;
        // With h = 500 and a bar 20 high, tables 0 and 1 get 480 and those from index 2 on get
        // 460. The tables after the P&L pair are shortened too, but when one of them is selected s
        // is 0, because changing tabs lays the window out again.
        const int cyTable = h - 20 - (i >= 2 ? s : 0);
        MoveWindow(hTable, rcTab.left + 5, rcTab.top + 5, w - 20 > 0 ? w - 20 : 0, cyTable > 0 ? cyTable : 0, TRUE);
        // Tables and tab control are siblings, so the table is raised to keep the tab control from
        // covering it.
        SetWindowPos(hTable, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(hTable, i == nTab ? SW_SHOW : SW_HIDE);
    }
    // The Setup controls are only placed here; showing and hiding them is left to
    // ShowSetupControls.
    if (nTab == ACCMON_SETUP_TAB) {
        for (const AccMonSetupRect& r : g_AccMonSetupRects) {
            HWND hCtl = GetDlgItem(hWnd, r.nId);
            MoveWindow(hCtl, r.x, r.y, r.cx, r.cy, TRUE);
            SetWindowPos(hCtl, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
    }
}

// Switches which controls are visible, but not where they are. The TCN_SELCHANGE handler follows
// it with a new layout, which the status bar and the Setup controls need.
void ShowAccountMonitorTab(HWND hWnd)
{
    const int nTab = CurrentTab(hWnd);
    const bool bSetup = nTab == ACCMON_SETUP_TAB;
    if (bSetup) {
        FillSetupAccountLists(hWnd);
        ShowToolBarControls(false);
    } else {
        ShowToolBarControls(true);
        if (g_Host.pfnSwitchToolBarToWindow && nTab >= 0)
            g_Host.pfnSwitchToolBarToWindow(hWnd, ACCMON_TYPE, TableOf(hWnd, g_AccMonTabs[nTab].nTableId), 0);
    }
    EnableSetupMenuItems(hWnd, !bSetup);
    for (int i = 0; i < ACCMON_SETUP_TAB; ++i)
        ShowWindow(GetDlgItem(hWnd, g_AccMonTabs[i].nTableId), i == nTab ? SW_SHOW : SW_HIDE);
    ShowSetupControls(hWnd, bSetup);
}

void SortTabTable(HWND hWnd, int nTableId, int nColumn, int nTieField, int nFallbackField)
{
    tdWinTableRec* t = TableOf(hWnd, nTableId);
    // A table with state bit 0x4 set ignores the request and keeps its recorded direction.
    if (!t || (t->stateFlags & 0x4))
        return;
    AccMonSortRec* pSort = nullptr;
    for (AccMonSortRec& s : AccMonOptions()->aSort)
        if (s.nTableId == nTableId) {
            pSort = &s;
            break;
        }
    // A table that claimed no record in InitAccountMonitorTable cannot be sorted this way, since
    // its direction has nowhere to be kept.
    if (!pSort)
        return;
    const int nFirst = nColumn > 0 ? nColumn : 0;
    int nSecond = WtFindColumn(t, nTieField, 0);
    // Sorting by the same column twice would leave ties unresolved. If column 2 was clicked and
    // the tie field is also column 2, the fallback field is used; a field the table does not have
    // ends up as column 0.
    if (nSecond == nFirst)
        nSecond = WtFindColumn(t, nFallbackField, 0);
    if (nSecond < 0)
        nSecond = 0;
    // The first sort after the window opened is ascending, then the direction alternates.
    pSort->nDirection = pSort->nDirection == 1 ? -1 : 1;
    pSort->nSortKey = 0;
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_RUNSORT, 0);
    SetSortColumns(t, nFirst, nSecond, pSort->nDirection < 0);
}

// Stops the tasks of all the tables. With bSave, as OnDestroy passes it, each table also writes
// the settings file that InitAccountMonitorTable loads.
void StopAccountMonitorTasks(HWND hWnd, bool bSave)
{
    if (!hWnd)
        return;
    for (const AccMonTab& tab : g_AccMonTabs) {
        if (!tab.nTableId)
            continue;
        tdWinTableRec* t = KillKdWinTblTask(hWnd, tab.nTableId);
        if (t && bSave)
            WtSaveSettings(t, tab.pszSettings, 3);
    }
}

// Empties the window's state without closing it: quote subscriptions end, tasks stop unsaved and
// the totals go to zero with their flags set. The account lists are cleared only on request, and
// the accounts' flags are not changed.
void ResetAccountMonitorWindow(bool bClearLists)
{
    HWND hWnd = AccountMonitorWindow();
    if (!hWnd)
        return;
    if (bClearLists) {
        SendDlgItemMessageA(hWnd, ACCMON_LIST_AVAILABLE, LB_RESETCONTENT, 0, 0);
        SendDlgItemMessageA(hWnd, ACCMON_LIST_VIEWED, LB_RESETCONTENT, 0, 0);
    }
    for (const AccMonTab& tab : g_AccMonTabs)
        if (tab.nTableId)
            UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(GetDlgItem(hWnd, tab.nTableId)));
    StopAccountMonitorTasks(hWnd, false);
    ClearAccMonTotals();
}

// Writes the tables to one text file in the current directory. Gives 1 on success and 0 when the
// local time or the file is not available, which OnCommand reports to the user.
int ExportAccountMonitorTables(HWND hWnd)
{
    time_t now = time(nullptr);
    struct tm* pTm = localtime(&now);
    if (!pTm)
        return 0;
    char szFile[64];
    // The parts are plain numbers without leading zeros: 09:07:02 gives 9 * 10000 + 7 * 100 + 2 =
    // 90702, so a morning name is one digit shorter than an afternoon one.
    snprintf(szFile, sizeof szFile, "%ld%ldEx.csv", (long)((pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday),
             (long)(pTm->tm_hour * 10000 + pTm->tm_min * 100 + pTm->tm_sec));
    // Opened for appending, so a second export within the same second is added to the file instead
    // of replacing it.
    FILE* f = fopen(szFile, "a");
    if (!f)
        return 0;
    // The text from asctime already ends with a line break, so the format has none.
    fprintf(f, "Local Machine Time : %s", asctime(pTm));
    fprintf(f, "User :%s\n", GetLoginUser() ? GetLoginUser() : "");
    fprintf(f, "Accounts to View: ");
    HWND hList = GetDlgItem(hWnd, ACCMON_LIST_VIEWED);
    const int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[64];
        // A name too long for the buffer is left out of the line; reading it would overrun sz.
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= (LRESULT)sizeof sz)
            continue;
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        fprintf(f, ",%s", UnformatDottedName(sz));
    }
    fprintf(f, "\n\n");
    for (const AccMonTab& tab : g_AccMonTabs) {
        // Written for the Setup tab as well, which then has a caption and no table below it.
        fprintf(f, "%s\n\n", tab.pszCaption);
        if (tdWinTableRec* t = TableOf(hWnd, tab.nTableId)) {
            // The table library gets both the stream and the file name, so the text printed so far
            // is pushed out first to keep it ahead of the table.
            fflush(f);
            WtExportText(t, f, szFile);
        }
    }
    fclose(f);
    return 1;
}

// Cases that break go on to DefViewProc, those that return end the message here. The z-order
// tracking sees every message first, then SpecialKey may swallow a key before the switch.
LRESULT CALLBACK AccountMonitorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    if (SpecialKey(hWnd, uMsg, wParam))
        return 0;
    switch (uMsg) {
    case WM_CREATE: OnCreate(hWnd); break;
    case WM_INITDIALOG: OnInitDialog(hWnd); return TRUE;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_SIZE:
        // Tested on the whole lParam, because split into words -1 would read as a size of 65535 by
        // 65535.
        if (lParam == -1) {
            LayoutAccountMonitor(hWnd, -1, -1);
            return 0;
        }
        LayoutAccountMonitor(hWnd, LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
        // Losing activation needs only the default handling; gaining it updates the tool bar and
        // runs the one-time resize.
        if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
            break;
        OnActivate(hWnd, uMsg, wParam, lParam);
        GrowOnce(hWnd);
        break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* p = reinterpret_cast<MINMAXINFO*>(lParam);
        p->ptMinTrackSize.x = 320;
        p->ptMinTrackSize.y = 405;
        return 0;
    }
    case WM_DRAWITEM: DrawTab(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: {
        const NMHDR* p = reinterpret_cast<const NMHDR*>(lParam);
        if (p && p->idFrom == ACCMON_TAB && p->code == TCN_SELCHANGE) {
            ShowAccountMonitorTab(hWnd);
            // The status bar's visibility, the height it takes from the tables and the Setup
            // positions all depend on the selected tab, so the layout has to follow.
            SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, -1);
            return 0;
        }
        break;
    }
    case WM_RBUTTONDOWN:
        if (!g_Host.bFreeWindows)
            break;
        OnRightButton(hWnd, lParam);
        return 0;
    case WM_COMMAND:
        // The host gets commands first, and one that it handles does not reach OnCommand.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam))
            return 0;
        OnCommand(hWnd, wParam, lParam);
        return 0;
    case UM_ACCMON_SORT: OnSort(hWnd, wParam, lParam); return 0;
    case 5044: EditTabColors(hWnd, CurrentTab(hWnd)); return 0;
    case 5053: SetAccMonTabFont(hWnd, CurrentTab(hWnd), reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case UM_ACCMON_STATUSITEMS: RebuildStatusTotalsBar(hWnd); return 0;
    case 5096:
        // Keeps the saved files from being overwritten when the window has no records to save
        // from.
        if (HasViewRecords(hWnd)) {
            SaveAccSumSettings(hWnd);
            SaveAccMonSettings();
        }
        return 0;
    case 5856:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

BOOL(WINAPI* g_pfnAccMonPrintDlg)(void* pPrintDlgA) = nullptr;

int PrintAccountMonitorTables(HWND hWnd)
{
    if (!hWnd || !IsWindow(hWnd))
        return 0;
    time_t now = time(nullptr);
    const std::string header = PageTablePrintHeader(GetLoginDomain(), *localtime(&now));
    // Holds the titles by value, so they last until PrintTitledTables returns. The Setup row gives
    // no table and is left out.
    std::vector<std::pair<tdWinTableRec*, std::string>> tables;
    for (const AccMonTab& tab : g_AccMonTabs)
        if (tdWinTableRec* t = TableOf(hWnd, tab.nTableId))
            tables.push_back({t, header + "\n" + tab.pszCaption});
    return PrintTitledTables(hWnd, tables, PD_USEDEVMODECOPIESANDCOLLATE, g_pfnAccMonPrintDlg);
}

// Keeps to a single window: an open one is brought to the front and returned. A free-floating
// window is raised directly, while an MDI child has to be activated through its client window so
// that the frame follows.
HWND OpenAccountMonitor(HWND hFrame, int, void*)
{
    if (HWND h = AccountMonitorWindow()) {
        HWND hClient = g_Host.bFreeWindows ? nullptr : GetParent(h);
        if (hClient)
            SendMessageA(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else
            BringWindowToTop(h);
        return h;
    }
    HWND hWnd = OpenMonitorView(ACCMON_VIEW, hFrame, reinterpret_cast<WNDPROC>(AccountMonitorProc), nullptr);
    if (!hWnd)
        return nullptr;
    // A new window comes up in front of the others.
    if (g_Host.bFreeWindows)
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    else if (HWND hClient = GetParent(hWnd))
        SendMessageA(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    return hWnd;
}
