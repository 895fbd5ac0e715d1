/*
 * Holds one installed host, a table of handlers per event and one login-reply store, all as plain
 * pointers shared by the whole program. OrderNotify and the two account questions go through the
 * host's function pointers and fall back to a fixed answer when the host or the pointer is absent.
 * OrderNotify does not run the handler table itself: RunOrderEventHandlers is a separate call.
 */
#include "links/OrderHost.h"

#include <string.h>

#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"

namespace {
const OrderHost* s_pHost;
LoginReplyStoreFn s_pfnLoginReplyStore;
const int kEventSlots = 64;
const int kHandlersPerEvent = 8;
// Each event keeps its handlers in the order they were set; a handler is kept once.
OrderEventHandler s_apfnHandlers[kEventSlots][kHandlersPerEvent];
}

void SetOrderEventHandler(int nEvent, OrderEventHandler pfn)
{
    // Events count from 1, so valid indexes are 1 to 63 and row 0 stays empty.
    if (nEvent <= 0 || nEvent >= kEventSlots)
        return;
    OrderEventHandler* list = s_apfnHandlers[nEvent];
    if (!pfn) {
        for (int i = 0; i < kHandlersPerEvent; ++i)
            list[i] = nullptr;
        return;
    }
    // Handlers are only ever cleared all together, so a row has no gaps: the first empty slot
    // proves that no duplicate follows it.
    for (int i = 0; i < kHandlersPerEvent; ++i) {
        if (list[i] == pfn)
            return;
        if (!list[i]) {
            list[i] = pfn;
            return;
        }
    }
    LogEvent("Order events: no room for another handler of event %d", nEvent);
}

OrderEventHandler GetOrderEventHandler(int nEvent)
{
    return nEvent > 0 && nEvent < kEventSlots ? s_apfnHandlers[nEvent][0] : nullptr;
}

int RunOrderEventHandlers(int nEvent, const char* pszAccount, const void* pRecord, int nValue)
{
    if (nEvent <= 0 || nEvent >= kEventSlots)
        return 0;
    // A copy: a handler may set or clear handlers of its own event.
    OrderEventHandler list[kHandlersPerEvent];
    memcpy(list, s_apfnHandlers[nEvent], sizeof list);
    int n = 0;
    for (OrderEventHandler pfn : list)
        if (pfn) {
            pfn(pszAccount, pRecord, nValue);
            ++n;
        }
    return n;
}

void SetOrderHost(const OrderHost* pHost) { s_pHost = pHost; }

void SetLoginReplyStore(LoginReplyStoreFn pfn) { s_pfnLoginReplyStore = pfn; }
LoginReplyStoreFn GetLoginReplyStore() { return s_pfnLoginReplyStore; }

void OrderNotify(int nEvent, const char* pszAccount, const void* pRecord, int nValue)
{
    if (s_pHost && s_pHost->pfnNotify)
        s_pHost->pfnNotify(nEvent, pszAccount, pRecord, nValue);
}

bool OrderAccountFlag(const char* pszAccount, int nFlag)
{
    return s_pHost && s_pHost->pfnAccountFlag && s_pHost->pfnAccountFlag(pszAccount, nFlag);
}

bool OrderIsAccountTradable(const char* pszAccount, bool bAnyRoute)
{
    if (s_pHost && s_pHost->pfnIsAccountTradable)
        return s_pHost->pfnIsAccountTradable(pszAccount, bAnyRoute);
    // Null and empty names answer false before _stricmp would read them.
    return pszAccount && *pszAccount && _stricmp(pszAccount, GetLoginAccount()) == 0;
}
