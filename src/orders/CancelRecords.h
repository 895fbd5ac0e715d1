// The bodies of the cancel messages: 504 (cancel one order) is a tdTradeRec; 519 (an action on
// one working order) is tdOrderActionRec; 590 (cancel all of an account or a batch) is
// tdCancelAllRec. Little-endian, texts NUL-terminated inside their fields.
// Dependency rule: the C runtime and orders/TradeRecords.h only.
#ifndef KD_ORDERS_CANCELRECORDS_H
#define KD_ORDERS_CANCELRECORDS_H

#include <stddef.h>
#include <stdint.h>

#include "orders/TradeRecords.h"

enum { MSG_CANCEL_ORDER = 504, MSG_ORDER_ACTION = 519, MSG_CANCEL_ALL = 590 };

// Kinds of tdOrderActionRec.
enum { ORDER_ACTION_TO_MARKET = 1, ORDER_ACTION_CANCEL_AWAY = 2 };
// Kinds of tdCancelAllRec.
enum { CANCEL_ALL_LOGIN = 1, CANCEL_ALL_BATCH = 3, CANCEL_ALL_ACCOUNT = 4 };

#pragma pack(push, 1)
struct tdOrderActionRec {
    int32_t nKind;      // 0: ORDER_ACTION_*
    int32_t nZero;      // 4
    tdTradeRec Trade;   // 8: filled as for message 504
};

struct tdCancelAllRec {
    // The domain field is 16 bytes: a login's domain holds at most 15 characters.
    char szDomain[16];  // 0
    char szAccount[16]; // 16
    char szUser[16];    // 32: upper-case
    int32_t nKind;      // 48: CANCEL_ALL_*
    int32_t nBatch;     // 52: kind 3 only
};
#pragma pack(pop)

static_assert(sizeof(tdOrderActionRec) == 416, "tdOrderActionRec");
static_assert(offsetof(tdOrderActionRec, nKind) == 0, "tdOrderActionRec.nKind");
static_assert(offsetof(tdOrderActionRec, nZero) == 4, "tdOrderActionRec.nZero");
static_assert(offsetof(tdOrderActionRec, Trade) == 8, "tdOrderActionRec.Trade");
static_assert(sizeof(tdCancelAllRec) == 56, "tdCancelAllRec");
static_assert(offsetof(tdCancelAllRec, szDomain) == 0, "tdCancelAllRec.szDomain");
static_assert(offsetof(tdCancelAllRec, szAccount) == 16, "tdCancelAllRec.szAccount");
static_assert(offsetof(tdCancelAllRec, szUser) == 32, "tdCancelAllRec.szUser");
static_assert(offsetof(tdCancelAllRec, nKind) == 48, "tdCancelAllRec.nKind");
static_assert(offsetof(tdCancelAllRec, nBatch) == 52, "tdCancelAllRec.nBatch");

#endif
