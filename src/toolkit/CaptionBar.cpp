// The caption bar and its items: message routing, the caption strip and frame, and the looks of
// the item kinds.
#include "toolkit/CaptionBar.h"

#include <commctrl.h>
#include <string.h>

#include "toolkit/GdiCache.h"
#include "toolkit/ShadedButton.h"

namespace {

const UINT_PTR kClientHoverTimer = 100; // client items: a move synthesised at the cursor
const UINT_PTR kCaptionHoverTimer = 101; // caption items: the same in screen coordinates
const int kHoverMs = 20;

const COLORREF kHotOutline = 0xFF0000;
const COLORREF kHotFill = 0x7D6464;
const COLORREF kDisabledFace = 0x646464;

POINT PointOf(LPARAM l) { return {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))}; }

COLORREF B(COLORREF c, int n) { return BrightenColor(c, n); }

void Line(HDC hdc, int x0, int y0, int x1, int y1, COLORREF c, int nWidth = 1) {
    HPEN hPen = GetCachedPen(PS_SOLID, nWidth, c);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
    SelectObject(hdc, hOld);
    ReleaseGdiObject(hPen);
}

void Fill(HDC hdc, const RECT& rc, COLORREF c) {
    HBRUSH hBrush = GetCachedSolidBrush(c);
    FillRect(hdc, &rc, hBrush);
    ReleaseGdiObject(hBrush);
}

void Round(HDC hdc, int l, int t, int r, int b, int nCorner, COLORREF outline, COLORREF fill) {
    HPEN hPen = GetCachedPen(PS_SOLID, 1, outline);
    HBRUSH hBrush = GetCachedSolidBrush(fill);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen), hOldBrush = SelectObject(hdc, hBrush);
    RoundRect(hdc, l, t, r, b, nCorner, nCorner);
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    ReleaseGdiObject(hPen);
    ReleaseGdiObject(hBrush);
}

void Frame(HDC hdc, const RECT& rc, COLORREF c) {
    HBRUSH hBrush = GetCachedSolidBrush(c);
    FrameRect(hdc, &rc, hBrush);
    ReleaseGdiObject(hBrush);
}

// A pill: rounded by its height, shrinking by 1 all round and 7 brighter while at least 3 high.
void Pill(HDC hdc, RECT rc, COLORREF first, COLORREF base) {
    Round(hdc, rc.left, rc.top, rc.right, rc.bottom, rc.bottom - rc.top, first, first);
    COLORREF c = base;
    while (rc.bottom - rc.top >= 3) {
        InflateRect(&rc, -1, -1);
        c = B(c, 7);
        Round(hdc, rc.left, rc.top, rc.right, rc.bottom, rc.bottom - rc.top, c, c);
    }
}

bool AnyChannelHigh(COLORREF c) { return GetRValue(c) >= 0x80 || GetGValue(c) >= 0x80 || GetBValue(c) >= 0x80; }

} // namespace

// ---- CCaptionItem ----

CCaptionItem::CCaptionItem() {
    memset(&m_font, 0, sizeof m_font);
    m_font.lfHeight = 14;
    m_font.lfWeight = 400;
    lstrcpyA(m_font.lfFaceName, "Arial");
}

int CCaptionItem::OnMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

int CCaptionItem::Enable(int e) {
    m_bEnabled = e == 1;
    if (m_bVisible && m_hHost) InvalidateRect(m_hHost, nullptr, TRUE);
    return 1;
}

int CCaptionItem::GetText(char* pszBuf, int cb) {
    if (pszBuf && cb > 0) lstrcpynA(pszBuf, m_szText, cb);
    return 0;
}

void CCaptionItem::Init(HWND hHost, int nId, const char* pszText, int nKind, int x, int y, int cx, int cy, int nUser,
                        HWND hTip, const char* pszTip) {
    m_nId = nId;
    m_hHost = hHost;
    m_nUser = nUser;
    m_hTip = hTip;
    SetTipText(pszTip);
    m_nKind = nKind;
    m_xText = 5;
    m_yText = 0;
    m_nLocation = 0;
    CCaptionItem::SetText(pszText);
    CCaptionItem::SetPos(nullptr, x, y, cx, cy, 0);
}

int CCaptionItem::OnLButtonDown(WPARAM, LPARAM) { return 0; }

