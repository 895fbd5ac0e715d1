// The window chooser of the five kinds from the frame's commands: captions and lists, the
// Tabbed View refusals, the alert window and Ticker opened or activated, a Delete removing the
// file and the page's tab from every page of the kind; the name dialog's batch form.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "QuoteTestHost.h"
#include "frame/ViewRegistry.h"
#include "quotes/QuotePage.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Runs the chooser dialog through the frame's own commands and checks what it lists, opens,
// refuses and deletes. Each test queues its steps in a ModalScript before it calls Command,
// because the dialog's whole life falls inside that call. A step returns false while its window is
// not ready, and returns true once it has acted. What the steps see goes into script.Notes in step
// order, and the test compares it after Command returns. Host callbacks are swapped where a test
// needs a certain set of open views or wants to record an opening.
const int kLists[5] = {101, 8652, 103, 5140, 5120};

std::vector<std::string> ListItems(HWND hList) {
    std::vector<std::string> v;
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[MAX_PATH] = "";
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        v.push_back(sz);
    }
    return v;
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    // The bar goes in only once the result holds text, so A.QDA and B.QDA give "A.QDA|B.QDA" and
    // an empty list gives an empty string.
    for (const std::string& x : v) s += (s.empty() ? "" : "|") + x;
    return s;
}

// The chooser up: notes its list, selects the text (none: no selection), then presses the button.
std::function<bool()> Choose(kdtest::ModalScript& script, const char* pszCaption, int nList, const char* pszSelect,
                             int nButton) {
    // The script is held by reference and the texts by pointer, so both must outlive the step.
    // Callers pass literals and a script that lives until Command has returned.
    return [&script, pszCaption, nList, pszSelect, nButton] {
        HWND h = kdtest::FindThreadWindow(nullptr, pszCaption);
        if (!h || !IsWindowVisible(h)) return false;
        HWND hList = GetDlgItem(h, nList);
        std::string shown;
        // All five list ids are tried and the visible ones are run together, so the note also
        // proves that the other lists are hidden: 101 alone gives "101:...", while 101 and 8652
        // together would give "1018652:..." and fail the comparison.
        for (int id : kLists)
            if (IsWindowVisible(GetDlgItem(h, id))) shown += std::to_string(id);
        script.Notes.push_back(shown + ":" + Joined(ListItems(hList)));
        if (pszSelect) {
            // A start of -1 searches from the top of the list. If the text is not there the result
            // is LB_ERR, also -1, and LB_SETCURSEL with -1 clears the selection instead of
            // choosing another row.
            LRESULT i = SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszSelect));
            SendMessageA(hList, LB_SETCURSEL, i, 0);
        }
        // Posted, not sent: the button may bring up a message box, and a sent message would not
        // return until that box had closed, which would hold up this step and the one that has to
        // answer the box.
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nButton)));
        return true;
    };
}

std::function<bool()> Box(kdtest::ModalScript& script, const char* pszCaption, int nAnswer) {
    return kdtest::AnswerMessageBox(script, pszCaption, nAnswer);
}

std::function<bool()> Press(const char* pszCaption, int nButton) {
    return [pszCaption, nButton] {
        HWND h = kdtest::FindThreadWindow(nullptr, pszCaption);
        // A modal message box disables its owner, so the enabled test makes this step wait until
        // the box over the chooser has gone.
        if (!h || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nButton)));
        return true;
    };
}

class WindowChooser : public kdtest::QuoteDesktop {
protected:
    void SetUp() override {
        QuoteDesktop::SetUp();
        g_bStressMode = false;
    }
};

