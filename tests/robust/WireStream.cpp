// Received byte streams as both harnesses deliver them (see WireStream.h).
#include "robust/WireStream.h"

#include <string.h>

#include <algorithm>

#include <zlib.h>

#include "robust/Robust.h"

namespace robust {

// Supplies seeds, repeatable read sizes and server-style compressed streams for the wire
// harnesses. InputHash seeds the generator behind ReadPieces, so the same bytes are split the same
// way each time. ReadStreamKey fills the key that CompressStream uses when a stream is to be
// ciphered.
std::vector<std::string> SeedsOf(std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> v;
    for (const char* p : prefixes)
        for (std::string& s : ReadSeeds(p))
            v.push_back(std::move(s));
    return v;
}

// The 32-bit FNV-1a hash; unsigned overflow wraps by design, and an empty input gives the starting
// value.
uint32_t InputHash(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// The pieces add up to the input exactly, and an empty input gives none. Mode 0 on more than 4096
// bytes falls through to the mixed sizes.
std::vector<size_t> ReadPieces(const std::string& in, size_t nMax)
{
    std::vector<size_t> v;
    Rng r(InputHash(in));
    const int nMode = r.Below(4);
    for (size_t i = 0; i < in.size();) {
        size_t n = nMode == 0 && in.size() <= 4096 ? 1
                 : nMode == 1 ? nMax
                 : 1 + static_cast<size_t>(r.Below(r.OneIn(3) ? static_cast<int>(nMax) : 64));
        n = std::min(n, std::min(nMax, in.size() - i));
        v.push_back(n);
        i += n;
    }
    return v;
}

// Wants exactly two digits per byte, in either case: "1f" gives 1 * 16 + 15 = 31. A bad digit
// fails after earlier bytes were written, so the output counts only on true.
static bool Hex(const std::string& v, unsigned char* p, size_t n)
{
    if (v.size() != 2 * n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = v[2 * i + k];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0)
                return false;
            x = x * 16 + static_cast<unsigned>(d);
        }
        p[i] = static_cast<unsigned char>(x);
    }
    return true;
}

bool ReadStreamKey(const std::string& text, StreamKey* pKey)
{
    unsigned char abKey[24];
    // Bit 1 marks the key and bit 2 the feedback, so 3 means both were read, in whichever order
    // they stand.
    int nFound = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t e = text.find('\n', i);
        std::string line = text.substr(i, e == std::string::npos ? std::string::npos : e - i);
        i = e == std::string::npos ? text.size() : e + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.rfind("key=", 0) == 0)
            nFound |= Hex(line.substr(4), abKey, 24) ? 1 : 0;
        else if (line.rfind("recviv=", 0) == 0)
            nFound |= Hex(line.substr(7), pKey->abRecvFeedback, 8) ? 2 : 0;
    }
    // The test for 3 comes first, so the key schedule is never built from an unset abKey.
    return nFound == 3 && des_3EEEinit(abKey, 24, &pKey->ks[0], &pKey->ks[1], &pKey->ks[2]) == 0;
}

// Each block is a zlib stream of its own behind a 4-byte length that stays unciphered. The
// feedback runs on from block to block in a local copy, leaving pKey unchanged. nBlockMax must be
// above zero or the loop never advances.
std::string CompressStream(const std::string& plain, size_t nBlockMax, const StreamKey* pKey)
{
    unsigned char abFeedback[8] = {};
    if (pKey)
        memcpy(abFeedback, pKey->abRecvFeedback, 8);
    std::string out;
    for (size_t i = 0; i < plain.size(); i += nBlockMax) {
        const size_t n = std::min(nBlockMax, plain.size() - i);
        std::string z(compressBound(n), '\0');
        uLongf nz = z.size();
        compress(reinterpret_cast<Bytef*>(&z[0]), &nz, reinterpret_cast<const Bytef*>(plain.data() + i), n);
        z.resize(nz);
        if (pKey)
            des_cfb3EEEencode(reinterpret_cast<const unsigned char*>(z.data()),
                              reinterpret_cast<unsigned char*>(&z[0]), static_cast<long>(z.size()),
                              abFeedback, &pKey->ks[0], &pKey->ks[1], &pKey->ks[2]);
        const uint32_t nLen = static_cast<uint32_t>(z.size());
        out.append(reinterpret_cast<const char*>(&nLen), 4);
        out += z;
    }
    return out;
}

} // namespace robust
