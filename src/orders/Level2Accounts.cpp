/*
 * Keeps the account and route choices of the Level II order tickets in step with the login, the
 * account list and the trade defaults. A window's tdLevel2Data holds the trade-in account, empty
 * for the login account, and a private copy of that account's routes, which SelectTradeInAccount
 * alone fills. Most paths read the box texts first, refill the boxes, select the old texts again
 * and then call SetupTicketFieldsForOrderType, since selecting an entry by message does not notify
 * the window. InstallLevel2TicketHost ties the refresh functions to order events, and each of them
 * walks the open Level II windows.
 */
#include "orders/Level2Accounts.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/Sis.h"
#include "level2/Level2Data.h"
#include "level2/Level2Menu.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Window.h"
#include "level2/TicketFields.h"
#include "level2/TicketValidation.h"
#include "level2/WindowState.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "portfolio/Portfolio.h"
#include "quotes/SymbolDefaults.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

// Account that CheckTradeAccountSelection puts into a ticket's account box; while it is empty that
// function does nothing.
char g_szSelectedTradeAccount[16];

namespace {

// Bit 28 of g_uLoginKeptBits. Without it RefreshTicketAccounts takes every open ticket back to the
// login account.
const unsigned kOtherAccountsGrant = 1u << 28;

// The popup last made by BuildAccountMenu for a caller without a menu of its own; kept so that the
// next such call can destroy it.
HMENU s_hAccountMenu;

struct AccountEntry {
    std::string name;
    unsigned char bActive = 0, bFlags = 0;
};

// The account list's entries, through the toolkit's account hooks.
std::vector<AccountEntry> Accounts() {
    std::vector<AccountEntry> v;
    // Both hooks are needed. Without them the list is empty, and FindAccount then knows no account
    // at all.
    if (!g_Host.pfnAccountCount || !g_Host.pfnAccountEntry) return v;
    for (int i = 0, n = g_Host.pfnAccountCount(); i < n; ++i) {
        AccountEntry e;
        const char* psz = nullptr;
        // The first entry that cannot be read ends the list; the ones before it are kept.
        if (!g_Host.pfnAccountEntry(i, &psz, &e.bActive, &e.bFlags)) break;
        // Names are cut to the length that a window can store, the same cut that
        // CheckAccountRoutePermission makes on the box text, so that long names still compare
        // equal.
        e.name = psz ? std::string(psz).substr(0, kTradeInAccountChars) : "";
        v.push_back(e);
    }
    return v;
}

// Letter case is ignored and the first match wins. pOut may be null when only the existence
// matters, and it stays untouched when nothing is found.
bool FindAccount(const char* pszAccount, AccountEntry* pOut) {
    if (!pszAccount || !*pszAccount) return false;
    for (const AccountEntry& e : Accounts())
        if (_stricmp(e.name.c_str(), pszAccount) == 0) {
            if (pOut) *pOut = e;
            return true;
        }
    return false;
}

// A null or empty name does not count as the login account, so callers that treat empty as the
// login test for it separately.
bool IsLogin(const char* pszAccount) { return pszAccount && *pszAccount && _stricmp(pszAccount, GetLoginAccount()) == 0; }

bool GrantsOtherAccounts() { return (g_uLoginKeptBits & kOtherAccountsGrant) != 0; }

// The route records of an account in the account list's store (empty when none).
std::vector<tdRouteEntry> AccountRoutes(const char* pszAccount) {
    std::vector<tdRouteEntry> v;
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    if (nId <= 0) return v;
    for (int i = 0; i < MAX_ROUTES; ++i) {
        tdRouteEntry e;
        int rc = g_Kdf.GetRoute(nId, &e, i);
        // An error or a record without a name ends the list, so at most MAX_ROUTES records come
        // back and a gap hides whatever follows it.
        if (rc < 0 || rc == KDF_ERR_FAIL || !e.szName[0]) break;
        v.push_back(e);
    }
    return v;
}

// The block is released as the uint8_t array that SelectTradeInAccount allocated. Pointer and
// count are reset together, so a second call finds null, which delete[] accepts.
void FreeTradeInRoutes(tdLevel2Data* d) {
    delete[] reinterpret_cast<uint8_t*>(d->pTradeInRoutes);
    d->pTradeInRoutes = nullptr;
    d->nTradeInRoutes = 0;
}

std::string BoxText(HWND hWnd, int nId) {
    HWND h = FindChildItem(hWnd, nId);
    if (!h) return "";
    char sz[64] = "";
    // The selected list entry goes before the edit text, because during a selection change the
    // edit part can still show the old entry.
    int n = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
    // The length excludes the terminator: 63 characters fit into the 64 bytes, 64 do not. A longer
    // entry is read through GetWindowTextA, which cuts it to 63.
    if (n >= 0 && SendMessageA(h, CB_GETLBTEXTLEN, n, 0) < static_cast<LRESULT>(sizeof sz))
        SendMessageA(h, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
    else GetWindowTextA(h, sz, sizeof sz);
    return sz;
}

// Selects the entry equal to the text (letter case kept); false when it is not in the box.
bool SelectExact(HWND hWnd, int nId, const char* pszText) {
    // The loop compares with strcmp because the combo box's own exact search ignores letter case.
    // CB_SETCURSEL sends no CBN_SELCHANGE, so a caller that needs the dependent fields updated
    // must call SetupTicketFieldsForOrderType itself.
    HWND h = FindChildItem(hWnd, nId);
    if (!h || !pszText || !*pszText) return false;
    int n = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[64] = "";
        // CB_GETLBTEXT takes no buffer size, so entries that would overrun sz are passed over and
        // can never be selected here.
        if (SendMessageA(h, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) continue;
        SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        if (strcmp(sz, pszText) == 0) {
            SendMessageA(h, CB_SETCURSEL, i, 0);
            return true;
        }
    }
    return false;
}

// A system message with its two lines, both logged.
void SystemMessage(HWND hWnd, const char* pszLine1, const char* pszLine2) {
    // The text is passed as an argument, not as the format, so a percent sign in it is logged as
    // it stands.
    LogEvent("%s", pszLine1);
    LogEvent("%s", pszLine2);
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    ShowSystemMessage(hWnd, 2, hWnd);
}

std::vector<HWND> OpenLevel2Windows() {
    std::vector<HWND> v;
    if (!g_Host.pfnGetViewsOfType) return v;
    // At most 128 windows are taken, and those without Level II data are left out, so callers work
    // on windows that had their data at this moment.
    HWND ah[128];
    int n = g_Host.pfnGetViewsOfType(ah, VT_LEVEL2, 128);
    for (int i = 0; i < n; ++i)
        if (Level2DataOf(ah[i])) v.push_back(ah[i]);
    return v;
}

// The route box lists the trade-in account's own routes (those its second flag byte hides left
// out), each name once.
void FillTradeInRouteBox(HWND hWnd, const tdLevel2Data* d) {
    HWND hRoute = FindChildItem(hWnd, IDC_L2_ROUTE);
    if (!hRoute) return;
    // The reset drops the selection as well; each caller has to select a route again afterwards.
    SendMessageA(hRoute, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < d->nTradeInRoutes; ++i) {
        const tdRouteEntry& e = d->pTradeInRoutes[i];
        if (RouteNotListed(e)) continue;
        // This search ignores letter case, so of two names that differ only in case the first is
        // listed. SelectExact, which keeps case, then finds only that spelling.
        if (SendMessageA(hRoute, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(e.szName)) >= 0)
            continue;
        SendMessageA(hRoute, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.szName));
    }
}

} // namespace

