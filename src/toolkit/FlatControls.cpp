/*
 * Gives subclassed combo boxes, edits and spin buttons a flat look and their own handling of Enter
 * and Tab. Each OnMessage answers what it changes through *pResult and true, calls m_pfnPrev
 * itself where the system's behaviour is still wanted, and returns false for the rest. Tab is
 * posted to the parent as UM_DRAWTABFOCUS, and an edit's colour questions come back from the
 * parent as reflected messages. For the painted controls, mouse messages set pressed flags that
 * the next paint draws and clears. Pens and brushes come from the shared cache, and each one taken
 * is released again.
 */
#include "toolkit/FlatControls.h"

#include <stdlib.h>
#include <string.h>
#include <windowsx.h>

#include "toolkit/DrawDateEdit.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ShadedButton.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreyFace = 0xE1E1E1;
const COLORREF kGreyText = 0x808080;

// One straight line with the selected pen; the end point is not drawn and the current position
// is left alone.
void DrawLine(HDC hdc, int x1, int y1, int x2, int y2) {
    POINT pt[2] = {{x1, y1}, {x2, y2}};
    Polyline(hdc, pt, 2);
}

// A one-pixel frame: top and left (each one pixel shorter than its side) in one colour, right
// and bottom in another.
void Frame(HDC hdc, const RECT& r, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    FillSolidRect(hdc, r.left, r.top, r.right - 1, r.top + 1, clrTopLeft);
    FillSolidRect(hdc, r.left, r.top, r.left + 1, r.bottom - 1, clrTopLeft);
    FillSolidRect(hdc, r.right - 1, r.top, r.right, r.bottom, clrBottomRight);
    FillSolidRect(hdc, r.left, r.bottom - 1, r.right, r.bottom, clrBottomRight);
}

// An empty face name returns before the old font is released, so the current font stays in use.
// Names longer than 31 characters are cut to fit the LOGFONT.
HFONT TakeFont(CFontHolder* pFont, const char* pszFace, int nHeight, int nWeight) {
    if (!pszFace || !*pszFace) return nullptr;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lstrcpynA(lf.lfFaceName, pszFace, sizeof lf.lfFaceName);
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    pFont->Release();
    return pFont->Create(&lf);
}

bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// Paint into the DC a caller passes in wParam (as the system's controls do), else BeginPaint.
class PaintScope {
public:
    // A given DC belongs to the caller: no BeginPaint is made, m_bBegun stays false and the
    // destructor then leaves EndPaint out.
    PaintScope(HWND hWnd, HDC hdcGiven) : m_hWnd(hWnd), m_hdc(hdcGiven) {
        if (!m_hdc) m_hdc = BeginPaint(hWnd, &m_ps), m_bBegun = true;
    }
    ~PaintScope() {
        if (m_bBegun) EndPaint(m_hWnd, &m_ps);
    }
    HDC Dc() const { return m_hdc; }

private:
    HWND m_hWnd;
    HDC m_hdc;
    PAINTSTRUCT m_ps;
    bool m_bBegun = false;
};

} // namespace

// ---- CColorComboCtrl ----

CColorComboCtrl::~CColorComboCtrl() {
    m_font.Release();
    if (m_uHoverTimer && m_hWnd && IsWindow(m_hWnd)) KillTimer(m_hWnd, m_uHoverTimer);
    m_uHoverTimer = 0;
    if (m_bSubclassed) Detach();
}

void CColorComboCtrl::OnAttach() {
    m_nId = GetDlgCtrlID(m_hWnd);
    COMBOBOXINFO cbi;
    memset(&cbi, 0, sizeof cbi);
    cbi.cbSize = sizeof cbi;
    HWND hEdit = nullptr;
    if (GetComboBoxInfo(m_hWnd, &cbi) && cbi.hwndItem && cbi.hwndItem != m_hWnd) hEdit = cbi.hwndItem;
    m_editPart.SetWindow(hEdit);
    // Hooking a second time would store EditPartProc as its own previous procedure, and it would
    // call itself without end.
    if (!hEdit || reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hEdit, GWLP_WNDPROC)) == EditPartProc) return;
    LONG_PTR pfnPrev = SetWindowLongPtrA(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditPartProc));
    if (pfnPrev) SetWindowLongPtrA(hEdit, GWLP_USERDATA, pfnPrev);
}

