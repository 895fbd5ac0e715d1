// Order records from the order server's trade records: a table of reports against the record's
// fields, the trade totals, commission and fee, the order events, a failing store, the complex
// orders with their master-leg text and spread template copies, and reports that the peer sends
// over a real slot.
#include "orders/OrdersFixture.h"

#include <functional>

#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/StatusLine.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/FillReports.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/OrderTexts.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "portfolio/TradeReports.h"

using namespace kdtest;

namespace {

// A text into a field, cut to leave its end; the rest of the field zero.
template <size_t N> void Put(char (&dst)[N], const char* psz)
{
    // The zero fill comes before the copy because the copy writes at most N - 1 bytes and no
    // terminator of its own. With N = 8, "ABCDEFGHIJ" is stored as "ABCDEFG" and a zero. It also
    // clears a longer text left from an earlier Put, so a case may change a field that Report
    // already set.
    memset(dst, 0, N);
    memcpy(dst, psz, strnlen(psz, N - 1));
}

// A null pointer reads as the text "(null)" because std::string must not be built from null. Null
// and empty therefore stay apart in the checks: an expectation of "" holds only when the record
// points at an empty text.
std::string Str(const char* p) { return p ? p : "(null)"; }

// A report of the login's account: a limit order of 100 shares at 10.50, today's.
tdBigTradeRec Report(const char* pszOrderNo, const char* pszSymbol, int nState, int nAction)
{
    tdBigTradeRec b;
    // Everything not set below stays zero, and the cases build on that: no executions, no
    // replacement, no stop, peg or algorithm flags, no pair or complex marks. A case needs to name
    // just the fields in which it differs.
    memset(&b, 0, sizeof b);
    tdTradeRec& t = b.Trade;
    Put(t.szUser, "USER1");
    Put(t.szAccount, "ACC1");
    Put(t.szDomain, "DOM1");
    Put(t.szSymbol, pszSymbol);
    Put(t.szRoute, "ARCA");
    Put(t.szOrderNo, pszOrderNo);
    // Copies the eight date digits, so pszOrderNo must have at least eight characters. The order
    // number and the first order number then share the prefix, such as 20261219, which makes the
    // order today's. The overnight cases overwrite these eight bytes with another date.
    memcpy(t.szFirstOrderNo, pszOrderNo, 8);
    t.nShares = 100;
    t.nPendingShares = 100;
    t.fPrice = 10.5f;
    t.bOrderKind = ORDER_KIND_LIMIT;
    t.bAction = (uint8_t)nAction;
    // The cast through int8_t keeps negative states: -1 is stored as 0xFF and Live reads it back
    // as -1.
    t.bStatus = (uint8_t)(int8_t)nState;
    return b;
}

// Sets the cumulative execution and the latest fill apart, because the totals use one or the other
// depending on the call. Pending shares are what is left: 100 ordered and 40 executed leave 60.
// Call it after nShares is set, and keep nExecuted within nShares so the remainder is a real
// count.
void Fill(tdBigTradeRec& b, uint32_t nExecuted, double dAvg, uint32_t nLast, double dLast)
{
    b.Trade.nExecutedShares = nExecuted;
    b.Trade.dAvgPrice = dAvg;
    b.Trade.nLastShares = nLast;
    b.Trade.dLastExecPrice = dLast;
    b.Trade.nPendingShares = b.Trade.nShares - nExecuted;
}

// Reads an order back from the store by its number, so the checks see what was written and not
// what was passed in. A missing order records a test failure and gives a zeroed record, so the
// caller carries on with zeros and null texts, which Str can take. EXPECT is used because ASSERT
// cannot stand in a function that returns a value.
KDF_ORDER_REC Stored(const char* pszOrderNo)
{
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    int nId = g_Kdf.FindOrderId(pszOrderNo);
    EXPECT_GT(nId, 0) << pszOrderNo;
    if (nId > 0) {
        EXPECT_EQ(g_Kdf.GetOrderRec(nId, &o), nId);
    }
    return o;
}

// The order events seen by a subscriber of new orders (key 0) and of one order's changes.
struct EventSeen {
    int nKey;
    KDF_ORDER_REC rec;
};
// Shared by the callback and the tests, in the order in which events arrive. SetUp empties it, so
// a test can count from zero.
std::vector<EventSeen> s_events;
// Called by the store for a subscribed key. The record is copied byte for byte so that it can be
// checked after the call returns; its text members are copied as pointers, not as texts. pData
// must point at a whole KDF_ORDER_REC.
int __cdecl OnOrderEvent(KDF_TASK* p)
{
    EventSeen e;
    e.nKey = p->nKey;
    memcpy(&e.rec, p->pData, sizeof e.rec);
    s_events.push_back(e);
    return 0;
}

// Puts the process-wide state that reports read and write back to known values before a test:
// spread list, rates, options, the live-executions flag and the events seen. Live feeds a record
// in as a live report, and Stored reads the outcome.
class TradeReportsTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The feed's symbol table and watcher lists, as the program has them from its start.
        EXPECT_FALSE(CspStarted());
        // The table is made when QBuf is still null and an existing one is kept, since TearDown
        // here does not release it. A failed ASSERT in SetUp keeps the test body from running,
        // which matters because some tests index QBuf and QExt directly.
        if (!QBuf) {
            ASSERT_EQ(InitSymbolTable(), 0);
        }
        ASSERT_TRUE(g_pFeedWatchers);
        ClearSpreadOrderList();
        // Sets 0.01 commission per share, a fee of 20 per million of sale value, and 0 for not
        // taking the server's commission. A sale of 100 shares at 10.00 is worth 1000, so its
        // commission is 1.00 and its fee 1000 * 0.000001 * 20 = 0.02.
        g_Kdf.SetOrderContext(0.01f, 20.0f, 0);
        TradeReportSettings() = TradeReportOptions();
        SetLiveExecutionsBegun(false);
        // The window is created without WS_VISIBLE and never shown. It is there because a report
        // that comes with neither a window nor a row is dropped.
        m_hWnd = CreateWindowA("STATIC", "Portfolio", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        s_events.clear();
    }
    void TearDown() override
    {
        // The event tests insert OnOrderEvent and do not take it out themselves. Removing the null
        // owner's tasks here keeps a later test's reports from calling it. The window goes next
        // and the base fixture last, the reverse of SetUp.
        g_Kdf.DeleteOwnerTasks(nullptr);
        DestroyWindow(m_hWnd);
        OrdersTest::TearDown();
    }
    // Sends a report as live: the three zeros say it is no account-base replay, no history report
    // and no rebuild. The state goes in as status + 100, so 2 becomes 102 and (uint8_t)-2 becomes
    // 98; without the signed cast that last one would be 354. The result is the row's display
    // class, 0 for working and 1 for done.
    int Live(const tdBigTradeRec& b)
    {
        ORDERSREC1 row;
        return UpdatePortfolioFromTrade(m_hWnd, (int8_t)b.Trade.bStatus + 100, 0, 0, 0, nullptr, &b, &row);
    }
    HWND m_hWnd = nullptr;
};

// ---------------------------------------------------------------- reports against the record

