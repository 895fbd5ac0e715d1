// The utilities module's trading half. Record-store failures are logged with the store's failure
// line and give the neutral answer.
#include "toolkit/GwTrade.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "links/Routes.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"

namespace {
// The record-store failure line, naming this module.
void KdfLog(int nLine, const char* pszText, int nCode) {
    // nLine is the caller's __LINE__, so the logged number tells which store call failed and
    // shifts whenever code above that call is added or removed.
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", ".\\src\\GWUTIL", nLine, pszText, nCode);
}
} // namespace

// ---- side, fill, order-type, spread, instrument and currency texts ----

namespace {

// One row per side code, holding a separate wording for each of the three look-ups. An empty
// pszName means the side has an action text but no plain name.
struct SideText {
    const char* pszName;   // SideName
    const char* pszAction; // SideActionName
    const char* pszParsed; // ParseSideText, any case
};
// The row number is the side code, so rows cannot be reordered. Row 0 holds null pointers, which
// is why the readers below start at 1.
const SideText kSides[9] = {
    {"", nullptr, nullptr},
    {"BUY", "BUY", "Buy"},
    {"SELL", "SELL", "Sell"},
    {"SHORT", "SHORT", "Short"},
    {"", "EXERCISE", "EXERCISE"},
    {"", "SELL BID", "SELL BID"},
    {"", "SUBMIT BID", "SUBMIT BID"},
    {"", "SUBMIT ASK", "SUBMIT ASK"},
    {"", "BUY COVER", "BUY COVER"},
};

} // namespace

// Codes 4 to 8 give an empty text just as out-of-range codes do, so an empty answer does not prove
// the code invalid. The result is never null.
const char* SideName(int nSide) { return nSide >= 1 && nSide <= 8 ? kSides[nSide].pszName : ""; }

// The copy is unbounded: pszOut needs 11 bytes for "SUBMIT BID" and its terminator. On false the
// buffer is left as it was.
bool SideActionName(int nSide, char* pszOut) {
    if (nSide < 1 || nSide > 8 || !pszOut) return false;
    strcpy(pszOut, kSides[nSide].pszAction);
    return true;
}

// The whole text must match apart from case; 0 stands for both a null text and an unknown one.
int ParseSideText(const char* pszText) {
    if (!pszText) return 0;
    for (int i = 1; i <= 8; ++i)
        if (_stricmp(pszText, kSides[i].pszParsed) == 0) return i;
    return 0;
}

// A leading B decides alone, so "BUY COVER" gives SIDE_BUY. Otherwise the second letter tells SELL
// from SHORT, in capitals only. A text such as "SUBMIT BID" matches neither and leaves *pnSide
// unchanged, so the caller has to preset it.
void ParseSideLetter(const char* pszText, int* pnSide) {
    if (!pszText || !pnSide || !pszText[0]) return;
    if (pszText[0] == 'B') *pnSide = SIDE_BUY;
    else if (pszText[1] == 'E') *pnSide = SIDE_SELL;
    else if (pszText[1] == 'H') *pnSide = SIDE_SHORT;
}

// The flags are tried in the order buy, sell, short, and the first one set wins. With none set
// *pnSide keeps its value.
void SideFromFlags(bool bBuy, bool bSell, bool bShort, int* pnSide) {
    if (!pnSide) return;
    if (bBuy) *pnSide = SIDE_BUY;
    else if (bSell) *pnSide = SIDE_SELL;
    else if (bShort) *pnSide = SIDE_SHORT;
}

// Codes other than 2 and 3 read as "Part". The buffer needs 5 bytes.
void FillConditionName(char* pszOut, int nCode) {
    if (pszOut) strcpy(pszOut, nCode == 2 ? "AON" : nCode == 3 ? "DNR" : "Part");
}

