// The mini-chart series of the quote pages' cells: live prices and volumes moving the 30-minute
// series on, the message 48 reply stored into the symbol's tables, and replies the server got
// wrong refused without touching any table.
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/ChartRecords.h"
#include "charts/HistoryFiles.h"
#include "charts/MiniChartSeries.h"
#include "charts/VfmBars.h"
#include "feed/Feed.h"
#include "support/WinTest.h"
#include "toolkit/VfmFile.h"

namespace {

class MiniChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The symbol table is global, so it is emptied before it is set up; the mini-chart series
        // then start without points.
        FreeSymbolTable();
        ASSERT_EQ(0, InitSymbolTable());
        nIbm_ = AddSymbol("IBM", 0);
        nMsft_ = AddSymbol("MSFT", 0);
        ASSERT_GT(nIbm_, 0);
        ASSERT_GT(nMsft_, 0);
    }
    void TearDown() override { FreeSymbolTable(); }
    // Returns a reference into the live table, not a copy. A test can take it once and see later
    // updates through it. The pointer is followed unchecked, so the index must be a valid one.
    MiniChartSeries& Price(int n) { return *MiniChartSeriesOf(kMiniChartPrice, n); }
    MiniChartSeries& Volume(int n) { return *MiniChartSeriesOf(kMiniChartVolume, n); }
    MiniChartSeries& Daily(int n) { return *MiniChartSeriesOf(kMiniChartDaily, n); }
    int nIbm_ = 0, nMsft_ = 0;
};

// Minutes since midnight, the key of the price and volume points: 10:15 is 615.
int Minute(int h, int m) { return h * 60 + m; }

struct Pt {
    int h, m;
    float price, volume;
};

// A reply frame as the pump hands it over: the header, then the server's fields.
std::string Reply(int nIndex, int nKind, int nCount, const std::vector<Pt>& pts)
{
    // An 80-byte head is followed by 64 bytes for each point. The count is passed apart from the
    // points so that a test can make the two disagree; the length field follows the real size,
    // less 4.
    std::string b(80 + 64 * pts.size(), '\0');
    uint16_t w[2] = {48, static_cast<uint16_t>(b.size() - 4)};
    memcpy(&b[0], w, 4);
    memcpy(&b[4], &nIndex, 4);
    memcpy(&b[56], &nKind, 4);
    memcpy(&b[76], &nCount, 4);
    for (size_t i = 0; i < pts.size(); ++i) {
        char* p = &b[80 + 64 * i];
        // Minute and hour are single bytes, the minute first.
        p[6] = static_cast<char>(pts[i].m);
        p[7] = static_cast<char>(pts[i].h);
        memcpy(p + 20, &pts[i].price, 4);
        memcpy(p + 24, &pts[i].volume, 4);
    }
    return b;
}

TEST_F(MiniChartTest, AFirstTradeFillsThirtyEqualPointsEndingAtItsMinute)
{
    ASSERT_EQ(0, UpdateMiniChartSeries(nIbm_, 101.25f, Minute(10, 15), 1));
    MiniChartSeries& s = Price(nIbm_);
    EXPECT_EQ(30, s.nPoints);
    // The 30 points are one minute apart, so a trade at 10:15 starts the series 29 minutes
    // earlier, at 9:46. Prices are kept as whole thousandths: 101.25 becomes 101250.
    EXPECT_EQ(Minute(9, 46), s.points[0].nKey);
    EXPECT_EQ(Minute(10, 15), s.points[29].nKey);
    for (const MiniChartPoint& p : s.points) EXPECT_EQ(101250, p.nValue);
    EXPECT_EQ(101250, s.nFirst) << "highest";
    EXPECT_EQ(101250, s.nSecond) << "lowest";
    EXPECT_EQ(Minute(10, 13), s.nEarliestMinute);
    EXPECT_EQ(0, Volume(nIbm_).nPoints) << "a price leaves the volume series alone";
    EXPECT_NE(0, UpdateMiniChartSeries(nIbm_, 1.0f, Minute(10, 15), 3)) << "another kind";
}

