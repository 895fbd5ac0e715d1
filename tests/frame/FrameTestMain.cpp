// The frame tests' entry: the crash tests start this same program as their crashing child.
#include <gtest/gtest.h>

int RunCrashChildIfAsked();

int main(int argc, char** argv) {
    if (int n = RunCrashChildIfAsked()) return n;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
