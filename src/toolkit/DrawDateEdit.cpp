// The drawn date field and the entry-box painters it shares with the flat combo box.
#include "toolkit/DrawDateEdit.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/GdiCache.h"

namespace {

// The DC's own pen and brush with their colours, and the pen selected before, put back when the
// painter ends: callers keep drawing with what they had.
class DcPenBrush {
public:
    explicit DcPenBrush(HDC hdc)
        : m_hdc(hdc), m_clrPen(GetDCPenColor(hdc)), m_clrBrush(GetDCBrushColor(hdc)),
          m_hOldPen(SelectObject(hdc, GetStockObject(DC_PEN))) {}
    ~DcPenBrush() {
        SetDCPenColor(m_hdc, m_clrPen);
        SetDCBrushColor(m_hdc, m_clrBrush);
        SelectObject(m_hdc, m_hOldPen);
    }
    DcPenBrush(const DcPenBrush&) = delete;
    DcPenBrush& operator=(const DcPenBrush&) = delete;

    void Poly(COLORREF clr, const POINT* pts, int n) const {
        SetDCPenColor(m_hdc, clr);
        Polyline(m_hdc, pts, n);
    }
    void Fill(COLORREF clr, int l, int t, int r, int b) const {
        RECT rc = {l, t, r, b};
        SetDCBrushColor(m_hdc, clr);
        FillRect(m_hdc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    // Both end points included: the arrow rows are symmetric about their centre.
    void Row(COLORREF clr, int x0, int x1, int y) const {
        POINT pts[2] = {{x0, y}, {x1 + 1, y}};
        Poly(clr, pts, 2);
    }

private:
    HDC m_hdc;
    COLORREF m_clrPen, m_clrBrush;
    HGDIOBJ m_hOldPen;
};

}  // namespace

// ---- Entry-box painters -------------------------------------------------------------------

void DrawSunkenEdge(HDC hdc, const RECT* prc) {
    if (!hdc || !prc) return;
    const int l = prc->left, t = prc->top, r = prc->right, b = prc->bottom;
    DcPenBrush dc(hdc);
    const POINT outerDark[] = {{l, b - 2}, {l, t}, {r - 1, t}};
    const POINT innerDark[] = {{l + 1, b - 3}, {l + 1, t + 1}, {r - 1, t + 1}};
    const POINT innerLight[] = {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}};
    const POINT outerLight[] = {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}};
    dc.Poly(0x808080, outerDark, 3);
    dc.Poly(0x404040, innerDark, 3);
    dc.Poly(0xC8D0D4, innerLight, 3);
    dc.Poly(0xFFFFFF, outerLight, 3);
}

