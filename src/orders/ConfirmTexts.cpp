// The texts the confirmation kinds share: date and time rows, time in force, order type, the
// side line and the option facts they read from the quote table.
#include "orders/ConfirmKinds.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "options/ZedadiDivir.h"
#include "orders/TradeRecords.h"
#include "toolkit/GwUtil.h"

namespace {

// Builds the short strings an order confirmation shows, from an order form, a spread leg or the
// quote table, mostly into buffers the caller owns and sizes. Option facts take one path:
// ReadConfirmOptionFacts clears the record and asks either an installed source or
// DefaultOptionFacts, and FormatSideValue and FormatSpreadLegValue use what comes back.
// FormatAuxPriceCaption picks its caption by the exact words FormatOrderTypeTextEx writes, so the
// two must change together. The state kept between calls is two replaceable function pointers and
// the static buffer behind ConfirmCompanyName.
ConfirmClockFn s_pfnClock;
ConfirmOptionFactsFn s_pfnOptionFacts;

// Both the date and the time row read the clock here. An installed clock must deliver UTC, because
// FormatConfirmTime takes five hours off whatever it gets.
void UtcNow(SYSTEMTIME* pst)
{
    if (s_pfnClock)
        s_pfnClock(pst);
    else
        GetSystemTime(pst);
}

void CopyText(char* pszDst, size_t cch, const char* pszSrc)
{
    // A null source gives an empty string, which ConfirmSideText relies on for an unknown action.
    // Longer text is cut to cch - 1 characters and still terminated.
    snprintf(pszDst, cch, "%s", pszSrc ? pszSrc : "");
}

// The root of an option symbol text: its first word, without the trailing '#'.
void RootOfSymbol(const char* pszSymbol, char* pszOut, size_t cch)
{
    // The terminator is written whatever the input, so cch must be at least 1. "IBM
    // 240119C00150000#" stops at the first blank and gives "IBM".
    size_t n = 0;
    while (pszSymbol[n] && pszSymbol[n] != ' ' && pszSymbol[n] != '#' && n + 1 < cch) {
        pszOut[n] = pszSymbol[n];
        ++n;
    }
    pszOut[n] = 0;
}

// The series of a symbol in the standard option form: a root of up to six characters padded with
// blanks, yymmdd, 'C' or 'P' and the strike in thousandths (eight digits), then '#'.
bool ParseOptionSeries(const char* pszSymbol, ConfirmOptionFacts* pOut)
{
    size_t n = strlen(pszSymbol);
    if (n && pszSymbol[n - 1] == '#')
        --n;
    // Fifteen characters of series plus at least one of root; anything shorter cannot be this
    // form.
    if (n < 16)
        return false;
    // The series is taken from the end, so the length and padding of the root do not matter. For
    // "IBM   240119C00150000#", p points at "240119C00150000".
    const char* p = pszSymbol + n - 15;
    // Position 6 must be the right and the other fourteen digits. The whole tail is checked before
    // pOut is touched, so a false return leaves the record as it was.
    for (int i = 0; i < 15; ++i)
        if (i == 6 ? (p[i] != 'C' && p[i] != 'P') : !isdigit((unsigned char)p[i]))
            return false;
    char sz[9];
    memcpy(sz, p, 6);
    sz[6] = 0;
    // Two-digit years are taken as 20yy: "240119" becomes 20240119, the yyyymmdd number the date
    // texts split up again.
    pOut->nExpiration = 20000000 + atoi(sz);
    pOut->cPutCall = p[6];
    memcpy(sz, p + 7, 8);
    sz[8] = 0;
    // "00152500" is 152500 thousandths, so the strike is 152.5.
    pOut->dStrike = atol(sz) / 1000.0;
    return true;
}

// Fills the facts in two passes: first what the symbol text spells, then the extension record over
// it where that has values. It expects a record already zeroed by ReadConfirmOptionFacts. True
// means the index was valid, not that a contract was found, so callers must still look at
// cPutCall.
bool DefaultOptionFacts(int nIndex, ConfirmOptionFacts* pOut)
{
    if (!IsSymbolIndex(nIndex))
        return false;
    const tdQBufRec& q = QBuf[nIndex];
    // The table's symbol may fill its field without a terminator, hence the local copy with one
    // more byte.
    char szSymbol[QBUF_SYMBOL_CHARS + 1];
    memcpy(szSymbol, q.szSymbol, QBUF_SYMBOL_CHARS);
    szSymbol[QBUF_SYMBOL_CHARS] = 0;
    RootOfSymbol(szSymbol, pOut->szRoot, sizeof pOut->szRoot);
    // The result can be ignored: when the symbol is not in the standard form, date, right and
    // strike stay zero for the extension record to fill.
    ParseOptionSeries(szSymbol, pOut);
    if (QExt) {
        const tdQExtRec& x = QExt[nIndex];
        // A zero expiration means none is held and must not wipe out the date parsed from the
        // symbol.
        if (x.nExpiration)
            pOut->nExpiration = x.nExpiration;
        // The contract the option's chain series gave it: its own strike and right, and the
        // underlying's symbol as the root (a symbol like "IBMAD#" spells none of them).
        if (x.cPutCall == 'C' || x.cPutCall == 'P') {
            pOut->cPutCall = x.cPutCall;
            pOut->dStrike = x.fOptionStrike;
            // An option that names itself or an invalid index as underlying keeps the root from
            // its own symbol.
            if (x.nUnderlyingIndex != nIndex && IsSymbolIndex(x.nUnderlyingIndex)) {
                char szUnderlying[QBUF_SYMBOL_CHARS + 1];
                memcpy(szUnderlying, QBuf[x.nUnderlyingIndex].szSymbol, QBUF_SYMBOL_CHARS);
                szUnderlying[QBUF_SYMBOL_CHARS] = 0;
                RootOfSymbol(szUnderlying, pOut->szRoot, sizeof pOut->szRoot);
            }
        }
    }
    // The description may lack a terminator, so its length is bounded by the field and then cut to
    // leave room for one in pOut.
    size_t nDesc = strnlen(q.szDescription2, sizeof q.szDescription2);
    if (nDesc >= sizeof pOut->szDescription)
        nDesc = sizeof pOut->szDescription - 1;
    memcpy(pOut->szDescription, q.szDescription2, nDesc);
    pOut->szDescription[nDesc] = 0;
    return true;
}

} // namespace

