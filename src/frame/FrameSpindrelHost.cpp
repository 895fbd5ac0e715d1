// The Spindrel window's opener and the frame's hooks of the ticket pane framework.
#include "frame/FrameSpindrelHost.h"

#include "OptionChainPane.h"
#include "SpindrelWnd.h"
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
}
