// A quote page row over a real socket: the server peer plays IBM's quotes on the feed slot, the
// link layer queues them, the quote pump hands them to the feed, and the row of a real Detailed
// page's "CQDataTable" table follows them through its quote subscription.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>

#include "QuoteFeedPeer.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/Listen.h"
#include "links/PeerLink.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"
#include "quotes/QuotePageRows.h"

using namespace kdtest;

namespace {

// Opens a real page on top of the peer connection and empties it, so that the rows and
// subscriptions in play are the test's own.
class QuotePagePeerTest : public QuoteFeedPeerDesktop {
protected:
    void SetUp() override
    {
        QuoteFeedPeerDesktop::SetUp();
        // A failed ASSERT in the base class returns from that function alone, so this one has to
        // stop by itself before it opens a page without a desktop.
        if (HasFatalFailure()) return;
        hOwner_ = OpenPage(1, "PEER"); // a Detailed page, its rows emptied
        ASSERT_NE(nullptr, hOwner_);
        hTable_ = QuotePageTable(hOwner_);
        t_ = WtFromWindow(hTable_);
        ASSERT_NE(nullptr, t_);
        // Subscriptions carry row numbers, so they go before the rows do; a quote could otherwise
        // be written to a row that has been cleared.
        UnsubscribeAllQuotes((intptr_t)hTable_);
        WtClearRows(t_, 0);
        // The column indexes are shared by all tables and resolved once. They are forgotten first,
        // or those of an earlier test's table would stay in force.
        ForgetQuotePageColumns();
        ResolveQuotePageColumns(t_);
    }
    void TearDown() override
    {
        // The handles are still null when SetUp stopped early. The export and the subscriptions
        // refer to the table, so they are released while its window exists.
        if (hTable_) {
            FreeQuotePageExport(hTable_);
            UnsubscribeAllQuotes((intptr_t)hTable_);
        }
        if (hOwner_ && IsWindow(hOwner_)) SendMessageA(g_hMDIClient, WM_MDIDESTROY, (WPARAM)hOwner_, 0);
        ForgetQuotePageColumns();
        QuoteFeedPeerDesktop::TearDown();
    }
    // Returns a copy of the row. It is zeroed before the read, so a row that cannot be read
    // compares as zeros and not as leftover stack bytes.
    QuotePageRow Row(int nRow)
    {
        QuotePageRow r;
        memset(&r, 0, sizeof r);
        WtReadRow(t_, 0, nRow, &r);
        return r;
    }
    HWND hOwner_ = nullptr, hTable_ = nullptr;
    tdWinTableRec* t_ = nullptr;
};

TEST_F(QuotePagePeerTest, TheRowFollowsThePeersQuotes)
{
    char sym[] = "IBM";
    int n = SubscribeSymbol(sym);
    ASSERT_GT(n, 0);
    QuotePageRow row;
    memset(&row, 0, sizeof row);
    strcpy(row.Symbol, "IBM");
    // Adding a row works on the table's current pane, so the pane is set first.
    WtSet(t_, WT_PANE_CURRENT, 0, 0, 0);
    int r = WtDo(t_, WT_ROW_ADD, -1, &row);
    ASSERT_GE(r, 0);
    // The subscription ties together the table, the row r and the record n; from here on the feed
    // calls the row update by itself.
    SubscribeQuote("IBM", 0, UpdateQuotePageRow, (intptr_t)hTable_, 0, r, n);
    ASSERT_TRUE(peer_->Ok("play plain ../../quotes/scenarios/quote_rows.txt"));
    // Nothing pumps the queue in the background here, so each poll does it. The ask price turning
    // non-zero is the sign that the quotes have reached the row.
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        return Row(r).fAsk != 0;
    }));
    QuotePageRow got = Row(r);
    EXPECT_FLOAT_EQ(163.5f, got.fLast);
    EXPECT_FLOAT_EQ(163.3f, got.fPrev);
    // 163.5 - 163.3 is not exact in floats, hence the tolerance.
    EXPECT_NEAR(0.2, got.fNetChange, 1e-4);
    EXPECT_FLOAT_EQ(163.4f, got.fBid);
    EXPECT_FLOAT_EQ(163.6f, got.fAsk);
    EXPECT_STREQ("164.00 - 162.50", got.szDayRange);
    EXPECT_EQ(66, got.iRangePercent); // (163.50 - 162.50) / (164.00 - 162.50), truncated
    unsigned char b[QUOTEPAGE_COLUMNS];
    ASSERT_EQ(QUOTEPAGE_COLUMNS, WtGetRowCellColors(t_, 0, r, b, QUOTEPAGE_COLUMNS));
    // The colour bytes lie in column order, so the byte is found through the resolved column
    // index.
    EXPECT_EQ(QPC_POS_NETCHANGE, b[QuotePageColumnIndex[QPX_NETCHANGE]]);
    // The first real update takes the new-row mark away.
    EXPECT_FALSE(WtGet(t_, WT_ROW_STATE, r, nullptr) & QUOTEPAGE_ROW_NEW);
}

