// Quellstore: the order-management store of OMS mode 1 -- the work orders (tdWorkOrderRec) and
// the orders placed under them, kept in two BRHTDatabase bases that the work-order window reads.
// It takes the server's messages (654, 1553, 1557) and the trader's requests from the work-order window.
// Dependency rule: the C runtime and BRHTDatabase only; nothing of the main program.
#ifndef QUELLSTORE_H
#define QUELLSTORE_H

#include <stddef.h>
#include <stdint.h>

#include "brhtdb.h"

#ifdef QUELLSTORE_BUILD
#define QUELLSTORE_API __declspec(dllexport)
#else
#define QUELLSTORE_API __declspec(dllimport)
#endif

enum { OMS_WORK_ORDER_BYTES = 748, OMS_TRADE_REC_BYTES = 800 };

// One work order (748 bytes, little-endian). Texts are NUL-terminated. The store fills the tree
// fields (level, line mask, has children) from the parent ids; whatever a caller writes there
// is replaced.
struct tdWorkOrderRec {
    int32_t nWorkOrderId;      // 0
    int32_t nParentId;         // 4: 0 = top level
    char szUser[16];           // 8
    uint8_t ab24[16];          // 24
    char szEnteredBy[16];      // 40
    char szEnterDomain[16];    // 56
    char szAccount[16];        // 72
    uint8_t ab88[18];          // 88
    char szSymbol[20];         // 106
    uint8_t ab126[2];          // 126
    int32_t nVolume;           // 128: the work order's quantity
    uint8_t ab132[4];          // 132
    int32_t nTotalShares;      // 136
    uint8_t ab140[8];          // 140
    int32_t nPendingShares;    // 148
    uint8_t ab152[12];         // 152
    int32_t nLeaves;           // 164
    uint8_t ab168[8];          // 168
    int32_t nExecutedShares;   // 176
    uint8_t ab180[4];          // 180
    float fPrice;              // 184: 0 for a market work order
    float fPriceLimit;         // 188
    uint8_t ab192[8];          // 192
    float fAvgPrice;           // 200
    int8_t nAction;            // 204: 11 BUY, 12 SELL, 13 SHORT, 14 COVER
    char szName[11];           // 205
    char szShortSell[8];       // 216
    uint8_t bFlags;            // 224
    uint8_t ab225[7];          // 225
    int32_t nDate;             // 232
    int32_t nTime;             // 236: hhmmss
    uint8_t ab240[8];          // 240
    char szRoute[16];          // 248
    char szInstructions[20];   // 264
    char szNotes[20];          // 284
    char szOrderType[20];      // 304
    char szGroup[16];          // 324
    float fCommOverride;       // 340
    uint8_t ab344[384];        // 344
    uint8_t nTreeLevel;        // 728: 0 for a top-level work order
    uint8_t abTreeLines[8];    // 729: 64-bit little-endian, unaligned; see WorkOrderTreeLines
    uint8_t ab737[7];          // 737
    int32_t bHasChildren;      // 744
};
static_assert(sizeof(tdWorkOrderRec) == OMS_WORK_ORDER_BYTES, "tdWorkOrderRec");
static_assert(offsetof(tdWorkOrderRec, nParentId) == 4, "tdWorkOrderRec.nParentId");
static_assert(offsetof(tdWorkOrderRec, szUser) == 8, "tdWorkOrderRec.szUser");
static_assert(offsetof(tdWorkOrderRec, szEnteredBy) == 40, "tdWorkOrderRec.szEnteredBy");
static_assert(offsetof(tdWorkOrderRec, szEnterDomain) == 56, "tdWorkOrderRec.szEnterDomain");
static_assert(offsetof(tdWorkOrderRec, szAccount) == 72, "tdWorkOrderRec.szAccount");
static_assert(offsetof(tdWorkOrderRec, szSymbol) == 106, "tdWorkOrderRec.szSymbol");
static_assert(offsetof(tdWorkOrderRec, nVolume) == 128, "tdWorkOrderRec.nVolume");
static_assert(offsetof(tdWorkOrderRec, nTotalShares) == 136, "tdWorkOrderRec.nTotalShares");
static_assert(offsetof(tdWorkOrderRec, nPendingShares) == 148, "tdWorkOrderRec.nPendingShares");
static_assert(offsetof(tdWorkOrderRec, nLeaves) == 164, "tdWorkOrderRec.nLeaves");
static_assert(offsetof(tdWorkOrderRec, nExecutedShares) == 176, "tdWorkOrderRec.nExecutedShares");
static_assert(offsetof(tdWorkOrderRec, fPrice) == 184, "tdWorkOrderRec.fPrice");
static_assert(offsetof(tdWorkOrderRec, fPriceLimit) == 188, "tdWorkOrderRec.fPriceLimit");
static_assert(offsetof(tdWorkOrderRec, fAvgPrice) == 200, "tdWorkOrderRec.fAvgPrice");
static_assert(offsetof(tdWorkOrderRec, nAction) == 204, "tdWorkOrderRec.nAction");
static_assert(offsetof(tdWorkOrderRec, szName) == 205, "tdWorkOrderRec.szName");
static_assert(offsetof(tdWorkOrderRec, szShortSell) == 216, "tdWorkOrderRec.szShortSell");
static_assert(offsetof(tdWorkOrderRec, bFlags) == 224, "tdWorkOrderRec.bFlags");
static_assert(offsetof(tdWorkOrderRec, nDate) == 232, "tdWorkOrderRec.nDate");
static_assert(offsetof(tdWorkOrderRec, nTime) == 236, "tdWorkOrderRec.nTime");
static_assert(offsetof(tdWorkOrderRec, szRoute) == 248, "tdWorkOrderRec.szRoute");
static_assert(offsetof(tdWorkOrderRec, szInstructions) == 264, "tdWorkOrderRec.szInstructions");
static_assert(offsetof(tdWorkOrderRec, szNotes) == 284, "tdWorkOrderRec.szNotes");
static_assert(offsetof(tdWorkOrderRec, szOrderType) == 304, "tdWorkOrderRec.szOrderType");
static_assert(offsetof(tdWorkOrderRec, szGroup) == 324, "tdWorkOrderRec.szGroup");
static_assert(offsetof(tdWorkOrderRec, fCommOverride) == 340, "tdWorkOrderRec.fCommOverride");
static_assert(offsetof(tdWorkOrderRec, nTreeLevel) == 728, "tdWorkOrderRec.nTreeLevel");
static_assert(offsetof(tdWorkOrderRec, abTreeLines) == 729, "tdWorkOrderRec.abTreeLines");
static_assert(offsetof(tdWorkOrderRec, bHasChildren) == 744, "tdWorkOrderRec.bHasChildren");

