// The Spindrel window's option chain and underlying panes over the feed core: a chain arrives as
// the quote pump hands it (51, 52, 55, 56), a strategy set on the window loads it, quotes move
// the rows, the 64th tick prices them, the strike bar and the settings strip drive the reloads,
// and a double-clicked Bid becomes a listed leg.
#include "feed/FeedFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include "OptionChainPane.h"
#include "SpindrelTestUtil.h"
#include "SpindrelViewHost.h"
#include "SpindrelWnd.h"
#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradeStrategyWnd.h"
#include "UnderlyingPanes.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "defaults/ProfileSetup.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "options/StrikeBar.h"
#include "spindrel_ids.h"
#include "toolkit/DragDrop.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// The feed's window notices delivered as the program's host delivers them.
struct SendingHost : RecordingHost {
    intptr_t SendWindowMessage(uintptr_t h, int m, int w, int l) override
    {
        return (intptr_t)SendMessageA((HWND)h, (UINT)m, (WPARAM)w, (LPARAM)l);
    }
};

std::string Today(int nDaysAhead)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER u = {{ft.dwLowDateTime, ft.dwHighDateTime}};
    u.QuadPart += (ULONGLONG)nDaysAhead * 864000000000ULL;
    ft = {u.LowPart, u.HighPart};
    FileTimeToSystemTime(&ft, &st);
    char sz[16];
    snprintf(sz, sizeof sz, "%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
    return sz;
}

// The pane menus' tracker for the tests: the items' texts kept, the command chosen answered.
std::vector<std::string> s_menuItems;
int s_nMenuChoice = 0;
int RecordMenu(HMENU hMenu, HWND, POINT)
{
    s_menuItems.clear();
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char sz[80] = "";
        GetMenuStringA(hMenu, (UINT)i, sz, sizeof sz, MF_BYPOSITION);
        s_menuItems.push_back(sz);
    }
    return s_nMenuChoice;
}
bool HasItem(const char* psz)
{
    for (const std::string& x : s_menuItems)
        if (x == psz)
            return true;
    return false;
}
// Sets a cell of a table as its focus cell by the column's field id.
void FocusCell(tdWinTableRec* t, int nRow, int nField)
{
    tdWtCellPos pos = {0, nRow, WtFindColumn(t, nField, 0)};
    ASSERT_GE(pos.col, 0) << nField;
    ASSERT_GE(WtSetCellPos(t, WT_CELL_FOCUS, &pos), 0) << nField;
}

int s_nResourceErrors = 0;

class ChainPane : public FeedTest {
protected:
    static void SetUpTestSuite()
    {
        vwInitViews(GetModuleHandleA(nullptr));
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_DATE_CLASSES};
        InitCommonControlsEx(&icc);
        WtRegisterClasses(GetModuleHandleA(nullptr));
    }
    void SetUp() override
    {
        FeedTest::SetUp();
        SetFeedHost(&host_);
        UseProgramViewHost();
        // A resource error is noted (a box would stop the test) and fails it.
        s_nResourceErrors = 0;
        g_Host.pfnShowResourceError = [](HWND, int, int) { ++s_nResourceErrors; };
        h_ = OpenSpindrelWnd(nullptr);
        EXPECT_EQ(0, s_nResourceErrors);
        ASSERT_NE(nullptr, h_);
        w_ = CSpindrelWnd::FromWindow(h_);
        ASSERT_NE(nullptr, w_);
        ASSERT_NE(nullptr, View().Calls());
    }
    void TearDown() override
    {
        if (h_ && IsWindow(h_))
            DestroyWindow(h_);
        g_bStressMode = false;
        g_Host.pfnShowResourceError = nullptr;
        SetFeedHost(nullptr);
        FeedTest::TearDown();
    }
    COptionChainPane& Pane() { return w_->ChainPane(); }
    COptionChainView& View() { return w_->ChainPane().View(); }
    tdWinTableRec* Table(int n) { return n == 0 ? View().Calls() : n == 1 ? View().Puts() : View().Strikes(); }
    int Rows(int n) { return WtGet(Table(n), WT_ROW_COUNT, 0, nullptr); }
    template <typename Row> Row Read(int nTable, int i)
    {
        Row r;
        memset(&r, 0, sizeof r);
        EXPECT_GE(WtDo(Table(nTable), WT_ROW_READAT, i, &r), 0);
        return r;
    }
    std::string BarText() { return Text(View().StrikeBarWindow()); }
    // IBM's chain: an expiration today (a call and a put at 150 and 170), the next (two standard
    // strikes and a 155 that is not standard), a weekly one; the underlying quoted at 160.
    int LoadChain()
    {
        int u = Add("IBM");
        EXPECT_GT(u, 0);
        QBuf[u].fLast = 160, QBuf[u].fBid = 159.95f, QBuf[u].fAsk = 160.05f, QBuf[u].fPrev = 159;
        const int nToday = atoi(Today(0).c_str()), nNext = atoi(Today(30).c_str()), nWeek = atoi(Today(40).c_str());
        Body start(28);
        start.Text(2, "IBM").I32(24, u);
        Pump(51, start.b);
        Pump(52, Group52(u, 1, "R   "));
        Pump(52, Group52(u, 2, "R   "));
        Pump(52, Group52(u, 3, "W   "));
        Pump(55, Series55(u, 1, "R   ", "IBMAC#", nToday, 150, 'C'));
        Pump(55, Series55(u, 1, "R   ", "IBMMC#", nToday, 150, 'P'));
        Pump(55, Series55(u, 1, "R   ", "IBMMG#", nToday, 170, 'P'));
        Pump(55, Series55(u, 1, "R   ", "IBMAG#", nToday, 170, 'C'));
        Pump(55, Series55(u, 2, "R   ", "IBMBC#", nNext, 150, 'C'));
        Pump(55, Series55(u, 2, "R   ", "IBMNC#", nNext, 150, 'P'));
        Pump(55, Series55(u, 2, "RN  ", "IBMBD#", nNext, 155, 'C'));
        Pump(55, Series55(u, 2, "RN  ", "IBMND#", nNext, 155, 'P'));
        Pump(55, Series55(u, 2, "R   ", "IBMBE#", nNext, 160, 'X'));
        Pump(55, Series55(u, 3, "W   ", "IBMCC#", nWeek, 150, 'C'));
        Body done(40);
        done.Text(24, "0").I32(36, u);
        Pump(56, done.b);
        return u;
    }
    void SetUnderlying(int u)
    {
        StrategyRec s;
        InitStrategyRec(&s);
        s.symbolIndex = u;
        snprintf(s.UnderlySym, sizeof s.UnderlySym, "IBM");
        s.ExpChecks = 15;
        w_->SetStrategy(nullptr, &s);
    }
    // The legs the chain hands the window (1732) from now on, as the target window gets them.
    std::vector<TradeStrategyRec>& RecordLegs(HWND hTarget)
    {
        static std::vector<TradeStrategyRec> s_legs;
        s_legs.clear();
        w_->SubscribeTicketEventWrap(TE_LEG_FROM_CHAIN, hTarget, [](HWND, UINT, WPARAM, LPARAM l) -> LRESULT {
            auto* e = reinterpret_cast<const PaneEventRec*>(l);
            if (e && e->nData)
                s_legs.push_back(*reinterpret_cast<const TradeStrategyRec*>(e->nData));
            return 0;
        }, 0, 0);
        return s_legs;
    }
    void Quote(const char* pszSymbol, float fBid, float fAsk, char cBidRegion = 0)
    {
        int n = LookupSymbolIndex(pszSymbol, 0);
        ASSERT_GT(n, 0) << pszSymbol;
        QBuf[n].fBid = fBid, QBuf[n].fAsk = fAsk, QBuf[n].fLast = (fBid + fAsk) / 2;
        QBuf[n].fBidsize = 250, QBuf[n].fAsksize = 999, QBuf[n].cBidRegion = cBidRegion;
        NotifyRecordSubscribers(n);
    }

    SendingHost host_;
    HWND h_ = nullptr;
    CSpindrelWnd* w_ = nullptr;
};

} // namespace

