// VOVOButton32 driven by mouse and key messages: the notifications its parent receives, its
// state, its dialog codes, and what it paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WinTest.h"
#include "toolkit/ShadedButton.h"
#include "toolkit/VovoButton.h"

namespace {

std::vector<int> g_codes; // notification codes the parent received, in order

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && LOWORD(w) == 77) {
        g_codes.push_back(HIWORD(w));
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND Parent() {
    static HWND s_h = nullptr;
    if (s_h) return s_h;
    EXPECT_TRUE(RegisterVovoButtonClass(GetModuleHandleA(nullptr)));
    EXPECT_TRUE(RegisterVovoButtonClass(GetModuleHandleA(nullptr))) << "a second registration is harmless";
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VovoTestParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    s_h = CreateWindowExA(0, wc.lpszClassName, "Buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                          nullptr, nullptr, wc.hInstance, nullptr);
    kdtest::PumpPending();
    return s_h;
}

HWND MakeButton(DWORD dwStyle, const char* pszText = "Go") {
    HWND h = CreateWindowExA(0, VOVO_BUTTON_CLASS, pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwStyle, 20, 20, 76,
                             22, Parent(), reinterpret_cast<HMENU>(77), GetModuleHandleA(nullptr), nullptr);
    SetFocus(h);
    kdtest::PumpPending();
    g_codes.clear();
    return h;
}

enum Act { DOWN, UP, MOVE_OUT, MOVE_IN, KEY_DOWN_RETURN, KEY_UP_RETURN, KEY_DOWN_SPACE, KEY_UP_SPACE };

void Do(HWND h, Act a) {
    const LPARAM in = MAKELPARAM(30, 10), out = MAKELPARAM(200, 10);
    switch (a) {
    case DOWN: PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, in); break;
    case UP: PostMessageA(h, WM_LBUTTONUP, 0, in); break;
    case MOVE_OUT: PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, out); break;
    case MOVE_IN: PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, in); break;
    case KEY_DOWN_RETURN: PostMessageA(h, WM_KEYDOWN, VK_RETURN, 0x001C0001); break;
    case KEY_UP_RETURN: PostMessageA(h, WM_KEYUP, VK_RETURN, 0xC01C0001); break;
    case KEY_DOWN_SPACE: PostMessageA(h, WM_KEYDOWN, VK_SPACE, 0x00390001); break;
    case KEY_UP_SPACE: PostMessageA(h, WM_KEYUP, VK_SPACE, 0xC0390001); break;
    }
    kdtest::PumpPending();
}

struct InputCase {
    const char* name;
    DWORD dwStyle;
    std::vector<Act> acts;
    std::vector<int> codes; // 0 click, 2 pushed, 3 unpushed
    int nState;             // BM_GETSTATE at the end (the button keeps the focus: 8)
};

