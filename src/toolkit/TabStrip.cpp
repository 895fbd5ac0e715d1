// The painted tab strip. Every coordinate below is the one the strip has always drawn with:
// owners that lay their windows against the strip rely on the tab shapes.
#include "toolkit/TabStrip.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "toolkit/GdiCache.h"

namespace {

const int kTextBuf = 512;

void Line(HDC hdc, int x1, int y1, int x2, int y2) {
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
}

// The stock DC pen in a colour; the previous pen and pen colour come back with Restore.
struct DcPen {
    HDC hdc;
    HGDIOBJ hOld;
    COLORREF crOld;
    // The pen colour is a setting of the device context, not of the pen, so both are saved and put
    // back. The stock pen needs no deleting.
    explicit DcPen(HDC h) : hdc(h) {
        hOld = SelectObject(hdc, GetStockObject(DC_PEN));
        crOld = GetDCPenColor(hdc);
    }
    void Color(COLORREF c) { SetDCPenColor(hdc, c); }
    ~DcPen() {
        SetDCPenColor(hdc, crOld);
        SelectObject(hdc, hOld);
    }
};

COLORREF Blend(COLORREF outer, COLORREF inner, int i, int h) {
    // Guards the divisions. i = 0 gives outer and i = h gives inner; from 200 to 100 with i = 5
    // and h = 20 a channel is 200 - 500 / 20 = 175.
    if (h <= 0) return outer;
    int r = GetRValue(outer) + i * (GetRValue(inner) - GetRValue(outer)) / h;
    int g = GetGValue(outer) + i * (GetGValue(inner) - GetGValue(outer)) / h;
    int b = GetBValue(outer) + i * (GetBValue(inner) - GetBValue(outer)) / h;
    return RGB(r, g, b);
}

void Trim(char* psz) {
    size_t n = strlen(psz);
    while (n && isspace(static_cast<unsigned char>(psz[n - 1]))) psz[--n] = 0;
    size_t i = 0;
    while (psz[i] && isspace(static_cast<unsigned char>(psz[i]))) ++i;
    // The ranges overlap, hence memmove; the extra 1 carries the terminator along.
    if (i) memmove(psz, psz + i, n - i + 1);
}

} // namespace

COLORREF ScaleColorDown(COLORREF c, double dFactor) {
    // A factor outside 0..1 is pulled to the nearer end, so the result is never lighter than c.
    // Fractions are dropped: 255 * 0.92 gives 234.
    if (dFactor < 0) dFactor = 0;
    if (dFactor > 1) dFactor = 1;
    int r = static_cast<int>(GetRValue(c) * dFactor);
    int g = static_cast<int>(GetGValue(c) * dFactor);
    int b = static_cast<int>(GetBValue(c) * dFactor);
    return RGB(r, g, b);
}

