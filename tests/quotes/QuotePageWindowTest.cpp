// The quote page window: both kinds opened on the frame, their titles, the opener rule, the
// chart pane shown and hidden, the divider drag and minimise and restore.
#include "ShowMenuProbe.h"
#include "QuoteTestHost.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using kdtest::QuoteDesktop;

class QuotePageWindow : public QuoteDesktop {};

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points, its corners,
// into the page's client area lets the tests compare it directly with GetClientRect and with other
// children.
RECT ChildRect(HWND hPage, int nId) {
    RECT rc;
    GetWindowRect(GetDlgItem(hPage, nId), &rc);
    MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Each page is checked first with its one empty row and then with two symbols, so the count in the
// title is seen to follow the symbols and not the rows.
TEST_F(QuotePageWindow, BothKindsOpen650By350WithTheirItemCountInTheTitle) {
    struct Case {
        int nKind;
        const char* pszName;
        const char* pszTitle;
    };
    const Case kCases[] = {
        {0, "WATCH", "Condensed Quote Window WATCH (2 Items)"},
        {1, "TECH", "Detailed Quote Window TECH (2 Items)"},
    };
    for (const Case& c : kCases) {
        HWND h = OpenPage(c.nKind, c.pszName);
        ASSERT_NE(h, nullptr) << c.pszName;
        EXPECT_EQ(QuotePageKind(h), c.nKind);
        EXPECT_EQ(GetViewType(h), c.nKind) << "registered under its kind";
        RECT rc;
        GetWindowRect(h, &rc);
        EXPECT_EQ(rc.right - rc.left, 650) << c.pszName;
        EXPECT_EQ(rc.bottom - rc.top, 350) << c.pszName;
        // The expected title is cut before its count: "Condensed Quote Window WATCH (2 Items)"
        // becomes "Condensed Quote Window WATCH", and " (0 Items)" is put in its place.
        EXPECT_EQ(Title(h), std::string(c.pszTitle).substr(0, std::string(c.pszTitle).find(" (")) + " (0 Items)")
            << "one empty row, no symbol";
        PutSymbol(h, 0, 0, "IBM");
        PutSymbol(h, 0, 1, "MSFT");
        // A third row holding only a space must not count: the table now has three rows and the
        // title still says 2 Items.
        PutSymbol(h, 0, 2, " ");
        EXPECT_EQ(Title(h), c.pszTitle);
        // The page's parts: the table above the tab strip, no chart pane.
        RECT rcClient;
        GetClientRect(h, &rcClient);
        RECT rt = ChildRect(h, IDC_QP_TABLE), rtab = ChildRect(h, IDC_QP_TABS);
        // The table's bottom and the tab strip's top are checked against the same line, so the two
        // parts meet with no gap or overlap.
        EXPECT_EQ(rt.bottom, rcClient.bottom - kQuotePageTabHeight);
        EXPECT_EQ(rtab.top, rcClient.bottom - kQuotePageTabHeight);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_QP_CHART)));
        EXPECT_EQ(BottomTabCount(h), 1);
    }
}

// "Show/Hide Menu" reaches the frame's view activation as the command, which toggles the
// window's menu bar in free-windows mode.
TEST_F(QuotePageWindow, ShowHideMenuGoesToTheFrameAsItsCommand) {
    HWND h = OpenPage(0, "MENU");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(kdtest::ShowHideMenuReachesTheFrame(h));
}

