// Temporary: the older spread ticket's window and its send are not built yet. Opening it opens
// nothing (logged), its window gives no values and the send refuses.
#include "options/SpreadTicketOld.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"

// Answers the older ticket's calls without a window: opening returns null, filling leaves the
// order as it was, and sending logs the slot and returns -1. The other functions do work on a
// ZedadiDivirOrder: they copy out its id, close gaps between its legs and log it.
HWND OpenSpreadTkt(HWND, int nKind, void*)
{
    LogEvent("Spread ticket (kind %d) is not available", nKind);
    return nullptr;
}

void LoadSpreadOrderFromWnd(HWND, ZedadiDivirOrder*) {}

bool GetSpreadOrderId(HWND, ZedadiDivirOrder* pOrder, char* pszId, int cchId)
{
    if (!pOrder || !pszId || cchId < 1)
        return false;
    // The id is cut to the buffer; an empty one still clears the buffer but returns false.
    snprintf(pszId, (size_t)cchId, "%s", pOrder->szOrderId);
    return pszId[0] != 0;
}

void CompactSpreadLegs(void*, ZedadiDivirOrder* pOrder)
{
    if (!pOrder)
        return;
    // w is the next free slot: with legs in slots 0 and 2, slot 2 is copied to 1 and w ends at 2.
    int w = 0;
    for (int i = 0; i < ZD_MAX_LEGS; ++i)
        if (pOrder->legs[i].szSymbol[0]) {
            if (w != i)
                pOrder->legs[w] = pOrder->legs[i];
            ++w;
        }
    // Moved legs leave their old copies behind, so the tail is zeroed.
    for (int i = w; i < ZD_MAX_LEGS; ++i)
        memset(&pOrder->legs[i], 0, sizeof pOrder->legs[i]);
}

void LogZedadiDivir(const ZedadiDivirOrder* pOrder)
{
    if (!pOrder)
        return;
    LogEvent("ZEDADIDIVIR %.23s: %s %d at %.4f, %d legs", pOrder->szOrderId,
             pOrder->nOrderType == ZD_TYPE_MKT ? "MKT" : pOrder->nOrderType == ZD_TYPE_LMT_INV ? "LMT-INV" : "LMT",
             (int)pOrder->nQuantity, pOrder->dPrice, (int)pOrder->nLegs);
    for (int i = 0; i < pOrder->nLegs && i < ZD_MAX_LEGS; ++i)
        LogEvent("ZEDADIDIVIR leg %d: %.31s ratio %d", i + 1, pOrder->legs[i].szSymbol, (int)pOrder->legs[i].nRatio);
}

int SendZedadiDivirTml(ZedadiDivirOrder*, void*, int, void*, int nSlot)
{
    LogEvent("Spread order not sent on slot %d: the spread send is not available", nSlot);
    return -1;
}
