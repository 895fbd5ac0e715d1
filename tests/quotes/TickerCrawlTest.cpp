// The Horizontal Ticker's crawl: one queued item per symbol with its newest trade, the strip's
// steps at speeds 0 and 5, the pieces with labels 0 and with net change ("UNCH"), the size texts,
// and a Horizontal ticker whose height stays the strip's when it is sized.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "QuoteTestHost.h"
#include "quotes/TickerCrawl.h"
#include "quotes/TickerWindow.h"

namespace {

TickerUpdate TradeOf(float fPrice, int nSize) {
    TickerUpdate u;
    u.nKind = 0;
    u.fPrice = fPrice;
    u.nSize = nSize;
    return u;
}

std::string Texts(const std::vector<CrawlPiece>& v) {
    std::string s;
    for (const CrawlPiece& p : v) s += "[" + p.text + "]";
    return s;
}

TEST(TickerCrawl, ThreeTradesOfOneSymbolWaitAsOneItem) {
    TickerSettings s;
    TickerBuiltInSettings(&s);
    TickerQuote q;
    q.symbol = "IBM";
    q.fPrevClose = 10;
    q.fPrevTrade = 10;
    CrawlState* p = CreateCrawlState(800);
    ASSERT_NE(p, nullptr);
    for (float f : {10.1f, 10.2f, 10.3f}) {
        CrawlItem it;
        ASSERT_TRUE(MakeCrawlItem(s, 7, q, TradeOf(f, 100), &it));
        QueueCrawlItem(p, it);
    }
    EXPECT_EQ(p->nPending, 1);
    EXPECT_FLOAT_EQ(p->queue[0].fTrade, 10.3f);
    EXPECT_EQ(p->queue[0].nParts, CRAWL_TRADE | CRAWL_UP);
    EXPECT_EQ(p->queue[0].nDataColour, 4);
    // Below the minimum size, or trades not shown: nothing.
    CrawlItem it;
    s.fMinTradeSize = 500;
    EXPECT_FALSE(MakeCrawlItem(s, 7, q, TradeOf(10, 100), &it));
    FreeCrawlState(p);
}

TEST(TickerCrawl, PiecesAndSizes) {
    CrawlItem quote{};
    strcpy(quote.szSymbol, "IBM");
    quote.nParts = CRAWL_BID | CRAWL_ASK;
    quote.fBid = 10;
    quote.fBidSize = 2000;
    quote.fAsk = 10.1f;
    quote.fAskSize = 999;
    quote.nDataColour = 2;
    EXPECT_EQ(Texts(CrawlItemPieces(quote, 0)), "[ IBM ][10.00b ][10.10a ]") << "labels 0: no sizes, no net change";
    EXPECT_EQ(Texts(CrawlItemPieces(quote, 1)), "[ IBM ][10.00b ][2K ][10.10a ][999 ]");
    CrawlItem trade{};
    strcpy(trade.szSymbol, "T");
    trade.nParts = CRAWL_TRADE;
    trade.fTrade = 20;
    trade.fTradeSize = 1500;
    EXPECT_EQ(Texts(CrawlItemPieces(trade, 3)), "[ T ][20.00 ][1.5K ][UNCH]");
    EXPECT_EQ(FormatCrawlSize(2000), "2K ");
    EXPECT_EQ(FormatCrawlSize(999), "999 ");
    EXPECT_EQ(FormatCrawlSize(1500), "1.5K ");
}

tdViewSettingsRec s_pending;

class TickerCrawlWindow : public kdtest::QuoteDesktop {
protected:
    // A Horizontal ticker of that name, opened as the frame opens one.
    HWND OpenCrawl(const char* pszName) {
        g_Host.pfnTickerPendingSettings = [] { return &s_pending; };
        s_pending = tdViewSettingsRec{};
        strcpy(s_pending.szName, pszName);
        int nStyle = 2;
        memcpy(reinterpret_cast<BYTE*>(&s_pending) + 112, &nStyle, sizeof nStyle);
        HWND h = OpenTicker(g_hMDIClient, 0);
        kdtest::PumpPending();
        return h;
    }
};

TEST_F(TickerCrawlWindow, SpeedsAndAHeightThatStaysTheStrips) {
    HWND h = OpenCrawl("CRAWL");
    ASSERT_NE(h, nullptr);
    TickerState* t = TickerStateOf(h);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->pCrawl, nullptr);
    EXPECT_EQ(t->settings.nLabels, 1) << "labels 0 become 1";
    CrawlState* c = t->pCrawl;
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.bottom, c->cyStrip);
    // Sizing: the width changes, the height stays.
    RECT rw;
    GetWindowRect(h, &rw);
    SetWindowPos(h, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    kdtest::PumpPending();
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.bottom, c->cyStrip);
    // Speed 0 moves 1 pixel a tick, speed 5 moves 6.
    c->nBacklog = 100;
    GraphPaneDraw(h, false);
    EXPECT_EQ(c->nBacklog, 99);
    for (int i = 0; i < 7; ++i) SendMessageA(h, WM_COMMAND, CMD_CRAWL_FASTER, 0);
    EXPECT_EQ(c->nSpeed, 5);
    GraphPaneDraw(h, false);
    EXPECT_EQ(c->nBacklog, 93);
    // An item is taken once the backlog is small, and then counts in it.
    CrawlItem it{};
    it.nSymbol = 1;
    strcpy(it.szSymbol, "IBM");
    it.nParts = CRAWL_TRADE;
    it.fTrade = 10;
    QueueCrawlItem(c, it);
    c->nBacklog = 0;
    GraphPaneDraw(h, false);
    EXPECT_EQ(c->nPending, 0);
    EXPECT_EQ(c->nHistoryCount, 1);
    EXPECT_GT(c->nBacklog, 0);
    SendMessageA(h, WM_COMMAND, CMD_CRAWL_RESET, 0);
    EXPECT_EQ(c->nSpeed, 0);
    EXPECT_EQ(c->nHistoryCount, 0);
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    kdtest::PumpPending();
}

