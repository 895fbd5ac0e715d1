// The montage control's window, panes, layout and colour schemes.
#include "level2/Montage.h"

namespace {
bool g_bMontageRegistered = false;
}

LRESULT CALLBACK Lvl2MontageWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void RegisterLvl2MontageClass(HINSTANCE hInst) {
    if (g_bMontageRegistered) return;
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Lvl2MontageWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInst;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = LVL2MONTAGE_CLASS;
    g_bMontageRegistered = RegisterClassA(&wc) != 0;
}
