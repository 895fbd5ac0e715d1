// Cancel/replace and spawn from the order rows as a trader meets them: orders of the login in
// the record store, shown in a real Portfolio window, replaced from its rows; every box read and
// answered; what reached the peer on the trading slot, as the peer decodes it. The Bid/Offer
// ticket is driven where it shows (its window "Cancel / Replace"); where it does not, the ticket
// entry answers with the form as filled, and the steps that need the ticket's own buttons say so.
#include "orders/OrdersFixture.h"
#include "orders/ConfirmAnswer.h"

#include <stdio.h>

#include <deque>

#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "TradeStrategyWnd.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "orders/BidOfferTicket.h"
#include "orders/ConfirmDlg.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "orders/LayoutControls.h"
#include "orders/OrderConfirm.h"
#include "orders/SpreadCxlRep.h"
#include "level2/OrderTypes.h"
#include "level2/TicketState.h"
#include "links/Routes.h"
#include "feed/QuoteRecord.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "frame/SizeBar.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VovoButton.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "orders_ids.h"

using namespace kdtest;

namespace {

// ---- what the trader does with each window that shows ----
enum TicketAction { TICKET_OK, TICKET_CLOSE, TICKET_CANCEL_CURRENT };

struct Desk {
    std::deque<bool> answers;          // the boxes: true Yes / OK (empty: Yes)
    std::vector<std::string> boxes;    // "caption|text" of each box answered
    TicketAction ticket = TICKET_OK;
    std::vector<std::string> tickets;  // what each Bid/Offer ticket showed: "disc=<on|off>:<text>"
    HWND hLastTicket = nullptr;        // each ticket is answered once, however long it stays
    HWND hLastConfirm = nullptr;       // and each cancel/replace confirmation
};
Desk s_desk;

std::string ItemText(HWND h, int nId)
{
    char sz[512] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

void OnTicket(HWND hWnd)
{
    if (hWnd == s_desk.hLastTicket)
        return;
    s_desk.hLastTicket = hWnd;
    HWND hDisc = GetDlgItem(hWnd, 6951);
    s_desk.tickets.push_back(std::string("disc=") + (hDisc && IsWindowEnabled(hDisc) ? "on:" : "off:") + ItemText(hWnd, 6951));
    int nId = s_desk.ticket == TICKET_CLOSE ? IDCANCEL : s_desk.ticket == TICKET_CANCEL_CURRENT ? 8970 : IDOK;
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hWnd, nId)));
}

// The next answer of the desk: true Yes / OK (none left: Yes).
bool NextAnswer()
{
    bool bYes = true;
    if (!s_desk.answers.empty()) {
        bYes = s_desk.answers.front();
        s_desk.answers.pop_front();
    }
    return bYes;
}

BOOL CALLBACK Answer(HWND hWnd, LPARAM lParam)
{
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd))
        return TRUE;
    char szCaption[128] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    if (strcmp(szCaption, "Cancel / Replace") == 0) {
        *reinterpret_cast<bool*>(lParam) = true;
        OnTicket(hWnd);
        return TRUE;
    }
    if (AnswerCxlRepConfirmation(hWnd, s_desk.answers, s_desk.boxes, s_desk.hLastConfirm))
        return TRUE;
    HWND hOk = GetDlgItem(hWnd, IDOK), hYes = GetDlgItem(hWnd, IDYES);
    if (!hOk && !hYes)
        return TRUE;
    std::string text = ItemText(hWnd, 0xFFFF);
    if (text.empty())
        text = ItemText(hWnd, IDC_SHORT_LINE1) + ItemText(hWnd, IDC_SYSMSG_LINE1) + "/" + ItemText(hWnd, IDC_SHORT_LINE2) +
               ItemText(hWnd, IDC_SYSMSG_LINE2);
    s_desk.boxes.push_back(std::string(szCaption) + "|" + text);
    const bool bYes = NextAnswer();
    WPARAM id = hYes ? (bYes ? IDYES : IDNO) : (bYes ? IDOK : IDCANCEL);
    PostMessageA(hWnd, WM_COMMAND, id, 0);
    return TRUE;
}

VOID CALLBACK WatchDesk(HWND, UINT, UINT_PTR, DWORD)
{
    bool bTicketShown = false;
    EnumThreadWindows(GetCurrentThreadId(), Answer, reinterpret_cast<LPARAM>(&bTicketShown));
    // A later ticket may get the handle of one gone before.
    if (!bTicketShown)
        s_desk.hLastTicket = nullptr;
}

// Whether the desk's record of a cancel/replace confirmation holds every "caption value" line.
bool Shows(const std::string& box, std::initializer_list<const char*> lines)
{
    if (box.rfind("Cancel/Replace|", 0) != 0)
        return false;
    const std::string text = "\n" + box.substr(15);
    for (const char* l : lines)
        if (text.find("\n" + std::string(l) + "\n") == std::string::npos)
            return false;
    return true;
}

bool AnyTradable(const char* pszAccount, bool) { return pszAccount && *pszAccount; }
void PortfolioEvents(int nEvent, const char*, const void* pRecord, int) { OnPortfolioOrderEvent(nEvent, pRecord); }
const OrderHost kHost = {PortfolioEvents, nullptr, AnyTradable};

