// Feed records: the grammar, the price and size decoders, the store into the quote record,
// the trade and quote events, and what bad input leaves behind.
#include "FeedFixture.h"

#include <string.h>

#include <map>

namespace {

using FeedRecordTest = FeedTest;

// Runs the parser alone, without storing anything in a quote record. The text is copied to a
// writable buffer with a NUL behind it, and the length passed leaves that NUL out. The fields are
// left in g_FeedParse, so a test must read them before the next parse.
int Parse(const std::string& rec)
{
    std::vector<char> buf(rec.begin(), rec.end());
    buf.push_back(0);
    return CspParseRecord(buf.data(), (int)rec.size());
}

// Puts the record type in front as one raw byte, not as digits: T(13, "IBM") starts with the byte
// 13.
std::string T(int nType, const std::string& s) { return std::string(1, (char)nType) + s; }

TEST_F(FeedRecordTest, GrammarAcceptsAndRejects)
{
    struct {
        std::string rec;
        // The count includes the entry for the symbol, so "IBMb12a13" gives 3: the symbol, b and
        // a. A flag-only field such as f5 takes an entry of its own.
        int count; // -1 invalid
    } kCases[] = {
        {T(13, "x"), 1},                      // region letter, no symbol
        {T(13, "IBMb12a13"), 3},
        {T(13, "IBMf5b12"), 3},                // flag-only extended field
        {T(13, "IBMf05,1"), 2},
        {T(13, "IBMbqt12"), 3},                // b with qualifier q, then t... no: q is the qualifier
        {T(13, "IBMf5,"), -1},
        {T(13, "IBMf5X"), -1},
        {T(13, "IBMgq"), -1},
        {T(13, "IBMf"), -1},
        {T(13, "IBMf05"), -1},
        {T(13, "IBMf05,"), -1},
        {T(32, "IBM"), -1},                    // type above 31
        {T(13, "IBM\x80" "12"), -1},           // a byte of 128 or more where a tag is expected
        {T(13, "IBM`12"), -1},
        {T(13, "IBM{12"), -1},
        {T(13, "IBM\x7f"), -1},
        {T(13, "IBMb\x01"), -1},               // a control character as second letter
        {std::string(), -1},
    };
    for (auto& c : kCases) EXPECT_EQ(c.count, Parse(c.rec)) << c.rec.substr(1);
    ASSERT_EQ(3, Parse(T(13, "kIBMb12a13")));
    EXPECT_EQ('k', g_FeedParse.cRegion);
    EXPECT_EQ(13, g_FeedParse.nType);
    // One bit is set for each field letter seen. The region letter k is not among them; it goes to
    // cRegion.
    EXPECT_EQ(LetterBit('a') | LetterBit('b'), g_FeedParse.uLetters);
    ASSERT_EQ(3, Parse(T(13, "IBMf72,1f96,7")));
    EXPECT_EQ((uint32_t)(FEXT_72 | FEXT_96), g_FeedParse.uExtended);
    // f72 is marked twice, in uExtended and by a bit of its own in uLetters.
    EXPECT_TRUE(g_FeedParse.uLetters & LETTER_F72);
    ASSERT_EQ(2, Parse(T(13, "IBMg07,5")));
    EXPECT_EQ(0u, g_FeedParse.uExtended) << "g fields set no mask bits";
}

// The limit is 255 entries with the symbol counted: 254 fields just fit, and one more makes the
// whole record invalid instead of cutting it short.
TEST_F(FeedRecordTest, EntryLimit)
{
    std::string fields;
    for (int i = 0; i < 254; i++) fields += "d1";
    EXPECT_EQ(255, Parse(T(13, "IBM" + fields)));
    EXPECT_EQ(-1, Parse(T(13, "IBM" + fields + "d1")));
}

TEST_F(FeedRecordTest, PriceTexts)
{
    tdQBufRec q = {};
    struct {
        // With code 0 the fraction is chosen by a mark in the text. "!" adds 1/8 and "'" adds 7/8.
        // After "/" come 32nds, after "\" 64ths, after "^" 128ths and after "_" 256ths, so "1/8"
        // is 1 + 8/32 = 1.25 and "7^64" is 7 + 64/128 = 7.5.
        const char* text;
        // The code tells how plain digits are split. Code 2 takes two decimals and code 9 nine.
        // Code 11 reads the last two digits as 32nds: 9916 is 99 + 16/32. Codes 12 and 13 add one
        // more digit for a part of a 32nd: 1165 is 1 + 16.5/32 and 1167 is 1 + 16.75/32. Code 15
        // does the same with 64ths: 3205 is 3 + 20.5/64.
        int code;
        // False for a fraction that reaches a whole, such as 32/32, for a last digit the code does
        // not allow, for more than ten digits, and for a mark without its number. Blanks and a
        // lone "-" are accepted and read as 0.
        bool ok;
        float value;
    } kCases[] = {
        {"12!", 0, true, 12.125f},   {"12'", 0, true, 12.875f},    {"1/8", 0, true, 1.25f},
        {"7^64", 0, true, 7.5f},     {"99/32", 0, false, 0},       {"3\\32", 0, true, 3.5f},
        {"1_128", 0, true, 1.5f},    {"12345", 2, true, 123.45f},  {"9916", 11, true, 99.5f},
        {"9932", 11, false, 0},      {"16", 11, true, 0.5f},       {"1165", 12, true, 1.515625f},
        {"1163", 12, false, 0},      {"1167", 13, true, 1.5234375f}, {"3205", 15, true, 3.3203125f},
        {"3204", 15, false, 0},      {"5", 12, true, 4 / 256.0f},  {"   ", 0, true, 0},
        {"-", 0, true, 0},           {"-12", 0, true, -12},        {"+7", 0, true, 7},
        {"12345678901", 0, false, 0}, {"1234567890", 0, true, 1234567890.0f},
        {"12.5", 0, false, 0},       {"1/", 0, false, 0},          {"12a!", 0, false, 0},
        {"1234", 9, true, 0.000001234f}, {"42", 10, true, 42},      {"42", 16, true, 42},
    };
    for (auto& c : kCases) {
        q.cPriceCode = (char)c.code;
        float f = -99;
        bool ok = CspDecodePrice(c.text, (int)strlen(c.text), &q, &f);
        EXPECT_EQ(c.ok, ok) << c.text << " code " << c.code;
        // The value is compared only after a successful decode, so the test makes no claim about
        // what a refused text leaves in f.
        if (c.ok && ok) {
            EXPECT_FLOAT_EQ(c.value, f) << c.text << " code " << c.code;
        }
    }
}

TEST_F(FeedRecordTest, FullRecordStoresAndNotifiesOneQuoteEvent)
{
    int n = Add("IBM");
    std::vector<tdFeedEvent> seen;
    struct Ctx {
        std::vector<tdFeedEvent>* p;
    };
    // A lambda passed as a plain function pointer cannot capture, so it reaches the local vector
    // through a static. The pointer is set anew on each run because the vector is not static.
    static Ctx ctx;
    ctx.p = &seen;
    SubscribeQuote("IBM", 0, [](intptr_t, int, int, int) -> int {
        // The event is copied inside the callback because it is reset to FEV_NONE once the
        // callbacks are done.
        ctx.p->push_back(g_FeedEvent);
        return 0;
    }, 1, 0, n, 0);
    // f2 has to stand before the prices: it sets price code 2, with which 12345 is then read as
    // 123.45.
    Feed(T(10, "IBMf2b12345a12350j5k7"));
    EXPECT_FLOAT_EQ(123.45f, QBuf[n].fBid);
    EXPECT_FLOAT_EQ(123.5f, QBuf[n].fAsk);
    EXPECT_FLOAT_EQ(5, QBuf[n].fBidsize);
    EXPECT_FLOAT_EQ(7, QBuf[n].fAsksize);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(FEV_QUOTE, seen[0].nState);
    EXPECT_STREQ("IBM", seen[0].szSymbol);
    EXPECT_EQ(FEV_NONE, g_FeedEvent.nState) << "the event is valid only during the callback";
}

TEST_F(FeedRecordTest, SizesScaleByRecordType)
{
    int n = Add("IBM");
    // The list holds a type 9 record, which would be ignored without a complete book.
    QBuf[n].cBookState = BOOK_COMPLETE;
    struct {
        int type;
        const char* value;
        float size;
    } kCases[] = {{13, "-300", 300}, {13, "+3", 30000}, {13, "3", 300}, {9, "3", 3}, {10, "3", 3},
                  {11, "k3", 300}, {17, "t3", 300}, {17, "x3", 3}};
    for (auto& c : kCases) {
        std::string v = c.value;
        // A letter in front of the value is the region and belongs before the symbol: "k3" becomes
        // "kIBMj3".
        std::string region = (v[0] >= 'a' && v[0] <= 'z') ? v.substr(0, 1) : "";
        std::string num = region.empty() ? v : v.substr(1);
        Feed(T(c.type, region + "IBMj" + num));
        EXPECT_FLOAT_EQ(c.size, QBuf[n].fBidsize) << c.type << " " << c.value;
    }
}

TEST_F(FeedRecordTest, TradeAccumulatesAndSetsTheDay)
{
    int n = Add("IBM");
    // The event's date comes from the feed clock. tm_year holds the full year here, but tm_mon
    // counts from 0, so 8 comes out as month 9 in the event.
    g_FeedClock.tm_year = 2011;
    g_FeedClock.tm_mon = 8;
    g_FeedClock.tm_mday = 9;
    g_FeedClock.tm_hour = 10;
    std::vector<tdFeedEvent>& seen = RecordEventsOf("IBM");
    Feed(T(10, "IBMt50i100z1001"));
    // The z field is the time, with or without seconds: 1001 is 10:01 and 100205 is 10:02:05.
    Feed(T(10, "IBMt52i200z100205"));
    Feed(T(10, "IBMt49i100"));
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ(FEV_TRADE, seen[0].nState);
    EXPECT_EQ(100, seen[0].nSize);
    EXPECT_FLOAT_EQ(50, seen[0].fPrice);
    EXPECT_EQ(10, seen[1].nHour);
    EXPECT_EQ(2, seen[1].nMin);
    EXPECT_EQ(5, seen[1].nSec);
    EXPECT_EQ(9, seen[1].nDay);
    EXPECT_EQ(9, seen[1].nMonth);
    EXPECT_EQ(2011, seen[1].nYear);
    const tdQBufRec& q = QBuf[n];
    EXPECT_DOUBLE_EQ(400, q.dCvol);
    EXPECT_FLOAT_EQ(50, q.fOpen);
    EXPECT_FLOAT_EQ(52, q.fHigh);
    EXPECT_FLOAT_EQ(49, q.fLow);
    // The sum of size times price: 5000 + 10400 + 4900 = 20300, for the 400 shares in dCvol.
    EXPECT_FLOAT_EQ(100 * 50 + 200 * 52 + 100 * 49, q.fVwapSizexLast);
    // The last trade at 49 is below the 52 before it.
    EXPECT_EQ('D', q.cTick);
    tdDayDate d = {0, 2011, 9, 9, 0, 0};
    EXPECT_EQ(DateToDayNumber(&d), q.cDate);
    EXPECT_EQ(0, q.bNewHigh) << "cleared after the notification";
}

TEST_F(FeedRecordTest, ATradesEventSizeIsTheWholePartOfItsSize)
{
    int n = Add("IBM");
    std::vector<tdFeedEvent>& seen = RecordEventsOf("IBM");
    // Fractions toward zero, halves included (rounding to nearest would differ), a size that a
    // float holds only approximately, and one out of the event's range.
    static const char* const kSizes[] = {"0", "7", "0.5", "1.5", "2.5", "2.75", "0.25", "999999.9",
                                         "16777217", "2147483000", "3000000000"};
    for (const char* pszSize : kSizes) {
        SCOPED_TRACE(pszSize);
        seen.clear();
        Feed(T(10, std::string("IBMt50i") + pszSize));
        ASSERT_EQ(1u, seen.size());
        // The expected value is the cast of the stored float, not of the text: 16777217 is already
        // 16777216 as a float. volatile makes the cast happen at run time instead of being worked
        // out by the compiler.
        volatile float fSize = QBuf[n].fLastsize;
        EXPECT_EQ((int)fSize, seen[0].nSize);
    }
    seen.clear();
    Feed(T(10, "IBMt50i2.75"));
    ASSERT_EQ(1u, seen.size());
    // A fixed number as well, since the loop compares only one conversion with another.
    EXPECT_EQ(2, seen[0].nSize);
}

TEST_F(FeedRecordTest, OddLotOnType17LeavesTheDayRange)
{
    int n = Add("VEN");
    // A range already exists, so a changed high can come only from a trade that was counted. With
    // price code 2, t50 is 0.50, above the 0.4 set here.
    QBuf[n].fOpen = QBuf[n].fHigh = QBuf[n].fLow = 0.4f;
    QBuf[n].cPriceCode = 2;
    Feed(T(17, "kVENt50i-150"));  // 150 shares at 0.50: not a multiple of 500
    EXPECT_FLOAT_EQ(0.4f, QBuf[n].fHigh);
    // 500 is a multiple of 500, so this trade at the same price does raise the high.
    Feed(T(17, "kVENt50i-500"));
    EXPECT_FLOAT_EQ(0.5f, QBuf[n].fHigh);
}

TEST_F(FeedRecordTest, FirstTradeSetsTheRangeWithoutNewHighMarks)
{
    int n = Add("IBM");
    static int nHigh, nLow;
    // Starting from -1 tells a callback that never ran apart from one that saw a cleared mark.
    nHigh = nLow = -1;
    SubscribeQuote("IBM", 0, [](intptr_t, int nKey1, int, int) -> int {
        // The marks must be read during the callback, as they are cleared after the notification.
        // nKey1 is the index handed over when subscribing.
        nHigh = QBuf[nKey1].bNewHigh;
        nLow = QBuf[nKey1].bNewLow;
        return 0;
    }, 1, n, 0, 0);
    Feed(T(10, "IBMt20i1"));
    EXPECT_EQ(0, nHigh);
    EXPECT_EQ(0, nLow);
    Feed(T(10, "IBMt21i1"));
    EXPECT_EQ(1, nHigh);
}

// When one record holds both a bid and a trade, the quote step wins and just one event goes out.
// The last price is stored, but fOpen stays 0 because the work done for a trade is skipped.
TEST_F(FeedRecordTest, BidAndTradeRunOnlyTheQuoteChange)
{
    int n = Add("IBM");
    static std::vector<int> states;
    states.clear();
    SubscribeQuote("IBM", 0, [](intptr_t, int, int, int) -> int {
        states.push_back(g_FeedEvent.nState);
        return 0;
    }, 1, 0, 0, 0);
    Feed(T(10, "IBMb10t11"));
    ASSERT_EQ(1u, states.size());
    EXPECT_EQ(FEV_QUOTE, states[0]);
    EXPECT_FLOAT_EQ(11, QBuf[n].fLast) << "stored, but the trade step did not run";
    EXPECT_EQ(0, QBuf[n].fOpen);
}

// A value that cannot be decoded costs only its own field. This differs from a fault in the
// grammar, which throws away the whole record.
TEST_F(FeedRecordTest, BadValuesLeaveTheirFieldAndStoreTheRest)
{
    int n = Add("IBM");
    QBuf[n].fBid = 1;
    QBuf[n].fAsk = 2;
    QBuf[n].cPriceCode = 11;
    Feed(T(10, "IBMb9932a9916j9"));  // 32/32 refused; the ask and the size go in
    EXPECT_FLOAT_EQ(1, QBuf[n].fBid);
    EXPECT_FLOAT_EQ(99.5f, QBuf[n].fAsk);
    EXPECT_FLOAT_EQ(9, QBuf[n].fBidsize);
    QBuf[n].cPriceCode = 12;
    Feed(T(10, "IBMb1163"));          // sub-tick digit 3 not allowed with code 12
    EXPECT_FLOAT_EQ(1, QBuf[n].fBid);
    Feed(T(10, "IBMb12345678901"));   // more than 10 digits
    EXPECT_FLOAT_EQ(1, QBuf[n].fBid);
    // The counter is compared with its own earlier value, so only the one empty field of this
    // record matters.
    int nEmpty = nCspEmptyValues;
    Feed(T(10, "IBMj5b"));            // b without a value stores 0 and counts
    EXPECT_FLOAT_EQ(0, QBuf[n].fBid);
    EXPECT_EQ(nEmpty + 1, nCspEmptyValues);
}

TEST_F(FeedRecordTest, RejectedRecordsAndUnknownSymbolsChangeNothing)
{
    int n = Add("IBM");
    QBuf[n].fBid = 1;
    static int nCalls;
    nCalls = 0;
    SubscribeQuote("IBM", 0, [](intptr_t, int, int, int) -> int { return ++nCalls; }, 1, 0, 0, 0);
    // Copied after subscribing, so that anything the subscription itself changes in the record is
    // not taken for an effect of the bad input.
    tdQBufRec before = QBuf[n];
    const std::string kBad[] = {T(32, "IBMb5"), T(10, "IBMb5\x80"), T(10, "IBMb5f5X"),
                                T(10, "IBMb5gq"), T(10, "MSFTb5"), T(10, "\xC1" "BMb5"),
                                T(10, "IBMb5`")};
    for (const std::string& r : kBad) Feed(r);
    EXPECT_EQ(0, memcmp(&before, &QBuf[n], sizeof(before)));
    EXPECT_EQ(0, nCalls);
    Feed(T(10, std::string(40, 'A') + "b5")); // a symbol longer than any table name
    // The count is 1, so the seven records before this one did not raise it: a malformed record or
    // an unknown symbol is dropped without being counted as refused.
    EXPECT_EQ(1, nCspRefused);
    Feed(T(31, "10"));                         // a clock stamp shorter than its layout
    EXPECT_EQ(2, nCspRefused);
}

TEST_F(FeedRecordTest, AFaultAfterStoredFieldsTakesEveryStoreBack)
{
    // Quotes and trades are stored field by field as they are read: a fault further on must
    // leave the record, the counters, the record time and the last parse as they were.
    int n = Add("IBM");
    // A good record first gives the fields, the record time and the last parse values other than
    // zero. Without it, a fault that cleared them could not be told from one that restored them.
    Feed(T(14, "IBMf2b1000a1005j3k4t999i100z101530"));
    QBuf[n].cExchange = 11; // and the regional-p fields of a type 11 record
    static int nCalls;
    nCalls = 0;
    SubscribeQuote("IBM", 0, [](intptr_t, int, int, int) -> int { return ++nCalls; }, 1, 0, 0, 0);
    const std::string kBad[] = {
        T(14, "IBMf3b1010a1015j5k6t1001i200z101600\x80"),
        T(14, "IBMbjakti\x01"),              // empty values, then a control character
        T(11, "pIBMf0b1a2j3k4b5a6`"),        // into the regional-p fields
        T(14, "IBMt12.5i-3v+2e7dz1016b\x7f"),  // text values, volume, open interest, tag d
        T(14, "IBMb1a2f5X"),                 // a bad price-code field
        T(14, "IBMb1a2gq"),
        T(14, "IBMb1234567890b5b\x80"),      // a price read as text
        T(14, "IBM" + std::string(600, 'b')), // past the entry limit
    };
    // The copies are taken after the setup above and before the first bad record, and the
    // comparison follows each record, so a failure names the one that left something behind.
    const tdQBufRec before = QBuf[n];
    const tdFeedParse parse = g_FeedParse;
    const tdTradeTime time = g_RecordTime;
    const int nEmpty = nCspEmptyValues;
    for (const std::string& r : kBad) {
        Feed(r);
        EXPECT_EQ(0, memcmp(&before, &QBuf[n], sizeof(before))) << r.substr(1);
        EXPECT_EQ(0, memcmp(&parse, &g_FeedParse, sizeof(parse))) << r.substr(1);
        EXPECT_EQ(0, memcmp(&time, &g_RecordTime, sizeof(time))) << r.substr(1);
        EXPECT_EQ(nEmpty, nCspEmptyValues) << r.substr(1);
    }
    EXPECT_EQ(0, nCalls);
    // The same fields without the fault go in, and a field stored the general way after them
    // (a quote condition) sees them.
    Feed(T(11, "pIBMf0b1a2j3k4b5a6"));
    EXPECT_FLOAT_EQ(5, QBuf[n].fRegionPBid);
    EXPECT_FLOAT_EQ(1, QBuf[n].fPrevRegionPBid);
    EXPECT_FLOAT_EQ(6, QBuf[n].fRegionPAsk);
    EXPECT_FLOAT_EQ(4, QBuf[n].fRegionPAskSize);
    // Away from exchange 11, so that the next record goes to the ordinary bid and ask.
    QBuf[n].cExchange = 0;
    // The order counts: b must be stored before u6 is handled, or the last price would be taken
    // from an older bid.
    Feed(T(14, "IBMf0b7a8u6"));
    EXPECT_FLOAT_EQ(7, QBuf[n].fLast) << "condition 6 trades at the bid just stored";
    EXPECT_GT(nCalls, 0);
}

TEST_F(FeedRecordTest, OptionRecordsAppendTheHashAndBoundIt)
{
    int n = Add("IBMAB#");
    // The record names IBMAB, yet the entry is IBMAB#: the hash is added before the lookup for
    // type 12.
    Feed(T(12, "IBMABb5"));
    EXPECT_FLOAT_EQ(5, QBuf[n].fBid);
    Feed(T(12, std::string(31, 'Z') + "b5"));  // 31 characters leave no room for "#"
    EXPECT_EQ(1, nCspRefused);
}

TEST_F(FeedRecordTest, CodesAndFormats)
{
    int n = Add("IBM");
    QBuf[n].cFormat = 3;
    QBuf[n].cBookState = BOOK_COMPLETE;
    Feed(T(10, "IBMf71,2"));
    EXPECT_EQ(3, QBuf[n].cFormat) << "a full record never changes the format";
    Feed(T(9, "IBMf71,2"));
    // f71 adds 10 to its value, so 2 gives 12. It takes effect on the type 9 update only, which in
    // turn needs the complete book set above.
    EXPECT_EQ(12, QBuf[n].cFormat);
    Feed(T(9, "IBMf66,0102"));              // pairs 01 02 -> "AB" after two spaces
    EXPECT_STREQ("  AB", QBuf[n].cCodeText);
    // The digits are read as octal pairs, and 64 is added to get the character: 41 is 33, giving
    // "a", and 72 is 58, giving "z". 73 is the exception and gives "_".
    Feed(T(9, "IBMf95,41727273"));
    EXPECT_STREQ("azz_", QBuf[n].cCodeText);
    Feed(T(9, "IBMf95,19"));                // 9 is no octal digit: refused, unchanged
    EXPECT_STREQ("azz_", QBuf[n].cCodeText);
    Feed(T(9, "IBMf67,0301"));
    // 03 and 01 are C and A; the rest of the three characters is blank, followed by the NUL.
    EXPECT_EQ(0, memcmp("CA \0", QBuf[n].cShortCode, 4));
    Feed(T(10, "IBMf5"));
    EXPECT_EQ(5, QBuf[n].cPriceCode);
    // The price code is the digit in the tag, 7, and not the value behind the comma.
    Feed(T(10, "IBMf07,1"));
    EXPECT_EQ(7, QBuf[n].cPriceCode);
}

TEST_F(FeedRecordTest, UpdateRecordsWaitForACompleteBook)
{
    int n = Add("IBM");
    Feed(T(9, "IBMb5"));
    EXPECT_EQ(0, QBuf[n].fBid);
    // The record fed before this is not kept for later: the same text has to come again once the
    // book is complete.
    QBuf[n].cBookState = BOOK_COMPLETE;
    Feed(T(9, "IBMb5"));
    EXPECT_FLOAT_EQ(5, QBuf[n].fBid);
}

TEST_F(FeedRecordTest, QuoteConditionSixTradesAtTheBid)
{
    int n = Add("IBM");
    std::vector<tdFeedEvent>& seen = RecordEventsOf("IBM");
    QBuf[n].fBid = 10;
    // The record carries no price. Condition 6 takes the bid of 10 already in the record as the
    // last price.
    Feed(T(15, "IBMu6"));
    EXPECT_FLOAT_EQ(10, QBuf[n].fLast);
    EXPECT_EQ('F', QBuf[n].cTickInd);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(FEV_CONDITION, seen[0].nState);
    EXPECT_EQ(2000, seen[0].nYear) << "no trade date yet: 1 February 2000";
    EXPECT_EQ(2, seen[0].nMonth);
}

TEST_F(FeedRecordTest, RecordLogIsAReplayScript)
{
    Add("IBM");
    bCspLog = 1;
    Feed(T(13, "IBMc12"));
    bCspLog = 0;
    // The log has to be closed before it is read. As this also frees the field table, the table is
    // built again before the replay below.
    CspFreeFieldTable(); // closes the log
    std::string log = dir_->Read("CspLog.log");
    EXPECT_EQ("0D IBMc12\r\n", log);
    CspBuildFieldTable();
    // Each line is the record type as two hex digits, a blank and the text: 0D is type 13 and 1F
    // is type 31, the clock.
    ASSERT_TRUE(dir_->Write("CspScript.txt", "0D IBMc12\r\n1F 10:30\r\n"));
    int n = LookupSymbolIndex("IBM", 0);
    // Cleared, so that the 12 checked below can come only from the script.
    QBuf[n].fLast = 0;
    bCspReplay = 1;
    char dummy[2] = {1, 0};
    // During replay the record passed in is only a trigger. Each call takes the next line of the
    // script, so the second one sets the clock.
    CspProcessRecord(dummy, 1);
    EXPECT_FLOAT_EQ(12 * 100 / 100.0f, QBuf[n].fLast);
    CspProcessRecord(dummy, 1);
    EXPECT_EQ(10, g_FeedClock.tm_hour);
    EXPECT_EQ(30, g_FeedClock.tm_min);
    bCspReplay = 0;
}

TEST_F(FeedRecordTest, PauseIgnoresEverything)
{
    int n = Add("IBM");
    bCspPause = 1;
    Feed(T(10, "IBMb5"));
    EXPECT_EQ(0, QBuf[n].fBid);
    // A paused feed does not even count the record.
    EXPECT_EQ(0, nCspRecords);
}

TEST_F(FeedRecordTest, FirstDispatchMasksTheFlagBit)
{
    int n = Add("IBM");
    // 0x8064 without its top bit is 0x64, or 100, the number under which records arrive.
    EXPECT_EQ(0, Dispatch(0x8064, T(10, "IBMb7")));
    EXPECT_FLOAT_EQ(7, QBuf[n].fBid);
    EXPECT_EQ(0, Dispatch(101, ""));
    // -1 means the dispatch does not handle the number, while 101 is accepted even with an empty
    // body.
    EXPECT_EQ(-1, Dispatch(16, ""));
    EXPECT_EQ(-1, Dispatch(533, ""));
}

} // namespace
