// Replaces from the Level II montage as a trader meets them: the trader's own order in the record
// store, shown in a real Portfolio window's Pending Orders table and as an own row of the
// window's montage; a double click or a bump hot key replaces it through the Bid/Offer ticket
// (its window answered with OK) and the peer reads the replace.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>

#include "Level2CommandsFixture.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "level2/Level2Data.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Level2Symbol.h"
#include "level2/Montage.h"
#include "level2/TicketFields.h"
#include "links/OrderHost.h"
#include "orders/BidOfferTicket.h"
#include "orders/MontageOrders.h"
#include "orders/OrderConfirm.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PositionRows.h"
#include "portfolio/StockLoan.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

const char kOrderNo[] = "20261219A0000123";  // its montage row: "BUY" and the tail from the tenth character
const char kOwnRow[] = "BUY0000123";

bool AnyTradable(const char* pszAccount, bool) { return pszAccount && *pszAccount; }
void PortfolioEvents(int nEvent, const char*, const void* pRecord, int) { OnPortfolioOrderEvent(nEvent, pRecord); }
const OrderHost kHost = {PortfolioEvents, nullptr, AnyTradable};

int s_nTickets = 0;
BOOL CALLBACK AnswerTicket(HWND hWnd, LPARAM) {
    char sz[64] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    if (IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) && strcmp(sz, "Cancel / Replace") == 0 &&
        !GetPropA(hWnd, "KdTestAnswered")) {
        SetPropA(hWnd, "KdTestAnswered", reinterpret_cast<HANDLE>(1));
        ++s_nTickets;
        PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDOK)));
    }
    return TRUE;
}
VOID CALLBACK AnswerTickets(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerTicket, 0); }

class MontageReplace : public Level2CommandsPeer {
protected:
    void SetUp() override {
        Level2CommandsPeer::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetOrderHost(&kHost);
        m_nConfirm = CxlRepConfirmEnabled;
        CxlRepConfirmEnabled = 0;
        tdRouteEntry& e = g_aRoutes[1];
        e = g_aRoutes[0];
        lstrcpynA(e.szName, "ISLD", sizeof e.szName);
        m_hPortfolio = OpenPortfolioWindow(nullptr);
        ASSERT_TRUE(m_hPortfolio);
        SetPortfolioCancelSettings(false, false);
        s_nTickets = 0;
        m_uTicketTimer = SetTimer(nullptr, 0, 30, AnswerTickets);
    }
    void TearDown() override {
        KillTimer(nullptr, m_uTicketTimer);
        CxlRepConfirmEnabled = m_nConfirm;
        if (m_hPortfolio && IsWindow(m_hPortfolio)) DestroyWindow(m_hPortfolio);
        memset(&g_BidOfferForm, 0, sizeof g_BidOfferForm);
        SetOrderHost(nullptr);
        Level2CommandsPeer::TearDown();
    }
    // The trader's pending buy of IBM at 10.00 for 300 shares, 100 of them executed.
    void AddPendingBuy() {
        tdBigTradeRec t = MakeTrade("ACC1", "IBM", kOrderNo);
        memset(t.Trade.szUser, 0, sizeof t.Trade.szUser);
        strncpy(t.Trade.szUser, "USER1", 15);
        strncpy(t.Trade.szRoute, "NSDQ", 7);
        t.Trade.bAction = 1;
        t.Trade.bOrderKind = 2;
        t.Trade.fPrice = 10.0f;
        t.Trade.nShares = 300;
        t.Trade.nPendingShares = 200;
        t.Trade.nExecutedShares = 100;
        StorePendingTrade(&t);
        KDF_ORDER_REC r = {};
        strncpy(r.szOrderNo, kOrderNo, sizeof r.szOrderNo - 1);
        int nId = g_Kdf.GetOrderRec(0, &r);
        ASSERT_GT(nId, 0);
        g_Kdf.AddString(IDF_P_ORDER_TYPE, "Day", &r.pszOrderType);
        ASSERT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);
        OnPortfolioOrderEvent(OE_MONITOR_PENDING_ROW, nullptr);
        tdWinTableRec* p = WtFromWindow(GetDlgItem(m_hPortfolio, 5957));
        ASSERT_TRUE(p);
        ASSERT_TRUE(PumpUntil([&] { return WtGet(p, WT_ROW_COUNT, 0, nullptr) > 0; }, 5000));
    }
    // A row of the window's bid table, focused as a click leaves it.
    static void BidRow(HWND h, const char* pszName, float fPrice, bool bOwn) {
        tdLevel2Data* d = Level2DataOf(h);
        Level2Entry e;
        memset(&e, 0, sizeof e);
        e.event = L2EV_CHANGED;
        e.side = L2SIDE_BID;
        lstrcpynA(e.szMMID, pszName, sizeof e.szMMID);
        lstrcpynA(e.cMMID, pszName, sizeof e.cMMID);
        e.fPrice = fPrice;
        e.iSize = 2;
        if (bOwn) e.iFlags |= L2W_OWN;
        MontagePaneApplyQuote(GetMontagePane(d->pMontage, MONTAGE_PANE_BID), &e);
    }
    static tdWinTableRec* Focus(HWND h, const char* pszName) {
        tdWinTableRec* t = GetMontagePaneTable(Level2DataOf(h)->pMontage, 0);
        for (int i = 0; i < WtGet(t, WT_ROW_COUNT, 0, nullptr); ++i) {
            Level2Entry r;
            if (WtReadDisplayRow(t, 0, i, &r) < 0 || strcmp(r.szMMID, pszName) != 0) continue;
            tdWtCellPos pos = {0, i, 0};
            WtSetCellPos(t, WT_CELL_FOCUS, &pos);
            return t;
        }
        return nullptr;
    }
    std::string Replace(int nBefore) {
        EXPECT_TRUE(PollUntil([&] { return m_pPeer->Number("order plain sentcount 533") > nBefore; }, 20000));
        std::string a = m_pPeer->Do("cxlrep plain");
        return ";" + (a.rfind("OK ", 0) == 0 ? a.substr(3) : a) + ";";
    }
    int Sent() { return m_pPeer->Number("order plain sentcount 533"); }
    // A window on IBM whose bid table shows the pending buy as the trader's own row, focused.
    tdWinTableRec* OpenOnOwnBuy(HWND* ph) {
        *ph = Open();
        if (!*ph) return nullptr;
        AddPendingBuy();
        if (HasFatalFailure()) return nullptr;
        BidRow(*ph, kOwnRow, 10.0f, true);
        return Focus(*ph, kOwnRow);
    }
    HWND m_hPortfolio = nullptr;
    UINT_PTR m_uTicketTimer = 0;
    int m_nConfirm = 0;
};

