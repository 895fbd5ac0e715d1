// The status line's pending-order task over 5,000 store orders (half of them live orders of the
// login account): the general subscription's replay, which subscribes each live order alone and
// counts it, beside the replay of a task that does nothing, in the same run, as a ratio; and the
// batch look-up's walk over the store orders beside a plain read of every order.
//
// Run: wine build/bin/portfolio_tasks_bench.exe
#include "../BenchStoreSession.h"
#include "../BenchClock.h"

#include <stdio.h>
#include <string.h>

#include "feed/Feed.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "portfolio/OrderLookups.h"
#include "toolkit/EventLog.h"

namespace {

const int kOrders = 5000;
const char kAccounts[2][8] = {"ACC1", "ACC2"};

int __cdecl NoTask(KDF_TASK*) { return 0; }

void StoreOrders()
{
    g_Kdf.ResetKdfStore(10);
    for (int i = 0; i < kOrders; ++i) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        snprintf(o.szOrderNo, sizeof o.szOrderNo, "20261219-%06d", i + 1);
        int nId = g_Kdf.GetOrderRec(0, &o);
        o.nOrderId = nId;
        o.nStatusCode = i % 4 == 3 ? 2 : 0;
        o.pszAccount = kAccounts[i % 2];
        o.nTrade404 = (i / 10 + 1) * 65536 + i % 10 + 1;
        g_Kdf.WriteOrderRec(nId, &o);
    }
}

} // namespace

int main()
{
    if (!BeginStoreBench("kd_portfolio_tasks_bench"))
        return 1;
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    HWND hWnd = CreateWindowA("STATIC", "Status", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);

    StoreOrders();
    double t0 = BenchNow();
    g_Kdf.InsertTask(1, 0, SYS_PendingSvcTask, hWnd, 0, -1, true);
    double dTask = BenchNow() - t0;
    g_Kdf.DeleteOwnerTasks(hWnd);
    t0 = BenchNow();
    g_Kdf.InsertTask(1, 0, NoTask, hWnd, 0, -1, true);
    double dPlain = BenchNow() - t0;
    g_Kdf.DeleteOwnerTasks(hWnd);
    printf("pending-order task replay of %d orders: %.2f ms; a task that does nothing: %.2f ms; ratio %.1f\n",
           kOrders, dTask * 1000, dPlain * 1000, dPlain > 0 ? dTask / dPlain : 0.0);

    char sz[20];
    t0 = BenchNow();
    GetBatchOrderNumber(sz, 0x7FFF0001); // no such batch: the whole walk
    double dWalk = BenchNow() - t0;
    t0 = BenchNow();
    KDF_ORDER_REC o;
    for (int i = 1; g_Kdf.GetOrderRec(i, &o) > 0; ++i) {}
    double dRead = BenchNow() - t0;
    printf("batch look-up over %d orders: %.2f ms; reading them: %.2f ms; ratio %.1f\n", kOrders, dWalk * 1000,
           dRead * 1000, dRead > 0 ? dWalk / dRead : 0.0);
    DestroyWindow(hWnd);
    return 0;
}
