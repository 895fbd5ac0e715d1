// The position rows' price work: UpdateOpenPositionRow on 500 Open Positions rows of the
// Portfolio window (one quote of their symbols), beside plain WT_ROW_READ and WT_ROW_WRITE of the
// same 500 rows; and BuildAggRec merging 2,000 executions (40 symbols, two sides) into the Order
// Summary table, beside a plain WT_ROW_READ and WT_ROW_WRITE of a row for each execution. One
// run; the figures are ratios to the plain table calls.
//
// Run: wine build/bin/position_rows_bench.exe
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/LinkNeighbours.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PositionPages.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

// 2,000 executions over 40 symbols give 50 to each symbol.
const int kOpenRows = 500, kExecutions = 2000, kSymbols = 40;

// Returns the seconds taken by nTimes read and write pairs, going round the first nRows rows: with
// 40 rows, pass 40 is back on row 0. nRows must be above zero because it is a divisor, and cbRow
// must be the table's real row size.
double PlainReadWrite(tdWinTableRec* t, int nRows, int nTimes, size_t cbRow)
{
    char buf[512];
    // A row too large for the buffer yields 0, which the callers print as a ratio of 0.0.
    if (cbRow > sizeof buf) return 0;
    double t0 = BenchNow();
    for (int i = 0; i < nTimes; ++i) {
        const int nRow = i % nRows;
        WtDo(t, WT_ROW_READ, nRow, buf);
        // XOR with 0 leaves the byte as it was, so each row is written back unchanged.
        buf[cbRow - 1] ^= 0;
        WtDo(t, WT_ROW_WRITE, nRow, buf);
    }
    return BenchNow() - t0;
}

} // namespace

int main()
{
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    strcat(szDir, "kd_position_rows_bench");
    CreateDirectoryA(szDir, nullptr);
    SetCurrentDirectoryA(szDir);
    SetEventLogBatch(true);
    if (!QBuf && InitSymbolTable() < 0) {
        printf("the symbol table does not answer\n");
        return 1;
    }
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    g_Host.hInstance = hInst;
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    HWND hWnd = OpenPortfolioWindow(nullptr);
    // A null window leaves both table pointers null, so the single check below also covers a
    // failed open.
    tdWinTableRec* pOpen = hWnd ? WtFromWindow(FindPageTable(hWnd, PORT_TABLE_OPEN_POSITIONS)) : nullptr;
    tdWinTableRec* pSummary = hWnd ? WtFromWindow(FindPageTable(hWnd, PORT_TABLE_ORDER_SUMMARY)) : nullptr;
    if (!pOpen || !pSummary) {
        printf("the Portfolio window's tables are missing\n");
        return 1;
    }
    char szSymbol[16] = "QQQ";
    const int nSym = SubscribeSymbol(szSymbol);
    // The quote is in place before the clock starts; the timed loop only applies it to the rows.
    QBuf[nSym].fLast = 101.25f;
    QBuf[nSym].fPrev = 100.0f;
    for (int n = 0; n < kOpenRows; ++n) {
        OPENREC r = {};
        strcpy(r.Symbol, "QQQ");
        // The three account types take turns, and Position runs from 100 to 599, above the 50 day
        // shares in every row.
        strcpy(r.AccType, n % 3 == 0 ? "Marg-DY" : n % 3 == 1 ? "Marg-OV" : "Marg-CB");
        r.Position = 100 + n;
        r.DayShares = 50;
        r.DayEntryPrice = 99.5f;
        r.fCostPrice = 99.0f;
        r.PMultiplier = 1;
        WtDo(pOpen, WT_ROW_ADD, -1, &r);
    }
    // The update takes the table's window handle as an integer, not the record pointer that WtDo
    // uses.
    const intptr_t hOpen = reinterpret_cast<intptr_t>(pOpen->hwnd);
    double t0 = BenchNow();
    for (int n = 0; n < kOpenRows; ++n) UpdateOpenPositionRow(hOpen, 0, n, nSym);
    const double dUpdate = BenchNow() - t0;
    const double dPlainOpen = PlainReadWrite(pOpen, kOpenRows, kOpenRows, sizeof(OPENREC));

    // One record serves every execution; only its symbol and side change in the loop.
    DETAILREC d = {};
    strcpy(d.Account, "ACC1");
    strcpy(d.User, "USER1");
    strcpy(d.szExePrice, "20.5");
    d.LastShares = 100;
    // Subscribing here keeps the cost of first-time symbols out of the merge timing.
    for (int k = 0; k < kSymbols; ++k) {
        snprintf(szSymbol, sizeof szSymbol, "SYM%d", k);
        SubscribeSymbol(szSymbol);
    }
    t0 = BenchNow();
    for (int n = 0; n < kExecutions; ++n) {
        snprintf(d.szSymbol, sizeof d.szSymbol, "SYM%d", n % kSymbols);
        // 40 is even, so side follows symbol: execution 41 is SYM1 and a SELL, as is every other
        // SYM1 execution. Formatting these two fields counts towards the measured time.
        strcpy(d.szAction, n % 2 ? "SELL" : "BUY");
        BuildAggRec(hWnd, 0, &d);
    }
    const double dAgg = BenchNow() - t0;
    const int nSummaryRows = WtGet(pSummary, WT_ROW_COUNT, 0, nullptr);
    // The merge decides the row count, so it is read back from the table; the fallback to 1 avoids
    // a division by zero when the table is empty.
    const double dPlainAgg = PlainReadWrite(pSummary, nSummaryRows > 0 ? nSummaryRows : 1, kExecutions, sizeof(AGGREC));

    printf("UpdateOpenPositionRow on %d rows: %.2f ms (%.2f us a row)\n", kOpenRows, dUpdate * 1e3, dUpdate * 1e6 / kOpenRows);
    printf("plain WT_ROW_READ + WT_ROW_WRITE of the %d rows: %.2f ms; ratio %.1f\n", kOpenRows, dPlainOpen * 1e3,
           dPlainOpen > 0 ? dUpdate / dPlainOpen : 0.0);
    printf("BuildAggRec of %d executions into %d rows: %.2f ms (%.2f us an execution)\n", kExecutions, nSummaryRows,
           dAgg * 1e3, dAgg * 1e6 / kExecutions);
    printf("plain WT_ROW_READ + WT_ROW_WRITE of a row for each: %.2f ms; ratio %.1f\n", dPlainAgg * 1e3,
           dPlainAgg > 0 ? dAgg / dPlainAgg : 0.0);
    DestroyWindow(hWnd);
    return 0;
}
