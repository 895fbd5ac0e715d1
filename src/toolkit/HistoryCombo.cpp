// HistoryComboBox: the history list, the commit, the frame and drop button painting and the
// inner edit's keys.
#include "toolkit/HistoryCombo.h"

#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ShadedButton.h"

struct tdHistoryComboRec {
    HWND hWnd;
    HFONT hFont; // made by ApplyFont, owned by the control
    RECT rcClient; // at the last frame paint
    RECT rcButton;
    int bOwnButton;
    COLORREF buttonColour; // the active caption colour until SetButtonColor
    BYTE bHot;
    BYTE bPressed;
    BYTE bColourSet;
    BYTE bKeepHistory;
    int nMax; // typed entries kept
    WNDPROC pfnEditProc;
    BYTE bUpperCase;
    char szLastText[128];
};

namespace {

WNDPROC s_pfnComboProc = nullptr;
const UINT_PTR kHoverTimer = 100;

// Item data: high word 1 for a fixed entry, low word the age (0 newest).
bool IsFixed(LRESULT tag) { return HIWORD(static_cast<DWORD>(tag)) == 1; }

tdHistoryComboRec* RecOf(HWND hWnd) {
    return hWnd ? reinterpret_cast<tdHistoryComboRec*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)) : nullptr;
}

LRESULT Sys(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(s_pfnComboProc, hWnd, msg, wParam, lParam);
}

int Count(HWND hWnd) { return static_cast<int>(Sys(hWnd, CB_GETCOUNT, 0, 0)); }
LRESULT Tag(HWND hWnd, int i) { return Sys(hWnd, CB_GETITEMDATA, i, 0); }

int FixedCount(HWND hWnd) {
    int n = 0;
    for (int i = 0, c = Count(hWnd); i < c; ++i)
        if (IsFixed(Tag(hWnd, i))) ++n;
    return n;
}

HFONT FontOf(tdHistoryComboRec* r) {
    HFONT h = reinterpret_cast<HFONT>(SendMessageA(r->hWnd, WM_GETFONT, 0, 0));
    return h ? h : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The drop-down list as wide as the widest entry plus 10, when that is wider than the control.
void Widen(tdHistoryComboRec* r) {
    HWND h = r->hWnd;
    HDC hdc = GetDC(h);
    HGDIOBJ hOld = SelectObject(hdc, FontOf(r));
    int nWidest = 10;
    for (int i = 0, c = Count(h); i < c; ++i) {
        char sz[256] = "";
        if (Sys(h, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) continue;
        Sys(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        SIZE ext = {0, 0};
        GetTextExtentPoint32A(hdc, sz, static_cast<int>(strlen(sz)), &ext);
        if (ext.cx > nWidest) nWidest = ext.cx;
    }
    SelectObject(hdc, hOld);
    ReleaseDC(h, hdc);
    RECT rc;
    GetClientRect(h, &rc);
    if (nWidest + 10 > rc.right) Sys(h, CB_SETDROPPEDWIDTH, nWidest + 10, 0);
}

LRESULT AddHistoryString(tdHistoryComboRec* r, const char* pszText) {
    HWND h = r->hWnd;
    char szCopy[1024];
    lstrcpynA(szCopy, pszText ? pszText : "", sizeof szCopy);
    if (r->bKeepHistory) {
        for (int i = 0, c = Count(h); i < c; ++i) {
            DWORD tag = static_cast<DWORD>(Tag(h, i));
            Sys(h, CB_SETITEMDATA, i, MAKELONG(LOWORD(tag) + 1, HIWORD(tag)));
        }
    }
    LRESULT nFound = Sys(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szCopy));
    if (nFound >= 0) {
        if (r->bKeepHistory) Sys(h, CB_SETITEMDATA, nFound, MAKELONG(0, HIWORD(static_cast<DWORD>(Tag(h, static_cast<int>(nFound))))));
        return nFound;
    }
    if (r->bUpperCase) {
        WtStrUpper(szCopy);
        lstrcpynA(r->szLastText, szCopy, sizeof r->szLastText);
    }
    LRESULT nIndex = Sys(h, CB_INSERTSTRING, FixedCount(h), reinterpret_cast<LPARAM>(szCopy));
    if (nIndex < 0) return nIndex;
    if (r->bKeepHistory) {
        Sys(h, CB_SETITEMDATA, nIndex, 0);
        int nTyped = 0, nOldest = -1, nOldestAge = -1;
        for (int i = 0, c = Count(h); i < c; ++i) {
            DWORD tag = static_cast<DWORD>(Tag(h, i));
            if (IsFixed(tag)) continue;
            ++nTyped;
            if (static_cast<int>(LOWORD(tag)) > nOldestAge) {
                nOldestAge = LOWORD(tag);
                nOldest = i;
            }
        }
        if (nTyped > r->nMax && nOldest >= 0) {
            Sys(h, CB_DELETESTRING, nOldest, 0);
            if (nOldest < nIndex) --nIndex;
        }
    }
    Widen(r);
    return nIndex;
}

void Commit(tdHistoryComboRec* r) {
    HWND h = r->hWnd;
    char sz[128] = "";
    ::GetWindowTextA(h, sz, sizeof sz);
    lstrcpynA(r->szLastText, sz, sizeof r->szLastText);
    if (r->bKeepHistory && sz[0]) SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    Sys(h, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    LRESULT n = Sys(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz));
    if (n >= 0) Sys(h, CB_SETCURSEL, n, 0);
    SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELENDOK), reinterpret_cast<LPARAM>(h));
}