// Refills the box with the login account on top and returns the number of other accounts added, so
// 0 can still mean a box that holds the login.
int FillTradeInAccountBox(HWND hWnd) {
    HWND hBox = FindChildItem(hWnd, IDC_L2_ACCOUNT);
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!hBox || !d) return 0;
    SendMessageA(hBox, CB_RESETCONTENT, 0, 0);
    char szLogin[kTradeInAccountChars + 1];
    lstrcpynA(szLogin, GetLoginAccount(), sizeof szLogin);
    if (szLogin[0]) SendMessageA(hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szLogin));
    int nAdded = 0;
    for (const AccountEntry& e : Accounts()) {
        if (e.name.empty() || IsLogin(e.name.c_str())) continue;
        // Both flags must be set: an account with only ACCT_MENU appears in the account menu but
        // not in this box.
        if ((e.bFlags & (ACCT_TRADING | ACCT_MENU)) != (ACCT_TRADING | ACCT_MENU)) continue;
        SendMessageA(hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name.c_str()));
        ++nAdded;
    }
    if (!SelectExact(hWnd, IDC_L2_ACCOUNT, szLogin)) SendMessageA(hBox, CB_SETCURSEL, 0, 0);
    // The window falls back to the login account with every refill. A caller that wants to keep
    // another account must select it again, as RefreshTicketAccounts does.
    SelectTradeInAccount(d, "");
    return nAdded;
}

// Makes the account the window's trade-in account; null, empty or the login's name clears it.
// pszAccount must not point into d->szTradeInAccount, which is zeroed before the name is read. The
// result is 0 in every case.
int SelectTradeInAccount(tdLevel2Data* d, const char* pszAccount) {
    if (!d) return 0;
    // The old copy goes first, so selecting again and again neither leaks nor leaves routes of the
    // previous account behind.
    FreeTradeInRoutes(d);
    memset(d->szTradeInAccount, 0, sizeof d->szTradeInAccount);
    if (!pszAccount || !*pszAccount || IsLogin(pszAccount)) return 0;
    lstrcpynA(d->szTradeInAccount, pszAccount, kTradeInAccountChars + 1);
    // The window keeps its own copy: the account list frees and rebuilds its records on reload.
    std::vector<tdRouteEntry> routes = AccountRoutes(pszAccount);
    // An account without routes is still stored by name, with a null pointer and count 0.
    // RefreshLevel2Routes tests the pointer too and treats such a window like one of the login.
    if (!routes.empty()) {
        uint8_t* p = new uint8_t[routes.size() * sizeof(tdRouteEntry)];
        memcpy(p, routes.data(), routes.size() * sizeof(tdRouteEntry));
        d->pTradeInRoutes = reinterpret_cast<tdRouteEntry*>(p);
        d->nTradeInRoutes = static_cast<int>(routes.size());
    }
    return 0;
}

