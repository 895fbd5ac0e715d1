// Painting read back from the table window: colours, tints, grid lines, the header height, the
// pictures, incremental painting, idle ticks and the one-time notifications.
#include <string>
#include <vector>

#include "TableFixture.h"
#include "support/WinTest.h"

namespace {

#pragma pack(push, 1)
struct PaintRow {
    int32_t qty;
    char side[16];
    int32_t range;
    uint32_t ticks;
    WtMiniChartCell chart;
    double amount;
};
#pragma pack(pop)
static_assert(sizeof(PaintRow) == 44, "matches paint.tblcfg");

enum { P_QTY = 0, P_SIDE, P_RANGE, P_TICKS, P_CHART, P_AMOUNT };
// Column x positions in "Test Paint" (no label area).
const int kX[] = {0, 60, 140, 240, 300, 360, 440};

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
const COLORREF kGrid = 0x408840;

// The window's pixels as they are now: nothing is repainted first.
kdtest::Pixels Grab(HWND hwnd) {
    GdiFlush();
    kdtest::Pixels p;
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC dc = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(dc);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = rc.right;
    bi.bmiHeader.biHeight = -rc.bottom;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
    GdiFlush();
    p.width = rc.right;
    p.height = rc.bottom;
    p.px.resize((size_t)rc.right * rc.bottom);
    const uint8_t* b = static_cast<const uint8_t*>(bits);
    for (size_t i = 0; i < p.px.size(); ++i) p.px[i] = RGB(b[4 * i + 2], b[4 * i + 1], b[4 * i]);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(hwnd, dc);
    return p;
}

int g_points = 0;
struct Series {
    int maxY, minY, count, firstShown;
    int points[8][2];
} g_series;
const WtMiniChartData* SeriesOf(int) {
    g_series.count = g_points;
    return reinterpret_cast<const WtMiniChartData*>(&g_series);
}

std::vector<std::string> g_trace;
void TraceHook(const char* line) { g_trace.push_back(line); }

}  // namespace

class PaintTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        ShowWindow(owner.hwnd, SW_SHOWNOACTIVATE);
        kdtest::PumpPending();
    }
    tdWinTableRec* Make(const char* name, uint32_t options) {
        tdWinTableRec* t = Create(name);
        WtSetRowHeight(t, 16);
        WtSet(t, WT_COLOR_DEFAULT, 2, kBlack, (int)kWhite);
        WtSet(t, WT_TBL_OPTIONS, 0, options, 0);
        return t;
    }
    static int AddPaintRow(tdWinTableRec* t, int qty, const char* side = "") {
        PaintRow r = {};
        r.qty = qty;
        strncpy(r.side, side, sizeof r.side - 1);
        return AddData(t, &r);
    }
    // A full paint that a person can look at (KD_SHOT_DIR), then the pixels.
    static kdtest::Pixels Painted(tdWinTableRec* t, const char* shot) {
        kdtest::PumpPending();
        WtPaintTable(t, 1);
        kdtest::ShotIfAsked(t->hwnd, shot);
        return Grab(t->hwnd);
    }
    static int RowTop(tdWinTableRec* t, int pos) { return t->headerHeight + pos * t->rowHeight; }
};

TEST_F(PaintTest, HeaderHeightIs33WithLabelsAndQuickFilters) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    ASSERT_EQ(16, t->rowHeight);
    WtPaintTable(t, 1);
    EXPECT_EQ(33, t->headerHeight);
    WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_LABELS, 0);
    WtPaintTable(t, 1);
    EXPECT_EQ(17, t->headerHeight);
}

TEST_F(PaintTest, CellsTakeTheirColourIndexAndTheRowsBackground) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    WtSetColorIndexColors(t, 5, kBlack, RGB(0, 0, 200));
    for (int i = 0; i < 3; ++i) AddPaintRow(t, i + 1);
    WtSetCellColor(t, 0, 1, 2002, 5);   // row 1's Side cell
    WtSet(t, WT_ROW_COLOR, 2, 5, 0);    // row 2 as a whole
    kdtest::Pixels px = Painted(t, "table_colours");
    int mid = 8;
    EXPECT_EQ(kWhite, px.At(kX[1] + 70, RowTop(t, 0) + mid));
    EXPECT_EQ(RGB(0, 0, 200), px.At(kX[1] + 70, RowTop(t, 1) + mid));
    EXPECT_EQ(kWhite, px.At(kX[5] + 5, RowTop(t, 1) + mid));
    EXPECT_EQ(RGB(0, 0, 200), px.At(kX[5] + 5, RowTop(t, 2) + mid));
    // Below the last row: the default background down to the bottom.
    EXPECT_EQ(kWhite, px.At(kX[1] + 10, RowTop(t, 3) + 20));
}

TEST_F(PaintTest, TintedHighlightLightensWhiteAndBlack) {
    struct Case { COLORREF back, tinted; };
    for (Case k : {Case{kWhite, RGB(233, 231, 239)}, Case{kBlack, RGB(92, 92, 92)}}) {
        tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | WT_OPT_HIGHLIGHT);
        WtSet(t, WT_COLOR_DEFAULT, 2, RGB(128, 128, 128), (int)k.back);
        WtSetStyle(t, 0x4000);
        AddPaintRow(t, 1);
        AddPaintRow(t, 2);
        t->focus = {0, 0, 0};
        kdtest::Pixels px = Painted(t, "table_tint");
        EXPECT_EQ(k.tinted, px.At(kX[1] + 40, RowTop(t, 0) + 8)) << std::hex << k.back;
        EXPECT_EQ(k.back, px.At(kX[1] + 40, RowTop(t, 1) + 8));
        Destroy(t);
    }
}

TEST_F(PaintTest, GridLinesOnlyWhereTheOptionsAskForThem) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | 0x40 | 0x80);
    AddPaintRow(t, 1);
    AddPaintRow(t, 2);
    kdtest::Pixels px = Painted(t, "table_grid");
    int y = RowTop(t, 0);
    EXPECT_EQ(kGrid, px.At(kX[1] + 30, y + 16));       // top of row 1
    EXPECT_EQ(kGrid, px.At(kX[1], y + 8));             // left of the Side cell
    EXPECT_EQ(kGrid, px.At(kX[5] + 40, RowTop(t, 1) + 16));   // bottom - 1 of the last row
    EXPECT_EQ(kGrid, px.At(kX[6] + 1, y + 8));         // right of the last column
    WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_LABELS, 0);
    px = Painted(t, "table_nogrid");
    EXPECT_EQ(kWhite, px.At(kX[1] + 30, y + 16));
    EXPECT_EQ(kWhite, px.At(kX[1], y + 8));
}

