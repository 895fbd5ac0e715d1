// Record packing by field layout, on the bits: the packed forms of single fields, whole
// records, records that do not fit their layout, cut-short bodies and random round trips.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "toolkit/VfmPack.h"
#include "VfmTestUtil.h"

namespace {

std::string Record(uint16_t wKind, const std::string& body)
{
    std::string s(4, '\0');
    uint16_t w[2] = {wKind, (uint16_t)body.size()};
    memcpy(&s[0], w, 4);
    return s + body;
}

// The packed body's bits as '0' and '1', as many as given.
std::string BitsOf(const std::string& packed, size_t nBits)
{
    std::string s;
    for (size_t i = 0; i < nBits && i / 8 + 4 < packed.size(); ++i)
        s += ((uint8_t)packed[4 + i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
    return s;
}

std::string Pack(const std::vector<VfmLayout>& layout, const std::string& rec)
{
    std::string out((size_t)VfmPackedBound(layout.data()) + rec.size(), '\0');
    int n = VfmPackRecord(&out[0], rec.data(), layout.data());
    return out.substr(0, (size_t)n);
}

std::string ByteBits(const std::string& bytes)
{
    std::string s;
    for (unsigned char c : bytes)
        for (int i = 7; i >= 0; --i)
            s += (c >> i) & 1 ? '1' : '0';
    return s;
}

TEST(VfmPack, FieldsPackToTheirBits) {
    const struct {
        std::vector<VfmLayout> layout;
        std::string body;
        std::string bits;
    } k[] = {
        {{1, 4}, std::string("\x01\0\0\0", 4), "1" "0" "1111" "00000001"},
        {{1, 4}, std::string("\0\0\x80\0", 4), "1" "111" "00" "10000000"},
        {{1, 4}, std::string(4, '\0'), "0"},
        {{1, 4}, "\x12\x34\x56\x78", "1" "0" "1" + ByteBits("\x12\x34\x56\x78")},
        {{1, -16}, std::string("AB\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), "1" + ByteBits(std::string("AB\0", 3))},
        {{1, -16}, std::string(16, '\0'), "0"},
        {{1, -2}, "11", "1" + ByteBits("11")},  // a text that fills its field has no NUL stored
        {{2, 0, 2}, std::string("\0\x05", 2), "0" "1" "00" "1" "00000101"},
    };
    for (const auto& c : k) {
        std::string packed = Pack(c.layout, Record(3, c.body));
        EXPECT_EQ(c.bits, BitsOf(packed, c.bits.size())) << c.bits;
        uint16_t w[2];
        memcpy(w, packed.data(), 4);
        EXPECT_EQ(0x8003, w[0]);
        EXPECT_EQ((c.bits.size() + 7) / 8, w[1]) << c.bits;
        EXPECT_EQ(4 + w[1], (int)packed.size());
        // And back.
        std::string back(4 + c.body.size(), '\0');
        ASSERT_EQ((int)back.size(), VfmUnpackRecord(&back[0], (int)back.size(), packed.data(), (int)packed.size(),
                                                    c.layout.data())) << c.bits;
        EXPECT_EQ(Record(3, c.body), back) << c.bits;
    }
}

TEST(VfmPack, ARecordOfOneFieldAndOneThatDoesNotFit) {
    std::vector<VfmLayout> one = {1, 4};
    std::string packed = Pack(one, Record(0x0801 & 0x7FF, std::string("\x01\0\0\0", 4)));
    ASSERT_EQ(6u, packed.size());
    uint16_t w[2];
    memcpy(w, packed.data(), 4);
    EXPECT_EQ(0x8001, w[0]);
    EXPECT_EQ(2, w[1]);
    std::string back(8, '\0');
    EXPECT_EQ(8, VfmUnpackRecord(&back[0], 8, packed.data(), (int)packed.size(), one.data()));
    EXPECT_EQ(Record(1, std::string("\x01\0\0\0", 4)), back);
    // Bits 11 to 15 of the kind go on unpacking.
    packed[1] = (char)0xF8;
    EXPECT_EQ(8, VfmUnpackRecord(&back[0], 8, packed.data(), (int)packed.size(), one.data()));
    EXPECT_EQ(1, (uint8_t)back[0] | (uint8_t)back[1] << 8);

    // Widths adding up to 32 for a body of 36: copied unchanged, bit 15 clear.
    std::vector<VfmLayout> short32 = {2, 16, -16};
    std::string rec = Record(5, std::string(36, 'x'));
    EXPECT_EQ(rec, Pack(short32, rec));
    EXPECT_EQ(rec, Pack({0}, rec));
    std::string out(rec.size(), '\0');
    EXPECT_EQ((int)rec.size(), VfmPackRecord(&out[0], rec.data(), nullptr));
    EXPECT_EQ(rec, out);
    EXPECT_EQ((int)rec.size(), VfmUnpackRecord(&out[0], (int)out.size(), rec.data(), (int)rec.size(), nullptr));
    EXPECT_EQ(rec, out);
}

TEST(VfmPack, ACutShortBodyIsRefusedWhole) {
    std::vector<VfmLayout> layout = {3, 4, -16, 8};
    std::string body = std::string("\x12\x34\0\0", 4) + std::string("HELLO\0\0\0\0\0\0\0\0\0\0\0", 16) +
                       std::string("\1\2\3\4\5\6\7\x08", 8);
    std::string packed = Pack(layout, Record(9, body));
    const std::string sBefore(32, '#');
    // Cut inside every field, by the bytes received and by the body length it states.
    for (size_t n = 0; n < packed.size(); ++n) {
        std::string dest = sBefore;
        EXPECT_EQ(-1, VfmUnpackRecord(&dest[0], (int)dest.size(), packed.data(), (int)n, layout.data())) << n;
        EXPECT_EQ(sBefore, dest) << n;
        if (n >= 4) {
            std::string cut = packed;
            uint16_t wLength = (uint16_t)(n - 4);
            memcpy(&cut[2], &wLength, 2);
            EXPECT_EQ(-1, VfmUnpackRecord(&dest[0], (int)dest.size(), cut.data(), (int)cut.size(), layout.data())) << n;
            EXPECT_EQ(sBefore, dest) << n;
        }
    }
    // Too small a destination is refused too.
    std::string dest(31, '\0');
    EXPECT_EQ(-1, VfmUnpackRecord(&dest[0], (int)dest.size(), packed.data(), (int)packed.size(), layout.data()));
    EXPECT_EQ(-1, VfmUnpackRecord(&dest[0], (int)dest.size(), packed.data(), 3, nullptr));
    dest.assign(32, '\0');
    EXPECT_EQ(32, VfmUnpackRecord(&dest[0], (int)dest.size(), packed.data(), (int)packed.size(), layout.data()));
    EXPECT_EQ(Record(9, body), dest);
}

// Random layouts and fields packed and unpacked give back the same fixed fields and texts.
TEST(VfmPack, RandomRoundTrips) {
    std::mt19937 rng(24);
    for (int nCase = 0; nCase < 2000; ++nCase) {
        std::vector<VfmLayout> layout;
        std::string rec = vfmtest::RandomRecord(rng, 12, 12, 3, &layout);
        std::string packed = Pack(layout, rec);
        ASSERT_LE((int)packed.size(), VfmPackedBound(layout.data()));
        std::string back(rec.size(), '\0');
        ASSERT_EQ((int)rec.size(), VfmUnpackRecord(&back[0], (int)back.size(), packed.data(), (int)packed.size(),
                                                   layout.data())) << nCase;
        ASSERT_EQ(rec, back) << nCase;
    }
}

}  // namespace
