// The Account Monitor window (view 8807, window type 30): a tab control (8822) over six tables
// (Open Positions, Pending Orders, the two P&L trees, Orders, Avg. Price) and the Setup page that
// chooses the viewed accounts; and the order and account events that fill its tables.
// Dependency rule: includes <windows.h>, the links' records and monitor headers; never frame
// headers (the frame registers the opener and hands the events over).
#ifndef KD_MONITOR_ACCOUNTMONITORWINDOW_H
#define KD_MONITOR_ACCOUNTMONITORWINDOW_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "links/AccountDb.h"
#include "orders/TradeRecords.h"
#include "toolkit/ViewRecords.h"

struct tdOrderRowCommon;

enum {
    ACCMON_VIEW = 8807, ACCMON_TYPE = 30, ACCMON_TAB = 8822,
    ACCMON_TABLE_OPEN = 8812, ACCMON_TABLE_PENDING = 5957, ACCMON_TABLE_PL_ACCOUNT = 8811,
    ACCMON_TABLE_PL_POSITION = 8819, ACCMON_TABLE_ORDERS = 6527, ACCMON_TABLE_AVGPRICE = 6523,
    ACCMON_LIST_AVAILABLE = 8826, ACCMON_LIST_VIEWED = 8827, ACCMON_MOVE_RIGHT = 8828,
    ACCMON_MOVE_LEFT = 8829, ACCMON_MOVE_ALL_LEFT = 8834, ACCMON_RESET = 8830, ACCMON_APPLY = 8831,
    ACCMON_AUTO_VIEW = 8832, ACCMON_FILL_ALERTS = 8840,
    ACCMON_TAB_COUNT = 7, ACCMON_SETUP_TAB = 6,
    UM_ACCMON_SORT = 1038,
    UM_ACCMON_STATUSITEMS = 1034, // the status-bar items changed: rebuild the list and lay out
};

// One row of the tab table.
struct AccMonTab {
    const char* pszCaption;    // the tab's text, blanks kept
    int nTableId;              // 0 for the Setup page
    const char* pszSettings;   // the table's ".def" file
    const char* pszLayout;     // its column layout file, or null
    int nSortPrimary, nSortSecondary; // the field pair of a header sort (0: the clicked field)
};
extern const AccMonTab g_AccMonTabs[ACCMON_TAB_COUNT];
// The Setup page's controls, ended by 0.
extern const int g_anAccMonSetupControls[13];
// The Setup page's client rectangles (x, y, width, height) by control.
struct AccMonSetupRect {
    int nId, x, y, cx, cy;
};
extern const AccMonSetupRect g_AccMonSetupRects[12];

struct tdWinTableRec;
struct tdColorSetupRec;
// A tab's colours: its colour file, the entries it holds, and the entries that colour the
// selection (text and background), the grid line and the focus rectangle (text).
struct AccMonTabColors {
    const char* pszFile;
    int nCount;
    int nSelection, nGrid, nFocus;
};
const AccMonTabColors* AccMonTabColorsOf(int nTab);
// The built-in colours of the tables: black on white, gains green and losses red, the long and
// short sides blue and red, the group rows grey.
void AccMonBuiltInColors(tdViewParamsRec* p);
// The tab's default colour set (the built-in colours until a colour file is loaded into it).
tdViewParamsRec* AccMonDefaultColors(int nTab);
// The default set, then the table's entries 0 to min(nCount, 40) - 1 (one it cannot give: black
// on white) and its selection, grid and focus colours into the tab's role entries.
void CaptureTabColors(tdWinTableRec* pTable, tdViewParamsRec* pSet, int nCount, int nTab);
// With saved settings, the role colours from the table's own entries; otherwise the tab's colour
// file into its default set, onto the table, with the set's font and role colours. Repaints.
void ApplyTabColors(HWND hWnd, int nTab, bool bSettingsLoaded);
// The tab's colour file with the given set onto the table, its font and role colours.
void ApplyColorSet(HWND hWnd, int nTab, const tdViewParamsRec* pSet);
// The colour dialogs over the tab table's colours; on OK the result becomes the window's block
// and the table's colours. 1 on OK, 0 otherwise or for a tab without a table.
int EditTabColors(HWND hWnd, int nTab);
// The colour set-up request of the P&L tabs ("plsum.tab").
const tdColorSetupRec* InitPnLColorDescriptor();
// A font record (weight 400 or 700, a face and a height) as the tab table's font; -1 otherwise.
int SetAccMonTabFont(HWND hWnd, int nTab, const LOGFONTA* pFont);

