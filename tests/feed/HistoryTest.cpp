// A symbol's quote record and its bar history: the seed from the daily series, the day's close
// into it, and the intraday bars, over the in-memory history store.
#include "FeedFixture.h"

namespace {

// Derives the prices from the close: Bar(d2, 152.5f) has open 151.5, high 154.5 and low 150.5, the
// values the seeding test expects. nExtra takes raw 32-bit contents, not a number to convert.
tdHistoryBar Bar(int nDay, float fClose, float fVolume = 1000, uint32_t nExtra = 0)
{
    tdHistoryBar b;
    // Clears what is not set below, such as nTime, which a daily bar keeps at 0.
    memset(&b, 0, sizeof(b));
    b.nDay = (uint32_t)nDay;
    b.fOpen = fClose - 1;
    b.fHigh = fClose + 2;
    b.fLow = fClose - 2;
    b.fClose = fClose;
    b.fVolume = fVolume;
    b.nExtra = nExtra;
    return b;
}

// The month counts from 1 here, while tm_mon in the records counts from 0, so December is 12 in a
// call to Day and 11 in a time field.
int Day(int y, int m, int d)
{
    tdDayDate t = {0, y, m, d};
    return DateToDayNumber(&t);
}

// A history information record: price format code at 28, the value of offset 4, the scale at
// 16, the exchange text at 164.
std::vector<uint8_t> Header(uint32_t uFormat = 3, uint16_t wType = 7, uint32_t uScale = 0x3F800000)
{
    std::vector<uint8_t> h(HISTORY_INFO_BYTES, 0);
    uint16_t wLength = HISTORY_INFO_LENGTH;
    memcpy(&h[2], &wLength, 2);
    memcpy(&h[4], &wType, 2);
    // 0x3F800000 is the bit pattern of the float 1.0, so copying the integer's bytes gives a scale
    // that the seed reads back as fMultiplier 1.
    memcpy(&h[16], &uScale, 4);
    memcpy(&h[28], &uFormat, 4);
    // Four bytes go in without a terminator; the zero fill of the vector ends the text.
    memcpy(&h[164], "NYSE", 4);
    return h;
}

class HistoryTest : public FeedTest {
protected:
    // Stores a series with the default header. A symbol is seeded while it is being added, so a
    // test must call this before Add or Traded if the record is to start from these bars.
    void Put(const char* pszName, const std::vector<tdHistoryBar>& bars)
    {
        std::vector<uint8_t> h = Header();
        HistoryStandIn().Put(pszName, h.data(), bars);
    }
    const std::vector<tdHistoryBar>& Bars(const char* pszName)
    {
        // Static, because the function returns a reference: a missing series gives an empty vector
        // that outlives the call, and a size check then fails instead of reading through a null
        // pointer.
        static const std::vector<tdHistoryBar> kNone;
        const CHistoryStandIn::Series* s = HistoryStandIn().Find(pszName);
        return s ? s->bars : kNone;
    }
    // A symbol that traded today, ready to close.
    int Traded(const char* pszSymbol, int nDay, float fLast)
    {
        // Add comes first because it may seed the record from a stored series; the assignments
        // below then replace those values with today's.
        int n = Add(pszSymbol);
        tdQBufRec& q = QBuf[n];
        q.cDate = nDay;
        // Each price has its own distance from the last, so a swapped field shows: a last of 155
        // gives open 152, high 159 and low 150.
        q.fOpen = fLast - 3;
        q.fHigh = fLast + 4;
        q.fLow = fLast - 5;
        q.fLast = fLast;
        q.dCvol = 5000;
        q.fCoi = 12;
        q.t1.tm_hour = 15;
        g_FeedParse.nType = 10;
        g_FeedParse.cRegion = 0;
        return n;
    }
};

// The last bar supplies the prices, volume and open interest, and the bar before it supplies only
// the previous close. With closes 150 and 152.5, fLast becomes 152.5 and fPrev 150.
TEST_F(HistoryTest, ANewSymbolIsSeededFromTheLastBarsOfItsDailySeries)
{
    int d1 = Day(2026, 12, 15), d2 = Day(2026, 12, 16);
    // A pattern that shows a conversion: turning this integer into a float by value would change
    // its bits, while a plain copy keeps them.
    uint32_t nOi = 0x12345678;
    Put("IBM.US1", {Bar(d1, 150), Bar(d2, 152.5f, 2000, nOi)});
    Put("ONE.US1", {Bar(d2, 40)});
    int n = Add("IBM");
    const tdQBufRec& q = QBuf[n];
    EXPECT_FLOAT_EQ(152.5f, q.fLast);
    EXPECT_FLOAT_EQ(150, q.fPrev) << "the close of the bar before the last";
    EXPECT_FLOAT_EQ(151.5f, q.fOpen);
    EXPECT_FLOAT_EQ(154.5f, q.fHigh);
    EXPECT_FLOAT_EQ(150.5f, q.fLow);
    EXPECT_EQ(2000, q.dCvol);
    EXPECT_EQ(2000, q.dSnapVol);
    uint32_t nCoi;
    // Reads the float field's bits back as an integer, since a cast would convert the value.
    memcpy(&nCoi, &q.fCoi, 4);
    EXPECT_EQ(nOi, nCoi) << "open interest copied unchanged";
    EXPECT_EQ(3u, q.uiFormat);
    EXPECT_EQ(7, q.iType);
    EXPECT_FLOAT_EQ(1.0f, q.fMultiplier);
    EXPECT_STREQ("NYSE", q.XChange);
    // 16:00:00 on the last bar's date; the weekday in the day-of-year slot.
    EXPECT_EQ(2026, q.t1.tm_year);
    // Months count from 0, so December is 11, but tm_year holds the full year and not the years
    // since 1900.
    EXPECT_EQ(11, q.t1.tm_mon);
    EXPECT_EQ(16, q.t1.tm_mday);
    EXPECT_EQ(16, q.t1.tm_hour);
    EXPECT_EQ(0, q.t1.tm_min);
    EXPECT_EQ(0, q.t1.tm_sec);
    // Only the day number is given; DayNumberToDate fills in the rest, including the weekday
    // compared below.
    tdDayDate dd = {d2};
    DayNumberToDate(&dd);
    EXPECT_EQ(dd.nWeekday, q.t1.tm_yday);
    EXPECT_EQ(1, QExt[n].nSeeded);
    int m = Add("ONE");
    EXPECT_FLOAT_EQ(40, QBuf[m].fLast);
    EXPECT_FLOAT_EQ(0, QBuf[m].fPrev) << "one bar: no previous close";
    // The counter moves twice for a seeded symbol, once for one without history.
    int nSeeded = QBuf[m].nRegSequence;
    int k = Add("NOHIST");
    EXPECT_EQ(nSeeded - 1, QBuf[k].nRegSequence);
    EXPECT_FLOAT_EQ(0, QBuf[k].fLast);
    // NEXT has no series either, so it lands exactly one below NOHIST; the numbers run downwards.
    int j = Add("NEXT");
    EXPECT_EQ(nSeeded - 2, QBuf[j].nRegSequence);
}

// A series that exists but is empty must count as no history. A1 has no series and gives the
// starting number; EMPTY must be one below it, and its hour stays 0 instead of the 16 that seeding
// sets.
TEST_F(HistoryTest, ASeriesWithoutBarsLeavesTheRecordUnseeded)
{
    Put("EMPTY.US1", {});
    int nBefore = QBuf[Add("A1")].nRegSequence;
    int n = Add("EMPTY");
    EXPECT_FLOAT_EQ(0, QBuf[n].fLast);
    EXPECT_EQ(nBefore - 1, QBuf[n].nRegSequence);
    EXPECT_EQ(0, QBuf[n].t1.tm_hour);
}

// A symbol with a point is already a full series name: IBM.X reads the bar of 10, not the 20
// stored under IBM.X.US1. Plain IBM gets whatever extension is set at that moment.
TEST_F(HistoryTest, TheSeriesNameTakesTheDailyExtensionOnlyWithoutAPoint)
{
    int d = Day(2026, 12, 16);
    Put("IBM.X", {Bar(d, 10)});
    Put("IBM.X.US1", {Bar(d, 20)});
    Put("IBM.DLY", {Bar(d, 30)});
    EXPECT_FLOAT_EQ(10, QBuf[Add("IBM.X")].fLast);
    snprintf(DailyHistoryExtension, sizeof(DailyHistoryExtension), "%s", ".DLY");
    EXPECT_FLOAT_EQ(30, QBuf[Add("IBM")].fLast);
    // The extension is global, so it is put back for the tests that store their series under .US1.
    // A failed EXPECT does not leave the function, so this line is still reached.
    snprintf(DailyHistoryExtension, sizeof(DailyHistoryExtension), "%s", ".US1");
}

// The day number decides between the two cases. Day d2 is later than the stored d1, so the first
// close appends; the second close finds d2 already last and overwrites it.
TEST_F(HistoryTest, TheDaysCloseExtendsOrReplacesTheDailySeries)
{
    int d1 = Day(2026, 12, 15), d2 = Day(2026, 12, 16);
    Put("IBM.US1", {Bar(d1, 150)});
    int n = Traded("IBM", d2, 155);
    std::vector<tdFeedEvent>& events = RecordEventsOf("IBM");
    EXPECT_EQ(1, CloseSymbolDay(&QBuf[n]));
    const std::vector<tdHistoryBar>& b = Bars("IBM.US1");
    ASSERT_EQ(2u, b.size());
    EXPECT_EQ((uint32_t)d2, b[1].nDay);
    EXPECT_EQ(0u, b[1].nTime);
    EXPECT_FLOAT_EQ(152, b[1].fOpen);
    EXPECT_FLOAT_EQ(159, b[1].fHigh);
    EXPECT_FLOAT_EQ(150, b[1].fLow);
    EXPECT_FLOAT_EQ(155, b[1].fClose);
    EXPECT_FLOAT_EQ(5000, b[1].fVolume);
    float fOi;
    // The reverse of the seed: the float's bits lie in the integer field, so they are copied out
    // and not cast.
    memcpy(&fOi, &b[1].nExtra, 4);
    EXPECT_FLOAT_EQ(12, fOi);
    // The header is rewritten with kind 0 (packed) and length 220.
    const CHistoryStandIn::Series* s = HistoryStandIn().Find("IBM.US1");
    uint16_t wKind, wLength;
    memcpy(&wKind, s->header.data(), 2);
    memcpy(&wLength, s->header.data() + 2, 2);
    EXPECT_EQ(0x8000, wKind);
    EXPECT_EQ(HISTORY_INFO_LENGTH, wLength);
    // The day rolled over and the subscribers heard of the close.
    EXPECT_FLOAT_EQ(155, QBuf[n].fPrev);
    EXPECT_FLOAT_EQ(155, QBuf[n].fCloseCopy);
    EXPECT_EQ(5000, QBuf[n].dPrevVol);
    // Traded had set the hour to 15, so 0 shows that the close cleared the time.
    EXPECT_EQ(0, QBuf[n].t1.tm_hour);
    EXPECT_STREQ("<Close>", QBuf[n].Name1);
    EXPECT_EQ(1u, events.size());
    EXPECT_FALSE(HistoryStandIn().Exists("~IBM.US1")) << "no temporary series left";
    // A second close on the same day replaces the last bar.
    QBuf[n].cDate = d2;
    QBuf[n].fLast = 156;
    CloseSymbolDay(&QBuf[n]);
    // The vector is fetched again after the second close, and its size is still two because the
    // last bar already had day d2.
    ASSERT_EQ(2u, Bars("IBM.US1").size());
    EXPECT_FLOAT_EQ(156, Bars("IBM.US1")[1].fClose);
}

// A close does not create a series that was not there, and a last price of 0 adds no bar to one
// that is. In both cases the rollover and the single event still happen.
TEST_F(HistoryTest, ACloseWithoutASeriesOrWithoutALastPriceWritesNoBar)
{
    int d = Day(2026, 12, 16);
    int n = Traded("NOSER", d, 20);
    std::vector<tdFeedEvent>& events = RecordEventsOf("NOSER");
    CloseSymbolDay(&QBuf[n]);
    EXPECT_FALSE(HistoryStandIn().Exists("NOSER.US1"));
    EXPECT_FLOAT_EQ(20, QBuf[n].fPrev) << "the day still rolls over";
    EXPECT_EQ(1u, events.size());
    Put("ZERO.US1", {Bar(d - 1, 5)});
    // The record still carries a volume of 5000, so volume without a price is not enough for a
    // bar.
    int z = Traded("ZERO", d, 0);
    std::vector<tdFeedEvent>& zevents = RecordEventsOf("ZERO");
    CloseSymbolDay(&QBuf[z]);
    EXPECT_EQ(1u, Bars("ZERO.US1").size());
    EXPECT_STREQ("<Close>", QBuf[z].Name1);
    EXPECT_EQ(1u, zevents.size());
}

// The new series is built under the name with a leading ~ and then renamed, so creating, appending
// and renaming can each fail. After each failure the old bars must still be there, and the
// symbol's day must still roll over.
TEST_F(HistoryTest, AFailedRewriteKeepsTheOldSeries)
{
    int d1 = Day(2026, 12, 15), d2 = Day(2026, 12, 16);
    CHistoryStandIn::Failure failures[] = {CHistoryStandIn::kCreate, CHistoryStandIn::kAppend,
                                           CHistoryStandIn::kRename};
    for (CHistoryStandIn::Failure f : failures) {
        SCOPED_TRACE((int)f);
        // The failure is on only around the close, so that the setup of each pass runs normally.
        HistoryStandIn().failure = CHistoryStandIn::kNone;
        Put("IBM.US1", {Bar(d1 - 1, 149), Bar(d1, 150)});
        int n = Traded("IBM", d2, 155);
        // Cleared in each pass, so that the message found below comes from this failure and not
        // from an earlier one.
        host_.lines.clear();
        bCspTrace = 1;
        HistoryStandIn().failure = f;
        CloseSymbolDay(&QBuf[n]);
        HistoryStandIn().failure = CHistoryStandIn::kNone;
        const std::vector<tdHistoryBar>& b = Bars("IBM.US1");
        ASSERT_EQ(2u, b.size());
        EXPECT_FLOAT_EQ(150, b[1].fClose);
        EXPECT_FALSE(LinesWith("daily close of IBM.US1 not written").empty());
        EXPECT_FLOAT_EQ(155, QBuf[n].fPrev) << "the day still rolls over";
    }
    // A temporary series left behind by a failure is replaced by the next close.
    HistoryStandIn().Put("~IBM.US1", nullptr, {Bar(1, 1)});
    int n = Traded("IBM", d2, 157);
    CloseSymbolDay(&QBuf[n]);
    // The failed closes left two bars, so one successful close makes three; a bar from the
    // leftover temporary series would raise the count.
    ASSERT_EQ(3u, Bars("IBM.US1").size());
    EXPECT_FLOAT_EQ(157, Bars("IBM.US1")[2].fClose);
    EXPECT_FALSE(HistoryStandIn().Exists("~IBM.US1"));
}

// Intraday bars are kept only while a series named after the symbol with .USI exists. Watchers
// hear of the trade either way, so the event count goes from 1 to 2 across the two trades.
TEST_F(HistoryTest, TradesMergeIntoTheIntradayBarsWhileTheSeriesExists)
{
    int d = Day(2026, 12, 16);
    int n = Add("IBM");
    std::vector<tdFeedEvent>& events = RecordEventsOf("IBM");
    QBuf[n].fPrev = 100;
    Feed(Rec(10, "IBMt101i200"));
    EXPECT_EQ(nullptr, QBuf[n].pIntradayBars) << "no intraday series: nothing merged";
    EXPECT_EQ(1u, events.size());
    // An empty series is enough: its existence switches merging on, not its contents.
    HistoryStandIn().Put("IBM.USI", nullptr, {});
    // The bar's day and time come from the feed clock, so it is set before the trade is fed.
    g_FeedClock.tm_hour = 10;
    g_FeedClock.tm_min = 31;
    g_FeedClock.tm_mday = 16;
    g_FeedClock.tm_mon = 11;
    g_FeedClock.tm_year = 2026;
    Feed(Rec(10, "IBMt102i300"));
    ASSERT_NE(nullptr, QBuf[n].pIntradayBars);
    const tdHistoryBar* a = (const tdHistoryBar*)QBuf[n].pIntradayBars;
    // The first element is not a bar: its nDay holds the number of bars, and the bars themselves
    // start at index 1.
    ASSERT_EQ(1u, a[0].nDay);
    EXPECT_EQ((uint32_t)QBuf[n].cDate, a[1].nDay);
    EXPECT_EQ((uint32_t)d, a[1].nDay);
    // The hour sits in the top byte and the minute in the next one, so 10:31 is 0x0A1F0000.
    EXPECT_EQ((10u << 24) | (31u << 16), a[1].nTime);
    EXPECT_FLOAT_EQ(102, a[1].fClose);
    EXPECT_FLOAT_EQ(300, a[1].fVolume);
    EXPECT_EQ(2u, events.size());
    // A summary's bar carries no open, high and low of the record.
    memcpy(g_szCurrentSymbol, "IBM", 4);
    tdHistoryBar* pBefore = (tdHistoryBar*)QBuf[n].pIntradayBars;
    // Compared as a difference, since the trade above has already merged once.
    int nMerges = host_.nMerges;
    EXPECT_EQ(1, AppendIntradayBar(&QBuf[n], 1));
    EXPECT_EQ(nMerges + 1, host_.nMerges);
    (void)pBefore;
}

// While a symbol's own series is being downloaded, its trades update the record but neither merge
// nor reach the watchers. The download may be named with the extension or by the bare symbol, and
// both must match.
TEST_F(HistoryTest, ATradeDuringItsSeriesDownloadNotifiesNobody)
{
    int n = Add("IBM");
    HistoryStandIn().Put("IBM.USI", nullptr, {});
    std::vector<tdFeedEvent>& events = RecordEventsOf("IBM");
    for (const char* pszDownload : {"IBM.USI", "IBM"}) {
        SCOPED_TRACE(pszDownload);
        HistoryStandIn().SetDownloadName(pszDownload);
        events.clear();
        int nMerges = host_.nMerges;
        Feed(Rec(10, "IBMt101i200"));
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(nMerges, host_.nMerges) << "not merged";
        EXPECT_FLOAT_EQ(101, QBuf[n].fLast) << "the record still takes the trade";
    }
    // A download for another symbol must not silence this one.
    HistoryStandIn().SetDownloadName("MSFT.USI");
    events.clear();
    Feed(Rec(10, "IBMt102i200"));
    EXPECT_EQ(1u, events.size());
}

} // namespace

