// The name dialogs of new windows, "Link Setup" and "Filter News Setup", driven as a trader
// would: typed into, clicked and read back inside their modal loops.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "frame/NameDialogs.h"
#include "frame/PlaceholderMenu.h"
#include "frame/TabFrame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "news/NewsFilter.h"
#include "../../resources/namedialogs_ids.h"

namespace {

using kdtest::Desktop;
using kdtest::ModalScript;

// A step on the window with the caption once it is up.
std::function<bool()> In(std::string caption, std::function<void(HWND)> act) {
    // Answers false without acting while no window of this thread has the caption or it is still
    // hidden. Both arguments are captured by value because the step runs later, inside the
    // dialog's modal loop, when In has long returned.
    return [caption, act] {
        HWND h = kdtest::FindThreadWindow(nullptr, caption.c_str());
        if (!h || !IsWindowVisible(h)) return false;
        act(h);
        return true;
    };
}

// Posts instead of sending, so the step returns first and the dialog's message loop then handles
// the click. A button that closes the dialog or raises a message box therefore does not do so in
// the middle of a step.
void Click(HWND h, int nId) {
    PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nId)));
}

// Sets the whole text at once, which sends no WM_CHAR, so the name reaches OK without passing the
// per-key check. What OK does with length and case is tested this way.
std::function<void(HWND)> TypeAndOk(std::string text) {
    return [text](HWND h) {
        SetDlgItemTextA(h, IDC_NEW_NAME, text.c_str());
        Click(h, IDOK);
    };
}

