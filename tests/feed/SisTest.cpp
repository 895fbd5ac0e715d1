// The fundamental master list: requests 46, replies 117, "refml.sis", subscribers and texts,
// in a throw-away installation directory with a host that records what is sent.
#include "FeedFixture.h"

#include <stdio.h>
#include <sys/stat.h>

#include "feed/Sis.h"

namespace {

// The kind decides which members reach the wire: a header sends only its section name in first,
// while the other kinds send label, name and description.
struct Field {
    int id;
    int kind;      // 1 header
    int section;
    std::string first; // section name or label
    std::string name;
    std::string desc;
    int format = 0;
    int extra = 0;
};

std::string U16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }
std::string Counted16(const std::string& t) { return U16((int)t.size()) + t; }

// A negative nCount writes the true number of entries. Another value makes the head lie, as in the
// case that announces 9 entries and holds 3.
std::string ListPart(int nStatus, const std::vector<Field>& fields, int nCount = -1)
{
    Body b(20);
    b.U16(8, 1).U16(10, nStatus).U16(12, nCount < 0 ? (int)fields.size() : nCount);
    std::string s = b.b;
    for (const Field& f : fields) {
        // The order of the words is fixed: id, format, extra value, kind, section. With the
        // 20-byte head, the first entry's text count is therefore at offset 30 of the body.
        s += U16(f.id) + U16(f.format) + U16(f.extra) + U16(f.kind) + U16(f.section) + Counted16(f.first);
        if (f.kind != 1) s += Counted16(f.name) + Counted16(f.desc);
    }
    return s;
}

struct Record {
    std::string symbol;
    std::vector<std::string> values;
};

// nSection is the section's index in the list, not the number its fields carry. nRecords can claim
// more records than follow, in the same way as nCount above.
std::string DataReply(int nStatus, int nSection, int nValues, const std::vector<Record>& recs, int nRecords = -1)
{
    Body b(32);
    b.U16(8, 3).U16(10, nStatus).U16(12, 1).I32(20, nSection).I32(24, nValues);
    b.I32(28, nRecords < 0 ? (int)recs.size() : nRecords);
    std::string s = b.b;
    for (const Record& r : recs) {
        // The count includes the exchange byte, so "IBM" is sent with 4.
        s += U16((int)r.symbol.size() + 1) + std::string(1, '\1') + r.symbol;
        for (const std::string& v : r.values) s += Counted16(v);
    }
    return s;
}

// One header and two fields of section 10. The parts are told apart by section number, and fields
// are matched to their header by it.
const std::vector<Field> kPart1 = {
    {1, 1, 10, "Prices", "", ""},
    {101, 2, 10, "Cl", "Close", "Last close"},
    {102, 2, 10, "Yld", "DivYield", "Dividend yield"},
};
// Field 202 has neither kind 1 nor 2 and no name, which covers the fallback to the label. Both
// parts together give 6 entries in 2 sections.
const std::vector<Field> kPart2 = {
    {2, 1, 20, "Company", "", ""},
    {201, 2, 20, "Nm", "CoName", "Company name"},
    {202, 0, 20, "Note", "", ""},
};

struct Delivery {
    uint32_t event;
    int param;
    std::string symbol;
};
// Filled by OnSis in the order of delivery. Tests clear it before the step they measure, because
// subscribing can already deliver.
std::vector<Delivery> g_Got;
int __cdecl OnSis(intptr_t, uint32_t e, int p, const char* s)
{
    // A null symbol is stored as an empty text, so a delivery without a symbol can be compared
    // like the others.
    g_Got.push_back({e, p, s ? s : ""});
    return 0;
}

