// The rows of the order pages: PENDINGREC1 (the Pending Orders table "PendingDataTbl", 368 bytes)
// and ORDERSREC1 (the Orders table "OrdersWinTbl", 464 bytes), whose first 276 bytes are one
// layout (tdOrderRowCommon). Each column's data lies at the sum of the lengths of the columns
// before it (src/portfolio/tables/*.tblcfg). Text pointers point at the record store's interned
// texts or at constants; a row never owns them.
// Dependency rule: the C runtime only.
#ifndef KD_PORTFOLIO_PORTFOLIOROWS_H
#define KD_PORTFOLIO_PORTFOLIOROWS_H

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)
struct tdOrderRowCommon {
    const char* pszCancel;          // 0: the cancel button's text
    int32_t iOrderId;               // 4: store order index
    int32_t anOrderNo[2];           // 8: the order number as two ints (the second: its date)
    char szOrderNo[20];             // 16: "OrderNo Long", the key rows are found by (field 1095)
    const char* pszSymbol;          // 36
    const char* pszAction;          // 40: "BUY", "SELL", "SHORT"
    const char* pszType;            // 44: time in force and order kind ("GTC Disc-Lmt")
    char szPrice[16];               // 48
    int32_t nShares;                // 64
    int32_t nPending;               // 68
    int32_t nExecuted;              // 72
    uint8_t abPad76[4];             // 76
    double dAvgPrice;               // 80
    char szLastTime[12];            // 88
    const char* pszStatus;          // 100: "(CR" while a cancel/replace is pending
    int32_t nActionCode;            // 104: 1 buy, 2 sell, 3 short
    int32_t nStatusCode;            // 108
    int32_t iSymId;                 // 112
    const char* pszFullName;        // 116
    const char* pszCurrency;        // 120
    int32_t nReservedShares;        // 124
    const char* pszRoute;           // 128: "AWAY" for an order routed away
    const char* pszPref;            // 132
    const char* pszUser;            // 136: the user who placed the order
    const char* pszAccount;         // 140
    const char* pszAcctType;        // 144
    int32_t nBatch;                 // 148
    char szAddLiquidity[4];         // 152
    char szOverride[4];             // 156
    char szClosingTrade[4];         // 160
    int32_t nWorkOrderNo;           // 164
    const char* pszShortExempt;     // 168
    const char* pszMmOrderId;       // 172
    const char* pszStrategy;        // 176
    const char* pszMode;            // 180
    int32_t nStartTime;             // 184
    int32_t nExpTime;               // 188
    int32_t nRateLimit;             // 192
    const char* pszComplexOrderId;  // 196: empty for a plain order
    const char* pszComplexParentId; // 200: empty for a plain order
    int32_t nNonWorkingLeaves;      // 204
    char szParentOrderId[28];       // 208
    float fBid;                     // 236
    float fAsk;                     // 240
    const char* pszUnderlyer;       // 244
    const char* apszLegInfo[6];     // 248
    int32_t nByteAlignment;         // 272
};

struct PENDINGREC1 {
    tdOrderRowCommon Common;        // 0
    char szTrailStop[16];           // 276
    char szDetails[48];             // 292
    float fLast;                    // 340
    float fLastRegular;             // 344
    float fPostChange;              // 348
    int32_t nOrderFlag;             // 352
    const char* pszAlgoText;        // 356
    char szTradeAcct[4];            // 360: "Yes", or "No" when the login may not trade the account
    int32_t iParentRow;             // 364
};

struct ORDERSREC1 {
    tdOrderRowCommon Common;        // 0
    const char* pszStartTime;       // 276
    int32_t nCanceled;              // 280
    char szStop[16];                // 284
    float fTrailAmt;                // 300
    int32_t nGtcDate;               // 304
    uint8_t abPad308[4];            // 308
    double dNet;                    // 312
    double dCommission;             // 320
    double dFee;                    // 328
    float fSortOrderNo;             // 336
    char szLastLiquidity[4];        // 340
    uint8_t abDummy344[8];          // 344
    char szChamValues[24];          // 352
    const char* apszCham[20];       // 376
    int32_t iParentRow;             // 456
    float fReserved;                // 460
};

#pragma pack(pop)

