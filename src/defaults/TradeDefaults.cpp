// The trade defaults record: its arrays, copies and look-ups by key and name.
#include "defaults/TradeDefaults.h"

#include <stdlib.h>
#include <string.h>

#include "toolkit/EventLog.h"

TradeDefaults Level2TradeDefaults;
TradeDefaults StartupTradeDefaults;
BYTE Level2WindowBlock[kLevel2WindowBlockBytes];
TradeDefaults& DefaultTradeDefaults = Level2TradeDefaults;
BYTE (&DefaultLevel2Settings)[kLevel2WindowBlockBytes] = Level2WindowBlock;

TradeDefaults::TradeDefaults() {
    pMarkets = nullptr;
    pExchanges = nullptr;
    TradeDefaultsInit(this);
}

TradeDefaults::~TradeDefaults() { TradeDefaultsFree(this); }

void TradeDefaultsInit(TradeDefaults* p) {
    if (!p) return;
    memset(&p->Flat, 0, sizeof p->Flat);
    p->Flat.uTag = kTradeDefaultsTag;
    p->nMarkets = p->nExchanges = 0;
    p->pMarkets = nullptr;
    p->pExchanges = nullptr;
}

void TradeDefaultsFree(TradeDefaults* p) {
    if (!p) return;
    free(p->pMarkets);
    free(p->pExchanges);
    p->pMarkets = nullptr;
    p->pExchanges = nullptr;
    p->nMarkets = p->nExchanges = 0;
}

void TradeDefaultsClear(TradeDefaults* p) {
    if (!p) return;
    memset(&p->Flat, 0, sizeof p->Flat);
    TradeDefaultsFree(p);
}

void TradeDefaultsClear() {
    TradeDefaultsClear(&Level2TradeDefaults);
    TradeDefaultsClear(&StartupTradeDefaults);
}

namespace {

// Resizes one array as both resizers do: the leading entries kept, new ones zero-filled.
template <typename T>
bool ResizeArray(T** pp, int32_t* pCount, int n, int nMax) {
    if (n < 0 || n > nMax) return false;
    if (n == 0) {
        free(*pp);
        *pp = nullptr;
        *pCount = 0;
        return true;
    }
    T* pNew = static_cast<T*>(calloc(static_cast<size_t>(n), sizeof(T)));
    if (!pNew) {
        if (!*pp) *pCount = 0;
        return false;
    }
    if (*pp) {
        int nKeep = *pCount < n ? *pCount : n;
        if (nKeep > 0) memcpy(pNew, *pp, sizeof(T) * static_cast<size_t>(nKeep));
        free(*pp);
    }
    *pp = pNew;
    *pCount = n;
    return true;
}

} // namespace

bool TdSetMarketCount(TradeDefaults* p, int n) {
    return p && ResizeArray(&p->pMarkets, &p->nMarkets, n, kTdMaxMarkets);
}

bool TdSetExchangeCount(TradeDefaults* p, int n) {
    return p && ResizeArray(&p->pExchanges, &p->nExchanges, n, kTdMaxExchanges);
}

bool TradeDefaultsCopy(TradeDefaults* pTo, const TradeDefaults* pFrom) {
    if (!pTo || !pFrom) return false;
    if (pTo == pFrom) return true;
    if (pFrom->Flat.nVersion >= 7 && pFrom->Flat.uTag != kTradeDefaultsTag) {
        LogEvent("Copy TradeDefaults data, input was corrupted");
        return false;
    }
    memcpy(&pTo->Flat, &pFrom->Flat, sizeof pTo->Flat);
    if (pFrom->Flat.nVersion <= 6) return true;
    if (pFrom->pMarkets && TdSetMarketCount(pTo, pFrom->nMarkets) && pTo->nMarkets > 0)
        memcpy(pTo->pMarkets, pFrom->pMarkets, sizeof(tdMarketDefaultsRec) * static_cast<size_t>(pTo->nMarkets));
    if (pFrom->pExchanges && TdSetExchangeCount(pTo, pFrom->nExchanges) && pTo->nExchanges > 0)
        memcpy(pTo->pExchanges, pFrom->pExchanges, sizeof(tdExchangeDefaultsRec) * static_cast<size_t>(pTo->nExchanges));
    return true;
}

