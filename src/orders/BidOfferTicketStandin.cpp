// Least bodies of the order pages' look-ups the Bid/Offer ticket calls, until the pages land them.
#include "orders/BidOfferNeighbours.h"

#include <string.h>

#include "WinTbl.h"
#include "links/Kdf.h"
#include "orders/EqCxlRep.h"
#include "portfolio/Portfolio.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"

int EQ_FindOriginalQuantityInOrderDB(int nOrderId, const char* pszOrderNo)
{
    int nId = nOrderId > 0 ? nOrderId : g_Kdf.FindOrderId(pszOrderNo ? pszOrderNo : "");
    if (nId < 1) {
        LogEvent("EQ_FindOriginalQuantityInOrderDB: Order No [%s] not found", pszOrderNo ? pszOrderNo : "");
        return -1;
    }
    KDF_ORDER_REC r = {};
    if (g_Kdf.GetOrderRec(nId, &r) < 1) {
        LogEvent("EQ_FindOriginalQuantityInOrderDB: KDF_ORDER_REC ERROR %d", nId);
        return 0;
    }
    return r.nShares;
}

bool FindSpreadOrderEntry3(SpreadOrderEntry* pEntry)
{
    if (!pEntry || !pEntry->szLegOrderNo[0])
        return false;
    for (int i = 0; i < SpreadOrderCount(); ++i) {
        const SpreadOrderEntry* e = SpreadOrderAt(i);
        if (!e)
            break;
        bool bMatch = strcmp(e->szLegOrderNo, pEntry->szLegOrderNo) == 0 ||
                      (strlen(e->szLegOrderNo) > 4 && strcmp(e->szLegOrderNo + 4, pEntry->szLegOrderNo) == 0);
        if (bMatch) {
            *pEntry = *e;
            return true;
        }
    }
    return false;
}

bool IsCancelAllHidden() { return false; }
