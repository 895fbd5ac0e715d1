// The requests as they reach the peer, the session start after message 95, the child-order
// check against a parent in the book, and the rows built from the book.
#include <string.h>

#include "links/LoginRecord.h"
#include "links/Routes.h"
#include "oms/OmsChildOrder.h"
#include "oms/OmsFixture.h"
#include "oms/OmsRequests.h"
#include "oms/OmsRow.h"

namespace omstest {
namespace {

// Searches from the newest frame back, so a type sent twice yields its latest body. The pointer
// refers to an element of the vector SentFrames returns, so a later send or a clear can leave it
// dangling; the tests therefore fetch it again after a send. A type that was not sent gives
// nullptr.
const Sent* Last(int nType) {
    for (auto it = SentFrames().rbegin(); it != SentFrames().rend(); ++it)
        if (it->nType == nType) return &*it;
    return nullptr;
}

// Checks the half-open range from..to and stops at the end of the string. A range past the end
// counts as zero, so a body that is too short would pass; the callers check the body size first.
bool AllZero(const std::string& s, size_t from, size_t to) {
    for (size_t i = from; i < to && i < s.size(); ++i)
        if (s[i]) return false;
    return true;
}

class OmsRequestsTest : public OmsTest {
protected:
    // Builds parent order 10 with child order 11 under it in one section, after the login record
    // has been filled with the domain and user name. The test body can then use the raw pointers o
    // and c, which belong to the session's tree and are not freed here.
    void SetUp() override {
        OmsTest::SetUp();
        memset(&g_LoginRec, 0, sizeof g_LoginRec);
        strcpy(g_LoginRec.Domain, "DOM1");
        strcpy(g_LoginRec.UserName, "trader1");
        hSec = Section(Book("B"), "S");
        hParent = Order(hSec, 10);
        hChild = Order(hSec, 11, 10);
        o = Node<COmsOrder>(hParent, OMS_KIND_ORDER);
        // Parent and child get different locks, so a frame shows which of the two orders its lock
        // was taken from: 0x1234 is the parent's, 0x77 the child's.
        o->Handling.dwLock = 0x1234;
        c = Node<COmsOrder>(hChild, OMS_KIND_ORDER);
        c->Handling.dwLock = 0x77;
        // Building the book made the session send its own answers. They are dropped last, so that
        // Last finds frames of the test body and not of this setup.
        SentFrames().clear();
    }
    uint32_t hSec = 0, hParent = 0, hChild = 0;
    COmsOrder* o = nullptr;
    COmsOrder* c = nullptr;
};

TEST_F(OmsRequestsTest, MessageNinetyFiveBringsTheSessionHandle) {
    ASSERT_TRUE(m_pPeer->Ok("send plain 95 00000000"));
    // The peer's message comes over the link and is handled some time after the send command
    // returns, so the test polls for the 2201 answer instead of looking once.
    ASSERT_TRUE(kdtest::PollUntil([] { return Last(2201) != nullptr; }));
    EXPECT_EQ(Last(2201)->body.size(), 4u);
    // The whole 2201 body is the session's handle, four bytes and nothing else.
    EXPECT_EQ(Last(2201)->U32(0), S()->hHandle);
    // A book announced by the peer over the link is answered there.
    std::string hex = "00000000" "2a000000" "05000000" + kdtest::Hex(std::string("PEERBOOK") + std::string(12, '\0'));
    // The count is read before the book is announced; the poll below compares against it, so the
    // announcement must not be sent any earlier.
    int nBefore = m_pPeer->Number("count plain 2202");
    // The body is three dwords and a 20-byte name, PEERBOOK with 12 zero bytes. The second dword,
    // 2a000000, is 42 in little-endian order and has to come back as the first four bytes of the
    // 2207 answer.
    ASSERT_TRUE(m_pPeer->Ok("send plain 2222 " + hex));
    // The fixture's own answers may still be on their way to the peer when nBefore is read:
    // the book and a later 2202 both, not either.
    ASSERT_TRUE(kdtest::PollUntil([&] {
        return S()->Books.FindText("PEERBOOK") != nullptr && m_pPeer->Number("count plain 2202") > nBefore;
    }));
    ASSERT_NE(S()->Books.FindText("PEERBOOK"), nullptr);
    // The answer to the book may still be on its way to the peer.
    std::string last;
    // The peer's reply is "OK " followed by the body in hex. Three characters of prefix and eight
    // of the first dword make the minimum of 11; the length is tested first because substr throws
    // when its start lies past the end of a shorter reply.
    EXPECT_TRUE(kdtest::PollUntil([&] {
        last = m_pPeer->Do("last plain 2207");
        return last.size() >= 11 && last.substr(3, 8) == "2a000000";
    }, 20000)) << last;
    // No session: nothing.
    DestroyOmsSession();
    EXPECT_EQ(SendOmsSessionHandle(CON_OMS), 0);
}

TEST_F(OmsRequestsTest, OrderActionsCarryTheirIds) {
    // Two arguments do not arrive as they are passed: the user is given as trader1 and stands in
    // the frame as TRADER1, and the final 7 appears as 1 in the dword at offset 88. That dword
    // ends the body, 88 + 4 = 92 bytes.
    EXPECT_EQ(ConfirmOmsOrder(o, "DOM1", "ACC1", "trader1", 7), 1);
    const Sent* m = Last(2301);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->body.size(), 92u);
    EXPECT_EQ(m->U32(0), o->nServerId);
    EXPECT_EQ(m->U32(4), o->hHandle);
    EXPECT_EQ(m->Text(12), "ACC1");
    EXPECT_EQ(m->Text(32), "DOM1");
    EXPECT_EQ(m->Text(52), "TRADER1");
    EXPECT_EQ(m->U32(88), 1u);

