// What the send path asks of the ticket's route: is it a facilitation route or a delta-adjusted
// equity hedge, how many legs one order may carry, the display quantity to send, and the
// algorithm parameter text of a route with sub-routes (message 536).
#include "TradePricePane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "SpreadRoutes.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradeStrategy.h"
#include "links/ContraAccounts.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "spindrel_ids.h"

namespace {

const char kTradeSupport[] = "There was an error placing this trade\nPlease contact Trade Support.";

// nLine is the caller's own line, passed as __LINE__, so the log shows where the call failed.
void LogKdf(int nLine, const char* pszText, int rc)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "TradeSettingProc", nLine, pszText, rc);
}

// The decimal form of a whole number of 0 or more, without leading zeros.
bool IsPlainCount(const std::string& s, long* pnValue)
{
    // The value is printed again and compared with the input. "007" reads as 7 and prints as "7",
    // so it is refused, as are "+5", "5 " and a number too large for a long, which strtol clamps.
    // *pnValue is written even when the result is false.
    char* pEnd = nullptr;
    const long n = strtol(s.c_str(), &pEnd, 10);
    char sz[24];
    snprintf(sz, sizeof sz, "%ld", n);
    *pnValue = n;
    return !s.empty() && s == sz;
}

} // namespace

// Asks the account's stored routes first, then the login's table g_aRoutes. A failed search leaves
// *pOut zeroed, so its name is empty.
bool SpreadRouteEntry(tdRouteEntry* pOut, const char* pszRoute, const char* pszAccount, const char* pszSubRoute)
{
    if (GetAccountRoute(pOut, pszRoute, pszAccount, pszSubRoute) && pOut->szName[0])
        return true;
    // The login account trades on the login's own route table when the store holds no copy.
    const char* pszLogin = GetLoginAccount() ? GetLoginAccount() : "";
    // Clears whatever the failed lookup may have left in the entry.
    memset(pOut, 0, sizeof *pOut);
    // The table belongs to the login, so another account gets no answer from it. A null or empty
    // account counts as the login's.
    if (!pszRoute || !*pszRoute || (pszAccount && *pszAccount && _stricmp(pszAccount, pszLogin) != 0))
        return false;
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        const tdRouteEntry& e = g_aRoutes[i];
        // A null sub-route takes the first entry of that route name. An empty string is stricter
        // and matches just an entry without a sub-route.
        if (strcmp(e.szName, pszRoute) == 0 && (!pszSubRoute || strcmp(e.szSubRoute, pszSubRoute) == 0)) {
            *pOut = e;
            return true;
        }
    }
    return false;
}

bool AccountHasHedgingRoute(int nAccountId, const char* pszSource, int nLine)
{
    // The static entry is overwritten by each read and shared between calls, so nothing may rely
    // on it after the function returns.
    static tdRouteEntry s_Entry; // 4,292 bytes: kept off the stack
    int i = 0;
    for (; i < MAX_ROUTES; ++i) {
        const int rc = g_Kdf.GetRoute(nAccountId, &s_Entry, i);
        // A negative code ends the walk and is logged, even when routes were read before it.
        if (rc < 0) {
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", pszSource, nLine, "Kdf.GetRoute failed", rc);
            break;
        }
        if (IsHedgingRoute(s_Entry))
            return true;
    }
    // The login's table is asked just when not even route 0 could be read and the account is the
    // login's own. After two readable routes without a hedge, i is 2 and the answer is false.
    if (i > 0 || nAccountId != g_Kdf.GetAccountId(GetLoginAccount() ? GetLoginAccount() : "", nullptr, false))
        return false;
    for (int k = 0; k < MAX_ROUTES && g_aRoutes[k].szName[0]; ++k)
        if (IsHedgingRoute(g_aRoutes[k]))
            return true;
    return false;
}

bool IsFacilitationRouteEntry(const tdRouteEntry& e) { return (RouteFlagByte(e) & SPREAD_ROUTE_FACILITATION) != 0; }
// Either sign is enough: the flag bit, or a sub-route named in the entry itself.
bool RouteHasSubRoutes(const tdRouteEntry& e) { return (RouteFlagByte(e) & SPREAD_ROUTE_SUBROUTES) || e.szSubRoute[0]; }
// 0 stands for no limit, and a negative number is turned into 0 as well. RouteLegsAllowed depends
// on this.
int RouteMaxLegs(const tdRouteEntry& e) { return e.nNumber25 > 0 ? e.nNumber25 : 0; }
bool RouteAsksMinTrigger(const tdRouteEntry& e) { return (RouteLastFlagByte(e) & 0x01) != 0; }

