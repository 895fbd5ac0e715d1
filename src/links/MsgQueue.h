// MsgQueue: first-in first-out queue of framed messages in linked chunks.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_MSGQUEUE_H
#define KD_LINKS_MSGQUEUE_H

#include <stddef.h>
#include <stdint.h>

// The header layout below holds for the program's 4-byte pointers (asserted there only).
#ifndef KD_POINTERS_4
#define KD_POINTERS_4 (UINTPTR_MAX == 0xFFFFFFFFu)
#endif

// One allocation: this 16-byte header, then framed messages back to back (offsets start at 16).
struct MsgQueueChunk {
    MsgQueueChunk* pNext;
    int nSize;        // whole allocation, header included
    int nWriteOffset;
    int nReadOffset;
};
#if KD_POINTERS_4
static_assert(sizeof(MsgQueueChunk) == 16, "MsgQueueChunk header is 16 bytes on the 32-bit build");
static_assert(offsetof(MsgQueueChunk, nSize) == 4, "MsgQueueChunk.nSize");
static_assert(offsetof(MsgQueueChunk, nWriteOffset) == 8, "MsgQueueChunk.nWriteOffset");
static_assert(offsetof(MsgQueueChunk, nReadOffset) == 12, "MsgQueueChunk.nReadOffset");
#endif

enum { MSGQ_CHUNK_BYTES = 4096 + (int)sizeof(MsgQueueChunk), MSGQ_CHUNK_HEADER = (int)sizeof(MsgQueueChunk) };

struct MsgQueue {
    MsgQueueChunk* pFirst; // oldest chunk (being read)
    MsgQueueChunk* pLast;  // newest chunk (being written)
    MsgQueueChunk* pRead;  // same as pFirst
    MsgQueueChunk* pWrite; // same as pLast
    int nQueued;           // bytes of whole messages, headers included, not yet taken
};

// Copies {type, length, body} in; returns the bytes queued after the put (-1 when out of memory).
// A null body with a length puts that many zero bytes.
int MsgQueuePut(MsgQueue* pQueue, int nType, int nLength, const void* pBody);
// The oldest framed message (header included), or null. Valid until the next Get on the queue.
char* MsgQueueGet(MsgQueue* pQueue);
void MsgQueueClear(MsgQueue* pQueue);

// The program's queues.
extern MsgQueue g_QuoteQueue;        // market data and window messages, drained by the pump
extern MsgQueue g_SysMsgQueue;       // type 31 texts
extern MsgQueue g_ChartRequestQueue[2]; // 132-byte history request packets, one a second each

#endif
