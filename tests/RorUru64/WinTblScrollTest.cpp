// Scrolling: the custom scroll bar control by its messages, vertical scrolling of linked tables
// and horizontal scrolling by whole columns.
#include <vector>

#include "TableFixture.h"
#include "support/WinTest.h"

namespace {

struct BarEvent {
    UINT msg;
    WPARAM wp;
};
std::vector<BarEvent> g_events;

// Keeps the scroll messages whole, with the code in the low word of wParam and the position in the
// high word. It never moves the bar in answer, so the thumb stays put between clicks.
LRESULT CALLBACK BarOwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_VSCROLL || m == WM_HSCROLL) {
        g_events.push_back({m, w});
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

class ScrollBarTest : public ::testing::Test {
protected:
    HWND parent = nullptr;
    void SetUp() override {
        RegisterTestClasses();
        // SetUp runs for each test, but a window class can be registered only once in a process; a
        // second try would fail the assertion.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = BarOwnerProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "WtTestBarOwner";
            ASSERT_NE(0, RegisterClassA(&wc));
            registered = true;
        }
        parent = CreateWindowExA(0, "WtTestBarOwner", "bars", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, parent);
        ShowWindow(parent, SW_SHOWNOACTIVATE);
        // The list is global, so events of an earlier test are dropped here.
        g_events.clear();
    }
    // The bars are children of this window and are destroyed with it, so the tests do not free
    // them.
    void TearDown() override { DestroyWindow(parent); }
    HWND Bar(bool vertical, int w, int h) {
        HWND b = CreateWindowExA(0, "WtScrollBar", "", WS_CHILD | WS_VISIBLE | (vertical ? SBS_VERT : SBS_HORZ), 0, 0, w, h,
                                 parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(nullptr, b);
        return b;
    }
    // The bar keeps its record in the window's user data. The pointer is good only while the
    // window lives.
    static WtScrollBarRec* Rec(HWND b) { return reinterpret_cast<WtScrollBarRec*>(GetWindowLongPtrA(b, GWLP_USERDATA)); }
    static void Set(HWND b, int minimum, int maximum, int page, int pos) {
        SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, minimum, maximum, (UINT)page, pos, 0};
        // SendMessage returns after the bar has handled the message, so the tests can read the new
        // rectangles at once.
        SendMessageA(b, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
    }
};

int Length(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }

}  // namespace

TEST_F(ScrollBarTest, ThumbLengthFollowsThePage) {
    HWND b = Bar(true, 16, 216);
    WtScrollBarRec* s = Rec(b);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(0, s->horizontal);
    Set(b, 0, 100, 10, 0);
    // Track 216 - 2 x 16 = 184; 10 x 184 / 100 = 18, plus one.
    EXPECT_EQ(19, Length(s->parts[2].rc, true));
    // At position 0 the thumb starts right after the first arrow, which takes 16 pixels.
    EXPECT_EQ(16, s->parts[2].rc.top);
    Set(b, 0, 100, 0, 0);
    // With page 0 the same sum gives 0 + 1 = 1 pixel; the length is held at 8 so the thumb can
    // still be grabbed.
    EXPECT_EQ(8, Length(s->parts[2].rc, true));
    Set(b, 0, 100, 10, 50);
    // 50 x 184 / 100 = 92 pixels down the track, counted from the end of the first arrow.
    EXPECT_EQ(16 + 92, s->parts[2].rc.top);
    EXPECT_EQ(RECT({0, 0, 16, 16}).bottom, s->parts[0].rc.bottom);
    // The second arrow takes the last 16 pixels of the bar: 216 - 16 = 200.
    EXPECT_EQ(200, s->parts[1].rc.top);
}

