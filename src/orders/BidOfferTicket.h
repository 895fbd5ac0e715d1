// The Bid/Offer ticket: a small ticket beside an order ticket that asks for a stop price (mode 2)
// or edits an existing order (modes 3 to 6).
// Dependency rule: the order records and <windows.h>.
#ifndef KD_ORDERS_BIDOFFERTICKET_H
#define KD_ORDERS_BIDOFFERTICKET_H

#include <windows.h>

#include "orders/TradeRecords.h"

// The one order form and order extension the ticket works on, process-wide: a replace from an
// order row fills them before the ticket opens and sends them after it closes. The form stays
// filled until its caller clears it; the caller clears the extension after a send.
extern tdOrderFormRec g_BidOfferForm;
extern tdOrderExtRec g_BidOfferExt;

// Opens the ticket beside hWnd over the form, starting at fPrice; non-zero when the user
// confirmed (the form then holds the price). Not built yet: gives 1 with the form unchanged.
int OpenBidOfferTicket(HWND hWnd, tdOrderFormRec* pForm, int nMode, float fPrice);

#endif
