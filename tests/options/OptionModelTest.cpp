// The pricing model against this test's own closed form, its edge cases and its cache.
#include "options/OptionModel.h"
#include "options/OptionRows.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

namespace {

// The closed form, written out independently of the model: the same cumulative normal
// approximation, the one-dividend spot, the textbook greeks (theta per day, vega and rho per
// point).
double Phi(double x) { return exp(-0.5 * x * x) / sqrt(2 * M_PI); }
double Cnd(double x)
{
    const double b[5] = {0.31938153, -0.356563782, 1.781477937, -1.821255978, 1.330274429};
    double k = 1 / (1 + 0.2316419 * (x < 0 ? -x : x)), sum = 0, kp = k;
    for (double c : b) sum += c * kp, kp *= k;
    double tail = 0.398942280401433 * exp(-x * x / 2) * sum;
    return x < 0 ? tail : 1 - tail;
}
struct Closed {
    double value, delta, gamma, theta, vega, rho, x;
};
Closed ClosedForm(bool put, float K, int days, int divDays, float r, float div, float S, float vol)
{
    double t = days / 365.0, sig = vol / 100.0;
    double sp = S - div * exp(-(double)r * divDays / 365.0);
    double kpv = K * exp(-(double)r * t);
    double d1 = (log(sp / K) + (r + sig * sig / 2) * t) / (sig * sqrt(t)), d2 = d1 - sig * sqrt(t);
    Closed c;
    c.gamma = Phi(d1) / (sp * sig * sqrt(t));
    c.vega = sp * Phi(d1) * sqrt(t) / 100;
    double decay = -sp * Phi(d1) * sig / (2 * sqrt(t));
    if (!put) {
        c.x = kpv * Cnd(d2);
        c.value = sp * Cnd(d1) - c.x;
        c.delta = Cnd(d1);
        c.theta = (decay - r * c.x) / 365;
        c.rho = c.x * t / 100;
    } else {
        c.x = kpv * Cnd(-d2);
        c.value = c.x - sp * Cnd(-d1);
        c.delta = Cnd(d1) - 1;
        c.theta = (decay + r * c.x) / 365;
        c.rho = -c.x * t / 100;
    }
    return c;
}

tdOptionCalcRec Rec(float K, int days, int divDays, float r, float div, float S, float vol)
{
    tdOptionCalcRec rec;
    memset(&rec, 0, sizeof rec);
    rec.Current.Strike = K;
    rec.Current.Time = days;
    rec.Current.DivTime = divDays;
    rec.Current.Rate = r;
    rec.Current.DivPay = div;
    rec.Current.Underlying = S;
    rec.Current.Volatility = vol;
    return rec;
}

struct Case {
    bool put;
    float K;
    int days, divDays;
    float r, div, S, vol;
};
const Case kCases[] = {
    {false, 100, 365, 365, 0.05f, 0, 100, 20},    // at the money
    {true, 100, 365, 365, 0.05f, 0, 100, 20},
    {false, 80, 30, 30, 0.03f, 0, 100, 25},       // in the money
    {true, 80, 30, 30, 0.03f, 0, 100, 25},        // out of the money
    {false, 120, 90, 90, 0.02f, 0, 100, 35},      // out of the money
    {true, 120, 90, 90, 0.02f, 0, 100, 35},       // in the money
    {false, 101, 1, 1, 0.05f, 0, 100, 30},        // one day
    {true, 99, 1, 1, 0.05f, 0, 100, 30},
    {false, 150, 3650, 3650, 0.04f, 0, 100, 22},  // ten years
    {true, 60, 3650, 3650, 0.04f, 0, 100, 22},
    {false, 95, 180, 180, 0, 0, 100, 18},         // no rate
    {true, 105, 180, 180, 0, 0, 100, 18},
    {false, 100, 60, 60, 0.01f, 0, 100, 200},     // 200 per cent
    {true, 100, 60, 60, 0.01f, 0, 100, 200},
    {false, 50, 200, 45, 0.05f, 1.25f, 52.5f, 28},  // a dividend before expiration
    {true, 55, 200, 45, 0.05f, 1.25f, 52.5f, 28},
};

void ExpectNear(double got, double want, double tol, const char* what, int i)
{
    EXPECT_LE(fabs(got - want), tol) << what << " case " << i << ": " << got << " vs " << want;
}

TEST(OptionModel, TableAgainstClosedForm)
{
    int i = 0;
    for (const Case& c : kCases) {
        tdOptionCalcRec r = Rec(c.K, c.days, c.divDays, c.r, c.div, c.S, c.vol);
        ASSERT_EQ(0, CalcOptionGreeks(&r, 0, 0, OPT_FULL | (c.put ? OPT_PUT : 0))) << i;
        Closed w = ClosedForm(c.put, c.K, c.days, c.divDays, c.r, c.div, c.S, c.vol);
        const double rel = 1e-6, xs = ldexp(fabs(w.x), -24);
        ExpectNear(r.Theoretical, w.value, rel * fabs(w.value) + xs, "value", i);
        ExpectNear(r.Delta, w.delta, rel * fabs(w.delta), "delta", i);
        ExpectNear(r.Gamma, w.gamma, rel * fabs(w.gamma), "gamma", i);
        ExpectNear(r.Vega, w.vega, rel * fabs(w.vega), "vega", i);
        ExpectNear(r.Rho, w.rho, rel * fabs(w.rho), "rho", i);
        // Theta takes the strike term in single precision, as the value does.
        ExpectNear(r.Theta, w.theta, rel * fabs(w.theta) + c.r * xs / 365, "theta", i);
        EXPECT_EQ(0, r.BreakEven);
        EXPECT_EQ(0, r.iStatus);
        i++;
    }
}

TEST(OptionModel, ReferenceVector)
{
    tdOptionCalcRec call = Rec(100, 365, 365, 0.05f, 0, 100, 20);
    call.Premium = 10.45f;
    ASSERT_EQ(0, CalcOptionGreeks(&call, 0, 0, OPT_FULL));
    EXPECT_NEAR(10.4506, call.Theoretical, 5e-5);
    EXPECT_NEAR(0.6368, call.Delta, 5e-5);
    EXPECT_NEAR(0.018762, call.Gamma, 5e-7);
    EXPECT_NEAR(0.37524, call.Vega, 5e-6);
    EXPECT_NEAR(-0.017573, call.Theta, 5e-7);
    EXPECT_NEAR(0.53232, call.Rho, 5e-6);
    EXPECT_NEAR(19.998, call.ImpVol, 5e-4);

    tdOptionCalcRec put = Rec(100, 365, 365, 0.05f, 0, 100, 20);
    ASSERT_EQ(0, CalcOptionGreeks(&put, 0, 0, OPT_FULL | OPT_PUT));
    EXPECT_NEAR(5.5735, put.Theoretical, 5e-5);
    EXPECT_NEAR(-0.3632, put.Delta, 5e-5);
    EXPECT_NEAR(-0.0045421, put.Theta, 5e-8);
    EXPECT_NEAR(-0.41890, put.Rho, 5e-6);
    EXPECT_DOUBLE_EQ(call.Gamma, put.Gamma);
    EXPECT_DOUBLE_EQ(call.Vega, put.Vega);
}

TEST(OptionModel, NoTimeOrNoVolatilityFailsAndKeepsOutputs)
{
    for (int field = 0; field < 2; field++) {
        tdOptionCalcRec r = Rec(100, 365, 365, 0.05f, 0, 100, 20);
        ASSERT_EQ(0, CalcOptionGreeks(&r, 0, 0, OPT_FULL));
        double delta = r.Delta, value = r.Theoretical, gamma = r.Gamma;
        if (field == 0) r.Current.Time = 0;
        else r.Current.Volatility = 0;
        EXPECT_EQ(-1, CalcOptionGreeks(&r, 0, 0, OPT_FULL)) << field;
        EXPECT_EQ(-1, r.iStatus);
        EXPECT_EQ(delta, r.Delta);
        EXPECT_EQ(value, r.Theoretical);
        EXPECT_EQ(gamma, r.Gamma);
        // Sound inputs again: evaluated in full, but the record stays marked.
        r.Current.Time = 365;
        r.Current.Volatility = 25;
        EXPECT_EQ(0, CalcOptionGreeks(&r, 0, 0, OPT_FULL));
        EXPECT_EQ(-1, r.iStatus);
        tdOptionCalcRec fresh = Rec(100, 365, 365, 0.05f, 0, 100, 25);
        CalcOptionGreeks(&fresh, 0, 0, OPT_FULL);
        EXPECT_EQ(fresh.Theoretical, r.Theoretical);
        // A failed record is recomputed on every call, even with unchanged inputs.
        r.Theoretical = 0;
        EXPECT_EQ(0, CalcOptionGreeks(&r, 0, 0, OPT_FULL));
        EXPECT_EQ(fresh.Theoretical, r.Theoretical);
    }
}

TEST(OptionModel, NoStrikeChangesNothing)
{
    tdOptionCalcRec r = Rec(0, 365, 365, 0.05f, 0, 100, 20);
    r.Delta = 7;
    tdOptionCalcRec before = r;
    EXPECT_EQ(-1, CalcOptionGreeks(&r, 0, 0, OPT_FULL));
    EXPECT_EQ(0, memcmp(&before, &r, sizeof r));
    r.iStatus = -1;
    r.Current.Strike = -5;
    EXPECT_EQ(-1, CalcOptionGreeks(&r, 0, 0, OPT_FULL));
    EXPECT_EQ(-1, r.iStatus);
}

// After any single input moves, the cached record equals one evaluated fresh, byte for byte.
TEST(OptionModel, CachedRecordEqualsFreshAfterEachInput)
{
    for (int field = 0; field < 7; field++) {
        for (int put = 0; put < 2; put++) {
            unsigned flags = OPT_FULL | (put ? OPT_PUT : 0);
            tdOptionCalcRec r = Rec(100, 120, 60, 0.04f, 0.5f, 98, 30);
            r.Premium = 5;
            ASSERT_EQ(0, CalcOptionGreeks(&r, 6, 4, flags));
            tdOptionInputs& c = r.Current;
            switch (field) {
            case 0: c.Strike = 105; break;
            case 1: c.Time = 200; break;
            case 2: c.DivTime = 30; break;
            case 3: c.Rate = 0.06f; break;
            case 4: c.DivPay = 1.5f; break;
            case 5: c.Underlying = 101.25f; break;
            case 6: c.Volatility = 41; break;
            }
            ASSERT_EQ(0, CalcOptionGreeks(&r, 6, 4, flags));
            tdOptionCalcRec fresh;
            memset(&fresh, 0, sizeof fresh);
            fresh.Premium = 5;
            fresh.Current = c;
            ASSERT_EQ(0, CalcOptionGreeks(&fresh, 6, 4, flags));
            EXPECT_EQ(0, memcmp(&fresh, &r, sizeof r)) << "input " << field << " put " << put;
        }
    }
}

TEST(OptionModel, UnchangedInputsKeepImpliedVolatilities)
{
    tdOptionCalcRec r = Rec(100, 365, 365, 0.05f, 0, 100, 20);
    r.Premium = 10.45f;
    ASSERT_EQ(0, CalcOptionGreeks(&r, 10.6f, 10.3f, OPT_FULL));
    double iv = r.ImpVol, ivb = r.ImpVolBid, iva = r.ImpVolAsk;
    EXPECT_LT(ivb, iv);
    EXPECT_LT(iv, iva);
    r.Premium = 12;
    EXPECT_EQ(0, CalcOptionGreeks(&r, 13, 11, OPT_FULL));
    EXPECT_EQ(iv, r.ImpVol);
    EXPECT_EQ(ivb, r.ImpVolBid);
    EXPECT_EQ(iva, r.ImpVolAsk);
}

TEST(OptionModel, WithoutFullModeOnlyValueDeltaVega)
{
    tdOptionCalcRec r = Rec(100, 365, 365, 0.05f, 0, 100, 20);
    r.Gamma = r.Theta = r.Rho = r.BreakEven = r.ImpVol = r.ImpVolBid = r.ImpVolAsk = 3;
    r.Premium = 10;
    ASSERT_EQ(0, CalcOptionGreeks(&r, 11, 9, 0));
    EXPECT_NEAR(10.4506, r.Theoretical, 5e-5);
    EXPECT_NEAR(0.37524, r.Vega, 5e-6);
    for (double v : {r.Gamma, r.Theta, r.Rho, r.BreakEven, r.ImpVol, r.ImpVolBid, r.ImpVolAsk}) EXPECT_EQ(3, v);
}

TEST(OptionModel, ImpliedVolatilityRoundTripsAndLimits)
{
    for (const Case& c : kCases) {
        unsigned flags = OPT_FULL | (c.put ? OPT_PUT : 0);
        tdOptionCalcRec r = Rec(c.K, c.days, c.divDays, c.r, c.div, c.S, c.vol);
        ASSERT_EQ(0, CalcOptionGreeks(&r, 0, 0, flags));
        // The solver stops within 0.00001 of the price: a round trip to 0.001 points needs a vega
        // of at least 0.01 per point.
        if (r.Vega < 0.01) continue;
        EXPECT_NEAR(c.vol, CalcImpliedVolatility(&r, flags, c.S, (float)r.Theoretical), 0.001)
            << c.K << " " << c.days << " put " << c.put;
    }
    tdOptionCalcRec r = Rec(100, 365, 365, 0.05f, 0, 100, 20);
    r.Premium = 10.45f;
    ASSERT_EQ(0, CalcOptionGreeks(&r, 99999, 10.3f, OPT_FULL));
    EXPECT_EQ(0, r.ImpVolAsk);
    EXPECT_EQ(0, CalcImpliedVolatility(&r, OPT_FULL, 0, 10.45f));
    // A price below the value at half a per cent volatility: none found.
    EXPECT_EQ(0, CalcImpliedVolatility(&r, OPT_FULL, 100, 4.0f));
    // A one-day option worth 40 would need far more than 999 per cent.
    tdOptionCalcRec day = Rec(100, 1, 1, 0.05f, 0, 100, 20);
    ASSERT_EQ(0, CalcOptionGreeks(&day, 0, 0, OPT_FULL));
    EXPECT_EQ(999, CalcImpliedVolatility(&day, OPT_FULL, 100, 40));
}

TEST(OptionModel, DividendLowersSpotAndImpliedVolatilityOfTheValueIsItsVolatility)
{
    tdOptionCalcRec plain = Rec(100, 365, 365, 0.05f, 0, 100, 20);
    tdOptionCalcRec div = Rec(100, 365, 365, 0.05f, 1, 100, 20);
    ASSERT_EQ(0, CalcOptionGreeks(&plain, 0, 0, OPT_FULL));
    ASSERT_EQ(0, CalcOptionGreeks(&div, 0, 0, OPT_FULL));
    tdOptionCalcRec lowered = Rec(100, 365, 365, 0.05f, 0, (float)(100 - exp(-0.05)), 20);
    ASSERT_EQ(0, CalcOptionGreeks(&lowered, 0, 0, OPT_FULL));
    EXPECT_NEAR(lowered.Theoretical, div.Theoretical, 1e-5);
    EXPECT_NEAR(lowered.Delta, div.Delta, 1e-6);
    EXPECT_LT(div.Theoretical, plain.Theoretical);
    // Quoted at its own value, each record reads back 20 per cent at Premium, bid and ask, with
    // and without the dividend, for the call and the put (the dividend once read 18.40).
    struct { float div; unsigned flags; } kSides[] = {{0, OPT_FULL}, {1, OPT_FULL}, {0, OPT_FULL | OPT_PUT}, {1, OPT_FULL | OPT_PUT}};
    for (const auto& side : kSides) {
        tdOptionCalcRec valued = Rec(100, 365, 365, 0.05f, side.div, 100, 20);
        ASSERT_EQ(0, CalcOptionGreeks(&valued, 0, 0, side.flags));
        float price = (float)valued.Theoretical;
        tdOptionCalcRec quoted = Rec(100, 365, 365, 0.05f, side.div, 100, 20);
        quoted.Premium = price;
        ASSERT_EQ(0, CalcOptionGreeks(&quoted, price, price, side.flags));
        for (double v : {quoted.ImpVol, quoted.ImpVolBid, quoted.ImpVolAsk})
            EXPECT_NEAR(20, v, 0.001) << "dividend " << side.div << " flags " << side.flags;
    }
}

} // namespace

namespace {

// A fair market: a reversal (sell the stock at its bid, buy the call, sell the put) earns
// Sb + Pb - Ca - K; a rise of the underlying bid by 0.10 raises it by 0.10.
TEST(StrikeArbitrage, ReversalAndConversionOfAFairMarket)
{
    tdStrikeRow s = {};
    s.Strike = 100;
    SetStrikeArbitrage(&s, 10.40f, 10.60f, 5.40f, 5.60f, 104.90f, 105.10f);
    EXPECT_NEAR(104.90 + 5.40 - 10.60 - 100, s.fRevArb, 1e-4);
    EXPECT_NEAR(100 - (105.10 + 5.60 - 10.40), s.fConvArb, 1e-4);
    EXPECT_LT(fabs(s.fRevArb), 1) << "about zero, not about twice the strike";
    float fRev = s.fRevArb, fCRBid = s.fCRBid;
    ShiftStrikeArbitrage(&s, 104.90f, 105.10f, 105.00f, 105.10f);
    EXPECT_NEAR(fCRBid - 0.10, s.fCRBid, 1e-4);
    EXPECT_NEAR(fRev + 0.10, s.fRevArb, 1e-4);
}

} // namespace