TEST_F(ChainPane, TheUnderlyingTypedFillsTheChainThatMovesAndPrices)
{
    int u = LoadChain();
    // The symbol pane: the typed symbol, Enter, a strategy for it on the window.
    HWND hCombo = GetDlgItem(w_->SymbolPane().Window(), IDC_UNDERLYING_COMBO);
    SetWindowTextA(hCombo, "ibm");
    HWND hEdit = FindWindowExA(hCombo, nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, hEdit);
    SendMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(u, Pane().Underlying());
    EXPECT_EQ(0, SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"IBM"));
    EXPECT_EQ("160.00", Text(GetDlgItem(w_->SymbolPane().Window(), IDC_UNDERLYING_PRICE)));
    // The underlying's quote row.
    auto* q = static_cast<CUnderlyingQuotePane*>(w_->m_pQuotePane);
    EXPECT_STREQ("UnderlyingQuote.cfg", q->SettingsFile());
    EXPECT_EQ(1, WtGet(q->Table(), WT_ROW_COUNT, 0, nullptr));

    // The first expiration of the filter's kinds: its rows alone, a call and a put one letter
    // apart in one row; the bar lists every expiration.
    EXPECT_EQ("All " + Today(0) + " " + Today(30) + " " + Today(40) + " ST OFF", BarText());
    ASSERT_EQ(2, Rows(0));
    ASSERT_EQ(2, Rows(1));
    ASSERT_EQ(2, Rows(2));
    EXPECT_STREQ("IBMAC#", Read<tdOptionRow>(0, 0).szSymbol);
    EXPECT_STREQ("IBMMC#", Read<tdOptionRow>(1, 0).szSymbol);
    EXPECT_STREQ("IBMMG#", Read<tdOptionRow>(1, 1).szSymbol) << "the put came first, its call joined it";
    EXPECT_STREQ("IBMAG#", Read<tdOptionRow>(0, 1).szSymbol);
    tdStrikeRow s0 = Read<tdStrikeRow>(2, 0);
    EXPECT_STREQ("IBM", s0.Root);
    EXPECT_EQ(2, s0.lNumStrikes);
    EXPECT_EQ(0, s0.lExpiry);

    // A quote moves its own row and its strike row (sizes in contracts, the conversion and
    // reversal columns); the row's own index counts, not the key's low word.
    Quote("IBMAC#", 11.4f, 11.6f, 'p');
    Quote("IBMMC#", 0.7f, 0.8f);
    tdOptionRow c = Read<tdOptionRow>(0, 0);
    EXPECT_FLOAT_EQ(11.4f, c.fBid);
    EXPECT_STREQ("   2x9", c.BidxAsk);
    tdStrikeRow s = Read<tdStrikeRow>(2, 0);
    EXPECT_NEAR(11.6 - 0.7, s.fCRBid, 1e-4);
    EXPECT_NEAR(-(11.6 - 0.7) - 150, s.fRevArb, 1e-4);
    int nPhys = WtDo(Table(0), WT_ROW_READAT, 0, &c);
    c.fBid = 0;
    WtDo(Table(0), WT_ROW_WRITE, nPhys, &c);
    SendMessageA(Pane().Window(), 0x7FFF, nPhys, CHAIN_KEY_OPTION + 0x1234);
    EXPECT_FLOAT_EQ(11.4f, Read<tdOptionRow>(0, 0).fBid) << "filled from its own option";
    std::vector<unsigned char> colors((size_t)WtGet(Table(0), WT_COL_COUNT, 0, nullptr));
    ASSERT_GT(WtGetRowCellColors(Table(0), 0, nPhys, colors.data(), (int)colors.size()), 0);
    EXPECT_EQ(9, colors[WtFindColumn(Table(0), CHAIN_FLD_BID, 0)]) << "'p' colours the Bid";
    EXPECT_EQ(13, colors[WtFindColumn(Table(0), CHAIN_FLD_STRIKE, 0)]) << "bid below ask";

    // The 64th tick prices the chain: on the expiration day no model, deltas by moneyness.
    for (int i = 0; i < 64; ++i)
        Pane().ChainPaneTimer();
    EXPECT_EQ(1.0, Read<tdOptionRow>(0, 0).Opm.Delta) << "a call below the underlying";
    EXPECT_EQ(-1.0, Read<tdOptionRow>(1, 1).Opm.Delta) << "a put above it";
    EXPECT_EQ(0.0, Read<tdOptionRow>(1, 0).Opm.Delta) << "a put below it";
    // The underlying's bid up 0.10: the base moves with it.
    s = Read<tdStrikeRow>(2, 0);
    QBuf[u].fBid += 0.10f;
    Pane().RebaseConvRev();
    tdStrikeRow t = Read<tdStrikeRow>(2, 0);
    EXPECT_NEAR(s.fCRBid - 0.10, t.fCRBid, 1e-4);
    EXPECT_NEAR(s.fRevArb + 0.10, t.fRevArb, 1e-4);

    // The next expiration from the bar, every kind of its series but the 'X'; then ST: the
    // unmarked 155 goes, and the chosen expiration is reloaded.
    SendMessageA(View().Window(), WM_COMMAND, CHAIN_BAR_FIRST + 1, 0);
    EXPECT_EQ(2, Rows(0));
    EXPECT_EQ(atoi(Today(30).c_str()), Read<tdStrikeRow>(2, 1).lExpDate);
    StrikeBarItem* st = FindStrikeBarItem(StrikeBarOf(View().StrikeBarWindow()), CHAIN_BAR_ST);
    ASSERT_NE(nullptr, st);
    ToggleStrikeBarItem(st);
    SendMessageA(View().Window(), WM_COMMAND, CHAIN_BAR_ST, 0);
    EXPECT_TRUE(View().StOn());
    EXPECT_EQ(1, Rows(0));
    EXPECT_EQ(150, Read<tdStrikeRow>(2, 0).Strike);
    EXPECT_EQ("All " + Today(0) + " " + Today(30) + " " + Today(40) + " ST ON", BarText());
    // "All": every expiration with ST on.
    SendMessageA(View().Window(), WM_COMMAND, CHAIN_BAR_ALL, 0);
    EXPECT_EQ(4, Rows(2));
}

