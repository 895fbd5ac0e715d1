// Temporary: the least forms of what the order records call in the fill reports, the reject
// alert and the account code's overnight list, until their own work lands. Each stand-in leaves
// a line in the event log so that a report can be followed.
// Dependency rule: includes <windows.h>, the record store's and the order records' headers.
#ifndef KD_PORTFOLIO_FILLREPORTS_H
#define KD_PORTFOLIO_FILLREPORTS_H

#include <windows.h>

#include "KdfApi.h"
#include "orders/TradeRecords.h"
#include "portfolio/PendingOrders.h"

struct PENDINGREC1;

// A rejected order of the logged-in user: "Reject alert: <order number>", then the Portfolio
// window's reject alert (ReportRejectAlert).
void RaiseRejectAlert(HWND hWnd, const KDF_ORDER_REC* pOrder);
// An overnight order for the account's overnight list: "Overnight order: <order number>".
void AddOvernightOrder(const KDF_ORDER_REC* pOrder);
// A symbol of an overnight order for that list (once): "Overnight symbol: <symbol>".
void AddOvernightSymbol(const char* pszSymbol);
bool IsOvernightSymbol(const char* pszSymbol);
void ClearOvernightSymbols();

#endif