struct Order {
    const char* orderNo;
    const char* symbol;
    const char* type;    // order type text
    int action = 1;
    const char* parent = "";  // Complex ParentID
    int shares = 100;
    int executed = 0;
};

} // namespace

class CxlRepTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        SetOrderHost(&kHost);
        s_desk = Desk();
        m_nConfirm = CxlRepConfirmEnabled;
        CxlRepConfirmEnabled = 0;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        // The confirmation window's controls, registered as the program does at start.
        InitLayoutControls();
        RegisterSizeBarClass(GetModuleHandleA(nullptr));
        RegisterVovoButtonClass(GetModuleHandleA(nullptr));
        static const int s_nInit = InitSymbolTable();
        (void)s_nInit;
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        ConnectPeerSlot(m_pPeer, CON_MONITOR, "plain", false);
        ConnectPeerSlot(m_pPeer, CON_CLS, "zlib", true);
        m_hPortfolio = OpenPortfolioWindow(nullptr);
        ASSERT_TRUE(m_hPortfolio);
        SetPortfolioCancelSettings(false, false);
        m_uTimer = SetTimer(nullptr, 0, 30, WatchDesk);
    }
    void TearDown() override
    {
        KillTimer(nullptr, m_uTimer);
        CxlRepConfirmEnabled = m_nConfirm;
        if (m_hPortfolio && IsWindow(m_hPortfolio))
            DestroyWindow(m_hPortfolio);
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        memset(&g_BidOfferForm, 0, sizeof g_BidOfferForm);
        ClearSpreadOrderList();
        g_bNewSpreadTicket = false;
        g_bCxlRepOnDoubleClick = false;
        OrdersTest::TearDown();
    }
    int Add(const Order& o, uint8_t bOrderFlags = 0)
    {
        tdBigTradeRec t = MakeTrade("ACC1", o.symbol, o.orderNo);
        memset(t.Trade.szUser, 0, sizeof t.Trade.szUser);
        strncpy(t.Trade.szUser, "USER1", 15);
        strncpy(t.Trade.szRoute, "ROUTE", 7);
        t.Trade.bAction = (uint8_t)o.action;
        t.Trade.bOrderKind = 2;
        t.Trade.fPrice = 20.0f;
        t.Trade.nShares = (uint32_t)o.shares;
        t.Trade.nPendingShares = (uint32_t)(o.shares - o.executed);
        t.Trade.nExecutedShares = (uint32_t)o.executed;
        StorePendingTrade(&t);
        KDF_ORDER_REC r = {};
        strncpy(r.szOrderNo, o.orderNo, sizeof r.szOrderNo - 1);
        int nId = g_Kdf.GetOrderRec(0, &r);
        EXPECT_GT(nId, 0);
        g_Kdf.AddString(IDF_P_ORDER_TYPE, o.type, &r.pszOrderType);
        if (*o.parent)
            g_Kdf.AddString(IDF_P_ORDER_PARENT_ID, o.parent, &r.pszOrderParentId);
        r.bOrderFlags |= bOrderFlags;
        EXPECT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);
        OnPortfolioOrderEvent(OE_MONITOR_PENDING_ROW, nullptr);
        return nId;
    }
    tdWinTableRec* Pending() { return WtFromWindow(GetDlgItem(m_hPortfolio, 5957)); }
    // The pending row of the order, its Trail/Stp text set as the page shows it.
    PENDINGREC1 Row(const char* pszOrderNo, const char* pszTrailStop = nullptr)
    {
        PENDINGREC1 r = {};
        tdWinTableRec* t = Pending();
        for (int i = 0; i < WtGet(t, WT_ROW_COUNT, 0, nullptr); ++i) {
            WtDo(t, WT_ROW_READ, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) != 0)
                continue;
            if (pszTrailStop) {
                snprintf(r.szTrailStop, sizeof r.szTrailStop, "%s", pszTrailStop);
                WtDo(t, WT_ROW_WRITE, i, &r);
            }
            return r;
        }
        ADD_FAILURE() << "no pending row " << pszOrderNo;
        return PENDINGREC1{};
    }
    // IBM's two-leg spread order PREFIX-01 (legs PREFIX-02, a call, and PREFIX-03, a put at ratio 2,
    // nExecuted3 of it done) with its template file and the spread list's entries, ours.
    void AddSpread(const std::string& prefix, int nExecuted3)
    {
        const std::string parent = prefix + "-01", call = prefix + "-02", put = prefix + "-03";
        ASSERT_TRUE(WriteWholeFile("~" + parent + "-DOM1.dat",
                                   "<Order Info>\nRoot: IBM\nNumLegs: 2\nQuantity: 5\n<Leg Data>\nLeg: 1\nSymbol: IBMIQ\n"
                                   "Action: Buy to Open\nRatio: 1\nOptionType: CALL\n<Leg Data>\nLeg: 2\nSymbol: IBMUQ\n"
                                   "Action: Sell to Close\nRatio: 2\nOptionType: PUT\n"));
        Add({parent.c_str(), "~IBM_CB_0002_2", "Day", 1, "", 5});
        Add({call.c_str(), "IBMIQ", "Day", 1, parent.c_str(), 5});
        Add({put.c_str(), "IBMUQ", "Day", 2, parent.c_str(), 10, nExecuted3});
        for (const std::string& leg : {std::string(), call, put}) {
            SpreadOrderEntry e = {};
            strcpy(e.szComplexOrderId, "~IBM_CB_0002_2");
            strcpy(e.szParentOrderNo, parent.c_str());
            strcpy(e.szLegOrderNo, leg.c_str());
            e.bOwner = 1;
            AddSpreadOrderEntry(&e);
        }
    }
    // The Orders table with the focus on the order's row.
    tdWinTableRec* FocusOrder(const char* pszOrderNo)
    {
        tdWinTableRec* orders = WtFromWindow(GetDlgItem(m_hPortfolio, 6527));
        for (int i = 0; i < WtGet(orders, WT_ROW_COUNT, 0, nullptr); ++i) {
            ORDERSREC1 r;
            WtDo(orders, WT_ROW_READAT, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) == 0) {
                tdWtCellPos pos = {0, i, 1};
                WtSetCellPos(orders, WT_CELL_FOCUS, &pos);
            }
        }
        return orders;
    }
    int Count(int nType) { return m_pPeer->Number("count plain " + std::to_string(nType)); }
    // Waits for one more 533 than before and gives the peer's reading of it as a replace.
    std::string Replace(int nBefore)
    {
        EXPECT_TRUE(PollUntil([&] { return Count(533) > nBefore; }, 20000));
        std::string a = m_pPeer->Do("cxlrep plain");
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : a;
    }
    std::string Cancel(int nType, int nBefore)
    {
        EXPECT_TRUE(PollUntil([&] { return Count(nType) > nBefore; }, 20000));
        std::string a = m_pPeer->Do("cancel plain " + std::to_string(nType));
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : a;
    }
    // Lets every queued message leave, then counts what arrived.
    int Settled(int nType)
    {
        PollUntil([] { return false; }, 400);
        return Count(nType);
    }
    static bool Has(const std::string& decoded, const std::string& item)
    {
        return (";" + decoded + ";").find(";" + item + ";") != std::string::npos;
    }
    PeerControl* m_pPeer = nullptr;
    HWND m_hPortfolio = nullptr;
    UINT_PTR m_uTimer = 0;
    int m_nConfirm = 0;
};

