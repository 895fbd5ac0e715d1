// The GDI object cache: sharing by creation record, give-back counting, the module in bitmap
// keys, and the full table.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "toolkit/GdiCache.h"

namespace {

bool IsLive(HGDIOBJ h) { return GetObjectType(h) != 0; }

TEST(GdiCache, EqualBrushesShareOneHandleUntilTheLastGiveBack) {
    // Counts are compared with n0 and not with 0, since other code in the process may already hold
    // entries.
    int n0 = GdiCacheCount();
    HBRUSH a = GetCachedSolidBrush(RGB(1, 2, 3));
    HBRUSH b = GetCachedSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GdiCacheCount(), n0 + 1);
    // -1 says that the handle is still held: two gets need two give-backs, and the brush stays
    // alive after the first.
    EXPECT_EQ(ReleaseGdiObject(a), -1);
    EXPECT_TRUE(IsLive(a));
    EXPECT_NE(ReleaseGdiObject(b), -1);
    EXPECT_FALSE(IsLive(a));
    EXPECT_EQ(GdiCacheCount(), n0);
}

TEST(GdiCache, PenFromValuesAndFromAnEqualLogPenShareAnEntry) {
    HPEN a = GetCachedPen(PS_SOLID, 2, RGB(9, 9, 9));
    LOGPEN lp;
    memset(&lp, 0, sizeof lp);
    lp.lopnStyle = PS_SOLID;
    lp.lopnWidth.x = 2;
    lp.lopnColor = RGB(9, 9, 9);
    HPEN b = GetCachedPenIndirect(&lp);
    EXPECT_EQ(a, b);
    ReleaseGdiObject(a);
    ReleaseGdiObject(b);
}

TEST(GdiCache, PalettesWithTheSameFirstColourShareAnEntry) {
    // Lays out a LOGPALETTE with two entries, as the Windows type declares room for one. Version,
    // count and first colour agree and the second colour differs, yet b is the palette made from
    // p1, with {4, 5, 6} in second place.
    struct {
        WORD ver, n;
        PALETTEENTRY e[2];
    } p1 = {0x300, 2, {{1, 2, 3, 0}, {4, 5, 6, 0}}}, p2 = {0x300, 2, {{1, 2, 3, 0}, {7, 8, 9, 0}}};
    HPALETTE a = GetCachedPalette(reinterpret_cast<LOGPALETTE*>(&p1));
    HPALETTE b = GetCachedPalette(reinterpret_cast<LOGPALETTE*>(&p2));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    ReleaseGdiObject(a);
    ReleaseGdiObject(b);
}

TEST(GdiCache, BitmapsByIdByNameAndByModuleAreDifferentEntries) {
    HMODULE hUser = GetModuleHandleA("user32.dll");
    HMODULE hSelf = GetModuleHandleA(nullptr);
    // OBM_CLOSE (32754) from the system; the test program's own bitmap 200 and "KDTESTBMP".
    HBITMAP byId = GetCachedBitmap(hSelf, MAKEINTRESOURCEA(200));
    HBITMAP byName = GetCachedBitmap(hSelf, "KDTESTBMP");
    ASSERT_NE(byId, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(byId, byName) << "an id and a name are two entries";
    HBITMAP sys = GetCachedBitmap(nullptr, MAKEINTRESOURCEA(32754));
    HBITMAP sysAgain = GetCachedBitmap(nullptr, MAKEINTRESOURCEA(32754));
    EXPECT_EQ(sys, sysAgain);
    HBITMAP other = GetCachedBitmap(hUser, MAKEINTRESOURCEA(200));
    EXPECT_NE(other, byId) << "the same id from another module is another picture";
    // sys and sysAgain are one handle but two gets, so both are given back. The null check is
    // there because user32 need not have a bitmap 200.
    for (HBITMAP h : {byId, byName, sys, sysAgain, other}) {
        if (h) ReleaseGdiObject(h);
    }
}

TEST(GdiCache, ReleasingAHandleTheCacheNeverGaveOutDeletesIt) {
    HBRUSH h = CreateSolidBrush(RGB(5, 5, 5));
    EXPECT_NE(ReleaseGdiObject(h), -1);
    EXPECT_FALSE(IsLive(h));
}

TEST(GdiCache, FullTableStillHandsOutWorkingObjectsDeletedOnGiveBack) {
    std::vector<HGDIOBJ> held;
    for (int i = GdiCacheCount(); i < kGdiCacheSize; ++i) {
        // The colour is built from i so that no two of these pens share an entry and the count
        // rises each time: i = 300 would give RGB(44, 1, 77).
        held.push_back(GetCachedPen(PS_SOLID, 1, RGB(i & 0xFF, (i >> 8) & 0xFF, 77)));
    }
    ASSERT_EQ(GdiCacheCount(), kGdiCacheSize);
    HBRUSH extra = GetCachedSolidBrush(RGB(200, 100, 50));
    ASSERT_NE(extra, nullptr);
    // The extra brush takes no entry, so there is no count to run down and its first give-back
    // deletes it.
    EXPECT_EQ(GdiCacheCount(), kGdiCacheSize);
    EXPECT_NE(ReleaseGdiObject(extra), -1);
    EXPECT_FALSE(IsLive(extra));
    for (HGDIOBJ h : held) ReleaseGdiObject(h);
}

} // namespace
