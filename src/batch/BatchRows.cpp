// The batch order table's rows: coded lists, column rules, route rules and the row check.
// Everything here works on one BatchRow and the route table; the table control is BatchTable.cpp.
#include "batch/BatchOrder.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "links/LinkNeighbours.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "orders/TradeRecords.h"

// Holds the coded lists and the rules that decide what a batch row may contain and whether it is
// complete. Values are checked against a route entry, taken from the global route table or, for a
// row that trades in another account, from that account's routes. CheckBatchRow is the centre: it
// clears values the route does not offer, then lists what is missing in szInComplete, and an empty
// list means the row is complete. The other rules adjust single fields, fill new rows from the
// preferences and price a row for the summary.
const BatchCode kBatchActions[] = {{1, "Buy"}, {2, "Sell"}, {3, "Short"}, {4, "Buy Ask"}, {5, "Sell Bid"},
                                   {6, "Submit Bid"}, {7, "Submit Ask"}, {8, "Buy To Cover"}, {9, "Ignore"},
                                   {-1, nullptr}};
// Code 0 is a real entry here and in the account types, so the lists end at code -1 and not at 0.
const BatchCode kBatchPriceKinds[] = {{0, "Bid Price"}, {1, "Ask Price"}, {2, "Last Price"}, {3, "Cut Spread"},
                                      {4, "MKT Offset"}, {-1, nullptr}};
// Code and position part ways at the end: the codes jump from 31 to 34, so "MPM-Mkt" has code 34
// but zero-based position 31. Use BatchCodeName for codes and BatchCodeAt for positions.
const BatchCode kBatchOrderTypes[] = {
    {1, "LMT"}, {2, "MKT"}, {3, "LOO"}, {4, "LOC"}, {5, "MOO"}, {6, "MOC"}, {7, "Stop-Lmt"}, {8, "Stop-Mkt"},
    {9, "Trail-Stop"}, {10, "NDirect+"}, {11, "LMT-Book"}, {12, "LMT-INV"}, {13, "Peg-Mkt"}, {14, "Peg-Best"},
    {15, "Peg-Last"}, {16, "Peg-Mid"}, {17, "Peg-Prime"}, {18, "Disc-Lmt"}, {19, "XPress"}, {20, "Hunt-Lmt"},
    {21, "Hunt-Mkt"}, {22, "VWAP-Lmt"}, {23, "TWAP-Lmt"}, {24, "InLine-Lmt"}, {25, "EOD-Cross-Lmt"},
    {26, "EOD-Cross-Mkt"}, {27, "PreOpen-Cross-Mkt"}, {28, "E-Stop-Lmt"}, {29, "E-Stop-Mkt"}, {30, "E-Trail-Stop"},
    {31, "Peg-Win"}, {34, "MPM-Mkt"}, {35, "MPM-Lmt"}, {-1, nullptr}};
const BatchCode kBatchTimesInForce[] = {{1, "Day"}, {2, "Day+"}, {3, "IOC"}, {4, "Now"}, {5, "GTC"}, {6, "FOK"},
                                        {-1, nullptr}};
const BatchCode kBatchFills[] = {{1, "Part"}, {2, "AON"}, {-1, nullptr}};
// Order matters as well as code: the preference dialog cuts this list after two entries, so
// "Short" must stay third.
const BatchCode kBatchAccountTypes[] = {{1, "Cash"}, {0, "Margin"}, {3, "Short"}, {-1, nullptr}};

// Command ranges are half-open: the first Fill item (500) belongs to Fill alone.
const BatchColumnRule kBatchColumnRules[] = {
    {kBatchActions, BF_ACTION, 101, 200, -1},
    {kBatchPriceKinds, BF_PRICE, 201, 300, -1},
    {kBatchOrderTypes, BF_TYPE, 301, 400, -1},
    {kBatchTimesInForce, BF_TIF, 401, 500, -1},
    {kBatchFills, BF_FILL, 500, 600, -1},
    {kBatchAccountTypes, BF_ACCOUNT, 600, 700, -1},
    {nullptr, BF_ROUTE, 700, 800, -1},
    {nullptr, BF_SHORTLOCATE, 800, 900, 3},
    {nullptr, BF_CAM1, 900, 1000, 0},
    {nullptr, BF_CAM2, 1000, 1100, 1},
    {nullptr, BF_CAM3, 1100, 1200, 2},
    {nullptr, BF_ALGO, 0, 0, -1},
    {nullptr, BF_SYMBOL, 0, 0, -1},
    {nullptr, BF_MISSING, 0, 0, -1},
    {nullptr, 0, 0, 0, -1},
};