// The limit looks at the views registered before the new one. With 60 registered the next page
// still opens, and only with 61 registered is an opener refused.
TEST_F(QuotePageWindow, TheSixtySecondViewIsRefused) {
    // Sixty other views in the registry (hidden windows stand for them).
    std::vector<HWND> others;
    for (int i = 0; i < 60; ++i) {
        others.push_back(CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
        RegisterView(others.back(), 41, nullptr);
    }
    // The count must start from an empty registry. A view left over from another test would move
    // the refusal to an earlier page.
    ASSERT_EQ(RegisteredViewCount(), 60);
    HWND h61 = OpenPage(0, "SIXTYONE");
    ASSERT_NE(h61, nullptr) << "the 61st view opens";
    EXPECT_EQ(OpenPage(1, "SIXTYTWO"), nullptr) << "more than 60 registered: refused";
    EXPECT_EQ(RegisteredViewCount(), 61);
    EXPECT_NE(m_dir->ReadEventLogs().find(
                  "Message Box(Resource Error):Max number Open Windows Reached. Shut down other windows before opening more"),
              std::string::npos);
    for (HWND hOther : others) {
        UnregisterView(hOther);
        DestroyWindow(hOther);
    }
}

// One command both shows and hides the pane, and nChartPosition follows it: 0 for no chart, 1 for
// right, 2 for bottom. The rectangles are read again after each command because the layout has
// moved the children.
TEST_F(QuotePageWindow, ChartRightTwiceShowsThenHidesThePane) {
    HWND h = OpenPage(1, "CHARTS");
    ASSERT_NE(h, nullptr);
    HWND hChart = GetDlgItem(h, IDC_QP_CHART);
    RECT rcClient;
    GetClientRect(h, &rcClient);
    SendMessageA(h, WM_COMMAND, 5475, 0); // the menu's "Chart Right"
    ASSERT_TRUE(IsWindowVisible(hChart));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_QP_DIVIDER)));
    EXPECT_EQ(QuotePageParams(h)->nChartPosition, 1);
    RECT rt = ChildRect(h, IDC_QP_TABLE), rd = ChildRect(h, IDC_QP_DIVIDER), rch = ChildRect(h, IDC_QP_CHART);
    // Table, divider and chart are checked edge to edge from left to right, so together they fill
    // the client width exactly.
    EXPECT_EQ(rd.left, rt.right);
    EXPECT_EQ(rd.right - rd.left, kQuotePageDivider);
    EXPECT_EQ(rch.left, rd.right);
    EXPECT_EQ(rch.right, rcClient.right);
    EXPECT_EQ(rch.bottom, rcClient.bottom - kQuotePageTabHeight);
    // 48% of the width for a first open.
    EXPECT_NEAR(rch.right - rch.left, rcClient.right * 48 / 100, 1);
    SendMessageA(h, WM_COMMAND, 5475, 0);
    EXPECT_FALSE(IsWindowVisible(hChart));
    EXPECT_EQ(QuotePageParams(h)->nChartPosition, 0);
    // With the pane hidden the table takes back the whole client width, the divider's strip
    // included.
    EXPECT_EQ(ChildRect(h, IDC_QP_TABLE).right, rcClient.right);
    // "Chart Bottom" from the table's popup menu: below the table, above the tabs.
    SendMessageA(h, WM_COMMAND, 5476, 0);
    EXPECT_EQ(QuotePageParams(h)->nChartPosition, 2);
    rt = ChildRect(h, IDC_QP_TABLE);
    rch = ChildRect(h, IDC_QP_CHART);
    // Below the table the divider lies between the panes as a horizontal band, so the chart starts
    // one divider thickness under the table's bottom.
    EXPECT_EQ(rch.top, rt.bottom + kQuotePageDivider);
    EXPECT_EQ(rch.bottom, rcClient.bottom - kQuotePageTabHeight);
}

