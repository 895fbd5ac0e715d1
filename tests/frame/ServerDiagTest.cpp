// The Server Diagnostics window: lines cut at every carriage return and line feed, at most 127
// characters of a text, the newest row in focus, the table filling the window, the minimum
// size and the change of its notify window.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "DesktopSession.h"
#include "support/WinTest.h"
#include "WinTbl.h"
#include "frame/ServerDiag.h"

namespace {

// Drives the Server Diagnostics window through its public calls and window messages, on a desktop
// set up by the base fixture. Text goes in through AddDiagText and is read back from the window's
// table, row by row, so the tests see what the table really holds. The table's window classes must
// be registered before the first CServerDiagWnd is created, which SetUp takes care of.
class ServerDiag : public kdtest::UnshownDesktop {
protected:
    void SetUp() override {
        UnshownDesktop::SetUp();
        // A static local, so the classes are registered once per process and later tests reuse the
        // result; registering the same class name again would fail.
        static bool bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
        ASSERT_TRUE(bClasses);
    }
    std::vector<std::string> Rows(CServerDiagWnd& w) {
        std::vector<std::string> rows;
        tdWinTableRec* t = WtFromWindow(w.Table());
        if (!t) return rows;
        for (int i = 0; i < WtGet(t, WT_ROW_COUNT, 0, nullptr); ++i) {
            // Starts empty, so a cell that yields no text appears as an empty row instead of
            // leftover characters.
            char sz[256] = "";
            WtGetCellValue(t, 0, i, 0, sz, sizeof sz);
            rows.push_back(sz);
        }
        return rows;
    }
};

struct LinesCase {
    std::string text;
    std::vector<std::string> rows;
};

class DiagLines : public ServerDiag, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(DiagLines, EachSeparatorEndsARow) {
    CServerDiagWnd w(g_hFrameWnd);
    ASSERT_NE(w.Window(), nullptr);
    ASSERT_NE(WtFromWindow(w.Table()), nullptr);
    w.AddDiagText(GetParam().text.c_str());
    EXPECT_EQ(Rows(w), GetParam().rows);
    // Rows count from 0, so three rows put the focus on row 2. The start value of -1 cannot match,
    // because even an empty text adds one row.
    tdWtCellPos focus = {-1, -1, -1};
    WtGetCellPos(WtFromWindow(w.Table()), WT_CELL_FOCUS, &focus);
    EXPECT_EQ(focus.row, static_cast<int>(GetParam().rows.size()) - 1) << "the newest row is in view";
}

// A carriage return and a line feed each end a row, so "\r\n" leaves an empty row between
// "Pinging" and "host", and a final "\n" leaves one at the end. Of 200 characters the first 127
// stay in one row; the rest is dropped, not carried into a second row.
INSTANTIATE_TEST_SUITE_P(Table, DiagLines,
                         ::testing::Values(LinesCase{"Pinging\r\nhost", {"Pinging", "", "host"}},
                                           LinesCase{std::string(200, 'a'), {std::string(127, 'a')}},
                                           LinesCase{"done\n", {"done", ""}},
                                           LinesCase{"one line", {"one line"}},
                                           LinesCase{"", {""}},
                                           LinesCase{"a\rb\nc", {"a", "b", "c"}}));

TEST_F(ServerDiag, IsHiddenUnplacedThenTheTableFillsItAndItKeepsItsMinimumSize) {
    CServerDiagWnd w(g_hFrameWnd);
    HWND h = w.Window();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(kdtest::Text(h), "Server Diagnostics");
    EXPECT_FALSE(IsWindowVisible(h));
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(rc.left, -1);
    EXPECT_EQ(rc.top, -1);
    EXPECT_NE(SendMessageA(h, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(h, WM_GETICON, ICON_SMALL, 0), 0);
    // SetWindowPos delivers WM_SIZE before it returns, so the table can be measured at once
    // without pumping messages.
    SetWindowPos(h, nullptr, 10, 10, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rcClient, rcTable;
    GetClientRect(h, &rcClient);
    GetWindowRect(w.Table(), &rcTable);
    // The table's rectangle is in screen coordinates, so its width and height are compared; a
    // client rectangle starts at 0, which makes its right and bottom the size.
    EXPECT_EQ(rcTable.right - rcTable.left, rcClient.right);
    EXPECT_EQ(rcTable.bottom - rcTable.top, rcClient.bottom);
    MINMAXINFO mmi = {};
    SendMessageA(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, 200);
    EXPECT_EQ(mmi.ptMinTrackSize.y, 200);
    SendMessageA(h, UM_DIAGOWNER, reinterpret_cast<WPARAM>(g_hMDIClient), 0);
    EXPECT_EQ(w.Notify(), g_hMDIClient);
}

} // namespace
