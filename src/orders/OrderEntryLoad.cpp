// The order entry pane's fills: the symbol, the account box, the routes and sub-routes of the
// account that suit the symbol, the order types of the route, the ChamCode boxes of the type,
// and the up-down steps of size, display and price.
#include "orders/OrderEntryPane.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/Routes.h"
#include "orders/StoreRouteRecs.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "WinTbl.h"

namespace {

const char kSource[] = ".\\src\\COrderEntry";

// Callers pass __LINE__ for nLine, so the number in the log is the line of the call. Where
// RouteRecord has already turned the result into a bool there is no code left to report, and those
// callers pass -1.
void LogStore(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

int Count(HWND h) { return static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0)); }
int CurSel(HWND h) { return static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0)); }
int ItemData(HWND h, int n) { return static_cast<int>(SendMessageA(h, CB_GETITEMDATA, n, 0)); }
// Null or empty text gives CB_ERR without asking the box. An unset default or an empty saved text
// therefore falls through to the caller's next choice, and does not pick the blank first item of a
// ChamCode box. The box's own search ignores case.
int FindExact(HWND h, const char* psz)
{
    return psz && *psz ? static_cast<int>(SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(psz)))
                       : CB_ERR;
}
// The item data is what the rest of the pane works with, not the position in the box: a route
// table position for routes and sub-routes, a list index for order types, a packed group and code
// for ChamCodes.
int AddItem(HWND h, const char* psz, int nData)
{
    int n = static_cast<int>(SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz)));
    if (n >= 0)
        SendMessageA(h, CB_SETITEMDATA, n, nData);
    return n;
}
void Text(HWND h, char* psz, int cch)
{
    // Emptied first, so a failed read leaves an empty string and not stack contents.
    psz[0] = 0;
    GetWindowTextA(h, psz, cch);
}

// A box's chosen position, when it is another than *pIndex: *pIndex takes it.
bool TakeSelection(HWND h, int* pIndex)
{
    int nSel = CurSel(h);
    // Compares item data, not box positions. routeIndex moves on to the sub-route's record once
    // one is chosen, so with the route item at 5 and routeIndex at 7, picking the same route again
    // still counts as a change and reloads its sub-routes.
    if (nSel < 0 || ItemData(h, nSel) == *pIndex)
        return false;
    *pIndex = ItemData(h, nSel);
    return true;
}

// The two tables run in parallel: box i has the label at kChamLabels[i], which is an index into
// labels in the order of kLabels in OrderEntryPane.cpp. A label added in the middle of that table
// would shift these numbers.
const int kChamIds[4] = {IDC_OE_CHAM1, IDC_OE_CHAM2, IDC_OE_CHAM3, IDC_OE_CHAM4};
const int kChamLabels[4] = {6, 10, 11, 12};

} // namespace

// Points into the shared QBuf table and not to a copy, so later reads through it see the current
// quote. It is null while symbolIndex is 0 or otherwise no valid index, which is why the size
// helpers below fall back to 0.
const tdQBufRec* COrderEntry::Quote() const
{
    return IsSymbolIndex(symbolIndex) ? &QBuf[symbolIndex] : nullptr;
}

// Reads one record of the current account's route table. With no account or a negative position
// the entry stays zeroed, so its strings read as empty. Loops also use the false result as the end
// of the table.
bool COrderEntry::RouteRecord(int nPosition, void* pEntry)
{
    memset(pEntry, 0, sizeof(tdRouteEntry));
    return accountId > 0 && nPosition >= 0 && g_Kdf.GetRoute(accountId, pEntry, nPosition) >= 0;
}

int COrderEntry::DefaultSize() const
{
    const tdQBufRec* q = Quote();
    return q ? SymbolDefaultSize(&tradeDefaults, q->szSymbol, (uint8_t)q->cExchange, q->cRegion, q->ListingEx) : 0;
}
int COrderEntry::ShowSize() const
{
    const tdQBufRec* q = Quote();
    return q ? SymbolShowSize(&tradeDefaults, q->szSymbol, (uint8_t)q->cExchange, q->cRegion, q->ListingEx) : 0;
}
int COrderEntry::SizeStep() const
{
    const tdQBufRec* q = Quote();
    int n = q ? SymbolSizeIncrement(&tradeDefaults, q->szSymbol, (uint8_t)q->cExchange, q->cRegion, q->ListingEx) : 0;
    // At least 1, because StepSize divides by the step.
    return n > 0 ? n : 1;
}
int COrderEntry::MaxSize() const
{
    const tdQBufRec* q = Quote();
    return q ? SymbolMaxSize(&tradeDefaults, q->szSymbol, (uint8_t)q->cExchange, q->cRegion, q->ListingEx) : 0;
}

// Takes at most 8 characters, and atoi turns text without leading digits, such as "Full" or an
// empty box, into 0.
void COrderEntry::ReadEditInt(int nId, int* pValue)
{
    char sz[16] = "";
    GetDlgItemTextA(window, nId, sz, 9);
    *pValue = atoi(sz);
}

