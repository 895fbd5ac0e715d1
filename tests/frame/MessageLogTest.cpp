// The Message Log with the server peer: opening asks for the account's log messages (594 with 1
// and flag 2 on the login account's slot) and closing stops them (0); the peer's 593 lines of
// the login account or user appear newest first, others do not; alert and plain lines; the
// table's Delete Row.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "MsgLogSession.h"
#include "links/LinkNeighbours.h"
#include "links/LogMonitor.h"

using namespace kdtest;

namespace {

class MessageLog : public MsgLogSession {};

TEST(MessageLogRecords, Msg594HoldsItsFieldsWhereTheServerReadsThem) {
    tdMsg594Rec m;
    memset(&m, 0x55, sizeof m);
    BuildMsg594(&m, "DOMAIN_LONGER_THAN_15", "ACC1", nullptr, 1, MSG594_FLAG_MESSAGE_LOG);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&m);
    EXPECT_EQ(std::string("DOMAIN_LONGER_T"), std::string(reinterpret_cast<const char*>(b)));
    EXPECT_EQ(0, b[15]);
    EXPECT_EQ(std::string("ACC1"), std::string(reinterpret_cast<const char*>(b + 16)));
    EXPECT_EQ(0, b[32]);
    int32_t on, flags;
    memcpy(&on, b + 48, 4);
    memcpy(&flags, b + 52, 4);
    EXPECT_EQ(1, on);
    EXPECT_EQ(2, flags);
    for (int i = 56; i < 60; ++i) EXPECT_EQ(0, b[i]) << i;
}

TEST_F(MessageLog, OpeningSends594WithOneAndClosingWithZeroAndTheCaptionNamesTheAccount) {
    HWND h = Open(VT_MSGLOG);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(VT_MSGLOG, GetViewType(h));
    EXPECT_EQ("Message Log - ACC1", Text(h));
    ASSERT_TRUE(PollUntil([&] { return Received594s() == "DOM1,ACC1,USER1,1,2,zero"; })) << Received594s();
    // At most one: the frame's Show opens none beside it.
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    EXPECT_EQ(nullptr, FindMessageLog());
    ASSERT_TRUE(PollUntil([&] { return Received594s() == "DOM1,ACC1,USER1,1,2,zero;DOM1,ACC1,USER1,0,2,zero"; }))
        << Received594s();
    // Opening again asks again, before any line can arrive. The frame's "Message Log" (8200)
    // opens it, and a second time only brings it forward.
    Command(8200);
    h = FindMessageLog();
    ASSERT_NE(nullptr, h);
    Command(8200);
    EXPECT_EQ(1, CountViewsOfType(VT_MSGLOG));
    ASSERT_TRUE(PollUntil([&] { return Received594s().size() > 60; }));
    EXPECT_EQ("DOM1,ACC1,USER1,1,2,zero;DOM1,ACC1,USER1,0,2,zero;DOM1,ACC1,USER1,1,2,zero", Received594s());
}

TEST_F(MessageLog, ServerLinesOfTheLoginAccountOrUserAppearNewestFirst) {
    HWND h = Open(VT_MSGLOG);
    ASSERT_NE(nullptr, h);
    ASSERT_TRUE(PeerSends("msglog USER1 ACC1 Desk order_accepted IBM_100"));
    ASSERT_TRUE(PeerSends("msglog OTHER ACC9 Desk not_ours X"));
    ASSERT_TRUE(PeerSends("msglog USER1 ACC7 Risk limit_reached MSFT"));
    ASSERT_TRUE(PeerSends("msglog NOBODY ACC1 Ops margin_call none"));
    ASSERT_TRUE(PollUntil([&] { return Rows(h) >= 3; })) << Rows(h);
    // The other account's line came between, on the same connection: it was read and dropped.
    EXPECT_EQ(3, Rows(h));
    EXPECT_STREQ("Ops: margin call (none)", RowAt(h, 0).szText);
    EXPECT_STREQ("Risk: limit reached (MSFT)", RowAt(h, 1).szText);
    EXPECT_STREQ("Desk: order accepted (IBM 100)", RowAt(h, 2).szText);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MSGLOG_COLOR_PLAIN, ColorAt(h, i)) << i;
    // The time as HH:MM:SS.
    std::string t = RowAt(h, 0).szTime;
    ASSERT_EQ(8u, t.size()) << t;
    EXPECT_EQ(':', t[2]);
    EXPECT_EQ(':', t[5]);
}

TEST_F(MessageLog, AlertAndPlainLinesWithTheirColoursAndTheLengthLimit) {
    AddAlertLine("X", "Y", "Z");    // no Message Log: dropped
    HWND h = Open(VT_MSGLOG);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(0, Rows(h));
    AddAlertLine("PRICE", "IBM above 100", "last 100.5");
    AddAlertLine("VOLUME", "MSFT", "2,000,000");
    ASSERT_EQ(2, Rows(h));
    EXPECT_STREQ("ALERT [VOLUME] : (MSFT) 2,000,000", RowAt(h, 0).szText);
    EXPECT_STREQ("ALERT [PRICE] : (IBM above 100) last 100.5", RowAt(h, 1).szText);
    EXPECT_EQ(MSGLOG_COLOR_ALERT, ColorAt(h, 0));
    EXPECT_EQ(MSGLOG_COLOR_ALERT, ColorAt(h, 1));
    std::string sLong(600, 'w');
    AddPlainLine(sLong.c_str());
    ASSERT_EQ(3, Rows(h));
    EXPECT_EQ(std::string(511, 'w'), std::string(RowAt(h, 0).szText));
    EXPECT_EQ(MSGLOG_COLOR_PLAIN, ColorAt(h, 0));
}

TEST_F(MessageLog, DeleteRowTakesTheFocusRowAndWithoutOneSaysSo) {
    HWND h = Open(VT_MSGLOG);
    ASSERT_NE(nullptr, h);
    AddPlainLine("one");
    AddPlainLine("two");
    ASSERT_EQ(2, Rows(h));
    tdWinTableRec* t = LogTable(h);
    tdWtCellPos pos = {0, 0, 0};
    WtMoveFocus(t, &pos);
    SendMessageA(h, WM_COMMAND, 2010, 0);         // the table's "Delete Row"
    ASSERT_EQ(1, Rows(h));
    EXPECT_STREQ("one", RowAt(h, 0).szText);
    WtClearFocus(t);
    SendMessageA(h, WM_COMMAND, 2010, 0);
    EXPECT_EQ(1, Rows(h));
    EXPECT_NE(std::string::npos, m_dir->ReadEventLogs().find("Message Box(Delete Error):All Rows Have been Deleted"));
    SendMessageA(h, WM_COMMAND, 9020, 0);         // "Clear Table"
    EXPECT_EQ(0, Rows(h));
}

} // namespace
