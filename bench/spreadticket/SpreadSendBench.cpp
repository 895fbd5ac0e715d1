// The send of a five-leg spread from its strategy record: the complex-order text built and
// framed, the order record converted, both queued on the account's slot (1200 then 533), as a
// ratio to SendConPortMsg of the same two prepared bodies in the same run. The window's reading
// of its panes and the confirmation (off) are not in it.
//
// Run: tools/bench spreadsend_bench (the server peer running)
#include "../BenchClock.h"
#include "../orders/OrderBench.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "SpreadSend.h"
#include "StrategyRec.h"
#include "feed/Feed.h"
#include "links/ConPort.h"
#include "orders/TradeRecords.h"

using namespace kdtest;

namespace {

const int kRounds = BenchScale(2000, 20);

void Strategy(StrategyRec* p)
{
    InitStrategyRec(p);
    SetStrategyLegCount(p, 5);
    for (int i = 0; i < 5; ++i) {
        StrategyLeg& l = p->legs[i];
        snprintf(l.Symbol, sizeof l.Symbol, "XYZA%c#", 'A' + i);
        snprintf(l.Root, sizeof l.Root, "XYZ");
        l.side = i % 2 ? 'S' : 'B';
        l.positionEffect = 'O';
        l.Amount = 10, l.Ratio = 1 + i % 2, l.ExpDate = 20271217, l.Strike = 100.0f + 5 * i;
        snprintf(l.OptionType, sizeof l.OptionType, i % 2 ? "PUT" : "CALL");
        char sz[32];
        snprintf(sz, sizeof sz, "%s", l.Symbol);
        SubscribeSymbol(sz);
    }
    snprintf(p->ComplexID, sizeof p->ComplexID, "~XYZ_CB_0001_5");
    snprintf(p->OrderType, sizeof p->OrderType, "LMT");
    snprintf(p->Expiration, sizeof p->Expiration, "Day");
    snprintf(p->Route, sizeof p->Route, "OSORS");
    snprintf(p->User, sizeof p->User, "USER1");
    snprintf(p->Account, sizeof p->Account, "ACC1");
    snprintf(p->Domain, sizeof p->Domain, "DOM1");
    p->NetPrice = 1.25f;
}

} // namespace

int main()
{
    if (!PrepareOrderBench())
        return 1;
    PeerControl* pPeer = nullptr;
    const int nOpen = OpenOrderBenchSlot(&pPeer);
    if (nOpen <= 0)
        return nOpen < 0 ? 1 : 0;
    StrategyRec s;
    Strategy(&s);
    char szUnder[] = "XYZ";
    SpreadConvertInputs in;
    in.nUnderlying = SubscribeSymbol(szUnder);
    in.netText = "1.25";
    std::vector<double> vSend, vPlain;
    std::string text;
    tdBigTradeRec rec;
    int nFailed = 0;
    for (int i = 0; i < kRounds; ++i) {
        std::string error;
        const double t0 = BenchNow();
        text.clear();
        bool bOk = BuildComplexOrderText(&s, &text, false) && ConvertSpreadToTradeRec(&s, &rec, in, &error) &&
                   SendComplexText(text, s.Account) && SendSpreadOrderRecord(&rec);
        vSend.push_back(BenchNow() - t0);
        nFailed += !bOk;
        Drain();
        const double t1 = BenchNow();
        nFailed += SendConPortMsg(SPREAD_MSG_TEXT, (int)text.size(), text.data(), CON_MONITOR) != 1;
        nFailed += SendConPortMsg(SPREAD_MSG_ORDER, (int)sizeof rec, &rec, CON_MONITOR) != 1;
        vPlain.push_back(BenchNow() - t1);
        Drain();
    }
    Figures fs = Summarise(vSend), fp = Summarise(vPlain);
    printf("five-leg spread (1200 of %u bytes, 533): send path median %.1f us, p99 %.1f us; SendConPortMsg of both "
           "median %.1f us, p99 %.1f us; ratio %.1f (p99 %.1f); %d failed\n",
           (unsigned)text.size(), fs.dMedian * 1e6, fs.dP99 * 1e6, fp.dMedian * 1e6, fp.dP99 * 1e6,
           fs.dMedian / fp.dMedian, fs.dP99 / fp.dP99, nFailed);
    FreeStrategyLegs(&s);
    StopSlot(CON_MONITOR);
    delete pPeer;
    return nFailed ? 1 : 0;
}
