// Legs of a spread (see TradeStrategy.h): building a leg from an option row, the leg counts, the
// side texts, the valuation of a leg and the strategy prices from the legs.
#include "TradeStrategy.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/Routes.h"
#include "options/OptionData.h"
#include "options/StrikeBar.h"
#include "toolkit/EventLog.h"

namespace {

// The match is exact and case-sensitive, and neither text may be null, so callers that accept null
// test for it first.
bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }
} // namespace

// Returns 0 and leaves the record untouched for a null argument or a row that is neither call nor
// put. Otherwise the record is cleared, filled with a ratio of 1 and the given side and amount,
// and 1 is returned.
int BuildTradeStrategyRec(TradeStrategyRec* pRec, const tdOptionRow* pRow, const char* pszRoot, const char* pszSide,
                          int nAmount)
{
    if (!pRec || !pRow || !pszRoot || !pszSide) return 0;
    if (pRow->nSide != OPTION_ROW_CALL && pRow->nSide != OPTION_ROW_PUT) return 0;
    memset(pRec, 0, sizeof *pRec);
    // The precision stops the read inside the row's field, so a symbol without a terminator cannot
    // run on into the next member.
    snprintf(pRec->szSymbol, sizeof pRec->szSymbol, "%.*s", (int)sizeof pRow->szSymbol - 1, pRow->szSymbol);
    snprintf(pRec->szRoot, sizeof pRec->szRoot, "%s", pszRoot);
    snprintf(pRec->szSide, sizeof pRec->szSide, "%s", pszSide);
    pRec->iRatio = 1;
    char szExp[16];
    if (!ExpiryMonthText(pRow->lExpDate, szExp, sizeof szExp)) snprintf(szExp, sizeof szExp, "%s", "MONTH ERROR");
    const char* pszKind = pRow->nSide == OPTION_ROW_CALL ? "CALL" : "PUT";
    // The expiration type may fill its field with no terminator; the extra byte leaves room for
    // one.
    char szType[sizeof pRow->szExpType + 1];
    snprintf(szType, sizeof szType, "%.*s", (int)sizeof pRow->szExpType, pRow->szExpType);
    // The description is cut to its 40-byte field.
    if (szType[0] && szType[0] != ' ')
        snprintf(pRec->szDescription, sizeof pRec->szDescription, "%s %s %0.2f %s (%s)", pRec->szRoot, szExp,
                 pRow->Strike, pszKind, szType);
    else
        snprintf(pRec->szDescription, sizeof pRec->szDescription, "%s %s %0.2f %s", pRec->szRoot, szExp, pRow->Strike,
                 pszKind);
    pRec->iAmount = nAmount;
    pRec->fBid = pRow->fBid, pRec->fAsk = pRow->fAsk;
    pRec->iBidSize = pRow->BidSize, pRec->iAskSize = pRow->AskSize;
    pRec->fLast = pRow->fLast;
    pRec->iTaskSymId = pRow->iTmp;
    pRec->fStrike = pRow->Strike;
    pRec->iExpDate = pRow->lExpDate;
    pRec->iOptionType = pRow->nSide == OPTION_ROW_CALL ? TRADE_LEG_CALL : TRADE_LEG_PUT;
    // The whole row is kept because EvaluateLeg later reads its greeks, volatility, last and
    // previous price from this copy.
    pRec->Row = *pRow;
    LogEvent("Spindrel: New Trade Strategy Rec: %s", pRec->szDescription);
    return 1;
}

// The first letter decides: B covers "Buy", "BO", "BC" and the long buy texts, C covers "Cover".
// An empty side counts as a sell.
bool IsBuyLeg(const TradeStrategyRec& r) { return r.szSide[0] == 'B' || r.szSide[0] == 'C'; }
bool IsCashLeg(const TradeStrategyRec& r) { return r.iOptionType == TRADE_LEG_STOCK; }

// Rows with an empty symbol are skipped. A row that is neither call nor put counts as cash, and
// only the first such row is remembered; nCashRow stays -1 without one. Null rows give the same
// empty summary.
LegSummary SummariseLegs(const TradeStrategyRec* pRows, int nRows)
{
    LegSummary s = {0, 0, 0, -1};
    for (int i = 0; pRows && i < nRows; ++i) {
        const TradeStrategyRec& r = pRows[i];
        if (!r.szSymbol[0]) continue;
        if (r.iOptionType == TRADE_LEG_CALL) ++s.nCalls;
        else if (r.iOptionType == TRADE_LEG_PUT) ++s.nPuts;
        else if (s.nCashRow < 0) s.nCashRow = i;
    }
    s.nOptions = s.nCalls + s.nPuts;
    return s;
}

