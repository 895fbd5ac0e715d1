// The older spread ticket's window: a "Spread Trade" ticket opened from an option row of the
// Option Analysis window, or the cancel/replace of a pending spread order, or a spread made again
// from its template. Executing sends the spread-trade text 1200, records the spread's key and
// template, then sends the order.
#include "options/SpreadTktWnd.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "options/SpreadTicketOld.h"
#include "options/SpreadTktHooks.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/spreadtktold_ids.h"
#include "options/SpreadTktParts.h"

using namespace spreadtkt;

namespace spreadtkt {

// Text beyond 127 characters is cut. The buffer starts empty, so a control that does not exist
// gives an empty string.
std::string ItemText(HWND hWnd, int nId)
{
    char sz[128] = "";
    GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
    return sz;
}

// Reads the selected list entry, not the edit text of the combo; ChangeTktSymbol uses ItemText
// when it wants what was typed. The length is asked first because CB_GETLBTEXT takes no buffer
// size: an entry of 128 characters or more comes back empty instead of overrunning the buffer.
std::string ComboSel(HWND hWnd, int nId)
{
    HWND h = GetDlgItem(hWnd, nId);
    LRESULT n = h ? SendMessageA(h, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (n == CB_ERR)
        return "";
    char sz[128] = "";
    if (SendMessageA(h, CB_GETLBTEXTLEN, (WPARAM)n, 0) < (LRESULT)sizeof sz)
        SendMessageA(h, CB_GETLBTEXT, (WPARAM)n, (LPARAM)sz);
    return sz;
}

// There is no separate flag for a leg being in use: the enabled state of its action list is the
// record of it. EnableLeg sets that state, so disabling the action list for another reason also
// takes the leg out of everything that asks here.
bool LegOn(HWND hWnd, int nLeg)
{
    HWND h = GetDlgItem(hWnd, LegId(nLeg, LEG_ACTION));
    return h && IsWindowEnabled(h);
}

// No selection is told apart from a selection that is neither call nor put: the first gives
// SPREAD_LEG_NONE, a text such as "CASH" gives SPREAD_LEG_NOT_OPTION. The comparison is exact, so
// the lists must be filled with "CALL" and "PUT" in capitals.
int LegOptionType(HWND hWnd, int nLeg)
{
    std::string t = ComboSel(hWnd, LegId(nLeg, LEG_TYPE));
    if (t.empty())
        return SPREAD_LEG_NONE;
    return t == "CALL" ? SPREAD_LEG_CALL : t == "PUT" ? SPREAD_LEG_PUT : SPREAD_LEG_NOT_OPTION;
}

// The sign lives in the buttons, not in the text: -1.25 is shown as 1.25 with Debit ticked. A
// price of exactly 0 ticks Credit, so a caller that wants to keep a debit at 0 has to set the
// button itself.
void ShowNetPriceSide(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    char sz[32];
    snprintf(sz, sizeof sz, "%0.2f", fabs(d->Order.NetPrice));
    SetDlgItemTextA(hWnd, IDC_ST_NETPRICE, sz);
    CheckRadioButton(hWnd, IDC_ST_DEBIT, IDC_ST_CREDIT, d->Order.NetPrice < 0 ? IDC_ST_DEBIT : IDC_ST_CREDIT);
}

} // namespace spreadtkt


namespace {

// The order of these texts is relied on elsewhere. FlipLegs adds 2 to the index to swap buying and
// selling while keeping open or close, and FillLegsFromTemplate takes the template's action number
// less 1 as the index.
const char* const kNewActions[] = {"Buy to Open", "Buy to Close", "Sell to Open", "Sell to Close"};
const UINT UM_PRINTVIEW_TKT = 5856;
const float kTickEpsilon = 1.1920929e-7f;

// Between OpenSpreadTkt and the WM_INITDIALOG it causes.
int s_nOpenKind = 0;
// The real type behind this pointer follows s_nOpenKind, and OnInitDialog casts by that kind, so
// the two must be set together.
void* s_pOpenData = nullptr;
// Register of the live tickets. OnCreate adds a window and OnDestroy takes it out, and
// SpreadTktDataOf answers only for handles found here, so a late callback for a closed ticket gets
// null instead of freed memory.
std::vector<HWND> s_tickets;
// The template's net price, for the confirmation.
double s_dTemplateNetPrice = 0;

void ResetQuoteCaches(ZedadiDivirData* d);
void WatchUnderlying(HWND hWnd);

// A template's text field can be full to its last byte with no terminating zero, so the read stops
// at the field's size.
std::string BoundedLegText(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// The item data goes to the index the list returns, which in a sorted combo need not be the last
// one. On failure no data is set and the negative result is passed back.
LRESULT ComboAdd(HWND hWnd, int nId, const char* psz, LPARAM lData)
{
    LRESULT n = SendDlgItemMessageA(hWnd, nId, CB_ADDSTRING, 0, (LPARAM)psz);
    if (n >= 0)
        SendDlgItemMessageA(hWnd, nId, CB_SETITEMDATA, (WPARAM)n, lData);
    return n;
}

// Matches the whole entry, ignoring case, and searches from the top. False means that the text is
// empty or not in the list, and the selection is then left as it was, which lets callers fall back
// to the first entry.
bool ComboSelectText(HWND hWnd, int nId, const std::string& text)
{
    if (text.empty())
        return false;
    LRESULT n = SendDlgItemMessageA(hWnd, nId, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.c_str());
    if (n == CB_ERR)
        return false;
    SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, (WPARAM)n, 0);
    return true;
}

// Acts only on a list with entries and no selection, so it can follow an attempt to restore an
// earlier choice without undoing it.
void ComboSelectFirst(HWND hWnd, int nId)
{
    if (SendDlgItemMessageA(hWnd, nId, CB_GETCURSEL, 0, 0) == CB_ERR && SendDlgItemMessageA(hWnd, nId, CB_GETCOUNT, 0, 0) > 0)
        SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, 0, 0);
}


// Gives null for an index of 0 or less, for one at or past the table's capacity and while there is
// no quote table; ForEachSeries and FillExpirationLists both accept that null.
ChainList* ChainOf(int nUnder)
{
    return nUnder > 0 && QBuf && nUnder < g_nSymbolCapacity ? (ChainList*)QBuf[nUnder].pChainList : nullptr;
}

// Walks groups and series through their pOrder arrays, which hold slot numbers, so the sequence is
// that of pOrder and not of the slots in memory. A null chain or a null slot is passed over, and
// fn gets a reference into the chain itself, so it must copy what it wants to keep.
template <typename Fn> void ForEachSeries(ChainList* c, Fn fn)
{
    if (!c)
        return;
    for (int g = 0; g < c->groups.nCount; g++) {
        auto* grp = (ChainGroup*)RecordArraySlot(&c->groups, c->groups.pOrder[g]);
        if (!grp || !grp->pSeries)
            continue;
        for (int i = 0; i < grp->pSeries->nCount; i++)
            if (auto* e = (const ChainSeries*)RecordArraySlot(grp->pSeries, grp->pSeries->pOrder[i]))
                fn(*e);
    }
}

} // namespace

namespace {

// The one place that brings the ticket's subscriptions in line with nUnderIndex and aszLegSymbols.
// Callers change those first and then call this; changing a slot alone does not move the quotes.
void RenewQuotes(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    // Everything is dropped first and then built up again, so a leg that has changed its option
    // leaves no subscription to the old one behind.
    UnsubscribeAllQuotes((intptr_t)hWnd);
    if (d->nUnderIndex > 0) {
        SubscribeQuote(QBuf[d->nUnderIndex].szSymbol, 0, UpdateSpreadTktQuote, (intptr_t)hWnd, 0, 0, d->nUnderIndex);
        // The update is also called once directly, so the ticket shows what is already known
        // without waiting for the next quote.
        UpdateSpreadTktQuote((intptr_t)hWnd, 0, 0, d->nUnderIndex);
    }
    for (int i = 0; i < SPREAD_MAX_LEGS; ++i) {
        if (!d->aszLegSymbols[i][0])
            continue;
        char sz[32];
        snprintf(sz, sizeof sz, "%s", d->aszLegSymbols[i]);
        const int n = SubscribeSymbol(sz);
        if (n <= 0)
            continue;
        // The leg's index travels with the subscription, so that one callback can serve all the
        // legs.
        SubscribeQuote(sz, 0, UpdateLegQuote, (intptr_t)hWnd, i, 0, n);
        ShowLegQuote(hWnd, i, true);
    }
}

// The leg's symbol from its controls (the strike text after its first blank), into the slot the
// quotes follow.
void SetLegSymbol(HWND hWnd, int nLeg)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || nLeg < 0 || nLeg >= SPREAD_MAX_LEGS)
        return;
    SpreadLeg l;
    // When the controls do not name an option that can be found, the slot is emptied and not left
    // on the old symbol. RenewQuotes skips empty slots, so no quotes of an option the row no
    // longer names are followed.
    if (!ReadLegFromTkt(hWnd, &l, nLeg) || !ResolveLegSymbol(hWnd, &l))
        d->aszLegSymbols[nLeg][0] = 0;
    else
        snprintf(d->aszLegSymbols[nLeg], sizeof d->aszLegSymbols[nLeg], "%s", l.Symbol);
    RenewQuotes(hWnd);
    RecalcNetPrice(hWnd);
}

void FillStrikeList(HWND hWnd, int nLeg)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    const int nId = LegId(nLeg, LEG_STRIKE);
    const LRESULT nOld = SendDlgItemMessageA(hWnd, nId, CB_GETCURSEL, 0, 0);
    // The chosen strike's key has to be read before the list is emptied, since the item data goes
    // with the entries. -1 stands for no earlier choice.
    const LPARAM lOldKey = nOld != CB_ERR ? SendDlgItemMessageA(hWnd, nId, CB_GETITEMDATA, (WPARAM)nOld, 0) : -1;
    SendDlgItemMessageA(hWnd, nId, CB_RESETCONTENT, 0, 0);
    const std::string exp = ComboSel(hWnd, LegId(nLeg, LEG_EXP));
    const int nType = LegOptionType(hWnd, nLeg);
    // Without an expiration, or for a leg that is neither call nor put, the strike list stays
    // empty: the reset above has already run.
    if (!d || exp.empty() || (nType != SPREAD_LEG_CALL && nType != SPREAD_LEG_PUT))
        return;
    // Expiration entries are the series dates written as plain numbers, so turning the text back
    // into an int gives a value to compare with nSeriesDate directly.
    const int nExp = atoi(exp.c_str());
    const char cRight = nType == SPREAD_LEG_CALL ? 'C' : 'P';
    std::vector<std::pair<float, int>> entries;
    ForEachSeries(ChainOf(d->nUnderIndex), [&](const ChainSeries& e) {
        if (e.nSeriesDate == nExp && e.cCallPut == cRight && e.nSymbol > 0)
            entries.push_back({e.fStrike, e.nSymbol});
    });
    // Pairs sort by strike and then by symbol index. InitLegsFromSource depends on neighbouring
    // entries being neighbouring strikes when it steps through the list.
    std::sort(entries.begin(), entries.end());
    for (const auto& e : entries) {
        char sz[64];
        snprintf(sz, sizeof sz, "%0.2f %s", e.first, QBuf[e.second].szSymbol);
        // An entry is the strike with two decimals, a blank and the option's symbol. The same text
        // is added once, and FillLegsFromTemplate builds the same form to find its strike, so the
        // two formats must stay alike.
        if (SendDlgItemMessageA(hWnd, nId, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sz) == CB_ERR)
            ComboAdd(hWnd, nId, sz, StrikeItemKey(e.first));
    }
    // The strike chosen before, by its key: 22.5 and 22 stay apart.
    if (lOldKey != -1) {
        const LRESULT nCount = SendDlgItemMessageA(hWnd, nId, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < nCount; ++i)
            if (SendDlgItemMessageA(hWnd, nId, CB_GETITEMDATA, (WPARAM)i, 0) == lOldKey) {
                SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, (WPARAM)i, 0);
                break;
            }
    }
}

