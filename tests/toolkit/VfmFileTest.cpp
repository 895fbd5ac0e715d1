// The keyed record file store: the bytes on disk of a new file, of short and long names, of a
// second directory page and of a deletion, read back from the file itself.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string>

#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"
#include "VfmTestUtil.h"

namespace {

uint32_t U32(const std::string& s, size_t at)
{
    uint32_t u = 0;
    memcpy(&u, s.data() + at, 4);
    return u;
}

uint16_t U16(const std::string& s, size_t at)
{
    uint16_t w = 0;
    memcpy(&w, s.data() + at, 2);
    return w;
}

bool Create(VfmFile* f, const char* pszName)
{
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_CREATE);
    if (r == VFM_NO_RECORD || r == nullptr)
        return false;
    VfmCloseRecord(r);
    return true;
}

bool Exists(VfmFile* f, const char* pszName)
{
    return VfmOpenRecord(f, pszName, VFM_OPEN_EXISTS) == nullptr;
}

TEST(VfmFile, NameHash) {
    const struct { const char* psz; uint16_t w; } k[] = {
        {"abc", 10473}, {"a", 97}, {"", 0xFFFF},
    };
    for (const auto& c : k)
        EXPECT_EQ(c.w, VfmNameHash(c.psz)) << c.psz;
}

TEST(VfmFile, NewFileLayout) {
    kdtest::InstallDir dir;
    VfmFile* f = VfmOpen("New.vfm");
    ASSERT_NE(nullptr, f);
    VfmEnum e;
    EXPECT_EQ(-1, VfmFirstRecord(f, &e));
    EXPECT_EQ(0, VfmClose(f));
    std::string s = dir.Read("New.vfm");
    ASSERT_EQ(8832u, s.size());
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ(i < 69 ? '\xFF' : '\0', s[(size_t)i]) << i;
    EXPECT_EQ(96, U16(s, 540));
    EXPECT_EQ(640u, U32(s, 544));
    EXPECT_EQ(640u, U32(s, 548));
    EXPECT_EQ(8176u, U32(s, 552));
    EXPECT_EQ(0u, U32(s, 576));
    EXPECT_EQ(544u, U32(s, 640));
    EXPECT_EQ(0u, U32(s, 644));
    EXPECT_EQ(0u, U32(s, 648));
    EXPECT_EQ(8176, U16(s, 652));
    EXPECT_EQ(0u, U32(s, 656));  // ordinal

    // Opened again it is the same empty store.
    f = VfmOpen("New.vfm");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(-1, VfmFirstRecord(f, &e));
    EXPECT_EQ(VFM_NO_RECORD, VfmOpenRecord(f, "X", VFM_OPEN_READ));
    VfmClose(f);
    EXPECT_EQ(8832u, dir.Read("New.vfm").size());
}

