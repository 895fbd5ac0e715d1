// The byte buffer, the message queue and the wire codec, on their own (no sockets).
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "links/MsgQueue.h"
#include "links/SockBuf.h"
#include "links/WireCodec.h"

namespace {

// Checks how bytes move from an append through a buffer's main area and its overflow chunks, how
// queued records keep their order, and how frames and compressed blocks are recognised as they
// arrive. Patterned bytes go in, and what comes out is compared with them. The block tests share a
// pipe of four buffers: plain bytes are made into blocks, carried over and inflated, with a
// separate cipher feedback for each end. Both feedbacks start equal and have to advance over the
// same blocks, or the receiving end loses step.
struct Buf {
    SockBuf b;
    explicit Buf(int nKb) { BufferCreate(&b, nKb); }
    ~Buf() { BufferFree(&b); }
};

// Byte i is (seed + 7i) mod 256, so seed 5 gives 5, 12, 19. The run repeats only after 256 bytes
// and each seed shifts it, so a lost or swapped piece shows in a comparison.
std::string Pattern(int n, int seed)
{
    std::string s(static_cast<size_t>(n), '\0');
    for (int i = 0; i < n; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((seed + i * 7) & 0xFF);
    return s;
}

// The header is two 16-bit values in host byte order, type then body length. The length leaves out
// the header: a body of 300 bytes makes a frame of 304. A body over 65535 bytes would have its
// length cut by the cast.
std::string FrameBytes(int nType, const std::string& body)
{
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    return std::string(reinterpret_cast<char*>(w), 4) + body;
}

TEST(SockBuf, AppendOfABlockIsRefusedAndOneByteLessAccepted)
{
    Buf b(16);
    std::string s(16 * 1024, 'x');
    EXPECT_EQ(0, BufferAppend(&b.b, s.data(), 16 * 1024));
    EXPECT_EQ(1, BufferAppend(&b.b, s.data(), 16 * 1024 - 1));
    EXPECT_EQ(0, BufferAppend(&b.b, s.data(), 0));
    // Only the accepted append counts: the refused one and the empty one, which also returns 0,
    // left nothing behind.
    EXPECT_EQ(16 * 1024 - 1, b.b.nPending);
}

TEST(SockBuf, OverflowChunksComeBackInOrderAsTheFrontIsConsumed)
{
    Buf b(1); // 2 KB main area
    std::string all;
    for (int i = 0; i < 10; ++i) {
        std::string s = Pattern(1000, i);
        ASSERT_EQ(1, BufferAppend(&b.b, s.data(), static_cast<int>(s.size())));
        all += s;
    }
    EXPECT_EQ(10000, b.b.nPending);
    // The main area is filled to the brim, so the third append is split: 48 of its bytes complete
    // the 2048 and 952 overflow. In all 7952 bytes wait in chunks.
    EXPECT_EQ(2048, b.b.nHeld);
    EXPECT_NE(nullptr, b.b.pFirstChunk);
    std::string got;
    while (b.b.nPending > 0) {
        // Only nHeld bytes can be read in one run at pRead, although nPending may be far larger. A
        // zero here with bytes still pending would mean that consuming did not bring the chunks
        // forward, and the assertion then ends the loop.
        int n = b.b.nHeld < 300 ? b.b.nHeld : 300;
        ASSERT_GT(n, 0);
        got.append(b.b.pRead, static_cast<size_t>(n));
        ASSERT_EQ(1, BufferConsume(&b.b, n));
    }
    EXPECT_EQ(all, got);
    EXPECT_EQ(nullptr, b.b.pFirstChunk);
    EXPECT_EQ(0, BufferConsume(&b.b, 1));
}

TEST(MsgQueue, ChunkSizesFollowTheRecordSize)
{
    MsgQueue q = {};
    std::string body4092(4092, 'a');
    // A record of 4096 bytes or more gets a chunk of its own, with the one spare byte after it
    // that the feed parser writes its terminating zero into.
    MsgQueuePut(&q, 100, 4092, body4092.data());
    // The 4092-byte body and its 4-byte header make exactly 4096, the size at the boundary. One
    // body byte more, below, makes the record 4097 and the chunk 4114.
    EXPECT_EQ(4096 + 16 + 1, q.pFirst->nSize);
    MsgQueueClear(&q);
    std::string body4093(4093, 'b');
    MsgQueuePut(&q, 100, 4093, body4093.data());
    EXPECT_EQ(4093 + 4 + 16 + 1, q.pFirst->nSize);
    EXPECT_LT(q.pFirst->nWriteOffset, q.pFirst->nSize);
    MsgQueueClear(&q);
    EXPECT_EQ(nullptr, MsgQueueGet(&q));
}

TEST(MsgQueue, ManyMessagesComeOutInOrderAcrossChunks)
{
    MsgQueue q = {};
    for (int i = 0; i < 3000; ++i) {
        // Body lengths run from 1 to 700 and start over, so records meet the chunk ends at many
        // different offsets.
        std::string body = Pattern(1 + i % 700, i);
        ASSERT_GT(MsgQueuePut(&q, i & 0x7FFF, static_cast<int>(body.size()), body.data()), 0);
    }
    for (int i = 0; i < 3000; ++i) {
        char* m = MsgQueueGet(&q);
        ASSERT_NE(nullptr, m) << i;
        uint16_t w[2];
        memcpy(w, m, 4);
        EXPECT_EQ(i & 0x7FFF, w[0]);
        // This has to stop the test on a mismatch, because the next line reads w[1] bytes from the
        // record.
        ASSERT_EQ(1 + i % 700, w[1]);
        EXPECT_EQ(Pattern(w[1], i), std::string(m + 4, w[1]));
    }
    EXPECT_EQ(nullptr, MsgQueueGet(&q));
    EXPECT_EQ(0, q.nQueued);
    MsgQueueClear(&q);
}

TEST(WireCodec, FrameStateWaitsForTheWholeFrameAndFlagsBadLengths)
{
    Buf b(16);
    std::string f = FrameBytes(100, Pattern(300, 1));
    int t, n;
    // The 304-byte frame arrives as 2, 200 and 102 bytes: first half a header, then a full header
    // with part of the body, then the rest. Only the last state is 1.
    BufferAppend(&b.b, f.data(), 2);
    EXPECT_EQ(0, WireFrameState(&b.b, &t, &n));
    BufferAppend(&b.b, f.data() + 2, 200);
    EXPECT_EQ(0, WireFrameState(&b.b, &t, &n));
    BufferAppend(&b.b, f.data() + 202, static_cast<int>(f.size()) - 202);
    EXPECT_EQ(1, WireFrameState(&b.b, &t, &n));
    EXPECT_EQ(100, t);
    EXPECT_EQ(300, n);
    Buf bad(16);
    // Read as little-endian values this is type 100 with length 65532. The header alone is enough
    // for -1; the state does not stay at 0 waiting for a body.
    const unsigned char hdr[4] = {0x64, 0x00, 0xfc, 0xff};
    BufferAppend(&bad.b, hdr, 4);
    EXPECT_EQ(-1, WireFrameState(&bad.b, &t, &n));
}

// Runs plain bytes through blocks one way and back, optionally ciphered.
struct BlockPipe {
    Buf plainOut{64}, compOut{64}, compIn{64}, plainIn{64};
    // Filled in by the test, and handed out only when bCipher is set.
    des3_ks ks[3];
    unsigned char fbSend[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char fbRecv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    bool bCipher = false;
    std::vector<int> blockSizes;

    WireCipher Send() { return bCipher ? WireCipher{ks, fbSend} : WireCipher{nullptr, nullptr}; }
    WireCipher Recv() { return bCipher ? WireCipher{ks, fbRecv} : WireCipher{nullptr, nullptr}; }

    void Put(const std::string& s)
    {
        // 20000 bytes go in as 8000, 8000 and 4000. An ASSERT in a helper like this leaves only
        // the helper, so the calling test runs on after a failure.
        for (size_t i = 0; i < s.size(); i += 8000)
            ASSERT_EQ(1, BufferAppend(&plainOut.b, s.data() + i,
                                      static_cast<int>(std::min<size_t>(8000, s.size() - i))));
    }
    // Moves every block across, one block per step, and inflates.
    void Pump()
    {
        for (;;) {
            int nBefore = plainOut.b.nPending;
            int r = WireMakeBlock(&plainOut.b, &compOut.b, Send());
            ASSERT_GE(r, 0);
            if (r == 0)
                break;
            // The drop in nPending is the number of plain bytes the block took, whatever size it
            // has once compressed.
            blockSizes.push_back(nBefore - plainOut.b.nPending);
            ASSERT_EQ(1, BufferAppend(&compIn.b, compOut.b.pRead, compOut.b.nHeld));
            // Consumed only after the copy, since pRead points into this buffer.
            BufferConsume(&compOut.b, compOut.b.nHeld);
            ASSERT_EQ(1, WireInflateBlocks(&compIn.b, &plainIn.b, Recv()));
        }
    }
    std::string Received()
    {
        std::string s;
        while (plainIn.b.nPending > 0) {
            s.append(plainIn.b.pRead, static_cast<size_t>(plainIn.b.nHeld));
            BufferConsume(&plainIn.b, plainIn.b.nHeld);
        }
        return s;
    }
};

TEST(WireCodec, TwentyThousandBytesGoAsBlocksOf15206And4794)
{
    for (bool bCipher : {false, true}) {
        // A new pipe for each pass gives equal feedbacks and an empty size list. The sizes count
        // plain bytes, so both passes expect the same pair, which adds up to 20000.
        BlockPipe p;
        p.bCipher = bCipher;
        const unsigned char key[24] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        des_3EEEinit(key, 24, &p.ks[0], &p.ks[1], &p.ks[2]);
        std::string s = Pattern(20000, 5);
        p.Put(s);
        p.Pump();
        EXPECT_EQ((std::vector<int>{15206, 4794}), p.blockSizes);
        EXPECT_EQ(s, p.Received()) << bCipher;
    }
}

TEST(WireCodec, ABlockWhoseLengthArrivesAloneWaits)
{
    BlockPipe p;
    std::string s = Pattern(500, 2);
    p.Put(s);
    ASSERT_EQ(1, WireMakeBlock(&p.plainOut.b, &p.compOut.b, p.Send()));
    // The pointer stays good for both parts because compOut is not touched again before the second
    // append.
    const char* w = p.compOut.b.pRead;
    int n = p.compOut.b.nHeld;
    BufferAppend(&p.compIn.b, w, 4);
    // A length without its data is not an error: the call returns 1 and puts out nothing, and a
    // later call finishes the block.
    EXPECT_EQ(1, WireInflateBlocks(&p.compIn.b, &p.plainIn.b, p.Recv()));
    EXPECT_EQ(0, p.plainIn.b.nPending);
    BufferAppend(&p.compIn.b, w + 4, n - 4);
    EXPECT_EQ(1, WireInflateBlocks(&p.compIn.b, &p.plainIn.b, p.Recv()));
    EXPECT_EQ(s, p.Received());
}

TEST(WireCodec, BrokenBlocksAreRefused)
{
    // The explicit sizes keep the NUL bytes in the strings. The second length is 65537 in
    // little-endian order, and it is refused without any data behind it. The last literal is split
    // because "\x00abcd" would be read as one long hex escape.
    struct Case {
        const char* name;
        std::string wire;
    } cases[] = {
        {"length zero", std::string("\0\0\0\0\0\0\0\0", 8)},
        {"length beyond the decode area", std::string("\x01\x00\x01\x00", 4)},
        {"length far beyond", std::string("\xff\xff\xff\x7f", 4)},
        {"not a zlib stream", std::string("\x04\x00\x00\x00" "abcd", 8)},
    };
    for (const Case& c : cases) {
        BlockPipe p;
        BufferAppend(&p.compIn.b, c.wire.data(), static_cast<int>(c.wire.size()));
        EXPECT_EQ(0, WireInflateBlocks(&p.compIn.b, &p.plainIn.b, p.Recv())) << c.name;
    }
}

} // namespace
