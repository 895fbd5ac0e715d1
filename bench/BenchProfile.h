// A sampling profile of the calling thread between BenchProfileStart and BenchProfileStop, for
// finding where a benchmark's time goes under Wine, where no host profiler reads the program's
// symbols. With KD_BENCH_PROFILE=FILE set, a thread of its own stops the measured thread about
// every millisecond and writes its instruction address and every word of the top of its stack
// that follows a call in the program's code (its return addresses, with a few stale ones), one sample
// a line in hexadecimal, to FILE; tools/bench-profile turns the file into self and inclusive
// counts by function. Without the variable both calls do nothing.
#ifndef KD_BENCH_BENCHPROFILE_H
#define KD_BENCH_BENCHPROFILE_H

void BenchProfileStart();
void BenchProfileStop();

#endif
