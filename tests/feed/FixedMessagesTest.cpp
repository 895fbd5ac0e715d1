// The fixed-layout feed messages: snapshots and their cross-check, the additional option record
// and its market tallies, descriptions, fundamentals, contract details, option data blocks and
// symbol pairs, handed to the feed's first dispatch as the quote queue does.
#include "FeedFixture.h"

#include <string.h>

namespace {

using FixedMessagesTest = FeedTest;

// A snapshot of a symbol: record type, region, prices, sizes and a date in 2026.
Body Snapshot(const char* pszSymbol, int nType, char cRegion = 0)
{
    // The tests rely on these offsets: the last price is at 52, volume at 56, bid size at 72,
    // previous close at 92, and the two average-price sums at 120 and 124. The other numbers
    // differ from one another for the most part, so a value read from the wrong place usually
    // shows.
    Body b(240);
    b.I32(0, 77).U8(4, nType).U8(5, cRegion).Text(6, pszSymbol).U8(31, 3);
    // Day, month and the year in two parts, 26 and 20, stand at 32 to 35, and the hour is at 39:
    // 16 December 2026, 10 o'clock.
    b.U8(32, 16).U8(33, 12).U8(34, 26).U8(35, 20).U8(37, 5).U8(38, 4).U8(39, 10);
    b.F32(40, 10).F32(44, 12).F32(48, 9).F32(52, 11).I32(56, 12345).I32(60, 40);
    b.F32(64, 10.5f).F32(68, 11.5f).I32(72, 5).I32(76, 7).I32(80, 300).U8(85, 'c');
    b.I32(88, 999).F32(92, 10.25f).F32(104, 0.75f).F32(120, 1000).F32(124, 90);
    b.F32(224, 3).F32(228, 11);
    return b;
}

int __cdecl CountChange(intptr_t nUser, int nEvent, int, int)
{
    // Counts pair notices only, so that other changes reported to the same watcher do not disturb
    // the expected number. The first entry of g_Level2Events describes the current notice and is
    // valid to read here.
    if (nEvent == 2 && g_Level2Events[0].event == FCHG_PAIR) (*(int*)nUser)++;
    return 0;
}

TEST_F(FixedMessagesTest, SnapshotStoresTheQuoteAndADuplicateIsLoggedButStored)
{
    // The checks on log lines below need the trace switched on.
    bCspTrace = 1;
    int n = Add("IBM");
    std::vector<tdFeedEvent>& seen = RecordEventsOf("IBM");
    Dispatch(50, Snapshot("IBM", 1).b);
    const tdQBufRec& q = QBuf[n];
    EXPECT_EQ(1, q.cExchange);
    EXPECT_FLOAT_EQ(11, q.fLast);
    EXPECT_FLOAT_EQ(10.25f, q.fPrev);
    EXPECT_FLOAT_EQ(5, q.fBidsize) << "sizes as they come";
    EXPECT_DOUBLE_EQ(12345, q.dCvol);
    EXPECT_FLOAT_EQ(40, q.fToi);
    EXPECT_FLOAT_EQ(90, q.fVwapSizeTotal);
    EXPECT_FLOAT_EQ(1000, q.fVwapSizexLast);
    EXPECT_EQ(2026, q.t1.tm_year);
    EXPECT_EQ(2026, q.t1.tm_yday) << "the year also in the day-of-year slot";
    // t1 counts months from 0, so December is 11 here, while the day number below is built from
    // month 12.
    EXPECT_EQ(11, q.t1.tm_mon);
    EXPECT_EQ(10, q.t1.tm_hour);
    tdDayDate d = {0, 2026, 12, 16};
    EXPECT_EQ(DateToDayNumber(&d), q.cDate);
    EXPECT_STREQ("IBM", q.Name1);
    // Byte 31 of the message, 3, goes into the second byte of uiFormat: 3 * 256 = 768.
    EXPECT_EQ(3u * 256, q.uiFormat);
    EXPECT_EQ(1, q.bSvrAck);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(FEV_SNAPSHOT, seen[0].nState);
    EXPECT_EQ(1, nCspSnapshots);
    EXPECT_TRUE(LinesWith("Duplicate Msg 50").empty());
    Body again = Snapshot("IBM", 1);
    // A different last price proves that the second message is stored and not just logged.
    // nCspSnapshots stays at 1 because a duplicate is not counted.
    again.F32(52, 13);
    Dispatch(50, again.b);
    EXPECT_EQ(1u, LinesWith("Duplicate Msg 50").size());
    EXPECT_FLOAT_EQ(13, QBuf[n].fLast) << "still stored";
    EXPECT_EQ(1, nCspSnapshots);
}

TEST_F(FixedMessagesTest, SnapshotWithoutPricesOrDateIsClose)
{
    int n = Add("IBM");
    Body b(240);
    // Only the type, the symbol and a last price are filled. With the rest zero the symbol is
    // marked closed, even though a last price is there.
    b.U8(4, 1).Text(6, "IBM").F32(52, 4);
    Dispatch(50, b.b);
    EXPECT_STREQ("<Close>", QBuf[n].Name1);
}

TEST_F(FixedMessagesTest, SnapshotOfAnOptionAsksForItsRootAndAShortOneReadsZeroFilled)
{
    bCspTrace = 1;
    int n = Add("IBMAB#");
    std::string b = Snapshot("IBMAB#", 12, 'c').b;
    // A body that is too short is still used when the symbol is whole. The last price at 52 lies
    // within the 120 bytes and is stored.
    Dispatch(50, b.substr(0, 120)); // ends before byte 173: zero-filled, logged, not refused
    EXPECT_EQ(0, nCspRefused);
    EXPECT_EQ(1u, LinesWith("120 of 240 bytes").size());
    EXPECT_FLOAT_EQ(11, QBuf[n].fLast);
    EXPECT_FLOAT_EQ(0, QBuf[n].fSimClose);
    EXPECT_EQ(PRODUCTTYPE_OPTION, QExt[n].eProductType);
    ASSERT_EQ(1u, host_.raw.size());
    // The message number stands in the first two bytes, low byte first. The casts keep a byte of
    // 128 or more from turning negative.
    EXPECT_EQ(338, (uint8_t)host_.raw[0][0] | ((uint8_t)host_.raw[0][1] << 8));
    // The symbol starts at byte 6, so 20 bytes cut its field. Without a whole symbol field there
    // is no record to store to, and the message is refused.
    Dispatch(50, b.substr(0, 20)); // ends inside its symbol
    EXPECT_EQ(1, nCspRefused);
}

TEST_F(FixedMessagesTest, CrossCheckOfAStoredSnapshotLogsOnlyWhatTheTwoDisagreeOn)
{
    bCspTrace = 1;
    struct Case {
        int nType;
        char cRegion;
        std::vector<std::string> lines; // fields named in the error lines, in order
        // These mismatches add to the total but get no line, so type 12 ends with 4 + 2 = 6 errors
        // from only four lines.
        int nUnlogged;                  // market words counted without a line
    } cases[] = {
        {1, 0, {"fBidsize", "fAsksize", "t1.tm_yday"}, 0},
        {12, 's', {"fBidsize", "fAsksize", "t1.tm_yday", "uiFormat"}, 2},
        {16, 's', {"fBidsize", "fAsksize", "t1.tm_yday", "uiFormat"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        host_.lines.clear();
        // A symbol of its own for each case, so that no snapshot is treated as a duplicate of the
        // one before.
        int n = Add(c.nType == 1 ? "AAA" : c.nType == 12 ? "BBB" : "CCC");
        Body b = Snapshot(QBuf[n].szSymbol, c.nType, c.cRegion);
        b.U16(108, 7).U16(110, 1).U16(176, 3); // BSE and ASE volumes
        Dispatch(50, b.b);
        // Drops what storing the snapshot logged, so that the lines counted below come from the
        // cross-check alone.
        host_.lines.clear();
        Dispatch(116, b.b);
        std::vector<std::string> errors = LinesWith("Err 116");
        // The number has to match before the loop runs, because the loop uses the same index for
        // both lists.
        ASSERT_EQ(c.lines.size(), errors.size()) << (errors.empty() ? "" : errors[0]);
        for (size_t i = 0; i < errors.size(); i++)
            EXPECT_NE(std::string::npos, errors[i].find("qbuf1->" + c.lines[i])) << errors[i];
        std::string total = std::to_string(c.lines.size() + c.nUnlogged) + " Errors";
        EXPECT_EQ(1u, LinesWith(total).size()) << total;
        EXPECT_TRUE(LinesWith("Msg 116")[0].find("Msg 116") != std::string::npos);
    }
}

TEST_F(FixedMessagesTest, AdditionalRecordSetsTheMarketTalliesWhichTheCheckReadsBack)
{
    bCspTrace = 1;
    int n = Add("IBMAB#");
    int nNotices = 0;
    // The watcher adds to nNotices through the address passed as user value, so the total covers
    // each kind of notice.
    AddLevel2Watcher(n, [](intptr_t u, int, int, int) -> int { (*(int*)u)++; return 0; }, (intptr_t)&nNotices, 1, 0, 0);
    Body b(204);
    b.U8(16, 12).U8(17, 'c').Text(18, "IBMAB#").F32(48, 2.5f);
    // A market needs both its volume and its tick count. For BSE they stand apart, the volume at
    // 72 and the ticks at 96; for the next two markets the ticks follow the volume directly.
    b.I32(72, 100).I32(96, 3);    // BSE
    b.I32(120, 40).I32(124, 2);   // NDQ
    b.I32(164, 9).I32(168, 1);    // BAT
    b.U8(128, 'X').F32(144, 1.5f).I32(196, 61);
    Dispatch(124, b.b);
    EXPECT_FLOAT_EQ(2.5f, QBuf[n].fSettlePrice);
    EXPECT_EQ('X', QBuf[n].ListingEx);
    EXPECT_FLOAT_EQ(1.5f, QBuf[n].fExt21);
    EXPECT_EQ(61, QBuf[n].lExt61);
    RecordArray* t = QBuf[n].pTradeBook;
    ASSERT_NE(nullptr, t);
    ASSERT_EQ(3, t->nCount);
    // Read by byte offset and not through the struct, so the test fixes the layout itself: moving
    // a member of the entry would break it.
    const uint8_t* e = (const uint8_t*)RecordArraySlot(t, t->pOrder[0]);
    int32_t nTicks, nVolume;
    memcpy(&nTicks, e + 80, 4);
    memcpy(&nVolume, e + 84, 4);
    EXPECT_EQ(3, nTicks) << "ticks at 80";
    EXPECT_EQ(100, nVolume) << "volume at 84";
    EXPECT_STREQ("BSE", (const char*)e + 64);
    EXPECT_EQ('b', e[79]);
    EXPECT_EQ(2, e[0]);
    EXPECT_EQ(4, e[2]) << "the montage's side byte: a trade";
    EXPECT_EQ('q', ((const Level2Entry*)RecordArraySlot(t, t->pOrder[1]))->bookLetter);
    EXPECT_EQ('z', ((const Level2Entry*)RecordArraySlot(t, t->pOrder[2]))->bookLetter);
    EXPECT_EQ(3 + 1 + 1, nNotices) << "three tallies, the symbol's notice and the listing change";
    // The same body must agree with what was just stored. The check only compares: after the tick
    // count is changed to 4 it reports the stored 3 against it.
    host_.lines.clear();
    Dispatch(125, b.b);
    EXPECT_TRUE(LinesWith("Err 125").empty());
    b.I32(96, 4);
    Dispatch(125, b.b);
    ASSERT_EQ(1u, LinesWith("Err 125").size());
    EXPECT_NE(std::string::npos, LinesWith("Err 125")[0].find("KdsLvl2TrdRec.nTicks=3 nTicks=4"));
    EXPECT_EQ(1u, LinesWith("1 Errors").size());
}

TEST_F(FixedMessagesTest, TradesOfAnOptionCountInTheirMarketsTally)
{
    int n = Add("IBMAB#");
    QBuf[n].cExchange = 12;
    g_FeedParse.nType = 12;
    // Both trades carry region c, so they land in one entry: two ticks, 5 + 7 = 12 in volume, and
    // the later price, 13.
    Feed(Rec(12, "cIBMAB#t12i5"));
    Feed(Rec(12, "cIBMAB#t13i7"));
    RecordArray* t = QBuf[n].pTradeBook;
    ASSERT_NE(nullptr, t);
    ASSERT_EQ(1, t->nCount);
    const Level2Entry* e = (const Level2Entry*)RecordArraySlot(t, t->pOrder[0]);
    EXPECT_EQ(2, e->nTicks);
    EXPECT_EQ(12, e->lVolume);
    EXPECT_FLOAT_EQ(13, e->price);
}

TEST_F(FixedMessagesTest, DescriptionsInternTheirTextsAndCurrency)
{
    struct Case {
        int nCode;
        const char* pszCurrency;
    } cases[] = {{1, "USD"}, {2, "CAD"}, {3, "EUR"}, {4, "JPY"}, {5, "GBP"}, {6, "CHF"},
                 {7, "AUD"}, {8, "HKD"}, {255, "UNK"}, {9, ""}, {0, ""}};
    int n = Add("IBM");
    int nCalls = 0;
    SubscribeQuote("IBM", 0, [](intptr_t u, int, int, int) -> int { (*(int*)u)++; return 0; }, (intptr_t)&nCalls, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCode);
        Body b(72);
        // Byte 22 holds the code. It selects the currency text and is also kept as three digits,
        // so 7 becomes "007". Codes 9 and 0 have no currency and give an empty text, while 255
        // gives "UNK".
        b.Text(2, "IBM").U8(22, c.nCode).Text(24, "International Business Machines");
        Dispatch(82, b.b);
        EXPECT_STREQ(c.pszCurrency, QBuf[n].hText2);
        char sz[8];
        snprintf(sz, sizeof(sz), "%03d", c.nCode);
        EXPECT_STREQ(sz, QBuf[n].szMarketCode);
    }
    EXPECT_STREQ("International Business Machines", QBuf[n].hText1);
    EXPECT_STREQ("International Business Machines", QExt[n].szCompanyName);
    EXPECT_EQ(1, QBuf[n].bHasDescription);
    // Masking both bits checks two things at once: the described bit is set and the describing bit
    // is gone.
    EXPECT_EQ(SYMS_DESCRIBED, QBuf[n].cSymState & (SYMS_DESCRIBED | SYMS_DESCRIBING));
    // Two calls for each of the 11 messages, 22 in all.
    EXPECT_EQ(2 * 11, nCalls) << "the subscribers, then the update";
}

TEST_F(FixedMessagesTest, LongDescriptionWithNoteFundamentalsAndListing)
{
    bCspTrace = 1;
    int n = Add("IBM");
    std::string fields = "?1.5|9Big Blue|";
    Body b(256 + 2 + 12);
    b.Text(2, "IBM").U8(22, 1).Text(24, "IBM Corp").Text(74, "Second text").U8(110, 'N');
    b.Text(112, "NYSE").U8(130, 'Y').U16(64, 1).U8(256, 'a').U8(257, 'b').Text(258, "IBM.N");
    // Word 66 places the fundamental fields, counted from byte 252: 252 + 14 = 266. Word 68 gives
    // their length. The note before them takes two letters at 256 and its text from 258.
    b.U16(66, 14).U16(68, (int)fields.size()).Text(252 + 14, fields);
    Dispatch(126, b.b);
    EXPECT_STREQ("Second text", QBuf[n].szDescription2);
    EXPECT_EQ('N', QBuf[n].ListingEx);
    EXPECT_TRUE(QBuf[n].cSymFlags & SYMF_BUYER_BEWARE);
    EXPECT_STREQ("NYSE", QBuf[n].XChange);
    EXPECT_STREQ("IBM.N", QBuf[n].szNote);
    EXPECT_EQ('a', QBuf[n].cNoteA);
    // The note is itself looked up as a symbol: it has an entry of its own, and the quote record
    // links to that entry.
    int nNote = LookupSymbolIndex("IBM.N", 0);
    EXPECT_GT(nNote, 0);
    EXPECT_EQ(nNote, QBuf[n].nLinkedIndex);
    EXPECT_FLOAT_EQ(1.5f, QExt[n].fBeta);
    EXPECT_STREQ("IBM Corp", QExt[n].szCompanyName) << "code 9 fills only an empty name";
    EXPECT_EQ(0, nCspRefused);
}

TEST_F(FixedMessagesTest, FundamentalFieldsFillTheirSlots)
{
    bCspTrace = 1;
    int n = Add("IBM");
    // The fields start at byte 22, after two leading bytes and a symbol field of 20.
    std::string body(2, '\0');
    body += "IBM";
    body.resize(22, '\0');
    // The whole body is parsed: the symbol's bytes make a first field, ended by this bar.
    body += "|?1.25|F3000000001|\"10,5|(20240101|--2.5,1|%0.75|9Acme Corp|>ABCDEFG|:Twelve chars!|"
            "a1.1|d4.4|e100|i3.5|4250000|.20231215|k1.5,03/15/24|l2,12/31/99|m3,01/02/49|$|_7|";
    body += "=9|"; // the last field's value is kept
    body += "B8";  // no closing bar: ignored
    Dispatch(86, body);
    const tdQExtRec& x = QExt[n];
    EXPECT_FLOAT_EQ(1.25f, x.fBeta);
    // The number is above the largest signed 32-bit value, and a float would round it, so it must
    // be read as unsigned.
    EXPECT_EQ(3000000001u, x.nSharesOut) << "an unsigned 32-bit count, to the share";
    // One field can fill two slots: "10,5" is the high and then the low.
    EXPECT_FLOAT_EQ(10, x.f52WeekHigh);
    EXPECT_FLOAT_EQ(5, x.f52WeekLow);
    EXPECT_EQ(20240101, x.nExDivDate);
    EXPECT_FLOAT_EQ(-2.5f, x.fEps);
    EXPECT_FLOAT_EQ(0.75f, x.fExDivAmount);
    EXPECT_FLOAT_EQ(9, x.fFundValue);
    EXPECT_STREQ("Acme Corp", x.szCompanyName);
    EXPECT_STREQ("ABCD", x.szFundText1) << "four characters";
    EXPECT_STREQ("Twelve char", x.szFundText2) << "cut to its field";
    EXPECT_FALSE(LinesWith("fundamental text : cut").empty());
    EXPECT_FLOAT_EQ(1.1f, x.fund1.fEps1);
    EXPECT_FLOAT_EQ(4.4f, x.fund1.fEps4);
    EXPECT_FLOAT_EQ(100, x.fund1.fRev1);
    EXPECT_FLOAT_EQ(3.5f, x.fund1.fYield);
    EXPECT_FLOAT_EQ(0, x.fund1.fGrowthRate) << "the field without its bar";
    EXPECT_EQ(250000u, x.fund1.nAvgDailyVolume);
    EXPECT_EQ(20231215u, x.fund1.nDivDate);
    EXPECT_FLOAT_EQ(1.5f, x.fund1.fDivLastAmount);
    struct DateCase {
        // Two-digit years are put into a century: 24 and 49 become 2024 and 2049, and 99 becomes
        // 1999. The dates are stored as day numbers at these offsets within fund1.
        int nOffset, y, m, d;
    } dates[] = {{64, 2024, 3, 15}, {72, 1999, 12, 31}, {80, 2049, 1, 2}};
    for (const DateCase& c : dates) {
        tdDayDate dd = {0, c.y, c.m, c.d};
        int32_t nDay;
        memcpy(&nDay, (const uint8_t*)&x.fund1 + c.nOffset, 4);
        EXPECT_EQ(DateToDayNumber(&dd), nDay) << c.y;
    }
}

TEST_F(FixedMessagesTest, ContractDetailsKeepAtMostEightLegs)
{
    auto Details = [](int nLegs, int nWord14, int nBody) {
        Body b(nBody);
        // The length of 4 takes the NUL of "FUT" along, which fills the four-byte field.
        b.Text(8, std::string("FUT", 4)).U16(12, 1).U16(14, nWord14).I32(26, 20261218).Text(34, "ESZ6");
        b.F64(72, 50.0).I32(111, 0).Text(152, "2.5").F64(161, 0.25).F64(177, 0.25).F64(185, 12.5);
        b.U16(309, nLegs);
        // A leg takes 25 bytes from 311 on, with its value 21 bytes in. The second condition keeps
        // the helper from writing a leg that would pass the end of the body.
        for (int i = 0; i < 8 && 311 + 25 * i + 25 <= nBody; i++)
            b.Text(311 + 25 * i, "LEG" + std::to_string(i)).I32(332 + 25 * i, 100 + i);
        return b.b;
    };
    int n = Add("ESZ6");
    int nNotices = 0;
    AddLevel2Watcher(n, [](intptr_t u, int, int, int) -> int {
        if (g_Level2Events[0].event == FCHG_CONTRACT) (*(int*)u)++;
        return 0;
    }, (intptr_t)&nNotices, 1, 0, 0);
    // The header claims nine legs, and word 14 agrees: 9 * 25 + 303 = 528. The body has room for
    // eight, and eight are kept.
    Dispatch(127, Details(9, 9 * 25 + 303, 311 + 25 * 8));
    EXPECT_EQ(8, QExt[n].nLegs);
    EXPECT_STREQ("LEG7", QExt[n].legs[7].szName);
    EXPECT_EQ(107, QExt[n].legs[7].nValue);
    EXPECT_DOUBLE_EQ(0.25, QExt[n].dModel1);
    EXPECT_DOUBLE_EQ(2.5, QExt[n].dModel3);
    // 1 / 0.25 + 0.5 is 4.5, cut to 4, and 50 / 4 is 12.5. Adding a half before cutting rounds to
    // the nearest whole, so a quotient just under 4 still counts as 4.
    EXPECT_FLOAT_EQ(12.5f, QBuf[n].fUnitValue) << "50 / (1 / 0.25 + 0.5, truncated)";
    EXPECT_EQ(20261218, QExt[n].nExpiration);
    EXPECT_EQ(1, nNotices);
    // Cleared so that a store by the next message would show. Two legs call for 353 in word 14,
    // but 354 is sent, so nothing is stored and no notice goes out.
    QExt[n].nLegs = 0;
    Dispatch(127, Details(2, 2 * 25 + 303 + 1, 400)); // word 14 does not match the count
    EXPECT_EQ(0, QExt[n].nLegs);
    EXPECT_EQ(1, nNotices);
}

TEST_F(FixedMessagesTest, SymbolPairLinksBothWaysWithOneNoticeEach)
{
    int a = Add("AAA");
    int nA = 0, nB = 0;
    AddLevel2Watcher(a, CountChange, (intptr_t)&nA, 1, 0, 0);
    int b = Add("BBB");
    AddLevel2Watcher(b, CountChange, (intptr_t)&nB, 1, 0, 0);
    Body m(16);
    // The first symbol is given by its index and the second by its name.
    m.I32(0, a).U16(12, 1).Text(16, std::string("BBB", 4));
    Dispatch(5438, m.b);
    EXPECT_EQ(b, QBuf[a].nLinkedSymbol);
    EXPECT_EQ(a, QBuf[b].nLinkedSymbol);
    EXPECT_EQ(1, QBuf[b].nRequestState);
    EXPECT_EQ(1, nA);
    EXPECT_EQ(1, nB);
}

// ---- option data blocks ----

std::string Chunk451(int nKind, const std::string& text)
{
    // A chunk is a 4-byte length, a kind byte and the text. The length covers the text only, so
    // the next chunk begins 5 bytes plus that length further on.
    Body b;
    b.I32(0, (int)text.size()).U8(4, nKind).Text(5, text);
    return b.b;
}

std::string Msg451(int nNumber, const char* pszSymbol, bool bLast, const std::string& chunks)
{
    // The header takes 28 bytes: the wrapper's number, at 8 a mark that is 2 on the last message
    // and 1 before it, and the symbol from 9 to 27. The chunks follow without a gap.
    Body b(28);
    b.I32(0, nNumber).U8(8, bLast ? 2 : 1).Text(9, pszSymbol);
    return b.b + chunks;
}

TEST_F(FixedMessagesTest, OptionDataInThreeMessagesIsJoinedAndLoadedByTheLast)
{
    int n = Add("IBM");
    // Just a value to stand for a wrapper. It does not go out in the request; a number given to it
    // does, and the reply is matched by that number.
    intptr_t wrapper = 0x1234;
    EXPECT_EQ(nullptr, RequestKdOptionSymbolData(wrapper, n));
    ASSERT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(450, RequestType(0));
    int nNumber = KdOptionWrapperNumber(wrapper);
    ASSERT_GT(nNumber, 0);
    int32_t nWord;
    memcpy(&nWord, g_SentPackets[0].data() + 4, 4);
    EXPECT_EQ(nNumber, nWord) << "the request carries the wrapper's number";
    EXPECT_NE(wrapper, (intptr_t)nWord);
    // Four header bytes, then byte 27 of the body, which says which block is wanted: 2 for the
    // first, 4 for the second.
    EXPECT_EQ(2, (uint8_t)g_SentPackets[0][4 + 27]) << "flag bit of the first block";
    EXPECT_EQ(nullptr, RequestKdOptionSymbolData(wrapper, n));
    EXPECT_EQ(1u, g_SentPackets.size()) << "asked once";
    // Kind 2 is the text of the first block and is added to what came before. A chunk of an
    // unknown kind is passed over by its length without stopping the message.
    Dispatch(451, Msg451(nNumber, "IBM", false, Chunk451(2, "one,") + Chunk451(7, "skipped")));
    Dispatch(451, Msg451(nNumber, "IBM", false, Chunk451(2, "two,")));
    EXPECT_TRUE(host_.loaded.empty());
    Dispatch(451, Msg451(nNumber, "IBM", true, Chunk451(2, "three") + Chunk451(3, "not asked")));
    ASSERT_EQ(1u, host_.loaded.size());
    // The parts are joined in order of arrival with nothing between them.
    EXPECT_EQ("1:one,two,three", host_.loaded[0]);
    EXPECT_EQ(wrapper, host_.instances[0]) << "loaded through the live wrapper";
    EXPECT_EQ(nullptr, QBuf[n].pBlob1);
    EXPECT_EQ(nullptr, QBuf[n].pBlob2) << "a block not asked for has no collector";
    EXPECT_TRUE(QBuf[n].cOptionDataDone & OPTD_DATA1);
    void* pBlock = RequestKdOptionSymbolData(wrapper, n);
    EXPECT_EQ((void*)(intptr_t)1, pBlock);
    // A reply for a loaded block has no collector: skipped.
    Dispatch(451, Msg451(nNumber, "IBM", true, Chunk451(2, "late")));
    EXPECT_EQ(1u, host_.loaded.size());
    // Released, then asked again.
    ReleaseAllKdOptionData();
    // The loaded block is handed back to the host to be freed. The request mark has to go as well,
    // or the request below would be taken as already sent.
    EXPECT_EQ(std::vector<intptr_t>{1}, host_.freed);
    EXPECT_EQ(nullptr, QBuf[n].pOptionData1);
    EXPECT_FALSE(QBuf[n].cSymState & SYMS_WANT_DATA1);
    EXPECT_EQ(nullptr, RequestKdOptionSymbolData(wrapper, n));
    EXPECT_EQ(2u, g_SentPackets.size());
    // The second block likewise.
    RequestKdOptionSymbolData2(wrapper, n);
    EXPECT_EQ(4, (uint8_t)g_SentPackets[2][4 + 27]);
    Dispatch(451, Msg451(nNumber, "IBM", true, Chunk451(3, "second") + Chunk451(2, "first")));
    ASSERT_EQ(3u, host_.loaded.size());
    // One closing message completes both blocks. The first block is loaded first, although its
    // chunk came second.
    EXPECT_EQ("1:first", host_.loaded[1]);
    EXPECT_EQ("2:second", host_.loaded[2]);
}

TEST_F(FixedMessagesTest, AReplyForAFreedWrapperIsDroppedAndAskedAgain)
{
    bCspTrace = 1;
    int n = Add("IBM");
    intptr_t wrapper = 0x5678;
    RequestKdOptionSymbolData(wrapper, n);
    int nNumber = KdOptionWrapperNumber(wrapper);
    Dispatch(451, Msg451(nNumber, "IBM", false, Chunk451(2, "part")));
    EXPECT_NE(nullptr, QBuf[n].pBlob1);
    // From here on the number in the reply leads to no wrapper. The late reply must then clear the
    // collected text and the mark, or the symbol could not be asked for again.
    ForgetKdOptionWrapper(wrapper);
    Dispatch(451, Msg451(nNumber, "IBM", true, Chunk451(2, "rest")));
    EXPECT_TRUE(host_.loaded.empty());
    EXPECT_EQ(nullptr, QBuf[n].pBlob1) << "its text freed";
    EXPECT_FALSE(QBuf[n].cSymState & SYMS_WANT_DATA1) << "its request mark cleared";
    EXPECT_EQ(1u, LinesWith("freed or unknown wrapper").size());
    EXPECT_EQ(1, nCspRefused);
    RequestKdOptionSymbolData(0x9999, n);
    EXPECT_EQ(2u, g_SentPackets.size()) << "asked again";
    // The global block the same way.
    EXPECT_EQ(nullptr, RequestKdOptionGlobalData(wrapper));
    EXPECT_EQ(452, RequestType(2));
    int nGlobal = KdOptionWrapperNumber(wrapper);
    ForgetKdOptionWrapper(wrapper);
    Body g(16);
    // The global reply has no symbol: the number at 0, the last-message mark at 8, the text length
    // at 16 and the text from 20.
    g.I32(0, nGlobal).U8(8, 2).I32(16, 4).Text(20, "glob");
    Dispatch(453, g.b);
    EXPECT_TRUE(host_.loaded.empty());
    EXPECT_FALSE(GlobalOptionDataRequested());
    RequestKdOptionGlobalData(0x4444);
    EXPECT_EQ(452, RequestType(3));
    // Only the number differs from the reply dropped above, so the live wrapper alone decides that
    // this one is loaded.
    g.I32(0, KdOptionWrapperNumber(0x4444));
    Dispatch(453, g.b);
    ASSERT_EQ(1u, host_.loaded.size());
    EXPECT_EQ("G:glob", host_.loaded[0]);
    EXPECT_EQ((void*)(intptr_t)1, RequestKdOptionGlobalData(0x4444));
}


TEST_F(FixedMessagesTest, VariableTextsAreCutToTheirFieldsAndFullWidthWireTextsRead)
{
    bCspTrace = 1;
    int n = Add("IBM");
    // A note longer than the record's field.
    Body d(74 + 40);
    d.Text(2, "IBM").U16(64, 1).Text(74, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Dispatch(82, d.b);
    // 23 of the 26 letters are kept, with the cut written to the log.
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVW", QBuf[n].szNote);
    EXPECT_EQ(1u, LinesWith("note cut to 23 characters").size());
    // Code 9's name longer than its slot.
    std::string f(22, '\0');
    memcpy(&f[2], "IBM", 3);
    f += "|9" + std::string(50, 'N') + "|";
    // Code 9 fills only an empty name, so it is cleared to let the long one in.
    QExt[n].szCompanyName[0] = 0;
    Dispatch(86, f);
    EXPECT_EQ(std::string(39, 'N'), QExt[n].szCompanyName);
    EXPECT_EQ(1u, LinesWith("fundamental text 9 cut to 39 characters").size());
    // A tally's market code holds 7 characters.
    snprintf(g_FeedEvent.szExchange, sizeof(g_FeedEvent.szExchange), "LONGMARKET");
    // The market comes from g_FeedEvent, which is why szExchange is filled by hand before this
    // call.
    RecordMarketTrade(n);
    const Level2Entry* e = (const Level2Entry*)RecordArraySlot(QBuf[n].pTradeBook, QBuf[n].pTradeBook->pOrder[0]);
    EXPECT_STREQ("LONGMAR", e->mmid);
    EXPECT_EQ(1u, LinesWith("cut to 7 characters").size());
    // A symbol filling its 19-character field, the chunks right after it.
    int m = Add("ABCDEFGHIJKLMNOPQRS");
    RequestKdOptionSymbolData(0x77, m);
    // The 19 letters run from byte 9 to 27, leaving no NUL before the first chunk. The reader must
    // stop at the field's width, or it would take the chunk's length bytes into the symbol.
    Dispatch(451, Msg451(KdOptionWrapperNumber(0x77), "ABCDEFGHIJKLMNOPQRS", true, Chunk451(2, "x")));
    ASSERT_EQ(1u, host_.loaded.size());
}

// Building, freeing and building again must happen in that order: a second build over a live table
// is refused with -1 and a log line, and parsing without a table also gives -1.
TEST_F(FixedMessagesTest, TheFundamentalTableIsBuiltOnce)
{
    bCspTrace = 1;
    EXPECT_EQ(-1, CspBuildFundamentalTable()) << "built by the start already";
    EXPECT_EQ(1u, LinesWith("Logic Error -1").size());
    CspShutdown();
    EXPECT_EQ(-1, ParseFundamentalFields(1, "?1|", 3)) << "freed by the shutdown";
    EXPECT_EQ(0, CspBuildFundamentalTable());
    // Still one line: neither the parse without a table nor the rebuild after the shutdown logged
    // this error.
    EXPECT_EQ(1u, LinesWith("Logic Error -1").size());
}

} // namespace
