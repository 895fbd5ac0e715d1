// Level 2 books: the snapshot, sorting, price levels, ticks, venues, replay, the audit and the
// wire fields that arrive unchecked.
#include "FeedFixture.h"

#include <string.h>

namespace {

using Level2Test = FeedTest;

// Builds the fixed 24-byte symbol field: shorter text is padded with zeros, longer text is cut,
// and a text of 24 characters has no terminator.
std::string Symbol24(const char* s)
{
    std::string f(24, '\0');
    memcpy(&f[0], s, strnlen(s, 24));
    return f;
}

// A 28-byte body, four zero bytes and the symbol, used for the start (44) and end (45) of a
// snapshot and for the end of an audit (131).
std::string Begin(const char* sym) { return std::string(4, '\0') + Symbol24(sym); }

// Builds the 56-byte body of a book row. One row quotes both sides for one id, so it can change an
// entry in the bid book and another in the ask book.
std::string Row(const char* sym, int kind, char letter, const char* id, int qual, float bid, float ask,
                int bidSize, int askSize)
{
    std::string b(56, '\0');
    memcpy(&b[4], Symbol24(sym).data(), 24);
    b[32] = (char)kind;
    b[33] = letter;
    // The id has only bytes 34 to 38 before the qualifier at 39. A seven-letter id runs on into 39
    // and 40, so the qualifier and bid must be written after it.
    memcpy(&b[34], id, strnlen(id, 7));
    b[39] = (char)qual;
    memcpy(&b[40], &bid, 4);
    memcpy(&b[44], &ask, 4);
    memcpy(&b[48], &bidSize, 4);
    memcpy(&b[52], &askSize, 4);
    return b;
}

// Lists the ids in sorted order: pOrder maps a position to a slot, and the slots themselves need
// not be in order. A missing book gives an empty list.
std::vector<std::string> Ids(RecordArray* book)
{
    std::vector<std::string> ids;
    for (int i = 0; book && i < book->nCount; i++) {
        const Level2Entry* e = (const Level2Entry*)RecordArraySlot(book, book->pOrder[i]);
        ids.push_back(std::string(e->mmid, strnlen(e->mmid, 8)));
    }
    return ids;
}

// Takes a sorted position, not a slot number. Neither the book nor the position is checked, so a
// test should make sure of the count first.
const Level2Entry* Entry(RecordArray* book, int pos)
{
    return (const Level2Entry*)RecordArraySlot(book, book->pOrder[pos]);
}

// Filled by BookWatcher and shared by the tests, so it must be cleared before the calls whose
// events are to be checked.
std::vector<std::string> g_Events;

// Writes each event as user:event:side:id, for example 55:2:1:AAA. The bid is in element 0 of
// g_Level2Events and the ask in element 1; a side whose event is 0 has nothing to report and is
// skipped.
int __cdecl BookWatcher(intptr_t nUser, int nEvent, int, int)
{
    if (nEvent != 2) return 0;
    for (int side = 0; side < 2; side++) {
        const Level2Entry& e = g_Level2Events[side];
        if (e.event)
            g_Events.push_back(std::to_string(nUser) + ":" + std::to_string(e.event) + ":" +
                               std::to_string(e.side) + ":" + std::string(e.mmid, strnlen(e.mmid, 8)));
    }
    return 0;
}

// The rows arrive out of order and must end up sorted by id, not by price: sorting bids from the
// highest would put MMC at 10.2 ahead of ABC at 10.1.
TEST_F(Level2Test, SnapshotSortsAndCompletes)
{
    int n = Add("IBM");
    Dispatch(44, Begin("IBM"));
    EXPECT_EQ(BOOK_RECEIVING, QBuf[n].cBookState);
    Dispatch(85, Row("IBM", 13, 0, "MMC", 1, 10.2f, 10.4f, 100, 200));
    Dispatch(85, Row("IBM", 13, 0, "ABC", 0, 10.1f, 10.5f, 300, 400));
    Dispatch(85, Row("IBM", 13, 0, "XYZ", 0, 10.0f, 10.6f, 500, 600));
    Dispatch(45, Begin("IBM"));
    EXPECT_EQ(BOOK_COMPLETE, QBuf[n].cBookState);
    EXPECT_EQ((std::vector<std::string>{"ABC", "MMC", "XYZ"}), Ids(QBuf[n].pBidBook));
    EXPECT_EQ((std::vector<std::string>{"ABC", "MMC", "XYZ"}), Ids(QBuf[n].pAskBook));
    EXPECT_EQ('A', Entry(QBuf[n].pBidBook, 1)->qualifier[0]) << "participant letter of index 1";
    // Three rows with a bid and an ask each count as six.
    EXPECT_EQ(6, g_nQuotedRows);
    Dispatch(85, Row("IBM", 13, 0, "LATE", 0, 9.0f, 11.0f, 1, 1));
    EXPECT_EQ(3, QBuf[n].pBidBook->nCount) << "a row after completion waits for the next 44";
}

// The id bk can hold several prices at once, one entry for each, while MMC has a single entry that
// moves. The ask side is left at price and size 0 throughout.
TEST_F(Level2Test, PriceLevelsAndTicks)
{
    int n = Add("IBM");
    Dispatch(44, Begin("IBM"));
    Dispatch(85, Row("IBM", 13, 0, "bk", 0, 10.25f, 0, 100, 0));
    Dispatch(85, Row("IBM", 13, 0, "bk", 0, 10.20f, 0, 100, 0));
    Dispatch(85, Row("IBM", 13, 0, "MMC", 0, 10.20f, 0, 100, 0));
    RecordArray* bid = QBuf[n].pBidBook;
    ASSERT_EQ(3, bid->nCount);
    // Capital letters sort before small ones, so MMC precedes bk; the two bk levels then follow by
    // rising price, although 10.25 was sent first.
    EXPECT_EQ("MMC", Ids(bid)[0]);
    EXPECT_FLOAT_EQ(10.20f, Entry(bid, 1)->price);
    EXPECT_FLOAT_EQ(10.25f, Entry(bid, 2)->price);
    Dispatch(85, Row("IBM", 13, 0, "bk", 0, 10.25f, 0, 0, 0));
    ASSERT_EQ(2, bid->nCount) << "size 0 removes only that level";
    EXPECT_FLOAT_EQ(10.20f, Entry(bid, 1)->price);
    Dispatch(85, Row("IBM", 13, 0, "MMC", 0, 10.25f, 0, 100, 0));
    // MMC moved from 10.20 to 10.25, an uptick. The move back gives 255, which is -1 in an
    // unsigned byte.
    EXPECT_EQ(1, Entry(bid, 0)->tick);
    Dispatch(85, Row("IBM", 13, 0, "MMC", 0, 10.20f, 0, 100, 0));
    EXPECT_EQ(255, Entry(bid, 0)->tick);
}

TEST_F(Level2Test, VenueDecoding)
{
    int n = Add("IBM");
    int v = Add("VEN");
    // The same kind of id decodes differently by the symbol's exchange: under 17, the letters b
    // and c turn into the digits 1 and 2.
    QBuf[v].cExchange = 17;
    Level2Entry e;
    memset(&e, 0, sizeof(e));
    strcpy(e.mmid, "B_X");
    DecodeLevel2Venue(n, &e);
    EXPECT_STREQ("Brutbk", e.venue);
    EXPECT_STREQ("BRB", e.route);
    EXPECT_EQ(0x02, e.venueBits);
    EXPECT_TRUE(e.flags & L2F_VENUE);
    // The entry is cleared before each decode, so that no venue, route or flag is left over from
    // the previous id.
    memset(&e, 0, sizeof(e));
    strcpy(e.mmid, "NYS");
    DecodeLevel2Venue(n, &e);
    EXPECT_STREQ("NYSE", e.route);
    EXPECT_TRUE(e.flags & L2F_UPPER2);
    memset(&e, 0, sizeof(e));
    strcpy(e.mmid, "bc");
    DecodeLevel2Venue(v, &e);
    EXPECT_STREQ("12", e.venue);
    memset(&e, 0, sizeof(e));
    strcpy(e.mmid, "R_ABCD");
    DecodeLevel2Venue(n, &e);
    EXPECT_EQ(1, e.redibk);
    EXPECT_EQ('B', e.venue[10]);
}

// A new watcher is sent the book as it stands: an opening event 3, the bids, the asks and a
// closing event 8. Watchers already registered must not get it a second time.
TEST_F(Level2Test, ReplayGoesToTheNewWatcherOnly)
{
    int n = Add("IBM");
    Dispatch(44, Begin("IBM"));
    Dispatch(85, Row("IBM", 13, 0, "BBB", 0, 10.0f, 10.5f, 100, 100));
    Dispatch(85, Row("IBM", 13, 0, "AAA", 0, 10.1f, 10.4f, 100, 100));
    Dispatch(45, Begin("IBM"));
    g_Events.clear();
    AddLevel2Watcher(n, BookWatcher, 55, 2, 0, 0);
    // AAA comes first although BBB was sent first, because the replay follows the sorted order.
    std::vector<std::string> expect = {"55:3:1:", "55:2:1:AAA", "55:2:1:BBB", "55:2:2:AAA",
                                       "55:2:2:BBB", "55:8:1:"};
    EXPECT_EQ(expect, g_Events);
    g_Events.clear();
    AddLevel2Watcher(n, BookWatcher, 66, 2, 0, 0);
    // Without this check, the loop below would pass on an empty list.
    ASSERT_FALSE(g_Events.empty());
    for (const std::string& s : g_Events) EXPECT_EQ("66", s.substr(0, 2)) << s;
}

// Rows of type 130 describe what the book should hold, and 131 ends the audit. An entry missing
// from the audit is reported as extra, and an audit row missing from the book as not found.
TEST_F(Level2Test, AuditReportsOnlyWhatDiffers)
{
    int n = Add("IBM");
    Dispatch(44, Begin("IBM"));
    Dispatch(85, Row("IBM", 13, 0, "AAA", 0, 10.0f, 10.5f, 100, 100));
    Dispatch(85, Row("IBM", 13, 0, "BBB", 0, 10.1f, 10.4f, 100, 100));
    Dispatch(45, Begin("IBM"));
    bCspTrace = 1;
    host_.lines.clear();
    Dispatch(130, Row("IBM", 13, 0, "AAA", 0, 10.0f, 10.5f, 100, 100));
    Dispatch(130, Row("IBM", 13, 0, "BBB", 0, 10.1f, 10.4f, 100, 100));
    Dispatch(131, Begin("IBM"));
    for (const std::string& l : host_.lines) EXPECT_EQ(std::string::npos, l.find("Record")) << l;
    host_.lines.clear();
    // BBB is left out and CCC is new. BBB counts as extra only if the rows of the first audit were
    // forgotten when it ended.
    Dispatch(130, Row("IBM", 13, 0, "AAA", 0, 10.0f, 10.5f, 100, 100));
    Dispatch(130, Row("IBM", 13, 0, "CCC", 0, 10.0f, 10.5f, 100, 100));
    Dispatch(131, Begin("IBM"));
    int nExtra = 0, nNotFound = 0;
    for (const std::string& l : host_.lines) {
        if (l.find("Extra Record") != std::string::npos) nExtra++;
        if (l.find("Record Not Found") != std::string::npos) nNotFound++;
    }
    EXPECT_EQ(2, nExtra) << "BBB on both sides";
    EXPECT_EQ(2, nNotFound);
    (void)n;
}

TEST_F(Level2Test, WireFieldsAreBounded)
{
    int n = Add("IBM");
    Dispatch(44, Begin("IBM"));
    Dispatch(85, Row("IBM", 13, 0, "AAA", 74, 10.0f, 10.5f, 100, 100)); // past the table
    EXPECT_EQ(0, QBuf[n].pBidBook->nCount);
    EXPECT_EQ(1, nCspRefused);
    // 73 is the last index the qualifier table accepts, so 73 and 74 test both sides of the limit.
    Dispatch(85, Row("IBM", 13, 0, "AAA", 73, 10.0f, 10.5f, 100, 100));
    EXPECT_EQ('_', Entry(QBuf[n].pBidBook, 0)->qualifier[0]);
    // Fifty bytes end in the middle of the bid size, which takes bytes 48 to 51.
    Dispatch(85, Row("IBM", 13, 0, "AAA", 0, 10.0f, 10.5f, 100, 100).substr(0, 50));
    EXPECT_EQ(2, nCspRefused) << "a body shorter than its layout";
    Dispatch(44, std::string(10, '\0'));
    EXPECT_EQ(3, nCspRefused);
    // A 24-byte symbol with no zero and an id with no zero stay inside their fields.
    std::string full = Row("IBM", 13, 0, "ABCDEFG", 0, 10.0f, 10.5f, 100, 100);
    memset(&full[4], 'X', 24);
    EXPECT_EQ(0, Dispatch(85, full));
    // Five letters fill the id field completely, so the byte right after them is the qualifier and
    // not a zero.
    std::string fives = Row("IBM", 13, 0, "ABCDE", 1, 10.0f, 10.5f, 100, 100);
    Dispatch(85, fives);
    ASSERT_EQ(2, QBuf[n].pBidBook->nCount);
    EXPECT_STREQ("ABCDE", Entry(QBuf[n].pBidBook, 1)->mmid) << "the id ends before the qualifier byte";
    EXPECT_EQ('A', Entry(QBuf[n].pBidBook, 1)->qualifier[0]);
}

// A region's name stands in for the id, and it is much longer than the entry's field. It must be
// cut to seven characters and a zero there, without disturbing the letter, the qualifier or the
// price.
TEST_F(Level2Test, LongExchangeNameKeepsTheEntryWhole)
{
    std::string text = "[NYSE REGIONS]\r\n";
    // R0 to R12 take codes 0 to 12, which leaves 13 for the long name; counting from a, that is n.
    for (int i = 0; i < 13; i++) text += "R" + std::to_string(i) + "\r\n";
    text += "NATIONAL-STOCK-EXCHANGE-REGION-X\r\n"; // code 13, letter n; cut to 31 characters
    ASSERT_TRUE(dir_->Write("feed.tab", text));
    // Comes after the file is written and before any record is fed, so that letter n resolves to
    // the new name.
    ResetFeedTab();
    int n = Add("IBM");
    Dispatch(44, Begin("IBM"));
    Dispatch(45, Begin("IBM"));
    // Static, because a lambda passed as a plain function pointer cannot capture locals. The event
    // globals are copied inside the callback, while they still describe this event.
    static tdFeedEvent seen;
    static Level2Entry seenBid;
    AddLevel2Watcher(n, [](intptr_t, int nEvent, int, int) -> int {
        if (nEvent == 2 && g_FeedEvent.nState == FEV_REGION) {
            seen = g_FeedEvent;
            seenBid = g_Level2Events[0];
        }
        return 0;
    }, 1, 1, 0, 0);
    Feed(Rec(13, "IBMqn1025p5"));
    EXPECT_STREQ("NATIONAL-STOCK-EXCHANGE-REGION-", seen.szExchange) << "the full name stays in the event";
    EXPECT_STREQ("NATIONA", seenBid.mmid);
    EXPECT_EQ('n', seenBid.bookLetter);
    EXPECT_TRUE(seenBid.flags & L2F_REGION);
    ASSERT_EQ(1, QBuf[n].pBidBook->nCount);
    const Level2Entry* e = Entry(QBuf[n].pBidBook, 0);
    EXPECT_STREQ("NATIONA", e->mmid);
    EXPECT_EQ('n', e->bookLetter);
    EXPECT_EQ(0, e->qualifier[0]);
    EXPECT_FLOAT_EQ(1025, e->price);
    // The record's size of 5 is in hundreds, so the entry holds 500.
    EXPECT_EQ(500, e->size);
}

} // namespace
