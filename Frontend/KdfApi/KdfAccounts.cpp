// Accounts with their store-owned lists, the route records and the data blocks.
#include <stdlib.h>
#include <string.h>

#include "KdfStore.h"

static const int kRouteRecSize = (int)sizeof(KDF_ROUTE_REC);

int KdfCreateAccountStores() {
    KdfStore& s = g_kdf;
    s.uAccountHeader = KdfHeaderWord(KDF_KIND_ACCOUNT, (int)sizeof(KDF_ACCOUNT_REC));
    s.uDataHeader = KdfHeaderWord(KDF_KIND_DATA, (int)sizeof(KDF_DATA_REC));
    if (s.accountNames.nElementSize == 0) KtSetLayout(&s.accountNames, (int)sizeof(KdfAccountName), 16);
    if (s.accountNames.nCount == 0) {
        KdfAccountName reserved = {KDF_EMPTY, KDF_EMPTY};
        if (KtAdd(&s.accountNames, &reserved) < 0) return KDF_ERR_NO_MEMORY;
    }
    if (s.accounts.nElementSize == 0) KtSetLayout(&s.accounts, (int)sizeof(KDF_ACCOUNT_REC), 16);
    if (s.accounts.nCount == 0 && KtAdd(&s.accounts, NULL) < 0) return KDF_ERR_NO_MEMORY;
    // The data block table takes its element size from the first block stored.
    if (s.dataBlocks.nElementSize == 0) s.dataBlocks.nGrowStep = 16;
    if (s.routes.nElementSize == 0) KtSetLayout(&s.routes, kRouteRecSize, 16);
    s.uRouteHeader = KdfHeaderWord(KDF_KIND_ROUTE, kRouteRecSize);
    return 0;
}

bool KdfAccountStoresReady() {
    return g_kdf.accountNames.nCount >= 1 && g_kdf.accounts.nCount >= 1 &&
           g_kdf.routes.nElementSize == kRouteRecSize;
}

// Accounts are never deleted one by one, so every id from 1 to count-1 holds an account.
static KDF_ACCOUNT_REC* StoredAccount(int nId) {
    if (nId <= 0 || nId >= g_kdf.accounts.nCount) return NULL;
    return (KDF_ACCOUNT_REC*)KtAt(&g_kdf.accounts, nId);
}

static KdfTable* NewList(int nElementSize, int nGrowStep) {
    KdfTable* t = (KdfTable*)KdfCalloc(1, sizeof(KdfTable));
    if (t) KtSetLayout(t, nElementSize, nGrowStep);
    return t;
}

static void FreeList(void* pList) {
    KdfTable* t = (KdfTable*)pList;
    if (!t) return;
    KtClear(t);
    free(t);
}

static void FreeLists(KDF_ACCOUNT_REC* a) {
    FreeList(a->pDataBlocks);
    FreeList(a->pRouteRecs);
    FreeList(a->pList32);
    FreeList(a->pList36);
    FreeList(a->pList40);
}

static int CompareName(const void* pKey, const void* pElement) {
    return strcmp(*(const char* const*)pKey, ((const KdfAccountName*)pElement)->pszName);
}

// The name index and the account table are added to together: a failure after the name's
// insert takes it back, so the two tables' ids stay in step for every later account.
static int CreateAccount(KDF_ACCOUNT_REC* pRec, int nInsertAt) {
    KdfStore& s = g_kdf;
    KDF_ACCOUNT_REC a;
    memset(&a, 0, sizeof a);
    a.hdr = pRec->hdr;
    a.pszName = pRec->pszName;
    a.pszDomain = pRec->pszDomain;
    a.pDataBlocks = NewList(4, 16);
    a.pRouteRecs = NewList(kRouteRecSize, 16);
    a.pList32 = NewList(4, 256);
    a.pList36 = NewList(4, 32);
    a.pList40 = NewList(4, 16);
    a.pszEmpty44 = KDF_EMPTY;
    a.pszEmpty48 = KDF_EMPTY;
    if (!a.pDataBlocks || !a.pRouteRecs || !a.pList32 || !a.pList36 || !a.pList40) {
        FreeLists(&a);
        return KDF_ERR_NO_MEMORY;
    }
    KdfAccountName entry = {a.pszName, a.pszDomain};
    int nNameId = KtAddAtPosition(&s.accountNames, nInsertAt, &entry);
    if (nNameId < 0) {
        FreeLists(&a);
        return nNameId;
    }
    int nId = KtAdd(&s.accounts, &a);
    if (nId < 0 || nId != nNameId) {
        if (nId >= 0) KtDelete(&s.accounts, nId);
        KtDelete(&s.accountNames, nNameId);
        FreeLists(&a);
        return nId < 0 ? nId : KDF_ERR_INDEX;
    }
    memcpy(pRec, &a, sizeof a);
    return nId;
}

