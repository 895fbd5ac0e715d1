// Trade-report intake: 1,000 orders of 10 reports each (a confirmation, eight part fills and the
// fill) through UpdatePortfolioFromTrade with a window and an Orders row, and again with the row
// builders (BuildOrderDetailRow, whose fills go on to the Order Summary rows, and
// UpdatePositionRows) into a Portfolio window whose page tables are live, per second and per
// report (median and 99th percentile), beside the record store's own GetOrderRec, WriteOrderRec
// and PublishKdfEvent of the same records in the same run, as ratios.
//
// Run: wine build/bin/portfolio_bench.exe
#include "../BenchStoreSession.h"
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "feed/Feed.h"
#include "links/Kdf.h"
#include "WinTbl.h"
#include "links/LinkNeighbours.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/TradeReports.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Builds 10,000 synthetic trade reports and times three passes over the same vector: the intake
// alone, the intake followed by the two row builders, and bare record store calls as the baseline.
// The passes share the global store g_Kdf, so it is reset ahead of each one and the passes start
// alike. Each pass collects one duration per report in seconds; Summarise turns these into a
// total, a median and a 99th percentile, and main prints rates and ratios to the baseline.
const int kOrders = 1000, kReports = 10;

// Derives all varying fields from the two indices, so a run can be repeated exactly. Executed and
// pending shares add up to 900: report 0 has 0 and 900 with status 0, report 4 has 400 and 500
// with status 1, report 9 has 900 and 0 with status 2.
tdBigTradeRec ReportOf(int nOrder, int nReport)
{
    tdBigTradeRec b;
    memset(&b, 0, sizeof b);
    tdTradeRec& t = b.Trade;
    strcpy(t.szUser, "USER1");
    strcpy(t.szAccount, "ACC1");
    strcpy(t.szDomain, "DOM1");
    snprintf(t.szSymbol, sizeof t.szSymbol, "SYM%d", nOrder % 50);
    strcpy(t.szRoute, "ARCA");
    strcpy(t.szExecMarket, "NSDQ");
    snprintf(t.szOrderNo, sizeof t.szOrderNo, "20261219-%06d", nOrder + 1);
    // Copies exactly eight characters and no terminator; the memset above has zeroed the rest of
    // the record.
    memcpy(t.szFirstOrderNo, "20261219", 8);
    memcpy(t.szTimeText, "10:15:01", 8);
    t.nShares = 900;
    t.fPrice = 20.5f;
    t.bOrderKind = 2;
    t.bAction = (uint8_t)(1 + nOrder % 3);
    t.bStatus = (uint8_t)(nReport == 0 ? 0 : nReport == kReports - 1 ? 2 : 1);
    t.nExecutedShares = (uint32_t)(100 * nReport);
    t.nLastShares = nReport ? 100 : 0;
    t.nPendingShares = t.nShares - t.nExecutedShares;
    t.dAvgPrice = 20.5;
    t.dLastExecPrice = 20.5;
    return b;
}

struct Figures {
    double dTotal, dMedian, dP99;
};
// Sorts the caller's vector in place, so the samples lose their report order. The vector must not
// be empty, because the median is read without a check. With 10,000 samples the median is element
// 5,000.
Figures Summarise(std::vector<double>& v)
{
    double d = 0;
    for (double x : v)
        d += x;
    std::sort(v.begin(), v.end());
    return {d, v[v.size() / 2], v[(size_t)(v.size() * 0.99)]};
}

} // namespace