TEST_F(PaintTest, RowBackgroundFromTheSixteenthColumnNeedsSixteenColumns) {
    for (int columns : {16, 15}) {
        tdWinTableRec* t = Make(columns == 16 ? "Test Sixteen" : "Test Fifteen", 0x20);
        int32_t row[16] = {};
        row[columns - 1] = 0x00FF00;
        AddData(t, row);
        kdtest::Pixels px = Painted(t, "table_rowcolour");
        EXPECT_EQ(columns == 16 ? RGB(0, 255, 0) : kWhite, px.At(10, RowTop(t, 0) + 8)) << columns;
        Destroy(t);
    }
}

TEST_F(PaintTest, PicturesRangeMapTickMapAndMiniChart) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    PaintRow r = {};
    r.range = 50;
    r.ticks = 14;   // from the right: red, green, then black
    r.chart = {SeriesOf, 0};
    g_points = 0;
    AddData(t, &r);
    r.range = 0;
    r.ticks = 0;
    AddData(t, &r);
    kdtest::Pixels px = Painted(t, "table_pictures");
    int y = RowTop(t, 0) + 8;
    EXPECT_EQ(kWhite, px.At(kX[2] + 50, y));   // the marker of a 50 % map
    COLORREF leftSide = px.At(kX[2] + 10, y), rightSide = px.At(kX[2] + 90, y);
    EXPECT_GT(GetGValue(leftSide), GetRValue(leftSide));
    EXPECT_GT(GetRValue(rightSide), GetGValue(rightSide));
    EXPECT_EQ(RGB(255, 0, 0), px.At(kX[2] + 50, RowTop(t, 1) + 8));   // 0 %: all red
    EXPECT_EQ(RGB(255, 0, 0), px.At(kX[4] - 3, y));
    EXPECT_EQ(RGB(0, 255, 0), px.At(kX[4] - 9, y));
    EXPECT_EQ(kBlack, px.At(kX[4] - 15, y));
}

TEST_F(PaintTest, RangeMapSplitsWhereThePercentageSays) {
    tdWinTableRec* t = Make("Test Paint", 0);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT cell = {0, 0, 100, 16};
    WtDrawRangeMap(t, dc, &cell, 50, 0);
    for (int x : {49, 50, 51}) EXPECT_EQ(kWhite, GetPixel(dc, x, 8)) << x;
    EXPECT_NE(kWhite, GetPixel(dc, 47, 8));
    EXPECT_NE(kWhite, GetPixel(dc, 53, 8));
    RECT small = {0, 0, 40, 16};
    WtDrawRangeMap(t, dc, &small, 1, 0);   // 40 x 1 / 100 = 0, raised to 1
    for (int x : {0, 1, 2}) EXPECT_EQ(kWhite, GetPixel(dc, x, 8)) << x;
    EXPECT_NE(kWhite, GetPixel(dc, 4, 8));
    WtDrawRangeMap(t, dc, &small, 100, 0);
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(dc, 20, 8));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST_F(PaintTest, MiniChartWithoutDataSaysSo) {
    tdWinTableRec* t = Make("Test Paint", 0);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 60, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT cell = {0, 0, 60, 16};
    WtMiniChartCell chart = {SeriesOf, 0};
    char text[16];
    // Before the first layout there is no row bitmap.
    ASSERT_EQ(nullptr, t->memBitmap);
    EXPECT_EQ(1, WtDrawMiniChart(t, dc, &cell, &chart, 0, text));
    EXPECT_STREQ("N/A", text);
    WtPaintTable(t, 1);
    ASSERT_NE(nullptr, t->memBitmap);
    WtMiniChartCell none = {nullptr, 0};
    EXPECT_EQ(1, WtDrawMiniChart(t, dc, &cell, &none, 0, text));
    EXPECT_STREQ("N/A", text);
    g_series = {10, 0, 0, 0, {{1, 2}, {2, 5}, {3, 8}}};
    g_points = 0;
    EXPECT_EQ(1, WtDrawMiniChart(t, dc, &cell, &chart, 0, text));
    EXPECT_STREQ("No Data", text);
    // Bad data from the owner: a skip past the points, a range that divides by zero.
    g_points = 3;
    g_series.firstShown = 9;
    EXPECT_EQ(1, WtDrawMiniChart(t, dc, &cell, &chart, 0, text));
    EXPECT_STREQ("No Data", text);
    g_series.firstShown = 0;
    g_series.maxY = -2;
    g_series.minY = 0;   // (max + 1) - (min - 1) = 0
    EXPECT_EQ(1, WtDrawMiniChart(t, dc, &cell, &chart, 0, text));
    EXPECT_STREQ("No Data", text);
    g_series.maxY = 10;
    EXPECT_EQ(0, WtDrawMiniChart(t, dc, &cell, &chart, 0, text));
    EXPECT_STREQ("", text);
    int green = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 16; ++y) green += GetPixel(dc, x, y) == RGB(0, 255, 0);
    EXPECT_GT(green, 10);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST_F(PaintTest, AnIdleTickTouchesNoPixelAndAChangeRepaintsOnlyItsCell) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | WT_OPT_STATUS | WT_OPT_SUMMARY);
    for (int i = 0; i < 4; ++i) AddPaintRow(t, i + 1, "buy");
    tdWtSummaryRec item = {};
    item.column = P_QTY;
    item.width = 60;
    WtSetSummaryItems(t, 1, &item);   // refreshed every 250 ms; unchanged sums draw nothing
    kdtest::PumpPending();
    WtPaintTable(t, 1);
    kdtest::PumpFor(100);
    const COLORREF mark = RGB(255, 0, 255);
    HDC dc = GetDC(t->hwnd);
    const int y0 = RowTop(t, 0) + 8, y1 = RowTop(t, 1) + 8;
    SetPixel(dc, kX[1] + 70, y0, mark);   // row 0, Side
    SetPixel(dc, kX[0] + 5, y0, mark);    // row 0, Qty
    SetPixel(dc, kX[0] + 5, y1, mark);    // row 1, Qty
    ReleaseDC(t->hwnd, dc);
    kdtest::PumpFor(300);   // some hundred ticks with nothing to do
    kdtest::Pixels px = Grab(t->hwnd);
    EXPECT_EQ(mark, px.At(kX[1] + 70, y0));
    EXPECT_EQ(mark, px.At(kX[0] + 5, y0));
    EXPECT_EQ(mark, px.At(kX[0] + 5, y1));
    int v = 99;
    WtSetCellValue(t, 0, 0, P_QTY, &v, 4);
    kdtest::PumpFor(100);
    px = Grab(t->hwnd);
    EXPECT_EQ(kWhite, px.At(kX[0] + 5, y0));     // the changed cell was drawn again
    EXPECT_EQ(mark, px.At(kX[1] + 70, y0));      // its neighbour was not
    EXPECT_EQ(mark, px.At(kX[0] + 5, y1));       // nor the row below
    char text[64];
    tdWtCellPos pos = {0, 0, P_QTY};
    WtGetCellText(t, &pos, text);
    EXPECT_STREQ("99", text);
}

