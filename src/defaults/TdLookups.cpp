/*
 * Answers questions about a TradeDefaults record: which route texts an exchange uses, which market
 * a symbol belongs to, and which sizes, price increments and display flags apply. Exchange
 * questions go through Find to an exchange entry and then read its field, some falling back to the
 * record's flat fields. Symbol questions go through FindSymbolMarket to a market index and then
 * read that market's entry, or a fixed default when the index is not valid. The record is taken as
 * const, and text answers are pointers rather than copies, so they must not outlive what they
 * point to.
 */
#include "defaults/TdLookups.h"

#include <string.h>

#include "feed/Feed.h"

namespace {

const tdExchangeDefaultsRec* Find(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    return FindExchangeDefaults(p, nExchange, cRegion, cListing);
}

// Guards the reads of pMarkets in this file: a null record, a missing array and an index outside 0
// to nMarkets - 1 all fail here.
bool ValidMarket(const TradeDefaults* p, int i) { return p && p->pMarkets && i >= 0 && i < p->nMarkets; }

// The symbol's own price increment. The symbol table does not carry a tick size yet, so no
// symbol has a known one and automatic increments take 0.01.
double SymbolTickSize(int /*nIndex*/) { return 0; }

// Index 2 needs at least three markets; with fewer, or without a record, the answer is 1. The
// result may still lie past the end, so it has to pass ValidMarket before it is used as an index.
int FuturesMarket(const TradeDefaults* p) { return p && p->nMarkets >= 3 ? 2 : 1; }

bool IsFuturesExchange(int nExchange) { return nExchange == 16 || nExchange == 19 || nExchange == 28; }

const tdMarketDefaultsRec* SymbolMarket(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion,
                                        char cListing) {
    // The index is checked again because FindSymbolMarket can return 0 or 1 without looking at
    // nMarkets. Null tells the callers to use their fixed defaults.
    int i = FindSymbolMarket(p, pszSymbol, nExchange, cRegion, cListing);
    return ValidMarket(p, i) ? &p->pMarkets[i] : nullptr;
}

int Bit(uint8_t b, int n) { return (b >> n) & 1; }

} // namespace

bool IsOptionSymbolText(const char* pszSymbol) {
    size_t n = pszSymbol ? strlen(pszSymbol) : 0;
    // A lone "#" is not an option symbol: at least one character must come before it.
    return n >= 2 && pszSymbol[n - 1] == '#';
}

const char* GetExchangeRoute(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    return ExchangeRoute(p, Find(p, nExchange, cRegion, cListing));
}
const char* GetExchangeOrderType(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    return ExchangeOrderType(p, Find(p, nExchange, cRegion, cListing));
}
const char* GetExchangeAfterHours(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    return ExchangeAfterHours(p, Find(p, nExchange, cRegion, cListing));
}
// Unlike the route, order type and after-hours texts, the expiration and both sub-routes have no
// flat fallback, so callers get null when the exchange has no entry.
const char* GetExchangeExpiration(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    const tdExchangeDefaultsRec* e = Find(p, nExchange, cRegion, cListing);
    return e ? e->Expiration : nullptr;
}
const char* GetExchangeSubRoute(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    const tdExchangeDefaultsRec* e = Find(p, nExchange, cRegion, cListing);
    return e ? e->SubRoute : nullptr;
}
const char* GetExchangeAHrsSubRoute(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    const tdExchangeDefaultsRec* e = Find(p, nExchange, cRegion, cListing);
    return e ? e->AHrsSubRoute : nullptr;
}
int GetExchangeRouteEnabled(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    return ExchangeRouteEnabled(p, Find(p, nExchange, cRegion, cListing)) ? 1 : 0;
}
int GetExchangeMarketIndex(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    const tdExchangeDefaultsRec* e = Find(p, nExchange, cRegion, cListing);
    // A valid index in the entry wins. Otherwise the exchange number decides, and that result is
    // not compared with nMarkets; the GetMarket readers return their constants if it is out of
    // range.
    if (e && ValidMarket(p, e->MarketIndex)) return e->MarketIndex;
    if (nExchange == 12) return 1;
    if (IsFuturesExchange(nExchange)) return FuturesMarket(p);
    return 0;
}

