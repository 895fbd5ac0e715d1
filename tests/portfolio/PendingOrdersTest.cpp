// The Pending Orders window over a real slot: the peer reports orders of two accounts and the
// window (view 6878) shows the login account's working ones, newest on top, priced by the quote
// table, coloured by state, and cancels from its buttons, its menu and its double click.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/PeerLink.h"
#include "orders/OrdersFixture.h"
#include "BitmapFile.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioWindowRec.h"
#include "support/WinTest.h"
#include "portfolio/PageViews.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

std::string S(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }
std::string S(const char* p) { return p ? p : ""; }

bool Tradable(const char* pszAccount, bool) { return pszAccount && _stricmp(pszAccount, "ACC1") == 0; }
// The order events as the frame passes them on: the stored reports reach the record store.
void PortfolioEvents(int nEvent, const char*, const void* pRecord, int) { OnPortfolioOrderEvent(nEvent, pRecord); }
const OrderHost kHost = {PortfolioEvents, nullptr, Tradable};

// The Portfolio windows the registry would answer for (SumPendingShares walks them).
std::vector<HWND> s_portfolios;
int ViewsOfType(HWND* ph, int nType, int nMax)
{
    int n = 0;
    if (nType == 40)
        for (HWND h : s_portfolios)
            if (n < nMax) ph[n++] = h;
    return n;
}

// The kit's reports go to the test's output, never into a box that waits.
void CALLBACK KitError(LPCSTR pszText, LPCSTR pszCaption) { fprintf(stderr, "%s: %s\n", pszCaption, pszText); }

// The boxes and confirmations shown, answered Yes (or OK) from a thread timer: their captions.
std::vector<std::string> s_answered;
BOOL CALLBACK AnswerWindow(HWND hWnd, LPARAM)
{
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd)) return TRUE;
    HWND hOk = GetDlgItem(hWnd, IDOK), hYes = GetDlgItem(hWnd, IDYES);
    if (!hOk && !hYes) return TRUE;
    char sz[128] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    s_answered.push_back(sz);
    PostMessageA(hWnd, WM_COMMAND, hYes ? IDYES : IDOK, 0);
    return TRUE;
}
VOID CALLBACK AnswerShown(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerWindow, 0); }
template <typename Fn> void Answering(Fn fn)
{
    UINT_PTR t = SetTimer(nullptr, 0, 40, AnswerShown);
    fn();
    KillTimer(nullptr, t);
}

// The slot's ticks and the thread's messages until the condition holds.
bool Until(const std::function<bool()>& pred, DWORD dwTimeoutMs = 20000)
{
    const DWORD dwStart = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - dwStart > dwTimeoutMs) return false;
        WsPollTick();
        PumpPending();
        Sleep(1);
    }
    return true;
}

class PendingOrdersTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        g_Host.hInstance = GetModuleHandleA(nullptr);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        vwSetErrorProc(KitError);
        g_Host.bFreeWindows = true;
        g_PortfolioOptions = PortfolioOptionGlobals();
        memset(PendingPageOptions(), 0, sizeof(PortfolioWindowRec));
        s_portfolios.clear();
        g_Host.pfnGetViewsOfType = ViewsOfType;
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_EQ("", ConnectPlainSlotOnce(*m_pPeer, CON_MONITOR));
        ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
        ASSERT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
        SetOrderHost(&kHost);
        WriteBitmapFile("cancel1.bmp", RGB(0, 0, 255));
        m_hWnd = OpenPendingOrdersWindow(nullptr, 1);
        ASSERT_TRUE(m_hWnd);
        ASSERT_TRUE(Table());
        // Its caption names the login's account.
        char szCaption[64] = "";
        GetWindowTextA(m_hWnd, szCaption, sizeof szCaption);
        EXPECT_EQ(std::string("Pending Orders-") + GetLoginAccount(), szCaption);
        EXPECT_STRNE("", GetLoginAccount());
    }
    void TearDown() override
    {
        if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
        for (HWND h : s_portfolios)
            if (IsWindow(h)) DestroyWindow(h);
        s_portfolios.clear();
        g_Host.pfnGetViewsOfType = nullptr;
        g_Host.bFreeWindows = false;
        g_PortfolioOptions = PortfolioOptionGlobals();
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }
    tdWinTableRec* Table() { return WtFromWindow(GetDlgItem(m_hWnd, PENDING_TABLE_ID)); }
    HWND TableWindow() { return GetDlgItem(m_hWnd, PENDING_TABLE_ID); }
    int Rows() { return WtGet(Table(), WT_ROW_COUNT, 0, nullptr); }
    std::vector<PENDINGREC1> RowsInOrder()
    {
        std::vector<PENDINGREC1> v;
        for (int i = 0; i < Rows(); ++i) {
            PENDINGREC1 r;
            if (WtDo(Table(), WT_ROW_READAT, i, &r) >= 0) v.push_back(r);
        }
        return v;
    }
    // The physical row of an order, -1 without one.
    int RowOf(const char* pszOrderNo) { return FindPendingRowByOrderNo(Table(), pszOrderNo); }
    PENDINGREC1 Row(const char* pszOrderNo)
    {
        PENDINGREC1 r = {};
        int n = RowOf(pszOrderNo);
        EXPECT_GE(n, 0) << pszOrderNo;
        if (n >= 0) WtDo(Table(), WT_ROW_READ, n, &r);
        return r;
    }
    // One order report (857) of the peer: "name=value" items as the peer's report layout names them.
    void Report(const char* pszAccount, const char* pszSymbol, const char* pszOrderNo, const std::string& items)
    {
        ASSERT_TRUE(m_pPeer->Ok(std::string("order plain report 857 ") + pszAccount + " " + pszSymbol + " " + pszOrderNo +
                                " " + items));
    }
    // Waits until the order has a row (or has none any more).
    bool WaitRow(const char* pszOrderNo, bool bPresent = true)
    {
        return Until([&] { return (RowOf(pszOrderNo) >= 0) == bPresent; });
    }
    int Sent(int nType) { return m_pPeer->Number("count plain " + std::to_string(nType)); }
    // Lets every queued message leave, then counts what arrived.
    int Settled(int nType)
    {
        Until([] { return false; }, 400);
        return Sent(nType);
    }
    // A table notification as the table sends it for a cell (physical row, column index).
    void Notify(int nCode, int nRow, int nCol)
    {
        Table()->eventCell = {0, nRow, nCol};
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(PENDING_TABLE_ID, nCode), reinterpret_cast<LPARAM>(TableWindow()));
    }
    int MenuState(int nCmd) { return WtGetMenuItemState(Table(), 0, nCmd); }
    void SetQuote(const char* pszSymbol, float fBid, float fAsk, float fLast)
    {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", pszSymbol);
        int n = LookupSymbolIndex(sz, 0);
        ASSERT_TRUE(IsSymbolIndex(n)) << pszSymbol;
        QBuf[n].fBid = fBid;
        QBuf[n].fAsk = fAsk;
        QBuf[n].fLast = fLast;
        NotifyQuoteSubscribers(QBuf[n].szSymbol, 0);
    }
    PeerControl* m_pPeer = nullptr;
    HWND m_hWnd = nullptr;
};

const char kLimitBuy[] = "action=1 kind=2 price=12.5 shares=1000 pending=1000 state=0 format=0x200";

} // namespace

