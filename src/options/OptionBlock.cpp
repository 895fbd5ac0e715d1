#include "options/OptionBlock.h"

#include <stdlib.h>
#include <string.h>

BYTE g_PendingOptionBlock[kOptionBlockSize];
bool g_bOptionBlockPending = false;

void* CopyPendingOptionBlock() {
    BYTE* p = static_cast<BYTE*>(calloc(1, kOptionBlockOffset + kOptionBlockSize));
    if (p) memcpy(p + kOptionBlockOffset, g_PendingOptionBlock, kOptionBlockSize);
    return p;
}

void* NewOptionBlock() { return calloc(1, kOptionBlockOffset + kOptionBlockSize); }

void FreeOptionBlock(void* p) { free(p); }

bool WriteOptionBlock(const void* pBlock, FILE* f) {
    if (!pBlock || !f) return false;
    return fwrite(static_cast<const BYTE*>(pBlock) + kOptionBlockOffset, 1, kOptionBlockSize, f) ==
           static_cast<size_t>(kOptionBlockSize);
}