void COrderEntry::ShowPriceText(float fPrice)
{
    char sz[64] = "";
    const tdQBufRec* q = Quote();
    if (q && q->uiFormat)
        WtFormatFloat(sz, fPrice, static_cast<int>(q->uiFormat));
    else
        snprintf(sz, sizeof sz, "%f", fPrice);
    SetDlgItemTextA(window, IDC_OE_PRICE, sz);
    // The member is read back from the text just shown, so it carries the rounding of the display
    // format: with two decimals, 10.129 is kept as the shown 10.13.
    price = static_cast<float>(atof(sz));
}

void COrderEntry::ShowSizeTexts()
{
    SetDlgItemInt(window, IDC_OE_SIZE, static_cast<UINT>(size), TRUE);
    // On these installs a display quantity of 0 stands for the whole size and is shown as a word.
    if (IsFullDisplayInstall() && displayQty == 0)
        SetDlgItemTextA(window, IDC_OE_DISPLAY, "Full");
    else
        SetDlgItemInt(window, IDC_OE_DISPLAY, static_cast<UINT>(displayQty), TRUE);
}

// Entry point for a symbol by its quote index. 0 forgets the symbol, the current index refreshes
// just the price, and a new one reloads account, routes, types and ChamCodes. nPriceKind 0 sets
// the price to zero, 1 to the bid and 2 to the ask; outside that range the price box is left as it
// is.
void COrderEntry::SetSymbol(int nPriceKind, int nIndex)
{
    if (nIndex == 0) {
        symbolIndex = 0;
        return;
    }
    if (nIndex < 0 && nIndex != symbolIndex)
        return;
    if (nIndex == symbolIndex && symbolIndex > 0) {
        const tdQBufRec* q = Quote();
        if (!q || nPriceKind < 0 || nPriceKind > 2)
            return;
        ShowPriceText(nPriceKind == 1 ? q->fBid : nPriceKind == 2 ? q->fAsk : 0.0f);
        return;
    }
    // The boxes cannot be filled yet, so the request is parked; SetUpControls replays it. A second
    // request before then replaces the first.
    if (!Ready()) {
        pendingSymbolIndex = nIndex;
        pendingPriceKind = nPriceKind;
        return;
    }
    if (nIndex == OE_SYMBOL_RESET) {
        ClearPane();
        return;
    }
    if (!IsSymbolIndex(nIndex))
        return;
    symbolIndex = nIndex;
    const tdQBufRec* q = Quote();
    // The name decides, not the index: if the same symbol arrives under another index, symbolIndex
    // moves but the chosen route, type and account stay.
    if (strcmp(q->szSymbol, symbol) != 0) {
        // LoadSymbolRoutes fills the route box only when it is empty, so without this reset the
        // routes of the previous symbol would stay.
        SendMessageA(Item(IDC_OE_ROUTE), CB_RESETCONTENT, 0, 0);
        SendMessageA(Item(IDC_OE_SUBROUTE), CB_RESETCONTENT, 0, 0);
        routeIndex = -1;
        typeIndex = -1;
        // A type the user picked for the last symbol does not carry over. After this, a route
        // change goes back to the exchange's default type until the user picks again.
        preferredType[0] = 0;
        char szName[32];
        snprintf(szName, sizeof szName, "%s", q->szSymbol);
        LoadSymbol(szName, nIndex);
        ShowChamCodes(false);
        if (Count(Item(IDC_OE_ACCOUNT)) == 0)
            ReloadAccount(false);
        // The order matters: the routes set routeIndex, LoadTypes reads that record and sets
        // typeIndex, and LoadChamCodes needs both.
        LoadSymbolRoutes();
        LoadTypes(true);
        LoadChamCodes();
    }
    if (nPriceKind < 0 || nPriceKind > 2)
        return;
    price = nPriceKind == 1 ? q->fBid : nPriceKind == 2 ? q->fAsk : 0.0f;
    // A symbol that did not come from the box, for instance one sent by the parent, is added to it
    // so that it can be selected.
    int nAt = symbolBox.FindStringExact(-1, symbol);
    if (nAt < 0)
        nAt = symbolBox.AddString(symbol);
    symbolBox.SetCurSel(nAt);
    symbolBox.InvalidateRect(nullptr, TRUE);
    ShowPriceText(price);
    ShowSizeTexts();
}