TEST_F(PendingOrdersTest, TheLoginAccountsWorkingOrdersNewestOnTop)
{
    Report("ACC1", "IBM", "20261219-000001", kLimitBuy);
    Report("ACC2", "IBM", "20261219-000002", kLimitBuy);                       // account B
    Report("ACC1", "CSCO", "20261219-000006", "action=1 kind=2 price=20 shares=100 executed=100 state=2");
    Report("ACC1", "MSFT", "20261219-000003", "action=2 kind=1 shares=500 pending=500 state=0");
    Report("ACC1", "AAPL", "20261219-000004", "action=1 kind=2 price=150 offset=20.5 shares=100 pending=100 state=0");
    Report("ACC1", "ORCL", "20261219-000005", "action=3 kind=2 price=90 stop=-1 shares=200 pending=200 state=0");
    ASSERT_TRUE(WaitRow("20261219-000005"));
    std::vector<PENDINGREC1> v = RowsInOrder();
    ASSERT_EQ(4u, v.size()) << "A's four working orders: not B's, not the filled one";
    const char* kOrder[] = {"20261219-000005", "20261219-000004", "20261219-000003", "20261219-000001"};
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(kOrder[i], S(v[i].Common.szOrderNo, 20)) << "row " << i;

    PENDINGREC1 ibm = Row("20261219-000001");
    EXPECT_EQ("IBM", S(ibm.Common.pszSymbol));
    EXPECT_EQ(1000, ibm.Common.nPending);
    EXPECT_EQ("12.50", S(ibm.Common.szPrice, 16));
    const std::string type = S(ibm.Common.pszType);
    EXPECT_EQ("BUY 1,000 IBM @ " + type + " 12.50", S(ibm.szDetails, 48));
    EXPECT_EQ("Yes", S(ibm.szTradeAcct, 4));
    EXPECT_EQ(-1, ibm.iParentRow);
    EXPECT_EQ("", S(ibm.szTrailStop, 16));

    PENDINGREC1 msft = Row("20261219-000003");
    EXPECT_EQ("MKT", S(msft.Common.szPrice, 16));
    const std::string d = S(msft.szDetails, 48);
    EXPECT_EQ("SELL 500 MSFT @ " + S(msft.Common.pszType), d) << "a market order's details end with its type";
    EXPECT_EQ("0.5", S(Row("20261219-000004").szTrailStop, 16)) << "an offset of 20.5 is a trail of 0.5";
    EXPECT_EQ("****", S(Row("20261219-000005").szTrailStop, 16)) << "a stop of -1 is masked";
}

TEST_F(PendingOrdersTest, QuotesPriceTheRowsAndDoneOrdersLeaveWithTheirQuotes)
{
    Report("ACC1", "IBM", "20261219-000011", kLimitBuy);
    ASSERT_TRUE(WaitRow("20261219-000011"));
    SetQuote("IBM", 12.4f, 12.6f, 12.45f);
    PENDINGREC1 r = Row("20261219-000011");
    EXPECT_FLOAT_EQ(12.4f, r.Common.fBid);
    EXPECT_FLOAT_EQ(12.6f, r.Common.fAsk);
    EXPECT_FLOAT_EQ(12.45f, r.fLast);
    const intptr_t hTable = reinterpret_cast<intptr_t>(TableWindow());
    EXPECT_GE(FindQuoteSubscriptionKey("IBM", 0, hTable), 0) << "the row follows its symbol";

    // A partial fill keeps the row; the fill ends it, with its quote subscription.
    const int nRow = RowOf("20261219-000011");
    Report("ACC1", "IBM", "20261219-000011", "action=1 kind=2 price=12.5 shares=1000 pending=600 executed=400 state=1");
    ASSERT_TRUE(Until([&] { return Row("20261219-000011").Common.nPending == 600; }));
    EXPECT_EQ(nRow, RowOf("20261219-000011")) << "the row stays where it was";
    Report("ACC1", "IBM", "20261219-000011", "action=1 kind=2 price=12.5 shares=1000 pending=0 executed=1000 state=2");
    ASSERT_TRUE(WaitRow("20261219-000011", false));
    EXPECT_EQ(0, Rows());
    EXPECT_LT(FindQuoteSubscriptionKey("IBM", 0, hTable), 0) << "the done order's quote went with it";
    SetQuote("IBM", 12.5f, 12.7f, 12.6f); // nothing to update, nothing breaks
    EXPECT_EQ(0, Rows());
}

