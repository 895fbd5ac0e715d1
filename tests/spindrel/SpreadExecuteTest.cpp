// Execute Trade on a real spread ticket logged in to the order server peer: the route choices
// from the route table, the text then the order at the peer, the template, Keep Ticket Open, and
// a refused slot that stops the send and leaves the ticket open. Boxes are logged, never shown.
#include "SpreadTicketFixture.h"

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <deque>
#include <map>
#include <memory>
#include <functional>
#include <vector>
#include <sstream>
#include <string>

#include "PaneEvent.h"
#include "SpreadTicket.h"
#include "StrategyRec.h"
#include "SpreadTicketWnd.h"
#include "TradePricePane.h"
#include "TradeStrategyWnd.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/AccountDb.h"
#include "links/LinkDispatch.h"
#include "links/ConPort.h"
#include "links/ContraAccounts.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/OrderConfirm.h"
#include "orders/LayoutControls.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "WinTbl.h"
#include "spindrel_ids.h"

using namespace kdtest;

namespace {

std::string ItemText(HWND hTicket, int nId)
{
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(hTicket);
    HWND h = t && t->m_pPricePane ? t->m_pPricePane->Settings().Window() : nullptr;
    char sz[64] = "";
    if (h)
        GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

class SpreadExecute : public SpreadTicketFixture {
protected:
    // A ticket with a bought and a sold call of XYZ, each quoted.
    HWND TwoLegTicket()
    {
        HWND h = OpenSpreadTicket(nullptr, 0, 0);
        if (!h)
            return nullptr;
        AddLeg(h, "XYZAB#", "Buy to Open", 105);
        AddLeg(h, "XYZAC#", "Sell to Open", 110);
        // The trader's net price: a debit of 0.20.
        CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
        SetDlgItemTextA(t->m_pPricePane->Settings().Window(), IDC_TS_NET_PRICE, "0.20");
        return h;
    }
    static void Execute(HWND h)
    {
        PaneEventRec e = {nullptr, 0, TE_EXECUTE, 0, 0};
        SendMessageA(h, UM_SPREADCMD, TE_EXECUTE, reinterpret_cast<LPARAM>(&e));
    }
};

} // namespace

TEST_F(SpreadExecute, TheTextThenTheOrderAndARefusedSlotKeepsTheTicket)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR);
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    EXPECT_EQ("LMT", ItemText(h, IDC_TS_ORDERTYPE));
    EXPECT_EQ("Day", ItemText(h, IDC_TS_EXPIRATION));

    // Keep Ticket Open: sent, and the ticket stays.
    PaneEventRec k = {nullptr, 0, TE_KEEP_OPEN, 1, 0};
    SendMessageA(h, UM_SPREADCMD, TE_KEEP_OPEN, reinterpret_cast<LPARAM>(&k));
    LogLines().clear();
    Execute(h);
    std::map<std::string, std::string> d;
    ASSERT_TRUE(PollUntil([&] {
        d = pPeer->Items("tmlsent plain");
        return d["after"] == "533";
    })) << d["after"] << d["answer"];
    EXPECT_EQ(0u, d.count("bad")) << d["bad"];
    EXPECT_EQ("4", d["parts"]);
    EXPECT_NE(std::string::npos, d["p1"].find("Symbol=XYZAB#")) << d["p1"];
    EXPECT_NE(std::string::npos, d["p2"].find("Side=3")) << d["p2"];
    d = pPeer->Items("order plain sent 533");
    EXPECT_EQ("3", d["shares"]);
    EXPECT_EQ("OSORS", d["route"]);
    EXPECT_EQ("ACC1", d["account"]);
    EXPECT_EQ("0x40", d["place"]);
    EXPECT_EQ('~', d["symbol"][0]) << d["symbol"];
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((d["symbol"] + ".dat").c_str()));
    EXPECT_TRUE(IsWindow(h));

    // The account's slot gone: the text is refused, nothing else goes, the ticket stays. Nothing
    // is kept for later either: once the slot is back, the only message its new connection
    // receives is a marker sent after the refusal.
    CloseConPort(CON_MONITOR);
    g_bTradeOnline = true;
    LogLines().clear();
    Execute(h);
    EXPECT_TRUE(Logged("Spindrel: Trade did NOT execute"));
    PumpPending();
    EXPECT_TRUE(IsWindow(h));
    g_bTradeOnline = false;
    ConnectPeerSlot(pPeer, CON_MONITOR, "plain", false);
    tdBigTradeRec marker = MakeTrade("ACC1", "~MARKER", "0000000001");
    ASSERT_TRUE(SendSpreadOrderRecord(&marker));
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") > 0; }));
    EXPECT_EQ("~MARKER", pPeer->Items("order plain sent 533 0")["symbol"]);
    EXPECT_EQ(1, pPeer->Number("order plain sentcount 533"));
    EXPECT_EQ(0, pPeer->Number("order plain sentcount 1200"));
    DestroyWindow(h);
    delete pPeer;
}

TEST_F(SpreadExecute, RefusalsSendNothingAndKeepTheTicket)
{
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    // No trading link at all.
    g_bTradeOnline = false;
    LogLines().clear();
    Execute(h);
    EXPECT_FALSE(Logged("Trade being placed"));
    // Net prices the checks refuse, then one they take (the route is there).
    g_bTradeOnline = true;
    HWND hSettings = CSpreadTicket::FromTicketWindow(h)->m_pPricePane->Settings().Window();
    for (const char* psz : {"N/A", "1.5x"}) {
        SetDlgItemTextA(hSettings, IDC_TS_NET_PRICE, psz);
        LogLines().clear();
        Execute(h);
        EXPECT_TRUE(Logged("Spindrel: Error: Invalid Net Price")) << psz;
        EXPECT_FALSE(Logged("Trade being placed")) << psz;
    }
    g_bTradeOnline = false;
    // No route offered for the ticket.
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    HWND h2 = TwoLegTicket();
    ASSERT_NE(nullptr, h2);
    EXPECT_EQ("", ItemText(h2, IDC_TS_ROUTE));
    EXPECT_EQ("LMT", ItemText(h2, IDC_TS_ORDERTYPE)) << "prices still worked out";
    g_bTradeOnline = true;
    LogLines().clear();
    Execute(h2);
    EXPECT_TRUE(Logged("Spindrel: Error: Route is empty"));
    EXPECT_FALSE(Logged("Trade being placed"));
    g_bTradeOnline = false;
    EXPECT_TRUE(IsWindow(h) && IsWindow(h2));
    DestroyWindow(h2);
    DestroyWindow(h);
}