class SisTest : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        // What an earlier test left in memory goes first, then both file names, since a list is
        // also picked up from the temporary name.
        FreeSisAll();
        remove(SisFileName);
        remove((std::string(SisFileName) + ".tmp").c_str());
        g_Got.clear();
        bCspTrace = 1;
        // Messages sent by the base set-up must not count as requests of the test.
        host_.msgs.clear();
    }
    void TearDown() override
    {
        FreeSisAll();
        FeedTest::TearDown();
    }
    // A reply handed to the handler itself, for its result; PumpReply goes the pump's way.
    int Reply(const std::string& body)
    {
        // The handler gets the framed message, with type and length in front of the body.
        std::string m = U16(MSG_SIS_REPLY) + U16((int)body.size()) + body;
        return HandleSisReply(m.data());
    }
    int PumpReply(const std::string& body) { return Pump(MSG_SIS_REPLY, body); }
    // The message 46 bodies sent so far, of a kind (0: any).
    std::vector<std::string> Requests(int nKind = 0)
    {
        std::vector<std::string> v;
        // The request kind is the word at offset 8 of the body, the same place as in the replies.
        for (auto& m : host_.msgs)
            if (m.first == MSG_SIS_REQUEST && (nKind == 0 || WireGet16(m.second.data() + 8) == nKind)) v.push_back(m.second);
        return v;
    }
    // Without the casts a byte such as 0xC8 would be sign-extended and read as -56 instead of 200.
    static int WireGet16(const char* p) { return (uint8_t)p[0] | ((uint8_t)p[1] << 8); }
    // The slot has to be opened first, which asks for the list. The list is complete only with the
    // part of status SIS_ST_LAST.
    void LoadTwoParts()
    {
        OnSisFeedSlot(true);
        Reply(ListPart(SIS_ST_MORE, kPart1));
        Reply(ListPart(SIS_ST_LAST, kPart2));
    }
    std::vector<uint32_t> Events() const
    {
        std::vector<uint32_t> v;
        for (auto& d : g_Got) v.push_back(d.event);
        return v;
    }
};

// A directory of that name counts as existing too.
bool FileExists(const char* p)
{
    struct stat st;
    return stat(p, &st) == 0;
}

TEST_F(SisTest, ATwoPartListLoadsAsksForEachSectionAndRaisesTwoOneFour)
{
    // Section -1 and a full mask take in every section and event; the last -1 means that no
    // override replaces the delivered parameter.
    SubscribeSisData(1, -1, 0xFFFFFFFFu, "IBM", OnSis, -1);
    ASSERT_EQ(1u, Requests(SIS_REQ_LIST).size()) << "subscribing starts the list";
    EXPECT_TRUE(g_Got.empty()) << "the list is started before the subscriber joins";
    EXPECT_EQ(SIS_STATE_INCOMPLETE, SisState());
    g_Got.clear();
    EXPECT_EQ(0, PumpReply(ListPart(SIS_ST_MORE, kPart1)));
    EXPECT_TRUE(g_Got.empty());
    EXPECT_EQ(SIS_STATE_INCOMPLETE, SisState());
    EXPECT_EQ(0, PumpReply(ListPart(SIS_ST_LAST, kPart2)));
    // The order matters: the field lists are dealt with before the list change is announced, and
    // the data event comes last.
    std::vector<uint32_t> done = {SIS_EV_FIELDS, SIS_EV_LIST, SIS_EV_DATA};
    EXPECT_EQ(done, Events());
    EXPECT_EQ(-1, g_Got[1].param) << "a callback hears the list change with -1";
    EXPECT_EQ(-1, g_Got[2].param);
    EXPECT_EQ("", g_Got[2].symbol);
    // One section field list per section, each its field-id block.
    std::vector<std::string> fields = Requests(SIS_REQ_FIELDS);
    ASSERT_EQ(2u, fields.size());
    // The block has a fixed size whatever the number of ids: the section number is at 10, the
    // count at 12, the ids from 14 on, and the unused rest is zero.
    ASSERT_EQ(4096u, fields[0].size());
    EXPECT_EQ(10, WireGet16(fields[0].data() + 10));
    EXPECT_EQ(2, WireGet16(fields[0].data() + 12));
    EXPECT_EQ(101, WireGet16(fields[0].data() + 14));
    EXPECT_EQ(102, WireGet16(fields[0].data() + 16));
    EXPECT_EQ(0, WireGet16(fields[0].data() + 4094));
    EXPECT_EQ(20, WireGet16(fields[1].data() + 10));
    EXPECT_EQ(SIS_STATE_LOADED, SisState());
    // The entry count includes the two headers, while the field counts of the sections leave them
    // out: 6 entries, 2 sections, 2 fields each.
    EXPECT_EQ(6, SisEntryCount());
    EXPECT_EQ(2, SisSectionCount());
    EXPECT_STREQ("Company", SisSectionName(1));
    EXPECT_EQ(2, SisSectionFieldCount(0));
    // Positions count from 0 within the section, so the second field of "Prices" is 1.
    EXPECT_EQ(1, FindSisFieldByName(0, "DivYield"));
    EXPECT_EQ(1, FindSisFieldInSection(1, 202));
    EXPECT_EQ(1, FindSisSectionByName("Company"));
    EXPECT_STREQ("Note", SisShownName(SisSectionFieldAt(1, 1))) << "an empty name shows the label";
    EXPECT_STREQ("Prices", SisShownName(SisSectionAt(0)));
    // Positions past the end give null, -1 or an empty text, so callers can probe without checking
    // the counts first.
    EXPECT_EQ(nullptr, SisSectionFieldAt(0, 2));
    EXPECT_EQ(nullptr, SisFieldAt(6));
    EXPECT_EQ(-1, SisFieldKind(5, 0));
    EXPECT_STREQ("", SisSectionName(-1));
    for (int i = 0; i < SisEntryCount(); i++) EXPECT_EQ(0, SisFieldAt(i)->bNew) << "no previous list: nothing is new";
}

