// Order type names, the order form mapping and the price functions shared by the tickets.
#include "level2/OrderTypes.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "orders/TradeRecords.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

namespace {

// One name and its number. Several names may share a number, so a number does not lead back to a
// single name.
struct TypeNumber {
    const char* pszName;
    int nNumber;
};

// OrderTypeCode scans this from the top with an exact comparison. "LMT" and "Limit" both give 1,
// and a name that differs in case alone is not found. OrderTypePriceKind tests these numbers
// directly, so renumbering an entry means changing its ranges too.
const TypeNumber kTypeNumbers[] = {
    {"LMT", 1}, {"Limit", 1}, {"MKT", 2}, {"LOO", 3}, {"LOC", 4}, {"MOC", 5}, {"MOO", 6},
    {"Stop-Lmt", 7}, {"Stop-Mkt", 8}, {"Trail-Stop", 9}, {"NDirect+", 10}, {"LMT-Book", 11},
    {"LMT-INV", 12}, {"Peg-Mkt", 13}, {"Peg-Best", 14}, {"Peg-Last", 15}, {"Peg-Mid", 16},
    {"Peg-Prime", 17}, {"Disc-Lmt", 18}, {"XPress", 19}, {"Hunt-Lmt", 20}, {"Hunt-Mkt", 21},
    {"VWAP-Lmt", 22}, {"TWAP-Lmt", 23}, {"InLine-Lmt", 24}, {"EOD-Cross-Lmt", 25},
    {"EOD-Cross-Mkt", 26}, {"PreOpen-Cross-Mkt", 27}, {"E-Stop-Lmt", 28}, {"E-Stop-Mkt", 29},
    {"E-Trail-Stop", 30}, {"Peg-Win", 31}, {"RESERVE", 32}, {"Iceberg", 33}, {"MPM-Mkt", 34},
    {"MPM-Lmt", 35},
};

// IsMarketOrderType is the negation of this list, so a priced type added to the ticket but left
// out here is treated as market.
const char* const kPricedTypes[] = {
    "LMT", "LMT-INV", "NDirect+", "LMT-Book", "Peg-Mkt", "Peg-Last", "Peg-Mid", "Peg-Prime",
    "Peg-Best", "Disc-Lmt", "Stop-Lmt", "LOO", "LOC", "XPress", "Hunt-Lmt", "VWAP-Lmt",
    "TWAP-Lmt", "InLine-Lmt", "EOD-Cross-Lmt", "E-Stop-Lmt", "Peg-Win", "MPM-Lmt", "RESERVE",
};

const char* const kStopTypes[] = {
    "Stop-Lmt", "Stop-Mkt", "Trail-Stop", "E-Stop-Lmt", "E-Stop-Mkt", "E-Trail-Stop",
};

// What one name contributes to an order form: a type code that replaces the form's own, and two
// flag sets that are or-ed in.
struct FormType {
    const char* pszName;
    uint8_t bOrderType;
    uint8_t bTypeFlags;
    uint8_t bPegFlags;
};

// Names that share a type code are told apart by their flags: "LOO", "LOC" and "Peg-Mid" are all
// ORDER_TYPE_LMT, and "MOO" is ORDER_TYPE_MKT plus FORM_TYPE_AT_OPEN. Dropping a flag here would
// turn the entry into a plain limit or market order.
const FormType kFormTypes[] = {
    {"Limit", ORDER_TYPE_LMT, 0, 0},
    {"LMT", ORDER_TYPE_LMT, 0, 0},
    {"Peg-Mkt", ORDER_TYPE_LMT, 0, PEG_MKT},
    {"Peg-Best", ORDER_TYPE_LMT, 0, PEG_BEST},
    {"Peg-Last", ORDER_TYPE_LMT, 0, PEG_LAST},
    {"Peg-Mid", ORDER_TYPE_LMT, 0, PEG_MID},
    {"Peg-Prime", ORDER_TYPE_LMT, 0, PEG_PRIME},
    {"Peg-Win", ORDER_TYPE_PEG_WIN, 0, 0x20},
    {"Disc-Lmt", ORDER_TYPE_LMT, 0, 0},
    {"LMT-INV", ORDER_TYPE_LMT_INV, 0, 0},
    {"MOO", ORDER_TYPE_MKT, FORM_TYPE_AT_OPEN, 0},
    {"MOC", ORDER_TYPE_MKT, FORM_TYPE_AT_CLOSE, 0},
    {"LOO", ORDER_TYPE_LMT, FORM_TYPE_AT_OPEN, 0},
    {"LOC", ORDER_TYPE_LMT, FORM_TYPE_AT_CLOSE, 0},
    {"Lmt-Book", ORDER_TYPE_LMT, FORM_TYPE_BOOK, 0},
    {"NDirect+", ORDER_TYPE_LMT, FORM_TYPE_NDIRECT, 0},
    {"Mkt-Stop", ORDER_TYPE_STOP_MKT, 0, 0},
    {"Limit-Stop", ORDER_TYPE_STOP_LMT, 0, 0},
    {"Mkt-Trail", ORDER_TYPE_TRAIL, 0, 0},
    {"XPress", ORDER_TYPE_XPRESS, 0, 0},
    {"Hunt-Lmt", ORDER_TYPE_HUNT_LMT, 0, 0},
    {"Hunt-Mkt", ORDER_TYPE_HUNT_MKT, 0, 0},
    {"VWAP-Lmt", ORDER_TYPE_VWAP_LMT, 0, 0},
    {"TWAP-Lmt", ORDER_TYPE_TWAP_LMT, 0, 0},
    {"InLine-Lmt", ORDER_TYPE_INLINE_LMT, 0, 0},
    {"EOD-Cross-Lmt", ORDER_TYPE_EOD_CROSS_LMT, 0, 0},
    {"EOD-Cross-Mkt", ORDER_TYPE_EOD_CROSS_MKT, 0, 0},
    {"PreOpen-Cross-Mkt", ORDER_TYPE_PREOPEN_CROSS_MKT, 0, 0},
    {"Limit-E-Stop", ORDER_TYPE_E_STOP_LMT, 0, 0},
    {"Mkt-E-Stop", ORDER_TYPE_E_STOP_MKT, 0, 0},
    {"Mkt-E-Trail", ORDER_TYPE_E_TRAIL, 0, 0},
    {"MPM-Mkt", ORDER_TYPE_MKT, 0, PEG_MIDPOINT_MATCH},
    {"MPM-Lmt", ORDER_TYPE_LMT, 0, PEG_MIDPOINT_MATCH},
    {"MKT", ORDER_TYPE_MKT, 0, 0},
};

// The array is taken by reference so that its length N is deduced and the loop needs no count or
// end marker.
template <size_t N>
bool InList(const char* pszName, const char* const (&list)[N])
{
    // No name is in no list. IsStopOrderType therefore answers false for null, while
    // IsMarketOrderType, which negates the result, answers true.
    if (!pszName)
        return false;
    for (const char* psz : list)
        if (strcmp(pszName, psz) == 0)
            return true;
    return false;
}

// Controls of the Level II ticket that the display mode and peg difference read.
enum {
    IDC_L2_DISPLAY_LABEL = 124,
    IDC_L2_DISPLAY_FIELD = 9035,
    IDC_L2_DISPLAY_LIST = 9036,
    IDC_L2_STOP_FIELD = 6565,
    IDC_L2_STOP_LABEL = 6566,
};

// The form's negative-offset flag: bit 0x40 of its route flags, which travels to the trade
// record with them.
const uint8_t kFormNegativeOffset = 0x40;

// The default price increment of the program-wide trade defaults (a float at byte 480).
double DefaultPriceIncrement()
{
    // The record keeps the float's bit pattern in this slot, so the bytes are copied rather than
    // converted. UpdatePriceIncrement writes the slot the same way.
    float f = 0;
    memcpy(&f, &Level2TradeDefaults.Flat.n480, sizeof f);
    return f;
}

// Second line of the warnings from ReportPriceError and ReadPegDifference.
const char* const kPriceErrorLine2 = "Please correct and resubmit order.";

} // namespace

