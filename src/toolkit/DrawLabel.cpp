// Drawn label and splitter bar, and the panel's operations that add them.
#include "toolkit/DrawLabel.h"

#include "toolkit/GdiCache.h"

namespace {

RECT WindowRectOf(HWND hWnd) {
    RECT rc = {};
    if (hWnd) GetWindowRect(hWnd, &rc);
    return rc;
}

}  // namespace

// --- label ---

CDrawLabel::CDrawLabel() : m_bFillWithBack(1), m_bLeftEdge(1), m_bRightEdge(1) {}

void CDrawLabel::Initialize(HWND hHost, int nId, const char* pszText, int x, int y, int w, int h, DWORD dwFlags,
                            COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    Init(DCK_LABEL, hHost, nId, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
}

void CDrawLabel::Draw(HDC hdc) {
    int w = Width(), h = Height();
    RECT rcArea = {0, 0, w, h};
    if (m_dwFlags & DCL_SHADED)
        DrawShadedFaceEdges(hdc, this, w, h, m_bLeftEdge != 0, m_bRightEdge != 0);
    else
        FillItemRect(hdc, &rcArea, m_bFillWithBack ? m_clrBack : m_clrFace);
    if (!m_szText[0]) return;
    HGDIOBJ hOldFont = m_font.Get() ? SelectObject(hdc, m_font.Get()) : nullptr;
    int x = 0, y = 0;
    int n = lstrlenA(m_szText);
    if (m_dwFlags & DCL_CENTERED) {
        // A text wider than the label starts left of its edge and is cut on both sides.
        SIZE sz = {};
        GetTextExtentPoint32A(hdc, m_szText, n, &sz);
        x = (w - sz.cx) / 2;
        y = (h - sz.cy) / 2;
    }
    SetTextColor(hdc, IsDisabled() ? RGB(128, 128, 128) : m_clrText);
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    TextOutA(hdc, x + m_nTextDx, y + m_nTextDy, m_szText, n);
    SetBkMode(hdc, nOldMode);
    if (hOldFont) SelectObject(hdc, hOldFont);
}

int CDrawPanel::AddLabel(CDrawLabel* pItem, HWND hHost, int nId, const char* pszText, int x, int y, int w, int h,
                         DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    if (!pItem) return -1;
    EnsureFocusSink(hHost);
    pItem->Initialize(hHost, nId, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    return AddItem(pItem);
}

// --- splitter bar ---

CDrawSplitter::CDrawSplitter()
    : m_hFirstNeighbour(nullptr), m_hSecondNeighbour(nullptr), m_nFirstMinimum(0), m_nSecondMinimum(0) {}

int CDrawSplitter::Initialize(HWND hHost, int nId, int x, int y, int w, int h, DWORD dwFlags, COLORREF clrBack,
                              COLORREF clrText, COLORREF clrFace, HWND hFirst, int nFirstMin, HWND hSecond,
                              int nSecondMin) {
    Init(DCK_SPLITTER, hHost, nId, nullptr, x, y, w, h, dwFlags | DCF_VISIBLE, clrBack, clrText, clrFace);
    m_hCursor = LoadCursor(nullptr, IsVertical() ? IDC_SIZEWE : IDC_SIZENS);
    SetLimits(hFirst, nFirstMin, hSecond, nSecondMin);
    return 1;
}

void CDrawSplitter::SetLimits(HWND hFirst, int nFirstMin, HWND hSecond, int nSecondMin) {
    m_hFirstNeighbour = hFirst;
    m_nFirstMinimum = nFirstMin;
    m_hSecondNeighbour = hSecond;
    m_nSecondMinimum = nSecondMin;
}

// Keeps the pointer where the bar may go: between the neighbours (or the host's edges) less
// their minimums, and along the bar's own extent.
void CDrawSplitter::ConfineCursor() {
    RECT rcHost = WindowRectOf(m_hHost);
    RECT rcFirst = m_hFirstNeighbour ? WindowRectOf(m_hFirstNeighbour) : rcHost;
    RECT rcSecond = m_hSecondNeighbour ? WindowRectOf(m_hSecondNeighbour) : rcHost;
    POINT ptOrigin = {0, 0};
    if (m_hHost) ClientToScreen(m_hHost, &ptOrigin);
    RECT rc;
    if (IsVertical()) {
        rc.left = (m_hFirstNeighbour ? rcFirst.right : rcHost.left) + m_nFirstMinimum + 1;
        rc.right = (m_hSecondNeighbour ? rcSecond.left : rcHost.right) - m_nSecondMinimum - 2;
        rc.top = ptOrigin.y + m_rc.top;
        rc.bottom = ptOrigin.y + m_rc.bottom;
    } else {
        rc.top = (m_hFirstNeighbour ? rcFirst.bottom : rcHost.top) + m_nFirstMinimum + 1;
        rc.bottom = (m_hSecondNeighbour ? rcSecond.top : rcHost.bottom) - m_nSecondMinimum - 2;
        rc.left = ptOrigin.x + m_rc.left;
        rc.right = ptOrigin.x + m_rc.right;
    }
    ClipCursor(&rc);
}

int CDrawSplitter::OnMouse(UINT uMsg, WPARAM, int x, int y) {
    POINT pt = {x, y};
    if (!PtInRect(&m_rc, pt)) {
        m_bHover = 0;
        if (!m_bPressed) {
            ClipCursor(nullptr);
            return 0;
        }
    } else if (!m_bHover && m_hHost) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hHost, 0};
        if (TrackMouseEvent(&tme)) m_bHover = 1;
    }
    switch (uMsg) {
    case WM_MOUSEMOVE:
        if (m_hCursor) SetCursor(m_hCursor);
        if (m_bPressed) {
            if (IsVertical())
                SetPos(x - 2, m_rc.top, Width(), Height(), DCP_KEEPSIZE);
            else
                SetPos(m_rc.left, y - 2, Width(), Height(), DCP_KEEPSIZE);
            if (m_hHost) {
                RECT rcClient = {};
                GetClientRect(m_hHost, &rcClient);
                // wParam the bar's id, not a size type: the host lays its panes out again.
                SendMessageA(m_hHost, WM_SIZE, (WPARAM)m_nId, MAKELPARAM(rcClient.right, rcClient.bottom));
                UpdateWindow(m_hHost);
            }
        }
        return 1;
    case WM_LBUTTONDOWN:
        m_bPressed = 1;
        if (m_hHost) SetCapture(m_hHost);
        ConfineCursor();
        return 1;
    case WM_LBUTTONUP:
        m_bPressed = 0;
        ReleaseCapture();
        ClipCursor(nullptr);
        return 1;
    }
    if (uMsg >= WM_RBUTTONDOWN && uMsg <= WM_MBUTTONDBLCLK) return 0;
    return 1;
}