const char* BatchCodeName(const BatchCode* pList, int nCode)
{
    for (int i = 0; pList && pList[i].nCode != -1; ++i)
        if (pList[i].nCode == nCode) return pList[i].pszName;
    return nullptr;
}

// Takes a zero-based position, not a code: for kBatchAccountTypes, position 0 is "Cash" while code
// 0 is "Margin". A position outside the list gives null.
const char* BatchCodeAt(const BatchCode* pList, int nPosition)
{
    for (int i = 0; pList && pList[i].nCode != -1; ++i)
        if (i == nPosition) return pList[i].pszName;
    return nullptr;
}

// Rules with the range 0 to 0 have no commands and are passed over. Command 300 matches nothing,
// since prices end before it and order types start at 301. The scan stops at the rule with field
// id 0.
const BatchColumnRule* FindBatchColumnRuleByCommand(int nCommand)
{
    for (const BatchColumnRule* r = kBatchColumnRules; r->nFieldId; ++r)
        if (r->nFirstCommand < r->nLastCommand && nCommand >= r->nFirstCommand && nCommand < r->nLastCommand) return r;
    return nullptr;
}

namespace {

// The one list of types without a price: the row check and the edit rules both use it, so a
// row of any of them can be complete without a price.
const char* const kMarketLike[] = {"MKT", "MOO", "MOC", "Stop-Mkt", "Trail-Stop", "E-Stop-Mkt", "E-Trail-Stop",
                                   "EOD-Cross-Mkt", "PreOpen-Cross-Mkt", "Hunt-Mkt", "MPM-Mkt", nullptr};
// Types that take a stop price. The list overlaps kMarketLike: "Stop-Mkt" is in both, so such a
// row has a stop price but no limit price.
const char* const kStopLike[] = {"Stop-Lmt", "Disc-Lmt", "Stop-Mkt", "Trail-Stop", "E-Stop-Mkt", "E-Stop-Lmt",
                                 "E-Trail-Stop", "Peg-Win", nullptr};

bool InList(const char* const* pp, const char* psz)
{
    if (!psz || !*psz) return false;
    for (; *pp; ++pp)
        if (strcmp(*pp, psz) == 0) return true;
    return false;
}

// Route files spell their lists in either case ("DAY"); the cells hold the coded lists' names
// ("Day"), so names compare without regard to case.
// nTypePosition: the order type's position in the route's list (-1 when the route does not list
// it, which RouteBit takes as position 0); kNoType when the row has no type.
const int kNoType = -1000;

// The first entry whose name matches decides the answer; its mask must have the bit of the row's
// order type. A later entry with the same name is never looked at.
bool InMaskedList(const char (*aszNames)[ROUTE_TEXT], const int32_t* anMasks, const char* pszValue, int nTypePosition)
{
    if (nTypePosition == kNoType) return false;   // no order type: no masked entry is allowed
    for (int i = 0; i < ROUTE_LIST_ITEMS && aszNames[i][0]; ++i)
        if (strcasecmp(aszNames[i], pszValue) == 0) return (anMasks[i] & (int32_t)RouteBit(nTypePosition)) != 0;
    return false;
}

int TypePosition(const tdRouteEntry& e, const char* pszType)
{
    if (!pszType || !*pszType) return -1;
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszOrderTypes[i][0]; ++i)
        if (strcasecmp(e.aszOrderTypes[i], pszType) == 0) return i;
    return -1;
}

