// The Pairs Order Entry window's arithmetic, checks, default file and PairOrder message.
#include "batch/PairsCalc.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "batch/Money.h"
#include "level2/OrderTypes.h"
#include "orders/OrderMsg.h"
#include "orders/TradeRecords.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"

// Computes, checks and formats a two-leg stock order, and converts it to and from the records and
// messages that carry it. A pair enters either as two typed leg rows or through ReadWorkingPair
// and LoadWorkingPair, which rebuild the rows from two stored orders. ValidatePairs judges the
// rows and the texts around them, then FillPairLegRecord makes one record for a leg and
// BuildPairOrderMessage puts both records and the settings into the message. Functions that need
// to know which leg buys work it out from the first letter of the side text, so the rows may come
// in either order. Nothing here keeps state between calls; the last distance, for one, lives with
// the caller.
const char* const kPairModelNames[PAIR_MODEL_COUNT] = {"SPREAD", "RATIO", "SPREAD %", "INV SPREAD", "INV RATIO",
                                                       "INV SPREAD %"};

namespace {

// A 32-bit integer holds whole values up to 2147483647; the product is compared as a double
// before it is converted, since converting a double outside that range is undefined.
const double kIntLimit = 2147483648.0;

// The attribute makes the compiler check the arguments against a literal format. A result longer
// than 511 characters is cut, because vsnprintf stops at the buffer's size and still writes the
// ending NUL.
std::string Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* pszFormat, ...)
{
    char sz[512];
    va_list ap;
    va_start(ap, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, ap);
    va_end(ap);
    return sz;
}

// The first n characters of a text, as the window's edits are read.
std::string Head(const std::string& s, size_t n) { return s.substr(0, n); }

// Copies at most nWidth - 1 characters and ends the text, so nWidth must be at least 1. A null
// source gives an empty text. Bytes after the NUL are left as they were, so a caller whose whole
// record matters has to zero it first.
void CopyField(char* pDst, size_t nWidth, const char* pszSrc)
{
    size_t n = pszSrc ? strnlen(pszSrc, nWidth - 1) : 0;
    memcpy(pDst, pszSrc ? pszSrc : "", n);
    pDst[n] = 0;
}

// The whole number a clip or minimum quantity text holds (its first 9 characters).
int WholeOf(const char* pszText, size_t nWidth)
{
    char sz[10];
    // Nine digits at most keep the value within 999999999, which fits an int and equals
    // PAIRS_MAX_QUANTITY. The bounded length also copes with a field that has no NUL.
    size_t n = strnlen(pszText, nWidth < 9 ? nWidth : 9);
    memcpy(sz, pszText, n);
    sz[n] = 0;
    return atoi(sz);
}

} // namespace

// ---- legs ----

bool IsSellSide(const char* pszSide) { return pszSide && pszSide[0] == 'S'; }

// A null or empty side falls to the sell colour.
int PairsSideColour(const char* pszSide) { return pszSide && pszSide[0] == 'B' ? PAIRS_COLOUR_BUY : PAIRS_COLOUR_SELL; }

double LegConversionPrice(const PairsLegRow& row, float fBid, float fAsk)
{
    return IsSellSide(row.szSide) ? fBid : fAsk;
}

// Looks at row 0 alone, so the answer means something only for a complete pair. With two buying
// rows it would still name row 0.
int BuyLegRow(const PairsLegRow rows[2]) { return IsSellSide(rows[0].szSide) ? 1 : 0; }

bool IsCompletePair(const PairsLegRow rows[2])
{
    if (!rows[0].szSymbol[0] || !rows[1].szSymbol[0])
        return false;
    // The first letter decides, so BUY COVER counts as a buy and SHORT as a sell. An empty side
    // matches neither and makes the pair incomplete.
    char a = rows[0].szSide[0], b = rows[1].szSide[0];
    return (a == 'B' && b == 'S') || (a == 'S' && b == 'B');
}

// ---- quantity and notional ----

bool PairsNotionalOf(int32_t nQuantity, double dPrice, int32_t* pnNotional)
{
    double d = (double)nQuantity * dPrice;
    // Written as a negated range test so that a NaN product is refused as well; every comparison
    // with NaN is false.
    if (!(d >= 0.0 && d < kIntLimit)) {
        *pnNotional = 0;
        return false;
    }
    // In the price's own decimals: 2000 at 367.08 is 734160, not the float's 734159.99.
    const int64_t nTicks = PriceTicks(dPrice);
    // A tick is 1/10000 of the price unit: 2000 * 3670800 / 10000 = 734160. The range test above
    // has already bounded the product, so the 64-bit multiplication has ample room. The -1 marks a
    // negative factor and sends the next line to the truncated double instead.
    const int64_t n = nQuantity >= 0 && nTicks >= 0 ? (int64_t)nQuantity * nTicks / 10000 : -1;
    *pnNotional = n >= 0 && n < (int64_t)kIntLimit ? (int32_t)n : (int32_t)d;
    return true;
}

bool PairsQuantityOf(int32_t nNotional, double dPrice, int32_t* pnQuantity)
{
    // A price of zero or below, or NaN, yields -1, which the range test further down turns into a
    // failure without a division.
    double d = dPrice > 0 ? (double)nNotional / dPrice : -1.0;
    const int64_t nTicks = dPrice > 0 ? PriceTicks(dPrice) : 0;
    // Integer division repeats the quotient exactly: 734160 * 10000 / 3670800 = 2000, where a
    // binary fraction might land just below and lose a share. A price too small to make one tick
    // keeps the double quotient, since nTicks would be a zero divisor.
    if (d >= 0.0 && d < kIntLimit && nTicks > 0 && nNotional >= 0)
        d = (double)((int64_t)nNotional * 10000 / nTicks);
    // Tested again after the tick division, because rounding the price to ticks can push a
    // quotient near the limit over it.
    if (!(d >= 0.0 && d < kIntLimit)) {
        *pnQuantity = 0;
        return false;
    }
    *pnQuantity = (int32_t)d;
    return true;
}

// ---- distance ----