TEST_F(PaintTest, ASelectionNamingAMissingPanePaintsWithoutTheBlock) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | 0x1000);
    AddPaintRow(t, 1);
    t->selStart = {5, 0, 0};
    t->selEnd = {5, 0, 1};
    g_trace.clear();
    WtSetTrace(1, TraceHook);
    kdtest::Pixels px = Painted(t, "table_badselection");
    WtSetTrace(0, nullptr);
    bool reported = false;
    for (auto& line : g_trace) reported |= line.find("Invalid Selection Cell!") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(kWhite, px.At(kX[1] + 70, RowTop(t, 0) + 8));   // the row was still painted
}

TEST_F(PaintTest, HiddenScrollBarIsReportedOnceAndShownWhenContentGrows) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    AddPaintRow(t, 1);
    owner.clear();
    for (int i = 0; i < 3; ++i) WtPaintTable(t, 1);
    EXPECT_EQ(1, owner.count(WTN_HSCROLLHIDDEN));
    EXPECT_EQ(0, owner.count(WTN_HSCROLLSHOWN));
    EXPECT_FALSE(IsWindowVisible(t->hScroll));
    tdWinTableRec* w = Make("Test Wide", WT_OPT_LABELS);
    AddData(w, std::vector<int32_t>(12, 1).data());
    owner.clear();
    WtPaintTable(w, 1);
    WtPaintTable(w, 1);
    EXPECT_EQ(0, owner.count(WTN_HSCROLLHIDDEN));
    EXPECT_TRUE(IsWindowVisible(w->hScroll));
    EXPECT_EQ(300 - 16, w->dataRect.bottom);
    // The fitting table grows past its window: the bar comes back, once.
    t->panes[0]->cols[P_AMOUNT].width = 400;
    t->geometryChanged = 1;
    owner.clear();
    WtPaintTable(t, 1);
    WtPaintTable(t, 1);
    EXPECT_EQ(1, owner.count(WTN_HSCROLLSHOWN));
}

TEST_F(PaintTest, LastRowIsTwoPixelsTallerAndTheRestIsBackground) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | 0x40);
    AddPaintRow(t, 1);
    AddPaintRow(t, 2);
    WtPaintTable(t, 1);
    EXPECT_EQ(RowTop(t, 2) + 2, t->panes[0]->bottom);
    kdtest::Pixels px = Grab(t->hwnd);
    EXPECT_EQ(kGrid, px.At(kX[1] + 10, RowTop(t, 1) + 16));   // bottom - 2 of the last row
    EXPECT_EQ(kWhite, px.At(kX[1] + 10, RowTop(t, 2) + 5));
}

namespace {
std::vector<std::vector<int>> g_paints;
int CALLBACK PaintCallback(HWND, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY && HIWORD(wp) == WTN_PAINT) {
        const int* words = reinterpret_cast<const int*>(reinterpret_cast<const uint8_t*>(lp) + sizeof(tdWtNotifyRec));
        g_paints.push_back({words[0], words[1], words[2], words[3]});
    }
    return 0;
}
}

TEST_F(PaintTest, EveryPassThatRunsTellsTheCallbackFirst) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    for (int i = 0; i < 3; ++i) AddPaintRow(t, i + 1);
    WtSet(t, WT_TBL_USERPTR, 0, (INT_PTR)0x5150, 0);
    t->callback = PaintCallback;
    g_paints.clear();
    WtPaintTable(t, 1);
    WtPaintTable(t, 0);   // nothing marked: skipped, nothing sent
    int v = 7;
    WtSetCellValue(t, 0, 1, P_QTY, &v, 4);
    WtPaintTable(t, 0);
    t->callback = nullptr;
    ASSERT_EQ(2u, g_paints.size());
    EXPECT_EQ(1, g_paints[0][0]);
    EXPECT_EQ(0, g_paints[1][0]);
    EXPECT_EQ(t->rowsPerPage, g_paints[1][2]);
    EXPECT_EQ(0x5150, g_paints[1][3]);
}

TEST_F(PaintTest, CheckBoxMarksByValueAndEditability) {
    tdWinTableRec* t = Make("Test All Types", 0);
    AllTypesRow r = Row(1);
    r.pick = 2;
    int row = AddData(t, &r);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 20, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT cell = {0, 0, 20, 16};
    WtDrawCheckBox(t, dc, &cell, 0, row, COL_PICK, kWhite);   // editable, centred
    EXPECT_EQ(kBlack, GetPixel(dc, 10, 8));
    EXPECT_EQ(kWhite, GetPixel(dc, 6, 4));      // the box's white inside, outside the mark
    r.pick = 1;
    WtDo(t, WT_ROW_WRITE, row, &r);
    t->panes[0]->cols[COL_PICK].flags &= ~(uint32_t)WT_CF_EDIT;
    WtDrawCheckBox(t, dc, &cell, 0, row, COL_PICK, kWhite);
    EXPECT_EQ(RGB(128, 128, 128), GetPixel(dc, 10, 8));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST_F(PaintTest, LastColumnFillsTheWidthOnceAndStaysSo) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    WtSetStyle(t, WT_STYLE_FITLAST);
    AddPaintRow(t, 1);
    WtPaintTable(t, 1);
    WtPaintTable(t, 1);
    tdWtColumnRec& last = t->panes[0]->cols[P_AMOUNT];
    EXPECT_EQ(t->dataRect.right - 3, last.right);
    EXPECT_EQ(0, t->relayout);
    EXPECT_EQ(0, t->geometryChanged);
    int width = (int)last.width;
    WtPaintTable(t, 1);
    EXPECT_EQ(width, (int)last.width);
    EXPECT_EQ(0, t->relayout);
}

// ---- Corner box, tree label area, label header, sort marks and quick-filter cells ----
namespace {
const COLORREF kFace = RGB(212, 208, 200), kCornerBlue = RGB(0, 0, 160);
const COLORREF kTreeInk = RGB(0, 0, 96), kTreeHead = RGB(236, 236, 236), kGrey = RGB(128, 128, 128);

HBITMAP SolidBitmap(int w, int h, COLORREF c) {
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT rc = {0, 0, w, h};
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &rc, b);
    DeleteObject(b);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bmp;
}
}  // namespace

TEST_F(PaintTest, CornerBoxShowsTheBitmapOfTheFreezeState) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    for (int i = 0; i < 30; ++i) AddPaintRow(t, i);   // taller than the window: a vertical bar
    struct Case { uint8_t freezeCorner; bool frozen; COLORREF middle, ring; };
    const Case cases[] = {
        {0, false, kFace, kFace},              // 107: the plain box
        {1, false, kFace, kCornerBlue},        // 105: an open square
        {1, true, kCornerBlue, kCornerBlue},   // 106: a filled square
    };
    for (const Case& c : cases) {
        t->freezeCorner = c.freezeCorner;
        if (c.frozen) t->stateFlags |= 0x4;
        else t->stateFlags &= ~0x4u;
        kdtest::Pixels px = Painted(t, "table_corner");
        ASSERT_TRUE(t->stateFlags & 0x2);
        const int x = px.width - 16, y = px.height - 16;
        EXPECT_EQ(RGB(255, 255, 255), px.At(x, y));       // the bevel's light edge
        EXPECT_EQ(c.middle, px.At(x + 8, y + 8));
        EXPECT_EQ(c.ring, px.At(x + 4, y + 8));
    }
}