void DrawDropButton(HDC hdc, const RECT* prcArea, BOOL bPressed, BOOL bDisabled) {
    if (!hdc || !prcArea) return;
    const int w = prcArea->right - prcArea->left, h = prcArea->bottom - prcArea->top;
    const int d = bPressed ? 1 : 0;
    const int l = w - 16 + d, t = 3 + d, r = w - 3 + d, b = h - 3 + d;
    const int y = t + (b - t) / 2, c = l + 6;
    DcPenBrush dc(hdc);

    dc.Fill(bDisabled ? 0xE6E6E6 : 0xFFFFFF, l, t, r, b);
    const POINT frame[] = {{l + 1, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
    dc.Poly(0xC8C8C8, frame, 5);
    const POINT shade[] = {{l, b - 1}, {l + 1, b - 2}, {r - 2, b - 2}, {r, b}};
    dc.Poly(0xD9D9D9, shade, 4);
    const POINT middle[] = {{l + 2, y}, {r - 2, y}};
    dc.Poly(0xD9D9D9, middle, 2);
    SetPixel(hdc, l, t, 0xD9D9D9);
    SetPixel(hdc, r - 1, t, 0xD9D9D9);
    dc.Fill(bDisabled ? 0xDADADA : 0xBEBEBE, l + 2, y + 1, r - 2, b - 2);

    const COLORREF clrArrow = bDisabled ? 0xB4B4B4 : 0x000000;
    dc.Row(clrArrow, c - 3, c + 3, y - 2);
    dc.Row(clrArrow, c - 2, c + 2, y - 1);
    dc.Row(clrArrow, c - 1, c + 1, y);
    SetPixel(hdc, c, y + 1, clrArrow);
}

// ---- The date field -----------------------------------------------------------------------

namespace {

const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Offsets of the three parts in "mm/dd/yyyy".
const int kSlash1 = 2, kSlash2 = 5, kDayPos = 3, kYearPos = 6;

bool Shift() { return GetKeyState(VK_SHIFT) < 0; }

struct Sel {
    int s, e;
};

Sel GetSel(HWND hwnd) {
    DWORD s = 0, e = 0;
    SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
}

void SetSel(HWND hwnd, int s, int e) { SendMessageA(hwnd, EM_SETSEL, s, e); }

// A part of "mm/dd/yyyy" as a whole number, read as the standard conversion reads it (invalid
// digits end the number).
int ParsePart(const char* psz, int nPos, int nLen) {
    char sz[5] = {};
    memcpy(sz, psz + nPos, nLen);
    return atoi(sz);
}

// The editor's text, at most 15 characters, zero-padded so the mask positions can be written.
struct MaskText {
    char t[16];
    explicit MaskText(HWND hwnd) {
        memset(t, 0, sizeof t);
        GetWindowTextA(hwnd, t, sizeof t);
    }
    // The slashes always come back before the text is written: the mask has no other place
    // for them and nothing typed may replace them.
    void WriteBack(HWND hwnd) {
        t[kSlash1] = '/';
        t[kSlash2] = '/';
        SetWindowTextA(hwnd, t);
    }
    void Zero(int s, int e) {
        for (int i = s; i < e && i < 15; ++i) t[i] = '0';
    }
    int Part(int nPos, int nLen) const { return ParsePart(t, nPos, nLen); }
};

// The editor and the calendar are subclassed the same way: the item in GWLP_USERDATA, the
// previous procedure kept. False (the window destroyed) when the procedure cannot be replaced.
bool Subclass(HWND hwnd, void* pItem, WNDPROC pfnNew, WNDPROC* ppfnPrev) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pItem));
    *ppfnPrev = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnNew)));
    if (*ppfnPrev) return true;
    DestroyWindow(hwnd);
    return false;
}

// Forgets the window, puts its own procedure back and destroys it: it tears itself down
// unhindered, and messages of its destruction find no item.
void Unsubclass(HWND* phwnd, WNDPROC* ppfnPrev, bool bDestroy) {
    HWND hwnd = *phwnd;
    WNDPROC pfn = *ppfnPrev;
    *phwnd = nullptr;
    *ppfnPrev = nullptr;
    if (!hwnd || !IsWindow(hwnd)) return;
    if (pfn) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfn));
    if (bDestroy) DestroyWindow(hwnd);
}

}  // namespace

int DaysInMonth(int nMonth, int nYear) {
    if (nMonth < 1 || nMonth > 12) return 31;
    if (nMonth == 2 && nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0)) return 29;
    return kDays[nMonth - 1];
}

void NormaliseDate(SYSTEMTIME* pDate) {
    if (!pDate) return;
    if (pDate->wMonth < 1) pDate->wMonth = 1;
    if (pDate->wMonth > 12) pDate->wMonth = 12;
    const int nDays = DaysInMonth(pDate->wMonth, pDate->wYear);
    if (pDate->wDay < 1) pDate->wDay = 1;
    if (pDate->wDay > nDays) pDate->wDay = static_cast<WORD>(nDays);
}

CDrawDateEdit::CDrawDateEdit()
    : m_hEditor(nullptr), m_hCalendar(nullptr), m_pfnEditorPrev(nullptr), m_pfnCalendarPrev(nullptr),
      m_hBrush(nullptr), m_date(), m_savedDate() {
    GetLocalTime(&m_date);
    FormatText();
}

CDrawDateEdit::~CDrawDateEdit() {
    CloseEditor();
    CloseCalendar();
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    m_hBrush = nullptr;
    m_font.Release();
    m_image.Free();
}

