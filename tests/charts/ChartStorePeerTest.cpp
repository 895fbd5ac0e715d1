// Round trips of the history server's packed forms against the server peer's own packer and
// bar encoder (tests/peers/kdpeer_history.py, written apart from the program's code): random
// records packed by one side and unpacked by the other, random bars encoded by the peer and
// decoded here.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "charts/VfmBars.h"
#include "links/PeerLink.h"
#include "toolkit/VfmPack.h"
#include "toolkit/VfmTestUtil.h"

namespace {

// The control connection needs Winsock.
struct Winsock {
    // The constructor runs during static initialisation, before main, so Winsock is up by the time
    // a test connects its PeerControl.
    Winsock()
    {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
    }
} g_winsock;

// Two hex digits make one byte, and an odd digit left at the end is dropped: "0a4" gives the
// single byte 0x0a.
std::string Unhex(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        out += (char)strtol(s.substr(i, 2).c_str(), nullptr, 16);
    return out;
}

// The peer's answer after "OK ", as bytes.
std::string Ask(kdtest::PeerControl& peer, const std::string& line)
{
    std::string r = peer.Do(line);
    // EXPECT is used because this function returns a value, and gtest's ASSERT macros compile only
    // in functions returning void. After a refusal the caller still gets bytes, so its own
    // comparison fails too.
    EXPECT_EQ(0u, r.rfind("OK", 0)) << line.substr(0, 60) << " -> " << r.substr(0, 60);
    return r.size() > 3 ? Unhex(r.substr(3)) : std::string();
}

// Starts at element 1, so element 0 of the layout is not sent. Each number is followed by a comma,
// the last one too: a layout of {x, 4, 8} becomes "4,8,".
std::string LayoutText(const std::vector<VfmLayout>& layout)
{
    std::string s;
    for (size_t i = 1; i < layout.size(); ++i)
        s += std::to_string(layout[i]) + ",";
    return s;
}

TEST(PackedFormsWithThePeer, RandomRecordsBothWays) {
    kdtest::PeerControl peer;
    // One fixed record goes first: a peer that cannot pack ends the test here instead of failing
    // 150 cases.
    ASSERT_TRUE(peer.Ok("vfmpack 4 0000040001000000"));
    std::mt19937 rng(2024);
    for (int nCase = 0; nCase < 150; ++nCase) {
        std::vector<VfmLayout> layout;
        std::string rec = vfmtest::RandomRecord(rng, 20, 24, 2, &layout);
        // Ours packs, the peer unpacks.
        std::string packed((size_t)VfmPackedBound(layout.data()), '\0');
        // The buffer is made as large as the bound for this layout, then cut to the length the
        // packer returns.
        packed.resize((size_t)VfmPackRecord(&packed[0], rec.data(), layout.data()));
        EXPECT_EQ(rec, Ask(peer, "vfmunpack " + LayoutText(layout) + " " + kdtest::Hex(packed))) << nCase;
        // The peer packs, ours unpacks: the same bytes either way.
        std::string theirs = Ask(peer, "vfmpack " + LayoutText(layout) + " " + kdtest::Hex(rec));
        // Stricter than a round trip: both packers must choose the same bytes, not merely forms
        // that unpack alike.
        EXPECT_EQ(packed, theirs) << nCase;
        std::string back(rec.size(), '\0');
        EXPECT_EQ((int)rec.size(), VfmUnpackRecord(&back[0], (int)back.size(), theirs.data(), (int)theirs.size(),
                                                   layout.data())) << nCase;
        EXPECT_EQ(rec, back) << nCase;
    }
}

// Zero and negative results are wanted as well. Eighths and sixteenths are exact in a float, while
// most hundredths and reciprocals are not.
float RandomPrice(std::mt19937& rng)
{
    switch (rng() % 5) {
    case 0: return (float)(rng() % 100000) / 100.0f;         // cents
    case 1: return (float)(rng() % 1000) / 8.0f;             // eighths
    case 2: return 1.0f / (float)(1 + rng() % 1000);         // anything
    case 3: return (float)(rng() % 50);
    default: return -(float)(rng() % 1000) / 16.0f;
    }
}

TEST(PackedFormsWithThePeer, RandomBarsEncodedByThePeer) {
    kdtest::PeerControl peer;
    std::mt19937 rng(7);
    for (int nCase = 0; nCase < 40; ++nCase) {
        // n can be 0, so the empty series is encoded and decoded too.
        int n = (int)(rng() % 60);
        std::vector<VfmBar> bars;
        uint32_t uDate = 40000 + rng() % 1000, uTime = BarTimeOf(9, 30);
        for (int i = 0; i < n; ++i) {
            if (rng() % 4 == 0)
                ++uDate;
            // One time in eight the clock goes back by up to 29 steps of 0x10000, otherwise it
            // goes on by 0 to 2. Equal and falling times therefore occur within a day, and the
            // encoding has to carry them.
            uTime = rng() % 8 == 0 ? uTime - 0x10000 * (rng() % 30) : uTime + 0x10000 * (rng() % 3);
            VfmBar b = {uDate, uTime, 0, 0, 0, 0, 0, 0};
            b.fLow = RandomPrice(rng);
            if (rng() % 3 == 0) {
                b.fOpen = b.fHigh = b.fClose = b.fLow;
            } else {
                // RandomPrice can be negative, which puts the high below the low; such a bar must
                // come back bit for bit as well.
                b.fHigh = b.fLow + RandomPrice(rng);
                int o = (int)(rng() % 3), c = (int)(rng() % 3);
                b.fOpen = o == 0 ? b.fHigh : o == 1 ? b.fLow : (b.fLow + b.fHigh) / 2;
                b.fClose = c == 0 ? b.fHigh : c == 1 ? b.fLow : b.fLow + (b.fHigh - b.fLow) / 3;
            }
            b.fVolume = (float)(rng() % 3 ? rng() % 1000000 : 0);
            b.fExtra = rng() % 5 == 0 ? 20.0f : 0.0f;
            bars.push_back(b);
        }
        std::string raw(reinterpret_cast<const char*>(bars.data()), bars.size() * sizeof(VfmBar));
        std::string block = Ask(peer, "barpack " + kdtest::Hex(raw));
        // Starts as 1, so the check for 0 below also proves that the decoder wrote the flag.
        int bInvalid = 1;
        VfmBar* p = DecodeBarStream(block.data(), (int)block.size(), &bInvalid);
        ASSERT_NE(nullptr, p) << nCase;
        EXPECT_EQ(0, bInvalid) << nCase;
        ASSERT_EQ((uint32_t)n, VfmBarCount(p)) << nCase;
        // Element 0 holds the count and the bars begin at element 1. With n = 0 there is nothing
        // to compare, and bars.data() may be null.
        EXPECT_EQ(0, n ? memcmp(p + 1, bars.data(), raw.size()) : 0) << nCase;
        VfmFreeBars(p);
        // And refused whole when cut anywhere inside its bits.
        if (n > 0) {
            // Cuts 1 to 3 bytes off the end. The answer must be null, not the bars decoded up to
            // the cut.
            EXPECT_EQ(nullptr, DecodeBarStream(block.data(), (int)block.size() - 1 - (int)(rng() % 3), nullptr));
        }
    }
}

}  // namespace