TEST(VfmFile, ShortAndLongNames) {
    kdtest::InstallDir dir;
    VfmFile* f = VfmOpen("n.vfm");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(Create(f, "ABCDEFG"));
    ASSERT_TRUE(Create(f, "ABCDEFGH"));
    VfmClose(f);
    std::string s = dir.Read("n.vfm");
    // Entry 0 at 672: the 7-byte name whole, its NUL in byte 23.
    EXPECT_EQ(std::string("ABCDEFG\0", 8), s.substr(672 + 16, 8));
    EXPECT_EQ(0u, U32(s, 672 + 24));
    EXPECT_EQ(VfmNameHash("ABCDEFG"), U16(s, 672 + 30));
    // Entry 1: "ABCDEFG", tail length 1, "H" in the first name page after a zero byte.
    const size_t e1 = 704;
    EXPECT_EQ("ABCDEFG", s.substr(e1 + 16, 7));
    EXPECT_EQ(1, s[e1 + 23]);
    uint32_t uPage = U32(s, e1 + 24);
    EXPECT_EQ(1, U16(s, e1 + 28));
    EXPECT_EQ(uPage, U32(s, 576));
    EXPECT_EQ(uPage, U32(s, 580));
    EXPECT_EQ(8176u, U32(s, 584));
    EXPECT_EQ(8832u, uPage);  // the first free units after the new file's 69
    EXPECT_EQ(576u, U32(s, uPage));
    EXPECT_EQ(std::string("\0H\0", 3), s.substr(uPage + 16, 3));

    f = VfmOpen("n.vfm");
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(Exists(f, "ABCDEFGH"));
    EXPECT_TRUE(Exists(f, "ABCDEFG"));
    EXPECT_FALSE(Exists(f, "ABCDEFGI"));
    EXPECT_FALSE(Exists(f, "ABCDEF"));
    VfmEnum e;
    ASSERT_EQ(0, VfmFirstRecord(f, &e));
    EXPECT_STREQ("ABCDEFG", e.szName);
    ASSERT_EQ(0, VfmNextRecord(&e));
    EXPECT_STREQ("ABCDEFGH", e.szName);
    EXPECT_EQ(-1, VfmNextRecord(&e));
    EXPECT_STREQ("", e.szName);
    // A name over 262 bytes is refused and nothing is written.
    std::string sLong(263, 'x');
    EXPECT_EQ(VFM_NO_RECORD, VfmOpenRecord(f, sLong.c_str(), VFM_OPEN_CREATE));
    std::string sMax(262, 'y');
    EXPECT_TRUE(Create(f, sMax.c_str()));
    EXPECT_TRUE(Exists(f, sMax.c_str()));
    EXPECT_EQ(VFM_NO_RECORD, VfmOpenRecord(f, "A", 7));
    VfmClose(f);
}

TEST(VfmFile, SecondDirectoryPage) {
    kdtest::InstallDir dir;
    VfmFile* f = VfmOpen("d.vfm");
    ASSERT_NE(nullptr, f);
    char sz[16];
    for (int i = 0; i < 256; ++i) {
        snprintf(sz, sizeof sz, "R%d", i);
        ASSERT_TRUE(Create(f, sz)) << i;
    }
    VfmClose(f);
    std::string s = dir.Read("d.vfm");
    uint32_t uSecond = U32(s, 548);
    EXPECT_EQ(640u, U32(s, 544));
    EXPECT_NE(640u, uSecond);
    EXPECT_EQ(16352u, U32(s, 552));
    EXPECT_EQ(uSecond, U32(s, 640 + 8));      // first page's next link
    EXPECT_EQ(544u, U32(s, uSecond));
    EXPECT_EQ(640u, U32(s, uSecond + 4));     // previous link
    EXPECT_EQ(1u, U32(s, uSecond + 16));      // ordinal
    EXPECT_EQ("R255", s.substr(uSecond + 32 + 16, 4));

    f = VfmOpen("d.vfm");
    ASSERT_NE(nullptr, f);
    std::set<std::string> names;
    VfmEnum e;
    for (int rc = VfmFirstRecord(f, &e); rc == 0; rc = VfmNextRecord(&e))
        names.insert(e.szName);
    EXPECT_EQ(256u, names.size());
    EXPECT_TRUE(Exists(f, "R255"));
    EXPECT_TRUE(Exists(f, "R0"));
    VfmClose(f);
}

TEST(VfmFile, DeleteFreesTheEntryAndTheTail) {
    kdtest::InstallDir dir;
    VfmFile* f = VfmOpen("x.vfm");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(Create(f, "KEEP"));
    ASSERT_TRUE(Create(f, "LONGNAME1"));
    EXPECT_EQ(nullptr, VfmOpenRecord(f, "LONGNAME1", VFM_OPEN_DELETE));
    EXPECT_EQ(VFM_NO_RECORD, VfmOpenRecord(f, "LONGNAME1", VFM_OPEN_DELETE));
    EXPECT_FALSE(Exists(f, "LONGNAME1"));
    std::string s = dir.Read("x.vfm");
    EXPECT_EQ(std::string(32, '\0'), s.substr(704, 32));
    EXPECT_EQ(std::string(4, '\0'), s.substr(8832 + 16, 4));
    // The same name again takes the same entry and the same tail position.
    ASSERT_TRUE(Create(f, "LONGNAME1"));
    s = dir.Read("x.vfm");
    EXPECT_EQ("LONGNAM", s.substr(704 + 16, 7));
    EXPECT_EQ(8832u, U32(s, 704 + 24));
    EXPECT_EQ(1, U16(s, 704 + 28));
    // Creating an existing name keeps one record of it.
    ASSERT_TRUE(Create(f, "KEEP"));
    int n = 0;
    VfmEnum e;
    for (int rc = VfmFirstRecord(f, &e); rc == 0; rc = VfmNextRecord(&e))
        n += strcmp(e.szName, "KEEP") == 0;
    EXPECT_EQ(1, n);
    VfmClose(f);
    EXPECT_EQ(-1, VfmClose(reinterpret_cast<VfmFile*>(-1)));
    EXPECT_EQ(0, VfmClose(nullptr));
}