void CDrawDateEdit::InitDateEdit(HWND hHost, int nId, SYSTEMTIME* pInitial, int x, int y, int w, int h,
                                 DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    Init(DCK_DATE, hHost, nId, "", x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    m_nTextDx = 3;
    m_nTextDy = 0;
    m_hCursor = LoadCursor(nullptr, IDC_IBEAM);
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    // A face of -1 has become the back colour in Init: the brush follows the face in use.
    m_hBrush = GetCachedSolidBrush(m_clrFace);
    SetDate(pInitial);
}

void CDrawDateEdit::FormatText() {
    snprintf(m_szText, sizeof m_szText, "%02d/%02d/%04d", m_date.wMonth, m_date.wDay, m_date.wYear);
}

void CDrawDateEdit::SetDate(SYSTEMTIME* pDate) {
    if (!pDate) {
        GetLocalTime(&m_date);
    } else {
        NormaliseDate(pDate);
        m_date.wYear = pDate->wYear;
        m_date.wMonth = pDate->wMonth;
        m_date.wDay = pDate->wDay;
    }
    FormatText();
}

void CDrawDateEdit::GetDate(SYSTEMTIME* pDate) const {
    if (pDate) *pDate = m_date;
}

void CDrawDateEdit::Refresh() {
    m_image.Free();
    if (m_hHost) InvalidateRect(m_hHost, &m_rc, FALSE);
}

// ---- Drawing ------------------------------------------------------------------------------

void CDrawDateEdit::Draw(HDC hdc) {
    const int w = Width(), h = Height();
    const bool bDisabled = IsDisabled();
    RECT rc = {0, 0, w, h};
    COLORREF clrOldBrush = SetDCBrushColor(hdc, bDisabled ? 0xE6E6E6 : m_clrFace);
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(hdc, clrOldBrush);
    DrawSunkenEdge(hdc, &rc);

    char sz[32];
    snprintf(sz, sizeof sz, "%02d/%02d/%04d", m_date.wMonth, m_date.wDay, m_date.wYear);
    HGDIOBJ hOldFont = m_font.Get() ? SelectObject(hdc, m_font.Get()) : nullptr;
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    COLORREF clrOldText = SetTextColor(hdc, bDisabled ? 0x808080 : m_clrText);
    RECT rcText = {3, 3 + m_nTextDy, w - 21 - m_nTextDx, h - 4};
    DrawTextA(hdc, sz, -1, &rcText, DT_EDITCONTROL | DT_RIGHT);
    SetTextColor(hdc, clrOldText);
    SetBkMode(hdc, nOldMode);
    if (hOldFont) SelectObject(hdc, hOldFont);

    DrawDropButton(hdc, &rc, FALSE, bDisabled);
}

void CDrawDateEdit::Paint(HDC hdc) {
    CDrawCtrl::Paint(hdc);
    // The copied image lies under the open editor: let it draw itself over it again.
    if (m_hEditor) InvalidateRect(m_hEditor, nullptr, FALSE);
}

void CDrawDateEdit::OnChange(int nCode) {
    switch (nCode) {
    case DCC_ENABLED:
    case DCC_TEXT:
        Refresh();
        break;
    case DCC_SIZE:
        m_image.Free();
        break;
    case DCC_FONT: {
        // The right-aligned text sits a face-dependent distance from the drop button.
        LOGFONTA lf = {};
        if (m_font.Get()) GetObjectA(m_font.Get(), sizeof lf, &lf);
        const char* f = lf.lfFaceName;
        if (!strcmp(f, "MS Sans Serif") || !strcmp(f, "Microsoft Sans Serif"))
            m_nTextDx = 0;
        else if (!strcmp(f, "Verdana") || !strcmp(f, "MS Reference Sans Serif"))
            m_nTextDx = 1;
        else if (!strcmp(f, "Georgia"))
            m_nTextDx = 2;
        else
            m_nTextDx = 3;
        Refresh();
        break;
    }
    default:
        break;
    }
}

// ---- Mouse and focus ----------------------------------------------------------------------

int CDrawDateEdit::OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) {
    if (!IsVisible() || IsDisabled()) return 0;
    switch (uMsg) {
    case WM_MOUSEMOVE:
        if (x < m_rc.right - kButtonWidth) ::SetCursor(m_hCursor);
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        StartEditing(uMsg, wKeys, x, y);
        return 1;
    default:
        return 1;
    }
}

