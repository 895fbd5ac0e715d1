// The benchmarks' clock: seconds from the performance counter.
#ifndef KD_BENCH_BENCHCLOCK_H
#define KD_BENCH_BENCHCLOCK_H

#include <windows.h>

#include "BenchGuard.h"

inline double BenchNow() {
    static LARGE_INTEGER s_freq;
    if (!s_freq.QuadPart) QueryPerformanceFrequency(&s_freq);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)s_freq.QuadPart;
}

#endif