// Answers 0 for a null text, 1 when one of the market names occurs anywhere in it, and 2 for the
// rest, an empty text included. The search is case-sensitive, and "Day+ Mkt" needs its own entry
// because it does not contain "Day Mkt".
int GetOrderPriceKind(const char* pszOrderType) {
    if (!pszOrderType) return 0;
    static const char* const kMarket[] = {"MOO", "Day Mkt", "MOC", "PreOpen-Cross-Mkt", "Day+ Mkt",
                                          "Hunt-Mkt", "MPM-Mkt", "EOD-Cross-Mkt"};
    for (const char* p : kMarket)
        if (strstr(pszOrderType, p)) return 1;
    return 2;
}

// Code 255 has its own text, "UNK"; other codes outside 1 to 8 give an empty text, never null.
const char* CurrencyCodeName(int nCode) {
    static const char* const kNames[] = {"", "USD", "CAD", "EUR", "JPY", "GBP", "CHF", "AUD", "HKD"};
    if (nCode >= 1 && nCode <= 8) return kNames[nCode];
    return nCode == 255 ? "UNK" : "";
}

const char* InstrumentKindText(int nKind, const char* pszSymbol) {
    static const char* const kNames[] = {"", "Equity", "Option", "Future", "FUT SPD", "OPT SPD", "OPT FUT"};
    // A known kind wins over the symbol. The trailing "#" is looked at only when the kind is
    // outside 1 to 6, and a lone "#" does not count.
    if (nKind >= 1 && nKind <= 6) return kNames[nKind];
    size_t n = pszSymbol ? strlen(pszSymbol) : 0;
    return n >= 2 && pszSymbol[n - 1] == '#' ? "Option" : "";
}

// False means a null buffer or a negative index, with nothing written. An index that has no record
// still answers true with an empty text, so callers must not take true as "kind known". The buffer
// needs 8 bytes for "FUT SPD".
bool InstrumentKindName(char* pszOut, int nSymbolIndex) {
    if (!pszOut || nSymbolIndex < 0) return false;
    if (!IsSymbolIndex(nSymbolIndex) || !QExt) {
        pszOut[0] = 0;
        return true;
    }
    strcpy(pszOut, InstrumentKindText(QExt[nSymbolIndex].eProductType, QBuf[nSymbolIndex].szSymbol));
    return true;
}

// Returns the index it used, so a caller that passed 0 or less learns the subscribed index; -1
// means no record was found. pszOut needs 4 bytes and is emptied before the other checks, so it
// holds a text on failure too.
int GetSymbolCurrency(const char* pszSymbol, char* pszOut, int nSymbolIndex) {
    if (!pszOut) return -1;
    pszOut[0] = 0;
    if (!pszSymbol || !*pszSymbol) return -1;
    // Index 0 counts as "not known" here, like a negative one, and leads to a subscription under a
    // copy of at most 31 characters.
    if (nSymbolIndex < 1) {
        char sz[32];
        lstrcpynA(sz, pszSymbol, sizeof sz);
        nSymbolIndex = SubscribeSymbol(sz);
    }
    // An index outside the symbol table names no quote record.
    if (!IsSymbolIndex(nSymbolIndex)) return -1;
    // The quote record keeps the currency as a number text ("%03d") in 4 bytes.
    char szCode[sizeof QBuf[0].szMarketCode + 1];
    // The local array is one byte longer than the field, so the text is terminated even when the
    // field's bytes are all in use.
    memcpy(szCode, QBuf[nSymbolIndex].szMarketCode, sizeof QBuf[0].szMarketCode);
    szCode[sizeof szCode - 1] = 0;
    // "002" becomes 2 and then "CAD". The limit of 4 is a three-letter code and its terminator.
    lstrcpynA(pszOut, szCode[0] ? CurrencyCodeName(atoi(szCode)) : "", 4);
    return nSymbolIndex;
}

