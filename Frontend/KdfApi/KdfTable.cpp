/*
 * Stores fixed-size elements in one block and orders them through a separate array of ids, so
 * inserting and deleting shift ints and not elements. A table needs KtSetLayout first; adds then
 * run through KtAdd, which takes the id behind the last live one and calls Grow when no slot is
 * free. KtSortedFind reads the same id array and gives the position KtAddAtPosition expects, which
 * holds only until the order changes. Failures are negative codes, sharing the int result with ids
 * from 0 up.
 */
#include "KdfTable.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "KdfApi.h"

// Keeps every allocation of a table well inside a 32-bit address space.
static const size_t kMaxTableBytes = 0x40000000u;

#ifdef KDF_FAULT_INJECTION
// Test builds only: after nAfter more allocations every allocation fails, until called with -1.
static int s_nAllocationsLeft = -1;
extern "C" __declspec(dllexport) void __cdecl KdfTestFailAllocations(int nAfter) { s_nAllocationsLeft = nAfter; }
static bool AllocationAllowed() {
    if (s_nAllocationsLeft < 0) return true;
    if (s_nAllocationsLeft == 0) return false;
    --s_nAllocationsLeft;
    return true;
}
#else
static inline bool AllocationAllowed() { return true; }
#endif

void* KdfMalloc(size_t n) { return AllocationAllowed() ? malloc(n) : NULL; }
void* KdfCalloc(size_t nCount, size_t nSize) { return AllocationAllowed() ? calloc(nCount, nSize) : NULL; }
// A refused call does not touch p, just like a failing realloc, so the old block still belongs to
// the caller.
void* KdfRealloc(void* p, size_t n) { return AllocationAllowed() ? realloc(p, n) : NULL; }

int KtSetLayout(KdfTable* t, int nElementSize, int nGrowStep) {
    if (nElementSize <= 0) return KDF_ERR_ELEMENT_SIZE;
    if (nGrowStep <= 0) return KDF_ERR_SIZE;
    if (t->nElementSize != 0) return KDF_ERR_STATE;
    t->nElementSize = nElementSize;
    t->nGrowStep = nGrowStep;
    return 0;
}

// Sets a flag only: pLive itself comes with the next Reallocate, and Grow clears the marks of new
// slots alone, so slots that existed before would have undefined marks.
void KtTrackLive(KdfTable* t) { t->bTrackLive = true; }

// Reallocates the three arrays to nSlots physical slots. Each successful realloc is kept at once,
// so a later failure leaves a larger block but an unchanged table.
static bool Reallocate(KdfTable* t, int nSlots) {
    size_t nBytes = (size_t)nSlots * (size_t)t->nElementSize;
    // Dividing back detects a product that wrapped: with a 32-bit size_t, 0x10000001 slots of 16
    // bytes give 16 bytes, and 16 / 0x10000001 is 0, not 16. nSlots is tested first because it is
    // the divisor.
    if (nSlots <= 0 || nBytes / (size_t)nSlots != (size_t)t->nElementSize || nBytes > kMaxTableBytes)
        return false;
    unsigned char* pElements = (unsigned char*)KdfRealloc(t->pElements, nBytes);
    if (!pElements) return false;
    t->pElements = pElements;
    int* pIndex = (int*)KdfRealloc(t->pIndex, (size_t)nSlots * sizeof(int));
    if (!pIndex) return false;
    t->pIndex = pIndex;
    if (t->bTrackLive) {
        unsigned char* pLive = (unsigned char*)KdfRealloc(t->pLive, (size_t)nSlots);
        if (!pLive) return false;
        t->pLive = pLive;
    }
    t->nAllocated = nSlots;
    return true;
}

// Adds one grow step of logical slots. The physical allocation grows by half its size at least,
// so a table grown 16 slots at a time does not copy itself on every growth.
static int Grow(KdfTable* t) {
    if (t->nGrowStep <= 0) t->nGrowStep = 16;
    if (t->nCapacity > INT32_MAX - t->nGrowStep) return KDF_ERR_NO_MEMORY;
    int nNewCapacity = t->nCapacity + t->nGrowStep;
    if (nNewCapacity > t->nAllocated) {
        int nWant = nNewCapacity;
        int nGeometric = t->nAllocated + t->nAllocated / 2;
        if (nGeometric > nWant) nWant = nGeometric - nGeometric % t->nGrowStep;
        if (nWant < nNewCapacity) nWant = nNewCapacity;
        if (!Reallocate(t, nWant) && !Reallocate(t, nNewCapacity)) return KDF_ERR_NO_MEMORY;
    }
    memset(KtAt(t, t->nCapacity), 0, (size_t)t->nGrowStep * (size_t)t->nElementSize);
    // New ids equal their positions, since ids 0 to nCapacity-1 are already in pIndex; that way
    // each id stands there exactly once.
    for (int i = t->nCapacity; i < nNewCapacity; ++i) {
        t->pIndex[i] = i;
        if (t->pLive) t->pLive[i] = 0;
    }
    t->nCapacity = nNewCapacity;
    return 0;
}

// pElement must not point into this table, because Grow may move the elements before the copy.
int KtAdd(KdfTable* t, const void* pElement) {
    if (t->nElementSize <= 0) return KDF_ERR_ELEMENT_SIZE;
    if (t->nCount == t->nCapacity) {
        int rc = Grow(t);
        if (rc < 0) return rc;
    }
    int nId = t->pIndex[t->nCount];
    t->nCount++;
    if (pElement)
        memcpy(KtAt(t, nId), pElement, (size_t)t->nElementSize);
    else
        memset(KtAt(t, nId), 0, (size_t)t->nElementSize);
    if (t->pLive) t->pLive[nId] = 1;
    return nId;
}