LRESULT CALLBACK CColorComboCtrl::EditPartProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    WNDPROC pfnPrev = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // VK_RETURN and VK_TAB equal the characters 13 and 9, so one test serves both messages. The
    // key press goes up to the combo box, where OnMessage handles it; the character is dropped,
    // since a single-line edit would beep at it.
    if ((uMsg == WM_KEYDOWN || uMsg == WM_CHAR) && (wParam == VK_RETURN || wParam == VK_TAB)) {
        if (uMsg == WM_KEYDOWN) SendMessageA(GetParent(hWnd), WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    return pfnPrev ? CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam) : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void CColorComboCtrl::SetFont(const char* pszFace, int nHeight, int nWeight) {
    HFONT hFont = TakeFont(&m_font, pszFace, nHeight, nWeight);
    if (hFont && m_hWnd) SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
}

// The search covers the whole list and ignores case, so "ABC" finds a listed "abc" and returns its
// index instead of adding.
int CColorComboCtrl::AddUnique(const char* pszText) {
    LRESULT i = SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText));
    if (i != CB_ERR) return static_cast<int>(i);
    return static_cast<int>(SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszText)));
}

void CColorComboCtrl::DeleteString(const char* pszText) {
    LRESULT i = SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText));
    if (i != CB_ERR) SendMessageA(m_hWnd, CB_DELETESTRING, i, 0);
}

bool CColorComboCtrl::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    if (uMsg >= 0x130 && uMsg <= 0x13F) {
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
        return true;
    }
    switch (uMsg) {
    case WM_PAINT:
        Paint(hWnd, reinterpret_cast<HDC>(wParam));
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        m_bPressedLook = uMsg == WM_LBUTTONDOWN ? 1 : 0;
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
        return true;
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON) m_bPressedLook = 1;
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
        return true;
    // Asks for Enter and Tab as ordinary key messages, which a dialog would otherwise keep for
    // itself.
    case WM_GETDLGCODE:
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, 0, 0) | DLGC_WANTALLKEYS;
        return true;
    case WM_TIMER:
        if (m_uHoverTimer && wParam == m_uHoverTimer) CheckHover(hWnd);
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, 0);
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            // Posted, so the focus moves only after this key message is finished; wParam 1 makes
            // CDrawPanel move backwards.
            PostMessageA(GetParent(hWnd), UM_DRAWTABFOCUS, ShiftDown() ? 1 : 0, 0);
            *pResult = 0;
            return true;
        }
        if (wParam == VK_RETURN) {
            if (m_bHistoryMode) {
                Commit(hWnd);
                *pResult = 0;
                return true;
            }
        }
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
        return true;
    // The 0x100 sent on is EN_SETFOCUS under the combo box's own control id, the id
    // CDrawPanel::AddWindow enters for a child window.
    case WM_COMMAND:
        // The edit part took the focus: a drawn panel moves its focus to the combo box.
        if (HIWORD(wParam) == EN_SETFOCUS)
            SendMessageA(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(m_nId, 0x100), 0);
        return false;
    default:
        return false;
    }
}

