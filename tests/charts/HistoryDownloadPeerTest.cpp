// The history downloads end to end: the server peer plays the history streams (its own packer
// and bar encoder, tests/peers/kdpeer_history.py) on the feed slot over a real socket; the quote
// pump hands each message to the handlers, which fill the history files of a throw-away
// installation. The peer records what the program sends back (the bad-data report).
#include <winsock2.h>

#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartRecords.h"
#include "charts/ChartWindow.h"
#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "charts/MiniChartSeries.h"
#include "charts/StudyChartHooks.h"
#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmTestUtil.h"

using namespace kdtest;

namespace {

// The list outlives a test because gtest runs the tests in one process, so SetUp and the tests
// empty it before they count.
std::vector<int> g_Kinds;  // feed event kinds the subscribers heard

// The kind is not among the arguments. It is in the shared g_FeedEvent, so it is copied while the
// call lasts.
int __cdecl OnUpdate(intptr_t, int, int, int)
{
    g_Kinds.push_back(g_FeedEvent.nState);
    return 0;
}

std::string HexOf(const void* p, size_t n) { return Hex(std::string(static_cast<const char*>(p), n)); }

// One number sets the bar's prices: a close of 10 gives open 10, high 10.5 and low 9.5, so a check
// of the close is enough to tell which bar it is.
VfmBar Minute(uint32_t uDay, int nHour, int nMinute, float fClose)
{
    return VfmBar{uDay, BarTimeOf(nHour, nMinute), fClose, fClose + 0.5f, fClose - 0.5f, fClose, 100, 0};
}

// The day rises by one from bar to bar, and the prices and the volume rise with it, so a lost,
// doubled or misplaced bar shows in a byte compare. The time is 0, as these are daily bars.
std::vector<VfmBar> Days(int n, uint32_t uFirst, float fBase)
{
    std::vector<VfmBar> v;
    for (int i = 0; i < n; ++i)
        v.push_back(VfmBar{uFirst + (uint32_t)i, 0, fBase + i, fBase + i + 1.25f, fBase + i - 0.5f, fBase + i + 0.5f,
                           (float)(1000 + i), 0});
    return v;
}

// The quote table, the feed slot and the open history files are globals shared by the tests, so
// SetUp starts from an emptied state and TearDown takes down what it built.
class HistoryDownloadPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        dir_.reset(new InstallDir());
        StartLinkLayer();
        peer_.reset(new PeerControl());
        DrainQuoteQueue();
        // Ends what an earlier test may have left. The host is set before CspInit, and TearDown
        // goes the other way round: shutdown first, then the host is taken away.
        CspShutdown();
        SetFeedHost(&host_);
        CspInit(SendFramedMessage);
        g_pfnCspFirstDispatch = CspFirstDispatch;
        InstallHistoryPumpHandlers();
        ResetHistoryDownloads();
        g_bMuteRegistration = true;
        // The peer keeps counting over its whole run, so a rise above this number, and not the
        // number itself, shows that the new connection was accepted.
        int nBefore = peer_->Number("accepted plain");
        ConfigureSlot(CON_FEED, PeerPort("plain"), false, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_FEED].bConnected != 0; }));
        // Our end can report the connection before the peer has accepted it. A line played in
        // between would find no connection to send on.
        ASSERT_TRUE(PollUntil([&] { return peer_->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(peer_->Ok("wait plain"));
        g_Kinds.clear();
    }
    // gtest also calls this when an ASSERT in SetUp has failed, so it must cope with a slot that
    // was never opened and a peer that was never made. The slot stops before the queue is drained,
    // so nothing new can arrive after the drain, and the history files are closed before their
    // folder goes.
    void TearDown() override
    {
        if (g_ConPort[CON_FEED].bSocketOpen)
            StopSlot(CON_FEED);
        DrainQuoteQueue();
        CloseHistoryDbs();
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        SetFeedHost(nullptr);
        g_bMuteRegistration = false;
        peer_.reset();
        dir_.reset();
    }
    // An ASSERT in a helper leaves the helper and not the test: a command the peer refuses is
    // reported, and the test goes on to its own checks.
    void Play(const std::string& line) { ASSERT_TRUE(peer_->Ok(line)) << line; }
    // Polls and pumps until pred holds.
    bool PumpUntil(const std::function<bool()>& pred, DWORD dwMs = 20000)
    {
        DWORD dwStart = GetTickCount();
        while (!pred()) {
            // The unsigned subtraction stays right when GetTickCount wraps to 0 after about 49.7
            // days.
            if (GetTickCount() - dwStart > dwMs)
                return false;
            WsPollTick();
            PumpQuoteMessages();
            Sleep(1);
        }
        return true;
    }
    // The pump hands messages on in order: when a marker message sent after a batch has come,
    // the batch has been handled.
    bool Settle()
    {
        int nBefore = s_nMarkers;
        // The handler is a lambda without captures, so it counts in a static member. That count is
        // not reset between tests, which is why it is compared with its value before the marker
        // was sent.
        SetPumpHandler(kMarkerType, [](const char*) { ++s_nMarkers; });
        return peer_->Ok("send plain " + std::to_string(kMarkerType) + " 00") &&
               PumpUntil([&] { return s_nMarkers > nBefore; });
    }
    static const int kMarkerType = 149;  // below 151: the link layer queues it for the pump
    static int s_nMarkers;
    // Hands over a writable copy, since the literal must not be. The result is the symbol's index
    // in QBuf.
    int Add(const char* psz)
    {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", psz);
        return SubscribeSymbol(sz);
    }
    // Element 0 of a loaded series is not a bar; the bars stand at 1 to VfmBarsHeld. They are
    // copied out so that the series can be freed here and the tests hold nothing to release.
    std::vector<VfmBar> Stored(const char* pszName)
    {
        VfmBar* p = VfmLoadSeries(OpenHistoryDb(pszName), pszName);
        std::vector<VfmBar> v;
        for (uint32_t i = 1; i <= VfmBarsHeld(p); ++i)
            v.push_back(p[i]);
        VfmFreeSeries(p);
        return v;
    }
    // The information record comes with the bars, which are not needed here and are freed at once.
    HistoryInfoRec StoredInfo(const char* pszName)
    {
        HistoryInfoRec info;
        VfmBar* p = LoadHistorySeries(pszName, &info, 1);
        VfmFreeSeries(p);
        return info;
    }
    std::unique_ptr<InstallDir> dir_;
    std::unique_ptr<PeerControl> peer_;
    CHistoryFeedHost host_;
};
int HistoryDownloadPeerTest::s_nMarkers = 0;

std::string BarsHex(const std::vector<VfmBar>& v) { return HexOf(v.data(), v.size() * sizeof(VfmBar)); }

TEST_F(HistoryDownloadPeerTest, TwoInterleavedStreamsFillTheirOwnFiles)
{
    // The two series overlap in their days (739000 to 739249 and 739100 to 739229) but differ in
    // prices and length, so a block that went to the wrong stream cannot pass unseen.
    std::vector<VfmBar> a = Days(250, 739000, 20), b = Days(130, 739100, 70);
    std::vector<VfmBar> a1(a.begin(), a.begin() + 120), a2(a.begin() + 120, a.end());
    std::vector<VfmBar> b1(b.begin(), b.begin() + 60), b2(b.begin() + 60, b.end());
    // The number after "begin" is the stream. The blocks below alternate between 0 and 1, and that
    // number alone ties a block to its series.
    Play("hist plain begin 0 AAA .US1");
    Play("hist plain begin 1 #BSK .BB0");
    Play("hist plain info 0 3 AAA Alpha Inc");
    Play("hist plain info 1 12 #BSK Basket");
    Play("hist plain bars 0 50 " + BarsHex(a1));
    Play("hist plain bars 1 25 " + BarsHex(b1));
    Play("hist plain bars 0 100 " + BarsHex(a2));
    Play("hist plain bars 1 100 " + BarsHex(b2));
    Play("hist plain end 0 AAA .US1");
    Play("hist plain end 1 #BSK .BB0");
    // The files may be read only after this: Play returns when the peer has taken the line, not
    // when the program has handled the message.
    ASSERT_TRUE(Settle());
    std::vector<VfmBar> sa = Stored("AAA.US1"), sb = Stored("#BSK.BB0");
    ASSERT_EQ(a.size(), sa.size());
    ASSERT_EQ(b.size(), sb.size());
    EXPECT_EQ(0, memcmp(a.data(), sa.data(), a.size() * sizeof(VfmBar))) << "byte for byte";
    EXPECT_EQ(0, memcmp(b.data(), sb.data(), b.size() * sizeof(VfmBar)));
    EXPECT_NE(OpenHistoryDb("AAA.US1"), OpenHistoryDb("#BSK.BB0"));
    EXPECT_EQ("<missing>", vfmtest::Get(OpenHistoryDb("AAA.US1"), "#BSK.BB0")) << "neither stream wrote the other's file";
    EXPECT_EQ("<missing>", vfmtest::Get(OpenHistoryDb("#BSK.BB0"), "AAA.US1"));
    HistoryInfoRec ia = StoredInfo("AAA.US1"), ib = StoredInfo("#BSK.BB0");
    EXPECT_EQ(768u, ia.uFormat);
    EXPECT_EQ(6u, ib.uFormat);
    EXPECT_EQ(0, ia.wKind);
    EXPECT_EQ(220, ia.wLength);
    EXPECT_STREQ("AAA", ia.szSymbol);
    EXPECT_STREQ("Alpha Inc", ia.szDescription);
    EXPECT_STREQ("", HistoryDownloadName()) << "both streams ended";
}

TEST_F(HistoryDownloadPeerTest, ProgressSetsTheStreamsHistoryFlag)
{
    Add("FIRST");
    int n1 = Add("ONE"), n2 = Add("TWO"), n3 = Add("THREE");
    ASSERT_GT(n1, 0);
    std::string bars = BarsHex(Days(3, 739000, 5));
    // "count" sends message 48, which names the symbol, and "progress" sends 49, which sets the
    // flag if it names the same one. The stream in between chooses the flag: 0 gives SYMF_HISTORY,
    // 1 gives SYMF_HISTORY2.
    Play("hist plain count ONE.US1");
    Play("hist plain begin 0 ONE .US1");
    Play("hist plain info 0 0 ONE");
    Play("hist plain bars 0 100 " + bars);
    Play("hist plain end 0 ONE .US1");
    Play("hist plain progress ONE.US1");
    Play("hist plain count TWO.US1");
    Play("hist plain begin 1 TWO .US1");
    Play("hist plain info 1 0 TWO");
    Play("hist plain bars 1 100 " + bars);
    Play("hist plain end 1 TWO .US1");
    Play("hist plain progress TWO.US1");
    // 49 for another symbol than the last 48's: no flag.
    Play("hist plain count THREE.US1");
    Play("hist plain begin 0 THREE .US1");
    Play("hist plain bars 0 100 " + bars);
    Play("hist plain progress ONE.US1");
    ASSERT_TRUE(Settle());
    // Both bits are masked in, so a flag set for the wrong stream fails the check as well as a
    // missing one.
    EXPECT_EQ(SYMF_HISTORY, QBuf[n1].cSymFlags & (SYMF_HISTORY | SYMF_HISTORY2));
    EXPECT_EQ(SYMF_HISTORY2, QBuf[n2].cSymFlags & (SYMF_HISTORY | SYMF_HISTORY2));
    EXPECT_EQ(0, QBuf[n3].cSymFlags & (SYMF_HISTORY | SYMF_HISTORY2));
    EXPECT_EQ(24u, StoredInfo("ONE.US1").uFormat);
    EXPECT_EQ(3u, Stored("THREE.US1").size()) << "a series without its information record is made empty";
}

TEST_F(HistoryDownloadPeerTest, ABadBlockIsStoredAndReportedOnce)
{
    int n = Add("BADX");
    ASSERT_GT(n, 0);
    std::vector<VfmBar> v = Days(4, 739000, 10);
    // One price of one bar is bad; the other three bars are good and must be stored as well.
    v[2].fHigh = 2.0e7f;  // outside the price range
    Play("hist plain begin 0 BADX .US1");
    Play("hist plain info 0 6 BADX");
    Play("hist plain bars 0 100 " + BarsHex(v));
    ASSERT_TRUE(Settle());
    std::vector<VfmBar> s = Stored("BADX.US1");
    ASSERT_EQ(4u, s.size());
    // The open was sent as 12 and was in range. It is stored as 10000000, so the bad high changes
    // other prices of its bar too.
    EXPECT_EQ(10000000.0f, s[2].fOpen);
    // The report goes out on the slot's next ticks.
    ASSERT_TRUE(PumpUntil([&] { return peer_->Number("count plain 30") >= 1; }));
    // Exactly: stream code 2, the text with the symbol and the feed server's name from its last
    // dot (127.0.0.1), zeros after.
    std::string want(128, '\0');
    want[0] = 2;
    const char* pszText = "Invalid chart data [BADX] from feed .1";
    memcpy(&want[4], pszText, strlen(pszText));
    // substr(3) drops the "OK " in front of the peer's answer.
    EXPECT_EQ(Hex(want), peer_->Do("last plain 30").substr(3));
    Play("hist plain bars 0 100 " + BarsHex(v));
    ASSERT_TRUE(Settle());
    // That nothing is sent cannot be waited for. Twenty rounds of 5 ms give a second report time
    // to go out before the count is read.
    for (int i = 0; i < 20; ++i) {
        WsPollTick();
        Sleep(5);
    }
    EXPECT_EQ(1, peer_->Number("count plain 30")) << "once per symbol a run";
    EXPECT_EQ(1, QBuf[n].cInvalidChartReported);
}

TEST_F(HistoryDownloadPeerTest, CorrectedBarsReplaceACachedOrAStoredBar)
{
    int n = Add("FIX");
    ASSERT_GT(n, 0);
    // UnsubscribeQuote at the end repeats these arguments, so the callback does not stay
    // registered after the test.
    SubscribeQuote("FIX", 0, OnUpdate, 7, 0, n, 0);
    uint32_t uDay = 739500;
    std::vector<VfmBar> stored = {Minute(uDay, 9, 30, 10), Minute(uDay, 9, 31, 11), Minute(uDay, 9, 32, 12)};
    Play("hist plain begin 0 FIX .USI");
    Play("hist plain info 0 6 FIX");
    Play("hist plain bars 0 100 " + BarsHex(stored));
    Play("hist plain end 0 FIX .USI");
    ASSERT_TRUE(Settle());
    VfmBar live = Minute(uDay, 10, 0, 13);
    // The 10:00 bar exists only in the symbol's cached series, the 9:30 to 9:32 bars only in the
    // file. So a correction can hit the cache, the file or, with 11:00, neither.
    QBuf[n].pIntradayBars = VfmMergeBars(nullptr, "FIX.USI", &live, 1, nullptr);
    VfmFile* f = OpenHistoryDb("FIX.USI");
    std::string before = vfmtest::Get(f, "FIX.USI");
    // No match anywhere: nothing changes.
    g_Kinds.clear();
    VfmBar none = Minute(uDay, 11, 0, 99);
    Play("hist plain fix FIX " + HexOf(&none, 32));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(before, vfmtest::Get(f, "FIX.USI"));
    EXPECT_TRUE(g_Kinds.empty());
    // The cached bar.
    VfmBar c = Minute(uDay, 10, 0, 14);
    Play("hist plain fix FIX " + HexOf(&c, 32));
    ASSERT_TRUE(Settle());
    // The pointer is read from QBuf after the message was handled, and not kept from before. p[1]
    // is the first bar.
    const VfmBar* p = static_cast<const VfmBar*>(QBuf[n].pIntradayBars);
    EXPECT_EQ(14.0f, p[1].fClose);
    EXPECT_EQ(before, vfmtest::Get(f, "FIX.USI"));
    // One correction gives one event of kind 30, for a cached bar and for a stored one alike.
    ASSERT_EQ(1u, g_Kinds.size());
    EXPECT_EQ(30, g_Kinds[0]);
    // The stored bar: only its 32 bytes change.
    g_Kinds.clear();
    VfmBar s = Minute(uDay, 9, 31, 21);
    Play("hist plain fix FIX " + HexOf(&s, 32));
    ASSERT_TRUE(Settle());
    std::string after = vfmtest::Get(f, "FIX.USI");
    ASSERT_EQ(before.size(), after.size());
    // Counted back from the record's end: 32 bytes that follow the last bar, then the 9:32 bar and
    // the 9:31 bar of 32 bytes each. The corrected bar thus starts 96 bytes before the end.
    size_t at = before.size() - 32 - 2 * 32;
    EXPECT_EQ(before.substr(0, at), after.substr(0, at));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s), 32), after.substr(at, 32));
    EXPECT_EQ(before.substr(at + 32), after.substr(at + 32));
    ASSERT_EQ(1u, g_Kinds.size());
    EXPECT_EQ(30, g_Kinds[0]);
    UnsubscribeQuote("FIX", 0, OnUpdate, 7, 0, n, 0);
}

