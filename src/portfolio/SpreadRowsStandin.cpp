// Temporary: the order pages' spread code that the master-leg text calls, until it lands. Each
// call leaves a line in the event log; the leg texts name each leg's code, shares and symbol.
#include "portfolio/ComplexOrders.h"

#include <stdio.h>
#include <string.h>

#include <set>

#include "feed/Feed.h"
#include "links/Kdf.h"
#include "toolkit/EventLog.h"

void RefreshSpreadOrderEntry(int nOrderId)
{
    LogEvent("Spread order changed: %d", nOrderId);
}

void FillRowLegInfo(const KDF_ORDER_REC* pParent, const char* apszLegInfo[6])
{
    if (!pParent || !apszLegInfo)
        return;
    static const char kEmpty[] = "";
    for (int i = 0; i < 6; ++i)
        apszLegInfo[i] = kEmpty;
    std::set<int> seen;
    int nLeg = pParent->nFamilyLink1;
    for (int i = 0; i < 6 && nLeg > 0 && seen.insert(nLeg).second; ++i) {
        KDF_ORDER_REC leg;
        memset(&leg, 0, sizeof leg);
        int rc = g_Kdf.GetOrderRec(nLeg, &leg);
        if (rc < 0 || rc == KDF_ERR_FAIL)
            break;
        char szSymbol[QBUF_SYMBOL_CHARS + 1] = "";
        if (IsSymbolIndex(leg.nSymbolIndex))
            memcpy(szSymbol, QBuf[leg.nSymbolIndex].szSymbol, strnlen(QBuf[leg.nSymbolIndex].szSymbol, QBUF_SYMBOL_CHARS));
        char szText[64];
        snprintf(szText, sizeof szText, "%s%d %s", LegCodeText(leg.nAction, leg.cCancelFlag), leg.nShares, szSymbol);
        const char* p = kEmpty;
        if (g_Kdf.AddString(IDF_P_MASTER_LEG, szText, &p) >= 0 && p)
            apszLegInfo[i] = p;
        nLeg = leg.nFamilyLink2;
    }
}

void GroupLegRowsUnderParent(int nParentId, int nDisplayRow, int nTableId, const char* pszSymbol)
{
    LogEvent("Legs gathered under %d: row %d of table %d (%.31s)", nParentId, nDisplayRow, nTableId,
             pszSymbol ? pszSymbol : "");
}