void ClearTradeInAccount(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    // Both values are taken before the box and the account are cleared; afterwards neither could
    // be told any more.
    bool bWasOther = d->szTradeInAccount[0] && !IsLogin(d->szTradeInAccount);
    std::string route = BoxText(hWnd, IDC_L2_ROUTE);
    if (HWND hBox = FindChildItem(hWnd, IDC_L2_ACCOUNT)) SetWindowTextA(hBox, "");
    SelectTradeInAccount(d, "");
    // A ticket that was already on the login account keeps its fields. Otherwise the reset
    // rebuilds them, and the old route is selected again only if the reset changed it and the box
    // still lists it.
    if (bWasOther) {
        SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_RESET);
        if (!route.empty() && BoxText(hWnd, IDC_L2_ROUTE) != route && SelectExact(hWnd, IDC_L2_ROUTE, route.c_str()))
            SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ROUTE);
    }
}

// With a menu given, the items are appended to it, the caller keeps owning it and the result is
// null. Without one, a popup is made and returned that stays valid until the next such call.
HMENU BuildAccountMenu(HMENU hMenu) {
    HMENU h = hMenu;
    if (!h) {
        if (s_hAccountMenu) DestroyMenu(s_hAccountMenu);
        s_hAccountMenu = h = CreatePopupMenu();
    }
    std::vector<AccountEntry> v = Accounts();
    int nItem = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!(v[i].bFlags & ACCT_MENU) || v[i].name.empty()) continue;
        UINT uFlags = MF_STRING;
        // nItem counts the items really appended, so accounts left out do not shorten a column.
        if (nItem > 0 && nItem % kAccountMenuColumn == 0) uFlags |= MF_MENUBARBREAK;
        if (IsLogin(v[i].name.c_str())) uFlags |= MF_CHECKED;
        // The id carries the position in the account list, not in the menu: if entries 0 and 2 are
        // shown, their ids are IDM_L2_ACCOUNT_FIRST + 0 and + 2, and subtracting the base gives
        // the list index back.
        AppendMenuA(h, uFlags, IDM_L2_ACCOUNT_FIRST + i, v[i].name.c_str());
        ++nItem;
    }
    return hMenu ? nullptr : h;
}

// Code 0 skips the field setup. The WM_SIZE is sent in either case, after the fields are set, and
// carries no width or height in lParam.
void RelabelPriceField(HWND hWnd, tdLevel2Data* d, int nRefreshCode) {
    if (g_Host.nInstallType != 1) SetChildItemText(hWnd, IDC_L2_PRICE_LABEL, "Price");
    if (nRefreshCode) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), nRefreshCode);
    (void)d;
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
}

// Checks the account in the box, then the route against that account's routes, and sets the window
// to match. bWarn silences only the message about the destination; an unknown account and one
// without routes are reported regardless.
void CheckAccountRoutePermission(HWND hWnd, bool bWarn) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    std::string account = BoxText(hWnd, IDC_L2_ACCOUNT).substr(0, kTradeInAccountChars);
    std::string route = BoxText(hWnd, IDC_L2_ROUTE);
    if (account.empty() || IsLogin(account.c_str())) {
        // Read before SelectTradeInAccount empties the field. The ticket is reset only when it
        // really leaves another account.
        bool bHadOther = d->szTradeInAccount[0] != 0;
        SelectTradeInAccount(d, "");
        if (bHadOther) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_RESET);
        if (!route.empty() && SelectExact(hWnd, IDC_L2_ROUTE, route.c_str())) RelabelPriceField(hWnd, d, TICKET_ROUTE);
        else SetDefaultRouteAndOrder(hWnd);
        return;
    }
    if (!FindAccount(account.c_str(), nullptr)) {
        SystemMessage(hWnd, "Can not trade on this account.", "Please contact Support.");
        SelectTradeInAccount(d, "");
        return;
    }
    // Tested before the account is stored, so a refused account never becomes the window's
    // trade-in account.
    if (AccountRoutes(account.c_str()).empty()) {
        SystemMessage(hWnd, "No route is available on this account.", "Please change to another account.");
        SelectTradeInAccount(d, "");
        return;
    }
    SelectTradeInAccount(d, account.c_str());
    // The route box is filled from the window's copy of the routes, so the account has to be
    // selected first.
    FillTradeInRouteBox(hWnd, d);
    HWND hRoute = FindChildItem(hWnd, IDC_L2_ROUTE);
    // With no route chosen, or one that this account lacks, the first listed route is taken and
    // the fields are set up for it, whether or not a message was shown.
    if (route.empty() || !SelectExact(hWnd, IDC_L2_ROUTE, route.c_str())) {
        if (hRoute) SendMessageA(hRoute, CB_SETCURSEL, 0, 0);
        if (bWarn && !route.empty()) {
            SystemMessage(hWnd, "Account is not permissioned to trade on the selected destination.",
                          "Please change destination.");
            if (hRoute) SetFocus(hRoute);
        }
        SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ROUTE);
        return;
    }
    RelabelPriceField(hWnd, d, TICKET_ROUTE);
}

