// The route entry facts the spread ticket's send path and choices read, by name.
// Dependency rule: links headers only.
#ifndef KD_SPINDREL_SPREADROUTES_H
#define KD_SPINDREL_SPREADROUTES_H

#include <string>

#include "links/Routes.h"

// First flag byte of a route entry: 0x01 offered when the legs go one by one, 0x02 the route has
// sub-routes (its orders carry algorithm parameters), 0x20 offered for spreads sent as one
// order, 0x40 a facilitation route.
enum { SPREAD_ROUTE_INDIVIDUAL = 0x01, SPREAD_ROUTE_SUBROUTES = 0x02, SPREAD_ROUTE_SPREAD = 0x20,
       SPREAD_ROUTE_FACILITATION = 0x40 };

// The account's entry of the route (and sub-route, null: any); the login account falls back on
// the login's route table. False (entry zeroed) when there is none.
bool SpreadRouteEntry(tdRouteEntry* pOut, const char* pszRoute, const char* pszAccount, const char* pszSubRoute);
bool IsFacilitationRouteEntry(const tdRouteEntry& e);
bool RouteHasSubRoutes(const tdRouteEntry& e);
// The most legs one order may carry on the route, 0 for no maximum.
int RouteMaxLegs(const tdRouteEntry& e);
bool RouteAsksMinTrigger(const tdRouteEntry& e);
// The parameter text the route appends to an order's algorithm text.
std::string RouteStrategyParams(const tdRouteEntry& e);
// Whether one of the account's routes (entries 0 to 99 of the record store) is a delta adjusted
// equity hedging route; the login account's own route table stands in when the store holds no
// copy. A failed read ends the scan and is logged for pszSource at nLine.
bool AccountHasHedgingRoute(int nAccountId, const char* pszSource, int nLine);

#endif
