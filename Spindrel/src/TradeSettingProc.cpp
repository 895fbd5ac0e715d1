// The price rules of the trade settings pane (see TradeSettingProc.h).
#include "TradeSettingProc.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void DistributeNetPrice(TradePriceState& s, float fNet)
{
    // The equity counts multiplied by Mult(), while the option and the net are already in net
    // terms. With net 5.00, a locked equity of 2.00 and multiplier 1, the option becomes 3.00. The
    // equity lock is tested first, so it wins if both locks are set.
    s.fNet = fNet;
    if (s.bEquityLock || !s.bCashLeg) {
        float fEq = NoPrice(s.fEquity) ? 0 : s.fEquity * s.Mult();
        s.fOption = NoPrice(fNet) ? FLT_MAX : fNet - fEq;
    } else if (s.bOptionLock) {
        float fOp = NoPrice(s.fOption) ? 0 : s.fOption;
        s.fEquity = NoPrice(fNet) ? FLT_MAX : (fNet - fOp) / s.Mult();
    } else {
        s.fEquity = s.fOption = FLT_MAX;
    }
    s.bEdited = true;
}

void WriteMarketPrices(TradePriceState& s)
{
    if (s.bIndividually || s.bNetLock)
        return;
    s.fNet = s.fMktNet;
    if (s.bOptionLock)
        s.fEquity = NoPrice(s.fMktNet) || NoPrice(s.fOption) ? FLT_MAX : (s.fMktNet - s.fOption) / s.Mult();
    else if (s.bEquityLock)
        s.fOption = NoPrice(s.fMktNet) || NoPrice(s.fEquity) ? FLT_MAX : s.fMktNet - s.fEquity * s.Mult();
    else {
        s.fOption = s.fMktOption;
        // The market equity comes in already multiplied, while fEquity is per share: 15000 with
        // multiplier 100 is shown as 150.00.
        s.fEquity = NoPrice(s.fMktEquity) ? FLT_MAX : s.fMktEquity / s.Mult();
    }
}

void EquityTyped(TradePriceState& s, float fEquity)
{
    s.fEquity = fEquity;
    s.bEdited = true;
    if (NoPrice(fEquity))
        return;
    // A missing option is solved from the old net before the net is summed again: net 3.00, equity
    // typed as 1.00 and multiplier 1 give option 2.00 and leave the net at 3.00. Without a net
    // either, the option counts 0 and the net becomes 1.00.
    if (NoPrice(s.fOption))
        s.fOption = NoPrice(s.fNet) ? 0 : s.fNet - fEquity * s.Mult();
    s.fNet = fEquity * s.Mult() + s.fOption;
}

void OptionTyped(TradePriceState& s, float fOption)
{
    s.fOption = fOption;
    s.bEdited = true;
    if (NoPrice(fOption))
        return;
    if (NoPrice(s.fEquity))
        s.fEquity = NoPrice(s.fNet) ? 0 : (s.fNet - fOption) / s.Mult();
    s.fNet = fOption + s.fEquity * s.Mult();
}

void FlipSide(TradePriceState& s, int nTradeMode)
{
    if (s.bIndividually)
        return;
    if (!NoPrice(s.fNet))
        s.fNet = -s.fNet;
    if (nTradeMode != 0)
        s.fEquity = s.fOption = FLT_MAX;
    else if (!NoPrice(s.fOption))
        s.fOption = -s.fOption;
    s.bEdited = true;
}

float SpinPrice(float fValue, int nDelta, float fStep, bool bUseSign, bool* pbArmed)
{
    const bool bUp = nDelta <= 0;
    if (NoPrice(fValue))
        fValue = 0;
    if (fValue == 0) {
        if (bUp) {
            if (pbArmed) *pbArmed = false;
            return 0;
        }
        // A null pbArmed skips the arming, so the first down click already goes below 0. Otherwise
        // the first click keeps 0 and the second gives -0.01 for a step of 0.01.
        if (pbArmed && !*pbArmed) {
            *pbArmed = true;
            return 0;
        }
    }
    if (pbArmed) *pbArmed = false;
    float f;
    if (bUseSign || fValue > 0 || (fValue == 0 && !bUp)) f = bUp ? fValue + fStep : fValue - fStep;
    else f = bUp ? fValue - fStep : fValue + fStep;
    // Whole cents, so that the steps add up to what is shown.
    double c = floor(fabs((double)f) * 100.0 + 0.5) / 100.0;
    return (float)(f < 0 ? -c : c);
}

float ParsePriceText(const char* psz, bool* pbValid)
{
    if (pbValid) *pbValid = true;
    if (!psz) return FLT_MAX;
    while (*psz == ' ') ++psz;
    if (!*psz || strstr(psz, "N/A")) return FLT_MAX;
    const char* p = psz[0] == '-' ? psz + 1 : psz;
    if (strspn(p, ".0123456789") != strlen(p) || !*p) {
        if (pbValid) *pbValid = false;
        return 0;
    }
    return (float)atof(psz);
}

void FormatPriceText(float f, bool bShowSign, char* pszOut, int cchOut)
{
    if (NoPrice(f)) {
        snprintf(pszOut, (size_t)cchOut, "%s", "N/A");
        return;
    }
    if (!bShowSign && f < 0) f = -f;
    snprintf(pszOut, (size_t)cchOut, "%.2f", (double)f);
    // A tiny negative such as -0.004 prints as "-0.00"; this rewrites it without the sign.
    if (atof(pszOut) == 0) snprintf(pszOut, (size_t)cchOut, "%s", "0.00");
}

bool CleanQuantityText(char* psz, int cch)
{
    char sz[16];
    snprintf(sz, sizeof sz, "%.10s", psz ? psz : "");
    char* b = sz;
    while (*b == ' ') ++b;
    size_t n = strlen(b);
    while (n && b[n - 1] == ' ') b[--n] = 0;
    bool bValid = strspn(b, "0123456789") == n;
    if (!bValid) {
        // "5a3" becomes "5" through atoi. "a5" has no leading number, so only the "a" is dropped
        // and "5" remains.
        int v = atoi(b);
        if (v > 0) snprintf(psz, (size_t)cch, "%d", v);
        else {
            size_t k = strspn(b, "0123456789");
            memmove(b + k, b + k + 1, strlen(b + k));
            snprintf(psz, (size_t)cch, "%s", b);
        }
        return false;
    }
    // Empty text passes and stays empty, so the trader can clear the field before typing; "0"
    // becomes "1".
    if (n && atoi(b) <= 0) snprintf(psz, (size_t)cch, "%s", "1");
    else snprintf(psz, (size_t)cch, "%s", b);
    return true;
}

int CheckDeltaText(const char* psz, bool bShownNegative)
{
    if (!psz) return 1;
    const bool bNeg = psz[0] == '-';
    const char* p = psz[0] == '-' || psz[0] == '+' ? psz + 1 : psz;
    if (strspn(p, ".0123456789") != strlen(p)) return 1;
    // Zero passes with either sign, because "-0" flips nothing.
    if (bNeg != bShownNegative && atof(p) != 0) return 2;
    return 0;
}

int SharesForDelta(float fDelta, float fMult, bool bOddLots)
{
    int n = (int)(fDelta * (fMult == 0 ? 1 : fMult));
    if (bOddLots) return n;
    // The remainder keeps the sign of n, so halves round away from 0: 149 gives 100, 150 gives 200
    // and -150 gives -200.
    int r = n % 100;
    n -= r;
    if (r >= 50) n += 100;
    else if (r <= -50) n -= 100;
    return n;
}
