// The route, order-type and expiration choices of the trade settings pane, from the route table:
// the routes offered for the sending mode, the chosen route's order types, and the expirations
// its masks allow for the chosen order type.
#include "SpreadChoices.h"

#include <string.h>

#include "links/Routes.h"

namespace {

// The two OFFER bits are tested in the route's first flag byte and NEVER_OFFERED in the second, so
// the values must not be combined into one mask.
enum { OFFER_INDIVIDUALLY = 0x01, OFFER_SPREAD = 0x20, NEVER_OFFERED = 0x02 };

// Works down from the wanted text to the fallback and then to the first entry. An empty list ends
// with -1, which clears the selection.
void Select(HWND hCombo, const char* pszText, const char* pszFallback)
{
    LRESULT i = pszText && *pszText ? SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText) : CB_ERR;
    if (i == CB_ERR && pszFallback)
        i = SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszFallback);
    if (i == CB_ERR && SendMessageA(hCombo, CB_GETCOUNT, 0, 0) > 0)
        i = 0;
    SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)(i == CB_ERR ? -1 : i), 0);
}

std::string Text(HWND h)
{
    char sz[64] = "";
    if (h)
        GetWindowTextA(h, sz, sizeof sz);
    return sz;
}

} // namespace

// The never-offered mark outranks the mode bits, so a route carrying both is left out.
bool SpreadRouteOffered(const tdRouteEntry& e, bool bIndividually)
{
    if (!e.szName[0] || (RouteSecondFlagByte(e) & NEVER_OFFERED))
        return false;
    return (RouteFlagByte(e) & (bIndividually ? OFFER_INDIVIDUALLY : OFFER_SPREAD)) != 0;
}

int FillSpreadRoutes(HWND hRoute, bool bIndividually, const char* pszDefault)
{
    // Must be read before the reset, which empties the combo and its text.
    const std::string kept = Text(hRoute);
    SendMessageA(hRoute, CB_RESETCONTENT, 0, 0);
    int n = 0;
    for (int i = 0; i < MAX_ROUTES; ++i) {
        const tdRouteEntry& e = g_aRoutes[i];
        if (!SpreadRouteOffered(e, bIndividually) || e.szSubRoute[0])
            continue;
        // The table can hold one name in several entries; the combo itself is searched so that
        // each name is added and counted once.
        if (SendMessageA(hRoute, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)e.szName) != CB_ERR)
            continue;
        SendMessageA(hRoute, CB_ADDSTRING, 0, (LPARAM)e.szName);
        ++n;
    }
    const char* pszPreferred = !kept.empty() ? kept.c_str() : pszDefault;
    Select(hRoute, pszPreferred, bIndividually ? "OSOR" : "OSORS");
    return n;
}

// Rebuilds both lists from one route entry. The order type has to be selected before the
// expirations are filled, because their masks are tested against it.
void FillSpreadOrderTypes(HWND hRoute, HWND hType, HWND hExp, const char* pszDefaultExp)
{
    const std::string route = Text(hRoute), keptType = Text(hType), keptExp = Text(hExp);
    SendMessageA(hType, CB_RESETCONTENT, 0, 0);
    SendMessageA(hExp, CB_RESETCONTENT, 0, 0);
    const int r = route.empty() ? -1 : FindRoute(route.c_str(), nullptr);
    if (r < 0)
        return;
    const tdRouteEntry& e = g_aRoutes[r];
    // The list ends at its first empty entry or at the array's size, whichever comes first.
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszOrderTypes[i][0]; ++i) {
        const LRESULT k = SendMessageA(hType, CB_ADDSTRING, 0, (LPARAM)e.aszOrderTypes[i]);
        // The place in the route's list is stored with the entry because the combo's own position
        // may differ, for instance if it sorts.
        SendMessageA(hType, CB_SETITEMDATA, (WPARAM)k, (LPARAM)i);
    }
    Select(hType, keptType.c_str(), nullptr);
    const LRESULT sel = SendMessageA(hType, CB_GETCURSEL, 0, 0);
    // Reads back the stored list place, which is what RouteBit needs to form the type's bit.
    const int nType = sel >= 0 ? (int)SendMessageA(hType, CB_GETITEMDATA, (WPARAM)sel, 0) : 0;
    const unsigned bit = RouteBit(nType);
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszExpirations[i][0]; ++i) {
        // A mask of -1 admits every order type; any other mask must contain the chosen type's bit.
        if (e.anExpirationMasks[i] != -1 && !((unsigned)e.anExpirationMasks[i] & bit))
            continue;
        const LRESULT k = SendMessageA(hExp, CB_ADDSTRING, 0, (LPARAM)e.aszExpirations[i]);
        SendMessageA(hExp, CB_SETITEMDATA, (WPARAM)k, (LPARAM)i);
    }
    Select(hExp, !keptExp.empty() ? keptExp.c_str() : pszDefaultExp, "Day");
}
