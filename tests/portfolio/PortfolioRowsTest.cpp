// The rows that the order server's trade records and positions make on the Portfolio window's
// pages, read back from the tables of a real Portfolio window and of the standalone windows.
#include "portfolio/PortfolioRowsFixture.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

using namespace kdtest;

namespace {

// Every report is listed; only fills without a pending cancel are summarised.
TEST_F(PortfolioRowsTest, ReportsAreListedAndFillsSummarised)
{
    struct Case {
        const char* pszWhy;
        int nStatus;
        bool bCxl;
        const char* pszStatus;
        int nSummaryRows;
    } k[] = {
        {"a confirmation is listed, not summarised", 0, false, "Confirmed", 0},
        {"a cancel request shows, not summarised", 1, true, "CXL Requested", 0},
        {"a part fill is summarised", 1, false, "Part Fill", 1},
        {"a second fill merges into the row", 2, false, "Filled", 1},
    };
    int nListed = 0;
    for (const Case& c : k) {
        tdBigTradeRec b = Report(c.nStatus);
        if (c.bCxl) b.Trade.bAlgoFlags |= TRADE_UPD_CANCEL_REQUESTED;
        BuildOrderDetailRow(m_hPortfolio, 858, 0, &b);
        std::vector<DETAILREC> d = RowsOf<DETAILREC>(m_hDetails, PORT_TABLE_ORDER_DETAILS);
        ASSERT_EQ((size_t)++nListed, d.size()) << c.pszWhy;
        EXPECT_EQ(c.pszStatus, S(d[0].szStatus)) << c.pszWhy; // the newest on top
        EXPECT_EQ(c.nSummaryRows, Rows(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY)) << c.pszWhy;
    }
    std::vector<AGGREC> a = Summary();
    ASSERT_EQ(1u, a.size());
    EXPECT_EQ("B", S(a[0].Side));
    EXPECT_EQ(400, a[0].Qty); // two executions of 200
    EXPECT_DOUBLE_EQ(400 * 12.25, a[0].APrice);
    EXPECT_DOUBLE_EQ(12.25, a[0].dAvgPrice);
    EXPECT_EQ("USER1", S(a[0].LoginID));
    EXPECT_EQ("ARCA", S(a[0].route));
    // The Portfolio window's own Order Details table lists the same reports.
    EXPECT_EQ(nListed, Rows(m_hPortfolio, PORT_TABLE_ORDER_DETAILS));
}

TEST_F(PortfolioRowsTest, MonitorKindBatchRowsReplayAndPairs)
{
    tdBigTradeRec b = Report(2);
    b.Trade.nExtInt = 7; // a batch number
    BuildOrderDetailRow(m_hPortfolio, DETAIL_KIND_MONITOR, 0, &b);
    EXPECT_EQ("Filled", S(LastDetailRow()->szStatus));
    EXPECT_EQ(0, Rows(m_hDetails, PORT_TABLE_ORDER_DETAILS)) << "kind 31 only fills the buffer";
    EXPECT_TRUE(s_batchRows.empty());

    BuildOrderDetailRow(m_hPortfolio, 858, 1, &b);
    EXPECT_EQ(0, Rows(m_hDetails, PORT_TABLE_ORDER_DETAILS)) << "not inserted";

    g_bAccountReloading = true;
    BuildOrderDetailRow(m_hPortfolio, 558, 0, &b);
    EXPECT_EQ(1, Rows(m_hDetails, PORT_TABLE_ORDER_DETAILS));
    EXPECT_TRUE(s_batchRows.empty()) << "a replayed account tells no batch monitor";
    EXPECT_EQ(0, Rows(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY)) << "nor summarises";
    g_bAccountReloading = false;

    BuildOrderDetailRow(m_hPortfolio, 858, 0, &b);
    ASSERT_EQ(1u, s_batchRows.size());
    EXPECT_EQ(7, s_batchRows[0].BatchOrder);
    EXPECT_EQ(1, Rows(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY));

    // A pair order in the store shows "Pair" as its type.
    KDF_ORDER_REC o = {};
    strcpy(o.szOrderNo, "20261217-000002");
    int nId = g_Kdf.GetOrderRec(0, &o);
    ASSERT_GT(nId, 0);
    const uint16_t wPair = 0x2;
    memcpy(reinterpret_cast<unsigned char*>(&o) + 476, &wPair, sizeof wPair);
    ASSERT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
    tdBigTradeRec p = Report(0, ACTION_BUY, "20261217-000002");
    BuildOrderDetailRow(m_hPortfolio, 858, 0, &p);
    EXPECT_EQ("Pair", S(LastDetailRow()->szType));
    std::vector<DETAILREC> d = RowsOf<DETAILREC>(m_hDetails, PORT_TABLE_ORDER_DETAILS);
    ASSERT_EQ(3u, d.size());
    EXPECT_EQ("Pair", S(d[0].szType));
    EXPECT_EQ("Day Limit", S(d[1].szType));
}

// Trade records (the reload) and Order Details rows (message 6534) merge into the same rows.
TEST_F(PortfolioRowsTest, SummaryRowsMergeByUserAndSide)
{
    struct Case {
        const char* pszWhy;
        bool bCombineUsers, bCombineSameSide;
        std::vector<std::string> sides;
        std::vector<int> qty;
    } k[] = {
        {"two users, two rows; BC and B apart", false, false, {"B", "BC", "B"}, {200, 200, 200}},
        {"users combined: BC still apart", true, false, {"B", "BC"}, {400, 200}},
        {"same side combined: BC becomes B", false, true, {"B", "B"}, {400, 200}},
        {"both: one row", true, true, {"B"}, {600}},
    };
    for (const Case& c : k) {
        WtClearRows(Table(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY), 0);
        // The options as the window's record holds them, published as the options dialog and
        // FillAlert.dat publish them.
        PortfolioWindowRec rec = {};
        rec.bCombineUsers = c.bCombineUsers;
        rec.bCombineSameSide = c.bCombineSameSide;
        PublishPortfolioOptions(rec, true);
        tdBigTradeRec b1 = Report(1);
        UpdatePositionRows(m_hPortfolio, 0, &b1);
        tdBigTradeRec b2 = Report(1);
        b2.Trade.bAccountFlags = TRADE_ACCT_CLOSES; // a buy to close
        UpdatePositionRows(m_hPortfolio, 0, &b2);
        // Another user's fill of the same symbol, side and account, as an Order Details row.
        tdBigTradeRec b3 = Report(1);
        strcpy(b3.Trade.szUser, "USER2");
        BuildOrderDetailRow(nullptr, DETAIL_KIND_MONITOR, 0, &b3);
        BuildAggRec(m_hPortfolio, 0, LastDetailRow());
        std::vector<AGGREC> a = Summary();
        ASSERT_EQ(c.sides.size(), a.size()) << c.pszWhy;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(c.sides[i], S(a[i].Side)) << c.pszWhy << " row " << i;
            EXPECT_EQ(c.qty[i], a[i].Qty) << c.pszWhy << " row " << i;
        }
        if (c.bCombineUsers) {
            EXPECT_EQ("USER2", S(a[0].LoginID)) << "the latest merged user";
        }
    }
    // Intraday only drops an earlier day's order; hidden parents drop '~' symbols.
    WtClearRows(Table(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY), 0);
    PortfolioWindowRec rec = {};
    rec.bIntradayOnly = 1;
    rec.bViewFlags = PWO_HIDE_PARENTS;
    PublishPortfolioOptions(rec, true);
    tdBigTradeRec old = Report(2, ACTION_SELL, "20261216-000009");
    UpdatePositionRows(m_hPortfolio, 0, &old);
    tdBigTradeRec parent = Report(2, ACTION_SELL);
    strcpy(parent.Trade.szSymbol, "~IBM_2");
    UpdatePositionRows(m_hPortfolio, 0, &parent);
    EXPECT_EQ(0, Rows(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY));
    // A short of today's filled order counts its shares and shows "SS".
    tdBigTradeRec shortSale = Report(2, ACTION_SHORT);
    UpdatePositionRows(m_hPortfolio, 0, &shortSale);
    ASSERT_EQ(1, Rows(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY));
    EXPECT_EQ("SS", S(Summary()[0].Side));
    EXPECT_EQ(500, Summary()[0].Qty);
}

