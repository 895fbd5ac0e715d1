// VOVOButton32: state record, input, notifications and double-buffered painting of the shaded
// push button.
#include "toolkit/VovoButton.h"

#include <stdlib.h>
#include <string.h>

#include "toolkit/GdiCache.h"
#include "toolkit/ShadedButton.h"

namespace {

enum {
    ST_ENABLED = 1,
    ST_PRESSED = 2,
    ST_CAPTURED = 4, // the left button went down on it and is held
    ST_FOCUSED = 8,
};

enum { kTimerDelay = 1, kTimerRepeat = 2 };

// One button's state, in the first four of its 40 extra window bytes.
struct tdVovoButtonRec {
    // Images: setting one slot clears the other two; only the icon is drawn.
    HANDLE hBitmap;
    HICON hIcon;
    HANDLE hImage;
    HFONT hFont; // none: the system font
    // Colours by btnSetColor code.
    COLORREF face;  // 2
    COLORREF text;  // 4
    COLORREF outer; // 6, behind the cut corners
    COLORREF frame; // 8, the focus outline
    int bHot;       // the pointer is over it and leave tracking is armed
    int nState;     // ST_ bits
    int nTimer;     // running auto-repeat timer: 0, kTimerDelay or kTimerRepeat
    char szText[256];
};

ATOM s_atom = 0;

tdVovoButtonRec* Rec(HWND hWnd) {
    if (!hWnd || !s_atom || static_cast<ATOM>(GetClassLongA(hWnd, GCW_ATOM)) != s_atom) return nullptr;
    return reinterpret_cast<tdVovoButtonRec*>(GetWindowLongPtrA(hWnd, 0));
}

LONG Style(HWND hWnd) { return GetWindowLongA(hWnd, GWL_STYLE); }
bool Has(HWND hWnd, LONG bit) { return (Style(hWnd) & bit) != 0; }
bool IsToggle(HWND hWnd) { return Has(hWnd, VBS_TOGGLE); }
bool IsRepeat(HWND hWnd) { return Has(hWnd, VBS_AUTOREPEAT); }

// A face value with bit 28 set names a system colour by its complement.
COLORREF Resolve(COLORREF c) { return (c & 0x10000000) ? GetSysColor(static_cast<int>(~c)) : c; }

void Notify(HWND hWnd, int nCode) {
    if (nCode != BN_CLICKED && !Has(hWnd, VBS_NOTIFY)) return;
    int nId = GetDlgCtrlID(hWnd);
    SendMessageA(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(hWnd));
}

void Click(HWND hWnd) { Notify(hWnd, BN_CLICKED); }

void Paint(HWND hWnd, tdVovoButtonRec* r, HDC hdc) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0) return;
    HDC hMem = CreateCompatibleDC(hdc);
    HBITMAP hBmp = CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
    HGDIOBJ hOldBmp = SelectObject(hMem, hBmp);
    SetBkMode(hMem, OPAQUE);
    HFONT hFont = r->hFont ? r->hFont : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    HGDIOBJ hOldFont = SelectObject(hMem, hFont);
    DrawShadedButton(hMem, Resolve(r->face), Resolve(r->outer), r->text, r->frame, (r->nState & ST_PRESSED) != 0,
                     IsWindowEnabled(hWnd), (r->nState & ST_FOCUSED) != 0, r->bHot, &rc, r->hIcon, nullptr,
                     r->szText);
    BitBlt(hdc, 0, 0, rc.right, rc.bottom, hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOldFont);
    SelectObject(hMem, hOldBmp);
    DeleteObject(hBmp);
    DeleteDC(hMem);
}

// The immediate redraw of the whole window, skipped while the no-redraw bit is set.
void Repaint(HWND hWnd, tdVovoButtonRec* r) {
    if (Has(hWnd, VBS_NOREDRAW) || !IsWindowVisible(hWnd)) return;
    HDC hdc = GetDC(hWnd);
    Paint(hWnd, r, hdc);
    ReleaseDC(hWnd, hdc);
    ValidateRect(hWnd, nullptr);
}