void CheckTradeAccountSelection(tdLevel2Data* d, HWND hWnd) {
    if (!d || !hWnd || !g_szSelectedTradeAccount[0]) return;
    HWND hBox = FindChildItem(hWnd, IDC_L2_ACCOUNT);
    const char* pszAccount = g_szSelectedTradeAccount;
    // The box's own style: while the window is being made none of it is visible on the screen.
    bool bShown = hBox && (GetWindowLongA(hBox, GWL_STYLE) & WS_VISIBLE);
    // A visible box that does not list the account leaves the ticket as it was. A hidden or
    // missing box brings up the message, unless the account is the login, which needs no
    // selection.
    if (bShown) {
        if (SendMessageA(hBox, CB_GETCOUNT, 0, 0) > 0 && SelectExact(hWnd, IDC_L2_ACCOUNT, pszAccount)) {
            CheckAccountRoutePermission(hWnd, false);
            if (!IsLogin(pszAccount)) SetLevel2Caption(hWnd, vwGetView(hWnd), d, false);
        }
        return;
    }
    if (!IsLogin(pszAccount))
        SystemMessage(hWnd, "Your Account selection box is hidden.", "You can click Expand >> button to view it.");
}

namespace {

// The trade defaults' own block of a kind of symbol: options (product kind 2 or 5), NYSE without a
// class letter, AMEX, NASDAQ and OTC symbols of sub-kind "k". Null for every other symbol.
struct tdFixedKindDefaults {
    // The pointers lead into the TradeDefaults given to FixedKindDefaults, so they hold only as
    // long as that block does.
    const tdFlatRoute* pRoute;
    const char* pszAccount;  // 8 characters, perhaps without a terminator
    uint8_t bVolType;
    const char* pszAfterHours;  // 16 characters, perhaps without a terminator
};
bool FixedKindDefaults(const TradeDefaults* t, int nSymbolIndex, tdFixedKindDefaults* pOut) {
    const tdQBufRec& q = QBuf[nSymbolIndex];
    const tdTradeDefaultsFlat& f = t->Flat;
    // Without the QExt table the kind is 0 and only the exchange decides.
    int nKind = QExt ? QExt[nSymbolIndex].eProductType : 0;
    int nExchange = static_cast<uint8_t>(q.cExchange);
    // The product kind is tested first: an option takes the option block even when its exchange
    // code is one of those below.
    if (nKind == 2 || nKind == 5) *pOut = {&f.Opra, f.aszType[0], f.bVolTypeOpra, f.szAfterHoursOpra};
    else if (nExchange == 13 && q.cRegion == 0) *pOut = {&f.Nyse, f.aszType[3], f.bVolTypeNyse, f.szAfterHoursNyse};
    else if (nExchange == 14) *pOut = {&f.Amex, f.aszType[1], f.bVolTypeAmex, f.szAfterHoursAmex};
    else if (nExchange == 15) *pOut = {&f.Nasdaq, f.aszType[4], f.bVolTypeNasdaq, f.szAfterHoursNasdaq};
    else if (nExchange == 11 && q.cRegion == 'k') *pOut = {&f.Otcbb, f.aszType[2], f.bVolTypeOtcbb, f.szAfterHoursOtcbb};
    else return false;
    return true;
}

// The length is bounded by the field: a field of 8 characters filled to the end gives all 8 and
// nothing beyond is read. Null gives an empty text.
std::string FieldText(const char* p, size_t cb) { return p ? std::string(p, strnlen(p, cb)) : std::string(); }

}  // namespace