void TradeDefaultsMove(TradeDefaults* pTo, TradeDefaults* pFrom) {
    if (!pTo || !pFrom || pTo == pFrom) return;
    TradeDefaultsFree(pTo);
    memcpy(static_cast<void*>(pTo), static_cast<const void*>(pFrom), sizeof *pTo);
    pFrom->pMarkets = nullptr;
    pFrom->pExchanges = nullptr;
    pFrom->nMarkets = pFrom->nExchanges = 0;
}

TradeDefaults* TradeDefaultsCopyNew(const TradeDefaults* pFrom) {
    TradeDefaults* p = new TradeDefaults;
    TradeDefaultsCopy(p, pFrom);
    return p;
}

TradeDefaults* TradeDefaultsAssign(TradeDefaults* pTo, const TradeDefaults* pFrom) {
    TradeDefaultsCopy(pTo, pFrom);
    return pTo;
}

void TradeDefaultsAssignFrom(TradeDefaults* pTo, const TradeDefaults* pFrom) {
    if (pFrom) TradeDefaultsCopy(pTo, pFrom);
}

int TradeDefaultsSize(const TradeDefaults* p) {
    if (!p) return 0;
    return static_cast<int>(kTdFlatBytes) + 80 * p->nMarkets + 272 * p->nExchanges;
}

int TdExchangeCount(const TradeDefaults* p) { return p ? p->nExchanges : 0; }

tdExchangeDefaultsRec* TdExchangeAt(const TradeDefaults* p, int i) {
    if (!p || !p->pExchanges || i < 0 || i >= p->nExchanges) return nullptr;
    return &p->pExchanges[i];
}

uint32_t TdExchangeKey(const tdExchangeDefaultsRec* e) {
    uint32_t u;
    memcpy(&u, e, 4);
    return u;
}

void TdSetExchangeKey(tdExchangeDefaultsRec* e, uint32_t uKey) { memcpy(e, &uKey, 4); }

tdExchangeDefaultsRec* FindExchangeByKey(const TradeDefaults* p, uint32_t uKey) {
    for (int i = 0; p && p->pExchanges && i < p->nExchanges; ++i)
        if (TdExchangeKey(&p->pExchanges[i]) == uKey) return &p->pExchanges[i];
    return nullptr;
}

tdExchangeDefaultsRec* FindExchangeDefaults(const TradeDefaults* p, int nExchange, char cRegion, char cListing) {
    if (cRegion == ' ') cRegion = 0;
    uint32_t uKey = static_cast<uint32_t>(nExchange);
    if (cRegion || cListing)
        uKey = (uKey & 0xFFFF) | static_cast<uint32_t>(static_cast<uint8_t>(cRegion)) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(cListing)) << 24;
    return FindExchangeByKey(p, uKey);
}

int FindMarketByName(const TradeDefaults* p, const char* pszName) {
    for (int i = 0; p && pszName && p->pMarkets && i < p->nMarkets; ++i)
        if (strncmp(p->pMarkets[i].MarketName, pszName, sizeof p->pMarkets[i].MarketName) == 0 &&
            strlen(pszName) < sizeof p->pMarkets[i].MarketName)
            return i;
    return -1;
}

const char* TdProfileName(const TradeDefaults* p) { return p ? p->Flat.szProfileName : ""; }

void TdSetProfileName(TradeDefaults* p, const char* pszName) {
    if (!p) return;
    lstrcpynA(p->Flat.szProfileName, pszName ? pszName : "", sizeof p->Flat.szProfileName);
}

void OrderQualifierInit(char* pszOut, int nCode) {
    if (!pszOut) return;
    strcpy(pszOut, nCode == 2 ? "AON" : nCode == 3 ? "DNR" : "Part");
}

int OrderQualifierKind(const char* pszText) {
    if (!pszText) return 1;
    if (strcmp(pszText, "AON") == 0) return 2;
    if (strcmp(pszText, "DNR") == 0) return 3;
    return 1;
}