// Without a chain the lists are left as they are. With one, each date is listed once, in the order
// the chain first gives it, and the strike lists are emptied too, because a strike belongs to the
// expiration chosen before it.
void FillExpirationLists(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    ChainList* c = d ? ChainOf(d->nUnderIndex) : nullptr;
    if (!c)
        return;
    std::vector<int> exps;
    ForEachSeries(c, [&](const ChainSeries& e) {
        if (std::find(exps.begin(), exps.end(), e.nSeriesDate) == exps.end())
            exps.push_back(e.nSeriesDate);
    });
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        SendDlgItemMessageA(hWnd, LegId(l, LEG_EXP), CB_RESETCONTENT, 0, 0);
        SendDlgItemMessageA(hWnd, LegId(l, LEG_STRIKE), CB_RESETCONTENT, 0, 0);
        for (int e : exps) {
            char sz[16];
            snprintf(sz, sizeof sz, "%d", e);
            ComboAdd(hWnd, LegId(l, LEG_EXP), sz, e);
        }
    }
}

void EnableLeg(HWND hWnd, int nLeg, bool bOn)
{
    for (int k : {LEG_ACTION, LEG_SPIN, LEG_RATIO, LEG_TYPE, LEG_BID, LEG_ASK})
        EnableWindow(GetDlgItem(hWnd, LegId(nLeg, k)), bOn);
    const int nType = LegOptionType(hWnd, nLeg);
    // A leg with no type chosen yet is treated as an option, so its expiration and strike stay
    // usable. For a non-option type those two lists are disabled even while the leg is on.
    const bool bOption = nType == SPREAD_LEG_CALL || nType == SPREAD_LEG_PUT || nType == SPREAD_LEG_NONE;
    for (int k : {LEG_EXP, LEG_STRIKE})
        EnableWindow(GetDlgItem(hWnd, LegId(nLeg, k)), bOn && bOption);
}

// The legs of a new ticket from its source row once the underlying's series are in.
void InitLegsFromSource(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l)
        d->afLegBid[l] = d->afLegAsk[l] = -1;
    const bool bPut = d->nSourceKind == 2;
    const char* pszSymbol = d->nSourceKind == 2 ? d->Row2.szSymbol : d->Row1.szSymbol;
    // Source kind 2 is a put and takes everything from Row2. Kind 1 takes strike and expiration
    // from Row3 but the symbol from Row1, and other kinds take all three from Row1. Symbol and
    // strike can thus come from different rows.
    const float fStrike = d->nSourceKind == 1 ? d->Row3.Strike : d->nSourceKind == 2 ? d->Row2.Strike : d->Row1.Strike;
    const int nExp = d->nSourceKind == 1 ? d->Row3.lExpDate : d->nSourceKind == 2 ? d->Row2.lExpDate : d->Row1.lExpDate;
    char szExp[16], szStrike[32], szStrikeSym[80];
    snprintf(szExp, sizeof szExp, "%ld", (long)nExp);
    snprintf(szStrike, sizeof szStrike, "%0.2f", fStrike);
    snprintf(szStrikeSym, sizeof szStrikeSym, "%0.2f %.31s", fStrike, pszSymbol);
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        // The type is set for legs that are off as well, so that a leg switched on later already
        // has the right side. The rest of the loop is for legs in use.
        ComboSelectText(hWnd, LegId(l, LEG_TYPE), bPut ? "PUT" : "CALL");
        if (!LegOn(hWnd, l))
            continue;
        if (!ComboSelectText(hWnd, LegId(l, LEG_EXP), szExp))
            continue;
        FillStrikeList(hWnd, l);
        const int nId = LegId(l, LEG_STRIKE);
        // Two spellings are tried, first the strike alone and then strike and symbol. For 22.5 and
        // a symbol ABC these are "22.50" and "22.50 ABC", the second being the form FillStrikeList
        // writes. A leg with neither is left for the pass further down.
        LRESULT nFound = SendDlgItemMessageA(hWnd, nId, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)szStrike);
        if (nFound == CB_ERR)
            nFound = SendDlgItemMessageA(hWnd, nId, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)szStrikeSym);
        if (nFound == CB_ERR)
            continue;
        LRESULT nSel = nFound;
        if (l > 0) {
            // Further legs move on from the found strike (calls forward, puts back) to the first
            // entry of another option.
            const LRESULT nCount = SendDlgItemMessageA(hWnd, nId, CB_GETCOUNT, 0, 0);
            const int nStep = bPut ? -1 : 1;
            // With call strikes 20, 22.5 and 25 and a source of 22.5, the first leg gets 22.5 and
            // the second 25; for puts the second gets 20. When the walk runs off either end, nSel
            // still holds the found strike.
            for (LRESULT i = nFound + nStep; i >= 0 && i < nCount; i += nStep) {
                char sz[80] = "";
                SendDlgItemMessageA(hWnd, nId, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
                const char* pSym = strchr(sz, ' ');
                if (!pSym) {
                    nSel = i;
                    break;
                }
                // Another option: a leg on the source's own option would trade it both ways.
                if (strcmp(pSym + 1, pszSymbol) != 0) {
                    nSel = i;
                    break;
                }
            }
        }
        SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, (WPARAM)nSel, 0);
        SpreadLeg leg;
        if (ReadLegFromTkt(hWnd, &leg, l) && ResolveLegSymbol(hWnd, &leg))
            snprintf(d->aszLegSymbols[l], sizeof d->aszLegSymbols[l], "%s", leg.Symbol);
        LogEvent("SpreadTkt: Initial Leg %d Action = %s,Ratio = %s, Type = %s, Exp = %s,Strike = %s for Wnd: %ld", l + 1,
                 ComboSel(hWnd, LegId(l, LEG_ACTION)).c_str(), ItemText(hWnd, LegId(l, LEG_RATIO)).c_str(),
                 ComboSel(hWnd, LegId(l, LEG_TYPE)).c_str(), szExp, ComboSel(hWnd, nId).c_str(), (long)(INT_PTR)hWnd);
    }
    // Second pass, for what the first left open: legs that are off and legs without a matching
    // expiration or strike get the first entries. A symbol is resolved here only for a leg that is
    // on, so the others have no quotes until they are switched on.
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        for (int k : {LEG_ACTION, LEG_TYPE, LEG_EXP})
            ComboSelectFirst(hWnd, LegId(l, k));
        if (SendDlgItemMessageA(hWnd, LegId(l, LEG_STRIKE), CB_GETCOUNT, 0, 0) <= 0)
            FillStrikeList(hWnd, l);
        if (SendDlgItemMessageA(hWnd, LegId(l, LEG_STRIKE), CB_GETCURSEL, 0, 0) == CB_ERR) {
            ComboSelectFirst(hWnd, LegId(l, LEG_STRIKE));
            SpreadLeg leg;
            if (LegOn(hWnd, l) && ReadLegFromTkt(hWnd, &leg, l) && ResolveLegSymbol(hWnd, &leg))
                snprintf(d->aszLegSymbols[l], sizeof d->aszLegSymbols[l], "%s", leg.Symbol);
        }
    }
    // Quotes and net price are renewed once, after all the symbols are in place, and not per leg.
    RenewQuotes(hWnd);
    RecalcNetPrice(hWnd);
}

// Looks an entry up by its item data. Without a match the present selection stays, and with
// duplicates the first one wins.
void SelectItemData(HWND hWnd, int nId, LPARAM lData)
{
    const LRESULT n = SendDlgItemMessageA(hWnd, nId, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
        if (SendDlgItemMessageA(hWnd, nId, CB_GETITEMDATA, (WPARAM)i, 0) == lData) {
            SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, (WPARAM)i, 0);
            return;
        }
}

void OnRouteChanged(HWND hWnd);
void EnableNetPriceByType(HWND hWnd);

// The legs of a spread made again from its template (the template flag 3): the template's
// actions, ratios, types, expirations and strikes, its order type, destination, time in force,
// quantity, net price and chamber codes.
void FillLegsFromTemplate(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    // Works from a copy, because the helpers called below can write to the ticket's own order
    // while the controls are half filled. The copy is put back before the net price is shown.
    const SpreadOrderTemplate o = d->Order;
    for (int nBox : {IDC_ST_LEG3, IDC_ST_LEG4}) {
        // Leg 3 is on from three legs up and leg 4 with four: a template of three legs ticks the
        // first box and clears the second.
        const bool bOn = o.NumLegs > (nBox == IDC_ST_LEG3 ? 2 : 3);
        CheckDlgButton(hWnd, nBox, bOn ? BST_CHECKED : BST_UNCHECKED);
        EnableLeg(hWnd, nBox == IDC_ST_LEG3 ? 2 : 3, bOn);
    }
    for (int l = 0; l < SPREAD_MAX_LEGS && l < o.NumLegs; ++l) {
        const SpreadLeg& g = o.legs[l];
        const LRESULT nActions = SendDlgItemMessageA(hWnd, LegId(l, LEG_ACTION), CB_GETCOUNT, 0, 0);
        // Action numbers start at 1 and list indexes at 0. A number outside the list picks the
        // first action.
        SendDlgItemMessageA(hWnd, LegId(l, LEG_ACTION), CB_SETCURSEL, g.Action - 1 >= 0 && g.Action - 1 < nActions ? (WPARAM)(g.Action - 1) : 0, 0);
        char sz[80];
        snprintf(sz, sizeof sz, "%d", g.Ratio > 0 ? (int)g.Ratio : 1);
        SetDlgItemTextA(hWnd, LegId(l, LEG_RATIO), sz);
        if (g.OptionType != SPREAD_LEG_CALL && g.OptionType != SPREAD_LEG_PUT) {
            SendDlgItemMessageA(hWnd, LegId(l, LEG_TYPE), CB_SETCURSEL, 0, 0);
            SendDlgItemMessageA(hWnd, LegId(l, LEG_EXP), CB_SETCURSEL, 0, 0);
            FillStrikeList(hWnd, l);
            SendDlgItemMessageA(hWnd, LegId(l, LEG_STRIKE), CB_SETCURSEL, 0, 0);
        } else {
            // The index follows the order in which NewTicketSetUp adds the types, calls at 0 and
            // puts at 1. Type and expiration come before FillStrikeList because it reads both from
            // the controls, and the strike can be chosen only after that.
            SendDlgItemMessageA(hWnd, LegId(l, LEG_TYPE), CB_SETCURSEL, g.OptionType == SPREAD_LEG_PUT ? 1 : 0, 0);
            ComboSelectText(hWnd, LegId(l, LEG_EXP), BoundedLegText(g.Expiration, sizeof g.Expiration));
            FillStrikeList(hWnd, l);
            snprintf(sz, sizeof sz, "%0.2f %.31s", g.Strike, g.Symbol);
            ComboSelectText(hWnd, LegId(l, LEG_STRIKE), sz);
        }
        SpreadLeg leg;
        if (LegOn(hWnd, l) && ReadLegFromTkt(hWnd, &leg, l) && ResolveLegSymbol(hWnd, &leg))
            snprintf(d->aszLegSymbols[l], sizeof d->aszLegSymbols[l], "%s", leg.Symbol);
    }
    // The route is chosen first: OnRouteChanged refills the type, time in force and chamber lists
    // from it, and a choice made in them earlier might be gone.
    ComboSelectText(hWnd, IDC_ST_ROUTE, BoundedLegText(o.Route, sizeof o.Route));
    OnRouteChanged(hWnd);
    ComboSelectText(hWnd, IDC_ST_TYPE, SpreadOrderTypeText(o.OrderType));
    EnableNetPriceByType(hWnd);
    ComboSelectText(hWnd, IDC_ST_TIF, BoundedLegText(o.Expiration, sizeof o.Expiration));
    char sz[24];
    snprintf(sz, sizeof sz, "%ld", (long)o.Quantity);
    SetDlgItemTextA(hWnd, IDC_ST_QUANTITY, sz);
    // szQuantity holds the last quantity taken over. Setting it along with the field keeps
    // NormalizeQuantityText from treating the template's quantity as a new entry.
    snprintf(d->szQuantity, sizeof d->szQuantity, "%s", sz);
    d->Order = o;
    ShowNetPriceSide(hWnd);
    // A code of 0 or less means that the template has no choice for that group.
    for (int g = 0; g < 4; ++g)
        if (o.ChamCodes[g] > 0)
            SelectItemData(hWnd, IDC_ST_CHAM0 + g, o.ChamCodes[g]);
    RenewQuotes(hWnd);
    RecalcNetPrice(hWnd);
}

