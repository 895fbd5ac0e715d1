// Feed messages whose wire values cannot be used: each is refused, logged and counted and
// changes nothing; mutated messages of every kind never crash, hang or write to a symbol they
// do not name.
#include "FeedFixture.h"

#include <stdlib.h>
#include <string.h>

#include <functional>

namespace {

// SetUp gives one symbol, IBM, a chain group, a leg list and a symbol data request, so a wrongly
// accepted message would have something to change. State() takes the picture that the table test
// compares around each message.
class BadInputTest : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        bCspTrace = 1;
        u_ = Add("IBM");
        // A message 52 laid out by hand: group code at 0, class at 12, symbol index at 64. It
        // leaves the symbol with a chain, so State() has a real group count to watch.
        std::string g(68, '\0');
        memcpy(&g[0], "2612", 4);
        memcpy(&g[12], "W   ", 4);
        memcpy(&g[64], &u_, 4);
        Pump(52, g);
        // The list is allocated with malloc because the symbol's record holds the pointer from
        // here on. The empty entry gives leg index 0 something to refer to.
        RecordArray* legs = (RecordArray*)malloc(sizeof(RecordArray));
        RecordArrayInit(legs);
        RecordArraySetup(legs, sizeof(SpreadLegEntry), 4);
        RecordArrayAppend(legs, nullptr);
        QBuf[u_].pLegList = legs;
        RequestKdOptionSymbolData(0x1111, u_);
        RequestKdOptionGlobalData(0x1111);
        // The 451 and 453 bodies carry this number at offset 0, so that what is wrong with them is
        // the chunk and not the number.
        nNumber_ = KdOptionWrapperNumber(0x1111);
        g_SentPackets.clear();
        host_.lines.clear();
        nCspRefused = 0;
    }
    // The records of every symbol and the lists' sizes, to compare before and after.
    std::string State() const
    {
        // Raw bytes show a list only as a pointer, so the chain's group count is added by hand,
        // with -1 for no chain. A newly added symbol shows up too, in the length and in the node
        // count.
        std::string s((const char*)QBuf, sizeof(tdQBufRec) * g_nSymbolNodes);
        s.append((const char*)QExt, sizeof(tdQExtRec) * g_nSymbolNodes);
        ChainList* c = (ChainList*)QBuf[u_].pChainList;
        s += std::to_string(c ? c->groups.nCount : -1) + "/" + std::to_string(g_nSymbolNodes);
        return s;
    }
    int u_ = 0;
    int nNumber_ = 0;
};

