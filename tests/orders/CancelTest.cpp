// The cancels as a trader meets them: orders of the login in the record store, shown in a real
// Portfolio window, cancelled from its tables; the questions and refusals answered by the test
// word for word; and what reached the peer on slots 9 and 10, as the peer decodes it.
#include "feed/Feed.h"
#include "orders/OrdersFixture.h"

#include <stdio.h>

#include <deque>
#include <tuple>

#include "WinTbl.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "monitor/AccountMonitor.h"
#include "orders/EqCxlRep.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// ---- the boxes: every question, confirmation and refusal is read and answered ----
std::deque<bool> s_answers;          // true: Yes / OK; empty: Yes
std::vector<std::string> s_dialogs;  // "caption|text" of each, in order

std::string Item(HWND h, int nId)
{
    char sz[512] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

// Called for each top-level window of the thread. A window with an OK or Yes button counts as a
// box: its caption and text are recorded, the next answer is taken from the queue and the matching
// button is pressed. TRUE is returned on each path so that the enumeration goes on.
BOOL CALLBACK AnswerDialog(HWND hWnd, LPARAM)
{
    // A box that has opened another modal box is disabled meanwhile; it is passed over until it
    // can take an answer again.
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd))
        return TRUE;
    HWND hOk = GetDlgItem(hWnd, IDOK), hYes = GetDlgItem(hWnd, IDYES);
    if (!hOk && !hYes)
        return TRUE;
    char szCaption[128] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    std::string text = Item(hWnd, 0xFFFF);
    // A box without that text has two separate lines instead. They are joined with "/", which is
    // where the slash in the expected texts comes from; an empty second line leaves the slash at
    // the end.
    if (text.empty())
        text = Item(hWnd, IDC_SHORT_LINE1) + Item(hWnd, IDC_SYSMSG_LINE1) + "/" + Item(hWnd, IDC_SHORT_LINE2) +
               Item(hWnd, IDC_SYSMSG_LINE2);
    s_dialogs.push_back(std::string(szCaption) + "|" + text);
    bool bYes = true;
    if (!s_answers.empty()) {
        bYes = s_answers.front();
        s_answers.pop_front();
    }
    // A box with a Yes button is answered by Yes or No, any other by OK or Cancel.
    WPARAM id = hYes ? (bYes ? IDYES : IDNO) : (bYes ? IDOK : IDCANCEL);
    // Posted, not sent, so the box closes from its own message loop after the enumeration has
    // ended. Posted messages are taken before WM_TIMER, so the command is handled before the next
    // tick and the box is not recorded twice.
    PostMessageA(hWnd, WM_COMMAND, id, 0);
    return TRUE;
}

// While a modal box is open the code under test is blocked, but the box's loop still dispatches
// timer messages. That is how this callback gets to run and answer it.
VOID CALLBACK WatchDialogs(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerDialog, 0); }

bool s_bOtherTradable = false;
bool s_bLoginTradable = true;
// The login account is compared first and follows s_bLoginTradable, even when it is ACC10.
// Otherwise ACC10 may trade, and further accounts may only with s_bOtherTradable set, except
// OTHER. A null or empty account has no right.
bool Tradable(const char* pszAccount, bool)
{
    if (!pszAccount || !*pszAccount)
        return false;
    if (_stricmp(pszAccount, GetLoginAccount()) == 0)
        return s_bLoginTradable;
    return _stricmp(pszAccount, "ACC10") == 0 || (s_bOtherTradable && strcmp(pszAccount, "OTHER") != 0);
}
void NoEvents(int, const char*, const void*, int) {}
// Drops the order events, since Add tells the window about a new row itself. The test of the
// server's update swaps in kPortfolioHost.
const OrderHost kHost = {NoEvents, nullptr, Tradable};
// The order events as the frame's host passes them on: to the Portfolio window.
void PortfolioEvents(int nEvent, const char*, const void* pRecord, int) { OnPortfolioOrderEvent(nEvent, pRecord); }
const OrderHost kPortfolioHost = {PortfolioEvents, nullptr, Tradable};

// The defaults describe a working order of USER1 on ACC1, so a test spells out just the fields up
// to the last one it changes.
struct Order {
    const char* orderNo;
    const char* symbol;
    int action;          // 1 buy, 2 sell, 3 short
    const char* type;    // order type text
    const char* account = "ACC1";
    const char* user = "USER1";
    const char* parent = "";  // Complex ParentID
    const char* route = "ROUTE";
    // Stored in the trade's nExtInt; 0 is an order without a batch.
    int batch = 0;
    int status = 0;
};

} // namespace