TEST_F(ChainPane, SettingsFiltersAndTheLegsOfTheTables)
{
    int u = LoadChain();
    SetUnderlying(u);
    HWND v = View().Window();
    // Int. Rate off: every row at one per cent; on with 5: 0.05.
    SetDlgItemTextA(v, IDC_CHAIN_RATE, "5");
    CheckDlgButton(v, IDC_CHAIN_RATE_BOX, BST_CHECKED);
    SendMessageA(v, WM_COMMAND, IDC_CHAIN_RATE_BOX, 0);
    EXPECT_FLOAT_EQ(0.05f, Read<tdOptionRow>(0, 0).Opm.Current.Rate);
    CheckDlgButton(v, IDC_CHAIN_RATE_BOX, BST_UNCHECKED);
    SendMessageA(v, WM_COMMAND, IDC_CHAIN_RATE_BOX, 0);
    EXPECT_FLOAT_EQ(0.01f, Read<tdOptionRow>(1, 1).Opm.Current.Rate);
    // "Historic" turns the Volatility box off, the typed value stays.
    CheckDlgButton(v, IDC_CHAIN_VOL_BOX, BST_CHECKED);
    SendMessageA(v, WM_COMMAND, IDC_CHAIN_VOL_BOX, 0);
    SetDlgItemTextA(v, IDC_CHAIN_VOLATILITY, "33");
    SendDlgItemMessageA(v, IDC_CHAIN_VOL_SOURCE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"Historic");
    SendMessageA(v, WM_COMMAND, MAKEWPARAM(IDC_CHAIN_VOL_SOURCE, CBN_SELCHANGE), 0);
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(v, IDC_CHAIN_VOL_BOX));
    EXPECT_EQ("33", Text(GetDlgItem(v, IDC_CHAIN_VOLATILITY)));
    // Display Theoreticals shows the strip and keeps the state.
    SendMessageA(v, WM_COMMAND, 2001, 0);
    EXPECT_TRUE(Pane().GetChainDisplayTheoreticals());
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(v, IDC_CHAIN_PRICE)));
    EXPECT_EQ("160", Text(GetDlgItem(v, IDC_CHAIN_PRICE)).substr(0, 3));
    // All three filters off: only the expirations of other kinds stay (none here).
    for (int nId : {IDC_CHAIN_FILTER_W, IDC_CHAIN_FILTER_Q, IDC_CHAIN_FILTER_R}) {
        CheckDlgButton(v, nId, BST_UNCHECKED);
        SendMessageA(v, WM_COMMAND, nId, 0);
    }
    EXPECT_EQ(0, View().ExpiryFilterBits() & 7);
    EXPECT_EQ("All ST OFF", BarText());
    CheckDlgButton(v, IDC_CHAIN_FILTER_W, BST_CHECKED);
    SendMessageA(v, WM_COMMAND, IDC_CHAIN_FILTER_W, 0);
    EXPECT_EQ("All " + Today(40) + " ST OFF", BarText());

    // A double click on a call's Bid: the leg "Sell to Open" to the window (1732), for its legs.
    std::vector<TradeStrategyRec>& s_legs = RecordLegs(v);
    Quote("IBMAC#", 11.4f, 11.6f);
    tdWinTableRec* t = Table(0);
    tdOptionRow r;
    int nPhys = WtDo(t, WT_ROW_READAT, 0, &r);
    t->eventCell = {0, nPhys, WtFindColumn(t, CHAIN_FLD_BID, 0)};
    SendMessageA(v, WM_COMMAND, MAKEWPARAM(IDC_CHAIN_CALL_TABLE, WTN_LBUTTONDBLCLK), (LPARAM)GetDlgItem(v, IDC_CHAIN_CALL_TABLE));
    ASSERT_EQ(1u, s_legs.size());
    EXPECT_STREQ("Sell to Open", s_legs[0].szSide);
    EXPECT_STREQ("IBMAC#", s_legs[0].szSymbol);
    EXPECT_STREQ("IBM", s_legs[0].szRoot);
    EXPECT_FLOAT_EQ(11.4f, s_legs[0].fBid);
    char szLabel[16];
    snprintf(szLabel, sizeof szLabel, "IBM %s", Read<tdStrikeRow>(2, 0).YM);
    EXPECT_EQ(0, strncmp(s_legs[0].szDescription, szLabel, strlen(szLabel))) << s_legs[0].szDescription;
    // On the Last column the side stays empty.
    t->eventCell.col = WtFindColumn(t, CHAIN_FLD_LAST, 0);
    SendMessageA(v, WM_COMMAND, MAKEWPARAM(IDC_CHAIN_CALL_TABLE, WTN_LBUTTONDBLCLK), (LPARAM)GetDlgItem(v, IDC_CHAIN_CALL_TABLE));
    ASSERT_EQ(2u, s_legs.size());
    EXPECT_STREQ("", s_legs[1].szSide);

    // Saving the layouts writes the three table files in "Save".
    PaneEventRec e = {h_, 14415, TE_SAVE_SETTINGS, 460, 0};
    SendMessageA(h_, UM_SPREADCMD, TE_SAVE_SETTINGS, (LPARAM)&e);
    for (const char* f : {"Save\\OptionCall.cfg", "Save\\OptionStrike.cfg", "Save\\OptionPut.cfg", "Save\\UnderlyingQuote.cfg"})
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(f)) << f;
}

