// The wire side of a stream, shared by slots and client rows: frame checks on the plain input
// buffer, compressed blocks (optionally triple-DES) between the plain and compressed buffers.
// Reads only from byte buffers, never from a socket. Dependency rule: as ConPort.h.
#ifndef KD_LINKS_WIRECODEC_H
#define KD_LINKS_WIRECODEC_H

#include "links/ConPort.h"

enum {
    WIRE_BLOCK_PLAIN_MAX = 15206,  // plain bytes per compressed block
    WIRE_INFLATE_MAX = 65536,      // a block inflates into at most this
    WIRE_DECODE_MAX = 65536,       // the decode area: a block's n is at most this
    WIRE_BAD_LENGTH = 65532        // a header length of this or more is a broken stream
};

// One direction's cipher: off when pSchedule is null.
struct WireCipher {
    des3_ks* pSchedule;        // three schedules
    unsigned char* pFeedback;  // 8 bytes, carried on call after call
};

// Header of the whole frame at the front of the main area: 1 whole, 0 not yet, -1 bad length.
int WireFrameState(const SockBuf* pIn, int* pnType, int* pnLength);

// Copies the whole frame at the front of the main area (WireFrameState said 1) into *ppArea,
// grown as needed (*pnAreaSize its size), and consumes it: its length with the header, or -1
// when the area cannot grow or the buffer refuses (nothing is consumed then).
int WireTakeFrame(SockBuf* pIn, char** ppArea, int* pnAreaSize);

// Makes one compressed block from the plain output into the (empty) compressed output buffer.
// 1 made, 0 nothing to do, -1 failure.
int WireMakeBlock(SockBuf* pPlainOut, SockBuf* pCompOut, const WireCipher& cipher);

// Inflates every whole block of the compressed input into the plain input. 1 fine (perhaps
// waiting for more), 0 broken stream (bad n, undecodable block, failed append or consume).
int WireInflateBlocks(SockBuf* pCompIn, SockBuf* pPlainIn, const WireCipher& cipher);

// Removes the last nLength bytes appended (used to take back a half-queued message).
void BufferUnappend(SockBuf* pBuf, int nLength);

#endif