COLORREF ScaleColorUp(COLORREF c, double dFactor) {
    // Factors below 1 count as 1, so this never darkens; channels that grow past 255 stop there,
    // which can shift the hue of a strong colour.
    if (dFactor <= 1) dFactor = 1;
    int r = static_cast<int>(GetRValue(c) * dFactor);
    int g = static_cast<int>(GetGValue(c) * dFactor);
    int b = static_cast<int>(GetBValue(c) * dFactor);
    return RGB(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
}

// Rewrites pszText in place, so the caller must pass a writable buffer with room for the ellipsis.
// The size returned is that of the text as it ends up.
SIZE FitTextEllipsis(char* pszText, HDC hdc, int nWidth) {
    SIZE sz = {0, 0};
    int n = static_cast<int>(strlen(pszText));
    RECT rc = {0, 0, nWidth, 20};
    DrawTextA(hdc, pszText, -1, &rc, DT_MODIFYSTRING | DT_END_ELLIPSIS | DT_CALCRECT | DT_SINGLELINE);
    n = static_cast<int>(strlen(pszText));
    GetTextExtentPoint32A(hdc, pszText, n, &sz);
    if (sz.cx > nWidth && n > 0) {
        // Some systems leave the text alone under DT_CALCRECT: cut it here the same way.
        char szWork[kTextBuf + 4];
        lstrcpynA(szWork, pszText, kTextBuf);
        int k = static_cast<int>(strlen(szWork));
        while (k > 0) {
            // k drops before the first try, so "ABCDE" is tried as "ABCD...", then "ABC..." and so
            // on. At k = 0 the bare dots are accepted even if they are too wide, which ends the
            // loop.
            --k;
            char szTry[kTextBuf + 4];
            memcpy(szTry, szWork, k);
            strcpy(szTry + k, "...");
            GetTextExtentPoint32A(hdc, szTry, k + 3, &sz);
            if (sz.cx <= nWidth || k == 0) {
                strcpy(pszText, szTry);
                break;
            }
        }
    }
    return sz;
}

// ---- CTabStrip ----

CTabStrip::CTabStrip() : CSubclassCtrl(nullptr) {}

CTabStrip::~CTabStrip() {
    if (m_hBackground) DeleteObject(m_hBackground);
    // Cleared before Detach, so an erase message arriving meanwhile finds no brush instead of a
    // deleted one.
    m_hBackground = nullptr;
    if (m_bSubclassed) Detach();
}

// The strip owns the brush it is given: it deletes it on replacement and in the destructor, so the
// caller must not. Setting the same handle again keeps it, and null returns the erasing to the
// control.
void CTabStrip::SetBackgroundBrush(HBRUSH h) {
    if (m_hBackground && m_hBackground != h) DeleteObject(m_hBackground);
    m_hBackground = h;
}

int CTabStrip::SetColors(int nStyle, COLORREF face, COLORREF text, COLORREF selText, COLORREF fill, COLORREF selFill,
                         COLORREF gradient, COLORREF selGradient, COLORREF highlight, COLORREF shadow,
                         COLORREF darkShadow, int nBorder) {
    // All bits set cannot come from RGB, whose top byte is 0, so it is free to mean "not given".
    const COLORREF kDefault = static_cast<COLORREF>(-1);
    // In this order: a given fill changes the default gradient, a given gradient the default
    // selected gradient.
    m_crFace = face == kDefault ? GetSysColor(COLOR_BTNFACE) : face;
    m_crFill = fill == kDefault ? m_crFace : fill;
    m_crSelFill = selFill == kDefault ? m_crFace : selFill;
    // With a face channel of 240 and nothing else given, the fill is 240, the gradient 220 and the
    // selected gradient 484 cut to 255.
    m_crGradient = gradient == kDefault ? ScaleColorDown(m_crFill, 0.92) : gradient;
    m_crSelGradient = selGradient == kDefault ? ScaleColorUp(m_crGradient, 2.2) : selGradient;
    m_crText = text == kDefault ? GetSysColor(COLOR_WINDOWTEXT) : text;
    m_crSelText = selText == kDefault ? m_crText : selText;
    m_crHighlight = highlight == kDefault ? GetSysColor(COLOR_BTNHIGHLIGHT) : highlight;
    m_crShadow = shadow == kDefault ? GetSysColor(COLOR_BTNSHADOW) : shadow;
    m_crDarkShadow = darkShadow == kDefault ? GetSysColor(COLOR_3DDKSHADOW) : darkShadow;
    m_nBorder = nBorder;
    return SetStyleFlags(nStyle);
}

int CTabStrip::SetStyleFlags(int nFlags) {
    // The flags are kept even without a window, and OnAttach applies them once there is one. The
    // answer 0 therefore means "stored, not yet applied".
    m_nStyle = nFlags;
    if (!m_hWnd) return 0;
    LONG lOld = GetWindowLongA(m_hWnd, GWL_STYLE);
    // Flags of 0 take the owner-draw style away again, matching OnMessage, which then leaves
    // painting to the control.
    LONG lNew = nFlags ? (lOld | TCS_OWNERDRAWFIXED) : (lOld & ~TCS_OWNERDRAWFIXED);
    if (lNew != lOld) SetWindowLongA(m_hWnd, GWL_STYLE, lNew);
    return 1;
}

void CTabStrip::OnAttach() { SetStyleFlags(m_nStyle); }

void CBottomTabStrip::OnAttach() {
    CTabStrip::OnAttach();
    // The style is read after the base call, which may have just changed it; an earlier copy would
    // undo that change when written back.
    LONG l = GetWindowLongA(m_hWnd, GWL_STYLE);
    if (!(l & TCS_BOTTOM)) SetWindowLongA(m_hWnd, GWL_STYLE, l | TCS_BOTTOM);
}

COLORREF CTabStrip::GetFillColor(bool bSelected, bool bOuter) const {
    bool bOwnSelected = bSelected && (m_nStyle & TSS_SELECTED_COLORS);
    // Without TSS_GRADIENT the outer colour equals the inner one, so the row-by-row blend in the
    // DrawItem methods comes out flat.
    if ((m_nStyle & TSS_GRADIENT) && bOuter) return bOwnSelected ? m_crSelGradient : m_crGradient;
    return bOwnSelected ? m_crSelFill : m_crFill;
}

COLORREF CTabStrip::GetTextColor(bool bSelected) const {
    return bSelected && (m_nStyle & TSS_SELECTED_COLORS) ? m_crSelText : m_crText;
}

// c1 colours the left and top, c2 the outermost right and bottom, and c3 a second line just inside
// c2. Sides missing from m_nBorder are left out.
void CTabStrip::DrawBorder(HDC hdc, int x, int y, int w, int h, COLORREF c1, COLORREF c2, COLORREF c3) {
    const COLORREF kDefault = static_cast<COLORREF>(-1);
    if (c1 == kDefault) c1 = m_crHighlight;
    if (c2 == kDefault) c2 = m_crDarkShadow;
    if (c3 == kDefault) c3 = m_crShadow;
    DcPen pen(hdc);
    bool bLeft = m_nBorder & TSB_LEFT, bTop = m_nBorder & TSB_TOP;
    bool bRight = m_nBorder & TSB_RIGHT, bBottom = m_nBorder & TSB_BOTTOM;
    pen.Color(c1);
    if (bLeft) Line(hdc, x, y, x, y + h);
    if (bTop) Line(hdc, x, y, x + w, y);
    pen.Color(c2);
    if (bRight) Line(hdc, x + w - 1, y, x + w - 1, y + h);
    if (bBottom) Line(hdc, x, y + h - 1, x + w, y + h - 1);
    pen.Color(c3);
    // The inner line gives way at the corners where a neighbouring side is drawn. With x = 0 and w
    // = 100 the outer line is in column 99 and this one in 98, starting a row lower if there is a
    // top line.
    if (bRight) Line(hdc, x + w - 2, y + (bTop ? 1 : 0), x + w - 2, y + h - (bBottom ? 1 : 0));
    if (bBottom) Line(hdc, x + (bLeft ? 1 : 0), y + h - 2, x + w - (bRight ? 1 : 0), y + h - 2);
}

void CTabStrip::DrawBorderRect(HDC hdc, const RECT* prc, COLORREF c1, COLORREF c2, COLORREF c3) {
    DrawBorder(hdc, prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, c1, c2, c3);
}

// Gives the labels uniform padding: three spaces before the first, one before the others and one
// after each, so "News" becomes "   News " on tab 0. Trimming first keeps the padding from growing
// with each call.
void CTabStrip::RepadAll() {
    if (!m_hWnd) return;
    int n = GetItemCount();
    for (int i = 0; i < n; ++i) {
        char sz[kTextBuf] = "";
        GetItemText(i, sz, sizeof sz);
        Trim(sz);
        char szPadded[kTextBuf];
        snprintf(szPadded, sizeof szPadded, "%*s%s%*s", i == 0 ? 3 : 1, "", sz, 1, "");
        TCITEMA it = {};
        it.mask = TCIF_TEXT;
        it.pszText = szPadded;
        // Sent directly instead of through SetItem, which would invalidate the strip for each tab;
        // InsertItem invalidates once afterwards.
        SendMessageA(m_hWnd, TCM_SETITEMA, i, reinterpret_cast<LPARAM>(&it));
    }
}

int CTabStrip::SendItem(UINT uMsg, int nIndex, UINT uMask, const char* pszText, DWORD dwState, DWORD dwStateMask,
                        int nImage, LPARAM lData, int nCapacity) {
    // The item structure wants a writable pointer, so the text is copied here and cut to 511
    // characters. uMask decides which of the filled fields the control looks at.
    char sz[kTextBuf] = "";
    if (pszText) lstrcpynA(sz, pszText, sizeof sz);
    TCITEMA it = {};
    it.mask = uMask;
    it.pszText = sz;
    it.cchTextMax = nCapacity;
    it.dwState = dwState;
    it.dwStateMask = dwStateMask;
    it.iImage = nImage;
    it.lParam = lData;
    return static_cast<int>(SendMessageA(m_hWnd, uMsg, nIndex, reinterpret_cast<LPARAM>(&it)));
}

int CTabStrip::InsertItem(UINT uMask, int nIndex, const char* pszText, int nImage, LPARAM lData, int nCapacity) {
    if (!m_hWnd) return -1;
    int n = SendItem(TCM_INSERTITEMA, nIndex, uMask, pszText, 0, 0, nImage, lData, nCapacity);
    // Pads all tabs, not just the new one: inserting at 0 pushes the former first tab, with its
    // three leading spaces, to second place.
    RepadAll();
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return n;
}

int CTabStrip::SetItem(int nIndex, UINT uMask, const char* pszText, DWORD dwState, DWORD dwStateMask, int nImage,
                       LPARAM lData, int nCapacity) {
    if (!m_hWnd) return 0;
    // The text goes in as given, without padding; the next InsertItem brings it in line with the
    // others.
    int n = SendItem(TCM_SETITEMA, nIndex, uMask, pszText, dwState, dwStateMask, nImage, lData, nCapacity);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return n;
}

int CTabStrip::DeleteItem(int nIndex) {
    if (!m_hWnd) return 0;
    int n = static_cast<int>(SendMessageA(m_hWnd, TCM_DELETEITEM, nIndex, 0));
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return n;
}

LPARAM CTabStrip::GetItemData(int nIndex) {
    if (!m_hWnd) return 0;
    TCITEMA it = {};
    it.mask = TCIF_PARAM;
    // A failed query answers 0 as well, so a caller storing 0 as item data cannot tell the two
    // apart.
    if (!SendMessageA(m_hWnd, TCM_GETITEMA, nIndex, reinterpret_cast<LPARAM>(&it))) return 0;
    return it.lParam;
}

void CTabStrip::GetItemText(int nIndex, char* pszOut, int cchOut) {
    if (cchOut <= 0) return;
    // Emptied first, so the caller gets a terminated string even when there is no window or no
    // such item. Text of padded tabs comes back with its spaces.
    pszOut[0] = 0;
    if (!m_hWnd) return;
    char sz[kTextBuf] = "";
    TCITEMA it = {};
    it.mask = TCIF_TEXT;
    it.pszText = sz;
    it.cchTextMax = kTextBuf - 1;
    if (SendMessageA(m_hWnd, TCM_GETITEMA, nIndex, reinterpret_cast<LPARAM>(&it))) {
        sz[kTextBuf - 1] = 0;
        // Some controls answer with their own text buffer instead of copying.
        lstrcpynA(pszOut, it.pszText ? it.pszText : sz, cchOut);
    }
}

BOOL CTabStrip::GetItemRect(int nIndex, RECT* prc) {
    return m_hWnd ? static_cast<BOOL>(SendMessageA(m_hWnd, TCM_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(prc))) : FALSE;
}

int CTabStrip::GetItemCount() { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, TCM_GETITEMCOUNT, 0, 0)) : 0; }
// No window answers -1, the same as a strip without a selection, so callers need a single test.
int CTabStrip::GetCurSel() { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, TCM_GETCURSEL, 0, 0)) : -1; }
int CTabStrip::SetCurSel(int nIndex) {
    return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, TCM_SETCURSEL, nIndex, 0)) : -1;
}
int CTabStrip::HitTest(TCHITTESTINFO* pInfo) {
    return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pInfo))) : -1;
}
void CTabStrip::SetItemSize(int cx, int cy) {
    if (m_hWnd) SendMessageA(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(cx, cy));
}
void CTabStrip::SetFont(HFONT hFont, BOOL bRedraw) {
    if (m_hWnd) SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), LOWORD(bRedraw));
}

