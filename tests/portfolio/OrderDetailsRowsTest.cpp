// Order Details rows added to a window's table: the window's detail filter, the symbol's name and
// currency filled at once or by the row's quote once they arrive; the closing order form of the
// selected open position; the symbol's position totals.
#include "portfolio/PortfolioRowsFixture.h"

#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "portfolio/FillReports.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/TradeReports.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountTable.h"

using namespace kdtest;

namespace {

TEST_F(PortfolioRowsTest, TheDetailFilterHoldsBackRowsOfTheOtherKind)
{
    struct Case {
        int nFilter;
        int nStatus;
        bool bListed;
    } k[] = {
        {DETAIL_FILTER_ALL, 4, true},      {DETAIL_FILTER_ALL, 1, true},
        {DETAIL_FILTER_FILLS, 4, false},   {DETAIL_FILTER_FILLS, 1, true},  {DETAIL_FILTER_FILLS, 2, true},
        {DETAIL_FILTER_CANCELS, 1, false}, {DETAIL_FILTER_CANCELS, 4, true},
    };
    for (const Case& c : k) {
        WtClearRows(Table(m_hDetails, PORT_TABLE_ORDER_DETAILS), 0);
        SetOrderDetailsFilter(m_hDetails, c.nFilter);
        tdBigTradeRec b = Report(c.nStatus);
        BuildOrderDetailRow(nullptr, DETAIL_KIND_MONITOR, 0, &b);
        EXPECT_TRUE(AddOrderDetailsRow(m_hDetails, LastDetailRow())) << "held back rows still answer true";
        EXPECT_EQ(c.bListed ? 1 : 0, Rows(m_hDetails, PORT_TABLE_ORDER_DETAILS))
            << "filter " << c.nFilter << " status " << c.nStatus;
    }
    SetOrderDetailsFilter(m_hDetails, DETAIL_FILTER_ALL);
    EXPECT_EQ(DETAIL_FILTER_ALL, OrderDetailsFilter(m_hDetails));
    // A window without an Order Details table, a missing row.
    HWND hBare = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(AddOrderDetailsRow(hBare, LastDetailRow()));
    EXPECT_FALSE(AddOrderDetailsRow(m_hDetails, nullptr));
    DestroyWindow(hBare);
}

// A symbol whose name has not arrived gets its row's name and currency from its quote, once.
TEST_F(PortfolioRowsTest, ARowsNameArrivesWithItsSymbolsQuote)
{
    tdBigTradeRec b = Report(1);
    strcpy(b.Trade.szSymbol, "KDNEWSYM");
    BuildOrderDetailRow(nullptr, DETAIL_KIND_MONITOR, 0, &b);
    ASSERT_TRUE(AddOrderDetailsRow(m_hDetails, LastDetailRow()));
    // Another row on top: the first one's physical row is what its quote names.
    tdBigTradeRec other = Report(2);
    BuildOrderDetailRow(nullptr, DETAIL_KIND_MONITOR, 0, &other);
    ASSERT_TRUE(AddOrderDetailsRow(m_hDetails, LastDetailRow()));
    std::vector<DETAILREC> d = RowsOf<DETAILREC>(m_hDetails, PORT_TABLE_ORDER_DETAILS);
    ASSERT_EQ(2u, d.size());
    ASSERT_EQ("KDNEWSYM", S(d[1].szSymbol));
    EXPECT_EQ("", S(d[1].FullName));
    char sz[16] = "KDNEWSYM";
    const int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    ASSERT_TRUE(QExt);
    NotifyQuoteSubscribers("KDNEWSYM", 0); // a quote without a name changes nothing
    EXPECT_EQ("", S(RowsOf<DETAILREC>(m_hDetails, PORT_TABLE_ORDER_DETAILS)[1].FullName));
    strcpy(QExt[n].szCompanyName, "Kalderon New Symbol Incorporated Holdings");
    NotifyQuoteSubscribers("KDNEWSYM", 0);
    d = RowsOf<DETAILREC>(m_hDetails, PORT_TABLE_ORDER_DETAILS);
    EXPECT_EQ("Kalderon New Symbol Incorporated Holdin", S(d[1].FullName)) << "39 characters";
    EXPECT_EQ("IBM", S(d[0].szSymbol));
    // The subscription went with the fill: a later name is not written.
    strcpy(QExt[n].szCompanyName, "Renamed");
    NotifyQuoteSubscribers("KDNEWSYM", 0);
    EXPECT_EQ("Kalderon New Symbol Incorporated Holdin", S(RowsOf<DETAILREC>(m_hDetails, PORT_TABLE_ORDER_DETAILS)[1].FullName));
    QExt[n].szCompanyName[0] = 0;
}

// The closing ticket's form reads the first selected Open Positions row.
TEST_F(PortfolioRowsTest, TheClosingFormClosesTheSelectedPosition)
{
    SetLoginIdentity("TRADERWITHALONGNAME", "DOM1", "ACCOUNTNAMELONG16");
    tdDbPositionRec p = Position("IBM", 2, 0, 0, 0, 200, 50); // short, margin, overnight
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    tdDbPositionRec c = Position("MSFT", 1, 1, 300, 20);      // long, cash, today
    UpdateOpenPosition(m_hPortfolio, 0, &c);
    ASSERT_EQ(2, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS));