// Runs as the series watcher, and is also called directly by WatchUnderlying and
// ApplyTicketDefaults. A message for another symbol than the present underlying is dropped, so a
// late answer for the symbol chosen before cannot fill the legs. Cancel/replace tickets take their
// legs from the template and ignore it.
int __cdecl OnTktSeries(intptr_t nUser, int nMessage, int, int, int nSymbol)
{
    HWND hWnd = (HWND)nUser;
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || nMessage != MSG_SERIES_READY || nSymbol != d->nUnderIndex || d->nKind == SPREAD_TKT_CXLREP)
        return 0;
    // A partly loaded chain would give short expiration and strike lists, so nothing is filled
    // until the state is complete.
    if (QBuf[nSymbol].cChainState != CHAIN_COMPLETE)
        return 0;
    // Expirations come first, since both ways of filling the legs choose from these lists.
    FillExpirationLists(hWnd);
    // Flag 3 holds until the user changes a leg, which sets it to 0. As long as it holds, a
    // repeated series message fills the template's legs again.
    if (d->nTemplateFlag == 3) {
        for (int l = 0; l < SPREAD_MAX_LEGS; ++l)
            d->afLegBid[l] = d->afLegAsk[l] = -1;
        FillLegsFromTemplate(hWnd);
    } else {
        InitLegsFromSource(hWnd);
    }
    return 0;
}

// ---- routes ----

void FillTifList(HWND hWnd, int nRoute)
{
    // The old text is kept across the reset and chosen again if the new list still has it;
    // otherwise the first entry is taken.
    const std::string old = ComboSel(hWnd, IDC_ST_TIF);
    SendDlgItemMessageA(hWnd, IDC_ST_TIF, CB_RESETCONTENT, 0, 0);
    if (nRoute < 0 || nRoute >= MAX_ROUTES)
        return;
    LRESULT nType = SendDlgItemMessageA(hWnd, IDC_ST_TYPE, CB_GETCURSEL, 0, 0);
    // The item data is the type's index in the route's own list, not its place in the combo, which
    // shows only some of the types. The type list must therefore be filled before this runs.
    int t = nType == CB_ERR ? 0 : (int)SendDlgItemMessageA(hWnd, IDC_ST_TYPE, CB_GETITEMDATA, (WPARAM)nType, 0);
    // Each expiration has a mask with one bit per order type. For type index 2 the bit is 4: a
    // mask of 5 includes it and the expiration is listed, a mask of 3 does not. With no type
    // chosen, or index 0, bit 0 is tested.
    const unsigned uBit = t <= 0 ? 1u : 1u << t;
    const tdRouteEntry& r = g_aRoutes[nRoute];
    for (int i = 0; i < ROUTE_LIST_ITEMS && r.aszExpirations[i][0]; ++i)
        if ((unsigned)r.anExpirationMasks[i] & uBit)
            ComboAdd(hWnd, IDC_ST_TIF, r.aszExpirations[i], i);
    if (!ComboSelectText(hWnd, IDC_ST_TIF, old))
        ComboSelectFirst(hWnd, IDC_ST_TIF);
}

// The item data is the index in g_aRoutes, because the combo leaves some routes out and its
// positions do not match the table. -1 means that no route is chosen, and callers must check the
// range before they use the result.
int ChosenRoute(HWND hWnd)
{
    LRESULT n = SendDlgItemMessageA(hWnd, IDC_ST_ROUTE, CB_GETCURSEL, 0, 0);
    return n == CB_ERR ? -1 : (int)SendDlgItemMessageA(hWnd, IDC_ST_ROUTE, CB_GETITEMDATA, (WPARAM)n, 0);
}

// Only the enabled state changes: the price's text and the stored net price stay, so they are
// there again when the user goes back to a priced type.
void EnableNetPriceByType(HWND hWnd)
{
    const bool bPriced = !IsMarketOrderType(ComboSel(hWnd, IDC_ST_TYPE).c_str());
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    const bool bCxl = d && d->nKind == SPREAD_TKT_CXLREP;
    EnableWindow(GetDlgItem(hWnd, IDC_ST_NETPRICE), bPriced);
    EnableWindow(GetDlgItem(hWnd, IDC_ST_PRICESPIN), bPriced);
    (void)bCxl;
}

void FillTypeList(HWND hWnd, int nRoute)
{
    const std::string old = ComboSel(hWnd, IDC_ST_TYPE);
    SendDlgItemMessageA(hWnd, IDC_ST_TYPE, CB_RESETCONTENT, 0, 0);
    if (nRoute >= 0 && nRoute < MAX_ROUTES)
        for (int i = 0; i < ROUTE_LIST_ITEMS && g_aRoutes[nRoute].aszOrderTypes[i][0]; ++i) {
            const char* p = g_aRoutes[nRoute].aszOrderTypes[i];
            // Of the route's types only these three are offered. The item data keeps the type's
            // index in the route's full list, which the time in force masks and the chamber codes
            // are looked up by.
            if (!strcmp(p, "MKT") || !strcmp(p, "LMT") || !strcmp(p, "LMT-INV"))
                ComboAdd(hWnd, IDC_ST_TYPE, p, i);
        }
    if (!ComboSelectText(hWnd, IDC_ST_TYPE, old))
        ComboSelectFirst(hWnd, IDC_ST_TYPE);
    // The selection may have changed with the refill, so the price controls are set again from
    // whatever type is now chosen.
    EnableNetPriceByType(hWnd);
}

void FillRouteList(HWND hWnd)
{
    const std::string old = ComboSel(hWnd, IDC_ST_ROUTE);
    SendDlgItemMessageA(hWnd, IDC_ST_ROUTE, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        const uint8_t b = RouteFlagByte(g_aRoutes[i]), b2 = RouteSecondFlagByte(g_aRoutes[i]);
        // A route is listed when its first flag byte has 0x20 set and both 0x02 and 0x40 clear,
        // and its second byte has 0x04 clear. A first byte of 0x21 passes, 0x22 and 0x60 do not.
        // The loop ends at the first entry without a name.
        if ((b & 0x20) && !(b & 0x02) && !(b & 0x40) && !(b2 & 0x04))
            ComboAdd(hWnd, IDC_ST_ROUTE, g_aRoutes[i].szName, i);
    }
    if (!ComboSelectText(hWnd, IDC_ST_ROUTE, old))
        ComboSelectFirst(hWnd, IDC_ST_ROUTE);
}

// The order matters: the time in force list and the chamber codes both read the chosen type, which
// FillTypeList has just set for the new route.
void OnRouteChanged(HWND hWnd)
{
    const int nRoute = ChosenRoute(hWnd);
    FillTypeList(hWnd, nRoute);
    FillTifList(hWnd, nRoute);
    FillChamberCodeCombos(hWnd);
}

// ---- set-up ----

void NewTicketSetUp(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    // Also run again by ApplyTicketDefaults, so it has to bring a used ticket back to its start:
    // two legs on, the third and fourth off, ratios at 1, calls, and a credit of 0.00.
    for (int nBox : {IDC_ST_LEG3, IDC_ST_LEG4}) {
        CheckDlgButton(hWnd, nBox, BST_UNCHECKED);
        EnableLeg(hWnd, nBox == IDC_ST_LEG3 ? 2 : 3, false);
    }
    SendDlgItemMessageA(hWnd, IDC_ST_NETPRICE, EM_LIMITTEXT, 11, 0);
    SendDlgItemMessageA(hWnd, IDC_ST_QUANTITY, EM_LIMITTEXT, 11, 0);
    // Without defaults, or with a default size of 0 or less, the quantity starts at 1.
    int nQty = d->pDefaults ? GetMarketDefaultSize(d->pDefaults, 3) : 0;
    if (nQty <= 0)
        nQty = 1;
    char sz[16];
    snprintf(sz, sizeof sz, "%d", nQty);
    SetDlgItemTextA(hWnd, IDC_ST_QUANTITY, sz);
    snprintf(d->szQuantity, sizeof d->szQuantity, "%s", sz);
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        SendDlgItemMessageA(hWnd, LegId(l, LEG_ACTION), CB_RESETCONTENT, 0, 0);
        for (const char* a : kNewActions)
            ComboAdd(hWnd, LegId(l, LEG_ACTION), a, 0);
        // The first leg starts with "Buy to Open" (index 0) and the others with "Sell to Open"
        // (index 2).
        SendDlgItemMessageA(hWnd, LegId(l, LEG_ACTION), CB_SETCURSEL, l == 0 ? 0 : 2, 0);
        SendDlgItemMessageA(hWnd, LegId(l, LEG_TYPE), CB_RESETCONTENT, 0, 0);
        ComboAdd(hWnd, LegId(l, LEG_TYPE), "CALL", 0);
        ComboAdd(hWnd, LegId(l, LEG_TYPE), "PUT", 0);
        SendDlgItemMessageA(hWnd, LegId(l, LEG_TYPE), CB_SETCURSEL, 0, 0);
        SendDlgItemMessageA(hWnd, LegId(l, LEG_RATIO), EM_LIMITTEXT, 9, 0);
        SetDlgItemTextA(hWnd, LegId(l, LEG_RATIO), "1");
    }
    // The route list must be filled and a route chosen before OnRouteChanged, which reads the
    // selection to fill the lists that depend on it.
    FillRouteList(hWnd);
    OnRouteChanged(hWnd);
    SendDlgItemMessageA(hWnd, IDC_ST_SYMBOL, CB_RESETCONTENT, 0, 0);
    ComboAdd(hWnd, IDC_ST_SYMBOL, d->szSymbol, 0);
    SendDlgItemMessageA(hWnd, IDC_ST_SYMBOL, CB_SETCURSEL, 0, 0);
    char szCaption[64];
    snprintf(szCaption, sizeof szCaption, "Spread Trade %s", d->szSymbol);
    SetWindowTextA(hWnd, szCaption);
    CheckRadioButton(hWnd, IDC_ST_DEBIT, IDC_ST_CREDIT, IDC_ST_CREDIT);
    SetDlgItemTextA(hWnd, IDC_ST_NETPRICE, "0.00");
}

bool LoadTemplateIntoTicket(HWND hWnd, const char* pszOrderNo)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return false;
    char szName[96];
    // snprintf returns the length the whole name would need, so a result at or past the buffer's
    // size means a cut name. That is refused, as a cut name could point at another file.
    if (snprintf(szName, sizeof szName, "~%s-%s.dat", pszOrderNo, GetLoginDomain() ? GetLoginDomain() : "") >= (int)sizeof szName)
        return false;
    if (!ReadSpreadOrderTemplate(&d->Order, szName))
        return false;
    s_dTemplateNetPrice = d->Order.NetPrice;
    // The stored index is not taken over: symbol indexes are handed out by SubscribeSymbol while
    // the program runs.
    d->Order.nRootIndex = -1;
    return true;
}

