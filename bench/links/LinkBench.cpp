// Framed messages from the server peer through the poll tick to DispatchServerMsg, plain and
// compressed, beside the raw loopback receive rate of the same bytes in the same run; and the
// time from a message's sending to its dispatch with the program's 9-ms poll cadence.
//
// Run: python3 tests/peers/kdpeer.py --state-dir build/peer --daemon
//      KD_BIN_DIR=<build>/bin wine build/bin/links_bench.exe     (or KD_PEER_DIR=Z:/.../peer)
#include "../BenchClock.h"
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "links/LinkDispatch.h"
#include "links/PeerLink.h"

using namespace kdtest;

namespace {

const int kCount = 50000;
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

// Seconds for the slot to take kCount frames to the dispatcher (counted on the quote queue).
double SlotReceive(PeerControl& peer, const char* pszListener, bool bCompressed)
{
    ConfigureSlot(3, PeerPort(pszListener), bCompressed, CON_SEC_NONE);
    if (!PollUntil([] { return g_ConPort[3].bConnected != 0; }))
        return -1;
    peer.Do(std::string("wait ") + pszListener);
    peer.Do(std::string("answer ") + pszListener + " off");
    int nGot = 0;
    peer.Do(std::string("prepare ") + pszListener + " 100 " + std::to_string(kBody) + " " +
            std::to_string(kCount) + " 1000");
    double t0 = BenchNow();
    peer.Do(std::string("go ") + pszListener);
    bool bOk = PollUntil([&] {
        while (MsgQueueGet(&g_QuoteQueue))
            ++nGot;
        return nGot >= kCount;
    }, 600000);
    double t = BenchNow() - t0;
    StopSlot(3);
    return bOk ? t : -1;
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
    double tPlain = SlotReceive(peer, "plain", false);
    double tZlib = SlotReceive(peer, "zlib", true);
    printf("%d frames of %d bytes (%.1f MB of frames)\n", kCount, kBody + 4, mb);
    printf("raw loopback recv : %9.0f frames/s %8.1f MB/s\n", kCount / tRaw, mb / tRaw);
    printf("slot, plain       : %9.0f frames/s %8.1f MB/s  ratio to raw %.2f\n", kCount / tPlain,
           mb / tPlain, tRaw / tPlain);
    printf("slot, compressed  : %9.0f frames/s %8.1f MB/s  ratio to raw %.2f\n", kCount / tZlib,
           mb / tZlib, tRaw / tZlib);
    Latency(peer);
    CloseSocketLayer();
    return 0;
}