TEST_F(TradeReportsTest, EachReportSetsItsFields)
{
    // A reference, not a copy: the checks run after the report has been handled and must see the
    // totals as they are then.
    const tdTradeTotalsRec& tt = g_NetCalcBlock;
    struct Case {
        const char* pszName;
        std::function<void(tdBigTradeRec&)> set;
        std::function<void(const KDF_ORDER_REC&)> check;
    } cases[] = {
        {"overnight by the date prefix",
         [](tdBigTradeRec& b) { memcpy(b.Trade.szFirstOrderNo, "20261220", 8); Fill(b, 100, 10.0, 100, 10.0); b.Trade.bStatus = 2; },
         [&](const KDF_ORDER_REC& o) {
             // The order number starts with 20261219 and the first order number with 20261220, and
             // this difference makes the order overnight. Its 100 * 10.0 = 1000 goes to
             // adOvernight and leaves adToday at zero.
             EXPECT_EQ(Str(o.pszOrderType), "Overnight");
             EXPECT_TRUE(o.bOrderFlags & KDF_OF_OVERNIGHT);
             EXPECT_DOUBLE_EQ(tt.adOvernight[0], 1000.0);
             EXPECT_DOUBLE_EQ(tt.adToday[0], 0.0);
             EXPECT_TRUE(tt.dwChanged & TT_OVERNIGHT_BUY);
             EXPECT_DOUBLE_EQ(o.dCommission, 0.0); // an overnight order's commission is not counted
         }},
        {"today's order",
         [](tdBigTradeRec&) {},
         [](const KDF_ORDER_REC& o) {
             EXPECT_FALSE(o.bOrderFlags & KDF_OF_OVERNIGHT);
             EXPECT_NE(Str(o.pszOrderType), "Overnight");
             EXPECT_EQ(Str(o.pszOrderStatus), "Confirmed");
             EXPECT_EQ(Str(o.pszAction), "BUY");
             EXPECT_EQ(Str(o.pszPrefEcn), "ARCA");
             EXPECT_TRUE(o.bOrderFlags & KDF_OF_FORMAT_ARGS);
         }},
        {"display -1",
         [](tdBigTradeRec& b) { b.Trade.nDisplayShares = -1; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.nDisplayShares, 0); EXPECT_TRUE(o.bOrderFlags & KDF_OF_DISPLAY_ALL); }},
        {"display 300",
         [](tdBigTradeRec& b) { b.Trade.nDisplayShares = 300; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.nDisplayShares, 300); EXPECT_FALSE(o.bOrderFlags & KDF_OF_DISPLAY_ALL); }},
        {"replaced twice and filled",
         [](tdBigTradeRec& b) { b.Trade.bStatus = 2; b.Trade.bReplaceCount = 2; },
         [](const KDF_ORDER_REC& o) {
             // The replace count becomes the prefix, 2 giving "(CR2)". A replaced order that is
             // filled does not get KDF_OF2_DONE, while the plain filled order further down does.
             EXPECT_EQ(Str(o.pszOrderStatus), "(CR2)Filled");
             EXPECT_TRUE(o.bOrderFlags & KDF_OF_REPLACED);
             EXPECT_FALSE(o.bOrderFlags2 & KDF_OF2_DONE);
         }},
        {"replaced once and canceled",
         [](tdBigTradeRec& b) { b.Trade.bStatus = 4; b.Trade.bReplaceCount = 1; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszOrderStatus), "(CR1)Canceled"); }},
        {"filled",
         [](tdBigTradeRec& b) { b.Trade.bStatus = 2; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszOrderStatus), "Filled"); EXPECT_TRUE(o.bOrderFlags2 & KDF_OF2_DONE); }},
        {"added liquidity",
         [](tdBigTradeRec& b) { b.Trade.bAwayFlags = 0xC0; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.cRoutedFlag, 'A'); EXPECT_EQ(o.nTrade359Bit7, 1); }},
        {"removed liquidity",
         [](tdBigTradeRec& b) { b.Trade.bAwayFlags = 0x40; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.cRoutedFlag, 'R'); EXPECT_EQ(o.nTrade359Bit7, 2); }},
        {"liquidity not given",
         [](tdBigTradeRec& b) { b.Trade.bAwayFlags = 0x80; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.cRoutedFlag, 0); EXPECT_EQ(o.nTrade359Bit7, 0); }},
        {"closing trade",
         [](tdBigTradeRec& b) { b.Trade.bAccountFlags = 0x08; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.cCancelFlag, 'C'); EXPECT_EQ(o.cYesFlag, 0); EXPECT_EQ(o.bTrade402, 0x08); }},
        {"override",
         [](tdBigTradeRec& b) { b.Trade.bAccountFlags = 0x04; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.cCancelFlag, 0); EXPECT_EQ(o.cYesFlag, 'Y'); }},
        {"VASK normal from 9:30",
         [](tdBigTradeRec& b) { Put(b.Trade.szRoute, "VASK"); b.bAlgoMode = 0; b.nAlgoStart = 930; },
         [](const KDF_ORDER_REC& o) {
             // The start time is a number in hours and minutes: 930 is shown with a leading zero
             // as "09:30", and the record keeps the plain number beside the text.
             EXPECT_EQ(Str(o.pszVaskMode), "Norm");
             EXPECT_EQ(Str(o.pszVaskStartTime), "09:30");
             EXPECT_EQ(o.bRouteFlags & (KDF_RF_VASK | KDF_RF_TORV), KDF_RF_VASK);
             EXPECT_EQ(o.anTrade536[0], 930);
         }},
        {"VASK passive",
         [](tdBigTradeRec& b) { Put(b.Trade.szRoute, "VASK"); b.bAlgoMode = 5; b.nAlgoStart = 1405; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszVaskMode), "Pass"); EXPECT_EQ(Str(o.pszVaskStartTime), "14:05"); }},
        {"TORV aggressive, no start text",
         [](tdBigTradeRec& b) { Put(b.Trade.szRoute, "TORV"); b.bAlgoMode = 10; b.nAlgoStart = 930; },
         [](const KDF_ORDER_REC& o) {
             // TORV shares the mode texts with VASK but has no start text, even though nAlgoStart
             // is 930 here as well.
             EXPECT_EQ(Str(o.pszVaskMode), "Aggr");
             EXPECT_EQ(Str(o.pszVaskStartTime), "");
             EXPECT_EQ(o.bRouteFlags & (KDF_RF_VASK | KDF_RF_TORV), KDF_RF_TORV);
         }},
        {"TORV mode 7 has no text",
         [](tdBigTradeRec& b) { Put(b.Trade.szRoute, "TORV"); b.bAlgoMode = 7; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszVaskMode), ""); EXPECT_EQ(o.nTrade549, 7); }},
        {"TORVX is no TORV route",
         [](tdBigTradeRec& b) { Put(b.Trade.szRoute, "TORVX"); b.bAlgoMode = 5; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszVaskMode), ""); EXPECT_EQ(o.bRouteFlags & KDF_RF_TORV, 0); }},
        {"short exempt 1", [](tdBigTradeRec& b) { b.bShortExempt = 1; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszShortExemptText), "EXEMPT"); }},
        {"short exempt 2", [](tdBigTradeRec& b) { b.bShortExempt = 2; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszShortExemptText), "EXEMPT 4:15 to 4am"); }},
        {"short exempt 3", [](tdBigTradeRec& b) { b.bShortExempt = 3; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszShortExemptText), "EXEMPT 8pm to 4am"); }},
        {"short exempt -1", [](tdBigTradeRec& b) { b.bShortExempt = 0xFF; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(Str(o.pszShortExemptText), "EXEMPT UNKNOWN"); EXPECT_EQ(o.nTrade660, -1); }},
        {"pair marks",
         [](tdBigTradeRec& b) { b.bPairFlags = 0x01; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.bPairMarks, KDF_PM_MARKED | KDF_PM_PAIR); }},
        {"complex marks",
         [](tdBigTradeRec& b) { b.bPairFlags = 0x01; b.bBigOrderFlags = BIG_ORDER_COMPLEX; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.bPairMarks, KDF_PM_MARKED | KDF_PM_COMPLEX); }},
        {"no marks without 604",
         [](tdBigTradeRec& b) { b.bBigOrderFlags = BIG_ORDER_COMPLEX; },
         [](const KDF_ORDER_REC& o) { EXPECT_EQ(o.bPairMarks, 0); }},
        {"commission per share of a stock",
         [](tdBigTradeRec& b) { Fill(b, 100, 10.0, 100, 10.0); b.Trade.bStatus = 2; },
         [&](const KDF_ORDER_REC& o) {
             // 100 shares at 0.01 cost 1.00. The rate is a float, so the product is not exactly
             // 1.0 as a double, hence NEAR for the commission and an exact comparison for the
             // traded value.
             EXPECT_DOUBLE_EQ(o.dTradedValue, 1000.0);
             EXPECT_NEAR(o.dCommission, 1.0, 1e-6);
             EXPECT_DOUBLE_EQ(o.dFee, 0.0); // a buy pays no fee
             EXPECT_NEAR(tt.dCommissionTotal, 1.0, 1e-6);
             EXPECT_NEAR(tt.dCommissionRunning, 1.0, 1e-6);
             EXPECT_EQ(tt.bCommissionChanged, 1);
         }},
        {"an option of no size counts 100",
         [](tdBigTradeRec& b) { Put(b.Trade.szSymbol, "IBM 261218C00150000"); b.Trade.bFeedType = 12; Fill(b, 2, 1.5, 2, 1.5); },
         [](const KDF_ORDER_REC& o) {
             // fUpdatePrice is zero here, and the contract size then counts as 100: two contracts
             // give 2 * 0.01 * 100 = 2.00 commission and 2 * 1.5 * 100 = 300 traded value. With
             // size 10, as in the next case, the commission is 0.20.
             EXPECT_NEAR(o.dCommission, 2 * 0.01 * 100, 1e-6);
             EXPECT_NEAR(o.dTradedValue, 2 * 1.5 * 100, 1e-6);
         }},
        {"an option of size 10",
         [](tdBigTradeRec& b) { Put(b.Trade.szSymbol, "IBM 261218P00140000"); b.Trade.bFeedType = 12; b.Trade.fUpdatePrice = 10; Fill(b, 2, 1.5, 2, 1.5); },
         [](const KDF_ORDER_REC& o) { EXPECT_NEAR(o.dCommission, 2 * 0.01 * 10, 1e-6); }},
        {"fee of a sale",
         [](tdBigTradeRec& b) { b.Trade.bAction = ACTION_SELL; Fill(b, 100, 10.0, 100, 10.0); },
         [&](const KDF_ORDER_REC& o) {
             EXPECT_NEAR(o.dFee, 1000.0 * 0.000001 * 20.0, 1e-9);
             EXPECT_DOUBLE_EQ(tt.adToday[1], 1000.0);
             EXPECT_TRUE(tt.dwChanged & TT_TODAY_SELL);
         }},
        {"short totals from the last fill",
         [](tdBigTradeRec& b) { b.Trade.bAction = ACTION_SHORT; Fill(b, 80, 10.0, 30, 11.0); },
         [&](const KDF_ORDER_REC& o) {
             // Today's totals grow by the last fill, 30 * 11.0 = 330, not by the cumulative 80 *
             // 10.0 = 800. The fee does use the cumulative value: 800 * 0.000001 * 20 = 0.016.
             EXPECT_DOUBLE_EQ(tt.adToday[2], 330.0);
             EXPECT_DOUBLE_EQ(tt.adToday[0], 0.0);
             EXPECT_TRUE(tt.dwChanged & TT_TODAY_SHORT);
             EXPECT_NEAR(o.dFee, 800.0 * 0.000001 * 20.0, 1e-9);
         }},
        {"no totals for another action",
         [](tdBigTradeRec& b) { b.Trade.bAction = 5; Fill(b, 80, 10.0, 30, 11.0); },
         [&](const KDF_ORDER_REC& o) {
             // Action 5 belongs to no total, so no change flag may be set although the report
             // carries executions. Its action text is empty, not null.
             EXPECT_EQ(tt.dwChanged, 0u);
             EXPECT_EQ(Str(o.pszAction), "");
         }},
        {"texts cut to their fields",
         [](tdBigTradeRec& b) {
             // The fills write no terminator, so the texts have to be taken by length. Twelve
             // nines go into szTimeText and eight of them come back in szTrade172.
             memset(b.Trade.szExecMarket, 'E', 8);
             memset(b.Trade.szContra, 'X', 8);
             memset(b.Trade.szTimeText, '9', 12);
             memset(b.Trade.szSubRoute, 'S', 8);
         },
         [](const KDF_ORDER_REC& o) {
             EXPECT_EQ(Str(o.pszEcnId), "EEEEEEEE");
             EXPECT_EQ(Str(o.pszPrefMmid), "SSSSSSSS");
             EXPECT_EQ(std::string(o.szTrade172), "99999999");
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The checks expect the totals of one report alone: the short case wants adToday[0] at
        // zero although an earlier case bought for 1000. For that reason the order context is set
        // again and the change flags are cleared before every case.
        g_Kdf.SetOrderContext(0.01f, 20.0f, 0);
        g_NetCalcBlock.dwChanged = 0;
        char szOrderNo[20];
        // A fresh number per case makes a new order in the store, so no field can be left over
        // from the case before. The counter gives 20261219-000001, then 20261219-000002 and so on.
        snprintf(szOrderNo, sizeof szOrderNo, "20261219-%06d", ++n);
        tdBigTradeRec b = Report(szOrderNo, "IBM", 0, ACTION_BUY);
        c.set(b);
        EXPECT_GE(Live(b), 0);
        c.check(Stored(szOrderNo));
    }
}