class CancelTest : public OrdersTest {
protected:
    // When the peer is not running, SetUp leaves early with m_pPeer, m_hPortfolio and m_uTimer
    // still at their initial values. TearDown runs all the same and has to cope with them.
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The pending rows name their symbol from the quote table, where the reports register it.
        static const int s_nSymbols = InitSymbolTable();
        // The table is set up once per process through the static local; its result is checked
        // again in each test.
        ASSERT_EQ(0, s_nSymbols);
        SetOrderHost(&kHost);
        s_bOtherTradable = false;
        s_bLoginTradable = true;
        s_answers.clear();
        s_dialogs.clear();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        // The two slots use different listeners, so a count on "plain" tells what left by slot 9
        // and a count on "zlib" what left by slot 10.
        Connect(CON_MONITOR, "plain", false);
        Connect(CON_CLS, "zlib", true);
        m_hPortfolio = OpenPortfolioWindow(nullptr);
        ASSERT_TRUE(m_hPortfolio);
        // Starting point of the tests: Warning Box off, Other Users on. A test that needs the
        // cancel-all questions turns the first one on.
        SetPortfolioCancelSettings(false, true);
        // The timer belongs to no window, so the id returned here is the only way to stop it
        // again.
        m_uTimer = SetTimer(nullptr, 0, 40, WatchDialogs);
    }
    void TearDown() override
    {
        KillTimer(nullptr, m_uTimer);
        if (m_hPortfolio && IsWindow(m_hPortfolio))
            DestroyWindow(m_hPortfolio);
        // Null when SetUp skipped the test. The slots are stopped while the peer control still
        // exists.
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        // g_Host outlives the test, so the account callbacks one test installs must not stay
        // behind for the next.
        g_Host.pfnAccountCount = nullptr;
        g_Host.pfnAccountEntry = nullptr;
        OrdersTest::TearDown();
    }
    void Connect(int nSlot, const char* pszListener, bool bCompressed)
    {
        ConnectPeerSlot(m_pPeer, nSlot, pszListener, bCompressed);
    }
    // Builds an order in two places: the trade record carries shares, price and status, the order
    // record in g_Kdf the type and parent texts, and the order number ties them together. The
    // window is told last, when both are there to build the row from. An ASSERT in here ends Add,
    // not the calling test.
    void Add(const Order& o)
    {
        tdBigTradeRec t = MakeTrade(o.account, o.symbol, o.orderNo);
        memset(t.Trade.szUser, 0, sizeof t.Trade.szUser);
        strncpy(t.Trade.szUser, o.user, 15);
        memset(t.Trade.szRoute, 0, sizeof t.Trade.szRoute);
        strncpy(t.Trade.szRoute, o.route, 7);
        t.Trade.bAction = (uint8_t)o.action;
        t.Trade.bOrderKind = 2;
        // This price and the 100 shares below are what the questions show, as in "BUY 100 IBM Day
        // 10.50".
        t.Trade.fPrice = 10.5f;
        t.Trade.nPendingShares = 100;
        t.Trade.bStatus = (uint8_t)o.status;
        t.Trade.nExtInt = o.batch;
        StorePendingTrade(&t);
        KDF_ORDER_REC r = {};
        strncpy(r.szOrderNo, o.orderNo, sizeof r.szOrderNo - 1);
        // The order number in r picks the record. The id answered is needed again to write r back
        // once its texts are set.
        int nId = g_Kdf.GetOrderRec(0, &r);
        ASSERT_GT(nId, 0);
        g_Kdf.AddString(IDF_P_ORDER_TYPE, o.type, &r.pszOrderType);
        if (*o.parent)
            g_Kdf.AddString(IDF_P_ORDER_PARENT_ID, o.parent, &r.pszOrderParentId);
        ASSERT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);
        OnPortfolioOrderEvent(OE_MONITOR_PENDING_ROW, nullptr);
    }
    tdWinTableRec* Table(int nId) { return WtFromWindow(GetDlgItem(m_hPortfolio, nId)); }
    int Rows(int nId) { return WtGet(Table(nId), WT_ROW_COUNT, 0, nullptr); }
    // Answers a copy of the row. A missing row marks the test as failed but does not stop it; the
    // caller goes on with an empty record.
    PENDINGREC1 PendingRow(const char* pszOrderNo)
    {
        PENDINGREC1 r = {};
        tdWinTableRec* t = Table(5957);
        for (int i = 0; i < Rows(5957); ++i) {
            WtDo(t, WT_ROW_READAT, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) == 0)
                return r;
        }
        ADD_FAILURE() << "no pending row " << pszOrderNo;
        return PENDINGREC1{};
    }
    // What the table shows in TradeAcct, as when the login may not trade the row's account.
    void SetTradeAcct(const char* pszOrderNo, const char* pszText)
    {
        tdWinTableRec* t = Table(5957);
        for (int i = 0; i < Rows(5957); ++i) {
            // The row is read whole, changed in one field and written back whole, so its other
            // columns keep their values.
            PENDINGREC1 r;
            WtDo(t, WT_ROW_READ, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) == 0) {
                snprintf(r.szTradeAcct, sizeof r.szTradeAcct, "%s", pszText);
                WtDo(t, WT_ROW_WRITE, i, &r);
            }
        }
    }
    // Answers -1 when the order has no row. New orders are put on top and shift the rows below, so
    // tests look the row up right before using it.
    int OrdersRowOf(const char* pszOrderNo)
    {
        tdWinTableRec* t = Table(6527);
        for (int i = 0; i < Rows(6527); ++i) {
            ORDERSREC1 r;
            WtDo(t, WT_ROW_READ, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) == 0)
                return i;
        }
        return -1;
    }
    // What the peer received of a type on a listener so far.
    int Count(const char* pszListener, int nType)
    {
        // A running total that is not reset between tests. A test therefore notes the number first
        // and compares with it afterwards.
        return m_pPeer->Number(std::string("count ") + pszListener + " " + std::to_string(nType));
    }
    // Waits for n more frames of the type than before and answers the newest, decoded.
    std::string Newest(const char* pszListener, int nType, int nBefore, int nMore = 1)
    {
        // An EXPECT, so after a timeout the peer is still asked. Any answer that does not start
        // with "OK " is returned unchanged and shows up in the failed comparison.
        EXPECT_TRUE(PollUntil([&] { return Count(pszListener, nType) >= nBefore + nMore; }, 20000));
        std::string a = m_pPeer->Do(std::string("cancel ") + pszListener + " " + std::to_string(nType));
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : a;
    }
    // Lets every queued message leave, then counts what arrived.
    int Settled(const char* pszListener, int nType)
    {
        // The condition is never true, so the full time passes. A message that must not be sent
        // cannot be waited for; the count is taken after a pause instead.
        PollUntil([] { return false; }, 400);
        return Count(pszListener, nType);
    }
    PeerControl* m_pPeer = nullptr;
    HWND m_hPortfolio = nullptr;
    UINT_PTR m_uTimer = 0;
};