// Makes pszName the pane's symbol, resets what hung on the old one and works out the starting
// sizes. Returns false without touching anything when the name is already loaded. An nIndex of 0
// means the caller has just a name, and it is subscribed here to get the index.
bool COrderEntry::LoadSymbol(const char* pszName, int nIndex)
{
    if (strcmp(pszName, symbol) == 0)
        return false;
    int nPrevious = 0;
    // Read before the reset below, since the size typed for the last symbol may be carried to the
    // new one.
    ReadEditInt(IDC_OE_SIZE, &nPrevious);
    symbol[0] = 0;
    accountName[0] = 0;
    accountId = 0;
    routeIndex = -1;
    typeIndex = 0;
    size = displayQty = 0;
    price = 0;
    SetDlgItemTextA(window, IDC_OE_PREFMM, "");
    if (nIndex == 0) {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", pszName);
        nIndex = SubscribeSymbol(sz);
    }
    symbolIndex = nIndex;
    snprintf(symbol, sizeof symbol, "%s", pszName);
    const tdQBufRec* q = Quote();
    // Without an exchange code the defaults are not looked up, and size and display quantity stay
    // at 0.
    if (q && q->cExchange) {
        displayQty = ShowSize();
        const tdTradeDefaultsFlat& f = tradeDefaults.Flat;
        // The position rule's size is the default size until the Level II ticket's rule is here.
        if (f.nDefaultToPosition || f.wAdjustToPending || f.nAdjustLessPending)
            size = DefaultSize();
        else
            size = nPrevious < 0 ? 0 : nPrevious;
        // An empty or zero size box ends up with the default. With w24 at 0 and none of the three
        // position options set, a previous 300 stays 300, while a previous 0 becomes
        // DefaultSize().
        if (f.w24 || size == 0)
            size = DefaultSize();
    }
    if (!tradeDefaults.Flat.wReserve)
        EnableWindow(Item(IDC_OE_DISPLAY), FALSE);
    // The account name and id were cleared above, so they have to be read again before routes can
    // be looked up.
    ReloadAccount(false);
    return true;
}

// Fills the account box if it is empty, selects an account and resolves it to accountId. The
// choice goes to the account selected before, then the login account, then the first item.
// accountId can still be 0 or less afterwards, and RouteRecord then fails for each position.
void COrderEntry::ReloadAccount(bool bReportChange)
{
    HWND hBox = Item(IDC_OE_ACCOUNT);
    const char* pszLogin = GetLoginAccount();
    char szBefore[16] = "";
    if (showAccount) {
        Text(hBox, szBefore, sizeof szBefore);
        // A box that already has items is not refilled. OE_FORGET_SYMBOL empties it first to get a
        // fresh list.
        if (Count(hBox) == 0 && g_Host.pfnAccountCount && g_Host.pfnAccountEntry) {
            for (int i = 0, n = g_Host.pfnAccountCount(); i < n; ++i) {
                const char* pszName = nullptr;
                unsigned char bActive = 0, bFlags = 0;
                if (g_Host.pfnAccountEntry(i, &pszName, &bActive, &bFlags) && pszName && *pszName &&
                    OrderIsAccountTradable(pszName) && FindExact(hBox, pszName) < 0)
                    AddItem(hBox, pszName, 0);
            }
        }
        // The login account is offered even if the host's list lacks it or the tradable test above
        // dropped it.
        if (pszLogin && *pszLogin && FindExact(hBox, pszLogin) < 0)
            AddItem(hBox, pszLogin, 0);
        int nAt = FindExact(hBox, szBefore);
        if (nAt < 0)
            nAt = FindExact(hBox, pszLogin);
        // If neither name was found, nAt is CB_ERR, which clears the selection; the check after
        // this block then takes the first item.
        SendMessageA(hBox, CB_SETCURSEL, nAt, 0);
    } else if (Count(hBox) == 0 && pszLogin && *pszLogin) {
        SendMessageA(hBox, CB_SETCURSEL, AddItem(hBox, pszLogin, 0), 0);
    }
    if (CurSel(hBox) < 0 && Count(hBox) > 0)
        SendMessageA(hBox, CB_SETCURSEL, 0, 0);
    Text(hBox, accountName, sizeof accountName);
    accountId = g_Kdf.GetAccountId(accountName, GetLoginDomain(), false);
    // The store may not know the login account yet. Its routes are added once and the lookup
    // repeated; other accounts get no second try.
    if (accountId <= 0 && pszLogin && strcmp(accountName, pszLogin) == 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", accountName);
        LogStore(__LINE__, sz, accountId);
        AddLoginAccountRoutesToKdf();
        accountId = g_Kdf.GetAccountId(accountName, GetLoginDomain(), false);
        if (accountId <= 0) {
            snprintf(sz, sizeof sz, "After AddLoginAccountRoutesToKdf Getting Account ID for Account %s", accountName);
            LogStore(__LINE__, sz, accountId);
        }
    }
    if (showAccount && bReportChange && strcmp(accountName, szBefore) != 0)
        ShowMessageBox(window, "Account Changed", "Account Changed", MB_OK);
}

