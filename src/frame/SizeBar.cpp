/*
 * Implements a splitter bar window that the user drags to shift the boundary between two panes.
 * Each bar window owns one heap state, created at WM_NCCREATE and deleted at WM_NCDESTROY; the
 * window procedure, the drag limits and the wrapper class reach it through the window's user data.
 * Hovering takes the mouse capture and a sizing cursor, pressing confines the pointer to the drag
 * limits, and moving repositions the bar and makes the parent lay itself out again.
 * RegisterSizeBarClass must run before a bar is created, and panes and margins must be set before
 * a drag for it to respect them.
 */
#include "frame/SizeBar.h"

#include "toolkit/GdiCache.h"

// The four margins serve both orientations: along the drag axis they keep the bar away from its
// panes, across it they narrow the pointer's range. A null pane means the parent's client edge.
struct SizeBarState {
    HWND hWnd;
    DWORD dwStyle;
    int nId;
    // vertical bar: the panes left and right of it; horizontal bar: above and below
    HWND hLeft; int nLeftMargin;
    HWND hRight; int nRightMargin;
    HWND hUpper; int nUpperMargin;
    HWND hLower; int nLowerMargin;
    bool bDragging;
    bool bHorizontal; // created wider than high: moves up and down
    COLORREF clr;
    HCURSOR hSavedCursor; // null while the bar does not own the cursor
    bool bOwnsCursor;
};

namespace {

HCURSOR g_hCurWE = nullptr, g_hCurNS = nullptr;
const char kClass[] = "KDSizeBar";

SizeBarState* StateOf(HWND hWnd) { return reinterpret_cast<SizeBarState*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)); }

void Paint(SizeBarState* s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s->hWnd, &ps);
    RECT rc;
    GetClientRect(s->hWnd, &rc);
    HDC hMem = CreateCompatibleDC(hdc);
    // Made from hdc, since a new memory DC holds a monochrome bitmap and would yield another one.
    HBITMAP hBmp = CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
    HGDIOBJ hOldBmp = SelectObject(hMem, hBmp);
    HBRUSH hBr = GetCachedSolidBrush(s->clr);
    FillRect(hMem, &rc, hBr);
    ReleaseGdiObject(hBr);
    HPEN hGrey = GetCachedPen(PS_SOLID, 1, RGB(128, 128, 128));
    HPEN hWhite = GetCachedPen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ hOldPen = SelectObject(hMem, hGrey);
    if (s->bHorizontal) {
        // A grey line with a white one beside it looks like a groove: a client height of 6 puts
        // grey at y = 3 and white at y = 4.
        int y = rc.bottom / 2;
        MoveToEx(hMem, 0, y, nullptr);
        LineTo(hMem, rc.right, y);
        SelectObject(hMem, hWhite);
        MoveToEx(hMem, 0, y + 1, nullptr);
        LineTo(hMem, rc.right, y + 1);
    } else {
        int x = rc.right / 2;
        MoveToEx(hMem, x, 0, nullptr);
        LineTo(hMem, x, rc.bottom - 1);
        SelectObject(hMem, hWhite);
        MoveToEx(hMem, x + 1, 0, nullptr);
        LineTo(hMem, x + 1, rc.bottom - 1);
    }
    // Pens and bitmap must be out of the memory DC before they are released or deleted.
    SelectObject(hMem, hOldPen);
    ReleaseGdiObject(hGrey);
    ReleaseGdiObject(hWhite);
    BitBlt(hdc, 0, 0, rc.right, rc.bottom, hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOldBmp);
    DeleteObject(hBmp);
    DeleteDC(hMem);
    EndPaint(s->hWnd, &ps);
}

void ReleaseCursor(SizeBarState* s) {
    if (!s->bOwnsCursor) return;
    ReleaseCapture();
    SetCursor(s->hSavedCursor);
    s->hSavedCursor = nullptr;
    s->bOwnsCursor = false;
}

