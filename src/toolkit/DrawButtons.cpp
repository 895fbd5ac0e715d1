#include "toolkit/DrawButtons.h"

#include <commctrl.h>

#include "toolkit/GdiCache.h"
#include "toolkit/ShadedButton.h"

namespace {

const UINT kAutoRepeat = 0x4000;  // key flags: the key was already down
const int kBox = 13;              // check box square
const int kTextGap = 18;          // text distance from the box or circle side

void Repaint(const CDrawCtrl* p) {
    if (p->m_hHost) InvalidateRect(p->m_hHost, &p->m_rc, FALSE);
}

void Notify(const CDrawCtrl* p, int nId, int nCode) {
    if (p->m_hHost) SendMessageA(p->m_hHost, WM_COMMAND, MAKEWPARAM(nId, nCode), 0);
}

void FocusSink(const CDrawCtrl* p) {
    if (p->m_hFocusSink) ::SetFocus(p->m_hFocusSink);
}

void PostTab(const CDrawCtrl* p) {
    if (p->m_hHost) PostMessageA(p->m_hHost, UM_DRAWTABFOCUS, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
}

void SetItemCursor(const CDrawCtrl* p) {
    if ((p->m_dwFlags & DCF_CURSOR) && p->m_hCursor) SetCursor(p->m_hCursor);
}

void RelayToolTip(const CDrawCtrl* p, WPARAM wKeys, int x, int y) {
    if (!p->m_hToolTip) return;
    MSG msg = {};
    msg.hwnd = p->m_hHost;
    msg.message = WM_MOUSEMOVE;
    msg.wParam = wKeys;
    msg.lParam = MAKELPARAM(x, y);
    SendMessageA(p->m_hToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// A memory DC with the item's cached image selected, for drawing into that image in place.
class ImageDC {
public:
    explicit ImageDC(HBITMAP hBitmap) {
        if (!hBitmap) return;
        m_hdc = CreateCompatibleDC(nullptr);
        if (m_hdc) m_hOld = SelectObject(m_hdc, hBitmap);
    }
    ~ImageDC() {
        if (!m_hdc) return;
        SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
    }
    ImageDC(const ImageDC&) = delete;
    ImageDC& operator=(const ImageDC&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

void Fill(HDC hdc, int l, int t, int r, int b, COLORREF clr) {
    RECT rc = {l, t, r, b};
    HBRUSH hBrush = GetCachedSolidBrush(clr);
    FillRect(hdc, &rc, hBrush);
    ReleaseGdiObject(hBrush);
}

// A polyline in one solid colour; like every polyline its last point is not drawn.
void Poly(HDC hdc, COLORREF clr, const POINT* pts, int n) {
    HPEN hPen = GetCachedPen(PS_SOLID, 1, clr);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    Polyline(hdc, pts, n);
    SelectObject(hdc, hOld);
    ReleaseGdiObject(hPen);
}

void Segment(HDC hdc, COLORREF clr, int x0, int y0, int x1, int y1) {
    const POINT pts[] = {{x0, y0}, {x1, y1}};
    Poly(hdc, clr, pts, 2);
}

// The caption of a check box or radio button beside its mark, the mark's side kept free.
void DrawItemText(HDC hdc, const CDrawCtrl* p, int w, int h, int nIndent) {
    if (!p->m_szText[0]) return;
    RECT rc = {0, 0, w, h};
    if (p->m_dwFlags & DCB_BOXRIGHT)
        rc.right -= kTextGap;
    else
        rc.left += nIndent;
    OffsetRect(&rc, p->m_nTextDx, p->m_nTextDy);
    UINT uFormat = DT_EDITCONTROL | DT_SINGLELINE;
    DWORD dwAlign = p->m_dwFlags & DCF_ALIGNMASK;
    if (dwAlign == DCF_ALIGNMASK)
        uFormat |= DT_CENTER;
    else if (dwAlign == DCF_ALIGNRIGHT)
        uFormat |= DT_RIGHT;
    HGDIOBJ hOldFont = p->m_font.Get() ? SelectObject(hdc, p->m_font.Get()) : nullptr;
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    COLORREF clrOld = SetTextColor(hdc, p->IsDisabled() ? 0x808080 : p->m_clrText);
    DrawTextA(hdc, p->m_szText, -1, &rc, uFormat);
    SetTextColor(hdc, clrOld);
    SetBkMode(hdc, nOldMode);
    if (hOldFont) SelectObject(hdc, hOldFont);
}

// The dotted focus outline of check boxes and radio buttons beside the text, drawn into the
// cached image; off draws it solid in the back colour. Nothing without an image or with the
// no-focus-frame bit.
void DrawMarkFocusFrame(const CDrawCtrl* p, bool bOn) {
    if (p->m_dwFlags & DCF_NOFOCUSRECT) return;
    ImageDC dc(p->m_image.Get());
    HDC hdc = dc.Get();
    if (!hdc) return;
    int w = p->Width(), h = p->Height();
    int l = 17, r = w - 1;
    if (p->m_dwFlags & DCB_BOXRIGHT) {
        l = 0;
        r = w - kTextGap;
    }
    const POINT pts[] = {{l, 0}, {r, 0}, {r, h - 1}, {l, h - 1}, {l, 0}};
    HPEN hPen = bOn ? GetCachedPen(PS_DOT, 1, p->m_clrText) : GetCachedPen(PS_SOLID, 1, p->m_clrBack);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, p->m_clrBack);
    Polyline(hdc, pts, 5);
    SelectObject(hdc, hOld);
    ReleaseGdiObject(hPen);
}

// A value change: only the mark is redrawn into the cached image; without an image a new one
// is drawn whole. Then the item is repainted.
void PartialRedraw(CDrawCtrl* p, int* pbPartial) {
    *pbPartial = 1;
    if (p->m_image.Get()) {
        ImageDC dc(p->m_image.Get());
        if (dc.Get()) p->Draw(dc.Get());
    } else {
        *pbPartial = 0;
        if (p->Width() > 0 && p->Height() > 0) {
            HDC hdcHost = GetDC(p->m_hHost);
            p->m_image.CreateCompatible(hdcHost, p->Width(), p->Height());
            ReleaseDC(p->m_hHost, hdcHost);
            ImageDC dc(p->m_image.Get());
            if (dc.Get()) p->Draw(dc.Get());
        }
    }
    *pbPartial = 0;
    Repaint(p);
}

// The change handling of check boxes and radio buttons: a value change redraws the mark only.
void MarkChanged(CDrawCtrl* p, int* pbPartial, int nCode) {
    *pbPartial = 0;
    switch (nCode) {
    case DCC_ENABLED:
    case DCC_COLORS:
    case DCC_TEXT:
    case DCC_FONT:
        p->m_image.Free();
        Repaint(p);
        break;
    case DCC_SIZE: p->m_image.Free(); break;
    case DCC_VALUE: PartialRedraw(p, pbPartial); break;
    default: break;
    }
}

int MarkSetFocus(CDrawCtrl* p) {
    FocusSink(p);
    Notify(p, p->m_nId, 6);
    DrawMarkFocusFrame(p, true);
    Repaint(p);
    return 0;
}

void MarkKillFocus(CDrawCtrl* p) {
    DrawMarkFocusFrame(p, false);
    Repaint(p);
}

}  // namespace

// ---- push button ----

CDrawButton::CDrawButton() : m_bReserved(0), m_bFocused(0), m_hIcon(nullptr) {}

void CDrawButton::Initialize(HWND hHost, int nId, const char* pszText, int x, int y, int w, int h, DWORD dwFlags,
                             COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    Init(DCK_BUTTON, hHost, nId, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    m_hCursor = LoadCursor(nullptr, IDC_HAND);
}

// LoadIcon's icons are shared by the system and never destroyed, so a replaced icon needs no
// release.
void CDrawButton::SetIcon(const char* pszIconName, int, int) {
    if (!pszIconName) {
        m_hIcon = nullptr;
        return;
    }
    HINSTANCE hInst =
        m_hHost ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hHost, GWLP_HINSTANCE)) : GetModuleHandleA(nullptr);
    m_hIcon = LoadIconA(hInst, pszIconName);
}

void CDrawButton::Paint(HDC hdc) {
    if (!IsVisible() || Width() < 0 || Height() < 0) return;
    HDC hMem = CreateCompatibleDC(hdc);
    if (!hMem) return;
    bool bNew = !m_image.Get();
    if (bNew) m_image.CreateCompatible(hdc, Width(), Height());
    HGDIOBJ hOld = SelectObject(hMem, m_image.Get());
    if (bNew) {
        RECT rc = {0, 0, Width(), Height()};
        DrawShadedButton(hMem, m_clrFace, m_clrBack, m_clrText, 0, m_bPressed, !IsDisabled(), FALSE, m_bHover, &rc,
                         m_hIcon, m_font.Get(), m_szText);
        if (m_bFocused && !(m_dwFlags & DCF_NOFOCUSRECT)) DrawRoundedFrame(hMem, &rc, 0, m_clrFace, m_clrBack, m_bPressed);
    }
    BitBlt(hdc, m_rc.left, m_rc.top, Width(), Height(), hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOld);
    DeleteDC(hMem);
    m_bDirty = 0;
}

void CDrawButton::DrawFocusFrame(COLORREF clr) {
    ImageDC dc(m_image.Get());
    if (!dc.Get()) return;
    RECT rc = {0, 0, Width(), Height()};
    DrawRoundedFrame(dc.Get(), &rc, clr, m_clrFace, m_clrBack, m_bPressed);
}

// The focused byte follows the focus even without an image, so that the next full paint
// draws (or leaves out) the frame as the focus stands.
int CDrawButton::SetFocus() {
    DrawFocusFrame((m_dwFlags & DCF_NOFOCUSRECT) ? m_clrBack : 0);
    m_bFocused = 1;
    Repaint(this);
    FocusSink(this);
    Notify(this, m_nId, 6);
    return 0;
}

void CDrawButton::KillFocus() {
    DrawFocusFrame(m_clrBack);
    m_bFocused = 0;
    Repaint(this);
}

void CDrawButton::Release() {
    if (m_bPressed && m_hHost && GetCapture() == m_hHost) ReleaseCapture();
    m_bPressed = 0;
}

void CDrawButton::Click() {
    Notify(this, m_nId, 0);
}

int CDrawButton::OnMouse(UINT uMsg, WPARAM, int x, int y) {
    if (!IsVisible() || IsDisabled()) return 0;
    // WM_MOUSELEAVE carries no point: it counts as outside, so a leave never clicks.
    POINT pt = {x, y};
    bool bInside = uMsg != WM_MOUSELEAVE && PtInRect(&m_rc, pt);
    if (!bInside) {
        if (!m_bPressed) {
            if (m_bHover) {
                m_bHover = 0;
                m_image.Free();
                Repaint(this);
            }
            return 0;
        }
    } else if (!m_bHover) {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hHost;
        if (TrackMouseEvent(&tme)) {
            m_bHover = 1;
            m_image.Free();
            Repaint(this);
        }
    }
    SetItemCursor(this);
    switch (uMsg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_hHost) SetCapture(m_hHost);
        m_bPressed = 1;
        m_image.Free();
        FocusSink(this);
        Notify(this, m_nId, 6);
        m_bFocused = 1;
        Repaint(this);
        return 1;
    case WM_LBUTTONUP:
    case WM_MOUSELEAVE:
        if (!m_bPressed) return 0;
        Release();
        if (uMsg == WM_MOUSELEAVE) m_bHover = 0;
        m_image.Free();
        Repaint(this);
        if (bInside) Click();
        return 1;
    default:
        return 1;
    }
}

void CDrawButton::OnKeyDown(UINT vk, int, UINT uKeyFlags) {
    if (vk == VK_SPACE) {
        if (uKeyFlags & kAutoRepeat) return;
        m_bPressed = 1;
        m_bHover = 1;
        m_image.Free();
        Repaint(this);
    } else if (vk == VK_TAB) {
        if (m_bPressed) {
            Release();
            m_bHover = 0;
            m_image.Free();
        }
        PostTab(this);
    }
}

void CDrawButton::OnKeyUp(UINT vk, int, UINT) {
    if (vk != VK_SPACE || !m_bPressed) return;
    Release();
    m_bHover = 0;
    m_image.Free();
    Repaint(this);
    Click();
}

void CDrawButton::OnChange(int nCode) {
    switch (nCode) {
    case DCC_ENABLED:
        Release();
        m_bHover = 0;
        m_image.Free();
        Repaint(this);
        break;
    case DCC_SIZE: m_image.Free(); break;
    case DCC_COLORS:
    case DCC_TEXT:
    case DCC_FONT:
        m_image.Free();
        Repaint(this);
        break;
    default: break;
    }
}

// ---- check box ----

CDrawCheckBox::CDrawCheckBox() : m_nValue(0), m_bPartial(0), m_nTextIndent(kTextGap) {}

void CDrawCheckBox::Initialize(HWND hHost, int nId, const char* pszText, int x, int y, int w, int h, DWORD dwFlags,
                               COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    Init(DCK_CHECKBOX, hHost, nId, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    m_hCursor = LoadCursor(nullptr, IDC_HAND);
}

void CDrawCheckBox::SetValue(int nValue) {
    m_nValue = nValue;
    OnChange(DCC_VALUE);
}

void CDrawCheckBox::Draw(HDC hdc) {
    int w = Width(), h = Height();
    int x0 = (m_dwFlags & DCB_BOXRIGHT) ? w - kBox : 0;
    int y0 = (h - kBox) / 2;
    if (y0 < 0) y0 = 0;
    COLORREF clrInside = IsDisabled() ? 0xE6E6E6 : 0xFFFFFF;
    if (m_bPartial) {
        Fill(hdc, x0 + 2, y0 + 2, x0 + 11, y0 + 11, clrInside);
        m_bPartial = 0;
    } else {
        if (m_dwFlags & DCB_SHADED)
            DrawShadedFace(hdc, this, w, h);
        else
            Fill(hdc, 0, 0, w, h, m_clrFace);
        DrawItemText(hdc, this, w, h, m_nTextIndent);
        Fill(hdc, x0, y0, x0 + kBox, y0 + kBox, clrInside);
        const POINT dark[] = {{x0, y0 + 11}, {x0, y0}, {x0 + 12, y0}};
        const POINT darker[] = {{x0 + 1, y0 + 10}, {x0 + 1, y0 + 1}, {x0 + 11, y0 + 1}};
        const POINT light[] = {{x0 + 1, y0 + 11}, {x0 + 11, y0 + 11}, {x0 + 11, y0}};
        Poly(hdc, 0x808080, dark, 3);
        Poly(hdc, 0x404040, darker, 3);
        Poly(hdc, 0xC8D0D4, light, 3);
    }
    if (!m_nValue) return;
    COLORREF clrMark = IsDisabled() ? 0xB4B4B4 : 0;
    for (int i = 0; i < 3; ++i) Segment(hdc, clrMark, x0 + 3 + i, y0 + 5 + i, x0 + 3 + i, y0 + 8 + i);
    for (int i = 0; i < 4; ++i) Segment(hdc, clrMark, x0 + 6 + i, y0 + 6 - i, x0 + 6 + i, y0 + 9 - i);
}

void CDrawCheckBox::OnChange(int nCode) { MarkChanged(this, &m_bPartial, nCode); }

int CDrawCheckBox::SetFocus() { return MarkSetFocus(this); }

void CDrawCheckBox::KillFocus() { MarkKillFocus(this); }

// The box toggles on the press (a double click's second press toggles again), as its users
// expect of this control.
int CDrawCheckBox::OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) {
    if (!IsVisible() || IsDisabled()) return 0;
    SetItemCursor(this);
    if (uMsg == WM_MOUSEMOVE) RelayToolTip(this, wKeys, x, y);
    if (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK) {
        m_nValue = m_nValue ? 0 : 1;
        OnChange(DCC_VALUE);
        FocusSink(this);
        Notify(this, m_nId, 6);
        Notify(this, m_nId, 0);
        DrawMarkFocusFrame(this, true);
        Repaint(this);
    }
    return 1;
}

void CDrawCheckBox::OnKeyDown(UINT vk, int, UINT uKeyFlags) {
    if (vk == VK_SPACE) {
        if (uKeyFlags & kAutoRepeat) return;
        m_nValue = m_nValue ? 0 : 1;
        OnChange(DCC_VALUE);
        Notify(this, m_nId, 0);
    } else if (vk == VK_TAB) {
        PostTab(this);
    }
}

// ---- radio button ----

CDrawRadio::CDrawRadio() : m_nValue(0), m_bPartial(0), m_pGroupVariable(nullptr) {}

void CDrawRadio::Initialize(HWND hHost, int nId, int* pGroupVariable, const char* pszText, int x, int y, int w,
                            int h, DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    Init(DCK_RADIO, hHost, nId, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    m_hCursor = LoadCursor(nullptr, IDC_HAND);
    m_pGroupVariable = pGroupVariable;
    if (m_pGroupVariable && *m_pGroupVariable == 0) *m_pGroupVariable = m_nId;
}

bool CDrawRadio::IsSelected() const {
    return m_pGroupVariable ? *m_pGroupVariable == m_nId : m_nValue != 0;
}

void CDrawRadio::SetCheck(BOOL bOn) {
    if (m_pGroupVariable) {
        if (!bOn) return;
        *m_pGroupVariable = m_nId;
        if (m_hHost) SendMessageA(m_hHost, UM_RADIOGROUPCHANGED, 0, reinterpret_cast<LPARAM>(m_pGroupVariable));
        return;
    }
    m_nValue = bOn;
    OnChange(DCC_VALUE);
}

void CDrawRadio::Draw(HDC hdc) {
    int w = Width(), h = Height();
    int e = (h - 11) / 2;
    if (e < 0) e = 0;
    // A disabled circle keeps its grey inside when only the dot is redrawn.
    COLORREF clrInside = IsDisabled() ? 0xE6E6E6 : 0xFFFFFF;
    if (m_bPartial) {
        Fill(hdc, 3, e + 3, 9, e + 9, clrInside);
        m_bPartial = 0;
    } else {
        Fill(hdc, 0, 0, w, h, m_clrFace);
        DrawItemText(hdc, this, w, h, kTextGap);
        Fill(hdc, 2, e + 2, 10, e + 10, clrInside);
        const POINT outer[] = {{1, e + 9}, {1, e + 8}, {0, e + 7}, {0, e + 4}, {1, e + 3}, {1, e + 2},
                               {2, e + 1}, {3, e + 1}, {4, e},     {7, e},     {8, e + 1}, {10, e + 1}};
        const POINT inner[] = {{2, e + 8}, {1, e + 7}, {1, e + 4}, {2, e + 3}, {2, e + 2},
                               {3, e + 2}, {4, e + 1}, {7, e + 1}, {8, e + 2}, {10, e + 2}};
        const POINT light[] = {{2, e + 9}, {3, e + 9}, {4, e + 10}, {7, e + 10}, {8, e + 9},
                               {9, e + 9}, {9, e + 8}, {10, e + 7}, {10, e + 4}, {8, e + 2}};
        const POINT white[] = {{2, e + 10}, {3, e + 10}, {4, e + 11}, {7, e + 11}, {8, e + 10}, {9, e + 10},
                               {10, e + 9}, {10, e + 8}, {11, e + 7}, {11, e + 4}, {10, e + 3}, {10, e + 1}};
        Poly(hdc, 0x808080, outer, 12);
        Poly(hdc, 0x404040, inner, 10);
        Poly(hdc, 0xC8D0D4, light, 10);
        Poly(hdc, 0xFFFFFF, white, 12);
    }
    if (!IsSelected()) return;
    COLORREF clrDot = IsDisabled() ? 0x808080 : 0;
    Segment(hdc, clrDot, 4, e + 5, 8, e + 5);
    Segment(hdc, clrDot, 4, e + 6, 8, e + 6);
    Segment(hdc, clrDot, 5, e + 4, 5, e + 8);
    Segment(hdc, clrDot, 6, e + 4, 6, e + 8);
}

bool CDrawRadio::IsInGroup(int* pGroupVariable) {
    return m_pGroupVariable && pGroupVariable == m_pGroupVariable;
}

int CDrawRadio::GetGroupValue() {
    return m_pGroupVariable ? *m_pGroupVariable : 0;
}

int CDrawRadio::SelectInGroup() {
    if (m_pGroupVariable && *m_pGroupVariable != m_nId) {
        *m_pGroupVariable = m_nId;
        OnChange(DCC_VALUE);
        Notify(this, m_nId, 0);
    }
    return m_nId;
}

// A colour change repaints at once, as for the check box.
void CDrawRadio::OnChange(int nCode) { MarkChanged(this, &m_bPartial, nCode); }

int CDrawRadio::SetFocus() { return MarkSetFocus(this); }

void CDrawRadio::KillFocus() { MarkKillFocus(this); }

// The selection part of a click or Space in a group: the host repaints the group.
void CDrawRadio::Select() {
    if (!m_pGroupVariable || *m_pGroupVariable == m_nId) return;
    *m_pGroupVariable = m_nId;
    if (m_hHost) SendMessageA(m_hHost, UM_RADIOGROUPCHANGED, 0, reinterpret_cast<LPARAM>(m_pGroupVariable));
    Notify(this, m_nId, 0);
}

int CDrawRadio::OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) {
    if (!IsVisible() || IsDisabled()) return 0;
    SetItemCursor(this);
    if (uMsg == WM_MOUSEMOVE) RelayToolTip(this, wKeys, x, y);
    if (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK) {
        Select();
        FocusSink(this);
        Notify(this, m_nId, 6);
        DrawMarkFocusFrame(this, true);
        Repaint(this);
    }
    return 1;
}

// An arrow steps the group variable; an id no radio of the group has makes the host's group
// refresh select the group's first radio. The click and focus notifications carry the value
// the variable holds after that refresh, so the focus follows the selection.
void CDrawRadio::StepGroup(int nDelta) {
    if (!m_pGroupVariable) return;
    int* pVariable = m_pGroupVariable;
    HWND hHost = m_hHost;
    *pVariable += nDelta;
    if (!hHost) return;
    SendMessageA(hHost, UM_RADIOGROUPCHANGED, 0, reinterpret_cast<LPARAM>(pVariable));
    int nValue = *pVariable;
    SendMessageA(hHost, WM_COMMAND, MAKEWPARAM(nValue, 0), 0);
    SendMessageA(hHost, WM_COMMAND, MAKEWPARAM(nValue, 6), 0);
}

void CDrawRadio::OnKeyDown(UINT vk, int, UINT uKeyFlags) {
    switch (vk) {
    case VK_SPACE:
        if (uKeyFlags & kAutoRepeat) return;
        if (m_pGroupVariable) {
            Select();
        } else {
            m_nValue = m_nValue ? 0 : 1;
            OnChange(DCC_VALUE);
        }
        break;
    case VK_UP:
    case VK_LEFT: StepGroup(-1); break;
    case VK_DOWN:
    case VK_RIGHT: StepGroup(1); break;
    case VK_TAB: PostTab(this); break;
    default: break;
    }
}

// ---- the panel's add operations of these kinds ----

int CDrawPanel::AddButton(CDrawButton* pItem, HWND hHost, int nId, const char* pszText, int x, int y, int w, int h,
                          DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    if (!pItem) return -1;
    if (!m_hHost) EnsureFocusSink(hHost);
    pItem->Initialize(hHost, nId, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    return AddItem(pItem);
}

int CDrawPanel::AddCheckBox(CDrawCheckBox* pItem, HWND hHost, int nId, const char* pszText, int x, int y, int w,
                            int h, DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    if (!pItem) return -1;
    if (!m_hHost) EnsureFocusSink(hHost);
    pItem->Initialize(hHost, nId, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    return AddItem(pItem);
}

int CDrawPanel::AddRadio(CDrawRadio* pItem, HWND hHost, int nId, int* pGroupVariable, const char* pszText, int x,
                         int y, int w, int h, DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    if (!pItem) return -1;
    if (!m_hHost) EnsureFocusSink(hHost);
    pItem->Initialize(hHost, nId, pGroupVariable, pszText, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    return AddItem(pItem);
}