// The executing route holds 15 characters in the trade record; the row's route takes 7 and ends.
TEST_F(PortfolioRowsTest, SummaryTextsAreCutToTheirFields)
{
    tdBigTradeRec b = Report(1);
    memcpy(b.Trade.szExecMarket, "ROUTEXYZ", 8);
    memcpy(b.Trade.szContra, "CONTRA1", 7); // the bytes behind the route's field
    memcpy(b.Trade.szUser, "USERNAMEISLONG16", 16);
    memcpy(b.Trade.szSubRoute, "PREFLONG", 8);
    UpdatePositionRows(m_hPortfolio, 0, &b);
    std::vector<AGGREC> a = Summary();
    ASSERT_EQ(1u, a.size());
    EXPECT_EQ("ROUTEXY", std::string(a[0].route));
    EXPECT_EQ(0, a[0].Blank5[0]) << "nothing runs on behind the route";
    EXPECT_EQ("USERNAMEISLONG1", std::string(a[0].LoginID));
    EXPECT_EQ("PREFLON", std::string(a[0].Pref));
}

// A day row's Date In is the symbol's trade date once the symbol has one, else today.
TEST_F(PortfolioRowsTest, ADayRowTakesTheSymbolsTradeDate)
{
    tdDbPositionRec p = Position("MSFT", 1, 0, 100, 10.0);
    SendMessageA(m_hPortfolio, UM_POSITIONRECORD, 0, reinterpret_cast<LPARAM>(&p));
    std::vector<OPENREC> o = Open();
    ASSERT_EQ(1u, o.size());
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ((uint32_t)(st.wYear - 1970) << 26 | (uint32_t)st.wMonth << 22 | (uint32_t)st.wDay << 17, o[0].DateIn);
    const int nSym = o[0].iSymbIdx;
    ASSERT_GT(nSym, 0);
    struct Restore {
        int n;
        tdTradeTime t;
        ~Restore() { QBuf[n].t1 = t; }
    } restore{nSym, QBuf[nSym].t1};
    QBuf[nSym].t1.tm_year = 2026;
    QBuf[nSym].t1.tm_mon = 11;   // December
    QBuf[nSym].t1.tm_mday = 24;
    tdDbPositionRec z = p;
    z.nDayShares = 0;
    UpdateOpenPosition(m_hPortfolio, 0, &z);
    ASSERT_EQ(0, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS));
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    o = Open();
    ASSERT_EQ(1u, o.size());
    EXPECT_EQ((uint32_t)(2026 - 1970) << 26 | 12u << 22 | 24u << 17, o[0].DateIn);
}