TEST_F(CancelTest, TheTablesShowTheLoginsOrdersOnly)
{
    Add({"0000100-01", "IBM", 1, "Day"});
    Add({"0000100-02", "MSFT", 2, "GTC"});
    Add({"0000100-03", "AAPL", 1, "Day", "ELSE"});
    Add({"0000100-04", "AAPL", 1, "Day", "ACC1", "USER1", "", "ROUTE", 0, 2}); // filled: no pending row
    // Of the four orders, the one on ELSE is not the login's and the filled one is no longer
    // pending. That leaves 2 pending rows, while the filled order still counts among the 3 below.
    EXPECT_EQ(Rows(5957), 2);
    EXPECT_EQ(Rows(6527), 3);
    EXPECT_EQ(Rows(6526), 3);
    PENDINGREC1 r = PendingRow("0000100-02");
    EXPECT_STREQ(r.Common.pszSymbol, "MSFT");
    EXPECT_STREQ(r.Common.pszAction, "SELL");
    EXPECT_STREQ(r.Common.pszType, "GTC");
    EXPECT_STREQ(r.szTradeAcct, "Yes");
    EXPECT_STREQ(r.szDetails, "SELL 100 MSFT @ GTC 10.50");
}

TEST_F(CancelTest, CancelOrderAsksThenSendsTheRecordTheServerReads)
{
    // The login and the order both have "user1" in small letters: they match, so the own-user
    // question is asked, and the peer reads USER1 in capitals.
    SetLoginIdentity("user1", "DOM1", "ACC1");
    Add({"0000200-01", "IBM", 1, "Day", "ACC1", "user1"});
    PENDINGREC1 r = PendingRow("0000200-01");
    int n = Count("plain", 504);
    // The first question is answered No and nothing may leave. The queue is then empty, so the
    // second call gets a Yes and sends the frame.
    s_answers = {false};
    CancelOrder(m_hPortfolio, &r, CANCEL_MODE_CONFIRM, false);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "Confirmation|BUY 100 IBM Day 10.50 /Cancel Order No 0000200-01 ");
    EXPECT_TRUE(Logged("Click Cancel Order No From New Pend Window 0000200-01"));
    EXPECT_TRUE(Logged("Cancel Confirmation Enabled "));
    EXPECT_TRUE(Logged("Select Not to Send the Cancel"));
    EXPECT_EQ(Settled("plain", 504), n);
    CancelOrder(m_hPortfolio, &r, CANCEL_MODE_CONFIRM, false);
    EXPECT_EQ(Newest("plain", 504, n),
              "len=408;user=USER1;account=ACC1;domain=DOM1;symbol=IBM;orderno=0000200-01;byte69=0;others=0");
    EXPECT_TRUE(Logged("Sent Cancel Order No [0000200-01]"));
}

TEST_F(CancelTest, AnotherUsersOrderIsWarnedAboutWordForWord)
{
    // BOB placed this order on the login's own account: the account may be traded, but the user
    // differs, and that brings up the warning.
    Add({"0000300-01", "IBM", 2, "Day", "ACC1", "BOB"});
    PENDINGREC1 r = PendingRow("0000300-01");
    int n = Count("plain", 504);
    s_answers = {false};
    CancelOrder(m_hPortfolio, &r, CANCEL_MODE_CONFIRM, false);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "CANCEL Warning|You are attempting to  CANCEL  the order placed by  BOB \n \"SELL 100 IBM Day 10.50\" \n Do you want to proceed?");
    EXPECT_TRUE(Logged("Select Not to Send the Cancel (Other user order)"));
    // With Other Users on, the own-user confirmation is skipped once the warning says yes.
    CancelOrder(m_hPortfolio, &r, CANCEL_MODE_CONFIRM, false);
    // One box from the declined call and one from this call. A third would mean the own-user
    // confirmation was asked as well.
    EXPECT_EQ(s_dialogs.size(), 2u);
    EXPECT_NE(Newest("plain", 504, n).find("orderno=0000300-01"), std::string::npos);
    // Change to market asks the other-user question with the replace word.
    int n519 = Count("plain", 519);
    CancelOrder(m_hPortfolio, &r, CANCEL_MODE_TO_MARKET, false);
    ASSERT_EQ(s_dialogs.size(), 3u);
    // rfind with position 0 tests whether the caption starts the text.
    EXPECT_EQ(s_dialogs[2].rfind("CANCEL/REPLACE Warning|", 0), 0u);
    // The user in the frame is the login's USER1, not BOB who placed the order.
    EXPECT_EQ(Newest("plain", 519, n519),
              "len=416;kind=1;zero=0;user=USER1;account=ACC1;domain=DOM1;symbol=IBM;orderno=0000300-01;byte69=0;others=0");
    // Two cancels were confirmed for this order, but one line is expected: the plain cancel writes
    // it.
    int nSent = 0;
    for (const auto& l : LogLines())
        nSent += l.find("Sent Cancel Order No [0000300-01]") != std::string::npos;
    EXPECT_EQ(nSent, 1); // the change to market writes no such line
}

