// Order Details rows added to a window's table: the window's detail filter, the symbol's name and
// currency filled at once or by the row's quote once they arrive; the closing order form of the
// selected open position; the symbol's position totals.
#include "portfolio/PortfolioRowsFixture.h"

#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/PortfolioRowsBuild.h"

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

} // namespace
