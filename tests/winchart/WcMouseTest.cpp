// Mouse messages to a real chart control: figures drawn with the tools become drawing objects,
// the zoom box zooms, tick charts and the pointer leaving the plot end without a figure, and the
// right button answers whether the object menu was shown.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "WcDrawObj.h"
#include "WcStatus.h"
#include "WinChartInt.h"
#include "charts/ChartControl.h"
#include "charts/Charts.h"
#include "feed/Feed.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

namespace {

// What the window around the chart saw at its last mouse notification: whether the library had
// already begun an operation.
int g_nNotified = 0;
bool g_bBusyAtNotice = false;
INT_PTR g_hNoticeWin = 0;

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) {
        if (HIWORD(w) == WM_LBUTTONDOWN && g_hNoticeWin) {
            ++g_nNotified;
            g_bBusyAtNotice = ChartLibMouseBusy(ChartLibObjectOf(g_hNoticeWin)) != FALSE;
        }
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// A chart of 100 day bars on a control 500 x 300, one pane laid out by a paint.
class ChartMouse : public ::testing::Test {
 protected:
    void SetUp() override {
        HINSTANCE hi = GetModuleHandleA(nullptr);
        RegisterChartControlClass(hi);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = hi;
        wc.lpszClassName = "ChartMouseHost";
        RegisterClassA(&wc);
        m_hHost = CreateWindowA("ChartMouseHost", "", WS_POPUP, 0, 0, 520, 320, nullptr, nullptr, hi, nullptr);
        m_hChart = CreateWindowA("WinChart", "", WS_CHILD | WS_VISIBLE, 0, 0, 500, 300, m_hHost,
                                 reinterpret_cast<HMENU>(1002), hi, nullptr);
        m_hApp = ChartLibRoot()->pFirstChild->hSelf;
        App()->nDrawObjects = 0;
        m_hWin = ChartLibProc(m_hApp, 0x8001, 0, 0);
        ChartLibSetVar(m_hWin, 0x4021, 0, reinterpret_cast<INT_PTR>(m_hChart));
        ChartLibSetVar(m_hWin, 0x4022, 0, 77);
        m_hFrame = ChartLibProc(m_hWin, 0x8001, 0, 0);
        tdDayDate dd = {};
        dd.nYear = 2026;
        dd.nMonth = 12;
        dd.nDay = 18;
        ChartLibSetVar(m_hFrame, 0x6029, 5, 1);   // days
        ChartLibSetVar(m_hFrame, 0x6021, 0, DateToDayNumber(&dd));
        ChartLibSetVar(m_hFrame, 0x6024, 0, 100);
        m_hPane = ChartLibProc(m_hFrame, 0x8001, 0, 0);
        // One group "IBM" with the 100 weekdays up to the frame's last date as candles.
        INT_PTR hGroup = ChartLibProc(m_hPane, 0x8001, 0, 0);
        ChartLibSetVar(hGroup, 10, 0, reinterpret_cast<INT_PTR>("IBM"));
        INT_PTR hSeries = ChartLibProc(hGroup, 0x8001, 0, 0);
        m_bars.assign(101, WcBar{});
        m_bars[0].uDay = 100;
        uint32_t d = uint32_t(DateToDayNumber(&dd));
        for (int i = 100; i >= 1; --i, --d) {
            while ((d - 1) % 7 < 2) --d;
            m_bars[i].uDay = d;
            m_bars[i].fOpen = 100;
            m_bars[i].fHigh = 110;
            m_bars[i].fLow = 90;
            m_bars[i].fClose = 105;
        }
        ChartLibSetVar(hSeries, 0xC021, 0, reinterpret_cast<INT_PTR>(m_bars.data()));
        ChartLibSetVar(hSeries, 0xC024, 0, sizeof(WcBar));
        ChartLibSetVar(hSeries, 0xC023, 0, 0x2F);   // candles from open, high, low, close
        // A paint lays the chart out and builds its time axis.
        SendMessageA(m_hChart, WM_PAINT, 0, 0);
        WcObject* f = Frame();
        ASSERT_GT(f->nPlotWidth, 200);
        ASSERT_STREQ("IBM", Pane()->szName);
        ChartKeepDrawMode = 0;
        ChartCrosshairMode = 0;
    }
    void TearDown() override {
        ChartLibProc(m_hWin, 0x8003, 0, 0);
        ChartDrawList l = {App()->nDrawObjects, App()->ppDrawObjects, ""};
        ChartLibFlushDrawObjects(&l);
        App()->nDrawObjects = 0;
        App()->ppDrawObjects = nullptr;
        DestroyWindow(m_hHost);
        ChartKeepDrawMode = 0;
        ClipCursor(nullptr);
    }
    WcObject* App() { return ChartLibObjectOf(m_hApp); }
    WcObject* Frame() { return ChartLibObjectOf(m_hFrame); }
    WcObject* Pane() { return ChartLibObjectOf(m_hPane); }
    int X(int bar) { return Frame()->pSlotMap[bar].nX; }
    // The client y of a value on the pane's right scale, and back.
    int Y(double v) {
        WcObject* p = Pane();
        return int(Frame()->rc.top + p->nInnerTop + p->nInnerHeight * (p->aScale[0].fTop - v) / p->aScale[0].fRange);
    }
    double ValueAt(int y) {
        WcObject* p = Pane();
        return p->aScale[0].fTop - p->aScale[0].fRange * (y - Frame()->rc.top - p->nInnerTop) / double(p->nInnerHeight);
    }
    int Top() { return Frame()->rc.top + Pane()->nInnerTop; }
    int Bottom() { return Top() + Pane()->nInnerHeight; }
    std::vector<WcBar> m_bars;
    void Mouse(UINT msg, int x, int y) { SendMessageA(m_hChart, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y)); }
    void Tool(int n) { ChartLibSetVar(m_hApp, 0x2023, 0, n); }
    // A trend line drawn with the mouse from one bar to another at one height.
    void TrendLine(int nFrom, int nTo, int y) {
        Tool(5);
        Mouse(WM_LBUTTONDOWN, X(nFrom), y);
        Mouse(WM_MOUSEMOVE, X(nTo), y);
        Mouse(WM_LBUTTONUP, X(nTo), y);
    }

    HWND m_hHost = nullptr, m_hChart = nullptr;
    INT_PTR m_hApp = 0, m_hWin = 0, m_hFrame = 0, m_hPane = 0;
};

