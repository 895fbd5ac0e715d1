// The benchmarks' baseline: the textbook value, delta and vega of one option, what the pricing
// model computes without its cache.
#ifndef KD_BENCH_OPTIONS_PLAINOPTION_H
#define KD_BENCH_OPTIONS_PLAINOPTION_H

#include <math.h>

#include "options/OptionModel.h"

inline double PlainOptionValue(const tdOptionInputs& in, bool bPut)
{
    double t = in.Time / 365.0, sig = in.Volatility / 100.0, st = sqrt(t);
    double kpv = in.Strike * exp(-in.Rate * t);
    double d1 = (log(in.Underlying / in.Strike) + (in.Rate + sig * sig / 2) * t) / (sig * st);
    double n1 = OptionNormalCdf(d1), n2 = OptionNormalCdf(d1 - sig * st);
    double v = in.Underlying * n1 - kpv * n2;
    double vega = in.Underlying * exp(-d1 * d1 / 2) * 0.398942280401433 * st;
    return (bPut ? v - in.Underlying + kpv : v) + vega * 1e-9;
}

#endif