TEST_F(BadInputTest, UnusableWireValuesAreRefusedLoggedAndChangeNothing)
{
    // Far above the few symbols this test adds. The 53 case covers the negative side with -5.
    const int kBad = 9999;
    struct Case {
        const char* pszName;
        int nType;
        std::function<Body(int u, int nNumber)> make;
    };
    // Two families: a bad index, count or length in a body, and bodies that simply end too soon.
    // For example, "71 count" claims 1000 entries of 32 bytes from offset 148 but has room for
    // one, and "451 chunk past the body" claims 100 bytes of text at offset 33 of a 40-byte body.
    std::vector<Case> cases = {
        {"51 index", 51, [&](int, int) { return Body(28).I32(24, kBad); }},
        {"52 index", 52, [&](int, int) { return Body(68).Text(0, "1").I32(64, kBad); }},
        {"53 index", 53, [&](int, int) { return Body(28).I32(24, -5); }},
        {"55 index", 55, [&](int, int) { return Body(72).Text(2, "IBMAB#").Text(48, "2612").I32(68, kBad); }},
        {"56 index", 56, [&](int, int) { return Body(40).I32(36, kBad); }},
        {"5438 index", 5438, [&](int, int) { return Body(16).I32(0, kBad).U16(12, 1).Text(16, std::string("AAA", 4)); }},
        {"71 count", 71, [&](int, int) { return Body(148 + 32).I32(12, 3).Text(60, "R1").I32(144, 1000); }},
        {"71 negative count", 71, [&](int, int) { return Body(148).I32(12, 3).Text(60, "R1").I32(144, -1); }},
        {"82 fundamentals past the body", 82, [&](int, int) { return Body(80).Text(2, "IBM").U16(66, 2).U16(68, 40); }},
        {"126 fundamentals offset", 126, [&](int, int) { return Body(270).Text(2, "IBM").U16(66, 400).U16(68, 1); }},
        {"82 note past the body", 82, [&](int, int) { return Body(72).Text(2, "IBM").U16(64, 1); }},
        {"451 chunk past the body", 451, [&](int, int n) { return Body(40).I32(0, n).Text(9, "IBM").I32(28, 100).U8(32, 2); }},
        {"451 chunk header past the body", 451, [&](int, int n) { return Body(30).I32(0, n).Text(9, "IBM"); }},
        {"453 chunk past the body", 453, [&](int, int n) { return Body(24).I32(0, n).U8(8, 2).I32(16, 50); }},
        {"127 legs past the body", 127, [&](int, int) {
             // Legs take 25 bytes from offset 311. Nine are claimed, which needs 311 + 225 = 536
             // bytes, but the body has room for seven and ends at 486.
             Body b(311 + 25 * 7);
             return b.Text(8, std::string("FUT", 4)).U16(12, 1).U16(14, 9 * 25 + 303).Text(34, "ESZ6")
                 .F64(177, 0.25).F64(185, 1).U16(309, 9);
         }},
        {"127 shorter than its count", 127, [&](int, int) { return Body(305).Text(8, std::string("FUT", 4)).U16(12, 1); }},
        {"50 ends inside its symbol", 50, [&](int, int) { return Body(12).Text(6, "IBM"); }},
        {"124 ends inside its symbol", 124, [&](int, int) { return Body(30).Text(18, "IBM"); }},
        {"86 body", 86, [&](int, int) { return Body(10).Text(2, "IBM"); }},
        {"56 body", 56, [&](int, int) { return Body(20); }},
        {"57 body", 57, [&](int, int) { return Body(40).Text(36, "IBM"); }},
        {"67 body", 67, [&](int, int) { return Body(30).Text(12, "IBMAB#"); }},
        {"68 body", 68, [&](int, int) { return Body(4); }},
        {"71 body", 71, [&](int, int) { return Body(10); }},
        {"71 kind 1 body", 71, [&](int, int) { return Body(40).I32(12, 1); }},
        {"5438 body", 5438, [&](int, int) { return Body(10); }},
        {"51 body", 51, [&](int, int) { return Body(20); }},
        {"52 body", 52, [&](int, int) { return Body(60); }},
        {"55 body", 55, [&](int, int) { return Body(60); }},
    };
    // The cases share one fixture and run on what the earlier ones left, which works because a
    // refused message must leave the state as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::string before = State();
        int nRefused = nCspRefused;
        size_t nLines = host_.lines.size(), nSent = g_SentPackets.size(), nRaw = host_.raw.size();
        std::string body = c.make(u_, nNumber_).b;
        if (c.nType >= 51 && c.nType <= 71)
            Pump(c.nType, body);
        else
            Dispatch(c.nType, body);
        EXPECT_EQ(nRefused + 1, nCspRefused);
        // An assertion, not an expectation: the next line reads the last log line, which must
        // exist.
        ASSERT_GT(host_.lines.size(), nLines);
        EXPECT_NE(std::string::npos, host_.lines.back().find("Err")) << host_.lines.back();
        // Compared inside EXPECT_TRUE, so a failure does not print the raw bytes of all records.
        EXPECT_TRUE(before == State()) << "a record or list changed";
        EXPECT_EQ(nSent, g_SentPackets.size());
        EXPECT_EQ(nRaw, host_.raw.size());
    }
}

