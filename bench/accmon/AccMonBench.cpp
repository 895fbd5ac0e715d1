// The Account Monitor's Open Positions rows: 5,000 position records (50 accounts of 100 symbols,
// one period each) brought into a real table window by UpdateOpenPositionRow, then a quote on each
// row through its quote task FillOpenPositionsRow; beside them, in the same run, the table's own
// WT_ROW_ADD of the same rows into a second table and WT_ROW_WRITE of each row, as ratios.
//
// Run: wine build/bin/accmon_bench.exe
#include "../BenchClock.h"
#include "AccMonBenchSymbols.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "monitor/OpenPositionRows.h"
#include "toolkit/GwTrade.h"

namespace {

const int kAccounts = 50, kSymbols = 100, kRounds = 5;

HWND TableWindow(HWND hParent, int nId, HINSTANCE hInst)
{
    HWND h = CreateWindowExA(0, "WinTbl", "OPENWINTBL", WS_CHILD, 0, 0, 800, 400, hParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), hInst, nullptr);
    tdWinTableRec* t = h ? WtFromWindow(h) : nullptr;
    return t && WtLoadConfigResource(t, "OPENWINTBL") >= 0 ? h : nullptr;
}

} // namespace

int main()
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    if (InitSymbolTable() != 0) {
        printf("no symbol table\n");
        return 1;
    }
    HWND hMonitor = CreateWindowExA(0, "STATIC", "Account Monitor", WS_POPUP, 0, 0, 800, 400, nullptr, nullptr, hInst, nullptr);
    HWND hOpen = TableWindow(hMonitor, ACCMON_OPEN_TABLE, hInst);
    HWND hPlain = TableWindow(hMonitor, 1, hInst);
    if (!hOpen || !hPlain) {
        printf("no table\n");
        return 1;
    }
    const std::vector<int> symbols = MakeAccMonBenchSymbols(kSymbols, false);
    if (symbols.empty())
        return 1;
    std::vector<tdDbPositionRec> positions;
    for (int a = 0; a < kAccounts; ++a) {
        for (int s = 0; s < kSymbols; ++s) {
            tdDbPositionRec p;
            memset(&p, 0, sizeof p);
            strcpy(p.szSymbol, QBuf[symbols[(size_t)s]].szSymbol);
            snprintf(p.szAccount, sizeof p.szAccount, "ACC%02d", a);
            p.nSide = 1;
            p.nDayShares = 100 + s;
            p.dDayPrice = 19.5;
            positions.push_back(p);
        }
    }
    tdWinTableRec* tOpen = WtFromWindow(hOpen);
    tdWinTableRec* tPlain = WtFromWindow(hPlain);

    // The rows made.
    double t0 = BenchNow();
    for (const tdDbPositionRec& p : positions)
        UpdateOpenPositionRow(hMonitor, &p, symbols[(size_t)((&p - positions.data()) % kSymbols)], 0);
    const double dMade = BenchNow() - t0;
    const int nRows = WtGet(tOpen, WT_ROW_COUNT, 0, nullptr);
    std::vector<ACCSUMOPENREC> rows((size_t)nRows);
    for (int i = 0; i < nRows; ++i)
        WtDo(tOpen, WT_ROW_READAT, i, &rows[(size_t)i]);
    t0 = BenchNow();
    for (ACCSUMOPENREC& r : rows)
        WtDo(tPlain, WT_ROW_ADD, -1, &r);
    const double dAdded = BenchNow() - t0;

    // A quote on each row, kRounds times with a new price each time.
    double dQuotes = 0, dWrites = 0;
    for (int k = 0; k < kRounds; ++k) {
        for (int n : symbols) { // every price a row may be valued at moves
            QBuf[n].fLast = 20.0f + 0.01f * (float)(k + 1);
            QBuf[n].fBid = QBuf[n].fLast - 0.01f;
            QBuf[n].fAsk = QBuf[n].fLast + 0.01f;
        }
        t0 = BenchNow();
        for (int i = 0; i < nRows; ++i)
            FillOpenPositionsRow(reinterpret_cast<intptr_t>(hOpen), 0, i, rows[(size_t)i].iSymIdx);
        dQuotes += BenchNow() - t0;
        t0 = BenchNow();
        for (int i = 0; i < nRows; ++i)
            WtDo(tPlain, WT_ROW_WRITE, i, &rows[(size_t)i]);
        dWrites += BenchNow() - t0;
    }
    printf("UpdateOpenPositionRow: %d rows of %d accounts in %.1f ms (%.2f us a row)\n", nRows, kAccounts,
           dMade * 1e3, dMade * 1e6 / (nRows ? nRows : 1));
    printf("WT_ROW_ADD of the same rows: %.1f ms; ratio %.2f\n", dAdded * 1e3, dAdded > 0 ? dMade / dAdded : 0);
    printf("FillOpenPositionsRow: %d quotes in %.1f ms (%.2f us a quote)\n", nRows * kRounds, dQuotes * 1e3,
           dQuotes * 1e6 / (nRows * kRounds != 0 ? nRows * kRounds : 1));
    printf("WT_ROW_WRITE of the same rows: %.1f ms; ratio %.2f\n", dWrites * 1e3, dWrites > 0 ? dQuotes / dWrites : 0);
    DestroyWindow(hMonitor);
    return nRows == kAccounts * kSymbols ? 0 : 1;
}
