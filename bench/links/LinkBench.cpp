// Framed messages from the server peer through the poll tick to DispatchServerMsg, plain and
// compressed, beside the raw loopback receive rate of the same bytes in the same run; and the
// time from a message's sending to its dispatch with the program's 9-ms poll cadence. The
// throughput is taken with poll ticks back to back (the raw receive reads back to back too),
// again with a 1-ms pause between ticks, and for the plain slot's framing and dispatch alone
// with the bytes handed in; the poll interval's share is the latency figure's.
//
// Run: python3 tests/peers/kdpeer.py --state-dir build/peer --daemon
//      KD_BIN_DIR=<build>/bin wine build/bin/links_bench.exe     (or KD_PEER_DIR=Z:/.../peer)
#include "../BenchClock.h"
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "links/LinkDispatch.h"
#include "links/PeerLink.h"

using namespace kdtest;

namespace {

const int kCount = BenchScale(50000, 1000);
const int kBody = 200;

double UnixNow()
{
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    uint64_t v = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<double>(v - 116444736000000000ULL) / 1e7;
}

// Seconds for the raw socket to receive kCount frames' bytes from the peer.
double RawReceive(PeerControl& peer)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    a.sin_port = htons(static_cast<u_short>(PeerPort("plain")));
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0)
        return -1;
    peer.Do("wait plain");
    peer.Do("answer plain off");
    const long long nTotal = static_cast<long long>(kCount) * (kBody + 4);
    static char buf[64 * 1024];
    peer.Do("prepare plain 100 " + std::to_string(kBody) + " " + std::to_string(kCount) + " 1000");
    double t0 = BenchNow();
    peer.Do("go plain");
    long long nGot = 0;
    while (nGot < nTotal) {
        int n = recv(s, buf, sizeof(buf), 0);
        if (n <= 0)
            break;
        nGot += n;
    }
    double t = BenchNow() - t0;
    closesocket(s);
    return nGot == nTotal ? t : -1;
}

// Poll ticks back to back, as the raw receive reads back to back: the framing and dispatch's
// throughput with no poll interval in it (the interval's share is the latency figure's).
bool PollBackToBack(const std::function<bool()>& pred, DWORD dwTimeoutMs)
{
    DWORD dwStart = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - dwStart > dwTimeoutMs)
            return false;
        WsPollTick();
    }
    return true;
}

// Seconds for the slot to take kCount frames to the dispatcher (counted on the quote queue),
// with a 1-ms pause between poll ticks (bPaced) or with none; *pnReads gets the socket reads.
double SlotReceive(PeerControl& peer, const char* pszListener, bool bCompressed, bool bPaced,
                   int* pnReads = nullptr)
{
    ConfigureSlot(3, PeerPort(pszListener), bCompressed, CON_SEC_NONE);
    if (!PollUntil([] { return g_ConPort[3].bConnected != 0; }))
        return -1;
    peer.Do(std::string("wait ") + pszListener);
    peer.Do(std::string("answer ") + pszListener + " off");
    int nGot = 0;
    peer.Do(std::string("prepare ") + pszListener + " 100 " + std::to_string(kBody) + " " +
            std::to_string(kCount) + " 1000");
    const int nReadsBefore = g_ConPort[3].Stats.nRecvCalls;
    double t0 = BenchNow();
    peer.Do(std::string("go ") + pszListener);
    auto bAll = [&] {
        while (MsgQueueGet(&g_QuoteQueue))
            ++nGot;
        return nGot >= kCount;
    };
    bool bOk = bPaced ? PollUntil(bAll, 600000) : PollBackToBack(bAll, 600000);
    double t = BenchNow() - t0;
    if (pnReads)
        *pnReads = g_ConPort[3].Stats.nRecvCalls - nReadsBefore;
    StopSlot(3);
    return bOk ? t : -1;
}