// ---- order type names ----

int OrderTypeCode(const char* pszName)
{
    if (!pszName)
        return -1;
    for (const TypeNumber& t : kTypeNumbers)
        if (strcmp(pszName, t.pszName) == 0)
            return t.nNumber;
    return -1;
}

// This grouping is not the one IsMarketOrderType uses. "Disc-Lmt" is 18 and "Stop-Lmt" is 7, which
// give ORDER_PRICE_NONE here although both are priced types there, so one test cannot stand in for
// the other.
int OrderTypePriceKind(int nNumber)
{
    if (nNumber == 1 || (nNumber >= 10 && nNumber <= 17) || nNumber == 19 || nNumber == 32 || nNumber == 35)
        return ORDER_PRICE_LIMIT;
    if (nNumber == 2 || nNumber == 34)
        return ORDER_PRICE_MARKET;
    return ORDER_PRICE_NONE;
}

bool IsMarketOrderType(const char* pszName) { return !InList(pszName, kPricedTypes); }
bool IsStopOrderType(const char* pszName) { return InList(pszName, kStopTypes); }
bool IsDiscOrderType(const char* pszName) { return pszName && strcmp(pszName, "Disc-Lmt") == 0; }
bool IsPegOrderType(const char* pszName) { return pszName && strncmp(pszName, "Peg-", 4) == 0; }