// The drag is run for both chart positions and towards both ends. bRight picks the axis that is
// moved and measured, horizontal for 5475 and vertical for 5476.
TEST_F(QuotePageWindow, ADragKeepsBothPanesAtLeastOneHundredPixels) {
    HWND h = OpenPage(0, "DRAG");
    ASSERT_NE(h, nullptr);
    for (int nCmd : {5475, 5476}) {
        SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(nCmd), 0);
        ASSERT_TRUE(QuotePageShowsChart(h)) << nCmd;
        bool bRight = nCmd == 5475;
        RECT rd = ChildRect(h, IDC_QP_DIVIDER);
        int x = (rd.left + rd.right) / 2, y = (rd.top + rd.bottom) / 2;
        // Far past each end: the panes stop at 100 pixels.
        for (int nTo : {-2000, 4000}) {
            // The divider is looked up anew for each drag, because the one before left it at the
            // other end of its band and the button must go down on it.
            RECT r = ChildRect(h, IDC_QP_DIVIDER);
            x = (r.left + r.right) / 2;
            y = (r.top + r.bottom) / 2;
            // The real cursor goes where the messages say, so that the moves the system makes of
            // it (the drag confines it) agree with them.
            POINT pt = {x, y};
            ClientToScreen(h, &pt);
            SetCursorPos(pt.x, pt.y);
            kdtest::MouseAt(h, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
            // Only the coordinate across the divider changes. With the chart on the right, a drag
            // to -2000 goes far left at the same y; with the chart below, it goes far up at the
            // same x.
            POINT to = {bRight ? nTo : x, bRight ? y : nTo};
            pt = to;
            ClientToScreen(h, &pt);
            SetCursorPos(pt.x, pt.y);
            kdtest::MouseAt(h, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
            kdtest::MouseAt(h, WM_LBUTTONUP, to.x, to.y, 0);
            RECT rt = ChildRect(h, IDC_QP_TABLE), rch = ChildRect(h, IDC_QP_CHART);
            int nTable = bRight ? rt.right - rt.left : rt.bottom - rt.top;
            int nChart = bRight ? rch.right - rch.left : rch.bottom - rch.top;
            // A drag to -2000 squeezes the table and one to 4000 squeezes the chart. Both panes
            // must keep the minimum either way, and the squeezed one must also end within 10
            // pixels of it.
            EXPECT_GE(nTable, kQuotePageMinPane) << nCmd << " to " << nTo;
            EXPECT_GE(nChart, kQuotePageMinPane) << nCmd << " to " << nTo;
            // The drag went to the end of its band.
            EXPECT_LE(nTo < 0 ? nTable : nChart, kQuotePageMinPane + 10) << nCmd << " to " << nTo;
            // The stored size follows the chart pane, in 1/100000 of the window.
            RECT rc;
            GetClientRect(h, &rc);
            // The tab strip takes part of the height but none of the width, so only the bottom
            // position leaves it out of the total.
            int nTotal = bRight ? rc.right : rc.bottom - kQuotePageTabHeight;
            // A chart of 100 pixels in a total of 400 is stored as 100 * 100000 / 400 = 25000. The
            // tolerance of 2 allows for rounding in the division.
            EXPECT_NEAR(QuotePageParams(h)->nChartSize, nChart * 100000 / nTotal, 2);
        }
        EXPECT_EQ(GetCapture(), nullptr) << "the button's release ends the drag";
        (void)x;
        (void)y;
        // The second sending of the command hides the pane, so the next position starts from a
        // page without a chart.
        SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(nCmd), 0); // off again
        EXPECT_FALSE(QuotePageShowsChart(h));
    }
}

// Minimising must leave the stored chart size and window place alone, as restoring lays the page
// out from them. Both chart positions go through the same round.
TEST_F(QuotePageWindow, MinimiseStoresNothingAndRestoreLaysOutAgain) {
    HWND h = OpenPage(1, "SMALL");
    ASSERT_NE(h, nullptr);
    for (int nCmd : {5475, 5476}) {
        SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(nCmd), 0);
        int nSize = QuotePageParams(h)->nChartSize;
        // The settings are copied by value. A kept pointer would show whatever minimising wrote,
        // and the comparisons below could not fail.
        tdViewSettingsRec before = *QuotePageSettings(h);
        SendMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        kdtest::PumpPending();
        EXPECT_TRUE(IsIconic(h));
        // 61472 is 0xF020, the value of SC_MINIMIZE, and the 61728 expected after the restore is
        // 0xF120, SC_RESTORE: the show state holds the system command itself.
        EXPECT_EQ(QuotePageParams(h)->nShowState, 61472);
        // The minimised sizes (W = 0, H <= 17) are not stored.
        SendMessageA(h, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
        // Here the width is not 0 and only the height of 10 marks the size as a minimised one, so
        // each of the two conditions gets a message of its own.
        SendMessageA(h, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(160, 10));
        EXPECT_EQ(QuotePageParams(h)->nChartSize, nSize) << nCmd;
        EXPECT_EQ(QuotePageSettings(h)->nWidth, before.nWidth);
        EXPECT_EQ(QuotePageSettings(h)->nHeight, before.nHeight);
        EXPECT_EQ(QuotePageSettings(h)->nLeft, before.nLeft) << "the normal place kept on minimise";
        SendMessageA(h, WM_SYSCOMMAND, SC_RESTORE, 0);
        kdtest::PumpPending();
        EXPECT_FALSE(IsIconic(h));
        EXPECT_EQ(QuotePageParams(h)->nShowState, 61728);
        EXPECT_NEAR(QuotePageParams(h)->nChartSize, nSize, 2) << nCmd;
        RECT rc;
        GetWindowRect(h, &rc);
        EXPECT_EQ(rc.right - rc.left, 650);
        EXPECT_EQ(rc.bottom - rc.top, 350);
        RECT rch = ChildRect(h, IDC_QP_CHART), rcClient;
        GetClientRect(h, &rcClient);
        // The chart must reach the far edge again: the right side of the client area, or the top
        // of the tab strip when it lies below the table.
        EXPECT_EQ(nCmd == 5475 ? rch.right : rch.bottom,
                  nCmd == 5475 ? rcClient.right : rcClient.bottom - kQuotePageTabHeight);
        SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(nCmd), 0);
    }
}

} // namespace

