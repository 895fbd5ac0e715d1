// The Option Analysis window over the feed core: a chain arrives as the quote pump hands it
// (51, 52, 53, 55, 56), the three tables hold it in aligned rows, option quotes land in their own
// side's row, the periodic pricing values the rows, and "ST ON" leaves the non-standard series out.
#include "feed/FeedFixture.h"

#include <string.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "options/KdOption.h"
#include "options/OptionAnalysis.h"
#include "options/OptionLayoutFiles.h"
#include "options/OptionPageFile.h"
#include "options/OptionSetup.h"
#include "PaneEvent.h"
#include "TradeStrategy.h"
#include "options/OptionRows.h"
#include "orders/OrderTickets.h"
#include "quotes/QuotePageRow.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/GwTable.h"
#include "toolkit/VfmFile.h"
#include "orders/OrderEntryPane.h"

namespace {

LRESULT CALLBACK HostWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
// A frame that notes the last command it was sent.
int s_nFrameCommand;
LRESULT CALLBACK FrameWndProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_COMMAND) s_nFrameCommand = LOWORD(w);
    return DefWindowProcA(h, m, w, l);
}

class OptionWindow : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        g_bStressMode = true;   // a box would stop the test: it is logged instead
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostWndProc;
        wc.hInstance = hInst;
        wc.lpszClassName = "KdOptionTestHost";
        RegisterClassA(&wc);
        hHost_ = CreateWindowExA(0, "KdOptionTestHost", "", WS_OVERLAPPEDWINDOW, 0, 0, 840, 420, nullptr, nullptr, hInst,
                                 nullptr);
        ASSERT_NE(nullptr, hHost_);
    }
    void TearDown() override
    {
        if (hHost_) DestroyWindow(hHost_);
        g_bStressMode = false;
        FeedTest::TearDown();
    }
    // IBM's chain: two expirations, strikes 150 and 160, a call and a put each; in the second
    // expiration a 155 call and put that are not standard options.
    // A chain's first (51) and last (56) message around its groups and series.
    int StartChain(const char* pszUnderlying)
    {
        int u = LookupSymbolIndex(pszUnderlying, 0);
        EXPECT_GT(u, 0);
        Body start(28);
        start.Text(2, pszUnderlying).I32(24, u);
        Pump(51, start.b);
        return u;
    }
    void EndChain(int u)
    {
        Body done(40);
        done.Text(24, "0").I32(36, u);
        Pump(56, done.b);
    }
    int LoadChain()
    {
        int u = StartChain("IBM");
        Pump(52, Group52(u, 2701, "R   "));
        Pump(52, Group52(u, 2702, "R   "));
        Pump(55, Series55(u, 2701, "R   ", "IBMAE#", 20270115, 160, 'C'));
        Pump(55, Series55(u, 2701, "R   ", "IBMMC#", 20270115, 150, 'P'));
        Pump(55, Series55(u, 2701, "R   ", "IBMAC#", 20270115, 150, 'C'));
        Pump(55, Series55(u, 2701, "R   ", "IBMME#", 20270115, 160, 'P'));
        Pump(55, Series55(u, 2702, "R   ", "IBMBC#", 20270219, 150, 'C'));
        Pump(55, Series55(u, 2702, "R   ", "IBMNC#", 20270219, 150, 'P'));
        Pump(55, Series55(u, 2702, "RN  ", "IBMBD#", 20270219, 155, 'C'));
        Pump(55, Series55(u, 2702, "RN  ", "IBMND#", 20270219, 155, 'P'));
        EndChain(u);
        return u;
    }
    template <typename Row> Row Read(int nTable, int i)
    {
        Row r;
        memset(&r, 0, sizeof r);
        EXPECT_GE(WtDo(OptionAnalysisTable(hDlg_, nTable), WT_ROW_READAT, i, &r), 0);
        return r;
    }
    int Rows(int nTable) { return WtGet(OptionAnalysisTable(hDlg_, nTable), WT_ROW_COUNT, 0, nullptr); }

    HWND hHost_ = nullptr;
    HWND hDlg_ = nullptr;
};

TEST_F(OptionWindow, TheChainInAlignedRowsQuotedAndPriced)
{
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    int u = LoadChain();
    ASSERT_EQ(4, Rows(0));
    ASSERT_EQ(4, Rows(1));
    ASSERT_EQ(4, Rows(2));
    const char* const calls[] = {"IBMAC#", "IBMAE#", "IBMBC#", "IBMBD#"};
    const float strikes[] = {150, 160, 150, 155};
    for (int i = 0; i < 4; i++) {
        tdOptionRow call = Read<tdOptionRow>(0, i), put = Read<tdOptionRow>(1, i);
        tdStrikeRow strike = Read<tdStrikeRow>(2, i);
        EXPECT_STREQ(calls[i], call.szSymbol) << i;
        EXPECT_EQ(strikes[i], call.Strike) << i;
        EXPECT_EQ(call.Strike, put.Strike);
        EXPECT_EQ(call.Strike, strike.Strike);
        EXPECT_EQ(call.lExpDate, put.lExpDate);
        EXPECT_EQ(call.lExpDate, strike.lExpDate);
        EXPECT_EQ(OPTION_ROW_CALL, call.nSide);
        EXPECT_EQ(OPTION_ROW_PUT, put.nSide);
        EXPECT_EQ(call.szSymbol[4], put.szSymbol[4]) << "the put of the same strike";
    }
    EXPECT_STREQ("JAN7", Read<tdStrikeRow>(2, 0).YM);
    EXPECT_EQ(2, Read<tdStrikeRow>(2, 1).lNumStrikes);

    // A put's quote lands in the put row of its own record index, and its strike row gets the
    // conversion and reversal columns.
    int nPut = LookupSymbolIndex("IBMMC#", 0), nCall = LookupSymbolIndex("IBMAC#", 0);
    QBuf[nCall].fBid = 11.40f, QBuf[nCall].fAsk = 11.60f;
    QBuf[nPut].fBid = 0.70f, QBuf[nPut].fAsk = 0.80f, QBuf[nPut].fBidsize = 12345678 * 100.0f;
    QBuf[nPut].fAsksize = 87654321 * 100.0f;
    NotifyRecordSubscribers(nCall);
    NotifyRecordSubscribers(nPut);
    tdOptionRow put = Read<tdOptionRow>(1, 0);
    EXPECT_EQ(0.70f, put.fBid);
    EXPECT_EQ(0.0f, Read<tdOptionRow>(0, 0).fBid - 11.40f);
    EXPECT_STREQ("12345678x876543", put.BidxAsk) << "two eight-digit sizes cut to the field";
    tdStrikeRow strike = Read<tdStrikeRow>(2, 0);
    EXPECT_NEAR(11.60 - 0.70, strike.fCRBid, 1e-4);

    // The underlying's quote, then the periodic pricing: values and greeks in every row.
    QBuf[u].fLast = 160, QBuf[u].fBid = 159.95f, QBuf[u].fAsk = 160.05f, QBuf[u].fPrev = 159;
    NotifyRecordSubscribers(u);
    OptionAnalysisTick(hHost_);
    tdOptionRow call = Read<tdOptionRow>(0, 0);
    EXPECT_GT(call.Opm.Theoretical, 10);
    EXPECT_GT(call.Opm.Delta, 0.5);
    EXPECT_LT(call.Opm.Delta, 1);
    EXPECT_LT(Read<tdOptionRow>(1, 0).Opm.Delta, 0);
    EXPECT_NEAR(11.60 - 0.70 - 159.95, Read<tdStrikeRow>(2, 0).fCRBid, 1e-3) << "shifted by the whole bid";
    EXPECT_NEAR(-(11.60 - 0.70 - 159.95) - 150, Read<tdStrikeRow>(2, 0).fRevArb, 1e-3);

    // "ST ON": the series that are not standard options go.
    SendMessageA(hDlg_, WM_COMMAND, IDC_OA_ST_TOGGLE, 0);
    EXPECT_EQ(3, Rows(0));
    EXPECT_EQ(3, Rows(2));
    char sz[16];
    GetDlgItemTextA(hDlg_, IDC_OA_ST_TOGGLE, sz, sizeof sz);
    EXPECT_STREQ("ST ON", sz);
    // One expiration from the bar: its rows alone.
    SendMessageA(hDlg_, WM_COMMAND, IDC_OA_BAR_FIRST, 0);
    EXPECT_EQ(2, Rows(0));
    EXPECT_EQ(20270115, Read<tdStrikeRow>(2, 1).lExpDate);
}

HWND MakeHost();

