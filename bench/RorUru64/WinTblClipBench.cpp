// Table clipboard and filter-list benchmark: 20-column tables of 1,000 and 10,000 rows in real
// table windows. Each figure is the time per cell (or per row) beside a baseline formatting the
// same cells into one string in the same run, so a step that grows faster than the rows shows
// as a ratio that grows from the small table to the large one.
//   copy all rows         WtCopyToClipboard over every row and column
//   paste a column        WtPasteText of one line per row into an editable column
//   fill a filter list    opening the quick-filter combo of a column (6,999 rows: at 7,000
//                         displayed rows the list shows no values by design)
#include <windows.h>

#include "BenchRow.h"
#include "BenchTable.h"

namespace {

const int kRepeats = 5;
uint32_t g_seed = 777;

BenchRow MakeRow(int n) {
    BenchRow r = RandomBenchRow(&g_seed, n);
    g_seed = g_seed * 1103515245u + 12345u;
    r.i[0] = 1 + (int32_t)(g_seed % 300);   // 300 distinct values for the filter list
    return r;
}

void Report(const char* what, int rows, int ops, double table, double base) {
    printf("%-22s %6d rows %8d ops  table %9.3f us/op  baseline %9.3f us/op  ratio %6.1f\n", what, rows, ops,
           table * 1e6 / ops, base * 1e6 / ops, base > 0 ? table / base : 0.0);
}

bool Run(HWND owner, int rows) {
    tdWinTableRec* t = OpenBenchTable(owner, rows, MakeRow);
    if (!t) return false;
    HWND win = t->hwnd;
    WtPaintTable(t, 1);
    const int cells = rows * 20;

    // Copy every row.
    std::vector<double> tc, bc;
    for (int rep = 0; rep < kRepeats; ++rep) {
        double t0 = BenchNow();
        if (WtCopyToClipboard(t, 0, 0) != 0) return false;
        tc.push_back(BenchNow() - t0);
        bc.push_back(FormatBaseline(t, rows, 0, 19, nullptr));
    }
    Report("copy all", rows, cells, Median(tc), Median(bc));

    // Paste one line per row into column 1.
    tdWtPaneRec* p = WtGetPane(t, 0);
    p->cols[1].flags |= 0x200;
    std::string lines;
    for (int n = 0; n < rows; ++n) lines += std::to_string(n) + "\r\n";
    std::vector<double> tp, bp;
    for (int rep = 0; rep < kRepeats; ++rep) {
        tdWtCellPos at = {0, 0, 1};
        WtMoveFocus(t, &at);
        double t0 = BenchNow();
        if (WtPasteText(t, lines.c_str(), -1) != 0) return false;
        tp.push_back(BenchNow() - t0);
        bp.push_back(FormatBaseline(t, rows, 1, 1, nullptr));
    }
    Report("paste a column", rows, rows, Median(tp), Median(bp));
    DestroyWindow(win);

    // Fill a filter list: below the 7,000-row limit.
    const int listRows = rows >= 7000 ? 6999 : rows;
    t = OpenBenchTable(owner, listRows, MakeRow);
    if (!t) return false;
    win = t->hwnd;
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER | WT_OPT_LABELS, 0);
    WtPaintTable(t, 1);
    std::vector<double> tl, bl;
    int items = 0;
    for (int rep = 0; rep < kRepeats; ++rep) {
        t->qfRow = 1;
        tdWtCellPos at = {0, -1, 0};
        WtMoveFocus(t, &at);
        double t0 = BenchNow();
        if (WtEditCommand(t, 1) != 0) return false;
        tl.push_back(BenchNow() - t0);
        items = (int)SendMessageA(t->editWnd, CB_GETCOUNT, 0, 0);
        WtEditCommand(t, 3);
        bl.push_back(FormatBaseline(t, listRows, 0, 0, nullptr));
    }
    Report("fill a filter list", listRows, listRows, Median(tl), Median(bl));
    printf("%-22s %6d rows: %d items\n", "filter list", listRows, items);
    DestroyWindow(win);
    return items > 1;
}

}  // namespace

int main() {
    char title[100];
    snprintf(title, sizeof title, "WinTbl clipboard and filter-list benchmark: 20 columns (%d bytes a row)", (int)sizeof(BenchRow));
    return RunAtTwoSizes("WtClipBenchOwner", title, Run);
}