TEST_F(ChainPane, RowAndExpirationLimitsAndMessagesWithoutData)
{
    int u = LoadChain();
    SetUnderlying(u);
    // The 50th expiration and later take ids from 14154: ST keeps 14153, and they take no clicks.
    SendPaneMsg(&Pane(), CPM_RESET, 0, 1);
    for (int i = 0; i < 52; ++i) {
        ChainExpiration x = {20300101 + i, i, {'R', 0, 0, 0}};
        SendPaneMsg(&Pane(), CPM_ADD_EXPIRATION, 0, reinterpret_cast<intptr_t>(&x));
    }
    SendPaneMsg(&Pane(), CPM_LOAD_DONE, 1, 0);
    StrikeBarData* d = StrikeBarOf(View().StrikeBarWindow());
    ASSERT_NE(nullptr, FindStrikeBarItem(d, CHAIN_BAR_ST));
    EXPECT_STREQ("ST OFF", FindStrikeBarItem(d, CHAIN_BAR_ST)->szText);
    ASSERT_NE(nullptr, FindStrikeBarItem(d, CHAIN_BAR_LATE_FIRST));
    EXPECT_EQ(20300101 + 49, FindStrikeBarItem(d, CHAIN_BAR_LATE_FIRST)->nValue);
    EXPECT_EQ(20300101 + 48, FindStrikeBarItem(d, CHAIN_BAR_ST - 1)->nValue);
    const int nRows = Rows(0);
    SendMessageA(View().Window(), WM_COMMAND, CHAIN_BAR_LATE_FIRST, 0);
    EXPECT_FALSE(View().StOn());
    EXPECT_EQ(nRows, Rows(0)) << "nothing reloaded";

    // Pane messages and ticket events without their data: -1, nothing changed.
    for (int nCode : {CPM_ADD_ROW, CPM_WRITE_CALL, CPM_WRITE_STRIKE, CPM_ADD_EXPIRATION, CPM_HIST_VOL, CPM_QUOTE_PUT,
                      CPM_PRICE_TEXT})
        EXPECT_EQ(-1, SendMessageA(View().Window(), (UINT)nCode, 0, 0)) << nCode;
    EXPECT_EQ(nRows, Rows(0));
    EXPECT_EQ(-1, Pane().NewUnderlying(nullptr));

    // The put row that would travel as 10000 + row is refused, once logged.
    SendPaneMsg(&Pane(), CPM_RESET, 0, 0);
    tdStrikeRow s;
    tdOptionRow o;
    memset(&s, 0, sizeof s);
    memset(&o, 0, sizeof o);
    for (int i = 0; i < CHAIN_PUT_ROW_OFFSET; ++i) {
        s.Strike = (float)i;
        s.lExpDate = 1;
        WtDo(Table(2), WT_ROW_ADD, -1, &s);
        WtDo(Table(0), WT_ROW_ADD, -1, &o);
        WtDo(Table(1), WT_ROW_ADD, -1, &o);
    }
    ChainSeries e = {};
    e.nSymbol = LookupSymbolIndex("IBMMC#", 0);
    e.nSeriesDate = 20270115;
    e.fStrike = 150;
    e.cCallPut = 'P';
    memcpy(e.cClass, "R  ", 4);
    EXPECT_EQ(-1, Pane().AddOptionRow(e));
    e.nSymbol = LookupSymbolIndex("IBMMG#", 0);
    e.fStrike = 170;
    EXPECT_EQ(-1, Pane().AddOptionRow(e));
    std::string log = dir_->ReadEventLogs();
    size_t at = log.find("holds 10000 rows");
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(std::string::npos, log.find("holds 10000 rows", at + 1)) << "logged once a load";
    // Another kind than call or put: skipped.
    e.cCallPut = 'X';
    EXPECT_EQ(-1, Pane().AddOptionRow(e));
}

TEST_F(ChainPane, MutatedChainMessagesLeaveAlignedRows)
{
    int u = LoadChain();
    // Series messages with a few bytes changed anywhere: the chain takes or refuses each, and the
    // pane lists only calls and puts, aligned in their three tables.
    const std::string good = Series55(u, 2, "R   ", "IBMBF#", atoi(Today(30).c_str()), 165, 'C');
    unsigned seed = 90;
    for (int i = 0; i < 150; ++i) {
        std::string b = good;
        for (int k = 0; k < 1 + i % 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            b[(seed >> 16) % b.size()] = (char)(seed >> 8);
        }
        Pump(55, b);
    }
    SetUnderlying(u);
    SendMessageA(View().Window(), WM_COMMAND, CHAIN_BAR_ALL, 0);
    const int n = Rows(2);
    ASSERT_GT(n, 0);
    EXPECT_EQ(n, Rows(0));
    EXPECT_EQ(n, Rows(1));
    for (int i = 0; i < n; ++i) {
        tdOptionRow c = Read<tdOptionRow>(0, i), p = Read<tdOptionRow>(1, i);
        tdStrikeRow s = Read<tdStrikeRow>(2, i);
        EXPECT_TRUE(!c.szSymbol[0] || c.nSide == OPTION_ROW_CALL) << i;
        EXPECT_TRUE(!p.szSymbol[0] || p.nSide == OPTION_ROW_PUT) << i;
        EXPECT_TRUE(c.szSymbol[0] || p.szSymbol[0]) << i;
        EXPECT_EQ(s.Strike, c.szSymbol[0] ? c.Strike : p.Strike) << i;
    }
}

TEST_F(ChainPane, ExpDateStrikeMenuAndTheQuotePane)
{
    int u = LoadChain();
    SetUnderlying(u);
    HWND v = View().Window();
    // Exp Date 30 days ahead: the model's days of every row about 30; a past date gives 0; off,
    // every row back to its own days.
    auto Pick = [&](int nDays) {
        std::string d = Today(nDays);
        SYSTEMTIME st = {};
        st.wYear = (WORD)atoi(d.substr(0, 4).c_str());
        st.wMonth = (WORD)atoi(d.substr(4, 2).c_str());
        st.wDay = (WORD)atoi(d.substr(6, 2).c_str());
        st.wHour = 12;
        DateTime_SetSystemtime(GetDlgItem(v, IDC_CHAIN_DATE), GDT_VALID, &st);
        CheckDlgButton(v, IDC_CHAIN_EXP_DATE, BST_CHECKED);
        SendMessageA(v, WM_COMMAND, IDC_CHAIN_EXP_DATE, 0);
        return Read<tdOptionRow>(0, 0).Opm.Current.Time;
    };
    EXPECT_NEAR(30, Pick(30), 1);
    EXPECT_EQ(0, Pick(-3));
    CheckDlgButton(v, IDC_CHAIN_EXP_DATE, BST_UNCHECKED);
    SendMessageA(v, WM_COMMAND, IDC_CHAIN_EXP_DATE, 0);
    EXPECT_EQ(Read<tdOptionRow>(0, 0).lExpiry, Read<tdOptionRow>(0, 0).Opm.Current.Time);

    // "Launch Conv/Rev Ticket" stays grey on the Strike column.
    tdWinTableRec* s = Table(2);
    FocusCell(s, 0, CHAIN_FLD_STRIKE);
    SendMessageA(v, WM_COMMAND, MAKEWPARAM(IDC_CHAIN_STRIKE_TABLE, WTN_POPUPMENU), 0);
    EXPECT_TRUE(WtGetMenuItemState(s, 0, 14487) & MF_GRAYED);
    FocusCell(s, 0, CHAIN_FLD_CONV_ARB);
    SendMessageA(v, WM_COMMAND, MAKEWPARAM(IDC_CHAIN_STRIKE_TABLE, WTN_POPUPMENU), 0);
    EXPECT_FALSE(WtGetMenuItemState(s, 0, 14487) & MF_GRAYED) << "enabled on Conv Arb";
    // "Trade Defaults" lists the profiles, "<setup...>" among them.
    char szItem[80] = "";
    WtGetMenuItemText(Table(0), 2006, kProfileMenuFirstId, szItem, sizeof szItem);
    EXPECT_STREQ("<setup...>", szItem);

    // The quote pane: the same symbol again changes nothing; another one drops the first's
    // subscription, so its quotes no longer reach the row.
    auto* q = static_cast<CUnderlyingQuotePane*>(w_->m_pQuotePane);
    q->SetUnderlyingSymbol(u, "IBM");
    EXPECT_EQ(1, WtGet(q->Table(), WT_ROW_COUNT, 0, nullptr));
    int m = Add("MSFT");
    q->SetUnderlyingSymbol(m, "MSFT");
    EXPECT_EQ(1, WtGet(q->Table(), WT_ROW_COUNT, 0, nullptr));
    EXPECT_EQ(-1, FindQuoteSubscriptionKey("IBM", 0, (intptr_t)q->Window()));
    EXPECT_GE(FindQuoteSubscriptionKey("MSFT", 0, (intptr_t)q->Window()), 0);
    q->SetUnderlyingSymbol(0, "");
    // "Set All Colors to Blue" stops at the first colour entry that is not defined.
    tdWinTableRec* t = q->Table();
    WtSetColorIndex(t, 5, nullptr);
    q->SetAllColorsToBlue();
    EXPECT_EQ((int)0xFF0000, WtGetColorIndexColor(t, 4, 0));
    EXPECT_NE((int)0xFF0000, WtGetColorIndexColor(t, 6, 0));
}