TEST(VfmFile, AFullFirstBlockAppendsTheSecond) {
    kdtest::InstallDir dir;
    VfmFile* f = VfmOpen("b.vfm");
    ASSERT_NE(nullptr, f);
    // 31 tails of 255 bytes fill a name page; block 0 holds six 64-unit pages after the new
    // file's 69 units, so the seventh name page opens block 1.
    auto name = [](int i) {
        char sz[8];
        snprintf(sz, sizeof sz, "%03d", i);
        return std::string(sz) + std::string(259, static_cast<char>('a' + i % 26));
    };
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(Create(f, name(i).c_str())) << i;
    VfmClose(f);
    std::string s = dir.Read("b.vfm");
    ASSERT_GT(s.size(), 65536u + 512);
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ(i < 4 + 64 ? '\xFF' : '\0', s[65536 + (size_t)i]) << i;
    EXPECT_EQ(65536u + 512, U32(s, 580));     // the last name page
    f = VfmOpen("b.vfm");
    ASSERT_NE(nullptr, f);
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(Exists(f, name(i).c_str())) << i;
    VfmClose(f);
}

TEST(VfmFile, WriteReadAndSeekFromTheEnd) {
    kdtest::InstallDir dir;
    VfmFile* f = VfmOpen("w.vfm");
    ASSERT_NE(nullptr, f);
    VfmRecord* r = VfmOpenRecord(f, "BIG", VFM_OPEN_CREATE);
    ASSERT_NE(VFM_NO_RECORD, r);
    ASSERT_NE(nullptr, r);
    std::string data(40000, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 251);
    EXPECT_EQ(40000, VfmWrite(r, data.data(), (int)data.size()));
    EXPECT_EQ(40000u, VfmRecordLength(r));
    VfmCloseRecord(r);
    VfmClose(f);

    // Two chunks: 257 units (capacity 32,880, full), then 56 units (capacity 7,152, 7,120 used).
    std::string s = dir.Read("w.vfm");
    const size_t e = 672;
    uint32_t uFirst = U32(s, e), uLast = U32(s, e + 4);
    EXPECT_EQ(40000u, U32(s, e + 8));
    EXPECT_EQ(7120, U16(s, e + 12));
    EXPECT_EQ(8832u, uFirst);
    EXPECT_EQ(672u, U32(s, uFirst));
    EXPECT_EQ(0u, U32(s, uFirst + 4));
    EXPECT_EQ(uLast, U32(s, uFirst + 8));
    EXPECT_EQ(32880, U16(s, uFirst + 12));
    EXPECT_EQ(uFirst, U32(s, uLast + 4));
    EXPECT_EQ(7152, U16(s, uLast + 12));
    EXPECT_EQ(data.substr(0, 32880), s.substr(uFirst + 16, 32880));
    EXPECT_EQ(data.substr(32880), s.substr(uLast + 16, 7120));

    f = VfmOpen("w.vfm");
    ASSERT_NE(nullptr, f);
    r = VfmOpenRecord(f, "BIG", VFM_OPEN_READ);
    ASSERT_NE(VFM_NO_RECORD, r);
    std::string back(40010, '\0');
    EXPECT_EQ(40000, VfmRead(r, &back[0], 40010));
    EXPECT_EQ(data, back.substr(0, 40000));
    EXPECT_EQ(0, VfmRead(r, &back[0], 10));
    // From the end: into the first chunk and the second.
    EXPECT_EQ(32000, VfmSeekEnd(r, -8000, 2));
    char sz[100];
    EXPECT_EQ(100, VfmRead(r, sz, 100));
    EXPECT_EQ(data.substr(32000, 100), std::string(sz, 100));
    VfmCloseRecord(r);

    r = VfmOpenRecord(f, "SMALL", VFM_OPEN_CREATE);
    ASSERT_NE(VFM_NO_RECORD, r);
    EXPECT_EQ(100, VfmWrite(r, data.data(), 100));
    EXPECT_EQ(68, VfmSeekEnd(r, -32, 2));
    EXPECT_EQ(32, VfmRead(r, sz, 32));
    EXPECT_EQ(data.substr(68, 32), std::string(sz, 32));
    EXPECT_EQ(-1, VfmSeekEnd(r, -32, 0));
    EXPECT_EQ(-1, VfmSeekEnd(r, -32, 1));
    EXPECT_EQ(-1, VfmSeekEnd(r, -101, 2));
    // Appending from the end grows the record.
    EXPECT_EQ(100, VfmSeekEnd(r, 0, 2));
    EXPECT_EQ(3, VfmWrite(r, "xyz", 3));
    EXPECT_EQ(103u, VfmRecordLength(r));
    EXPECT_EQ(0, VfmWrite(r, "xyz", 0));
    VfmCloseRecord(r);
    EXPECT_EQ(0, VfmRead(nullptr, sz, 1));
    EXPECT_EQ(0, VfmWrite(nullptr, sz, 1));

    // Deleting the big record frees its units; the same record again takes the same place.
    EXPECT_EQ(nullptr, VfmOpenRecord(f, "BIG", VFM_OPEN_DELETE));
    r = VfmOpenRecord(f, "BIG", VFM_OPEN_CREATE);
    ASSERT_NE(VFM_NO_RECORD, r);
    EXPECT_EQ(40000, VfmWrite(r, data.data(), 40000));
    VfmCloseRecord(r);
    VfmClose(f);
    s = dir.Read("w.vfm");
    EXPECT_EQ(uFirst, U32(s, e));
    EXPECT_EQ(uLast, U32(s, e + 4));
}

