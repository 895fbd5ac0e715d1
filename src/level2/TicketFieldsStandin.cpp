// Least bodies of the ticket's field set-ups, order form reader and window utilities, until they
// land under these names: the route list of the route table (or of the trade-in account's
// copy), the route's order types, times in force and volume types, the account types, and an
// order form read from the route, order type, time in force, account type, volume, price and
// preferred market maker with the quote's price where the price field is empty.
#include "level2/TicketFieldsStandin.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "feed/Feed.h"
#include "level2/Level2Data.h"
#include "level2/Level2Window.h"
#include "level2/OrderTypes.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "toolkit/EventLog.h"
#include "../../resources/level2_ids.h"

namespace {

std::string Selected(HWND hWnd, int nId) {
    HWND h = GetDlgItem(hWnd, nId);
    char sz[64] = "";
    if (!h) return sz;
    int n = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
    if (n >= 0 && SendMessageA(h, CB_GETLBTEXTLEN, n, 0) < static_cast<LRESULT>(sizeof sz))
        SendMessageA(h, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
    return sz;
}

void Fill(HWND hWnd, int nId, const char (*aszNames)[ROUTE_TEXT], const int32_t* pnMasks, unsigned uBit, int nDefault) {
    HWND h = GetDlgItem(hWnd, nId);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    int nSelect = 0, nAdded = 0;
    for (int i = 0; i < ROUTE_LIST_ITEMS && aszNames[i][0]; ++i) {
        if (pnMasks && !(static_cast<unsigned>(pnMasks[i]) & uBit)) continue;
        char sz[ROUTE_TEXT + 1];
        lstrcpynA(sz, aszNames[i], sizeof sz);
        SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
        if (i == nDefault) nSelect = nAdded;
        ++nAdded;
    }
    SendMessageA(h, CB_SETCURSEL, nSelect, 0);
}

const tdRouteEntry* RouteOf(HWND hWnd, const tdLevel2Data* d) {
    std::string route = Selected(hWnd, IDC_L2_ROUTE);
    if (route.empty()) return nullptr;
    if (d->szTradeInAccount[0] && d->pTradeInRoutes) {
        for (int i = 0; i < d->nTradeInRoutes; ++i)
            if (route == d->pTradeInRoutes[i].szName) return &d->pTradeInRoutes[i];
        return nullptr;
    }
    int n = FindRoute(route.c_str(), nullptr);
    return n >= 0 ? &g_aRoutes[n] : nullptr;
}

int TypeIndex(const tdRouteEntry* e, const std::string& type) {
    for (int i = 0; i < ROUTE_LIST_ITEMS && e->aszOrderTypes[i][0]; ++i)
        if (type == e->aszOrderTypes[i]) return i;
    return -1;
}

} // namespace

int SetupTicketFieldsForOrderType(HWND hWnd, HVIEW, unsigned nMode) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return -1;
    if (nMode & TFS_ROUTE_LIST) {
        HWND h = GetDlgItem(hWnd, IDC_L2_ROUTE);
        if (h) {
            SendMessageA(h, CB_RESETCONTENT, 0, 0);
            const tdRouteEntry* p = d->szTradeInAccount[0] && d->pTradeInRoutes ? d->pTradeInRoutes : g_aRoutes;
            int n = d->szTradeInAccount[0] && d->pTradeInRoutes ? d->nTradeInRoutes : MAX_ROUTES;
            for (int i = 0; i < n && p[i].szName[0]; ++i) {
                if (RouteNotListed(p[i])) continue;
                if (SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(p[i].szName)) >= 0)
                    continue;
                SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p[i].szName));
            }
            SendMessageA(h, CB_SETCURSEL, 0, 0);
        }
        if (HWND hType = GetDlgItem(hWnd, IDC_L2_ACCOUNT_TYPE)) {
            SendMessageA(hType, CB_RESETCONTENT, 0, 0);
            for (const char* psz : {"Margin", "Cash", "Short"}) SendMessageA(hType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
            SendMessageA(hType, CB_SETCURSEL, 0, 0);
        }
        nMode |= TFS_ROUTE;
    }
    const tdRouteEntry* e = RouteOf(hWnd, d);
    if (!e) return 0;
    if (nMode & TFS_ROUTE) {
        LogEvent("Set Route too %s %ld", e->szName, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
        Fill(hWnd, IDC_L2_ORDER_TYPE, e->aszOrderTypes, nullptr, ~0u, e->nNumber5);
        nMode |= TFS_ORDER_TYPE;
    }
    if (nMode & TFS_ORDER_TYPE) {
        std::string type = Selected(hWnd, IDC_L2_ORDER_TYPE);
        int n = TypeIndex(e, type);
        unsigned uBit = n <= 0 ? 1u : 1u << n;
        Fill(hWnd, IDC_L2_TIF, e->aszExpirations, e->anExpirationMasks, uBit, e->nNumber8);
        Fill(hWnd, IDC_L2_VOLUME_TYPE, e->aszVolumeTypes, e->anVolumeTypeMasks, uBit, 0);
        lstrcpynA(d->Quote.szOrderType, type.c_str(), sizeof d->Quote.szOrderType);
        d->wOrderTypeIndex = d->wCaptionClass = d->wBuyState = d->wSellState = 0xFFFF;
        d->nBuyWidth = d->nSellWidth = -1;
        bool bMarket = IsMarketOrderType(type.c_str());
        EnableWindow(GetDlgItem(hWnd, IDC_L2_PRICE), !bMarket);
        EnableWindow(GetDlgItem(hWnd, IDC_L2_BIDOFFER), !bMarket);
    }
    return 0;
}

