// The feed's Level 2 book messages as a server sends them, for tests, the harness and benches:
// the book start and end (44, 45: 4 bytes, then the symbol in 24 bytes) and a maker's row (85:
// 4 bytes, symbol (24), quote time, book kind 13, book letter, id (5 bytes), qualifier index,
// bid and ask as 32-bit floats, bid size and ask size), each body with or without its header.
#ifndef KD_TESTS_LEVEL2_BOOKMESSAGES_H
#define KD_TESTS_LEVEL2_BOOKMESSAGES_H

#include <stdint.h>
#include <string.h>

#include <string>

namespace kdtest {

inline std::string L2Frame(int nType, const std::string& body) {
    std::string f(4, '\0');
    f[0] = (char)(nType & 0xFF);
    f[1] = (char)((nType >> 8) & 0xFF);
    f[2] = (char)(body.size() & 0xFF);
    f[3] = (char)((body.size() >> 8) & 0xFF);
    return f + body;
}

inline std::string L2BookEdge(const char* pszSymbol) {
    std::string b(28, '\0');
    memcpy(&b[4], pszSymbol, strnlen(pszSymbol, 23));
    return b;
}

inline std::string L2BookRow(const char* pszSymbol, const char* pszId, float fBid, float fAsk, int32_t nBidSize,
                             int32_t nAskSize) {
    std::string b(56, '\0');
    memcpy(&b[4], pszSymbol, strnlen(pszSymbol, 23));
    b[32] = 13;
    memcpy(&b[34], pszId, strnlen(pszId, 5));
    memcpy(&b[40], &fBid, 4);
    memcpy(&b[44], &fAsk, 4);
    memcpy(&b[48], &nBidSize, 4);
    memcpy(&b[52], &nAskSize, 4);
    return b;
}

} // namespace kdtest

#endif