TEST_F(TickerCrawlWindow, HideFrameLeavesTheStripInPlaceAndTheBodyDragsTheWindow) {
    HWND h = OpenCrawl("FRAME");
    ASSERT_NE(h, nullptr);
    TickerState* t = TickerStateOf(h);
    ASSERT_NE(t, nullptr);
    CrawlState* c = t->pCrawl;
    ASSERT_NE(c, nullptr);
    // Sizing taller is held at the strip's height; the width goes through.
    RECT rw;
    GetWindowRect(h, &rw);
    RECT proposed = {rw.left, rw.top, rw.right + 40, rw.bottom + 100};
    EXPECT_EQ(SendMessageA(h, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&proposed)), 1);
    EXPECT_EQ(proposed.bottom, rw.bottom);
    EXPECT_EQ(proposed.right, rw.right + 40);
    // A press on a framed ticker drags nothing.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(c->bDragging);
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Hide Frame: no caption or border, the strip where it was on the screen.
    POINT before = {0, 0};
    ClientToScreen(h, &before);
    SendMessageA(h, WM_COMMAND, CMD_CRAWL_FRAME, 0);
    EXPECT_FALSE(CrawlHasFrame(h));
    EXPECT_EQ(t->settings.bFrameHidden, 1);
    POINT after = {0, 0};
    ClientToScreen(h, &after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    GetWindowRect(h, &rw);
    EXPECT_EQ(rw.bottom - rw.top, c->cyStrip);
    // Dragged by its body: the grab point stays under the mouse.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(c->bDragging);
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(25, 15));
    POINT moved = {0, 0};
    ClientToScreen(h, &moved);
    EXPECT_EQ(moved.x, after.x + 20);
    EXPECT_EQ(moved.y, after.y + 10);
    // A move without the left button alone ends the drag.
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(30, 30));
    EXPECT_FALSE(c->bDragging);
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    // Show Frame puts caption and border back around the same strip.
    SendMessageA(h, WM_COMMAND, CMD_CRAWL_FRAME, 0);
    EXPECT_TRUE(CrawlHasFrame(h));
    EXPECT_EQ(t->settings.bFrameHidden, 0);
    POINT shown = {0, 0};
    ClientToScreen(h, &shown);
    EXPECT_EQ(shown.x, moved.x);
    EXPECT_EQ(shown.y, moved.y);
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    kdtest::PumpPending();
}

} // namespace
