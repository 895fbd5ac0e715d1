// RecordArray: growable array of fixed-size records with stable slot numbers and an order list.
// Dependency rule: the C runtime only.
#ifndef KD_FEED_RECORDARRAY_H
#define KD_FEED_RECORDARRAY_H

#include <stddef.h>
#include <stdint.h>

// Error codes of the container.
enum {
    RA_NOT_FOUND = -1, RA_BAD_STEP = -2, RA_NOT_SET_UP = -4, RA_NO_MEMORY = -5,
    RA_BAD_SIZE = -6, RA_RANGE = -7, RA_NULL = -8
};

struct RecordArray {
    int32_t nGrowth;
    int32_t nCapacity;
    int32_t nCount;
    int32_t nRecordSize;
    uint8_t* pData;
    int32_t* pOrder; // positions 0..count-1 name the records in use; the rest the free slots
    int32_t nOwner;  // quote record index of the symbol, in Level 2 books
};

int RecordArrayInit(RecordArray* pArray);
int RecordArraySetup(RecordArray* pArray, int nRecordSize, int nGrowth);
int RecordArrayAppend(RecordArray* pArray, const void* pRecord);
int RecordArrayInsertAt(RecordArray* pArray, int nPosition, const void* pRecord);
int RecordArrayRemove(RecordArray* pArray, int nSlot);
int RecordArrayFind(const RecordArray* pArray, int nSlot);
int RecordArrayItemAt(const RecordArray* pArray, int nPosition);
int RecordArrayGet(const RecordArray* pArray, int nSlot, void* pOut);
int RecordArrayClear(RecordArray* pArray);
int RecordArrayFree(RecordArray* pArray);
// The record in a slot, or null outside the capacity. Valid until the next append.
inline void* RecordArraySlot(const RecordArray* pArray, int nSlot)
{
    if (!pArray->pData || nSlot < 0 || nSlot >= pArray->nCapacity) return 0;
    return pArray->pData + (size_t)nSlot * pArray->nRecordSize;
}

#endif
