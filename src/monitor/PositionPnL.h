// Position P&L arithmetic on the 488-byte P&L row: one order's fills applied to a position row,
// the revaluation of a row on a quote, and an account's summary row from the server's blocks.
// Dependency rule: includes toolkit, feed and links headers; never frame headers.
#ifndef KD_MONITOR_POSITIONPNL_H
#define KD_MONITOR_POSITIONPNL_H

#include "monitor/PnlRow.h"

struct tdBigTradeRec;
struct KDF_ORDER_REC;

// Applies one order's fills to the row. The store order record wins over a trade record: with
// bCumulative its cumulative quantities and amounts, else their changes since its previous
// update. A trade record counts against its previous copy (null: zeros). Nothing without a row
// or without either record.
void CalcPositionPnL(ACCMONAGGREC* pRow, int nSymbol, const tdBigTradeRec* pTrade, const tdBigTradeRec* pPrev,
                     const KDF_ORDER_REC* pOrder, bool bCumulative);
// Revalues a position row on a quote of its symbol; answers the row's value before the quote.
double RevaluePnLRow(ACCMONAGGREC* pRow, int nSymbol);
// Rebuilds the summary row of one account of the table from its 556 and 586 blocks and hands
// the old and new rows to the totals hook. Nothing for an index outside the table.
void RebuildAccountSummaryRow(int nIndex);
// The account monitor's totals take the change between an account's old and new summary row
// (null: no totals are kept).
typedef void (*AccountRowTotalsFn)(const ACCMONAGGREC* pOld, const ACCMONAGGREC* pNew);
void SetAccountRowTotalsHook(AccountRowTotalsFn pfn);
// The symbol's theoretical close: its first, or its second when the first is 0 (0 without one).
float PnLTheoClose(int nSymbol);

// A value rounded half up to the decimals of the symbol's price format (bits 8 to 11), when
// they are below 10.
double RoundToPriceFormat(double dValue, int nSymbol);
// The contract multiplier the P&L arithmetic uses.
double PnLMultiplier(int nSymbol);

#endif
