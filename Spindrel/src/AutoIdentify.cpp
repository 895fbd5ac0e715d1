// The automatic description of a leg combination: one-leg orders, straddles, strangles, guts,
// vertical, diagonal, calendar and ratio spreads, married puts, covered calls, butterflies,
// conversions, reversals and risk reversals; anything else gets the compact list of its legs.
#include "StrategyRec.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"

namespace {

// Turns a list of order legs into one line of text. AutoIdentifySpread first sorts up to five legs
// by ratio and builds the compact leg list as the fallback text. For two or three legs it packs
// side and kind of the sorted legs into a decimal key, and a key whose strikes, dates and ratios
// also fit replaces the fallback with a named strategy. Finally whole-number strikes lose their
// ".00" and the root may move to the end. The small helpers read single leg fields for these
// tests.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

char Letter(const StrategyLeg& l) { return l.OptionType[0]; }
char SideChar(const StrategyLeg& l) { return l.Side[0]; }
bool Buys(const StrategyLeg& l) { return SideChar(l) == 'B'; }
bool IsCash(const StrategyLeg& l) { return StrategyLegKind(l) == STRATEGY_LEG_CASH; }
// Both money tests are strict: a strike equal to the price is neither in nor out of the money, so
// a pair with such a leg gets neither the strangle nor the guts name.
bool OutOfMoney(const StrategyLeg& l, float fPrice)
{
    return (Letter(l) == 'C' && l.Strike > fPrice) || (Letter(l) == 'P' && l.Strike < fPrice);
}
bool InMoney(const StrategyLeg& l, float fPrice)
{
    return (Letter(l) == 'C' && l.Strike < fPrice) || (Letter(l) == 'P' && l.Strike > fPrice);
}
int KindDigit(const StrategyLeg& l) // call 1, equity 5, put 2
{
    int k = StrategyLegKind(l);
    return k == STRATEGY_LEG_CALL ? 1 : k == STRATEGY_LEG_CASH ? 5 : 2;
}
// Whatever is not a call reads as a put here, equity included. Keys are therefore built only when
// the equity leg, if there is one, comes first, where KindDigit tells it apart.
int SecondKindDigit(const StrategyLeg& l) { return StrategyLegKind(l) == STRATEGY_LEG_CALL ? 1 : 2; }
int SideDigit(const StrategyLeg& l) { return Buys(l) ? 1 : 2; }

// An expiration date without a valid month gives an empty text.
std::string Month(const StrategyLeg& l)
{
    char sz[8] = "";
    ExpirationMonthText(sz, l.ExpDate);
    return sz;
}

// Shares per contract from the quote data; 100 when that data, a valid symbol index or a nonzero
// size is lacking.
int ContractSize(const StrategyLeg& l)
{
    if (QExt && l.symbolIndex > 0 && IsSymbolIndex(l.symbolIndex) && QExt[l.symbolIndex].nContractSize != 0)
        return QExt[l.symbolIndex].nContractSize;
    return 100;
}

// Results longer than 255 characters are cut.
template <typename... A> std::string Format(const char* pszFormat, A... args)
{
    char sz[256];
    snprintf(sz, sizeof sz, pszFormat, args...);
    return sz;
}

} // namespace

// Takes the month from a date written as year, month, day: 20240119 / 100 is 202401, and % 100
// leaves 1, "Jan". The buffer needs 4 bytes; with a month outside 1 to 12 it is left unchanged, so
// the caller must have initialised it.
char* ExpirationMonthText(char* pszOut, int nDate)
{
    int m = (nDate / 100) % 100;
    if (pszOut && m >= 1 && m <= 12)
        strcpy(pszOut, kMonths[m - 1]);
    return pszOut;
}

