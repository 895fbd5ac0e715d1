// Bounded text copies shared by the feed's files.
// Dependency rule: header only, the C runtime only.
#ifndef KD_FEED_FEEDTEXT_H
#define KD_FEED_FEEDTEXT_H

#include <stddef.h>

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

#endif
