// The allocation server's message bodies, as the allocation library writes and reads them. Every
// body starts with a reserved word (0 in what the library builds) and a request id.
// Dependency rule: the C headers only; no window or library header (the records are plain bytes).
#ifndef POOLPANE_ALLOCRECORDS_H
#define POOLPANE_ALLOCRECORDS_H

#include <stddef.h>
#include <stdint.h>

enum {
    MSG_ACCOUNT_LIST_REQ = 622,
    MSG_ALLOC_DONE = 662,
    MSG_ACCOUNT_LIST_REC = 672,
    MSG_ALLOC_POSITION = 840,
    MSG_ALLOC_ROW = 841,
    MSG_DEFAULT_ALLOC_REQ = 842,
    MSG_DEFAULT_ALLOC_REC = 843,
    MSG_OPTION_INFO = 844,
    MSG_ALLOC_ACCOUNT = 845,
    MSG_ALLOC_SUBMIT = 846
};

// Fixed request ids: the window's load of an account, and the queries of Export All.
enum { ALLOC_ID_LOAD = -2121, ALLOC_ID_EXPORT = -2123 };

#pragma pack(push, 1)

// A position: product code, sub-code and the symbol.
struct AllocPositionKey {
    int8_t nProduct;   // 0
    char chSubCode;    // 1
    char szSymbol[22]; // 2
};

// 622: the accounts of a domain.
struct AccountListReq {
    uint32_t nReserved;  // 0
    int32_t nRequestId;  // 4
    char szName[16];     // 8: always empty
    char szDomain[16];   // 24
    uint8_t nKind;       // 40: 2 all with positions, 3 with un-allocated positions, 4 Export All
    uint8_t ab41[3];     // 41
};

// 840: a position query (sent) or a position row (received).
struct AllocPositionRec {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    int32_t nQueryKind;      // 8: 0 load and position query, 1 print and Export All
    uint8_t ab12[8];         // 12
    char szDomain[16];       // 20
    char szAccount[16];      // 36
    char szUser[16];         // 52
    AllocPositionKey key;    // 68
    int32_t nSide;           // 92
    int32_t nQuantity;       // 96
    uint8_t ab100[4];        // 100
    double dAvgPrice;        // 104
    int32_t nAllocated;      // 112
    uint8_t ab116[12];       // 116
    uint8_t bFlags;          // 128: 4 in Export All queries; received, 2 a default is available
    char szOrderId[24];      // 129
    int8_t nAccountType;     // 153
    uint8_t ab154[54];       // 154
};

// 841: one allocation row of a position, both ways.
struct AllocRowRec {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    int32_t nKind;           // 8: -2 reset to the defaults
    int32_t nStatus;         // 12: 8 an untouched default row
    int32_t nSequence;       // 16
    char szDomain[16];       // 20
    char szAccount[16];      // 36
    AllocPositionKey key;    // 52
    int32_t nSide;           // 76
    int32_t nShares;         // 80
    uint8_t ab84[4];         // 84
    double dPrice;           // 88: 0 the position's average price
    double dCost;            // 96
    char szAllocAccount[16]; // 104
    uint8_t ab120[8];        // 120
    double dCommission;      // 128
    uint8_t nCommType;       // 136
    char szOrderId[24];      // 137: byte 160 always 0
    int8_t nAccountType;     // 161
    uint8_t b162;            // 162
    uint8_t b163;            // 163
    uint32_t nProductMask;   // 164
    char szCmta[16];         // 168
    uint8_t ab184[24];       // 184
};

// 845: one candidate allocation account.
struct AllocAccountRec {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    int32_t nListMark;       // 8: 1 the first of a list, 0 not kept
    uint8_t ab12[32];        // 12
    uint32_t nProductMask;   // 44: 0 all products
    char szAccount[16];      // 48
    char szName[80];         // 64
};

// 844: an option symbol's description.
struct OptionInfoRec {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    char szSymbol[32];       // 8
    double dStrike;          // 40
    uint8_t ab48[8];         // 48
    int32_t nExpiry;         // 56: YYYYMMDD
    char chPutCall;          // 60: 'P' a put
    uint8_t ab61[4];         // 61
    char szUnderlying[39];   // 65
};

// 846: submit the saved allocations of an account.
struct AllocSubmitReq {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    char szDomain[16];       // 8
    char szAccount[16];      // 24
};

// 842: the default allocations of an account.
struct DefaultAllocReq {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    uint8_t ab8[8];          // 8
    char szDomain[16];       // 16
    char szAccount[16];      // 32
};

// 843: one default allocation, both ways (an entry id of 0 ends a reply).
struct DefaultAllocRec {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    uint8_t ab8[8];          // 8
    int32_t nSequence;       // 16
    uint8_t ab20[4];         // 20
    char szDomain[16];       // 24
    char szAccount[16];      // 40
    char szAllocAccount[16]; // 56
    double dPercentage;      // 72
    uint8_t ab80[4];         // 80
    int32_t nEntryId;        // 84
    uint8_t ab88[40];        // 88
    char szName[40];         // 128
    uint8_t ab168[80];       // 168
    double dCommission;      // 248
    uint8_t nCommType;       // 256
    uint8_t ab257[3];        // 257
    uint32_t nProductMask;   // 260: 0 normal, 0x10 options
    char szCmta[16];         // 264
    uint8_t ab280[360];      // 280
};

