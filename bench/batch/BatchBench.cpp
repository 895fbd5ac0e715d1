// The batch order table over 500 quoted rows (500 symbols "BAT000" ... on the route ARCA, half
// of them limit orders without a price): MarkBatchRows over every row and UpdateBatchSummary,
// each run kRounds times with the quotes moved between runs; beside them, in the same run, the
// table's own WT_ROW_READ and WT_ROW_WRITE of each row, as ratios. Then the batch file of 1,000
// such rows saved and loaded beside the C library's writing and reading of the same lines, and
// 1,000 order forms through the paced queue beside copying them.
//
// Run: tools/bench batch_bench
#include "../BenchClock.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/Batch.h"
#include "batch/BatchEntry.h"
#include "batch/BatchFiles.h"
#include "batch/BatchOrder.h"
#include "batch/BatchSend.h"
#include "orders/TradeRecords.h"
#include "feed/Feed.h"
#include "links/Routes.h"

namespace {

const int kRows = 500, kRounds = 20;

} // namespace

int main()
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    if (InitSymbolTable() != 0) {
        printf("no symbol table\n");
        return 1;
    }
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    tdRouteEntry& e = g_aRoutes[0];
    strcpy(e.szName, "ARCA");
    strcpy(e.aszOrderTypes[0], "LMT");
    strcpy(e.aszOrderTypes[1], "MKT");
    strcpy(e.aszExpirations[0], "Day");
    e.anExpirationMasks[0] = -1;
    strcpy(e.aszVolumeTypes[0], "Part");
    e.anVolumeTypeMasks[0] = -1;
    HWND hWnd = CreateWindowExA(0, "STATIC", "Batch Order", WS_POPUP, 0, 0, 900, 500, nullptr, nullptr, hInst, nullptr);
    HWND hSummary = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 200, 30, hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(8342)), hInst, nullptr);
    HWND hTable = CreateWindowExA(0, "WinTbl", "BatchOrderWinTbl", WS_CHILD, 0, 40, 900, 400, hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(8814)), hInst, nullptr);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!hSummary || !t || WtLoadConfigResource(t, "BatchOrderWinTbl") < 0) {
        printf("no table\n");
        return 1;
    }
    std::vector<int> symbols;
    for (int i = 0; i < kRows; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "BAT%03d", i);
        const int n = AddSymbol(sz, 0);
        if (!IsSymbolIndex(n)) {
            printf("no symbol %s\n", sz);
            return 1;
        }
        strcpy(QBuf[n].szSymbol, sz);
        QBuf[n].uiFormat = 0x200;
        QBuf[n].fLast = QBuf[n].fPrev = 20.0f;
        QBuf[n].fBid = 19.99f;
        QBuf[n].fAsk = 20.01f;
        symbols.push_back(n);
        BatchRow r;
        InitBatchRow(&r, true);
        snprintf(r.szSymbol, sizeof r.szSymbol, "%s", sz);
        snprintf(r.szAction, sizeof r.szAction, i % 3 ? "Buy" : "Sell");
        snprintf(r.szType, sizeof r.szType, i % 2 ? "LMT" : "MKT");
        snprintf(r.szTif, sizeof r.szTif, "Day");
        snprintf(r.szFill, sizeof r.szFill, "Part");
        snprintf(r.szAccountType, sizeof r.szAccountType, "Margin");
        WtAddRow(t, 0, &r, WT_POS_END);
    }
    std::vector<BatchRow> rows(kRows);
    double dMark = 0, dSummary = 0, dRead = 0, dWrite = 0;
    double dCost = 0;
    for (int k = 0; k < kRounds; ++k) {
        for (int n : symbols) {
            QBuf[n].fLast = 20.0f + 0.01f * (float)(k + 1);
            QBuf[n].fBid = QBuf[n].fLast - 0.01f;
            QBuf[n].fAsk = QBuf[n].fLast + 0.01f;
        }
        double t0 = BenchNow();
        MarkBatchRows(t, false, -1);
        dMark += BenchNow() - t0;
        t0 = BenchNow();
        dCost = UpdateBatchSummary(hWnd);
        dSummary += BenchNow() - t0;
        t0 = BenchNow();
        for (int i = 0; i < kRows; ++i) WtDo(t, WT_ROW_READ, i, &rows[(size_t)i]);
        dRead += BenchNow() - t0;
        t0 = BenchNow();
        for (int i = 0; i < kRows; ++i) WtDo(t, WT_ROW_WRITE, i, &rows[(size_t)i]);
        dWrite += BenchNow() - t0;
    }
    const int nRuns = kRows * kRounds;
    printf("MarkBatchRows: %d rows x %d in %.1f ms (%.2f us a row)\n", kRows, kRounds, dMark * 1e3, dMark * 1e6 / nRuns);
    printf("UpdateBatchSummary: %d rows x %d in %.1f ms (%.2f us a row), cost %.2f\n", kRows, kRounds, dSummary * 1e3,
           dSummary * 1e6 / nRuns, dCost);
    printf("WT_ROW_READ of the same rows: %.1f ms; MarkBatchRows ratio %.2f\n", dRead * 1e3, dRead > 0 ? dMark / dRead : 0);
    printf("WT_ROW_WRITE of the same rows: %.1f ms; UpdateBatchSummary ratio %.2f\n", dWrite * 1e3,
           dWrite > 0 ? dSummary / dWrite : 0);

    // The batch file of the same rows, twice over (1,000 rows): SaveBatchLayout and
    // LoadBatchLayout beside writing and reading the same lines with the C library.
    for (int i = 0; i < kRows; ++i) {
        WtDo(t, WT_ROW_READ, i, &rows[(size_t)i]);
        WtAddRow(t, 0, &rows[(size_t)i], WT_POS_END);
    }
    const int nFileRows = BatchRowCount(t);
    const std::string text = BuildBatchFileText(t);
    double dSave = 0, dLoad = 0, dFputs = 0, dFgets = 0;
    const int kFileRounds = 5;
    for (int k = 0; k < kFileRounds; ++k) {
        double t0 = BenchNow();
        SaveBatchLayout(hWnd, "BENCH.bch");
        dSave += BenchNow() - t0;
        t0 = BenchNow();
        LoadBatchTable(t, nullptr, "BENCH.bch", true, true);
        dLoad += BenchNow() - t0;
        t0 = BenchNow();
        if (FILE* f = fopen("PLAIN.txt", "w")) {
            fputs(text.c_str(), f);
            fclose(f);
        }
        dFputs += BenchNow() - t0;
        t0 = BenchNow();
        if (FILE* f = fopen("PLAIN.txt", "r")) {
            char line[1100];
            size_t n = 0;
            while (fgets(line, sizeof line, f)) n += strlen(line);
            fclose(f);
        }
        dFgets += BenchNow() - t0;
    }
    printf("SaveBatchLayout: %d rows x %d in %.1f ms; beside fputs of the same text %.1f ms, ratio %.2f\n", nFileRows,
           kFileRounds, dSave * 1e3, dFputs * 1e3, dFputs > 0 ? dSave / dFputs : 0);
    printf("LoadBatchLayout: %d rows x %d in %.1f ms (%d rows back); beside fgets of the same lines %.1f ms, ratio %.2f\n",
           nFileRows, kFileRounds, dLoad * 1e3, BatchRowCount(t), dFgets * 1e3, dFgets > 0 ? dLoad / dFgets : 0);
    DeleteFileA("BENCH.bch");
    DeleteFileA("PLAIN.txt");

    // The paced queue: 1,000 forms queued at 50 a tick and drained, beside copying the same
    // forms into an array (the submit itself is left out: it is the order path's).
    SetBatchSubmitter([](tdOrderFormRec*, HWND, uint16_t, int) { return 1; });
    const int kForms = 1000;
    tdOrderFormRec form = {};
    strcpy(form.szSymbol, "BAT001");
    form.nShares = 100;
    g_nBatchPacing = 50;
    double t0 = BenchNow();
    for (int i = 0; i < kForms; ++i) QueueBatchOrder(nullptr, &form, 0, 0);
    while (BatchQueueCount()) SendQueuedBatchOrders();
    double dQueue = BenchNow() - t0;
    std::vector<tdOrderFormRec> copies;
    t0 = BenchNow();
    for (int i = 0; i < kForms; ++i) copies.push_back(form);
    double dCopy = BenchNow() - t0;
    g_nBatchPacing = -1;
    t0 = BenchNow();
    for (int i = 0; i < kForms; ++i) QueueBatchOrder(nullptr, &form, 0, 0);
    double dDirect = BenchNow() - t0;
    printf("QueueBatchOrder paced 50 a tick: %d forms in %.2f ms (%.2f us a form); pacing off %.2f ms; "
           "copying the forms %.2f ms, ratio %.2f\n",
           kForms, dQueue * 1e3, dQueue * 1e6 / kForms, dDirect * 1e3, dCopy * 1e3, dCopy > 0 ? dQueue / dCopy : 0);
    SetBatchSubmitter(nullptr);
    DestroyWindow(hWnd);
    return 0;
}