// Cuts an option symbol down to its leading part: "ABC12.50XY" loses its last two characters, then
// everything from two characters before the dot, leaving "ABC". pszOut must hold 96 bytes; the
// longest caption is 29 + 2 + 60 + 1 = 92 characters. Without a description the caption ends in a
// space.
void FormatOptionCaptionText(char* pszOut, const char* pszSymbol, const char* pszDescription) {
    char sz[32];
    lstrcpynA(sz, pszSymbol ? pszSymbol : "", sizeof sz);
    size_t n = strlen(sz);
    sz[n >= 2 ? n - 2 : 0] = 0;
    // With fewer than two characters before the dot the whole name is dropped, since stepping back
    // two would leave the buffer.
    if (char* pDot = strchr(sz, '.')) *(pDot - sz >= 2 ? pDot - 2 : sz) = 0;
    if (pszDescription && *pszDescription) snprintf(pszOut, 96, "%s (%.60s)", sz, pszDescription);
    else snprintf(pszOut, 96, "%s ", sz);
}

// An index outside the symbol table still answers true and yields a caption of one space; false
// means nothing was written.
bool FormatOptionCaption(char* pszOut, int nSymbolIndex, bool bWithDescription) {
    if (!pszOut || nSymbolIndex < 0) return false;
    if (!IsSymbolIndex(nSymbolIndex) || !QExt) {
        FormatOptionCaptionText(pszOut, "", nullptr);
        return true;
    }
    FormatOptionCaptionText(pszOut, QBuf[nSymbolIndex].szSymbol,
                            bWithDescription ? QExt[nSymbolIndex].szCompanyName : nullptr);
    return true;
}

// Reads the number behind "Strategy=" up to the next "|": "Strategy=2|X=1" gives "SPREAD %". A
// missing tag, a value that does not start with a number, or one outside 0 to 5 gives "UNKNOWN".
const char* SpreadKindText(const char* pszAlgoData) {
    static const char* const kNames[] = {"SPREAD", "RATIO", "SPREAD %", "INV SPREAD", "INV RATIO", "INV SPREAD %"};
    const char* p = pszAlgoData ? strstr(pszAlgoData, "Strategy=") : nullptr;
    if (!p) return "UNKNOWN";
    // 9 is the length of "Strategy=".
    p += 9;
    char sz[16];
    int n = 0;
    while (p[n] && p[n] != '|' && n < (int)sizeof sz - 1) sz[n] = p[n], ++n;
    sz[n] = 0;
    char* pEnd;
    long k = strtol(sz, &pEnd, 10);
    if (pEnd == sz || k < 0 || k > 5) return "UNKNOWN";
    return kNames[k];
}

// pszOut needs 13 bytes for "INV SPREAD %". A null order number gives "UNKNOWN" without asking the
// record store.
void SpreadKindName(char* pszOut, const char* pszOrderNo) {
    if (!pszOut) return;
    strcpy(pszOut, SpreadKindText(pszOrderNo ? g_Kdf.GetAlgoData(pszOrderNo) : nullptr));
}

// ---- tagged texts ----

namespace {

// Walks the items of a tagged text; calls pfn with each value whose name matches. Returns the
// "name and equals character present" answer of both readers.
template <typename Fn> int ForEachTag(const char* pszText, char cSep, const char* pszName, char cEq, Fn fn) {
    if (!pszText || !pszName) return 0;
    // The name and the equals character are looked for separately, anywhere in the text. With the
    // name A, the text "AB=5" therefore answers 1 although no item is called A and fn is never
    // called.
    int nPresent = strstr(pszText, pszName) && strchr(pszText, cEq) ? 1 : 0;
    if (!nPresent) return 0;
    // SplitToken is handed the same pointer on each turn and has to take its item out of that
    // text, so it works on a copy and the caller's text stays whole.
    char* pWork = static_cast<char*>(malloc(strlen(pszText) + 1));
    if (!pWork) return nPresent;
    strcpy(pWork, pszText);
    char szItem[256];
    while (SplitToken(pWork, szItem, cSep, sizeof szItem) == 0) {
        // The item is split at its first equals character, so the value of "A=1=2" is "1=2". Items
        // without one are passed over.
        char* pEq = strchr(szItem, cEq);
        if (!pEq) continue;
        *pEq = 0;
        // The name must match exactly here. fn ends the walk by returning false.
        if (strcmp(szItem, pszName) == 0 && !fn(pEq + 1)) break;
    }
    free(pWork);
    return nPresent;
}

} // namespace