// Capture and cursor are taken as a pair, and bOwnsCursor records both. The early return keeps a
// press after hovering from saving the sizing cursor as the one to restore.
void TakeCursor(SizeBarState* s) {
    if (s->bOwnsCursor) return;
    SetCapture(s->hWnd);
    s->hSavedCursor = SetCursor(s->bHorizontal ? g_hCurNS : g_hCurWE);
    s->bOwnsCursor = true;
}

// Can run twice for one release, from the button check in OnMouse and again from WM_LBUTTONUP;
// ReleaseCursor then finds nothing owned and returns.
void EndDrag(SizeBarState* s) {
    ClipCursor(nullptr);
    s->bDragging = false;
    ReleaseCursor(s);
}

void OnMouse(SizeBarState* s, UINT uMsg, LPARAM lParam) {
    if (!IsWindowEnabled(s->hWnd)) return;
    // A button let go outside the program ends the drag at the next mouse message.
    if (s->bDragging && GetAsyncKeyState(VK_LBUTTON) >= 0 && uMsg != WM_LBUTTONDOWN) EndDrag(s);
    // Under capture the pointer can be left of or above the bar, so the words are read as signed:
    // 0xFFFD is -3, not 65533.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (uMsg) {
    case WM_MOUSEMOVE: {
        if (s->bDragging) {
            HWND hParent = GetParent(s->hWnd);
            POINT ptp = pt;
            MapWindowPoints(s->hWnd, hParent, &ptp, 1);
            RECT rc;
            GetWindowRect(s->hWnd, &rc);
            MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
            // The bar's edge stays 5 pixels before the pointer: a pointer at parent x = 220 puts a
            // vertical bar at x = 215. Nothing is clamped here; the clip rectangle set at the
            // press limits the travel.
            int x = s->bHorizontal ? rc.left : ptp.x - 5;
            int y = s->bHorizontal ? ptp.y - 5 : rc.top;
            SetWindowPos(s->hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            RECT rcp;
            GetClientRect(hParent, &rcp);
            // wParam carries the bar's id where WM_SIZE normally has a SIZE_ code. Being sent, not
            // posted, it returns after the parent has handled the new position.
            SendMessageA(hParent, WM_SIZE, s->nId, MAKELPARAM(rcp.right, rcp.bottom));
            return;
        }
        RECT rc;
        GetClientRect(s->hWnd, &rc);
        // Capture is what lets the bar see the first move outside its client area, where cursor
        // and capture are given back.
        if (!s->bOwnsCursor) TakeCursor(s);
        else if (!PtInRect(&rc, pt)) ReleaseCursor(s);
        return;
    }
    case WM_LBUTTONDOWN: {
        TakeCursor(s);
        SetFocus(s->hWnd);
        s->bDragging = true;
        // Computed once per drag, from the pane positions at the press.
        RECT rcLimit = SizeBarDragLimits(s->hWnd);
        ClipCursor(&rcLimit);
        return;
    }
    case WM_LBUTTONUP: EndDrag(s); return;
    }
}

RECT ScreenRectOf(HWND hWnd) {
    RECT rc;
    GetWindowRect(hWnd, &rc);
    return rc;
}

