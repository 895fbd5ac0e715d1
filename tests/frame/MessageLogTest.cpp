// The Message Log with the server peer: opening asks for the account's log messages (594 with 1
// and flag 2 on the login account's slot) and closing stops them (0); the peer's 593 lines of
// the login account or user appear newest first, others do not; alert and plain lines; the
// table's Delete Row; the table as the program draws it: its headings and the lines readable.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "MsgLogSession.h"
#include "support/WinTest.h"
#include "frame/ViewParams.h"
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


// The window as the program opens it, with the start-up colour blocks: the column headings and
// each line are drawn, plain lines in black and alert lines in dark red on white. Pixels are
// counted inside the "Message" cells, clear of the grid and the focus outline.
TEST_F(MessageLog, TheTableDrawsItsHeadingsAndTheLinesInTheirColours) {
    AllocViewParamBlocks();
    BuildViewParamBlocks(false);
    HWND h = Open(VT_MSGLOG);
    ASSERT_NE(nullptr, h);
    ASSERT_TRUE(PeerSends("msglog USER1 ACC1 Desk order_accepted IBM_100"));
    ASSERT_TRUE(PollUntil([&] { return Rows(h) == 1; })) << Rows(h);
    AddAlertLine("PRICE", "IBM above 100", "last 100.5");
    ASSERT_EQ(2, Rows(h));
    tdWinTableRec* t = LogTable(h);
    ASSERT_NE(nullptr, t);
    Pixels px = CaptureClient(t->hwnd);
    ASSERT_FALSE(px.Empty());
    ShotIfAsked(t->hwnd, "msglog-table");
    const COLORREF kBlack = RGB(0, 0, 0), kAlert = RGB(170, 0, 0);
    const int nHeader = t->headerHeight, nRow = t->rowHeight;
    ASSERT_GT(nHeader, 0) << "no heading row";
    ASSERT_GT(nRow, 2);
    const int x0 = WtGetColumnAttr(t, WT_COL_WIDTH, 0, nullptr) + 3, x1 = x0 + 200;
    ASSERT_LT(x1, px.width);
    // Each band without its edge lines: the ink it must hold and the one it must not.
    struct Band { const char* what; int y0, y1; COLORREF ink, none; int nMin; };
    const Band bands[] = {
        {"heading", 1, nHeader - 1, kBlack, kAlert, 10},
        {"alert line (newest)", nHeader + 1, nHeader + nRow - 1, kAlert, kBlack, 20},
        {"server line", nHeader + nRow + 1, nHeader + 2 * nRow - 1, kBlack, kAlert, 20},
    };
    for (const Band& b : bands) {
        EXPECT_GE(px.Count(b.ink, x0, b.y0, x1, b.y1), b.nMin) << b.what;
        EXPECT_EQ(0, px.Count(b.none, x0, b.y0, x1, b.y1)) << b.what;
    }
    // Below the last line: only the table's white background.
    const int yEmpty = nHeader + 2 * nRow + 2;
    ASSERT_LT(yEmpty + 10, px.height);
    EXPECT_EQ(200 * 10, px.Count(RGB(255, 255, 255), x0, yEmpty, x1, yEmpty + 10));
}

} // namespace
