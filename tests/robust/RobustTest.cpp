// The harness inside the test suite: a short fixed-seed pass of every entry point, and every
// kept input replayed (a mended fault stays mended).
#include <gtest/gtest.h>

#include <stdlib.h>

#include "robust/Robust.h"

using namespace robust;

namespace {

// Inputs per entry point in the suite's pass, sized so that the whole pass stays near two
// minutes on two cores: fewer for the entry points whose inputs cost most (a triple-DES stream,
// a file store opened per input, a table window). KD_ROBUST_COUNT sets one count for all;
// tools/robust runs long passes.
long ShortCount(const std::string& name)
{
    const char* p = getenv("KD_ROBUST_COUNT");
    if (p && *p)
        return atol(p);
    static const char* const kDear[] = {"wire.des3", "file.des3key", "file.logindigest", "file.startup",
                                        "file.oentry", "file.tablesettings", "file.tablelayout", "directory.lists"};
    for (const char* psz : kDear)
        if (name == psz)
            return 25;
    // The desktop files open a window per record they read: seconds per input.
    if (name == "file.layout")
        return 2;
    if (name == "file.tabbedview")
        return 4;
    return 60;
}

std::string Faults(const Tally& t)
{
    std::string s;
    for (const std::string& f : t.faults)
        s += "\n  " + f;
    return s;
}

class EveryEntry : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryEntry, ShortPassHasNoFault)
{
    const Entry* e = FindEntry(GetParam());
    ASSERT_TRUE(e);
    ASSERT_FALSE(e->seeds.empty()) << "no seed inputs: the seeds folder was not found";
    Tally t = RunEntry(*e, 20261217, ShortCount(e->name));
    EXPECT_TRUE(t.faults.empty()) << Faults(t);
    EXPECT_EQ(ShortCount(e->name), t.nTried);
    printf("%s: %ld tried, %ld refused\n", e->name.c_str(), t.nTried, t.nRefused);
}

TEST_P(EveryEntry, SeedsAndKeptInputsReplayWithoutFault)
{
    const Entry* e = FindEntry(GetParam());
    ASSERT_TRUE(e);
    Tally t = ReplayEntry(*e);
    EXPECT_TRUE(t.faults.empty()) << Faults(t);
}

std::vector<std::string> Names()
{
    std::vector<std::string> v;
    for (const Entry& e : Entries())
        v.push_back(e.name);
    return v;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string s = info.param;
    for (char& c : s)
        if (c == '.')
            c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Robust, EveryEntry, ::testing::ValuesIn(Names()), TestName);

// The mutator: the same seed gives the same input, and the frame walk stops at a cut tail.
TEST(Mutator, IsRepeatableAndFramesSplitAtWholeFrames)
{
    Entry e;
    e.seeds = {MakeFrame(16, std::string(128, 'x')) + MakeFrame(31, "text")};
    Rng a(7), b(7);
    EXPECT_EQ(Mutate(a, e), Mutate(b, e));
    // Nearly every mutated input differs from every seed.
    int nSame = 0;
    for (int i = 0; i < 1000; ++i) {
        Rng r(1000 + i);
        nSame += Mutate(r, e) == e.seeds[0];
    }
    EXPECT_LT(nSame, 50);
    std::string s = e.seeds[0];
    ASSERT_EQ(2u, SplitFrames(s).size());
    EXPECT_EQ(1u, SplitFrames(s.substr(0, s.size() - 1)).size());
}

} // namespace