TEST_F(SpreadExecute, LegsSentOneByOne)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR);
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    // The sold call has no quote: no price of its own.
    char szSold[] = "XYZAC#";
    const int nSold = SubscribeSymbol(szSold);
    QBuf[nSold].fBid = QBuf[nSold].fAsk = 0, QBuf[nSold].fBidsize = QBuf[nSold].fAsksize = 0;
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    t->SetSendIndividually(1);
    EXPECT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    PaneEventRec k = {nullptr, 0, TE_KEEP_OPEN, 1, 0};
    SendMessageA(h, UM_SPREADCMD, TE_KEEP_OPEN, reinterpret_cast<LPARAM>(&k));
    const int nOrders = pPeer->Number("order plain sentcount 533");
    const int nTexts = pPeer->Number("order plain sentcount 1200");
    // Limit orders: the leg without a price is refused on its own, the other one goes.
    LogLines().clear();
    Execute(h);
    int nRefused = 0;
    for (const auto& l : LogLines())
        nRefused += l.find("Invalid Net Price on Individual trade. Trade not executed") != std::string::npos;
    EXPECT_EQ(1, nRefused);
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") == nOrders + 1; }));
    auto d = pPeer->Items("order plain sent 533 -1");
    EXPECT_EQ("XYZAB#", d["symbol"]);
    EXPECT_EQ("1", d["action"]);
    EXPECT_EQ("2", d["kind"]);
    EXPECT_EQ("3", d["shares"]);
    // At market: one order a leg, each with its own symbol and side, and no complex-order text.
    HWND hSettings = t->m_pPricePane->Settings().Window();
    const LRESULT i = SendDlgItemMessageA(hSettings, IDC_TS_ORDERTYPE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"MKT");
    ASSERT_GE(i, 0);
    SendDlgItemMessageA(hSettings, IDC_TS_ORDERTYPE, CB_SETCURSEL, (WPARAM)i, 0);
    SendMessageA(hSettings, WM_COMMAND, MAKEWPARAM(IDC_TS_ORDERTYPE, CBN_SELCHANGE), (LPARAM)GetDlgItem(hSettings, IDC_TS_ORDERTYPE));
    Execute(h);
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") == nOrders + 3; }));
    d = pPeer->Items("order plain sent 533 -2");
    EXPECT_EQ("XYZAB#", d["symbol"]);
    EXPECT_EQ("1", d["kind"]);
    EXPECT_EQ(0.0, atof(d["price"].c_str())) << "no limit price at market: " << d["price"];
    d = pPeer->Items("order plain sent 533 -1");
    EXPECT_EQ("XYZAC#", d["symbol"]);
    EXPECT_EQ("3", d["action"]);           // sell to open: short
    EXPECT_EQ("1", d["kind"]);
    EXPECT_EQ(nTexts, pPeer->Number("order plain sentcount 1200"));
    EXPECT_TRUE(IsWindow(h));
    DestroyWindow(h);
    delete pPeer;
}

// Legs sent one by one at a market order type have no prices of their own: the Lmt/Mkt cells
// are emptied and locked; back at a limit type they take the quotes' prices and open again.
TEST_F(SpreadExecute, AMarketOrderTypeClearsAndLocksTheLegPrices)
{
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    t->SetSendIndividually(1);
    CTradeStrategyPane& legs = t->m_pLegsPane->Legs();
    tdWinTableRec* tbl = legs.Table();
    ASSERT_NE(nullptr, tbl);
    auto editable = [&](int nRow) {
        tdWtColumnRec* c = WtGetColumnRec(tbl, 0, WtFindColumn(tbl, 1283, 0));
        tdWtCellPos cell = {0, nRow, c ? c->displayPos : -1};
        WtMoveFocus(tbl, &cell);
        if (WtBeginEdit(tbl, 0) != 0)
            return false;
        WtEndEdit(tbl, 0);
        return true;
    };
    HWND hSettings = t->m_pPricePane->Settings().Window();
    auto type = [&](const char* psz) {
        SendDlgItemMessageA(hSettings, IDC_TS_ORDERTYPE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)psz);
        SendMessageA(hSettings, WM_COMMAND, MAKEWPARAM(IDC_TS_ORDERTYPE, CBN_SELCHANGE), (LPARAM)GetDlgItem(hSettings, IDC_TS_ORDERTYPE));
    };
    type("LMT");
    ASSERT_EQ("LMT", ItemText(h, IDC_TS_ORDERTYPE));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(0.0f, legs.Rows()[i].fPrice) << "a limit price from the quote, leg " << i;
        EXPECT_TRUE(editable(i)) << i;
    }
    legs.Rows()[0].iUserModifiedPrice = 1;
    type("MKT");
    ASSERT_EQ("MKT", ItemText(h, IDC_TS_ORDERTYPE));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(0.0f, legs.Rows()[i].fPrice) << i;
        EXPECT_EQ(0, legs.Rows()[i].iUserModifiedPrice) << i;
        EXPECT_FALSE(editable(i)) << i;
    }
    // A quote that moves leaves the prices empty.
    t->m_pLegsPane->RefreshLeg(0, true);
    EXPECT_EQ(0.0f, legs.Rows()[0].fPrice);
    type("LMT");
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(0.0f, legs.Rows()[i].fPrice) << i;
        EXPECT_TRUE(editable(i)) << i;
    }
    // Sent as one order the legs carry no prices to type.
    t->SetSendIndividually(0);
    EXPECT_FALSE(editable(0));
    DestroyWindow(h);
}

namespace {

// One pass of the box watcher over the thread's windows: every shown box is read and answered.
struct BoxAnswers {
    std::deque<bool> answers;
    std::vector<std::string>* pSeen;
    bool bAnswered;
};
BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM lParam)
{
    BoxAnswers* p = reinterpret_cast<BoxAnswers*>(lParam);
    if (AnswerShownDialog(hWnd, p->answers, *p->pSeen))
        p->bAnswered = true;
    return TRUE;
}

} // namespace

