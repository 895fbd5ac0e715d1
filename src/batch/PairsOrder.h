// A pairs order as the Pairs Order Entry window hands it to its confirmation: the two accounts
// and legs of the pair and the order settings, all as the window shows them (15 texts, then the
// replace byte).
// Dependency rule: the C runtime only.
#ifndef KD_BATCH_PAIRSORDER_H
#define KD_BATCH_PAIRSORDER_H

#include <stddef.h>
#include <stdint.h>

struct PairsOrderRec {
    char szAccount1[16];        // 0
    char szAccount2[16];        // 16
    char szDetailedName1[128];  // 32: leg 1's symbol, full name
    char szDetailedName2[128];  // 160
    char szRoute[20];           // 288
    char szStrategy[16];        // 308: the pair model list's text
    char szTradingRatio[128];   // 324
    char szLeg1[64];            // 452: "SIDE QTY SYMBOL"; first character the side letter
    char szLeg2[64];            // 516
    char szPairModel[128];      // 580: the formula as it reads
    char szType[16];            // 708: "Pair"
    char szTimeInForce[16];     // 724: "DAY"
    char szStartTime[16];       // 740: "N/A" when not set
    char szFinishTime[16];      // 756
    char szRatioType[16];       // 772: "Quantity", "Notional" or "UNKNOWN"
    uint8_t bReplace;           // 788: a cancel/replace of a working pair
};
static_assert(offsetof(PairsOrderRec, szAccount2) == 16, "PairsOrderRec.szAccount2");
static_assert(offsetof(PairsOrderRec, szDetailedName1) == 32, "PairsOrderRec.szDetailedName1");
static_assert(offsetof(PairsOrderRec, szDetailedName2) == 160, "PairsOrderRec.szDetailedName2");
static_assert(offsetof(PairsOrderRec, szRoute) == 288, "PairsOrderRec.szRoute");
static_assert(offsetof(PairsOrderRec, szStrategy) == 308, "PairsOrderRec.szStrategy");
static_assert(offsetof(PairsOrderRec, szTradingRatio) == 324, "PairsOrderRec.szTradingRatio");
static_assert(offsetof(PairsOrderRec, szLeg1) == 452, "PairsOrderRec.szLeg1");
static_assert(offsetof(PairsOrderRec, szLeg2) == 516, "PairsOrderRec.szLeg2");
static_assert(offsetof(PairsOrderRec, szPairModel) == 580, "PairsOrderRec.szPairModel");
static_assert(offsetof(PairsOrderRec, szType) == 708, "PairsOrderRec.szType");
static_assert(offsetof(PairsOrderRec, szTimeInForce) == 724, "PairsOrderRec.szTimeInForce");
static_assert(offsetof(PairsOrderRec, szStartTime) == 740, "PairsOrderRec.szStartTime");
static_assert(offsetof(PairsOrderRec, szFinishTime) == 756, "PairsOrderRec.szFinishTime");
static_assert(offsetof(PairsOrderRec, szRatioType) == 772, "PairsOrderRec.szRatioType");
static_assert(offsetof(PairsOrderRec, bReplace) == 788, "PairsOrderRec.bReplace");
static_assert(sizeof(PairsOrderRec) == 789, "PairsOrderRec");

#endif
