// The price rules of the trade settings pane, without a window: how the equity, option and net
// prices follow each other under the three locks, typed text, the spinners and the side, and the
// checks of typed quantities and deltas.
// Dependency rule: the C runtime only.
#ifndef KD_SPINDREL_TRADESETTINGPROC_H
#define KD_SPINDREL_TRADESETTINGPROC_H

#include <float.h>

// No price: shown "N/A".
inline bool NoPrice(float f) { return f == FLT_MAX || f == -FLT_MAX; }

struct TradePriceState {
    float fEquity = 0, fOption = 0, fNet = 0;  // as shown (equity per share); FLT_MAX none
    float fMult = 0;                           // equity multiplier, 0 counts 1
    bool bEquityLock = false, bOptionLock = false, bNetLock = false;
    bool bEdited = false;                      // the trader typed or stepped a price
    bool bCashLeg = false;
    bool bIndividually = false;
    float fMktEquity = 0, fMktOption = 0, fMktNet = 0;
    float Mult() const { return fMult == 0 ? 1 : fMult; }
};

// A net price spread over equity and option: with the equity lock on or no cash leg the option
// takes the rest; else with the option lock the equity does; else both have no price.
void DistributeNetPrice(TradePriceState& s, float fNet);
// Back to the market prices (nothing while sending individually or with the net lock on).
void WriteMarketPrices(TradePriceState& s);
// A typed equity or option price and what follows of the others.
void EquityTyped(TradePriceState& s, float fEquity);
void OptionTyped(TradePriceState& s, float fOption);
// Debit/credit switch: net := -net; option and equity "N/A" outside trade mode 0, else the
// option's sign follows.
void FlipSide(TradePriceState& s, int nTradeMode);

// One spinner step on a value: the up arrow (delta 0 or less) adds, the down arrow subtracts;
// without "use sign" a negative value moves the other way. A down click at 0 arms a sign flip
// the first time (*pbArmed set, value unchanged); the next down click steps below 0.
float SpinPrice(float fValue, int nDelta, float fStep, bool bUseSign, bool* pbArmed);
// A price text: empty or "N/A" gives FLT_MAX; *pbValid false (and 0) for a character other
// than ".0123456789" after an optional '-'.
float ParsePriceText(const char* pszText, bool* pbValid);
// "%.2f", "N/A" for no price; the magnitude only without "show negative sign".
void FormatPriceText(float f, bool bShowSign, char* pszOut, int cchOut);
// A typed quantity (blanks trimmed): true when it was only digits; else the cleaned text
// (a positive number "%d", or the first non-digit dropped). A valid text of 0 or less is "1".
bool CleanQuantityText(char* pszText, int cchText);
// A typed delta: 0 valid, 1 a bad character, 2 a sign that differs from the shown one.
int CheckDeltaText(const char* pszText, bool bShownNegative);
// The shares of the cash leg for a delta: delta x multiplier (0 counts 1), whole, rounded to the
// nearest 100 unless odd lots are allowed.
int SharesForDelta(float fDelta, float fMult, bool bOddLots);

#endif