void CColorComboCtrl::Paint(HWND hWnd, HDC hdcGiven) {
    if (m_uHoverTimer) KillTimer(hWnd, m_uHoverTimer);
    m_uHoverTimer = 0;
    BOOL bEnabled = IsWindowEnabled(hWnd);
    PaintScope paint(hWnd, hdcGiven);
    HDC hdc = paint.Dc();
    RECT rcClient, r;
    GetClientRect(hWnd, &rcClient);
    r = rcClient;
    Frame(hdc, r, GetSysColor(COLOR_BTNSHADOW), kWhite);
    InflateRect(&r, -1, -1);
    Frame(hdc, r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    InflateRect(&r, -1, -1);
    HBRUSH hBrush = GetCachedSolidBrush(bEnabled ? kWhite : kGreyFace);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    FillRect(hdc, &r, hBrush);
    if ((GetWindowLongA(hWnd, GWL_STYLE) & 0xFF) != CBS_SIMPLE) {
        r = rcClient;
        DrawDropButton(hdc, &r, m_bPressedLook, !bEnabled);
        char szText[31] = "";
        GetWindowTextA(hWnd, szText, sizeof szText);
        if (!m_font.Get()) SetFont("MS Sans Serif", 14, 400);
        HGDIOBJ hOldFont = SelectObject(hdc, m_font.Get());
        int nOldMode = SetBkMode(hdc, TRANSPARENT);
        COLORREF clrOld = SetTextColor(hdc, bEnabled ? RGB(0, 0, 0) : kGreyText);
        RECT rcText = {2, r.top, r.right - 16, r.bottom};
        ExtTextOutA(hdc, 4, 4, ETO_CLIPPED, &rcText, szText, static_cast<UINT>(strlen(szText)), nullptr);
        SetTextColor(hdc, clrOld);
        SetBkMode(hdc, nOldMode);
        SelectObject(hdc, hOldFont);
        // The pressed look is used up by one paint; 50 ms later CheckHover finds out whether the
        // pointer is still over the button.
        if (m_bPressedLook) {
            m_bPressedLook = 0;
            m_uHoverTimer = SetTimer(hWnd, 1, 50, nullptr);
        }
    }
    SelectObject(hdc, hOldBrush);
    // Released only once the old brush is back in the DC, since a selected brush must not be
    // deleted.
    ReleaseGdiObject(hBrush);
}

void CColorComboCtrl::CheckHover(HWND hWnd) {
    KillTimer(hWnd, m_uHoverTimer);
    m_uHoverTimer = 0;
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hWnd, &pt);
    RECT rc;
    GetClientRect(hWnd, &rc);
    RECT rcDrop = {rc.right - 16, rc.top + 2, rc.right, rc.bottom - 2};
    BYTE bInside = PtInRect(&rcDrop, pt) ? 1 : 0;
    // Unless a mouse message came in between, the flag is still 0 from the last paint. A pointer
    // over the button then sets it and repaints, which starts the next timer; with the pointer
    // elsewhere both are 0 and the polling ends.
    if (bInside != m_bPressedLook) {
        m_bPressedLook = bInside;
        InvalidateRect(hWnd, nullptr, TRUE);
    }
}

void CColorComboCtrl::Commit(HWND hWnd) {
    char szText[127] = "";
    GetWindowTextA(hWnd, szText, sizeof szText);
    LRESULT i = SendMessageA(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szText));
    if (i == CB_ERR) {
        // A full list gives up its entry at index 0 before the new one is added, so this method
        // does not grow it past kHistoryMax.
        if (SendMessageA(hWnd, CB_GETCOUNT, 0, 0) >= kHistoryMax) SendMessageA(hWnd, CB_DELETESTRING, 0, 0);
        i = AddUnique(szText);
    } else {
        // A listed text that differs only in letter case is replaced by the text as typed.
        LRESULT n = SendMessageA(hWnd, CB_GETLBTEXTLEN, i, 0);
        char* pszEntry = static_cast<char*>(calloc(n > 0 ? n + 1 : 1, 1));
        if (pszEntry && n > 0) SendMessageA(hWnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(pszEntry));
        // The search above ignores case and strcmp does not: with "abc" listed and "ABC" typed,
        // the old entry goes and the new one is added, possibly at another index, which i then
        // holds.
        if (pszEntry && strcmp(pszEntry, szText) != 0) {
            SendMessageA(hWnd, CB_DELETESTRING, i, 0);
            i = AddUnique(szText);
        }
        free(pszEntry);
    }
    SendMessageA(hWnd, CB_SETCURSEL, i, 0);
    // CB_SETCURSEL sends no notification, so the parent is told by hand.
    SendMessageA(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(m_nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hWnd));
    SendMessageA(hWnd, CB_SHOWDROPDOWN, FALSE, 0);
}