bool PairDistance(int nModel, const PairDistanceInputs& in, double* pd)
{
    // The result is the model's value plus the offset C3 minus the limit C4, so zero means the
    // limit is met exactly. For PAIR_SPREAD with A 50.10, B 48.00, both coefficients 1, offset 0
    // and limit 2, the distance is 0.10. The output is written only on success.
    const double A = in.A, B = in.B, PA = in.PA, PB = in.PB;
    const bool bPrices = A > 0 && B > 0;
    // The percentage models divide by both previous closes, so these must be positive along with
    // the current prices.
    const bool bCloses = bPrices && PA > 0 && PB > 0;
    switch (nModel) {
    case PAIR_SPREAD:
        if (!bPrices) return false;
        *pd = A * in.C1 - B * in.C2 + in.C3 - in.C4;
        return true;
    case PAIR_RATIO:
        // The second coefficient is part of the divisor here, hence the extra test that the spread
        // models do without.
        if (!bPrices || !(in.C2 > 0)) return false;
        *pd = (A * in.C1) / (B * in.C2) + in.C3 - in.C4;
        return true;
    case PAIR_SPREAD_PCT:
        // Changes are fractions, not percents: 102 against a close of 100 gives 0.02, and 50.50
        // against 50 gives 0.01, so the distance before offset and limit is 0.01. Offset and limit
        // are added unscaled and therefore count in fractions too.
        if (!bCloses) return false;
        *pd = in.C1 * (A - PA) / PA - in.C2 * (B - PB) / PB + in.C3 - in.C4;
        return true;
    case PAIR_INV_SPREAD:
        if (!bPrices) return false;
        *pd = B * in.C1 - A * in.C2 + in.C3 - in.C4;
        return true;
    case PAIR_INV_RATIO:
        if (!bPrices || !(in.C2 > 0)) return false;
        *pd = (B * in.C1) / (A * in.C2) + in.C3 - in.C4;
        return true;
    case PAIR_INV_SPREAD_PCT:
        if (!bCloses) return false;
        *pd = in.C1 * (B - PB) / PB - in.C2 * (A - PA) / PA + in.C3 - in.C4;
        return true;
    }
    return false;
}

// Relies on the three inverse models following the three plain ones in the enum; a new model has
// to keep that split.
static bool IsInverseModel(int nModel) { return nModel >= PAIR_INV_SPREAD; }
static bool IsPercentModel(int nModel) { return nModel == PAIR_SPREAD_PCT || nModel == PAIR_INV_SPREAD_PCT; }

const char* PairComparison(int nModel) { return IsInverseModel(nModel) ? ">=" : "<="; }

// Must use the same direction as PairComparison, since the window view shows both together. A
// distance of exactly zero meets either kind of model.
bool PairDistanceMet(int nModel, double d) { return IsInverseModel(nModel) ? d >= 0 : d <= 0; }

std::string FormatPairDistance(int nModel, double d)
{
    // printf writes a minus by itself, so only the plus has to be supplied. Percentage models are
    // scaled by 100 here and nowhere earlier: 0.05 becomes +5.00%.
    const char* pszSign = d >= 0 ? "+" : "";
    return IsPercentModel(nModel) ? Format("%s%.02f%%", pszSign, d * 100.0) : Format("%s%.02f", pszSign, d);
}

PairDistanceView PairsDistanceView(int nModel, bool bComplete, int nBuySymId, int nSellSymId,
                                   const PairDistanceInputs& in, float* pfLast)
{
    PairDistanceView v;
    // The tests run from the most basic lack to the least. The first two replace the value text
    // and leave bShown false, so no comparison or colour goes with the message.
    if (!bComplete) {
        v.text = "Incomplete Data";
        v.bChanged = true;
        return v;
    }
    if (in.A == 0 || in.B == 0) {
        v.text = "Bid/Ask N/A";
        v.bChanged = true;
        return v;
    }
    // Without a symbol index for both legs the view is returned untouched, and its false bChanged
    // tells the caller to leave the screen alone.
    if (nBuySymId < 1 || nSellSymId < 1)
        return v;
    double d = 0;
    // When the model's condition fails, for example a percentage model without a previous close,
    // the stored distance stays and is shown again.
    if (PairDistance(nModel, in, &d))
        *pfLast = (float)d;
    // Text and colour both come from the stored float, so they agree with each other and with what
    // a later failed calculation will repeat.
    const double shown = *pfLast;
    v.text = FormatPairDistance(nModel, shown);
    v.comparison = PairComparison(nModel);
    v.bShown = true;
    v.bMet = PairDistanceMet(nModel, shown);
    v.bChanged = true;
    return v;
}

// ---- texts ----

std::string PairsRatioText(const PairsLegRow rows[2], int nExecutedBuy, int nExecutedSell)
{
    if (!IsCompletePair(rows))
        return std::string();
    const PairsLegRow& buy = rows[BuyLegRow(rows)];
    const PairsLegRow& sell = rows[1 - BuyLegRow(rows)];
    // Executed shares are added back so that the ratio describes the whole pair, not just the
    // rest. A buy of 200 with 100 executed and a sell of 150 with none give 150 / 300, shown as
    // 0.5000. Adding in double avoids integer overflow.
    double e = (double)buy.iQuantity + nExecutedBuy, f = (double)sell.iQuantity + nExecutedSell;
    if (e <= 0 || f <= 0)
        return std::string();
    return Format("For Every 1 %s bought, SELL %.4f Share(s) %s.", buy.szSymbol, f / e, sell.szSymbol);
}