TEST_F(CancelTest, CancelAllSellsTakesSellAndShortRowsOfTradableAccountsAndNoLegs)
{
    // Of the five rows 01 is a buy, 04 gets "No" in TradeAcct and 05 has a parent order. The sell
    // 02 and the short 03 are left, hence the result 2.
    Add({"0000400-01", "IBM", 1, "Day"});
    Add({"0000400-02", "IBM", 2, "Day"});
    Add({"0000400-03", "MSFT", 3, "Day"});
    Add({"0000400-04", "MSFT", 2, "Day"});
    Add({"0000400-05", "MSFT", 2, "Day", "ACC1", "USER1", "0000400-09"});
    SetTradeAcct("0000400-04", "No");
    ASSERT_STREQ(PendingRow("0000400-04").szTradeAcct, "No");
    int n = Count("plain", 504);
    EXPECT_EQ(CancelAllSells(40), 2);
    EXPECT_TRUE(s_dialogs.empty()); // Warning Box off, nothing hidden: no question
    // Newest orders are on top of the table: both cancels went, in the table's order.
    EXPECT_NE(Newest("plain", 504, n, 2).find("orderno=0000400-0"), std::string::npos);
    // Newest proves that at least two frames came; this proves that no third one followed.
    EXPECT_EQ(Settled("plain", 504), n + 2);
    EXPECT_TRUE(Logged("Sent Cancel Order No [0000400-03]"));
    EXPECT_TRUE(Logged("Cancel All SELL's"));
    EXPECT_TRUE(Logged("Cancel All SELLS"));
    EXPECT_TRUE(Logged("Sent Cancel Order No [0000400-02]"));
}

TEST_F(CancelTest, CancelAllNonGtcLeavesGtcRowsAndTheWarningBoxAsks)
{
    // A type that has more text after GTC still counts as GTC. An empty type does not, so order 03
    // is cancelled along with the Overnight one.
    Add({"0000500-01", "IBM", 1, "GTC Disc-Lmt"});
    Add({"0000500-02", "IBM", 1, "Overnight"});
    Add({"0000500-03", "IBM", 1, ""});
    SetPortfolioCancelSettings(true, true);
    int n = Count("plain", 504);
    s_answers = {false};
    // A declined question gives 0. The same call repeated with Yes gives 2, the number of cancels
    // sent.
    EXPECT_EQ(CancelAllNonGtc(40), 0);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "Confirm Cancel|Cancel All non-GTC Pending Orders? ");
    EXPECT_TRUE(Logged("Cancel All Confirmation Enabled "));
    EXPECT_TRUE(Logged("Select Not to Send the Cancel All non-GTC's"));
    EXPECT_EQ(CancelAllNonGtc(40), 2);
    EXPECT_EQ(Settled("plain", 504), n + 2);
    EXPECT_TRUE(Logged("Sent Cancel Order No [0000500-02]"));
    EXPECT_TRUE(Logged("Sent Cancel Order No [0000500-03]"));
    EXPECT_FALSE(Logged("Sent Cancel Order No [0000500-01]"));
}

TEST_F(CancelTest, ALegCancelsItsParentAndALegWithoutOneSendsNothing)
{
    // Order 01 names itself as parent, 02 is a leg of 01, and 03 names an order 08 that has no
    // row.
    Add({"0000600-01", "~SPRD", 1, "Day", "ACC1", "USER1", "0000600-01"});
    Add({"0000600-02", "IBM", 1, "Day", "ACC1", "USER1", "0000600-01"});
    Add({"0000600-03", "IBM", 1, "Day", "ACC1", "USER1", "0000600-08"});
    int n = Count("plain", 504);
    PENDINGREC1 leg = PendingRow("0000600-02");
    CancelOrder(m_hPortfolio, &leg, CANCEL_MODE_NOW, false);
    std::string f = Newest("plain", 504, n);
    // The frame carries the parent's symbol and number, although the row handed in was the leg's.
    EXPECT_NE(f.find("symbol=~SPRD;orderno=0000600-01"), std::string::npos) << f;
    PENDINGREC1 orphan = PendingRow("0000600-03");
    CancelOrder(m_hPortfolio, &orphan, CANCEL_MODE_NOW, false);
    // One more frame than at the start: the parent's cancel. The leg without a parent row added
    // none.
    EXPECT_EQ(Settled("plain", 504), n + 1);
}