// The record's packed order-type code and its text come from what the record keeps of the
// report: its flag bytes, the order, peg and algorithm flag copies, offset, stops and route.
TEST_F(TradeReportsTest, TheOrderTypeCodeComesFromTheRecordsFields)
{
    struct Case {
        const char* pszWhy;
        std::function<void(tdBigTradeRec&)> set;
        // The three parts of the packed code, as the table pairs them with texts. Time in force: 1
        // Day, 2 Day+, 3 IOC, 4 NOW, 5 GTC, 6 FOK, and 0 for all-or-none orders. nAon is 2 for
        // all-or-none and 1 otherwise. nType is the rest of the text, 0 when no type is named.
        int nTif, nAon, nType;
        const char* pszText;
        // The report's own text reads the same, but for all-or-none with IOC, where the report's
        // text goes on with the limit type and the code names none.
        const char* pszReportText = nullptr;
    } cases[] = {
        {"a day limit", [](tdBigTradeRec&) {}, 1, 1, 1, "Day Limit"},
        {"fill or kill market", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = FORM_TYPE_FOK; b.Trade.bOrderKind = 1; }, 6, 1, 2, "FOK Mkt"},
        {"GTC stop on a market order", [](tdBigTradeRec& b) { b.Trade.bTimeInForce = 1; b.Trade.bOrderKind = 1; b.Trade.bStopKind = 1; }, 5, 1, 8, "GTC Mkt-Stop"},
        {"GTC limit shown as -1", [](tdBigTradeRec& b) { b.Trade.bTimeInForce = 1; b.Trade.nDisplayShares = -1; }, 5, 1, 12, "GTC LMT-INV"},
        {"all-or-none by time in force", [](tdBigTradeRec& b) { b.Trade.bTimeInForce = 2; }, 0, 2, 1, "AON Limit"},
        {"all-or-none by the order flag 0x01", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = 0x01; }, 0, 2, 1, "AON Limit"},
        {"all-or-none by the order flag 0x80", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = 0x80; b.Trade.bOrderKind = 1; }, 0, 2, 2, "AON Mkt"},
        {"all-or-none and IOC: the prefix alone", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = 0x81 | TRADE_ORDER_IMMEDIATE; }, 0, 2, 0, "AON ", "AON Limit"},
        {"IOC market on ARCA is NOW", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = TRADE_ORDER_IMMEDIATE; b.Trade.bOrderKind = 1; }, 4, 1, 2, "NOW Mkt"},
        {"IOC limit elsewhere, no stop kind", [](tdBigTradeRec& b) { Put(b.Trade.szRoute, "NSDQ"); b.Trade.bOrderFlags = TRADE_ORDER_IMMEDIATE; b.Trade.bStopKind = 1; }, 3, 1, 1, "IOC Lmt"},
        {"day plus discretion", [](tdBigTradeRec& b) { b.Trade.bExtended = 1; b.Trade.fOffset = 20.25f; }, 2, 1, 18, "Day+ Disc-Lmt"},
        {"peg by offset 4", [](tdBigTradeRec& b) { b.Trade.fOffset = 4; }, 1, 1, 16, "Day Peg-Mid"},
        {"peg by flag on a market order", [](tdBigTradeRec& b) { b.Trade.bPegFlags = PEG_PRIME; b.Trade.bOrderKind = 1; }, 1, 1, 17, "Day Peg-Prime"},
        {"midpoint match limit", [](tdBigTradeRec& b) { b.Trade.bPegFlags = PEG_MIDPOINT_MATCH; }, 1, 1, 35, "Day MPM-Lmt"},
        {"midpoint match market", [](tdBigTradeRec& b) { b.Trade.bPegFlags = PEG_MIDPOINT_MATCH; b.Trade.bOrderKind = 1; }, 1, 1, 34, "Day MPM-Mkt"},
        {"limit on the open", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = FORM_TYPE_AT_OPEN; }, 1, 1, 3, "Day LOO"},
        {"market on the close", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = FORM_TYPE_AT_CLOSE; b.Trade.bOrderKind = 1; }, 1, 1, 6, "Day MOC"},
        {"NDirect+", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = FORM_TYPE_NDIRECT; }, 1, 1, 10, "Day NDirect+"},
        {"book only", [](tdBigTradeRec& b) { b.Trade.bOrderFlags = FORM_TYPE_BOOK; }, 1, 1, 11, "Day Lmt-Book"},
        {"VWAP limit", [](tdBigTradeRec& b) { b.Trade.bAlgoFlags = TRADE_ALGO_VWAP; }, 1, 1, 22, "Day VWAP-Lmt"},
        {"pre-open cross market", [](tdBigTradeRec& b) { b.Trade.bAlgoFlags = TRADE_ALGO_PREOPEN_CROSS; b.Trade.bOrderKind = 1; }, 1, 1, 27, "Day PreOpen-Cross-Mkt"},
        {"limit stop", [](tdBigTradeRec& b) { b.Trade.bStopKind = 1; }, 1, 1, 7, "Day Limit-Stop"},
        {"market trail", [](tdBigTradeRec& b) { b.Trade.bStopKind = 2; b.Trade.bOrderKind = 1; }, 1, 1, 9, "Day Mkt-Trail"},
        {"a trail on a limit names no stop", [](tdBigTradeRec& b) { b.Trade.bStopKind = 2; }, 1, 1, 1, "Day Limit"},
        {"extended stop kind 1 on a limit", [](tdBigTradeRec& b) { b.bEOrderKind = 1; }, 1, 1, 28, "Day Limit-E-Stop"},
        {"extended stop flag on a market order", [](tdBigTradeRec& b) { b.Trade.bAlgoFlags = 0x80; b.Trade.bOrderKind = 1; }, 1, 1, 29, "Day Mkt-E-Stop"},
        {"extended trail on a market order", [](tdBigTradeRec& b) { b.bEOrderKind = 2; b.Trade.bOrderKind = 1; }, 1, 1, 30, "Day Mkt-E-Trail"},
        {"another order kind has no type", [](tdBigTradeRec& b) { b.Trade.bOrderKind = 3; }, 1, 1, 0, "Day "},
    };
    int n = 0;
    for (const Case& c : cases) {
        char szNo[24];
        snprintf(szNo, sizeof szNo, "20261219-%06d", 700 + n++);
        tdBigTradeRec b = Report(szNo, "IBM", 0, ACTION_SELL);
        c.set(b);
        Live(b);
        KDF_ORDER_REC o = Stored(szNo);
        // The action is packed into the code too, so the loop sells and the overnight order below
        // buys. Were the action left out of the code, one of the two comparisons would fail.
        EXPECT_EQ((uint32_t)o.nComputed76, MakeOrderTypeCode(c.nTif, c.nAon, c.nType, ACTION_SELL)) << c.pszWhy;
        // The code worked out again from the stored record must equal the one stored in it. This
        // holds only while the record keeps every field that the code depends on.
        EXPECT_EQ(GetOrderTypeCode(&o), (uint32_t)o.nComputed76) << c.pszWhy;
        EXPECT_EQ(Str(o.pszOrderType), c.pszText) << c.pszWhy;
        // The Order Details rows name the same type from the report itself.
        char szReport[48];
        // This text is made from the report and the one above from the record, by separate
        // functions. A change to the naming in one has to be made in the other, or the Orders and
        // Order Details rows would differ.
        GetTradeTypeText(&b, szReport, sizeof szReport);
        EXPECT_EQ(std::string(szReport), c.pszReportText ? c.pszReportText : c.pszText) << c.pszWhy;
    }
    // An overnight order keeps its code; its text is "Overnight".
    tdBigTradeRec b = Report("20261218-000900", "IBM", 0, ACTION_BUY);
    // Order number 20261218 and first order number 20261219 differ, so the order is overnight. The
    // code still says day limit buy, (1, 1, 1, ACTION_BUY); just the text is replaced.
    memcpy(b.Trade.szFirstOrderNo, "20261219", 8);
    Live(b);
    KDF_ORDER_REC o = Stored("20261218-000900");
    EXPECT_EQ((uint32_t)o.nComputed76, MakeOrderTypeCode(1, 1, 1, ACTION_BUY));
    EXPECT_EQ(Str(o.pszOrderType), "Overnight");
    // A null record is allowed and gives code 0.
    EXPECT_EQ(0u, GetOrderTypeCode(nullptr));
}

