// The cancel/replace ticket's bump group: the tick rules of the step buttons, the steps with and
// without the spinner's sign, and on a real cancel/replace ticket logged in to the order server
// peer: a step and the NBBO send the replace at once, Cancel Order the cancel, refusals send
// nothing, a failed replace puts the price back. Boxes are logged, never shown.
#include "SpreadTicketFixture.h"
#include "support/WinTest.h"

#include <windows.h>

#include <commctrl.h>
#include <float.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>

#include "PaneEvent.h"
#include "SpreadBumps.h"
#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradePricePane.h"
#include "TradeStrategyWnd.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "WinTbl.h"
#include "spindrel_ids.h"

using namespace kdtest;

namespace {

// The six step buttons as a text: '+' enabled, '-' disabled, in the order +.01 -.01 +.05 -.05
// +.10 -.10.
std::string Steps(const bool ab[BUMP_STEPS])
{
    std::string s;
    for (int i = 0; i < BUMP_STEPS; ++i) s += ab[i] ? '+' : '-';
    return s;
}

} // namespace

TEST(SpreadBumpRules, TickRulesOfTheStepButtons)
{
    struct Case { char code; float price; const char* steps; } kCases[] = {
        {'N', 2.95f, "--++-+"},   // both 0.05, -0.10; not +0.10
        {'N', 3.00f, "---+++"},   // not +0.05; -0.05 and the 0.10 pair
        {'N', 3.20f, "----++"},   // only the 0.10 pair
        {'N', 2.93f, "------"},   // not a whole number of 0.05
        {'N', 3.25f, "------"},   // not a whole number of 0.10
        {'Y', 2.99f, "++-+-+"},   // the 0.01 pair, -0.05, -0.10
        {'Y', 2.90f, "++++++"},   // +0.05 and +0.10 too
        {'Y', 3.00f, "-+++++"},   // -0.01, the 0.05 and 0.10 pairs; not +0.01
        {'Y', 3.15f, "--++++"},
        {'Y', 3.17f, "------"},
        {'A', 1.23f, "++++++"},
    };
    for (const Case& c : kCases) {
        bool ab[BUMP_STEPS] = {false, true, false, true, false, true};
        EXPECT_TRUE(JudgeBumpSteps(c.price, c.code, ab)) << c.code << c.price;
        EXPECT_EQ(c.steps, Steps(ab)) << c.code << " " << c.price;
    }
    // Any other code leaves the buttons as they are.
    bool ab[BUMP_STEPS] = {true, false, true, false, true, false};
    EXPECT_FALSE(JudgeBumpSteps(2.0f, 'Q', ab));
    EXPECT_EQ("+-+-+-", Steps(ab));
}

TEST(SpreadBumpRules, StepsMoveTheMagnitudeUnlessTheSignIsUsed)
{
    struct Case { float price; int id; bool sign; float out; } kCases[] = {
        {-1.20f, 1159, false, -1.25f}, {-1.20f, 1159, true, -1.15f}, {1.20f, 1159, false, 1.25f},
        {1.20f, 1162, false, 1.10f},   {-1.20f, 1158, false, -1.19f}, {0.00f, 1160, false, -0.05f},
        {2.99f, 1157, true, 3.00f},
    };
    for (const Case& c : kCases)
        EXPECT_FLOAT_EQ(c.out, BumpedPrice(c.price, c.id, c.sign)) << c.price << " " << c.id << " " << c.sign;
    EXPECT_FLOAT_EQ(0.0f, BumpStep(1163));
    EXPECT_TRUE(WholeSteps(3.20005f, 0.10f));
    EXPECT_FALSE(WholeSteps(3.25005f, 0.10f));
}