TEST_F(PortfolioRowsTest, OpenPositionRowsFromPositionRecords)
{
    tdDbPositionRec p = {};
    strcpy(p.szSymbol, "IBM");
    strcpy(p.szAccount, "ACC1");
    p.nSide = 2; // short
    p.wAccountType = 0;
    p.nOvernightShares = 200;
    p.dOvernightPrice = 50;
    SendMessageA(m_hPortfolio, UM_POSITIONRECORD, 0, reinterpret_cast<LPARAM>(&p));
    std::vector<OPENREC> o = Open();
    ASSERT_EQ(1u, o.size()) << "the day part of 0 shares adds no row";
    EXPECT_EQ("Shrt-OV", S(o[0].AccType));
    EXPECT_EQ(-200, o[0].Position);
    EXPECT_EQ(1, o[0].OverNight);
    EXPECT_FLOAT_EQ(50, o[0].fCostPrice);
    EXPECT_EQ(-1, o[0].Contract);
    // The row follows its symbol's quotes: value and gain of the short at the new price.
    ASSERT_GT(o[0].iSymbIdx, 0);
    QBuf[o[0].iSymbIdx].fLast = 52.0f;
    NotifyQuoteSubscribers("IBM", 0);
    o = Open();
    ASSERT_EQ(1u, o.size());
    EXPECT_FLOAT_EQ(52.0f, o[0].fCurrentPrice);
    EXPECT_DOUBLE_EQ(-200 * 52.0, o[0].MValue);
    EXPECT_DOUBLE_EQ(-200 * 52.0 + 200 * 50.0, o[0].PandLoss);
    // The quote pages' open-positions sections read the window's table.
    EXPECT_EQ(1, PortfolioOpenPositionCount());
    char sz[32] = "";
    EXPECT_TRUE(PortfolioOpenPositionSymbol(0, sz));
    EXPECT_STREQ("IBM", sz);
    EXPECT_FALSE(PortfolioOpenPositionSymbol(1, sz));

    // Both parts 0: the rows go, and the quote pages hear it.
    tdDbPositionRec z = p;
    z.nOvernightShares = 0;
    UpdateOpenPosition(m_hPortfolio, 0, &z);
    EXPECT_EQ(0, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS));
    EXPECT_EQ(0, PortfolioOpenPositionCount());
    UpdateOpenPosition(m_hPortfolio, 0, &z);
    EXPECT_EQ(0, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS)) << "nothing to add";

    // Combined: one row "-CB" of the total at the weighted price.
    PortfolioWindowRec combined = {};
    combined.bCombineDayOv = 1;
    PublishPortfolioOptions(combined, true);
    UpdateOpenPosition(m_hPortfolio, 0, &p);
    o = Open();
    ASSERT_EQ(1u, o.size());
    EXPECT_EQ("Shrt-CB", S(o[0].AccType));
    EXPECT_EQ(-200, o[0].Position);
    EXPECT_EQ(2, o[0].OverNight);
    tdDbPositionRec cash = p;
    cash.wAccountType = 1;
    cash.nSide = 1;
    cash.nDayShares = 100;
    cash.dDayPrice = 20;
    cash.nOvernightShares = 300;
    cash.dOvernightPrice = 40;
    UpdateOpenPosition(m_hPortfolio, 0, &cash);
    o = Open();
    ASSERT_EQ(2u, o.size());
    EXPECT_EQ("Cash-CB", S(o[1].AccType));
    EXPECT_EQ(400, o[1].Position);
    EXPECT_FLOAT_EQ(35, o[1].fCostPrice); // (100 x 20 + 300 x 40) / 400
    EXPECT_EQ(100, o[1].DayShares);
    // An update of the same part rewrites its row.
    cash.nDayShares = 0;
    UpdateOpenPosition(m_hPortfolio, 0, &cash);
    o = Open();
    ASSERT_EQ(2u, o.size());
    EXPECT_EQ(300, o[1].Position);
    // Two rows of IBM, one symbol for the sections; another symbol follows in the table's order.
    EXPECT_EQ(1, PortfolioOpenPositionCount());
    tdDbPositionRec ko = cash;
    strcpy(ko.szSymbol, "KO");
    UpdateOpenPosition(m_hPortfolio, 0, &ko);
    ASSERT_EQ(2, PortfolioOpenPositionCount());
    EXPECT_TRUE(PortfolioOpenPositionSymbol(0, sz));
    EXPECT_STREQ("IBM", sz);
    EXPECT_TRUE(PortfolioOpenPositionSymbol(1, sz));
    EXPECT_STREQ("KO", sz);
    // Without the Portfolio window the sections have nothing to read.
    DestroyWindow(m_hPortfolio);
    m_hPortfolio = nullptr;
    EXPECT_EQ(-1, PortfolioOpenPositionCount());
    EXPECT_FALSE(PortfolioOpenPositionSymbol(0, sz));
}

