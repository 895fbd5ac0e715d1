// Least bodies of the order pages' look-ups the Bid/Offer ticket calls, until the pages land them.
#include "orders/BidOfferNeighbours.h"

#include <string.h>

#include "WinTbl.h"
#include "links/Kdf.h"
#include "orders/EqCxlRep.h"
#include "portfolio/Portfolio.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"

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

