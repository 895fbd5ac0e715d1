// The position pages and their windows: the Closed Positions and Stake Keeper rows (STAKEWELLREC)
// built from the record store's orders with their service tasks and mark-to-market refresh; the
// Position Tracker rows (POSITRAC) of the order server's closed-trade records; the Open Positions
// rows' price updates and the symbol's position sums; the stand-alone Closed Positions (view type
// 43, dialog 13000), Order Details (45, 13001), Open Positions (47, 13003) and Order Summary (46,
// 13004) windows that take over the Portfolio window's rows; and the page switch.
// Dependency rule: includes <windows.h>, the record store's header and portfolio records; never
// frame headers (the frame registers the openers).
#ifndef KD_PORTFOLIO_POSITIONPAGES_H
#define KD_PORTFOLIO_POSITIONPAGES_H

#include <windows.h>
#include <stdint.h>
#include <stdio.h>

#include "KdfApi.h"
#include "portfolio/PositionRecs.h"

struct DETAILREC;
struct tdWinTableRec;
struct PortfolioWindowRec;

enum {
    IDD_CLOSEDPOS_WINDOW = 13000, IDD_ORDERDETAILS_WINDOW = 13001, IDD_OPENPOS_WINDOW = 13003,
    IDD_ORDERSUMMARY_WINDOW = 13004,
    PORT_TABLE_CLOSED = 6525, PORT_TABLE_STAKE = 8817, PORT_TABLE_TRACKER = 8818,
    // The colour index of a Closed Positions row with unstraddled shares (entry 0 inverted).
    CLOSEDPOS_COLOR_UNSTRADDLED = 11,
    // The Order Details window's filter commands.
    CMD_FILL_FILTER = 8608, CMD_CANCEL_FILTER = 8620,
};

// ---- Closed Positions and Stake Keeper rows ----
// Fills the row from the store order: -1 without order or row, 1 when the order has no quantity
// for the mode (opened in stake mode, closed otherwise: the row then holds the order number
// only), 0 otherwise.
int _BuildStakewellRec(const KDF_ORDER_REC* pOrder, STAKEWELLREC* pRow, int bStakeMode);
// The record-store service tasks of the two pages (nUser1 the table, nUser2 the row or -1): the
// login account's orders with a closed (opened) quantity get a row at the top, kept in place.
int __cdecl EQ_ClosedPositionsSvcTask(KDF_TASK* pTask);
int __cdecl EQ_StakewellSvcTask(KDF_TASK* pTask);
int _UpdatePositions_SvcTask(KDF_TASK* pTask, int bStakeMode);
// The one-shot name and currency fill of a Closed Positions row (keys: table window, row).
int __cdecl ClosedPosQuoteTask(intptr_t nUser, int nIgnored, int nSymbol, int nRow);
// The mark-to-market of the Closed Positions rows of the symbol (every row without one) in the
// window (and in the stand-alone window), with their colours.
void UpdateClosedPositionRows(HWND hWnd, const char* pszSymbol, int bForce);

// Fills a page table from every store order (ids from 1 until a read fails) for an export or a
// print: the Orders table (6527) with every order of the login account, the Closed Positions
// (6525) and Stake Keeper (8817) tables with the login account's orders that have a closed
// (opened) quantity; the rows are appended. Then the table goes to the open file (its text
// export) when one is given, else to the named file by the table's own export. False without a
// table of that row layout.
bool FillAndExportTable(const char* pszFile, tdWinTableRec* pTable, int nTableId, FILE* pFile);

// ---- Position Tracker rows ----
// The closed-trade record that AddPositionTrackerRow builds (set by the order event).
void SetCurrentPosTrackRec(const tdPosTrackRec* pRec);
// Builds the row of the current record into the window's Position Tracker table (8818), on top
// when bInsert. 0 without the table, the symbol index when it does not register (0 or less),
// else the row number (or 0 when not inserted).
int AddPositionTrackerRow(HWND hWnd, int bInsert);
void SubscribePositionTrackerQuote(HWND hWnd, const char* pszSymbol, int nRow);
int __cdecl UpdatePositionTrackerCurrency(intptr_t hTable, int nIgnored, int nRow, int nSymbol);

