// Entry points of received bytes: what a read of a slot's socket delivers goes through
// ConPortReceived (the transport, the framing, the first dispatch), then the quote pump hands
// the queued feed messages to the feed layer, as the poll tick and the frame timer do.
#include <stdio.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "des3.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "links/ConPort.h"
#include "links/ConnMgr.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkSettings.h"
#include "links/MsgQueue.h"
#include "links/WireCodec.h"
#include "robust/RobustEntries.h"
#include "robust/WireStream.h"
#include "toolkit/MsgBox.h"

namespace robust {

namespace {

const int kBlockKb = 16;
// Every report of the socket layer, whichever hook shows it (a frame entry installs the event
// log's hook).
int& s_nReports = g_nWsReports;

void QuietReport(const char*) {}
void SilentNotify(int, int, const void*) {}
bool NoViewOpen(int) { return false; }
void NoBox(const char*, const char*) {}

// The link layer started once, without timers or windows; boxes are logged, not shown.
void StartLinks()
{
    static bool s_bStarted;
    if (s_bStarted)
        return;
    s_bStarted = true;
    g_bStressMode = true;
    SetWsReportHook(QuietReport);
    SetWsTimersEnabled(false);
    static LinkHost host = {SilentNotify, NoViewOpen};
    SetLinkHost(&host);
    SetConnMgrBoxHook(NoBox);
    std::string cfg = TempDir() + "\\links_robust.cfg";
    WriteWholeFile(cfg, "des3keyfile=" + SourceDir() + "/tests/peers/des3test.key\n");
    LoadLinkSettings(cfg.c_str());
    OpenConPorts();
    StartFeedClient();
    g_dwPumpCapMs = 50;
}

// A slot as a connect leaves it (buffers made, the open handlers run), on no socket: reads
// come from the harness.
void OpenSlot(int nSlot, bool bCompressed, int nSecurity, bool bProxy = false)
{
    StartLinks();
    ConPort* p = &g_ConPort[nSlot];
    if (p->bSocketOpen)
        CloseConPort(nSlot);
    snprintf(p->aszHosts[0], sizeof(p->aszHosts[0]), "127.0.0.1");
    snprintf(p->szCurrentHost, sizeof(p->szCurrentHost), "127.0.0.1");
    p->abHostUsable[0] = 1;
    p->nHostCount = 1;
    p->wServerPort = 9;
    p->bInUse = 1;
    p->bHold = 0;
    p->bCompressed = bCompressed;
    p->nSecurity = nSecurity;
    p->bUseProxy = bProxy;
    p->nSocksVersion = 5;
    p->nSocksMethod = 0;
    p->bProxyState = PROXY_NONE;
    p->nBlockSize = kBlockKb;
    p->hSocket = INVALID_SOCKET;
    p->bSocketOpen = 1;
    ConPortConnected(nSlot);
}

// Every queued feed message through the pump (each call stops at its time cap).
void PumpAll()
{
    for (int i = 0; i < 1000 && g_QuoteQueue.nQueued > 0; ++i)
        PumpQuoteMessages();
    MsgQueueClear(&g_QuoteQueue);
    MsgQueueClear(&g_SysMsgQueue);
}

// A slot through a SOCKS5 proxy as a connect leaves it: the greeting queued, the proxy's replies
// to come. The replies and whatever the server sends behind them arrive as reads; a reply that is
// not the proxy's agreement closes the slot with one report, anything else leaves it open in a
// proxy state of its own, and its buffers whole.
bool DeliverViaProxy(const std::string& in)
{
    const int nSlot = CON_FEED;
    ConPort* p = &g_ConPort[nSlot];
    OpenSlot(nSlot, false, CON_SEC_NONE, true);
    if (p->bProxyState != PROXY_GREETING_SENT)
        throw std::runtime_error("no greeting sent");
    const int nReports = s_nReports;
    bool bThrough = false; // the proxy agreed: what follows is the server's, framed as any slot's
    size_t i = 0;
    for (size_t n : ReadPieces(in, (kBlockKb - 1) * 1024)) {
        if (!p->bSocketOpen)
            break;
        const int nBefore = s_nReports, nState = p->bProxyState;
        ConPortReceived(nSlot, in.data() + i, static_cast<int>(n));
        i += n;
        if (!bThrough && !p->bSocketOpen && s_nReports != nBefore + 1)
            throw std::runtime_error("a refused proxy reply closed the slot with " + std::to_string(s_nReports - nBefore) +
                                     " reports (state " + std::to_string(nState) + ", read of " + std::to_string(n) +
                                     " at " + std::to_string(i - n) + ")");
        bThrough = bThrough || (p->bSocketOpen && p->bProxyState == PROXY_DONE);
    }
    const bool bOpen = p->bSocketOpen != 0;
    if (bOpen && !bThrough && s_nReports != nReports)
        throw std::runtime_error("a report while the proxy exchange goes on");
    if (bOpen && p->bProxyState != PROXY_GREETING_SENT && p->bProxyState != PROXY_CONNECT_SENT &&
        p->bProxyState != PROXY_DONE)
        throw std::runtime_error("proxy state " + std::to_string(p->bProxyState));
    const bool bDone = bOpen && p->bProxyState == PROXY_DONE;
    PumpAll();
    if (p->bSocketOpen)
        CloseConPort(nSlot);
    return bDone;
}

// The bytes as reads deliver them: the split follows from the bytes themselves, so a kept
// input replays the same way. One read in four per byte (short inputs), one in four whole.
bool Deliver(int nSlot, bool bCompressed, int nSecurity, const std::string& in)
{
    OpenSlot(nSlot, bCompressed, nSecurity);
    if (!g_ConPort[nSlot].bSocketOpen)
        return false;
    const int nReports = s_nReports, nRefused = nCspRefused;
    size_t i = 0;
    for (size_t n : ReadPieces(in, (kBlockKb - 1) * 1024)) {
        if (!g_ConPort[nSlot].bSocketOpen)
            break;
        ConPortReceived(nSlot, in.data() + i, static_cast<int>(n));
        i += n;
    }
    const bool bOpen = g_ConPort[nSlot].bSocketOpen != 0;
    PumpAll();
    return bOpen && s_nReports == nReports && nCspRefused == nRefused;
}

// The buffers of every open slot hold what their fields say.
std::string CheckSlots()
{
    for (int i = 0; i < NUM_CONPORTS; ++i) {
        const ConPort& p = g_ConPort[i];
        if (!p.bSocketOpen || !p.InBuffer.pBase)
            continue;
        const SockBuf* bufs[] = {&p.InBuffer, &p.OutBuffer, &p.CompInBuffer, &p.CompOutBuffer};
        for (const SockBuf* b : bufs) {
            const int nArea = 2 * BufferBlockBytes(b);
            if (b->nHeld < 0 || b->nHeld > b->nPending || b->pRead < b->pBase ||
                b->pRead + b->nHeld > b->pBase + nArea)
                return "slot " + std::to_string(i) + " buffer out of bounds";
        }
    }
    return std::string();
}

// The compressed stream of plain bytes as a server writes it, ciphered with the key file's
// receive feedback on the triple-DES link.
std::string Compress(const std::string& plain, bool bDes3)
{
    StartLinks();
    static StreamKey s_key;
    static bool s_bKey;
    if (bDes3 && !s_bKey) {
        unsigned char abKey[24], abSendIv[8];
        s_bKey = LoadDes3Settings(abKey, abSendIv, s_key.abRecvFeedback) &&
                 des_3EEEinit(abKey, 24, &s_key.ks[0], &s_key.ks[1], &s_key.ks[2]) == 0;
    }
    return CompressStream(plain, WIRE_BLOCK_PLAIN_MAX, bDes3 && s_bKey ? &s_key : nullptr);
}

const int kSlots[] = {CON_FEED, CON_CLTRADE, CON_DNS, CON_OMS, CON_MONITOR, CON_CLS};

} // namespace

void AddWireEntries(std::vector<Entry>& v)
{
    std::vector<std::string> all = SeedsOf({"wire", "feed", "orders", "login", "directory"});
    Entry e;
    e.check = CheckSlots;

    // Plain frames on every slot (the slot follows from the bytes). A TLS link hands what it
    // decrypted to the same call, so these are its inputs too.
    e.name = "wire.plain";
    e.seeds = all;
    e.run = [](const std::string& in) {
        return Deliver(kSlots[InputHash(in) % 6], false, CON_SEC_NONE, in);
    };
    v.push_back(e);

    e.name = "wire.zlib";
    e.encode = [](const std::string& s) { return Compress(s, false); };
    e.run = [](const std::string& in) {
        return Deliver(kSlots[InputHash(in) % 6], true, CON_SEC_NONE, in);
    };
    v.push_back(e);

    // Triple-DES is the directory link's transport.
    e.name = "wire.des3";
    e.encode = [](const std::string& s) { return Compress(s, true); };
    e.run = [](const std::string& in) { return Deliver(CON_DNS, true, CON_SEC_DES3, in); };
    v.push_back(e);
    e.encode = nullptr;

    e.name = "feed.records";
    e.seeds = SeedsOf({"feed", "wire"});
    e.run = [](const std::string& in) { return Deliver(CON_FEED, false, CON_SEC_NONE, in); };
    v.push_back(e);

    e.name = "orders.server";
    e.seeds = SeedsOf({"orders"});
    e.run = [](const std::string& in) {
        return Deliver(InputHash(in) & 1 ? CON_MONITOR : CON_OMS, false, CON_SEC_NONE, in);
    };
    v.push_back(e);

    e.name = "login.replies";
    e.seeds = SeedsOf({"login", "directory"});
    e.run = [](const std::string& in) { return Deliver(kSlots[InputHash(in) % 6], false, CON_SEC_NONE, in); };
    v.push_back(e);

    // The SOCKS5 proxy's two replies, then the server's first frames.
    e.name = "wire.socks_reply";
    e.seeds = {std::string("\x05\x00\x05\x00\x00\x01\x7f\x00\x00\x01\x00\x09", 12),
               std::string("\x05\x00\x05\x05\x00\x01\x7f\x00\x00\x01\x00\x09", 12),
               std::string("\x04\x5a", 2), std::string("\x05\x00\x05\x00\x00\x01", 6)};
    for (const std::string& f : SeedsOf({"feed"}))
        if (e.seeds.size() < 8) e.seeds.push_back(e.seeds[0] + f);
    e.run = DeliverViaProxy;
    v.push_back(e);

    e.name = "directory.lists";
    e.seeds = SeedsOf({"directory"});
    e.run = [](const std::string& in) { return Deliver(CON_DNS, false, CON_SEC_NONE, in); };
    v.push_back(e);
}

} // namespace robust