// Collects the defaults in layers where the later one wins: the exchange entry, the block of the
// symbol's kind, then the after-hours route. Only then are they put into the boxes, the route
// first. An empty value leaves its box as it is.
void SetDefaultRouteAndOrder(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !IsSymbolIndex(d->nSymbolIndex)) return;
    const tdQBufRec& q = QBuf[d->nSymbolIndex];
    int nExchange = static_cast<uint8_t>(q.cExchange);
    char cRegion = q.cRegion;
    const TradeDefaults* t = &d->Defaults;
    const char* psz = GetExchangeRoute(t, nExchange, cRegion, 0);
    std::string route = psz ? psz : "";
    psz = GetExchangeOrderType(t, nExchange, cRegion, 0);
    std::string type = psz ? psz : "";
    psz = GetExchangeSubRoute(t, nExchange, cRegion, 0);
    std::string subRoute = psz ? psz : "";
    static const char* const kVolumeTypes[] = {"Part", "Part", "AON", "DNR"};
    std::string account, expiration, volume;
    // The account type, volume type and time in force of the symbol's exchange entry.
    if (const tdExchangeDefaultsRec* x = FindExchangeDefaults(t, nExchange, cRegion, 0)) {
        account = FieldText(x->Account, sizeof x->Account);
        expiration = FieldText(x->Expiration, sizeof x->Expiration);
        // Codes 0 and 1 both give "Part", 2 gives "AON" and 3 "DNR"; a higher code leaves the
        // volume type unset.
        volume = x->VolTypeCode < 4 ? kVolumeTypes[x->VolTypeCode] : "";
    }
    // Options and the listed and NASDAQ kinds take their own block where it is set; after hours
    // (the trading link's state 2) its after-hours route when one is chosen.
    tdFixedKindDefaults k;
    if (FixedKindDefaults(t, d->nSymbolIndex, &k)) {
        std::string kindRoute = FieldText(k.pRoute->szRoute, sizeof k.pRoute->szRoute);
        // The kind's route replaces route and order type together. With wSubRouteUsed at 0 the
        // type becomes empty and the order type box is left alone. The exchange entry's sub-route
        // belonged to the replaced route, so it is dropped.
        if (!kindRoute.empty()) {
            route = kindRoute;
            type = k.pRoute->wSubRouteUsed ? FieldText(k.pRoute->szSubRoute, sizeof k.pRoute->szSubRoute) : "";
            subRoute.clear();
        }
        std::string kindAccount = FieldText(k.pszAccount, 8);
        if (!kindAccount.empty()) account = kindAccount;
        // Code 0 means no choice here, so the exchange entry's volume type stays; code 2 changes
        // it to "AON".
        if (k.bVolType > 0 && k.bVolType < 4) volume = kVolumeTypes[k.bVolType];
        std::string afterHours = FieldText(k.pszAfterHours, 16);
        // Only the route is replaced after hours; the order type found so far is still tried with
        // it.
        if (g_nMarketHoursState == 2 && !afterHours.empty() && afterHours != "No Selection") {
            route = afterHours;
            subRoute.clear();
        }
    }
    // Turns false when a wanted entry is not in its box. It decides only whether success is
    // logged; the remaining defaults are applied all the same. A sub-route that is not found does
    // not count.
    bool bComplete = true;
    if (!route.empty()) {
        if (SelectExact(hWnd, IDC_L2_ROUTE, route.c_str())) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ROUTE);
        else bComplete = false;
    }
    if (!subRoute.empty()) SelectExact(hWnd, IDC_L2_SUBROUTE, subRoute.c_str());
    if (!type.empty()) {
        if (SelectExact(hWnd, IDC_L2_ORDER_TYPE, type.c_str())) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ORDER_TYPE);
        else bComplete = false;
    }
    if (!account.empty() && !SelectExact(hWnd, IDC_L2_ACCOUNT_TYPE, account.c_str())) bComplete = false;
    // A route without volume types leaves the box empty: nothing to choose there.
    if (!volume.empty() && SendMessageA(FindChildItem(hWnd, IDC_L2_VOLUME_TYPE), CB_GETCOUNT, 0, 0) > 0 &&
        !SelectExact(hWnd, IDC_L2_VOLUME_TYPE, volume.c_str()))
        bComplete = false;
    if (!expiration.empty() && !SelectExact(hWnd, IDC_L2_TIF, expiration.c_str())) bComplete = false;
    // Comes after the expiration so that "Day+" wins over it in any market state but 0. Where the
    // box lacks "Day+", the expiration selected before stays.
    if ((t->Flat.bOrderOptions & 0x04) && g_nMarketHoursState) SelectExact(hWnd, IDC_L2_TIF, "Day+");
    if (bComplete) {
        LogEvent("Def Route and Order settings set successful");
        LogEvent("Route: %s, Type: %s, %ld", BoxText(hWnd, IDC_L2_ORDER_TYPE).c_str(), BoxText(hWnd, IDC_L2_ROUTE).c_str(),
                 static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
    }
    int nMarket = GetExchangeMarketIndex(t, nExchange, cRegion, 0);
    int nStep = GetMarketSizeIncrement(t, nMarket);
    // A step or a default size of 0 or less leaves the window's present value.
    if (nStep > 0) d->fVolumeIncrement = static_cast<float>(nStep);
    int nDefault = SymbolDefaultSize(t, d->szSymbol, nExchange, cRegion, 0);
    if (nDefault > 0) {
        char sz[24];
        snprintf(sz, sizeof sz, "%d", nDefault);
        SetChildItemText(hWnd, IDC_L2_VOLUME, sz);
    }
}