int KdfFindAccount(int nIndex, KDF_ACCOUNT_REC* pRec) {
    if (!KdfHeaderIs(pRec, g_kdf.uAccountHeader)) return KDF_ERR_ARG;
    if (nIndex > 0) {
        const KDF_ACCOUNT_REC* a = StoredAccount(nIndex);
        if (!a) return KDF_ERR_INDEX;
        memcpy(pRec, a, sizeof *pRec);
        return nIndex;
    }
    if (!pRec->pszName) return KDF_ERR_ARG;
    if (!pRec->pszDomain) pRec->pszDomain = KDF_EMPTY;
    // The record's texts are replaced by the pools' copies (even when the lookup then fails):
    // the name index keeps the pointer, so it must be one that lives as long as the store.
    const char* pszName = NULL;
    const char* pszDomain = NULL;
    int rc = KdfPoolIntern(KdfPoolOf(IDF_P_ACCOUNT), pRec->pszName, &pszName);
    if (rc < 0) return rc;
    pRec->pszName = pszName;
    rc = KdfPoolIntern(KdfPoolOf(IDF_P_DOMAIN), pRec->pszDomain, &pszDomain);
    if (rc < 0) return rc;
    pRec->pszDomain = pszDomain;

    int nInsertAt = 0;
    int nId = KtSortedFind(&g_kdf.accountNames, &pRec->pszName, CompareName, &nInsertAt);
    if (nId == 0) return 0; // the empty name is the reserved entry
    if (nId > 0) {
        const KDF_ACCOUNT_REC* a = StoredAccount(nId);
        if (!a) return KDF_ERR_INDEX;
        memcpy(pRec, a, sizeof *pRec);
        return nId;
    }
    if (nIndex < 0) return KDF_ERR_NOT_FOUND;
    return CreateAccount(pRec, nInsertAt);
}

int KdfGetAccount(int nId, KDF_ACCOUNT_REC* pRec) {
    if (!KdfHeaderIs(pRec, g_kdf.uAccountHeader)) return KDF_ERR_INDEX;
    const KDF_ACCOUNT_REC* a = StoredAccount(nId);
    if (!a) return KDF_ERR_INDEX;
    memcpy(pRec, a, sizeof *pRec);
    return nId;
}

int KdfSetAccount(int nId, const KDF_ACCOUNT_REC* pRec) {
    if (!KdfHeaderIs(pRec, g_kdf.uAccountHeader)) return KDF_ERR_INDEX;
    KDF_ACCOUNT_REC* a = StoredAccount(nId);
    if (!a) return KDF_ERR_INDEX;
    memcpy(a, pRec, sizeof *a);
    return nId;
}

int KdfClearAccounts() {
    KdfStore& s = g_kdf;
    for (int nId = 1; nId < s.accounts.nCount; ++nId) FreeLists((KDF_ACCOUNT_REC*)KtAt(&s.accounts, nId));
    // Every block but the reserved one goes; the element size stays, so later blocks must have
    // the same size. Deleting from the last position costs no search.
    for (int i = s.dataBlocks.nCount - 1; i >= 0; --i) {
        int nBlockId = KtIdAt(&s.dataBlocks, i);
        if (nBlockId != 0) KtDelete(&s.dataBlocks, nBlockId);
    }
    KdfAccountName reserved = {KDF_EMPTY, KDF_EMPTY};
    int rcNames = KtEmptyAndReserve(&s.accountNames, &reserved);
    int rcAccounts = KtEmptyAndReserve(&s.accounts, NULL);
    return rcNames < 0 ? rcNames : (rcAccounts < 0 ? rcAccounts : 0);
}

