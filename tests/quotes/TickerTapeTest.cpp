// The line tape in a real window: slots per row and rows from the window's size, the jump of a
// full scrolling tape, board rows growing the table, cut cell texts, the clear, the line spacing,
// a line's own background at and below 0x1000000, a stale context, negative columns and rows.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "quotes/TickerTape.h"
#include "support/WinTest.h"

namespace {

LRESULT CALLBACK TapeWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    void* p = reinterpret_cast<void*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (m == WM_PAINT && p) {
        TapeCommand(p, TAPE_PAINT, 0, 0);
        return 0;
    }
    if (m == WM_ERASEBKGND) return 1;
    return DefWindowProcA(h, m, w, l);
}

class TickerTape : public ::testing::Test {
protected:
    void SetUp() override {
        static bool s_bClass = false;
        if (!s_bClass) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = TapeWndProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "KdTapeTest";
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            RegisterClassA(&wc);
            s_bClass = true;
        }
        m_hFont = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
        // The width and height of "M" in that font.
        HDC hdc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(hdc, m_hFont);
        SIZE sz;
        GetTextExtentPoint32A(hdc, "M", 1, &sz);
        SelectObject(hdc, old);
        ReleaseDC(nullptr, hdc);
        m_cx = sz.cx;
        m_cy = sz.cy;
    }
    void TearDown() override {
        if (m_pTape) TapeCommand(m_pTape, TAPE_FREE, 0, 0);
        if (m_hWnd) DestroyWindow(m_hWnd);
        DeleteObject(m_hFont);
    }
    // A shown window of that client size with a tape of those columns, in the font.
    void Make(int cxClient, int cyClient, std::vector<int> widths, bool bBoard = false) {
        RECT rc = {0, 0, cxClient, cyClient};
        AdjustWindowRect(&rc, WS_POPUP, FALSE);
        m_hWnd = CreateWindowA("KdTapeTest", "tape", WS_POPUP | WS_VISIBLE, 10, 10, rc.right - rc.left, rc.bottom - rc.top,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_widths = widths;
        m_pTape = reinterpret_cast<void*>(TapeCommand(m_hWnd, TAPE_CREATE, static_cast<int>(widths.size()),
                                                      reinterpret_cast<INT_PTR>(m_widths.data())));
        ASSERT_NE(m_pTape, nullptr);
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_pTape));
        TapeCommand(m_pTape, TAPE_FONT, 0, reinterpret_cast<INT_PTR>(m_hFont));
        if (bBoard) TapeCommand(m_pTape, TAPE_BOARD, 0, 1);
        TapeCommand(m_pTape, TAPE_RESIZE, 0, 0);
    }
    TapeState State() {
        TapeState s;
        EXPECT_TRUE(GetTapeState(static_cast<TapeContext*>(m_pTape), &s));
        return s;
    }
    void Line(const char* pszText, int nRow = 0, COLORREF crBack = static_cast<COLORREF>(-1)) {
        TapeCommand(m_pTape, TAPE_TEXTCOLOR, 0, RGB(0, 0, 0));
        TapeCommand(m_pTape, TAPE_CELLBACK, 0, static_cast<INT_PTR>(crBack));
        TapeCommand(m_pTape, TAPE_CELLTEXT, 0, reinterpret_cast<INT_PTR>(pszText));
        TapeCommand(m_pTape, TAPE_COMMIT, nRow, 0);
    }
    TapeContext* Tape() { return static_cast<TapeContext*>(m_pTape); }
    HFONT m_hFont = nullptr;
    int m_cx = 0, m_cy = 0;
    HWND m_hWnd = nullptr;
    void* m_pTape = nullptr;
    std::vector<int> m_widths;
};

TEST_F(TickerTape, SlotsPerRowAndRowsFollowTheWindow) {
    // Lines four "M" wide in a window of 3.25 lines: 3 slots per row.
    Make(m_cx * 13, m_cy * 5, {2, 2});
    TapeState s = State();
    EXPECT_EQ(s.cxChar, m_cx);
    EXPECT_EQ(s.cyLine, m_cy);
    EXPECT_EQ(s.nSlotsPerRow, 3);
    EXPECT_EQ(s.nRows, 5);
    EXPECT_EQ(s.nVisible, 15);
    EXPECT_EQ(s.nCapacity, 50);
    // Board mode: always one per row.
    TapeCommand(m_pTape, TAPE_BOARD, 0, 1);
    TapeCommand(m_pTape, TAPE_RESIZE, 0, 0);
    EXPECT_EQ(State().nSlotsPerRow, 1);
    EXPECT_EQ(State().nComposing, 49);
    // A window lower than a line still has one row.
    TapeCommand(m_pTape, TAPE_BOARD, 0, 0);
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_cx * 13, m_cy / 2, SWP_NOMOVE | SWP_NOZORDER);
    TapeCommand(m_pTape, TAPE_RESIZE, 0, 0);
    EXPECT_EQ(State().nRows, 1);
    // Line spacing 1.25 at the next layout.
    TapeCommand(m_pTape, TAPE_SPACING, 0, 1250);
    TapeCommand(m_pTape, TAPE_RESIZE, 0, 0);
    EXPECT_EQ(State().cyLine, static_cast<int>(m_cy * 1.25f));
    if (m_cy == 16) {
        EXPECT_EQ(State().cyLine, 20);
    }
}