void SetPressed(HWND hWnd, tdVovoButtonRec* r, bool bPressed) {
    if (((r->nState & ST_PRESSED) != 0) == bPressed) return;
    if (bPressed) r->nState |= ST_PRESSED;
    else r->nState &= ~ST_PRESSED;
    Notify(hWnd, bPressed ? BN_PUSHED : BN_UNPUSHED);
}

void CancelHot(HWND hWnd, tdVovoButtonRec* r) {
    if (r->bHot) {
        TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE | TME_CANCEL, hWnd, 0};
        TrackMouseEvent(&t);
    }
    r->bHot = 0;
}

void StopRepeat(HWND hWnd, tdVovoButtonRec* r) {
    if (r->nTimer) KillTimer(hWnd, r->nTimer);
    r->nTimer = 0;
}

UINT KeyboardDelayMs() {
    int n = 1;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &n, 0);
    return static_cast<UINT>((n + 1) * 250); // 0..3: a quarter to a whole second
}

UINT KeyboardRepeatMs() {
    DWORD n = 31;
    SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &n, 0);
    if (n > 31) n = 31;
    return static_cast<UINT>(1000.0 / (2.5 + n * 27.5 / 31.0)); // 0..31: 2.5 to 30 a second
}

bool InClient(HWND hWnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&rc, pt) != 0;
}

// A toggle press: a pressed one is released, a released one is pressed and clicks at once.
void TogglePress(HWND hWnd, tdVovoButtonRec* r) {
    if (r->nState & ST_PRESSED) {
        SetPressed(hWnd, r, false);
    } else {
        SetPressed(hWnd, r, true);
        Click(hWnd);
    }
}

void StoreText(tdVovoButtonRec* r, const char* psz) {
    lstrcpynA(r->szText, psz && !IS_INTRESOURCE(psz) ? psz : "", sizeof r->szText);
}

void SetImage(HWND hWnd, tdVovoButtonRec* r, int nSlot, HANDLE h) {
    r->hBitmap = nSlot == 1 ? h : nullptr;
    r->hIcon = nSlot == 2 ? static_cast<HICON>(h) : nullptr;
    r->hImage = nSlot == 3 ? h : nullptr;
    Repaint(hWnd, r);
}

// ---- handlers ----

LRESULT OnNcCreate(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    if (!DefWindowProcA(hWnd, WM_NCCREATE, wParam, lParam)) return 0;
    auto* r = static_cast<tdVovoButtonRec*>(calloc(1, sizeof(tdVovoButtonRec)));
    if (!r) return 0;
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    r->face = GetSysColor(COLOR_3DLIGHT);
    r->text = GetSysColor(COLOR_BTNTEXT);
    r->outer = GetSysColor(COLOR_3DLIGHT);
    r->frame = GetSysColor(COLOR_WINDOWFRAME);
    if (!(cs->style & WS_DISABLED)) r->nState |= ST_ENABLED;
    StoreText(r, cs->lpszName);
    SetWindowLongPtrA(hWnd, 0, reinterpret_cast<LONG_PTR>(r));
    return 1;
}

LRESULT OnNcDestroy(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    if (tdVovoButtonRec* r = Rec(hWnd)) {
        StopRepeat(hWnd, r);
        SetWindowLongPtrA(hWnd, 0, 0);
        free(r);
    }
    DefWindowProcA(hWnd, WM_NCDESTROY, wParam, lParam);
    return 0;
}

LRESULT OnPaint(HWND hWnd, tdVovoButtonRec* r) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    Paint(hWnd, r, hdc);
    EndPaint(hWnd, &ps);
    return 0;
}

LRESULT OnEraseBkgnd(HWND hWnd, tdVovoButtonRec* r, HDC hdc) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    HBRUSH hBrush = GetCachedSolidBrush(Resolve(r->face));
    FillRect(hdc, &rc, hBrush);
    ReleaseGdiObject(hBrush);
    return 1;
}