void ApplySymbolDefaults(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    const SymbolDefaultsRec* s = FindSymbolDefaults(d->szSymbol, false);
    // A record without a route is ignored as a whole, even if it has shares or increments.
    if (!s || !s->szRoute[0]) return;
    // One byte more than the field, so that a field filled to its last character is copied whole
    // and still terminated.
    char szRoute[sizeof s->szRoute + 1], szType[sizeof s->szOrderType + 1];
    lstrcpynA(szRoute, s->szRoute, sizeof szRoute);
    lstrcpynA(szType, s->szOrderType, sizeof szType);
    if (SelectExact(hWnd, IDC_L2_ROUTE, szRoute)) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ROUTE);
    if (SelectExact(hWnd, IDC_L2_ORDER_TYPE, szType)) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ORDER_TYPE);
    if (s->nShares) {
        char sz[24];
        snprintf(sz, sizeof sz, "%ld", static_cast<long>(s->nShares));
        SetChildItemText(hWnd, IDC_L2_VOLUME, sz);
    }
    if (s->nShareIncrement) d->fVolumeIncrement = static_cast<float>(s->nShareIncrement);
    // The bytes of the float are copied without conversion: 0.5 goes in as the bit pattern
    // 0x3F000000, so n480 has to be read back as a float.
    if (s->fPriceIncrement != 0) memcpy(&d->Defaults.Flat.n480, &s->fPriceIncrement, sizeof(float));
    if (s->bAccountType == 1) SelectExact(hWnd, IDC_L2_ACCOUNT_TYPE, "Cash");
    else if (s->bAccountType == 2) SelectExact(hWnd, IDC_L2_ACCOUNT_TYPE, "Margin");
}

// Puts a saved ticket back into the window. Symbol and route come first because the route's setup
// acts on the fields; the saved texts and check marks are then written over its result.
void RestoreTicketState(HWND hWnd, const tdWindowStateRec* p, const char* pszPrice) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !p) return;
    const tdLevel2TicketView& t = p->Ticket;
    char szSymbol[sizeof t.szSymbol + 1];
    lstrcpynA(szSymbol, t.szSymbol, sizeof szSymbol);
    // A symbol that differs only in letter case is not written again.
    if (szSymbol[0] && _stricmp(szSymbol, d->szSymbol) != 0) SetTicketFieldText(hWnd, IDC_L2_SYMBOL, szSymbol);
    if (t.szRoute[0] && SelectExact(hWnd, IDC_L2_ROUTE, t.szRoute)) SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ROUTE);
    // Any pszPrice that is not null replaces the saved price, an empty text included.
    SetTicketFieldText(hWnd, IDC_L2_PRICE, pszPrice ? pszPrice : t.szPrice);
    SetTicketFieldText(hWnd, IDC_L2_VOLUME, t.szVolume);
    if (t.szOrderType[0]) SelectExact(hWnd, IDC_L2_ORDER_TYPE, t.szOrderType);
    SetTicketFieldText(hWnd, IDC_L2_STOP_PRICE, t.szStopPrice);
    SetTicketFieldText(hWnd, IDC_L2_RESERVE, t.szReserve);
    CheckChildItem(hWnd, IDC_L2_RESERVE_CHECK, t.nReserve ? BST_CHECKED : BST_UNCHECKED);
    SetTicketFieldText(hWnd, IDC_L2_PREF_MMID, t.szPrefMmid);
    CheckChildItem(hWnd, IDC_L2_PREF_CHECK, t.nPrefMmid ? BST_CHECKED : BST_UNCHECKED);
    CheckChildItem(hWnd, IDC_L2_BIDOFFER, t.nBidOffer ? BST_CHECKED : BST_UNCHECKED);
    CheckChildItem(hWnd, IDC_L2_SHORT, t.nShort ? BST_CHECKED : BST_UNCHECKED);
    LogEvent("Load Window %ld", static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
    LogEvent("%-10s %-10s %-10s %-10s %-10s %-10s %-10s Bid Offer %d Short %d Rsvd %d %s", szSymbol, t.szVolume, t.szRoute,
             t.szStopPrice, t.szReserve, t.szPrice, t.szOrderType, t.nBidOffer, t.nShort, t.nReserve, t.szPrefMmid);
    // The order type was selected above without its setup, which runs here once, when all fields
    // and check marks have their saved values.
    SetupTicketFieldsForOrderType(hWnd, vwGetView(hWnd), TICKET_ORDER_TYPE);
}

