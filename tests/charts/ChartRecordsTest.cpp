// The chart records: the stored chart state of a layout, "Chart.def" in a throw-away
// installation folder, and the live bars and cached series that follow the trades.
#include <windows.h>

#include <float.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartRecords.h"
#include "charts/StudyEngine.h"
#include "support/WinTest.h"

using kdtest::InstallDir;

namespace {

// A chart state with recognisable bytes everywhere and its pen reference pointing at its pens.
std::unique_ptr<ChartStateBlock> MakeChart(char fill)
{
    // Callers compare the stored file with this block byte for byte, so a plain fill with a
    // distinct letter per test is enough.
    std::unique_ptr<ChartStateBlock> p(new ChartStateBlock);
    memset(p.get(), fill, sizeof *p);
    ChartStateRecords* c = StateRecords(p.get());
    c->header.uPenBlockRef = (uint32_t)(UINT_PTR)&c->pens;
    // The fill would leave a nonzero nInUse in these records, so they are cleared here and a test
    // turns on just the overlays it needs.
    for (ChartOverlay& o : c->overlays) o.nInUse = 0;
    return p;
}

// Writes the state through WriteChartState as view kind 10, the kind it accepts, and returns the
// stored bytes. The file is closed before it is read back, so buffered data has reached it. An
// earlier state.bin is truncated.
std::string WriteState(const ChartStateBlock* p)
{
    FILE* f = fopen("state.bin", "w+b");
    EXPECT_TRUE(f != nullptr);
    EXPECT_TRUE(WriteChartState(10, p, f));
    fclose(f);
    return kdtest::ReadWholeFile("state.bin");
}

// Reads four bytes in the machine's own byte order. The memcpy avoids a misaligned read; the
// offset is not checked, so callers assert the file size first.
uint32_t U32(const std::string& s, size_t off)
{
    uint32_t u = 0;
    memcpy(&u, s.data() + off, 4);
    return u;
}

// Gives a test a fresh installation folder and puts the global chart state into a known condition.
// The code under test works on header_ and pens_ through the pointers set in SetUp, so what it
// loads or saves can be checked directly in these members.
class ChartRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_.reset(new InstallDir());
        SetChartDefaultBuffers(header_, pens_);
        memset(&g_ChartDefaults, 0, sizeof g_ChartDefaults);
        // The pens get a pattern other than zero, so a load that leaves them alone can be told
        // from one that clears them.
        memset(pens_, 0x5A, sizeof pens_);
        g_bChartSmoothing = false;
    }
    void TearDown() override
    {
        // The buffers are members of this fixture and die with it, so the global pointers to them
        // are dropped first.
        SetChartDefaultBuffers(nullptr, nullptr);
        // The cache is global too; an entry left in it could answer a later test's request without
        // its loader being called.
        ClearCachedSeries();
        g_bChartSmoothing = false;
    }
    std::unique_ptr<InstallDir> dir_;
    BYTE header_[372] = {};
    BYTE pens_[108] = {};
};

// Writes a chart and checks the file region by region, then reads it back. The 24300 bytes are the
// header (372), slots (20160), overlays (840), reserved records (2600), names (220) and pens
// (108), so the pens start at 24192.
TEST_F(ChartRecordsTest, StateBlockHasItsSizeMarkerAndKeepsThePenReference)
{
    auto chart = MakeChart('s');
    ChartStateRecords* c = StateRecords(chart.get());
    const uint32_t uRef = c->header.uPenBlockRef;
    std::string s = WriteState(chart.get());
    ASSERT_EQ(24300u, s.size());
    // The marker stands at byte 280 of the stored header, which is why the comparison of the
    // header with memory further down ends at 280.
    EXPECT_EQ(0xFEEDBEEFu, U32(s, 280));
    EXPECT_EQ(uRef, c->header.uPenBlockRef) << "the chart's own header must get its pen reference back";
    // The main series is this run's and goes as zeros; everything else of the header, the slots
    // and the pens as they stand.
    EXPECT_EQ(std::string(sizeof c->header.mainSeries, '\0'), s.substr(0, sizeof c->header.mainSeries));
    EXPECT_EQ(0, memcmp(s.data() + sizeof c->header.mainSeries,
                        reinterpret_cast<const char*>(chart.get()) + sizeof c->header.mainSeries,
                        280 - sizeof c->header.mainSeries));
    EXPECT_EQ(0, memcmp(s.data() + 372, c->slots, sizeof c->slots));
    EXPECT_EQ(0, memcmp(s.data() + 24192, &c->pens, 108));
    // The reserved table goes without its run-time references.
    for (int i = 0; i < kChartReservedRecords; i++) {
        // Reserved records are 52 bytes long with the reference in their last four. Record 1
        // starts at 21372 + 52 = 21424, so its reference is at 21472. The first byte is checked as
        // well, to show that the rest of the record is not blanked.
        size_t off = 372 + 20160 + 840 + 52 * i;
        EXPECT_EQ(0u, U32(s, off + 48)) << i;
        EXPECT_EQ('s', s[off]) << i;
    }

    // A layout reader takes it back whole, pen block included, pointing at its own copy.
    FILE* f = fopen("state.bin", "rb");
    ASSERT_TRUE(f != nullptr);
    // Clearing the target first means that matching bytes afterwards must have come from the file.
    memset(&g_PendingChartState, 0, sizeof g_PendingChartState);
    ASSERT_TRUE(ReadChartStateParts(f));
    fclose(f);
    const ChartStateRecords* r = StateRecords(&g_PendingChartState);
    // The stored value cannot be used as an address in a later run, so the reader has to set the
    // reference to the pens inside the block it has just filled.
    EXPECT_EQ((uint32_t)(UINT_PTR)&r->pens, r->header.uPenBlockRef);
    EXPECT_EQ(0, memcmp(&r->pens, &c->pens, 108));
    EXPECT_EQ(0, memcmp(r->slots, c->slots, sizeof c->slots));
}

