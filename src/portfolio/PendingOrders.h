// The Pending Orders page: the working orders of the current account, one PENDINGREC1 row per
// order the server accepted and that is neither filled, cancelled nor rejected. The rows come
// from the record store's order events (EQ_PendingSvcTask), follow last, bid and ask through
// quote subscriptions, and the table cancels from its cancel buttons. The window of its own is
// view 6878 (view type 41); the Portfolio window and the Account Monitor hold the same table
// (control 5957) and use the row operations here.
// Dependency rule: includes <windows.h>, the record store's, the table control's and the
// portfolio's own headers; never frame headers (the frame registers the opener).
#ifndef KD_PORTFOLIO_PENDINGORDERS_H
#define KD_PORTFOLIO_PENDINGORDERS_H

#include <windows.h>

#include <stdint.h>

#include "KdfApi.h"

struct PENDINGREC1;
struct tdWinTableRec;
struct PortfolioWindowRec;

enum {
    PENDING_VIEW_ID = 6878,        // the view (dialog) of the window
    PENDING_VIEW_TYPE = 41,
    PENDING_TABLE_ID = 5957,       // "PendingDataTbl"
    PENDING_HOTBUTTON_FIRST = 9110, PENDING_HOTBUTTON_LAST = 9118,
    PENDING_FIELD_ORDERNO = 1095,  // the key column's field
    PENDING_FIELD_STRATEGY = 1032,
    PENDING_FIELD_EXPTIME = 1106,
    PENDING_FIELD_VASK = 16814,
};

// Row flags (OrderFlag, column 57) this page sets.
enum { PENDING_FLAG_ALGO_TIME = 0x1, PENDING_FLAG_TORV = 0x2 };

// ---- The window ----
// Opens the Pending Orders window, or activates the open one; nMode 1 places it at the default
// rectangle (32, 37, 624 x 473). The window, or null.
HWND OpenPendingOrdersWindow(HWND hParent, int nMode);
HWND FindPendingOrdersWindow();
LRESULT CALLBACK fneqpage1WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The table notifications of a page window holding the pending table (WM_COMMAND from 5957):
// 1 handled, 0 when the window has no table.
int PendingTableNotify(HWND hWnd, int nViewType, int nCode);
// The options of the Portfolio window that the page reads: those of the open Portfolio window,
// else the page's own copy read from "FillAlert.dat" when the page opened.
PortfolioWindowRec* PendingPageOptions();

// ---- Rows ----
// The row of an order record: the common columns, Trail/Stp, Details (at most 47 characters),
// row flags, the quote columns, TradeAcct. 0.
int BuildPendingRec(const KDF_ORDER_REC* pOrder, PENDINGREC1* pRow);
// A row is complex when it is the complex order's own row; it belongs to a complex order when
// it carries a complex order or parent id.
bool IsComplexPendingRow(const PENDINGREC1& r);
bool IsComplexMemberRow(const PENDINGREC1& r);
// The store's subscription callback of the pending tables (window: the page window, user word
// 1 the table object, user word 2 the order's row or -1). 0, or KDF_ERR_FAIL.
int __cdecl EQ_PendingSvcTask(KDF_TASK* pTask);
// The quote callbacks of the rows (user: the table window). 0, or -1 when the table or the row
// is missing.
int __cdecl PendingQuoteUpdate(intptr_t hTable, int nIgnored, int nSymbol, int nRow);
int __cdecl PendingLegQuoteUpdate(intptr_t hTable, int nIgnored, int nIgnored2, int nRow);
// The physical row whose order number text is the given one, or -1.
int FindPendingRowByOrderNo(tdWinTableRec* pTable, const char* pszOrderNo);
// The colour index of a row by its status code (0 when none applies), and the row coloured so.
int PendingRowColorIndex(const PENDINGREC1& r, int nStatus, bool bPartFillColor);
void SetPendingRowColor(tdWinTableRec* pTable, int nRow, const PENDINGREC1* pRow, int nStatus, bool bPartFillColor);
// The cancel buttons of the rows and the header from the installation's bitmaps ("cancel1.bmp"
// and "canall.bmp", installation type 1 "cancel2.bmp" and "canall2.bmp"; the header
// "canallGray.bmp" while Hide Cancel All Button is on). A missing file leaves that button plain.
void SetCancelBitmaps(tdWinTableRec* pTable);
// The header (corner) button of a pending table: "canall.bmp" (59 by 17) while cancel-all is
// available, else "canallGray.bmp" (59 by 16); UpdateCancelAllBitmaps gives it to the Pending
// Orders table of every open Account Monitor, Portfolio and Pending Orders window and repaints.
void SetCancelAllBitmap(tdWinTableRec* pTable, bool bAvailable);
void UpdateCancelAllBitmaps(bool bAvailable);
// Removes the quote subscriptions of the table window and empties it; with no window, that of
// the first open view of nViewType (40 Portfolio, 41 Pending Orders).
void ClearPendingTable(HWND hWnd, int nViewType);
// The pending quantity of a symbol over the pending tables of the Portfolio windows: every row
// of the symbol adds its Pending (with bSigned, sells and shorts subtract).
int SumPendingShares(const char* pszSymbol, bool bSigned);

// ---- Rows kept by other windows (the Account Monitor's pending table) ----
// The window told of every row RemovePendingRow takes out (WM_COMMAND 6991 with code 1 and the
// order number text): the Bid/Offer ticket's order list, named by the Portfolio window's
// message 1026; null for none.
void SetPendingRemovalWindow(HWND hWnd);
HWND PendingRemovalWindow();
// The quote callback of rows added by AddPendingRow: the quote columns as PendingQuoteUpdate,
// and for a stage parent (its Parent Order ID is its own order number) the Non-Working Leaves
// from its store record. The table's write result, or -1.
int __cdecl EQ_PendingUpdate(intptr_t hTable, int nIgnored, int nSymbol, int nRow);
// A built row into the window's table nTableId: inserted on top with its quote (and leg)
// subscription, marked, coloured and focused; a leg is left out under Single Line Option
// Spreads. UpsertPendingRow rewrites the row of the same order number when there is one
// (keeping its VASK String and Strategy while that VASK String is set). RemovePendingRow takes
// out the row whose key field (1095) holds the order number, with its subscriptions, and tells
// the removal window.
// The algorithm fields of an order's row from the account base's text of the order: the text is
// stored as the order's algorithm data and becomes the row's VASK String; a pair order also takes
// its pair id and times from it. Nothing without the text, without a VASK String column or
// without the row (row -1: found by its order number). UpdateVASKPendingRows does this for the
// order's row in the Pending Orders window and in the Portfolio window.
void EQ1_UpdateVASKPendingRec(HWND hTable, const char* pszOrderNo, const char* pszAccount, int nRow);
void UpdateVASKPendingRows(const char* pszOrderNo, const char* pszAccount);
void AddPendingRow(HWND hWnd, const PENDINGREC1* pRow, int nTableId, int nSymbol, int nStatus, bool bPartFillColor);
void UpsertPendingRow(HWND hWnd, const PENDINGREC1* pRow, int nTableId, int nIgnored, int nSymbol, int nStatus);
void RemovePendingRow(HWND hWnd, int nKeyField, const char* pszOrderNo, int nTableId, int nSymbol);

#endif
