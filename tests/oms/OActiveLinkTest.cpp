// Linking orders of the record store to OMS parent orders, against the server peer: the rules and
// their texts, the link dialog, the queue's six requests in flight, the overfill question, a
// timed-out request that succeeds later, the drop of an Orders row, the close refusal, and the
// child order the peer books for each request with the parent written into the order's record.
#include <string>

#include "OActiveFixture.h"
#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "oms/OActiveInternal.h"
#include "oms/OActiveLinks.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "orders/ConfirmSettingsGuard.h"
#include "orders/CxlRep.h"
#include "orders/LayoutControls.h"
#include "orders/OrderConfirm.h"
#include "orders/TradeRecords.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioWindowRec.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "viewkit.h"

namespace omstest {
namespace {

const char kAccount[] = "LNK1";
const int kAccountSlot = 9;

struct StoreOrder {
    const char* pszSymbol;
    int nShares = 100, nPending = 0, nExecuted = 100;
    const char* pszAction = "BUY";
    const char* pszType = "Day";
    const char* pszAcctType = "Margin";
    int nWorkOrder = 0;
};

class OActiveLinkTest : public OmsCommandTest {
protected:
    void SetUp() override {
        OmsCommandTest::SetUp();
        if (HasFatalFailure()) return;
        // The peer books its child orders in the section the client answered last.
        ASSERT_TRUE(kdtest::PollUntil([this] { return m_pPeer->Do("oms log").find("2203 ") != std::string::npos; }));
        if (!QBuf) InitSymbolTable();
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        // The orders' account trades on slot 9, dialled to the peer as the OMS link is.
        ASSERT_EQ("", kdtest::ConnectPlainSlotOnce(*m_pPeer, kAccountSlot));
        KDF_ACCOUNT_REC a = {};
        int nId = g_Kdf.GetAccountId(kAccount, "DOM1", true);
        ASSERT_GT(nId, 0);
        ASSERT_GT(g_Kdf.GetAccountRec(nId, &a), 0);
        a.nTradingSlot = kAccountSlot;
        ASSERT_GE(g_Kdf.SetAccountRec(nId, &a), 0);
    }
    void TearDown() override {
        if (HWND h = LinkSummaryWindow()) DestroyWindow(h);
        if (m_hPortfolio && IsWindow(m_hPortfolio)) DestroyWindow(m_hPortfolio);
        SetPortfolioCancelSettings(true, true); // the Portfolio window's own start-up choices
        OmsCommandTest::TearDown();
    }
    // What a test changes, put back also when a check stops it: the Portfolio window it opened
    // (closed in TearDown) and the confirmation settings (by the guard, after TearDown).
    HWND m_hPortfolio = nullptr;
    ConfirmSettingsGuard m_confirm;
    // An OMS order of the user's with a symbol and a quantity.
    uint32_t Make(uint32_t nOrderNo, char cStatus, const char* pszSymbol, int nQty = 1000) {
        uint32_t h = Order(m_hSection, nOrderNo, 0, nQty);
        COmsOrder* o = Node<COmsOrder>(h, OMS_KIND_ORDER);
        EXPECT_NE(nullptr, o);
        if (!o) return h;
        o->Executed.cStatus = cStatus;
        snprintf(o->Terms.szSymbol, sizeof o->Terms.szSymbol, "%s", pszSymbol);
        RunOmsUpdateListeners(o);
        return h;
    }
    // An order of the record store; its number text as the order rows show it.
    int Store(const StoreOrder& s, std::string* pNumber = nullptr) {
        static int s_nNext = 0;
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        ++s_nNext;
        snprintf(o.szOrderNo, sizeof o.szOrderNo, "20261230-%06d", s_nNext);
        int nId = g_Kdf.GetOrderRec(0, &o);
        EXPECT_GT(nId, 0);
        o.nOrderId = nId;
        char szSym[20];
        snprintf(szSym, sizeof szSym, "%s", s.pszSymbol);
        o.nSymbolIndex = SubscribeSymbol(szSym);
        o.nKeyLow = 20261230;
        o.nKeyHigh = s_nNext;
        o.nShares = s.nShares;
        o.anTrade244[0] = s.nPending;
        o.anTrade244[1] = s.nExecuted;
        o.nParentId = s.nWorkOrder;
        g_Kdf.AddString(IDF_P_ACCOUNT, kAccount, &o.pszAccount);
        g_Kdf.AddString(IDF_P_ACTION, s.pszAction, &o.pszAction);
        g_Kdf.AddString(IDF_P_ORDER_TYPE, s.pszType, &o.pszOrderType);
        g_Kdf.AddString(IDF_P_ACCT_TYPE, s.pszAcctType, &o.pszAcctType);
        EXPECT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
        if (pNumber) *pNumber = o.szOrderNo;
        return nId;
    }
    static ORDERSREC1 RowOf(int nId) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        g_Kdf.GetOrderRec(nId, &o);
        ORDERSREC1 r;
        memset(&r, 0, sizeof r);
        BuildOrdersRec(&o, &r);
        return r;
    }
    static int ParentIdOf(int nId) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        return g_Kdf.GetOrderRec(nId, &o) > 0 ? o.nParentId : -1;
    }
    // The parent's row as the window shows it.
    OMSREC Parent(HWND h, int nPos = 0) {
        OMSREC r = {};
        WtDo(Table(h, IDC_OA_ORDERS), WT_ROW_READAT, nPos, &r);
        return r;
    }
    // The summary's statuses in display order, '|'-joined.
    static std::string Statuses() {
        HWND s = LinkSummaryWindow();
        tdWinTableRec* t = s ? WtFromWindow(GetDlgItem(s, IDC_LS_TABLE)) : nullptr;
        std::string out;
        for (int i = 0, n = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0; i < n; ++i) {
            OALOSREC r;
            if (WtDo(t, WT_ROW_READAT, i, &r) < 0) continue;
            out += (out.empty() ? "" : "|") + std::string(r.szLinkStatus);
        }
        return out;
    }
    static std::string Repeat(const char* psz, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (s.empty() ? "" : "|") + std::string(psz);
        return s;
    }
};

