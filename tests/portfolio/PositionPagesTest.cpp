// The position pages in the Portfolio window (view 11500) logged in to the peer as ACC1: the
// peer's closed trades (564) become Position Tracker rows; the peer's order reports with their
// position values become Closed Positions rows of the window the Trading menu opens; the Open
// Positions values follow the symbol's prices; the Trading menu's Open Positions, Order Summary
// and Order Details windows take over the Portfolio window's rows.
#include "PortfolioWindowFixture.h"
#include "portfolio/TableRows.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/Frame.h"
#include "links/ConPort.h"
#include "monitor/AccountTable.h"
#include "monitor/AccountMonitor.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/PeerLink.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioAccount.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioWindowRec.h"
#include "portfolio/PositionPages.h"
#include "portfolio/SummaryPages.h"

using namespace kdtest;

namespace {

template <size_t N> std::string S(const char (&f)[N]) { return std::string(f, strnlen(f, N)); }

class PositionPagesTest : public PortfolioWndTest {
protected:
    void SetUp() override
    {
        PortfolioWndTest::SetUp();
        EnsureSymbolTable();
        InstallPortfolioOpeners();
    }
    void TearDown() override
    {
        for (HWND h : m_windows)
            if (IsWindow(h)) DestroyWindow(h);
        for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION,
                           OE_PORTFOLIO_REC564})
            SetOrderEventHandler(nEvent, nullptr);
        SetLoginReplyStore(nullptr);
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            delete m_pPeer;
            m_pPeer = nullptr;
        }
        PortfolioWndTest::TearDown();
    }
    // The order link to the peer, logged in as USER1 on ACC1.
    bool ConnectPeer()
    {
        std::string failed = LoginPeerOrderLink(&m_pPeer, CON_MONITOR, "USER1 ACC1 DOM1 100", InstallFrameOrderHost);
        EXPECT_TRUE(failed.empty() || failed == kNoPeer) << failed;
        return failed.empty();
    }
    // A hidden table of Closed Positions rows with that control id, in a window of its own.
    tdWinTableRec* ClosedTable(int nId)
    {
        HWND hHost = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        m_windows.push_back(hHost);
        HWND hTable = CreateWindowExA(0, "WinTbl", "ClosedPosWinTbl", WS_CHILD, 0, 0, 300, 200, hHost,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr),
                                      nullptr);
        tdWinTableRec* t = WtFromWindow(hTable);
        return t && WtLoadConfigResource(t, "ClosedPosWinTbl") >= 0 ? t : nullptr;
    }
    HWND OpenView(ViewType nType)
    {
        HWND h = CallViewOpener(nType, nullptr, 0, nullptr);
        if (h) m_windows.push_back(h);
        return h;
    }
    static tdWinTableRec* Table(HWND hWnd, int nId) { return WtFromWindow(FindPageTable(hWnd, nId)); }
    static int Rows(HWND hWnd, int nId) { return WtGet(Table(hWnd, nId), WT_ROW_COUNT, 0, nullptr); }
    template <typename Row> static std::vector<Row> RowsOf(HWND hWnd, int nId) { return TableRows<Row>(Table(hWnd, nId)); }
    template <typename Row> static int Add(HWND hWnd, int nId, const Row& r)
    {
        Row copy = r;
        return WtDo(Table(hWnd, nId), WT_ROW_ADD, -1, &copy);
    }
    // A registered symbol with its prices (and, for an option, its contract size).
    static int Symbol(const char* pszSymbol, float fLast, float fPrev, int nContractSize = 0)
    {
        char sz[32];
        strcpy(sz, pszSymbol);
        int n = SubscribeSymbol(sz);
        if (n <= 0) return n;
        QBuf[n].fLast = fLast;
        QBuf[n].fPrev = fPrev;
        QBuf[n].fBid = QBuf[n].fAsk = 0;
        QBuf[n].fSettlePrice = 0;
        memset(&QBuf[n].position, 0, sizeof QBuf[n].position);
        if (QExt) {
            QExt[n].eProductType = nContractSize ? PRODUCTTYPE_OPTION : 0;
            QExt[n].nContractSize = nContractSize;
        }
        return n;
    }
    static OPENREC OpenRow(const char* pszSymbol, const char* pszAccType, int nShares, float fEntry)
    {
        OPENREC r = {};
        strcpy(r.Symbol, pszSymbol);
        strcpy(r.AccType, pszAccType);
        r.Position = nShares;
        r.fCostPrice = fEntry;
        r.PMultiplier = 1;
        return r;
    }
    PeerControl* m_pPeer = nullptr;
    std::vector<HWND> m_windows;
};

// ---- 564 records ----

TEST_F(PositionPagesTest, ThePeersClosedTradesBecomePositionTrackerRowsNewestOnTop)
{
    ASSERT_TRUE(Open());
    if (!ConnectPeer()) GTEST_SKIP() << "the server peer is not running";
    ASSERT_EQ((int)sizeof(POSITRAC), WtGet(Table(m_hWnd, PORT_TABLE_TRACKER), WT_ROW_LENGTH, 0, nullptr));
    ASSERT_EQ(m_hWnd, FindPortfolioWindow());
    ASSERT_TRUE(m_pPeer->Ok("order plain closed564 ACC1 IBM openorder=20261217-000001 closeorder=20261217-000002 "
                            "side=2 lot=1 shares=100 openprice=10.5 opencost=1050 closeprice=10.25 closecost=1025 "
                            "profit=25 format=0x200"));
    ASSERT_TRUE(PollUntil([&] { return Rows(m_hWnd, PORT_TABLE_TRACKER) >= 1; }));
    ASSERT_TRUE(m_pPeer->Ok("order plain closed564 ACC1 MSFT openorder=20261217-000003 closeorder=20261217-000004 "
                            "side=1 lot=2 shares=50 openprice=20 opencost=1000 closeprice=21 closecost=1050 profit=50 format=0x200"));
    // Another account's closed trade is not the login account's page.
    ASSERT_TRUE(m_pPeer->Ok("order plain closed564 ACC2 AAPL openorder=20261217-000005 side=1 lot=1 shares=1"));
    ASSERT_TRUE(PollUntil([&] { return Rows(m_hWnd, PORT_TABLE_TRACKER) >= 2; }));
    PollUntil([] { return false; }, 200);
    std::vector<POSITRAC> v = RowsOf<POSITRAC>(m_hWnd, PORT_TABLE_TRACKER);
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ("MSFT", S(v[0].Symbol)) << "the newest record on top";
    EXPECT_EQ("Long(2)", S(v[0].szPosition));
    EXPECT_EQ("IBM", S(v[1].Symbol));
    EXPECT_EQ("Short(1)", S(v[1].szPosition));
    EXPECT_EQ("1217-000001", S(v[1].szOpenOrderNo)) << "the order numbers less their first 4 characters";
    EXPECT_EQ("1217-000002", S(v[1].szCloseOrderNo));
    EXPECT_EQ(100, v[1].Shares);
    EXPECT_EQ("10.50", S(v[1].szOpenPrice)) << "in the record's price format (2 decimals)";
    EXPECT_EQ("10.25", S(v[1].szClosePrice));
    EXPECT_DOUBLE_EQ(1050, v[1].dOpenCost);
    EXPECT_DOUBLE_EQ(1025, v[1].dCloseCost);
    EXPECT_DOUBLE_EQ(25, v[1].dClosedProfit);
    EXPECT_EQ("ACC1", S(v[1].szAccount));
    EXPECT_EQ("", S(v[1].szType));
}