// Null and unknown names give 0, for which TradeModeName returns an empty text, so that value does
// not survive a round trip as a name.
int TradeModeByName(const char* pszName)
{
    if (!pszName) return 0;
    if (Is(pszName, "Delta Neutral")) return 3;
    if (Is(pszName, "Delta")) return 2;
    if (Is(pszName, "Buy Write")) return 1;
    if (Is(pszName, "Delta Adj. Hedged")) return 5;
    return 0;
}

const char* TradeModeName(int nMode)
{
    switch (nMode) {
    case 1: return "Buy Write";
    case 2: return "Delta";
    case 3: return "Delta Neutral";
    case 5: return "Delta Adj. Hedged";
    default: return "";
    }
}

// Fills the array from the front and returns how many entries are valid, 2 to 4. One call with
// hedging allowed gives all four; two calls give only "Delta" and "Delta Neutral". The entries are
// literals and need no freeing.
int TradeModeChoices(const LegSummary& s, bool bHedgingAllowed, const char* apszOut[4])
{
    int n = 0;
    if (!(s.nPuts > 0 || s.nOptions > 1)) apszOut[n++] = "Buy Write";
    apszOut[n++] = "Delta";
    apszOut[n++] = "Delta Neutral";
    if (bHedgingAllowed && s.nOptions <= 1) apszOut[n++] = "Delta Adj. Hedged";
    return n;
}

// The leg starts as one round lot, 100 shares at ratio 100. Its side stays empty and must be set
// before the leg is priced. A null underlying leaves the symbol empty, and the other functions
// then treat the row as unused.
TradeStrategyRec ModeStockLeg(const char* pszUnderlying, int nIndex, const char* pszMode)
{
    TradeStrategyRec r;
    memset(&r, 0, sizeof r);
    r.iOptionType = TRADE_LEG_STOCK;
    snprintf(r.szSymbol, sizeof r.szSymbol, "%.19s", pszUnderlying ? pszUnderlying : "");
    snprintf(r.szRoot, sizeof r.szRoot, "%.19s", pszUnderlying ? pszUnderlying : "");
    snprintf(r.szDescription, sizeof r.szDescription, "%s", pszMode ? pszMode : "");
    r.iTaskSymId = nIndex;
    r.iRatio = 100;
    r.iAmount = 100;
    return r;
}

// Returns the table's own literal, so the result outlives pszSide. A text of the other form is not
// translated but replaced by the default: "Sell to Close" with bMainWindow false becomes "BO".
// Convert with ShortFormSide or LongFormSide first where the side must be kept.
const char* ValidLegSide(const TradeStrategyRec& r, const char* pszSide, bool bMainWindow)
{
    static const char* const kStock[] = {"Buy", "Sell", "Short", "Cover"};
    static const char* const kLong[] = {"Buy to Open", "Sell to Open", "Buy to Close", "Sell to Close"};
    static const char* const kShort[] = {"BO", "SO", "BC", "SC"};
    const char* const* p = IsCashLeg(r) ? kStock : bMainWindow ? kLong : kShort;
    for (int i = 0; i < 4; ++i)
        if (pszSide && Is(pszSide, p[i])) return p[i];
    return IsCashLeg(r) ? "Sell" : bMainWindow ? "Buy to Open" : "BO";
}

// Buy and sell change places while open or close is kept, so "BO" becomes "SO" and never "SC". An
// unknown text comes back as the caller's own pointer.
const char* FlippedSide(const char* pszSide)
{
    static const char* const kPairs[][2] = {{"Buy to Open", "Sell to Open"}, {"Buy to Close", "Sell to Close"},
                                            {"BO", "SO"}, {"BC", "SC"}, {"Buy", "Sell"}, {"Short", "Cover"}};
    for (auto& p : kPairs) {
        if (Is(pszSide, p[0])) return p[1];
        if (Is(pszSide, p[1])) return p[0];
    }
    return pszSide;
}

// A stock side maps to the option side with the matching effect: "Sell" closes a long position and
// "Short" opens a short one. Texts already in long form pass through unchanged.
const char* LongFormSide(const char* pszSide)
{
    if (Is(pszSide, "Buy") || Is(pszSide, "BO")) return "Buy to Open";
    if (Is(pszSide, "Sell") || Is(pszSide, "SC")) return "Sell to Close";
    if (Is(pszSide, "Cover") || Is(pszSide, "BC")) return "Buy to Close";
    if (Is(pszSide, "Short") || Is(pszSide, "SO")) return "Sell to Open";
    return pszSide;
}

