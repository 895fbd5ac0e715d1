// Table painting benchmark: a table of 10,000 rows in a real window receives 1,000 changed cells
// a second in its visible area, 10 per tick of 10 ms. Each figure is taken for the incremental
// paint (only the changed cells, each copied by itself) and, in the same run, for a full repaint
// of the same area after the same changes:
//   - repaint time per second of market data (processor time of the thread, and wall time);
//   - the time from a cell change to its pixels on the screen (the pixel read back from the
//     window, which waits for the display), median of 200 changes.
//   RorUru64_paint_bench.exe [SECONDS]   (simulated seconds per mode, default 3)
#include <windows.h>

#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

#include "WinTbl.h"
#include "../BenchClock.h"
#include "BenchRow.h"

namespace {

const int kRows = 10000, kCellsPerSecond = 1000, kTicksPerSecond = 100, kSamples = BenchScale(200, 10);

double CpuSeconds() {
    FILETIME c, e, k, u;
    GetThreadTimes(GetCurrentThread(), &c, &e, &k, &u);
    auto v = [](FILETIME f) { return (double)(((uint64_t)f.dwHighDateTime << 32) | f.dwLowDateTime) / 1e7; };
    return v(k) + v(u);
}

uint32_t g_seed = 12345;
uint32_t Next() { return g_seed = g_seed * 1103515245u + 12345u; }

struct Bench {
    tdWinTableRec* t;
    int visibleRows;
    std::vector<int> columns;   // integer and price columns wholly inside the window

    // One changed cell somewhere in the visible area; returns its window point.
    POINT Change() {
        int pos = t->firstVisible + (int)(Next() % (uint32_t)visibleRows);
        int row = WtGetRowAt(t, 0, pos);
        int col = columns[Next() % columns.size()];
        tdWtColumnRec* c = &t->panes[0]->cols[col];
        if (c->type == WT_TYPE_INT) {
            int32_t v = (int32_t)(Next() % 100000);
            WtSetCellValue(t, 0, row, col, &v, 4);
        } else {
            float v = (float)((Next() % 100000) / 16.0);
            WtSetCellValue(t, 0, row, col, &v, 4);
        }
        POINT pt = {c->left - t->hOffset + 4, t->headerHeight + pos * t->rowHeight - t->vOffset + t->rowHeight / 2};
        return pt;
    }
};

void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 3;
    if (seconds < 1) seconds = 1;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    if (!WtRegisterClasses(inst)) return 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.lpszClassName = "KdPaintBench";
    RegisterClassA(&wc);
    HWND frame = CreateWindowExA(0, "KdPaintBench", "Kalderon Paint Bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                 nullptr, inst, nullptr);
    HWND tw = CreateWindowExA(0, "WinTbl", "Bench Twenty Columns", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, frame,
                              (HMENU)1, inst, nullptr);
    tdWinTableRec* t = WtFromWindow(tw);
    if (!t) {
        fprintf(stderr, "no table\n");
        return 1;
    }
    WtSet(t, WT_COLOR_DEFAULT, 2, RGB(0, 0, 0), (int)RGB(255, 255, 255));
    WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_LABELS | 0x40 | 0x80 | WT_OPT_STATUS, 0);
    for (int n = 0; n < kRows; ++n) {
        BenchRow r = {};
        for (int k = 0; k < 6; ++k) r.i[k] = (int32_t)(Next() % 10000);
        for (int k = 0; k < 4; ++k) r.d[k] = (Next() % 100000) / 100.0;
        for (int k = 0; k < 4; ++k) r.p[k] = (float)((Next() % 10000) / 16.0);
        for (int k = 0; k < 4; ++k) snprintf(r.s[k], sizeof r.s[k], "S%05u", (unsigned)(Next() % 2000));
        r.date = 20110101 + n % 28;
        r.time = 930 + n % 60;
        int at = WtDo(t, WT_ROW_ADD, -1, &r);
        if (at >= 0) WtSet(t, WT_ROW_STATE, at, 0, 0);
    }
    UpdateWindow(frame);
    WtPaintTable(t, 1);
    Pump();
    Bench b = {t, 0, {}};
    b.visibleRows = (t->dataRect.bottom - t->headerHeight) / t->rowHeight;
    for (int c = 0; c < t->panes[0]->colCount; ++c) {
        const tdWtColumnRec& col = t->panes[0]->cols[c];
        if ((col.type == WT_TYPE_INT || col.type == WT_TYPE_PRICE) && col.left >= 0 && col.right <= t->client.right)
            b.columns.push_back(c);
    }
    if (b.visibleRows < 1 || b.columns.empty()) {
        fprintf(stderr, "nothing visible\n");
        return 1;
    }
    printf("table: %d rows, %d visible rows x %d changing columns, %d cells changed a second\n", kRows, b.visibleRows,
           (int)b.columns.size(), kCellsPerSecond);

    // Repaint time per simulated second of changes.
    const int perTick = kCellsPerSecond / kTicksPerSecond;
    double cpu[2] = {}, wall[2] = {};
    for (int full = 0; full < 2; ++full) {
        for (int tick = 0; tick < seconds * kTicksPerSecond; ++tick) {
            for (int k = 0; k < perTick; ++k) b.Change();
            double c0 = CpuSeconds(), w0 = BenchNow();
            WtPaintTable(t, full);
            GdiFlush();
            cpu[full] += CpuSeconds() - c0;
            wall[full] += BenchNow() - w0;
        }
        Pump();
    }
    printf("repaint per second of changes: incremental %.1f ms CPU (%.1f ms wall), full %.1f ms CPU (%.1f ms wall); full / incremental %.1f (wall)\n",
           1000 * cpu[0] / seconds, 1000 * wall[0] / seconds, 1000 * cpu[1] / seconds, 1000 * wall[1] / seconds,
           wall[0] > 0 ? wall[1] / wall[0] : 0.0);

    // From a change to its pixels on the screen.
    std::vector<double> latency[2];
    HDC dc = GetDC(tw);
    for (int full = 0; full < 2; ++full) {
        for (int s = 0; s < kSamples; ++s) {
            double w0 = BenchNow();
            POINT pt = b.Change();
            WtPaintTable(t, full);
            GdiFlush();
            GetPixel(dc, pt.x, pt.y);
            latency[full].push_back(BenchNow() - w0);
        }
        Pump();
    }
    ReleaseDC(tw, dc);
    double li = Median(latency[0]), lf = Median(latency[1]);
    printf("change to pixels (median of %d): incremental %.3f ms, full %.3f ms; full / incremental %.1f\n", kSamples,
           1000 * li, 1000 * lf, li > 0 ? lf / li : 0.0);
    DestroyWindow(frame);
    return 0;
}