// The name must be spelled as in kFormTypes. "Stop-Lmt", "RESERVE" and "Iceberg" have no entry
// there and return null, so the caller has to check the result.
tdOrderFormRec* SetOrderFormType(const char* pszName, tdOrderFormRec* pForm)
{
    if (!pszName || !pForm)
        return nullptr;
    for (const FormType& t : kFormTypes) {
        if (strcmp(pszName, t.pszName) != 0)
            continue;
        // The type is overwritten but the flags accumulate. Setting "MOO" and then "MKT" on the
        // same form leaves FORM_TYPE_AT_OPEN set, so a form that is used again needs its flags
        // cleared first.
        pForm->bOrderType = t.bOrderType;
        pForm->bTypeFlags |= t.bTypeFlags;
        pForm->bPegFlags |= t.bPegFlags;
        return pForm;
    }
    return nullptr;
}

const char* DisplayModeLabel(const char* pszMode, int* pnFieldState)
{
    int nState = DISPLAY_FIELD_UNCHANGED;
    const char* pszLabel = nullptr;
    // A null mode is compared as empty text, which matches no mode and leaves both label and field
    // unchanged.
    const char* m = pszMode ? pszMode : "";
    if (strcmp(m, "Standard") == 0) {
        pszLabel = "Disp Diff";
        nState = DISPLAY_FIELD_DISABLED;
    } else if (strcmp(m, "Invisible") == 0) {
        // The label stays null here, so the caller keeps the text already shown and just disables
        // the field.
        nState = DISPLAY_FIELD_DISABLED;
    } else if (strcmp(m, "Fixed") == 0) {
        pszLabel = "DispPrice";
        nState = DISPLAY_FIELD_ENABLED;
    } else if (strcmp(m, "Mid") == 0 || strcmp(m, "Market") == 0 || strcmp(m, "Prime") == 0 || strcmp(m, "Best") == 0) {
        pszLabel = "Disp Diff";
        nState = DISPLAY_FIELD_ENABLED;
    }
    if (pnFieldState)
        *pnFieldState = nState;
    return pszLabel;
}

void ApplyDisplayModeLabel(HWND hWnd, bool bPrimeDiscAmt)
{
    HWND hList = FindChildItem(hWnd, IDC_L2_DISPLAY_LIST);
    if (!hList)
        return;
    // CB_GETCURSEL answers -1 when nothing is selected; item 0 is read in that case.
    int nItem = (int)SendMessageA(hList, CB_GETCURSEL, 0, 0);
    if (nItem < 0)
        nItem = 0;
    char szMode[64] = "";
    // The length excludes the closing NUL, so it must be strictly below 64 for the text to fit. An
    // empty list answers -1. In both rejected cases szMode stays empty and the mode counts as
    // unknown.
    LRESULT n = SendMessageA(hList, CB_GETLBTEXTLEN, (WPARAM)nItem, 0);
    if (n >= 0 && n < (LRESULT)sizeof szMode)
        SendMessageA(hList, CB_GETLBTEXT, (WPARAM)nItem, (LPARAM)szMode);
    int nState;
    const char* pszLabel = DisplayModeLabel(szMode, &nState);
    if (pszLabel)
        SetChildItemText(hWnd, IDC_L2_DISPLAY_LABEL, pszLabel);
    HWND hField = FindChildItem(hWnd, IDC_L2_DISPLAY_FIELD);
    if (nState == DISPLAY_FIELD_DISABLED) {
        EnableWindow(hField, FALSE);
    } else if (nState == DISPLAY_FIELD_ENABLED) {
        // The field is emptied because its meaning changes with the mode: a price for "Fixed", a
        // difference for "Mid". Each call in an enabled mode therefore discards what the user
        // typed.
        EnableWindow(hField, TRUE);
        SetWindowTextA(hField, "");
    }
    // This runs after the general label rule and touches a different label, the one beside the
    // stop field.
    if (bPrimeDiscAmt && strcmp(szMode, "Prime") == 0)
        SetChildItemText(hWnd, IDC_L2_STOP_LABEL, "Disc Amt");
}