// Works in two stages. The route box is filled only when empty, so a call after a route pick keeps
// the list; the sub-routes are rebuilt from the selected route on each call that gets that far. On
// return routeIndex is the position of the chosen route or sub-route record.
void COrderEntry::LoadSymbolRoutes()
{
    const tdQBufRec* q = Quote();
    if (!symbol[0] || !q)
        return;
    HWND hRoute = Item(IDC_OE_ROUTE);
    EnableWindow(Item(IDC_OE_DISPLAY), TRUE);
    if (Count(hRoute) == 0) {
        int nKind = QExt ? QExt[symbolIndex].eProductType : 0;
        // Which routes suit the symbol depends on its product type. While that is unknown the list
        // is built by exchange, and a quote watch is set so that OnFirstQuote can build it again.
        // bQuoteWatch keeps a second watch from being added.
        if (nKind == PRODUCTTYPE_UNKNOWN && !bQuoteWatch) {
            // Kept apart from symbol because the unsubscribe must name the watched symbol, even if
            // the pane has moved on by then.
            snprintf(quoteSymbol, sizeof quoteSymbol, "%s", symbol);
            SubscribeQuote(quoteSymbol, 0, OnFirstQuote, reinterpret_cast<intptr_t>(window), symbolIndex, 0, 0);
            bQuoteWatch = true;
        }
        routeIndex = 0;
        KDF_ACCOUNT_REC a;
        memset(&a, 0, sizeof a);
        // Just the return code is used: it tells whether the store has the account before its
        // routes are walked.
        int rc = g_Kdf.GetAccountRec(accountId, &a);
        if (rc <= 0) {
            char sz[64];
            snprintf(sz, sizeof sz, "Getting Account Record for index %d", accountId);
            LogStore(__LINE__, sz, rc);
            return;
        }
        tdRouteEntry e;
        int nPos = 0;
        // nPos counts skipped records too, since it becomes the item data and must stay a valid
        // position for GetRoute.
        for (;; ++nPos) {
            memset(&e, 0, sizeof e);
            rc = g_Kdf.GetRoute(accountId, &e, nPos);
            if (rc < 0)
                break;
            // Flag 0x40 drops a record outright; 0x02 drops it unless szText23 is filled.
            uint8_t bFlags = static_cast<uint8_t>(e.nFlags);
            if ((bFlags & 0x40) || ((bFlags & 0x02) && !e.szText23[0]))
                continue;
            // A route with sub-routes has one record for each of them under the same name. If
            // positions 4, 5 and 6 share a name and 4 is listed, the box gets one item with data
            // 4, and the sub-route box later offers all three.
            if ((e.szSubRoute[0] || e.szText23[0]) && FindExact(hRoute, e.szName) >= 0)
                continue;
            // The product type decides first; the exchange counts only for types that are neither
            // equity nor option. On exchange 17, for example, the region must be 't' or 'k' and
            // flag 0x08 set, while an exchange not named here takes each record that got this far.
            bool bList;
            if (nKind == PRODUCTTYPE_EQUITY)
                bList = TestRouteFlags(nPos, nullptr);
            else if (nKind == PRODUCTTYPE_OPTION || nKind == PRODUCTTYPE_OPTIONSPREAD)
                bList = (bFlags & 0x01) != 0;
            else if (q->cExchange == 16 || q->cExchange == 19 || q->cExchange == 28)
                bList = (bFlags & 0x10) != 0;
            else if (q->cExchange == 17)
                bList = (q->cRegion == 't' || q->cRegion == 'k') && (bFlags & 0x08);
            else
                bList = true;
            if (bList && FindExact(hRoute, e.szName) < 0)
                AddItem(hRoute, e.szName, nPos);
        }
        // The walk ends when GetRoute fails past the last record, so this line is logged after an
        // ordinary fill as well.
        LogStore(__LINE__, "Kdf.GetRoute failed", rc);
        int nAt = CB_ERR;
        int nExch = (uint8_t)q->cExchange;
        // In market state 2 the after-hours route is tried first. If it is unset or not in the
        // box, the ordinary default follows, then the first item.
        if (g_nMarketState == 2)
            nAt = FindExact(hRoute, GetExchangeAfterHours(&tradeDefaults, nExch, q->cRegion, q->ListingEx));
        if (nAt < 0)
            nAt = FindExact(hRoute, GetExchangeRoute(&tradeDefaults, nExch, q->cRegion, q->ListingEx));
        SendMessageA(hRoute, CB_SETCURSEL, nAt >= 0 ? nAt : 0, 0);
    }
    int nSel = CurSel(hRoute);
    if (nSel >= 0)
        routeIndex = ItemData(hRoute, nSel);
    if (Count(hRoute) == 0) {
        ShowMessageBox(window, "No Routes were Loaded... Unable to load Order Entry Symbol", "Configuration Error",
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Sub-routes of the route.
    HWND hSub = Item(IDC_OE_SUBROUTE);
    SendMessageA(hSub, CB_RESETCONTENT, 0, 0);
    ShowWindow(hSub, SW_HIDE);
    labels[8].Show(0);
    tdRouteEntry r;
    // A stale routeIndex is looked up again from the texts in the boxes, and the record is then
    // read at the new position.
    if (!RouteRecord(routeIndex, &r)) {
        FindRouteIndex();
        RouteRecord(routeIndex, &r);
    }
    // Gathers the records that share the route's name. The item data is the full route position,
    // so picking a sub-route needs no further search.
    if (r.szSubRoute[0]) {
        tdRouteEntry e;
        for (int nPos = 0; RouteRecord(nPos, &e); ++nPos)
            if (strcmp(e.szName, r.szName) == 0 && e.szSubRoute[0])
                AddItem(hSub, e.szSubRoute, nPos);
    }
    if (Count(hSub) > 0) {
        labels[8].SetText(r.szText23Name);
        labels[8].Show(5);
        ShowWindow(hSub, SW_SHOW);
        int nAt = 0;
        if (symbolIndex > 0) {
            int nExch = (uint8_t)q->cExchange;
            const char* pszSub = GetExchangeSubRoute(&tradeDefaults, nExch, q->cRegion, q->ListingEx);
            // With no default configured the last sub-route is taken; with a default that is not
            // in the list, the first. For A, B, C that means C without a default and A for an
            // unknown one. In market state 2 an unset after-hours default also gives the last,
            // without looking at the ordinary one.
            int nLast = Count(hSub) - 1;
            if (g_nMarketState == 2) {
                const char* pszAh = GetExchangeAHrsSubRoute(&tradeDefaults, nExch, q->cRegion, q->ListingEx);
                if (pszAh && *pszAh) {
                    nAt = FindExact(hSub, pszAh);
                    if (nAt < 0) nAt = FindExact(hSub, pszSub);
                    if (nAt < 0) nAt = 0;
                } else {
                    nAt = nLast;
                }
            } else if (pszSub && *pszSub) {
                nAt = FindExact(hSub, pszSub);
                if (nAt < 0) nAt = 0;
            } else {
                nAt = nLast;
            }
        }
        SendMessageA(hSub, CB_SETCURSEL, nAt, 0);
        // From here routeIndex means the sub-route's record, and r is read again because the
        // display check below depends on that record.
        routeIndex = ItemData(hSub, nAt);
        RouteRecord(routeIndex, &r);
    }
    // Display quantity stays enabled only if the user's defaults allow reserve orders and the
    // chosen record has a non-zero anNumbers11[1].
    if (!(tradeDefaults.Flat.wReserve && r.anNumbers11[1]))
        EnableWindow(Item(IDC_OE_DISPLAY), FALSE);
}

// Runs when the watched symbol's first quote arrives and rebuilds the pane now that the product
// type can be known. nUser is the window handle and not the object, so a pane that is gone is
// noticed: either the window no longer exists or Teardown has cleared its user data.
int __cdecl COrderEntry::OnFirstQuote(intptr_t nUser, int nKey1, int, int)
{
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    COrderEntry* p = IsWindow(hWnd) ? reinterpret_cast<COrderEntry*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)) : nullptr;
    if (!p || !IsSymbolIndex(nKey1))
        return 0;
    if (QExt && QExt[nKey1].eProductType == PRODUCTTYPE_UNKNOWN)
        SetSymbolProductKind(nKey1, QBuf[nKey1].szSymbol, (uint8_t)QBuf[nKey1].cExchange, QBuf[nKey1].cRegion);
    // The arguments match those of the subscription in LoadSymbolRoutes.
    UnsubscribeQuote(p->quoteSymbol, 0, OnFirstQuote, nUser, nKey1, 0, 0);
    p->bQuoteWatch = false;
    // With index and name cleared, SetSymbol takes neither its same-index shortcut nor its
    // same-name one, and the emptied route box is filled again with the right product type.
    p->symbolIndex = 0;
    p->symbol[0] = 0;
    SendMessageA(p->Item(IDC_OE_ROUTE), CB_RESETCONTENT, 0, 0);
    p->SetSymbol(0, nKey1);
    return 0;
}