// Each rule refuses with its own text, in the order the rules are checked; an order with
// executions and nothing pending passes silently.
TEST_F(OActiveLinkTest, EachRuleRefusesWithItsText) {
    Make(101, '0', "LKA");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const OMSREC good = Parent(h);
    ASSERT_EQ(101, good.iOrderNo);
    struct Case {
        const char* pszText;
        StoreOrder order;
        int nParentNo, nStatus;
        const char* pszParentType;
    } cases[] = {
        {nullptr, {"LKA"}, 0, '0', "Margin"},
        {"Can only attach to OMS parent orders", {"LKA"}, 77, '0', "Margin"},
        {"Invalid OMS parent order status", {"LKA"}, 0, '4', "Margin"},
        {"Orders must have the same symbol", {"LKZ"}, 0, '0', "Margin"},
        {"Orders must have the same action", {"LKA", 100, 0, 100, "SELL"}, 0, '0', "Margin"},
        {"Orders can only be linked once.", {"LKA", 100, 0, 100, "BUY", "Day", "Margin", 9}, 0, '0', "Margin"},
        {"Overnight orders cannot be linked", {"LKA", 100, 0, 100, "BUY", "overnight"}, 0, '0', "Margin"},
        {"Dead orders cannot be linked", {"LKA", 100, 0, 0}, 0, '0', "Margin"},
        {"Pending orders cannot be linked", {"LKA", 100, 100, 0}, 0, '0', "Margin"},
        {"Orders must have the same account type", {"LKA"}, 0, '0', "Cash"},
    };
    g_bStressMode = true; // the boxes are logged, not shown
    for (const Case& c : cases) {
        m_events.clear();
        OMSREC parent = good;
        parent.iParentOrderNo = c.nParentNo;
        parent.iStatus = c.nStatus;
        snprintf(parent.szAccType, sizeof parent.szAccType, "%s", c.pszParentType);
        const ORDERSREC1 row = RowOf(Store(c.order));
        EXPECT_EQ(c.pszText == nullptr, CheckLinkableOrders(parent, row, true)) << (c.pszText ? c.pszText : "links");
        EXPECT_EQ(c.pszText ? 1 : 0, Count("Message Box(OMS ERROR):")) << (c.pszText ? c.pszText : "links");
        if (c.pszText) {
            EXPECT_EQ(1, Count(std::string("Message Box(OMS ERROR):") + c.pszText)) << c.pszText;
        }
        m_events.clear();
        EXPECT_EQ(c.pszText == nullptr, CheckLinkableOrders(parent, row, false));
        EXPECT_EQ(0, Count("Message Box(")) << "without messages";
    }
}