// An account change: the window's tables are emptied and the new account's positions come in;
// the quote pages' sections read only the new account's symbols, one held by both accounts once.
TEST_F(PortfolioRowsTest, AnAccountChangeLeavesTheSectionsTheNewAccountsSymbolsOnce)
{
    auto Hold = [&](const char* pszAccount, const char* pszSymbol, int nDay, int nNight) {
        tdDbPositionRec p = {};
        strcpy(p.szSymbol, pszSymbol);
        strcpy(p.szAccount, pszAccount);
        p.nSide = 1;
        p.nDayShares = nDay;
        p.dDayPrice = 10;
        p.nOvernightShares = nNight;
        p.dOvernightPrice = 9;
        UpdateOpenPosition(m_hPortfolio, 0, &p);
    };
    auto Listed = [] {
        std::vector<std::string> v;
        char sz[32];
        for (int i = 0; i < PortfolioOpenPositionCount(); ++i)
            if (PortfolioOpenPositionSymbol(i, sz)) v.push_back(sz);
        return v;
    };
    Hold("ACC1", "IBM", 100, 200);
    Hold("ACC1", "KO", 0, 50);
    EXPECT_EQ((std::vector<std::string>{"IBM", "KO"}), Listed());
    ClearPortTables(m_hPortfolio, false);
    EXPECT_EQ(0, PortfolioOpenPositionCount());
    Hold("ACC2", "CSCO", 0, 300);
    Hold("ACC2", "IBM", 40, 60);
    EXPECT_EQ((std::vector<std::string>{"CSCO", "IBM"}), Listed());
}

