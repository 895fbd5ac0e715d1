// The market panes over the feed core: the option montage as the feed's Level II book reaches it
// (price order, comp tables, level colours, its events), and the Spindrel window's book pane with
// its five Top of Book rows, the natural row the strategy tabs read, and its tabs.
#include "feed/FeedFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include "../level2/BookMessages.h"
#include "MarketBookPane.h"
#include "OptionMontage.h"
#include "SpindrelWnd.h"
#include "WinTbl.h"
#include "toolkit/MsgBox.h"
#include "WinTblRec.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

struct SendingHost : RecordingHost {
    intptr_t SendWindowMessage(uintptr_t h, int m, int w, int l) override
    {
        return (intptr_t)SendMessageA((HWND)h, (UINT)m, (WPARAM)w, (LPARAM)l);
    }
};

int s_nResourceErrors = 0;

// The events a montage sends its owner window.
struct OwnerEvents {
    std::vector<std::pair<int, std::pair<intptr_t, intptr_t>>> v;
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == UM_SPREADCMD) {
            auto* p = reinterpret_cast<OwnerEvents*>(GetWindowLongPtrA(h, GWLP_USERDATA));
            const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(l);
            if (p && e) p->v.push_back({(int)w, {e->nValue, e->nData}});
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    }
    int Count(int nCode) const
    {
        int n = 0;
        for (auto& x : v) n += x.first == nCode;
        return n;
    }
};

class MarketPane : public FeedTest {
protected:
    static void SetUpTestSuite()
    {
        vwInitViews(GetModuleHandleA(nullptr));
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OwnerEvents::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdMontageOwner";
        RegisterClassA(&wc);
    }
    void SetUp() override
    {
        FeedTest::SetUp();
        SetFeedHost(&host_);
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        s_nResourceErrors = 0;
        g_Host.pfnShowResourceError = [](HWND, int, int) { ++s_nResourceErrors; };
        owner_ = CreateWindowExA(0, "KdMontageOwner", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 400, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(owner_, GWLP_USERDATA, (LONG_PTR)&events_);
    }
    void TearDown() override
    {
        delete m_;
        m_ = nullptr;
        if (owner_) DestroyWindow(owner_);
        g_Host.pfnShowResourceError = nullptr;
        EXPECT_EQ(0, s_nResourceErrors);
        SetFeedHost(nullptr);
        FeedTest::TearDown();
    }
    // A montage of IBMAC# under the owner window: summary mode 1 (COMP rows) or a tracker.
    int Open(bool bSummary)
    {
        sym_ = Add("IBMAC#");
        m_ = new COptionMontage(owner_);
        m_->SetMontageOwner(owner_);
        HWND h = bSummary ? m_->CreateMontageDialog(PANE_OPTION_MONTAGE, owner_) : m_->CreateTracker(owner_);
        EXPECT_NE(nullptr, h);
        EXPECT_EQ(0, m_->SetMontageSymbol("IBMAC#"));
        events_.v.clear();
        return sym_;
    }
    void Quote(int nSide, const char* pszMmid, float fPrice, int nSize, int nEvent = 2, uint32_t uFlags = 0,
               int nSymbol = -1)
    {
        Level2Entry e = {};
        e.event = (uint8_t)nEvent;
        e.side = (uint8_t)nSide;
        snprintf(e.szMMID, sizeof e.szMMID, "%s", pszMmid);
        e.fPrice = fPrice;
        e.iSize = nSize;
        e.iFlags = uFlags;
        e.iTime = (10u << 24) | (30u << 16) | (5u << 8);
        m_->HandleRecord(e, nSymbol < 0 ? sym_ : nSymbol);
    }
    static int Rows(tdWinTableRec* t) { return WtGet(t, WT_ROW_COUNT, 0, nullptr); }
    // "MMID price size colour" rows in order.
    static std::string Text(tdWinTableRec* t)
    {
        std::string s;
        Level2Entry r;
        for (int i = 0; i < Rows(t); ++i) {
            int nPhys = WtReadRowAt(t, 0, i, &r);
            char sz[96];
            snprintf(sz, sizeof sz, "%s%s %.2f %d c%d", i ? "|" : "", r.szMMID, r.fPrice, r.iSize,
                     WtGet(t, WT_ROW_COLOR, nPhys, nullptr));
            s += sz;
        }
        return s;
    }
    static std::string Comp(tdWinTableRec* t)
    {
        std::string s;
        Level2Entry r;
        for (int i = 0; i < Rows(t); ++i) {
            WtReadRowAt(t, 0, i, &r);
            char sz[64];
            snprintf(sz, sizeof sz, "%s%.2f %d", i ? "|" : "", r.fPrice, r.iSize);
            s += sz;
        }
        return s;
    }

    SendingHost host_;
    HWND owner_ = nullptr;
    OwnerEvents events_;
    COptionMontage* m_ = nullptr;
    int sym_ = 0;
};

} // namespace

