/*
 * Stops an order whose shares or prices cannot be sent as given, logging one line for each
 * refusal; the record form unpacks its fields and hands them to the plain form.
 */
#include "orders/OrderGuard.h"

#include <math.h>

#include "toolkit/EventLog.h"

bool OrderSendAllowed(const char* pszPath, int64_t nShares, double dPrice, double dStopPrice)
{
    const char* pszName = pszPath && *pszPath ? pszPath : "order";
    // The shares field is read by the order server as signed 32 bits.
    const int32_t nWire = (int32_t)(uint32_t)(uint64_t)nShares;
    // The comparison catches a wide count whose low half looks valid: 4294967297 narrows to 1,
    // which is positive but not equal.
    if (nWire <= 0 || nShares != (int64_t)nWire) {
        LogEvent("Order not sent (%s): shares %lld are not a quantity above 0", pszName, (long long)nShares);
        return false;
    }
    if (!isfinite(dPrice) || !isfinite(dStopPrice)) {
        LogEvent("Order not sent (%s): the price is not a number", pszName);
        return false;
    }
    return true;
}

bool OrderRecordSendAllowed(const char* pszPath, const tdTradeRec* pRecord)
{
    if (!pRecord) {
        LogEvent("Order not sent (%s): no order record", pszPath && *pszPath ? pszPath : "order");
        return false;
    }
    return OrderSendAllowed(pszPath, (int32_t)pRecord->nShares, pRecord->fPrice, pRecord->fStopPrice);
}