// The bias keeps a stored offset apart from "no offset": 0.05 and -0.05 both become 20.05, with
// the sign in *pbNegative alone, while 0 stays 0. WarnOppositeSidePending relies on this when it
// takes 20 off values above 20.
double EncodeOrderOffset(double dOffset, bool* pbNegative)
{
    if (pbNegative)
        *pbNegative = dOffset < 0;
    if (dOffset == 0)
        return 0;
    return fabs(dOffset) + ORDER_OFFSET_BIAS;
}

// ---- price steps ----

double PriceStepAt(double dPrice, int nSymbolIndex, bool bUp)
{
    // Without a valid index QBuf must not be read, so the program-wide increment serves.
    if (!IsSymbolIndex(nSymbolIndex))
        return DefaultPriceIncrement();
    const tdQBufRec& q = QBuf[nSymbolIndex];
    // The sources are tried in order: the option minimum increment, the symbol's fractional
    // increment, then the default. A negative answer from AdjustPriceToTick means it gave no step,
    // and the next source is tried.
    if (UsesOptionMinPriceInc(&Level2TradeDefaults, q.szSymbol)) {
        double d = AdjustPriceToTick(q.szSymbol, dPrice, bUp);
        if (d >= 0)
            return d;
    }
    // Bit 0x8000 is masked off first, so the code matches with or without it.
    if ((q.uiFormat & 0x7FFF) == 24)
        return SymbolFracIncrement(&Level2TradeDefaults, q.szSymbol, (uint8_t)q.cExchange, q.cRegion, q.ListingEx);
    return DefaultPriceIncrement();
}

void PriceStepDown(double* pdPrice, int nSymbolIndex, bool bAllowNonPositive)
{
    if (!pdPrice)
        return;
    // The old price picks the step and is also what is restored when the result is refused. With a
    // step of 0.01, a price of 0.01 would reach 0 and so stays 0.01, unless bAllowNonPositive lets
    // 0 through.
    double dOld = *pdPrice;
    double d = dOld - PriceStepAt(dOld, nSymbolIndex, false);
    // A float step leaves a remainder where a decimal tick should give 0.
    if (fabs(d) < 1e-9)
        d = 0;
    *pdPrice = (d <= 0 && !bAllowNonPositive) ? dOld : d;
}

void PriceStepUp(double* pdPrice, int nSymbolIndex)
{
    // The step is looked up at the price before the change. No limit applies going up.
    if (pdPrice)
        *pdPrice += PriceStepAt(*pdPrice, nSymbolIndex, true);
}