// An existing entry decides even when its text is empty; the flat field is read only when there is
// no entry. Null comes back when both the entry and the record are missing.
const char* ExchangeRoute(const TradeDefaults* p, const tdExchangeDefaultsRec* e) {
    return e ? e->Route : p ? p->Flat.Nyse.szRoute : nullptr;
}
const char* ExchangeOrderType(const TradeDefaults* p, const tdExchangeDefaultsRec* e) {
    return e ? e->Type : p ? p->Flat.Nyse.szSubRoute : nullptr;
}
const char* ExchangeAfterHours(const TradeDefaults* p, const tdExchangeDefaultsRec* e) {
    return e ? e->AfterHours : p ? p->Flat.szAfterHoursNyse : nullptr;
}
const char* ExchangeAccount(const TradeDefaults* p, const tdExchangeDefaultsRec* e) {
    return e ? e->Account : p ? p->Flat.aszType[3] : nullptr;
}
bool ExchangeRouteEnabled(const TradeDefaults* p, const tdExchangeDefaultsRec* e) {
    return e ? e->EnableRoute != 0 : p && p->Flat.Nyse.wEnableRoute != 0;
}
// The entry shows an order type by having text in Type, the flat fields by the separate
// wSubRouteUsed value.
bool ExchangeHasOrderType(const TradeDefaults* p, const tdExchangeDefaultsRec* e) {
    return e ? e->Type[0] != 0 : p && p->Flat.Nyse.wSubRouteUsed != 0;
}
const char* ExchangeSelectiveRoutes(const tdExchangeDefaultsRec* e) { return e ? e->SelectiveRoute : nullptr; }
// The -1 for a missing entry fails ValidMarket, so it can be passed on to the GetMarket readers.
int ExchangeMarketIndex(const tdExchangeDefaultsRec* e) { return e ? e->MarketIndex : -1; }
int ExchangeVolTypeCode(const tdExchangeDefaultsRec* e) { return e ? e->VolTypeCode : 0; }

// Matches whole names, case-sensitively, by searching for the destination with a comma on each
// side. In ",ABC,DEF," the name "DEF" is found but "DE" is not; the first and last names need
// their outer commas too.
bool IsSelectiveRoute(const tdExchangeDefaultsRec* e, const char* pszDestination) {
    if (!e || !pszDestination) return false;
    char szNeedle[24];
    char szHay[sizeof e->SelectiveRoute + 1];
    memcpy(szHay, e->SelectiveRoute, sizeof e->SelectiveRoute);
    // The extra byte ends the text even when the field is filled to its last character.
    szHay[sizeof e->SelectiveRoute] = 0;
    // Nineteen characters, two commas and the terminator make 22 bytes, which fit in szNeedle.
    if (strlen(pszDestination) > 19) return false;
    strcpy(szNeedle, ",");
    strcat(szNeedle, pszDestination);
    strcat(szNeedle, ",");
    return strstr(szHay, szNeedle) != nullptr;
}

int GetMarketDefaultSize(const TradeDefaults* p, int i) { return ValidMarket(p, i) ? p->pMarkets[i].SizeDefNum : 1; }
int GetMarketMaxSize(const TradeDefaults* p, int i) { return ValidMarket(p, i) ? p->pMarkets[i].SizeMaxNum : 1000; }
int GetMarketSizeIncrement(const TradeDefaults* p, int i) { return ValidMarket(p, i) ? p->pMarkets[i].SizeIncNum : 1; }
int GetMarketShowSize(const TradeDefaults* p, int i) { return ValidMarket(p, i) ? p->pMarkets[i].SizeShowNum : 0; }
double GetMarketPriceIncrement(const TradeDefaults* p, int i) {
    return ValidMarket(p, i) ? static_cast<double>(p->pMarkets[i].PriceDecNum) : 0.01;
}

// Picks the market in a fixed order: option symbols first, then the exchange entry's own index,
// then the exchange number. For example, exchange 16 without an entry gives 2 in a record with
// three markets and 1 in a record with two.
int FindSymbolMarket(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing) {
    bool bOption = IsOptionSymbolText(pszSymbol);
    if (pszSymbol && *pszSymbol) {
        if (bOption) return 1;
        // Exchange 0 means the caller does not know it, so the symbol's quote row supplies
        // exchange, region and listing together, replacing what was passed. If no row is found,
        // the search goes on with the caller's values.
        if (nExchange == 0) {
            int r = FindSymbol(pszSymbol, 0);
            if (r >= 2 && QBuf) {
                // FindSymbol's result is one higher than the row's index in QBuf.
                const tdQBufRec& q = QBuf[r - 1];
                nExchange = static_cast<signed char>(q.cExchange);
                cRegion = q.cRegion;
                cListing = q.ListingEx;
            }
        }
    } else if (nExchange == 0) {
        return 0;
    }
    const tdExchangeDefaultsRec* e = Find(p, nExchange, cRegion, cListing);
    if (e && ValidMarket(p, e->MarketIndex)) return e->MarketIndex;
    if (bOption) return 1;
    if (IsFuturesExchange(nExchange)) return FuturesMarket(p);
    return 0;
}

