// The market panes over the feed core: the option montage as the feed's Level II book reaches it
// (price order, comp tables, level colours, its events), and the Spindrel window's book pane with
// its five Top of Book rows, the natural row the strategy tabs read, and its tabs.
#include "feed/FeedFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "../level2/BookMessages.h"
#include "MarketBookPane.h"
#include "OptionMontage.h"
#include "SpindrelViewHost.h"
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
        // A test that stopped early leaves no stress mode behind.
        g_bStressMode = false;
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
    // The Spindrel window as the program opens it (boxes logged, not shown).
    static HWND OpenSpindrel()
    {
        UseProgramViewHost();
        return OpenSpindrelWnd(nullptr);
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
    HWND h = OpenSpindrel();
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* w = CSpindrelWnd::FromWindow(h);
    ASSERT_NE(nullptr, w);
    auto* pane = dynamic_cast<CMarketBookPane*>(w->m_pBookPane);
    ASSERT_NE(nullptr, pane);
    tdWinTableRec* top = pane->View().TopTable();
    ASSERT_NE(nullptr, top);
    ASSERT_EQ(5, Rows(top));
    // The two tables' print titles.
    for (auto x : {std::make_pair(top, "Top Book Table"), std::make_pair(pane->View().DepthTable(), "Depth of Market Table")}) {
        char sz[64] = "";
        ASSERT_NE(nullptr, x.first);
        GetWindowTextA(x.first->hwnd, sz, sizeof sz);
        EXPECT_STREQ(x.second, sz);
    }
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
    // Shown, the window shows the top table under the selected tab.
    ShowWindow(h, SW_SHOWNA);
    ASSERT_TRUE(IsWindowVisible(h));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(pane->View().Window(), IDC_BOOK_TOP)));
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

// ---- the strategy dialogs, driven from inside their modal loops ----

#include "StrategyDialogs.h"
#include "support/ModalScript.h"

namespace {

HWND ShownDialog(const char* pszCaption)
{
    HWND h = kdtest::FindThreadWindow(nullptr, pszCaption);
    return h && IsWindowVisible(h) ? h : nullptr;
}

RECT ClientOf(HWND h)
{
    RECT rc;
    GetClientRect(h, &rc);
    return rc;
}

RECT ChildRect(HWND hDlg, int nId)
{
    RECT rc;
    GetWindowRect(GetDlgItem(hDlg, nId), &rc);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

StrategyRec* Saved(const char* pszUnder)
{
    StrategyRec* p = static_cast<StrategyRec*>(calloc(1, sizeof(StrategyRec)));
    InitStrategyRec(p);
    SetStrategyUnderlying(p, pszUnder);
    return p;
}

} // namespace

TEST_F(MarketPane, TheYesToAllQuestionWidensForItsLineAndTellsItsBox)
{
    // A short question: 311 x 118 with the box; Yes with the box ticked gives 6 and state 1.
    int nState = -1;
    RECT rcShort = {}, rcLong = {}, rcYesShort = {}, rcYesLong = {};
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = ShownDialog("Save Strategy");
        if (!h) return false;
        rcShort = ClientOf(h);
        rcYesShort = ChildRect(h, IDYES);
        CheckDlgButton(h, IDC_YTA_CHECK, BST_CHECKED);
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        return true;
    });
    EXPECT_EQ(IDYES, AskYesToAll(nullptr, owner_, "Save Strategy", "Save this Strategy:", "Tab1", true, &nState));
    EXPECT_EQ(1, nState);
    EXPECT_EQ(311, rcShort.right);
    EXPECT_EQ(118, rcShort.bottom);
    // A wide second line: the dialog and the lines grow by its excess over 280, the buttons move
    // by half of it; without the box the dialog ends below the buttons.
    const std::string sLong(60, 'W');
    script.Add([&] {
        HWND h = ShownDialog("Duplicate Strategy");
        if (!h) return false;
        rcLong = ClientOf(h);
        rcYesLong = ChildRect(h, IDYES);
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        return true;
    });
    EXPECT_EQ(IDNO, AskYesToAll(nullptr, owner_, "Duplicate Strategy", "Strategy:", sLong.c_str(), false, nullptr));
    HDC hdc = GetDC(owner_);
    HFONT f = CreateFontA(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ o = SelectObject(hdc, f);
    SIZE sz;
    GetTextExtentPoint32A(hdc, sLong.c_str(), (int)sLong.size(), &sz);
    SelectObject(hdc, o);
    DeleteObject(f);
    ReleaseDC(owner_, hdc);
    ASSERT_GT(sz.cx, 280);
    EXPECT_EQ(311 + sz.cx - 280, rcLong.right);
    EXPECT_EQ(97, rcLong.bottom);
    EXPECT_EQ(rcYesShort.left + (sz.cx - 280) / 2, rcYesLong.left);
    EXPECT_EQ(120, YesToAllWidening(400));
    EXPECT_FALSE(script.GaveUp());
}

