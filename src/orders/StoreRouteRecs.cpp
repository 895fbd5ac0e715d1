/*
 * Walks an account's route records by position and hands each payload to the callback as a local
 * tdDbCodeRec copy.
 */
#include "orders/StoreRouteRecs.h"

#include <string.h>

#include "links/AccountDb.h"
#include "links/Kdf.h"

void ForEachStoreRouteRec(int nAccountId, const std::function<void(const tdDbCodeRec&)>& fn)
{
    for (int nPos = 1;;) {
        KDF_ROUTE_REC rec;
        memset(&rec, 0, sizeof rec);
        int rc = g_Kdf.GetRouteRec(nAccountId, &rec, nPos);
        if (rc < 0)
            break;
        // The answer is the position found, so the search resumes just after it.
        nPos = rc + 1;
        tdDbCodeRec c;
        static_assert(sizeof rec.abPayload >= sizeof c, "a route record holds a code record");
        memcpy(&c, rec.abPayload, sizeof c);
        fn(c);
    }
}