// Options dragged from the chain and dropped on a spread ticket: each becomes a leg of the
// chain's underlying with its strike, expiration and description, in order; a symbol shorter
// than three characters is skipped; a cancel/replace ticket takes none.
TEST_F(ChainPane, OptionsDroppedOnASpreadTicketBecomeItsLegs)
{
    int u = LoadChain();
    HWND hTicket = OpenSpreadTicket(nullptr, 0, 0);
    ASSERT_NE(nullptr, hTicket);
    g_DragDropMgr.ClearItems();
    struct { const char* psz; float fStrike; int nType; } items[] = {
        {"IBMBC#", 150, OPTION_TYPE_CALL}, {"IB", 150, OPTION_TYPE_CALL}, {"IBMND#", 155, OPTION_TYPE_PUT}};
    for (auto& i : items) {
        tdOptionDataRec d = {};
        snprintf(d.szSymbol, sizeof d.szSymbol, "%s", i.psz);
        d.fStrike = i.fStrike, d.nType = i.nType;
        g_DragDropMgr.AddOption(&d);
    }
    EXPECT_EQ(0, SendMessageA(hTicket, UM_DRAGDROP, 0, 0));
    CTradeStrategyHost* pHost = TicketStrategyHost(hTicket);
    ASSERT_NE(nullptr, pHost);
    auto& rows = pHost->Legs().Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(u, pHost->Underlying());
    EXPECT_STREQ("IBMBC#", rows[0].szSymbol);
    EXPECT_STREQ("IBM", rows[0].szRoot);
    EXPECT_EQ(atoi(Today(30).c_str()), rows[0].iExpDate);
    EXPECT_STREQ("BO", rows[0].szSide) << "the default side, the ticket's code";
    std::string d0 = rows[0].szDescription;
    EXPECT_EQ(0u, d0.find("IBM ")) << d0;
    EXPECT_NE(std::string::npos, d0.find(" 150.00 Call")) << d0;
    EXPECT_STREQ("IBMND#", rows[1].szSymbol);
    EXPECT_EQ(TRADE_LEG_PUT, rows[1].iOptionType);
    EXPECT_NE(std::string::npos, std::string(rows[1].szDescription).find(" 155.00 Put")) << rows[1].szDescription;
    EXPECT_EQ(2, SummariseLegs(rows.data(), (int)rows.size()).nOptions);
    // The ticket's own underlying quote pane follows the new underlying.
    auto* q = static_cast<CUnderlyingQuotePane*>(CSpreadTicket::FromTicketWindow(hTicket)->m_pQuotePane);
    EXPECT_STREQ("StwCQuote.cfg", q->SettingsFile());
    ASSERT_EQ(1, WtGet(q->Table(), WT_ROW_COUNT, 0, nullptr));
    HWND hCxlRep = OpenCxlRepSpreadTicket(nullptr, 0, "1");
    ASSERT_NE(nullptr, hCxlRep);
    EXPECT_EQ(-1, SendMessageA(hCxlRep, UM_DRAGDROP, 0, 0));
    g_DragDropMgr.ClearItems();
    // A strategy whose record names its underlying only by its leg's root: the legs and the
    // cancel/replace ticket's quote row take it.
    StrategyRec st;
    InitStrategyRec(&st);
    ASSERT_TRUE(SetStrategyLegCount(&st, 1));
    snprintf(st.legs[0].Symbol, sizeof st.legs[0].Symbol, "IBMBC#");
    snprintf(st.legs[0].Root, sizeof st.legs[0].Root, "IBM");
    snprintf(st.legs[0].Side, sizeof st.legs[0].Side, "Buy to Open");
    snprintf(st.legs[0].OptionType, sizeof st.legs[0].OptionType, "CALL");
    st.legs[0].Ratio = 1, st.legs[0].Amount = 2;
    SendMessageA(hCxlRep, UM_LOADSTRATEGY, 0, reinterpret_cast<LPARAM>(&st));
    FreeStrategyLegs(&st);
    EXPECT_EQ(u, TicketStrategyHost(hCxlRep)->Underlying());
    auto* q490 = static_cast<CUnderlyingQuotePane*>(CSpreadTicket::FromTicketWindow(hCxlRep)->m_pQuotePane);
    EXPECT_EQ(1, WtGet(q490->Table(), WT_ROW_COUNT, 0, nullptr));
    DestroyWindow(hCxlRep);
    DestroyWindow(hTicket);
}

// A chain row dropped on the Spindrel window: the window is a drop target of the drag manager
// for options, and the drop becomes a leg of its legs (1732).
// A chain row pressed: Trade Details chooses the option's expiration, call or put and strike;
// a press on the strikes column chooses nothing and leaves the choice greyed.
TEST_F(ChainPane, APressedChainRowChoosesItsOptionInTradeDetails)
{
    int u = LoadChain();
    SetUnderlying(u);
    struct Find {
        static BOOL CALLBACK Proc(HWND h, LPARAM l)
        {
            if (!GetDlgItem(h, 1051) || !GetDlgItem(h, 1053) || !GetDlgItem(h, 1056))
                return TRUE;
            *reinterpret_cast<HWND*>(l) = h;
            return FALSE;
        }
    };
    HWND hDetails = nullptr;
    EnumChildWindows(h_, Find::Proc, reinterpret_cast<LPARAM>(&hDetails));
    ASSERT_NE(nullptr, hDetails);
    auto chosen = [&](int nId) {
        HWND c = GetDlgItem(hDetails, nId);
        const LRESULT n = SendMessageA(c, CB_GETCURSEL, 0, 0);
        char sz[64] = "";
        if (n >= 0) SendMessageA(c, CB_GETLBTEXT, (WPARAM)n, (LPARAM)sz);
        return std::string(sz);
    };
    auto press = [&](int nTable, int nRow) {
        tdWinTableRec* t = Table(nTable);
        tdOptionRow r;
        const int nPhys = WtDo(t, WT_ROW_READAT, nRow, &r);
        t->eventCell = {0, nPhys, 0};
        const int nId = nTable == 0 ? IDC_CHAIN_CALL_TABLE : nTable == 1 ? IDC_CHAIN_PUT_TABLE : IDC_CHAIN_STRIKE_TABLE;
        HWND v = View().Window();
        SendMessageA(v, WM_COMMAND, MAKEWPARAM(nId, WTN_LBUTTONDOWN), (LPARAM)GetDlgItem(v, nId));
    };
    ASSERT_EQ(2, Rows(0));
    const int nToday = atoi(Today(0).c_str());
    struct Case { int nTable, nRow; const char* pszSymbol; const char* pszCallPut; const char* pszStrike; } kCases[] = {
        {0, 1, "IBMAG#", "Call", "170.00"}, {1, 0, "IBMMC#", "Put", "150.00"}, {0, 0, "IBMAC#", "Call", "150.00"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszSymbol);
        ASSERT_STREQ(c.pszSymbol, Read<tdOptionRow>(c.nTable, c.nRow).szSymbol);
        press(c.nTable, c.nRow);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDetails, 1051)));
        HWND hExp = GetDlgItem(hDetails, 1051);
        EXPECT_EQ(nToday, (int)SendMessageA(hExp, CB_GETITEMDATA, (WPARAM)SendMessageA(hExp, CB_GETCURSEL, 0, 0), 0));
        EXPECT_EQ(c.pszCallPut, chosen(1053));
        EXPECT_NE(std::string::npos, chosen(1052).find(c.pszStrike)) << chosen(1052);
    }
    press(2, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDetails, 1051)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDetails, 1052)));
}