TEST_F(BadInputTest, MutatedMessagesNeverWriteToASymbolTheyDoNotName)
{
    bCspTrace = 0;
    // The filler pushes the sentinel's index past 300. One byte counts only to 255, so changing
    // the low byte of a small index cannot name the sentinel by chance.
    for (int i = 0; i < 300; i++) Add(("F" + std::to_string(i)).c_str());
    int nSentinel = Add("ZZZSENT");
    ASSERT_GT(nSentinel, 300);
    std::string sentinel((const char*)&QBuf[nSentinel], sizeof(tdQBufRec));
    std::string sentinelExt((const char*)&QExt[nSentinel], sizeof(tdQExtRec));
    // A 451 chunk is its text length at 0, a kind byte at 4 and the text from 5; "abc" gives
    // length 3.
    auto Chunk = [](int k, const std::string& t) { return Body().I32(0, (int)t.size()).U8(4, k).Text(5, t).b; };
    struct Seed {
        int nType;
        std::string body;
    };
    int u = u_;
    // The bodies are complete before they are changed, so a mutation can get beyond the first
    // length check. The 127 seed, for instance, has two legs and is 311 + 2 * 25 = 361 bytes long.
    std::vector<Seed> seeds = {
        {50, Body(240).U8(4, 12).Text(6, "IBM").F32(52, 3).U8(32, 1).U8(33, 1).U8(34, 26).U8(35, 20).b},
        {116, Body(240).U8(4, 12).Text(6, "IBM").U16(108, 3).b},
        {124, Body(204).U8(16, 12).Text(18, "IBM").I32(72, 5).I32(96, 1).b},
        {125, Body(204).U8(16, 12).Text(18, "IBM").I32(72, 5).b},
        {82, Body(80).Text(2, "IBM").U8(22, 1).Text(24, "Desc").U16(64, 1).Text(74, "N1").U16(66, 2).U16(68, 6).Text(72, "?1.5|x").b},
        {126, Body(280).Text(2, "IBM").Text(74, "D2").U8(110, 'A').U16(64, 1).Text(258, "N2").U16(68, 5).Text(252, "?2|xx").b},
        {86, std::string("\0\0IBM", 5) + std::string(17, '\0') + "|?1|F2|\"3,4|k1,01/02/03|9Name|"},
        {127, Body(361).Text(8, std::string("FUT", 4)).U16(12, 1).U16(14, 2 * 25 + 303).Text(34, "ESZ6").F64(177, 0.25).F64(185, 1).U16(309, 2).Text(311, "L1").b},
        {451, Body(28).I32(0, nNumber_).U8(8, 2).Text(9, "IBM").b + Chunk(2, "abc") + Chunk(3, "de")},
        {453, Body(16).I32(0, nNumber_).U8(8, 2).I32(16, 3).Text(20, "xyz").b},
        {5438, Body(16).I32(0, u).U16(12, 1).Text(16, std::string("PAIR", 5)).b},
        {51, Body(28).Text(2, "IBM").I32(24, u).b},
        {52, Body(68).Text(0, "2612").Text(12, "W   ").I32(64, u).b},
        {53, Body(28).I32(24, u).b},
        {55, Body(72).Text(2, "IBMAB#").Text(26, "W   ").Text(48, "2612").U8(59, 'C').F32(64, 10).I32(68, u).b},
        {56, Body(40).Text(24, "0").I32(36, u).b},
        {57, Body(76).I32(24, 1).Text(36, "IBM").F32(72, 3).b},
        {67, Body(72).I32(8, 0).Text(12, "IBMAB#").Text(51, "IBM").b},
        {68, Body(12).I32(0, 1).I32(8, 2).b},
        {71, Body(180).I32(12, 3).Text(60, "RT").I32(144, 1).Text(148, "IBM").b},
        {71, Body(100).I32(12, 2).Text(64, "IBM").I32(81, 1).Text(85, "IBMAB#").b},
        {910, Body(12).U8(0, 0x40).Text(6, "IBM").b},
    };
    // A fixed seed repeats the same sequence on the same C library, so a failing round can be run
    // again. With 22 seed bodies, each is used 181 or 182 times.
    srand(26);
    for (int i = 0; i < 4000; i++) {
        const Seed& s = seeds[i % seeds.size()];
        std::string b = s.body;
        // One round in four cuts the body to a shorter length, possibly to nothing; the others
        // overwrite one to four bytes. The empty() tests keep the modulo from dividing by zero.
        int nHow = rand() % 4;
        if (nHow == 0 && !b.empty()) {
            b.resize(rand() % b.size());
        } else {
            int nFlips = 1 + rand() % 4;
            for (int k = 0; k < nFlips && !b.empty(); k++) b[rand() % b.size()] = (char)(rand() % 256);
        }
        if ((s.nType >= 51 && s.nType <= 71) || s.nType == 910)
            Pump(s.nType, b);
        else
            Dispatch(s.nType, b);
    }
    // Checked once, after all rounds: the messages build on each other's effects, and a crash or
    // hang would show by the test not getting here.
    EXPECT_TRUE(sentinel == std::string((const char*)&QBuf[nSentinel], sizeof(tdQBufRec)));
    EXPECT_TRUE(sentinelExt == std::string((const char*)&QExt[nSentinel], sizeof(tdQExtRec)));
    EXPECT_STREQ("IBM", QBuf[u].szSymbol);
}

} // namespace
