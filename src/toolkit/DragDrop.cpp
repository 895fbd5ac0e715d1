// The drag-and-drop manager: items, targets, the drag popup and its nested message loop.
#include "toolkit/DragDrop.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"

CDragDropMgr g_DragDropMgr;

namespace {

const COLORREF kKeyColour = 0xFEFEFE;  // image background, cut away by the window region
const COLORREF kTextColour = 0x373737;
const BYTE kAlpha = 150;
const int kImageMargin = 21; // the glyph's square sits in it, the texts start after it
const int kMovesBeforeShow = 10;

// View kinds whose children are never looked at as targets (their children draw for them).
bool IsClosedKind(int nKind) { return nKind == 460 || nKind == 470; }

void CopyText(char* pDst, size_t cb, const char* pszSrc) { lstrcpynA(pDst, pszSrc ? pszSrc : "", static_cast<int>(cb)); }

} // namespace

CDragDropMgr::CDragDropMgr() {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PopupProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_3DLIGHT);
    wc.lpszClassName = m_pszClass;
    m_atom = RegisterClassA(&wc);
}

CDragDropMgr::~CDragDropMgr() {
    ClearItems();
    for (tdDropTarget* t : m_targets) free(t);
    m_targets.clear();
    m_windows.clear();
    ResetTargetRegions();
    if (m_atom) UnregisterClassA(m_pszClass, GetModuleHandleA(nullptr));
}

// ---- items ----

void CDragDropMgr::ClearItems() {
    for (tdDragItem* p : m_items) {
        memset(p, 0, sizeof *p);
        free(p);
    }
    m_items.clear();
    m_nKind = 0;
    m_windows.clear();
}

// The kind rule: the first add after clearing fixes the kind, even when it adds nothing.
bool CDragDropMgr::AddItem(int nKind, tdDragItem** ppItem) {
    *ppItem = nullptr;
    if (m_nKind == 0) m_nKind = nKind;
    return m_nKind == nKind;
}

void CDragDropMgr::AddSymbol(const char* pszSymbol) {
    tdDragItem* p;
    if (!AddItem(DRAG_SYMBOL, &p)) return;
    p = static_cast<tdDragItem*>(calloc(1, sizeof(tdDragItem)));
    if (!p) return;
    p->nKind = DRAG_SYMBOL;
    CopyText(p->szDisplay, sizeof p->szDisplay, pszSymbol);
    CopyText(p->szSymbol, sizeof p->szSymbol, pszSymbol);
    m_items.push_back(p);
}

void CDragDropMgr::AddPosition(const tdPositionRefRec* pRec) {
    tdDragItem* p;
    if (!AddItem(DRAG_POSITION, &p) || !pRec) return;
    char szSymbol[sizeof pRec->szSymbol + 1];
    CopyText(szSymbol, sizeof szSymbol - 1, pRec->szSymbol);
    if (!szSymbol[0]) return;
    p = static_cast<tdDragItem*>(calloc(1, sizeof(tdDragItem)));
    if (!p) return;
    p->nKind = DRAG_POSITION;
    CopyText(p->szSymbol, sizeof p->szSymbol, szSymbol);
    CopyText(p->szSecond, sizeof p->szSecond, szSymbol);
    snprintf(p->szDisplay, sizeof p->szDisplay, "%s %d %s", szSymbol, static_cast<int>(pRec->nQuantity),
             pRec->bCash ? "Cash" : "Margin");
    memcpy(p->abSource, pRec, sizeof *pRec);
    m_items.push_back(p);
}

void CDragDropMgr::AddOption(const tdOptionDataRec* pRec) {
    tdDragItem* p;
    if (!AddItem(DRAG_OPTION, &p) || !pRec) return;
    char szSymbol[sizeof pRec->szSymbol + 1];
    CopyText(szSymbol, sizeof szSymbol - 1, pRec->szSymbol);
    if (strlen(szSymbol) <= 2) return;
    p = static_cast<tdDragItem*>(calloc(1, sizeof(tdDragItem)));
    if (!p) return;
    p->nKind = DRAG_OPTION;
    CopyText(p->szSymbol, sizeof p->szSymbol, szSymbol);
    const char* pszType = pRec->nType == OPTION_TYPE_CALL ? "Call" : pRec->nType == OPTION_TYPE_PUT ? "Put" : "";
    snprintf(p->szDisplay, sizeof p->szDisplay, "%s (%s @ %2.02f)", szSymbol, pszType,
             static_cast<double>(pRec->fStrike));
    memcpy(p->abSource, pRec, sizeof *pRec);
    m_items.push_back(p);
}

