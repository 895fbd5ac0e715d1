// HistoryComboBox driven as a person types: characters and Enter, Tab or Escape into its edit;
// the list, the commits its parent hears of, and the drop-down width read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WinTest.h"
#include "toolkit/HistoryCombo.h"

namespace {

int g_nCommits = 0;

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND && LOWORD(w) == 55 && HIWORD(w) == CBN_SELENDOK) ++g_nCommits;
    if (m == WM_DRAWITEM) return SendMessageA(reinterpret_cast<DRAWITEMSTRUCT*>(l)->hwndItem, m, w, l);
    return DefWindowProcA(h, m, w, l);
}

HWND Parent() {
    static HWND s_h = nullptr;
    if (s_h) return s_h;
    EXPECT_EQ(RegisterHistoryComboBox(GetModuleHandleA(nullptr)), 1);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HistoryTestParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    s_h = CreateWindowExA(0, wc.lpszClassName, "History", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 300, 300, 200,
                          nullptr, nullptr, wc.hInstance, nullptr);
    kdtest::PumpPending();
    return s_h;
}

struct Box {
    HWND hCombo = nullptr, hEdit = nullptr;
    HistoryCombo hc;
    explicit Box(int nMax, bool bUpper = false) {
        hCombo = CreateWindowExA(0, HISTORY_COMBO_CLASS, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 10, 10,
                                 120, 200, Parent(), reinterpret_cast<HMENU>(55), GetModuleHandleA(nullptr), nullptr);
        hc = HistoryCombo(hCombo);
        hc.SetKeepHistory(true);
        hc.SetMaxHistory(nMax);
        hc.SetUpperCase(bUpper);
        hEdit = FindWindowExA(hCombo, nullptr, "Edit", nullptr);
        // The edit is taken over on its first colour request, when it first paints.
        InvalidateRect(hEdit, nullptr, TRUE);
        UpdateWindow(hEdit);
        kdtest::PumpPending();
        g_nCommits = 0;
    }
    ~Box() { DestroyWindow(hCombo); }
    void Enter(const std::string& s) {
        SetWindowTextA(hEdit, "");
        kdtest::TypeText(hEdit, s);
        Key(VK_RETURN);
    }
    void Key(UINT vk) {
        PostMessageA(hEdit, WM_KEYDOWN, vk, 1);
        kdtest::PumpPending();
    }
    std::vector<std::string> List() {
        std::vector<std::string> v;
        for (int i = 0, n = hc.GetCount(); i < n; ++i) {
            char sz[256] = "";
            hc.GetLBText(i, sz);
            v.push_back(sz);
        }
        return v;
    }
    std::string Text() { return kdtest::Text(hCombo); }
};

using List = std::vector<std::string>;

TEST(HistoryCombo, KeepsTheNewestUpToTheMaximum) {
    Box b(2);
    ASSERT_NE(b.hEdit, nullptr);
    struct Case {
        const char* entered;
        List want;
    };
    const Case cases[] = {
        {"A", {"A"}}, {"B", {"B", "A"}}, {"C", {"C", "B"}},
        {"B", {"C", "B"}}, // B again: age 0, not moved, not doubled
        {"D", {"D", "B"}}, // so C, now the oldest, goes
    };
    int nCommits = 0;
    for (const Case& c : cases) {
        b.Enter(c.entered);
        EXPECT_EQ(b.List(), c.want) << "after " << c.entered;
        EXPECT_EQ(g_nCommits, ++nCommits) << "each Enter tells the parent";
        EXPECT_STREQ(b.hc.LastText(), c.entered);
    }
    b.Enter("");
    EXPECT_EQ(b.List(), List({"D", "B"})) << "an empty text adds nothing";
    EXPECT_EQ(g_nCommits, nCommits + 1) << "but is still committed";
}

TEST(HistoryCombo, FixedEntriesStayOnTop) {
    Box b(2);
    b.hc.AddFixedString("FIX1", true);
    b.hc.AddFixedString("FIX2", true);
    for (const char* s : {"X", "Y", "Z"}) b.Enter(s);
    EXPECT_EQ(b.List(), List({"FIX1", "FIX2", "Z", "Y"}));
}

