// The set-up the order benches share: the login identity ACC1 of DOM1 trading on slot 9, the
// symbol table, and the slot open on the peer's "plain" listener with the peer's answers off.
#ifndef KD_BENCH_ORDERS_ORDERBENCH_H
#define KD_BENCH_ORDERS_ORDERBENCH_H

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

struct Figures {
    double dMedian, dP99;
};

// Median and 99th percentile of the timings (sorted in place).
inline Figures Summarise(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[(v.size() * 99) / 100]};
}

// Lets the queued bytes leave slot 9 (not timed).
inline void Drain()
{
    kdtest::PollUntil([] { return g_ConPort[CON_MONITOR].OutBuffer.nPending == 0; }, 20000);
}

// The account and the symbol table (before the routes are set); false on a failure.
inline bool PrepareOrderBench()
{
    if (g_Kdf.CheckKdfApiVersion() != 0)
        return false;
    SetEventLogBatch(true);
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    g_Kdf.ClearKdfAccounts(1);
    KDF_ACCOUNT_REC a = {};
    int nId = g_Kdf.GetAccountId("ACC1", "DOM1", true);
    if (nId <= 0 || g_Kdf.GetAccountRec(nId, &a) <= 0)
        return false;
    a.nTradingSlot = CON_MONITOR;
    g_Kdf.SetAccountRec(nId, &a);
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.nInstallType = 1;
    if (InitSymbolTable() != 0)
        return false;
    g_bMuteRegistration = true;
    return true;
}

// The link layer and slot 9 on the peer: 1 open, 0 no peer running (said), -1 no slot (said).
inline int OpenOrderBenchSlot(kdtest::PeerControl** ppPeer)
{
    kdtest::StartLinkLayer();
    if (kdtest::PeerPort("plain") == 0) {
        printf("the server peer is not running: nothing measured\n");
        return 0;
    }
    *ppPeer = new kdtest::PeerControl();
    (*ppPeer)->Do("answer plain off");
    kdtest::ConfigureSlot(CON_MONITOR, kdtest::PeerPort("plain"), false, CON_SEC_NONE);
    if (!kdtest::PollUntil([] { return g_ConPort[CON_MONITOR].bConnected != 0; }) || !(*ppPeer)->Ok("wait plain")) {
        printf("no slot to the peer\n");
        return -1;
    }
    return 1;
}

#endif