TEST_F(CxlRepTest, ADiscretionLimitReplacesWithItsAmountRaisedByTwentyAndAPegWithoutOneHasNone)
{
    Add({"0001100-01", "IBM", "Disc-Lmt"});
    Add({"0001100-02", "IBM", "Peg-Mid", 2});
    int n = Count(533);
    PENDINGREC1 disc = Row("0001100-01", "0.05");
    CancelReplaceOrder(m_hPortfolio, &disc, 0);
    EXPECT_NEAR(g_BidOfferForm.fOffset, 20.05f, 1e-4);
    EXPECT_EQ(g_BidOfferForm.bTicketMode, 5);
    std::string r = Replace(n);
    EXPECT_TRUE(Has(r, "orderno=0001100-01")) << r;
    EXPECT_TRUE(Has(r, "leaves=100")) << r;
    EXPECT_TRUE(Has(r, "offset=20.0500")) << r;
    EXPECT_TRUE(Has(r, "user=USER1") && Has(r, "domain=DOM1") && Has(r, "account=ACC1")) << r;
    EXPECT_TRUE(Logged("CXL RPL NON VASK  0001100-01 IBM PEND100 BUY P20.00 D"));

    n = Count(533);
    PENDINGREC1 peg = Row("0001100-02", "0");
    CancelReplaceOrder(m_hPortfolio, &peg, 0);
    EXPECT_EQ(g_BidOfferForm.fOffset, 0.0f);
    r = Replace(n);
    EXPECT_TRUE(Has(r, "orderno=0001100-02") && Has(r, "offset=0.0000") && Has(r, "action=2")) << r;
    // Where the ticket showed, Disc Amt read 0.05 for the first and was off for the second.
    if (s_desk.tickets.size() == 2) {
        EXPECT_EQ(s_desk.tickets[0], "disc=on:0.05");
        EXPECT_EQ(s_desk.tickets[1].rfind("disc=off", 0), 0u);
    }
    EXPECT_TRUE(s_desk.boxes.empty());
}

TEST_F(CxlRepTest, AnAmendOfAnEarlierDaysOrderIsRefusedAndTodaysGoesWithTheOrdersShares)
{
    Add({"0001200-01", "MSFT", "Overnight"}, KDF_OF_OVERNIGHT);
    Add({"0001200-02", "MSFT", "Day", 1, "", 300});
    int n = Count(533);
    PENDINGREC1 old = Row("0001200-01");
    CancelReplaceOrder(m_hPortfolio, &old, CXLREP_AMEND);
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_EQ(s_desk.boxes[0], "Warning|Overnight Orders Cannot Be Amended/");
    EXPECT_EQ(Settled(533), n);

    PENDINGREC1 today = Row("0001200-02");
    CancelReplaceOrder(m_hPortfolio, &today, CXLREP_AMEND);
    std::string r = Replace(n);
    EXPECT_TRUE(Has(r, "orderno=0001200-02") && Has(r, "shares=300") && Has(r, "leaves=300")) << r;
    EXPECT_TRUE(Logged("AMEND 0001200-02 MSFT PEND300"));
}

