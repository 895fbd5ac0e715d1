// The history record files in a throw-away installation: series names to files, the table of
// open files, the loaders (daily, weekly, monthly, percent, time and sales), and the download
// handlers given messages that are short, cut or lie about their sizes.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "charts/StudyChartHooks.h"
#include "feed/Feed.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/VfmTestUtil.h"

namespace {

using kdtest::InstallDir;

// Packets sent through the feed land here whole, head included. SetUp empties the list, and tests
// clear it again just before the step whose traffic they count, because subscribing a symbol may
// send something too.
std::vector<std::string> g_Sent;
// The byte count argument is ignored. The size comes from the packet's own head: a little-endian
// length in bytes 2 and 3, which leaves out the 4 head bytes. Length bytes 0x10 0x01 mean 272, so
// 276 bytes are copied.
int RecordPacket(const void* p, int)
{
    const unsigned char* b = static_cast<const unsigned char*>(p);
    g_Sent.emplace_back(static_cast<const char*>(p), 4 + (b[2] | b[3] << 8));
    return 1;
}

// Months count from 1 here, so 12 is December, unlike the tm_mon of a quote, which counts from 0.
// The unset fields stay zero.
uint32_t Day(int y, int m, int d)
{
    tdDayDate dd = {};
    dd.nYear = y;
    dd.nMonth = m;
    dd.nDay = d;
    return (uint32_t)DateToDayNumber(&dd);
}

// Open, high and low are derived from the close so that tests can predict them: a close of 21
// gives open 20, high 23 and low 19. A close of 0 gives a low of -2, which the percent test relies
// on.
VfmBar DayBar(uint32_t uDay, float fClose, float fVolume = 100)
{
    return VfmBar{uDay, 0, fClose - 1, fClose + 2, fClose - 2, fClose, fVolume, 0};
}

// Builds the information record that VfmCreateSeries takes, already in packed form. The 512 bytes
// are working room; the vector is then cut to the length VfmPackRecord returns.
std::vector<uint8_t> PackedInfo(uint32_t uFormat, const char* pszSymbol = "", const char* pszDescription = "")
{
    HistoryInfoRec info = {};
    info.wLength = HISTORY_INFO_STORED_LENGTH;
    info.uFormat = uFormat;
    info.uScale = 1;
    info.wDisplay = 7;
    snprintf(info.szSymbol, sizeof info.szSymbol, "%s", pszSymbol);
    snprintf(info.szExchange, sizeof info.szExchange, "NYSE");
    snprintf(info.szDescription, sizeof info.szDescription, "%s", pszDescription);
    std::vector<uint8_t> out(512);
    out.resize((size_t)VfmPackRecord(out.data(), &info, kHistoryInfoLayout));
    return out;
}

// Creates the series first and appends second, since the bars need an existing record. With no
// bars the series holds its information alone. The function returns void because the ASSERT macros
// need that; a failing one leaves this helper but not the calling test.
void PutSeries(const char* pszName, const std::vector<VfmBar>& bars, uint32_t uFormat = 6)
{
    VfmFile* f = OpenHistoryDb(pszName);
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(0, VfmCreateSeries(f, pszName, PackedInfo(uFormat).data()));
    if (!bars.empty())
        VfmAppendBars(f, pszName, bars.data(), (int)bars.size());
}

std::vector<VfmBar> BarsOf(const VfmBar* p)
{
    std::vector<VfmBar> v;
    // Element 0 is the header, so bars run from 1 up to and including the count. Starting at 0
    // would return the header as a bar.
    for (uint32_t i = 1; i <= VfmBarsHeld(p); ++i)
        v.push_back(p[i]);
    return v;
}

// Reads the header in element 0 as 4-byte words; word 5 starts at byte 20. The memcpy lets the
// bytes be taken as a float without an aliasing cast.
float Word(const VfmBar* p, int n)
{
    float f;
    memcpy(&f, reinterpret_cast<const uint8_t*>(p) + 4 * n, 4);
    return f;
}

class HistoryFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory has to exist before anything opens a history file, so that files made by
        // the tests land in it. The feed is then shut down and started again with RecordPacket as
        // its sender, which drops what an earlier test left.
        dir_.reset(new InstallDir());
        CspShutdown();
        SetFeedHost(&host_);
        CspInit(RecordPacket);
        g_bMuteRegistration = true;
        g_Sent.clear();
        memset(&g_ChartRequest, 0, sizeof g_ChartRequest);
        ResetHistoryDownloads();
        g_nTosTickCount = 1000;
    }
    // Order matters: the loaded series is freed and the files closed before the directory goes,
    // since Windows does not normally delete a file that is still open. The feed host is a member
    // of this fixture, so the global pointer to it is cleared before the fixture is destroyed.
    void TearDown() override
    {
        FreeSeriesOf(&series_);
        CloseHistoryDbs();
        CspShutdown();
        SetFeedHost(nullptr);
        g_bMuteRegistration = false;
        dir_.reset();
    }
    // Passes a writable copy of the symbol, cut to 31 characters. The result is the symbol's index
    // in QBuf, and tests go on only when it is above 0.
    int Add(const char* pszSymbol)
    {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", pszSymbol);
        return SubscribeSymbol(sz);
    }
    std::unique_ptr<InstallDir> dir_;
    CHistoryFeedHost host_;
    // Shared by successive loads within a test. BarsOf copies the bars out, so results kept in a
    // vector outlive the next load into this object.
    SeriesDescriptor series_ = {};
};