// "Link Child Orders..." lists the parent's candidates, keeps the chosen one, and Confirm queues
// it: the peer decodes 541 and books the child order, the row succeeds, the child shows under
// its parent and the parent's number goes into the order's record. The summary only hides while
// it has rows.
TEST_F(OActiveLinkTest, TheLinkDialogQueuesTheChosenOrderAndThePeerBooksIt) {
    Make(201, '0', "LKB");
    std::string chosen;
    const int nChosen = Store({"LKB"}, &chosen);
    Store({"LKB", 300});
    Store({"LKB", 100, 100, 0}); // pending: no candidate
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    EXPECT_EQ(0u, WtGetMenuItemState(Table(h, IDC_OA_ORDERS), 0, OA_CMD_LINK_CHILDREN) & MF_GRAYED);
    kdtest::ModalScript s;
    s.Add([&s] {
        HWND d = Shown("OMS Link Child Order");
        if (!d) return false;
        tdWinTableRec* c = WtFromWindow(GetDlgItem(d, IDC_LK_CANDIDATES));
        tdWinTableRec* p = WtFromWindow(GetDlgItem(d, IDC_LK_PARENT));
        OMSREC parent = {};
        WtDo(p, WT_ROW_READAT, 0, &parent);
        s.Notes.push_back(std::to_string(parent.iOrderNo) + " " + std::to_string(WtGet(c, WT_ROW_COUNT, 0, nullptr)) +
                          (IsWindowEnabled(GetDlgItem(d, IDC_LK_LINK)) ? " link on" : " link off"));
        WtMarkRowSelected(c, 0, WtGetRowAt(c, 0, 0), 1);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LK_CANDIDATES, WTN_SELCHANGED), (LPARAM)c->hwnd);
        s.Notes.push_back(IsWindowEnabled(GetDlgItem(d, IDC_LK_LINK)) ? "link on" : "link off");
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LK_LINK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_LK_LINK));
        ORDERSREC1 kept = {};
        WtDo(c, WT_ROW_READAT, 0, &kept);
        s.Notes.push_back(kdtest::Text(GetDlgItem(d, IDC_LK_CAND_LABEL)) + " " +
                          std::to_string(WtGet(c, WT_ROW_COUNT, 0, nullptr)) + " " + kept.Common.szOrderNo +
                          (IsWindowVisible(GetDlgItem(d, IDOK)) ? " confirm" : "") +
                          (IsWindowVisible(GetDlgItem(d, IDC_LK_LINK)) ? " link" : ""));
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDOK));
        return true;
    });
    ASSERT_TRUE(RunScript(s, [&] { Menu(h, IDC_OA_ORDERS, OA_CMD_LINK_CHILDREN); }));
    ASSERT_EQ(3u, s.Notes.size());
    EXPECT_EQ("201 2 link off", s.Notes[0]);
    EXPECT_EQ("link on", s.Notes[1]);
    EXPECT_EQ("Orders to be Linked 1 " + chosen + " confirm", s.Notes[2]);
    HWND hSummary = LinkSummaryWindow();
    ASSERT_NE(nullptr, hSummary);
    EXPECT_FALSE(IsWindowVisible(hSummary));
    EXPECT_EQ("In Progress", Statuses());
    EXPECT_EQ("link session=0 message=0 domain=DOM1 account=LNK1 omsaccount=ACC1 order=" + chosen + " oms=201 len=84",
              Peer(541));
    ASSERT_TRUE(kdtest::PollUntil([] { return Statuses() == "Success"; }, 15000)) << Statuses();
    EXPECT_EQ(201, ParentIdOf(nChosen));
    const auto rows = Rows(Table(h, IDC_OA_ORDERS));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(201, rows[1].second);
    // Closing hides the summary while it has rows; without rows it goes.
    SendMessageA(hSummary, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindow(hSummary));
    EXPECT_FALSE(IsWindowVisible(hSummary));
    Menu(h, IDC_OA_ORDERS, OA_CMD_LINK_SUMMARY);
    EXPECT_TRUE(IsWindowVisible(hSummary));
    ClearLinkSummary();
    SendMessageA(hSummary, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(hSummary));
}

