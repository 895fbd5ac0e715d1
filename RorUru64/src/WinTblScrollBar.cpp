// WinTblScrollBar: the "WtScrollBar" window, a self-drawn scroll bar that answers the standard
// scroll bar control messages (SBM_GETSCROLLINFO, SBM_SETSCROLLINFO, SBM_SETPOS) and sends
// WM_HSCROLL and WM_VSCROLL to its parent, double-buffered and repainted at most every 16 ms.
#include "WinTblInt.h"

#include <math.h>
#include <stdlib.h>

namespace {

enum { kTimerPaint = 1, kTimerDelay = 32, kTimerRepeat = 64 };
enum { PART_FIRST = 0, PART_SECOND, PART_THUMB, PART_PAGE_BEFORE, PART_PAGE_AFTER };

WtScrollBarRec* Rec(HWND h) { return reinterpret_cast<WtScrollBarRec*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

int Thickness(const WtScrollBarRec* s) { return s->horizontal ? s->height : s->width; }
int Track(const WtScrollBarRec* s) { return s->horizontal ? s->width - 2 * s->height : s->height - 2 * s->width; }

void Layout(WtScrollBarRec* s) {
    const int W = s->width, H = s->height, T = Thickness(s), L = Track(s);
    WtScrollPartRec* p = s->parts;
    if (s->horizontal) {
        p[PART_FIRST].rc = {0, 0, T, T};
        p[PART_SECOND].rc = {W - H, 0, W, H};
    } else {
        p[PART_FIRST].rc = {0, 0, T, T};
        p[PART_SECOND].rc = {0, H - W, W, H};
    }
    s->dirty = 1;
    int range = s->maximum - s->minimum;
    if (range <= 0) return;
    int start = T + (int)((s->exact / (float)range) * (float)L);
    int length = (int)((long long)s->page * L / range);
    if (length < 7) length = 7;
    int end = start + length + 1;
    int limit = s->horizontal ? p[PART_SECOND].rc.left : p[PART_SECOND].rc.top;
    if (end > limit) end = limit;
    int firstEnd = s->horizontal ? p[PART_FIRST].rc.right : p[PART_FIRST].rc.bottom;
    int after = s->horizontal ? limit + 1 : limit - 1;
    if (s->horizontal) {
        p[PART_THUMB].rc = {start, 0, end, H};
        p[PART_PAGE_BEFORE].rc = {firstEnd + 1, 0, start - 1, H};
        p[PART_PAGE_AFTER].rc = {end + 1, 0, after, H};
    } else {
        p[PART_THUMB].rc = {0, start, W, end};
        p[PART_PAGE_BEFORE].rc = {0, firstEnd + 1, W, start - 1};
        p[PART_PAGE_AFTER].rc = {0, end + 1, W, after};
    }
}

void Notify(WtScrollBarRec* s, int code, int pos) {
    if (!s->owner) return;
    WPARAM wp = (WPARAM)(code & 0xFFFF) | (code == SB_THUMBTRACK ? ((WPARAM)(pos & 0xFFFF) << 16) : 0);
    SendMessageA(s->owner, s->horizontal ? WM_HSCROLL : WM_VSCROLL, wp, reinterpret_cast<LPARAM>(s->hwnd));
}

// The exact position for a mouse offset of d pixels from the press point; -1 for an empty range.
float PositionFrom(const WtScrollBarRec* s, float base, int d) {
    if (d == 0) return s->exact;
    int range = s->maximum - s->minimum;
    int L = Track(s);
    if (range <= 0 || L <= 0) return -1;
    float x = base + (float)d / (float)L * (float)range;
    float hi = (float)(s->maximum - s->page);
    if (x > hi) x = hi;
    if (x < (float)s->minimum) x = (float)s->minimum;
    return x;
}

void SetExact(WtScrollBarRec* s, float x) {
    if (x == s->exact) return;
    if (x < (float)s->minimum) x = (float)s->minimum;
    if (x > (float)s->maximum) x = (float)s->maximum;
    s->position = s->trackPosition = (int)floorf(x + 0.5f);
    s->exact = x;
    Layout(s);
}

bool Inside(const RECT& rc, int x, int y) { return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom; }

void ClickAt(WtScrollBarRec* s, int x, int y) {
    for (WtScrollPartRec& p : s->parts) {
        if (!p.enabled || !Inside(p.rc, x, y)) continue;
        switch (p.kind) {
        case PART_FIRST: Notify(s, SB_LINEUP, 0); break;
        case PART_SECOND: Notify(s, SB_LINEDOWN, 0); break;
        case PART_PAGE_BEFORE: Notify(s, SB_PAGEUP, 0); break;
        case PART_PAGE_AFTER: Notify(s, SB_PAGEDOWN, 0); break;
        default: break;
        }
        s->dirty = 1;
    }
}

COLORREF Brighten(COLORREF c, int n) {
    auto f = [n](int v) { v += n; return v < 0 ? 0 : v > 255 ? 255 : v; };
    return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}

struct Scheme {
    COLORREF glyph;
    int span;
    COLORREF base, baseHot, outline, outlineHot;
    bool shadowed;
};

Scheme SchemeOf(const WtScrollBarRec* s) {
    if (s->customColorOn) {
        COLORREF b = s->customColor;
        bool dark = GetRValue(b) + GetGValue(b) + GetBValue(b) <= 300;
        return {dark ? RGB(255, 255, 255) : (COLORREF)0x323232, 50, b, Brighten(b, 10), b, Brighten(b, -40), false};
    }
    COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    if (hl == 0x70A093) return {0xFFFFFF, 33, 0x73A795, 0x96D0C3, 0x7D998E, 0x94CCBC, true};
    if (hl == 0xBFB4B2) return {0x3D3D3F, 42, 0xDCCECD, 0xDDCCCB, 0xA29594, 0x65665B, false};
    return {0x85614D, 25, 0xF3CBB9, 0xFFE1CA, 0xF5CAB7, 0xFFCEAC, true};
}

void Pen(HDC dc, COLORREF c, int x0, int y0, int x1, int y1) {
    HPEN pen = CreatePen(PS_SOLID, 0, c);
    HGDIOBJ old = SelectObject(dc, pen);
    WtLine(dc, x0, y0, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void CustomPart(HDC dc, const WtScrollBarRec* s, const WtScrollPartRec& p, const Scheme& k) {
    const RECT& r = p.rc;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    COLORREF base = p.hot ? k.baseHot : k.base;
    COLORREF outline = p.hot ? k.outlineHot : k.outline;
    WtFillSolid(dc, r.left, r.top, r.right, r.bottom, RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 0, outline);
    HBRUSH brush = CreateSolidBrush(Brighten(base, 65));
    HGDIOBJ op = SelectObject(dc, pen), ob = SelectObject(dc, brush);
    if (k.shadowed) RoundRect(dc, r.left + 1, r.top + 1, r.right - 2, r.top + (h - 2 > 2 ? h - 2 : 2), 3, 3);
    else RoundRect(dc, r.left, r.top + 1, r.right, r.top + (h > 2 ? h : 2), 3, 3);
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(brush);
    DeleteObject(pen);
    if (k.shadowed) {
        Pen(dc, outline, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1);
        Pen(dc, outline, r.right - 1, r.top + 1, r.right - 1, r.bottom);
    }
    bool vertThumb = p.kind == PART_THUMB && !s->horizontal;
    int along = s->horizontal ? w : h;
    if (along > 6) {
        int N = (vertThumb ? w : h) - 3 - (k.shadowed ? 2 : 0);
        for (int i = 0; i < N; ++i) {
            COLORREF c = Brighten(base, i * k.span / N);
            if (vertThumb) Pen(dc, c, r.right - 3 - i, r.top + 2, r.right - 3 - i, r.bottom - 3);
            else Pen(dc, c, r.left + 2, r.bottom - 3 - i, r.right - 3, r.bottom - 3 - i);
        }
    }
    if (p.kind == PART_FIRST || p.kind == PART_SECOND) {
        int inset = k.shadowed ? 4 : 5, shift = p.pressed ? 1 : 0;
        int half = (s->horizontal ? h : w) / 2 - 4;
        int cx = r.left + w / 2 + shift, cy = r.top + h / 2 + shift;
        for (int k3 = 0; k3 < 3; ++k3) {
            if (s->horizontal) {
                int ax = p.kind == PART_FIRST ? r.left + inset + k3 : r.right - 1 - inset - k3;
                int dir = p.kind == PART_FIRST ? 1 : -1;
                Pen(dc, k.glyph, ax + shift, cy, ax + shift + dir * half, cy - half);
                Pen(dc, k.glyph, ax + shift, cy, ax + shift + dir * half, cy + half);
            } else {
                int ay = p.kind == PART_FIRST ? r.top + inset + k3 : r.bottom - 1 - inset - k3;
                int dir = p.kind == PART_FIRST ? 1 : -1;
                Pen(dc, k.glyph, cx, ay + shift, cx - half, ay + shift + dir * half);
                Pen(dc, k.glyph, cx, ay + shift, cx + half, ay + shift + dir * half);
            }
        }
    } else if (p.kind == PART_THUMB && along > 18) {
        int mid = s->horizontal ? r.left + w / 2 : r.top + h / 2;
        COLORREF grip = Brighten(outline, 100);
        for (int g = -2; g < 2; ++g) {
            int at = mid + g * 2;
            if (s->horizontal) {
                Pen(dc, grip, at, r.top + 4, at, r.bottom - 6);
                Pen(dc, outline, at + 1, r.top + 5, at + 1, r.bottom - 5);
            } else {
                Pen(dc, grip, r.left + 4, at, r.right - 6, at);
                Pen(dc, outline, r.left + 5, at + 1, r.right - 5, at + 1);
            }
        }
    }
}

void Paint(WtScrollBarRec* s, HDC target) {
    const int W = s->width, H = s->height;
    if (W <= 0 || H <= 0) return;
    HDC mem = CreateCompatibleDC(target);
    HBITMAP bmp = mem ? CreateCompatibleBitmap(target, W, H) : nullptr;
    if (!mem || !bmp) {
        if (bmp) DeleteObject(bmp);
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    WtFillSolid(mem, 0, 0, W, H, RGB(255, 255, 255));
    HPEN hatch = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldPen = SelectObject(mem, hatch);
    if (s->horizontal) for (int i = -H; i <= W; i += 2) WtLine(mem, i, 0, i + H, H);
    else for (int i = -W; i <= H; i += 2) WtLine(mem, 0, i, W, i + W);
    SelectObject(mem, oldPen);
    DeleteObject(hatch);
    int length = s->horizontal ? W : H;
    if (length >= 34) {
        for (int k = PART_PAGE_BEFORE; k <= PART_PAGE_AFTER; ++k) {
            const WtScrollPartRec& p = s->parts[k];
            if (!s->customDrawn && p.pressed && !IsRectEmpty(&p.rc)) InvertRect(mem, &p.rc);
        }
        if (s->customDrawn) {
            Scheme k = SchemeOf(s);
            for (int i = PART_FIRST; i <= PART_THUMB; ++i) CustomPart(mem, s, s->parts[i], k);
        } else {
            const WtScrollPartRec* p = s->parts;
            UINT up = s->horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP;
            UINT down = s->horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN;
            RECT r0 = p[PART_FIRST].rc, r1 = p[PART_SECOND].rc, r2 = p[PART_THUMB].rc;
            DrawFrameControl(mem, &r0, DFC_SCROLL, up | (p[PART_FIRST].pressed ? DFCS_PUSHED : 0));
            DrawFrameControl(mem, &r1, DFC_SCROLL, down | (p[PART_SECOND].pressed ? DFCS_PUSHED : 0));
            if (s->maximum - s->minimum > 0 && !IsRectEmpty(&r2))
                DrawFrameControl(mem, &r2, DFC_BUTTON, DFCS_BUTTONPUSH | (p[PART_THUMB].pressed ? DFCS_PUSHED : 0));
        }
    }
    BitBlt(target, 0, 0, W, H, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
    s->dirty = 0;
}

void PaintNow(WtScrollBarRec* s) {
    HDC dc = GetDC(s->hwnd);
    if (!dc) return;
    Paint(s, dc);
    ReleaseDC(s->hwnd, dc);
}

LRESULT OnCreate(HWND h, const CREATESTRUCTA* cs) {
    auto* s = static_cast<WtScrollBarRec*>(calloc(1, sizeof(WtScrollBarRec)));
    if (!s) return -1;
    s->hwnd = h;
    s->owner = cs->hwndParent;
    s->horizontal = (cs->style & SBS_VERT) ? 0 : 1;
    for (int k = 0; k < 5; ++k) {
        s->parts[k].enabled = 1;
        s->parts[k].kind = k;
        s->parts[k].orientation = s->horizontal;
        s->parts[k].owner = s;
    }
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    SetTimer(h, kTimerPaint, 16, nullptr);
    return 0;
}

void OnSetScrollInfo(WtScrollBarRec* s, SCROLLINFO* si) {
    if (!si) return;
    if (si->fMask & SIF_PAGE) s->page = (int)si->nPage;
    if (si->fMask & SIF_RANGE) {
        s->minimum = si->nMin;
        s->maximum = si->nMax;
    }
    if (si->fMask & SIF_POS) {
        int pos = si->nPos;
        if (pos < s->minimum) pos = s->minimum;
        if (pos > s->maximum) pos = s->maximum;
        si->nPos = pos;   // the caller sees the clamped position
        s->position = s->trackPosition = pos;
        if ((int)floorf(s->exact + 0.5f) != pos) s->exact = (float)pos;
    }
    Layout(s);
}

void OnGetScrollInfo(const WtScrollBarRec* s, SCROLLINFO* si) {
    if (!si) return;
    if (si->fMask & SIF_PAGE) si->nPage = (UINT)s->page;
    if (si->fMask & SIF_POS) si->nPos = s->position;
    if (si->fMask & SIF_RANGE) {
        si->nMin = s->minimum;
        si->nMax = s->maximum;
    }
    if (si->fMask & SIF_TRACKPOS) si->nTrackPos = s->trackPosition;
}

void OnPress(WtScrollBarRec* s, int x, int y) {
    if (!IsWindowEnabled(s->hwnd)) return;
    SetCapture(s->hwnd);
    s->press = {x, y};
    s->dragStart = s->exact;
    for (WtScrollPartRec& p : s->parts) {
        if (!p.enabled) continue;
        uint8_t now = Inside(p.rc, x, y) ? 1 : 0;
        if (now != p.pressed) {
            p.pressed = now;
            s->dirty = 1;
        }
    }
    ClickAt(s, x, y);
    SetTimer(s->hwnd, kTimerDelay, 400, nullptr);
}

void OnRelease(WtScrollBarRec* s) {
    if (!IsWindowEnabled(s->hwnd)) return;
    for (WtScrollPartRec& p : s->parts)
        if (p.pressed) {
            p.pressed = 0;
            s->dirty = 1;
        }
    ReleaseCapture();
    KillTimer(s->hwnd, kTimerDelay);
    KillTimer(s->hwnd, kTimerRepeat);
}

void OnMove(WtScrollBarRec* s, int x, int y) {
    if (!IsWindowEnabled(s->hwnd)) return;
    for (WtScrollPartRec& p : s->parts) {
        if (!p.enabled) continue;
        bool in = Inside(p.rc, x, y);
        if (in && !p.hot) {
            p.hot = 1;
            s->dirty = 1;
            TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, s->hwnd, 0};
            TrackMouseEvent(&tme);
        } else if (!in && p.hot) {
            p.hot = 0;
            s->dirty = 1;
        }
    }
    if (s->parts[PART_THUMB].pressed) {
        int d = s->horizontal ? x - s->press.x : y - s->press.y;
        float pos = PositionFrom(s, s->dragStart, d);
        if (pos >= 0) {
            SetExact(s, pos);
            Notify(s, SB_THUMBTRACK, (int)pos);
        }
    }
}

void OnAutoRepeat(WtScrollBarRec* s, UINT_PTR id) {
    KillTimer(s->hwnd, id);
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(s->hwnd, &pt);
    ClickAt(s, pt.x, pt.y);
    SetTimer(s->hwnd, kTimerRepeat, 40, nullptr);
}

void OnContextMenu(WtScrollBarRec* s, int x, int y) {
    s->press = {x, y};
    HMENU m = CreatePopupMenu();
    if (!m) return;
    const bool v = !s->horizontal;
    AppendMenuA(m, MF_STRING, 1000, "Scroll Here");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING, v ? 1001 : 1007, v ? "Top" : "Left Edge");
    AppendMenuA(m, MF_STRING, v ? 1002 : 1008, v ? "Bottom" : "Right Edge");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING, v ? 1003 : 1009, v ? "Page Up" : "Page Left");
    AppendMenuA(m, MF_STRING, v ? 1004 : 1010, v ? "Page Down" : "Page Right");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING, v ? 1005 : 1011, v ? "Scroll Up" : "Scroll Left");
    AppendMenuA(m, MF_STRING, v ? 1006 : 1012, v ? "Scroll Down" : "Scroll Right");
    if (s->owner) {
        BringWindowToTop(s->owner);
        SetActiveWindow(GetAncestor(s->owner, GA_ROOT));
        SetFocus(s->owner);
    }
    POINT pt;
    GetCursorPos(&pt);
    TrackPopupMenu(m, TPM_LEFTBUTTON, pt.x, pt.y, 0, s->hwnd, nullptr);
    DestroyMenu(m);
}

void OnCommand(WtScrollBarRec* s, int id) {
    switch (id) {
    case 1000: {
        const RECT& th = s->parts[PART_THUMB].rc;
        int d = s->horizontal ? s->press.x - (th.left + th.right) / 2 : s->press.y - (th.top + th.bottom) / 2;
        float pos = PositionFrom(s, s->exact, d);
        if (pos < 0) return;
        SetExact(s, pos);
        s->dragStart = pos;
        Notify(s, SB_THUMBTRACK, (int)pos);
        return;
    }
    case 1001: case 1007: Notify(s, SB_TOP, 0); return;
    case 1002: case 1008: Notify(s, SB_BOTTOM, 0); return;
    case 1003: case 1009: Notify(s, SB_PAGEUP, 0); return;
    case 1004: case 1010: Notify(s, SB_PAGEDOWN, 0); return;
    case 1005: case 1011: Notify(s, SB_LINEUP, 0); return;
    case 1006: case 1012: Notify(s, SB_LINEDOWN, 0); return;
    default: return;
    }
}

}  // namespace

LRESULT CALLBACK WtScrollBarProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CREATE) {
        if (OnCreate(h, reinterpret_cast<CREATESTRUCTA*>(l)) != 0) return -1;
        return DefWindowProcA(h, m, w, l);
    }
    if (m == WM_ERASEBKGND) return 1;
    WtScrollBarRec* s = Rec(h);
    if (s) {
        switch (m) {
        case WM_DESTROY:
            KillTimer(h, kTimerPaint);
            SetWindowLongPtrA(h, GWLP_USERDATA, 0);
            free(s);
            break;
        case WM_SIZE: s->width = LOWORD(l); s->height = HIWORD(l); Layout(s); break;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            Paint(s, dc);
            EndPaint(h, &ps);
            return 0;
        }
        case SBM_SETPOS: {
            int pos = (int)w;
            if (pos < s->minimum) pos = s->minimum;
            if (pos > s->maximum) pos = s->maximum;
            s->position = s->trackPosition = pos;
            if ((int)s->exact != pos) s->exact = (float)pos;
            Layout(s);
            break;
        }
        case SBM_SETSCROLLINFO: OnSetScrollInfo(s, reinterpret_cast<SCROLLINFO*>(l)); break;
        case SBM_GETSCROLLINFO: OnGetScrollInfo(s, reinterpret_cast<SCROLLINFO*>(l)); break;
        case WM_LBUTTONDOWN: OnPress(s, (short)LOWORD(l), (short)HIWORD(l)); break;
        case WM_LBUTTONUP: OnRelease(s); break;
        case WM_MOUSEMOVE: OnMove(s, (short)LOWORD(l), (short)HIWORD(l)); break;
        case WM_MOUSELEAVE:
            for (WtScrollPartRec& p : s->parts)
                if (p.enabled && p.hot) { p.hot = 0; s->dirty = 1; }
            break;
        case WM_RBUTTONUP: OnContextMenu(s, (short)LOWORD(l), (short)HIWORD(l)); break;
        case WM_COMMAND: OnCommand(s, LOWORD(w)); break;
        case WM_TIMER:
            if (w == kTimerPaint) { if (s->dirty) PaintNow(s); }
            else if (w == kTimerDelay || w == kTimerRepeat) OnAutoRepeat(s, w);
            break;
        case WM_THEMECHANGED: s->customDrawn = (int)l; s->dirty = 1; break;
        default: break;
        }
    }
    return DefWindowProcA(h, m, w, l);
}

