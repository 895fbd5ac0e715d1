// The window menus and window commands with a real frame, its MDI client or free-floating
// views: the shared menus as a view shows them, the Window list and its items, the arrangement
// commands (tile, close all) and the placeholder and connection windows the New Window items
// open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/WinTest.h"
#include "DesktopSession.h"
#include "TestViews.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/PlaceholderViews.h"
#include "frame/ZOrder.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

using kdtest::Desktop;
using kdtest::FreeDesktop;
using kdtest::UnshownDesktop;

// Looks in the bar's popups and in their submenus, two levels in all; an item that sits on the bar
// itself or lies deeper is not found. GetMenuItemID gives -1 for an item that opens a submenu, so
// such an item never matches a real command.
bool HasCommand(HMENU hBar, UINT uCmd) {
    if (!hBar) return false;
    for (int i = 0; i < GetMenuItemCount(hBar); ++i) {
        HMENU h = GetSubMenu(hBar, i);
        if (!h) continue;
        for (int j = 0; j < GetMenuItemCount(h); ++j) {
            if (GetMenuItemID(h, j) == uCmd) return true;
            if (HMENU hSub = GetSubMenu(h, j)) {
                for (int k = 0; k < GetMenuItemCount(hSub); ++k) {
                    if (GetMenuItemID(hSub, k) == uCmd) return true;
                }
            }
        }
    }
    return false;
}

// The first popup that knows the command decides. A command found nowhere answers false, just like
// an enabled one, so a false result alone does not prove that the item exists.
bool Grayed(HMENU hBar, UINT uCmd) {
    for (int i = 0; i < GetMenuItemCount(hBar); ++i) {
        HMENU h = GetSubMenu(hBar, i);
        // GetMenuState returns 0xFFFFFFFF for a command the popup lacks. A bar item without a
        // popup is given the same value, so one test skips both.
        UINT u = h ? GetMenuState(h, uCmd, MF_BYCOMMAND) : 0xFFFFFFFF;
        if (u != 0xFFFFFFFF) return (u & MF_GRAYED) != 0;
    }
    return false;
}

// The popup is recognized by its first item, 2018 (the cascade command), not by its caption or
// position. Another item placed ahead of it would make this return null.
HMENU WindowPopup(HMENU hBar) {
    for (int i = 0; i < GetMenuItemCount(hBar); ++i) {
        HMENU h = GetSubMenu(hBar, i);
        if (h && GetMenuItemID(h, 0) == 2018) return h;
    }
    return nullptr;
}

// Returns the raw menu text, ampersands included, cut to 127 characters; a position that does not
// exist gives an empty string.
std::string ItemText(HMENU h, int i) {
    char sz[128] = "";
    GetMenuStringA(h, i, sz, sizeof sz, MF_BYPOSITION);
    return sz;
}

// A view that refuses to close and counts how often it was asked.
int g_nRefusals = 0;
LRESULT CALLBACK RefusingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
    // before comparing. Returning 0 without DefViewProc is the refusal; DestroyWindow does not
    // pass through here and still removes the view.
    if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_CLOSE) {
        ++g_nRefusals;
        return 0;
    }
    return DefViewProc(h, m, w, l);
}

// ---- the shared menus as views show them: one table ----

struct MenuCase {
    const char* pszWhat;
    bool bFree;
    ViewType nType;
    int nOmsMode;
    // Each list is checked on its own and an empty one checks nothing. The first two ask whether
    // the item is there, the last two whether it is grayed.
    std::vector<UINT> present, absent, grayed, enabled;
};

class MenuCases : public Desktop, public ::testing::WithParamInterface<MenuCase> {
protected:
    // The window mode comes from the table row, so it has to be settled here, before the test body
    // opens a view.
    void SetUp() override { Start(GetParam().bFree, false); }
};

TEST_P(MenuCases, AView) {
    const MenuCase& c = GetParam();
    // Set before the view is opened and its menus are read, so that both steps see the row's mode.
    g_AccountFeatures.nOmsMode = c.nOmsMode;
    HWND h = Open(c.nType);
    ASSERT_NE(h, nullptr);
    HMENU hFrame, hView;
    // 1 means that the window has a registry entry and hView is the menu for its type; the test
    // below shows the 0 case, where both handles are the base menu.
    ASSERT_EQ(GetViewMenus(h, &hFrame, &hView), 1);
    EXPECT_EQ(hFrame, g_hBaseMenu);
    for (UINT u : c.present) EXPECT_TRUE(HasCommand(hView, u)) << c.pszWhat << ": " << u;
    for (UINT u : c.absent) EXPECT_FALSE(HasCommand(hView, u)) << c.pszWhat << ": " << u;
    for (UINT u : c.grayed) EXPECT_TRUE(Grayed(hView, u)) << c.pszWhat << ": " << u;
    for (UINT u : c.enabled) EXPECT_FALSE(Grayed(hView, u)) << c.pszWhat << ": " << u;
}