// Finds the record whose route and sub-route names both equal the box texts. An empty sub-route
// box matches only a record without a sub-route. Also resolves accountId again from the account
// box.
int COrderEntry::FindRouteIndex()
{
    char szAccount[16] = "", szRoute[20] = "", szSub[20] = "";
    Text(Item(IDC_OE_ACCOUNT), szAccount, sizeof szAccount);
    Text(Item(IDC_OE_ROUTE), szRoute, sizeof szRoute);
    Text(Item(IDC_OE_SUBROUTE), szSub, sizeof szSub);
    accountId = g_Kdf.GetAccountId(szAccount, GetLoginDomain(), false);
    if (accountId <= 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", szAccount);
        LogStore(__LINE__, sz, accountId);
        routeIndex = 0;
        return routeIndex;
    }
    tdRouteEntry e;
    int nPos = 0, rc = 0;
    for (;; ++nPos) {
        memset(&e, 0, sizeof e);
        rc = g_Kdf.GetRoute(accountId, &e, nPos);
        if (rc < 0)
            break;
        if (strcmp(e.szName, szRoute) == 0 && strcmp(e.szSubRoute, szSub) == 0) {
            routeIndex = nPos;
            return routeIndex;
        }
    }
    LogStore(__LINE__, "Kdf.GetRoute failed", rc);
    // No match leaves routeIndex one past the last record, so a table of 12 gives 12 and
    // RouteRecord fails there. An unknown account gives 0 above.
    routeIndex = nPos;
    return routeIndex;
}

