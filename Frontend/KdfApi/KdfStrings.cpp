// Strings: the 31 string pools, the unique-string set and the order text table.
#include <stdlib.h>
#include <string.h>

#include "KdfStore.h"

// Pools order their texts byte by byte, terminating zero included, bytes compared as signed
// 8-bit values (so a text that starts with a byte of 0x80 or more sorts before plain ones).
static int CompareText(const char* a, const char* b) {
    for (;; ++a, ++b) {
        signed char ca = (signed char)*a, cb = (signed char)*b;
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both texts ended together. The zero is compared like other bytes, so "AB" sorts before
        // "ABC" (0 is below 'C') but after "AB" followed by 0xE4, which counts as -28.
        if (!ca) return 0;
    }
}

// A non-null ppTexts marks a pool as set up, so a repeated call changes nothing. Entry 0 is the
// shared KDF_EMPTY and not a heap copy, which is why KdfClearUnique starts freeing at entry 1.
static bool PoolInit(KdfPool* p) {
    if (p->ppTexts) return true;
    p->ppTexts = (const char**)KdfMalloc(16 * sizeof(const char*));
    if (!p->ppTexts) return false;
    p->ppTexts[0] = KDF_EMPTY;
    p->nCount = 1;
    p->nCapacity = 16;
    p->nLastHit = 0;
    return true;
}

static int PoolInsert(KdfPool* p, int nPosition, const char* pszText) {
    if (p->nCount == p->nCapacity) {
        // Grows by 16 entries at least and by half at most, so a large pool is not copied on
        // every 16th insert. Only the pointer array moves; the texts never do.
        int nNew = p->nCapacity + p->nCapacity / 2;
        if (nNew < p->nCapacity + 16) nNew = p->nCapacity + 16;
        const char** pp = (const char**)KdfRealloc(p->ppTexts, (size_t)nNew * sizeof(const char*));
        if (!pp) return KDF_ERR_NO_MEMORY;
        p->ppTexts = pp;
        p->nCapacity = nNew;
    }
    size_t n = strlen(pszText) + 1;
    // Rounds the size, terminating zero included, up to a multiple of 4: "ABCD" needs 5 bytes and
    // gets 8. A result below n means the addition wrapped around.
    size_t nRounded = (n + 3) & ~(size_t)3;
    if (nRounded < n) return KDF_ERR_NO_MEMORY;
    char* pszCopy = (char*)KdfCalloc(1, nRounded);
    if (!pszCopy) return KDF_ERR_NO_MEMORY;
    memcpy(pszCopy, pszText, n);
    memmove(p->ppTexts + nPosition + 1, p->ppTexts + nPosition, (size_t)(p->nCount - nPosition) * sizeof(const char*));
    p->ppTexts[nPosition] = pszCopy;
    p->nCount++;
    p->nLastHit = nPosition;
    return nPosition;
}

// Finds the text in the pool or inserts a copy. Position 0 holds the empty text and is never
// searched: an empty text answers the shared empty string.
int KdfPoolIntern(KdfPool* p, const char* pszText, const char** ppOut) {
    // Answers 1 for a new text and 0 for one already held, so callers can tell them apart; on a
    // failure *ppOut is not written.
    if (!pszText || !*pszText) {
        *ppOut = KDF_EMPTY;
        return 0;
    }
    if (p->nLastHit > 0 && p->nLastHit < p->nCount && CompareText(p->ppTexts[p->nLastHit], pszText) == 0) {
        *ppOut = p->ppTexts[p->nLastHit];
        return 0;
    }
    int nAt = p->nCount;
    if (p->nCount > 1) {
        int nLast = p->nCount - 1;
        int c = CompareText(pszText, p->ppTexts[nLast]);
        if (c == 0) {
            p->nLastHit = nLast;
            *ppOut = p->ppTexts[nLast];
            return 0;
        }
        if (c < 0) {
            // The text sorts before the last entry, so its place lies in 1 to nLast. With A, C, E
            // at positions 1 to 3, a search for D tries C, moves nLow to 3 and stops there, and D
            // goes in ahead of E.
            int nLow = 1, nHigh = nLast;
            while (nLow < nHigh) {
                int nMid = (nLow + nHigh) / 2;
                c = CompareText(pszText, p->ppTexts[nMid]);
                if (c == 0) {
                    p->nLastHit = nMid;
                    *ppOut = p->ppTexts[nMid];
                    return 0;
                }
                if (c > 0)
                    nLow = nMid + 1;
                else
                    nHigh = nMid;
            }
            nAt = nLow;
        }
    }
    int rc = PoolInsert(p, nAt, pszText);
    if (rc < 0) return rc;
    *ppOut = p->ppTexts[nAt];
    return 1;
}

// Pool numbers start at 1 because slot 0 is a reserved entry of zeros. Null stands both for a
// number out of range and for a pool not created yet.
KdfPool* KdfPoolOf(int nPool) {
    if (nPool < 1 || nPool > IDF_P_POOL_COUNT || nPool >= g_kdf.pools.nCount) return NULL;
    return ((KdfPoolSlot*)KtAt(&g_kdf.pools, nPool))->pPool;
}