TEST_F(SisTest, AListWhoseRenameWasCutShortIsReadFromItsTemporaryName)
{
    LoadTwoParts();
    OnSisFeedSlot(false);
    // The run ended after the old file was removed and before the new one was renamed.
    std::string temp = std::string(SisFileName) + ".tmp";
    remove(temp.c_str());
    // This rebuilds the state between the two steps of a save: the full list exists only under the
    // temporary name.
    ASSERT_EQ(0, rename(SisFileName, temp.c_str()));
    // With the memory emptied, the 6 previous entries can come only from the file.
    FreeSisAll();
    OnSisFeedSlot(true);
    EXPECT_EQ(6, SisPreviousCount());
    // Opening the slot also finishes the interrupted rename.
    EXPECT_TRUE(FileExists(SisFileName));
    EXPECT_FALSE(FileExists(temp.c_str()));
}

TEST_F(SisTest, TheSavedListMarksNewFieldsAndSurvivesALinkThatClosesEarly)
{
    LoadTwoParts();
    OnSisFeedSlot(false);
    ASSERT_TRUE(FileExists(SisFileName));
    // A new run: nothing in memory. Its first connection closes before the list completes.
    FreeSisAll();
    OnSisFeedSlot(true);
    EXPECT_EQ(6, SisPreviousCount());
    EXPECT_TRUE(FileExists(SisFileName)) << "the file stays until a new one replaces it";
    // Only the first part arrives before the close, so the saved file must not be replaced by half
    // a list.
    Reply(ListPart(SIS_ST_MORE, kPart1));
    OnSisFeedSlot(false);
    EXPECT_TRUE(FileExists(SisFileName));
    FreeSisAll();
    // The next connection brings a list with one field more: only that one is new.
    OnSisFeedSlot(true);
    EXPECT_EQ(6, SisPreviousCount());
    std::vector<Field> part2 = kPart2;
    // The new field goes to the end of the second part, which makes it entry 6 after the 3 + 3
    // known ones.
    part2.push_back({203, 2, 20, "Ep", "EPS", "Earnings"});
    Reply(ListPart(SIS_ST_MORE, kPart1));
    Reply(ListPart(SIS_ST_LAST, part2));
    ASSERT_EQ(7, SisEntryCount());
    for (int i = 0; i < 6; i++) EXPECT_EQ(0, SisFieldAt(i)->bNew) << i;
    EXPECT_EQ(1, SisFieldAt(6)->bNew);
    EXPECT_STREQ("EPS", SisFieldAt(6)->name.c_str());
}