TEST_F(ChartMouse, OnePointTrendLineIsAnObjectWithTwoEqualAnchors) {
    Tool(5);
    Mouse(WM_LBUTTONDOWN, X(50), 140);
    EXPECT_TRUE(ChartLibMouseBusy(ChartLibObjectOf(m_hWin)));
    Mouse(WM_LBUTTONUP, X(50), 140);
    EXPECT_FALSE(ChartLibMouseBusy(ChartLibObjectOf(m_hWin)));
    ASSERT_EQ(1, App()->nDrawObjects);
    const WdObjectRec* r = App()->ppDrawObjects[0];
    EXPECT_EQ(5, r->wKind);
    EXPECT_EQ(132, r->wLength);
    EXPECT_EQ(2, r->wPoints);
    EXPECT_EQ(77u, r->uWindowKey);
    EXPECT_STREQ("IBM", r->szPane);
    EXPECT_EQ(RGB(255, 255, 0), r->lp.lopnColor);
    EXPECT_EQ(0, memcmp(&r->aAnchor[0], &r->aAnchor[1], sizeof r->aAnchor[0]));
    EXPECT_EQ(uint32_t(Frame()->pSlotMap[50].nDay), r->aAnchor[0].uDay);
    EXPECT_NEAR(ValueAt(140), r->aAnchor[0].fPrice, 0.01);
    // Shown on the pane as a drawing-object series; the tool is back to the pointer.
    WcObject* g = Pane()->pFirstChild->pNext;
    ASSERT_NE(Pane()->pFirstChild, g);
    ASSERT_NE(nullptr, g->pFirstChild);
    EXPECT_EQ(uint32_t(WCS_DRAWOBJ), g->pFirstChild->uSeriesStyle);
    EXPECT_EQ(0, App()->nTool);
}