TEST_F(TickerTape, AFullTapeJumpsUpByATenthOfItsRows) {
    Make(m_cx * 6, m_cy * 20, {6});
    ASSERT_EQ(State().nRows, 20);
    ASSERT_EQ(State().nScrollStep, 2);
    for (int i = 0; i < 20; ++i) Line(("L" + std::to_string(i)).c_str());
    EXPECT_EQ(State().nSlotsDrawn, 20);
    EXPECT_EQ(State().nFirstShown, 0);
    Line("L20");
    EXPECT_EQ(State().nFirstShown, 2) << "the 21st line: two rows up";
    EXPECT_EQ(State().nSlotsDrawn, 19);
    EXPECT_EQ(TapeCellText(Tape(), State().nNewest, 0), "L20");
    // The ring holds 49 lines: the 50th overwrites the first.
    for (int i = 21; i < 50; ++i) Line(("L" + std::to_string(i)).c_str());
    EXPECT_EQ(State().nFilled, 49);
    EXPECT_EQ(TapeCellText(Tape(), 0, 0), "L49");
    EXPECT_EQ(State().nOldest, 1);
}

TEST_F(TickerTape, BoardRowsReplaceTheirRowAndGrowTheTable) {
    Make(m_cx * 10, m_cy * 10, {6, 4}, true);
    Line("ROW1", 1);
    Line("ROW48", 48);
    EXPECT_EQ(TapeCellText(Tape(), 1, 0), "ROW1");
    EXPECT_EQ(TapeCellText(Tape(), 49, 0), "") << "the composing line is empty again";
    Line("ROW60", 60);
    TapeState s = State();
    EXPECT_EQ(s.nCapacity, 62);
    EXPECT_EQ(s.nComposing, 61);
    EXPECT_EQ(TapeCellText(Tape(), 1, 0), "ROW1");
    EXPECT_EQ(TapeCellText(Tape(), 48, 0), "ROW48");
    EXPECT_EQ(TapeCellText(Tape(), 60, 0), "ROW60");
    EXPECT_EQ(TapeCellText(Tape(), 49, 0), "");
    // A cell text longer than its column is cut; command 5 empties every line.
    Line("ABCDEFGH", 2);
    EXPECT_EQ(TapeCellText(Tape(), 2, 0), "ABCDEF");
    TapeCommand(m_pTape, TAPE_CLEAR, 0, 0);
    for (int i : {1, 2, 48, 60}) EXPECT_EQ(TapeCellText(Tape(), i, 0), "") << i;
    // Negative numbers are refused: no write before the line.
    TapeCommand(m_pTape, TAPE_CELLTEXT, -1, reinterpret_cast<INT_PTR>("XX"));
    TapeCommand(m_pTape, TAPE_CELLTEXT, 2, reinterpret_cast<INT_PTR>("XX"));
    EXPECT_EQ(TapeCellText(Tape(), State().nComposing, 0), "");
    Line("NEG", -3);
    EXPECT_EQ(State().nCapacity, 62);
    EXPECT_EQ(TapeCellText(Tape(), State().nComposing, 0), "NEG") << "not committed anywhere";
}

TEST_F(TickerTape, ALinesBackgroundBelow0x1000000FillsItsSlot) {
    Make(m_cx * 8, m_cy * 4, {4, 4}, true);
    TapeCommand(m_pTape, TAPE_BACKCOLOR, 0, RGB(255, 255, 255));
    Line("", 0, RGB(0, 0, 255));
    Line("", 1, 0x1000000);
    Line("", 2, 0xFFFFFF);
    kdtest::Pixels px = kdtest::CaptureClient(m_hWnd);
    ASSERT_FALSE(px.Empty());
    const int w = m_cx * 8;
    EXPECT_EQ(px.At(1, 1), RGB(0, 0, 255)) << "row 0 in its own background";
    EXPECT_EQ(px.At(w - 6, 1), RGB(0, 0, 255));
    EXPECT_EQ(px.At(w - 4, 1), RGB(255, 255, 255)) << "ending 5 pixels before the line's right edge";
    EXPECT_EQ(px.At(1, m_cy + 1), RGB(255, 255, 255)) << "0x1000000: no background of its own";
    EXPECT_EQ(TapeCellBack(Tape(), 0, 0), RGB(0, 0, 255));
}

TEST_F(TickerTape, ATallBoardPaintsItsWholeBackground) {
    Make(m_cx * 8, m_cy * 60, {4, 4}, true);
    TapeCommand(m_pTape, TAPE_BACKCOLOR, 0, RGB(255, 255, 255));
    TapeCommand(m_pTape, TAPE_SPACING, 0, 1250);
    TapeCommand(m_pTape, TAPE_RESIZE, 0, 0);
    TapeCommand(m_pTape, TAPE_CLEAR, 0, 0);
    Line("HEAD", 0);
    Line("ROW1", 1);
    kdtest::Pixels px = kdtest::CaptureClient(m_hWnd);
    ASSERT_FALSE(px.Empty());
    // Rows never written have no background of their own: the tape's shows.
    for (int y : {m_cy * 5, m_cy * 30, m_cy * 60 - 2}) EXPECT_EQ(px.At(2, y), RGB(255, 255, 255)) << y;
}

TEST_F(TickerTape, AStaleOrNullContextAnswers0) {
    EXPECT_EQ(0, TapeCommand(nullptr, TAPE_PAINT, 0, 0));
    EXPECT_EQ(0, TapeCommand(nullptr, TAPE_CREATE, 1, 0));
    alignas(8) unsigned char fake[512] = {};
    EXPECT_EQ(0, TapeCommand(fake, TAPE_COMMIT, 0, 0));
    EXPECT_EQ(0, TapeCommand(fake, TAPE_FREE, 0, 0));
    Make(m_cx * 8, m_cy * 4, {4});
    EXPECT_EQ(1, TapeCommand(m_pTape, 99, 0, 0)) << "an unknown command does nothing";
}

} // namespace