std::string RouteStrategyParams(const tdRouteEntry& e)
{
    // strnlen stops at the size of the field, so text that fills it without a closing zero is
    // still read within bounds.
    return std::string(e.szText23, strnlen(e.szText23, sizeof e.szText23));
}

bool CTradePricePane::TicketRouteEntry(tdRouteEntry* pOut, const char* pszSubRoute)
{
    const std::string route = SettingText(IDC_TS_ROUTE, 31);
    char szAccount[16];
    GetTicketAccount(szAccount);
    // The entry's name must equal the chosen text exactly, including case, or the ticket counts as
    // having no entry.
    return !route.empty() && SpreadRouteEntry(pOut, route.c_str(), szAccount, pszSubRoute) && route == pOut->szName;
}

bool CTradePricePane::IsFacilitatedRoute()
{
    tdRouteEntry e;
    return TicketRouteEntry(&e, nullptr) && IsFacilitationRouteEntry(e);
}

bool CTradePricePane::IsDeltaAdjRoute()
{
    // An existing order is judged by its own number first. If that says delta hedged, the route
    // now chosen in the pane no longer matters.
    if (m_pOwner && m_pOwner->m_szOrderNo[0])
        if (IsDeltaHedgedOrder(m_pOwner->m_szOrderNo))
            return true;
    tdRouteEntry e;
    return TicketRouteEntry(&e, nullptr) && IsHedgingRoute(e);
}

bool CTradePricePane::RouteLegsAllowed(const StrategyRec* p)
{
    // Legs sent individually do not share an order, so the limit does not apply to them.
    if (!p || p->SendIndiv)
        return true;
    const std::string route(p->Route, strnlen(p->Route, sizeof p->Route));
    const std::string sub(p->TradeType, strnlen(p->TradeType, sizeof p->TradeType));
    const int i = FindRoute(route.c_str(), sub.empty() ? nullptr : sub.c_str());
    // A route missing from the table and a route without a limit both pass. With a limit of 4,
    // four legs pass and five bring up the message.
    if (i < 0 || RouteMaxLegs(g_aRoutes[i]) == 0 || p->legCount <= RouteMaxLegs(g_aRoutes[i]))
        return true;
    ShowMessageBox(m_hOwnerWnd, "Error: Number of legs exceeds maximum allowed!", route.c_str(), MB_OK | MB_ICONWARNING);
    LogEvent("Error: Number of legs exceeds maximum allowed");
    return false;
}

