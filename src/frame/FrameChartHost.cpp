// The frame's side of the Chart windows (kind 10): the opener the symbol commands, the Window list
// and layouts call, and the frame services the charts reach through g_ChartHost (the link-group
// hand-off record, the pending settings, printing, the command link, the symbol input).
#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "charts/Playlist.h"
#include "frame/Frame.h"
#include "frame/StartupResources.h"
#include "frame/ViewRegistry.h"
#include "frame/WindowPrint.h"
#include "frame/WorkTimer.h"
#include "links/CmdLink.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFiles.h"
#include "quotes/Quotes.h"
#include "toolkit/ToolkitHost.h"

namespace {

// The symbol the opener was given: the chart opener reads it as the last entered one.
char s_szOpenSymbol[32];

HWND OpenChartView(HWND hParent, int, void* pArg) {
    HWND hOwner = hParent ? hParent : g_hMDIClient;
    // A layout replay leaves the chart's state and settings pending; any other open without a
    // symbol (the control bar, the window list) is an empty chart from the defaults.
    if (!pArg) return g_bChartStatePending ? OpenChartWindow(hOwner) : OpenChartForSymbol(hOwner, 1);
    lstrcpynA(s_szOpenSymbol, static_cast<const char*>(pArg), sizeof s_szOpenSymbol);
    return OpenChartForSymbol(hOwner, s_szOpenSymbol[0] ? 0 : 1);
}

void PrintView(HWND hWnd, UINT, WPARAM wParam, LPARAM lParam) {
    PrintViewCommand(hWnd, static_cast<int>(wParam), static_cast<int>(lParam));
}

void SendLink(HWND hWnd, const char* pszCommand, const char* pszSymbol) {
    SendLinkCommandToWindow(hWnd, 0, pszCommand, pszSymbol);
}

AfterLoginChartHooks s_AfterLogin;

}  // namespace

void InstallChartWindowOpener() {
    s_AfterLogin.pfnRequestViewCharts = [](HWND hView, int nViewType) {
        if (nViewType == VT_CHART || nViewType == VT_CQUOTE || nViewType == VT_DQUOTE) RequestChartHistoryOfWindow(hView);
    };
    SetAfterLoginChartHooks(&s_AfterLogin);
    SetViewOpener(VT_CHART, OpenChartView);
    g_hChartAppObject = g_hChartEngine;
    g_ChartHost.pfnHandOffSymbol = TakeSymbolHandOff;
    g_ChartHost.pfnPrintViewCommand = PrintView;
    g_ChartHost.pfnSendLinkCommand = SendLink;
    g_ChartHost.pfnPendingSettings = [] { return PendingSettingsOf(VT_CHART); };
    g_ChartHost.pfnLastEnteredSymbol = [] { return static_cast<const char*>(s_szOpenSymbol); };
    g_ChartHost.pfnRunSymbolInput = RunSymbolInput;
    g_Host.pfnRunSymbolInput = RunSymbolInput;
    g_ChartHost.pfnChartMenu = [] { return ViewMenuByName("chart"); };
    g_ChartHost.pfnUpdateQuotePageTitle = UpdateQuotePageTitle;
    g_ChartHost.pfnIndicatorName = [](int nType) -> const char* {
        return IndicatorNames && nType >= 0 && nType < 64 ? IndicatorNames[nType] : nullptr;
    };
    g_Host.pfnLoadChartSymbol = [](HWND hPage, const char* pszSymbol) { LoadQuotePaneSymbol(hPage, pszSymbol); };
    if (!g_Host.pfnGetViewsOfType)
        g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) { return GetViewsOfType(ph, static_cast<ViewType>(nType), nMax); };
    g_pfnCountPageRows = CountPageRows;
    InstallChartWindowHooks();
}