// Two windows with different underlyings price independently: each its own chain and its own
// underlying's price, and a move of one underlying changes only its own window's values.
TEST_F(OptionWindow, TwoWindowsPriceTheirOwnUnderlyings)
{
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    int u = LoadChain();
    HWND hHost2 = MakeHost();
    HWND hDlg2 = AttachOptionAnalysisPage(hHost2, "MSFT");
    ASSERT_NE(nullptr, hDlg2);
    int m = StartChain("MSFT");
    Pump(52, Group52(m, 3701, "R   "));
    Pump(55, Series55(m, 3701, "R   ", "MSQAE#", 20270115, 25, 'C'));
    Pump(55, Series55(m, 3701, "R   ", "MSQME#", 20270115, 25, 'P'));
    EndChain(m);
    tdWinTableRec* msftCalls = OptionAnalysisTable(hDlg2, 0);
    ASSERT_EQ(1, WtGet(msftCalls, WT_ROW_COUNT, 0, nullptr));
    EXPECT_EQ(4, Rows(0)) << "the other underlying's chain stays out of this window";
    auto msftCall = [&] {
        tdOptionRow r;
        memset(&r, 0, sizeof r);
        EXPECT_GE(WtDo(msftCalls, WT_ROW_READAT, 0, &r), 0);
        return r;
    };
    EXPECT_STREQ("MSQAE#", msftCall().szSymbol);

    QBuf[u].fLast = 160, QBuf[u].fBid = 159.95f, QBuf[u].fAsk = 160.05f;
    QBuf[m].fLast = 30, QBuf[m].fBid = 29.95f, QBuf[m].fAsk = 30.05f;
    NotifyRecordSubscribers(u);
    NotifyRecordSubscribers(m);
    OptionAnalysisTick(hHost_);
    OptionAnalysisTick(hHost2);
    double dIbm = Read<tdOptionRow>(0, 0).Opm.Theoretical, dMsft = msftCall().Opm.Theoretical;
    EXPECT_GT(dIbm, 10) << "IBM 150 call on 160";
    EXPECT_GT(dMsft, 5) << "MSFT 25 call on 30";
    EXPECT_LT(dMsft, 6.5);
    EXPECT_EQ(30.0f, msftCall().Opm.Current.Underlying);

    // IBM moves: only the IBM window's values follow.
    QBuf[u].fLast = 170, QBuf[u].fBid = 169.95f, QBuf[u].fAsk = 170.05f;
    NotifyRecordSubscribers(u);
    OptionAnalysisTick(hHost_);
    OptionAnalysisTick(hHost2);
    EXPECT_GT(Read<tdOptionRow>(0, 0).Opm.Theoretical, dIbm + 5);
    EXPECT_EQ(dMsft, msftCall().Opm.Theoretical);
    DestroyWindow(hHost2);
}