// Instead of choices, each list gets only the template's own value as its single entry, which is
// then selected. CxlRepSetUp calls this after the template has been read and disables the lists
// afterwards.
void ShowCxlRepTemplate(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    const SpreadOrderTemplate& o = d->Order;
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        for (int k : {LEG_ACTION, LEG_EXP, LEG_STRIKE, LEG_TYPE})
            SendDlgItemMessageA(hWnd, LegId(l, k), CB_RESETCONTENT, 0, 0);
        // Rows past the template's legs are left with empty lists.
        if (l >= o.NumLegs)
            continue;
        const SpreadLeg& g = o.legs[l];
        ComboAdd(hWnd, LegId(l, LEG_ACTION), SpreadActionText(g.Action), 0);
        char sz[80];
        snprintf(sz, sizeof sz, "%d", (int)g.Ratio);
        SetDlgItemTextA(hWnd, LegId(l, LEG_RATIO), sz);
        if (g.OptionType != SPREAD_LEG_NOT_OPTION) {
            ComboAdd(hWnd, LegId(l, LEG_EXP), g.Expiration, 0);
            // Strike entries have the same form as in a new ticket, strike and symbol, with the
            // strike alone when the template has no symbol for the leg.
            if (g.Symbol[0])
                snprintf(sz, sizeof sz, "%0.2f %s", g.Strike, g.Symbol);
            else
                snprintf(sz, sizeof sz, "%0.2f", g.Strike);
            ComboAdd(hWnd, LegId(l, LEG_STRIKE), sz, StrikeItemKey(g.Strike));
        }
        ComboAdd(hWnd, LegId(l, LEG_TYPE), g.OptionType == 1 ? "CALL" : g.OptionType == 2 ? "PUT" : g.OptionType == 3 ? "CASH" : "", 0);
        for (int k : {LEG_ACTION, LEG_EXP, LEG_STRIKE, LEG_TYPE})
            SendDlgItemMessageA(hWnd, LegId(l, k), CB_SETCURSEL, 0, 0);
        // Fills the slot that RenewQuotes follows. CxlRepSetUp calls that once the underlying's
        // index is known as well.
        snprintf(d->aszLegSymbols[l], sizeof d->aszLegSymbols[l], "%s", g.Symbol);
    }
    for (int nId : {IDC_ST_TYPE, IDC_ST_ROUTE, IDC_ST_TIF, IDC_ST_SYMBOL})
        SendDlgItemMessageA(hWnd, nId, CB_RESETCONTENT, 0, 0);
    ComboAdd(hWnd, IDC_ST_TYPE, SpreadOrderTypeText(o.OrderType), 0);
    int nRoute = FindRoute(o.Route, nullptr);
    ComboAdd(hWnd, IDC_ST_ROUTE, o.Route, nRoute);
    ComboAdd(hWnd, IDC_ST_TIF, o.Expiration, 0);
    ComboAdd(hWnd, IDC_ST_SYMBOL, o.Root, 0);
    // The selections are made before FillChamberCodeCombos is called below, because it reads the
    // chosen route and type and would otherwise show no groups.
    for (int nId : {IDC_ST_TYPE, IDC_ST_ROUTE, IDC_ST_TIF, IDC_ST_SYMBOL})
        SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, 0, 0);
    char sz[16];
    // The quantity comes from the pending order's nPending and not from the template.
    snprintf(sz, sizeof sz, "%ld", (long)d->Pending.Common.nPending);
    SetDlgItemTextA(hWnd, IDC_ST_QUANTITY, sz);
    snprintf(d->szQuantity, sizeof d->szQuantity, "%s", sz);
    ShowNetPriceSide(hWnd);
    FillChamberCodeCombos(hWnd);
    for (int g = 0; g < 4; ++g) {
        if (o.ChamCodes[g] <= 0)
            continue;
        const int nId = IDC_ST_CHAM0 + g;
        const LRESULT n = SendDlgItemMessageA(hWnd, nId, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i)
            if (SendDlgItemMessageA(hWnd, nId, CB_GETITEMDATA, (WPARAM)i, 0) == o.ChamCodes[g])
                SendDlgItemMessageA(hWnd, nId, CB_SETCURSEL, (WPARAM)i, 0);
    }
    // This form has a fifth leg row, and leg index 4 is that row. With four legs or fewer its
    // eight controls and its box are hidden.
    if (o.NumLegs <= 4) {
        for (int k = 0; k < 8; ++k)
            ShowWindow(GetDlgItem(hWnd, LegId(4, k)), SW_HIDE);
        ShowWindow(GetDlgItem(hWnd, IDC_ST_LEG5), SW_HIDE);
    }
}

void CxlRepSetUp(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    char szOrderNo[24];
    // The order number field has a fixed size and may have no terminating zero, so the copy is
    // bounded by the field's size.
    snprintf(szOrderNo, sizeof szOrderNo, "%.*s", (int)sizeof d->Pending.Common.szOrderNo, d->Pending.Common.szOrderNo);
    if (!LoadTemplateIntoTicket(hWnd, szOrderNo)) {
        ShowMessageBox(hWnd, "Was not able to load Complex Order Template.\nThis trade was not executed on this computer.\nUnable to continue.",
                       kError, MB_OK | MB_ICONWARNING);
        // Destroying the window also frees the ticket's data, so d must not be used after this.
        // OnInitDialog checks IsWindow when this function returns for the same reason.
        DestroyWindow(hWnd);
        return;
    }
    snprintf(d->szSymbol, sizeof d->szSymbol, "%s", d->Order.Root);
    ShowCxlRepTemplate(hWnd);
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l)
        for (int k = 0; k < 6; ++k)
            EnableWindow(GetDlgItem(hWnd, LegId(l, k)), FALSE);
    // The fields that make up the order's identity are locked here; the quantity and net price
    // fields are not in this list.
    for (int nId : {IDC_ST_SYMBOL, IDC_ST_TYPE, IDC_ST_ROUTE, IDC_ST_TIF, IDC_ST_LEG3, IDC_ST_LEG4, IDC_ST_LEG5, IDC_ST_DEBIT, IDC_ST_CREDIT})
        EnableWindow(GetDlgItem(hWnd, nId), FALSE);
    char szCaption[96];
    snprintf(szCaption, sizeof szCaption, "Spread Trading Cancel / Replace, %s - (%s)", d->Order.Root, szOrderNo);
    SetWindowTextA(hWnd, szCaption);
    char szRoot[32];
    snprintf(szRoot, sizeof szRoot, "%s", d->Order.Root);
    // The underlying is subscribed for its quotes, but no series watcher is set: the legs are
    // fixed and OnTktSeries ignores this kind of ticket.
    d->nUnderIndex = SubscribeSymbol(szRoot);
    RenewQuotes(hWnd);
}

void ApplyFixedLayout(HWND hWnd, bool bFiveLegs);

