// The account database: one 720-byte record per trading account of the login and one for the
// pseudo-account "SUMMARY", each with nine sub-bases of server records, on BRHTDatabase.
// The order-server handler writes it; the portfolio pages, the account monitor, the batch and
// Level II windows read it. Every function tolerates an absent base or account (null, 0).
// Dependency rule: as ConPort.h, plus brhtdb.h and orders/TradeRecords.h.
#ifndef KD_LINKS_ACCOUNTDB_H
#define KD_LINKS_ACCOUNTDB_H

#include <stddef.h>
#include <stdint.h>

#include "brhtdb.h"
#include "orders/TradeRecords.h"

#define SUMMARY_ACCOUNT "SUMMARY"

enum {
    DBACC_DETAILS_BYTES = 296,  // block of message 556
    DBACC_BLOCK2_BYTES = 312,   // block of message 586
    DBACC_SUB_BASES = 9,
    DBACC_POSITION_BYTES = 160,
    DBACC_REC564_BYTES = 168,
    DBACC_REC1423_BYTES = 112,
    DBACC_REC1421_BYTES = 808,
    DBACC_REC593_BYTES = 384,
    DBACC_CODE_BYTES = 108,
    DBACC_TEXT_HEADER = 32,
    DBACC_TEXT_KEY_LEN = 23,    // order number of a text record
    DBACC_TEXT_MAX = 65536      // longest text a text record takes
};

// Sub-base numbers (1-based, as the record's table names them).
enum {
    SUB_EXECS = 1, SUB_ORDERS, SUB_REC564, SUB_POSITIONS, SUB_REC1423, SUB_REC1421, SUB_REC593,
    SUB_CODES, SUB_TEXTS
};

// Account flags (tdDbAccountRec.bFlags).
enum { DBACC_SHORT = 0x01, DBACC_MONITOR = 0x02, DBACC_MMID_PREF = 0x04, DBACC_FLAG8 = 0x08 };

struct tdDbAccountRec {
    char szUser[16];                     // 0
    char szAccount[16];                  // 16: key 1, upper case
    char szText32[16];                   // 32
    char szText48[16];                   // 48
    int32_t nSlot;                       // 64: -1 none
    int32_t nLoaded;                     // 68
    uint8_t abDetails[DBACC_DETAILS_BYTES]; // 72
    uint8_t abBlock2[DBACC_BLOCK2_BYTES];   // 368
    tdDbase* apSub[DBACC_SUB_BASES];     // 680: sub-bases 1 .. 9
    uint8_t bFlags;                      // 716
    uint8_t ab717[3];                    // 717
};
static_assert(sizeof(tdDbAccountRec) == 720, "tdDbAccountRec");
static_assert(offsetof(tdDbAccountRec, szAccount) == 16, "tdDbAccountRec.szAccount");
static_assert(offsetof(tdDbAccountRec, nSlot) == 64, "tdDbAccountRec.nSlot");
static_assert(offsetof(tdDbAccountRec, nLoaded) == 68, "tdDbAccountRec.nLoaded");
static_assert(offsetof(tdDbAccountRec, abDetails) == 72, "tdDbAccountRec.abDetails");
static_assert(offsetof(tdDbAccountRec, abBlock2) == 368, "tdDbAccountRec.abBlock2");
static_assert(offsetof(tdDbAccountRec, apSub) == 680, "tdDbAccountRec.apSub");
static_assert(offsetof(tdDbAccountRec, bFlags) == 716, "tdDbAccountRec.bFlags");

// Position record of sub-base 4 (160 bytes, message 559/560 body).
struct tdDbPositionRec {
    uint8_t ab0[8];                      // 0
    uint8_t bProductKind;                // 8: 3 a future (price multiplier 0.01)
    uint8_t b9;                          // 9
    char szSymbol[20];                   // 10
    uint8_t ab30[10];                    // 30
    int32_t nOvernightShares;            // 40
    int32_t nDayShares;                  // 44
    uint8_t ab48[16];                    // 48
    double dOvernightPrice;              // 64
    double dDayPrice;                    // 72
    uint8_t ab80[48];                    // 80
    int32_t nSide;                       // 128: 1 long
    union {
        int32_t nNumber;                 // 132: the key number of the sub-base
        uint16_t wAccountType;           // 132: 0 margin, 1 cash, other
    };
    uint8_t ab136[8];                    // 136
    char szAccount[16];                  // 144
};
static_assert(sizeof(tdDbPositionRec) == DBACC_POSITION_BYTES, "tdDbPositionRec");
static_assert(offsetof(tdDbPositionRec, szSymbol) == 10, "tdDbPositionRec.szSymbol");
static_assert(offsetof(tdDbPositionRec, bProductKind) == 8, "tdDbPositionRec.bProductKind");
static_assert(offsetof(tdDbPositionRec, nOvernightShares) == 40, "tdDbPositionRec.nOvernightShares");
static_assert(offsetof(tdDbPositionRec, nDayShares) == 44, "tdDbPositionRec.nDayShares");
static_assert(offsetof(tdDbPositionRec, dOvernightPrice) == 64, "tdDbPositionRec.dOvernightPrice");
static_assert(offsetof(tdDbPositionRec, dDayPrice) == 72, "tdDbPositionRec.dDayPrice");
static_assert(offsetof(tdDbPositionRec, nSide) == 128, "tdDbPositionRec.nSide");
static_assert(offsetof(tdDbPositionRec, nNumber) == 132, "tdDbPositionRec.nNumber");
static_assert(offsetof(tdDbPositionRec, wAccountType) == 132, "tdDbPositionRec.wAccountType");
static_assert(offsetof(tdDbPositionRec, szAccount) == 144, "tdDbPositionRec.szAccount");