// Store orders for the leg refresh: a parent with two legs, complex rows that are no parents,
// a plain order.
class RefreshRowsTest : public PortfolioRowsTest {
protected:
    int Store(const char* pszOrderNo, const char* pszComplex, const char* pszParent, int nFirstLeg = 0,
              int nNextLeg = 0)
    {
        KDF_ORDER_REC o = {};
        strcpy(o.szOrderNo, pszOrderNo);
        int nId = g_Kdf.GetOrderRec(0, &o);
        EXPECT_GT(nId, 0);
        if (*pszComplex) g_Kdf.AddString(IDF_P_COMPLEX_ORDERNO, pszComplex, &o.pszComplexOrderNo);
        if (*pszParent) g_Kdf.AddString(IDF_P_PARENT_ORDERNO, pszParent, &o.pszParentOrderNo);
        o.nFamilyLink1 = nFirstLeg;
        o.nFamilyLink2 = nNextLeg;
        EXPECT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
        return nId;
    }
    void Link(int nId, int nFirstLeg, int nNextLeg)
    {
        KDF_ORDER_REC o = {};
        ASSERT_GT(g_Kdf.GetOrderRec(nId, &o), 0);
        o.nFamilyLink1 = nFirstLeg;
        o.nFamilyLink2 = nNextLeg;
        ASSERT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
    }
};

TEST_F(RefreshRowsTest, LegRowsAddedAndOthersDeletedEachOnce)
{
    tdWinTableRec* t = Table(m_hPortfolio, PORT_TABLE_PENDING);
    WtClearRows(t, 0);
    const int nParent = Store("20261217-000010", "C10", "20261217-000010");
    const int nLeg1 = Store("20261217-000011", "C10", "20261217-000010");
    const int nLeg2 = Store("20261217-000012", "C10", "20261217-000010");
    Link(nParent, nLeg1, 0);
    Link(nLeg1, nParent, nLeg2);
    Link(nLeg2, nParent, 0);
    const int nOther1 = Store("20261217-000020", "C20", "20261217-000021");
    const int nOther2 = Store("20261217-000022", "C22", "20261217-000023");
    const int nPlain = Store("20261217-000030", "", "");
    // Rows: the two complex rows that go stand next to each other, before and after the parent.
    for (int nId : {nOther1, nParent, nOther2, nPlain}) {
        PENDINGREC1 r = {};
        r.Common.iOrderId = nId;
        WtDo(t, WT_ROW_ADD, -1, &r);
    }
    g_PortfolioOptions.bSingleLineSpreads = true;
    RefreshOrderRowsInWindow(m_hPortfolio, PORT_TABLE_PENDING);
    std::vector<int> ids;
    for (const PENDINGREC1& r : RowsOf<PENDINGREC1>(m_hPortfolio, PORT_TABLE_PENDING)) ids.push_back(r.Common.iOrderId);
    EXPECT_EQ((std::vector<int>{nParent, nLeg1, nLeg2, nPlain}), ids);

    // Without single-line spreads nothing is deleted.
    WtClearRows(t, 0);
    for (int nId : {nOther1, nOther2}) {
        PENDINGREC1 r = {};
        r.Common.iOrderId = nId;
        WtDo(t, WT_ROW_ADD, -1, &r);
    }
    g_PortfolioOptions.bSingleLineSpreads = false;
    RefreshOrderRowsInWindow(m_hPortfolio, PORT_TABLE_PENDING);
    EXPECT_EQ(2, Rows(m_hPortfolio, PORT_TABLE_PENDING));
}

