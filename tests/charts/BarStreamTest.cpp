// The packed bar stream on the bits: blocks written bit by bit from the stream's description,
// decoded, and cut short or overstated.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>

#include "charts/VfmBars.h"

namespace {

// A block of n bars whose bit stream is the '0'/'1' characters of the text (others ignored).
std::string Block(int32_t n, const std::string& bits)
{
    std::string s(8, '\0');
    memcpy(&s[4], &n, 4);
    std::string body;
    int nBit = 0;
    for (char c : bits) {
        if (c != '0' && c != '1')
            continue;
        if (nBit % 8 == 0)
            body += '\0';
        if (c == '1')
            body.back() = (char)(body.back() | (0x80 >> (nBit % 8)));
        ++nBit;
    }
    return s + body;
}

std::string Bits(uint32_t v, int n)
{
    std::string s;
    for (int i = n - 1; i >= 0; --i)
        s += (v >> i) & 1 ? '1' : '0';
    return s;
}

// Two bars one minute apart, all prices 1.5, volume and further value 0.
std::string TwoBars()
{
    return "0" + Bits(100, 32) + "0" + Bits(0x091E0000, 32) +   // date, time: full width
           "0 0 0 1111111 0 1 1 0000000000" +                    // low 1.5 with hints 0
           "1" +                                                 // open, high, close the same
           "0 0 1 1" + "0 0 1 1" +                               // volume, further value: 0.0
           "1" + Bits(0, 7) +                                    // date difference 0 (hint 7)
           "1" + Bits(65536, 28) +                               // one minute (hint 28)
           "0 0 1 1111111 1 1" +                                 // 1.5 again with hint (7, 1)
           "1" + "0 0 1 1" + "0 0 1 1";
}

TEST(BarStream, TwoBarsOneMinuteApart) {
    std::string b = Block(2, TwoBars());
    int bInvalid = 7;
    VfmBar* p = DecodeBarStream(b.data(), (int)b.size(), &bInvalid);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, bInvalid);
    ASSERT_EQ(2u, VfmBarCount(p));
    const VfmBar zero = {};
    EXPECT_EQ(0, memcmp(reinterpret_cast<const char*>(&zero) + 4, reinterpret_cast<const char*>(p) + 4, 28));
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(100u, p[i].uDate);
        EXPECT_EQ(1.5f, p[i].fOpen);
        EXPECT_EQ(1.5f, p[i].fHigh);
        EXPECT_EQ(1.5f, p[i].fLow);
        EXPECT_EQ(1.5f, p[i].fClose);
        EXPECT_EQ(0.0f, p[i].fVolume);
    }
    EXPECT_EQ(0x091E0000u, p[1].uTime);
    EXPECT_EQ(0x091F0000u, p[2].uTime);
    VfmFreeBars(p);
    EXPECT_EQ(nullptr, VfmUnpackBars(nullptr, 0, nullptr));
}

// A high of 20,000,000 fails the range check: the bar becomes open = high = 10,000,000 with
// zeros, the flag is set, and the next bar's differences are added to its date and time.
TEST(BarStream, AnOutOfRangeBarIsReplacedAndFlagged) {
    std::string bits = "0" + Bits(5, 32) + "0" + Bits(0, 32) +
                       "0 0 0 1111111 1" +                               // low 1.0
                       "0" +                                             // the prices differ
                       "0 1 1 0010111 0 0 00110001001011010000000" +     // high 20,000,000
                       "1 0" + "1 1" +                                   // open = low, close = high
                       "0 0 1 1" + "0 0 1 1" +
                       "1 001" + "0" + Bits(0x0A000000, 32) +            // a day and ten hours on
                       "0 0 0 1111111 1 0000000000000000" +              // low 1.0 (hint (5, 16))
                       "1" + "0 0 1 1" + "0 0 1 1";
    std::string b = Block(2, bits);
    int bInvalid = 0;
    VfmBar* p = DecodeBarStream(b.data(), (int)b.size(), &bInvalid);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1, bInvalid);
    EXPECT_EQ(5u, p[1].uDate);
    EXPECT_EQ(10000000.0f, p[1].fOpen);
    EXPECT_EQ(10000000.0f, p[1].fHigh);
    EXPECT_EQ(0.0f, p[1].fLow);
    EXPECT_EQ(0.0f, p[1].fClose);
    EXPECT_EQ(6u, p[2].uDate);
    EXPECT_EQ(0x0A000000u, p[2].uTime);
    EXPECT_EQ(1.0f, p[2].fClose);
    VfmFreeBars(p);
}

