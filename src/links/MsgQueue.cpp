// First-in first-out queue of framed messages in linked chunks.
#include "links/MsgQueue.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

MsgQueue g_QuoteQueue;
MsgQueue g_SysMsgQueue;
MsgQueue g_ChartRequestQueue[2];

static char* ChunkBytes(MsgQueueChunk* p) { return reinterpret_cast<char*>(p); }

int MsgQueuePut(MsgQueue* pQueue, int nType, int nLength, const void* pBody)
{
    if (nLength < 0 || nLength > 0xFFFF)
        return -1;
    const int nRecord = nLength + 4;
    MsgQueueChunk* pW = pQueue->pWrite;
    if (!pW || nRecord >= pW->nSize - pW->nWriteOffset) {
        // Every record keeps one writable byte after it: the feed parser ends values in place
        // with a zero, up to one byte past the record. A chunk of its own keeps that byte too.
        int nSize = nRecord >= 4096 ? nRecord + MSGQ_CHUNK_HEADER + 1 : MSGQ_CHUNK_BYTES;
        MsgQueueChunk* p = static_cast<MsgQueueChunk*>(malloc(static_cast<size_t>(nSize)));
        if (!p)
            return -1;
        p->pNext = nullptr;
        p->nSize = nSize;
        p->nWriteOffset = MSGQ_CHUNK_HEADER;
        p->nReadOffset = MSGQ_CHUNK_HEADER;
        if (pW)
            pW->pNext = p;
        else
            pQueue->pFirst = pQueue->pRead = p;
        pQueue->pLast = pQueue->pWrite = pW = p;
    }
    char* pDst = ChunkBytes(pW) + pW->nWriteOffset;
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(nLength)};
    memcpy(pDst, w, 4);
    if (pBody)
        memcpy(pDst + 4, pBody, static_cast<size_t>(nLength));
    else
        memset(pDst + 4, 0, static_cast<size_t>(nLength));
    pW->nWriteOffset += nRecord;
    pQueue->nQueued += nRecord;
    return pQueue->nQueued;
}

char* MsgQueueGet(MsgQueue* pQueue)
{
    if (pQueue->nQueued < 4 || !pQueue->pRead)
        return nullptr;
    MsgQueueChunk* pR = pQueue->pRead;
    if (pR->nReadOffset == pR->nWriteOffset) {
        if (!pR->pNext)
            return nullptr;
        pQueue->pFirst = pQueue->pRead = pR->pNext;
        free(pR);
        pR = pQueue->pRead;
    }
    char* pRec = ChunkBytes(pR) + pR->nReadOffset;
    uint16_t wLen;
    memcpy(&wLen, pRec + 2, 2);
    int nRecord = wLen + 4;
    if (pQueue->nQueued < nRecord)
        return nullptr;
    pR->nReadOffset += nRecord;
    pQueue->nQueued -= nRecord;
    return pRec;
}

void MsgQueueClear(MsgQueue* pQueue)
{
    while (MsgQueueGet(pQueue)) {
    }
    MsgQueueChunk* p = pQueue->pFirst;
    while (p) {
        MsgQueueChunk* pNext = p->pNext;
        free(p);
        p = pNext;
    }
    memset(pQueue, 0, sizeof(*pQueue));
}