TEST_F(CancelTest, LastPendingOrderComparesOrderNumbersAsText)
{
    // As text "99-7-00002" is the highest, because '9' sorts after '1'; compared as numbers, 121
    // would win over 99. BOB's order was added last, so picking the newest row would also give a
    // different answer.
    Add({"120-1-0001", "IBM", 1, "Day"});
    Add({"99-7-00002", "IBM", 1, "Day"});
    Add({"121-0-0003", "IBM", 1, "Day"});
    Add({"0000999-09", "IBM", 1, "Day", "ACC1", "BOB"});
    int n = Count("plain", 504);
    CancelLastPendingOrder(nullptr, false);
    EXPECT_NE(Newest("plain", 504, n).find("orderno=99-7-00002"), std::string::npos);
    EXPECT_TRUE(s_dialogs.empty());
    bool bRowLine = false;
    for (const auto& l : LogLines())
        bRowLine |= l.find("Click Cancel Order on Row [") != std::string::npos;
    EXPECT_TRUE(bRowLine);
}

TEST_F(CancelTest, AnUntradableAccountIsRefusedWordForWord)
{
    // Set before Add, so that the row is built with "No" in TradeAcct.
    s_bLoginTradable = false;
    Add({"0000700-01", "IBM", 1, "Day"});
    PENDINGREC1 r = PendingRow("0000700-01");
    EXPECT_STREQ(r.szTradeAcct, "No");
    int n = Count("plain", 504);
    // CANCEL_MODE_NOW skips the confirmation but not the check of the account. This call and the
    // one by row each show a refusal, which makes two boxes.
    CancelOrder(m_hPortfolio, &r, CANCEL_MODE_NOW, false);
    CancelOrderByRow(0, m_hPortfolio);
    ASSERT_EQ(s_dialogs.size(), 2u);
    EXPECT_EQ(s_dialogs[0], "System Message|You are not allowed to trade on this account./Can not cancel.");
    EXPECT_EQ(Settled("plain", 504), n);
    // An Orders row has no TradeAcct: the account's right is asked.
    int nRow = OrdersRowOf("0000700-01");
    ASSERT_GE(nRow, 0);
    ORDERSREC1 o;
    WtDo(Table(6527), WT_ROW_READ, nRow, &o);
    CancelOrder(m_hPortfolio, &o, CANCEL_MODE_NOW, false);
    EXPECT_EQ(s_dialogs.size(), 3u);
    EXPECT_EQ(Settled("plain", 504), n);
}

TEST_F(CancelTest, ARefusedSendIsLoggedAndShownOncePerAction)
{
    Add({"0000800-01", "IBM", 2, "Day"});
    Add({"0000800-02", "IBM", 2, "Day"});
    // With slot 9 stopped both sends fail. The result counts sent cancels, so it is 0; the log
    // names each order, but the box comes up once for the whole action.
    StopSlot(CON_MONITOR);
    EXPECT_EQ(CancelAllSells(40), 0);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "Warning|Account not logged In or Trade Server offline/Check Account Details or Abort / Connect");
    EXPECT_TRUE(Logged("Cancel Order No [0000800-01] not sent: Account not logged In or Trade Server offline"));
    EXPECT_TRUE(Logged("Cancel Order No [0000800-02] not sent"));
    EXPECT_FALSE(Logged("Sent Cancel Order No [800-"));
    EXPECT_EQ(SendCancelAllForLogin(m_hPortfolio, 40), 0);
    EXPECT_TRUE(Logged("Cancel All for Account [ACC1] not sent"));
    Connect(CON_MONITOR, "plain", false);
}

TEST_F(CancelTest, CancelAllForTheLoginSends590Kind1)
{
    // No order is added in this test: the login's cancel-all is one message naming the account,
    // not a cancel per row.
    SetPortfolioCancelSettings(true, true);
    int n = Count("plain", 590);
    EXPECT_EQ(SendCancelAllForLogin(m_hPortfolio, 40), 1);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "Confirm Cancel|Cancel All Pending Orders? ");
    EXPECT_TRUE(Logged("Click Cancel All"));
    EXPECT_EQ(Newest("plain", 590, n), "len=56;domain=DOM1;account=ACC1;user=USER1;kind=1;batch=0");
}

TEST_F(CancelTest, WithoutAPortfolioWindowNoCancelAllIsSent)
{
    // The handle is cleared along with the window so that TearDown does not use it; the window
    // reopened below takes its place.
    DestroyWindow(m_hPortfolio);
    m_hPortfolio = nullptr;
    int n = Count("plain", 590);
    EXPECT_EQ(SendCancelAllForLogin(nullptr, 60), 0);
    EXPECT_EQ(CancelAllBuys(60), 0);
    ASSERT_EQ(s_dialogs.size(), 2u);
    for (const std::string& d : s_dialogs)
        EXPECT_EQ(d, "Warning|No Pending Orders page is open./No order was cancelled.");
    // A later cancel-all with the window open is the next 590 the peer receives.
    m_hPortfolio = OpenPortfolioWindow(nullptr);
    ASSERT_TRUE(m_hPortfolio);
    SetPortfolioCancelSettings(false, false);
    EXPECT_EQ(SendCancelAllForLogin(m_hPortfolio, 40), 1);
    EXPECT_NE(Newest("plain", 590, n).find("kind=1"), std::string::npos);
    // n was taken before the two refused calls, so a total of n + 1 shows that neither of them
    // sent anything.
    EXPECT_EQ(Count("plain", 590), n + 1);
}