// The spread items of the three table menus follow the user's rights, and a change of rights
// reaches an open window; "Multileg Strategy" is left out of a menu opened without the ticket right.
TEST_F(OptionWindow, TableMenusFollowTheRights)
{
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    static int s_nHooked;
    static int s_nLastCommand;
    SetOptionWindowCommandHook([](HWND, int nCommand) {
        ++s_nHooked;
        s_nLastCommand = nCommand;
        return true;
    });
    SetOptionSpreadRights(false, false);
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    tdWinTableRec* calls = OptionAnalysisTable(hDlg_, 0);
    tdWinTableRec* puts = OptionAnalysisTable(hDlg_, 1);
    tdWinTableRec* strikes = OptionAnalysisTable(hDlg_, 2);
    auto grey = [](tdWinTableRec* t, int nCommand) { return (WtGetMenuItemState(t, 0, nCommand) & MF_GRAYED) != 0; };
    struct Case {
        bool bStrategy, bTicket;
    } const cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SetOptionSpreadRights(c.bStrategy, c.bTicket);
        UpdateOptionTableMenus(hDlg_);
        for (tdWinTableRec* t : {calls, puts, strikes}) {
            EXPECT_EQ(!c.bStrategy, grey(t, OA_CMD_SPREAD_STRATEGY)) << c.bStrategy << c.bTicket;
        }
        for (tdWinTableRec* t : {calls, puts}) {
            EXPECT_EQ(!c.bTicket, grey(t, OA_CMD_LAUNCH_SPREAD)) << c.bTicket;
            EXPECT_EQ(!c.bTicket, grey(t, OA_CMD_ADD_LEG)) << c.bTicket;
        }
        EXPECT_TRUE(grey(strikes, OA_CMD_CONV_REV));
        EXPECT_EQ(-1, WtGetMenuItemState(strikes, 0, OA_CMD_LAUNCH_SPREAD)) << "not in the strike table";
        // Before a menu opens: the multileg item hidden without the ticket right.
        SendMessageA(hDlg_, WM_COMMAND, MAKEWPARAM(IDC_OA_CALL_TABLE, WTN_POPUPMENU),
                     (LPARAM)GetDlgItem(hDlg_, IDC_OA_CALL_TABLE));
        EXPECT_EQ(!c.bTicket, (WtGetMenuItemState(calls, 0, OA_CMD_MULTILEG) & WT_MENU_HIDDEN) != 0);
    }
    // The conversion and reversal ticket: only on the four arbitrage columns of a strike row.
    LoadChain();
    ASSERT_GT(Rows(2), 0);
    auto focusOn = [&](int nField) {
        for (int c = 0; c < WtGet(strikes, WT_COL_COUNT, 0, nullptr); ++c) {
            if (WtGet(strikes, WT_COL_FIELDID, c, nullptr) != nField) continue;
            tdWtCellPos pos = {0, 0, c};
            WtSetCellPos(strikes, WT_CELL_FOCUS, &pos);
            SendMessageA(hDlg_, WM_COMMAND, MAKEWPARAM(IDC_OA_STRIKE_TABLE, WTN_POPUPMENU),
                         (LPARAM)GetDlgItem(hDlg_, IDC_OA_STRIKE_TABLE));
            return true;
        }
        return false;
    };
    for (int nField : {6054, 6055, 6056, 6057}) {
        ASSERT_TRUE(focusOn(nField)) << nField;
        EXPECT_FALSE(grey(strikes, OA_CMD_CONV_REV)) << nField;
    }
    ASSERT_TRUE(focusOn(WtGet(strikes, WT_COL_FIELDID, 0, nullptr)));
    EXPECT_TRUE(grey(strikes, OA_CMD_CONV_REV)) << "the first column is no arbitrage column";

    // The view commands: from a table for the focused option row, from the window menu for the
    // underlying, through the frame's symbol buffer.
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FrameWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdOptionTestFrame";
        RegisterClassA(&wc);
        HWND hFrame = CreateWindowExA(0, "KdOptionTestFrame", "", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        char szBuffer[32] = "";
        HWND hOldFrame = g_Host.hFrame;
        char* pszOld = g_Host.pszCommandSymbol;
        g_Host.hFrame = hFrame;
        g_Host.pszCommandSymbol = szBuffer;
        tdWtCellPos pos = {0, 1, 0};
        WtSetCellPos(calls, WT_CELL_FOCUS, &pos);
        EXPECT_EQ(1, WtMenuCommandHit(calls, 5641));
        EXPECT_EQ(5641, s_nFrameCommand);
        EXPECT_STREQ(Read<tdOptionRow>(0, 1).szSymbol, szBuffer);
        EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, 5643));
        EXPECT_EQ(5643, s_nFrameCommand);
        EXPECT_STREQ("IBM", szBuffer);
        g_Host.hFrame = hOldFrame;
        g_Host.pszCommandSymbol = pszOld;
        DestroyWindow(hFrame);
    }

    // The menus' texts and submenus.
    char sz[80] = "";
    WtGetMenuItemText(strikes, OA_CMD_MENU_RESET, OA_CMD_USER_DEFINED, sz, sizeof sz);
    EXPECT_STREQ("User Defined", sz);
    WtGetMenuItemText(calls, OA_CMD_MENU_VIEW, 5643, sz, sizeof sz);
    EXPECT_STREQ("Time && Sales", sz);
    EXPECT_TRUE(grey(strikes, OA_CMD_MENU_VIEW)) << "the strike table greys View ...";
    EXPECT_FALSE(grey(calls, OA_CMD_MENU_VIEW));

    // A launch from the window menu asks for an empty new ticket; without the ticket right it
    // does nothing.
    static int s_nTickets;
    s_nTickets = 0;
    SetOptionTicketHook([](bool) { return s_nTickets++, (HWND) nullptr; });
    SetOptionSpreadRights(false, false);
    s_nHooked = 0;
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_LAUNCH_SPREAD));
    EXPECT_EQ(0, s_nTickets);
    SetOptionSpreadRights(false, true);
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_LAUNCH_SPREAD));
    EXPECT_EQ(1, s_nTickets);
    SetOptionTicketHook(nullptr);
    // A menu bar command reaches the window through its view; the windows of other subsystems
    // open through the frame.
    SendMessageA(hHost_, WM_COMMAND, OA_CMD_MULTILEG, 0);
    EXPECT_EQ(1, s_nHooked);
    EXPECT_EQ(OA_CMD_MULTILEG, s_nLastCommand);
    EXPECT_FALSE(DoOptionAnalysisCommand(hDlg_, 1291));

    // The window menu: greyed by the rights, "Multileg Strategy" only with the ticket right.
    for (const Case& c : cases) {
        SetOptionSpreadRights(c.bStrategy, c.bTicket);
        HMENU h = MakeOptionWindowMenu(hDlg_);
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(!c.bTicket, (GetMenuState(h, OA_CMD_LAUNCH_SPREAD, MF_BYCOMMAND) & MF_GRAYED) != 0);
        EXPECT_NE(0u, GetMenuState(h, OA_CMD_ADD_LEG, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_EQ(!c.bStrategy, (GetMenuState(h, OA_CMD_SPREAD_STRATEGY, MF_BYCOMMAND) & MF_GRAYED) != 0);
        EXPECT_EQ(!c.bTicket, GetMenuState(h, OA_CMD_MULTILEG, MF_BYCOMMAND) == (UINT)-1);
        EXPECT_NE((UINT)-1, GetMenuState(h, OA_CMD_USER_DEFINED, MF_BYCOMMAND)) << "in Setup ... > Reset Defaults ...";
        char szItem[40] = "";
        GetMenuStringA(h, OA_CMD_ORDER_ENTRY, szItem, sizeof szItem, MF_BYCOMMAND);
        EXPECT_STREQ("Hide Order Entry", szItem);
        DestroyMenu(h);
    }
    SendMessageA(hDlg_, WM_COMMAND, OA_CMD_ORDER_ENTRY, 0);
    HMENU h = MakeOptionWindowMenu(hDlg_);
    char szItem[40] = "";
    GetMenuStringA(h, OA_CMD_ORDER_ENTRY, szItem, sizeof szItem, MF_BYCOMMAND);
    EXPECT_STREQ("Display Order Entry", szItem);
    DestroyMenu(h);
    SetOptionWindowCommandHook(nullptr);
    SetOptionSpreadRights(false, false);
}

// The export line of an option's quote; nothing for an index of 0 or a symbol that is empty or
// starts above 127.
TEST_F(OptionWindow, OptionQuoteExportLine)
{
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    LoadChain();
    int n = LookupSymbolIndex("IBMAC#", 0);
    ASSERT_GT(n, 0);
    tdQBufRec& q = QBuf[n];
    q.fPrev = 11, q.fBid = 11.4f, q.fAsk = 11.6f, q.fLast = 11.5f, q.dCvol = 1234, q.fLow = 10.25f, q.fHigh = 12;
    q.fOpen = 10.5f, q.fBidsize = 1200, q.fAsksize = 900, q.fRegionBidSize = 300, q.fRegionAskSize = 400;
    snprintf(q.XChange, sizeof q.XChange, "CBO");
    char sz[512];
    ASSERT_TRUE(FormatOptionFeedLine(hDlg_, n, sz, sizeof sz));
    char szWant[512];
    snprintf(szWant, sizeof szWant,
             "DATAFEEDOP:%ld,IBMAC#,11.0000,11.4000,11.6000,11.5000,1234.000000,10.2500,12.0000,10.5000,CBO,1200,900,300,400,",
             (long)(intptr_t)hDlg_);
    EXPECT_EQ(0, strncmp(szWant, sz, strlen(szWant))) << sz;
    EXPECT_FALSE(FormatOptionFeedLine(hDlg_, 0, sz, sizeof sz));
    EXPECT_STREQ("", sz);
    char cKeep = q.szSymbol[0];
    q.szSymbol[0] = (char)0xC0;
    EXPECT_FALSE(FormatOptionFeedLine(hDlg_, n, sz, sizeof sz));
    q.szSymbol[0] = 0;
    EXPECT_FALSE(FormatOptionFeedLine(hDlg_, n, sz, sizeof sz));
    q.szSymbol[0] = cKeep;
    // The window commands: 28 on, 29 off, 2 a symbol into the box without loading it.
    SendMessageA(hHost_, WM_COMMAND, 5994, (LPARAM)"28:");
    SendMessageA(hHost_, WM_COMMAND, 5994, (LPARAM)"29:");
    SendMessageA(hHost_, WM_COMMAND, 5994, (LPARAM)" 2:MSFT");
    char szBox[32] = "";
    GetDlgItemTextA(hDlg_, IDC_OA_SYMBOL_BOX, szBox, sizeof szBox);
    EXPECT_STREQ("MSFT", szBox);
    EXPECT_EQ(4, Rows(0)) << "the chain stays until the symbol is confirmed";
}

// A second host window of the fixture's class.
HWND MakeHost()
{
    return CreateWindowExA(0, "KdOptionTestHost", "", WS_OVERLAPPEDWINDOW, 0, 0, 840, 420, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

OptionPagePrefs PrefsInPageFile(const std::string& path)
{
    OptionPageFile f;
    EXPECT_EQ(OPP_FILTER, ReadOptionPage(path.c_str(), &f));
    OptionPagePrefs p;
    TradeDefaults td;
    TradeDefaultsInit(&td);
    memcpy(&td.Flat, f.Model.abTradeDefaults, sizeof td.Flat);
    GetOptionPagePrefs(&td, f.Model.bPageSwitches, &p);
    return p;
}

// "optcolor.tab" at every opening; the setup dialog's choices take effect and, with "Set as
// Default", reach "OpPage.def", which the next window reads; a page file that ends after its
// model block keeps the inputs and takes the default display choices; a lower-case link letter
// is dropped.
TEST_F(OptionWindow, SetupAndPageFile)
{
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    std::string tab = dir.Read("optcolor.tab");
    EXPECT_EQ(0u, tab.find("Table Defaults       : 0\n!!Not Used\n!!Not Used\n!!Not Used\nGrid Color           : 18\n"));
    EXPECT_EQ(38, (int)std::count(tab.begin(), tab.end(), '\n'));
    EXPECT_NE(std::string::npos, tab.find("NDQ Color            : 7\n!!Not Used\n"));
    EXPECT_EQ(tab.size() - 50, tab.find("BAT Color            : 2\nC2O Color            :\t4\n"));
    HWND hKey = kdtest::FindControl(hDlg_, 14170), hBar = kdtest::FindControl(hDlg_, IDC_OA_STRIKEBAR);
    ShowWindow(hHost_, SW_SHOWNA);
    EXPECT_FALSE(kdtest::Visible(hKey));
    EXPECT_TRUE(kdtest::Visible(hBar));

    // The dialog: colour key on, expiration bar off, theoreticals ticked with "Calculate
    // Greeks" cleared (which clears the theoreticals too).
    kdtest::ModalScript script;
    script.Add([] {
        HWND d = kdtest::FindThreadWindow(nullptr, "Option Setup");
        if (!d || !IsWindowVisible(d)) return false;
        EXPECT_TRUE(kdtest::Checked(GetDlgItem(d, IDC_OS_CALC_GREEKS)));
        EXPECT_FALSE(kdtest::Enabled(GetDlgItem(d, IDC_OS_DBLCLICK_SPREAD))) << "without the spread ticket right";
        CheckDlgButton(d, IDC_OS_COLOR_KEY, BST_CHECKED);
        CheckDlgButton(d, IDC_OS_EXPIRATION_BAR, BST_UNCHECKED);
        CheckDlgButton(d, IDC_OS_THEORETICALS, BST_CHECKED);
        CheckDlgButton(d, IDC_OS_CALC_GREEKS, BST_UNCHECKED);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        return true;
    });
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_SETUP_PAGE));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(kdtest::Visible(hKey));
    EXPECT_FALSE(kdtest::Visible(hBar));

    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_SET_DEFAULT));
    OptionPagePrefs p = PrefsInPageFile(dir.File("OpPage.def"));
    EXPECT_TRUE(p.bColorKey);
    EXPECT_FALSE(p.bExpirationBar);
    EXPECT_FALSE(p.bCalculateGreeks);
    EXPECT_FALSE(p.bTheoreticals) << "cleared with Calculate Greeks";
    EXPECT_TRUE(dir.Exists("OPTIONS.OC1") && dir.Exists("OPTIONS.OP1") && dir.Exists("OPTIONS.OS1"));
    EXPECT_TRUE(dir.Exists("OPTCQT.OC1")) << "the underlying's quote row too";
    OptionPageFile f;
    ASSERT_EQ(OPP_FILTER, ReadOptionPage(dir.File("OpPage.def").c_str(), &f));
    EXPECT_STREQ("IBM", f.Page.szName);
    EXPECT_EQ(20, (int)f.Page.nViewType);
    EXPECT_NEAR(0.05f, f.Model.fCallRate, 1e-6);
    EXPECT_NEAR(0.30f, f.Model.fPutVolatility, 1e-6);
    EXPECT_STREQ("7", f.szFilter);

    // A second window reads the user's defaults.
    HWND hHost2 = MakeHost();
    HWND hDlg2 = AttachOptionAnalysisPage(hHost2, "IBM");
    ASSERT_NE(nullptr, hDlg2);
    ShowWindow(hHost2, SW_SHOWNA);
    EXPECT_TRUE(kdtest::Visible(kdtest::FindControl(hDlg2, 14170)));
    EXPECT_FALSE(kdtest::Visible(kdtest::FindControl(hDlg2, IDC_OA_STRIKEBAR)));

    // Cut after the model block, a lower-case symbol link letter and an upper-case options letter.
    std::string bytes = dir.Read("OpPage.def");
    const size_t kTail = 1 + 16 + 16 + 1 + 1 + 8;
    size_t nPage = bytes.size() - kTail - sizeof(tdOptionModelBlock) - sizeof(tdViewSettingsRec);
    bytes[nPage + 0] = 'a';
    bytes[nPage + 120] = 'B';
    size_t nModel = nPage + sizeof(tdViewSettingsRec);
    float fRate = 0.07f;
    memcpy(&bytes[nModel + offsetof(tdOptionModelBlock, fCallRate)], &fRate, sizeof fRate);
    ASSERT_TRUE(dir.Write("OpPage.def", bytes.substr(0, bytes.size() - kTail)));
    HWND hHost3 = MakeHost();
    HWND hDlg3 = AttachOptionAnalysisPage(hHost3, "IBM");
    ASSERT_NE(nullptr, hDlg3);
    ShowWindow(hHost3, SW_SHOWNA);
    EXPECT_FALSE(kdtest::Visible(kdtest::FindControl(hDlg3, 14170))) << "the colour key off without the splitters";
    EXPECT_TRUE(kdtest::Visible(kdtest::FindControl(hDlg3, IDC_OA_STRIKEBAR)));
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg3, OA_CMD_SET_DEFAULT));
    ASSERT_EQ(OPP_FILTER, ReadOptionPage(dir.File("OpPage.def").c_str(), &f));
    EXPECT_EQ(0, f.Page.nLinkGroup) << "a lower-case letter is dropped";
    EXPECT_EQ('B', f.Page.nOptionLinkLetter);
    EXPECT_NEAR(0.07f, f.Model.fCallRate, 1e-6) << "the model block read";
    EXPECT_TRUE(PrefsInPageFile(dir.File("OpPage.def")).bTheoreticals);
    DestroyWindow(hHost3);
    DestroyWindow(hHost2);
}

