// Window placement over a reference window, on its monitor, or on the primary screen.
#include <gtest/gtest.h>

#include <windows.h>

#include "feed/FeedWindows.h"

namespace {

HWND Popup(int x, int y, int w, int h, HWND hOwner)
{
    return CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, x, y, w, h, hOwner, 0, GetModuleHandleA(0), 0);
}

RECT Rect(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return r;
}

TEST(FeedWindows, CentresOverTheReferenceOrItsOwner)
{
    HWND owner = Popup(100, 100, 400, 300, 0);
    HWND w = Popup(0, 0, 200, 100, owner);
    PlaceWindowOnMonitor(w, owner);
    EXPECT_EQ(200, Rect(w).left);
    EXPECT_EQ(200, Rect(w).top);
    SetWindowPos(w, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PlaceWindowOnItsMonitor(w); // no reference: the owner
    EXPECT_EQ(200, Rect(w).left);
    DestroyWindow(w);
    DestroyWindow(owner);
}

TEST(FeedWindows, StaysWhollyOnTheMonitor)
{
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    HWND ref = Popup(cx - 50, cy - 50, 40, 40, 0);
    HWND w = Popup(0, 0, 300, 200, 0);
    PlaceWindowOnMonitor(w, ref);
    RECT r = Rect(w);
    EXPECT_EQ((cx - 300) / 2, r.left) << "centred on the monitor instead";
    EXPECT_EQ((cy - 200) / 2, r.top);
    DestroyWindow(ref);
    PlaceWindowOnMonitor(w, 0); // neither reference nor owner: the primary screen
    EXPECT_EQ((cx - 300) / 2, Rect(w).left);
    DestroyWindow(w);
}

} // namespace