// Code record of sub-base 8 (108 bytes, message 810).
struct tdDbCodeRec {
    uint8_t bCodeType;                   // 0
    uint8_t b1;                          // 1
    uint16_t wCodeNumber;                // 2
    uint8_t bFlags;                      // 4: 0x10 default of its type
    uint8_t ab5[3];                      // 5
    char szName[100];                    // 8
};
static_assert(sizeof(tdDbCodeRec) == DBACC_CODE_BYTES, "tdDbCodeRec");
static_assert(offsetof(tdDbCodeRec, wCodeNumber) == 2, "tdDbCodeRec.wCodeNumber");
static_assert(offsetof(tdDbCodeRec, bFlags) == 4, "tdDbCodeRec.bFlags");
static_assert(offsetof(tdDbCodeRec, szName) == 8, "tdDbCodeRec.szName");
enum { DBCODE_DEFAULT = 0x10 };

// Text record of sub-base 9: a 32-byte header and n text bytes (messages 537 and 2012).
struct tdDbTextRec {
    char szOrderNo[24];                  // 0: key
    int32_t nLength;                     // 24: text bytes that follow the header
    uint8_t ab28[4];                     // 28
    // text follows at 32
};
static_assert(sizeof(tdDbTextRec) == DBACC_TEXT_HEADER, "tdDbTextRec");
static_assert(offsetof(tdDbTextRec, nLength) == 24, "tdDbTextRec.nLength");

// ---- the account base ----
void CreateAccountDb();
bool AccountDbExists();
void DestroyAccountDb();
void ClearDbAccounts();
int RegisterDbAccount(const char* pszUser, const char* pszAccount, const char* pszText32,
                      const char* pszText48, int nSlot);
tdDbAccountRec* AddDbAccount(const char* pszAccount, int nSlot);
void DeleteDbAccount(const char* pszAccount);
tdDbAccountRec* FindDbAccount(const char* pszAccount);
tdDbAccountRec* FindDbAccountByPort(int nSlot);
int BindDbAccountToPort(int nSlot);
// Moves an account to another slot (its slot field and key 2); the record stays in place.
int SetDbAccountSlot(const char* pszAccount, int nSlot);
void MarkDbAccountLoaded(const char* pszAccount);
int GetDbAccountSlot(const char* pszAccount);
int GetDbAccountPort(const char* pszAccount);
void ResetDbAccountOnClose(const char* pszAccount, int nSlot);
void ResetDbAccount(const char* pszAccount, int bKeep, int nSlot);
void EmptyAllDbAccounts();           // every account's sub-bases emptied, handles kept
int CountDbAccounts();

void SetDbAccountFlag(const char* pszAccount, int nFlag);
bool AccountAllowsShort(const char* pszAccount);
bool AccountAllowsMMIDPref(const char* pszAccount);
bool HasAccountFlag8(const char* pszAccount);
void SetDbAccountDetails(const char* pszAccount, const void* pDetails);
const uint8_t* GetDbAccountDetails(const char* pszAccount);
void SetDbAccountBlock2(const char* pszAccount, const void* pBlock);
const uint8_t* GetDbAccountBlock2(const char* pszAccount);

// ---- sub-bases ----
tdBigTradeRec* AddAccountExec(const char* pszAccount, const tdBigTradeRec* pTrade);
tdBigTradeRec* FirstAccountExec(const char* pszAccount);
tdBigTradeRec* NextAccountExec(const char* pszAccount);
int DeleteAccountExec(const char* pszAccount, const char* pszKey);
void ClearAccountExecs(const char* pszAccount);

