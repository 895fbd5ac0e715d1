// The frame's side of the account allocation library: "Allocations" opens its window over the MDI
// client, the allocation server's messages go to it, the login reply gives it its features, and
// it is unloaded with the trading link and at exit. Its messages leave on the monitor link.
#include "frame/FrameAllocations.h"

#include <string.h>

#include <vector>

#include "Poolpane.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "monitor/AccountTable.h"

namespace {

int __cdecl SendAllocationMsg(int nType, int nLength, const void* pBody, int nReserved)
{
    return SendOnMonitorSlot(nType, nLength, pBody, nReserved);
}

int __cdecl AllocationAccountFlags(const char* pszAccount) { return GetAccountFlags2(pszAccount); }

void __cdecl AllocationModalState(int nOn) { SetAllocModalState(nOn); }

} // namespace

void OpenAllocations()
{
    const char* pszAccount = GetLoginAccount();
    std::string account = pszAccount && (GetAccountFlags2(pszAccount) & 1) ? pszAccount : "";
    AccountAllocations(g_hMDIClient, GetLoginDomain(), account.c_str(), SendAllocationMsg, AllocationAccountFlags,
                       AllocationModalState);
}

void OnAllocationMessage(const void* pFrame, int nType)
{
    if (!pFrame)
        return;
    if (nType != 672) {
        TranslatePoolpaneMsg(pFrame);
        return;
    }
    // The record goes over with a NUL after its body, so its text always ends.
    uint16_t w[2];
    memcpy(w, pFrame, sizeof w);
    std::vector<char> body((size_t)w[1] + 1, '\0');
    memcpy(body.data(), static_cast<const char*>(pFrame) + 4, w[1]);
    if (body.size() < 9)
        return;
    int nFlags = GetAccountFlags2(body.data() + 8);
    if (nFlags & 1)
        ProcessMsg672Rec(body.data(), static_cast<uint8_t>(nFlags));
}

void OnAllocationLoginReply(const void* pMsg550)
{
    if (!pMsg550)
        return;
    Msg550Body m;
    memcpy(&m, pMsg550, sizeof m);
    EnableFeaturesByServerDomain(m.nFeatureMask);
    fnCanOnlyAllocDefaults(static_cast<uint8_t>((m.bAB >> 7) & 1));
}

void UnloadAllocations()
{
    UnloadPoolpane();
    UnloadAccAllocSetup();
}