namespace {

// The symbol text may fill its whole array, and then no zero ends it. Building the key must stop
// at the first zero or at the array's end, whichever comes first.
TEST_F(HistoryTest, TheIntradayKeyIsTheWholeCurrentSymbolWithItsExtension)
{
    int n = Add("IBM");
    // Every length up to the text's full size, the last without a zero of its own.
    for (size_t nLen = 0; nLen <= sizeof(g_szCurrentSymbol); nLen++) {
        SCOPED_TRACE(nLen);
        std::string sSymbol;
        for (size_t i = 0; i < nLen; i++) sSymbol += (char)('A' + i % 26);
        memset(g_szCurrentSymbol, 0, sizeof(g_szCurrentSymbol));
        // The array was cleared just before, so a zero follows the text at every length except the
        // full one.
        memcpy(g_szCurrentSymbol, sSymbol.data(), nLen);
        // The bytes after the zero are not the symbol's.
        if (nLen + 1 < sizeof(g_szCurrentSymbol))
            memset(g_szCurrentSymbol + nLen + 1, 'Z', sizeof(g_szCurrentSymbol) - nLen - 1);
        std::string sKey = sSymbol + ".USI";
        // Only the exact key is stored, so a key that is cut short or picks up the Z bytes finds
        // no series and the merge count stays put.
        HistoryStandIn().Put(sKey.c_str(), nullptr, {});
        int nMerges = host_.nMerges;
        EXPECT_EQ(1, AppendIntradayBar(&QBuf[n], 0));
        EXPECT_EQ(nMerges + 1, host_.nMerges) << "merged under " << sKey;
        // The record holds the pointer to its bars, so they are freed through the host and the
        // pointer is cleared; the next length then starts without bars.
        FeedHost()->FreeHistoryBars((tdHistoryBar*)QBuf[n].pIntradayBars);
        QBuf[n].pIntradayBars = nullptr;
        // Without this, a key cut by one letter would find the series of the previous length:
        // ABCDE cut to ABCD would still merge.
        HistoryStandIn().Clear();
    }
}

// The dates repeat, step forward, cross a year end, go back and end on a leap day, so a day number
// held over from an earlier trade would show up as wrong.
TEST_F(HistoryTest, EachTradeTakesTheDayNumberOfItsOwnDate)
{
    int n = Add("IBM");
    struct {
        int y, m, d;
    } kDates[] = {{2026, 12, 16}, {2026, 12, 16}, {2026, 12, 17}, {2027, 1, 1}, {2026, 12, 16}, {2028, 2, 29}};
    for (const auto& t : kDates) {
        SCOPED_TRACE(t.d);
        g_FeedClock.tm_mday = t.d;
        // The table's months count from 1 and the clock's from 0, so 12 is stored as 11.
        g_FeedClock.tm_mon = t.m - 1;
        g_FeedClock.tm_year = t.y;
        Feed(Rec(10, "IBMt101i200"));
        EXPECT_EQ(Day(t.y, t.m, t.d), QBuf[n].cDate);
        EXPECT_EQ(t.d, QBuf[n].t1.tm_mday);
    }
}

} // namespace
