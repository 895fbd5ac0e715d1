// The order-server handler fed with recorded message bytes: login reply, account blocks,
// executions, positions, account lists, code records, order updates with algorithm texts, the
// tag-value messages, and the refusals of bad input.
#include "orders/OrdersFixture.h"

#include <stdio.h>

#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/MsgQueue.h"
#include "links/OrderServerMsg.h"
#include "quellstore.h"

using namespace kdtest;

namespace {

// A 550 body: the number 77 at 0, the mask at 4, the user, the account and the domain in 16-byte
// fields at 8, 24 and 40, and four bytes at 56. The 77 returns in the log line as "SID: 4d",
// because that line prints it in hex.
std::string Login(const char* pszAccount, uint32_t mask)
{
    return Int32(77) + Int32((int32_t)mask) + Text("USER1", 16) + Text(pszAccount, 16) +
           Text("DOM1", 16) + std::string("\x01\x02\x03\x04", 4);
}

// A 558 or 858 body: the count in the single byte at 8 and the trade records from byte 16. The
// count and the number of records are separate arguments so that a test can announce more than the
// body holds. The records get the order numbers "0000000500", "0000000501" and so on, so a second
// call with the same account repeats numbers already stored.
std::string Trades(int nCount, int nRecordsPresent, const char* pszAccount)
{
    std::string b(8, '\0');
    b += static_cast<char>(nCount);
    b += std::string(7, '\0');
    for (int i = 0; i < nRecordsPresent; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "%010d", 500 + i);
        tdBigTradeRec t = MakeTrade(pszAccount, "MSFT", sz);
        b += Bytes(&t, sizeof t);
    }
    return b;
}

// An 853 body: the correction number at 8 and the trade record at 16, 816 bytes in all. The
// "SESS9" put into the record's first order number is what the handler is expected to leave in
// g_szSessionValue.
std::string Exec853(const char* pszAccount, const char* pszOrderNo, int nCorrection)
{
    tdBigTradeRec t = MakeTrade(pszAccount, "IBM", pszOrderNo);
    memcpy(t.Trade.szFirstOrderNo, "SESS9", 5);
    return std::string(8, '\0') + Int32(nCorrection) + std::string(4, '\0') + Bytes(&t, sizeof t);
}

// A position whose first ab30 byte is a mark. Two positions with the same account, symbol and
// number differ only in that mark, which shows which of them the store holds.
std::string Position(const char* pszAccount, const char* pszSymbol, int nNumber, char cMark)
{
    tdDbPositionRec p = {};
    strcpy(p.szSymbol, pszSymbol);
    strcpy(p.szAccount, pszAccount);
    p.nNumber = nNumber;
    p.ab30[0] = cMark;
    return Bytes(&p, sizeof p);
}

// A block of one repeated byte with the account name laid over it. The fill is checked at byte 0,
// so it tells the last stored block from an earlier one. The 586 block is built with the same
// account offset as the 556 one.
std::string Block(size_t n, const char* pszAccount, char cFill)
{
    std::string b(n, cFill);
    memcpy(&b[MSG556_ACCOUNT_AT], Text(pszAccount, 16).data(), 16);
    return b;
}

// A 537 body: a head of 116 bytes with the account at 24, the order number at 56 and the text's
// count at 108, then the text and its zero. The count is passed apart from the text, so it can be
// smaller or larger than the characters that follow.
std::string Algo(const char* pszAccount, const char* pszOrderNo, int nCount, const std::string& text)
{
    std::string b(116, '\0');
    memcpy(&b[24], Text(pszAccount, 16).data(), 16);
    memcpy(&b[56], Text(pszOrderNo, 24).data(), 24);
    int32_t n = nCount;
    memcpy(&b[108], &n, 4);
    return b + text + std::string(1, '\0');
}

// Adds the quotes and escapes nothing: a value with a special character must come already escaped,
// as "x\\,y" does below.
std::string Quoted(const std::string& v) { return "\"" + v + "\""; }

// The length written is that of the bytes given, so a record cut to 799 bytes announces 799 and
// the field itself stays well formed.
std::string Blob(const std::string& bytes)
{
    return "BigTradeRec<1," + std::to_string(bytes.size()) + "," + bytes + ">";
}

// The calls of OnOrderEvent since SetUp, over all the orders the test subscribed to.
int s_nEvents;
int __cdecl OnOrderEvent(KDF_TASK*)
{
    ++s_nEvents;
    return 0;
}

