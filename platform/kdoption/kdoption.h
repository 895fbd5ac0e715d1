// kdoption: the least stand-in of the option analytics library. Until the library is built,
// a loaded data block keeps the text it was loaded from, so the program can show that the
// blocks arrived and free them; no analytics are computed.
// Dependency rule: the C runtime only.
#ifndef KD_PLATFORM_KDOPTION_H
#define KD_PLATFORM_KDOPTION_H

#include <stddef.h>

// Kinds of a data block: what it was loaded from.
enum { KDOPT_SYMBOL_DATA = 1, KDOPT_SYMBOL_DATA2 = 2, KDOPT_GLOBAL_DATA = 3 };

// Each loads the text through an instance (the option window's wrapper) into a new block
// stored in *ppHandle; 0, or -1 (nothing stored) for a null text or handle.
int KdOptionLoadSymbolData(void* pInstance, const char* pszText, void** ppHandle);
int KdOptionLoadSymbolData2(void* pInstance, const char* pszText, void** ppHandle);
int KdOptionLoadGlobalData(void* pInstance, const char* pszText, void** ppHandle);
// Releases a block; nothing for null.
void FreeKdOptionData(void* pBlock);
// The block's kind and the text it was loaded from (null for a null block).
int KdOptionDataKind(const void* pBlock);
const char* KdOptionDataText(const void* pBlock);
// Blocks loaded and not yet freed (tests).
int KdOptionBlocksAlive();

#endif
