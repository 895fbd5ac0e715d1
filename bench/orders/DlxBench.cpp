// LoadDlxFile of a 300-control layout onto a fresh view of the strategy dialog, and one
// DlxLayoutRegions of it, beside reading the same file's lines and moving the same windows to
// the same rectangles in a plain loop, in the same run: medians, 99th percentiles and ratios.
// Making the same fields in a plain loop is shown too: window creation is most of a load.
//
// Run: KD_BIN_DIR=<build>/bin wine build/bin/dlx_bench.exe     (or tools/bench dlx_bench)
#include "../BenchClock.h"
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "algostrategy_ids.h"
#include "orders/LayoutControls.h"
#include "orders/AlgoTypes.h"
#include "orders/Dlx.h"
#include "toolkit/EventLog.h"
#include "viewkit.h"
#include "vovo.h"

namespace {

const int kRounds = BenchScale(20, 1);
const int kRegions = 3;
const int kControlsPerRegion = 100;   // 300 controls: the view's OK and Cancel among them

struct Figures {
    double dMedian, dP99;
};

Figures Summarise(std::vector<double>& v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[(v.size() * 99) / 100]};
}

void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// Three regions stacked by their top lists, the last anchored at the bottom; controls of the
// classes that make windows, some sized by percentages of what named neighbours leave, with key
// lines. The first region's first two controls are the view's own OK and Cancel (class 15).
std::string Fixture()
{
    static const int kClasses[] = {0, 1, 3, 6, 8, 12, 1, 0};
    std::string s = "// 300 controls\nWINDOW\n\t<WIDTH><600>\n\t<HEIGHT><500>\n";
    char sz[512];
    int nId = 5000;
    for (int r = 0; r < kRegions; ++r) {
        static const char* const kRegionLines[kRegions] = {
            // number, id, name, caption, class, x, y, width, height, anchor, kind, shown,
            // percent width, percent height, left, top, width and height lists, text
            "REGION,1,900,RG0,Top,0,0,0,0,150,0,0,1,100,0,-,-,-,-,text\n",
            "REGION,2,901,RG1,Middle,0,0,0,0,0,0,0,1,100,100,-,RG0,-,RG0 RG2,text\n",
            "REGION,3,902,RG2,Bottom,0,0,0,0,150,3,0,1,100,0,-,-,-,-,text\n",
        };
        s += kRegionLines[r];
        for (int c = 0; c < kControlsPerRegion; ++c) {
            int nThis = (r == 0 && c < 2) ? (c == 0 ? IDOK : IDCANCEL) : nId++;
            int nClass = (r == 0 && c < 2) ? 15 : kClasses[c % 8];
            int nCol = c % 10, nRow = c / 10;
            bool bPercent = c % 5 == 4;
            snprintf(sz, sizeof sz, "    CONTROL,%d,C%d_%d,Label %d,%d,%d,%d,%d,12,0,1,%d,0,%s,-,%s,-,%d\n", nThis, r,
                     c, c, nClass, 4 + nCol * 58, 2 + nRow * 14, bPercent ? 0 : 54, bPercent ? 10 : 0,
                     nCol ? "C0_0" : "-", bPercent ? "C0_1+C0_2" : "-", c % 7);
            s += sz;
            if (c % 3 == 0) {
                snprintf(sz, sizeof sz, "\t<MISC><PREC 2 1.00 4><INIT><%d><SAVE><1><INDEX><1,2,3>\n\t<ACT><SHOW %d>\n",
                         c, nThis);
                s += sz;
            }
        }
    }
    return s;
}

int CountLines(const char* pszPath)
{
    FILE* f = fopen(pszPath, "r");
    if (!f)
        return -1;
    char sz[DLX_LINE_CHARS + 1];
    int n = 0;
    while (fgets(sz, sizeof sz, f))
        ++n;
    fclose(f);
    return n;
}

LRESULT CALLBACK ViewProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefViewProc(h, m, w, l); }

} // namespace

