// The order look-ups over a real record store: batch numbers (store orders and the Portfolio
// window's Order Details rows, login protocol 4), the batch's first order number or the date,
// fill states, original quantities; the complex orders' net quote; the pending-order task and
// tasks that lack their order or account; CountPendingRows and ClearPortTables with the real
// Portfolio window (view 11500).
#include "PageFilesFixture.h"

#include <stdio.h>

#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "frame/Frame.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "links/StatusLine.h"
#include "orders/TradeRecords.h"
#include "portfolio/OrderLookups.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioWindowRec.h"

using namespace kdtest;

namespace {

// Each test writes orders into g_Kdf through Store, then calls the look-ups and compares their
// results with values worked out by hand. The fixture clears the last batch order before a test
// and restores the login protocol number after it, because the look-ups read both from globals.
// Tests that need table rows open the Portfolio window first and empty its table, so only rows
// they add count. The pending count is read back from the status line's text, not from a variable.
const char kAcc1[] = "ACC1";
const char kAcc2[] = "ACC2";

// The members are filled by position in the braces of a Store call: number, batch, status,
// account, shares, executed, open. Left-out members describe a live ACC1 order with 100 shares
// open and nothing executed.
struct Order {
    const char* pszOrderNo;
    int nBatch = 0;
    int nStatus = 0;
    const char* pszAccount = kAcc1;
    int nShares = 100, nExecuted = 0, nOpen = 100;
};

// The first call, with id 0 and only the order number set, yields the record's id; the second
// writes the full record under that id. The record is zeroed first, so links, symbol and leg text
// stay empty unless a test sets them in the pOut copy and writes it again.
int Store(const Order& s, KDF_ORDER_REC* pOut = nullptr)
{
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    strcpy(o.szOrderNo, s.pszOrderNo);
    int nId = g_Kdf.GetOrderRec(0, &o);
    EXPECT_GT(nId, 0) << s.pszOrderNo;
    o.nOrderId = nId;
    o.nTrade404 = s.nBatch;
    o.nStatusCode = s.nStatus;
    o.pszAccount = s.pszAccount;
    o.nShares = s.nShares;
    o.anTrade244[1] = s.nExecuted;
    o.anTrade244[0] = s.nOpen;
    EXPECT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
    if (pOut) *pOut = o;
    return nId;
}

// The batch sits in the high 16 bits and the order within it in the low 16: Batch(3, 2) is 3 *
// 65536 + 2 = 196610.
int Batch(int nBatch, int nOrder) { return nBatch * 65536 + nOrder; }

class OrderLookups : public PageFilesTest {
protected:
    void SetUp() override
    {
        PageFilesTest::SetUp();
        g_NetCalcBlock.nLastBatchOrderId = 0;
        m_nVersion = g_LoginProgram.nVersionSetting;
        if (!QBuf) InitSymbolTable();
    }
    void TearDown() override
    {
        // A test may already have closed the window, so the handle is checked before it is
        // destroyed.
        if (m_hPortfolio && IsWindow(m_hPortfolio)) DestroyWindow(m_hPortfolio);
        g_LoginProgram.nVersionSetting = m_nVersion;
        PageFilesTest::TearDown();
    }
    HWND OpenPortfolio()
    {
        m_hPortfolio = OpenPortfolioAnalysis(nullptr);
        return m_hPortfolio;
    }
    // The pending count as the status line's login pane shows it.
    static int PendingShown()
    {
        // The login status and account pane are set before the refresh, so the login pane is built
        // for an online account. atoi takes the number at the start of its text and gives 0 when
        // there is none.
        SetLoginStatus(2);
        SetStatusPaneText(PANE_ACCOUNT, "Acc Online", 1);
        UpdateStatusLine(true);
        return atoi(GetStatusPaneText(PANE_LOGIN));
    }
    HWND m_hPortfolio = nullptr;
    int m_nVersion = 0;
};

DETAILREC DetailRow(const char* pszUser, int nBatch, const char* pszOrderNo)
{
    DETAILREC r;
    memset(&r, 0, sizeof r);
    strcpy(r.User, pszUser);
    r.BatchOrder = nBatch;
    strcpy(r.OrderNoLong, pszOrderNo);
    return r;
}

} // namespace

