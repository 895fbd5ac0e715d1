// The chart library: a 10,000-bar day chart in three panes (candles, a line study, a volume
// histogram) on a 1,600 x 900 DIB section. The full paint beside one plain Polyline through the
// same 10,000 points, and the one-bar strip redraw after the newest bar changed beside a Polyline
// through the strip's 3 points, each into the same DC in the same run; milliseconds and ratios.
//
// Run: tools/bench winchart_bench
#include <windows.h>

#include <float.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "BenchClock.h"
#include "WinChartInt.h"
#include "support/MemCanvas.h"

namespace {

enum { BARS = 10000, W = 1600, H = 900 };

// Creates an object under h and returns its handle, which can be the parent of the next New. The
// tree below is built that way: application, window, frame, panes, then two more levels down to
// each series.
INT_PTR New(INT_PTR h) { return ChartLibProc(h, WC_NEW_OBJECT, 0, 0); }
// The argument order differs from ChartLibSetVar: here the value comes before nThird, so that
// nThird can default to 0.
void Set(INT_PTR h, int nVar, INT_PTR v, int nThird = 0) { ChartLibSetVar(h, nVar, nThird, v); }
void Pen(INT_PTR h, int nVar, COLORREF clr) {
    // This LOGPEN lives only until Pen returns, so the library has to read it during the call.
    LOGPEN lp = {PS_SOLID, {1, 0}, clr};
    Set(h, nVar, reinterpret_cast<INT_PTR>(&lp));
}

// Seconds per run of f, over enough runs to fill about half a second.
template <class F>
double PerRun(F f) {
    // One run outside the clock takes first-use costs out of the result. Then n grows until a
    // batch lasts over 0.5 s: a 1 ms f goes through 1, 8, 64, 128, 256 and 512 runs and returns
    // the last time divided by 512. The cap of 1 << 20 ends the loop for an f too quick to
    // measure. Callers can't know how often f runs, so it must be repeatable.
    f();
    int n = 1;
    for (;;) {
        double t0 = BenchNow();
        for (int i = 0; i < n; ++i) f();
        double dt = BenchNow() - t0;
        if (dt > 0.5 || n >= (1 << 20)) return dt / n;
        n *= dt > 0.05 ? 2 : 8;
    }
}

}  // namespace