TEST_F(PendingOrdersTest, ColourIndexByState)
{
    struct Case {
        int action, status;
        const char *statusText, *type;
        bool partFill;
        int color;
    };
    const Case cases[] = {
        {1, 0, "Confirmed", "Day LMT", false, 3}, {2, 0, "Confirmed", "Day LMT", false, 6},
        {3, 0, "Confirmed", "Day LMT", false, 7}, {9, 0, "Confirmed", "Day LMT", false, 0},
        {2, 0, "(CR1)Confirmed", "Day LMT", false, 4}, {1, 1, "Part Fill", "Day LMT", true, 8},
        {1, 1, "Part Fill", "Day LMT", false, 3}, {1, 2, "Filled", "Day LMT", true, 3},
        {1, -2, "Pending", "Day Stop", false, 5}, {1, -2, "Pending", "Day Trail", false, 5},
        {1, -2, "Pending", "Day LMT", false, 1}, {1, -1, "Pending", "Day LMT", false, 2},
        {1, 4, "Canceled", "Day LMT", false, 0},
    };
    for (const Case& c : cases) {
        PENDINGREC1 r = {};
        r.Common.nActionCode = c.action;
        r.Common.pszStatus = c.statusText;
        r.Common.pszType = c.type;
        EXPECT_EQ(c.color, PendingRowColorIndex(r, c.status, c.partFill))
            << c.action << " " << c.status << " " << c.statusText << " " << c.type;
    }
    // On the table, by the peer's reports.
    g_PortfolioOptions.nPartFillColor = 1;
    Report("ACC1", "IBM", "20261219-000021", "action=2 kind=2 price=12.5 shares=1000 pending=1000 state=0");
    ASSERT_TRUE(WaitRow("20261219-000021"));
    EXPECT_EQ(6, WtGet(Table(), WT_ROW_COLOR, RowOf("20261219-000021"), nullptr));
    Report("ACC1", "IBM", "20261219-000021", "action=2 kind=2 price=12.5 shares=1000 pending=900 executed=100 state=1");
    ASSERT_TRUE(Until([&] { return WtGet(Table(), WT_ROW_COLOR, RowOf("20261219-000021"), nullptr) == 8; }));
}

TEST_F(PendingOrdersTest, PartFilledRowAndCancelButtonPaint)
{
    ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    g_PortfolioOptions.nPartFillColor = 1;
    // The part-fill colour of the page's colour table (the colour file's entry 8).
    WtSetColorIndexColors(Table(), 8, RGB(0, 0, 0), RGB(255, 160, 0));
    Report("ACC1", "IBM", "20261219-000031", "action=1 kind=2 price=12.5 shares=1000 pending=500 executed=500 state=1");
    ASSERT_TRUE(WaitRow("20261219-000031"));
    InvalidateRect(TableWindow(), nullptr, TRUE);
    UpdateWindow(TableWindow());
    Pixels px = CaptureClient(TableWindow());
    ASSERT_GT(px.width, 0);
    int nOrange = 0, nBlue = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            COLORREF c = px.At(x, y);
            if (GetRValue(c) > 230 && GetGValue(c) > 140 && GetGValue(c) < 180 && GetBValue(c) < 30) ++nOrange;
            if (GetRValue(c) < 30 && GetGValue(c) < 30 && GetBValue(c) > 220 && x < 70) ++nBlue;
        }
    EXPECT_GT(nOrange, 200) << "the part-filled row in its colour";
    EXPECT_GT(nBlue, 200) << "the row's cancel button from cancel1.bmp";
}

TEST_F(PendingOrdersTest, CancelButtonsAndDoubleClick)
{
    Report("ACC1", "IBM", "20261219-000041", kLimitBuy);
    ASSERT_TRUE(WaitRow("20261219-000041"));
    const int nRow = RowOf("20261219-000041");

    // The header's button cancels all of the login's orders, unless it is hidden.
    int n590 = Sent(590);
    PendingPageOptions()->bHideCancelAll = 1;
    Notify(WTN_LBUTTONDOWN, -1, 0);
    EXPECT_EQ(n590, Settled(590)) << "hidden: nothing";
    PendingPageOptions()->bHideCancelAll = 0;
    // Without the Portfolio window nothing is cancelled, and the trader is told so.
    s_answered.clear();
    Answering([&] { Notify(WTN_LBUTTONDOWN, -1, 0); });
    EXPECT_EQ(n590, Settled(590)) << "no Portfolio window: nothing";
    EXPECT_EQ(1u, s_answered.size());
    HWND hPortfolio = OpenPortfolioWindow(nullptr);
    ASSERT_TRUE(hPortfolio);
    s_portfolios.push_back(hPortfolio);
    s_answered.clear();
    Answering([&] { Notify(WTN_LBUTTONDOWN, -1, 0); });
    EXPECT_TRUE(Until([&] { return Sent(590) == n590 + 1; }, 10000)) << "cancel all of the login";

    // The row's button: an own order asks first while "Own User" is on, else it goes at once.
    int n504 = Sent(504);
    PendingPageOptions()->bWarnOwnUser = 1;
    s_answered.clear();
    Answering([&] { Notify(WTN_LBUTTONDOWN, nRow, 0); });
    ASSERT_EQ(1u, s_answered.size()) << "the own order's confirmation";
    EXPECT_TRUE(Until([&] { return Sent(504) == n504 + 1; })) << "confirmed, the cancel went";
    n504 = Sent(504);
    PendingPageOptions()->bWarnOwnUser = 0;
    s_answered.clear();
    Answering([&] { Notify(WTN_LBUTTONDOWN, nRow, 0); });
    EXPECT_TRUE(s_answered.empty()) << "no question";
    EXPECT_TRUE(Until([&] { return Sent(504) > n504; }, 10000)) << "the cancel went";
    n504 = Sent(504);

    // A double click on a data cell cancels; on the cancel column it does nothing.
    Notify(WTN_LBUTTONDBLCLK, nRow, 0);
    EXPECT_EQ(n504, Settled(504));
    Notify(WTN_LBUTTONDBLCLK, nRow, 4);
    EXPECT_TRUE(Until([&] { return Sent(504) == n504 + 1; }));
}