void OnInitDialog(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    // Without a prepared opening record there is nothing to fill the ticket from, so a window made
    // by another way than OpenTicketWindow stays empty.
    if (!d || !s_pOpenData)
        return;
    d->nKind = (int16_t)s_nOpenKind;
    d->bNewKey = 1;
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l)
        d->afLegBid[l] = d->afLegAsk[l] = -1;
    ResetQuoteCaches(d);
    const long nWnd = (long)(INT_PTR)hWnd;
    if (d->nKind == SPREAD_TKT_NEW) {
        const SpreadTktSource* src = static_cast<const SpreadTktSource*>(s_pOpenData);
        d->nSourceKind = src->nSourceKind;
        d->Row1 = src->Row1;
        d->Row2 = src->Row2;
        d->Row3 = src->Row3;
        snprintf(d->szSymbol, sizeof d->szSymbol, "%.31s", src->szSymbol);
        ApplyFixedLayout(hWnd, false);
        LogEvent("SpreadTkt: Open new Spread Tkt Wnd %ld with Symbol: %s", nWnd, d->szSymbol);
    } else if (d->nKind == SPREAD_TKT_CXLREP) {
        // The records are copied into the ticket, since the opening slots are shared and the next
        // ticket opened overwrites them.
        d->Pending = *static_cast<const PENDINGREC1*>(s_pOpenData);
        EnableWindow(GetDlgItem(hWnd, IDC_ST_FLIP), FALSE);
        ApplyFixedLayout(hWnd, true);
        LogEvent("SpreadTkt: Open Cancel Replace Wnd %ld with Symbol: %s", nWnd,
                 d->Pending.Common.pszSymbol ? d->Pending.Common.pszSymbol : "");
    } else if (d->nKind == SPREAD_TKT_TEMPLATE) {
        const tdSpreadSpawnEntry* e = static_cast<const tdSpreadSpawnEntry*>(s_pOpenData);
        d->SpreadEntry = e->Entry;
        char szParent[32];
        snprintf(szParent, sizeof szParent, "%.*s", (int)sizeof e->Entry.szParentOrderNo, e->Entry.szParentOrderNo);
        // The parent's order number joins the record store's texts; the ticket keeps the store's copy.
        int rc = g_Kdf.AddString(IDF_P_PARENT_ORDERNO, szParent, &d->pszParentOrderNo);
        if (rc < 0)
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", ".\\src\\SpreadTkt", __LINE__, "Kdf.AddString failed to add IDF_P_PARENT_ORDERNO", rc);
        if (!LoadTemplateIntoTicket(hWnd, szParent)) {
            ShowMessageBox(hWnd, "Was not able to load Complex Order Template.\nThis trade was not executed on this computer",
                           kError, MB_OK | MB_ICONWARNING);
            LogEvent("SpreadTkt: Was not able to load Complex Order Template Wnd %ld for Parent Order: %s.\nThis trade was not executed on this computer",
                     nWnd, szParent);
            DestroyWindow(hWnd);
            // The window and its data are gone at this point, so nothing below may run.
            return;
        }
        snprintf(d->szSymbol, sizeof d->szSymbol, "%s", d->Order.Root);
        // From here on a template ticket is a new ticket, and flag 3 is what still tells it apart.
        // Code that asks for SPREAD_TKT_TEMPLATE later will not find it.
        d->nKind = SPREAD_TKT_NEW;
        d->nTemplateFlag = 3;
        LogEvent("SpreadTkt: Open Complex Order Template Wnd %ld for Parent: %s", nWnd, szParent);
    }
    // A template ticket has just read its order, so it must not be cleared. A cancel/replace
    // ticket reads its own further down in CxlRepSetUp, after this clearing.
    if (d->nTemplateFlag != 3)
        memset(&d->Order, 0, sizeof d->Order);
    UnsubscribeAllQuotes((intptr_t)hWnd);
    for (int nId : {IDC_ST_UNUSED1, IDC_ST_UNUSED2, IDC_ST_UNUSED3})
        SendDlgItemMessageA(hWnd, nId, CB_RESETCONTENT, 0, 0);
    LogEvent("SpreadTkt: Reset all content for Wnd %ld", nWnd);
    // Owned by the ticket and deleted in OnDestroy.
    d->pDefaults = new TradeDefaults();
    LogEvent("SpreadTkt: Load Zedadidivir defaults for Wnd %ld", nWnd);
    if (d->nKind == SPREAD_TKT_CXLREP) {
        if (g_Host.bFreeWindows)
            SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        CxlRepSetUp(hWnd);
        // CxlRepSetUp destroys the window when the template cannot be read, and d then points at
        // freed memory.
        if (!IsWindow(hWnd))
            return;
    } else {
        // The new-ticket set-up runs before the defaults load: the fallbacks hold.
        NewTicketSetUp(hWnd);
    }
    if (d->nKind == SPREAD_TKT_CXLREP)
        LogEvent("SpreadTkt: Initial NetPrice %s for Wnd: %ld", ItemText(hWnd, IDC_ST_NETPRICE).c_str(), nWnd);
    else if (d->nTemplateFlag == 3)
        LogEvent("SpreadTkt: Initial Complex Order Net Price %s for Wnd: %ld", ItemText(hWnd, IDC_ST_NETPRICE).c_str(), nWnd);
    // A failed load is logged and the ticket goes on with the record as it was constructed.
    if (!LoadLevel2Defaults(d->pDefaults, "ZedadiDivirDefaults.def"))
        LogEvent("SpreadTkt: Load failed on Zedadidivir defaults for Wnd %ld", nWnd);
    if (d->nKind != SPREAD_TKT_CXLREP) {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", d->szSymbol);
        d->nUnderIndex = SubscribeSymbol(sz);
        if (d->nUnderIndex < 1)
            return;
        // When the chain is already complete this fills the expirations and legs before it
        // returns; otherwise that happens later, when the series message comes.
        WatchUnderlying(hWnd);
    }
    vwSetSpecialKey(vwGetView(hWnd), SpreadTktKeyHook);
    // OnLegCommand ignores the leg controls until this is set, so notices sent while the ticket is
    // being filled do not count as changes by the user.
    d->bInitialised = 1;
    if (g_Host.bFreeWindows) {
        if (HMENU hMenu = GetMenu(hWnd)) {
            EnableMenuItem(hMenu, 5995, MF_BYCOMMAND | MF_GRAYED);
            EnableMenuItem(hMenu, 2013, MF_BYCOMMAND | MF_GRAYED);
        }
        // The window ends 14 pixels below Execute.
        RECT rw, re;
        if (GetWindowRect(hWnd, &rw) && GetWindowRect(GetDlgItem(hWnd, IDC_ST_EXECUTE), &re))
            SetWindowPos(hWnd, nullptr, 0, 0, rw.right - rw.left, re.bottom + 14 - rw.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The new and the cancel/replace tickets' controls at their fixed pixel places. A width or
// height of 0 keeps the control's own. The cancel/replace form's fifth leg takes the row below
// the fourth, and the order rows under it move down by that row.
void ApplyFixedLayout(HWND hWnd, bool bFiveLegs)
{
    struct Place { int nId, x, y, w, h; };
    // One leg row is 21 pixels: with five legs the quantity field moves from y 183 to 204.
    const int dy = bFiveLegs ? 21 : 0;
    std::vector<Place> v = {
        {IDC_ST_SYMBOL, 6, 4, 81, 21},
        {IDC_ST_LAST, 100, 8, 0, 0}, {IDC_ST_CHANGE, 156, 8, 0, 0}, {IDC_ST_PCTCHANGE, 206, 8, 0, 0},
        {IDC_ST_LASTSIZE, 268, 8, 0, 0}, {IDC_ST_LBL_FIRST + 4, 318, 8, 19, 0}, {IDC_ST_VOLUME, 337, 8, 0, 0},
        {IDC_ST_LBL_FIRST + 5, 425, 8, 37, 0}, {IDC_ST_VWAP, 462, 8, 0, 0},
        {IDC_ST_LBL_FIRST + 6, 6, 26, 37, 0}, {IDC_ST_OPEN, 43, 26, 0, 0}, {IDC_ST_LBL_FIRST + 7, 112, 26, 25, 0},
        {IDC_ST_HIGH, 137, 26, 0, 0}, {IDC_ST_LBL_FIRST + 8, 200, 26, 31, 0}, {IDC_ST_LOW, 231, 26, 0, 0},
        {IDC_ST_LBL_FIRST + 9, 287, 26, 38, 0}, {IDC_ST_CLOSE, 325, 26, 0, 0}, {IDC_ST_EXCHANGE, 387, 26, 0, 0},
        {IDC_ST_LBL_FIRST + 10, 6, 43, 37, 0}, {IDC_ST_BID, 43, 43, 0, 0}, {IDC_ST_TICK, 87, 43, 13, 17},
        {IDC_ST_LBL_FIRST + 11, 112, 43, 25, 0}, {IDC_ST_ASK, 137, 43, 0, 0},
        {IDC_ST_SEPARATOR, 6, 58, 698, 16},
        {IDC_ST_LEG3, 7, 123, 0, 0}, {IDC_ST_LEG4, 7, 144, 0, 0}, {IDC_ST_LEG5, 7, 165, 0, 0},
        {IDC_ST_QUANTITY, 8, 183 + dy, 0, 0}, {IDC_ST_QTYSPIN, 52, 183 + dy, 0, 0}, {IDC_ST_TYPE, 76, 183 + dy, 0, 0},
        {IDC_ST_NETPRICE, 157, 183 + dy, 0, 0}, {IDC_ST_PRICESPIN, 201, 183 + dy, 0, 0},
        {IDC_ST_DEBIT, 223, 178 + dy, 0, 0}, {IDC_ST_CREDIT, 223, 193 + dy, 0, 0},
        {IDC_ST_ROUTE, 280, 183 + dy, 0, 0}, {IDC_ST_TIF, 361, 183 + dy, 0, 0},
        {IDC_ST_FLIP, 6, 219 + dy, 0, 0}, {IDC_ST_EXECUTE, 217, 219 + dy, 110, 24},
    };
    // Leg columns: headers at y 63, rows from y 78 in steps of 21.
    const struct { int nPos, x, w; } cols[] = {{LEG_ACTION, 25, 105}, {LEG_RATIO, 141, 40}, {LEG_SPIN, 181, 0},
                                               {LEG_TYPE, 206, 57},   {LEG_EXP, 272, 78},  {LEG_STRIKE, 362, 116},
                                               {LEG_BID, 487, 47},    {LEG_ASK, 546, 47}};
    const int aHeads[] = {LEG_ACTION, LEG_RATIO, LEG_TYPE, LEG_EXP, LEG_STRIKE, LEG_BID, LEG_ASK};
    // The header's id follows k, while the column is looked up by its position name, so the two
    // tables may differ in order. The spin column has no header and is not in aHeads.
    for (int k = 0; k < 7; ++k)
        for (const auto& c : cols)
            if (c.nPos == aHeads[k]) v.push_back({IDC_ST_HEAD_FIRST + k, c.x, 63, c.w, 0});
    // Row places come from the leg index: leg index 3 lies at y 141 and leg index 4 at y 162.
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l)
        for (const auto& c : cols) v.push_back({LegId(l, c.nPos), c.x, 78 + 21 * l, c.w, 0});
    // Order labels at y 169 over their controls.
    const int aOrderX[] = {8, 76, 157, 280, 361};
    for (int k = 0; k < 5; ++k) v.push_back({IDC_ST_ORDLBL_FIRST + k, aOrderX[k], 169 + dy, 0, 0});
    // Chamber groups 1 and 2 at x 436, 3 and 4 at x 575: labels at y 169 and 208, lists below.
    for (int g = 0; g < 4; ++g) {
        // Odd groups go below the even ones. Group index 3 gets x 575 with its label at 208 and
        // its list at 222, each plus dy.
        const int x = g < 2 ? 436 : 575, yl = (g % 2 ? 208 : 169) + dy;
        v.push_back({IDC_ST_CHAMLABEL0 + g, x, yl, 125, 0});
        v.push_back({IDC_ST_CHAM0 + g, x, yl + 14, 125, 0});
    }
    for (const Place& p : v) {
        HWND h = GetDlgItem(hWnd, p.nId);
        // The two dialog forms do not have to hold the same controls: an id that is not there is
        // passed over, so one table serves both.
        if (!h) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        const int w = p.w ? p.w : rc.right - rc.left, ht = p.h ? p.h : rc.bottom - rc.top;
        SetWindowPos(h, nullptr, p.x, p.y, w, ht, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The quote row's values carry no labels of their own in this layout.
    for (int k = 0; k < 4; ++k) ShowWindow(GetDlgItem(hWnd, IDC_ST_LBL_FIRST + k), SW_HIDE);
}

void OnDestroy(HWND hWnd)
{
    // The window leaves the register first, so from here SpreadTktDataOf gives null for it and
    // callbacks set off by the calls below do nothing. The data is read with ViewState directly,
    // as the register no longer answers.
    s_tickets.erase(std::remove(s_tickets.begin(), s_tickets.end(), hWnd), s_tickets.end());
    ZedadiDivirData* d = ViewState<ZedadiDivirData>(hWnd);
    if (!d)
        return;
    // Quotes and series watchers carry the window handle and must end before the data is freed.
    // The defaults are deleted next, since the pointer to them lives in that data.
    UnsubscribeAllQuotes((intptr_t)hWnd);
    RemoveSeriesWatchers((intptr_t)hWnd);
    delete d->pDefaults;
    DestroyViewState<ZedadiDivirData>(hWnd);
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(hWnd);
}

bool OnCreate(HWND hWnd)
{
    ZedadiDivirData* d = CreateViewState<ZedadiDivirData>(hWnd, VT_SPREADTKT_OLD);
    if (!d)
        return false;
    // Zero is the starting value the other code counts on, for instance for nZeroState,
    // nTemplateFlag and pDefaults. Because of this clearing the structure must hold plain data
    // only; a member with a constructor would be wiped.
    memset(d, 0, sizeof *d);
    SetViewIcons(hWnd, ViewResourceModule(), MAKEINTRESOURCEA(IDI_SPREADTKT_BIG), MAKEINTRESOURCEA(IDI_SPREADTKT_SMALL));
    // Registered last, when the data exists and is cleared, so the register holds no ticket
    // without usable data.
    s_tickets.push_back(hWnd);
    return true;
}

void DrawButton(const DRAWITEMSTRUCT* p)
{
    const bool bExecute = p->CtlID == IDC_ST_EXECUTE;
    const COLORREF face = bExecute ? RGB(0, 0, 255) : RGB(210, 205, 195);
    HBRUSH b = CreateSolidBrush(face);
    RECT r = p->rcItem;
    FillRect(p->hDC, &r, b);
    DeleteObject(b);
    // A pressed button gets a sunken edge, and its caption moves one pixel right and down with it.
    // The text is drawn after the edge and with a transparent background, so the face colour shows
    // through.
    DrawEdge(p->hDC, &r, (p->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    SetBkMode(p->hDC, TRANSPARENT);
    SetTextColor(p->hDC, bExecute ? RGB(255, 255, 255) : RGB(0, 0, 0));
    char sz[16] = "";
    GetWindowTextA(p->hwndItem, sz, sizeof sz);
    if (p->itemState & ODS_SELECTED)
        OffsetRect(&r, 1, 1);
    DrawTextA(p->hDC, sz, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void OnLegCommand(HWND hWnd, int nId, int nCode)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || !d->bInitialised || d->nKind == SPREAD_TKT_CXLREP)
        return;
    // A leg's controls take eight ids in a row: offset 19 is leg index 2, position 3.
    const int nLeg = (nId - IDC_ST_LEG_FIRST) / 8, nPos = (nId - IDC_ST_LEG_FIRST) % 8;
    if (nLeg >= SPREAD_MAX_LEGS)
        return;
    d->Order.legs[nLeg].OptionType = (int16_t)LegOptionType(hWnd, nLeg);
    const long nWnd = (long)(INT_PTR)hWnd;
    if (nPos == LEG_RATIO) {
        // The ratio is taken when the field loses the focus or its nine-character limit is hit,
        // not at each key, so the net price does not jump about while a number is typed.
        if (nCode != EN_KILLFOCUS && nCode != EN_MAXTEXT)
            return;
        SpreadLeg l;
        if (!ReadLegFromTkt(hWnd, &l, nLeg))
            return;
        d->nTemplateFlag = 0;
        RecalcNetPrice(hWnd);
        LogEvent("SpreadTkt: Ratio change leg %d new ratio is %s NetPrice is %s for Wnd: %ld", nLeg + 1,
                 ItemText(hWnd, LegId(nLeg, LEG_RATIO)).c_str(), ItemText(hWnd, IDC_ST_NETPRICE).c_str(), nWnd);
        return;
    }
    if (nCode != CBN_SELCHANGE)
        return;
    // Reached only for a changed selection. The legs are now the user's own, so the template must
    // not be filled in again by a later series message.
    d->nTemplateFlag = 0;
    if (nPos == LEG_EXP || nPos == LEG_TYPE) {
        // The new type decides whether expiration and strike apply, so their enabled state is
        // worked out again before the strikes are listed.
        if (nPos == LEG_TYPE)
            EnableLeg(hWnd, nLeg, true);
        // Strikes depend on both the expiration and the side, so the list is rebuilt first and
        // SetLegSymbol then resolves the option from what is chosen in it. SetLegSymbol also
        // renews the quotes and the net price, which is why only the action branch recalculates on
        // its own.
        FillStrikeList(hWnd, nLeg);
        SetLegSymbol(hWnd, nLeg);
    } else if (nPos == LEG_STRIKE) {
        SetLegSymbol(hWnd, nLeg);
    } else {
        RecalcNetPrice(hWnd);
    }
    const std::string net = ItemText(hWnd, IDC_ST_NETPRICE);
    const std::string sel = ComboSel(hWnd, nId);
    if (nPos == LEG_ACTION)
        LogEvent("SpreadTkt: Action change on leg %d  New Action is %s  NetPrice is %s for Wnd: %ld", nLeg + 1,
                 sel.c_str(), net.c_str(), nWnd);
    else if (nPos == LEG_EXP || nPos == LEG_STRIKE || nPos == LEG_TYPE)
        LogEvent("SpreadTkt: Leg %d changed  %s changed to %s NetPrice is %s for Wnd: %ld", nLeg + 1,
                 nPos == LEG_EXP ? "Exp" : nPos == LEG_STRIKE ? "Strike" : "Entry Type", sel.c_str(), net.c_str(), nWnd);
}

void OnLegToggle(HWND hWnd, int nBox)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    // The boxes for legs 3 and 4 have consecutive ids, giving leg indexes 2 and 3.
    const int nLeg = nBox - IDC_ST_LEG3 + 2;
    const bool bOn = Checked(hWnd, nBox);
    // Enabling comes before SetLegSymbol and the net price, as LegOn reads the enabled state to
    // tell which legs count.
    EnableLeg(hWnd, nLeg, bOn);
    d->nTemplateFlag = 0;
    if (bOn)
        SetLegSymbol(hWnd, nLeg);
    else {
        SetDlgItemTextA(hWnd, LegId(nLeg, LEG_BID), "");
        SetDlgItemTextA(hWnd, LegId(nLeg, LEG_ASK), "");
        d->aszLegSymbols[nLeg][0] = 0;
        RecalcNetPrice(hWnd);
    }
    LogEvent("SpreadTkt: Leg %d %sChecked, Action = %s, Ratio = %s, Type = %s, Exp = %s, Strike = %s NetPrice is %s for Wnd: %ld",
             nLeg + 1, bOn ? "" : "Un-", ComboSel(hWnd, LegId(nLeg, LEG_ACTION)).c_str(),
             ItemText(hWnd, LegId(nLeg, LEG_RATIO)).c_str(), ComboSel(hWnd, LegId(nLeg, LEG_TYPE)).c_str(),
             ComboSel(hWnd, LegId(nLeg, LEG_EXP)).c_str(), ComboSel(hWnd, LegId(nLeg, LEG_STRIKE)).c_str(),
             ItemText(hWnd, IDC_ST_NETPRICE).c_str(), (long)(INT_PTR)hWnd);
}

void FlipLegs(HWND hWnd)
{
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        if (!LegOn(hWnd, l))
            continue;
        LRESULT k = SendDlgItemMessageA(hWnd, LegId(l, LEG_ACTION), CB_GETCURSEL, 0, 0);
        if (k == CB_ERR)
            continue;
        // Moves two places round the four actions: "Buy to Open" (0) and "Sell to Open" (2) change
        // places, as do "Buy to Close" (1) and "Sell to Close" (3). Two flips give the first state
        // back. Legs that are off keep their action.
        SendDlgItemMessageA(hWnd, LegId(l, LEG_ACTION), CB_SETCURSEL, (WPARAM)((k + 2) % 4), 0);
    }
    LogEvent("SpreadTkt: Flip Legs for Wnd %ld", (long)(INT_PTR)hWnd);
    RecalcNetPrice(hWnd);
}

} // namespace

void spreadtkt::NormalizeQuantityText(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    std::string t = ItemText(hWnd, IDC_ST_QUANTITY);
    // A text equal to the last one taken over needs no work, so leaving the field without a change
    // neither rewrites it nor logs.
    if (t.empty() || t == d->szQuantity)
        return;
    long long n = 0;
    if (!NormalizeQuantityValue(t.c_str(), &n))
        return; // validation refuses it
    char sz[24];
    snprintf(sz, sizeof sz, "%lld", n);
    SetDlgItemTextA(hWnd, IDC_ST_QUANTITY, sz);
    // The normalised text is remembered, not the typed one, so the next call compares with what
    // the field now shows.
    snprintf(d->szQuantity, sizeof d->szQuantity, "%s", sz);
    LogEvent("SpreadTkt: Set Quantity %s for Wnd: %ld", sz, (long)(INT_PTR)hWnd);
}

namespace {

void OnSideClicked(HWND hWnd, bool bDebit)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    // Only a click on the side not yet chosen turns the price round.
    if ((d->Order.NetPrice < 0) != bDebit && d->Order.NetPrice != 0) {
        d->Order.NetPrice = -d->Order.NetPrice;
        LogEvent(bDebit ? "ZedadiDivir Debit RB clicked NP[%f]" : "ZedadiDivir Credit RB clicked NP[%f]", d->Order.NetPrice);
    }
    // At a price of 0 there is no sign to turn, so only the button changes. The text needs no
    // update in either case, as it shows the amount without its sign.
    CheckRadioButton(hWnd, IDC_ST_DEBIT, IDC_ST_CREDIT, bDebit ? IDC_ST_DEBIT : IDC_ST_CREDIT);
}

void OnNetPriceEdited(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    char sz[32];
    GetDlgItemTextA(hWnd, IDC_ST_NETPRICE, sz, sizeof sz);
    int nErr = 0;
    double v = PriceTextToNumber(sz, &nErr);
    // The typed sign and the button work together: 1.25 under Debit is stored as -1.25. A typed
    // -1.25 under Credit stays negative, and ShowNetPriceSide then ticks Debit and shows 1.25.
    if (v > 0 && Checked(hWnd, IDC_ST_DEBIT))
        v = -v;
    d->Order.NetPrice = v;
    ShowNetPriceSide(hWnd);
    LogEvent("SpreadTkt: USER change price %f for Wnd %ld", v, (long)(INT_PTR)hWnd);
}

// ---- the symbol ----

const int kQuoteStatics[] = {IDC_ST_LAST, IDC_ST_CHANGE, IDC_ST_PCTCHANGE, IDC_ST_LASTSIZE, IDC_ST_VOLUME, IDC_ST_VWAP, IDC_ST_OPEN,
                             IDC_ST_HIGH, IDC_ST_LOW, IDC_ST_CLOSE, IDC_ST_EXCHANGE, IDC_ST_BID, IDC_ST_ASK};

void ResetQuoteCaches(ZedadiDivirData* d)
{
    // fLast and fShownPrev get the same value, so their difference is 0 and WM_CTLCOLORSTATIC
    // gives the change fields no colour until quotes have come in.
    d->fOpen = d->fBid = d->fHigh = d->fAsk = d->fLow = d->fClose = d->fLast = d->fShownPrev = 99999.0f;
    d->fLastTick = d->fBidTick = 0;
    d->fLastSize = -1;
    d->dVolume = -1;
    d->fVwapSizexLast = d->fVwapSize = -1;
    d->szExchange[0] = 0;
}

void WatchUnderlying(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || d->nUnderIndex < 1)
        return;
    // Watchers of the earlier underlying go first. The new one is set before the chain's state is
    // looked at, so a chain that arrives after the request finds its watcher in place.
    RemoveSeriesWatchers((intptr_t)hWnd);
    AddSeriesWatcher(d->nUnderIndex, OnTktSeries, (intptr_t)hWnd, MSG_SERIES_READY, 1, 0);
    RenewQuotes(hWnd);
    // A complete chain need not be requested, so the handler is called directly with the arguments
    // of a real message. Both ways end in OnTktSeries.
    if (QBuf[d->nUnderIndex].cChainState == CHAIN_COMPLETE)
        OnTktSeries((intptr_t)hWnd, MSG_SERIES_READY, 1, 0, d->nUnderIndex);
    else
        RequestChainSeries(d->nUnderIndex);
}

} // namespace