int KtInsertAt(KdfTable* t, int nPosition, const void* pElement) {
    if (nPosition < 0 || nPosition >= t->nCount) return KDF_ERR_INDEX;
    int nId = KtAdd(t, pElement);
    if (nId < 0) return nId;
    int nLast = t->nCount - 1;
    memmove(t->pIndex + nPosition + 1, t->pIndex + nPosition, (size_t)(nLast - nPosition) * sizeof(int));
    t->pIndex[nPosition] = nId;
    return nId;
}

int KtAddAtPosition(KdfTable* t, int nPosition, const void* pElement) {
    return nPosition >= t->nCount ? KtAdd(t, pElement) : KtInsertAt(t, nPosition, pElement);
}

int KtRead(const KdfTable* t, int nId, void* pOut) {
    if (nId < 0 || nId >= t->nCount) return KDF_ERR_INDEX;
    memcpy(pOut, KtAt(t, nId), (size_t)t->nElementSize);
    return nId;
}

int KtWrite(KdfTable* t, int nId, const void* pElement) {
    if (nId < 0 || nId >= t->nCount) return KDF_ERR_INDEX;
    if (!pElement) return KDF_ERR_ARG;
    memcpy(KtAt(t, nId), pElement, (size_t)t->nElementSize);
    return nId;
}

// Searches from the end: the ids deleted most often (a rolled-back creation, the data blocks of
// a cleared account list) are the newest.
int KtPositionOf(const KdfTable* t, int nId) {
    if (!t->pIndex) return KDF_ERR_STATE;
    // The bound is the capacity, not the count: after id 0 of three is deleted, id 2 is live while
    // the count is 2.
    if (nId < 0 || nId >= t->nCapacity) return KDF_ERR_INDEX;
    for (int i = t->nCount - 1; i >= 0; --i)
        if (t->pIndex[i] == nId) return i;
    return KDF_ERR_NOT_FOUND;
}

int KtDelete(KdfTable* t, int nId) {
    int nPosition = KtPositionOf(t, nId);
    if (nPosition < 0) return nPosition;
    t->nCount--;
    memmove(t->pIndex + nPosition, t->pIndex + nPosition + 1, (size_t)(t->nCount - nPosition) * sizeof(int));
    // The freed id goes right behind the live ones: deleting 1 from 0, 1, 2, 3 gives 0, 2, 3 and
    // then 1, which the next KtAdd hands out.
    t->pIndex[t->nCount] = nId;
    if (t->pLive) t->pLive[nId] = 0;
    return 0;
}

void KtClear(KdfTable* t) {
    free(t->pElements);
    free(t->pIndex);
    free(t->pLive);
    t->pElements = NULL;
    t->pIndex = NULL;
    t->pLive = NULL;
    t->nCapacity = 0;
    t->nCount = 0;
    t->nAllocated = 0;
}

void KtReset(KdfTable* t) {
    KtClear(t);
    t->nElementSize = 0;
    t->nGrowStep = 16;
}

int KtEmptyAndReserve(KdfTable* t, const void* pReserved) {
    if (t->nAllocated > t->nGrowStep) {
        // Shrink to one grow step. A shrink that fails keeps its larger block, which still holds
        // the nKeep slots counted from now on.
        int nKeep = t->nGrowStep;
        unsigned char* pElements = (unsigned char*)KdfRealloc(t->pElements, (size_t)nKeep * (size_t)t->nElementSize);
        if (pElements) t->pElements = pElements;
        int* pIndex = (int*)KdfRealloc(t->pIndex, (size_t)nKeep * sizeof(int));
        if (pIndex) t->pIndex = pIndex;
        if (t->pLive) {
            unsigned char* pLive = (unsigned char*)KdfRealloc(t->pLive, (size_t)nKeep);
            if (pLive) t->pLive = pLive;
        }
        t->nAllocated = nKeep;
    }
    // A capacity of 0 sends KtAdd through Grow, which zeroes the slots and live marks and puts the
    // ids back in order, without allocating when one grow step of slots is already there.
    t->nCapacity = 0;
    t->nCount = 0;
    return KtAdd(t, pReserved);
}

// pIndex must be in cmp order. On a hit *pInsertAt holds the count, not the position found.
int KtSortedFind(const KdfTable* t, const void* pKey, KdfCompare cmp, int* pInsertAt) {
    int nCount = t->nCount;
    *pInsertAt = nCount;
    if (nCount <= 0) return KDF_ERR_NOT_FOUND;
    int nLastId = t->pIndex[nCount - 1];
    int c = cmp(pKey, KtAt(t, nLastId));
    if (c == 0) return nLastId;
    if (c > 0) return KDF_ERR_NOT_FOUND;
    int nFirstId = t->pIndex[0];
    c = cmp(pKey, KtAt(t, nFirstId));
    if (c == 0) return nFirstId;
    // The key is below the last element, so its position is at most nCount-1. With keys 10, 20,
    // 30, 40 and a search for 25, 20 moves nLow to 2, 30 moves nHigh to 2, and 2 is the insert
    // position.
    int nLow = 0, nHigh = nCount - 1;
    while (nLow < nHigh) {
        int nMid = (nLow + nHigh) / 2;
        int nId = t->pIndex[nMid];
        c = cmp(pKey, KtAt(t, nId));
        if (c == 0) return nId;
        if (c > 0)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    *pInsertAt = nLow;
    return KDF_ERR_NOT_FOUND;
}
