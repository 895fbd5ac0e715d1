// The P&L benches' figures: median and 99th percentile of the timings of a run.
#ifndef KD_BENCH_PNL_PNLBENCHSTATS_H
#define KD_BENCH_PNL_PNLBENCHSTATS_H

#include <algorithm>
#include <vector>

struct Figures {
    double dMedian, dP99;
};

// Sorts the timings in place.
inline Figures Summarise(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[(size_t)(v.size() * 0.99)]};
}

#endif
