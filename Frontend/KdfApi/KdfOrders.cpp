// Orders: the order table, its key index, and the families of parent and child orders.
#include <stdlib.h>
#include <string.h>

#include "KdfStore.h"


bool KdfKeyFromText(const char* pszText, int nMax, KdfKey* pKey) {
    char sz[64];
    if (!pszText) return false;
    if (nMax > (int)sizeof sz - 1) nMax = (int)sizeof sz - 1;
    int n = 0;
    while (n < nMax && pszText[n]) {
        sz[n] = pszText[n];
        ++n;
    }
    sz[n] = 0;
    if (n < 10) return false;
    // The C library's decimal conversion: blanks, a sign, digits up to the first non-digit;
    // strtol (32-bit long here) clamps an overlong number instead of wrapping.
    pKey->nKeyLow = (int32_t)strtol(sz, NULL, 10);
    pKey->nKeyHigh = (int32_t)strtol(sz + 9, NULL, 10);
    return true;
}

int KdfCompareKey(const KdfKey& a, int32_t nHigh, int32_t nLow) {
    if (a.nKeyHigh != nHigh) return a.nKeyHigh < nHigh ? -1 : 1;
    if (a.nKeyLow != nLow) return a.nKeyLow < nLow ? -1 : 1;
    return 0;
}

static int CompareOrderKey(const void* pKey, const void* pElement) {
    const KdfOrderKey* e = (const KdfOrderKey*)pElement;
    return KdfCompareKey(*(const KdfKey*)pKey, e->nKeyHigh, e->nKeyLow);
}

int KdfCreateOrderStores() {
    KdfStore& s = g_kdf;
    s.uOrderHeader = KdfHeaderWord(KDF_KIND_ORDER, (int)sizeof(KDF_ORDER_REC));
    if (s.orderKeys.nElementSize == 0) KtSetLayout(&s.orderKeys, (int)sizeof(KdfOrderKey), 16);
    if (s.orderKeys.nCount == 0 && KtAdd(&s.orderKeys, NULL) < 0) return KDF_ERR_NO_MEMORY;
    if (s.orders.nElementSize == 0) KtSetLayout(&s.orders, (int)sizeof(KDF_ORDER_REC), 16);
    if (s.orders.nCount == 0 && KtAdd(&s.orders, NULL) < 0) return KDF_ERR_NO_MEMORY;
    if (s.pendingLinks.nElementSize == 0) KtSetLayout(&s.pendingLinks, (int)sizeof(KdfPendingLink), 16);
    return 0;
}

bool KdfOrderStoresReady() {
    return g_kdf.orderKeys.nCount >= 1 && g_kdf.orders.nCount >= 1 &&
           g_kdf.pendingLinks.nElementSize == (int)sizeof(KdfPendingLink);
}

// Orders are never deleted one by one, so every id from 1 to count-1 holds an order.
KDF_ORDER_REC* KdfStoredOrder(int nId) {
    if (nId <= 0 || nId >= g_kdf.orders.nCount) return NULL;
    return (KDF_ORDER_REC*)KtAt(&g_kdf.orders, nId);
}

static void CopyOut(int nId, KDF_ORDER_REC* pRec) {
    memcpy(pRec, KtAt(&g_kdf.orders, nId), sizeof *pRec);
    pRec->bStoreFlags &= (uint8_t)~KDF_ORDER_NEW;
}

// The order id of a key, or KDF_ERR_NOT_FOUND; the reserved entry is no order.
static int FindOrderByKey(const KdfKey& key, int* pInsertAt) {
    int nId = KtSortedFind(&g_kdf.orderKeys, &key, CompareOrderKey, pInsertAt);
    return nId > 0 ? nId : KDF_ERR_NOT_FOUND;
}

