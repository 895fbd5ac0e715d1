// A chart as the chart windows build one: an application object, a hidden host window of a known
// client size with its window object and one frame, series data in the library's 32-byte bar
// records, painted into a DIB section and read back pixel by pixel.
#ifndef KD_TESTS_WINCHART_SUPPORT_H
#define KD_TESTS_WINCHART_SUPPORT_H

#include <windows.h>

#include <float.h>
#include <string.h>
#include <vector>

#include "WinChartInt.h"
#include "feed/Feed.h"

namespace wctest {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);
const COLORREF kFill = RGB(1, 2, 3);  // the canvas before a paint

inline INT_PTR New(INT_PTR hParent) { return ChartLibProc(hParent, WC_NEW_OBJECT, 0, 0); }
inline void Set(INT_PTR h, int nVar, INT_PTR value, int nThird = 0) { ChartLibSetVar(h, nVar, nThird, value); }
inline WcObject* Obj(INT_PTR h) { return ChartLibObjectOf(h); }

inline void SetPen(INT_PTR h, int nVar, COLORREF clr, int nWidth = 1) {
    LOGPEN lp = {PS_SOLID, {nWidth, 0}, clr};
    Set(h, nVar, reinterpret_cast<INT_PTR>(&lp));
}
inline void SetBrush(INT_PTR h, COLORREF clr) {
    LOGBRUSH lb = {BS_SOLID, clr, 0};
    Set(h, WCV_NEW_BRUSH, reinterpret_cast<INT_PTR>(&lb));
}

inline uint32_t Day(int y, int m, int d) {
    tdDayDate dd = {};
    dd.nYear = y;
    dd.nMonth = m;
    dd.nDay = d;
    return static_cast<uint32_t>(DateToDayNumber(&dd));
}
inline bool IsWeekend(uint32_t d) { return (d - 1) % 7 == 0 || (d - 1) % 7 == 1; }

// n daily records on the weekdays ending at uLast (record 0 the header with the count).
struct Bars {
    std::vector<WcBar> v;
    Bars(int n, uint32_t uLast) : v(n + 1) {
        uint32_t c = static_cast<uint32_t>(n);
        memcpy(&v[0], &c, sizeof c);
        uint32_t d = uLast;
        for (int k = n; k >= 1; --k, --d) {
            while (IsWeekend(d)) --d;
            v[k].uDay = d;
            v[k].fOpen = v[k].fHigh = v[k].fLow = v[k].fClose = -FLT_MAX;
        }
    }
    void Set(int k, float o, float h, float l, float c) {
        v[k].fOpen = o;
        v[k].fHigh = h;
        v[k].fLow = l;
        v[k].fClose = c;
    }
    INT_PTR Ptr() const { return reinterpret_cast<INT_PTR>(v.data()); }
    INT_PTR Closes() const { return reinterpret_cast<INT_PTR>(&v[1].fClose); }
    uint32_t Last() const { return v.back().uDay; }
};

// A 32-bit top-down DIB section in a memory DC.
class Dib {
public:
    Dib(int w, int h) : m_w(w), m_h(h) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hdc = CreateCompatibleDC(nullptr);
        m_hbm = CreateDIBSection(m_hdc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_p), nullptr, 0);
        m_hOld = SelectObject(m_hdc, m_hbm);
        Fill(kFill);
    }
    ~Dib() {
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hbm);
        DeleteDC(m_hdc);
    }
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    HDC Dc() const { return m_hdc; }
    void Fill(COLORREF clr) {
        GdiFlush();
        DWORD v = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        for (int i = 0; i < m_w * m_h; ++i) m_p[i] = v;
    }
    COLORREF At(int x, int y) const {
        GdiFlush();
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) return CLR_INVALID;
        DWORD v = m_p[y * m_w + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(COLORREF clr, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == clr;
        return n;
    }
    std::vector<DWORD> Copy() const {
        GdiFlush();
        return std::vector<DWORD>(m_p, m_p + m_w * m_h);
    }
    DWORD Raw(int x, int y) const { return m_p[y * m_w + x]; }
    int W() const { return m_w; }
    int H() const { return m_h; }

private:
    int m_w, m_h;
    HDC m_hdc;
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
    DWORD* m_p = nullptr;
};

// The library started, a hidden host window of w x h client pixels, its window object and frame.
class Chart {
public:
    Chart(int w, int h);
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;
    INT_PTR AddPane();
    // A group under the pane holding one series on the records.
    INT_PTR AddSeries(INT_PTR hPane, const Bars& bars, int nStyle, bool bValues = false);
    int Paint(Dib& dib, bool bFull = true) { return ChartLibPaintToDC(hWnd, dib.Dc(), bFull ? TRUE : FALSE); }
    // The slot x of the frame-relative formula, for a frame at the window's left edge.
    int SlotX(int j) const;
    int ValueY(INT_PTR hPane, float v, int nScale = 0) const;

    HWND hWnd = nullptr;
    INT_PTR hApp = 0, hWin = 0, hFrame = 0;
    bool bShutdownChecked = true;
};

}  // namespace wctest

#endif
