// WinTblPrint: prints the displayed rows of a table as boxed cells under a header line, with a
// title and page numbers: pages run down the rows first, then across to the next band of
// columns, at most 10 pages per print.
#include "WinTblInt.h"

#include <commdlg.h>
#include <stdio.h>

#include <vector>

namespace {

BOOL WINAPI SystemPrintDlg(void* pd) { return PrintDlgA(static_cast<PRINTDLGA*>(pd)); }
const WtPrintCalls kSystem = {StartDocA, StartPage, EndPage, EndDoc, SystemPrintDlg};
WtPrintCalls g_calls = kSystem;
bool g_dialogOpen = false;

const int kMaxPages = 10;
const char kDefaultName[] = "WinTable Contents";

// A column of the page's header line.
struct PrintCol {
    int pane, col;   // pane and column record
    int x, width;    // logical units; a too-wide column is clipped to the page
};

// The band's columns from (pane, position) on, in display order and through the later panes;
// next is where the following band starts (pane count when every column fitted).
std::vector<PrintCol> BandColumns(tdWinTableRec* t, int pane, int pos, int pageWidth, int* nextPane, int* nextPos) {
    std::vector<PrintCol> cols;
    int x = 0;
    *nextPane = t->paneCount;
    *nextPos = 0;
    for (int i = pane; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = i == pane ? pos : 0; j < p->colCount; ++j) {
            int ci = p->cols[j].order;
            if (ci < 0 || ci >= p->colCount || (p->cols[ci].flags & WT_CF_HIDDEN)) continue;
            int w = (int)p->cols[ci].width;
            if (x + w > pageWidth - 25) {
                if (!cols.empty()) {
                    // This column ends the band and opens the next one.
                    *nextPane = i;
                    *nextPos = j;
                    return cols;
                }
                // A column wider than the page gets a band of its own, clipped.
                w = pageWidth - 25 - x;
                if (w < 1) w = 1;
                cols.push_back({i, ci, x, w});
                if (j + 1 < p->colCount) {
                    *nextPane = i;
                    *nextPos = j + 1;
                } else {
                    *nextPane = i + 1;
                    *nextPos = 0;
                }
                return cols;
            }
            cols.push_back({i, ci, x, w});
            x += w;
        }
    }
    return cols;
}

void Box(HDC dc, int l, int t, int r, int b, bool all) {
    if (all) {
        MoveToEx(dc, l, t, nullptr);
        LineTo(dc, r, t);
        MoveToEx(dc, l, t, nullptr);
        LineTo(dc, l, b);
    }
    MoveToEx(dc, r, t, nullptr);
    LineTo(dc, r, b);
    MoveToEx(dc, l, b, nullptr);
    LineTo(dc, r + 1, b);
}