TEST_F(SpreadExecute, CancelAndReplaceOfTheOrderBeingReplaced)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR);
    CxlRepConfirmEnabled = 0;
    StoreOrder("0000700100", 0);
    ASSERT_GT(g_Kdf.FindOrderId("0000700100"), 0);
    auto ticket = [&](const char* pszOrderNo) {
        HWND h = OpenCxlRepSpreadTicket(nullptr, 0, pszOrderNo);
        if (h) AddLeg(h, "XYZAB#", "Buy to Open", 105);
        return h;
    };
    auto cancel = [](HWND h) {
        PaneEventRec e = {nullptr, 0, TE_CANCEL_ORDER, 0, 0};
        SendMessageA(h, UM_SPREADCMD, TE_CANCEL_ORDER, reinterpret_cast<LPARAM>(&e));
        PumpPending();
    };
    // Cancel Order: the 504 of the order, and the ticket closes.
    HWND h = ticket("0000700100");
    ASSERT_NE(nullptr, h);
    LogLines().clear();
    cancel(h);
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 504") > 0; }));
    auto d = pPeer->Items("cancel plain 504");
    EXPECT_EQ("0000700100", d["orderno"]);
    EXPECT_EQ("ACC1", d["account"]);
    EXPECT_EQ("XYZAB#", d["symbol"]);
    EXPECT_TRUE(Logged("Sent Cancel Order No [0000700100]"));
    EXPECT_FALSE(IsWindow(h));
    // An order the store does not know: logged, nothing sent, the ticket stays.
    h = ticket("0000700999");
    ASSERT_NE(nullptr, h);
    LogLines().clear();
    cancel(h);
    EXPECT_TRUE(Logged("OnCancelOrder looking for orderid."));
    EXPECT_TRUE(IsWindow(h));
    DestroyWindow(h);
    // A filled order is no longer pending: Replace Trade sends nothing and the ticket stays.
    // Mkt/Lmt goes back to the order's own type (a market order).
    StoreOrder("0000700101", 2, 1);
    h = ticket("0000700101");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("LMT", ItemText(h, IDC_TS_ORDERTYPE));
    LogLines().clear();
    Execute(h);
    EXPECT_TRUE(Logged("Spindrel: Order is no longer pending. Trade did NOT execute."));
    EXPECT_EQ("MKT", ItemText(h, IDC_TS_ORDERTYPE));
    EXPECT_FALSE(Logged("Trade being placed"));
    EXPECT_TRUE(IsWindow(h));
    DestroyWindow(h);
    // The account's link closed: Cancel Order shows the closed-link warning, sends nothing and
    // keeps the ticket. The warning is answered from its own modal loop.
    StoreOrder("0000700102", 0);
    h = ticket("0000700102");
    ASSERT_NE(nullptr, h);
    CloseConPort(CON_MONITOR);
    LogLines().clear();
    std::vector<std::string> seen;
    {
        ModalScript script;
        script.Add([&] {
            BoxAnswers c = {{}, &seen, false};
            EnumThreadWindows(GetCurrentThreadId(), AnswerBox, reinterpret_cast<LPARAM>(&c));
            return c.bAnswered;
        });
        cancel(h);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
    }
    ASSERT_EQ(1u, seen.size());
    EXPECT_NE(std::string::npos,
              seen[0].find("|Account not logged In or Trade Server offline/Check Account Details or Abort / Connect"))
        << seen[0];
    EXPECT_TRUE(Logged("Cancel Order No [0000700102] not sent: Account not logged In or Trade Server offline"));
    EXPECT_FALSE(Logged("Sent Cancel Order No"));
    EXPECT_TRUE(IsWindow(h));
    DestroyWindow(h);
    delete pPeer;
}

// Recalculating the delta: the legs' delta by ratio over the smallest ratio, times 100, logged;
// the answer is the delta shares, the legs' delta by quantity.
TEST_F(SpreadExecute, TheDeltaFromTheLegs)
{
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    auto send = [h](int nCode, intptr_t nValue, intptr_t nData) {
        PaneEventRec e = {nullptr, 0, nCode, nValue, nData};
        return SendMessageA(h, UM_SPREADCMD, nCode, reinterpret_cast<LPARAM>(&e));
    };
    const double kDeltas[][2] = {{0.5, 1.5}, {-0.25, -0.75}}; // by ratio, by quantity
    struct Case {
        int32_t ratios[2];
        const char* log;
        const char* shown; // the settings pane's delta
    } kCases[] = {
        {{1, 1}, "Spindrel: Calculate Deltas. Delta: 25. DeltaShares: 1", "+25"},
        {{3, 2}, "Spindrel: Calculate Deltas. Delta: 13. DeltaShares: 1", "+13"}, // 12.5 over the smaller ratio
    };
    for (const Case& c : kCases) {
        for (int32_t i = 0; i < 2; ++i) {
            TradeStrategyRec r;
            memset(&r, 0, sizeof r);
            int32_t nRow = i;
            send(TE_GET_LEG, reinterpret_cast<intptr_t>(&nRow), reinterpret_cast<intptr_t>(&r));
            ASSERT_TRUE(r.szSymbol[0]) << i;
            r.tDelta = kDeltas[i][0], r.pDelta = kDeltas[i][1], r.iRatio = c.ratios[i];
            send(TE_SET_ROW, i, reinterpret_cast<intptr_t>(&r));
        }
        LogLines().clear();
        float fShares = -99;
        send(TE_RECALC_DELTA, 0, reinterpret_cast<intptr_t>(&fShares));
        EXPECT_FLOAT_EQ(0.75f, fShares) << c.log;
        EXPECT_TRUE(Logged(c.log)) << c.log;
        EXPECT_EQ(c.shown, ItemText(h, IDC_TS_DELTA)) << c.log;
    }
    DestroyWindow(h);
}

namespace {

// The routes of the send modes: a spread route, an algorithm route with a sub-route and its
// parameters, two facilitation routes (one of the facilitation algorithm's names, one not) and
// a delta adjusted equity hedging route.
const char kModeRoutes[] = "3,x,OSORS\n4,x,LMT,MKT\n9,x,Day,GTC\n10,x,-1,-1\n22,x,33\n~\n"
                           "3,x,ALGR\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,35\n~\n"
                           "3,x,ALGR,VWAP\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,35\n23,x,Style,STRATEGY=VWAP|\n~\n"
                           "3,x,ALGR,POV\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,35\n23,x,Style,STRATEGY=POV|\n27,x,1\n28,x,MAXTRIGGER,MINQTY\n~\n"
                           "3,x,ISEF\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,97\n~\n"
                           "3,x,FACX\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,97\n~\n"
                           "3,x,HEDG\n4,x,LMT\n9,x,Day\n10,x,-1\n22,x,1057\n~\n";

HWND Settings(HWND hTicket)
{
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(hTicket);
    return t && t->m_pPricePane ? t->m_pPricePane->Settings().Window() : nullptr;
}

// The route chosen as the trader chooses it: the combo's selection, then its change.
void ChooseRoute(HWND hTicket, const char* pszRoute)
{
    HWND h = Settings(hTicket);
    SendDlgItemMessageA(h, IDC_TS_ROUTE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)pszRoute);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_TS_ROUTE, CBN_SELCHANGE), (LPARAM)GetDlgItem(h, IDC_TS_ROUTE));
}