// Name i is stored at names + 20 * i, and nInUse of overlay i decides whether it is written or
// left as zeros. Saving a chart also empties the overlays and names held in g_ChartDefaults.
TEST_F(ChartRecordsTest, OverlayNamesFollowTheOverlaysInUseAndTheDefaultsEndEmpty)
{
    auto chart = MakeChart('n');
    ChartStateRecords* c = StateRecords(chart.get());
    memset(&c->names, 0, sizeof c->names);
    c->overlays[0].nInUse = 1;
    c->overlays[3].nInUse = 1;
    strcpy(c->names.aszNames[0], "IBM");
    strcpy(c->names.aszNames[1], "STALE");          // no overlay 1: not written
    // This fills all 20 bytes and leaves no terminator, so the writer has to end the text itself:
    // T gives way to the zero byte and 19 characters remain.
    memcpy(c->names.aszNames[3], "ABCDEFGHIJKLMNOPQRST", 20); // 20 characters, no end
    memcpy(c->names.abTail, "tail bytes as stored", 20);
    // Overlay 5 is in use in the defaults but not in the chart. The zeros expected at names + 100
    // show that the names come from the chart, and the loop at the end shows that the defaults
    // were cleared.
    g_ChartDefaults.overlays[5].nInUse = 1;
    strcpy(g_ChartDefaults.names.aszNames[5], "OLD");

    std::string s = WriteState(chart.get());
    ASSERT_EQ(24300u, s.size());
    const char* names = s.data() + 372 + 20160 + 840 + 2600;
    EXPECT_STREQ("IBM", names);
    EXPECT_EQ(std::string(20, '\0'), std::string(names + 20, 20));
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", names + 60) << "a name keeps at most 19 characters";
    EXPECT_EQ(std::string(20, '\0'), std::string(names + 100, 20));
    EXPECT_EQ("tail bytes as stored", std::string(names + 200, 20));
    for (int i = 0; i < kChartOverlays; i++) {
        EXPECT_EQ(0, g_ChartDefaults.overlays[i].nInUse) << i;
        EXPECT_EQ('\0', g_ChartDefaults.names.aszNames[i][0]) << i;
    }
}

// A refused write must not leave part of a state behind: another view kind and a null chart both
// return false with the file still empty.
TEST_F(ChartRecordsTest, OnlyChartViewsWriteAState)
{
    auto chart = MakeChart('x');
    FILE* f = fopen("state.bin", "wb");
    ASSERT_TRUE(f != nullptr);
    EXPECT_FALSE(WriteChartState(11, chart.get(), f));
    EXPECT_FALSE(WriteChartState(10, nullptr, f));
    fclose(f);
    EXPECT_EQ("", kdtest::ReadWholeFile("state.bin"));
}

