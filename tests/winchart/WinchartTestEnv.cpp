// The chart library started once for the program (its heap holds the drawing objects) and shut
// down at the end.
#include <gtest/gtest.h>

#include <windows.h>

#include "charts/Charts.h"

namespace {

class LibraryEnv : public ::testing::Environment {
 public:
    void SetUp() override { ChartLibProc(reinterpret_cast<INT_PTR>(GetModuleHandleA(nullptr)), 0x8004, 0, 0); }
    void TearDown() override { ChartLibProc(0, 0x8002, 0, 0); }
};

const ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new LibraryEnv);

}  // namespace
