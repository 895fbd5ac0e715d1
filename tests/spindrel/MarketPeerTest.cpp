// The market panes over a real socket: the feed slot connected to a demo peer of the test
// program's own, whose IBM chain has option books at ISE, CBO, PHS, AMX and BOX. Legs added to
// the Spindrel window ask for their books through the leg montages; the montages' rows, the Top
// of Book rows computed from them and their moves are read back from the windows.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MarketBookPane.h"
#include "OptionMontage.h"
#include "PaneEvent.h"
#include "SpindrelViewHost.h"
#include "SpindrelWnd.h"
#include "TradeStrategy.h"
#include "TradeStrategyWnd.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

int RowCount(tdWinTableRec* t) { return t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0; }

// The participants of one side of a montage, in row order.
std::vector<std::string> Participants(tdWinTableRec* t)
{
    std::vector<std::string> v;
    Level2Entry r;
    for (int i = 0; i < RowCount(t); ++i) {
        WtReadRowAt(t, 0, i, &r);
        v.push_back(r.szMMID);
    }
    return v;
}

class MarketPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(0, PeerPort("control")) << "the demo peer is not running (" << PeerDir() << ")";
        dir_.reset(new InstallDir());
        StartLinkLayer();
        peer_.reset(new PeerControl());
        DrainQuoteQueue();
        StartFeedClient();
        g_dwPumpCapMs = 500;
        ASSERT_EQ("", ConnectPlainSlotOnce(*peer_, CON_FEED));
        static const bool s_bClasses = [] {
            vwInitViews(GetModuleHandleA(nullptr));
            INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
            InitCommonControlsEx(&icc);
            WtRegisterClasses(GetModuleHandleA(nullptr));
            return true;
        }();
        (void)s_bClasses;
        m_bStress = g_bStressMode;
        UseProgramViewHost();
    }
    void TearDown() override
    {
        if (hWnd_) DestroyWindow(hWnd_);
        if (g_ConPort[CON_FEED].bSocketOpen) StopSlot(CON_FEED);
        DrainQuoteQueue();
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        g_bStressMode = m_bStress;
        dir_.reset();
    }
    // Quote messages and window messages handled until pred() holds (or the time runs out).
    bool Until(const std::function<bool()>& pred, DWORD dwMs = 60000)
    {
        return PollUntil([&] {
            PumpQuoteMessages();
            kdtest::PumpPending();
            return pred();
        }, dwMs);
    }
    // The options of the peer's chain in its order (the first expiration's 150 call, 150 put,
    // 155 call, ...), learnt from the peer's ticks: n of them, with the client's "#".
    std::vector<std::string> ChainOptions(int n)
    {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) {
            std::vector<std::string> w = Words(peer_->Do("chain tick"));
            if (w.size() != 5 || w[0] != "OK") return {};
            v.push_back(w[1] + "#");
        }
        return v;
    }
    void OpenWindow()
    {
        hWnd_ = OpenSpindrelWnd(nullptr);
        ASSERT_NE(nullptr, hWnd_);
        w_ = CSpindrelWnd::FromWindow(hWnd_);
        ASSERT_NE(nullptr, w_);
        pane_ = dynamic_cast<CMarketBookPane*>(w_->m_pBookPane);
        ASSERT_NE(nullptr, pane_);
        ASSERT_NE(nullptr, pane_->View().Legs());
    }
    // A call of the chain as the chain pane hands it to the window (a Bid or an Ask clicked).
    int AddLeg(const std::string& sSymbol, const char* pszSide, float fStrike)
    {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", sSymbol.c_str());
        const int n = SubscribeSymbol(sz);
        TradeStrategyRec r;
        memset(&r, 0, sizeof r);
        snprintf(r.szSymbol, sizeof r.szSymbol, "%s", sSymbol.c_str());
        snprintf(r.szRoot, sizeof r.szRoot, "IBM");
        snprintf(r.szSide, sizeof r.szSide, "%s", pszSide);
        snprintf(r.szDescription, sizeof r.szDescription, "IBM %.2f CALL", (double)fStrike);
        r.iOptionType = TRADE_LEG_CALL;
        r.iRatio = 1, r.iAmount = 1, r.iTaskSymId = n, r.fStrike = fStrike;
        PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&r)};
        SendMessageA(hWnd_, UM_SPREADCMD, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
        return n;
    }
    // Every option exchange of the peer listed on both sides of a leg's montage.
    static bool FullBook(COptionMontage* m)
    {
        if (!m) return false;
        const std::set<std::string> want = {"ISE", "CBO", "PHS", "AMX", "BOX"};
        std::vector<std::string> b = Participants(m->BidTable()), a = Participants(m->AskTable());
        return std::set<std::string>(b.begin(), b.end()) == want && std::set<std::string>(a.begin(), a.end()) == want &&
               b.size() == 5 && a.size() == 5;
    }
    // The Top of Book row of an exchange (0 ISE, 1 CBO, 2 PHS) as the vertical spread's legs'
    // montages make it: buying the first leg and selling the second; empty when it differs from
    // the row shown, else "bid x ask bidsize x asksize".
    std::string ConsistentRow(int nRow)
    {
        static const char* const kCodes[] = {"ISE", "CBO", "PHS"};
        COptionMontage* buy = pane_->View().Legs()->Montage(0);
        COptionMontage* sell = pane_->View().Legs()->Montage(1);
        float bb = 0, ba = 0, sb = 0, sa = 0;
        int nbb = 0, nba = 0, nsb = 0, nsa = 0;
        if (!buy || !sell || !buy->FindQuote(L2SIDE_BID, kCodes[nRow], &bb, &nbb) ||
            !buy->FindQuote(L2SIDE_ASK, kCodes[nRow], &ba, &nba) || !sell->FindQuote(L2SIDE_BID, kCodes[nRow], &sb, &nsb) ||
            !sell->FindQuote(L2SIDE_ASK, kCodes[nRow], &sa, &nsa))
            return "";
        TOPBOOKWINTBL r;
        if (WtReadRowAt(pane_->View().TopTable(), 0, nRow, &r) < 0) return "";
        const float fBid = bb - sa, fAsk = ba - sb;
        const int nBid = nbb < nsa ? nbb : nsa, nAsk = nba < nsb ? nba : nsb;
        if (r.iRoute != nRow || r.fHiddenBid < fBid - 0.001f || r.fHiddenBid > fBid + 0.001f ||
            r.fHiddenAsk < fAsk - 0.001f || r.fHiddenAsk > fAsk + 0.001f || r.iHiddenBidSize != nBid ||
            r.iHiddenAskSize != nAsk)
            return "";
        char sz[96];
        snprintf(sz, sizeof sz, "%.2f x %.2f %d x %d", fBid, fAsk, nBid, nAsk);
        return sz;
    }

    std::unique_ptr<InstallDir> dir_;
    std::unique_ptr<PeerControl> peer_;
    HWND hWnd_ = nullptr;
    CSpindrelWnd* w_ = nullptr;
    CMarketBookPane* pane_ = nullptr;
    bool m_bStress = false;
};

} // namespace