// The send modes' routes in place of the fixture's, and an algorithm layout in the working
// folder's "downloads", which becomes the layouts' installation folder.
void UseModeRoutes()
{
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    ParseRoutesText(kModeRoutes, sizeof kModeRoutes - 1, -1, false);
}
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}
bool WriteLayout(const char* pszName, const char* pszText)
{
    char szDir[MAX_PATH];
    GetCurrentDirectoryA(sizeof szDir, szDir);
    CreateDirectoryA("downloads", nullptr);
    SetAlgoInstallPath(szDir);
    FILE* f = fopen((std::string("downloads\\") + pszName + ".dlx").c_str(), "wb");
    if (!f)
        return false;
    fputs(pszText, f);
    fclose(f);
    return true;
}

} // namespace

// Which messages each mode sends, in order: a spread its text then the order; an algorithm text
// before the order; the legs one by one the order alone; a facilitated or delta-adjusted order its
// own message (the text inside).
TEST(SpreadSendPlan, TheMessagesOfEachModeInOrder)
{
    const struct {
        SpreadSendMode eMode;
        bool bAlgo;
        std::vector<int> messages;
    } k[] = {
        {SPREAD_SEND_COMPLEX, false, {1200, 533}},
        {SPREAD_SEND_COMPLEX, true, {1200, 536, 533}},
        {SPREAD_SEND_INDIVIDUAL, false, {533}},
        {SPREAD_SEND_INDIVIDUAL, true, {536, 533}},
        {SPREAD_SEND_FACILITATED, false, {1478}},
        {SPREAD_SEND_FACILITATED, true, {536, 1478}},
        {SPREAD_SEND_DELTA_ADJ, false, {2012}},
        {SPREAD_SEND_DELTA_ADJ, true, {536, 2012}},
    };
    for (const auto& c : k)
        EXPECT_EQ(c.messages, SpreadPlanMessages(c.eMode, c.bAlgo)) << c.eMode << " " << c.bAlgo;
}

// The plan a ticket builds for one trade, without any peer: the spread route's text and record,
// and the algorithm route's sub-route adding its text before the record.
TEST_F(SpreadExecute, ThePlanOfASpreadAndOfASubRoute)
{
    UseModeRoutes();
    ASSERT_TRUE(WriteLayout("ALGR_VWAP", "REGION,1,901,Strategy,cap,0,0,0,300,200,0,0,1,0,0,-,-,-,-,text\n"
                                         "    CONTROL,1010,PX,Cap,1,10,10,60,12,0,1,0,0,-,-,-,-,0\n"));
    const struct {
        const char* route;
        std::vector<int> messages;
        const char* pszAlgo;
    } k[] = {{"OSORS", {1200, 533}, ""}, {"ALGR", {1200, 536, 533}, "STRATEGY=VWAP|"}};
    for (const auto& c : k) {
        HWND h = TwoLegTicket();
        ASSERT_NE(nullptr, h) << c.route;
        ChooseRoute(h, c.route);
        ASSERT_EQ(c.route, ItemText(h, IDC_TS_ROUTE));
        CTradePricePane* pPane = CSpreadTicket::FromTicketWindow(h)->m_pPricePane;
        StrategyRec s;
        InitStrategyRec(&s);
        ASSERT_EQ(1, pPane->ValidateTrade(&s, -1, false)) << c.route;
        SpreadPlanInputs in;
        SpreadSendPlan plan;
        ASSERT_TRUE(pPane->BuildSendPlan(&s, in, &plan)) << c.route;
        EXPECT_EQ(c.messages, plan.messages) << c.route;
        EXPECT_EQ(c.pszAlgo, plan.algoText) << c.route;
        EXPECT_EQ(0u, plan.complexText.find("BeginString=TML.4.2\x01")) << c.route;
        EXPECT_NE(std::string::npos, plan.complexText.find("Symbol=XYZAB#\x01")) << c.route;
        EXPECT_EQ(c.route, std::string(plan.rec.Trade.szRoute, strnlen(plan.rec.Trade.szRoute, sizeof plan.rec.Trade.szRoute)));
        EXPECT_EQ(3, plan.rec.Trade.nShares) << c.route;
        FreeStrategyLegs(&s);
        DestroyWindow(h);
    }
}

// Execute's refusals: each shows its box and logs its line, and nothing goes: the next order the
// peer receives is a marker sent after the refusal, and no complex-order text came before it.
TEST_F(SpreadExecute, TheRefusalsOfExecuteATable)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    std::unique_ptr<PeerControl> owner(pPeer);
    AddSlotAccount("ACC1", CON_MONITOR);
    // Another popup window holds the modal place while the confirmation row runs.
    HWND hPopup = CreateWindowExA(0, "STATIC", "popup", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    struct Restore {
        HWND hPopup;
        ~Restore()
        {
            SetModalWindow(nullptr);
            DestroyWindow(hPopup);
        }
    } restore{hPopup};
    auto choose = [](HWND hSettings, int nId, const char* pszText) {
        HWND c = GetDlgItem(hSettings, nId);
        LRESULT i = SendMessageA(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText);
        if (i == CB_ERR)
            i = SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)pszText);
        SendMessageA(c, CB_SETCURSEL, (WPARAM)i, 0);
    };
    const struct Case {
        const char* name;
        std::function<void(HWND)> set;
        const char* pszBox;     // the box's caption and text as logged
        const char* pszLog;
    } k[] = {
        {"account not in the monitor", [&](HWND h) { choose(Settings(h), IDC_TS_ACCOUNT, "NOPE9"); },
         "Message Box(ERROR):Account is not in Account Monitor.", "Spindrel: Account is not in Account Monitor. Trade did NOT execute."},
        {"conversion error", [&](HWND h) { choose(Settings(h), IDC_TS_EXPIRATION, "GTD"); },
         "Message Box(Order Error):Expiration Not Supported", "Spindrel: Trade did NOT execute. Convertion error"},
        {"confirmation cannot open",
         [&](HWND) {
             OrderConfirmMode = 0;
             SetModalWindow(hPopup);
         },
         "Message Box(Unable to Open Confirmation Box):Your Order did Not get Placed.",
         "Spindrel: Order did not get placed because of Confirmation Box not opening"},
    };
    int nMarker = 0;
    for (const Case& c : k) {
        HWND h = TwoLegTicket();
        ASSERT_NE(nullptr, h) << c.name;
        c.set(h);
        const int n1200 = pPeer->Number("order plain sentcount 1200"), n533 = pPeer->Number("order plain sentcount 533");
        LogLines().clear();
        Execute(h);
        SetModalWindow(nullptr);
        OrderConfirmMode = kOrderConfirmOff;
        EXPECT_TRUE(Logged(c.pszBox)) << c.name;
        EXPECT_TRUE(Logged(c.pszLog)) << c.name;
        PumpPending();
        EXPECT_TRUE(IsWindow(h)) << c.name << ": the ticket stays";
        const std::string marker = "~MARKER" + std::to_string(++nMarker);
        tdBigTradeRec m = MakeTrade("ACC1", marker.c_str(), "0000000001");
        ASSERT_TRUE(SendSpreadOrderRecord(&m)) << c.name;
        ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") > n533; })) << c.name;
        EXPECT_EQ(marker, pPeer->Items("order plain sent 533")["symbol"]) << c.name;
        EXPECT_EQ(n533 + 1, pPeer->Number("order plain sentcount 533")) << c.name;
        EXPECT_EQ(n1200, pPeer->Number("order plain sentcount 1200")) << c.name;
        DestroyWindow(h);
    }
}

