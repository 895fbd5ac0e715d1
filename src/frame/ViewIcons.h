// View icons by window kind, the minimum size a hosted view asks of its tab frame, and the
// one-member holders of the owner-drawn controls (a DC, a font, a bitmap).
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_VIEWICONS_H
#define KD_FRAME_VIEWICONS_H

#include <windows.h>

#include "frame/ViewRegistry.h"

// The icon resource names of a kind (small and big); "IDI_LOGINS" / "IDI_LOGINB" for a kind
// without icons of its own.
const char* ViewTypeIconName(ViewType nType, bool bBig);
// Icons loaded from the program's module (LoadIcon: shared handles, never freed). A kind of -1
// is the kind of the view hView (a view of the view-dialog class), else the default icons.
HICON GetViewTypeIcon(ViewType nType, HWND hView = nullptr);
HICON GetViewTypeBigIcon(ViewType nType, HWND hView = nullptr);
// Sets both icons of a window from its kind.
void SetViewTypeIcons(HWND hWnd, ViewType nType);

// 100 x 0 by default; quote pages (0, 1) answer their own; Option Analysis needs 425 x 175,
// plus a menu bar's height in free-window mode.
void GetHostedViewMinSize(HWND hView, int* pnWidth, int* pnHeight);

// Both corners of a rectangle from screen to the window's client coordinates (the second only
// when the first converts).
BOOL ScreenToClientRect(HWND hWnd, RECT* prc);

class CDCHolder {
public:
    CDCHolder() = default;
    explicit CDCHolder(HDC hdc) : m_hdc(hdc) {}
    ~CDCHolder() { Free(); }
    CDCHolder(const CDCHolder&) = delete;
    CDCHolder& operator=(const CDCHolder&) = delete;
    void Set(HDC hdc) { m_hdc = hdc; }
    HDC Get() const { return m_hdc; }
    // DeleteDC's result, the field cleared; 0 when no DC is held.
    BOOL Free();

private:
    HDC m_hdc = nullptr;
};

class CFontHolder {
public:
    CFontHolder() = default;
    CFontHolder(const CFontHolder&) = delete;
    CFontHolder& operator=(const CFontHolder&) = delete;
    // The font from the GDI cache, stored and returned; the owner gives it back with
    // ReleaseGdiObject (Release does that once).
    HFONT Create(const LOGFONTA* pLogFont);
    void Release();
    HFONT Get() const { return m_hFont; }

private:
    HFONT m_hFont = nullptr;
};

class CBitmapHolder {
public:
    CBitmapHolder() = default;
    ~CBitmapHolder() { Free(); }
    CBitmapHolder(const CBitmapHolder&) = delete;
    CBitmapHolder& operator=(const CBitmapHolder&) = delete;
    HBITMAP CreateCompatible(HDC hdc, int nWidth, int nHeight);
    HBITMAP Get() const { return m_hBitmap; }
    void Free();

private:
    HBITMAP m_hBitmap = nullptr;
};

#endif
