// What every benchmark program links (BenchGuard.cpp): a box ends the run with its text. And
// the smoke run of CI (KD_BENCH_SMOKE=1), which asks each program for a small part of its work:
// every path once, no figure meant.
#ifndef KD_BENCH_BENCHGUARD_H
#define KD_BENCH_BENCHGUARD_H

#include <stdlib.h>
#include <string.h>

// A benchmark that answers a box of its own on purpose turns the guard off around it.
void BenchAllowBoxes(bool bAllow);

inline bool BenchSmoke() {
    static int s_n = -1;
    if (s_n < 0) {
        const char* p = getenv("KD_BENCH_SMOKE");
        s_n = p && *p && strcmp(p, "0") != 0;
    }
    return s_n == 1;
}
// n, or at most nSmoke in the smoke run.
inline int BenchScale(int n, int nSmoke) { return BenchSmoke() && nSmoke < n ? nSmoke : n; }

#endif