// ---- Closed Positions ----

TEST_F(PositionPagesTest, ClosedPositionsWindowListsTheLoginAccountsClosedOrders)
{
    if (!ConnectPeer()) GTEST_SKIP() << "the server peer is not running";
    HWND hWnd = OpenView(VT_CLOSEDPOS);
    ASSERT_TRUE(hWnd) << "the Trading menu's Closed Positions opens its window";
    EXPECT_EQ(hWnd, OpenView(VT_CLOSEDPOS)) << "one window: the open one is activated";
    // An order with opened shares only has no row until its closed quantity comes.
    ASSERT_TRUE(m_pPeer->Ok("order plain report 857 ACC1 IBM 20261217-000010 action=1 accttype=0 opened=200 "
                            "opencost=2000 avgopen=10"));
    ASSERT_TRUE(m_pPeer->Ok("order plain report 857 ACC2 IBM 20261217-000011 action=1 accttype=0 opened=100 "
                            "closed=100 closecost=900"));
    ASSERT_TRUE(PollUntil([] { return g_Kdf.FindOrderId("20261217-000011") > 0; }));
    PollUntil([] { return false; }, 200);
    EXPECT_EQ(0, Rows(hWnd, PORT_TABLE_CLOSED)) << "no closed quantity, and another account's order";
    ASSERT_TRUE(m_pPeer->Ok("order plain report 857 ACC1 IBM 20261217-000010 action=1 accttype=0 opened=200 "
                            "opencost=2000 avgopen=10 closed=100 closecost=1100 avgclose=11 profit=100"));
    ASSERT_TRUE(PollUntil([&] { return Rows(hWnd, PORT_TABLE_CLOSED) >= 1; }));
    // A short of an earlier day with unstraddled shares; its price keeps its decimals.
    ASSERT_TRUE(m_pPeer->Ok("order plain report 857 ACC1 MSFT 20261217-000012 session=20261216 action=3 accttype=0 "
                            "opened=50 avgopen=10.5 opencost=525 closed=50 closecost=500 profit=20 nab=30 nabflag=1 format=0x200"));
    ASSERT_TRUE(PollUntil([&] { return Rows(hWnd, PORT_TABLE_CLOSED) >= 2; }));
    std::vector<STAKEWELLREC> v = RowsOf<STAKEWELLREC>(hWnd, PORT_TABLE_CLOSED);
    ASSERT_EQ(2u, v.size());
    const STAKEWELLREC& s = v[0];
    EXPECT_EQ("MSFT", S(s.szSymbol)) << "a new row on top";
    EXPECT_EQ("Shrt-OV", S(s.szAccount));
    EXPECT_EQ("30", S(s.szClosedSharesNotAgainstTheBox));
    EXPECT_DOUBLE_EQ(10.5, s.dAvgOpenPrice);
    EXPECT_EQ("10.50", S(s.szAvgOpenPrice));
    // A short: profit - open price x unstraddled shares + their value at the previous close
    // (0 here): 20 - 10.5 x 30.
    EXPECT_NEAR(-295.0, s.dMark2Mkt, 1e-9) << "the open price kept with its decimals";
    const STAKEWELLREC& d = v[1];
    EXPECT_EQ("IBM", S(d.szSymbol));
    EXPECT_EQ("Marg-DY", S(d.szAccount));
    EXPECT_EQ(" ", S(d.szClosedSharesNotAgainstTheBox));
    EXPECT_EQ(200, d.OpenShares);
    EXPECT_EQ(100, d.ClosedShares);
    EXPECT_DOUBLE_EQ(2000, d.dOpenCost);
    EXPECT_DOUBLE_EQ(1100, d.dCloseCost);
    EXPECT_DOUBLE_EQ(100, d.dClosedProfit);
    EXPECT_EQ("ACC1", S(d.Account));
    EXPECT_EQ("20261217-10", S(d.OrderNoLong));
    // A day position: close cost - shares out x open cost / open shares = 1100 - 100 x 10.
    EXPECT_DOUBLE_EQ(100, d.dMark2Mkt);
    tdWinTableRec* t = Table(hWnd, PORT_TABLE_CLOSED);
    STAKEWELLREC r;
    EXPECT_EQ(CLOSEDPOS_COLOR_UNSTRADDLED, WtGet(t, WT_ROW_COLOR, WtDo(t, WT_ROW_READAT, 0, &r), nullptr))
        << "a row with unstraddled shares in the inverse of the first colour";
    EXPECT_EQ(0, WtGet(t, WT_ROW_COLOR, WtDo(t, WT_ROW_READAT, 1, &r), nullptr));

    // Filled for an export from every store order: the login account's closed orders only.
    tdWinTableRec* x = ClosedTable(PORT_TABLE_CLOSED);
    ASSERT_TRUE(x);
    FILE* f = fopen("closed.txt", "w");
    ASSERT_TRUE(f);
    EXPECT_TRUE(FillAndExportTable("closed.txt", x, PORT_TABLE_CLOSED, f));
    fclose(f);
    EXPECT_EQ(2, WtGet(x, WT_ROW_COUNT, 0, nullptr));
    std::string text;
    if (FILE* g = fopen("closed.txt", "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, g)) > 0) text.append(buf, n);
        fclose(g);
    }
    EXPECT_NE(std::string::npos, text.find("MSFT")) << text;
    EXPECT_NE(std::string::npos, text.find("Marg-DY")) << text;
    EXPECT_EQ(std::string::npos, text.find("ACC2")) << text;
}

// ---- Open Positions values ----

TEST_F(PositionPagesTest, OpenPositionValuesFollowThePrice)
{
    ASSERT_TRUE(Open());
    const int nOpt = Symbol("IBMOPT", 2.00f, 1.80f, 100);
    const int nCb = Symbol("CBSYM", 11.0f, 9.0f);
    const int nOv = Symbol("OVSYM", 5.0f, 0.0f);
    const int nNone = Symbol("NOPRICE", 0.0f, 0.0f);
    ASSERT_GT(nOpt, 0);
    const int rOpt = Add(m_hWnd, PORT_TABLE_OPEN_POSITIONS, OpenRow("IBMOPT", "Marg-DY", 2, 1.50f));
    OPENREC cb = OpenRow("CBSYM", "Marg-CB", 300, 9.5f);
    cb.DayShares = 100;
    cb.DayEntryPrice = 10;
    const int rCb = Add(m_hWnd, PORT_TABLE_OPEN_POSITIONS, cb);
    const int rOv = Add(m_hWnd, PORT_TABLE_OPEN_POSITIONS, OpenRow("OVSYM", "Marg-OV", 10, 4.0f));
    const int rNone = Add(m_hWnd, PORT_TABLE_OPEN_POSITIONS, OpenRow("NOPRICE", "Marg-DY", 10, 4.0f));
    HWND hTable = FindPageTable(m_hWnd, PORT_TABLE_OPEN_POSITIONS);
    const intptr_t h = reinterpret_cast<intptr_t>(hTable);
    struct Case { int nRow, nSymbol; double dValue, dGain, dChange; };
    const Case cases[] = {
        {rOpt, nOpt, 400, 100, 100},            // 2 contracts x 100 x 2.00, bought at 1.50
        {rCb, nCb, 3300, 450, 500},             // day 100 x (11 - 10) + overnight 200 x (11 - 9)
        {rOv, nOv, 50, 10, 50},                 // no previous close: the whole price is the change
        {rNone, nNone, 0, 0, 0},                // no price: nothing
    };
    for (const Case& c : cases) {
        UpdateOpenPositionRow(h, 0, c.nRow, c.nSymbol);
        OPENREC r;
        ASSERT_GE(WtDo(Table(m_hWnd, PORT_TABLE_OPEN_POSITIONS), WT_ROW_READ, c.nRow, &r), 0);
        EXPECT_NEAR(c.dValue, r.MValue, 1e-6) << S(r.Symbol);
        EXPECT_NEAR(c.dGain, r.PandLoss, 1e-6) << S(r.Symbol);
        EXPECT_NEAR(c.dChange, r.Change, 1e-6) << S(r.Symbol);
    }
    // "Zero MM w/ No Close": an overnight position without a previous close changes by 0.
    Rec()->bRejectFlags |= PWO_ZERO_MM_NO_CLOSE;
    UpdateOpenPositionRow(h, 0, rOv, nOv);
    OPENREC r;
    WtDo(Table(m_hWnd, PORT_TABLE_OPEN_POSITIONS), WT_ROW_READ, rOv, &r);
    EXPECT_EQ(0, r.Change);
    // The market-state recompute gives the combined position the same day change.
    Rec()->bRejectFlags &= (uint8_t)~PWO_ZERO_MM_NO_CLOSE;
    RecalcOpenPositionValues();
    WtDo(Table(m_hWnd, PORT_TABLE_OPEN_POSITIONS), WT_ROW_READ, rCb, &r);
    EXPECT_NEAR(500, r.Change, 1e-6);
    // A price the recompute finds (as when the market state changes at login) is the one the
    // row is valued at: Current Price, $Value and $Gain add up at once, and so do the sums.
    QBuf[nCb].fLast = 12.0f;
    RecalcOpenPositionValues();
    WtDo(Table(m_hWnd, PORT_TABLE_OPEN_POSITIONS), WT_ROW_READ, rCb, &r);
    EXPECT_FLOAT_EQ(12.0f, r.fCurrentPrice);
    EXPECT_NEAR(3600, r.MValue, 1e-6);
    EXPECT_NEAR(3600 - 300 * 9.5, r.PandLoss, 1e-6);
    EXPECT_NEAR(3600, QBuf[nCb].position.fValue, 1e-3);
    EXPECT_EQ(2, GetPositionForSymbol("IBMOPT"));
    // The symbol's sums; a symbol without shares keeps an average of 0.
    RecomputeSymbolPosition(nOpt);
    EXPECT_EQ(2, QBuf[nOpt].position.nShares);
    EXPECT_NEAR(400, QBuf[nOpt].position.fValue, 1e-3);
    OPENREC flat = OpenRow("FLAT", "Marg-DY", 0, 3.0f);
    const int nFlat = Symbol("FLAT", 3.0f, 3.0f);
    flat.iSymbIdx = nFlat;
    flat.PMultiplier = 0;
    Add(m_hWnd, PORT_TABLE_OPEN_POSITIONS, flat);
    RecomputeSymbolPosition(nFlat);
    EXPECT_EQ(0.0f, QBuf[nFlat].position.fEntryPrice) << "0 shares give an average of 0";
}

// ---- Trading menu windows ----

TEST_F(PositionPagesTest, OpenPositionsAndOrderSummaryWindowsTakeThePortfoliosRows)
{
    // Without the Portfolio window the windows open empty.
    HWND hOpen = OpenView(VT_OPENPOS);
    HWND hSummary = OpenView(VT_ORDERSUMMARY);
    ASSERT_TRUE(hOpen && hSummary);
    EXPECT_EQ(0, Rows(hOpen, PORT_TABLE_OPEN_POSITIONS));
    EXPECT_EQ(0, Rows(hSummary, PORT_TABLE_ORDER_SUMMARY));
    DestroyWindow(hOpen);
    DestroyWindow(hSummary);
    ASSERT_TRUE(Open());
    Symbol("IBM", 10, 9);
    Symbol("MSFT", 20, 19);
    Add(m_hWnd, PORT_TABLE_OPEN_POSITIONS, OpenRow("IBM", "Marg-DY", 100, 9.0f));
    AGGREC a = {};
    strcpy(a.Symbol, "IBM");
    strcpy(a.Side, "B");
    strcpy(a.Account, "ACC1");
    a.Qty = 100;
    a.APrice = 1000;
    Add(m_hWnd, PORT_TABLE_ORDER_SUMMARY, a);
    strcpy(a.Symbol, "MSFT");
    Add(m_hWnd, PORT_TABLE_ORDER_SUMMARY, a);
    hOpen = OpenView(VT_OPENPOS);
    hSummary = OpenView(VT_ORDERSUMMARY);
    ASSERT_TRUE(hOpen && hSummary);
    std::vector<OPENREC> o = RowsOf<OPENREC>(hOpen, PORT_TABLE_OPEN_POSITIONS);
    ASSERT_EQ(1u, o.size());
    EXPECT_EQ("IBM", S(o[0].Symbol));
    EXPECT_NEAR(1000, o[0].MValue, 1e-6) << "priced at once";
    // The window's rows can be read: their text stands out from their background.
    tdWinTableRec* tOpen = Table(hOpen, PORT_TABLE_OPEN_POSITIONS);
    EXPECT_NE(WtGetColorIndexColor(tOpen, 0, 0), WtGetColorIndexColor(tOpen, 0, 1));
    ASSERT_EQ(2, Rows(hSummary, PORT_TABLE_ORDER_SUMMARY));

    // The stand-alone table in another order: a merged execution finds its row by its key.
    tdWinTableRec* t = Table(hSummary, PORT_TABLE_ORDER_SUMMARY);
    WtClearRows(t, 0);
    strcpy(a.Symbol, "MSFT");
    Add(hSummary, PORT_TABLE_ORDER_SUMMARY, a);
    strcpy(a.Symbol, "IBM");
    Add(hSummary, PORT_TABLE_ORDER_SUMMARY, a);
    DETAILREC d = {};
    strcpy(d.szSymbol, "IBM");
    strcpy(d.szAction, "BUY");
    strcpy(d.Account, "ACC1");
    strcpy(d.szExePrice, "12");
    d.LastShares = 100;
    BuildAggRec(m_hWnd, 0, &d);
    for (HWND hWnd : {m_hWnd, hSummary}) {
        for (const AGGREC& r : RowsOf<AGGREC>(hWnd, PORT_TABLE_ORDER_SUMMARY)) {
            if (S(r.Symbol) == "IBM") {
                EXPECT_EQ(200, r.Qty);
                EXPECT_DOUBLE_EQ(11.0, r.dAvgPrice);
            } else {
                EXPECT_EQ(100, r.Qty) << "the other symbol's row is untouched";
            }
        }
    }
}

TEST_F(PositionPagesTest, OrderDetailsWindowsFilterThePortfoliosRows)
{
    ASSERT_TRUE(Open());
    struct Row { const char* pszSymbol; const char* pszStatus; };
    for (const Row& r : {Row{"IBM", "Filled"}, Row{"MSFT", "Cancelled"}, Row{"AAPL", "Part Fill"}, Row{"CSCO", "Open"}}) {
        DETAILREC d = {};
        strcpy(d.szSymbol, r.pszSymbol);
        strcpy(d.szStatus, r.pszStatus);
        strcpy(d.FullName, "named");
        Add(m_hWnd, PORT_TABLE_ORDER_DETAILS, d);
    }
    HWND h1 = OpenView(VT_ORDERDETAILS);
    HWND h2 = OpenView(VT_ORDERDETAILS);
    ASSERT_TRUE(h1 && h2);
    EXPECT_NE(h1, h2) << "a second Order Details window opens beside the first";
    EXPECT_EQ(4, Rows(h1, PORT_TABLE_ORDER_DETAILS));
    char szPlain[256] = "";
    GetWindowTextA(h1, szPlain, sizeof szPlain);
    struct Step { int nCommand; int nRows; const char* pszSuffix; };
    const Step steps[] = {
        {CMD_FILL_FILTER, 2, " (FILL FILTER ON)"},
        {CMD_CANCEL_FILTER, 1, " (CANCEL FILTER ON)"},
        {CMD_CANCEL_FILTER, 4, ""},
        {CMD_FILL_FILTER, 2, " (FILL FILTER ON)"},
        {CMD_FILL_FILTER, 4, ""},
    };
    for (const Step& s : steps) {
        ToggleOrdDetFilter(h1, s.nCommand);
        char sz[256] = "";
        GetWindowTextA(h1, sz, sizeof sz);
        EXPECT_EQ(std::string(szPlain) + s.pszSuffix, sz) << s.nCommand;
        EXPECT_EQ(s.nRows, Rows(h1, PORT_TABLE_ORDER_DETAILS)) << "rebuilt, never appended: " << sz;
    }
    EXPECT_EQ(4, Rows(h2, PORT_TABLE_ORDER_DETAILS)) << "the other window keeps its own filter";
    // Each window keeps its settings in files named by its window handle.
    ToggleOrdDetFilter(h2, CMD_CANCEL_FILTER);
    std::vector<std::string> names;
    for (HWND h : {h1, h2}) {
        char sz[16];
        snprintf(sz, sizeof sz, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(h)));
        names.push_back(sz);
        DestroyWindow(h);
    }
    for (const std::string& n : names)
        for (const char* pszExt : {".eq5", ".45"})
            EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((n + pszExt).c_str())) << n << pszExt;
    // The page file: the colour block (version 788) and the parameters, the filter in word 188.
    FILE* f = fopen((names[1] + ".eq5").c_str(), "rb");
    ASSERT_TRUE(f);
    tdViewParamsRec c;
    tdViewSettingsRec p;
    EXPECT_EQ(sizeof c, fread(&c, 1, sizeof c, f));
    EXPECT_EQ(sizeof p, fread(&p, 1, sizeof p, f));
    fclose(f);
    EXPECT_EQ(788, c.wVersion);
    EXPECT_EQ(DETAIL_FILTER_CANCELS, c.nFileValue);
    EXPECT_EQ(DETAIL_FILTER_CANCELS, p.nFileValue);
}