// The buffer starts empty, so a missing control reads as "". Text beyond 255 characters is cut.
std::string ItemText(HWND h, int nId) {
    char sz[256] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

// List boxes and combo boxes use different message numbers for the same two questions, hence
// bCombo. An error count of -1 runs no turns and gives an empty vector. Entries must be shorter
// than 256 characters, as the text messages take no buffer size.
std::vector<std::string> ListItems(HWND hList, bool bCombo = false) {
    std::vector<std::string> v;
    int n = static_cast<int>(SendMessageA(hList, bCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[256] = "";
        SendMessageA(hList, bCombo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        v.push_back(sz);
    }
    return v;
}

class NameDialogs : public Desktop {
protected:
    // Message boxes are checked through the event log, where they appear as "Message
    // Box(caption):text". The search covers all the log text, so a match may come from any earlier
    // point of the test.
    bool Logged(const std::string& s) { return m_dir->ReadEventLogs().find(s) != std::string::npos; }
    // Opens a window through its registered opener, without the name dialog. The pending messages
    // are pumped so that what the opening posted is done before the test goes on. The cast is
    // there because the opener takes a non-const name.
    HWND OpenNamed(ViewType t, const char* pszName) {
        HWND h = CallViewOpener(t, g_hMDIClient, 0, const_cast<char*>(pszName));
        kdtest::PumpPending();
        return h;
    }
};

// One row of the table: the view type asked for, the caption that finds its dialog, and the label
// the dialog must show.
struct KindCase {
    int nKind;
    const char* pszCaption;
    const char* pszLabel;
};

class NewWindowKinds : public NameDialogs, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NewWindowKinds, TheKindIsShownAndTheNamedWindowOpens) {
    const KindCase& c = GetParam();
    ModalScript script;
    // The script is captured by reference so the step can add to its notes. That holds because
    // NewQuotePage does not return until the dialog has closed, while script is still in scope.
    script.Add(In(c.pszCaption, [&script](HWND h) {
        script.Notes.push_back(ItemText(h, IDC_NEW_LABEL));
        script.Notes.push_back(GetFocus() == GetDlgItem(h, IDC_NEW_NAME) ? "focus in name" : "focus elsewhere");
        // A blank and punctuation are refused with a beep and the status text.
        SendDlgItemMessageA(h, IDC_NEW_NAME, WM_CHAR, ' ', 0);
        SendDlgItemMessageA(h, IDC_NEW_NAME, WM_CHAR, '.', 0);
        // Must read back empty: neither the blank nor the full stop got into the field.
        script.Notes.push_back(ItemText(h, IDC_NEW_NAME));
        script.Notes.push_back(ItemText(h, IDC_NEW_STATUS));
        // Ten characters go in and the window is looked up as "WATCHLIS", the first eight in
        // capitals; "t1" is dropped.
        TypeAndOk("watchlist1")(h); // cut to 8 characters, upper-cased
    }));
    EXPECT_EQ(NewQuotePage(g_hMDIClient, c.nKind), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{c.pszLabel, "focus in name", "", "Valid File Name Characters only"}));
    HWND h = FindViewWindowByTypeAndSymbol(c.nKind, "WATCHLIS");
    // A tabbed view is looked up by type alone, replacing the result above; its name is then
    // checked in the caption.
    if (c.nKind == VT_TABBED) h = FindViewOfType(VT_TABBED);
    ASSERT_NE(h, nullptr);
    if (c.nKind == VT_TABBED) {
        EXPECT_EQ(kdtest::Text(h), "Tab View [WATCHLIS]");
    }
    if (c.nKind == VT_ALERT) {
        // A new alerts window also leaves a file under its shortened name.
        EXPECT_TRUE(m_dir->Exists("WATCHLIS.alt"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewWindowKinds,
    ::testing::Values(KindCase{VT_CQUOTE, "Create New Condensed Quote Window", "Enter Condensed Quote Window Name"},
                      KindCase{VT_DQUOTE, "Create New Detailed Quote Window", "Enter Detailed Quote Window Name"},
                      KindCase{VT_ALERT, "Create New Alerts Window", "Enter Alerts Window Name"},
                      KindCase{VT_TABBED, "Create New Tabbed View Window", "Enter Tabbed View Window Name"}));

// MSFT is opened last and so is in front before the dialog runs. IBM can be the active window at
// the end only if the dialog brought it forward. "ibm" must match "IBM", and the count stays at
// two.
TEST_F(NameDialogs, ALowerCaseNameOfAnOpenPageActivatesIt) {
    HWND hIbm = OpenNamed(VT_CQUOTE, "IBM");
    HWND hOther = OpenNamed(VT_CQUOTE, "MSFT");
    ASSERT_NE(hIbm, nullptr);
    ASSERT_NE(hOther, nullptr);
    ModalScript script;
    script.Add(In("Create New Condensed Quote Window", TypeAndOk("ibm")));
    // The answer is 1 here too, although an existing window was activated and no new one was made.
    EXPECT_EQ(NewQuotePage(g_hMDIClient, VT_CQUOTE), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(RegisteredViewCount(), 2);
    EXPECT_TRUE(Logged("Message Box(IBM):Window Exists. Activating Window."));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0)), hIbm);
}

TEST_F(NameDialogs, ASavedStartBlockBecomesTheNewPagesBlock) {
    std::string block(sizeof(tdViewParamsRec), '\0');
    // Two marker bytes far apart, 0x5A at offset 0 and 0x33 at offset 791, show that the block was
    // taken over along its length and not just at its start.
    block[0] = 0x5A;
    block[791] = 0x33;
    ASSERT_TRUE(m_dir->Write("cq.def", block));
    ASSERT_TRUE(m_dir->Write("dq.def", "short")); // unreadable as a block: left as it was
    AllocViewParamBlocks();
    // The copy is taken after the blocks are allocated and before a dialog can load a file, so the
    // comparison below shows whether the short dq.def changed anything.
    tdViewParamsRec before = *DetailedQuoteParams;
    ModalScript script;
    // Both steps are queued before the first call. Each looks for its own caption, so the second
    // has nothing to act on until the detailed quote dialog is up.
    script.Add(In("Create New Condensed Quote Window", TypeAndOk("tech")));
    script.Add(In("Create New Detailed Quote Window", TypeAndOk("tech")));
    EXPECT_EQ(NewQuotePage(g_hMDIClient, VT_CQUOTE), 1);
    EXPECT_EQ(NewQuotePage(g_hMDIClient, VT_DQUOTE), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(CondensedQuoteParams)[0], 0x5A);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(CondensedQuoteParams)[791], 0x33);
    EXPECT_EQ(memcmp(&before, DetailedQuoteParams, sizeof before), 0);
    // The same name under two types makes two windows, so the lookup needs both type and name.
    EXPECT_NE(FindViewWindowByTypeAndSymbol(VT_CQUOTE, "TECH"), nullptr);
    EXPECT_NE(FindViewWindowByTypeAndSymbol(VT_DQUOTE, "TECH"), nullptr);
}

TEST_F(NameDialogs, AnEmptyNameDoesNothingAndCancelOpensNothing) {
    ModalScript script;
    script.Add(In("Create New Detailed Quote Window", TypeAndOk("")));
    // This step finds the same caption again because OK with an empty name left the dialog open.
    // The 0 below is therefore the answer to Cancel.
    script.Add(In("Create New Detailed Quote Window", [](HWND h) { Click(h, IDCANCEL); }));
    EXPECT_EQ(NewQuotePage(g_hMDIClient, VT_DQUOTE), 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(RegisteredViewCount(), 0);
    EXPECT_EQ(NewQuotePage(g_hMDIClient, 41), 0) << "only the four kinds have a name dialog";
}

TEST_F(NameDialogs, AThirdTabbedViewIsRefusedAndTheLastComesForward) {
    ASSERT_NE(OpenTabbedViewByName("ONE"), nullptr);
    HWND hTwo = OpenTabbedViewByName("TWO");
    ASSERT_NE(hTwo, nullptr);
    // Puts another window in front, so that finding TWO active afterwards proves the refusal
    // raised it.
    OpenNamed(VT_CQUOTE, "IBM");
    // No script is set up: with two tabbed views open the request is refused before a name is
    // asked for.
    EXPECT_EQ(NewQuotePage(g_hMDIClient, VT_TABBED), 0);
    EXPECT_EQ(CountViewsOfType(VT_TABBED), 2);
    EXPECT_TRUE(Logged("Message Box(Unable to open Tabbed View window):Too many Tabbed View windows Open"));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0)), hTwo);
}