    // A null reason is allowed and leaves the 128 bytes of reason text, offsets 88 to 215, zero.
    RejectOmsOrder(o, nullptr, "DOM1", "ACC1", "trader1");
    ASSERT_TRUE((m = Last(2302)));
    EXPECT_EQ(m->body.size(), 216u);
    EXPECT_TRUE(AllZero(m->body, 88, 216));
    // The reject of a cancel or replace has one more dword at 88, zero here, which pushes the
    // reason text to 92 and the size from 216 to 220.
    RejectOmsCxlRep(o, "too late", "DOM1", "ACC1", "trader1");
    ASSERT_TRUE((m = Last(2308)));
    EXPECT_EQ(m->body.size(), 220u);
    EXPECT_EQ(m->Text(92), "too late");
    EXPECT_TRUE(AllZero(m->body, 88, 92));

    // Both frames are three dwords long, with the order's current lock as the last one. The lock
    // was set in SetUp and is read from the order, not passed in.
    SendOmsRelease(o);
    SendOmsConfirmCxl(o);
    for (int t : {2303, 2305}) {
        ASSERT_TRUE((m = Last(t)));
        EXPECT_EQ(m->body.size(), 12u);
        EXPECT_EQ(m->U32(8), 0x1234u);
    }
    // The commission is passed as the text "2" and sent with three decimals, "2.000". It starts at
    // offset 12, and the type follows as a byte at offset 32.
    SendOmsCommission(o, "2", 1);
    ASSERT_TRUE((m = Last(2307)));
    EXPECT_EQ(m->body.size(), 36u);
    EXPECT_EQ(m->Text(12), "2.000");
    EXPECT_EQ((int)m->body[32], 1);