// The Order Summary, Closed Positions and Order Details pages' notifications in the Portfolio
// window: a focus change hands the focused row's symbol (wherever its row keeps it) to the page's
// link group; a filter command reaches only an Order Details window.
TEST_F(PositionPagesTest, TheOrderAndPositionPagesHandTheFocusedRowsSymbolToTheLinkGroup)
{
    ASSERT_TRUE(Open());
    {
        PageBlock b(m_hWnd);
        ASSERT_TRUE(b.whole());
        b.params()->nLinkGroup = 'B';
        b.params()->nLinkPlain = 'B';
        b.params()->nLinkHash = 'C';
    }
    static std::vector<std::string> s_handed;
    g_Host.pfnSetLetterTimer = [](const char* psz, char c) { s_handed.push_back(std::string(1, c) + psz); };
    struct Restore {
        ~Restore() { g_Host.pfnSetLetterTimer = nullptr; }
    } restore;
    AGGREC agg = {};
    strcpy(agg.Symbol, "IBM");
    STAKEWELLREC closed = {};
    closed.OrderNo[0] = 0x4D4D4D4D;   // text-like bytes ahead of the symbol
    strcpy(closed.OrderNoLong, "4401-20261219");
    strcpy(closed.szSymbol, "MSFT");
    DETAILREC detail = {};
    strcpy(detail.szSymbol, "SPX#");
    struct Case {
        int nTableId;
        std::function<int()> add;
        const char* pszHanded;
    };
    const Case kCases[] = {
        {PORT_TABLE_ORDER_SUMMARY, [&] { return Add(m_hWnd, PORT_TABLE_ORDER_SUMMARY, agg); }, "BIBM"},
        {PORT_TABLE_CLOSED, [&] { return Add(m_hWnd, PORT_TABLE_CLOSED, closed); }, "BMSFT"},
        {PORT_TABLE_ORDER_DETAILS, [&] { return Add(m_hWnd, PORT_TABLE_ORDER_DETAILS, detail); }, "CSPX#"},
    };
    for (const Case& c : kCases) {
        tdWinTableRec* t = Table(m_hWnd, c.nTableId);
        ASSERT_TRUE(t) << c.nTableId;
        WtClearRows(t, 0);
        ASSERT_GE(c.add(), 0) << c.nTableId;
        t->focus = {0, 0, 0};
        t->lastAction = 5;   // the focus moved by the keyboard
        s_handed.clear();
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(c.nTableId, WTN_FOCUSCHANGED), reinterpret_cast<LPARAM>(t->hwnd));
        EXPECT_EQ(s_handed, std::vector<std::string>{c.pszHanded}) << c.nTableId;
        // A focus change that the program made hands nothing over.
        s_handed.clear();
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(c.nTableId, WTN_FOCUSCHANGED), reinterpret_cast<LPARAM>(t->hwnd));
        EXPECT_TRUE(s_handed.empty()) << c.nTableId;
    }

    // The fill filter from the popup menu: an Order Details window takes it, the Portfolio
    // window's page (whose menu has no filters) leaves the window's caption alone.
    char szBefore[256] = "", szAfter[256] = "";
    GetWindowTextA(m_hWnd, szBefore, sizeof szBefore);
    tdWinTableRec* page = Table(m_hWnd, PORT_TABLE_ORDER_DETAILS);
    page->lastMenuCommand = CMD_FILL_FILTER;
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(PORT_TABLE_ORDER_DETAILS, WTN_MENUCOMMAND), reinterpret_cast<LPARAM>(page->hwnd));
    GetWindowTextA(m_hWnd, szAfter, sizeof szAfter);
    EXPECT_STREQ(szBefore, szAfter);
    HWND hDetails = OpenView(VT_ORDERDETAILS);
    ASSERT_TRUE(hDetails);
    GetWindowTextA(hDetails, szBefore, sizeof szBefore);
    tdWinTableRec* own = Table(hDetails, PORT_TABLE_ORDER_DETAILS);
    ASSERT_TRUE(own);
    own->lastMenuCommand = CMD_FILL_FILTER;
    SendMessageA(hDetails, WM_COMMAND, MAKEWPARAM(PORT_TABLE_ORDER_DETAILS, WTN_MENUCOMMAND), reinterpret_cast<LPARAM>(own->hwnd));
    GetWindowTextA(hDetails, szAfter, sizeof szAfter);
    EXPECT_EQ(std::string(szBefore) + " (FILL FILTER ON)", szAfter);
}

