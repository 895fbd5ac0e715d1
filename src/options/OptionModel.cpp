// The option pricing model (see OptionModel.h).
#include "options/OptionModel.h"

#include <float.h>
#include <math.h>
#include <string.h>

namespace {

const double kInvSqrt2Pi = 0.398942280401433;
const double kDaysToYears = 0.0027397260273972603;   // 1/365
const float kMissingPrice = 99999.0f;

// The first five input words: strike to dividend.
const size_t kTermBytes = offsetof(tdOptionInputs, Underlying);

double NormalPdf(double x) { return kInvSqrt2Pi * exp(-x * x / 2); }

// d1 of Black-Scholes at volatility sigma (a fraction), v = sigma * sqrt(t), l = ln(S/K).
double D1(double sigma, double rate, double t, double l, double v)
{
    return v == 0 ? 0 : ((sigma * sigma * 0.5 + rate) * t + l) / v;
}

} // namespace

double OptionNormalCdf(double x)
{
    double k = 1.0 / (1.0 + 0.2316419 * fabs(x));
    double poly = k * (0.31938153 + k * (-0.356563782 + k * (1.781477937 + k * (-1.821255978 + k * 1.330274429))));
    double z = NormalPdf(x);
    return x < 0 ? z * poly : 1.0 - z * poly;
}

int UpdateOptionTerms(tdOptionCalcRec* r)
{
    tdOptionInputs& c = r->Current;
    tdOptionInputs& p = r->Previous;
    int bits = 0;
    if (c.Strike != p.Strike) p.Strike = c.Strike, bits |= OPT_CHG_STRIKE;
    if (c.Time != p.Time) p.Time = c.Time, bits |= OPT_CHG_TIME;
    if (c.DivTime != p.DivTime) p.DivTime = c.DivTime, bits |= OPT_CHG_DIVTIME;
    if (c.Rate != p.Rate) p.Rate = c.Rate, bits |= OPT_CHG_RATE;
    if (c.DivPay != p.DivPay) p.DivPay = c.DivPay, bits |= OPT_CHG_DIVPAY;
    if (bits & OPT_CHG_TIME) {
        r->TimeYears = c.Time * kDaysToYears;
        r->SqrtTime = sqrt(r->TimeYears);
    }
    if (bits & OPT_CHG_DIVTIME) r->DivTimeYears = c.DivTime * kDaysToYears;
    if (bits & (OPT_CHG_TIME | OPT_CHG_RATE)) r->RateDiscount = exp(-c.Rate * r->TimeYears);
    if (bits & (OPT_CHG_DIVTIME | OPT_CHG_RATE)) r->DivDiscount = exp(-c.Rate * r->DivTimeYears);
    if (bits & (OPT_CHG_DIVTIME | OPT_CHG_RATE | OPT_CHG_DIVPAY)) r->DivPV = c.DivPay * r->DivDiscount;
    if (bits & (OPT_CHG_STRIKE | OPT_CHG_TIME | OPT_CHG_RATE)) r->StrikePV = c.Strike * r->RateDiscount;
    return bits;
}

int TakeOptionInputChanges(tdOptionCalcRec* r)
{
    tdOptionInputs& c = r->Current;
    tdOptionInputs& p = r->Previous;
    // A record that once failed keeps iStatus: it is recomputed in full from then on.
    if (r->iStatus != 0) memset(&p, 0xFF, sizeof p);
    if (memcmp(&c, &p, sizeof c) == 0) return -1;
    int bits = memcmp(&c, &p, kTermBytes) == 0 ? 0 : UpdateOptionTerms(r);
    if (c.Underlying != p.Underlying) p.Underlying = c.Underlying, bits |= OPT_CHG_UNDERLYING;
    return bits;
}

int CalcOptionGreeks(tdOptionCalcRec* r, float fAsk, float fBid, unsigned uFlags)
{
    tdOptionInputs& c = r->Current;
    tdOptionInputs& p = r->Previous;
    if (!(c.Strike > 0)) return -1;
    int bits = TakeOptionInputChanges(r);
    if (bits < 0) return 0;
    double spot = c.Underlying - r->DivPV;
    if (bits & 0x3E) r->SpotSqrtTime = spot * r->SqrtTime;
    if (bits & 0x3F) r->LogMoneyness = log(spot / c.Strike);
    if (c.Volatility != p.Volatility) p.Volatility = c.Volatility, bits |= OPT_CHG_VOLATILITY;
    // Res is compared above but never copied here: the analytics link keeps its copy itself.
    double sigma = c.Volatility * 0.01;
    double t = r->TimeYears;
    if (bits & (OPT_CHG_TIME | OPT_CHG_VOLATILITY)) {
        r->VolSqrtTime = sigma * r->SqrtTime;
        r->HalfVarTime = sigma * t * sigma * 0.5;
    }
    double rate = c.Rate;
    double d1 = D1(sigma, rate, t, r->LogMoneyness, r->VolSqrtTime);
    if (!isfinite(d1) || fabs(d1) < DBL_MIN) {
        r->iStatus = -1;
        return -1;
    }
    double z1 = NormalPdf(d1);
    double n1 = OptionNormalCdf(d1);
    double n2 = OptionNormalCdf(d1 - r->VolSqrtTime);
    double put = (uFlags & OPT_PUT) ? 1 : 0;
    r->Delta = n1 - put;
    double x = (n2 - put) * r->StrikePV;
    float xs = (float)x;
    r->Theoretical = r->Delta * spot - xs;
    r->Vega = z1 * r->SpotSqrtTime * 0.01;
    if (!(uFlags & OPT_FULL)) return 0;
    r->Gamma = z1 / (spot * r->VolSqrtTime);
    r->Theta = (-(spot * z1 * c.Volatility) / (200 * r->SqrtTime) - rate * xs) / 365;
    r->Rho = x * t * 0.01;
    r->BreakEven = 0;
    r->ImpVol = CalcImpliedVolatility(r, uFlags, c.Underlying, r->Premium);
    r->ImpVolBid = CalcImpliedVolatility(r, uFlags, c.Underlying, fBid);
    r->ImpVolAsk = CalcImpliedVolatility(r, uFlags, c.Underlying, fAsk);
    return 0;
}

double CalcImpliedVolatility(const tdOptionCalcRec* r, unsigned uFlags, float fUnderlying, float fPrice)
{
    if (fPrice == kMissingPrice || fUnderlying == 0) return 0;
    // The value is priced from the spot less the dividend's present value; solving on the plain
    // spot would read a dividend-paying option's own value back as a lower volatility.
    double s = fUnderlying - r->DivPV;
    if (!(s > 0)) return 0;
    double l = log(s / r->Current.Strike);
    double put = (uFlags & OPT_PUT) ? 1 : 0;
    double rate = r->Current.Rate;
    double t = r->TimeYears;
    double sigma = sqrt(2 * fabs(rate * t + l) / t);
    for (int i = 0; i < 10; i++) {
        double v = sigma * r->SqrtTime;
        double d1 = D1(sigma, rate, t, l, v);
        double z1 = NormalPdf(d1);
        double n1 = OptionNormalCdf(d1);
        double n2 = OptionNormalCdf(d1 - v);
        double error = (n1 - put) * s - (n2 - put) * r->StrikePV - fPrice;
        if (fabs(error) < 0.00001) break;
        if (z1 == 0) return 0;
        sigma -= error / (s * z1 * r->SqrtTime);
    }
    if (sigma >= 0.005 && sigma <= 9.99) return sigma * 100;
    if (sigma > 9.99) return 999;
    return 0;
}