// The base class draws nothing through these three hooks; the bottom and top strips below supply
// the drawing that PaintTo asks for.
void CTabStrip::DrawPanel(const DRAWITEMSTRUCT*, const RECT*) {}
void CTabStrip::DrawItem(const DRAWITEMSTRUCT*) {}
void CTabStrip::DrawItemFrame(const DRAWITEMSTRUCT*) {}

// The order makes the overlaps right: first the panel, then the unselected tabs from right to
// left, each able to cover its right neighbour's edge, and last the selected tab, whose enlarged
// shape must lie on top.
void CTabStrip::PaintTo(HDC hdc) {
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    // A context from BeginPaint does not carry the control's font, and the text would otherwise be
    // measured and drawn in the default one.
    HGDIOBJ hOldFont = hFont ? SelectObject(hdc, hFont) : nullptr;
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_TAB;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = m_hWnd;
    dis.hDC = hdc;
    RECT rcPanel;
    GetClientRect(m_hWnd, &rcPanel);
    // Turns the client rectangle into the display area next to the tabs, which is then widened by
    // 4 on each side to give the panel's border.
    SendMessageA(m_hWnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rcPanel));
    InflateRect(&rcPanel, 4, 4);
    DrawPanel(&dis, &rcPanel);
    int nSel = GetCurSel();
    int n = GetItemCount();
    for (int i = n - 1; i >= 0; --i) {
        if (i == nSel) continue;
        dis.itemID = static_cast<UINT>(i);
        GetItemRect(i, &dis.rcItem);
        // From here on right names the last column inside the tab instead of the one after it, as
        // the frames draw their dark line in column right itself.
        --dis.rcItem.right;
        // With nothing selected the first tab carries the focus mark; the focus handler likewise
        // falls back to tab 0 when there is no focus item.
        dis.itemState = (i == 0 && m_nHasFocus && nSel < 0) ? ODS_FOCUS : 0;
        DrawItem(&dis);
        DrawItemFrame(&dis);
    }
    // The upper bound also covers a selection index that no longer fits the item count.
    if (nSel >= 0 && nSel < n) {
        dis.itemID = static_cast<UINT>(nSel);
        GetItemRect(nSel, &dis.rcItem);
        --dis.rcItem.right;
        dis.itemState = ODS_SELECTED | (m_nHasFocus ? ODS_FOCUS : 0);
        DrawItem(&dis);
        DrawItemFrame(&dis);
    }
    if (hOldFont) SelectObject(hdc, hOldFont);
}