    // A report of a child's detail with a counterpart in the parent reports the counterpart.
    uint32_t hPd = Detail(hParent, 10, 3);
    // The child's detail has sequence 1 and names counterpart sequence 3, the sequence of the
    // detail just added to the parent. That match is what turns the report from the child to the
    // parent.
    uint32_t hCd = Detail(hChild, 11, 1);
    COmsDetail* cd = Node<COmsDetail>(hCd, OMS_KIND_DETAIL);
    cd->Msg.wCounterSeq = 3;
    SendOmsReport(c, cd);
    ASSERT_TRUE((m = Last(2304)));
    EXPECT_EQ(m->body.size(), 16u);
    // Though the call names the child and its detail, the four dwords are the parent's: its server
    // id, the server id of its detail 3, its lock 0x1234 rather than the child's 0x77, and the
    // handle of that detail.
    EXPECT_EQ(m->U32(0), o->nServerId);
    EXPECT_EQ(m->U32(4), Node<COmsDetail>(hPd, OMS_KIND_DETAIL)->nServerId);
    EXPECT_EQ(m->U32(8), 0x1234u);
    EXPECT_EQ(m->U32(12), hPd);
    // The peer reads them with its own layouts.
    ASSERT_TRUE(kdtest::PollUntil([&] { return m_pPeer->Do("oms last 2304").find("report") != std::string::npos; }));
    // The expected text is built from the live ids because server ids and handles are given at run
    // time. The lock prints in decimal, so 0x1234 reads as 4660 here and in the table below.
    char sz[160];
    snprintf(sz, sizeof sz, "report order=%u detail=%u lock=%u h=%u len=16", o->nServerId,
             Node<COmsDetail>(hPd, OMS_KIND_DETAIL)->nServerId, 0x1234u, hPd);
    EXPECT_EQ(m_pPeer->Do("oms last 2304"), std::string("OK ") + sz);
    struct Peer {
        int nType;
        const char* pszPart;
    } seen[] = {{2301, "account=ACC1 domain=DOM1 user=TRADER1 flag=1 len=92"},
                {2302, "reason= zero=1 len=216"},
                {2308, "reason=too late zero=0 len=220"},
                {2303, "lock=4660 len=12"},
                {2305, "lock=4660 len=12"},
                {2307, "value=2.000 type=1 len=36"}};
    // The wait above covers message 2304, which was sent last. These earlier types are read once
    // without waiting, which relies on the peer receiving the frames in the order they were sent.
    for (const Peer& p : seen)
        EXPECT_NE(m_pPeer->Do("oms last " + std::to_string(p.nType)).find(p.pszPart), std::string::npos) << p.nType;
}

TEST_F(OmsRequestsTest, StagingMessages) {
    OMSREC r = {};
    strcpy(r.szAccount, "ACC1");
    strcpy(r.szUser, "USER1");
    // The symbol has 17 letters and the short-sale code 8, both one or more too long for their
    // fields in the messages, so the checks below also show where each is cut.
    strcpy(r.szSymbol, "ABCDEFGHIJKLMNOPQ");
    strcpy(r.szShortSellCode, "SSCODE12");
    strcpy(r.szRoute, "ARCA");
    r.iQuantity = 300;
    r.fPrice = 12.5f;
    r.iAction = '1';
    r.iActionRestriction = '2';
    r.iOrderNo = 10;
    // Message 2322 refers to an existing order. With ipcOrderPtr still zero the call returns 0 and
    // sends nothing, while 2321 below goes out without a handle.
    EXPECT_EQ(SendStagingMsg2322(&r, 1), 0); // no order handle: nothing
    EXPECT_EQ(Last(2322), nullptr);
    SendStagingMsg2321(&r, 3);
    const Sent* m = Last(2321);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->body.size(), 1544u);
    EXPECT_EQ(m->Text(0), "DOM1");
    EXPECT_EQ(m->Text(413), "12.500");
    // The 16 bytes are compared with their terminator: 15 letters survive and the last byte is
    // zero. In the same way SSCODE12 is cut to the seven characters SSCODE1.
    EXPECT_EQ(m->body.substr(434, 16), std::string("ABCDEFGHIJKLMNO\0", 16));
    EXPECT_EQ(m->Text(616), "SSCODE1");
    EXPECT_EQ(m->body[742], '2');
    EXPECT_EQ(m->body[744], 8);
    EXPECT_EQ(m->U32(1528), 6144u);
    EXPECT_EQ(m->body[1536], 3);

