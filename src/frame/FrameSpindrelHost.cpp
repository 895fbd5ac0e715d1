// The Spindrel window's opener and the frame's hooks of the ticket pane framework.
#include "frame/FrameSpindrelHost.h"

#include "OptionChainPane.h"
#include "SpindrelWnd.h"
#include "SpreadTicket.h"
#include "TicketPane.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "options/OptionHistVol.h"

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
    SetViewOpener(VT_SPREADCXLREP, [](HWND hParent, int, void*) { return OpenCxlRepSpreadTicket(hParent, 0, ""); });
}