// The order host's events reach the rows through the handlers the portfolio registers.
TEST_F(PortfolioRowsTest, OrderHostEventsReachTheRows)
{
    InstallPortfolioOrderHandlers();
    for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION})
        ASSERT_TRUE(GetOrderEventHandler(nEvent)) << nEvent;
    tdBigTradeRec b = Report(1);
    GetOrderEventHandler(OE_PORTFOLIO_TRADE)("ACC1", &b, 858);
    GetOrderEventHandler(OE_PORTFOLIO_RELOAD_EXEC)("ACC1", &b, 558);
    EXPECT_EQ(2, Rows(m_hDetails, PORT_TABLE_ORDER_DETAILS));
    EXPECT_EQ(1, Rows(m_hPortfolio, PORT_TABLE_ORDER_SUMMARY));
    EXPECT_EQ(400, Summary()[0].Qty);
    // A login trade in a reload adds to the summary; outside one it does not.
    GetOrderEventHandler(OE_PORTFOLIO_LOGIN_TRADE)("ACC1", &b, 1);
    EXPECT_EQ(400, Summary()[0].Qty);
    g_bAccountReloading = true;
    GetOrderEventHandler(OE_PORTFOLIO_LOGIN_TRADE)("ACC1", &b, 1);
    EXPECT_EQ(600, Summary()[0].Qty);
    g_bAccountReloading = false;
    tdDbPositionRec p = {};
    strcpy(p.szSymbol, "MSFT");
    p.nSide = 1;
    p.nDayShares = 100;
    GetOrderEventHandler(OE_PORTFOLIO_POSITION)("ACC1", &p, 0);
    ASSERT_EQ(1, Rows(m_hPortfolio, PORT_TABLE_OPEN_POSITIONS));
    EXPECT_EQ("Marg-DY", S(Open()[0].AccType));
    for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION})
        SetOrderEventHandler(nEvent, nullptr);
}

} // namespace

namespace {
std::vector<Level2Entry> s_bookEntries;
int __cdecl OnBookEvent(intptr_t, int nEvent, int, int)
{
    if (nEvent == 2) s_bookEntries.push_back(g_Level2Events[0]);
    return 0;
}
} // namespace

