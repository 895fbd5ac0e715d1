// The account database on its own: accounts and slots, the store rules of the sub-bases.
#include "orders/OrdersFixture.h"

#include "links/ConPort.h"

using namespace kdtest;

namespace {

// Starts each test from two accounts of one user, the summary account and ACC1, both registered
// with slot -1, that is without a slot. An ASSERT that fails in SetUp keeps the test body from
// running on a half-filled base.
class AccountDbTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        ASSERT_EQ(RegisterDbAccount("user1", SUMMARY_ACCOUNT, "dom1", "x", -1), 1);
        ASSERT_EQ(RegisterDbAccount("user1", "acc1", "dom1", "x", -1), 1);
    }
};

} // namespace

TEST_F(AccountDbTest, AccountsWithoutASlotShareTheSlotKeyAndBindWhenGivenOne)
{
    EXPECT_EQ(CountDbAccounts(), 2);
    tdDbAccountRec* p = FindDbAccount("ACC1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(FindDbAccount("acc1"), p); // names are upper case
    EXPECT_STREQ(p->szUser, "USER1");
    EXPECT_EQ(p->nSlot, -1);
    // An unknown name answers 0, while a known account without a slot holds -1, so the two cases
    // stay distinct.
    EXPECT_EQ(GetDbAccountSlot("NOBODY"), 0);
    // Two accounts share the key -1, so the test asks for some record and not for a particular
    // one.
    EXPECT_NE(FindDbAccountByPort(-1), nullptr);
    ASSERT_EQ(RegisterDbAccount("user1", "ACC2", "dom1", "", 12), 1);
    // Registering with a slot writes the name into the port table at once; the lookup from name to
    // port follows with BindDbAccountToPort.
    EXPECT_STREQ(g_ConPort[12].szAccount, "ACC2");
    EXPECT_EQ(GetDbAccountPort("ACC2"), 0); // not loaded yet
    EXPECT_EQ(BindDbAccountToPort(12), 1);
    EXPECT_EQ(GetDbAccountPort("ACC2"), 12);
    // Changing the slot changes the key the record is found by. A pointer taken before must still
    // be good afterwards, which the next check compares.
    EXPECT_EQ(SetDbAccountSlot("ACC1", 13), 1);
    EXPECT_EQ(FindDbAccountByPort(13), p); // the record stayed where it was
    // The port table is global and outlives this test, so the name put into slot 12 is taken out
    // again.
    g_ConPort[12].szAccount[0] = 0;
}

TEST_F(AccountDbTest, ExecutionsAreAlwaysAddedOrdersReplacedByNumber)
{
    tdBigTradeRec t = MakeTrade("ACC1", "IBM", "0000000001");
    // The same execution goes once to the summary account and twice to ACC1: nothing is merged,
    // and the accounts count separately.
    AddAccountExec(SUMMARY_ACCOUNT, &t);
    AddAccountExec("ACC1", &t);
    AddAccountExec("ACC1", &t);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 2);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_EXECS), 1);
    // Each copy carries its own running number, in arrival order.
    tdBigTradeRec* a = FirstAccountExec("ACC1");
    // Next gets no cursor, just the account, so it continues the walk that FirstAccountExec began
    // and ends with null.
    tdBigTradeRec* b = NextAccountExec("ACC1");
    ASSERT_TRUE(a && b);
    EXPECT_LT(a->Trade.nSequence, b->Trade.nSequence);
    EXPECT_EQ(NextAccountExec("ACC1"), nullptr);

    tdBigTradeRec* pOrder = PutAccountOrder("ACC1", &t);
    t.Trade.nShares = 300;
    // Same order number, so the record is overwritten in place: same address, count still 1,
    // shares now 300.
    EXPECT_EQ(PutAccountOrder("ACC1", &t), pOrder);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 1);
    EXPECT_EQ(FindAccountTrade("ACC1", "0000000001")->Trade.nShares, 300u);
    EXPECT_EQ(DeleteAccountOrder("ACC1", "0000000001"), 1);
    // An unknown account gives null; it is not created on the way.
    EXPECT_EQ(AddAccountExec("NOBODY", &t), nullptr);
}