    // From here the record points at order 10, so the two messages that follow can take the client
    // order id CL10 from the book.
    r.ipcOrderPtr = hParent;
    SendStagingMsg2323(&r, 4);
    ASSERT_TRUE((m = Last(2323)));
    // Message 2323 is an 80-byte head followed by the 1544-byte block of 2321, 1624 in all. The
    // offsets below are therefore written as 80 plus the offset within that block.
    ASSERT_EQ(m->body.size(), 1624u);
    EXPECT_EQ(m->U32(0), 6144u);
    EXPECT_EQ(m->U32(64), 10u);
    EXPECT_EQ(m->Text(80 + 160), "CL10");
    // The record still holds SSCODE12 and restriction '2', so the zeros show that 2323 leaves
    // these two fields out on purpose and does not merely pass empty input on.
    EXPECT_TRUE(AllZero(m->body, 80 + 616, 80 + 623)); // no short-sale code
    EXPECT_EQ(m->body[80 + 742], 0);                    // no action restriction
    EXPECT_EQ(m->Text(80 + 304), "ACC1");
    SendStagingMsg2322(&r, 5);
    ASSERT_TRUE((m = Last(2322)));
    EXPECT_EQ(m->body.size(), 472u);
    EXPECT_EQ(m->Text(240), "CL10");
    EXPECT_EQ(m->body[468], 5);
    ASSERT_TRUE(kdtest::PollUntil([&] { return m_pPeer->Do("oms last 2322").find("stagemsg") != std::string::npos; }));
    // Character fields are reported by the peer as numbers: restriction=50 is the character '2',
    // and the 0 in the 2323 line below is the field left empty.
    EXPECT_NE(m_pPeer->Do("oms last 2321").find("quantity=300 price=12.500 symbol=ABCDEFGHIJKLMNO short=SSCODE1 "
                                                "restriction=50 eight=8 tag=6144 option=3 len=1544"),
              std::string::npos);
    EXPECT_NE(m_pPeer->Do("oms last 2323").find("order=10 quantity=300 price=12.500 symbol=ABCDEFGHIJKLMNO short= "
                                                "restriction=0 eight=8 tag=6144 option=4 len=1624"),
              std::string::npos);
    EXPECT_EQ(m_pPeer->Do("oms last 2322"), "OK stagemsg account=ACC1 clordid=CL10 option=5 len=472");
}