namespace {

using kdtest::QuoteDesktop;

class QuotePageOpening : public QuoteDesktop {};

// Clicks a button of the window with the caption once it is up.
std::function<bool()> ClickIn(const char* pszCaption, int nButton) {
    // A false answer means the window is not up yet and nothing was done. The click is posted
    // because a sent one would run the dialog's handler, and any dialog that opens from it, inside
    // this step. The caption is held as a bare pointer, so callers pass literals that outlive the
    // script.
    return [pszCaption, nButton] {
        HWND h = kdtest::FindThreadWindow(nullptr, pszCaption);
        if (!h || !IsWindowVisible(h)) return false;
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nButton)));
        return true;
    };
}

std::function<bool()> NameIn(const char* pszCaption, const char* pszName) {
    return [pszCaption, pszName] {
        HWND h = kdtest::FindThreadWindow(nullptr, pszCaption);
        if (!h || !IsWindowVisible(h)) return false;
        // The focus is checked before the text is set, since SetDlgItemTextA fills the field
        // whether or not it has the focus.
        EXPECT_EQ(GetFocus(), GetDlgItem(h, 5487)) << "the name is typed where the dialog opens";
        SetDlgItemTextA(h, 5487, pszName);
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
        return true;
    };
}

// Each script is filled before its command is sent, because the command runs the modal dialogs and
// the steps have to answer them meanwhile. The three blocks build on each other: the last one's
// list depends on the page opened in the second.
TEST_F(QuotePageOpening, TheNewWindowItemsOpenBothKindsThroughTheChooserAndTheNameDialog) {
    MakePageFile("OLD", 1);
    {   // New Window > Condensed Quote Window, "New", a name.
        kdtest::ModalScript script;
        script.Add(ClickIn("Existing Condensed Quote Window", 8904));
        script.Add(NameIn("Create New Condensed Quote Window", "watch"));
        Command(5095);
        EXPECT_TRUE(script.Finished());
        HWND h = FindViewOfType(0);
        ASSERT_NE(h, nullptr);
        // The name was typed as "watch" and the title shows WATCH, so the opener puts page names
        // in capitals.
        EXPECT_EQ(Title(h), "Condensed Quote Window WATCH (0 Items)");
    }
    {   // Detailed: a name that has a page file is refused, the dialog stays for another.
        kdtest::ModalScript script;
        script.Add(ClickIn("Existing Detailed Quote Window", 8904));
        // OLD has the page file made at the start, so this answer brings the error message. The
        // next step finds a dialog of the same caption and gives it a free name.
        script.Add(NameIn("Create New Detailed Quote Window", "OLD"));
        script.Add(NameIn("Create New Detailed Quote Window", "TECH"));
        Command(5093);
        EXPECT_TRUE(script.Finished());
        EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(New Page Error):Page Exist Please Choose a Different Name"),
                  std::string::npos);
        HWND h = FindViewOfType(1);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Title(h), "Detailed Quote Window TECH (0 Items)");
    }
    {   // The chooser lists the saved Detailed pages; OK opens the one chosen.
        kdtest::ModalScript script;
        // The step notes what it sees in the script, and the notes are compared after the dialog
        // has closed. An empty second note means the list with the id 101 stayed hidden.
        script.Add([&script] {
            HWND h = kdtest::FindThreadWindow(nullptr, "Existing Detailed Quote Window");
            if (!h || !IsWindowVisible(h)) return false;
            HWND hList = GetDlgItem(h, 5120);
            script.Notes.push_back(std::to_string(SendMessageA(hList, LB_GETCOUNT, 0, 0)));
            script.Notes.push_back(IsWindowVisible(GetDlgItem(h, 101)) ? "condensed list shown" : "");
            // The first entry is chosen by its index, and the window looked up afterwards shows
            // that this entry is OLD.
            SendMessageA(hList, LB_SETCURSEL, 0, 0);
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
            return true;
        });
        Command(5093);
        EXPECT_TRUE(script.Finished());
        // OLD, and TECH saved when it opened.
        EXPECT_EQ(script.Notes, (std::vector<std::string>{"2", ""}));
        HWND h = FindWindowByTypeAndName(1, "OLD");
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Title(h), "Detailed Quote Window OLD (0 Items)");
        // The three views are WATCH, TECH and OLD. The refused name added none.
        EXPECT_EQ(RegisteredViewCount(), 3);
    }
}

} // namespace