TEST(VovoButton, InputTable) {
    const InputCase cases[] = {
        {"return shows the press but gives no click", VBS_NOTIFY, {KEY_DOWN_RETURN, KEY_UP_RETURN}, {2, 3}, 8},
        {"space clicks on release", VBS_NOTIFY, {KEY_DOWN_SPACE, KEY_UP_SPACE}, {2, 3, 0}, 8},
        {"space held: pressed until released", VBS_NOTIFY, {KEY_DOWN_SPACE}, {2}, 12},
        {"a mouse click", VBS_NOTIFY, {DOWN, UP}, {2, 3, 0}, 8},
        {"without the notify style only the click", 0, {DOWN, UP}, {0}, 8},
        {"a press let go outside gives no click", VBS_NOTIFY, {DOWN, MOVE_OUT, UP}, {2, 3}, 8},
        {"out and back in clicks", VBS_NOTIFY, {DOWN, MOVE_OUT, MOVE_IN, UP}, {2, 3, 2, 3, 0}, 8},
        {"a toggle clicked twice: one click, released", VBS_NOTIFY | VBS_TOGGLE, {DOWN, UP, DOWN, UP}, {2, 0, 3}, 8},
        {"a toggle clicked once stays pressed", VBS_NOTIFY | VBS_TOGGLE, {DOWN, UP}, {2, 0}, 12},
        {"a toggle by space", VBS_NOTIFY | VBS_TOGGLE, {KEY_DOWN_SPACE, KEY_UP_SPACE}, {2, 0}, 12},
        {"auto-repeat clicks on the press, not the release", VBS_NOTIFY | VBS_AUTOREPEAT, {DOWN, UP}, {2, 0, 3}, 8},
        {"auto-repeat by space", VBS_NOTIFY | VBS_AUTOREPEAT, {KEY_DOWN_SPACE, KEY_UP_SPACE}, {2, 0, 3}, 8},
    };
    for (const InputCase& c : cases) {
        HWND h = MakeButton(c.dwStyle);
        for (Act a : c.acts) Do(h, a);
        EXPECT_EQ(g_codes, c.codes) << c.name;
        EXPECT_EQ(SendMessageA(h, BM_GETSTATE, 0, 0), c.nState) << c.name;
        EXPECT_EQ(btnGetState(h), c.nState) << c.name;
        EXPECT_NE(GetCapture(), h) << c.name;
        DestroyWindow(h);
    }
}

TEST(VovoButton, SetStateFocusEnableAndDialogCodes) {
    HWND h = MakeButton(VBS_NOTIFY);
    SendMessageA(h, BM_SETSTATE, 0, 0);
    EXPECT_TRUE(g_codes.empty()) << "the current state: nothing sent";
    SendMessageA(h, BM_SETSTATE, 1, 0);
    SendMessageA(h, BM_SETSTATE, 1, 0);
    SendMessageA(h, BM_SETSTATE, 0, 0);
    EXPECT_EQ(g_codes, std::vector<int>({2, 3}));
    g_codes.clear();
    SetFocus(Parent());
    SetFocus(h);
    SetFocus(Parent());
    EnableWindow(h, FALSE);
    EnableWindow(h, TRUE);
    EXPECT_EQ(g_codes, std::vector<int>({7, 6, 7, 4})) << "focus lost, gained, lost, disabled";
    EXPECT_EQ(SendMessageA(h, WM_GETDLGCODE, 0, 0), 0x2023);
    DestroyWindow(h);

    HWND hDef = MakeButton(VBS_DEFAULT);
    EXPECT_EQ(SendMessageA(hDef, WM_GETDLGCODE, 0, 0), 0x2013);
    SendMessageA(hDef, BM_SETSTYLE, 0, FALSE);
    EXPECT_EQ(SendMessageA(hDef, WM_GETDLGCODE, 0, 0), 0x2023) << "the dialog manager takes the default away";
    SendMessageA(hDef, BM_SETSTYLE, VBS_DEFAULT, TRUE);
    EXPECT_EQ(SendMessageA(hDef, WM_GETDLGCODE, 0, 0), 0x2013);
    DestroyWindow(hDef);
}