TEST_F(PendingOrdersTest, MenuStatesFollowTheRow)
{
    Notify(WTN_POPUPMENU, -1, -1);
    for (int nCmd : {6919, 6920, 9077, 6921}) EXPECT_EQ(MF_GRAYED, MenuState(nCmd)) << nCmd << ": no rows";
    for (int nCmd : {9006, 9008, 9021, 9580}) EXPECT_EQ(MF_GRAYED, MenuState(nCmd)) << nCmd << ": no cell";

    Report("ACC1", "IBM", "20261219-000051", kLimitBuy);
    Report("ACC1", "~SPRD", "20261219-000052", kLimitBuy);
    ASSERT_TRUE(WaitRow("20261219-000052"));
    Notify(WTN_POPUPMENU, RowOf("20261219-000051"), 3);
    for (int nCmd : {9006, 9008, 9021, 9580, 9082, 9262, 6919, 6921}) EXPECT_EQ(0, MenuState(nCmd)) << nCmd;
    EXPECT_EQ(MF_GRAYED, MenuState(14200)) << "no extended data for a plain order";
    // A spread's own row: no cancel/replace here (the spread ticket's), no extended data.
    Notify(WTN_POPUPMENU, RowOf("20261219-000052"), 3);
    EXPECT_EQ(MF_GRAYED, MenuState(9006));
    EXPECT_EQ(0, MenuState(9008));
    EXPECT_EQ(MF_GRAYED, MenuState(14200));
}

TEST_F(PendingOrdersTest, PendingSharesSumEveryRowOfTheSymbol)
{
    HWND hPortfolio = OpenPortfolioWindow(nullptr);
    ASSERT_TRUE(hPortfolio);
    s_portfolios.push_back(hPortfolio);
    Report("ACC1", "IBM", "20261219-000061", kLimitBuy);
    Report("ACC1", "IBM", "20261219-000062", "action=1 kind=2 price=12 shares=300 pending=300 state=0");
    Report("ACC1", "MSFT", "20261219-000063", "action=1 kind=2 price=40 shares=700 pending=700 state=0");
    Report("ACC1", "IBM", "20261219-000064", "action=2 kind=2 price=13 shares=200 pending=200 state=0");
    HWND hTable = GetDlgItem(hPortfolio, PENDING_TABLE_ID);
    ASSERT_TRUE(Until([&] { return WtGet(WtFromWindow(hTable), WT_ROW_COUNT, 0, nullptr) == 4; }, 10000))
        << "the Portfolio window's pending table takes the same rows";
    EXPECT_EQ(1500, SumPendingShares("IBM", false)) << "every IBM row, not only the first shown";
    EXPECT_EQ(1100, SumPendingShares("IBM", true)) << "the sell subtracts";
    EXPECT_EQ(700, SumPendingShares("MSFT", true));
    EXPECT_EQ(0, SumPendingShares("ORCL", true));
}

