// The frame's side of the Dynamic Quote window: its opener of view type 50 (with the symbol the
// frame opens it for), the shared default colour block, the group-symbol hand-off and the
// market time of its Date/Time label.
#include "frame/FrameQuoteHost.h"

#include "frame/Frame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "frame/WorkTimer.h"
#include "links/LinkTools.h"
#include "quotes/DynQuoteFiles.h"
#include "quotes/DynQuoteWindow.h"

namespace {

// The symbol given with the open becomes the new window's current symbol; the kind's pending
// settings are put back afterwards, so that a later open without a symbol does not take it.
HWND OpenQuickQuote(HWND hParent, int nPlacement, void* pArg) {
    tdViewSettingsRec* pend = PendingSettingsOf(VT_QQUOTE);
    tdViewSettingsRec saved = pend ? *pend : tdViewSettingsRec{};
    const char* pszSymbol = static_cast<const char*>(pArg);
    if (pend && pszSymbol && pszSymbol[0]) lstrcpynA(pend->szName, pszSymbol, sizeof pend->szName);
    HWND h = OpenDynQuote(hParent ? hParent : g_hMDIClient, nPlacement);
    if (pend && pszSymbol && pszSymbol[0]) *pend = saved;
    return h;
}

} // namespace

void InstallDynQuoteHost() {
    SetViewOpener(VT_QQUOTE, OpenQuickQuote);
    g_DynQuoteHost.pfnDefaultBlock = [] { return DynQuoteParams; };
    g_DynQuoteHost.pfnHandOffSymbol = TakeSymbolHandOff;
    g_DynQuoteHost.pfnSetHandOffText = [](const char* pszSymbol) {
        lstrcpynA(g_SymbolHandOff.szSymbol, pszSymbol, sizeof g_SymbolHandOff.szSymbol);
    };
    g_DynQuoteHost.pfnMarketTime = FeedClockShown;
}

void ForwardSysColorChange() {
    RenewDynQuoteSystemColors(DynQuoteParams);
    HWND ah[64];
    int n = GetViewsOfType(ah, VT_QQUOTE, 64);
    for (int i = 0; i < n; ++i) SendMessageA(ah[i], WM_SYSCOLORCHANGE, 0, 0);
}
