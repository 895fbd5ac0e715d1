// The plain slot's receive path as far as it is the C runtime, built natively (bench/native): a
// loopback socket's bytes read in the slot's piece size into the stream buffer, every whole frame
// checked, taken out and put on a quote queue, as the slot does between the socket and its
// dispatcher; beside a raw receive of the same bytes from the same sender in the same run. The
// whole slot under Wine (poll tick, recording, dispatch) is links_bench.
//
// Prints frames per second and the ratio to the raw receive, the median of several runs each.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "links/MsgQueue.h"
#include "links/SockBuf.h"
#include "links/WireCodec.h"

namespace {

const int kCount = 50000;
const int kBody = 200;
const int kPerWrite = 1000;     // frames per send, as the server peer writes them
const int kBlockKb = 64;        // the slot's buffer block
const int kRuns = 5;

using Clock = std::chrono::steady_clock;

std::vector<char> Frames()
{
    std::vector<char> v;
    v.reserve(static_cast<size_t>(kCount) * (kBody + 4));
    for (int k = 0; k < kCount; k++) {
        uint16_t w[2] = {100, kBody};
        const char* p = reinterpret_cast<const char*>(w);
        v.insert(v.end(), p, p + 4);
        for (int i = 0; i < kBody; i++) v.push_back(static_cast<char>((k + i) % 251));
    }
    return v;
}

// A connected loopback pair: the sender's end and the receiver's.
bool Connect(int* pnSend, int* pnRecv)
{
    int l = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof(a);
    if (bind(l, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || listen(l, 1) != 0 ||
        getsockname(l, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return false;
    int r = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(r, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0)
        return false;
    int s = accept(l, nullptr, nullptr);
    close(l);
    if (s < 0)
        return false;
    int one = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    *pnSend = s;
    *pnRecv = r;
    return true;
}

void Send(int s, const std::vector<char>& bytes)
{
    const size_t nPiece = static_cast<size_t>(kPerWrite) * (kBody + 4);
    for (size_t off = 0; off < bytes.size();) {
        size_t n = std::min(nPiece, bytes.size() - off);
        ssize_t w = send(s, bytes.data() + off, n, 0);
        if (w <= 0)
            return;
        off += static_cast<size_t>(w);
    }
}

// Seconds to receive every byte raw, or to take every frame to the queue through the buffer.
double Receive(const std::vector<char>& bytes, bool bSlot, int* pnFrames)
{
    int s, r;
    if (!Connect(&s, &r))
        return -1;
    static char area[kBlockKb * 1024];
    const int nWant = (kBlockKb - 1) * 1024; // the slot reads one block less a kilobyte
    SockBuf in;
    BufferCreate(&in, kBlockKb);
    MsgQueue q = {};
    char* pFrame = nullptr;
    int nFrameSize = 0;
    long long nGot = 0;
    int nFrames = 0;
    Clock::time_point t0 = Clock::now();
    std::thread sender(Send, s, std::cref(bytes));
    while (nGot < static_cast<long long>(bytes.size())) {
        ssize_t n = recv(r, area, bSlot ? nWant : sizeof(area), 0);
        if (n <= 0)
            break;
        nGot += n;
        if (!bSlot)
            continue;
        if (!BufferAppend(&in, area, static_cast<int>(n)))
            break;
        int nType, nLen;
        while (WireFrameState(&in, &nType, &nLen) == 1) {
            if (WireTakeFrame(&in, &pFrame, &nFrameSize) < 0)
                break;
            MsgQueuePut(&q, nType, nLen, pFrame + 4);
        }
        while (MsgQueueGet(&q))
            ++nFrames;
    }
    double t = std::chrono::duration<double>(Clock::now() - t0).count();
    sender.join();
    close(s);
    close(r);
    MsgQueueClear(&q);
    BufferFree(&in);
    free(pFrame);
    *pnFrames = bSlot ? nFrames : static_cast<int>(nGot / (kBody + 4));
    return nGot == static_cast<long long>(bytes.size()) ? t : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    std::vector<char> bytes = Frames();
    std::vector<double> raw, slot, ratio;
    for (int i = 0; i < kRuns; i++) {
        int nRaw = 0, nSlot = 0;
        double tRaw = Receive(bytes, false, &nRaw);
        double tSlot = Receive(bytes, true, &nSlot);
        if (tRaw <= 0 || tSlot <= 0 || nSlot != kCount) {
            fprintf(stderr, "a run lost bytes or frames (%d of %d frames)\n", nSlot, kCount);
            return 1;
        }
        raw.push_back(kCount / tRaw);
        slot.push_back(kCount / tSlot);
        ratio.push_back(tRaw / tSlot);
    }
    const double mb = static_cast<double>(bytes.size()) / 1e6;
    printf("%d frames of %d bytes (%.1f MB of frames), median of %d runs\n", kCount, kBody + 4, mb, kRuns);
    printf("raw loopback recv           : %10.0f frames/s %8.1f MB/s\n", Median(raw), Median(raw) * (kBody + 4) / 1e6);
    printf("buffer, frame check, queue  : %10.0f frames/s %8.1f MB/s  ratio to raw %.2f\n", Median(slot),
           Median(slot) * (kBody + 4) / 1e6, Median(ratio));
    return 0;
}
