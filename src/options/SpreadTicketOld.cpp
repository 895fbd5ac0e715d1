// The older spread ticket's calls that need no window: its order form filled from the ticket
// data, the legs' sending order, the summary line, the right; the window itself is installed
// by its own library (SetSpreadTktWindowHooks).
#include "options/SpreadTicketOld.h"

#include <stdio.h>
#include <string.h>

#include "links/LinkNeighbours.h"
#include "options/SpreadTktHooks.h"
#include "toolkit/EventLog.h"

namespace {

// The pointers are tested before use, so a hook that is null gives the windowless answer: no
// handle, no action or false.
SpreadTktWindowHooks s_hooks;
// Spread trading is refused until SetSpreadTradingRight grants it.
bool s_bSpreadRight = false;

// A null text gives an empty field. The precision also limits how far the source is read, so a
// source array without a zero is fine as long as nMax does not exceed its size.
void CopyField(char* pszOut, size_t cchOut, const char* pszIn, size_t nMax)
{
    snprintf(pszOut, cchOut, "%.*s", (int)nMax, pszIn ? pszIn : "");
}

} // namespace

void SetSpreadTktWindowHooks(const SpreadTktWindowHooks& hooks)
{
    // The whole set is replaced: a pointer left null in the new set switches that call off, even
    // if the former set had it.
    s_hooks = hooks;
}

void SetSpreadTradingRight(bool bGranted)
{
    s_bSpreadRight = bGranted;
}

bool SpreadTradingPermitted()
{
    return s_bSpreadRight;
}

HWND OpenSpreadTkt(HWND hFrame, int nKind, void* pData)
{
    if (s_hooks.pfnOpen)
        return s_hooks.pfnOpen(hFrame, nKind, pData);
    LogEvent("Spread ticket (kind %d) is not available", nKind);
    return nullptr;
}

void SpreadTktApplyDefaults(HWND hTicket, const void* pTradeDefaults, bool bOtherWindow)
{
    if (s_hooks.pfnApplyDefaults)
        s_hooks.pfnApplyDefaults(hTicket, pTradeDefaults, bOtherWindow);
}

bool FindOpenCxlRepSpreadTkt()
{
    return s_hooks.pfnFindCxlRep ? s_hooks.pfnFindCxlRep() : false;
}

// Prepares the order form from the ticket data. With a window, the chamber codes are taken from
// its lists and written back to the order; without one, the order's own are used, and a
// cancel/replace takes its quantity from the pending order.
void LoadSpreadOrderFromWnd(HWND hTicket, ZedadiDivirData* pData)
{
    if (!pData)
        return;
    ZedadiDivirData& d = *pData;
    SpreadOrderTemplate& o = d.Order;
    tdOrderFormRec& f = d.Form;
    // Fields not set below must be zero, such as the feed type of an order whose root has no
    // index.
    memset(&f, 0, sizeof f);
    const bool bCxlRep = d.nKind == 1;
    CopyField(f.szUser, sizeof f.szUser, GetLoginUser(), 15);
    // A cancel/replace stays on the account of the pending order; the login account serves when
    // that order names none.
    const char* pszAccount = bCxlRep && d.Pending.Common.pszAccount && *d.Pending.Common.pszAccount
                                 ? d.Pending.Common.pszAccount
                                 : GetLoginAccount();
    CopyField(f.szAccount, sizeof f.szAccount, pszAccount, 15);
    CopyField(f.szDomain, sizeof f.szDomain, GetLoginDomain(), 15);
    if (o.nRootIndex > 0) {
        f.bFeedType = 12;
        f.bClass = 0;
    }
    // The form's symbol is the complex identifier, cut to 19 characters, and not the root.
    CopyField(f.szSymbol, sizeof f.szSymbol, o.ComplexID, 19);
    CopyField(f.szRoute, sizeof f.szRoute, o.Route, 7);
    f.nShares = o.Quantity;
    if (bCxlRep) {
        o.ExecPrntQty = d.Pending.Common.nExecuted;
        // Without a window nobody has entered a new quantity, so the pending one goes into both
        // the form and the order. With a window the order's quantity stands.
        if (!hTicket) {
            f.nShares = d.Pending.Common.nPending;
            o.Quantity = d.Pending.Common.nPending;
        }
        char szOrderNo[24];
        CopyField(szOrderNo, sizeof szOrderNo, d.Pending.Common.szOrderNo, sizeof d.Pending.Common.szOrderNo);
        LogEvent("Spread Can/Rep: Order#=%s, Symbol=%s, PendQty=%ld, NewOrderQty=%ld", szOrderNo,
                 d.Pending.Common.pszSymbol ? d.Pending.Common.pszSymbol : "", (long)d.Pending.Common.nPending,
                 (long)f.nShares);
        CopyField(f.szCodeText, sizeof f.szCodeText, d.Pending.Common.pszMmOrderId, sizeof f.szCodeText - 1);
    }
    // The form carries the net price with its sign reversed: 1.25 in the order becomes -1.25 here.
    f.fPrice = (float)-o.NetPrice;
    f.bOrderType = (uint8_t)o.OrderType;
    f.bAction = 1;
    f.bRouteFlags |= 0x01;
    // The chamber codes: the ticket's chosen entries; without a window the order's own.
    for (int i = 0; i < 4; ++i) {
        if (hTicket) {
            HWND hCombo = GetDlgItem(hTicket, 7555 + i);
            // A missing list or one without a selection leads to code 0, which also replaces the
            // code that the order held.
            LRESULT nSel = hCombo ? SendMessageA(hCombo, CB_GETCURSEL, 0, 0) : CB_ERR;
            int32_t nCode = 0;
            if (nSel != CB_ERR) {
                nCode = (int32_t)SendMessageA(hCombo, CB_GETITEMDATA, (WPARAM)nSel, 0);
                char sz[128] = "";
                // The length excludes the zero, so 127 characters still fit. A longer text is left
                // out of the log, but its code is used all the same.
                if (SendMessageA(hCombo, CB_GETLBTEXTLEN, (WPARAM)nSel, 0) < (LRESULT)sizeof sz)
                    SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)nSel, (LPARAM)sz);
                if (sz[0]) {
                    LogEvent("Spread Trade Cham Code Chosen: %s", sz);
                    LogEvent("Code: %ld", (long)nCode);
                }
            }
            o.ChamCodes[i] = nCode;
        }
        f.anCodeSlots[i] = (uint32_t)o.ChamCodes[i];
    }
}

