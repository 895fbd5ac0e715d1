// Two figures of the toolkit's widgets, each as a ratio to a plain baseline in the same run
// (best of five rounds):
// - DrawShadedButton of a 76 x 22 face into a memory bitmap, beside FillRect and DrawText of the
//   same rectangle and text;
// - the drag's target regions (every window on screen collected, then the accept and other-kind
//   regions built) over a desktop of 60 placeholder views, 36 of them drop targets, beside one
//   plain walk of the same windows (each one's visibility and rectangle read).
//
// Run: tools/bench toolkit_bench
#include "../BenchClock.h"
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "../frame/BenchFrame.h"
#include "toolkit/DragDrop.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ShadedButton.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

const int kRounds = BenchScale(5, 1);
const int kFaces = BenchScale(2000, 50);
const int kWalks = BenchScale(50, 3);
const int kViews = BenchScale(60, 8);
const ViewType kKinds[] = {10, 20, 51, 60, 70, 120, 0, 50, 150, 160}; // six of ten take drops

double Best(double a, double b) { return a < b ? a : b; }

void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

void PlainWalk(HWND hFirst, int* pnSeen) {
    for (HWND h = hFirst; h; h = GetWindow(h, GW_HWNDNEXT)) {
        PlainWalk(GetWindow(h, GW_CHILD), pnSeen);
        RECT rc;
        if (IsWindowVisible(h)) GetWindowRect(h, &rc);
        ++*pnSeen;
    }
}

} // namespace

int main() {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    g_hInst = hInst;

    // Faces.
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hBmp = CreateCompatibleBitmap(hScreen, 76, 22);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    HFONT hFont = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(hMem, hFont);
    RECT rc = {0, 0, 76, 22};
    HBRUSH hBrush = CreateSolidBrush(RGB(90, 110, 160));
    double tShaded = 1e9, tPlain = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        double t0 = BenchNow();
        for (int i = 0; i < kFaces; ++i)
            DrawShadedButton(hMem, RGB(90, 110, 160), RGB(212, 208, 200), RGB(255, 255, 255), 0, i & 1, TRUE, FALSE,
                             FALSE, &rc, nullptr, hFont, "Quotes");
        GdiFlush();
        tShaded = Best(tShaded, BenchNow() - t0);
        t0 = BenchNow();
        for (int i = 0; i < kFaces; ++i) {
            FillRect(hMem, &rc, hBrush);
            SetBkMode(hMem, TRANSPARENT);
            DrawTextA(hMem, "Quotes", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        GdiFlush();
        tPlain = Best(tPlain, BenchNow() - t0);
    }
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteObject(hBrush);
    DeleteObject(hFont);
    DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);

    // A desktop of placeholder views.
    if (!MakeBenchFrame(hInst)) return 1;
    g_Host.pfnViewTypeOf = [](HWND h) { return static_cast<int>(GetViewType(h)); };
    for (int i = 0; i < kViews; ++i) {
        char szName[16];
        snprintf(szName, sizeof szName, "SYM%d", i);
        CallViewOpener(kKinds[i % (sizeof kKinds / sizeof kKinds[0])], g_hMDIClient, 0, szName);
    }
    Pump();
    if (RegisteredViewCount() != kViews) {
        printf("opened %d views, not %d\n", RegisteredViewCount(), kViews);
        return 1;
    }

    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol("IBM");
    double tRegions = 1e9, tWalk = 1e9;
    int nSeen = 0;
    for (int r = 0; r < kRounds; ++r) {
        double t0 = BenchNow();
        for (int i = 0; i < kWalks; ++i) {
            g_DragDropMgr.ResetTargetRegions();
            g_DragDropMgr.BuildTargetRegions();
        }
        tRegions = Best(tRegions, BenchNow() - t0);
        t0 = BenchNow();
        for (int i = 0; i < kWalks; ++i) {
            nSeen = 0;
            PlainWalk(GetWindow(GetDesktopWindow(), GW_CHILD), &nSeen);
        }
        tWalk = Best(tWalk, BenchNow() - t0);
    }
    RECT rcBox;
    int nRegion = GetRgnBox(g_DragDropMgr.AcceptRegion(), &rcBox);
    g_DragDropMgr.ResetTargetRegions();
    g_DragDropMgr.ClearItems();

    printf("shaded button, 76 x 22 face (best of %d rounds of %d)\n", kRounds, kFaces);
    printf("  DrawShadedButton      %8.2f us/face\n", tShaded * 1e6 / kFaces);
    printf("  FillRect + DrawText   %8.2f us/face\n", tPlain * 1e6 / kFaces);
    printf("  shaded / plain        %8.2f\n", tShaded / tPlain);
    printf("drag target regions, %d views, %d windows on screen (best of %d rounds of %d)\n", kViews, nSeen, kRounds,
           kWalks);
    printf("  BuildTargetRegions    %8.3f ms\n", tRegions * 1e3 / kWalks);
    printf("  plain walk            %8.3f ms\n", tWalk * 1e3 / kWalks);
    printf("  regions / walk        %8.2f   (accept region %s)\n", tRegions / tWalk,
           nRegion == NULLREGION ? "empty" : "not empty");
    DestroyWindow(g_hFrameWnd);
    return 0;
}
