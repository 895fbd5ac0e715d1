// How the texts of a table fit its columns: the header label and every row's cell text of each
// shown column, measured in the font the painter draws with and placed as the painter places
// them, against the column's width. A window or a test asks it to find columns that cut their
// texts; the report message lets a program outside (a test beside the running program) ask.
#include "WinTblInt.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

int TextWidth(HDC dc, const char* s) {
    SIZE sz = {};
    if (s && *s) GetTextExtentPoint32A(dc, s, (int)strlen(s), &sz);
    return sz.cx;
}

bool ColumnShown(tdWinTableRec* t, const tdWtColumnRec& c) {
    if (c.flags & WT_CF_HIDDEN) return false;
    if ((c.flags & WT_CF_PRIVATE) && !(t->style & WT_STYLE_SHOWPRIVATE)) return false;
    return true;
}

// The pixels a cell text needs inside its column: the painter starts a left-aligned text 3
// pixels in, centres a centred one, and ends a right-aligned one at the column's edge or at a
// button's left; a drop or spin button covers the cell's right 17 pixels. A right-aligned or
// centred text is given the same 3 pixels on its open side, so that two numbers side by side
// do not run into one another.
int CellNeed(const tdWtColumnRec& c, int textWidth) {
    const int button = (c.flags2 & 0x7) ? 17 : 0;
    switch (c.flags & WT_CF_ALIGN) {
    case 0: return textWidth + 3 + button;
    case 1: return textWidth + 6;
    default: return textWidth + 3 + button;
    }
}

// The painter's memory DC with the font it draws with.
struct MeasureDC {
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
    explicit MeasureDC(tdWinTableRec* t) {
        HDC win = GetDC(t->hwnd);
        dc = win ? CreateCompatibleDC(win) : nullptr;
        if (win) ReleaseDC(t->hwnd, win);
        if (dc) old = SelectObject(dc, WtTableFont(t));
    }
    ~MeasureDC() {
        if (!dc) return;
        if (old) SelectObject(dc, old);
        DeleteDC(dc);
    }
};

void MeasureColumn(tdWinTableRec* t, HDC dc, tdWtPaneRec* p, int pane, int col, tdWtTextFitRec* out) {
    const tdWtColumnRec& c = p->cols[col];
    memset(out, 0, sizeof *out);
    out->pane = pane;
    out->column = col;
    out->width = (int)c.width;
    out->shown = ColumnShown(t, c) ? 1 : 0;
    const char* head = t->headerMode == 1 ? c.header : t->headerMode == 2 ? c.shortHeader : "";
    WtCopyText(out->header, head, sizeof out->header);
    // The label runs from one pixel past the column's left line, its text 3 pixels into it; a
    // sort key's mark takes the label's right 14 pixels.
    if ((t->options & WT_OPT_LABELS) && c.type != WT_TYPE_CHECK && !c.headerBitmap && head[0]) {
        int room = 0;
        for (int k = 0; k < p->sortCount && k < 3; ++k)
            if (p->sortKeys[k] == col) room = 14;
        out->headerNeed = TextWidth(dc, head) + 4 + room;
    }
    if (!WtIsTextCell(c.type)) return;
    char text[1040];
    int count = 0;
    const int* map = WtDisplayMap(t, p, &count);
    for (int r = 0; r < count; ++r) {
        int row = map[r];
        if (row < 0 || row >= p->rowCount || WtIsBlankRow(p, row)) continue;
        if ((t->style & WT_STYLE_MARKNEW) && (WtState(p, row)->state & WT_RS_TITLE)) continue;
        text[0] = 0;
        WtFormatCell(t, text, WtCell(p, row, &c), &c, WtCellExtra(p, row, col));
        int need = CellNeed(c, TextWidth(dc, text));
        if (need > out->cellNeed) {
            out->cellNeed = need;
            WtCopyText(out->widest, text, sizeof out->widest);
        }
    }
}

}  // namespace

int WtMeasureTextFit(tdWinTableRec* t, int pane, int col, tdWtTextFitRec* out) {
    tdWtPaneRec* p = WtPane(t, pane);
    if (!p || !out || col < 0 || col >= p->colCount || !t->hwnd) return -1;
    MeasureDC m(t);
    if (!m.dc) return -1;
    MeasureColumn(t, m.dc, p, pane, col, out);
    return 0;
}

void WtGrowColumnsToTexts(tdWinTableRec* t, DWORD now) {
    // At most four passes a second: rows that change on every quote are measured in batches.
    if (!t || !t->fitColumns || !t->fitDirty || !t->hwnd || now - t->fitTime < 250) return;
    t->fitDirty = 0;
    t->fitTime = now;
    MeasureDC m(t);
    if (!m.dc) return;
    bool grown = false;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = 0; p && j < p->colCount; ++j) {
            tdWtTextFitRec f;
            MeasureColumn(t, m.dc, p, i, j, &f);
            int need = f.headerNeed > f.cellNeed ? f.headerNeed : f.cellNeed;
            if (!f.shown || need <= (int)p->cols[j].width) continue;
            p->cols[j].width = (uint32_t)need;
            grown = true;
        }
    }
    if (!grown) return;
    t->geometryChanged = 1;
    t->relayout = 1;
    t->repaintPending = 1;
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

int WtCountCutColumns(tdWinTableRec* t) {
    int cut = 0;
    for (int i = 0; t && i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = 0; p && j < p->colCount; ++j) {
            tdWtTextFitRec f;
            if (WtMeasureTextFit(t, i, j, &f) == 0 && f.shown && (f.headerNeed > f.width || f.cellNeed > f.width)) ++cut;
        }
    }
    return cut;
}

UINT WtFitReportMessage() {
    static const UINT msg = RegisterWindowMessageA("WinTblFitReport");
    return msg;
}

LRESULT WtSendFitReport(tdWinTableRec* t, HWND to) {
    if (!t || !IsWindow(to)) return -1;
    char line[256];
    snprintf(line, sizeof line, "table\t%s\t%d\n", t->name, t->ctrlId);
    std::string report = line;
    int cut = 0;
    for (int i = 0; i < t->paneCount; ++i) {
        tdWtPaneRec* p = t->panes[i];
        for (int j = 0; p && j < p->colCount; ++j) {
            int ci = p->cols[j].order;
            tdWtTextFitRec f;
            if (ci < 0 || ci >= p->colCount || WtMeasureTextFit(t, i, ci, &f) != 0 || !f.shown) continue;
            if (f.headerNeed > f.width || f.cellNeed > f.width) ++cut;
            snprintf(line, sizeof line, "column\t%d\t%s\t%d\t%d\t%d\t%s\n", i, f.header, f.width, f.headerNeed,
                     f.cellNeed, f.widest);
            report += line;
        }
    }
    COPYDATASTRUCT cds = {kWtFitReportData, (DWORD)report.size() + 1, const_cast<char*>(report.c_str())};
    SendMessageA(to, WM_COPYDATA, reinterpret_cast<WPARAM>(t->hwnd), reinterpret_cast<LPARAM>(&cds));
    return cut;
}