void RestoreLastText(tdHistoryComboRec* r) { ::SetWindowTextA(r->hWnd, r->szLastText); }

// Tab, Enter and Escape, from the control or from its edit; true when handled.
void OnKey(tdHistoryComboRec* r, WPARAM vk) {
    if (vk == VK_TAB || vk == VK_RETURN) Commit(r);
    else if (vk == VK_ESCAPE) RestoreLastText(r);
}

void DrawItem(tdHistoryComboRec* r, const DRAWITEMSTRUCT* d) {
    if (static_cast<int>(d->itemID) < 0 || Count(r->hWnd) == 0) return;
    char sz[256] = "";
    if (Sys(r->hWnd, CB_GETLBTEXTLEN, d->itemID, 0) < static_cast<LRESULT>(sizeof sz))
        Sys(r->hWnd, CB_GETLBTEXT, d->itemID, reinterpret_cast<LPARAM>(sz));
    bool bSel = (d->itemState & ODS_SELECTED) != 0;
    COLORREF back = bSel ? GetSysColor(COLOR_HIGHLIGHT) : 0xFFFFFF;
    COLORREF fore = bSel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : 0x000000;
    HBRUSH hBrush = GetCachedSolidBrush(back);
    FillRect(d->hDC, &d->rcItem, hBrush);
    ReleaseGdiObject(hBrush);
    HGDIOBJ hOld = SelectObject(d->hDC, FontOf(r));
    TEXTMETRICA tm;
    GetTextMetricsA(d->hDC, &tm);
    SetBkColor(d->hDC, back);
    SetTextColor(d->hDC, fore);
    SetBkMode(d->hDC, TRANSPARENT);
    int y = d->rcItem.top + (d->rcItem.bottom - d->rcItem.top - tm.tmHeight) / 2;
    TextOutA(d->hDC, d->rcItem.left + 5, y, sz, static_cast<int>(strlen(sz)));
    SelectObject(d->hDC, hOld);
}


void DrawOwnButton(tdHistoryComboRec* r, HDC hdc) {
    const RECT& b = r->rcButton;
    COLORREF C = r->bColourSet ? r->buttonColour : GetSysColor(COLOR_ACTIVECAPTION);
    if (r->bHot) C = BrightenColor(C, 30);
    HBRUSH hWhite = GetCachedSolidBrush(0xFFFFFF);
    FillRect(hdc, &b, hWhite);
    ReleaseGdiObject(hWhite);
    HPEN hPen = GetCachedPen(PS_SOLID, 1, C);
    HBRUSH hFill = GetCachedSolidBrush(BrightenColor(C, 65));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen), hOldBrush = SelectObject(hdc, hFill);
    RoundRect(hdc, b.left + 1, b.top + 1, b.right - 1, b.bottom, 3, 3);
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    ReleaseGdiObject(hPen);
    ReleaseGdiObject(hFill);
    int D = b.bottom - b.top - 4;
    for (int i = 0; i < D; ++i) {
        int y = b.bottom - i - 2;
        DrawItemLine(hdc, b.left + 3, y, b.right - 3, y, BrightenColor(C, i * 50 / D));
    }
    int F = (b.right - b.left) / 2;
    int c = b.left + F, g = b.bottom - 6;
    if (r->bPressed) {
        ++c;
        ++g;
    }
    HPEN hChevron = GetCachedPen(PS_SOLID, 1, 0xFFFFFF);
    hOldPen = SelectObject(hdc, hChevron);
    for (int k = 0; k < 3; ++k) {
        // Each stroke: the first point 1 right, the tip 1 up and the last point 1 left of the one
        // before, then once more 1 higher.
        int dx = k >= 1 ? 1 : 0, dy = k == 2 ? 1 : 0;
        POINT pts[] = {{c - F + 4 + dx, g - F + 4 - dy}, {c, g - (k >= 1 ? 1 : 0) - dy}, {c + F - 3 - dx, g - F + 3 - dy}};
        Polyline(hdc, pts, 3);
    }
    SelectObject(hdc, hOldPen);
    ReleaseGdiObject(hChevron);
}

