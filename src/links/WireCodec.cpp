// Frames and compressed blocks on byte buffers.
#include "links/WireCodec.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <zlib.h>

// Static scratch areas shared by every stream (UI thread only).
static unsigned char s_abCompress[128 * 1024];
static unsigned char s_abDecode[WIRE_DECODE_MAX];
static unsigned char s_abInflate[WIRE_INFLATE_MAX];

int WireFrameState(const SockBuf* pIn, int* pnType, int* pnLength)
{
    if (!pIn->pBase || pIn->nHeld < 4)
        return 0;
    uint16_t w[2];
    memcpy(w, pIn->pRead, 4);
    if (pnType)
        *pnType = w[0];
    if (pnLength)
        *pnLength = w[1];
    // Judged as soon as the header is in: a frame this long could wait for ever in a small buffer.
    if (w[1] >= WIRE_BAD_LENGTH)
        return -1;
    return pIn->nHeld >= w[1] + 4 ? 1 : 0;
}

int WireTakeFrame(SockBuf* pIn, char** ppArea, int* pnAreaSize)
{
    uint16_t w[2];
    memcpy(w, pIn->pRead, 4);
    int nFrame = w[1] + 4;
    if (nFrame > *pnAreaSize) {
        char* pNew = static_cast<char*>(realloc(*ppArea, static_cast<size_t>(nFrame)));
        if (!pNew)
            return -1;
        *ppArea = pNew;
        *pnAreaSize = nFrame;
    }
    memcpy(*ppArea, pIn->pRead, static_cast<size_t>(nFrame));
    return BufferConsume(pIn, nFrame) ? nFrame : -1;
}

int WireMakeBlock(SockBuf* pPlainOut, SockBuf* pCompOut, const WireCipher& cipher)
{
    if (pCompOut->nHeld > 0)
        return 1;
    int n = pPlainOut->nHeld < WIRE_BLOCK_PLAIN_MAX ? pPlainOut->nHeld : WIRE_BLOCK_PLAIN_MAX;
    if (n <= 0)
        return 0;
    uLongf nOut = sizeof(s_abCompress);
    if (compress(s_abCompress, &nOut, reinterpret_cast<const Bytef*>(pPlainOut->pRead),
                 static_cast<uLong>(n)) != Z_OK)
        return -1;
    if (static_cast<int>(nOut) + 4 > 2 * BufferBlockBytes(pCompOut))
        return -1;
    unsigned char* pDst = reinterpret_cast<unsigned char*>(pCompOut->pBase);
    if (cipher.pSchedule)
        des_cfb3EEEencode(s_abCompress, pDst + 4, static_cast<long>(nOut), cipher.pFeedback,
                          &cipher.pSchedule[0], &cipher.pSchedule[1], &cipher.pSchedule[2]);
    else
        memcpy(pDst + 4, s_abCompress, nOut);
    uint32_t nLen = static_cast<uint32_t>(nOut);
    memcpy(pDst, &nLen, 4);
    pCompOut->pRead = pCompOut->pBase;
    pCompOut->nConsumed = 0;
    pCompOut->nHeld = pCompOut->nPending = static_cast<int>(nOut) + 4;
    return BufferConsume(pPlainOut, n) ? 1 : -1;
}

// Appends bytes of any length in pieces the buffer accepts.
static int AppendAll(SockBuf* pBuf, const unsigned char* p, int n)
{
    const int nPiece = BufferBlockBytes(pBuf) - 1;
    while (n > 0) {
        int k = n < nPiece ? n : nPiece;
        if (!BufferAppend(pBuf, p, k))
            return 0;
        p += k;
        n -= k;
    }
    return 1;
}

int WireInflateBlocks(SockBuf* pCompIn, SockBuf* pPlainIn, const WireCipher& cipher)
{
    // The whole block must fit the main area to be taken out, and n must fit the decode area.
    int nMax = 2 * BufferBlockBytes(pCompIn) - 4;
    if (nMax > WIRE_DECODE_MAX)
        nMax = WIRE_DECODE_MAX;
    while (pCompIn->nHeld >= 4) {
        uint32_t n;
        memcpy(&n, pCompIn->pRead, 4);
        if (n < 1 || n > static_cast<uint32_t>(nMax))
            return 0;
        if (static_cast<uint32_t>(pCompIn->nHeld) < n + 4)
            return 1;
        const unsigned char* pSrc = reinterpret_cast<const unsigned char*>(pCompIn->pRead) + 4;
        if (cipher.pSchedule) {
            des_cfb3EEEdecode(pSrc, s_abDecode, static_cast<long>(n), cipher.pFeedback,
                              &cipher.pSchedule[0], &cipher.pSchedule[1], &cipher.pSchedule[2]);
            pSrc = s_abDecode;
        }
        uLongf nOut = sizeof(s_abInflate);
        if (uncompress(s_abInflate, &nOut, pSrc, n) != Z_OK)
            return 0;
        if (!BufferConsume(pCompIn, static_cast<int>(n) + 4))
            return 0;
        if (nOut > 0 && !AppendAll(pPlainIn, s_abInflate, static_cast<int>(nOut)))
            return 0;
    }
    return 1;
}

void BufferUnappend(SockBuf* pBuf, int nLength)
{
    while (nLength > 0 && pBuf->pLastChunk) {
        SockBufChunk* pLast = pBuf->pLastChunk;
        int k = pLast->nUsed < nLength ? pLast->nUsed : nLength;
        pLast->nUsed -= k;
        pBuf->nPending -= k;
        nLength -= k;
        if (pLast->nUsed == 0) {
            SockBufChunk* pPrev = nullptr;
            for (SockBufChunk* p = pBuf->pFirstChunk; p != pLast; p = p->pNext)
                pPrev = p;
            if (pPrev)
                pPrev->pNext = nullptr;
            else
                pBuf->pFirstChunk = nullptr;
            pBuf->pLastChunk = pPrev;
            free(pLast->pData);
            free(pLast);
        }
    }
    if (nLength > 0) {
        int k = pBuf->nHeld < nLength ? pBuf->nHeld : nLength;
        pBuf->nHeld -= k;
        pBuf->nPending -= k;
    }
}