// Saves a chart as the defaults, wipes the globals and loads them again. Chart.def holds the
// header up to 372, the properties up to 516, the slots up to 20676 and the pens up to 20784.
TEST_F(ChartRecordsTest, ChartDefRoundTripLeavesSlotSeventyAlone)
{
    auto chart = MakeChart('d');
    ChartStateRecords* c = StateRecords(chart.get());
    for (int i = 0; i < kChartStoredSlots; i++) {
        // The index as study number exposes slots that are shifted or swapped. The nonzero result
        // reference is there so that the zero expected after the load proves it was cleared.
        c->slots[i].nStudy = i;
        c->slots[i].uResultRef = 0x1234;
    }
    // The chart's own pens are filled with 'd', so finding 0x77 in the file shows that the saved
    // pens come from the registered buffer and not from the chart.
    memset(pens_, 0x77, sizeof pens_);
    ASSERT_EQ(0, SaveChartDefaults(chart.get()));
    std::string file = dir_->Read("Chart.def");
    ASSERT_EQ((size_t)kChartDefFullBytes, file.size());
    EXPECT_EQ(20784u, file.size());
    // No temporary file may be left next to Chart.def once the save has succeeded.
    EXPECT_FALSE(dir_->Exists("Chart.def.tmp"));
    EXPECT_EQ(0, memcmp(header_, &c->header, 372)) << "the chart's header becomes the default";
    EXPECT_EQ(0, memcmp(file.data() + 372, c->header.abProperties, 144));
    EXPECT_EQ(0, memcmp(file.data() + 20676, pens_, 108));

    memset(&g_ChartDefaults, 0, sizeof g_ChartDefaults);
    // A value the file cannot contain: if it is still there after the load, slot 70 was neither
    // overwritten nor cleared.
    g_ChartDefaults.slots[70].nStudy = 4242;
    memset(pens_, 0, sizeof pens_);
    ASSERT_TRUE(LoadChartDefaults());
    EXPECT_EQ(0, memcmp(g_ChartDefaults.abProperties, c->header.abProperties, 144));
    for (int i = 0; i < kChartStoredSlots; i++) {
        EXPECT_EQ(i, g_ChartDefaults.slots[i].nStudy);
        EXPECT_EQ(0u, g_ChartDefaults.slots[i].uResultRef) << "run-time references do not survive a load";
    }
    EXPECT_EQ(4242, g_ChartDefaults.slots[70].nStudy) << "the 71st slot is never stored";
    EXPECT_EQ(0u, g_ChartDefaults.fileHeader.uPenBlockRef);
    EXPECT_EQ(0, memcmp(&g_ChartDefaults.fileHeader.nPeriod, &c->header.nPeriod, 4));
    BYTE want[108];
    memset(want, 0x77, sizeof want);
    EXPECT_EQ(0, memcmp(pens_, want, 108));
}

