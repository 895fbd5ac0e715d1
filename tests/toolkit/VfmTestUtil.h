// Helpers of the record store's tests: whole records put and read back, byte patterns, and
// random records with random field layouts.
#ifndef KD_TESTS_TOOLKIT_VFMTESTUTIL_H
#define KD_TESTS_TOOLKIT_VFMTESTUTIL_H

#include <stdint.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "toolkit/VfmFile.h"
#include "toolkit/VfmPack.h"

namespace vfmtest {

// A record created (or emptied) with the given bytes; false when it could not be.
inline bool Put(VfmFile* f, const std::string& name, const std::string& s)
{
    VfmRecord* r = VfmOpenRecord(f, name.c_str(), VFM_OPEN_CREATE);
    if (r == VFM_NO_RECORD || r == nullptr)
        return false;
    bool bOk = s.empty() || VfmWrite(r, s.data(), (int)s.size()) == (int)s.size();
    VfmCloseRecord(r);
    return bOk;
}

// The whole record as far as it reads, or "<missing>".
inline std::string Get(VfmFile* f, const std::string& name)
{
    VfmRecord* r = VfmOpenRecord(f, name.c_str(), VFM_OPEN_READ);
    if (r == VFM_NO_RECORD)
        return "<missing>";
    std::string s(VfmRecordLength(r), '\0');
    int n = s.empty() ? 0 : VfmRead(r, &s[0], (int)s.size());
    VfmCloseRecord(r);
    s.resize(n > 0 ? (size_t)n : 0);
    return s;
}

inline std::string Pattern(size_t n, int nSeed)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = (char)(i * 31 + (size_t)nSeed * 7 + i / 97);
    return s;
}

// A record {kind, body length, body} of up to nMaxFields fields of up to nMaxWidth - 1 bytes,
// its layout in *pLayout: texts of random length (some filling their field), number fields
// with zero bytes one time in nZeroIn.
inline std::string RandomRecord(std::mt19937& rng, int nMaxFields, int nMaxWidth, int nZeroIn,
                                std::vector<VfmLayout>* pLayout)
{
    int nFields = 1 + (int)(rng() % (uint32_t)nMaxFields);
    pLayout->assign(1, nFields);
    std::string body;
    for (int i = 0; i < nFields; ++i) {
        int w = (int)(rng() % (uint32_t)nMaxWidth);
        bool bText = rng() % 3 == 0;
        std::string field((size_t)w, '\0');
        if (bText) {
            int nText = w ? (int)(rng() % (uint32_t)(w + 1)) : 0;
            for (int k = 0; k < nText; ++k)
                field[(size_t)k] = (char)(1 + rng() % 255);
        } else {
            for (auto& c : field)
                c = rng() % (uint32_t)nZeroIn ? (char)(rng() % 256) : '\0';
        }
        pLayout->push_back(bText ? -w : w);
        body += field;
    }
    std::string rec(4, '\0');
    uint16_t wHead[2] = {(uint16_t)(rng() % 2048), (uint16_t)body.size()};
    memcpy(&rec[0], wHead, 4);
    return rec + body;
}

}  // namespace vfmtest

#endif
