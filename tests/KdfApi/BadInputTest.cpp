// One table of bad inputs: each refused with the code its command gives, the argument record left
// as it was, and the store unchanged.
#include <string.h>

#include <string>

#include "StoreDll.h"

namespace {

// Runs a table of refused commands against a store holding one known item of each sort, and proves
// that nothing moved. The fixture's SetUp fills the store, Snapshot reads it back into one byte
// string, and the test takes a snapshot before and after the rows. Each row sends one command and
// compares the result with the expected code and the argument's bytes with a copy taken
// beforehand. The rows share one store, so they rely on each other being without effect: the ids
// they use assume that order 1 and account 1 stay the only ones.
struct BadInput {
    // Printed when the row fails; the rows run in one loop, so this text is what identifies the
    // culprit.
    const char* what;
    int type;
    int index;
    // Untyped because rows pass different records, a plain string or null; the command code
    // decides how it is read.
    const void* arg;
    // Zero for null and for the plain string, where there is no record to compare.
    size_t argBytes; // bytes of the record that must come back unchanged
    // Not necessarily an error code: the two unique-string rows expect 0, meaning nothing was
    // added.
    int expected;
};

class KdfBadInputs : public KdfStoreTest {
protected:
    void SetUp() override {
        KdfStoreTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would run against a store that was not set up.
        if (HasFatalFailure()) return;
        // With the reserved slot this makes the order count 2, so id 2 is the first one out of
        // range in the table. The account below gives the same bounds for accounts.
        ASSERT_EQ(1, NewOrder("300000001 1"));
        ASSERT_EQ(1, NewAccount("ACC1"));
        KDF_ROUTE_REC route = RouteRec(1, "ARCA");
        ASSERT_EQ(1, Cmd(KDFC_ADD_ROUTE, 0, &route));
        // Kept as a member because the table's data records point at it again. Storing it also
        // fixes the block size at 4292, which the row with a 100-byte block needs in order to fail
        // on size.
        m_block.assign(4292, 'b');
        KDF_DATA_REC data = DataRec(1, 4292, m_block.data());
        ASSERT_EQ(1, Cmd(KDFC_ADD_DATA, 0, &data));
        KDF_TEXT_REQ text = TextReq(0, "ALGO", "300000001 1");
        ASSERT_EQ(1, Cmd(KDFC_SET_TEXT_A, 0, &text));
        ASSERT_EQ(1, Cmd(KDFC_ADD_UNIQUE, 0, "U1"));
        // The final argument 1 matters: the table's noMatch task differs from this one only there,
        // and must not remove it.
        ASSERT_GT(Subscribe(Task(1, 1, RecordingCallback, nullptr, 1)), 0);
    }

