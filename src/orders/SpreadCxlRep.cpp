// Temporary: the spread ticket's cancel/replace is not built yet; the request is logged.
#include "orders/SpreadCxlRep.h"

#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"

void CancelReplaceSpreadOrder(HWND, const tdOrderRowCommon*, const SpreadOrderEntry* pSpread, bool bMarket)
{
    LogEvent("Spread order %s not changed: the spread ticket is not available",
             pSpread ? pSpread->szParentOrderNo : "");
    (void)bMarket;
}