// ---- route records ----

int KdfAddRoute(const KDF_ROUTE_REC* pRec) {
    if (!KdfHeaderIs(pRec, g_kdf.uRouteHeader)) return KDF_ERR_ARG;
    KDF_ACCOUNT_REC* a = StoredAccount(pRec->nAccountId);
    if (!a) return KDF_ERR_ARG;
    KdfTable* pList = (KdfTable*)a->pRouteRecs;
    if (!pList) return KDF_ERR_NO_MEMORY;
    if (pList->nCount == 0) {
        int rc = KtAdd(pList, NULL); // route 0: the reserved empty record
        if (rc < 0) return rc;
    }
    int nId = KtAdd(pList, pRec);
    if (nId < 0) return nId;
    return nId > 0 ? nId : KDF_ERR_INDEX;
}

int KdfGetRoute(int n, KDF_ROUTE_REC* pRec) {
    if (!KdfHeaderIs(pRec, g_kdf.uRouteHeader) || n < 0) return KDF_ERR_ARG;
    const KDF_ACCOUNT_REC* a = StoredAccount(pRec->nAccountId);
    if (!a) return KDF_ERR_ARG;
    const KdfTable* pList = (const KdfTable*)a->pRouteRecs;
    if (!pList) return KDF_ERR_NO_MEMORY;
    int rc = KtRead(pList, n, pRec);
    return rc < 0 ? rc : n;
}

// ---- data blocks ----

int KdfAddData(const KDF_DATA_REC* pRec) {
    KdfStore& s = g_kdf;
    if (!KdfHeaderIs(pRec, s.uDataHeader) || pRec->nSize <= 0 || !pRec->pBlock) return KDF_ERR_ARG;
    KDF_ACCOUNT_REC* a = StoredAccount(pRec->nAccountId);
    if (!a) return KDF_ERR_ARG;
    KdfTable* pList = (KdfTable*)a->pDataBlocks;
    if (!pList) return KDF_ERR_NO_MEMORY;
    bool bFirst = s.dataBlocks.nElementSize == 0;
    if (bFirst) KtSetLayout(&s.dataBlocks, pRec->nSize, 16);
    if (s.dataBlocks.nElementSize != pRec->nSize) return KDF_ERR_ELEMENT_SIZE;
    int nId = s.dataBlocks.nCount == 0 ? KtAdd(&s.dataBlocks, NULL) : 0; // reserve slot 0
    if (nId >= 0) nId = KtAdd(&s.dataBlocks, pRec->pBlock);
    if (nId < 0) {
        // A first block that could not be stored must not fix the size of every later one.
        if (bFirst) KtReset(&s.dataBlocks);
        return nId;
    }
    if (nId == 0) return KDF_ERR_INDEX;
    int rc = KtAdd(pList, &nId);
    if (rc < 0) {
        KtDelete(&s.dataBlocks, nId);
        return rc;
    }
    return nId;
}

int KdfGetData(int n, const KDF_DATA_REC* pRec) {
    KdfStore& s = g_kdf;
    if (!KdfHeaderIs(pRec, s.uDataHeader) || n < 0 || n >= s.dataBlocks.nCount || !pRec->pBlock)
        return KDF_ERR_ARG;
    const KDF_ACCOUNT_REC* a = StoredAccount(pRec->nAccountId);
    if (!a) return KDF_ERR_ARG;
    const KdfTable* pList = (const KdfTable*)a->pDataBlocks;
    if (!pList) return KDF_ERR_NO_MEMORY;
    if (n >= pList->nCount) return KDF_ERR_INDEX;
    int nBlockId = *(const int32_t*)KtAt(pList, KtIdAt(pList, n));
    int rc = KtRead(&s.dataBlocks, nBlockId, pRec->pBlock);
    return rc < 0 ? rc : nBlockId;
}