TEST_F(ChainPane, AChainRowDroppedOnTheSpindrelWindowBecomesALeg)
{
    int u = LoadChain();
    SetUnderlying(u);
    std::vector<TradeStrategyRec>& legs = RecordLegs(h_);
    g_DragDropMgr.ClearItems();
    tdOptionDataRec d = {};
    snprintf(d.szSymbol, sizeof d.szSymbol, "%s", "IBMBC#");
    d.fStrike = 150, d.nType = OPTION_TYPE_CALL;
    g_DragDropMgr.AddOption(&d);
    EXPECT_EQ(4, g_DragDropMgr.TargetCode(h_)) << "registered: it takes options as another kind";
    EXPECT_EQ(0, SendMessageA(h_, UM_DRAGDROP, 0, 0));
    ASSERT_EQ(1u, legs.size());
    EXPECT_STREQ("IBMBC#", legs[0].szSymbol);
    EXPECT_NE(std::string::npos, std::string(legs[0].szDescription).find(" 150.00 Call")) << legs[0].szDescription;
    g_DragDropMgr.ClearItems();
    // The tables' print titles.
    const struct { tdWinTableRec* t; const char* psz; } titles[] = {
        {Table(0), "Option Call Table"}, {Table(2), "Option Strike Table"}, {Table(1), "Option Put Table"}};
    for (const auto& x : titles) {
        char sz[64] = "";
        GetWindowTextA(x.t->hwnd, sz, sizeof sz);
        EXPECT_STREQ(x.psz, sz);
    }
    HWND hGone = h_;
    DestroyWindow(h_);
    h_ = nullptr;
    g_DragDropMgr.AddOption(&d);
    EXPECT_EQ(1, g_DragDropMgr.TargetCode(hGone)) << "unregistered with the window";
    g_DragDropMgr.ClearItems();
}