// Loads files cut at the edges of the layout. Up to 20675 bytes nothing is applied; from 20676,
// where the slots end, the header, properties and slots count; the pens are taken at the full
// 20784. Bytes beyond that are ignored.
TEST_F(ChartRecordsTest, PartReadChartDefChangesNothingOrKeepsThePens)
{
    std::string whole(kChartDefFullBytes, '\x42');
    struct Case {
        size_t n;
        bool bApplied, bPens;
    } cases[] = {
        {0, false, false},        {371, false, false},     {372 + 144, false, false},
        {20675, false, false},    {20676, true, false},    {20676 + 50, true, false},
        {20784, true, true},      {20784 + 9, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        // Both targets are reset for each length, since an earlier case may have filled them and
        // would hide a load that did nothing.
        memset(&g_ChartDefaults, 0, sizeof g_ChartDefaults);
        memset(pens_, 0x5A, sizeof pens_);
        std::string bytes = whole.substr(0, std::min(k.n, whole.size()));
        if (k.n > whole.size()) bytes += std::string(k.n - whole.size(), '\x42');
        ASSERT_TRUE(dir_->Write("Chart.def", bytes));
        EXPECT_EQ(k.bApplied, LoadChartDefaults());
        EXPECT_EQ(k.bApplied ? 0x42 : 0, g_ChartDefaults.abProperties[0]);
        // Slot 69 is the last one stored, so its value shows that the load reached the end of the
        // slots. With all bytes 0x42, the integer reads 0x42424242.
        EXPECT_EQ(k.bApplied ? 0x42424242 : 0, g_ChartDefaults.slots[69].nStudy);
        EXPECT_EQ(k.bPens ? 0x42 : 0x5A, pens_[107]);
    }
    DeleteFileA("Chart.def");
    EXPECT_FALSE(LoadChartDefaults()) << "a missing file";
}

TEST_F(ChartRecordsTest, ChartDefThatCannotBeWrittenKeepsTheOldFile)
{
    auto chart = MakeChart('w');
    ASSERT_TRUE(dir_->Write("Chart.def", "old"));
    // Windows refuses to replace or delete a read-only file, which makes the save fail. The
    // attribute is taken off again afterwards, so that it does not stand in the way of removing
    // the folder.
    SetFileAttributesA("Chart.def", FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(-1, SaveChartDefaults(chart.get()));
    SetFileAttributesA("Chart.def", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ("old", dir_->Read("Chart.def"));
    EXPECT_EQ(-1, SaveChartDefaults(nullptr));
}

// ---- live bars

struct Day {
    int y, m, d;
};
// Turns a yyyymmdd date into the day number that bars and quotes carry. Consecutive dates give
// consecutive numbers, so tests can write d + 1 for the next day.
uint32_t DayOf(int nDate)
{
    ChartBar b = {};
    EXPECT_EQ(1, ParseChartDateTime(&b, nDate, 0));
    return b.uDate;
}

// Builds a quote whose day figures (open 20, high 30, low 10) differ from the usual trade prices,
// so a bar shows which of them it was built from. The 17 seconds reveal whether a bar time keeps
// its seconds.
LiveQuote Trade(uint32_t uDay, int h, int m, float fLast, float fSize = 100)
{
    LiveQuote q;
    q.uDay = uDay;
    q.nHour = h;
    q.nMinute = m;
    q.nSecond = 17;
    q.fLast = fLast;
    q.fOpen = 20;
    q.fHigh = 30;
    q.fLow = 10;
    q.fSize = fSize;
    return q;
}

ChartHeader Header(int nPeriod, int nBarSize = 0)
{
    ChartHeader h;
    memset(&h, 0, sizeof h);
    h.nPeriod = nPeriod;
    h.nBarSize = nBarSize;
    return h;
}

// Owns the bars that ApplyChartTrade allocates and frees them when the test ends, also after a
// failed assertion. Element 0 of pBars holds the count in uDate, so real bars run from 1 to
// Count(). Do not copy a holder: both copies would free the same block.
struct SeriesHolder {
    LiveSeries s;
    ~SeriesHolder() { VfmFreeBars(s.pBars); }
    int Count() const { return LiveBarCount(s); }
    const ChartBar& Bar(int i) const { return s.pBars[i]; }
};

// Years run from 1900 to 2099, and times are hhmm numbers that must be real clock times: 960 would
// be minute 60 and is refused, as is 2400, while 0 is midnight.
TEST(ChartDateTime, Bounds)
{
    struct Case {
        int nDate, nTime, nOk;
    } cases[] = {
        {18999999, 930, 0}, {19000000, 930, 0} /* no day 0 */, {19000101, 930, 1}, {21000000, 0, 0},
        {21001231, 0, 0},   {20261218, 2400, 0}, {20261218, 2359, 1}, {20261218, 960, 0},
        {20261218, -1, 0},  {20261218, 0, 1},    {20261332, 930, 0},
    };
    for (const Case& c : cases) {
        ChartBar b = {};
        EXPECT_EQ(c.nOk, ParseChartDateTime(&b, c.nDate, c.nTime)) << c.nDate << " " << c.nTime;
        if (c.nOk) {
            EXPECT_EQ(PackBarTime(c.nTime / 100, c.nTime % 100, 0), b.uTime);
        }
    }
    ChartBar a = {}, b = {};
    ParseChartDateTime(&a, 20261218, 930);
    ParseChartDateTime(&b, 20261219, 930);
    EXPECT_EQ(1u, b.uDate - a.uDate);
    ChartBar c = a;
    c.uTime = PackBarTime(10, 0, 0);
    EXPECT_EQ(-1, CompareBarTime(&a, &b, 100));
    EXPECT_EQ(1, CompareBarTime(&b, &a, 104));
    // With 100 the comparison looks at the date alone, so 9:30 and 10:00 on one day are equal.
    // With 104 the time decides between bars of the same day.
    EXPECT_EQ(0, CompareBarTime(&a, &c, 100));
    EXPECT_EQ(-1, CompareBarTime(&a, &c, 104));
    EXPECT_EQ(1, CompareBarTime(&c, &a, 104));
}

TEST_F(ChartRecordsTest, DailyChartStartsABarOnANewTradingDate)
{
    const uint32_t d1 = DayOf(20261217), d2 = DayOf(20261218);
    ChartHeader h = Header(CHART_PERIOD_DAILY);
    SeriesHolder s;
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d1, 10, 0, 50)));
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d1, 11, 0, 52)));
    ASSERT_EQ(1, s.Count());
    // The bar is built from the trades, 50 and then 52, and not from the quote's day open of 20 or
    // high of 30. The volume adds up the two sizes of 100.
    EXPECT_EQ(50, s.Bar(1).fOpen);
    EXPECT_EQ(52, s.Bar(1).fHigh);
    EXPECT_EQ(200, s.Bar(1).fVolume);
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d2, 9, 45, 49)));
    ASSERT_EQ(2, s.Count());
    EXPECT_EQ(d2, s.Bar(2).uDate);
    EXPECT_EQ(49, s.Bar(2).fOpen);
    EXPECT_EQ(49, s.Bar(2).fLow);
    EXPECT_EQ(49, s.Bar(2).fClose);
    EXPECT_EQ(52, s.Bar(1).fClose) << "the old day's bar stays as it was";

    // A weekly chart amends its newest bar on a new day.
    ChartHeader w = Header(CHART_PERIOD_WEEKLY);
    SeriesHolder t;
    ApplyChartTrade(w, &t.s, Trade(d1, 10, 0, 50));
    ApplyChartTrade(w, &t.s, Trade(d2, 10, 0, 55));
    EXPECT_EQ(1, t.Count());
    EXPECT_EQ(55, t.Bar(1).fHigh);
}

