// Temporary: the least that lets start-up and shutdown go on until order tickets are built,
// except the keep-on-screen rule, which is small and used now.
#include "orders/OrderTickets.h"

void LoadOtMenus() {}
void FreeOtMenus() {}

void KeepWindowOnScreen(HWND hWnd, RECT* pRect) {
    // A maximized window fills its monitor by definition (its frame lies just outside it).
    if (hWnd && IsZoomed(hWnd)) return;
    RECT rcV = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    rcV.right = rcV.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    rcV.bottom = rcV.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    RECT rc = *pRect, rcCommon;
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (!IntersectRect(&rcCommon, &rc, &rcV)) {
        rc.left = rcV.left;
        rc.top = rcV.top;
    }
    if (rc.top < rcV.top) rc.top = rcV.top; // keep the caption reachable
    rc.right = rc.left + cx;
    rc.bottom = rc.top + cy;
    if (rc.left != pRect->left || rc.top != pRect->top) {
        *pRect = rc;
        if (hWnd) SetWindowPos(hWnd, nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

void KeepWindowInView(HWND hWnd, HWND) {
    if (!hWnd || GetParent(hWnd)) return; // MDI children stay inside their client anyway
    RECT rc;
    GetWindowRect(hWnd, &rc);
    KeepWindowOnScreen(hWnd, &rc);
}

void DockPendingIndicator(HINSTANCE, HWND) {}
