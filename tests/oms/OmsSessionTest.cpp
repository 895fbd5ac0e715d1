// The session's messages and answers, the tree they build, the subscriptions and the status
// of released details.
#include <string.h>

#include <algorithm>

#include "oms/OmsFixture.h"

namespace omstest {
namespace {

// Reduces the caught frames to their types in sending order, so one comparison covers which
// answers were sent, how many and in what sequence.
std::vector<int> Types() {
    std::vector<int> v;
    for (const Sent& s : SentFrames()) v.push_back(s.nType);
    return v;
}

// A message that creates a node is answered twice before Apply returns. The 12-byte answer repeats
// the server id at 0 and the context at 8; the 8-byte one has the new handle at 4, the value the
// fixture's builders return.
TEST_F(OmsTest, EachCreatingMessageIsAnsweredTwelveBytesThenEight) {
    uint32_t hBook = Book("EQUITY", 11);
    ASSERT_NE(hBook, 0u);
    ASSERT_EQ(SentFrames().size(), 2u);
    EXPECT_EQ(Types(), (std::vector<int>{2207, 2202}));
    EXPECT_EQ(SentFrames()[0].body.size(), 12u);
    EXPECT_EQ(SentFrames()[0].U32(0), 11u);
    EXPECT_EQ(SentFrames()[0].U32(8), 77u);
    EXPECT_EQ(SentFrames()[1].body.size(), 8u);
    EXPECT_EQ(SentFrames()[1].U32(4), hBook);
    // The same name again: one book, the same handle, the server id of the later message.
    EXPECT_EQ(Book("EQUITY", 12), hBook);
    // Books are keyed by name, so repeating a name updates the existing node. Handles given out
    // earlier stay valid; a second node would leave two books with one name.
    EXPECT_EQ(S()->Books.Count(), 1u);
    EXPECT_EQ(Node<COmsBook>(hBook, OMS_KIND_BOOK)->nServerId, 12u);

    SentFrames().clear();
    uint32_t hSec = Section(hBook, "DESK");
    uint32_t hOrder = Order(hSec, 100);
    uint32_t hDetail = Detail(hOrder, 100, 1);
    EXPECT_EQ(Types(), (std::vector<int>{2208, 2203, 2209, 2204, 2210, 2205}));
    EXPECT_NE(hDetail, 0u);
    // Frames 0 and 1 belong to the section, so frame 2 is the order's 12-byte answer.
    EXPECT_EQ(SentFrames()[2].U32(0), 1100u);

    // An attachment has only the 12-byte answer.
    SentFrames().clear();
    // The attachment message starts with the detail's handle, has the data length at offset 28 and
    // the data itself from 36.
    uint8_t att[36 + 5] = {};
    memcpy(att, &hDetail, 4);
    uint32_t n = 5;
    memcpy(att + 28, &n, 4);
    memcpy(att + 36, "ABCDE", 5);
    EXPECT_EQ(Apply(2230, att, sizeof att), 0);
    EXPECT_EQ(Types(), (std::vector<int>{2211}));
    COmsDetail* d = Node<COmsDetail>(hDetail, OMS_KIND_DETAIL);
    ASSERT_EQ(d->Attachments.Count(), 1u);
    // The detail remembers the handle of its attachment, the one sent at offset 4 of the 2211
    // answer.
    EXPECT_EQ(d->Msg.dwAttachSlot, SentFrames()[0].U32(4));
    // The same again adds a second one.
    Apply(2230, att, sizeof att);
    // Attachments have no key to be matched by, unlike books, so the same bytes sent twice make
    // two nodes.
    EXPECT_EQ(d->Attachments.Count(), 2u);
}

TEST_F(OmsTest, DeadOrWrongKindHandlesGetNoAnswer) {
    uint32_t hSec = Section(Book("B"), "S");
    uint32_t hOrder = Order(hSec, 7);
    uint32_t hDetail = Detail(hOrder, 7, 1);
    // The setup's answers are cleared once here; the emptiness checks below then cover all of the
    // refused calls together.
    SentFrames().clear();
    EXPECT_EQ(Order(hDetail, 8), 0u);        // a detail's handle where a section's is due
    EXPECT_EQ(Detail(hDetail, 7, 2), 0u);    // a detail's where an order's is due
    EXPECT_EQ(Detail(0x7fffff00, 7, 2), 0u); // never given
    EXPECT_TRUE(SentFrames().empty());
    // Another type: 5, nothing changes.
    uint8_t b[8] = {};
    // The return value separates the two cases: 2299 is not a message the session knows and gives
    // 5, while 2312 gives 0. Neither is answered.
    EXPECT_EQ(Apply(2299, b, sizeof b), 5);
    EXPECT_EQ(Apply(2312, b, sizeof b), 0);
    EXPECT_TRUE(SentFrames().empty());
}

TEST_F(OmsTest, AShortBodyReadsZeroAndAnAttachmentLengthPastItsBodyTakesTheBody) {
    uint32_t hBook = Book("B");
    // 2223 cut after its server id: context 0, the name missing: "*error*" keys it.
    uint8_t b[8];
    // The eight bytes hold just the book's handle and the server id 9. The fields after them are
    // read as zero or missing instead of from memory past the body.
    memcpy(b, &hBook, 4);
    uint32_t sid = 9;
    memcpy(b + 4, &sid, 4);
    SentFrames().clear();
    Apply(2223, b, sizeof b);
    ASSERT_EQ(SentFrames().size(), 2u);
    EXPECT_EQ(SentFrames()[0].U32(0), 9u);
    // The context lies beyond the cut, so the answer carries 0 in its place.
    EXPECT_EQ(SentFrames()[0].U32(8), 0u);
    COmsBook* pBook = Node<COmsBook>(hBook, OMS_KIND_BOOK);
    EXPECT_NE(pBook->Sections.FindText("*error*"), nullptr);

    uint32_t hDetail = Detail(Order(Section(hBook, "S"), 1), 1, 1);
    uint8_t att[36 + 3] = {};
    memcpy(att, &hDetail, 4);
    // The message claims 1000 bytes of data while three follow the 36-byte head. The data kept is
    // what the body has, and the stated length appears in one log line.
    uint32_t n = 1000;
    memcpy(att + 28, &n, 4);
    memcpy(att + 36, "xyz", 3);
    // Clearing the log here makes the count of one below refer to this attachment alone.
    m_log.clear();
    Apply(2230, att, sizeof att);
    COmsDetail* d = Node<COmsDetail>(hDetail, OMS_KIND_DETAIL);
    ASSERT_EQ(d->Attachments.Count(), 1u);
    COmsAttachment* a = static_cast<COmsAttachment*>(d->Attachments.Items().front());
    EXPECT_EQ(std::string(a->Data.begin(), a->Data.end()), "xyz");
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("1000"), std::string::npos);
    // 2231 the same: the body's bytes, the rest of the stated length dropped.
    uint8_t rep[28 + 2] = {};
    // Message 2231 addresses the attachment by its own handle, not by the detail's, and replaces
    // its data: the earlier "xyz" is gone afterwards. Its length is at 20 and its data starts at
    // 28.
    memcpy(rep, &a->hHandle, 4);
    memcpy(rep + 20, &n, 4);
    memcpy(rep + 28, "QR", 2);
    Apply(2231, rep, sizeof rep);
    EXPECT_EQ(std::string(a->Data.begin(), a->Data.end()), "QR");
}

TEST_F(OmsTest, TheTreeKeepsParentsChildrenAndTheLock) {
    uint32_t hSec = Section(Book("B"), "S");
    uint32_t hParent = Order(hSec, 10);
    uint32_t hChild = Order(hSec, 11, 10);
    uint32_t hOrphan = Order(hSec, 12, 99); // its parent is not there: a top-level order
    COmsBookSection* c = Node<COmsBookSection>(hSec, OMS_KIND_SECTION);
    COmsOrder* p = Node<COmsOrder>(hParent, OMS_KIND_ORDER);
    // Orders holds the top level, here 10 and the orphan 12. AllOrders has the child 11 as well,
    // which makes three.
    EXPECT_EQ(c->Orders.Count(), 2u);
    EXPECT_EQ(c->AllOrders.Count(), 3u);
    EXPECT_EQ(p->Children.Count(), 1u);
    // The search by number reaches orders below the top level, and an unknown number gives
    // nullptr.
    EXPECT_EQ(FindBookOrder(S(), 11), Node<COmsOrder>(hChild, OMS_KIND_ORDER));
    EXPECT_EQ(FindBookOrder(S(), 12), Node<COmsOrder>(hOrphan, OMS_KIND_ORDER));
    EXPECT_EQ(FindBookOrder(S(), 13), nullptr);
    EXPECT_EQ(S()->nHighestOrderNo, 12u);
    // The section keys its orders by domain, account and client order id joined with bars, here
    // for order 11.
    EXPECT_NE(c->AllOrders.FindText("DOM1|ACC1|CL11"), nullptr);

    OmsMsgLock lock = {};
    lock.hOrder = hParent;
    lock.dwLock = 0x55;
    // A lock answer with status 0 is a refusal, and its lock value must not be stored; the same
    // message with status 1 sets it.
    lock.nStatus = 0;
    Apply(2311, lock);
    EXPECT_EQ(p->Handling.dwLock, 0u);
    lock.nStatus = 1;
    Apply(2311, lock);
    EXPECT_EQ(p->Handling.dwLock, 0x55u);
    OmsMsgOrderUpdate up = {};
    up.hOrder = hParent;
    up.R.Id = p->Id;
    // An order update carries a lock of its own, 0x99, which must not replace the 0x55 that was
    // granted. If it did, later requests would send a lock the order was never given. The lock
    // goes back to 0 with message 2313.
    up.R.Handling.dwLock = 0x99;
    Apply(2228, up);
    EXPECT_EQ(p->Handling.dwLock, 0x55u);
    OmsMsgUnlock un = {};
    un.hOrder = hParent;
    un.nStatus = 1;
    Apply(2313, un);
    EXPECT_EQ(p->Handling.dwLock, 0u);
}

TEST_F(OmsTest, UtcTimesBecomeLocalWithTheServersOffset) {
    OmsMsgUtcOffset m = {};
    // The offset is in seconds and is subtracted from UTC: 18000 is five hours, so 14:30 becomes
    // 09:30.
    m.nUtcOffset = 18000;
    Apply(2293, m);
    ASSERT_EQ(S()->nUtcOffset, 18000);
    EXPECT_STREQ(UtcToLocalTimestamp("20260105-14:30:00", S()->nUtcOffset), "20260105-09:30:00");
    // Five hours before 02:00 on January 1 crosses the day, the month and the year at once.
    EXPECT_STREQ(UtcToLocalTimestamp("20260101-02:00:00", S()->nUtcOffset), "20251231-21:00:00");
    // A text of the wrong length, here one digit short, gives an empty string and no partly
    // converted time.
    EXPECT_STREQ(UtcToLocalTimestamp("20260105-14:30:0", 18000), "");
    EXPECT_STREQ(UtcToLocalTimestamp("", 18000), "");
}

// ---- subscriptions ----

std::vector<uint32_t> s_calls;
// Notes the order number and answers 1. The node is cast without a check, so this callback may
// only be registered for OMS_KIND_ORDER.
int Record(COmsNode* n, uintptr_t*) {
    s_calls.push_back(static_cast<COmsOrder*>(n)->Id.nOrderNo);
    return 1;
}
// As a filter it accepts orders with a quantity of exactly 100. The fixture's default is 1000, so
// the ten orders of the book are refused.
int Accept100(COmsNode* n, uintptr_t*) { return static_cast<COmsOrder*>(n)->Terms.nQuantity == 100; }
int s_nListened = 0;
// Answers 1 on the first call and 0 from the second on; the 0 ends the listening.
int EndOnSecond(COmsNode*, uintptr_t*) { return ++s_nListened < 2; }

TEST_F(OmsTest, WatchersSeeTheBookInOrderAndRecheckUntilAccepted) {
    // 3 books, 10 orders: parents before their children.
    uint32_t hS1 = Section(Book("B1"), "S");
    uint32_t hS2 = Section(Book("B2"), "S");
    uint32_t hS3 = Section(Book("B3"), "S");
    Order(hS1, 1);
    Order(hS1, 2, 1);
    Order(hS1, 3);
    Order(hS2, 4);
    Order(hS2, 5, 4);
    Order(hS2, 6, 5);
    Order(hS3, 7);
    Order(hS3, 8);
    Order(hS3, 9, 7);
    Order(hS3, 10);
    s_calls.clear();
    COmsSubscription* sub = new COmsSubscription();
    // Adding the watcher walks the existing book before the call returns, so the list is complete
    // on the next line. Order 9 was added after 8 but comes before it, because it is a child of 7.
    ASSERT_NE(AddOmsWatcher(S(), sub, nullptr, Record, OMS_KIND_ORDER, nullptr, false, false), nullptr);
    EXPECT_EQ(s_calls, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 9, 8, 10}));
    // A recheck needs a filter.
    EXPECT_EQ(AddOmsWatcher(S(), sub, nullptr, Record, OMS_KIND_ORDER, nullptr, true, false), nullptr);
    // Deleting the subscription takes its watcher off the session; otherwise Record would also be
    // called for the orders added below.
    delete sub;

    // A rejected order is delivered once, after the update that makes the filter accept it.
    sub = new COmsSubscription();
    uint32_t hOrder = Order(hS1, 20, 0, 50);
    s_calls.clear();
    AddOmsWatcher(S(), sub, nullptr, Record, OMS_KIND_ORDER, Accept100, true, false);
    EXPECT_TRUE(s_calls.empty());
    COmsOrder* o = Node<COmsOrder>(hOrder, OMS_KIND_ORDER);
    // The refused watcher is kept on the node itself, in its waiting list, where a later update of
    // that order finds it.
    ASSERT_TRUE(o->pWaiting && o->pWaiting->Count() == 1);
    // A new child that the filter accepts does not end the parent's recheck.
    Order(hS1, 21, 20, 100);
    EXPECT_EQ(s_calls, (std::vector<uint32_t>{21}));
    EXPECT_EQ(o->pWaiting->Count(), 1u);
    s_calls.clear();
    Order(hS1, 20, 0, 100); // the update: the recheck sweeps the order and its children
    // The sweep may report child 21 again, so the check counts the entries for 20 and does not
    // compare the whole list.
    EXPECT_EQ(std::count(s_calls.begin(), s_calls.end(), 20u), 1);
    EXPECT_EQ(o->pWaiting->Count(), 0u);
    size_t nCalls = s_calls.size();
    // Once delivered, the watcher is off the waiting list, and an identical update must add no
    // call.
    Order(hS1, 20, 0, 100);
    EXPECT_EQ(s_calls.size(), nCalls);
    // A subscription destroyed while it rechecks leaves the node without waiting watchers.
    uint32_t hOther = Order(hS2, 30, 0, 1);
    AddOmsWatcher(S(), sub, nullptr, Record, OMS_KIND_ORDER, Accept100, true, false);
    COmsOrder* other = Node<COmsOrder>(hOther, OMS_KIND_ORDER);
    ASSERT_EQ(other->pWaiting->Count(), 2u); // the earlier watcher of the subscription too
    // The subscription owns its watchers, and its destructor has to unhook both of them from the
    // node. An entry left behind would point at freed memory on the next update.
    delete sub;
    EXPECT_EQ(other->pWaiting->Count(), 0u);
    EXPECT_EQ(other->pListeners->Count(), 0u);

    // A listener that answers 0 on its second call is called twice.
    s_nListened = 0;
    sub = new COmsSubscription();
    AddOmsUpdateListener(other, sub, nullptr, EndOnSecond);
    // Three updates are sent but the listener is called twice: its 0 on the second call removes it
    // before the third.
    for (int i = 0; i < 3; ++i) Order(hS2, 30, 0, 1);
    EXPECT_EQ(s_nListened, 2);
    // The session goes first: the subscription only frees itself.
    AddOmsWatcher(S(), sub, nullptr, Record, OMS_KIND_ORDER, nullptr, false, false);
    // Here the session is destroyed before the subscription. It must empty the subscription's
    // watcher list on its way out, so that the delete below does not reach into nodes that are
    // gone. The pointer other is dangling from this point.
    DestroyOmsSession();
    EXPECT_EQ(sub->Watchers.Count(), 0u);
    delete sub;
}

