// The caption bar in a real host window: where its own buttons sit, how it answers the system's
// caption areas, what client items send for presses and releases, and what the item kinds paint
// (read from a memory bitmap the bar paints the client area into).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include <string>
#include <vector>

#include "support/WinTest.h"
#include "toolkit/CaptionBar.h"

namespace {

// Ties one test's window, caption bar and items together. HostProc reaches it through g_pHost and
// records in commands the id of each WM_COMMAND that the bar lets through, in the order of
// arrival, so a test can compare the whole vector.
struct Host {
    CCaptionBar bar;
    CCaptionButton shaded, check, close, left, right;
    std::vector<int> commands;
    HWND hWnd = nullptr;
};
// The window procedure finds its Host only here, so one host is live at a time. Tests reset it
// before their Host goes out of scope.
Host* g_pHost = nullptr;
// Differs from the colours the paint checks expect of the items, so finding it at a point shows
// the host's own background there.
const COLORREF kHostBack = RGB(0, 128, 0);

// The bar sees each message first, and a nonzero answer ends its handling. While CreateWindowExA
// runs, host.hWnd is still null, so the creation messages fail the handle test and go straight to
// DefWindowProcA.
LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (g_pHost && g_pHost->hWnd == h) {
        if (g_pHost->bar.PreTranslate(h, m, w, l)) return 0;
        // The cast to short keeps negative ids negative: the built-in id -3 arrives as 65533 in
        // the low word and is recorded as -3.
        if (m == WM_COMMAND) g_pHost->commands.push_back(static_cast<short>(LOWORD(w)));
        // WM_NCDESTROY is the last message a window gets. Clearing the handle stops HostProc from
        // routing anything more to the bar.
        if (m == WM_NCDESTROY) g_pHost->hWnd = nullptr;
    }
    return DefWindowProcA(h, m, w, l);
}

// Creates and shows the host with the bar attached, and returns once pending messages are handled.
// The caller keeps the Host alive until the window is destroyed, because g_pHost points at it.
HWND MakeHost(Host& host, DWORD dwStyle, bool bCustom) {
    // A second RegisterClassA with the same name would fail, so the class and its brush are made
    // once and shared by the tests in this process.
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CaptionTestHost";
        wc.hbrBackground = CreateSolidBrush(kHostBack);
        RegisterClassA(&wc);
        s_bRegistered = true;
    }
    InitCommonControls();
    g_pHost = &host;
    host.hWnd = CreateWindowExA(0, "CaptionTestHost", "Caption host", dwStyle, 100, 100, 300, 220, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    host.bar.Attach(host.hWnd, GetModuleHandleA(nullptr), bCustom);
    ShowWindow(host.hWnd, SW_SHOWNORMAL);
    RECT rc;
    GetClientRect(host.hWnd, &rc);
    // The bar is attached only after creation, so the client size is sent once more. It thus gets
    // a WM_SIZE with the real size whatever the earlier calls sent.
    SendMessageA(host.hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    kdtest::PumpPending();
    return host.hWnd;
}

const DWORD kAllBoxes = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

TEST(CaptionBar, BuiltInButtonsByStyle) {
    const int C = GetSystemMetrics(SM_CYCAPTION);
    // Integer division rounds the centring down: a caption height of 18 gives 1 / 2 - 1 = -1, and
    // 26 gives 9 / 2 - 1 = 3.
    const int nTop = (C - 17) / 2 - 1;
    if (C == 18) {
        EXPECT_EQ(nTop, -1);
    }
    struct Case {
        DWORD dwStyle;
        std::vector<int> ids, xFromRight; // x = width - n
    };
    // Neighbours are 19 apart, a 17 wide button and a gap of 2, and the last ends 1 short of the
    // right edge. In a client 300 wide the left edges are 244, 263 and 282; with only a system
    // menu the close button stands alone at 282.
    const Case cases[] = {{kAllBoxes, {-1, -2, -3}, {56, 37, 18}}, {WS_POPUP | WS_CAPTION | WS_SYSMENU, {-3}, {18}}};
    for (const Case& c : cases) {
        Host host;
        HWND h = MakeHost(host, c.dwStyle, true);
        RECT rc;
        GetClientRect(h, &rc);
        const auto& items = host.bar.Items();
        // The loop below indexes c.ids by the item count, so a mismatch has to end the test here.
        ASSERT_EQ(items.size(), c.ids.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->Id(), c.ids[i]);
            EXPECT_EQ(items[i]->Rect().left, rc.right - c.xFromRight[i]);
            EXPECT_EQ(items[i]->Rect().top, nTop);
            EXPECT_EQ(items[i]->Rect().right - items[i]->Rect().left, 17);
        }
        // The window goes before its Host leaves scope, since DestroyWindow still sends messages
        // that HostProc passes to host.bar.
        DestroyWindow(h);
        g_pHost = nullptr;
    }
    Host plain;
    HWND h = MakeHost(plain, kAllBoxes, false);
    EXPECT_TRUE(plain.bar.Items().empty()) << "without the custom caption no buttons";
    EXPECT_EQ(plain.bar.PreTranslate(h, WM_NCLBUTTONDOWN, HTCLOSE, 0), 0) << "and the system keeps its caption";
    DestroyWindow(h);
    g_pHost = nullptr;
}