TEST_F(OrderLookups, BatchNumbersFromTheStoreAndFromTheOrderDetailsRows)
{
    EXPECT_EQ(GetCurrentOrderBatchNo(), -1);
    EXPECT_EQ(NextBatchNumber(), -1) << "no order carried a batch number yet";
    Store({"20261219-000001", Batch(3, 1)});
    // The id goes into nLastBatchOrderId because that order, not the highest one stored, is the
    // current one. The next number raises the batch half and restarts the order half at 1.
    g_NetCalcBlock.nLastBatchOrderId = Store({"20261219-000002", Batch(3, 2)});
    EXPECT_EQ(GetCurrentOrderBatchNo(), Batch(3, 2));
    EXPECT_EQ(NextBatchNumber(), Batch(4, 1)) << "after batch 3's second order, batch 4's first";
    g_NetCalcBlock.nLastBatchOrderId = Store({"20261219-000003", Batch(65535, 4)});
    EXPECT_EQ(NextBatchNumber(), Batch(0, 1)) << "the batch number wraps at 16 bits";

    // Login protocol 4: the Order Details rows of the Portfolio window.
    g_LoginProgram.nVersionSetting = 4;
    EXPECT_EQ(GetMaxDetailBatchNo(false), -1) << "no Portfolio window";
    EXPECT_EQ(NextBatchNumber(), -1);
    HWND h = OpenPortfolio();
    ASSERT_TRUE(h);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, 6526));
    ASSERT_TRUE(t);
    // Rows loaded on opening would change the maximum. An empty table gives 0, so numbering starts
    // at batch 1, whereas a missing window gives -1 and no next number.
    WtClearRows(t, 0);
    EXPECT_EQ(GetMaxDetailBatchNo(false), 0);
    EXPECT_EQ(NextBatchNumber(), Batch(1, 1)) << "an empty Order Details table: batch 1";
    // The other user's row has the higher batch, so the filter shows: 5 with it, 7 without it.
    // NextBatchNumber goes by all rows and gives batch 8.
    DETAILREC a = DetailRow("user1", Batch(5, 1), "20261217-000009"), b = DetailRow("OTHER", Batch(7, 3), "x-1");
    WtDo(t, WT_ROW_ADD, -1, &a);
    WtDo(t, WT_ROW_ADD, -1, &b);
    EXPECT_EQ(GetMaxDetailBatchNo(true), Batch(5, 1)) << "the login user's rows, without case";
    EXPECT_EQ(GetMaxDetailBatchNo(false), Batch(7, 3));
    EXPECT_EQ(NextBatchNumber(), Batch(8, 1));
    char sz[20];
    GetDetailBatchOrderNumber(sz, Batch(5, 1));
    EXPECT_STREQ(sz, "20261217");
}

TEST_F(OrderLookups, TheBatchsFirstOrderNumberOrTheDateAndItsFillState)
{
    // Batch 2 is wholly executed, batch 6 has 40 of 100 done and 60 open, and batch 8 ended with
    // 40 done and nothing open.
    Store({"20261219-000011", Batch(2, 1), 2, kAcc1, 100, 100, 0});
    Store({"20261219-000012", Batch(2, 2), 2, kAcc1, 200, 200, 0});
    Store({"20261219-000021", Batch(6, 1), 0, kAcc1, 100, 40, 60});
    Store({"20261219-000031", Batch(8, 1), 4, kAcc1, 100, 40, 0});
    char sz[20];
    GetBatchOrderNumber(sz, Batch(2, 2));
    EXPECT_STREQ(sz, "20261219") << "cut at its first '-'";
    // This date differs from the one in the stored order numbers, so a result taken from the
    // fallback can be told from one taken from an order.
    g_nWsDate = 20261218;
    GetBatchOrderNumber(sz, Batch(9, 1));
    EXPECT_STREQ(sz, "20261218") << "no order: the current date number";
    GetDetailBatchOrderNumber(sz, Batch(9, 1));
    EXPECT_STREQ(sz, "20261218");
    // State 1 is fully filled, 2 is ended after a partial fill, and 0 covers both a batch still
    // open and one without orders. Batch(2, 0) matches no stored order exactly, so the match is on
    // the batch half alone.
    struct {
        int nBatch;
        int nState;
    } kFill[] = {{Batch(2, 0), 1}, {Batch(6, 1), 0}, {Batch(8, 1), 2}, {Batch(9, 1), 0}};
    for (const auto& c : kFill) EXPECT_EQ(GetBatchFillState(c.nBatch), c.nState) << std::hex << c.nBatch;

    int nId = Store({"20261219-000041", 0, 0, kAcc1, 300, 0, 300});
    EXPECT_EQ(EQ_FindOriginalQuantityInOrderDB(nId, nullptr), 300);
    EXPECT_EQ(EQ_FindOriginalQuantityInOrderDB(0, "20261219-000041"), 300);
    LogLines().clear();
    EXPECT_EQ(EQ_FindOriginalQuantityInOrderDB(0, ""), -1);
    EXPECT_TRUE(Logged("EQ_FindOriginalQuantityInOrderDB looking for orderid."));
}