PairFormulaLabels PairsFormulaLabels(int nModel, const char* pszTitle, const char* pszBuy, const char* pszSell)
{
    struct Row {
        bool bSellFirst;
        const char* pszClosing1;
        const char* pszClosing2;
        const char* pszCaption;
    };
    // Row order must match the model numbers, which index the table. The texts are printf formats,
    // so a percent sign that should appear is written twice.
    static const Row kRows[PAIR_MODEL_COUNT] = {
        {false, "  ) - (", "  ) +", "%s: %s - %s Spread"},
        {false, "  ) / (", "  ) + ", "%s: %s / %s Ratio"},
        {false, "%%) - (", "%%) + ", "%s: %s - %s Spread%%"},
        {true, "  ) - (", "  ) +", "%s: %s - %s Inv Spread"},
        {true, "  ) / (", "  ) + ", "%s: %s / %s Inv Ratio"},
        {true, "%%) - (", "%%) +", "%s: %s - %s Inv Spread%%"},
    };
    PairFormulaLabels l;
    // An unknown model, such as the -1 of a pair whose strategy could not be read, is shown as the
    // plain spread instead of indexing outside the table.
    if (nModel < 0 || nModel >= PAIR_MODEL_COUNT)
        nModel = 0;
    const Row& r = kRows[nModel];
    const char* pszFirst = r.bSellFirst ? pszSell : pszBuy;
    const char* pszSecond = r.bSellFirst ? pszBuy : pszSell;
    l.product1 = Format(" * %s", pszFirst);
    l.product2 = Format(" * %s", pszSecond);
    // Passed through Format although nothing is inserted, because that is what turns the doubled
    // percent signs into single ones.
    l.closing1 = Format(r.pszClosing1, 0);
    l.closing2 = Format(r.pszClosing2, 0);
    l.caption = Format(r.pszCaption, pszTitle, pszFirst, pszSecond);
    l.bDeltas = IsPercentModel(nModel);
    return l;
}

// ---- times ----

bool IsValidPairTime(const char* pszText)
{
    if (!pszText)
        return false;
    char sz[33];
    CopyField(sz, sizeof sz, pszText);
    // Both words are compared with exact case and accepted before any digits are looked at.
    if (strcmp(sz, "Close") == 0 || strcmp(sz, "Now") == 0)
        return true;
    size_t n = strlen(sz);
    // Four characters are the least for H:MM or HHMM, and they guarantee that the digit form below
    // finds its hour and minute places filled.
    if (n < 4)
        return false;
    int h = 0, m = 0, s = 0;
    if (const char* c = strchr(sz, ':')) {
        h = atoi(sz);
        m = atoi(c + 1);
        // Seconds are read only when the text after the first colon is long enough for MM:SS. In
        // 9:45:30 that part is 45:30, five characters, and the seconds begin four places after the
        // colon.
        if (strlen(c + 1) >= 5)
            s = atoi(c + 4);
    } else {
        char hh[3] = {sz[0], sz[1], 0}, mm[3] = {sz[2], sz[3], 0};
        h = atoi(hh);
        m = atoi(mm);
        if (n > 4)
            s = atoi(sz + 4);
    }
    if (s >= 60)
        return false;
    if (h == 9)
        return (m >= 31 && m <= 59) || (m == 30 && s <= 0);
    // The last time accepted is 15:59:59; the end of the session at 16:00 has to be given as
    // Close.
    return h >= 10 && h <= 15 && m >= 0 && m <= 59;
}

std::string StepPairTime(const char* pszText, bool bUp)
{
    int h = 9, m = 30, s = 0;
    // Now keeps the opening time of 9:30 set above, so one step up gives 09:31:00. Close stands
    // for 16:00, so one step down gives 15:59:00.
    if (!pszText || strcmp(pszText, "Now") == 0) {
    } else if (strcmp(pszText, "Close") == 0) {
        h = 16, m = 0;
    } else {
        int a = 0, b = 0, c = 0;
        // Parts that are not found stay zero. H:M therefore has zero seconds, and a text without a
        // number falls below the session and restarts at 9:30.
        sscanf(pszText, "%d:%d:%d", &a, &b, &c);
        h = a, m = b, s = c;
        // Times outside the session are pulled to its nearer end before the step, so one minute is
        // enough to carry or borrow at most one hour below.
        if (h < 9 || m < 0 || s < 0 || (h == 9 && m < 30))
            h = 9, m = 30, s = 0;
        else if (h >= 16)
            h = 16, m = 0, s = 0;
    }
    m += bUp ? 1 : -1;
    if (m >= 60)
        m -= 60, ++h;
    else if (m < 0)
        m += 60, --h;
    // Compared in seconds so that odd seconds count: 15:59:30 stepped up is 16:00:30, which is
    // past the end and becomes Close.
    const int t = (h * 60 + m) * 60 + s;
    if (t >= 16 * 3600)
        return "Close";
    if (t <= (9 * 60 + 30) * 60)
        return "Now";
    return Format("%02d:%02d:%02d", h, m, s);
}

void CompactPairTime(const char* pszText, char* pszOut, size_t cchOut)
{
    if (!pszOut || cchOut == 0)
        return;
    size_t w = 0;
    // Reads no more than 16 characters of the source, and w + 1 keeps a place for the NUL. A null
    // source copies nothing and leaves the padding to make 000000.
    for (size_t i = 0; pszText && i < 16 && pszText[i] && w + 1 < cchOut; ++i)
        if (pszText[i] != ':')
            pszOut[w++] = pszText[i];
    // Padding on the right turns a time without seconds into a full one: 09:45 becomes 0945 and
    // then 094500.
    while (w < 6 && w + 1 < cchOut)
        pszOut[w++] = '0';
    pszOut[w] = 0;
}

std::string ExpandPairTime(const char* pszDigits)
{
    // With 17 bytes the padding has room to reach six characters, so all six places read below are
    // filled even for a null or short text.
    char sz[17];
    CompactPairTime(pszDigits, sz, sizeof sz);
    return Format("%c%c:%c%c:%c%c", sz[0], sz[1], sz[2], sz[3], sz[4], sz[5]);
}

// ---- validation ----

