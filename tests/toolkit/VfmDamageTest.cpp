// The record store on damaged files: every damage is refused or bounded, nothing outside the
// damaged record changes, and no walk loops. And a model test: random creates, writes, seeks,
// reads, cuts, renames and deletes on several files, reopened on the way, against a map.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"
#include "VfmTestUtil.h"

namespace {

using kdtest::InstallDir;

uint32_t U32(const std::string& s, size_t at)
{
    uint32_t u = 0;
    memcpy(&u, s.data() + at, 4);
    return u;
}

void SetU32(std::string& s, size_t at, uint32_t u) { memcpy(&s[at], &u, 4); }
void SetU16(std::string& s, size_t at, uint16_t w) { memcpy(&s[at], &w, 2); }

using vfmtest::Get;
using vfmtest::Pattern;
using vfmtest::Put;

const size_t kEntryA = 672, kEntryB = 704, kEntryLong = 736;
const char kLong[] = "LONGNAME-XYZ";

// A's bytes hold the long name's tail at 100, so that an entry whose tail place is moved there
// still finds its record.
std::string DataA()
{
    std::string s = Pattern(40000, 1);
    memcpy(&s[100], "E-XYZ", 6);
    return s;
}

// A: 40,000 bytes in two chunks; B: 100 bytes; a record with a long name.
std::string Build(InstallDir& dir)
{
    VfmFile* f = VfmOpen("d.vfm");
    Put(f, "A", DataA());
    Put(f, "B", Pattern(100, 2));
    Put(f, kLong, Pattern(300, 3));
    VfmClose(f);
    return dir.Read("d.vfm");
}

TEST(VfmDamage, DamagedFilesAreRefusedOrBounded) {
    InstallDir dir;
    g_bStressMode = true;
    const std::string clean = Build(dir);
    const uint32_t uA1 = U32(clean, kEntryA), uA2 = U32(clean, kEntryA + 4), uB = U32(clean, kEntryB);
    const uint32_t uTailPage = U32(clean, kEntryLong + 24);
    ASSERT_NE(uA1, uA2);
    const struct {
        const char* pszCase;
        std::function<void(std::string&)> damage;
        bool bOpens;
        bool bAReadWhole;  // A still reads back whole
        bool bLongFound = true;
    } k[] = {
        {"a directory length off 8,176", [](std::string& s) { SetU32(s, 552, 8175); }, false, false},
        {"a directory length past the file", [](std::string& s) { SetU32(s, 552, 8176 * 40); }, false, false},
        {"a directory length of 0", [](std::string& s) { SetU32(s, 552, 0); }, false, false},
        {"an ordinal past the index", [](std::string& s) { SetU32(s, 656, 9); }, true, true},
        {"a tail place outside a name page",
         [&](std::string& s) { SetU32(s, kEntryLong + 24, uA1); SetU16(s, kEntryLong + 28, 100); }, true, true},
        {"a tail position past its page",
         [](std::string& s) { SetU16(s, kEntryLong + 28, 8172); }, true, true, false},
        {"capacity 65,535", [&](std::string& s) { SetU16(s, uA1 + 12, 65535); }, true, false},
        {"a looping link", [&](std::string& s) { SetU32(s, uA2 + 8, uA1); }, true, true},
        {"a link owned by another record", [&](std::string& s) { SetU32(s, uA1 + 8, uB); }, true, false},
        {"a link off a unit boundary", [&](std::string& s) { SetU32(s, uA1 + 8, uA2 + 4); }, true, false},
        {"a link into a map", [&](std::string& s) { SetU32(s, uA1 + 8, 128); }, true, false},
        {"a link past the file", [&](std::string& s) { SetU32(s, uA1 + 8, 0x00F00000); }, true, false},
        {"a last chunk owned by another record", [&](std::string& s) { SetU32(s, kEntryA + 4, uB); }, true, true},
    };
    for (const auto& c : k) {
        std::string bytes = clean;
        c.damage(bytes);
        ASSERT_TRUE(dir.Write("d.vfm", bytes));
        VfmFile* f = VfmOpen("d.vfm");
        EXPECT_EQ(c.bOpens, f != nullptr) << c.pszCase;
        if (!f) {
            EXPECT_EQ(bytes, dir.Read("d.vfm")) << c.pszCase;
            continue;
        }
        const std::string sLong = c.bLongFound ? Pattern(300, 3) : "<missing>";
        EXPECT_EQ(Pattern(100, 2), Get(f, "B")) << c.pszCase;
        EXPECT_EQ(sLong, Get(f, kLong)) << c.pszCase;
        std::string a = Get(f, "A");
        if (c.bAReadWhole) {
            EXPECT_EQ(DataA(), a) << c.pszCase;
        } else {
            EXPECT_EQ(DataA().substr(0, a.size()), a) << c.pszCase;
        }
        // Deleting the long name clears its tail only inside the name pages.
        EXPECT_EQ(c.bLongFound ? nullptr : VFM_NO_RECORD, VfmOpenRecord(f, kLong, VFM_OPEN_DELETE)) << c.pszCase;
        EXPECT_EQ(a, Get(f, "A")) << c.pszCase;
        // Writing on at A's end, and from its end, stays inside A.
        VfmRecord* r = VfmOpenRecord(f, "A", VFM_OPEN_READ);
        ASSERT_NE(VFM_NO_RECORD, r);
        VfmSeekEnd(r, 0, 2);
        std::string more = Pattern(9000, 4);
        VfmWrite(r, more.data(), (int)more.size());
        if (VfmSeekEnd(r, -100, 2) >= 0)
            VfmWrite(r, more.data(), 100);
        VfmCloseRecord(r);
        EXPECT_EQ(Pattern(100, 2), Get(f, "B")) << c.pszCase;
        // Deleting the damaged record ends and frees nothing of the others.
        EXPECT_EQ(nullptr, VfmOpenRecord(f, "A", VFM_OPEN_DELETE)) << c.pszCase;
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(Put(f, "NEW" + std::to_string(i), Pattern(20000, 10 + i))) << c.pszCase;
        EXPECT_EQ(Pattern(100, 2), Get(f, "B")) << c.pszCase;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Pattern(20000, 10 + i), Get(f, "NEW" + std::to_string(i))) << c.pszCase;
        VfmClose(f);
    }
    // Names that cannot be: refused in every mode.
    ASSERT_TRUE(dir.Write("d.vfm", clean));
    VfmFile* f = VfmOpen("d.vfm");
    for (int nMode : {VFM_OPEN_READ, VFM_OPEN_CREATE, VFM_OPEN_DELETE, VFM_OPEN_EXISTS})
        EXPECT_EQ(VFM_NO_RECORD, VfmOpenRecord(f, "", nMode)) << nMode;
    EXPECT_EQ(VFM_NO_RECORD, VfmOpenRecord(f, nullptr, VFM_OPEN_READ));
    VfmClose(f);
    EXPECT_EQ(clean, dir.Read("d.vfm"));
    (void)uTailPage;
    g_bStressMode = false;
}

