// The Option Analysis window's pricing pass (RecalcOptionTables, both sides, every row) on 1,000
// strikes (2,000 options) with only the underlying moving between passes, as the periodic pricing
// meets it, beside a plain closed-form loop over the same options in the same run. Prints the
// time per option and the ratio.
//
// Run: tools/bench option_tables_bench
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "BenchClock.h"
#include "BenchFeedTab.h"
#include "PlainOption.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "options/OptionAnalysis.h"
#include "options/OptionRows.h"
#include "orders/OrderTickets.h"
#include "toolkit/MsgBox.h"

// Takes the feed's outgoing messages, drops them and answers 1.
static int NoSend(const void*, int) { return 1; }

// Fills the window's call, put and strike tables, times the repricing, then times the plain loop
// over inputs read back from the same rows. A failed set-up step returns 1 before anything is
// measured.
int main()
{
    const int nStrikes = 1000;
    const int nPasses = BenchScale(20, 1);
    WriteBenchFeedTab("kdoptiontablesbench", false);
    CspInit(NoSend);
    g_bStressMode = true;   // the order entry pane's missing profile is logged, not asked about
    char szUnder[8] = "IBM";
    int u = SubscribeSymbol(szUnder);
    // The result is used as an index into QBuf; zero or less counts as a failure.
    if (u <= 0) {
        printf("option tables benchmark: no underlying\n");
        return 1;
    }
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    RegisterOrderEntryPaneClass(hInst);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = hInst;
    wc.lpszClassName = "KdOptionBenchHost";
    RegisterClassA(&wc);
    // A bare parent for the page, created without WS_VISIBLE.
    HWND hHost = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 840, 420, nullptr, nullptr, hInst,
                                 nullptr);
    HWND hDlg = AttachOptionAnalysisPage(hHost, "IBM");
    if (!hDlg) {
        printf("option tables benchmark: no window\n");
        return 1;
    }
    tdWinTableRec* calls = OptionAnalysisTable(hDlg, 0);
    tdWinTableRec* puts = OptionAnalysisTable(hDlg, 1);
    tdWinTableRec* strikes = OptionAnalysisTable(hDlg, 2);
    // Strikes run from 50 to 149 and then repeat with the next expiration. Row i = 250 has strike
    // 100, date 20270115 + 200 = 20270315 and 7 + 40 = 47 days. The last block, at 20271015, still
    // has a valid month.
    for (int i = 0; i < nStrikes; i++) {
        tdStrikeRow k;
        memset(&k, 0, sizeof k);
        k.Strike = 50.0f + (i % 100);
        k.lExpDate = 20270115 + (i / 100) * 100;
        k.fVolatility = 25;
        for (int nSide : {OPTION_ROW_CALL, OPTION_ROW_PUT}) {
            char sz[16];
            snprintf(sz, sizeof sz, "OPT%04d%c", i, nSide == OPTION_ROW_CALL ? 'C' : 'P');
            int n = SubscribeSymbol(sz);
            if (n <= 0) return 1;
            QBuf[n].fBid = 4.9f, QBuf[n].fAsk = 5.1f, QBuf[n].fLast = 5;
            tdOptionRow r;
            memset(&r, 0, sizeof r);
            snprintf(r.szSymbol, sizeof r.szSymbol, "%s", sz);
            // Strike and time are stored twice, in the row and in its model inputs, and the two
            // copies must agree.
            r.Strike = r.Opm.Current.Strike = k.Strike;
            r.lExpDate = k.lExpDate;
            r.lExpiry = r.Opm.Current.Time = 7 + (i / 100) * 20;
            r.Opm.Current.Rate = 0.04f;
            r.Opm.Current.Volatility = 25;
            r.fBid = 4.9f, r.fAsk = 5.1f, r.fLast = 5;
            // Ties the row to its option's quote in QBuf, which was given the same bid, ask and
            // last above.
            r.iTmp = n;
            r.nSide = nSide;
            WtDo(nSide == OPTION_ROW_CALL ? calls : puts, WT_ROW_ADD, -1, &r);
        }
        WtDo(strikes, WT_ROW_ADD, -1, &k);
    }
    tdQBufRec& q = QBuf[u];
    q.fLast = 100, q.fBid = 99.95f, q.fAsk = 100.05f, q.fPrev = 99;
    NotifyRecordSubscribers(u);
    // A first pass outside the timing, so the timed passes start from rows that have already been
    // priced at this underlying.
    RecalcOptionTables(hDlg, 3, -1);
    double t0 = BenchNow();
    for (int p = 0; p < nPasses; p++) {
        // The first pass takes the last price from 100 to 99.95 and the second brings it back, so
        // a pass never meets the price of the one before and the price does not drift away.
        q.fLast += (p & 1) ? 0.05f : -0.05f;
        NotifyRecordSubscribers(u);
        RecalcOptionTables(hDlg, 3, -1);
    }
    // Divided by two options a strike, a call and a put, to give seconds per option.
    const double dTables = (BenchNow() - t0) / ((double)nPasses * 2 * nStrikes);
    std::vector<tdOptionInputs> ins;
    // Calls go in first and puts after them; the plain loop below depends on this order to tell
    // the sides apart.
    for (int nSide = 0; nSide < 2; nSide++)
        for (int i = 0; i < nStrikes; i++) {
            tdOptionRow r;
            // Read after the pricing passes, not taken from the values loaded above: those have an
            // Underlying of zero, and the plain formula takes the logarithm of Underlying over
            // Strike.
            WtDo(nSide ? puts : calls, WT_ROW_READ, i, &r);
            ins.push_back(r.Opm.Current);
        }
    // The sum is printed as the checksum, which keeps the compiler from dropping the loop.
    double sink = 0;
    t0 = BenchNow();
    for (int p = 0; p < nPasses; p++)
        for (size_t i = 0; i < ins.size(); i++) {
            ins[i].Underlying += (p & 1) ? 0.05f : -0.05f;
            // With 1,000 strikes, index 999 is the last call and index 1000 the first put.
            sink += PlainOptionValue(ins[i], i >= (size_t)nStrikes);
        }
    const double dPlain = (BenchNow() - t0) / ((double)nPasses * ins.size());
    printf("%d strikes, %d options, %d passes (checksum %.3f)\n", nStrikes, 2 * nStrikes, nPasses, sink);
    printf("RecalcOptionTables, only the underlying moved: %.3f us an option; ratio to the plain loop %.2f\n",
           dTables * 1e6, dPlain > 0 ? dTables / dPlain : 0.0);
    printf("plain closed form (value, delta, vega): %.3f us an option\n", dPlain * 1e6);
    DestroyWindow(hHost);
    return 0;
}
