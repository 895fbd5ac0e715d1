// The drawn item's common operations and base behaviour: placement, visibility, text, colours,
// font, tool-tip and the cached rendering that Paint copies to the host.
#include "toolkit/DrawCtrl.h"

#include <commctrl.h>
#include <string.h>

#include "toolkit/GdiCache.h"

namespace {

const int kMaxText = 255;
const int kMaxToolText = 511;

// Copies at most nMax characters of pszSrc into pszDst (which holds nMax + 1), terminated.
void CopyClipped(char* pszDst, const char* pszSrc, int nMax) {
    int n = 0;
    while (n < nMax && pszSrc[n]) {
        pszDst[n] = pszSrc[n];
        ++n;
    }
    pszDst[n] = 0;
}

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

CDrawCtrl::CDrawCtrl()
    : m_rc{0, 0, 1, 1},
      m_hHost(nullptr),
      m_dwFlags(DCF_VISIBLE),
      m_nId(1000),
      m_nKind(0),
      m_szText{},
      m_nTextDx(2),
      m_nTextDy(1),
      m_clrText(0),
      m_clrFace(GetSysColor(COLOR_3DLIGHT)),
      m_clrBack(GetSysColor(COLOR_3DLIGHT)),
      m_bDirty(1),
      m_bPressed(0),
      m_bHover(0),
      m_hCursor(nullptr),
      m_hToolTip(nullptr),
      m_hFocusSink(nullptr),
      m_pPanel(nullptr) {
    LOGFONTA lf = {};
    lf.lfHeight = 14;
    lf.lfWeight = FW_NORMAL;
    strcpy(lf.lfFaceName, "Arial");
    m_font.Create(&lf);
}

CDrawCtrl::~CDrawCtrl() { m_font.Release(); }

// --- virtual operations, base behaviour ---

int CDrawCtrl::Enable(BOOL bEnable) {
    int bWasDisabled = IsDisabled() ? 1 : 0;
    // Only a real change counts: hosts enable their items on every state update, and a
    // button's change handler releases a held capture.
    if (bWasDisabled == (bEnable ? 1 : 0)) {
        m_dwFlags ^= DCF_DISABLED;
        OnChange(DCC_ENABLED);
        if (m_hHost) InvalidateRect(m_hHost, &m_rc, FALSE);
    }
    return bWasDisabled;
}

void CDrawCtrl::Paint(HDC hdc) {
    int w = Width(), h = Height();
    if (!IsVisible() || w < 0 || h < 0) return;
    CDCHolder mem(CreateCompatibleDC(hdc));
    if (!mem.Get()) return;
    HGDIOBJ hOld = nullptr;
    if (!m_image.Get()) {
        if (!m_image.CreateCompatible(hdc, w, h)) return;
        hOld = SelectObject(mem.Get(), m_image.Get());
        Draw(mem.Get());
    } else {
        hOld = SelectObject(mem.Get(), m_image.Get());
    }
    BitBlt(hdc, m_rc.left, m_rc.top, w, h, mem.Get(), 0, 0, SRCCOPY);
    SelectObject(mem.Get(), hOld);
    m_bDirty = 0;
}

int CDrawCtrl::OnMouse(UINT, WPARAM, int, int) { return 0; }
void CDrawCtrl::OnKeyDown(UINT, int, UINT) {}
void CDrawCtrl::OnKeyUp(UINT, int, UINT) {}
bool CDrawCtrl::IsInGroup(int*) { return false; }
int CDrawCtrl::GetGroupValue() { return 0; }
int CDrawCtrl::SelectInGroup() { return 0; }

void CDrawCtrl::OnChange(int nCode) {
    if ((nCode == DCC_TEXT || nCode == DCC_FONT) && m_hHost) InvalidateRect(m_hHost, &m_rc, FALSE);
    m_image.Free();
}

int CDrawCtrl::SetFocus() {
    if (m_hFocusSink) ::SetFocus(m_hFocusSink);
    int nCode = m_nKind == DCK_EDITLIKE ? EN_SETFOCUS : (m_nKind == DCK_COMBOLIKE ? CBN_SETFOCUS : BN_SETFOCUS);
    if (m_hHost) SendMessageA(m_hHost, WM_COMMAND, MAKEWPARAM(m_nId, nCode), 0);
    return 0;
}

void CDrawCtrl::KillFocus() {}

void CDrawCtrl::Draw(HDC hdc) {
    RECT rc = {0, 0, Width(), Height()};
    FillItemRect(hdc, &rc, m_clrFace);
}

// --- common operations ---

void CDrawCtrl::Init(int nKind, HWND hHost, int nId, const char* pszText, int x, int y, int w, int h,
                     DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    m_hHost = hHost;
    m_dwFlags = dwFlags;
    m_nId = nId;
    m_nKind = nKind;
    m_clrBack = clrBack;
    m_image.Free();
    m_bDirty = 1;
    if (clrText != CLR_INVALID) m_clrText = clrText;
    if (clrFace != CLR_INVALID) m_clrFace = clrFace;
    OnChange(DCC_COLORS);
    if (clrFace == CLR_INVALID) m_clrFace = m_clrBack;
    SetPos(x, y, w, h, DCP_NOREDRAW);
    m_szText[0] = 0;
    if (pszText) {
        CopyClipped(m_szText, pszText, kMaxText);
        OnChange(DCC_TEXT);
    }
}

void CDrawCtrl::Attach(HWND hHost, HWND hFocusSink, CDrawPanel* pPanel) {
    m_hHost = hHost;
    m_hFocusSink = hFocusSink;
    m_pPanel = pPanel;
}

int CDrawCtrl::SetPos(int x, int y, int w, int h, int nOptions) {
    RECT rcOld = m_rc;
    if (!(nOptions & DCP_KEEPSIZE) && (w != Width() || h != Height())) {
        OnChange(DCC_SIZE);
        m_rc.right = m_rc.left + w;
        m_rc.bottom = m_rc.top + h;
    }
    if (!(nOptions & DCP_KEEPPOS)) {
        OffsetRect(&m_rc, x - m_rc.left, y - m_rc.top);
        if (m_hToolTip) {
            TOOLINFOA ti = {};
            ti.cbSize = sizeof ti;
            ti.hwnd = m_hHost;
            ti.uId = (UINT_PTR)m_nId;
            ti.rect = m_rc;
            SendMessageA(m_hToolTip, TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
        }
    }
    if (!(nOptions & DCP_NOREDRAW) && !EqualRect(&rcOld, &m_rc) && IsVisible() && m_hHost) {
        if (rcOld.right >= 0 && rcOld.bottom >= 0) InvalidateRect(m_hHost, &rcOld, TRUE);
        InvalidateRect(m_hHost, &m_rc, FALSE);
    }
    return 1;
}

int CDrawCtrl::Show(int nCommand) {
    int bWasVisible = IsVisible() ? 1 : 0;
    if (nCommand == SW_HIDE)
        m_dwFlags &= ~DCF_VISIBLE;
    else if (nCommand == SW_SHOWNORMAL || nCommand == SW_SHOW || nCommand == SW_SHOWDEFAULT)
        m_dwFlags |= DCF_VISIBLE;
    if (m_hHost) InvalidateRect(m_hHost, &m_rc, FALSE);
    return bWasVisible;
}

void CDrawCtrl::SetText(const char* pszText) {
    m_szText[0] = 0;
    if (!pszText) return;
    CopyClipped(m_szText, pszText, kMaxText);
    OnChange(DCC_TEXT);
}

int CDrawCtrl::GetText(char* pszBuffer, int nSize) const {
    if (!pszBuffer) return -1;
    if (nSize <= 0) return 0;
    int n = (int)strlen(m_szText);
    if (n > nSize - 1) n = nSize - 1;
    memcpy(pszBuffer, m_szText, (size_t)n);
    pszBuffer[n] = 0;
    return n;
}

void CDrawCtrl::SetColors(COLORREF clrText, COLORREF clrFace) {
    if (clrText != CLR_INVALID) m_clrText = clrText;
    if (clrFace != CLR_INVALID) m_clrFace = clrFace;
    OnChange(DCC_COLORS);
}

void CDrawCtrl::SetFaceColor(COLORREF clrFace) {
    m_clrFace = clrFace;
    OnChange(DCC_COLORS);
}

void CDrawCtrl::SetFont(const LOGFONTA* pLogFont) {
    if (!pLogFont) return;
    m_font.Release();
    m_font.Create(pLogFont);
    OnChange(DCC_FONT);
}

void CDrawCtrl::SetFontFace(const char* pszFace, int nHeight, int nWeight) {
    if (!pszFace || !*pszFace) return;
    LOGFONTA lf = {};
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    CopyClipped(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    SetFont(&lf);
}

void CDrawCtrl::SetToolTip(const char* pszText, UINT uToolFlags, LPARAM lUserData) {
    if (!m_pPanel) return;
    HWND hTip = m_pPanel->GetToolTip();
    if (!hTip) return;
    m_hToolTip = hTip;
    // The tool-tip copies the text when the tool is added.
    char szText[kMaxToolText + 1];
    CopyClipped(szText, pszText ? pszText : "", kMaxToolText);
    TOOLINFOA ti = {};
    static_assert(sizeof(TOOLINFOA) == 48, "TOOLINFOA");
    ti.cbSize = sizeof ti;
    ti.uFlags = uToolFlags;
    ti.hwnd = m_hHost;
    ti.uId = (UINT_PTR)m_nId;
    ti.rect = m_rc;
    ti.hinst = nullptr;
    ti.lpszText = szText;
    ti.lParam = lUserData;
    SendMessageA(hTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

int CDrawCtrl::GetScreenRect(RECT* prc) const {
    if (!prc) return 0;
    RECT rcHost = {};
    if (m_hHost) GetWindowRect(m_hHost, &rcHost);
    *prc = m_rc;
    OffsetRect(prc, rcHost.left, rcHost.top);
    return 1;
}

COLORREF CDrawCtrl::Lighten(int nDelta) const {
    return RGB(Clamp255(GetRValue(m_clrFace) + nDelta), Clamp255(GetGValue(m_clrFace) + nDelta),
               Clamp255(GetBValue(m_clrFace) + nDelta));
}

int CDrawCtrl::HitTest(int x, int y) const {
    POINT pt = {x, y};
    if (!IsVisible() || !(m_bHover || m_bPressed || PtInRect(&m_rc, pt))) return 0;
    return m_bPressed ? 2 : 1;
}

int CDrawCtrl::NeedsPaint(const RECT* prcUpdate) {
    RECT rc;
    if (IsVisible() && (!prcUpdate || IntersectRect(&rc, &m_rc, prcUpdate))) m_bDirty = 1;
    return m_bDirty;
}

void CDrawCtrl::ExcludeFromClip(HDC hdc) const {
    if (IsVisible()) ExcludeClipRect(hdc, m_rc.left, m_rc.top, m_rc.right, m_rc.bottom);
}

// --- painting helpers ---

void DrawItemLine(HDC hdc, int x0, int y0, int x1, int y1, COLORREF clr) {
    HPEN hPen = GetCachedPen(PS_SOLID, 1, clr);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x1, y1);
    SelectObject(hdc, hOld);
    ReleaseGdiObject(hPen);
}

void FillItemRect(HDC hdc, const RECT* prc, COLORREF clr) {
    HBRUSH hbr = GetCachedSolidBrush(clr);
    FillRect(hdc, prc, hbr);
    ReleaseGdiObject(hbr);
}