// Whether the route's option codes for this order type position contain the id of cam list nList.
// A type the route does not list (-1) is read as position 0, but a row without a type is refused
// outright.
bool CamListAt(const tdRouteEntry& e, int nSubRoute, int nList)
{
    if (nSubRoute == kNoType) return false;
    if (nSubRoute < 0) nSubRoute = 0;
    if (nSubRoute >= 32 || nList < 0 || nList > 3) return false;
    int nId = BatchCamListId(nList);
    if (nId <= 0) return false;
    char sz[16];
    snprintf(sz, sizeof sz, "%d", nId);
    return strstr(RouteOptionCodes(e, nSubRoute), sz) != nullptr;
}

void Append(char* pszMissing, size_t cch, const char* pszName)
{
    // Whole names only: the field holds 31 characters, a name that would not fit is left out.
    size_t n = strlen(pszMissing), m = strlen(pszName);
    // Counts the name, its trailing space and the final zero. With a 32-byte field, "Symbol Shares
    // Type TIF Fill " fills 28 characters, so "Route" would need 34 and is dropped. The row still
    // counts as incomplete, because a name is dropped only when others are already there.
    if (n + m + 1 > cch - 1) {
        LogEvent("Batch row: missing text full, \"%s\" left out", pszName);
        return;
    }
    memcpy(pszMissing + n, pszName, m);
    pszMissing[n + m] = ' ';
    pszMissing[n + m + 1] = 0;
}

} // namespace

bool IsBatchMarketLikeType(const char* pszType) { return InList(kMarketLike, pszType); }
bool IsBatchStopLikeType(const char* pszType) { return InList(kStopLike, pszType); }

bool IsEntryValueAllowed(const tdRouteEntry& e, int nFieldId, const char* pszValue, const char* pszOrderType)
{
    // An empty value is refused for every field, even those that accept any text below.
    if (!pszValue || !*pszValue) return false;
    int nType = pszOrderType && *pszOrderType ? TypePosition(e, pszOrderType) : kNoType;
    switch (nFieldId) {
    case BF_ACCOUNT: case BF_ACTION: case BF_ROUTE: case BF_SHORTLOCATE: return true;
    case BF_TYPE: return TypePosition(e, pszValue) >= 0;
    case BF_TIF: return InMaskedList(e.aszExpirations, e.anExpirationMasks, pszValue, nType);
    case BF_FILL: return InMaskedList(e.aszVolumeTypes, e.anVolumeTypeMasks, pszValue, nType);
    // The subtraction turns the field id into list number 0, 1 or 2, so the three BF_CAM ids must
    // stay consecutive.
    case BF_CAM1: case BF_CAM2: case BF_CAM3: return CamListAt(e, nType, nFieldId - BF_CAM1);
    default: return false;
    }
}

bool IsRouteValueAllowed(const char* pszRoute, int nFieldId, const char* pszValue, const char* pszOrderType)
{
    if (!pszRoute || !*pszRoute || !pszValue || !*pszValue) return false;
    int nRoute = FindRoute(pszRoute, nullptr);
    if (nRoute < 0) return false;
    return IsEntryValueAllowed(g_aRoutes[nRoute], nFieldId, pszValue, pszOrderType);
}

bool RouteHasCamList(int nSubRoute, int nRoute, int nList)
{
    if (nRoute < 0 || nRoute >= MAX_ROUTES) return false;
    return CamListAt(g_aRoutes[nRoute], nSubRoute, nList);
}

bool IsRouteOffered(const tdRouteEntry& e) { return e.szName[0] && !RouteNotListed(e); }

// Joins the names of the offered routes with tabs, in table order. The list ends before the first
// name that does not fit, so it never holds part of a name.
void BuildOfferedRoutes(char* pszOut, int cchOut)
{
    if (!pszOut || cchOut <= 0) return;
    pszOut[0] = 0;
    size_t n = 0;
    for (int i = 0; i < MAX_ROUTES; ++i) {
        const tdRouteEntry& e = g_aRoutes[i];
        if (!IsRouteOffered(e)) continue;
        size_t m = strlen(e.szName);
        // The 2 covers a tab and the final zero. With room for 8 bytes, "ARCA" needs 6 and goes
        // in; a second name of four letters would need 10 and ends the loop.
        if (n + m + 2 > (size_t)cchOut) break;
        if (n) pszOut[n++] = '\t';
        memcpy(pszOut + n, e.szName, m + 1);
        n += m;
    }
}