// Stock sides have no short form and pass through as the caller's pointer.
const char* ShortFormSide(const char* pszSide)
{
    if (Is(pszSide, "Buy to Open")) return "BO";
    if (Is(pszSide, "Sell to Open")) return "SO";
    if (Is(pszSide, "Buy to Close")) return "BC";
    if (Is(pszSide, "Sell to Close")) return "SC";
    return pszSide;
}

// Takes a date as yyyymmdd and returns -1 when year, month or day is out of range, so callers must
// test for a negative result before subtracting. 19000101 gives 0.
int DayNumberOf(int nDate)
{
    int y = nDate / 10000, m = nDate / 100 % 100, d = nDate % 100;
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > 31) return -1;
    // Days from the civil date (proleptic Gregorian), counted from 1 January 1900.
    y -= m <= 2;
    int era = y / 400, yoe = y - era * 400;
    int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 693901;
}

namespace {

// Applying this twice restores the values, which EvaluateLeg relies on for sell legs.
void NegateGreeks(tdOptionCalcRec& c)
{
    c.Delta = -c.Delta, c.Gamma = -c.Gamma, c.Rho = -c.Rho, c.Theta = -c.Theta, c.Vega = -c.Vega;
}

// With 1.00 and 1.20 the result is 1.10, with 0 and 1.20 it is 1.20, and 0 means that neither side
// has a price.
float MidOrOne(float fBid, float fAsk)
{
    if (fBid > 0 && fAsk > 0) return (fBid + fAsk) / 2;
    return fBid > 0 ? fBid : fAsk > 0 ? fAsk : 0;
}

} // namespace

// The t fields scale by the leg's ratio, the p fields by its amount. An option's greeks must
// already carry the sign of the side, as EvaluateLeg arranges; for a cash leg the sign is taken
// from the side here, and only its delta fields are written.
void ComputeLegTotals(TradeStrategyRec* r, float fLast)
{
    if (!r) return;
    double fDelta = IsCashLeg(*r) ? (r->szSide[0] == 'S' ? -1.0 : 1.0) : r->Row.Opm.Delta;
    if (IsCashLeg(*r)) {
        // One share counts 0.01, so 100 shares weigh as much as one contract of delta 1: a sold
        // leg of ratio 100 gets a tDelta of -1.
        r->tDelta = r->iRatio * fDelta * 0.01;
        r->pDelta = r->iAmount * fDelta * 0.01;
    } else {
        const tdOptionCalcRec& c = r->Row.Opm;
        r->tDelta = c.Delta * r->iRatio, r->tGamma = c.Gamma * r->iRatio, r->tRho = c.Rho * r->iRatio;
        r->tTheta = c.Theta * r->iRatio, r->tVega = c.Vega * r->iRatio;
        r->pDelta = c.Delta * r->iAmount, r->pGamma = c.Gamma * r->iAmount, r->pVega = c.Vega * r->iAmount;
        r->pTheta = c.Theta * r->iAmount, r->pRho = c.Rho * r->iAmount;
    }
    r->dDollarDelta = fLast * fDelta * 0.01;
    r->tDollarDelta = r->dDollarDelta * r->iRatio;
    r->pDollarDelta = r->dDollarDelta * r->iAmount;
}