// Creation adds to three tables in step (key index, kind 1's key array, order table): their
// ids must agree, so a failure after the first add takes the earlier adds back again.
static int CreateOrder(KDF_ORDER_REC* pRec, const KdfKey& key, int nInsertAt) {
    KdfStore& s = g_kdf;
    KdfOrderKey entry = {key.nKeyHigh, key.nKeyLow, 0, 1};
    int nKeyId = KtAddAtPosition(&s.orderKeys, nInsertAt, &entry);
    if (nKeyId < 0) return nKeyId;
    KdfKeyArray* pKeys = KdfKeysOf(KDF_KIND_ORDER);
    int nTaskKey = pKeys ? KtAdd(&pKeys->keys, NULL) : KDF_ERR_NO_MEMORY;
    if (nTaskKey < 0 || nTaskKey != nKeyId) {
        if (nTaskKey >= 0) KtDelete(&pKeys->keys, nTaskKey);
        KtDelete(&s.orderKeys, nKeyId);
        return nTaskKey < 0 ? nTaskKey : KDF_ERR_INDEX;
    }

    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    rec.hdr = pRec->hdr;
    memcpy(rec.szOrderNo, pRec->szOrderNo, sizeof rec.szOrderNo);
    rec.nKeyLow = key.nKeyLow;
    rec.nKeyHigh = key.nKeyHigh;
    rec.pszMmOrderId = KDF_EMPTY;
    rec.pszText316 = KDF_EMPTY;
    rec.pszComplexOrderNo = KDF_EMPTY;
    rec.pszParentOrderNo = KDF_EMPTY;
    rec.pszShortExemptText = KDF_EMPTY;
    rec.pszAlgoData = KDF_EMPTY;
    rec.pszVaskMode = KDF_EMPTY;
    rec.pszVaskStartTime = KDF_EMPTY;
    rec.pszMasterLeg = KDF_EMPTY;
    rec.pszLinkOrderNo = KDF_EMPTY;

    int nId = KtAdd(&s.orders, &rec);
    if (nId < 0 || nId != nKeyId) {
        if (nId >= 0) KtDelete(&s.orders, nId);
        KtDelete(&pKeys->keys, nTaskKey);
        KtDelete(&s.orderKeys, nKeyId);
        return nId < 0 ? nId : KDF_ERR_INDEX;
    }
    // The caller learns that this lookup created the order; the stored copy keeps the bit clear.
    memcpy(pRec, &rec, sizeof rec);
    pRec->bStoreFlags |= KDF_ORDER_NEW;
    return nId;
}

int KdfGetOrder(int nIndex, KDF_ORDER_REC* pRec) {
    if (!KdfHeaderIs(pRec, g_kdf.uOrderHeader)) return KDF_ERR_ARG;
    if (nIndex > 0) {
        if (!KdfStoredOrder(nIndex)) return KDF_ERR_INDEX;
        CopyOut(nIndex, pRec);
        return nIndex;
    }
    KdfKey key;
    if (!KdfKeyFromText(pRec->szOrderNo, (int)sizeof pRec->szOrderNo, &key)) return KDF_ERR_ARG;
    int nInsertAt = 0;
    int nId = KtSortedFind(&g_kdf.orderKeys, &key, CompareOrderKey, &nInsertAt);
    if (nIndex < 0) return nId > 0 ? nId : KDF_ERR_NOT_FOUND;
    if (nId >= 0) {
        // Found the reserved entry (a text whose two numbers are 0) or an id out of step.
        if (!KdfStoredOrder(nId)) return KDF_ERR_INDEX;
        CopyOut(nId, pRec);
        return nId;
    }
    return CreateOrder(pRec, key, nInsertAt);
}

int KdfWriteOrder(int nId, KDF_ORDER_REC* pRec) {
    if (!KdfHeaderIs(pRec, g_kdf.uOrderHeader)) return KDF_ERR_INDEX;
    KDF_ORDER_REC* pStored = KdfStoredOrder(nId);
    if (!pStored) return KDF_ERR_INDEX;
    memcpy(pStored, pRec, sizeof *pStored);
    pRec->bStoreFlags &= (uint8_t)~KDF_ORDER_NEW;
    return 0;
}

int KdfClearOrders() {
    int rc = KdfClearTasks();
    int rcKeys = KtEmptyAndReserve(&g_kdf.orderKeys, NULL);
    int rcOrders = KtEmptyAndReserve(&g_kdf.orders, NULL);
    if (rc < 0) return rc;
    return rcKeys < 0 ? rcKeys : (rcOrders < 0 ? rcOrders : 0);
}

// ---- families ----

// True when nChildId is already in the sibling list that starts at nFirstChild. The walk is
// bounded by the order count, so even a damaged list ends.
static bool InFamily(int nFirstChild, int nChildId) {
    int nId = nFirstChild;
    for (int nSteps = 0; nId > 0 && nSteps < g_kdf.orders.nCount; ++nSteps) {
        if (nId == nChildId) return true;
        KDF_ORDER_REC* p = KdfStoredOrder(nId);
        if (!p) break;
        nId = p->nFamilyLink2;
    }
    return false;
}