// The underlying's level I quote row above the option tables: the symbol and the quote page's
// columns, live from the feed (also after the chain has loaded its rows); "Display Root Symbol
// Lvl I Quote" cleared hides it and the tables take its place.
TEST_F(OptionWindow, UnderlyingQuoteRow)
{
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    ShowWindow(hHost_, SW_SHOWNA);
    tdWinTableRec* q = OptionAnalysisTable(hDlg_, 3);
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(IDC_OA_QUOTE_TABLE, GetDlgCtrlID(q->hwnd));
    ASSERT_EQ(1, Rows(3));
    EXPECT_STREQ("IBM", Read<QuotePageRow>(3, 0).Symbol);
    const uint32_t kFirst[] = {16052, 16044, 1277, 16024, 16016};
    for (int i = 0; i < 5; i++) {
        tdWtColumnRec* c = WtGetColumnRec(q, 0, WtGet(q, WT_COL_ORDER, i, nullptr));   // shown at i
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(kFirst[i], c->fieldId) << i;
    }
    int u = LoadChain();
    QBuf[u].fLast = 161.25f, QBuf[u].fBid = 161.20f, QBuf[u].fAsk = 161.30f, QBuf[u].fBidsize = 500;
    QBuf[u].fPrev = 160;
    NotifyRecordSubscribers(u);
    QuotePageRow r = Read<QuotePageRow>(3, 0);
    EXPECT_EQ(161.25f, r.fLast);
    EXPECT_EQ(161.20f, r.fBid);
    EXPECT_EQ(161.30f, r.fAsk);
    EXPECT_NEAR(1.25f, r.fNetChange, 1e-4);

    HWND hCalls = GetDlgItem(hDlg_, IDC_OA_CALL_TABLE);
    RECT rcQuote, rcCalls;
    GetWindowRect(q->hwnd, &rcQuote);
    GetWindowRect(hCalls, &rcCalls);
    EXPECT_TRUE(kdtest::Visible(q->hwnd));
    EXPECT_LE(rcQuote.bottom, rcCalls.top) << "the quote row above the tables";
    const LONG nTopWithRow = rcCalls.top;

    kdtest::ModalScript script;
    script.Add([] {
        HWND d = kdtest::FindThreadWindow(nullptr, "Option Setup");
        if (!d || !IsWindowVisible(d)) return false;
        EXPECT_TRUE(kdtest::Checked(GetDlgItem(d, IDC_OS_ROOT_QUOTE)));
        CheckDlgButton(d, IDC_OS_ROOT_QUOTE, BST_UNCHECKED);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        return true;
    });
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_SETUP_PAGE));
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(kdtest::Visible(q->hwnd));
    GetWindowRect(hCalls, &rcCalls);
    EXPECT_LT(rcCalls.top, nTopWithRow) << "the tables move up into the row's place";
}

// "Colors": the dialog's colours and at-the-money marking reach both option tables.
TEST_F(OptionWindow, ColorsReachTheTables)
{
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    static std::string s_caption, s_file;
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        s_caption = r->szCaption, s_file = r->szItemFile;
        r->pParams->aBack[0] = RGB(1, 2, 3);
        r->pParams->aText[10] = RGB(4, 5, 6);
        *ColorOptionWord(r->pParams, r->anOptionIndex[1]) = 1;
        return 1;
    });
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_COLORS));
    SetColorSetupStandIn(nullptr);
    EXPECT_EQ("Option Analysis Window: Setup Colors", s_caption);
    EXPECT_EQ("optcolor.tab", s_file);
    for (int t : {0, 1}) {
        tdWinTableRec* tbl = OptionAnalysisTable(hDlg_, t);
        EXPECT_EQ((int)RGB(1, 2, 3), WtGetColorIndexColor(tbl, 0, 1)) << t;
        EXPECT_EQ((int)RGB(4, 5, 6), WtGetColorIndexColor(tbl, 10, 0)) << t;
        EXPECT_TRUE(WtGet(tbl, WT_TBL_OPTIONS, 0, nullptr) & 0x20) << "the at-the-money marking";
    }
    // The marking on a loaded chain: with the last at 156 the January band is 160 (its second
    // row's own strike) and 150 one away; February's band stays, 155 one and 150 two away.
    int u = LoadChain();
    QBuf[u].fLast = 156;
    NotifyRecordSubscribers(u);
    const int kSlots[4] = {20, 19, 21, 20};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(kSlots[i], WtGet(OptionAnalysisTable(hDlg_, 0), WT_ROW_COLOR, i, nullptr)) << i;
        EXPECT_EQ(kSlots[i], WtGet(OptionAnalysisTable(hDlg_, 1), WT_ROW_COLOR, i, nullptr)) << i;
    }
    EXPECT_EQ(23, WtGet(OptionAnalysisTable(hDlg_, 2), WT_ROW_COLOR, 0, nullptr)) << "the first expiration's colour";
    EXPECT_EQ(24, WtGet(OptionAnalysisTable(hDlg_, 2), WT_ROW_COLOR, 2, nullptr));
    // "Load Basic Colors": the defaults with black on blue rows.
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_BASIC_COLORS));
    EXPECT_EQ((int)RGB(0, 0, 255), WtGetColorIndexColor(OptionAnalysisTable(hDlg_, 0), 0, 1));
}