TEST_F(CxlRepTest, ADeclinedConfirmationAndTheTicketsCloseSendNothing)
{
    Add({"0001300-01", "IBM", "Day"});
    CxlRepConfirmEnabled = 1;
    int n = Count(533);
    s_desk.answers = {false};
    PENDINGREC1 r = Row("0001300-01");
    CancelReplaceOrder(m_hPortfolio, &r, 0);
    // The confirmation window of the order: its route, symbol and shares, unchanged by the ticket.
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_TRUE(Shows(s_desk.boxes[0], {"Route: ROUTE", "Symbol: IBM", "Org Quantity: 100", "New Quantity: 100",
                                        "Org Type: Day", "Quantity Change: Unchanged"}))
        << s_desk.boxes[0];
    EXPECT_TRUE(Logged("Select Cancel at Confirmation Box"));
    EXPECT_EQ(Settled(533), n);

    // Confirmed, it goes.
    CancelReplaceOrder(m_hPortfolio, &r, 0);
    EXPECT_TRUE(Has(Replace(n), "orderno=0001300-01"));

    // Close on the ticket: nothing leaves.
    n = Count(533);
    s_desk.ticket = TICKET_CLOSE;
    size_t nTickets = s_desk.tickets.size();
    CancelReplaceOrder(m_hPortfolio, &r, 0);
    if (s_desk.tickets.size() == nTickets)
        GTEST_SKIP() << "the Bid/Offer ticket did not show: its Close is tested with the ticket";
    EXPECT_EQ(Settled(533), n);
}

TEST_F(CxlRepTest, ALegIsReplacedByItsParentAndALegWithoutOneSendsNothing)
{
    Add({"0001400-01", "IBM", "Day", 1, "0001400-01"});
    Add({"0001400-02", "IBM", "Day", 1, "0001400-01"});
    Add({"0001400-03", "IBM", "Day", 1, "0001400-09"});
    int n = Count(533);
    PENDINGREC1 leg = Row("0001400-02");
    CancelReplaceOrder(m_hPortfolio, &leg, 0);
    EXPECT_TRUE(Has(Replace(n), "orderno=0001400-01"));
    n = Count(533);
    PENDINGREC1 orphan = Row("0001400-03");
    CancelReplaceOrder(m_hPortfolio, &orphan, 0);
    EXPECT_EQ(Settled(533), n);
}

TEST_F(CxlRepTest, TheChangeToMarketIsConfirmedWithDayAndSentAs519OfKindOne)
{
    Add({"0001500-01", "IBM", "GTC"});
    CxlRepConfirmEnabled = 1;
    int n = Count(519);
    s_desk.answers = {false};
    ChangeOrderToMarket(m_hPortfolio, 0, "250", "0001500-01", true);
    // The order as it stands beside a Day market order of its shares.
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_TRUE(Shows(s_desk.boxes[0], {"Symbol: IBM", "Expire: Day", "Org Type: GTC", "Org Price: $20.0000",
                                        "New Type: MKT", "New Price: MKT", "New Quantity: 100", "New TimeInForce: Day",
                                        "Type Change: GTC -> MKT", "Price Change: $20.00 -> Mkt"}))
        << s_desk.boxes[0];
    EXPECT_TRUE(Logged("Select Cancel at Confirmation Box"));
    EXPECT_EQ(Settled(519), n);
    ChangeOrderToMarket(m_hPortfolio, 0, nullptr, "0001500-01", true);
    EXPECT_EQ(Cancel(519, n),
              "len=416;kind=1;zero=0;user=USER1;account=ACC1;domain=DOM1;symbol=IBM;orderno=0001500-01;byte69=0;others=0");
    // An order number the page does not hold changes nothing.
    ChangeOrderToMarket(m_hPortfolio, 0, nullptr, "0009999-01", true);
    EXPECT_EQ(Settled(519), n + 1);
}

TEST_F(CxlRepTest, CancelCurrentOnTheTicketSends504)
{
    Add({"0001600-01", "IBM", "Day"});
    int n = Count(504);
    s_desk.ticket = TICKET_CANCEL_CURRENT;
    PENDINGREC1 r = Row("0001600-01");
    CancelReplaceOrder(m_hPortfolio, &r, 0);
    if (s_desk.tickets.empty())
        GTEST_SKIP() << "the Bid/Offer ticket did not show: Cancel Current is tested with the ticket";
    EXPECT_EQ(Cancel(504, n), "len=408;user=USER1;account=ACC1;domain=DOM1;symbol=IBM;orderno=0001600-01;byte69=0;others=0");
}