// Logs in and makes orders for the tests below. CreateOrder subscribes OnOrderEvent to each order
// it makes, so s_nEvents tells whether a message was published for a known order, while the
// fixture's own lists hold the log lines, the message boxes and the order events.
class OrderMsgTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        s_nEvents = 0;
    }
    void TearDown() override
    {
        // The arguments repeat those of InsertTask, so that the subscription made there is the one
        // removed. It is done before the base class takes its part down, and g_Kdf is global, so a
        // subscription left behind could count events of a later test.
        for (int nId : m_subscribed)
            g_Kdf.DeleteTask(1, nId, OnOrderEvent, nullptr, 0, 0);
        OrdersTest::TearDown();
    }
    std::vector<int> m_subscribed;
    // The login of ACC1 on the monitor slot with the monitor on.
    void LogIn(uint32_t mask = 0x100)
    {
        // The 0x100 in the default mask is the monitor bit; without it the handler shows an error
        // box, which would spoil the tests that count boxes. The assertion below leaves only this
        // helper when it fails, not the test that called it.
        Feed(550, Login("ACC1", mask), CON_MONITOR);
        ASSERT_NE(FindDbAccount("ACC1"), nullptr);
    }
    // An order of the record store, made the way the order pages make them.
    int CreateOrder(const char* pszOrderNo)
    {
        // The zeroed record and the copy of one byte less than the field keep the number
        // terminated. A longer number is cut here without notice, so callers pass at most 19
        // characters.
        KDF_ORDER_REC rec = {};
        strncpy(rec.szOrderNo, pszOrderNo, sizeof rec.szOrderNo - 1);
        // The id 0 with a filled record asks for an id by the record's order number; the positive
        // id returned is then used for both the write and the subscription.
        int nId = g_Kdf.GetOrderRec(0, &rec);
        EXPECT_GT(nId, 0);
        EXPECT_EQ(g_Kdf.WriteOrderRec(nId, &rec), 0);
        // The order's own subscribers receive its events.
        EXPECT_GT(g_Kdf.InsertTask(1, nId, OnOrderEvent, nullptr, 0, 0, false), 0);
        m_subscribed.push_back(nId);
        return nId;
    }
};

} // namespace

// The same reply is fed twice, and the store must still hold two accounts, "SUMMARY" and ACC1. The
// three mask bits add up to 0x200120, which the log prints as MID. DBACC_MMID_PREF is expected
// although no bit asks for it: it is granted when 0x2000 is clear.
TEST_F(OrderMsgTest, LoginReplyRegistersSummaryAndTheAccountOnceAndSetsTheirFlags)
{
    LogIn(0x100 | 0x20 | 0x200000);
    Feed(550, Login("ACC1", 0x100 | 0x20 | 0x200000), CON_MONITOR);
    EXPECT_EQ(CountDbAccounts(), 2);
    EXPECT_EQ(GetDbAccountSlot(SUMMARY_ACCOUNT), -1);
    tdDbAccountRec* p = FindDbAccount("ACC1");
    EXPECT_EQ(p->bFlags, DBACC_SHORT | DBACC_MONITOR | DBACC_MMID_PREF | DBACC_FLAG8);
    EXPECT_EQ(p->nLoaded, 1);
    EXPECT_TRUE(g_bMonitorEnabled);
    EXPECT_STREQ(GetStatusPaneText(6247), "ACC1");
    EXPECT_TRUE(Logged("550 D: DOM1, A: ACC1, U: USER1, MID: 200120, SID: 4d"));
    EXPECT_GT(g_Kdf.GetAccountId("ACC1", nullptr, false), 0);
    // Registering is done once, but this event is raised for each reply, so two replies give two.
    EXPECT_EQ(CountOrderEvents(OE_SEND_594), 2);
    EXPECT_TRUE(BoxesSeen().empty());
}

// The mask 0 lacks the monitor bit 0x100, hence the box. The second reply names an account other
// than the login's: it is registered, but its 0x20, which would give ACC1 the short flag, leaves
// its flags at 0, and no second login mask event is raised.
TEST_F(OrderMsgTest, LoginReplyWithoutTheMonitorBitSaysSoAndAnotherAccountGetsNoMask)
{
    Feed(550, Login("ACC1", 0), CON_MONITOR);
    ASSERT_EQ(BoxesSeen().size(), 1u);
    EXPECT_EQ(BoxesSeen()[0],
              "ERROR|Account Monitor not enabled. Trades will not be placed or received.");
    Feed(550, Login("OTHER", 0x20), CON_MONITOR);
    ASSERT_NE(FindDbAccount("OTHER"), nullptr);
    EXPECT_EQ(FindDbAccount("OTHER")->bFlags, 0);
    EXPECT_EQ(CountOrderEvents(OE_LOGIN_MASK), 1);
}

