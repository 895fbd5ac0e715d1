// The order-type names of a route, joined with commas, for the windows that offer a route's
// order types (the work-order entry).
#include "links/Routes.h"

#include <string.h>

#include <string>

int GetRouteOrderTypes(const char* pszRoute, char* pszOut, int nSize)
{
    if (!pszOut || nSize <= 0)
        return 0;
    pszOut[0] = 0;
    int nRoute = pszRoute ? FindRoute(pszRoute, nullptr) : -1;
    if (nRoute < 0 || nRoute >= MAX_ROUTES)
        return 0;
    std::string s;
    const tdRouteEntry& e = g_aRoutes[nRoute];
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszOrderTypes[i][0]; ++i) {
        if (!s.empty())
            s += ',';
        s.append(e.aszOrderTypes[i], strnlen(e.aszOrderTypes[i], ROUTE_TEXT));
    }
    size_t n = s.size() < (size_t)nSize - 1 ? s.size() : (size_t)nSize - 1;
    memcpy(pszOut, s.data(), n);
    pszOut[n] = 0;
    return (int)n;
}
