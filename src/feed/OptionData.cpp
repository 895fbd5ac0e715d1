// Option analytics data: the requests for a symbol's two data blocks (450) and the program-wide
// block (452), the replies that carry their texts in chunks (451, 453), and their release.
//
// A request carries a 32-bit word that the reply gives back and the text is loaded through.
// The word is never the option window's wrapper itself: it is a number that maps to a wrapper
// the window has not freed, so a server (or a late reply) cannot make the program call through
// an address it chose. A reply whose number maps to none is dropped.
//
// A chunk's length counts its text only: a 451 chunk is the length, the kind byte and that
// many bytes of text; a 453 chunk the length and its text.
#include "feed/Feed.h"
#include "feed/FeedText.h"
#include "feed/FeedWire.h"

#include <stdlib.h>
#include <string.h>

namespace {

struct WrapperEntry {
    int32_t nNumber;
    intptr_t nWrapper;
};
WrapperEntry* s_pWrappers;
int s_nWrappers, s_nWrapperCapacity;
int32_t s_nNextNumber = 1;

void* s_pGlobalData;
char* s_pGlobalBlob;
bool s_bGlobalRequested, s_bGlobalLoaded;

int MapWrapper(intptr_t nWrapper)
{
    if (!nWrapper) return 0;
    for (int i = 0; i < s_nWrappers; i++)
        if (s_pWrappers[i].nWrapper == nWrapper) return s_pWrappers[i].nNumber;
    if (s_nWrappers == s_nWrapperCapacity) {
        int nNew = s_nWrapperCapacity ? s_nWrapperCapacity * 2 : 8;
        WrapperEntry* p = (WrapperEntry*)realloc(s_pWrappers, sizeof(WrapperEntry) * nNew);
        if (!p) return 0;
        s_pWrappers = p;
        s_nWrapperCapacity = nNew;
    }
    int32_t n = s_nNextNumber++;
    if (s_nNextNumber <= 0) s_nNextNumber = 1;
    s_pWrappers[s_nWrappers++] = {n, nWrapper};
    return n;
}

void* WrapperOf(int32_t nNumber)
{
    for (int i = 0; i < s_nWrappers; i++)
        if (s_pWrappers[i].nNumber == nNumber) return (void*)s_pWrappers[i].nWrapper;
    return 0;
}

// A collector: a block {length, capacity} followed by the text and its zero. The record keeps
// the block's own address, so freeing it needs nothing but free().
struct BlobHead {
    uint32_t nLen;
    uint32_t nCap;
};
char* NewBlob()
{
    BlobHead* h = (BlobHead*)malloc(sizeof(BlobHead) + 256);
    if (!h) return 0;
    h->nLen = 0;
    h->nCap = 255;
    ((char*)(h + 1))[0] = 0;
    return (char*)h;
}
bool AppendBlob(char*& pBlob, const char* p, int n)
{
    BlobHead* h = (BlobHead*)pBlob;
    if (h->nLen + (uint32_t)n > h->nCap) {
        uint32_t nCap = h->nCap;
        while (h->nLen + (uint32_t)n > nCap) nCap = nCap * 2 + 1;
        BlobHead* g = (BlobHead*)realloc(h, sizeof(BlobHead) + nCap + 1);
        if (!g) return false;
        g->nCap = nCap;
        h = g;
        pBlob = (char*)g;
    }
    char* pText = (char*)(h + 1);
    memcpy(pText + h->nLen, p, n);
    h->nLen += n;
    pText[h->nLen] = 0;
    return true;
}
const char* BlobText(const char* pBlob) { return (const char*)((const BlobHead*)pBlob + 1); }

enum { CHUNK_MAX = 8192, OD_NUMBER = 0, OD_LAST = 8, OD_SYMBOL = 9, OD_SYMBOL_CHARS = 19, OD_CHUNKS = 28, GD_CHUNKS = 16 };

} // namespace

int KdOptionWrapperNumber(intptr_t nWrapper)
{
    for (int i = 0; i < s_nWrappers; i++)
        if (s_pWrappers[i].nWrapper == nWrapper) return s_pWrappers[i].nNumber;
    return 0;
}

void ForgetKdOptionWrapper(intptr_t nWrapper)
{
    for (int i = 0; i < s_nWrappers; i++)
        if (s_pWrappers[i].nWrapper == nWrapper) {
            s_pWrappers[i] = s_pWrappers[--s_nWrappers];
            return;
        }
}

bool GlobalOptionDataRequested() { return s_bGlobalRequested; }
void* GlobalOptionData() { return s_pGlobalData; }

