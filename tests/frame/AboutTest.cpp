// The About box and the frame's small views, driven as a trader would from inside their modal
// loops: the build number, the About texts before and after login and its Diagnostics button,
// the commission dialog of away orders, the Utilities view, the Internet Browser view and the
// research page, and the temporary entries at the end of every "&Help" popup.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "DesktopSession.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "WinTbl.h"
#include "frame/AboutBox.h"
#include "frame/FrameStubs.h"
#include "frame/ServerDiag.h"
#include "frame/Utilities.h"
#include "links/LinkNeighbours.h"
#include "../../resources/resource_ids.h"
#include "../../resources/about_ids.h"

namespace {

// The programs the views started, instead of starting them: a handle that reads as running.
std::vector<std::pair<std::string, std::string>> g_started;
// Stands in for the real start function through g_pfnStartProgram. The event it returns is never
// signalled, so a wait on it times out just as on the handle of a running process. Null arguments
// are stored as empty strings.
HANDLE RecordStart(const char* pszProgram, char* pszLine) {
    g_started.emplace_back(pszProgram ? pszProgram : "", pszLine ? pszLine : "");
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

// Answers null until the window exists and is visible. The script steps return false on null,
// which says the box is not up yet, so nothing is read from a half-made dialog.
HWND Shown(const char* pszCaption) {
    HWND h = kdtest::FindThreadWindow(nullptr, pszCaption);
    return h && IsWindowVisible(h) ? h : nullptr;
}

std::string ItemText(HWND hDlg, int nId) { return kdtest::Text(GetDlgItem(hDlg, nId)); }

// A program registered for ".html" (a made-up one when the machine has none; it is never
// started, the tests record the start instead).
class HtmlBrowser {
public:
    // When the machine already has a program for ".html", nothing is written and m_bMade stays
    // false, so the destructor leaves that registration alone.
    HtmlBrowser() {
        char sz[460];
        if (FindDefaultBrowser(".html", sz, sizeof sz)) return;
        // The length leaves out the terminating zero: "kdtest.htmlfile" has 15 characters. The
        // command below is counted the same way with sizeof less one.
        m_bMade = RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, "kdtest.htmlfile", 15) == ERROR_SUCCESS;
        const char kCmd[] = "c:\\kdtest\\browser.exe \"%1\"";
        RegSetValueA(HKEY_CLASSES_ROOT, "kdtest.htmlfile\\Shell\\Open\\Command", REG_SZ, kCmd, sizeof kCmd - 1);
    }
    // RegDeleteKeyA doesn't delete a key that still has subkeys, so the keys go from the deepest
    // one up.
    ~HtmlBrowser() {
        if (!m_bMade) return;
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "kdtest.htmlfile\\Shell\\Open\\Command");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "kdtest.htmlfile\\Shell\\Open");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "kdtest.htmlfile\\Shell");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "kdtest.htmlfile");
        RegDeleteKeyA(HKEY_CLASSES_ROOT, ".html");
    }

private:
    bool m_bMade = false;
};

// Runs each test on the unshown desktop with program starts recorded and the login state cleared.
// The start function is a global that outlives the fixture, so the previous one is saved in SetUp
// and put back in TearDown.
class About : public kdtest::UnshownDesktop {
protected:
    void SetUp() override {
        UnshownDesktop::SetUp();
        g_started.clear();
        m_pfnPrevStart = g_pfnStartProgram;
        g_pfnStartProgram = RecordStart;
        g_bLoggedIn = false;
        g_nServerVersion = 0;
    }
    void TearDown() override {
        g_pfnStartProgram = m_pfnPrevStart;
        g_bLoggedIn = false;
        // The diagnostics window stays open after its About box closes, so a test may leave one
        // behind. It is closed and the pending messages are run while the desktop still exists,
        // before the base class takes that down.
        if (CServerDiagWnd* p = AboutDiagnosticsWindow()) SendMessageA(p->Window(), WM_CLOSE, 0, 0);
        kdtest::PumpPending();
        UnshownDesktop::TearDown();
    }
    // Searches all the event log text of the test's directory. Message boxes and refusals leave
    // their trace there, which lets a test check them without a window.
    bool Logged(const char* psz) { return m_dir->ReadEventLogs().find(psz) != std::string::npos; }
    StartProgramFn m_pfnPrevStart = nullptr;
};