TEST_F(AccountDbTest, PositionsCodesAndTextsReplaceByTheirKeys)
{
    tdDbPositionRec pos = {};
    strcpy(pos.szSymbol, "IBM");
    strcpy(pos.szAccount, "ACC1");
    pos.nNumber = 1;
    tdDbPositionRec* p1 = PutAccountPosition(SUMMARY_ACCOUNT, &pos);
    pos.ab30[0] = 9;
    // A change outside the key (ab30) overwrites the record at its address. A change of szAccount
    // below makes a second record, even within the summary account.
    EXPECT_EQ(PutAccountPosition(SUMMARY_ACCOUNT, &pos), p1);
    EXPECT_EQ(p1->ab30[0], 9);
    strcpy(pos.szAccount, "ACC2");
    PutAccountPosition(SUMMARY_ACCOUNT, &pos);
    EXPECT_EQ(CountAccountSubBase(SUMMARY_ACCOUNT, SUB_POSITIONS), 2);
    // Returns how many records went: ACC1's one, leaving ACC2's as the first.
    EXPECT_EQ(DeleteSummaryPositions("ACC1"), 1);
    EXPECT_STREQ(FirstAccountPosition(SUMMARY_ACCOUNT)->szAccount, "ACC2");

    tdDbCodeRec c = {};
    c.bCodeType = 3;
    c.wCodeNumber = 17;
    strcpy(c.szName, "first");
    PutAccountCodeRec("ACC1", &c);
    strcpy(c.szName, "second");
    // The flag is set for the second put alone, so finding the default below proves that the flags
    // were replaced along with the name.
    c.bFlags = DBCODE_DEFAULT;
    PutAccountCodeRec("ACC1", &c);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_CODES), 1);
    EXPECT_STREQ(FindAccountCodeRec("ACC1", 3, 17)->szName, "second");
    EXPECT_STREQ(FindDefaultCodeRec("ACC1", 3)->szName, "second");
    EXPECT_EQ(FindDefaultCodeRec("ACC1", 4), nullptr);

    // A present text key gets the whole new record: text and length together.
    PutAccountTextRec("ACC1", "00000000012345678901234567", "A=1|B=22|", 10);
    // The length counts the closing zero: "C=3|" is 4 characters and 5 bytes, the text before it 9
    // and 10.
    PutAccountTextRec("ACC1", "00000000012345678901234567", "C=3|", 5);
    // The lookup takes the full 26 characters although the record keeps 23 of them.
    tdDbTextRec* t = FindAccountTextRec("ACC1", "00000000012345678901234567");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->szOrderNo, "00000000012345678901234"); // 23 characters kept
    EXPECT_EQ(t->nLength, 5);
    EXPECT_STREQ(AccountTextOf(t), "C=3|");
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_TEXTS), 1);
    ClearAccountTextRecs("ACC1");
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_TEXTS), 0);
}

TEST_F(AccountDbTest, FlagsAndTheShortPermissionOfAbsentAccounts)
{
    SetDbAccountFlag("ACC1", DBACC_SHORT | DBACC_FLAG8);
    EXPECT_TRUE(AccountAllowsShort("ACC1"));
    EXPECT_TRUE(HasAccountFlag8("ACC1"));
    EXPECT_FALSE(AccountAllowsMMIDPref("ACC1"));
    // Deleted to show the answers for a missing record: the flags set above must not linger.
    DeleteDbAccount("ACC1");
    // The logged-in account absent from the base: no; another absent account: the host's answer.
    EXPECT_FALSE(AccountAllowsShort("ACC1"));
    EXPECT_FALSE(AccountAllowsShort("OTHER"));
    EXPECT_FALSE(HasAccountFlag8("ACC1"));
}

TEST_F(AccountDbTest, ResetEmptiesTheSubBasesAndDestroyRemovesEverything)
{
    tdBigTradeRec t = MakeTrade("ACC1", "IBM", "0000000001");
    AddAccountExec("ACC1", &t);
    PutAccountOrder("ACC1", &t);
    uint8_t details[DBACC_DETAILS_BYTES];
    // Filled with 7 so that the 0 read after the reset can come from nothing but the reset.
    memset(details, 7, sizeof details);
    SetDbAccountDetails("ACC1", details);
    MarkDbAccountLoaded("ACC1");
    // Closing empties the contents and the loaded mark, but the account record stays:
    // FindDbAccount still finds it below and a new execution can be added.
    ResetDbAccountOnClose("ACC1", -1);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 0);
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_ORDERS), 0);
    EXPECT_EQ(GetDbAccountDetails("ACC1")[0], 0);
    EXPECT_EQ(FindDbAccount("ACC1")->nLoaded, 0);
    EXPECT_EQ(CountOrderEvents(OE_MONITOR_ACCOUNT_FLAG), 2);
    AddAccountExec("ACC1", &t);
    EmptyAllDbAccounts();
    EXPECT_EQ(CountAccountSubBase("ACC1", SUB_EXECS), 0);
    // After this the base itself is gone, and the lookups answer null and 0 as they do for an
    // unknown name.
    DestroyAccountDb();
    EXPECT_FALSE(AccountDbExists());
    EXPECT_EQ(FindDbAccount("ACC1"), nullptr);
    EXPECT_EQ(GetDbAccountSlot("ACC1"), 0);
}