TEST_F(CancelTest, BatchCancelTakesTheUsersHighestBatch)
{
    Add({"0000900-01", "IBM", 1, "Day", "ACC1", "USER1", "", "ROUTE", 3});
    Add({"0000900-02", "IBM", 1, "Day", "ACC1", "USER1", "", "ROUTE", 7});
    Add({"0000900-03", "IBM", 1, "Day", "ACC1", "BOB", "", "ROUTE", 9});
    // The batch numbers are read from the Portfolio window's Order Details rows.
    for (const auto& d : {std::make_tuple("0000900-01", "USER1", 3), std::make_tuple("0000900-02", "USER1", 7),
                          std::make_tuple("0000900-03", "BOB", 9)}) {
        // The record starts zeroed and each copy stops one short of its field, so the texts stay
        // terminated.
        DETAILREC r = {};
        strncpy(r.OrderNoLong, std::get<0>(d), sizeof r.OrderNoLong - 1);
        strncpy(r.szSymbol, "IBM", sizeof r.szSymbol - 1);
        strncpy(r.User, std::get<1>(d), sizeof r.User - 1);
        r.BatchOrder = std::get<2>(d);
        ASSERT_TRUE(AddOrderDetailsRow(m_hPortfolio, &r));
    }
    int n = Count("plain", 590);
    // The answer is the batch number sent, not a count. Batch 9 is higher but belongs to BOB, so
    // the user's own highest, 7, is taken.
    EXPECT_EQ(SendCancelAllBatch(4), 7);
    EXPECT_TRUE(s_dialogs.empty());
    EXPECT_TRUE(Logged("Cancel All Batch (7)"));
    EXPECT_EQ(Newest("plain", 590, n), "len=56;domain=DOM1;account=ACC1;user=USER1;kind=3;batch=7");
    // The latest batch: that of the most recent order written with one (BOB's batch 9).
    n = Count("plain", 590);
    EXPECT_EQ(CancelAllLatestBatch(), 9);
    // The batch is BOB's, yet the frame still names the login's user and account.
    EXPECT_EQ(Newest("plain", 590, n), "len=56;domain=DOM1;account=ACC1;user=USER1;kind=3;batch=9");
}

namespace {
const char* const kAccounts[] = {"ACCV1", "ACCHIDE", "OTHER"};
int AccountCount() { return 3; }
// The flags separate ACCHIDE from the others: it lacks bit 0x02, which ACCV1 and OTHER have. The
// names handed out are static, so the pointers stay valid after the call.
bool AccountEntry(int i, const char** ppsz, unsigned char* pbActive, unsigned char* pbFlags)
{
    if (i < 0 || i > 2)
        return false;
    *ppsz = kAccounts[i];
    *pbActive = 1;
    *pbFlags = i == 1 ? 0x01 : 0x03;
    return true;
}
} // namespace

TEST_F(CancelTest, FromTheAccountMonitorKind5SendsOne590PerViewableTradableAccount)
{
    // ACCHIDE may be traded under this setting, so its flags must be what keeps it out. OTHER has
    // the flags but not the right. ACCV1 passes both tests, which gives the one message.
    s_bOtherTradable = true;  // every account but OTHER
    g_Host.pfnAccountCount = AccountCount;
    g_Host.pfnAccountEntry = AccountEntry;
    // A plain window stands in for the monitor, as the code goes by the registered handle. It is
    // created without WS_VISIBLE, so WatchDialogs passes it over.
    HWND hMonitor = CreateWindowExA(0, "STATIC", "monitor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    RegisterAccountMonitorWindow(hMonitor);
    int n = Count("plain", 590);
    EXPECT_EQ(CancelAllOrders(30, CANCEL_KIND_ACCOUNTS, nullptr, hMonitor), 1);
    ASSERT_EQ(s_dialogs.size(), 0u); // Warning Box off and no filter
    EXPECT_EQ(Newest("plain", 590, n), "len=56;domain=DOM1;account=ACCV1;user=USER1;kind=4;batch=0");
    EXPECT_EQ(Settled("plain", 590), n + 1);
    SetPortfolioCancelSettings(true, true);
    s_answers = {false};
    CancelAllOrders(30, CANCEL_KIND_ACCOUNTS, nullptr, hMonitor);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "Confirm Cancel|Cancel All Pending Orders - All Accounts? ");
    // Kind 6 without an account sends nothing; with one, one message for it.
    EXPECT_EQ(CancelAllOrders(30, CANCEL_KIND_SEL_ACCT, nullptr, hMonitor), 0);
    EXPECT_TRUE(Logged("Cancel All not sent: No Account selected"));
    EXPECT_EQ(CancelAllOrders(30, CANCEL_KIND_SEL_ACCT, "ACCV1", hMonitor), 1);
    EXPECT_EQ(s_dialogs.back(), "Confirm Cancel|Cancel All Pending Orders for ACCV1 Account? ");
    // The account's right is checked for a named account too; the refusal box takes the place of
    // the question.
    CancelAllOrders(30, CANCEL_KIND_SEL_ACCT, "OTHER", hMonitor);
    EXPECT_EQ(s_dialogs.back(), "System Message|You are not allowed to trade on this account./Can not cancel.");
    // The two frames are the first kind 5 call and the one for ACCV1. The declined call, the one
    // without an account and the one for OTHER added nothing.
    EXPECT_EQ(Settled("plain", 590), n + 2);
    UnregisterAccountMonitorWindow(hMonitor);
    DestroyWindow(hMonitor);
}