TEST_F(SpreadExecute, TheSendModesATable)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR);
    UseModeRoutes();
    // The layouts of the algorithm route's sub-routes.
    for (const char* pszName : {"ALGR_VWAP", "ALGR_POV"})
        ASSERT_TRUE(WriteLayout(pszName, "REGION,1,901,Strategy,cap,0,0,0,300,200,0,0,1,0,0,-,-,-,-,text\n"
                                         "    CONTROL,1010,PX,Cap,1,10,10,60,12,0,1,0,0,-,-,-,-,0\n"));
    struct Case {
        const char* name;
        const char* route;
        bool bContras;
        int n1200, n536, n533, n1478;
        const char* pszLog;
    } k[] = {
        {"spread", "OSORS", false, 1, 0, 1, 0, "Trade being placed from Spindrel"},
        {"sub-route", "ALGR", false, 1, 1, 1, 0, "536 VASK MSG"},
        {"no contras", "ISEF", false, 0, 0, 0, 0, "Spindrel: Facilitated Order: No Contra Accounts."},
        {"not facilitation", "FACX", true, 0, 0, 0, 0, "Spindrel: Facilitated Order: Order Type Not Found."},
        {"hedging, two options", "HEDG", false, 0, 0, 0, 0,
         "Spindrel: Error: Delta Adj. Equity Hedging order. # of option legs > 1"},
    };
    for (const Case& c : k) {
        ClearContraAccounts();
        if (c.bContras)
            AddContraAccount("CON1");
        HWND h = TwoLegTicket();
        ASSERT_NE(nullptr, h) << c.name;
        // The hedging route cannot be chosen with two option legs: it is set as a saved
        // strategy would set it, the checks then refuse it.
        if (strcmp(c.route, "HEDG") == 0)
            SendDlgItemMessageA(Settings(h), IDC_TS_ROUTE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)c.route);
        else
            ChooseRoute(h, c.route);
        ASSERT_EQ(c.route, ItemText(h, IDC_TS_ROUTE)) << c.name;
        const int n1200 = pPeer->Number("order plain sentcount 1200"), n536 = pPeer->Number("order plain sentcount 536"),
                  n533 = pPeer->Number("order plain sentcount 533"), n1478 = pPeer->Number("order plain sentcount 1478");
        LogLines().clear();
        Execute(h);
        EXPECT_TRUE(Logged(c.pszLog)) << c.name;
        const int nTotal = c.n1200 + c.n536 + c.n533 + c.n1478;
        if (nTotal)
            ASSERT_TRUE(PollUntil([&] {
                return pPeer->Number("order plain sentcount 533") - n533 + pPeer->Number("order plain sentcount 1478") - n1478 > 0;
            })) << c.name;
        EXPECT_EQ(c.n1200, pPeer->Number("order plain sentcount 1200") - n1200) << c.name;
        EXPECT_EQ(c.n536, pPeer->Number("order plain sentcount 536") - n536) << c.name;
        EXPECT_EQ(c.n533, pPeer->Number("order plain sentcount 533") - n533) << c.name;
        EXPECT_EQ(c.n1478, pPeer->Number("order plain sentcount 1478") - n1478) << c.name;
        if (c.n536)
            EXPECT_EQ("STRATEGY=VWAP|", pPeer->Items("order plain sent 536")["text"]);
        DestroyWindow(h);
    }
    // A sub-route that asks for a minimum trigger: the Min Trigger edit shows; its value joins
    // the algorithm text, and a value that is not a count stops the trade.
    {
        HWND h = TwoLegTicket();
        ASSERT_NE(nullptr, h);
        ChooseRoute(h, "ALGR");
        HWND hs = Settings(h);
        SendDlgItemMessageA(hs, IDC_TS_SUBROUTE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "POV");
        SendMessageA(hs, WM_COMMAND, MAKEWPARAM(IDC_TS_SUBROUTE, CBN_SELCHANGE), (LPARAM)GetDlgItem(hs, IDC_TS_SUBROUTE));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hs, IDC_TS_TRIGGER)));
        PaneEventRec keep = {nullptr, 0, TE_KEEP_OPEN, 1, 0};
        SendMessageA(h, UM_SPREADCMD, TE_KEEP_OPEN, reinterpret_cast<LPARAM>(&keep));
        const int n536 = pPeer->Number("order plain sentcount 536"), n533 = pPeer->Number("order plain sentcount 533");
        SetDlgItemTextA(hs, IDC_TS_TRIGGER, "x5");
        LogLines().clear();
        Execute(h);
        EXPECT_TRUE(Logged("Invalid Min Trigger entry"));
        SetDlgItemTextA(hs, IDC_TS_TRIGGER, "5");
        Execute(h);
        ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") > n533; }));
        EXPECT_EQ(n536 + 1, pPeer->Number("order plain sentcount 536"));
        EXPECT_EQ(n533 + 1, pPeer->Number("order plain sentcount 533"));
        EXPECT_EQ("STRATEGY=POV|MINQTY=5|", pPeer->Items("order plain sent 536")["text"]);
        DestroyWindow(h);
    }
    // Delta adjusted: one option leg on the hedging route. Choosing the route adds the hedge,
    // the stock leg with amount and ratio 0, and the order goes as one 2012 with both legs
    // once the hedging dialog is answered; sent individually, nothing goes.
    ASSERT_TRUE(WriteLayout("HEDG", "REGION,1,Hedge,R1,cap,0,0,0,300,200,0,0,1,0,0,-,-,-,-,text\n"
                                    "    CONTROL,1010,PX,Cap,1,10,10,60,12,0,1,0,0,-,-,-,-,0\n"));
    kdtest::InitLayoutControls(QuietKit);
    char szUnder[] = "XYZ";
    QBuf[SubscribeSymbol(szUnder)].fAsk = 100.25f, QBuf[SubscribeSymbol(szUnder)].fBid = 100.20f;
    for (const bool bIndiv : {false, true}) {
        const char* pszCase = bIndiv ? "individual and delta adjusted" : "delta adjusted";
        HWND h = OpenSpreadTicket(nullptr, 0, 0);
        ASSERT_NE(nullptr, h);
        AddLeg(h, "XYZAB#", "Buy to Open", 105);
        CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
        if (bIndiv)
            t->SetSendIndividually(1);
        ChooseRoute(h, "HEDG");
        ASSERT_EQ("HEDG", ItemText(h, IDC_TS_ROUTE)) << pszCase;
        auto& rows = t->m_pLegsPane->Legs().Rows();
        if (!bIndiv) {
            ASSERT_GE(rows.size(), 2u);
            EXPECT_STREQ("XYZ", rows[1].szSymbol);
            EXPECT_EQ(TRADE_LEG_STOCK, rows[1].iOptionType);
            EXPECT_EQ(0, rows[1].iAmount);
            EXPECT_EQ(0, rows[1].iRatio);
            EXPECT_EQ(5, GetTicketTradeMode(t->m_pLegsPane));
        }
        SetDlgItemTextA(Settings(h), IDC_TS_NET_PRICE, "4.10");
        const int n1200 = pPeer->Number("order plain sentcount 1200"), n536 = pPeer->Number("order plain sentcount 536"),
                  n533 = pPeer->Number("order plain sentcount 533"), n2012 = pPeer->Number("order plain sentcount 2012");
        LogLines().clear();
        {
            ModalScript ms;
            ms.Add(WhenShown([] { return g_AlgoView.hDlg && IsWindowVisible(g_AlgoView.hDlg) ? g_AlgoView.hDlg : nullptr; },
                             [](HWND hDlg) {
                                 SetDlgItemTextA(hDlg, 1010, "7");
                                 PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
                             }));
            Execute(h);
            if (!bIndiv)
                EXPECT_FALSE(ms.GaveUp());
        }
        if (bIndiv) {
            EXPECT_TRUE(Logged("Spindrel: Delta Adj. Equity Hedging Order: problem with route file.")) << pszCase;
        } else {
            EXPECT_TRUE(Logged("Spindrel: Delta Adj. Equity Hedging Trade being placed on port 9"));
            ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 2012") > n2012; }));
            auto d = pPeer->Items("order plain sent 2012");
            EXPECT_EQ("DeltaAdjustedOrder/list", d["kind"]);
            EXPECT_EQ("7", d["tag.PX"]);
            EXPECT_EQ("78", d["tag.STRATEGY"]);
            EXPECT_EQ("XYZAB#", d["tree.Leg1.Symbol"]);
            EXPECT_EQ("4.10", d["tree.Leg1.Price"]);
            EXPECT_EQ("3", d["tree.Leg1.Qty"]);
            EXPECT_EQ("XYZ", d["tree.Leg2.Symbol"]);
            EXPECT_EQ("100.25", d["tree.Leg2.Price"]); // the ask: the option is bought
            EXPECT_EQ("1", d["tree.Leg2.Action"]);
        }
        EXPECT_EQ(bIndiv ? n2012 : n2012 + 1, pPeer->Number("order plain sentcount 2012")) << pszCase;
        EXPECT_EQ(n1200, pPeer->Number("order plain sentcount 1200")) << pszCase;
        EXPECT_EQ(n536, pPeer->Number("order plain sentcount 536")) << pszCase;
        EXPECT_EQ(n533, pPeer->Number("order plain sentcount 533")) << pszCase;
        DestroyWindow(h);
    }
    // Its cancel/replace: the hedge goes at the price of the original order's hedge, its child
    // order on the underlying, not at the quote.
    {
        StoreOrder("0000700300", 1);
        StoreOrder("0000700301", 1);
        StoreOrder("0000700302", 1);
        // The parent keeps the order's algorithm text; its children are the option and the hedge.
        const char* aszOrders[] = {"0000700300", "0000700301", "0000700302"};
        const char* aszAlgo[] = {"PX=7|", "Price=4.05|", "Price=99.50|"};
        for (int i = 0; i < 3; ++i) {
            KDF_ORDER_REC r = {};
            const int nId = g_Kdf.FindOrderId(aszOrders[i]);
            ASSERT_GT(nId, 0);
            ASSERT_GT(g_Kdf.GetOrderRec(nId, &r), 0);
            if (i == 2) r.nSymbolIndex = SubscribeSymbol(szUnder);
            if (i > 0) g_Kdf.AddString(IDF_P_PARENT_ORDERNO, "0000700300", &r.pszParentOrderNo);
            g_Kdf.AddString(IDF_P_ALGO_DATA, aszAlgo[i], &r.pszAlgoData);
            if (i > 0) ASSERT_GE(g_Kdf.NewChildOrder(nId, &r), 0);
            ASSERT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);
        }
        ASSERT_GE(g_Kdf.SetAlgoData("0000700300", "PX=7|"), 0);
        HWND h = OpenCxlRepSpreadTicket(nullptr, 0, "0000700300");
        ASSERT_NE(nullptr, h);
        AddLeg(h, "XYZAB#", "Buy to Open", 105);
        TradeStrategyRec cash;
        memset(&cash, 0, sizeof cash);
        snprintf(cash.szSymbol, sizeof cash.szSymbol, "XYZ");
        snprintf(cash.szRoot, sizeof cash.szRoot, "XYZ");
        snprintf(cash.szSide, sizeof cash.szSide, "Sell");
        snprintf(cash.szDescription, sizeof cash.szDescription, "Delta Adj. Hedged");
        cash.iOptionType = TRADE_LEG_STOCK, cash.iTaskSymId = SubscribeSymbol(szUnder);
        PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&cash)};
        SendMessageA(h, UM_SPREADCMD, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
        ChooseRoute(h, "HEDG");
        ASSERT_EQ("HEDG", ItemText(h, IDC_TS_ROUTE));
        SetDlgItemTextA(Settings(h), IDC_TS_NET_PRICE, "4.10");
        const int n2012 = pPeer->Number("order plain sentcount 2012");
        LogLines().clear();
        Execute(h);
        std::string sLog;
        for (const auto& l : LogLines()) sLog += l + "\n";
        ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 2012") > n2012; })) << sLog;
        auto d = pPeer->Items("order plain sent 2012");
        EXPECT_EQ("XYZ", d["tree.Leg2.Symbol"]);
        EXPECT_EQ("99.50", d["tree.Leg2.Price"]) << "the original hedge's price, not the ask 100.25";
        if (IsWindow(h))
            DestroyWindow(h);
    }
    // Choosing the hedging route with two option legs: "Route Error", and the route before it.
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    ASSERT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    LogLines().clear();
    ChooseRoute(h, "HEDG");
    EXPECT_TRUE(Logged("This is a Delta Adj. Equity Hedging Route. Only one Option and one Equity leg are allowed"));
    EXPECT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    // "Delta Adj. Hedged" takes the hedging route; leaving it, the default route comes back.
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    t->SetTradeMode(5);
    EXPECT_EQ("HEDG", ItemText(h, IDC_TS_ROUTE));
    t->SetTradeMode(0);
    EXPECT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    DestroyWindow(h);
    ClearContraAccounts();
    SetAlgoInstallPath(nullptr);
    delete pPeer;
}

