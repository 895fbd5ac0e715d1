// "Show/Hide Menu" (6861) as a window's own command: whether it reaches the frame's view
// activation as the frame takes it, a WM_COMMAND of 6861 (the frame toggles the window's menu bar
// in free-windows mode; any other form does nothing there).
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "toolkit/ToolkitHost.h"

namespace kdtest {

inline std::vector<std::pair<UINT, WPARAM>>& ShowMenuActivations() {
    static std::vector<std::pair<UINT, WPARAM>> s;
    return s;
}

inline bool ShowHideMenuReachesTheFrame(HWND hWnd) {
    auto pfnOld = g_Host.pfnOnViewActivate;
    ShowMenuActivations().clear();
    g_Host.pfnOnViewActivate = [](HWND, UINT uMsg, WPARAM wParam, LPARAM) {
        ShowMenuActivations().emplace_back(uMsg, wParam);
        return 0;
    };
    SendMessageA(hWnd, WM_COMMAND, 6861, 0);
    g_Host.pfnOnViewActivate = pfnOld;
    for (const auto& a : ShowMenuActivations())
        if (a.first == WM_COMMAND && LOWORD(a.second) == 6861) return true;
    return false;
}

} // namespace kdtest