// Passing null goes back to the system clock.
void SetConfirmClock(ConfirmClockFn pfn) { s_pfnClock = pfn; }

void FormatConfirmDate(char* pszOut)
{
    SYSTEMTIME st;
    UtcNow(&st);
    snprintf(pszOut, CONFIRM_TEXT, "%02d/%02d/%4d", st.wMonth, st.wDay, st.wYear);
}

void FormatConfirmTime(char* pszOut)
{
    SYSTEMTIME st;
    UtcNow(&st);
    // Shows the hour five behind UTC. Adding 24 first keeps the remainder from going negative:
    // 02:15:00 gives (2 + 24 - 5) % 24 = 21, so "21:15:00".
    snprintf(pszOut, CONFIRM_TEXT, "%02d:%02d:%02d", (st.wHour + 24 - 5) % 24, st.wMinute, st.wSecond);
}

void FormatTifText(const tdOrderFormRec* pForm, char* pszOut)
{
    // Fill-or-kill is a type flag, not a time in force, and wins over whatever bTimeInForce holds.
    if (pForm->bTypeFlags & FORM_TYPE_FOK) {
        CopyText(pszOut, CONFIRM_TEXT, "FOK");
        return;
    }
    const char* psz = "Unknown";
    switch (pForm->bTimeInForce) {
    case TIF_DAY:
        // Day accepts extended values 0 and 1; IOC and Now accept just 0. Other combinations read
        // "Unknown" rather than a time in force the form does not clearly state.
        psz = pForm->bExtended == 0 ? "Day" : pForm->bExtended == 1 ? "Day+" : "Unknown";
        break;
    case TIF_IOC:
        psz = pForm->bExtended == 0 ? "IOC" : "Unknown";
        break;
    case TIF_NOW:
        psz = pForm->bExtended == 0 ? "Now" : "Unknown";
        break;
    case TIF_GTC:
        // The date is printed as the plain number in the form, and the text ends in a blank.
        snprintf(pszOut, CONFIRM_TEXT, "GTC %ld ", (long)pForm->nGtcDate);
        return;
    }
    CopyText(pszOut, CONFIRM_TEXT, psz);
}