// Not-a-number and negative prices pass the range check as they are.
TEST(BarStream, NaNAndNegativePricesPass) {
    std::string bits = "0" + Bits(10, 32) + "0" + Bits(0, 32) +
                       "0 1 0 1111111 0 1 1 0000000000" +   // low NaN (7FC00000)
                       "1" + "0 0 1 1" + "0 0 1 1" +
                       "1 0001" + "1" +                      // a day on, the same time
                       "1 0 1 1111111 1 0" +                 // low -1.0 with hint (7, 1)
                       "1" + "0 0 1 1" + "0 0 1 1";
    std::string b = Block(2, bits);
    int bInvalid = 1;
    VfmBar* p = DecodeBarStream(b.data(), (int)b.size(), &bInvalid);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, bInvalid);
    uint32_t u;
    memcpy(&u, &p[1].fClose, 4);
    EXPECT_EQ(0x7FC00000u, u);
    EXPECT_EQ(11u, p[2].uDate);
    EXPECT_EQ(-1.0f, p[2].fOpen);
    EXPECT_EQ(-1.0f, p[2].fClose);
    VfmFreeBars(p);
}

TEST(BarStream, ShortAndOverstatedBlocksAreRefusedWhole) {
    // n = 0 or below: element 0 alone, holding 0.
    for (int32_t n : {0, -5}) {
        std::string b = Block(n, "");
        int bInvalid = 1;
        VfmBar* p = DecodeBarStream(b.data(), (int)b.size(), &bInvalid);
        ASSERT_NE(nullptr, p) << n;
        EXPECT_EQ(0u, VfmBarCount(p));
        EXPECT_EQ(1u, VfmBarCapacity(p));
        EXPECT_EQ(0, bInvalid);
        VfmFreeBars(p);
    }
    const std::string good = Block(2, TwoBars());
    const struct { const char* pszCase; std::string block; } k[] = {
        {"shorter than its head", good.substr(0, 7)},
        {"a bar count far above what the bytes hold", Block(0x7FFFFFFF, TwoBars())},
        {"one bar more than the bits hold", Block(2 + (int32_t)(good.size() - 8) * 8 / 15, TwoBars())},
        {"a third bar that is not there", Block(3, TwoBars())},
    };
    for (const auto& c : k) {
        int bInvalid = 1;
        EXPECT_EQ(nullptr, DecodeBarStream(c.block.data(), (int)c.block.size(), &bInvalid)) << c.pszCase;
        EXPECT_EQ(0, bInvalid) << c.pszCase;
    }
    // Cut anywhere inside the second bar: nothing at all is decoded.
    for (size_t n = 8; n < good.size(); ++n)
        EXPECT_EQ(nullptr, DecodeBarStream(good.data(), (int)n, nullptr)) << n;
    EXPECT_EQ(nullptr, DecodeBarStream(nullptr, 100, nullptr));
}

// The smallest bar takes 15 bits, so a block of 15 such bits per bar holds exactly its count.
TEST(BarStream, FifteenBitsABar) {
    std::string bits;
    for (int i = 0; i < 8; ++i)
        bits += "1" "1" "0 0 1 1" "1" "0 0 1 1" "0 0 1 1";  // zero differences, all 0.0
    std::string b = Block(8, bits);
    ASSERT_EQ(8u + 15, b.size());
    VfmBar* p = DecodeBarStream(b.data(), (int)b.size(), nullptr);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(8u, VfmBarCount(p));
    VfmFreeBars(p);
    std::string nine = Block(9, bits);
    EXPECT_EQ(nullptr, DecodeBarStream(nine.data(), (int)nine.size(), nullptr));
}

}  // namespace