// One order number goes through three messages. The first 853 adds an order and an execution, the
// correction adds no execution, and the 857 replaces the order's record, so each account ends with
// one order, one execution and the 700 shares of the last message.
TEST_F(OrderMsgTest, ExecutionsFillSummaryAndTheAccountWithTheReplaceAndAddRules)
{
    LogIn();
    Feed(853, Exec853("ACC1", "0000000100", 0), CON_MONITOR);
    EXPECT_STREQ(g_szSessionValue, "SESS9");
    Feed(853, Exec853("ACC1", "0000000100", 1), CON_MONITOR); // a correction: no new execution
    tdBigTradeRec t = MakeTrade("ACC1", "IBM", "0000000100");
    t.Trade.nShares = 700;
    // In an 857 body the trade record starts at 56, not at 16 as in an 853.
    Feed(857, std::string(56, '\0') + Bytes(&t, sizeof t), CON_MONITOR);
    for (const char* a : {"ACC1", SUMMARY_ACCOUNT}) {
        EXPECT_EQ(CountAccountSubBase(a, SUB_ORDERS), 1) << a;
        EXPECT_EQ(CountAccountSubBase(a, SUB_EXECS), 1) << a;
        EXPECT_EQ(FindAccountTrade(a, "0000000100")->Trade.nShares, 700u) << a;
    }
    EXPECT_EQ(CountOrderEvents(OE_TRADING_BOX_CLOSE), 3);
    // A body too short for its trade record stores nothing.
    Feed(853, Exec853("ACC1", "0000000101", 0).substr(0, 400), CON_MONITOR);
    EXPECT_TRUE(Logged("BigTradeRec NULL"));
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 1);
    // On slot 10 an execution only closes the trading box.
    Feed(853, Exec853("ACC1", "0000000200", 0), CON_CLS);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 1);
    // Three good messages, the short one and the one on slot 10 make five: the trading box is
    // closed even when no record could be read.
    EXPECT_EQ(CountOrderEvents(OE_TRADING_BOX_CLOSE), 5);
}

// The count is compared with the body's length before the first record is stored, so a list is
// never taken in part for want of bytes. Executions are added and not replaced: the same order
// number 500 sent again makes one more.
TEST_F(OrderMsgTest, TradeListsAddEveryRecordOrDropTheMessageWhole)
{
    LogIn();
    Feed(558, Trades(2, 2, "ACC1"), CON_MONITOR);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 2);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_EXECS), 2);
    // Counts the body cannot hold: nothing of the message is stored.
    Feed(558, Trades(3, 2, "ACC1"), CON_MONITOR);
    Feed(858, Trades(120, 1, "ACC1"), CON_MONITOR);
    Feed(558, Trades(-1, 1, "ACC1"), CON_MONITOR);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 2);
    EXPECT_TRUE(Logged("MSG558: 3 trade records do not fit"));
    // 858 adds by the store's flags of the account (the login wrote both).
    Feed(858, Trades(1, 1, "ACC1"), CON_MONITOR);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 3);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_EXECS), 3);
    // A trade of an account the store does not know stops at the failure.
    Feed(558, Trades(1, 1, "NOBODY"), CON_MONITOR);
    // The failure is met before "SUMMARY" is written, so its count stays at 3: an unknown account
    // leaves no trace in the summary either.
    EXPECT_STREQ(LastOrderMsgFailure(), "GetAccountRec");
    EXPECT_TRUE(Logged("RAZUROZ,("));
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_EXECS), 3);
}