TEST_F(ChartMouse, ZoomBoxOverBarsTwentyToForty) {
    Tool(4);
    uint32_t uBar40 = uint32_t(Frame()->pSlotMap[40].nDay);
    Mouse(WM_LBUTTONDOWN, X(20), 60);
    Mouse(WM_MOUSEMOVE, X(30), 100);
    Mouse(WM_MOUSEMOVE, X(40), 200);
    Mouse(WM_LBUTTONUP, X(40), 200);
    EXPECT_EQ(21, Frame()->nBarCount);
    EXPECT_EQ(uBar40, Frame()->uLastDate);
    EXPECT_EQ(1, Frame()->nZoomed);
    EXPECT_EQ(0, App()->nDrawObjects);
}

TEST_F(ChartMouse, TickChartsAndLeavingThePlotMakeNoObject) {
    Tool(5);
    ChartLibSetVar(m_hFrame, 0x6029, 0, 0);   // ticks
    Mouse(WM_LBUTTONDOWN, X(50), 140);
    EXPECT_FALSE(ChartLibMouseBusy(ChartLibObjectOf(m_hWin)));
    Mouse(WM_LBUTTONUP, X(60), 100);
    EXPECT_EQ(0, App()->nDrawObjects);

    ChartLibSetVar(m_hFrame, 0x6029, 5, 1);
    Tool(5);
    Mouse(WM_LBUTTONDOWN, X(50), 140);
    int yOut = Frame()->rc.top + Frame()->nPlotHeight - 5;   // within 10 pixels of the plot's bottom
    Mouse(WM_MOUSEMOVE, X(60), yOut);
    EXPECT_FALSE(ChartLibMouseBusy(ChartLibObjectOf(m_hWin)));
    Mouse(WM_LBUTTONUP, X(60), yOut);
    EXPECT_EQ(0, App()->nDrawObjects);
}

TEST_F(ChartMouse, KeepDrawModeKeepsTheTool) {
    ChartKeepDrawMode = 1;
    Tool(6);
    Mouse(WM_LBUTTONDOWN, X(10), 50);
    Mouse(WM_MOUSEMOVE, X(30), 150);
    Mouse(WM_LBUTTONUP, X(30), 150);
    EXPECT_EQ(6, App()->nTool);
    ChartKeepDrawMode = 0;
    ChartCrosshairMode = 4;
    // Below the first figure's lines, which run on to the right.
    Mouse(WM_LBUTTONDOWN, X(40), Bottom() - 40);
    Mouse(WM_LBUTTONUP, X(60), Bottom() - 20);
    EXPECT_EQ(3, App()->nTool);   // back to the crosshair
    ASSERT_EQ(2, App()->nDrawObjects);
    EXPECT_EQ(6, App()->ppDrawObjects[1]->wKind);
}

TEST_F(ChartMouse, ThirdPointOfTheParallelComesWithTheNextPress) {
    Tool(8);
    Mouse(WM_LBUTTONDOWN, X(10), 200);
    Mouse(WM_MOUSEMOVE, X(30), 100);
    Mouse(WM_LBUTTONUP, X(30), 100);
    EXPECT_EQ(0, App()->nDrawObjects);   // waiting for the third point
    Mouse(WM_MOUSEMOVE, X(20), 240);
    Mouse(WM_LBUTTONDOWN, X(20), 240);
    ASSERT_EQ(1, App()->nDrawObjects);
    const WdObjectRec* r = App()->ppDrawObjects[0];
    EXPECT_EQ(8, r->wKind);
    EXPECT_EQ(3, r->wPoints);
    EXPECT_EQ(uint32_t(Frame()->pSlotMap[20].nDay), r->aAnchor[2].uDay);
    EXPECT_LT(r->aAnchor[2].fPrice, r->aAnchor[0].fPrice);
    Mouse(WM_LBUTTONUP, X(20), 240);
    EXPECT_EQ(1, App()->nDrawObjects);
}