// After the text, a row gives free windows or MDI, view type, OMS mode, then the present, absent,
// grayed and enabled ids. Mode 1 grays 9604 and 9600 and leaves 10319 usable, mode 2 does the
// reverse, and mode 0 grays all three.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuCases,
    ::testing::Values(
        MenuCase{"MDI: no Bring to Front or Minimize All", false, 60, 0, {2018, 2021, 5292}, {14483, 14484}, {}, {}},
        MenuCase{"free windows: both", true, 60, 0, {14483, 14484}, {}, {}, {}},
        MenuCase{"OMS mode 2", false, 50, 2, {}, {}, {10319}, {9604, 9600}},
        MenuCase{"OMS mode 0", false, 50, 0, {}, {}, {10319, 9604, 9600, 8103, 14300, 14416, 14481}, {}},
        MenuCase{"OMS mode 1", false, 50, 1, {}, {}, {9604, 9600}, {10319}},
        MenuCase{"equity keeps the table items", false, 40, 0, {9007, 6020, 5574}, {}, {}, {}},
        MenuCase{"chart: text export only", false, 10, 0, {6020}, {9007, 5574}, {}, {}},
        MenuCase{"Level II: no table items", false, 60, 0, {}, {9007, 6020, 5574}, {}, {}},
        MenuCase{"tcp pages: no table items", false, 41, 0, {6008, 4022, 2017}, {9007, 6020, 5574}, {}, {}},
        MenuCase{"Portfolio Analysis opens the position pages; the new and existing portfolio windows have items of "
                 "their own", false, 30, 0, {6909, 14201, 6910, 14202, 6911, 6912, 3001, 3544}, {}, {}, {}}));

TEST_F(Desktop, AWindowWithoutAnEntryShowsTheDefaultMenu) {
    HMENU hFrame = nullptr, hView = nullptr;
    // The frame itself is a window but not a registered view, which makes it a handy handle
    // without an entry.
    EXPECT_EQ(GetViewMenus(g_hFrameWnd, &hFrame, &hView), 0);
    EXPECT_EQ(hFrame, g_hBaseMenu);
    EXPECT_EQ(hView, g_hBaseMenu);
    HWND h = Open(160);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(FrameMenuNow(), ViewMenuByName("topten")) << "the active view's menu is on the frame";
    // A null view puts the base menu back on the frame, although the view opened above still
    // exists.
    SetViewMenus(nullptr, false);
    EXPECT_EQ(FrameMenuNow(), g_hBaseMenu);
}

// A view made active before the login completed (an account's Portfolio window opens at its
// login) shows "Setup KD Settings" usable once the login is done.
TEST_F(Desktop, TheActiveViewsSettingsItemFollowsTheLogin) {
    const bool bWas = g_bLoggedIn;
    g_bLoggedIn = false;
    HWND h = Open(40);
    ASSERT_NE(h, nullptr);
    SetViewMenus(h, false);
    EXPECT_TRUE(Grayed(FrameMenuNow(), 14481)) << "grayed before the login";
    g_bLoggedIn = true;
    // No view is activated between the two checks, so the change from grayed to usable has to come
    // from this call.
    RefreshActiveViewMenus();
    EXPECT_FALSE(Grayed(FrameMenuNow(), 14481)) << "usable once logged in";
    g_bLoggedIn = bWas;
}