TEST_F(MontageReplace, ADoubleClickOnTheOwnRowReplacesItInsteadOfChoosingARoute) {
    HWND h = nullptr;
    tdWinTableRec* t = OpenOnOwnBuy(&h);
    ASSERT_TRUE(t);
    int nBefore = Sent();
    CCentral(h, MAKEWPARAM(MONTAGE_PANE_BID, 515), reinterpret_cast<LPARAM>(t->hwnd));
    std::string sent = Replace(nBefore);
    EXPECT_EQ(s_nTickets, 1) << "the Bid/Offer ticket asked first";
    EXPECT_TRUE(Has(sent, std::string("orderno=") + kOrderNo)) << sent;
    EXPECT_TRUE(Has(sent, "leaves=200")) << sent;
    EXPECT_TRUE(Logged(std::string("MMID CXL RPL NON VASK ") + kOrderNo));
    EXPECT_FALSE(Logged("Set Route via Dbl Click"));
}

TEST_F(MontageReplace, ARefusedReplaceGivesNoneAndTheDoubleClickGoesOnToTheRoute) {
    HWND h = nullptr;
    tdWinTableRec* t = OpenOnOwnBuy(&h);
    ASSERT_TRUE(t);
    // The trading slot refuses every message.
    StopSlot(CON_MONITOR);
    StopSlot(CON_CLS);
    // A refused replace answers 0, so that a double click goes on to the route.
    EXPECT_EQ(ReplaceOrderFromMontage(t, "IBM", true), 0);
    EXPECT_TRUE(Logged(std::string("MMID CXL RPL NON VASK ") + kOrderNo + " IBM not sent"));
    EXPECT_EQ(BumpReplaceOrder(h, "IBM", true, 0.01f), 0);
}