TEST_F(ScrollBarTest, PositionBeyondTheMaximumIsClampedAndWrittenBack) {
    HWND b = Bar(true, 16, 216);
    SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 500, 0};
    SendMessageA(b, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
    // The bar changes the caller's own structure. The limit is the maximum itself; a standard bar
    // with a page of 10 would stop at 91.
    EXPECT_EQ(100, si.nPos);
    SCROLLINFO got = {sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    SendMessageA(b, SBM_GETSCROLLINFO, 0, (LPARAM)&got);
    EXPECT_EQ(100, got.nPos);
    // With no drag under way the track position equals the position.
    EXPECT_EQ(100, got.nTrackPos);
    EXPECT_EQ(10u, got.nPage);
    EXPECT_EQ(100, got.nMax);
    si.nPos = -5;
    // Only the position is valid now, so the range 0 to 100 from before must still apply and -5
    // becomes 0.
    si.fMask = SIF_POS;
    SendMessageA(b, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
    EXPECT_EQ(0, si.nPos);
    SendMessageA(b, SBM_SETPOS, 77, TRUE);
    SendMessageA(b, SBM_GETSCROLLINFO, 0, (LPARAM)&got);
    EXPECT_EQ(77, got.nPos);
}

TEST_F(ScrollBarTest, ArrowsPagesAndThumbSendTheStandardCodes) {
    HWND b = Bar(true, 16, 216);
    Set(b, 0, 100, 10, 0);
    // The second arrow covers 200 to 215. Each press is released before the next one, so the
    // clicks stay separate.
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 210));   // second arrow
    SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(8, 210));
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 5));     // first arrow
    SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(8, 5));
    // The thumb covers 16 to 34, so 150 lies between it and the second arrow.
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 150));   // page area after the thumb
    SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(8, 150));
    // One event for each click: the release sends nothing, where a standard bar would send
    // SB_ENDSCROLL.
    ASSERT_EQ(3u, g_events.size());
    EXPECT_EQ((UINT)WM_VSCROLL, g_events[0].msg);
    EXPECT_EQ(SB_LINEDOWN, (int)LOWORD(g_events[0].wp));
    EXPECT_EQ(SB_LINEUP, (int)LOWORD(g_events[1].wp));
    EXPECT_EQ(SB_PAGEDOWN, (int)LOWORD(g_events[2].wp));
    g_events.clear();
    // Dragging the thumb 46 pixels: 46 / 184 x 100 = 25.
    SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 20));
    SendMessageA(b, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 66));
    SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(8, 66));
    // Only the move reports; pressing on the thumb and letting it go add no event.
    ASSERT_EQ(1u, g_events.size());
    EXPECT_EQ(SB_THUMBTRACK, (int)LOWORD(g_events[0].wp));
    EXPECT_EQ(25, (int)HIWORD(g_events[0].wp));
    SCROLLINFO got = {sizeof got, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    SendMessageA(b, SBM_GETSCROLLINFO, 0, (LPARAM)&got);
    // The tracked position is still there after the button is released, so the owner can ask for
    // it later.
    EXPECT_EQ(25, got.nTrackPos);
    // The context menu's commands.
    g_events.clear();
    SendMessageA(b, WM_COMMAND, 1002, 0);
    SendMessageA(b, WM_COMMAND, 1003, 0);
    ASSERT_EQ(2u, g_events.size());
    EXPECT_EQ(SB_BOTTOM, (int)LOWORD(g_events[0].wp));
    EXPECT_EQ(SB_PAGEUP, (int)LOWORD(g_events[1].wp));
}