// A new underlying: from the list's selection or from the combo's edit text.
void ChangeTktSymbol(HWND hWnd, bool bFromList)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || d->nKind == SPREAD_TKT_CXLREP)
        return;
    std::string t = bFromList ? ComboSel(hWnd, IDC_ST_SYMBOL) : ItemText(hWnd, IDC_ST_SYMBOL);
    for (char& c : t)
        c = (char)toupper((unsigned char)c);
    // Cut to what szSymbol can hold before comparing. Otherwise an overlong text would differ from
    // its stored form each time and reset the ticket again.
    t = t.substr(0, sizeof d->szSymbol - 1);
    // The combo also reports losing the focus when nothing was changed; this test keeps the legs
    // and the quantity in that case.
    if (t == d->szSymbol)
        return;
    snprintf(d->szSymbol, sizeof d->szSymbol, "%s", t.c_str());
    char szCaption[64];
    snprintf(szCaption, sizeof szCaption, "Spread Trade %s", d->szSymbol);
    SetWindowTextA(hWnd, szCaption);
    LogEvent("%s", szCaption);
    SetDlgItemTextA(hWnd, IDC_ST_SYMBOL, d->szSymbol);
    for (int nId : kQuoteStatics)
        SetDlgItemTextA(hWnd, nId, "");
    ResetQuoteCaches(d);
    // The slots are emptied before quotes are renewed, so no leg goes on following an option of
    // the old underlying.
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l)
        d->aszLegSymbols[l][0] = 0;
    InvalidateRect(GetDlgItem(hWnd, IDC_ST_TICK), nullptr, TRUE);
    int nQty = d->pDefaults ? GetMarketDefaultSize(d->pDefaults, 3) : 1;
    char sz[16];
    snprintf(sz, sizeof sz, "%d", nQty > 0 ? nQty : 1);
    SetDlgItemTextA(hWnd, IDC_ST_QUANTITY, sz);
    snprintf(d->szQuantity, sizeof d->szQuantity, "%s", sz);
    SetDlgItemTextA(hWnd, IDC_ST_NETPRICE, "0.00");
    if (SendDlgItemMessageA(hWnd, IDC_ST_TYPE, CB_GETCOUNT, 0, 0) > 0)
        SendDlgItemMessageA(hWnd, IDC_ST_TYPE, CB_SETCURSEL, 0, 0);
    CheckRadioButton(hWnd, IDC_ST_DEBIT, IDC_ST_CREDIT, IDC_ST_CREDIT);
    LogEvent("ZedadiDivir SYMBOL CHANGING");
    // Types are put back at once because they are fixed. Expirations and strikes stay empty until
    // the new chain is complete and OnTktSeries fills them.
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        for (int k : {LEG_TYPE, LEG_EXP, LEG_STRIKE})
            SendDlgItemMessageA(hWnd, LegId(l, k), CB_RESETCONTENT, 0, 0);
        ComboAdd(hWnd, LegId(l, LEG_TYPE), "CALL", 0);
        ComboAdd(hWnd, LegId(l, LEG_TYPE), "PUT", 0);
        SendDlgItemMessageA(hWnd, LegId(l, LEG_TYPE), CB_SETCURSEL, 0, 0);
        SetDlgItemTextA(hWnd, LegId(l, LEG_RATIO), "1");
        SetDlgItemTextA(hWnd, LegId(l, LEG_BID), "");
        SetDlgItemTextA(hWnd, LegId(l, LEG_ASK), "");
        d->afLegBid[l] = d->afLegAsk[l] = -1;
    }
    // With no symbol there is nothing to look up or to keep in the history; the ticket has been
    // cleared and its quotes end here.
    if (!d->szSymbol[0]) {
        UnsubscribeAllQuotes((intptr_t)hWnd);
        return;
    }
    // The history: at most ten symbols, the oldest going first.
    HWND hCombo = GetDlgItem(hWnd, IDC_ST_SYMBOL);
    LRESULT n = SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)d->szSymbol);
    if (n == CB_ERR) {
        // With ten entries the first is removed before the new one is added, so the count stays at
        // ten. A symbol already in the list is only selected.
        if (SendMessageA(hCombo, CB_GETCOUNT, 0, 0) > 9)
            SendMessageA(hCombo, CB_DELETESTRING, 0, 0);
        n = SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)d->szSymbol);
    }
    SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)n, 0);
    // Selects the whole text, so that typing replaces the symbol.
    SendMessageA(hCombo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    UnsubscribeAllQuotes((intptr_t)hWnd);
    char szSym[32];
    snprintf(szSym, sizeof szSym, "%s", d->szSymbol);
    const int nIndex = SubscribeSymbol(szSym);
    if (nIndex <= 0)
        return;
    d->nUnderIndex = nIndex;
    WatchUnderlying(hWnd);
}

// Enter or Tab in the quantity, the net price or the symbol: the entry is taken; the key goes on.
BOOL CALLBACK SpreadTktKeyHook(HWND hControl, UINT uMsg, WPARAM wParam, LPARAM)
{
    if (uMsg != WM_KEYDOWN || (wParam != VK_RETURN && wParam != VK_TAB))
        return FALSE;
    HWND hTicket = nullptr;
    int nId = 0;
    // The focus may be in the edit box inside a combo, whose id is not the combo's. Climbing until
    // a registered ticket is met leaves nId with the id of the ticket's direct child. If hControl
    // is the ticket itself, nId stays 0 and no entry is taken.
    for (HWND h = hControl; h; h = GetParent(h)) {
        if (SpreadTktDataOf(h)) {
            hTicket = h;
            break;
        }
        nId = GetDlgCtrlID(h);
    }
    ZedadiDivirData* d = hTicket ? SpreadTktDataOf(hTicket) : nullptr;
    if (!d)
        return FALSE;
    if (nId == IDC_ST_QUANTITY) {
        NormalizeQuantityText(hTicket);
        LogEvent("ZedadiDivir USER Q[%s]", ItemText(hTicket, IDC_ST_QUANTITY).c_str());
    } else if (nId == IDC_ST_NETPRICE) {
        char sz[32];
        GetDlgItemTextA(hTicket, IDC_ST_NETPRICE, sz, sizeof sz);
        int nErr = 0;
        // Here the side comes from the button alone: any typed sign is dropped, so -1.25 with
        // Credit ticked is stored as 1.25. OnNetPriceEdited instead lets a typed minus turn the
        // order into a debit.
        const double v = fabs(PriceTextToNumber(sz, &nErr));
        d->Order.NetPrice = Checked(hTicket, IDC_ST_DEBIT) ? -v : v;
        LogEvent("ZedadiDivir User Entry NP[%f]use+-", d->Order.NetPrice);
        snprintf(sz, sizeof sz, "%0.2f", v);
        SetDlgItemTextA(hTicket, IDC_ST_NETPRICE, sz);
    } else if (nId == IDC_ST_SYMBOL) {
        ChangeTktSymbol(hTicket, false);
    }
    return FALSE;
}

