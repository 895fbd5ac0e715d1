// Bounded text copies shared by the feed's files.
// Dependency rule: header only, the C runtime only.
#ifndef KD_FEED_FEEDTEXT_H
#define KD_FEED_FEEDTEXT_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// Copies a zero-terminated text into a buffer of nOut bytes, cutting it to fit; the length.
inline size_t CopyText(char* pOut, size_t nOut, const char* pIn)
{
    size_t n = 0;
    for (; n + 1 < nOut && pIn[n]; n++) pOut[n] = pIn[n];
    pOut[n] = 0;
    return n;
}

// Copies at most nIn characters of a field that may lack its zero (wire and record fields)
// into a buffer of at least nIn + 1 bytes; the length.
inline size_t CopyField(char* pOut, const char* pIn, size_t nIn)
{
    size_t n = 0;
    for (; n < nIn && pIn[n]; n++) pOut[n] = pIn[n];
    pOut[n] = 0;
    return n;
}

// CopyField(pOut, pIn, nIn) a word at a time, for a buffer of nIn + 1 bytes that is a whole
// number of words: the same bytes written, those after the zero left as they were (so a
// zero-filled buffer gets the text in padded form). The source is read up to its nIn + 1 bytes
// whatever its zero.
inline size_t CopyFieldByWords(char* pOut, const char* pIn, size_t nIn)
{
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's first byte is its low byte");
    for (size_t i = 0, n = (nIn + 1) / 4; i < n; i++) {
        uint32_t w;
        memcpy(&w, pIn + 4 * i, 4);
        if (i == n - 1) w &= 0x00FFFFFFu; // the zero of a text nIn characters long
        // The lowest flagged byte is the word's first zero.
        uint32_t z = (w - 0x01010101u) & ~w & 0x80808080u;
        if (z) {
            // The bits up to the flag's, that is the bytes up to the zero and the zero itself.
            uint32_t keep = z ^ (z - 1);
            uint32_t old;
            memcpy(&old, pOut + 4 * i, 4);
            uint32_t v = (w & keep) | (old & ~keep);
            memcpy(pOut + 4 * i, &v, 4);
            return 4 * i + __builtin_ctz(z) / 8;
        }
        memcpy(pOut + 4 * i, &w, 4);
    }
    return nIn;
}

#endif
