// The chart control window "WinChart".
#include "charts/ChartControl.h"

#include <stdlib.h>

#include "charts/ChartWindow.h"
#include "charts/Charts.h"

namespace {

const char kChartClass[] = "WinChart";
const WPARAM kReplaceChart = 5082;   // the chart window's "&Replace Chart"

LRESULT OnCreate(HWND hWnd, LPARAM lParam) {
    CChartControl* p = static_cast<CChartControl*>(calloc(1, sizeof(CChartControl)));
    // Without its record the control could not report to its parent: the creation fails.
    if (!p) return -1;
    p->Init(hWnd, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    return 0;
}

void OnDestroy(HWND hWnd) {
    FreeQuotePaneChart(hWnd);
    CChartControl* p = CChartControl::FromWindow(hWnd);
    SetWindowLongPtrA(hWnd, 0, 0);
    free(p);
}

void OnPaint(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    // The library paints the whole client area itself, without BeginPaint.
    ChartLibProc(reinterpret_cast<INT_PTR>(hWnd), WM_PAINT, wParam, lParam);
    ValidateRect(hWnd, nullptr);
}

// The parent hears of the message first (a sent message runs to its end), then the library.
void NotifyThenLibrary(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (CChartControl* p = CChartControl::FromWindow(hWnd)) p->NotifyParent(uMsg, wParam, lParam);
    ChartLibProc(reinterpret_cast<INT_PTR>(hWnd), int(uMsg), INT_PTR(wParam), INT_PTR(lParam));
}

void OnRButtonDown(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    // The parent decides whether the library or its own menu takes the right button.
    if (CChartControl* p = CChartControl::FromWindow(hWnd)) p->NotifyParent(WM_RBUTTONDOWN, wParam, lParam);
}

void OnKeyUp(HWND hWnd, WPARAM wParam) {
    if (wParam == VK_SPACE) SendMessageA(GetParent(hWnd), WM_COMMAND, kReplaceChart, 0);
}

bool InQuotePage(HWND hWnd) {
    CChartControl* p = CChartControl::FromWindow(hWnd);
    return p && p->m_pPane;
}

// A quote page names its pane's symbol in the control's text: the pane charts it.
LRESULT OnSetText(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    LRESULT r = DefWindowProcA(hWnd, WM_SETTEXT, wParam, lParam);
    const char* psz = reinterpret_cast<const char*>(lParam);
    if (psz && AttachQuotePaneChart(hWnd)) LoadQuotePaneSymbol(GetParent(hWnd), psz);
    return r;
}

// Shown or hidden, a pane reloads: it follows live quotes only while its page shows it.
void OnShowWindow(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    DefWindowProcA(hWnd, WM_SHOWWINDOW, wParam, lParam);
    if (InQuotePage(hWnd)) LoadChartSymbol(hWnd, 0);
}

// The page's menu commands and its pane's own notifications, passed back to the control.
// A hidden pane takes no menu command (no print or export of a chart nobody sees).
LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    if (!InQuotePage(hWnd) || (!lParam && !(GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE))) return 0;
    return ChartCommand(hWnd, WM_COMMAND, wParam, lParam);
}

}  // namespace

CChartControl* CChartControl::Init(HWND hWnd, const CREATESTRUCTA* pCs) {
    SetWindowLongPtrA(hWnd, 0, reinterpret_cast<LONG_PTR>(this));
    m_hWnd = hWnd;
    m_nId = int(GetWindowLongPtrA(hWnd, GWL_ID));
    m_hParent = pCs ? pCs->hwndParent : GetParent(hWnd);
    return this;
}

LRESULT CChartControl::NotifyParent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    m_uLastMsg = uMsg;
    m_nLastWParam = int(wParam);
    m_nLastLParam = int(lParam);
    return SendMessageA(m_hParent, WM_COMMAND, (WPARAM(uMsg) << 16) | (WPARAM(m_nId) & 0xFFFF),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

int CChartControl::GetLastEvent(UINT* puMsg, WPARAM* pwParam, LPARAM* plParam) const {
    if (puMsg) *puMsg = m_uLastMsg;
    if (pwParam) *pwParam = WPARAM(m_nLastWParam);
    if (plParam) *plParam = LPARAM(m_nLastLParam);
    return 0;
}

CChartControl* CChartControl::FromWindow(HWND hWnd) {
    char sz[16];
    if (!hWnd || !GetClassNameA(hWnd, sz, sizeof sz) || lstrcmpiA(sz, kChartClass) != 0) return nullptr;
    return reinterpret_cast<CChartControl*>(GetWindowLongPtrA(hWnd, 0));
}

LRESULT CALLBACK ChartControlWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_CREATE: return OnCreate(hWnd, lParam);
    case WM_DESTROY: OnDestroy(hWnd); return 0;
    case WM_PAINT: OnPaint(hWnd, wParam, lParam); return 0;
    case WM_WINDOWPOSCHANGED:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: NotifyThenLibrary(hWnd, uMsg, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(hWnd, wParam, lParam); return 0;
    case WM_KEYUP: OnKeyUp(hWnd, wParam); return 0;
    case WM_SETTEXT: return OnSetText(hWnd, wParam, lParam);
    case WM_SHOWWINDOW: OnShowWindow(hWnd, wParam, lParam); return 0;
    case WM_COMMAND: return OnCommand(hWnd, wParam, lParam);
    default: return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

BOOL RegisterChartControlClass(HINSTANCE hInst) {
    WNDCLASSEXA wc = {};
    if (GetClassInfoExA(hInst, kChartClass, &wc)) return TRUE;   // registered once per module
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ChartControlWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 4;
    wc.hInstance = hInst;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kChartClass;
    return RegisterClassExA(&wc) != 0;
}