// Positions are kept by what they identify: the second IBM one replaces the first, MSFT is new,
// and both accounts hold two. The event is raised for each message all the same, three times.
TEST_F(OrderMsgTest, PositionsAccountBlocksAndTrackerRecords)
{
    LogIn();
    Feed(559, Position("ACC1", "IBM", 1, 'a'), CON_MONITOR);
    Feed(560, Position("ACC1", "IBM", 1, 'b'), CON_MONITOR);
    Feed(560, Position("ACC1", "MSFT", 1, 'c'), CON_MONITOR);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_POSITIONS), 2);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_POSITIONS), 2);
    EXPECT_EQ(FirstAccountPosition("ACC1")->ab30[0], 'b');
    EXPECT_EQ(CountOrderEvents(OE_PORTFOLIO_POSITION), 3);

    Feed(556, Block(DBACC_DETAILS_BYTES, "ACC1", 'd'), CON_MONITOR);
    Feed(586, Block(DBACC_BLOCK2_BYTES, "ACC1", 'e'), CON_MONITOR);
    EXPECT_EQ(GetDbAccountDetails("ACC1")[0], 'd');
    EXPECT_EQ(GetDbAccountBlock2("ACC1")[0], 'e');
    KDF_ACCOUNT_REC rec = {};
    ASSERT_GT(g_Kdf.GetAccountRecByName("ACC1", &rec), 0);
    // The account blocks also set the store's reload flag, without which ReloadAccountWindow
    // refuses the account.
    EXPECT_TRUE(rec.bAccountFlags & KDF_ACCT_RELOAD);
    // A short block changes nothing.
    Feed(556, Block(DBACC_DETAILS_BYTES, "ACC1", 'z').substr(0, 200), CON_MONITOR);
    EXPECT_EQ(GetDbAccountDetails("ACC1")[0], 'd');

    // A 564 body has the account in its head and fixed-size records behind it. The head is
    // otherwise zero, so the number of records has to come from the body's length.
    std::string b564(MSG564_RECORDS_AT, '\0');
    memcpy(&b564[MSG564_ACCOUNT_AT], "ACC1", 4);
    for (const char* k : {"K1", "K2", "K1"}) {
        std::string r(DBACC_REC564_BYTES, '\0');
        // The two characters at 58 tell the records apart: the second K1 replaces the first, so
        // three records leave two.
        memcpy(&r[58], k, 2);
        b564 += r;
    }
    Feed(564, b564, CON_MONITOR);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_REC564), 2);
}

// The login account's details on the monitor slot while the login runs end the login and ask
// for the monitor slot again when its close left it to be reconnected; afterwards they do not.
TEST_F(OrderMsgTest, TheLoginsFirstAccountDetailsAskForTheMonitorSlotAgain)
{
    LogIn();
    // The hold of 1 is lifted only when both flags are set. With true and true it drops to 0 and
    // the reconnect flag is used up; with false and true the hold and the flag both stay; with
    // true and false there is nothing to ask for. In all three the login is over afterwards.
    const struct {
        bool bInProgress, bReconnect;
        int nHold;  // slot 9's hold after the details
    } kCases[] = {{true, true, 0}, {false, true, 1}, {true, false, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bInProgress << c.bReconnect);
        g_bLoginInProgress = c.bInProgress;
        g_bReconnectMonitor = c.bReconnect;
        // Set again in each round, because the first case clears it and the later ones must show
        // that it is left alone.
        g_ConPort[CON_MONITOR].bHold = 1;
        Feed(556, Block(DBACC_DETAILS_BYTES, "ACC1", 'd'), CON_MONITOR);
        EXPECT_EQ(c.nHold, g_ConPort[CON_MONITOR].bHold);
        EXPECT_FALSE(g_bLoginInProgress);
        EXPECT_EQ(c.bReconnect && !c.bInProgress, g_bReconnectMonitor);
    }
    g_bReconnectMonitor = false;
}

