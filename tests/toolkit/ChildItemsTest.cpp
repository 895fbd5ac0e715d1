// A control's text read through the child item functions against what the control itself answers
// to WM_GETTEXT: statics and buttons read from their window text, every other control (and one
// given a procedure of its own) asked by message, each text set behind the readers' back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "toolkit/ChildItems.h"

namespace {

// A label that answers WM_GETTEXT with a text of its own (a control given its own procedure).
WNDPROC s_pfnStatic = nullptr;
LRESULT CALLBACK OwnTextLabel(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_GETTEXT && wParam > 0) {
        lstrcpynA(reinterpret_cast<char*>(lParam), "own text", static_cast<int>(wParam));
        return lstrlenA(reinterpret_cast<char*>(lParam));
    }
    return CallWindowProcA(s_pfnStatic, h, uMsg, wParam, lParam);
}

std::string Asked(HWND h, int cch) {
    char sz[600] = "";
    SendMessageA(h, WM_GETTEXT, static_cast<WPARAM>(cch), reinterpret_cast<LPARAM>(sz));
    return sz;
}

struct Parent {
    HWND h = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ~Parent() { DestroyWindow(h); }
    HWND Add(const char* pszClass, DWORD dwStyle, int nId) const {
        return CreateWindowExA(0, pszClass, "first", WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 80, 20, h,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    }
};

TEST(ChildItems, TextsReadAsTheControlsAnswerThemAfterEachChange) {
    Parent p;
    ASSERT_NE(p.h, nullptr);
    HWND hOwn = p.Add("STATIC", SS_LEFT, 106);
    s_pfnStatic = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hOwn, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnTextLabel)));
    struct Case {
        const char* pszClass;
        DWORD dwStyle;
        int nId;
    } kCases[] = {{"STATIC", SS_LEFT, 101}, {"STATIC", SS_RIGHT | SS_NOPREFIX, 102}, {"BUTTON", BS_PUSHBUTTON, 103},
                  {"BUTTON", BS_AUTOCHECKBOX, 104}, {"EDIT", ES_AUTOHSCROLL, 105}, {"STATIC", SS_LEFT, 106},
                  {"COMBOBOX", CBS_DROPDOWN, 107}};
    // Each text put in by the control's window handle (not through the child item functions),
    // then read back at several buffer sizes, a short one cutting the text.
    const std::string longText(300, 'x');
    const char* kTexts[] = {"Stop Price", "", "Disc Amt", "a somewhat longer label text", longText.c_str(), "P"};
    for (const Case& c : kCases) {
        HWND h = c.nId == 106 ? hOwn : p.Add(c.pszClass, c.dwStyle, c.nId);
        ASSERT_NE(h, nullptr) << c.pszClass;
        for (const char* pszText : kTexts) {
            SetWindowTextA(h, pszText);
            for (int cch : {1, 4, 64, 257, 600}) {
                SCOPED_TRACE(std::string(c.pszClass) + " " + std::to_string(c.nId) + " \"" + pszText + "\" " +
                             std::to_string(cch));
                char sz[600];
                memset(sz, '?', sizeof sz);
                UINT n = GetChildItemText(p.h, c.nId, sz, cch);
                std::string want = Asked(h, cch);
                EXPECT_EQ(want, sz);
                EXPECT_EQ(want.size(), n);
                memset(sz, '?', sizeof sz);
                EXPECT_EQ(want.size(), GetControlText(h, sz, cch));
                EXPECT_EQ(want, sz);
            }
        }
    }
    // A plain label given its own procedure after it was read is asked from then on.
    HWND hLater = p.Add("STATIC", SS_LEFT, 108);
    SetWindowTextA(hLater, "Volume");
    char sz[64];
    GetChildItemText(p.h, 108, sz, sizeof sz);
    EXPECT_STREQ("Volume", sz);
    SetWindowLongPtrA(hLater, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnTextLabel));
    GetChildItemText(p.h, 108, sz, sizeof sz);
    EXPECT_STREQ("own text", sz);
    // No control: an empty text.
    strcpy(sz, "left");
    EXPECT_EQ(0u, GetChildItemText(p.h, 999, sz, sizeof sz));
    EXPECT_STREQ("", sz);
}

} // namespace