TEST_F(OmsTest, TheChildCheckAgainstItsParent) {
    uint32_t hSec = Section(Book("B"), "S");
    COmsOrder* p = Node<COmsOrder>(Order(hSec, 1, 0, 1000, '1', "20.10"), OMS_KIND_ORDER);
    // The remaining quantity is set to 500, below the order's own 1000, to show that the check
    // goes by what is left: a child of 500 passes and one of 501 is refused.
    p->Executed.RemainingQty = 500;
    COmsOrder* sell = Node<COmsOrder>(Order(hSec, 2, 0, 1000, '2', "20.00"), OMS_KIND_ORDER);
    sell->Executed.RemainingQty = 500;
    COmsOrder* mkt = Node<COmsOrder>(Order(hSec, 3, 0, 1000, '1', "1.00"), OMS_KIND_ORDER);
    // This parent is a market order, so its limit of 1.00 must not be applied: the buy at 99.00 in
    // the table below passes.
    mkt->Terms.cOrderType = '1';
    mkt->Executed.RemainingQty = 500;
    // The third child value is the side and the fourth chooses the price to compare: rows with 1
    // are judged by fLast, rows with 2 by the child's own price. A price equal to the limit
    // passes, as 20.10 against 20.10 does. A buy fails above the limit and a sell below it.
    struct Case {
        uint32_t nParent;
        OmsChildOrder child;
        float fLast;
        int nCode;
        const char* pszText;
    } cases[] = {
        {1, {500, 20.10f, 1, 2}, 0, 0, ""},
        {1, {501, 20.10f, 1, 2}, 0, 2, "Shares exceeds parent order RemainingQty of 500!"},
        {1, {100, 20.11f, 1, 2}, 0, 16, "Price of $20.11 is above parent limit price of $20.10!"},
        {1, {100, 0, 1, 1}, 20.20f, 4, "LastPrice of $20.20 is above parent limit price of $20.10!"},
        {2, {100, 0, 2, 1}, 19.99f, 8, "LastPrice of $19.99 is below parent limit price of $20.00!"},
        {2, {100, 0, 3, 1}, 20.00f, 0, ""},
        {2, {100, 19.5f, 2, 2}, 0, 32, "Price of $19.50 is below parent limit price of $20.00!"},
        {3, {100, 99.0f, 1, 2}, 0, 0, ""},
        {9, {100, 20.0f, 1, 2}, 0, 1, "Parent order 9 not found!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pszText);
        // The buffer starts with text in it, so an accepted child must also clear the message and
        // not just return 0.
        char sz[128] = "junk";
        EXPECT_EQ(CheckChildAgainstParent(S(), k.nParent, k.child, k.fLast, sz, sizeof sz), k.nCode);
        EXPECT_STREQ(sz, k.pszText);
    }
    char sz[128];
    // Without a session the answer is the same as for an unknown order number: code 1 and the
    // not-found text.
    EXPECT_EQ(CheckChildAgainstParent(nullptr, 1, cases[0].child, 0, sz, sizeof sz), 1);
    EXPECT_STREQ(sz, "Parent order 1 not found!");
}

TEST_F(OmsTest, RowsFromTheBook) {
    uint32_t hSec = Section(Book("B"), "S");
    COmsOrder* o = Node<COmsOrder>(Order(hSec, 1, 0, 1000, '1', "20.00"), OMS_KIND_ORDER);
    strcpy(o->Terms.szRoute, "ARCA");
    strcpy(o->Terms.szSymbol, "IBM");
    // The name shown for time in force '3' depends on the route: "Now" on ARCA and "IOC"
    // elsewhere. The later change to ARCAX shows that the whole route name is compared and not its
    // first letters.
    o->Terms.cTimeInForce = '3';
    o->Executed.cStatus = 'A';
    OMSREC r;
    FormatOmsOrderRow(o, 42, &r);
    EXPECT_STREQ(r.szTimeInForce, "Now");
    EXPECT_STREQ(r.szStatus, "Pending New");
    EXPECT_EQ(OmsOrderRowColor(r), 11);
    EXPECT_STREQ(OmsOrderRowBitmap(r), "PENDINGNEW_ICON");
    EXPECT_EQ(r.ipcOrderPtr, o->hHandle);
    EXPECT_EQ(r.iKdUpdatePtr, 42u);
    EXPECT_STREQ(r.szAction, "Buy");
    EXPECT_STREQ(r.szAccType, "Margin");
    EXPECT_TRUE(OmsRowCanConfirm(r));
    strcpy(o->Terms.szRoute, "ARCAX");
    FormatOmsOrderRow(o, 0, &r);
    EXPECT_STREQ(r.szTimeInForce, "IOC");
    // A row without a trader cannot be confirmed, rejected, released or reported, although the
    // same row could be confirmed before with its trader filled in.
    r.szTrader[0] = 0;
    EXPECT_FALSE(OmsRowCanConfirm(r));
    EXPECT_FALSE(OmsRowCanReject(r));
    EXPECT_FALSE(OmsRowCanRelease(r));
    EXPECT_FALSE(OmsRowCanReport(r));

    char buf[24];
    // An unknown status is written into the caller's buffer as hex, 200 being C8. Its color is 0,
    // but a color of 0 does not mark a status as unknown, since the named status 15 has it too.
    EXPECT_STREQ(GetOmsDetailStatusName(200, buf), "New Status: C8");
    EXPECT_EQ(OmsDetailStatusColor(200), 0);
    EXPECT_STREQ(GetOmsDetailStatusName(15, buf), "Phone In");
    EXPECT_EQ(OmsDetailStatusColor(15), 0);
    EXPECT_EQ(OmsDetailStatusColor(132), 26);
    EXPECT_STREQ(GetOmsStatusName('E'), "Pending Replace");
    EXPECT_EQ(OmsStatusColor('6', true), 7);

    // The masks are read by decimal digit: a 1 in the units hides the column in the orders table
    // and a 1 in the tens hides it in the details table. So 101 hides it for orders, 10 for
    // details, and 100 for neither.
    struct Mask {
        int nMask;
        bool bHideOrders, bHideDetails;
    } masks[] = {{111, true, true}, {101, true, false}, {10, false, true}, {100, false, false}};
    for (const Mask& m : masks) {
        // The base flags 0x400 share no bit with 0x1800, so a bit found there was added by the
        // mask. Either of the two bits counts as hidden.
        EXPECT_EQ((OmsColumnFlags(m.nMask, OMS_TABLE_ORDERS, 0x400) & 0x1800) != 0, m.bHideOrders) << m.nMask;
        EXPECT_EQ((OmsColumnFlags(m.nMask, OMS_TABLE_DETAILS, 0x400) & 0x1800) != 0, m.bHideDetails) << m.nMask;
    }

    // A detail row whose symbol and suffix are too long together shows the symbol alone.
    COmsDetail* d = Node<COmsDetail>(Detail(o->hHandle, 1, 1, '1', '8', 100, "20.00"), OMS_KIND_DETAIL);
    // The 15 letters of the symbol and the 17 of the suffix come to 32.
    strcpy(d->Msg.szSymbol, "ABCDEFGHIJKLMNO");
    strcpy(d->Msg.szSuffix, "PQRSTUVWXYZABCDEF");
    d->Msg.cExecType = (char)0x90; // counted as negative: the fill's price
    FormatOmsDetailRow(d, &r);
    EXPECT_STREQ(r.szSymbol, "ABCDEFGHIJKLMNO");
    EXPECT_FLOAT_EQ(r.fPrice, 20.0f);
    EXPECT_STREQ(r.szType, "Report");
    EXPECT_EQ(r.iSharesReported, 100);
}

// The row's table as the program carries it: every field a column, in order.
TEST(OmsRowTable, TheColumnsCoverTheRow) {
    // The resource has a 20-byte head with the column count at 4, the options at 6 and the style
    // at 10, and then one record per column. The values are copied out with memcpy because their
    // offsets need not be aligned.
    HRSRC r = FindResourceA(nullptr, "OMSRECWinTblDef", "DATATBLCFG");
    ASSERT_NE(r, nullptr);
    const uint8_t* p = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, r)));
    DWORD n = SizeofResource(nullptr, r);
    ASSERT_GE(n, 20u);
    uint16_t wOptions;
    uint32_t dwStyle;
    memcpy(&wOptions, p + 6, 2);
    memcpy(&dwStyle, p + 10, 4);
    EXPECT_EQ((int)(int8_t)p[4], 56);
    EXPECT_EQ(wOptions, 4612);
    EXPECT_EQ(dwStyle, 0u);
    size_t at = 20, nBytes = 0;
    struct Col {
        uint16_t flags, type, len, width;
        uint32_t user, id, flags2;
        std::string header;
    };
    std::vector<Col> cols;
    // A column record varies in length: 20 fixed bytes and then five zero-terminated strings, of
    // which the second is the header. The next record is found only by stepping over the strings,
    // so an error in one column shifts those after it.
    for (int i = 0; i < 56 && at + 20 <= n; ++i) {
        Col c;
        memcpy(&c.flags, p + at, 2);
        memcpy(&c.type, p + at + 2, 2);
        memcpy(&c.len, p + at + 4, 2);
        memcpy(&c.width, p + at + 6, 2);
        memcpy(&c.user, p + at + 8, 4);
        memcpy(&c.id, p + at + 12, 4);
        memcpy(&c.flags2, p + at + 16, 4);
        at += 20;
        for (int k = 0; k < 5; ++k) {
            std::string t(reinterpret_cast<const char*>(p + at));
            if (k == 1) c.header = t;
            at += t.size() + 1;
        }
        nBytes += c.len;
        EXPECT_EQ(c.width, 55) << c.header;
        EXPECT_EQ(c.flags, 0x400) << c.header;
        EXPECT_EQ(c.flags2, 0x80u) << c.header;
        cols.push_back(c);
    }
    ASSERT_EQ(cols.size(), 56u);
    // The column lengths add up to the size of the record, so padding or a field without a column
    // would show here as a difference.
    EXPECT_EQ(nBytes, sizeof(OMSREC));
    EXPECT_EQ(cols[0].header, "Symbol");
    EXPECT_EQ(cols[0].id, 16052u);
    // Column 31 is "Ptr pcOrder" at 336 (hidden everywhere), 16 "Entry" (101), 20 "Avg Price
    // Reported" (10), 21 "Type" (100).
    size_t off = 0;
    // Summing the lengths of columns 0 to 30 gives the start of column 31, which has to be the
    // offset of ipcOrderPtr. A field inserted or resized before it in the record or in the table,
    // but not in both, breaks this.
    for (int i = 0; i < 31; ++i) off += cols[i].len;
    EXPECT_EQ(off, offsetof(OMSREC, ipcOrderPtr));
    EXPECT_EQ(cols[31].header, "Ptr pcOrder");
    // The user values 111, 101, 10 and 100 are the same four masks that RowsFromTheBook passes to
    // OmsColumnFlags.
    EXPECT_EQ(cols[31].user, 111u);
    EXPECT_EQ(cols[16].header, "Entry");
    EXPECT_EQ(cols[16].user, 101u);
    EXPECT_EQ(cols[20].user, 10u);
    EXPECT_EQ(cols[21].header, "Type");
    EXPECT_EQ(cols[21].user, 100u);
}

} // namespace
} // namespace omstest