static bool IsQueued(int nChildId) {
    const KdfTable& t = g_kdf.pendingLinks;
    for (int i = 0; i < t.nCount; ++i)
        if (((const KdfPendingLink*)KtAt(&t, KtIdAt(&t, i)))->nChildId == nChildId) return true;
    return false;
}

static int QueueLink(const char* pszParentOrderNo, int nChildId) {
    // Two links for one child would link it twice and close its sibling list into a ring.
    if (IsQueued(nChildId)) return KDF_ERR_NOT_FOUND;
    KdfPendingLink link;
    memset(&link, 0, sizeof link);
    strncpy(link.szParentOrderNo, pszParentOrderNo, sizeof link.szParentOrderNo - 1);
    link.nChildId = nChildId;
    int nId = KtAdd(&g_kdf.pendingLinks, &link);
    return nId < 0 ? nId : KDF_ERR_NOT_FOUND;
}

int KdfNewChildOrder(int nChildId, KDF_ORDER_REC* pChild) {
    if (!KdfHeaderIs(pChild, g_kdf.uOrderHeader) || !KdfStoredOrder(nChildId)) return KDF_ERR_INDEX;
    KdfKey key;
    if (!KdfKeyFromText(pChild->pszParentOrderNo, KDF_MAX_TEXT_ORDERNO, &key)) return KDF_ERR_FAIL;
    int nInsertAt = 0;
    int nParentId = FindOrderByKey(key, &nInsertAt);
    if (nParentId < 0) return QueueLink(pChild->pszParentOrderNo, nChildId);
    if (nParentId == nChildId) return KDF_ERR_FAIL;
    KDF_ORDER_REC* pParent = KdfStoredOrder(nParentId);
    if (!pParent) return KDF_ERR_FAIL;

    if (pParent->nFamilyLink1 == 0) {
        pParent->nFamilyLink1 = nChildId;
        pParent->nFamilyLink2 = nChildId;
        pChild->nFamilyLink1 = nParentId;
        return 0;
    }
    if (pChild->nFamilyLink1 != 0) return 0;
    if (InFamily(pParent->nFamilyLink1, nChildId)) {
        pChild->nFamilyLink1 = nParentId;
        return 0;
    }
    KDF_ORDER_REC* pLast = KdfStoredOrder(pParent->nFamilyLink2);
    if (!pLast) return KDF_ERR_FAIL;
    pLast->nFamilyLink2 = nChildId;
    pParent->nFamilyLink2 = nChildId;
    pChild->nFamilyLink1 = nParentId;
    return 0;
}

int KdfResolveLinks(int nParentId, KDF_ORDER_REC* pParent) {
    if (!KdfHeaderIs(pParent, g_kdf.uOrderHeader) || !KdfStoredOrder(nParentId)) return KDF_ERR_INDEX;
    KdfTable& t = g_kdf.pendingLinks;
    if (t.nCount == 0) return 0;
    char szOrderNo[sizeof pParent->szOrderNo + 1];
    memcpy(szOrderNo, pParent->szOrderNo, sizeof pParent->szOrderNo);
    szOrderNo[sizeof pParent->szOrderNo] = 0;

    // Newest first; removing the link at i leaves the positions below i in place.
    for (int i = t.nCount - 1; i >= 0; --i) {
        int nLinkId = KtIdAt(&t, i);
        const KdfPendingLink* pLink = (const KdfPendingLink*)KtAt(&t, nLinkId);
        if (strcmp(pLink->szParentOrderNo, szOrderNo) != 0) continue;
        int nChildId = pLink->nChildId;
        KDF_ORDER_REC* pChild = KdfStoredOrder(nChildId);
        // A child that is no stored order (the orders were cleared since) stays queued.
        if (!pChild || nChildId == nParentId) continue;
        if (pChild->nFamilyLink1 != nParentId) {
            if (pParent->nFamilyLink1 == 0) pParent->nFamilyLink1 = nChildId;
            if (pParent->nFamilyLink2 != 0 && pParent->nFamilyLink2 != nChildId) {
                KDF_ORDER_REC* pLast = KdfStoredOrder(pParent->nFamilyLink2);
                if (pLast) pLast->nFamilyLink2 = nChildId;
            }
            pParent->nFamilyLink2 = nChildId;
            pChild->nFamilyLink1 = nParentId;
        }
        KtDelete(&t, nLinkId);
    }
    return 0;
}