// A spread ticket that keeps the legs it is sent (event 1885), with their value texts.
struct Leg {
    TradeStrategyRec rec;
    std::string value;
};
std::vector<Leg> s_legs;
LRESULT CALLBACK TicketProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == 1824 && w == TICKET_EVENT_NEW_LEG) {
        auto* e = reinterpret_cast<const PaneEventRec*>(l);
        Leg leg = {*reinterpret_cast<const TradeStrategyRec*>(e->nData),
                   e->nValue ? reinterpret_cast<const char*>(e->nValue) : ""};
        s_legs.push_back(leg);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// A window of the test's ticket class, which notes the legs it is sent.
HWND MakeTicketWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TicketProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdOptionTestTicket";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "KdOptionTestTicket", "", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

// The spread ticket commands send legs built from the focused rows: a call or put with its side
// code by the column, a conversion as the put bought, the call sold and the stock bought.
TEST_F(OptionWindow, LegsToTheSpreadTicket)
{
    static HWND s_hTicket;
    static std::vector<bool> s_asked;
    s_hTicket = MakeTicketWindow();
    s_legs.clear();
    s_asked.clear();
    SetOptionTicketHook([](bool bNew) {
        s_asked.push_back(bNew);
        return s_hTicket;
    });
    SetOptionSpreadRights(false, true);
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    LoadChain();
    tdWinTableRec* calls = OptionAnalysisTable(hDlg_, 0);
    tdWinTableRec* puts = OptionAnalysisTable(hDlg_, 1);
    tdWinTableRec* strikes = OptionAnalysisTable(hDlg_, 2);
    auto focus = [](tdWinTableRec* t, int nRow, int nField) {
        for (int c = 0; c < WtGet(t, WT_COL_COUNT, 0, nullptr); ++c)
            if (WtGet(t, WT_COL_FIELDID, c, nullptr) == nField) {
                tdWtCellPos pos = {0, nRow, c};
                WtSetCellPos(t, WT_CELL_FOCUS, &pos);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(focus(calls, 0, 16016));
    EXPECT_EQ(1, WtMenuCommandHit(calls, OA_CMD_LAUNCH_SPREAD));
    ASSERT_EQ(1u, s_legs.size());
    const TradeStrategyRec& a = s_legs[0].rec;
    EXPECT_STREQ("IBMAC#", a.szSymbol);
    EXPECT_STREQ("IBM", a.szRoot);
    EXPECT_STREQ("SO", a.szSide) << "the bid column sells";
    EXPECT_EQ(1, a.iRatio);
    EXPECT_EQ(10, a.iAmount);
    EXPECT_STREQ("IBM JAN7 150.00 CALL", a.szDescription);
    EXPECT_EQ(LookupSymbolIndex("IBMAC#", 0), a.iTaskSymId);
    EXPECT_EQ(0, a.iOptionType);
    EXPECT_EQ(20270115, a.iExpDate);
    EXPECT_EQ(OPTION_ROW_CALL, a.Row.nSide);
    ASSERT_TRUE(focus(puts, 1, 16020));
    EXPECT_EQ(1, WtMenuCommandHit(puts, OA_CMD_ADD_LEG));
    ASSERT_EQ(2u, s_legs.size());
    EXPECT_STREQ("IBMME#", s_legs[1].rec.szSymbol);
    EXPECT_STREQ("BO", s_legs[1].rec.szSide);
    EXPECT_STREQ("IBM JAN7 160.00 PUT", s_legs[1].rec.szDescription);
    EXPECT_EQ((std::vector<bool>{true, false}), s_asked) << "a new ticket, then the active one";

    // "C/R Ask": a conversion; the stock leg's ratio is the first option's contract size.
    int nPut = LookupSymbolIndex("IBMMC#", 0);
    QBuf[nPut].fMultiplier = 50;
    NotifyRecordSubscribers(nPut);
    ASSERT_TRUE(focus(strikes, 0, 6056));
    SendMessageA(hDlg_, WM_COMMAND, MAKEWPARAM(IDC_OA_STRIKE_TABLE, WTN_POPUPMENU), (LPARAM)GetDlgItem(hDlg_, IDC_OA_STRIKE_TABLE));
    EXPECT_EQ(1, WtMenuCommandHit(strikes, OA_CMD_CONV_REV));
    ASSERT_EQ(5u, s_legs.size());
    EXPECT_STREQ("IBMMC#", s_legs[2].rec.szSymbol);
    EXPECT_STREQ("BO", s_legs[2].rec.szSide);
    EXPECT_STREQ("IBMAC#", s_legs[3].rec.szSymbol);
    EXPECT_STREQ("SO", s_legs[3].rec.szSide);
    const Leg& stock = s_legs[4];
    EXPECT_STREQ("IBM", stock.rec.szSymbol);
    EXPECT_STREQ("Buy", stock.rec.szSide);
    EXPECT_EQ(2, stock.rec.iOptionType);
    EXPECT_EQ(50, stock.rec.iRatio);
    EXPECT_EQ("Delta", stock.value);
    EXPECT_EQ(LookupSymbolIndex("IBM", 0), stock.rec.iTaskSymId);

    // Without the spread ticket right no leg goes.
    SetOptionSpreadRights(false, false);
    ASSERT_TRUE(focus(calls, 0, 16020));
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_LAUNCH_SPREAD));
    EXPECT_EQ(5u, s_legs.size());
    SetOptionTicketHook(nullptr);
    DestroyWindow(s_hTicket);
}

// The order ticket of a cell: price and size by the clicked column, the exchange by the quote's
// slot; the five firm types take no size from Last, Bid and Ask and always the firm's exchange.
TEST(OptionCellTicket, PriceSizeAndExchangeByColumnAndFirmType)
{
    tdOptionRow r;
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%s", "IBMAC#");
    r.fLast = 11.5f, r.fBid = 11.4f, r.fAsk = 11.6f, r.LastSize = 3, r.BidSize = 12, r.AskSize = 7;
    struct Case {
        uint32_t nField;
        int nFirm;
        bool bTaken;
        float fPrice;
        long nSize;
        const char* pszExchange;
    } cases[] = {
        {16016, 0, true, 11.4f, 12, "CBO"},   {16020, 0, true, 11.6f, 7, "CBO"},   {16012, 0, true, 11.5f, 3, "CBO"},
        {16016, 3, true, 11.4f, 0, "FRM"},    {16020, 140, true, 11.6f, 0, "FRM"}, {16024, 3, true, 11.4f, 12, "FRM"},
        {16208, 125, true, 11.5f, 3, "FRM"},  {16028, 1, true, 11.6f, 7, "CBO"},   {16008, 0, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nField << " firm " << c.nFirm);
        OptionCellTicket k;
        EXPECT_EQ(c.bTaken, MakeOptionCellTicket(&r, c.nField, OptionExchangeSlot('c'), c.nFirm, "FRM", &k));
        EXPECT_STREQ("IBMAC#", k.szSymbol);
        EXPECT_EQ(c.fPrice, k.fPrice);
        EXPECT_EQ(c.nSize, k.nSize);
        EXPECT_STREQ(c.pszExchange, k.szExchange);
    }
    const char* const kLetters = "abcipqwxzY";
    const char* const kCodes[] = {"ASE", "BSE", "CBO", "ISE", "PSE", "NDQ", "C2O", "PHS", "BAT", ""};
    for (int i = 0; kLetters[i]; i++) EXPECT_STREQ(kCodes[i], OptionSlotExchange(OptionExchangeSlot(kLetters[i]))) << kLetters[i];
}

// A double click on a call or put cell opens the option order ticket for that option; with the
// spread ticket right and "Launch Spread Ticket with Dbl-click" chosen, a spread ticket with the
// row instead.
TEST_F(OptionWindow, ADoubleClickOpensTheOrderTicketOrASpreadTicket)
{
    static std::vector<OptionCellTicket> s_tickets;
    s_tickets.clear();
    SetOptionOrderTicketHook([](HWND, const OptionCellTicket& k) { s_tickets.push_back(k); }, "FRM");
    static HWND s_hTicket;
    s_hTicket = MakeTicketWindow();
    s_legs.clear();
    SetOptionTicketHook([](bool) { return s_hTicket; });
    SetOptionSpreadRights(false, true);
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    LoadChain();
    int nCall = LookupSymbolIndex("IBMAC#", 0);
    QBuf[nCall].fBid = 11.40f, QBuf[nCall].fAsk = 11.60f, QBuf[nCall].fBidsize = 1200, QBuf[nCall].fAsksize = 700;
    snprintf(QBuf[nCall].XChange, sizeof QBuf[nCall].XChange, "%s", "i");
    NotifyRecordSubscribers(nCall);
    tdWinTableRec* calls = OptionAnalysisTable(hDlg_, 0);
    auto doubleClick = [&](int nRow, int nField) {
        for (int c = 0; c < WtGet(calls, WT_COL_COUNT, 0, nullptr); ++c)
            if (WtGet(calls, WT_COL_FIELDID, c, nullptr) == nField) {
                tdWtCellPos pos = {0, nRow, c};
                WtSetCellPos(calls, WT_CELL_FOCUS, &pos);
            }
        SendMessageA(hDlg_, WM_COMMAND, MAKEWPARAM(IDC_OA_CALL_TABLE, WTN_LBUTTONDBLCLK), (LPARAM)GetDlgItem(hDlg_, IDC_OA_CALL_TABLE));
    };
    doubleClick(0, 16016);
    ASSERT_EQ(1u, s_tickets.size());
    EXPECT_STREQ("IBMAC#", s_tickets[0].szSymbol);
    EXPECT_EQ(11.40f, s_tickets[0].fPrice);
    EXPECT_EQ(12, s_tickets[0].nSize);
    EXPECT_STREQ("ISE", s_tickets[0].szExchange);
    EXPECT_TRUE(s_legs.empty());

    // The setup's double-click choice: a spread ticket with the row, no order ticket.
    kdtest::ModalScript script;
    script.Add([] {
        HWND d = kdtest::FindThreadWindow(nullptr, "Option Setup");
        if (!d || !IsWindowVisible(d)) return false;
        CheckDlgButton(d, IDC_OS_DBLCLICK_SPREAD, BST_CHECKED);
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        return true;
    });
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_SETUP_PAGE));
    EXPECT_TRUE(script.Finished());
    doubleClick(0, 16020);
    EXPECT_EQ(1u, s_tickets.size());
    ASSERT_EQ(1u, s_legs.size());
    EXPECT_STREQ("IBMAC#", s_legs[0].rec.szSymbol);
    EXPECT_STREQ("BO", s_legs[0].rec.szSide);
    // Without the right the order ticket again.
    SetOptionSpreadRights(false, false);
    doubleClick(0, 16020);
    ASSERT_EQ(2u, s_tickets.size());
    EXPECT_EQ(11.60f, s_tickets[1].fPrice);
    EXPECT_EQ(7, s_tickets[1].nSize);
    SetOptionOrderTicketHook(nullptr, nullptr);
    SetOptionTicketHook(nullptr);
    DestroyWindow(s_hTicket);
}

