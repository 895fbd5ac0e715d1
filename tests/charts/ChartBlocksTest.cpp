// The chart's held blocks: a new block replaces the old one zero-filled, a drop empties its
// slot, an empty slot is no fault, and a missing slot or exhausted memory stops the program with
// its text and exit code (the stop hook here records them and throws, so the test goes on).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "charts/ChartBlocks.h"
#include "WcFatal.h"

namespace {

struct Stop {
    std::string text;
    int code;
};
std::vector<Stop> g_stops;

// Thrown by the hook in place of the end of the program.
struct Stopped {};
void RecordStop(const char* pszText, int nExitCode) {
    g_stops.push_back({pszText ? pszText : "", nExitCode});
    throw Stopped();
}

class ChartBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        g_stops.clear();
        m_pfnOld = SetChartLibFatalHook(RecordStop);
    }
    void TearDown() override { SetChartLibFatalHook(m_pfnOld); }
    ChartLibFatalHook m_pfnOld = nullptr;
};

}  // namespace

TEST_F(ChartBlocks, ANewBlockIsZeroFilledAndADropEmptiesTheSlotWithoutAStop) {
    void* pSlot = nullptr;
    DropGlobalBlock(&pSlot);  // an empty slot: nothing to free
    unsigned char* p = static_cast<unsigned char*>(ReallocGlobalBlock(&pSlot, kBlockZeroFill, 4096));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, pSlot);
    for (int k = 0; k < 4096; ++k) ASSERT_EQ(0, p[k]) << k;
    p[0] = 9;
    unsigned char* q = static_cast<unsigned char*>(ReallocGlobalBlock(&pSlot, kBlockZeroFill, 34));
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(q, pSlot);
    EXPECT_EQ(0, q[0]) << "the old block goes, the new one starts empty";
    DropGlobalBlock(&pSlot);
    EXPECT_EQ(nullptr, pSlot);

    uint32_t uRef = 0;
    DropGlobalBlock(&uRef);
    ASSERT_NE(nullptr, ReallocGlobalBlock(&uRef, kBlockZeroFill, 64));
    EXPECT_NE(0u, uRef);
    DropGlobalBlock(&uRef);
    EXPECT_EQ(0u, uRef);
    EXPECT_TRUE(g_stops.empty());
}

TEST_F(ChartBlocks, AMissingSlotOrExhaustedMemoryStopsWithItsTextAndCode) {
    struct Case {
        const char* what;
        void (*run)();
        const char* text;
        int code;
    };
    static const Case kCases[] = {
        {"realloc, no slot", [] { ReallocGlobalBlock(static_cast<void**>(nullptr), kBlockZeroFill, 16); },
         "Exit - No 2", -2},
        {"realloc, no word slot", [] { ReallocGlobalBlock(static_cast<uint32_t*>(nullptr), 0, 16); },
         "Exit - No 2", -2},
        {"realloc, no memory",
         [] {
             static void* s_pSlot = nullptr;
             ReallocGlobalBlock(&s_pSlot, kBlockZeroFill, 16);
             struct Check {
                 ~Check() { EXPECT_EQ(nullptr, s_pSlot) << "the old block is freed, the slot holds nothing"; }
             } check;
             ReallocGlobalBlock(&s_pSlot, kBlockZeroFill, SIZE_MAX - 64);
         },
         "Exit - No 2", -2},
        {"drop, no slot", [] { DropGlobalBlock(static_cast<void**>(nullptr)); }, "Exit - No 3", -3},
        {"drop, no word slot", [] { DropGlobalBlock(static_cast<uint32_t*>(nullptr)); }, "Exit - No 3", -3},
    };
    for (const Case& c : kCases) {
        g_stops.clear();
        bool bStopped = false;
        try {
            c.run();
        } catch (const Stopped&) {
            bStopped = true;
        }
        EXPECT_TRUE(bStopped) << c.what << ": the routine went on past its stop";
        ASSERT_EQ(1u, g_stops.size()) << c.what;
        EXPECT_EQ(c.text, g_stops[0].text) << c.what;
        EXPECT_EQ(c.code, g_stops[0].code) << c.what;
    }
}