// The bar time is the trade's minute rounded down to the bar size, with the seconds dropped: 9:37
// and 9:39 both belong to 9:35, and 9:41 opens the 9:40 bar. Later trades in a slot amend its bar.
TEST_F(ChartRecordsTest, FiveMinuteChartFillsTheSlotOfEachUpdate)
{
    const uint32_t d = DayOf(20261218);
    ChartHeader h = Header(CHART_PERIOD_INTRADAY, 5);
    SeriesHolder s;
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 9, 37, 10)));
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 9, 39, 12)));
    ASSERT_EQ(1, s.Count());
    EXPECT_EQ(PackBarTime(9, 35, 0), s.Bar(1).uTime);
    EXPECT_EQ(10, s.Bar(1).fOpen);
    EXPECT_EQ(12, s.Bar(1).fHigh);
    EXPECT_EQ(10, s.Bar(1).fLow);
    EXPECT_EQ(12, s.Bar(1).fClose);
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 9, 41, 11)));
    ASSERT_EQ(2, s.Count());
    EXPECT_EQ(PackBarTime(9, 40, 0), s.Bar(2).uTime);
    EXPECT_EQ(11, s.Bar(2).fOpen);
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 9, 44, 9)));
    EXPECT_EQ(2, s.Count());
    EXPECT_EQ(9, s.Bar(2).fLow);
    EXPECT_EQ(200, s.Bar(2).fVolume);
    // The next day's first trade starts a bar even at an earlier slot.
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d + 1, 9, 31, 13)));
    EXPECT_EQ(3, s.Count());
    EXPECT_EQ(PackBarTime(9, 30, 0), s.Bar(3).uTime);
}

// Two things mark a trade as outside the session: its time, here 16:30, or the caller's flag,
// which counts even at 10:00. Without nPrePost such a trade returns false and adds no bar.
TEST_F(ChartRecordsTest, TradesOutsideTheSessionNeedPreAndPostMarket)
{
    const uint32_t d = DayOf(20261218);
    ChartHeader h = Header(CHART_PERIOD_INTRADAY, 1);
    SeriesHolder s;
    EXPECT_FALSE(ApplyChartTrade(h, &s.s, Trade(d, 16, 30, 10)));
    EXPECT_FALSE(ApplyChartTrade(h, &s.s, Trade(d, 10, 0, 10), true)) << "an extended-hours quote";
    EXPECT_EQ(0, s.Count());
    h.nPrePost = 1;
    EXPECT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 16, 30, 10)));
    EXPECT_EQ(1, s.Count());
    EXPECT_EQ(PackBarTime(16, 30, 0), s.Bar(1).uTime);
    // A bid/ask chart takes no trades.
    EXPECT_FALSE(ApplyChartTrade(Header(CHART_PERIOD_BIDASK), &s.s, Trade(d, 10, 0, 10)));
}

TEST_F(ChartRecordsTest, TickChartAddsABarPerTradeFromTheBidAndAsk)
{
    const uint32_t d = DayOf(20261218);
    ChartHeader h = Header(CHART_PERIOD_TICK, 1);
    SeriesHolder s;
    LiveQuote q = Trade(d, 10, 1, 20);
    q.fBid = 19.5f;
    q.fAsk = 20.5f;
    // Two hundred trades with the same time and price must still give 200 bars, which also makes
    // the series grow well beyond its first bars. The volume of bar 137 shows that sizes are not
    // summed.
    for (int i = 0; i < 200; i++) ASSERT_TRUE(ApplyChartTrade(h, &s.s, q));
    ASSERT_EQ(200, s.Count());
    EXPECT_EQ(19.5f, s.Bar(200).fLow);
    EXPECT_EQ(20.5f, s.Bar(200).fHigh);
    EXPECT_EQ(20, s.Bar(200).fOpen);
    EXPECT_EQ(PackBarTime(10, 1, 17), s.Bar(200).uTime) << "ticks keep their seconds";
    EXPECT_EQ(100, s.Bar(137).fVolume);
    // Without a bid and ask, the low and high fall back to the trade price instead of dropping to
    // zero.
    q.fBid = q.fAsk = 0;
    ApplyChartTrade(h, &s.s, q);
    EXPECT_EQ(20, s.Bar(201).fLow);
    EXPECT_EQ(20, s.Bar(201).fHigh);
}

