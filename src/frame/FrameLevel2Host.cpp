// The frame's opener of Level II windows (kind 60): the menus and the command link pass a symbol,
// a layout replay none (the window then takes the settings the layout left pending).
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/HotKeys.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2Window.h"
#include "orders/Dlx.h"
#include "orders/Level2Accounts.h"
#include "toolkit/ToolkitHost.h"

namespace {

HWND OpenLevel2View(HWND hParent, int nKind, void* pArg) {
    const char* pszSymbol = static_cast<const char*>(pArg);
    return OpenLevel2OfKind(hParent ? hParent : g_hMDIClient, nKind & 0xFFFF, pszSymbol,
                            pszSymbol ? nullptr : PendingSettingsOf(VT_LEVEL2));
}

const char* CurrentLayoutName() { return g_szLayoutName; }

// A skin's ticket layout: the file the order server sent under "downloads\".
int LoadSkinLayout(HWND hWnd, const char* pszLayout, void* pList) {
    return LoadDlxFile(hWnd, pszLayout, static_cast<tdDlxItemRec**>(pList));
}

} // namespace

// A window made for the command takes the handed account as it opens; one already open (which
// only takes the symbol) is given it here.
void ShowLevel2ForCommand() {
    HWND hOpen = FindViewOfType(VT_LEVEL2);
    ShowViewOfType(VT_LEVEL2, g_szCommandSymbol);
    if (hOpen && g_szSelectedTradeAccount[0] && IsWindow(hOpen)) CheckTradeAccountSelection(Level2DataOf(hOpen), hOpen);
    g_szSelectedTradeAccount[0] = 0;
}

void InstallLevel2Opener() {
    SetViewOpener(VT_LEVEL2, OpenLevel2View);
    g_Host.pfnCurrentLayoutName = CurrentLayoutName;
    g_Host.pfnLoadDlxFile = LoadSkinLayout;
    g_Host.pfnNotifyFirstWindow = NotifyFirstWindow;
    g_Host.pfnBuildHotKeyText = BuildHotKeyText;
    if (!g_Host.pfnHandleHotKey) g_Host.pfnHandleHotKey = HandleHotKey;
    g_Host.pfnHotKeyWindowAction = HotKeyWindowAction;
}