TEST_F(CxlRepTest, SpawnsAndAwayReplacesRefuseWhatTheyCannotDo)
{
    tdWinTableRec* orders = WtFromWindow(GetDlgItem(m_hPortfolio, 6527));
    ASSERT_TRUE(orders);
    // An empty table: nothing to spawn from, nothing said.
    fnCancelAwayOrder(m_hPortfolio, CMD_SPAWN_ORDER_TICKET, orders);
    EXPECT_TRUE(s_desk.boxes.empty());
    Add({"0001700-01", "IBM", "Day"});
    tdWtCellPos pos = {0, 0, 1};
    WtSetCellPos(orders, WT_CELL_FOCUS, &pos);
    fnCancelAwayOrder(m_hPortfolio, CMD_CXLREP_AWAY_ORDER, orders);
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_EQ(s_desk.boxes[0], "Warning|This Order is not an AWAY Order./Cxl/Rep not Executed.");
    // A spread symbol that the spread list does not know has no template to spawn from.
    Add({"0001700-02", "~SPRD", "Day"});
    pos.row = 1;
    WtSetCellPos(orders, WT_CELL_FOCUS, &pos);
    fnCancelAwayOrder(m_hPortfolio, CMD_SPAWN_LEAVES_TICKET, orders);
    ASSERT_EQ(s_desk.boxes.size(), 2u);
    EXPECT_EQ(s_desk.boxes[1], "Spread Look-up Error|Spread Trade Template was not found");
}

TEST_F(CxlRepTest, ASpreadOfAnotherLoginOrWhoseNameIsNoFileNameIsNotReplaced)
{
    Add({"0001800-01", "~SPRD", "Day"});
    SpreadOrderEntry e = {};
    strcpy(e.szComplexOrderId, "~SPRD");
    strcpy(e.szParentOrderNo, "0001800-01");
    e.bOwner = 0;
    AddSpreadOrderEntry(&e);
    int n = Count(533);
    PENDINGREC1 r = Row("0001800-01");
    CancelReplaceOrder(m_hPortfolio, &r, 0);
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_EQ(s_desk.boxes[0], "Spread Look-up Error|You were not the originator of this Spread Trade.\nCxl/Rep can not be completed.");
    // An own spread whose server order number makes no file name counts as missing.
    char szName[MAX_PATH];
    EXPECT_FALSE(SpreadTemplateName("..\\x", szName, sizeof szName));
    EXPECT_FALSE(SpreadTemplateName("a/b", szName, sizeof szName));
    EXPECT_TRUE(SpreadTemplateName("0001800-01", szName, sizeof szName));
    EXPECT_STREQ(szName, "~0001800-01-DOM1.dat");
    EXPECT_EQ(Settled(533), n);
}

TEST_F(CxlRepTest, ALeavesSpawnOfASpreadWhoseLegHasNoLeavesIsRefused)
{
    g_bNewSpreadTicket = true;
    AddSpread("0001900", 10);
    fnCancelAwayOrder(m_hPortfolio, CMD_SPAWN_LEAVES_TICKET, FocusOrder("0001900-01"));
    g_bNewSpreadTicket = false;
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_EQ(s_desk.boxes[0], "Spawn Error|The leaves quantity for one or more legs of the Spread Order is zero. Unable to Spawn.");
}

TEST_F(CxlRepTest, ASpreadsChangeToMarketRefusesAFacilitatedSpreadAndTellsOfASendThatFailed)
{
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    strcpy(g_aRoutes[0].szName, "FACIL");
    g_aRoutes[0].nFlags = 0x60;
    strcpy(g_aRoutes[1].szName, "OPTRTE");
    strcpy(g_aRoutes[1].aszOrderTypes[0], "LMT");
    strcpy(g_aRoutes[1].aszOrderTypes[1], "mkt");
    Add({"0002000-01", "~IBM_CB_0003_2", "Day", 1, "0002000-01"});
    char szSym[] = "~IBM_CB_0003_2";
    int nSym = SubscribeSymbol(szSym);
    ASSERT_GT(nSym, 0);
    ASSERT_EQ(LookupSymbolIndex(szSym, 0), nSym);
    QExt[nSym].eProductType = PRODUCTTYPE_OPTIONSPREAD;
    PENDINGREC1 r = Row("0002000-01");
    r.Common.pszComplexOrderId = "~IBM_CB_0003_2";
    r.Common.pszRoute = "FACIL";
    SpreadOrderEntry e = {};
    strcpy(e.szComplexOrderId, "~IBM_CB_0003_2");
    strcpy(e.szParentOrderNo, "0002000-01");
    e.bOwner = 1;
    CancelReplaceSpreadOrder(m_hPortfolio, &r.Common, &e, true);
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_EQ(s_desk.boxes[0], "Error|Change to MKT not suported for facilitated orders.");

    // A leg without a valid action: the spread text is refused, no order follows.
    ASSERT_TRUE(WriteWholeFile("~0002000-01-DOM1.dat", "<Order Info>\nRoot: IBM\nNumLegs: 1\nQuantity: 5\nRoute: OPTRTE\n"
                                                        "<Leg Data>\nLeg: 1\nSymbol: IBMIQ\nAction: Hold\nRatio: 1\n"));
    r.Common.pszRoute = "OPTRTE";
    int n = Count(533);
    CancelReplaceSpreadOrder(m_hPortfolio, &r.Common, &e, true);
    ASSERT_EQ(s_desk.boxes.size(), 2u);
    EXPECT_EQ(s_desk.boxes[1], "Spread Trade Error|ZEDADIDIVIR did not EXECUTE  : -2");
    EXPECT_EQ(Settled(533), n);
    // A sound template: the spread text reaches the peer, then the market replace.
    ASSERT_TRUE(WriteWholeFile("~0002000-01-DOM1.dat", "<Order Info>\nRoot: IBM\nNumLegs: 1\nQuantity: 5\nRoute: OPTRTE\n"
                                                        "<Leg Data>\nLeg: 1\nSymbol: IBMIQ\nAction: Buy to Open\nRatio: 1\n"));
    CancelReplaceSpreadOrder(m_hPortfolio, &r.Common, &e, true);
    EXPECT_EQ(s_desk.boxes.size(), 2u);
    // The replace names the spread's parent order by its number, not the complex symbol.
    EXPECT_TRUE(Has(Replace(n), "orderno=0002000-01"));
    const std::string tml = m_pPeer->Do("tmlsent plain");
    EXPECT_NE(std::string::npos, tml.find("Symbol=IBMIQ,")) << tml;
    EXPECT_NE(std::string::npos, tml.find(";after=533")) << tml;
    // The account's link closed: the slot refuses the spread text and the replace stops there.
    ASSERT_TRUE(PollUntil([&] { return Settled(533) > n; }, 20000));
    n = Settled(533);
    StopSlot(CON_MONITOR);
    StopSlot(CON_CLS);
    CancelReplaceSpreadOrder(m_hPortfolio, &r.Common, &e, true);
    ASSERT_EQ(s_desk.boxes.size(), 3u);
    EXPECT_EQ(s_desk.boxes[2], "Spread Trade Error|ZEDADIDIVIR did not EXECUTE  : -4");
    memset(g_aRoutes, 0, sizeof g_aRoutes);
}