TEST_F(SisTest, ValuesArriveAsTextsWithTheirPlaceholders)
{
    char ibm[] = "IBM", msft[] = "MSFT";
    // Values are requested only for a symbol with an exchange, so both symbols get one before any
    // text is asked for.
    QBuf[SubscribeSymbol(ibm)].cExchange = 1;
    QBuf[SubscribeSymbol(msft)].cExchange = 1;
    LoadTwoParts();
    // From here on the recorded messages are data requests only; those for the list and the field
    // lists are dropped.
    host_.msgs.clear();
    // Two windows ask for texts of the same section of a new symbol: one request.
    EXPECT_STREQ(SisNoDataText, SisFieldText("MSFT", 0, 0));
    EXPECT_STREQ(SisNoDataText, SisFieldText("MSFT", 0, 0));
    EXPECT_STREQ(SisNoDataText, SisFieldText("MSFT", 0, 1));
    ASSERT_EQ(1u, Requests(SIS_REQ_DATA).size());
    // The word at 10 is the section's index 0, not its number 10. One symbol follows, with a count
    // of 5 for the exchange byte at 16 and the four letters from 17.
    std::string r = Requests(SIS_REQ_DATA)[0];
    EXPECT_EQ(0, WireGet16(r.data() + 10));
    EXPECT_EQ(1, WireGet16(r.data() + 12));
    EXPECT_EQ(5, WireGet16(r.data() + 14));
    EXPECT_STREQ("MSFT", r.data() + 17);
    // A text of another section sends a new request.
    SisFieldText("MSFT", 1, 0);
    EXPECT_EQ(2u, Requests(SIS_REQ_DATA).size());
    // A subscriber of values of a symbol without data asks for its section.
    SubscribeSisData(7, 0, SIS_EV_DATA, "IBM", OnSis, -1);
    EXPECT_EQ(3u, Requests(SIS_REQ_DATA).size());
    EXPECT_STREQ("IBM", Requests(SIS_REQ_DATA)[2].data() + 17);
    g_Got.clear();
    // "N/A" is shown for -99999.99 because the second field is named DivYield; the empty text
    // falls back to the general placeholder.
    EXPECT_EQ(0, Reply(DataReply(SIS_ST_LAST, 0, 2, {{"IBM", {"", "-99999.99"}}})));
    EXPECT_STREQ(SisNoDataText, SisFieldText("IBM", 0, 0)) << "an empty value";
    EXPECT_STREQ("N/A", SisFieldText("IBM", 0, 1));
    ASSERT_EQ(1u, g_Got.size());
    EXPECT_EQ(SIS_EV_DATA, g_Got[0].event);
    EXPECT_EQ(0, g_Got[0].param);
    EXPECT_EQ("IBM", g_Got[0].symbol);
    // The same value in a field of another name is shown as it is.
    Reply(DataReply(SIS_ST_LAST, 0, 2, {{"IBM", {"-99999.99", "1.5"}}}));
    EXPECT_STREQ("-99999.99", SisFieldText("IBM", 0, 0));
    EXPECT_STREQ("1.5", SisFieldText("IBM", 0, 1));
    // A subscriber of a known symbol and section hears at once that values are there.
    g_Got.clear();
    // Only the new subscriber is called. Subscriber 7 waits for the same section and does not hear
    // the values a second time.
    SubscribeSisData(8, 0, SIS_EV_DATA, "IBM", OnSis, 33);
    ASSERT_EQ(1u, g_Got.size());
    EXPECT_EQ(33, g_Got[0].param) << "the override replaces the section";
    // A refused duplicate is recognised by the same user, section, mask and symbol.
    EXPECT_EQ(SIS_ERR_DUPLICATE, SubscribeSisData(8, 0, SIS_EV_DATA, "IBM", OnSis, 33));
    EXPECT_EQ(SIS_ERR_EMPTY_SYMBOL, SubscribeSisData(8, 0, SIS_EV_DATA, "", OnSis, 33));
    // An identical list keeps the symbol data and does not raise event 1.
    g_Got.clear();
    // The reloaded list is compared with the one in memory. Values are stored by position, so they
    // can stay as long as the fields are the same.
    Reply(ListPart(SIS_ST_MORE, kPart1));
    Reply(ListPart(SIS_ST_LAST, kPart2));
    EXPECT_STREQ("1.5", SisFieldText("IBM", 0, 1));
    for (auto& d : g_Got) EXPECT_NE(SIS_EV_LIST, d.event);
}

