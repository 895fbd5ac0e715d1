#include "links/OrderHost.h"

#include <string.h>

#include "links/LinkNeighbours.h"

namespace {
const OrderHost* s_pHost;
LoginReplyStoreFn s_pfnLoginReplyStore;
const int kEventSlots = 64;
OrderEventHandler s_apfnHandlers[kEventSlots];
}

void SetOrderEventHandler(int nEvent, OrderEventHandler pfn)
{
    if (nEvent > 0 && nEvent < kEventSlots)
        s_apfnHandlers[nEvent] = pfn;
}

OrderEventHandler GetOrderEventHandler(int nEvent)
{
    return nEvent > 0 && nEvent < kEventSlots ? s_apfnHandlers[nEvent] : nullptr;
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

bool OrderIsAccountTradable(const char* pszAccount)
{
    if (s_pHost && s_pHost->pfnIsAccountTradable)
        return s_pHost->pfnIsAccountTradable(pszAccount);
    return pszAccount && *pszAccount && _stricmp(pszAccount, GetLoginAccount()) == 0;
}
