// The pricing model over 2,000 options: every input changed on each pass, and only the
// underlying moved (the common case of a quote of the underlying: the discount and time terms are
// reused), beside a plain closed-form loop over the same options that keeps nothing between
// passes; and value, delta and vega alone (the plain loop's own work) with only the underlying
// moved. One run, each figure with its ratio to the plain loop.
//
// Run: tools/bench option_model_bench
#include "../BenchClock.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "options/OptionModel.h"
#include "PlainOption.h"


int main()
{
    const int nOptions = 2000;
    const int nPasses = BenchScale(200, 2);
    std::vector<tdOptionCalcRec> recs(nOptions);
    for (int i = 0; i < nOptions; i++) {
        tdOptionCalcRec& r = recs[i];
        memset(&r, 0, sizeof r);
        r.Current.Strike = 50.0f + (i % 100);
        r.Current.Time = r.Current.DivTime = 7 + (i / 100) * 20;
        r.Current.Rate = 0.04f;
        r.Current.Underlying = 100;
        r.Current.Volatility = 25;
        r.Premium = 5;
    }
    double sink = 0;
    double t0 = BenchNow();
    for (int p = 0; p < nPasses; p++)
        for (int i = 0; i < nOptions; i++) {
            tdOptionCalcRec& r = recs[i];
            r.Current.Strike += (p & 1) ? 0.25f : -0.25f;
            r.Current.Time += (p & 1) ? 1 : -1;
            r.Current.DivTime = r.Current.Time;
            r.Current.Rate += (p & 1) ? 0.001f : -0.001f;
            r.Current.Underlying += (p & 1) ? 0.05f : -0.05f;
            r.Current.Volatility += (p & 1) ? 0.5f : -0.5f;
            CalcOptionGreeks(&r, 5.1f, 4.9f, (i & 1) ? OPT_FULL | OPT_PUT : OPT_FULL);
            sink += r.Theoretical;
        }
    const double dAll = (BenchNow() - t0) / ((double)nPasses * nOptions);
    t0 = BenchNow();
    for (int p = 0; p < nPasses; p++)
        for (int i = 0; i < nOptions; i++) {
            tdOptionCalcRec& r = recs[i];
            r.Current.Underlying += (p & 1) ? 0.05f : -0.05f;
            CalcOptionGreeks(&r, 5.1f, 4.9f, (i & 1) ? OPT_FULL | OPT_PUT : OPT_FULL);
            sink += r.Theoretical;
        }
    const double dUnder = (BenchNow() - t0) / ((double)nPasses * nOptions);
    // Value, delta and vega only (no implied volatilities): the plain loop's own work.
    t0 = BenchNow();
    for (int p = 0; p < nPasses; p++)
        for (int i = 0; i < nOptions; i++) {
            tdOptionCalcRec& r = recs[i];
            r.Current.Underlying += (p & 1) ? 0.05f : -0.05f;
            CalcOptionGreeks(&r, 5.1f, 4.9f, (i & 1) ? OPT_PUT : 0);
            sink += r.Theoretical;
        }
    const double dValue = (BenchNow() - t0) / ((double)nPasses * nOptions);
    t0 = BenchNow();
    for (int p = 0; p < nPasses; p++)
        for (int i = 0; i < nOptions; i++) {
            tdOptionInputs& in = recs[i].Current;
            in.Underlying += (p & 1) ? 0.05f : -0.05f;
            sink += PlainOptionValue(in, i & 1);
        }
    const double dPlain = (BenchNow() - t0) / ((double)nPasses * nOptions);
    printf("%d options, %d passes (checksum %.3f)\n", nOptions, nPasses, sink);
    printf("every input changed, full mode: %.3f us an option; ratio to the plain loop %.2f\n", dAll * 1e6,
           dPlain > 0 ? dAll / dPlain : 0.0);
    printf("only the underlying moved, full mode: %.3f us an option; ratio %.2f\n", dUnder * 1e6,
           dPlain > 0 ? dUnder / dPlain : 0.0);
    printf("only the underlying moved, value, delta and vega: %.3f us an option; ratio %.2f\n", dValue * 1e6,
           dPlain > 0 ? dValue / dPlain : 0.0);
    printf("plain closed form (value, delta, vega): %.3f us an option\n", dPlain * 1e6);
    return 0;
}
