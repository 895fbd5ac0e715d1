// Helpers of the table benchmarks: a row of random values, the median of a run's timings, a silent owner window, the
// baseline that formats a table's cells into one string, and a main that runs a benchmark on
// a table of 1,000 rows and then of 10,000.
#ifndef KD_BENCH_RORURU64_BENCHTABLE_H
#define KD_BENCH_RORURU64_BENCHTABLE_H

#include <windows.h>

#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "../BenchClock.h"
#include "BenchRow.h"

// A row of random values from the seed (a linear congruential step per value).
inline BenchRow RandomBenchRow(uint32_t* seed, int n) {
    auto next = [seed] { return *seed = *seed * 1103515245u + 12345u; };
    BenchRow r = {};
    for (int k = 0; k < 6; ++k) r.i[k] = (int32_t)(next() % 10000);
    for (int k = 0; k < 4; ++k) r.d[k] = (next() % 100000) / 100.0;
    for (int k = 0; k < 4; ++k) r.p[k] = (float)((next() % 10000) / 16.0);
    for (int k = 0; k < 4; ++k) snprintf(r.s[k], sizeof r.s[k], "S%05u", (unsigned)(next() % 2000));
    r.date = 20110101 + n % 28;
    r.time = 930 + n % 60;
    return r;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND || m == WM_NOTIFY) return 0;
    return DefWindowProcA(h, m, w, l);
}

// The baseline: the cells of the given columns of every row formatted into one string.
inline double FormatBaseline(tdWinTableRec* t, int rows, int firstCol, int lastCol, std::string* out) {
    tdWtPaneRec* p = WtGetPane(t, 0);
    double t0 = BenchNow();
    std::string s;
    char text[1100];
    for (int r = 0; r < rows; ++r) {
        const uint8_t* buf = p->rows + (size_t)p->natural[r] * p->rowLength;
        for (int c = firstCol; c <= lastCol; ++c) {
            WtFormatCell(t, text, buf + p->cols[c].offset, &p->cols[c], 0);
            s += text;
            s += '\t';
        }
        s.back() = '\r';
        s += '\n';
    }
    double spent = BenchNow() - t0;
    if (out) *out = s;
    return spent;
}

// A "Bench Twenty Columns" table in the owner window holding rows made by make; null when the
// table cannot be made.
inline tdWinTableRec* OpenBenchTable(HWND owner, int rows, BenchRow (*make)(int n)) {
    HWND win = CreateWindowExA(0, "WinTbl", "Bench Twenty Columns", WS_CHILD | WS_VISIBLE, 0, 0, 780, 560, owner, (HMENU)1,
                               GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = WtFromWindow(win);
    if (!t || WtGet(t, WT_COL_COUNT, 0, nullptr) != 20) {
        if (win) DestroyWindow(win);
        return nullptr;
    }
    for (int n = 0; n < rows; ++n) {
        BenchRow r = make(n);
        int row = WtDo(t, WT_ROW_ADD, -1, &r);
        WtSet(t, WT_ROW_STATE, row, 0, 0);
    }
    return t;
}

// Registers the table classes, opens a silent owner window and runs the benchmark at 1,000 and
// then 10,000 rows; 0 when both runs succeeded.
inline int RunAtTwoSizes(const char* ownerClass, const char* title, bool (*run)(HWND owner, int rows)) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    if (!WtRegisterClasses(inst)) return 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = inst;
    wc.lpszClassName = ownerClass;
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, ownerClass, "bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, inst, nullptr);
    ShowWindow(owner, SW_SHOWNOACTIVATE);
    printf("%s\n", title);
    bool ok = run(owner, 1000) && run(owner, 10000);
    DestroyWindow(owner);
    return ok ? 0 : 2;
}

#endif
