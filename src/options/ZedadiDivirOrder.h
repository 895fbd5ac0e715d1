// The spread order of the older spread ticket: one order form for the spread as a whole, its
// order type, quantity and price, and up to five legs, each a quantity ratio of the spread.
// Temporary: only the fields the order confirmation reads; the spread ticket completes it.
// Dependency rule: the order records of orders/TradeRecords.h.
#ifndef KD_OPTIONS_ZEDADIDIVIRORDER_H
#define KD_OPTIONS_ZEDADIDIVIRORDER_H

#include <stdint.h>

#include "orders/TradeRecords.h"

enum { ZD_MAX_LEGS = 5 };

// The spread's order type.
enum { ZD_TYPE_MKT = 1, ZD_TYPE_LMT = 2, ZD_TYPE_LMT_INV = 3 };
// A leg's action.
enum {
    ZD_ACT_BUY_OPEN = 1,
    ZD_ACT_BUY_CLOSE = 2,
    ZD_ACT_SELL_OPEN = 3,
    ZD_ACT_SELL_CLOSE = 4,
    ZD_ACT_BUY = 5,
    ZD_ACT_SELL = 6,
    ZD_ACT_SHORT = 7,
    ZD_ACT_COVER = 8,
};
// A leg's option type.
enum { ZD_LEG_CALL = 0, ZD_LEG_PUT = 1, ZD_LEG_STOCK = 2 };

struct ZedadiDivirLeg {
    int32_t nAction;            // ZD_ACT_*
    int32_t nRatio;             // quantity ratio: the leg trades ratio x the spread quantity
    char szSymbol[32];
    int32_t nOptionType;        // ZD_LEG_*
    int32_t nExpiration;        // yyyymmdd
    float fStrike;
};

struct ZedadiDivirOrder {
    int16_t nReplace;           // 1 for a cancel/replace
    char szOrderId[24];         // the spread's order number
    tdOrderFormRec form;        // account, symbol (the underlying), time in force
    int32_t nOrderType;         // ZD_TYPE_*
    int32_t nQuantity;          // the spread quantity
    double dPrice;
    int32_t nLegs;              // 0 to ZD_MAX_LEGS
    ZedadiDivirLeg legs[ZD_MAX_LEGS];
    // A replace: the earlier order.
    int32_t nOldQuantity;
    int32_t nOldOrderType;
    double dOldPrice;
    int32_t nOldTimeInForce;
};

#endif