TEST_F(ChainPane, TradeDefaultsSwitchesMenusBindingAndErasing)
{
    int u = LoadChain();
    SetUnderlying(u);
    HWND v = View().Window();
    tdWinTableRec* t = Table(0);
    tdOptionRow r;
    const int nPhys = WtDo(t, WT_ROW_READAT, 0, &r);
    const int nStrikeCol = WtFindColumn(t, CHAIN_FLD_STRIKE, 0);
    std::vector<unsigned char> colors((size_t)WtGet(t, WT_COL_COUNT, 0, nullptr));
    // The at-the-money marking of the owner's trade defaults turns the Strike cell's bid/ask
    // colour off; without it the cell is marked again.
    uint16_t wOn = 1, wOff = 0;
    memcpy(w_->m_TradeDefaults.Flat.ab432, &wOn, 2);
    Quote("IBMAC#", 11.4f, 11.6f);
    ASSERT_GT(WtGetRowCellColors(t, 0, nPhys, colors.data(), (int)colors.size()), 0);
    EXPECT_EQ(0, colors[nStrikeCol]);
    memcpy(w_->m_TradeDefaults.Flat.ab432, &wOff, 2);
    Quote("IBMAC#", 11.6f, 11.4f);
    ASSERT_GT(WtGetRowCellColors(t, 0, nPhys, colors.data(), (int)colors.size()), 0);
    EXPECT_EQ(14, colors[nStrikeCol]) << "bid above ask";

    // "Bid/Offer" swaps the sides of a double click: Bid buys, Ask sells.
    std::vector<TradeStrategyRec>& s_legs = RecordLegs(v);
    w_->m_TradeDefaults.Flat.wBidOffer = 1;
    for (int nField : {CHAIN_FLD_BID, CHAIN_FLD_ASK}) {
        t->eventCell = {0, nPhys, WtFindColumn(t, nField, 0)};
        SendMessageA(v, WM_COMMAND, MAKEWPARAM(IDC_CHAIN_CALL_TABLE, WTN_LBUTTONDBLCLK), (LPARAM)GetDlgItem(v, IDC_CHAIN_CALL_TABLE));
    }
    w_->m_TradeDefaults.Flat.wBidOffer = 0;
    ASSERT_EQ(2u, s_legs.size());
    EXPECT_STREQ("Buy to Open", s_legs[0].szSide);
    EXPECT_STREQ("Sell to Open", s_legs[1].szSide);

    // "Trade Defaults" is rebuilt as the menu opens: a profile made since shows, in its place.
    g_TicketHost.bTradeDefaultsReady = true;
    char szDir[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof szDir, szDir);
    SetProfileFolders(szDir);
    CreateDirectoryA(ProfilesFolder, nullptr);
    CreateDirectoryA((std::string(ProfilesFolder) + ".Scalper").c_str(), nullptr);
    int nBefore = -1;
    for (int i = 0; i < t->menuCount; ++i)
        if (t->menuItems[i].parent == 0 && t->menuItems[i].command == 2006)
            nBefore = i;
    SendMessageA(v, WM_COMMAND, MAKEWPARAM(IDC_CHAIN_CALL_TABLE, WTN_POPUPMENU), 0);
    int nAfter = -1;
    bool bListed = false;
    for (int i = 0; i < t->menuCount; ++i) {
        if (t->menuItems[i].parent == 0 && t->menuItems[i].command == 2006)
            nAfter = i;
        if (t->menuItems[i].parent == 2006 && strcmp(t->menuItems[i].text, "Scalper") == 0)
            bListed = true;
    }
    EXPECT_TRUE(bListed);
    EXPECT_EQ(nBefore, nAfter);
    // The quote pane's menu likewise.
    auto* q = static_cast<CUnderlyingQuotePane*>(w_->m_pQuotePane);
    CreateDirectoryA((std::string(ProfilesFolder) + ".Swing").c_str(), nullptr);
    SendMessageA(q->Window(), WM_COMMAND, MAKEWPARAM(IDC_UNDERLYING_QUOTE_TABLE, WTN_POPUPMENU), 0);
    bListed = false;
    for (int i = 0; i < q->Table()->menuCount; ++i)
        bListed = bListed || (q->Table()->menuItems[i].parent == 2006 && strcmp(q->Table()->menuItems[i].text, "Swing") == 0);
    EXPECT_TRUE(bListed);
    g_TicketHost.bTradeDefaultsReady = false;

    // The symbol pane's right-click menu: the ticket items; the confirmation item toggles.
    auto* pfnSaved = g_pfnTrackPaneMenu;
    g_pfnTrackPaneMenu = RecordMenu;
    s_nMenuChoice = 2007;
    const bool bConfirm = TicketConfirmationOn(460);
    SendMessageA(w_->SymbolPane().Window(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(HasItem("Save Layout and Strategies"));
    EXPECT_NE(bConfirm, TicketConfirmationOn(460));
    // The view's menu: "Display Theoreticals" chosen shows the strip.
    s_nMenuChoice = 2001;
    SendMessageA(v, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(HasItem("Display Theoreticals"));
    EXPECT_TRUE(View().DisplayTheoreticals());
    s_nMenuChoice = 0;
    SendMessageA(w_->SymbolPane().Window(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(!bConfirm, TicketConfirmationOn(460)) << "nothing chosen, nothing done";
    g_pfnTrackPaneMenu = pfnSaved;
    if (TicketConfirmationOn(460) != bConfirm)
        ToggleConfirmation(460);

    // The binding of the strip's edits: the texts read from them and written back.
    EXPECT_STREQ("1.00", View().EditText(IDC_CHAIN_RATE));
    EXPECT_EQ("0.00", Text(GetDlgItem(v, IDC_CHAIN_DIVIDEND)));
    SetDlgItemTextA(v, IDC_CHAIN_VOLATILITY, "41.5");
    EXPECT_STREQ("41.5", View().EditText(IDC_CHAIN_VOLATILITY)) << "read as the edit changes";
    EXPECT_TRUE(View().UpdateData(1, IDC_CHAIN_VOLATILITY, 0));
    EXPECT_TRUE(View().UpdateData(0, -1, 0));
    EXPECT_EQ("41.5", Text(GetDlgItem(v, IDC_CHAIN_VOLATILITY)));
    EXPECT_EQ("1.00", Text(GetDlgItem(v, IDC_CHAIN_RATE)));
    EXPECT_EQ(0, View().ExchangeFailures());
    DestroyWindow(GetDlgItem(v, IDC_CHAIN_DIVIDEND));
    EXPECT_FALSE(View().UpdateData(1, -1, 0)) << "a missing edit goes to the failure hook";
    EXPECT_EQ(1, View().ExchangeFailures());
    EXPECT_NE(std::string::npos, dir_->ReadEventLogs().find("settings field 1013"));

    // Erasing: the panes' own controls are left out of the clip region, the rest painted.
    RECT rc;
    GetClientRect(v, &rc);
    HDC hdc = GetDC(v);
    HRGN hClip = CreateRectRgn(0, 0, 0, 0);
    SelectClipRgn(hdc, nullptr);
    SendMessageA(v, WM_ERASEBKGND, (WPARAM)hdc, 0);
    RECT rt;
    GetWindowRect(GetDlgItem(v, IDC_CHAIN_CALL_TABLE), &rt);
    MapWindowPoints(nullptr, v, reinterpret_cast<POINT*>(&rt), 2);
    ASSERT_EQ(1, GetClipRgn(hdc, hClip));
    if (rt.right > rt.left && rt.bottom > rt.top)
        EXPECT_FALSE(PtInRegion(hClip, (rt.left + rt.right) / 2, (rt.top + rt.bottom) / 2)) << "the call table";
    ReleaseDC(v, hdc);
    HWND hSym = w_->SymbolPane().Window();
    hdc = GetDC(hSym);
    SelectClipRgn(hdc, nullptr);
    EXPECT_EQ(1, SendMessageA(hSym, WM_ERASEBKGND, (WPARAM)hdc, 0));
    ASSERT_EQ(1, GetClipRgn(hdc, hClip));
    GetWindowRect(GetDlgItem(hSym, IDC_UNDERLYING_COMBO), &rt);
    MapWindowPoints(nullptr, hSym, reinterpret_cast<POINT*>(&rt), 2);
    EXPECT_FALSE(PtInRegion(hClip, rt.left + 2, rt.top + 2)) << "the combo";
    ReleaseDC(hSym, hdc);
    hdc = GetDC(q->Window());
    EXPECT_EQ(1, SendMessageA(q->Window(), WM_ERASEBKGND, (WPARAM)hdc, 0));
    ReleaseDC(q->Window(), hdc);
    DeleteObject(hClip);
}

TEST_F(ChainPane, LaunchSpreadAndConvRevTicketsOnTheSpreadTicket)
{
    int u = LoadChain();
    SetUnderlying(u);
    Quote("IBMAC#", 11.4f, 11.6f);
    Quote("IBMMC#", 0.7f, 0.8f);
    const int nCall = LookupSymbolIndex("IBMAC#", 0), nPut = LookupSymbolIndex("IBMMC#", 0);
    QBuf[nCall].fMultiplier = 0;
    // "Launch Spread Ticket" on the call's Ask: a new ticket listing the leg bought.
    FocusCell(Table(0), 0, CHAIN_FLD_ASK);
    View().OnMenuCommand(Table(0), 2016);
    HWND h1 = GetActiveSpreadTicket();
    ASSERT_NE(nullptr, h1);
    CTradeStrategyHost* p1 = TicketStrategyHost(h1);
    ASSERT_NE(nullptr, p1);
    auto& r1 = p1->Legs().Rows();
    ASSERT_GE(r1.size(), 1u);
    EXPECT_STREQ("IBMAC#", r1[0].szSymbol);
    EXPECT_STREQ("BO", r1[0].szSide);
    EXPECT_EQ(nCall, r1[0].iTaskSymId);
    EXPECT_EQ(u, p1->Underlying());
    // "Add Leg To Active Ticket" on the put's Bid: the same ticket, a second leg sold.
    FocusCell(Table(1), 0, CHAIN_FLD_BID);
    View().OnMenuCommand(Table(1), 2017);
    EXPECT_EQ(h1, GetActiveSpreadTicket());
    ASSERT_GE(r1.size(), 2u);
    EXPECT_STREQ("IBMMC#", r1[1].szSymbol);
    EXPECT_STREQ("SO", r1[1].szSide);

    // "Launch Conv/Rev Ticket" on Rev Arb: a reversal in a ticket of its own (call bought, put
    // sold, the stock sold, 100 shares a contract for a multiplier of 0).
    FocusCell(Table(2), 0, CHAIN_FLD_REV_ARB);
    View().LaunchConvRevTicket();
    HWND h2 = GetActiveSpreadTicket();
    ASSERT_NE(nullptr, h2);
    ASSERT_NE(h1, h2);
    auto& r2 = TicketStrategyHost(h2)->Legs().Rows();
    ASSERT_GE(r2.size(), 3u);
    EXPECT_STREQ("IBMAC#", r2[0].szSymbol);
    EXPECT_STREQ("BO", r2[0].szSide);
    EXPECT_STREQ("IBMMC#", r2[1].szSymbol);
    EXPECT_STREQ("SO", r2[1].szSide);
    EXPECT_EQ(nPut, r2[1].iTaskSymId);
    EXPECT_STREQ("IBM", r2[2].szSymbol);
    EXPECT_EQ(TRADE_LEG_STOCK, r2[2].iOptionType);
    EXPECT_EQ(100, r2[2].iRatio);
    // On a column that is no arbitrage column nothing opens.
    FocusCell(Table(2), 0, CHAIN_FLD_STRIKE);
    View().LaunchConvRevTicket();
    EXPECT_EQ(h2, GetActiveSpreadTicket());
    EXPECT_EQ(2, OpenSpreadTicketCount(470));
    DestroyWindow(h2);
    DestroyWindow(h1);
}

TEST_F(ChainPane, SymbolAndQuotePaneEdgeCases)
{
    int u = LoadChain();
    HWND hSym = w_->SymbolPane().Window();
    HWND hCombo = GetDlgItem(hSym, IDC_UNDERLYING_COMBO);
    // The symbol box is wrapped once, as the dialog binds its controls.
    EXPECT_TRUE(w_->SymbolPane().Combo().Subclassed());
    EXPECT_EQ(IDC_UNDERLYING_COMBO, w_->SymbolPane().Combo().Id());
    static int s_nSet = 0;
    s_nSet = 0;
    w_->SubscribeTicketEventWrap(TE_STRATEGY_SET, hSym, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        ++s_nSet;
        return 0;
    }, 0, 0);
    // A strategy set from elsewhere whose underlying the list lacks: added and selected.
    SetUnderlying(u);
    const int nIbm = (int)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"IBM");
    ASSERT_GE(nIbm, 0);
    EXPECT_EQ(nIbm, (int)SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    // Picking the symbol already shown sets a new strategy each time.
    s_nSet = 0;
    for (int i = 0; i < 2; ++i) {
        SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)nIbm, 0);
        SendMessageA(hSym, WM_COMMAND, MAKEWPARAM(IDC_UNDERLYING_COMBO, CBN_SELCHANGE), (LPARAM)hCombo);
    }
    EXPECT_EQ(2, s_nSet);
    EXPECT_EQ(u, Pane().Underlying());
    // Empty items go at the next choice, but for the first item.
    SendMessageA(hCombo, CB_INSERTSTRING, 0, (LPARAM)"");
    SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)"  ");
    SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)"");
    ASSERT_EQ(4, (int)SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    SendMessageA(hCombo, CB_SETCURSEL, 1, 0);
    SendMessageA(hSym, WM_COMMAND, MAKEWPARAM(IDC_UNDERLYING_COMBO, CBN_SELCHANGE), (LPARAM)hCombo);
    EXPECT_EQ(2, (int)SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, (int)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"IBM"));
    EXPECT_EQ(3, s_nSet);

    // The quote pane: a loaded entry 1 of number 0 in blue on white makes every defined entry
    // from 2 to 21 blue on white; each defined entry takes its default name and number, an
    // undefined one stays so, entry 0 keeps its colours.
    auto* q = static_cast<CUnderlyingQuotePane*>(w_->m_pQuotePane);
    tdWinTableRec* t = q->Table();
    tdWtColorIndexRec r;
    ASSERT_GE(WtGetColorIndex(t, 1, &r), 0);
    r.value = 0, r.text = 0xFF0000, r.back = 0xFFFFFF;
    WtSetColorIndex(t, 1, &r);
    ASSERT_GE(WtGetColorIndex(t, 3, &r), 0);
    r.value = 77, r.name[0] = 0;
    WtSetColorIndex(t, 3, &r);
    WtSetColorIndex(t, 7, nullptr);
    q->CompleteColorIndexes();
    for (int i = 2; i < 22; ++i) {
        if (i == 7) {
            EXPECT_LT(WtGetColorIndex(t, i, &r), 0) << "not defined, left so";
            continue;
        }
        ASSERT_GE(WtGetColorIndex(t, i, &r), 0) << i;
        EXPECT_EQ(0xFF0000u, r.text) << i;
        EXPECT_EQ(0xFFFFFFu, r.back) << i;
    }
    ASSERT_GE(WtGetColorIndex(t, 3, &r), 0);
    EXPECT_STREQ("Labels", r.name);
    EXPECT_EQ(19, r.value);
    ASSERT_GE(WtGetColorIndex(t, 1, &r), 0);
    EXPECT_EQ(18, r.value);
    ASSERT_GE(WtGetColorIndex(t, 0, &r), 0);
    EXPECT_EQ(0x0000FFu, r.text) << "entry 0 keeps its colours";
    EXPECT_LT(WtGetColorIndex(t, 22, &r), 0);
    // Its settings file in a spread ticket.
    CUnderlyingQuotePane inTicket(nullptr);
    inTicket.m_nOwnerType = 470;
    EXPECT_STREQ("StwCQuote.cfg", inTicket.SettingsFile());
}

