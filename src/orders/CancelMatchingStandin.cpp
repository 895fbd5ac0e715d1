// Least form of the matching pending order cancel until the cancels land: it only logs.
#include "orders/EqCxlRep.h"

#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"

void CancelMatchingPendingOrder(HWND, tdOrderFormRec* pForm) {
    LogEvent("Cancel matching pending order %s", pForm ? pForm->szSymbol : "");
}