void PaintFrame(tdHistoryComboRec* r, HDC hdcWindow) {
    HWND h = r->hWnd;
    GetClientRect(h, &r->rcClient);
    const RECT& c = r->rcClient;
    r->rcButton = {c.right - 19, c.top + 2, c.right - 2, c.bottom - 2};
    if (c.right <= 0 || c.bottom <= 0) return;
    int nSaved = SaveDC(hdcWindow);
    IntersectClipRect(hdcWindow, c.left, c.top, c.right, c.bottom);
    ExcludeClipRect(hdcWindow, 3, 3, r->rcButton.left - 1, c.bottom - 3);

    HDC hMem = CreateCompatibleDC(hdcWindow);
    HBITMAP hBmp = CreateCompatibleBitmap(hdcWindow, c.right, c.bottom);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    HBRUSH hWhite = GetCachedSolidBrush(0xFFFFFF);
    FillRect(hMem, &c, hWhite);
    ReleaseGdiObject(hWhite);
    DrawItemLine(hMem, c.left, c.top, c.right - 1, c.top, GetSysColor(COLOR_BTNSHADOW));
    DrawItemLine(hMem, c.left, c.top, c.left, c.bottom - 1, GetSysColor(COLOR_BTNSHADOW));
    DrawItemLine(hMem, c.left + 1, c.top + 1, c.right - 2, c.top + 1, GetSysColor(COLOR_3DDKSHADOW));
    DrawItemLine(hMem, c.left + 1, c.top + 1, c.left + 1, c.bottom - 2, GetSysColor(COLOR_3DDKSHADOW));
    DrawItemLine(hMem, c.left + 1, c.bottom - 2, c.right - 1, c.bottom - 2, GetSysColor(COLOR_3DLIGHT));
    DrawItemLine(hMem, c.right - 2, c.top + 1, c.right - 2, c.bottom - 2, GetSysColor(COLOR_3DLIGHT));
    if (r->bOwnButton) {
        DrawOwnButton(r, hMem);
    } else {
        RECT b = r->rcButton;
        DrawFrameControl(hMem, &b, DFC_SCROLL, DFCS_SCROLLDOWN | (r->bPressed ? DFCS_PUSHED : 0));
    }
    BitBlt(hdcWindow, 0, 0, c.right, c.bottom, hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
    RestoreDC(hdcWindow, nSaved);
}

void RepaintFrame(tdHistoryComboRec* r) {
    HDC hdc = GetDC(r->hWnd);
    PaintFrame(r, hdc);
    ReleaseDC(r->hWnd, hdc);
}

void CheckHover(tdHistoryComboRec* r, POINT pt) {
    if (PtInRect(&r->rcClient, pt)) {
        r->bHot = 1;
        SetTimer(r->hWnd, kHoverTimer, 20, nullptr);
    } else {
        r->bHot = 0;
        KillTimer(r->hWnd, kHoverTimer);
    }
}

LRESULT CALLBACK HistoryEditProc(HWND hEdit, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hCombo = GetParent(hEdit);
    tdHistoryComboRec* r = RecOf(hCombo);
    if (!r || !r->pfnEditProc) return DefWindowProcA(hEdit, msg, wParam, lParam);
    WNDPROC pfnEdit = r->pfnEditProc;
    if (msg >= WM_MOUSEMOVE && msg <= 0x20D) SendMessageA(hCombo, msg, wParam, lParam);
    if (msg == WM_KEYDOWN) OnKey(r, wParam);
    return CallWindowProcA(pfnEdit, hEdit, msg, wParam, lParam);
}

LRESULT OnCreate(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    auto* r = static_cast<tdHistoryComboRec*>(calloc(1, sizeof(tdHistoryComboRec)));
    if (!r) return -1;
    r->hWnd = hWnd;
    r->buttonColour = GetSysColor(COLOR_ACTIVECAPTION);
    r->nMax = 10;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(r));
    return Sys(hWnd, WM_CREATE, wParam, lParam);
}