// Writes the description, cut to nSize with its terminator, and returns 0, or -1 on unusable
// arguments. fPrice is the underlying price for the money tests. Legs past the fifth do not appear
// in the text, and four or more legs are not matched against any strategy.
int AutoIdentifySpread(char* pszOut, int nSize, const StrategyLeg* pLegs, int nCount, float fPrice, bool bRootLast)
{
    if (!pszOut || !pLegs || nCount < 1 || nSize < 1)
        return -1;
    char szRoot[33];
    snprintf(szRoot, sizeof szRoot, "%.31s", pLegs[0].Root);
    const char* root = szRoot;

    // Identification order: the largest ratio first (ties keep their order); legs whose ratio
    // is -1 or less follow in their own order.
    int nPlace = nCount < 5 ? nCount : 5;
    int aOrder[5];
    bool abPlaced[5] = {};
    int nEquityPos = -1, nEquityIdx = -1;
    for (int pos = 0; pos < nPlace; ++pos) {
        // Starting at -1 lets a ratio of 0 take part. The second loop then takes the first leg
        // left over, so nBest is a valid index before it is used.
        int nBest = -1, nBestRatio = -1;
        for (int i = 0; i < nPlace; ++i)
            if (!abPlaced[i] && pLegs[i].Ratio > nBestRatio) {
                nBest = i;
                nBestRatio = pLegs[i].Ratio;
            }
        for (int i = 0; i < nPlace && nBest < 0; ++i)
            if (!abPlaced[i])
                nBest = i;
        abPlaced[nBest] = true;
        aOrder[pos] = nBest;
        if (IsCash(pLegs[nBest])) {
            nEquityPos = pos;
            nEquityIdx = nBest;
        }
    }
    // An equity leg that ties with the largest ratio moves to the front, because the keys below
    // expect it there. A call and a stock leg of ratio 1 each, in that order, become stock, then
    // call.
    if (nEquityIdx >= 0 && nEquityPos != 0 && pLegs[nEquityIdx].Ratio == pLegs[aOrder[0]].Ratio) {
        aOrder[nEquityPos] = aOrder[0];
        aOrder[0] = nEquityIdx;
        nEquityPos = 0;
    }
    const StrategyLeg& L0 = pLegs[0];

    std::string s;
    if (nCount == 1) {
        int k = StrategyLegKind(L0);
        s = Format("%s %c %s $%0.2f %s", root, SideChar(L0), Month(L0).c_str(), (double)L0.Strike,
                   k == STRATEGY_LEG_CASH ? "Stock" : k == STRATEGY_LEG_CALL ? "Call" : "Put");
    } else {
        // The fallback list in sorted order, with the equity leg left out and appended as a share
        // count, for example "XYZ C50.00|P45.00|100sh" before the zeros are removed.
        s = std::string(root) + " ";
        bool bFirst = true;
        for (int pos = 0; pos < nPlace; ++pos) {
            if (aOrder[pos] == nEquityIdx)
                continue;
            const StrategyLeg& l = pLegs[aOrder[pos]];
            s += Format("%s%c%0.2f", bFirst ? "" : "|", Letter(l), (double)l.Strike);
            bFirst = false;
        }
        if (nEquityIdx >= 0)
            s += Format("|%dsh", pLegs[nEquityIdx].Ratio);
    }

    // With the equity leg behind an option its digit would read as a put and could match a wrong
    // key, so such orders keep the list.
    bool bClassify = nEquityIdx < 0 || nEquityPos == 0;
    if (nCount == 2 && bClassify) {
        const StrategyLeg& A = pLegs[aOrder[0]];
        const StrategyLeg& B = pLegs[aOrder[1]];
        const StrategyLeg& L1 = pLegs[1];
        // Four digits: side and kind of the first sorted leg, then of the second. Side is 1 for
        // buy and 2 for sell; kind is 1 for call, 2 for put and 5 for equity. Buying a call and
        // selling a put gives 1122.
        int key = 1000 * SideDigit(A) + 100 * KindDigit(A) + 10 * SideDigit(B) + SecondKindDigit(B);
        const char* pszKind = Letter(L0) == 'C' ? "Call" : "Put";
        std::string m0 = Month(L0);
        // A call and a put on the same side. Equal strikes make a straddle; otherwise both legs
        // must be out of the money for a strangle or both in it for guts. With the price at 52,
        // put 50 and call 55 give "50-55 Strangle", call 50 and put 55 "50-55 Guts", so the lower
        // strike is printed first either way.
        if (key == 1112 || key == 1211 || key == 2122 || key == 2221) {
            if (L0.ExpDate == L1.ExpDate && L0.Ratio == L1.Ratio) {
                const StrategyLeg& put = Letter(A) == 'P' ? A : B;
                const StrategyLeg& call = Letter(A) == 'P' ? B : A;
                if (L0.Strike == L1.Strike)
                    s = Format("%s %c %s $%0.2f Straddle", root, SideChar(A), m0.c_str(), (double)L0.Strike);
                else if (OutOfMoney(L0, fPrice) && OutOfMoney(L1, fPrice))
                    s = Format("%s %c %s $%0.2f-%0.2f Strangle", root, SideChar(A), m0.c_str(), (double)put.Strike,
                               (double)call.Strike);
                else if (InMoney(L0, fPrice) && InMoney(L1, fPrice))
                    s = Format("%s %c %s $%0.2f-%0.2f Guts", root, SideChar(A), m0.c_str(), (double)call.Strike,
                               (double)put.Strike);
            }
        } else if (key == 1121 || key == 1222 || key == 2111 || key == 2212) {
            if (L0.Ratio == L1.Ratio && L0.ExpDate == L1.ExpDate) {
                if (L0.Strike != L1.Strike) {
                    // The side shown is that of the leg worth more: the lower strike for calls,
                    // the higher for puts. Buying the 50 call and selling the 55 call reads "B ...
                    // $50-55 Call Spd".
                    const StrategyLeg& lo = L0.Strike < L1.Strike ? L0 : L1;
                    const StrategyLeg& hi = L0.Strike < L1.Strike ? L1 : L0;
                    if (Letter(L0) == 'C')
                        s = Format("%s %c %s $%0.2f-%0.2f Call Spd", root, SideChar(lo), m0.c_str(), (double)lo.Strike,
                                   (double)hi.Strike);
                    else
                        s = Format("%s %c %s $%0.2f-%0.2f Put Spd", root, SideChar(hi), m0.c_str(), (double)hi.Strike,
                                   (double)lo.Strike);
                }
            } else if (L0.Ratio == L1.Ratio) {
                // With different dates the later leg decides the side, and the nearer month is
                // printed first.
                const StrategyLeg& nearLeg = L0.ExpDate < L1.ExpDate ? L0 : L1;
                const StrategyLeg& farLeg = L0.ExpDate < L1.ExpDate ? L1 : L0;
                if (L0.Strike != L1.Strike)
                    s = Format("%s %c %s-%s Diag %s Spd", root, SideChar(farLeg), Month(nearLeg).c_str(), Month(farLeg).c_str(),
                               pszKind);
                else
                    s = Format("%s %c %s-%s $%0.2f %s Spd", root, SideChar(farLeg), Month(nearLeg).c_str(),
                               Month(farLeg).c_str(), (double)L0.Strike, pszKind);
            } else if (L0.ExpDate == L1.ExpDate) {
                const StrategyLeg& bought = SideChar(L0) == 'B' ? L0 : L1;
                const StrategyLeg& sold = SideChar(L0) == 'B' ? L1 : L0;
                s = Format("%s B %s %dx%d Ratio %s Spd", root, m0.c_str(), bought.Ratio, sold.Ratio, pszKind);
            }
        } else if ((key == 1512 || key == 2522) && A.Ratio == 100 && B.Ratio == 1) {
            s = Format("%s %c %s $%0.2f Put-1-Up", root, SideChar(A), Month(B).c_str(), (double)B.Strike);
        } else if ((key == 1521 || key == 2511) && A.Ratio == 100 && B.Ratio == 1) {
            s = Format("%s %c %s $%0.2f Covered Call", root, SideChar(A), Month(B).c_str(), (double)B.Strike);
        }
    } else if (nCount == 3 && bClassify) {
        const StrategyLeg& A = pLegs[aOrder[0]];
        const StrategyLeg& B = pLegs[aOrder[1]];
        const StrategyLeg& C = pLegs[aOrder[2]];
        // The same digits as for two legs, extended to six by the third leg. A is the leg with the
        // largest ratio or the equity leg.
        int key = 100000 * SideDigit(A) + 10000 * KindDigit(A) + 1000 * SideDigit(B) + 100 * SecondKindDigit(B) +
                  10 * SideDigit(C) + SecondKindDigit(C);
        if (key == 112121 || key == 122222 || key == 211111 || key == 221212) {
            // The double leg's strike must lie strictly between the other two, whichever of them
            // is higher. The side shown is that of the single legs, the wings.
            bool bBetween = (A.Strike > B.Strike && A.Strike < C.Strike) || (A.Strike < B.Strike && A.Strike > C.Strike);
            if (A.Ratio == 2 && B.Ratio == 1 && C.Ratio == 1 && pLegs[0].ExpDate == pLegs[1].ExpDate &&
                pLegs[1].ExpDate == pLegs[2].ExpDate && bBetween)
                s = Format("%s %c %s Butterfly", root, SideChar(B), Letter(L0) == 'C' ? "Call" : "Put");
        } else if (key == 151221 || key == 152112 || key == 251122 || key == 252211) {
            // One put and one call on opposite sides with the same expiration, against exactly the
            // shares that one contract covers.
            if (B.Ratio == 1 && C.Ratio == 1 && B.ExpDate == C.ExpDate && A.Ratio == ContractSize(B)) {
                bool bBought = Buys(A);
                const StrategyLeg& put = Letter(B) == 'P' ? B : C;
                const StrategyLeg& call = Letter(B) == 'P' ? C : B;
                if (B.Strike == C.Strike)
                    s = Format("%s $%0.2f %s %s", root, (double)B.Strike, Month(B).c_str(),
                               bBought ? "Conversion" : "Reversal");
                else if (OutOfMoney(B, fPrice) && OutOfMoney(C, fPrice))
                    s = Format("%s $%0.2f-%0.2f %s Risk Reversal", root, (double)put.Strike, (double)call.Strike,
                               bBought ? "Bearish" : "Bullish");
            }
        }
    }

    // ".00" goes from the first five points of the text.
    size_t nAt = 0;
    // Erasing leaves nAt on the text behind the removed zeros, a kept point is stepped over.
    // "$50.00-52.50" becomes "$50-52.50". Five points are enough for the five strikes the list can
    // hold, but a point in the root uses up one of them.
    for (int nDots = 0; nDots < 5;) {
        size_t d = s.find('.', nAt);
        if (d == std::string::npos)
            break;
        ++nDots;
        if (s.compare(d + 1, 2, "00") == 0)
            s.erase(d, 3);
        else
            nAt = d + 1;
        if (nAt < d)
            nAt = d;
    }
    if (bRootLast) {
        // Splits at the first space, which ends the root: "XYZ B Jan $50 Call" becomes "B Jan $50
        // Call (XYZ)".
        size_t b = s.find(' ');
        if (b != std::string::npos)
            s = s.substr(b + 1) + " (" + root + ")";
    }
    snprintf(pszOut, (size_t)nSize, "%s", s.c_str());
    return 0;
}
