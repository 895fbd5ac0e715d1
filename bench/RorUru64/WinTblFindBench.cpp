// Find benchmark: Find All over every row of a 20-column table of 1,000 and 10,000 rows, on a
// text column and on a number column, each beside a baseline formatting the same cells into one
// string in the same run. A search step that grows faster than the rows shows as a ratio that
// grows from the small table to the large one.
#include <windows.h>

#include "WinTblDialogs.h"
#include "BenchRow.h"
#include "BenchTable.h"

namespace {

const int kRepeats = 5;
uint32_t g_seed = 4242;

BenchRow MakeRow(int n) {
    BenchRow r = RandomBenchRow(&g_seed, n);
    r.i[1] = (int32_t)(n % 50);   // every 50th row holds each value
    return r;
}

void Report(const char* what, int rows, double table, double base) {
    printf("%-22s %6d rows  find all %9.3f us/row  baseline %9.3f us/row  ratio %6.1f\n", what, rows,
           table * 1e6 / rows, base * 1e6 / rows, base > 0 ? table / base : 0.0);
}

bool Run(HWND owner, int rows) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    tdWinTableRec* t = OpenBenchTable(owner, rows, MakeRow);
    if (!t) return false;
    HWND win = t->hwnd;
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL | WT_OPT_LABELS, 0);
    WtPaintTable(t, 1);
    // The search reads its text from the dialog's "Find what" field: a window holding one.
    HWND dlg = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, owner, nullptr, inst, nullptr);
    HWND what = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, dlg, (HMENU)(INT_PTR)WT_ID_FINDWHAT, inst, nullptr);
    struct Case { const char* what; int col; const char* text; } cases[] = {
        {"find all, text", 14, "S0"}, {"find all, number", 1, "7"}};
    bool ok = true;
    for (const Case& k : cases) {
        SetWindowTextA(what, k.text);
        std::vector<double> tf, bf;
        int found = 0;
        for (int rep = 0; rep < kRepeats; ++rep) {
            t->clickCell = {0, 0, k.col};
            t->clickDisp = {0, 0, k.col};
            t->findLast = {-1, -1, -1};
            tdWtCellPos at = {0, 0, k.col};
            WtMoveFocus(t, &at);
            double t0 = BenchNow();
            if (WtFindInColumn(t, dlg, 1) != 0) ok = false;
            tf.push_back(BenchNow() - t0);
            found = WtCountSelected(t);
            bf.push_back(FormatBaseline(t, rows, k.col, k.col, nullptr));
        }
        Report(k.what, rows, Median(tf), Median(bf));
        printf("%-22s %6d rows: %d rows found\n", k.what, rows, found);
        if (found < 1) ok = false;
    }
    DestroyWindow(dlg);
    DestroyWindow(win);
    return ok;
}

}  // namespace

int main() {
    char title[80];
    snprintf(title, sizeof title, "WinTbl find benchmark: 20 columns (%d bytes a row)", (int)sizeof(BenchRow));
    return RunAtTwoSizes("WtFindBenchOwner", title, Run);
}
