// The order-management check of a child order against its parent order in the OMS session's
// order book (OMS mode 2).
// Dependency rule: the order records and the OMS book.
#ifndef KD_ORDERS_OMSCHILDCHECK_H
#define KD_ORDERS_OMSCHILDCHECK_H

#include "orders/TradeRecords.h"

// Result bits: 0x01 or 0x02 refuse the order; 0x04, 0x08, 0x10 and 0x20 ask the trader.
enum { OMS_CHILD_REFUSE = 0x03, OMS_CHILD_ASK = 0x3c };

// Checks the order against its parent with the symbol's last price; the result bits, and the
// text to show in pszText (cchText bytes, starts empty).
int CheckOmsChildOrder(const tdOrderFormRec* pForm, double dLastPrice, char* pszText, int cchText);

#endif