// The Pending Orders rows go into the Level II books again; a pair order does not.
// A parent's master-leg text refreshes the parent's rows in the order tables: their leg texts and
// the first leg's master-leg text as underlyer; with single-line spreads a working parent's legs
// are gathered under its row.
TEST_F(RefreshRowsTest, TheMasterLegTextRefreshesTheParentsRows)
{
    char szParent[16] = "~SPRD_2", szLeg1[8] = "IBM", szLeg2[8] = "MSFT";
    const int nParentSym = SubscribeSymbol(szParent), nSym1 = SubscribeSymbol(szLeg1), nSym2 = SubscribeSymbol(szLeg2);
    ASSERT_GT(nParentSym, 0);
    SetSymbolNote(nSym1, "IBMX", 0, 0);
    const int nParent = Store("20261217-000040", "C40", "20261217-000040");
    const int nLeg1 = Store("20261217-000041", "C40", "20261217-000040");
    const int nLeg2 = Store("20261217-000042", "C40", "20261217-000040");
    auto setLeg = [&](int nId, int nSym, int nAction, int nLink1, int nLink2) {
        KDF_ORDER_REC o = {};
        ASSERT_GT(g_Kdf.GetOrderRec(nId, &o), 0);
        o.nOrderId = nId;
        o.nSymbolIndex = nSym;
        o.nAction = nAction;
        o.nShares = 100;
        o.nFamilyLink1 = nLink1;
        o.nFamilyLink2 = nLink2;
        ASSERT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
    };
    setLeg(nParent, nParentSym, ACTION_BUY, nLeg1, 0);
    setLeg(nLeg1, nSym1, ACTION_BUY, nParent, nLeg2);
    setLeg(nLeg2, nSym2, ACTION_SELL, nParent, 0);
    PENDINGREC1 p = {};
    p.Common.iOrderId = nParent;
    p.Common.pszSymbol = "~SPRD_2";
    p.iParentRow = -1;
    ORDERSREC1 o = {};
    o.Common.iOrderId = nParent;
    o.Common.nStatusCode = 2; // filled: its legs stay where they are
    o.iParentRow = -1;
    WtDo(Table(m_hPortfolio, PORT_TABLE_PENDING), WT_ROW_ADD, -1, &p);
    WtDo(Table(m_hPortfolio, PORT_TABLE_ORDERS), WT_ROW_ADD, -1, &o);
    g_PortfolioOptions.bSingleLineSpreads = true;
    KDF_ORDER_REC parent = {};
    ASSERT_GT(g_Kdf.GetOrderRec(nParent, &parent), 0);
    BuildMaserLeg(&parent);
    g_PortfolioOptions.bSingleLineSpreads = false;
    EXPECT_TRUE(Logged("Spread order changed: " + std::to_string(nParent)));
    const PENDINGREC1 pr = RowsOf<PENDINGREC1>(m_hPortfolio, PORT_TABLE_PENDING)[0];
    const ORDERSREC1 orr = RowsOf<ORDERSREC1>(m_hPortfolio, PORT_TABLE_ORDERS)[0];
    for (const tdOrderRowCommon* c : {&pr.Common, &orr.Common}) {
        ASSERT_TRUE(c->pszUnderlyer);
        EXPECT_STREQ("IBMX", c->pszUnderlyer);
        for (const char* p : c->apszLegInfo) ASSERT_TRUE(p);
        EXPECT_STREQ("BO 100 R:1  IBM (Cash) | ?? 100 R:1  MSFT (Cash)", c->apszLegInfo[0]);
        EXPECT_STREQ("BO 100 R:1  IBM (Cash)", c->apszLegInfo[1]);
        EXPECT_STREQ("?? 100 R:1  MSFT (Cash)", c->apszLegInfo[2]);
        EXPECT_STREQ("", c->apszLegInfo[3]);
    }
    EXPECT_TRUE(Logged("Legs gathered under " + std::to_string(nParent) + ": row 0 of table 5957"));
    EXPECT_FALSE(Logged("of table 6527")) << "a filled parent's legs are not gathered";
    // A parent without a first leg leaves the view with its log line.
    setLeg(nParent, nParentSym, ACTION_BUY, 0, 0);
    ASSERT_GT(g_Kdf.GetOrderRec(nParent, &parent), 0);
    parent.nFamilyLink1 = 0;
    BuildMaserLeg(&parent);
    EXPECT_TRUE(Logged("KDF_ORDER_REC  iFirstChild <= 0  ERROR*** "));
}