int main()
{
    if (!BeginStoreBench("kd_portfolio_bench"))
        return 1;
    if (!QBuf && InitSymbolTable() < 0)
        return 1;
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    HWND hWnd = CreateWindowA("STATIC", "Portfolio", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::vector<tdBigTradeRec> reports;
    // The report number is the outer loop, so all 1,000 confirmations come before any fill. Later
    // reports of an order therefore have to find it among all the others.
    for (int r = 0; r < kReports; ++r)
        for (int o = 0; o < kOrders; ++o)
            reports.push_back(ReportOf(o, r));
    const int n = (int)reports.size();

    // The intake.
    g_Kdf.ResetKdfStore(10);
    g_Kdf.SetOrderContext(0.005f, 22.9f, 0);
    std::vector<double> intake;
    intake.reserve(n);
    ORDERSREC1 row;
    for (const tdBigTradeRec& b : reports) {
        double t0 = BenchNow();
        // The second argument is 100 plus the status: 100 for the confirmation, 101 for a part
        // fill, 102 for the final fill.
        UpdatePortfolioFromTrade(hWnd, (int8_t)b.Trade.bStatus + 100, 0, 0, 0, nullptr, &b, &row);
        intake.push_back(BenchNow() - t0);
    }
    int nStored = g_Kdf.GetOrderCount() - 1;

    // The intake with the row builders into the Portfolio window's live page tables.
    g_Kdf.ResetKdfStore(10);
    g_Kdf.SetOrderContext(0.005f, 22.9f, 0);
    // The instance handle and the table classes are set up before the Portfolio window opens.
    g_Host.hInstance = GetModuleHandleA(nullptr);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    HWND hPortfolio = OpenPortfolioWindow(nullptr);
    if (!hPortfolio) {
        printf("the Portfolio window does not open\n");
        return 1;
    }
    std::vector<double> rows;
    rows.reserve(n);
    double dRecords = 0, dDetails = 0, dSummary = 0; // the three steps' sums
    for (const tdBigTradeRec& b : reports) {
        double t0 = BenchNow();
        UpdatePortfolioFromTrade(hPortfolio, (int8_t)b.Trade.bStatus + 100, 0, 0, 0, nullptr, &b, &row);
        double t1 = BenchNow();
        BuildOrderDetailRow(hPortfolio, 858, 0, &b);
        double t2 = BenchNow();
        UpdatePositionRows(hPortfolio, 0, &b);
        rows.push_back(BenchNow() - t0);
        dRecords += t1 - t0;
        dDetails += t2 - t1;
        // The third step is the whole minus the first two, which saves another clock reading: 50
        // us in all with 38 us up to t2 leaves 12 us.
        dSummary += rows.back() - (t2 - t0);
    }
    auto rowsOf = [&](int nId) { return WtGet(WtFromWindow(FindPageTable(hPortfolio, nId)), WT_ROW_COUNT, 0, nullptr); };
    // The rows are counted while the window still exists, since the tables are looked up through
    // it.
    const int nDetailRows = rowsOf(PORT_TABLE_ORDER_DETAILS), nSummaryRows = rowsOf(PORT_TABLE_ORDER_SUMMARY);
    DestroyWindow(hPortfolio);


    // The store alone: get or add by the order number, write, publish.
    g_Kdf.ResetKdfStore(10);
    std::vector<double> store;
    store.reserve(n);
    for (const tdBigTradeRec& b : reports) {
        double t0 = BenchNow();
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        // Copying one byte less than the field keeps the zero from the memset as terminator.
        memcpy(o.szOrderNo, b.Trade.szOrderNo, sizeof o.szOrderNo - 1);
        int nId = g_Kdf.GetOrderRec(0, &o);
        // The record was zeroed before GetOrderRec, so a set flag here comes from that call.
        bool bNew = (o.bStoreFlags & KDF_ORDER_NEW) != 0;
        o.nShares = (int32_t)b.Trade.nShares;
        o.anTrade244[1] = (int32_t)b.Trade.nExecutedShares;
        g_Kdf.WriteOrderRec(nId, &o);
        KDF_TASK ev;
        memset(&ev, 0, sizeof ev);
        ev.nKind = 1;
        // A newly added order is published with key 0, a known one with its record id.
        ev.nKey = bNew ? 0 : nId;
        ev.pData = &o;
        g_Kdf.PublishKdfEvent(&ev);
        store.push_back(BenchNow() - t0);
    }
    Figures fi = Summarise(intake), fr = Summarise(rows), fs = Summarise(store);
    // Keeps the total ratios below from dividing by zero if the clock saw no time pass.
    if (fs.dTotal <= 0)
        fs.dTotal = 1e-9;
    printf("trade reports: %d orders of %d reports (%d stored), %.0f reports/s; median %.2f us, p99 %.2f us\n",
           kOrders, kReports, nStored, n / fi.dTotal, fi.dMedian * 1e6, fi.dP99 * 1e6);
    printf("store get, write and publish of the same records: %.0f records/s; median %.2f us, p99 %.2f us\n",
           n / fs.dTotal, fs.dMedian * 1e6, fs.dP99 * 1e6);
    printf("ratio intake / store: %.1f (median %.1f, p99 %.1f)\n", fi.dTotal / fs.dTotal,
           fs.dMedian > 0 ? fi.dMedian / fs.dMedian : 0.0, fs.dP99 > 0 ? fi.dP99 / fs.dP99 : 0.0);
    printf("with the row builders (%d detail rows, %d summary rows): %.0f reports/s; median %.2f us, p99 %.2f us\n",
           nDetailRows, nSummaryRows, n / fr.dTotal, fr.dMedian * 1e6, fr.dP99 * 1e6);
    // Sums are in seconds: 0.12 s over 10,000 reports prints as 12.0 us.
    printf("  per report: order record %.1f us, detail row and its summary %.1f us, summary row %.1f us\n",
           dRecords / n * 1e6, dDetails / n * 1e6, dSummary / n * 1e6);
    printf("ratio rows / store: %.1f (median %.1f, p99 %.1f)\n", fr.dTotal / fs.dTotal,
           fs.dMedian > 0 ? fr.dMedian / fs.dMedian : 0.0, fs.dP99 > 0 ? fr.dP99 / fs.dP99 : 0.0);
    DestroyWindow(hWnd);
    return 0;
}
