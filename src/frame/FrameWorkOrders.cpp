// The frame's side of the work-order store and window (OMS mode 1): the store starts with the
// order-management link and stops with it; "Work Orders" opens the window over the two bases.
#include "frame/Frame.h"
#include "frame/FrameWorkOrders.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/OtMenus.h"
#include "portfolio/PortfolioExports.h"
#include "Pellworth.h"

namespace {

tdDbase* g_pWorkOrderDb = nullptr;
tdDbase* g_pOmsOrdersDb = nullptr;

// The ticket callback: the ticket reads the first work order (the count is not used).
void OpenTicketForWorkOrders(char* pszName, int nCount, tdWorkOrderRec* pRecs)
{
    if (!pszName || nCount <= 0 || !pRecs)
        return;
    const tdWorkOrderRec& w = pRecs[0];
    OtWorkOrder o = {};
    CopyFieldText(o.szSymbol, sizeof o.szSymbol, w.szSymbol, sizeof w.szSymbol);
    CopyFieldText(o.szRoute, sizeof o.szRoute, w.szRoute, sizeof w.szRoute);
    CopyFieldText(o.szOrderType, sizeof o.szOrderType, w.szOrderType, sizeof w.szOrderType);
    o.nSide = w.nAction;
    o.nQuantity = w.nVolume;
    o.nFilled = w.nExecutedShares;
    o.nThirdQuantity = w.nLeaves;
    o.fPrice = w.fPrice;
    CopyFieldText(o.szAccount, sizeof o.szAccount, w.szAccount, sizeof w.szAccount);
    CopyFieldText(o.szUser, sizeof o.szUser, w.szUser, sizeof w.szUser);
    o.nWorkOrderId = static_cast<uint32_t>(w.nWorkOrderId);
    o.bTicketFlags = w.bFlags;
    TicketFromWorkOrder(pszName, nCount, &o, nullptr);
}

// Only a group letter A-Z names a group: a settings file without "Link" gives '0'.
int OpenLinkedSymbol(const char* pszSymbol, char chLinkGroup, long nWorkOrderId)
{
    if (chLinkGroup < 'A' || chLinkGroup > 'Z')
        return 0;
    return OpenSymbolInLinkGroup(pszSymbol, static_cast<int>(nWorkOrderId), chLinkGroup);
}

void NoSpare() {}

// The library's way to the server links: a message on a connection slot.
int SendWorkOrderPortMsg(unsigned short nType, unsigned short nLength, char* pBody, int nPort)
{
    return SendConPortMsg(nType, nLength, pBody, nPort);
}

} // namespace

void OnOmsStoreStartup(int nSlot)
{
    int nSession = 0, nStore = 0;
    if (!OMS_Startup(GetLoginDomain(), GetLoginUser(), &nSession, &nStore, nSlot, nullptr, nullptr,
                     &g_pWorkOrderDb, &g_pOmsOrdersDb)) {
        g_pWorkOrderDb = g_pOmsOrdersDb = nullptr;
        LogTraceFrame("the work-order store could not start");
    }
}

void OnOmsStoreShutdown()
{
    PELLW_KillWin();
    OMS_Shutdown();
    g_hWorkOrderWnd = nullptr;
    g_pWorkOrderDb = g_pOmsOrdersDb = nullptr;
}

void RedrawWorkOrderWindow()
{
    if (g_hWorkOrderWnd && IsWindow(g_hWorkOrderWnd))
        InvalidateRect(g_hWorkOrderWnd, nullptr, FALSE);
}

void OpenWorkOrderWindow()
{
    if (g_nOmsMode != 1 || !g_pWorkOrderDb || !g_pOmsOrdersDb)
        return;
    PELLW_SetConfigurationFile("Quellstore.ini");
    PELLW_SetContextCallbacks(GetOtMenuItemName, GetOtMenuCount, OpenTicketForWorkOrders, SendWorkOrderPortMsg, NoSpare);
    PELLW_SetSysCallbacks(GetRouteOrderTypes, OpenLinkedSymbol, nullptr, nullptr, nullptr);
    g_hWorkOrderWnd = PELLW_ShowWin(g_hMDIClient, g_pWorkOrderDb, g_pOmsOrdersDb);
    if (!g_hWorkOrderWnd)
        return;
    LoadAccountList(GetDlgItem(g_hWorkOrderWnd, 2001), true);
    WO_SetUserInfo(GetLoginDomain(), GetLoginUser(), GetLoginAccount());
}