void CCaptionItem::Draw(HDC hdc, int) {
    if (!m_bVisible || IsRectEmpty(&m_rc)) return;
    const int l = m_rc.left, t = m_rc.top, r = m_rc.right, b = m_rc.bottom, h = b - t;
    if (m_nKind & CIS_SHADED) {
        bool bPlain = (m_nKind & CIS_TRANSPARENT) != 0;
        auto C = [&](int n) { return bPlain ? m_face : B(m_face, n); };
        int D = h - 8, n = D / 2, m = D - n;
        if (n < 1) n = 1;
        if (m < 1) m = 1;
        for (int i = 1; i <= n; ++i) Line(hdc, l, b - i - 6, r, b - i - 6, C(static_cast<int>(24.0 / n * i)));
        for (int i = 0; i < m; ++i) Line(hdc, l, t + 2 + i, r, t + 2 + i, C(90 - static_cast<int>(18.0 / m * i)));
        for (int y : {t, b - 2, b - 4, b - 5, b - 6}) Line(hdc, l, y, r, y, m_face);
        Line(hdc, r - 1, t + 1, r - 1, b - 1, m_face);
        Line(hdc, l, b - 3, r, b - 3, C(40));
        Line(hdc, l, b - 1, r, b - 1, C(110));
        Line(hdc, l, t, l, b, C(110));
        Line(hdc, l, t + 1, r, t + 1, C(138));
        Line(hdc, l + 1, t + 1, l + 1, b - 1, C(138));
        Line(hdc, r - 2, t + 2, r - 2, b - 1, C(138));
    } else if (!(m_nKind & CIS_TRANSPARENT)) {
        Fill(hdc, m_rc, m_face);
    }
    HFONT hFont = CreateFontIndirectA(&m_font);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, m_text);
    ExtTextOutA(hdc, l + m_xText, t + m_yText, ETO_CLIPPED, &m_rc, m_szText, static_cast<UINT>(strlen(m_szText)),
                nullptr);
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
}

void CCaptionItem::DrawCaption(HDC) {}
void CCaptionItem::OnSize(UINT, int, int) {}
void CCaptionItem::FontChanged() {}
void CCaptionItem::SetFaceColor(COLORREF c) { m_face = c; }

void CCaptionItem::SetColors(COLORREF text, COLORREF face) {
    m_text = text;
    m_face = face;
    InvalidateOwn(TRUE);
}

void CCaptionItem::SetTextColor(COLORREF c) { m_text = c; }

void CCaptionItem::SetPos(HWND, int x, int y, int cx, int cy, UINT uFlags) {
    if (!(uFlags & SWP_NOMOVE)) OffsetRect(&m_rc, x - m_rc.left, y - m_rc.top);
    if (!(uFlags & SWP_NOSIZE)) {
        m_rc.right = m_rc.left + cx;
        m_rc.bottom = m_rc.top + cy;
        if (m_nKind & CIS_CENTER_X) m_xText = (cx - m_textSize.cx) / 2;
        if (m_nKind & CIS_CENTER_Y) m_yText = (cy - m_textSize.cy) / 2;
    }
    if (m_bVisible && m_hHost) InvalidateRect(m_hHost, nullptr, TRUE);
}

void CCaptionItem::SetText(const char* psz) {
    lstrcpynA(m_szText, psz ? psz : "", sizeof m_szText);
    m_textSize = MeasureText(m_hHost, m_szText, m_font);
    InvalidateOwn(TRUE);
}

int CCaptionItem::Show(int v) {
    m_bVisible = v != 0;
    InvalidateOwn(TRUE);
    return 1;
}

int CCaptionItem::IsEnabled() { return m_bEnabled; }

void CCaptionItem::SetFont(const LOGFONTA& lf) {
    m_font = lf;
    FontChanged();
}

void CCaptionItem::SetFontFace(const char* pszFace, int nHeight, int nWeight) {
    lstrcpynA(m_font.lfFaceName, pszFace ? pszFace : "", 32);
    m_font.lfHeight = nHeight;
    m_font.lfWeight = nWeight;
    FontChanged();
}

int CCaptionItem::GetScreenRect(RECT* prc) const {
    if (!prc) return 0;
    POINT pt = {m_rc.left, m_rc.top};
    ClientToScreen(m_hHost, &pt);
    *prc = {pt.x, pt.y, pt.x + (m_rc.right - m_rc.left), pt.y + (m_rc.bottom - m_rc.top)};
    return 1;
}

void CCaptionItem::ExcludeFromClip(HWND hWnd, HDC hdc) const {
    RECT rc = m_rc;
    MapWindowPoints(m_hHost, hWnd, reinterpret_cast<POINT*>(&rc), 2);
    ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
}

void CCaptionItem::Refresh() {
    if (m_bVisible && m_hHost) InvalidateRect(m_hHost, nullptr, FALSE);
}

void CCaptionItem::SetTipText(const char* psz) { lstrcpynA(m_szTip, psz ? psz : "", sizeof m_szTip); }

SIZE CCaptionItem::MeasureText(HWND hWnd, const char* psz, const LOGFONTA& lf) {
    SIZE sz = {0, 0};
    HDC hdc = GetDC(hWnd);
    HFONT hFont = CreateFontIndirectA(&lf);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    if (psz && *psz) GetTextExtentPoint32A(hdc, psz, static_cast<int>(strlen(psz)), &sz);
    else {
        TEXTMETRICA tm;
        GetTextMetricsA(hdc, &tm);
        sz.cy = tm.tmHeight;
    }
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    ReleaseDC(hWnd, hdc);
    return sz;
}

void CCaptionItem::InvalidateOwn(BOOL bErase) {
    if (m_hHost && m_nLocation == 0) InvalidateRect(m_hHost, &m_rc, bErase);
}

// ---- CCaptionButton ----

CCaptionButton::CCaptionButton() { m_shade = 0x878787; }

CCaptionButton::~CCaptionButton() {
    if (m_hOn) DeleteObject(m_hOn);
    if (m_hOff) DeleteObject(m_hOff);
}

