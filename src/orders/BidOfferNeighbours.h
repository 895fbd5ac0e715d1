// What the Bid/Offer ticket calls of its neighbours, by the names the order pages, the
// cancel/replace path and the spread tickets give them: declared here until their own headers
// carry them (BidOfferTicketStandin.cpp holds their least bodies meanwhile).
// Dependency rule: <windows.h> and the portfolio rows.
#ifndef KD_ORDERS_BIDOFFERNEIGHBOURS_H
#define KD_ORDERS_BIDOFFERNEIGHBOURS_H

#include <windows.h>

#include "portfolio/PortfolioRows.h"

struct SpreadOrderEntry;

// The cancel/replace path: changes the order to market (the ticket's Shares text when given).
void ChangeOrderToMarket(HWND hWnd, int nTableId, const char* pszShares, const char* pszOrderNo, int bOwnTable);
// The spread tickets: true when a cancel/replace spread ticket is open (it is brought up).
bool FindOpenCxlRepSpreadTkt();
// The order pages: the order's quantity as entered (-1 not in the store, 0 unreadable).
int EQ_FindOriginalQuantityInOrderDB(int nOrderId, const char* pszOrderNo);
// By a leg's order number (also from its fifth character on).
bool FindSpreadOrderEntry3(SpreadOrderEntry* pEntry);
// True when the Portfolio window is open and hides its cancel-all actions.
bool IsCancelAllHidden();
// True for a row of a facilitated spread order.
bool IsSpreadOrder(const tdOrderRowCommon* pRow);

#endif