TEST_F(PendingOrdersTest, DetailsAreCutToTheirField)
{
    KDF_ORDER_REC o = {};
    strcpy(o.szOrderNo, "20261219-000071");
    o.nShares = 1234567;
    o.nType = 2;
    o.fPrice = 1234.5f;
    static const char kType[] = "GTC Disc-Lmt With A Very Long Type Text";
    o.pszOrderType = kType;
    o.pszAction = "BUY";
    PENDINGREC1 r;
    memset(&r, 0x55, sizeof r);
    EXPECT_EQ(0, BuildPendingRec(&o, &r));
    EXPECT_EQ(47u, strnlen(r.szDetails, sizeof r.szDetails)) << "cut at 47 characters, its zero kept";
    EXPECT_EQ(0, r.szDetails[47]);
    EXPECT_EQ(0, r.nOrderFlag);
    EXPECT_EQ(-1, r.iParentRow);
    EXPECT_EQ(0, r.fPostChange) << "the row is cleared before it is built";
}

namespace {
std::vector<std::string> s_colorCaptions, s_colorFiles;
int AnswerPendingColors(int, HWND, tdColorSetupRec* p)
{
    s_colorCaptions.push_back(p->szCaption);
    s_colorFiles.push_back(p->szItemFile);
    p->pParams->aBack[2] = RGB(1, 2, 3);
    return 1;
}
} // namespace

// The window's colour set-up (5044): its table settings are written first, the dialog names the
// page's colour file, OK puts the colours into the page's colour array and the window's table.
TEST_F(PendingOrdersTest, TheColourSetUpWritesTheSettingsAndTakesTheColours)
{
    static tdViewParamsRec s_array, s_defaults;
    static tdViewParamsRec* s_pArray = &s_array;
    static tdViewParamsRec* s_pDefaults = &s_defaults;
    memset(&s_array, 0, sizeof s_array);
    SetPageColorBlocks(41, &s_pArray, &s_pDefaults);
    // The window again, with the view records the frame gives a page (its colour block).
    DestroyWindow(m_hWnd);
    g_Host.pfnInitViewRecords = [](HWND, void* hView, int nType, const tdViewSettingsRec* pSettings) -> HANDLE {
        HLOCAL h = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(tdViewDataRec));
        tdViewDataRec* p = static_cast<tdViewDataRec*>(LocalLock(h));
        p->nViewType = nType;
        p->pSettings = new tdViewSettingsRec(pSettings ? *pSettings : tdViewSettingsRec());
        p->pParams = new BYTE[kViewParamsSize]();
        LocalUnlock(h);
        vwSetViewDataHandle(static_cast<HVIEW>(hView), h);
        return h;
    };
    g_Host.pfnFreeViewRecords = [](HWND, void* hView) {
        HANDLE h = vwSetViewDataHandle(static_cast<HVIEW>(hView), nullptr);
        if (!h) return;
        tdViewDataRec* p = static_cast<tdViewDataRec*>(LocalLock(h));
        delete p->pSettings;
        delete[] static_cast<BYTE*>(p->pParams);
        LocalUnlock(h);
        LocalFree(h);
    };
    m_hWnd = OpenPendingOrdersWindow(nullptr, 1);
    ASSERT_TRUE(m_hWnd);
    s_colorCaptions.clear();
    s_colorFiles.clear();
    SetColorSetupStandIn(AnswerPendingColors);
    SendMessageA(m_hWnd, 5044, 0, 0);
    SetColorSetupStandIn(nullptr);
    SetPageColorBlocks(41, nullptr, nullptr);
    EXPECT_TRUE(m_pDir->Exists("EQpage1D.def")) << "the table settings first";
    ASSERT_EQ(1u, s_colorCaptions.size());
    EXPECT_EQ("Pending Orders: Setup Colors", s_colorCaptions[0]);
    EXPECT_EQ("eq1color.tab", s_colorFiles[0]);
    EXPECT_EQ(RGB(1, 2, 3), s_array.aBack[2]);
    EXPECT_EQ(RGB(1, 2, 3), static_cast<COLORREF>(WtGetColorIndexColor(Table(), 2, 1)));
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    g_Host.pfnInitViewRecords = nullptr;
    g_Host.pfnFreeViewRecords = nullptr;
}

