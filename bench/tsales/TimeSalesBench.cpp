// Time and Sales: message 120 trades of one symbol into a window whose live table is full (4,096
// rows), beside inserting the same prebuilt rows with the delete at 4095 into the same table, in
// the same run; and one message 120 of 5,000 prints decoded and read with no window.
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include "BenchClock.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "news/TimeSalesPrints.h"
#include "news/TimeSalesRecords.h"
#include "news/TimeSalesRows.h"
#include "news/TimeSalesWindow.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// Five messages of this size carry 5,000 prints, which is more than the 4,096 rows, so one fill
// pass or one timed pass covers the whole table.
const int kBlock = 1000; // prints per message 120
const int kRounds = 3;

// Builds the message as raw bytes, one head followed directly by nPrints fixed-size records, and
// the caller passes the string's size along with it. nFirst continues the time and price pattern
// from block to block. A null hTarget gives the message that no window takes.
std::string Answer(HWND hTarget, int nPrints, int nFirst) {
    tdTimeSalesMsgHead h = {};
    h.cRecordType = 10;
    lstrcpynA(h.szSymbol, "BENCH", sizeof h.szSymbol);
    h.nPrints = nPrints;
    // The head holds the window handle in 32 bits, which loses nothing because Windows handles
    // have only 32 significant bits, even in a 64-bit process.
    h.hTarget = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hTarget));
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    for (int i = 0; i < nPrints; ++i) {
        tdTimeSalesPrint p = {};
        p.cKind = TS_PRINT_TRADE;
        p.nTime = 93000 + (nFirst + i) % 60;
        p.trade.nSize = 100 + i % 900;
        // Prices cycle through 40 steps of 0.05, from 20.00 to 21.95; with nFirst 0, print 45 gets
        // step 5 and so 20.25.
        p.trade.fPrice = 20.0f + ((nFirst + i) % 40) * 0.05f;
        p.trade.wSaleCondition = 8;
        out.append(reinterpret_cast<const char*>(&p), sizeof p);
    }
    return out;
}

// Takes the vector by value, so sorting leaves the caller's order alone. The 15 samples (3 rounds
// of 5 messages) give v[7], the middle one; an even count would give the upper of the two middle
// values.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main() {
    WtRegisterClasses(GetModuleHandleA(nullptr));
    vwInitViews(GetModuleHandleA(nullptr));
    StartFeedClient();
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    // The stub answers 1 without sending anything, so the only prints are those the bench hands to
    // HandleTimeSalesMessage itself.
    g_Host.pfnSendFeedRequest = [](const void*) { return 1; };
    HWND hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("BENCH"));
    if (!hWnd) {
        printf("tsales_bench: no window\n");
        return 1;
    }
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, IDC_TS_TABLE));
    // Fill the table.
    for (int n = 0; n < TS_TABLE_ROWS; n += kBlock) {
        std::string a = Answer(hWnd, kBlock, n);
        HandleTimeSalesMessage(a.data(), static_cast<int>(a.size()));
    }
    printf("tsales_bench: the live table holds %d rows\n", WtGet(t, WT_ROW_COUNT, 0, nullptr));
    std::vector<std::string> answers;
    // Built before any clock starts, so the cost of encoding the messages stays out of the window
    // figure.
    for (int r = 0; r < 5; ++r) answers.push_back(Answer(hWnd, kBlock, r * kBlock));

    // The same rows, prebuilt.
    std::vector<tdTimeSalesRow> rows;
    {
        tdViewParamsRec p = {};
        TimeSalesParam(&p, TSP_SHOW_TRADES) = 1;
        // Declared outside the loop so that one row state passes through all 1,000 calls in order.
        TimeSalesRowState st;
        for (int i = 0; i < kBlock; ++i) {
            tdFeedEvent e = {};
            e.nState = 8;
            lstrcpynA(e.szSymbol, "BENCH", sizeof e.szSymbol);
            e.nSize = 100 + i;
            e.fPrice = 20.0f + (i % 40) * 0.05f;
            TimeSalesRowResult out;
            BuildTimeSalesRow(e, nullptr, 0, &p, "", &st, &out);
            rows.push_back(out.row);
        }
    }
    double bestWindow = 1e9, bestRows = 1e9, bestDecode = 1e9;
    std::vector<double> perPrint;
    for (int r = 0; r < kRounds; ++r) {
        double t0 = BenchNow();
        for (const std::string& a : answers) {
            double m0 = BenchNow();
            HandleTimeSalesMessage(a.data(), static_cast<int>(a.size()));
            perPrint.push_back((BenchNow() - m0) / kBlock);
        }
        // The fastest of the rounds is kept, which drops rounds slowed by other work on the
        // machine; the 1e9 start value gives way to the first real time.
        bestWindow = std::min(bestWindow, BenchNow() - t0);
        t0 = BenchNow();
        for (int k = 0; k < 5; ++k)
            for (tdTimeSalesRow& row : rows) {
                // The delete goes before the insert, so the count is back at TS_TABLE_ROWS after
                // each row and the table stays full for the whole pass.
                if (WtGet(t, WT_ROW_COUNT, 0, nullptr) >= TS_TABLE_ROWS) WtDo(t, WT_ROW_DELETEAT, TS_TABLE_ROWS - 1, nullptr);
                int n = WtDo(t, WT_ROW_INSERT, -3, &row);
                WtSet(t, WT_ROW_COLOR, n, 1, 0);
            }
        bestRows = std::min(bestRows, BenchNow() - t0);
        // One message of 5,000 prints with no window to take them.
        std::string big = Answer(nullptr, 5000, 0);
        // Restarted after the big message is built, so only its handling is timed.
        t0 = BenchNow();
        HandleTimeSalesMessage(big.data(), static_cast<int>(big.size()));
        bestDecode = std::min(bestDecode, BenchNow() - t0);
    }
    int nPrints = 5 * kBlock;
    printf("tsales_bench: %d prints into the full window: %.0f prints/s (%.2f us median per print in its message)\n",
           nPrints, nPrints / bestWindow, Median(perPrint) * 1e6);
    printf("tsales_bench: %d prebuilt rows inserted with the delete at 4095: %.0f rows/s\n", nPrints, nPrints / bestRows);
    printf("tsales_bench: ratio window / prebuilt rows: %.2f\n", bestWindow / bestRows);
    printf("tsales_bench: one message of 5,000 prints, no window: %.2f ms\n", bestDecode * 1e3);
    DestroyWindow(hWnd);
    return 0;
}
