// SendOrder of a limit order (message 533) and of a tag order (message 2012), each call timed
// from the form to the bytes queued on the slot, beside SendConPortMsg of the same prepared body
// in the same run: median and 99th percentile of each, and their ratios.
//
// Run: python3 tests/peers/kdpeer.py --state-dir build/peer --daemon
//      KD_BIN_DIR=<build>/bin wine build/bin/ordersend_bench.exe     (or tools/bench ordersend_bench)
#include "../BenchClock.h"
#include "OrderBench.h"
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderSend.h"
#include "orders/TagOrderMsg.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

using namespace kdtest;

namespace {

const int kRounds = BenchScale(2000, 20);
const char kTagText[] = "_TYPE=A|_VERSION=100|EFFTIME=09:45|EXPTIME=Close|STRATEGY=W|";

tdOrderFormRec Form(const char* pszRoute)
{
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    strcpy(f.szUser, "USER1");
    strcpy(f.szAccount, "ACC1");
    strcpy(f.szDomain, "DOM1");
    strcpy(f.szSymbol, "IBM");
    strcpy(f.szRoute, pszRoute);
    f.nShares = 100;
    f.fPrice = 10.5f;
    f.bAction = 1;
    f.bOrderType = 2;
    return f;
}

// Times SendOrder of the form, then SendConPortMsg of the prepared body, each kRounds times.
void Measure(const char* pszName, const char* pszRoute, tdOrderExtRec* pExt, int nType, const std::string& body)
{
    std::vector<double> vOrder, vPlain;
    vOrder.reserve(kRounds);
    vPlain.reserve(kRounds);
    int nFailed = 0;
    for (int i = 0; i < kRounds; ++i) {
        tdOrderFormRec f = Form(pszRoute);
        double t0 = BenchNow();
        nFailed += SendOrder(&f, nullptr, 0, pExt, nullptr, false) != 0;
        vOrder.push_back(BenchNow() - t0);
        Drain();
    }
    for (int i = 0; i < kRounds; ++i) {
        double t0 = BenchNow();
        nFailed += SendConPortMsg(nType, (int)body.size(), body.data(), CON_MONITOR) != 1;
        vPlain.push_back(BenchNow() - t0);
        Drain();
    }
    Figures o = Summarise(vOrder), p = Summarise(vPlain);
    printf("%s (message %d, %u bytes): SendOrder median %.1f us, p99 %.1f us; SendConPortMsg median %.1f us, "
           "p99 %.1f us; ratio median %.1f, p99 %.1f%s\n",
           pszName, nType, (unsigned)body.size(), o.dMedian * 1e6, o.dP99 * 1e6, p.dMedian * 1e6, p.dP99 * 1e6,
           o.dMedian / (p.dMedian > 0 ? p.dMedian : 1e-9), o.dP99 / (p.dP99 > 0 ? p.dP99 : 1e-9),
           nFailed ? " (some sends failed)" : "");
}

} // namespace

int main()
{
    if (!PrepareOrderBench())
        return 1;
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    strcpy(g_aRoutes[0].szName, "ARCA");
    strcpy(g_aRoutes[1].szName, "ALGX");
    g_aRoutes[1].nFlags = 0x02;
    PeerControl* pPeer = nullptr;
    int nOpen = OpenOrderBenchSlot(&pPeer);
    if (nOpen <= 0)
        return nOpen < 0 ? 1 : 0;

    // The limit order, and its 800-byte record as the prepared body.
    tdOrderFormRec f = Form("ARCA");
    SendOrder(&f, nullptr, 0, nullptr, nullptr, false);
    Drain();
    std::string record(800, '\0');
    memcpy(&record[0], &g_OrderTradeRec, sizeof g_OrderTradeRec);
    Measure("limit order", "ARCA", nullptr, 533, record);

    // The tag order, and its message text as the prepared body.
    tdOrderExtRec e;
    memset(&e, 0, sizeof e);
    e.pszAlgoText = kTagText;
    tdBigTradeRec big;
    memset(&big, 0, sizeof big);
    memcpy(&big.Trade, &g_OrderTradeRec, sizeof g_OrderTradeRec);
    CTagOrderMsg msg(kTagText, &big);
    std::string text(msg.TextChars(), msg.TextLength());
    Measure("tag order", "ALGX", &e, 2012, text);

    // Two steps of every send, alone: the account's slot from the record store and one log line.
    std::vector<double> vSlot, vLog;
    for (int i = 0; i < kRounds; ++i) {
        double t0 = BenchNow();
        volatile int nSlot = g_Kdf.FindAccountId("ACC1");
        (void)nSlot;
        vSlot.push_back(BenchNow() - t0);
        t0 = BenchNow();
        LogEvent("Trade being placed from %s", "FrontEnd");
        vLog.push_back(BenchNow() - t0);
    }
    Figures fs = Summarise(vSlot), fl = Summarise(vLog);
    printf("steps alone: account slot look-up median %.1f us, p99 %.1f us; one log line median %.1f us, p99 %.1f us\n",
           fs.dMedian * 1e6, fs.dP99 * 1e6, fl.dMedian * 1e6, fl.dP99 * 1e6);
    StopSlot(CON_MONITOR);
    delete pPeer;
    return 0;
}