void CDrawSplitter::Draw(HDC hdc) {
    int w = Width(), h = Height();
    RECT rcArea = {0, 0, w, h};
    FillItemRect(hdc, &rcArea, m_clrFace);
    bool bVertical = IsVertical();
    auto Across = [&](int nPos, COLORREF clr) {
        if (bVertical)
            DrawItemLine(hdc, nPos, 0, nPos, h, clr);
        else
            DrawItemLine(hdc, 0, nPos, w, nPos, clr);
    };
    Across(2, m_clrText);
    if (m_dwFlags & (DCS_RAISED | DCS_SUNKEN)) {
        bool bRaised = (m_dwFlags & DCS_RAISED) != 0;
        Across(bRaised ? 1 : 3, RGB(128, 128, 128));
        Across(bRaised ? 3 : 1, RGB(255, 255, 255));
    }
}

int CDrawPanel::AddSplitter(CDrawSplitter* pItem, HWND hHost, int nId, int x, int y, int w, int h, DWORD dwFlags,
                            COLORREF clrBack, COLORREF clrText, COLORREF clrFace, HWND hFirst, int nFirstMin,
                            HWND hSecond, int nSecondMin) {
    if (!pItem) return -1;
    EnsureFocusSink(hHost);
    pItem->Initialize(hHost, nId, x, y, w, h, dwFlags, clrBack, clrText, clrFace, hFirst, nFirstMin, hSecond,
                      nSecondMin);
    return AddItem(pItem);
}