TEST_F(CancelTest, OrdersPageCancelsAndTheAwayOrder)
{
    Add({"0000110-01", "IBM", 1, "Day", "ACC1", "USER1", "", "AWAY"});
    Add({"0000110-02", "IBM", 1, "Overnight"});
    tdWinTableRec* t = Table(6527);
    // Row -1 means nothing is selected. The box's second line is empty, so the recorded text ends
    // in the slash.
    CancelSelectedOrder(-1, m_hPortfolio, t);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "System Message|Please Select an Order first/");
    int n504 = Count("plain", 504);
    CancelSelectedOrder(OrdersRowOf("0000110-02"), m_hPortfolio, t); // Overnight: never from here
    // Still the one box from before: the Overnight order is turned away without a message to the
    // user.
    EXPECT_EQ(s_dialogs.size(), 1u);
    CancelSelectedOrder(OrdersRowOf("0000110-01"), m_hPortfolio, t);
    EXPECT_TRUE(Logged("Click Cancel Order No From Order Window 0000110-01"));
    EXPECT_NE(Newest("plain", 504, n504).find("orderno=0000110-01"), std::string::npos);
    // Delete AWAY Order: a route other than AWAY is refused in the log only.
    SendCancelAway(OrdersRowOf("0000110-02"), m_hPortfolio, t);
    EXPECT_TRUE(Logged("Cancel Aborted, Order not an AWAY Order."));
    int n519 = Count("plain", 519);
    size_t nBoxes = s_dialogs.size();
    s_answers = {false};
    SendCancelAway(OrdersRowOf("0000110-01"), m_hPortfolio, t);
    ASSERT_EQ(s_dialogs.size(), nBoxes + 1);
    // The question carries the name of the window it asks for.
    EXPECT_EQ(s_dialogs.back(), "Pending Orders|BUY 100 IBM Day 10.50 /Cancel AWAY Order No 0000110-01 ");
    EXPECT_TRUE(Logged("Selected Not to Send the Cancel"));
    SendCancelAway(OrdersRowOf("0000110-01"), m_hPortfolio, t);
    // The same message type as the change to market, told apart by its kind: 2 here, 1 there.
    EXPECT_EQ(Newest("plain", 519, n519),
              "len=416;kind=2;zero=0;user=USER1;account=ACC1;domain=DOM1;symbol=IBM;orderno=0000110-01;byte69=0;others=0");
    EXPECT_TRUE(Logged("Cancel Away Confirmation Enabled "));
}

TEST_F(CancelTest, AnAccountTradingOnSlot10IsCancelledThere)
{
    KDF_ACCOUNT_REC a = {};
    int nId = g_Kdf.GetAccountId("ACC10", "DOM1", true);
    ASSERT_GT(nId, 0);
    ASSERT_GT(g_Kdf.GetAccountRec(nId, &a), 0);
    // The slot is taken from the account's record, so it is written back before the first order is
    // cancelled.
    a.nTradingSlot = 10;
    ASSERT_GE(g_Kdf.SetAccountRec(nId, &a), 0);
    SetLoginIdentity("USER1", "DOM1", "ACC10");
    // The symbol has 22 characters and the peer reads the first 19, which checks the cut together
    // with the slot.
    Add({"0000130-01", "LONGSYMBOLNAME12345XYZ", 1, "Day", "ACC10"});
    // Both listeners are counted, so the test can also show that nothing went out by slot 9.
    int n = Count("zlib", 504), n9 = Count("plain", 504);
    CancelOrderByRow(0, m_hPortfolio);
    EXPECT_EQ(Newest("zlib", 504, n),
              "len=408;user=USER1;account=ACC10;domain=DOM1;symbol=LONGSYMBOLNAME12345;orderno=0000130-01;byte69=0;others=0");
    EXPECT_EQ(Settled("plain", 504), n9);
    int n590 = Count("zlib", 590);
    EXPECT_EQ(SendCancelAllForAccount("ACC10"), 1);
    // A cancel for a named account carries kind 4, where the login's own cancel-all carries kind
    // 1. It leaves by the account's slot as well.
    EXPECT_EQ(Newest("zlib", 590, n590), "len=56;domain=DOM1;account=ACC10;user=USER1;kind=4;batch=0");
}