// Values one leg: the expiration is settled, the model inputs are set, a volatility is found and
// the greeks are calculated, signed by side and passed to ComputeLegTotals. Cash legs need only
// the totals. bKeepExpiration leaves the row's dates and the model time as they were.
void EvaluateLeg(TradeStrategyRec* r, const LegModelSettings& m, const LegMarket& mk, bool bKeepExpiration)
{
    if (!r) return;
    if (IsCashLeg(*r)) {
        ComputeLegTotals(r, mk.fUnderlyingLast);
        return;
    }
    tdOptionCalcRec& c = r->Row.Opm;
    const bool bSell = !IsBuyLeg(*r);
    const bool bPut = r->iOptionType == TRADE_LEG_PUT;
    // The stored greeks of a sell leg are turned over for the work below, and each way out turns
    // them over again. A return before the calculation therefore leaves them as they came in.
    if (bSell) NegateGreeks(c);
    if (!bKeepExpiration) {
        snprintf(r->Row.szSymbol, sizeof r->Row.szSymbol, "%.19s", r->szSymbol);
        // The quote's expiration wins over the leg's own, and the row's maturity is the last
        // resort.
        int nExp = mk.nQuoteExpDate ? mk.nQuoteExpDate : r->iExpDate ? r->iExpDate : r->Row.MaturityDate;
        r->Row.lExpDate = nExp;
        // m.nToday must be on the scale of DayNumberOf. An unreadable date gives -1 and is then
        // handled like a past one: 0 days and no month label.
        int nDays = DayNumberOf(nExp) < 0 ? -1 : DayNumberOf(nExp) - m.nToday;
        memset(r->Row.YM, 0, sizeof r->Row.YM);
        if (nDays < 0) {
            nDays = 0;
        } else {
            // A date without a month is labelled as January.
            if (!ExpiryMonthText(nExp, r->Row.YM, sizeof r->Row.YM))
                snprintf(r->Row.YM, sizeof r->Row.YM, "JAN%d", nExp / 10000 % 10);
        }
        r->Row.lExpiry = nDays;
        c.Current.Time = nDays;
    }
    // An override of 0 means none is set, and the market's last price is used.
    const float fUnder = m.fUnderlyingOverride != 0 ? m.fUnderlyingOverride : mk.fUnderlyingLast;
    c.Current.Underlying = fUnder;
    c.Current.Strike = r->fStrike;
    // The setting is in percent, the model takes a fraction: 5.25 becomes 0.0525.
    c.Current.Rate = m.fRatePercent * 0.01f;
    c.Current.DivPay = m.bUseDividend ? m.fDividend : 0;
    c.Current.DivTime = c.Current.Time;
    const unsigned uKind = OPT_FULL | (bPut ? OPT_PUT : 0);
    if (mk.bAnalytics) {
        // The analytics library does not value the volatility index's options.
        if (mk.bVix) {
            // The early return leaves the greeks unchanged, yet the totals are still renewed,
            // because ratio, amount or underlying price may have changed.
            if (bSell) NegateGreeks(c);
            ComputeLegTotals(r, mk.fUnderlyingLast);
            return;
        }
    }
    float fVol = c.Current.Volatility;
    float fImplied = fVol;
    // A volatility is derived only when the leg has none, or when its value is within 0.01 of the
    // historical one and mode 1 is not chosen. Otherwise the leg's own value stands as the implied
    // one.
    if (fVol == 0 || (fabsf(fVol - mk.fHistVol) < 0.01f && m.nVolMode != 1)) {
        if (m.nVolMode == 0) fVol = m.fCustomVol;
        else if (m.nVolMode == 1) fVol = mk.fHistVol;
        // The previous close is preferred; the current quote of the out-of-the-money option only
        // fills in when there is none.
        float fPrice = mk.fOtmPrev > 0 ? mk.fOtmPrev : MidOrOne(mk.fOtmBid, mk.fOtmAsk);
        // Without a price there is nothing to imply a volatility from, so the old greeks are kept
        // and only the totals are renewed.
        if (fPrice <= 0) {
            if (bSell) NegateGreeks(c);
            ComputeLegTotals(r, mk.fUnderlyingLast);
            return;
        }
        if (mk.fHistVol > 0 && fVol == 0) fVol = mk.fHistVol;
        // The implied volatility of the out-of-the-money option at the previous close; the extra
        // day serves this step only.
        tdOptionCalcRec iv = c;
        // The copy keeps the previous day's underlying and the added day out of the leg's own
        // inputs. With 0 days left the copy has 1.
        iv.Current.Underlying = mk.fUnderlyingPrev > 0 ? mk.fUnderlyingPrev : fUnder;
        iv.Current.Time = c.Current.Time + 1;
        iv.Current.DivTime = iv.Current.Time;
        // The search needs a starting value above zero: the one chosen above, else 30.
        iv.Current.Volatility = fVol > 0 ? fVol : 30.0f;
        iv.Premium = fPrice;
        iv.iStatus = -1;
        // The option used here may be a put while the leg is a call, or the reverse, hence its own
        // kind flag. On failure or a result not above zero, the starting choice fVol serves as the
        // implied volatility.
        if (CalcOptionGreeks(&iv, r->Row.fAsk, r->Row.fBid, OPT_FULL | (mk.bOtmPut ? OPT_PUT : 0)) == 0 && iv.ImpVol > 0)
            fImplied = (float)iv.ImpVol;
        else
            fImplied = fVol;
    }
    // The leg's market price.
    float fMarket;
    // A put prefers its last trade: with bid 1.00, ask 1.20 and last 1.05 a put is priced at 1.05,
    // a call at 1.10. With a bid of 0 the ask, the last and the previous price are tried in that
    // order.
    if (bPut && r->Row.fLast > 0) fMarket = r->Row.fLast;
    else if (r->fBid > 0 && r->fAsk > 0) fMarket = (r->fBid + r->fAsk) / 2;
    else if (r->fBid == 0) fMarket = r->fAsk > 0 ? r->fAsk : r->fLast > 0 ? r->fLast : r->Row.fPrevious > 0 ? r->Row.fPrevious : 0;
    else fMarket = r->fBid;
    c.Premium = fMarket;
    // The volatility for the final calculation is chosen anew, since fVol may hold only a starting
    // value. In the implied mode a result of 0, or one equal to the historical volatility, gives
    // way to the custom value.
    if (m.nVolMode == 0) fVol = m.fCustomVol;
    else if (m.nVolMode == 1) fVol = mk.fHistVol != 0 ? mk.fHistVol : m.fCustomVol;
    else fVol = fImplied == 0 || fImplied == mk.fHistVol ? m.fCustomVol : fImplied;
    c.Current.Volatility = fVol;
    if (c.Current.Time > 0) {
        c.iStatus = -1;
        CalcOptionGreeks(&c, r->fAsk, r->fBid, uKind);
    } else {
        const float fRef = mk.fUnderlyingPrev > 0 ? mk.fUnderlyingPrev : fUnder;
        // With no time left the model is not run and delta is a plain step: with the underlying at
        // 105, a call of strike 100 gets 1 and a put of that strike 0. A strike equal to the price
        // gives 0 for both.
        c.Delta = bPut ? (r->fStrike > fRef ? -1.0 : 0.0) : (r->fStrike < fRef ? 1.0 : 0.0);
        c.Gamma = c.Rho = c.Theta = c.Vega = 0;
    }
    if (bSell) NegateGreeks(c);
    ComputeLegTotals(r, mk.fUnderlyingLast);
}