TEST_F(Desktop, TheWindowListShowsNineThenMoreWindowsAndItsItemsActivate) {
    std::vector<HWND> views;
    for (int i = 0; i < 11; ++i) views.push_back(Open(i % 2 ? 41 : 50));
    ASSERT_EQ(RegisteredViewCount(), 11);
    HMENU hPopup = WindowPopup(FrameMenuNow());
    ASSERT_NE(hPopup, nullptr);
    // Sent by hand in place of opening the menu, since the frame fills in the window list when it
    // gets this message. The high word FALSE says that it is not the system menu.
    SendMessageA(g_hFrameWnd, WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(2, FALSE));
    int n = GetMenuItemCount(hPopup);
    // Positions run 0 to 5 for the commands, 6 for Formulas..., 7 for the separator, 8 to 16 for
    // nine of the eleven windows and 17 for More Windows, 18 in all.
    ASSERT_EQ(n, 8 + 9 + 1) << "six commands (MDI mode), Formulas..., a separator, nine windows and More Windows";
    EXPECT_EQ(ItemText(hPopup, n - 1), "&More Windows...");
    EXPECT_EQ(GetMenuItemID(hPopup, n - 1), 2028u);
    EXPECT_EQ(GetMenuItemID(hPopup, 6), 8908u);
    EXPECT_EQ(ItemText(hPopup, 8).substr(0, 4), "&1  ");
    EXPECT_TRUE(GetMenuState(hPopup, 8, MF_BYPOSITION) & MF_CHECKED) << "the active window is checked";
    EXPECT_FALSE(GetMenuState(hPopup, 9, MF_BYPOSITION) & MF_CHECKED);
    // A window item's id holds 2026 in the low word and the registry index in the high word. Entry
    // 5, for example, has the id 5 * 65536 + 2026 = 329706.
    UINT uThird = GetMenuItemID(hPopup, 10);
    EXPECT_EQ(uThird & 0xFFFF, 2026u);
    HWND hTarget = RegistryEntry(uThird >> 16)->hWnd;
    // A second build of the list replaces the first one.
    SendMessageA(g_hFrameWnd, WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(2, FALSE));
    EXPECT_EQ(GetMenuItemCount(hPopup), n);
    Command(uThird);
    EXPECT_EQ((HWND)SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0), hTarget);
    // The same command from a view's own menu is handed to the frame's commands.
    HWND hOther = views[0] == hTarget ? views[1] : views[0];
    char szLine[96];
    // GetViewTypeTitle is called for its return value, which serves as the registry index in the
    // high word; the text it puts in szLine is not used.
    UINT uOther = static_cast<UINT>(GetViewTypeTitle(szLine, hOther)) * 65536u + 2026u;
    SendMessageA(hTarget, WM_COMMAND, uOther, 0);
    EXPECT_EQ((HWND)SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0), hOther);
}

// "&Ticker" (6914) asks for the new Ticker's name and style first (PlaceholderFontTickerTest.cpp).
TEST_F(UnshownDesktop, NewWindowItemsOpenPlaceholdersWithTheirCaption) {
    // The items are run while the frame is still unshown, and visibility is checked only after
    // ShowFrame. Views are looked up by type, so each row needs a type of its own.
    struct Case {
        WPARAM wCmd;
        ViewType nType;
        const char* pszCaption;
    };
    const Case kCases[] = {
        {5093, 1, "Detailed Quote"}, {5095, 0, "Condensed Quote"}, {8651, 130, "Alert"},
        {6909, 41, "Pending Orders"}, {9302, 105, "P&L Summary"}, {8821, 30, "Account Monitor"},
    };
    std::vector<HWND> opened;
    for (const Case& c : kCases) {
        Command(c.wCmd);
        HWND h = FindViewOfType(c.nType);
        ASSERT_NE(h, nullptr) << c.wCmd;
        EXPECT_EQ(kdtest::Text(h), c.pszCaption) << c.wCmd;
        opened.push_back(h);
    }
    ShowFrame();
    for (size_t i = 0; i < opened.size(); ++i) EXPECT_TRUE(IsWindowVisible(opened[i])) << kCases[i].wCmd;
    // Shown again, not opened twice.
    Command(9302);
    EXPECT_EQ(CountViewsOfType(105), 1);
    // A placeholder takes a symbol into its name and caption.
    HWND hChart = CallViewOpener(10, g_hMDIClient, 0, const_cast<char*>("MSFT"));
    ASSERT_NE(hChart, nullptr);
    EXPECT_EQ(kdtest::Text(hChart), "Chart MSFT");
    // Only the symbol part of the caption is replaced; the "Chart" in front of it stays.
    SendMessageA(hChart, UM_VIEWSETSYMBOL, 0, (LPARAM) "IBM");
    EXPECT_EQ(kdtest::Text(hChart), "Chart IBM");
}

