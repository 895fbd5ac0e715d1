// CMsgBoxWnd: buttons of the style from left to right with MessageBox end codes, the text
// margin with and without an icon, and the 32-line limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/MsgBoxWnd.h"
#include "toolkit/ViewSupport.h"

namespace {

struct Seen {
    std::vector<std::string> labels; // visible buttons, left to right
    int nTextLeft = -1;
};
Seen g_seen;
int g_nPress = IDOK;

BOOL CALLBACK CollectButton(HWND h, LPARAM l) {
    auto* v = reinterpret_cast<std::vector<std::pair<int, std::string>>*>(l);
    char szClass[16] = "", sz[32] = "";
    GetClassNameA(h, szClass, sizeof szClass);
    if (lstrcmpiA(szClass, "Button") == 0 && IsWindowVisible(h)) {
        GetWindowTextA(h, sz, sizeof sz);
        RECT rc;
        GetWindowRect(h, &rc);
        v->push_back({rc.left, sz});
    }
    return TRUE;
}

VOID CALLBACK Inspect(HWND, UINT, UINT_PTR id, DWORD) {
    HWND hBox = GetModalWindow();
    if (!hBox || !IsWindowVisible(hBox)) return;
    KillTimer(nullptr, id);
    std::vector<std::pair<int, std::string>> buttons;
    EnumChildWindows(hBox, CollectButton, reinterpret_cast<LPARAM>(&buttons));
    std::sort(buttons.begin(), buttons.end());
    for (auto& b : buttons) g_seen.labels.push_back(b.second);
    for (HWND h = GetWindow(hBox, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char sz[32] = "";
        GetWindowTextA(h, sz, sizeof sz);
        if (std::string(sz) == "first line") {
            RECT rc;
            GetWindowRect(h, &rc);
            MapWindowPoints(nullptr, hBox, reinterpret_cast<POINT*>(&rc), 2);
            g_seen.nTextLeft = rc.left;
        }
    }
    PostMessageA(hBox, WM_COMMAND, g_nPress, 0);
}

struct PressCase {
    int nButton;
    int nCode;
};

class MsgBoxWndButtons : public ::testing::TestWithParam<PressCase> {};

TEST_P(MsgBoxWndButtons, YesNoCancelWithQuestionIcon) {
    g_seen = Seen();
    g_nPress = GetParam().nButton;
    CMsgBoxWnd box(nullptr, "Question", MB_YESNOCANCEL | MB_ICONQUESTION, RGB(0, 0, 128));
    ASSERT_EQ(box.AddLine("first line", RGB(255, 255, 0), static_cast<COLORREF>(-1), 0, 0), 1);
    SetTimer(nullptr, 0, 50, Inspect);
    EXPECT_EQ(box.DoModal(), GetParam().nCode);
    EXPECT_EQ(g_seen.labels, std::vector<std::string>({"Yes", "No", "Cancel"}));
    EXPECT_EQ(g_seen.nTextLeft, 46) << "an icon moves the text 46 pixels in";
    EXPECT_EQ(GetModalWindow(), nullptr) << "the lock is handed back";
}

INSTANTIATE_TEST_SUITE_P(Presses, MsgBoxWndButtons,
                         ::testing::Values(PressCase{IDOK, IDYES}, PressCase{IDC_MSGBOX_NO, IDNO},
                                           PressCase{IDCANCEL, IDCANCEL}));

TEST(MsgBoxWnd, WithoutIconTheTextStartsSixPixelsIn) {
    g_seen = Seen();
    g_nPress = IDOK;
    CMsgBoxWnd box(nullptr, "Plain", MB_OK, RGB(255, 255, 255));
    box.AddLine("first line", "Tahoma", -12, false, false, RGB(0, 0, 0), static_cast<COLORREF>(-1), 0, 0);
    SetTimer(nullptr, 0, 50, Inspect);
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_EQ(g_seen.labels, std::vector<std::string>({"OK"}));
    EXPECT_EQ(g_seen.nTextLeft, 6);
}

TEST(MsgBoxWnd, ThirtyThirdLineIsRefused) {
    CMsgBoxWnd box(nullptr, "Lines", MB_OK, RGB(255, 255, 255));
    for (int i = 0; i < kMsgBoxLines; ++i) ASSERT_EQ(box.AddLine("x", RGB(0, 0, 0), RGB(1, 1, 1), 0, 0), 1);
    EXPECT_EQ(box.AddLine("one more", RGB(0, 0, 0), RGB(1, 1, 1), 0, 0), 0);
    EXPECT_EQ(box.LineCount(), kMsgBoxLines);
}

} // namespace