// A price counts only with a size behind it; FLT_MAX marks a missing side, and the middle needs
// both. SidePrice reads these fields when bNbbo is set, so call this after each quote change and
// before OptionPart.
void SetPricingQuotes(TradeStrategyRec* r)
{
    if (!r) return;
    const bool bAsk = r->fAsk > 0 && r->iAskSize > 0, bBid = r->fBid > 0 && r->iBidSize > 0;
    r->fDestAsk = bAsk ? r->fAsk : FLT_MAX, r->iDestAskSize = bAsk ? r->iAskSize : 0;
    r->fDestBid = bBid ? r->fBid : FLT_MAX, r->iDestBidSize = bBid ? r->iBidSize : 0;
    r->fDestMid = bAsk && bBid ? (r->fAsk + r->fBid) / 2 : FLT_MAX;
}

// Divides the amounts by their greatest common divisor: 5 contracts with 500 shares become ratios
// 1 and 100. A negative amount or ratio, or no quantity at all, returns false before any row is
// changed.
bool NormaliseRatios(TradeStrategyRec* pRows, int nRows, int nTradeMode)
{
    int nDivisor = 0;
    for (int i = 0; i < nRows; ++i) {
        const TradeStrategyRec& r = pRows[i];
        if (!r.szSymbol[0]) continue;
        if (r.iAmount < 0 || r.iRatio < 0) return false;
        // In mode 5 the cash leg must not influence the divisor; the second loop sets its ratio
        // and amount to 0.
        if (nTradeMode == 5 && IsCashLeg(r)) continue;
        int a = r.iAmount, b = nDivisor;
        // Euclid's algorithm. The divisor starts at 0, so the first amount is taken as it is, and
        // a later amount of 0 leaves the divisor alone.
        while (b) { int t = a % b; a = b; b = t; }
        nDivisor = a;
    }
    // Without a quantity there is nothing to divide by: the ratios stay as they are.
    if (nDivisor <= 0) return false;
    for (int i = 0; i < nRows; ++i) {
        TradeStrategyRec& r = pRows[i];
        if (!r.szSymbol[0]) continue;
        if (nTradeMode == 5 && IsCashLeg(r)) r.iRatio = 0, r.iAmount = 0;
        else r.iRatio = abs(r.iAmount / nDivisor);
    }
    return true;
}

namespace {
float SidePrice(const TradeStrategyRec& r, const LegPricing& p, bool bBuy)
{
    // A buy normally takes the ask and a sell the bid; bJoinBidAsk swaps the two.
    const bool bAsk = bBuy != p.bJoinBidAsk;
    if (p.bNbbo) return bAsk ? r.fDestAsk : r.fDestBid;
    return bAsk ? r.fAsk : r.fBid;
}
} // namespace