TEST_F(PaintTest, TreeLabelAreaDrawsHeaderLevelsLinesBoxesAndLabels) {
    tdWinTableRec* t = Make("Test Tree", WT_OPT_LABELS);
    ASSERT_EQ(150, t->labelWidth);
    TreeRow r = {};
    int a = WtAddTreeRow(t, -1, &r);
    int a1 = WtAddTreeRow(t, a, &r);
    WtAddTreeRow(t, a, &r);
    int b = WtAddTreeRow(t, -1, &r);
    WtAddTreeRow(t, b, &r);
    ASSERT_GE(a1, 0);
    WtSetRowLabel(t, a, "Alpha");
    WtSet(t, WT_GRP_COLLAPSED, b, 1, 0);
    kdtest::Pixels px = Painted(t, "table_tree");
    ASSERT_EQ(4, t->displayed);   // a, its two children, b (collapsed)
    const int H = t->headerHeight;
    // The header: level cells from the tree header bitmap, "1" in the first cell.
    EXPECT_EQ(kTreeHead, px.At(3, 3));
    EXPECT_EQ(kTreeInk, px.At(10, 8));
    EXPECT_NE(kTreeHead, px.At(21, 3));   // the line between the level cells
    // Row 0 (a, expanded): a box with a minus around (33, middle).
    const int cx = 1 * t->treeIndent + t->treeOffset;
    const int y0 = H + 8;
    EXPECT_EQ(kBlack, px.At(cx, y0));           // the horizontal stroke
    EXPECT_EQ(kWhite, px.At(cx, y0 - 2));       // no vertical stroke: expanded
    EXPECT_EQ(kGrey, px.At(cx - 4, y0));        // the box's frame
    EXPECT_EQ(kGrey, px.At(cx, y0 + 6));        // the line down to the children
    // Row 1 (a's first child): the branch from a's column to the child's place, the line of a's
    // column going on to the second child.
    const int y1 = H + 16 + 8;
    EXPECT_EQ(kGrey, px.At(cx + 8, y1));
    EXPECT_EQ(kGrey, px.At(cx, y1 - 6));
    EXPECT_EQ(kGrey, px.At(cx, y1 + 6));
    // Row 3 (b, collapsed): a plus.
    const int y3 = H + 3 * 16 + 8;
    EXPECT_EQ(kBlack, px.At(cx, y3 - 2));
    EXPECT_EQ(kBlack, px.At(cx, y3));
    // a's label, right of its box.
    EXPECT_GT(px.Count(kBlack, cx + 7, H, cx + 60, H + 16), 5);
    EXPECT_EQ(0, px.Count(kBlack, cx + 7, H + 16, cx + 60, H + 32));   // a child without a label
}

TEST_F(PaintTest, RowLabelHeaderShowsItsBitmapOnItsBackground) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    HBITMAP label = SolidBitmap(20, 10, RGB(0, 200, 0));
    HBITMAP head = SolidBitmap(12, 9, RGB(0, 0, 200));
    WtSetStyle(t, WT_STYLE_LABELBMP);
    WtSetLabelBitmap(t, label, nullptr, 20, 10);
    WtSetLabelHeaderBitmap(t, head, 12, 9, 4);   // on red
    AddPaintRow(t, 1);
    kdtest::Pixels px = Painted(t, "table_labelheader");
    ASSERT_GE(t->labelWidth, 20);
    const int H = t->headerHeight;
    EXPECT_EQ(RGB(255, 0, 0), px.At(t->labelWidth - 3, 1));
    EXPECT_EQ(RGB(0, 0, 200), px.At(5, (H - 9) / 2 + 4));
    EXPECT_EQ(RGB(0, 200, 0), px.At(5, H + 8));   // the row's own label bitmap
    DeleteObject(label);
    DeleteObject(head);
}

TEST_F(PaintTest, SortMarksPointByDirectionWithTicksForLaterKeys) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    AddPaintRow(t, 1);
    int keys[2] = {P_QTY, P_SIDE};
    ASSERT_EQ(0, WtSetSortKeys(t, 0, 2, keys));
    t->panes[0]->cols[P_QTY].flags |= WT_CF_DESC;
    t->panes[0]->cols[P_SIDE].flags &= ~(uint32_t)WT_CF_DESC;
    kdtest::Pixels px = Painted(t, "table_sortmarks");
    const int n = t->avgCharWidth / 2 + 2, cy = t->rowHeight / 2;
    const COLORREF red = RGB(255, 0, 0);
    // Qty, first key, descending: the point below the centre, no ticks.
    int x0 = kX[1] - n - 4;
    EXPECT_EQ(red, px.At(x0, cy));
    EXPECT_EQ(red, px.At(x0, cy + n));
    EXPECT_NE(red, px.At(x0, cy - 3));
    EXPECT_NE(red, px.At(x0 - 2, cy - 3));
    // Side, second key, ascending: the point above, two ticks below.
    x0 = kX[2] - n - 4;
    EXPECT_EQ(red, px.At(x0, cy - n));
    EXPECT_NE(red, px.At(x0, cy + 3));
    EXPECT_EQ(red, px.At(x0 - 2, cy + 3));
    EXPECT_EQ(red, px.At(x0 + 2, cy + 3));
    // The running sort draws the marks in blue.
    WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_LABELS | WT_OPT_RUNSORT, 0);
    px = Painted(t, "table_sortmarks_running");
    EXPECT_EQ(RGB(0, 0, 255), px.At(kX[1] - n - 4, cy));
}

TEST_F(PaintTest, QuickFilterCellShowsItsTextAndTheFocusFrame) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    AddPaintRow(t, 1, "buy");
    ASSERT_EQ(0, WtSetColumnFilter(t, 0, P_SIDE, "buy", 0));
    kdtest::Pixels px = Painted(t, "table_quickfilter");
    const int H = t->headerHeight, top = H / 2;
    EXPECT_EQ(kWhite, px.At(kX[2] - 10, top + 8));                 // the box's inside
    EXPECT_GT(px.Count(kBlack, kX[1] + 2, top + 1, kX[1] + 40, H - 2), 5);   // "buy"
    EXPECT_EQ(0, px.Count(kBlack, kX[0] + 2, top + 1, kX[1] - 2, H - 2));   // Qty has no filter
    // The focus cell of the filter row: a double frame in the focus pen's colour.
    t->qfRow = 1;
    t->focus = {0, -1, P_SIDE};
    px = Painted(t, "table_quickfilter_focus");
    const COLORREF focus = t->pairs[WT_COLOR_FOCUSRECT - 0x601][0];
    EXPECT_EQ(focus, px.At(kX[2] - 10, top + 1));
    EXPECT_EQ(focus, px.At(kX[2] - 10, top + 2));
    EXPECT_EQ(kWhite, px.At(kX[2] - 10, top + 8));
}