void FormatOrderTypeTextEx(const tdOrderFormRec* pForm, char* pszOut)
{
    // Indexed by bOrderType, so a position is part of the meaning: insert nothing in the middle.
    // The null slots 0 and 7 to 9 fall through to "Unknown Lmt", as does a number past the end.
    static const char* const kTypes[] = {
        nullptr, "MKT", "LMT", "Stop-Mkt", "Stop-Lmt", "Trail", "LMT-INV", nullptr, nullptr, nullptr,
        "XPress", "Hunt-Lmt", "Hunt-Mkt", "VWAP-Lmt", "TWAP-Lmt", "InLine-Lmt", "EOD-Cross-Lmt",
        "EOD-Cross-Mkt", "PreOpen-Cross-Mkt", "E-Stop-Lmt", "E-Stop-Mkt", "E-Trail", "Peg-Win"};
    const int nType = pForm->bOrderType;
    const unsigned fType = pForm->bTypeFlags, fPeg = pForm->bPegFlags;
    const float fOffset = pForm->fOffset;
    const char* psz = "Unknown Lmt";
    if (nType == ORDER_TYPE_MKT) {
        psz = "MKT";
        if (fType & FORM_TYPE_AT_OPEN)
            psz = "MOO";
        if (fType & FORM_TYPE_AT_CLOSE)
            psz = "MOC";
    } else if (nType == ORDER_TYPE_LMT) {
        // Each later match replaces the earlier one.
        psz = "LMT";
        if (fType & FORM_TYPE_NDIRECT)
            psz = "NDirect+";
        // A peg can be marked by a flag or by an offset of exactly 1 to 5. Comparing floats for
        // equality works here because such small whole numbers are held exactly.
        if (fOffset == 1.0f || (fPeg & PEG_MKT))
            psz = "Peg-Mkt";
        if (fOffset == 2.0f || (fPeg & PEG_BEST))
            psz = "Peg-Best";
        if (fOffset == 3.0f || (fPeg & PEG_LAST))
            psz = "Peg-Last";
        if (fOffset == 4.0f || (fPeg & PEG_MID))
            psz = "Peg-Mid";
        if (fOffset == 5.0f || (fPeg & PEG_PRIME))
            psz = "Peg-Prime";
        // Offsets from 20 up carry a discretion amount: DiscretionOf in CxlRep.cpp turns 0.05 into
        // 20.05. Pegs may carry one too, so a peg flag keeps the peg's name.
        if (fOffset >= 20.0f && !(fPeg & (PEG_MKT | PEG_BEST | PEG_LAST | PEG_MID | PEG_PRIME)))
            psz = "Disc-Lmt";
        if (fType & FORM_TYPE_BOOK)
            psz = "LMT-Book";
        // Open and close are tested last, so they win over a peg, discretion or book text; with
        // both set the result is "LOC".
        if (fType & FORM_TYPE_AT_OPEN)
            psz = "LOO";
        if (fType & FORM_TYPE_AT_CLOSE)
            psz = "LOC";
    } else if (nType < (int)(sizeof kTypes / sizeof kTypes[0]) && kTypes[nType]) {
        psz = kTypes[nType];
    }
    CopyText(pszOut, CONFIRM_TEXT, psz);
}

// Expects the text made by FormatOrderTypeTextEx and compares it whole. Null, "MKT" and texts in
// neither list, such as "LMT-Book", get the general "Stop/Trail: ".
const char* FormatAuxPriceCaption(const char* pszTypeText)
{
    static const char* const kStop[] = {"LMT", "NDirect+", "LOC", "LOO", "XPress", "VWAP-Lmt", "TWAP-Lmt",
                                        "InLine-Lmt", "Hunt-Lmt", "EOD-Cross-Lmt", "Peg-Win", "Stop-Lmt",
                                        "Stop-Mkt"};
    static const char* const kPeg[] = {"Peg-Mkt", "Peg-Best", "Peg-Last", "Peg-Mid", "Peg-Prime"};
    const char* psz = pszTypeText ? pszTypeText : "";
    for (const char* p : kStop)
        if (strcmp(psz, p) == 0)
            return "Stop Price: ";
    if (strcmp(psz, "Trail") == 0)
        return "Trail Amt: ";
    for (const char* p : kPeg)
        if (strcmp(psz, p) == 0)
            return "Peg Diff: ";
    if (strcmp(psz, "Disc-Lmt") == 0)
        return "Disc Amt: ";
    return "Stop/Trail: ";
}

// Writes the side words and returns their colour. An unknown action gives an empty side and -1.
// pszSide must hold 32 characters. For options the four actions also tell opening from closing:
// ACTION_SHORT is "Sell to Open", ACTION_BUY_MARKED "Buy to Close".
int ConfirmSideText(int nAction, bool bOption, char* pszSide)
{
    const char* psz = nullptr;
    int nColor = -1;
    switch (nAction) {
    case ACTION_BUY: psz = bOption ? "Buy to Open" : "Buy"; nColor = CONFIRM_COLOR_BUY; break;
    case ACTION_SELL: psz = bOption ? "Sell to Close" : "Sell"; nColor = CONFIRM_COLOR_SELL; break;
    case ACTION_SHORT: psz = bOption ? "Sell to Open" : "Short"; nColor = CONFIRM_COLOR_SELL; break;
    case ACTION_BUY_MARKED: psz = bOption ? "Buy to Close" : "Cover"; nColor = CONFIRM_COLOR_BUY; break;
    }
    CopyText(pszSide, 32, psz);
    return nColor;
}