// When no item matches, pszValue is not written even if the answer is 1, so callers should preset
// it. A value longer than cchValue - 1 characters is cut.
int GetTagValue(const char* pszText, char cSep, const char* pszName, char* pszValue, char cEq, int cchValue) {
    return ForEachTag(pszText, cSep, pszName, cEq, [&](const char* v) {
        if (pszValue && cchValue > 0) lstrcpynA(pszValue, v, cchValue);
        return false; // the first item only
    });
}

// Joins the matching values, each followed by "|": "A=1;B=2;A=3" read for A gives "1|3|". The text
// comes from the C heap and the caller must free it, also when it is empty; it is null only when
// the first allocation fails.
int GetAllTagValues(const char* pszText, char cSep, const char* pszName, char** ppszOut, char cEq) {
    if (ppszOut) *ppszOut = nullptr;
    size_t nLen = 0;
    char* pOut = static_cast<char*>(calloc(1, 1));
    int r = ForEachTag(pszText, cSep, pszName, cEq, [&](const char* v) {
        if (!pOut) return false;
        size_t n = strlen(v);
        // The result goes to a second pointer because a failed realloc leaves the old block valid;
        // the values gathered so far are then still handed out. The 2 extra bytes are the "|" and
        // the terminator.
        char* p = static_cast<char*>(realloc(pOut, nLen + n + 2));
        if (!p) return false;
        pOut = p;
        memcpy(pOut + nLen, v, n);
        pOut[nLen + n] = '|';
        pOut[nLen + n + 1] = 0;
        nLen += n + 1;
        return true;
    });
    if (ppszOut) *ppszOut = pOut;
    else free(pOut);
    return r;
}

// The copy starts at the name itself, not behind it: "X=1|File=a|B=2" with the name "File=" and
// the stop "|" gives "File=a". It ends at the stop character, at the end of the text or when the
// buffer is full.
int ExtractTagText(const char* pszText, char* pszOut, const char* pszName, char cStop, int cchOut) {
    if (pszOut && cchOut > 0) pszOut[0] = 0;
    const char* p = pszText && pszName ? strstr(pszText, pszName) : nullptr;
    if (!p || !pszOut || cchOut <= 0) return 0;
    int n = 0;
    while (p[n] && p[n] != cStop && n < cchOut - 1) pszOut[n] = p[n], ++n;
    pszOut[n] = 0;
    return 1;
}

// ---- prices by symbol ----

double AdjustPriceToTick(const char* pszSymbol, double dPrice, bool bUp) {
    // 0 means the symbol has no usable index or the tables are not there; it is not a price, so
    // callers have to test for it.
    int nIndex = pszSymbol && QBuf ? LookupSymbolIndex(pszSymbol, 0) : 0;
    if (nIndex <= 0 || !QExt) return 0;
    return TickStepForCode(QExt[nIndex].cTickRule, dPrice, bUp);
}

// The first matching branch decides: option kinds, then the quote type if asked for, then future
// kinds. Other records keep dDefault. A stored contract size goes before the multiplier passed in,
// with 0 meaning none stored.
double GetPriceMultiplier(int nIndex, double dDefault, double dOptionMultiplier, bool bCheckQuoteType,
                          double dQuoteTypeMultiplier, bool bUseStored) {
    if (!IsSymbolIndex(nIndex) || !QExt) return dDefault;
    const tdQExtRec& x = QExt[nIndex];
    double d = dDefault;
    int nKind = x.eProductType;
    if (nIndex > 0 && (nKind == PRODUCTTYPE_OPTION || nKind == PRODUCTTYPE_OPTIONSPREAD)) {
        d = x.nContractSize ? x.nContractSize : dOptionMultiplier;
    } else if (bCheckQuoteType && QBuf[nIndex].iType == 3) {
        // The quote record's type field: 3 marks a quote priced in another unit.
        d = x.nContractSize ? x.nContractSize : dQuoteTypeMultiplier;
    } else if (nKind == PRODUCTTYPE_FUTURE || nKind == PRODUCTTYPE_FUTURESPREAD || nKind == PRODUCTTYPE_OPTIONFUTURE) {
        // With dModel1 = 4 and dModel2 = 200 the ratio gives 50. A zero dModel1 would divide by
        // zero, so dDefault then stays.
        if (bUseStored) d = x.dModel3;
        else if (x.dModel1 != 0) d = x.dModel2 / x.dModel1;
    }
    // A zero multiplier would wipe out any amount it is applied to, so it gives way to dDefault.
    return d == 0 ? dDefault : d;
}