// ---- CColorEditCtrl ----

CColorEditCtrl::CColorEditCtrl()
    : m_hNormalBrush(GetCachedSolidBrush(kWhite)), m_hGreyBrush(GetCachedSolidBrush(kGreyFace)) {}

// The brushes are held for the object's whole life because OnMessage hands them to the system,
// which paints with them after it has returned.
CColorEditCtrl::~CColorEditCtrl() {
    if (m_hNormalBrush) ReleaseGdiObject(m_hNormalBrush);
    if (m_hGreyBrush) ReleaseGdiObject(m_hGreyBrush);
    m_hNormalBrush = m_hGreyBrush = nullptr;
    m_font.Release();
    if (m_bSubclassed) Detach();
}

void CColorEditCtrl::SetState(COLORREF clrText) {
    m_clrText = clrText;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CColorEditCtrl::SetFont(const char* pszFace, int nHeight, int nWeight) {
    HFONT hFont = TakeFont(&m_font, pszFace, nHeight, nWeight);
    if (hFont && m_hWnd) SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
}

void CColorEditCtrl::Entered(HWND hWnd) {
    if (m_bNotify && IsWindowVisible(hWnd))
        SendMessageA(GetParent(hWnd), UM_EDITENTERED, reinterpret_cast<WPARAM>(hWnd), GetDlgCtrlID(hWnd));
}

// True when the character may reach the edit.
bool CColorEditCtrl::FilterChar(HWND hWnd, UINT ch) {
    if (ch == VK_TAB || ch == VK_RETURN) return false;
    DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
    if (!(dwStyle & (CES_DECIMAL | CES_NUMERIC))) return true;
    bool bDigit = ch >= '0' && ch <= '9';
    if (bDigit || ch == VK_BACK) return true;
    if (ch != '.' && ch != '-' && ch != ' ' && ch != '/') return false;
    char szText[256] = "";
    GetWindowTextA(hWnd, szText, sizeof szText);
    DWORD s = 0, e = 0;
    SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    int nStart = static_cast<int>(s), nEnd = static_cast<int>(e);
    if (ch == '-') {
        if (dwStyle & CES_NOMINUS) return false;
        // A minus goes only at the front. If there is one already, as in "-12", another is
        // accepted only with the selection covering it, 0 to 1 or longer, since typing then
        // replaces it.
        if (!strchr(szText, '-')) return nStart <= 0;
        return nStart <= 0 && nEnd >= 1;
    }
    if (ch == '.' && !(dwStyle & CES_DECIMAL)) return false;
    // Space and slash need both style bits together; either bit alone refuses them.
    if ((ch == ' ' || ch == '/') && (dwStyle & (CES_DECIMAL | CES_NUMERIC)) != (CES_DECIMAL | CES_NUMERIC)) return false;
    // One of each: a second passes only over the existing one, selected.
    const char* p = strchr(szText, static_cast<int>(ch));
    if (!p) return true;
    int nAt = static_cast<int>(p - szText);
    // In "1.25" the point is at 1: selecting 1 to 2 lets a new point through, a bare caret at 2
    // does not.
    return nAt >= nStart && nAt <= nEnd - 1;
}

bool CColorEditCtrl::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    // Colour messages reflected by the parent, moved up by 0x2000; the answer is the background
    // brush.
    if (uMsg >= 0x2130 && uMsg <= 0x213F) {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        bool bEnabled = IsWindowEnabled(hWnd) != 0;
        SetTextColor(hdc, bEnabled ? m_clrText : kGreyText);
        SetBkColor(hdc, bEnabled ? m_clrBack : kGreyFace);
        *pResult = reinterpret_cast<LRESULT>(bEnabled ? m_hNormalBrush : m_hGreyBrush);
        return true;
    }
    switch (uMsg) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_TAB) {
            // The parent hears of the entered value before the posted Tab moves the focus.
            Entered(hWnd);
            if (wParam == VK_TAB) PostMessageA(GetParent(hWnd), UM_DRAWTABFOCUS, ShiftDown() ? 1 : 0, 0);
            *pResult = 0;
            return true;
        }
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
        return true;
    case WM_CHAR:
        *pResult = FilterChar(hWnd, static_cast<UINT>(wParam)) ? CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam) : 0;
        return true;
    case WM_LBUTTONDOWN:
        InvalidateRect(hWnd, nullptr, FALSE);
        SendMessageA(GetParent(hWnd), UM_EDITCLICKED, reinterpret_cast<WPARAM>(hWnd), GetDlgCtrlID(hWnd));
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
        return true;
    case WM_GETDLGCODE: {
        // In a dialog the dialog manager takes Enter and Tab before WM_KEYDOWN: a change in
        // their pressed state seen here counts as the key.
        bool bEnter = (GetKeyState(VK_RETURN) & 0x8000) != 0;
        bool bTab = (GetKeyState(VK_TAB) & 0x8000) != 0;
        // Enter held through several of these queries counts once: the first sees it down where it
        // was up, the next sees no change. Both states are stored even when m_bNotify is off.
        if (m_bNotify && (bEnter || bTab) && (bEnter != m_bEnterWasDown || bTab != m_bTabWasDown)) Entered(hWnd);
        m_bEnterWasDown = bEnter;
        m_bTabWasDown = bTab;
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, 0, 0);
        return true;
    }
    case WM_KILLFOCUS:
        SendMessageA(GetParent(hWnd), UM_EDITKILLFOCUS, reinterpret_cast<WPARAM>(hWnd), GetDlgCtrlID(hWnd));
        *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
        return true;
    default:
        return false;
    }
}