    tdOrderFormRec f;
    memset(&f, 0x5A, sizeof f);
    const tdOrderFormRec before = f;
    EXPECT_FALSE(BuildClosingOrderForm(&f, m_hPortfolio)) << "no row selected";
    EXPECT_EQ(0, memcmp(&f, &before, sizeof f));

    struct Case {
        int nPos;
        const char* pszSymbol;
        int nShares, nAction, nAccountType;
    } k[] = {{0, "IBM", 200, ACTION_BUY, 0}, {1, "MSFT", 300, ACTION_SELL, 1}};
    tdWinTableRec* t = Table(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS);
    for (const Case& e : k) {
        WtClearSelection(t, 0);
        ASSERT_GE(WtMarkRowSelected(t, 0, WtGetRowAt(t, 0, e.nPos), 1), 0);
        memset(&f, 0x5A, sizeof f);
        ASSERT_TRUE(BuildClosingOrderForm(&f, m_hPortfolio)) << e.pszSymbol;
        EXPECT_STREQ(e.pszSymbol, f.szSymbol);
        EXPECT_EQ(e.nShares, f.nShares) << e.pszSymbol;
        EXPECT_EQ(e.nAction, f.bAction) << e.pszSymbol;
        EXPECT_EQ(e.nAccountType, f.bAccountType) << e.pszSymbol;
        EXPECT_EQ(1, f.bOrderType);
        EXPECT_EQ(0, f.bTimeInForce);
        EXPECT_EQ(0, f.bExtended);
        EXPECT_EQ(0.0f, f.fPrice);
        EXPECT_EQ(0, f.anTailInt[0]);
        EXPECT_EQ(0, f.anTailInt[1]);
        EXPECT_STREQ("TRADERWITHALONG", f.szUser) << "15 characters";
        EXPECT_STREQ("ACCOUNTNAMELONG", f.szAccount);
        EXPECT_EQ(0x5A, (uint8_t)f.szRoute[0]) << "the rest of the form is the caller's";
    }
    SetLoginIdentity("", "", "");
}