// ---- Open Positions values ----
// The quote callback of an Open Positions row (keys: the table window, the physical row, the
// symbol index): prices, value, gain, day changes, colours; the symbol's sums follow the
// Portfolio window's own table.
int __cdecl UpdateOpenPositionRow(intptr_t hTable, int nIgnored, int nRow, int nSymbol);
// Every Open Positions row of the Portfolio window repriced (and the stand-alone window's row at
// the same display position).
void RecalcOpenPositionValues();
// The optional Open Positions columns of the Portfolio window's menu (5186, 5857 to 5864, 5866):
// a shown column hidden (its item unchecked, its width kept in the page's colour block), a
// hidden one shown (checked); SyncOpenPosColumnMenu checks the items of the shown columns, or
// shows every column and checks every item.
void ToggleOpenPosColumn(HWND hWnd, int nCommand);
void SyncOpenPosColumnMenu(HWND hWnd, bool bShowAll);
// The symbol's six position sums again from the Portfolio window's Open Positions rows.
void RecomputeSymbolPosition(int nSymbol);
// After a quote snapshot of the symbol: its open-position sums again while the Portfolio window
// is open (nothing for a negative index or a closed window).
void RefreshOpenPositionsForSymbol(int nSymbol);

// Registers the position pages' handler of the order server's closed-trade records.
void InstallPositionPageHandlers();

// ---- The windows ----
HWND OpenClosedPositionsWindow(HWND hOwner, int nMode);
HWND OpenOpenPositionsWindow(HWND hOwner, int nMode);
HWND OpenOrderDetailsWindow(HWND hOwner, int nMode);
HWND OpenOrderSummaryWindow(HWND hOwner, int nMode);
LRESULT CALLBACK fnEQClosedPosWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK fnEQOpenPosWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK fnEQOrdDetWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK fnEQOrderSummaryWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The table notifications of the Order Summary (6523), Closed Positions (6525) and Order Details
// (6526) tables, in the Portfolio window's pages and in their own windows (nCode the table's
// notification): a focus change hands the focused row's symbol to the page's link group; a
// popup-menu command goes to HandlePageMenuCommand with the cancel scope (in an Order Details
// window the filter commands it leaves alone switch the filter); a double click on a column
// header posts the sort request (1038: column, table id) to the window and, with the flag, to
// the Closed Positions window or every Order Details window too. The answer is the menu command
// that nothing carried out, else 0.
int HandleSummaryNotify(HWND hWnd, tdWinTableRec* pTable, int nCode, int nCancelScope);
int HandleClosedPosNotify(HWND hWnd, tdWinTableRec* pTable, int nCode, int nCancelScope, bool bAlsoWindow);
int HandleOrderDetailsNotify(HWND hWnd, tdWinTableRec* pTable, int nCode, int nCancelScope, bool bAlsoWindows);
// The Portfolio window's rows copied into the window's table (with their quotes subscribed).
void CopyOpenPositionsFromPortfolio(HWND hWnd);
void CopyOrderSummaryFromPortfolio(HWND hWnd);
// Order Details filters: commands 8608 and 8620 switch the fill or cancel filter and the title's
// " (FILL FILTER ON)" / " (CANCEL FILTER ON)"; the window's rows are rebuilt from the Portfolio
// window's Order Details rows that pass.
void ToggleOrdDetFilter(HWND hWnd, int nCommand);
void ApplyOrdDetFilter(HWND hWnd, int nFilter);

// ---- Page switching ----
// Shows the page of a page command (6500 to 6512) in the Portfolio window: item 5013 "Reset
// Defaults" enabled for a table page; the Trade Export page (6512) sends the export.
void SelectPortfolioPage(HWND hWnd, int nCommand);

// The Portfolio window's options that the position rows read (defaults without a window).
const PortfolioWindowRec& PositionOptions();

#endif