LRESULT OnDestroy(HWND hWnd, tdHistoryComboRec* r, WPARAM wParam, LPARAM lParam) {
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    KillTimer(hWnd, kHoverTimer);
    if (r->hFont) DeleteObject(r->hFont);
    free(r);
    return Sys(hWnd, WM_DESTROY, wParam, lParam);
}

LRESULT OnPaint(HWND hWnd, tdHistoryComboRec* r, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
    (void)hdc;
    RepaintFrame(r);
    return Sys(hWnd, WM_PAINT, wParam, lParam);
}

LRESULT CALLBACK HistoryComboProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The system combo box reads its style here: the list is drawn by the control and keeps
        // its strings.
        SetWindowLongA(hWnd, GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
        reinterpret_cast<CREATESTRUCTA*>(lParam)->style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
        return Sys(hWnd, msg, wParam, lParam);
    }
    if (msg == WM_CREATE) return OnCreate(hWnd, wParam, lParam);
    tdHistoryComboRec* r = RecOf(hWnd);
    if (!r) return Sys(hWnd, msg, wParam, lParam);
    switch (msg) {
    case WM_DESTROY: return OnDestroy(hWnd, r, wParam, lParam);
    case WM_SIZE: {
        LRESULT res = Sys(hWnd, msg, wParam, lParam);
        Widen(r);
        return res;
    }
    case WM_KILLFOCUS:
        // Focus handed to the control's own edit is no loss.
        if (!wParam || !IsChild(hWnd, reinterpret_cast<HWND>(wParam))) Commit(r);
        break;
    case WM_PAINT: return OnPaint(hWnd, r, wParam, lParam);
    case WM_DRAWITEM: DrawItem(r, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_KEYDOWN: OnKey(r, wParam); break;
    case WM_TIMER:
        if (wParam == kHoverTimer) {
            POINT pt;
            GetCursorPos(&pt);
            ScreenToClient(hWnd, &pt);
            CheckHover(r, pt);
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
        if (!r->pfnEditProc && lParam) {
            r->pfnEditProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(reinterpret_cast<HWND>(lParam), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HistoryEditProc)));
        }
        break;
    case WM_MOUSEMOVE: {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        CheckHover(r, pt);
        break;
    }
    case WM_LBUTTONDOWN: {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (IsWindowEnabled(hWnd) && PtInRect(&r->rcButton, pt)) {
            r->bPressed = 1;
            RepaintFrame(r);
        }
        break;
    }
    case WM_LBUTTONUP:
        r->bPressed = 0;
        if (IsWindowEnabled(hWnd)) RepaintFrame(r);
        break;
    case CB_ADDSTRING: return AddHistoryString(r, reinterpret_cast<const char*>(lParam));
    case CB_DELETESTRING: {
        LRESULT res = Sys(hWnd, msg, wParam, lParam);
        Widen(r);
        return res;
    }
    default: break;
    }
    return Sys(hWnd, msg, wParam, lParam);
}

} // namespace

int RegisterHistoryComboBox(HINSTANCE hModule) {
    WNDCLASSA wc;
    if (!GetClassInfoA(nullptr, "combobox", &wc)) return 0;
    s_pfnComboProc = wc.lpfnWndProc;
    wc.style = (wc.style & ~CS_PARENTDC) | CS_GLOBALCLASS;
    wc.cbWndExtra += 4;
    wc.hInstance = hModule;
    wc.lpszClassName = HISTORY_COMBO_CLASS;
    wc.lpfnWndProc = HistoryComboProc;
    return RegisterClassA(&wc) ? 1 : 0;
}

// ---- the handle ----

HistoryCombo::HistoryCombo(HWND hWnd) : m_p(RecOf(hWnd)) {}

void HistoryCombo::Attach(HWND hDialog, int nId) { m_p = RecOf(GetDlgItem(hDialog, nId)); }

HWND HistoryCombo::Window() const { return m_p ? m_p->hWnd : nullptr; }

namespace {
int Msg(tdHistoryComboRec* p, UINT msg, WPARAM w, LPARAM l) {
    return p ? static_cast<int>(SendMessageA(p->hWnd, msg, w, l)) : -1;
}
} // namespace

int HistoryCombo::AddString(const char* psz) { return Msg(m_p, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz)); }

int HistoryCombo::AddFixedString(const char* psz, bool bFixed) {
    int n = AddString(psz);
    if (m_p && bFixed && n >= 0) {
        DWORD tag = static_cast<DWORD>(Sys(m_p->hWnd, CB_GETITEMDATA, n, 0));
        Sys(m_p->hWnd, CB_SETITEMDATA, n, MAKELONG(LOWORD(tag), 1));
    }
    return n;
}