// ---- status from released details ----

TEST_F(OmsTest, ReleasedFillsMoveTheReportedStatus) {
    uint32_t hSec = Section(Book("B"), "S");
    uint32_t hOrder = Order(hSec, 1, 0, 1000, '1', "20.00", 'Y');
    const uint32_t kHeld = OMS_MSG_HELD | OMS_MSG_TAKE_NAMES;
    // The held flag keeps the two fills from being released to the reported status while the order
    // itself is on hold.
    Detail(hOrder, 1, 1, '1', '8', 300, "10.00", '1', kHeld);
    Detail(hOrder, 1, 2, '1', '8', 300, "20.00", '1', kHeld);
    COmsOrder* o = Node<COmsOrder>(hOrder, OMS_KIND_ORDER);
    // The reported record is set to an untouched order by hand, so the figures below come from the
    // release and nothing earlier.
    o->Reported.nExecuted = 0;
    o->Reported.nLeaves = 1000;
    o->Reported.cStatus = '0';
    Order(hSec, 1, 0, 1000, '1', "20.00", 0); // the hold lifted
    // Lifting the hold applies both fills: 300 + 300 = 600 executed and 1000 - 600 = 400 left,
    // status '1'. The average is weighted by quantity, (300 x 10 + 300 x 20) / 600 = 15.
    EXPECT_EQ(o->Reported.nExecuted, 600);
    EXPECT_EQ(o->Reported.nLeaves, 400);
    EXPECT_EQ(o->Reported.cStatus, '1');
    EXPECT_DOUBLE_EQ(o->Reported.dAverage, 15.0);
    for (COmsNode* n : o->Details.Items()) EXPECT_EQ(static_cast<COmsDetail*>(n)->Msg.dwFlags & OMS_MSG_HELD, 0u);
    // A third fill, then one of the other side.
    COmsDetail* d3 = Node<COmsDetail>(Detail(hOrder, 1, 3, '2', '8', 400, "20.00", '1', 0), OMS_KIND_DETAIL);
    // The remaining 400 bring the executed quantity to 1000, and the status moves to '2'.
    ApplyDetailToStatus(o, &o->Reported, d3, false, false);
    EXPECT_EQ(o->Reported.cStatus, '2');
    EXPECT_EQ(o->Reported.nExecuted, 1000);
    // A fill whose side differs from the order's is taken off again: 1000 - 100 = 900 executed,
    // and its 100 x 20 = 2000 is subtracted from the total.
    COmsDetail* d4 = Node<COmsDetail>(Detail(hOrder, 1, 4, '1', '8', 100, "20.00", '2', 0), OMS_KIND_DETAIL);
    ApplyDetailToStatus(o, &o->Reported, d4, false, false);
    EXPECT_EQ(o->Reported.nExecuted, 900);
    EXPECT_DOUBLE_EQ(o->Reported.dTotal, 3000 + 6000 + 8000 - 2000);
}

