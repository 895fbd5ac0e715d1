// KdfTable: the growable table every store of KdfApi is built on.
// Dependency rule: C runtime only; knows nothing of records, commands or windows.
//
// A slot id never changes while the slot lives; the index array orders the live ids (sorted or
// in insertion order) and keeps the free ids behind them, the next one to be used first. Element
// bytes never move when the order changes, only when the table grows (so never keep an element
// pointer across a call that may add).
#ifndef KDF_TABLE_H
#define KDF_TABLE_H

#include <stddef.h>

struct KdfTable {
    int nGrowStep;      // logical slots added per growth; 16 unless set otherwise
    int nCapacity;      // logical slots: the bound that ids are checked against
    int nCount;         // live slots
    int nElementSize;   // bytes per slot; 0 until set
    unsigned char* pElements; // nAllocated x nElementSize, zero-filled when allocated
    int* pIndex;        // positions 0..count-1 live ids, count..capacity-1 free ids
    unsigned char* pLive; // per-slot live mark, only for tables that ask for it
    int nAllocated;     // physical slots (>= capacity): the allocator grows geometrically
    bool bTrackLive;
};

// Every allocation of the store goes through these, so that out-of-memory (and a test build that
// makes allocations fail on purpose) takes the same paths.
void* KdfMalloc(size_t n);
void* KdfCalloc(size_t nCount, size_t nSize);
void* KdfRealloc(void* p, size_t n);

// Three-way comparison of a search key with an element.
typedef int (*KdfCompare)(const void* pKey, const void* pElement);

int KtSetLayout(KdfTable* t, int nElementSize, int nGrowStep);
void KtTrackLive(KdfTable* t); // before the first add
int KtAdd(KdfTable* t, const void* pElement);
int KtInsertAt(KdfTable* t, int nPosition, const void* pElement);
int KtRead(const KdfTable* t, int nId, void* pOut);
int KtWrite(KdfTable* t, int nId, const void* pElement);
int KtPositionOf(const KdfTable* t, int nId);
int KtDelete(KdfTable* t, int nId);
void KtClear(KdfTable* t);
void KtReset(KdfTable* t);
// Empties the table keeping a first block of memory, so that re-reserving slot 0 afterwards
// cannot fail for want of memory; returns the reserved id (0) or a code.
int KtEmptyAndReserve(KdfTable* t, const void* pReserved);

// Element of a slot; no checks beyond the allocation (callers check ids first).
inline unsigned char* KtAt(const KdfTable* t, int nId) {
    return t->pElements + (size_t)nId * (size_t)t->nElementSize;
}
inline int KtIdAt(const KdfTable* t, int nPosition) { return t->pIndex[nPosition]; }
inline bool KtIsLive(const KdfTable* t, int nId) {
    return nId >= 0 && nId < t->nCapacity && t->pLive && t->pLive[nId];
}

// Sorted lookup: tests the last live element first (appends in key order cost no search), then
// position 0, then bisects. Returns the id found, or KDF_ERR_NOT_FOUND with *pInsertAt set to
// the position where the key belongs (count means append).
int KtSortedFind(const KdfTable* t, const void* pKey, KdfCompare cmp, int* pInsertAt);
// Adds at the position a failed KtSortedFind gave.
int KtAddAtPosition(KdfTable* t, int nPosition, const void* pElement);

#endif
