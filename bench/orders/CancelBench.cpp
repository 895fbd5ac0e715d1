// A cancel-all over 2,000 pending rows of the Portfolio window, from the command to the last
// message 504 at the peer, beside the same 2,000 bodies sent by a plain loop in the same run;
// and the PairOrder line written and read per second beside copying its bytes.
//
// Run: python3 tests/peers/kdpeer.py --state-dir build/peer --daemon
//      KD_BIN_DIR=<build>/bin wine build/bin/cancel_bench.exe     (or tools/bench cancel_bench)
#include "../BenchClock.h"
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "orders/EqCxlRep.h"
#include "orders/OrderMsg.h"
#include "portfolio/Portfolio.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

using namespace kdtest;

namespace {

const int kRows = 2000;

// Runs the slot's ticks until the peer has n frames of type 504 (false after 120 s).
bool WaitPeer(PeerControl& peer, int n)
{
    return PollUntil([&] { return peer.Number("count plain 504") >= n; }, 120000);
}

void Codec()
{
    CLegOrderMsg m(ORDERMSG_PAIR);
    m.SetField("Strategy", "1");
    m.SetField("Direction", "2");
    m.SetLeg1Field("ClipQty", "100");
    m.SetLeg2Field("ClipQty", "100");
    std::string rec(800, '\x5a');
    m.SetLeg1TradeRec(rec.data());
    m.SetLeg2TradeRec(rec.data());
    const std::string line = m.RenderText();
    const int kRounds = 20000;
    double t0 = BenchNow();
    size_t nCheck = 0;
    for (int i = 0; i < kRounds; ++i) {
        CLegOrderMsg w(ORDERMSG_PAIR);
        w.SetField("Strategy", "1");
        w.SetField("Direction", "2");
        w.SetLeg1Field("ClipQty", "100");
        w.SetLeg2Field("ClipQty", "100");
        w.SetLeg1TradeRec(rec.data());
        w.SetLeg2TradeRec(rec.data());
        CLegOrderMsg r(ORDERMSG_PAIR, w.RenderText().data(), w.RenderText().size());
        nCheck += r.Parsed() ? r.Legs().size() : 0;
    }
    double tCodec = BenchNow() - t0;
    t0 = BenchNow();
    std::string copy;
    for (int i = 0; i < kRounds; ++i) {
        copy.assign(line.data(), line.size());
        nCheck += (unsigned char)copy[(size_t)i % copy.size()];
    }
    double tCopy = BenchNow() - t0;
    printf("PairOrder line (%u bytes) written and read: %.0f per second; copied: %.0f per second; ratio %.1f (check %u)\n",
           (unsigned)line.size(), kRounds / tCodec, kRounds / tCopy, tCodec / (tCopy > 0 ? tCopy : 1e-9), (unsigned)nCheck);
}

} // namespace

int main()
{
    Codec();
    if (g_Kdf.CheckKdfApiVersion() != 0)
        return 1;
    SetEventLogBatch(true);
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    g_Kdf.ClearKdfAccounts(1);
    g_Host.hInstance = GetModuleHandleA(nullptr);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    StartLinkLayer();
    if (PeerPort("plain") == 0) {
        printf("the server peer is not running: cancel-all not measured\n");
        return 0;
    }
    PeerControl peer;
    peer.Do("answer plain on");
    ConfigureSlot(CON_MONITOR, PeerPort("plain"), false, CON_SEC_NONE);
    if (!PollUntil([] { return g_ConPort[CON_MONITOR].bConnected != 0; }) || !peer.Ok("wait plain")) {
        printf("no slot to the peer\n");
        return 1;
    }
    HWND hWnd = OpenPortfolioWindow(nullptr);
    SetPortfolioCancelSettings(false, false);
    for (int i = 0; i < kRows; ++i) {
        tdBigTradeRec t = {};
        memcpy(t.Trade.szUser, "USER1", 5);
        memcpy(t.Trade.szAccount, "ACC1", 4);
        snprintf(t.Trade.szSymbol, sizeof t.Trade.szSymbol, "S%04d", i % 300);
        snprintf(t.Trade.szOrderNo, sizeof t.Trade.szOrderNo, "%010d", 5000000 + i);
        t.Trade.bAction = 2;
        t.Trade.nShares = 100;
        t.Trade.nPendingShares = 100;
        StorePendingTrade(&t);
    }
    OnPortfolioOrderEvent(0, nullptr);
    tdWinTableRec* tbl = WtFromWindow(GetDlgItem(hWnd, 5957));
    int nRows = WtGet(tbl, WT_ROW_COUNT, 0, nullptr);

    // The cancel-all, from the command to the last message at the peer.
    int nBase = peer.Number("count plain 504");
    double t0 = BenchNow();
    int nSent = CancelAllSells(40);
    bool bOk = WaitPeer(peer, nBase + nSent);
    double tCancel = BenchNow() - t0;

    // The same bodies by a plain loop over the rows.
    nBase = peer.Number("count plain 504");
    t0 = BenchNow();
    int nLoop = 0;
    for (int i = 0; i < nRows; ++i) {
        PENDINGREC1 row;
        WtDo(tbl, WT_ROW_READAT, i, &row);
        tdTradeRec rec;
        FillCancelRecord(&rec, row.Common);
        while (SendConPortMsg(MSG_CANCEL_ORDER, (int)sizeof rec, &rec, CON_MONITOR) != 1)
            PollUntil([] { return true; }, 1);
        ++nLoop;
    }
    bOk = WaitPeer(peer, nBase + nLoop) && bOk;
    double tLoop = BenchNow() - t0;
    printf("cancel-all of %d pending rows: %d messages 504 at the peer in %.3f s; plain loop %d in %.3f s; ratio %.2f%s\n",
           nRows, nSent, tCancel, nLoop, tLoop, tCancel / (tLoop > 0 ? tLoop : 1e-9), bOk ? "" : " (incomplete)");
    DestroyWindow(hWnd);
    StopSlot(CON_MONITOR);
    return 0;
}