const char* ConfirmMonthName(int nMonth)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months outside 1 to 12 give an empty string, so a missing date (month 0) cannot index before
    // the table.
    return nMonth >= 1 && nMonth <= 12 ? kMonths[nMonth - 1] : "";
}

void FormatStrikeText(double dStrike, char* pszOut)
{
    // The 2e9 bound keeps the cast within int, whose limit is 2147483647. 150.0 gives "150" and
    // 152.5 gives "152.50".
    if (dStrike == floor(dStrike) && fabs(dStrike) < 2e9)
        snprintf(pszOut, 32, "%d", (int)dStrike);
    else
        snprintf(pszOut, 32, "%0.2f", dStrike);
}

static void FormatQuantity(long long n, char* pszOut)
{
    // The separators go into the same buffer and lengthen the text, so callers must size it for
    // the grouped number, kMaxGroupedNumber + 1, and not just for the digits.
    snprintf(pszOut, 32, "%lld", n);
    InsertThousandsSeparators(pszOut);
}

// Composes the side line, for example "Buy to Open: 10 IBM Jan 19, 2024 $150 Call" for an option
// or "Buy 100 IBM" for a stock. pszSide is optional and, if given, receives the side words alone.
// The return value is the colour from ConfirmSideText.
int FormatSideValue(const char* pszSymbol, bool bOption, int nAction, long long nQuantity, char* pszValue,
                    char* pszSide)
{
    char szSide[32];
    int nColor = ConfirmSideText(nAction, bOption, szSide);
    if (pszSide)
        CopyText(pszSide, 32, szSide);
    char szQty[kMaxGroupedNumber + 1];
    FormatQuantity(nQuantity, szQty);
    std::string symbol = pszSymbol ? pszSymbol : "";
    ConfirmOptionFacts facts;
    char szSymbol[CONFIRM_TEXT];
    CopyText(szSymbol, sizeof szSymbol, pszSymbol);
    // Index 0 stands for no quote record; stocks and empty symbols skip the lookup and keep their
    // text.
    int nIndex = bOption && szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
    // An option whose contract is not known (no right) keeps its symbol text: "$0 Put" would name
    // a contract the order is not for.
    if (bOption && nIndex > 0 && ReadConfirmOptionFacts(nIndex, &facts) &&
        (facts.cPutCall == 'C' || facts.cPutCall == 'P'))
        symbol = OptionDescriptionText(facts);
    snprintf(pszValue, CONFIRM_TEXT, "%s%s%s %s", szSide, bOption ? ": " : " ", szQty, symbol.c_str());
    return nColor;
}

std::string OptionDescriptionText(const ConfirmOptionFacts& facts)
{
    std::string text = facts.szRoot;
    char sz[96];
    // An unknown expiration leaves the date out. 20240119 splits into month 20240119 / 100 % 100 =
    // 1, day 19 and year 2024, giving " Jan 19, 2024".
    if (facts.nExpiration) {
        snprintf(sz, sizeof sz, " %s %d, %d", ConfirmMonthName(facts.nExpiration / 100 % 100), facts.nExpiration % 100,
                 facts.nExpiration / 10000);
        text += sz;
    }
    if (facts.dStrike == floor(facts.dStrike))
        snprintf(sz, sizeof sz, " $%d", (int)facts.dStrike);
    else
        snprintf(sz, sizeof sz, " $%.02f", facts.dStrike);
    text += sz;
    // Whatever is not 'C' reads as a put, so the caller must have checked the right first, as
    // FormatSideValue does.
    text += facts.cPutCall == 'C' ? " Call" : " Put";
    if (facts.szDescription[0]) {
        snprintf(sz, sizeof sz, " (%s)", facts.szDescription);
        text += sz;
    }
    return text;
}

bool ReadConfirmOptionFacts(int nIndex, ConfirmOptionFacts* pOut)
{
    if (!pOut)
        return false;
    // Cleared before the source runs, so a source need fill just the fields it knows. An installed
    // source replaces the default one entirely; its failure is returned without trying the quote
    // table.
    memset(pOut, 0, sizeof *pOut);
    return s_pfnOptionFacts ? s_pfnOptionFacts(nIndex, pOut) : DefaultOptionFacts(nIndex, pOut);
}