// True means the message is finished and *pResult holds its answer; false leaves the message to
// the default handling.
bool CTabStrip::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM, LRESULT* pResult, LPARAM) {
    switch (uMsg) {
    case WM_PAINT: {
        // With style flags 0 the standard control paints itself.
        if (!m_nStyle) return false;
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        HDC hdc = BeginPaint(hWnd, &ps);
        PaintTo(hdc);
        EndPaint(hWnd, &ps);
        *pResult = 0;
        return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        m_nHasFocus = uMsg == WM_SETFOCUS ? 1 : 0;
        int nFocus = static_cast<int>(SendMessageA(hWnd, TCM_GETCURFOCUS, 0, 0));
        RECT rc;
        // Repainting the tab that has the focus is enough, since the flag changes nothing but the
        // focus rectangle.
        if (GetItemRect(nFocus < 0 ? 0 : nFocus, &rc)) InvalidateRect(hWnd, &rc, TRUE);
        *pResult = 0;
        return true;
    }
    case WM_ERASEBKGND: {
        if (!m_hBackground) return false;
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, m_hBackground);
        *pResult = 1;
        return true;
    }
    default: return false;
    }
}

// A tab's text (and image) drawn into r: the image at the top left, the text fitted with an
// ellipsis and centred. The bottom strip then shrinks the rectangle by 1 and moves the text by
// its offset; the top strip draws in its own text colour (bApplyColour).
void CTabStrip::DrawItemText(HDC hdc, RECT r, int nItem, const TabTextLayout& lay) {
    // The four spare characters are for FitTextEllipsis: DrawText with DT_MODIFYSTRING may
    // lengthen the string by up to four.
    char sz[kTextBuf + 4] = "";
    TCITEMA it = {};
    it.mask = TCIF_TEXT | TCIF_IMAGE;
    it.pszText = sz;
    it.cchTextMax = kTextBuf - 1;
    SendMessageA(m_hWnd, TCM_GETITEMA, nItem, reinterpret_cast<LPARAM>(&it));
    // The control may answer with a pointer to its own buffer; the text is copied because the
    // fitting below modifies it.
    if (it.pszText && it.pszText != sz) lstrcpynA(sz, it.pszText, kTextBuf);
    sz[kTextBuf - 1] = 0;
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    HIMAGELIST hImages = reinterpret_cast<HIMAGELIST>(SendMessageA(m_hWnd, TCM_GETIMAGELIST, 0, 0));
    if (hImages && it.iImage >= 0) {
        ImageList_Draw(hImages, it.iImage, hdc, r.left, r.top, ILD_TRANSPARENT);
        // The image's room comes off the left edge before fitting, so the text is centred in what
        // remains.
        r.left += 19;
    }
    r.right -= 3;
    FitTextEllipsis(sz, hdc, r.right - r.left);
    InflateRect(&r, -lay.nShrink, -lay.nShrink);
    r.top += lay.nTopAdjust;
    if (lay.bFocus) {
        // rcFocus holds offsets that are added to the edges, not a rectangle: {8, -1, -1, -2}
        // moves the left edge 8 in, the top 1 up, the right 1 in and the bottom 2 up.
        RECT rf = {r.left + lay.rcFocus.left, r.top + lay.rcFocus.top, r.right + lay.rcFocus.right,
                   r.bottom + lay.rcFocus.bottom};
        DrawFocusRect(hdc, &rf);
    }
    COLORREF crOld = lay.bApplyColour ? SetTextColor(hdc, lay.crText) : 0;
    // There is no vertical centring, so r.top alone sets the height of the text and nTopAdjust
    // moves it directly. DT_NOPREFIX shows an ampersand as it stands.
    DrawTextA(hdc, sz, -1, &r, DT_CENTER | DT_NOPREFIX);
    if (lay.bApplyColour) SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
}

