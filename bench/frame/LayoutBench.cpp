// A 60-view desktop (placeholder views of twelve kinds, five of them charts with their 24,300
// bytes of chart state and five option views with their 1,360-byte blocks) in the frame's MDI
// client: saved with SaveLayout and replayed with RestoreScheme and ShowAllWindows, per view,
// beside opening the same views by their openers and one plain write of the layout's bytes, in
// the same run (best of five rounds each).
//
// Run: tools/bench layout_bench   (from a scratch folder: the layout files are written there)
#include "../BenchClock.h"
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "charts/ChartState.h"
#include "BenchFrame.h"
#include "frame/Frame.h"
#include "frame/Layouts.h"
#include "frame/PlaceholderViews.h"
#include "frame/ZOrder.h"
#include "options/OptionBlock.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

const int kViews = BenchScale(60, 8);
const ViewType kKinds[] = {10, 20, 41, 43, 44, 45, 46, 47, 50, 60, 70, 160};
const int kRounds = BenchScale(5, 1);

void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

void CloseAll() {
    for (int i = RegisteredViewCount(); i >= 1; --i) {
        SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(RegistryEntry(i)->hWnd), 0);
    }
    Pump();
}

void OpenDesktop() {
    for (int i = 0; i < kViews; ++i) {
        ViewType t = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
        if (t == VT_CHART) {
            memset(&g_PendingChartState, i, sizeof g_PendingChartState);
            g_bChartStatePending = true;
        }
        if (t == VT_OPTION) {
            memset(g_PendingOptionBlock, i, sizeof g_PendingOptionBlock);
            g_bOptionBlockPending = true;
        }
        char szName[16];
        snprintf(szName, sizeof szName, "SYM%d", i);
        CallViewOpener(t, g_hMDIClient, 0, szName);
        g_bChartStatePending = g_bOptionBlockPending = false;
    }
    Pump();
}

double Best(double a, double b) { return a < b ? a : b; }

} // namespace

int main() {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    g_hInst = hInst;
    if (!MakeBenchFrame(hInst)) return 1;
    strcpy(g_szLayoutName, "Bench.lay");

    double tOpen = 1e9, tSave = 1e9, tReplay = 1e9, tPlain = 1e9, tReadOnly = 1e9;
    size_t nBytes = 0;
    for (int r = 0; r < kRounds; ++r) {
        double t0 = BenchNow();
        OpenDesktop();
        tOpen = Best(tOpen, BenchNow() - t0);
        if (RegisteredViewCount() != kViews) {
            printf("opened %d views, not %d\n", RegisteredViewCount(), kViews);
            return 1;
        }
        t0 = BenchNow();
        if (!SaveLayout()) return 1;
        tSave = Best(tSave, BenchNow() - t0);
        CloseAll();

        t0 = BenchNow();
        RestoreScheme("Bench.lay", 1);
        double tRead = BenchNow() - t0;
        ShowAllWindows();
        Pump();
        tReplay = Best(tReplay, BenchNow() - t0);
        tReadOnly = Best(tReadOnly, tRead);
        // The charts' states here are filler whose period code names no series, and a chart
        // whose series cannot be loaded opens no window: every other view comes back.
        int nCharts = 0;
        for (int i = 0; i < kViews; ++i) nCharts += kKinds[i % (sizeof kKinds / sizeof kKinds[0])] == VT_CHART;
        if (RegisteredViewCount() != kViews - nCharts) {
            printf("replayed %d views, not %d\n", RegisteredViewCount(), kViews - nCharts);
            return 1;
        }
        CloseAll();

        // The same bytes written once, plainly.
        FILE* f = fopen("Bench.lay", "rb");
        if (!f) return 1;
        std::string bytes;
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        fclose(f);
        nBytes = bytes.size();
        t0 = BenchNow();
        FILE* g = fopen("Plain.lay", "wb");
        if (!g) return 1;
        fwrite(bytes.data(), 1, bytes.size(), g);
        fclose(g);
        tPlain = Best(tPlain, BenchNow() - t0);
    }
    printf("layout of %d views, %u bytes (best of %d rounds)\n", kViews, static_cast<unsigned>(nBytes), kRounds);
    printf("  open by openers   %8.3f ms  %7.3f ms/view\n", tOpen * 1e3, tOpen * 1e3 / kViews);
    printf("  SaveLayout        %8.3f ms  %7.3f ms/view\n", tSave * 1e3, tSave * 1e3 / kViews);
    printf("  replay and show   %8.3f ms  %7.3f ms/view\n", tReplay * 1e3, tReplay * 1e3 / kViews);
    printf("    of it RestoreScheme %8.3f ms\n", tReadOnly * 1e3);
    printf("  plain write       %8.3f ms\n", tPlain * 1e3);
    printf("  save / plain write      %6.1f\n", tSave / tPlain);
    printf("  replay / open by openers %6.2f\n", tReplay / tOpen);
    DestroyWindow(g_hFrameWnd);
    return 0;
}