LRESULT OnGetText(tdVovoButtonRec* r, WPARAM cch, LPARAM lParam) {
    char* pBuf = reinterpret_cast<char*>(lParam);
    if (!pBuf || cch == 0) return 0;
    lstrcpynA(pBuf, r->szText, static_cast<int>(cch));
    return static_cast<LRESULT>(strlen(pBuf));
}

LRESULT OnEnable(HWND hWnd, tdVovoButtonRec* r, BOOL bOn) {
    if (bOn) {
        r->nState |= ST_ENABLED;
        SetWindowLongA(hWnd, GWL_STYLE, Style(hWnd) & ~WS_DISABLED);
    } else {
        r->nState &= ~ST_ENABLED;
        Notify(hWnd, BN_DISABLE);
        SetWindowLongA(hWnd, GWL_STYLE, Style(hWnd) | WS_DISABLED);
    }
    Repaint(hWnd, r);
    return 0;
}

LRESULT OnSetFocus(HWND hWnd, tdVovoButtonRec* r) {
    r->nState |= ST_FOCUSED;
    Notify(hWnd, BN_SETFOCUS);
    Repaint(hWnd, r);
    return 0;
}

LRESULT OnKillFocus(HWND hWnd, tdVovoButtonRec* r) {
    r->nState &= ~ST_FOCUSED;
    if (!IsToggle(hWnd)) SetPressed(hWnd, r, false);
    Notify(hWnd, BN_KILLFOCUS);
    Repaint(hWnd, r);
    return 0;
}

LRESULT OnGetState(tdVovoButtonRec* r) {
    return ((r->nState & ST_PRESSED) ? BST_PUSHED : 0) | ((r->nState & ST_FOCUSED) ? BST_FOCUS : 0);
}

LRESULT OnSetState(HWND hWnd, tdVovoButtonRec* r, bool bPress) {
    if (((r->nState & ST_PRESSED) != 0) == bPress) return 0; // no change: no message, no paint
    SetPressed(hWnd, r, bPress);
    Repaint(hWnd, r);
    return 0;
}

LRESULT OnSetStyle(HWND hWnd, tdVovoButtonRec* r, WPARAM wParam, LPARAM lParam) {
    LONG old = Style(hWnd);
    if (!(old & 0x0002)) old &= ~(0x0001 | 0x0002 | VBS_AUTOREPEAT);
    SetWindowLongA(hWnd, GWL_STYLE, old | static_cast<LONG>(wParam));
    if (lParam) Repaint(hWnd, r);
    return 0;
}

LRESULT OnLButtonDown(HWND hWnd, tdVovoButtonRec* r, LPARAM lParam) {
    SetFocus(hWnd);
    if (InClient(hWnd, lParam)) {
        SetCapture(hWnd);
        r->nState |= ST_CAPTURED;
        if (IsToggle(hWnd)) {
            TogglePress(hWnd, r);
        } else {
            SetPressed(hWnd, r, true);
            if (IsRepeat(hWnd)) {
                Click(hWnd);
                StopRepeat(hWnd, r);
                r->nTimer = kTimerDelay;
                SetTimer(hWnd, kTimerDelay, KeyboardDelayMs(), nullptr);
            }
        }
        Repaint(hWnd, r);
    }
    CancelHot(hWnd, r);
    return 0;
}

