// The route, order-type and expiration choices of a spread ticket's trade settings, from the
// route table.
// Dependency rule: <windows.h> and links headers.
#ifndef KD_SPINDREL_SPREADCHOICES_H
#define KD_SPINDREL_SPREADCHOICES_H

#include <windows.h>

#include <string>

struct tdRouteEntry;

// A route the spread ticket offers: named, not marked never offered, flagged for legs sent
// one by one (first flag bit 0x01) or for a spread sent as one order (0x20).
bool SpreadRouteOffered(const tdRouteEntry& e, bool bIndividually);
// Refills the route combo with the offered routes (each name once, sub-route entries left out);
// keeps the chosen route when still offered, else the default, else "OSOR"/"OSORS", else the
// first. The number of routes.
int FillSpreadRoutes(HWND hRoute, bool bIndividually, const char* pszDefault);
// Refills the order types of the chosen route (item data their place in the route's list) and
// the expirations its masks allow for the chosen type (the kept one, else the default, "Day" or
// the first). Both empty for a route that is not in the table.
void FillSpreadOrderTypes(HWND hRoute, HWND hType, HWND hExp, const char* pszDefaultExp);

#endif