// A header double click on the Closed Positions or Order Details page sorts the page and asks
// the windows that show its rows to sort that column too; a row's double click sorts nothing.
struct SortSeen {
    HWND hWnd;
    WPARAM wCol;
    LPARAM lTable;
};
std::vector<SortSeen> g_sortsSeen;
std::vector<std::pair<HWND, WNDPROC>> g_sortWatched;

LRESULT CALLBACK SortWatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == 1038) g_sortsSeen.push_back({hWnd, wParam, lParam});
    for (const auto& w : g_sortWatched)
        if (w.first == hWnd) return CallWindowProcA(w.second, hWnd, uMsg, wParam, lParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(PositionPagesTest, AHeaderDoubleClickOnAPositionPageSortsItsWindowsToo)
{
    ASSERT_TRUE(Open());
    HWND hClosed = OpenView(VT_CLOSEDPOS);
    HWND hDetails1 = OpenView(VT_ORDERDETAILS);
    HWND hDetails2 = OpenView(VT_ORDERDETAILS);
    ASSERT_TRUE(hClosed && hDetails1 && hDetails2);
    g_sortsSeen.clear();
    g_sortWatched.clear();
    for (HWND h : {hClosed, hDetails1, hDetails2})
        g_sortWatched.push_back({h, reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                                        h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SortWatchProc)))});
    struct Unwatch {
        ~Unwatch()
        {
            for (const auto& w : g_sortWatched)
                if (IsWindow(w.first)) SetWindowLongPtrA(w.first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(w.second));
            g_sortWatched.clear();
        }
    } unwatch;
    auto seenBy = [](int nTableId) {
        std::vector<HWND> v;
        for (const SortSeen& s : g_sortsSeen)
            if (s.lTable == nTableId && s.wCol == 3) v.push_back(s.hWnd);
        return v;
    };
    struct Case {
        int nTableId;
        std::vector<HWND> windows;
    };
    const Case kCases[] = {{PORT_TABLE_CLOSED, {hClosed}}, {PORT_TABLE_ORDER_DETAILS, {hDetails1, hDetails2}}};
    for (const Case& c : kCases) {
        tdWinTableRec* page = Table(m_hWnd, c.nTableId);
        ASSERT_TRUE(page);
        // A row's double click: nothing sorts.
        page->eventCell = {0, 0, 3};
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(c.nTableId, WTN_LBUTTONDBLCLK), reinterpret_cast<LPARAM>(page->hwnd));
        PumpPending();
        EXPECT_NE(LastPortfolioSortRequest().nTableId, c.nTableId);
        EXPECT_TRUE(seenBy(c.nTableId).empty()) << c.nTableId;
        // The header of column 3: the page sorts, and each window showing the page's rows.
        page->eventCell = {0, -1, 3};
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(c.nTableId, WTN_LBUTTONDBLCLK), reinterpret_cast<LPARAM>(page->hwnd));
        EXPECT_TRUE(PumpUntil([&] { return LastPortfolioSortRequest().nTableId == c.nTableId; })) << c.nTableId;
        EXPECT_EQ(3, LastPortfolioSortRequest().nColumn);
        EXPECT_TRUE(PumpUntil([&] { return seenBy(c.nTableId).size() >= c.windows.size(); })) << c.nTableId;
        std::vector<HWND> seen = seenBy(c.nTableId), want = c.windows;
        std::sort(seen.begin(), seen.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(want, seen) << "each window once, the other kind's never: " << c.nTableId;
    }
}

} // namespace