// Can be called again after a failure: each step first checks whether it is done, and the loop
// goes on at the first pool still lacking.
int KdfCreateStringStores() {
    KdfStore& s = g_kdf;
    if (s.pools.nElementSize == 0) KtSetLayout(&s.pools, (int)sizeof(KdfPoolSlot), 32);
    if (s.pools.nCount == 0 && KtAdd(&s.pools, NULL) < 0) return KDF_ERR_NO_MEMORY;
    while (s.pools.nCount <= IDF_P_POOL_COUNT) {
        KdfPoolSlot slot = {s.pools.nCount, (KdfPool*)KdfCalloc(1, sizeof(KdfPool))};
        if (!slot.pPool || !PoolInit(slot.pPool) || KtAdd(&s.pools, &slot) < 0) {
            if (slot.pPool) free((void*)slot.pPool->ppTexts);
            free(slot.pPool);
            return KDF_ERR_NO_MEMORY;
        }
    }
    if (s.orderTexts.nElementSize == 0) KtSetLayout(&s.orderTexts, (int)sizeof(KdfOrderText), 16);
    if (s.orderTexts.nCount == 0 && KtAdd(&s.orderTexts, NULL) < 0) return KDF_ERR_NO_MEMORY;
    if (!PoolInit(&s.unique)) return KDF_ERR_NO_MEMORY;
    return 0;
}

bool KdfStringStoresReady() {
    if (g_kdf.pools.nCount != IDF_P_POOL_COUNT + 1) return false;
    for (int p = 1; p <= IDF_P_POOL_COUNT; ++p)
        if (!KdfPoolOf(p)) return false;
    return g_kdf.orderTexts.nCount >= 1 && g_kdf.unique.ppTexts != NULL;
}

// Answers 1 if the field changed, 0 if it already held the text, or a negative code with the field
// untouched. Null and empty texts both become KDF_EMPTY, and a null field set that way counts as
// changed.
int KdfInternInto(int nPool, const char** ppField, const char* pszText) {
    KdfPool* pPool = KdfPoolOf(nPool);
    if (!pPool) return KDF_ERR_ARG;
    if (!pszText || !*pszText) {
        if (*ppField == KDF_EMPTY) return 0;
        *ppField = KDF_EMPTY;
        return 1;
    }
    if (*ppField && strcmp(*ppField, pszText) == 0) return 0;
    const char* psz = NULL;
    int rc = KdfPoolIntern(pPool, pszText, &psz);
    if (rc < 0) return rc;
    *ppField = psz;
    return 1;
}

// Here pTarget is the address of a text pointer to be set; in KdfGetText and KdfSetText the same
// member points to the characters of an order number.
int KdfInternString(KDF_TEXT_REQ* pReq) {
    if (!pReq || !pReq->pTarget) return KDF_ERR_ARG;
    return KdfInternInto(pReq->nPool, (const char**)pReq->pTarget, pReq->pszText);
}

// Answers 1 the first time a text is seen since the last clear and 0 for a repeat; null and empty
// texts also give 0.
int KdfAddUnique(const char* pszText) {
    const char* psz = NULL;
    return KdfPoolIntern(&g_kdf.unique, pszText, &psz);
}

void KdfClearUnique() {
    KdfPool& p = g_kdf.unique;
    for (int i = 1; i < p.nCount; ++i) free((void*)p.ppTexts[i]);
    if (p.nCount > 0) p.nCount = 1;
    p.nLastHit = 0;
}

// ---- order texts ----

static int CompareOrderText(const void* pKey, const void* pElement) {
    const KdfOrderText* e = (const KdfOrderText*)pElement;
    return KdfCompareKey(*(const KdfKey*)pKey, e->nKeyHigh, e->nKeyLow);
}


int KdfGetText(KDF_TEXT_REQ* pReq, bool bTextB) {
    if (!pReq) return KDF_ERR_ARG;
    KdfKey key;
    if (!KdfKeyFromText((const char*)pReq->pTarget, KDF_MAX_TEXT_ORDERNO, &key)) return KDF_ERR_ARG;
    int nInsertAt = 0;
    int nId = KtSortedFind(&g_kdf.orderTexts, &key, CompareOrderText, &nInsertAt);
    if (nId < 0) {
        pReq->pszText = KDF_EMPTY;
        return KDF_ERR_NOT_FOUND;
    }
    const KdfOrderText* e = (const KdfOrderText*)KtAt(&g_kdf.orderTexts, nId);
    const char* psz = bTextB ? e->pszTextB : e->pszTextA;
    // The reserved entry holds zeros; callers are always handed a text.
    pReq->pszText = psz ? psz : KDF_EMPTY;
    return nId;
}

int KdfSetText(KDF_TEXT_REQ* pReq, bool bTextB) {
    if (!pReq || !pReq->pszText || !pReq->pTarget) return KDF_ERR_ARG;
    KdfKey key;
    if (!KdfKeyFromText((const char*)pReq->pTarget, KDF_MAX_TEXT_ORDERNO, &key)) return KDF_ERR_ARG;
    // Intern first, so that a failure leaves the stored text as it was.
    const char* psz = KDF_EMPTY;
    int rc = KdfInternInto(bTextB ? IDF_P_STRATEGY : IDF_P_ALGO_DATA, &psz, pReq->pszText);
    if (rc < 0) return rc;
    int nInsertAt = 0;
    int nId = KtSortedFind(&g_kdf.orderTexts, &key, CompareOrderText, &nInsertAt);
    if (nId < 0) {
        // Both texts start as empty, so that setting one leaves the other readable. An empty text
        // for an unknown key creates an entry too.
        KdfOrderText e = {key.nKeyHigh, key.nKeyLow, KDF_EMPTY, KDF_EMPTY};
        nId = KtAddAtPosition(&g_kdf.orderTexts, nInsertAt, &e);
        if (nId < 0) return nId;
    }
    KdfOrderText* e = (KdfOrderText*)KtAt(&g_kdf.orderTexts, nId);
    if (bTextB)
        e->pszTextB = psz;
    else
        e->pszTextA = psz;
    return nId;
}

// Leaves just the reserved entry 0; the interned texts stay in their pools.
int KdfClearTexts() {
    int rc = KtEmptyAndReserve(&g_kdf.orderTexts, NULL);
    return rc < 0 ? rc : 0;
}
