// The socket layer's growable byte buffer.
#include "links/SockBuf.h"

#include <stdlib.h>
#include <string.h>

#include "links/ConPort.h"

void BufferFree(SockBuf* pBuf)
{
    SockBufChunk* p = pBuf->pFirstChunk;
    while (p) {
        SockBufChunk* pNext = p->pNext;
        free(p->pData);
        free(p);
        p = pNext;
    }
    free(pBuf->pBase);
    memset(pBuf, 0, sizeof(*pBuf));
}

int BufferCreate(SockBuf* pBuf, int nBlockSizeKb)
{
    memset(pBuf, 0, sizeof(*pBuf));
    if (nBlockSizeKb > WS_MAX_BLOCK_SIZE || nBlockSizeKb <= 0) {
        WsReport("!WSOCKS: FATAL ERROR : Creating Buffer Size=%d, but WS_MAX_BLOCK_SIZE=%d",
                 nBlockSizeKb, WS_MAX_BLOCK_SIZE);
        ExitProcess(3);
    }
    pBuf->pBase = static_cast<char*>(calloc(2, static_cast<size_t>(nBlockSizeKb) * 1024));
    if (!pBuf->pBase) {
        WsReport("!WSOCKS: FATAL ERROR : Creating Buffer");
        ExitProcess(3);
    }
    pBuf->pRead = pBuf->pBase;
    pBuf->nBlockSize = nBlockSizeKb;
    return 1;
}

void BufferCompact(SockBuf* pBuf)
{
    if (pBuf->nConsumed > 0 && pBuf->pBase) {
        memmove(pBuf->pBase, pBuf->pRead, static_cast<size_t>(pBuf->nHeld));
        pBuf->pRead = pBuf->pBase;
        pBuf->nConsumed = 0;
    }
}

// Adds a chunk at the end of the overflow chain; null when out of memory.
static SockBufChunk* AddChunk(SockBuf* pBuf)
{
    SockBufChunk* p = static_cast<SockBufChunk*>(calloc(1, sizeof(SockBufChunk)));
    if (p)
        p->pData = static_cast<char*>(malloc(static_cast<size_t>(BufferBlockBytes(pBuf))));
    if (!p || !p->pData) {
        free(p);
        WsReport("!WSOCKS: FATAL ERROR : Extending Buffer");
        return nullptr;
    }
    if (pBuf->pLastChunk)
        pBuf->pLastChunk->pNext = p;
    else
        pBuf->pFirstChunk = p;
    pBuf->pLastChunk = p;
    return p;
}

// Puts bytes at the end of the overflow chain, chunk by chunk. Nothing is added on failure.
static int AppendToChunks(SockBuf* pBuf, const char* pBytes, int nLength)
{
    const int nBlock = BufferBlockBytes(pBuf);
    int nRoom = pBuf->pLastChunk ? nBlock - pBuf->pLastChunk->nUsed : 0;
    // Allocate every chunk first, so a failure leaves the buffer as it was.
    int nNeed = nLength - nRoom;
    SockBufChunk* pOldLast = pBuf->pLastChunk;
    while (nNeed > 0) {
        if (!AddChunk(pBuf)) {
            SockBufChunk* p = pOldLast ? pOldLast->pNext : pBuf->pFirstChunk;
            while (p) {
                SockBufChunk* pNext = p->pNext;
                free(p->pData);
                free(p);
                p = pNext;
            }
            if (pOldLast)
                pOldLast->pNext = nullptr;
            else
                pBuf->pFirstChunk = nullptr;
            pBuf->pLastChunk = pOldLast;
            return 0;
        }
        nNeed -= nBlock;
    }
    SockBufChunk* p = pOldLast ? pOldLast : pBuf->pFirstChunk;
    while (nLength > 0 && p) {
        int n = nBlock - p->nUsed;
        if (n > nLength)
            n = nLength;
        memcpy(p->pData + p->nUsed, pBytes, static_cast<size_t>(n));
        p->nUsed += n;
        pBytes += n;
        nLength -= n;
        p = p->pNext;
    }
    return 1;
}

int BufferAppend(SockBuf* pBuf, const void* pBytes, int nLength)
{
    if (nLength <= 0 || !pBuf->pBase || nLength >= BufferBlockBytes(pBuf))
        return 0;
    const char* pSrc = static_cast<const char*>(pBytes);
    const int nArea = 2 * BufferBlockBytes(pBuf);
    if (!pBuf->pFirstChunk) {
        if (nArea - pBuf->nConsumed < pBuf->nHeld + nLength && pBuf->nConsumed > 0)
            BufferCompact(pBuf);
        int nFree = nArea - pBuf->nConsumed - pBuf->nHeld;
        if (nFree >= nLength) {
            memcpy(pBuf->pRead + pBuf->nHeld, pSrc, static_cast<size_t>(nLength));
            pBuf->nHeld += nLength;
        } else {
            if (!AppendToChunks(pBuf, pSrc + nFree, nLength - nFree))
                return 0;
            memcpy(pBuf->pRead + pBuf->nHeld, pSrc, static_cast<size_t>(nFree));
            pBuf->nHeld += nFree;
        }
    } else if (!AppendToChunks(pBuf, pSrc, nLength)) {
        return 0;
    }
    pBuf->nPending += nLength;
    return 1;
}

// Moves the first overflow chunk into the main area once there is room for all of it.
static void PullChunk(SockBuf* pBuf)
{
    SockBufChunk* p = pBuf->pFirstChunk;
    BufferCompact(pBuf);
    memcpy(pBuf->pBase + pBuf->nHeld, p->pData, static_cast<size_t>(p->nUsed));
    pBuf->nHeld += p->nUsed;
    pBuf->pFirstChunk = p->pNext;
    if (!pBuf->pFirstChunk)
        pBuf->pLastChunk = nullptr;
    free(p->pData);
    free(p);
}

int BufferConsume(SockBuf* pBuf, int nLength)
{
    if (nLength <= 0 || nLength > pBuf->nHeld)
        return 0;
    const int nBlock = BufferBlockBytes(pBuf);
    while (nLength > nBlock) {
        if (!BufferConsume(pBuf, nBlock))
            return 0;
        nLength -= nBlock;
    }
    pBuf->pRead += nLength;
    pBuf->nConsumed += nLength;
    pBuf->nHeld -= nLength;
    pBuf->nPending -= nLength;
    if (pBuf->nHeld == 0 || pBuf->nConsumed >= nBlock)
        BufferCompact(pBuf);
    // The main area holds two blocks, so below one block held a whole chunk always fits.
    if (pBuf->pFirstChunk && pBuf->nHeld < nBlock)
        PullChunk(pBuf);
    return 1;
}