TEST_F(MiniChartTest, LaterTradesShiftRepeatOrRefillTheSeries)
{
    UpdateMiniChartSeries(nIbm_, 100.0f, Minute(10, 0), 1);
    UpdateMiniChartSeries(nIbm_, 102.0f, Minute(10, 5), 1);
    MiniChartSeries& s = Price(nIbm_);
    // The first trade covers 9:31 to 10:00. One at 10:05 moves the series on by 5, so it runs from
    // 9:36 and points 25 to 28 stand for the minutes without a trade, 10:01 to 10:04.
    EXPECT_EQ(Minute(9, 36), s.points[0].nKey) << "shifted by 5";
    for (int i = 25; i < 29; ++i) {
        EXPECT_EQ(Minute(10, 1) + (i - 25), s.points[i].nKey);
        EXPECT_EQ(100000, s.points[i].nValue) << "the gap repeats the previous value";
    }
    EXPECT_EQ(102000, s.points[29].nValue);
    EXPECT_EQ(102000, s.nFirst);
    EXPECT_EQ(100000, s.nSecond);

    UpdateMiniChartSeries(nIbm_, 99.0f, Minute(10, 5), 1);
    EXPECT_EQ(99000, s.points[29].nValue) << "a price at the same minute replaces";
    EXPECT_EQ(99000, s.nSecond);

    UpdateMiniChartSeries(nIbm_, 98.0f, Minute(10, 2), 1);
    // The point's index is its distance from the first key: 10:02 less 9:36 is 26. The time 9:00
    // lies before that key and has no point, so the call below returns a negative value and leaves
    // the bounds alone.
    EXPECT_EQ(98000, s.points[26].nValue) << "an earlier minute inside the series takes its point";
    EXPECT_EQ(98000, s.nSecond);
    EXPECT_LT(UpdateMiniChartSeries(nIbm_, 90.0f, Minute(9, 0), 1), 0) << "before the first point";
    EXPECT_EQ(98000, s.nSecond);

    UpdateMiniChartSeries(nIbm_, 105.0f, Minute(10, 50), 1);
    // A step of 45 minutes exceeds the 30 points held, so no old value can stay and the bounds
    // start again from 105000.
    EXPECT_EQ(Minute(10, 21), s.points[0].nKey) << "45 minutes on: refilled";
    for (const MiniChartPoint& p : s.points) EXPECT_EQ(105000, p.nValue);
    EXPECT_EQ(105000, s.nFirst);
    EXPECT_EQ(105000, s.nSecond);
}

TEST_F(MiniChartTest, BarsOfTheQuoteDayAppendedToTheHistoryStoreFeedTheSeries)
{
    kdtest::InstallDir dir;
    VfmFile* f = VfmOpen("US1.VFM");
    ASSERT_NE(nullptr, f);
    // The quote day decides which bars count: IBM's bars of day 700 match, while MSFT's bar of day
    // 700 does not match its 701.
    QBuf[nIbm_].cDate = 700;
    QBuf[nMsft_].cDate = 701;
    auto At = [](uint32_t uDate, int h, int m, float fClose, float fVolume) {
        return VfmBar{uDate, BarTimeOf(h, m), fClose, fClose, fClose, fClose, fVolume, 0};
    };
    // The day before goes into the store only; the quote day's bars reach the price and volume
    // series at their minutes.
    const VfmBar ibm[3] = {At(699, 15, 59, 90.0f, 50.0f), At(700, 10, 15, 101.0f, 300.0f),
                           At(700, 10, 16, 102.5f, 200.0f)};
    VfmAppendBars(f, "IBM.US1", ibm, 3);
    const VfmBar msft[1] = {At(700, 10, 15, 30.0f, 100.0f)};
    VfmAppendBars(f, "MSFT.US1", msft, 1);
    VfmClose(f);
    MiniChartSeries& p = Price(nIbm_);
    ASSERT_EQ(30, p.nPoints);
    // The bar of 10:15 fills the series and the one of 10:16 shifts it by one, so they end up in
    // points 28 and 29. Had the bar of day 699 been used, the lowest value would be 90000.
    EXPECT_EQ(Minute(10, 16), p.points[29].nKey);
    EXPECT_EQ(102500, p.points[29].nValue);
    EXPECT_EQ(101000, p.points[28].nValue);
    EXPECT_EQ(102500, p.nFirst) << "highest";
    EXPECT_EQ(101000, p.nSecond) << "lowest: the day before never came in";
    MiniChartSeries& v = Volume(nIbm_);
    // Volumes are stored as they are, without the factor of 1000 that prices get.
    EXPECT_EQ(300, v.points[28].nValue);
    EXPECT_EQ(200, v.points[29].nValue);
    EXPECT_EQ(0, Price(nMsft_).nPoints) << "a bar not of the symbol's quote day";
    EXPECT_EQ(0, Volume(nMsft_).nPoints);
}

