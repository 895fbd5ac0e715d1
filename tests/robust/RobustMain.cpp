// The harness program. With --run it feeds mutated inputs outside the test suite:
//   robust_tests --run [--count N] [--seed S] [--hang SECONDS] [--heap-every N] [ENTRY...]
// and prints, per entry point, the inputs tried and refused and every fault (exit code 1 when
// there was one). Without --run it is the test program (GoogleTest arguments).
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <windows.h>

#include "robust/Robust.h"

using namespace robust;

static int RunMode(int argc, char** argv)
{
    long nCount = 1000;
    uint64_t nSeed = 1;
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--count" && i + 1 < argc)
            nCount = atol(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            nSeed = strtoull(argv[++i], nullptr, 10);
        else if (a == "--hang" && i + 1 < argc)
            g_nHangSeconds = static_cast<unsigned>(atoi(argv[++i]));
        else if (a == "--heap-every" && i + 1 < argc)
            g_nHeapCheckEvery = atoi(argv[++i]);
        else if (a == "--list") {
            for (const Entry& e : Entries())
                printf("%s\n", e.name.c_str());
            return 0;
        } else if (a.rfind("--", 0) == 0) {
            fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        } else {
            names.push_back(a);
        }
    }
    std::vector<const Entry*> run;
    for (const Entry& e : Entries()) {
        bool bWanted = names.empty();
        for (const std::string& n : names)
            bWanted = bWanted || e.name == n || (n.back() == '.' && e.name.rfind(n, 0) == 0);
        if (bWanted)
            run.push_back(&e);
    }
    if (run.empty()) {
        fprintf(stderr, "no such entry point (--list names them)\n");
        return 2;
    }
    printf("%-20s %10s %10s %7s %8s  (seed %llu)\n", "entry", "tried", "refused", "faults", "seconds",
           static_cast<unsigned long long>(nSeed));
    fflush(stdout);
    int nFaults = 0;
    for (const Entry* e : run) {
        DWORD t0 = GetTickCount();
        Tally t = RunEntry(*e, nSeed, nCount);
        printf("%-20s %10ld %10ld %7u %8.1f\n", e->name.c_str(), t.nTried, t.nRefused,
               static_cast<unsigned>(t.faults.size()), (GetTickCount() - t0) / 1000.0);
        for (const std::string& f : t.faults)
            printf("  FAULT %s\n", f.c_str());
        fflush(stdout);
        nFaults += static_cast<int>(t.faults.size());
    }
    return nFaults ? 1 : 0;
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--run") == 0)
        return RunMode(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