// An earlier day's order puts its symbol on the account's overnight list, when asked, whether its
// row is inserted or not; the monitor's kind only fills the buffer.
TEST_F(PortfolioRowsTest, AnEarlierDaysOrderPutsItsSymbolOnTheOvernightList)
{
    ClearOvernightSymbols();
    struct Case {
        const char* pszSymbol;
        const char* pszOrderNo;
        bool bOption;
        int nKind, bNoInsert;
        bool bListed;
    } k[] = {
        {"IBM", "20261216-000009", true, 858, 0, true},
        {"MSFT", "20261216-000010", true, 558, 1, true},
        {"AAPL", "20261216-000011", true, DETAIL_KIND_MONITOR, 0, false},
        {"XOM", "20261217-000012", true, 858, 0, false},   // today's
        {"KO", "20261216-000013", false, 858, 0, false},   // the option is off
    };
    for (const Case& c : k) {
        TradeReportSettings().bOvernightPositions = c.bOption;
        tdBigTradeRec b = Report(1, ACTION_BUY, c.pszOrderNo);
        strcpy(b.Trade.szSymbol, c.pszSymbol);
        BuildOrderDetailRow(m_hPortfolio, c.nKind, c.bNoInsert, &b);
        EXPECT_EQ(c.bListed, IsOvernightSymbol(c.pszSymbol)) << c.pszSymbol;
    }
    // A report without the trading date is today's, as its order record is.
    TradeReportSettings().bOvernightPositions = true;
    tdBigTradeRec b = Report(1, ACTION_BUY, "20261216-000014");
    strcpy(b.Trade.szSymbol, "GE");
    memset(b.Trade.szFirstOrderNo, 0, sizeof b.Trade.szFirstOrderNo);
    BuildOrderDetailRow(m_hPortfolio, 858, 0, &b);
    EXPECT_EQ("Day Limit", S(LastDetailRow()->szType));
    EXPECT_FALSE(IsOvernightSymbol("GE"));
    TradeReportSettings() = TradeReportOptions();
    ClearOvernightSymbols();
}

// The symbol's position totals in its quote record follow its Open Positions rows; the last row
// to close books its gain when a P&L calculation preference is set.
TEST_F(PortfolioRowsTest, TheSymbolsTotalsFollowItsRowsAndTheLastBooksItsGain)
{
    ClearBookedClosedGain();
    PortRowOptions().nPnlCalc = 1;
    char szSym[8] = "KO";
    const int n = SubscribeSymbol(szSym);
    ASSERT_GT(n, 0);
    memset(&QBuf[n].position, 0, sizeof QBuf[n].position);
    QBuf[n].fLast = 45.0f;
    QBuf[n].uiFormat = 0x200;
    tdDbPositionRec p = Position("KO", 1, 0, 100, 50);
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    const tdQuotePosition& q = QBuf[n].position;
    EXPECT_EQ(100, q.nShares);
    EXPECT_FLOAT_EQ(5000, q.fCost);
    EXPECT_FLOAT_EQ(50, q.fEntryPrice);
    EXPECT_FLOAT_EQ(4500, q.fValue);
    EXPECT_FLOAT_EQ(-500, q.fGain);

    p.nOvernightShares = 200; // the overnight part joins
    p.dOvernightPrice = 40;
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    EXPECT_EQ(300, q.nShares);
    EXPECT_FLOAT_EQ(13000, q.fCost);
    EXPECT_NEAR(43.3333, q.fEntryPrice, 1e-3);
    EXPECT_FLOAT_EQ(13500, q.fValue);
    EXPECT_FLOAT_EQ(500, q.fGain);

    p.nDayShares = 0; // the day part closes: no booking while the symbol is held
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    EXPECT_EQ(200, q.nShares);
    EXPECT_FLOAT_EQ(8000, q.fCost);
    EXPECT_DOUBLE_EQ(0, BookedClosedGain());

    p.nOvernightShares = 0; // the last part closes: totals cleared, its gain booked
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    EXPECT_EQ(0, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS));
    EXPECT_EQ(0, q.nShares);
    EXPECT_FLOAT_EQ(0, q.fCost);
    EXPECT_FLOAT_EQ(0, q.fValue);
    EXPECT_DOUBLE_EQ(1000, BookedClosedGain()) << "(45 - 40) x 200";

    // Without the preference a closing books nothing.
    PortRowOptions().nPnlCalc = 0;
    p.nDayShares = 100;
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    p.nDayShares = 0;
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    EXPECT_EQ(0, q.nShares);
    EXPECT_DOUBLE_EQ(1000, BookedClosedGain());
    ClearBookedClosedGain();
}