void CDrawDateEdit::StartEditing(UINT uMsg, WPARAM wKeys, int x, int y) {
    (void)y;
    if (!IsVisible() || IsDisabled()) return;
    if (x >= m_rc.right - kButtonWidth) {
        if (uMsg != WM_RBUTTONDOWN) ToggleCalendar();
        return;
    }
    if (m_hEditor) return;
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hHost, GWLP_HINSTANCE));
    HWND hwnd = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | ES_RIGHT | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                m_hHost, reinterpret_cast<HMENU>(static_cast<INT_PTR>(m_nId)), hInst, nullptr);
    if (!hwnd) return;
    m_hEditor = hwnd;
    if (!Subclass(hwnd, this, &CDrawDateEdit::EditorProc, &m_pfnEditorPrev)) {
        m_hEditor = nullptr;
        return;
    }
    SetWindowPos(hwnd, nullptr, m_rc.left + 3, m_rc.top + 3, Width() - 23, Height() - 5, SWP_NOZORDER);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), FALSE);
    SetWindowTextA(hwnd, m_szText);
    SendMessageA(hwnd, EM_LIMITTEXT, kTextLength, 0);
    // The editor takes the focus and places its caret where the user pressed.
    PostMessageA(hwnd, uMsg, wKeys, MAKELPARAM(x - m_rc.left - 3, 2));
    ::SetCursor(m_hCursor);
}

int CDrawDateEdit::SetFocus() {
    StartEditing(WM_LBUTTONDOWN, MK_LBUTTON, m_rc.left + 7, m_rc.top + 4);
    if (m_hEditor) {
        PostMessageA(m_hEditor, WM_LBUTTONUP, 0, MAKELPARAM(7, 4));
        PostMessageA(m_hEditor, EM_SETSEL, 0, -1);
    }
    return 0;
}

void CDrawDateEdit::CloseEditor() { Unsubclass(&m_hEditor, &m_pfnEditorPrev, true); }

void CDrawDateEdit::Commit() {
    if (!m_hEditor) return;
    char sz[64] = {};
    GetWindowTextA(m_hEditor, sz, sizeof sz);
    if (strlen(sz) >= static_cast<size_t>(kTextLength)) {
        SYSTEMTIME st = m_date;
        st.wMonth = static_cast<WORD>(ParsePart(sz, 0, 2));
        st.wDay = static_cast<WORD>(ParsePart(sz, kDayPos, 2));
        st.wYear = static_cast<WORD>(ParsePart(sz, kYearPos, 4));
        SetDate(&st);
    }
    CloseEditor();
    Refresh();
}

// ---- The editor ---------------------------------------------------------------------------

LRESULT CALLBACK CDrawDateEdit::EditorProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CDrawDateEdit* self = reinterpret_cast<CDrawDateEdit*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self || hwnd != self->m_hEditor) return 0;
    return self->OnEditorMessage(hwnd, uMsg, wParam, lParam);
}