// Rewrites the text in place. If the symbol gets no valid quote index, the text is left as it was.
void BumpPriceText(const char* pszSymbol, char* pszPrice, bool bUp, int nSideKind, bool bStepFromQuote)
{
    if (!pszSymbol || !pszPrice)
        return;
    char szSymbol[32];
    snprintf(szSymbol, sizeof szSymbol, "%s", pszSymbol);
    int nIndex = SubscribeSymbol(szSymbol);
    if (nIndex < 1 || !IsSymbolIndex(nIndex))
        return;
    const tdQBufRec& q = QBuf[nIndex];
    // A spread's prices may be 0 or negative.
    const bool bSpread = QExt && QExt[nIndex].nLegs > 0;
    // The price is parsed from a copy, so pszPrice itself is not written until the final result is
    // ready.
    char szText[40];
    snprintf(szText, sizeof szText, "%s", pszPrice);
    int nError = 0;
    double dPrice = PriceTextToNumber(szText, &nError);
    // A spread at 0 is stepped like any other price, since 0 is a real price for it. For other
    // symbols 0 means no price was entered, and the quote supplies one.
    if (dPrice != 0 || bSpread) {
        if (bUp)
            PriceStepUp(&dPrice, nIndex);
        else
            PriceStepDown(&dPrice, nIndex, bSpread);
    } else {
        // Here bUp plays no part: the first press just fills in a price. With side 1, an ask of
        // 10.05 gives 10.05, and with no ask the last price is used. If bStepFromQuote is set and
        // the step is 0.01, 10.05 becomes 10.04.
        if (nSideKind == 1)
            dPrice = q.fAsk != 0 ? q.fAsk : q.fLast;
        else if (nSideKind == 2 || nSideKind == 3)
            dPrice = q.fBid != 0 ? q.fBid : q.fLast;
        else
            dPrice = q.fLast != 0 ? q.fLast : q.fBid != 0 ? q.fBid : q.fAsk;
        if (bStepFromQuote)
            PriceStepDown(&dPrice, nIndex, false);
    }
    char szOut[64] = "";
    WtFormatFloat(szOut, (float)dPrice, (int)q.uiFormat);
    // The 32 here is the size callers must provide; a longer text is cut to 31 characters.
    snprintf(pszPrice, 32, "%s", szOut);
}

void UpdatePriceIncrement(TradeDefaults* pWindowDefaults, int nSymbolIndex)
{
    if (!pWindowDefaults || !IsSymbolIndex(nSymbolIndex))
        return;
    const tdQBufRec& q = QBuf[nSymbolIndex];
    float f = (float)SymbolPriceIncrement(pWindowDefaults, q.szSymbol, (uint8_t)q.cExchange, q.cRegion, q.ListingEx);
    // PriceStepAt falls back on Level2TradeDefaults, so a value stored in another record does not
    // change its steps.
    memcpy(&pWindowDefaults->Flat.n480, &f, sizeof f);
}

// ---- price display code of an order ----

double SymbolMinimumTick(int nSymbolIndex)
{
    // The extended quote record does not carry the minimum tick yet: every code stands.
    (void)nSymbolIndex;
    return 0;
}

// Bit 0x8000 is always removed. For example 0x8013 with a tick of 0.03125 (1/32) becomes 0x13 and
// then 0x15, since 32 is 2 to the 5th. Comparing doubles with == works because these powers of two
// are exact; a tick of 0.01 matches none and leaves 0x13.
int OrderPriceFormatCode(uint32_t uCode, double dMinTick)
{
    uint32_t c = uCode & ~0x8000u;
    if ((c & 0xF) == 0 || dMinTick <= 0)
        return (int)c;
    // The low four bits name the tick's power of two (1/2: 1 ... 1/256: 8); or-ing the power
    // in keeps the code's other bits where and-ing a mask would clear them.
    for (int n = 1; n <= 8; ++n)
        if (dMinTick == 1.0 / (double)(1 << n))
            return (int)((c & ~0xFu) | (uint32_t)n);
    return (int)c;
}

int OrderPriceFormat(int nSymbolIndex)
{
    // Returns before QBuf is indexed; 0 then stands for no display code.
    if (nSymbolIndex < 0 || !IsSymbolIndex(nSymbolIndex))
        return 0;
    return OrderPriceFormatCode(QBuf[nSymbolIndex].uiFormat, SymbolMinimumTick(nSymbolIndex));
}

// ---- price texts ----

int32_t ParsePriceParts(const char* pszText, int32_t* pnWhole, int32_t* pnFraction)
{
    // The text is copied because it is trimmed and cut at the point, and the caller's text must
    // survive. Null reads as empty and gives 0 and 0.
    char sz[40];
    snprintf(sz, sizeof sz, "%s", pszText ? pszText : "");
    TrimSpaces(sz);
    int32_t nWhole = 0, nFraction = 0;
    char* pDot = strchr(sz, '.');
    if (!pDot) {
        nWhole = atoi(sz);
    } else {
        *pDot = 0;
        // With the point replaced by a NUL, only the whole part is read. ".5" leaves empty text,
        // which atoi reads as 0.
        nWhole = atoi(sz);
        // The digits after the point written over "0000000" from the left: seven at most.
        char szFraction[8] = "0000000";
        // The zeros already in place scale the result to ten-millionths: "1.05" gives "0500000",
        // which is 500000. The loop stops at the first character that is not a digit, so it cannot
        // run past the end of the text.
        const char* p = pDot + 1;
        for (int i = 0; i < 7 && p[i] >= '0' && p[i] <= '9'; ++i)
            szFraction[i] = p[i];
        nFraction = atoi(szFraction);
        // A whole part of 0 cannot carry a minus sign, so the fraction carries it instead. For
        // "-12.5" the whole part is -12 and the fraction stays positive.
        if (strcmp(sz, "-0") == 0 || strcmp(sz, "-") == 0)
            nFraction = -nFraction;
    }
    if (pnWhole)
        *pnWhole = nWhole;
    if (pnFraction)
        *pnFraction = nFraction;
    return nFraction;
}