// Lists the order types of the record at routeIndex and selects one: the exchange's default when
// bUseDefault is set or the user has picked none, otherwise the user's type. If that one is not
// offered, the first is taken.
void COrderEntry::LoadTypes(bool bUseDefault)
{
    HWND hType = Item(IDC_OE_TYPE);
    SendMessageA(hType, CB_RESETCONTENT, 0, 0);
    EnableWindow(Item(IDC_OE_PRICE), TRUE);
    tdRouteEntry r;
    if (!RouteRecord(routeIndex, &r)) {
        FindRouteIndex();
        typeIndex = -1;
        return;
    }
    typeIndex = 0;
    // The list ends at its first empty name. The item data i becomes typeIndex, which also picks
    // the entry in aszList21 and the bit tested for PrefMMID.
    for (int i = 0; i < ROUTE_LIST_ITEMS && r.aszOrderTypes[i][0]; ++i)
        AddItem(hType, r.aszOrderTypes[i], i);
    int nAt = CB_ERR;
    if (bUseDefault || !preferredType[0]) {
        const tdQBufRec* q = Quote();
        if (q)
            nAt = FindExact(hType, GetExchangeOrderType(&tradeDefaults, (uint8_t)q->cExchange, q->cRegion, q->ListingEx));
    } else {
        nAt = FindExact(hType, preferredType);
    }
    if (nAt < 0 && Count(hType) > 0)
        nAt = 0;
    SendMessageA(hType, CB_SETCURSEL, nAt, 0);
    if (nAt >= 0)
        typeIndex = ItemData(hType, nAt);
    // Passing false keeps a type chosen by default from being remembered as the user's own.
    OnTypePicked(false);
}

// Applies the selected type: enables or disables the price, reloads the ChamCode boxes and decides
// on PrefMMID. Does nothing while no type is selected, so typeIndex then keeps its value.
void COrderEntry::OnTypePicked(bool bByUser)
{
    HWND hType = Item(IDC_OE_TYPE);
    int nSel = CurSel(hType);
    if (nSel < 0)
        return;
    typeIndex = ItemData(hType, nSel);
    char szType[32] = "";
    SendMessageA(hType, CB_GETLBTEXT, nSel, reinterpret_cast<LPARAM>(szType));
    // Only a type the user picked survives a later change of route or sub-route.
    if (bByUser)
        snprintf(preferredType, sizeof preferredType, "%s", szType);
    EnableWindow(Item(IDC_OE_PRICE), !IsMarketOrderType(szType));
    LoadChamCodes();
    tdRouteEntry r;
    if (!RouteRecord(routeIndex, &r)) {
        LogStore(__LINE__, "Kdf.GetRoute failed", -1);
        return;
    }
    // PrefMMID needs both: the route's bit for this type and an account that allows it.
    bool bPref = (static_cast<uint32_t>(r.anNumbers11[2]) & RouteBit(typeIndex)) && AccountAllowsMMIDPref(accountName);
    EnableWindow(Item(IDC_OE_PREFMM), bPref);
}

// Fills up to four code boxes for the current route and type. aszList21 holds, for each order
// type, group numbers separated by semicolons; each group takes the next box, and its codes come
// from the store's records for the account.
void COrderEntry::LoadChamCodes()
{
    tdRouteEntry r;
    memset(&r, 0, sizeof r);
    if (accountId <= 0 || routeIndex < 0) {
        // nothing to read: the boxes are emptied below
    } else {
        int rc = g_Kdf.GetRoute(accountId, &r, routeIndex);
        if (rc < 0) {
            LogStore(__LINE__, "Kdf.GetRoute failed", rc);
            // On -8 the boxes keep what they show. On other failures the record is zeroed, so the
            // group list is empty and the boxes end up blank and hidden.
            if (rc == -8)
                return;
            FindRouteIndex();
            memset(&r, 0, sizeof r);
        }
    }
    for (int i = 0; i < 4; ++i) {
        HWND h = Item(kChamIds[i]);
        SendMessageA(h, CB_RESETCONTENT, 0, 0);
        // The blank item with data -1 stands for no code.
        AddItem(h, "", -1);
    }
    ShowChamCodes(false);
    if (typeIndex < 0 || typeIndex >= ROUTE_LIST_ITEMS)
        return;
    char szList[ROUTE_TEXT + 1];
    // strtok writes into the string it splits, so it works on a copy.
    snprintf(szList, sizeof szList, "%s", r.aszList21[typeIndex]);
    int nBox = 0;
    // The box number stops at 3: with "3;7;9;12;15" the groups 12 and 15 share the fourth box.
    for (char* pszTok = strtok(szList, ";"); pszTok; pszTok = strtok(nullptr, ";"), nBox = nBox < 3 ? nBox + 1 : 3) {
        int nGroup = atoi(pszTok);
        HWND h = Item(kChamIds[nBox]);
        ForEachStoreRouteRec(accountId, [&](const tdDbCodeRec& c) {
            // The group is split over two bytes, low byte first: bCodeType 2 and b1 1 make 258.
            int nRecGroup = c.bCodeType | (c.b1 << 8);
            if (nRecGroup != nGroup)
                return;
            char szText[sizeof c.szName + 1];
            // The precision bounds the read, so a name that fills its field without a terminator
            // is still copied correctly.
            snprintf(szText, sizeof szText, "%.*s", static_cast<int>(sizeof c.szName), c.szName);
            // The record with code number 0 is the group's heading: it names the label and makes
            // the box visible. Without one the box is filled but stays hidden.
            if (c.wCodeNumber == 0) {
                ShowWindow(h, SW_SHOW);
                labels[kChamLabels[nBox]].SetText(szText);
                labels[kChamLabels[nBox]].Show(5);
            } else if (FindExact(h, szText) < 0) {
                // Packs group and code into one number: group 3 with code 5 gives 196613.
                int n = AddItem(h, szText, nGroup * 65536 + c.wCodeNumber);
                if (c.bFlags & DBCODE_DEFAULT)
                    SendMessageA(h, CB_SETCURSEL, n, 0);
            }
        });
    }
}

