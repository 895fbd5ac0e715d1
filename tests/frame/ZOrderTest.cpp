// The z-order list: activation and creation orders, the walks, sequence numbers from
// "winseq.dat", the command-link lines, and its bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "TestViews.h"
#include "frame/Frame.h"
#include "frame/ZOrder.h"

namespace {

// The link sink is a plain function pointer with no context argument, so the lines gather in a
// file-level vector that SetUp empties before each test.
std::vector<std::string> g_lines;
void RecordLine(int nClient, const char* psz) {
    EXPECT_EQ(nClient, -1);
    g_lines.push_back(psz);
}

class ZOrderList : public ::testing::Test {
protected:
    // The list outlives a single test, so each one must start with it empty. A failed ASSERT here
    // skips the test body, but TearDown still runs.
    void SetUp() override {
        kdtest::StartKit();
        m_cd = new kdtest::CurrentDir(m_dir.Path());
        g_lines.clear();
        SetZOrderLinkSink(RecordLine);
        ASSERT_EQ(ZOrderCount(), 0);
    }
    // Each window is taken off the list while its handle still exists, then destroyed. The sink
    // stays set during both loops, so deletion lines still land in g_lines.
    void TearDown() override {
        for (auto& v : m_views) {
            KDZOrder(v.hWnd, WM_DESTROY, 0, 0);
            kdtest::DestroyView(v);
        }
        for (HWND h : m_plain) {
            KDZOrder(h, WM_DESTROY, 0, 0);
            DestroyWindow(h);
        }
        SetZOrderLinkSink(nullptr);
        // Deleted by hand because m_dir, the folder it was built on, is destroyed only after
        // TearDown returns.
        delete m_cd;
        EXPECT_EQ(ZOrderCount(), 0);
    }
    // An nSeq of 0 stands for a view without a number yet; the list gives it one on activation.
    HWND View(ViewType t, int nSeq = 0) {
        m_views.push_back(kdtest::MakeView(t, "", nSeq));
        return m_views.back().hWnd;
    }
    HWND Plain() {
        HWND h = CreateWindowA("static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        m_plain.push_back(h);
        return h;
    }
    static void Activate(HWND h) { KDZOrder(h, WM_ACTIVATE, WA_ACTIVE, 0); }
    // Gives -1 when the window has no view data, which can't be mistaken for a number the list
    // hands out.
    static int Seq(HWND h) {
        tdViewDataRec* p = LockViewData(h);
        int n = p ? p->nSequence : -1;
        UnlockViewData(h);
        return n;
    }
    kdtest::InstallDir m_dir;
    kdtest::CurrentDir* m_cd = nullptr;
    std::vector<kdtest::TestView> m_views;
    std::vector<HWND> m_plain;
};

TEST_F(ZOrderList, ActivationAndCreationOrders) {
    HWND a = View(41), b = View(44), c = View(10);
    Activate(a);
    Activate(b);
    Activate(c);
    // By activation the order is now a, c, b, while by creation it stays a, b, c. ZO_TOP follows
    // the first; the next and previous walks follow the second, so b comes after a and c is the
    // end.
    Activate(a);
    EXPECT_EQ(KDZOrder(nullptr, ZO_TOP, 0, 0), a);
    EXPECT_EQ(KDZOrder(nullptr, ZO_NEXT, 0, 0), a);
    EXPECT_EQ(KDZOrder(a, ZO_NEXT, 0, 0), b);
    EXPECT_EQ(KDZOrder(c, ZO_NEXT, 0, 0), nullptr);
    EXPECT_EQ(KDZOrder(c, ZO_NEXT_WRAP, 0, 0), a);
    EXPECT_EQ(KDZOrder(a, ZO_PREV_WRAP, 0, 0), c);
    EXPECT_EQ(KDZOrder(b, ZO_MEMBER, 0, 0), b);
}

TEST_F(ZOrderList, ActivatingTheTopWindowAgainChangesAndSendsNothing) {
    HWND a = View(41);
    Activate(a);
    // Counted after the first activation, which may send a line of its own.
    size_t n = g_lines.size();
    int nSeq = Seq(a);
    Activate(a);
    EXPECT_EQ(g_lines.size(), n);
    EXPECT_EQ(Seq(a), nSeq);
    EXPECT_EQ(ZOrderCount(), 1);
}

TEST_F(ZOrderList, SequenceNumbersContinueFromTheFileAndOpenWindows) {
    ASSERT_TRUE(kdtest::WriteWholeFile("winseq.dat", "40"));
    HWND kept = View(41, 52);
    Activate(kept);
    EXPECT_EQ(Seq(kept), 52) << "a window that came with a number keeps it";
    EXPECT_EQ(kdtest::ReadWholeFile("winseq.dat"), "40") << "and the file is not touched";
    HWND fresh = View(44);
    Activate(fresh);
    // The higher of the file's 40 and the open window's 52 counts, plus one: 53, which is then
    // written back to the file.
    EXPECT_EQ(Seq(fresh), 53);
    EXPECT_EQ(kdtest::ReadWholeFile("winseq.dat"), "53");
    char sz[96];
    snprintf(sz, sizeof sz, "WINDOWADDED:%ld,53,44", static_cast<long>(reinterpret_cast<INT_PTR>(fresh)));
    EXPECT_EQ(g_lines.back(), sz);
}

TEST_F(ZOrderList, MissingFileStartsAtOneAndWindowsWithoutDataGetNone) {
    HWND a = View(41);
    Activate(a);
    EXPECT_EQ(Seq(a), 1);
    size_t n = g_lines.size();
    Activate(Plain());
    EXPECT_EQ(g_lines.size(), n) << "a window without a data block sends no line";
    EXPECT_EQ(ZOrderCount(), 2);
}

TEST_F(ZOrderList, DestroyedWindowsAreDroppedByTheWalksAndFocusGoesBelow) {
    HWND a = View(41), b = View(44), c = View(10);
    Activate(a);
    Activate(b);
    Activate(c);
    // m_views[1] is b's entry, since View appends in call order.
    FreeViewRecords(b, m_views[1].hView);
    DestroyWindow(b); // without WM_DESTROY reaching the list
    EXPECT_EQ(KDZOrder(a, ZO_NEXT, 0, 0), c);
    EXPECT_EQ(ZOrderCount(), 2);
    KDZOrder(c, WM_DESTROY, 0, 0);
    char sz[48];
    snprintf(sz, sizeof sz, "WINDOWDELETED:%ld", static_cast<long>(reinterpret_cast<INT_PTR>(c)));
    EXPECT_EQ(g_lines.back(), sz);
    // With b gone and c removed from the top, a is the only entry left.
    EXPECT_EQ(KDZOrder(nullptr, ZO_TOP, 0, 0), a);
}

TEST_F(ZOrderList, FindNextViewOfKindWithOneWindowReturnsIt) {
    HWND l2 = View(60), other = View(41);
    Activate(l2);
    Activate(other);
    // The search goes round past the other view and ends at its own starting window.
    EXPECT_EQ(FindNextViewOfKind(l2, 60), l2);
    EXPECT_EQ(FindNextViewOfKind(nullptr, 60), l2);
    EXPECT_EQ(FindNextViewOfKind(nullptr, 70), nullptr);
    EXPECT_EQ(FindTopViewOfType(41), other);
    EXPECT_EQ(FindPrevViewOfType(60, other), l2);
}

TEST_F(ZOrderList, OverAHundredWarnsAndKeepsTheEntryUntilEverySlotIsUsed) {
    // Each pass makes a new window, since activating a listed one again would add no entry.
    for (int i = 0; i < kZOrderSlots; ++i) Activate(Plain());
    EXPECT_EQ(ZOrderCount(), kZOrderSlots) << "the 101st entry is kept; the program carries on";
    HWND extra = Plain();
    Activate(extra);
    EXPECT_EQ(ZOrderCount(), kZOrderSlots);
    EXPECT_EQ(KDZOrder(extra, ZO_MEMBER, 0, 0), nullptr) << "the 102nd stays unlisted";
    // The search text must match the logged message letter for letter, spelling included.
    EXPECT_NE(m_dir.ReadEventLogs().find("KDZOrder - NoOfItmes > 100"), std::string::npos);
}

} // namespace
