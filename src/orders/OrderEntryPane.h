// The order entry pane (window class "OrderEntry"): the option analysis order strip that places
// Buy/Sell to Open/Close orders, its symbol, account and route loading, and its placement.
// Dependency rule: <windows.h>, the C runtime and the orders, links, feed and toolkit headers.
#ifndef KD_ORDERS_ORDERENTRYPANE_H
#define KD_ORDERS_ORDERENTRYPANE_H

#include <windows.h>

// RegisterOrderEntryPaneClass (start-up's call) is declared in orders/OrderTickets.h.

#endif
