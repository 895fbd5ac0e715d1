/*
 * Replaces and releases heap blocks through the slot that holds their reference, with the 32-bit
 * forms widening the word to a pointer, running the pointer form and storing the outcome back.
 */
#include "charts/ChartBlocks.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "WcFatal.h"

void* ReallocGlobalBlock(void** ppSlot, unsigned uFlags, size_t cb) {
    if (!ppSlot) {
        ChartLibFatal("Exit - No 2", -2);
    }
    // Freed before the new allocation, so the old contents are not carried over.
    free(*ppSlot);
    *ppSlot = nullptr;
    // A size of 0 still allocates one byte, so a null result can only mean exhausted memory.
    void* p = (uFlags & kBlockZeroFill) ? calloc(1, cb ? cb : 1) : malloc(cb ? cb : 1);
    if (!p) {
        ChartLibFatal("Exit - No 2", -2);
    }
    *ppSlot = p;
    return p;
}

void DropGlobalBlock(void** ppSlot) {
    if (!ppSlot) {
        ChartLibFatal("Exit - No 3", -3);
    }
    free(*ppSlot);
    *ppSlot = nullptr;
}

void* ReallocGlobalBlock(uint32_t* pSlot, unsigned uFlags, size_t cb) {
    void* p = pSlot ? reinterpret_cast<void*>(static_cast<UINT_PTR>(*pSlot)) : nullptr;
    void* pNew = ReallocGlobalBlock(pSlot ? &p : nullptr, uFlags, cb);
    if (pSlot) *pSlot = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(pNew));
    return pNew;
}

void DropGlobalBlock(uint32_t* pSlot) {
    void* p = pSlot ? reinterpret_cast<void*>(static_cast<UINT_PTR>(*pSlot)) : nullptr;
    DropGlobalBlock(pSlot ? &p : nullptr);
    if (pSlot) *pSlot = 0;
}
