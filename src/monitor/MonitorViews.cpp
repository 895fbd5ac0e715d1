#include "monitor/MonitorViews.h"

#include <string.h>

#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

HWND OpenMonitorView(int nViewId, HWND hFrame, WNDPROC pfnProc, const RECT* pDefault)
{
    if (!OpenerMayOpenView())
        return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW hView = static_cast<HVIEW>(OpenTopView(hInst, nViewId, hFrame, pfnProc, nullptr));
    if (!hView)
        return nullptr;
    HWND hWnd = vwGetViewWindow(hView);
    HANDLE h = vwGetViewDataHandle(hView);
    tdViewDataRec* d = h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr;
    if (!d)
        return nullptr;
    const bool bTab = (d->bFlags & kViewTabHosted) != 0;
    tdViewSettingsRec s;
    memset(&s, 0, sizeof s);
    if (d->pSettings)
        s = *d->pSettings;
    LocalUnlock(h);
    if (bTab)
        return vwShowView(hView) == 1 ? hWnd : nullptr;
    const bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
    if (s.nWidth != 0 && s.nHeight != 0 && !bRestoring)
        vwSetViewPosition(hView, s.nLeft, s.nTop, s.nWidth, s.nHeight, VWP_SIZE | VWP_PIXELS);
    if (pDefault)
        vwSetViewPosition(hView, pDefault->left, pDefault->top, pDefault->right, pDefault->bottom, VWP_SIZE | VWP_PIXELS);
    if (g_Host.pfnKeepWindowInView)
        g_Host.pfnKeepWindowInView(hWnd, g_Host.bFreeWindows ? nullptr : hFrame);
    const int nShown = g_Host.bFreeWindows ? vwShowView(hView) : vwShowMDIChildView(hView);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError)
            g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return nullptr;
    }
    return hWnd;
}

void ExcludeChildFromErase(HWND hWnd, int nId, HDC hdc)
{
    HWND hChild = GetDlgItem(hWnd, nId);
    if (hChild && IsWindowVisible(hChild))
        ExcludeDlgItemClip(hWnd, hdc, nId);
}
