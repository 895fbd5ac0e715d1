// Order cancels: cancel one order (message 504), change an order to market or cancel an order
// routed away (519), cancel all orders of the login account, of one account or of a batch (590),
// with their confirmations, the warning before touching another user's order, the refusals and
// the event-log lines. Each message is queued on the slot that FindAccountId gives for the
// order's account; nothing waits for an answer.
// Dependency rule: <windows.h>, toolkit, links, portfolio and monitor headers; never frame headers.
#ifndef KD_ORDERS_EQCXLREP_H
#define KD_ORDERS_EQCXLREP_H

#include <windows.h>

#include "orders/CancelRecords.h"
#include "portfolio/PortfolioRows.h"

struct tdWinTableRec;

// Modes of CancelOrder.
enum { CANCEL_MODE_NOW = 0, CANCEL_MODE_CONFIRM = 1, CANCEL_MODE_TO_MARKET = 2 };
// Cancel-all kinds.
enum {
    CANCEL_KIND_ALL = 0, CANCEL_KIND_BUYS = 1, CANCEL_KIND_SELLS = 2, CANCEL_KIND_NON_GTC = 3,
    CANCEL_KIND_SYMBOL = 4, CANCEL_KIND_ACCOUNTS = 5, CANCEL_KIND_SEL_ACCT = 6
};

// The tdTradeRec of a cancel from a row: login user (upper-cased), the row's account, the
// login's domain, the row's symbol and order number.
void FillCancelRecord(tdTradeRec* pRec, const tdOrderRowCommon& row);

// The pending row of the table whose "OrderNo Long" (field 1095) equals the text; false without
// a table, a text or such a row.
bool ReadPendingRowByOrderNo(tdWinTableRec* pTable, const char* pszOrderNo, PENDINGREC1* pRow);

// A row of the Pending Orders table (which carries TradeAcct) or of the Orders table.
void CancelOrder(HWND hWnd, const PENDINGREC1* pRow, int nMode, bool bSkipWarning);
void CancelOrder(HWND hWnd, const ORDERSREC1* pRow, int nMode, bool bSkipWarning);
bool ConfirmOtherUserOrder(HWND hWnd, const tdOrderRowCommon& row, bool bReplace);
void CancelOrderByRow(int nPosition, HWND hWnd);
void CancelLastPendingOrder(const char* pszSymbol, bool bIncludeReplacing);
// The pending order (greatest number) of the form's symbol, shares and side; the form is cleared
// when one is cancelled.
struct tdOrderFormRec;
void CancelMatchingPendingOrder(HWND hWnd, tdOrderFormRec* pForm);
void CancelSelectedOrder(int nRow, HWND hWnd, tdWinTableRec* pOrdersTable);
void SendCancelAway(int nRow, HWND hWnd, tdWinTableRec* pOrdersTable);

// The window whose table a cancel-all uses, or null to stop.
HWND ConfirmCancelAll(int nViewType, const char* pszName, HWND hWnd, int nKind);
int CancelAllOrders(int nViewType, int nKind, const char* pszName, HWND hWnd);
int CancelAllBuys(int nViewType);
int CancelAllSells(int nViewType);
int CancelAllNonGtc(int nViewType);
int CancelAllForSymbol(const char* pszSymbol, int nViewType, HWND hWnd);
int SendCancelAllForLogin(HWND hWnd, int nViewType);
int SendCancelAllForAccount(const char* pszAccount);
int SendCancelAllBatch(int nSource);
// One 590 of the kind (CANCEL_ALL_*) for the account, with the batch key for kind 3; true when
// it was queued on the account's connection (a refusal is reported as the other cancels are).
bool SendCancelAll590(const char* pszAccount, int nKind, int nBatch);
int CancelAllBatchBySetting();
int CancelAllLatestBatch();
// The name that a cancel-all kind goes under at the moment ("" for kind 5 and unnamed kinds).
const char* CancelAllKindName(int nKind);

// The Batch Entry screen's batch setting (4: by the highest batch of the user's order details).
extern int g_nBatchCancelSetting;

#endif