int32_t ParsePriceText(const char* pszText, tdOrderFormRec* pForm)
{
    int32_t nWhole = 0, nFraction = 0;
    ParsePriceParts(pszText, &nWhole, &nFraction);
    // A null form is allowed; the fraction is still returned.
    if (pForm) {
        pForm->anTailInt[0] = nWhole;
        pForm->anTailInt[1] = nFraction;
    }
    return nFraction;
}

char* RemoveCharFromText(char* pszText, char c)
{
    if (!pszText || c == 0)
        return pszText;
    // The write position never passes the read position, so the text can be compacted within its
    // own buffer.
    char* w = pszText;
    for (const char* r = pszText; *r; ++r)
        if (*r != c)
            *w++ = *r;
    *w = 0;
    return pszText;
}

// Examples: "ABC.N" becomes "ABC", "ABC.N.X" becomes "ABC.X", and "ABC.NX" stays, because the
// letter must stand alone between points or at the end.
char* StripSymbolQualifier(char* pszSymbol)
{
    if (!pszSymbol)
        return pszSymbol;
    char* p = strchr(pszSymbol, '.');
    while (p) {
        char q = p[1];
        if (q == 'N' || q == 'n' || q == 'M' || q == 'm') {
            if (p[2] == 0) {
                *p = 0;
                break;
            }
            if (p[2] == '.') {
                // The following '.' moves to p and is looked at next.
                memmove(p, p + 2, strlen(p + 2) + 1);
                continue;
            }
        }
        // Not a qualifier, so the search resumes after this point. If the point was the last
        // character, it starts at the NUL and ends the loop.
        p = strchr(p + 1, '.');
    }
    return pszSymbol;
}

// ---- reports and checks ----

const char* PriceErrorText(int nCode)
{
    switch (nCode) {
    case PRICE_ERR_CHARACTER: return "Price contains an invalid character.";
    case PRICE_ERR_FRACTION: return "Fractional Prices not supported for this symbol.";
    case PRICE_ERR_DECIMAL: return "Decimal Prices not supported for this symbol.";
    default: return "";
    }
}

// True means the caller may go on with the order; false means the user has already seen the
// warning.
bool ReportPriceError(HWND hWnd, int nCode)
{
    if (nCode == PRICE_ERR_NONE)
        return true;
    ShowWarningMessage(hWnd, PriceErrorText(nCode), kPriceErrorLine2);
    return false;
}

int ReadPegDifference(HWND hWnd, int nSymbolIndex, tdOrderFormRec* pForm)
{
    if (!pForm)
        return 0;
    HWND hField = FindChildItem(hWnd, IDC_L2_STOP_FIELD);
    // A missing field is treated like a disabled one: no difference applies, and that counts as
    // success.
    if (!hField || !IsWindowEnabled(hField)) {
        pForm->fOffset = 0;
        return 1;
    }
    char sz[16] = "";
    GetWindowTextA(hField, sz, (int)sizeof sz);
    int nError = 0;
    // The symbol index is passed along so that the text is read by that symbol's price rules.
    double d = SymbolPriceTextToNumber(sz, &nError, nSymbolIndex);
    if (nError != 0) {
        ShowWarningMessage(hWnd, "Peg Difference contains an invalid character.", kPriceErrorLine2);
        return 0;
    }
    bool bNegative = false;
    pForm->fOffset = (float)EncodeOrderOffset(d, &bNegative);
    // The flag is set for a negative value but not cleared for a positive one, so the form must
    // arrive with it clear. "-0.05" stores 20.05 and sets the flag.
    if (bNegative)
        pForm->bRouteFlags |= kFormNegativeOffset;
    return 1;
}

