// The shown MDI frame the desktop benches open their placeholder views in: the view kit, the
// frame's class and menus, the host calls and the placeholder openers, in stress mode (no boxes).
#pragma once
#include <windows.h>

#include "frame/Frame.h"
#include "frame/PlaceholderViews.h"
#include "frame/ViewRegistry.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

inline bool MakeBenchFrame(HINSTANCE hInst) {
    GetCurrentDirectoryA(sizeof g_Settings.szInstallPath, g_Settings.szInstallPath);
    pvInitFields(hInst);
    vwInitViews(hInst);
    if (!RegisterFrameClass(hInst) || !LoadViewMenus(hInst)) return false;
    g_hFrameWnd = CreateWindowA("kalder", "Kalderon [", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 740, nullptr, nullptr, hInst,
                                nullptr);
    if (!g_hFrameWnd) return false;
    ShowWindow(g_hFrameWnd, SW_SHOW);
    g_Host.hFrame = g_hFrameWnd;
    g_Host.hInstance = hInst;
    g_Host.pfnRegisteredViewCount = RegisteredViewCount;
    g_Host.pfnPlaceDocumentView = PlaceDocumentView;
    g_Host.pfnIsTabHosted = IsViewTabHosted;
    g_bStressMode = true;
    InstallPlaceholderOpeners();
    return true;
}
