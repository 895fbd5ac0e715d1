// A pairs order as the Pairs Order Entry window hands it to its confirmation: the two accounts
// and legs of the pair and the order settings, all as the window shows them.
// Temporary: only the fields the order confirmation reads; the pairs window completes it.
// Dependency rule: the C runtime only.
#ifndef KD_BATCH_PAIRSORDER_H
#define KD_BATCH_PAIRSORDER_H

#include <stdint.h>

struct PairsOrderRec {
    char szAccount1[16];
    char szAccount2[16];
    char szDetailedName1[40];
    char szDetailedName2[40];
    char szRoute[20];
    char szStrategy[32];
    char szTradingRatio[32];
    char szLeg1[64];            // first character the side letter ('B', 'S' ...)
    char szLeg2[64];
    char szPairModel[32];
    char szType[32];
    char szTimeInForce[32];
    char szStartTime[16];       // empty: not shown
    char szFinishTime[16];
    char szRatioType[32];
    uint8_t bReplace;           // a cancel/replace of a working pair
};

#endif