// ---- CBottomTabStrip ----

void BottomTabInsets(int nItem, bool bSelected, int h, int* pnLeft, int* pnRight) {
    // Insets at the tab's bottom, its narrow end. For h = 22 the first tab starts 11 in, selected
    // or not; the others start 5 in when selected and 6 when not.
    if (nItem == 0) *pnLeft = bSelected ? h / 2 : (h + 1) / 2;
    else *pnLeft = bSelected ? (h + 1) / 4 : (h + 2) / 4;
    *pnRight = bSelected ? (h + 1) / 4 : (h + 2) / 4;
}

void CBottomTabStrip::DrawPanel(const DRAWITEMSTRUCT* pItem, const RECT* prcPanel) {
    RECT r = *prcPanel;
    // The border stops 2 pixels short on the side of the tabs; the top strip does the same at its
    // upper edge.
    r.bottom -= 2;
    DrawBorderRect(pItem->hDC, &r);
}

void CBottomTabStrip::DrawItem(const DRAWITEMSTRUCT* pItem) {
    HDC hdc = pItem->hDC;
    bool bSel = (pItem->itemState & ODS_SELECTED) != 0;
    int nItem = static_cast<int>(pItem->itemID);
    RECT r = pItem->rcItem;
    r.left -= 1;
    // The selected tab is enlarged and, being painted last, covers part of its neighbours.
    if (bSel) {
        r.top -= 2;
        r.right += 1;
        r.bottom += 2;
    } else {
        r.bottom += 1;
    }
    COLORREF outer = GetFillColor(bSel, true), inner = GetFillColor(bSel, false);
    int h = r.bottom - r.top;
    int nLeft, nRight;
    BottomTabInsets(nItem, bSel, h, &nLeft, &nRight);
    {
        DcPen pen(hdc);
        for (int i = 2; i <= h; ++i) {
            // The sides slant by one pixel every two rows: on even rows when selected, on odd ones
            // otherwise. For h = 22 a selected later tab goes from inset 5 to -6, so its top
            // reaches beyond its own rectangle on both sides.
            if ((i % 2 == 1) != bSel) {
                --nLeft;
                --nRight;
            }
            // i counts up from the bottom, so the outer colour lies at the tab's free edge and the
            // inner colour is reached next to the panel.
            pen.Color(Blend(outer, inner, i, h));
            Line(hdc, r.left + nLeft, r.bottom - i, r.right - nRight, r.bottom - i);
        }
    }
    // The unselected tabs show their text in the normal weight of the strip's font.
    HFONT hLight = nullptr;
    HGDIOBJ hOld = nullptr;
    if (!bSel) {
        LOGFONTA lf;
        HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
        if (hFont && GetObjectA(hFont, sizeof lf, &lf)) {
            lf.lfWeight = FW_NORMAL;
            hLight = GetCachedFont(&lf);
            if (hLight) hOld = SelectObject(hdc, hLight);
        }
    }
    RECT rt = r;
    rt.left += 3;
    rt.top += bSel ? 5 : 1;
    bool bFocus = (pItem->itemState & ODS_FOCUS) != 0;
    // The bottom strip draws in the DC's current text colour.
    TabTextLayout lay;
    lay.nShrink = 1;
    // Together with the different top offsets this sets a selected tab's text one pixel lower than
    // the others: 2 + m_nTextOffset below the item's top against 1 + m_nTextOffset.
    lay.nTopAdjust = m_nTextOffset - (bSel ? 2 : 1);
    lay.bFocus = bFocus;
    lay.rcFocus = RECT{nItem == 0 ? 8 : 4, -1, -1, -2};
    DrawItemText(hdc, rt, nItem, lay);
    // The cached font must leave the context before it is released.
    if (hOld) SelectObject(hdc, hOld);
    if (hLight) ReleaseGdiObject(hLight);
}

