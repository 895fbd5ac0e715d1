// The chart pane control (class "WinChart") that quote pages embed: blank until the chart
// window's drawing is built. It fills itself with the window colour, keeps its symbol text (the
// quote page hands it one), and takes the page's commands without acting on them.
#include "charts/Charts.h"

#include <string.h>

namespace {

const char kChartClass[] = "WinChart";

LRESULT CALLBACK ChartPaneProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, GetSysColorBrush(COLOR_WINDOW));
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        // The symbol the pane shows; kept so that the page's title can name it.
        LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        InvalidateRect(hWnd, nullptr, TRUE);
        return lr;
    }
    case WM_COMMAND: return 0; // the chart commands arrive here once the chart is drawn
    default: break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

BOOL RegisterChartControlClass(HINSTANCE hInst) {
    WNDCLASSA wc;
    if (GetClassInfoA(hInst, kChartClass, &wc)) return TRUE;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ChartPaneProc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kChartClass;
    return RegisterClassA(&wc) != 0;
}