TEST_F(TradeReportsTest, TheServersCommissionCountsOnlyWhenReported)
{
    // With the last context argument at 1 the commission is the amount that the server sent in
    // dAdjustedPrice, and it counts only if bit 0x08 of bAwayFlags is set. Without the bit the
    // commission is 0, not the 1.00 that 100 shares would give by the rate.
    struct Case {
        uint8_t bAway;
        double dWant;
    } cases[] = {{0x08, 4.25}, {0x00, 0.0}};
    int n = 100;
    for (const Case& c : cases) {
        g_Kdf.SetOrderContext(0.01f, 20.0f, 1);
        char szOrderNo[20];
        snprintf(szOrderNo, sizeof szOrderNo, "20261219-%06d", ++n);
        tdBigTradeRec b = Report(szOrderNo, "IBM", 2, ACTION_BUY);
        Fill(b, 100, 10.0, 100, 10.0);
        b.Trade.bAwayFlags = c.bAway;
        b.Trade.dAdjustedPrice = 4.25;
        Live(b);
        KDF_ORDER_REC o = Stored(szOrderNo);
        EXPECT_DOUBLE_EQ(o.dCommission, c.dWant) << (int)c.bAway;
        // The amount received is kept in the record in both cases, also when it does not count as
        // commission.
        EXPECT_DOUBLE_EQ(o.adTrade272[2], 4.25);
    }
}