TEST_F(PaintTest, WheelScrollsOneLinePerNotch) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    for (int i = 0; i < 60; ++i) AddPaintRow(t, i);
    WtPaintTable(t, 1);
    struct Case { int delta, offset; };
    const Case cases[] = {{-240, 32}, {120, 16}, {-1, 32}, {0, 32}, {360, 0}};
    for (const Case& c : cases) {
        SendMessageA(t->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)c.delta), 0);
        WtPaintTable(t, 1);   // the scroll moves the offset; the paint's layout keeps it in range
        EXPECT_EQ(c.offset, t->vOffset) << "delta " << c.delta;
    }
}

TEST_F(PaintTest, ScrollingClosesTheEditorKeepingOnlyAQuickFilterText) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    for (int i = 0; i < 30; ++i) AddPaintRow(t, i, "sell");
    t->panes[0]->cols[P_QTY].flags |= WT_CF_EDIT;
    WtPaintTable(t, 1);
    // A cell edit is dropped: the editor hides, the cell keeps its value.
    tdWtCellPos at = {0, 2, P_QTY};
    WtMoveFocus(t, &at);
    ASSERT_EQ(0, WtEditCommand(t, 4));
    HWND editor = t->editWnd;
    ASSERT_NE(nullptr, editor);
    SetWindowTextA(editor, "77");
    WtVScroll(t, SB_LINEDOWN);
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(0, WtEditCommand(t, 0));
    EXPECT_EQ(-1, t->edit.pane);
    int q = -1;
    WtGetCellValue(t, 0, WtGetRowAt(t, 0, 2), P_QTY, &q, 4);
    EXPECT_EQ(2, q);
    // A quick-filter text becomes the column's filter.
    t->checkCombo = 0;
    t->qfRow = 1;
    tdWtCellPos filter = {0, -1, P_SIDE};
    WtMoveFocus(t, &filter);
    ASSERT_EQ(0, WtEditCommand(t, 1));
    editor = t->editWnd;
    SetWindowTextA(editor, "buy");
    WtHScroll(t, WM_HSCROLL, SB_LINERIGHT);
    EXPECT_FALSE(IsWindowVisible(editor));
    ASSERT_NE(nullptr, t->panes[0]->cols[P_SIDE].filterText);
    EXPECT_STREQ("buy", t->panes[0]->cols[P_SIDE].filterText);
}

// ---- The splitter bar ----
TEST_F(PaintTest, SizerBarMovesItsTwoWindowsWhileDragged) {
    HWND parent = CreateWindowExA(0, "WtTestOwner", "split", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 300, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent);
    RECT pc;
    GetClientRect(parent, &pc);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HWND left = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 448, pc.bottom, parent, nullptr, inst, nullptr);
    HWND right = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 451, 0, 300, pc.bottom, parent, nullptr, inst, nullptr);
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    HWND bar = CreateWindowExA(0, "WinTblSizer", "", WS_CHILD | WS_VISIBLE, frame + 445, 0, frame, pc.bottom, parent, nullptr, inst, nullptr);
    ASSERT_NE(nullptr, bar);
    WtSetSizerWindows(left, right);
    // Hovering over the bar takes the mouse; leaving its width lets it go.
    SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(1, 5));
    EXPECT_EQ(bar, GetCapture());
    SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(frame + 20, 5));
    EXPECT_NE(bar, GetCapture());
    // A drag moves the split by the cursor's travel.
    POINT start = {0, 0}, end = {0, 0};
    SetCursorPos(500, 100);
    GetCursorPos(&start);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
    EXPECT_EQ(bar, GetCapture());
    SetCursorPos(530, 100);
    GetCursorPos(&end);
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(31, 5));
    const int split = 450 + (end.x - start.x);
    RECT lr, rr, br;
    GetWindowRect(left, &lr);
    GetWindowRect(right, &rr);
    GetWindowRect(bar, &br);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&lr), 2);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rr), 2);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&br), 2);
    EXPECT_EQ(split - 2, lr.right - lr.left);
    EXPECT_EQ(pc.bottom, lr.bottom - lr.top);
    EXPECT_EQ(frame + split - 5, br.left);
    EXPECT_EQ(frame, br.right - br.left);
    EXPECT_EQ(split + 1, rr.left);
    EXPECT_EQ(pc.right - split - 1, rr.right - rr.left);
    // Letting go ends the drag: the windows stay where they are.
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(31, 5));
    EXPECT_NE(bar, GetCapture());
    SetCursorPos(560, 100);
    SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM(frame + 40, 5));
    GetWindowRect(left, &lr);
    EXPECT_EQ(split - 2, lr.right - lr.left);
    WtSetSizerWindows(nullptr, nullptr);
    DestroyWindow(parent);
}

// ---- Horizontal column headers: columns as lines, rows as strips ----
TEST_F(PaintTest, HorizontalColumnHeadersDrawRowsAsStripsAndRepaintOnlyChangedCells) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    WtSetStyle(t, WT_STYLE_TRANSPOSED);
    WtSetColorIndexColors(t, 5, kBlack, RGB(0, 0, 200));
    for (int i = 0; i < 20; ++i) AddPaintRow(t, i + 1, "buy");
    WtSet(t, WT_ROW_COLOR, 1, 5, 0);
    kdtest::Pixels px = Painted(t, "table_horizontal");
    const int vw = t->virtualColWidth, H = t->headerHeight;
    ASSERT_EQ(100, vw);   // the widest column
    ASSERT_EQ(17, H);
    const tdWtColumnRec& qty = t->panes[0]->cols[P_QTY];
    const tdWtColumnRec& side = t->panes[0]->cols[P_SIDE];
    EXPECT_EQ(H, qty.left);
    EXPECT_EQ(2 * H, side.left);
    // Row 0 is the strip right of the label strip, row 1 the next, in its row colour.
    EXPECT_EQ(kWhite, px.At(vw + 30, qty.left + 8));
    EXPECT_EQ(RGB(0, 0, 200), px.At(2 * vw + 30, qty.left + 8));
    EXPECT_GT(px.Count(kBlack, vw, side.left, 2 * vw, side.right), 5);   // "buy"
    // The label strip lists the column labels.
    const COLORREF head = t->pairs[WT_COLOR_HEADERTEXT - 0x601][0];
    EXPECT_GT(px.Count(head, 0, qty.left, vw, qty.right), 5);
    // A changed cell is drawn again by itself.
    const COLORREF mark = RGB(255, 0, 255);
    HDC dc = GetDC(t->hwnd);
    SetPixel(dc, vw + 30, qty.left + 8, mark);
    SetPixel(dc, vw + 30, side.left + 12, mark);
    ReleaseDC(t->hwnd, dc);
    int v = 99;
    WtSetCellValue(t, 0, 0, P_QTY, &v, 4);
    kdtest::PumpFor(100);
    px = Grab(t->hwnd);
    EXPECT_EQ(kWhite, px.At(vw + 30, qty.left + 8));
    EXPECT_EQ(mark, px.At(vw + 30, side.left + 12));
    // Scrolling across moves by whole rows.
    ASSERT_TRUE(t->stateFlags & 0x1);
    WtHScroll(t, WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(vw, t->hOffset);
    px = Painted(t, "table_horizontal_scrolled");
    EXPECT_EQ(1, t->firstVisible);
    EXPECT_EQ(RGB(0, 0, 200), px.At(vw + 30, qty.left + 8));   // row 1 now first
    WtHScroll(t, WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(0, t->hOffset);
}

namespace {
// Draws every tree label cell itself: a green block where the label text would go.
int CALLBACK TreeLabelCallback(HWND, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_NOTIFY || HIWORD(wp) != WTN_CELLDRAW) return 0;
    const WtCellDrawRec* rec = reinterpret_cast<const WtCellDrawRec*>(lp);
    if (rec->kind != 5) return 0;
    RECT rc = {rec->rc.right - 30, rec->rc.top + 2, rec->rc.right - 10, rec->rc.bottom - 2};
    HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(rec->dc, &rc, b);
    DeleteObject(b);
    return 1;
}
}  // namespace