LRESULT OnMouseMove(HWND hWnd, tdVovoButtonRec* r, LPARAM lParam) {
    if (r->nState & ST_CAPTURED) {
        bool bIn = InClient(hWnd, lParam);
        if (((r->nState & ST_PRESSED) != 0) != bIn) {
            SetPressed(hWnd, r, bIn);
            Repaint(hWnd, r);
        }
    } else if (!r->bHot) {
        TRACKMOUSEEVENT t = {sizeof t, TME_LEAVE, hWnd, 0};
        TrackMouseEvent(&t);
        r->bHot = 1;
        InvalidateRect(hWnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnLButtonUp(HWND hWnd, tdVovoButtonRec* r) {
    if (r->nState & ST_CAPTURED) {
        r->nState &= ~ST_CAPTURED;
        ReleaseCapture();
        InvalidateRect(hWnd, nullptr, FALSE);
        if (!IsToggle(hWnd) && (r->nState & ST_PRESSED)) {
            SetPressed(hWnd, r, false);
            Repaint(hWnd, r);
            if (!IsRepeat(hWnd)) Click(hWnd);
        }
        if (IsRepeat(hWnd)) StopRepeat(hWnd, r);
    }
    CancelHot(hWnd, r);
    return 0;
}

LRESULT OnCancelMode(HWND hWnd, tdVovoButtonRec* r) {
    if (r->nState & ST_CAPTURED) {
        r->nState &= ~ST_CAPTURED;
        if (GetCapture() == hWnd) ReleaseCapture();
        if (!IsToggle(hWnd)) SetPressed(hWnd, r, false);
        Repaint(hWnd, r);
    }
    StopRepeat(hWnd, r);
    return 0;
}

LRESULT OnKeyDown(HWND hWnd, tdVovoButtonRec* r, WPARAM vk, LPARAM lParam) {
    bool bCtrlAlt = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    HWND hParent = GetParent(hWnd);
    switch (vk) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
        if (!bCtrlAlt && hParent) {
            BOOL bPrev = vk == VK_LEFT || (vk == VK_TAB && GetKeyState(VK_SHIFT) < 0);
            if (HWND hNext = GetNextDlgTabItem(hParent, hWnd, bPrev)) SetFocus(hNext);
        }
        return 0;
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_ESCAPE:
    case VK_SNAPSHOT:
    case VK_NUMLOCK: return DefWindowProcA(hWnd, WM_KEYDOWN, vk, lParam);
    case VK_RETURN:
    case VK_SPACE:
        if (IsToggle(hWnd)) {
            TogglePress(hWnd, r);
        } else {
            SetPressed(hWnd, r, true);
            if (IsRepeat(hWnd)) Click(hWnd);
        }
        Repaint(hWnd, r);
        return 0;
    default: return 0;
    }
}

LRESULT OnKeyUp(HWND hWnd, tdVovoButtonRec* r, WPARAM vk) {
    if ((vk == VK_RETURN || vk == VK_SPACE) && !IsToggle(hWnd) && (r->nState & ST_PRESSED)) {
        SetPressed(hWnd, r, false);
        Repaint(hWnd, r);
        // Return only shows the press: the dialog manager turns it into the default command.
        if (vk == VK_SPACE && !IsRepeat(hWnd)) Click(hWnd);
    }
    return 0;
}

LRESULT OnTimer(HWND hWnd, tdVovoButtonRec* r, WPARAM id) {
    if (id == kTimerDelay) {
        KillTimer(hWnd, kTimerDelay);
        r->nTimer = kTimerRepeat;
        SetTimer(hWnd, kTimerRepeat, KeyboardRepeatMs(), nullptr);
    } else if (id == kTimerRepeat && (r->nState & ST_PRESSED)) {
        Click(hWnd);
    }
    return 0;
}

LRESULT CALLBACK VovoButtonProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) return OnNcCreate(hWnd, wParam, lParam);
    if (msg == WM_NCDESTROY) return OnNcDestroy(hWnd, wParam, lParam);
    tdVovoButtonRec* r = reinterpret_cast<tdVovoButtonRec*>(GetWindowLongPtrA(hWnd, 0));
    if (!r) return DefWindowProcA(hWnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT: return 0;
    case WM_PAINT: return OnPaint(hWnd, r);
    case WM_PRINT:
    case WM_PRINTCLIENT: Paint(hWnd, r, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(hWnd, r, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT: StoreText(r, reinterpret_cast<const char*>(lParam)); Repaint(hWnd, r); return TRUE;
    case WM_GETTEXT: return OnGetText(r, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(strlen(r->szText));
    case WM_SETFONT: r->hFont = reinterpret_cast<HFONT>(wParam); if (lParam) Repaint(hWnd, r); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(r->hFont);
    case WM_SETREDRAW:
        if (wParam) {
            if (Has(hWnd, VBS_NOREDRAW)) {
                SetWindowLongA(hWnd, GWL_STYLE, Style(hWnd) & ~VBS_NOREDRAW);
                Repaint(hWnd, r);
            }
        } else {
            SetWindowLongA(hWnd, GWL_STYLE, Style(hWnd) | VBS_NOREDRAW);
        }
        return 0;
    case WM_ENABLE: return OnEnable(hWnd, r, static_cast<BOOL>(wParam));
    case WM_SETFOCUS: return OnSetFocus(hWnd, r);
    case WM_KILLFOCUS: return OnKillFocus(hWnd, r);
    case WM_GETDLGCODE: return Has(hWnd, VBS_DEFAULT) ? 0x2013 : 0x2023;
    case BM_GETSTATE: return OnGetState(r);
    case BM_SETSTATE: return OnSetState(hWnd, r, wParam != 0);
    case BM_SETSTYLE: return OnSetStyle(hWnd, r, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnLButtonDown(hWnd, r, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(hWnd, r, lParam);
    case WM_LBUTTONUP: return OnLButtonUp(hWnd, r);
    case WM_MOUSELEAVE: r->bHot = 0; InvalidateRect(hWnd, nullptr, FALSE); return 0;
    case WM_CANCELMODE: return OnCancelMode(hWnd, r);
    case WM_KEYDOWN: return OnKeyDown(hWnd, r, wParam, lParam);
    case WM_KEYUP: return OnKeyUp(hWnd, r, wParam);
    case WM_TIMER: return OnTimer(hWnd, r, wParam);
    case VBM_SETBITMAP: SetImage(hWnd, r, 1, reinterpret_cast<HANDLE>(wParam)); return 0;
    case VBM_STOPREPEAT: if (IsRepeat(hWnd)) StopRepeat(hWnd, r); return 0;
    case VBM_GETBITMAP: return reinterpret_cast<LRESULT>(r->hBitmap);
    case VBM_SETICON: SetImage(hWnd, r, 2, reinterpret_cast<HANDLE>(wParam)); return 0;
    case VBM_GETICON: return reinterpret_cast<LRESULT>(r->hIcon);
    case VBM_SETIMAGE: SetImage(hWnd, r, 3, reinterpret_cast<HANDLE>(wParam)); return 0;
    case VBM_GETIMAGE: return reinterpret_cast<LRESULT>(r->hImage);
    case VBM_SETTOGGLE:
        SetWindowLongA(hWnd, GWL_STYLE, wParam ? Style(hWnd) | VBS_TOGGLE : Style(hWnd) & ~VBS_TOGGLE);
        return 0;
    default: return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
}

} // namespace

BOOL RegisterVovoButtonClass(HINSTANCE hInst) {
    if (s_atom) return TRUE;
    WNDCLASSA wc = {};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = VovoButtonProc;
    wc.cbWndExtra = 40;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = VOVO_BUTTON_CLASS;
    s_atom = RegisterClassA(&wc);
    return s_atom != 0;
}

int btnSetColor(HWND hWnd, int nCode, COLORREF clr) {
    tdVovoButtonRec* r = Rec(hWnd);
    if (!r) return 0;
    switch (nCode) {
    case VBC_FACE: r->face = clr; break;
    case VBC_TEXT: r->text = clr; break;
    case VBC_OUTER: r->outer = clr; break;
    case VBC_FRAME: r->frame = clr; break;
    default: return 0;
    }
    Repaint(hWnd, r);
    return 1;
}

int btnSetIcon(HWND hWnd, HICON hIcon) {
    if (!Rec(hWnd)) return 0;
    SendMessageA(hWnd, VBM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
    return 1;
}

int btnGetState(HWND hWnd) {
    tdVovoButtonRec* r = Rec(hWnd);
    return r ? static_cast<int>(OnGetState(r)) : 0;
}