TEST_F(TradeReportsTest, ACommissionChangeAddsItsDifferenceUnlessReplayed)
{
    // The first report executes 40 shares for 0.40, the second brings the order to 100 shares and
    // 1.00. The total must grow by the difference of 0.60 and end at 1.00; adding the full
    // commission both times would give 1.40. The traded value adds up from the last fills, 400 and
    // 600.
    tdBigTradeRec b = Report("20261219-000201", "IBM", 1, ACTION_BUY);
    Fill(b, 40, 10.0, 40, 10.0);
    Live(b);
    Fill(b, 100, 10.0, 60, 10.0);
    Live(b);
    EXPECT_NEAR(g_NetCalcBlock.dCommissionTotal, 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(g_NetCalcBlock.adToday[0], 1000.0);
    // The account base replays the report: the record keeps its commission, the total stays.
    g_NetCalcBlock.bCommissionChanged = 0;
    tdBigTradeRec c = Report("20261219-000202", "IBM", 2, ACTION_BUY);
    Fill(c, 100, 10.0, 100, 10.0);
    ORDERSREC1 row;
    // The first 1 marks the replay. The window may be null here because a row is given, and the
    // row still receives the commission and the executed shares.
    UpdatePortfolioFromTrade(nullptr, 102, 1, 0, 0, nullptr, &c, &row);
    EXPECT_NEAR(Stored("20261219-000202").dCommission, 1.0, 1e-6);
    EXPECT_NEAR(g_NetCalcBlock.dCommissionTotal, 1.0, 1e-6);
    EXPECT_EQ(g_NetCalcBlock.bCommissionChanged, 0);
    EXPECT_NEAR(row.dCommission, 1.0, 1e-6);
    EXPECT_EQ(row.Common.nExecuted, 100);
}

TEST_F(TradeReportsTest, TheRebuildTotalsTheWholeExecution)
{
    tdBigTradeRec b = Report("20261219-000301", "IBM", 1, ACTION_SELL);
    // The last fill is worth 10 * 12.0 = 120, the whole execution 60 * 10.0 = 600. With the
    // rebuild argument at 1 the total takes the 600, since this single report stands for all the
    // order's fills.
    Fill(b, 60, 10.0, 10, 12.0);
    ORDERSREC1 row;
    UpdatePortfolioFromTrade(nullptr, 101, 1, 0, 1, nullptr, &b, &row);
    EXPECT_DOUBLE_EQ(g_NetCalcBlock.adToday[1], 600.0);
}

// ---------------------------------------------------------------- events

TEST_F(TradeReportsTest, TheFirstReportPublishesKeyZeroAndLaterOnesTheOrderId)
{
    // Key 0 subscribes to new orders. The order's own key cannot be subscribed yet, as the store
    // gives out the id with the first report.
    ASSERT_GT(g_Kdf.InsertTask(1, 0, OnOrderEvent, nullptr, 0, 0, false), 0);
    tdBigTradeRec b = Report("20261219-000401", "IBM", 0, ACTION_BUY);
    EXPECT_EQ(Live(b), 0); // the Orders row's display class: working
    ASSERT_EQ(s_events.size(), 1u);
    EXPECT_EQ(s_events[0].nKey, 0);
    EXPECT_EQ(s_events[0].rec.nNewFlag, 1);
    int nId = s_events[0].rec.nOrderId;
    ASSERT_GT(nId, 0);
    // Both subscriptions now stand, yet the next report adds one event, under the order's id. A
    // first report is told to key 0 with nNewFlag 1, later ones to the order's key with nNewFlag
    // 0.
    ASSERT_GT(g_Kdf.InsertTask(1, nId, OnOrderEvent, nullptr, 0, 0, false), 0);
    b.Trade.bStatus = 2;
    Fill(b, 100, 10.5, 100, 10.5);
    EXPECT_EQ(Live(b), 1); // done
    ASSERT_EQ(s_events.size(), 2u);
    EXPECT_EQ(s_events[1].nKey, nId);
    EXPECT_EQ(s_events[1].rec.nNewFlag, 0);
    EXPECT_EQ(Stored("20261219-000401").nNewFlag, 0);
    EXPECT_EQ(g_NetCalcBlock.nLastOrderId, nId);
    EXPECT_TRUE(Logged("Fill report: 20261219-000401 100"));
}

// The status line's last order pane follows the reports: its text and colour value by the
// order's status; a status outside the table keeps the text before it, and so do a bulk reload's
// records and history reports.
TEST_F(TradeReportsTest, TheLastOrderPaneShowsTheLiveReportByItsStatus)
{
    SetLastOrderRowBuilder(BuildLastOrderRowTexts);
    // Takes the row builder out and resets the panes in its destructor, so this happens however
    // the test is left.
    struct Restore {
        ~Restore() { SetLastOrderRowBuilder(nullptr); ResetStatusLine(); }
    } restore;
    ResetStatusLine();
    struct Case {
        // The share counts in the texts come from the pending shares: canceled after 40 of 100
        // reads "Canceled 60 Shares". The colour value is 1 for a confirmed order, 2 for a partly
        // or fully executed one and 3 for one that has ended otherwise. The trailing spaces belong
        // to the pane's text and are compared too.
        int nState;
        uint32_t nExecuted;
        const char* pszText;
        int nColour;
    } cases[] = {
        {0, 0, "BUY 100 IBM Day Limit Confirmed                                 ", 1},
        {1, 40, "BUY 100 IBM Day Limit Part Fill                                       ", 2},
        {2, 100, "BUY 100 IBM Day Limit Filled                                       ", 2},
        {3, 0, "BUY 100 IBM Day Limit Expired 100 Shares                     ", 3},
        {4, 40, "BUY 100 IBM Day Limit Canceled 60 Shares                     ", 3},
        {8, 0, "BUY 100 IBM Day Limit Rejected 100 Shares                     ", 3},
        {-1, 0, "BUY 100 IBM Day Limit Rejected 100 Shares                     ", 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        char szNo[32];
        snprintf(szNo, sizeof szNo, "20261219-0009%02d", ++n);
        tdBigTradeRec b = Report(szNo, "IBM", c.nState, ACTION_BUY);
        if (c.nExecuted)
            Fill(b, c.nExecuted, 10.5, c.nExecuted, 10.5);
        Live(b);
        UpdateStatusLine(false);
        EXPECT_EQ(std::string(GetStatusPaneText(PANE_ORDER)), c.pszText) << c.nState;
        EXPECT_EQ(GetOrderPaneState(), c.nColour) << c.nState;
    }
    // A record of an account's bulk reload is not the last order, nor is a history report.
    tdBigTradeRec b = Report("20261219-000999", "MSFT", 0, ACTION_SELL);
    ORDERSREC1 row;
    // The 1s in this call mark the replay and the rebuild, the 1 in the next call the history
    // report. Either one, if taken as live, would put the MSFT sale into the pane.
    UpdatePortfolioFromTrade(m_hWnd, 100, 1, 0, 1, nullptr, &b, &row);
    UpdatePortfolioFromTrade(m_hWnd, 100, 0, 1, 0, nullptr, &b, &row);
    UpdateStatusLine(false);
    // The last live report was the one with state -1. Its text is the same as that of cases[5], so
    // this checks that the pane has not moved.
    EXPECT_EQ(std::string(GetStatusPaneText(PANE_ORDER)), cases[5].pszText);
}

TEST_F(TradeReportsTest, AHistoryReportWithoutExecutionsIsPublishedButNotWritten)
{
    ASSERT_GT(g_Kdf.InsertTask(1, 0, OnOrderEvent, nullptr, 0, 0, false), 0);
    tdBigTradeRec b = Report("20261219-000501", "IBM", 0, ACTION_BUY);
    ORDERSREC1 row;
    // The last state is process-wide and may come from an earlier test, so it is noted beforehand
    // and compared, not expected to be a fixed value.
    int nState = LastReportedState();
    UpdatePortfolioFromTrade(m_hWnd, 100, 0, 1, 0, nullptr, &b, &row);
    ASSERT_EQ(s_events.size(), 1u);
    EXPECT_EQ(s_events[0].rec.nShares, 100);
    // The order has an id, so Stored finds it, but its record was not filled in: the event carried
    // 100 shares and the store still shows 0.
    KDF_ORDER_REC o = Stored("20261219-000501");
    EXPECT_EQ(o.nShares, 0);
    EXPECT_EQ(LastReportedState(), nState); // nothing live was shown
}

TEST_F(TradeReportsTest, WithoutAWindowOrRowsNothingHappens)
{
    // Window and row are both null here, and the report is then dropped before the order gets an
    // id. One of the two is enough: the replay test passes just a row, the peer's events just a
    // window.
    tdBigTradeRec b = Report("20261219-000601", "IBM", 0, ACTION_BUY);
    EXPECT_EQ(UpdatePortfolioFromTrade(nullptr, 100, 0, 0, 0, nullptr, &b, nullptr), 0);
    EXPECT_LE(g_Kdf.FindOrderId("20261219-000601"), 0);
}

TEST_F(TradeReportsTest, ARejectOfTheUsersOrderRaisesTheAlertWhenAsked)
{
    // The alert needs this option, an order entered by the login's own user and one that is not a
    // leg of a complex order. The second and third reports each break one of these conditions.
    TradeReportSettings().bRejectNotice = true;
    tdBigTradeRec b = Report("20261219-000701", "IBM", 8, ACTION_BUY);
    Live(b);
    EXPECT_TRUE(Logged("Reject alert: 20261219-000701"));
    tdBigTradeRec c = Report("20261219-000702", "IBM", 8, ACTION_BUY);
    Put(c.Trade.szUser, "OTHER");
    Live(c);
    EXPECT_FALSE(Logged("Reject alert: 20261219-000702"));
    tdBigTradeRec d = Report("20261219-000703", "IBM", 8, ACTION_BUY);
    d.bBigOrderFlags = BIG_ORDER_COMPLEX; // a leg of a complex order
    Live(d);
    EXPECT_FALSE(Logged("Reject alert: 20261219-000703"));
    // The last state and row follow the most recent live report, whether or not it raised an
    // alert.
    EXPECT_EQ(LastReportedState(), 8);
    EXPECT_EQ(LastReportRow()->Common.nStatusCode, 8);
}

TEST_F(TradeReportsTest, ALabelledStrategyTakesTheLabelTagCutToItsField)
{
    // The label is taken from the algorithm text when the type is not a known one. The second
    // label has 36 characters and 31 are kept, leaving the last place for the terminator. With no
    // LABEL tag the text is "UNKNOWN".
    struct Case {
        const char* pszAlgo;
        const char* pszWant;
    } cases[] = {
        {"_TYPE=NOSUCHTYPE|LABEL=Desk sweep|", "Desk sweep"},
        {"_TYPE=NOSUCHTYPE|LABEL=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789|", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
        {"_TYPE=NOSUCHTYPE|", "UNKNOWN"},
    };
    int n = 900;
    for (const Case& c : cases) {
        char szOrderNo[20];
        snprintf(szOrderNo, sizeof szOrderNo, "20261219-%06d", ++n);
        // The text has to be in the store before the report arrives, because the label is worked
        // out while the report is handled.
        ASSERT_GT(g_Kdf.SetAlgoData(szOrderNo, c.pszAlgo), 0);
        tdBigTradeRec b = Report(szOrderNo, "IBM", 0, ACTION_BUY);
        b.bStrategyFlags = 0x20;
        Live(b);
        KDF_ORDER_REC o = Stored(szOrderNo);
        EXPECT_EQ(Str(o.pszText316), c.pszWant) << c.pszAlgo;
        EXPECT_EQ(Str(o.pszAlgoData), c.pszAlgo);
    }
}

// The algorithm text that the account base holds for the login's account (from its 537 or
// 2012) is stored with the order as its report arrives; another account's is not looked at.
TEST_F(TradeReportsTest, TheAccountBasesAlgorithmTextIsStoredWithTheOrder)
{
    ASSERT_TRUE(AddDbAccount("ACC1", 9));
    ASSERT_TRUE(AddDbAccount("ACC2", 9));
    const char kText[] = "_TYPE=A|_VERSION=100|$STRATEGYNAME=Sweeper|";
    // The length passed is sizeof, so it counts the terminator. The same text is held for both
    // accounts, but the orders made by Report belong to ACC1, so the one under ACC2 must not be
    // found.
    ASSERT_TRUE(PutAccountTextRec("ACC1", "20261219-000951", kText, (int)sizeof kText));
    ASSERT_TRUE(PutAccountTextRec("ACC2", "20261219-000952", kText, (int)sizeof kText));
    Live(Report("20261219-000951", "IBM", 0, ACTION_BUY));
    KDF_ORDER_REC o = Stored("20261219-000951");
    EXPECT_EQ(Str(o.pszAlgoData), kText);
    EXPECT_EQ(Str(g_Kdf.GetAlgoData("20261219-000951")), kText);
    EXPECT_EQ(Str(o.pszText316), "Sweeper") << "the label comes from the stored text";
    Live(Report("20261219-000952", "IBM", 0, ACTION_BUY));
    EXPECT_EQ(Str(Stored("20261219-000952").pszAlgoData), "");
    // Two ways of saying that there is no text: the order's record points at an empty one, while
    // GetAlgoData returns null.
    EXPECT_EQ(g_Kdf.GetAlgoData("20261219-000952"), nullptr);
}

TEST_F(TradeReportsTest, WithTheMonitorsFillAlertsAnotherAccountsReplayCountsAsLive)
{
    TradeReportSettings().bMonitorFillAlerts = true;
    tdBigTradeRec first = Report("20261219-000951", "IBM", 0, ACTION_BUY);
    // SetUp has cleared the live-executions flag, and this first live report sets it. The replays
    // below are judged with the flag set.
    Live(first); // live executions have begun
    EXPECT_TRUE(LiveExecutionsBegun());
    ORDERSREC1 row;
    for (const char* pszAccount : {"ACC1", "ACC7"}) {
        char szOrderNo[20];
        // The fourth character of the account name becomes the last digit of the order number:
        // ACC1 gives 20261219-000961 and ACC7 gives 20261219-000967. The same digit tells below
        // which replay must log its fill, the one of ACC7, which is not the login's account.
        snprintf(szOrderNo, sizeof szOrderNo, "20261219-00096%c", pszAccount[3]);
        tdBigTradeRec b = Report(szOrderNo, "IBM", 1, ACTION_BUY);
        Put(b.Trade.szAccount, pszAccount);
        Fill(b, 10, 10.0, 10, 10.0);
        UpdatePortfolioFromTrade(m_hWnd, 101, 1, 0, 0, nullptr, &b, &row);
        EXPECT_EQ(Logged(std::string("Fill report: ") + szOrderNo + " 10"), pszAccount[3] == '7') << pszAccount;
    }
}

TEST_F(TradeReportsTest, AnOvernightOrderJoinsTheOvernightListWhenAsked)
{
    // The overnight list is process-wide and SetUp does not touch it, so the test empties it here
    // and again at its end. A symbol left by another test could otherwise make the checks on IBM
    // or MSFT meaningless.
    ClearOvernightSymbols();
    TradeReportSettings().bOvernightPositions = true;
    tdBigTradeRec b = Report("20261218-000971", "IBM", 0, ACTION_BUY);
    memcpy(b.Trade.szFirstOrderNo, "20261219", 8);
    Live(b);
    EXPECT_TRUE(Logged("Overnight order: 20261218-000971"));
    EXPECT_TRUE(IsOvernightSymbol("IBM")) << "with its symbol";
    Live(Report("20261219-000972", "MSFT", 0, ACTION_BUY));
    EXPECT_FALSE(Logged("Overnight order: 20261219-000972"));
    EXPECT_FALSE(IsOvernightSymbol("MSFT"));
    ClearOvernightSymbols();
}

std::vector<Level2Entry> s_book;
int __cdecl OnBook(intptr_t, int nEvent, int, int)
{
    // Event 2 comes with two entries in g_Level2Events. The first is taken if it has a side,
    // otherwise the second. The entry is copied at once because the global array is shared.
    if (nEvent == 2)
        s_book.push_back(g_Level2Events[0].side ? g_Level2Events[0] : g_Level2Events[1]);
    return 0;
}

TEST_F(TradeReportsTest, ALiveReportIsPostedToAWatchedBookUnlessItIsAPair)
{
    // A writable array rather than a literal, because it is passed to SubscribeSymbol as a char
    // pointer.
    char szSymbol[] = "BOOKSYM";
    int nSym = SubscribeSymbol(szSymbol);
    ASSERT_GT(nSym, 0);
    ASSERT_GE(AddLevel2Watcher(nSym, OnBook, 4343, 0, 0, 0), 0);
    s_book.clear();
    tdBigTradeRec b = Report("20261219-000981", "BOOKSYM", 0, ACTION_SELL);
    Live(b);
    tdBigTradeRec pair = Report("20261219-000982", "BOOKSYM", 0, ACTION_BUY);
    pair.bPairFlags = 0x01;
    Live(pair);
    // Removed with the same arguments it was added with, and before the ASSERT below. If that
    // ASSERT left the test first, OnBook would stay on the symbol's list.
    RemoveLevel2Watcher(nSym, OnBook, 4343, 0, 0, 0);
    ASSERT_EQ(s_book.size(), 1u);
    EXPECT_EQ(s_book[0].side, L2SIDE_ASK);
    EXPECT_FLOAT_EQ(s_book[0].price, 10.5f);
    EXPECT_EQ(s_book[0].size, 100);
    EXPECT_TRUE(s_book[0].flags & 0x10);
    // The venue is the action text followed by the last six digits of the order number, which lets
    // the book tell the login's own orders apart.
    EXPECT_EQ(std::string(s_book[0].venue), "SELL000981");
    // A zeroed row has order id 0. Nothing is posted for it; the call returns 0 and leaves a line
    // in the log.
    PENDINGREC1 row = {};
    EXPECT_EQ(PostOwnOrderToBook(nSym, &row), 0);
    EXPECT_TRUE(Logged("PendingRec iOrderId <=0"));
}

// ---------------------------------------------------------------- a failing store

int s_nFailPool = 0, s_nFailWrite = 0, s_nFailGet = 0;
// The real store command, kept while FailingKdf stands in its place. It must be set before the
// swap, because FailingKdf passes on through it whatever it does not fail.
PFN_KdfCmd s_pfnRealKdf = nullptr;
int __cdecl FailingKdf(int type, unsigned int index, long arg)
{
    // Zero in s_nFailPool means that no text fails, so one text pool can be made to fail while the
    // others work.
    if (type == KDFC_INTERN_STRING && s_nFailPool && reinterpret_cast<KDF_TEXT_REQ*>(arg)->nPool == s_nFailPool)
        return KDF_ERR_NO_MEMORY;
    if (type == KDFC_WRITE_ORDER && s_nFailWrite)
        return KDF_ERR_INDEX;
    // Reading fails for index 0 alone; a read by a real order id goes through to the store.
    if (type == KDFC_GET_ORDER && s_nFailGet && (int)index == 0)
        return KDF_ERR_INDEX;
    return s_pfnRealKdf(type, index, arg);
}

TEST_F(TradeReportsTest, AFailingStoreLogsItsLineAndGoesOn)
{
    // Everything up to the end of the test uses EXPECT, so the real command is put back on every
    // path. An ASSERT in between could leave the test early and send all later tests through
    // FailingKdf.
    s_pfnRealKdf = g_pfnKdfCmd;
    g_pfnKdfCmd = FailingKdf;
    struct Case {
        int nPool, nWrite, nGet;
        const char* pszLine;
        bool bWritten;
    } cases[] = {
        {IDF_P_ORDER_STATUS, 0, 0, "Kdf.AddString failed to add IDF_P_ORDER_STATUS KDFAPI RETCODE:-5", true},
        {IDF_P_ECN_ID, 0, 0, "Kdf.AddString failed to add IDF_P_ECN_ID KDFAPI RETCODE:-5", true},
        {IDF_P_ACTION, 0, 0, "Kdf.AddString failed IDF_P_ACTION KDFAPI RETCODE:-5", true},
        {0, 1, 0, "_BuildKdfOrder writing orderid. KDFAPI RETCODE:-7", false},
        {0, 0, 1, "KDF_ORDER_REC ERROR***  KDFAPI RETCODE:-7", false},
    };
    int n = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        s_nFailPool = c.nPool;
        s_nFailWrite = c.nWrite;
        s_nFailGet = c.nGet;
        char szOrderNo[20];
        snprintf(szOrderNo, sizeof szOrderNo, "20261219-%06d", ++n);
        tdBigTradeRec b = Report(szOrderNo, "IBM", 0, ACTION_BUY);
        LogLines().clear();
        Live(b);
        // The failures are switched off before the checks, because Stored and FindOrderId go
        // through the same store.
        s_nFailPool = s_nFailWrite = s_nFailGet = 0;
        EXPECT_TRUE(Logged(c.pszLine));
        if (c.bWritten) {
            // How far a failure reaches depends on its place. A text that cannot be added still
            // leaves a written record, a failed write leaves an order id with an empty record, and
            // a failed read leaves no order at all.
            EXPECT_EQ(Stored(szOrderNo).nShares, 100);
        } else if (c.nWrite) {
            EXPECT_EQ(Stored(szOrderNo).nShares, 0);
        } else {
            EXPECT_LE(g_Kdf.FindOrderId(szOrderNo), 0);
        }
    }
    g_pfnKdfCmd = s_pfnRealKdf;
}

// ---------------------------------------------------------------- complex orders

tdBigTradeRec Leg(const char* pszOrderNo, const char* pszSymbol, int nAction, const char* pszParent)
{
    // A leg carries the complex mark and its parent's order number. That number is its sole tie to
    // the parent, which may arrive before or after it.
    tdBigTradeRec b = Report(pszOrderNo, pszSymbol, 0, nAction);
    b.bBigOrderFlags = BIG_ORDER_COMPLEX;
    Put(b.szLinkOrderNo, pszParent);
    return b;
}
tdBigTradeRec Parent(const char* pszOrderNo, const char* pszSymbol)
{
    // A parent carries the extra bit 0x20 and names itself as its link. The number after the
    // underscore in its symbol is the count of legs it expects: "SPRD_2" waits for two.
    tdBigTradeRec b = Report(pszOrderNo, pszSymbol, 0, ACTION_BUY);
    b.bBigOrderFlags = BIG_ORDER_COMPLEX | 0x20;
    Put(b.szLinkOrderNo, pszOrderNo);
    return b;
}

TEST_F(TradeReportsTest, AParentsMasterLegDescribesEveryLegInEitherOrder)
{
    for (bool bParentFirst : {true, false}) {
        // Legs that wait for their parent are linked by the store newest first.
        std::string want = bParentFirst ? "BO 100 R:1  IBM (Cash) | ?? 100 R:1  MSFT (Cash)"
                                        : "?? 100 R:1  MSFT (Cash) | BO 100 R:1  IBM (Cash)";
        SCOPED_TRACE(bParentFirst ? "parent first" : "legs first");
        std::string p = bParentFirst ? "20261219-001001" : "20261219-001101";
        std::string l1 = bParentFirst ? "20261219-001002" : "20261219-001102";
        std::string l2 = bParentFirst ? "20261219-001003" : "20261219-001103";
        tdBigTradeRec parent = Parent(p.c_str(), "SPRD_2");
        if (bParentFirst)
            Live(parent);
        Live(Leg(l1.c_str(), "IBM", ACTION_BUY, p.c_str()));
        Live(Leg(l2.c_str(), "MSFT", ACTION_SELL, p.c_str()));
        if (!bParentFirst)
            Live(parent);
        KDF_ORDER_REC o = Stored(p.c_str());
        EXPECT_EQ(Str(o.pszMasterLeg), want);
        EXPECT_EQ(Str(o.pszText316), "Delta Adjusted");
        KDF_ORDER_REC leg = Stored(l1.c_str());
        EXPECT_EQ(Str(leg.pszParentOrderNo), p);
        // A leg's first link is its parent's id. The parent's first link is the head of its leg
        // list: the first leg if the parent came first, the newest leg if the legs had to wait.
        EXPECT_EQ(leg.nFamilyLink1, o.nOrderId);
        EXPECT_EQ(o.nFamilyLink1, bParentFirst ? leg.nOrderId : Stored(l2.c_str()).nOrderId);
    }
}

TEST_F(TradeReportsTest, TheLegCodesFollowActionAndClosing)
{
    struct Case {
        int nAction;
        char cClosing;
        const char* pszCode;
    } cases[] = {{1, 0, "BO "}, {1, 'C', "BC "}, {3, 0, "SO "}, {2, 'C', "SC "}, {2, 0, "?? "}, {3, 'C', "?? "}, {4, 0, "?? "}};
    for (const Case& c : cases)
        EXPECT_STREQ(LegCodeText(c.nAction, c.cClosing), c.pszCode) << c.nAction << c.cClosing;
    // The count is read from behind the underscore. A symbol without one gives -1, which differs
    // from a count of zero.
    EXPECT_EQ(ComplexLegCount("SPRD_3"), 3);
    EXPECT_EQ(ComplexLegCount("SPRD"), -1);
}

TEST_F(TradeReportsTest, AThirdLegStopsTheCount)
{
    // Three legs name a parent whose symbol announces two. The leg count does not fit, so the
    // parent gets no master-leg text at all, not one of the first two legs.
    for (const char* psz : {"20261219-001202", "20261219-001203", "20261219-001204"})
        Live(Leg(psz, "IBM", ACTION_BUY, "20261219-001201"));
    Live(Parent("20261219-001201", "SPRD_2"));
    EXPECT_EQ(Str(Stored("20261219-001201").pszMasterLeg), "");
}

TEST_F(TradeReportsTest, ALongStockLegTextIsKeptWhole)
{
    // Two stock legs of long symbols take far more than 40 characters each.
    Live(Parent("20261219-001301", "LONGSPREAD_2"));
    // Both symbols have 19 characters, and the joined text comes to 79. It must arrive in the
    // record uncut.
    Live(Leg("20261219-001302", "ABCDEFGHIJKLMNOPQRS", ACTION_BUY, "20261219-001301"));
    Live(Leg("20261219-001303", "ZYXWVUTSRQPONMLKJIH", 3, "20261219-001301"));
    EXPECT_EQ(Str(Stored("20261219-001301").pszMasterLeg),
              "BO 100 R:1  ABCDEFGHIJKLMNOPQRS (Cash) | SO 100 R:1  ZYXWVUTSRQPONMLKJIH (Cash)");
}

TEST_F(TradeReportsTest, AnOptionLegWaitsForItsData)
{
    const char* kOption = "IBM 261218C00150000";
    Live(Parent("20261219-001401", "OPTSP_2"));
    Live(Leg("20261219-001402", "IBM", ACTION_BUY, "20261219-001401"));
    tdBigTradeRec opt = Leg("20261219-001403", kOption, ACTION_BUY, "20261219-001401");
    // Marks the leg as an option. Unlike the stock leg, it cannot be described until its symbol's
    // data has come in, and the parent's text waits for both legs.
    opt.Trade.bFeedType = 12;
    Live(opt);
    EXPECT_EQ(Str(Stored("20261219-001401").pszMasterLeg), "");
    int nSym = Stored("20261219-001403").nSymbolIndex;
    int nLeg = Stored("20261219-001403").nOrderId;
    ASSERT_GT(nSym, 0);
    // The waiting leg hangs OnChildOrderRec on the option's symbol, under the leg's order id. This
    // is what later brings the text about without another report.
    EXPECT_GT(FindLevel2Watcher(nSym, OnChildOrderRec, (intptr_t)OnChildOrderRec, 1, nLeg, nSym), 0);
    // A second report of the leg hangs no second watcher.
    Live(opt);
    // An update without the expiration does nothing yet.
    NotifyLevel2Watchers(nSym, 2, 0);
    EXPECT_EQ(Str(Stored("20261219-001401").pszMasterLeg), "");
    // The expiration and both data marks are set before the watchers are told. The leg then reads
    // "Dec6 150.00 C", the parent's text is completed, and the watcher takes itself off the
    // symbol.
    QExt[nSym].nExpiration = 20261218;
    QBuf[nSym].cOptionDataDone = OPTD_DATA1 | OPTD_DATA2;
    NotifyLevel2Watchers(nSym, 2, 0);
    EXPECT_EQ(Str(Stored("20261219-001401").pszMasterLeg), "BO 100 R:1  IBM (Cash) | BO 100 R:1 Dec6 150.00 C");
    EXPECT_LT(FindLevel2Watcher(nSym, OnChildOrderRec, (intptr_t)OnChildOrderRec, 1, nLeg, nSym), 0);
}

TEST_F(TradeReportsTest, AnOwnSpreadsTemplateIsCopiedOnlyUnderABareName)
{
    // The user's own template: its domain is the login's.
    const std::string tmpl = "<Order Info>\n\tComplexID:   ~SPRD_2\n\tNumLegs:     0\n\tDomain:      dom1\n";
    // The template's domain is written dom1 and the login's is DOM1; the two must match without
    // regard to case for the spread to count as the user's own.
    ASSERT_TRUE(m_pDir->Write("~SPRD_2.dat", tmpl));
    struct Case {
        const char* pszOrderNo;
        const char* pszParent;
        const char* pszCopy;
    } cases[] = {
        {"20261219-001501", "20261219-001501", "~20261219-001501-DOM1.dat"},
        {"20261219-001502", "..\\20261219", nullptr},
        {"20261219-001503", "a/b", nullptr},
        {"20261219-001504", "x:y", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszParent);
        int nBefore = SpreadOrderCount();
        tdBigTradeRec b = Parent(c.pszOrderNo, "~SPRD_2");
        Put(b.szLinkOrderNo, c.pszParent);
        // Goes through Live as 98, that is -2 + 100.
        b.Trade.bStatus = (uint8_t)-2;
        Live(b);
        ASSERT_EQ(SpreadOrderCount(), nBefore + 1);
        const SpreadOrderEntry* e = SpreadOrderAt(nBefore);
        EXPECT_STREQ(e->szComplexOrderId, "~SPRD_2");
        EXPECT_EQ(e->bOwner, 1);
        // The key is the link text with the login's domain behind it, and the copy is named "~" +
        // key + ".dat". A backslash, slash or colon in the link text would make this more than a
        // bare file name, so the copy is refused; the spread is listed all the same.
        EXPECT_EQ(std::string(e->szKey), std::string(c.pszParent) + "-DOM1");
        if (c.pszCopy)
            EXPECT_EQ(m_pDir->Read(c.pszCopy), tmpl);
        else
            EXPECT_TRUE(Logged("Spread template copy refused"));
        EXPECT_EQ(Str(Stored(c.pszOrderNo).pszComplexOrderNo), "~SPRD_2");
    }
    EXPECT_FALSE(m_pDir->Exists("~..\\20261219-DOM1.dat"));
    EXPECT_FALSE(m_pDir->Exists("20261219-DOM1.dat"));
    // An existing copy is kept; the same key is not listed twice.
    ASSERT_TRUE(m_pDir->Write("~20261219-001601-DOM1.dat", "OLD"));
    tdBigTradeRec b = Parent("20261219-001601", "~SPRD_2");
    b.Trade.bStatus = (uint8_t)-2;
    Live(b);
    int n = SpreadOrderCount();
    // The same report again has the same key, so the list keeps its length.
    Live(b);
    EXPECT_EQ(SpreadOrderCount(), n);
    EXPECT_EQ(m_pDir->Read("~20261219-001601-DOM1.dat"), "OLD");
    // Another user's spread of an account the login may not trade is listed, not owned, and
    // copies nothing.
    tdBigTradeRec other = Parent("20261219-001701", "~SPRD_2");
    other.Trade.bStatus = (uint8_t)-2;
    Put(other.Trade.szUser, "OTHER");
    Put(other.Trade.szAccount, "ACC9");
    Live(other);
    EXPECT_EQ(SpreadOrderAt(SpreadOrderCount() - 1)->bOwner, 0);
    EXPECT_FALSE(m_pDir->Exists("~20261219-001701-DOM1.dat"));
}

TEST_F(TradeReportsTest, TheCommonRowColumnsComeFromTheRecord)
{
    // A parent and its leg: the leg symbol's master-leg text becomes the row's underlyer.
    Live(Parent("20261219-001801", "ROWSP_1"));
    tdBigTradeRec leg = Leg("20261219-001802", "IBM", ACTION_BUY, "20261219-001801");
    Put(leg.Trade.szUnderlying, "IBM C");
    Live(leg);
    KDF_ORDER_REC parent = Stored("20261219-001801");
    EXPECT_EQ(Str(parent.pszMasterLeg), "BO 100 R:1  IBM (Cash)");
    PENDINGREC1 row;
    EXPECT_EQ(BuildPendingCommon(&parent, &row), 0);
    EXPECT_EQ(Str(row.Common.pszUnderlyer), "IBM C");
    // The row shows the number after the date without its leading zeros: 20261219-001801 becomes
    // 20261219-1801.
    EXPECT_STREQ(row.Common.szOrderNo, "20261219-1801");
    EXPECT_EQ(Str(row.Common.pszSymbol), "ROWSP_1");
    EXPECT_EQ(Str(row.Common.pszCancel), "Cancel");
    EXPECT_EQ(Str(row.Common.pszComplexParentId), "20261219-001801");
    EXPECT_EQ(row.Common.nNonWorkingLeaves, 0);
    // The parent's leg columns: its whole master-leg text, then one leg a column, the rest empty.
    EXPECT_EQ(Str(row.Common.apszLegInfo[0]), "BO 100 R:1  IBM (Cash)");
    // Column 0 holds the joined text and the columns after it one leg each. With a single leg the
    // first two are equal.
    EXPECT_EQ(Str(row.Common.apszLegInfo[1]), "BO 100 R:1  IBM (Cash)");
    for (int i = 2; i < 6; ++i) EXPECT_EQ(Str(row.Common.apszLegInfo[i]), "") << i;
    // The leg's own row has no leg columns.
    KDF_ORDER_REC legRec = Stored("20261219-001802");
    PENDINGREC1 legRow;
    EXPECT_EQ(BuildPendingCommon(&legRec, &legRow), 0);
    EXPECT_EQ(Str(legRow.Common.apszLegInfo[0]), "");
    // A pair order: its algorithm text's pair id and times.
    ASSERT_GT(g_Kdf.SetAlgoData("20261219-001803", "PairID=PAIR77|StartTime=093015|EndTime=1600|"), 0);
    tdBigTradeRec pair = Report("20261219-001803", "IBM", 0, ACTION_SELL);
    pair.bPairFlags = 0x01;
    pair.nAlgoStart = 1;
    Live(pair);
    KDF_ORDER_REC o = Stored("20261219-001803");
    EXPECT_EQ(BuildPendingCommon(&o, &row), 0);
    EXPECT_STREQ(row.Common.szParentOrderId, "PAIR77");
    // Start and end are kept in hours and minutes: 093015 loses its seconds and gives 930, while
    // 1600 stays as it is. The times come from the algorithm text and not from the report's
    // nAlgoStart, which is 1 here.
    EXPECT_EQ(row.Common.nStartTime, 930);
    EXPECT_EQ(row.Common.nExpTime, 1600);
    // The same row held "IBM C" from the parent above, so the builder has to clear what it does
    // not fill.
    EXPECT_EQ(Str(row.Common.pszUnderlyer), "");
    // A leg whose parent is not in the store.
    tdBigTradeRec orphan = Leg("20261219-001804", "MSFT", ACTION_BUY, "20261219-001899");
    Live(orphan);
    KDF_ORDER_REC lo = Stored("20261219-001804");
    // A leg without its parent gives -1 and a log line, so the caller must check the result before
    // using the row.
    EXPECT_EQ(BuildPendingCommon(&lo, &row), -1);
    EXPECT_TRUE(Logged("KDF_ORDER_REC  iParentRec <= 0  ERROR*** "));
}

// ---------------------------------------------------------------- the peer over a real slot

// The order host of the test: plays the frame's part and hands the login account's reports to
// the order records.
HWND s_hPeerWindow = nullptr;
// A plain function cannot reach the fixture, so the window comes through s_hPeerWindow. The row is
// null, which makes that window necessary: without it the report would be dropped. Other events
// and calls without a record are passed over.
void PeerEvents(int nEvent, const char*, const void* pRecord, int)
{
    if (nEvent != OE_PORTFOLIO_LOGIN_TRADE || !pRecord)
        return;
    const tdBigTradeRec* p = static_cast<const tdBigTradeRec*>(pRecord);
    UpdatePortfolioFromTrade(s_hPeerWindow, (int8_t)p->Trade.bStatus + 100, 0, 0, 0, nullptr, p, nullptr);
}

// Runs the same reports over a real connection to the server peer. SetUp skips the test when no
// peer runs; TearDown is still called then, and deleting the null m_pPeer does nothing.
class TradeReportsPeerTest : public TradeReportsTest {
protected:
    void SetUp() override
    {
        TradeReportsTest::SetUp();
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_EQ(ConnectPlainSlotOnce(*m_pPeer, CON_MONITOR), "");
        // Static, so the host is still there after SetUp has returned, when the peer's events come
        // in.
        static OrderHost host = {PeerEvents, nullptr, nullptr};
        SetOrderHost(&host);
        s_hPeerWindow = m_hWnd;
    }
    void TearDown() override
    {
        delete m_pPeer;
        // Cleared before the base TearDown destroys the window, so that PeerEvents is not left
        // with a handle to a window that is gone.
        s_hPeerWindow = nullptr;
        TradeReportsTest::TearDown();
    }
    PeerControl* m_pPeer = nullptr;
};

TEST_F(TradeReportsPeerTest, ThePeersReportsBecomeOrderRecords)
{
    ASSERT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
    // The report is asked for once the login's account is known to the store.
    ASSERT_TRUE(PollUntil([&] { return g_Kdf.GetAccountId("ACC1", "DOM1", false) > 0; }, 60000));
    ASSERT_TRUE(m_pPeer->Ok("order plain report 853 ACC1 IBM 20261219-002001 state=1 action=2 "
                            "shares=300 executed=100 last=100 avg=20.5 lastpx=20.5 pending=200 "
                            "route=VASK mode=5 algostart=1015 ecn=NSDQ liquidity=0xC0 acctflags=0x0C "
                            "exempt=2 time=10:15:01 replaces=1 display=-1 batch=77 mmid=MM42"));
    ASSERT_TRUE(PollUntil([&] { return g_Kdf.FindOrderId("20261219-002001") > 0; }, 30000));
    KDF_ORDER_REC o = Stored("20261219-002001");
    EXPECT_EQ(Str(o.pszOrderStatus), "(CR1)Part Fill");
    EXPECT_EQ(Str(o.pszAction), "SELL");
    EXPECT_EQ(Str(o.pszVaskMode), "Pass");
    EXPECT_EQ(Str(o.pszVaskStartTime), "10:15");
    EXPECT_EQ(Str(o.pszEcnId), "NSDQ");
    EXPECT_EQ(Str(o.pszShortExemptText), "EXEMPT 4:15 to 4am");
    EXPECT_EQ(Str(o.pszMmOrderId), "MM42");
    // 0xC0 reads as added liquidity. The account flags 0x0C are 0x08 and 0x04 together, so this
    // one report shows both the closing mark and the override.
    EXPECT_EQ(o.cRoutedFlag, 'A');
    EXPECT_EQ(o.cCancelFlag, 'C');
    EXPECT_EQ(o.cYesFlag, 'Y');
    EXPECT_EQ(o.nDisplayShares, 0);
    EXPECT_TRUE(o.bOrderFlags & KDF_OF_DISPLAY_ALL);
    EXPECT_EQ(o.nTrade404, 77);
    EXPECT_EQ(std::string(o.szTrade172), "10:15:01");
    // 100 shares at 20.5 are worth 2050, and the fee of the sale is 2050 * 0.000001 * 20 = 0.041.
    EXPECT_DOUBLE_EQ(o.dTradedValue, 2050.0);
    EXPECT_NEAR(o.dFee, 2050.0 * 0.000001 * 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(g_NetCalcBlock.adToday[1], 2050.0);
    EXPECT_TRUE(Logged("Fill report: 20261219-002001 100"));

    // A complex order over the wire: parent, a stock leg and a plain sell.
    ASSERT_TRUE(m_pPeer->Ok("order plain report 857 ACC1 PAIR_2 20261219-002101 complex=0x30 parent=20261219-002101 shares=100"));
    ASSERT_TRUE(m_pPeer->Ok("order plain report 857 ACC1 IBM 20261219-002102 complex=0x10 parent=20261219-002101 action=1 shares=100"));
    ASSERT_TRUE(m_pPeer->Ok("order plain report 857 ACC1 MSFT 20261219-002103 complex=0x10 parent=20261219-002101 action=2 shares=100"));
    // The third report is sent last, so its order is looked for first: once it is there the parent
    // is too, and Stored does not record a failure while polling. The text is then tested for null
    // and for empty, as it appears when both legs have been linked.
    ASSERT_TRUE(PollUntil([&] {
        return g_Kdf.FindOrderId("20261219-002103") > 0 && Stored("20261219-002101").pszMasterLeg &&
               *Stored("20261219-002101").pszMasterLeg;
    }, 30000));
    EXPECT_EQ(Str(Stored("20261219-002101").pszMasterLeg), "BO 100 R:1  IBM (Cash) | ?? 100 R:1  MSFT (Cash)");
}

} // namespace
