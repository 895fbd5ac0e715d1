// RecordArray: slots stay where they are; only the order list moves.
#include "feed/RecordArray.h"

#include <stdlib.h>
#include <string.h>

int RecordArrayInit(RecordArray* pArray)
{
    // Frees nothing: on an array that still holds blocks their pointers would be lost, so this is
    // for a fresh struct or one just cleared.
    memset(pArray, 0, sizeof(*pArray));
    pArray->nGrowth = 1;
    return 0;
}

int RecordArraySetup(RecordArray* pArray, int nRecordSize, int nGrowth)
{
    if (nRecordSize < 1) return RA_BAD_SIZE;
    if (nGrowth < 1) return RA_BAD_STEP;
    // A non-zero record size marks the array as set up. Clear leaves it in place, so only Free or
    // Init lets a different size be chosen.
    if (pArray->nRecordSize) return RA_NOT_SET_UP;
    pArray->nRecordSize = nRecordSize;
    pArray->nGrowth = nGrowth;
    return 0;
}

// Grows both blocks by the growth step. The order list is grown first and its new part filled
// only after the data block also grew, so a failure on either leaves the old capacity usable.
static int Grow(RecordArray* pArray)
{
    int nNew = pArray->nCapacity + pArray->nGrowth;
    if (nNew <= pArray->nCapacity || (size_t)nNew > (size_t)0x7FFFFFFF / pArray->nRecordSize)
        return RA_NO_MEMORY;
    int32_t* pOrder = (int32_t*)realloc(pArray->pOrder, sizeof(int32_t) * nNew);
    if (!pOrder) return RA_NO_MEMORY;
    // Stored at once, because realloc has already given up the old block. If the data block then
    // fails, the list is merely longer than nCapacity says.
    pArray->pOrder = pOrder;
    uint8_t* pData = (uint8_t*)realloc(pArray->pData, (size_t)nNew * pArray->nRecordSize);
    if (!pData) return RA_NO_MEMORY;
    pArray->pData = pData;
    memset(pData + (size_t)pArray->nCapacity * pArray->nRecordSize, 0,
           (size_t)(nNew - pArray->nCapacity) * pArray->nRecordSize);
    // Each new slot enters the free part under its own number: growing from 4 to 6 sets order[4] =
    // 4 and order[5] = 5. Thus the list names every slot below the capacity exactly once.
    for (int i = pArray->nCapacity; i < nNew; i++) pOrder[i] = i;
    pArray->nCapacity = nNew;
    return 0;
}

int RecordArrayAppend(RecordArray* pArray, const void* pRecord)
{
    if (pArray->nRecordSize < 1) return RA_BAD_SIZE;
    if (pArray->nCount >= pArray->nCapacity) {
        int r = Grow(pArray);
        if (r < 0) return r;
    }
    // The entry just past the records in use is the slot removed last, or else one not used yet.
    int nSlot = pArray->pOrder[pArray->nCount++];
    void* p = RecordArraySlot(pArray, nSlot);
    if (pRecord)
        memcpy(p, pRecord, pArray->nRecordSize);
    else
        memset(p, 0, pArray->nRecordSize);
    return nSlot;
}

int RecordArrayInsertAt(RecordArray* pArray, int nPosition, const void* pRecord)
{
    if (nPosition < 0 || nPosition >= pArray->nCount) return RA_RANGE;
    int nSlot = RecordArrayAppend(pArray, pRecord);
    if (nSlot < 0) return nSlot;
    // Read only after the append, which may have moved the list.
    int32_t* o = pArray->pOrder;
    // Append put the slot last; the entries from nPosition on shift over it. With order 0 1 2 and
    // position 1, append gives 0 1 2 3, two entries move, and the result is 0 3 1 2.
    memmove(o + nPosition + 1, o + nPosition, sizeof(int32_t) * (pArray->nCount - 1 - nPosition));
    o[nPosition] = nSlot;
    return nSlot;
}

int RecordArrayFind(const RecordArray* pArray, int nSlot)
{
    if (!pArray->pOrder) return RA_NOT_SET_UP;
    if (nSlot < 0 || nSlot >= pArray->nCapacity) return RA_RANGE;
    // Looks only at positions in use, so a removed slot is not found although its number is in
    // range.
    for (int i = 0; i < pArray->nCount; i++)
        if (pArray->pOrder[i] == nSlot) return i;
    return RA_NOT_FOUND;
}

int RecordArrayRemove(RecordArray* pArray, int nSlot)
{
    int nPos = RecordArrayFind(pArray, nSlot);
    if (nPos < 0) return nPos;
    int32_t* o = pArray->pOrder;
    // Closes the gap in the order only; the record's bytes stay until the slot is reused. Removing
    // slot 1 from 0 1 2 3 moves two entries and leaves 0 2 3 in use, with 1 parked at position 3.
    memmove(o + nPos, o + nPos + 1, sizeof(int32_t) * (pArray->nCount - 1 - nPos));
    pArray->nCount--;
    o[pArray->nCount] = nSlot; // parked: the next append reuses it
    return 0;
}

int RecordArrayItemAt(const RecordArray* pArray, int nPosition)
{
    if (!pArray->pOrder) return RA_NOT_SET_UP;
    if (nPosition < 0 || nPosition >= pArray->nCount) return RA_RANGE;
    return pArray->pOrder[nPosition];
}

int RecordArrayGet(const RecordArray* pArray, int nSlot, void* pOut)
{
    if (nSlot < 0 || nSlot >= pArray->nCapacity) return RA_RANGE;
    if (!pOut) return RA_NULL;
    if (pArray->nRecordSize < 1) return RA_BAD_SIZE;
    memcpy(pOut, RecordArraySlot(pArray, nSlot), pArray->nRecordSize);
    return 0;
}

// Record size and growth step survive, so appending can go on without another setup.
int RecordArrayClear(RecordArray* pArray)
{
    free(pArray->pData);
    free(pArray->pOrder);
    pArray->pData = 0;
    pArray->pOrder = 0;
    pArray->nCapacity = 0;
    pArray->nCount = 0;
    return 0;
}

int RecordArrayFree(RecordArray* pArray)
{
    RecordArrayClear(pArray);
    return RecordArrayInit(pArray);
}
