// The work-order list over 100,000 work orders (families of four, 2,000 symbols) sorted by
// symbol: one page of the list painted, kRounds times; beside it, in the same run, a plain
// owner-data list view of the same size and columns painting the same texts from an array.
//
// Run: tools/bench workorder_bench
#include "BenchClock.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "Pellworth.h"
#include "WorkOrderWnd.h"

namespace {

const int kPlainList = 7001;

// The plain list: each cell's text from the array, row by row.
struct PlainTexts {
    int nColumns = 0;
    std::vector<std::string> cells; // row-major, one page's rows repeated down the list
    int nPageRows = 1;
} g_plain;

// The list view sends its notifications to its parent, so this host window supplies the cell
// texts. Everything else goes to DefWindowProcA.
LRESULT CALLBACK PlainHostProc(HWND h, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_NOTIFY) {
        NMHDR* p = reinterpret_cast<NMHDR*>(lParam);
        if (p->idFrom == kPlainList && p->code == LVN_GETDISPINFOA) {
            NMLVDISPINFOA* d = reinterpret_cast<NMLVDISPINFOA*>(lParam);
            if (d->item.mask & LVIF_TEXT) {
                // Every list row maps onto the stored page: with 31 stored rows, item 65 shows row
                // 3. nPageRows is at least 1, so the modulo never divides by zero.
                int nRow = d->item.iItem % g_plain.nPageRows;
                const std::string& s = g_plain.cells[(size_t)nRow * g_plain.nColumns + d->item.iSubItem];
                lstrcpynA(d->item.pszText, s.c_str(), d->item.cchTextMax);
            }
            return 0;
        }
    }
    return DefWindowProcA(h, nMsg, wParam, lParam);
}

// Returns the seconds taken by nRounds full repaints. RDW_UPDATENOW makes each RedrawWindow paint
// before it returns; without it the loop would time little more than invalidation. RDW_ALLCHILDREN
// brings the list's header into the measurement.
double PaintRounds(HWND hList, int nRounds)
{
    double t0 = BenchNow();
    for (int i = 0; i < nRounds; ++i)
        RedrawWindow(hList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return BenchNow() - t0;
}

} // namespace