namespace omstest {
namespace {

// The order types the staging ticket and the work-order entry offer for a route.
TEST(RouteOrderTypes, JoinedWithCommasAndCut) {
    // The test borrows the first unnamed entry of the global route table, so that loaded routes
    // stay as they are.
    int nFree = 0;
    while (nFree < MAX_ROUTES && g_aRoutes[nFree].szName[0]) ++nFree;
    ASSERT_LT(nFree, MAX_ROUTES);
    tdRouteEntry& e = g_aRoutes[nFree];
    snprintf(e.szName, sizeof e.szName, "OMSRT");
    const char* types[] = {"MKT", "LMT", "STP LMT"};
    for (int i = 0; i < 3; ++i) snprintf(e.aszOrderTypes[i], sizeof e.aszOrderTypes[i], "%s", types[i]);
    char sz[64];
    // The result is the length of the text without its terminator: 3 + 1 + 3 + 1 + 7 = 15. With a
    // buffer of 6 the list is cut inside a name, leaving five characters and the terminator.
    EXPECT_EQ(15, GetRouteOrderTypes("OMSRT", sz, sizeof sz));
    EXPECT_STREQ("MKT,LMT,STP LMT", sz);
    EXPECT_EQ(5, GetRouteOrderTypes("OMSRT", sz, 6));
    EXPECT_STREQ("MKT,L", sz);
    // The old text shows that an unknown route empties the buffer as well as returning 0.
    strcpy(sz, "old");
    EXPECT_EQ(0, GetRouteOrderTypes("NOSUCH", sz, sizeof sz));
    EXPECT_STREQ("", sz);
    // Zeroing the entry frees it for other tests. The checks after the entry is filled are EXPECT
    // and do not leave the test early, so this line is reached when they fail too.
    memset(&e, 0, sizeof e);
}

} // namespace
} // namespace omstest
