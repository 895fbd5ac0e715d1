// The P&L Summary's rows: order events of the record store summed per symbol in a real table
// window, revalued on quotes, with the totals; the clearing and renewal of the subscriptions.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>

#include "KdfApi.h"
#include "MonitorFixture.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "links/Kdf.h"
#include "monitor/OrderTasks.h"
#include "monitor/PnLStatusBar.h"
#include "monitor/PnLSummaryRows.h"
#include "toolkit/GwTable.h"

namespace kdtest {
namespace {

// Feeds order events straight into the subscription tasks of a WinTbl table and reads the summed
// rows back from it. The fixture builds a bare host window with the table as its child, then
// inserts the table-wide order task. From there an event travels from Order through Publish to a
// task that changes the row, and Quote revalues that row through the quote subscribers. Prices in
// QBuf, the rates in g_NetCalcBlock and the sums in g_PnLTotals are global, so set-up and clean-up
// have to reset what a test leaves behind.
LRESULT CALLBACK SummaryProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == 9305) {
        // SendMessageA to a window of the same thread returns only after this has run, so a test
        // can read the emptied table on its next line.
        ClearPnLSummaryTable(hWnd);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// An order of the store (its number made from n) with its cumulative and last fill.
KDF_ORDER_REC Order(int n, int nSym, bool bBuy, int nCum, double dCumPrice, int nDelta, double dPrice)
{
    KDF_ORDER_REC o = {};
    // n = 101 gives "100000001-1001101". Calling again with the same n names the same order, which
    // is how the tests make a later event of it.
    std::string no = "100000001-" + std::to_string(1000000 + n);
    strncpy(o.szOrderNo, no.c_str(), sizeof o.szOrderNo - 1);
    o.nOrderId = g_Kdf.GetOrderRec(0, &o); // the first look-up makes the order
    EXPECT_GT(o.nOrderId, 0) << no;
    o.nSymbolIndex = nSym;
    o.nAction = bBuy ? 1 : 2;
    o.nTrade260 = nCum;
    // Money, not a price: 120 shares at 10 give 1,200 here, while a last fill of 20 at 10 gives
    // 200 in dDelta296.
    o.dTrade296 = nCum * dCumPrice;
    o.dTrade312 = dPrice;
    o.nDelta260 = nDelta;
    o.dDelta296 = nDelta * dPrice;
    return o;
}

class SummaryTest : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = SummaryProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdTestPnLSummary";
        // The class outlives a test, so later registrations in the same process fail. That is
        // harmless and the result is not checked.
        RegisterClassA(&wc);
        WtRegisterClasses(wc.hInstance);
        m_hWnd = CreateWindowExA(0, wc.lpszClassName, "P&L Summary", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        // The menu argument of a child window is its control id; TearDown names the table by this
        // id when it ends the tasks.
        m_hTable = CreateWindowExA(0, "WinTbl", "HAGDATATBL", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300, m_hWnd,
                                   reinterpret_cast<HMENU>(PNL_SUMMARY_TABLE), wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hTable);
        m_t = WtFromWindow(m_hTable);
        ASSERT_GE(WtLoadConfigResource(m_t, "HAGDATATBL"), 0);
        // Row() reads a whole row into an ACCMONAGGREC without passing a size, so the row length
        // is pinned before any row is touched.
        ASSERT_EQ(440, WtGet(m_t, WT_ROW_LENGTH, 0, nullptr));
        // The totals are global and must be zero before the task can add to them, or an earlier
        // test's rows would still count.
        ZeroPnLTotals();
        ASSERT_GT(InsertPnLSummaryTask(m_hTable), 0);
        // The last two values are the last price and the previous close: 11 after 10 here, 20
        // after 20 for the second symbol.
        m_nA = QuotedSymbol("PNLA", PRODUCTTYPE_EQUITY, 11, 10);
        m_nB = QuotedSymbol("PNLB", PRODUCTTYPE_EQUITY, 20, 20);
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT ended SetUp early, so the window may be null. The
        // tasks go first, while the table they point to still exists.
        if (m_hWnd) {
            KillKdWinTblTask(m_hWnd, PNL_SUMMARY_TABLE);
            DestroyWindow(m_hWnd);
        }
        memset(&g_NetCalcBlock.fCommissionPerShare, 0, 8);
        MonitorTest::TearDown();
    }
    // Key 0 addresses the table-wide task, an order id the task of that one order. The event
    // carries only a pointer to the caller's record.
    int Publish(int nKey, KDF_ORDER_REC& o)
    {
        KDF_TASK e = {};
        e.nKind = 1;
        e.nKey = nKey;
        e.pData = &o;
        return g_Kdf.PublishKdfEvent(&e);
    }
    int Rows() { return WtGet(m_t, WT_ROW_COUNT, 0, nullptr); }
    // Returns a copy: after another event or quote the row must be read again.
    ACCMONAGGREC Row(int n)
    {
        ACCMONAGGREC r = {};
        EXPECT_GE(WtDo(m_t, WT_ROW_READ, n, &r), 0);
        return r;
    }
    void Quote(int nSym, float fLast)
    {
        // The price has to be in QBuf before the notification, because the notification itself
        // carries only the symbol.
        QBuf[nSym].fLast = fLast;
        NotifyQuoteSubscribers(QBuf[nSym].szSymbol, 0);
    }
    HWND m_hWnd = nullptr, m_hTable = nullptr;
    tdWinTableRec* m_t = nullptr;
    int m_nA = 0, m_nB = 0;
};

TEST_F(SummaryTest, OrdersOfOneSymbolShareARowThatFollowsItsQuotes)
{
    // Two purchases on one symbol: 100 x 10 + 50 x 12 = 1,600 of cost for 150 shares. The sale on
    // the other symbol must open a row of its own.
    KDF_ORDER_REC o1 = Order(101, m_nA, true, 100, 10, 100, 10);
    KDF_ORDER_REC o2 = Order(102, m_nA, true, 50, 12, 50, 12);
    KDF_ORDER_REC o3 = Order(103, m_nB, false, 30, 20, 30, 20);
    Publish(0, o1);
    Publish(0, o2);
    Publish(0, o3);
    ASSERT_EQ(2, Rows());
    ACCMONAGGREC a = Row(0);
    EXPECT_STREQ("PNLA", a.Symbol);
    EXPECT_EQ(150, a.Shares);
    EXPECT_DOUBLE_EQ(1650, a.Value); // 150 at the last 11
    EXPECT_DOUBLE_EQ(50, a.PL);      // cost 1,600
    EXPECT_FLOAT_EQ(10, a.PrevClose);
    EXPECT_FLOAT_EQ(1, a.MktChange);
    EXPECT_FLOAT_EQ(10, a.PerChg);
    EXPECT_STREQ("PNLA", a.FullName);
    EXPECT_EQ(-30, Row(1).Shares);
    EXPECT_DOUBLE_EQ(-600, Row(1).Value);

    // Later events of an order come through its own task, with the row.
    KDF_ORDER_REC o1b = Order(101, m_nA, true, 120, 10, 20, 10);
    // Only the last fill of 20 is added: 150 + 20 = 170. Adding the cumulative 120 would give 270.
    Publish(o1b.nOrderId, o1b);
    EXPECT_EQ(170, Row(0).Shares);
    EXPECT_EQ(2, Rows());

    // 170 shares at 12 are worth 2,040; the cost is now 1,600 + 20 x 10 = 1,800, which leaves 240.
    Quote(m_nA, 12);
    a = Row(0);
    EXPECT_DOUBLE_EQ(2040, a.Value);
    EXPECT_DOUBLE_EQ(2040 - 1800, a.PL);
    EXPECT_DOUBLE_EQ(2040 - 1800, a.M2M); // all of it traded today: against its intraday cost
    // Totals: long 2,040, short 600, shares 140, absolute 200.
    EXPECT_DOUBLE_EQ(2040, g_PnLTotals.dLong);
    EXPECT_DOUBLE_EQ(600, g_PnLTotals.dShort);
    // The short position counts negative here, 170 - 30, and positive in the absolute sum, 170 +
    // 30.
    EXPECT_EQ(140, g_PnLTotals.nShares);
    EXPECT_EQ(200, g_PnLTotals.nAbsShares);
    EXPECT_DOUBLE_EQ(a.PL + Row(1).PL, g_PnLTotals.dProfit);
    // The cell colours: a positive P&L and a long position; a short position.
    unsigned char colours[57] = {};
    // One colour index per column, 57 in all; WtFindColumn turns a column's id into its place in
    // this array.
    ASSERT_GE(WtGetRowCellColors(m_t, 0, 0, colours, 57), 0);
    EXPECT_EQ(1, colours[WtFindColumn(m_t, 1161, 0)]);
    EXPECT_EQ(3, colours[WtFindColumn(m_t, 1099, 0)]);
    ASSERT_GE(WtGetRowCellColors(m_t, 0, 1, colours, 57), 0);
    EXPECT_EQ(4, colours[WtFindColumn(m_t, 1099, 0)]);
}

TEST_F(SummaryTest, AnOrderFirstReportedWithoutQuantitiesKeepsItsFirstFill)
{
    KDF_ORDER_REC received = Order(201, m_nB, true, 0, 0, 0, 0);
    Publish(0, received);
    EXPECT_EQ(0, Rows()); // both quantities 0: no row
    KDF_ORDER_REC filled = Order(201, m_nB, true, 100, 20, 100, 20);
    // Sent to the order's own key only, so a row can appear only if the event without quantities
    // had already subscribed the order.
    Publish(filled.nOrderId, filled);
    ASSERT_EQ(1, Rows());
    EXPECT_EQ(100, Row(0).Shares);
    EXPECT_DOUBLE_EQ(2000, Row(0).Value);
    // The order's task now carries the row: a second fill adds to it, no second row.
    KDF_ORDER_REC more = Order(201, m_nB, true, 150, 20, 50, 20);
    Publish(more.nOrderId, more);
    EXPECT_EQ(1, Rows());
    EXPECT_EQ(150, Row(0).Shares);
}

TEST_F(SummaryTest, NetMoneyAndCommission)
{
    g_NetCalcBlock.fCommissionPerShare = 0.05f;
    g_NetCalcBlock.fFeePerMillion = 46.80f;
    KDF_ORDER_REC buy = Order(301, m_nA, true, 100, 10, 100, 10);
    KDF_ORDER_REC sell = Order(302, m_nA, false, 40, 12, 40, 12);
    Publish(0, buy);
    Publish(0, sell);
    ACCMONAGGREC a = Row(0);
    ASSERT_EQ(60, a.AbsShares);
    // The float constants are widened on purpose: 60 x 0.05f differs from 60 x 0.05 by about 4e-8,
    // more than the 1e-9 allowed below.
    const double c = 0.05f, f = 46.80f;
    double SS = a.iIntraSellShares, SP = a.fIntraSellPrice, BS = a.iIntraBuyShares, BP = a.fIntraBuyPrice;
    EXPECT_EQ(40, a.iIntraSellShares);
    EXPECT_EQ(100, a.iIntraBuyShares);
    // Sales less commission and the fee per million, minus purchases with their commission. At 12
    // and 10: 480 - 2 - 0.0225 - (1,000 + 5) = about -527.02.
    EXPECT_NEAR(SS * SP - SS * c - f * 1e-6 * SS * SP - (BS * BP + BS * c), a.fNet, 1e-9);
    // Charged on the 60 shares still held, not on the 140 traded.
    EXPECT_NEAR(60 * c, a.fCommission, 1e-9);
    EXPECT_NEAR(60 * c, g_PnLTotals.dComm, 1e-9);
    // A flat position: both 0 whatever the intraday fields hold.
    KDF_ORDER_REC sell2 = Order(303, m_nA, false, 60, 12, 60, 12);
    Publish(0, sell2);
    a = Row(0);
    EXPECT_EQ(0, a.AbsShares);
    // Shows that the zeros below come from the flat position and not from empty intraday fields.
    EXPECT_NE(0, a.iIntraSellShares);
    EXPECT_EQ(0, a.fNet);
    EXPECT_EQ(0, a.fCommission);
    EXPECT_NEAR(0, g_PnLTotals.dComm, 1e-9);
}

TEST_F(SummaryTest, PullbackAndMarkToMarketEdges)
{
    QBuf[m_nA].fHigh = 12;
    QBuf[m_nA].fBid = 11.4f;
    QBuf[m_nA].fLow = 9;
    KDF_ORDER_REC buy = Order(401, m_nA, true, 100, 10, 100, 10);
    Publish(0, buy);
    ACCMONAGGREC a = Row(0);
    // (11.4 - 12) / 12 x 100 = -5 percent; the tolerance covers the float prices.
    EXPECT_NEAR((11.4 - 12) / 12 * 100, a.PullbackHigh, 1e-4);
    EXPECT_LT(a.PullbackHigh, 0);
    // An overnight position valued at its previous close: M2M 0 inside half a cent.
    a.OShares = 100;
    a.IShares = 0;
    // The row is rewritten by hand as 100 overnight and no intraday shares, so the next quote is
    // measured against fPrev alone.
    ASSERT_GE(WtDo(m_t, WT_ROW_WRITE, 0, &a), 0);
    QBuf[m_nA].fPrev = 11;
    // 100 x 0.00004 = 0.004, under half a cent, so it counts as 0; the next quote gives 100 x
    // 0.0001 = 0.01 and is kept.
    Quote(m_nA, 11.00004f);
    EXPECT_EQ(0, Row(0).M2M);
    Quote(m_nA, 11.0001f);
    EXPECT_NEAR(0.01, Row(0).M2M, 1e-3);
}

TEST_F(SummaryTest, ClearingThenRenewingGivesTheSameRows)
{
    KDF_ORDER_REC o1 = Order(501, m_nA, true, 100, 10, 100, 10);
    KDF_ORDER_REC o2 = Order(502, m_nB, false, 30, 20, 30, 20);
    // The renewal replays the orders of the store, so both must be written there for their rows to
    // come back.
    ASSERT_GE(g_Kdf.WriteOrderRec(o1.nOrderId, &o1), 0);
    ASSERT_GE(g_Kdf.WriteOrderRec(o2.nOrderId, &o2), 0);
    Publish(0, o1);
    Publish(0, o2);
    ASSERT_EQ(2, Rows());
    ACCMONAGGREC before[2] = {Row(0), Row(1)};
    PnLTotals totals = g_PnLTotals;

    SendMessageA(m_hWnd, 9305, 0, 0);
    EXPECT_EQ(0, Rows());
    EXPECT_EQ(0, g_PnLTotals.nShares);
    EXPECT_EQ(PNLT_ALL, g_PnLTotals.bChanged);
    Publish(0, o1); // nobody listens now
    // Tried under both keys, since clearing has to end the order's own task as well as the
    // table-wide one.
    Publish(o1.nOrderId, o1);
    EXPECT_EQ(0, Rows());

    // The renewed table-wide task gets every stored order again, cumulative: the same rows.
    EXPECT_EQ(0, AG_AddOrdersTasking(m_hWnd));
    ASSERT_EQ(2, Rows());
    for (int i = 0; i < 2; ++i) {
        ACCMONAGGREC r = Row(i);
        EXPECT_EQ(before[i].Shares, r.Shares) << i;
        EXPECT_DOUBLE_EQ(before[i].Value, r.Value) << i;
        EXPECT_DOUBLE_EQ(before[i].PL, r.PL) << i;
    }
    EXPECT_EQ(totals.nShares, g_PnLTotals.nShares);
    EXPECT_DOUBLE_EQ(totals.dLong, g_PnLTotals.dLong);
    EXPECT_DOUBLE_EQ(totals.dShort, g_PnLTotals.dShort);
    // A second clearing and renewal: still one order task per order, so a later fill counts once.
    SendMessageA(m_hWnd, 9305, 0, 0);
    EXPECT_EQ(0, AG_AddOrdersTasking(m_hWnd));
    ASSERT_EQ(2, Rows());
    EXPECT_EQ(100, Row(0).Shares);
    KDF_ORDER_REC o1b = Order(501, m_nA, true, 120, 10, 20, 10);
    // An order task left over from an earlier round would add the 20 twice and show 140.
    Publish(o1b.nOrderId, o1b);
    EXPECT_EQ(120, Row(0).Shares);
}

TEST_F(SummaryTest, TasksWithoutTheirTableLogAndFail)
{
    KDF_ORDER_REC o = Order(601, m_nA, true, 100, 10, 100, 10);
    KDF_TASK task = {};
    task.nKind = 1;
    task.pData = &o;
    task.nUser2 = -1;
    EXPECT_EQ(PNL_TASK_FAILED, AggAggSvcTask(&task));
    EXPECT_TRUE(Logged(".\\src\\aggagg,(1245): AggAggSvcTask: invalid pTask->pUser KDFAPI RETCODE:1073741824"));
    // The host window carries no table pointer; the table window in the next call does, but has no
    // row 7.
    EXPECT_EQ(PNL_TASK_FAILED, AggAggLvl1Task(reinterpret_cast<intptr_t>(m_hWnd), 0, 0, m_nA));
    EXPECT_TRUE(Logged(".\\src\\aggagg,(1066): AggAggLvl1Task: GetWindowLong is null KDFAPI RETCODE:1073741824"));
    EXPECT_EQ(PNL_TASK_FAILED, AggAggLvl1Task(reinterpret_cast<intptr_t>(m_hTable), 0, 7, m_nA));
    EXPECT_TRUE(Logged("AggAggLvl1Task: ReadRow failed"));
    EXPECT_EQ(0, AG_AddOrdersTasking(nullptr));
}

TEST(OrderTasks, SubscriptionsNeedAllFiveValuesAndTheFailureRecordKeepsItsWord)
{
    FieldBinding b;
    // The fill pattern makes a field that InitFieldBinding leaves alone recognisable: nUserValue
    // must still hold it afterwards.
    memset(&b, 0x5A, sizeof b);
    char sz[8];
    EXPECT_EQ(nullptr, InitFieldBinding(nullptr, 1, 1, 2, nullptr, 3, sz, 4, 5, 6, 7, 8, 9));
    // The window handle is only a number to store; no such window is needed.
    ASSERT_EQ(&b, InitFieldBinding(&b, 3, 1, 23, reinterpret_cast<HWND>(0x10), 500, sz, 42, 1.5, 6, 7, -1, 99));
    EXPECT_EQ(3, b.nKind);
    EXPECT_EQ(23, b.nControlKind);
    EXPECT_EQ(1, b.nDirection);
    EXPECT_EQ(500, b.nControlId);
    EXPECT_EQ(0x5A5A5A5A, b.nUserValue);
    EXPECT_EQ(sz, b.pPointer);
    EXPECT_EQ(42, b.nValue);
    EXPECT_EQ(1.5, b.dFirst);
    EXPECT_EQ(6, b.nFirst);
    EXPECT_EQ(7, b.nSecond);
    EXPECT_EQ(-1, b.dSecond);
    EXPECT_EQ(99, b.dThird);
}

TEST_F(SummaryTest, FocusCellAndItsValue)
{
    EXPECT_FALSE(WtGetFocusCell(m_t, nullptr)); // an empty table has no focus row
    KDF_ORDER_REC o = Order(701, m_nA, true, 100, 10, 100, 10);
    Publish(0, o);
    ASSERT_EQ(1, Rows());
    tdWtCellPos pos = {0, 0, WtFindColumn(m_t, 1099, 0)};
    ASSERT_GE(WtSetCellPos(m_t, WT_CELL_FOCUS, &pos), 0);
    EXPECT_TRUE(WtGetFocusCell(m_t, nullptr));
    // Starts at -1 so that a row of 0 proves the call filled the position in.
    tdWtCellPos got = {-1, -1, -1};
    ASSERT_TRUE(WtGetFocusCell(m_t, &got));
    EXPECT_EQ(0, got.row);
    int32_t nShares = 0;
    tdWtCellPos cell = {0, 0, WtFindColumn(m_t, 1099, 0)};
    EXPECT_GE(WtGetCellValueAt(m_t, &cell, &nShares, sizeof nShares), 0);
    EXPECT_EQ(100, nShares);
}

TEST_F(SummaryTest, OrderTaskWrappersMatchOnAllFiveValues)
{
    ASSERT_GT(InsertOrdersTask(0, AggAggSvcTask, m_hTable, 1, 2, false), 0);
    // One differing value must find nothing and leave the task in place, or the exact deletion
    // after it would fail.
    EXPECT_LT(DeleteOrdersTask(0, AggAggSvcTask, m_hTable, 1, 3), 0);
    EXPECT_GE(DeleteOrdersTask(0, AggAggSvcTask, m_hTable, 1, 2), 0);
}

} // namespace
} // namespace kdtest