// ---- names to files

TEST_F(HistoryFilesTest, SeriesNamesMapToTheirFiles)
{
    snprintf(g_ChartRequest.szText2, sizeof g_ChartRequest.szText2, ".PP0");
    // The refused names hold a path separator, a drive colon or leading dots, are Windows device
    // names, have a base of 12 letters, or are empty. The accepted ones show that US1 and USI lead
    // to one file and that spaces around the extension are dropped.
    struct Case {
        const char* pszName;
        const char* pszFile;  // null: refused
    } cases[] = {
        {"IBM.US1", "US1.VFM"}, {"IBM.USI", "US1.VFM"},   {"#TECH.BB0", "BB0.VFM"},
        {"HIST.VFD", "HIST.VFD"}, {"ZONE.LII", "ZONE.LII"}, {"#TECHPP0", "PP0.VFM"},
        {"X. BB0 ", "BB0.VFM"},   {"us1.vfm", "US1.VFM"},   {"..\\US1.VFM", nullptr},
        {"A/B.VFM", nullptr},     {"C:X.VFM", nullptr},     {"..VFM", nullptr},
        {"CON.VFM", nullptr},     {"NUL.VFD", nullptr},     {"ABCDEFGHIJKL.VFM", nullptr},
        {"A.BB0\\..\\x", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        char sz[32] = "";
        bool bOk = HistoryDbFileName(c.pszName, sz, sizeof sz);
        EXPECT_EQ(c.pszFile != nullptr, bOk) << c.pszName;
        // A refusal is judged by the return value alone; what the buffer then holds is not
        // checked.
        if (c.pszFile && bOk) {
            EXPECT_STREQ(c.pszFile, sz) << c.pszName;
        }
    }
}

// Handles are compared as pointers: two names of one file have to give the same VfmFile, or two
// open copies could write over each other. The count of 3 stands for US1.VFM, BB0.VFM and
// HIST.VFD.
TEST_F(HistoryFilesTest, OneHandlePerFileWhateverTheCase)
{
    VfmFile* f = OpenHistoryDb("IBM.US1");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(f, OpenHistoryDb("IBM.USI"));
    EXPECT_EQ(f, OpenHistoryDb("US1.VFM"));
    EXPECT_EQ(f, OpenHistoryDb("us1.vfm"));
    VfmFile* b = OpenHistoryDb("#TECH.BB0");
    EXPECT_NE(f, b);
    EXPECT_EQ(b, OpenHistoryDb("BB0.VFM"));
    VfmFile* h = OpenHistoryDb("HIST.VFD");
    EXPECT_EQ(h, OpenHistoryDb("hist.VFD")) << "one file, whatever the case of its name";
    EXPECT_EQ(3, OpenHistoryDbCount());
    // Refused names are the default file and make no file of their own.
    const char* refused[] = {"..\\EVIL.VFM", "sub\\X.VFM", "CON.VFM", "ABCDEFGHIJKLM.VFD"};
    for (const char* p : refused)
        EXPECT_EQ(f, OpenHistoryDb(p)) << p;
    EXPECT_EQ(3, OpenHistoryDbCount());
    EXPECT_TRUE(dir_->Exists("US1.VFM"));
    EXPECT_TRUE(dir_->Exists("BB0.VFM"));
    EXPECT_FALSE(dir_->Exists("..\\EVIL.VFM"));
    EXPECT_FALSE(dir_->Exists("sub"));
    CloseHistoryDbs();
    EXPECT_EQ(0, OpenHistoryDbCount());
    ASSERT_NE(nullptr, OpenHistoryDb("#TECH.BB0"));
    EXPECT_EQ(2, OpenHistoryDbCount()) << "the table starts again with US1.VFM";
}

TEST_F(HistoryFilesTest, TheFiftyFirstFileGetsTooManyDbasesAndTheDefault)
{
    VfmFile* pDefault = OpenHistoryDb("US1.VFM");
    // The default file already holds one entry, so counting from 1 fills the table exactly.
    // Comparing with pDefault proves that each name got a file of its own rather than the
    // fallback.
    for (int i = 1; i < HISTORY_DB_ENTRIES; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "F%02d.VFD", i);
        ASSERT_NE(pDefault, OpenHistoryDb(sz)) << sz;
    }
    EXPECT_EQ(HISTORY_DB_ENTRIES, OpenHistoryDbCount());
    kdtest::ModalScript script;
    // The message box runs its own loop inside OpenHistoryDb, so the step that answers it must be
    // registered before that call. Returning false means the box is not up yet. The text is read
    // before OK is posted, because the window is gone afterwards.
    script.Add([&] {
        HWND h = kdtest::FindThreadWindow("#32770", "Error 211");
        if (!h || !IsWindowVisible(h))
            return false;
        script.Notes.push_back(kdtest::MessageBoxText(h));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(pDefault, OpenHistoryDb("F51.VFD"));
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.GaveUp());
    ASSERT_EQ(1u, script.Notes.size());
    EXPECT_EQ("Too many Dbases", script.Notes[0]);
    EXPECT_FALSE(dir_->Exists("F51.VFD"));
    // Files already in the table still open without a box.
    EXPECT_NE(pDefault, OpenHistoryDb("F07.VFD"));
}

// ---- the study series loader

TEST_F(HistoryFilesTest, WeeklyBarsBreakWhereTheWeekdayFalls)
{
    // A new week starts when the weekday drops, not when seven days have passed. Friday to Monday
    // drops, giving two bars. Wednesday the 2nd to Thursday the 10th rises, so both days share one
    // bar although they are eight days apart. In the last case the drop comes once, before the
    // 14th.
    struct Case {
        std::vector<uint32_t> days;
        size_t nWeeks;
    } cases[] = {
        {{Day(2026, 12, 4), Day(2026, 12, 7)}, 2},   // a Friday, then the Monday after
        {{Day(2026, 12, 2), Day(2026, 12, 10)}, 1},  // a Wednesday, then next week's Thursday
        {{Day(2026, 12, 7), Day(2026, 12, 8), Day(2026, 12, 11), Day(2026, 12, 14)}, 2},
    };
    for (const Case& c : cases) {
        VfmFile* f = OpenHistoryDb("WK.US1");
        // The cases reuse one series name, so the record is deleted first; otherwise the bars of
        // the case before would be counted as well.
        VfmOpenRecord(f, "WK.US1", VFM_OPEN_DELETE);
        std::vector<VfmBar> bars;
        for (size_t i = 0; i < c.days.size(); ++i)
            bars.push_back(DayBar(c.days[i], 10.0f + (float)i));
        PutSeries("WK.US1", bars);
        ASSERT_EQ(0, LoadStudySeries(&series_, "WK", 101, 500, false, 0, 0, 0, 0, 0, 0, 0, nullptr, false));
        std::vector<VfmBar> w = BarsOf(series_.pBars);
        ASSERT_EQ(c.nWeeks, w.size());
        // The last week closes with the last day; its volume sums the days it holds.
        EXPECT_EQ(bars.back().fClose, w.back().fClose);
        float fVolume = 0;
        for (const VfmBar& b : w)
            fVolume += b.fVolume;
        // DayBar gives a day a volume of 100, so four days must add up to 400 however they are
        // split into weeks. A day lost or counted twice at a week's edge shows here.
        EXPECT_EQ(100.0f * (float)bars.size(), fVolume);
    }
}

TEST_F(HistoryFilesTest, MonthlyBarsBreakAtTheMonthAndAtTheYear)
{
    // The first two bars are both in January but a year apart, so comparing the month alone would
    // merge them. The January 2026 bar takes its date from the 5th, its close from the 6th, its
    // high from the larger of 22 and 23, and a volume of 100 + 100.
    PutSeries("MO.US1", {DayBar(Day(2025, 1, 30), 10), DayBar(Day(2026, 1, 5), 20), DayBar(Day(2026, 1, 6), 21),
                         DayBar(Day(2026, 2, 2), 30)});
    ASSERT_EQ(0, LoadStudySeries(&series_, "MO", 102, 500, false, 0, 0, 0, 0, 0, 0, 0, nullptr, false));
    std::vector<VfmBar> m = BarsOf(series_.pBars);
    ASSERT_EQ(3u, m.size()) << "January of two years is two bars";
    EXPECT_EQ(10.0f, m[0].fClose);
    EXPECT_EQ(Day(2026, 1, 5), m[1].uDate);
    EXPECT_EQ(21.0f, m[1].fClose);
    EXPECT_EQ(23.0f, m[1].fHigh);
    EXPECT_EQ(200.0f, m[1].fVolume);
}

TEST_F(HistoryFilesTest, TheCachedSeriesLoaderKeepsTheNewestBarsInAPlainArray)
{
    PutSeries("CSL.US1", {DayBar(Day(2026, 12, 1), 10), DayBar(Day(2026, 12, 2), 11), DayBar(Day(2026, 12, 3), 12)});
    // A limit of 2 drops the oldest bar, leaving 11 and 12. An unknown symbol, an empty one and a
    // limit of 0 all have to give no bars.
    struct Case {
        const char* symbol;
        int nMax;
        std::vector<float> closes;
    } cases[] = {
        {"CSL", 1024, {10, 11, 12}},
        {"CSL", 2, {11, 12}},
        {"NONE", 1024, {}},
        {"", 1024, {}},
        {"CSL", 0, {}},
    };
    for (const Case& c : cases) {
        VfmBar* p = LoadCachedSeriesFromHistory(c.symbol, 100, 0, c.nMax);
        std::vector<float> closes;
        for (uint32_t i = 1; i <= VfmBarCount(p); ++i) closes.push_back(p[i].fClose);
        EXPECT_EQ(c.closes, closes) << c.symbol << " " << c.nMax;
        EXPECT_EQ(nullptr, p ? VfmSeriesHeader(p) : nullptr) << "freed with VfmFreeBars, so no header copy";
        VfmFreeBars(p);
    }
}

// The comparison series of studies 21 and 62 loads with the chart header's period and leaves
// the chart's series object empty again: the engine gets a copy of its own.
TEST_F(HistoryFilesTest, ComparisonSeriesLoadsWithTheChartsPeriod)
{
    PutSeries("CMPW.US1", {DayBar(Day(2026, 1, 5), 20), DayBar(Day(2026, 1, 6), 21), DayBar(Day(2026, 2, 2), 30)});
    // The header is a plain byte buffer, so the period is copied in at its byte offset. Everything
    // else in it stays zero.
    uint8_t header[kChartHeaderBytes] = {};
    int32_t period = 102;  // monthly
    memcpy(header + kChartHeaderPeriod, &period, 4);
    ChartBar* p = StudyCompareLoadSeries(nullptr, &series_, "CMPW", header);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(nullptr, series_.pBars);
    // The copy keeps its bar count in the date field of element 0, and its bars start at 1. The
    // closes 20 and 21 fall in January and make one bar closing at 21; February closes at 30. The
    // caller owns the copy and releases it with free.
    ASSERT_EQ(2u, p[0].uDate);
    EXPECT_EQ(21.0f, p[1].fClose);
    EXPECT_EQ(30.0f, p[2].fClose);
    free(p);
}

TEST_F(HistoryFilesTest, DailySeriesIsBroughtUpToTheQuote)
{
    uint32_t uToday = Day(2026, 12, 17);
    int n = Add("DLY");
    ASSERT_GT(n, 0);
    // Taken by reference, so the changes made below reach the loader through QBuf. Here tm_year
    // holds the full year, not years since 1900, while tm_mon still counts from 0: 11 is December.
    tdQBufRec& q = QBuf[n];
    q.t1.tm_year = 2026;
    q.t1.tm_mon = 11;
    q.t1.tm_mday = 17;
    q.fLast = 50;
    q.fOpen = 48;
    q.fHigh = 51;
    q.fLow = 47;
    q.dCvol = 12345;
    struct Case {
        uint32_t uNewest;
        float fOpen;
        size_t nBars;
        float fClose;
    } cases[] = {
        {uToday, 48, 2, 50},      // today's bar takes the quote
        {uToday - 1, 48, 3, 50},  // an older newest bar: today's is appended
        {uToday + 1, 48, 2, 9},   // a trade date older than the newest bar: unchanged
    };
    for (const Case& c : cases) {
        VfmFile* f = OpenHistoryDb("DLY.US1");
        // Starts each case from a fresh record with two bars, so that a count of 3 can come only
        // from an appended one.
        VfmOpenRecord(f, "DLY.US1", VFM_OPEN_DELETE);
        PutSeries("DLY.US1", {DayBar(c.uNewest - 5, 8), DayBar(c.uNewest, 9)});
        q.fOpen = c.fOpen;
        ASSERT_EQ(0, LoadStudySeries(&series_, "DLY", 100, 500, false, 0, 0, 0, 0, 0, 0, 0, nullptr, false));
        std::vector<VfmBar> d = BarsOf(series_.pBars);
        ASSERT_EQ(c.nBars, d.size()) << c.uNewest - uToday;
        EXPECT_EQ(c.fClose, d.back().fClose);
        // The appended bar is built from the quote: its low is the day's low of 47 and its volume
        // the quote's dCvol.
        if (c.nBars == 3) {
            EXPECT_EQ(uToday, d.back().uDate);
            EXPECT_EQ(12345.0f, d.back().fVolume);
            EXPECT_EQ(47.0f, d.back().fLow);
        }
    }
    // A basket symbol loads its ".BB0" series from "BB0.VFM".
    PutSeries("#BSK.BB0", {DayBar(uToday - 3, 70)});
    ASSERT_EQ(0, LoadStudySeries(&series_, "#BSK", 100, 500, false, 0, 0, 0, 0, 0, 0, 0, nullptr, false));
    std::vector<VfmBar> b = BarsOf(series_.pBars);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(70.0f, b[0].fClose);
    // PutSeries stored the format 6 in the information record; the loader hands it on as a float
    // in the header.
    EXPECT_EQ(6.0f, Word(series_.pBars, 5)) << "the price format in the header's word 5";
}

// The closes are 0, 20 and 25. The zero cannot be a base, so 20 is taken: 20 becomes (20 - 20) /
// 20 * 100 = 0 and 25 becomes (25 - 20) / 20 * 100 = 25. The header's format changes from the
// stored 6 to 512.
TEST_F(HistoryFilesTest, PercentModeFromTheFirstPositiveClose)
{
    PutSeries("PCT.US1", {DayBar(Day(2026, 3, 2), 0), DayBar(Day(2026, 3, 3), 20), DayBar(Day(2026, 3, 4), 25)});
    // Starts at a value no close here has, so a loader that leaves the base unwritten is noticed.
    float fBase = -1;
    ASSERT_EQ(0, LoadStudySeries(&series_, "PCT", 100, 500, false, 0, 2, 0, 0, 0, 0, 0, &fBase, false));
    EXPECT_EQ(20.0f, fBase);
    std::vector<VfmBar> p = BarsOf(series_.pBars);
    ASSERT_EQ(3u, p.size());
    EXPECT_FLOAT_EQ(0.0f, p[1].fClose);
    EXPECT_FLOAT_EQ(25.0f, p[2].fClose);
    EXPECT_EQ(512.0f, Word(series_.pBars, 5));
    // By day: the base is the first positive close from the start day on.
    ASSERT_EQ(0, LoadStudySeries(&series_, "PCT", 100, 500, true, (int)Day(2026, 3, 4), 2, 0, 0, 0, 0, 0, &fBase, false));
    EXPECT_EQ(25.0f, fBase);
    // Every close 0: nothing converted, the base 0.
    PutSeries("ZERO.US1", {DayBar(Day(2026, 3, 2), 0), DayBar(Day(2026, 3, 3), 0)});
    ASSERT_EQ(0, LoadStudySeries(&series_, "ZERO", 100, 500, false, 0, 2, 0, 0, 0, 0, 0, &fBase, false));
    EXPECT_EQ(0.0f, fBase);
    // The low is still the -2 that DayBar stored, which shows that the bars were left as prices
    // and nothing was divided by a base of 0.
    EXPECT_EQ(-2.0f, BarsOf(series_.pBars)[0].fLow);
}

// ---- time and sales

std::string TosEntry(int nKind, float fPrice, int nSize, float fBid, float fAsk, int nHour = 10, int nMinute = 0,
                     int nSecond = 0, uint16_t wLength = 60)
{
    // The length at byte 2 leaves out the first 4 bytes, so the usual 60 makes an entry of 64.
    std::string e(4 + wLength, '\0');
    memcpy(&e[2], &wLength, 2);
    // Skips a field that would pass the entry's end, so short entries can be built without writing
    // outside the string. With a length of 20 the entry has 24 bytes: size and kind fit, while the
    // price at byte 24 does not.
    auto put = [&](int at, const void* p) { if (at + 4 <= (int)e.size()) memcpy(&e[at], p, 4); };
    put(12, &nSize);
    put(16, &nKind);
    put(24, &fPrice);
    put(28, &nSecond);
    put(32, &nMinute);
    put(36, &nHour);
    put(52, &fBid);
    put(56, &fAsk);
    return e;
}

TEST_F(HistoryFilesTest, TimeAndSalesVectors)
{
    int (*pfnToday)() = g_pfnTodayDayNumber;
    // A fixed day number makes the dates of the bars predictable. The former function is put back
    // at the end, since the pointer is global and outlives this test.
    g_pfnTodayDayNumber = [] { return 740000; };
    int n = Add("TSX");
    ASSERT_GT(n, 0);
    VfmFile* f = OpenTosDb("TSX");
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(dir_->Exists("TTOS.VFM"));
    // LoadTosSeries is handed this global, which names the symbol whose record is read.
    snprintf(g_SeriesLoad.szSymbol, sizeof g_SeriesLoad.szSymbol, "TSX");
    // Bid/ask: two quotes, the second without a bid.
    ASSERT_TRUE(vfmtest::Put(f, "TSX", TosEntry(4, 0, 0, 10, 11) + TosEntry(9, 0, 0, 0, 12, 10, 1, 5)));
    ASSERT_EQ(0, LoadTosSeries(&series_, 7, &g_SeriesLoad));
    std::vector<VfmBar> b = BarsOf(series_.pBars);
    ASSERT_EQ(2u, b.size());
    // The ask goes to the high and the bid to the low and close. The second quote has a bid of 0,
    // so the 10 of the first is carried on while the ask moves to 12.
    EXPECT_EQ(12.0f, b[1].fHigh);
    EXPECT_EQ(10.0f, b[1].fLow);
    EXPECT_EQ(10.0f, b[1].fClose);
    EXPECT_EQ(740000u, b[1].uDate);
    // The seconds are kept above the low 8 bits of the time word: 5 seconds add 5 << 8, or 1280,
    // to the value for 10:01.
    EXPECT_EQ(BarTimeOf(10, 1) | 5u << 8, b[1].uTime);
    // Time and sales: a trade at 20 before any quote.
    ASSERT_TRUE(vfmtest::Put(f, "TSX", TosEntry(0, 20, 300, 0, 0)));
    ASSERT_EQ(0, LoadTosSeries(&series_, 8, &g_SeriesLoad));
    b = BarsOf(series_.pBars);
    ASSERT_EQ(1u, b.size());
    // With no bid or ask known yet, the trade's own price stands in for all four prices; a zero
    // high or low would distort the chart.
    EXPECT_EQ(20.0f, b[0].fOpen);
    EXPECT_EQ(20.0f, b[0].fHigh);
    EXPECT_EQ(20.0f, b[0].fLow);
    EXPECT_EQ(20.0f, b[0].fClose);
    EXPECT_EQ(300.0f, b[0].fVolume);
    // 1500 trades with the setting 1000 keep the newest 1000.
    std::string many;
    // Prices run from 1 to 1500, so the price tells which trades survived. Keeping the newest 1000
    // starts the list at 1500 - 1000 + 1 = 501.
    for (int i = 0; i < 1500; ++i)
        many += TosEntry(8, (float)(i + 1), 1, 0, 0);
    ASSERT_TRUE(vfmtest::Put(f, "TSX", many));
    ASSERT_EQ(0, LoadTosSeries(&series_, 6, &g_SeriesLoad));
    b = BarsOf(series_.pBars);
    ASSERT_EQ(1000u, b.size());
    EXPECT_EQ(501.0f, b.front().fClose);
    EXPECT_EQ(1500.0f, b.back().fClose);
    // An entry whose length passes the record's end, or whose fields would, ends the list.
    ASSERT_TRUE(vfmtest::Put(f, "TSX", TosEntry(0, 5, 1, 0, 0) + TosEntry(0, 6, 1, 0, 0, 10, 0, 0, 500).substr(0, 64)));
    // The second entry claims 500 bytes but 64 are present. The good entry in front of it must
    // still be loaded.
    ASSERT_EQ(0, LoadTosSeries(&series_, 6, &g_SeriesLoad));
    EXPECT_EQ(1u, BarsOf(series_.pBars).size());
    // Here the stated length is true, yet the entry ends at byte 24, before its price. Checking
    // the length against the record alone would not catch this.
    ASSERT_TRUE(vfmtest::Put(f, "TSX", TosEntry(0, 5, 1, 0, 0) + TosEntry(0, 6, 1, 0, 0, 10, 0, 0, 20)));
    ASSERT_EQ(0, LoadTosSeries(&series_, 6, &g_SeriesLoad));
    EXPECT_EQ(1u, BarsOf(series_.pBars).size());
    g_pfnTodayDayNumber = pfnToday;
}

// With no stored record the loader makes one bar from the quote: high from the ask, low from the
// bid, close from the last price and date from cDate. It also sends one request for the missing
// entries.
TEST_F(HistoryFilesTest, AMissingTimeAndSalesRecordIsCreatedAndAskedFor)
{
    int n = Add("TQ");
    ASSERT_GT(n, 0);
    QBuf[n].fLast = 30;
    QBuf[n].fBid = 29;
    QBuf[n].fAsk = 31;
    QBuf[n].cDate = 740001;
    snprintf(QBuf[n].XChange, sizeof QBuf[n].XChange, "NQ");
    snprintf(g_SeriesLoad.szSymbol, sizeof g_SeriesLoad.szSymbol, "TQ");
    // Differs from the 1000 set in SetUp, so the 750 found in the request can only have come from
    // this setting.
    g_nTosTickCount = 750;
    g_Sent.clear();
    ASSERT_EQ(0, LoadTosSeries(&series_, 8, &g_SeriesLoad));
    std::vector<VfmBar> b = BarsOf(series_.pBars);
    ASSERT_EQ(1u, b.size());
    EXPECT_EQ(740001u, b[0].uDate);
    EXPECT_EQ(31.0f, b[0].fHigh);
    EXPECT_EQ(29.0f, b[0].fLow);
    EXPECT_EQ(30.0f, b[0].fClose);
    EXPECT_EQ(1, QBuf[n].cTosRequested);
    EXPECT_EQ("", vfmtest::Get(OpenTosDb("TQ"), "TQ")) << "the empty record is made";
    ASSERT_EQ(1u, g_Sent.size());
    tdRequestRec r;
    ASSERT_EQ(sizeof r, g_Sent[0].size());
    memcpy(&r, g_Sent[0].data(), sizeof r);
    EXPECT_EQ(42, r.nType);
    EXPECT_STREQ("TQ", r.szSymbol);
    EXPECT_EQ(0, memcmp(r.szText2, "NQ", 2));
    EXPECT_EQ(0, r.nValueA + r.nValueB + r.nValueC + r.nValueD);
    EXPECT_EQ(750, r.nValueE);
}

// ---- the download handlers given bad input

std::string Msg(int nType, const std::string& body)
{
    // Writes the type and the true body length, so a case built with this lies inside its body,
    // not in its head.
    std::string m(4, '\0');
    uint16_t t = (uint16_t)nType, n = (uint16_t)body.size();
    memcpy(&m[0], &t, 2);
    memcpy(&m[2], &n, 2);
    return m + body;
}

// A record packed with the message type as its kind: the message.
std::string Packed(int nType, const VfmLayout* pLayout, const void* pBody, int cbBody)
{
    // VfmPackRecord expects the 4-byte head in front of the body, so the unpacked record is put
    // together that way first. The result is cut to the packed length.
    std::vector<uint8_t> rec(4 + (size_t)cbBody);
    uint16_t t = (uint16_t)nType, n = (uint16_t)cbBody;
    memcpy(&rec[0], &t, 2);
    memcpy(&rec[2], &n, 2);
    memcpy(&rec[4], pBody, (size_t)cbBody);
    std::vector<uint8_t> out((size_t)VfmPackedBound(pLayout) + 8);
    int cb = VfmPackRecord(out.data(), rec.data(), pLayout);
    return std::string(reinterpret_cast<char*>(out.data()), (size_t)cb);
}

// The 32 bytes packed start at szName and take in the suffix too, so both fields travel as one
// block.
std::string NameMsg(int nType, const char* pszName, const char* pszSuffix)
{
    HistoryFileName m = {};
    snprintf(m.szName, sizeof m.szName, "%s", pszName);
    snprintf(m.szSuffix, sizeof m.szSuffix, "%s", pszSuffix);
    return Packed(nType, kHistoryFileNameLayout, m.szName, 32);
}

// Passes the real number of bytes. A message cut with substr therefore keeps its old length in the
// head while the handler is told the shorter size.
int Handle(int (*pfn)(const char*, int), const std::string& m) { return pfn(m.data(), (int)m.size()); }

TEST_F(HistoryFilesTest, BadMessagesAreRefusedAndChangeNothing)
{
    int n = Add("BAD");
    ASSERT_GT(n, 0);
    PutSeries("BAD.US1", {DayBar(Day(2026, 1, 5), 10)});
    VfmFile* f = OpenHistoryDb("BAD.US1");
    std::string before = vfmtest::Get(f, "BAD.US1");
    // A valid download is begun first, so there is a current name that a bad message could wrongly
    // replace. The cut name messages below ask for OTHER, which would show at once.
    ASSERT_EQ(0, Handle(BeginHistoryFile, NameMsg(28, "BAD", ".US1")));
    ASSERT_STREQ("BAD.US1", HistoryDownloadName());
    std::string good = NameMsg(28, "OTHER", ".US1");
    VfmBar big = {Day(2026, 1, 6), 0, 1, 1, 1, 1, 1, 0};
    // Each message has one thing wrong with it. The bar block with count bytes ff ff 00 00 claims
    // 65535 bars but has 4 bytes after its head. The 111 for NOSUCH is 4 + 8 + 16 + 32 = 60 bytes,
    // long enough to get past the length check and reach the symbol lookup.
    struct Case {
        const char* pszWhat;
        int (*pfn)(const char*, int);
        std::string msg;
    } cases[] = {
        {"a name message cut short", BeginHistoryFile, good.substr(0, 6)},
        {"a name message whose length passes its bytes", BeginHistoryFile, good.substr(0, good.size() - 2)},
        {"an information record cut short", StoreHistoryInfo, Msg(0x801B, std::string(3, '\x7f'))},
        {"a bar block shorter than its head", AppendHistoryBars, Msg(30, std::string(5, '\0'))},
        {"a bar block of more bars than its bytes hold", AppendHistoryBars,
         Msg(30, std::string("\0\0\0\0\xff\xff\0\0", 8) + std::string(4, '\xff'))},
        {"a bar block cut inside a bar", AppendHistoryBars, Msg(30, std::string("\0\0\0\0\x02\0\0\0\xff", 9))},
        {"a 111 shorter than 60 bytes", StoreHistoryRecords, Msg(111, std::string("\0\0BAD", 5) + std::string(40, '\0'))},
        {"a 111 for a symbol not in the table", StoreHistoryRecords,
         Msg(111, std::string("\0\0NOSUCH", 8) + std::string(16, '\0') + std::string((const char*)&big, 32))},
    };
    for (const Case& c : cases) {
        g_Sent.clear();
        int r = Handle(c.pfn, c.msg);
        // Handlers may answer either way, so the return value alone proves little. The checks that
        // follow compare the stored record, the download name, the report flag and the sent
        // packets.
        EXPECT_TRUE(r == 0 || r == -1) << c.pszWhat;
        EXPECT_EQ(before, vfmtest::Get(f, "BAD.US1")) << c.pszWhat;
        EXPECT_STREQ("BAD.US1", HistoryDownloadName()) << c.pszWhat;
        EXPECT_EQ(0, QBuf[n].cInvalidChartReported) << c.pszWhat;
        EXPECT_TRUE(g_Sent.empty()) << c.pszWhat;
    }
    // Texts without their zero are bounded by their fields: 48 and 49 of 31 characters.
    Handle(OnHistoryCount, Msg(48, "BAD.US1" + std::string(40, 'x')));
    // The text runs on without a zero after BAD.US1, so it must not be taken for that series and
    // the flag stays clear.
    EXPECT_EQ(0, QBuf[n].cSymFlags & SYMF_HISTORY);
    Handle(OnHistoryProgress, Msg(49, "BA"));
    // A series name that makes no bare file name is written to the default file, never beside
    // the installation.
    ASSERT_EQ(0, Handle(BeginHistoryFile2, NameMsg(87, "..\\..\\X", ".VFM")));
    EXPECT_EQ(OpenHistoryDb("US1.VFM"), OpenHistoryDb(HistoryDownloadName()));
    EXPECT_EQ(1, OpenHistoryDbCount());
    // Every series still opens.
    VfmBar* p = VfmLoadSeries(f, "BAD.US1");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1u, VfmBarCount(p));
    VfmFreeSeries(p);
}

TEST_F(HistoryFilesTest, PriceFormatCodesAreNormalised)
{
    // The codes 3 and 9 move up eight bits: 3 * 256 = 768 and 9 * 256 = 2304. Others fold
    // together, such as 12 and 14 into 6, so the original code cannot be recovered from the
    // result. 10 and 4096 pass through unchanged.
    struct Case {
        uint32_t uIn, uOut;
    } cases[] = {{3, 768}, {12, 6}, {0, 24}, {11, 5}, {14, 6}, {13, 7}, {15, 7}, {9, 2304}, {10, 10}, {4096, 4096}};
    for (const Case& c : cases)
        EXPECT_EQ(c.uOut, NormaliseHistoryFormat(c.uIn)) << c.uIn;
}

}  // namespace
