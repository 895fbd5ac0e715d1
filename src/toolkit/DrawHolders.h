// One-member holders of the owner-drawn controls: a memory DC, a font taken from the GDI cache
// and a compatible bitmap, each freed once.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DRAWHOLDERS_H
#define KD_TOOLKIT_DRAWHOLDERS_H

#include <windows.h>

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
