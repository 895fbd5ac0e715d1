#include "frame/ViewHooks.h"

#include "frame/ControlBar.h"
#include "frame/HotKeys.h"
#include "frame/PlaceholderViews.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "toolkit/ViewSupport.h"

namespace {

// A placeholder has no tool area of its own: the bar is told its kind on activation, as each
// kind's real window will tell it.
void PlaceholderActivated(HWND hWnd, int nOn) {
    if (nOn && IsPlaceholderView(hWnd)) SwitchToolBarToWindow(hWnd, GetViewType(hWnd), nullptr, IsViewTabHosted(hWnd));
}

} // namespace

bool RunViewHooks(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    *pResult = 0;
    KDZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_ACTIVATE:
        if (RefocusModalWindow(hWnd, LOWORD(wParam))) return true;
        PlaceholderActivated(hWnd, OnViewActivate(hWnd, uMsg, wParam, lParam));
        return false;
    case WM_MDIACTIVATE:
        PlaceholderActivated(hWnd, OnViewActivate(hWnd, uMsg, wParam, lParam));
        return false;
    case WM_NCACTIVATE:
        OnViewActivate(hWnd, uMsg, wParam, lParam);
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (HandleHotKey(hWnd, static_cast<UINT>(wParam))) {
            *pResult = 0;
            return true;
        }
        return false;
    case WM_COMMAND:
        if (LOWORD(wParam) == 6861) {
            OnViewActivate(hWnd, uMsg, wParam, lParam);
            return true;
        }
        return HandleWindowCommand(hWnd, wParam, lParam);
    case WM_DESTROY:
        UnregisterView(hWnd);
        FocusLastWindow(hWnd, nullptr);
        return false;
    default: return false;
    }
}