TEST(VfmFile, SameHashBothFound) {
    kdtest::InstallDir dir;
    // h(c1 c2) = 64 c1 + c2: "AB" and "@\x82" share a hash (64*65+66 = 64*64+130).
    const char szA[] = "AB", szB[] = "@\x82";
    ASSERT_EQ(VfmNameHash(szA), VfmNameHash(szB));
    VfmFile* f = VfmOpen("h.vfm");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(Create(f, szA));
    EXPECT_FALSE(Exists(f, szB));
    ASSERT_TRUE(Create(f, szB));
    EXPECT_TRUE(Exists(f, szA));
    EXPECT_TRUE(Exists(f, szB));
    VfmClose(f);
}

}  // namespace

namespace {

using kdtest::InstallDir;
using vfmtest::Get;
using vfmtest::Pattern;
using vfmtest::Put;

VfmRecord* Open(VfmFile* f, const char* pszName, int nMode)
{
    return VfmOpenRecord(f, pszName, nMode);
}

}  // namespace

TEST(VfmFile, ListingSkipsADeletedRecord) {
    InstallDir dir;
    VfmFile* f = VfmOpen("l.vfm");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(Put(f, "B", "b"));
    ASSERT_TRUE(Put(f, "GONE", "x"));
    ASSERT_TRUE(Put(f, "A", "a"));
    EXPECT_EQ(nullptr, Open(f, "GONE", VFM_OPEN_DELETE));
    VfmEnum e;
    ASSERT_EQ(0, VfmFirstRecord(f, &e));
    EXPECT_STREQ("B", e.szName);
    ASSERT_EQ(0, VfmNextRecord(&e));
    EXPECT_STREQ("A", e.szName);
    EXPECT_EQ(-1, VfmNextRecord(&e));
    EXPECT_STREQ("", e.szName);
    EXPECT_EQ(-1, VfmFirstRecord(nullptr, &e));
    VfmClose(f);
}

