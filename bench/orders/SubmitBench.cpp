// SubmitOrderForm with confirmations off over a sweep of 20 limit orders (prices and sizes
// stepped), each call timed from the form to the bytes queued on the slot, beside SendOrder of
// the same forms in the same run: median and 99th percentile of each, and their ratios. No ticket
// window is given, so no status balloon opens (it opens at a ticket's corner).
//
// Run: python3 tests/peers/kdpeer.py --state-dir build/peer --daemon
//      KD_BIN_DIR=<build>/bin wine build/bin/submit_bench.exe     (or tools/bench submit_bench)
#include "../BenchClock.h"
#include "OrderBench.h"
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "orders/SubmitOrder.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

using namespace kdtest;

namespace {

const int kRounds = BenchScale(100, 3);
const int kSweep = 20;

tdOrderFormRec Form(int nRow)
{
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    strcpy(f.szUser, "USER1");
    strcpy(f.szAccount, "ACC1");
    strcpy(f.szDomain, "DOM1");
    strcpy(f.szSymbol, "IBM");
    strcpy(f.szRoute, "ARCA");
    f.nShares = 100 + 40 * nRow;   // within the default maximum size of 1,000
    f.fPrice = 10.0f + 0.01f * nRow;
    f.bAction = nRow % 2 ? 2 : 1;
    f.bOrderType = 2;
    return f;
}

} // namespace

int main()
{
    if (!PrepareOrderBench())
        return 1;
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    strcpy(g_aRoutes[0].szName, "ARCA");
    PeerControl* pPeer = nullptr;
    int nOpen = OpenOrderBenchSlot(&pPeer);
    if (nOpen <= 0)
        return nOpen < 0 ? 1 : 0;
    g_bTradeOnline = true;
    OrderConfirmMode = kOrderConfirmOff;

    std::vector<double> vSubmit, vSend;
    int nFailed = 0;
    for (int nRound = 0; nRound < kRounds; ++nRound) {
        for (int i = 0; i < kSweep; ++i) {
            tdOrderFormRec f = Form(i);
            double t0 = BenchNow();
            nFailed += SubmitOrderForm(&f, nullptr, 0, false, 0, "") != 1;
            vSubmit.push_back(BenchNow() - t0);
            Drain();
        }
        for (int i = 0; i < kSweep; ++i) {
            tdOrderFormRec f = Form(i);
            double t0 = BenchNow();
            nFailed += SendOrder(&f, nullptr, 0, nullptr, nullptr, false) != 0;
            vSend.push_back(BenchNow() - t0);
            Drain();
        }
    }
    DestroyStatusBalloon();
    Figures s = Summarise(vSubmit), o = Summarise(vSend);
    printf("limit order sweep (%d rows x %d rounds): SubmitOrderForm median %.1f us, p99 %.1f us; SendOrder median "
           "%.1f us, p99 %.1f us; ratio median %.2f, p99 %.2f%s\n",
           kSweep, kRounds, s.dMedian * 1e6, s.dP99 * 1e6, o.dMedian * 1e6, o.dP99 * 1e6,
           s.dMedian / (o.dMedian > 0 ? o.dMedian : 1e-9), s.dP99 / (o.dP99 > 0 ? o.dP99 : 1e-9),
           nFailed ? " (some orders failed)" : "");
    StopSlot(CON_MONITOR);
    delete pPeer;
    return 0;
}
