// The check of a child order against its OMS parent in the local order book: shares within the
// parent's remaining quantity, a price no worse than the parent's limit.
// Dependency rule: the OMS book only.
#ifndef KD_OMS_OMSCHILDORDER_H
#define KD_OMS_OMSCHILDORDER_H

#include <stddef.h>
#include <stdint.h>

#include "oms/OmsBook.h"

// What the check reads of the order being sent.
struct OmsChildOrder {
    uint32_t nShares;
    float fLimit;
    int nSide;      // 1 buy, 2 sell, 3 short sell
    int nPriceType; // 1 market, 2 limit
};

// 0 fits; else 1 (no parent), 2 (shares), 4, 8 (last price), 16, 32 (limit), with the message.
int CheckChildAgainstParent(COmsSession* pSession, uint32_t nParentOrderNo, const OmsChildOrder& child, float fLast,
                            char* pszText, size_t cchText);

#endif
