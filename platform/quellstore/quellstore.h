// Quellstore: the order-management store of OMS mode 1 -- the work orders (tdWorkOrderRec) and
// the orders placed under them, kept in two BRHTDatabase bases that the work-order window reads.
// This build holds what the order-server messages 654, 1553 and 1557 need.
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

// One work order (748 bytes). The store reads the id and the symbol; the order path reads the
// quantities and the price limit; the rest is carried.
struct tdWorkOrderRec {
    int32_t nWorkOrderId;      // 0
    uint8_t abHead[102];       // 4
    char szSymbol[20];         // 106
    uint8_t ab126[2];          // 126
    int32_t nVolume;           // 128: the work order's quantity
    uint8_t ab132[16];         // 132
    int32_t nPendingShares;    // 148
    uint8_t ab152[24];         // 152
    int32_t nExecutedShares;   // 176
    uint8_t ab180[4];          // 180
    float fPrice;              // 184: 0 for a market work order
    float fPriceLimit;         // 188
    uint8_t abRest[556];       // 192
};
static_assert(sizeof(tdWorkOrderRec) == OMS_WORK_ORDER_BYTES, "tdWorkOrderRec");
static_assert(offsetof(tdWorkOrderRec, szSymbol) == 106, "tdWorkOrderRec.szSymbol");
static_assert(offsetof(tdWorkOrderRec, nVolume) == 128, "tdWorkOrderRec.nVolume");
static_assert(offsetof(tdWorkOrderRec, nPendingShares) == 148, "tdWorkOrderRec.nPendingShares");
static_assert(offsetof(tdWorkOrderRec, nExecutedShares) == 176, "tdWorkOrderRec.nExecutedShares");
static_assert(offsetof(tdWorkOrderRec, fPrice) == 184, "tdWorkOrderRec.fPrice");
static_assert(offsetof(tdWorkOrderRec, fPriceLimit) == 188, "tdWorkOrderRec.fPriceLimit");

// Offsets of the 800-byte trade record that the store reads.
enum { OMS_TRADE_ORDERNO = 88, OMS_TRADE_ORDERNO_LEN = 20, OMS_TRADE_PARENT = 108 };

// notify(kind, record, user): 1 a work order changed, 2 an order changed, 3 a work order deleted.
typedef void (*OmsNotifyFn)(int nKind, const void* pRecord, void* pUser);
// Sends a message to the OMS server (type, length, body, slot); 1 queued.
typedef int (*OmsSendFn)(int nType, int nLength, const void* pBody, int nSlot);

extern "C" {

// Starts the store for the login's domain and user on slot nSlot: creates the work-order base
// (key 1 the id as "%09ld", key 2 the symbol) and the orders base (key 1 the order number, key 2
// the work-order id as "%09ld") and returns them. pnSession and pnStore receive the store's two
// identifiers. 1, or 0 when the bases could not be made. Starting again restarts empty.
QUELLSTORE_API int OMS_Startup(const char* pszDomain, const char* pszUser, int* pnSession,
                               int* pnStore, int nSlot, OmsNotifyFn pfnNotify, void* pUser,
                               tdDbase** ppWorkOrders, tdDbase** ppOrders);
QUELLSTORE_API void OMS_Shutdown();
// Adds or replaces the order of an 800-byte trade record: 1 added, 2 replaced, 0 refused (not
// started, no record, no order number).
QUELLSTORE_API int UpdateOrder(const void* pBigTradeRec);
QUELLSTORE_API int AddWorkOrder(const tdWorkOrderRec* pRec);
// The stored work order (callers may write through it, then call UpdateWorkOrderRec), or null.
QUELLSTORE_API tdWorkOrderRec* GetWorkOrderRec(int nWorkOrderId);
QUELLSTORE_API int UpdateWorkOrderRec(tdWorkOrderRec* pRec);
QUELLSTORE_API int DelWorkOrderRec(int nWorkOrderId);
QUELLSTORE_API int OMS_IsStarted();

} // extern "C"

#endif
