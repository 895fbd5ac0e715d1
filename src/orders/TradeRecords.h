// The order records that leave the program as message 533 and come back in the order server's
// answers: tdTradeRec (408 bytes) and tdBigTradeRec (800 bytes). Header only, so that the link
// layer, the account database and the order-management store read them by field name.
// Fields that a new order and an update use differently carry the update meaning in their name
// where the two differ; bytes no reader here names stay in spare arrays.
// Dependency rule: the C runtime only.
#ifndef KD_ORDERS_TRADERECORDS_H
#define KD_ORDERS_TRADERECORDS_H

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)
struct tdTradeRec {
    char szUser[16];            // 0
    char szAccount[16];         // 16
    char szDomain[16];          // 32
    uint8_t bFeedType;          // 48
    uint8_t bClass;             // 49
    char szSymbol[20];          // 50
    uint8_t bMarket;            // 70
    uint8_t b71;                // 71
    char szRoute[8];            // 72
    char szSubRoute[8];         // 80
    char szOrderNo[20];         // 88
    uint32_t nParentId;         // 108: work order id
    uint32_t nShares;           // 112
    int32_t nDisplayShares;     // 116
    uint16_t wPriceFormat;      // 120
    uint8_t ab122[2];           // 122
    float fPrice;               // 124
    float fStopPrice;           // 128
    float fUnderlyingLast;      // 132
    float fOffset;              // 136
    uint8_t ab140[8];           // 140
    float fUpdatePrice;         // 148
    uint8_t bAccountType;       // 152
    uint8_t bAction;            // 153
    uint8_t bOrderKind;         // 154
    uint8_t bTimeInForce;       // 155
    uint8_t bExtended;          // 156
    uint8_t bStatus;            // 157
    uint8_t bOrderFlags;        // 158
    uint8_t bPrefFlag;          // 159
    uint8_t bStopKind;          // 160
    uint8_t b161;               // 161
    uint8_t bReplaceCount;      // 162
    uint8_t abExec163[62];      // 163: execution fields of updates
    char szExecMarket[16];      // 225: executing market's id of updates
    uint8_t bAlgoFlags;         // 241
    uint8_t ab242[2];           // 242
    uint32_t nPendingShares;    // 244
    uint32_t nReserveShares;    // 248
    uint8_t ab252[84];          // 252
    int32_t nSequence;          // 336: the account database's execution counter
    uint8_t ab340[52];          // 340
    char szFirstOrderNo[8];     // 392: session value of updates
    uint8_t ab400[2];           // 400
    uint8_t bAccountFlags;      // 402
    uint8_t b403;               // 403
    int32_t nExtInt;            // 404
};

struct tdBigTradeRec {
    tdTradeRec Trade;           // 0
    char szMmOrderId[24];       // 408
    uint8_t ab432[79];          // 432
    char szLinkOrderNo[24];     // 511
    uint8_t abRest[265];        // 535
};
#pragma pack(pop)

static_assert(sizeof(tdTradeRec) == 408, "tdTradeRec");
static_assert(offsetof(tdTradeRec, szAccount) == 16, "tdTradeRec.szAccount");
static_assert(offsetof(tdTradeRec, szSymbol) == 50, "tdTradeRec.szSymbol");
static_assert(offsetof(tdTradeRec, szRoute) == 72, "tdTradeRec.szRoute");
static_assert(offsetof(tdTradeRec, szOrderNo) == 88, "tdTradeRec.szOrderNo");
static_assert(offsetof(tdTradeRec, nParentId) == 108, "tdTradeRec.nParentId");
static_assert(offsetof(tdTradeRec, fPrice) == 124, "tdTradeRec.fPrice");
static_assert(offsetof(tdTradeRec, bAccountType) == 152, "tdTradeRec.bAccountType");
static_assert(offsetof(tdTradeRec, bStatus) == 157, "tdTradeRec.bStatus");
static_assert(offsetof(tdTradeRec, szExecMarket) == 225, "tdTradeRec.szExecMarket");
static_assert(offsetof(tdTradeRec, nPendingShares) == 244, "tdTradeRec.nPendingShares");
static_assert(offsetof(tdTradeRec, nSequence) == 336, "tdTradeRec.nSequence");
static_assert(offsetof(tdTradeRec, szFirstOrderNo) == 392, "tdTradeRec.szFirstOrderNo");
static_assert(offsetof(tdTradeRec, nExtInt) == 404, "tdTradeRec.nExtInt");
static_assert(sizeof(tdBigTradeRec) == 800, "tdBigTradeRec");
static_assert(offsetof(tdBigTradeRec, szMmOrderId) == 408, "tdBigTradeRec.szMmOrderId");
static_assert(offsetof(tdBigTradeRec, szLinkOrderNo) == 511, "tdBigTradeRec.szLinkOrderNo");

#endif