// The tree line mask: bit i (1 <= i < level) an ancestor's line runs through indent slot
// level - i; bit 63 the work order is the last child of its parent (never set at the top level).
enum { WO_TREE_LAST_CHILD = 63, WO_TREE_HAS_CHILDREN = 62 };
inline uint64_t WorkOrderTreeLines(const tdWorkOrderRec* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p->abTreeLines[i];
    return v;
}
inline void SetWorkOrderTreeLines(tdWorkOrderRec* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p->abTreeLines[i] = (uint8_t)(v >> (8 * i));
}

// Indexes of the work-order base: 0 arrival, 1 the id ("%09ld"), 2 symbol, 5 family order (the
// ids from the top of the family down, each "%09ld", joined), 6 symbol, 7 account. Of the orders
// base: 0 arrival, 1 order number, 2 work-order id ("%09ld"), 3 pending shares ("%09ld").
enum {
    WO_INDEX_ID = 1, WO_INDEX_SYMBOL = 2, WO_INDEX_FAMILY = 5, WO_INDEX_SYMBOL6 = 6,
    WO_INDEX_ACCOUNT = 7, WO_KEYS = 7,
    WO_ORDERS_INDEX_NUMBER = 1, WO_ORDERS_INDEX_WORK_ORDER = 2, WO_ORDERS_INDEX_PENDING = 3,
    WO_ORDERS_KEYS = 3
};