TEST_F(WindowChooser, EachKindShowsItsCaptionAndItsSavedFiles) {
    CreateDirectoryA("TabbedView", nullptr);
    // other.txt belongs to no kind and must appear in no list. The .tfl files are in a subfolder
    // and are expected without folder or extension, while the other kinds show the full file name.
    for (const char* f : {"A.QDA", "B.QDA", "D.QPA", "W1.al1", "TabbedView\\Desk.tfl", "TabbedView\\Two.tfl", "TAPE.WAF",
                          "other.txt"})
        ASSERT_TRUE(m_dir->Write(f, "x"));
    struct Case {
        int nCommand;
        const char* pszCaption;
        int nList;
        const char* pszItems;
    } cases[] = {
        {5095, "Existing Condensed Quote Window", 101, "A.QDA|B.QDA"},
        {8651, "Existing Alert Window", 8652, "W1.al1"},
        {2036, "Existing Tabbed View Window", 103, "Desk|Two"},
        {6914, "Existing Ticker Window", 5140, "TAPE.WAF"},
        {5093, "Existing Detailed Quote Window", 5120, "D.QPA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCaption);
        kdtest::ModalScript script;
        script.Add(Choose(script, c.pszCaption, c.nList, nullptr, IDCANCEL));
        Command(c.nCommand);
        EXPECT_TRUE(script.Finished());
        // The whole vector is compared, so exactly one note is allowed; for the first case it is
        // "101:A.QDA|B.QDA".
        EXPECT_EQ(script.Notes, std::vector<std::string>{std::to_string(c.nList) + ":" + c.pszItems});
        EXPECT_EQ(RegisteredViewCount(), 0);
    }
}

TEST_F(WindowChooser, TabbedViewsRefuseAnEmptyChoiceAndAThirdWindow) {
    CreateDirectoryA("TabbedView", nullptr);
    ASSERT_TRUE(m_dir->Write("TabbedView\\Desk.tfl", "x"));
    {
        kdtest::ModalScript script;
        script.Add(Choose(script, "Existing Tabbed View Window", 103, nullptr, IDOK));
        script.Add(Box(script, "Unable to open Tabbed View window", IDOK));
        // The refusal leaves the chooser open, so the script has to cancel it or Command would not
        // return.
        script.Add(Press("Existing Tabbed View Window", IDCANCEL));
        Command(2036);
        EXPECT_TRUE(script.Finished());
        // Choose notes the list and Box the message text, while Press notes nothing, so index 1 is
        // the refusal's wording.
        ASSERT_EQ(script.Notes.size(), 2u);
        EXPECT_EQ(script.Notes[1], "Please select a valid entry and try again.");
    }
    // Two Tabbed Views open: the chooser activates the last one and stays.
    static HWND s_ah[2];
    // Two alert windows stand in as the open Tabbed Views. Their handles are static because a
    // lambda that becomes a plain function pointer cannot capture locals.
    s_ah[0] = Open(VT_ALERT);
    s_ah[1] = Open(VT_ALERT);
    auto pfnViews = g_Host.pfnGetViewsOfType;
    g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) {
        // Only the question for type 500 with room for two handles is answered; any other gets
        // none, so the array is not written past its end.
        if (nType != 500 || nMax < 2) return 0;
        ph[0] = s_ah[0];
        ph[1] = s_ah[1];
        return 2;
    };
    static int s_nOpened = 0;
    // Counts openings; the count must still be 0 after the refusal, which shows that the limit is
    // checked before the host is asked to open anything.
    g_Host.pfnOpenNamedView = [](int, const char*) -> HWND { ++s_nOpened; return nullptr; };
    {
        kdtest::ModalScript script;
        script.Add(Choose(script, "Existing Tabbed View Window", 103, "Desk", IDOK));
        script.Add(Box(script, "Unable to open Tabbed View window", IDOK));
        script.Add(Press("Existing Tabbed View Window", IDCANCEL));
        Command(2036);
        EXPECT_TRUE(script.Finished());
        ASSERT_EQ(script.Notes.size(), 2u);
        EXPECT_EQ(script.Notes[1], "Too many Tabbed View windows Open");
    }
    // The saved callback goes back before the last part, which would otherwise meet the two-window
    // refusal again.
    g_Host.pfnGetViewsOfType = pfnViews;
    EXPECT_EQ(s_nOpened, 0);
    // One open: the chosen file opens by its name.
    static std::string s_name;
    // The MDI client serves as a non-null result, so the opening counts as done. The script has no
    // box or Cancel step here, so the chooser must close by itself.
    g_Host.pfnOpenNamedView = [](int nType, const char* psz) -> HWND {
        s_name = std::to_string(nType) + " " + psz;
        return g_hMDIClient;
    };
    kdtest::ModalScript script;
    script.Add(Choose(script, "Existing Tabbed View Window", 103, "Desk", IDOK));
    Command(2036);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(s_name, "500 Desk");
}