// Unlike a price, which replaces its point, a volume is added: 300 + 200 = 500. The lowest stays
// 300 because the other 29 points still hold the first volume.
TEST_F(MiniChartTest, AVolumeAtTheSameMinuteAddsUpAndItsBoundsHoldTheSum)
{
    UpdateMiniChartSeries(nIbm_, 300, Minute(11, 0), 2);
    UpdateMiniChartSeries(nIbm_, 200, Minute(11, 0), 2);
    EXPECT_EQ(500, Volume(nIbm_).points[29].nValue);
    EXPECT_EQ(500, Volume(nIbm_).nFirst) << "highest follows the summed point";
    EXPECT_EQ(300, Volume(nIbm_).nSecond);
}

TEST_F(MiniChartTest, APriceOfZeroTakesTheLastPriceAtTheFeedsMinute)
{
    // Both arguments give way when the price is 0: the last price 12.5 becomes 12500, and the 9:00
    // passed in is dropped for the feed clock's 14:07.
    QBuf[nIbm_].fLast = 12.5f;
    g_FeedClock.tm_hour = 14;
    g_FeedClock.tm_min = 7;
    UpdateMiniChartSeries(nIbm_, 0, Minute(9, 0), 1);
    EXPECT_EQ(Minute(14, 7), Price(nIbm_).points[29].nKey);
    EXPECT_EQ(12500, Price(nIbm_).points[29].nValue);
}

TEST_F(MiniChartTest, DailyRepliesTakeTheSecondPointForTheFirst)
{
    StoreMiniChartHistory(Reply(nIbm_, 0, 3, {{0, 0, 10.5f, 0}, {0, 0, 11.0f, 0}, {0, 0, 9.25f, 0}}).data(), 80 + 3 * 64);
    MiniChartSeries& d = Daily(nIbm_);
    EXPECT_EQ(3, d.nPoints);
    // Daily points are keyed by their position, 0 to 2, not by a minute; the hours and minutes in
    // the reply are zero.
    EXPECT_EQ(0, d.points[0].nKey);
    EXPECT_EQ(11000, d.points[0].nValue) << "the first point carries the second's price";
    EXPECT_EQ(11000, d.points[1].nValue);
    EXPECT_EQ(2, d.points[2].nKey);
    EXPECT_EQ(9250, d.points[2].nValue);
    EXPECT_EQ(9250, d.nFirst) << "daily: lowest first";
    EXPECT_EQ(11000, d.nSecond);
    EXPECT_TRUE(g_bMiniChartsChanged);

    // One point: there is no second, so it is its own bounds.
    StoreMiniChartHistory(Reply(nMsft_, 0, 1, {{0, 0, 42.0f, 0}}).data(), 80 + 64);
    EXPECT_EQ(1, Daily(nMsft_).nPoints);
    EXPECT_EQ(42000, Daily(nMsft_).points[0].nValue);
    EXPECT_EQ(42000, Daily(nMsft_).nFirst);
    EXPECT_EQ(42000, Daily(nMsft_).nSecond);
}

TEST_F(MiniChartTest, IntradayRepliesStoreEveryPointButTheLast)
{
    // Of three points the one at 9:33 is dropped, so 9:32 becomes the newest. Price and volume are
    // both filled from the same reply.
    std::string r = Reply(nIbm_, 1, 3, {{9, 31, 20.0f, 100}, {9, 32, 21.0f, 50}, {9, 33, 22.0f, 70}});
    StoreMiniChartHistory(r.data(), static_cast<int>(r.size()));
    EXPECT_EQ(Minute(9, 32), Price(nIbm_).points[29].nKey) << "the newest point is left out";
    EXPECT_EQ(21000, Price(nIbm_).points[29].nValue);
    EXPECT_EQ(20000, Price(nIbm_).points[28].nValue);
    EXPECT_EQ(50, Volume(nIbm_).points[29].nValue);
    EXPECT_EQ(100, Volume(nIbm_).points[28].nValue);
}