void CBottomTabStrip::DrawItemFrame(const DRAWITEMSTRUCT* pItem) {
    HDC hdc = pItem->hDC;
    bool bSel = (pItem->itemState & ODS_SELECTED) != 0;
    int nItem = static_cast<int>(pItem->itemID);
    RECT r = pItem->rcItem;
    r.top -= 1;
    r.left -= 1;
    if (bSel) {
        r.top -= 2;
        r.left -= 1;
        r.right += 1;
        r.bottom += 1;
    }
    int h = r.bottom - r.top;
    // These follow the slant of the fill: for h = 22, q is 6 and half is 11, and a full side runs
    // 11 across over 22 rows.
    int q = (h + 2) / 4, half = (h + 1) / 2;
    int s = nItem == 0 ? half : q;
    int nCount = GetItemCount();
    int nCurSel = GetCurSel();
    bool bLast = nItem == nCount - 1;
    DcPen pen(hdc);
    pen.Color(m_crDarkShadow);
    MoveToEx(hdc, r.left + s + 1, r.bottom, nullptr);
    LineTo(hdc, r.right - q, r.bottom);
    // The selected tab and the last one show their whole right side. Any other stops at r.right, 2
    // * q rows up, q across over 2 * q rows being the same slant, because the next tab begins
    // there.
    if (bSel || bLast) LineTo(hdc, r.right + half - q, r.top);
    else LineTo(hdc, r.right, r.bottom - 2 * q);
    pen.Color(m_crShadow);
    MoveToEx(hdc, r.left + s, r.bottom - 1, nullptr);
    LineTo(hdc, r.right - q, r.bottom - 1);
    if (bSel || bLast) LineTo(hdc, r.right + half - q, r.top - 1);
    else LineTo(hdc, r.right, r.bottom - 2 * q - 1);
    pen.Color(m_crHighlight);
    if (nItem == 0) Line(hdc, r.left + half, r.bottom, r.left, r.top);
    else if (bSel) Line(hdc, r.left + q, r.bottom, r.left + q - half, r.top);
    // An unselected tab also draws its right neighbour's left side, as the tabs are painted from
    // right to left. It is left out when that neighbour is selected, which draws its own side
    // later.
    if (!bSel && !bLast && nItem + 1 != nCurSel) Line(hdc, r.right + q, r.bottom, r.right + q - half, r.top);
    // The tab just right of the selected one shows only the lower part of its left side, since the
    // selected tab leans over the rest.
    if (nItem != 0 && nItem == nCurSel + 1 && nCurSel >= 0) Line(hdc, r.left + q, r.bottom, r.left, r.bottom - 2 * q);
}