TEST(VfmFile, ReadPastTheEndGivesWhatIsLeft) {
    InstallDir dir;
    VfmFile* f = VfmOpen("r.vfm");
    ASSERT_NE(nullptr, f);
    std::string s = Pattern(100, 1);
    ASSERT_TRUE(Put(f, "R", s));
    VfmRecord* r = Open(f, "R", VFM_OPEN_READ);
    ASSERT_NE(VFM_NO_RECORD, r);
    char ab[100];
    EXPECT_EQ(80, VfmRead(r, ab, 80));
    EXPECT_EQ(20, VfmRead(r, ab, 50));
    EXPECT_EQ(s.substr(80), std::string(ab, 20));
    EXPECT_EQ(0, VfmRead(r, ab, 0));
    EXPECT_EQ(0, VfmRead(r, ab, -5));
    VfmCloseRecord(r);
    VfmClose(f);
}

TEST(VfmFile, OpenModesOnExistingAndMissingRecords) {
    InstallDir dir;
    VfmFile* f = VfmOpen("m.vfm");
    ASSERT_NE(nullptr, f);
    const struct {
        int nMode;
        bool bExists;
        const char* pszResult;    // "handle", "null" or "none" (VFM_NO_RECORD)
        const char* pszAfter;     // the record afterwards
    } k[] = {
        {VFM_OPEN_READ, true, "handle", "old data"},
        {VFM_OPEN_READ, false, "none", "<missing>"},
        {VFM_OPEN_EXISTS, true, "null", "old data"},
        {VFM_OPEN_EXISTS, false, "none", "<missing>"},
        {VFM_OPEN_DELETE, true, "null", "<missing>"},
        {VFM_OPEN_DELETE, false, "none", "<missing>"},
        {VFM_OPEN_CREATE, true, "handle", ""},
        {VFM_OPEN_CREATE, false, "handle", ""},
        {7, true, "none", "old data"},
        {0, false, "none", "<missing>"},
    };
    int i = 0;
    for (const auto& c : k) {
        char szName[16];
        snprintf(szName, sizeof szName, "REC%d", i++);
        if (c.bExists) {
            ASSERT_TRUE(Put(f, szName, "old data"));
        }
        VfmRecord* r = Open(f, szName, c.nMode);
        std::string sResult = r == VFM_NO_RECORD ? "none" : r == nullptr ? "null" : "handle";
        EXPECT_EQ(c.pszResult, sResult) << szName << " mode " << c.nMode;
        VfmCloseRecord(r);
        EXPECT_EQ(c.pszAfter, Get(f, szName)) << szName;
    }
    // An emptied record's units are free again: the same size written next takes them.
    ASSERT_TRUE(Put(f, "BIG", Pattern(5000, 2)));
    std::string before = dir.Read("m.vfm");
    ASSERT_TRUE(Put(f, "BIG", ""));
    ASSERT_TRUE(Put(f, "BIG2", Pattern(5000, 3)));
    EXPECT_EQ(before.size(), dir.Read("m.vfm").size());
    VfmClose(f);
    EXPECT_EQ(-1, VfmClose(reinterpret_cast<VfmFile*>(-1)));
    EXPECT_EQ(VFM_NO_RECORD, Open(nullptr, "X", VFM_OPEN_READ));
}

TEST(VfmFile, FreedAndClosedHandlesAreRefused) {
    InstallDir dir;
    VfmFile* f = VfmOpen("h.vfm");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(Put(f, "R", "0123456789"));
    VfmRecord* r = Open(f, "R", VFM_OPEN_READ);
    ASSERT_NE(VFM_NO_RECORD, r);
    VfmRecord* r2 = Open(f, "R", VFM_OPEN_READ);
    VfmCloseRecord(r);
    char ab[10];
    // r is freed: nothing reads it (a second close does nothing).
    EXPECT_EQ(0, VfmRead(r, ab, 10));
    EXPECT_EQ(0, VfmWrite(r, ab, 10));
    EXPECT_EQ(-1, VfmSeekEnd(r, 0, 2));
    EXPECT_EQ(0u, VfmRecordLength(r));
    EXPECT_EQ(0, VfmCloseRecord(r));
    EXPECT_EQ(0, VfmCloseRecord(VFM_NO_RECORD));
    EXPECT_EQ(0, VfmCloseRecord(nullptr));
    // r2's file is closed: r2 is refused, and freed by its close.
    EXPECT_EQ(10, VfmRead(r2, ab, 10));
    EXPECT_EQ(0, VfmClose(f));
    EXPECT_EQ(0, VfmClose(f));  // already closed: nothing done
    EXPECT_EQ(0, VfmRead(r2, ab, 10));
    EXPECT_EQ(0, VfmWrite(r2, ab, 10));
    EXPECT_EQ(-1, VfmSeekEnd(r2, 0, 2));
    EXPECT_EQ(VFM_NO_RECORD, Open(f, "R", VFM_OPEN_READ));
    VfmEnum e;
    EXPECT_EQ(-1, VfmFirstRecord(f, &e));
    VfmCloseRecord(r2);
    f = VfmOpen("h.vfm");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("0123456789", Get(f, "R"));
    VfmClose(f);
}

