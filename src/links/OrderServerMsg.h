// The order-server message handler: every server message above 150 that the first dispatch does
// not handle itself. It completes the login (550), fills the account database and the record
// store from account, position, order and execution messages, keeps the order-management store
// in step, hands files to the file transfer manager and reads the tag-value order messages.
// Dependency rule: as ConPort.h; windows are reached through OrderHost.h only.
#ifndef KD_LINKS_ORDERSERVERMSG_H
#define KD_LINKS_ORDERSERVERMSG_H

#include <stddef.h>
#include <stdint.h>

#include "orders/TradeRecords.h"

// Body layouts read here (offsets into the body, little-endian).
#pragma pack(push, 1)
struct Msg550Body {                 // login reply
    uint32_t nSessionId;            // 0
    uint32_t nFeatureMask;          // 4
    char szUser[16];                // 8
    char szAccount[16];             // 24
    char szDomain[16];              // 40
    uint8_t bTB, bVTB, bVAB, bAB;   // 56
};
struct Msg537Body {                 // order update with its algorithm text
    uint8_t ab0[24];                // 0
    char szAccount[16];             // 24
    uint8_t ab40[16];               // 40
    char szOrderNo[24];             // 56: 23 characters and the zero
    uint8_t ab80[28];               // 80
    int32_t nAlgoCount;             // 108: stored plus one
    uint32_t nTextPointer;          // 112: overwritten by the receiver
    // 116: the algorithm text
};
struct Msg653Body {                 // account list entry
    uint8_t ab0[32];                // 0
    char szUser[16];                // 32
    char szAccount[16];             // 48
    char szDomain[16];              // 64
    uint8_t abFlags[4];             // 80
};
#pragma pack(pop)
static_assert(sizeof(Msg550Body) == 60, "Msg550Body");
static_assert(offsetof(Msg550Body, nFeatureMask) == 4, "Msg550Body.nFeatureMask");
static_assert(offsetof(Msg550Body, szAccount) == 24, "Msg550Body.szAccount");
static_assert(offsetof(Msg550Body, szDomain) == 40, "Msg550Body.szDomain");
static_assert(offsetof(Msg550Body, bTB) == 56, "Msg550Body.bTB");
static_assert(sizeof(Msg537Body) == 116, "Msg537Body");
static_assert(offsetof(Msg537Body, szAccount) == 24, "Msg537Body.szAccount");
static_assert(offsetof(Msg537Body, szOrderNo) == 56, "Msg537Body.szOrderNo");
static_assert(offsetof(Msg537Body, nAlgoCount) == 108, "Msg537Body.nAlgoCount");
static_assert(offsetof(Msg537Body, nTextPointer) == 112, "Msg537Body.nTextPointer");
static_assert(sizeof(Msg653Body) == 84, "Msg653Body");
static_assert(offsetof(Msg653Body, szUser) == 32, "Msg653Body.szUser");
static_assert(offsetof(Msg653Body, szAccount) == 48, "Msg653Body.szAccount");
static_assert(offsetof(Msg653Body, szDomain) == 64, "Msg653Body.szDomain");
static_assert(offsetof(Msg653Body, abFlags) == 80, "Msg653Body.abFlags");

// Where the records sit in bodies whose layout the order server fixes beyond the named fields.
enum {
    MSG558_COUNT_AT = 8,       // signed byte
    MSG558_RECORDS_AT = 16,    // 800-byte trade records (558 and 858)
    MSG853_CORRECTION_AT = 8,
    MSG853_TRADE_AT = 16,
    MSG857_TRADE_AT = 56,
    MSG556_ACCOUNT_AT = 280,   // inside the 296-byte block (and the 312-byte block of 586)
    MSG564_ACCOUNT_AT = 24,
    MSG564_RECORDS_AT = 152,
    MSG810_RECORDS_AT = 16,    // after the 16-byte account name at 0
    MSG1423_ACCOUNT_AT = 16,   // the symbol (the sub-base's key) follows at 32
    MSG593_ACCOUNT_AT = 24,
    MSG654_ACTION_AT = 8,
    MSG654_RECORD_AT = 16,
    MSG1553_TRADE_AT = 16,
    MSG755_BYTES = 864,
    PENDING_FILE_BYTES = 116
};

// An entry of the pending file list (files announced with 1 at announcement offset 8).
struct PendingFileEntry {
    int32_t nFileId;            // 0
    char szDescription[16];     // 4
    char szText[16];            // 20
    char szFileName[80];        // 36
};
static_assert(sizeof(PendingFileEntry) == PENDING_FILE_BYTES, "PendingFileEntry");

// The two strategy route codes (a setting): an order update whose algorithm text holds a LABEL
// and one of them takes the label as the order's strategy. Empty codes match nothing.
extern char g_aszStrategyRoutes[2][20];

// Login permissions kept from the login reply's feature mask.
extern uint32_t g_uLoginFeatureMask;
extern uint32_t g_uLoginKeptBits;   // bits 30, 28 and 1
extern uint32_t g_uLoginSessionId;
extern char g_szSessionValue[9];    // the trade records' session text (offset 392)
extern bool g_bDeveloperTrace;      // traces trade records; "DEMOX" executions take their route
extern bool g_bLoginInProgress;

void ProcessOrderServerMsg(const char* pFrame, int nSlot);
int PendingFileCount();
const PendingFileEntry* PendingFileAt(int i);
void ClearPendingFiles();
// The text of the last record-store failure logged by the handler (tests read it).
const char* LastOrderMsgFailure();

#endif
