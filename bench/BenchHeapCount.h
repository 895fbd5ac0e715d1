// Heap calls counted in a benchmark: link BenchHeapCount.cpp with the linker's --wrap of malloc,
// calloc and realloc, set g_bCountHeap around the measured work and read g_nHeapCalls.
#ifndef KD_BENCH_BENCHHEAPCOUNT_H
#define KD_BENCH_BENCHHEAPCOUNT_H

extern long g_nHeapCalls;
extern bool g_bCountHeap;

#endif