TEST_F(NameDialogs, TheFrameCommandsAskForTheNameOfTheirKind) {
    const struct {
        WPARAM wCmd;
        const char* pszCaption;
    } cases[] = {{5094, "Create New Condensed Quote Window"}, {5096, "Create New Detailed Quote Window"},
                 {8650, "Create New Alerts Window"}, {2035, "Create New Tabbed View Window"},
                 {2036, "Create New Tabbed View Window"}, {3001, "New Portfolio Window"}};
    for (const auto& c : cases) {
        // A fresh script for each command, so Finished tells whether this very command opened the
        // expected dialog. Each dialog is cancelled, which is why no view is registered at the
        // end.
        ModalScript script;
        script.Add(In(c.pszCaption, [](HWND h) { Click(h, IDCANCEL); }));
        Command(c.wCmd);
        EXPECT_TRUE(script.Finished()) << c.wCmd;
    }
    EXPECT_EQ(RegisteredViewCount(), 0);
}

TEST_F(NameDialogs, ANewPortfolioWindowTakesANewNameOnly) {
    // An empty file is enough: the page counts as saved because TECH.eqa exists.
    ASSERT_TRUE(m_dir->Write("TECH.eqa", ""));
    HWND hOpen = OpenNamed(VT_PORTFOLIO, "GROWTH");
    OpenNamed(VT_CQUOTE, "IBM");
    {   // A saved page's name: told, the dialog stays for another name.
        ModalScript script;
        script.Add(In("New Portfolio Window", TypeAndOk("tech")));
        // Runs in the same dialog as the step above, which stays open after refusing TECH. One
        // call thus covers both the refusal and the accepted name.
        script.Add(In("New Portfolio Window", TypeAndOk("value")));
        EXPECT_EQ(ShowNewPortfolioDialog(g_hMDIClient), 1);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(Logged("Message Box(TECH.eqa):Page Exist Please Choose a Different Name"));
        EXPECT_NE(FindViewWindowByTypeAndSymbol(VT_PORTFOLIO, "VALUE"), nullptr);
    }
    {   // An open window's name brings it to the top.
        ModalScript script;
        script.Add(In("New Portfolio Window", TypeAndOk("growth")));
        EXPECT_EQ(ShowNewPortfolioDialog(g_hMDIClient), 1);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(Logged("Message Box(GROWTH):Window Exists. Activating Window."));
        // GROWTH and VALUE: the second request for GROWTH added no window.
        EXPECT_EQ(CountViewsOfType(VT_PORTFOLIO), 2);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0)), hOpen);
    }
}