TEST(VfmFile, EmptyFilesOpenAsNewAndShortOnesAreRefused) {
    InstallDir dir;
    const struct { size_t nBytes; bool bOpens; } k[] = {{0, true}, {1, false}, {100, false}, {8831, false}};
    for (const auto& c : k) {
        ASSERT_TRUE(dir.Write("s.vfm", std::string(c.nBytes, '\0')));
        VfmFile* f = VfmOpen("s.vfm");
        EXPECT_EQ(c.bOpens, f != nullptr) << c.nBytes;
        if (f) {
            ASSERT_TRUE(Put(f, "R", "x"));
            VfmClose(f);
            EXPECT_GT(dir.Read("s.vfm").size(), 8832u);
        } else {
            EXPECT_EQ(c.nBytes, dir.Read("s.vfm").size()) << "a refused file is left as it was";
        }
    }
}

TEST(VfmFile, RenameKeepsTheDataAndTheChunks) {
    InstallDir dir;
    VfmFile* f = VfmOpen("n.vfm");
    ASSERT_NE(nullptr, f);
    std::string s = Pattern(40000, 4);
    ASSERT_TRUE(Put(f, "IBM.US1", s));
    ASSERT_TRUE(Put(f, "OTHER", "other"));
    const std::string sLong = "A-LONGER-NAME-" + std::string(100, 'z');
    // Short to long, long to short, and refusals.
    EXPECT_EQ(0, VfmRenameRecord(f, "IBM.US1", sLong.c_str()));
    EXPECT_EQ("<missing>", Get(f, "IBM.US1"));
    EXPECT_EQ(s, Get(f, sLong.c_str()));
    EXPECT_EQ(-1, VfmRenameRecord(f, sLong.c_str(), "OTHER"));
    EXPECT_EQ(-1, VfmRenameRecord(f, "MISSING", "NEW"));
    EXPECT_EQ(-1, VfmRenameRecord(f, sLong.c_str(), ""));
    EXPECT_EQ(-1, VfmRenameRecord(f, sLong.c_str(), std::string(263, 'q').c_str()));
    EXPECT_EQ(-1, VfmRenameRecord(nullptr, "A", "B"));
    EXPECT_EQ(0, VfmRenameRecord(f, sLong.c_str(), "IBM"));
    VfmClose(f);
    // The old long name's tail is cleared from its page; the entry kept its place.
    std::string file = dir.Read("n.vfm");
    EXPECT_EQ(std::string::npos, file.find("LONGER"));
    EXPECT_EQ("IBM", file.substr(672 + 16, 3));
    f = VfmOpen("n.vfm");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(s, Get(f, "IBM"));
    EXPECT_EQ("other", Get(f, "OTHER"));
    // Deleting the renamed record frees every chunk (they kept their owner).
    EXPECT_EQ(nullptr, Open(f, "IBM", VFM_OPEN_DELETE));
    ASSERT_TRUE(Put(f, "AGAIN", s));
    VfmClose(f);
    EXPECT_EQ(file.size(), dir.Read("n.vfm").size());
}