tdBigTradeRec* PutAccountOrder(const char* pszAccount, const tdBigTradeRec* pTrade);
tdBigTradeRec* FirstAccountTrade(const char* pszAccount);
tdBigTradeRec* NextAccountTrade(const char* pszAccount);
tdBigTradeRec* FindAccountTrade(const char* pszAccount, const char* pszOrderNo);
int DeleteAccountOrder(const char* pszAccount, const char* pszOrderNo);
// Empties the account's order list and clears its refreshing flag (account flag kind 3); 1.
int ResetAccountOrders(const char* pszAccount);

void* PutAccountRec564(const char* pszAccount, const void* pRec);
void* FirstAccountRec564(const char* pszAccount);
void* NextAccountRec564(const char* pszAccount);

tdDbPositionRec* PutAccountPosition(const char* pszAccount, const tdDbPositionRec* pRec);
tdDbPositionRec* FirstAccountPosition(const char* pszAccount);
tdDbPositionRec* NextAccountPosition(const char* pszAccount);
int DeleteSummaryPositions(const char* pszAccount);

void* PutAccountRec1423(const char* pszAccount, const void* pRec);
void* FirstAccountRec1423(const char* pszAccount);
void* AddAccountRec1421(const char* pszAccount, const void* pRec);
void* FirstAccountRec1421(const char* pszAccount);
void* AddAccountRec593(const char* pszAccount, const void* pRec);
void* FirstAccountRec593(const char* pszAccount);

tdDbCodeRec* PutAccountCodeRec(const char* pszAccount, const tdDbCodeRec* pRec);
tdDbCodeRec* FirstAccountBatchRec(const char* pszAccount);
tdDbCodeRec* NextAccountBatchRec(const char* pszAccount);
tdDbCodeRec* FindAccountCodeRec(const char* pszAccount, int nType, int nNumber);
tdDbCodeRec* FindDefaultCodeRec(const char* pszAccount, int nType);
// The login account's default record of a route option code (its first record of the code with
// flag 0x10), or none.
inline tdDbCodeRec* FindAccountRouteCode(const char* pszAccount, int nCode) { return FindDefaultCodeRec(pszAccount, nCode); }

// Stores the text under the order number (at most 23 characters kept); nLength bytes of text,
// the caller's count (the text's length and its zero). The whole record is replaced when the
// order number is present.
tdDbTextRec* PutAccountTextRec(const char* pszAccount, const char* pszOrderNo, const char* pszText,
                               int nLength);
tdDbTextRec* FirstAccountTextRec(const char* pszAccount);
tdDbTextRec* FindAccountTextRec(const char* pszAccount, const char* pszOrderNo);
const char* AccountTextOf(const tdDbTextRec* pRec);
void ClearAccountTextRecs(const char* pszAccount);

// Number of records in a sub-base of an account (0 when absent).
int CountAccountSubBase(const char* pszAccount, int nSub);

// ---- forwarders to windows ----
int ForwardTradeToPortfolio(const char* pszAccount, const tdBigTradeRec* pTrade);
int ApplyTradeToLoginPortfolio(const char* pszAccount, const tdBigTradeRec* pTrade, int nFlag);
int ApplyPositionToLoginPortfolio(const char* pszAccount, const tdDbPositionRec* pRec);
int ApplyRec564ToLoginPortfolio(const char* pszAccount, const void* pRec);
int ApplyDetailsToLoginPortfolio(const char* pszAccount, const void* pDetails);
int ApplyBlock2ToLoginPortfolio(const char* pszAccount, const void* pBlock);
void ReloadAccountExecs(const char* pszAccount);
// Refills the account's portfolio window from the base after it opens or after a reconnect:
// block 2, details, positions, tracker records, orders (portfolio state 0 or 6 and above),
// executions, then the hedge and message-log records. 1 when it ran, 0 when the store's
// account may not be reloaded (flag 0x02 clear), -1 when the store does not know it.
int ReloadAccountWindow(const char* pszAccount, int nPortfolioState);
extern bool g_bAccountReloading;
void MonitorTradeUpdate(const tdBigTradeRec* pTrade);
void MonitorPositionUpdate(const tdDbPositionRec* pRec);
// nValue: the message type of an execution (853, 857; 0 for others), with 0x10000 for an 853
// correction.
void MonitorPendingUpdate(const tdBigTradeRec* pTrade, int nValue = 0);

// Copies a fixed text field (at most cchField bytes, maybe without its zero) into a buffer.
void CopyFieldText(char* pszOut, size_t cbOut, const char* pField, size_t cchField);

#endif
