// The parts of the harness both builds share (the Wine harness and the native fuzz build): the
// generator, the registry's look-up, frames and whole-file reads and writes. The C runtime only.
#include "robust/Robust.h"

#include <stdio.h>
#include <string.h>

namespace robust {

uint64_t Rng::Next()
{
    // splitmix64: every seed gives a full-quality sequence, including small ones.
    uint64_t z = (m_s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string ReadWholeFile(const std::string& path)
{
    std::string s;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return s;
    char buf[16384];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        s.append(buf, n);
    fclose(f);
    return s;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

std::string InputFile(const char* pszName, const std::string& in)
{
    std::string path = TempDir() + "\\" + pszName;
    WriteWholeFile(path, in);
    return path;
}

// ---- the registry (Entries() is each build's own) ----

const Entry* FindEntry(const std::string& name)
{
    for (const Entry& e : Entries())
        if (e.name == name)
            return &e;
    return nullptr;
}

// ---- frames ----

std::string MakeFrame(int nType, const std::string& body)
{
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    return std::string(reinterpret_cast<const char*>(w), 4) + body;
}

std::vector<std::pair<size_t, size_t>> SplitFrames(const std::string& s)
{
    std::vector<std::pair<size_t, size_t>> v;
    size_t i = 0;
    while (i + 4 <= s.size()) {
        uint16_t n;
        memcpy(&n, s.data() + i + 2, 2);
        if (i + 4 + n > s.size())
            break;
        v.push_back({i, 4u + n});
        i += 4u + n;
    }
    return v;
}

} // namespace robust