int main()
{
    SetEventLogBatch(true);
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    kdtest::InitLayoutControls(QuietKit);
    SetAlgoInstallPath(nullptr);
    CreateDirectoryA("downloads", nullptr);
    std::string text = Fixture();
    FILE* f = fopen("downloads\\BENCH.dlx", "wb");
    if (!f)
        return 1;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);

    std::vector<double> vLoad, vRead, vLayout, vMove, vCreate, vParse;
    int nWindows = 0, nLines = 0, nFailed = 0;
    for (int i = 0; i < kRounds; ++i) {
        HVIEW view = vwCreateView(hInst, IDD_ALGO_STRATEGY, nullptr, ViewProc, nullptr);
        if (!view)
            return 1;
        HWND hWnd = vwGetViewWindow(view);
        SetWindowPos(hWnd, nullptr, 0, 0, 640, 540, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        tdDlxItemRec* pList = nullptr;

        double t0 = BenchNow();
        nFailed += LoadDlxFile(hWnd, "downloads\\BENCH", &pList) != 1;
        vLoad.push_back(BenchNow() - t0);

        tdDlxItemRec* pRecords = nullptr;
        t0 = BenchNow();
        LoadDlxFile(nullptr, "downloads\\BENCH", &pRecords);
        vParse.push_back(BenchNow() - t0);
        DlxFreeRegions(&pRecords);

        t0 = BenchNow();
        nLines = CountLines("downloads\\BENCH.dlx");
        vRead.push_back(BenchNow() - t0);

        t0 = BenchNow();
        DlxLayoutRegions(600, 500, pList, view, hWnd, 7, 15);
        vLayout.push_back(BenchNow() - t0);

        // The same windows to the same rectangles, one call each.
        std::vector<std::pair<HWND, RECT>> placed;
        for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
            for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
                if (HWND h = GetDlgItem(hWnd, (int)c->nId)) {
                    RECT rc = {c->xCur, c->yCur, c->cxCur, c->cyCur};
                    placed.push_back({h, rc});
                }
        nWindows = (int)placed.size();
        t0 = BenchNow();
        for (const auto& p : placed)
            SetWindowPos(p.first, nullptr, p.second.left, p.second.top, p.second.right, p.second.bottom,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW);
        InvalidateRect(hWnd, nullptr, TRUE);
        vMove.push_back(BenchNow() - t0);

        // The same fields made on a fresh view in a plain loop (what the loader cannot avoid).
        HVIEW plain = vwCreateView(hInst, IDD_ALGO_STRATEGY, nullptr, ViewProc, nullptr);
        if (!plain)
            return 1;
        std::vector<tdDlxItemRec*> made;
        for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
            for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
                if (c->nClass != DLX_CLASS_EXISTING)
                    made.push_back(c);
        t0 = BenchNow();
        for (tdDlxItemRec* c : made)
            vwCreateField(plain, c->nClass == DLX_CLASS_EDIT ? "Edit" : c->nClass == DLX_CLASS_COMBO_LIST ? "ComboBox"
                                 : c->nClass == DLX_CLASS_STATIC ? "Static" : "Button",
                          (int)c->nId, c->szCaption, WS_CHILD | WS_VISIBLE, 0, c->x, c->y, c->cx, c->cy, 0, 0);
        vCreate.push_back(BenchNow() - t0);
        vwCloseView(plain);

        DlxFreeRegions(&pList);
        vwCloseView(view);
    }
    Figures l = Summarise(vLoad), r = Summarise(vRead), y = Summarise(vLayout), m = Summarise(vMove),
            k = Summarise(vCreate), q = Summarise(vParse);
    printf("LoadDlxFile (%d lines, %d control windows): median %.0f us, p99 %.0f us; reading its lines median "
           "%.0f us, p99 %.0f us; ratio median %.1f, p99 %.1f%s\n",
           nLines, nWindows, l.dMedian * 1e6, l.dP99 * 1e6, r.dMedian * 1e6, r.dP99 * 1e6,
           l.dMedian / (r.dMedian > 0 ? r.dMedian : 1e-9), l.dP99 / (r.dP99 > 0 ? r.dP99 : 1e-9),
           nFailed ? " (some loads failed)" : "");
    printf("  the records alone (no window) median %.0f us, p99 %.0f us; making the same fields in a plain loop "
           "median %.0f us, p99 %.0f us; LoadDlxFile / that median %.2f\n",
           q.dMedian * 1e6, q.dP99 * 1e6, k.dMedian * 1e6, k.dP99 * 1e6,
           l.dMedian / (k.dMedian > 0 ? k.dMedian : 1e-9));
    printf("DlxLayoutRegions (%d control windows): median %.0f us, p99 %.0f us; moving them in a plain loop median "
           "%.0f us, p99 %.0f us; ratio median %.1f, p99 %.1f\n",
           nWindows, y.dMedian * 1e6, y.dP99 * 1e6, m.dMedian * 1e6, m.dP99 * 1e6,
           y.dMedian / (m.dMedian > 0 ? m.dMedian : 1e-9), y.dP99 / (m.dP99 > 0 ? m.dP99 : 1e-9));
    return nFailed ? 1 : 0;
}