// ---- targets ----

void CDragDropMgr::AddDropTarget(HWND hWnd, int nCode) {
    if (!hWnd) return;
    auto* t = static_cast<tdDropTarget*>(calloc(1, sizeof(tdDropTarget)));
    if (!t) return;
    t->hWnd = hWnd;
    t->hParent = GetParent(hWnd);
    t->hGrandParent = t->hParent ? GetParent(t->hParent) : nullptr;
    t->nCode = nCode;
    m_targets.push_back(t);
}

void CDragDropMgr::RemoveDropTarget(HWND hWnd) {
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets[i]->hWnd != hWnd) continue;
        free(m_targets[i]);
        m_targets.erase(m_targets.begin() + static_cast<long>(i));
        return;
    }
}

int CDragDropMgr::TargetCode(HWND hWnd) const {
    for (const tdDropTarget* t : m_targets) {
        // A target that takes more than the dragged kind ends the scan: later ones never accept.
        if (t->nCode > m_nKind) return 1;
        if (hWnd == t->hWnd) return t->nCode < m_nKind ? 4 : 0;
        if (hWnd == t->hParent) return 2;
        if (hWnd == t->hGrandParent) return 3;
    }
    return 1;
}

bool CDragDropMgr::SkipsChildren(HWND hWnd) const {
    if (!g_Host.pfnViewTypeOf) return false;
    if (IsClosedKind(g_Host.pfnViewTypeOf(hWnd))) return true;
    HWND hParent = GetParent(hWnd);
    return hParent && IsClosedKind(g_Host.pfnViewTypeOf(hParent));
}

// Each sibling chain top first; a window's children before the window itself.
void CDragDropMgr::CollectWindows(HWND hFirst) {
    for (HWND h = hFirst; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!SkipsChildren(h)) CollectWindows(GetWindow(h, GW_CHILD));
        m_windows.push_back(h);
    }
}

void CDragDropMgr::ResetTargetRegions() {
    if (m_hAccept) DeleteObject(m_hAccept);
    if (m_hOther) DeleteObject(m_hOther);
    m_hAccept = m_hOther = nullptr;
}

void CDragDropMgr::BuildTargetRegions() {
    m_windows.clear();
    CollectWindows(GetWindow(GetDesktopWindow(), GW_CHILD));
    if (m_hAccept) return;
    m_hAccept = CreateRectRgn(0, 0, 0, 0);
    m_hOther = CreateRectRgn(0, 0, 0, 0);
    HRGN hPart = CreateRectRgn(0, 0, 0, 0);
    bool bFound = false;
    // From the bottom of the z-order up, so that a window lying over a target hides it.
    for (size_t i = m_windows.size(); i-- > 0;) {
        HWND h = m_windows[i];
        if (h == m_hPopup) break;
        if (!IsWindowVisible(h)) continue;
        int nCode = TargetCode(h);
        if (nCode == 2 || nCode == 3 || (nCode == 1 && !bFound)) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        SetRectRgn(hPart, rc.left, rc.top, rc.right, rc.bottom);
        if (nCode == 0) {
            CombineRgn(m_hAccept, m_hAccept, hPart, RGN_OR);
            bFound = true;
        } else if (nCode == 4) {
            CombineRgn(m_hOther, m_hOther, hPart, RGN_OR);
        } else {
            CombineRgn(m_hAccept, m_hAccept, hPart, RGN_DIFF);
        }
    }
    DeleteObject(hPart);
}

// ---- the drag ----