TEST_F(PaintTest, TreeLabelCellsMayBeDrawnByTheOwner) {
    tdWinTableRec* t = Make("Test Tree", WT_OPT_LABELS);
    TreeRow r = {};
    int a = WtAddTreeRow(t, -1, &r);
    WtAddTreeRow(t, a, &r);
    WtSetRowLabel(t, a, "Alpha");
    uint8_t flags = WT_DRAW_TREELABEL;
    WtSetDrawFlags(t, &flags);
    t->callback = TreeLabelCallback;
    kdtest::Pixels px = Painted(t, "table_tree_owner");
    t->callback = nullptr;
    const int H = t->headerHeight, W = t->labelWidth, cx = t->treeIndent + t->treeOffset;
    EXPECT_EQ(RGB(0, 255, 0), px.At(W - 20, H + 8));
    EXPECT_EQ(0, px.Count(kBlack, cx + 7, H, cx + 60, H + 16));   // the text was left to the owner
    EXPECT_EQ(kBlack, px.At(cx, H + 8));                           // the box still drawn
}

TEST_F(PaintTest, HorizontalColumnHeadersKeepTheStatusLine) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS | WT_OPT_STATUS);
    WtSetStyle(t, WT_STYLE_TRANSPOSED);
    for (int i = 0; i < 3; ++i) AddPaintRow(t, i + 1);
    kdtest::Pixels px = Painted(t, "table_horizontal_status");
    const COLORREF head = t->pairs[WT_COLOR_HEADERTEXT - 0x601][0];
    const int top = t->dataRect.bottom + 1;
    // "0 of 3 items selected, ..." across the bottom, wider than one row strip.
    EXPECT_GT(px.Count(head, 2, top, 100, top + t->rowHeight), 10);
    EXPECT_GT(px.Count(head, 110, top, 250, top + t->rowHeight), 10);
}

TEST_F(PaintTest, HorizontalColumnHeadersStackEveryPanesLinesBelowTheLast) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    WtSetStyle(t, WT_STYLE_TRANSPOSED);
    WtSetColorIndexColors(t, 5, kBlack, RGB(0, 0, 200));
    WtSetColorIndexColors(t, 6, kBlack, RGB(0, 200, 0));
    for (int i = 0; i < 4; ++i) AddPaintRow(t, i + 1, "buy");
    ASSERT_EQ(1, WtAddPane(t, 1));
    ASSERT_EQ(4, t->panes[1]->rowCount);
    int v = 77;
    WtSetCellValue(t, 1, 0, P_QTY, &v, 4);
    WtSetCellColor(t, 1, 0, 2001, 6);    // pane 1, row 0, Qty
    WtSetCellColor(t, 0, 0, 2001, 5);    // pane 0, row 0, Qty
    kdtest::Pixels px = Painted(t, "table_horizontal_panes");
    const int vw = t->virtualColWidth, H = t->headerHeight;
    const tdWtPaneRec* p0 = t->panes[0];
    const tdWtPaneRec* p1 = t->panes[1];
    // Six lines per pane: pane 0 below the band, pane 1 right under pane 0.
    EXPECT_EQ(12, t->transposedCount);
    EXPECT_EQ(H, p0->lineTop);
    EXPECT_EQ(7 * H, p0->lineBottom);
    EXPECT_EQ(p0->lineBottom, p1->lineTop);
    EXPECT_EQ(13 * H, p1->lineBottom);
    const tdWtColumnRec& q0 = p0->cols[P_QTY];
    const tdWtColumnRec& q1 = p1->cols[P_QTY];
    const tdWtColumnRec& s1 = p1->cols[P_SIDE];
    EXPECT_EQ(p1->lineTop, q1.left);
    EXPECT_EQ(p1->lineTop + H, s1.left);
    // Row 0's strip shows each pane's own cell colour on its own Qty line.
    EXPECT_EQ(RGB(0, 0, 200), px.At(vw + 30, q0.left + 8));
    EXPECT_EQ(RGB(0, 200, 0), px.At(vw + 30, q1.left + 8));
    EXPECT_GT(px.Count(kBlack, vw, q1.left + 1, 2 * vw, q1.right), 3);   // "77"
    // Pane 1's blank rows show nothing on their Side line; pane 0's show "buy".
    EXPECT_EQ(0, px.Count(kBlack, 2 * vw + 1, s1.left + 1, 3 * vw - 1, s1.right - 1));
    EXPECT_GT(px.Count(kBlack, 2 * vw, p0->cols[P_SIDE].left + 1, 3 * vw, p0->cols[P_SIDE].right), 3);
    // The separator over pane 1's first line, in the grid colour, across the strips; pane 0's
    // first line has none (no horizontal grid option).
    const COLORREF grid = px.At(vw + 50, q1.left);
    EXPECT_NE(RGB(0, 200, 0), grid);
    EXPECT_EQ(grid, px.At(2 * vw + 50, q1.left));
    EXPECT_EQ(RGB(0, 0, 200), px.At(vw + 50, q0.left));
    // The label strip lists pane 1's labels beside its lines.
    const COLORREF head = t->pairs[WT_COLOR_HEADERTEXT - 0x601][0];
    EXPECT_GT(px.Count(head, 0, q1.left, vw, q1.right), 5);
    EXPECT_GT(px.Count(head, 0, s1.left, vw, s1.right), 5);
    // A change in pane 1 is drawn by itself: pane 0's cells stay as they are.
    const COLORREF mark = RGB(255, 0, 255);
    HDC dc = GetDC(t->hwnd);
    SetPixel(dc, vw + 30, q1.left + 8, mark);
    SetPixel(dc, vw + 30, q0.left + 8, mark);
    ReleaseDC(t->hwnd, dc);
    v = 5;
    WtSetCellValue(t, 1, 0, P_QTY, &v, 4);
    kdtest::PumpFor(100);
    px = Grab(t->hwnd);
    EXPECT_EQ(RGB(0, 200, 0), px.At(vw + 30, q1.left + 8));
    EXPECT_EQ(mark, px.At(vw + 30, q0.left + 8));
    // The lines of both panes decide the vertical range; a third pane no longer fits, and the
    // bar scrolls down to its last line.
    EXPECT_EQ(H * 13, t->contentHeight);
    EXPECT_FALSE(t->stateFlags & 0x2);
    ASSERT_EQ(2, WtAddPane(t, 1));
    WtSetCellColor(t, 2, 0, 2006, 5);    // pane 2, row 0, Amount: the last line
    px = Painted(t, "table_horizontal_three_panes");
    EXPECT_EQ(18, t->transposedCount);
    EXPECT_EQ(H * 19, t->contentHeight);
    ASSERT_TRUE(t->stateFlags & 0x2);
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE};
    GetScrollInfo(t->vScroll, SB_CTL, &si);
    EXPECT_EQ(H * 19, si.nMax);
    WtVScroll(t, SB_BOTTOM);
    px = Painted(t, "table_horizontal_three_panes_bottom");
    EXPECT_EQ(H * 19 - t->dataRect.bottom, t->vOffset);
    const tdWtColumnRec& a2 = t->panes[2]->cols[P_AMOUNT];
    EXPECT_EQ(t->panes[2]->lineBottom, a2.right);
    EXPECT_EQ(RGB(0, 0, 200), px.At(vw + 30, a2.right - 3 - t->vOffset));
}