TEST_F(OrderMsgTest, AccountListEntriesAndCodeRecords)
{
    LogIn();
    // A 653 body: 32 zero bytes, then the user, the account and the domain in 16 bytes each, and
    // four flag bytes at 80. The length 4 is given explicitly so that a zero among the flags would
    // not end the string.
    auto entry = [](const char* pszAccount, const char* flags) {
        std::string b(32, '\0');
        return b + Text("USER1", 16) + Text(pszAccount, 16) + Text("DOM1", 16) + std::string(flags, 4);
    };
    Feed(653, entry("ACC7", "\x05\x01\x01\x8f"), CON_MONITOR);
    KDF_ACCOUNT_REC rec = {};
    ASSERT_GT(g_Kdf.GetAccountRecByName("ACC7", &rec), 0);
    EXPECT_EQ(rec.abMain56[0], 0x10 | 0x20 | 0x40 | 0x80);
    EXPECT_EQ(rec.bAccountFlags, 0x0f | 0x10);
    EXPECT_EQ(rec.nTradingSlot, CON_MONITOR);
    // A name that starts with one of these three characters is logged and gets no id in the store,
    // so the event count below stays at the one of ACC7.
    for (const char* bad : {"#HIDDEN", "@HIDDEN", "^HIDDEN"}) {
        Feed(653, entry(bad, "\x01\x01\x01\x01"), CON_MONITOR);
        EXPECT_TRUE(Logged(std::string("MSG653 Ignore Account ") + bad));
        EXPECT_LE(g_Kdf.GetAccountId(bad, nullptr, false), 0) << bad;
    }
    EXPECT_EQ(CountOrderEvents(OE_MONITOR_ACCOUNT_ADD), 1);

    auto code = [](int nType, int nNumber, int nFlags, const char* pszName) {
        tdDbCodeRec c = {};
        c.bCodeType = (uint8_t)nType;
        c.wCodeNumber = (uint16_t)nNumber;
        c.bFlags = (uint8_t)nFlags;
        strcpy(c.szName, pszName);
        return Bytes(&c, sizeof c);
    };
    // A code record is found by its type and number, so "uno" replaces "one" and three records
    // leave two. The flag 0x10 on "two" makes it the default of its type. The whole message raises
    // a single event.
    Feed(810, Text("ACC1", 16) + code(1, 5, 0, "one") + code(1, 6, 0x10, "two") + code(1, 5, 0, "uno"),
         CON_MONITOR);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_CODES), 2);
    EXPECT_STREQ(FindAccountCodeRec("ACC1", 1, 5)->szName, "uno");
    EXPECT_STREQ(FindDefaultCodeRec("ACC1", 1)->szName, "two");
    EXPECT_EQ(CountOrderEvents(OE_BATCH_ACCOUNTS), 1);
}

// The count of 9 is smaller than the 12 characters sent. The store's algorithm text still runs to
// its zero, while the text record's length follows the count, so the two are checked separately.
TEST_F(OrderMsgTest, OrderUpdateStoresTheAlgorithmTextAndPublishesAKnownOrder)
{
    LogIn();
    int nId = CreateOrder("0000000042");
    Feed(537, Algo("ACC1", "0000000042", 9, "K1=V1|K2=V2|"), CON_MONITOR);
    EXPECT_EQ(s_nEvents, 1);
    EXPECT_STREQ(g_Kdf.GetAlgoData("0000000042"), "K1=V1|K2=V2|");
    KDF_ORDER_REC rec = {};
    ASSERT_EQ(g_Kdf.GetOrderRec(nId, &rec), nId);
    ASSERT_NE(rec.pszAlgoData, nullptr);
    EXPECT_STREQ(rec.pszAlgoData, "K1=V1|K2=V2|");
    tdDbTextRec* t = FindAccountTextRec("ACC1", "0000000042");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nLength, 10); // the count and one
    EXPECT_EQ(CountOrderEvents(OE_MONITOR_PENDING_ROW), 1);
    // An order the store does not know: its text is kept, nothing is written or published.
    Feed(537, Algo("ACC1", "0000000043", 5, "A=1|"), CON_MONITOR);
    EXPECT_EQ(s_nEvents, 1);
    EXPECT_NE(FindAccountTextRec("ACC1", "0000000043"), nullptr);
    EXPECT_LE(g_Kdf.FindOrderId("0000000043"), 0);
}

