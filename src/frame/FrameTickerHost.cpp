// The frame's Ticker services for the toolkit's New Ticker dialog: the open Ticker of a page
// name, the Ticker's pending-open settings and a new Ticker opened from them. The Ticker is
// still the placeholder view of its kind; its "Edit Data" command arrives there unanswered.
#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

HWND FindTicker(const char* pszName, bool bMessage) {
    HWND hWnd = pszName ? FindViewWindowByTypeAndSymbol(VT_TICKER, pszName) : nullptr;
    if (hWnd && bMessage) {
        ShowMessageBox(nullptr, "Window Exists. Activating it.", pszName, MB_TASKMODAL | MB_ICONERROR);
        ActivateWindow(hWnd);
    }
    return hWnd;
}

} // namespace

void InstallFrameTickerHost() {
    g_Host.pfnFindTickerWindow = FindTicker;
    g_Host.pfnTickerPendingSettings = [] { return PendingSettingsOf(VT_TICKER); };
    g_Host.pfnOpenTicker = [] { return CallViewOpener(VT_TICKER, g_hMDIClient, 0, nullptr); };
}