TEST_F(HistoryDownloadPeerTest, TradesWaitWhileEitherStreamDownloadsTheIntradaySeries)
{
    int n = Add("HOLD");
    ASSERT_GT(n, 0);
    uint32_t uDay = 739600;
    // A whole download first, so that the intraday series exists and the refusals below come from
    // the running stream and not from a missing series.
    Play("hist plain begin 0 HOLD .USI");
    Play("hist plain info 0 6 HOLD");
    Play("hist plain bars 0 100 " + BarsHex({Minute(uDay, 9, 30, 10)}));
    Play("hist plain end 0 HOLD .USI");
    ASSERT_TRUE(Settle());
    // A trade at 9:45 for 11, on the stored day and later than the stored 9:30 bar.
    QBuf[n].cDate = (int32_t)uDay;
    QBuf[n].t1.tm_hour = 9;
    QBuf[n].t1.tm_min = 45;
    QBuf[n].fLast = 11;
    snprintf(g_szCurrentSymbol, sizeof g_szCurrentSymbol, "HOLD");
    for (int nStream = 0; nStream < 2; ++nStream) {
        Play("hist plain begin " + std::to_string(nStream) + " HOLD .USI");
        // The "begin" must have been handled before the append is tried, or the trade would be
        // taken and the 0 below would not come.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(0, AppendIntradayBar(&QBuf[n], 0)) << "stream " << nStream;
        Play("hist plain end " + std::to_string(nStream) + " HOLD .USI");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(1, AppendIntradayBar(&QBuf[n], 0)) << "stream " << nStream;
    }
    ASSERT_NE(nullptr, QBuf[n].pIntradayBars);
    // Both appends that were taken, one per stream, fall in the minute 9:45. The second goes into
    // the bar the first one made, so there is one bar and not two.
    EXPECT_EQ(1u, VfmBarCount(static_cast<const VfmBar*>(QBuf[n].pIntradayBars)));
}

}  // namespace