// Two limits meet here. The count of 4000 is cut to the characters present, and a 23-character
// order number must find the order stored under its first 19 while the account's text record keeps
// all 23.
TEST_F(OrderMsgTest, OrderUpdateCountsAreClampedAndLongNumbersCutToTheirFields)
{
    LogIn();
    // 23 characters on the wire: the store's order number keeps 19, the text record 23.
    const char* pszLong = "00000000771234567890123";
    int nId = CreateOrder("0000000077123456789");
    Feed(537, Algo("ACC1", pszLong, 4000, "X=1|"), CON_MONITOR);
    EXPECT_EQ(s_nEvents, 1);
    KDF_ORDER_REC rec = {};
    ASSERT_EQ(g_Kdf.GetOrderRec(nId, &rec), nId);
    EXPECT_STREQ(rec.szOrderNo, "0000000077123456789");
    tdDbTextRec* t = FindAccountTextRec("ACC1", pszLong);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->szOrderNo, pszLong);
    EXPECT_EQ(t->nLength, 5); // clamped to the four characters present, and one
    EXPECT_STREQ(AccountTextOf(t), "X=1|");
    // A LABEL without either strategy route code stores no strategy.
    Feed(537, Algo("ACC1", pszLong, 12, "LABEL=ABC|Z|"), CON_MONITOR);
    // The whole text record is replaced, the old text does not stay behind a new length.
    t = FindAccountTextRec("ACC1", pszLong);
    EXPECT_EQ(t->nLength, 13);
    EXPECT_STREQ(AccountTextOf(t), "LABEL=ABC|Z|");
    const char* pszStrategy = g_Kdf.ReadStrategy("0000000077123456789");
    EXPECT_TRUE(pszStrategy == nullptr || *pszStrategy == 0);
    // With a strategy route code in the text the label becomes the strategy.
    strcpy(g_aszStrategyRoutes[1], "STRATX");
    Feed(537, Algo("ACC1", pszLong, 30, "ROUTE=STRATX|LABEL=Pairs 1|"), CON_MONITOR);
    // Cleared before the assertions, since the table is global and a failed one would leave the
    // test with the code still in it.
    g_aszStrategyRoutes[1][0] = 0;
    pszStrategy = g_Kdf.ReadStrategy("0000000077123456789");
    ASSERT_NE(pszStrategy, nullptr);
    EXPECT_STREQ(pszStrategy, "Pairs 1");
}

// ORDERTAGS changes the tags of an order already stored and ORDERLINE brings a whole trade record.
// Each refusal must show exactly one box or log line and store nothing.
TEST_F(OrderMsgTest, TagMessagesUpdateOrdersAndBadOnesAreRefused)
{
    LogIn();
    CreateOrder("0000000055");
    // In the message the comma of B is written as a backslash and a comma. The reader takes the
    // backslash off, and the tags are stored as name=value items each ended by a bar: A=1|B=x,y|.
    std::string ok = "DeltaAdjustedOrder[MessageType=" + Quoted("ORDERTAGS") + ",OrderNo=" +
                     Quoted("0000000055") + ",Account=" + Quoted("ACC1") + ",Tags[A=" + Quoted("1") +
                     ",B=" + Quoted("x\\,y") + "]]";
    Feed(2012, ok + std::string(1, '\0'), CON_MONITOR);
    EXPECT_EQ(s_nEvents, 1);
    EXPECT_STREQ(g_Kdf.GetAlgoData("0000000055"), "A=1|B=x,y|");

    // An unknown text is quoted in the box up to 20 characters, so the first one ends at
    // "MessageTyp" while "Nonsense text" fits whole. PairOrder is a kind the handler recognises
    // but does not take here, and the box gives only its name.
    struct Bad {
        std::string text;
        const char* pszBox;
    } bad[] = {
        {"AlgoOrder[MessageType=\"ORDERTAGS\"]", "Msg Type Error|Unknown 2012 Order[AlgoOrder[MessageTyp]"},
        {"Nonsense text", "Msg Type Error|Unknown 2012 Order[Nonsense text]"},
        {"PairOrder[Strategy=\"1\"]", "Msg Type Error|Unsupported  2012 msg Order[PairOrder]"},
    };
    for (const Bad& b : bad) {
        BoxesSeen().clear();
        Feed(2012, b.text + std::string(1, '\0'), CON_MONITOR);
        ASSERT_EQ(BoxesSeen().size(), 1u) << b.text;
        EXPECT_EQ(BoxesSeen()[0], b.pszBox);
    }
    // A trade record field of 799 bytes counts as missing: nothing is stored.
    tdBigTradeRec t = MakeTrade("ACC1", "IBM", "0000000056");
    // The field is well formed and says 799, so the message reads. It is the size that differs
    // from the 800 of a trade record that makes the field count as missing.
    std::string line = "DeltaAdjustedOrder[MessageType=" + Quoted("ORDERLINE") + "," +
                       Blob(Bytes(&t, 799)) + "]";
    Feed(2012, line, CON_MONITOR);
    EXPECT_TRUE(Logged("BigTradeRec NULL"));
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 0);
    // The whole record lands in the account and "SUMMARY" with its tags.
    line = "DeltaAdjustedOrder[MessageType=" + Quoted("ORDERLINE") + "," + Blob(Bytes(&t, 800)) +
           ",Tags[Q=" + Quoted("9") + "]]";
    Feed(2012, line, CON_MONITOR);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 1);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_ORDERS), 1);
    EXPECT_STREQ(AccountTextOf(FindAccountTextRec("ACC1", "0000000056")), "Q=9|");
    EXPECT_EQ(s_nEvents, 1); // that order is not in the record store
}

