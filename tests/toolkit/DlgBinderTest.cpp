// The dialog binder on real modal views: the kinds it finds, what it fills and reads back, a
// callback that keeps the view open, Cancel, and a view with nothing to bind. The views are
// driven from inside their own modal loops by a thread timer.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/DlgBinder.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

const int kView = 7601, kEmptyView = 7602;
enum { kLeft = 7611, kCentred = 7612, kEdit = 7613, kThreeState = 7614, kRadio = 7615, kGroup = 7616,
       kCombo = 7617, kList = 7618, kPush = 7619, kTicked = 7620 };

DlgBinder* g_pBinder = nullptr;
int g_nCalls = 0;

int RefuseOnce(DlgBinder*, HWND) { return ++g_nCalls == 1 ? 0 : 1; }

class Binder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pvInitFields(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        hOwner = CreateWindowExA(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        g_nCalls = 0;
    }
    void TearDown() override {
        DestroyWindow(hOwner);
        g_Host = ToolkitHost();
        g_pBinder = nullptr;
    }
    // A step that waits for the binder's view to show.
    static bool Up() { return g_pBinder && g_pBinder->Window() && IsWindowVisible(g_pBinder->Window()); }
    static HWND Item(int nId) { return GetDlgItem(g_pBinder->Window(), nId); }
    static void Press(int nId) { PostMessageA(g_pBinder->Window(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    HWND hOwner = nullptr;
};

TEST_F(Binder, KindsFromClassAndStyleAndCancelAnswersTwo) {
    DlgBinder b;
    g_pBinder = &b;
    ASSERT_EQ(b.Create(hOwner, kView, nullptr), 1);
    struct Kind {
        int nId, nKind;
    };
    const Kind kKinds[] = {{kLeft, 0},  {kCentred, 7}, {kEdit, 1},  {kThreeState, 2}, {kTicked, 2}, {kRadio, 3},
                           {kGroup, 2}, {kCombo, -1},  {kList, -1}, {kPush, 4},        {IDOK, 2},    {IDCANCEL, 4}};
    for (const Kind& k : kKinds) {
        bool bFound = false;
        for (const DlgBinder::ControlRec& c : b.Controls()) {
            if (c.nId != k.nId) continue;
            bFound = true;
            EXPECT_EQ(c.nKind, k.nKind) << "control " << k.nId;
            EXPECT_EQ(c.hWnd, GetDlgItem(b.Window(), k.nId));
            EXPECT_STREQ(c.Text(), "");
            break;
        }
        EXPECT_TRUE(bFound) << "control " << k.nId;
    }
    EXPECT_GE(b.Controls().size(), 12u) << "every child is collected";

    kdtest::ModalScript s;
    s.Add([&] {
        if (!Up()) return false;
        // A group box gets BM_SETCHECK like a check box and ignores it.
        s.Notes.push_back(std::to_string(SendMessageA(Item(kGroup), BM_GETCHECK, 0, 0)));
        Press(IDCANCEL);
        return true;
    });
    EXPECT_EQ(b.DoModal(), 2);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(s.Notes, (std::vector<std::string>{"0"}));
    EXPECT_EQ(b.Window(), nullptr);
}

TEST_F(Binder, FillsFromItsTextsAndReadsBackOnOk) {
    DlgBinder b(hOwner, kView, nullptr);
    g_pBinder = &b;
    strcpy(b.GetControlText(kLeft), "Label");
    strcpy(b.GetControlText(kCentred), "never shown");
    strcpy(b.GetControlText(kEdit), "hello");
    strcpy(b.GetControlText(kTicked), "Y");
    strcpy(b.GetControlText(kRadio), "N");
    strcpy(b.GetControlText(kPush), "Press");
    kdtest::ModalScript s;
    s.Add([&] {
        if (!Up()) return false;
        s.Notes.push_back(kdtest::Text(Item(kLeft)) + "|" + kdtest::Text(Item(kCentred)) + "|" + kdtest::Text(Item(kEdit)) +
                          "|" + kdtest::Text(Item(kPush)));
        // The unset three-state box shows indeterminate.
        s.Notes.push_back(std::to_string(SendMessageA(Item(kThreeState), BM_GETCHECK, 0, 0)) +
                          std::to_string(SendMessageA(Item(kTicked), BM_GETCHECK, 0, 0)) +
                          std::to_string(SendMessageA(Item(kRadio), BM_GETCHECK, 0, 0)));
        SetWindowTextA(Item(kEdit), "world");
        SendMessageA(Item(kTicked), BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(Item(kRadio), BM_SETCHECK, BST_CHECKED, 0);
        Press(IDOK);
        return true;
    });
    EXPECT_EQ(b.DoModal(), 1);
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ(s.Notes, (std::vector<std::string>{"Label||hello|Press", "210"}));
    EXPECT_STREQ(b.GetControlText(kEdit), "world");
    EXPECT_STREQ(b.GetControlText(kThreeState), "") << "indeterminate and unchanged reads back empty";
    EXPECT_STREQ(b.GetControlText(kTicked), "N");
    EXPECT_STREQ(b.GetControlText(kRadio), "Y");
    EXPECT_STREQ(b.GetControlText(kLeft), "Label") << "other kinds keep their text";
    EXPECT_STREQ(b.GetControlText(kCentred), "never shown");
}

TEST_F(Binder, CallbackAnsweringZeroKeepsTheViewOpen) {
    DlgBinder b(hOwner, kView, RefuseOnce);
    g_pBinder = &b;
    kdtest::ModalScript s;
    s.Add([&] {
        if (!Up()) return false;
        Press(IDOK);
        return true;
    });
    s.Add([&] {
        if (g_nCalls < 1) return false;
        kdtest::PumpPending();
        s.Notes.push_back(Up() && vwIsModalRunning(vwGetView(b.Window())) ? "open" : "closed");
        Press(IDOK);
        return true;
    });
    EXPECT_EQ(b.DoModal(), 1);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(g_nCalls, 2);
    EXPECT_EQ(s.Notes, (std::vector<std::string>{"open"}));
}

TEST_F(Binder, ControlTextOfACentredStaticAndOfAMissingId) {
    DlgBinder b(hOwner, kView, nullptr);
    g_pBinder = &b;
    ASSERT_NE(b.GetControlText(kCentred), nullptr);
    EXPECT_STREQ(b.GetControlText(kCentred), "");
    EXPECT_EQ(b.GetControlText(4242), nullptr);
    kdtest::ModalScript s;
    s.Add([&] {
        if (!Up()) return false;
        PostMessageA(b.Window(), WM_CLOSE, 0, 0);
        return true;
    });
    EXPECT_EQ(b.DoModal(), 2) << "closing the window counts as Cancel";
    // The texts stay after the view has ended; Reset forgets them.
    EXPECT_NE(b.GetControlText(kCentred), nullptr);
    b.Reset();
    EXPECT_EQ(b.GetControlText(kCentred), nullptr);
}

TEST_F(Binder, NothingToBindShowsNothingAndLeavesNoLock) {
    {
        DlgBinder b;
        EXPECT_EQ(b.Create(hOwner, kEmptyView, nullptr), 0);
        EXPECT_EQ(b.DoModal(), -1);
        EXPECT_EQ(kdtest::FindThreadWindow(nullptr, "Binder Empty"), nullptr);
    }
    EXPECT_EQ(GetModalWindow(), nullptr);
    {
        // Made and never run: the view goes with the binder.
        DlgBinder b(hOwner, kView, nullptr);
        EXPECT_NE(b.Window(), nullptr);
    }
    EXPECT_EQ(GetModalWindow(), nullptr);
    EXPECT_EQ(kdtest::FindThreadWindow(nullptr, "Binder Test"), nullptr);
    DlgBinder b;
    g_pBinder = &b;
    ASSERT_EQ(b.Create(hOwner, kView, nullptr), 1) << "a later view is not refused";
    kdtest::ModalScript s;
    s.Add([&] {
        if (!Up()) return false;
        Press(IDCANCEL);
        return true;
    });
    EXPECT_EQ(b.DoModal(), 2);
}

} // namespace