// ---- Buttons, icons and row label bitmaps ----
namespace {
#pragma pack(push, 1)
struct ButtonRow {
    int32_t drop, spin, plain;
    uint32_t icon, iconBits;
    char name[8];
};
#pragma pack(pop)
static_assert(sizeof(ButtonRow) == 28, "matches buttons.tblcfg");

// The rightmost x in [x0, x1) of a pixel of colour c in rows [y0, y1), or -1.
int RightmostOf(const kdtest::Pixels& px, COLORREF c, int x0, int y0, int x1, int y1) {
    int best = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (px.At(x, y) == c && x > best) best = x;
    return best;
}
}  // namespace

TEST_F(PaintTest, RightAlignedTextEndsBesideItsButtonAndAnEmptyIconIsOnlyBackground) {
    tdWinTableRec* t = Make("Test Buttons", WT_OPT_LABELS);
    WtSetColorIndexColors(t, 5, kBlack, RGB(0, 0, 200));
    for (int i = 0; i < 2; ++i) {
        ButtonRow r = {8888, 8888, 8888, 0, (20u << 2) | (12u << 14) | 1u, "x"};
        AddData(t, &r);
    }
    WtSetCellColor(t, 0, 0, 3004, 5);   // row 0's icon cell: blue, with no icon in it
    kdtest::Pixels px = Painted(t, "table_buttons");
    const int top = t->headerHeight, bottom = top + t->rowHeight;   // row 0, not the last row
    const COLORREF face = RGB(192, 192, 192);
    // Drop-down (x 0..80): the number ends 17 pixels left of the cell's edge, the button's light
    // grey face and black arrow fill the last 15 pixels.
    int end = RightmostOf(px, kBlack, 0, top, 80 - 15, bottom);
    EXPECT_GT(end, 80 - 17 - 8);
    EXPECT_LE(end, 80 - 17);
    EXPECT_EQ(face, px.At(80 - 12, top + 12));
    EXPECT_GT(px.Count(kBlack, 80 - 12, top, 80 - 3, bottom), 6);   // the arrow
    EXPECT_EQ(kWhite, px.At(80 - 10, top + 2));                     // the face's lit top edge
    // Spin (x 80..160): the same room, its face one pixel narrower, arrows up and down.
    end = RightmostOf(px, kBlack, 80, top, 160 - 15, bottom);
    EXPECT_GT(end, 160 - 17 - 8);
    EXPECT_LE(end, 160 - 17);
    EXPECT_EQ(face, px.At(160 - 12, top + 8));
    EXPECT_GT(px.Count(kBlack, 160 - 12, top, 160 - 3, top + 8), 4);      // up arrow
    EXPECT_GT(px.Count(kBlack, 160 - 12, top + 8, 160 - 3, bottom), 4);   // down arrow
    // Without a button the number runs to the cell's edge.
    end = RightmostOf(px, kBlack, 160, top, 240, bottom);
    EXPECT_GT(end, 240 - 6);
    EXPECT_EQ(0, px.Count(face, 160, top, 240, bottom));
    // A zero icon handle: only the cell's background.
    EXPECT_EQ(30 * 16, px.Count(RGB(0, 0, 200), 240, top, 270, bottom));
}

TEST_F(PaintTest, RowLabelBitmapsTakeTheAlternativeWhenTheFirstColumnIsBlank) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    HBITMAP label = SolidBitmap(20, 10, RGB(0, 200, 0));
    HBITMAP alt = SolidBitmap(20, 10, RGB(200, 0, 200));
    WtSetStyle(t, WT_STYLE_LABELBMP);
    WtSetLabelBitmap(t, label, alt, 20, 10);
    AddPaintRow(t, 1);   // Qty 1: a text, the label bitmap
    AddPaintRow(t, 0);   // Qty 0 shows a blank: the alternative
    kdtest::Pixels px = Painted(t, "table_labelbitmaps");
    ASSERT_EQ(20, t->labelWidth);
    const int y0 = RowTop(t, 0), y1 = RowTop(t, 1);
    EXPECT_EQ(RGB(0, 200, 0), px.At(5, y0 + 8));
    EXPECT_EQ(kBlack, px.At(5, y0 + 1));            // background code 0: black
    EXPECT_EQ(RGB(200, 0, 200), px.At(5, y1 + 8));
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), px.At(5, y1 + 1));
    // The last row is two pixels taller, on its own background to the bottom.
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), px.At(5, y1 + 17));
    // Below the last row the label area is the default background.
    EXPECT_EQ(kWhite, px.At(5, y1 + 30));
    DeleteObject(label);
    DeleteObject(alt);
}

