// Received byte streams as both harnesses deliver them: the split into reads follows from the
// bytes themselves (so a kept input replays the same way), and the compressed stream a server
// writes, optionally ciphered. The C runtime, zlib and DES3 only.
#ifndef KD_TESTS_ROBUST_WIRESTREAM_H
#define KD_TESTS_ROBUST_WIRESTREAM_H

#include <stddef.h>
#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "des3.h"

namespace robust {

// The seeds of every prefix named (tests/robust/seeds/<prefix>.*.bin), in order.
std::vector<std::string> SeedsOf(std::initializer_list<const char*> prefixes);

// FNV-1a of the input: picks the slot and the read split.
uint32_t InputHash(const std::string& s);

// The lengths of the reads that deliver the input, each at most nMax: one read in four per byte
// (inputs of 4 KB or less), one in four whole blocks, else pieces of up to 64 bytes or, one
// time in three, up to a block.
std::vector<size_t> ReadPieces(const std::string& in, size_t nMax);

// The receive side's triple-DES key and feedback: three schedules and the receive feedback.
struct StreamKey {
    des3_ks ks[3];
    unsigned char abRecvFeedback[8];
};

// Reads a key file ("key=", "sendiv=", "recviv=" hex lines) into *pKey; false when a value is
// missing or not hex of its length.
bool ReadStreamKey(const std::string& text, StreamKey* pKey);

// The compressed stream of plain bytes as a server writes it: blocks {uint32 n, zlib data} of
// at most nBlockMax plain bytes, ciphered with the key's receive feedback when pKey is set.
std::string CompressStream(const std::string& plain, size_t nBlockMax, const StreamKey* pKey);

} // namespace robust

#endif