// The limit is tested before the new view counts: with 60 registered the 61st still opens, and
// with 61 registered the next is refused.
TEST_F(UnshownDesktop, PlaceholdersKeepTheOpenerRule) {
    for (int i = 0; i < 61; ++i) ASSERT_NE(Open(41), nullptr) << i;
    EXPECT_EQ(Open(41), nullptr) << "more than 60 registered: refused";
    EXPECT_EQ(RegisteredViewCount(), 61);
}

TEST_F(Desktop, ChangePasswordWithoutALoggedInAccountSaysSo) {
    Command(6007);
    // The box is checked through the event log, where it appears as "Message Box(caption):text",
    // so nobody has to answer it.
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(Change Password):Account is not currently logged on."),
              std::string::npos);
}

TEST_F(Desktop, CloseAllAsksEachViewOnceAndKeepsPortfolioAnalysis) {
    HWND hQuote = Open(50);
    HWND hPortfolio = Open(40);
    m_views.push_back(kdtest::MakeView(500, "modified", 0, true, RefusingProc));
    HWND hRefusing = m_views.back().hWnd;
    // Reports the activation to the z-order directly, so that the refusing view is the latest
    // active one when Close All starts.
    KDZOrder(hRefusing, WM_ACTIVATE, WA_ACTIVE, 0);
    g_nRefusals = 0;
    Command(2021);
    // A loop that kept closing the front view until none was left would ask this one again and
    // again; a count of 1 shows that it moves on after a refusal.
    EXPECT_EQ(g_nRefusals, 1) << "a refusing view is asked once";
    EXPECT_FALSE(IsWindow(hQuote));
    EXPECT_TRUE(IsWindow(hPortfolio)) << "Portfolio Analysis stays";
    EXPECT_TRUE(IsWindow(hRefusing));
}

TEST_F(UnshownDesktop, ConnectionComesBackAfterCloseAll) {
    // 61 views is the state in which the opener refuses a further one, so the connection window
    // has to get past that limit to become number 62.
    for (int i = 0; i < 61; ++i) ASSERT_NE(Open(41), nullptr);
    Command(5292);
    HWND hConn = g_hConnectionWnd;
    ASSERT_NE(hConn, nullptr) << "the connection window opens without the limit of 60";
    EXPECT_EQ(GetViewType(hConn), VT_CONNECTION);
    EXPECT_EQ(RegisteredViewCount(), 62);
    Command(2021);
    EXPECT_FALSE(IsWindow(hConn));
    // No view of type 40 was opened here, so Close All empties the registry completely, connection
    // window included.
    EXPECT_EQ(RegisteredViewCount(), 0);
    ShowFrame();
    Command(5292);
    ASSERT_NE(g_hConnectionWnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(g_hConnectionWnd));
    EXPECT_EQ(FindViewOfType(VT_CONNECTION), g_hConnectionWnd);
}

// ---- free-floating windows ----