// ---- CTopTabStrip ----

void CTopTabStrip::DrawPanel(const DRAWITEMSTRUCT* pItem, const RECT* prcPanel) {
    RECT r = *prcPanel;
    r.top += 2;
    DrawBorderRect(pItem->hDC, &r);
}

void CTopTabStrip::DrawItem(const DRAWITEMSTRUCT* pItem) {
    HDC hdc = pItem->hDC;
    bool bSel = (pItem->itemState & ODS_SELECTED) != 0;
    int nItem = static_cast<int>(pItem->itemID);
    RECT r = pItem->rcItem;
    // The same growth is repeated in DrawItemFrame; change both together, or the outline no longer
    // fits the fill.
    if (bSel) {
        r.left -= 2;
        r.top -= 2;
        r.right += 2;
        r.bottom += 1;
    }
    COLORREF outer = GetFillColor(bSel, true), inner = GetFillColor(bSel, false);
    int h = r.bottom - r.top;
    {
        DcPen pen(hdc);
        // Row 0 is left for the frame's highlight line, and row 1 starts one pixel in to respect
        // the cut corner. The outer colour lies at the top here.
        for (int i = 1; i <= h - 1; ++i) {
            pen.Color(Blend(outer, inner, i, h));
            Line(hdc, r.left + (i == 1 ? 1 : 0), r.top + i, r.right - 1, r.top + i);
        }
    }
    RECT rt = r;
    rt.left += 3;
    rt.top += 3;
    bool bFocus = (pItem->itemState & ODS_FOCUS) != 0;
    // The top strip applies its own text colours; its focus rectangle sits on the text area.
    TabTextLayout lay;
    lay.bFocus = bFocus;
    lay.rcFocus = RECT{0, 0, 0, -2};
    lay.bApplyColour = true;
    lay.crText = GetTextColor(bSel);
    DrawItemText(hdc, rt, nItem, lay);
}