void COrderEntry::OnRouteChanged()
{
    if (!TakeSelection(Item(IDC_OE_ROUTE), &routeIndex))
        return;
    SendMessageA(Item(IDC_OE_SUBROUTE), CB_RESETCONTENT, 0, 0);
    typeIndex = -1;
    // The route box still has its items, so this call only takes over the selection and rebuilds
    // the sub-routes.
    LoadSymbolRoutes();
    LoadTypes(false);
    LoadChamCodes();
    OnTypePicked(false);
}

// The item data already is the full route position, so just the types and codes are reloaded.
// Calling LoadSymbolRoutes here would put the default sub-route back over the user's pick.
void COrderEntry::OnSubRouteChanged()
{
    if (!TakeSelection(Item(IDC_OE_SUBROUTE), &routeIndex))
        return;
    typeIndex = -1;
    LoadTypes(false);
    LoadChamCodes();
}

// Routes, types and codes belong to the account, so they are rebuilt from nothing. The user's
// entries are saved as text first, because positions differ between accounts, and are selected
// again by name where the new account offers them. Size, price and display quantity come back
// unchanged.
void COrderEntry::OnAccountChange()
{
    HWND hAcc = Item(IDC_OE_ACCOUNT);
    Text(hAcc, accountName, sizeof accountName);
    accountId = g_Kdf.GetAccountId(accountName, GetLoginDomain(), false);
    if (accountId <= 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", accountName);
        LogStore(__LINE__, sz, accountId);
        ClearPane();
        return;
    }
    char szSize[16], szPrice[16], szType[32], szDisplay[16], szRoute[20], szSub[20], szPref[16], aszCham[4][104];
    GetDlgItemTextA(window, IDC_OE_SIZE, szSize, sizeof szSize);
    GetDlgItemTextA(window, IDC_OE_PRICE, szPrice, sizeof szPrice);
    GetDlgItemTextA(window, IDC_OE_DISPLAY, szDisplay, sizeof szDisplay);
    GetDlgItemTextA(window, IDC_OE_PREFMM, szPref, sizeof szPref);
    Text(Item(IDC_OE_TYPE), szType, sizeof szType);
    Text(Item(IDC_OE_ROUTE), szRoute, sizeof szRoute);
    Text(Item(IDC_OE_SUBROUTE), szSub, sizeof szSub);
    for (int i = 0; i < 4; ++i)
        Text(Item(kChamIds[i]), aszCham[i], sizeof aszCham[i]);
    int nSize = size, nDisplay = displayQty;
    float fPrice = price;
    // The boxes are emptied only after their texts were saved above; the empty route box is what
    // makes LoadSymbolRoutes list the new account's routes.
    for (int nId : {IDC_OE_ROUTE, IDC_OE_SUBROUTE, IDC_OE_TYPE, IDC_OE_CHAM1, IDC_OE_CHAM2, IDC_OE_CHAM3, IDC_OE_CHAM4})
        SendMessageA(Item(nId), CB_RESETCONTENT, 0, 0);
    routeIndex = typeIndex = -1;
    preferredType[0] = 0;
    ShowChamCodes(false);
    if (Count(hAcc) == 0)
        ReloadAccount(false);
    LoadSymbolRoutes();
    int nAt = FindExact(Item(IDC_OE_ROUTE), szRoute);
    if (nAt >= 0 && nAt != CurSel(Item(IDC_OE_ROUTE))) {
        // The remembered route again, with its own sub-routes.
        SendMessageA(Item(IDC_OE_ROUTE), CB_SETCURSEL, nAt, 0);
        routeIndex = ItemData(Item(IDC_OE_ROUTE), nAt);
        LoadSymbolRoutes();
    }
    nAt = FindExact(Item(IDC_OE_SUBROUTE), szSub);
    if (nAt >= 0) SendMessageA(Item(IDC_OE_SUBROUTE), CB_SETCURSEL, nAt, 0);
    // Turns the restored pair of names into the new account's record position, which the types and
    // codes below are read from.
    FindRouteIndex();
    if (Count(Item(IDC_OE_SUBROUTE)) > 0) {
        tdRouteEntry r;
        if (!RouteRecord(routeIndex, &r))
            LogStore(__LINE__, "Kdf.GetRoute failed", -1);
        else if (!r.szSubRoute[0])
            SendMessageA(Item(IDC_OE_SUBROUTE), CB_RESETCONTENT, 0, 0);
    }
    LoadTypes(true);
    nAt = FindExact(Item(IDC_OE_TYPE), szType);
    if (nAt >= 0) {
        SendMessageA(Item(IDC_OE_TYPE), CB_SETCURSEL, nAt, 0);
        // preferredType was cleared above; passing true records the restored type as the user's
        // again.
        OnTypePicked(true);
    }
    LoadChamCodes();
    for (int i = 0; i < 4; ++i) {
        // A code the new account lacks is not found, and the default that LoadChamCodes selected
        // stays.
        nAt = FindExact(Item(kChamIds[i]), aszCham[i]);
        if (nAt >= 0) SendMessageA(Item(kChamIds[i]), CB_SETCURSEL, nAt, 0);
    }
    nAt = symbolBox.FindStringExact(-1, symbol);
    if (nAt >= 0) symbolBox.SetCurSel(nAt);
    SetDlgItemTextA(window, IDC_OE_SIZE, szSize);
    SetDlgItemTextA(window, IDC_OE_PRICE, szPrice);
    SetDlgItemTextA(window, IDC_OE_DISPLAY, szDisplay);
    size = nSize;
    displayQty = nDisplay;
    price = fPrice;
}