RECT WorkArea() {
    RECT rc;
    // The primary monitor's area without the taskbar, in screen coordinates.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

RECT Rect(HWND h) {
    RECT rc;
    GetWindowRect(h, &rc);
    return rc;
}

// The grid expected from a command for a number of windows: for three windows 5092 gives three
// columns side by side, 2019 three rows on top of each other.
struct TileCase {
    int nViews;
    WPARAM wCmd;
    int nColumns;
    int nRows;
};

class Tiling : public FreeDesktop, public ::testing::WithParamInterface<TileCase> {};

TEST_P(Tiling, CountsOnlyTheWindowsTiled) {
    const TileCase& c = GetParam();
    std::vector<HWND> views;
    for (int i = 0; i < c.nViews; ++i) views.push_back(Open(41));
    // These two would make five windows out of three if they were counted, and the grid would no
    // longer match the row.
    HWND hTab1 = Open(10, true), hTab2 = Open(50, true);
    RECT rcTab = Rect(hTab1);
    Command(c.wCmd);
    RECT w = WorkArea();
    // The division rounds down, so a few pixels may stay free at the edge: a right edge of 1366 in
    // 3 columns gives 455 each and leaves 1.
    int cx = w.right / c.nColumns, cy = w.bottom / c.nRows;
    for (int i = 0; i < c.nViews; ++i) {
        RECT rc = Rect(views[i]);
        // Columns are filled from top to bottom before the next one starts. In a 2 by 2 grid view
        // 1 is below view 0, and view 2 is at the top of the second column.
        int col = i / c.nRows, row = i % c.nRows;
        EXPECT_EQ(rc.left, col * cx) << i;
        EXPECT_EQ(rc.top, row * cy) << i;
        EXPECT_EQ(rc.right - rc.left, cx) << i;
        EXPECT_EQ(rc.bottom - rc.top, cy) << i;
    }
    RECT rcAfter = Rect(hTab1);
    EXPECT_TRUE(EqualRect(&rcTab, &rcAfter)) << "tab-hosted views stay where they are";
    (void)hTab2;
}

INSTANTIATE_TEST_SUITE_P(Table, Tiling,
                         ::testing::Values(TileCase{4, 5092, 2, 2}, TileCase{3, 5092, 3, 1}, TileCase{3, 2019, 1, 3}));

// Runs from the message loop of the open box, while the test waits in EnsureWindowVisible. Until
// the box is found the timer keeps running and tries again; then it is stopped, so the answer is
// given once.
VOID CALLBACK AnswerYes(HWND, UINT, UINT_PTR id, DWORD) {
    HWND hBox = kdtest::FindThreadWindow("#32770", "One or your windows are not visible");
    if (!hBox) return;
    KillTimer(nullptr, id);
    PostMessageA(hBox, WM_COMMAND, IDYES, 0);
}

TEST_F(FreeDesktop, AWindowAboveTheScreenIsOfferedAMoveAndNoLeavesIt) {
    HWND h = Open(41);
    ASSERT_NE(h, nullptr);
    int vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // With a height of 100 the bottom edge is at vy - 100, so no part of the window is on the
    // virtual screen.
    SetWindowPos(h, nullptr, 100, vy - 200, 200, 100, SWP_NOZORDER);
    EnsureWindowVisible(h); // the logged box answers 0: no
    EXPECT_EQ(Rect(h).top, vy - 200);
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(One or your windows are not visible):Would you like to make it visible"),
              std::string::npos);
    // Answered yes: 24 pixels below the area's top, size kept.
    g_bStressMode = false;
    // Has to be set before the next call, which does not return until the box is answered.
    SetTimer(nullptr, 0, 50, AnswerYes);
    EnsureWindowVisible(h);
    RECT rc = Rect(h);
    EXPECT_EQ(rc.top, vy + 24);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.right - rc.left, 200);
}

TEST_F(Desktop, InMdiModeTheVisibleAreaIsTheClientArea) {
    HWND h = Open(41);
    ASSERT_NE(h, nullptr);
    RECT rcClient;
    GetClientRect(g_hMDIClient, &rcClient);
    // An MDI child is placed in its parent's client coordinates, so bottom + 50 is just out of
    // view even where the screen goes on below the frame.
    SetWindowPos(h, nullptr, 20, rcClient.bottom + 50, 200, 100, SWP_NOZORDER);
    RECT before = Rect(h);
    EnsureWindowVisible(h);
    EXPECT_NE(m_dir->ReadEventLogs().find("One or your windows are not visible"), std::string::npos)
        << "a window below the client area is offered a move";
    RECT after = Rect(h);
    EXPECT_TRUE(EqualRect(&before, &after));
}

} // namespace

namespace {

std::vector<std::string> g_moreLines;
// Answers the More Windows dialog from a timer, because Command(2028) returns only after the
// dialog has ended. The lines are copied out first, as the list box goes away with the dialog.
VOID CALLBACK ChooseSecond(HWND, UINT, UINT_PTR id, DWORD) {
    HWND h = kdtest::FindThreadWindow(nullptr, "More Windows");
    if (!h || !IsWindowVisible(h)) return;
    KillTimer(nullptr, id);
    HWND hList = GetDlgItem(h, 2030);
    for (int i = 0; i < SendMessageA(hList, LB_GETCOUNT, 0, 0); ++i) {
        char sz[128];
        SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
        g_moreLines.push_back(sz);
    }
    SendMessageA(hList, LB_SETCURSEL, 1, 0);
    SendMessageA(hList, WM_LBUTTONDBLCLK, 0, 0);
    // The notification a list box sends its parent for a double click, here with the list's id
    // 2030; setting the selection by message sends none.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(2030, LBN_DBLCLK), (LPARAM)hList);
}

TEST_F(Desktop, MoreWindowsListsEveryWindowWithSingleAmpersandsAndBringsTheChoiceForward) {
    std::vector<HWND> views;
    for (int i = 0; i < 10; ++i) views.push_back(Open(41));
    HWND hPnl = Open(105);
    ASSERT_NE(hPnl, nullptr);
    g_moreLines.clear();
    SetTimer(nullptr, 0, 50, ChooseSecond);
    Command(2028);
    ASSERT_EQ(g_moreLines.size(), 11u);
    // The window opened last heads the list. With the ampersand still doubled, the first 11
    // characters would be "P&&L Summar" and the check would fail.
    EXPECT_EQ(g_moreLines[0].substr(0, 11), "P&L Summary") << "the doubled ampersand shows as one";
    HWND hActive = (HWND)SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0);
    EXPECT_NE(hActive, hPnl) << "the second line's window is brought forward";
    EXPECT_EQ(GetViewType(hActive), 41);
}

} // namespace