// The screen point of a caption item's centre: strip coordinates are the client's moved up by
// the caption height.
LPARAM CaptionScreenPoint(HWND h, const CCaptionItem& item) {
    // With a caption height of 18, an item from -1 to 16 has its centre at 7, which becomes client
    // y -11, above the client area where the caption lies.
    POINT pt = {(item.Rect().left + item.Rect().right) / 2,
                (item.Rect().top + item.Rect().bottom) / 2 - GetSystemMetrics(SM_CYCAPTION)};
    ClientToScreen(h, &pt);
    return MAKELPARAM(pt.x, pt.y);
}

TEST(CaptionBar, SystemCaptionAreasAndTheBuiltInButtons) {
    Host host;
    HWND h = MakeHost(host, kAllBoxes, true);
    // Hit codes 8, 9 and 20 are answered even where no item is; others are not.
    struct Hit {
        WPARAM code;
        int want;
    };
    // The point (1, 1) lies on no button of this window, which starts at (100, 100), so the answer
    // depends on the hit code alone.
    for (Hit c : {Hit{HTMINBUTTON, 1}, Hit{HTMAXBUTTON, 1}, Hit{HTCLOSE, 1}, Hit{HTCAPTION, 0}})
        EXPECT_EQ(host.bar.PreTranslate(h, WM_NCLBUTTONDOWN, c.code, MAKELPARAM(1, 1)), c.want) << c.code;

    // Maximise twice: it stays maximised.
    for (int i = 0; i < 2; ++i) {
        // Taken again on each pass, because maximising moves the button on the screen. The
        // messages carry HTCAPTION, which the bar does not answer by itself, so the press must be
        // matched by its position.
        LPARAM pt = CaptionScreenPoint(h, host.bar.MaximizeButton());
        PostMessageA(h, WM_NCLBUTTONDOWN, HTCAPTION, pt);
        PostMessageA(h, WM_NCLBUTTONUP, HTCAPTION, pt);
        kdtest::PumpPending();
        EXPECT_TRUE(IsZoomed(h)) << "press " << i + 1;
        EXPECT_FALSE(host.bar.MaximizeButton().Pressed());
    }
    // A press on the close button let go elsewhere closes nothing; a whole click closes.
    LPARAM pt = CaptionScreenPoint(h, host.bar.CloseButton());
    PostMessageA(h, WM_NCLBUTTONDOWN, HTCAPTION, pt);
    PostMessageA(h, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(5, 5));
    kdtest::PumpPending();
    EXPECT_TRUE(IsWindow(h));
    PostMessageA(h, WM_NCLBUTTONDOWN, HTCAPTION, pt);
    PostMessageA(h, WM_NCLBUTTONUP, HTCAPTION, pt);
    // Waits for up to 5000 ms, since the close may need further messages after the release.
    EXPECT_TRUE(kdtest::PumpUntil([&] { return !IsWindow(h); }, 5000)) << "the close request destroys the host";
    // No DestroyWindow is needed here, as the click has already destroyed the window.
    g_pHost = nullptr;
}