TEST(VovoButton, TextFontImagesAndDirectCalls) {
    std::string longText(300, 'x');
    HWND h = MakeButton(0, longText.c_str());
    EXPECT_EQ(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0), 255) << "the creation text is cut to 255";
    EXPECT_TRUE(SetWindowTextA(h, "Connect"));
    char sz[5] = "";
    EXPECT_EQ(SendMessageA(h, WM_GETTEXT, sizeof sz, reinterpret_cast<LPARAM>(sz)), 4);
    EXPECT_STREQ(sz, "Conn");
    EXPECT_EQ(SendMessageA(h, WM_GETFONT, 0, 0), 0) << "the system font";
    HICON hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    SendMessageA(h, VBM_SETBITMAP, 0x1234, 0);
    EXPECT_EQ(SendMessageA(h, VBM_GETBITMAP, 0, 0), 0x1234);
    EXPECT_EQ(btnSetIcon(h, hIcon), 1);
    EXPECT_EQ(SendMessageA(h, VBM_GETICON, 0, 0), reinterpret_cast<LRESULT>(hIcon));
    EXPECT_EQ(SendMessageA(h, VBM_GETBITMAP, 0, 0), 0) << "the image slots exclude each other";
    SendMessageA(h, VBM_SETIMAGE, 0x5678, 0);
    EXPECT_EQ(SendMessageA(h, VBM_GETICON, 0, 0), 0);
    SendMessageA(h, VBM_SETTOGGLE, 1, 0);
    EXPECT_TRUE(GetWindowLongA(h, GWL_STYLE) & VBS_TOGGLE);
    // Direct calls on a window of another class answer 0 and touch nothing.
    EXPECT_EQ(btnSetColor(Parent(), VBC_FACE, 0), 0);
    EXPECT_EQ(btnSetIcon(Parent(), hIcon), 0);
    EXPECT_EQ(btnGetState(Parent()), 0);
    EXPECT_EQ(btnGetState(nullptr), 0);
    DestroyWindow(h);
}

// The button painted through WM_PRINTCLIENT into a memory bitmap.
COLORREF PrintedPixel(HWND h, int x, int y) {
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hBmp = CreateCompatibleBitmap(hScreen, 76, 22);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    SendMessageA(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hMem), PRF_CLIENT);
    COLORREF c = GetPixel(hMem, x, y);
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);
    return c;
}

TEST(VovoButton, PaintsItsColoursAndItsPress) {
    HWND h = MakeButton(0, "");
    btnSetColor(h, VBC_FACE, RGB(128, 128, 128));
    btnSetColor(h, VBC_OUTER, RGB(0, 0, 255));
    SetFocus(Parent());
    // H = 18: n = 8, the plain row is 11, the rows below darken going down.
    EXPECT_EQ(PrintedPixel(h, 30, 11), RGB(128, 128, 128));
    EXPECT_EQ(PrintedPixel(h, 0, 0), RGB(0, 0, 255)) << "the outer colour";
    COLORREF up = PrintedPixel(h, 30, 19);
    EXPECT_LT(GetRValue(up), 128);
    SendMessageA(h, BM_SETSTATE, 1, 0);
    COLORREF down = PrintedPixel(h, 30, 19);
    EXPECT_GT(GetRValue(down), 128) << "pressed: the gradient turns over";
    SendMessageA(h, BM_SETSTATE, 0, 0);
    EnableWindow(h, FALSE);
    EXPECT_EQ(PrintedPixel(h, 30, 11), RGB(188, 188, 188)) << "disabled: 128 / 15 + 180";
    DestroyWindow(h);
}

TEST(VovoButton, SetStateWithTheCurrentStateDoesNotRepaint) {
    HWND h = MakeButton(0, "");
    ASSERT_TRUE(kdtest::PumpUntil([&] { return IsWindowVisible(h); }, 5000));
    UpdateWindow(h);
    const COLORREF magenta = RGB(255, 0, 255);
    auto Mark = [&] {
        HDC hdc = GetDC(h);
        RECT rc = {0, 0, 76, 22};
        HBRUSH hb = CreateSolidBrush(magenta);
        FillRect(hdc, &rc, hb);
        DeleteObject(hb);
        ReleaseDC(h, hdc);
    };
    auto Seen = [&] {
        HDC hdc = GetDC(h);
        COLORREF c = GetPixel(hdc, 30, 10);
        ReleaseDC(h, hdc);
        return c;
    };
    Mark();
    ASSERT_EQ(Seen(), magenta);
    SendMessageA(h, BM_SETSTATE, 0, 0);
    EXPECT_EQ(Seen(), magenta) << "unchanged: no repaint";
    SendMessageA(h, BM_SETSTATE, 1, 0);
    EXPECT_NE(Seen(), magenta) << "a change repaints at once";
    DestroyWindow(h);
}

} // namespace