    // Everything a refused command could have touched, read back through the commands.
    std::string Snapshot() {
        std::string s;
        // Takes an explicit length because the records contain zero bytes, at which a plain string
        // append would stop.
        auto add = [&s](const void* p, size_t n) { s.append((const char*)p, n); };
        int counts[2] = {Cmd(KDFC_GET_ORDER_COUNT, 0), Cmd(KDFC_GET_ACCOUNT_COUNT, 0)};
        add(counts, sizeof counts);
        // Records go in as raw bytes, so their text pointers are compared as addresses. A text
        // that moved to another address would show up even if it read the same.
        KDF_ORDER_REC order = ReadOrder(1);
        add(&order, sizeof order);
        KDF_ACCOUNT_REC account = AccountRec(nullptr);
        // The reads check their own results too; otherwise two failed reads could produce equal
        // snapshots and hide a loss.
        EXPECT_EQ(1, Cmd(KDFC_GET_ACCOUNT, 1, &account));
        add(&account, sizeof account);
        KDF_ROUTE_REC route = RouteRec(1, "");
        EXPECT_EQ(1, Cmd(KDFC_GET_ROUTE, 1, &route));
        add(&route, sizeof route);
        // Starts zeroed and full size, since the read below copies a whole block into it although
        // the request states size 0.
        std::vector<char> block(4292, 0);
        KDF_DATA_REC data = DataRec(1, 0, block.data());
        EXPECT_EQ(1, Cmd(KDFC_GET_DATA, 0, &data));
        s.append(block.data(), block.size());
        KDF_TEXT_REQ text = TextReq(0, nullptr, "300000001 1");
        EXPECT_EQ(1, Cmd(KDFC_GET_TEXT_A, 0, &text));
        // Appending a null pointer to a string is undefined, so a missing text is replaced by a
        // visible marker.
        s.append(text.pszText ? text.pszText : "(null)");
        return s;
    }
    std::vector<char> m_block;
};

TEST_F(KdfBadInputs, EachIsRefusedWithItsCodeAndChangesNothing) {
    // Must come before the first refused command, as it is the state the final comparison is
    // measured against.
    const std::string before = Snapshot();

    // Declarators are initialised from left to right, so the copies made here already see the
    // order that was read. Each variant then differs from a valid record in one respect, so that
    // its refusal has a single cause.
    KDF_ORDER_REC order = ReadOrder(1), orderV2 = order, orderOtherKind = order, orderShort = OrderRec("300000001");
    orderV2.hdr.version = 2;
    // Only the header is exchanged; the order number behind it stays valid.
    orderOtherKind.hdr = AccountRec(nullptr).hdr;
    KDF_ORDER_REC childShortParent = order;
    // The header and the id used with this record are valid, so the command gets as far as the
    // parent number and answers KDF_ERR_FAIL instead of KDF_ERR_INDEX.
    childShortParent.pszParentOrderNo = "30000";
    KDF_ACCOUNT_REC account = AccountRec("ACC1"), accountBad = account, accountNoName = AccountRec(nullptr);
    accountBad.hdr.size = 61;
    KDF_ROUTE_REC route = RouteRec(1, "X"), routeBad = route, routeAcct0 = RouteRec(0, "X"), routeAcct99 = RouteRec(99, "X");
    routeBad.hdr.kind = KDF_KIND_DATA;
    std::vector<char> small(100, 's'), buf(4292, 0);
    KDF_DATA_REC dataBad = DataRec(1, 4292, m_block.data()), dataAcct0 = DataRec(0, 4292, m_block.data()),
                 dataAcct99 = DataRec(99, 4292, m_block.data()), dataSize0 = DataRec(1, 0, m_block.data()),
                 dataNoBlock = DataRec(1, 4292, nullptr), dataSmall = DataRec(1, 100, small.data()),
                 dataGet = DataRec(1, 0, buf.data()), dataGet99 = DataRec(99, 0, buf.data());
    dataBad.hdr.version = 0;
    // Gives the two bad-pool requests a real field to write to, leaving the pool number as their
    // only defect.
    const char* field = nullptr;
    KDF_TEXT_REQ textNoField = TextReq(IDF_P_USER, "x", nullptr), textPool0 = TextReq(0, "x", &field),
                 textPool32 = TextReq(32, "x", &field), textShort = TextReq(0, "x", "300000001"),
                 textNoNumber = TextReq(0, "x", nullptr), textNoText = TextReq(0, nullptr, "300000001 1");
    // A real window without a subscription: unsubscribing with it must miss the one made in SetUp,
    // which has a callback and no window.
    HWND w = CreateSinkWindow();
    KDF_TASK kind2 = Task(2, 1, RecordingCallback, nullptr, 1), key99 = Task(1, 99, RecordingCallback, nullptr, 1),
             noMatch = Task(1, 1, RecordingCallback, nullptr, 5), noWindow = Task(1, 1, nullptr, nullptr, 0),
             otherWindow = Task(1, 1, nullptr, w, 1);
    // Whole-record sizes, so that a change in any byte of an argument is noticed, not just in its
    // header.
    const size_t O = sizeof(KDF_ORDER_REC), A = sizeof(KDF_ACCOUNT_REC), R = sizeof(KDF_ROUTE_REC),
                 D = sizeof(KDF_DATA_REC), T = sizeof(KDF_TEXT_REQ), K = sizeof(KDF_TASK);

    // The expected code depends on the command as well as on the defect. A null record gives
    // KDF_ERR_ARG when getting an order but KDF_ERR_INDEX when writing one, even with the valid id
    // 1. For data blocks the position matters too: with one block stored, position 1 gives
    // KDF_ERR_INDEX while position 5 gives KDF_ERR_ARG. Rows testing an index pass a valid record,
    // and rows testing a record mostly pass a usable index, so the defects do not mask each other.
    const BadInput table[] = {
        {"subscribe: null", KDFC_SUBSCRIBE, 0, nullptr, 0, KDF_ERR_ARG},
        {"subscribe: kind without keys", KDFC_SUBSCRIBE, 0, &kind2, K, KDF_ERR_ARG},
        {"subscribe: key beyond the orders", KDFC_SUBSCRIBE, 0, &key99, K, KDF_ERR_ARG},
        {"unsubscribe: null", KDFC_UNSUBSCRIBE, 0, nullptr, 0, KDF_ERR_ARG},
        {"unsubscribe: no such subscription", KDFC_UNSUBSCRIBE, 0, &noMatch, K, KDF_ERR_INDEX},
        {"unsubscribe: another window", KDFC_UNSUBSCRIBE, 0, &otherWindow, K, KDF_ERR_INDEX},
        {"unsubscribe: kind without keys", KDFC_UNSUBSCRIBE, 0, &kind2, K, KDF_ERR_INDEX},
        {"publish: null", KDFC_PUBLISH, 0, nullptr, 0, KDF_ERR_ARG},
        {"publish: kind without keys", KDFC_PUBLISH, 0, &kind2, K, KDF_ERR_ARG},
        {"publish: key beyond the orders", KDFC_PUBLISH, 0, &key99, K, KDF_ERR_ARG},
        {"owner: null", KDFC_UNSUBSCRIBE_OWNER, 0, nullptr, 0, KDF_ERR_ARG},
        {"owner: no window", KDFC_UNSUBSCRIBE_OWNER, 0, &noWindow, K, KDF_ERR_ARG},
        {"get order: null", KDFC_GET_ORDER, 1, nullptr, 0, KDF_ERR_ARG},
        {"get order: version 2", KDFC_GET_ORDER, 1, &orderV2, O, KDF_ERR_ARG},
        {"get order: another kind's header", KDFC_GET_ORDER, 0, &orderOtherKind, O, KDF_ERR_ARG},
        {"get order: 9-character number", KDFC_GET_ORDER, 0, &orderShort, O, KDF_ERR_ARG},
        {"find order: 9-character number", KDFC_GET_ORDER, -1, &orderShort, O, KDF_ERR_ARG},
        {"get order: id = count", KDFC_GET_ORDER, 2, &order, O, KDF_ERR_INDEX},
        {"get order: empty slot below capacity", KDFC_GET_ORDER, 15, &order, O, KDF_ERR_INDEX},
        {"write order: null", KDFC_WRITE_ORDER, 1, nullptr, 0, KDF_ERR_INDEX},
        {"write order: version 2", KDFC_WRITE_ORDER, 1, &orderV2, O, KDF_ERR_INDEX},
        {"write order: id 0", KDFC_WRITE_ORDER, 0, &order, O, KDF_ERR_INDEX},
        {"write order: id = count", KDFC_WRITE_ORDER, 2, &order, O, KDF_ERR_INDEX},
        {"write order: empty slot below capacity", KDFC_WRITE_ORDER, 15, &order, O, KDF_ERR_INDEX},
        {"write order: negative id", KDFC_WRITE_ORDER, -1, &order, O, KDF_ERR_INDEX},
        {"intern: null", KDFC_INTERN_STRING, 0, nullptr, 0, KDF_ERR_ARG},
        {"intern: no field", KDFC_INTERN_STRING, 0, &textNoField, T, KDF_ERR_ARG},
        {"intern: pool 0", KDFC_INTERN_STRING, 0, &textPool0, T, KDF_ERR_ARG},
        {"intern: pool 32", KDFC_INTERN_STRING, 0, &textPool32, T, KDF_ERR_ARG},
        {"add data: null", KDFC_ADD_DATA, 0, nullptr, 0, KDF_ERR_ARG},
        {"add data: version 0", KDFC_ADD_DATA, 0, &dataBad, D, KDF_ERR_ARG},
        {"add data: account 0", KDFC_ADD_DATA, 0, &dataAcct0, D, KDF_ERR_ARG},
        {"add data: unknown account", KDFC_ADD_DATA, 0, &dataAcct99, D, KDF_ERR_ARG},
        {"add data: size 0", KDFC_ADD_DATA, 0, &dataSize0, D, KDF_ERR_ARG},
        {"add data: no block", KDFC_ADD_DATA, 0, &dataNoBlock, D, KDF_ERR_ARG},
        {"add data: another size", KDFC_ADD_DATA, 0, &dataSmall, D, KDF_ERR_ELEMENT_SIZE},
        {"find account: null", KDFC_FIND_ACCOUNT, 0, nullptr, 0, KDF_ERR_ARG},
        {"find account: size 61", KDFC_FIND_ACCOUNT, 0, &accountBad, A, KDF_ERR_ARG},
        {"find account: no name", KDFC_FIND_ACCOUNT, 0, &accountNoName, A, KDF_ERR_ARG},
        {"find account: id = count", KDFC_FIND_ACCOUNT, 2, &account, A, KDF_ERR_INDEX},
        {"find account: empty slot below capacity", KDFC_FIND_ACCOUNT, 9, &account, A, KDF_ERR_INDEX},
        {"get account: null", KDFC_GET_ACCOUNT, 1, nullptr, 0, KDF_ERR_INDEX},
        {"get account: size 61", KDFC_GET_ACCOUNT, 1, &accountBad, A, KDF_ERR_INDEX},
        {"get account: id 0", KDFC_GET_ACCOUNT, 0, &account, A, KDF_ERR_INDEX},
        {"get account: id = count", KDFC_GET_ACCOUNT, 2, &account, A, KDF_ERR_INDEX},
        {"get text A: null", KDFC_GET_TEXT_A, 0, nullptr, 0, KDF_ERR_ARG},
        {"get text A: 9-character number", KDFC_GET_TEXT_A, 0, &textShort, T, KDF_ERR_ARG},
        {"get text A: no number", KDFC_GET_TEXT_A, 0, &textNoNumber, T, KDF_ERR_ARG},
        {"get text B: 9-character number", KDFC_GET_TEXT_B, 0, &textShort, T, KDF_ERR_ARG},
        {"get data: null", KDFC_GET_DATA, 0, nullptr, 0, KDF_ERR_ARG},
        {"get data: negative n", KDFC_GET_DATA, -1, &dataGet, D, KDF_ERR_ARG},
        {"get data: n beyond every block", KDFC_GET_DATA, 5, &dataGet, D, KDF_ERR_ARG},
        {"get data: unknown account", KDFC_GET_DATA, 0, &dataGet99, D, KDF_ERR_ARG},
        {"get data: the account has one block", KDFC_GET_DATA, 1, &dataGet, D, KDF_ERR_INDEX},
        {"add unique: null", KDFC_ADD_UNIQUE, 0, nullptr, 0, 0},
        {"add unique: empty", KDFC_ADD_UNIQUE, 0, "", 0, 0},
        {"set account: null", KDFC_SET_ACCOUNT, 1, nullptr, 0, KDF_ERR_INDEX},
        {"set account: size 61", KDFC_SET_ACCOUNT, 1, &accountBad, A, KDF_ERR_INDEX},
        {"set account: id 0", KDFC_SET_ACCOUNT, 0, &account, A, KDF_ERR_INDEX},
        {"set account: id = count", KDFC_SET_ACCOUNT, 2, &account, A, KDF_ERR_INDEX},
        {"set text A: null", KDFC_SET_TEXT_A, 0, nullptr, 0, KDF_ERR_ARG},
        {"set text A: no text", KDFC_SET_TEXT_A, 0, &textNoText, T, KDF_ERR_ARG},
        {"set text A: no number", KDFC_SET_TEXT_A, 0, &textNoNumber, T, KDF_ERR_ARG},
        {"set text A: 9-character number", KDFC_SET_TEXT_A, 0, &textShort, T, KDF_ERR_ARG},
        {"set text B: 9-character number", KDFC_SET_TEXT_B, 0, &textShort, T, KDF_ERR_ARG},
        {"add route: null", KDFC_ADD_ROUTE, 0, nullptr, 0, KDF_ERR_ARG},
        {"add route: another kind's header", KDFC_ADD_ROUTE, 0, &routeBad, R, KDF_ERR_ARG},
        {"add route: account 0", KDFC_ADD_ROUTE, 0, &routeAcct0, R, KDF_ERR_ARG},
        {"add route: unknown account", KDFC_ADD_ROUTE, 0, &routeAcct99, R, KDF_ERR_ARG},
        {"get route: null", KDFC_GET_ROUTE, 0, nullptr, 0, KDF_ERR_ARG},
        {"get route: negative n", KDFC_GET_ROUTE, -1, &route, R, KDF_ERR_ARG},
        {"get route: n beyond the routes", KDFC_GET_ROUTE, 5, &route, R, KDF_ERR_INDEX},
        {"get route: unknown account", KDFC_GET_ROUTE, 0, &routeAcct99, R, KDF_ERR_ARG},
        {"resolve links: null", KDFC_RESOLVE_LINKS, 1, nullptr, 0, KDF_ERR_INDEX},
        {"resolve links: version 2", KDFC_RESOLVE_LINKS, 1, &orderV2, O, KDF_ERR_INDEX},
        {"resolve links: id 0", KDFC_RESOLVE_LINKS, 0, &order, O, KDF_ERR_INDEX},
        {"resolve links: id = count", KDFC_RESOLVE_LINKS, 2, &order, O, KDF_ERR_INDEX},
        {"new child: null", KDFC_NEW_CHILD_ORDER, 1, nullptr, 0, KDF_ERR_INDEX},
        {"new child: version 2", KDFC_NEW_CHILD_ORDER, 1, &orderV2, O, KDF_ERR_INDEX},
        {"new child: id 0", KDFC_NEW_CHILD_ORDER, 0, &order, O, KDF_ERR_INDEX},
        {"new child: id = count", KDFC_NEW_CHILD_ORDER, 2, &order, O, KDF_ERR_INDEX},
        {"new child: short parent number", KDFC_NEW_CHILD_ORDER, 1, &childShortParent, O, KDF_ERR_FAIL},
        {"read family", KDFC_READ_FAMILY, 0, &order, O, KDF_ERR_NOT_FOUND},
        {"unknown command 0", 0, 0, &order, O, KDF_ERR_ARG},
        {"unknown command 12", 12, 0, &order, O, KDF_ERR_ARG},
        {"unknown command 21", 21, 0, &order, O, KDF_ERR_ARG},
        {"unknown command 32", 32, 0, &order, O, KDF_ERR_ARG},
        {"unknown command 35", 35, 0, &order, O, KDF_ERR_ARG},
        {"unknown command -3", -3, 0, &order, O, KDF_ERR_ARG},
    };
    for (const BadInput& row : table) {
        // Copied before the call, as the command receives the record itself. For null the length
        // is 0, so nothing is read through the pointer.
        std::string argBefore((const char*)row.arg, row.arg ? row.argBytes : 0);
        // EXPECT instead of ASSERT lets the remaining rows run after a failure.
        EXPECT_EQ(row.expected, Cmd(row.type, row.index, row.arg)) << row.what;
        EXPECT_EQ(argBefore, std::string((const char*)row.arg, row.arg ? row.argBytes : 0))
            << row.what << ": the argument record changed";
    }
    // Only after the loop, because a row passes this window's handle.
    DestroyWindow(w);

    // Equality also covers the counts, so an order or account created by a refused command would
    // be caught here.
    EXPECT_EQ(before, Snapshot());
    // The snapshot leaves out unique strings and subscriptions, so they are checked separately; 0
    // means "U1" is still present.
    EXPECT_EQ(0, Cmd(KDFC_ADD_UNIQUE, 0, "U1"));
    // Deliveries collect in a global list, so it is emptied to count just the publish that
    // follows.
    g_deliveries.clear();
    EXPECT_EQ(0, Publish(1, nullptr)); // the subscription is still there, alone
    // Exactly one delivery rules out both faults: none would mean a refused unsubscribe removed
    // the subscription, two that a refused subscribe added another.
    EXPECT_EQ(1u, g_deliveries.size());
}

} // namespace
