// The installed link host (none: every call does nothing).
#include "links/LinkHost.h"

static LinkHost s_Host;

void SetLinkHost(const LinkHost* pHost)
{
    s_Host = pHost ? *pHost : LinkHost{};
}

LinkHost CurrentLinkHost()
{
    return s_Host;
}

void LinkNotify(int nEvent, int nSlot, const void* pData)
{
    if (s_Host.pfnNotify)
        s_Host.pfnNotify(nEvent, nSlot, pData);
}

bool LinkIsViewOpen(int nViewType)
{
    return s_Host.pfnIsViewOpen ? s_Host.pfnIsViewOpen(nViewType) : false;
}