TEST_F(MarketPane, TheMontageKeepsPriceOrderCompTablesAndTiers)
{
    Open(false);
    Quote(1, "ISE", 1.10f, 10);
    Quote(1, "CBO", 1.10f, 5);
    // Two participants at one price: one comp row with both sizes, the later listed first.
    EXPECT_EQ("CBO 1.10 5 c2|ISE 1.10 10 c2", Text(m_->BidTable()));
    EXPECT_EQ("1.10 15", Comp(m_->BidComp()));
    // A size change in place; the bid moving from 1.10 to 1.20 leaves 1.10's share.
    Quote(1, "CBO", 1.10f, 7);
    EXPECT_EQ("CBO 1.10 7 c2|ISE 1.10 10 c2", Text(m_->BidTable()));
    EXPECT_EQ("1.10 17", Comp(m_->BidComp()));
    Quote(1, "ISE", 1.20f, 10);
    EXPECT_EQ("ISE 1.20 10 c2|CBO 1.10 7 c3", Text(m_->BidTable()));
    EXPECT_EQ("1.20 10|1.10 7", Comp(m_->BidComp()));
    // Ignored: another symbol, the own-order flag, a third side.
    const size_t nEvents = events_.v.size();
    Quote(1, "PHS", 1.30f, 3, 2, 0x10);
    Quote(3, "PHS", 1.30f, 3);
    Quote(1, "PHS", 1.30f, 3, 2, 0, sym_ + 1);
    EXPECT_EQ(nEvents, events_.v.size());
    EXPECT_EQ(2, Rows(m_->BidTable()));
    // Seven prices: the sixth and the seventh both "Tier 6" (index 7).
    Level2Entry dummy = {};
    (void)dummy;
    for (int i = 0; i < 5; ++i) Quote(1, ("X" + std::to_string(i)).c_str(), 1.00f - i * 0.05f, 1);
    std::string s = Text(m_->BidTable());
    EXPECT_NE(std::string::npos, s.find("X3 0.85 1 c7")) << s;
    EXPECT_NE(std::string::npos, s.find("X4 0.80 1 c7")) << s;
    // A delete takes the row and its share out.
    Quote(1, "ISE", 0, 0, 1);
    EXPECT_EQ(std::string::npos, Text(m_->BidTable()).find("ISE"));
    EXPECT_EQ(0, (int)Comp(m_->BidComp()).find("1.10 7"));
    // A price and size of 0 for a participant without a row changes nothing.
    const std::string before = Text(m_->BidTable());
    Quote(1, "NOBODY", 0, 0);
    EXPECT_EQ(before, Text(m_->BidTable()));
}

TEST_F(MarketPane, TheTrackerReportsChangesAndExchanges)
{
    Open(false);
    Quote(2, "CBO", 2.20f, 20);
    ASSERT_EQ(2u, events_.v.size());
    EXPECT_EQ(TE_MONTAGE_CHANGED, events_.v[0].first);
    EXPECT_EQ(TE_MONTAGE_QUOTE, events_.v[1].first);
    EXPECT_EQ(0, events_.v[1].second.first);  // a new row
    EXPECT_EQ(1, events_.v[1].second.second); // "CBO"
    events_.v.clear();
    Quote(2, "CBO", 2.20f, 25);
    ASSERT_EQ(2u, events_.v.size());
    EXPECT_EQ(1, events_.v[1].second.first); // the row existed
    float f = 0;
    int n = 0;
    EXPECT_TRUE(m_->FindQuote(2, "CBO", &f, &n));
    EXPECT_FLOAT_EQ(2.20f, f);
    EXPECT_EQ(25, n);
    EXPECT_EQ(0, MontageExchangeCode("ISE"));
    EXPECT_EQ(2, MontageExchangeCode("PHS"));
    EXPECT_EQ(4, MontageExchangeCode("AMX"));
    EXPECT_EQ(4, MontageExchangeCode(""));
    EXPECT_EQ(4, MontageExchangeCode("ISEX"));
}