void CTopTabStrip::DrawItemFrame(const DRAWITEMSTRUCT* pItem) {
    HDC hdc = pItem->hDC;
    bool bSel = (pItem->itemState & ODS_SELECTED) != 0;
    RECT r = pItem->rcItem;
    if (bSel) {
        r.left -= 2;
        r.top -= 2;
        r.right += 2;
        r.bottom += 1;
    }
    DcPen pen(hdc);
    pen.Color(m_crHighlight);
    // One path from the top right over the cut corner and down the left side. LineTo leaves out
    // its end point, which the next segment then draws.
    MoveToEx(hdc, r.right - 2, r.top, nullptr);
    LineTo(hdc, r.left + 2, r.top);
    LineTo(hdc, r.left, r.top + 2);
    LineTo(hdc, r.left, r.bottom);
    pen.Color(m_crShadow);
    Line(hdc, r.right - 1, r.top + 2, r.right - 1, r.bottom);
    pen.Color(m_crDarkShadow);
    // The dark line starts one row above the shadow and steps outwards into column r.right, which
    // forms the cut top-right corner.
    MoveToEx(hdc, r.right - 1, r.top + 1, nullptr);
    LineTo(hdc, r.right, r.top + 2);
    LineTo(hdc, r.right, r.bottom);
}
