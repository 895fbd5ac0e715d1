// The trade defaults look-ups that order tickets and trading windows ask: an exchange's route,
// order type, account and options, a market's sizes and increments, the market of a symbol, and
// the display option bits. The fall-back values are behaviour the windows rely on.
// Dependency rule: as TradeDefaults.h, and the feed's symbol table (feed/Feed.h).
#ifndef KD_DEFAULTS_TDLOOKUPS_H
#define KD_DEFAULTS_TDLOOKUPS_H

#include "defaults/TradeDefaults.h"

// A symbol of at least two characters that ends in "#".
bool IsOptionSymbolText(const char* pszSymbol);

// ---- by exchange (id, region, listing), through FindExchangeDefaults ----
const char* GetExchangeRoute(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
const char* GetExchangeOrderType(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
const char* GetExchangeAfterHours(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
const char* GetExchangeExpiration(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
const char* GetExchangeSubRoute(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
const char* GetExchangeAHrsSubRoute(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
int GetExchangeRouteEnabled(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
int GetExchangeMarketIndex(const TradeDefaults* p, int nExchange, char cRegion, char cListing);

// ---- by an entry already found (null: the legacy NYSE fields, or none) ----
const char* ExchangeRoute(const TradeDefaults* p, const tdExchangeDefaultsRec* e);
const char* ExchangeOrderType(const TradeDefaults* p, const tdExchangeDefaultsRec* e);
const char* ExchangeAfterHours(const TradeDefaults* p, const tdExchangeDefaultsRec* e);
const char* ExchangeAccount(const TradeDefaults* p, const tdExchangeDefaultsRec* e);
bool ExchangeRouteEnabled(const TradeDefaults* p, const tdExchangeDefaultsRec* e);
bool ExchangeHasOrderType(const TradeDefaults* p, const tdExchangeDefaultsRec* e);
const char* ExchangeSelectiveRoutes(const tdExchangeDefaultsRec* e);
int ExchangeMarketIndex(const tdExchangeDefaultsRec* e);
int ExchangeVolTypeCode(const tdExchangeDefaultsRec* e);
bool IsSelectiveRoute(const tdExchangeDefaultsRec* e, const char* pszDestination);

// ---- by market index ----
int GetMarketDefaultSize(const TradeDefaults* p, int nMarket);
int GetMarketMaxSize(const TradeDefaults* p, int nMarket);
int GetMarketSizeIncrement(const TradeDefaults* p, int nMarket);
int GetMarketShowSize(const TradeDefaults* p, int nMarket);
double GetMarketPriceIncrement(const TradeDefaults* p, int nMarket);

// ---- by symbol (an exchange id of 0 takes the symbol's own from the symbol table) ----
int FindSymbolMarket(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing);
int SymbolDefaultSize(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing);
int SymbolMaxSize(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing);
int SymbolSizeIncrement(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing);
int SymbolShowSize(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing);
double SymbolFracIncrement(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing);
double SymbolPriceIncrement(const TradeDefaults* p, const char* pszSymbol, int nExchange, char cRegion, char cListing);
bool UsesOptionMinPriceInc(const TradeDefaults* p, const char* pszSymbol);

// ---- option bits ----
int TdShowNegativeSign(const TradeDefaults* p);
int TdHideNetPrice(const TradeDefaults* p);
int TdQuantityMode(const TradeDefaults* p);
int TdShowBidAskData(const TradeDefaults* p);
int TdSendLegsIndividually(const TradeDefaults* p);
int TdInverseTopOfBook(const TradeDefaults* p);
int TdAutoSpreadIdent(const TradeDefaults* p);
int TdHighlightNoBidAsk(const TradeDefaults* p);
int TdZeroForNoBidAsk(const TradeDefaults* p);
int TdUsesNbbo(const TradeDefaults* p);            // 1 for "NBBO", 0 for "Route Based"
inline int TdRouteBased(const TradeDefaults* p) { return !TdUsesNbbo(p); }
int TdSpinnerUseSign(const TradeDefaults* p);
int TdOptionWindowFlag(const TradeDefaults* p);

#endif
