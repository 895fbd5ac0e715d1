// Triple-DES EEE in 64-bit cipher feedback against a vector made independently with the
// openssl command (three single-DES ECB encryptions per step, XORed by hand).
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "des3.h"

namespace {

// Runs the cipher over a fixed key, start value and text, then over calls of uneven length,
// comparing both the output and the feedback bytes. The feedback array is the stream's only state
// between calls here: each call reads it and leaves it ready for the next, so each direction needs
// its own copy of the start value.
const unsigned char kKey[24] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                                0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x01,
                                0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0x01, 0x23};
const unsigned char kIv[8] = {0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef};
const char kPlain[] = "Now is the time for all good"; // 28 bytes: 3 steps and a short one
const unsigned char kCipher[28] = {0xe5, 0x2f, 0xb1, 0x7b, 0x6a, 0x9e, 0x13, 0x2d, 0xf9, 0x1a,
                                   0x8a, 0xa2, 0x2e, 0xe9, 0xb6, 0xe8, 0x61, 0xe4, 0xc6, 0xb7,
                                   0xc6, 0x31, 0x76, 0xc5, 0x58, 0xc5, 0xcf, 0xcd};
// These are the last 8 cipher bytes, offsets 20 to 27, so they span the end of the third step and
// the 4-byte short one.
const unsigned char kFeedbackAfter[8] = {0xc6, 0x31, 0x76, 0xc5, 0x58, 0xc5, 0xcf, 0xcd};

struct Keys {
    des3_ks k[3];
    // EXPECT is used because a constructor cannot hold an ASSERT, which returns a value-less
    // result from its function.
    Keys() { EXPECT_EQ(0, des_3EEEinit(kKey, 24, &k[0], &k[1], &k[2])); }
};

TEST(Des3, EncodesTheIndependentVectorAndLeavesTheLastCipherBytesAsFeedback)
{
    Keys keys;
    unsigned char fb[8], out[28];
    memcpy(fb, kIv, 8);
    des_cfb3EEEencode(reinterpret_cast<const unsigned char*>(kPlain), out, 28, fb, &keys.k[0],
                      &keys.k[1], &keys.k[2]);
    EXPECT_EQ(0, memcmp(out, kCipher, 28));
    EXPECT_EQ(0, memcmp(fb, kFeedbackAfter, 8));
}

TEST(Des3, DecodesInPlaceAndCarriesTheStreamAcrossCalls)
{
    Keys keys;
    unsigned char fb[8], buf[28];
    memcpy(fb, kIv, 8);
    memcpy(buf, kCipher, 28);
    // Calls on whole steps carry on exactly as one call would.
    des_cfb3EEEdecode(buf, buf, 16, fb, &keys.k[0], &keys.k[1], &keys.k[2]);
    des_cfb3EEEdecode(buf + 16, buf + 16, 12, fb, &keys.k[0], &keys.k[1], &keys.k[2]);
    EXPECT_EQ(std::string(kPlain, 28), std::string(reinterpret_cast<char*>(buf), 28));
    EXPECT_EQ(0, memcmp(fb, kFeedbackAfter, 8));
}

TEST(Des3, ShortCallsStayInStepWithTheOtherEnd)
{
    Keys keys;
    unsigned char fbE[8], fbD[8];
    memcpy(fbE, kIv, 8);
    memcpy(fbD, kIv, 8);
    // Four of the five lengths are not whole steps. Both ends cut the stream at the same places,
    // and comparing the feedbacks after each call shows a slip at the call that caused it.
    const int lengths[] = {5, 13, 1, 8, 27};
    for (int n : lengths) {
        unsigned char plain[32], c[32], back[32];
        for (int i = 0; i < n; ++i)
            plain[i] = static_cast<unsigned char>(i * 31 + n);
        des_cfb3EEEencode(plain, c, n, fbE, &keys.k[0], &keys.k[1], &keys.k[2]);
        des_cfb3EEEdecode(c, back, n, fbD, &keys.k[0], &keys.k[1], &keys.k[2]);
        EXPECT_EQ(0, memcmp(plain, back, static_cast<size_t>(n))) << n;
        EXPECT_EQ(0, memcmp(fbE, fbD, 8)) << n;
    }
}

TEST(Des3, RefusesAKeyThatIsNot24Bytes)
{
    des3_ks k[3];
    // The array still has 24 bytes; only the length passed in is wrong.
    EXPECT_EQ(-1, des_3EEEinit(kKey, 16, &k[0], &k[1], &k[2]));
}

} // namespace
