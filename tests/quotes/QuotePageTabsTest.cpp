// The bottom page tabs: at most twelve, the last removed closes the window, a page shown as a
// tab by one window of its kind only ("Window Already Exist"), page file names and the tabs a
// settings file restores.
#include "QuoteTestHost.h"

#include <string>
#include <vector>

namespace {

using kdtest::QuoteDesktop;

class QuotePageTabs : public QuoteDesktop {
protected:
    static std::vector<std::string> Tabs(HWND h) {
        std::vector<std::string> v;
        for (int i = 0; i < BottomTabCount(h); ++i) {
            char sz[64];
            BottomTabText(h, i, sz, sizeof sz);
            v.push_back(sz);
        }
        return v;
    }
    static std::string Selected(HWND h) {
        int i = TabCtrl_GetCurSel(GetDlgItem(h, IDC_QP_TABS));
        char sz[64] = "";
        if (i >= 0) BottomTabText(h, i, sz, sizeof sz);
        return sz;
    }
    // "Add Tab with Existing File" and the chooser's choice of a page file.
    static int AddTab(HWND h, const char* pszFile) {
        g_nPageOpenMode = 3;
        g_hRememberedPageWindow = h;
        int n = OpenPageInWindow(pszFile, QuotePageKind(h));
        kdtest::PumpPending();
        return n;
    }
    // Answers the next "Window Already Exist" question with the button.
    static void Answer(kdtest::ModalScript& script, int nButton) {
        script.Add([&script, nButton] {
            HWND hBox = kdtest::FindThreadWindow("#32770", "Window Already Exist");
            if (!hBox) return false;
            script.Notes.push_back(kdtest::Text(GetDlgItem(hBox, 0xFFFF)));
            PostMessageA(hBox, WM_COMMAND, static_cast<WPARAM>(nButton), 0);
            return true;
        });
    }
};

TEST_F(QuotePageTabs, AThirteenthTabPushesOutTheFirst) {
    HWND h = OpenPage(0, "P1");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Tabs(h), std::vector<std::string>{"P1"});
    for (int i = 2; i <= 13; ++i) {
        std::string file = "p" + std::to_string(i) + ".qda";
        ASSERT_EQ(AddTab(h, file.c_str()), 1) << file;
        EXPECT_EQ(Selected(h), "P" + std::to_string(i)) << "upper-cased, selected";
        EXPECT_EQ(QuotePageSettings(h)->szName, "P" + std::to_string(i));
    }
    std::vector<std::string> want;
    for (int i = 2; i <= 13; ++i) want.push_back("P" + std::to_string(i));
    EXPECT_EQ(Tabs(h), want);
    EXPECT_EQ(Title(h), "Condensed Quote Window P13 (0 Items)");
    // Choosing a tab switches the window to its page.
    TabCtrl_SetCurSel(GetDlgItem(h, IDC_QP_TABS), 0);
    NMHDR hdr = {GetDlgItem(h, IDC_QP_TABS), IDC_QP_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(h, WM_NOTIFY, IDC_QP_TABS, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(Title(h), "Condensed Quote Window P2 (0 Items)");
    EXPECT_EQ(Tabs(h).size(), 12u);
    EXPECT_EQ(RegisteredViewCount(), 1) << "one window for all its pages";
}

TEST_F(QuotePageTabs, RemovingTheLastTabClosesTheWindow) {
    HWND h = OpenPage(1, "FIRST");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(AddTab(h, "SECOND.QPA"), 1);
    EXPECT_EQ(Tabs(h), (std::vector<std::string>{"FIRST", "SECOND"}));
    // The selected tab goes: the window switches to the one at its place.
    RunBottomTabCommand(h, 104, 1);
    kdtest::PumpPending();
    EXPECT_EQ(Tabs(h), std::vector<std::string>{"FIRST"});
    EXPECT_EQ(QuotePageSettings(h)->szName, std::string("FIRST"));
    EXPECT_EQ(Title(h), "Detailed Quote Window FIRST (0 Items)");
    RunBottomTabCommand(h, 104, 0);
    kdtest::PumpUntil([&] { return !IsWindow(h); });
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(RegisteredViewCount(), 0);
}

TEST_F(QuotePageTabs, WindowAlreadyExistYesNoCancel) {
    g_bStressMode = false; // the question is answered by the script
    HWND hA = OpenPage(0, "ONE");
    ASSERT_NE(hA, nullptr);
    ASSERT_EQ(AddTab(hA, "TWO.QDA"), 1);
    HWND hB = OpenPage(0, "THREE");
    ASSERT_NE(hB, nullptr);
    ASSERT_EQ(Tabs(hA), (std::vector<std::string>{"ONE", "TWO"}));
    {   // Cancel: nothing changes.
        kdtest::ModalScript script;
        Answer(script, IDCANCEL);
        EXPECT_EQ(OpenPageInWindow("ONE.QDA", 0), 0);
        EXPECT_TRUE(script.Finished());
        ASSERT_EQ(script.Notes.size(), 1u);
        EXPECT_NE(script.Notes[0].find("This window 'ONE' already exists in another window tab"), std::string::npos);
        EXPECT_NE(script.Notes[0].find("No  = Remove the existing tab and create new window"), std::string::npos);
        EXPECT_EQ(Tabs(hA), (std::vector<std::string>{"ONE", "TWO"}));
        EXPECT_EQ(QuotePageSettings(hA)->szName, std::string("TWO"));
        EXPECT_EQ(RegisteredViewCount(), 2);
    }
    {   // Yes: the window that has the tab shows it.
        kdtest::ModalScript script;
        Answer(script, IDYES);
        EXPECT_EQ(OpenPageInWindow("one.qda", 0), 1);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(QuotePageSettings(hA)->szName, std::string("ONE"));
        EXPECT_EQ(Selected(hA), "ONE");
        EXPECT_EQ(RegisteredViewCount(), 2);
    }
    {   // No, asked from window B's tab menu: the tab moves to B.
        kdtest::ModalScript script;
        Answer(script, IDNO);
        g_nPageOpenMode = 3;
        g_hRememberedPageWindow = hB;
        EXPECT_EQ(OpenPageInWindow("TWO.QDA", 0), 1);
        kdtest::PumpPending();
        EXPECT_TRUE(script.Finished());
        ASSERT_EQ(script.Notes.size(), 1u);
        EXPECT_NE(script.Notes[0].find("No  = Remove the existing tab and add tab to this window"), std::string::npos);
        EXPECT_EQ(Tabs(hA), std::vector<std::string>{"ONE"});
        EXPECT_EQ(Tabs(hB), (std::vector<std::string>{"THREE", "TWO"}));
        EXPECT_EQ(QuotePageSettings(hB)->szName, std::string("TWO"));
    }
    {   // No from the chooser: the tab goes from A and a new window shows the page.
        kdtest::ModalScript script;
        Answer(script, IDNO);
        EXPECT_EQ(OpenPageInWindow("THREE.QDA", 0), 1);
        kdtest::PumpPending();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(Tabs(hB), std::vector<std::string>{"TWO"});
        EXPECT_EQ(RegisteredViewCount(), 3);
        HWND hC = FindWindowByTypeAndName(0, "THREE");
        ASSERT_NE(hC, nullptr);
        EXPECT_NE(hC, hB);
        EXPECT_EQ(Tabs(hC), std::vector<std::string>{"THREE"});
    }
}

TEST_F(QuotePageTabs, PageFileNamesOfFourCharactersOrFewerAreRefused) {
    for (const char* psz : {"", "A", ".QDA", "AQDA"}) {
        EXPECT_EQ(OpenPageInWindow(psz, 0), 0) << psz;
    }
    EXPECT_EQ(RegisteredViewCount(), 0);
    EXPECT_EQ(OpenPageInWindow("A.QDA", 0), 1);
    kdtest::PumpPending();
    HWND h = FindWindowByTypeAndName(0, "A");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Title(h), "Condensed Quote Window A (0 Items)");
    // A name is cut to 29 characters with its extension before the extension goes.
    EXPECT_EQ(OpenPageInWindow("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345.QDA", 0), 1);
    kdtest::PumpPending();
    EXPECT_NE(FindWindowByTypeAndName(0, "ABCDEFGHIJKLMNOPQRSTUVWXY"), nullptr);
}

TEST_F(QuotePageTabs, ANameWithoutPageFileIsNotRestored) {
    MakePageFile("HAVE", 1);
    MakePageFile("CUR", 1);
    MakePageFile("OTHERKIND", 0);
    const char kLong[] = "THISNAMEISLONGERTHANTWENTYNINE";
    static_assert(sizeof kLong - 1 == 30, "30 characters");
    MakePageFile(kLong, 1);
    HWND h = OpenPage(1, "CUR");
    ASSERT_NE(h, nullptr);
    std::string list = std::string(" HAVE , GONE,OTHERKIND,,") + kLong + ",CUR,";
    RestoreBottomTabs(h, list.c_str(), "CUR", 1);
    EXPECT_EQ(Tabs(h), (std::vector<std::string>{"HAVE", "CUR"}));
    EXPECT_EQ(Selected(h), "CUR");
    // Without the current page among them, only the current page stays.
    RestoreBottomTabs(h, "HAVE,", "CUR", 1);
    EXPECT_EQ(Tabs(h), std::vector<std::string>{"CUR"});
    // A name another window shows as a tab is left to it.
    HWND h2 = OpenPage(1, "HAVE");
    ASSERT_NE(h2, nullptr);
    RestoreBottomTabs(h, "HAVE,CUR,", "CUR", 1);
    EXPECT_EQ(Tabs(h), std::vector<std::string>{"CUR"});
}

// The control bar's page box: the top window shows the chosen page in place of its selected tab,
// unless a window of its kind has the page as a tab, which then shows it and comes forward.
HWND s_hTopForCombo;
TEST_F(QuotePageTabs, ThePageBoxReplacesTheTopWindowsTabOrShowsTheWindowThatHasIt) {
    HWND hA = OpenPage(0, "ALPHA");
    HWND hB = OpenPage(0, "BETA");
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    ASSERT_EQ(AddTab(hB, "GAMMA.QDA"), 1);
    s_hTopForCombo = hA;
    g_Host.pfnTopWindow = [] { return s_hTopForCombo; };
    EXPECT_EQ(OpenPageFromCombo("delta"), 1);
    kdtest::PumpPending();
    EXPECT_EQ(Tabs(hA), std::vector<std::string>{"DELTA"}) << "the selected tab replaced";
    EXPECT_EQ(Title(hA), "Condensed Quote Window DELTA (0 Items)");
    EXPECT_EQ(OpenPageFromCombo("beta"), 1);
    kdtest::PumpPending();
    EXPECT_EQ(Tabs(hA), std::vector<std::string>{"DELTA"}) << "the top window keeps its page";
    EXPECT_EQ(Selected(hB), "BETA");
    EXPECT_EQ(Title(hB), "Condensed Quote Window BETA (0 Items)");
    EXPECT_EQ(Tabs(hB), (std::vector<std::string>{"BETA", "GAMMA"}));
    EXPECT_EQ(OpenPageFromCombo(""), 0);
    g_Host.pfnTopWindow = [] { return g_hMDIClient; };
    EXPECT_EQ(OpenPageFromCombo("EPSILON"), 0) << "the top window is no quote page";
    g_Host.pfnTopWindow = nullptr;
}

} // namespace