LRESULT CDrawDateEdit::OnEditorMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_CTLCOLOREDIT + 0x2000: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, m_clrText);
        SetBkColor(hdc, m_clrFace);
        return reinterpret_cast<LRESULT>(m_hBrush);
    }
    case WM_KILLFOCUS:
        Commit();
        return 0;
    case WM_KEYDOWN:
        return OnEditorKey(hwnd, static_cast<UINT>(wParam), wParam, lParam);
    case WM_CLEAR: {
        Sel sel = GetSel(hwnd);
        if (sel.s >= 0 && sel.e <= kTextLength) {
            MaskText t(hwnd);
            t.Zero(sel.s, sel.e);
            t.WriteBack(hwnd);
        }
        return 0;
    }
    case WM_CUT:
        OnEditorCut(hwnd);
        return 0;
    case WM_CHAR:
        OnEditorChar(hwnd, static_cast<UINT>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN) {
            ToggleCalendar();
            return 0;
        }
        break;
    case WM_LBUTTONUP: {
        Sel sel = GetSel(hwnd);
        if (sel.s == sel.e) {
            int p = sel.s;
            if (p == kSlash1 || p == kSlash2 || p == kTextLength) --p;
            SetSel(hwnd, p, p + 1);
        }
        break;
    }
    case WM_NCDESTROY: {
        // Destroyed with its host: forget it before the edit window frees itself.
        WNDPROC pfn = m_pfnEditorPrev;
        Unsubclass(&m_hEditor, &m_pfnEditorPrev, false);
        return CallWindowProcA(pfn, hwnd, uMsg, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcA(m_pfnEditorPrev, hwnd, uMsg, wParam, lParam);
}

LRESULT CDrawDateEdit::OnEditorKey(HWND hwnd, UINT vk, WPARAM wParam, LPARAM lParam) {
    const Sel sel = GetSel(hwnd);
    const bool bInMask = sel.s >= 0 && sel.e <= kTextLength;
    switch (vk) {
    case VK_TAB:
        PostMessageA(m_hHost, UM_DRAWTABFOCUS, Shift() ? 1 : 0, 0);
        return CallWindowProcA(m_pfnEditorPrev, hwnd, WM_KEYDOWN, wParam, lParam);
    case VK_RIGHT:
        if (bInMask) {
            int e = sel.e;
            if (e == kSlash1 || e == kSlash2) ++e;
            else if (e == kTextLength) e = 9;
            SetSel(hwnd, Shift() ? sel.s : e, e + 1);
        }
        return 0;
    case VK_LEFT:
        if (bInMask) {
            int s = sel.s;
            if (s == kDayPos || s == kYearPos) --s;
            if (s <= 0) s = 1;
            SetSel(hwnd, s - 1, Shift() ? sel.e : s);
        }
        return 0;
    case VK_UP:
    case VK_DOWN:
        if (bInMask) {
            // The part under the selection's start, its limits and its width.
            int nPos = kDayPos, nLen = 2, nMax = 31;
            if (sel.s <= kSlash1) nPos = 0, nMax = 12;
            else if (sel.s > kSlash2) nPos = kYearPos, nLen = 4, nMax = 9999;
            MaskText t(hwnd);
            const int n = t.Part(nPos, nLen) + (vk == VK_UP ? 1 : -1);
            if (n >= 1 && n <= nMax) {
                char sz[8];
                snprintf(sz, sizeof sz, nLen == 2 ? "%02d" : "%04d", n);
                memcpy(t.t + nPos, sz, nLen);
                t.WriteBack(hwnd);
            }
            SetSel(hwnd, nPos, nPos + nLen);
        }
        return 0;
    case VK_DELETE:
        if (bInMask) {
            MaskText t(hwnd);
            t.Zero(sel.s, sel.e);
            t.WriteBack(hwnd);
            SetSel(hwnd, sel.s, sel.s + 1);
        }
        return 0;
    default:
        return CallWindowProcA(m_pfnEditorPrev, hwnd, WM_KEYDOWN, wParam, lParam);
    }
}

void CDrawDateEdit::OnEditorChar(HWND hwnd, UINT ch) {
    const bool bDigit = ch >= '0' && ch <= '9';
    if (!bDigit && ch != VK_BACK) return;
    const Sel sel = GetSel(hwnd);
    const int s = sel.s, e = sel.e;
    MaskText t(hwnd);
    int p = s;
    if (bDigit && s == e) {
        if (s > 9) return;
        if (s == kSlash1 || s == kSlash2) {
            p = s + 1;
        } else {
            t.t[s] = static_cast<char>(ch);
            p = (s == 1 || s == 4) ? s + 2 : s + 1;
        }
    } else if (bDigit) {
        // A whole month selected and a digit no month can start with: it is the month's second.
        if (s == 0 && e == 2 && ch >= '2') {
            t.t[0] = '0';
            t.t[1] = static_cast<char>(ch);
            p = kDayPos;
        } else {
            if (s >= 0 && s < 15) t.t[s] = static_cast<char>(ch);
            p = (s == 1 || s == 4) ? s + 2 : s + 1;
        }
    } else if (e == s + 1) {
        if (s == 0) return;
        p = (s == kDayPos || s == kYearPos) ? s - 2 : s - 1;
        t.t[p] = '0';
    } else if (e > s + 1) {
        t.Zero(s, e);
        p = s;
    }
    // A month's first digit is at most 1, a day's at most 3; commit normalises the rest.
    if (t.t[0] > '1') t.t[0] = '1';
    if (t.t[kDayPos] > '3') t.t[kDayPos] = '3';
    t.WriteBack(hwnd);
    if (p == kTextLength) p = 9;
    SetSel(hwnd, p, p + 1);
}

// Cut copies the whole date, whatever part is selected, and removes nothing: the mask has no
// place for a shorter text.
void CDrawDateEdit::OnEditorCut(HWND hwnd) {
    MaskText t(hwnd);
    const size_t n = strlen(t.t) + 1;
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
    if (!hMem) return;
    if (void* p = GlobalLock(hMem)) {
        memcpy(p, t.t, n);
        GlobalUnlock(hMem);
    }
    if (!OpenClipboard(hwnd)) {
        GlobalFree(hMem);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, hMem)) GlobalFree(hMem);
    CloseClipboard();
}