namespace {
// Shared by all PriceOfSymbol calls: 1 to 6 pick one price of the quote, and other values, such as
// the initial 0, go straight to the fallback chain.
int s_nPnLPriceKind = 0;
// When set, PriceOfSymbol replaces a picked price of 0 by the fallback price; otherwise it hands
// out the 0.
bool s_bPnLUseDefault = false;

// These kinds are priced at the middle of bid and ask by FallbackPriceOfSymbol. The index is not
// checked here, so the caller must have done it.
bool IsSpreadPricedKind(int nIndex) {
    int nKind = QExt ? QExt[nIndex].eProductType : 0;
    return nKind == PRODUCTTYPE_OPTION || nKind == PRODUCTTYPE_OPTIONSPREAD;
}

// The quote record's four fallback prices, in the order they are tried: the settlement price,
// the close kept at the day's close, the previous close, the simulated close.
float FallbackPrice(const tdQBufRec& q, int n) {
    switch (n) {
    case 1: return q.fSettlePrice;
    case 2: return q.fCloseCopy;
    case 3: return q.fPrev;
    default: return q.fSimClose;
    }
}

// Leaves out number 1, the settlement price, which FallbackPriceOfSymbol tries itself in just one
// of its branches. The last price is returned untested, so the result can be 0.
float LastFallbacks(const tdQBufRec& q) {
    if (FallbackPrice(q, 2) != 0) return FallbackPrice(q, 2);
    if (FallbackPrice(q, 3) != 0) return FallbackPrice(q, 3);
    return FallbackPrice(q, 4);
}
} // namespace

void SetPnLPricePreference(int nKind, bool bUseDefaultWhenZero) {
    s_nPnLPriceKind = nKind;
    s_bPnLUseDefault = bUseDefaultWhenZero;
}

int GetPnLPricePreference() { return s_nPnLPriceKind; }

// Zero means "no price" at each step, and the first nonzero one is taken. The session state picks
// the chain: state 0, or a nonzero nFlag in any state, begins with the settlement price and then
// uses the live quote; state 1 uses just the closing prices; other states begin with the record's
// own bid and ask or its regular last price.
float FallbackPriceOfSymbol(int nIndex, int nSide, int nFlag) {
    if (nIndex < 1 || !IsSymbolIndex(nIndex)) return 0;
    const tdQBufRec& q = QBuf[nIndex];
    int nState = g_SessionState.nState;
    if (nState == 0 || nFlag) {
        if (FallbackPrice(q, 1) != 0) return FallbackPrice(q, 1);
        // Option kinds take the middle, so 1.20 and 1.40 give 1.30. Other kinds take the bid for a
        // side of 0 or more and the ask for a negative one.
        float f = IsSpreadPricedKind(nIndex) ? (GetEffectiveBid(nIndex) + GetEffectiveAsk(nIndex)) * 0.5f
                  : nSide >= 0               ? GetEffectiveBid(nIndex)
                                             : GetEffectiveAsk(nIndex);
        if (f != 0) return f;
        if (q.fLast != 0) return q.fLast;
        return LastFallbacks(q);
    }
    if (nState == 1) return LastFallbacks(q);
    float f = IsSpreadPricedKind(nIndex) ? (q.fBid + q.fAsk) * 0.5f : q.fLastRegular;
    return f != 0 ? f : LastFallbacks(q);
}