int main()
{
    const int nWorkOrders = BenchScale(100000, 2000), nRounds = BenchScale(50, 3);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    tdDbase *pWork = nullptr, *pOrders = nullptr;
    if (OMS_Startup("DOM1", "USER1", nullptr, nullptr, 8, nullptr, nullptr, &pWork, &pOrders) != 1) {
        printf("no store\n");
        return 1;
    }
    double t0 = BenchNow();
    for (int i = 0; i < nWorkOrders; ++i) {
        tdWorkOrderRec w = {};
        w.nWorkOrderId = i + 1;
        // Ids start at 1, and each group of four has its first order as parent. For i = 5 the id
        // is 6 and the parent 5, the id given at i = 4; for i = 4 the parent is 0.
        w.nParentId = i % 4 ? (i / 4) * 4 + 1 : 0;
        // 7,919 shares no factor with 2,000, so any 2,000 successive orders get 2,000 different
        // symbols in scattered order (i = 1 gives S1919). This leaves the sort real work to do.
        snprintf(w.szSymbol, sizeof w.szSymbol, "S%04d", (i * 7919) % 2000);
        snprintf(w.szAccount, sizeof w.szAccount, "ACC%d", i % 10);
        strcpy(w.szUser, "USER1");
        strcpy(w.szEnterDomain, "DOM1");
        w.nAction = (int8_t)(11 + i % 4);
        w.nTotalShares = 100 * (i % 50 + 1);
        // Every third order is fully executed and the others not at all: i = 6 has 700 of 700
        // shares, i = 7 has 0 of 800.
        w.nExecutedShares = i % 3 ? 0 : w.nTotalShares;
        w.fPrice = (float)(10 + i % 90);
        AddWorkOrder(&w);
    }
    double tLoad = BenchNow() - t0;

    HWND hWnd = PELLW_ShowWin(nullptr, pWork, pOrders);
    if (!hWnd || !g_pWorkOrderWindow) {
        printf("no window\n");
        return 1;
    }
    HWND hList = GetDlgItem(hWnd, 1021);
    // The sort by another index: the Symbol column (index 6).
    t0 = BenchNow();
    g_pWorkOrderWindow->m_workOrderReport.SetActiveColumn(3, true);
    double tSort = BenchNow() - t0;
    RECT rc;
    GetWindowRect(hList, &rc);
    // Turns the list's screen rectangle into client coordinates of its parent, so the plain list
    // can take the same place and size in its own host.
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
    int nPage = ListView_GetCountPerPage(hList);
    HWND hHeader = ListView_GetHeader(hList);
    int nColumns = Header_GetItemCount(hHeader);

    // The same texts in an array, the same columns in a plain list beside it.
    g_plain.nColumns = nColumns;
    // The per-page count covers only fully visible rows, so one more is stored for the row cut off
    // at the bottom edge.
    g_plain.nPageRows = nPage > 0 ? nPage + 1 : 1;
    for (int r = 0; r < g_plain.nPageRows; ++r)
        for (int c = 0; c < nColumns; ++c) {
            char sz[256] = "";
            ListView_GetItemText(hList, r, c, sz, sizeof sz);
            g_plain.cells.push_back(sz);
        }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainHostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WorkOrderBenchHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    // The host has to be visible, since Windows paints nothing for a hidden window and the rounds
    // would then time no drawing.
    HWND hHost = CreateWindowExA(0, wc.lpszClassName, "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1050, 800,
                                 nullptr, nullptr, wc.hInstance, nullptr);
    // With LVS_OWNERDATA the list stores no texts and asks the host for them while it paints, so
    // g_plain must be filled before this point.
    HWND hPlain = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA,
                                  rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hHost,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPlainList)), wc.hInstance, nullptr);
    for (int c = 0; c < nColumns; ++c) {
        char sz[64] = "";
        HDITEMA hi = {};
        hi.mask = HDI_TEXT | HDI_WIDTH;
        hi.pszText = sz;
        hi.cchTextMax = sizeof sz;
        Header_GetItem(hHeader, c, &hi);
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = sz;
        col.cx = hi.cxy;
        ListView_InsertColumn(hPlain, c, &col);
    }
    // The plain list gets the real list's item count, so both have the same number of rows to
    // scroll.
    ListView_SetItemCountEx(hPlain, ListView_GetItemCount(hList), 0);
    SetForegroundWindow(hWnd);

    // A first paint of each, then the rounds, each list alternately.
    PaintRounds(hList, 1);
    PaintRounds(hPlain, 1);
    double tList = 0, tPlain = 0;
    // Taking turns spreads any slow drift of the machine over both totals. Each total covers 5 *
    // nRounds paints, the n used as divisor below.
    for (int i = 0; i < 5; ++i) {
        tList += PaintRounds(hList, nRounds);
        tPlain += PaintRounds(hPlain, nRounds);
    }
    int n = 5 * nRounds;
    printf("workorder_bench: %d work orders (stored in %.2f s, sorted by symbol in %.3f s), %d rows a page, "
           "%d columns\n",
           ListView_GetItemCount(hList), tLoad, tSort, nPage, nColumns);
    printf("  work-order list page: %.3f ms\n", 1000 * tList / n);
    printf("  plain owner-data list page: %.3f ms\n", 1000 * tPlain / n);
    printf("  ratio: %.2f\n", tPlain > 0 ? tList / tPlain : 0.0);
    DestroyWindow(hHost);
    // The window was opened on pWork and pOrders, so it goes before OMS_Shutdown ends the store
    // they came from.
    PELLW_KillWin();
    OMS_Shutdown();
    return 0;
}