// ---- The calendar pop-up ------------------------------------------------------------------

void CDrawDateEdit::ToggleCalendar() {
    if (m_hCalendar) {
        PostMessageA(m_hCalendar, UM_DATEPOPUPCLOSE, 0, 0);
        return;
    }
    Commit();
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hHost, GWLP_HINSTANCE));
    HWND hwnd = CreateWindowExA(0, MONTHCAL_CLASSA, "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0, m_hHost,
                                nullptr, hInst, nullptr);
    if (!hwnd) return;
    m_hCalendar = hwnd;
    if (!Subclass(hwnd, this, &CDrawDateEdit::CalendarProc, &m_pfnCalendarPrev)) {
        m_hCalendar = nullptr;
        return;
    }
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), TRUE);
    RECT rcMin = {};
    SendMessageA(hwnd, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&rcMin));
    SendMessageA(hwnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&m_date));
    // Below the field, right edges aligned.
    POINT pt = {m_rc.right, m_rc.bottom};
    ClientToScreen(m_hHost, &pt);
    const int w = rcMin.right - rcMin.left, h = rcMin.bottom - rcMin.top;
    SetWindowPos(hwnd, nullptr, pt.x - w, pt.y, w, h, SWP_NOZORDER);
    m_savedDate = m_date;
}

void CDrawDateEdit::CloseCalendar() { Unsubclass(&m_hCalendar, &m_pfnCalendarPrev, true); }

void CDrawDateEdit::CalendarResult(SYSTEMTIME* pDate, UINT vk) {
    SetDate(pDate);
    Refresh();
    if (vk == VK_RETURN || vk == VK_ESCAPE) {
        if (m_hCalendar) PostMessageA(m_hCalendar, UM_DATEPOPUPCLOSE, 0, 0);
        SetFocus();
    }
}

LRESULT CALLBACK CDrawDateEdit::CalendarProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CDrawDateEdit* self = reinterpret_cast<CDrawDateEdit*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self || hwnd != self->m_hCalendar) return 0;
    return self->OnCalendarMessage(hwnd, uMsg, wParam, lParam);
}

LRESULT CDrawDateEdit::OnCalendarMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_KILLFOCUS:
        if (wParam && IsChild(hwnd, reinterpret_cast<HWND>(wParam))) break;
        PostMessageA(hwnd, UM_DATEPOPUPCLOSE, 0, 0);
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE:
            CalendarResult(&m_savedDate, VK_ESCAPE);
            return 0;
        case VK_RETURN: {
            SYSTEMTIME st = m_date;
            SendMessageA(hwnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
            CalendarResult(&st, VK_RETURN);
            return 0;
        }
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            // The calendar moves its selection first; the field follows it.
            LRESULT r = CallWindowProcA(m_pfnCalendarPrev, hwnd, uMsg, wParam, lParam);
            SYSTEMTIME st = m_date;
            SendMessageA(hwnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
            CalendarResult(&st, static_cast<UINT>(wParam));
            return r;
        }
        default:
            break;
        }
        break;
    case UM_DATEPOPUPCLOSE:
        CloseCalendar();
        Refresh();
        return 0;
    case UM_DATEPOPUPSELECT: {
        SYSTEMTIME st = m_date;
        SendMessageA(hwnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
        SetDate(&st);
        Refresh();
        PostMessageA(hwnd, UM_DATEPOPUPCLOSE, 0, 0);
        SetFocus();
        return 0;
    }
    case WM_NCDESTROY: {
        // Destroyed with its owner.
        WNDPROC pfn = m_pfnCalendarPrev;
        Unsubclass(&m_hCalendar, &m_pfnCalendarPrev, false);
        return CallWindowProcA(pfn, hwnd, uMsg, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcA(m_pfnCalendarPrev, hwnd, uMsg, wParam, lParam);
}

// ---- The panel's date fields --------------------------------------------------------------

int CDrawPanel::AddDateEdit(CDrawDateEdit* pItem, HWND hHost, int nId, SYSTEMTIME* pInitial, int x, int y, int w,
                            int h, DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace) {
    if (!pItem) return -1;
    if (!m_hHost) EnsureFocusSink(hHost);
    pItem->InitDateEdit(hHost, nId, pInitial, x, y, w, h, dwFlags, clrBack, clrText, clrFace);
    return AddItem(pItem);
}