TEST_F(ChainPane, VixIsLeftAloneWhileTheLibraryValuesTheChain)
{
    int u = LoadChain();
    SetUnderlying(u);
    ASSERT_TRUE(IsSymbolIndex(u));
    char szSaved[sizeof QBuf[u].szSymbol];
    memcpy(szSaved, QBuf[u].szSymbol, sizeof szSaved);
    memset(QBuf[u].szSymbol, 0, sizeof QBuf[u].szSymbol);
    memcpy(QBuf[u].szSymbol, "VIX.X", 6);
    auto Mark = [&] {
        tdOptionRow r;
        const int nPhys = WtDo(Table(0), WT_ROW_READAT, 0, &r);
        r.Opm.Delta = 7;
        WtDo(Table(0), WT_ROW_WRITE, nPhys, &r);
    };
    // With an analytics instance and the right, "VIX.X" is valued by neither the library nor
    // the own model; without the right the own model values it.
    SetChainAnalyticsPermitted(true);
    EXPECT_TRUE(Pane().AnalyticsInUse()) << "the test program has an analytics instance";
    Mark();
    Pane().CalcOptionChain(3, -1);
    EXPECT_EQ(7.0, Read<tdOptionRow>(0, 0).Opm.Delta) << "left alone";
    SetChainAnalyticsPermitted(false);
    EXPECT_FALSE(Pane().AnalyticsInUse());
    Mark();
    Pane().CalcOptionChain(3, -1);
    EXPECT_EQ(1.0, Read<tdOptionRow>(0, 0).Opm.Delta) << "the own model: a call below the underlying, expiring";
    memcpy(QBuf[u].szSymbol, szSaved, sizeof szSaved);
}