static_assert(sizeof(void*) == 4, "the rows are those of a 32-bit process");
static_assert(sizeof(tdOrderRowCommon) == 276, "tdOrderRowCommon");
static_assert(offsetof(tdOrderRowCommon, iOrderId) == 4, "iOrderId");
static_assert(offsetof(tdOrderRowCommon, anOrderNo) == 8, "OrderNo");
static_assert(offsetof(tdOrderRowCommon, szOrderNo) == 16, "OrderNo Long");
static_assert(offsetof(tdOrderRowCommon, pszSymbol) == 36, "Symbol");
static_assert(offsetof(tdOrderRowCommon, pszAction) == 40, "Action");
static_assert(offsetof(tdOrderRowCommon, pszType) == 44, "Type");
static_assert(offsetof(tdOrderRowCommon, szPrice) == 48, "Price");
static_assert(offsetof(tdOrderRowCommon, nShares) == 64, "Shares");
static_assert(offsetof(tdOrderRowCommon, nPending) == 68, "Pending");
static_assert(offsetof(tdOrderRowCommon, nExecuted) == 72, "Executed");
static_assert(offsetof(tdOrderRowCommon, dAvgPrice) == 80, "AvgPrice");
static_assert(offsetof(tdOrderRowCommon, szLastTime) == 88, "LastTime");
static_assert(offsetof(tdOrderRowCommon, pszStatus) == 100, "Status");
static_assert(offsetof(tdOrderRowCommon, nActionCode) == 104, "ActionCode");
static_assert(offsetof(tdOrderRowCommon, nStatusCode) == 108, "StatusCode");
static_assert(offsetof(tdOrderRowCommon, iSymId) == 112, "iSymId");
static_assert(offsetof(tdOrderRowCommon, nReservedShares) == 124, "ReservedShares");
static_assert(offsetof(tdOrderRowCommon, pszRoute) == 128, "Route");
static_assert(offsetof(tdOrderRowCommon, pszUser) == 136, "User");
static_assert(offsetof(tdOrderRowCommon, pszAccount) == 140, "Account");
static_assert(offsetof(tdOrderRowCommon, nBatch) == 148, "Batch #");
static_assert(offsetof(tdOrderRowCommon, pszMmOrderId) == 172, "MM Order ID");
static_assert(offsetof(tdOrderRowCommon, pszStrategy) == 176, "Strategy");
static_assert(offsetof(tdOrderRowCommon, pszComplexOrderId) == 196, "Complex OrderID");
static_assert(offsetof(tdOrderRowCommon, pszComplexParentId) == 200, "Complex ParentID");
static_assert(offsetof(tdOrderRowCommon, szParentOrderId) == 208, "Parent Order ID");
static_assert(offsetof(tdOrderRowCommon, fBid) == 236, "Bid");
static_assert(offsetof(tdOrderRowCommon, apszLegInfo) == 248, "LegInfo");
static_assert(offsetof(tdOrderRowCommon, nByteAlignment) == 272, "ByteAlignment");
static_assert(sizeof(PENDINGREC1) == 368, "PENDINGREC1");
static_assert(offsetof(PENDINGREC1, szTrailStop) == 276, "Trail/Stp");
static_assert(offsetof(PENDINGREC1, szDetails) == 292, "Details");
static_assert(offsetof(PENDINGREC1, fLast) == 340, "Last");
static_assert(offsetof(PENDINGREC1, nOrderFlag) == 352, "OrderFlag");
static_assert(offsetof(PENDINGREC1, pszAlgoText) == 356, "VASK String");
static_assert(offsetof(PENDINGREC1, szTradeAcct) == 360, "TradeAcct");
static_assert(offsetof(PENDINGREC1, iParentRow) == 364, "iParentRow");
static_assert(sizeof(ORDERSREC1) == 464, "ORDERSREC1");
static_assert(offsetof(ORDERSREC1, nCanceled) == 280, "Canceled");
static_assert(offsetof(ORDERSREC1, szStop) == 284, "Stp-Info");
static_assert(offsetof(ORDERSREC1, fTrailAmt) == 300, "Trail Amt");
static_assert(offsetof(ORDERSREC1, nGtcDate) == 304, "GTC Date");
static_assert(offsetof(ORDERSREC1, dNet) == 312, "Net $");
static_assert(offsetof(ORDERSREC1, dFee) == 328, "Fee");
static_assert(offsetof(ORDERSREC1, szLastLiquidity) == 340, "Last Liquidity");
static_assert(offsetof(ORDERSREC1, szChamValues) == 352, "ChamValues");
static_assert(offsetof(ORDERSREC1, apszCham) == 376, "Cham1");
static_assert(offsetof(ORDERSREC1, iParentRow) == 456, "iParentRow");

#endif
