// The Fundamental Quote window over a real socket: the server peer plays the fundamental master
// list, IBM's quote snapshot and IBM's values on the feed slot; the quote pump hands them to the
// feed, whose window messages (9570-9577) rebuild the window's pages, and its page shows them.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <string.h>


#include "QuoteFeedPeer.h"
#include "feed/Sis.h"
#include "quotes/FundQuoteView.h"
#include "quotes/FundQuoteWindow.h"

using namespace kdtest;

namespace {

class FundQuotePeerTest : public QuoteFeedPeerDesktop {
protected:
    void SetUp() override
    {
        QuoteFeedPeerDesktop::SetUp();
        FreeSisAll();
    }
    void TearDown() override
    {
        if (hWnd_ && IsWindow(hWnd_)) SendMessageA(g_hMDIClient, WM_MDIDESTROY, (WPARAM)hWnd_, 0);
        FreeSisAll();
        QuoteFeedPeerDesktop::TearDown();
    }
    HWND hWnd_ = nullptr;
};

TEST_F(FundQuotePeerTest, ThePagesAndValuesComeFromThePeer)
{
    hWnd_ = OpenFNDQuote(g_hMDIClient, "IBM");
    ASSERT_NE(nullptr, hWnd_);
    CFundQuoteView* v = FundQuoteViewOf(hWnd_);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(0, v->GetShownPageCount()) << "no master list yet";
    ASSERT_TRUE(peer_->Ok("play plain ../../quotes/scenarios/fund_quote.txt"));
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        PumpPending();
        return v->GetShownPageCount() == 3;
    }));
    EXPECT_EQ("Valuation", v->GetShownPage(1)->Name());
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        UpdateWindow(GetDlgItem(hWnd_, IDC_FQ_TABS));
        PumpPending();
        CSisFieldGrid* p = v->GetCurrentPage();
        return p && p->CellCount() == 2 && strcmp(p->CellAt(0)->ValueText(), "21.50") == 0;
    }));
    EXPECT_STREQ("1.10", v->GetCurrentPage()->CellAt(1)->ValueText());
    ShotIfAsked(hWnd_, "fundquote_peer");
}

} // namespace
