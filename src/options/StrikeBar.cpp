// The StrikeBar control (see StrikeBar.h).
#include "options/StrikeBar.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/ShadedButton.h"

// Draws and runs a strip of buttons: an "All" item, expiry months, an on/off toggle and two scroll
// arrows. One StrikeBarData per window, created in WM_CREATE and freed in WM_DESTROY, owns the
// items. An item's nIndex is its slot, so scrolling shifts the slots of the items after the first
// and VisibilityPass then decides which ones show. Drawing stores each item's rectangle, and the
// mouse code tests against it. A click reaches the parent as WM_COMMAND with the item's id, while
// an arrow sends its command to the bar itself.
const char kStrikeBarClass[] = "StrikeBar";

namespace {

// A slot is the item's 60 pixels plus a gap of 3.
const int kSlot = 63, kItemWidth = 60, kItemHeight = 20;
// COLORREF holds blue in the high byte and red in the low one, so the first is a red (212, 0, 26)
// and the second a green (28, 176, 4).
const COLORREF kToggleOff = 0x1A00D4, kToggleOn = 0x04B01C;
HBITMAP s_hArrowBitmap;
DWORD s_adwArrow[16 * 16];
bool s_bArrowLoaded;

int ClientWidth(HWND h)
{
    RECT rc;
    GetClientRect(h, &rc);
    return rc.right;
}

// Where an item is drawn: "All" at 39, a toggle at the right end, the others by their slot.
RECT ItemRect(const StrikeBarItem* it)
{
    // Slot 1 starts at 123 and slot 2 at 186, which leaves room for the left arrow at 103 to 118.
    // In a bar 700 wide the toggle starts at 637, whatever its slot.
    int left = it->bAll ? 39 : it->bToggle ? ClientWidth(it->hWnd) - kSlot : it->nIndex * kSlot + 60;
    RECT rc = {left, 0, left + kItemWidth, kItemHeight};
    return rc;
}

void DrawItem(HDC hdc, StrikeBarItem* it)
{
    // Items scrolled to slot 0 or below would cover "All" or the left arrow, so they are skipped;
    // "All" itself sits in slot 0 when added first.
    if (!it->bVisible || (it->nIndex <= 0 && !it->bAll)) return;
    // The stored rectangle is what the mouse handlers test, so it follows the width of the bar
    // only when the item is drawn again.
    it->rc = ItemRect(it);
    RECT rc = it->rc;
    HPEN hFrame = CreatePen(PS_SOLID, 1, it->bHover ? 0xFF0000 : it->clrText);
    HGDIOBJ hOld = SelectObject(hdc, hFrame);
    DrawLine(hdc, rc.left, rc.top, rc.right - 1, rc.top);
    DrawLine(hdc, rc.right - 1, rc.top, rc.right - 1, rc.bottom - 1);
    DrawLine(hdc, rc.right - 1, rc.bottom - 1, rc.left, rc.bottom - 1);
    DrawLine(hdc, rc.left, rc.bottom - 1, rc.left, rc.top);
    SelectObject(hdc, hOld);
    DeleteObject(hFrame);
    // A pressed item looks raised again while the pointer is off it, which shows that letting go
    // there does nothing.
    bool bDown = it->bPressed && it->bHover;
    // The 18 rows inside the frame brighten from bottom to top. The last row, i = 17, adds 118
    // when idle and 47 when pressed.
    double s = bDown ? 50.0 / 18 : 125.0 / 18;
    for (int i = 0; i < 18; i++) {
        HPEN hLine = CreatePen(PS_SOLID, 1, BrightenColor(it->clrBack, (int)(i * s)));
        hOld = SelectObject(hdc, hLine);
        DrawLine(hdc, rc.left + 1, rc.bottom - i - 2, rc.right - 1, rc.bottom - i - 2);
        SelectObject(hdc, hOld);
        DeleteObject(hLine);
    }
    SetBkMode(hdc, TRANSPARENT);
    // Text and label are centred as one block, with sizes measured when the item was added: widths
    // of 34 and 8 leave 9 pixels on the left. A pressed item shifts by one pixel both ways.
    int x = rc.left + (kItemWidth - it->sizeText.cx - it->sizeLabel.cx) / 2 + (bDown ? 1 : 0);
    int y = rc.top + (kItemHeight - it->sizeText.cy) / 2 + (bDown ? 1 : 0);
    HFONT hText = CreateFontIndirectA(&it->lfText);
    hOld = SelectObject(hdc, hText);
    SetTextColor(hdc, it->clrText);
    TextOutA(hdc, x, y, it->szText, (int)strlen(it->szText));
    SelectObject(hdc, hOld);
    DeleteObject(hText);
    if (it->szLabel[0]) {
        HFONT hLabel = CreateFontIndirectA(&it->lfLabel);
        hOld = SelectObject(hdc, hLabel);
        SetTextColor(hdc, 0);
        TextOutA(hdc, x + it->sizeText.cx + 2, y, it->szLabel, (int)strlen(it->szLabel));
        SelectObject(hdc, hOld);
        DeleteObject(hLabel);
    }
}

// RGB keeps only the low byte of each part, so an unclamped -20 would turn into a bright 236.
int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

void LoadArrow(HWND hWnd)
{
    if (s_bArrowLoaded) return;
    // Set before the load, so a missing bitmap is not looked for at every paint; DrawArrow then
    // uses a plain grey. The pixels are shared by all bars of the process.
    s_bArrowLoaded = true;
    HINSTANCE hInst = (HINSTANCE)GetWindowLongPtrA(hWnd, GWLP_HINSTANCE);
    s_hArrowBitmap = (HBITMAP)LoadImageA(hInst, MAKEINTRESOURCEA(IDB_STRIKEBAR_ARROW), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!s_hArrowBitmap) return;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 16;
    // A negative height asks for rows from the top down, so pixel (x, y) is s_adwArrow[y * 16 +
    // x].
    bi.bmiHeader.biHeight = -16;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    HDC hdc = GetDC(nullptr);
    GetDIBits(hdc, s_hArrowBitmap, 0, 16, s_adwArrow, &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
}

// One arrow square from the arrow bitmap: pure blue shows the background, pure red the hover
// mark, every other pixel the bitmap over the background darkened by w.
void DrawArrow(HDC hdc, StrikeBarArrows* a, int left, bool bRight)
{
    bool bHover = bRight ? a->bHoverRight : a->bHoverLeft;
    bool bDown = (bRight ? a->bPressedRight : a->bPressedLeft) && bHover;
    // A smaller w gives a brighter square: a grey of 128 over a background of 227 becomes 155 when
    // idle and 255 when pressed.
    int w = bDown ? 100 : 200;
    int top = a->rc.top;
    COLORREF bg = a->clrBack;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            DWORD p = s_hArrowBitmap ? s_adwArrow[y * 16 + x] : 0x808080;
            // The bitmap's pixels hold red in bits 16 to 23, the reverse of COLORREF, so the parts
            // are taken out by hand instead of with GetRValue.
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            COLORREF c;
            if (r == 0 && g == 0 && b == 255) c = bg;
            else if (r == 255 && g == 0 && b == 0)
                c = bHover ? 0xFF0000
                           : RGB(Clamp(GetRValue(bg) + 25 - w), Clamp(GetGValue(bg) + 25 - w), Clamp(GetBValue(bg) + 25 - w));
            else c = RGB(Clamp(r + GetRValue(bg) - w), Clamp(g + GetGValue(bg) - w), Clamp(b + GetBValue(bg) - w));
            SetPixel(hdc, left + x, top + y, c);
        }
    int o = bDown ? 1 : 0;
    HPEN hWhite = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ hOld = SelectObject(hdc, hWhite);
    // Four upright lines, each two pixels shorter than the one before, form a white triangle. It
    // narrows to the right for the right arrow and to the left for the other.
    for (int i = 0; i < 4; i++) {
        int x = bRight ? a->rc.right - 16 + o + 7 + i : left + o + 8 - i;
        DrawLine(hdc, x, top + o + 4 + i, x, top + o + 11 - i);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hWhite);
}

void ArrowRect(StrikeBarData* d)
{
    int w = ClientWidth(d->hWnd);
    // The rectangle spans the whole strip between and including both arrows, not just their
    // squares. In a bar 700 wide it ends at 694, or at 634 for the short strip, 3 pixels before
    // the toggle.
    SetRect(&d->arrows.rc, 103, 2, d->arrows.bShortStrip ? w - 66 : w - 6, 18);
}

void DrawArrows(HDC hdc, StrikeBarData* d)
{
    ArrowRect(d);
    StrikeBarArrows* a = &d->arrows;
    // Below this width the two 16-pixel squares would overlap, so neither is drawn.
    if (!(2 * 16 + 103 < a->rc.right)) return;
    LoadArrow(d->hWnd);
    HBRUSH hbr = CreateSolidBrush(a->clrBack);
    FillRect(hdc, &a->rc, hbr);
    DeleteObject(hbr);
    DrawArrow(hdc, a, a->rc.left, false);
    DrawArrow(hdc, a, a->rc.right - 16, true);
}

// Paints through an off-screen bitmap of the client size; copies all of it or only clip.
void Paint(StrikeBarData* d, HDC hdcWnd, StrikeBarItem* only, const RECT* clip)
{
    RECT rc;
    GetClientRect(d->hWnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0) return;
    HDC hdc = CreateCompatibleDC(hdcWnd);
    HBITMAP hbm = CreateCompatibleBitmap(hdcWnd, rc.right, rc.bottom);
    HGDIOBJ hOldBm = SelectObject(hdc, hbm);
    HBRUSH hbr = CreateSolidBrush(d->clrBack);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    if (!only) {
        if (rc.right > 106) {
            LOGFONTA lf = {};
            lf.lfHeight = 16;
            lf.lfWeight = 700;
            strcpy(lf.lfFaceName, "Arial");
            HFONT hf = CreateFontIndirectA(&lf);
            HGDIOBJ hOld = SelectObject(hdc, hf);
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, 0x4D4D4D);
            TextOutA(hdc, 5, 1, "Exp:", 4);
            SelectObject(hdc, hOld);
            DeleteObject(hf);
        }
        // The arrows must come before the items: DrawArrows fills the whole strip with the
        // background and would wipe out items drawn earlier.
        DrawArrows(hdc, d);
        for (StrikeBarItem* it : d->items) DrawItem(hdc, it);
        BitBlt(hdcWnd, 0, 0, rc.right, rc.bottom, hdc, 0, 0, SRCCOPY);
    } else {
        DrawItem(hdc, only);
        // DrawItem has just renewed the item's rectangle, so without a clip the copy covers the
        // item's present place and leaves the rest of the window alone.
        RECT r = clip ? *clip : only->rc;
        BitBlt(hdcWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, hdc, r.left, r.top, SRCCOPY);
    }
    // The bitmap has to be deselected first, because GDI does not delete one that is still
    // selected into a device context.
    SelectObject(hdc, hOldBm);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

void RepaintArrows(StrikeBarData* d)
{
    HDC hdcWnd = GetDC(d->hWnd);
    RECT rc;
    GetClientRect(d->hWnd, &rc);
    HDC hdc = CreateCompatibleDC(hdcWnd);
    HBITMAP hbm = CreateCompatibleBitmap(hdcWnd, rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    DrawArrows(hdc, d);
    // Only the two squares are copied. The strip between them is blank in this bitmap, and copying
    // it would erase the items on screen.
    const RECT& a = d->arrows.rc;
    if (2 * 16 + 103 < a.right) {
        BitBlt(hdcWnd, a.left, a.top, 16, 16, hdc, a.left, a.top, SRCCOPY);
        BitBlt(hdcWnd, a.right - 16, a.top, 16, 16, hdc, a.right - 16, a.top, SRCCOPY);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    ReleaseDC(d->hWnd, hdcWnd);
}

void VisibilityPass(StrikeBarData* d)
{
    int n = (int)d->items.size();
    if (!n) return;
    int c = StrikeBarCapacity(d);
    // With no room for a slot, all items but the last are hidden and the last keeps its state.
    if (c <= 0) {
        for (int i = 0; i < n - 1; i++) d->items[i]->bVisible = 0;
        return;
    }
    d->items[0]->bVisible = 1;
    int last = d->items[n - 1]->nIndex;
    // Closes a gap at the right end after the bar has been widened while scrolled. With 10 items,
    // capacity 8 and the last item in slot 6, the items after the first move up one slot. A pass
    // moves them by one slot at most.
    if (last < c - 1 && last < n - 1)
        for (int i = 1; i < n; i++) d->items[i]->nIndex++;
    // With the right end reserved, the last item is left out of the slot test, since its place
    // does not depend on scrolling. With capacity 8, slots 1 to 7 show.
    int end = d->bRightReserve ? n - 1 : n;
    for (int i = 1; i < end; i++) d->items[i]->bVisible = d->items[i]->nIndex > 0 && d->items[i]->nIndex < c;
    UpdateWindow(d->hWnd);
}

void MouseMove(StrikeBarData* d, POINT pt)
{
    bool bArm = false;
    for (StrikeBarItem* it : d->items) {
        if (!it->bVisible) continue;
        // The hover flag changes and the item is repainted only when the pointer enters or leaves
        // it, so steady movement causes no redraw.
        BYTE b = PtInRect(&it->rc, pt) ? 1 : 0;
        if (b) bArm = true;
        if (b != it->bHover) {
            it->bHover = b;
            PaintStrikeBarItem(it);
        }
    }
    StrikeBarArrows* a = &d->arrows;
    if (PtInRect(&a->rc, pt)) bArm = true;
    // The arrow zones are 17 pixels wide, one more than the squares. ButtonDown and ButtonUp use
    // the same limits, and the three must agree.
    BYTE bl = PtInRect(&a->rc, pt) && pt.x < a->rc.left + 16 + 1;
    BYTE br = PtInRect(&a->rc, pt) && pt.x >= a->rc.right - 16 - 1;
    if (bl != a->bHoverLeft || br != a->bHoverRight) {
        a->bHoverLeft = bl, a->bHoverRight = br;
        RepaintArrows(d);
    }
    // No mouse message arrives once the pointer has left the window. While it is over an item or
    // the strip, a 20 ms timer therefore brings the handler back here with the real cursor
    // position, and the hover marks get cleared.
    if (bArm) SetTimer(d->hWnd, 0, 20, nullptr);
}

void ButtonDown(StrikeBarData* d, POINT pt)
{
    for (StrikeBarItem* it : d->items) {
        // A press marks the visible item under the pointer and clears the mark on the others, so a
        // stale press cannot linger.
        BYTE b = it->bVisible && PtInRect(&it->rc, pt) ? 1 : 0;
        if (b != it->bPressed) {
            it->bPressed = b;
            PaintStrikeBarItem(it);
        }
    }
    StrikeBarArrows* a = &d->arrows;
    if (PtInRect(&a->rc, pt)) {
        if (pt.x < a->rc.left + 16 + 1) a->bPressedLeft = 1;
        if (pt.x >= a->rc.right - 16 - 1) a->bPressedRight = 1;
        RepaintArrows(d);
    }
}

void ButtonUp(StrikeBarData* d, POINT pt)
{
    for (StrikeBarItem* it : d->items) {
        if (!it->bVisible || !PtInRect(&it->rc, pt)) continue;
        if (it->bPressed) {
            // The toggle flips before the parent is told, so the parent's handler already finds
            // the new state. The repaint also comes first, while the item is sure to exist.
            ToggleStrikeBarItem(it);
            it->bPressed = 0;
            PaintStrikeBarItem(it);
            SendMessageA(d->hParent, WM_COMMAND, (WPARAM)it->nId, 0);
            return;   // the parent may have cleared the bar
        }
    }
    // Reached when the button was released away from the pressed item: the press is dropped and no
    // command is sent for an item.
    for (StrikeBarItem* it : d->items) it->bPressed = 0;
    StrikeBarArrows* a = &d->arrows;
    int cmd = 0;
    if (PtInRect(&a->rc, pt)) {
        if (pt.x < a->rc.left + 16 + 1 && a->bPressedLeft) cmd = STRIKEBAR_CMD_LEFT;
        if (pt.x >= a->rc.right - 16 - 1 && a->bPressedRight) cmd = STRIKEBAR_CMD_RIGHT;
    }
    // Cleared before the command goes out, so the repaint that follows a scroll shows both arrows
    // raised.
    a->bPressedLeft = a->bPressedRight = 0;
    if (cmd) SendMessageA(d->hWnd, WM_COMMAND, (WPARAM)cmd, 0);
    else RepaintArrows(d);
}

bool Scroll(StrikeBarData* d, int cmd)
{
    int n = (int)d->items.size();
    if (n < 2) return true;
    if (cmd == STRIKEBAR_CMD_LEFT) {
        // Left moves the items to the right and stops once the second item is back in slot 1. The
        // first item never moves.
        if (d->items[1]->nIndex == 1) return true;
        for (int i = 1; i < n; i++) d->items[i]->nIndex++;
    } else {
        // Right goes on only while the last item lies at or beyond the capacity. With capacity 8
        // and the last item in slot 9, two clicks bring it to slot 7 and a third does nothing.
        if (d->items[n - 1]->nIndex < StrikeBarCapacity(d)) return true;
        for (int i = 1; i < n; i++) d->items[i]->nIndex--;
    }
    VisibilityPass(d);
    InvalidateRect(d->hWnd, nullptr, FALSE);
    return true;
}

LRESULT CALLBACK StrikeBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    StrikeBarData* d = StrikeBarOf(hWnd);
    // The casts to short keep coordinates negative for points left of or above the window.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    switch (uMsg) {
    case WM_CREATE: {
        auto* cs = (CREATESTRUCTA*)lParam;
        // The window owns this object. Messages sent before this point find no data, which is why
        // the other cases test d.
        d = new StrikeBarData();
        d->hWnd = hWnd;
        d->hParent = cs->hwndParent;
        d->nId = (int)(INT_PTR)cs->hMenu;
        d->clrBack = GetSysColor(COLOR_3DLIGHT);
        d->arrows.hWnd = hWnd;
        d->arrows.clrBack = d->clrBack;
        d->arrows.nSize = 16;
        SetWindowLongPtrA(hWnd, 0, (LONG_PTR)d);
        return 0;
    }
    case WM_DESTROY:
        if (d) {
            for (StrikeBarItem* it : d->items) delete it;
            // The slot is zeroed before the data is freed, so it never holds a pointer to a
            // deleted object.
            SetWindowLongPtrA(hWnd, 0, 0);
            delete d;
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        if (d) Paint(d, hdc, nullptr, nullptr);
        EndPaint(hWnd, &ps);
        return 0;
    }
    // Claims the erase as done: Paint covers the whole client area from its bitmap, and a separate
    // erase would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return 0x87;
    case WM_SIZE:
        if (d) VisibilityPass(d);
        break;
    case WM_MOUSEMOVE: if (d) MouseMove(d, pt); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: if (d) ButtonDown(d, pt); return 0;
    case WM_LBUTTONUP: if (d) ButtonUp(d, pt); return 0;
    // The position is passed on unchanged, so the parent receives it in the bar's client
    // coordinates.
    case WM_RBUTTONUP: if (d) return SendMessageA(d->hParent, uMsg, wParam, lParam); break;
    case WM_TIMER:
        if (d) {
            // The timer is used as a one-shot; MouseMove starts it again only if the pointer is
            // still over something.
            KillTimer(hWnd, wParam);
            POINT cur;
            GetCursorPos(&cur);
            ScreenToClient(hWnd, &cur);
            MouseMove(d, cur);
        }
        return 0;
    case WM_COMMAND:
        if (d && (LOWORD(wParam) == STRIKEBAR_CMD_LEFT || LOWORD(wParam) == STRIKEBAR_CMD_RIGHT)) {
            Scroll(d, LOWORD(wParam));
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

BOOL RegisterStrikeBarClass(HINSTANCE hInst)
{
    WNDCLASSA wc = {};
    // A repeated call finds the class registered and succeeds without registering it twice.
    if (GetClassInfoA(hInst, kStrikeBarClass, &wc)) return TRUE;
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = StrikeBarProc;
    // Room in each window for the StrikeBarData pointer, stored at offset 0.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kStrikeBarClass;
    return RegisterClassA(&wc) != 0;
}

void SetStrikeBarColor(StrikeBarData* d, COLORREF clr)
{
    if (!d) return;
    d->clrBack = d->arrows.clrBack = clr;
    InvalidateRect(d->hWnd, nullptr, FALSE);
}

int StrikeBarCapacity(StrikeBarData* d)
{
    int w = ClientWidth(d->hWnd);
    // Slot 0 is counted too. A bar 700 wide gives (700 - 74) / 63 = 9, or (700 - 140) / 63 = 8
    // with the right end reserved. A narrow bar gives 0 or less, which VisibilityPass handles.
    return (w - (d->bRightReserve ? 140 : 74)) / kSlot;
}

StrikeBarItem* AddStrikeBarItem(StrikeBarData* d, const char* pszText, int nId, COLORREF clrText, COLORREF clrBack,
                                const char* pszLabel)
{
    if (!d || !pszText) return nullptr;
    auto* it = new StrikeBarItem();
    int nBefore = (int)d->items.size();
    // The slot follows the order of adding. "All" should come first, because VisibilityPass and
    // Scroll treat the first item as fixed.
    it->nIndex = nBefore;
    it->bVisible = 1;
    SetRect(&it->rc, nBefore * kSlot + 40, 0, nBefore * kSlot + 100, 20);
    it->hWnd = d->hWnd;
    it->nId = nId;
    it->clrText = clrText;
    it->clrBack = clrBack;
    if (strcmp(pszText, "All") == 0) {
        it->bAll = 1;
        strcpy(it->szText, "All");
    } else if (strcmp(pszText, "ST OFF") == 0) {
        it->bToggle = 1;
        strcpy(it->szText, "ST OFF");
    } else {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", pszText);
        size_t n = strlen(sz);
        // Any other text is read as a yyyymmdd date: "20240119" gives year 2024, month 1, day 19,
        // the text "Jan24", and the value 20240119. The length tests keep a shorter text from
        // being read past its end.
        if (n > 6) it->nDay = (short)atoi(sz + 6);
        char mm[3] = {n > 5 ? sz[4] : '\0', n > 5 ? sz[5] : '\0', '\0'};
        int m = atoi(mm);
        char yy[3] = {n > 3 ? sz[2] : '\0', n > 3 ? sz[3] : '\0', '\0'};
        char yyyy[5] = {};
        memcpy(yyyy, sz, n < 4 ? n : 4);
        it->nYear = (short)atoi(yyyy);
        it->nMonth = (short)m;
        // The first character must be 0 or 1 because atoi would also accept a blank or a sign.
        // Without a valid month only the two year digits are shown.
        bool bMonth = mm[0] >= '0' && mm[0] <= '1' && m >= 1 && m <= 12;
        snprintf(it->szText, sizeof it->szText, "%s%s", bMonth ? kMonths[m - 1] : "", yy);
        snprintf(it->szKey, sizeof it->szKey, "%s", sz);
        it->nValue = atoi(sz);
    }
    // Only the first character of the label is kept.
    if (pszLabel && pszLabel[0]) it->szLabel[0] = pszLabel[0];
    for (LOGFONTA* lf : {&it->lfText, &it->lfLabel}) {
        lf->lfHeight = 15;
        strcpy(lf->lfFaceName, "Arial");
    }
    it->lfText.lfWeight = 400;
    it->lfLabel.lfWeight = 700;
    HDC hdc = GetDC(d->hWnd);
    HFONT hf = CreateFontIndirectA(&it->lfText);
    HGDIOBJ hOld = SelectObject(hdc, hf);
    // Measured with the font DrawItem later creates from the same lfText; a different font there
    // would put the text off centre.
    GetTextExtentPoint32A(hdc, it->szText, (int)strlen(it->szText), &it->sizeText);
    SelectObject(hdc, hOld);
    DeleteObject(hf);
    if (it->szLabel[0]) {
        hf = CreateFontIndirectA(&it->lfLabel);
        hOld = SelectObject(hdc, hf);
        GetTextExtentPoint32A(hdc, it->szLabel, (int)strlen(it->szLabel), &it->sizeLabel);
        SelectObject(hdc, hOld);
        DeleteObject(hf);
    }
    ReleaseDC(d->hWnd, hdc);
    d->items.push_back(it);
    int c = StrikeBarCapacity(d);
    // An item that fits is painted at once; one that does not is left to VisibilityPass, which
    // hides it by its slot. The reserved right end costs one slot here too.
    if (nBefore < (d->bRightReserve ? c - 1 : c)) PaintStrikeBarItem(it);
    else VisibilityPass(d);
    if (it->bToggle) PaintStrikeBarItem(it);
    InvalidateRect(d->hWnd, nullptr, FALSE);
    return it;
}

void ClearStrikeBar(StrikeBarData* d)
{
    if (!d) return;
    // Pointers returned earlier by AddStrikeBarItem or the find functions are invalid after this.
    for (StrikeBarItem* it : d->items) delete it;
    d->items.clear();
    InvalidateRect(d->hWnd, nullptr, FALSE);
    UpdateWindow(d->hWnd);
}

StrikeBarItem* FindStrikeBarItem(StrikeBarData* d, int nId)
{
    if (d)
        for (StrikeBarItem* it : d->items)
            if (it->nId == nId) return it;
    return nullptr;
}

StrikeBarItem* FindStrikeBarItemByValue(StrikeBarData* d, int nValue)
{
    if (d)
        for (StrikeBarItem* it : d->items)
            if (it->nValue == nValue) return it;
    return nullptr;
}

int SelectStrikeBarItem(StrikeBarData* d, int nId)
{
    if (!d) return 0;
    // The other items are deselected in the same pass, so an unknown id clears the selection. The
    // result is the number of items, not whether one matched.
    for (StrikeBarItem* it : d->items) it->bSelected = it->nId == nId;
    return (int)d->items.size();
}

const char* StrikeBarSelectedText(StrikeBarData* d)
{
    // The text belongs to the item, so the pointer lasts only until the bar is cleared. Null means
    // nothing is selected.
    if (d)
        for (StrikeBarItem* it : d->items)
            if (it->bSelected) return it->szText;
    return nullptr;
}

int ToggleStrikeBarItem(StrikeBarItem* it)
{
    // Other items are left alone and give 0, so ButtonUp can call this for whatever was clicked.
    if (!it || !it->bToggle) return 0;
    it->bToggleOn = !it->bToggleOn;
    strcpy(it->szText, it->bToggleOn ? "ST ON" : "ST OFF");
    it->clrBack = it->bToggleOn ? kToggleOn : kToggleOff;
    PaintStrikeBarItem(it);
    return 1;
}

void PaintStrikeBarItem(StrikeBarItem* it)
{
    if (!it || !it->bVisible) return;
    StrikeBarData* d = StrikeBarOf(it->hWnd);
    if (!d) return;
    HDC hdc = GetDC(it->hWnd);
    // Draws straight to the window without waiting for WM_PAINT, so a hover or press shows at
    // once.
    Paint(d, hdc, it, nullptr);
    ReleaseDC(it->hWnd, hdc);
}

BOOL DrawLine(HDC hdc, int x1, int y1, int x2, int y2)
{
    POINT pts[2] = {{x1, y1}, {x2, y2}};
    return Polyline(hdc, pts, 2);
}

int ExpiryUnitsAhead(FILETIME ftPicked, FILETIME ftNow)
{
    // The upper words of two 100-nanosecond counts step by 429.5 seconds; 200 steps (85,899.35
    // seconds) make a unit a little under a day, so 365 days ahead gives 367.
    if (ftPicked.dwHighDateTime <= ftNow.dwHighDateTime) return 0;
    // The test above also protects this unsigned subtraction, which would wrap to a huge number
    // for a past date. Fewer than 200 steps ahead still gives 0.
    return (int)((ftPicked.dwHighDateTime - ftNow.dwHighDateTime) / 200);
}

bool ExpiryMonthText(int nYmd, char* psz, size_t cch)
{
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int nMonth = nYmd / 100 % 100;
    if (nMonth < 1 || nMonth > 12)
        return false;
    // The year is cut to its last digit: 20240119 gives "JAN4". On a bad month the function has
    // already returned false with the buffer untouched.
    snprintf(psz, cch, "%s%d", kMonths[nMonth - 1], nYmd / 10000 % 10);
    return true;
}
