// Bar series records in real store files of a throw-away installation: creating, opening,
// loading and appending, merging ticks into arrays, damaged series, and appends with the disk
// failing at each of their writes.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/VfmBars.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"
#include "toolkit/VfmPack.h"
#include "toolkit/VfmTestUtil.h"

namespace {

using kdtest::InstallDir;

VfmBar Bar(uint32_t uDate, int nHour, int nMinute, float fClose, float fVolume = 100)
{
    VfmBar b = {uDate, BarTimeOf(nHour, nMinute), fClose - 1, fClose + 1, fClose - 2, fClose, fVolume, 0};
    return b;
}

std::string RecordBytes(VfmFile* f, const char* pszName) { return vfmtest::Get(f, pszName); }

void PutRecord(VfmFile* f, const char* pszName, const std::string& s) { ASSERT_TRUE(vfmtest::Put(f, pszName, s)); }

std::vector<VfmBar> Bars(const VfmBar* p)
{
    std::vector<VfmBar> v;
    for (uint32_t i = 1; p && i <= VfmBarCount(p); ++i)
        v.push_back(p[i]);
    return v;
}

std::vector<VfmBar> Loaded(VfmFile* f, const char* pszName)
{
    VfmBar* p = VfmLoadSeries(f, pszName);
    std::vector<VfmBar> v = Bars(p);
    VfmFreeSeries(p);
    return v;
}

bool Same(const std::vector<VfmBar>& a, const std::vector<VfmBar>& b)
{
    return a.size() == b.size() && (a.empty() || memcmp(a.data(), b.data(), a.size() * sizeof(VfmBar)) == 0);
}

TEST(BarSeries, AnEmptySeriesIs36BytesAndLoadsAsNothing) {
    InstallDir dir;
    VfmFile* f = VfmOpen("US1.VFM");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(0, VfmCreateSeries(f, "IBM.US1", nullptr));
    EXPECT_EQ(std::string(36, '\0'), RecordBytes(f, "IBM.US1"));
    VfmSeriesTrailer t = {};
    t.uCount = 99;
    VfmRecord* r = VfmOpenSeries(f, "IBM.US1", &t);
    ASSERT_NE(VFM_NO_RECORD, r);
    EXPECT_EQ(0u, t.uCount);
    VfmCloseRecord(r);
    EXPECT_EQ(nullptr, VfmLoadSeries(f, "IBM.US1"));
    EXPECT_EQ(-1, VfmCreateSeries(f, "", nullptr));
    EXPECT_EQ(-1, VfmCreateSeries(nullptr, "X", nullptr));
    EXPECT_EQ(VFM_NO_RECORD, VfmOpenSeries(f, "", &t));
    // Opening a missing series creates it empty.
    r = VfmOpenSeries(f, "NEW.US1", &t);
    ASSERT_NE(VFM_NO_RECORD, r);
    VfmCloseRecord(r);
    EXPECT_EQ(std::string(36, '\0'), RecordBytes(f, "NEW.US1"));
    VfmClose(f);
}

TEST(BarSeries, AppendsKeepTimeOrderAndAnEqualBarIsAppendedAgain) {
    InstallDir dir;
    VfmFile* f = VfmOpen("US1.VFM");
    ASSERT_NE(nullptr, f);
    const VfmBar three[3] = {Bar(700, 9, 30, 10), Bar(700, 9, 31, 11), Bar(700, 9, 32, 12)};
    // A missing series is created by the append.
    VfmAppendBars(f, "IBM.US1", three, 3);
    std::string s = RecordBytes(f, "IBM.US1");
    ASSERT_EQ(36u + 96, s.size());
    uint32_t uCount;
    memcpy(&uCount, s.data() + s.size() - 32, 4);
    EXPECT_EQ(3u, uCount);
    EXPECT_EQ(std::string(28, '\0'), s.substr(s.size() - 28));
    // Again: only the last one, equal to the series' last bar, goes in.
    VfmAppendBars(f, "IBM.US1", three, 3);
    std::vector<VfmBar> v = Loaded(f, "IBM.US1");
    ASSERT_EQ(4u, v.size());
    EXPECT_TRUE(Same({three[0], three[1], three[2], three[2]}, v));
    // All older: nothing changes, and the record is closed (it can be deleted at once).
    const VfmBar older[2] = {Bar(699, 15, 0, 5), Bar(700, 9, 0, 6)};
    std::string before = RecordBytes(f, "IBM.US1");
    VfmAppendBars(f, "IBM.US1", older, 2);
    EXPECT_EQ(before, RecordBytes(f, "IBM.US1"));
    VfmAppendBars(f, "IBM.US1", nullptr, 3);
    VfmAppendBars(f, "IBM.US1", three, 0);
    EXPECT_EQ(before, RecordBytes(f, "IBM.US1"));
    VfmClose(f);
    // Reopened, the bars are all there.
    f = VfmOpen("US1.VFM");
    EXPECT_EQ(4u, Loaded(f, "IBM.US1").size());
    VfmClose(f);
}

TEST(BarSeries, ALoadedSeriesCarriesItsHeaderCopy) {
    InstallDir dir;
    VfmFile* f = VfmOpen("US1.VFM");
    ASSERT_NE(nullptr, f);
    uint8_t abHeader[4 + 10] = {0x05, 0x80, 10, 0, 'h', 'e', 'a', 'd', 'e', 'r', '-', 'x', 'y', 'z'};
    ASSERT_EQ(0, VfmCreateSeries(f, "MSFT.USI", abHeader));
    std::vector<VfmBar> bars;
    for (int i = 0; i < 1500; ++i)
        bars.push_back(Bar(800 + (uint32_t)i / 390, 9 + i % 390 / 60, i % 390 % 60, 20.0f + (float)i));
    VfmAppendBars(f, "MSFT.USI", bars.data(), 1000);  // over 32 KB: several chunks
    VfmAppendBars(f, "MSFT.USI", bars.data() + 1000, 500);
    VfmBar* p = VfmLoadSeries(f, "MSFT.USI");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1500u, VfmBarCount(p));
    EXPECT_EQ(0, memcmp(VfmSeriesHeader(p), abHeader, sizeof abHeader));
    EXPECT_TRUE(Same(bars, Bars(p)));
    VfmFreeSeries(p);
    VfmClose(f);
}