// Null brings back DefaultOptionFacts.
void SetConfirmOptionFactsSource(ConfirmOptionFactsFn pfn) { s_pfnOptionFacts = pfn; }

const char* ConfirmCompanyName(int nIndex)
{
    // One buffer serves all calls: the next call overwrites the text, so copy it if two names are
    // needed together. An unknown index gives an empty string, not null.
    static char s_sz[40];
    s_sz[0] = 0;
    if (IsSymbolIndex(nIndex) && QExt) {
        const char* p = QExt[nIndex].szCompanyName;
        size_t n = strnlen(p, sizeof QExt[nIndex].szCompanyName);
        if (n > sizeof s_sz - 1)
            n = sizeof s_sz - 1;
        memcpy(s_sz, p, n);
        s_sz[n] = 0;
    }
    return s_sz;
}

// Caption and value for one leg. nLeg must be a valid index into the order's legs. Right, strike
// and expiration come from the leg itself; the quote table adds just the description, so a leg
// without a quote still gets a full text.
void FormatSpreadLegValue(const ZedadiDivirData* pOrder, int nLeg, char* pszCaption, char* pszValue,
                          bool* pbTooLarge)
{
    // Indexed by the leg's action, in the order of the SPREAD_ACT constants; the range test below
    // keeps other values out of the table.
    static const char* const kCaptions[] = {"",      "Buy to Open: ", "Buy to Close: ", "Sell to Open: ",
                                            "Sell to Close: ", "Buy: ", "Sell: ", "Short: ", "Cover: "};
    const SpreadLeg& leg = pOrder->Order.legs[nLeg];
    CopyText(pszCaption, CONFIRM_TEXT,
             leg.Action >= SPREAD_ACT_BUY_OPEN && leg.Action <= SPREAD_ACT_COVER ? kCaptions[leg.Action] : "");
    // Ratio times the spread quantity: an int product can wrap, so it is taken in 64 bits and the
    // true number is shown.
    long long nTotal = (long long)leg.Ratio * (long long)pOrder->Order.Quantity;
    // Tells whether the total leaves the 32-bit range: ratio 2 times 1,500,000,000 is
    // 3,000,000,000, above 2147483647, so it is set. It is written on both outcomes, and the value
    // text is built either way.
    if (pbTooLarge)
        *pbTooLarge = nTotal > 2147483647LL || nTotal < -2147483647LL - 1;
    char szQty[kMaxGroupedNumber + 1];
    FormatQuantity(nTotal, szQty);
    char szSymbol[32];
    CopyText(szSymbol, sizeof szSymbol, leg.Symbol);
    // A leg that is neither call nor put is shown as stock, for example "300 of IBM Stock", with
    // no date or strike.
    if (leg.OptionType != SPREAD_LEG_CALL && leg.OptionType != SPREAD_LEG_PUT) {
        snprintf(pszValue, CONFIRM_TEXT, "%s %s %s %s", szQty, "of", szSymbol, "Stock");
        return;
    }
    char szRoot[32];
    RootOfSymbol(szSymbol, szRoot, sizeof szRoot);
    char szUnderlying[32];
    // The order's own root is preferred; the first word of the leg's symbol stands in when it is
    // empty.
    CopyText(szUnderlying, sizeof szUnderlying, pOrder->Order.Root);
    char szStrike[32];
    FormatStrikeText((float)leg.Strike, szStrike);
    char szDesc[64] = "";
    ConfirmOptionFacts facts;
    int nIndex = szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
    if (nIndex > 0 && ReadConfirmOptionFacts(nIndex, &facts) && facts.szDescription[0])
        snprintf(szDesc, sizeof szDesc, "(%s)", facts.szDescription);
    // The expiration text is read as yyyymmdd: "20240119" gives month 1, day 19, year 2024.
    const int nExp = atoi(leg.Expiration);
    snprintf(pszValue, CONFIRM_TEXT, "%s %s %s %s %d, %d $%s %s %s", szQty, "of",
             szUnderlying[0] ? szUnderlying : szRoot, ConfirmMonthName(nExp / 100 % 100), nExp % 100, nExp / 10000,
             szStrike, leg.OptionType == SPREAD_LEG_CALL ? "Call" : "Put", szDesc);
    // No description leaves a trailing blank.
    size_t n = strlen(pszValue);
    while (n && pszValue[n - 1] == ' ')
        pszValue[--n] = 0;
}