// ---- Link Setup ----

class LinkSetup : public NameDialogs {
protected:
    // The base set-up comes first because the file is written through m_dir. The four lines of
    // ctl.tab are the groups the dialog offers, so it must exist before a dialog opens.
    void SetUp() override {
        NameDialogs::SetUp();
        ASSERT_TRUE(m_dir->Write("ctl.tab", "A\nB\nC\nD\n"));
    }
    // UnlockViewData pairs with ViewSettingsOf and must follow once the settings have been
    // written. A null result ends this helper before either the write or the unlock.
    void SetGroup(HWND h, int nGroup) {
        tdViewSettingsRec* s = ViewSettingsOf(h);
        ASSERT_NE(s, nullptr);
        s->nLinkGroup = nGroup;
        UnlockViewData(h);
    }
};

std::function<void(HWND)> PickGroup(int nPos, bool bTick) {
    return [nPos, bTick](HWND h) {
        CheckDlgButton(h, IDC_LINK_WINDOW, bTick ? BST_CHECKED : BST_UNCHECKED);
        SendDlgItemMessageA(h, IDC_LINK_GROUPS, CB_SETCURSEL, nPos, 0);
        // CB_SETCURSEL does not notify the parent, so the selection change a user would cause is
        // sent by hand.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_LINK_GROUPS, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_LINK_GROUPS)));
        Click(h, IDOK);
    };
}

TEST_F(LinkSetup, TheAnswerIsTheTickedGroupNoneOrCancel) {
    const struct {
        std::function<void(HWND)> act;
        int nAnswer;
    } cases[] = {
        {PickGroup(2, false), 0},       // not ticked: 0 even with a group chosen
        {PickGroup(2, true), 'A' + 2},  // a pick gives 65 + its position
        {PickGroup(0, true), 'A'},
        {[](HWND h) { Click(h, IDCANCEL); }, -1},
    };
    for (const auto& c : cases) {
        ModalScript script;
        script.Add(In("Link Setup", c.act));
        // The answers stay distinct: -1 for Cancel, 0 for no group, otherwise the group's letter
        // code. Position 2 with the tick gives 65 + 2 = 67, which is 'C'.
        EXPECT_EQ(ShowLinkSetupDialog(g_hMDIClient, 0), c.nAnswer);
        EXPECT_TRUE(script.Finished());
    }
}

TEST_F(LinkSetup, AGroupOpensTickedWithItsWindowsListed) {
    HWND hIbm = OpenNamed(VT_CQUOTE, "IBM");
    HWND hChart = OpenNamed(VT_CHART, "MSFT");
    HWND hOther = OpenNamed(VT_LEVEL2, "DELL");
    HWND hConn = OpenNamed(VT_MARKETWATCH, "X"); // not a linking kind
    SetGroup(hIbm, 'B');
    SetGroup(hChart, 'B');
    SetGroup(hOther, 'C');
    SetGroup(hConn, 'B');
    ModalScript script;
    script.Add(In("Link Setup", [&](HWND h) {
        script.Notes.push_back(IsDlgButtonChecked(h, IDC_LINK_WINDOW) == BST_CHECKED ? "ticked" : "not ticked");
        // 'B' is 66, so the dialog should open at position 66 - 65 = 1.
        script.Notes.push_back(std::to_string(SendDlgItemMessageA(h, IDC_LINK_GROUPS, CB_GETCURSEL, 0, 0)));
        script.Notes.push_back(std::to_string(ListItems(GetDlgItem(h, IDC_LINK_GROUPS), true).size()));
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_LINK_WINDOWS))) script.Notes.push_back(s);
        // Another group lists its own windows.
        SendDlgItemMessageA(h, IDC_LINK_GROUPS, CB_SETCURSEL, 2, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_LINK_GROUPS, CBN_SELCHANGE), 0);
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_LINK_WINDOWS))) script.Notes.push_back(s);
        Click(h, IDOK);
    }));
    // Opened with 'B' and left with 'C', because the step moved the selection to position 2 while
    // the box stayed ticked. The notes hold IBM and MSFT for the first group, DELL for the second,
    // and not the market watch window, though it too is in 'B'.
    EXPECT_EQ(ShowLinkSetupDialog(g_hMDIClient, 'B'), 'C');
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"ticked", "1", "4", kdtest::Text(hIbm), kdtest::Text(hChart),
                                                      kdtest::Text(hOther)}));
}