// A layout's file names of a window: the prefix and the layout name without its extension cut
// to 31 characters, then the number in eight hex digits; the store by the last four characters;
// a page symbol's history-file suffix cut (twice); the store record's name.
TEST(OptionLayoutFiles, NamesOfAWindowsFiles)
{
    struct Case {
        const char* pszPrefix;
        const char* pszLayout;
        uint32_t nNumber;
        const char* pszWant;   // null: no name
    } cases[] = {
        {"OAW", "Day.lay", 0x1a2b, "OAWDay00001a2b.def"},
        {"OAWWT", "Day.lay", 0xfedcba98u, "OAWWTDayfedcba98.def"},
        {"OAW", "my.day.lay", 1, "OAWmy.day00000001.def"},
        {"OAWWT", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF.lay", 2, "OAWWTABCDEFGHIJKLMNOPQRSTUVWXYZ00000002.def"},
        {"OAW", "", 1, nullptr},
        {"OAW", "..\\x.lay", 1, nullptr},
    };
    for (const Case& c : cases) {
        char sz[MAX_PATH] = "x";
        EXPECT_EQ(c.pszWant != nullptr, OptionLayoutFileName(c.pszPrefix, c.pszLayout, c.nNumber, sz, sizeof sz)) << c.pszLayout;
        EXPECT_STREQ(c.pszWant ? c.pszWant : "", sz) << c.pszLayout;
    }
    char sz[64];
    EXPECT_TRUE(OptionLayoutStoreName("Day.lay", sz, sizeof sz));
    EXPECT_STREQ("Day.VFS", sz);
    EXPECT_FALSE(OptionLayoutStoreName(".lay", sz, sizeof sz));
    struct Cut {
        const char* psz;
        const char* pszWant;
    } cuts[] = {{"IBM.US1", "IBM"}, {"IBM.US1.US1", "IBM"}, {"MSFT", "MSFT"}, {".US1", ".US1"}, {".XYZ.US1", ".XYZ.US1"},
                {"IBM.us1", "IBM"}, {"A.US1X", "A.US1X"}};
    for (const Cut& c : cuts) {
        snprintf(sz, sizeof sz, "%s", c.psz);
        CutHistorySuffix(sz, ".US1");
        EXPECT_STREQ(c.pszWant, sz) << c.psz;
    }
    OptionStoreRecordName("BRKA.B.US", -123, sz, sizeof sz);
    EXPECT_STREQ("BRKA.B.U-123.op", sz);
}

// Table settings files of the older naming move to their current names, unless "OPTIONS.OC1"
// is already there, which leaves the older ones where they are.
TEST(OptionLayoutFiles, OlderTableFilesMoveToTheirCurrentNames)
{
    kdtest::InstallDir dir;
    ASSERT_TRUE(dir.Write("Day.OC1", "calls") && dir.Write("Day.OP1", "puts") && dir.Write("Day.OS1", "strikes"));
    EXPECT_EQ(3, RenameOldOptionFiles("Day.lay"));
    EXPECT_EQ("calls", dir.Read("OPTIONS.OC1"));
    EXPECT_EQ("strikes", dir.Read("OPTIONS.OS1"));
    EXPECT_FALSE(dir.Exists("Day.OP1"));
    ASSERT_TRUE(dir.Write("Day.OC1", "older"));
    EXPECT_EQ(0, RenameOldOptionFiles("Day.lay"));
    EXPECT_EQ("older", dir.Read("Day.OC1"));
    EXPECT_EQ("calls", dir.Read("OPTIONS.OC1"));
}

// A leg's description is cut to its field, and a row that is neither a call nor a put gives none.
TEST(TradeStrategy, DescriptionCutAndSides)
{
    tdOptionRow r;
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%s", "XYZAB#");
    r.Strike = 12345.5f;
    r.lExpDate = 20271315;
    r.nSide = OPTION_ROW_PUT;
    memcpy(r.szExpType, "W", 2);
    TradeStrategyRec rec;
    ASSERT_EQ(1, BuildTradeStrategyRec(&rec, &r, "AVERYLONGUNDERLYINGNAME", "BO", 7));
    EXPECT_STREQ("AVERYLONGUNDERLYINGNAME MONTH ERROR 123", rec.szDescription) << "cut to 39 characters";
    EXPECT_EQ(7, rec.iAmount);
    r.nSide = 0;
    EXPECT_EQ(0, BuildTradeStrategyRec(&rec, &r, "XYZ", "BO", 7));
}

// The day count of a picked expiration: 30 days ahead 30, 180 days 181, 365 days 367, a past date 0.
TEST(OptionModelRows, ExpiryUnitsAhead)
{
    FILETIME now = {0, 0x01DB0000};
    auto ahead = [&](int nDays) {
        ULARGE_INTEGER u;
        u.LowPart = now.dwLowDateTime, u.HighPart = now.dwHighDateTime;
        u.QuadPart += (ULONGLONG)nDays * 86400ULL * 10000000ULL;
        FILETIME f = {u.LowPart, u.HighPart};
        return ExpiryUnitsAhead(f, now);
    };
    EXPECT_EQ(30, ahead(30));
    EXPECT_EQ(181, ahead(180));
    EXPECT_EQ(367, ahead(365));
    EXPECT_EQ(0, ahead(-3));
}

// The model input rows: "Int. Rate" 5 gives the call rows a rate of 0.05; "Custom" ticks the call
// volatility and 30 prices the calls at 30; "Apply to Both" copies the call inputs to the puts.
TEST_F(OptionWindow, ModelInputRows)
{
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    SetOptionHistVolSource([](HWND, int nPeriod, const char* pszSymbol) {
        return nPeriod == 21 && strcmp(pszSymbol, "IBM") == 0 ? 23.5f : -1.0f;
    });
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    int u = LoadChain();
    QBuf[u].fLast = 156, QBuf[u].fBid = 155.9f, QBuf[u].fAsk = 156.1f;
    NotifyRecordSubscribers(u);
    auto click = [&](int nId) {
        SendMessageA(hDlg_, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(hDlg_, nId));
    };
    // The underlying's historic volatility at the first pricing: the HVol column and the edits.
    OptionAnalysisTick(hHost_);
    SetOptionHistVolSource(nullptr);
    EXPECT_EQ(23.5f, Read<tdOptionRow>(0, 0).HVol);
    EXPECT_EQ(23.5f, Read<tdOptionRow>(1, 1).HVol);
    EXPECT_EQ("23.500", kdtest::Text(GetDlgItem(hDlg_, 6188)));
    SetDlgItemTextA(hDlg_, 6155, "5");
    CheckDlgButton(hDlg_, 6153, BST_CHECKED);
    click(6153);
    HWND hMode = GetDlgItem(hDlg_, 14162);
    SendMessageA(hMode, CB_SETCURSEL, 0, 0);
    SendMessageA(hDlg_, WM_COMMAND, MAKEWPARAM(14162, CBN_SELCHANGE), (LPARAM)hMode);
    EXPECT_TRUE(kdtest::Checked(GetDlgItem(hDlg_, 6154))) << "Custom ticks the volatility item";
    SetDlgItemTextA(hDlg_, 6156, "30");   // the edit's own change applies it
    OptionAnalysisTick(hHost_);
    tdOptionRow call = Read<tdOptionRow>(0, 0);
    EXPECT_NEAR(0.05f, call.Opm.Current.Rate, 1e-6);
    EXPECT_NEAR(30.0f, call.Opm.Current.Volatility, 1e-4);
    // Typing a letter into a numeric edit changes nothing.
    SendMessageA(GetDlgItem(hDlg_, 6156), WM_CHAR, 'x', 0);
    EXPECT_EQ("30", kdtest::Text(GetDlgItem(hDlg_, 6156)));

    // "Apply to Both" from the call row.
    click(6233);
    click(14159);
    EXPECT_TRUE(kdtest::Checked(GetDlgItem(hDlg_, 6183)));
    EXPECT_TRUE(kdtest::Checked(GetDlgItem(hDlg_, 6184)));
    EXPECT_EQ("30", kdtest::Text(GetDlgItem(hDlg_, 6188)));
    OptionAnalysisTick(hHost_);
    tdOptionRow put = Read<tdOptionRow>(1, 0);
    EXPECT_NEAR(0.05f, put.Opm.Current.Rate, 1e-6);
    EXPECT_NEAR(30.0f, put.Opm.Current.Volatility, 1e-4);
}

// Focuses a cell of one of the window's tables by its column's field id and sends the table's
// notification (a click 513, a double click 515) as the table sends it.
void NotifyCell(HWND hDlg, int nTable, int nRow, int nField, int nCode)
{
    tdWinTableRec* t = OptionAnalysisTable(hDlg, nTable);
    for (int c = 0; c < WtGet(t, WT_COL_COUNT, 0, nullptr); ++c)
        if (WtGet(t, WT_COL_FIELDID, c, nullptr) == nField) {
            tdWtCellPos pos = {0, nRow, c};
            WtSetCellPos(t, WT_CELL_FOCUS, &pos);
        }
    int nId = nTable == 0 ? IDC_OA_CALL_TABLE : nTable == 1 ? IDC_OA_PUT_TABLE : IDC_OA_STRIKE_TABLE;
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, nCode), (LPARAM)GetDlgItem(hDlg, nId));
}

// A click on a call or put cell: the cell is remembered (side by the column, its price, the
// quote's exchange, the row's delta), the order entry pane takes the option with that side's
// price, and with the options linked to a group the option goes to the group once, until another
// option is clicked.
TEST_F(OptionWindow, AClickFillsThePaneAndPublishesTheOptionToItsGroup)
{
    static std::vector<std::pair<std::string, char>> s_published;
    s_published.clear();
    auto pfnBroadcast = g_Host.pfnBroadcastGroupSymbol;
    auto pfnLinkSetup = g_Host.pfnShowLinkSetupDialog;
    g_Host.pfnBroadcastGroupSymbol = [](const char* psz, char c) { s_published.emplace_back(psz, c); };
    g_Host.pfnShowLinkSetupDialog = [](HWND) { return (int)'B'; };
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    int u = LoadChain();
    int nCall = LookupSymbolIndex("IBMAC#", 0);
    QBuf[nCall].fBid = 11.40f, QBuf[nCall].fAsk = 11.60f, QBuf[nCall].fLast = 11.50f;
    snprintf(QBuf[nCall].XChange, sizeof QBuf[nCall].XChange, "%s", "i");
    NotifyRecordSubscribers(nCall);
    QBuf[u].fLast = 160, QBuf[u].fBid = 159.95f, QBuf[u].fAsk = 160.05f;
    NotifyRecordSubscribers(u);
    OptionAnalysisTick(hHost_);
    OptionClickedCell c;
    EXPECT_FALSE(GetOptionClickedCell(hDlg_, &c)) << "no click yet";
    const struct {
        int nField, nSide;
        float fPrice;
    } cases[] = {{16016, 1, 11.40f}, {16020, 2, 11.60f}, {16012, 0, 11.50f}};
    COrderEntry* pPane = OptionAnalysisPane(hDlg_);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.nField);
        NotifyCell(hDlg_, 0, 0, k.nField, WTN_LBUTTONDOWN);
        ASSERT_TRUE(GetOptionClickedCell(hDlg_, &c));
        EXPECT_TRUE(c.bCall);
        EXPECT_EQ(0, c.nRow);
        EXPECT_EQ((uint32_t)k.nField, c.nField);
        EXPECT_EQ(k.nSide, c.nSide);
        EXPECT_EQ(k.fPrice, c.fPrice);
        EXPECT_STREQ("ISE", c.szExchange);
        EXPECT_STREQ("IBMAC#", c.szSymbol);
        EXPECT_EQ((float)Read<tdOptionRow>(0, 0).Opm.Delta, c.fDelta);
        EXPECT_GT(c.fDelta, 0.5f);
        if (pPane) {
            // The pane shows the option, or holds it until its lists are in.
            EXPECT_TRUE(pPane->symbolIndex == nCall || pPane->pendingSymbolIndex == nCall);
            if (pPane->symbolIndex != nCall) EXPECT_EQ(k.nSide, pPane->pendingPriceKind);
        }
    }
    EXPECT_TRUE(s_published.empty()) << "the options are linked to no group";
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_LINK_OPTIONS));
    NotifyCell(hDlg_, 0, 0, 16016, WTN_LBUTTONDOWN);
    NotifyCell(hDlg_, 0, 0, 16020, WTN_LBUTTONDOWN);
    ASSERT_EQ(1u, s_published.size()) << "the same option once";
    EXPECT_EQ("IBMAC#", s_published[0].first);
    EXPECT_EQ('B', s_published[0].second);
    NotifyCell(hDlg_, 1, 0, 16016, WTN_LBUTTONDOWN);
    ASSERT_TRUE(GetOptionClickedCell(hDlg_, &c));
    EXPECT_FALSE(c.bCall);
    ASSERT_EQ(2u, s_published.size());
    EXPECT_EQ("IBMMC#", s_published[1].first);
    NotifyCell(hDlg_, 0, 0, 16016, WTN_LBUTTONDOWN);
    EXPECT_EQ(3u, s_published.size()) << "back to the call: it differs from the last one published";
    // A click on the strike table remembers nothing.
    NotifyCell(hDlg_, 2, 1, 1068, WTN_LBUTTONDOWN);
    ASSERT_TRUE(GetOptionClickedCell(hDlg_, &c));
    EXPECT_TRUE(c.bCall);
    // With the symbol linked too, an underlying the trader enters goes to that group.
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_LINK_SYMBOL));
    SetDlgItemTextA(hDlg_, IDC_OA_SYMBOL_BOX, "msft");
    SendMessageA(hDlg_, WM_COMMAND, MAKEWPARAM(IDC_OA_SYMBOL_BOX, CBN_SELENDOK), (LPARAM)GetDlgItem(hDlg_, IDC_OA_SYMBOL_BOX));
    ASSERT_EQ(4u, s_published.size());
    EXPECT_EQ("MSFT", s_published[3].first);
    EXPECT_EQ('B', s_published[3].second);
    g_Host.pfnBroadcastGroupSymbol = pfnBroadcast;
    g_Host.pfnShowLinkSetupDialog = pfnLinkSetup;
}