TEST_F(MontageReplace, ABumpKeyReplacesThePendingBuyACentHigherWithItsLeaves) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    AddPendingBuy();
    BidRow(h, "GSCO", 10.02f, false);
    BidRow(h, kOwnRow, 10.0f, true);
    ASSERT_TRUE(Focus(h, kOwnRow));
    tdWindowStateRec def = Definition({{80, 1}});
    def.HotKey.fBump = 0.01f;
    Store("+000F9", def);
    int nBefore = Sent();
    PressKey(h, IDC_L2_VOLUME, VK_F9);
    std::string sent = Replace(nBefore);
    EXPECT_TRUE(Has(sent, std::string("orderno=") + kOrderNo)) << sent;
    EXPECT_TRUE(Has(sent, "price=10.0100")) << sent;
    EXPECT_TRUE(Has(sent, "leaves=200")) << sent;
    EXPECT_TRUE(Logged(std::string("Can/Rep Bump ") + kOrderNo + " 1 10.0100"));
    EXPECT_EQ(s_nTickets, 0) << "a bump by an amount asks nothing";
    // A book row focused instead: nothing to bump.
    ASSERT_TRUE(Focus(h, "GSCO"));
    EXPECT_EQ(BumpReplaceOrder(h, "IBM", true, 0.01f), 0);
}

TEST_F(MontageReplace, ADumpKeyClosesAShortPositionWithAMarketBuyAndNoConfirmation) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdRouteEntry& e = g_aRoutes[2];
    e = g_aRoutes[0];
    lstrcpynA(e.szName, "Default", sizeof e.szName);
    lstrcpynA(e.aszOrderTypes[2], "MKT", ROUTE_TEXT);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hPortfolio, 8816));
    ASSERT_TRUE(t);
    OPENREC row;
    memset(&row, 0, sizeof row);
    lstrcpynA(row.Symbol, "IBM", sizeof row.Symbol);
    lstrcpynA(row.AccType, "Marg", sizeof row.AccType);
    row.Position = -300;
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &row), 0);
    // Confirmations on: the dump runs without them and puts them back.
    OrderConfirmMode = 0;
    std::string sent = NextOrder([&] { ExecuteLevel2HotKey(h, Definition({{69, 1}}), "+000F2"); });
    EXPECT_EQ(OrderConfirmMode, 0);
    OrderConfirmMode = kOrderConfirmOff;
    EXPECT_TRUE(Logged("Dump All - "));
    EXPECT_TRUE(Has(sent, "symbol=IBM")) << sent;
    EXPECT_TRUE(Has(sent, "shares=300")) << sent;
    EXPECT_TRUE(Has(sent, "action=1")) << sent;
    EXPECT_TRUE(Has(sent, "route=Default")) << sent;
}

// The Cxl button by the profile's cancel mode, each as the peer receives it: the order matching
// the form (its symbol, side and shares or display shares; the form cleared once it went), all of
// the symbol, all of the login, the newest pending order of the symbol or of any symbol.
TEST_F(MontageReplace, TheCxlButtonCancelsByTheCancelMode) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    AddPendingBuy();
    tdLevel2Data* d = Level2DataOf(h);
    auto count = [&](int nType) { return m_pPeer->Number("count plain " + std::to_string(nType)); };
    struct Case {
        const char* name;
        int nMode;
        int nShares, nDisplay, nAction;  // the window's form (mode 0)
        int nType;                       // what the peer receives, 0 nothing
    } cases[] = {
        {"matching form", 0, 300, 0, 1, 504},
        {"matching by display shares", 0, 100, 300, 1, 504},
        {"another side", 0, 300, 0, 2, 0},
        {"other shares", 0, 200, 0, 1, 0},
        {"all of the symbol", 1, 0, 0, 0, 504},
        {"all of the login", 2, 0, 0, 0, 590},
        {"newest of the symbol", 3, 0, 0, 0, 504},
        {"newest of any symbol", 4, 0, 0, 0, 504},
    };
    for (const Case& c : cases) {
        d->Defaults.Flat.w344 = static_cast<uint16_t>(c.nMode);
        memset(&d->Form, 0, sizeof d->Form);
        lstrcpynA(d->Form.szSymbol, "IBM", sizeof d->Form.szSymbol);
        d->Form.nShares = c.nShares;
        d->Form.nShares2 = c.nDisplay;
        d->Form.bAction = static_cast<uint8_t>(c.nAction);
        int n504 = count(504), n590 = count(590);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_CXL, BN_CLICKED), 0);
        if (c.nType == 0) {
            PollUntil([] { return false; }, 400);
            EXPECT_EQ(count(504), n504) << c.name;
            EXPECT_EQ(count(590), n590) << c.name;
            EXPECT_STREQ(d->Form.szSymbol, "IBM") << c.name << ": the form stays";
            continue;
        }
        int nBefore = c.nType == 504 ? n504 : n590;
        ASSERT_TRUE(PollUntil([&] { return count(c.nType) > nBefore; }, 20000)) << c.name;
        std::string a = m_pPeer->Do("cancel plain " + std::to_string(c.nType));
        if (c.nType == 504) {
            EXPECT_NE(a.find(std::string("orderno=") + kOrderNo), std::string::npos) << c.name << ": " << a;
        }
        if (c.nMode == 0) {
            EXPECT_EQ(d->Form.szSymbol[0], 0) << c.name << ": the form is cleared";
        }
    }
    EXPECT_TRUE(Logged("Cancel matching pending order: none for IBM 300"));
}