// The frame's route re-check of an account (1827, NotifySpreadWindowsOfAccount) reaches the trade
// settings of a ticket on that account: the chosen route is judged again, so a hedging route that
// two option legs cannot take gives way to the route before it; another account's re-check
// changes nothing.
TEST_F(SpreadExecute, TheFramesAccountRecheckJudgesTheRouteAgain)
{
    AddSlotAccount("ACC1", CON_MONITOR);
    AddSlotAccount("ACC2", CON_MONITOR);
    UseModeRoutes();
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    ASSERT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    // The hedging route put on the combo as a saved strategy would put it.
    SendDlgItemMessageA(Settings(h), IDC_TS_ROUTE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "HEDG");
    ASSERT_EQ("HEDG", ItemText(h, IDC_TS_ROUTE));
    const int nAcc1 = g_Kdf.GetAccountId("ACC1", nullptr, false), nAcc2 = g_Kdf.GetAccountId("ACC2", nullptr, false);
    ASSERT_GT(nAcc1, 0);
    ASSERT_GT(nAcc2, 0);
    auto recheck = [h](int nAccount) {
        uint8_t ab[20] = {};
        memcpy(ab + 16, &nAccount, 4);
        SendMessageA(h, UM_SPREADCMD, 1827, reinterpret_cast<LPARAM>(ab));
    };
    LogLines().clear();
    recheck(nAcc2);
    EXPECT_EQ("HEDG", ItemText(h, IDC_TS_ROUTE)) << "another account";
    EXPECT_FALSE(Logged("This is a Delta Adj. Equity Hedging Route"));
    recheck(nAcc1);
    EXPECT_TRUE(Logged("This is a Delta Adj. Equity Hedging Route. Only one Option and one Equity leg are allowed"));
    EXPECT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    DestroyWindow(h);
}