// The Orders table's order items: added to its popup menu (the cancel-all ones unless the
// Portfolio window hides them), their states set for the focus row as the menu opens, and their
// commands run (true for an order item, handled or refused).
// Flag 0x10 (a desk route's order) names the first item "Amend".
void AddAccMonOrderItems(tdWinTableRec* pTable, int nFlags = 0);
void EnableAccMonOrderItems(tdWinTableRec* pTable);
bool RunAccMonOrderCommand(HWND hWnd, tdWinTableRec* pTable, int nCommand);

// Order tickets from rows: the order-ticket menu list's entries take the ids from 100 on, "Order
// Ticket" (1217) opens the Level II window.
enum { ACCMON_TICKET_MENU_FIRST = 100, ACCMON_ORDER_TICKET = 1217 };
// The table's popup menu: with flag 0x8 (or flags exactly 0x70) first an entry per place of the
// order-ticket menu list (at most 31 characters, "OT Menu Setup" last) and a separator, then the
// table's own items.
void BuildTicketPopupMenu(HWND hWnd, tdWinTableRec* pTable, int nTableId, int nFlags);
// A ticket for a known symbol from an order-ticket menu entry (its text read from the table's
// menu) or "Order Ticket": the form takes the symbol, the ask + 0.02, route "INCA", |quantity|,
// the stage text (19 characters), the action, the account and (when >= 0) the leaves. True when
// a ticket or window was opened. The form also goes to pFormOut when given.
struct tdOrderFormRec;
bool OpenTicketFromRow(tdWinTableRec* pTable, const char* pszSymbol, int nQuantity, int nMenuId, const char* pszStage,
                       const char* pszAccount, int nAction, int nExtra, int nTicketFlags, tdOrderFormRec* pFormOut);
// The same from the Pending Orders row of the table's notification: its symbol, shares, order
// number as the stage text, account, action, non-working leaves, and its route bits as the
// ticket flags.
bool OpenTicketFromPendingRow(tdWinTableRec* pTable, int nMenuId, tdOrderFormRec* pFormOut);

// A click on the Strategy cell (field 1032) of the Pending Orders or Orders table: a pair order
// opens the pairs window (Pending Orders stop there), then the algorithm view of the order's
// strategy text opens for viewing. True when the click was on a Strategy cell.
bool ClickStrategyCell(HWND hWnd, tdWinTableRec* pTable, int nTableId);
// The Strategy cell's action for an order row: a pair order opens the pairs window; an order with
// algorithm data (a pending row's own text, else the store's) opens the algorithm view of its
// strategy. Nothing for a row without a strategy.
void ShowOrderRowStrategy(HWND hWnd, const tdOrderRowCommon& row, bool bPending, const char* pszOwnText);
// "Extended Order Data" of an order row: the view of a type 9 order's parameters (pszText);
// otherwise, or when the view cannot load, the warning that it cannot be displayed.
void ShowOrderRowExtendedData(HWND hWnd, const tdOrderRowCommon& row, const char* pszText);

// The opener of window type 30: the shown window, or null.
HWND OpenAccountMonitor(HWND hFrame, int nKind, void* pArg);
LRESULT CALLBACK AccountMonitorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The one Account Monitor while it exists.
HWND AccountMonitorWindow();
// "Link To Group" in the menu of the window's table (the Account Monitor's or Order Details')
// names the window's group and is checked while it has one.
void ShowLinkGroupCaption(HWND hWnd, int nTableId);
// A focus move in one of those tables: the symbol of the row the focus went to, to the window's
// link group (a move the user made, by keyboard or mouse).
void HandRowToLinkGroup(HWND hWnd, int nTableId);
// The popup menu items of a table of the window (and of Order Details, 8809): the view hand-off,
// "Order Details", "Switch To Account" in the P&L tables, copy, print and the column set-up.
// With the table's view window given, a free-floating window of the installation types that
// rename the shares column (3, 120, 125, 137, 140) gets its own menu bar switched on.
struct tdWinTableRec;
void BuildAccMonTableMenu(tdWinTableRec* pTable, int nTableId, HWND hView = nullptr);
// The table's own items, added to what its menu holds.
void AddAccMonTableItems(tdWinTableRec* pTable, int nTableId, int nFlags = 0, HWND hView = nullptr);
// The column headers some installation types give the tables: "Quantity" for the shares,
// "Display Qty", and "User" / "Action" on the Avg. Price table (other types than 1).
void RenameAccMonColumns(tdWinTableRec* pTable, int nTableId, int nInstallType);
// The installation types that head the shares column "Quantity".
bool RenamesShareColumn(int nInstallType);
// Right button released in Pending Orders or Orders: the menu built again for the row under the
// cursor with the order's route bits as flags (Pending Orders: ORed with 0x40, so that a desk
// order without desk label gets the order-ticket entries first); without a row, the cancel-all items placed again.
void RebuildOrderRowMenu(HWND hWnd, tdWinTableRec* pTable, int nTableId);
// "AccSum.cfg": the 792-byte parameter block, then the 228-byte settings record. True when both
// were read; a missing or short file leaves both blocks as they were.
struct tdViewParamsRec;
struct tdViewSettingsRec;
bool ReadAccSumSettingsFile(const char* pszFile, tdViewParamsRec* pParams, tdViewSettingsRec* pSettings);

