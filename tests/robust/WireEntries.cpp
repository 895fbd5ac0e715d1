// Entry points of received bytes: what a read of a slot's socket delivers goes through
// ConPortReceived (the transport, the framing, the first dispatch), then the quote pump hands
// the queued feed messages to the feed layer, as the poll tick and the frame timer do.
#include <stdio.h>
#include <string.h>

#include <zlib.h>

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
#include "toolkit/MsgBox.h"

namespace robust {

namespace {

const int kBlockKb = 16;
int s_nReports;

void CountReport(const char*) { ++s_nReports; }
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
    SetWsReportHook(CountReport);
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
void OpenSlot(int nSlot, bool bCompressed, int nSecurity)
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
    p->bUseProxy = 0;
    p->nBlockSize = kBlockKb;
    p->hSocket = INVALID_SOCKET;
    p->bSocketOpen = 1;
    ConPortConnected(nSlot);
}

uint32_t Hash(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// Every queued feed message through the pump (each call stops at its time cap).
void PumpAll()
{
    for (int i = 0; i < 1000 && g_QuoteQueue.nQueued > 0; ++i)
        PumpQuoteMessages();
    MsgQueueClear(&g_QuoteQueue);
    MsgQueueClear(&g_SysMsgQueue);
}

// The bytes as reads deliver them: the split follows from the bytes themselves, so a kept
// input replays the same way. One read in four per byte (short inputs), one in four whole.
bool Deliver(int nSlot, bool bCompressed, int nSecurity, const std::string& in)
{
    OpenSlot(nSlot, bCompressed, nSecurity);
    if (!g_ConPort[nSlot].bSocketOpen)
        return false;
    const int nReports = s_nReports, nRefused = nCspRefused;
    const size_t nMax = (kBlockKb - 1) * 1024;
    Rng r(Hash(in));
    const int nMode = r.Below(4);
    size_t i = 0;
    while (i < in.size() && g_ConPort[nSlot].bSocketOpen) {
        size_t n = nMode == 0 && in.size() <= 4096 ? 1
                 : nMode == 1 ? nMax
                 : 1 + static_cast<size_t>(r.Below(r.OneIn(3) ? static_cast<int>(nMax) : 64));
        n = std::min(n, std::min(nMax, in.size() - i));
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

// The compressed stream of plain bytes as a server writes it: blocks {uint32 n, zlib data} of
// at most WIRE_BLOCK_PLAIN_MAX plain bytes, ciphered with the key file's receive feedback.
std::string Compress(const std::string& plain, bool bDes3)
{
    StartLinks();
    static unsigned char abKey[24], abSendIv[8], abRecvIv[8];
    static des3_ks ks[3];
    static bool s_bKey;
    if (bDes3 && !s_bKey) {
        s_bKey = LoadDes3Settings(abKey, abSendIv, abRecvIv);
        des_3EEEinit(abKey, 24, &ks[0], &ks[1], &ks[2]);
    }
    unsigned char abFeedback[8];
    memcpy(abFeedback, abRecvIv, 8);
    std::string out;
    for (size_t i = 0; i < plain.size(); i += WIRE_BLOCK_PLAIN_MAX) {
        size_t n = std::min<size_t>(WIRE_BLOCK_PLAIN_MAX, plain.size() - i);
        std::string z(compressBound(n), '\0');
        uLongf nz = z.size();
        compress(reinterpret_cast<Bytef*>(&z[0]), &nz, reinterpret_cast<const Bytef*>(plain.data() + i), n);
        z.resize(nz);
        if (bDes3) {
            std::string c(z.size(), '\0');
            des_cfb3EEEencode(reinterpret_cast<const unsigned char*>(z.data()),
                              reinterpret_cast<unsigned char*>(&c[0]), static_cast<long>(z.size()),
                              abFeedback, &ks[0], &ks[1], &ks[2]);
            z = c;
        }
        uint32_t nLen = static_cast<uint32_t>(z.size());
        out.append(reinterpret_cast<const char*>(&nLen), 4);
        out += z;
    }
    return out;
}

std::vector<std::string> Concat(std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> v;
    for (const char* p : prefixes)
        for (std::string& s : ReadSeeds(p))
            v.push_back(std::move(s));
    return v;
}

const int kSlots[] = {CON_FEED, CON_CLTRADE, CON_DNS, CON_OMS, CON_MONITOR, CON_CLS};

} // namespace

void AddWireEntries(std::vector<Entry>& v)
{
    std::vector<std::string> all = Concat({"wire", "feed", "orders", "login", "directory"});
    Entry e;
    e.check = CheckSlots;

    // Plain frames on every slot (the slot follows from the bytes). A TLS link hands what it
    // decrypted to the same call, so these are its inputs too.
    e.name = "wire.plain";
    e.seeds = all;
    e.run = [](const std::string& in) {
        return Deliver(kSlots[Hash(in) % 6], false, CON_SEC_NONE, in);
    };
    v.push_back(e);

    e.name = "wire.zlib";
    e.encode = [](const std::string& s) { return Compress(s, false); };
    e.run = [](const std::string& in) {
        return Deliver(kSlots[Hash(in) % 6], true, CON_SEC_NONE, in);
    };
    v.push_back(e);

    // Triple-DES is the directory link's transport.
    e.name = "wire.des3";
    e.encode = [](const std::string& s) { return Compress(s, true); };
    e.run = [](const std::string& in) { return Deliver(CON_DNS, true, CON_SEC_DES3, in); };
    v.push_back(e);
    e.encode = nullptr;

    e.name = "feed.records";
    e.seeds = Concat({"feed", "wire"});
    e.run = [](const std::string& in) { return Deliver(CON_FEED, false, CON_SEC_NONE, in); };
    v.push_back(e);

    e.name = "orders.server";
    e.seeds = Concat({"orders"});
    e.run = [](const std::string& in) {
        return Deliver(Hash(in) & 1 ? CON_MONITOR : CON_OMS, false, CON_SEC_NONE, in);
    };
    v.push_back(e);

    e.name = "login.replies";
    e.seeds = Concat({"login", "directory"});
    e.run = [](const std::string& in) { return Deliver(kSlots[Hash(in) % 6], false, CON_SEC_NONE, in); };
    v.push_back(e);

    e.name = "directory.lists";
    e.seeds = Concat({"directory"});
    e.run = [](const std::string& in) { return Deliver(CON_DNS, false, CON_SEC_NONE, in); };
    v.push_back(e);
}

} // namespace robust
