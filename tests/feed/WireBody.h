// A feed message body built by offsets, for the feed's tests.
#ifndef KD_TESTS_FEED_WIREBODY_H
#define KD_TESTS_FEED_WIREBODY_H

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

// A message body built by offsets; it grows to hold what is put.
struct Body {
    std::string b;
    explicit Body(size_t n = 0) : b(n, '\0') {}
    Body& Put(size_t at, const void* p, size_t n)
    {
        if (b.size() < at + n) b.resize(at + n, '\0');
        memcpy(&b[at], p, n);
        return *this;
    }
    Body& U8(size_t at, int v) { uint8_t x = (uint8_t)v; return Put(at, &x, 1); }
    Body& U16(size_t at, int v) { uint16_t x = (uint16_t)v; return Put(at, &x, 2); }
    Body& I32(size_t at, int32_t v) { return Put(at, &v, 4); }
    Body& F32(size_t at, float v) { return Put(at, &v, 4); }
    Body& F64(size_t at, double v) { return Put(at, &v, 8); }
    Body& Text(size_t at, const std::string& s) { return Put(at, s.data(), s.size()); }
    Body& Size(size_t n) { b.resize(n, '\0'); return *this; }
};

// A whole message as the quote queue hands it on: type and body length (little-endian words),
// the body, and a zero after it.
inline std::vector<char> WireFrame(int nType, const std::string& body)
{
    std::vector<char> m(4 + body.size() + 1, 0);
    m[0] = (char)(nType & 0xFF);
    m[1] = (char)(nType >> 8);
    m[2] = (char)(body.size() & 0xFF);
    m[3] = (char)(body.size() >> 8);
    memcpy(m.data() + 4, body.data(), body.size());
    return m;
}

#endif