namespace {

class SpreadBump : public SpreadTicketFixture {
protected:
    // The cancel/replace ticket of an order: a bought and a sold call, a credit of 1.20.
    HWND Ticket(const char* pszOrderNo)
    {
        HWND h = OpenCxlRepSpreadTicket(nullptr, 0, pszOrderNo);
        if (!h)
            return nullptr;
        AddLeg(h, "XYZAB#", "Buy to Open", 105);
        AddLeg(h, "XYZAC#", "Sell to Open", 110);
        HWND s = Settings(h);
        SetDlgItemTextA(s, IDC_TS_NET_PRICE, "1.20");
        SendMessageA(s, WM_COMMAND, 1080, 0);
        return h;
    }
    static HWND Settings(HWND h)
    {
        CSpreadTicket* t = IsWindow(h) ? CSpreadTicket::FromTicketWindow(h) : nullptr;
        return t && t->m_pPricePane ? t->m_pPricePane->Settings().Window() : nullptr;
    }
    static std::string Text(HWND h, int nId)
    {
        char sz[64] = "";
        GetDlgItemTextA(Settings(h), nId, sz, sizeof sz);
        return sz;
    }
    static CDrawCtrl* Drawn(HWND h, int nId)
    {
        return CSpreadTicket::FromTicketWindow(h)->m_pPricePane->Settings().DrawnControl(nId);
    }
    static void Click(HWND h, int nId)
    {
        SendMessageA(Settings(h), WM_COMMAND, (WPARAM)nId, 0);
        kdtest::PumpPending();
    }
    static void Nbbo(HWND h, float fBid, float fAsk, bool bInverted)
    {
        float a[2] = {fBid, fAsk};
        PaneEventRec e = {nullptr, 0, TE_NBBO, bInverted ? 1 : 0, reinterpret_cast<intptr_t>(a)};
        SendMessageA(h, UM_SPREADCMD, TE_NBBO, reinterpret_cast<LPARAM>(&e));
    }
};

} // namespace

TEST_F(SpreadBump, AStepOrTheNbboSendsTheReplaceAtOnce)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR);
    StoreOrder("0000700200", 0);
    struct Case { bool bUseSign; const char* price; } kCases[] = {{false, "-1.25"}, {true, "-1.15"}};
    for (const Case& c : kCases) {
        HWND h = Ticket("0000700200");
        ASSERT_NE(nullptr, h);
        CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
        if (c.bUseSign) t->m_TradeDefaults.Flat.bSpreadOptions |= 0x10;
        else t->m_TradeDefaults.Flat.bSpreadOptions &= ~0x10;
        EXPECT_EQ("1.20", Text(h, IDC_TS_NET_PRICE));
        const int nOrders = pPeer->Number("order plain sentcount 533");
        LogLines().clear();
        Click(h, 1159); // +0.05
        ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") == nOrders + 1; })) << c.price;
        auto d = pPeer->Items("order plain sent 533 -1");
        EXPECT_EQ(c.price, d["price"]) << c.bUseSign;
        EXPECT_EQ("0000700200", d["orderno"]);
        EXPECT_TRUE(Logged("Trade being placed"));
        EXPECT_FALSE(IsWindow(h)) << "a replace closes the ticket";
    }
    // The NBBO reported inverted: its bid is a credit, sent at once.
    HWND h = Ticket("0000700200");
    ASSERT_NE(nullptr, h);
    char sz[48] = "";
    Nbbo(h, 1.10f, 1.30f, true);
    Drawn(h, 1163)->GetText(sz, sizeof sz);
    EXPECT_STREQ("NBBO Bid: 1.10", sz);
    Drawn(h, 1164)->GetText(sz, sizeof sz);
    EXPECT_STREQ("NBBO Ask: 1.30", sz);
    EXPECT_FALSE(Drawn(h, 1163)->IsDisabled());
    // A bid that goes away: "N/A" and the button off.
    Nbbo(h, FLT_MAX, 1.30f, true);
    Drawn(h, 1163)->GetText(sz, sizeof sz);
    EXPECT_STREQ("NBBO Bid: N/A", sz);
    EXPECT_TRUE(Drawn(h, 1163)->IsDisabled());
    Nbbo(h, 1.10f, 1.30f, true);
    const int nOrders = pPeer->Number("order plain sentcount 533");
    Click(h, 1163);
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") == nOrders + 1; }));
    EXPECT_EQ("-1.1", pPeer->Items("order plain sent 533 -1")["price"]);
    EXPECT_FALSE(IsWindow(h));
    // Cancel Order: the cancel of the order being replaced.
    h = Ticket("0000700200");
    ASSERT_NE(nullptr, h);
    const int nCancels = pPeer->Number("order plain sentcount 504");
    Click(h, 1165);
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 504") == nCancels + 1; }));
    EXPECT_EQ("0000700200", pPeer->Items("cancel plain 504")["orderno"]);
    EXPECT_FALSE(IsWindow(h));
    delete pPeer;
}