// 662: the words the library reads of a completion notice.
struct AllocDoneRec {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    uint8_t ab8[112];        // 8
    uint32_t nCode;          // 120: 21 the account file
};

// 672: one entry of an account list (the text runs to the body's end).
struct AccountListRec {
    uint32_t nReserved;      // 0
    int32_t nRequestId;      // 4
    char szEntry[1];         // 8
};

#pragma pack(pop)

static_assert(sizeof(AllocPositionKey) == 24, "AllocPositionKey");
static_assert(sizeof(AccountListReq) == 44, "AccountListReq");
static_assert(offsetof(AccountListReq, szName) == 8 && offsetof(AccountListReq, szDomain) == 24 &&
                  offsetof(AccountListReq, nKind) == 40,
              "AccountListReq offsets");
static_assert(sizeof(AllocPositionRec) == 208, "AllocPositionRec");
static_assert(offsetof(AllocPositionRec, nQueryKind) == 8 && offsetof(AllocPositionRec, szDomain) == 20 &&
                  offsetof(AllocPositionRec, szAccount) == 36 && offsetof(AllocPositionRec, szUser) == 52 &&
                  offsetof(AllocPositionRec, key) == 68 && offsetof(AllocPositionRec, nSide) == 92 &&
                  offsetof(AllocPositionRec, nQuantity) == 96 && offsetof(AllocPositionRec, dAvgPrice) == 104 &&
                  offsetof(AllocPositionRec, nAllocated) == 112 && offsetof(AllocPositionRec, bFlags) == 128 &&
                  offsetof(AllocPositionRec, szOrderId) == 129 && offsetof(AllocPositionRec, nAccountType) == 153,
              "AllocPositionRec offsets");
static_assert(sizeof(AllocRowRec) == 208, "AllocRowRec");
static_assert(offsetof(AllocRowRec, nKind) == 8 && offsetof(AllocRowRec, nStatus) == 12 &&
                  offsetof(AllocRowRec, nSequence) == 16 && offsetof(AllocRowRec, szDomain) == 20 &&
                  offsetof(AllocRowRec, szAccount) == 36 && offsetof(AllocRowRec, key) == 52 &&
                  offsetof(AllocRowRec, nSide) == 76 && offsetof(AllocRowRec, nShares) == 80 &&
                  offsetof(AllocRowRec, dPrice) == 88 && offsetof(AllocRowRec, dCost) == 96 &&
                  offsetof(AllocRowRec, szAllocAccount) == 104 && offsetof(AllocRowRec, dCommission) == 128 &&
                  offsetof(AllocRowRec, nCommType) == 136 && offsetof(AllocRowRec, szOrderId) == 137 &&
                  offsetof(AllocRowRec, nAccountType) == 161 && offsetof(AllocRowRec, nProductMask) == 164 &&
                  offsetof(AllocRowRec, szCmta) == 168,
              "AllocRowRec offsets");
static_assert(sizeof(AllocAccountRec) == 144, "AllocAccountRec");
static_assert(offsetof(AllocAccountRec, nListMark) == 8 && offsetof(AllocAccountRec, nProductMask) == 44 &&
                  offsetof(AllocAccountRec, szAccount) == 48 && offsetof(AllocAccountRec, szName) == 64,
              "AllocAccountRec offsets");
static_assert(sizeof(OptionInfoRec) == 104, "OptionInfoRec");
static_assert(offsetof(OptionInfoRec, szSymbol) == 8 && offsetof(OptionInfoRec, dStrike) == 40 &&
                  offsetof(OptionInfoRec, nExpiry) == 56 && offsetof(OptionInfoRec, chPutCall) == 60 &&
                  offsetof(OptionInfoRec, szUnderlying) == 65,
              "OptionInfoRec offsets");
static_assert(sizeof(AllocSubmitReq) == 40, "AllocSubmitReq");
static_assert(offsetof(AllocSubmitReq, szDomain) == 8 && offsetof(AllocSubmitReq, szAccount) == 24,
              "AllocSubmitReq offsets");
static_assert(sizeof(DefaultAllocReq) == 48, "DefaultAllocReq");
static_assert(offsetof(DefaultAllocReq, szDomain) == 16 && offsetof(DefaultAllocReq, szAccount) == 32,
              "DefaultAllocReq offsets");
static_assert(sizeof(DefaultAllocRec) == 640, "DefaultAllocRec");
static_assert(offsetof(DefaultAllocRec, nSequence) == 16 && offsetof(DefaultAllocRec, szDomain) == 24 &&
                  offsetof(DefaultAllocRec, szAccount) == 40 && offsetof(DefaultAllocRec, szAllocAccount) == 56 &&
                  offsetof(DefaultAllocRec, dPercentage) == 72 && offsetof(DefaultAllocRec, nEntryId) == 84 &&
                  offsetof(DefaultAllocRec, szName) == 128 && offsetof(DefaultAllocRec, dCommission) == 248 &&
                  offsetof(DefaultAllocRec, nCommType) == 256 && offsetof(DefaultAllocRec, nProductMask) == 260 &&
                  offsetof(DefaultAllocRec, szCmta) == 264,
              "DefaultAllocRec offsets");
static_assert(sizeof(AllocDoneRec) == 124 && offsetof(AllocDoneRec, nCode) == 120, "AllocDoneRec");
static_assert(offsetof(AccountListRec, szEntry) == 8, "AccountListRec");

#endif