TEST(HistoryCombo, UpperCaseAndTab) {
    Box b(5, true);
    SetWindowTextA(b.hEdit, "");
    kdtest::TypeText(b.hEdit, "msft");
    b.Key(VK_TAB);
    EXPECT_EQ(b.List(), List({"MSFT"}));
    EXPECT_STREQ(b.hc.LastText(), "MSFT");
    b.Enter("MSFT");
    EXPECT_EQ(b.List(), List({"MSFT"})) << "the capital form is found, nothing added";
    EXPECT_EQ(g_nCommits, 2);
}

TEST(HistoryCombo, EscapeRestoresTheLastCommittedText) {
    Box b(5);
    b.Enter("ONE");
    b.Enter("TWO");
    b.hc.SetCurSel(1); // the list shows ONE
    kdtest::TypeText(b.hEdit, "zz");
    b.Key(VK_ESCAPE);
    EXPECT_EQ(b.Text(), "TWO");
}

TEST(HistoryCombo, MoveSelToTop) {
    Box b(5);
    for (const char* s : {"A", "B", "C"}) b.Enter(s);
    ASSERT_EQ(b.List(), List({"C", "B", "A"}));
    b.hc.SetCurSel(0);
    b.hc.MoveSelToTop();
    EXPECT_STREQ(b.hc.LastText(), "") << "the first entry: the last text is cleared";
    EXPECT_EQ(b.List(), List({"C", "B", "A"}));
    b.hc.SetCurSel(2);
    b.hc.MoveSelToTop();
    EXPECT_EQ(b.List(), List({"A", "C", "B"}));
    EXPECT_STREQ(b.hc.LastText(), "A");
    EXPECT_EQ(b.hc.GetCurSel(), 0);
}

TEST(HistoryCombo, WideTextsWidenTheDropDown) {
    Box b(5);
    RECT rc;
    GetClientRect(b.hCombo, &rc);
    b.Enter("AB");
    EXPECT_EQ(SendMessageA(b.hCombo, CB_GETDROPPEDWIDTH, 0, 0), rc.right) << "narrow texts leave the control's width";
    std::string wide = "A VERY LONG SYMBOL DESCRIPTION WIDER THAN THE BOX";
    b.Enter(wide);
    HDC hdc = GetDC(b.hCombo);
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageA(b.hCombo, WM_GETFONT, 0, 0))
                                         ? reinterpret_cast<HFONT>(SendMessageA(b.hCombo, WM_GETFONT, 0, 0))
                                         : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    SIZE sz;
    GetTextExtentPoint32A(hdc, wide.c_str(), static_cast<int>(wide.size()), &sz);
    SelectObject(hdc, hOld);
    ReleaseDC(b.hCombo, hdc);
    EXPECT_EQ(SendMessageA(b.hCombo, CB_GETDROPPEDWIDTH, 0, 0), sz.cx + 10);
}

TEST(HistoryCombo, HandleWithoutAControlDoesNothing) {
    HistoryCombo none;
    EXPECT_EQ(none.AddString("X"), -1);
    EXPECT_EQ(none.GetCount(), -1);
    EXPECT_EQ(none.ShowWindow(SW_SHOW), 0);
    none.SetMaxHistory(3);
    none.MoveSelToTop();
    EXPECT_STREQ(none.LastText(), "");
}

TEST(HistoryCombo, OwnButtonPaintsItsColour) {
    Box b(5);
    b.hc.SetOwnButton(true);
    b.hc.SetButtonColor(RGB(0, 0, 100));
    kdtest::Pixels px = kdtest::CaptureClient(b.hCombo);
    ASSERT_FALSE(px.Empty());
    RECT rc;
    GetClientRect(b.hCombo, &rc);
    // The rounded outline of the button in the button colour, the face white around it.
    int nOutline = px.Count(RGB(0, 0, 100), rc.right - 19, 2, rc.right - 2, rc.bottom - 2);
    EXPECT_GT(nOutline, 10);
    EXPECT_EQ(px.At(rc.right - 19, 2), RGB(255, 255, 255));
}

} // namespace