namespace {

// The window the removals are told to (the Bid/Offer ticket's order list): what it was told.
std::vector<std::string> s_removals;
LRESULT CALLBACK RemovalWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND && LOWORD(wParam) == 6991 && HIWORD(wParam) == 1 && lParam)
        s_removals.push_back(reinterpret_cast<const char*>(lParam));
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
HWND MakeRemovalWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RemovalWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTestRemovals";
    RegisterClassA(&wc);
    return CreateWindowA("KdTestRemovals", "", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

} // namespace

// Another window's pending table (as the Account Monitor keeps it) through the shared row
// operations: on top, priced, a stage parent's leaves, the algorithm text kept, a leg left out
// under single-line spreads, and a removal told to the registered window.
TEST_F(PendingOrdersTest, RowsKeptForOtherWindowsAreAddedPricedAndRemovedWithTheirNotice)
{
    // Orders of another account: the page's own task leaves them out, the store has them.
    Report("ACC2", "IBM", "20261219-000031", "action=1 kind=2 price=12.5 shares=1000 pending=300 executed=200 state=1");
    Report("ACC2", "MSFT", "20261219-000032", kLimitBuy);
    ASSERT_TRUE(Until([] { return g_Kdf.FindOrderId("20261219-000032") > 0; }));
    auto built = [](const char* pszOrderNo) {
        KDF_ORDER_REC o = {};
        PENDINGREC1 r = {};
        EXPECT_GE(g_Kdf.GetOrderRec(g_Kdf.FindOrderId(pszOrderNo), &o), 0) << pszOrderNo;
        BuildPendingRec(&o, &r);
        return r;
    };
    PENDINGREC1 parent = built("20261219-000031"), other = built("20261219-000032");
    snprintf(parent.Common.szParentOrderId, sizeof parent.Common.szParentOrderId, "%s", parent.Common.szOrderNo);
    const int nIbm = parent.Common.iSymId, nMsft = other.Common.iSymId;
    SetQuote("IBM", 12.3f, 12.7f, 12.5f);

    AddPendingRow(m_hWnd, &parent, PENDING_TABLE_ID, nIbm, 1, false);
    AddPendingRow(m_hWnd, &other, PENDING_TABLE_ID, nMsft, 0, false);
    std::vector<PENDINGREC1> v = RowsInOrder();
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ("20261219-000032", S(v[0].Common.szOrderNo, 20)) << "the newest on top";
    EXPECT_EQ(500, Row("20261219-000031").Common.nNonWorkingLeaves) << "1,000 less 200 executed, 300 working";
    EXPECT_FLOAT_EQ(12.3f, Row("20261219-000031").Common.fBid) << "priced at once";
    EXPECT_EQ(3, WtGet(Table(), WT_ROW_COLOR, RowOf("20261219-000032"), nullptr));
    SetQuote("IBM", 12.4f, 12.6f, 12.5f);
    EXPECT_FLOAT_EQ(12.4f, Row("20261219-000031").Common.fBid) << "and follows the quote";

    // A rewrite keeps the algorithm text and strategy the row had; an unknown order is added.
    WtDo(Table(), WT_ROW_READ, RowOf("20261219-000032"), &v[0]);
    v[0].pszAlgoText = "ALGO";
    v[0].Common.pszStrategy = "Desk";
    WtDo(Table(), WT_ROW_WRITE, RowOf("20261219-000032"), &v[0]);
    other.Common.nPending = 400;
    UpsertPendingRow(m_hWnd, &other, PENDING_TABLE_ID, 0, nMsft, 1);
    PENDINGREC1 r = Row("20261219-000032");
    EXPECT_EQ(400, r.Common.nPending);
    EXPECT_EQ("ALGO", S(r.pszAlgoText));
    EXPECT_EQ("Desk", S(r.Common.pszStrategy));
    EXPECT_EQ(2, Rows());

    // A leg under Single Line Option Spreads stays out.
    g_PortfolioOptions.bSingleLineSpreads = true;
    PENDINGREC1 leg = other;
    snprintf(leg.Common.szOrderNo, sizeof leg.Common.szOrderNo, "20261219-000033");
    leg.Common.pszComplexParentId = "20261219-000030";
    AddPendingRow(m_hWnd, &leg, PENDING_TABLE_ID, nMsft, 0, false);
    EXPECT_EQ(2, Rows());
    g_PortfolioOptions.bSingleLineSpreads = false;

    // The removal: the row and its quote go, the registered window is told the order number.
    s_removals.clear();
    HWND hTold = MakeRemovalWindow();
    SetPendingRemovalWindow(hTold);
    const intptr_t hTable = reinterpret_cast<intptr_t>(TableWindow());
    RemovePendingRow(m_hWnd, PENDING_FIELD_ORDERNO, "20261219-000031", PENDING_TABLE_ID, nIbm);
    EXPECT_LT(RowOf("20261219-000031"), 0);
    EXPECT_EQ(std::vector<std::string>{"20261219-000031"}, s_removals);
    EXPECT_LT(FindQuoteSubscriptionKey("IBM", 0, hTable), 0) << "its quote went with it";
    RemovePendingRow(m_hWnd, PENDING_FIELD_ORDERNO, "20261219-000099", PENDING_TABLE_ID, nIbm); // none: nothing told
    EXPECT_EQ(1u, s_removals.size());
    DestroyWindow(hTold);
    EXPECT_EQ(nullptr, PendingRemovalWindow()) << "a closed window is told nothing";
    SetPendingRemovalWindow(nullptr);
}