// With bScaling 2 a bar holds the percent change from fBase. The first trade sets the base to 50,
// so 55 becomes (55 - 50) / 50 * 100 = 10 and 45 becomes -10.
TEST_F(ChartRecordsTest, PercentScalingMeasuresFromTheFirstPrice)
{
    const uint32_t d = DayOf(20261218);
    ChartHeader h = Header(CHART_PERIOD_INTRADAY, 5);
    h.bScaling = 2;
    SeriesHolder s;
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 10, 0, 50)));
    EXPECT_EQ(50, s.s.fBase);
    EXPECT_FLOAT_EQ(0, s.Bar(1).fClose);
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 10, 1, 55)));
    EXPECT_FLOAT_EQ(10, s.Bar(1).fClose);
    EXPECT_FLOAT_EQ(10, s.Bar(1).fHigh);
    ASSERT_TRUE(ApplyChartTrade(h, &s.s, Trade(d, 10, 6, 45)));
    EXPECT_FLOAT_EQ(-10, s.Bar(2).fClose);
    EXPECT_FLOAT_EQ(-10, s.Bar(2).fLow);
    // A daily percent chart takes the day's open, high and low against the base.
    ChartHeader dh = Header(CHART_PERIOD_DAILY);
    dh.bScaling = 2;
    SeriesHolder t;
    // A base that is already set is kept. Against 20, the trade at 25 gives 25 percent, and the
    // day's open 20, high 30 and low 10 give 0, 50 and -50.
    t.s.fBase = 20;
    ASSERT_TRUE(ApplyChartTrade(dh, &t.s, Trade(d, 10, 0, 25)));
    EXPECT_FLOAT_EQ(25, t.Bar(1).fClose);
    EXPECT_FLOAT_EQ(0, t.Bar(1).fOpen);
    EXPECT_FLOAT_EQ(50, t.Bar(1).fHigh);
    EXPECT_FLOAT_EQ(-50, t.Bar(1).fLow);
}

// With smoothing on, a study may be recomputed over its newest bars alone. The 20 expected here
// equals the parameters 10 + 3 + 2 plus five, and it is capped at the bars there are, so 15 bars
// give 15. Studies 2, 62 and 37 take the whole series regardless.
TEST_F(ChartRecordsTest, PartialRecomputeOnlyWithSmoothing)
{
    ChartStudySlot slot;
    memset(&slot, 0, sizeof slot);
    slot.anParam[0] = 10;
    slot.anParam[1] = 3;
    slot.anParam[2] = 2;
    struct Case {
        bool bSmooth;
        int nStudy, nBars, nWant;
    } cases[] = {
        {false, 1, 500, 500}, {true, 1, 500, 20}, {true, 1, 20, 20}, {true, 1, 15, 15},
        {true, 2, 500, 500},  {true, 62, 500, 500}, {true, 37, 500, 500}, {true, 4, 500, 20},
    };
    for (const Case& c : cases) {
        g_bChartSmoothing = c.bSmooth;
        slot.nStudy = c.nStudy;
        EXPECT_EQ(c.nWant, StudyRecalcBars(slot, c.nBars)) << c.bSmooth << " " << c.nStudy << " " << c.nBars;
    }
}

// Computes the same average twice, over all 300 bars and then over the newest 15, and compares the
// ends. A moving average needs ten bars before it is full, so the short run agrees with the long
// one from its tenth bar on.
TEST_F(ChartRecordsTest, RecalcOverTheNewestBarsMatchesTheWholeSeriesAtTheEnd)
{
    const int n = 300;
    ChartBar* p = VfmAllocBars(n + 2);
    p[0].uDate = n;
    for (int i = 1; i <= n; i++) {
        // The remainders make the closes uneven but repeatable, so an average taken over the wrong
        // bars would not match by chance as it could with a flat series.
        float c = 50 + (float)((i * 37) % 23) - (float)((i * 11) % 7);
        p[i] = ChartBar{(uint32_t)i, 0, c, c + 1, c - 1, c, 100.0f + i, 0};
    }
    ChartStudySlot slots[2];
    memset(slots, 0, sizeof slots);
    // The 7s mark elements that the short run does not touch.
    std::vector<StudyOutput> full((size_t)n + 2), partial((size_t)n + 2, StudyOutput{7, 7, 7, 7});
    for (ChartStudySlot& s : slots) {
        s.nInUse = 1;
        s.nStudy = 0;           // moving average of the close
        s.nPriceField = 3;
        s.anParam[0] = 10;
    }
    // The slot keeps the address of its output array, so neither vector may be resized between
    // here and the last recalculation.
    slots[0].uResultRef = (uint32_t)(UINT_PTR)full.data();
    slots[1].uResultRef = (uint32_t)(UINT_PTR)partial.data();
    // Bar 285 lies directly before the short run's window of 286 to 300, where element 0 would be
    // if the window were handled as a series of its own. It must come out unchanged, as must the
    // count in p[0].
    const ChartBar before = p[n - 15];

    RecalcChartStudies(nullptr, &slots[0], 1, p, "IBM");
    // The order matters: the first call has to run with smoothing off to cover the whole series.
    g_bChartSmoothing = true;
    RecalcChartStudies(nullptr, &slots[1], 1, p, "IBM");
    EXPECT_EQ(0, memcmp(&before, &p[n - 15], sizeof before)) << "the bars are as they were";
    EXPECT_EQ((uint32_t)n, p[0].uDate);
    // Ten plus five bars computed: the newest six have a full average and match the whole series.
    for (int i = n - 5; i <= n; i++) EXPECT_FLOAT_EQ(full[i].main, partial[i].main) << i;
    EXPECT_EQ(7, partial[n - 15].main) << "older elements stay";
    EXPECT_FLOAT_EQ(full[n].main, partial[n].main);
    VfmFreeBars(p);
}