namespace {

// ---- Summary ----

TEST_F(PositionPagesTest, TheAccountsDetailsFillTheSummaryFieldsAndPseudoSymbols)
{
    ASSERT_TRUE(Open());
    if (!ConnectPeer()) GTEST_SKIP() << "the server peer is not running";
    // The Profit/Loss page: its fields at the layout's pixels from the page's origin.
    const int nTab = TabOfPage(PORT_PAGE_PROFIT_LOSS);
    ASSERT_GE(nTab, 0);
    ChooseTab(nTab);
    struct Place { int nId, dx, dy, cx; };
    const Place places[] = {{6334, 0, 0, 822}, {6335, 9, 16, 78}, {6344, 97, 16, 131}, {6341, 683, 16, 70},
                            {6350, 683, 32, 131}, {6353, 0, 65, 822}, {6367, 683, 97, 131}};
    RECT g;
    ASSERT_TRUE(GetDlgItem(m_hWnd, 6334));
    GetWindowRect(GetDlgItem(m_hWnd, 6334), &g);
    for (const Place& p : places) {
        HWND h = GetDlgItem(m_hWnd, p.nId);
        ASSERT_TRUE(h) << p.nId;
        EXPECT_TRUE(IsWindowVisible(h)) << p.nId;
        RECT r;
        GetWindowRect(h, &r);
        EXPECT_EQ(p.dx, r.left - g.left) << p.nId;
        EXPECT_EQ(p.dy, r.top - g.top) << p.nId;
        EXPECT_EQ(p.cx, r.right - r.left) << p.nId;
    }
    char sz[64] = "";
    GetDlgItemTextA(m_hWnd, 6335, sz, sizeof sz);
    EXPECT_STREQ("Intraday Open", sz);
    LayoutAccountStatsPage(m_hWnd, 5, 0);
    LayoutBuyingPowerPage(m_hWnd, 5, 0);
    ASSERT_TRUE(m_pPeer->Ok("order plain values556 ACC1 104=2500 168=98765.5 184=1234.5 200=0 232=10 240=20 "
                            "248=30 256=40"));
    ASSERT_TRUE(PollUntil([] { return LookupSymbolIndex("BPBUYSTOCKS", 0) > 0; }));
    struct Value { int nId; const char* pszText; };
    const Value values[] = {
        {6322, "1,234.50"},   // Buy Stocks
        {6323, ""},           // Short Stocks: a 0 is an empty field
        {6393, "2,500.00"},   // Cash Positions keeps its value
        {6381, "98,765.50"},  // the value at 168 in Market Value
        {6345, "20.00"},      // intraday closed
        {6348, "70.00"},      // total open: previous 30 + intraday 40
        {6350, "100.00"},     // total: open 70 + closed 20 + 10
    };
    for (const Value& v : values) {
        GetDlgItemTextA(m_hWnd, v.nId, sz, sizeof sz);
        EXPECT_STREQ(v.pszText, sz) << v.nId;
    }
    struct Pseudo { const char* pszName; float fValue; };
    const Pseudo pseudo[] = {{"BPBUYSTOCKS", 1234.505f}, {"STATCP", 2500.005f}, {"PLTODAY", 100.005f},
                             {"PLTOTALOPEN", 70.005f}};
    for (const Pseudo& p : pseudo) {
        const int n = LookupSymbolIndex(p.pszName, 0);
        ASSERT_GT(n, 0) << p.pszName;
        EXPECT_FLOAT_EQ(p.fValue, QBuf[n].fLast) << p.pszName << ": the shown value plus 0.005";
    }
    // The same block again: a Profit/Loss value that did not change keeps its field untouched,
    // the account's fields are written again; a changed value is written.
    SetDlgItemTextA(m_hWnd, 6345, "kept");
    SetDlgItemTextA(m_hWnd, 6322, "stale");
    auto text = [this](int nId) {
        char szText[64] = "";
        GetDlgItemTextA(m_hWnd, nId, szText, sizeof szText);
        return std::string(szText);
    };
    const char* kBlock = "order plain values556 ACC1 104=2500 168=98765.5 184=1234.5 200=0 232=10 240=20 248=30 256=40";
    ASSERT_TRUE(m_pPeer->Ok(kBlock));
    ASSERT_TRUE(PollUntil([&] { return text(6322) == "1,234.50"; }));
    EXPECT_EQ("kept", text(6345));
    ASSERT_TRUE(m_pPeer->Ok("order plain values556 ACC1 104=2500 168=98765.5 184=1234.5 200=0 232=10 240=25 "
                            "248=30 256=40"));
    ASSERT_TRUE(PollUntil([&] { return text(6345) == "25.00"; }));
    EXPECT_EQ("105.00", text(6350));
    // The second block (586): its trade counters in the status panes, its totals kept.
    ASSERT_TRUE(m_pPeer->Ok("order plain values586 ACC1 60:i=12 64:i=3 68:i=4200 72:i=10 80=1 88=2 96=1540 "
                            "104=2149"));
    ASSERT_TRUE(PollUntil([] { return std::string(GetStatusPaneText(6796)) == "Trades=15"; }));
    EXPECT_STREQ("Shares=4200", GetStatusPaneText(6795));
    EXPECT_STREQ("Opt=10", GetStatusPaneText(6797));
    EXPECT_TRUE(AccountTotals().bPresent);
    EXPECT_DOUBLE_EQ(3689, AccountTotals().dTotal);
    EXPECT_DOUBLE_EQ(2149, AccountTotals().dRealised);
    // ... and the Mark to the Market fields: the leading totals as starting and current equity,
    // realised and unrealised as the closed and open positions (no commission estimated: an
    // empty field); the program's totals under their pseudo-symbols.
    const Value marks[] = {{6361, "1.00"},     {6362, "2.00"},     {6363, "2,149.00"}, {6364, "1,540.00"},
                           {6365, "3,689.00"}, {6366, ""},         {6367, "3,689.00"}};
    for (const Value& v : marks) EXPECT_EQ(v.pszText, text(v.nId)) << v.nId;
    const Pseudo totals[] = {{"MMTOTALPL", 3689.0f}, {"MMCLOSED", 2149.0f}, {"MMOPEN", 1540.0f}};
    for (const Pseudo& p : totals) {
        const int n = LookupSymbolIndex(p.pszName, 0);
        ASSERT_GT(n, 0) << p.pszName;
        EXPECT_FLOAT_EQ(p.fValue, QBuf[n].fLast) << p.pszName;
    }
    const double dRunning = AccountTotals().dRunning;
    ASSERT_TRUE(m_pPeer->Ok("order plain values586 ACC1 60:i=13 64:i=3 68:i=4300 72:i=10 96=1540 104=2200"));
    ASSERT_TRUE(PollUntil([] { return std::string(GetStatusPaneText(6796)) == "Trades=16"; }));
    EXPECT_DOUBLE_EQ(dRunning + 51, AccountTotals().dRunning) << "raised by the realised value's change";
    EXPECT_DOUBLE_EQ(3740, AccountTotals().dTotal);
    EXPECT_EQ("2,200.00", text(6363)) << "a changed mark is written";
    EXPECT_EQ("", text(6361)) << "the block without leading totals";
    // Under another P&L preference the open P&L is the program's own, from the rows' changes.
    g_PortfolioOptions.nPnlPrice = 1;
    AddOpenPnLDelta(m_hWnd, 15, false, 0);
    EXPECT_EQ("15.00", text(6344));
    EXPECT_EQ("", text(6346));
    EXPECT_EQ("15.00", text(6348));
    EXPECT_EQ("50.00", text(6350)) << "15 open, 25 and 10 closed";
    AddOpenPnLDelta(m_hWnd, 5, true, 0);
    EXPECT_EQ("5.00", text(6346));
    EXPECT_EQ("20.00", text(6348));
    g_PortfolioOptions.nPnlPrice = 0;
    ClearOpenPnLValues();
}

// The summary controls' corners are kept as (y << 16) | x in client coordinates; a control off
// the screen ends the walk with 0.
TEST_F(PositionPagesTest, SummaryControlCornersAreKeptWhileOnTheScreen)
{
    ASSERT_TRUE(Open());
    LayoutSummaryPage(m_hWnd, PORT_PAGE_BUYING_POWER, 40);
    ASSERT_EQ(1, SaveSummaryControlPositions(m_hWnd));
    struct Corner { int nId, x, y; };
    const Corner corners[] = {{6311, 17, 45}, {6322, 105, 61}, {6329, 490, 101}};
    for (const Corner& c : corners) EXPECT_EQ((c.y << 16) | c.x, SummaryControlCorner(c.nId)) << c.nId;
    EXPECT_EQ(0, SummaryControlCorner(6310)) << "outside the range";
    HWND h = GetDlgItem(m_hWnd, 6329);
    ASSERT_TRUE(h);
    MoveWindow(h, GetSystemMetrics(SM_CXSCREEN) + 10, 0, 10, 10, FALSE);
    EXPECT_EQ(0, SaveSummaryControlPositions(m_hWnd));
    LayoutSummaryPage(m_hWnd, PORT_PAGE_BUYING_POWER, 40);
    EXPECT_EQ(1, SaveSummaryControlPositions(m_hWnd));
}

// The optional Open Positions columns from the window's menu: hidden and shown again with the
// item's check mark in step; a sync checks the shown ones, or shows them all.
TEST_F(PositionPagesTest, OpenPositionColumnItemsHideAndShowTheirColumns)
{
    ASSERT_TRUE(Open());
    HMENU hMenu = CreateMenu(), hPopup = CreatePopupMenu();
    AppendMenuA(hPopup, MF_STRING, 5857, "Shares");
    AppendMenuA(hPopup, MF_STRING, 5186, "AccType");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), "EQUITY");
    HMENU hOld = GetMenu(m_hWnd);
    SetMenu(m_hWnd, hMenu);
    tdWinTableRec* t = Table(m_hWnd, PORT_TABLE_OPEN_POSITIONS);
    ASSERT_TRUE(t);
    const int nShares = WtFindColumn(t, 1099, 0), nAccType = WtFindColumn(t, 1415, 0);
    ASSERT_GE(nShares, 0);
    ASSERT_GE(nAccType, 0);
    auto hidden = [t](int nCol) { return (WtGetColumnAttr(t, WT_COL_FLAGS, nCol, nullptr) & WT_CF_HIDDEN) != 0; };
    auto checked = [hPopup](int nCmd) { return (GetMenuState(hPopup, nCmd, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    SyncOpenPosColumnMenu(m_hWnd, false);
    EXPECT_TRUE(checked(5857));
    EXPECT_TRUE(checked(5186));
    struct Step { int nCommand; bool bSharesHidden, bAccTypeHidden; };
    const Step steps[] = {{5857, true, false}, {5186, true, true}, {5857, false, true}};
    for (const Step& st : steps) {
        SendMessageA(m_hWnd, WM_COMMAND, static_cast<WPARAM>(st.nCommand), 0);
        EXPECT_EQ(st.bSharesHidden, hidden(nShares)) << st.nCommand;
        EXPECT_EQ(st.bAccTypeHidden, hidden(nAccType)) << st.nCommand;
        EXPECT_EQ(!st.bSharesHidden, checked(5857)) << st.nCommand;
        EXPECT_EQ(!st.bAccTypeHidden, checked(5186)) << st.nCommand;
    }
    SyncOpenPosColumnMenu(m_hWnd, false);
    EXPECT_FALSE(checked(5186)) << "a hidden column's item loses its mark";
    SyncOpenPosColumnMenu(m_hWnd, true);
    EXPECT_FALSE(hidden(nAccType));
    EXPECT_TRUE(checked(5186));
    // A command that names no optional column changes nothing.
    ToggleOpenPosColumn(m_hWnd, 5999);
    EXPECT_FALSE(hidden(nShares));
    SetMenu(m_hWnd, hOld);
    DestroyMenu(hMenu);
}

// The account change that the control bar sends (5010): the window, its page windows and the
// Order Details windows (with their filter) take the account in their captions.
TEST_F(PositionPagesTest, AnAccountChangeRetitlesTheWindowAndItsPageWindows)
{
    ASSERT_TRUE(Open());
    HWND hClosed = OpenView(VT_CLOSEDPOS);
    HWND hOpen = OpenView(VT_OPENPOS);
    HWND h1 = OpenView(VT_ORDERDETAILS);
    HWND h2 = OpenView(VT_ORDERDETAILS);
    ASSERT_TRUE(hClosed && hOpen && h1 && h2);
    ToggleOrdDetFilter(h2, CMD_FILL_FILTER);
    SendMessageA(m_hWnd, 5010, 0, 1);
    struct Caption { HWND hWnd; const char* pszText; };
    const Caption captions[] = {{m_hWnd, "Portfolio Window ACC1"},
                                {hClosed, "Closed Positions-ACC1"},
                                {hOpen, "Open Positions-ACC1"},
                                {h1, "Order Details-ACC1"},
                                {h2, "Order Details-ACC1 (FILL FILTER ON)"}};
    for (const Caption& c : captions) {
        char sz[256] = "";
        GetWindowTextA(c.hWnd, sz, sizeof sz);
        EXPECT_STREQ(c.pszText, sz);
    }
    // The filter's own title change keeps the account's text.
    ToggleOrdDetFilter(h2, CMD_FILL_FILTER);
    char sz[256] = "";
    GetWindowTextA(h2, sz, sizeof sz);
    EXPECT_STREQ("Order Details-ACC1", sz);
}

// An Order Details window opened beside the Portfolio window asks the server for the login
// account (506, as the peer decodes it) while the account is not being refreshed yet.
TEST_F(PositionPagesTest, AnOrderDetailsWindowRefreshesTheAccountOnce)
{
    ASSERT_TRUE(Open());
    if (!ConnectPeer()) GTEST_SKIP() << "the server peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR); // the account trades on the peer's link
    ASSERT_GE(FindAccount("ACC1", 1), 0);
    SetAccountFlag("ACC1", 3, 0);
    const std::string before = m_pPeer->Do("details506 plain");
    ASSERT_TRUE(OpenView(VT_ORDERDETAILS));
    EXPECT_EQ(1, GetAccountFlag("ACC1", 3));
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Do("details506 plain") != before; }));
    const std::string after = m_pPeer->Do("details506 plain");
    EXPECT_NE(std::string::npos, after.find(" ACC1 DOM1 67")) << after;
    SetAccountFlag("ACC1", 3, 0);
}