TEST_F(OmsTest, ExecutionTypesSetTheStatusAndTheCopy) {
    struct Case {
        char cExec, cKind;
        char cStatus, cCancel; // of the status record after
        int nLeaves;
    } cases[] = {
        {0, 'D', 'A', 'A', 500},   {0, 'F', '0', '6', 500},  {0, 'G', '0', 'E', 500},
        {0, '8', '0', 0, 500},     {'0', '8', '0', 0, 500}, {'1', '8', '1', 0, 400},
        {'2', '8', '1', 0, 400},   {'4', '8', '4', '4', 0},  {'5', '8', '0', '5', 500},
        {'6', '8', '0', '6', 500}, {'A', '8', 'A', 'A', 500}, {'C', '8', 'C', 0, 0},
        {'E', '8', '0', 'E', 500}, {'8', '8', '8', '8', 500}, {'9', '8', '0', 0, 500},
    };
    uint32_t hSec = Section(Book("B"), "S");
    uint32_t nNo = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exec '" << (c.cExec ? c.cExec : ' ') << "' kind " << c.cKind);
        // Every case gets an order of its own, so no status left by one case can influence the
        // next.
        ++nNo;
        uint32_t hOrder = Order(hSec, nNo, 0, 500);
        COmsOrder* o = Node<COmsOrder>(hOrder, OMS_KIND_ORDER);
        o->Reported.cStatus = '0';
        o->Reported.cCancelStatus = 0;
        o->Reported.nLeaves = 500;
        o->Reported.nExecuted = 0;
        // The two fill types bring 100 of the 500 shares. That is why '2' in the table ends with
        // status '1' and 400 left: the status follows the quantity still open and not the
        // execution type.
        int nFill = (c.cExec == '1' || c.cExec == '2') ? 100 : 0;
        COmsDetail* d = Node<COmsDetail>(Detail(hOrder, nNo, 1, c.cExec, c.cKind, nFill, "10.00", '1', 0, 500),
                                         OMS_KIND_DETAIL);
        // Compare the table's rows for what ends an order: '4' and 'C' take the remaining quantity
        // to 0, while the reject '8' sets both status characters and leaves the 500 alone.
        ApplyDetailToStatus(o, &o->Reported, d, false, false);
        EXPECT_EQ(o->Reported.cStatus, c.cStatus);
        EXPECT_EQ(o->Reported.cCancelStatus, c.cCancel);
        EXPECT_EQ(o->Reported.nLeaves, c.nLeaves);
        EXPECT_EQ(d->Msg.Status.cStatus, 0); // the detail keeps its own record
    }
}