void CCaptionButton::Init(HWND hHost, int nId, const char* pszText, int nKind, int x, int y, int cx, int cy, int nUser,
                          HWND hTip, const char* pszTip) {
    m_nId = nId;
    m_hHost = hHost;
    m_nKind = nKind;
    m_nUser = nUser;
    m_hTip = hTip;
    SetTipText(pszTip);
    if (nKind == CBK_TOGGLE_IMAGE && !m_hOn) {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        m_hOn = LoadBitmapA(hInst, MAKEINTRESOURCEA(IDB_CAPTION_TOGGLE_ON));
        m_hOff = LoadBitmapA(hInst, MAKEINTRESOURCEA(IDB_CAPTION_TOGGLE_OFF));
    }
    if (nId < 0) {
        m_nLocation = 1;
        m_szText[0] = 0;
        m_rc = {0, 0, 17, 17};
        return;
    }
    m_nLocation = 0;
    SetText(pszText);
    SetPos(nullptr, x, y, cx, cy, 0);
}

void CCaptionButton::SetPos(HWND, int x, int y, int cx, int cy, UINT uFlags) {
    if (!(uFlags & SWP_NOMOVE)) OffsetRect(&m_rc, x - m_rc.left, y - m_rc.top);
    if (!(uFlags & SWP_NOSIZE)) {
        m_rc.right = m_rc.left + cx;
        m_rc.bottom = m_rc.top + cy;
        if (m_nKind == CBK_CHECK || m_nKind == CBK_TOGGLE_IMAGE) {
            if (!m_bFixedOffset) m_xText = cy + 2; // room for the box or the image
        } else {
            m_xText = (cx - m_textSize.cx) / 2;
        }
        m_yText = (cy - m_textSize.cy) / 2;
    }
    if (m_bVisible) InvalidateOwn(TRUE);
}

void CCaptionButton::SetText(const char* psz) {
    lstrcpynA(m_szText, psz ? psz : "", sizeof m_szText);
    m_textSize = MeasureText(m_hHost, m_szText, m_font);
    if (m_nKind != CBK_CHECK && m_nKind != CBK_TOGGLE_IMAGE) m_xText = (m_rc.right - m_rc.left - m_textSize.cx) / 2;
    InvalidateOwn(TRUE);
}

int CCaptionButton::Enable(int e) {
    m_bEnabled = e == 1;
    if (m_bVisible) InvalidateOwn(TRUE);
    return 1;
}

int CCaptionButton::Show(int v) {
    m_bVisible = v != 0;
    InvalidateOwn(TRUE);
    return 1;
}

void CCaptionButton::SetTextOffset(int x, bool bFixed) {
    m_xText = x;
    m_bFixedOffset = bFixed;
}

void CCaptionButton::SetIcon(const char* pszName, int cx, int cy) {
    lstrcpynA(m_szIcon, pszName ? pszName : "", sizeof m_szIcon);
    m_cxIcon = cx;
    m_cyIcon = cy;
}

int CCaptionButton::OnMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK: return OnCaptionMouse(msg, lParam);
    case WM_LBUTTONDOWN: return OnLButtonDown(wParam, lParam);
    case WM_MOUSEMOVE: OnClientMove(lParam); return 0;
    case WM_LBUTTONUP: OnClientUp(lParam); return 0;
    default: return 0;
    }
}

// A screen point in the caption strip's coordinates: the host's client point moved down by the
// caption height (the strip sits that far above the client origin).
POINT CCaptionButton::CaptionPoint(LPARAM lParam) const {
    POINT pt = PointOf(lParam);
    ScreenToClient(m_hHost, &pt);
    pt.y += GetSystemMetrics(SM_CYCAPTION);
    return pt;
}

void CCaptionButton::RepaintCaption() {
    if (m_hHost) SendMessageA(m_hHost, WM_NCPAINT, 1, 0);
}