// In the market's after-hours phase the trade defaults' after-hours spread route is the default
// route; in other phases the spread route.
TEST_F(SpreadExecute, TheAfterHoursPhaseTakesTheAfterHoursRoute)
{
    UseModeRoutes();
    struct Phase {
        int n = g_SessionState.nState;
        ~Phase() { g_SessionState.nState = n; }
    } keep;
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    TradeDefaults& d = t->m_TradeDefaults;
    tdExchangeDefaultsRec* e = FindExchangeDefaults(&d, 12, 0, 's');
    if (!e) {
        const int n = TdExchangeCount(&d);
        ASSERT_TRUE(TdSetExchangeCount(&d, n + 1));
        e = TdExchangeAt(&d, n);
        TdSetExchangeKey(e, 12u | (uint32_t)(uint8_t)'s' << 24);
    }
    ASSERT_EQ(e, FindExchangeDefaults(&d, 12, 0, 's'));
    snprintf(e->Route, sizeof e->Route, "OSORS");
    snprintf(e->AfterHours, sizeof e->AfterHours, "ALGR");
    auto refill = [&] {
        SendDlgItemMessageA(Settings(h), IDC_TS_ROUTE, CB_RESETCONTENT, 0, 0);
        t->m_pPricePane->Settings().FillChoices(false);
        return ItemText(h, IDC_TS_ROUTE);
    };
    g_SessionState.nState = 1;
    EXPECT_EQ("OSORS", refill());
    g_SessionState.nState = 2;
    EXPECT_EQ("ALGR", refill());
    DestroyWindow(h);
}