TEST_F(CxlRepTest, ASpawnRemembersTheOrderForTheNextTicket)
{
    Add({"0002100-01", "IBM", "Day"});
    tdWinTableRec* orders = WtFromWindow(GetDlgItem(m_hPortfolio, 6527));
    tdWtCellPos pos = {0, 0, 1};
    WtSetCellPos(orders, WT_CELL_FOCUS, &pos);
    g_Spawn = tdSpawnState();
    fnCancelAwayOrder(m_hPortfolio, CMD_SPAWN_LEAVES_TICKET, orders);
    EXPECT_TRUE(Logged("Spawn Order Ticket (9262) from Order No 0002100-01"));
    EXPECT_EQ(g_Spawn.nSpawnedOrder, g_Kdf.FindOrderId("0002100-01"));
    EXPECT_EQ(g_Spawn.nPresetVolume, 100);
}

TEST_F(CxlRepTest, ThePagesMenuAndADoubleClickOpenTheCancelReplace)
{
    Add({"0002200-01", "IBM", "Day"});
    tdWinTableRec* t = Pending();
    tdWtCellPos pos = {0, 0, 1};
    WtSetCellPos(t, WT_CELL_FOCUS, &pos);
    int n = Count(533);
    RunPortfolioCommand(CMD_CANCEL_REPLACE);
    EXPECT_TRUE(Has(Replace(n), "orderno=0002200-01"));
    // A double click replaces only with "Can/Rep on Dbl Clk" ticked.
    tdWtNotifyRec nm = {};
    nm.hwndFrom = GetDlgItem(m_hPortfolio, 5957);
    nm.idFrom = 5957;
    nm.code = WTN_LBUTTONDBLCLK;
    n = Count(533);
    SendMessageA(m_hPortfolio, WM_NOTIFY, 5957, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(Settled(533), n);
    RunPortfolioCommand(CMD_CXLREP_ON_DBLCLK);
    ASSERT_TRUE(g_bCxlRepOnDoubleClick);
    SendMessageA(m_hPortfolio, WM_NOTIFY, 5957, reinterpret_cast<LPARAM>(&nm));
    RunPortfolioCommand(CMD_CXLREP_ON_DBLCLK);
    EXPECT_TRUE(Has(Replace(n), "orderno=0002200-01"));
}

// The Pending Orders window's "&Cancel / Replace", its double click with "Can/Rep on Dbl Clk" and
// the Orders page's "&Cancel / Replace" each send the replace; the window's spawn items open the
// order's ticket.
TEST_F(CxlRepTest, ThePendingOrdersWindowAndTheOrdersPageSendTheirReplaces)
{
    Add({"0002600-01", "IBM", "Day"});
    const bool bFree = g_Host.bFreeWindows;
    g_Host.bFreeWindows = true;
    HWND hPending = OpenPendingOrdersWindow(nullptr, 1);
    ASSERT_TRUE(hPending);
    HWND hTable = GetDlgItem(hPending, 5957);
    tdWinTableRec* t = WtFromWindow(hTable);
    ASSERT_TRUE(PollUntil([&] { return FindPendingRowByOrderNo(t, "0002600-01") >= 0; }, 20000));
    const int nRow = FindPendingRowByOrderNo(t, "0002600-01");
    auto Notify = [&](int nCode, int nCmd) {
        t->eventCell = {0, nRow, 1};
        tdWtCellPos pos = {0, 0, 1};  // the window's only row
        WtSetCellPos(t, WT_CELL_FOCUS, &pos);
        t->lastMenuCommand = nCmd;
        SendMessageA(hPending, WM_COMMAND, MAKEWPARAM(5957, nCode), reinterpret_cast<LPARAM>(hTable));
    };
    int n = Count(533);
    Notify(WTN_MENUCOMMAND, 9006);
    EXPECT_TRUE(Has(Replace(n), "orderno=0002600-01")) << "the window's menu";
    const PortfolioOptionGlobals saved = g_PortfolioOptions;
    g_PortfolioOptions.bCanRepDblClk = true;
    n = Count(533);
    Notify(WTN_LBUTTONDBLCLK, 0);
    g_PortfolioOptions = saved;
    EXPECT_TRUE(Has(Replace(n), "orderno=0002600-01")) << "the window's double click";
    g_Spawn = tdSpawnState();
    Notify(WTN_MENUCOMMAND, CMD_SPAWN_LEAVES_TICKET);
    EXPECT_TRUE(Logged("Spawn Order Ticket (9262) from Order No 0002600-01"));
    EXPECT_EQ(g_Spawn.nSpawnedOrder, g_Kdf.FindOrderId("0002600-01"));
    DestroyWindow(hPending);
    g_Host.bFreeWindows = bFree;
    // The Orders page of the Portfolio window: the order's pending row is replaced.
    tdWinTableRec* orders = FocusOrder("0002600-01");
    orders->eventCell = {0, 0, 1};
    orders->lastMenuCommand = 9006;
    n = Count(533);
    OnOrdersTableNotify(m_hPortfolio, GetDlgItem(m_hPortfolio, 6527), WTN_MENUCOMMAND);
    EXPECT_TRUE(Has(Replace(n), "orderno=0002600-01")) << "the Orders page";
}

// An order priced through the login user's own pending order on the other side asks first; No
// stops it. The Portfolio window's pending buys of IBM and MSFT (a discretion order of 0.50) and
// sell of CSCO, each at 20.00.
TEST_F(CxlRepTest, AnOrderThroughTheOwnOppositePendingOrderAsks)
{
    Add({"0002700-01", "IBM", "Day"});
    Add({"0002700-02", "MSFT", "Disc-Lmt"});
    Add({"0002700-03", "CSCO", "Day", 2});  // a pending sell at 20.00
    Row("0002700-02", "0.5");
    struct Case {
        const char* pszSymbol;
        int nAction;
        float fPrice, fOffset;
        bool bAsked;
    } kCases[] = {
        {"IBM", 2, 19.50f, 0, true},      // a sell at or below the pending buy
        {"IBM", 2, 20.00f, 0, true},
        {"IBM", 2, 20.01f, 0, false},
        {"IBM", 2, 20.40f, 20.5f, true},  // less its discretion of 0.50
        {"IBM", 1, 19.00f, 0, false},     // the same side
        {"MSFT", 2, 20.40f, 0, true},     // a sell against a discretion buy: its price plus 0.50
        {"MSFT", 2, 20.60f, 0, false},
        {"CSCO", 1, 19.99f, 0, false},    // a buy below the pending sell
        {"CSCO", 1, 20.00f, 0, true},
        {"CSCO", 1, 19.60f, 20.5f, true}, // plus its discretion
        {"ORCL", 2, 1.00f, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszSymbol) + " " + std::to_string(c.nAction) + " " + std::to_string(c.fPrice));
        tdOrderFormRec f = {};
        snprintf(f.szSymbol, sizeof f.szSymbol, "%s", c.pszSymbol);
        f.bAction = (uint8_t)c.nAction;
        f.fPrice = c.fPrice;
        f.fOffset = c.fOffset;
        s_desk.boxes.clear();
        s_desk.answers = {false};
        EXPECT_EQ(c.bAsked ? 1 : 0, WarnOppositeSidePending(&f));
        if (c.bAsked) {
            ASSERT_EQ(1u, s_desk.boxes.size());
            EXPECT_NE(std::string::npos,
                      s_desk.boxes[0].find("You Have an Order Pending on the Opposite Side! Order No:[0002700-0"))
                << s_desk.boxes[0];
            EXPECT_NE(std::string::npos, s_desk.boxes[0].find("/Do You Wish to Continue?")) << s_desk.boxes[0];
        } else {
            EXPECT_TRUE(s_desk.boxes.empty());
        }
    }
    // Yes lets the order go on.
    tdOrderFormRec f = {};
    strcpy(f.szSymbol, "IBM");
    f.bAction = 2;
    f.fPrice = 19.0f;
    s_desk.answers = {true};
    EXPECT_EQ(0, WarnOppositeSidePending(&f));
}

