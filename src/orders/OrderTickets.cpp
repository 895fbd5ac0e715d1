// Order tickets: the check that brings a window lying off the desktop back into view.
#include "orders/OrderTickets.h"

#include <stdio.h>

#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

// The trader's answer to "position itself in view?": asked once a run, dropped by every layout
// restore. 0 until asked.
int s_nOutOfViewAnswer = 0;

const int kOutOfViewMargin = 30;
const int kIntoViewGap = 20;

// The rectangle a window is measured against: the parent's client area in screen coordinates,
// or the virtual screen without a parent.
RECT ViewBound(HWND hParent) {
    RECT rc;
    if (hParent && IsWindow(hParent)) {
        GetClientRect(hParent, &rc);
        MapWindowPoints(hParent, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    rc.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    rc.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    rc.right = rc.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    rc.bottom = rc.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return rc;
}

int AtLeast0(int n) { return n < 0 ? 0 : n; }

bool AskToMoveIntoView(HWND hWnd) {
    if (g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout()) return true;
    if (s_nOutOfViewAnswer == 0) {
        char szTitle[128] = "";
        if (hWnd) GetWindowTextA(hWnd, szTitle, sizeof szTitle);
        char szCaption[200];
        snprintf(szCaption, sizeof szCaption, "%s window is positioned out of view", szTitle);
        int n = ShowMessageBox(hWnd, "Would you like for it to position itself in view?", szCaption,
                               MB_ICONWARNING | MB_YESNO);
        // A box that could not be shown asks again next time.
        if (n == 0) return false;
        s_nOutOfViewAnswer = n;
    }
    return s_nOutOfViewAnswer == IDYES;
}

} // namespace

int GetOutOfViewFlags(const RECT* pRect, HWND hParent, HWND hWnd) {
    if (!pRect) return 0;
    RECT b = ViewBound(hParent);
    int m = hWnd && IsIconic(hWnd) ? GetSystemMetrics(SM_CYMINIMIZED) - 5 : kOutOfViewMargin;
    int c = GetSystemMetrics(SM_CYCAPTION);
    int n = 0;
    if (pRect->left > b.right - m) n |= kOutOfViewRight;
    if (pRect->right < b.left + m) n |= kOutOfViewLeft;
    if (pRect->top < b.top) n |= kOutOfViewTop;
    if (pRect->top > b.bottom - m - c) n |= kOutOfViewBottom;
    return n ? n | kOutOfView : 0;
}

bool OutOfViewTarget(const RECT& rcWnd, HWND hParent, int nFlags, int nToolBar, POINT* pTo) {
    RECT b = ViewBound(hParent);
    int c = GetSystemMetrics(SM_CYCAPTION);
    int w = rcWnd.right - rcWnd.left, h = rcWnd.bottom - rcWnd.top;
    bool bLeft = nFlags & kOutOfViewLeft, bRight = nFlags & kOutOfViewRight;
    bool bTop = nFlags & kOutOfViewTop, bBottom = nFlags & kOutOfViewBottom;
    int x, y;
    if (hParent) {
        // MDI children: coordinates of the parent's client area.
        RECT cl;
        GetClientRect(hParent, &cl);
        int yBottom = AtLeast0(cl.bottom - nToolBar - c - h - kIntoViewGap);
        if (bLeft && bTop) x = cl.left + kIntoViewGap, y = cl.top + kIntoViewGap;
        else if (bLeft && bBottom) x = cl.left + kIntoViewGap, y = yBottom;
        else if (bLeft) x = cl.left + kIntoViewGap, y = rcWnd.top - b.top;
        else if (bTop) x = rcWnd.left - b.left, y = cl.top + kIntoViewGap;
        else if (bRight && bBottom) x = AtLeast0(cl.right - w - kIntoViewGap), y = yBottom;
        else if (bRight) x = AtLeast0(cl.right - w - kIntoViewGap), y = rcWnd.top - b.top;
        else if (bBottom) x = AtLeast0(rcWnd.left - b.left), y = yBottom;
        else return false;
    } else {
        int yBottom = b.bottom - nToolBar - c - h - kIntoViewGap;
        if (bLeft && bTop) x = b.left + kIntoViewGap, y = b.top + kIntoViewGap;
        else if (bLeft && bBottom) x = b.left + kIntoViewGap, y = yBottom;
        else if (bLeft) x = b.left + kIntoViewGap, y = rcWnd.top - b.top;
        else if (bTop) x = rcWnd.left, y = b.top + kIntoViewGap;
        else if (bRight && bBottom) x = b.right - w - kIntoViewGap, y = yBottom;
        else if (bRight) x = b.right - w - kIntoViewGap, y = rcWnd.top;
        else if (bBottom) x = rcWnd.left, y = yBottom;
        else return false;
    }
    pTo->x = x;
    pTo->y = y;
    return true;
}

void MoveWindowIntoView(HWND hWnd, int nFlags) {
    if (!hWnd || !nFlags) return;
    if (IsIconic(hWnd)) {
        // A minimised window is only shown minimised again, never moved.
        ShowWindow(hWnd, SW_SHOWMINIMIZED);
        return;
    }
    if (!AskToMoveIntoView(hWnd)) return;
    HWND hParent = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? GetParent(hWnd) : nullptr;
    int nToolBar = hParent && g_Host.pfnTopToolBarHeight ? g_Host.pfnTopToolBarHeight() : 0;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    POINT pt;
    if (OutOfViewTarget(rc, hParent, nFlags, nToolBar, &pt))
        SetWindowPos(hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeepRectInView(HWND hWnd, HWND hParent, const RECT* pRect) {
    // A maximised window fills its monitor by definition (its frame lies just outside it).
    if (!pRect || (hWnd && IsZoomed(hWnd))) return;
    if (int n = GetOutOfViewFlags(pRect, hParent, hWnd)) MoveWindowIntoView(hWnd, n);
}

void KeepWindowInView(HWND hWnd, HWND hParent) {
    if (!hWnd) return;
    // Children are measured against the client they live in, whichever parent the opener names.
    if (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) hParent = GetParent(hWnd);
    else hParent = nullptr;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    KeepRectInView(hWnd, hParent, &rc);
}

void ResetOutOfViewAnswer() { s_nOutOfViewAnswer = 0; }

void DockPendingIndicator(HINSTANCE, HWND) {}