// True only when the row names an account, the login may trade several, and the named one is not
// the login's own. A single space counts as no account.
bool RowUsesTradeInAccount(const BatchRow& r)
{
    if (!r.szTradeInAcct[0] || strcmp(r.szTradeInAcct, " ") == 0) return false;
    if (!LoginMayTradeSeveralAccounts()) return false;
    return strcmp(r.szTradeInAcct, GetLoginAccount()) != 0;
}

bool IsBatchAlgoRoute(const char* pszRoute, const char* pszTradeIn)
{
    if (pszTradeIn && *pszTradeIn && strcmp(pszTradeIn, GetLoginAccount()) != 0) {
        // This buffer is separate from the one in CheckBatchRow, whose route pointer must stay
        // valid across this call.
        static tdRouteEntry s_e;
        return GetAccountRoute(&s_e, pszRoute, pszTradeIn, nullptr) && (s_e.nFlags & ROUTE_FLAG_2) != 0;
    }
    return TestAccountRouteFlag1(pszRoute);
}

bool IsBatchDeskRoute(const char* pszRoute, const char* pszTradeIn) { return TestAccountRouteFlag0(pszRoute, pszTradeIn); }

// "N/A" marks the cell as not applicable. Switching to a stop type clears only that mark and keeps
// a typed price; switching away overwrites whatever was there.
void ApplyStopPriceRule(BatchRow* p)
{
    if (IsBatchStopLikeType(p->szType)) {
        if (strcmp(p->szStopPrice, "N/A") == 0) p->szStopPrice[0] = 0;
    } else {
        PutBatchText(p->szStopPrice, "N/A");
    }
}

// A route with no reserve mask gets "N/A"; otherwise just the mark is removed and a typed amount
// stays.
void ApplyReserveRule(BatchRow* p, const tdRouteEntry& e)
{
    if (RouteReserveMask(e) == 0) PutBatchText(p->szReserveAmt, "N/A");
    else if (strcmp(p->szReserveAmt, "N/A") == 0) p->szReserveAmt[0] = 0;
}

void NormalizeBatchRow(BatchRow* p)
{
    if (strcmp(p->szAction, "Ignore") == 0) return;
    if (IsBatchMarketLikeType(p->szType)) p->szPrice[0] = 0;
    if (!strcmp(p->szAction, "Buy Ask") || !strcmp(p->szAction, "Sell Bid") || !strcmp(p->szAction, "Submit Bid") ||
        !strcmp(p->szAction, "Submit Ask")) {
        // These actions take their price from the quote, so the type becomes a limit with no typed
        // price. This must come before ApplyStopPriceRule, which then sees "LMT" and sets the stop
        // price to "N/A".
        PutBatchText(p->szType, "LMT");
        p->szPrice[0] = 0;
    }
    ApplyStopPriceRule(p);
    ApplyRowReserveRule(p);
}

// Looks for the route in the same place as CheckBatchRow does. When it is not found, the reserve
// cell is left as it is.
void ApplyRowReserveRule(BatchRow* p)
{
    static tdRouteEntry s_e;
    if (RowUsesTradeInAccount(*p)) {
        if (GetAccountRoute(&s_e, p->szRoute, p->szTradeInAcct, nullptr)) ApplyReserveRule(p, s_e);
    } else {
        int n = FindRoute(p->szRoute, nullptr);
        if (n >= 0) ApplyReserveRule(p, g_aRoutes[n]);
    }
}