PairsCheckResult ValidatePairs(const PairsCheckInput& in, const std::function<bool()>& bAskContinue, std::string* pLog)
{
    // The result starts as a refusal with no text. Returning it unchanged means stop without
    // showing a box, which happens for unread rows and for a declined maximum-shares question.
    PairsCheckResult r;
    // Fills the shared result and returns a copy, so that each check can report and leave in one
    // statement.
    auto fail = [&r](const char* pszText, int nKind, int nFocus, const char* pszCaption = "Input Error") {
        r.text = pszText;
        r.caption = pszCaption;
        r.nFocusKind = nKind;
        r.nFocus = nFocus;
        return r;
    };
    if (!in.bRowsRead)
        return r;
    const PairsLegRow& l1 = in.rows[0];
    const PairsLegRow& l2 = in.rows[1];
    if (!l1.szSymbol[0] || !l2.szSymbol[0] || !in.abExchangeId[0] || !in.abExchangeId[1])
        return fail("Pair Order Requires Two Valid Symbols", PAIRS_FOCUS_SYMBOL,
                    (!l2.szSymbol[0] || in.abExchangeTextEmpty[1]) ? 1 : 0);
    if (in.anSecurityType[0] != 1 || in.anSecurityType[1] != 1)
        return fail("Pairs orders must consist of two equities", PAIRS_FOCUS_NONE, 0, "Invalid Pairs Symbol");
    if (!IsCompletePair(in.rows))
        return fail("One side must be a BUY and the other must be a SELL or SHORT", PAIRS_FOCUS_ROW, 0);
    // From here on both quantities are known to be at least 1, which the clip, minimum and
    // rebalance comparisons build on.
    if (l1.iQuantity < 1 || l2.iQuantity < 1)
        return fail(in.nQuantityMode == PAIRS_QTY_NOTIONAL ? "Both Notionals must be a positive number"
                                                           : "Both Quantities must be a positive number",
                    PAIRS_FOCUS_ROW, l2.iQuantity > 0 ? 0 : 1);
    if (!l1.szAccount[0] || !l2.szAccount[0])
        return fail("Pair Order Requires Account to be selected on both orders", PAIRS_FOCUS_ROW,
                    !l2.szAccount[0] ? 1 : 0);
    // The second leg's outcome is kept apart to place the focus: row 1 whenever leg 2 fails, even
    // if leg 1 fails too, otherwise row 0.
    const bool bClip2 = WholeOf(l2.iClipQuantity, sizeof l2.iClipQuantity) <= l2.iQuantity;
    if (WholeOf(l1.iClipQuantity, sizeof l1.iClipQuantity) > l1.iQuantity || !bClip2)
        return fail("Clip Quantity must not be Greater than the Quantity", PAIRS_FOCUS_ROW, bClip2 ? 0 : 1);
    const bool bMin2 = WholeOf(l2.iMinQuantity, sizeof l2.iMinQuantity) <= l2.iQuantity;
    if (WholeOf(l1.iMinQuantity, sizeof l1.iMinQuantity) > l1.iQuantity || !bMin2)
        return fail("Minimum Quantity must not be Greater than the Quantity", PAIRS_FOCUS_ROW, bMin2 ? 0 : 1);
    const double c1 = atof(Head(in.coef1, 31).c_str()), c2 = atof(Head(in.coef2, 31).c_str());
    const double c3 = atof(Head(in.offset, 31).c_str()), c4 = atof(Head(in.limit, 31).c_str());
    // Negated range tests refuse NaN, which atof can return for a typed nan. An empty text reads
    // as 0 and fails here, whereas an empty limit or offset passes as 0.
    if (!(c1 >= 0.0001 && c1 <= 9999.9999))
        return fail("Coefficient must be between 0.0001 and 9999.9999", PAIRS_FOCUS_EDIT, PAIRS_ID_COEF1);
    if (!(c2 >= 0.0001 && c2 <= 9999.9999))
        return fail("Coefficient must be between 0.0001 and 9999.9999", PAIRS_FOCUS_EDIT, PAIRS_ID_COEF2);
    if (!(c4 >= -9999.9999 && c4 <= 9999.9999))
        return fail("Limit must be between -9999.999 and 9999.9999", PAIRS_FOCUS_EDIT, PAIRS_ID_LIMIT);
    // The search for a minus sign also catches texts such as -0, whose value would pass a
    // comparison with zero.
    if (in.offset.find('-') != std::string::npos || !(c3 >= 0 && c3 <= 9999.9999))
        return fail("Offset must be between 0 and 9999.9999", PAIRS_FOCUS_EDIT, PAIRS_ID_OFFSET);
    // An empty threshold reads as 0 and passes. With quantities of 300 and 500 the highest value
    // accepted is 300.
    const long long rebal = atoll(Head(in.rebalance, 31).c_str());
    const int nSmaller = l1.iQuantity < l2.iQuantity ? l1.iQuantity : l2.iQuantity;
    if (rebal < 0 || rebal > nSmaller)
        return fail("The Rebalance Threshold Must be Less than or Equal to the smallest Pairs Quantity",
                    PAIRS_FOCUS_EDIT, PAIRS_ID_REBALANCE);
    if (in.route.empty())
        return fail("No Route is Selected", PAIRS_FOCUS_NONE, 0);
    // In cancel/replace the start text is checked even when its box is not ticked; the finish text
    // is checked only when ticked.
    if ((in.bStartChecked || in.nMode == PAIRS_MODE_REPLACE) && !IsValidPairTime(in.start.c_str()))
        return fail("Invalid Start Time", PAIRS_FOCUS_EDIT, PAIRS_ID_START, "InputError");
    if (in.bFinishChecked && !IsValidPairTime(in.finish.c_str()))
        return fail("Invalid End Time", PAIRS_FOCUS_EDIT, PAIRS_ID_FINISH, "InputError");
    // Asked last, so the user gets the question only for a pair that has passed all other checks.
    // A missing callback counts as a no.
    if (l1.iQuantity > in.nMaxShares || l2.iQuantity > in.nMaxShares) {
        if (pLog)
            *pLog += "Pairs Order Quantity exceeds Max Shares\n";
        if (!bAskContinue || !bAskContinue())
            return r;
    }
    if (pLog)
        *pLog += "Pairs Order Validation Passed\n";
    r.bOk = true;
    return r;
}

// ---- default file ----

void MakePairsDefault(PairsDefaultFile* p, int nModel, bool bQuantity, const char* pszStart, const char* pszFinish,
                      bool bStartCheck, bool bFinishCheck)
{
    // Clears the reserved bytes and the tails of both texts, which CopyField leaves alone, so
    // equal settings give identical file bytes.
    memset(p, 0, sizeof *p);
    p->nModel = nModel;
    p->nQuantityMode = bQuantity ? 1 : 0;
    CopyField(p->szStart, sizeof p->szStart, pszStart);
    CopyField(p->szFinish, sizeof p->szFinish, pszFinish);
    p->bStartCheck = bStartCheck ? 1 : 0;
    p->bFinishCheck = bFinishCheck ? 1 : 0;
}

