// Internal to KdfApi: the process-wide stores and the command handlers of each area.
// Dependency rule: C runtime and KdfApi.h only; windows are reached solely through the one
// SendMessage of the subscription delivery (KdfTasks.cpp).
#ifndef KDF_STORE_H
#define KDF_STORE_H

#include <stdint.h>

#include "KdfApi.h"
#include "KdfTable.h"

// The shared empty string: every empty string field of a stored record points here, and callers
// may compare with it by pointer.
extern const char g_szKdfEmpty[4];
#define KDF_EMPTY (&g_szKdfEmpty[0])

// A sorted pool of texts the store owns (one per string pool, and the unique-string set).
// Position 0 always holds the empty text; the texts themselves never move, so a pointer handed
// out stays valid for as long as the text stays in the pool.
struct KdfPool {
    const char** ppTexts;
    int nCount;
    int nCapacity;
    int nLastHit;
};

// The subscription chains of one kind: element k is the chain head id of key k.
struct KdfKeyArray {
    KdfTable keys;
    int nCursor; // next key the clean-up pass examines
};

// One queued family link: a child that arrived before its parent.
struct KdfPendingLink {
    char szParentOrderNo[32];
    int32_t nChildId;
};
static_assert(sizeof(KdfPendingLink) == 36, "pending link element");

// An entry of the order key index (ids are order ids).
struct KdfOrderKey {
    int32_t nKeyHigh;
    int32_t nKeyLow;
    int32_t nUnused;
    int32_t nAdded;
};
static_assert(sizeof(KdfOrderKey) == 16, "order key element");

// An entry of the order text table.
struct KdfOrderText {
    int32_t nKeyHigh;
    int32_t nKeyLow;
    const char* pszTextA; // pool IDF_P_ALGO_DATA
    const char* pszTextB; // pool IDF_P_STRATEGY
};
static_assert(sizeof(KdfOrderText) == 16, "order text element");

// An entry of the account name index (ids are account ids).
struct KdfAccountName {
    const char* pszName;
    const char* pszDomain;
};
static_assert(sizeof(KdfAccountName) == 8, "account name element");

// An entry of the string pool table.
struct KdfPoolSlot {
    int32_t nPool;
    KdfPool* pPool;
};
static_assert(sizeof(KdfPoolSlot) == 8, "pool table element");

struct KdfStore {
    bool bReady;          // the handshake succeeded
    int nDeliveryDepth;   // publishes and replays running (callbacks may call back in)
    uint32_t uOrderHeader, uAccountHeader, uDataHeader, uRouteHeader;
    KdfTable orderKeys;   // KdfOrderKey, sorted by key
    KdfTable orders;      // KDF_ORDER_REC
    KdfTable pendingLinks; // KdfPendingLink, insertion order, no reserved slot
    KdfTable kinds;       // KdfKeyArray*, element k for kind k
    KdfTable tasks;       // KDF_TASK: chain heads and subscriptions; per-slot live mark
    KdfTable pools;       // KdfPoolSlot, slots 1..31
    KdfTable accountNames; // KdfAccountName, sorted by name
    KdfTable accounts;    // KDF_ACCOUNT_REC
    KdfTable orderTexts;  // KdfOrderText, sorted by key
    KdfTable dataBlocks;  // element size set by the first block
    KdfTable routes;      // 116-byte route elements; created so the route header exists
    KdfPool unique;       // the unique-string set
};

extern KdfStore g_kdf;

// Header word helpers: the caller's whole 4-byte header must equal the store's copy.
uint32_t KdfHeaderWord(int nKind, int nSize);
bool KdfHeaderIs(const void* pRecord, uint32_t uHeader);

// Order keys (shared by the orders and the order texts).
struct KdfKey {
    int32_t nKeyHigh;
    int32_t nKeyLow;
};
// Longest order-number text read through a pointer (a parent's number, the order texts): the
// queued family link keeps 31 characters, so every lookup of such a text sees the same ones.
#define KDF_MAX_TEXT_ORDERNO 31
// Builds the key of an order-number text of at most nMax characters; false when it has fewer
// than 10 characters.
bool KdfKeyFromText(const char* pszText, int nMax, KdfKey* pKey);
int KdfCompareKey(const KdfKey& a, int32_t nHigh, int32_t nLow);

// Creation of the stores (idempotent, so a failed handshake can be retried).
int KdfCreateOrderStores();
int KdfCreateTaskStores();
int KdfCreateStringStores();
int KdfCreateAccountStores();
bool KdfOrderStoresReady();
bool KdfTaskStoresReady();
bool KdfStringStoresReady();
bool KdfAccountStoresReady();

// Orders (KdfOrders.cpp).
int KdfGetOrder(int nIndex, KDF_ORDER_REC* pRec);
int KdfWriteOrder(int nId, KDF_ORDER_REC* pRec);
int KdfClearOrders();
int KdfResolveLinks(int nParentId, KDF_ORDER_REC* pParent);
int KdfNewChildOrder(int nChildId, KDF_ORDER_REC* pChild);
KDF_ORDER_REC* KdfStoredOrder(int nId); // null unless 0 < id < count

// Strings and order texts (KdfStrings.cpp).
KdfPool* KdfPoolOf(int nPool);
int KdfPoolIntern(KdfPool* pPool, const char* pszText, const char** ppOut); // 1 added, 0 found
int KdfInternInto(int nPool, const char** ppField, const char* pszText);
int KdfInternString(KDF_TEXT_REQ* pReq);
int KdfAddUnique(const char* pszText);
void KdfClearUnique();
int KdfGetText(KDF_TEXT_REQ* pReq, bool bTextB);
int KdfSetText(KDF_TEXT_REQ* pReq, bool bTextB);
int KdfClearTexts();

// Accounts, routes and data blocks (KdfAccounts.cpp).
int KdfFindAccount(int nIndex, KDF_ACCOUNT_REC* pRec);
int KdfGetAccount(int nId, KDF_ACCOUNT_REC* pRec);
int KdfSetAccount(int nId, const KDF_ACCOUNT_REC* pRec);
int KdfClearAccounts();
int KdfAddRoute(const KDF_ROUTE_REC* pRec);
int KdfGetRoute(int n, KDF_ROUTE_REC* pRec);
int KdfAddData(const KDF_DATA_REC* pRec);
int KdfGetData(int n, const KDF_DATA_REC* pRec);

// Subscriptions and events (KdfTasks.cpp).
KdfKeyArray* KdfKeysOf(int nKind);
int KdfSubscribe(KDF_TASK* pReq);
int KdfUnsubscribe(const KDF_TASK* pReq);
int KdfPublish(const KDF_TASK* pEvent);
int KdfUnsubscribeOwner(const KDF_TASK* pReq);
int KdfCleanup();
int KdfClearTasks();

#endif