TEST_F(MarketPane, TheManagerSavesAsksToReplaceSortsAndWritesOnItsCloseBox)
{
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "zeta (XYZ)", Saved("XYZ"), nullptr));
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "beta (XYZ)", Saved("XYZ"), nullptr));
    std::vector<std::string> lines, list;
    kdtest::ModalScript script;
    // abc for XYZ is added; ABC finds it (the list ignores case) and asks; Yes replaces it.
    script.Add([&] {
        HWND h = ShownDialog("Spindrel: Strategy Load/Save");
        if (!h) return false;
        SetDlgItemTextA(h, IDC_SM_NAME, "abc");
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SM_SAVE, BN_CLICKED), 0);
        SetDlgItemTextA(h, IDC_SM_NAME, "ABC");
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SM_SAVE, BN_CLICKED), 0);
        return true;
    });
    script.Add([&] {
        HWND h = ShownDialog("Duplicate Strategy");
        if (!h) return false;
        lines.push_back(kdtest::Text(GetDlgItem(h, IDC_YTA_LINE1)));
        lines.push_back(kdtest::Text(GetDlgItem(h, IDC_YTA_LINE2)));
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        return true;
    });
    // The close box ends it (and writes the list).
    script.Add([&] {
        HWND h = ShownDialog("Spindrel: Strategy Load/Save");
        if (!h || ShownDialog("Duplicate Strategy")) return false;
        HWND hList = GetDlgItem(h, IDC_SM_LIST);
        for (int i = 0, n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0); i < n; ++i) {
            char sz[64] = "";
            SendMessageA(hList, LB_GETTEXT, (WPARAM)i, (LPARAM)sz);
            list.push_back(sz);
        }
        PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    });
    CStrategyManagerWnd dlg(owner_);
    dlg.SetStrategyDlgText(nullptr, "", "XYZ");
    EXPECT_EQ(IDOK, RunStrategyDialog(dlg, owner_));
    EXPECT_FALSE(script.GaveUp());
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("Strategy:  ABC (XYZ)  already exists.", lines[0]);
    EXPECT_EQ("Do you want to replace old Strategy with this one?", lines[1]);
    EXPECT_EQ((std::vector<std::string>{"abc (XYZ)", "beta (XYZ)", "zeta (XYZ)"}), list);
    // The file holds the list in its alphabetical order.
    const std::string s = dir_->Read("Strategies.cfg");
    const size_t a = s.find("abc (XYZ)"), b = s.find("beta (XYZ)"), z = s.find("zeta (XYZ)");
    ASSERT_NE(std::string::npos, a);
    EXPECT_LT(a, b);
    EXPECT_LT(b, z);
}

// The manager's settings preview names the side of a saved strategy's net price as its ticket
// does: two bought puts at 13.83 are a debit, a spread taken in at 1.25 a credit.
TEST_F(MarketPane, TheManagerShowsADebitAsDebitAndACreditAsCredit)
{
    struct Case { const char* name; float net; const char* text; };
    const Case kCases[] = {{"puts (XYZ)", 13.83f, "+13.83 (Debit)"}, {"sold (XYZ)", -1.25f, "-1.25 (Credit)"}};
    for (const Case& c : kCases) {
        StrategyRec* p = Saved("XYZ");
        p->NetPrice = c.net;
        ASSERT_TRUE(WriteStrategiesFile(nullptr, c.name, p, nullptr));
        std::string shown;
        kdtest::ModalScript script;
        script.Add([&] {
            HWND h = ShownDialog("Spindrel: Strategy Load/Save");
            if (!h) return false;
            tdWinTableRec* t = WtFromWindow(GetDlgItem(h, IDC_SM_SETTINGS));
            TRADESETTINGSWINTBL row = {};
            if (t && WtDo(t, WT_ROW_READ, 0, &row) >= 0) shown = row.szNetPrice;
            PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        });
        CStrategyManagerWnd dlg(owner_);
        dlg.SetStrategyDlgText(nullptr, c.name, "XYZ");
        RunStrategyDialog(dlg, owner_);
        EXPECT_FALSE(script.GaveUp());
        EXPECT_EQ(c.text, shown) << c.name;
    }
}