TEST(BarSeries, DamagedSeriesAreRefusedAndAppendsLeaveThemAlone) {
    InstallDir dir;
    g_bStressMode = true;
    VfmFile* f = VfmOpen("US1.VFM");
    ASSERT_NE(nullptr, f);
    auto trailer = [](uint32_t n) {
        std::string s(32, '\0');
        memcpy(&s[0], &n, 4);
        return s;
    };
    std::string bar(32, 'b');
    const struct {
        const char* pszName;
        std::string bytes;
    } k[] = {
        {"SHORT", std::string(3, '\0')},                                   // under 4 bytes
        {"HEADLONG", std::string("\0\0\x40\0", 4) + trailer(0)},            // L = 64 past the end
        {"COUNTHIGH", std::string(4, '\0') + bar + trailer(2)},            // trailer says 2, holds 1
        {"COUNTLOW", std::string(4, '\0') + bar + bar + trailer(1)},
        {"HUGE", std::string(4, '\0') + trailer(0x08000000)},              // 4 GB of bars: u32 wraps
        {"CUT", std::string(4, '\0') + bar + trailer(1) + "x"},
    };
    for (const auto& c : k) {
        PutRecord(f, c.pszName, c.bytes);
        VfmSeriesTrailer t;
        EXPECT_EQ(VFM_NO_RECORD, VfmOpenSeries(f, c.pszName, &t)) << c.pszName;
        EXPECT_EQ(nullptr, VfmLoadSeries(f, c.pszName)) << c.pszName;
        VfmBar b = Bar(900, 10, 0, 1);
        VfmAppendBars(f, c.pszName, &b, 1);
        EXPECT_EQ(c.bytes, RecordBytes(f, c.pszName)) << c.pszName;
    }
    VfmClose(f);
    g_bStressMode = false;
}

