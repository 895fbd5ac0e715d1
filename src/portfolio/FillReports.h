// Temporary: the least forms of what the order records call in the fill reports, the reject
// alert, the account code's overnight list and the order pages' row builders, until their own
// work lands. Each stand-in leaves a line in the event log so that a report can be followed.
// Dependency rule: includes <windows.h>, the record store's and the order records' headers.
#ifndef KD_PORTFOLIO_FILLREPORTS_H
#define KD_PORTFOLIO_FILLREPORTS_H

#include <windows.h>

#include "KdfApi.h"
#include "orders/TradeRecords.h"

struct PENDINGREC1;

// A fill of the order (last shares above 0): "Fill report: <order number> <last shares>".
void ReportFill(HWND hWnd, const KDF_ORDER_REC* pOrder, const tdBigTradeRec* pTrade);
// A rejected order of the logged-in user: "Reject alert: <order number>".
void RaiseRejectAlert(HWND hWnd, const KDF_ORDER_REC* pOrder);
// An overnight order for the account's overnight list: "Overnight order: <order number>".
void AddOvernightOrder(const KDF_ORDER_REC* pOrder);
// A symbol of an overnight order for that list (once): "Overnight symbol: <symbol>".
void AddOvernightSymbol(const char* pszSymbol);
bool IsOvernightSymbol(const char* pszSymbol);
void ClearOvernightSymbols();
// The pending row of an order record: the common columns (BuildPendingCommon) and the row's own
// ones. (The order rows are the Orders page's BuildOrdersRec, portfolio/OrdersPage.h.)
void BuildPendingRec(const KDF_ORDER_REC* pOrder, PENDINGREC1* pRow);

#endif