// Another account in the window: the old account's rows go, the new account's come from the
// account base, and the server is asked for it once (its refreshing flag). The same account
// again reloads nothing.
TEST_F(PositionPagesTest, AnAccountChangeReloadsTheNewAccountsRows)
{
    ASSERT_TRUE(Open());
    SendMessageA(m_hWnd, 5010, 0, 1);
    OPENREC old = {};
    strcpy(old.Symbol, "OLDACC");
    old.Position = 100;
    ASSERT_GE(WtDo(Table(m_hWnd, PORT_TABLE_OPEN_POSITIONS), WT_ROW_ADD, -1, &old), 0);
    // ACC2: a store account that may be reloaded, its base with one position.
    AddReloadableAccount("ACC2", 9);
    tdDbPositionRec p = {};
    strcpy(p.szSymbol, "NEWACC");
    strcpy(p.szAccount, "ACC2");
    p.nSide = 1;
    p.nDayShares = 300;
    p.dDayPrice = 20;
    ASSERT_TRUE(PutAccountPosition("ACC2", &p));
    ASSERT_GE(FindAccount("ACC2", 1), 0);
    SetAccountFlag("ACC2", 3, 0);
    static const OrderHost kDispatch = {[](int nEvent, const char* pszAccount, const void* pRecord, int nValue) {
        if (OrderEventHandler pfn = GetOrderEventHandler(nEvent)) pfn(pszAccount, pRecord, nValue);
    }, nullptr, nullptr};
    SetOrderHost(&kDispatch);
    InstallPortfolioOrderHandlers();
    SetLoginIdentity("USER1", "DOM1", "ACC2");
    struct Restore {
        ~Restore()
        {
            SetLoginIdentity("USER1", "DOM1", "ACC1");
            SetOrderHost(nullptr);
        }
    } restore;

    SendMessageA(m_hWnd, 5010, 0, 1);
    char sz[256] = "";
    GetWindowTextA(m_hWnd, sz, sizeof sz);
    EXPECT_STREQ("Portfolio Window ACC2", sz);
    std::vector<OPENREC> o = RowsOf<OPENREC>(m_hWnd, PORT_TABLE_OPEN_POSITIONS);
    ASSERT_EQ(1u, o.size()) << "the old account's row went, the new account's came";
    EXPECT_STREQ("NEWACC", o[0].Symbol);
    EXPECT_EQ(300, o[0].Position);
    EXPECT_EQ(1, GetAccountFlag("ACC2", 3)) << "the server is asked for the account";
    // The same account again: the rows stay as they are.
    SendMessageA(m_hWnd, 5010, 0, 1);
    EXPECT_EQ(1, Rows(m_hWnd, PORT_TABLE_OPEN_POSITIONS));
    SetAccountFlag("ACC2", 3, 0);
}

} // namespace