namespace {

// The tick indicator: a triangle up for a rising last, down otherwise, blue or red, on the
// light 3D colour.
void DrawTickIndicator(HWND hWnd, const DRAWITEMSTRUCT* p)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    const float fTick = d ? d->fLastTick : 0;
    RECT r = p->rcItem;
    // At most 11 by 11 pixels, less if the control is smaller. In a control of 13 by 17 the upward
    // triangle has its corners at (5,1), (10,9) and (0,9).
    const int w = std::min<int>(11, r.right - r.left), h = std::min<int>(11, r.bottom - r.top);
    // Drawn in a memory bitmap and copied over in one go, so the control does not flicker as ticks
    // come in.
    HDC hMem = CreateCompatibleDC(p->hDC);
    HBITMAP hBmp = CreateCompatibleBitmap(p->hDC, r.right - r.left, r.bottom - r.top);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    const COLORREF back = GetSysColor(COLOR_3DLIGHT);
    HBRUSH hBack = CreateSolidBrush(back);
    RECT all = {0, 0, r.right - r.left, r.bottom - r.top};
    FillRect(hMem, &all, hBack);
    DeleteObject(hBack);
    // With no movement the colour is the background's own, so the triangle is still drawn but
    // cannot be seen.
    const COLORREF c = TickIndicatorColour(fTick, back);
    HBRUSH hFill = CreateSolidBrush(c);
    HPEN hPen = CreatePen(PS_SOLID, 1, c);
    HGDIOBJ ob = SelectObject(hMem, hFill), op = SelectObject(hMem, hPen);
    POINT pts[3];
    if (fTick > 0) {
        pts[0] = {w / 2, 1};
        pts[1] = {w - 1, h - 2};
        pts[2] = {0, h - 2};
    } else {
        pts[0] = {0, 1};
        pts[1] = {w - 1, 1};
        pts[2] = {w / 2, h - 2};
    }
    Polygon(hMem, pts, 3);
    // The old brush and pen are put back before the new ones are deleted, since GDI objects must
    // not be deleted while selected. The bitmap is treated the same way below.
    SelectObject(hMem, ob);
    SelectObject(hMem, op);
    DeleteObject(hFill);
    DeleteObject(hPen);
    BitBlt(p->hDC, r.left, r.top, all.right, all.bottom, hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
}

// Free windows: the menu shown or hidden, the window's height following it.
void OnShowHideMenu(HWND hWnd)
{
    if (!g_Host.bFreeWindows)
        return;
    const bool bShown = GetMenu(hWnd) != nullptr;
    RECT r;
    GetWindowRect(hWnd, &r);
    const int cy = GetSystemMetrics(SM_CYMENU);
    if (g_Host.pfnOnViewActivate)
        g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
    // The host's handler does the switching, so the menu is compared before and after the call.
    // The height changes by one menu bar only if the menu really changed, which keeps the area for
    // the controls the same size.
    const bool bNow = GetMenu(hWnd) != nullptr;
    if (bNow != bShown)
        SetWindowPos(hWnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + (bNow ? cy : -cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LogEvent("SpreadTkt: %s Menu for Wnd %ld", bNow ? "Show" : "Hide", (long)(INT_PTR)hWnd);
}

// Null until SetSpreadTktDefaultsDialog is called; until then the menu entry opens nothing.
SpreadTktDefaultsDialog s_pfnDefaultsDialog = nullptr;

void OnSetupTradeDefaults(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || !d->pDefaults)
        return;
    const long nWnd = (long)(INT_PTR)hWnd;
    d->pDefaults->Flat.bWindowType = 5;
    LogEvent("SpreadTkt: Open Trade Defaults for Wnd %ld", nWnd);
    // The dialog is handed the ticket's own record, not a copy. The result 1 is used here for the
    // log entry only.
    if (s_pfnDefaultsDialog && s_pfnDefaultsDialog(hWnd, d->pDefaults, "Setup Spread Strategy Trade Defaults") == 1)
        LogEvent("SpreadTkt: Apply Trade Defaults for Wnd %ld", nWnd);
}

void SetConfirmCheck(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    HMENU h = GetMenu(hWnd);
    if (!d || !h)
        return;
    // The tick mirrors one of two program-wide settings, chosen by the ticket's kind. For orders
    // only mode 0 counts as on; it is read again each time the window gets the focus, as another
    // window may have changed it.
    const bool bOn = d->nKind == SPREAD_TKT_CXLREP ? CxlRepConfirmEnabled != 0 : OrderConfirmMode == 0;
    CheckMenuItem(h, 6970, MF_BYCOMMAND | (bOn ? MF_CHECKED : MF_UNCHECKED));
}

bool OnCommand(HWND hWnd, int nId, int nCode)
{
    // Leg controls are sorted out by id range before the switch. True means handled, and false
    // lets the window procedure offer the command to the host.
    if (nId >= IDC_ST_LEG_FIRST && nId < IDC_ST_LEG_FIRST + 8 * SPREAD_MAX_LEGS) {
        OnLegCommand(hWnd, nId, nCode);
        return true;
    }
    // For the spin commands the notification code carries the id of the spin control and the
    // command id gives the direction.
    if (nId == SPIN_UP_COMMAND || nId == SPIN_DOWN_COMMAND) {
        OnSpinCommand(hWnd, nId == SPIN_UP_COMMAND, nCode);
        return true;
    }
    switch (nId) {
    case IDC_ST_SYMBOL:
        if (nCode == CBN_SELCHANGE || nCode == CBN_KILLFOCUS) {
            // After a selection the edit text may still be the old one, so the list entry is read;
            // on losing the focus the typed text counts.
            ChangeTktSymbol(hWnd, nCode == CBN_SELCHANGE);
            LogEvent("SpreadTkt: Symbol Change for Wnd %ld", (long)(INT_PTR)hWnd);
        }
        return true;
    case 5333:
        if (ZedadiDivirData* d = SpreadTktDataOf(hWnd)) {
            // Blanking the stored symbol makes the text still in the combo count as a change, so
            // ChangeTktSymbol resets the whole ticket for the same symbol. With an empty combo
            // nothing differs and it returns at once.
            d->szSymbol[0] = 0;
            ChangeTktSymbol(hWnd, false);
        } else {
            LogEvent("SpreadTkt: Symbol reset failed for Wnd %ld", (long)(INT_PTR)hWnd);
        }
        return true;
    case 5303:
        if (g_Host.pfnPrintDialog)
            g_Host.pfnPrintDialog(hWnd);
        return true;
    case 6595:
        OnSetupTradeDefaults(hWnd);
        return true;
    case 6861:
        OnShowHideMenu(hWnd);
        return true;
    case IDC_ST_EXECUTE:
        if (nCode == BN_CLICKED)
            ExecuteSpreadTkt(hWnd);
        return true;
    case IDC_ST_FLIP:
        if (nCode == BN_CLICKED)
            FlipLegs(hWnd);
        return true;
    case IDC_ST_LEG3:
    case IDC_ST_LEG4:
        if (nCode == BN_CLICKED)
            OnLegToggle(hWnd, nId);
        return true;
    case IDC_ST_DEBIT:
    case IDC_ST_CREDIT:
        if (nCode == BN_CLICKED)
            OnSideClicked(hWnd, nId == IDC_ST_DEBIT);
        return true;
    case IDC_ST_NETPRICE:
        if (nCode == EN_KILLFOCUS)
            OnNetPriceEdited(hWnd);
        return true;
    case IDC_ST_QUANTITY:
        if (nCode == EN_KILLFOCUS) {
            NormalizeQuantityText(hWnd);
            LogEvent("ZedadiDivir USER Q[%s]", ItemText(hWnd, IDC_ST_QUANTITY).c_str());
        }
        return true;
    case IDC_ST_ROUTE:
        if (nCode == CBN_SELCHANGE) {
            OnRouteChanged(hWnd);
            LogEvent("SpreadTkt: USER change route to %s for Wnd %ld", ComboSel(hWnd, IDC_ST_ROUTE).c_str(), (long)(INT_PTR)hWnd);
        }
        return true;
    case IDC_ST_TYPE:
        if (nCode == CBN_SELCHANGE) {
            EnableNetPriceByType(hWnd);
            // The time in force list is filtered by the order type, and the chamber codes are
            // looked up by it, so both follow a change of type.
            FillTifList(hWnd, ChosenRoute(hWnd));
            FillChamberCodeCombos(hWnd);
            LogEvent("SpreadTkt: USER change Trade Type to %s for Wnd %ld", ComboSel(hWnd, IDC_ST_TYPE).c_str(), (long)(INT_PTR)hWnd);
        }
        return true;
    case 6970: {
        ZedadiDivirData* d = SpreadTktDataOf(hWnd);
        bool bEnable;
        if (d && d->nKind == SPREAD_TKT_CXLREP) {
            CxlRepConfirmEnabled = CxlRepConfirmEnabled ? 0 : 1;
            bEnable = CxlRepConfirmEnabled != 0;
        } else {
            // Switches between 0 (on) and 5 (off). Any other mode counts as off in the menu but
            // also goes to 5 on the first click, so turning it on from there takes two.
            OrderConfirmMode = OrderConfirmMode == 5 ? 0 : 5;
            bEnable = OrderConfirmMode == 0;
        }
        LogEvent("SpreadTkt: %s Confirmation for Wnd %ld", bEnable ? "Enable" : "Disable", (long)(INT_PTR)hWnd);
        SetConfirmCheck(hWnd);
        return true;
    }
    default: return false;
    }
}

void OnContextMenu(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    const bool bCxl = d && d->nKind == SPREAD_TKT_CXLREP;
    const bool bOn = bCxl ? CxlRepConfirmEnabled != 0 : OrderConfirmMode == 0;
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows)
        AppendMenuA(h, MF_STRING, 6861, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING | (bOn ? MF_CHECKED : 0), 6970,
                bCxl ? "Enable Cxl/Rep Confirmations" : "Enable Order Confirmations ");
    AppendMenuA(h, MF_STRING, 6595, "Setup Trade Defaults");
    // A popup menu closes on a click outside it only if its owner is the foreground window.
    SetForegroundWindow(hWnd);
    POINT pt;
    GetCursorPos(&pt);
    // The choice comes back to the ticket as a WM_COMMAND, so the ids must be those OnCommand
    // handles.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

LRESULT DefProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return g_Host.bFreeWindows ? DefViewProc(hWnd, uMsg, wParam, lParam) : DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- opening ----

HWND OpenTicketWindow(HWND hParent, int nKind, void* pData)
{
    // All refusals come before the opening slots are written, so a refused call leaves the record
    // of a ticket that is still opening alone.
    if (nKind == SPREAD_TKT_SYMBOL) {
        LogEvent("SpreadTkt: a ticket by symbol text is not offered");
        return nullptr;
    }
    if (!SpreadTradingPermitted()) {
        LogEvent("SpreadTkt: spread trading is not permitted for this login");
        return nullptr;
    }
    if (!pData)
        return nullptr;
    if (nKind == SPREAD_TKT_CXLREP) {
        if (IsModalWindowUp()) {
            BringModalViewToFront();
            return nullptr;
        }
        // One cancel/replace ticket at a time: a second request opens nothing.
        if (FindOpenCxlRepSpreadTkt())
            return nullptr;
    }
    if (!OpenerMayOpenView())
        return nullptr;
    // The opening slots the view's WM_INITDIALOG reads (it may come only when the view shows):
    // copies of the caller's record.
    static SpreadTktSource s_source;
    static PENDINGREC1 s_pending;
    static tdSpreadSpawnEntry s_spawn;
    // The kind and the copied record are set before the view is created, because its WM_INITDIALOG
    // can arrive inside that call.
    s_nOpenKind = nKind;
    if (nKind == SPREAD_TKT_CXLREP) {
        s_pending = *static_cast<const PENDINGREC1*>(pData);
        s_pOpenData = &s_pending;
    } else if (nKind == SPREAD_TKT_TEMPLATE) {
        s_spawn = *static_cast<const tdSpreadSpawnEntry*>(pData);
        s_pOpenData = &s_spawn;
    } else {
        s_source = *static_cast<const SpreadTktSource*>(pData);
        s_pOpenData = &s_source;
    }
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, nKind == SPREAD_TKT_CXLREP ? IDD_SPREADTKT_CXLREP : IDD_SPREADTKT,
                                             hParent, SpreadTktWndProc, nullptr));
    if (!v)
        return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    // The set-up may already have destroyed the window, for instance when an order's template
    // could not be read.
    if (!IsWindow(hWnd))
        return nullptr;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    int x = 40, y = 40;
    // Cascade: 24 pixels right and down past every ticket already at the place.
    for (bool bMoved = true; bMoved;) {
        bMoved = false;
        for (HWND h : s_tickets) {
            if (h == hWnd || !IsWindow(h))
                continue;
            RECT r;
            GetWindowRect(h, &r);
            POINT pt = {r.left, r.top};
            // Without free windows a ticket is a child of the frame's area, so its screen position
            // is turned into the parent's coordinates, in which x and y are counted.
            if (!g_Host.bFreeWindows && GetParent(h))
                ScreenToClient(GetParent(h), &pt);
            if (pt.x == x && pt.y == y) {
                x += 24;
                y += 24;
                bMoved = true;
            }
        }
    }
    vwSetViewPosition(v, x, y, rc.right - rc.left, rc.bottom - rc.top, 33);
    return ShowOpenedView(v, hParent);
}