TEST_F(RefreshRowsTest, PendingRowsArePostedIntoTheBooksAgain)
{
    const int nPlain = Store("20261217-000041", "", "");
    const int nPair = Store("20261217-000042", "", "");
    KDF_ORDER_REC o = {};
    ASSERT_GT(g_Kdf.GetOrderRec(nPair, &o), 0);
    const uint16_t wPair = 0x2;
    memcpy(reinterpret_cast<unsigned char*>(&o) + 476, &wPair, sizeof wPair);
    ASSERT_GE(g_Kdf.WriteOrderRec(nPair, &o), 0);
    char szSymbol[] = "IBM";
    const int nSymbol = SubscribeSymbol(szSymbol);
    ASSERT_GT(nSymbol, 0);
    s_bookEntries.clear();
    ASSERT_GE(AddLevel2Watcher(nSymbol, OnBookEvent, 4242, 0, 0, 0), 0);
    tdWinTableRec* t = Table(m_hPortfolio, PORT_TABLE_PENDING);
    WtClearRows(t, 0);
    for (int nId : {nPlain, nPair}) {
        PENDINGREC1 r = {};
        r.Common.iOrderId = nId;
        r.Common.pszSymbol = "IBM";
        r.Common.pszAction = "BUY";
        r.Common.nActionCode = ACTION_BUY;
        r.Common.nPending = 300;
        strcpy(r.Common.szPrice, "12.50");
        snprintf(r.Common.szOrderNo, sizeof r.Common.szOrderNo, "%s", nId == nPlain ? "20261217-000041" : "20261217-000042");
        WtDo(t, WT_ROW_ADD, -1, &r);
    }
    RefreshPendingRows(nullptr, -1);
    RemoveLevel2Watcher(nSymbol, OnBookEvent, 4242, 0, 0, 0);
    ASSERT_EQ(1u, s_bookEntries.size());
    const Level2Entry& e = s_bookEntries[0];
    EXPECT_EQ(L2SIDE_BID, e.side);
    EXPECT_FLOAT_EQ(12.5f, e.price);
    EXPECT_EQ(300, e.size);
    EXPECT_TRUE(e.flags & 0x10);
    EXPECT_EQ("BUY000041", S(e.venue));
}

// A window opened after the login account's positions arrived shows them.
TEST_F(PortfolioRowsTest, AWindowOpenedLaterShowsTheAccountsPositions)
{
    DestroyWindow(m_hPortfolio);
    tdDbPositionRec p = {};
    strcpy(p.szSymbol, "XOM");
    strcpy(p.szAccount, "ACC1");
    p.nSide = 1;
    p.wAccountType = 1;
    p.nOvernightShares = 1000;
    p.dOvernightPrice = 102.62;
    ASSERT_TRUE(AddDbAccount("ACC1", 9));
    ASSERT_TRUE(PutAccountPosition("ACC1", &p));
    // A filled order and its execution: summarised from the order, the execution only listed.
    tdBigTradeRec b = Report(2);
    b.Trade.nExtInt = 7;
    ASSERT_TRUE(PutAccountOrder("ACC1", &b));
    ASSERT_TRUE(AddAccountExec("ACC1", &b));
    // The frame's host passes the events to the handlers the portfolio registered.
    static const OrderHost kDispatch = {[](int nEvent, const char* pszAccount, const void* pRecord, int nValue) {
        if (OrderEventHandler pfn = GetOrderEventHandler(nEvent)) pfn(pszAccount, pRecord, nValue);
    }, nullptr, nullptr};
    SetOrderHost(&kDispatch);
    InstallPortfolioOrderHandlers();
    m_hPortfolio = OpenPortfolioWindow(nullptr);
    ASSERT_TRUE(m_hPortfolio);
    std::vector<AGGREC> a = Summary();
    ASSERT_EQ(1u, a.size());
    EXPECT_EQ(500, a[0].Qty) << "the filled order's shares, once";
    EXPECT_EQ(1, Rows(m_hPortfolio, PORT_TABLE_ORDER_DETAILS));
    EXPECT_TRUE(s_batchRows.empty()) << "a replay tells no batch monitor";
    for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION})
        SetOrderEventHandler(nEvent, nullptr);
    std::vector<OPENREC> o = Open();
    ASSERT_EQ(1u, o.size());
    EXPECT_EQ("XOM", S(o[0].Symbol));
    EXPECT_EQ("Cash-OV", S(o[0].AccType));
    EXPECT_EQ(1000, o[0].Position);
}