// "Extended Order Data" of an order without type 9 parameters: the warning, from the Orders page
// and from the Pending Orders window.
TEST_F(CxlRepTest, ExtendedOrderDataOfAPlainOrderIsWarned)
{
    Add({"0002800-01", "IBM", "Day"});
    tdWinTableRec* orders = FocusOrder("0002800-01");
    orders->eventCell = {0, 0, 1};
    orders->lastMenuCommand = 14200;
    OnOrdersTableNotify(m_hPortfolio, GetDlgItem(m_hPortfolio, 6527), WTN_MENUCOMMAND);
    const bool bFree = g_Host.bFreeWindows;
    g_Host.bFreeWindows = true;
    HWND hPending = OpenPendingOrdersWindow(nullptr, 1);
    ASSERT_TRUE(hPending);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hPending, 5957));
    ASSERT_TRUE(PollUntil([&] { return FindPendingRowByOrderNo(t, "0002800-01") >= 0; }, 20000));
    t->eventCell = {0, FindPendingRowByOrderNo(t, "0002800-01"), 1};
    t->lastMenuCommand = 14200;
    SendMessageA(hPending, WM_COMMAND, MAKEWPARAM(5957, WTN_MENUCOMMAND), reinterpret_cast<LPARAM>(GetDlgItem(hPending, 5957)));
    DestroyWindow(hPending);
    g_Host.bFreeWindows = bFree;
    ASSERT_EQ(2u, s_desk.boxes.size());
    for (const std::string& b : s_desk.boxes)
        EXPECT_EQ("Warning|Extended Order Data cannot be displayed. /Please contact Trade Support. ", b);
}

