// The tabbed pages' export over a full day: the Orders page of a Portfolio window holding 5,000
// rows written to "<date><time>Ex.csv" by ExportPortfolioPages, beside fprintf of the same cell
// texts into a file. One run; the figure is the ratio to the plain fprintf.
//
// Run: wine build/bin/portfolio_export_bench.exe
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

const int kOrders = 5000;

void FixedClock(SYSTEMTIME* t)
{
    memset(t, 0, sizeof *t);
    t->wYear = 2026;
    t->wMonth = 12;
    t->wDay = 19;
    t->wHour = 16;
}

} // namespace

int main()
{
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    strcat(szDir, "kd_portfolio_export_bench");
    CreateDirectoryA(szDir, nullptr);
    SetCurrentDirectoryA(szDir);
    SetEventLogBatch(true);
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    g_Host.hInstance = hInst;
    SetPortfolioExportClock(FixedClock);

    // A window with the Orders page's table (control 6527) as its only tabbed page.
    HWND hWnd = CreateWindowExA(0, "STATIC", "Portfolio", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, hInst, nullptr);
    HWND hTable = CreateWindowExA(0, "WinTbl", "OrdersWinTbl", WS_CHILD, 0, 0, 624, 473, hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(6527)), hInst, nullptr);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || WtLoadConfigResource(t, "OrdersWinTbl") < 0) {
        printf("the Orders table could not be made\n");
        return 1;
    }
    for (PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        d->pageFlags = d->index == PORT_PAGE_ORDERS ? d->pageFlags | PPF_TAB_INSERTED : d->pageFlags & ~PPF_TAB_INSERTED;
    for (int n = 0; n < kOrders; ++n) {
        ORDERSREC1 r;
        memset(&r, 0, sizeof r);
        snprintf(r.Common.szOrderNo, sizeof r.Common.szOrderNo, "20261219-%06d", n + 1);
        r.Common.fBid = 20.25f + n % 7;
        r.Common.fAsk = 20.5f + n % 7;
        WtDo(t, WT_ROW_ADD, -1, &r);
    }

    // The cell texts, then the same texts through fprintf.
    std::vector<std::string> lines;
    int nCols = WtGetColumnAttr(t, WT_COL_COUNT, 0, nullptr);
    for (int n = 0; n < kOrders; ++n) {
        std::string line;
        for (int c = 0; c < nCols; ++c) {
            char sz[1100] = "";
            tdWtCellPos pos = {0, n, c};
            WtGetCellText(t, &pos, sz);
            line += sz;
            line += ", ";
        }
        lines.push_back(line);
    }
    double t0 = BenchNow();
    FILE* fp = fopen("plain.csv", "w");
    for (const std::string& s : lines) fprintf(fp, "%s\n", s.c_str());
    fclose(fp);
    double dPlain = BenchNow() - t0;

    char szName[MAX_PATH] = "";
    t0 = BenchNow();
    int nDone = ExportPortfolioPages(hWnd, szName, sizeof szName, false);
    double dExport = BenchNow() - t0;
    if (!nDone) {
        printf("the export file could not be written\n");
        return 1;
    }
    printf("ExportPortfolioPages of %d Orders rows: %.1f ms (%.2f us a row)\n", kOrders, dExport * 1e3,
           dExport * 1e6 / kOrders);
    printf("fprintf of the same %d lines of cell texts: %.1f ms; ratio %.1f\n", kOrders, dPlain * 1e3,
           dPlain > 0 ? dExport / dPlain : 0.0);
    DeleteFileA(szName);
    DeleteFileA("plain.csv");
    DestroyWindow(hWnd);
    return 0;
}