// The net option price for one unit of the strategy, positive when paid: buying 1 at 2.50 and
// selling 2 at 1.00 gives 0.50. One leg without a price makes the whole result FLT_MAX, since a
// partial sum would mislead; no option legs give 0.
float OptionPart(const TradeStrategyRec* pRows, int nRows, const LegPricing& p)
{
    double fSum = 0;
    for (int i = 0; i < nRows; ++i) {
        const TradeStrategyRec& r = pRows[i];
        if (!r.szSymbol[0] || IsCashLeg(r)) continue;
        float f = SidePrice(r, p, IsBuyLeg(r));
        if (f == FLT_MAX) return FLT_MAX;
        // A price of 0 counts as missing unless the settings accept it or the market phase is 1.
        if (f == 0 && !p.bZeroForNoBidAsk && p.nMarketPhase != 1) return FLT_MAX;
        fSum += (IsBuyLeg(r) ? 1.0 : -1.0) * r.iRatio * f;
    }
    return (float)fSum;
}

// Prices the first cash leg only, with the sign of its side: 100 shares sold at 50 give -50 and a
// multiplier of 1. Without a cash leg the result is 0; legs sent one by one give FLT_MAX, and the
// multiplier stays 0 in both cases.
float CashPart(const TradeStrategyRec* pRows, int nRows, const LegPricing& p, bool bIndividually, float* pfMult)
{
    if (pfMult) *pfMult = 0;
    for (int i = 0; i < nRows; ++i) {
        const TradeStrategyRec& r = pRows[i];
        if (!r.szSymbol[0] || !IsCashLeg(r)) continue;
        if (bIndividually) return FLT_MAX;
        // The whole text is compared here, so the side must be in stock form; "Buy to Open" would
        // count as a sell.
        const bool bBuy = Is(r.szSide, "Buy") || Is(r.szSide, "Cover");
        const bool bAsk = bBuy != p.bJoinBidAsk;
        float f = bAsk ? r.fAsk : r.fBid;
        if (f == FLT_MAX) return FLT_MAX;
        float fMult = r.iRatio * 0.01f;
        if (pfMult) *pfMult = fMult;
        return (bBuy ? 1 : -1) * f * fMult;
    }
    return 0;
}

// FLT_MAX of either sign means no price and must survive the addition. The sum is made in double,
// where two such values do not overflow, and only its sign is used.
float StrategyTotal(float fOption, float fCash)
{
    if (fOption == FLT_MAX || fCash == FLT_MAX || fOption == -FLT_MAX || fCash == -FLT_MAX) {
        double f = (double)fOption + (double)fCash;
        return f < 0 ? -FLT_MAX : FLT_MAX;
    }
    return fOption + fCash;
}

// The strategy's bid sums the bids of the buy legs less the asks of the sell legs, and its ask the
// reverse. Buying 2.00/2.20 against selling 1.00/1.10 gives 0.90/1.20. Returns true when the pair
// was turned over for a credit.
bool StrategyNbbo(const TradeStrategyRec* pRows, int nRows, const LegPricing& p, float* pfBid, float* pfAsk)
{
    double fBid = 0, fAsk = 0;
    bool bNoBid = false, bNoAsk = false, bSawNoBid = false;
    for (int i = 0; i < nRows; ++i) {
        const TradeStrategyRec& r = pRows[i];
        if (!r.szSymbol[0]) continue;
        double u = IsCashLeg(r) ? r.iRatio * 0.01 : r.iRatio;
        if (IsBuyLeg(r)) {
            fBid += u * r.fBid, fAsk += u * r.fAsk;
            if (r.fBid == 0) bSawNoBid = true, bNoBid |= !p.bZeroForNoBidAsk;
            if (r.fAsk == 0) bNoAsk |= !p.bZeroForNoBidAsk;
        } else {
            fBid -= u * r.fAsk, fAsk -= u * r.fBid;
            if (r.fAsk == 0) bSawNoBid = true, bNoBid |= !p.bZeroForNoBidAsk;
            if (r.fBid == 0) bNoAsk |= !p.bZeroForNoBidAsk;
        }
    }
    float b = bNoBid ? FLT_MAX : (float)fBid, a = bNoAsk ? FLT_MAX : (float)fAsk;
    bool bInverted = false;
    // A strategy with a negative ask is shown from the other side when this is enabled:
    // -1.20/-0.90 becomes 0.90/1.20. Bid and ask change places as well as sign, which keeps the
    // bid the lower one.
    if (p.bInverseTopOfBook && fAsk < 0 && (bSawNoBid || fBid < 0)) {
        float nb = (float)-fAsk;
        float na = bNoBid ? (p.bZeroForNoBidAsk ? 0 : FLT_MAX) : (float)-fBid;
        b = nb, a = na, bInverted = true;
    }
    if (pfBid) *pfBid = b;
    if (pfAsk) *pfAsk = a;
    return bInverted;
}