// The bodies are sent without a closing zero, so the log text can end correctly only if the body's
// length bounds it. The third is written in lower case but logged as PairOrder: the name in the
// line comes from the kind, the text in brackets from the message.
TEST_F(OrderMsgTest, TagMessagesThatDoNotReadAreLoggedInTheirOwnWords)
{
    LogIn();
    struct {
        std::string body;
        const char* pszLine;
    } k[] = {
        // The reader fails: its error text, the text bounded by the body's length (no zero).
        {"DeltaAdjustedOrder[A=\"1\"", "DeltaAdjustedOrder Order ERROR: Unable to parse message [DeltaAdjustedOrder[A=\"1\"]"},
        // It reads, but as no group: the handler says so itself.
        {"DeltaAdjustedOrder=\"1\",", "DeltaAdjustedOrder Order ERROR: Unable to parse message [DeltaAdjustedOrder=\"1\",]"},
        // Kinds are told apart ignoring case.
        {"pairorder[A=\"1\"", "PairOrder Order ERROR: Unable to parse message [pairorder[A=\"1\"]"},
    };
    for (const auto& c : k) {
        // Emptied in each round, or a line of the previous case could satisfy or break the checks
        // of this one.
        LogLines().clear();
        BoxesSeen().clear();
        Feed(2012, c.body, CON_MONITOR);
        EXPECT_TRUE(Logged(c.pszLine)) << c.body;
        EXPECT_TRUE(BoxesSeen().empty()) << c.body;
        EXPECT_FALSE(Logged("Error parsing")) << c.body;
    }
    EXPECT_EQ(s_nEvents, 0);
}

// The queue is emptied first so that the entry taken from it afterwards is the one this message
// put there. The watch is set to 5 beforehand so that its change to -1 can be seen.
TEST_F(OrderMsgTest, DuplicateLogoutAbortsEveryLinkQuietly)
{
    MsgQueueClear(&g_SysMsgQueue);
    g_nAutoReconnectWatch = 5;
    Feed(563, std::string(8, '\0'), CON_MONITOR);
    EXPECT_TRUE(Logged("Receive Dup Logout"));
    EXPECT_TRUE(Logged("IDC_ABORT"));
    EXPECT_EQ(g_nTimeHack, 11);
    EXPECT_EQ(g_nAutoReconnectWatch, -1);
    EXPECT_FALSE(g_bLoggedIn);
    char* p = MsgQueueGet(&g_SysMsgQueue);
    ASSERT_NE(p, nullptr);
    // The text of a queue entry begins after its first four bytes.
    EXPECT_STREQ(p + 4, "Duplicate Log In. Logging Out...");
    MsgQueueClear(&g_SysMsgQueue);
}

// On the monitor slot an unknown type is logged with the slot number; on the OMS slot it becomes
// an event instead. The log is emptied in between because Logged looks through all the lines
// collected.
TEST_F(OrderMsgTest, UnknownTypesAreLoggedExceptOnTheOmsSlot)
{
    Feed(777, std::string(4, '\0'), CON_MONITOR);
    EXPECT_TRUE(Logged("Received unknown message 777 on port 9"));
    LogLines().clear();
    Feed(777, std::string(4, '\0'), CON_OMS);
    EXPECT_FALSE(Logged("Received unknown message"));
    EXPECT_EQ(CountOrderEvents(OE_OMS_MESSAGE), 1);
}