// A negative index means "find it by symbol" and subscribes the symbol as a side effect. With an
// index of 0 or more pszSymbol is not read.
float PriceOfSymbol(const char* pszSymbol, int nIndex, int nSide, int nFlag) {
    if (nIndex < 0) {
        if (!pszSymbol || !*pszSymbol) return 0;
        char sz[32];
        lstrcpynA(sz, pszSymbol, sizeof sz);
        nIndex = SubscribeSymbol(sz);
        if (nIndex < 0) return 0;
    }
    if (!IsSymbolIndex(nIndex)) return 0;
    const tdQBufRec& q = QBuf[nIndex];
    float f;
    switch (s_nPnLPriceKind) {
    case 1: f = q.fLast; break;
    case 2: f = GetEffectiveBid(nIndex); break;
    case 3: f = GetEffectiveAsk(nIndex); break;
    case 4: f = (GetEffectiveBid(nIndex) + GetEffectiveAsk(nIndex)) * 0.5f; break;
    case 5: f = (g_SessionState.nState == 1 || g_SessionState.nState == 2) ? q.fLastRegular : q.fLast; break;
    // The sides are the other way round from FallbackPriceOfSymbol: the ask for 0 or more, the bid
    // below.
    case 6: f = nSide >= 0 ? GetEffectiveAsk(nIndex) : GetEffectiveBid(nIndex); break;
    default: return FallbackPriceOfSymbol(nIndex, nSide, nFlag);
    }
    if (f == 0 && s_bPnLUseDefault) f = FallbackPriceOfSymbol(nIndex, nSide, nFlag);
    return f;
}

// ---- record store, routes and accounts ----

namespace {

// The order record's pair and complex marks.
unsigned OrderFlagWord(const KDF_ORDER_REC& rec) { return rec.bPairMarks; }

// A null pszCountText keeps a failed count out of the log; a failed record read is logged in any
// case. False can therefore mean "flag not set", "no such order" or "store failure".
bool OrderIndexHasFlag(int nIndex, unsigned uFlag, const char* pszCountText) {
    int nCount = g_Kdf.GetOrderCount();
    if (nCount < 0) {
        if (pszCountText) KdfLog(__LINE__, pszCountText, nCount);
        return false;
    }
    // Accepted positions run from 1 to nCount - 1.
    if (nIndex < 1 || nIndex >= nCount) return false;
    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    int r = g_Kdf.GetOrderRec(nIndex, &rec);
    if (r < 0) {
        KdfLog(__LINE__, "KDF_ORDER_REC ERROR*** ", r);
        return false;
    }
    return (OrderFlagWord(rec) & uFlag) != 0;
}

// Turns the order number into the store's id, then tests the same flag word as OrderIndexHasFlag.
// pszFindText adds a second log line when the id is not found.
bool OrderNoHasFlag(const char* pszOrderNo, unsigned uFlag, const char* pszFindText) {
    if (!pszOrderNo || !*pszOrderNo) return false;
    int nId = g_Kdf.FindOrderId(pszOrderNo);
    if (nId < 0) {
        KdfLog(__LINE__, "OrderID ERROR*** ", nId);
        if (pszFindText) KdfLog(__LINE__, pszFindText, nId);
        return false;
    }
    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    int r = g_Kdf.GetOrderRec(nId, &rec);
    if (r < 0) {
        KdfLog(__LINE__, "KDF_ORDER_REC ERROR*** ", r);
        return false;
    }
    return (OrderFlagWord(rec) & uFlag) != 0;
}

} // namespace

// In the mark word the value 2 is the pairs mark and 4 the delta-hedge mark.
bool IsPairsOrderIndex(int n) { return OrderIndexHasFlag(n, 2, "IsPairsOrder getting order count."); }
bool IsPairsOrder(const char* psz) { return OrderNoHasFlag(psz, 2, nullptr); }
bool IsDeltaHedgedOrderIndex(int n) { return OrderIndexHasFlag(n, 4, nullptr); }
bool IsDeltaHedgedOrder(const char* psz) { return OrderNoHasFlag(psz, 4, "IsDeltaHedgedOrder looking for orderid."); }