// Ten queued, six go out. A request that timed out and then succeeds counts once: the next
// timeout lets exactly one more go. An order in the queue is refused again; the window will not
// close while requests are queued or in flight, and closes once they are done.
TEST_F(OActiveLinkTest, SixInFlightAndATimeoutThenSuccessCountsOnce) {
    ASSERT_TRUE(m_pPeer->Ok("oms linkanswer off"));
    Make(301, '0', "LKC");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    const OMSREC parent = Parent(h);
    std::vector<std::string> numbers(10);
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(Store({"LKC", 10}, &numbers[i]));
    for (int nId : ids) EXPECT_TRUE(QueueOmsLink(parent, RowOf(nId), nId));


    EXPECT_EQ(Repeat("In Progress", 6) + "|" + Repeat("Queued", 4), Statuses());
    ASSERT_TRUE(kdtest::PollUntil([&] { return m_pPeer->Do("oms log").find("order=" + numbers[5] + " ") != std::string::npos; }));

    HWND hSummary = LinkSummaryWindow();
    SendMessageA(hSummary, WM_TIMER, OMS_LINK_TIMER_BASE + 0, 0);
    EXPECT_EQ("Timeout|" + Repeat("In Progress", 6) + "|" + Repeat("Queued", 3), Statuses());
    ASSERT_TRUE(m_pPeer->Ok("oms linkflush " + numbers[0]));
    ASSERT_TRUE(kdtest::PollUntil([] { return Statuses().rfind("Success|", 0) == 0; }, 15000)) << Statuses();
    SendMessageA(hSummary, WM_TIMER, OMS_LINK_TIMER_BASE + 1, 0);
    EXPECT_EQ("Success|Timeout|" + Repeat("In Progress", 6) + "|" + Repeat("Queued", 2), Statuses());

    g_bStressMode = true;
    m_events.clear();
    EXPECT_FALSE(CheckLinkableOrders(parent, RowOf(ids[9]), true));
    EXPECT_EQ(1, Count("Message Box(OMS ERROR):Order is already queued to be linked"));
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(1, Count(std::string("Message Box(OMS Error):") + kOmsCloseRefused));
    SendMessageA(hSummary, WM_COMMAND, IDC_LS_ABORTALL, 0);
    EXPECT_EQ("Success|Timeout|" + Repeat("In Progress", 6) + "|" + Repeat("Aborted", 2), Statuses());
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(h));
    ASSERT_TRUE(kdtest::PollUntil([&] { return m_pPeer->Do("oms log").find("order=" + numbers[7] + " ") != std::string::npos; }));
    ASSERT_TRUE(m_pPeer->Ok("oms linkflush"));
    ASSERT_TRUE(kdtest::PollUntil([] { return Statuses().find("In Progress") == std::string::npos; }, 15000)) << Statuses();
    for (int i = 1; i < 8; ++i) EXPECT_EQ(301, ParentIdOf(ids[i])) << i;
    EXPECT_EQ(0, ParentIdOf(ids[8]));
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(nullptr, LinkSummaryWindow());
}