int main() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WcBenchHost";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, W, H, nullptr, nullptr, wc.hInstance, nullptr);

    // Weekday records ending on a Friday; volume in the record's spare float.
    std::vector<WcBar> bars(BARS + 1);
    std::vector<float> study(BARS);
    uint32_t n = BARS;
    // Element 0 is not a bar: its first four bytes hold the bar count, and the bars are 1 to BARS.
    // The study array is 0-based, so study[k - 1] belongs to bars[k].
    memcpy(&bars[0], &n, sizeof n);
    // 44,999 % 7 is 3, so the loop below steps back four days to 44,996, where the remainder is 6.
    // Remainders 0 and 1 are then Saturday and Sunday, the days skipped while filling backwards.
    uint32_t d = 45000;
    while ((d - 1) % 7 != 6) --d;  // a Friday
    for (int k = BARS; k >= 1; --k, --d) {
        while ((d - 1) % 7 == 0 || (d - 1) % 7 == 1) --d;
        bars[k].uDay = d;
    }
    float fPrice = 50.0f;
    for (int k = 1; k <= BARS; ++k) {
        // Moves run from -1.00 to 0.99 in a fixed pattern, so each run draws the same chart. For k
        // = 1 the remainder is 119 and the move 0.19: the bar opens at 50.00, closes at 50.19, and
        // has its high at 50.69 and low at 49.50.
        float fMove = static_cast<float>((k * 7919) % 200 - 100) / 100.0f;
        WcBar& b = bars[k];
        b.fOpen = fPrice;
        fPrice += fMove;
        if (fPrice < 5) fPrice = 5;
        b.fClose = fPrice;
        b.fHigh = (b.fOpen > b.fClose ? b.fOpen : b.fClose) + 0.5f;
        b.fLow = (b.fOpen < b.fClose ? b.fOpen : b.fClose) - 0.5f;
        float fVolume = static_cast<float>(1000 + (k * 31) % 5000);
        memcpy(&b.auUnused[0], &fVolume, sizeof fVolume);
        study[k - 1] = k >= 20 ? (study[k - 2] * 19 + b.fClose) / 20 : -FLT_MAX;
    }

    INT_PTR hApp = ChartLibProc(reinterpret_cast<INT_PTR>(wc.hInstance), WC_INIT, 0, 0);
    INT_PTR hWin = New(hApp);
    Set(hWin, WCV_WIN_HWND, reinterpret_cast<INT_PTR>(hWnd));
    INT_PTR hFrame = New(hWin);
    LOGBRUSH lb = {BS_SOLID, RGB(255, 255, 255), 0};
    Set(hFrame, WCV_NEW_BRUSH, reinterpret_cast<INT_PTR>(&lb));
    Set(hFrame, WCV_FRAME_STYLE, WCF_AXES | WCF_HGRID | WCF_TICKS);
    Set(hFrame, WCV_FRAME_LASTDATE, bars[BARS].uDay);
    Set(hFrame, WCV_FRAME_BARS, BARS);
    INT_PTR ahPane[3];
    for (int i = 0; i < 3; ++i) {
        ahPane[i] = New(hFrame);
        Set(ahPane[i], WCV_PANE_FORMAT, 0x0200);
    }
    Set(ahPane[0], WCV_PANE_SHARE, 300);
    INT_PTR hCandles = New(New(ahPane[0]));
    // The chart gets the address of the vector's storage, and the strip test later changes the
    // newest bar there without another Set. The vector must therefore not be resized while the
    // chart exists.
    Set(hCandles, WCV_SERIES_BARS, reinterpret_cast<INT_PTR>(bars.data()));
    Set(hCandles, WCV_SERIES_STYLE, WCS_BARS | WCS_CANDLES | 0xF);
    Set(hCandles, WCV_SERIES_STYLE, 4, 1);
    Pen(hCandles, WCV_NEW_PEN7, RGB(200, 0, 0));
    Pen(hCandles, WCV_NEW_PEN8, RGB(0, 150, 0));
    INT_PTR hStudy = New(New(ahPane[1]));
    Set(hStudy, WCV_SERIES_BARS, reinterpret_cast<INT_PTR>(bars.data()));
    Set(hStudy, WCV_SERIES_VALUES, reinterpret_cast<INT_PTR>(study.data()));
    Set(hStudy, WCV_SERIES_STRIDE, 4);
    Set(hStudy, WCV_SERIES_STYLE, WCS_LINE);
    Pen(hStudy, WCV_NEW_PEN7, RGB(0, 0, 200));
    INT_PTR hVolume = New(New(ahPane[2]));
    Set(hVolume, WCV_SERIES_BARS, reinterpret_cast<INT_PTR>(bars.data()));
    // The values start at bars[1] because bars[0] holds the count; the stride of 32 then steps
    // from one record's spare float to the next, so it has to match the size of WcBar.
    Set(hVolume, WCV_SERIES_VALUES, reinterpret_cast<INT_PTR>(&bars[1].auUnused[0]));
    Set(hVolume, WCV_SERIES_STRIDE, 32);
    Set(hVolume, WCV_SERIES_STYLE, WCS_HISTOGRAM);

    kdtest::MemCanvas canvas(W, H);
    HDC hdc = canvas.Dc();

    double dFull = PerRun([&] { ChartLibPaintToDC(hWnd, hdc, TRUE); });
    // The same 10,000 points, as the close's y at its slot's x.
    std::vector<POINT> pts(BARS);
    for (int k = 0; k < BARS; ++k) {
        pts[k].x = 10 + static_cast<int>(static_cast<long long>(W - 100) * k / BARS);
        // The modulo keeps y between 10 and 889, inside the canvas. A close of 50.19 gives 225 and
        // so y = 235; the floor of 5 on prices keeps the term from going negative.
        pts[k].y = 10 + static_cast<int>((bars[k + 1].fClose - 5) * 5) % (H - 20);
    }
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 200));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    double dPlainFull = PerRun([&] { Polyline(hdc, pts.data(), BARS); });
    SelectObject(hdc, hOldPen);

    // The Polyline runs have drawn over the chart, so a full paint puts it back before the partial
    // paints are timed.
    ChartLibPaintToDC(hWnd, hdc, TRUE);
    int nTick = 0;
    double dStrip = PerRun([&] {
        // The close moves between 0.25 below and 0.225 above the open. High and low lie at least
        // 0.5 from the open, so the bar's range stays valid and unchanged. nTick runs on across
        // batches, so the close differs from one paint to the next.
        bars[BARS].fClose = bars[BARS].fOpen + static_cast<float>(nTick++ % 20 - 10) / 40.0f;
        ChartLibPaintToDC(hWnd, hdc, FALSE);
    });
    SelectObject(hdc, hPen);
    double dPlainStrip = PerRun([&] { Polyline(hdc, pts.data() + BARS - 3, 3); });
    SelectObject(hdc, hOldPen);

    printf("full paint, 10,000 bars, 3 panes   %9.3f ms   Polyline of 10,000 points %9.3f ms   ratio %8.1f\n",
           dFull * 1e3, dPlainFull * 1e3, dFull / dPlainFull);
    printf("strip redraw of the newest bar     %9.3f ms   Polyline of 3 points      %9.4f ms   ratio %8.1f\n",
           dStrip * 1e3, dPlainStrip * 1e3, dStrip / dPlainStrip);
    printf("strip redraw / full paint          %9.4f\n", dStrip / dFull);

    DeleteObject(hPen);
    // Only the application object is freed by hand. The count WC_SHUTDOWN returns then decides the
    // exit code, so a nonzero counter makes the bench fail.
    ChartLibProc(hApp, WC_FREE_OBJECT, 0, 0);
    int nLeft = static_cast<int>(ChartLibProc(0, WC_SHUTDOWN, 0, 0));
    if (nLeft) printf("library counters left: %d\n", nLeft);
    DestroyWindow(hWnd);
    return nLeft ? 1 : 0;
}
