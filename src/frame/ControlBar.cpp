// The control bar. Temporary: none is created yet; the frame's tool-bar layout simply has no
// bar at the top. Developer and support menus stay closed.
#include "frame/Frame.h"

HWND CreateControlBar(HWND) { return nullptr; }
void SwitchToolBarToWindow(ViewType) {}
void ApplyDeveloperAndSupportMenus() {}
void SendFontToToolBar(const LOGFONTA*) {}
