// Little-endian reads of wire fields and the refusal of a bad message, shared by the feed's
// message handlers. Every caller checks the body length before it reads at an offset.
// Dependency rule: header only, the feed's own headers.
#ifndef KD_FEED_FEEDWIRE_H
#define KD_FEED_FEEDWIRE_H

#include <stdint.h>
#include <string.h>

#include "feed/Feed.h"

inline uint16_t WireGet16(const char* p) { return (uint16_t)((uint8_t)p[0] | ((uint8_t)p[1] << 8)); }
inline int32_t WireGet32(const char* p) { return (int32_t)(WireGet16(p) | ((uint32_t)WireGet16(p + 2) << 16)); }
inline float WireGetFloat(const char* p)
{
    float f;
    memcpy(&f, p, 4);
    return f;
}
inline double WireGetDouble(const char* p)
{
    double d;
    memcpy(&d, p, 8);
    return d;
}

// A framed message's body and its length (after the 4-byte header).
struct WireMsg {
    int nType;
    int nLen;
    const char* pBody;
};
inline WireMsg WireView(const char* pMsg)
{
    WireMsg m;
    m.nType = WireGet16(pMsg) & 0x7FFF;
    m.nLen = WireGet16(pMsg + 2);
    m.pBody = pMsg + 4;
    return m;
}

// A message whose wire values cannot be used: counted, logged as an error, nothing changed.
inline int WireRefuse(int nType, int nIndex, const char* pszWhy)
{
    nCspRefused++;
    CspFeedLog(nType, nIndex, pszWhy, true);
    return -1;
}

// A wire text of a fixed width that may lack its zero, copied to a buffer of nWidth + 1.
inline void WireText(char* pOut, const char* pBody, int nLen, int nOffset, int nWidth)
{
    int n = nLen - nOffset;
    if (n > nWidth) n = nWidth;
    int i = 0;
    for (; i < n && pBody[nOffset + i]; i++) pOut[i] = pBody[nOffset + i];
    pOut[i] = 0;
}

// Copies a text into a destination of nOut bytes; a text that does not fit is cut and logged.
void CutText(int nType, int nIndex, char* pOut, size_t nOut, const char* pszIn, const char* pszWhat);

#endif