// Just the store's return code counts; the entry read into the static buffer is not used.
bool RouteExists(int nAccountId) {
    static unsigned char s_abEntry[KDF_ROUTE_ENTRY_BYTES];
    int r = g_Kdf.GetRoute(nAccountId, s_abEntry, 0);
    if (r >= 0) return true;
    KdfLog(__LINE__, "Kdf.GetRoute failed", r);
    return false;
}

namespace {

// Byte 3645 bit 0 of the route entry is bit 8 of its flag word (byte 3644 is the low byte).
const int32_t kRouteFlagByte3645Bit0 = 0x100;

// The comparison is case-sensitive, and pszAccount must not be null.
bool IsLoginAccountName(const char* pszAccount) { return strcmp(pszAccount, GetLoginAccount()) == 0; }

// Walks the accounts the login may trade, in the order the list shows them: the account table's
// active entries with their trading bit, then the login account when it is not among them.
template <typename Fn> int ForEachLoginAccount(Fn fn) {
    const char* pszLogin = GetLoginAccount();
    // Without the several-accounts right the account table is not consulted: the walk gives the
    // login account, or nothing when its name is empty.
    if (!LoginMayTradeSeveralAccounts()) {
        if (!pszLogin[0]) return 0;
        fn(pszLogin);
        return 1;
    }
    int nCount = 0;
    bool bLoginSeen = false;
    // If either host callback is missing the table counts as empty, and the login account is still
    // given at the end.
    int nEntries = g_Host.pfnAccountCount && g_Host.pfnAccountEntry ? g_Host.pfnAccountCount() : 0;
    for (int i = 0; i < nEntries; ++i) {
        const char* pszName = nullptr;
        unsigned char bActive = 0, bFlags = 0;
        if (!g_Host.pfnAccountEntry(i, &pszName, &bActive, &bFlags)) break;
        if (!pszName || !bActive || !(bFlags & 1)) continue;
        // Set after the filter above, so a login account whose table entry is inactive or lacks
        // the trading bit is still added after the loop.
        if (IsLoginAccountName(pszName)) bLoginSeen = true;
        fn(pszName);
        ++nCount;
    }
    if (!bLoginSeen && pszLogin[0]) {
        fn(pszLogin);
        ++nCount;
    }
    return nCount;
}

} // namespace

// A null or empty account, or the login's own, is answered from the login's route table; another
// account's route is fetched into the static entry, which the next such call overwrites. An
// unknown route gives false.
bool TestAccountRouteFlag0(const char* pszRoute, const char* pszAccount) {
    if (!pszRoute) return false;
    if (pszAccount && *pszAccount && !IsLoginAccountName(pszAccount)) {
        static tdRouteEntry s_e; // 4,292 bytes: kept off the stack
        if (!GetAccountRoute(&s_e, pszRoute, pszAccount, nullptr)) return false;
        return (s_e.nFlags & kRouteFlagByte3645Bit0) != 0;
    }
    int i = FindRoute(pszRoute, nullptr);
    return i >= 0 && (g_aRoutes[i].nFlags & kRouteFlagByte3645Bit0) != 0;
}

bool TestAccountRouteFlag1(const char* pszRoute) {
    int i = pszRoute ? FindRoute(pszRoute, nullptr) : -1;
    return i >= 0 && (g_aRoutes[i].nFlags & ROUTE_FLAG_2) != 0;
}

bool LoginMayTradeSeveralAccounts() { return (g_uLoginKeptBits & 0x10000000u) != 0; }

// The total leaves out separators and the terminator. To hold the full list, an initially empty
// buffer for AppendLoginAccounts needs total + count + 1 bytes: "AB" and "CDE" make "AB,CDE,",
// which is 5 + 2 + 1 = 8.
int CountLoginAccounts(int* pnTotalLength) {
    int nTotal = 0;
    int nCount = ForEachLoginAccount([&](const char* psz) { nTotal += (int)strlen(psz); });
    if (pnTotalLength) *pnTotalLength = nTotal;
    return nCount;
}