// The caller must pass a valid row, as nothing is checked here. With a base ratio the row's own
// amount is scaled, otherwise the unit quantity of the first row is used.
int AmountForRatio(const TradeStrategyRec* pRows, int nRow, int nNewRatio, int nBaseRatio, bool bOddLots)
{
    const TradeStrategyRec& r = pRows[nRow];
    const bool bStock = IsCashLeg(r);
    // Stock without odd lots goes to the nearest hundred, halves upward: 150 becomes 200 and 40
    // becomes 0.
    auto round100 = [&](int n) { return bStock && !bOddLots ? (int)(n * 0.01 + 0.5) * 100 : n; };
    if (nNewRatio < 1) nNewRatio = 1;
    if (nBaseRatio < 1) {
        // The first row's ratio counts 1 when below 1 (an empty row or a hedged cash leg).
        int nFirstRatio = pRows[0].iRatio < 1 ? 1 : pRows[0].iRatio;
        int nUnit = pRows[0].iAmount / nFirstRatio;
        if (nUnit < 1) nUnit = 1;
        return round100(nNewRatio * nUnit);
    }
    // The division comes first and drops its remainder: 10 at base 2 and new ratio 3 gives 15, but
    // 5 at base 2 and new ratio 4 gives 8.
    return round100(r.iAmount / nBaseRatio * nNewRatio);
}

// Returns true only when the amount really changed, so a step down at 0 gives false. Ratios are
// not touched.
bool SpinLegQuantity(TradeStrategyRec* pRows, int nRows, int nRow, int nDir, int nSizeInc, bool bOddLots, int nTradeMode)
{
    if (!pRows || nRow < 0 || nRow >= nRows || !pRows[nRow].szSymbol[0] || nDir == 0)
        return false;
    TradeStrategyRec& r = pRows[nRow];
    const bool bCash = IsCashLeg(r);
    // The arithmetic is 64-bit so that large steps can be clamped to the range 0 to 0x7FFFFFFF
    // instead of overflowing.
    long long nStep = (long long)(nSizeInc > 0 ? nSizeInc : 1) * nDir;
    if (bCash && !bOddLots) nStep *= 100;
    long long n = (long long)r.iAmount + nStep;
    if (n < 0) n = 0;
    if (n > 0x7FFFFFFF) n = 0x7FFFFFFF;
    if (n == r.iAmount) return false;
    r.iAmount = (int32_t)n;
    if (nTradeMode == 1) {
        LegSummary s = SummariseLegs(pRows, nRows);
        // In a buy write the option in row 0 and the cash leg move together at 100 shares per
        // contract: raising 500 shares to 600 sets row 0 to 6. Nothing is coupled when the cash
        // leg itself is in row 0.
        if (s.nCashRow >= 0 && s.nCashRow != 0) {
            if (bCash)
                pRows[0].iAmount = r.iAmount / 100;
            else if (nRow == 0)
                pRows[s.nCashRow].iAmount = (int32_t)(n * 100 > 0x7FFFFFFF ? 0x7FFFFFFF : n * 100);
        }
    }
    return true;
}

// Changes a ratio with its amount, or, for stock in round lots, the amount alone. False means the
// step was refused and the row is unchanged.
bool SpinLegRatio(TradeStrategyRec* pRows, int nRows, int nRow, int nDir, bool bOddLots, int nTradeMode)
{
    if (!pRows || nRow < 0 || nRow >= nRows || !pRows[nRow].szSymbol[0] || nDir == 0)
        return false;
    TradeStrategyRec& r = pRows[nRow];
    const bool bCash = IsCashLeg(r);
    // The buy write proportion is fixed, so a step in either direction only restores 1 and 100.
    if (nTradeMode == 1) {
        r.iRatio = bCash ? 100 : 1;
        return true;
    }
    if (!bCash || bOddLots) {
        int nNew = r.iRatio + nDir;
        if (nNew <= 0) return false;
        // A ratio of 0 (a hedged cash leg) counts 1, so the quantity is never divided by it.
        int nOld = r.iRatio < 1 ? 1 : r.iRatio;
        // The quantity per unit is kept: 10 at ratio 2 becomes 15 at ratio 3.
        r.iAmount = r.iAmount / nOld * nNew;
        r.iRatio = nNew;
        return true;
    }
    // The amount is first rounded to hundreds, so 250 counts as 3 and steps to 400 or 200. It
    // cannot go below 100 here, and NormaliseRatios can then derive the ratio.
    int nHundreds = (int)(r.iAmount * 0.01 + 0.5);
    if (nDir < 0) {
        if (nHundreds <= 1) return false;
        r.iAmount = (nHundreds - 1) * 100;
    } else {
        r.iAmount = (nHundreds + 1) * 100;
    }
    return true;
}