TEST_F(CancelTest, RowsWithoutAnOrderNumberAreNeverSentAndSaySo)
{
    // Rows as another window may add them to the tables: no order number.
    PENDINGREC1 p = {};
    p.Common.pszSymbol = "IBM";
    p.Common.pszAction = "BUY";
    p.Common.pszType = "Day";
    p.Common.pszAccount = "ACC1";
    p.Common.pszUser = "USER1";
    strcpy(p.szTradeAcct, "Yes");
    // The tables are empty in this test, so this row and the one added to Orders are both row 0 in
    // the calls below.
    ASSERT_GE(WtDo(Table(5957), WT_ROW_ADD, -1, &p), 0);
    ORDERSREC1 o = {};
    o.Common = p.Common;
    // The route has to be AWAY, or SendCancelAway would stop at the route and never get to the
    // missing order number.
    o.Common.pszRoute = "AWAY";
    ASSERT_GE(WtDo(Table(6527), WT_ROW_ADD, -1, &o), 0);
    int n504 = Count("plain", 504), n519 = Count("plain", 519);
    EXPECT_EQ(CancelAllBuys(40), 0);
    EXPECT_TRUE(Logged("Cancel not send No Order No"));
    CancelOrderByRow(0, m_hPortfolio);
    EXPECT_TRUE(Logged("Cancel not sent: No Order No (blank line)"));
    // CancelAllBuys has already logged the line expected next. Without clearing, the check would
    // pass on that old line.
    LogLines().clear();
    CancelOrder(m_hPortfolio, &p, CANCEL_MODE_NOW, false);
    EXPECT_TRUE(Logged("Cancel not send No Order No"));
    SendCancelAway(0, m_hPortfolio, Table(6527));
    EXPECT_TRUE(Logged("Cancel not sent no Order Number"));
    EXPECT_EQ(Settled("plain", 504), n504);
    EXPECT_EQ(Count("plain", 519), n519);
    // The login's cancel-all declined.
    SetPortfolioCancelSettings(true, true);
    size_t nBoxes = s_dialogs.size();
    s_answers = {false};
    // Declined, so it gives 0 and adds one box; the log has its own line for the refusal.
    EXPECT_EQ(SendCancelAllForLogin(m_hPortfolio, 40), 0);
    EXPECT_EQ(s_dialogs.size(), nBoxes + 1);
    EXPECT_TRUE(Logged("Select Not to Send the Cancel All"));
}

TEST_F(CancelTest, AnExtendedOrderIsNotCancelled)
{
    Add({"0000150-01", "IBM", 1, "Day"});
    // A facilitation order: its algorithm text names a facilitation type.
    ASSERT_GE(g_Kdf.SetAlgoData("0000150-01", "_TYPE=ISEF|QTY=5|"), 0);
    PENDINGREC1 r = PendingRow("0000150-01");
    int n = Count("plain", 504);
    // The order is refused even in the mode without a question: the warning appears and no frame
    // leaves.
    CancelOrder(m_hPortfolio, &r, CANCEL_MODE_NOW, false);
    ASSERT_EQ(s_dialogs.size(), 1u);
    EXPECT_EQ(s_dialogs[0], "Warning|This is an Extended Order./Cannot Cancel. ");
    EXPECT_EQ(Settled("plain", 504), n);
}

TEST_F(CancelTest, ALongDomainFillsOnlyItsSixteenByteField)
{
    // The domain has 18 characters. A field of 16 bytes holds 15 and the closing zero, so the peer
    // must read DOMAIN6789ABCDE.
    SetLoginIdentity("USER1", "DOMAIN6789ABCDEFGH", "ACC1");
    Add({"0000160-01", "IBM", 1, "Day"});
    int n = Count("plain", 504), n590 = Count("plain", 590);
    CancelOrderByRow(0, m_hPortfolio);
    std::string f = Newest("plain", 504, n);
    // The semicolons belong to the comparison: they show that the name ends after 15 characters
    // and does not run on.
    EXPECT_NE(f.find(";domain=DOMAIN6789ABCDE;"), std::string::npos) << f;
    EXPECT_NE(f.find(";others=0"), std::string::npos) << f;
    EXPECT_EQ(SendCancelAllForAccount("ACC1"), 1);
    EXPECT_NE(Newest("plain", 590, n590).find("domain=DOMAIN6789ABCDE;"), std::string::npos);
}

// The server's update of a cancelled order (857, on the account's link) takes it out of Pending
// Orders; its Orders row stays and shows the status, as a working order's row shows its own.
TEST_F(CancelTest, TheServersCancelledUpdateTakesTheOrderOutOfPendingAndShowsItsStatus)
{
    // The update comes in over the link, not through Add, so its event must be passed on to the
    // window. With kHost it would be dropped.
    SetOrderHost(&kPortfolioHost);
    Add({"0000900-01", "IBM", 1, "Day"});
    Add({"0000900-02", "MSFT", 2, "Day"});
    ASSERT_EQ(Rows(5957), 2);
    EXPECT_STREQ(PendingRow("0000900-01").Common.pszStatus, "Confirmed");
    // The peer is told to send the update, which arrives some time later; the row count is
    // therefore polled and not read once.
    ASSERT_TRUE(m_pPeer->Ok("order plain cancelled ACC1 IBM 0000900-01"));
    ASSERT_TRUE(PollUntil([&] { return Rows(5957) == 1; }, 20000)) << Rows(5957);
    EXPECT_STREQ(PendingRow("0000900-02").Common.pszSymbol, "MSFT");
    // The cancelled order keeps its Orders row, so both orders are still listed there.
    EXPECT_EQ(Rows(6527), 2);
    int n = OrdersRowOf("0000900-01");
    ASSERT_GE(n, 0);
    ORDERSREC1 r = {};
    WtDo(Table(6527), WT_ROW_READ, n, &r);
    EXPECT_STREQ(r.Common.pszStatus, "Canceled");
    EXPECT_EQ(r.Common.nPending, 0);
    EXPECT_EQ(r.Common.nExecuted, 0);  // nothing open, nothing executed either
}
