// The option pricing model: Black-Scholes with one cash dividend on a record the caller keeps
// between calls, so that an unchanged record costs nothing and a moved underlying recomputes only
// the terms that depend on it.
// Dependency rule: the C runtime only; no window, feed or chart headers.
#ifndef KD_OPTIONS_OPTIONMODEL_H
#define KD_OPTIONS_OPTIONMODEL_H

#include <stddef.h>
#include <stdint.h>

// The model inputs (and the copy of them seen at the last evaluation). Change bits, one per
// input, in the order of the fields; the analytics link uses Res[0] (bid, 0x80) and Res[1]
// (ask, 0x100).
enum {
    OPT_CHG_STRIKE = 0x01, OPT_CHG_TIME = 0x02, OPT_CHG_DIVTIME = 0x04, OPT_CHG_RATE = 0x08,
    OPT_CHG_DIVPAY = 0x10, OPT_CHG_UNDERLYING = 0x20, OPT_CHG_VOLATILITY = 0x40,
    OPT_CHG_BID = 0x80, OPT_CHG_ASK = 0x100
};
struct tdOptionInputs {
    float Strike;       // K
    int32_t Time;       // calendar days to expiration
    int32_t DivTime;    // calendar days to the dividend
    float Rate;         // fraction per year
    float DivPay;       // cash dividend
    float Underlying;   // S
    float Volatility;   // percent
    int32_t Res[5];     // compared with the copy, not used by the model
};
static_assert(sizeof(tdOptionInputs) == 48, "tdOptionInputs");
static_assert(offsetof(tdOptionInputs, Underlying) == 20, "tdOptionInputs.Underlying");
static_assert(offsetof(tdOptionInputs, Res) == 28, "tdOptionInputs.Res");

// Flags of CalcOptionGreeks and CalcImpliedVolatility.
enum { OPT_PUT = 1, OPT_FULL = 2 };

struct tdOptionCalcRec {
    int32_t iStatus;    // 0 sound; -1 after a failed evaluation (every later call recomputes all)
    float Premium;      // market price for the implied volatility
    tdOptionInputs Current;
    double Delta;
    double Gamma;
    double Rho;         // per percentage point of rate
    double Theta;       // per calendar day
    double Vega;        // per volatility point
    double Theoretical;
    double BreakEven;
    double ImpVol;      // percent, at Premium
    double ImpVolBid;
    double ImpVolAsk;
    tdOptionInputs Previous;
    double TimeYears;
    double DivTimeYears;
    double SqrtTime;
    double RateDiscount;
    double StrikePV;
    double DivDiscount;
    double DivPV;
    double SpotSqrtTime;
    double VolSqrtTime;
    double HalfVarTime;
    double LogMoneyness;
};
static_assert(offsetof(tdOptionCalcRec, Premium) == 4, "tdOptionCalcRec.Premium");
static_assert(offsetof(tdOptionCalcRec, Current) == 8, "tdOptionCalcRec.Current");
static_assert(offsetof(tdOptionCalcRec, Delta) == 56, "tdOptionCalcRec.Delta");
static_assert(offsetof(tdOptionCalcRec, Theoretical) == 96, "tdOptionCalcRec.Theoretical");
static_assert(offsetof(tdOptionCalcRec, ImpVolAsk) == 128, "tdOptionCalcRec.ImpVolAsk");
static_assert(offsetof(tdOptionCalcRec, Previous) == 136, "tdOptionCalcRec.Previous");
static_assert(offsetof(tdOptionCalcRec, TimeYears) == 184, "tdOptionCalcRec.TimeYears");
static_assert(offsetof(tdOptionCalcRec, LogMoneyness) == 264, "tdOptionCalcRec.LogMoneyness");
static_assert(sizeof(tdOptionCalcRec) == 272, "tdOptionCalcRec");

// Cumulative normal distribution (the five-term polynomial approximation).
double OptionNormalCdf(double x);
// Refreshes the terms of strike, days, dividend days, rate and dividend that changed since the
// last call and answers their change bits (0 when none changed).
int UpdateOptionTerms(tdOptionCalcRec* r);
// Compares the inputs with their copy: -1 when they are all the same, otherwise the change bits
// of strike to underlying (terms and underlying brought up to date; volatility and Res left to
// the caller, 0 when only they differ). A record that once failed compares as all changed.
int TakeOptionInputChanges(tdOptionCalcRec* r);
// Evaluates the record: 0 on success and when nothing changed, -1 on failure (no strike, no
// time, no volatility, a d1 that is not finite). OPT_FULL adds gamma, theta, rho and the three
// implied volatilities (at Premium, at fBid and at fAsk).
int CalcOptionGreeks(tdOptionCalcRec* r, float fAsk, float fBid, unsigned uFlags);
// Implied volatility in percent at the underlying fUnderlying and fPrice: 0 for the missing
// price 99999, no underlying or no solution; 999 above 999 per cent. It solves on the same
// dividend-adjusted spot as the value (fUnderlying less the dividend's present value), so the
// implied volatility of the model's own value is its volatility. Needs the record's terms current
// (CalcOptionGreeks refreshes them first).
double CalcImpliedVolatility(const tdOptionCalcRec* r, unsigned uFlags, float fUnderlying, float fPrice);

#endif