TEST_F(OmsTest, OpenAndRemainingQuantitiesOverParentAndChild) {
    uint32_t hSec = Section(Book("B"), "S");
    uint32_t hParent = Order(hSec, 1, 0, 1000);
    uint32_t hChild = Order(hSec, 2, 1, 300);
    COmsOrder* p = Node<COmsOrder>(hParent, OMS_KIND_ORDER);
    COmsOrder* c = Node<COmsOrder>(hChild, OMS_KIND_ORDER);
    c->Executed.nExecuted = 0;
    // The call is made on the child and changes the parent: the child's 300 unexecuted shares
    // count as open there, and 1000 - 300 = 700 remain for further children.
    UpdateOpenQuantities(c, &c->Executed, true);
    EXPECT_EQ(p->Executed.nOpenQty, 300);
    EXPECT_EQ(p->Executed.RemainingQty, 700);
}

TEST_F(OmsTest, ARejectOfTheReplaceClearsTheCancelStatus) {
    uint32_t hSec = Section(Book("B"), "S");
    for (bool bMatch : {true, false}) {
        SCOPED_TRACE(bMatch ? "matching" : "not matching");
        uint32_t nNo = bMatch ? 1 : 2;
        uint32_t hOrder = Order(hSec, nNo, 0, 500);
        COmsOrder* o = Node<COmsOrder>(hOrder, OMS_KIND_ORDER);
        // Both records start with a replace pending, 'E', so that clearing it can be told from
        // never having had it.
        o->Executed.cCancelStatus = 'E';
        o->Reported.cStatus = '0';
        o->Reported.cCancelStatus = 'E';
        COmsDetail* pr = Node<COmsDetail>(Detail(hOrder, nNo, 1, 0, 'G'), OMS_KIND_DETAIL);
        pr->Msg.bStatus = 129;
        strcpy(pr->Msg.Names.szClOrdId, "R1");
        COmsDetail* rj = Node<COmsDetail>(Detail(hOrder, nNo, 2, '8', '8'), OMS_KIND_DETAIL);
        // The client order id is what ties the reject to the replace request: "R1" finds the 'G'
        // detail above, "R9" finds none.
        strcpy(rj->Msg.Names.szClOrdId, bMatch ? "R1" : "R9");
        ApplyDetailToStatus(o, &o->Reported, rj, false, false);
        // A matched reject means the replace failed and the order lives on, so the pending mark is
        // cleared and the status stays '0'. Without a match it counts as a reject of the order
        // itself, and both characters become '8'.
        EXPECT_EQ(o->Reported.cCancelStatus, bMatch ? 0 : '8');
        EXPECT_EQ(o->Reported.cStatus, bMatch ? '0' : '8');
    }
}

} // namespace
} // namespace omstest