TEST_F(MarketPane, RenameAndSelectSymbolDialogsGiveTheirTexts)
{
    kdtest::ModalScript script;
    bool bEditOffWhenUnticked = false;
    script.Add([&] {
        HWND h = ShownDialog("Rename Strategy");
        if (!h) return false;
        EXPECT_EQ("Tab1", kdtest::Text(GetDlgItem(h, IDC_RENAME_EDIT)));
        EXPECT_EQ("(IBM)", kdtest::Text(GetDlgItem(h, IDC_RENAME_SUFFIX)));
        CheckDlgButton(h, IDC_RENAME_USER, BST_UNCHECKED);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_RENAME_USER, BN_CLICKED), 0);
        bEditOffWhenUnticked = !IsWindowEnabled(GetDlgItem(h, IDC_RENAME_EDIT)) &&
                               kdtest::Text(GetDlgItem(h, IDC_RENAME_EDIT)) == "Automatic Spread Identification";
        CheckDlgButton(h, IDC_RENAME_USER, BST_CHECKED);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_RENAME_USER, BN_CLICKED), 0);
        SetDlgItemTextA(h, IDC_RENAME_EDIT, "Straddle");
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    });
    CRenameStrategyDlg r(owner_);
    r.SetBaseName("Tab1");
    r.SetSuffix("(IBM)");
    EXPECT_EQ(IDOK, RunStrategyDialog(r, owner_));
    EXPECT_TRUE(bEditOffWhenUnticked);
    EXPECT_EQ("Straddle", r.GetName());
    EXPECT_TRUE(r.IsUserDefined());
    // Select Symbol: the source's items offered, the offered symbol selected; an empty text
    // keeps it and still ends with OK.
    HWND hSource = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 50, 80, owner_, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    for (const char* s : {"IBM", "MSFT"}) SendMessageA(hSource, CB_ADDSTRING, 0, (LPARAM)s);
    int nItems = 0;
    script.Add([&] {
        HWND h = ShownDialog("Select Symbol");
        if (!h) return false;
        HWND c = GetDlgItem(h, IDC_SELECT_SYMBOL_COMBO);
        nItems = (int)SendMessageA(c, CB_GETCOUNT, 0, 0);
        EXPECT_EQ(1, (int)SendMessageA(c, CB_GETCURSEL, 0, 0));
        SendMessageA(c, CB_SETCURSEL, (WPARAM)-1, 0);
        SetWindowTextA(c, "");
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    });
    CSelectSymbolDlg d(owner_);
    d.SetSymbolSource(hSource, "MSFT");
    EXPECT_EQ(IDOK, RunStrategyDialog(d, owner_));
    EXPECT_EQ(2, nItems);
    EXPECT_EQ("MSFT", d.ChosenSymbol());
    EXPECT_FALSE(script.GaveUp());
}

#include "defaults/TdLookups.h"

namespace {
std::vector<float> g_prices;
LRESULT KeepPrice(HWND, UINT, WPARAM, LPARAM l)
{
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(l);
    if (e && e->nData) g_prices.push_back(*reinterpret_cast<const float*>(e->nData));
    return 0;
}
} // namespace

TEST_F(MarketPane, TheTopOfBookViewSwapsAnInverseCreditAndSendsClickedPrices)
{
    HWND h = OpenSpindrel();
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* w = CSpindrelWnd::FromWindow(h);
    auto* pane = dynamic_cast<CMarketBookPane*>(w->m_pBookPane);
    ASSERT_NE(nullptr, pane);
    tdWinTableRec* top = pane->View().TopTable();
    const float s = TdShowNegativeSign(&w->m_TradeDefaults) ? 1.0f : -1.0f;
    auto row = [](int i, float fBid, float fAsk, int nBid, int nAsk) {
        TOPBOOKWINTBL r = {};
        r.iRoute = i;
        snprintf(r.szRoute, sizeof r.szRoute, "%s", i == 4 ? "Imp NBBO" : "ISE");
        r.fBid = r.fHiddenBid = fBid, r.fAsk = r.fHiddenAsk = fAsk;
        r.iBidSize = r.iHiddenBidSize = nBid, r.iAskSize = r.iHiddenAskSize = nAsk;
        r.fMid = (fBid + fAsk) / 2;
        return r;
    };
    // A negative bid shows s x bid in the "below 0" colour.
    TOPBOOKWINTBL r = row(0, -0.35f, 0.10f, 5, 6);
    SendPaneMsg(pane, PM_BOOK_TOP_ROW, 0, reinterpret_cast<intptr_t>(&r));
    TOPBOOKWINTBL got;
    WtReadRowAt(top, 0, 0, &got);
    EXPECT_FLOAT_EQ(s * -0.35f, got.fBid);
    // An inverse credit (flags bits 0 and 1): the national row's sides swap, both positive.
    SendPaneMsg(pane, PM_BOOK_FLAGS, 3, 0);
    r = row(4, -1.20f, -0.90f, 20, 30);
    SendPaneMsg(pane, PM_BOOK_TOP_ROW, 4, reinterpret_cast<intptr_t>(&r));
    WtReadRowAt(top, 0, 4, &got);
    EXPECT_FLOAT_EQ(0.90f, got.fBid);
    EXPECT_EQ(30, got.iBidSize);
    EXPECT_FLOAT_EQ(1.20f, got.fAsk);
    EXPECT_EQ(20, got.iAskSize);
    EXPECT_FLOAT_EQ(1.05f, got.fMid);
    // A depth row with bid sign -1 at 1.20: a click on its bid sends -1.20 (event 1871).
    g_prices.clear();
    w->SubscribeTicketEventWrap(TE_BOOK_PRICE, h, KeepPrice, 0, 0);
    MARKETDEPTHWINTBL d = {1.20f, 10, 1.30f, 12, -1, 1};
    SendPaneMsg(pane, PM_BOOK_DEPTH_ROW, 0, reinterpret_cast<intptr_t>(&d));
    tdWinTableRec* depth = pane->View().DepthTable();
    WtLayout(depth);
    tdWtCellPos pos = {0, 0, 0};
    for (int c = 0, n = WtGet(depth, WT_COL_COUNT, 0, nullptr); c < n; ++c)
        if (tdWtColumnRec* col = WtGetColumnRec(depth, 0, c); col && col->fieldId == 17611) pos.col = c;
    WtSetFocusCell(depth, &pos);
    SendMessageA(pane->View().Window(), WM_COMMAND, MAKEWPARAM(IDC_BOOK_DEPTH, WTN_LBUTTONDOWN),
                 (LPARAM)GetDlgItem(pane->View().Window(), IDC_BOOK_DEPTH));
    ASSERT_EQ(1u, g_prices.size());
    EXPECT_FLOAT_EQ(-1.20f, g_prices[0]);
    DestroyWindow(h);
    g_bStressMode = false;
}