// ---- the build number ----

struct BuildCase {
    // The date has the layout of __DATE__, in which a day below 10 is padded with a space. The
    // number is year * 10000 + month * 100 + day with a two-digit year: "Feb 17 2012" gives 120000
    // + 200 + 17 = 120217. An unknown month, a lower-case one or a cut-off date gives 0.
    const char* pszDate;
    long nNumber;
};
class BuildNumbers : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildNumbers, AreTheDateAsYYMMDD) { EXPECT_EQ(BuildNumberOfDate(GetParam().pszDate), GetParam().nNumber); }

INSTANTIATE_TEST_SUITE_P(Table, BuildNumbers,
                         ::testing::Values(BuildCase{"Feb 17 2012", 120217}, BuildCase{"Dec 31 2026", 261231},
                                           BuildCase{"Jan  5 2030", 300105}, BuildCase{"feb 17 2012", 0},
                                           BuildCase{"Xyz 17 2012", 0}, BuildCase{"Dec", 0}));

TEST(BuildNumber, IsTheProgramsOwnBuildDate) {
    EXPECT_EQ(ComputeBuildNumber(), BuildNumberOfDate(ProgramBuildDate()));
    // Rules out the 0 of an unreadable date; the first day of 2010 would already give 100101.
    EXPECT_GT(ComputeBuildNumber(), 100000);
}

// ---- the About box ----

TEST_F(About, BeforeLoginEachValueAsksForTheLogin) {
    std::vector<std::string> seen;
    // Both start as true, so the checks for hidden controls fail if the script step never ran.
    bool bNotesShown = true, bLibraryShown = true;
    kdtest::ModalScript script;
    // The step has to be queued before ShowAboutBox, because that call stays in its modal loop
    // until the box closes.
    script.Add([&] {
        HWND h = Shown("About");
        if (!h) return false;
        // The order of the ids fixes the indexes checked below: seen[0] is the server version and
        // seen[4] the version line.
        for (int nId : {IDC_ABOUT_SERVER_VERSION, IDC_ABOUT_DOMAIN, IDC_ABOUT_ACCOUNT, IDC_ABOUT_TITLE, IDC_ABOUT_VERSION})
            seen.push_back(ItemText(h, nId));
        bNotesShown = kdtest::Visible(GetDlgItem(h, IDC_ABOUT_RELEASE_NOTES));
        bLibraryShown = kdtest::Visible(GetDlgItem(h, IDC_ABOUT_GDA_LABEL));
        kdtest::ShotIfAsked(h, "about");
        // Posted and not sent, so the box ends only after this step has returned. OK makes
        // ShowAboutBox answer 1 and Cancel 0.
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(ShowAboutBox(g_hFrameWnd), 1);
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "CL Server Version: N/A--Login required");
    EXPECT_EQ(seen[1], "Domain: N/A--Login required");
    EXPECT_EQ(seen[2], "Account: N/A--Login required");
    EXPECT_EQ(seen[3], "Kalderon") << "the base title cut before its \" [\"";
    EXPECT_EQ(seen[4], std::string("Version 7.0 [") + ProgramBuildDate() + "-" + ProgramBuildTime() + "]");
    EXPECT_FALSE(bNotesShown) << "no release_notes.txt";
    EXPECT_FALSE(bLibraryShown);
}

TEST_F(About, AfterLoginShowsTheServerVersionDomainAndAccount) {
    // The login state, the install type and the notes file are all in place before the box opens,
    // since its texts are read as soon as it is visible.
    g_bLoggedIn = true;
    g_nServerVersion = 907;
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    // The install type picks the start of the version line; with 1 it no longer begins with
    // "Version 7.0".
    g_Settings.nInstallType = 1;
    // The release notes button is shown only when this file exists; the test before login has no
    // such file and expects the button hidden.
    ASSERT_TRUE(m_dir->Write("release_notes.txt", "notes"));
    std::vector<std::string> seen;
    bool bNotesShown = false;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("About");
        if (!h) return false;
        for (int nId : {IDC_ABOUT_SERVER_VERSION, IDC_ABOUT_DOMAIN, IDC_ABOUT_ACCOUNT, IDC_ABOUT_VERSION})
            seen.push_back(ItemText(h, nId));
        bNotesShown = kdtest::Visible(GetDlgItem(h, IDC_ABOUT_RELEASE_NOTES));
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(ShowAboutBox(g_hFrameWnd), 0);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "CL Server Version: 907");
    EXPECT_EQ(seen[1], "Domain: DOM1");
    EXPECT_EQ(seen[2], "Account: ACC1");
    // rfind with position 0 looks only at the start of the string, so this is a prefix check that
    // leaves the build date and time open.
    EXPECT_EQ(seen[3].rfind("Velmarine [", 0), 0u) << seen[3];
    EXPECT_TRUE(bNotesShown);
}