TEST_F(OrderLookups, TheNetQuoteOfAComplexOrderStoredOnlyWithAllItsLegs)
{
    char szParent[] = "SPRD_2", szA[] = "LEGA", szB[] = "LEGB";
    int nParent = SubscribeSymbol(szParent), nA = SubscribeSymbol(szA), nB = SubscribeSymbol(szB);
    ASSERT_TRUE(IsSymbolIndex(nParent) && IsSymbolIndex(nA) && IsSymbolIndex(nB));
    QBuf[nA].fBid = 10.0f;
    QBuf[nA].fAsk = 10.5f;
    QBuf[nB].fBid = 4.0f;
    QBuf[nB].fAsk = 4.25f;
    // The net bid adds the bid of bought legs and subtracts the ask of sold ones; the net ask does
    // the reverse. With ratios 1 and 2 that is 10 - 2 * 4.25 = 1.5 bid and 10.5 - 2 * 4 = 2.5 ask.
    // In the second case the sold leg's ratio of 0 counts as 1, giving 5.75 and 6.5.
    struct Case {
        const char* pszWhat;
        const char* pszLegs;
        int nStatus;
        bool bSecondLeg;
        float fBid, fAsk;
    } kCases[] = {
        {"buy 1, sell 2", "B 1 LEGA R:1 | S 2 LEGB R:2", 0, true, 10.0f - 2 * 4.25f, 10.5f - 2 * 4.0f},
        {"a cash leg of ratio 100 counts 1", "B 100 LEGA(Cash) R:100 | S 2 LEGB R:0", 0, true, 10.0f - 4.25f,
         10.5f - 4.0f},
        {"a leg without a ratio counts -1", "B 1 LEGA | S 1 LEGB R:1", 1, true, -10.0f - 4.25f, -10.5f - 4.0f},
        {"a missing leg: nothing stored", "B 1 LEGA R:1 | S 2 LEGB R:2", 0, false, 7.0f, 8.0f},
        {"a final parent: 0", "B 1 LEGA R:1 | S 2 LEGB R:2", 2, true, 0.0f, 0.0f},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        char szNo[3][24];
        // Each case takes three fresh order numbers, 500 to 502 and then 503 to 505, so no case
        // reuses the linked records of another.
        for (int i = 0; i < 3; ++i) snprintf(szNo[i], sizeof szNo[i], "20261219-%06d", 500 + 3 * n + i);
        ++n;
        KDF_ORDER_REC p, a, b;
        // All three orders are stored before any is linked, because the links hold ids that exist
        // only after the first write. The linked copies are written again below.
        int idP = Store({szNo[0], 0, c.nStatus}, &p);
        int idA = Store({szNo[1]}, &a);
        int idB = Store({szNo[2]}, &b);
        a.nSymbolIndex = nA;
        a.nFamilyLink1 = idP;
        // Leg A's second link leads to the next leg. With 9999 the chain breaks there, although
        // the parent's own second link still names leg B.
        a.nFamilyLink2 = c.bSecondLeg ? idB : 9999;
        b.nSymbolIndex = nB;
        b.nFamilyLink1 = idP;
        p.nSymbolIndex = nParent;
        p.nFamilyLink1 = idA;
        p.nFamilyLink2 = idB;
        const char* pszLegs = nullptr;
        g_Kdf.AddString(26, c.pszLegs, &pszLegs);
        p.pszMasterLeg = pszLegs ? pszLegs : c.pszLegs;
        g_Kdf.WriteOrderRec(idA, &a);
        g_Kdf.WriteOrderRec(idB, &b);
        g_Kdf.WriteOrderRec(idP, &p);
        // 7 and 8 are neither 0 nor any computed net, so an untouched quote can be told from one
        // set to 0.
        QBuf[nParent].fBid = 7.0f;
        QBuf[nParent].fAsk = 8.0f;
        UpdateComplexOrderQuote(idP);
        EXPECT_FLOAT_EQ(QBuf[nParent].fBid, c.fBid);
        EXPECT_FLOAT_EQ(QBuf[nParent].fAsk, c.fAsk);
    }
    EXPECT_EQ(RepublishOrderEvent(0), -20);
}

namespace {
int __cdecl CountingTask(KDF_TASK*) { return 0; }
}