// ---- CPaintedCtrl ----

bool CPaintedCtrl::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    int y = GET_Y_LPARAM(lParam);
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        // Row 10 is the last of the upper half, and a press sets exactly one of the two flags.
        m_bUpPressed = y <= 10 ? 1 : 0;
        m_bDownPressed = y <= 10 ? 0 : 1;
        break;
    case WM_MOUSEMOVE:
        // A pressed half stays pressed while the pointer moves to the other half.
        if (wParam & MK_LBUTTON) {
            if (y <= 10 && !m_bDownPressed) {
                m_bUpPressed = 1;
                m_bDownPressed = 0;
            } else if (!m_bUpPressed) {
                m_bDownPressed = 1;
            }
        }
        break;
    case WM_LBUTTONUP:
        m_bUpPressed = m_bDownPressed = 0;
        InvalidateRect(hWnd, nullptr, TRUE);
        break;
    case WM_PAINT: {
        PaintScope paint(hWnd, reinterpret_cast<HDC>(wParam));
        HDC hdc = paint.Dc();
        RECT rc;
        GetClientRect(hWnd, &rc);
        DrawSpinButtons(hdc, &rc, m_bUpPressed, m_bDownPressed, !IsWindowEnabled(hWnd));
        // These fixed lines frame a control 16 pixels wide and 21 high. A COLORREF reads 0xBBGGRR,
        // so 0xC8D0D4 is red 0xD4, green 0xD0 and blue 0xC8.
        DrawItemLine(hdc, 0, 0, 15, 0, 0x808080);
        DrawItemLine(hdc, 0, 1, 14, 1, 0x404040);
        DrawItemLine(hdc, 0, 19, 15, 19, 0xC8D0D4);
        DrawItemLine(hdc, 14, 1, 14, 19, 0xC8D0D4);
        DrawItemLine(hdc, 0, 20, 15, 20, kWhite);
        DrawItemLine(hdc, 15, 0, 15, 21, kWhite);
        m_bUpPressed = m_bDownPressed = 0;
        *pResult = 0;
        return true;
    }
    default:
        return false;
    }
    *pResult = CallWindowProcA(m_pfnPrev, hWnd, uMsg, wParam, lParam);
    return true;
}