// The control bar's controls that the Setup tab hides (5498 colour button, 155 font, 6128 style),
// shown or hidden by the frame.
extern void (*g_pfnAccMonShowToolBarControl)(int nId, bool bShow);

// ---- Setup ----
void FillSetupAccountLists(HWND hWnd);
void ApplyMonitoredAccounts();
void SetAccountMonitorCaption();
void LayoutAccountMonitor(HWND hWnd, int cx, int cy);
void ShowAccountMonitorTab(HWND hWnd);
// Header sort of a tab table: the clicked column first; the direction alternates per call.
void SortTabTable(HWND hWnd, int nTableId, int nColumn, int nTieField, int nFallbackField);
// Empties the window's tables of their tasks and totals; optionally the Setup lists too.
void StopAccountMonitorTasks(HWND hWnd, bool bSave);
void ResetAccountMonitorWindow(bool bClearLists);
// "Print Tables" (5574): the print dialog once, then each tab's table titled with the login's
// domain, today's date and the tab's caption; the tables printed (0 when cancelled). The table
// menus' "Print Table Contents" (9017) prints that table under the user's name and the date.
int PrintAccountMonitorTables(HWND hWnd);
// The print dialog of PrintAccountMonitorTables (the system's while null; tests put theirs).
extern BOOL(WINAPI* g_pfnAccMonPrintDlg)(void* pPrintDlgA);
// Appends the window's tables as text to "%ld%ldEx.csv" (date and time of the clock); 1, or 0
// when the file cannot be opened.
int ExportAccountMonitorTables(HWND hWnd);

// ---- order and account events ----
// One order event of a viewed account into Pending Orders and Orders: 1 taken, 0 otherwise.
int AddToPendRec(HWND hWnd, const tdBigTradeRec* pTrade, int nIgnored, int bQuiet, int nIgnored2, int nMode);
// The order's strategy text (and in Pending Orders its algorithm text) from the order store into
// its rows, through the route's desk label rule (the links' refresh after an order update).
void RefreshOrderStrategyCells(const char* pszOrderNo);
// A position record of a viewed account into Open Positions (both holding periods): 1 or 0.
int AddOpenPositionEvent(HWND hWnd, const tdDbPositionRec* pRecord);
// The order event as the links report it: nValue the message type (853, 857, else 0) with
// 0x10000 for an 853 correction.
void OnAccountMonitorPending(const tdBigTradeRec* pTrade, int nValue);
// An execution (853, 857) into the account's position row (its detail row in the account table)
// and the P&L trees: 0, or -1 without a record, a symbol or a quantity.
int AddExecutionToPositions(const tdBigTradeRec* pTrade);
// The position row under its account in 8811 (the account row made when missing) and under its
// underlying and kind in 8819, each with its quote task: 0, or -1.
struct ACCMONAGGREC;
int AddPositionRow(HWND hWnd, ACCMONAGGREC* pRow);
// The quote task of the P&L trees' position rows: revalues the detail row and rolls the change
// into the parent rows.
int __cdecl FillPnLSummaryRows(intptr_t nTableWnd, int nIgnored, int nRow, int nSymbol);
// "Print Table Contents" of a monitor table (the Account Monitor's tabs, Order Details): the
// table under the user's name and today's date.
void PrintAccMonTable(tdWinTableRec* t);
// An account's summary row rebuilt from its server blocks (its change into the account totals)
// and its "Intraday Shares" into its row of 8811, the row made when missing. An account that is
// not viewed loses its monitor-pending bit only; without a window the summary row is rebuilt
// only while the P&L figures are the server's (preference 0).
void UpdateAccountSummaryRow(int nIndex);
// The viewed accounts' rows and their position rows into the trees: the count of viewed accounts.
int AddViewedAccountRows(HWND hWnd);
// Rebuilds the window's rows from the account store's SUMMARY records.
void RefillAccountMonitorRows(HWND hWnd);
// Stops the tables' tasks and refills the rows of every Account Monitor: the views examined.
int RefreshAllAccountMonitors();
// Takes a viewed account's rows out and asks the monitor server for it again.
int RemonitorAccount(const char* pszAccount);

