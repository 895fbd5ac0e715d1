// The route records the record store keeps for an account: the code records (route options and
// their groups) that the order tickets' code lists are filled from.
// Dependency rule: the store's and the account base's records only; UI thread only.
#ifndef KD_ORDERS_STORE_ROUTE_RECS_H
#define KD_ORDERS_STORE_ROUTE_RECS_H

#include <functional>

struct tdDbCodeRec;

// Calls fn with each of the account's route records as a code record, in the store's order (from
// record 1 until the store answers an error). The name is passed as stored (it may fill its field
// without a terminator); each caller picks the records of its own code kind or group.
void ForEachStoreRouteRec(int nAccountId, const std::function<void(const tdDbCodeRec&)>& fn);

#endif