TEST_F(PaintTest, PanesSitSideBySideWithASeparatorAndScrollAcrossTogether) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    WtSetColorIndexColors(t, 5, kBlack, RGB(0, 0, 200));
    AddPaintRow(t, 1, "buy");
    AddPaintRow(t, 2, "sell");
    ASSERT_EQ(1, WtAddPane(t, 1));
    int v = 55;
    WtSetCellValue(t, 1, 0, P_QTY, &v, 4);
    WtSetCellColor(t, 1, 0, 2002, 5);   // pane 1, row 0, Side
    kdtest::Pixels px = Painted(t, "table_panes");
    const tdWtPaneRec* p1 = t->panes[1];
    ASSERT_EQ(440, p1->left);
    ASSERT_EQ(880, t->contentWidth);
    ASSERT_TRUE(t->stateFlags & 0x1);
    // Scrolled so that pane 0's last column leads: pane 1 starts 80 pixels in.
    t->hOffset = 360;
    px = Painted(t, "table_panes_scrolled");
    ASSERT_EQ(360, t->hOffset);
    const int y = RowTop(t, 0), x1 = p1->left - t->hOffset;
    EXPECT_EQ(kGrid, px.At(x1, y + 8));            // the pane separator, without grid options
    EXPECT_EQ(kGrid, px.At(x1, RowTop(t, 1) + 8));
    EXPECT_EQ(kWhite, px.At(x1 - 80, y + 8));      // no line between pane 0's own columns
    EXPECT_GT(px.Count(kBlack, x1 + 1, y, x1 + 60, y + 16), 3);                 // pane 1's "55"
    EXPECT_EQ(0, px.Count(kBlack, x1 + 1, RowTop(t, 1), x1 + 60, RowTop(t, 1) + 16));   // its blank row
    EXPECT_EQ(RGB(0, 0, 200), px.At(x1 + 60 + 40, y + 2));                      // its own cell colour
    const COLORREF head = t->pairs[WT_COLOR_HEADERTEXT - 0x601][0];
    EXPECT_GT(px.Count(head, x1 + 1, 0, x1 + 60, t->headerHeight), 3);         // its "Qty" header
    // Steps cross the pane boundary a column at a time.
    t->hOffset = 440;
    WtHScroll(t, WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(360, t->hOffset);
    WtHScroll(t, WM_HSCROLL, SB_LINERIGHT);   // pane 1's last column ends at the right edge
    EXPECT_EQ(880 - t->client.right + 1, t->hOffset);
    EXPECT_EQ(1, WtIsPaneVisible(t, 1));
    EXPECT_EQ(0, WtIsPaneVisible(t, 0));
    EXPECT_EQ(-1, WtIsPaneVisible(t, 2));
}

TEST_F(PaintTest, HorizontalColumnHeadersDisableTheArrowsOfABarThatCannotScroll) {
    tdWinTableRec* a = Make("Test Paint", WT_OPT_LABELS);
    tdWinTableRec* b = Make("Test Paint", WT_OPT_LABELS);
    WtSetStyle(a, WT_STYLE_TRANSPOSED);
    HWND ring[2] = {a->hwnd, b->hwnd};
    ASSERT_EQ(0, WtLinkTables(a, 2, ring));
    AddPaintRow(a, 1);
    Painted(a, "table_horizontal_linked");
    // Linked, the table keeps its bar although its two strips fit.
    ASSERT_TRUE(a->stateFlags & 0x1);
    WtScrollBarRec* bar = WtGetHScrollBar(a);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(0, bar->parts[0].enabled);
    EXPECT_EQ(0, bar->parts[1].enabled);
    for (int i = 0; i < 9; ++i) AddPaintRow(a, i + 2);
    Painted(a, "table_horizontal_linked_wide");
    EXPECT_EQ(1, bar->parts[0].enabled);
    EXPECT_EQ(1, bar->parts[1].enabled);
}

namespace {

// Each shown column's need (header and widest cell text, as drawn) fits its width.
bool AllFit(tdWinTableRec* t, std::string* why) {
    for (int c = 0; c < WtGet(t, WT_COL_COUNT, 0, nullptr); ++c) {
        tdWtTextFitRec f;
        if (WtMeasureTextFit(t, 0, c, &f) != 0) return false;
        if (f.shown && (f.headerNeed > f.width || f.cellNeed > f.width)) {
            *why = std::string(f.header) + ": " + std::to_string(f.width) + " < " + std::to_string(f.headerNeed) + "/" +
                   std::to_string(f.cellNeed) + " '" + f.widest + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

// A table without a font of its own draws and measures in the font its columns were sized with
// (the GUI font): the columns sized to their headers before any font came show them whole, and
// a font given later is the one every measure takes.
TEST_F(PaintTest, ColumnsSizedBeforeAFontIsGivenFitTheTextsDrawn) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    ASSERT_EQ(nullptr, t->font);
    AddPaintRow(t, 1, "WWWWWWWW");
    ASSERT_EQ(0, WtAutoSizeColumns(t, -1, -1, 7));
    EXPECT_EQ(0, WtCountCutColumns(t));
    tdWtTextFitRec f;
    ASSERT_EQ(0, WtMeasureTextFit(t, 0, P_SIDE, &f));
    EXPECT_LE(f.cellNeed, f.width);
    EXPECT_EQ(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), WtTableFont(t));
    // The window's font sized again: the columns fit it too.
    LOGFONTA lf = {};
    lf.lfHeight = 20;
    lf.lfWeight = FW_BOLD;
    lstrcpyA(lf.lfFaceName, "Arial");
    ASSERT_EQ(0, WtSetFont(t, &lf));
    EXPECT_EQ(t->font, WtTableFont(t));
    ASSERT_EQ(0, WtAutoSizeColumns(t, -1, -1, 7));
    EXPECT_EQ(0, WtCountCutColumns(t));
}

// A new table grows its columns to its header and its widest text; once a width is given (by a
// window, a settings file, a layout or the user's mouse), the width stays as it was given, until
// the table is reset from its column resource.
TEST_F(PaintTest, ColumnsGrowToTheirTextsUntilAWidthIsGiven) {
    tdWinTableRec* t = Make("Test Paint", WT_OPT_LABELS);
    const char kLong[] = "WWWWWWWWWWWWWWW";   // the Side column holds 15 characters
    AddPaintRow(t, 1, kLong);
    ASSERT_EQ(80, WtGetColumnAttr(t, WT_COL_WIDTH, P_SIDE, nullptr));
    std::string why;
    ASSERT_TRUE(kdtest::PumpUntil([&] { return AllFit(t, &why); }, 5000)) << why;
    tdWtTextFitRec f;
    ASSERT_EQ(0, WtMeasureTextFit(t, 0, P_SIDE, &f));
    EXPECT_EQ(f.cellNeed, f.width);
    EXPECT_STREQ(kLong, f.widest);
    EXPECT_EQ(60, WtGetColumnAttr(t, WT_COL_WIDTH, P_QTY, nullptr)) << "a column whose texts fit keeps its width";

    // A width given is kept, however wide the texts become.
    WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
    ASSERT_EQ(f.width, WtSetColumnAttr(t, WT_COL_WIDTH, P_SIDE, 50));
    AddPaintRow(t, 2, "MMMMMMMMMMMMMMM");
    WtGrowColumnsToTexts(t, GetTickCount() + 10000);
    EXPECT_EQ(50, WtGetColumnAttr(t, WT_COL_WIDTH, P_SIDE, nullptr));
    EXPECT_GT(WtCountCutColumns(t), 0);

    // A reset from the resource fits again.
    WtResetTable(t);
    WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_LABELS, 0);
    WtGrowColumnsToTexts(t, GetTickCount() + 20000);
    EXPECT_EQ(0, WtCountCutColumns(t));
}