// The colour schemes of "OAWColorScheme.cfg": the "OAW" section colours the option tables' cells
// of its fields, also after a quote rewrites the row and after the window state was written;
// "CQUOTE" colours the underlying's quote row.
TEST_F(OptionWindow, TheColourSchemesColourTheirFieldsCells)
{
    kdtest::InstallDir dir;
    ASSERT_TRUE(dir.Write("OAWColorScheme.cfg", "[OAW]\nBid,16016,1,2,3,4,5,6\n[CQUOTE]\nLast,16012,7,8,9,10,11,12\n"));
    static const char* s_pszLayout;
    s_pszLayout = "Day.lay";
    OptionLayoutHost host;
    host.pfnLayoutName = [] { return s_pszLayout; };
    SetOptionLayoutHost(&host);
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    LoadChain();
    auto cellText = [&](int nTable, int nRow, int nField) -> COLORREF {
        tdWinTableRec* t = OptionAnalysisTable(hDlg_, nTable);
        int nCol = WtFindColumn(t, nField, 0);
        if (nCol < 0) return CLR_INVALID;
        std::vector<unsigned char> ab((size_t)WtGet(t, WT_COL_COUNT, 0, nullptr));
        if (WtGetRowCellColors(t, 0, nRow, ab.data(), (int)ab.size()) != (int)ab.size()) return CLR_INVALID;
        return (COLORREF)WtGetColorIndexColor(t, ab[(size_t)nCol], 0);
    };
    EXPECT_EQ(RGB(1, 2, 3), cellText(0, 0, 16016));
    EXPECT_EQ(RGB(1, 2, 3), cellText(1, 3, 16016));
    EXPECT_NE(RGB(1, 2, 3), cellText(0, 0, 16020)) << "a field the scheme does not name";
    EXPECT_EQ(RGB(7, 8, 9), cellText(3, 0, 16012));
    int nCall = LookupSymbolIndex("IBMAE#", 0);
    QBuf[nCall].fBid = 2.5f;
    NotifyRecordSubscribers(nCall);
    EXPECT_EQ(RGB(1, 2, 3), cellText(0, 1, 16016));
    SendMessageA(hHost_, 5096, 0, 0);
    EXPECT_EQ(RGB(1, 2, 3), cellText(0, 0, 16016)) << "the scheme back after the save";
    char szTables[MAX_PATH];
    ASSERT_TRUE(OptionLayoutFileName("OAWWT", "Day.lay", (uint32_t)(uintptr_t)hHost_, szTables, sizeof szTables));
    EXPECT_TRUE(dir.Exists(szTables));
    SetOptionLayoutHost(nullptr);
}

// A window restored from a desktop layout: its record in the layout's store gives its colours,
// its own page file its choices ("ST ON"); a later 5010 reads the user's defaults ("ST OFF").
TEST_F(OptionWindow, ARestoredWindowReadsItsRecordAndLaterTheDefaults)
{
    kdtest::InstallDir dir;
    static int s_nNumber;
    static bool s_bRestoring;
    s_nNumber = 0, s_bRestoring = false;
    OptionLayoutHost host;
    host.pfnViewState = [](HWND, int* pn, char* psz, size_t cch) {
        *pn = s_nNumber;
        snprintf(psz, cch, "%s", "IBM");
        return true;
    };
    host.pfnRestoring = [] { return s_bRestoring; };
    host.pfnLayoutName = [] { return "Day.lay"; };
    host.pfnSaved = [](HWND, int n, const char*) { s_nNumber = n; };
    SetOptionLayoutHost(&host);
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_SET_DEFAULT));   // "ST OFF" as the user's default
    SendMessageA(hDlg_, WM_COMMAND, IDC_OA_ST_TOGGLE, 0);
    SendMessageA(hHost_, 5096, 0, 0);
    ASSERT_EQ((int)(uintptr_t)hHost_, s_nNumber);
    char szRecord[64];
    OptionStoreRecordName("IBM", s_nNumber, szRecord, sizeof szRecord);
    tdViewParamsRec params;
    TradeDefaults td;
    TradeDefaultsInit(&td);
    ASSERT_EQ(2, ReadOptionStoreRecord(dir.File("Day.VFS").c_str(), szRecord, &params, &td)) << "the block and the trade defaults";
    EXPECT_EQ(kPageColorsVersion, params.wVersion);
    // The record's colours made distinct.
    params.aText[7] = RGB(1, 2, 3);
    ASSERT_TRUE(WriteOptionStoreRecord(dir.File("Day.VFS").c_str(), szRecord, params, &td));

    s_bRestoring = true;
    HWND hHost2 = MakeHost();
    HWND hDlg2 = AttachOptionAnalysisPage(hHost2, "IBM");
    ASSERT_NE(nullptr, hDlg2);
    EXPECT_EQ("ST ON", kdtest::Text(GetDlgItem(hDlg2, IDC_OA_ST_TOGGLE))) << "its own page file";
    SendMessageA(hHost2, 5010, 0, 0);
    EXPECT_EQ("ST OFF", kdtest::Text(GetDlgItem(hDlg2, IDC_OA_ST_TOGGLE))) << "5010: the user's defaults";
    SendMessageA(hHost2, 5010, 0, 0);
    EXPECT_EQ("ST OFF", kdtest::Text(GetDlgItem(hDlg2, IDC_OA_ST_TOGGLE)));
    DestroyWindow(hHost2);

    // Without its page files and the user's defaults the record's colours stand.
    char szPage[MAX_PATH];
    ASSERT_TRUE(OptionLayoutFileName("OAW", "Day.lay", (uint32_t)s_nNumber, szPage, sizeof szPage));
    ASSERT_TRUE(DeleteFileA(szPage));
    ASSERT_TRUE(DeleteFileA("OpPage.def"));
    HWND hHost3 = MakeHost();
    HWND hDlg3 = AttachOptionAnalysisPage(hHost3, "IBM");
    ASSERT_NE(nullptr, hDlg3);
    EXPECT_EQ(RGB(1, 2, 3), (COLORREF)WtGetColorIndexColor(OptionAnalysisTable(hDlg3, 0), 7, 0));
    DestroyWindow(hHost3);
    // A window the user opens keeps the built-in colours.
    s_bRestoring = false;
    HWND hHost4 = MakeHost();
    HWND hDlg4 = AttachOptionAnalysisPage(hHost4, "IBM");
    ASSERT_NE(nullptr, hDlg4);
    EXPECT_NE(RGB(1, 2, 3), (COLORREF)WtGetColorIndexColor(OptionAnalysisTable(hDlg4, 0), 7, 0));
    DestroyWindow(hHost4);
    SetOptionLayoutHost(nullptr);
}

