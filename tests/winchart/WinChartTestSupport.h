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
#include "support/MemCanvas.h"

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

// The canvas the tests paint into: a 32-bit DIB section in a memory DC, filled with kFill.
using Dib = kdtest::MemCanvas;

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