RECT ParentClientScreen(HWND hBar) {
    HWND hParent = GetParent(hBar);
    RECT rc;
    GetClientRect(hParent, &rc);
    MapWindowPoints(hParent, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

LRESULT CALLBACK SizeBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Null for messages that arrive before WM_NCCREATE or after WM_NCDESTROY, hence the tests of s
    // below.
    SizeBarState* s = StateOf(hWnd);
    switch (uMsg) {
    case WM_NCCREATE: {
        const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        s = new SizeBarState();
        s->hWnd = hWnd;
        s->dwStyle = cs->style;
        s->nId = static_cast<int>(reinterpret_cast<INT_PTR>(cs->hMenu));
        s->bHorizontal = cs->cx > cs->cy;
        s->clr = GetSysColor(COLOR_3DLIGHT);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
        break;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        delete s;
        break;
    case WM_PAINT: if (s) { Paint(s); return 0; } break;
    // Reports the background as erased, because Paint covers the whole client area in one copy;
    // erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: if (s) OnMouse(s, uMsg, lParam); return 0;
    // TRUE stops the default handling, in which the parent could replace the sizing cursor.
    case WM_SETCURSOR: if (s && s->bOwnsCursor) return TRUE; break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

RECT SizeBarDragLimits(HWND hBar) {
    SizeBarState* s = StateOf(hBar);
    RECT rcBar = ScreenRectOf(hBar), rcParent = ParentClientScreen(hBar), r = rcBar;
    if (!s) return r;
    if (s->bHorizontal) {
        // With no upper pane, a parent top at screen y = 100 and a margin of 40, the limit is 141.
        r.top = (s->hUpper ? ScreenRectOf(s->hUpper).bottom : rcParent.top) + s->nUpperMargin + 1;
        r.bottom = (s->hLower ? ScreenRectOf(s->hLower).top : rcParent.bottom) - s->nLowerMargin - 2;
        r.left = rcBar.left + s->nLeftMargin;
        r.right = rcBar.right - s->nRightMargin;
    } else {
        r.left = (s->hLeft ? ScreenRectOf(s->hLeft).right : rcParent.left) + s->nLeftMargin + 1;
        r.right = (s->hRight ? ScreenRectOf(s->hRight).left : rcParent.right) - s->nRightMargin - 2;
        r.top = rcBar.top + s->nUpperMargin;
        r.bottom = rcBar.bottom - s->nLowerMargin;
    }
    return r;
}

bool RegisterSizeBarClass(HINSTANCE hInst) {
    g_hCurWE = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE));
    g_hCurNS = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZENS));
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SizeBarProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInst;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    WNDCLASSA existing;
    // An already registered class counts as success, so repeated calls are harmless.
    if (GetClassInfoA(hInst, kClass, &existing)) return true;
    return RegisterClassA(&wc) != 0;
}

// The wrapper borrows the window's state and does not own it: m_p is valid only until the bar is
// destroyed.
bool CKDSizeBar::Attach(HWND hDlg, int nItemId) {
    HWND h = GetDlgItem(hDlg, nItemId);
    m_p = h ? StateOf(h) : nullptr;
    return m_p != nullptr;
}

void CKDSizeBar::GetRect(RECT* pRect) const {
    if (!m_p) {
        SetRectEmpty(pRect);
        return;
    }
    GetWindowRect(m_p->hWnd, pRect);
}

// Changes only the stored colour; call Invalidate to have it drawn.
void CKDSizeBar::SetColor(COLORREF clr) { if (m_p) m_p->clr = clr; }
void CKDSizeBar::Invalidate() { if (m_p) InvalidateRect(m_p->hWnd, nullptr, TRUE); }
void CKDSizeBar::SetLeadingPane(HWND h, int n) { if (m_p) { m_p->hLeft = h; m_p->nLeftMargin = n; } }
void CKDSizeBar::SetTrailingPane(HWND h, int n) { if (m_p) { m_p->hRight = h; m_p->nRightMargin = n; } }
void CKDSizeBar::SetLeadingLimits(HWND h, int n) { if (m_p) { m_p->hUpper = h; m_p->nUpperMargin = n; } }
void CKDSizeBar::SetTrailingLimits(HWND h, int n) { if (m_p) { m_p->hLower = h; m_p->nLowerMargin = n; } }

bool AttachSizeBarLimits(HWND hWnd, int nId, int nLeading, int nTrailing) {
    // The wrapper is temporary, but the limits stay in the window's state.
    CKDSizeBar bar;
    if (!bar.Attach(hWnd, nId)) return false;
    bar.SetLeadingLimits(nullptr, nLeading);
    bar.SetTrailingLimits(nullptr, nTrailing);
    return true;
}