TEST_F(MarketPane, TheSummaryMontageShowsCompRowsAndTakesTheFeedsBook)
{
    Open(true);
    EXPECT_EQ("COMP 0.00 0 c1", Text(m_->BidTable()));
    // The feed's book of the option reaches the montage through its Level II watcher.
    Dispatch(44, L2BookEdge("IBMAC#"));
    Dispatch(85, L2BookRow("IBMAC#", "ISE", 2.00f, 2.20f, 30, 20));
    Dispatch(85, L2BookRow("IBMAC#", "CBO", 2.05f, 2.20f, 10, 15));
    Dispatch(45, L2BookEdge("IBMAC#"));
    EXPECT_EQ("COMP 2.05 10 c1|CBO 2.05 10 c2|ISE 2.00 30 c3", Text(m_->BidTable()));
    EXPECT_EQ("COMP 2.20 35 c1|CBO 2.20 15 c2|ISE 2.20 20 c2", Text(m_->AskTable()));
    // A cleared book keeps its COMP rows at 0 x 0.
    Quote(1, "", 0, 0, 3);
    EXPECT_EQ("COMP 0.00 0 c1", Text(m_->BidTable()));
    EXPECT_EQ("COMP 0.00 0 c1", Text(m_->AskTable()));
    EXPECT_EQ(0, Rows(m_->BidComp()));
}

TEST_F(MarketPane, TheSpindrelBookPaneHasFiveTopRowsAndAnswersTheNaturalRow)
{
    g_bStressMode = true;
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, nType, p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    static const bool s_bBlocks = [] {
        AllocViewParamBlocks();
        BuildViewParamBlocks(false);
        return true;
    }();
    (void)s_bBlocks;
    HWND h = OpenSpindrelWnd(nullptr);
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* w = CSpindrelWnd::FromWindow(h);
    ASSERT_NE(nullptr, w);
    auto* pane = dynamic_cast<CMarketBookPane*>(w->m_pBookPane);
    ASSERT_NE(nullptr, pane);
    tdWinTableRec* top = pane->View().TopTable();
    ASSERT_NE(nullptr, top);
    ASSERT_EQ(5, Rows(top));
    const char* names[] = {"ISE", "CBOE", "PHLX", "Smart", "Imp NBBO"};
    for (int i = 0; i < 5; ++i) {
        TOPBOOKWINTBL r;
        WtReadRowAt(top, 0, i, &r);
        EXPECT_EQ(i, r.iRoute);
        EXPECT_STREQ(names[i], r.szRoute);
    }
    // Ticket event 1882 reads a row for the strategy tabs.
    TOPBOOKWINTBL r = {};
    PaneEventRec e = {h, 0, TICKET_EVENT_TOP_OF_BOOK, TOP_OF_BOOK_NATURAL_ROW, reinterpret_cast<intptr_t>(&r)};
    SendMessageA(h, UM_SPREADCMD, TICKET_EVENT_TOP_OF_BOOK, reinterpret_cast<LPARAM>(&e));
    EXPECT_STREQ("Imp NBBO", r.szRoute);
    // The tabs: selected and read back through the pane messages the layout uses.
    SendPaneMsg(pane, TE_SELECT_MARKET_TAB, 1, 0);
    EXPECT_EQ(1, (int)SendPaneMsg(pane, TE_GET_MARKET_TAB, 0, 0));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(pane->View().Window(), IDC_BOOK_TOP)) || !IsWindowVisible(h));
    // Show Components opens the leg montage window; its close box hides it and clears the box.
    ASSERT_NE(nullptr, pane->View().Legs());
    pane->View().ShowComponents(true);
    EXPECT_TRUE(IsWindowVisible(pane->View().Legs()->Window()));
    SendMessageA(pane->View().Legs()->Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindowVisible(pane->View().Legs()->Window()));
    EXPECT_FALSE(pane->View().ComponentsShown());
    DestroyWindow(h);
    g_bStressMode = false;
}