// An Order Summary row follows its symbol's quotes: its current price and trading P&L (a sell's
// P&L rises as the price falls); an option's row shows its strike, side of the contract,
// expiration and underlying.
TEST_F(PortfolioRowsTest, SummaryRowsFollowTheirQuotesAndShowTheirOptionColumns)
{
    tdBigTradeRec b = Report(2, ACTION_SELL); // 500 sold at 12.25
    b.Trade.nExecutedShares = b.Trade.nShares;
    UpdatePositionRows(m_hPortfolio, 0, &b);
    std::vector<AGGREC> a = Summary();
    ASSERT_EQ(1u, a.size());
    const int n = LookupSymbolIndex("IBM", 0);
    ASSERT_GT(n, 0);
    QBuf[n].uiFormat = 0x200;
    QBuf[n].fLast = 12.0f;
    NotifyQuoteSubscribers("IBM", 0);
    a = Summary();
    EXPECT_DOUBLE_EQ(12.0, a[0].dCurrPrice);
    EXPECT_DOUBLE_EQ((500 * 12.25 - 500 * 12.0), a[0].dTradingPnL) << "a sell gains as the price falls";
    QBuf[n].fLast = 13.0f;
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_DOUBLE_EQ(-(500 * 13.0 - 500 * 12.25), Summary()[0].dTradingPnL);
    EXPECT_EQ("", S(Summary()[0].szPutCall)) << "a stock has no option columns";

    const char* kOption = "IBM 261218C00150000";
    tdBigTradeRec o = Report(1, ACTION_BUY, "20261217-000031");
    strcpy(o.Trade.szSymbol, kOption);
    char sz[32];
    strcpy(sz, kOption);
    const int nOpt = SubscribeSymbol(sz);
    ASSERT_GT(nOpt, 0);
    ASSERT_TRUE(QExt);
    QExt[nOpt].eProductType = PRODUCTTYPE_OPTION;
    QExt[nOpt].nExpiration = 20261218;
    UpdatePositionRows(m_hPortfolio, 0, &o);
    a = Summary();
    ASSERT_EQ(2u, a.size());
    EXPECT_EQ(kOption, S(a[1].Symbol));
    EXPECT_FLOAT_EQ(150.0f, a[1].fStrike);
    EXPECT_EQ(" Call", S(a[1].szPutCall));
    EXPECT_EQ(20261218, a[1].szExpiration);
    EXPECT_EQ("IBM", S(a[1].szUnderlyer));
    AGGREC none = {};
    EXPECT_EQ(0, FillAggRecOptionFields(&none, -1));
    QExt[nOpt].eProductType = 0;
}

// Closing the loading pop-up frees it, reloads the login's account into the Portfolio window and,
// with an Order Details window open, refreshes the account from the server once (the account's
// refreshing flag).
TEST_F(PortfolioRowsTest, ClosingTheLoadingPopupReloadsTheAccount)
{
    ASSERT_GE(FindAccount("ACC1", 1), 0);
    SetAccountFlag("ACC1", 3, 0);
    tdDbPositionRec p = Position("XOM", 1, 0, 100, 80);
    // The store's account, which may be reloaded, and its base with the position.
    AddReloadableAccount("ACC1", 9);
    ASSERT_TRUE(PutAccountPosition("ACC1", &p));
    static const OrderHost kDispatch = {[](int nEvent, const char* pszAccount, const void* pRecord, int nValue) {
        if (OrderEventHandler pfn = GetOrderEventHandler(nEvent)) pfn(pszAccount, pRecord, nValue);
    }, nullptr, nullptr};
    SetOrderHost(&kDispatch);
    InstallPortfolioOrderHandlers();
    HWND hPopup = CreateWindowExA(0, "STATIC", "Loading", WS_POPUP, 0, 0, 100, 45, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hPopup);
    SetLoadingPopup(hPopup, GetDC(hPopup));
    ASSERT_EQ(0, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS));
    CloseLoadingPopup();
    EXPECT_FALSE(IsWindow(hPopup));
    std::vector<OPENREC> o = Open();
    ASSERT_EQ(1u, o.size()) << "the account's position reloaded";
    EXPECT_EQ("XOM", S(o[0].Symbol));
    EXPECT_EQ(1, GetAccountFlag("ACC1", 3)) << "the account is being refreshed";
    // A second close has no pop-up to free and asks for nothing more.
    CloseLoadingPopup();
    EXPECT_EQ(1, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS));
    for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION})
        SetOrderEventHandler(nEvent, nullptr);
    SetAccountFlag("ACC1", 3, 0);
}

} // namespace