TEST_F(About, DiagnosticsReadsStopWhileARunIsActiveAndOkStopsIt) {
    // Window classes can be registered once per process, so the result is kept in a static and a
    // repeated run of the test doesn't register them again.
    static bool bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
    ASSERT_TRUE(bClasses);
    std::vector<std::string> buttons;
    bool bBeside = false, bShown = false;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("About");
        if (!h) return false;
        // Sent, so the click is fully handled before the button text is read. Three clicks start,
        // stop and start the run, giving "Stop", "Diagnostics", "Stop". The last run is still
        // active when OK arrives, which is what lets the test see OK end it.
        SendMessageA(h, WM_COMMAND, IDC_ABOUT_DIAGNOSTICS, 0);
        buttons.push_back(ItemText(h, IDC_ABOUT_DIAGNOSTICS));
        CServerDiagWnd* p = AboutDiagnosticsWindow();
        if (p) {
            RECT ra, rd;
            GetWindowRect(h, &ra);
            GetWindowRect(p->Window(), &rd);
            bShown = IsWindowVisible(p->Window()) != 0;
            // The window may stand on either side of the box, depending on the room: its left edge
            // meets the box's right edge or the other way round, with the tops level.
            bBeside = (rd.left == ra.right || rd.right == ra.left) && rd.top == ra.top;
        }
        SendMessageA(h, WM_COMMAND, IDC_ABOUT_DIAGNOSTICS, 0);
        buttons.push_back(ItemText(h, IDC_ABOUT_DIAGNOSTICS));
        SendMessageA(h, WM_COMMAND, IDC_ABOUT_DIAGNOSTICS, 0);
        buttons.push_back(ItemText(h, IDC_ABOUT_DIAGNOSTICS));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(ShowAboutBox(g_hFrameWnd), 1);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Stop", "Diagnostics", "Stop"}));
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(bBeside) << "placed beside the About box";
    EXPECT_FALSE(AboutDiagnosticsRunning()) << "OK stops the run";
    CServerDiagWnd* p = AboutDiagnosticsWindow();
    ASSERT_NE(p, nullptr) << "the window stays after the About box";
    // The handle is kept because the window object is forgotten once the window closes, while
    // IsWindow can still be asked about the handle.
    HWND hDiag = p->Window();

    // A second About box takes the window over; closing the window forgets it.
    HWND hSecond = nullptr, hNotify = nullptr;
    kdtest::ModalScript again;
    again.Add([&] {
        HWND h = Shown("About");
        if (!h) return false;
        hSecond = h;
        SendMessageA(h, WM_COMMAND, IDC_ABOUT_DIAGNOSTICS, 0);
        // Read while the second box is open: the existing window must now report to this box and
        // no longer to the first one, which is gone.
        if (CServerDiagWnd* q = AboutDiagnosticsWindow()) hNotify = q->Notify();
        // Closes the window in the middle of a run. It is sent, so the window is gone before the
        // OK posted next is handled.
        SendMessageA(hDiag, WM_CLOSE, 0, 0);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    ShowAboutBox(g_hFrameWnd);
    EXPECT_EQ(hNotify, hSecond);
    EXPECT_EQ(AboutDiagnosticsWindow(), nullptr);
    EXPECT_FALSE(IsWindow(hDiag));
    EXPECT_FALSE(AboutDiagnosticsRunning()) << "closing the window stops the run";
}

TEST_F(About, ControlLFromAButtonAsksAboutExtendedOptionLogging) {
    bool bAsked = false;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("About");
        if (!h) return false;
        BYTE ks[256];
        GetKeyboardState(ks);
        BYTE b = ks[VK_CONTROL];
        // The high bit marks a key as held down in the thread's key state, where GetKeyState
        // looks. No real key has to be pressed.
        ks[VK_CONTROL] = 0x80;
        SetKeyboardState(ks);
        // Goes to the OK button, as a key does when the button has the focus. A sent message skips
        // the message loop, so the shortcut must be caught at the button itself. The last argument
        // is that of a real key release: repeat count 1 with the two top bits set.
        SendMessageA(GetDlgItem(h, IDOK), WM_KEYUP, 'L', 0xC0000001);
        // Puts the saved Control state back; otherwise later messages on this thread would still
        // see Control held down.
        ks[VK_CONTROL] = b;
        SetKeyboardState(ks);
        bAsked = Logged("Enable Extended Option Logging?");
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    ShowAboutBox(g_hFrameWnd);
    EXPECT_TRUE(bAsked);
    EXPECT_FALSE(g_bExtendedOptionLogging) << "the logged box answers no";
}

// ---- "Away / Adjust Order" ----

struct CommissionCase {
    // The first four fields are what the trader does in the dialog, the rest what the record must
    // hold afterwards, except nInstallType, which is set before the dialog opens.
    const char* pszTyped;
    bool bPerShare;
    bool bUntickClearing;
    int nBd;                // the entry chosen
    double dCommission;
    unsigned nFlags;
    const char* pszBd;
    int nInstallType;
};

// About already derives from the gtest Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Commissions : public About, public ::testing::WithParamInterface<CommissionCase> {};

TEST_P(Commissions, SendFillsTheAwayOrderRecord) {
    const CommissionCase& c = GetParam();
    g_Settings.nInstallType = c.nInstallType;
    // The last line has no line end; a long code keeps 7 characters.
    ASSERT_TRUE(m_dir->Write("BDList.txt", "abc1  \r\nLONGCODE99\r\nxyz"));
    tdAwayOrderRec rec;
    // Fills the record with a non-zero pattern, so the zeros checked at both ends of it can only
    // come from the dialog.
    memset(&rec, 0x5A, sizeof rec);
    std::vector<std::string> listed;
    bool bTotal = false, bClearing = false;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("Away / Adjust Order");
        if (!h) return false;
        HWND hCombo = GetDlgItem(h, IDC_COMMISSION_BD);
        // Collects the entries in order, then adds the combo's own text, so the last "<NONE>" in
        // the expected list is the entry selected at the start.
        for (int i = 0; i < SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
            char sz[64] = "";
            SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            listed.push_back(sz);
        }
        listed.push_back(kdtest::Text(hCombo));
        bTotal = IsDlgButtonChecked(h, IDC_COMMISSION_TOTAL) == BST_CHECKED;
        bClearing = IsDlgButtonChecked(h, IDC_COMMISSION_CLEARING) == BST_CHECKED;
        SetDlgItemTextA(h, IDC_COMMISSION_VALUE, c.pszTyped);
        // Setting radio buttons, check boxes and the combo selection from code sends the dialog no
        // click or selection notice. The result therefore rests on the state the controls have
        // when OK is handled.
        if (c.bPerShare) CheckRadioButton(h, IDC_COMMISSION_TOTAL, IDC_COMMISSION_PER_SHARE, IDC_COMMISSION_PER_SHARE);
        if (c.bUntickClearing) CheckDlgButton(h, IDC_COMMISSION_CLEARING, BST_UNCHECKED);
        SendMessageA(hCombo, CB_SETCURSEL, c.nBd, 0);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    // 500 is the number of shares. A per-share amount is multiplied by it, so 0.01 becomes 5.0,
    // while a total such as 12.5 is taken as typed.
    EXPECT_EQ(ShowCommissionDialog(g_hFrameWnd, 500, &rec), 1);
    EXPECT_EQ(listed, (std::vector<std::string>{"<NONE>", "abc1", "LONGCOD", "xyz", "<NONE>"}));
    EXPECT_TRUE(bTotal);
    EXPECT_TRUE(bClearing);
    EXPECT_DOUBLE_EQ(rec.dCommission, c.dCommission);
    EXPECT_EQ(rec.bFlags, c.nFlags);
    EXPECT_STREQ(rec.szBrokerDealer, c.pszBd);
    EXPECT_EQ(rec.ab0[0], 0) << "the record is cleared when the dialog opens";
    EXPECT_EQ(rec.ab25[94], 0);
}

// Flag 1 appears in the row that unticks clearing. An empty amount counts as 0. Install type 6
// stores the broker-dealer code in upper case, so "xyz" becomes "XYZ", while type 0 leaves "abc1"
// as it is.
INSTANTIATE_TEST_SUITE_P(Table, Commissions,
                         ::testing::Values(CommissionCase{"0.01", true, false, 1, 5.0, 0, "abc1", 0},
                                           CommissionCase{"12.5", false, true, 2, 12.5, 1, "LONGCOD", 0},
                                           CommissionCase{"", true, false, 0, 0.0, 0, "<NONE>", 0},
                                           CommissionCase{"3", false, false, 3, 3.0, 0, "XYZ", 6}));

TEST_F(About, CommissionWithoutARecordIsNotShownAndCancelAnswersZero) {
    // No script is waiting here, so the call has to return by itself; if it opened the dialog, the
    // test would hang in the modal loop.
    EXPECT_EQ(ShowCommissionDialog(g_hFrameWnd, 500, nullptr), 0);
    EXPECT_EQ(Shown("Away / Adjust Order"), nullptr);
    tdAwayOrderRec rec;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("Away / Adjust Order");
        if (!h) return false;
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(ShowCommissionDialog(g_hFrameWnd, 500, &rec), 0);
    // A 0 alone could also mean that the dialog never opened; the finished script shows that it
    // did and was cancelled.
    EXPECT_TRUE(script.Finished());
}

// ---- the frame's commands and the "&Help" popups ----

TEST_F(About, EveryHelpPopupEndsWithUtilitiesAndTheAwayOrder) {
    // The frame swaps between several menu bars, so each view's bar is checked along with the base
    // one.
    std::vector<HMENU> menus(g_ahViewMenus, g_ahViewMenus + kViewMenuCount);
    menus.push_back(g_hBaseMenu);
    for (HMENU hBar : menus) {
        ASSERT_NE(hBar, nullptr);
        HMENU hHelp = nullptr;
        for (int i = 0; i < GetMenuItemCount(hBar); ++i) {
            char sz[32] = "";
            GetMenuStringA(hBar, i, sz, sizeof sz, MF_BYPOSITION);
            // The caption is compared with its ampersand, since GetMenuStringA returns the text as
            // it is stored in the menu.
            if (std::string(sz) == "&Help") hHelp = GetSubMenu(hBar, i);
        }
        ASSERT_NE(hHelp, nullptr);
        int n = GetMenuItemCount(hHelp);
        ASSERT_GE(n, 2);
        // Counted from the end, because the popups may differ in length. 5567 is the command that
        // opens Utilities in the next test.
        EXPECT_EQ(GetMenuItemID(hHelp, n - 2), 5567u);
        EXPECT_EQ(GetMenuItemID(hHelp, n - 1), static_cast<UINT>(IDM_AWAY_ORDER));
        char sz[64] = "";
        GetMenuStringA(hHelp, n - 1, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ(sz, "Away / Adjust Order");
        GetMenuStringA(hHelp, n - 2, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ(sz, "Utilities");
    }
}

TEST_F(About, TheFramesCommandsOpenAboutUtilitiesAndTheAwayOrder) {
    std::vector<std::string> opened;
    kdtest::ModalScript script;
    // One step per command, in the order the commands are sent below. Each command returns only
    // after its box has closed, so a step never meets the box of another command.
    for (const char* psz : {"About", "Utilities", "Away / Adjust Order"}) {
        // psz is captured by value because the loop variable is gone by the time the step runs;
        // the string literal it points to lives on.
        script.Add([&opened, psz] {
            HWND h = Shown(psz);
            if (!h) return false;
            opened.push_back(psz);
            if (std::string(psz) == "Away / Adjust Order") {
                SetDlgItemTextA(h, IDC_COMMISSION_VALUE, "0.02");
                CheckRadioButton(h, IDC_COMMISSION_TOTAL, IDC_COMMISSION_PER_SHARE, IDC_COMMISSION_PER_SHARE);
                PostMessageA(h, WM_COMMAND, IDOK, 0);
            } else {
                PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
            }
            return true;
        });
    }
    Command(5472);
    Command(5567);
    Command(IDM_AWAY_ORDER);
    EXPECT_EQ(opened, (std::vector<std::string>{"About", "Utilities", "Away / Adjust Order"}));
    // 0.02 per share gives 10.0000, so the frame's command opens the dialog for 500 shares.
    EXPECT_TRUE(Logged("Away / Adjust Order: commission 10.0000, flags 0, broker-dealer \"<NONE>\""));
}

// ---- "Utilities" ----

TEST_F(About, TheCalculatorStartsOnceWhileItRuns) {
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("Utilities");
        if (!h) return false;
        SendMessageA(h, WM_COMMAND, IDC_UTILITIES_CALCULATOR, 0);
        // The handle from the first click is still unsignalled, so the calculator counts as
        // running and this click starts nothing.
        SendMessageA(h, WM_COMMAND, IDC_UTILITIES_CALCULATOR, 0);
        SendMessageA(h, WM_COMMAND, IDC_UTILITIES_NOTEPAD, 0);
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(ShowUtilitiesView(g_hFrameWnd), 0);
    ASSERT_EQ(g_started.size(), 1u) << "one calculator at a time; Notepad does nothing";
    // The program name travels in the command line, the second half of the recorded pair.
    EXPECT_EQ(g_started[0].second, "calc.exe");
}

// ---- "Internet Browser" and the research page ----

std::string Banner(int nAddresses) {
    // Builds an address line and a description line for each site, with empty lines before them
    // and spaces or a tab behind. The checks below expect the bare texts, so the reader must skip
    // the empty lines and trim the rest.
    std::string s;
    for (int i = 1; i <= nAddresses; ++i)
        s += "\r\n\r\nhttp://site" + std::to_string(i) + ".example.com/  \r\nSite number " + std::to_string(i) + "\t\r\n";
    return s;
}

TEST_F(About, ASingleAddressGivesTheCompactBrowserViewAndOkStartsTheBrowser) {
    // Must exist before OK is pressed: the start is looked up through the program registered for
    // ".html", and without one there would be no command line to check.
    HtmlBrowser browser;
    ASSERT_TRUE(m_dir->Write("banner1.bat", Banner(1)));
    bool bListShown = true;
    std::string label, address;
    SIZE size = {};
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("Internet Browser");
        if (!h) return false;
        bListShown = kdtest::Visible(GetDlgItem(h, IDC_BROWSER_LIST));
        label = ItemText(h, IDC_BROWSER_LABEL);
        address = ItemText(h, IDC_BROWSER_ADDRESS);
        RECT rc;
        GetWindowRect(h, &rc);
        // With a single address there is nothing to choose, so the list is hidden and the whole
        // window, frame included, shrinks to 355 by 115.
        size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
        kdtest::ShotIfAsked(h, "browser-compact");
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(ShowBrowserView(g_hFrameWnd), 1);
    EXPECT_FALSE(bListShown);
    EXPECT_EQ(label, "Input Web URL/Address:");
    EXPECT_EQ(address, "http://site1.example.com/");
    EXPECT_EQ(size.cx, 355);
    EXPECT_EQ(size.cy, 115);
    ASSERT_EQ(g_started.size(), 1u);
    const std::string& line = g_started[0].second;
    EXPECT_EQ(line.front(), '"');
    // The program's path depends on the machine, so only the opening quote, the quoted address at
    // the end and the number of quotes are checked.
    const std::string tail = " \"http://site1.example.com/\"";
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '"'), 4) << "the program and the address, each quoted";
}

TEST_F(About, TwentyFiveAddressesKeepTwentyFourAndAChoiceShowsItsDescription) {
    // One address more than the list keeps: site 25 is dropped, so index 23 is the last entry and
    // belongs to site 24.
    ASSERT_TRUE(m_dir->Write("banner1.bat", Banner(25)));
    int nItems = 0;
    std::string description, address, first;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("Internet Browser");
        if (!h) return false;
        HWND hList = GetDlgItem(h, IDC_BROWSER_LIST);
        nItems = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
        // Read before any choice is made, so the first entry's description must already be showing
        // when the view opens.
        first = ItemText(h, IDC_BROWSER_DESCRIPTION);
        SendMessageA(hList, LB_SETCURSEL, 23, 0);
        // LB_SETCURSEL doesn't notify the dialog, so the notice a mouse click would cause is sent
        // by hand; without it the description and address would stay at the first site.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BROWSER_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        description = ItemText(h, IDC_BROWSER_DESCRIPTION);
        address = ItemText(h, IDC_BROWSER_ADDRESS);
        kdtest::ShotIfAsked(h, "browser-list");
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(ShowBrowserView(g_hFrameWnd), 0);
    EXPECT_EQ(nItems, 24);
    EXPECT_EQ(first, "Site number 1");
    EXPECT_EQ(description, "Site number 24");
    EXPECT_EQ(address, "http://site24.example.com/");
    EXPECT_TRUE(g_started.empty()) << "Cancel starts nothing";
}

TEST_F(About, ARefusedAddressStartsNothingAndIsLogged) {
    HtmlBrowser browser;
    // A quote inside the address would end its quoted argument on the command line and turn the
    // rest into further arguments, so the address is refused as a whole and nothing is started.
    ASSERT_TRUE(m_dir->Write("banner1.bat", "http://a.example.com/\" & calc.exe &\"\r\nbad\r\n"));
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = Shown("Internet Browser");
        if (!h) return false;
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    ShowBrowserView(g_hFrameWnd);
    EXPECT_TRUE(g_started.empty());
    EXPECT_TRUE(Logged("Browser not started"));
    // Called directly, without the view. Besides the quote in an http address, the file and
    // javascript schemes are refused.
    for (const char* psz : {"file:///c:/windows/system32/calc.exe", "http://a.example.com/\"x", "javascript:alert(1)"})
        EXPECT_FALSE(OpenAddressInBrowser(psz)) << psz;
    EXPECT_TRUE(g_started.empty());
}

TEST_F(About, TheResearchPageOpensTheFirstLineOfTheDownloadedFile) {
    HtmlBrowser browser;
    // The path is relative, so the folder is made in the current directory, which has to be the
    // one m_dir writes to.
    CreateDirectoryA("downloads", nullptr);
    ASSERT_TRUE(m_dir->Write("downloads\\FenlowURL.txt", "https://research.example.com/p?a=1\r\nsecond\r\n"));
    // The first opening goes through the frame's command; the later ones call OpenResearchUrl
    // directly. All starts add to the same g_started, so its size staying at 1 means nothing more
    // was opened.
    Command(14210);
    ASSERT_EQ(g_started.size(), 1u);
    const std::string tail = " \"https://research.example.com/p?a=1\"";
    const std::string& line = g_started[0].second;
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;

    // The second line holds a good address, which shows that the search doesn't move on past an
    // empty first line.
    ASSERT_TRUE(m_dir->Write("downloads\\FenlowURL.txt", "\r\nhttps://research.example.com/\r\n"));
    OpenResearchUrl();
    EXPECT_EQ(g_started.size(), 1u) << "a first line that is empty opens nothing";
    // A file without a line end still has a first line, and its address goes through the same
    // check as those of the browser view: the quote gets it refused and logged.
    ASSERT_TRUE(m_dir->Write("downloads\\FenlowURL.txt", "http://x.example.com/\" --evil"));
    OpenResearchUrl();
    EXPECT_EQ(g_started.size(), 1u);
    EXPECT_TRUE(Logged("Browser not started"));
}

} // namespace
