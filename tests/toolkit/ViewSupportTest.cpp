// View support: the per-view data block and the modal lock with nested modal views.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

struct Seen {
    HWND hModal;
    bool bFlag;
    bool bRefused;
};
std::vector<Seen> g_seen;
HWND g_hOther = nullptr;

LRESULT CALLBACK InnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_INITDIALOG) SetTimer(h, 2, 30, nullptr);
    if (m == WM_TIMER && w == 2) {
        KillTimer(h, 2);
        g_seen.push_back(Seen{GetModalWindow(), g_bModalBoxUp, false});
        vwEndView(vwGetView(h), 7);
        return 0;
    }
    return DefViewProc(h, m, w, l);
}

LRESULT CALLBACK OuterProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_INITDIALOG) SetTimer(h, 1, 30, nullptr);
    if (m == WM_TIMER && w == 1) {
        KillTimer(h, 1);
        // A view whose parent is not the current modal window is refused.
        KdView hRefused = OpenModalView(GetModuleHandleA(nullptr), 100, g_hOther, InnerProc, nullptr);
        g_seen.push_back(Seen{GetModalWindow(), g_bModalBoxUp, hRefused == nullptr});
        // One opened from inside this modal view is allowed.
        KdView hInner = OpenModalView(GetModuleHandleA(nullptr), 100, h, InnerProc, nullptr);
        EXPECT_NE(hInner, nullptr);
        EXPECT_EQ(ShowViewModal(hInner, 0), 7);
        g_seen.push_back(Seen{GetModalWindow(), g_bModalBoxUp, false});
        vwEndView(vwGetView(h), 5);
        return 0;
    }
    return DefViewProc(h, m, w, l);
}

class ViewSupport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pvInitFields(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override {
        g_seen.clear();
        g_hOther = CreateWindowA("static", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g_Host.hInstance = GetModuleHandleA(nullptr);
    }
    void TearDown() override {
        DestroyWindow(g_hOther);
        g_Host = ToolkitHost();
    }
};

TEST_F(ViewSupport, NestedModalViewsHandTheLockBackAlongTheChain) {
    KdView hOuter = OpenModalView(GetModuleHandleA(nullptr), 100, nullptr, OuterProc, nullptr);
    ASSERT_NE(hOuter, nullptr);
    HWND hOuterWnd = vwGetViewWindow(static_cast<HVIEW>(hOuter));
    EXPECT_EQ(GetModalWindow(), hOuterWnd);
    EXPECT_EQ(ShowViewModal(hOuter, 1), 5);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_TRUE(g_seen[0].bRefused);
    EXPECT_EQ(g_seen[0].hModal, hOuterWnd);
    EXPECT_TRUE(g_seen[0].bFlag) << "the socket layer reads nothing while a modal view runs";
    EXPECT_NE(g_seen[1].hModal, hOuterWnd) << "inside the inner view it owns the input";
    EXPECT_EQ(g_seen[2].hModal, hOuterWnd) << "when the inner closes the outer is modal again";
    EXPECT_EQ(GetModalWindow(), nullptr) << "and when the outer closes the lock is empty";
    EXPECT_FALSE(g_bModalBoxUp);
}

TEST_F(ViewSupport, ModalWindowUpOnlyInFreeWindowMode) {
    SetModalWindow(g_hOther);
    EXPECT_FALSE(IsModalWindowUp());
    g_Host.bFreeWindows = true;
    EXPECT_TRUE(IsModalWindowUp());
    EXPECT_EQ(OpenModalView(GetModuleHandleA(nullptr), 100, nullptr, InnerProc, nullptr), nullptr)
        << "a parent that is not the modal window is refused";
    SetModalWindow(nullptr);
    EXPECT_FALSE(IsModalWindowUp());
}

TEST_F(ViewSupport, AModalViewOpenedFromAPageNestedInTheModalViewIsOwnedByIt) {
    HVIEW hOuter = vwCreateView(GetModuleHandleA(nullptr), 100, nullptr, InnerProc, nullptr);
    ASSERT_NE(hOuter, nullptr);
    HWND hOuterWnd = vwGetViewWindow(hOuter);
    HWND hPage = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 50, 50, hOuterWnd, nullptr, nullptr, nullptr);
    HWND hInner = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 20, 20, hPage, nullptr, nullptr, nullptr);
    ASSERT_NE(hInner, nullptr);
    EXPECT_EQ(ModalOwnerFor(hInner), hInner) << "no modal window: the page itself";
    SetModalWindow(hOuterWnd);
    EXPECT_EQ(ModalOwnerFor(hInner), hOuterWnd);
    EXPECT_EQ(ModalOwnerFor(hOuterWnd), hOuterWnd);
    EXPECT_EQ(ModalOwnerFor(g_hOther), g_hOther) << "a window outside the modal view keeps itself";
    // The nested page's own view would be refused by the lock; the modal view is taken.
    HVIEW hDlg = static_cast<HVIEW>(OpenModalView(GetModuleHandleA(nullptr), 100, ModalOwnerFor(hInner), InnerProc, nullptr));
    EXPECT_NE(hDlg, nullptr);
    // Run to its end (the view ends itself), which hands the lock back for the tests after.
    if (hDlg) EXPECT_EQ(ShowViewModal(hDlg, 0), 7);
    SetModalWindow(nullptr);
    DestroyWindow(hOuterWnd);
}

TEST_F(ViewSupport, PerViewBlockIsZeroedAndFreed) {
    HVIEW hView = vwCreateView(GetModuleHandleA(nullptr), 100, nullptr, InnerProc, nullptr);
    ASSERT_NE(hView, nullptr);
    EXPECT_EQ(GetViewData(hView), nullptr);
    EXPECT_EQ(GetViewData(nullptr), nullptr);
    BYTE* p = static_cast<BYTE*>(AllocViewData(hView, 812));
    ASSERT_NE(p, nullptr);
    int nNonZero = 0;
    for (int i = 0; i < 812; ++i) nNonZero += p[i] != 0;
    EXPECT_EQ(nNonZero, 0);
    EXPECT_EQ(GetViewData(hView), p);
    EXPECT_NE(vwGetViewLongDataHandle(hView), nullptr);
    FreeViewData(hView);
    EXPECT_EQ(GetViewData(hView), nullptr);
    EXPECT_EQ(vwGetViewLongDataHandle(hView), nullptr);
    DestroyWindow(vwGetViewWindow(hView));
}

} // namespace