bool ReadPairsDefault(const void* pBytes, size_t nBytes, PairsDefaultFile* pOut)
{
    // The exact size is the sole test of the format, and it must come before the copy, which reads
    // a full structure.
    if (!pBytes || nBytes != sizeof(PairsDefaultFile))
        return false;
    memcpy(pOut, pBytes, sizeof *pOut);
    // The bytes may hold no NUL at all, so the last character of both texts is overwritten before
    // anyone treats them as strings.
    pOut->szStart[sizeof pOut->szStart - 1] = 0;
    pOut->szFinish[sizeof pOut->szFinish - 1] = 0;
    if (pOut->nModel < 0 || pOut->nModel >= PAIR_MODEL_COUNT)
        pOut->nModel = 0;
    return true;
}

// ---- a working pair's settings ----

PairAlgoSettings ReadPairAlgoText(const char* pszText)
{
    PairAlgoSettings a;
    if (!pszText)
        return a;
    // One buffer serves all items, so a value has to be copied or converted before the next lookup
    // overwrites it.
    char sz[17];
    auto item = [&](const char* pszKey, size_t cch) -> const char* {
        return ExtractBetween(pszKey, pszText, sz, cch, "|") ? sz : nullptr;
    };
    if (const char* v = item("Strategy=", 16)) {
        // A strategy outside the table, such as 7, becomes -1, the same as an absent one, so that
        // it is not mistaken for a real model.
        int n = atoi(v);
        a.nModel = n >= 0 && n < PAIR_MODEL_COUNT ? n : -1;
    }
    if (const char* v = item("Direction=", 16))
        a.nDirection = atoi(v);
    if (const char* v = item("StartTime=", 16))
        a.start = v;
    if (const char* v = item("EndTime=", 16))
        a.end = v;
    if (const char* v = item("RebalThresh=", 10))
        a.rebalance = v;
    if (const char* v = item("ClipQty=", 16))
        a.clip = v;
    if (const char* v = item("MinQty=", 16))
        a.min = v;
    if (const char* v = item("PercentOfVol=", 16))
        a.nPercentOfVol = atoi(v);
    if (const char* v = item("LimitPrice=", 16))
        a.dLimitPrice = atof(v);
    if (const char* v = item("FormulaOffset=", 10))
        a.offset = v;
    // "Limit=" must not be taken from "LimitPrice=": the item is looked for after a bar or at
    // the start.
    if (strncmp(pszText, "Limit=", 6) == 0)
        a.limit = item("Limit=", 10) ? sz : "";
    else if (const char* v = item("|Limit=", 10))
        a.limit = v;
    if (const char* v = item("Coefficient=", 16))
        a.coefficient = v;
    return a;
}

// ---- a new window's place ----

int PairsCascadeStep(int nCaptionHeight) { return nCaptionHeight < 19 ? 23 : nCaptionHeight + 4; }

void CascadePairsPlace(int* pnLeft, int* pnTop, int cx, int cy, const std::vector<PairsCorner>& others, int nStep,
                       int nMaxRight, int nMaxBottom)
{
    auto taken = [&] {
        // Both distances must be small for a clash. With a step of 23, a corner 20 pixels away
        // both ways is taken, while one moved by a full step of 23 is free.
        for (const PairsCorner& c : others)
            if (abs(c.x - *pnLeft) < nStep - 2 && abs(c.y - *pnTop) < nStep - 2)
                return true;
        return false;
    };
    // The bound ends the search when wrapped positions keep hitting other windows; the place
    // reached by then is used, even if taken.
    for (int i = 0; i < 101 && taken(); ++i) {
        *pnLeft += nStep;
        *pnTop += nStep;
        // The sides wrap independently, so a window that runs out of height returns to the top
        // while still moving right.
        if (*pnLeft + cx > nMaxRight)
            *pnLeft = nStep;
        if (*pnTop + cy > nMaxBottom)
            *pnTop = nStep;
    }
}

// ---- trade defaults ----

PairsWindowDefaults PairsDefaultsOf(float fStep, int nMaxShares, int nRebalance, int nClip, int nMin)
{
    PairsWindowDefaults d;
    // Zero is no usable step or maximum and selects the default. For the rebalance threshold, clip
    // and minimum below, zero is a real setting and just a negative number means none.
    d.fQuantityStep = fStep > 0 ? fStep : 100.0f;
    d.nMaxShares = nMaxShares > 0 ? nMaxShares : 50000;
    d.nRebalance = nRebalance >= 0 ? nRebalance : 500;
    d.nClip = nClip >= 0 ? nClip : -1;
    d.nMin = nMin >= 0 ? nMin : -1;
    return d;
}

// ---- spin buttons ----