TEST_F(ScrollBarTest, AShortBarShowsOnlyItsHatchedBackground) {
    // 30 pixels cannot hold two arrows of 16, let alone a thumb.
    HWND shortBar = Bar(false, 30, 16);
    HWND longBar = Bar(false, 200, 16);
    // Both bars are created at the same place; the long one is moved down so that neither covers
    // the other in the captures.
    SetWindowPos(longBar, nullptr, 0, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Set(shortBar, 0, 100, 10, 0);
    Set(longBar, 0, 100, 10, 0);
    kdtest::Pixels s = kdtest::CaptureClient(shortBar);
    kdtest::Pixels l = kdtest::CaptureClient(longBar);
    ASSERT_FALSE(s.Empty());
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The two background colours together must make up all 480 pixels.
    EXPECT_EQ(30 * 16, s.Count(RGB(255, 255, 255)) + s.Count(face));
    // The long bar is the counterpart: its arrows and thumb have other colours, so the sum has to
    // fall short.
    EXPECT_LT(l.Count(RGB(255, 255, 255)) + l.Count(face), 200 * 16);
}

TEST_F(TableTest, LinkedTablesScrollTogetherWhileSynchronised) {
    ShowWindow(owner.hwnd, SW_SHOWNOACTIVATE);
    tdWinTableRec* t[3];
    HWND windows[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = Create("Test All Types", 70 + i, 250);
        WtSetRowHeight(t[i], 16);
        // 60 rows of 16 pixels make 960 pixels of content, enough room for the steps below.
        for (int r = 0; r < 60; ++r) {
            AllTypesRow row = Row(r + 1);
            AddData(t[i], &row);
        }
        WtPaintTable(t[i], 1);
        windows[i] = t[i]->hwnd;
    }
    ASSERT_EQ(0, WtLinkTables(t[0], 3, windows));
    ASSERT_EQ(0, WtSyncScroll(t[0], 1));
    for (auto* x : t) EXPECT_EQ(1, x->scrollSync);
    // The scroll starts at the middle table, so the step has to travel to both neighbours and not
    // only onward from the first.
    WtVScroll(t[1], SB_LINEDOWN);
    for (auto* x : t) EXPECT_EQ(16, x->vOffset);
    // Thumb track: the first table's bar position goes to every table.
    for (auto* x : t) WtPaintTable(x, 1);
    // Thumb tracking reads the position from the bar, so the bar is set before the code is sent.
    SendMessageA(t[0]->vScroll, SBM_SETPOS, 48, TRUE);
    WtVScroll(t[0], SB_THUMBTRACK);
    for (auto* x : t) EXPECT_EQ(48, x->vOffset);
    // Switched off through another table than the one that switched it on; the setting is cleared
    // in all three.
    WtSyncScroll(t[2], 0);
    for (auto* x : t) EXPECT_EQ(0, x->scrollSync);
    WtVScroll(t[1], SB_LINEDOWN);
    EXPECT_EQ(48, t[0]->vOffset);
    // Only the table that was scrolled goes on, 48 + 16 = 64.
    EXPECT_EQ(64, t[1]->vOffset);
    EXPECT_EQ(48, t[2]->vOffset);
}

TEST_F(TableTest, PageDownMovesByTheDataHeightAndThePaintClampsIt) {
    ShowWindow(owner.hwnd, SW_SHOWNOACTIVATE);
    tdWinTableRec* t = Create("Test All Types");
    WtSetRowHeight(t, 16);
    for (int r = 0; r < 30; ++r) {
        AllTypesRow row = Row(r + 1);
        AddData(t, &row);
    }
    WtPaintTable(t, 1);
    ASSERT_TRUE(t->stateFlags & 0x2);   // 30 rows do not fit in 300 pixels
    // A page is the bottom edge of the data less one row height: with the edge at 284 and rows of
    // 16 it is 268.
    int page = t->dataRect.bottom - t->rowHeight;
    WtVScroll(t, SB_PAGEDOWN);
    EXPECT_EQ(page, t->vOffset);
    WtVScroll(t, SB_PAGEUP);
    EXPECT_EQ(0, t->vOffset);
    WtVScroll(t, SB_BOTTOM);
    // The offset is brought into range when the table paints, so it is compared only after this
    // call.
    WtPaintTable(t, 1);
    // The last row ends at the lower edge. With a content height of 480, a header of 16 and the
    // edge at 284 the offset is 212.
    EXPECT_EQ(t->contentHeight + t->headerHeight - t->dataRect.bottom, t->vOffset);
    WtVScroll(t, SB_TOP);
    WtPaintTable(t, 1);
    EXPECT_EQ(0, t->vOffset);
    EXPECT_EQ(0, t->firstVisible);
}

TEST_F(TableTest, HorizontalStepsAreWholeColumns) {
    ShowWindow(owner.hwnd, SW_SHOWNOACTIVATE);
    tdWinTableRec* t = Create("Test Wide");
    // The temporary vector lives until the end of this statement, long enough for the call to use
    // its data.
    AddData(t, std::vector<int32_t>(12, 1).data());
    WtPaintTable(t, 1);
    ASSERT_EQ(1200, t->contentWidth);
    const int clientW = t->client.right;
    // Line right: the column that crosses the right edge ends exactly at it.
    t->hOffset = 30;
    WtHScroll(t, WM_HSCROLL, SB_LINERIGHT);
    // The column under the right edge. With a client width of 400 it is 429 / 100 = 4; that column
    // ends at 500, so the new offset is 500 - 400 + 1 = 101.
    int edgeCol = (30 + clientW - 1) / 100;
    EXPECT_EQ((edgeCol + 1) * 100 - clientW + 1, t->hOffset);
    // Line left with the left column wholly visible: the previous column's start.
    t->hOffset = 200;
    WtHScroll(t, WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(100, t->hOffset);
    // Line left with the left column cut: its own start.
    t->hOffset = 250;
    WtHScroll(t, WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(200, t->hOffset);
    WtHScroll(t, WM_HSCROLL, SB_RIGHT);
    // The furthest offset keeps the same extra pixel: 1200 - 400 + 1 = 801 at a width of 400.
    EXPECT_EQ(1200 - clientW + 1, t->hOffset);
    WtHScroll(t, WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(0, t->hOffset);
    // Hidden columns are stepped over.
    t->hOffset = 300;
    t->panes[0]->cols[2].flags |= WT_CF_HIDDEN;
    // The column starts have to be worked out again after the flag is set by hand, or column 3
    // would still start at 300.
    WtLayoutColumns(t);
    t->hOffset = 200;   // column 3 now starts at 200
    WtHScroll(t, WM_HSCROLL, SB_LINELEFT);
    // The step lands on the start of column 1; the hidden column 2 takes no step of its own.
    EXPECT_EQ(100, t->hOffset);
}

TEST_F(TableTest, ContentThatFitsNeverScrollsSideways) {
    ShowWindow(owner.hwnd, SW_SHOWNOACTIVATE);
    tdWinTableRec* t = Create("Test Paint");
    int row[11] = {};
    AddData(t, row);
    WtPaintTable(t, 1);
    // Covers single steps, a page, the far end and thumb tracking, since each must come to rest at
    // offset 0 on its own.
    for (int code : {SB_LINERIGHT, SB_PAGERIGHT, SB_RIGHT, SB_THUMBTRACK, SB_LINELEFT}) {
        WtHScroll(t, WM_HSCROLL, code);
        EXPECT_EQ(0, t->hOffset) << code;
    }
}