// Command 28 of a Detailed page: every quote the row shows goes to each command-link client as
// its "DATAFEEDDQ" line, over the loopback.
TEST_F(QuotePagePeerTest, ACommandLinkClientReceivesTheExportLine)
{
    int nPort = FreeLoopbackPort();
    CloseUscSocket(0);
    UscSocket* u = &g_UscSocket[0];
    u->wPort = static_cast<unsigned short>(nPort);
    u->bEnabled = 1;
    u->bCloseRequest = 0;
    WsPollTick(); // opens the listener
    SOCKET s = DialLoopback(nPort);
    // The client must be accepted before the row is updated: the line goes out once, to the
    // clients connected at that moment.
    ASSERT_TRUE(PollUntil([] {
        for (const UsrPort& r : g_UsrPort)
            if (r.bInUse) return true;
        return false;
    }));
    ASSERT_EQ(1, QuotePageKind(hOwner_)) << "a Detailed page";
    ASSERT_EQ(1, HandleQuotePageLinkCommand(hTable_, 28, "28"));
    char sym[] = "IBM";
    int n = SubscribeSymbol(sym);
    // Without the server's acknowledgement the update would return 1 and show labels instead of a
    // quote.
    QBuf[n].bSvrAck = 1;
    QBuf[n].fLast = 163.5f;
    QBuf[n].fPrev = 163.25f;
    QuotePageRow row;
    memset(&row, 0, sizeof row);
    strcpy(row.Symbol, "IBM");
    WtSet(t_, WT_PANE_CURRENT, 0, 0, 0);
    int r = WtDo(t_, WT_ROW_ADD, -1, &row);
    ASSERT_EQ(0, UpdateQuotePageRow((intptr_t)hTable_, 0, r, n));
    std::string got;
    // TCP keeps no message borders, so the pieces are collected until a line end follows the tag.
    // A result of zero or less counts as nothing received yet.
    ASSERT_TRUE(PollUntil([&] {
        char ab[512];
        int k = recv(s, ab, sizeof ab, 0);
        if (k > 0) got.append(ab, (size_t)k);
        size_t at = got.find("DATAFEEDDQ:"); // after the window list every client gets first
        return at != std::string::npos && got.find("\r\n", at) != std::string::npos;
    })) << got;
    std::string line = got.substr(got.find("DATAFEEDDQ:"));
    line = line.substr(0, line.find("\r\n"));
    // After the page's window handle as a decimal number and the symbol come previous close, bid,
    // ask, volume, low, high, open, exchange, last and last regular. Fields that were not set go
    // out as zeros, and the exchange as nothing between two commas.
    EXPECT_EQ("DATAFEEDDQ:" + std::to_string((long)(intptr_t)hOwner_) +
                  ",IBM,163.2500,0.0000,0.0000,0,0.0000,0.0000,0.0000,,163.5000,0.0000",
              line);
    FreeQuotePageExport(hTable_);
    closesocket(s);
    // The listener is closed by the next poll, so the request comes first and the flags are reset
    // only after that poll. The slot is then free for other tests.
    g_UscSocket[0].bCloseRequest = 1;
    WsPollTick();
    g_UscSocket[0].bEnabled = 0;
    g_UscSocket[0].bCloseRequest = 0;
}

} // namespace