bool SpinPairLeg(PairsLegRow* pRow, int nField, int nDirection, int nMode, int nQuantityMode, float fStep, float fBid,
                 float fAsk, bool* pbRecalc)
{
    *pbRecalc = false;
    if (nMode == PAIRS_MODE_DISPLAY || (nDirection != 1 && nDirection != -1))
        return false;
    const double dPrice = LegConversionPrice(*pRow, fBid, fAsk);
    // The fraction of the step is dropped, so 100.5 moves by 100.
    const int nStep = fStep > 0 ? (int)fStep : 100;
    switch (nField) {
    case 1024: {
        if (nQuantityMode != PAIRS_QTY_QUANTITY)
            return false;
        // Added in 64 bits so that the sum cannot wrap before it is clamped to 0 and
        // PAIRS_MAX_QUANTITY.
        const long long n = (long long)pRow->iQuantity + nDirection * nStep;
        pRow->iQuantity = (int32_t)(n < 0 ? 0 : n > (long long)PAIRS_MAX_QUANTITY ? (long long)PAIRS_MAX_QUANTITY : n);
        // Without a usable price, or when the product is out of range, the notional is cleared so
        // that it does not keep the value of the old quantity.
        if (nMode == PAIRS_MODE_REPLACE || dPrice <= 0 || !PairsNotionalOf(pRow->iQuantity, dPrice, &pRow->iNotional))
            pRow->iNotional = 0;
        pRow->fBid = fBid;
        pRow->fAsk = fAsk;
        *pbRecalc = true;
        return true;
    }
    case 1501:
    case 1502: {
        // Clip and minimum are stored as text, so the number is read, stepped, clamped and printed
        // back. An empty text counts as 0, and one step of 100 up writes 100.
        char* p = nField == 1501 ? pRow->iClipQuantity : pRow->iMinQuantity;
        const long long n = (long long)WholeOf(p, 16) + nDirection * nStep;
        snprintf(p, 16, "%d", (int)(n < 0 ? 0 : n > (long long)PAIRS_MAX_QUANTITY ? (long long)PAIRS_MAX_QUANTITY : n));
        return true;
    }
    case 1503: {
        if (nMode != PAIRS_MODE_NEW)
            return false;
        const int n = pRow->iPercentVolume + nDirection;
        pRow->iPercentVolume = n < 1 ? 1 : n > 100 ? 100 : n;
        return true;
    }
    case 1504: {
        if (nQuantityMode != PAIRS_QTY_NOTIONAL)
            return false;
        const long long n = (long long)pRow->iNotional + nDirection * 1000;
        pRow->iNotional = (int32_t)(n < 0 ? 0 : n > INT32_MAX ? INT32_MAX : n);
        // With no price the old quantity stays. With a price the quantity follows the notional,
        // and becomes 0 when the conversion fails.
        if (dPrice > 0 && !PairsQuantityOf(pRow->iNotional, dPrice, &pRow->iQuantity))
            pRow->iQuantity = 0;
        *pbRecalc = true;
        return true;
    }
    case 6013: {
        // From 0, either direction first jumps to the leg's price. If there is no price either, a
        // step up gives 0.01 and a step down is clamped back to 0.
        double d = pRow->dLimitPrice == 0 && dPrice > 0 ? dPrice : pRow->dLimitPrice + nDirection * 0.01;
        // Rounds to whole cents, half away from zero, so repeated steps gather no binary error and
        // a float price is tidied: 12.3399 becomes 1233.99 + 0.5, cut to 1234, which is 12.34.
        d = (double)(long long)(d * 100 + (d < 0 ? -0.5 : 0.5)) / 100;
        pRow->dLimitPrice = d < 0 ? 0 : d > PAIRS_MAX_LIMIT_PRICE ? PAIRS_MAX_LIMIT_PRICE : d;
        return true;
    }
    default: return false;
    }
}

// ---- a working pair ----

int ReadWorkingPair(const PairOrderStore& store, int nOrderId, PairWorkingOrder* pLoaded, PairWorkingOrder* pPartner,
                    int* pnCode)
{
    *pnCode = 0;
    // Returns with code 0 and leaves both orders untouched; past this point the loaded order is
    // reset before it is read.
    if (nOrderId < 1)
        return PAIR_READ_LOADED;
    *pLoaded = PairWorkingOrder();
    *pnCode = store.read(nOrderId, pLoaded);
    if (*pnCode <= 0)
        return PAIR_READ_LOADED;
    *pnCode = pLoaded->linkOrderNo.empty() ? 0 : store.find(pLoaded->linkOrderNo);
    // The code now holds the partner's store id. An order whose link leads back to itself has no
    // partner, since it cannot be both legs.
    if (*pnCode < 1 || *pnCode == nOrderId)
        return PAIR_READ_NO_PARTNER;
    *pPartner = PairWorkingOrder();
    *pnCode = store.read(*pnCode, pPartner);
    return *pnCode > 0 ? PAIR_READ_OK : PAIR_READ_PARTNER;
}

namespace {

void LoadLegRow(const PairWorkingOrder& o, const char* pszSide, PairsLegRow* pRow)
{
    memset(pRow, 0, sizeof *pRow);
    CopyField(pRow->szSide, sizeof pRow->szSide, pszSide);
    CopyField(pRow->szSymbol, sizeof pRow->szSymbol, o.symbol.c_str());
    CopyField(pRow->szAccount, sizeof pRow->szAccount, o.account.c_str());
    // The row gets the pending shares, not the order's full size, so it shows what is still open.
    // Notional, bid and ask stay zero from the clearing above.
    pRow->iQuantity = o.nPending;
    pRow->iSymId = o.nSymId;
    PairAlgoSettings a = ReadPairAlgoText(o.algoText.c_str());
    CopyField(pRow->iClipQuantity, sizeof pRow->iClipQuantity, a.clip.c_str());
    CopyField(pRow->iMinQuantity, sizeof pRow->iMinQuantity, a.min.c_str());
    pRow->iPercentVolume = a.nPercentOfVol;
    pRow->dLimitPrice = a.dLimitPrice;
}

} // namespace

