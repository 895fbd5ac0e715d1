// A formula over OPEN, HIGH, LOW, CLOSE and VOLUME of a bound bar record, with a math call and a
// user formula call, evaluated for each bar of a 10,000-bar series (the record re-pointed at
// each bar by copying it in, as a quote record is updated in place), beside a plain C++ loop
// computing the same values in the same run; the ratio is the figure. The formula compiles once:
// the run checks that no recompile happens.
//
// Run: tools/bench formula_bench (natively first, then under Wine).
#include <math.h>
#include <stdio.h>

#include <chrono>
#include <vector>

#include "charts/Formula.h"

namespace {

enum { BARS = 10000, REPS = 5 };

double BenchNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Bar {
    float fOpen, fHigh, fLow, fClose;
    double dVolume;
};

double Plain(const Bar& b)
{
    double range = b.fHigh - b.fLow;
    double mid = (b.fOpen + b.fClose) / 2;
    return (mid - b.fLow) / (range > 0 ? range : 1) + sqrt(b.dVolume) / 100 + ((b.fClose - b.fOpen) * 2);
}

} // namespace

int main()
{
    std::vector<Bar> bars(BARS);
    for (int i = 0; i < BARS; i++) {
        float c = 50.0f + (float)((i * 7) % 23) * 0.1f;
        bars[(size_t)i] = Bar{c - 0.2f, c + 0.5f, c - 0.6f, c, 1000.0 + i};
    }
    Bar rec = bars[0];
    CFormulaSymbols fields;
    fields.AddFloat("OPEN", &rec.fOpen);
    fields.AddFloat("HIGH", &rec.fHigh);
    fields.AddFloat("LOW", &rec.fLow);
    fields.AddFloat("CLOSE", &rec.fClose);
    fields.AddDouble("VOLUME", &rec.dVolume);
    CFormulaFunctions functions;
    RegisterMathFunctions(functions);
    UserFormulaTable users;
    users.Set("Body", "(arg1 - arg0) * 2");
    CFormula f;
    f.SetText("((OPEN + CLOSE) / 2 - LOW) / (HIGH - LOW > 0 ? HIGH - LOW : 1) + SQRT(VOLUME) / 100 + Body(OPEN, CLOSE)");
    f.SetFunctionTable(&functions);
    f.SetFormulaTable(&users);
    f.SetSymbolTable0(&fields);

    std::vector<double> a(BARS), b(BARS);
    double sink = 0;
    auto timeOf = [&](auto fn) {
        double best = 1e30;
        for (int r = 0; r < REPS; r++) {
            double t0 = BenchNow();
            fn();
            double t = BenchNow() - t0;
            if (t < best) best = t;
        }
        return best;
    };
    FormulaError e;
    if (!f.Evaluate(e)) {
        printf("the formula does not compile: %d at %d\n", e.nCode, e.nPosition);
        return 1;
    }
    int nCompiles = f.CompileCount();
    double tFormula = timeOf([&]() {
        for (int i = 0; i < BARS; i++) {
            rec = bars[(size_t)i];
            f.Evaluate(e);
            a[(size_t)i] = f.GetResult();
        }
    });
    double tPlain = timeOf([&]() {
        for (int i = 0; i < BARS; i++) {
            rec = bars[(size_t)i];
            b[(size_t)i] = Plain(rec);
        }
        sink += b[BARS - 1];
    });
    int nBad = 0;
    for (int i = 0; i < BARS; i++)
        if (fabs(a[(size_t)i] - b[(size_t)i]) > 1e-6 * (1 + fabs(b[(size_t)i]))) nBad++;
    printf("formula over %d bars: %.1f us (%.3f us a bar)\n", BARS, tFormula * 1e6, tFormula * 1e6 / BARS);
    printf("plain loop over %d bars: %.1f us\n", BARS, tPlain * 1e6);
    printf("ratio formula / plain: %.1f\n", tFormula / (tPlain > 0 ? tPlain : 1e-9));
    printf("recompiles during the run: %d; values differing from the plain loop: %d (%g)\n",
           f.CompileCount() - nCompiles, nBad, sink);
    return nBad || f.CompileCount() != nCompiles ? 1 : 0;
}