int HistoryCombo::DeleteString(int nIndex) { return Msg(m_p, CB_DELETESTRING, nIndex, 0); }
int HistoryCombo::FindStringExact(int nStart, const char* psz) {
    return Msg(m_p, CB_FINDSTRINGEXACT, nStart, reinterpret_cast<LPARAM>(psz));
}
int HistoryCombo::GetCount() { return Msg(m_p, CB_GETCOUNT, 0, 0); }
int HistoryCombo::GetCurSel() { return Msg(m_p, CB_GETCURSEL, 0, 0); }
int HistoryCombo::GetLBText(int nIndex, char* pszBuf) {
    return Msg(m_p, CB_GETLBTEXT, nIndex, reinterpret_cast<LPARAM>(pszBuf));
}
int HistoryCombo::LimitText(int n) { return Msg(m_p, CB_LIMITTEXT, n, 0); }
int HistoryCombo::ResetContent() { return Msg(m_p, CB_RESETCONTENT, 0, 0); }
int HistoryCombo::SetCurSel(int nIndex) { return Msg(m_p, CB_SETCURSEL, nIndex, 0); }
int HistoryCombo::SetItemData(int nIndex, DWORD dwValue) { return Msg(m_p, CB_SETITEMDATA, nIndex, dwValue); }
int HistoryCombo::GetWindowText(char* pszBuf, int cch) { return m_p ? ::GetWindowTextA(m_p->hWnd, pszBuf, cch) : 0; }
int HistoryCombo::InvalidateRect(const RECT* prc, BOOL bErase) {
    return m_p ? ::InvalidateRect(m_p->hWnd, prc, bErase) : 0;
}
int HistoryCombo::EnableWindow(BOOL bOn) { return m_p ? ::EnableWindow(m_p->hWnd, bOn) : 0; }
int HistoryCombo::SetWindowPos(HWND hAfter, int x, int y, int cx, int cy, UINT uFlags) {
    return m_p ? ::SetWindowPos(m_p->hWnd, hAfter, x, y, cx, cy, uFlags) : 0;
}
int HistoryCombo::ShowWindow(int nCmd) { return m_p ? ::ShowWindow(m_p->hWnd, nCmd) : 0; }
void HistoryCombo::SetKeepHistory(bool bOn) {
    if (m_p) m_p->bKeepHistory = bOn;
}
void HistoryCombo::SetMaxHistory(int n) {
    if (m_p) m_p->nMax = n;
}
void HistoryCombo::SetOwnButton(bool bOn) {
    if (m_p) m_p->bOwnButton = bOn;
}
void HistoryCombo::SetUpperCase(bool bOn) {
    if (m_p) m_p->bUpperCase = bOn;
}
void HistoryCombo::SetButtonColor(COLORREF clr) {
    if (!m_p) return;
    m_p->buttonColour = clr;
    m_p->bColourSet = 1;
}

void HistoryCombo::SetFont(const LOGFONTA* pFont, BOOL bRedraw) {
    if (!m_p || !pFont) return;
    if (m_p->hFont) DeleteObject(m_p->hFont);
    m_p->hFont = CreateFontIndirectA(pFont);
    SendMessageA(m_p->hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_p->hFont), bRedraw);
    Widen(m_p);
}

void HistoryCombo::MoveSelToTop() {
    if (!m_p) return;
    HWND h = m_p->hWnd;
    int nSel = static_cast<int>(Sys(h, CB_GETCURSEL, 0, 0));
    if (nSel <= 0) {
        m_p->szLastText[0] = 0;
        return;
    }
    char sz[256] = "";
    if (Sys(h, CB_GETLBTEXTLEN, nSel, 0) < static_cast<LRESULT>(sizeof sz))
        Sys(h, CB_GETLBTEXT, nSel, reinterpret_cast<LPARAM>(sz));
    lstrcpynA(m_p->szLastText, sz, sizeof m_p->szLastText);
    Sys(h, CB_DELETESTRING, nSel, 0);
    LRESULT n = Sys(h, CB_INSERTSTRING, FixedCount(h), reinterpret_cast<LPARAM>(sz));
    if (n >= 0) {
        Sys(h, CB_SETITEMDATA, n, 0);
        Sys(h, CB_SETCURSEL, n, 0);
    }
    Sys(h, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

const char* HistoryCombo::LastText() const { return m_p ? m_p->szLastText : ""; }