void DrawSpinButtons(HDC hdc, const RECT* prcArea, BOOL bUpPressed, BOOL bDownPressed, BOOL bDisabled) {
    if (!hdc || !prcArea) return;
    int w = prcArea->right - prcArea->left, h = prcArea->bottom - prcArea->top;
    // B - T is always odd, so m is the exact middle row. An area of 16 by 21 gives L 1, T 2, R 14,
    // B 19 and m 10: rows 2 to 18, with eight on each side of row 10.
    int L = w - 15, T = 2, R = w - 2, B = ((h - 2) & ~1) + 1;
    int m = T + (B - T) / 2;
    HBRUSH hBrush = GetCachedSolidBrush(bDisabled ? 0xE6E6E6 : kWhite);
    RECT rcFace = {L, T, R, B};
    FillRect(hdc, &rcFace, hBrush);
    ReleaseGdiObject(hBrush);

    HPEN hPen = GetCachedPen(PS_SOLID, 1, bDisabled ? 0xDADADA : 0xBEBEBE);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    // Polyline does not draw its last point, so the top left corner stays open like the three
    // corners the outline cuts across.
    POINT aOutline[8] = {{L + 1, T}, {R - 2, T}, {R - 1, T + 1}, {R - 1, B - 2},
                         {R - 2, B - 1}, {L + 1, B - 1}, {L, B - 2}, {L, T}};
    Polyline(hdc, aOutline, 8);
    // Taller areas get a thicker divider: lines one row either side of m from height 18, a second
    // pair from height 20. Row m itself keeps the face colour.
    if (h > 17) {
        DrawLine(hdc, L + 2, m - 1, R - 2, m - 1);
        DrawLine(hdc, L + 2, m + 1, R - 2, m + 1);
    }
    if (h > 19) {
        DrawLine(hdc, L + 2, m - 2, R - 2, m - 2);
        DrawLine(hdc, L + 2, m + 2, R - 2, m + 2);
    }
    HPEN hArrowPen = GetCachedPen(PS_SOLID, 1, bDisabled ? 0xB4B4B4 : RGB(0, 0, 0));
    SelectObject(hdc, hArrowPen);
    // Puts the arrow bases just outside the divider lines: at height 21 the lines end at m - 2 and
    // the up arrow's base is m - 3.
    int nOffset = h <= 17 ? 1 : h <= 19 ? 2 : 3;
    for (int nArrow = 0; nArrow < 2; ++nArrow) {
        bool bUp = nArrow == 0;
        int nShift = (bUp ? bUpPressed : bDownPressed) ? 1 : 0;
        int x = L + 6 + nShift;
        int yBase = (bUp ? m - nOffset : m + nOffset) + nShift;
        // Each arrow is four rows of 7, 5, 3 and 1 pixels from base to tip; the + 1 is there
        // because the end point is not drawn. Unpressed and with m 10, the up arrow covers rows 7
        // to 4 and the down arrow 13 to 16.
        for (int nRow = 0; nRow < 4; ++nRow) {
            int nHalf = 3 - nRow;
            int y = bUp ? yBase - nRow : yBase + nRow;
            DrawLine(hdc, x - nHalf, y, x + nHalf + 1, y);
        }
    }
    // hOldPen comes from the first SelectObject; putting it back takes the arrow pen out of the DC
    // before both pens are released.
    SelectObject(hdc, hOldPen);
    ReleaseGdiObject(hArrowPen);
    ReleaseGdiObject(hPen);
}