TEST(CaptionBar, ClientPressesAndReleases) {
    Host host;
    HWND h = MakeHost(host, WS_POPUP | WS_BORDER, false);
    CCaptionButton a, b;
    // A covers x 10 to 70 and B covers 40 to 100 in the same rows, so x = 15 hits A alone and x =
    // 50 hits both.
    host.bar.AddItem(&a, 0, 0xFFFFFF, h, 201, "A", CBK_SHADED, 10, 100, 60, 20);
    host.bar.AddItem(&b, 0, 0xFFFFFF, h, 202, "B", CBK_SHADED, 40, 100, 60, 20);
    struct Case {
        const char* name;
        POINT down, up; // down.x < 0: no press
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"a click on A alone", {15, 110}, {15, 110}, {201}},
        {"two overlapping items both send", {50, 110}, {50, 110}, {201, 202}},
        {"pressed in, released out: nothing", {15, 110}, {200, 190}, {}},
        {"released in without a press: nothing", {-1, 0}, {15, 110}, {}},
    };
    for (const Case& c : cases) {
        host.commands.clear();
        if (c.down.x >= 0) PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.down.x, c.down.y));
        PostMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(c.up.x, c.up.y));
        kdtest::PumpPending();
        // Compares order as well as content: in the overlap, A's 201 must come before B's 202, the
        // order in which they were added.
        EXPECT_EQ(host.commands, c.commands) << c.name;
        EXPECT_FALSE(a.Pressed()) << c.name;
        EXPECT_FALSE(b.Pressed()) << c.name;
        // Checked in the cases that send nothing too, because a capture left on the host would
        // carry over into the next case.
        EXPECT_NE(GetCapture(), h) << c.name;
    }
    DestroyWindow(h);
    g_pHost = nullptr;
}

// The client area as the bar paints it on the host's erase.
struct Painted {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[y * w + x]; }
    int Count(COLORREF c, const RECT& r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) == c) ++n;
        return n;
    }
    // Columns form the outer loop, so the result is the leftmost match in any row, or -1 when the
    // colour is absent.
    int FirstColumnWith(COLORREF c, const RECT& r) const {
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                if (At(x, y) == c) return x;
        return -1;
    }
};

Painted PaintClientOf(Host& host) {
    RECT rc;
    GetClientRect(host.hWnd, &rc);
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    HBITMAP hBmp = CreateCompatibleBitmap(hScreen, rc.right, rc.bottom);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    // The erase carries the memory DC in wParam and passes through HostProc to the bar, so the
    // painting lands in the bitmap.
    SendMessageA(host.hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hMem), 0);
    Painted p;
    p.w = rc.right;
    p.h = rc.bottom;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x) p.px.push_back(GetPixel(hMem, x, y));
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);
    return p;
}

