// The montage over a real socket: the server peer answers the feed slot's book request with its
// makers (44, 85 rows, 45), then moves their quotes and prints; the link layer queues them, the
// quote pump hands them to the feed, and the montage's panes follow its Level 2 watcher.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <memory>
#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/SizeBar.h"
#include "level2/Montage.h"
#include "level2/MontageInt.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

class MontagePeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        StartLinkLayer();
        peer_.reset(new PeerControl());
        DrainQuoteQueue();
        StartFeedClient();
        g_dwPumpCapMs = 500;
        ASSERT_EQ("", ConnectPlainSlotOnce(*peer_, CON_FEED));
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        WtRegisterClasses(hInst);
        RegisterSizeBarClass(hInst);
        RegisterLvl2MontageClass(hInst);
        hMontage_ = CreateWindowExA(0, LVL2MONTAGE_CLASS, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr,
                                    nullptr, hInst, nullptr);
        ASSERT_NE(nullptr, hMontage_);
        m_ = MontageFromWindow(hMontage_);
        ASSERT_NE(nullptr, m_);
        MontageSetDisplayFlags(m_, MDF_BIDASK | MDF_TSALES | MDF_HEATMAP);
    }
    void TearDown() override {
        if (peer_) peer_->Do("level2 plain 0 0");
        if (hMontage_) DestroyWindow(hMontage_);
        if (g_ConPort[CON_FEED].bSocketOpen) StopSlot(CON_FEED);
        DrainQuoteQueue();
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
    }
    bool Until(const std::function<bool()>& pred) {
        return PollUntil([&] {
            PumpQuoteMessages();
            return pred();
        });
    }
    std::unique_ptr<PeerControl> peer_;
    HWND hMontage_ = nullptr;
    CLvl2Montage* m_ = nullptr;
};

TEST_F(MontagePeerTest, ThePeersBookFillsBothPanesBestFirstAndMoves) {
    char sym[] = "IBM";
    int n = SubscribeSymbol(sym);
    ASSERT_GT(n, 0);
    // Two decimals, as the symbol's snapshot would set them (the peer sends none): a tick of 0.01.
    QBuf[n].uiFormat = 0x200;
    MontageSetSymbol(m_, n); // the watcher asks for the book (request 5)
    ASSERT_TRUE(peer_->Ok("count plain 5 10000"));
    ASSERT_TRUE(peer_->Ok("level2 plain 8 20"));
    CLvl2MontagePane* bid = GetMontagePane(m_, MONTAGE_PANE_BID);
    CLvl2MontagePane* ask = GetMontagePane(m_, MONTAGE_PANE_ASK);
    CLvl2MontagePane* ts = GetMontagePane(m_, MONTAGE_PANE_TSALES);
    ASSERT_TRUE(Until([&] { return MontagePaneRowCount(bid) == 8 && MontagePaneRowCount(ask) == 8; }));
    auto book = [&] {
        std::string s;
        Level2Entry e;
        for (int i = 0; i < MontagePaneRowCount(bid); i++)
            if (MontagePaneReadRow(bid, i, &e)) s += std::string(e.szMMID) + ":" + std::to_string(e.fPrice) + ",";
        return s;
    };
    std::string first = book();
    ASSERT_TRUE(Until([&] { return book() != first; })) << "the makers' quotes move";
    // Prints arrive with the moving quotes: a minute separator and at least one print.
    ASSERT_TRUE(Until([&] { return MontagePaneRowCount(ts) >= 2; }));
    MontageRefreshAll(m_);
    ShotIfAsked(hMontage_, "montage_peer");
    EXPECT_EQ(MontagePaneRowCount(bid), 8) << "a moving maker keeps one row";
    Level2Entry a, b;
    for (CLvl2MontagePane* p : {bid, ask})
        for (int i = 1; i < MontagePaneRowCount(p); i++) {
            ASSERT_TRUE(MontagePaneReadRow(p, i - 1, &a));
            ASSERT_TRUE(MontagePaneReadRow(p, i, &b));
            if (p == bid) EXPECT_GE(a.fPrice, b.fPrice) << i;
            else EXPECT_LE(a.fPrice, b.fPrice) << i;
            EXPECT_GE(RowTierOf(b), RowTierOf(a));
            EXPECT_EQ(0, strncmp(a.szMMID, "MM", 2));
        }
    ASSERT_TRUE(MontagePaneReadRow(bid, 0, &a));
    EXPECT_EQ(1, RowTierOf(a));
    ASSERT_TRUE(MontagePaneReadRow(bid, MontagePaneRowCount(bid) - 1, &b));
    EXPECT_GT(RowTierOf(b), 1) << "eight makers over cents of prices fall in several tiers";
    EXPECT_GT(a.iSize, 0);
    MontageTSalesRow r;
    ASSERT_TRUE(MontagePaneReadRow(ts, MontagePaneRowCount(ts) - 1, &r));
    EXPECT_EQ(0, strncmp(r.szPrice, "---09:3", 7)) << r.szPrice;
}

} // namespace