namespace {

// A Position Tracker row's currency waits for the symbol's record and is filled once.
TEST_F(PositionPagesTest, TrackerRowsTakeTheirCurrencyOnceTheSymbolIsKnown)
{
    ASSERT_TRUE(Open());
    const int n = Symbol("TRKCUR", 0, 0);
    ASSERT_GT(n, 0);
    QBuf[n].cSymState &= (uint8_t)~SYMS_DESCRIBED;
    if (QExt) QExt[n].szCompanyName[0] = 0;
    memcpy(QBuf[n].szMarketCode, "001", 4);
    tdPosTrackRec rec = {};
    strcpy(rec.szOpenOrderNo, "20261217-000009");
    strcpy(rec.szSymbol, "TRKCUR");
    strcpy(rec.szAccount, "ACC1");
    rec.nSide = 1;
    SetCurrentPosTrackRec(&rec);
    const int nRow = AddPositionTrackerRow(m_hWnd, 1);
    SetCurrentPosTrackRec(nullptr);
    ASSERT_GE(nRow, 0);
    auto Currency = [&] {
        POSITRAC r = {};
        WtDo(Table(m_hWnd, PORT_TABLE_TRACKER), WT_ROW_READ, nRow, &r);
        return S(r.TradedCurrency);
    };
    EXPECT_EQ("", Currency()) << "the symbol's record is not loaded yet";
    QBuf[n].cSymState |= SYMS_DESCRIBED;
    NotifyQuoteSubscribers("TRKCUR", 0);
    EXPECT_EQ("USD", Currency());
    memcpy(QBuf[n].szMarketCode, "003", 4);
    NotifyQuoteSubscribers("TRKCUR", 0);
    EXPECT_EQ("USD", Currency()) << "filled once: the subscription went";
}

} // namespace