TEST_F(CxlRepTest, AReplaceTheSlotRefusesIsNotLoggedAsSent)
{
    Add({"0002300-01", "IBM", "Day"});
    PENDINGREC1 r = Row("0002300-01");
    StopSlot(CON_MONITOR);
    StopSlot(CON_CLS);
    CancelReplaceOrder(m_hPortfolio, &r, 0);
    EXPECT_TRUE(Logged("CXL RPL NON VASK  0002300-01 IBM not sent"));
    EXPECT_FALSE(Logged("CXL RPL NON VASK  0002300-01 IBM PEND"));
}

TEST_F(CxlRepTest, AnAlgorithmOrderIsReplacedWithItsOwnParameters)
{
    Add({"0002400-01", "IBM", "Day"});
    PENDINGREC1 r = Row("0002400-01");
    r.pszAlgoText = "STRATEGY=VWAP|STARTTIME=09:30|";
    int n536 = Count(536), n = Count(533);
    CancelReplaceOrder(m_hPortfolio, &r, 0);
    EXPECT_TRUE(Has(Replace(n), "orderno=0002400-01"));
    EXPECT_EQ(Settled(536), n536 + 1);
    EXPECT_TRUE(Logged("CXL RPL VASK  0002400-01 IBM PEND100 BUY"));
    EXPECT_EQ(g_BidOfferExt.pszAlgoText, nullptr) << "the extension is cleared after the send";
}

namespace {

struct FindTicket {
    int nKind;
    HWND h;
};

BOOL CALLBACK FindTicketProc(HWND h, LPARAM l)
{
    auto* p = reinterpret_cast<FindTicket*>(l);
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    if (t && t->WindowType() == p->nKind) {
        p->h = h;
        return FALSE;
    }
    return TRUE;
}

// The open spread ticket of a kind (470 or 490), or null.
HWND FindSpreadTicketOfKind(int nKind)
{
    FindTicket f = {nKind, nullptr};
    EnumChildWindows(GetDesktopWindow(), FindTicketProc, reinterpret_cast<LPARAM>(&f));
    return f.h;
}

} // namespace

// With the spread ticket on, a spread order's Cancel / Replace and its Spawn hand the strategy read
// from the order's template to a new cancel/replace ticket and a new spread ticket (UM_LOADSTRATEGY):
// each shows the template's legs with the ticket's side codes.
TEST_F(CxlRepTest, ASpreadsCxlRepAndSpawnLoadTheirStrategyIntoTheSpreadTickets)
{
    g_bNewSpreadTicket = true;
    AddSpread("0009300", 0);
    // The tickets float free (this program has no frame to hold them).
    struct FreeWindows {
        bool bWas = g_Host.bFreeWindows;
        FreeWindows() { g_Host.bFreeWindows = true; }
        ~FreeWindows() { g_Host.bFreeWindows = bWas; }
    } free;
    struct { int nKind; const char* pszWhat; } cases[] = {{490, "Cancel / Replace"}, {470, "Spawn"}};
    for (auto& c : cases) {
        if (c.nKind == 490) {
            PENDINGREC1 r = Row("0009300-01");
            CancelReplaceOrder(m_hPortfolio, &r, 0);
        } else {
            fnCancelAwayOrder(m_hPortfolio, CMD_SPAWN_ORDER_TICKET, FocusOrder("0009300-01"));
        }
        HWND h = FindSpreadTicketOfKind(c.nKind);
        ASSERT_NE(nullptr, h) << c.pszWhat;
        CTradeStrategyHost* pHost = TicketStrategyHost(h);
        ASSERT_NE(nullptr, pHost) << c.pszWhat;
        auto& rows = pHost->Legs().Rows();
        ASSERT_GE(rows.size(), 2u) << c.pszWhat;
        EXPECT_STREQ("IBMIQ", rows[0].szSymbol) << c.pszWhat;
        EXPECT_STREQ("BO", rows[0].szSide) << c.pszWhat;
        EXPECT_STREQ("IBMUQ", rows[1].szSymbol) << c.pszWhat;
        EXPECT_STREQ("SC", rows[1].szSide) << c.pszWhat;
        EXPECT_EQ(2, rows[1].iRatio) << c.pszWhat;
        if (c.nKind == 490) {
            EXPECT_STREQ("0009300-01", CSpreadTicket::FromTicketWindow(h)->m_szOrderNo);
        }
        DestroyWindow(h);
    }
    g_bNewSpreadTicket = false;
    EXPECT_TRUE(s_desk.boxes.empty()) << s_desk.boxes[0];
}