void* RequestKdOptionGlobalData(intptr_t nWrapper)
{
    if (s_pGlobalData) return s_pGlobalData;
    if (s_bGlobalRequested || !CspStarted()) return 0;
    int nNumber = MapWrapper(nWrapper);
    if (nNumber <= 0) return 0;
    s_bGlobalRequested = true;
    RequestCurrencyValue(nNumber);
    return 0;
}

static void* RequestBlock(intptr_t nWrapper, int nIndex, int nBlock)
{
    if (!IsSymbolIndex(nIndex)) return 0;
    tdQBufRec* q = &QBuf[nIndex];
    void* pData = nBlock == 1 ? q->pOptionData1 : q->pOptionData2;
    if (pData) return pData;
    uint8_t cWant = nBlock == 1 ? SYMS_WANT_DATA1 : SYMS_WANT_DATA2;
    if ((q->cSymState & cWant) || !CspStarted()) return 0;
    int nNumber = MapWrapper(nWrapper);
    if (nNumber <= 0) return 0;
    SendSymbolFlagBits(nNumber, nIndex, nBlock == 1, nBlock == 2, 0);
    q = &QBuf[nIndex];
    q->cSymState |= cWant;
    q->cOptionDataDone &= (uint8_t)~(nBlock == 1 ? OPTD_DATA1 : OPTD_DATA2);
    return 0;
}

void* RequestKdOptionSymbolData(intptr_t nWrapper, int nIndex) { return RequestBlock(nWrapper, nIndex, 1); }
void* RequestKdOptionSymbolData2(intptr_t nWrapper, int nIndex) { return RequestBlock(nWrapper, nIndex, 2); }

static void FreeGlobal()
{
    if (s_pGlobalData) FeedHost()->FreeKdOptionData(s_pGlobalData);
    s_pGlobalData = 0;
    free(s_pGlobalBlob);
    s_pGlobalBlob = 0;
    s_bGlobalRequested = s_bGlobalLoaded = false;
}

void ReleaseAllKdOptionData()
{
    FreeGlobal();
    if (!CspStarted() || !QBuf) return;
    for (int i = 1; i < g_nSymbolCapacity; i++) {
        tdQBufRec* q = &QBuf[i];
        if (q->pOptionData1) FeedHost()->FreeKdOptionData(q->pOptionData1);
        if (q->pOptionData2) FeedHost()->FreeKdOptionData(q->pOptionData2);
        q->pOptionData1 = q->pOptionData2 = 0;
        free(q->pBlob1);
        free(q->pBlob2);
        q->pBlob1 = q->pBlob2 = 0;
        q->cSymState &= (uint8_t)~(SYMS_WANT_DATA1 | SYMS_WANT_DATA2);
        q->cOptionDataDone &= (uint8_t)~(OPTD_DATA1 | OPTD_DATA2);
    }
}

void FreeOptionRequests()
{
    FreeGlobal();
    free(s_pWrappers);
    s_pWrappers = 0;
    s_nWrappers = s_nWrapperCapacity = 0;
}