// Empty or non-numeric text reads as 0, so a step down is refused there as it is at 1; a step up
// is always allowed.
bool RatioEditStepAllowed(const char* pszText, int nDir)
{
    return !(nDir < 0 && atoi(pszText ? pszText : "") <= 1);
}

// The choices are separated by tabs. An option leg in the main window yields null, which the
// caller must handle.
const char* LegSideChoices(const TradeStrategyRec& r, bool bMainWindow)
{
    if (IsCashLeg(r)) return "Buy\tSell\tCover\tShort";
    return bMainWindow ? nullptr : "BO\tSO\tBC\tSC";
}

// One option alone gives 1. Two up to nMaxLegs - 1 options give 0, with or without cash. A cash
// leg counts in the last test only below row 0, so one option with cash in row 0 gives -1.
int JudgeSendingMode(const LegSummary& s, int nMaxLegs)
{
    if (s.nOptions == 1 && s.nCashRow < 0) return 1;
    if (s.nOptions >= 2 && s.nOptions <= nMaxLegs - 1) return 0;
    if ((s.nOptions == 1 || s.nOptions >= nMaxLegs) && s.nCashRow > 0) return 0;
    return -1;
}

bool IsHedgingRoute(const tdRouteEntry& e) { return (RouteSecondFlagByte(e) & 0x04) != 0; }

// The three fixed names are tested before the selection route, so a selection route of the same
// name does not change their class. A null, empty or unmatched route gives 4.
int ExchangeClassOf(const char* pszRoute, const char* pszSelectionRoute)
{
    if (!pszRoute || !pszRoute[0]) return 4;
    if (!strcmp(pszRoute, "ISES")) return 0;
    if (!strcmp(pszRoute, "CBOS")) return 1;
    if (!strcmp(pszRoute, "PHSS")) return 2;
    if (pszSelectionRoute && pszSelectionRoute[0] && !strcmp(pszRoute, pszSelectionRoute)) return 3;
    return 4;
}

const char* DefaultLegSide(int nSide)
{
    switch (nSide) {
    case 2: return "Buy to Close";
    case 3: return "Sell to Open";
    case 4: return "Sell to Close";
    default: return "Buy to Open";
    }
}

// Returns false and leaves pOut untouched for anything but a call or put. Side, amount and quotes
// are left at zero for the caller to fill.
bool DroppedOptionLeg(const tdOptionDataRec& d, int nSymbol, const char* pszUnderlying, int nExpiration,
                      TradeStrategyRec* pOut)
{
    if (!pOut || (d.nType != OPTION_TYPE_CALL && d.nType != OPTION_TYPE_PUT))
        return false;
    TradeStrategyRec& r = *pOut;
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%.31s", d.szSymbol);
    snprintf(r.szRoot, sizeof r.szRoot, "%.31s", pszUnderlying ? pszUnderlying : "");
    r.iTaskSymId = nSymbol;
    r.fStrike = d.fStrike;
    r.iExpDate = nExpiration;
    r.iRatio = 1;
    r.iOptionType = d.nType == OPTION_TYPE_CALL ? TRADE_LEG_CALL : TRADE_LEG_PUT;
    char szExp[16];
    if (!ExpiryMonthText(nExpiration, szExp, sizeof szExp))
        snprintf(szExp, sizeof szExp, "%s", "MONTH ERROR");
    snprintf(r.szDescription, sizeof r.szDescription, "%s %s %0.2f %s", r.szRoot, szExp, (double)d.fStrike,
             d.nType == OPTION_TYPE_CALL ? "Call" : "Put");
    // Only these row fields are set. The volatility in the cleared row is 0, so EvaluateLeg will
    // derive one unless it is filled in before.
    r.Row.Strike = d.fStrike;
    r.Row.lExpDate = nExpiration;
    r.Row.nSide = d.nType == OPTION_TYPE_CALL ? OPTION_ROW_CALL : OPTION_ROW_PUT;
    return true;
}