int SetTicketOrderType(HWND hWnd, tdLevel2Data*, const char* pszText, int nIndex, bool bFallBack) {
    HWND h = GetDlgItem(hWnd, IDC_L2_ORDER_TYPE);
    if (!h) return -1;
    if (pszText) {
        int n = static_cast<int>(SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText)));
        if (n < 0 && !bFallBack) return 1;
        SendMessageA(h, CB_SETCURSEL, n < 0 ? 0 : n, 0);
        return 0;
    }
    SendMessageA(h, CB_SETCURSEL, nIndex, 0);
    return nIndex < 0 ? -1 : nIndex;
}

void SetTicketPrice(HWND hWnd, tdLevel2Data* d, const char* pszText, int, double dValue) {
    char sz[32];
    if (pszText) lstrcpynA(sz, pszText, 20);
    else snprintf(sz, sizeof sz, "%.2f", dValue);
    if (d) lstrcpynA(d->szPrice, sz, sizeof d->szPrice);
    SetDlgItemTextA(hWnd, IDC_L2_PRICE, sz);
}

int GetTicketSubRouteIndex(HWND hWnd, int nRoute) {
    (void)hWnd;
    return nRoute;
}

int BuildLevel2OrderForm(HVIEW, HWND hWnd, tdOrderFormRec* pForm, int nSell, int nShort) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !pForm) return 0;
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    lstrcpynA(f.szAccount, d->szTradeInAccount[0] ? d->szTradeInAccount : GetLoginAccount(), sizeof f.szAccount);
    char szSymbol[32] = "";
    GetDlgItemTextA(hWnd, IDC_L2_SYMBOL, szSymbol, sizeof szSymbol);
    int nIndex = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    if (nIndex < 1) return 0;
    const tdRouteEntry* e = RouteOf(hWnd, d);
    if (!e) return 0;
    std::string type = Selected(hWnd, IDC_L2_ORDER_TYPE);
    if (TypeIndex(e, type) < 0) return 0;
    lstrcpynA(f.szSymbol, szSymbol, sizeof f.szSymbol);
    memcpy(f.szRoute, e->szName, strnlen(e->szName, sizeof f.szRoute));
    f.bAction = !nSell ? 1 : (nShort || IsDlgButtonChecked(hWnd, IDC_L2_SHORT) == BST_CHECKED) ? 3 : 2;
    SetOrderFormType(type.c_str(), &f);
    std::string tif = Selected(hWnd, IDC_L2_TIF);
    if (tif == "IOC") f.bTimeInForce = 3;
    else if (tif == "Day+") f.bExtended = 1;
    std::string acct = Selected(hWnd, IDC_L2_ACCOUNT_TYPE);
    f.bAccountType = acct == "Cash" ? 1 : acct == "Short" ? 2 : 0;
    if (IsDlgButtonChecked(hWnd, IDC_L2_PREF_CHECK) == BST_CHECKED) {
        char sz[16] = "";
        GetDlgItemTextA(hWnd, IDC_L2_PREF_MMID, sz, sizeof sz);
        if (sz[0]) {
            memcpy(f.szPref, sz, strnlen(sz, sizeof f.szPref));
            f.bPrefFlag = 1;
        }
    }
    char szVolume[24] = "";
    GetDlgItemTextA(hWnd, IDC_L2_VOLUME, szVolume, sizeof szVolume);
    f.nShares = atoi(szVolume);
    char szPrice[24] = "";
    GetDlgItemTextA(hWnd, IDC_L2_PRICE, szPrice, sizeof szPrice);
    const tdQBufRec& q = QBuf[nIndex];
    if (IsMarketOrderType(type.c_str())) f.fPrice = q.fLast;
    else if (szPrice[0]) f.fPrice = static_cast<float>(atof(szPrice));
    else f.fPrice = f.bAction == 1 ? GetEffectiveAsk(nIndex) : GetEffectiveBid(nIndex);
    char szParsed[32];
    snprintf(szParsed, sizeof szParsed, "%.4f", f.fPrice);
    ParsePriceText(szParsed, &f);
    f.cPriceFormat = static_cast<int8_t>(OrderPriceFormat(nIndex));
    f.bFeedType = static_cast<uint8_t>(q.cExchange);
    f.bClass = static_cast<uint8_t>(q.cRegion);
    *pForm = f;
    return 1;
}

std::string CheckTradeDefaultEntries(HWND, const TradeDefaults*) { return std::string(); }

void ResetTicketButtons(HWND, tdLevel2Data* d) {
    if (d) d->wBuyState = d->wSellState = 0xFFFF;
}

void ResetTicketCache(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    d->Quote.nUnderlyingIndex = -1;
    d->Quote.fBidVolumeAt = d->Quote.fAskVolumeAt = 0;
    d->Quote.nBidVolume = d->Quote.nAskVolume = 0;
    memset(d->abCacheFlags, 255, sizeof d->abCacheFlags);
}

bool SetHiddenValue(HWND, const char*, const char*) { return true; }
void AddSymbolToHistory(HWND, const char*) {}
int Level2AlgoSkinMode(HWND) { return 0; }
void PlaceCaveatEmptorButton(HWND) {}

void FocusSymbolBox(HWND hWnd) {
    if (HWND h = GetDlgItem(hWnd, IDC_L2_SYMBOL)) SetFocus(h);
}

int HotButtonControl(int n) {
    if (n >= 1 && n <= 6) return 9064 + n - 1;
    if (n >= 7 && n <= 12) return 9092 + n - 7;
    if (n >= 13 && n <= 16) return 9106 + n - 13;
    return 0;
}

int HotButtonNumber(int nId) {
    for (int n = 1; n <= 16; ++n)
        if (HotButtonControl(n) == nId) return n;
    return 0;
}
