// AppendMessageLogLine into a Message Log that holds 10,000 rows (each new line goes on top),
// beside appending the same rows at the table's end, in the same run (best of three rounds of
// 500 lines each; the table is brought back to 10,000 rows between rounds).
//
// Run: tools/bench msglog_bench
#include "../BenchClock.h"
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "BenchFrame.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "frame/MessageLog.h"
#include "links/LinkNeighbours.h"

namespace {

const int kRows = 10000;
const int kLines = 500;
const int kRounds = 3;

// The 10,000 rows the log holds before each measured part (added at the end: set-up only).
void Fill(HWND hLog, tdWinTableRec* t) {
    SendMessageA(hLog, UM_MSGLOG_EMPTY, 0, 0);
    MessageLogRow row;
    for (int i = 0; i < kRows; ++i) {
        memset(&row, 0, sizeof row);
        strcpy(row.szTime, "09:30:00");
        snprintf(row.szText, sizeof row.szText, "Desk: order %d accepted (IBM 100)", i);
        WtAddRow(t, 0, &row, WT_POS_END);
    }
}

double TopLines(HWND hLog, tdWinTableRec* t) {
    Fill(hLog, t);
    char sz[64];
    double t0 = BenchNow();
    for (int i = 0; i < kLines; ++i) {
        snprintf(sz, sizeof sz, "ALERT [PRICE] : (IBM) line %d", i);
        AppendMessageLogLine(sz, 3);
    }
    return BenchNow() - t0;
}

double EndRows(HWND hLog, tdWinTableRec* t) {
    Fill(hLog, t);
    MessageLogRow row;
    double t0 = BenchNow();
    for (int i = 0; i < kLines; ++i) {
        memset(&row, 0, sizeof row);
        strcpy(row.szTime, "12:00:00");
        snprintf(row.szText, sizeof row.szText, "ALERT [PRICE] : (IBM) line %d", i);
        int n = WtAddRow(t, 0, &row, WT_POS_END);
        if (tdWtRowStateRec* rs = WtGetRowState(t, WtGetPane(t, 0), n)) rs->colorIndex = 3;
    }
    return BenchNow() - t0;
}

} // namespace

int main() {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    if (!MakeBenchFrame(hInst) || !WtRegisterClasses(hInst)) {
        printf("msglog_bench: no frame\n");
        return 1;
    }
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    InstallMessageLogOpener();
    HWND hLog = OpenMessageLog(g_hMDIClient);
    tdWinTableRec* t = hLog ? WtFromWindow(GetDlgItem(hLog, 9778)) : nullptr;
    if (!t) {
        printf("msglog_bench: no Message Log\n");
        return 1;
    }
    // The row store grows in large steps, so that the set-up's 10,000 rows are not what is timed.
    WtSet(t, WT_ROW_GROWSTEP, 0, 2048, 0);
    printf("msglog_bench: Message Log open\n");
    fflush(stdout);
    double bestTop = 1e9, bestEnd = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        double a = TopLines(hLog, t), b = EndRows(hLog, t);
        printf("  round %d: %.3f s on top, %.3f s at the end\n", r + 1, a, b);
        fflush(stdout);
        if (a < bestTop) bestTop = a;
        if (b < bestEnd) bestEnd = b;
    }
    printf("msglog_bench: %d lines into a Message Log of %d rows\n", kLines, kRows);
    printf("  AppendMessageLogLine (top):  %.3f ms per line\n", bestTop * 1000.0 / kLines);
    printf("  rows added at the end:       %.3f ms per row\n", bestEnd * 1000.0 / kLines);
    printf("  ratio: %.2f\n", bestEnd > 0 ? bestTop / bestEnd : 0.0);
    DestroyWindow(g_hFrameWnd);
    return 0;
}
