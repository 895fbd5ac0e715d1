#include "frame/ViewHooks.h"

#include "frame/HotKeys.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "toolkit/ViewSupport.h"

bool RunViewHooks(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    *pResult = 0;
    KDZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_ACTIVATE:
        if (RefocusModalWindow(hWnd, LOWORD(wParam))) return true;
        OnViewActivate(hWnd, uMsg, wParam, lParam);
        return false;
    case WM_MDIACTIVATE:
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