// Moves the legs that have a symbol to the front in their old order. With legs 0 and 2 filled, leg
// 2 goes to index 1 and indexes 2 to 4 are zeroed, which also clears the moved leg's old copy.
// NumLegs is left as it is.
void CompactSpreadLegs(void*, SpreadOrderTemplate* pOrder)
{
    if (!pOrder)
        return;
    int w = 0;
    for (int i = 0; i < SPREAD_MAX_LEGS; ++i)
        if (pOrder->legs[i].Symbol[0]) {
            if (w != i)
                pOrder->legs[w] = pOrder->legs[i];
            ++w;
        }
    for (int i = w; i < SPREAD_MAX_LEGS; ++i)
        memset(&pOrder->legs[i], 0, sizeof pOrder->legs[i]);
}

// Swaps legs in use from the front with those at the end until the two positions meet: A, B, C
// becomes C, B, A. A leg not in use is not moved from the front, so with "X#" first, "X#", B, C
// becomes "X#", C, B. The window is asked for its data only when pData is null.
void ReorderSpreadLegs(HWND hTicket, ZedadiDivirData* pData)
{
    ZedadiDivirData* d = pData ? pData : s_hooks.pfnDataOf ? s_hooks.pfnDataOf(hTicket) : nullptr;
    if (!d)
        return;
    SpreadOrderTemplate& o = d->Order;
    auto inUse = [](const SpreadLeg& l) {
        size_t n = strnlen(l.Symbol, sizeof l.Symbol);
        // A symbol ending in '#' does not count as in use, except a lone "#".
        return n > 0 && !(n > 1 && l.Symbol[n - 1] == '#');
    };
    bool bAny = false;
    for (int i = 0; i < SPREAD_MAX_LEGS; ++i)
        bAny = bAny || inUse(o.legs[i]);
    if (!bAny)
        return;
    // The last leg's index, held to the record's size. With no legs it is -1 and the loop does not
    // run.
    int j = (o.NumLegs > SPREAD_MAX_LEGS ? SPREAD_MAX_LEGS : o.NumLegs) - 1;
    for (int i = 0; i < SPREAD_MAX_LEGS && j >= 0; ++i) {
        if (inUse(o.legs[i]) && i < j) {
            SpreadLeg t = o.legs[i];
            o.legs[i] = o.legs[j];
            o.legs[j] = t;
            --j;
        }
    }
}

// Logs quantity and price from the form, so LoadSpreadOrderFromWnd has to run first, and the price
// appears with the reversed sign.
void LogZedadiDivir(const ZedadiDivirData* pData)
{
    if (!pData)
        return;
    char szSymbol[24], szRoute[12];
    CopyField(szSymbol, sizeof szSymbol, pData->Form.szSymbol, 19);
    CopyField(szRoute, sizeof szRoute, pData->Form.szRoute, 7);
    LogEvent("%s %s %s %s Q%d %.02f+-", pData->nKind == 1 ? "ZedadiDivir CXL RPL " : "ZedadiDivir ORDER ",
             pData->szSymbol, szSymbol, szRoute, (int)pData->Form.nShares, (double)pData->Form.fPrice);
}