void RefreshTicketAccounts() {
    std::vector<HWND> windows = OpenLevel2Windows();
    if (!GrantsOtherAccounts()) {
        for (HWND h : windows) ClearTradeInAccount(h);
        return;
    }
    for (HWND h : windows) {
        tdLevel2Data* d = Level2DataOf(h);
        HWND hBox = FindChildItem(h, IDC_L2_ACCOUNT);
        // A window whose account box is disabled is passed over completely and keeps its account
        // and routes.
        if (!d || !hBox || !IsWindowEnabled(hBox)) continue;
        // Both texts are read before the refill, which empties the account box and the window's
        // trade-in account.
        std::string previous = BoxText(h, IDC_L2_ACCOUNT), route = BoxText(h, IDC_L2_ROUTE);
        FillTradeInAccountBox(h);
        // Another account is kept only if the new list still offers it under the same spelling.
        // Otherwise the window goes on below as a ticket of the login account, with its old route
        // if that is still listed, else with the defaults.
        if (!previous.empty() && !IsLogin(previous.c_str()) && SelectExact(h, IDC_L2_ACCOUNT, previous.c_str())) {
            // The window's copy of the account's routes is taken again from the new list, and
            // the route box follows it.
            SelectTradeInAccount(d, previous.c_str());
            FillTradeInRouteBox(h, d);
            if (route.empty() || !SelectExact(h, IDC_L2_ROUTE, route.c_str()))
                SendChildItemMessage(h, IDC_L2_ROUTE, CB_SETCURSEL, 0, 0);
            SetupTicketFieldsForOrderType(h, vwGetView(h), TICKET_ROUTE);
            continue;
        }
        SelectTradeInAccount(d, "");
        SetupTicketFieldsForOrderType(h, vwGetView(h), TICKET_RESET);
        if (!route.empty() && SelectExact(h, IDC_L2_ROUTE, route.c_str()))
            SetupTicketFieldsForOrderType(h, vwGetView(h), TICKET_ROUTE);
        else SetDefaultRouteAndOrder(h);
    }
}

void RefreshLevel2Routes() {
    for (HWND h : OpenLevel2Windows()) {
        tdLevel2Data* d = Level2DataOf(h);
        // Read first, since both ways of rebuilding the route box can lose the selection.
        std::string route = BoxText(h, IDC_L2_ROUTE);
        // A window trading in another account keeps that account's routes: the route table is
        // not its list.
        bool bTradeIn = d && d->szTradeInAccount[0] && d->pTradeInRoutes;
        if (bTradeIn) FillTradeInRouteBox(h, d);
        else SetupTicketFieldsForOrderType(h, vwGetView(h), TICKET_RESET);
        if (!route.empty() && SelectExact(h, IDC_L2_ROUTE, route.c_str()))
            SetupTicketFieldsForOrderType(h, vwGetView(h), TICKET_ROUTE);
        else if (bTradeIn) {
            // The old route is gone from the account's list, so the first one is taken. A login
            // window in the same case keeps what the reset left.
            SendChildItemMessage(h, IDC_L2_ROUTE, CB_SETCURSEL, 0, 0);
            SetupTicketFieldsForOrderType(h, vwGetView(h), TICKET_ROUTE);
        }
        CheckTradeDefaultEntries(h, d ? &d->Defaults : nullptr);
    }
}

void RefreshLevel2MmidPref() {
    for (HWND h : OpenLevel2Windows()) {
        tdLevel2Data* d = Level2DataOf(h);
        const tdRouteEntry* p = d ? TicketRouteEntry(h, FindTicketRoute(h, BoxText(h, IDC_L2_ROUTE).c_str(), nullptr)) : nullptr;
        if (!p) continue;
        const tdRouteEntry& e = *p;
        int nType = TicketOrderTypeIndex(e, BoxText(h, IDC_L2_ORDER_TYPE));
        // The order type's index picks its bit in the mask: index 3 tests 8, while 0 and a
        // negative index both test 1.
        unsigned uBit = nType <= 0 ? 1u : 1u << nType;
        const char* pszAccount = d->szTradeInAccount[0] ? d->szTradeInAccount : GetLoginAccount();
        // This only switches the preference on. A window that fails the test keeps its boxes as
        // they are.
        if ((RoutePrefMmidMask(e) & uBit) && AccountAllowsMMIDPref(pszAccount)) {
            EnableWindow(FindChildItem(h, IDC_L2_PREF_CHECK), TRUE);
            CheckChildItem(h, IDC_L2_PREF_CHECK, BST_CHECKED);
            EnableWindow(FindChildItem(h, IDC_L2_PREF_MMID), TRUE);
        }
    }
}

