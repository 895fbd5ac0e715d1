// Table control benchmark: 10,000 rows of 20 columns in a real table window. Each figure is the
// time per operation beside a baseline doing the same work on a plain std::vector in the same
// run (a copy loop, a write loop, std::stable_sort on three keys, a counting loop).
#include <windows.h>

#include <algorithm>
#include <stdio.h>
#include <string.h>
#include <vector>

#include "WinTbl.h"
#include "../BenchClock.h"
#include "BenchRow.h"

namespace {

const int kRows = 10000, kUpdates = 1000, kRepeats = 5;

uint32_t g_seed = 12345;
uint32_t Next() { return g_seed = g_seed * 1103515245u + 12345u; }

BenchRow MakeRow(int n) {
    BenchRow r = {};
    for (int k = 0; k < 6; ++k) r.i[k] = (int32_t)(Next() % 10000);
    r.i[0] = (int32_t)(Next() % 50);   // many ties on the first key
    for (int k = 0; k < 4; ++k) r.d[k] = (Next() % 100000) / 100.0;
    for (int k = 0; k < 4; ++k) r.p[k] = (float)((Next() % 10000) / 16.0);
    for (int k = 0; k < 4; ++k) snprintf(r.s[k], sizeof r.s[k], "S%05u", (unsigned)(Next() % 2000));
    r.date = 20110101 + n % 28;
    r.time = 930 + n % 60;
    return r;
}

// The same three keys as the table: int column 0 ascending, text column 14 ascending, double
// column 6 descending; ties by position, as the table breaks them by slot.
bool KeyLess(const BenchRow& a, const BenchRow& b) {
    if (a.i[0] != b.i[0]) return a.i[0] < b.i[0];
    int c = strncmp(a.s[0], b.s[0], 16);
    if (c) return c < 0;
    return a.d[0] > b.d[0];
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(const char* what, int ops, double table, double base) {
    printf("%-34s %8d ops  table %10.3f us/op  baseline %10.3f us/op  ratio %7.1f\n", what, ops, table * 1e6 / ops,
           base * 1e6 / ops, base > 0 ? table / base : 0.0);
}

LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND || m == WM_NOTIFY) return 0;
    return DefWindowProcA(h, m, w, l);
}
}

int main() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    if (!WtRegisterClasses(inst)) return 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = inst;
    wc.lpszClassName = "WtBenchOwner";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "WtBenchOwner", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, inst, nullptr);
    HWND win = CreateWindowExA(0, "WinTbl", "Bench Twenty Columns", WS_CHILD, 0, 0, 780, 560, owner, (HMENU)1, inst, nullptr);
    tdWinTableRec* t = WtFromWindow(win);
    if (!t || WtGet(t, WT_COL_COUNT, 0, nullptr) != 20) {
        fprintf(stderr, "bench: table not created from its resource\n");
        return 1;
    }
    std::vector<BenchRow> source;
    source.reserve(kRows);
    for (int n = 0; n < kRows; ++n) source.push_back(MakeRow(n));
    printf("WinTbl benchmark: %d rows x 20 columns (%d bytes a row)\n", kRows, (int)sizeof(BenchRow));

    // Insert every row.
    double t0 = BenchNow();
    for (int n = 0; n < kRows; ++n) {
        int row = WtDo(t, WT_ROW_ADD, -1, &source[n]);
        WtSet(t, WT_ROW_STATE, row, 0, 0);
    }
    double tableInsert = BenchNow() - t0;
    std::vector<BenchRow> plain;
    t0 = BenchNow();
    for (int n = 0; n < kRows; ++n) plain.push_back(source[n]);
    double baseInsert = BenchNow() - t0;
    Report("insert rows", kRows, tableInsert, baseInsert);

    // Update 1,000 cells at random rows and integer columns.
    std::vector<int> rows(kUpdates), cols(kUpdates), values(kUpdates);
    for (int k = 0; k < kUpdates; ++k) {
        rows[k] = (int)(Next() % kRows);
        cols[k] = 1 + (int)(Next() % 5);
        values[k] = (int)(Next() % 10000);
    }
    std::vector<double> tu, bu;
    for (int rep = 0; rep < kRepeats; ++rep) {
        t0 = BenchNow();
        for (int k = 0; k < kUpdates; ++k) WtSetCellValue(t, 0, rows[k], cols[k], &values[k], 4);
        tu.push_back(BenchNow() - t0);
        t0 = BenchNow();
        for (int k = 0; k < kUpdates; ++k) plain[rows[k]].i[cols[k]] = values[k];
        bu.push_back(BenchNow() - t0);
    }
    Report("update cells", kUpdates, Median(tu), Median(bu));

    // Sort on three keys.
    int keys[3] = {0, 14, 6};
    WtSetSortKeys(t, 0, 3, keys);
    WtSet(t, WT_COL_SETFLAGS, 0, 0x40, 0);
    WtSet(t, WT_COL_SETFLAGS, 14, 0x40, 0);
    WtSet(t, WT_COL_SETFLAGS, 6, 0x80, 0);
    std::vector<double> ts, bs;
    for (int rep = 0; rep < kRepeats; ++rep) {
        // Start each pass from the insertion order so both sides sort the same input.
        tdWtPaneRec* p = WtGetPane(t, 0);
        for (int n = 0; n < kRows; ++n) p->natural[n] = n;
        t0 = BenchNow();
        WtSortPane(t, 0);
        ts.push_back(BenchNow() - t0);
        std::vector<BenchRow> copy = plain;
        t0 = BenchNow();
        std::stable_sort(copy.begin(), copy.end(), KeyLess);
        bs.push_back(BenchNow() - t0);
    }
    Report("sort on three keys (whole pane)", 1, Median(ts), Median(bs));

    // Apply a filter: column 1 at least 5000 and column 2 below 2000.
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    std::vector<double> tf, bf;
    int shown = 0, counted = 0;
    for (int rep = 0; rep < kRepeats; ++rep) {
        WtSetColumnFilter(t, 0, 1, nullptr, 0);
        WtSetColumnFilter(t, 0, 2, "<2000", 0);
        t0 = BenchNow();
        WtSetColumnFilter(t, 0, 1, ">=5000", 0);
        tf.push_back(BenchNow() - t0);
        shown = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr);
        t0 = BenchNow();
        counted = 0;
        std::vector<int> list;
        list.reserve(kRows);
        for (int n = 0; n < kRows; ++n)
            if (plain[n].i[1] >= 5000 && plain[n].i[2] < 2000) list.push_back(n);
        counted = (int)list.size();
        bf.push_back(BenchNow() - t0);
    }
    Report("apply a two-column filter", kRows, Median(tf), Median(bf));
    printf("filter shows %d rows (plain loop: %d)\n", shown, counted);
    DestroyWindow(owner);
    return shown == counted ? 0 : 2;
}
