// The frame's Ticker services for the toolkit's New Ticker dialog: the open Ticker of a page
// name, the Ticker's pending-open settings and a new Ticker opened from them. The Ticker is
// still the placeholder view of its kind; its "Edit Data" command arrives there unanswered.
#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "frame/TabFrame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "quotes/TickerSettings.h"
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
    g_Host.pTickerDefaults = TickerDefaults;
    // A generated name is free again when its file holds no ticker the user has set up.
    g_TickerNameChecks.pfnIsSetUp = [](const char* pszFile) { return !ReadTickerRecordFile(pszFile); };
}
