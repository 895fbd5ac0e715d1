/*
 * Builds a small chart through the library's own entry points and computes from its records where
 * a slot or price should land. The constructor starts the library, creates the host window and
 * hangs window and frame objects under the application; panes and series are then added below the
 * frame. The destructor frees the application, shuts the library down and only then destroys the
 * host window.
 */
#include "WinChartTestSupport.h"

#include <gtest/gtest.h>

namespace wctest {

namespace {
const char kHostClass[] = "WcTestHost";

void RegisterHost() {
    static bool bDone = false;
    // A class name registers once per module, so later charts reuse the first registration.
    if (bDone) return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    bDone = true;
}
}  // namespace

Chart::Chart(int w, int h) {
    RegisterHost();
    hApp = ChartLibProc(reinterpret_cast<INT_PTR>(GetModuleHandleA(nullptr)), WC_INIT, 0, 0);
    hWnd = CreateWindowExA(0, kHostClass, "", WS_POPUP, 0, 0, w, h, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    hWin = New(hApp);
    Set(hWin, WCV_WIN_HWND, reinterpret_cast<INT_PTR>(hWnd));
    hFrame = New(hWin);
    LOGBRUSH lb = {BS_SOLID, kWhite, 0};
    Set(hFrame, WCV_NEW_BRUSH, reinterpret_cast<INT_PTR>(&lb));
}

Chart::~Chart() {
    // A freed application would show the free's box: a test that ended the library early ends here.
    if (ChartLibObjectOf(hApp)) ChartLibProc(hApp, WC_FREE_OBJECT, 0, 0);
    // Read before the shutdown call, so a failed check can name the separate counts.
    int an[5];
    ChartLibCounters(an);
    int nLeft = static_cast<int>(ChartLibProc(0, WC_SHUTDOWN, 0, 0));
    if (bShutdownChecked) { EXPECT_EQ(0, nLeft) << "the library kept blocks " << an[0] << ", heap failures " << an[1] << ", locks " << an[2]
                                         << ", GDI objects " << an[3] << ", failed releases " << an[4]; }
    DestroyWindow(hWnd);
}

INT_PTR Chart::AddPane() { return New(hFrame); }

INT_PTR Chart::AddSeries(INT_PTR hPane, const Bars& bars, int nStyle, bool bValues) {
    INT_PTR hGroup = New(hPane);
    INT_PTR hSeries = New(hGroup);
    Set(hSeries, WCV_SERIES_BARS, bars.Ptr());
    if (bValues) {
        Set(hSeries, WCV_SERIES_VALUES, bars.Closes());
        // Successive closes lie one 32-byte bar record apart.
        Set(hSeries, WCV_SERIES_STRIDE, 32);
    }
    Set(hSeries, WCV_SERIES_STYLE, nStyle);
    return hSeries;
}

int Chart::SlotX(int j) const {
    const WcObject* f = ChartLibObjectOf(hFrame);
    int nPlotLeft = f->nMargin + f->nStoredLeftAxis + 1;
    int nPlotWidth = f->nNoRightAxis - 2 * f->nMargin - f->nStoredLeftAxis - 3;
    return static_cast<int>(nPlotLeft + static_cast<double>(static_cast<unsigned>(nPlotWidth)) * j / (f->nBarCount + 1) + 0.5);
}

int Chart::ValueY(INT_PTR hPane, float v, int nScale) const {
    const WcObject* p = ChartLibObjectOf(hPane);
    const WcScale& s = p->aScale[nScale];
    // With inner height 200, top 110 and range 20, the value 105 gives 200 * 5 / 20 = 50, so y is
    // nTop + 59.
    return p->nTop + 9 + static_cast<int>(static_cast<float>(p->nInnerHeight) * (s.fTop - v) / s.fRange);
}

}  // namespace wctest