int CDragDropMgr::BeginDrag(HWND hSource) {
    if (m_hPopup) return 0;
    m_hSource = hSource;
    SetRectEmpty(&m_rcSource);
    if (hSource) GetWindowRect(hSource, &m_rcSource);
    if (GetKeyState(VK_LBUTTON) >= 0) return 0;

    POINT pt;
    GetCursorPos(&pt);
    HWND hPopup = CreateWindowExA(WS_EX_TOOLWINDOW, m_pszClass, "", WS_POPUP, pt.x, pt.y, 200, 200, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!hPopup) return 0;
    SetWindowLongPtrA(hPopup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_hPopup = hPopup;
    m_bShown = false;
    m_bAcceptMark = false;
    m_bEnded = false;
    m_nMoves = 0;
    SetCapture(hPopup);

    // The loop ends when the drag does. A quit message met here belongs to the program (a
    // shutdown asked for while the button was held): it abandons the drag and is posted again
    // once the loop is left, so the program's own loop still sees it and the program exits.
    bool bQuit = false;
    WPARAM nExitCode = 0;
    MSG m;
    while (!m_bEnded) {
        BOOL r = GetMessageA(&m, nullptr, 0, 0);
        if (r == 0) {
            bQuit = true;
            nExitCode = m.wParam;
            break;
        }
        if (r < 0) break;
        // The drag has the keyboard while it runs: the popup is never activated (hiding it over
        // the source must not move the activation), so key-downs are handed to it here.
        if (m.message == WM_KEYDOWN && m_hPopup) m.hwnd = m_hPopup;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    if (IsWindow(hPopup)) DestroyWindow(hPopup); // ends the drag when the loop was left early
    if (m_hPopup == hPopup) EndDrag();
    if (bQuit) PostQuitMessage(static_cast<int>(nExitCode));
    return 0;
}

void CDragDropMgr::EndDrag() {
    if (m_bDropping) {
        ReleaseCapture();
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        return;
    }
    if (!m_hPopup) return; // ended already (losing the focus, then being destroyed)
    HWND hPopup = m_hPopup;
    ShowWindow(hPopup, SW_HIDE);
    ClearItems();
    m_hPopup = nullptr;
    m_bShown = false;
    FreeImages();
    ResetTargetRegions();
    if (GetCapture() == hPopup) ReleaseCapture();
    if (m_bCursorHidden) SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    m_bCursorHidden = false;
    m_bEnded = true;
    PostMessageA(nullptr, WM_NULL, 0, 0); // wakes BeginDrag's loop to see the end
}

void CDragDropMgr::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(m_hPopup, &pt);
    bool bInSource = PtInRect(&m_rcSource, pt) != 0;
    if (bInSource && m_hSource) SendMessageA(m_hSource, msg, wParam, lParam);
    if (!m_hPopup) return;

    if (msg == WM_LBUTTONUP) {
        DropOnTarget(pt);
        ReleaseCapture();
        ClipCursor(nullptr);
        if (m_hPopup) DestroyWindow(m_hPopup);
        return;
    }
    if (msg != WM_MOUSEMOVE || !(wParam & MK_LBUTTON)) return;

    SetWindowPos(m_hPopup, nullptr, pt.x - 10, pt.y - 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++m_nMoves;
    if (!m_bShown && m_nMoves > kMovesBeforeShow && !bInSource) {
        m_bShown = true;
        SetWindowPos(m_hPopup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(m_hPopup, SW_SHOWNOACTIVATE); // builds the image
        m_hSavedCursor = SetCursor(nullptr);
        m_bCursorHidden = true;
        BuildTargetRegions();
    } else if (m_bShown && bInSource) {
        ShowWindow(m_hPopup, SW_HIDE);
        m_bShown = false;
    }
    if (!m_hdcMem) return; // no image yet: nothing to mark

    if (m_hAccept && PtInRegion(m_hAccept, pt.x, pt.y)) {
        if (m_nImageState == 0) {
            SelectImage(1);
            DrawAcceptGlyph();
            ApplyImageShape();
        } else if (!m_bAcceptMark) {
            DrawAcceptGlyph();
        }
    } else if (m_hOther && PtInRegion(m_hOther, pt.x, pt.y)) {
        if (m_nImageState == 1) {
            SelectImage(0);
            DrawAcceptGlyph();
            ApplyImageShape();
        } else if (!m_bAcceptMark) {
            DrawAcceptGlyph();
        }
    } else {
        if (m_nImageState == 1) {
            SelectImage(0);
            DrawRejectGlyph();
            ApplyImageShape();
        } else if (m_bAcceptMark) {
            DrawRejectGlyph();
        }
    }
}

void CDragDropMgr::DropOnTarget(POINT pt) {
    if (!m_bAcceptMark) return;
    for (HWND h : m_windows) {
        int nCode = TargetCode(h);
        if (nCode != 0 && nCode != 4) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        if (!PtInRect(&rc, pt)) continue;
        m_bDropping = true;
        SendMessageA(h, UM_DRAGDROP, 0, 0);
        SetFocus(m_hSource ? m_hSource : h);
        m_bDropping = false;
        return;
    }
}

// ---- the image ----

void CDragDropMgr::FreeImages() {
    if (m_hdcMem) {
        SelectObject(m_hdcMem, m_hOldBitmap);
        DeleteDC(m_hdcMem);
    }
    if (m_hImage1) DeleteObject(m_hImage1);
    if (m_hImage2) DeleteObject(m_hImage2);
    m_hdcMem = nullptr;
    m_hImage1 = m_hImage2 = nullptr;
    m_hOldBitmap = nullptr;
}

void CDragDropMgr::SelectImage(int nState) {
    m_nImageState = nState;
    SelectObject(m_hdcMem, nState == 0 ? m_hImage2 : m_hImage1);
}

// The popup's shape: every pixel of the shown image that is not the key colour, widened by one
// pixel all round (the union of 3 x 3 squares), taken row run by row run.
void CDragDropMgr::ApplyImageShape() {
    SIZE sz = m_nImageState == 0 ? m_size2 : m_size1;
    HRGN hShape = CreateRectRgn(0, 0, 0, 0);
    HRGN hRun = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < sz.cy; ++y) {
        int x = 0;
        while (x < sz.cx) {
            while (x < sz.cx && GetPixel(m_hdcMem, x, y) == kKeyColour) ++x;
            int x0 = x;
            while (x < sz.cx && GetPixel(m_hdcMem, x, y) != kKeyColour) ++x;
            if (x > x0) {
                SetRectRgn(hRun, x0 - 1, y - 1, x + 1, y + 2);
                CombineRgn(hShape, hShape, hRun, RGN_OR);
            }
        }
    }
    DeleteObject(hRun);
    SetWindowPos(m_hPopup, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowRgn(m_hPopup, hShape, TRUE); // the window owns the region from here
    LONG ex = GetWindowLongA(m_hPopup, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) SetWindowLongA(m_hPopup, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hPopup, 0, kAlpha, LWA_ALPHA);
    InvalidateRect(m_hPopup, nullptr, TRUE);
}

void CDragDropMgr::BuildDragImage() {
    FreeImages();
    HDC hdc = GetDC(m_hPopup);
    int nTextHeight = 0, w1 = 20, w2 = 20;
    bool bSecond = false;
    for (const tdDragItem* p : m_items) {
        SIZE sz = {0, 0};
        GetTextExtentPoint32A(hdc, p->szDisplay, static_cast<int>(strlen(p->szDisplay)), &sz);
        if (sz.cx > w1) w1 = sz.cx;
        if (sz.cy > nTextHeight) nTextHeight = sz.cy;
        if (p->szSecond[0]) {
            bSecond = true;
            GetTextExtentPoint32A(hdc, p->szSecond, static_cast<int>(strlen(p->szSecond)), &sz);
            if (sz.cx > w2) w2 = sz.cx;
        }
    }
    if (!nTextHeight) {
        TEXTMETRICA tm;
        GetTextMetricsA(hdc, &tm);
        nTextHeight = tm.tmHeight;
    }
    int h = static_cast<int>(m_items.size()) * nTextHeight;
    if (h < 20) h = 20;
    m_size1 = {w1 + kImageMargin, h + kImageMargin};
    m_size2 = {w2 + kImageMargin, h + kImageMargin};
    m_hImage1 = CreateCompatibleBitmap(hdc, m_size1.cx, m_size1.cy);
    m_hImage2 = CreateCompatibleBitmap(hdc, m_size2.cx, m_size2.cy);
    m_hdcMem = CreateCompatibleDC(hdc);
    m_hOldBitmap = SelectObject(m_hdcMem, m_hImage1);
    SelectObject(m_hdcMem, GetCurrentObject(hdc, OBJ_FONT));
    ReleaseDC(m_hPopup, hdc);

    SetBkMode(m_hdcMem, TRANSPARENT);
    SetTextColor(m_hdcMem, kTextColour);
    auto Paint = [&](HBITMAP hBmp, SIZE sz, bool bSecondTexts) {
        SelectObject(m_hdcMem, hBmp);
        RECT rc = {0, 0, sz.cx, sz.cy};
        HBRUSH hBrush = GetCachedSolidBrush(kKeyColour);
        FillRect(m_hdcMem, &rc, hBrush);
        ReleaseGdiObject(hBrush);
        int y = kImageMargin;
        for (const tdDragItem* p : m_items) {
            const char* psz = bSecondTexts ? p->szSecond : p->szDisplay;
            TextOutA(m_hdcMem, kImageMargin, y, psz, static_cast<int>(strlen(psz)));
            y += nTextHeight;
        }
    };
    Paint(m_hImage1, m_size1, false);
    Paint(m_hImage2, m_size2, true);
    SelectImage(bSecond ? 0 : 2);
    DrawRejectGlyph();
    ApplyImageShape();
}

void CDragDropMgr::DrawGlyphCircle() {
    HPEN hPen = GetCachedPen(PS_SOLID, 1, 0);
    HBRUSH hBrush = GetCachedSolidBrush(0xFFFFFF);
    HGDIOBJ hOldPen = SelectObject(m_hdcMem, hPen);
    HGDIOBJ hOldBrush = SelectObject(m_hdcMem, hBrush);
    Ellipse(m_hdcMem, 1, 1, 21, 21);
    SelectObject(m_hdcMem, hOldPen);
    SelectObject(m_hdcMem, hOldBrush);
    ReleaseGdiObject(hPen);
    ReleaseGdiObject(hBrush);
}

void CDragDropMgr::DrawAcceptGlyph() {
    DrawGlyphCircle();
    const POINT tick[] = {{5, 11}, {9, 15}, {17, 6}};
    for (int pass = 0; pass < 2; ++pass) {
        HPEN hPen = pass == 0 ? GetCachedPen(PS_SOLID, 4, 0) : GetCachedPen(PS_SOLID, 2, 0x00FF00);
        HGDIOBJ hOld = SelectObject(m_hdcMem, hPen);
        Polyline(m_hdcMem, tick, 3);
        SelectObject(m_hdcMem, hOld);
        ReleaseGdiObject(hPen);
    }
    m_bAcceptMark = true;
    if (m_hPopup) InvalidateRect(m_hPopup, nullptr, TRUE);
}

void CDragDropMgr::DrawRejectGlyph() {
    DrawGlyphCircle();
    HPEN hPen = GetCachedPen(PS_SOLID, 2, 0x0000FF);
    HGDIOBJ hOld = SelectObject(m_hdcMem, hPen);
    MoveToEx(m_hdcMem, 5, 5, nullptr);
    LineTo(m_hdcMem, 16, 16);
    MoveToEx(m_hdcMem, 5, 16, nullptr);
    LineTo(m_hdcMem, 16, 5);
    SelectObject(m_hdcMem, hOld);
    ReleaseGdiObject(hPen);
    m_bAcceptMark = false;
    if (m_hPopup) InvalidateRect(m_hPopup, nullptr, TRUE);
}

LRESULT CALLBACK CDragDropMgr::PopupProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CDragDropMgr*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (!self || self->m_hPopup != hWnd) return DefWindowProcA(hWnd, msg, wParam, lParam);
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: self->OnMouse(msg, wParam, lParam); return 0;
    case WM_SHOWWINDOW:
        if (wParam) self->BuildDragImage();
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    case WM_ERASEBKGND: {
        if (self->m_hdcMem) {
            RECT rc;
            GetClientRect(hWnd, &rc);
            BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, rc.right, rc.bottom, self->m_hdcMem, 0, 0, SRCCOPY);
        }
        return 1;
    }
    case WM_KEYDOWN:
        if (wParam != VK_CONTROL) DestroyWindow(hWnd); // any key but Ctrl ends the drag, no drop
        return 0;
    case WM_DESTROY:
    case WM_KILLFOCUS: self->EndDrag(); return 0;
    default: return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
}
