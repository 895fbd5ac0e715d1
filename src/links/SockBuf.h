// SockBuf: the socket layer's growable byte buffer (main area of two blocks plus overflow chunks).
// Dependency rule: the C runtime only; no sockets, no windows.
#ifndef KD_LINKS_SOCKBUF_H
#define KD_LINKS_SOCKBUF_H

enum { WS_MAX_BLOCK_SIZE = 64 }; // KB; no buffer block is ever larger

struct SockBufChunk {
    char* pData;         // block size KB
    int nUsed;           // bytes used
    SockBufChunk* pNext;
};

struct SockBuf {
    char* pRead;               // first unread byte of the main area
    char* pBase;               // start of the main area (2 x block size KB)
    int nConsumed;             // bytes consumed at the front since the last compaction
    int nPending;              // every byte held: main area and overflow chunks
    int nHeld;                 // bytes held in the main area, from pRead
    int nBlockSize;            // KB
    SockBufChunk* pFirstChunk; // overflow chain
    SockBufChunk* pLastChunk;
    int bBusy;                 // re-entrancy flag of the buffer's owner (not a lock)
};

// Each returns 1 on success, 0 on refusal. A failed create is fatal (reported, program ends).
int BufferCreate(SockBuf* pBuf, int nBlockSizeKb);
int BufferAppend(SockBuf* pBuf, const void* pBytes, int nLength);
int BufferConsume(SockBuf* pBuf, int nLength);
void BufferCompact(SockBuf* pBuf);
void BufferFree(SockBuf* pBuf);
inline int BufferBlockBytes(const SockBuf* pBuf) { return pBuf->nBlockSize * 1024; }

#endif