// The hedge keys: 70 asks a locate with the saved default shares (Auto Sell by action 72), 74
// cancels every pending hedge, 71 asks the frame for the one-shot hedge window (with Auto Sell by
// action 72) over the window's symbol, handing the definition's volume text when action 3 is set.
TEST_F(MontageReplace, HedgeKeysRequestLocatesAndOpenTheHedgeWindow) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdViewParamsRec params;
    memset(&params, 0, sizeof params);
    StockLoanBlock block;
    memset(&block, 0, sizeof block);
    block.nDefaultShares = 400;
    ASSERT_TRUE(WriteStockLoanFile(&params, &block));
    auto locate = [&](const tdWindowStateRec& def) {
        int n = m_pPeer->Number("stockloan plain count");
        ExecuteLevel2HotKey(h, def, "+000F3");
        EXPECT_TRUE(PollUntil([&] { return m_pPeer->Number("stockloan plain count") > n; }, 20000));
        std::string a = m_pPeer->Do("stockloan plain last");
        return ";" + (a.rfind("OK ", 0) == 0 ? a.substr(3) : a) + ";";
    };
    std::string a = locate(Definition({{70, 1}, {72, 1}}));
    EXPECT_TRUE(Has(a, "symbol=IBM")) << a;
    EXPECT_TRUE(Has(a, "shares=400")) << a;
    EXPECT_TRUE(Has(a, "action=1")) << a;
    EXPECT_TRUE(Has(a, "flags=1")) << a;
    a = locate(Definition({{70, 1}}));
    EXPECT_TRUE(Has(a, "flags=0")) << a;
    a = locate(Definition({{74, 1}}));
    EXPECT_TRUE(Has(a, "action=60")) << a;
    EXPECT_TRUE(Has(a, "flags=8")) << a;

    // The frame is asked with the symbol and the shares in the shared fields.
    FakeFrame frame([] { return std::string(g_szStockLoanSymbol) + "|" + g_szStockLoanShares; });
    struct Case {
        std::vector<std::pair<int, int>> actions;
        UINT uMsg;
        const char* shares;
    } cases[] = {
        {{{71, 1}}, 8121, ""},
        {{{71, 1}, {72, 1}}, 8123, ""},
        {{{71, 1}, {3, 1}}, 8121, "500"},
    };
    for (const Case& c : cases) {
        frame.asks.clear();
        tdWindowStateRec def = Definition(c.actions);
        lstrcpynA(def.Ticket.szVolume, "500", sizeof def.Ticket.szVolume);
        ExecuteLevel2HotKey(h, def, "+000F4");
        ASSERT_EQ(frame.asks.size(), 1u);
        EXPECT_EQ(frame.asks[0].uMsg, c.uMsg);
        EXPECT_EQ(frame.asks[0].shared, std::string("IBM|") + c.shares);
        EXPECT_STREQ(g_szStockLoanShares, "") << "the shared text is emptied after";
    }
}

} // namespace