// Offsets of the 800-byte trade record that the store reads.
enum { OMS_TRADE_ORDERNO = 88, OMS_TRADE_ORDERNO_LEN = 20, OMS_TRADE_PARENT = 108,
       OMS_TRADE_PENDING = 244 };

// notify(kind, record, user): 1 a work order changed, 2 an order changed, 3 a work order deleted.
typedef void (*OmsNotifyFn)(int nKind, const void* pRecord, void* pUser);
// Sends a message to the OMS server (type, length, body, slot); 1 queued.
typedef int (*OmsSendFn)(int nType, int nLength, const void* pBody, int nSlot);

extern "C" {

// Starts the store for the login's domain and user on slot nSlot: creates the work-order base
// and the orders base (keys above) and returns them. pnSession and pnStore receive the store's
// two identifiers. 1, or 0 when the bases could not be made. Starting again restarts empty.
QUELLSTORE_API int OMS_Startup(const char* pszDomain, const char* pszUser, int* pnSession,
                               int* pnStore, int nSlot, OmsNotifyFn pfnNotify, void* pUser,
                               tdDbase** ppWorkOrders, tdDbase** ppOrders);
QUELLSTORE_API void OMS_Shutdown();
// Adds or replaces the order of an 800-byte trade record: 1 added, 2 replaced, 0 refused (not
// started, no record, no order number).
QUELLSTORE_API int UpdateOrder(const void* pBigTradeRec);
// The server's work orders (654): added as given (0 when the id is already stored), replaced,
// deleted.
QUELLSTORE_API int AddWorkOrder(const tdWorkOrderRec* pRec);
QUELLSTORE_API int UpdateWorkOrderRec(tdWorkOrderRec* pRec);
QUELLSTORE_API int DelWorkOrderRec(int nWorkOrderId);
// The stored work order, or null. Callers may write through it, then call UpdateWorkOrderRec.
// The two pointers are reserved (callers pass null).
QUELLSTORE_API tdWorkOrderRec* GetWorkOrderRec(unsigned long* pReserved1, unsigned long nId,
                                               unsigned long* pReserved2);

// The trader's requests. They act on the store at once, as the server's answer would.
// A new work order made from the record, with an id above the highest stored: the id, or 0.
QUELLSTORE_API unsigned long RequestAddWorkOrder(tdWorkOrderRec* pRec);
// Replaces the work order with the record's id (its parent and tree fields stay the store's).
QUELLSTORE_API int RequestEditWorkOrder(tdWorkOrderRec* pRec);
QUELLSTORE_API int RequestDelWorkOrderRec(unsigned long nId);
// The work order alone (bWithChildren 0) or with its descendants in family order (1): the count
// of records at *ppOut, which stay valid until the next call of the store.
QUELLSTORE_API int GetWorkOrderFamily(unsigned long nId, tdWorkOrderRec** ppOut, int bWithChildren);
// Adds copies of the records under the parent (0 = top level), each with a new id; a record
// whose parent is among the copies stays under that copy, so a family keeps its shape. The
// number added.
QUELLSTORE_API int AddWorkOrderFamily(unsigned long nParentId, tdWorkOrderRec* pRecs, int nCount);
// Gives the work order another user and/or group.
QUELLSTORE_API int RequestMoveWorkOrderRec(unsigned long nId, bool bToUser, char* pszUser,
                                           bool bToGroup, char* pszGroup);
QUELLSTORE_API int OMS_IsStarted();

} // extern "C"

#endif