// Thirty quiet bars around 20, then one that spikes.
ChartBar* QuietBars(int n)
{
    // Closes step through 20.1, 20.2 and 20.0 with highs and lows 0.1 away, which gives a narrow
    // band. No spike is put in here; callers plant their own in the bars returned. The caller
    // frees the block.
    ChartBar* p = VfmAllocBars(n + 2);
    p[0].uDate = n;
    for (int i = 1; i <= n; i++) {
        float c = 20 + (i % 3) * 0.1f;
        p[i] = ChartBar{(uint32_t)i, 0, c, c + 0.1f, c - 0.1f, c, 100, 0};
    }
    return p;
}

// Runs the same bars with smoothing off and then on. Clamping pulls an outlying price to the band,
// but the high must not end up below the bar's open or close.
TEST_F(ChartRecordsTest, SpikesAreClampedToTheBandOnlyWithSmoothing)
{
    const int n = 30;
    ChartBar* p = QuietBars(n);
    p[20].fHigh = 40;   // the close stays quiet: the spike is in the high alone
    p[25].fLow = 2;
    p[25].fOpen = 3;
    SmoothBarSpikes(p, 6, "IBM");
    EXPECT_EQ(40, p[20].fHigh) << "smoothing off leaves the bars";

    g_bChartSmoothing = true;
    // Taken as a whole bar, so that the comparison below catches a change to any of its fields.
    ChartBar quiet = p[10];
    SmoothBarSpikes(p, 6, "IBM");
    EXPECT_LT(p[20].fHigh, 21);
    EXPECT_GE(p[20].fHigh, p[20].fClose);
    EXPECT_GE(p[20].fHigh, p[20].fOpen);
    EXPECT_GT(p[25].fLow, 19);
    // The open of 3 lay below the band together with the low of 2. Both must move, or the bar
    // would open below its own low.
    EXPECT_EQ(p[25].fLow, p[25].fOpen) << "the open is raised to the band";
    EXPECT_EQ(0, memcmp(&quiet, &p[10], sizeof quiet)) << "a quiet bar stays";

    // Live: the bar finished when a new one starts.
    LiveSeries s;
    // From here the series holds the bars, and starting a new bar can replace the block, so the
    // code goes on with s.pBars and frees that instead of p.
    s.pBars = p;
    p[n].fHigh = 45;
    LiveQuote q = Trade(99, 10, 0, 20);
    ASSERT_TRUE(StartNewChartBar(&s, q, false, false));
    EXPECT_LT(s.pBars[n].fHigh, 21);
    EXPECT_EQ(n + 1, LiveBarCount(s));
    // A new bar starts with its high and low at opposite extremes, so the first price applied
    // replaces both without a special case.
    EXPECT_EQ(-FLT_MAX, s.pBars[n + 1].fHigh);
    EXPECT_EQ(FLT_MAX, s.pBars[n + 1].fLow);
    VfmFreeBars(s.pBars);

    // Too few bars for a download's smoothing.
    ChartBar* few = QuietBars(6);
    few[6].fHigh = 99;
    SmoothBarSpikes(few, 6, "IBM");
    EXPECT_EQ(99, few[6].fHigh);
    VfmFreeBars(few);
}

// ---- cached series

int g_nLoaderBars = 80;
std::vector<std::string> g_Requests;
// Stands in for the stored history. The close equals the bar's index, so a test can tell which
// bars were kept, and dates start one day after January 1: bar 9 is January 10. The count is
// limited to what the caller can take.
ChartBar* LoadBars(const char*, int, int, int nMax)
{
    int n = std::min(g_nLoaderBars, nMax);
    ChartBar* p = VfmAllocBars(n + 2);
    p[0].uDate = n;
    uint32_t d0 = DayOf(20260101);
    for (int i = 1; i <= n; i++) p[i] = ChartBar{d0 + i, 0, 10, 11, 9, (float)i, 5, 0};
    return p;
}
void RequestHistory(const char* psz, int nPeriod) { g_Requests.push_back(std::string(psz) + "/" + std::to_string(nPeriod)); }