TEST_F(LinkSetup, ThePlaceholdersLinkToGroupStoresTheGroupInTheSettings) {
    HWND h = OpenNamed(VT_LEVEL2, "IBM");
    ModalScript script;
    script.Add(In("Link Setup", PickGroup(3, true)));
    // The command runs the dialog before SendMessageA returns, so the step has to be queued first
    // and the setting can be read straight afterwards.
    SendMessageA(h, WM_COMMAND, IDM_PH_LINKGROUP, 0);
    EXPECT_TRUE(script.Finished());
    tdViewSettingsRec* s = ViewSettingsOf(h);
    ASSERT_NE(s, nullptr);
    // Reads the first int of the record instead of naming the field, so this also checks that the
    // group sits at offset 0. Position 3 gives 65 + 3 = 68, 'D'.
    EXPECT_EQ(*reinterpret_cast<int*>(s), 'D');
    UnlockViewData(h);
}

// ---- Filter News Setup ----

class FilterNews : public NameDialogs {
protected:
    void TearDown() override {
        FreeNewsFilter(&m_filter);
        NameDialogs::TearDown();
    }
    // Initialised with the fixture itself, before SetUp, so TearDown has a valid filter to free
    // even when SetUp fails.
    tdNewsFilterRec m_filter = [] {
        tdNewsFilterRec r;
        InitNewsFilter(&r);
        return r;
    }();
};

// Sent, not posted as in Click, so the entry has been handled when this returns and the next one
// can be typed at once.
void AddTyped(HWND h, const char* psz) {
    SetDlgItemTextA(h, IDC_FN_SYMBOL, psz);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_ADD, BN_CLICKED), 0);
}

TEST_F(FilterNews, SymbolsAreAddedOnceAndMakeTheFilterText) {
    ASSERT_TRUE(m_dir->Write("WATCH.QDA", ""));
    ASSERT_TRUE(m_dir->Write("TECH.QPA", ""));
    HWND hNews = OpenNamed(VT_NEWS, "");
    ModalScript script;
    script.Add(In("Filter News Setup", [&script](HWND h) {
        // The condensed pages (*.QDA) in 1002, the detailed ones (*.QPA) in 1001; a list with the
        // focus enables its own ">>" only.
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_FN_CQ_LIST))) script.Notes.push_back(s);
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_FN_DQ_LIST))) script.Notes.push_back(s);
        // Sends the focus notice without moving the focus, which is enough to switch the two ">>"
        // buttons.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_DQ_LIST, LBN_SETFOCUS), 0);
        script.Notes.push_back(std::string(IsWindowEnabled(GetDlgItem(h, IDC_FN_ADD_CQ)) ? "cq on" : "cq off") +
                               (IsWindowEnabled(GetDlgItem(h, IDC_FN_ADD_DQ)) ? " dq on" : " dq off"));
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_CQ_LIST, LBN_SETFOCUS), 0);
        script.Notes.push_back(IsWindowEnabled(GetDlgItem(h, IDC_FN_ADD)) ? "add on" : "add off");
        script.Notes.push_back(IsWindowEnabled(GetDlgItem(h, IDC_FN_DELETE_ALL)) ? "delete all on" : "delete all off");
        script.Notes.push_back(IsWindowVisible(GetDlgItem(h, IDC_FN_SOURCES)) ? "sources" : "no sources");
        // Setting the text notifies the dialog of the change, so Add must turn from off to on with
        // a single character in the field.
        SetDlgItemTextA(h, IDC_FN_SYMBOL, "a");
        script.Notes.push_back(IsWindowEnabled(GetDlgItem(h, IDC_FN_ADD)) ? "add on" : "add off");
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_ADD, BN_CLICKED), 0);
        script.Notes.push_back(ItemText(h, IDC_FN_SYMBOL).empty() ? "field emptied" : "field kept");
        AddTyped(h, "b");
        // The list already holds "a" as "A", so this third entry must leave just A and B.
        AddTyped(h, "A"); // already there
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_FN_SELECTED))) script.Notes.push_back(s);
        Click(h, IDC_FN_OK);
    }));
    EXPECT_EQ(ShowFilterNewsSetup(hNews, &m_filter), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"WATCH.QDA", "TECH.QPA", "cq off dq on", "add off",
                                                      "delete all off", "no sources", "add on", "field emptied",
                                                      "A", "B"}));
    // Every symbol stands between two commas, the first and last included.
    EXPECT_STREQ(NewsFilterText(&m_filter), ",A,B,");
    EXPECT_EQ(m_filter.bActive, 1);
    EXPECT_EQ(m_filter.dwSourceMask, 0xFFFFFFFFu) << "no source list, no change";
}