int CCaptionButton::OnCaptionMouse(UINT msg, LPARAM lParam) {
    if (m_nLocation != 1 || !m_bEnabled) return 0;
    POINT pt = CaptionPoint(lParam);
    bool bOver = PtInRect(&m_rc, pt) != 0;
    switch (msg) {
    case WM_NCMOUSEMOVE:
        if (bOver) {
            if (!m_bHot) {
                m_bHot = 1;
                RepaintCaption();
            }
            SetTimer(m_hHost, kCaptionHoverTimer, kHoverMs, nullptr);
            return 1;
        }
        if (m_bHot) {
            m_bHot = 0;
            RepaintCaption();
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        if (bOver) {
            if (!m_bPressed) {
                m_bPressed = 1;
                RepaintCaption();
            }
            return 1;
        }
        m_bPressed = 0;
        return 0;
    case WM_NCLBUTTONUP:
        if (!m_bPressed) return 0;
        if (bOver) {
            if (m_nId == CAPTION_ID_CLOSE) PostMessageA(m_hHost, CAPTION_CLOSE_REQUEST, CAPTION_CLOSE_REQUEST, CAPTION_CLOSE_REQUEST);
            else if (m_nId == CAPTION_ID_MINIMIZE) ShowWindow(m_hHost, SW_MINIMIZE);
            else if (m_nId == CAPTION_ID_MAXIMIZE) ShowWindow(m_hHost, SW_SHOWMAXIMIZED);
            else SendMessageA(m_hHost, WM_COMMAND, LOWORD(m_nId), 0);
        }
        m_bPressed = 0;
        RepaintCaption();
        return 0;
    case WM_NCLBUTTONDBLCLK: return bOver && m_bVisible ? 1 : 0;
    default: return 0;
    }
}

int CCaptionButton::OnLButtonDown(WPARAM, LPARAM lParam) {
    if (m_nLocation != 0 || !m_bEnabled || !m_bVisible) return 0;
    POINT pt = PointOf(lParam);
    if (PtInRect(&m_rc, pt)) {
        if (!m_bPressed) {
            m_bPressed = 1;
            InvalidateOwn(TRUE);
        }
        return 1;
    }
    m_bPressed = 0;
    return 0;
}

void CCaptionButton::OnClientMove(LPARAM lParam) {
    if (m_nLocation != 0 || !m_bEnabled) return;
    POINT pt = PointOf(lParam);
    if (PtInRect(&m_rc, pt)) {
        if (!m_bHot) {
            m_bHot = 1;
            if (m_nKind != CBK_CHECK) InvalidateOwn(TRUE);
        }
        UpdateToolTip();
        SetTimer(m_hHost, kClientHoverTimer, kHoverMs, nullptr);
    } else if (m_bHot) {
        m_bHot = 0;
        if (m_nKind != CBK_CHECK && m_nKind != CBK_TOGGLE_IMAGE) InvalidateOwn(TRUE);
    }
}

void CCaptionButton::OnClientUp(LPARAM lParam) {
    if (m_nLocation != 0 || !m_bEnabled || !m_bVisible) return;
    POINT pt = PointOf(lParam);
    if (PtInRect(&m_rc, pt)) {
        if (!m_bPressed) return;
        m_bChecked = !m_bChecked;
        SendMessageA(m_hHost, WM_SETFOCUS, 0, 0);
        SendMessageA(m_hHost, WM_COMMAND, LOWORD(m_nId), 0);
        m_bPressed = 0;
        InvalidateOwn(TRUE);
    } else if (m_bPressed) {
        m_bPressed = 0;
        InvalidateOwn(TRUE);
    }
}

void CCaptionButton::UpdateToolTip() {
    if (!m_szTip[0] || !m_hTip || !IsWindow(m_hTip)) return;
    TOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hHost;
    ti.uId = 0;
    if (!SendMessageA(m_hTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) return;
    ti.rect = m_rc;
    ti.lpszText = m_szTip;
    SendMessageA(m_hTip, TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CCaptionButton::OnSize(UINT, int cx, int) {
    if (!IsBuiltIn()) return;
    int x = cx - (m_nId == CAPTION_ID_MINIMIZE ? 56 : m_nId == CAPTION_ID_MAXIMIZE ? 37 : 18);
    int y = (GetSystemMetrics(SM_CYCAPTION) - 17) / 2 - 1;
    m_rc = {x, y, x + 17, y + 17};
}

void CCaptionButton::DrawCaption(HDC hdc) { Draw(hdc, 1); }

void CCaptionButton::Draw(HDC hdc, int nPass) {
    if (m_nLocation != nPass || !m_bVisible) return;
    if (IsBuiltIn()) {
        DrawBuiltIn(hdc);
        return;
    }
    DrawKind(hdc);
    DrawIconAndText(hdc);
}

// The face colour as the kinds adjust it: brighter in an inactive caption, grey when disabled,
// brighter while pressed.
COLORREF CCaptionButton::BaseColour() const {
    COLORREF c = m_face;
    if (m_nLocation == 1 && m_pBar && !m_pBar->Active()) c = B(c, 50);
    if (!m_bEnabled) c = kDisabledFace;
    if (m_bPressed) c = B(c, 30);
    return c;
}

void CCaptionButton::DrawBuiltIn(HDC hdc) {
    bool bActive = m_pBar && m_pBar->Active();
    const int l = m_rc.left, t = m_rc.top, b = m_rc.bottom;
    if (m_nId == CAPTION_ID_CLOSE) {
        DrawKind(hdc); // the close glyph's look
        return;
    }
    COLORREF G = GetSysColor(COLOR_ACTIVECAPTION);
    if (!bActive) G = B(G, 50);
    G = m_bPressed ? B(G, -30) : m_bHot ? B(G, 30) : G;
    RECT rc = m_rc;
    COLORREF c = bActive ? 0xFFFFFF : 0xC8C8C8;
    for (int k = 0; rc.top < rc.bottom; ++k) {
        Round(hdc, rc.left, rc.top, rc.right, rc.bottom, 5, c, c);
        InflateRect(&rc, -1, -1);
        c = B(G, 7 * (k + 1));
    }
    if (m_nId == CAPTION_ID_MINIMIZE) {
        for (int k = 0; k < 3; ++k) Line(hdc, l + 4, t + 11 + k, l + 10, t + 11 + k, 0xFFFFFF);
    } else {
        Line(hdc, l + 3, t + 3, l + 3, b - 3, 0xFFFFFF);
        Line(hdc, l + 13, t + 3, l + 13, b - 3, 0xFFFFFF);
        for (int k = 0; k < 3; ++k) Line(hdc, l + 4, t + 3 + k, l + 13, t + 3 + k, 0xFFFFFF);
        Line(hdc, l + 4, t + 13, l + 13, t + 13, 0xFFFFFF);
    }
}

void CCaptionButton::DrawKind(HDC hdc) {
    const int l = m_rc.left, t = m_rc.top, r = m_rc.right, b = m_rc.bottom, h = b - t;
    bool bActive = m_pBar && m_pBar->Active();
    int nKind = IsBuiltIn() ? CBK_CLOSE : m_nKind;
    switch (nKind) {
    case CBK_HIGHLIGHT:
        if (m_bHot) Round(hdc, l, t, r, b, 5, kHotOutline, kHotFill);
        break;
    case CBK_TAB: {
        COLORREF c = BaseColour();
        Round(hdc, l, t, r, b, 10, m_bHot ? kHotOutline : c, B(c, m_bPressed ? 125 : 100));
        RECT sq = {l, t + 4, r, b};
        Fill(hdc, sq, B(c, m_bPressed ? 125 : 100));
        int L = b - (t + h / 2);
        if (L < 1) L = 1;
        int p = m_bPressed ? 25 : 0;
        for (int i = 0; i < L; ++i) Line(hdc, l + 1, b - 1 - i, r - 1, b - 1 - i, B(c, i * 50 / L + p));
        int U = b - L - t - 3;
        for (int i = 0; i < U; ++i) Line(hdc, l + 1, b - L - i, r - 1, b - L - i, B(c, 60 + i * 50 / U + p));
        break;
    }
    case CBK_GRADIENT_BAR: {
        COLORREF c = m_bHot ? kHotFill : BaseColour();
        for (int y = b - 1, i = 0; y >= t; --y, ++i) Line(hdc, l, y, r, y, B(c, 5 * i));
        Line(hdc, r - 1, t, r - 1, b, 0x646464);
        if (m_bHot) Frame(hdc, m_rc, kHotOutline);
        break;
    }
    case CBK_BEVEL: {
        COLORREF c = BaseColour();
        RECT in = {l + 1, t + 1, r - 1, b - 1};
        Fill(hdc, in, c);
        COLORREF o = m_bHot ? kHotOutline : B(c, 60);
        Line(hdc, l + 2, t, r - 2, t, o);
        Line(hdc, l + 2, b - 1, r - 2, b - 1, o);
        Line(hdc, l, t + 2, l, b - 2, o);
        Line(hdc, r - 1, t + 2, r - 1, b - 2, o);
        COLORREF inner = B(c, 60);
        Line(hdc, l + 2, t + 2, r - 2, t + 2, inner);
        Line(hdc, l + 2, b - 3, r - 2, b - 3, inner);
        Line(hdc, l + 2, t + 2, l + 2, b - 2, inner);
        Line(hdc, r - 3, t + 2, r - 3, b - 2, inner);
        int m = t + h / 2;
        Line(hdc, l + 2, m, r - 2, m, inner);
        int N = b - m - 3;
        if (N < 1) N = 1;
        for (int i = 0; i < N; ++i) {
            int y = m_bPressed ? m + 1 + i : m - 1 - i;
            Line(hdc, l + 3, y, r - 3, y, B(c, 60 + i * 50 / N));
        }
        break;
    }
    case CBK_LINK: {
        int p = m_bPressed ? 1 : 0;
        int x0 = l + m_xText + p, y0 = t + m_yText + m_textSize.cy - 1 + p;
        if (m_bHot) Round(hdc, l, t, r, b, 5, kHotOutline, kHotFill);
        Line(hdc, x0, y0, x0 + m_textSize.cx, y0, m_text);
        break;
    }
    case CBK_PILL: {
        COLORREF c = BaseColour();
        Pill(hdc, m_rc, m_bHot ? kHotOutline : c, m_bHot ? kHotOutline : c);
        break;
    }
    case CBK_SHADED: {
        HDC hMem = CreateCompatibleDC(hdc);
        HBITMAP hBmp = CreateCompatibleBitmap(hdc, r - l, h);
        HGDIOBJ hOld = SelectObject(hMem, hBmp);
        HFONT hFont = CreateFontIndirectA(&m_font);
        HGDIOBJ hOldFont = SelectObject(hMem, hFont);
        RECT rc0 = {0, 0, r - l, h};
        DrawShadedButton(hMem, m_face, m_shade, m_text, 0, m_bPressed, m_bEnabled, FALSE, m_bHot, &rc0, nullptr, hFont,
                         m_szText);
        BitBlt(hdc, l, t, r - l, h, hMem, 0, 0, SRCCOPY);
        SelectObject(hMem, hOldFont);
        DeleteObject(hFont);
        SelectObject(hMem, hOld);
        DeleteObject(hBmp);
        DeleteDC(hMem);
        break;
    }
    case CBK_CHECK: {
        Fill(hdc, m_rc, 0xF5ECE2);
        int pad = (h - 14) / 2 > 0 ? (h - 14) / 2 : 0;
        int tt = t + pad, bb = b - pad;
        RECT inside = {l + 2, tt + 2, l + 12, bb - 1};
        Fill(hdc, inside, m_bEnabled ? 0xFFFFFF : 0xE6E6E6);
        Line(hdc, l, tt, l + 14, tt, 0x99A8AC);
        Line(hdc, l, tt, l, bb, 0x99A8AC);
        Line(hdc, l + 1, tt + 1, l + 13, tt + 1, 0x646F71);
        Line(hdc, l + 1, tt + 1, l + 1, bb - 1, 0x646F71);
        Line(hdc, l, bb - 1, l + 14, bb - 1, 0xFFFFFF);
        Line(hdc, l + 13, tt, l + 13, bb, 0xFFFFFF);
        Line(hdc, l + 1, bb - 2, l + 13, bb - 2, 0xE2EFF1);
        Line(hdc, l + 12, tt + 1, l + 12, bb - 1, 0xE2EFF1);
        if (m_bChecked) {
            for (int k = 0; k < 3; ++k) {
                Line(hdc, l + 3, tt + 6 + k, l + 6, bb - 5 + k, 0x4D4D4D);
                Line(hdc, l + 5, bb - 6 + k, l + 11, tt + 2 + k, 0x4D4D4D);
            }
        }
        break;
    }
    case CBK_TOGGLE_IMAGE: {
        HBITMAP hBmp = m_bChecked ? m_hOn : m_hOff;
        if (!hBmp) break;
        HDC hMem = CreateCompatibleDC(hdc);
        HGDIOBJ hOld = SelectObject(hMem, hBmp);
        BitBlt(hdc, l, t + 2, 16, 16, hMem, 0, 0, SRCCOPY);
        SelectObject(hMem, hOld);
        DeleteDC(hMem);
        break;
    }
    case CBK_FRAMED: {
        int K = m_bPressed && m_bHot ? 50 : 125;
        for (int i = 0; i <= h - 3; ++i) Line(hdc, l + 1, b - 2 - i, r - 1, b - 2 - i, B(m_face, i * K / (h - 2)));
        Frame(hdc, m_rc, m_bHot ? kHotOutline : m_text);
        break;
    }
    case CBK_CLOSE: {
        COLORREF base = bActive || !IsBuiltIn() ? 0x4439A6 : 0x9590C1;
        base = m_bPressed ? B(base, -30) : m_bHot ? B(base, 30) : base;
        if (!m_bEnabled) base = B(base, -50);
        Round(hdc, l, t, r, b, 5, base, B(base, 32));
        COLORREF c = B(base, 32);
        for (int x0 = l + 1, x1 = r - 1, y1 = b - 1; x1 - x0 > 0 && y1 - (t + 1) > 0; ++x0, --x1, --y1) {
            c = B(c, 10);
            Round(hdc, x0, t + 1, x1, y1, 3, c, c);
        }
        COLORREF cross = !m_bEnabled ? 0x9B9B9B : bActive || !IsBuiltIn() ? 0x1A1E46 : 0x9A81AD;
        COLORREF top = m_bEnabled ? 0xFFFFFF : 0x9B9B9B;
        Line(hdc, l + 3, t + 2, r - 4, b - 5, cross, 2);
        Line(hdc, r - 4, t + 2, l + 3, b - 5, cross, 2);
        Line(hdc, l + 3, t + 3, r - 4, b - 4, top, 2);
        Line(hdc, r - 4, t + 3, l + 3, b - 4, top, 2);
        break;
    }
    case CBK_PILL_LEFT:
    case CBK_PILL_RIGHT: {
        COLORREF c = m_face;
        if (m_nLocation == 1 && m_pBar && !m_pBar->Active()) c = B(c, 50);
        if (!m_bEnabled) c = B(c, -50);
        if (m_bPressed) c = B(c, 30);
        Pill(hdc, m_rc, m_bHot ? 0x004B00 : c, m_bHot ? 0x004B00 : c);
        int p = m_bPressed ? 1 : 0;
        POINT pts[3];
        if (nKind == CBK_PILL_LEFT) {
            pts[0] = {r - 12 + p, t + 5 + p};
            pts[1] = {l + 7 + p, b - 13 + p};
            pts[2] = {r - 12 + p, b - 7 + p};
        } else {
            pts[0] = {l + 11 + p, t + 5 + p};
            pts[1] = {r - 8 + p, b - 13 + p};
            pts[2] = {l + 11 + p, b - 7 + p};
        }
        for (int pass = 0; pass < 2; ++pass) {
            HPEN hPen = GetCachedPen(PS_SOLID, 2, pass == 0 ? 0x4B4B4B : m_bEnabled ? 0xFFFFFF : 0x4B4B4B);
            HGDIOBJ hOld = SelectObject(hdc, hPen);
            Polyline(hdc, pts, 3);
            SelectObject(hdc, hOld);
            ReleaseGdiObject(hPen);
            for (POINT& q : pts) ++q.y;
        }
        break;
    }
    default: break;
    }
}

void CCaptionButton::DrawIconAndText(HDC hdc) {
    const int l = m_rc.left, t = m_rc.top, h = m_rc.bottom - m_rc.top;
    int p = m_bPressed ? 1 : 0;
    int xShift = 0;
    if (m_szIcon[0]) {
        HINSTANCE hModule = m_pBar ? m_pBar->Module() : nullptr;
        bool bFromFile = false;
        HICON hIcon = static_cast<HICON>(LoadImageA(hModule, m_szIcon, IMAGE_ICON, m_cxIcon, m_cyIcon, 0));
        if (!hIcon) {
            hIcon = static_cast<HICON>(LoadImageA(nullptr, m_szIcon, IMAGE_ICON, m_cxIcon, m_cyIcon, LR_LOADFROMFILE));
            bFromFile = hIcon != nullptr;
        }
        if (hIcon) {
            DrawIconEx(hdc, l + p, t + (h - m_cyIcon) / 2 + p, hIcon, m_cxIcon, m_cyIcon, 0, nullptr, DI_NORMAL);
            xShift = m_cxIcon + 6;
            if (bFromFile) DestroyIcon(hIcon);
        }
    }
    if (!m_szText[0] || m_nKind == CBK_SHADED) return;
    if (m_nKind == CBK_CHECK || m_nKind == CBK_TOGGLE_IMAGE) p = 0;
    HFONT hFont = CreateFontIndirectA(&m_font);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    int x = l + m_xText + p + xShift, y = t + m_yText + p;
    UINT n = static_cast<UINT>(strlen(m_szText));
    COLORREF shadow = B(m_face, AnyChannelHigh(m_text) ? h * 5 / 2 - 32 : h * 5 / 2 + 22);
    ::SetTextColor(hdc, shadow);
    ExtTextOutA(hdc, x - 1, y - 1, ETO_CLIPPED, &m_rc, m_szText, n, nullptr);
    ::SetTextColor(hdc, m_text);
    ExtTextOutA(hdc, x, y, ETO_CLIPPED, &m_rc, m_szText, n, nullptr);
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
}

// ---- CCaptionBar ----

CCaptionBar::CCaptionBar() = default;

CCaptionBar::~CCaptionBar() {
    m_items.clear();
    if (m_hTip && IsWindow(m_hTip)) DestroyWindow(m_hTip);
}

int CCaptionBar::Attach(HWND hHost, HINSTANCE hModule, bool bCustomCaption) {
    m_hHost = hHost;
    m_hModule = hModule;
    m_bActive = 0;
    m_bCustom = bCustomCaption;
    if (bCustomCaption) {
        LONG style = GetWindowLongA(hHost, GWL_STYLE);
        struct {
            LONG bit;
            CCaptionButton* p;
            int nId;
        } const builtIn[] = {{WS_MINIMIZEBOX, &m_min, CAPTION_ID_MINIMIZE},
                             {WS_MAXIMIZEBOX, &m_max, CAPTION_ID_MAXIMIZE},
                             {WS_SYSMENU, &m_close, CAPTION_ID_CLOSE}};
        for (const auto& b : builtIn) {
            if ((style & b.bit) != b.bit) continue;
            b.p->m_pBar = this;
            b.p->Init(hHost, b.nId, "", 0, 0, 0, 0, 0, 0, nullptr, nullptr);
            m_items.push_back(b.p);
        }
    }
    m_hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hHost, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    if (m_hTip) {
        TOOLINFOA ti = {};
        ti.cbSize = sizeof ti;
        ti.hwnd = hHost;
        ti.uId = 0;
        GetClientRect(hHost, &ti.rect);
        ti.hinst = GetModuleHandleA(nullptr);
        ti.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(m_hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessageA(m_hTip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
        SendMessageA(m_hTip, TTM_SETDELAYTIME, TTDT_RESHOW, 250);
        SendMessageA(m_hTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 18000);
        SendMessageA(m_hTip, TTM_SETMAXTIPWIDTH, 0, 200);
    }
    return 0;
}

void CCaptionBar::AddItem(CCaptionItem* pItem, COLORREF text, COLORREF face, HWND hHost, int nId, const char* pszText,
                          int nKind, int x, int y, int cx, int cy) {
    AddItemWithTip(pItem, text, face, hHost, nId, pszText, nKind, x, y, cx, cy, 0, nullptr);
}

void CCaptionBar::AddItemWithTip(CCaptionItem* pItem, COLORREF text, COLORREF face, HWND hHost, int nId,
                                 const char* pszText, int nKind, int x, int y, int cx, int cy, int nUser,
                                 const char* pszTip) {
    if (!pItem) return;
    pItem->m_pBar = this;
    bool bTip = pszTip && *pszTip;
    pItem->Init(hHost, nId, pszText, nKind, x, y, cx, cy, nUser, bTip ? m_hTip : nullptr, bTip ? pszTip : nullptr);
    pItem->SetColors(text, face);
    m_items.push_back(pItem);
}

int CCaptionBar::ToItems(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    int nAny = 0;
    // Every item sees every message: overlapping items all react.
    for (CCaptionItem* p : m_items)
        if (p->OnMessage(hWnd, msg, wParam, lParam)) nAny = 1;
    return nAny;
}

int CCaptionBar::PreTranslate(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    m_hHost = hWnd;
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (m_hTip && IsWindow(m_hTip)) {
            MSG m = {hWnd, msg, wParam, lParam, 0, {0, 0}};
            SendMessageA(m_hTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
        }
        break;
    default: break;
    }
    switch (msg) {
    case WM_SIZE:
        for (CCaptionItem* p : m_items) p->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        PaintCaption();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_MDIACTIVATE: PaintCaption(); return 0;
    case WM_ERASEBKGND:
        if (lParam == 1) return 0; // the bar's own request: the host paints into its bitmap
        PaintClient(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_NCPAINT:
        if (!m_bCustom) return 0;
        PaintCaption();
        return 1;
    case WM_NCACTIVATE:
        if (lParam != 1) {
            m_bActive = wParam != 0;
            PaintCaption();
        }
        return 0;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK: {
        if (!m_bCustom) return 0;
        int nAny = ToItems(hWnd, msg, wParam, lParam);
        // The system's own caption buttons never act in a custom caption.
        return nAny || wParam == HTMINBUTTON || wParam == HTMAXBUTTON || wParam == HTCLOSE ? 1 : 0;
    }
    case WM_TIMER:
        if (wParam == kClientHoverTimer || wParam == kCaptionHoverTimer) {
            KillTimer(hWnd, wParam);
            POINT pt;
            GetCursorPos(&pt);
            if (wParam == kClientHoverTimer) ScreenToClient(hWnd, &pt);
            ToItems(hWnd, wParam == kClientHoverTimer ? WM_MOUSEMOVE : WM_NCMOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        }
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
        SetCapture(hWnd);
        return ToItems(hWnd, WM_LBUTTONDOWN, wParam, lParam);
    case WM_LBUTTONUP:
        ReleaseCapture();
        return ToItems(hWnd, msg, wParam, lParam);
    case WM_MOUSEMOVE: return ToItems(hWnd, msg, wParam, lParam);
    case CAPTION_CLOSE_REQUEST:
        if (wParam != CAPTION_CLOSE_REQUEST || lParam != CAPTION_CLOSE_REQUEST) return 0;
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        return 1;
    default: return 0;
    }
}

void CCaptionBar::PaintCaption() {
    if (!m_bCustom || !m_hHost || !IsWindow(m_hHost)) return;
    RECT rw;
    GetWindowRect(m_hHost, &rw);
    const int W = rw.right - rw.left, H = rw.bottom - rw.top, C = GetSystemMetrics(SM_CYCAPTION);
    if (W <= 8 || C <= 0) return;
    COLORREF K = GetSysColor(m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    HDC hdc = GetWindowDC(m_hHost);
    HDC hMem = CreateCompatibleDC(hdc);
    HBITMAP hBmp = CreateCompatibleBitmap(hdc, W - 8, C);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    RECT rc = {0, 0, W - 8, C};
    Fill(hMem, rc, B(K, 7));
    HFONT hFont = CreateFontA(15, 6, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ hOldFont = SelectObject(hMem, hFont);
    SetBkMode(hMem, TRANSPARENT);
    ::SetTextColor(hMem, GetSysColor(m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    char sz[128] = "";
    GetWindowTextA(m_hHost, sz, sizeof sz);
    TextOutA(hMem, 25, 1, sz, static_cast<int>(strlen(sz)));
    for (CCaptionItem* p : m_items) p->DrawCaption(hMem);
    BitBlt(hdc, 4, 4, W - 8, C, hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOldFont);
    DeleteObject(hFont);
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);

    struct Seg {
        int x0, y0, x1, y1;
    };
    auto Draw = [&](COLORREF c, std::initializer_list<Seg> segs) {
        for (const Seg& s : segs) Line(hdc, s.x0, s.y0, s.x1, s.y1, c);
    };
    Draw(K, {{0, 0, W - 1, 0}, {0, 1, 0, H - 1}, {2, 2, W - 2, 2}, {3, 3, W - 3, 3}, {2, 3, 2, H - 3},
             {3, 4, 3, H - 4}, {W - 3, 3, W - 3, H - 3}, {W - 4, 4, W - 4, H - 4}, {2, H - 3, W - 2, H - 3},
             {3, H - 4, W - 3, H - 4}});
    Draw(0xFFFFFF, {{1, 1, W - 2, 1}, {1, 2, 1, H - 2}});
    Draw(0x808080, {{W - 2, 1, W - 2, H - 2}, {1, H - 2, W - 1, H - 2}});
    Draw(0x404040, {{W - 1, 0, W - 1, H - 1}, {0, H - 1, W, H - 1}});
    ReleaseDC(m_hHost, hdc);
}

void CCaptionBar::PaintClient(HDC hdc) {
    RECT rc;
    GetClientRect(m_hHost, &rc);
    if (rc.right <= 0 || rc.bottom <= 0) return;
    HDC hMem = CreateCompatibleDC(hdc);
    HBITMAP hBmp = CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    Fill(hMem, rc, 0);
    SendMessageA(m_hHost, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hMem), 1);
    for (CCaptionItem* p : m_items) p->Draw(hMem, 0);
    BitBlt(hdc, 0, 0, rc.right, rc.bottom, hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
}