TEST(VfmFile, TruncateCutsBackToAWholeRecord) {
    InstallDir dir;
    VfmFile* f = VfmOpen("t.vfm");
    ASSERT_NE(nullptr, f);
    std::string s = Pattern(40000, 5);
    const uint32_t k[] = {40000, 32880, 32881, 100, 1, 0};
    for (uint32_t n : k) {
        ASSERT_TRUE(Put(f, "R", s));
        VfmRecord* r = Open(f, "R", VFM_OPEN_READ);
        EXPECT_EQ((int)n, VfmTruncateRecord(r, n)) << n;
        EXPECT_EQ(n, VfmRecordLength(r));
        // Writing on from the new end continues the record.
        EXPECT_EQ(3, VfmWrite(r, "END", 3));
        VfmCloseRecord(r);
        EXPECT_EQ(s.substr(0, n) + "END", Get(f, "R")) << n;
    }
    VfmClose(f);
    f = VfmOpen("t.vfm");
    EXPECT_EQ("END", Get(f, "R"));
    VfmClose(f);
}

// The disk fails at every write call of a 40,000-byte write in turn: the record keeps a whole
// number of its pieces (or nothing), the other record is untouched, and nothing is left taken.
TEST(VfmFile, AFailedWriteKeepsTheLastWholePiece) {
    InstallDir dir;
    g_bStressMode = true;  // the disk-full box is logged, not shown
    std::string s = Pattern(40000, 6), keep = Pattern(3000, 7);
    for (int nFail = 1;; ++nFail) {
        DeleteFileA("w.vfm");
        VfmFile* f = VfmOpen("w.vfm");
        ASSERT_NE(nullptr, f);
        ASSERT_TRUE(Put(f, "KEEP", keep));
        ASSERT_TRUE(Put(f, "OLD", "prefix"));
        VfmRecord* r = Open(f, "OLD", VFM_OPEN_READ);
        VfmSeekEnd(r, 0, 2);
        VfmFailIoAt(nFail, VFM_IO_WRITES);
        int n = VfmWrite(r, s.data(), (int)s.size());
        VfmFailIoAt(0, 0);
        VfmCloseRecord(r);
        VfmClose(f);
        f = VfmOpen("w.vfm");
        ASSERT_NE(nullptr, f);
        std::string got = Get(f, "OLD");
        EXPECT_EQ(keep, Get(f, "KEEP")) << nFail;
        if (n == (int)s.size()) {
            EXPECT_EQ("prefix" + s, got);
            VfmClose(f);
            EXPECT_GT(nFail, 3);
            break;
        }
        EXPECT_EQ(-1, n);
        // The pieces: the first chunk's room, a new chunk's 32,768 bytes, its last 112 bytes,
        // the rest.
        ASSERT_GE(got.size(), 6u) << nFail;
        EXPECT_EQ(("prefix" + s).substr(0, got.size()), got) << nFail;
        const size_t aWhole[] = {6, 112, 112 + 32768, 112 + 32880, 40006};
        EXPECT_NE(std::end(aWhole), std::find(std::begin(aWhole), std::end(aWhole), got.size()))
            << nFail << " " << got.size();
        // The entry agrees with itself: a seek from the end lands on the record's last bytes.
        r = Open(f, "OLD", VFM_OPEN_READ);
        char abTail[32];
        int nTail = got.size() < 32 ? (int)got.size() : 32;
        EXPECT_EQ((int)got.size() - nTail, VfmSeekEnd(r, -nTail, 2));
        EXPECT_EQ(nTail, VfmRead(r, abTail, nTail));
        EXPECT_EQ(got.substr(got.size() - nTail), std::string(abTail, nTail)) << nFail;
        VfmCloseRecord(r);
        // Whatever was left taken is reused: the record written again fits where it was.
        ASSERT_TRUE(Put(f, "OLD", "prefix" + s));
        VfmClose(f);
        std::string file = dir.Read("w.vfm");
        DeleteFileA("w2.vfm");
        VfmFile* g = VfmOpen("w2.vfm");
        ASSERT_TRUE(Put(g, "KEEP", keep));
        ASSERT_TRUE(Put(g, "OLD", "prefix" + s));
        VfmClose(g);
        EXPECT_EQ(dir.Read("w2.vfm").size(), file.size()) << nFail;
    }
    g_bStressMode = false;
}