TEST_F(WindowChooser, AnAlertWindowOpensOnceAndIsActivatedAfterwards) {
    ASSERT_TRUE(m_dir->Write("watch.al1", "x"));
    {
        kdtest::ModalScript script;
        script.Add(Choose(script, "Existing Alert Window", 8652, "watch.al1", IDOK));
        Command(8651);
        EXPECT_TRUE(script.Finished());
    }
    // The view is registered under the file name without its extension and in capitals: watch.al1
    // becomes WATCH.
    HWND h = FindViewWindowByTypeAndSymbol(VT_ALERT, "WATCH");
    ASSERT_NE(h, nullptr) << "the alert window opened under its upper-cased name";
    EXPECT_EQ(RegisteredViewCount(), 1);
    kdtest::ModalScript script;
    script.Add(Choose(script, "Existing Alert Window", 8652, "watch.al1", IDOK));
    // The second choice of the same file brings up a box captioned with the window's name, and the
    // view count must stay at 1.
    script.Add(Box(script, "WATCH", IDOK));
    Command(8651);
    EXPECT_TRUE(script.Finished());
    ASSERT_EQ(script.Notes.size(), 2u);
    EXPECT_EQ(script.Notes[1], "Window Exists. Activating it.");
    EXPECT_EQ(RegisteredViewCount(), 1);
}

TEST_F(WindowChooser, ATickerOpensUnderItsName) {
    ASSERT_TRUE(m_dir->Write("tape.WAF", "x"));
    static std::string s_name;
    static tdViewSettingsRec s_pending;
    // The static record outlives the test, so it is cleared here in case the test runs more than
    // once in a process.
    s_pending = tdViewSettingsRec{};
    g_Host.pfnTickerPendingSettings = [] { return &s_pending; };
    g_Host.pfnOpenTicker = []() -> HWND {
        // The name is read at the moment of opening, so the chooser must have filled the pending
        // settings before it calls pfnOpenTicker.
        s_name = s_pending.szName;
        return nullptr;
    };
    kdtest::ModalScript script;
    script.Add(Choose(script, "Existing Ticker Window", 5140, "tape.WAF", IDOK));
    Command(6914);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(s_name, "TAPE");
}

TEST_F(WindowChooser, DeleteRemovesTheFileAndThePagesTab) {
    // The test writes no .QPA file itself; it relies on the open page and the added tab having
    // left KEEP.QPA and GONE.QPA for the chooser to list.
    HWND h = OpenPage(1, "KEEP");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(AddPageTab(h, "GONE", 1), 1);
    ASSERT_EQ(BottomTabCount(h), 2);
    kdtest::ModalScript script;
    script.Add(Choose(script, "Existing Detailed Quote Window", 5120, "GONE.QPA", 5148));
    script.Add(Box(script, "GONE.QPA", IDYES));
    script.Add([&script] {
        HWND hc = kdtest::FindThreadWindow(nullptr, "Existing Detailed Quote Window");
        // The list is read only when the confirmation has gone and the chooser is enabled again;
        // read earlier, it could still hold the deleted file.
        if (!hc || !IsWindowEnabled(hc) || kdtest::FindShownMessageBox("GONE.QPA")) return false;
        script.Notes.push_back(Joined(ListItems(GetDlgItem(hc, 5120))));
        PostMessageA(hc, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    });
    Command(5093);
    EXPECT_TRUE(script.Finished());
    ASSERT_EQ(script.Notes.size(), 3u);
    EXPECT_EQ(script.Notes[1], "Delete File Permanantly");
    EXPECT_EQ(script.Notes[2], "KEEP.QPA");
    EXPECT_FALSE(m_dir->Exists("GONE.QPA"));
    EXPECT_EQ(BottomTabCount(h), 1);
}

TEST_F(WindowChooser, TheNameDialogInItsBatchForm) {
    kdtest::ModalScript script;
    script.Add([&script] {
        HWND h = kdtest::FindThreadWindow(nullptr, "Batch File Name");
        if (!h || !IsWindowVisible(h)) return false;
        script.Notes.push_back(kdtest::Text(GetDlgItem(h, 128)));
        // The name must be in the edit field before OK is posted, since the dialog reads it when
        // it handles the button.
        SetDlgItemTextA(h, 5487, "night");
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
        return true;
    });
    EXPECT_EQ(1, OpenNewPageDialog(g_hMDIClient, true));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, std::vector<std::string>{"Enter File Name to Save As:"});
    EXPECT_EQ(RegisteredViewCount(), 0) << "a batch name opens no page";
}

} // namespace