// Two orders that would overfill their parent ask once; an order dropped from an Orders table
// asks before it is queued.
TEST_F(OActiveLinkTest, OverfillAsksOnceAndADroppedOrderAsksFirst) {
    ASSERT_TRUE(m_pPeer->Ok("oms linkanswer off"));
    Make(401, '0', "XYZ", 100);
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    Select(h, {0});
    const OMSREC parent = Parent(h);
    const int a = Store({"XYZ", 200}), b = Store({"XYZ", 200});
    kdtest::ModalScript s;
    s.Add([&s] {
        HWND d = Shown("OMS WARNING");
        if (!d) return false;
        s.Notes.push_back("asked");
        PostMessageA(d, WM_COMMAND, IDYES, 0);
        return true;
    });
    ASSERT_TRUE(RunScript(s, [&] {
        QueueOmsLink(parent, RowOf(a), a);
        QueueOmsLink(parent, RowOf(b), b);
    }));
    EXPECT_EQ(1u, s.Notes.size());
    EXPECT_EQ(1, Count("Message Box(OMS WARNING):Attaching further orders will result in an overfill.  Proceed?"));
    EXPECT_EQ("In Progress|In Progress", Statuses());

    // The drop: an Orders table of the portfolio has the focus.
    std::string number;
    const int c = Store({"XYZ", 50}, &number);
    HWND hHost = CreateWindowExA(0, "STATIC", "Orders", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HWND hTable = CreateWindowExA(0, "WinTbl", "OrdersWinTbl", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, hHost,
                                  (HMENU)(INT_PTR)IDC_ORDERS_TABLE, GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = WtFromWindow(hTable);
    ASSERT_NE(nullptr, t);
    WtResetTable(t);
    ORDERSREC1 row = RowOf(c);
    t->eventCell.pane = 0;
    t->eventCell.row = WtDo(t, WT_ROW_ADD, -1, &row);

    kdtest::ModalScript q;
    q.Add([&q] {
        HWND d = Shown("CONFIRMATION");
        if (!d) return false;
        HWND hText = FindWindowExA(d, nullptr, "Static", nullptr);
        while (hText && kdtest::Text(hText).empty()) hText = FindWindowExA(d, hText, "Static", nullptr);
        q.Notes.push_back(hText ? kdtest::Text(hText) : "");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
        return true;
    });
    ASSERT_TRUE(RunScript(q, [&] {
        SetFocus(hTable);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_ORDERS, WTN_LBUTTONUP), (LPARAM)GetDlgItem(h, IDC_OA_ORDERS));
    }));
    EXPECT_EQ((std::vector<std::string>{"Attach Order[" + number + "] to OMS Order[401]?"}), q.Notes);
    EXPECT_EQ("In Progress|In Progress|In Progress", Statuses());
    DestroyWindow(hHost);
}

// Every shown box or dialog of the thread with an OK or Yes button is answered so.
BOOL CALLBACK AnswerYes(HWND hWnd, LPARAM) {
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd)) return TRUE;
    HWND hOk = GetDlgItem(hWnd, IDOK), hYes = GetDlgItem(hWnd, IDYES);
    if (hOk || hYes) PostMessageA(hWnd, WM_COMMAND, hYes ? IDYES : IDOK, 0);
    return TRUE;
}
VOID CALLBACK AnswerShown(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerYes, 0); }