void ShowLevel2ContextMenu(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    HMENU h = CreatePopupMenu();
    AppendMenuA(h, MF_STRING, 5089, "&Symbol Lookup");
    AppendMenuA(h, MF_STRING, 6966, "Setup Hot Keys");
    // Checked for every mode but 5, the value that the execution confirmation stores when
    // confirmations are turned off.
    AppendMenuA(h, MF_STRING | (OrderConfirmMode != 5 ? MF_CHECKED : 0), 6970, "Enable Order Confirmations");
    AppendMenuA(h, MF_STRING | (d->Defaults.Flat.wDuplicateWarning ? MF_CHECKED : 0), 7020,
                "Enable Trade Default Warnings");
    // The profiles of the window's kind, its own checked.
    HMENU hDefaults = BuildLevel2ProfileMenu(hWnd);
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hDefaults), "Trade Defaults");
    AppendMenuA(h, MF_STRING, IDM_L2_PREFERENCES, "Setup Display Preferences");
    // Greyed while the master list has given no fundamental fields.
    AppendMenuA(h, MF_STRING | (SisEntryCount() > 0 ? 0 : MF_GRAYED), 9588, "Fundamental Setup...");
    if (d->Options.wStyle == 5) {
        AppendMenuA(h, MF_STRING, 6536, "Change Book Names");
        AppendMenuA(h, MF_STRING, 7777, "Save as OpenBook Default");
    } else {
        HMENU hSave = CreatePopupMenu();
        AppendMenuA(hSave, MF_STRING, 6793, "Option Page Link");
        AppendMenuA(hSave, MF_STRING, 7774, "Order Entry Default");
        AppendMenuA(hSave, MF_STRING, 7777, "Level II Default");
        AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hSave), "Save As");
    }
    HMENU hView = CreatePopupMenu();
    AppendMenuA(hView, MF_STRING, 5641, "&Chart");
    AppendMenuA(hView, MF_STRING, 5639, "&Quick Quote");
    AppendMenuA(hView, MF_STRING, 5643, "&Time&&Sales");
    AppendMenuA(hView, MF_STRING, 5640, "&News");
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "View ...");
    HMENU hAccounts = CreatePopupMenu();
    // The accounts go into a popup made here. Passing null would hand out the kept s_hAccountMenu,
    // which DestroyMenu below would destroy along with h, and the next call would then destroy a
    // dead handle.
    BuildAccountMenu(hAccounts);
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hAccounts), "Change Account");
    // The link item names the window's group letter and is marked while the window is linked.
    int nGroup = 0;
    if (HVIEW v = vwGetView(hWnd)) {
        if (HANDLE hData = vwGetViewDataHandle(v)) {
            const tdViewDataRec* r = static_cast<const tdViewDataRec*>(LocalLock(hData));
            LocalUnlock(hData);
            if (r && r->pSettings) nGroup = r->pSettings->nLinkGroup;
        }
    }
    // Groups 1 to 26 map to A to Z: 3 shows "C" with a check mark, while 0 or 27 shows a blank
    // without one.
    bool bLinked = nGroup > 0 && nGroup <= 26;
    char szLink[64];
    snprintf(szLink, sizeof szLink, "%s %c", "&Linked to Group  ", bLinked ? static_cast<char>('A' + nGroup - 1) : ' ');
    AppendMenuA(h, MF_STRING | (bLinked ? MF_CHECKED : 0), 5085, szLink);
    AppendMenuA(h, MF_STRING, 5550, "Order Entry/Level I Colors...");
    AppendMenuA(h, MF_STRING, 2013, "Reset Defaults");
    AppendMenuA(h, MF_STRING, IDM_L2_TIER_LEVELS, "Tier Levels...");
    BringWindowToTop(hWnd);
    SetActiveWindow(hWnd);
    SetFocus(hWnd);
    POINT pt;
    GetCursorPos(&pt);
    // TPM_RETURNCMD is not given, so the choice reaches hWnd as a WM_COMMAND with the item's id.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

// Tells whether an array of 120-byte records holds the name, letter case included. The name starts
// at offset 5 of a record, so that of record 2 is at byte 245.
bool ListHasName(const char* pszName, const void* pEntries, int nEntries) {
    if (!pszName || !pEntries) return false;
    const char* p = static_cast<const char*>(pEntries);
    for (int i = 0; i < nEntries; ++i, p += 120) {
        // 115 characters and the terminator: 5 + 115 = 120, so a name without a terminator is
        // still cut at the end of its record.
        char sz[116];
        lstrcpynA(sz, p + 5, sizeof sz);
        if (strcmp(sz, pszName) == 0) return true;
    }
    return false;
}

namespace {

// The three handlers ignore the event's arguments and refresh every open Level II window,
// whichever account or route the event was about.
void OnTicketAccounts(const char*, const void*, int) { RefreshTicketAccounts(); }
void OnMmidPref(const char*, const void*, int) { RefreshLevel2MmidPref(); }
void OnRoutesChanged(const char*, const void*, int) { RefreshLevel2Routes(); }

} // namespace

// Until this has run, none of the three order events reaches the tickets through these handlers.
void InstallLevel2TicketHost() {
    SetOrderEventHandler(OE_TICKET_ACCOUNTS, OnTicketAccounts);
    SetOrderEventHandler(OE_LEVEL2_MMID_PREF, OnMmidPref);
    SetOrderEventHandler(OE_ROUTES_CHANGED, OnRoutesChanged);
    SetLevel2PositionSource(GetPositionForSymbol);
}