TEST_F(MarketPeerTest, AVerticalSpreadsExchangeRowsFollowThePeersBooks)
{
    std::vector<std::string> chain = ChainOptions(3);
    ASSERT_EQ(3u, chain.size()) << "the peer's chain ticks";
    OpenWindow();
    // The 150 call bought, the 155 call sold.
    AddLeg(chain[0], "Buy to Open", 150);
    AddLeg(chain[2], "Sell to Open", 155);
    CLegMontageWnd* legs = pane_->View().Legs();
    ASSERT_NE(nullptr, legs->Montage(0));
    ASSERT_NE(nullptr, legs->Montage(1));
    EXPECT_EQ(nullptr, legs->Montage(2)) << "no third leg";
    ASSERT_TRUE(Until([&] { return FullBook(legs->Montage(0)) && FullBook(legs->Montage(1)); }))
        << "both legs' books at the five exchanges";
    // Best first on each side: bids falling, asks rising.
    for (int i = 0; i < 2; ++i) {
        Level2Entry a, b;
        for (tdWinTableRec* t : {legs->Montage(i)->BidTable(), legs->Montage(i)->AskTable()})
            for (int k = 1; k < RowCount(t); ++k) {
                WtReadRowAt(t, 0, k - 1, &a);
                WtReadRowAt(t, 0, k, &b);
                if (t == legs->Montage(i)->BidTable()) EXPECT_GE(a.fPrice, b.fPrice) << i << " " << k;
                else EXPECT_LE(a.fPrice, b.fPrice) << i << " " << k;
                EXPECT_GT(b.iSize, 0);
            }
    }
    // The ISE, CBOE and PHLX rows are the legs' quotes there combined; the rows follow the books
    // as the exchanges requote (a book moves at two changes a second).
    std::string first[3];
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(Until([&] { return !(first[r] = ConsistentRow(r)).empty(); })) << "row " << r;
    }
    std::string moved;
    ASSERT_TRUE(Until([&] {
        for (int r = 0; r < 3; ++r) {
            std::string s = ConsistentRow(r);
            if (!s.empty() && s != first[r]) {
                moved = s;
                return true;
            }
        }
        return false;
    })) << "an exchange row moves with the books";
    // Smart and the implied national market are filled; Show Components shows both montages.
    TOPBOOKWINTBL smart, nbbo;
    ASSERT_GE(WtReadRowAt(pane_->View().TopTable(), 0, 3, &smart), 0);
    ASSERT_GE(WtReadRowAt(pane_->View().TopTable(), 0, 4, &nbbo), 0);
    EXPECT_STREQ("Smart", smart.szRoute);
    EXPECT_STREQ("Imp NBBO", nbbo.szRoute);
    pane_->View().ShowComponents(true);
    EXPECT_TRUE(IsWindowVisible(legs->Window()));
    EXPECT_TRUE(IsWindowVisible(legs->Montage(0)->Window()));
    EXPECT_TRUE(IsWindowVisible(legs->Montage(1)->Window()));
    ShotIfAsked(legs->Window(), "market_peer_components");
    pane_->View().ShowComponents(false);
}