namespace {

// The Stake Keeper task lists the login account's orders with opened shares ("Margin" for a buy,
// "Short" otherwise); a task without an order or account is refused and logged.
TEST_F(PositionPagesTest, TheStakeKeeperTaskTakesTheLoginAccountsOpenedOrders)
{
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    tdWinTableRec* t = ClosedTable(PORT_TABLE_STAKE);
    ASSERT_TRUE(t);
    HWND hTable = t->hwnd;
    KDF_TASK task = {};
    task.hWnd = hTable;
    task.nUser1 = static_cast<int>(reinterpret_cast<intptr_t>(t));
    task.nUser2 = -1;
    EXPECT_EQ(0x40000000, EQ_StakewellSvcTask(&task));
    EXPECT_TRUE(Logged("EQ_StakewellSvcTask: invalid pKdfOrder"));
    struct Case { const char* pszAccount; int nAction, nOpened; const char* pszType; };
    const Case cases[] = {{"ACC1", 1, 100, "Margin"}, {"ACC2", 1, 100, nullptr}, {"ACC1", 3, 50, "Short"},
                          {"ACC1", 1, 0, nullptr}};
    for (const Case& c : cases) {
        KDF_ORDER_REC o = {};
        g_Kdf.AddString(IDF_P_ACCOUNT, c.pszAccount, &o.pszAccount);
        o.nAction = c.nAction;
        o.nTrade260 = c.nOpened;
        o.nKeyLow = 20261217;
        o.nKeyHigh = 77;
        o.nOrderId = 999000 + (int)(&c - cases);
        task.pData = &o;
        task.nUser2 = -1;
        const int nBefore = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        EQ_StakewellSvcTask(&task);
        const int nAfter = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        EXPECT_EQ(nBefore + (c.pszType ? 1 : 0), nAfter) << c.pszAccount << " " << c.nOpened;
        if (!c.pszType || nAfter == nBefore) continue;
        STAKEWELLREC r;
        WtDo(t, WT_ROW_READAT, 0, &r);
        EXPECT_EQ(c.pszType, S(r.szAccount));
        EXPECT_EQ(c.nOpened, r.OpenShares);
    }
    // The rows' subscriptions go with the table.
    g_Kdf.DeleteOwnerTasks(hTable);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
}

} // namespace

namespace {

std::vector<std::pair<UINT, LPARAM>> s_reloadMessages;

LRESULT CALLBACK RecordReloadProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == 5096 || m == 5011 || m == 5009 || m == 5010 || m == WM_SETFOCUS) s_reloadMessages.push_back({m, l});
    return DefWindowProcA(h, m, w, l);
}

// A reload of the window: save, free, its view data made with the parameters, load, focus.
TEST(ReloadPortfolioViewTest, SendsItsMessagesInOrder)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordReloadProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdReloadRecorder";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(h);
    s_reloadMessages.clear();
    ReloadPortfolioView(h, 77);
    const std::vector<std::pair<UINT, LPARAM>> want = {{5096, 0}, {5011, 0}, {5009, 77}, {5010, 0}, {WM_SETFOCUS, 0}};
    EXPECT_EQ(want, s_reloadMessages);
    DestroyWindow(h);
}

} // namespace
