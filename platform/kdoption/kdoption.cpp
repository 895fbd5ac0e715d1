// kdoption: data blocks that keep their text.
#include "kdoption.h"

#include <stdlib.h>
#include <string.h>

namespace {

struct Block {
    unsigned nMagic;
    int nKind;
    void* pInstance;
    char szText[1];
};
const unsigned kMagic = 0x4B444F50u;
int s_nAlive;

int Load(int nKind, void* pInstance, const char* pszText, void** ppHandle)
{
    if (!pszText || !ppHandle) return -1;
    size_t n = strlen(pszText);
    Block* b = (Block*)malloc(offsetof(Block, szText) + n + 1);
    if (!b) return -1;
    b->nMagic = kMagic;
    b->nKind = nKind;
    b->pInstance = pInstance;
    memcpy(b->szText, pszText, n + 1);
    *ppHandle = b;
    s_nAlive++;
    return 0;
}

const Block* AsBlock(const void* p)
{
    const Block* b = (const Block*)p;
    return b && b->nMagic == kMagic ? b : 0;
}

} // namespace

int KdOptionLoadSymbolData(void* pInstance, const char* pszText, void** ppHandle)
{
    return Load(KDOPT_SYMBOL_DATA, pInstance, pszText, ppHandle);
}
int KdOptionLoadSymbolData2(void* pInstance, const char* pszText, void** ppHandle)
{
    return Load(KDOPT_SYMBOL_DATA2, pInstance, pszText, ppHandle);
}
int KdOptionLoadGlobalData(void* pInstance, const char* pszText, void** ppHandle)
{
    return Load(KDOPT_GLOBAL_DATA, pInstance, pszText, ppHandle);
}

void FreeKdOptionData(void* p)
{
    Block* b = (Block*)p;
    if (!AsBlock(b)) return;
    b->nMagic = 0;
    free(b);
    s_nAlive--;
}

int KdOptionDataKind(const void* p)
{
    const Block* b = AsBlock(p);
    return b ? b->nKind : 0;
}
const char* KdOptionDataText(const void* p)
{
    const Block* b = AsBlock(p);
    return b ? b->szText : 0;
}
int KdOptionBlocksAlive() { return s_nAlive; }
