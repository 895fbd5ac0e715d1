// The study engine: every study number over a 10,000-bar daily series with typical parameters
// (21 and 62 through the chart hooks over a stored comparison), each as a ratio to a plain loop
// of a 20-bar simple average over the same closes in the same run, with the heap calls each
// study makes (only 21, 45 and 62 should make any).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "BenchClock.h"
#include "BenchHeapCount.h"
#include "charts/StudyEngine.h"

namespace {

enum { BARS = 10000 };

std::vector<ChartBar> g_compare;
uint8_t g_header[kChartHeaderBytes];

int Lock(void*, const uint8_t** pp)
{
    *pp = g_header;
    return 2;
}
ChartBar* Load(void*, void*, const char*, const uint8_t*)
{
    ChartBar* p = (ChartBar*)malloc(g_compare.size() * sizeof(ChartBar));
    memcpy(p, g_compare.data(), g_compare.size() * sizeof(ChartBar));
    return p;
}

std::vector<ChartBar> MakeBars(uint32_t seed, float start)
{
    std::vector<ChartBar> v(BARS + 1);
    memset(v.data(), 0, v.size() * sizeof(ChartBar));
    v[0].uDate = BARS;
    uint32_t day = 739987 - 14000;  // a Monday
    while ((day - 693962 + 1) % 7 != 1)
        day++;
    float c = start;
    for (int i = 0; i < BARS; i++) {
        seed = seed * 1103515245u + 12345u;
        ChartBar& b = v[i + 1];
        b.uDate = day;
        day += (day - 693962 + 1) % 7 == 5 ? 3 : 1;
        b.fOpen = c;
        c += ((int)(seed >> 16 & 63) - 31) / 64.0f;
        if (c < 1)
            c = 1;
        b.fClose = c;
        b.fHigh = (b.fOpen > c ? b.fOpen : c) + (seed >> 8 & 7) / 16.0f;
        b.fLow = (b.fOpen < c ? b.fOpen : c) - (seed >> 4 & 7) / 16.0f;
        b.fVolume = (float)(1000 + (seed >> 12 & 4095));
    }
    return v;
}

struct Params {
    int p1, p2, p3, kind;
};

Params Typical(int study)
{
    switch (study) {
    case 5: return {14, 3, 0, 0};
    case 6: return {14, 3, 0, 0};
    case 13: case 58: case 59: return {10, 20, 0, 1};
    case 14: return {2, 0, 0, 0};
    case 16: return {20, 0, 0, 0};
    case 17: return {20, 2, 0, 0};
    case 18: return {12, 26, 9, 0};
    case 19: return {20, 2, 2, 0};
    case 20: return {20, 3, 3, 0};
    case 22: case 27: case 28: return {0, 10, 0, 0};
    case 24: case 34: return {20, 2, 2, 0};
    case 25: return {9, 3, 0, 0};
    case 30: return {5, 0, 0, 0};
    case 32: case 33: case 39: case 40: return {2, 0, 0, 0};
    case 35: return {50, 38, 62, 0};
    case 37: return {10, 20, 0, 0};
    case 44: return {4, 0, 0, 0};
    case 66: return {50, 38, 0, 0};
    default: return {14, 3, 3, 0};
    }
}

}  // namespace

int main()
{
    std::vector<ChartBar> bars = MakeBars(11, 50);
    g_compare = MakeBars(29, 30);
    int32_t daily = 100;
    memcpy(g_header + kChartHeaderPeriod, &daily, 4);
    SetStudyChartHooks({Lock, nullptr, Load, nullptr});
    std::vector<StudyOutput> out(BARS + 2);
    std::vector<float> plain(BARS);

    // The baseline: a 20-bar simple average of the closes, as a plain loop.
    auto baseline = [&]() {
        double sum = 0;
        for (int i = 0; i < BARS; i++) {
            sum += bars[i + 1].fClose;
            if (i >= 20)
                sum -= bars[i - 19].fClose;
            plain[i] = i >= 19 ? (float)(sum / 20) : 0;
        }
    };
    const int REPS = 40;
    auto timeOf = [&](auto f) {
        double best = 1e9;
        for (int round = 0; round < 5; round++) {
            double t0 = BenchNow();
            for (int r = 0; r < REPS; r++)
                f();
            double t = (BenchNow() - t0) / REPS;
            if (t < best)
                best = t;
        }
        return best;
    };
    double base = timeOf(baseline);
    printf("baseline: 20-bar simple average over %d closes: %.1f us\n", BARS, base * 1e6);
    printf("%-6s %-14s %10s %8s %6s\n", "study", "P1 P2 P3 kind", "us", "ratio", "heap");
    for (int study = 0; study <= 66; study++) {
        Params p = Typical(study);
        StudyRequest r = {};
        r.bars = bars.data();
        r.out = out.data();
        r.count = BARS;
        r.study = study;
        r.period1 = p.p1;
        r.period2 = p.p2;
        r.period3 = p.p3;
        r.maKind = p.kind;
        r.priceField = 3;
        r.compareSymbol = "CMP";
        r.symbol = nullptr;
        auto run = [&]() {
            memset(out.data(), 0, out.size() * sizeof(StudyOutput));
            StudyEngine(r);
        };
        double t = timeOf(run);
        g_nHeapCalls = 0;
        g_bCountHeap = true;
        run();
        g_bCountHeap = false;
        char sz[32];
        snprintf(sz, sizeof sz, "%d %d %d %d", p.p1, p.p2, p.p3, p.kind);
        printf("%-6d %-14s %10.1f %8.2f %6ld\n", study, sz, t * 1e6, t / base, g_nHeapCalls);
    }
    printf("(the ratios include clearing the %d-element result before each run)\n", BARS + 2);
    return 0;
}
