// The services around the record store's order records that other parts of the program call:
// an order's original quantity and batch, the batch numbering of batch entry, the net quote of a
// complex order's parent, the status line's pending-order task, and the clearing of every
// portfolio table with the page tasks subscribed again.
// Dependency rule: includes <windows.h> and the record store's header; never frame headers.
#ifndef KD_PORTFOLIO_ORDERLOOKUPS_H
#define KD_PORTFOLIO_ORDERLOOKUPS_H

#include <windows.h>

#include "KdfApi.h"

// The original quantity of the order at the store index, or (index 0 or below) of the order of
// that number: -1 when no order has the number, 0 when it cannot be read.
int EQ_FindOriginalQuantityInOrderDB(int nIndex, const char* pszOrderNo);
// The batch number of the last store order that carried one (high 16 bits the batch, low 16 the
// order in it); -1 when there is none or it cannot be read.
int GetCurrentOrderBatchNo();
// The highest batch number of the Portfolio window's Order Details rows (of the login user's with
// bUserOnly); 0 without rows, -1 without the window or its table.
int GetMaxDetailBatchNo(bool bUserOnly);
// The first order of the batch after the current one (by the Order Details rows under login
// protocol 4): ((batch + 1) mod 65536) x 65536 + 1; -1 when there is no current batch.
int NextBatchNumber();
// The orders of a batch are those whose batch number has the high 16 bits of nBatch.
// The order number of the batch's first order (store orders, or Order Details rows), cut at its
// first '-'; without one the current date number ("%ld", yyyymmdd). pszText holds 20 bytes.
void GetBatchOrderNumber(char* pszText, int nBatch);
void GetDetailBatchOrderNumber(char* pszText, int nBatch);
// 1 when every order of the batch filled its original quantity, 2 when the first one that did
// not has no open quantity, 0 otherwise (and for a batch without orders).
int GetBatchFillState(int nBatch);

// Publishes the order's event again (kind 1, its store index): the read code, -20 for an index
// of 0 or below.
int RepublishOrderEvent(int nIndex);
// Subscribes (or with bRemove removes) the callback to the quotes of the legs of the complex
// order at nIndex (at most the N of pszText's "_N"), keyed as AddQuoteTask keys a row's task (0,
// the leg's symbol index, the row), which the rows' leg callbacks read. The number of legs visited.
int SubscribeChildLegQuotes(int nIndex, int nRow, HWND hWnd, const char* pszText,
                            int(__cdecl* pfn)(intptr_t, int, int, int), bool bRemove);
// The same for a spread order's one-line row of another window (the Account Monitor's Orders
// table): the callback on every leg symbol of the order at nOrderId, hWnd the table window.
int SetSpreadLegQuoteTasks(int nOrderId, int nRow, HWND hWnd, const char* pszComplexId,
                           int(__cdecl* pfn)(intptr_t, int, int, int), bool bRemove);
// The net bid and ask of a complex order's parent from its legs' quotes (a buy leg adds ratio x
// bid / ask, another subtracts ratio x ask / bid; a cash leg's ratio counts a hundredth), stored
// only when all N legs were read; a final parent's quote becomes 0.
void UpdateComplexOrderQuote(int nIndex);

// The status line's pending-order count: the general subscription (second user word -1) adds 1
// for each live order of the login account and subscribes to it alone; that subscription takes
// 1 away when the order ends. 0, or KDF_ERR_FAIL after logging.
int __cdecl SYS_PendingSvcTask(KDF_TASK* pTask);
// Empties the portfolio's tables and subscribes the page tasks again; with bClose the Portfolio
// window is closed instead (its tables are then left alone).
void ClearPortTables(HWND hWnd, bool bClose);
// The page tasks of the Portfolio window (and of the pages' own open windows) subscribed again.
void ReinsertPageTasks(HWND hWnd);
// The rows of the Portfolio window's Pending Orders table; 0 without the window or table, and 0
// with bHonour when its "Pending Warning Box" option is off.
int CountPendingRows(int bHonour);
// True when the order's stored algorithm text is of the facilitation type (9).
bool IsExtendedOrder(const char* pszOrderNo);

#endif