// The size readers share one pattern: resolve the market, read one number, or return the same
// constant as the matching GetMarket reader.
int SymbolDefaultSize(const TradeDefaults* p, const char* s, int x, char r, char l) {
    const tdMarketDefaultsRec* m = SymbolMarket(p, s, x, r, l);
    return m ? m->SizeDefNum : 1;
}
int SymbolMaxSize(const TradeDefaults* p, const char* s, int x, char r, char l) {
    const tdMarketDefaultsRec* m = SymbolMarket(p, s, x, r, l);
    return m ? m->SizeMaxNum : 1000;
}
int SymbolSizeIncrement(const TradeDefaults* p, const char* s, int x, char r, char l) {
    const tdMarketDefaultsRec* m = SymbolMarket(p, s, x, r, l);
    return m ? m->SizeIncNum : 1;
}
int SymbolShowSize(const TradeDefaults* p, const char* s, int x, char r, char l) {
    const tdMarketDefaultsRec* m = SymbolMarket(p, s, x, r, l);
    return m ? m->SizeShowNum : 0;
}

namespace {
double AutoIncrement(const char* pszSymbol) {
    int r = pszSymbol && *pszSymbol ? FindSymbol(pszSymbol, 0) : 0;
    if (r >= 2) {
        double d = SymbolTickSize(r - 1);
        // A tick size of 0 counts as unknown; returning it would give callers a zero price step.
        if (d > 0) return d;
    }
    return 0.01;
}
} // namespace

double SymbolFracIncrement(const TradeDefaults* p, const char* s, int x, char r, char l) {
    const tdMarketDefaultsRec* m = SymbolMarket(p, s, x, r, l);
    // 0.015625 is 1/64, used when no market can be resolved; the decimal reader below uses 0.01
    // instead.
    if (!m) return 0.015625;
    // AutoPriceInc overrides the stored number in both the fractional and the decimal reader, so
    // both then give the same step.
    return m->AutoPriceInc ? AutoIncrement(s) : static_cast<double>(m->PriceFracNum);
}
double SymbolPriceIncrement(const TradeDefaults* p, const char* s, int x, char r, char l) {
    const tdMarketDefaultsRec* m = SymbolMarket(p, s, x, r, l);
    if (!m) return 0.01;
    return m->AutoPriceInc ? AutoIncrement(s) : static_cast<double>(m->PriceDecNum);
}

bool UsesOptionMinPriceInc(const TradeDefaults* p, const char* pszSymbol) {
    // Market 1 is the index FindSymbolMarket returns for option symbols.
    return IsOptionSymbolText(pszSymbol) && ValidMarket(p, 1) && p->pMarkets[1].UseMinPriceInc != 0;
}

// The next eight readers each take one bit of bDisplayOptions, 0 to 7, and return 0 without a
// record. A value of 0x14 has bits 2 and 4 set, so only TdQuantityMode and TdSendLegsIndividually
// return 1.
int TdShowNegativeSign(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 0) : 0; }
int TdHideNetPrice(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 1) : 0; }
int TdQuantityMode(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 2) : 0; }
int TdShowBidAskData(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 3) : 0; }
int TdSendLegsIndividually(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 4) : 0; }
int TdInverseTopOfBook(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 5) : 0; }
int TdAutoSpreadIdent(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 6) : 0; }
int TdHighlightNoBidAsk(const TradeDefaults* p) { return p ? Bit(p->Flat.bDisplayOptions, 7) : 0; }
int TdZeroForNoBidAsk(const TradeDefaults* p) { return p ? Bit(p->Flat.bSpreadOptions, 0) : 0; }
// This bit is stored inverted: bSpreadOptions 0x04 gives 0 and 0x00 gives 1. A missing record
// therefore also gives 1, unlike the other flags.
int TdUsesNbbo(const TradeDefaults* p) { return p ? !Bit(p->Flat.bSpreadOptions, 2) : 1; }
int TdSpinnerUseSign(const TradeDefaults* p) { return p ? Bit(p->Flat.bSpreadOptions, 4) : 0; }
int TdOptionWindowFlag(const TradeDefaults* p) { return p ? Bit(p->Flat.bOptionFlags, 0) : 0; }
