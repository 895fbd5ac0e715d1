// A quote page row over a real socket: the server peer plays IBM's quotes on the feed slot, the
// link layer queues them, the quote pump hands them to the feed, and the row of a real
// "CQDataTable" table follows them through its quote subscription.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"
#include "quotes/QuotePageRows.h"

using namespace kdtest;

namespace {

class QuotePagePeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        StartLinkLayer();
        peer_.reset(new PeerControl());
        DrainQuoteQueue();
        StartFeedClient();
        g_dwPumpCapMs = 500;
        int nBefore = peer_->Number("accepted plain");
        ConfigureSlot(CON_FEED, PeerPort("plain"), false, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_FEED].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return peer_->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(peer_->Ok("wait plain"));
        WtRegisterClasses(GetModuleHandleA(nullptr));
        hOwner_ = CreateWindowExA(0, "STATIC", "page", WS_OVERLAPPED, 0, 0, 650, 350, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        hTable_ = CreateWindowExA(0, "WinTbl", "CQDataTable", WS_CHILD | WS_VISIBLE, 0, 0, 640, 300, hOwner_,
                                  (HMENU)(INT_PTR)IDC_QP_TABLE, GetModuleHandleA(nullptr), nullptr);
        t_ = WtFromWindow(hTable_);
        ASSERT_NE(nullptr, t_);
        ForgetQuotePageColumns();
        ResolveQuotePageColumns(t_);
    }
    void TearDown() override
    {
        UnsubscribeAllQuotes((intptr_t)hTable_);
        DestroyWindow(hOwner_);
        ForgetQuotePageColumns();
        if (g_ConPort[CON_FEED].bSocketOpen) StopSlot(CON_FEED);
        DrainQuoteQueue();
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
    }
    QuotePageRow Row(int nRow)
    {
        QuotePageRow r;
        memset(&r, 0, sizeof r);
        WtReadRow(t_, 0, nRow, &r);
        return r;
    }
    std::unique_ptr<PeerControl> peer_;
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
    WtSet(t_, WT_PANE_CURRENT, 0, 0, 0);
    int r = WtDo(t_, WT_ROW_ADD, -1, &row);
    ASSERT_GE(r, 0);
    SubscribeQuote("IBM", 0, UpdateQuotePageRow, (intptr_t)hTable_, 0, r, n);
    ASSERT_TRUE(peer_->Ok("play plain ../../quotes/scenarios/quote_rows.txt"));
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        return Row(r).fAsk != 0;
    }));
    QuotePageRow got = Row(r);
    EXPECT_FLOAT_EQ(163.5f, got.fLast);
    EXPECT_FLOAT_EQ(163.3f, got.fPrev);
    EXPECT_NEAR(0.2, got.fNetChange, 1e-4);
    EXPECT_FLOAT_EQ(163.4f, got.fBid);
    EXPECT_FLOAT_EQ(163.6f, got.fAsk);
    EXPECT_STREQ("164.00 - 162.50", got.szDayRange);
    EXPECT_EQ(66, got.iRangePercent); // (163.50 - 162.50) / (164.00 - 162.50), truncated
    unsigned char b[QUOTEPAGE_COLUMNS];
    ASSERT_EQ(QUOTEPAGE_COLUMNS, WtGetRowCellColors(t_, 0, r, b, QUOTEPAGE_COLUMNS));
    EXPECT_EQ(QPC_POS_NETCHANGE, b[QuotePageColumnIndex[QPX_NETCHANGE]]);
    EXPECT_FALSE(WtGet(t_, WT_ROW_STATE, r, nullptr) & QUOTEPAGE_ROW_NEW);
}

} // namespace