// This does not test the login itself; the caller has already decided to refuse. The account only
// selects the wording, and null or empty text gives the "No Account Given" pair.
int CheckTradeAccountLogin(HWND hOwner, const char* pszAccount)
{
    char szLine1[128];
    const char* pszLine2;
    if (pszAccount && *pszAccount) {
        snprintf(szLine1, sizeof szLine1, "Not logged in to selected account [%s].", pszAccount);
        pszLine2 = "Please log in!";
    } else {
        snprintf(szLine1, sizeof szLine1, "%s", "No Account Given");
        pszLine2 = "Cannot place this trade without account.";
    }
    LogEvent("%s", szLine1);
    LogEvent("%s", pszLine2);
    // Both lines go into the shared message buffers before the dialog call, which is not given any
    // text itself.
    SetSystemMessageLine(g_szSysMsgLine1, szLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    return ShowSystemMessage(hOwner, 0, hOwner);
}

namespace {
const int kPortfolioPendingTable = 5957;  // the Portfolio window's Pending Orders table
}

int WarnOppositeSidePending(const tdOrderFormRec* pForm)
{
    HWND hPortfolio = pForm ? FindPortfolioWindow() : nullptr;
    // The pending orders are read from the Portfolio window's table, so with that window closed
    // there is nothing to compare and the order passes.
    tdWinTableRec* t = hPortfolio ? WtFromWindow(GetDlgItem(hPortfolio, kPortfolioPendingTable)) : nullptr;
    if (!t)
        return 0;
    const char* pszUser = GetLoginUser();
    // Takes off the bias added by EncodeOrderOffset: 20.05 gives 0.05, and a stored 0 stays 0.
    const double dOffset = pForm->fOffset > 20.0f ? pForm->fOffset - 20.0 : 0.0;
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        PENDINGREC1 r;
        memset(&r, 0, sizeof r);
        if (WtDo(t, WT_ROW_READ, i, &r) < 0)
            continue;
        const tdOrderRowCommon& c = r.Common;
        if (!c.pszSymbol || strcmp(c.pszSymbol, pForm->szSymbol) != 0)
            continue;
        if (!c.pszUser || !pszUser || _stricmp(c.pszUser, pszUser) != 0)
            continue;
        // Any action code other than the form's own counts as the other side.
        if (c.nActionCode == pForm->bAction)
            continue;
        // The row's texts are arrays of fixed size, so the copies are bounded by those sizes and
        // get one extra byte for the NUL that atof needs.
        char szPrice[sizeof c.szPrice + 1], szTrail[sizeof r.szTrailStop + 1];
        snprintf(szPrice, sizeof szPrice, "%.*s", (int)sizeof c.szPrice, c.szPrice);
        snprintf(szTrail, sizeof szTrail, "%.*s", (int)sizeof r.szTrailStop, r.szTrailStop);
        // A discretion row works its price less (a buy) or plus (a sell) its amount.
        const double dTrail = c.pszType && strstr(c.pszType, "Disc-") ? atof(szTrail) : 0.0;
        bool bWarn;
        // Warns when the two orders could meet. Buying at 10.00 against a pending 10.00 gives
        // 10.00 > 9.9999, a warning; against 10.01 there is none. The 0.0001 makes equal prices
        // count despite float rounding. The other branch mirrors this for the remaining actions.
        if (pForm->bAction == 1)
            bWarn = pForm->fPrice + dOffset > atof(szPrice) - dTrail - 0.0001;
        else
            bWarn = pForm->fPrice - dOffset < atof(szPrice) + dTrail + 0.0001;
        if (!bWarn)
            continue;
        char szLine[128];
        snprintf(szLine, sizeof szLine, "You Have an Order Pending on the Opposite Side! Order No:[%.*s]",
                 (int)sizeof c.szOrderNo, c.szOrderNo);
        SetSystemMessageLine(g_szSysMsgLine1, szLine);
        SetSystemMessageLine(g_szSysMsgLine2, "Do You Wish to Continue?");
        HWND hOwner = GetActiveWindow();
        // Each matching row asks its own question. An answer other than 1 stops at once, while a
        // confirmed row lets the loop go on to the next.
        if (ShowShortSaleConfirm(hOwner, 0, hOwner) != 1)
            return 1;
    }
    return 0;
}
