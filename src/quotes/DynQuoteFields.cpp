// The Dynamic Quote field catalogue and the formatting of one cell. Each entry reads the field
// of its meaning from the feed's records by name; meanings the records do not carry yet have
// format 0 and show "N/A": the dividends by year, the S&P ranks, net incomes, the interim,
// current, twelve-month and next-year EPS, the option roots, contract description, strike,
// price-to-dollar, equity per share, attribute, next, price type, price units and group.
#include "quotes/DynQuoteFields.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "toolkit/GwTrade.h"

namespace {

// These macros fill four consecutive members of an entry: source, format, size and offset. The
// offset comes from the record's own declaration, so it follows when a field moves there; the size
// is typed by hand and has to match the field.
#define DQ_Q(field, fmt, size) DYN_SOURCE_QUOTE, fmt, size, static_cast<int32_t>(offsetof(tdQBufRec, field))
#define DQ_X(field, fmt, size) DYN_SOURCE_EXTENDED, fmt, size, static_cast<int32_t>(offsetof(tdQExtRec, field))
// Format 0 without a formatter ends in the default case of FormatDynFieldValue, which prints "N/A"
// without reading the record, so the zero offset is only a filler.
#define DQ_NA_Q DYN_SOURCE_QUOTE, 0, 0, 0
#define DQ_NA_X DYN_SOURCE_EXTENDED, 0, 0, 0
#define DQ_HEAD DYN_SOURCE_HEADING, 0, 0, 0

const DynFieldFormatter kPrice = FormatPriceField;
const DynFieldFormatter kWhole = FormatWholeNumberField;

// Allocates with malloc because the copies are released with free, in FormatDynQuoteCell and
// FreeDynQuoteItemTexts. Returns null when memory runs out, which the callers store as "no text
// yet".
char* CopyText(const char* psz)
{
    size_t n = strlen(psz) + 1;
    char* p = static_cast<char*>(malloc(n));
    if (p) memcpy(p, psz, n);
    return p;
}

// Copies the bytes instead of casting the pointer: the raw address is a byte offset into a record
// and need not be aligned for T.
template <typename T>
T Read(const void* p)
{
    T v;
    memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// The last two columns decide how a cell gets its text. With a formatter, the raw value is read as
// a float and the format code matters only as zero or non-zero; without one, the code selects the
// case in FormatDynFieldValue. So "  Last" and "  Price" both read fLast, but the first follows
// the symbol's price format and the second has three fixed decimals. Keep the number of rows equal
// to DYN_QUOTE_FIELDS: a missing row would leave a null long name for FindDynQuoteField to
// compare.
const DynQuoteField DynQuoteFields[DYN_QUOTE_FIELDS] = {
    {"--Balance Sheet--", "", 20, DQ_HEAD, nullptr},
    {"  Assets", "Assets", 20, DQ_X(fund1.fAssets, 6, 4), kPrice},
    {"  Liabilities", "Liab", 20, DQ_X(fund1.fLiabilities, 6, 4), kPrice},
    {"  Shares Outstanding", "Shares Out", 20, DQ_X(nSharesOut, 11, 4), nullptr},
    {"--Dividend--", "", 20, DQ_HEAD, nullptr},
    {"  Div Pay Date", "Pay Date", 20, DQ_X(fund1.nDivDate, 8, 4), nullptr},
    {"  Est Annual Div", "Est An Div", 20, DQ_NA_X, nullptr},
    {"  ExDiv Pay Date", "ExDiv Dt", 20, DQ_X(nExDivDate, 8, 4), nullptr},
    {"  Latest Div Amount", "Div Amt", 20, DQ_X(fund1.fDivLastAmount, 15, 4), nullptr},
    {"  Year 1 Div", "Yr1 Div", 20, DQ_NA_X, nullptr},
    {"  Year 2 Div", "Yr2 Div", 20, DQ_NA_X, nullptr},
    {"  Year 3 Div", "Yr3 Div", 20, DQ_NA_X, nullptr},
    {"  Year 4 Div", "Yr4 Div", 20, DQ_NA_X, nullptr},
    {"  Yield", "Yield", 20, DQ_X(fund1.fYield, 15, 4), nullptr},
    {"--Financial Strength--", "", 20, DQ_HEAD, nullptr},
    {"  S&P Rank", "SP Rank", 20, DQ_NA_X, nullptr},
    {"  S&P STARS Rating", "STARS", 20, DQ_NA_X, nullptr},
    {"  Volatility/Beta", "Beta", 20, DQ_X(fBeta, 6, 4), nullptr},
    {"  Year 1 Net Income", "Yr1 Net", 20, DQ_NA_X, nullptr},
    {"  Year 2 Net Income", "Yr2 Net", 20, DQ_NA_X, nullptr},
    {"  Year 3 Net Income", "Yr3 Net", 20, DQ_NA_X, nullptr},
    {"  Year 4 Net Income", "Yr4 Net", 20, DQ_NA_X, nullptr},
    {"  Year 1 Revenue", "Yr1 Rev", 20, DQ_X(fund1.fRev1, 6, 4), kPrice},
    {"  Year 2 Revenue", "Yr2 Rev", 20, DQ_X(fund1.fRev2, 6, 4), kPrice},
    {"  Year 3 Revenue", "Yr3 Rev", 20, DQ_X(fund1.fRev3, 6, 4), kPrice},
    {"  Year 4 Revenue", "Yr4 Rev", 20, DQ_X(fund1.fRev4, 6, 4), kPrice},
    {"--Growth Rates--", "", 20, DQ_HEAD, nullptr},
    {"  12 Month EPS", "12 Mo EPS", 20, DQ_NA_X, nullptr},
    {"  5 Year % Growth", "5Y Growth", 25, DQ_X(fund1.fGrowthRate, 6, 4), nullptr},
    {"  Earnings Per Share", "Earn/Shr", 20, DQ_X(fEps, 6, 4), nullptr},
    {"  Current Year EPS", "Cur Yr EPS", 20, DQ_NA_X, nullptr},
    {"  Interim Ern Period", "Int Er Per", 20, DQ_NA_X, nullptr},
    {"  Latest Interim EPS", "Intrm EPS", 20, DQ_NA_X, nullptr},
    {"  Next Year Est EPS", "Nxt Yr EPS", 20, DQ_NA_X, nullptr},
    {"  Year 1 EPS", "Yr1 EPS", 20, DQ_X(fund1.fEps1, 6, 4), kPrice},
    {"  Year 2 EPS", "Yr2 EPS", 20, DQ_X(fund1.fEps2, 6, 4), kPrice},
    {"  Year 3 EPS", "Yr3 EPS", 20, DQ_X(fund1.fEps3, 6, 4), kPrice},
    {"  Year 4 EPS", "Yr4 EPS", 20, DQ_X(fund1.fEps4, 6, 4), kPrice},
    {"--Options Related--", "", 20, DQ_HEAD, nullptr},
    {"  Call Symbol Root", "Cal Sym Rt", 20, DQ_NA_X, nullptr},
    {"  Contract Desc", "Desc", 20, DQ_NA_X, nullptr},
    {"  Contract Exp Date", "Con Exp Dt", 20, DQ_X(nExpiration, 8, 4), nullptr},
    {"  Contract Size", "Cont Size", 20, DQ_X(nContractSize, 11, 4), nullptr},
    {"  Put Symbol Root", "Put Sym Rt", 20, DQ_NA_X, nullptr},
    {"  Strike Price", "Strike Pr", 20, DQ_NA_Q, nullptr},
    {"--Per Share Ratios--", "", 20, DQ_HEAD, nullptr},
    {"  Price to $", "Pr to $", 20, DQ_NA_X, nullptr},
    {"  Price to Earnings", "PE", 20, DQ_Q(fPrev, 6, 4), FormatPriceEarnings},
    {"  Year 1 EQ/PS", "Yr1 EQ/PS", 20, DQ_NA_X, nullptr},
    {"  Year 2 EQ/PS", "Yr2 EQ/PS", 20, DQ_NA_X, nullptr},
    {"  Year 3 EQ/PS", "Yr3 EQ/PS", 20, DQ_NA_X, nullptr},
    {"  Year 4 EQ/PS", "Yr4 EQ/PS", 20, DQ_NA_X, nullptr},
    {"--Price & Volume--", "", 20, DQ_HEAD, nullptr},
    {"  52 Week High", "52 High", 20, DQ_X(f52WeekHigh, 6, 4), kPrice},
    {"  52 Week Low", "52 Low", 20, DQ_X(f52WeekLow, 6, 4), kPrice},
    {"  Ask", "Ask", 15, DQ_Q(fAsk, 6, 4), kPrice},
    {"  Ask Size", "Ask Size", 20, DQ_Q(fAsksize, 6, 4), kWhole},
    {"  Attribute", "Attr", 20, DQ_NA_Q, nullptr},
    {"  Bid", "Bid", 15, DQ_Q(fBid, 6, 4), kPrice},
    {"  Bid Size", "Bid Size", 20, DQ_Q(fBidsize, 6, 4), kWhole},
    {"  Change", "Change", 20, DQ_Q(fPrev, 6, 4), FormatChangeField},
    {"  High", "High", 15, DQ_Q(fHigh, 6, 4), kPrice},
    {"  Last", "Last", 15, DQ_Q(fLast, 6, 4), kPrice},
    {"  Low", "Low", 15, DQ_Q(fLow, 6, 4), kPrice},
    {"  Next", "Next", 20, DQ_NA_Q, nullptr},
    {"  Open Interest", "OI", 20, DQ_Q(fCoi, 6, 4), nullptr},
    {"  Open", "Open", 15, DQ_Q(fOpen, 6, 4), kPrice},
    {"  Previous", "Prev", 15, DQ_Q(fPrev, 6, 4), kPrice},
    {"  Price", "Price", 20, DQ_Q(fLast, 6, 4), nullptr},
    {"  Price type", "Pr Type", 20, DQ_NA_Q, nullptr},
    {"  Price Units", "Pr Units", 20, DQ_NA_X, nullptr},
    {"  Size Last", "Size", 20, DQ_Q(fLastsize, 6, 4), kWhole},
    {"  Volume", "Vol", 20, DQ_Q(dCvol, 4, 8), nullptr},
    {"--Symbol Related--", "", 20, DQ_HEAD, nullptr},
    {"  Company", "Comp", 50, DQ_X(szCompanyName, 3, 40), nullptr},
    {"  Group", "Group", 20, DQ_NA_X, nullptr},
    {"  Symbol", "Symbol", 20, DQ_Q(szSymbol, 10, QBUF_SYMBOL_CHARS), nullptr},
    {"--Trade Related--", "", 20, DQ_HEAD, nullptr},
    {"  Exchange", "Excg", 20, DQ_Q(XChange, 3, 6), nullptr},
};

// FindDynQuoteField does not search this table, so these entries are reached by index or address.
// Their names carry no leading blanks, and Symbol uses format 14, which prints what
// GetSymbolCurrency supplies, where the grid's "  Symbol" prints szSymbol.
const DynQuoteField DynQuoteHeaderFields[DYN_QUOTE_HEADER_FIELDS] = {
    {"Last", "", 12, DQ_Q(fLast, 6, 4), kPrice},
    {"Change", "", 12, DQ_Q(fPrev, 6, 4), FormatChangeField},
    {"Size Last", "Sz:", 12, DQ_Q(fLastsize, 6, 4), kWhole},
    {"Exchange", "", 12, DQ_Q(XChange, 3, 6), nullptr},
    {"Symbol", "", 12, DQ_Q(szSymbol, 14, QBUF_SYMBOL_CHARS), nullptr},
};

// A linear scan in which "Ask" does not match "  Ask". The entry handed out lies in the constant
// table, so a cell can keep the pointer in pField and must not free it. A null ppOut merely tests
// whether the name exists.
int FindDynQuoteField(const char* pszLongName, const DynQuoteField** ppOut)
{
    if (!pszLongName) return 5;
    for (const DynQuoteField& f : DynQuoteFields) {
        if (strcmp(f.pszLongName, pszLongName) == 0) {
            if (ppOut) *ppOut = &f;
            return 0;
        }
    }
    return 5;
}

// FormatDynQuoteCell widened the value from a float, so narrowing it again loses nothing.
int FormatPriceField(const void*, DynQuoteItem*, char* pszOut, double dValue, uint32_t uPriceFormat, int)
{
    WtFormatFloat(pszOut, static_cast<float>(dValue), static_cast<int>(uPriceFormat));
    return 0;
}

// Rounds to the nearest whole number and ignores the symbol's price format: 299.6 becomes "300".
int FormatWholeNumberField(const void*, DynQuoteItem*, char* pszOut, double dValue, uint32_t, int)
{
    snprintf(pszOut, DYN_VALUE_CHARS + 1, "%.0f", dValue);
    return 0;
}

// Needs both records: pBase must be the quote record, which is why its entry uses DQ_Q, while the
// earnings come from QExt through nSymbol. An fPrev of 50 with an fEps of 2.5 gives 20. Zero or
// unavailable earnings give a ratio of 0 instead of a division by zero.
int FormatPriceEarnings(const void* pBase, DynQuoteItem*, char* pszOut, double, uint32_t uPriceFormat, int nSymbol)
{
    const tdQBufRec* q = static_cast<const tdQBufRec*>(pBase);
    float fEps = QExt && nSymbol >= 0 ? QExt[nSymbol].fEps : 0;
    float fRatio = fEps == 0 ? 0 : q->fPrev / fEps;
    WtFormatFloat(pszOut, fRatio, static_cast<int>(uPriceFormat));
    return 0;
}

// Works from the quote record and ignores dValue, so its entries must have the quote source. An
// fLast of 10.25 against an fPrev of 10.50 gives -0.25 and the down colour; an unchanged price
// counts as up.
int FormatChangeField(const void* pBase, DynQuoteItem* pItem, char* pszOut, double, uint32_t uPriceFormat, int)
{
    const tdQBufRec* q = static_cast<const tdQBufRec*>(pBase);
    float fChange = q->fLast - q->fPrev;
    if (pItem) pItem->nColourState = fChange >= 0 ? DYN_COLOUR_UP : DYN_COLOUR_DOWN;
    WtFormatFloat(pszOut, fChange, static_cast<int>(uPriceFormat));
    return 0;
}

// Only the format code decides how many bytes are read at p, except for the text formats 3 and 10,
// which are bounded by nSize. A wrong code in the table would therefore read the field as another
// type. Formats 0 and 14 do not touch p.
void FormatDynFieldValue(const DynQuoteField& f, const void* p, const char* pszSymbol, int nSymbol, char* pszOut)
{
    const size_t cb = DYN_VALUE_CHARS + 1;
    const char* pc = static_cast<const char*>(p);
    switch (f.nFormat) {
    case 1: snprintf(pszOut, cb, "%d", Read<uint8_t>(p)); break;
    case 2: snprintf(pszOut, cb, "%c", pc[0]); break;
    // The field may fill its nSize bytes without a terminator, so both the length search and the
    // precision stop there.
    case 3: snprintf(pszOut, cb, "%.*s", static_cast<int>(strnlen(pc, static_cast<size_t>(f.nSize))), pc); break;
    case 4: snprintf(pszOut, cb, "%.3f", Read<double>(p)); break;
    case 5: case 12: snprintf(pszOut, cb, "%u", Read<uint32_t>(p)); break;
    case 6: snprintf(pszOut, cb, "%.3f", static_cast<double>(Read<float>(p))); break;
    case 7: snprintf(pszOut, cb, "%d", Read<int32_t>(p)); break;
    case 8: {
        // The 5th to 8th digits of the value's text are the month and day: a value without
        // eight digits (0, a short value) is no date.
        int32_t n = Read<int32_t>(p);
        char sz[16];
        snprintf(sz, sizeof sz, "%d", static_cast<int>(n));
        // 20240315 becomes "2024/03/15": the division by 10000 leaves the year, sz[4] and sz[5]
        // are the month, and the text from sz[6] is the day. Negative values fail the range test
        // too.
        if (n < 10000000 || n > 99999999) snprintf(pszOut, cb, "N/A");
        else snprintf(pszOut, cb, "%04d/%c%c/%s", static_cast<int>(n / 10000), sz[4], sz[5], sz + 6);
        break;
    }
    case 9: snprintf(pszOut, cb, "%ld", static_cast<long>(Read<int32_t>(p))); break;
    case 10: snprintf(pszOut, cb, "%.*s", static_cast<int>(strnlen(pc, static_cast<size_t>(f.nSize))), pc); break;
    case 11: snprintf(pszOut, cb, "%lu", static_cast<unsigned long>(Read<uint32_t>(p))); break;
    // Keeps the low 16 bits of the stored word: 65537 shows as 1.
    case 13: snprintf(pszOut, cb, "%u", static_cast<unsigned>(Read<uint32_t>(p) & 0xFFFF)); break;
    case 14: {
        char sz[8] = "";
        GetSymbolCurrency(pszSymbol, sz, nSymbol);
        snprintf(pszOut, cb, "%s", sz);
        break;
    }
    case 15:
        snprintf(pszOut, cb, "%.3f", static_cast<double>(Read<float>(p)));
        // Compares the printed text because a float cannot hold -99999.99 exactly: the nearest one
        // prints as "-99999.992", whose first nine characters still match.
        if (strncmp(pszOut, "-99999.99", 9) == 0) snprintf(pszOut, cb, "N/A");
        break;
    default: snprintf(pszOut, cb, "N/A"); break;
    }
}

// Picks the value by the first rule that applies: the effective bid or ask, the entry's own
// formatter, then the format code. Both record arrays must exist even if the field uses one, and
// nSymbol must be a valid index into them. The result is 0 on every path, so a caller learns of a
// change from bChanged.
int FormatDynQuoteCell(DynQuoteItem* pItem, int nSymbol)
{
    if (!pItem || !pItem->pField || !QBuf || !QExt || nSymbol < 0) return 0;
    const DynQuoteField& f = *pItem->pField;
    if (f.nSource == DYN_SOURCE_HEADING) return 0;
    const tdQBufRec* q = &QBuf[nSymbol];
    const void* pBase = f.nSource == DYN_SOURCE_QUOTE ? static_cast<const void*>(q) : &QExt[nSymbol];
    const char* pRaw = static_cast<const char*>(pBase) + f.nOffset;
    // Made once and then kept. If the copy fails, the label stays null, counts as empty below and
    // is tried again at the next refresh.
    if (!pItem->pszLabel) pItem->pszLabel = CopyText(f.pszShortName);
    char sz[DYN_VALUE_CHARS + 1] = "";
    const char* pszLabel = pItem->pszLabel ? pItem->pszLabel : "";
    // The label's text selects this branch, ahead of the entry's formatter, so the cell shows
    // GetEffectiveBid or GetEffectiveAsk instead of the raw fBid or fAsk. The whole label is
    // compared, so "Bid Size" does not match.
    if (strcmp(pszLabel, "Bid") == 0 || strcmp(pszLabel, "Ask") == 0) {
        float fValue = pszLabel[0] == 'B' ? GetEffectiveBid(nSymbol) : GetEffectiveAsk(nSymbol);
        WtFormatFloat(sz, fValue, static_cast<int>(q->uiFormat));
    } else if (f.pfnFormat) {
        // Reads four bytes as a float, so an entry that has both a formatter and a non-zero format
        // must name a float field.
        double dValue = f.nFormat ? static_cast<double>(Read<float>(pRaw)) : 0;
        f.pfnFormat(pBase, pItem, sz, dValue, q->uiFormat, nSymbol);
    } else {
        FormatDynFieldValue(f, pRaw, q->szSymbol, nSymbol, sz);
    }
    sz[DYN_VALUE_CHARS] = 0;
    // An equal text leaves the cell alone, including a bChanged still waiting to be painted. The
    // first refresh has no old text and so marks the cell. If the copy fails, pszValue is null and
    // the next refresh tries again.
    if (!pItem->pszValue || strcmp(pItem->pszValue, sz) != 0) {
        free(pItem->pszValue);
        pItem->pszValue = CopyText(sz);
        pItem->bChanged = 1;
    }
    return 0;
}

// Counts the cells whose text changed in this call, not the cells waiting to be painted. Null
// entries are skipped, and a null array gives 0.
int RefreshDynQuoteCells(DynQuoteItem* const* ppItems, int nCount, int nSymbol)
{
    int nChanged = 0;
    for (int i = 0; ppItems && i < nCount; ++i) {
        if (!ppItems[i]) continue;
        // The flag is cleared for the count and merged back afterwards. A cell changed earlier but
        // not yet painted, whose text now stays the same, adds 0 and still ends with bChanged at
        // 1; without the merge its painting would be lost.
        uint8_t bWas = ppItems[i]->bChanged;
        ppItems[i]->bChanged = 0;
        FormatDynQuoteCell(ppItems[i], nSymbol);
        nChanged += ppItems[i]->bChanged;
        ppItems[i]->bChanged |= bWas;
    }
    return nChanged;
}

void FreeDynQuoteItemTexts(DynQuoteItem* pItem)
{
    if (!pItem) return;
    free(pItem->pszValue);
    free(pItem->pszLabel);
    // Nulling both pointers makes a second call harmless and lets a later refresh build the texts
    // anew. The item itself stays allocated.
    pItem->pszValue = pItem->pszLabel = nullptr;
}