// Adds behind the text already in the buffer, so pszText must be initialised. Returns the length
// of the whole text, not of the added part.
int AppendLoginAccounts(char* pszText, char cSeparator, int cchText) {
    if (!pszText || cchText <= 0) return 0;
    size_t n = strnlen(pszText, (size_t)cchText);
    if (n >= (size_t)cchText) return (int)n; // not a text within its buffer: left as it is
    ForEachLoginAccount([&](const char* psz) {
        size_t k = strlen(psz);
        // A name that does not fit with its separator and terminator is left out whole, and a
        // shorter one after it may still be added.
        if (n + k + 1 >= (size_t)cchText) return;
        memcpy(pszText + n, psz, k);
        pszText[n + k] = cSeparator;
        n += k + 1;
        pszText[n] = 0;
    });
    return (int)n;
}

int FormatDlxReport(char* pszOut, int cch, const char* pszName, const char* pszDomain, const char* pszAccount,
                    const char* pszUser, long nBuildNumber) {
    int n = snprintf(pszOut, cch, "ErrorText=FRONT END DLX FILE NOT FOUND|File=%s|Domain=%s|Account=%s|User=%s|Version=%ld",
                     pszName ? pszName : "", pszDomain ? pszDomain : "", pszAccount ? pszAccount : "",
                     pszUser ? pszUser : "", nBuildNumber);
    // snprintf answers the length the full text would have had. For a buffer of 600 and a text of
    // 640 characters this returns 599, the length really stored.
    return n < 0 ? 0 : n >= cch ? cch - 1 : n;
}

// The file is looked for under the process's current directory, so the answer changes if that
// directory does. A file that exists but cannot be opened for reading counts as absent.
bool CheckDlxFile(const char* pszName, bool bReport, long nBuildNumber) {
    if (!pszName) return false;
    char szDir[MAX_PATH] = "", szPath[MAX_PATH + 300];
    GetCurrentDirectoryA(sizeof szDir, szDir);
    snprintf(szPath, sizeof szPath, "%s\\downloads\\%s", szDir, pszName);
    FILE* f = fopen(szPath, "rb");
    if (f) {
        fclose(f);
        return true;
    }
    if (bReport) {
        char sz[600];
        int n = FormatDlxReport(sz, sizeof sz, pszName, GetLoginDomain(), GetLoginAccount(), GetLoginUser(),
                                nBuildNumber);
        // The report goes to the account's own trading slot when its record can be read and names
        // a positive one; otherwise CON_CLS stays.
        int nAccount = g_Kdf.FindAccountId(GetLoginAccount());
        int nSlot = CON_CLS;
        if (nAccount >= 0) {
            KDF_ACCOUNT_REC rec;
            memset(&rec, 0, sizeof rec);
            if (g_Kdf.GetAccountRec(nAccount, &rec) >= 0 && rec.nTradingSlot > 0) nSlot = rec.nTradingSlot;
        }
        SendConPortMsg(1004, n, sz, nSlot);
    }
    return false;
}

// ---- tables ----

void* GetDlgItemTable(HWND hDlg, int nItem) {
    // The table control keeps its object pointer in the window's extra bytes at offset 0, so nItem
    // must name a table control; a missing item gives null.
    HWND h = GetDlgItem(hDlg, nItem);
    return h ? reinterpret_cast<void*>(GetWindowLongPtrA(h, 0)) : nullptr;
}

// Translates saved flag bits to the table's bits and drops those without a pair: 0x0044 gives
// 0x0200 | 0x0001 = 0x0201. The result is built apart from u because some values stand on both
// sides; changed in place, 0x4000 could become 0x0040 and then 0x0001.
unsigned ConvertLayoutColumnFlags(unsigned u) {
    static const unsigned kMap[][2] = {{0x0004, 0x0200}, {0x0008, 0x0400}, {0x0020, 0x1000}, {0x0040, 0x0001},
                                       {0x0080, 0x0002}, {0x2000, 0x8000}, {0x4000, 0x0040}, {0x8000, 0x0080}};
    unsigned r = 0;
    for (const auto& m : kMap)
        if (u & m[0]) r |= m[1];
    return r;
}