TEST_F(SpreadBump, RefusalsSendNothingAndAFailedReplacePutsThePriceBack)
{
    // No slot for the account: every replace is refused.
    CloseConPort(CON_MONITOR);
    g_bTradeOnline = true;
    // An order the store does not know, then one no longer pending: nothing is sent.
    StoreOrder("0000700202", 2);
    struct Case { const char* orderNo; const char* log; const char* log2; } kCases[] = {
        {"0000700299", "Spindrel: Unknown issue with bump buttons.\nTrade did NOT execute.", "OnBumpButtons looking for orderid."},
        {"0000700202", "Spindrel: BumpButtons, Order is no longer pending. Trade did NOT execute.", "Order is no longer pending."},
    };
    for (const Case& c : kCases) {
        HWND h = Ticket(c.orderNo);
        ASSERT_NE(nullptr, h);
        LogLines().clear();
        Click(h, 1159);
        EXPECT_TRUE(Logged(c.log)) << c.orderNo;
        EXPECT_TRUE(Logged(c.log2)) << c.orderNo;
        EXPECT_FALSE(Logged("Execute Button Pressed")) << c.orderNo;
        EXPECT_EQ("1.20", Text(h, IDC_TS_NET_PRICE)) << c.orderNo;
        EXPECT_TRUE(IsWindow(h));
        DestroyWindow(h);
    }
    // A pending order whose replace is refused (no slot for the account): the price before the
    // bump comes back, the ticket stays.
    StoreOrder("0000700201", 0);
    HWND h = Ticket("0000700201");
    ASSERT_NE(nullptr, h);
    LogLines().clear();
    Click(h, 1161);
    ASSERT_TRUE(IsWindow(h)); // +0.10
    EXPECT_TRUE(Logged("Spindrel: Bump button 1161: -1.20 to -1.30"));
    EXPECT_TRUE(Logged("Spindrel: Trade did NOT execute"));
    EXPECT_FALSE(Logged("Trade being placed"));
    EXPECT_EQ("1.20", Text(h, IDC_TS_NET_PRICE));
    EXPECT_TRUE(CSpreadTicket::FromTicketWindow(h)->m_pPricePane->Settings().Prices().fNet < 0);
    EXPECT_TRUE(IsWindow(h));
    // Lmt -> Mkt sends the replace at market; refused, the order's own type (limit) comes back.
    LogLines().clear();
    Click(h, 1166);
    EXPECT_TRUE(Logged("Spindrel: Bump button 1166: -1.20 to -1.20"));
    EXPECT_TRUE(Logged("Spindrel: Trade did NOT execute"));
    EXPECT_EQ("LMT", Text(h, IDC_TS_ORDERTYPE));
    g_bTradeOnline = false;
    DestroyWindow(h);
}