TEST_F(ChartMouse, RightButtonAnswersWhetherTheMenuWasShown) {
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(m_hChart), WM_RBUTTONDOWN, 0, MAKELPARAM(X(50), 140)));
    // A trend line from bar 20 to bar 40 at y 100; a click on it opens the menu.
    Tool(5);
    Mouse(WM_LBUTTONDOWN, X(20), 100);
    Mouse(WM_MOUSEMOVE, X(40), 100);
    Mouse(WM_LBUTTONUP, X(40), 100);
    ASSERT_EQ(1, App()->nDrawObjects);
    bool bShown = false;
    kdtest::ModalScript s;
    s.Add([&] {
        HWND h = FindWindowA("#32768", nullptr);
        if (!h || !IsWindowVisible(h)) return false;
        bShown = true;
        EndMenu();
        return true;
    });
    EXPECT_EQ(0, ChartLibProc(reinterpret_cast<INT_PTR>(m_hChart), WM_RBUTTONDOWN, 0, MAKELPARAM(X(30), 150)));
    EXPECT_EQ(1, ChartLibProc(reinterpret_cast<INT_PTR>(m_hChart), WM_RBUTTONDOWN, 0, MAKELPARAM(X(30), 101)));
    kdtest::PumpUntil([&] { return s.Finished(); }, 2000);
    EXPECT_TRUE(bShown);
}

}  // namespace

namespace {

TEST_F(ChartMouse, DrawnTrendLineIsPaintedInTheDefaultPen) {
    int y = (Top() + Bottom()) / 2;
    TrendLine(20, 40, y);
    ASSERT_EQ(1, App()->nDrawObjects);
    ShowWindow(m_hHost, SW_SHOWNOACTIVATE);
    kdtest::Pixels px = kdtest::CaptureClient(m_hChart);
    ASSERT_FALSE(px.Empty());
    // The ray runs from bar 20 to the plot's right end, not left of its start.
    const COLORREF kYellow = RGB(255, 255, 0);
    for (int x : {X(21), X(30), X(60), X(95)}) {
        bool bOn = false;
        for (int dy = -1; dy <= 1; ++dy) bOn = bOn || px.At(x, y + dy) == kYellow;
        EXPECT_TRUE(bOn) << x;
    }
    for (int dy = -1; dy <= 1; ++dy) EXPECT_NE(kYellow, px.At(X(10), y + dy));
}

}  // namespace

namespace {

TEST_F(ChartMouse, DenseDayLegendLabelsOnlyTheNewYear) {
    tdDayDate dd = {};
    dd.nYear = 2027;
    dd.nMonth = 3;
    dd.nDay = 1;
    ChartLibSetVar(m_hFrame, 0x6025, 0, 0x1C);   // axes and both legend rows
    ChartLibSetVar(m_hFrame, 0x6021, 0, DateToDayNumber(&dd));
    ChartLibSetVar(m_hFrame, 0x6024, 0, 1000);
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    WcObject* f = Frame();
    ASSERT_EQ(1000, f->nBarCount);
    // Four years of weekdays: only the first weekday of each year is labelled.
    int nLabels = 0;
    for (int j = 1; j <= 1000; ++j) {
        const WcSlot& s = f->pSlotMap[j];
        if (!(s.uFlags & WCSLOT_LABEL)) continue;
        ++nLabels;
        EXPECT_EQ(1, s.bMonth) << j;
        EXPECT_LE(s.bDay8 / 8, 4) << j;
        EXPECT_TRUE(s.uFlags & WCSLOT_NEWYEAR) << j;
    }
    EXPECT_EQ(4, nLabels);
    // 100 bars: every new month is labelled.
    ChartLibSetVar(m_hFrame, 0x6024, 0, 100);
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    nLabels = 0;
    for (int j = 1; j <= 100; ++j) nLabels += (Frame()->pSlotMap[j].uFlags & WCSLOT_LABEL) != 0;
    EXPECT_EQ(5, nLabels);   // November to March
}

}  // namespace