// Work orders are kept by their id and trades by their order number. The two stores come from
// OMS_Startup and end with OMS_Shutdown, so the pointers must not be used after it.
TEST_F(OrderMsgTest, WorkOrdersAndOmsOrdersKeepTheOrderManagementStoreInStep)
{
    tdDbase* pWork = nullptr;
    tdDbase* pOrders = nullptr;
    ASSERT_EQ(OMS_Startup("DOM1", "USER1", nullptr, nullptr, CON_OMS, nullptr, nullptr, &pWork,
                          &pOrders), 1);
    auto work = [](int nAction, int nId, const char* pszSymbol, char cMark) {
        tdWorkOrderRec w = {};
        w.nWorkOrderId = nId;
        strcpy(w.szSymbol, pszSymbol);
        w.szName[0] = cMark;
        // The body: int32 action at 8, the record at 16.
        return Int32(0) + Int32(0) + Int32(nAction) + Int32(0) + Bytes(&w, sizeof w);
    };
    auto body = work;
    // Action 1 adds or replaces and action 2 removes. Id 7 sent twice stays one entry with the
    // mark 'b', id 8 is the second, and the removal leaves only 7. Each of the four messages
    // raises the change event.
    Feed(654, body(1, 7, "IBM", 'a'), CON_OMS);
    Feed(654, body(1, 7, "IBM", 'b'), CON_OMS);
    Feed(654, body(1, 8, "MSFT", 'c'), CON_OMS);
    EXPECT_EQ(DbNoEntriesByIndex(pWork, 0), 2);
    ASSERT_NE(GetWorkOrderRec(nullptr, 7, nullptr), nullptr);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 7, nullptr)->szName[0], 'b');
    Feed(654, body(2, 8, "MSFT", 'c'), CON_OMS);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 8, nullptr), nullptr);
    EXPECT_EQ(CountOrderEvents(OE_WORK_ORDER_CHANGED), 4);

    tdBigTradeRec t = MakeTrade("ACC1", "IBM", "0000000900");
    t.Trade.nParentId = 7;
    // The bytes are copied here, so the later change to 55 shares does not reach this message.
    std::string trade = Int32(0) + Int32(0) + Int32(1) + Int32(0) + Bytes(&t, sizeof t);
    Feed(1557, trade, CON_OMS);
    t.Trade.nShares = 55;
    Feed(1553, Int32(0) + Int32(0) + Int32(0) + Int32(0) + Bytes(&t, sizeof t), CON_OMS);
    Feed(1557, Int32(0) + Int32(0) + Int32(2) + Int32(0) + Bytes(&t, sizeof t), CON_OMS); // action 2: no
    EXPECT_EQ(DbNoEntriesByIndex(pOrders, 0), 1);
    // The view 100 narrows the orders to those of one work order, whose id is given as nine digits
    // with leading zeros: 7 becomes "000000007".
    EXPECT_TRUE(DbAddView(pOrders, 2, 100, "000000007"));
    EXPECT_EQ(DbNoEntriesByIndex(pOrders, 100), 1);
    auto* pStored = static_cast<tdBigTradeRec*>(DbGetEntryByIndex(pOrders, 100, 0));
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(pStored->Trade.nShares, 55u);
    EXPECT_FALSE(Logged("Received unknown message"));
    OMS_Shutdown();
    EXPECT_EQ(GetWorkOrderRec(nullptr, 7, nullptr), nullptr);
}

// A reload sends the stored records out again as events. It answers 0 while the store's reload
// flag is missing, 1 when it ran and -1 for an unknown account. The details block fed in between
// sets the flag.
TEST_F(OrderMsgTest, AReloadReplaysTheAccountsRecordsToItsPortfolio)
{
    LogIn();
    Feed(853, Exec853("ACC1", "0000000300", 0), CON_MONITOR);
    Feed(559, Position("ACC1", "IBM", 1, 'a'), CON_MONITOR);
    EXPECT_EQ(ReloadAccountWindow("ACC1", 0), 0); // the store does not allow it yet
    Feed(556, Block(DBACC_DETAILS_BYTES, "ACC1", 'd'), CON_MONITOR);
    // The messages above raised position events of their own; without this the count would include
    // them.
    OrderEvents().clear();
    EXPECT_EQ(ReloadAccountWindow("ACC1", 0), 1);
    EXPECT_EQ(CountOrderEvents(OE_PORTFOLIO_POSITION), 1);
    EXPECT_EQ(CountOrderEvents(OE_PORTFOLIO_LOGIN_TRADE), 1);
    EXPECT_EQ(CountOrderEvents(OE_PORTFOLIO_RELOAD_EXEC), 1);
    EXPECT_EQ(CountOrderEvents(OE_PORTFOLIO_DETAILS), 1);
    OrderEvents().clear();
    EXPECT_EQ(ReloadAccountWindow("ACC1", 3), 1); // states 1 to 5 leave the order pages alone
    EXPECT_EQ(CountOrderEvents(OE_PORTFOLIO_LOGIN_TRADE), 0);
    EXPECT_EQ(ReloadAccountWindow("NOBODY", 0), -1);
}
