// The rest of the feed's record handling: update records into the Level 2 book, extended
// records that turn into updates, region P quotes, form-T trades, indicator codes, the day's
// close, the feed clock, and the messages the pump hands on.
#include "FeedFixture.h"

#include <string.h>

namespace {

using FeedMessagesTest = FeedTest;

// Builds a fixed 24-byte symbol field filled out with NULs. strnlen caps the copy at 24, so a text
// that long fills the field and leaves no terminator.
std::string Symbol24(const char* s)
{
    std::string f(24, '\0');
    memcpy(&f[0], s, strnlen(s, 24));
    return f;
}

// Subscriber callback that counts its calls. nUser carries the address of the test's own int, so
// that int must be alive whenever a record can still reach the subscription.
int __cdecl Count(intptr_t nUser, int, int, int)
{
    (*(int*)nUser)++;
    return 0;
}

TEST_F(FeedMessagesTest, UpdateRecordWithQAndRGoesIntoTheBook)
{
    int n = Add("IBM");
    // Type 9 updates are ignored while the book is incomplete, and this test does not set
    // cBookState itself, so these two messages have to come before the update.
    Dispatch(44, std::string(4, '\0') + Symbol24("IBM"));
    Dispatch(45, std::string(4, '\0') + Symbol24("IBM"));
    // Four-character code "MMCO" names the market maker; q and r carry its bid and ask.
    Feed(Rec(9, "IBMf66,15150317q1020p3r1040x4"));
    RecordArray* bid = QBuf[n].pBidBook;
    RecordArray* ask = QBuf[n].pAskBook;
    ASSERT_EQ(1, bid->nCount);
    ASSERT_EQ(1, ask->nCount);
    // The entry is reached through pOrder: its value is a slot, which RecordArraySlot turns into
    // an address.
    const Level2Entry* b = (const Level2Entry*)RecordArraySlot(bid, bid->pOrder[0]);
    EXPECT_STREQ("MMCO", b->mmid);
    EXPECT_FLOAT_EQ(1020, b->price);
    EXPECT_EQ(3, b->size);
    const Level2Entry* a = (const Level2Entry*)RecordArraySlot(ask, ask->pOrder[0]);
    EXPECT_FLOAT_EQ(1040, a->price);
    EXPECT_EQ(0, g_szLevel2UpdateText[0]) << "the update text lives only during the update";
}

TEST_F(FeedMessagesTest, ExtendedCodeTurnsAFullRecordIntoAnUpdate)
{
    int n = Add("IBM");
    // An update waits for a complete book, so the state is set before feeding a record that is to
    // be applied as one.
    QBuf[n].cBookState = BOOK_COMPLETE;
    QBuf[n].cFormat = 1;
    Feed(Rec(13, "IBMf66,01f71,3"));
    // f71 stores its value plus 10, so 3 gives 13. The f66 in front of it is what makes the type
    // 13 record an update; without it the format would stay 1.
    EXPECT_EQ(13, QBuf[n].cFormat) << "applied as an update, which may change the format";
    EXPECT_FLOAT_EQ(0, QBuf[n].fTagPSize);
}

TEST_F(FeedMessagesTest, RegionPQuoteOfExchange11)
{
    int n = Add("BMO");
    QBuf[n].cExchange = 11;
    QBuf[n].fBid = 5;
    // Region p on exchange 11 sends b, a and j to the fRegionP fields, and fBid keeps its 5. The
    // size stays 2, while region k on the same type turns 3 into 300.
    Feed(Rec(11, "pBMOb7a8j2"));
    EXPECT_FLOAT_EQ(5, QBuf[n].fBid);
    EXPECT_FLOAT_EQ(7, QBuf[n].fRegionPBid);
    EXPECT_FLOAT_EQ(8, QBuf[n].fRegionPAsk);
    EXPECT_FLOAT_EQ(2, QBuf[n].fRegionPBidSize);
    Feed(Rec(11, "kBMOf89,1"));
    EXPECT_EQ('p', QBuf[n].cRegion);
    EXPECT_EQ(1, QBuf[n].cRegionFlag);
}

TEST_F(FeedMessagesTest, FormTTradesAndConditions)
{
    int n = Add("IBM");
    std::vector<tdFeedEvent>& seen = RecordEventsOf("IBM");
    // f82 carries the size and f81 the price; together they make one event.
    Feed(Rec(10, "IBMf82,500f81,12"));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(FEV_FORMT_F81, seen[0].nState);
    EXPECT_EQ(500, seen[0].nSize);
    EXPECT_FLOAT_EQ(12, seen[0].fPrice);
    seen.clear();
    // f77 is the size, f78 the price and f79 the condition.
    Feed(Rec(13, "IBMf77,200f78,15f79,20"));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(FEV_FORMT_COND, seen[0].nState);
    EXPECT_EQ(20, seen[0].nCondition);
    EXPECT_FLOAT_EQ(15, QBuf[n].fLast) << "condition 20 on types 13 to 15 is a last sale";
    EXPECT_DOUBLE_EQ(200, QBuf[n].dCvol);
    // If condition 7 counted, the volume would now be 300.
    Feed(Rec(13, "IBMf77,100f78,16f79,7"));
    EXPECT_DOUBLE_EQ(200, QBuf[n].dCvol) << "condition 7 on type 13 does not count";
}

TEST_F(FeedMessagesTest, IndicatorCodes)
{
    int n = Add("IBM");
    int nCalls = 0;
    SubscribeQuote("IBM", 0, Count, (intptr_t)&nCalls, 0, 0, 0);
    Feed(Rec(10, "IBMf97,1"));
    EXPECT_EQ(1, QBuf[n].Expressbid);
    EXPECT_EQ(1, nCalls);
    tdQBufRec before = QBuf[n];
    Feed(Rec(10, "IBMf97,5"));
    Feed(Rec(10, "IBMf97,6"));
    // The raw code is stored even when it has no further effect, so the copy gets the last one, 6,
    // before the whole records are compared.
    before.cExt97 = 6;
    EXPECT_EQ(0, memcmp(&before, &QBuf[n], sizeof(before))) << "5 and 6 change nothing";
    // 69 is the character code of E, and it is kept as that character.
    Feed(Rec(10, "IBMf97,69"));
    EXPECT_EQ('E', QBuf[n].cMDXQuoteCon);
    Feed(Rec(10, "IBMf97,9"));
    EXPECT_EQ(9, QBuf[n].OrderInbalance);
}

TEST_F(FeedMessagesTest, DayCloseRollsTheDayOver)
{
    int n = Add("IBM");
    QBuf[n].fLast = 20;
    QBuf[n].fOpen = 19;
    QBuf[n].dCvol = 1000;
    QBuf[n].cDate = 734000;
    // The close moves the last price to fPrev and the volume to dPrevVol before clearing the day's
    // own figures; cleared first, both would be lost.
    Feed(Rec(10, "IBMf99,1"));
    EXPECT_FLOAT_EQ(20, QBuf[n].fPrev);
    EXPECT_DOUBLE_EQ(1000, QBuf[n].dPrevVol);
    EXPECT_DOUBLE_EQ(0, QBuf[n].dCvol);
    EXPECT_EQ(0, QBuf[n].fOpen);
    EXPECT_STREQ("<Close>", QBuf[n].Name1);
    EXPECT_EQ(0u, g_SentPackets.size()) << "registering the close's symbol sends nothing";
}

TEST_F(FeedMessagesTest, FeedClockAndTick)
{
    // The stamp's seconds are dropped: 30 comes in and tm_sec is 0, from where TickFeedClock
    // counts on.
    Feed(Rec(31, "09:45:30"));
    EXPECT_EQ(9, g_FeedClock.tm_hour);
    EXPECT_EQ(45, g_FeedClock.tm_min);
    EXPECT_EQ(0, g_FeedClock.tm_sec);
    TickFeedClock();
    EXPECT_EQ(1, g_FeedClock.tm_sec);
}

TEST_F(FeedMessagesTest, SymbolRefreshAndPumpMessages)
{
    int n = Add("IBM");
    int nCalls = 0;
    SubscribeQuote("IBM", 0, Count, (intptr_t)&nCalls, 0, 0, 0);
    QBuf[n].cSymFlags |= SYMF_BUYER_BEWARE;
    std::string body(6, '\0');
    body[1] = 0x10;
    body += "IBM";
    body += '\0';
    std::vector<char> msg(4 + body.size() + 1);
    // The header is four bytes: the message number with its low byte first, then the body length.
    // The length is written to one byte here, which is enough for this body of 10.
    msg[0] = (char)(910 & 0xFF);
    msg[1] = (char)(910 >> 8);
    msg[2] = (char)body.size();
    memcpy(&msg[4], body.data(), body.size());
    EXPECT_EQ(0, FeedPumpDispatch(msg.data()));
    EXPECT_EQ(1, nCalls);
    EXPECT_FALSE(QBuf[n].cSymFlags & SYMF_BUYER_BEWARE);
    ASSERT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(62, RequestType(0));
    msg[2] = 4; // shorter than its layout
    EXPECT_EQ(0, FeedPumpDispatch(msg.data()));
    EXPECT_EQ(1, nCspRefused);
    char beep[4] = {59, 0, 0, 0};
    EXPECT_EQ(0, FeedPumpDispatch(beep));
    // The -1 sets a number the pump does not handle apart from a refused message, which returned 0
    // above.
    char other[4] = {16, 0, 0, 0};
    EXPECT_EQ(-1, FeedPumpDispatch(other));
}

TEST_F(FeedMessagesTest, FeedVariantOfSubscribe)
{
    int n = SubscribeFeedSymbol("ABCDEFGHIJKLMNOPQRSTUVW");
    ASSERT_GT(n, 0);
    // The 23 letters are cut to 19. Asking by the cut name finds the same entry, so a long name
    // does not register twice.
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", QBuf[n].szSymbol);
    EXPECT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(n, SubscribeFeedSymbol("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(1u, g_SentPackets.size()) << "a known active symbol is not requested again";
    QBuf[n].nRegState = REG_DROPPED;
    EXPECT_EQ(n, SubscribeFeedSymbol("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(2u, g_SentPackets.size()) << "any other state resets and requests";
    // An empty name gives 0, which is why a real index must be greater than 0.
    EXPECT_EQ(0, SubscribeFeedSymbol(""));
}

} // namespace