namespace {

TEST_F(Desktop, CascadeStepsTwentyPixelsInCreationOrderAndSkipsTabHostedViews) {
    std::vector<HWND> views;
    for (ViewType t : {50, 41, 60}) views.push_back(Open(t));
    // Opened between the third and the fourth cascaded view on purpose: if it took a step, the
    // chart would land at 100, 100 instead of 80, 80.
    HWND hTab = Open(10, true);
    HWND hChart = CallViewOpener(VT_CHART, g_hMDIClient, 0, const_cast<char*>("MSFT"));
    views.push_back(hChart);
    kdtest::PumpPending();
    RECT rcTab;
    GetWindowRect(hTab, &rcTab);
    // Minimizes one view in the middle of the order, so the cascade has to restore it and still
    // give it the second place, 40, 40.
    SendMessageA(views[1], WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Command(2018);
    for (size_t i = 0; i < views.size(); ++i) {
        RECT rc;
        GetWindowRect(views[i], &rc);
        // GetWindowRect answers in screen coordinates, while the steps count from the MDI client's
        // corner; the RECT is converted as two points.
        MapWindowPoints(nullptr, g_hMDIClient, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc.left, 20 + 20 * static_cast<int>(i)) << i;
        EXPECT_EQ(rc.top, 20 + 20 * static_cast<int>(i)) << i;
        EXPECT_FALSE(IsIconic(views[i])) << "an iconic window is restored first";
    }
    RECT rcAfter;
    GetWindowRect(hTab, &rcAfter);
    EXPECT_TRUE(EqualRect(&rcTab, &rcAfter));
    kdtest::ShotIfAsked(g_hFrameWnd, "frame_cascade");
}

} // namespace

namespace {

std::vector<std::string> g_tabCaptions;
LRESULT CALLBACK TabFrameStandIn(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Copies the text, since the pointer in lParam is the sender's and need not stay valid after
    // the message.
    if (m == UM_TABCAPTION && l) g_tabCaptions.push_back(reinterpret_cast<const char*>(l));
    return DefWindowProcA(h, m, w, l);
}

TEST_F(Desktop, ATabHostedPlaceholderTellsItsTabFrameItsNewCaption) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TabFrameStandIn;
    wc.hInstance = g_hInst;
    wc.lpszClassName = "KdTestTabFrame";
    RegisterClassA(&wc);
    HWND hTabs = CreateWindowA("KdTestTabFrame", "tabs", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, g_hInst, nullptr);
    ASSERT_NE(hTabs, nullptr);
    g_tabCaptions.clear();
    // Both the creation flag and the pending view flag are set before the opener runs, since it
    // takes no argument that says the view is tab-hosted.
    g_bTabViewCreation = true;
    g_PendingViewData.bFlags |= kViewTabHosted;
    HWND h = CallViewOpener(VT_QQUOTE, hTabs, 0, const_cast<char*>("MSFT"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetParent(h), hTabs) << "a page of its tab frame";
    EXPECT_TRUE(IsViewTabHosted(h));
    SendMessageA(h, UM_VIEWSETSYMBOL, 0, (LPARAM) "IBM");
    // Has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(g_tabCaptions.empty());
    EXPECT_EQ(g_tabCaptions.back(), "IBM") << "the new name, which the tab shows";
    EXPECT_EQ(kdtest::Text(h), "Quick Quote IBM");
    // Destroying the tab frame destroys its child page too; the next check makes sure that the
    // page's registry entry went with it.
    DestroyWindow(hTabs);
    EXPECT_EQ(FindViewOfType(VT_QQUOTE), nullptr);
    // A window class can be unregistered only when no window of it is left, so this comes after
    // DestroyWindow.
    UnregisterClassA("KdTestTabFrame", g_hInst);
}

} // namespace
