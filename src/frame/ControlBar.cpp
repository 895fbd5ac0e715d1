// The control bar. Temporary: none is created yet; the frame's tool-bar layout simply has no
// bar at the top. Developer and support menus stay closed.
#include "frame/Frame.h"

HWND g_hControlBar = nullptr;

HWND CreateControlBar(HWND) { return g_hControlBar = nullptr; }
void SwitchToolBarToWindow(ViewType) {}
void ApplyDeveloperAndSupportMenus() {}
void SendFontToToolBar(const LOGFONTA*) {}
