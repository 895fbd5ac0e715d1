// The frame's services to the Alerts windows (window type 130) and their opener.
#include <string.h>

#include "charts/FormulaDialogs.h"
#include "frame/ControlBar.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/MessageLog.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "monitor/AlertsWindow.h"
#include "news/NewsRecords.h"
#include "quotes/SymbolInputDlg.h"

namespace {

// Returns true only when the dialog ends with 1 and the symbol is not empty; pszSymbol32 must have
// room for 32 bytes.
bool AskSymbol(HWND hOwner, char* pszSymbol32)
{
    CSymbolInputDlg dlg(hOwner);
    dlg.m_nSpreadSearch = 0;
    if (dlg.DoModal() != 1) return false;
    // Copies at most 31 characters plus the NUL. A cancelled dialog returned above, so the
    // caller's buffer is then untouched, while an empty entry does overwrite it.
    lstrcpynA(pszSymbol32, dlg.m_szSymbol, 32);
    return pszSymbol32[0] != 0;
}

} // namespace

void InstallAlertsOpener()
{
    AlertsHost& h = g_AlertsHost;
    h.pfnAddAlertLine = [](const char* pszPage, const char* pszSymbol, const char* pszText) {
        AddAlertLine(pszPage, pszSymbol, pszText);
    };
    h.pfnServerTime = [] {
        // Packs the time as HHMMSS in decimal: 14:05:09 gives 140000 + 500 + 9 = 140509, and
        // 09:30:00 gives 93000.
        return g_ServerClock.tm_hour * 10000 + g_ServerClock.tm_min * 100 + g_ServerClock.tm_sec;
    };
    h.pfnDefaultSettings = [] { return PendingSettingsOf(VT_ALERT); };
    h.pfnDefaultParams = [](bool bSystem) { return bSystem ? AlertsParamsCopy : AlertsParams; };
    // Read once at install, whereas the callbacks look up their values at each call.
    h.bFormulas = g_Settings.bAlertFormulas;
    h.pNewsNotice = &g_NewsNotice;
    h.pfnSymbolInput = AskSymbol;
    h.pfnFormulaSelect = [](HWND hOwner) { return OpenFormulaSelect(hOwner) == 1; };
    h.pfnActivateWindow = ActivateWindow;
    h.pfnFillPageList = RefillAlertPageList;
    h.pfnCheckFrameMenuItem = [](int nCommand, bool bChecked) {
        // Does nothing while there is no frame window or it has no menu.
        if (HMENU m = g_hFrameWnd ? GetMenu(g_hFrameWnd) : nullptr)
            CheckMenuItem(m, nCommand, MF_BYCOMMAND | (bChecked ? MF_CHECKED : MF_UNCHECKED));
    };
    SetViewOpener(VT_ALERT, [](HWND hParent, int nKind, void* pArg) {
        return OpenAlerts(hParent ? hParent : g_hMDIClient, nKind, pArg);
    });
}