PairLoaded LoadWorkingPair(const PairWorkingOrder& loaded, const PairWorkingOrder& partner)
{
    PairLoaded p;
    // An empty action text is harmless here, as element 0 of an empty string is the NUL, and the
    // order is then taken as the buy.
    const bool bLoadedSells = loaded.action[0] == 'S';
    const PairWorkingOrder& buy = bLoadedSells ? partner : loaded;
    const PairWorkingOrder& sell = bLoadedSells ? loaded : partner;
    // Rows by order number; the loaded order first on equal numbers.
    const int nLoadedRow = partner.orderNo < loaded.orderNo ? 1 : 0;
    // If the loaded order sells and the partner has the smaller number, the loaded order is in row
    // 1 and the buy in row 0. The numbers compare as text, so 10 sorts before 9.
    p.nBuyRow = bLoadedSells ? 1 - nLoadedRow : nLoadedRow;
    // The store keeps a cover as a buy with a flag, while the row needs the words BUY COVER, which
    // FillPairLegRecord looks for when the order is sent again.
    LoadLegRow(buy, buy.bCover && buy.nAction == 1 ? "BUY COVER" : buy.action.c_str(), &p.rows[p.nBuyRow]);
    LoadLegRow(sell, sell.action.c_str(), &p.rows[1 - p.nBuyRow]);
    p.buyOrderNo = buy.orderNo;
    p.sellOrderNo = sell.orderNo;
    p.nExecutedBuy = buy.nShares - buy.nPending;
    p.nPendingBuy = buy.nPending;
    p.nExecutedSell = sell.nShares - sell.nPending;
    p.nPendingSell = sell.nPending;
    p.route = loaded.route;

    // Model, direction, times and threshold are taken from the loaded order, offset and limit from
    // the sell order, and the coefficients from their own legs.
    const PairAlgoSettings l = ReadPairAlgoText(loaded.algoText.c_str());
    const PairAlgoSettings b = ReadPairAlgoText(buy.algoText.c_str());
    const PairAlgoSettings s = ReadPairAlgoText(sell.algoText.c_str());
    p.nModel = l.nModel;
    if (!l.start.empty())
        p.start = ExpandPairTime(l.start.c_str());
    if (!l.end.empty())
        p.finish = ExpandPairTime(l.end.c_str());
    p.rebalance = l.rebalance;
    p.offset = s.offset;
    p.limit = s.limit;
    p.bDirectionValid = l.nDirection == 1 || l.nDirection == 2;
    if (p.bDirectionValid) {
        p.coef1 = b.coefficient;
        p.coef2 = s.coefficient;
    }
    // The cham presets: the loaded order's entries, then the partner's of codes not yet there.
    for (const PairWorkingOrder* o : {&loaded, &partner}) {
        for (const auto& e : o->abCham) {
            if (!e[0])
                break;
            bool bThere = false;
            // Codes sit at each third byte. Entries just added are searched too, so a code
            // repeated within one order is also taken once, with its first value.
            for (size_t i = 0; i < p.chamPresets.size() && !bThere; i += 3)
                bThere = p.chamPresets[i] == e[0];
            if (!bThere)
                p.chamPresets.insert(p.chamPresets.end(), e, e + 3);
        }
    }
    return p;
}

void SetPairReplaceNumbers(PairLegOrder legs[2], const std::string& buyOrderNo, const std::string& sellOrderNo,
                           int nPendingBuy, int nPendingSell)
{
    // The numbers are matched by side, not by row, because the smaller order number may belong to
    // either leg.
    const int nBuy = IsSellSide(legs[0].row.szSide) ? 1 : 0;
    legs[nBuy].orderNo = buyOrderNo.substr(0, 20);
    legs[nBuy].nPendingShares = nPendingBuy;
    legs[1 - nBuy].orderNo = sellOrderNo.substr(0, 20);
    legs[1 - nBuy].nPendingShares = nPendingSell;
}

// ---- the message ----

void AssignPairCham(PairOrderInput* pIn, const PairChamPick* pPicks, int nPicks)
{
    const int nSell = IsSellSide(pIn->legs[0].row.szSide) ? 0 : 1;
    for (int i = 0; i < nPicks; ++i) {
        std::string label = pPicks[i].label;
        for (char& c : label)
            c = (char)toupper((unsigned char)c);
        // The value is split low byte first: 300 becomes 44 and 1, since 1 * 256 + 44 = 300. Bits
        // above the sixteenth are dropped.
        const uint8_t e[3] = {(uint8_t)pPicks[i].nCode, (uint8_t)(pPicks[i].nValue & 0xFF),
                              (uint8_t)((pPicks[i].nValue >> 8) & 0xFF)};
        for (int leg = 0; leg < 2; ++leg) {
            if (label == "SHORTLOCATE" && leg != nSell)
                continue;
            PairLegOrder& l = pIn->legs[leg];
            // A leg holds six entries; further picks are dropped for that leg without notice.
            if (l.nCham < 6)
                memcpy(l.abCham[l.nCham++], e, 3);
        }
    }
}

bool IsPairRoute(const PairRouteInfo& r) { return (r.bFlags2 & 0x02) && !(r.bFlags1 & 0x42); }

std::vector<std::string> PairsSharedRoutes(const std::vector<PairRouteInfo>& first,
                                           const std::vector<PairRouteInfo>& second)
{
    std::vector<std::string> firsts, out;
    for (const PairRouteInfo& r : first)
        if (IsPairRoute(r) && firsts.size() < 100)
            firsts.push_back(r.name);
    for (const PairRouteInfo& r : second)
        if (IsPairRoute(r))
            for (const std::string& n : firsts)
                if (n == r.name) {
                    out.push_back(r.name);
                    // Leaves the inner search, so a name listed twice in the first account is not
                    // added twice. A name listed twice in the second account is.
                    break;
                }
    return out;
}

std::string PairsAccountChoices(const std::vector<PairAccountEntry>& accounts, bool bMultiAccount,
                                const std::string& login)
{
    std::vector<std::string> names;
    auto add = [&names](const std::string& n) {
        // Cut and capitalised before the comparison, so two names that differ only in case or
        // after the fifteenth character become one choice. Empty names are skipped.
        std::string name = n.substr(0, 15);
        for (char& c : name)
            c = (char)toupper((unsigned char)c);
        bool bSeen = name.empty();
        for (const std::string& m : names)
            bSeen = bSeen || m == name;
        if (!bSeen)
            names.push_back(name);
    };
    add(login);
    for (const PairAccountEntry& a : accounts)
        if (bMultiAccount && a.bActive)
            add(a.name);
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : "\t") + n;
    return out;
}