// Starts from the number in the box, so a typed size counts, and does not go below 0.
void COrderEntry::StepSize(bool bUp)
{
    if (symbolIndex <= 0) {
        ShowMessageBox(window, "No Symbol has been Entered.", "Missing Info", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int nStep = SizeStep();
    ReadEditInt(IDC_OE_SIZE, &size);
    int n = size;
    // With this option the size moves to the next multiple of the step. For step 100, 250 goes up
    // to 300 or down to 200, and 300 down to 200. Without it 250 becomes 350 or 150.
    if (tradeDefaults.Flat.bOrderOptions & 0x01) {
        if (bUp)
            n = n / nStep * nStep + nStep;
        else
            n = n % nStep ? n / nStep * nStep : n - nStep;
    } else {
        n += bUp ? nStep : -nStep;
    }
    size = n < 0 ? 0 : n;
    SetDlgItemInt(window, IDC_OE_SIZE, static_cast<UINT>(size), TRUE);
}

void COrderEntry::StepDisplay(bool bUp)
{
    if (symbolIndex <= 0) {
        ShowMessageBox(window, "No Symbol has been Entered.", "Missing Info", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!IsWindowEnabled(Item(IDC_OE_DISPLAY)))
        return;
    int nStep = SizeStep();
    // Steps from displayQty and not from the box, which may show "Full".
    int n = displayQty + (bUp ? nStep : -nStep);
    displayQty = n < 0 ? 0 : n;
    if (IsFullDisplayInstall() && displayQty == 0) {
        SetDlgItemTextA(window, IDC_OE_DISPLAY, "Full");
        // Behind the word "Full" displayQty takes the order size. With size 500, step 100 and
        // display 100, a step down shows "Full" and holds 500, so the next step up gives 600.
        ReadEditInt(IDC_OE_SIZE, &displayQty);
    } else {
        SetDlgItemInt(window, IDC_OE_DISPLAY, static_cast<UINT>(displayQty), TRUE);
    }
}

void COrderEntry::StepPrice(bool bUp)
{
    const tdQBufRec* q = Quote();
    if (symbolIndex <= 0 || !q) {
        ShowMessageBox(window, "No Symbol has been Entered.", "Missing Info", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    char sz[32] = "";
    GetDlgItemTextA(window, IDC_OE_PRICE, sz, sizeof sz);
    // An empty box starts from the last price, then the bid, then the ask, taking the first that
    // is not zero.
    double d = sz[0] ? atof(sz) : q->fLast != 0 ? q->fLast : q->fBid != 0 ? q->fBid : q->fAsk;
    // A start of 99999 that came from the quote is replaced by 0; a typed 99999 stays.
    if (d == 99999.0)
        d = sz[0] ? atof(sz) : 0.0;
    double dStep = 0.01;
    // The result of AdjustPriceToTick serves as the step itself. A negative result falls through
    // to the increments from the defaults.
    if (UsesOptionMinPriceInc(&tradeDefaults, q->szSymbol) && AdjustPriceToTick(q->szSymbol, d, bUp) >= 0) {
        dStep = AdjustPriceToTick(q->szSymbol, d, bUp);
    } else if ((q->uiFormat & 0xFFFF) == 24) {
        dStep = SymbolFracIncrement(&tradeDefaults, q->szSymbol, (uint8_t)q->cExchange, q->cRegion, q->ListingEx);
    } else {
        dStep = SymbolPriceIncrement(&tradeDefaults, q->szSymbol, (uint8_t)q->cExchange, q->cRegion, q->ListingEx);
    }
    if (dStep <= 0)
        dStep = 0.01;
    d += bUp ? dStep : -dStep;
    if (d < 0)
        d = 0;
    ShowPriceText(static_cast<float>(d));
}
