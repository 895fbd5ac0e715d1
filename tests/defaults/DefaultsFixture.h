// Helpers of the trade defaults tests: stored forms built byte by byte from their offsets, the
// text-mode form of a content, a small definition file, and a throw-away installation.
#ifndef KD_TESTS_DEFAULTS_DEFAULTSFIXTURE_H
#define KD_TESTS_DEFAULTS_DEFAULTSFIXTURE_H

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>

#include "defaults/TradeDefaults.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace tdtest {

// A byte layout written field by field.
struct Bytes {
    std::string s;
    explicit Bytes(size_t n = 0) : s(n, '\0') {}
    void Grow(size_t n) {
        if (s.size() < n) s.resize(n, '\0');
    }
    void U8(size_t at, uint8_t v) { Grow(at + 1), s[at] = static_cast<char>(v); }
    void U16(size_t at, uint16_t v) { Grow(at + 2), memcpy(&s[at], &v, 2); }
    void U32(size_t at, uint32_t v) { Grow(at + 4), memcpy(&s[at], &v, 4); }
    void F32(size_t at, float v) { Grow(at + 4), memcpy(&s[at], &v, 4); }
    void Text(size_t at, const char* p) { Grow(at + strlen(p) + 1), memcpy(&s[at], p, strlen(p) + 1); }
    Bytes& operator+=(const Bytes& o) { s += o.s; return *this; }
};

// A flat block of the given version, with the tag and the array sizes.
inline Bytes Flat(uint32_t version, int nMarkets = 0, int cbExchange = 272, int nExchanges = 0, bool bTag = true) {
    Bytes b(1064);
    b.U32(284, version);
    if (bTag) b.U32(1036, 0x7A4C564C);
    b.U32(1040, static_cast<uint32_t>(80 * nMarkets));
    b.U32(1044, static_cast<uint32_t>(cbExchange * nExchanges));
    b.U32(1048, static_cast<uint32_t>(nMarkets));
    b.U32(1052, static_cast<uint32_t>(nExchanges));
    return b;
}

inline Bytes Market(const char* name, int32_t sizeDef, float dec) {
    Bytes b(80);
    b.U8(0, 10);
    b.Text(16, name);
    b.U32(4, static_cast<uint32_t>(sizeDef));
    b.F32(36, dec);
    return b;
}

inline Bytes Exchange(uint32_t key, const char* route, const char* type = "") {
    Bytes b(272);
    b.U32(0, key);
    b.U8(8, 1);
    b.U8(9, 10);
    b.Text(36, route);
    b.Text(76, type);
    return b;
}

// Every content byte 0x0A as 0D 0A, as the program's files hold it.
inline std::string TextMode(const std::string& raw) {
    std::string out;
    for (char c : raw) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Three markets and five exchanges; exchange 12 with region s, 11 with region k.
inline const char* SmallDef() {
    return "[SETUP]\nNumMarkets = 3\nNumExchanges = 5\n\n"
           "[MARKET_0]\nMarketName = \"Equities\"\n[MARKET_1]\nMarketName = \"Options\"\n"
           "[MARKET_2]\nMarketName = \"Futures\"\n\n"
           "[EXCHANGE_0]\nExchangeID = 13\nExchangeName = \"NYSE\"\nMarketIndex = 0\n"
           "[EXCHANGE_1]\nExchangeID = 12\nExchangeName = \"OPRA\"\nMarketIndex = 1\n"
           "[EXCHANGE_2]\nExchangeID = 12\nRegion = \"s\"\nExchangeName = \"OPRA(Spread)\"\nMarketIndex = 1\n"
           "[EXCHANGE_3]\nExchangeID = 11\nRegion = \"k\"\nExchangeName = \"OTCk\"\nMarketIndex = 0\n"
           "[EXCHANGE_4]\nExchangeID = 16\nExchangeName = \"CME\"\nMarketIndex = 2\n";
}

inline uint32_t Key(const tdExchangeDefaultsRec& e) { return TdExchangeKey(&e); }

} // namespace tdtest

#endif
