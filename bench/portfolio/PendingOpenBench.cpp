// Opening the Pending Orders page over 5,000 stored working orders: the page's subscription
// replays every stored order into its table (rows built, inserted on top, each re-subscribed
// alone and priced by its symbol), beside plain WT_ROW_INSERT of the same 5,000 rows into
// another table and WT_ROW_WRITE of each, in the same run, as ratios.
//
// Run: wine build/bin/pending_bench.exe
#include "../BenchStoreSession.h"
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"

namespace {

// Every loop count and the exit code rest on this number; the replay must give one row for each
// stored order.
const int kOrders = 5000;

// Builds one WinTbl child and loads its columns, returning null if either step fails. The page's
// table and the plain one both come from here, so they share size, columns and control id. The
// parent window owns the child and destroys it with itself, which is why main destroys only the
// two parents.
HWND MakeTable(HWND hParent)
{
    HWND h = CreateWindowExA(0, "WinTbl", "PendingDataTbl", WS_CHILD, 0, 0, 600, 400, hParent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(PENDING_TABLE_ID)), GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = WtFromWindow(h);
    if (!t) {
        printf("no table window (%lu)\n", GetLastError());
        return nullptr;
    }
    if (WtLoadConfigResource(t, "PendingDataTbl") < 0) return nullptr;
    return h;
}

} // namespace

int main()
{
    if (!BeginStoreBench("kd_pending_bench"))
        return 1;
    if (!QBuf && InitSymbolTable() < 0) return 1;
    WtRegisterClasses(GetModuleHandleA(nullptr));
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    g_Kdf.ResetKdfStore(10);
    const char* pszAccount = nullptr;
    const char* pszAction = nullptr;
    for (int i = 0; i < kOrders; ++i) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        snprintf(o.szOrderNo, sizeof o.szOrderNo, "20261219-%06d", i + 1);
        // Id 0 with szOrderNo filled in asks by order number; the positive id that comes back is
        // the one WriteOrderRec needs below. The number must therefore be set before this call.
        int nId = g_Kdf.GetOrderRec(0, &o);
        if (nId <= 0) return 1;
        // Both strings are added to the store on the first pass only, and every order then shares
        // the two pointers.
        if (!pszAccount) g_Kdf.AddString(IDF_P_ACCOUNT, "ACC1", &pszAccount);
        if (!pszAction) g_Kdf.AddString(IDF_P_ACTION, "BUY", &pszAction);
        o.pszAccount = pszAccount;
        o.pszAction = pszAction;
        o.nAction = 1;
        o.nType = 2;
        // Prices step by a cent and repeat every 100 orders: order 250 gets 10.50.
        o.fPrice = 10.0f + (float)(i % 100) / 100;
        o.nShares = o.anTrade244[0] = 100 + i;
        char szSymbol[20];
        // 50 symbols over 5,000 orders, so 100 orders share each symbol's quote.
        snprintf(szSymbol, sizeof szSymbol, "SYM%d", i % 50);
        o.nSymbolIndex = SubscribeSymbol(szSymbol);
        g_Kdf.WriteOrderRec(nId, &o);
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdPendingBench";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("KdPendingBench", "Pending Orders", WS_OVERLAPPED, 0, 0, 600, 400, nullptr, nullptr,
                              wc.hInstance, nullptr);
    HWND hPlainWnd = CreateWindowA("KdPendingBench", "Plain", WS_OVERLAPPED, 0, 0, 600, 400, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    HWND hPage = MakeTable(hWnd), hPlain = MakeTable(hPlainWnd);
    if (!hPage || !hPlain) {
        printf("the table configuration PendingDataTbl is missing\n");
        return 1;
    }
    tdWinTableRec* tPage = WtFromWindow(hPage);
    tdWinTableRec* tPlain = WtFromWindow(hPlain);

    // The page's opening: its subscription replays the store.
    double t0 = BenchNow();
    // The rows are already in the table when this returns, so the clock around the one call covers
    // the whole replay and the count can be read straight after it.
    g_Kdf.InsertTask(1, 0, EQ_PendingSvcTask, hWnd, static_cast<int>(reinterpret_cast<intptr_t>(tPage)), -1, true);
    const double dOpen = BenchNow() - t0;
    const int nRows = WtGet(tPage, WT_ROW_COUNT, 0, nullptr);

    // The same rows inserted plainly, then each written once.
    std::vector<PENDINGREC1> rows(nRows);
    // The copy is made before the clock starts, so the insert figure holds no reading time.
    for (int i = 0; i < nRows; ++i) WtDo(tPage, WT_ROW_READAT, i, &rows[i]);
    t0 = BenchNow();
    for (const PENDINGREC1& r : rows) WtDo(tPlain, WT_ROW_INSERT, -3, const_cast<PENDINGREC1*>(&r));
    const double dInsert = BenchNow() - t0;
    t0 = BenchNow();
    for (int i = 0; i < nRows; ++i) WtDo(tPlain, WT_ROW_WRITE, i, &rows[i]);
    const double dWrite = BenchNow() - t0;

    printf("opening Pending over %d stored orders: %d rows in %.1f ms (%.2f us a row)\n", kOrders, nRows, dOpen * 1e3,
           nRows ? dOpen * 1e6 / nRows : 0.0);
    printf("plain WT_ROW_INSERT of the rows: %.1f ms; WT_ROW_WRITE of each: %.1f ms\n", dInsert * 1e3, dWrite * 1e3);
    // The second ratio sets the opening against both plain costs, as a replayed row is inserted
    // and then priced. With 60 ms to open, 20 to insert and 10 to write, the two figures are 3.0
    // and 2.0.
    printf("ratio open / insert: %.1f; open / (insert + write): %.1f\n", dInsert > 0 ? dOpen / dInsert : 0.0,
           dInsert + dWrite > 0 ? dOpen / (dInsert + dWrite) : 0.0);
    // The subscription goes before its owner window, so no task is left pointing at a destroyed
    // table.
    g_Kdf.DeleteOwnerTasks(hWnd);
    DestroyWindow(hWnd);
    DestroyWindow(hPlainWnd);
    // A row count other than 5,000 fails the run, though the figures are still printed.
    return nRows == kOrders ? 0 : 1;
}