TEST_F(FilterNews, TheListOpensFromTheFilterAndOkWithNoneClearsIt) {
    ASSERT_TRUE(SetNewsFilterText(&m_filter, ",IBM,MSFT,"));
    HWND hNews = OpenNamed(VT_NEWS, "");
    ModalScript script;
    script.Add(In("Filter News Setup", [&script](HWND h) {
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_FN_SELECTED))) script.Notes.push_back(s);
        script.Notes.push_back(IsWindowEnabled(GetDlgItem(h, IDC_FN_DELETE_ALL)) ? "delete all on" : "delete all off");
        // LB_SETCURSEL sends no notice either, so LBN_SELCHANGE follows by hand before Delete.
        // Removing entry 0, IBM, leaves MSFT for the second listing.
        SendDlgItemMessageA(h, IDC_FN_SELECTED, LB_SETCURSEL, 0, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_SELECTED, LBN_SELCHANGE), 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_DELETE, BN_CLICKED), 0);
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_FN_SELECTED))) script.Notes.push_back(s);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_DELETE_ALL, BN_CLICKED), 0);
        Click(h, IDC_FN_OK);
    }));
    EXPECT_EQ(ShowFilterNewsSetup(hNews, &m_filter), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"IBM", "MSFT", "delete all on", "MSFT"}));
    EXPECT_STREQ(NewsFilterText(&m_filter), "");
    // Clearing leaves a null pointer, not an empty string; NewsFilterText still answers "" for it.
    EXPECT_EQ(m_filter.pszFilter, nullptr);
    EXPECT_EQ(m_filter.bActive, 0);
}

TEST_F(FilterNews, WithSourcesOneMustBeMarked) {
    // With this install type the dialog shows its source list, which the earlier test found
    // hidden. It must be set before the dialog opens.
    g_Settings.nInstallType = 3;
    // The six low bits stand for the six sources in list order. The higher bits are set so the
    // test can see that they are kept.
    m_filter.dwSourceMask = 0xFFFFFFC0u; // none of the six marked
    HWND hNews = OpenNamed(VT_NEWS, "");
    ModalScript script;
    script.Add(In("Filter News Setup", [&script](HWND h) {
        script.Notes.push_back(IsWindowVisible(GetDlgItem(h, IDC_FN_SOURCES)) ? "sources" : "no sources");
        for (const std::string& s : ListItems(GetDlgItem(h, IDC_FN_SOURCES))) script.Notes.push_back(s);
        // OK is refused with a warning while nothing is marked, and the dialog stays up for the
        // next step.
        Click(h, IDC_FN_OK);
    }));
    script.Add(In("Filter News Setup", [](HWND h) {
        SendDlgItemMessageA(h, IDC_FN_SOURCES, LB_SETCURSEL, 2, 0);
        // The double-click marks the selected source. Position 2 is bit 2, value 4, so the mask
        // ends as 0xFFFFFFC4.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_FN_SOURCES, LBN_DBLCLK), 0);
        Click(h, IDC_FN_OK);
    }));
    EXPECT_EQ(ShowFilterNewsSetup(hNews, &m_filter), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"sources", "Dow Jones Broad Tape", "Hrwg IOI", "KD Package A",
                                                      "KD Package B", "KD Package C", "KD Package D"}));
    EXPECT_TRUE(Logged("Message Box(Warning):At least one News source must be selected."));
    EXPECT_EQ(m_filter.dwSourceMask, 0xFFFFFFC0u | 4u);
}

} // namespace