TEST(CaptionBar, KindsPaint) {
    Host host;
    HWND h = MakeHost(host, WS_POPUP | WS_BORDER, false);
    LOGFONTA lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    // Without smoothing the glyph pixels have exactly the text colour, which the search for pure
    // red below relies on.
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyA(lf.lfFaceName, "Arial");
    host.bar.AddItem(&host.shaded, 0, 0xFFFFFF, h, 301, "", CBK_SHADED, 10, 10, 76, 24);
    host.check.SetFont(lf);
    host.bar.AddItem(&host.check, RGB(255, 0, 0), 0, h, 302, "Chk", CBK_CHECK, 10, 50, 100, 20);
    host.bar.AddItem(&host.close, 0, 0, h, 303, "", CBK_CLOSE, 150, 10, 17, 17);
    host.close.Enable(0);

    Painted p = PaintClientOf(host);
    // The host's own erase (lParam 1) lands in the bar's bitmap: its background around the items.
    EXPECT_EQ(p.At(200, 150), kHostBack);
    // Kind 9: a shaded face, the shade colour behind its corners.
    EXPECT_EQ(p.At(10 + 30, 10 + 12), RGB(210, 210, 210));
    EXPECT_EQ(p.At(10, 10), RGB(0x87, 0x87, 0x87));
    // Kind 10: the box at the left, the text from height + 2 on.
    EXPECT_EQ(p.At(10 + 98, 51), RGB(0xE2, 0xEC, 0xF5));
    EXPECT_EQ(p.At(10 + 5, 53 + 5), RGB(255, 255, 255)) << "inside the box";
    EXPECT_EQ(p.At(10, 53), RGB(0xAC, 0xA8, 0x99)) << "the box's outer top left";
    RECT rcCheck = {10, 50, 110, 70};
    int x = p.FirstColumnWith(RGB(255, 0, 0), rcCheck);
    // The text area starts at 10 + 20 + 2 = 32; the upper bound of 34 leaves room for the blank
    // columns before the first glyph.
    EXPECT_GE(x, 10 + 20 + 2);
    EXPECT_LE(x, 10 + 20 + 4);
    EXPECT_EQ(p.Count(RGB(0x4D, 0x4D, 0x4D), rcCheck), 0) << "unchecked";
    // Kind 1001 disabled: a grey cross on a face 50 darker.
    RECT rcClose = {150, 10, 167, 27};
    EXPECT_GT(p.Count(RGB(0x9B, 0x9B, 0x9B), rcClose), 8);
    EXPECT_EQ(p.Count(RGB(255, 255, 255), rcClose), 0);
    // Each channel drops by 50, from (166, 57, 68) to (116, 7, 18), and none falls below zero.
    EXPECT_EQ(p.At(158, 10), RGB(0xA6 - 50, 0x39 - 50, 0x44 - 50));

    // A click on the check box flips it and sends its id.
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 60));
    PostMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(15, 60));
    kdtest::PumpPending();
    EXPECT_EQ(host.commands, std::vector<int>({302}));
    EXPECT_TRUE(host.check.IsChecked());
    // The earlier p is a snapshot, so the client area is painted again to see the mark.
    p = PaintClientOf(host);
    EXPECT_GT(p.Count(RGB(0x4D, 0x4D, 0x4D), rcCheck), 6) << "the check mark";
    EXPECT_EQ(p.At(13, 59), RGB(0x4D, 0x4D, 0x4D));
    DestroyWindow(h);
    g_pHost = nullptr;
}

TEST(CaptionBar, TextsAreCut) {
    Host host;
    HWND h = MakeHost(host, WS_POPUP, false);
    CCaptionButton item;
    std::string longText(100, 'x');
    host.bar.AddItemWithTip(&item, 0, 0, h, 1, longText.c_str(), CBK_HIGHLIGHT, 0, 0, 10, 10, 42, longText.c_str());
    char sz[128] = "";
    // The buffer holds 128, more than the 100 characters given, so a length of 63 comes from the
    // item's own limit and not from this call.
    item.GetText(sz, sizeof sz);
    EXPECT_EQ(strlen(sz), 63u);
    RECT rc;
    EXPECT_EQ(item.GetScreenRect(nullptr), 0);
    EXPECT_EQ(item.GetScreenRect(&rc), 1);
    DestroyWindow(h);
    g_pHost = nullptr;
}

} // namespace
