// The Spindrel window's opener and the frame's hooks of the ticket pane framework.
#include "frame/FrameSpindrelHost.h"

#include "OptionChainPane.h"
#include "SpindrelWnd.h"
#include "SpreadTicket.h"
#include "TicketPane.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "options/OptionHistVol.h"
#include "orders/CxlRep.h"
#include "portfolio/PortfolioOptions.h"

void InstallSpindrelOpener()
{
    g_TicketHost.bFreeWindows = g_Settings.bFreeWindows;
    SetChainHistVolSource(CalcHistoricVolatility);
    SetViewOpener(VT_SPINDREL, [](HWND, int, void*) {
        HWND hParent = g_Settings.bFreeWindows || !g_hMDIClient ? g_hFrameWnd : g_hMDIClient;
        return OpenSpindrelWnd(hParent);
    });
    // The spread tickets open in the frame's client (the frame itself in free-floating mode).
    g_pfnSpreadTicketParent = [] { return g_Settings.bFreeWindows || !g_hMDIClient ? g_hFrameWnd : g_hMDIClient; };
    SetViewOpener(VT_SPREADTICKET, [](HWND hParent, int, void*) { return OpenSpreadTicket(hParent, 0, 0); });
    // A single option order's cancel/replace and spawn open the spread ticket when chosen.
    g_pfnSingleOptionSpreadTicket = [](bool bCxlRep, bool bSpawn) {
        g_bSingleOptionCxlRep = bCxlRep;
        g_bSingleOptionSpawn = bSpawn;
    };
    // The feed's answers for the legs of an outside program's ticket go to the external ticket.
    g_SpreadTicketFeedHooks.pfnUnderlying = [](int, int nUnderlying) {
        if (IsSymbolIndex(nUnderlying)) NotifySpreadTktUnderlying(GetExternalSpreadTicket(), QBuf[nUnderlying].szSymbol);
    };
    g_SpreadTicketFeedHooks.pfnLeg = [](int nLeg, int nSymbol) {
        if (IsSymbolIndex(nSymbol)) NotifySpreadTktLegSymbol(GetExternalSpreadTicket(), nLeg, QBuf[nSymbol].szSymbol);
    };
    g_SpreadTicketFeedHooks.pfnLegEvent = [](int, int nValue2) { NotifySpreadTktLegEvent(GetExternalSpreadTicket(), nValue2); };
    SetViewOpener(VT_SPREADCXLREP, [](HWND hParent, int, void*) { return OpenCxlRepSpreadTicket(hParent, 0, ""); });
}
