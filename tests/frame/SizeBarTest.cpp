// The splitter bar: its direction from its shape, the drag limits, the move and the parent's
// notification, and a disabled bar.
#include <gtest/gtest.h>

#include "frame/SizeBar.h"
#include "support/WinTest.h"

namespace {

// Tests the splitter bar inside a real popup window that plays the parent. The bar reports a move
// by sending its parent WM_SIZE with the bar's control id in wParam, and HostProc stores that in
// the Host that g_pHost points to. Some tests compare the computed drag limits, others send mouse
// input and look at the bar's position, the stored notification and the cursor confinement.
// CKDSizeBar attaches to an existing bar by parent and id.
struct Host {
    HWND hWnd = nullptr;
    int nSizeFromBar = 0;
    LPARAM lSize = 0;
};
Host* g_pHost = nullptr;

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // An ordinary resize by the system carries SIZE_RESTORED, which is 0, and is left out. A bar's
    // id must therefore not be 0, or its notification would be missed here.
    if (m == WM_SIZE && g_pHost && w != SIZE_RESTORED) {
        g_pHost->nSizeFromBar = static_cast<int>(w);
        g_pHost->lSize = l;
    }
    return DefWindowProcA(h, m, w, l);
}

class SizeBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test in the same process, so the function must also report success when
        // the class already exists.
        ASSERT_TRUE(RegisterSizeBarClass(GetModuleHandleA(nullptr)));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdSizeBarHost";
        // The result is not checked: from the second test on the class is already registered, and
        // CreateWindowA uses that one.
        RegisterClassA(&wc);
        m_host.hWnd = CreateWindowA("KdSizeBarHost", "host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        g_pHost = &m_host;
    }
    void TearDown() override {
        // Lifts the confinement in case a test stopped in the middle of a drag; otherwise the
        // cursor would stay confined for later tests.
        ClipCursor(nullptr);
        // Destroying the parent also destroys the bars and panes, which are its children.
        DestroyWindow(m_host.hWnd);
        g_pHost = nullptr;
    }
    HWND Bar(int x, int y, int cx, int cy, int id) {
        return CreateWindowA("KDSizeBar", "", WS_CHILD | WS_VISIBLE, x, y, cx, cy, m_host.hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    }
    RECT ParentScreen() {
        RECT rc;
        GetClientRect(m_host.hWnd, &rc);
        MapWindowPoints(m_host.hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    Host m_host;
};

TEST_F(SizeBarTest, VerticalBarWithoutLeftPaneReachesTheParentEdgePlusMarginPlusOne) {
    // 6 wide and 200 high makes this a vertical bar, which moves left and right. Without panes the
    // parent's edges count: with the client area from 100 to 500 on the screen, the limits are 100
    // + 10 + 1 = 111 and 500 - 20 - 2 = 478. Across its direction of movement the bar keeps its
    // own top and bottom.
    HWND h = Bar(100, 0, 6, 200, 77);
    ASSERT_NE(h, nullptr);
    CKDSizeBar bar;
    ASSERT_TRUE(bar.Attach(m_host.hWnd, 77));
    bar.SetLeadingPane(nullptr, 10);
    bar.SetTrailingPane(nullptr, 20);
    RECT lim = SizeBarDragLimits(h), p = ParentScreen(), rb;
    bar.GetRect(&rb);
    EXPECT_EQ(lim.left, p.left + 10 + 1);
    EXPECT_EQ(lim.right, p.right - 20 - 2);
    EXPECT_EQ(lim.top, rb.top);
    EXPECT_EQ(lim.bottom, rb.bottom);
}

TEST_F(SizeBarTest, HorizontalBarIsLimitedByThePanesAboveAndBelow) {
    HWND hUpper = CreateWindowA("static", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 50, m_host.hWnd, nullptr, nullptr, nullptr);
    HWND hLower = CreateWindowA("static", "", WS_CHILD | WS_VISIBLE, 0, 200, 400, 100, m_host.hWnd, nullptr, nullptr, nullptr);
    HWND h = Bar(0, 100, 200, 6, 78);
    CKDSizeBar bar;
    ASSERT_TRUE(bar.Attach(m_host.hWnd, 78));
    bar.SetLeadingLimits(hUpper, 5);
    bar.SetTrailingLimits(hLower, 7);
    RECT lim = SizeBarDragLimits(h), ru, rl;
    GetWindowRect(hUpper, &ru);
    GetWindowRect(hLower, &rl);
    // The upper pane ends at 150 on the screen and the lower one starts at 300, which gives 150 +
    // 5 + 1 = 156 and 300 - 7 - 2 = 291.
    EXPECT_EQ(lim.top, ru.bottom + 5 + 1);
    EXPECT_EQ(lim.bottom, rl.top - 7 - 2);
}

// SendInput returns before the window has received the input, so messages are pumped for about 200
// ms instead of once.
void Pump() {
    for (int i = 0; i < 20; ++i) {
        kdtest::PumpPending();
        Sleep(10);
    }
}

// Moves the mouse as the hardware would (absolute input, so the cursor confinement applies),
// with an optional button change.
void MouseAt(int x, int y, DWORD dwButton) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Absolute mouse coordinates run from 0 to 65535 across the primary screen, so its last pixel
    // maps to 65535.
    in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    // The move flag is always set, so passing 0 or MOUSEEVENTF_MOVE has the same effect: a move
    // without a button change.
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | (dwButton & ~MOUSEEVENTF_MOVE);
    SendInput(1, &in, sizeof in);
    Pump();
}

TEST_F(SizeBarTest, DragMovesTheBarClampedAndTellsTheParent) {
    HWND h = Bar(0, 100, 200, 6, 79); // wider than high: moves up and down
    SetForegroundWindow(m_host.hWnd);
    RECT p = ParentScreen();
    MouseAt(p.left + 10, p.top + 102, 0);                  // over the bar
    MouseAt(p.left + 10, p.top + 102, MOUSEEVENTF_LEFTDOWN);
    MouseAt(p.left + 10, p.top + 150, MOUSEEVENTF_MOVE);
    RECT rc;
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, m_host.hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // While dragged, the bar's top stays 5 above the cursor wherever it was grabbed. The press was
    // 2 below the top, yet the move to 150 gives 145 and not 148.
    EXPECT_EQ(rc.top, 150 - 5);
    EXPECT_EQ(rc.left, 0);
    // The parent has been told although the button is still down, so notification comes during the
    // drag.
    EXPECT_EQ(m_host.nSizeFromBar, 79);
    EXPECT_EQ(LOWORD(m_host.lSize), 400);
    // Far below the parent: the cursor is held inside the limits, so the bar stops there.
    MouseAt(p.left + 10, p.top + 900, MOUSEEVENTF_MOVE);
    POINT pt;
    GetCursorPos(&pt);
    EXPECT_LE(pt.y, p.bottom - 2);
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, m_host.hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // Measured from where the cursor really stopped, not from the requested 900, which it could
    // not reach.
    EXPECT_EQ(rc.top, pt.y - p.top - 5);
    MouseAt(pt.x, pt.y, MOUSEEVENTF_LEFTUP);
    RECT clip;
    GetClipCursor(&clip);
    EXPECT_GT(clip.bottom - clip.top, p.bottom - p.top) << "the confinement ends with the drag";
}

TEST_F(SizeBarTest, DisabledBarIgnoresTheMouse) {
    HWND h = Bar(0, 100, 200, 6, 80);
    EnableWindow(h, FALSE);
    // The system gives no mouse input to a disabled window, so the message is sent directly to
    // check that the bar itself ignores it.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 3));
    EXPECT_NE(GetCapture(), h);
    EXPECT_EQ(m_host.nSizeFromBar, 0);
}

TEST_F(SizeBarTest, NothingAttachedIsHarmless) {
    CKDSizeBar bar;
    EXPECT_FALSE(bar.Attach(m_host.hWnd, 999));
    // Not empty to begin with, so the empty result has to be written by GetRect.
    RECT rc = {1, 2, 3, 4};
    bar.GetRect(&rc);
    EXPECT_TRUE(IsRectEmpty(&rc));
    bar.SetColor(RGB(1, 2, 3));
    bar.SetLeadingPane(nullptr, 1);
    bar.Invalidate();
}

} // namespace