int HandleOptionDataBlocks(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    const char* b = m.pBody;
    if (m.nLen < OD_CHUNKS) return WireRefuse(451, 0, "option data shorter than its header");
    char szSymbol[OD_SYMBOL_CHARS + 1];
    CopyField(szSymbol, b + OD_SYMBOL, OD_SYMBOL_CHARS);
    int n = LookupSymbolIndex(szSymbol, 0);
    if (n <= 0) return 0;
    // The chunks are walked once before anything is kept: one past the body refuses all.
    bool bKind2 = false, bKind3 = false;
    for (int p = OD_CHUNKS; p < m.nLen;) {
        if (p + 4 > m.nLen) return WireRefuse(451, n, "option data chunk past the body");
        uint32_t nChunk = (uint32_t)WireGet32(b + p);
        if (nChunk > CHUNK_MAX) {
            p += 4;
            continue;
        }
        if (p + 5 + (int)nChunk > m.nLen) return WireRefuse(451, n, "option data chunk past the body");
        if (b[p + 4] == 2) bKind2 = true;
        if (b[p + 4] == 3) bKind3 = true;
        p += 5 + nChunk;
    }
    tdQBufRec* q = &QBuf[n];
    void* pWrapper = WrapperOf(WireGet32(b + OD_NUMBER));
    if (!pWrapper) {
        // Whoever asked is gone: the blocks this reply carries are asked again on next use.
        nCspRefused++;
        CspFeedLog(451, n, "option data for a freed or unknown wrapper dropped", true);
        if (bKind2 && !(q->cOptionDataDone & OPTD_DATA1)) {
            free(q->pBlob1);
            q->pBlob1 = 0;
            q->cSymState &= (uint8_t)~SYMS_WANT_DATA1;
        }
        if (bKind3 && !(q->cOptionDataDone & OPTD_DATA2)) {
            free(q->pBlob2);
            q->pBlob2 = 0;
            q->cSymState &= (uint8_t)~SYMS_WANT_DATA2;
        }
        return 0;
    }
    if ((q->cSymState & SYMS_WANT_DATA1) && !(q->cOptionDataDone & OPTD_DATA1) && !q->pBlob1) q->pBlob1 = NewBlob();
    if ((q->cSymState & SYMS_WANT_DATA2) && !(q->cOptionDataDone & OPTD_DATA2) && !q->pBlob2) q->pBlob2 = NewBlob();
    for (int p = OD_CHUNKS; p < m.nLen;) {
        uint32_t nChunk = (uint32_t)WireGet32(b + p);
        if (nChunk > CHUNK_MAX) {
            p += 4;
            continue;
        }
        char cKind = b[p + 4];
        // A chunk of a block nobody collects (not asked for, or loaded) is skipped.
        if (cKind == 2 && q->pBlob1) AppendBlob(q->pBlob1, b + p + 5, (int)nChunk);
        if (cKind == 3 && q->pBlob2) AppendBlob(q->pBlob2, b + p + 5, (int)nChunk);
        p += 5 + nChunk;
    }
    if (b[OD_LAST] != 2) return 0;
    if (bKind2 && q->pBlob1) {
        if (q->pOptionData1) FeedHost()->FreeKdOptionData(q->pOptionData1);
        q->pOptionData1 = 0;
        void* h = 0;
        FeedHost()->KdOptionLoadSymbolData(pWrapper, BlobText(q->pBlob1), &h);
        q = &QBuf[n];
        q->pOptionData1 = h;
        free(q->pBlob1);
        q->pBlob1 = 0;
        q->cOptionDataDone |= OPTD_DATA1;
    }
    if (bKind3 && q->pBlob2) {
        if (q->pOptionData2) FeedHost()->FreeKdOptionData(q->pOptionData2);
        q->pOptionData2 = 0;
        void* h = 0;
        FeedHost()->KdOptionLoadSymbolData2(pWrapper, BlobText(q->pBlob2), &h);
        q = &QBuf[n];
        q->pOptionData2 = h;
        free(q->pBlob2);
        q->pBlob2 = 0;
        q->cOptionDataDone |= OPTD_DATA2;
    }
    return 0;
}

int HandleGlobalOptionData(char* pMsg)
{
    WireMsg m = WireView(pMsg);
    const char* b = m.pBody;
    if (!s_bGlobalRequested || s_bGlobalLoaded) return 0;
    if (m.nLen < GD_CHUNKS) return WireRefuse(453, 0, "global option data shorter than its header");
    for (int p = GD_CHUNKS; p < m.nLen;) {
        if (p + 4 > m.nLen) return WireRefuse(453, 0, "global option data chunk past the body");
        uint32_t nChunk = (uint32_t)WireGet32(b + p);
        if (nChunk < 1 || nChunk > CHUNK_MAX) {
            p += 4;
            continue;
        }
        if (p + 4 + (int)nChunk > m.nLen) return WireRefuse(453, 0, "global option data chunk past the body");
        p += 4 + nChunk;
    }
    void* pWrapper = WrapperOf(WireGet32(b + OD_NUMBER));
    if (!pWrapper) {
        nCspRefused++;
        CspFeedLog(453, 0, "global option data for a freed or unknown wrapper dropped", true);
        free(s_pGlobalBlob);
        s_pGlobalBlob = 0;
        s_bGlobalRequested = false;
        return 0;
    }
    if (!s_pGlobalBlob) s_pGlobalBlob = NewBlob();
    if (!s_pGlobalBlob) return CspFatalError(-5);
    for (int p = GD_CHUNKS; p < m.nLen;) {
        uint32_t nChunk = (uint32_t)WireGet32(b + p);
        if (nChunk < 1 || nChunk > CHUNK_MAX) {
            p += 4;
            continue;
        }
        AppendBlob(s_pGlobalBlob, b + p + 4, (int)nChunk);
        p += 4 + nChunk;
    }
    if (b[OD_LAST] != 2) return 0;
    if (s_pGlobalData) FeedHost()->FreeKdOptionData(s_pGlobalData);
    s_pGlobalData = 0;
    void* h = 0;
    FeedHost()->KdOptionLoadGlobalData(pWrapper, BlobText(s_pGlobalBlob), &h);
    s_pGlobalData = h;
    free(s_pGlobalBlob);
    s_pGlobalBlob = 0;
    s_bGlobalLoaded = true;
    return 0;
}