// The mini-chart cells ask the server for a symbol's series once (message 48, its 76 bytes read
// by the peer's own layout), and the server's reply fills the symbol's tables; a reply the
// server got wrong is refused.
TEST_F(HistoryDownloadPeerTest, MiniChartRequestsAndRepliesCrossTheFeedSlot)
{
    Add("FIRST");
    int n = Add("MINI");
    ASSERT_GT(n, 0);
    int nBefore = peer_->Number("count plain 48");
    ASSERT_NE(nullptr, QuotePageDailyCallback(n));
    // A second call for the same cell while the reply is still out; it must not add a request.
    QuotePageDailyCallback(n);
    ASSERT_TRUE(PumpUntil([&] { return peer_->Number("count plain 48") > nBefore; }));
    char szWant[200];
    snprintf(szWant, sizeof szWant,
             "OK index=%d;kind=0;points=30;start=091E0000;end=13000000;symbol=MINI;suffix=.US1;terminated=1;zero=", n);
    EXPECT_EQ(szWant, peer_->Do("hist plain minireq"));
    // Price and volume come from the same intraday series, kind 1. The two calls make one request,
    // which with the daily one gives nBefore + 2.
    QuotePageDataCallback(n);
    QuotePageVolumeCallback(n);
    ASSERT_TRUE(PumpUntil([&] { return peer_->Number("count plain 48") >= nBefore + 2; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(nBefore + 2, peer_->Number("count plain 48")) << "each series is asked for once a run";
    snprintf(szWant, sizeof szWant,
             "OK index=%d;kind=1;points=30;start=091E0000;end=13000000;symbol=MINI;suffix=.US1;terminated=1;zero=", n);
    EXPECT_EQ(szWant, peer_->Do("hist plain minireq"));

    // A point is hour, minute, price and volume. Of the three, 9:33 is left out, so 9:32 takes the
    // last place, 29 of 30. Its price 21 is kept in thousandths as 21000, and its volume 50 goes
    // to the volume table.
    Play("hist plain mini " + std::to_string(n) + " 1 3 09:31:20:100 09:32:21:50 09:33:22:70");
    Play("hist plain mini " + std::to_string(n) + " 0 2 00:00:10:0 00:00:11:0");
    ASSERT_TRUE(Settle());
    const MiniChartSeries* p = MiniChartSeriesOf(kMiniChartPrice, n);
    EXPECT_EQ(9 * 60 + 32, p->points[29].nKey) << "the newest intraday point is left out";
    EXPECT_EQ(21000, p->points[29].nValue);
    EXPECT_EQ(50, MiniChartSeriesOf(kMiniChartVolume, n)->points[29].nValue);
    const MiniChartSeries* d = MiniChartSeriesOf(kMiniChartDaily, n);
    EXPECT_EQ(2, d->nPoints);
    // Place 0 holds 11000, the second of the two daily points sent, with prices 10 and 11.
    EXPECT_EQ(11000, d->points[0].nValue);

    int nRefused = MiniChartRepliesRefused();
    // Three replies that must be refused: an index that is no symbol, a count of 5 with two points
    // behind it, and a reply cut short. Their points are later than 9:32, so a stored one would
    // show in the last place.
    Play("hist plain mini 99999 1 2 09:40:30:1 09:41:31:1");
    Play("hist plain mini " + std::to_string(n) + " 1 5 09:40:30:1 09:41:31:1");
    Play("hist plain mini " + std::to_string(n) + " 1 2 09:40:30:1 09:41:31:1 cut=1");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(nRefused + 3, MiniChartRepliesRefused());
    EXPECT_EQ(9 * 60 + 32, p->points[29].nKey) << "nothing of the bad replies was stored";
}

// A comparison study's history request shares the chart request block with the chart's own: each
// is filled and sent at once, so the server gets the chart's request and then the comparison's
// (kind 11, the symbol, days and times 0, the chart's period) as two packets on the feed slot.
TEST_F(HistoryDownloadPeerTest, AComparisonsHistoryRequestFollowsTheChartsOwn)
{
    // Sends for real in place of the program's own sender. The packet comes in as const, so its
    // length is set to 128 in a copy.
    g_Host.pfnSendFeedRequest = [](const void* pPacket) {
        tdRequestRec r;
        memcpy(&r, pPacket, sizeof r);
        r.nLength = 128;
        return SendFramedMessage(&r, CON_FEED);
    };
    ForgetChartRequests();
    int nBefore = peer_->Number("count plain 11");
    // The chart's request carries days and a symbol of its own. If the comparison left any of them
    // in the shared block, the checks at the end would find them.
    FillChartRequest(11, "IBM", 739000, 739029, 0, 0, 100);
    SendChartRequest(0);
    StudyCompareRequestHistory(nullptr, "MSFT", 100);
    bool bBoth = PumpUntil([&] { return peer_->Number("count plain 11") >= nBefore + 2; });
    // The hook is taken out before the first ASSERT that could leave the test, so it does not stay
    // set for later tests. That is why the outcome is kept in bBoth.
    g_Host.pfnSendFeedRequest = nullptr;
    ASSERT_TRUE(bBoth);
    // The peer gives the last packet of this type, so finding the comparison's symbol in it also
    // proves the order of the two.
    std::string last = peer_->Do("last plain 11");
    ASSERT_EQ(last.substr(0, 3), "OK ");
    std::string hex = last.substr(3);
    ASSERT_EQ(hex.size(), 2u * 128);
    // Two hex digits stand for a byte: ten digits are the four letters and the zero that ends
    // them.
    EXPECT_EQ(hex.substr(0, 10), HexOf("MSFT", 5));
    // Bytes 100 to 115 hold the days and times, four bytes each; the period follows at 116.
    EXPECT_EQ(hex.substr(2 * 100, 2 * 16), std::string(32, '0')) << "first and last day and time 0";
    int32_t nPeriod = 100;
    EXPECT_EQ(hex.substr(2 * 116, 8), HexOf(&nPeriod, 4));
}
