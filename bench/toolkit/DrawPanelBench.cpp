// A drawn panel of 60 items (labels plain and shaded, buttons, check boxes, radio buttons and
// date fields, twelve of each) painted from their cached images, beside the same paint with
// every image dropped first, so that each item draws itself again; same run, best of five
// rounds. Both paint into one memory bitmap the size of the host window.
//
// Run: tools/bench draw_bench
#include "../BenchClock.h"
#include <windows.h>

#include <stdio.h>

#include "toolkit/DrawButtons.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawDateEdit.h"
#include "toolkit/DrawLabel.h"

namespace {

// Lays out a panel of drawn controls on a window that is never shown and times painting it into a
// memory bitmap, with the items' images kept and with them freed. main fills one Items object,
// paints once to build the images, and then alternates the two kinds of pass through Paint,
// keeping the shortest time of each. No message loop runs, since Paint calls the items directly.
const int kRounds = BenchScale(5, 1);
const int kPaints = BenchScale(200, 5);
const int kEach = 12;
const COLORREF kBack = RGB(212, 208, 200);

// Keeps the shorter time, as interruptions by other work can only lengthen a pass.
double Best(double a, double b) { return a < b ? a : b; }

// The panel is handed the address of each control, and the radios that of nGroup, so the object
// must stay in place while the panel is used.
struct Items {
    CDrawPanel panel;
    CDrawLabel labels[kEach];
    CDrawButton buttons[kEach];
    CDrawCheckBox checks[kEach];
    CDrawRadio radios[kEach];
    CDrawDateEdit dates[kEach];
    int nGroup = 0;
};

// With bDrop an item loses only its image, just before its own Paint, so the rebuilding falls
// inside the timed pass. Null items are skipped.
void Paint(Items& it, HDC hdc, bool bDrop) {
    for (int i = 0; i < it.panel.m_nCount; ++i) {
        CDrawCtrl* p = it.panel.GetItem(i);
        if (!p) continue;
        if (bDrop) p->m_image.Free();
        p->Paint(hdc);
    }
}

} // namespace

int main() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdDrawBenchHost";
    RegisterClassA(&wc);
    const int w = 600, h = 5 * 26 * 2 + 20;
    HWND hHost = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, w, h, nullptr, nullptr, wc.hInstance, nullptr);
    Items* it = new Items;
    const DWORD kTab = DCF_VISIBLE | DCF_TABSTOP;
    for (int i = 0; i < kEach; ++i) {
        // Six columns 98 apart and two rows 26 apart: i = 7 gives x = 102, y = 30. Each further
        // kind starts 52 lower, so the last date field ends at 260, inside the height of 280.
        int x = (i % 6) * 98 + 4, y = (i / 6) * 26 + 4;
        char sz[32];
        snprintf(sz, sizeof sz, "Label %d", i);
        it->panel.AddLabel(&it->labels[i], hHost, 100 + i, sz, x, y, 94, 22, DCF_VISIBLE | (i & 1 ? 0x21 : 0), kBack, 0,
                           RGB(120, 150, 200));
        snprintf(sz, sizeof sz, "Button %d", i);
        it->panel.AddButton(&it->buttons[i], hHost, 200 + i, sz, x, y + 52, 94, 22, kTab, kBack, 0, RGB(200, 200, 200));
        snprintf(sz, sizeof sz, "Check %d", i);
        it->panel.AddCheckBox(&it->checks[i], hHost, 300 + i, sz, x, y + 104, 94, 22, kTab | (i & 1 ? 0x10 : 0), kBack,
                              0, kBack);
        snprintf(sz, sizeof sz, "Radio %d", i);
        // All twelve radios share nGroup, and only the first carries DCF_GROUP.
        it->panel.AddRadio(&it->radios[i], hHost, 400 + i, &it->nGroup, sz, x, y + 156, 94, 22,
                           kTab | (i == 0 ? (DWORD)DCF_GROUP : 0u), kBack, 0, kBack);
        it->panel.AddDateEdit(&it->dates[i], hHost, 500 + i, nullptr, x, y + 208, 94, 22, kTab, RGB(255, 255, 255),
                              RGB(50, 50, 50), RGB(255, 255, 255));
    }
    for (int i = 0; i < kEach; i += 2) it->checks[i].SetValue(1);

    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    HBITMAP hBmp = CreateCompatibleBitmap(hScreen, w, h);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    Paint(*it, hMem, false);  // every image built once
    double tCached = 1e9, tDropped = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        double t0 = BenchNow();
        for (int i = 0; i < kPaints; ++i) Paint(*it, hMem, false);
        // GDI may batch calls; flushing before the clock is read charges the drawing to its own
        // pass.
        GdiFlush();
        tCached = Best(tCached, BenchNow() - t0);
        t0 = BenchNow();
        // Each item is painted again after its image is freed, so the next round's cached pass
        // finds the images rebuilt.
        for (int i = 0; i < kPaints; ++i) Paint(*it, hMem, true);
        GdiFlush();
        tDropped = Best(tDropped, BenchNow() - t0);
    }
    printf("drawn panel of %d items (best of %d rounds of %d paints)\n", it->panel.m_nCount, kRounds, kPaints);
    // The time covers kPaints paints: 0.02 s over 200 of them prints as 100 us.
    printf("  from cached images    %8.1f us/paint\n", tCached * 1e6 / kPaints);
    printf("  every image dropped   %8.1f us/paint\n", tDropped * 1e6 / kPaints);
    printf("  dropped / cached      %8.2f\n", tDropped / tCached);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);
    DestroyWindow(hHost);
    delete it;
    return 0;
}
