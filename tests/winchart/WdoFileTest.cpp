// Drawing objects and their .WDO file: round trips in a throw-away installation directory, the
// layout names, removal by window key, and damaged files that keep the records before the damage.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "WcDrawObj.h"
#include "support/WinTest.h"

namespace {

// Adds no data to ChartDrawList, so it can be passed wherever the plain list is wanted. It starts
// zeroed and frees its records at the end of its scope, also when an ASSERT leaves the test early.
struct List : ChartDrawList {
    List() { memset(static_cast<ChartDrawList*>(this), 0, sizeof(ChartDrawList)); }
    ~List() {
        szLayout[0] = 0;   // nothing saved by the clean-up
        ChartLibFlushDrawObjects(this);
    }
};

// The record takes a copy of the default pen as it is at this moment; a later change of the
// default does not reach it. The name must fit szPane, as strcpy does not check.
WdObjectRec* Add(ChartDrawList* l, int nKind, uint32_t uKey, const char* pszName, float fPrice) {
    WdObjectRec* r = ChartLibNewDrawObject(l);
    r->wKind = uint16_t(nKind);
    r->wLength = kDrawRecordBody;
    r->uWindowKey = uKey;
    strcpy(r->szPane, pszName);
    r->lp = g_ChartDefaultPen;
    r->wPoints = 2;
    r->aAnchor[0] = {739000, 0x0A000000, fPrice};
    r->aAnchor[1] = {739005, 0x0B1E0000, fPrice + 1};
    return r;
}

// Count and pen are given freely, so a test can write a header that disagrees with the records
// behind it.
std::string Header(uint32_t n, const LOGPEN& pen) {
    ChartWdoHeader h = {kWdoMagic, n, pen};
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
}
// nLength is only written into the record; the string is always the full 136 bytes, and a test
// wanting less cuts it itself.
std::string Record(int nKind, int nLength, const char* pszName) {
    WdObjectRec r = {};
    r.wKind = uint16_t(nKind);
    r.wLength = uint16_t(nLength);
    strcpy(r.szPane, pszName);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

TEST(WdoFile, RoundTripKeepsEveryRecordAndTheDefaultPen) {
    kdtest::InstallDir dir;
    ChartLibResetDefaultPen();
    {
        List l;
        // No file exists yet, so nothing is loaded, but the call sets the layout name from which
        // the flush below makes Desk1.WDO.
        ASSERT_EQ(0, ChartLibLoadDrawObjects(&l, "Desk1.lay"));
        EXPECT_STREQ("Desk1", l.szLayout);
        Add(&l, 5, 7, "IBM", 100.5f);
        Add(&l, 11, 8, "MSFT", 20.25f);
        g_ChartDefaultPen.lopnColor = RGB(1, 2, 3);
        g_ChartDefaultPen.lopnWidth.x = 4;
        ChartLibFlushDrawObjects(&l);
        EXPECT_EQ(0, l.nCount);
        EXPECT_EQ(0, l.szLayout[0]);
    }
    std::string bytes = dir.Read("Desk1.WDO");
    // Each record is 136 bytes: two 16-bit words for kind and length, then the 132 bytes the
    // length counts.
    ASSERT_EQ(24u + 2 * 136, bytes.size());
    uint32_t head[2];
    memcpy(head, bytes.data(), 8);
    EXPECT_EQ(30430u, head[0]);
    EXPECT_EQ(2u, head[1]);
    // Reset so that the colour and width checked below can only have come from the file's header.
    ChartLibResetDefaultPen();
    List l;
    ASSERT_EQ(2, ChartLibLoadDrawObjects(&l, "desk1.LAY"));
    EXPECT_EQ(RGB(1, 2, 3), g_ChartDefaultPen.lopnColor);
    EXPECT_EQ(4, g_ChartDefaultPen.lopnWidth.x);
    EXPECT_EQ(5, l.ppRecs[0]->wKind);
    EXPECT_EQ(7u, l.ppRecs[0]->uWindowKey);
    EXPECT_STREQ("IBM", l.ppRecs[0]->szPane);
    EXPECT_FLOAT_EQ(100.5f, l.ppRecs[0]->aAnchor[0].fPrice);
    EXPECT_EQ(0x0B1E0000u, l.ppRecs[0]->aAnchor[1].uTime);
    EXPECT_STREQ("MSFT", l.ppRecs[1]->szPane);
    EXPECT_EQ(RGB(255, 255, 0), l.ppRecs[1]->lp.lopnColor);   // drawn before the default changed
    ChartLibResetDefaultPen();
}

TEST(WdoFile, EmptyListIsTwentyFourBytesAndLeavesThePen) {
    kdtest::InstallDir dir;
    List l;
    l.szLayout[0] = 0;
    EXPECT_EQ(0, ChartLibSaveDrawObjects(&l, "Empty.WDO"));
    EXPECT_EQ(24u, dir.Read("Empty.WDO").size());
    // A count of 0 leaves the default pen as it is, whatever the header's pen says.
    LOGPEN other = {PS_DOT, {7, 0}, RGB(9, 9, 9)};
    ASSERT_TRUE(dir.Write("Other.WDO", Header(0, other)));
    ChartLibResetDefaultPen();
    EXPECT_EQ(0, ChartLibLoadDrawObjects(&l, "Other.lay"));
    EXPECT_EQ(RGB(255, 255, 0), g_ChartDefaultPen.lopnColor);
}

TEST(WdoFile, LayoutNames) {
    struct Case { const char* in; const char* want; bool ok; };
    const Case kCases[] = {
        {"Eightchr.lay", "Eightchr", true},
        {"Fourteenletter.lay", "Fourteen", true},
        {"C:\\Desks\\Morning.lay", "Morning", true},   // the folder is dropped
        {"Morning.txt", "", false},
        {".lay", "", false},
        {"CON.lay", "", false},                        // no device for a file name
        {nullptr, "", false},
    };
    for (const Case& c : kCases) {
        // Eight letters and the terminator. A refused name must leave an empty string here, which
        // the second check relies on.
        char sz[9];
        EXPECT_EQ(c.ok, ChartLibLayoutWdoName(c.in, sz)) << (c.in ? c.in : "null");
        EXPECT_STREQ(c.want, sz);
    }
    // The 14-letter layout writes and reads the 8-letter file.
    kdtest::InstallDir dir;
    {
        List l;
        ChartLibLoadDrawObjects(&l, "Fourteenletter.lay");
        Add(&l, 6, 1, "A", 1);
        ChartLibFlushDrawObjects(&l);
    }
    EXPECT_TRUE(dir.Exists("Fourteen.WDO"));
    List l;
    // Both names are cut to "Fourteen", so layouts that share their first eight letters share one
    // file.
    EXPECT_EQ(1, ChartLibLoadDrawObjects(&l, "FourteenOther.lay"));
    ChartLibResetDefaultPen();
}

TEST(WdoFile, RemoveByKeyLeavesTheOthers) {
    List l;
    // The two keys alternate, so the removal has to close gaps at the start, in the middle and at
    // the end; B and D remain.
    Add(&l, 5, 1, "A", 1);
    Add(&l, 5, 2, "B", 2);
    Add(&l, 5, 1, "C", 3);
    Add(&l, 5, 2, "D", 4);
    Add(&l, 5, 1, "E", 5);
    EXPECT_EQ(3, ChartLibUnlistByKey(&l, 1));
    ASSERT_EQ(2, l.nCount);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(2u, l.ppRecs[i]->uWindowKey);
    WdObjectRec stray = {};
    EXPECT_EQ(0, ChartLibUnlistDrawObject(&l, &stray));
    EXPECT_EQ(-1, ChartLibFindDrawObject(&l, &stray));
}

TEST(WdoFile, DamagedFilesKeepTheRecordsBeforeTheDamage) {
    kdtest::InstallDir dir;
    LOGPEN pen = {PS_SOLID, {1, 0}, RGB(0, 255, 0)};
    // In the first two cases this record also follows the bad one. The wanted count of 1 shows
    // that loading stops at the damage and does not skip over it.
    std::string good = Record(5, 132, "GOOD");
    struct Case { const char* what; std::string bytes; int nWant; };
    const Case kCases[] = {
        {"length 133", Header(3, pen) + good + Record(5, 133, "BAD") + good, 1},
        {"kind 13", Header(3, pen) + good + Record(13, 132, "BAD") + good, 1},
        {"kind 4", Header(2, pen) + good + Record(4, 132, "BAD"), 1},
        {"cut record", Header(2, pen) + good + Record(6, 132, "CUT").substr(0, 70), 1},
        {"cut header", Header(1, pen).substr(0, 6), 0},
        {"count beyond the records", Header(1000000, pen) + good, 1},
        {"short length", Header(2, pen) + Record(5, 60, "S").substr(0, 4 + 60) + good, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(dir.Write("Damaged.WDO", c.bytes));
        List l;
        // In the short-length case the record takes 4 + 60 bytes and the next begins right after
        // it, so both load. A count of 1000000 ends where the bytes end.
        EXPECT_EQ(c.nWant, ChartLibLoadDrawObjects(&l, "Damaged.lay"));
        for (int i = 0; i < l.nCount; ++i) EXPECT_GE(l.ppRecs[i]->wKind, 5);
    }
    // A missing file is an empty list.
    List l;
    EXPECT_EQ(0, ChartLibLoadDrawObjects(&l, "Missing.lay"));
    EXPECT_STREQ("Missing", l.szLayout);
    // The headers above carry a green pen, and a load with records replaces the global default, so
    // it is put back for the tests that follow.
    ChartLibResetDefaultPen();
}

}  // namespace