// ---- the Order Details window (view 8808, window type 31: table 8809 of DETAILREC rows) ----
enum { ACCMON_DETAILS_VIEW = 8808, ACCMON_DETAILS_TYPE = 31, ACCMON_DETAILS_TABLE = 8809, UM_ACCMON_DETAILS_SORT = 1034 };
// Opens the window (nPlaceDefault 1: at 32, 37 sized 624 x 473), or brings the open one forward,
// filled from the SUMMARY executions of the viewed accounts when new.
// The Order Details window's state block, kept (movable, zero-filled) as its view's long data:
// the settings name its last settings load gave, then its sort state (the table, the last key
// column, the flags: bit 0 set while that column sorts descending).
struct OrderDetailsState {
    char szName[32];
    int32_t nTable;
    int32_t nKeyColumn;
    int32_t nFlags;
};
static_assert(sizeof(OrderDetailsState) == 44, "OrderDetailsState size");
static_assert(offsetof(OrderDetailsState, nTable) == 32, "OrderDetailsState.nTable");
static_assert(offsetof(OrderDetailsState, nKeyColumn) == 36, "OrderDetailsState.nKeyColumn");
static_assert(offsetof(OrderDetailsState, nFlags) == 40, "OrderDetailsState.nFlags");
// A copy of a window's state block; false when the window has none.
bool ReadOrderDetailsState(HWND hWnd, OrderDetailsState* pOut);
HWND OpenOrderDetails(HWND hFrame, int nPlaceDefault);
HWND OrderDetailsWindow();
LRESULT CALLBACK OrderDetailsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// One execution of a viewed account on top of the table: 1 taken (also without a table), 0
// without a record, a window or a viewed account.
int AddOrderDetailRow(HWND hWnd, const tdBigTradeRec* pTrade, int nIgnored);
// An Order Details row's quote task (user: the table window, key: the row): once the symbol's
// description is known, its full name and traded currency go into the row and the task drops
// itself.
int __cdecl OrderDetailQuoteTask(intptr_t nUser, int nIgnored, int nSymbol, int nRow);
// Empties the table and adds the SUMMARY executions of the viewed accounts, oldest first.
void RefreshOrderDetailsRows();
// The Order Details colour record (entries 0 to 4 the rows' colours by market, 5 the grid, 6 the
// focus frame, 7 the highlighted row), kept as the record of its name in "<name>.dat" (the name
// cut to 27 characters), version 788.
struct tdViewParamsRec;
extern tdViewParamsRec g_OrderDetailColors;
void DefaultOrderDetailColors(tdViewParamsRec* p);
// The record into p: as stored when whole and of version 788, else the built-in colours; false
// (p unchanged) when the file cannot be opened.
bool LoadOrderDetailColors(const char* pszName, tdViewParamsRec* p);
bool SaveOrderDetailColors(const char* pszName, const tdViewParamsRec* p);
// The colour record onto the window's table and every row's colour by its market.
void ApplyOrderDetailColors(HWND hWnd);
// "Setup Colors" of the Order Details window: the colour dialogs over its colour record
// ("accsumdet.tab"); on OK the record (version 788) and the table take the answer. 1 on OK.
int SetupOrderDetailColors(HWND hWnd);
// The row colour index of a market code: 0 -> 0, 15 -> 1, 13 -> 2, 14 -> 3, others 4.
int OrderDetailColorOfExchange(int nExchange);

// ---- switching the login account ----
// "Switch To Account" and the switch dialog: only an account of the server's list that may trade
// becomes the login account; any other shows "You are not allowed to trade on this account."
// and changes nothing. 1 switched, 0 not (the current account, or refused).
int SwitchToListedAccount(HWND hOwner, const char* pszAccount);
// The switch account dialog (14212) at a screen position; its end code.
INT_PTR ShowSwitchAccountDialog(HWND hOwner, int x, int y);
// The message box of a refused switch (a stand-in hook for tests: null shows the system message).
extern void (*g_pfnAccMonRefusedSwitch)(HWND hOwner);

#endif