// The store record read back: missing store or record, a record shorter than the block, a block
// without trade defaults, and the whole record.
TEST(OptionLayoutFiles, TheStoreRecordReadBack)
{
    kdtest::InstallDir dir;
    tdViewParamsRec p;
    memset(&p, 0, sizeof p);
    p.aText[3] = RGB(9, 8, 7);
    TradeDefaults td;
    TradeDefaultsInit(&td);
    tdViewParamsRec back;
    memset(&back, 0, sizeof back);
    EXPECT_EQ(0, ReadOptionStoreRecord("Day.VFS", "IBM1.op", &back, &td)) << "no store";
    ASSERT_TRUE(WriteOptionStoreRecord("Day.VFS", "IBM1.op", p, &td));
    EXPECT_EQ(0, ReadOptionStoreRecord("Day.VFS", "IBM2.op", &back, &td)) << "no record";
    EXPECT_EQ(0u, back.aText[3]);
    EXPECT_EQ(2, ReadOptionStoreRecord("Day.VFS", "IBM1.op", &back, &td));
    EXPECT_EQ(RGB(9, 8, 7), back.aText[3]);
    VfmFile* f = VfmOpen("Day.VFS");
    ASSERT_TRUE(f);
    VfmRecord* r = VfmOpenRecord(f, "SHORT1.op", VFM_OPEN_CREATE);
    ASSERT_TRUE(r && r != VFM_NO_RECORD);
    VfmWrite(r, &p, 100);
    VfmCloseRecord(r);
    r = VfmOpenRecord(f, "BLOCK1.op", VFM_OPEN_CREATE);
    ASSERT_TRUE(r && r != VFM_NO_RECORD);
    tdViewParamsRec alone = p;
    alone.wVersion = kPageColorsVersion;
    VfmWrite(r, &alone, sizeof alone);
    VfmCloseRecord(r);
    VfmClose(f);
    memset(&back, 0, sizeof back);
    EXPECT_EQ(0, ReadOptionStoreRecord("Day.VFS", "SHORT1.op", &back, &td));
    EXPECT_EQ(0u, back.aText[3]) << "nothing taken from a short record";
    EXPECT_EQ(1, ReadOptionStoreRecord("Day.VFS", "BLOCK1.op", &back, &td));
    EXPECT_EQ(RGB(9, 8, 7), back.aText[3]);
}

// Default table files of the older kind: a strike file and a quote file that are no settings
// blocks are read as table layouts (the saved column shown at its width, the others hidden); the
// older strike layout puts the tables' options and the at-the-money marking back to their defaults.
TEST_F(OptionWindow, OlderTableLayoutsAsTheDefaultTables)
{
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    EXPECT_TRUE(DoOptionAnalysisCommand(hDlg_, OA_CMD_SET_DEFAULT));
    // A caption of the older layouts that names a column of each table.
    auto captionOf = [&](tdWinTableRec* t, int* pnField) -> std::string {
        for (int i = 0; i < ColumnCaptionCount(); ++i) {
            const char* psz = ColumnCaptionAt(i, pnField);
            if (psz && WtFindColumn(t, *pnField, 0) >= 0) return psz;
        }
        return "";
    };
    int nStrikeField = 0, nQuoteField = 0;
    std::string strike = captionOf(OptionAnalysisTable(hDlg_, 2), &nStrikeField);
    std::string quote = captionOf(OptionAnalysisTable(hDlg_, 3), &nQuoteField);
    ASSERT_FALSE(strike.empty());
    ASSERT_FALSE(quote.empty());
    ASSERT_TRUE(dir.Write("OPTIONS.OS1", "Captions," + strike + "\r\nX\r\nWidths,41\r\nFlags,0\r\n"));
    ASSERT_TRUE(dir.Write("OPTCQT.OC1", "Captions," + quote + "\r\nX\r\nWidths,37\r\nFlags,0\r\n"));
    HWND hHost2 = MakeHost();
    HWND hDlg2 = AttachOptionAnalysisPage(hHost2, "IBM");
    ASSERT_NE(nullptr, hDlg2);
    tdWinTableRec* strikes = OptionAnalysisTable(hDlg2, 2);
    tdWinTableRec* quotes = OptionAnalysisTable(hDlg2, 3);
    EXPECT_EQ(82, WtGet(strikes, WT_COL_WIDTH, WtFindColumn(strikes, nStrikeField, 0), nullptr));
    EXPECT_EQ(74, WtGet(quotes, WT_COL_WIDTH, WtFindColumn(quotes, nQuoteField, 0), nullptr));
    int nOptions = WtGet(OptionAnalysisTable(hDlg2, 0), WT_TBL_OPTIONS, 0, nullptr);
    EXPECT_EQ(452 | WT_OPT_HIGHLIGHT, nOptions | WT_OPT_HIGHLIGHT);
    EXPECT_EQ(0, nOptions & 0x20) << "no at-the-money marking";
    DestroyWindow(hHost2);
}

// The strike table's volatility column: the model's ("Volatility") without the analytics right,
// the library's fitted one ("Fitted Volatility") in its place once the window prices through the
// library, and back; each time the settings are read (5010).
TEST_F(OptionWindow, TheStrikeVolatilityColumnFollowsTheAnalyticsLibrary)
{
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    tdWinTableRec* k = OptionAnalysisTable(hDlg_, 2);
    auto shown = [&](int nField) {
        int c = WtFindColumn(k, nField, 0);
        return c >= 0 && !(WtGet(k, WT_COL_FLAGS, c, nullptr) & WT_CF_HIDDEN);
    };
    EXPECT_TRUE(shown(16088));
    EXPECT_FALSE(shown(16089));
    ASSERT_TRUE(g_bKdOptionActive) << "the window has a library instance";
    SetOptionAnalyticsPermitted(true);
    SendMessageA(hHost_, 5010, 0, 0);
    EXPECT_FALSE(shown(16088));
    EXPECT_TRUE(shown(16089));
    SetOptionAnalyticsPermitted(false);
    SendMessageA(hHost_, 5010, 0, 0);
    EXPECT_TRUE(shown(16088));
    EXPECT_FALSE(shown(16089));
}

// Two calls and two puts of one expiration, strike and root (an adjusted series beside the
// standard one): each call keeps a row of its own, and each put joins the call listed one letter
// apart from it.
TEST_F(OptionWindow, TwoOptionsOfOneStrikeAndRootBothKeepTheirRows)
{
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    int u = StartChain("IBM");
    Pump(52, Group52(u, 2701, "R   "));
    Pump(55, Series55(u, 2701, "R   ", "IBMAC#", 20270115, 150, 'C'));
    Pump(55, Series55(u, 2701, "R   ", "IBMAX#", 20270115, 150, 'C'));
    Pump(55, Series55(u, 2701, "R   ", "IBMMX#", 20270115, 150, 'P'));
    Pump(55, Series55(u, 2701, "R   ", "IBMMC#", 20270115, 150, 'P'));
    EndChain(u);
    ASSERT_EQ(2, Rows(0));
    ASSERT_EQ(2, Rows(1));
    ASSERT_EQ(2, Rows(2));
    std::set<std::string> pairs;
    for (int i = 0; i < 2; i++) {
        tdOptionRow call = Read<tdOptionRow>(0, i), put = Read<tdOptionRow>(1, i);
        EXPECT_EQ(150.0f, Read<tdStrikeRow>(2, i).Strike);
        pairs.insert(std::string(call.szSymbol) + "/" + put.szSymbol);
    }
    EXPECT_EQ((std::set<std::string>{"IBMAC#/IBMMC#", "IBMAX#/IBMMX#"}), pairs);
}

TEST(OptionRows, CountCharDiffs)
{
    EXPECT_EQ(0, CountCharDiffs("IBMAC#", "IBMAC#"));
    EXPECT_EQ(1, CountCharDiffs("IBMAC#", "IBMMC#"));
    EXPECT_EQ(2, CountCharDiffs("IBMAC#", "IBMMX#"));
    EXPECT_EQ(1, CountCharDiffs("IBMAC", "IBMAC#"));
    EXPECT_EQ(3, CountCharDiffs("", "IBM"));
    EXPECT_EQ(-1, CountCharDiffs(nullptr, "IBM"));
}

// The caption: the window's own name until the underlying's full name came with a quote, then
// both; priced by the analytics library, an underlying without its dividend data is "XDIV".
TEST_F(OptionWindow, TheCaptionCarriesTheFullNameAndXdiv)
{
    kdtest::InstallDir dir;
    RegisterOrderEntryPaneClass(GetModuleHandleA(nullptr));
    hDlg_ = AttachOptionAnalysisPage(hHost_, "IBM");
    ASSERT_NE(nullptr, hDlg_);
    auto caption = [&] {
        char sz[128] = "";
        GetWindowTextA(hHost_, sz, sizeof sz);
        return std::string(sz);
    };
    EXPECT_EQ("Option Analysis Window", caption());
    int u = LoadChain();
    ASSERT_TRUE(QExt);
    char szSaved[sizeof QExt->szCompanyName];
    memcpy(szSaved, QExt[u].szCompanyName, sizeof szSaved);
    const uint8_t cDone = QBuf[u].cOptionDataDone;
    snprintf(QExt[u].szCompanyName, sizeof QExt[u].szCompanyName, "%s", "Intl Business Machines");
    QBuf[u].fLast = 160;
    NotifyRecordSubscribers(u);
    EXPECT_EQ("Option Analysis Window - Intl Business Machines", caption());
    RecalcOptionTables(hDlg_, 3, -1);
    EXPECT_EQ("Option Analysis Window - Intl Business Machines", caption()) << "the model's pricing";
    ASSERT_TRUE(g_bKdOptionActive);
    SetOptionAnalyticsPermitted(true);
    QBuf[u].cOptionDataDone = 0;
    RecalcOptionTables(hDlg_, 3, -1);
    EXPECT_EQ("Option Analysis Window - Intl Business Machines - XDIV", caption());
    QBuf[u].cOptionDataDone = OPTD_DATA2;
    RecalcOptionTables(hDlg_, 3, -1);
    EXPECT_EQ("Option Analysis Window - Intl Business Machines", caption());
    SetOptionAnalyticsPermitted(false);
    QBuf[u].cOptionDataDone = cDone;
    memcpy(QExt[u].szCompanyName, szSaved, sizeof szSaved);
}

} // namespace
