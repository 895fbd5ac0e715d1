// The study engine against the reference script's values: every study number over one fixed set
// of daily bars, each line, the header element and the return value.
#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "charts/StudyEngine.h"

namespace {

struct RefBar {
    uint32_t uDay;
    float fOpen, fHigh, fLow, fClose, fVolume;
};
struct RefCase {
    int study, p1, p2, p3, kind, field;
    float hdrMain, hdrSecond, ret;
    int index;
};
const float kMiss = -3.40282346638528859811704183484516925440e+38f;
const float kNotWritten = __builtin_nanf("1");

#include "StudyReference.inc"

const int kBars = sizeof kRefBars / sizeof kRefBars[0];

std::vector<ChartBar> RefBarArray()
{
    std::vector<ChartBar> v(kBars + 1);
    memset(v.data(), 0, v.size() * sizeof(ChartBar));
    v[0].uDate = kBars;
    for (int i = 0; i < kBars; i++) {
        ChartBar& b = v[i + 1];
        b.uDate = kRefBars[i].uDay;
        b.fOpen = kRefBars[i].fOpen;
        b.fHigh = kRefBars[i].fHigh;
        b.fLow = kRefBars[i].fLow;
        b.fClose = kRefBars[i].fClose;
        b.fVolume = kRefBars[i].fVolume;
    }
    return v;
}

uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

// Within a few units in the last place of the expected value, or of the line's largest value
// where a difference cancels most of its digits.
bool Near(float got, float want, float scale)
{
    if (got == want)
        return true;
    float tol = 8 * (nextafterf(fabsf(want), INFINITY) - fabsf(want));
    float tolScale = 2e-6f * scale;
    return fabsf(got - want) <= (tol > tolScale ? tol : tolScale);
}

std::string Where(const RefCase& c, const char* line, int pos)
{
    char sz[128];
    snprintf(sz, sizeof sz, "study %d (P %d %d %d, kind %d, field %d) %s at bar %d", c.study, c.p1, c.p2, c.p3,
             c.kind, c.field, line, pos);
    return sz;
}

}  // namespace

TEST(StudyValues, EveryStudyMatchesTheReference)
{
    std::vector<ChartBar> bars = RefBarArray();
    for (const RefCase& c : kRefCases) {
        std::vector<StudyOutput> out(kBars + 2);
        memset(out.data(), 0, out.size() * sizeof(StudyOutput));
        StudyRequest r = {};
        r.bars = bars.data();
        r.out = out.data();
        r.count = kBars;
        r.study = c.study;
        r.period1 = c.p1;
        r.period2 = c.p2;
        r.period3 = c.p3;
        r.maKind = c.kind;
        r.priceField = c.field;
        float ret = StudyEngine(r);
        EXPECT_TRUE(Near(ret, c.ret, fabsf(c.ret))) << Where(c, "return", -1) << ": " << ret << " want " << c.ret;
        EXPECT_EQ(Bits(out[0].main), Bits(c.hdrMain)) << Where(c, "header main", -1);
        EXPECT_EQ(Bits(out[0].second), Bits(c.hdrSecond)) << Where(c, "header second", -1);
        EXPECT_EQ(Bits(out[0].third), 0u) << Where(c, "header third", -1);
        static const char* const kNames[3] = {"second", "main", "third"};
        for (int k = 0; k < 3; k++) {
            const float* want = kRefLines[c.index * 3 + k];
            float scale = 0;
            for (int i = 0; i <= kBars; i++)
                if (!isnan(want[i]) && want[i] != kMiss && fabsf(want[i]) > scale)
                    scale = fabsf(want[i]);
            for (int i = 0; i <= kBars; i++) {
                float got = k == 0 ? out[i + 1].second : k == 1 ? out[i + 1].main : out[i + 1].third;
                if (isnan(want[i])) {
                    EXPECT_EQ(Bits(got), 0u) << Where(c, kNames[k], i) << " was written: " << got;
                } else if (want[i] == kMiss) {
                    EXPECT_TRUE(IsStudyMissing(got)) << Where(c, kNames[k], i) << ": " << got << " want missing";
                } else {
                    EXPECT_FALSE(IsStudyMissing(got)) << Where(c, kNames[k], i) << ": missing, want " << want[i];
                    EXPECT_TRUE(Near(got, want[i], scale)) << Where(c, kNames[k], i) << ": " << got << " want "
                                                           << want[i];
                }
            }
        }
        for (int i = 0; i < kBars + 2; i++)
            EXPECT_EQ(Bits(out[i].spare), 0u) << Where(c, "spare", i - 1);
    }
}
