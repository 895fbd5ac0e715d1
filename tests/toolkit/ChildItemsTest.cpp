// A control's text read through the child item functions against what the control itself answers
// to WM_GETTEXT: statics and buttons read from their window text, every other control (and one
// given a procedure of its own) asked by message, each text set behind the readers' back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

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

// What a combo box answers to the four read messages, asked by message: count, selection, each
// item's length and text, one past the end.
std::vector<std::string> ComboAnswers(HWND h, LRESULT (*pfnAsk)(HWND, UINT, WPARAM, LPARAM)) {
    std::vector<std::string> v;
    LRESULT n = pfnAsk(h, CB_GETCOUNT, 0, 0);
    v.push_back(std::to_string(n));
    v.push_back(std::to_string(pfnAsk(h, CB_GETCURSEL, 0, 0)));
    for (LRESULT i = -1; i <= n; ++i) {
        char sz[64] = "";
        v.push_back(std::to_string(pfnAsk(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)));
        v.push_back(std::to_string(pfnAsk(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz))) + sz);
    }
    return v;
}
LRESULT Asking(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam) { return SendMessageA(h, uMsg, wParam, lParam); }
HWND s_hComboParent;
int s_nComboId;
LRESULT ChildItemAsking(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return SendChildItemMessage(s_hComboParent, s_nComboId, uMsg, wParam, lParam);
}

WNDPROC s_pfnCombo = nullptr;
LRESULT CALLBACK OwnSelectionCombo(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == CB_GETCURSEL) return 7;
    return CallWindowProcA(s_pfnCombo, h, uMsg, wParam, lParam);
}

TEST(ChildItems, ComboBoxesAnswerAsTheyDoAfterEachChangeByEitherHandle) {
    Parent p;
    ASSERT_NE(p.h, nullptr);
    s_hComboParent = p.h;
    const DWORD kStyles[] = {CBS_DROPDOWNLIST, CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS};
    int nId = 200;
    for (DWORD dwStyle : kStyles) {
        HWND h = p.Add("COMBOBOX", dwStyle | WS_VSCROLL, ++nId);
        ASSERT_NE(h, nullptr);
        s_nComboId = nId;
        COMBOBOXINFO ci;
        memset(&ci, 0, sizeof ci);
        ci.cbSize = sizeof ci;
        ASSERT_TRUE(GetComboBoxInfo(h, &ci));
        HWND hList = ci.hwndList;
        // Changes made through the combo box and behind it, straight to its list box.
        struct Change {
            const char* pszWhat;
            HWND hTo;
            UINT uMsg;
            WPARAM wParam;
            const char* pszText;
        } kChanges[] = {
            {"empty", nullptr, 0, 0, nullptr},
            {"add", h, CB_ADDSTRING, 0, "LMT"},
            {"add", h, CB_ADDSTRING, 0, "MKT"},
            {"select", h, CB_SETCURSEL, 1, nullptr},
            {"insert", h, CB_INSERTSTRING, 0, "Stop-Lmt"},
            {"list add", hList, LB_ADDSTRING, 0, "Peg-Mid"},
            {"list select", hList, LB_SETCURSEL, 3, nullptr},
            {"list delete", hList, LB_DELETESTRING, 0, nullptr},
            {"delete", h, CB_DELETESTRING, 1, nullptr},
            {"list insert", hList, LB_INSERTSTRING, 1, "RESERVE"},
            {"no selection", h, CB_SETCURSEL, static_cast<WPARAM>(-1), nullptr},
            {"list reset", hList, LB_RESETCONTENT, 0, nullptr},
            {"add", h, CB_ADDSTRING, 0, "Disc-Lmt"},
            {"reset", h, CB_RESETCONTENT, 0, nullptr},
        };
        for (const Change& c : kChanges) {
            SCOPED_TRACE(std::to_string(dwStyle) + " " + c.pszWhat);
            if (c.hTo) SendMessageA(c.hTo, c.uMsg, c.wParam, reinterpret_cast<LPARAM>(c.pszText));
            EXPECT_EQ(ComboAnswers(h, Asking), ComboAnswers(h, ChildItemAsking));
            EXPECT_EQ(ComboAnswers(h, Asking), ComboAnswers(h, SendComboReadMessage));
        }
    }
    // A combo box given a procedure of its own is asked by message.
    HWND h = p.Add("COMBOBOX", CBS_DROPDOWNLIST, 250);
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("LMT"));
    EXPECT_EQ(-1, SendChildItemMessage(p.h, 250, CB_GETCURSEL, 0, 0));
    s_pfnCombo = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnSelectionCombo)));
    EXPECT_EQ(7, SendChildItemMessage(p.h, 250, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(1, SendChildItemMessage(p.h, 250, CB_GETCOUNT, 0, 0));
    SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnCombo));
    // A combo box made again with the same id: its own list box.
    DestroyWindow(h);
    h = p.Add("COMBOBOX", CBS_DROPDOWNLIST, 250);
    EXPECT_EQ(0, SendChildItemMessage(p.h, 250, CB_GETCOUNT, 0, 0));
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("MKT"));
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("LMT"));
    EXPECT_EQ(2, SendChildItemMessage(p.h, 250, CB_GETCOUNT, 0, 0));
}

} // namespace

namespace {

// A parent that looks its control up while it is being destroyed (as a window saves its state).
int s_nLookedUpWhileDying = 0;
LRESULT CALLBACK LooksUpWhileDying(HWND h, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_DESTROY && FindChildItem(h, 7)) ++s_nLookedUpWhileDying;
    return DefWindowProcA(h, uMsg, wParam, lParam);
}

} // namespace

// Controls found once are found again while they live; one destroyed (alone, with its parent, or
// with a parent that looked it up while dying) is never answered again, and the control made
// next with the same id is.
TEST(ChildItems, ALookUpNeverAnswersAControlThatIsGone) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = LooksUpWhileDying;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "kdLooksUpWhileDying";
    RegisterClassA(&wc);
    auto make = [](const char* pszClass) {
        return CreateWindowExA(0, pszClass, "p", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    };
    auto child = [](HWND hParent, int nId) {
        return CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, hParent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    };
    for (const char* pszClass : {"STATIC", "kdLooksUpWhileDying"}) {
        SCOPED_TRACE(pszClass);
        HWND hParent = make(pszClass);
        HWND hFirst = child(hParent, 7), hOther = child(hParent, 8);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(FindChildItem(hParent, 7), hFirst);
            EXPECT_EQ(FindChildItem(hParent, 8), hOther);
        }
        // Destroyed alone, then made again with its id.
        DestroyWindow(hFirst);
        EXPECT_EQ(FindChildItem(hParent, 7), nullptr);
        HWND hSecond = child(hParent, 7);
        EXPECT_EQ(FindChildItem(hParent, 7), hSecond);
        EXPECT_EQ(FindChildItem(hParent, 8), hOther);
        // Another window destroyed meanwhile: the live controls are still answered.
        DestroyWindow(make("STATIC"));
        EXPECT_EQ(FindChildItem(hParent, 7), hSecond);
        // Gone with the parent (the parent's own destruction is the one a hook is told of).
        s_nLookedUpWhileDying = 0;
        DestroyWindow(hParent);
        EXPECT_FALSE(IsWindow(hSecond));
        EXPECT_EQ(FindChildItem(hParent, 7), nullptr);
        EXPECT_EQ(FindChildItem(hParent, 8), nullptr);
        if (strcmp(pszClass, "STATIC") != 0) EXPECT_EQ(s_nLookedUpWhileDying, 1);
    }
}
