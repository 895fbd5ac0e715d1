// The rows' fixture: a real Portfolio window, an Order Details window (view type 45) and a batch
// monitor (190) that the registry answers for.
#ifndef KD_TESTS_PORTFOLIO_PORTFOLIOROWSFIXTURE_H
#define KD_TESTS_PORTFOLIO_PORTFOLIOROWSFIXTURE_H

#include "orders/OrdersFixture.h"

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "portfolio/TableRows.h"
#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/TradeReports.h"
#include "links/Kdf.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace kdtest {

// Reads at most N characters, so a field filled to its last byte without a terminator is still
// read within its bounds: a char[4] holding ABCD gives "ABCD".
template <size_t N> std::string S(const char (&f)[N]) { return std::string(f, strnlen(f, N)); }

extern std::vector<DETAILREC> s_batchRows;

// A derived fixture with its own SetUp and TearDown has to call these, SetUp first and TearDown
// last, because its own steps may use the windows.
class PortfolioRowsTest : public OrdersTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A report of today's order 20261217-000001 of 500 IBM for USER1 on ACC1.
    static tdBigTradeRec Report(int nStatus, int nAction = ACTION_BUY, const char* pszOrderNo = "20261217-000001")
    {
        tdBigTradeRec b = MakeTrade("ACC1", "IBM", pszOrderNo);
        tdTradeRec& t = b.Trade;
        t.bAction = (uint8_t)nAction;
        t.bStatus = (uint8_t)nStatus;
        t.bOrderKind = 2;
        // The counts describe a part fill, 300 pending + 200 executed = 500, and stay so whatever
        // nStatus is. The last execution is the whole 200, so summarising two part-fill reports
        // gives a quantity of 400.
        t.nShares = 500;
        t.nPendingShares = 300;
        t.nExecutedShares = t.nLastShares = 200;
        t.dAvgPrice = t.dLastExecPrice = 12.25;
        t.fPrice = 12.5f;
        t.wPriceFormat = 0x200;
        // Fixed to this day even when pszOrderNo names another one, such as 20261216-000009.
        memcpy(t.szFirstOrderNo, "20261217", 8);
        strcpy(t.szSubRoute, "NITE");
        strcpy(t.szTimeText, "09:30:12.25");
        strcpy(t.szExecMarket, "ARCA");
        return b;
    }
    // A position record of ACC1: side 1 long, 2 short; account type 0 margin, 1 cash.
    static tdDbPositionRec Position(const char* pszSymbol, int nSide, int nAccountType, int nDayShares,
                                    double dDayPrice, int nOvernightShares = 0, double dOvernightPrice = 0)
    {
        tdDbPositionRec p = {};
        strncpy(p.szSymbol, pszSymbol, sizeof p.szSymbol - 1);
        strcpy(p.szAccount, "ACC1");
        // Share counts are passed as positive numbers for a short too, since the side gives the
        // direction: side 2 with 200 overnight shares is listed as -200.
        p.nSide = nSide;
        p.wAccountType = (uint16_t)nAccountType;
        p.nDayShares = nDayShares;
        p.dDayPrice = dDayPrice;
        p.nOvernightShares = nOvernightShares;
        p.dOvernightPrice = dOvernightPrice;
        return p;
    }
    tdWinTableRec* Table(HWND hWnd, int nId) { return WtFromWindow(FindPageTable(hWnd, nId)); }
    int Rows(HWND hWnd, int nId) { return WtGet(Table(hWnd, nId), WT_ROW_COUNT, 0, nullptr); }
    // Row must be the record type that the table nId holds. The vector is a snapshot, so read it
    // again after an update.
    template <typename Row> std::vector<Row> RowsOf(HWND hWnd, int nId) { return TableRows<Row>(Table(hWnd, nId)); }
    std::vector<AGGREC> Summary() { return RowsOf<AGGREC>(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY); }
    std::vector<OPENREC> Open() { return RowsOf<OPENREC>(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS); }
    // A test that destroys one of these early should set it to null or to a new window.
    HWND m_hPortfolio = nullptr, m_hDetails = nullptr, m_hBatch = nullptr;
    // What publishing the window's options changes, taken back at TearDown.
    NetCalcBlock m_netCalc = {};
    int m_nClassicColors = 0;
};

} // namespace kdtest

#endif