#include "TicketPane.h"

TEST_F(MarketPane, TheBookTablesAndTheMontageHaveTheirMenus)
{
    HWND h = OpenSpindrel();
    ASSERT_NE(nullptr, h);
    CSpindrelWnd* w = CSpindrelWnd::FromWindow(h);
    auto* pane = dynamic_cast<CMarketBookPane*>(w->m_pBookPane);
    ASSERT_NE(nullptr, pane);
    auto text = [](tdWinTableRec* t, int nParent, int nCmd) {
        char sz[96] = "";
        return WtGetMenuItemText(t, nParent, nCmd, sz, sizeof sz) < 0 ? std::string("<none>") : std::string(sz);
    };
    // Both book tables carry the ticket's menu, once, however often they are reset.
    for (tdWinTableRec* t : {pane->View().DepthTable(), pane->View().TopTable()}) {
        ASSERT_NE(nullptr, t);
        EXPECT_EQ("Trade Defaults", text(t, 0, 2006));
        EXPECT_EQ("Setup Table Preferences", text(t, 0, WT_CMD_PREFERENCES));
        EXPECT_EQ("Save Layout and Strategies", text(t, 0, 5080));
        EXPECT_EQ("Enable Confirmation Dialog", text(t, 0, 2007));
        EXPECT_EQ("Original Defaults", text(t, 2013, 2002));
        EXPECT_EQ("Last Saved Defaults", text(t, 2003, 2005));
        const int nItems = t->menuCount;
        WtMenuCommandHit(t, 2002);
        EXPECT_EQ(nItems, t->menuCount) << "a reset keeps one menu";
        // The confirmation switch, with its check mark at the next opening.
        const bool bOn = TicketConfirmationOn(460);
        WtMenuCommandHit(t, 2007);
        EXPECT_NE(bOn, TicketConfirmationOn(460));
        SendMessageA(pane->View().Window(), WM_COMMAND,
                     MAKEWPARAM(t == pane->View().TopTable() ? IDC_BOOK_TOP : IDC_BOOK_DEPTH, WTN_POPUPMENU), 0);
        EXPECT_EQ(!bOn, (WtGetMenuItemState(t, 0, 2007) & MF_CHECKED) != 0);
        WtMenuCommandHit(t, 2007);
        EXPECT_EQ(bOn, TicketConfirmationOn(460));
    }
    // "Save Layout and Strategies" writes the window's layout.
    DeleteFileA("SpindrelLayout.cfg");
    WtMenuCommandHit(pane->View().TopTable(), 5080);
    EXPECT_TRUE(dir_->Exists("SpindrelLayout.cfg"));
    // The montage's bid and ask tables: the preferences and their reset.
    COptionMontage& m = pane->View().Montage();
    for (tdWinTableRec* t : {m.BidTable(), m.AskTable()}) {
        ASSERT_NE(nullptr, t);
        EXPECT_EQ("Setup Table Preferences", text(t, 0, WT_CMD_PREFERENCES));
        EXPECT_EQ("Reset to Original Defaults", text(t, 0, 2002));
    }
    EXPECT_EQ("<none>", text(m.BidComp(), 0, 2002));
    DestroyWindow(h);
    g_bStressMode = false;
}
