// The links' receive path natively: what reads of a slot deliver, through the stream buffers,
// the compressed blocks (optionally triple-DES) and the frame checks, then the frames the link
// layer hands to the quote queue through the feed's pre-dispatch and the pump's feed handlers.
// The inputs are the Wine harness's (same names, same read split), so kept cases replay in
// both; the login, directory and order-server dispatch after the frame check stays in the Wine
// harness (it needs the link layer's windows).
#include <string.h>

#include <string>

#include "FuzzEntries.h"
#include "feed/Feed.h"
#include "links/MsgQueue.h"
#include "links/SockBuf.h"
#include "links/WireCodec.h"
#include "robust/WireStream.h"

namespace robust {

namespace {

const int kBlockKb = 16;

// The slot's receive side: its buffers are made anew for every input, as a connect makes them.
struct Receiver {
    SockBuf in = {}, compIn = {};
    char* pArea = nullptr;
    int nAreaSize = 0;
    unsigned char abFeedback[8] = {};
    MsgQueue quotes = {};
};

Receiver s_rx;

int NoSend(const void*, int) { return 1; }

void StartFeed()
{
    static bool s_bStarted;
    if (!s_bStarted) {
        s_bStarted = true;
        CspInit(NoSend);
    }
}

const StreamKey* Key()
{
    static StreamKey s_key;
    static int s_nRead = -1;
    if (s_nRead < 0)
        s_nRead = ReadStreamKey(ReadWholeFile(SourceDir() + "/tests/peers/des3test.key"), &s_key) ? 1 : 0;
    return s_nRead ? &s_key : nullptr;
}

// The frames the link layer answers itself or hands to the order server's reader; every other
// one goes to the quote queue.
bool LinkOwnFrame(int nType, int nSlot)
{
    switch (nType) {
    case 16: case 998: case 31: case 570: case 937:
    case 551: case 962: case 963: case 1963: case 5001:
        return true;
    case 100: case 910: case 50: case 490: case 630: case 451: case 453:
    case 5436: case 5437: case 5438: case 14:
        return false;
    case 95:
        return nSlot == 8;
    default:
        return nType > 150;
    }
}

// The whole frames at the front of the plain buffer; false on a broken stream (bad length or a
// frame that cannot be taken: the link is reset).
bool TakeFrames(int nSlot)
{
    int nType = 0, nLen = 0, r;
    while ((r = WireFrameState(&s_rx.in, &nType, &nLen)) == 1) {
        if (WireTakeFrame(&s_rx.in, &s_rx.pArea, &s_rx.nAreaSize) < 0)
            return false;
        uint16_t w[2];
        memcpy(w, s_rx.pArea, 4);
        if (!LinkOwnFrame(w[0] & 0x7FFF, nSlot))
            MsgQueuePut(&s_rx.quotes, w[0], w[1], s_rx.pArea + 4);
    }
    return r == 0;
}

// The pump: each queued message through the feed's pre-dispatch, then its pump handler.
void Pump()
{
    while (char* pMsg = MsgQueueGet(&s_rx.quotes))
        if (CspFirstDispatch(pMsg) != 0)
            FeedPumpDispatch(pMsg);
}

bool Deliver(int nSlot, bool bCompressed, const StreamKey* pKey, const std::string& in)
{
    StartFeed();
    BufferFree(&s_rx.in);
    BufferFree(&s_rx.compIn);
    BufferCreate(&s_rx.in, kBlockKb);
    BufferCreate(&s_rx.compIn, kBlockKb);
    if (pKey)
        memcpy(s_rx.abFeedback, pKey->abRecvFeedback, 8);
    WireCipher cipher = {pKey ? const_cast<des3_ks*>(pKey->ks) : nullptr, s_rx.abFeedback};
    const int nRefused = nCspRefused;
    bool bOpen = true;
    size_t i = 0;
    for (size_t n : ReadPieces(in, (kBlockKb - 1) * 1024)) {
        const char* p = in.data() + i;
        i += n;
        if (bCompressed) {
            bOpen = BufferAppend(&s_rx.compIn, p, static_cast<int>(n)) &&
                    WireInflateBlocks(&s_rx.compIn, &s_rx.in, cipher);
        } else {
            bOpen = BufferAppend(&s_rx.in, p, static_cast<int>(n)) != 0;
        }
        // What arrived whole before a broken block is still handled.
        bOpen = TakeFrames(nSlot) && bOpen;
        Pump();
        if (!bOpen)
            break;
    }
    MsgQueueClear(&s_rx.quotes);
    return bOpen && nCspRefused == nRefused;
}

std::string CheckBuffers()
{
    for (const SockBuf* b : {&s_rx.in, &s_rx.compIn}) {
        if (!b->pBase)
            continue;
        if (b->nHeld < 0 || b->nHeld > b->nPending || b->pRead < b->pBase ||
            b->pRead + b->nHeld > b->pBase + 2 * BufferBlockBytes(b))
            return "a receive buffer out of bounds";
    }
    return std::string();
}

const int kSlots[] = {0, 1, 2, 8, 9, 10};

} // namespace

void AddWireCoreEntries(std::vector<Entry>& v)
{
    std::vector<std::string> all = SeedsOf({"wire", "feed", "orders", "login", "directory"});
    Entry e;
    e.check = CheckBuffers;

    e.name = "wire.plain";
    e.seeds = all;
    e.run = [](const std::string& in) { return Deliver(kSlots[InputHash(in) % 6], false, nullptr, in); };
    v.push_back(e);

    e.name = "wire.zlib";
    e.encode = [](const std::string& s) { return CompressStream(s, WIRE_BLOCK_PLAIN_MAX, nullptr); };
    e.run = [](const std::string& in) { return Deliver(kSlots[InputHash(in) % 6], true, nullptr, in); };
    v.push_back(e);

    e.name = "wire.des3";
    e.encode = [](const std::string& s) { return CompressStream(s, WIRE_BLOCK_PLAIN_MAX, Key()); };
    e.run = [](const std::string& in) { return Deliver(2, true, Key(), in); };
    v.push_back(e);
    e.encode = nullptr;

    e.name = "feed.records";
    e.seeds = SeedsOf({"feed", "wire"});
    e.run = [](const std::string& in) { return Deliver(0, false, nullptr, in); };
    v.push_back(e);
}

} // namespace robust
