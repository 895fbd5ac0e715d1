// The row of every OMS table, built from an order or a detail of the OMS session's book, with
// the handles that the OMS requests send back; the status names, colours and row tests.
// Dependency rule: the OMS book only.
#ifndef KD_OMS_OMSROW_H
#define KD_OMS_OMSROW_H

#include <stddef.h>
#include <stdint.h>

#include "oms/OmsBook.h"

enum { OMS_ACCOUNT_LEN = 16, OMS_DOMAIN_LEN = 16, OMS_USER_LEN = 16, OMS_ORDERNO_LEN = 24, OMS_ECN_LEN = 8 };

#pragma pack(push, 1)
struct OMSREC {
    char szSymbol[32];                      // 0
    char szAccount[OMS_ACCOUNT_LEN];        // 32
    char szDomain[OMS_DOMAIN_LEN];          // 48
    char szUser[OMS_USER_LEN];              // 64
    char szTrader[OMS_USER_LEN];            // 80
    char szAction[8];                       // 96
    int32_t iAction;                        // 104
    int32_t iActionRestriction;             // 108
    int32_t iQuantity;                      // 112
    float fPrice;                           // 116
    int32_t iStatus;                        // 120
    char szStatus[16];                      // 124
    int32_t iSharesExecuted;                // 140
    int32_t iLeaves;                        // 144
    float fAvgPriceExecuted;                // 148
    char szOrigin[8];                       // 152
    char szEntryDT[32];                     // 160
    int32_t iOrderNo;                       // 192
    int32_t iTotalPending;                  // 196
    int32_t iSharesReported;                // 200
    float fAvgPriceReported;                // 204
    char szType[8];                         // 208
    int32_t iType;                          // 216
    char szCommission[20];                  // 220
    char szCommissionType[16];              // 240
    int32_t iCommissionType;                // 256
    char szCLOrderNo[OMS_ORDERNO_LEN];      // 260
    char szKDOrderNo[OMS_ORDERNO_LEN];      // 284
    char szShortSellCode[16];               // 308
    char szRoute[OMS_ECN_LEN];              // 324
    int32_t iParentOrderNo;                 // 332
    uint32_t ipcOrderPtr;                   // 336: handle of the order or detail
    int32_t iOMSLockPtr;                    // 340: lock word (order row), sequence number (detail row)
    char Strategy[8];                       // 344
    char StartTime[20];                     // 352
    char ExpirationTime[20];                // 372
    int32_t RateLimit;                      // 392: "Rate/Limit"
    char Mode[8];                           // 396
    uint32_t iKdUpdatePtr;                  // 404: handle of the row's update listener
    char szCancelStatus[16];                // 408
    int32_t iCancelStatus;                  // 424
    float fTotComm;                         // 428
    int32_t iReplaceQuantity;               // 432
    float fReplacePrice;                    // 436
    int32_t iOrderType;                     // 440
    char szOrderType[32];                   // 444
    int32_t iTimeInForce;                   // 476
    char szTimeInForce[8];                  // 480
    int32_t iExpirationType;                // 488
    int32_t iOpenShares;                    // 492
    int32_t iRemainingShares;               // 496
    float fBid;                             // 500
    float fAsk;                             // 504
    float fLast;                            // 508
    char szTradedCurrency[8];               // 512
    char szAccType[8];                      // 520
};
#pragma pack(pop)

static_assert(sizeof(OMSREC) == 528, "OMSREC");
static_assert(offsetof(OMSREC, iOrderNo) == 192, "OMSREC.iOrderNo");
static_assert(offsetof(OMSREC, iParentOrderNo) == 332, "OMSREC.iParentOrderNo");
static_assert(offsetof(OMSREC, ipcOrderPtr) == 336, "OMSREC.ipcOrderPtr");
static_assert(offsetof(OMSREC, iOMSLockPtr) == 340, "OMSREC.iOMSLockPtr");
static_assert(offsetof(OMSREC, iKdUpdatePtr) == 404, "OMSREC.iKdUpdatePtr");
static_assert(offsetof(OMSREC, iRemainingShares) == 496, "OMSREC.iRemainingShares");
static_assert(offsetof(OMSREC, szAccType) == 520, "OMSREC.szAccType");
static_assert(offsetof(OMSREC, szCLOrderNo) == 260, "OMSREC.szCLOrderNo");
static_assert(offsetof(OMSREC, RateLimit) == 392, "OMSREC.RateLimit");
static_assert(offsetof(OMSREC, szTradedCurrency) == 512, "OMSREC.szTradedCurrency");

// Rows from the book; the order row takes the handle of its listener's user block (0 none).
void FormatOmsOrderRow(const COmsOrder* pOrder, uint32_t hListener, OMSREC* pRow);
void FormatOmsDetailRow(const COmsDetail* pDetail, OMSREC* pRow);

// Status texts (a character code of an order, a byte code of a detail) and colour indexes.
const char* GetOmsStatusName(int nCode);
int OmsStatusColor(int nCode, bool bCancelStatus);
const char* OmsStatusBitmap(int nCode, bool bCancelStatus); // none: null
const char* GetOmsDetailStatusName(int nCode, char (&buf)[24]);
int OmsDetailStatusColor(int nCode);
int OmsOrderRowColor(const OMSREC& row);
const char* OmsOrderRowBitmap(const OMSREC& row);
const char* OmsTimeInForceName(int nTif, int nExpirationType, const char* pszRoute);
void GetOmsAlgoName(int nCode, const char* pszRoute, char* pszOut, size_t cchOut);

bool OmsRowCanConfirm(const OMSREC& r);
bool OmsRowCanReject(const OMSREC& r);
bool OmsRowCanRelease(const OMSREC& r);
bool OmsRowCanReport(const OMSREC& r);
bool OmsRowCanTakeLinks(const OMSREC& r);
bool IsOmsOrderKind8(uint32_t hOrder);

// The column flags of one table (bit 1 the order table and quick view, 2 the detail table):
// a column whose mask has the bit is private and hidden.
enum { OMS_TABLE_ORDERS = 1, OMS_TABLE_DETAILS = 2 };
uint32_t OmsColumnFlags(int nMask, int nTableBit, uint32_t dwFlags);

#endif