// Seconds for the plain slot's framing and dispatch alone: the same frames handed to the open
// slot in read-sized pieces (ConPortReceived), no socket read in the way.
double HandedIn(PeerControl& peer)
{
    ConfigureSlot(3, PeerPort("plain"), false, CON_SEC_NONE);
    if (!PollUntil([] { return g_ConPort[3].bConnected != 0; }))
        return -1;
    peer.Do("wait plain");
    peer.Do("answer plain off");
    std::string bytes;
    for (int k = 0; k < kCount; k++) {
        uint16_t w[2] = {100, static_cast<uint16_t>(kBody)};
        bytes.append(reinterpret_cast<const char*>(w), 4);
        for (int i = 0; i < kBody; i++)
            bytes.push_back(static_cast<char>((k + i) % 251));
    }
    const int nPiece = (g_ConPort[3].nBlockSize - 1) * 1024;
    int nGot = 0;
    double t0 = BenchNow();
    for (size_t off = 0; off < bytes.size(); off += static_cast<size_t>(nPiece)) {
        int n = static_cast<int>(std::min(bytes.size() - off, static_cast<size_t>(nPiece)));
        if (!ConPortReceived(3, bytes.data() + off, n))
            break;
        while (MsgQueueGet(&g_QuoteQueue))
            ++nGot;
    }
    double t = BenchNow() - t0;
    StopSlot(3);
    return nGot == kCount ? t : -1;
}

void Latency(PeerControl& peer)
{
    ConfigureSlot(3, PeerPort("plain"), false, CON_SEC_NONE);
    if (!PollUntil([] { return g_ConPort[3].bConnected != 0; }))
        return;
    peer.Do("wait plain");
    peer.Do("answer plain off");
    const int n = 400;
    std::vector<double> ms;
    peer.Do("stamped plain 100 64 " + std::to_string(n) + " 5");
    DWORD dwStart = GetTickCount();
    while (static_cast<int>(ms.size()) < n && GetTickCount() - dwStart < 120000) {
        WsPollTick();
        double now = UnixNow();
        while (char* m = MsgQueueGet(&g_QuoteQueue)) {
            double sent;
            memcpy(&sent, m + 4, 8);
            ms.push_back((now - sent) * 1000.0);
        }
        Sleep(9); // the program's poll timer
    }
    StopSlot(3);
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    printf("arrival to dispatch (9 ms poll), %zu messages: median %.2f ms, 99th percentile %.2f ms\n",
           ms.size(), ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]);
}

} // namespace

int main()
{
    if (!PeerPort("control")) {
        fprintf(stderr, "the server peer is not running (%s/peer.ports)\n", PeerDir().c_str());
        return 1;
    }
    StartLinkLayer();
    PeerControl peer;
    const double mb = static_cast<double>(kCount) * (kBody + 4) / 1e6;
    double tRaw = RawReceive(peer);
    int nPlainReads = 0;
    double tPlain = SlotReceive(peer, "plain", false, false, &nPlainReads);
    double tZlib = SlotReceive(peer, "zlib", true, false);
    double tHanded = HandedIn(peer);
    double tPlainPaced = SlotReceive(peer, "plain", false, true);
    double tZlibPaced = SlotReceive(peer, "zlib", true, true);
    printf("%d frames of %d bytes (%.1f MB of frames)\n", kCount, kBody + 4, mb);
    printf("raw loopback recv : %9.0f frames/s %8.1f MB/s\n", kCount / tRaw, mb / tRaw);
    printf("throughput, poll ticks back to back:\n");
    printf("slot, plain       : %9.0f frames/s %8.1f MB/s  ratio to raw %.2f  (%d socket reads)\n",
           kCount / tPlain, mb / tPlain, tRaw / tPlain, nPlainReads);
    printf("slot, compressed  : %9.0f frames/s %8.1f MB/s  ratio to raw %.2f\n", kCount / tZlib,
           mb / tZlib, tRaw / tZlib);
    printf("slot, plain, the same bytes handed in (framing and dispatch alone, no socket):\n");
    printf("                    %9.0f frames/s %8.1f MB/s  ratio to raw %.2f\n", kCount / tHanded,
           mb / tHanded, tRaw / tHanded);
    printf("with a 1 ms pause between poll ticks:\n");
    printf("slot, plain       : %9.0f frames/s %8.1f MB/s  ratio to raw %.2f\n", kCount / tPlainPaced,
           mb / tPlainPaced, tRaw / tPlainPaced);
    printf("slot, compressed  : %9.0f frames/s %8.1f MB/s  ratio to raw %.2f\n", kCount / tZlibPaced,
           mb / tZlibPaced, tRaw / tZlibPaced);
    Latency(peer);
    CloseSocketLayer();
    return 0;
}