TEST_F(SisTest, AWindowMaskOfTheLinkEventsHearsNoDataEvents)
{
    // With no callback the first argument is a window, and events reach it as messages. The mask
    // has only the top four bits, which cover the link events.
    SubscribeSisData(0x1234, -1, 0xF0000000u, "IBM", nullptr, -1);
    LoadTwoParts();
    // This reply would reach a subscriber of data events; here it must leave no message in the
    // list checked below.
    Reply(DataReply(SIS_ST_LAST, 0, 2, {{"IBM", {"1", "2"}}}));
    OnSisFeedSlot(false);
    OnSisFeedSlot(true);
    std::vector<int> msgs;
    // The first element of a recorded message is the window, the second the message number.
    for (auto& m : host_.windowMsgs) {
        EXPECT_EQ(0x1234, m[0]);
        msgs.push_back(m[1]);
    }
    // The subscription started the first list before it joined: the save and the close of the
    // first connection, then the request of the next.
    std::vector<int> expect = {UM_SIS_SAVED, UM_SIS_CLOSED, UM_SIS_SENT, UM_SIS_REQUESTED};
    EXPECT_EQ(expect, msgs);
}

TEST_F(SisTest, StatusOneAsksForTheFieldListsAgainAndStatusFiveTurnsTheServiceOff)
{
    LoadTwoParts();
    char ibm[] = "IBM";
    QBuf[SubscribeSymbol(ibm)].cExchange = 1;
    // The mask holds only the list event, so the single delivery checked later can come only from
    // the service being turned off.
    SubscribeSisData(3, -1, SIS_EV_LIST, "IBM", OnSis, -1);
    SisFieldText("IBM", 0, 0);
    SisFieldText("IBM", 0, 0);
    ASSERT_TRUE(SisRequestInFlight(nullptr));
    host_.msgs.clear();
    // Status SIS_ST_NO_LISTS makes the client send the field list of both sections again and drop
    // the request in flight, so that the values can be asked for anew.
    Reply(DataReply(SIS_ST_NO_LISTS, 0, 0, {}));
    EXPECT_EQ(2u, Requests(SIS_REQ_FIELDS).size());
    EXPECT_FALSE(SisRequestInFlight(nullptr));
    g_Got.clear();
    // The list subscriber is told because the texts it shows are no longer backed by a service.
    Reply(DataReply(SIS_ST_UNAVAILABLE, 0, 0, {}));
    EXPECT_FALSE(SisEnabled());
    EXPECT_EQ(SIS_STATE_DISABLED, SisState());
    ASSERT_EQ(1u, g_Got.size());
    EXPECT_EQ(SIS_EV_LIST, g_Got[0].event);
    host_.msgs.clear();
    // A text can still be asked for while the service is off; the caller gets the placeholder.
    EXPECT_STREQ(SisNoDataText, SisFieldText("IBM", 0, 0));
    SisFieldText("IBM", 0, 0);
    EXPECT_TRUE(Requests().empty()) << "nothing is asked while the service is off";
    // The next save resets the service for the next connection.
    OnSisFeedSlot(false);
    EXPECT_TRUE(SisEnabled());
}

TEST_F(SisTest, AFieldOfASectionNotAnnouncedEndsThePart)
{
    OnSisFeedSlot(true);
    // Section 30 has no header in the list. The third entry stops the reading, so field 102 is
    // lost as well, although its own section is known.
    std::vector<Field> part = {{1, 1, 10, "Prices", "", ""}, {101, 2, 10, "Cl", "Close", ""},
                               {301, 2, 30, "X", "Stray", ""}, {102, 2, 10, "Yld", "DivYield", ""}};
    EXPECT_EQ(SIS_ERR_NO_SECTION, Reply(ListPart(SIS_ST_LAST, part)));
    EXPECT_EQ(2, SisEntryCount()) << "the entries before it are kept";
    EXPECT_FALSE(LinesWith("not announced").empty());
}