void FillPairLegRecord(const PairOrderInput& in, int nLeg, tdBigTradeRec* pRec)
{
    // The clearing also ends the texts and zeroes the fields not set below, so it has to come
    // first.
    memset(pRec, 0, sizeof *pRec);
    const PairLegOrder& leg = in.legs[nLeg];
    const PairsLegRow& row = leg.row;
    tdTradeRec& t = pRec->Trade;
    CopyField(t.szUser, sizeof t.szUser, in.user.c_str());
    for (char* p = t.szUser; *p; ++p)
        *p = (char)toupper((unsigned char)*p);
    CopyField(t.szAccount, sizeof t.szAccount, row.szAccount);
    CopyField(t.szDomain, sizeof t.szDomain, in.domain.c_str());
    t.bFeedType = leg.bExchangeId;
    CopyField(t.szSymbol, sizeof t.szSymbol, row.szSymbol);
    CopyField(t.szRoute, sizeof t.szRoute, in.route.c_str());
    CopyField(t.szExecMarket, sizeof t.szExecMarket, in.route.c_str());
    // Copied without an ending NUL: a number that fills the field uses all of it, and a shorter
    // one is followed by the zeros from the clearing.
    memcpy(t.szOrderNo, leg.orderNo.data(), leg.orderNo.size() < sizeof t.szOrderNo ? leg.orderNo.size() : sizeof t.szOrderNo);
    t.nShares = (uint32_t)row.iQuantity;
    t.fPrice = row.dLimitPrice > 0 ? (float)row.dLimitPrice : 0.0f;
    // A cover is sent as a plain buy; what sets it apart is the 0x08 account flag below, set when
    // shorting is allowed.
    const bool bCover = strcmp(row.szSide, "BUY COVER") == 0;
    t.bAction = (uint8_t)(bCover ? SIDE_BUY : ParseSideText(row.szSide));
    // Kind 2 goes with a limit price and kind 1 with a price of 0, so the two fields must be
    // decided by the same test.
    t.bOrderKind = row.dLimitPrice > 0 ? 2 : 1;
    // The default of -1 means a new order, where the whole quantity is pending. A replace supplies
    // its own count, and 0 is a valid one.
    t.nPendingShares = (uint32_t)(leg.nPendingShares >= 0 ? leg.nPendingShares : row.iQuantity);
    if (leg.nCham > 0) {
        t.abSent163[0] = 0;
        t.szTimeText[0] = 0;
        t.bCodeFlags |= 0x02;
        for (int i = 0; i < leg.nCham && i < 6; ++i)
            memcpy(pRec->abCodeSlots[i], leg.abCham[i], 3);
    }
    if (in.bAllowShort) {
        t.bAccountFlags |= 0x04;
        if (bCover)
            t.bAccountFlags |= 0x08;
    }
    char szPrice[40];
    // The split works on the record's float price at two decimals, so the two integers match the
    // price actually stored.
    snprintf(szPrice, sizeof szPrice, "%.02f", t.fPrice);
    ParsePriceParts(szPrice, &pRec->anTailInt[0], &pRec->anTailInt[1]);
}

void BuildPairOrderMessage(const PairOrderInput& in, const tdBigTradeRec* pLeg1, const tdBigTradeRec* pLeg2,
                           CLegOrderMsg* pMsg, std::string* pLog)
{
    std::string log = Format("Build Pairs order strategy = %d", in.nModel);
    pMsg->SetField("Strategy", Format("%d", in.nModel).c_str());
    const std::string offset = Head(in.offset, 9);
    if (!offset.empty()) {
        pMsg->SetField("FormulaOffset", offset.c_str());
        log += " offset = " + offset;
    }
    // Read from the first letter of the model's text, not its number: INV RATIO gives 1, RATIO
    // gives 2. Renaming the models must keep that letter.
    const int nDirection = !in.modelText.empty() && in.modelText[0] == 'I' ? 1 : 2;
    pMsg->SetField("Direction", Format("%d", nDirection).c_str());
    log += Format("Direction = %d", nDirection);
    const std::string limit = in.limit.empty() ? std::string("0") : Head(in.limit, 9);
    pMsg->SetField("Limit", limit.c_str());
    log += " limit = " + limit;
    char sz[17];
    if (in.bStartChecked) {
        log += " start time = " + in.start;
        // Now is not sent, as an absent start time already reads back as Now in LoadWorkingPair.
        // An absent EndTime likewise reads back as Close.
        if (in.start[0] != 'N') {
            CompactPairTime(in.start.c_str(), sz, sizeof sz);
            pMsg->SetField("StartTime", sz);
        }
    }
    if (in.bFinishChecked) {
        log += " finish time = " + in.finish;
        if (in.finish[0] != 'C') {
            CompactPairTime(in.finish.c_str(), sz, sizeof sz);
            pMsg->SetField("EndTime", sz);
        }
    }
    const std::string rebal = Head(in.rebalance, 9);
    if (!rebal.empty()) {
        pMsg->SetField("RebalThresh", rebal.c_str());
        log += " rebal = " + rebal;
    }
    for (int i = 0; i < 2; ++i) {
        const PairsLegRow& row = in.legs[i].row;
        // Legs are numbered from 1 in the message but from 0 in the arrays.
        const uint16_t nLeg = (uint16_t)(i + 1);
        pMsg->GetLegGroup(nLeg, true);
        char szClip[17], szMin[17];
        CopyField(szClip, sizeof szClip, row.iClipQuantity);
        CopyField(szMin, sizeof szMin, row.iMinQuantity);
        // Zero or empty settings are left out of the leg, and ReadPairAlgoText gives absent items
        // their defaults.
        if (atoi(szClip) > 0)
            pMsg->SetLegField(nLeg, "ClipQty", szClip);
        if (atoi(szMin) > 0)
            pMsg->SetLegField(nLeg, "MinQty", szMin);
        if (row.iPercentVolume > 0)
            pMsg->SetLegField(nLeg, "PercentOfVol", Format("%d", row.iPercentVolume).c_str());
        if (row.dLimitPrice > 0)
            pMsg->SetLegField(nLeg, "LimitPrice", Format("%.02f", row.dLimitPrice).c_str());
        const std::string coef = Head(i == 0 ? in.coef1 : in.coef2, 15);
        if (!coef.empty()) {
            pMsg->SetLegField(nLeg, "Coefficient", coef.c_str());
            if (i == 0)
                log += " coefficient = " + coef;
        }
        // The caller must have filled both records beforehand, in the same leg order as in.legs,
        // or a record would travel with the other leg's settings.
        pMsg->SetLegTradeRec(nLeg, i == 0 ? pLeg1 : pLeg2);
        if (i == 0)
            log += "\n";
    }
    if (pLog)
        *pLog += log;
}
