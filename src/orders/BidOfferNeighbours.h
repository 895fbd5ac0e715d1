// What the Bid/Offer ticket calls of its neighbours: the cancel/replace path, the spread tickets
// and the order pages (their own headers), and the order pages' look-ups not built yet, declared
// here until their own headers carry them (BidOfferTicketStandin.cpp holds their least bodies).
// Dependency rule: <windows.h> and the portfolio rows.
#ifndef KD_ORDERS_BIDOFFERNEIGHBOURS_H
#define KD_ORDERS_BIDOFFERNEIGHBOURS_H

#include <windows.h>

#include "SpreadTicket.h"
#include "orders/CxlRep.h"
#include "portfolio/OrderLookups.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PortfolioRows.h"

struct SpreadOrderEntry;

// By a leg's order number (also from its fifth character on).
bool FindSpreadOrderEntry3(SpreadOrderEntry* pEntry);
// True when the Portfolio window is open and hides its cancel-all actions.
bool IsCancelAllHidden();

#endif