TEST_F(SisTest, StatesOfAnEmptyListAndOfAListAskedForWithNoPartYet)
{
    OnSisFeedSlot(true);
    host_.msgs.clear();
    // SisState can itself send a list request. It is called twice to show that a list already
    // asked for holds it back.
    EXPECT_EQ(SIS_STATE_INCOMPLETE, SisState());
    EXPECT_EQ(SIS_STATE_INCOMPLETE, SisState());
    EXPECT_TRUE(Requests().empty()) << "a list on its way is not asked for again";
    Reply(ListPart(SIS_ST_LAST, {}));
    // The call that reports the empty list also forgets it and sends the new request, so the next
    // call already reports an incomplete one.
    EXPECT_EQ(SIS_STATE_EMPTY, SisState());
    EXPECT_EQ(1u, Requests(SIS_REQ_LIST).size()) << "an empty list is forgotten and asked for again";
    EXPECT_EQ(SIS_STATE_INCOMPLETE, SisState());
}

TEST_F(SisTest, FileResults)
{
    // The three results before the first success tell apart a missing file, no list in memory and
    // a list without entries.
    EXPECT_EQ(SIS_FILE_MISSING, ReadSisFile());
    EXPECT_EQ(SIS_FILE_NO_LIST, SaveSisMasterList());
    EXPECT_FALSE(FileExists(SisFileName)) << "no list, no file";
    OnSisFeedSlot(true);
    Reply(ListPart(SIS_ST_LAST, {}));
    EXPECT_EQ(SIS_FILE_EMPTY_LIST, SaveSisMasterList());
    FreeSisAll();
    LoadTwoParts();
    // A directory with the temporary name keeps the save from creating its file there, which makes
    // the save fail without touching permissions.
    mkdir("refml.sis.tmp");
    EXPECT_EQ(SIS_FILE_MISSING, SaveSisMasterList()) << "the file cannot be made";
    rmdir("refml.sis.tmp");
    LoadTwoParts();
    ASSERT_EQ(0, SaveSisMasterList());
    EXPECT_EQ(0, ReadSisFile());
    std::string whole = kdtest::ReadWholeFile(SisFileName);
    // The cases below cut at offset 28, which needs a file at least that long.
    ASSERT_GT(whole.size(), 30u);
    // A short file, and a counted text longer than the rest of the file: short reads that
    // delete the file and allocate nothing of that length.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in an entry", whole.substr(0, whole.size() - 3)},
        {"count too big", std::string("\x40\x42\x0f\x00", 4) + whole.substr(4)},
        {"text longer than the file", whole.substr(0, 24) + std::string("\xff\xff\xff\x7f", 4) + whole.substr(28)},
        {"negative count", std::string("\xff\xff\xff\xff", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed read deletes the file, so each case writes it anew.
        ASSERT_TRUE(kdtest::WriteWholeFile(SisFileName, c.bytes));
        EXPECT_EQ(SIS_FILE_SHORT, ReadSisFile());
        EXPECT_FALSE(FileExists(SisFileName));
        // -1 says that there is no previous list, unlike 0 for a list without entries.
        EXPECT_EQ(-1, SisPreviousCount());
    }
}

TEST_F(SisTest, ShortAndMutatedRepliesChangeNothingAndLog)
{
    char ibm[] = "IBM";
    QBuf[SubscribeSymbol(ibm)].cExchange = 1;
    LoadTwoParts();
    // The values 7 and 8 are the ones to keep. The faulty data replies carry 70 and 80, so a
    // record taken over before the fault was noticed would show.
    Reply(DataReply(SIS_ST_LAST, 0, 2, {{"IBM", {"7", "8"}}}));
    std::string part = ListPart(SIS_ST_MORE, kPart1);
    std::string data = DataReply(SIS_ST_LAST, 0, 2, {{"IBM", {"70", "80"}}});
    // Each body breaks one rule. The text length case overwrites the word at offset 30, the count
    // of "Prices", with 60000; the cut value case leaves one byte of the two that "80" announces.
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"head only", part.substr(0, 12)},
        {"part cut in a text", part.substr(0, part.size() - 4)},
        {"part counting more entries", ListPart(SIS_ST_LAST, kPart1, 9)},
        {"text length past the end", part.substr(0, 30) + U16(60000) + part.substr(32)},
        {"data cut in a value", data.substr(0, data.size() - 1)},
        {"section past the list", DataReply(SIS_ST_LAST, 9, 2, {{"IBM", {"70", "80"}}})},
        {"negative section", DataReply(SIS_ST_LAST, -1, 2, {{"IBM", {"70", "80"}}})},
        {"values past the section's fields", DataReply(SIS_ST_LAST, 0, 3, {{"IBM", {"70", "80", "90"}}})},
        {"records past the bytes", DataReply(SIS_ST_LAST, 0, 2, {{"IBM", {"70", "80"}}}, 100000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Got.clear();
        // The counter is global and keeps its value from case to case, so each case compares with
        // its own start.
        int nRefused = nCspRefused;
        host_.lines.clear();
        EXPECT_NE(0, Reply(c.body));
        // One faulty reply counts as one refusal, however much of it was read.
        EXPECT_EQ(nRefused + 1, nCspRefused);
        EXPECT_FALSE(host_.lines.empty()) << "logged";
        EXPECT_EQ(6, SisEntryCount());
        EXPECT_STREQ("7", SisFieldText("IBM", 0, 0));
        EXPECT_STREQ("8", SisFieldText("IBM", 0, 1));
        EXPECT_TRUE(g_Got.empty());
    }
    // A section of more than 2,040 fields, over several parts, is refused at its 2,041st.
    FreeSisAll();
    OnSisFeedSlot(true);
    // The header goes only with the first part. Later parts continue section 10, so the limit has
    // to hold across parts and not per reply.
    std::vector<Field> big = {{1, 1, 10, "Big", "", ""}};
    int nId = 1000;
    for (int p = 0; p < 4; p++) {
        // Four parts of 510 make 2,040 fields. Starting at offset 14 of the 4096-byte request,
        // their ids end at 4094 and leave the last word free.
        for (int i = 0; i < 510; i++) big.push_back({nId++, 2, 10, "", "", ""});
        EXPECT_EQ(0, Reply(ListPart(SIS_ST_MORE, big)));
        big.clear();
    }
    int nRefused = nCspRefused;
    // This single field is number 2,041. The refusal also clears the list flag, so the list does
    // not count as received.
    EXPECT_NE(0, Reply(ListPart(SIS_ST_LAST, {{nId, 2, 10, "", "", ""}})));
    EXPECT_EQ(nRefused + 1, nCspRefused);
    EXPECT_FALSE(SisListFlag());
}

TEST_F(SisTest, ASymbolFoundWithoutItsExchangeIsToldOnceItHasOne)
{
    LoadTwoParts();
    char sym[] = "NEWCO";
    int n = SubscribeSymbol(sym);
    // The subscriber takes all sections, which is why it is told with -1 later on.
    SubscribeSisData(5, -1, SIS_EV_DATA | SIS_EV_LIST, "NEWCO", OnSis, -1);
    SisFieldText("NEWCO", 0, 0);
    host_.msgs.clear();
    EXPECT_STREQ(SisNoDataText, SisFieldText("NEWCO", 0, 0));
    EXPECT_TRUE(Requests(SIS_REQ_DATA).empty()) << "no request without an exchange";
    g_Got.clear();
    // On the looking tick the symbol still has no exchange, so it stays in waiting and nobody is
    // told.
    RecheckSisSymbol(true);
    EXPECT_TRUE(g_Got.empty());
    // The index from SubscribeSymbol is used to supply the exchange directly, in place of a reply
    // from the feed.
    QBuf[n].cExchange = 10;
    RecheckSisSymbol(false);
    EXPECT_TRUE(g_Got.empty()) << "only the 64th tick looks";
    RecheckSisSymbol(true);
    ASSERT_EQ(1u, g_Got.size());
    EXPECT_EQ(-1, g_Got[0].param);
    EXPECT_EQ("NEWCO", g_Got[0].symbol);
    // The recheck only tells the subscriber; the request goes out when a text is asked for again.
    SisFieldText("NEWCO", 0, 0);
    ASSERT_EQ(1u, Requests(SIS_REQ_DATA).size());
    EXPECT_EQ(10, (uint8_t)Requests(SIS_REQ_DATA)[0][16]) << "the exchange goes with the request";
    UnsubscribeSisData(5);
    EXPECT_EQ(0, SisSubscriberCount());
}

} // namespace