// Two directory pages whose ordinals are both 0: every record is still found.
TEST(VfmDamage, ARepeatedOrdinalKeepsBothPages) {
    InstallDir dir;
    VfmFile* f = VfmOpen("o.vfm");
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(Put(f, "R" + std::to_string(i), std::to_string(i)));
    VfmClose(f);
    std::string s = dir.Read("o.vfm");
    uint32_t uSecond = U32(s, 548);
    ASSERT_EQ(1u, U32(s, uSecond + 16));
    SetU32(s, uSecond + 16, 0);
    ASSERT_TRUE(dir.Write("o.vfm", s));
    f = VfmOpen("o.vfm");
    ASSERT_NE(nullptr, f);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(std::to_string(i), Get(f, "R" + std::to_string(i))) << i;
    // New records go into free entries, not over found ones.
    ASSERT_TRUE(Put(f, "EXTRA", "x"));
    EXPECT_EQ("299", Get(f, "R299"));
    VfmClose(f);
}

// Random operations on three files against an in-memory map, with the files reopened now and
// then; the store and the model agree after every step.
TEST(VfmModel, RandomOperationsAgreeWithAMap) {
    InstallDir dir;
    g_bStressMode = true;
    std::mt19937 rng(1324);
    const char* apszFiles[3] = {"m0.vfm", "m1.vfm", "m2.vfm"};
    std::map<std::string, std::string> model[3];
    VfmFile* files[3];
    for (int i = 0; i < 3; ++i)
        files[i] = VfmOpen(apszFiles[i]);
    auto name = [&](int k) {
        char sz[32];
        snprintf(sz, sizeof sz, k % 3 ? "S%d" : "A-RATHER-LONG-NAME-%d", k);
        return std::string(sz);
    };
    for (int nStep = 0; nStep < 1500; ++nStep) {
        int nf = (int)(rng() % 3);
        VfmFile* f = files[nf];
        auto& m = model[nf];
        std::string key = name((int)(rng() % 40));
        int op = (int)(rng() % 10);
        bool bHas = m.count(key) != 0;
        if (op <= 2) {  // create, maybe with data (some over 32,768 bytes)
            size_t n = rng() % 4 == 0 ? 30000 + rng() % 40000 : rng() % 600;
            std::string data = Pattern(n, nStep);
            ASSERT_TRUE(Put(f, key, data));
            m[key] = data;
        } else if (op <= 4 && bHas) {  // write at the end or over the last bytes
            VfmRecord* r = VfmOpenRecord(f, key.c_str(), VFM_OPEN_READ);
            ASSERT_NE(VFM_NO_RECORD, r);
            std::string& v = m[key];
            int nBack = v.empty() ? 0 : -(int)(rng() % (v.size() + 1));
            ASSERT_EQ((int)v.size() + nBack, VfmSeekEnd(r, nBack, 2));
            std::string data = Pattern(rng() % 3 == 0 ? 33000 : rng() % 300, nStep + 1);
            ASSERT_EQ((int)data.size() == 0 ? 0 : (int)data.size(), VfmWrite(r, data.data(), (int)data.size()));
            size_t at = v.size() + (size_t)(int64_t)nBack;
            v = v.substr(0, at) + data + (at + data.size() < v.size() ? v.substr(at + data.size()) : "");
            EXPECT_EQ(v.size(), VfmRecordLength(r));
            VfmCloseRecord(r);
        } else if (op == 5 && bHas) {  // seek from the end and read
            VfmRecord* r = VfmOpenRecord(f, key.c_str(), VFM_OPEN_READ);
            const std::string& v = m[key];
            int nBack = (int)(rng() % (v.size() + 1));
            ASSERT_EQ((int)v.size() - nBack, VfmSeekEnd(r, -nBack, 2));
            std::string got(nBack + 10, '\0');
            int nGot = VfmRead(r, &got[0], (int)got.size());
            EXPECT_EQ(nBack, nGot);
            EXPECT_EQ(v.substr(v.size() - nBack), got.substr(0, (size_t)(nGot > 0 ? nGot : 0))) << nStep;
            VfmCloseRecord(r);
        } else if (op == 6) {  // delete
            EXPECT_EQ(bHas ? nullptr : VFM_NO_RECORD, VfmOpenRecord(f, key.c_str(), VFM_OPEN_DELETE));
            m.erase(key);
        } else if (op == 7) {  // rename
            std::string to = name((int)(rng() % 40));
            int nWant = bHas && !m.count(to) ? 0 : -1;
            EXPECT_EQ(nWant, VfmRenameRecord(f, key.c_str(), to.c_str())) << key << " -> " << to;
            if (nWant == 0) {
                m[to] = m[key];
                m.erase(key);
            }
        } else if (op == 8 && bHas) {  // cut back
            VfmRecord* r = VfmOpenRecord(f, key.c_str(), VFM_OPEN_READ);
            std::string& v = m[key];
            uint32_t n = (uint32_t)(rng() % (v.size() + 1));
            EXPECT_EQ((int)n, VfmTruncateRecord(r, n));
            v.resize(n);
            VfmCloseRecord(r);
        } else if (op == 9) {  // reopen
            VfmClose(f);
            files[nf] = f = VfmOpen(apszFiles[nf]);
            ASSERT_NE(nullptr, f);
        }
        if (nStep % 50 == 0 || op == 9) {
            // Whole contents and listing agree.
            std::map<std::string, std::string> seen;
            VfmEnum e;
            for (int rc = VfmFirstRecord(f, &e); rc == 0; rc = VfmNextRecord(&e))
                seen[e.szName] = "";
            for (auto& kv : seen)
                kv.second = Get(f, kv.first);
            ASSERT_EQ(m, seen) << "step " << nStep << " file " << nf;
        }
    }
    for (VfmFile* f : files)
        VfmClose(f);
    g_bStressMode = false;
}

}  // namespace