// The choices that follow the route: chamber codes from the account's route records for the
// order type's chamber ids (the default item chosen), the display quantity where the route
// allows one and its check, and the route's maximum of legs.
TEST_F(SpreadExecute, TheChoicesFollowTheRoute)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR);
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    const char kRoutes[] = "3,x,OSORS\n4,x,LMT,MKT\n9,x,Day,GTC\n10,x,-1,-1\n12,x,1\n21,x,7;9,\n22,x,33\n25,x,2\n~\n";
    ASSERT_GT(ParseRoutesText(kRoutes, sizeof kRoutes - 1, -1, false), 0);
    const int nAccount = g_Kdf.GetAccountId(GetLoginAccount(), nullptr, true);
    ASSERT_GT(nAccount, 0);
    struct Code { int id, value, flags; const char* text; } codes[] = {
        {7, 0, 0, "Desk"}, {7, 11, 0x10, "HighTouch"}, {7, 12, 0, "LowTouch"}, {9, 0, 0, "ShortLocate"},
        {9, 21, 0, "LOC-ARCA"}, {8, 0, 0, "Unused"}};
    for (const Code& c : codes) {
        KDF_ROUTE_REC r;
        memset(&r, 0, sizeof r);
        tdDbCodeRec rec;
        memset(&rec, 0, sizeof rec);
        rec.bCodeType = (uint8_t)c.id, rec.wCodeNumber = (uint16_t)c.value, rec.bFlags = (uint8_t)c.flags;
        snprintf(rec.szName, sizeof rec.szName, "%s", c.text);
        memcpy(r.abPayload, &rec, sizeof rec);
        ASSERT_GT(g_Kdf.AddRouteRec(nAccount, &r), 0);
    }
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    HWND s = Settings(h);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(s, IDC_TS_CHAMCODE_FIRST)));
    EXPECT_EQ(3, (int)SendDlgItemMessageA(s, IDC_TS_CHAMCODE_FIRST, CB_GETCOUNT, 0, 0)); // the empty item first
    EXPECT_EQ("HighTouch", ItemText(h, IDC_TS_CHAMCODE_FIRST));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(s, IDC_TS_CHAMCODE_FIRST + 1)));
    EXPECT_EQ("", ItemText(h, IDC_TS_CHAMCODE_FIRST + 1));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(s, IDC_TS_CHAMCODE_FIRST + 2)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(s, IDC_TS_DISPLAY)));
    // MKT has no chamber ids and no display quantity.
    SendDlgItemMessageA(s, IDC_TS_ORDERTYPE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "MKT");
    SendMessageA(s, WM_COMMAND, MAKEWPARAM(IDC_TS_ORDERTYPE, CBN_SELCHANGE), (LPARAM)GetDlgItem(s, IDC_TS_ORDERTYPE));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(s, IDC_TS_CHAMCODE_FIRST)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(s, IDC_TS_DISPLAY)));
    SendDlgItemMessageA(s, IDC_TS_ORDERTYPE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "LMT");
    SendMessageA(s, WM_COMMAND, MAKEWPARAM(IDC_TS_ORDERTYPE, CBN_SELCHANGE), (LPARAM)GetDlgItem(s, IDC_TS_ORDERTYPE));
    EXPECT_EQ("HighTouch", ItemText(h, IDC_TS_CHAMCODE_FIRST));
    // Display quantities that are not a plain count are refused; FULL sends none.
    const int n533 = pPeer->Number("order plain sentcount 533");
    for (const char* psz : {"12a", "0012"}) {
        SetDlgItemTextA(s, IDC_TS_DISPLAY, psz);
        LogLines().clear();
        Execute(h);
        EXPECT_TRUE(Logged("Display Qty contains an invalid entry.")) << psz;
    }
    EXPECT_EQ(n533, pPeer->Number("order plain sentcount 533"));
    for (const char* psz : {"FULL", "2"}) {
        SetDlgItemTextA(s, IDC_TS_DISPLAY, psz);
        PaneEventRec k = {nullptr, 0, TE_KEEP_OPEN, 1, 0};
        SendMessageA(h, UM_SPREADCMD, TE_KEEP_OPEN, reinterpret_cast<LPARAM>(&k));
        const int n = pPeer->Number("order plain sentcount 533");
        Execute(h);
        ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") > n; })) << psz;
        auto d = pPeer->Items("order plain sent 533");
        EXPECT_EQ(strcmp(psz, "FULL") == 0 ? "0" : "2", d["display"]) << psz;
        EXPECT_EQ("7:11", d["codes"]) << psz;
        EXPECT_EQ("0x02", d["codeflags"]) << psz;
    }
    // A third leg is one more than the chosen route takes: the legs refuse it.
    LogLines().clear();
    AddLeg(h, "XYZAD#", "Buy to Open", 115);
    EXPECT_TRUE(Logged("A spread trade order may only have maximum 2 legs on OSORS"));
    // A saved strategy of three legs on the same route is refused before it is sent.
    StrategyRec saved;
    InitStrategyRec(&saved);
    ASSERT_TRUE(SetStrategyLegCount(&saved, 3));
    snprintf(saved.Route, sizeof saved.Route, "OSORS");
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    EXPECT_FALSE(t->m_pPricePane->RouteLegsAllowed(&saved));
    EXPECT_TRUE(Logged("Error: Number of legs exceeds maximum allowed"));
    saved.legCount = 2;
    EXPECT_TRUE(t->m_pPricePane->RouteLegsAllowed(&saved));
    FreeStrategyLegs(&saved);
    // The account choice shows only when the login may trade in several accounts, the login's
    // own account chosen.
    ASSERT_NE(nullptr, GetDlgItem(s, IDC_TS_ACCOUNT));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(s, IDC_TS_ACCOUNT)));
    DestroyWindow(h);
    const uint32_t uKept = g_uLoginKeptBits;
    g_uLoginKeptBits |= 1u << 28;
    h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Settings(h), IDC_TS_ACCOUNT)));
    EXPECT_EQ(GetLoginAccount(), ItemText(h, IDC_TS_ACCOUNT));
    EXPECT_EQ("OSORS", ItemText(h, IDC_TS_ROUTE));
    DestroyWindow(h);
    g_uLoginKeptBits = uKept;
    delete pPeer;
}

// A facilitation route with the order server's contra accounts: the facilitation dialog (its
// layout in downloads) lists them; Send there sends the facilitated order (1478) with the
// dialog's text and the complex-order text as SpreadInfo, and no 1200 or 533.
TEST_F(SpreadExecute, TheFacilitatedOrderThroughItsDialog)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    kdtest::InitLayoutControls(QuietKit);
    AddSlotAccount("ACC1", CON_MONITOR);
    UseModeRoutes();
    ASSERT_TRUE(WriteLayout("ISEF", "REGION,1,Crossing Desk,R1,cap,0,0,0,300,200,0,0,1,0,0,-,-,-,-,text\n"
                                    "    CONTROL,1009,CONTRAS,Cap,8,10,10,80,60,0,1,0,0,-,-,-,-,0\n"));
    ClearContraAccounts();
    AddContraAccount("CON1");
    HWND h = TwoLegTicket();
    ASSERT_NE(nullptr, h);
    ChooseRoute(h, "ISEF");
    ASSERT_EQ("ISEF", ItemText(h, IDC_TS_ROUTE));
    const int n1200 = pPeer->Number("order plain sentcount 1200"), n533 = pPeer->Number("order plain sentcount 533"),
              n1478 = pPeer->Number("order plain sentcount 1478");
    LogLines().clear();
    {
        ModalScript s;
        s.Add(WhenShown([] { return g_AlgoView.hDlg && IsWindowVisible(g_AlgoView.hDlg) ? g_AlgoView.hDlg : nullptr; },
                        [](HWND hDlg) {
                            // The contra account chosen from the list the dialog was given.
                            SendDlgItemMessageA(hDlg, 1009, CB_SETCURSEL, 0, 0);
                            PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
                        }));
        Execute(h);
        EXPECT_FALSE(s.GaveUp());
    }
    EXPECT_TRUE(Logged("Spindrel: Facilitated Trade being placed on port 9"));
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 1478") > n1478; }));
    const std::string text = pPeer->Items("order plain sent 1478")["text"];
    // The dialog's parameters first, then the complex-order text.
    EXPECT_EQ(0u, text.find("CONTRAS=CON1|SpreadInfo=\"BeginString=TML.4.2")) << text;
    EXPECT_NE(std::string::npos, text.find("ContraPositionEffect=O")) << text;
    EXPECT_NE(std::string::npos, text.find("ContraSide=")) << text;
    EXPECT_EQ("0x10", pPeer->Items("order plain sent 1478")["bigflags"]);
    EXPECT_EQ(n1200, pPeer->Number("order plain sentcount 1200"));
    EXPECT_EQ(n533, pPeer->Number("order plain sentcount 533"));
    DestroyWindow(h);
    ClearContraAccounts();
    SetAlgoInstallPath(nullptr);
    delete pPeer;
}