// Covers the cache from loading to live updates: a request is met only if enough bars are held, an
// entry keeps the newest bars or a date range, and trades of its own symbol move it on.
TEST_F(ChartRecordsTest, CachedSeriesNeedsTheBarsAskedFor)
{
    g_pfnLoadCachedSeries = LoadBars;
    g_pfnRequestChartHistory = RequestHistory;
    g_Requests.clear();
    g_nLoaderBars = 80;
    EXPECT_EQ(nullptr, GetCachedSeries("IBM", 100, 100, 0, 0, 0, 0, 0, 0)) << "100 bars asked, 80 held";
    ChartCacheEntry* e = GetCachedSeries("IBM", 100, 50, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(2, e->nState);
    EXPECT_EQ(570, e->nOrigin);
    ASSERT_EQ(50u, e->series.pBars[0].uDate);
    EXPECT_EQ(31, e->series.pBars[1].fClose) << "the newest 50 are kept";
    EXPECT_EQ(80, e->series.pBars[50].fClose);
    // The same request gives back the same entry and does not build a second one.
    EXPECT_EQ(e, GetCachedSeries("IBM", 100, 50, 0, 0, 0, 0, 0, 0));
    // Having 80 bars when 100 are asked for is a refusal but does not ask for history. A loader
    // that finds a single bar does, as the next case shows.
    EXPECT_TRUE(g_Requests.empty());

    g_nLoaderBars = 1;
    EXPECT_EQ(nullptr, GetCachedSeries("MSFT", 100, 10, 0, 0, 0, 0, 0, 0));
    ASSERT_EQ(1u, g_Requests.size());
    EXPECT_EQ("MSFT/100", g_Requests[0]);

    g_nLoaderBars = 80;
    int nBefore = CachedSeriesCount();
    // The first range has a start date before 1900 and the second a start time of 2400, which
    // ParseChartDateTime refuses as well.
    EXPECT_EQ(nullptr, GetCachedSeries("IBM", 100, 1, 0, 0, 18999999, 0, 20260301, 0));
    EXPECT_EQ(nullptr, GetCachedSeries("IBM", 100, 1, 0, 0, 20260110, 2400, 20260301, 0));
    EXPECT_EQ(nBefore, CachedSeriesCount()) << "a refused range keeps no entry";
    // A dated range keeps its days only: Jan 10 to Jan 19 are bars 9 to 18.
    e = GetCachedSeries("IBM", 100, 5, 0, 0, 20260110, 0, 20260119, 0);
    ASSERT_NE(nullptr, e);
    ASSERT_EQ(10u, e->series.pBars[0].uDate);
    EXPECT_EQ(9, e->series.pBars[1].fClose);
    EXPECT_EQ(nullptr, GetCachedSeries("IBM", 100, 10, 0, 0, 20260110, 0, 20260118, 0)) << "9 bars in range";
    EXPECT_EQ(nullptr, GetCachedSeries("IBM", 100, 1, 0, 0, 20270110, 0, 20270119, 0)) << "after the newest bar";

    // A new trading day pushes a bar and drops the oldest.
    ChartCacheEntry* u = GetCachedSeries("IBM", 100, 50, 0, 0, 0, 0, 0, 0);
    uint32_t newest = u->series.pBars[50].uDate;
    LiveQuote q = Trade(newest + 1, 11, 0, 77, 40);
    UpdateCachedSeries(u, "MSFT", q);
    EXPECT_EQ(newest, u->series.pBars[50].uDate) << "another symbol's update";
    UpdateCachedSeries(u, "IBM", q);
    // The length stays at 50: the new day goes in at the end and the others move down one place,
    // so bar 1 now has the close 32 where it had 31.
    ASSERT_EQ(50u, u->series.pBars[0].uDate);
    EXPECT_EQ(newest + 1, u->series.pBars[50].uDate);
    EXPECT_EQ(77, u->series.pBars[50].fClose);
    EXPECT_EQ(77, u->series.pBars[50].fOpen);
    EXPECT_EQ(40, u->series.pBars[50].fVolume);
    EXPECT_EQ(32, u->series.pBars[1].fClose);
    // The hooks are global and TearDown does not reset them, so they are taken out here before
    // another test can call them.
    g_pfnLoadCachedSeries = nullptr;
    g_pfnRequestChartHistory = nullptr;
}

} // namespace
