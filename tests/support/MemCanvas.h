// MemCanvas: a 32-bit memory bitmap selected into a memory DC, that painters draw into and tests
// read back pixel by pixel. Dependency rule: Win32 only.
#ifndef KD_TESTS_SUPPORT_MEMCANVAS_H
#define KD_TESTS_SUPPORT_MEMCANVAS_H

#include <windows.h>

namespace kdtest {

// A 32-bit memory bitmap selected into a memory DC, read back pixel by pixel as COLORREF.
class MemCanvas {
 public:
    MemCanvas(int w, int h, COLORREF clrFill = RGB(1, 2, 3)) : m_w(w), m_h(h) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hdc = CreateCompatibleDC(nullptr);
        m_hBmp = CreateDIBSection(m_hdc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hOld = SelectObject(m_hdc, m_hBmp);
        m_rc = {0, 0, w, h};
        Fill(clrFill);
    }
    ~MemCanvas() {
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hBmp);
        DeleteDC(m_hdc);
    }
    MemCanvas(const MemCanvas&) = delete;
    MemCanvas& operator=(const MemCanvas&) = delete;

    HDC Dc() const { return m_hdc; }
    const RECT* Rect() const { return &m_rc; }
    int W() const { return m_w; }
    int H() const { return m_h; }
    void Fill(COLORREF clr) {
        RECT rc = {0, 0, m_w, m_h};
        HBRUSH hbr = CreateSolidBrush(clr);
        FillRect(m_hdc, &rc, hbr);
        DeleteObject(hbr);
    }
    COLORREF At(int x, int y) const {
        GdiFlush();
        DWORD v = m_pBits[y * m_w + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Pixels of this colour in the rectangle [x0, x1) by [y0, y1).
    int Count(COLORREF clr, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == clr;
        return n;
    }

 private:
    int m_w, m_h;
    HDC m_hdc;
    HBITMAP m_hBmp;
    HGDIOBJ m_hOld;
    DWORD* m_pBits = nullptr;
    RECT m_rc;
};

}  // namespace kdtest

#endif
