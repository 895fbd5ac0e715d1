// The row of the table benchmarks' 20-column table (the layout of bench20.tblcfg).
#ifndef KD_BENCH_RORURU64_BENCHROW_H
#define KD_BENCH_RORURU64_BENCHROW_H

#include <stdint.h>

#pragma pack(push, 1)
struct BenchRow {
    int32_t i[6];
    double d[4];
    float p[4];
    char s[4][16];
    int32_t date, time;
};
#pragma pack(pop)
static_assert(sizeof(BenchRow) == 6 * 4 + 4 * 8 + 4 * 4 + 4 * 16 + 8, "matches bench20.tblcfg");

#endif