// The legs' destination quotes: with Smart chosen they are the books of its best bid's and best
// ask's exchanges; after hours every row is marked and the national quotes, computed last, stay.
TEST_F(MarketPeerTest, TheLegsDestinationQuotesFollowSmartAndAfterHoursTheNationalQuotes)
{
    std::vector<std::string> chain = ChainOptions(3);
    ASSERT_EQ(3u, chain.size()) << "the peer's chain ticks";
    OpenWindow();
    const int nBuy = AddLeg(chain[0], "Buy to Open", 150);
    const int nSell = AddLeg(chain[2], "Sell to Open", 155);
    CLegMontageWnd* legs = pane_->View().Legs();
    ASSERT_TRUE(Until([&] { return FullBook(legs->Montage(0)) && FullBook(legs->Montage(1)); }));
    ASSERT_TRUE(Until([&] { return !ConsistentRow(0).empty() && !ConsistentRow(1).empty() && !ConsistentRow(2).empty(); }));
    // No message is handled from here on: the books stay as they are. "BEST" is the firm's
    // smart routing here.
    struct RestoreSmart {
        ~RestoreSmart() { SetFirmSmartRouteCode(""); }
    } restoreSmart;
    SetFirmSmartRouteCode("BEST");
    pane_->ChooseExchange("BEST");
    ASSERT_EQ(3, pane_->Exchange());
    pane_->AllExchangeRows();
    static const char* const kCodes[] = {"ISE", "CBO", "PHS"};
    TOPBOOKWINTBL rows[3];
    int b = 0, a = 0;
    for (int r = 0; r < 3; ++r) {
        ASSERT_GE(WtReadRowAt(pane_->View().TopTable(), 0, r, &rows[r]), 0);
        if (rows[r].fHiddenBid > rows[b].fHiddenBid ||
            (rows[r].fHiddenBid == rows[b].fHiddenBid && rows[r].iHiddenBidSize > rows[b].iHiddenBidSize))
            b = r;
        if (rows[r].fHiddenAsk < rows[a].fHiddenAsk ||
            (rows[r].fHiddenAsk == rows[a].fHiddenAsk && rows[r].iHiddenAskSize > rows[a].iHiddenAskSize))
            a = r;
    }
    std::vector<TradeStrategyRec>& rec = w_->Legs()->Legs().Rows();
    ASSERT_GE(rec.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        float fBid = 0, fAsk = 0;
        int nBid = 0, nAsk = 0;
        ASSERT_TRUE(legs->Montage(i)->FindQuote(L2SIDE_BID, kCodes[b], &fBid, &nBid));
        ASSERT_TRUE(legs->Montage(i)->FindQuote(L2SIDE_ASK, kCodes[a], &fAsk, &nAsk));
        EXPECT_FLOAT_EQ(fBid, rec[i].fDestBid) << "the bid of " << kCodes[b];
        EXPECT_EQ(nBid, rec[i].iDestBidSize);
        EXPECT_FLOAT_EQ(fAsk, rec[i].fDestAsk) << "the ask of " << kCodes[a];
        EXPECT_EQ(nAsk, rec[i].iDestAskSize);
    }
    // After hours, ISE chosen: every row is marked; the national quotes come last.
    struct Restore {
        int n = g_SessionState.nValue;
        ~Restore() { g_SessionState.nValue = n; }
    } restore;
    g_SessionState.nValue = 1;
    pane_->ChooseExchange("ISES");
    const struct { int n; float fBid, fAsk; } national[] = {{nBuy, 4.10f, 4.30f}, {nSell, 1.20f, 1.35f}};
    for (const auto& q : national) {
        QBuf[q.n].fBid = q.fBid, QBuf[q.n].fAsk = q.fAsk;
        QBuf[q.n].fBidsize = QBuf[q.n].fAsksize = 5000;
    }
    pane_->AllExchangeRows();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(national[i].fBid, rec[i].fDestBid);
        EXPECT_FLOAT_EQ(national[i].fAsk, rec[i].fDestAsk);
        EXPECT_EQ(50, rec[i].iDestBidSize);
        EXPECT_FLOAT_EQ(national[i].fBid, rec[i].fBid);
    }
}

