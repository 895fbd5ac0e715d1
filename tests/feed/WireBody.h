// A feed message body built by offsets, for the feed's tests.
#ifndef KD_TESTS_FEED_WIREBODY_H
#define KD_TESTS_FEED_WIREBODY_H

#include <stdint.h>
#include <string.h>

#include <string>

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

#endif