namespace {

// The value lines of the chart's one price series, in order.
std::vector<WcObject*> ValueLines(WcObject* pPane) {
    std::vector<WcObject*> v;
    WcObject* s = pPane->pFirstChild->pFirstChild;
    WcObject* l = s->pFirstChild;
    for (uint32_t i = 0; l && i < s->uChildCount; ++i, l = l->pNext) v.push_back(l);
    return v;
}

TEST_F(ChartMouse, StatusBoxShowsTheNewestBar) {
    ChartLibSetVar(m_hFrame, 0x6025, 0, 0x5C);   // axes, legends and the status box
    ChartLibSetVar(m_hPane, 0x8023, 0, 0x0200);
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    EXPECT_STREQ("2026/12/18", Frame()->szDateText);
    EXPECT_STREQ("00:00:00", Frame()->szTimeText);
    std::vector<WcObject*> lines = ValueLines(Pane());
    ASSERT_EQ(4u, lines.size());
    const char* const kWant[4] = {"100.00", "110.00", "90.00", "105.00"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(kWant[i], lines[i]->szValue) << i;
    EXPECT_FALSE(IsRectEmpty(&Pane()->rcStatusBox));
    // A newest bar without a record shows the names with empty values.
    m_bars[100].uDay = 0;
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    for (WcObject* l : ValueLines(Pane())) {
        EXPECT_STREQ("", l->szValue);
        EXPECT_NE(0, l->nLineNameLen);
    }
}

}  // namespace

namespace {

TEST_F(ChartMouse, DraggingAnObjectMovesItsBodyOrItsHandle) {
    int y = (Top() + Bottom()) / 2;
    TrendLine(20, 40, y);
    ASSERT_EQ(1, App()->nDrawObjects);
    const WdObjectRec* r = App()->ppDrawObjects[0];
    auto day = [&](int bar) { return uint32_t(Frame()->pSlotMap[bar].nDay); };
    // The body, from bar 30 five bars right and 20 pixels up: both anchors follow.
    Mouse(WM_LBUTTONDOWN, X(30), y);
    Mouse(WM_MOUSEMOVE, X(33), y - 10);
    Mouse(WM_MOUSEMOVE, X(35), y - 20);
    Mouse(WM_LBUTTONUP, X(35), y - 20);
    EXPECT_EQ(1, App()->nDrawObjects);
    EXPECT_EQ(day(25), r->aAnchor[0].uDay);
    EXPECT_EQ(day(45), r->aAnchor[1].uDay);
    EXPECT_NEAR(ValueAt(y - 20), r->aAnchor[0].fPrice, 0.05);
    EXPECT_NEAR(ValueAt(y - 20), r->aAnchor[1].fPrice, 0.05);
    EXPECT_EQ(0, App()->nTool);
    // The second handle alone, to bar 60.
    Mouse(WM_LBUTTONDOWN, X(45), y - 20);
    Mouse(WM_MOUSEMOVE, X(60), y + 10);
    Mouse(WM_LBUTTONUP, X(60), y + 10);
    EXPECT_EQ(day(25), r->aAnchor[0].uDay);
    EXPECT_EQ(day(60), r->aAnchor[1].uDay);
    // The handle moves by the pointer's step from where the figure was drawn (its pixel).
    double dPixel = ValueAt(0) - ValueAt(1);
    EXPECT_NEAR(ValueAt(y + 10), r->aAnchor[1].fPrice, 1.5 * dPixel);
}

}  // namespace

namespace {

TEST_F(ChartMouse, PointerOverAnObjectHoversIt) {
    int y = (Top() + Bottom()) / 2;
    TrendLine(20, 40, y);
    ASSERT_EQ(1, App()->nDrawObjects);
    Mouse(WM_MOUSEMOVE, X(30), y + 1);
    EXPECT_EQ(ChartLibObjectOf(m_hWin), App()->pHoverWindow);
    Mouse(WM_MOUSEMOVE, X(30), y + 30);
    EXPECT_EQ(nullptr, App()->pHoverWindow);
    // Hovered again, then the chart's objects go: the next move reads the freed series as none.
    Mouse(WM_MOUSEMOVE, X(30), y);
    EXPECT_EQ(ChartLibObjectOf(m_hWin), App()->pHoverWindow);
    ChartLibDeleteFrameObjects(Frame());
    EXPECT_EQ(0, App()->nDrawObjects);
    Mouse(WM_MOUSEMOVE, X(31), y + 30);
    EXPECT_EQ(nullptr, App()->pHoverWindow);
}

}  // namespace

namespace {

TEST_F(ChartMouse, StatusBoxFollowsTheBarUnderTheDrag) {
    ChartLibSetVar(m_hFrame, 0x6025, 0, 0x5C);
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    char szWant[16], szTime[16];
    ChartLibSlotDateTime(&Frame()->pSlotMap[30], true, szWant, szTime);
    Tool(4);
    int y = (Top() + Bottom()) / 2;
    Mouse(WM_LBUTTONDOWN, X(20), y);
    Mouse(WM_MOUSEMOVE, X(30), y + 5);
    EXPECT_STREQ(szWant, Frame()->szDateText);
    Mouse(WM_LBUTTONUP, X(30), y + 5);
}

}  // namespace

namespace {

// Whether the pane shows a drawing-object series.
bool ShowsDrawing(WcObject* pPane) {
    WcObject* g = pPane->pFirstChild;
    for (uint32_t i = 0; g && i < pPane->uChildCount; ++i, g = g->pNext)
        if (g->pFirstChild && (g->pFirstChild->uSeriesStyle & WCS_DRAWOBJ)) return true;
    return false;
}

TEST_F(ChartMouse, DrawingsBelongToTheWindowKeyAndSymbol) {
    int y = (Top() + Bottom()) / 2;
    TrendLine(20, 40, y);
    ASSERT_EQ(1, App()->nDrawObjects);
    // A second chart of the same symbol under another window key.
    HWND h2 = CreateWindowA("WinChart", "", WS_CHILD | WS_VISIBLE, 0, 0, 500, 300, m_hHost,
                            reinterpret_cast<HMENU>(1003), GetModuleHandleA(nullptr), nullptr);
    INT_PTR hWin2 = ChartLibProc(m_hApp, 0x8001, 0, 0);
    ChartLibSetVar(hWin2, 0x4021, 0, reinterpret_cast<INT_PTR>(h2));
    ChartLibSetVar(hWin2, 0x4022, 0, 78);
    INT_PTR hFrame2 = ChartLibProc(hWin2, 0x8001, 0, 0);
    ChartLibSetVar(hFrame2, 0x6029, 5, 1);
    ChartLibSetVar(hFrame2, 0x6021, 0, Frame()->uLastDate);
    ChartLibSetVar(hFrame2, 0x6024, 0, 100);
    INT_PTR hPane2 = ChartLibProc(hFrame2, 0x8001, 0, 0);
    INT_PTR hGroup2 = ChartLibProc(hPane2, 0x8001, 0, 0);
    ChartLibSetVar(hGroup2, 10, 0, reinterpret_cast<INT_PTR>("IBM"));
    INT_PTR hSeries2 = ChartLibProc(hGroup2, 0x8001, 0, 0);
    ChartLibSetVar(hSeries2, 0xC021, 0, reinterpret_cast<INT_PTR>(m_bars.data()));
    ChartLibSetVar(hSeries2, 0xC023, 0, 0x2F);
    SendMessageA(h2, WM_PAINT, 0, 0);
    WcObject* pPane2 = ChartLibObjectOf(hPane2);
    EXPECT_FALSE(ShowsDrawing(pPane2));
    // The same key shows the same drawing.
    ChartLibSetVar(hWin2, 0x4022, 0, 77);
    SendMessageA(h2, WM_PAINT, 0, 0);
    EXPECT_TRUE(ShowsDrawing(pPane2));
    EXPECT_TRUE(ShowsDrawing(Pane()));
    // Removing the key's drawings takes them from both charts.
    ChartLibProc(m_hWin, 0x8008, 0, 77);
    EXPECT_EQ(0, App()->nDrawObjects);
    EXPECT_FALSE(ShowsDrawing(pPane2));
    EXPECT_FALSE(ShowsDrawing(Pane()));
    ChartLibProc(hWin2, 0x8003, 0, 0);
    DestroyWindow(h2);
}

}  // namespace

namespace {

TEST_F(ChartMouse, LoadingALayoutTakesTheOldDrawingsOffTheCharts) {
    kdtest::InstallDir dir;
    int y = (Top() + Bottom()) / 2;
    TrendLine(20, 40, y);
    ASSERT_EQ(1, App()->nDrawObjects);
    ASSERT_TRUE(ShowsDrawing(Pane()));
    ChartLibSetVar(m_hApp, 0x2025, 0, reinterpret_cast<INT_PTR>("Other.lay"));
    EXPECT_EQ(0, App()->nDrawObjects);
    EXPECT_FALSE(ShowsDrawing(Pane()));
    SendMessageA(m_hChart, WM_PAINT, 0, 0);   // nothing left that points at a freed drawing
    EXPECT_FALSE(ShowsDrawing(Pane()));
    App()->szLayout[0] = 0;
}

}  // namespace

namespace {

TEST_F(ChartMouse, ParentHearsOfThePressBeforeTheLibrary) {
    g_hNoticeWin = m_hWin;
    g_nNotified = 0;
    g_bBusyAtNotice = true;
    Tool(5);
    int y = (Top() + Bottom()) / 2;
    Mouse(WM_LBUTTONDOWN, X(20), y);
    EXPECT_EQ(1, g_nNotified);
    EXPECT_FALSE(g_bBusyAtNotice);   // the notification ran to its end first
    EXPECT_TRUE(ChartLibMouseBusy(ChartLibObjectOf(m_hWin)));
    Mouse(WM_LBUTTONUP, X(20), y);
    g_hNoticeWin = 0;
}

}  // namespace

namespace {

TEST_F(ChartMouse, TheDragClipLeavesOutTheStatusAndNameBoxes) {
    ChartLibSetVar(m_hFrame, 0x6025, 0, 0xD0);   // axes, the status box and the name box
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    WcObject* f = Frame();
    WcObject* p = Pane();
    ASSERT_FALSE(IsRectEmpty(&p->rcNameBox));
    ASSERT_FALSE(IsRectEmpty(&p->rcStatusBox));
    RECT rcPlot = {f->rc.left + f->nPlotLeft, f->rc.top, f->rc.left + f->nPlotLeft + f->nPlotWidth, f->rc.top + f->nPlotHeight};
    WcContext c = {};
    c.pFrame = f;
    HRGN h = ChartLibDragClip(&c, &rcPlot);
    ASSERT_NE(nullptr, h);
    auto Mid = [&](const RECT& r) {
        return POINT{f->rc.left + (r.left + r.right) / 2, f->rc.top + p->nTopOffset + (r.top + r.bottom) / 2};
    };
    POINT ptName = Mid(p->rcNameBox), ptStatus = Mid(p->rcStatusBox);
    EXPECT_FALSE(PtInRegion(h, ptName.x, ptName.y)) << "the name box";
    EXPECT_FALSE(PtInRegion(h, ptStatus.x, ptStatus.y)) << "the status box";
    EXPECT_TRUE(PtInRegion(h, X(50), Y(100))) << "the plot";
    EXPECT_TRUE(PtInRegion(h, ptName.x, p->rcNameBox.bottom + 2)) << "under the name box";
    EXPECT_FALSE(PtInRegion(h, rcPlot.right + 1, Y(100))) << "right of the plot";
    DeleteObject(h);
    // Without the boxes' style bits the whole plot is open.
    ChartLibSetVar(m_hFrame, 0x6025, 0, 0x10);
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    h = ChartLibDragClip(&c, &rcPlot);
    EXPECT_TRUE(PtInRegion(h, ptName.x, ptName.y));
    EXPECT_TRUE(PtInRegion(h, ptStatus.x, ptStatus.y));
    DeleteObject(h);
}

}  // namespace
