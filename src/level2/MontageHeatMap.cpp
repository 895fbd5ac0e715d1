// The heat map strip over the bid and ask panes (window class "Lvl2HeatMap"): the size at each
// price level of the pane as proportional bars, best level first.
#include <vector>

#include "level2/MontageInt.h"
#include "toolkit/GdiCache.h"

namespace {

// Turns a pane's rows into bar widths and draws them in the strip's own window. The window
// procedure finds the pane through the window's user data, paints by calling HeatMapPaint, and on
// a right click opens a menu whose choice comes back to it as WM_COMMAND and goes on to the
// montage. No sizes are kept between paints, so the strip shows changed rows only once it has been
// invalidated.
bool g_bHeatMapRegistered = false;

CLvl2MontagePane* PaneOf(HWND hWnd) {
    return reinterpret_cast<CLvl2MontagePane*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

// The stock grey brush stands in when the cache gives none. It does not belong to the cache, so
// only a cached brush is released.
void FillWith(HDC hdc, const RECT& r, COLORREF clr) {
    HBRUSH h = GetCachedSolidBrush(clr);
    FillRect(hdc, &r, h ? h : static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    if (h) ReleaseGdiObject(h);
}

} // namespace

void HeatMapPaint(CLvl2MontagePane* p, HDC hdc) {
    if (!p || !p->hHeatMap || !p->pContainer) return;
    CLvl2Montage* m = p->pContainer;
    bool bEntire = (m->bMode & MMD_ENTIRE) != 0;
    bool bMirror = p->cKind == 'B' && (m->bMode & MMD_PIVOT);
    size_t nMax = bEntire ? 256 : 5;
    std::vector<long long> levels;
    long long nTotal = 0;
    // Row 0 is the composite summary once placed; adding it in would count the best price twice.
    int nStart = (MontageComposite(m) && (m->dwDisplay & MDF_OPTCOMPOSITE) && (p->bFlags & PANE_SUMMARYPLACED)) ? 1 : 0;
    int n = MontagePaneRowCount(p);
    bool bHave = false;
    float fLevel = 0;
    Level2Entry r;
    for (int i = nStart; i < n; i++) {
        if (!MontagePaneReadRow(p, i, &r) || (r.iFlags & L2W_CLOSED)) continue;
        float d = r.fPrice - fLevel;
        // Rows come ordered by price, so a changed price opens the next level. bHave lets a first
        // row priced 0 open one too.
        if (!bHave || d > 0.00001f || d < -0.00001f) {
            // Stopping here keeps the sizes beyond the limit out of nTotal, so in top five mode
            // the bars are shares of those five levels alone.
            if (levels.size() >= nMax) break;
            levels.push_back(0);
            fLevel = r.fPrice;
            bHave = true;
        }
        levels.back() += r.iSize;
        nTotal += r.iSize;
    }
    RECT rc;
    GetClientRect(p->hHeatMap, &rc);
    if (bEntire) {
        int nRow = p->pTable ? WtGet(p->pTable, WT_ROW_HEIGHT, 0, nullptr) : rc.bottom;
        rc.top = 0;
        if (nRow > 0 && nRow - 1 < rc.bottom) rc.bottom = nRow - 1;
    } else {
        rc.left += 1;
        rc.right -= 1;
        rc.top += 1;
    }
    // Also covers a pane with no rows, and keeps the bar width division from dividing by zero.
    if (nTotal == 0) {
        FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        return;
    }
    int nWidth = rc.right - rc.left;
    int x = bMirror ? rc.right : rc.left;
    int nStep = levels.empty() ? 255 : 255 / (int)levels.size();
    COLORREF clrLast = 0;
    for (size_t i = 0; i < levels.size(); i++) {
        // The product is 64-bit and the quotient is cut down: sizes 300 and 100 in 201 pixels give
        // bars of 150 and 50, with one pixel left over.
        int w = (int)(levels[i] * nWidth / nTotal);
        COLORREF clr;
        if (i < 5) clr = m->aLevelColors[i + 1][1];
        else {
            // Greys start at white for the sixth level and darken: with 10 levels nStep is 25, so
            // the sixth bar is 255, the seventh 230 and the tenth 155.
            int g = 255 - (int)(i - 5) * nStep;
            if (g < 0) g = 0;
            clr = RGB(g, g, g);
        }
        RECT b = rc;
        if (bMirror) {
            b.right = x;
            b.left = x - w;
            x -= w;
        } else {
            b.left = x;
            b.right = x + w;
            x += w;
        }
        FillWith(hdc, b, clr);
        clrLast = clr;
    }
    if (bEntire) {
        RECT rest = rc;
        if (bMirror) rest.right = x;
        else rest.left = x;
        // The pixels lost to rounding take the last bar's colour, so the strip has no gap at its
        // end.
        if (rest.right > rest.left) FillWith(hdc, rest, clrLast);
        HPEN hPen = GetCachedPen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ hOld = SelectObject(hdc, hPen ? hPen : GetStockObject(BLACK_PEN));
        MoveToEx(hdc, rc.left, rc.bottom - 1, nullptr);
        LineTo(hdc, rc.right, rc.bottom - 1);
        // The pen has to leave the device context before it is released.
        SelectObject(hdc, hOld);
        if (hPen) ReleaseGdiObject(hPen);
    } else {
        RECT f;
        GetClientRect(p->hHeatMap, &f);
        HBRUSH hBlack = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(hdc, &f, hBlack);
        InflateRect(&f, -1, -1);
        FrameRect(hdc, &f, hBlack);
    }
}

void ShowHeatMapMenu(CLvl2MontagePane* p, HWND hHeatMap) {
    if (!p || !p->pContainer) return;
    uint8_t bMode = p->pContainer->bMode;
    HMENU h = CreatePopupMenu();
    if (!h) return;
    AppendMenuA(h, MF_STRING | ((bMode & MMD_ENTIRE) ? 0 : MF_CHECKED), IDM_HEATMAP_TOP5, "Top 5 Tiers");
    AppendMenuA(h, MF_STRING | ((bMode & MMD_ENTIRE) ? MF_CHECKED : 0), IDM_HEATMAP_ENTIRE, "Entire Montage");
    AppendMenuA(h, MF_STRING | ((bMode & MMD_PIVOT) ? MF_CHECKED : 0), IDM_HEATMAP_PIVOT, "Pivot Bid Side");
    POINT pt;
    GetCursorPos(&pt);
    // The choice is sent to the strip as WM_COMMAND, since no return flag is asked for.
    TrackPopupMenu(h, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hHeatMap, nullptr);
    DestroyMenu(h);
}

LRESULT CALLBACK Lvl2HeatMapWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_SIZE: InvalidateRect(hWnd, nullptr, TRUE); break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        HeatMapPaint(PaneOf(hWnd), hdc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_RBUTTONDOWN: ShowHeatMapMenu(PaneOf(hWnd), hWnd); return 0;
    case WM_COMMAND:
        if (CLvl2MontagePane* p = PaneOf(hWnd)) MontageHeatMapCommand(p->pContainer, LOWORD(wParam));
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void RegisterLvl2HeatMapClass(HINSTANCE hInst) {
    // A failed registration leaves the flag false, so the next call tries again.
    if (!g_bHeatMapRegistered) g_bHeatMapRegistered = RegisterMontageWindowClass(hInst, LVL2HEATMAP_CLASS, Lvl2HeatMapWndProc);
}
