// Order records from the order server's trade records: every execution or status report becomes
// the account's order record in the record store, adds to the day's trade totals, reports fills,
// posts the order to a watched Level II book, builds the row buffers a caller asks for and
// publishes the order event from which the order pages rebuild their rows.
// Dependency rule: includes <windows.h>, the record store's and the order records' headers;
// never frame headers.
#ifndef KD_PORTFOLIO_TRADEREPORTS_H
#define KD_PORTFOLIO_TRADEREPORTS_H

#include <windows.h>

#include "KdfApi.h"
#include "orders/TradeRecords.h"

struct PENDINGREC1;
struct ORDERSREC1;

// One report. hWnd: the Portfolio window, or null for the open one (with neither a window nor
// pOrdersOut nothing happens and 0 is returned). nStateCode: the trade's state byte (signed)
// plus 100. bReplay: the record comes from the account base (reload, account monitor), not a
// live message. bHistory: the message's already-reported flag. bRebuild: an account's records
// are being reloaded in bulk. The row buffers, when given, receive rows built from the record.
// Returns 1, or the order's display class when pOrdersOut is given and the class is 0 or above;
// 0 when the record could not be stored.
int UpdatePortfolioFromTrade(HWND hWnd, int nStateCode, int bReplay, int bHistory, int bRebuild,
                             PENDINGREC1* pPendingOut, const tdBigTradeRec* pTrade,
                             ORDERSREC1* pOrdersOut);
// Builds the order record from the trade record and, unless bHistory, writes it (adding the
// order's value to the trade totals first). pOrder receives the record as built; its nOrderId is
// 0 when the store refused the order.
int _BuildKdfOrder(KDF_ORDER_REC* pOrder, const tdBigTradeRec* pTrade, int bHistory, int bOwnRows,
                   int bRebuild);
// Shows a pending order as an own order in the symbol's Level II book when that side is watched;
// 1 posted, else 0.
int PostOwnOrderToBook(int nSymbolIndex, const PENDINGREC1* pRow);

// The texts of the status line's last order pane from an order record: its pending row's common
// part (action, shares, symbol, order type, status). False when the row cannot be built.
struct LastOrderRowTexts;
bool BuildLastOrderRowTexts(const KDF_ORDER_REC* pOrder, LastOrderRowTexts* pOut);

// The short-exempt text of a code: "" for 0, "EXEMPT", "EXEMPT 4:15 to 4am",
// "EXEMPT 8pm to 4am", else "EXEMPT UNKNOWN".
const char* ShortExemptText(int nCode);

// The options the reports read (the portfolio and account monitor options own them).
struct TradeReportOptions {
    bool bMonitorFillAlerts = false; // the account monitor's fill alerts
    bool bOvernightPositions = false; // overnight orders go to the account's overnight list
    bool bRejectNotice = false;      // the reject alert
};
TradeReportOptions& TradeReportSettings();
// Live executions have begun: the first execution message without the history flag arrived.
bool LiveExecutionsBegun();
void SetLiveExecutionsBegun(bool b);
// The state code of the last live report shown in the window's scratch row (-1000 before any).
int LastReportedState();
// The scratch row of the last live report.
const PENDINGREC1* LastReportRow();

#endif