int WtRegisterScrollBar(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WtScrollBarProc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.lpszClassName = "WtScrollBar";
    return RegisterClassA(&wc) != 0 ? 1 : 0;
}

// ---- "WinTblSizer": a vertical bar between a left and a right window of one parent ----
// The state is the class's own, one set for the process: the program uses one splitter at most.
// WtSetSizerWindows hands it the two windows it moves.
namespace {
HWND g_sizerLeft = nullptr, g_sizerRight = nullptr;
int g_splitX = 450;
double g_splitRatio = 0.5;
bool g_dragging = false;
int g_lastX = 0;
HCURSOR g_sizeCursor = nullptr;
int g_frameWidth = -1;
}

void WtSetSizerWindows(HWND left, HWND right) {
    g_sizerLeft = left;
    g_sizerRight = right;
}

LRESULT CALLBACK WtSizerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (g_frameWidth < 0) g_frameWidth = GetSystemMetrics(SM_CXDLGFRAME);
    if (!g_sizeCursor) g_sizeCursor = LoadCursor(nullptr, IDC_SIZEWE);
    HWND parent = GetParent(h);
    switch (m) {
    case WM_MOUSEMOVE: {
        POINT pt;
        GetCursorPos(&pt);
        if (g_dragging && parent) {
            int d = pt.x - g_lastX;
            g_lastX = pt.x;
            g_splitX += d;
            RECT pc;
            GetClientRect(parent, &pc);
            int ph = pc.bottom, pw = pc.right;
            if (g_sizerLeft) MoveWindow(g_sizerLeft, 0, 0, g_splitX - 2, ph, TRUE);
            MoveWindow(h, g_frameWidth + g_splitX - 5, 0, g_frameWidth, ph, TRUE);
            if (g_sizerRight) MoveWindow(g_sizerRight, g_splitX + 1, 0, pw - g_splitX - 1, ph, TRUE);
            if (pw > 0) g_splitRatio = (double)(g_splitX - 2) / pw;
        } else {
            RECT rc;
            GetClientRect(h, &rc);
            int x = (short)LOWORD(l);
            if (x < 0 || x >= rc.right) {
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
                ReleaseCapture();
                g_dragging = false;
            } else {
                SetCursor(g_sizeCursor);
                SetCapture(h);
            }
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        g_dragging = true;
        SetCapture(h);
        POINT pt;
        GetCursorPos(&pt);
        g_lastX = pt.x;
        if (parent) {
            RECT wr;
            GetWindowRect(parent, &wr);
            wr.left += 8 * g_frameWidth;
            wr.right -= 8 * g_frameWidth;
            ClipCursor(&wr);
        }
        break;
    }
    case WM_LBUTTONUP:
        g_dragging = false;
        ReleaseCapture();
        ClipCursor(nullptr);
        break;
    default: break;
    }
    return DefWindowProcA(h, m, w, l);
}