TEST_F(OrderLookups, ThePendingCountFollowsTheLoginAccountsLiveOrders)
{
    SetPendingCount(0);
    // This window only serves as the owner of the task, so that DeleteOwnerTasks can remove by its
    // handle whatever was subscribed for it.
    HWND hStatus = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Store({"20261219-000101", 0, 0, kAcc1});
    int nSecond = Store({"20261219-000102", 0, -2, kAcc1});
    Store({"20261219-000103", 0, 0, kAcc2});
    Store({"20261219-000104", 0, 2, kAcc1});
    // The task is inserted after the four orders are stored, so the count of 2 comes from orders
    // already there. ACC2's order and the filled one (status 2) are left out; statuses 0 and -2
    // count as live.
    ASSERT_GT(g_Kdf.InsertTask(1, 0, SYS_PendingSvcTask, hStatus, 0, -1, true), 0);
    EXPECT_EQ(PendingShown(), 2) << "two live orders of the login account";
    // One ends: its own subscription takes it away.
    KDF_ORDER_REC o;
    // The whole record is read back first, since the write replaces all of it. The event published
    // afterwards is what carries the new status to the task.
    g_Kdf.GetOrderRec(nSecond, &o);
    o.nStatusCode = 4;
    g_Kdf.WriteOrderRec(nSecond, &o);
    RepublishOrderEvent(nSecond);
    EXPECT_EQ(PendingShown(), 1);
    // A later event of the ended order changes nothing (its subscription is gone).
    RepublishOrderEvent(nSecond);
    EXPECT_EQ(PendingShown(), 1);
    g_Kdf.DeleteOwnerTasks(hStatus);
    DestroyWindow(hStatus);

    // Tasks that lack their order or its account.
    KDF_TASK bad = {};
    bad.nUser2 = -1;
    LogLines().clear();
    EXPECT_EQ(SYS_PendingSvcTask(&bad), 0x40000000);
    EXPECT_TRUE(Logged("SYS_PendingSvcTask: invalid order KDFAPI RETCODE:1073741824"));
    KDF_ORDER_REC none;
    memset(&none, 0, sizeof none);
    // A zeroed record gets past the check for a missing order but has a null account, so the
    // second refusal is reached. The code 0x40000000 appears in the log as decimal 1073741824.
    bad.pData = &none;
    EXPECT_EQ(SYS_PendingSvcTask(&bad), 0x40000000);
    EXPECT_TRUE(Logged("src\\EQPortFolio,("));
    EXPECT_TRUE(Logged("SYS_PendingSvcTask: invalid pAccount KDFAPI RETCODE:1073741824"));
    EXPECT_EQ(SYS_PendingSvcTask(nullptr), 0x40000000);
    (void)CountingTask;
}

TEST_F(OrderLookups, CountPendingRowsAndClearPortTables)
{
    EXPECT_EQ(CountPendingRows(1), 0) << "no Portfolio window";
    HWND h = OpenPortfolio();
    ASSERT_TRUE(h);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, 5957));
    ASSERT_TRUE(t);
    WtClearRows(t, 0);
    // Only the number of rows matters here, so they are added without data.
    for (int i = 0; i < 3; ++i) WtDo(t, WT_ROW_ADD, -1, nullptr);
    EXPECT_EQ(CountPendingRows(0), 3);
    EXPECT_EQ(CountPendingRows(1), 3) << "\"Pending Warning Box\" on";
    // The flag is inverted: 1 turns the warning off. CountPendingRows heeds it only when its
    // argument is 1; with 0 it returns the real count of 3 either way.
    PortfolioRecordOf(h)->bNoPendingWarning = 1;
    EXPECT_EQ(CountPendingRows(1), 0) << "the option off and honoured";
    EXPECT_EQ(CountPendingRows(0), 3);
    PortfolioRecordOf(h)->bNoPendingWarning = 0;

    // A standalone Pending Orders window's table and the Portfolio window's are emptied.
    HWND hPending = OpenPage(41, "Pending Orders-", "ACC1");
    tdWinTableRec* tp = Table(hPending, 5957);
    WtDo(tp, WT_ROW_ADD, -1, nullptr);
    // A count other than 0 is set so that the 0 read after clearing proves a reset. With false as
    // second argument the tables are emptied but the Portfolio window stays open.
    SetPendingCount(5);
    ClearPortTables(nullptr, false);
    EXPECT_EQ(WtGet(tp, WT_ROW_COUNT, 0, nullptr), 0);
    EXPECT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), 0);
    EXPECT_EQ(PendingShown(), 0) << "the pending count starts again";
    EXPECT_TRUE(IsWindow(h));

    // The link layer's event closes it, as a connection's abort or the server's code 99 do.
    InstallFrameLinkHost();
    // The host must be installed before the event is sent, and is removed again so that later
    // tests run without it. Messages are pumped until the window is gone, as it need not have
    // closed when the call returns.
    LinkNotify(LE_CLEAR_PORT_TABLES, -1);
    SetLinkHost(nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(h); }));
    EXPECT_EQ(CountPendingRows(0), 0);
}