// Each reply is wrong in one way; none may touch a table, and each counts as refused.
TEST_F(MiniChartTest, BadRepliesAreRefusedAndTouchNothing)
{
    // Gives the price series known content, so that a refused reply which wrote 77 over the 50
    // would be seen.
    UpdateMiniChartSeries(nIbm_, 50.0f, Minute(10, 0), 1);
    const Pt p = {10, 1, 77.0f, 5};
    std::vector<Pt> thirtyOne(31, p), two(2, p);
    // The cut shortens the size passed on, not the bytes. Two points make 80 + 128 = 208 bytes; a
    // count of 3 would need 272, and a cut of 1 leaves 207. The last case passes 70 bytes, less
    // than the head alone.
    struct Case {
        const char* what;
        std::string bytes;
        int cut;
    } cases[] = {
        {"31 points", Reply(nIbm_, 0, 31, thirtyOne), 0},
        {"count -1", Reply(nIbm_, 1, -1, two), 0},
        {"count over the bytes", Reply(nIbm_, 1, 3, two), 0},
        {"one byte short", Reply(nIbm_, 1, 2, two), 1},
        {"index 0", Reply(0, 1, 2, two), 0},
        {"index past the table", Reply(g_nSymbolCapacity + 5, 0, 2, two), 0},
        {"negative index", Reply(-3, 0, 2, two), 0},
        {"kind 2", Reply(nIbm_, 2, 2, two), 0},
        {"only a header", Reply(nIbm_, 1, 0, {}), 10},
    };
    // The three tables of the symbol are compared as raw bytes, so a change to a bound or a point
    // count shows as well as one to a point.
    std::string before;
    for (int t = 0; t < 3; ++t)
        before.append(reinterpret_cast<const char*>(MiniChartSeriesOf(t, nIbm_)), sizeof(MiniChartSeries));
    for (const Case& c : cases) {
        int nBefore = MiniChartRepliesRefused();
        // The flag is global and may still be set from an earlier test, so it is cleared before
        // each reply.
        g_bMiniChartsChanged = false;
        StoreMiniChartHistory(c.bytes.data(), static_cast<int>(c.bytes.size()) - c.cut);
        EXPECT_EQ(nBefore + 1, MiniChartRepliesRefused()) << c.what;
        EXPECT_FALSE(g_bMiniChartsChanged) << c.what;
        std::string after;
        for (int t = 0; t < 3; ++t)
            after.append(reinterpret_cast<const char*>(MiniChartSeriesOf(t, nIbm_)), sizeof(MiniChartSeries));
        EXPECT_EQ(before, after) << c.what;
    }
}

TEST_F(MiniChartTest, CallbacksAskOncePerSymbolAndKind)
{
    // Index 0 and one past the capacity return null, and the check on IBM's flags shows that
    // nothing was asked for meanwhile.
    EXPECT_EQ(nullptr, QuotePageDataCallback(0));
    EXPECT_EQ(nullptr, QuotePageDailyCallback(g_nSymbolCapacity + 1));
    EXPECT_EQ(0, QBuf[nIbm_].cMiniChartAsked);
    // The callback hands out the table itself under another type, so the layouts of
    // MiniChartSeries and WtMiniChartData have to agree.
    EXPECT_EQ(reinterpret_cast<const WtMiniChartData*>(&Daily(nIbm_)), QuotePageDailyCallback(nIbm_));
    EXPECT_EQ(kMiniChartAskedDaily, QBuf[nIbm_].cMiniChartAsked);
    QuotePageVolumeCallback(nIbm_);
    // The two kinds are separate bits: asking for volume adds the intraday bit and keeps the daily
    // one.
    EXPECT_EQ(kMiniChartAskedDaily | kMiniChartAskedIntraday, QBuf[nIbm_].cMiniChartAsked);
    EXPECT_EQ(-1, RequestSymbolHistory(nIbm_, 2));
    EXPECT_EQ(-1, RequestSymbolHistory(0, 0));
}

}  // namespace