// Returns true for a complete row, but also edits it: values the route does not offer are cleared
// and szInComplete is rebuilt. A caller working on a copy must write the row back to keep these
// changes.
bool CheckBatchRow(BatchRow* p, bool bSendCheck)
{
    // Nothing is ready to send while a saved desktop is being restored.
    if (bSendCheck && g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout()) return false;
    p->szInComplete[0] = 0;
    static tdRouteEntry s_trade;
    // Stays null when the route is unknown, which further down clears the route name and reports
    // "Route" as missing.
    const tdRouteEntry* pe = nullptr;
    bool bTradeIn = RowUsesTradeInAccount(*p);
    if (bTradeIn) {
        if (GetAccountRoute(&s_trade, p->szRoute, p->szTradeInAcct, nullptr)) pe = &s_trade;
    } else {
        int n = p->szRoute[0] ? FindRoute(p->szRoute, nullptr) : -1;
        if (n >= 0) pe = &g_aRoutes[n];
    }
    const char* pszAcct = bTradeIn ? p->szTradeInAcct : nullptr;
    bool bAlgoOrDesk = pe && (IsBatchAlgoRoute(p->szRoute, pszAcct) || IsBatchDeskRoute(p->szRoute, pszAcct));
    if (bSendCheck) {
        // Extra order data without algo content is dropped when the route is neither algo nor
        // desk. The row owns this block; if p is a copy of a table row, it must be written back,
        // or the table keeps the freed pointer.
        if (!bAlgoOrDesk && p->AwayOrder && !(p->AwayOrder->dwFlags & ORDER_EXT_ALGO) && !p->AwayOrder->pszAlgoText) {
            free(p->AwayOrder);
            p->AwayOrder = nullptr;
        }
        p->OATS = nullptr;
    }
    // A trade-in row with valid parameters and a strategy counts as complete here, before any of
    // its values are checked or cleared.
    if (bTradeIn && bAlgoOrDesk && p->AwayOrder && (BatchExtState(p->AwayOrder) & 1) && p->szStrategy[0])
        return true;
    if (pe) {
        // The type comes first because the other checks depend on it. Once it is cleared, TIF,
        // Fill and the cam codes are refused as well, so a type the route lacks empties them all.
        if (TypePosition(*pe, p->szType) < 0) p->szType[0] = 0;
        if (!IsEntryValueAllowed(*pe, BF_TIF, p->szTif, p->szType)) p->szTif[0] = 0;
        if (!IsEntryValueAllowed(*pe, BF_FILL, p->szFill, p->szType)) p->szFill[0] = 0;
        if (!IsEntryValueAllowed(*pe, BF_CAM1, p->CamCode1, p->szType)) p->CamCode1[0] = 0;
        if (!IsEntryValueAllowed(*pe, BF_CAM2, p->CamCode2, p->szType)) p->CamCode2[0] = 0;
        if (!IsEntryValueAllowed(*pe, BF_CAM3, p->CamCode3, p->szType)) p->CamCode3[0] = 0;
    } else {
        p->CamCode1[0] = 0;
    }
    bool bMarketLike = IsBatchMarketLikeType(p->szType);
    if (bMarketLike) p->szPrice[0] = 0;
    const size_t cch = sizeof p->szInComplete;
    if (!p->szSymbol[0]) Append(p->szInComplete, cch, "Symbol");
    if (p->Shares == 0) Append(p->szInComplete, cch, "Shares");
    if (!p->szType[0]) Append(p->szInComplete, cch, "Type");
    if (!p->szTif[0]) Append(p->szInComplete, cch, "TIF");
    if (!p->szFill[0]) Append(p->szInComplete, cch, "Fill");
    // The action is searched for inside the fixed text, not the reverse: "Buy" is found and needs
    // a price, while "Buy Ask" is not found and takes its price from the quote.
    if (p->szSymbol[0] && !bMarketLike && !p->szPrice[0] && p->szAction[0] && strstr("Buy Sell Short", p->szAction))
        Append(p->szInComplete, cch, "Price");
    if (!pe) {
        p->szRoute[0] = 0;
        Append(p->szInComplete, cch, "Route");
        p->Vask[0] = 0;
        p->szStrategy[0] = 0;
    } else if (bAlgoOrDesk) {
        if (!p->Vask[0]) PutBatchText(p->Vask, "Click To Set");
        // An algo or desk row needs all three: the extra data, its valid bit and a strategy name.
        if (!p->AwayOrder || !(BatchExtState(p->AwayOrder) & 1) || !p->szStrategy[0])
            Append(p->szInComplete, cch, "ALGO Param");
    } else {
        p->Vask[0] = 0;
        if (!RouteStrategyLabel(*pe)[0]) p->szStrategy[0] = 0;
    }
    return p->szInComplete[0] == 0;
}