// A live child order of an OMS order: the Portfolio window's pending row whose work order is
// the OMS order, "0000<ORDER>-01" on the account's slot.
void StoreLiveChild(uint32_t nOmsOrder, const char* pszSymbol) {
    tdBigTradeRec t;
    memset(&t, 0, sizeof t);
    snprintf(t.Trade.szUser, sizeof t.Trade.szUser, "%s", "trader1");
    snprintf(t.Trade.szAccount, sizeof t.Trade.szAccount, "%s", kAccount);
    snprintf(t.Trade.szSymbol, sizeof t.Trade.szSymbol, "%s", pszSymbol);
    snprintf(t.Trade.szRoute, sizeof t.Trade.szRoute, "%s", "ROUTE");
    snprintf(t.Trade.szOrderNo, sizeof t.Trade.szOrderNo, "%07u-01", nOmsOrder);
    t.Trade.nShares = 100;
    t.Trade.nParentId = nOmsOrder;
    t.Trade.bAction = 1;
    t.Trade.bOrderKind = 2;
    t.Trade.fPrice = 10.5f;
    t.Trade.nPendingShares = 100;
    StorePendingTrade(&t);
    OnPortfolioOrderEvent(OE_MONITOR_PENDING_ROW, nullptr);
}

// Cancel and Cancel / Replace on an OMS order reach its live child order through the Portfolio
// window: the peer receives the cancel (504) and, from the cancel/replace ticket, the replace
// (533) of that order.
TEST_F(OActiveLinkTest, CancelAndCancelReplaceReachTheLiveChildOrder) {
    SetLoginIdentity("trader1", "DOM1", kAccount);
    kdtest::InitLayoutControls();
    HWND hPortfolio = m_hPortfolio = OpenPortfolioWindow(nullptr);
    ASSERT_NE(nullptr, hPortfolio);
    SetPortfolioCancelSettings(false, false);
    CxlRepConfirmEnabled = 0;
    g_bStressMode = true; // a message box on the way is logged, never shown
    struct Case {
        uint32_t nOrder;
        const char* pszSymbol;
        int nCommand, nType;
        const char* pszDecode;
    };
    const Case kCases[] = {{601, "CXA", OA_CMD_CANCEL, 504, "cancel plain 504"},
                           {602, "CXB", OA_CMD_CXLREP, 533, "cxlrep plain"}};
    for (const Case& c : kCases) {
        StoreLiveChild(c.nOrder, c.pszSymbol);
        tdWinTableRec* pPending = WtFromWindow(GetDlgItem(hPortfolio, 5957));
        ASSERT_NE(nullptr, pPending);
        ASSERT_GT(WtGet(pPending, WT_ROW_COUNT, 0, nullptr), 0);
        Make(c.nOrder, '0', c.pszSymbol);
        HWND h = FindOActiveWnd() ? FindOActiveWnd() : Open();
        ASSERT_NE(nullptr, h);
        tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
        int nPos = -1;
        for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
            OMSREC r;
            if (WtDo(t, WT_ROW_READAT, i, &r) >= 0 && r.iOrderNo == (int)c.nOrder) nPos = i;
        }
        ASSERT_GE(nPos, 0) << c.nOrder;
        Select(h, {nPos});
        EXPECT_EQ(0u, WtGetMenuItemState(t, 0, c.nCommand) & MF_GRAYED) << c.nCommand;
        const int nBefore = m_pPeer->Number("count plain " + std::to_string(c.nType));
        // The cancel/replace ticket ("Cancel / Replace") is answered OK as it shows.
        UINT_PTR uTimer = SetTimer(nullptr, 0, 40, AnswerShown);
        Menu(h, IDC_OA_ORDERS, c.nCommand);
        KillTimer(nullptr, uTimer);
        EXPECT_TRUE(kdtest::PollUntil([&] { return m_pPeer->Number("count plain " + std::to_string(c.nType)) > nBefore; }, 15000))
            << c.nType;
        std::string d = m_pPeer->Do(c.pszDecode);
        char szOrderNo[32];
        snprintf(szOrderNo, sizeof szOrderNo, "orderno=%07u-01", c.nOrder);
        EXPECT_NE(std::string::npos, d.find(szOrderNo)) << d;
        EXPECT_NE(std::string::npos, d.find("account=LNK1")) << d;
    }
}

} // namespace
} // namespace omstest