// Returns the quantity to display, 0 when none is to be sent, or -1 when the order must stop.
int CTradePricePane::CheckDisplayQty(int nQty, bool bAsk)
{
    if (SettingText(IDC_TS_ROUTE, 31).empty())
        return 0;
    tdRouteEntry e;
    if (!TicketRouteEntry(&e, nullptr))
        return -1;
    // A route with parameter text is looked up again with its sub-route, so that the reserve mask
    // tested below is that of the exact entry.
    if (!RouteStrategyParams(e).empty()) {
        const std::string sub = SettingText(IDC_TS_SUBROUTE, 31);
        if (!TicketRouteEntry(&e, sub.c_str()))
            return -1;
    }
    HWND h = m_Settings.Window();
    const LRESULT sel = h ? SendDlgItemMessageA(h, IDC_TS_ORDERTYPE, CB_GETCURSEL, 0, 0) : CB_ERR;
    HWND hEdit = h ? GetDlgItem(h, IDC_TS_DISPLAY) : nullptr;
    if (!(RouteReserveMask(e) & RouteBit(sel == CB_ERR ? 0 : (int)sel)) || !hEdit || !IsWindowVisible(hEdit))
        return 0;
    const std::string text = SettingText(IDC_TS_DISPLAY, 10);
    long nValue = 0;
    // "FULL" in any case is accepted as an entry and returned as 0, the same as no display
    // quantity.
    const bool bFull = _stricmp(text.c_str(), "FULL") == 0;
    if (!bFull && !IsPlainCount(text, &nValue)) {
        ShowMessageBox(m_hOwnerWnd, "Display Qty contains an invalid entry.", "Order Error", MB_OK | MB_ICONWARNING);
        return -1;
    }
    if (bFull)
        return 0;
    // Asks just when bAsk is set and the order quantity is known: a display of 20 on an order of
    // 10 asks, 10 on 10 does not. Any answer but Yes stops the order.
    if (bAsk && nQty > 0 && nValue > nQty) {
        if (ShowMessageBox(m_hOwnerWnd, "Your Order Qty is smaller than your Qty to Display.\nProceed with placing current order?",
                           "Warning", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            LogEvent("%s %s", "Spindrel:", "Order canceled by user, order qty is smaller than display qty.");
            return -1;
        }
    }
    return (int)nValue;
}

// Returns 1 when the text is ready, -1 when input or a record is missing, and -2 when the order
// was stopped with a message or a cancel. pszOut must hold 1024 bytes and a terminated string on
// entry, because its text is the start of the result when no dialog replaces it.
int CTradePricePane::CreateAlgoString(StrategyRec* p, char* pszOut, const char* pszOrderNo)
{
    if (!p || !p->Route[0] || !p->TradeType[0] || !pszOut)
        return -1;
    const std::string route(p->Route, strnlen(p->Route, sizeof p->Route));
    const std::string sub(p->TradeType, strnlen(p->TradeType, sizeof p->TradeType));
    const std::string account(p->Account, strnlen(p->Account, sizeof p->Account));
    tdRouteEntry e;
    if (!SpreadRouteEntry(&e, route.c_str(), account.c_str(), sub.c_str()) || !e.szName[0])
        return -1;
    // Room for two texts of ROUTE_TEXT characters, the underscore and the closing zero.
    char szKey[2 * ROUTE_TEXT + 2];
    snprintf(szKey, sizeof szKey, "%s_%s", route.c_str(), sub.c_str());
    RemoveSpaces(szKey);
    const int nAlgo = GetAlgoType(szKey);
    // State 1 goes on, 3 ends with the trade support message and 4 ends with a log line alone. A
    // route flagged for sub-routes whose key has no algorithm type starts in 3 and skips the
    // dialog.
    int nState = (RouteFlagByte(e) & SPREAD_ROUTE_SUBROUTES) && nAlgo < 0 ? 3 : 1;
    if (nAlgo == ALGO_TYPE_DELTA_ADJUSTED && nState == 1) {
        tdAlgoOrderRec d;
        memset(&d, 0, sizeof d);
        d.nShares = p->legs && p->legCount > 0 ? p->legs[0].Amount : 0;
        d.fPrice = p->OptionPrice;
        // Side 1 is a first leg marked 'B'. Any other mark, or a strategy without legs, gives 2.
        d.bSide = p->legs && p->legCount > 0 && p->legs[0].side == 'B' ? 1 : 2;
        d.bOrderType = ALGO_ORDER_LIMIT;
        snprintf(d.szSymbol, sizeof d.szSymbol, "%.19s", p->UnderlySym);
        snprintf(d.szRoute, sizeof d.szRoute, "%.7s", route.c_str());
        std::string kept;
        int nKind = ALGO_KIND_NEW;
        // For owner type 490 with an order number, the dialog opens as an edit of the text stored
        // for that order. Otherwise it opens as a new order without text.
        if (pszOrderNo && *pszOrderNo && m_nOwnerType == 490) {
            const int nId = g_Kdf.FindOrderId(pszOrderNo);
            if (nId <= 0) {
                LogKdf(__LINE__, "CreateAlgoString looking for orderid.", nId);
                return -1;
            }
            KDF_ORDER_REC o;
            memset(&o, 0, sizeof o);
            const int rc = g_Kdf.GetOrderRec(nId, &o);
            // An unreadable order record is logged but does not stop the trade. The dialog then
            // opens as an edit with empty text.
            if (rc <= 0)
                LogKdf(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
            else if (const char* pszAlgo = g_Kdf.GetAlgoData(pszOrderNo))
                kept.assign(pszAlgo, strnlen(pszAlgo, 1023));
            // d points into kept, so kept must not be changed or go out of scope before the text
            // is copied out below.
            d.pszAlgoText = kept.c_str();
            nKind = ALGO_KIND_EDIT;
        }
        const int rc = ShowAlgoStrategyDlg(m_hOwnerWnd, ALGO_TYPE_DELTA_ADJUSTED, &d, "", nKind, sub.c_str(), nullptr, nullptr);
        if (d.pszAlgoText)
            snprintf(pszOut, 1024, "%.1023s", d.pszAlgoText);
        nState = rc > 0 ? nState : rc == 0 ? 4 : 3;
    }
    if (nState == 3) {
        LogEvent("Spindrel: Delta Adjusted: No DLX file.");
        ShowMessageBox(m_hOwnerWnd, kTradeSupport, "Delta Adjusted Error", MB_OK | MB_ICONWARNING);
        return -2;
    }
    if (nState == 4) {
        LogEvent("Spindrel: Delta Adjusted DLX Canceled.");
        return -2;
    }
    std::string text(pszOut, strnlen(pszOut, 1024));
    // The route's own parameters follow the dialog's text, and the trigger comes last. The order
    // goes to the route in that sequence.
    text += RouteStrategyParams(e);
    if (RouteAsksMinTrigger(e)) {
        HWND h = m_Settings.Window();
        HWND hEdit = h ? GetDlgItem(h, IDC_TS_TRIGGER) : nullptr;
        // A hidden or blank trigger field is sent as 0 rather than refused.
        std::string value = hEdit && IsWindowVisible(hEdit) ? SettingText(IDC_TS_TRIGGER, 63) : std::string();
        long n = 0;
        if (value.empty())
            value = "0";
        else if (!IsPlainCount(value, &n) || n < 0) {
            // The trader is told the trade will not be processed: it stops (it would otherwise go
            // without its algorithm text).
            ShowMessageBox(m_hOwnerWnd, "Invalid Min Trigger entry\nTrade will not be processed.", "ERROR", MB_OK | MB_ICONWARNING);
            return -2;
        }
        const std::string key(RouteTriggerTag(e), strnlen(RouteTriggerTag(e), ROUTE_TEXT));
        // The route's tag is the key, with TRIGGERQTY standing in for an empty one. An entry of
        // 100 then adds "TRIGGERQTY=100|".
        text += (key.empty() ? std::string("TRIGGERQTY") : key) + "=" + value + "|";
    }
    // The joined text is cut at 1023 characters, so a very long one loses its end, where the
    // trigger stands.
    snprintf(pszOut, 1024, "%.1023s", text.c_str());
    return 1;
}

namespace {

// The strategy's legs as the algorithm dialog shows a complex order (at most five).
void ComplexOrderOf(const StrategyRec* p, tdAlgoComplexOrder* pOut)
{
    // Zeroing the record sets the leg count to 0, which the loop then uses as the next free place.
    memset(pOut, 0, sizeof *pOut);
    snprintf(pOut->szDescription, sizeof pOut->szDescription, "%.63s", p->SpreadID);
    // Legs after the fifth are left out, and a strategy without a leg array gives an order with no
    // legs.
    for (int i = 0; p->legs && i < p->legCount && pOut->nLegs < 5; ++i) {
        const StrategyLeg& l = p->legs[i];
        tdAlgoLegRec& r = pOut->aLegs[pOut->nLegs++];
        r.cSide = l.side;
        r.nQuantity = l.Amount;
        snprintf(r.szSymbol, sizeof r.szSymbol, "%.31s", l.Symbol);
        snprintf(r.szDescription, sizeof r.szDescription, "%.39s", l.Description);
        r.dDelta = l.delta;
    }
}

} // namespace

// The algorithm dialog's answer: OK keeps its text; a layout that cannot be had is an error the
// trader is told of; a cancel is logged. Only OK lets the order go.
bool CTradePricePane::DialogAnswer(int rc, const tdAlgoOrderRec& x, std::string* pAlgoText, const char* pszWhat,
                                   const char* pszCaption)
{
    if (rc == 1) {
        // Without text from the dialog, *pAlgoText keeps what the caller put there, which
        // OrderExtension has made empty.
        if (x.pszAlgoText)
            pAlgoText->assign(x.pszAlgoText, strnlen(x.pszAlgoText, 1023));
        return true;
    }
    if (rc <= 0) {
        LogEvent("%s: No DLX file.", pszWhat);
        ShowMessageBox(m_hOwnerWnd, kTradeSupport, pszCaption, MB_OK | MB_ICONWARNING);
    } else {
        LogEvent("%s Canceled.", pszWhat);
    }
    return false;
}

// Gets the algorithm text a facilitated or delta-adjusted order needs. True lets the order go,
// with empty text for an ordinary one. False means the trader has cancelled or been told of the
// error.
bool CTradePricePane::OrderExtension(StrategyRec* p, const tdBigTradeRec* pRec, bool bFacilitated, bool bDeltaAdj,
                                     std::string* pAlgoText)
{
    // Cleared before any return, so a failed or ordinary order cannot carry text from an earlier
    // one.
    pAlgoText->clear();
    if (!bFacilitated && !bDeltaAdj)
        return true;
    const tdTradeRec& t = pRec->Trade;
    tdAlgoOrderRec x;
    memset(&x, 0, sizeof x);
    x.bSide = t.bAction;
    snprintf(x.szRoute, sizeof x.szRoute, "%.7s", p->Route);
    tdAlgoComplexOrder complex;
    ComplexOrderOf(p, &complex);
    // Tested first, so a trade flagged both ways is handled as a hedge and needs no contra
    // accounts.
    if (bDeltaAdj) {
        x.nShares = p->legs && p->legCount > 0 ? p->legs[0].Amount : 0;
        snprintf(x.szSymbol, sizeof x.szSymbol, "%.19s", p->UnderlySym);
        const char* pszPending = "Spindrel: Delta Adj. Equity Hedging Pending Order Algo Missing.";
        // Owner type 490 opens no dialog here. The text stored for the order is reused, and
        // without it the order stops.
        if (m_nOwnerType == 490) {
            const char* pszKept = m_pOwner ? g_Kdf.GetAlgoData(m_pOwner->m_szOrderNo) : nullptr;
            if (pszKept && *pszKept) {
                pAlgoText->assign(pszKept, strnlen(pszKept, 1023));
                return true;
            }
            LogEvent("%s", pszPending);
            ShowMessageBox(m_hOwnerWnd, kTradeSupport, "Delta Adjusted Order Error", MB_OK | MB_ICONWARNING);
            return false;
        }
        const int rc = ShowAlgoStrategyDlg(m_hOwnerWnd, ALGO_TYPE_DELTA_HEDGE, &x, "", ALGO_KIND_NEW, "", &complex, nullptr);
        return DialogAnswer(rc, x, pAlgoText, "Spindrel: Delta Adj. Equity Hedging Order", "Delta Adjusted Order Error");
    }
    // A facilitated order needs at least one contra account to offer, so an empty list stops it
    // before the dialog opens.
    const char* pszContras = GetContraAccountList();
    if (!pszContras || !*pszContras) {
        LogEvent("Spindrel: Facilitated Order: No Contra Accounts.");
        ShowMessageBox(m_hOwnerWnd, kTradeSupport, "Facilitated Order Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    char szRoute[ROUTE_TEXT];
    snprintf(szRoute, sizeof szRoute, "%.7s", p->Route);
    // The type is looked up by the route's first seven characters alone, not by the route and
    // sub-route key that CreateAlgoString builds.
    if (GetAlgoType(szRoute) != ALGO_TYPE_FACILITATION) {
        LogEvent("Spindrel: Facilitated Order: Order Type Not Found.");
        ShowMessageBox(m_hOwnerWnd, kTradeSupport, "Facilitated Order Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    // Quantity, price and order kind come from the trade record here, whereas the hedge above
    // takes the first leg's amount and leaves the price at 0.
    x.nShares = (int32_t)t.nShares;
    x.fPrice = t.fPrice;
    x.bOrderType = t.bOrderKind;
    snprintf(x.szSymbol, sizeof x.szSymbol, "%.19s", t.szSymbol);
    // A copy of its own keeps the text valid for the length of the dialog, whatever happens to the
    // list it came from.
    const std::string contras = pszContras;
    const int rc = ShowAlgoStrategyDlg(m_hOwnerWnd, ALGO_TYPE_FACILITATION, &x, "", ALGO_KIND_NEW, contras.c_str(),
                                       &complex, nullptr);
    return DialogAnswer(rc, x, pAlgoText, "Spindrel: Facilitated Order", "Facilitated Order Error");
}
