// The chart control window: the notifications its parent gets, in order, with the last event
// read back while the parent handles them, and the space key's replace command.
#include <gtest/gtest.h>

#include <vector>

#include "charts/ChartControl.h"
#include "charts/Charts.h"
#include "support/WinTest.h"

namespace {

// Sends input messages to a real chart control and checks the WM_COMMAND messages its parent
// receives. While handling one, ParentProc finds the control with FromWindow, reads its last event
// and appends both to the global g_seen. The fixture builds a parent with one chart, id 1002, for
// each test and empties g_seen as its last step. Tests then compare the records with the messages
// they sent.
struct Seen {
    UINT uCmdHigh;     // the notification's high word (or the command id for plain commands)
    WPARAM wParamCmd;
    HWND hFrom;
    UINT uLastMsg;     // GetLastEvent during the notification
    WPARAM wLast;
    LPARAM lLast;
};
std::vector<Seen> g_seen;

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) {
        Seen s = {HIWORD(w), w, reinterpret_cast<HWND>(l), 0, 0, 0};
        // If no control belongs to the sender, the three event fields keep their zeros.
        if (CChartControl* c = CChartControl::FromWindow(reinterpret_cast<HWND>(l)))
            c->GetLastEvent(&s.uLastMsg, &s.wLast, &s.lLast);
        g_seen.push_back(s);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

class ChartControl : public ::testing::Test {
 protected:
    // Runs before each test, so RegisterChartControlClass has to succeed again when the class
    // already exists. The parent class is registered again too, but its result is not checked.
    void SetUp() override {
        HINSTANCE hi = GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterChartControlClass(hi));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = hi;
        wc.lpszClassName = "ChartControlTestParent";
        RegisterClassA(&wc);
        // Created hidden: messages sent directly to the chart need no visible window. Only the
        // paint test shows it.
        m_hParent = CreateWindowA("ChartControlTestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, hi, nullptr);
        ASSERT_NE(nullptr, m_hParent);
        m_hChart = Make(1002);
        g_seen.clear();
    }
    void TearDown() override { DestroyWindow(m_hParent); }
    HWND Make(int id) {
        return CreateWindowA("WinChart", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, m_hParent,
                             reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
    }
    HWND m_hParent = nullptr;
    HWND m_hChart = nullptr;
};

TEST_F(ChartControl, ClassSettings) {
    // GetClassInfoExA needs the structure size in the first member; the rest starts as zero.
    WNDCLASSEXA wc = {sizeof wc};
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "WinChart", &wc));
    EXPECT_EQ(UINT(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS), wc.style);
    EXPECT_EQ(4, wc.cbWndExtra);
    EXPECT_EQ(0, wc.cbClsExtra);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), wc.hbrBackground);
    // With no class cursor, Windows does not restore one on mouse moves, so the cursor is left for
    // code to set.
    EXPECT_EQ(nullptr, wc.hCursor);
    CChartControl* c = CChartControl::FromWindow(m_hChart);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(m_hParent, c->m_hParent);
    EXPECT_EQ(1002, c->m_nId);
    EXPECT_EQ(m_hChart, c->m_hWnd);
    // Another window's word 0 is not taken for a record.
    EXPECT_EQ(nullptr, CChartControl::FromWindow(m_hParent));
}

// The notification carries the message number in its high word and the control id in its low word.
// WM_LBUTTONDOWN is 513, so the parent sees 513 above 1002.
TEST_F(ChartControl, MouseMessagesNotifyTheParentWithTheirEvent) {
    struct Case { UINT msg; WPARAM w; LPARAM l; bool bNotified; };
    const Case kCases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 50), true},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(41, 52), true},
        {WM_LBUTTONUP, 0, MAKELPARAM(42, 53), true},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20), true},   // notified only
        {WM_HSCROLL, SB_LINEDOWN, 0, true},
        {WM_VSCROLL, SB_LINEUP, 0, true},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 50), false},
        {WM_RBUTTONUP, 0, MAKELPARAM(10, 20), false},
        {WM_KEYDOWN, VK_SPACE, 0, false},
    };
    for (const Case& c : kCases) {
        g_seen.clear();
        // No message loop runs here, so the notification must be sent, not posted, to be in g_seen
        // when this returns.
        SendMessageA(m_hChart, c.msg, c.w, c.l);
        SCOPED_TRACE(c.msg);
        if (!c.bNotified) {
            EXPECT_TRUE(g_seen.empty());
            continue;
        }
        ASSERT_EQ(1u, g_seen.size());
        EXPECT_EQ(c.msg, g_seen[0].uCmdHigh);
        EXPECT_EQ(1002u, LOWORD(g_seen[0].wParamCmd));
        EXPECT_EQ(m_hChart, g_seen[0].hFrom);
        // Read inside the parent's handler, so this holds only if the control stores the event
        // before it notifies.
        EXPECT_EQ(c.msg, g_seen[0].uLastMsg);
        EXPECT_EQ(c.w, g_seen[0].wLast);
        EXPECT_EQ(c.l, g_seen[0].lLast);
    }
}

TEST_F(ChartControl, SpaceKeyUpAsksToReplaceTheChart) {
    SendMessageA(m_hChart, WM_KEYUP, VK_SPACE, 0);
    ASSERT_EQ(1u, g_seen.size());
    // The whole wParam is compared, so the high word must be 0. With a null sender it looks like a
    // menu command, not a control notification.
    EXPECT_EQ(5082u, g_seen[0].wParamCmd);
    EXPECT_EQ(nullptr, g_seen[0].hFrom);
    g_seen.clear();
    SendMessageA(m_hChart, WM_KEYUP, 'A', 0);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(ChartControl, TwoControlsKeepTheirOwnEvents) {
    HWND h2 = Make(1003);
    SendMessageA(m_hChart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 2));
    SendMessageA(h2, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    UINT m1, m2;
    WPARAM w1, w2;
    LPARAM l1, l2;
    // The second control has had its own event since, so a last event shared between controls
    // would show WM_MOUSEMOVE here.
    EXPECT_EQ(0, CChartControl::FromWindow(m_hChart)->GetLastEvent(&m1, &w1, &l1));
    CChartControl::FromWindow(h2)->GetLastEvent(&m2, &w2, &l2);
    EXPECT_EQ(UINT(WM_LBUTTONDOWN), m1);
    EXPECT_EQ(MAKELPARAM(1, 2), l1);
    EXPECT_EQ(UINT(WM_MOUSEMOVE), m2);
    EXPECT_EQ(MAKELPARAM(3, 4), l2);
    EXPECT_EQ(1003u, LOWORD(g_seen.back().wParamCmd));
    DestroyWindow(h2);
}

TEST_F(ChartControl, PaintLeavesTheControlValidated) {
    // A hidden window collects no update region, so without this the check below would pass
    // whatever the control did. The window is shown without being activated.
    ShowWindow(m_hParent, SW_SHOWNOACTIVATE);
    InvalidateRect(m_hChart, nullptr, TRUE);
    SendMessageA(m_hChart, WM_PAINT, 0, 0);
    RECT rc;
    // Returns zero when nothing is left to repaint. If painting did not validate the area, Windows
    // would keep producing WM_PAINT.
    EXPECT_FALSE(GetUpdateRect(m_hChart, &rc, FALSE));
}

}  // namespace