// bOtherWindow: the record comes from another ticket, which a ticket whose own defaults apply
// to itself only does not take.
void ApplyTicketDefaults(HWND hWnd, const void* pRecord, bool bOtherWindow)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || !d->pDefaults || !pRecord)
        return;
    if (bOtherWindow && d->pDefaults->Flat.wScope == 1)
        return;
    TradeDefaultsAssignFrom(d->pDefaults, static_cast<const TradeDefaults*>(pRecord));
    if (d->nKind == SPREAD_TKT_NEW) {
        // The set-up clears the legs, so the series handler is called at once to fill them again
        // from the chain. A cancel/replace ticket only takes over the record and keeps its
        // controls.
        NewTicketSetUp(hWnd);
        OnTktSeries((intptr_t)hWnd, MSG_SERIES_READY, 1, 0, d->nUnderIndex);
    }
}

bool FindCxlRepTicket()
{
    for (HWND h : s_tickets) {
        ZedadiDivirData* d = SpreadTktDataOf(h);
        if (d && d->nKind == SPREAD_TKT_CXLREP) {
            // Besides answering, this brings the ticket it finds to the top, so a refused second
            // request shows the user the one already open.
            BringWindowToTop(h);
            return true;
        }
    }
    return false;
}

} // namespace

// Values within the small margin around 0 count as no movement and give the background colour,
// which hides the indicator.
COLORREF TickIndicatorColour(float fLastTick, COLORREF background)
{
    return fLastTick > kTickEpsilon ? RGB(0, 0, 255) : fLastTick < -kTickEpsilon ? RGB(255, 0, 0) : background;
}

COLORREF QuoteStaticColour(int nControlId, float fLastTick, float fChange)
{
    float f;
    // The last price and the bid are both coloured by the last tick, the two change fields by the
    // change. CLR_INVALID means no colour of its own, and the window procedure then leaves the
    // control to the default painting.
    if (nControlId == IDC_ST_LAST || nControlId == IDC_ST_BID)
        f = fLastTick;
    else if (nControlId == IDC_ST_CHANGE || nControlId == IDC_ST_PCTCHANGE)
        f = fChange;
    else
        return CLR_INVALID;
    return f > 0 ? RGB(0, 0, 255) : f < 0 ? RGB(255, 0, 0) : CLR_INVALID;
}

void SetSpreadTktDefaultsDialog(SpreadTktDefaultsDialog pfn) { s_pfnDefaultsDialog = pfn; }

ZedadiDivirData* SpreadTktDataOf(HWND hWnd)
{
    // The handle is looked up in the register before the window's state is touched, so any handle
    // may be passed, also null or another window's. The key hook uses this to recognise the ticket
    // while it climbs through the parents.
    if (!hWnd || std::find(s_tickets.begin(), s_tickets.end(), hWnd) == s_tickets.end())
        return nullptr;
    return ViewState<ZedadiDivirData>(hWnd);
}

int SpreadTktCount() { return (int)s_tickets.size(); }
HWND SpreadTktAt(int n) { return n >= 0 && n < (int)s_tickets.size() ? s_tickets[(size_t)n] : nullptr; }

void FillChamberCodeCombos(HWND hWnd)
{
    std::string remembered[4];
    for (int g = 0; g < 4; ++g) {
        // The choices are remembered as text, because entries and their positions may differ after
        // the refill.
        remembered[g] = ComboSel(hWnd, IDC_ST_CHAM0 + g);
        SendDlgItemMessageA(hWnd, IDC_ST_CHAM0 + g, CB_RESETCONTENT, 0, 0);
    }
    int nGroups = 0;
    const int nRoute = ChosenRoute(hWnd);
    const LRESULT nTypeSel = SendDlgItemMessageA(hWnd, IDC_ST_TYPE, CB_GETCURSEL, 0, 0);
    if (nRoute >= 0 && nRoute < MAX_ROUTES && nTypeSel != CB_ERR) {
        const int nType = (int)SendDlgItemMessageA(hWnd, IDC_ST_TYPE, CB_GETITEMDATA, (WPARAM)nTypeSel, 0);
        std::string codes = nType >= 0 && nType < ROUTE_LIST_ITEMS ? RouteOptionCodes(g_aRoutes[nRoute], nType) : "";
        const char* pszAccount = GetLoginAccount();
        size_t at = 0;
        while (at < codes.size()) {
            // Codes are separated by ";" or "|": "12;15|20" is read as 12, 15 and 20. The last one
            // has no separator behind it, which ends the loop.
            size_t end = codes.find_first_of(";|", at);
            const int nCode = atoi(codes.substr(at, end == std::string::npos ? std::string::npos : end - at).c_str());
            for (tdDbCodeRec* r = FirstAccountBatchRec(pszAccount); r; r = NextAccountBatchRec(pszAccount)) {
                if (r->bCodeType != nCode)
                    continue;
                // A record with number 0 is a heading: it names the next group and opens it. The
                // records after it go into the group opened last, and those before any heading are
                // skipped. A fifth heading ends the walk for that code, as there are four lists.
                if (r->wCodeNumber == 0) {
                    if (nGroups >= 4)
                        break;
                    SetDlgItemTextA(hWnd, IDC_ST_CHAMLABEL0 + nGroups, r->szName);
                    ++nGroups;
                } else if (nGroups > 0) {
                    // The item data packs the code into the upper part and the number into the low
                    // 16 bits: code 12 with number 3 gives 786435. The template's ChamCodes are
                    // compared with this value, so the packing must not change on one side alone.
                    LRESULT n = ComboAdd(hWnd, IDC_ST_CHAM0 + nGroups - 1, r->szName, (LPARAM)nCode << 16 | r->wCodeNumber);
                    if (r->bFlags & 0x10)
                        SendDlgItemMessageA(hWnd, IDC_ST_CHAM0 + nGroups - 1, CB_SETCURSEL, (WPARAM)n, 0);
                }
            }
            if (end == std::string::npos)
                break;
            at = end + 1;
        }
    }
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    for (int g = 0; g < 4; ++g) {
        const int nShow = g < nGroups ? SW_SHOW : SW_HIDE;
        ShowWindow(GetDlgItem(hWnd, IDC_ST_CHAMLABEL0 + g), nShow);
        ShowWindow(GetDlgItem(hWnd, IDC_ST_CHAM0 + g), nShow);
        // Chosen again after the flagged default, so the user's earlier choice wins if it is still
        // in the list; an empty or vanished one leaves the default.
        ComboSelectText(hWnd, IDC_ST_CHAM0 + g, remembered[g]);
        if (d && d->nKind == SPREAD_TKT_CXLREP) {
            EnableWindow(GetDlgItem(hWnd, IDC_ST_CHAMLABEL0 + g), FALSE);
            EnableWindow(GetDlgItem(hWnd, IDC_ST_CHAM0 + g), FALSE);
        }
    }
}

void RefreshSpreadTktRoutes()
{
    // Goes through a copy of the register, so that a ticket closing meanwhile does not upset the
    // loop, and each handle is checked again by SpreadTktDataOf. Cancel/replace tickets keep the
    // route of their order.
    for (HWND h : std::vector<HWND>(s_tickets)) {
        ZedadiDivirData* d = SpreadTktDataOf(h);
        if (!d || d->nKind == SPREAD_TKT_CXLREP)
            continue;
        FillRouteList(h);
        OnRouteChanged(h);
    }
}

LRESULT CALLBACK SpreadTktWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // WM_CREATE is tracked in its own case below, and only once the ticket's data has been made.
    if (uMsg != WM_CREATE)
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_SETFOCUS: SetConfirmCheck(hWnd); break;
    case WM_USER + 3:
        if (ZedadiDivirData* d = SpreadTktDataOf(hWnd)) {
            // wParam switches bit 0x40 on or off and leaves the other bits alone. The net price is
            // worked out again with the new setting.
            d->bOptFlags = (uint8_t)(wParam ? d->bOptFlags | 0x40 : d->bOptFlags & ~0x40);
            RecalcNetPrice(hWnd);
        }
        return 0;
    case UM_PRINTVIEW_TKT: ForwardPrintView(hWnd, wParam, lParam); return 0;
    case WM_CTLCOLORSTATIC: {
        ZedadiDivirData* d = SpreadTktDataOf(hWnd);
        const int nId = GetDlgCtrlID((HWND)lParam);
        const COLORREF c = d ? QuoteStaticColour(nId, d->fLastTick, d->fLast - d->fShownPrev) : CLR_INVALID;
        if (c == CLR_INVALID)
            break;
        HDC hdc = (HDC)wParam;
        SetTextColor(hdc, c);
        SetBkColor(hdc, GetSysColor(COLOR_3DLIGHT));
        return (LRESULT)GetSysColorBrush(COLOR_3DLIGHT);
    }
    case WM_CREATE:
        if (!OnCreate(hWnd))
            return -1;
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        // The default handling runs first, so the ticket is filled after it. OnInitDialog may
        // destroy the window, and nothing here touches the ticket after that.
        DefProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return TRUE;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: {
        // The two messages tell it differently: WM_ACTIVATE in wParam, WM_MDIACTIVATE by naming
        // the window being activated in lParam. The tool bar is switched only on activation and
        // only if the host's handler agrees.
        const bool bActivating = uMsg == WM_ACTIVATE ? LOWORD(wParam) != WA_INACTIVE : (HWND)lParam == hWnd;
        if (g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && bActivating &&
            g_Host.pfnSwitchToolBarToWindow)
            g_Host.pfnSwitchToolBarToWindow(hWnd, VT_SPREADTKT_OLD, nullptr, 0);
        break;
    }
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (p && (p->CtlID == IDC_ST_EXECUTE || p->CtlID == IDC_ST_FLIP)) {
            DrawButton(p);
            return TRUE;
        }
        if (p && p->CtlID == IDC_ST_TICK) {
            DrawTickIndicator(hWnd, p);
            return TRUE;
        }
        break;
    }
    case WM_NOTIFY: {
        NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
        if (h && h->code == (UINT)UDN_DELTAPOS && IsTicketSpin((int)h->idFrom)) {
            // The spin's own position stays: its arrow becomes a command of the ticket.
            const bool bUp = reinterpret_cast<NMUPDOWN*>(lParam)->iDelta <= 0;
            OnSpinCommand(hWnd, bUp, (int)h->idFrom);
            // A nonzero answer keeps the spin from changing its own position, so it does not run
            // into the end of its range. Spins that are not the ticket's are stopped the same way
            // below, without a command.
            return 1;
        }
        if (h && h->code == (UINT)UDN_DELTAPOS)
            return 1;
        break;
    }
    case WM_RBUTTONDOWN: OnContextMenu(hWnd); return 0;
    case WM_COMMAND:
        if (OnCommand(hWnd, LOWORD(wParam), HIWORD(wParam)))
            return 0;
        // The frame's and the window menu's common commands.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam))
            return 0;
        break;
    default: break;
    }
    return DefProc(hWnd, uMsg, wParam, lParam);
}

void InstallSpreadTktWindow()
{
    // Other code reaches the ticket window through these hooks, so this must run before a ticket
    // can be opened through them.
    SpreadTktWindowHooks h;
    h.pfnOpen = OpenTicketWindow;
    h.pfnFindCxlRep = FindCxlRepTicket;
    h.pfnDataOf = SpreadTktDataOf;
    h.pfnApplyDefaults = ApplyTicketDefaults;
    SetSpreadTktWindowHooks(h);
    // The account's code records and the route table feed the tickets' lists.
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, [](const char*, const void*, int) { RefreshSpreadTktRoutes(); });
    SetOrderEventHandler(OE_ROUTES_CHANGED, [](const char*, const void*, int) {
        for (HWND h : std::vector<HWND>(s_tickets))
            FillChamberCodeCombos(h);
    });
}
