// The StrikeBar: its items' texts, the capacity, the toggle, clicks sent to the parent, and the
// two-point line.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "options/StrikeBar.h"

namespace {

// File-level because ParentProc is a plain callback with no link to the test object. SetUp empties
// it, and a test that checks twice empties it again in between.
std::vector<int> g_commands;
LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // The low word of wParam holds the sender's id, which is what the bar's items are told apart
    // by.
    if (m == WM_COMMAND) g_commands.push_back(LOWORD(w));
    return DefWindowProcA(h, m, w, l);
}

class StrikeBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterStrikeBarClass(hInst));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = hInst;
        wc.lpszClassName = "KdStrikeBarParent";
        // The result is not checked: from the second test on, the class already exists in the
        // process, the call fails and the first registration serves.
        RegisterClassA(&wc);
        hParent_ = CreateWindowExA(0, "KdStrikeBarParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 600, 100, nullptr, nullptr,
                                   hInst, nullptr);
        ASSERT_NE(nullptr, hParent_);
        g_commands.clear();
    }
    void TearDown() override
    {
        // Destroying the parent destroys its child windows too, so the bars from Make need no
        // cleanup of their own.
        if (hParent_) DestroyWindow(hParent_);
    }
    StrikeBarData* Make(int nWidth)
    {
        HWND h = CreateWindowExA(0, kStrikeBarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, nWidth, 21, hParent_,
                                 (HMENU)14102, GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(nullptr, h);
        return StrikeBarOf(h);
    }
    // Press and release take separate client points so that a test can press on one item and let
    // go on another. SendMessage returns after the bar has handled the message, so g_commands is
    // complete when Click returns.
    void Click(StrikeBarData* d, POINT down, POINT up)
    {
        SendMessageA(d->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        SendMessageA(d->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    }
    HWND hParent_ = nullptr;
};

TEST_F(StrikeBar, ItemTextsValuesAndCapacity)
{
    StrikeBarData* d = Make(400);
    ASSERT_NE(nullptr, d);
    // 326 / 63 gives 5 whole items; with the right reserve below, 260 / 63 gives 4.
    EXPECT_EQ((400 - 74) / 63, StrikeBarCapacity(d));
    d->bRightReserve = true;
    EXPECT_EQ((400 - 140) / 63, StrikeBarCapacity(d));
    d->bRightReserve = false;
    AddStrikeBarItem(d, "All", 14103, 0, 0xC0C0C0, nullptr);
    StrikeBarItem* jan = AddStrikeBarItem(d, "20120120", 14104, 0, 0xC0C0C0, "W");
    StrikeBarItem* bad = AddStrikeBarItem(d, "20121320", 14105, 0, 0xC0C0C0, nullptr);
    ASSERT_TRUE(jan && bad);
    EXPECT_STREQ("Jan12", jan->szText);
    EXPECT_STREQ("W", jan->szLabel);
    EXPECT_EQ(20120120, jan->nValue);
    EXPECT_STREQ("12", bad->szText) << "month 13: the year's two digits alone";
    EXPECT_EQ(jan, FindStrikeBarItemByValue(d, 20120120));
    EXPECT_EQ(bad, FindStrikeBarItem(d, 14105));
    EXPECT_EQ(3, SelectStrikeBarItem(d, 14104));
    EXPECT_STREQ("Jan12", StrikeBarSelectedText(d));
    // A month item does not toggle and answers 0; the next test's ST item answers 1.
    EXPECT_EQ(0, ToggleStrikeBarItem(jan));
    ClearStrikeBar(d);
    EXPECT_TRUE(d->items.empty());
}

TEST_F(StrikeBar, AClickSendsTheIdAndTheToggleSwitches)
{
    StrikeBarData* d = Make(500);
    AddStrikeBarItem(d, "All", 14103, 0, 0xC0C0C0, nullptr);
    AddStrikeBarItem(d, "20270115", 14104, 0, 0xC0C0C0, nullptr);
    StrikeBarItem* st = AddStrikeBarItem(d, "ST OFF", 14153, 0, 0x1A00D4, nullptr);
    UpdateWindow(d->hWnd);
    // "All" at 39 to 99; the first expiration's slot 1 at 123 to 183.
    Click(d, {60, 10}, {60, 10});
    Click(d, {150, 10}, {150, 10});
    Click(d, {60, 10}, {150, 10});   // pressed on one, released on another: nothing
    EXPECT_EQ((std::vector<int>{14103, 14104}), g_commands);
    g_commands.clear();
    RECT rc;
    GetClientRect(d->hWnd, &rc);
    // The client area is 500 wide, so this clicks at x = 470, on the ST item at the right end.
    // ParentProc merely records the id, so the changed text and colour come from the bar itself.
    Click(d, {rc.right - 30, 10}, {rc.right - 30, 10});
    EXPECT_EQ((std::vector<int>{14153}), g_commands);
    EXPECT_STREQ("ST ON", st->szText);
    EXPECT_EQ(0x04B01Cu, st->clrBack);
    EXPECT_EQ(1, ToggleStrikeBarItem(st));
    EXPECT_STREQ("ST OFF", st->szText);
}

TEST(DrawLineTest, TheLastPointIsNotDrawn)
{
    HDC hScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hScreen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would be monochrome too.
    HBITMAP hbm = CreateCompatibleBitmap(hScreen, 20, 4);
    ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    RECT rc = {0, 0, 20, 4};
    FillRect(hdc, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
    HGDIOBJ hPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DrawLine(hdc, 0, 0, 10, 0));
    for (int x = 0; x < 10; x++) EXPECT_EQ(0u, GetPixel(hdc, x, 0) & 0xFFFFFF) << x;
    EXPECT_EQ(0xFFFFFFu, GetPixel(hdc, 10, 0) & 0xFFFFFF);
    // The old pen and bitmap go back first, because a bitmap still selected into a DC cannot be
    // deleted.
    SelectObject(hdc, hPen);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

} // namespace