// The disk fails at each write of an append in turn (the data, the maps and heads of new chunks,
// their links and the entry): every time the series opens with its old bars or with all the new
// ones, and the other series is untouched.
TEST(BarSeries, AFailedAppendPutsTheSeriesBack) {
    InstallDir dir;
    g_bStressMode = true;
    std::vector<VfmBar> old, added;
    for (int i = 0; i < 1020; ++i)  // 32,676 bytes: the next append crosses into a new chunk
        old.push_back(Bar(1000 + (uint32_t)i, 16, 0, 30.0f + (float)i));
    for (int i = 0; i < 1500; ++i)
        added.push_back(Bar(3000 + (uint32_t)i, 16, 0, 50.0f + (float)i));
    std::vector<VfmBar> all = old;
    all.insert(all.end(), added.begin(), added.end());
    const VfmBar other[2] = {Bar(5, 10, 0, 1), Bar(6, 10, 0, 2)};
    int nFail = 1;
    for (; nFail < 200; ++nFail) {
        DeleteFileA("US1.VFM");
        VfmFile* f = VfmOpen("US1.VFM");
        ASSERT_NE(nullptr, f);
        VfmAppendBars(f, "IBM.US1", old.data(), (int)old.size());
        VfmAppendBars(f, "AAPL.US1", other, 2);
        VfmFailIoAt(nFail, VFM_IO_WRITES);
        VfmAppendBars(f, "IBM.US1", added.data(), (int)added.size());
        bool bFailed = false;
        // The switch is still armed when the append made fewer writes than nFail.
        VfmFailIoAt(0, 0);
        VfmClose(f);
        f = VfmOpen("US1.VFM");
        ASSERT_NE(nullptr, f);
        std::vector<VfmBar> v = Loaded(f, "IBM.US1");
        bFailed = !Same(all, v);
        if (bFailed) {
            EXPECT_TRUE(Same(old, v)) << nFail << ": " << v.size() << " bars";
        }
        EXPECT_TRUE(Same({other[0], other[1]}, Loaded(f, "AAPL.US1"))) << nFail;
        // The series takes further appends.
        VfmBar next = Bar(9000, 10, 0, 7);
        VfmAppendBars(f, "IBM.US1", &next, 1);
        EXPECT_EQ((bFailed ? old.size() : all.size()) + 1, Loaded(f, "IBM.US1").size()) << nFail;
        VfmClose(f);
        if (!bFailed)
            break;
    }
    EXPECT_GT(nFail, 4);   // the append made several writes, each of which failed once
    EXPECT_LT(nFail, 200);
    g_bStressMode = false;
}

// Reads failing one at a time: a load gives the whole series or nothing, an append stores all
// of its bars or none, and the file reads back whole once the disk answers again.
TEST(BarSeries, FailedReadsGiveAllOrNothing) {
    InstallDir dir;
    g_bStressMode = true;
    std::vector<VfmBar> bars;
    for (int i = 0; i < 1200; ++i)
        bars.push_back(Bar(2000 + (uint32_t)i, 12, 0, 10.0f + (float)i));
    VfmFile* f = VfmOpen("US1.VFM");
    ASSERT_NE(nullptr, f);
    VfmAppendBars(f, "IBM.US1", bars.data(), 1100);
    VfmAppendBars(f, "AAPL.US1", bars.data(), 10);
    for (int nFail = 1; nFail < 60; ++nFail) {
        // The other series is made current first, so the name search reads entries too.
        EXPECT_EQ(10u, Loaded(f, "AAPL.US1").size());
        VfmFailIoAt(nFail, VFM_IO_READS);
        std::vector<VfmBar> v = Loaded(f, "IBM.US1");
        VfmFailIoAt(0, 0);
        EXPECT_TRUE(v.empty() || v.size() == 1100) << nFail << ": " << v.size();
    }
    size_t nHave = 1100;
    for (int nFail = 1; nFail < 40; ++nFail) {
        VfmBar next = Bar(5000 + (uint32_t)nFail, 12, 0, 1.0f);
        EXPECT_EQ(10u, Loaded(f, "AAPL.US1").size());
        VfmFailIoAt(nFail, VFM_IO_READS);
        VfmAppendBars(f, "IBM.US1", &next, 1);
        VfmFailIoAt(0, 0);
        std::vector<VfmBar> v = Loaded(f, "IBM.US1");
        ASSERT_TRUE(v.size() == nHave || v.size() == nHave + 1) << nFail << ": " << v.size();
        nHave = v.size();
        EXPECT_TRUE(Same(std::vector<VfmBar>(bars.begin(), bars.begin() + 1100),
                         std::vector<VfmBar>(v.begin(), v.begin() + 1100))) << nFail;
    }
    VfmClose(f);
    f = VfmOpen("US1.VFM");
    EXPECT_EQ(nHave, Loaded(f, "IBM.US1").size());
    VfmClose(f);
    g_bStressMode = false;
}