// A saved strategy put on a cancel/replace ticket's trade settings: its prices, side, choices and
// date; the net price as the order being replaced shows it; the load logged.
TEST_F(SpreadBump, ASavedStrategyOnTheTradeSettings)
{
    // A second spread route whose limit orders carry a chamber code and a display quantity.
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    const char kRoutes[] = "3,x,OSORS\n4,x,LMT,MKT\n9,x,Day,GTC\n10,x,-1,-1\n22,x,33\n~\n"
                           "3,x,OSORX\n4,x,LMT,MKT\n9,x,Day,GTC\n10,x,-1,-1\n12,x,1\n21,x,7,\n22,x,33\n~\n";
    ASSERT_GT(ParseRoutesText(kRoutes, sizeof kRoutes - 1, -1, false), 0);
    const int nAccount = g_Kdf.GetAccountId(GetLoginAccount(), nullptr, true);
    ASSERT_GT(nAccount, 0);
    struct Code { int value, flags; const char* text; } codes[] = {{0, 0, "Desk"}, {11, 0x10, "HighTouch"}, {12, 0, "LowTouch"}};
    for (const Code& c : codes) {
        KDF_ROUTE_REC r;
        memset(&r, 0, sizeof r);
        tdDbCodeRec rec;
        memset(&rec, 0, sizeof rec);
        rec.bCodeType = 7, rec.wCodeNumber = (uint16_t)c.value, rec.bFlags = (uint8_t)c.flags;
        snprintf(rec.szName, sizeof rec.szName, "%s", c.text);
        memcpy(r.abPayload, &rec, sizeof rec);
        ASSERT_GT(g_Kdf.AddRouteRec(nAccount, &r), 0);
    }
    StoreOrder("0000700203", 0);
    HWND h = OpenCxlRepSpreadTicket(nullptr, 0, "0000700203");
    ASSERT_NE(nullptr, h);
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    CTradeSettingsPane& pane = t->m_pPricePane->Settings();
    EXPECT_EQ(-1, pane.StrategyToSettingsPane(nullptr));
    StrategyRec s;
    InitStrategyRec(&s);
    ASSERT_TRUE(SetStrategyLegCount(&s, 2));
    const char* kLegs[2][3] = {{"XYZAB#", "CALL", "BO"}, {"XYZ", "CASH", "SO"}};
    for (int i = 0; i < 2; ++i) {
        StrategyLeg& l = s.legs[i];
        snprintf(l.Symbol, sizeof l.Symbol, "%s", kLegs[i][0]);
        snprintf(l.Root, sizeof l.Root, "XYZ");
        snprintf(l.OptionType, sizeof l.OptionType, "%s", kLegs[i][1]);
        snprintf(l.Side, sizeof l.Side, "%s", kLegs[i][2]);
        l.side = kLegs[i][2][0], l.positionEffect = 'O';
        l.Amount = i ? 100 : 3, l.Ratio = i ? 100 : 1, l.Strike = i ? 0 : 105, l.ExpDate = i ? 0 : 20271215;
    }
    s.NetPrice = -1.5f, s.EquityPrice = STRATEGY_NO_PRICE, s.OptionPrice = STRATEGY_NO_PRICE;
    snprintf(s.OrderType, sizeof s.OrderType, "LMT");
    snprintf(s.Expiration, sizeof s.Expiration, "GTC");
    snprintf(s.GtcDate, sizeof s.GtcDate, "20271231");
    snprintf(s.Route, sizeof s.Route, "OSORS");
    snprintf(s.Delta, sizeof s.Delta, "+25");
    snprintf(s.Delta1, sizeof s.Delta1, "100");
    s.DebitCredit = 1;
    LogLines().clear();
    EXPECT_EQ(0, pane.StrategyToSettingsPane(&s));
    EXPECT_EQ("1.5000", Text(h, IDC_TS_NET_PRICE));
    EXPECT_EQ("GTC", Text(h, IDC_TS_EXPIRATION));
    EXPECT_EQ("LMT", Text(h, IDC_TS_ORDERTYPE));
    EXPECT_EQ("OSORS", Text(h, IDC_TS_ROUTE));
    EXPECT_EQ("+25", Text(h, IDC_TS_DELTA));
    EXPECT_EQ("2500", Text(h, IDC_TS_DELTA_SHARES));
    EXPECT_FLOAT_EQ(1.0f, pane.Prices().fMult) << "the cash leg's ratio of 100";
    EXPECT_LT(pane.Prices().fNet, 0);
    SYSTEMTIME st = {};
    pane.GetExpDate(&st);
    EXPECT_EQ(20271231, st.wYear * 10000 + st.wMonth * 100 + st.wDay);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Settings(h), IDC_TS_ROUTE))) << "the choices are the order's";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Settings(h), IDC_TS_CHAMCODE_FIRST))) << "OSORS has no chamber codes";
    // The route of the record brings its chamber codes (the record's code chosen, not the
    // default) and its display quantity.
    snprintf(s.Route, sizeof s.Route, "OSORX");
    snprintf(s.ChamCode[0], sizeof s.ChamCode[0], "LowTouch");
    EXPECT_EQ(0, pane.StrategyToSettingsPane(&s));
    EXPECT_EQ("OSORX", Text(h, IDC_TS_ROUTE));
    EXPECT_EQ("LMT", Text(h, IDC_TS_ORDERTYPE));
    EXPECT_EQ("GTC", Text(h, IDC_TS_EXPIRATION));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Settings(h), IDC_TS_CHAMCODE_FIRST)));
    EXPECT_EQ("LowTouch", Text(h, IDC_TS_CHAMCODE_FIRST));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(Settings(h), IDC_TS_DISPLAY)));
    // A record whose route is not offered: the default route, with its choices.
    snprintf(s.Route, sizeof s.Route, "GONE");
    EXPECT_EQ(0, pane.StrategyToSettingsPane(&s));
    EXPECT_EQ("OSORS", Text(h, IDC_TS_ROUTE));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Settings(h), IDC_TS_CHAMCODE_FIRST)));
    snprintf(s.Route, sizeof s.Route, "OSORS");
    s.ChamCode[0][0] = 0;
    EXPECT_TRUE(Logged("Spindrel: Load Strategy: NetPrice: 1.5000, Delta: +25, Shares: 2500, Exp: GTC, OrderType: LMT"));
    // An order the store does not know: logged, the price as the setter wrote it.
    snprintf(t->m_szOrderNo, sizeof t->m_szOrderNo, "0000700298");
    LogLines().clear();
    EXPECT_EQ(0, pane.StrategyToSettingsPane(&s));
    EXPECT_EQ("1.50", Text(h, IDC_TS_NET_PRICE));
    EXPECT_TRUE(Logged("KDF_ORDER_REC ERROR*** "));
    FreeStrategyLegs(&s);
    DestroyWindow(h);
}