// The account base's algorithm text of an order that has a row: it is stored as the order's
// algorithm data and shown as the row's VASK String; a pair order also takes its pair id and its
// start and end times from it. An order without such a text is left as it was.
TEST_F(PendingOrdersTest, AnOrdersAlgorithmTextReachesItsRowAndAPairTakesItsTimes)
{
    Report("ACC1", "IBM", "20261219-000041", kLimitBuy);
    Report("ACC1", "MSFT", "20261219-000042", kLimitBuy);
    ASSERT_TRUE(WaitRow("20261219-000041") && WaitRow("20261219-000042"));
    const int nPair = g_Kdf.FindOrderId("20261219-000042");
    KDF_ORDER_REC o = {};
    ASSERT_GT(g_Kdf.GetOrderRec(nPair, &o), 0);
    o.bPairMarks |= KDF_PM_PAIR;
    ASSERT_GE(g_Kdf.WriteOrderRec(nPair, &o), 0);
    const std::string kPlain = "K1=V1|K2=V2|", kPair = "PairID=P-77|StartTime=0945|EndTime=153000|";
    PutAccountTextRec("ACC1", "20261219-000041", kPlain.c_str(), (int)kPlain.size() + 1);
    PutAccountTextRec("ACC1", "20261219-000042", kPair.c_str(), (int)kPair.size() + 1);
    const PENDINGREC1 before = Row("20261219-000041");
    UpdateVASKPendingRows("20261219-000041", "ACC1");
    UpdateVASKPendingRows("20261219-000042", "ACC1");
    UpdateVASKPendingRows("20261219-000099", "ACC1");   // no row: nothing
    PENDINGREC1 plain = Row("20261219-000041"), pair = Row("20261219-000042");
    EXPECT_EQ(kPlain, S(plain.pszAlgoText));
    EXPECT_EQ(kPlain, S(g_Kdf.GetAlgoData("20261219-000041")));
    EXPECT_EQ(S(before.Common.szParentOrderId, 28), S(plain.Common.szParentOrderId, 28)) << "not a pair order";
    EXPECT_EQ(kPair, S(pair.pszAlgoText));
    EXPECT_EQ("P-77", S(pair.Common.szParentOrderId, 28));
    EXPECT_EQ(945, pair.Common.nStartTime);
    EXPECT_EQ(1530, pair.Common.nExpTime) << "four characters of the time";
    // Another account's text of the order is not this row's.
    Report("ACC1", "ORCL", "20261219-000043", kLimitBuy);
    ASSERT_TRUE(WaitRow("20261219-000043"));
    PutAccountTextRec("ACC2", "20261219-000043", kPlain.c_str(), (int)kPlain.size() + 1);
    UpdateVASKPendingRows("20261219-000043", "ACC1");
    EXPECT_EQ("", S(Row("20261219-000043").pszAlgoText));
}