TEST(BarArrays, MergingTicks) {
    // A null array and one tick: 128 elements, one bar with every price the tick's.
    VfmBar tick = {};
    tick.uDate = 500;
    tick.uTime = BarTimeOf(10, 0);
    tick.fClose = 12.5f;
    tick.fVolume = 300;
    VfmBar* p = VfmMergeBars(nullptr, "X", &tick, 1, nullptr);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(128u, VfmBarCapacity(p));
    ASSERT_EQ(1u, VfmBarCount(p));
    EXPECT_EQ(12.5f, p[1].fOpen);
    EXPECT_EQ(12.5f, p[1].fHigh);
    EXPECT_EQ(12.5f, p[1].fLow);
    EXPECT_EQ(12.5f, p[1].fClose);
    EXPECT_EQ(300.0f, p[1].fVolume);
    // Same date and time: the bar's range widens, the volume adds up.
    const struct { float fPrice; float fHigh, fLow, fVolume; } k[] = {
        {13.0f, 13.0f, 12.5f, 400}, {12.0f, 13.0f, 12.0f, 500}, {12.7f, 13.0f, 12.0f, 600},
    };
    for (const auto& c : k) {
        tick.fClose = c.fPrice;
        tick.fVolume = 100;
        p = VfmMergeBars(nullptr, "X", &tick, 1, p);
        ASSERT_EQ(1u, VfmBarCount(p));
        EXPECT_EQ(c.fHigh, p[1].fHigh);
        EXPECT_EQ(c.fLow, p[1].fLow);
        EXPECT_EQ(c.fPrice, p[1].fClose);
        EXPECT_EQ(c.fVolume, p[1].fVolume);
    }
    // Older ticks and ticks of day 0 or below are passed over.
    VfmBar bad[3] = {tick, tick, tick};
    bad[0].uTime = BarTimeOf(9, 59);
    bad[1].uDate = 0;
    bad[2].uDate = 0x80000000u;
    p = VfmMergeBars(nullptr, "X", bad, 3, p);
    EXPECT_EQ(1u, VfmBarCount(p));
    EXPECT_EQ(p, VfmMergeBars(nullptr, "X", nullptr, 3, p));
    EXPECT_EQ(p, VfmMergeBars(nullptr, "X", &tick, 0, p));
    // The 128th bar of a 128-element array grows it to 255 elements first.
    for (int i = 1; i < 127; ++i) {
        tick.uTime = BarTimeOf(10, 0) + (uint32_t)i * 0x10000;
        p = VfmMergeBars(nullptr, "X", &tick, 1, p);
    }
    ASSERT_EQ(127u, VfmBarCount(p));
    EXPECT_EQ(128u, VfmBarCapacity(p));
    tick.uTime = BarTimeOf(13, 0);
    p = VfmMergeBars(nullptr, "X", &tick, 1, p);
    EXPECT_EQ(128u, VfmBarCount(p));
    EXPECT_EQ(255u, VfmBarCapacity(p));
    EXPECT_EQ(BarTimeOf(13, 0), p[128].uTime);
    EXPECT_EQ(BarTimeOf(10, 0), p[1].uTime);
    VfmFreeBars(p);
    EXPECT_EQ(nullptr, VfmMergeBars(nullptr, "X", nullptr, 0, nullptr));
}

TEST(BarArrays, TheAllocatorRefusesWhatItCannotHold) {
    EXPECT_EQ(nullptr, VfmAllocBars(0));
    EXPECT_EQ(nullptr, VfmAllocBars(VFM_MAX_BAR_ELEMENTS + 1));
    VfmBar* p = VfmAllocBars(3);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(3u, VfmBarCapacity(p));
    EXPECT_EQ(0u, VfmBarCount(p));
    EXPECT_EQ(nullptr, VfmSeriesHeader(p));
    // A count past the array's room is held to it by the folding and the merging.
    p[0].uDate = 1000000;
    EXPECT_EQ(2u, VfmBarsHeld(p));
    p[1] = Bar(10, 10, 0, 5);
    p[2] = Bar(10, 10, 1, 6);
    VfmBar* pFolded = CompressBars(p, 10, BarTimeOf(10, 1), 1, BarTimeOf(9, 30), false, 0);
    ASSERT_NE(nullptr, pFolded);
    EXPECT_EQ(2u, VfmBarCount(pFolded));
    VfmFreeBars(pFolded);
    VfmBar tick = Bar(11, 10, 0, 7);
    p = VfmMergeBars(nullptr, "X", &tick, 1, p);
    EXPECT_EQ(3u, VfmBarCount(p));
    EXPECT_EQ(11u, p[3].uDate);
    VfmFreeSeries(p);
    VfmFreeBars(nullptr);
    EXPECT_EQ(0u, VfmBarCapacity(nullptr));
}

}  // namespace