void DrawCentered(HDC dc, const char* text, int l, int t, int r, int b) {
    RECT rc = {l, t, r, b};
    DrawTextA(dc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The page frame: the mapping, the title and the page number. Returns the page size in
// logical units through w and h.
void PageFrame(tdWinTableRec* t, HDC dc, const char* title, int page, bool fit, int devW, int devH, int* w, int* h,
               const TEXTMETRICA& tm) {
    int pw = devW / 5, ph = devH / 5;
    SetMapMode(dc, MM_ISOTROPIC);
    if (fit) {
        const int needW = t->contentWidth + 30, needH = (t->panes[0] ? t->displayed * t->rowHeight : 0) + t->headerHeight + 110;
        if (needW > pw - 25 || needH > ph) {
            // Scaled down, each way on its own, until the whole table fits.
            SetMapMode(dc, MM_ANISOTROPIC);
            if (needW > pw - 25) pw = needW + 25;
            if (needH > ph) ph = needH;
        }
    }
    SetWindowExtEx(dc, pw, ph, nullptr);
    SetViewportExtEx(dc, devW, devH, nullptr);
    *w = pw;
    *h = ph;
    DrawCentered(dc, title, 0, 0, pw, 50);
    char footer[32];
    snprintf(footer, sizeof footer, "Page %d", page);
    DrawCentered(dc, footer, 0, ph - 4 * tm.tmHeight, pw, ph);
}

}  // namespace

void WtSetPrintCalls(const WtPrintCalls* calls) { g_calls = calls ? *calls : kSystem; }

int WtPrintTable(tdWinTableRec* t, HDC dc, const tdWtPrintOptions* options) {
    if (!t) return -1;
    if (options && options->size != (int)sizeof(tdWtPrintOptions)) return -1;
    const char* doc = options && options->docName ? options->docName : kDefaultName;
    const char* title = options && options->title ? options->title : kDefaultName;
    const bool fit = options && options->fitToPage;
    HDC own = nullptr;
    if (!dc) {
        if (g_dialogOpen) return 0;
        PRINTDLGA pd = {};
        pd.lStructSize = sizeof pd;
        pd.hwndOwner = t->hwnd;
        pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
        pd.nFromPage = 1;
        pd.nToPage = kMaxPages;
        pd.nMinPage = 1;
        pd.nMaxPage = kMaxPages;
        pd.nCopies = 1;
        g_dialogOpen = true;
        BOOL ok = g_calls.printDlg(&pd);
        g_dialogOpen = false;
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
        if (!ok || !pd.hDC) return 0;
        dc = own = pd.hDC;
    }
    if (t->geometryChanged) WtLayoutColumns(t);
    const int devW = GetDeviceCaps(dc, HORZRES), devH = GetDeviceCaps(dc, VERTRES);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    DOCINFOA di = {};
    di.cbSize = sizeof di;
    di.lpszDocName = doc;
    g_calls.startDoc(dc, &di);
    int page = 1, bandPane = 0, bandPos = 0, firstRow = 0;
    char text[1025];
    while (page <= kMaxPages && bandPane < t->paneCount) {
        g_calls.startPage(dc);
        HGDIOBJ oldFont = SelectObject(dc, WtTableFont(t));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        int pw = 0, ph = 0;
        PageFrame(t, dc, title, page, fit, devW, devH, &pw, &ph, tm);
        ++page;
        int nextPane = t->paneCount, nextPos = 0;
        std::vector<PrintCol> cols = BandColumns(t, bandPane, bandPos, pw, &nextPane, &nextPos);
        const bool moreCols = nextPane < t->paneCount;
        const int top = 50, headerBottom = 50 + t->headerHeight;
        for (const PrintCol& c : cols) {
            const tdWtColumnRec& rec = t->panes[c.pane]->cols[c.col];
            Box(dc, c.x, top, c.x + c.width, headerBottom, true);
            DrawCentered(dc, t->headerMode == 2 ? rec.shortHeader : rec.header, c.x, top, c.x + c.width, headerBottom);
        }
        // The rows that fit this page.
        int y = headerBottom, last = firstRow;
        const int rh = t->rowHeight > 0 ? t->rowHeight : 16;
        while (last < t->displayed && y + rh < ph - 50) {
            MoveToEx(dc, 0, y, nullptr);
            LineTo(dc, 0, y + rh);
            y += rh;
            ++last;
        }
        const bool moreRows = last < t->displayed;
        y = headerBottom;
        for (int r = firstRow; r < last; ++r, y += rh) {
            for (const PrintCol& c : cols) {
                tdWtPaneRec* p = WtPane(t, c.pane);
                if (!p) {
                    WtReportError(t, "WtPrint", __LINE__, "Invalid pane!", c.pane);
                    break;
                }
                int count = 0;
                const int* map = WtDisplayMap(t, p, &count);
                text[0] = 0;
                if (map && r < count) {
                    tdWtCellPos cell = {c.pane, map[r], c.col};
                    if (WtGetCellText(t, &cell, text) != 0) text[0] = 0;
                }
                DrawCentered(dc, text, c.x, y, c.x + c.width, y + rh);
                Box(dc, c.x, y, c.x + c.width, y + rh, false);
            }
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldFont);
        g_calls.endPage(dc);
        if (moreRows) {
            firstRow = last;
        } else {
            firstRow = 0;
            bandPane = nextPane;
            bandPos = nextPos;
        }
        if (!moreRows && !moreCols) break;
    }
    g_calls.endDoc(dc);
    DeleteObject(pen);
    if (own) DeleteDC(own);
    return 0;
}