TEST_F(MarketPeerTest, FiveLegsGiveFourMontages)
{
    std::vector<std::string> chain = ChainOptions(10);
    ASSERT_EQ(10u, chain.size()) << "the peer's chain ticks";
    OpenWindow();
    // The calls at 150 to 170 (every second option of the chain), bought and sold in turn.
    std::vector<int> legs;
    for (int i = 0; i < 5; ++i)
        legs.push_back(AddLeg(chain[(size_t)(2 * i)], i % 2 ? "Sell to Open" : "Buy to Open", 150.0f + 5 * i));
    CLegMontageWnd* w = pane_->View().Legs();
    for (int i = 0; i < LEG_MONTAGE_SLOTS; ++i) {
        ASSERT_NE(nullptr, w->Montage(i)) << i;
        EXPECT_EQ(legs[(size_t)i], w->Montage(i)->Symbol()) << i;
    }
    EXPECT_EQ(nullptr, w->Montage(LEG_MONTAGE_SLOTS));
    ASSERT_TRUE(Until([&] {
        for (int i = 0; i < LEG_MONTAGE_SLOTS; ++i)
            if (!FullBook(w->Montage(i))) return false;
        return true;
    })) << "the first four legs' books";
    // The fifth leg's book is never asked for.
    EXPECT_EQ(0, QBuf[legs[4]].nWatchCount);
    for (int i = 0; i < LEG_MONTAGE_SLOTS; ++i) EXPECT_GT(QBuf[legs[(size_t)i]].nWatchCount, 0) << i;
}