// The cancel/replace ticket of a single option order of 2 at 4.25 (its strategy as the order's
// conversion builds it): with "Quantity Mode" the quantity reads the order's 2, and the total order
// cost follows the order's price (4.25 x 2 x 100), not the leg's ask.
TEST_F(SpreadBump, ASingleOptionReplaceShowsTheOrdersQuantityAndCostAtItsPrice)
{
    StoreOrder("0000700205", 0);
    HWND h = OpenCxlRepSpreadTicket(nullptr, 0, "0000700205");
    ASSERT_NE(nullptr, h);
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    TradeDefaults td;
    TradeDefaultsInit(&td);
    TradeDefaultsCopy(&td, &t->m_TradeDefaults);
    td.Flat.bDisplayOptions |= 1 << 2;   // "Quantity Mode"
    SendMessageA(h, UM_APPLYPROFILE, 0, reinterpret_cast<LPARAM>(&td));
    TradeDefaultsFree(&td);
    ASSERT_TRUE(t->m_pPricePane->Settings().QuantityMode());
    char szUnder[] = "XYZ", szOption[] = "XYZAB#";
    QBuf[SubscribeSymbol(szUnder)].fLast = 100;
    const int n = SubscribeSymbol(szOption);
    QBuf[n].fBid = 11.20f, QBuf[n].fAsk = 11.76f, QBuf[n].fBidsize = 5, QBuf[n].fAsksize = 5;
    StrategyRec s;
    InitStrategyRec(&s);
    ASSERT_TRUE(SetStrategyLegCount(&s, 1));
    StrategyLeg& l = s.legs[0];
    snprintf(l.Symbol, sizeof l.Symbol, "XYZAB#");
    snprintf(l.Root, sizeof l.Root, "XYZ");
    snprintf(l.OptionType, sizeof l.OptionType, "CALL");
    snprintf(l.Side, sizeof l.Side, "Buy to Open");
    l.side = 'B', l.positionEffect = 'O', l.Amount = 2, l.Ratio = 1, l.Strike = 150, l.ExpDate = 20271215;
    l.symbolIndex = n;
    s.NetPrice = 4.25f, s.Quantity = 2;
    snprintf(s.OrderType, sizeof s.OrderType, "LMT");
    snprintf(s.Expiration, sizeof s.Expiration, "Day");
    SetStrategyUnderlying(&s, "XYZ");
    SendMessageA(h, UM_LOADSTRATEGY, 0, reinterpret_cast<LPARAM>(&s));
    FreeStrategyLegs(&s);
    kdtest::PumpPending();
    EXPECT_EQ("4.2500", Text(h, IDC_TS_NET_PRICE));
    EXPECT_EQ("2", Text(h, IDC_TS_QUANTITY));
    EXPECT_EQ("850.00", TicketStrategyHost(h)->Legs().CostText());
    // A quote of the leg does not move the cost off the order's price.
    QBuf[n].fAsk = 11.83f;
    TicketStrategyHost(h)->Reprice();
    EXPECT_EQ("850.00", TicketStrategyHost(h)->Legs().CostText());
    DestroyWindow(h);
}

// Legs sent one by one: a step moves the option price of the selected leg, which goes at once
// with its new price.
TEST_F(SpreadBump, LegsSentOneByOneBumpTheSelectedLeg)
{
    PeerControl* pPeer = OpenOrderSlots();
    if (!pPeer)
        GTEST_SKIP() << "the peer is not running";
    AddSlotAccount("ACC1", CON_MONITOR);
    StoreOrder("0000700204", 0);
    HWND h = OpenCxlRepSpreadTicket(nullptr, 0, "0000700204");
    ASSERT_NE(nullptr, h);
    AddLeg(h, "XYZAB#", "Buy to Open", 105);
    CSpreadTicket* t = CSpreadTicket::FromTicketWindow(h);
    t->SetSendIndividually(1);
    PaneEventRec e = {nullptr, 0, TE_SELECT_LEG, 0, 0};
    SendMessageA(h, UM_SPREADCMD, TE_SELECT_LEG, reinterpret_cast<LPARAM>(&e));
    t->m_pPricePane->Settings().Prices().fOption = 4.10f;
    const int nOrders = pPeer->Number("order plain sentcount 533");
    Click(h, 1157); // +0.01
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("order plain sentcount 533") == nOrders + 1; }));
    auto d = pPeer->Items("order plain sent 533 -1");
    EXPECT_EQ("XYZAB#", d["symbol"]);
    EXPECT_EQ("4.11", d["price"]);
    EXPECT_EQ("0000700204", d["orderno"]);
    delete pPeer;
    if (IsWindow(h)) DestroyWindow(h);
}