void InitBatchRow(BatchRow* p, bool bArca)
{
    // Overwrites every field, pointers included, so a row that still owns attachments must have
    // them freed before this.
    memset(p, 0, sizeof *p);
    p->Shares = 1000;
    PutBatchText(p->szStopPrice, "N/A");
    PutBatchText(p->ManualTicket, "Click to Set");
    if (bArca) PutBatchText(p->szRoute, "ARCA");
}

void ApplyPrefsToBatchRow(BatchRow* p, const BatchPrefs& prefs)
{
    // The preference bytes are the dialog's list positions: position n names the n-th entry.
    auto pick = [](const BatchCode* pList, int nPos, const char* pszDefault) {
        // Position 0 is "<None>" and gives the default, as does a position past the end. For the
        // fill, 2 gives "AON" and 0 gives "Part".
        const char* psz = nPos > 0 ? BatchCodeAt(pList, nPos - 1) : nullptr;
        return psz ? psz : pszDefault;
    };
    PutBatchText(p->szAction, pick(kBatchActions, prefs.bAction, "Buy"));
    PutBatchText(p->szType, pick(kBatchOrderTypes, prefs.bOrderType, "MKT"));
    PutBatchText(p->szTif, pick(kBatchTimesInForce, prefs.bTimeInForce, "Day"));
    PutBatchText(p->szFill, pick(kBatchFills, prefs.bFill, "Part"));
    const char* pszAcct = pick(kBatchAccountTypes, prefs.bAccount, "Margin");
    // The stored preference may not suit the account now logged in, so "Short" falls back to
    // "Margin" when shorting is not allowed.
    if (strcmp(pszAcct, "Short") == 0 && !AccountAllowsShort(GetLoginAccount())) pszAcct = "Margin";
    PutBatchText(p->szAccountType, pszAcct);
    if (prefs.szRoute[0]) {
        PutBatchText(p->szRoute, prefs.szRoute);
    } else {
        // Without a stored name, the position counts offered routes only. If entries 0, 2 and 5
        // are offered, position 3 picks entry 5. Position 0, or one beyond the last offered route,
        // gives the first offered one.
        int nWant = prefs.bRoute, nSeen = 0;
        const char* pszFirst = nullptr;
        for (int i = 0; i < MAX_ROUTES; ++i) {
            if (!IsRouteOffered(g_aRoutes[i])) continue;
            if (!pszFirst) pszFirst = g_aRoutes[i].szName;
            if (nWant > 0 && ++nSeen == nWant) {
                pszFirst = g_aRoutes[i].szName;
                break;
            }
        }
        if (pszFirst) PutBatchText(p->szRoute, pszFirst);
    }
    TrimSpaces(p->szSymbol);
}

// Tells which quote prices the action: 1 for the ask, -1 for the bid, 0 for neither. It is not the
// order's direction: "Submit Ask" gives 1 here, yet it is sent as a sell.
int BatchActionSide(const char* a)
{
    if (!strcmp(a, "Buy") || strstr(a, "Ask") || strstr(a, "Cover")) return 1;
    if (!strcmp(a, "Sell") || strstr(a, "Bid") || !strcmp(a, "Short")) return -1;
    return 0;
}

// A typed price comes first, then a nonzero close, and the quote last. 500 shares with price
// "10.25" give 5125 whatever the market shows. The sign of Shares carries into the result.
double BatchRowAmount(const BatchRow& r, double dBid, double dAsk, double dClose)
{
    if (r.szPrice[0]) return atof(r.szPrice) * r.Shares;
    if (dClose != 0) return dClose * r.Shares;
    const int nSide = BatchActionSide(r.szAction);
    return nSide > 0 ? dAsk * r.Shares : nSide < 0 ? dBid * r.Shares : 0;
}

void FormatBatchSummary(const BatchSummary& s, char* pszOut, int cchOut)
{
    snprintf(pszOut, (size_t)cchOut, "Issues:\t%d\tCost:\t$%5.2f\nShares: %d", s.nIssues, s.dCost, s.nShares);
}
