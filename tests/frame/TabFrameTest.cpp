// Tabbed Views with a real frame and placeholder pages in a throw-away installation: tabs made,
// changed and removed as the strip's menu does; the files written, read back and read cut;
// names that are no file names refused; closing with and without saving; the painted strip
// read from a memory DC; the view icons and the drawing holders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "charts/ChartState.h"
#include "frame/TabFrame.h"
#include "toolkit/TabStrip.h"
#include "frame/ViewIcons.h"
#include "frame/ViewParams.h"
#include "support/MemCanvas.h"
#include "support/ModalScript.h"

namespace {

using kdtest::Desktop;

// The bytes of one view in a .tfl or a layout file: 132 of view data and 228 of settings, 360
// together. A chart tab's state block comes on top of that.
const size_t kRecord = sizeof(tdViewDataRec) + sizeof(tdViewSettingsRec);

// Null when the window is no Tabbed View or is already destroyed.
CTabFrame* Frame(HWND h) { return CTabFrame::FromWindow(h); }

// The 548-byte header of a .tfl file, zero wherever no value is set. nCount is written as given
// and not tied to the records that a test appends, which is how files that promise too many tabs
// are made.
std::string Head(int nCount, int nSel, int nWidth = 400, int nHeight = 250) {
    tdTabFileHead h = {};
    h.nVersion = 1;
    h.nTabCount = nCount;
    h.nSelection = nSel;
    h.nLeft = 30;
    h.nTop = 20;
    h.nWidth = nWidth;
    h.nHeight = nHeight;
    h.nShowCmd = SW_SHOWNORMAL;
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
}

// One tab as stored in a .tfl file: the data record first, then the settings. The view kind stands
// in both records, and the flag marks the view as living in a tab.
std::string TabRecord(ViewType t, const char* pszName) {
    tdViewDataRec d = {};
    d.nViewType = t;
    d.bFlags = kViewTabHosted;
    tdViewSettingsRec s = {};
    s.nViewType = t;
    lstrcpynA(s.szName, pszName, sizeof s.szName);
    s.nShowCmd = SW_SHOWNORMAL;
    return std::string(reinterpret_cast<const char*>(&d), sizeof d) + std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// A layout: its header, then records of (kind, name, position); a Tabbed View record opens
// by its name.
std::string LayoutHead() {
    tdSchemeRec sch = {};
    strcpy(sch.szTag, "Scheme_1");
    // A marker instead of a count, so any number of records can be appended after the header.
    sch.nViewRecords = kViewRecordsFollow;
    sch.rcFrame = RECT{0, 0, 800, 600};
    return std::string(reinterpret_cast<const char*>(&sch), sizeof sch);
}

// x serves as left and top alike, with a fixed size of 220 by 120, so a restored window can be
// recognized by its place.
std::string LayoutRecord(ViewType t, const char* pszName, int x) {
    tdViewDataRec d = {};
    d.nViewType = t;
    tdViewSettingsRec s = {};
    s.nViewType = t;
    lstrcpynA(s.szName, pszName, sizeof s.szName);
    int nOne = 1;
    // Written by byte offset into the settings, and only for a Tabbed View, where it asks for the
    // frame to be opened by szName.
    if (t == VT_TABBED) memcpy(reinterpret_cast<BYTE*>(&s) + kOpenByNameOffset, &nOne, 4);
    s.nLeft = x;
    s.nTop = x;
    s.nWidth = 220;
    s.nHeight = 120;
    s.nShowCmd = SW_SHOWNORMAL;
    return std::string(reinterpret_cast<const char*>(&d), sizeof d) + std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// The text as the strip holds it, with its padding blanks: "   Details " for a first tab, where
// Labels gives "Details".
std::string RawText(CTabFrame* p, int i) {
    char sz[512];
    p->Strip().GetItemText(i, sz, sizeof sz);
    return sz;
}

// The labels of all tabs from left to right, without padding.
std::vector<std::string> Labels(CTabFrame* p) {
    std::vector<std::string> v;
    for (int i = 0; i < p->TabCount(); ++i) {
        char sz[512];
        p->GetTabText(i, sz, sizeof sz);
        v.push_back(sz);
    }
    return v;
}

// A position that does not exist gives all bits set, which also reads as grayed.
UINT MenuState(HMENU h, int nPos) { return GetMenuState(h, static_cast<UINT>(nPos), MF_BYPOSITION); }

// Opens frames and tabs on the test desktop. The helpers pump waiting messages before they return,
// so posted work is done when a test looks at the result.
class TabbedViews : public Desktop {
protected:
    HWND NewFrame() {
        HWND h = OpenTabbedView(g_hFrameWnd);
        kdtest::PumpPending();
        return h;
    }
    HWND AddTab(HWND hFrame, ViewType t) {
        CTabFrame* p = Frame(hFrame);
        int n = p->TabCount();
        // 0x1000000 with a view kind in the low bits is the menu's Add New Tab; 0x2000000 with a
        // kind is Change Window in Tab.
        p->RunContextCommand(0x1000000u | static_cast<UINT>(t), -1);
        kdtest::PumpPending();
        // After an added tab the new view is in the last place. With a single tab the view may
        // have filled that tab instead, which leaves the count as it was. Null means that no view
        // came.
        return p->TabCount() > n || (n == 1 && p->GetViewOfTab(0)) ? p->GetViewOfTab(p->TabCount() - 1) : nullptr;
    }
    // The frame made from a file of the name and those bytes.
    HWND FrameFromFile(const char* pszName, const std::string& bytes) {
        // Fails without harm when the folder is already there.
        CreateDirectoryA("TabbedView", nullptr);
        EXPECT_TRUE(m_dir->Write(std::string("TabbedView\\") + pszName + ".tfl", bytes));
        HWND h = OpenTabbedViewByName(pszName);
        kdtest::PumpPending();
        return h;
    }
};

// The same in a frame that is never shown, for the tests that read no pixels and look at no focus,
// activation or z-order.
class UnshownTabbedViews : public TabbedViews {
protected:
    // A test that asks for visibility calls ShowFrame itself, since IsWindowVisible is false for
    // any child of a hidden window.
    void SetUp() override { Start(false, false); }
};

// ---- opening ----

TEST_F(UnshownTabbedViews, NewWindowOpensAFrameWithItsDefaultTabAndANewFile) {
    // A new Tabbed View without a name ("Tabbed View" asks for one first: the name dialogs' tests).
    OpenTabbedView(g_hMDIClient);
    kdtest::PumpPending();
    HWND h = FindViewOfType(VT_TABBED);
    ASSERT_NE(h, nullptr);
    CTabFrame* p = Frame(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(kdtest::Text(h), "Tab View [TabView1]");
    EXPECT_EQ(Labels(p), std::vector<std::string>{"Tab1"});
    EXPECT_TRUE(p->IsEmptyDefault());
    // The first tab has three blanks in front and one behind.
    EXPECT_EQ(RawText(p, 0), "   Tab1 ");
    // A file that does not exist is made empty, and the frame counts as changed.
    EXPECT_TRUE(m_dir->Exists("TabbedView\\TabView1.tfl"));
    EXPECT_EQ(m_dir->Read("TabbedView\\TabView1.tfl").size(), 0u);
    EXPECT_TRUE(p->IsModified());
    RECT rc;
    GetWindowRect(h, &rc);
    // 500 by 300 is the size used when neither the file nor a saved default gives another.
    EXPECT_EQ(rc.right - rc.left, 500);
    EXPECT_EQ(rc.bottom - rc.top, 300);
    EXPECT_EQ(std::string(p->Settings().szName), "TabView1");
}

TEST_F(UnshownTabbedViews, AThirdFrameIsRefusedWithItsTextAndTheSecondIsShown) {
    HWND h1 = NewFrame();
    HWND h2 = NewFrame();
    ASSERT_TRUE(h1 && h2);
    // Both frames are hidden, so whichever is visible after the refusal was shown by it.
    ShowWindow(h1, SW_HIDE);
    ShowWindow(h2, SW_HIDE);
    EXPECT_EQ(NewFrame(), nullptr);
    EXPECT_EQ(CountViewsOfType(VT_TABBED), 2);
    // The refusal is checked through the event log, where the box's title and text are written.
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(Unable to open Tabbed View window):Too many Tabbed View windows Open"),
              std::string::npos);
    // Needed before the checks below, because a view counts as visible only when its parents are
    // too.
    ShowFrame();
    EXPECT_TRUE(IsWindowVisible(h2));
    EXPECT_FALSE(IsWindowVisible(h1));
}

TEST_F(UnshownTabbedViews, TheFrameTakesThePendingViewDataOnce) {
    // Set before the frame is opened, which is when it copies this global and clears it.
    g_PendingViewData.nSequence = 77;
    g_PendingViewData.bMenuShown = 1;
    g_PendingViewData.nLevel2Link = 5;
    HWND h = NewFrame();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetViewType(h), VT_TABBED);
    // Each LockViewData in these tests is paired with an UnlockViewData once the record has been
    // read.
    tdViewDataRec* d = LockViewData(h);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nViewType, VT_TABBED);
    EXPECT_EQ(d->nSequence, 77);
    EXPECT_EQ(d->bMenuShown, 1);
    EXPECT_EQ(d->nLevel2Link, 5);
    // The data record points into the frame object, so the pointers are good for as long as that
    // object lives.
    EXPECT_EQ(d->pSettings, &Frame(h)->Settings()) << "the records live in the object";
    EXPECT_EQ(d->pParams, Frame(h)->Params());
    UnlockViewData(h);
    EXPECT_EQ(g_PendingViewData.nSequence, 0) << "taken once";
    const tdViewParamsRec* p = reinterpret_cast<const tdViewParamsRec*>(Frame(h)->Params());
    EXPECT_EQ(p->nFontHeight, 14);
    EXPECT_STREQ(p->szFace, "MS Sans Serif");
    // Destroying the window has to take it out of the registry and out of the window-to-object
    // lookup alike.
    DestroyWindow(h);
    kdtest::PumpPending();
    EXPECT_EQ(FindViewOfType(VT_TABBED), nullptr);
    EXPECT_EQ(CTabFrame::FromWindow(h), nullptr);
}

// ---- tabs ----

TEST_F(UnshownTabbedViews, TheMenuFillsTab1ThenAddsUpToTenTabs) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    // The menu's states belong to the moment it is built, so it is built again after tabs change.
    // The caller destroys it. Positions 0, 1 and 2 are add, change and remove.
    HMENU hMenu = p->BuildContextMenu();
    EXPECT_TRUE(MenuState(hMenu, 0) & MF_GRAYED) << "Add New Tab is off with only Tab1";
    EXPECT_FALSE(MenuState(hMenu, 1) & MF_GRAYED);
    EXPECT_TRUE(MenuState(hMenu, 2) & MF_GRAYED) << "Remove Tab too";
    DestroyMenu(hMenu);
    p->RunContextCommand(0x2000000u | 45, -1);
    ASSERT_EQ(p->TabCount(), 1);
    HWND hFirst = p->GetViewOfTab(0);
    ASSERT_NE(hFirst, nullptr) << "Change Window in Tab fills Tab1";
    EXPECT_EQ(GetParent(hFirst), h);
    // Visible and maximized depend on the moment, so both bits are masked out before the fixed
    // styles are compared.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hFirst, GWL_STYLE)) & ~WS_VISIBLE & ~WS_MAXIMIZE,
              static_cast<DWORD>(WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX));
    EXPECT_TRUE(IsViewTabHosted(hFirst));
    EXPECT_EQ(p->HostedView(), hFirst);
    // Starts at 1 because Tab1 is already filled; nine more make ten.
    for (int i = 1; i < 10; ++i) ASSERT_NE(AddTab(h, 45), nullptr) << i;
    EXPECT_EQ(p->TabCount(), 10);
    EXPECT_EQ(p->CurrentTab(), 9);
    hMenu = p->BuildContextMenu();
    EXPECT_TRUE(MenuState(hMenu, 0) & MF_GRAYED) << "at 10 tabs";
    EXPECT_FALSE(MenuState(hMenu, 2) & MF_GRAYED);
    DestroyMenu(hMenu);
    EXPECT_EQ(RawText(p, 0), "   Details ");
    EXPECT_EQ(RawText(p, 1), " Details ");
    // Only the selected tab's view shows.
    ShowFrame();
    // Counts the visible views, so that a second view left showing behind the selected one is
    // noticed.
    int nShown = 0;
    for (int i = 0; i < 10; ++i) nShown += IsWindowVisible(p->GetViewOfTab(i)) ? 1 : 0;
    EXPECT_EQ(nShown, 1);
    EXPECT_TRUE(IsWindowVisible(p->GetViewOfTab(9)));
    EXPECT_TRUE(p->IsModified());
}

TEST_F(TabbedViews, OrdersOpenElsewhereIsActivatedAndNoTabIsAdded) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | 45, -1);
    HWND hOrders = Open(VT_ORDERS);
    ASSERT_NE(hOrders, nullptr);
    // Puts the frame above Orders, so that finding Orders on top at the end is the work of the
    // command.
    ActivateWindow(h);
    kdtest::PumpPending();
    // Orders already exists outside the frame, so the command brings that window forward and
    // creates no second one.
    p->RunContextCommand(0x1000000u | VT_ORDERS, -1);
    kdtest::PumpPending();
    EXPECT_EQ(p->TabCount(), 1);
    EXPECT_EQ(CountViewsOfType(VT_ORDERS), 1);
    EXPECT_EQ(KDZOrder(nullptr, ZO_TOP, 0, 0), hOrders);
}

TEST_F(UnshownTabbedViews, RemovingTheOnlyTabLeavesAnEmptyTab1) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | 45, -1);
    HWND hView = p->GetViewOfTab(0);
    ASSERT_NE(hView, nullptr);
    // The second argument is the tab the command is for. The tests pass -1 with the add and change
    // commands.
    p->RunContextCommand(IDM_REMOVE_TAB, 0);
    kdtest::PumpPending();
    EXPECT_FALSE(IsWindow(hView));
    // A frame is never left without a tab: the removed one is replaced by the unfilled Tab1.
    EXPECT_TRUE(p->IsEmptyDefault());
    EXPECT_EQ(Labels(p), std::vector<std::string>{"Tab1"});
    EXPECT_EQ(p->HostedView(), nullptr);
    EXPECT_EQ(CountViewsOfType(45), 0);
}

TEST_F(UnshownTabbedViews, AChartTabIsPaddedAndFollowsItsSymbol) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    // A new view takes its name from the pending settings of its kind, so the symbol is put there
    // before the chart is created.
    lstrcpynA(PendingSettingsOf(VT_CHART)->szName, "IBM", 30);
    HWND hChart = p->CreateTabView(VT_CHART, 0, false);
    ASSERT_NE(hChart, nullptr);
    // Deleted through the strip, so that the chart added next gets index 0 and with it the padding
    // of a first tab.
    p->Strip().DeleteItem(0); // the empty default tab
    EXPECT_EQ(p->SelectTab(p->AddTab(hChart, VT_CHART, 0)), 0);
    // The pending settings are shared by the whole program; left filled, they would name the next
    // chart too.
    memset(PendingSettingsOf(VT_CHART), 0, sizeof(tdViewSettingsRec));
    EXPECT_EQ(RawText(p, 0), "   Chart (IBM) ");
    // The view receives the symbol, and the frame's label follows without a call to the frame.
    SendMessageA(hChart, UM_VIEWSETSYMBOL, 0, reinterpret_cast<LPARAM>("MSFT"));
    EXPECT_EQ(RawText(p, 0), "   Chart (MSFT) ");
    // A second tab has one blank each side; the frame's busy work changes no label.
    HWND hNews = AddTab(h, VT_NEWS);
    ASSERT_NE(hNews, nullptr);
    EXPECT_EQ(RawText(p, 1), " News ");
    // A view without a symbol gains one in brackets, and the label of the other tab stays as it
    // was.
    SendMessageA(hNews, UM_VIEWSETSYMBOL, 0, reinterpret_cast<LPARAM>("Top"));
    EXPECT_EQ(RawText(p, 1), " News (Top) ");
    EXPECT_EQ(RawText(p, 0), "   Chart (MSFT) ");
}

TEST_F(UnshownTabbedViews, AnOptionAnalysisTabRaisesTheMinimumTrackSize) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | VT_OPTION, -1);
    // The minimum comes from the view kind in the tab; the frame need not be resized first.
    EXPECT_EQ(p->MinTrackWidth(), 425);
    EXPECT_EQ(p->MinTrackHeight(), 175);
}

// The desktop on which views are windows of their own and not MDI children.
class FreeTabbedViews : public kdtest::FreeDesktop {};

TEST_F(FreeTabbedViews, AFreeFloatingFrameHostsItsPagesAndCountsTheMenuBar) {
    // The hook that gives free windows their system-menu entry. With it in place, the checks below
    // can tell a free window from a page in a tab.
    g_Host.pfnAddFreeModeSysMenu = AddFreeModeSysMenu;
    HWND h = OpenTabbedView(g_hFrameWnd);
    kdtest::PumpPending();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & WS_CHILD) << "a window of its own";
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | VT_OPTION, -1);
    HWND hPage = p->GetViewOfTab(0);
    ASSERT_NE(hPage, nullptr);
    EXPECT_EQ(GetParent(hPage), h);
    EXPECT_EQ(p->MinTrackWidth(), 425);
    // A free frame carries a menu bar, so its height is added to the 175 that the MDI frame needs.
    EXPECT_EQ(p->MinTrackHeight(), 175 + GetSystemMetrics(SM_CYMENU));
    // The page has none of the free windows' system-menu entries.
    HMENU hSys = GetSystemMenu(hPage, FALSE);
    // A page without a system menu counts as having no entries, and the loop is then skipped.
    int nItems = hSys ? GetMenuItemCount(hSys) : 0;
    for (int i = 0; i < nItems; ++i) EXPECT_NE(GetMenuItemID(hSys, i), 14483u) << i;
    HMENU hFrameSys = GetSystemMenu(h, FALSE);
    ASSERT_NE(hFrameSys, nullptr);
    EXPECT_EQ(GetMenuItemID(hFrameSys, 0), 14483u) << "the frame itself is a free window";
    EXPECT_TRUE(p->Save());
}

TEST_F(UnshownTabbedViews, GeneratedTickerNamesSkipSetUpTickersAndReuseDefaultOnes) {
    ASSERT_TRUE(m_dir->Write("TIC01.WAF", "set up"));
    ASSERT_TRUE(m_dir->Write("TIC02.WAF", "default"));
    // The checks are plain function pointers in a global, so the lambdas capture nothing, and the
    // last line of the test puts the defaults back.
    g_TickerNameChecks.pfnIsSetUp = [](const char* f) { return strcmp(f, "TIC01.WAF") == 0; };
    g_TickerNameChecks.pfnIsInUse = [](const char*) { return false; };
    char sz[32];
    // TIC01 is set up and is passed over; TIC02 is neither set up nor in use, so its file is
    // deleted and its name handed out.
    NextFreeTickerName(sz, sizeof sz);
    EXPECT_STREQ(sz, "TIC02");
    EXPECT_FALSE(m_dir->Exists("TIC02.WAF")) << "the default file is deleted first";
    NextFreeTickerName(sz, sizeof sz);
    EXPECT_STREQ(sz, "TIC02") << "a missing file is taken at once";
    // One that an open Ticker uses is skipped.
    ASSERT_TRUE(m_dir->Write("TIC02.WAF", "default"));
    // Now TIC02 counts as in use, and TIC03 has no file, so TIC03 is the first name free.
    g_TickerNameChecks.pfnIsInUse = [](const char* f) { return strcmp(f, "TIC02.WAF") == 0; };
    NextFreeTickerName(sz, sizeof sz);
    EXPECT_STREQ(sz, "TIC03");
    // Puts the next free name and a style into the pending settings, where a new Ticker would find
    // them.
    PrepareTickerTemplate(VT_TICKER, 0x20000);
    EXPECT_STREQ(PendingSettingsOf(VT_TICKER)->szName, "TIC03");
    int nStyle;
    memcpy(&nStyle, reinterpret_cast<BYTE*>(PendingSettingsOf(VT_TICKER)) + 112, 4);
    EXPECT_EQ(nStyle, 1);
    // Cleared so that a later Ticker does not start with this test's name.
    memset(PendingSettingsOf(VT_TICKER), 0, sizeof(tdViewSettingsRec));
    g_TickerNameChecks = TickerNameChecks();
}

// ---- files ----

TEST_F(UnshownTabbedViews, AFileRoundTripsAtItsOffsets) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | 45, -1);
    HWND hWatch = AddTab(h, VT_MARKETWATCH);
    ASSERT_NE(hWatch, nullptr);
    p->SelectTab(1);
    // Sizes and position are given values of their own, so each can be recognized at its offset in
    // the file.
    SetWindowPos(h, nullptr, 40, 30, 420, 260, SWP_NOZORDER);
    ASSERT_TRUE(p->Save());
    EXPECT_FALSE(p->IsModified());
    std::string f = m_dir->Read("TabbedView\\TabView1.tfl");
    // 548 bytes of header and two records of 360 make 1268.
    ASSERT_EQ(f.size(), 548 + 2 * kRecord);
    // Copies four bytes out of the string, which works at any offset whatever the alignment.
    auto word = [&](size_t at) {
        int n;
        memcpy(&n, f.data() + at, 4);
        return n;
    };
    // The words stand in the order of the fields that Head fills: version at 0, tab count at 8,
    // selection at 12, then left, top, width, height and show command up to 35.
    EXPECT_EQ(word(0), 1);
    EXPECT_EQ(word(4), 0);
    EXPECT_EQ(word(8), 2);
    EXPECT_EQ(word(12), 1);
    EXPECT_EQ(word(16), 40);
    EXPECT_EQ(word(20), 30);
    EXPECT_EQ(word(24), 420);
    EXPECT_EQ(word(28), 260);
    EXPECT_EQ(word(32), SW_SHOWNORMAL);
    // The search starts at 37, and the first byte that is not zero is the first byte of the first
    // record.
    EXPECT_EQ(f.find_first_not_of('\0', 37), 548u) << "zeros up to the records";
    // 548 skips the header and 132 the data record; the view kind is at 84 in the settings. The
    // second tab's is one kRecord further.
    EXPECT_EQ(word(548 + 132 + 84), 45);
    EXPECT_EQ(word(548 + kRecord + 132 + 84), VT_MARKETWATCH);
    short nTop;
    memcpy(&nTop, f.data() + 548 + 34, 2);
    EXPECT_EQ(nTop, 1);
    // The flags of the data record are at byte 125; the bit matches what TabRecord writes.
    EXPECT_TRUE(f[548 + 125] & kViewTabHosted);

    // Closed and opened again by name: the same tabs, the same selection.
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    kdtest::PumpPending();
    // The frame was saved just before and is unmodified, so it closes without a question to
    // answer.
    ASSERT_FALSE(IsWindow(h));
    EXPECT_EQ(CountViewsOfType(45), 0);
    HWND h2 = OpenTabbedViewByName("TabView1");
    ASSERT_NE(h2, nullptr);
    CTabFrame* p2 = Frame(h2);
    EXPECT_EQ(Labels(p2), (std::vector<std::string>{"Details", "M Watch"}));
    EXPECT_EQ(p2->CurrentTab(), 1);
    EXPECT_EQ(GetViewType(p2->HostedView()), VT_MARKETWATCH);
    // The frame is shown so that the two visibility checks mean something: the selected tab's view
    // shows and the other is hidden.
    ShowFrame();
    EXPECT_TRUE(IsWindowVisible(p2->HostedView()));
    EXPECT_FALSE(IsWindowVisible(p2->GetViewOfTab(0)));
    RECT rc;
    GetWindowRect(h2, &rc);
    EXPECT_EQ(rc.right - rc.left, 420);
    EXPECT_EQ(rc.bottom - rc.top, 260);
    // The name is kept in the first 30 bytes of the page name.
    EXPECT_STREQ(p2->Settings().szName, "TabView1");
}

TEST_F(UnshownTabbedViews, SetAsDefaultGivesNewFramesItsPlacement) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    SetWindowPos(h, nullptr, 15, 25, 380, 240, SWP_NOZORDER);
    // Writes the default file in the installation folder itself, next to the TabbedView folder and
    // not inside it.
    SendMessageA(h, WM_COMMAND, IDM_TAB_SET_DEFAULT, 0);
    std::string d = m_dir->Read("TabFrameDef.tfl");
    // Just a header and no records: the default keeps the placement, while tab count and selection
    // at bytes 8 to 15 are zero.
    ASSERT_EQ(d.size(), 548u);
    EXPECT_EQ(d.substr(8, 8), std::string(8, '\0'));
    // A name without a file, so the placement comes from the default file: 380 wide instead of
    // 500.
    HWND h2 = OpenTabbedViewByName("Fresh");
    ASSERT_NE(h2, nullptr);
    RECT rc;
    GetWindowRect(h2, &rc);
    EXPECT_EQ(rc.right - rc.left, 380);
    EXPECT_TRUE(Frame(h2)->IsModified()) << "a new name starts changed";
    EXPECT_TRUE(m_dir->Exists("TabbedView\\Fresh.tfl"));
    (void)p;
}

TEST_F(UnshownTabbedViews, AHeaderWidthOf50PlacesTheFrameAt500By500) {
    // The height of 300 would do by itself, but with a width of 50 both sizes of the file are
    // dropped and 500 by 500 is used.
    HWND h = FrameFromFile("Narrow", Head(0, 0, 50, 300));
    ASSERT_NE(h, nullptr);
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(rc.right - rc.left, 500);
    EXPECT_EQ(rc.bottom - rc.top, 500);
    EXPECT_TRUE(Frame(h)->IsModified());
    EXPECT_EQ(Labels(Frame(h)), std::vector<std::string>{"Tab1"});
    EXPECT_EQ(kdtest::Text(h), "Tab View [Narrow]");
}

TEST_F(TabbedViews, ALayoutKeepsTheFrameAndTheFrameKeepsItsChart) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    // The block is filled with a recognizable byte, then its head is cleared and the marker set,
    // so that the chart has a state block with content to carry into the file.
    memset(&g_PendingChartState, 'c', sizeof g_PendingChartState);
    memset(g_PendingChartState.abHead, 0, 32);
    memcpy(g_PendingChartState.abHead + kChartExtraOffset, &kChartExtraMarker, 4);
    // Says that a block is waiting for the next chart. It is taken back after the chart is made,
    // so that no other chart picks the block up.
    g_bChartStatePending = true;
    p->RunContextCommand(0x2000000u | VT_CHART, -1);
    g_bChartStatePending = false;
    HWND hChart = p->GetViewOfTab(0);
    ASSERT_NE(hChart, nullptr);
    ASSERT_TRUE(p->Save());
    strcpy(g_szLayoutName, "Tabs.lay");
    ASSERT_TRUE(SaveLayout());
    std::string lay = m_dir->Read("Tabs.lay");
    // A hosted view is not written to the layout. A second record here would bring the chart back
    // twice, once by itself and once in its tab.
    ASSERT_EQ(lay.size(), sizeof(tdSchemeRec) + kRecord) << "the frame only: the chart is in the frame's file";
    int nType;
    memcpy(&nType, lay.data() + sizeof(tdSchemeRec) + 132 + 84, 4);
    EXPECT_EQ(nType, VT_TABBED);
    EXPECT_GT(m_dir->Read("TabbedView\\TabView1.tfl").size(), 548 + kRecord) << "the chart and its block";

    // A restart: every window gone, the layout replayed.
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    kdtest::PumpPending();
    // With nothing registered, whatever is found after the replay came from the layout.
    ASSERT_EQ(RegisteredViewCount(), 0);
    RestoreScheme("Tabs.lay", 0);
    kdtest::PumpPending();
    HWND h2 = FindViewOfType(VT_TABBED);
    ASSERT_NE(h2, nullptr);
    CTabFrame* p2 = Frame(h2);
    ASSERT_EQ(p2->TabCount(), 1);
    HWND hChart2 = p2->GetViewOfTab(0);
    ASSERT_NE(hChart2, nullptr);
    EXPECT_EQ(GetViewType(hChart2), VT_CHART);
    EXPECT_EQ(GetParent(hChart2), h2);
    // Counts charts inside and outside the frame.
    EXPECT_EQ(CountViewsOfType(VT_CHART), 1) << "no second chart from the layout";
    tdViewDataRec* d = LockViewData(hChart2);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->pChartState, nullptr) << "the chart got its block back";
    UnlockViewData(hChart2);
}

TEST_F(TabbedViews, ViewsAfterAFrameInALayoutKeepTheirSavedPlaces) {
    CreateDirectoryA("TabbedView", nullptr);
    // The frame's own file must exist under the name in the layout record, because the record
    // carries no tabs.
    ASSERT_TRUE(m_dir->Write("TabbedView\\Desk.tfl", Head(1, 0) + TabRecord(45, "A")));
    // The frame comes first and opens a view of its own during the replay; the quote after it must
    // still get its own place.
    ASSERT_TRUE(m_dir->Write("Desk.lay", LayoutHead() + LayoutRecord(VT_TABBED, "Desk", 5) + LayoutRecord(VT_QQUOTE, "IBM", 33)));
    RestoreScheme("Desk.lay", 0);
    kdtest::PumpPending();
    HWND hFrame = FindTabbedView("Desk");
    ASSERT_NE(hFrame, nullptr);
    EXPECT_EQ(Frame(hFrame)->TabCount(), 1);
    HWND hQuote = FindViewOfType(VT_QQUOTE);
    ASSERT_NE(hQuote, nullptr);
    RECT rc;
    GetWindowRect(hQuote, &rc);
    // GetWindowRect gives screen coordinates, while a layout stores positions relative to the MDI
    // client.
    MapWindowPoints(nullptr, g_hMDIClient, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 33) << "the replay still places the records after the frame";
    EXPECT_EQ(rc.right - rc.left, 220);
}

TEST_F(UnshownTabbedViews, LoadingTheNameOpenInTheOtherFrameSaysSoAndChangesNothing) {
    HWND hA = FrameFromFile("Alpha", Head(1, 0) + TabRecord(45, "A"));
    HWND hB = FrameFromFile("Beta", Head(1, 0) + TabRecord(45, "B"));
    ASSERT_TRUE(hA && hB);
    // Cleared so that no save question comes up before the message this test waits for.
    Frame(hB)->SetModified(false);
    kdtest::ModalScript script;
    // The step is tried again until the box exists; false means not yet, true ends it.
    script.Add([&] {
        HWND hBox = kdtest::FindThreadWindow(nullptr, "Tabbed View Open");
        if (!hBox) return false;
        script.Notes.push_back("shown");
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        return true;
    });
    // The send returns after the box is closed, which the script does meanwhile. "alpha" is
    // refused against the open "Alpha", so case does not matter.
    EXPECT_EQ(SendMessageA(hB, UM_LOADTABVIEW, 0, reinterpret_cast<LPARAM>("alpha")), 0);
    EXPECT_EQ(script.Notes, std::vector<std::string>{"shown"});
    EXPECT_STREQ(Frame(hB)->Name(), "Beta");
    EXPECT_EQ(Frame(hB)->TabCount(), 1);
    // A name that no frame shows loads.
    CreateDirectoryA("TabbedView", nullptr);
    // Two tabs with the second selected, so labels and selection both show that the new file was
    // read.
    ASSERT_TRUE(m_dir->Write("TabbedView\\Gamma.tfl", Head(2, 1) + TabRecord(45, "C") + TabRecord(VT_TOPTEN, "T")));
    EXPECT_EQ(SendMessageA(hB, UM_LOADTABVIEW, 0, reinterpret_cast<LPARAM>("Gamma")), 1);
    EXPECT_STREQ(Frame(hB)->Name(), "Gamma");
    EXPECT_EQ(Labels(Frame(hB)), (std::vector<std::string>{"Details", "T10"}));
    EXPECT_EQ(Frame(hB)->CurrentTab(), 1);
    EXPECT_EQ(kdtest::Text(hB), "Tab View [Gamma]");
}

// A window procedure with no behaviour of its own, for the stand-alone bar below.
LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

TEST_F(TabbedViews, TheControlBarListsSavedViewsWithShortNames) {
    CreateDirectoryA("TabbedView", nullptr);
    // Names of 5, 11 and 12 characters, on both sides of the length limit.
    for (const char* n : {"Short", "Elevenchars", "TwelveCharsX"}) {
        ASSERT_TRUE(m_dir->Write(std::string("TabbedView\\") + n + ".tfl", Head(0, 0)));
    }
    HWND h = OpenTabbedViewByName("Short");
    ASSERT_NE(h, nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = g_hInst;
    wc.lpszClassName = "KdTestBar";
    RegisterClassA(&wc);
    HWND hBar = CreateWindowA("KdTestBar", "", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr, g_hInst, nullptr);
    // Created without WS_VISIBLE, so the bit found later was set by the filling. The filling gets
    // the bar alone and reaches the box through its id 5222.
    HWND hCombo = CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 150, 100, hBar,
                                reinterpret_cast<HMENU>(5222), g_hInst, nullptr);
    FillTabbedViewCombo(hBar, h);
    // The bar is never shown, so IsWindowVisible can be false for a shown box; the style bit
    // settles it.
    EXPECT_TRUE(IsWindowVisible(hCombo) || (GetWindowLongA(hCombo, GWL_STYLE) & WS_VISIBLE));
    std::vector<std::string> names;
    for (int i = 0; i < SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
        char sz[64] = "";
        SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        names.push_back(sz);
    }
    // Sorted because the order in which the files are listed is not part of the check.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Elevenchars", "Short"})) << "names of 12 characters or more are left out";
    char szSel[64] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, SendMessageA(hCombo, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(szSel));
    EXPECT_STREQ(szSel, "Short");
    // The window goes before its class, since a class with open windows cannot be unregistered.
    DestroyWindow(hBar);
    UnregisterClassA("KdTestBar", g_hInst);
}

// ---- closing ----

TEST_F(UnshownTabbedViews, AHiddenTabViewThatClosesTakesOnlyItsTab) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | 45, -1);
    HWND hA = p->GetViewOfTab(0);
    HWND hB = AddTab(h, 45);
    HWND hC = AddTab(h, 45);
    ASSERT_TRUE(hA && hB && hC);
    // With the third tab selected, the first tab's view is hidden when it is closed.
    p->SelectTab(2);
    // What Close All does to a hidden tab's view.
    SendMessageA(hA, WM_SYSCOMMAND, SC_CLOSE, 0);
    kdtest::PumpPending();
    EXPECT_FALSE(IsWindow(hA));
    ASSERT_EQ(p->TabCount(), 2);
    EXPECT_EQ(p->GetViewOfTab(0), hB);
    EXPECT_EQ(p->GetViewOfTab(1), hC);
    // The selection moves from index 2 to 1 because a tab to its left went, so it still stands on
    // hC.
    EXPECT_EQ(p->CurrentTab(), 1) << "the selection stays on the same tab";
    EXPECT_EQ(p->HostedView(), hC);
    ShowFrame();
    EXPECT_TRUE(IsWindowVisible(hC));
    EXPECT_EQ(RawText(p, 0), "   Details ") << "the new first tab is padded again";
    // The shown one closing takes its tab and shows a neighbour.
    SendMessageA(hC, WM_SYSCOMMAND, SC_CLOSE, 0);
    kdtest::PumpPending();
    // hC was the last tab, so the selection falls back to hB, the one that is left.
    ASSERT_EQ(p->TabCount(), 1);
    EXPECT_EQ(p->HostedView(), hB);
}

TEST_F(TabbedViews, CloseAllAsksAModifiedFrameOnceAndCancelKeepsIt) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | 45, -1);
    HWND hB = AddTab(h, 45);
    ASSERT_NE(hB, nullptr);
    ActivateWindow(h);
    kdtest::PumpPending();
    ASSERT_TRUE(p->IsModified());
    kdtest::ModalScript script;
    // Counts the questions answered.
    int nAsked = 0;
    script.Add([&] {
        HWND hBox = kdtest::FindThreadWindow(nullptr, "Save Current Tabbed View");
        if (!hBox) return false;
        ++nAsked;
        PostMessageA(hBox, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    // The command for Close All, which works on the frame and on its tab views.
    Command(2021);
    kdtest::PumpPending();
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(nAsked, 1);
    EXPECT_TRUE(IsWindow(h)) << "Cancel keeps the frame";
    EXPECT_TRUE(p->IsModified());
    // Whatever tab views went, no tab carries a dead window.
    for (int i = 0; i < p->TabCount(); ++i) {
        // Null is allowed, as for the empty default tab; a handle that is not null must belong to
        // a living window.
        HWND v = p->GetViewOfTab(i);
        EXPECT_TRUE(!v || IsWindow(v)) << i;
    }
    EXPECT_GE(p->TabCount(), 1);
}

// ---- bad files and names ----

struct BadFile {
    const char* pszName;
    std::string bytes;
    size_t nTabs;          // tabs that carry a view afterwards
};

TEST_F(UnshownTabbedViews, CutFilesLoseNothingAlreadyRead) {
    // The header promises two tabs and one whole record follows; the cases add a second one that
    // is cut at different places.
    std::string good = Head(2, 0) + TabRecord(45, "A");
    ChartStateBlock chart;
    memset(&chart, 0, sizeof chart);
    // The cuts fall at 2 bytes, inside the version; at 100 of the 548 header bytes; at 100 of the
    // 132 data bytes; 50 bytes into the settings; and 10 bytes into a chart's state block. A cut
    // header gives no view, a cut second tab leaves the first.
    const BadFile cases[] = {
        {"CutVersion", Head(1, 0).substr(0, 2), 0},
        {"CutHeader", Head(1, 0).substr(0, 100), 0},
        {"CutRecord", good + TabRecord(45, "B").substr(0, 100), 1},
        {"CutSettings", good + TabRecord(45, "B").substr(0, 132 + 50), 1},
        {"CutChart", good + TabRecord(VT_CHART, "IBM") + std::string(reinterpret_cast<const char*>(&chart), 10), 1},
    };
    for (const BadFile& c : cases) {
        HWND h = FrameFromFile(c.pszName, c.bytes);
        ASSERT_NE(h, nullptr) << c.pszName;
        CTabFrame* p = Frame(h);
        size_t nViews = 0;
        // Tabs without a view are not counted, so the default tab gives 0.
        for (int i = 0; i < p->TabCount(); ++i) nViews += p->GetViewOfTab(i) ? 1 : 0;
        EXPECT_EQ(nViews, c.nTabs) << c.pszName;
        EXPECT_GE(p->TabCount(), 1) << c.pszName;
        if (c.nTabs == 0) {
            EXPECT_EQ(Labels(p), std::vector<std::string>{"Tab1"}) << c.pszName;
            EXPECT_TRUE(p->IsModified()) << c.pszName;
        }
        // Loading must not write back what it could read, as that would lose the rest for good.
        EXPECT_EQ(m_dir->Read(std::string("TabbedView\\") + c.pszName + ".tfl"), c.bytes) << "the file stays as it was";
        DestroyWindow(h);
        kdtest::PumpPending();
        // The registry is empty again, so the next case does not run into the limit of two frames.
        EXPECT_EQ(RegisteredViewCount(), 0) << c.pszName;
    }
}

// The names that match the pattern, folders included but without the two dot entries; empty when
// nothing matches.
std::vector<std::string> FilesIn(const std::string& pattern) {
    std::vector<std::string> v;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA(pattern.c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE) return v;
    do {
        if (strcmp(fd.cFileName, ".") && strcmp(fd.cFileName, "..")) v.push_back(fd.cFileName);
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    return v;
}

TEST_F(UnshownTabbedViews, NamesThatAreNoFileNamesAreRefused) {
    CreateDirectoryA("TabbedView", nullptr);
    // Taken before any bad name is used, to compare with the folder at the end.
    std::vector<std::string> before = FilesIn("*");
    // A parent folder, a path, a drive prefix and two device names. As part of a path, none of
    // them names a plain file inside TabbedView.
    const char* const kNames[] = {"..", "a\\b", "C:x", "NUL", "LPT1"};
    HWND hGood = FrameFromFile("Good", Head(1, 0) + TabRecord(45, "A"));
    ASSERT_NE(hGood, nullptr);
    CTabFrame* pGood = Frame(hGood);
    // Starts unmodified, so that a refused load which touched the frame would show in the flag.
    pGood->SetModified(false);
    for (const char* pszName : kNames) {
        // From a layout record: the frame takes its default tab.
        std::string lay = LayoutHead() + LayoutRecord(VT_TABBED, pszName, 0);
        ASSERT_TRUE(m_dir->Write("Bad.lay", lay));
        RestoreScheme("Bad.lay", 0);
        kdtest::PumpPending();
        HWND hBad = nullptr;
        // The registry counts from 1. The frame wanted is the Tabbed View that is not hGood.
        for (int i = 1; i <= RegisteredViewCount(); ++i) {
            if (RegistryEntry(i)->nViewType == VT_TABBED && RegistryEntry(i)->hWnd != hGood) hBad = RegistryEntry(i)->hWnd;
        }
        ASSERT_NE(hBad, nullptr) << pszName;
        CTabFrame* pBad = Frame(hBad);
        EXPECT_EQ(Labels(pBad), std::vector<std::string>{"Tab1"}) << pszName;
        // The name came with the layout record, so saving has to refuse it as well as loading.
        EXPECT_FALSE(pBad->Save()) << pszName;
        DestroyWindow(hBad);
        kdtest::PumpPending();
        // Through the control bar's path: the tabs of the top frame stay.
        ActivateWindow(hGood);
        kdtest::PumpPending();
        // Returns 1 although nothing is loaded, so the tabs, the name and the modified flag below
        // are what show the refusal.
        EXPECT_EQ(LoadTabbedViewInTop(pszName), 1) << pszName;
        kdtest::PumpPending();
        EXPECT_EQ(pGood->TabCount(), 1) << pszName;
        EXPECT_NE(pGood->GetViewOfTab(0), nullptr) << pszName;
        EXPECT_STREQ(pGood->Name(), "Good");
        EXPECT_FALSE(pGood->IsModified());
    }
    DeleteFileA("Bad.lay");
    std::vector<std::string> after = FilesIn("*");
    for (const std::string& f : after) {
        // Files from before, logs and the few files a running desktop writes are expected; any
        // other would have come from one of the names.
        bool bKnown = f == "Bad.lay" || f == "winseq.dat"; // the windows' sequence numbers
        for (const std::string& b : before) bKnown |= b == f;
        if (f.size() > 4 && f.substr(f.size() - 4) == ".eve") bKnown = true;
        if (f.size() > 4 && f.substr(f.size() - 4) == ".qqq") bKnown = true;
        EXPECT_TRUE(bKnown) << "no file outside TabbedView: " << f;
    }
    // The frames with bad names left nothing in the folder either.
    EXPECT_EQ(FilesIn("TabbedView\\*"), std::vector<std::string>{"Good.tfl"});
}

TEST_F(UnshownTabbedViews, AFailedSaveKeepsTheOldFileAndTheFrameModified) {
    HWND h = NewFrame();
    CTabFrame* p = Frame(h);
    p->RunContextCommand(0x2000000u | 45, -1);
    // A first good save, so that there is an old file to lose.
    ASSERT_TRUE(p->Save());
    std::string old = m_dir->Read("TabbedView\\TabView1.tfl");
    AddTab(h, 45);
    ASSERT_TRUE(p->IsModified());
    // A read-only file makes the replacement fail.
    SetFileAttributesA("TabbedView\\TabView1.tfl", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(p->Save());
    EXPECT_TRUE(p->IsModified());
    EXPECT_EQ(m_dir->Read("TabbedView\\TabView1.tfl"), old);
    // A save goes through a temporary file, and a failed one must also clear that away.
    EXPECT_EQ(FilesIn("TabbedView\\*"), std::vector<std::string>{"TabView1.tfl"}) << "no temporary file left";
    // Writable again, which lets the same frame save its two tabs and shows that the failure left
    // it usable.
    SetFileAttributesA("TabbedView\\TabView1.tfl", FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(p->Save());
    EXPECT_EQ(m_dir->Read("TabbedView\\TabView1.tfl").size(), 548 + 2 * kRecord);
}

// ---- the strip and the icons ----

struct RecordingStrip : CBottomTabStrip {
    std::vector<std::pair<int, UINT>> drawn;
    void DrawItem(const DRAWITEMSTRUCT* p) override {
        drawn.push_back({static_cast<int>(p->itemID), p->itemState});
        CBottomTabStrip::DrawItem(p);
    }
};

// Every named icon of the program shows its own picture. (Icons from two resource scripts once
// shared image numbers, so the data field setup's arrows showed view icons.) The Stock Loan
// window's icons are the Portfolio's pictures under names of their own.
BOOL CALLBACK CollectIconName(HMODULE, LPCSTR, LPSTR pszName, LONG_PTR lParam) {
    // Resources can be named by a number passed in place of a pointer; such a value must not be
    // read as a string. Returning TRUE goes on to the next name.
    if (!IS_INTRESOURCE(pszName)) reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(pszName);
    return TRUE;
}

TEST(ProgramIcons, EveryNamedIconHasItsOwnPicture) {
    std::vector<std::string> names;
    // A null module means the running program itself, so these are the icons linked into the test
    // program.
    EnumResourceNamesA(nullptr, RT_GROUP_ICON, CollectIconName, reinterpret_cast<LONG_PTR>(&names));
    // Makes sure that the names were found, from both sets of icons; with an empty list the loop
    // would pass without checking anything.
    ASSERT_NE(names.end(), std::find(names.begin(), names.end(), std::string("IDI_DOUBLERIGHT")));
    ASSERT_NE(names.end(), std::find(names.begin(), names.end(), std::string("IDI_CHARTS")));
    std::vector<std::pair<std::vector<COLORREF>, std::string>> pictures;
    for (const std::string& n : names) {
        if (n.rfind("IDI_STOCKLOAN", 0) == 0) continue;
        HICON hIcon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), n.c_str(), IMAGE_ICON, 16, 16, 0));
        ASSERT_NE(nullptr, hIcon) << n;
        // Every icon is drawn on the same background, so transparent pixels are equal and a
        // difference lies in the picture.
        kdtest::MemCanvas cv(16, 16, RGB(255, 0, 255));
        DrawIconEx(cv.Dc(), 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
        DestroyIcon(hIcon);
        std::vector<COLORREF> px;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) px.push_back(cv.At(x, y));
        // Compared with all pictures before it, so each pair is looked at once.
        for (const auto& p : pictures) EXPECT_NE(p.first, px) << n << " shows the picture of " << p.second;
        pictures.emplace_back(px, n);
    }
}

// A bottom strip on a hidden parent, painted into a memory canvas of 120 by 40 whose pixels can be
// read.
class TabStripPaint : public ::testing::Test {
protected:
    void SetUp() override {
        m_hParent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        HWND hTabs = CreateWindowA(WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 20, 300, 21, m_hParent,
                                   reinterpret_cast<HMENU>(2034), GetModuleHandleA(nullptr), nullptr);
        m_strip.Attach(hTabs);
        // The one colour given, 100, 150, 200, is the inner end of an unselected tab's gradient,
        // and the tests work their expected pixels out from it.
        m_strip.SetColors(6, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, RGB(100, 150, 200), (COLORREF)-1, (COLORREF)-1,
                          (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, 8);
        m_strip.SetItemSize(50, 18);
        m_hdc = m_canvas.Dc();
    }
    void TearDown() override {
        // The tab control is a child of this window and is destroyed with it.
        DestroyWindow(m_hParent);
    }
    void Clear() { m_canvas.Fill(RGB(255, 255, 255)); }
    COLORREF At(int x, int y) { return m_canvas.At(x, y); }
    HWND m_hParent = nullptr;
    RecordingStrip m_strip;
    kdtest::MemCanvas m_canvas{120, 40, RGB(0, 0, 0)};
    HDC m_hdc = nullptr;
};

TEST_F(TabStripPaint, InsertingRepadsEveryTabAndDeletingLeavesTheRest) {
    // The texts come with uneven blanks. They are trimmed before padding, so " B" and "C  " both
    // end with one blank on each side.
    m_strip.InsertItem(TCIF_TEXT, 0, "A", -1, 0);
    m_strip.InsertItem(TCIF_TEXT, 1, " B", -1, 0);
    m_strip.InsertItem(TCIF_TEXT, 2, "C  ", -1, 0);
    char sz[512];
    m_strip.GetItemText(0, sz, sizeof sz);
    EXPECT_STREQ(sz, "   A ");
    m_strip.GetItemText(1, sz, sizeof sz);
    EXPECT_STREQ(sz, " B ");
    m_strip.GetItemText(2, sz, sizeof sz);
    EXPECT_STREQ(sz, " C ");
    // Deleting does not pad the new first tab; a frame does that itself, as
    // AHiddenTabViewThatClosesTakesOnlyItsTab shows.
    m_strip.DeleteItem(0);
    m_strip.GetItemText(0, sz, sizeof sz);
    EXPECT_STREQ(sz, " B ") << "until its owner pads it again";
}

TEST_F(TabStripPaint, FillColoursGiveTheGradients) {
    // The outer end of an unselected tab is 0.92 of the base colour: 100, 150, 200 give 92, 138,
    // 184.
    EXPECT_EQ(m_strip.GetFillColor(false, true), RGB(92, 138, 184));
    EXPECT_EQ(m_strip.GetFillColor(true, true), RGB(202, 255, 255));
    EXPECT_EQ(m_strip.GetFillColor(false, false), RGB(100, 150, 200));
    EXPECT_EQ(m_strip.GetFillColor(true, false), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ScaleColorDown(RGB(100, 150, 200), 2.0), RGB(100, 150, 200)) << "the factor is at most 1";
    EXPECT_EQ(ScaleColorUp(RGB(100, 150, 200), 0.5), RGB(100, 150, 200)) << "and at least 1 going up";
    EXPECT_TRUE(GetWindowLongA(m_strip.Window(), GWL_STYLE) & TCS_OWNERDRAWFIXED);
    EXPECT_TRUE(GetWindowLongA(m_strip.Window(), GWL_STYLE) & TCS_BOTTOM);
}

TEST_F(TabStripPaint, EighteenPixelTabsHaveTheirInsets) {
    int l, r;
    // The first tab starts 9 in at this height, the others 5; the right side is 5 for both.
    BottomTabInsets(0, false, 18, &l, &r);
    EXPECT_EQ(l, 9);
    EXPECT_EQ(r, 5);
    BottomTabInsets(1, false, 18, &l, &r);
    EXPECT_EQ(l, 5);
    EXPECT_EQ(r, 5);
    // Painted: an unselected tab whose body is 18 high (item rectangle 17 high, +1 at the
    // bottom): its first gradient line, 2 above the bottom, runs from left + 9 to right - 5.
    m_strip.InsertItem(TCIF_TEXT, 0, "", -1, 0);
    m_strip.InsertItem(TCIF_TEXT, 1, "", -1, 0);
    for (int nItem = 0; nItem < 2; ++nItem) {
        Clear();
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_TAB;
        dis.itemID = static_cast<UINT>(nItem);
        dis.hDC = m_hdc;
        dis.rcItem = RECT{11, 5, 71, 22}; // left - 1 = 10, bottom + 1 = 23: h = 18
        // The qualified call goes past the recording override straight to the strip's own drawing.
        m_strip.CBottomTabStrip::DrawItem(&dis);
        int y = 23 - 2;
        int nLeft = nItem == 0 ? 9 : 5;
        COLORREF outer = RGB(92, 138, 184), inner = RGB(100, 150, 200);
        // Two steps of 18 in whole numbers: 92 + 16 / 18 = 92, 138 + 24 / 18 = 139, 184 + 32 / 18
        // = 185.
        COLORREF expect = RGB(92 + 2 * (100 - 92) / 18, 138 + 2 * (150 - 138) / 18, 184 + 2 * (200 - 184) / 18);
        // For the first tab x = 19 is painted and 18 is still white; on the right 65 is painted
        // and 66 is white.
        EXPECT_EQ(At(10 + nLeft, y), expect) << nItem;
        EXPECT_EQ(At(10 + nLeft - 1, y), RGB(255, 255, 255)) << nItem;
        EXPECT_EQ(At(71 - 5 - 1, y), expect) << nItem;
        EXPECT_EQ(At(71 - 5, y), RGB(255, 255, 255)) << nItem;
        EXPECT_EQ(At(40, 23 - 18), inner) << "the line next to the panel has the inner colour";
        (void)outer;
    }
}

TEST_F(TabStripPaint, TopTabsShadeDownwardsInsideTheirOutline) {
    // Never attached to a window: the drawing needs no more than the colours and the item passed
    // in.
    CTopTabStrip top;
    top.SetColors(6, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, RGB(100, 150, 200));
    Clear();
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_TAB;
    dis.hDC = m_hdc;
    dis.rcItem = RECT{10, 5, 60, 25}; // h = 20
    top.DrawItem(&dis);
    COLORREF outer = RGB(92, 138, 184), inner = RGB(100, 150, 200);
    // One step of 20 is less than 1 in each channel and is cut off, so this line still has the
    // outer colour 92, 138, 184.
    EXPECT_EQ(At(11, 6), RGB(92 + (100 - 92) / 20, 138 + (150 - 138) / 20, 184 + (200 - 184) / 20)) << "the first line starts 1 in";
    EXPECT_EQ(At(10, 6), RGB(255, 255, 255));
    // After 19 steps of 20 the colour is 99, 149, 199, one short of the inner colour in each
    // channel.
    EXPECT_EQ(At(58, 24), RGB(92 + 19 * (100 - 92) / 20, 138 + 19 * (150 - 138) / 20, 184 + 19 * (200 - 184) / 20));
    EXPECT_EQ(At(59, 24), RGB(255, 255, 255)) << "lines end before right - 1";
    // Drawn after the fill has been checked, since the outline covers pixels that were read as
    // white above.
    top.DrawItemFrame(&dis);
    EXPECT_EQ(At(10, 10), top.GetHighlightColor()) << "the left edge";
    // x = 60 is the right value of the item rectangle, one beyond its last column; the lighter
    // shadow is beside it at 59.
    EXPECT_EQ(At(60, 10), top.GetDarkShadowColor()) << "the right edge";
    EXPECT_EQ(At(59, 10), top.GetShadowColor());
    (void)outer;
    (void)inner;
}

TEST_F(TabStripPaint, OnlyTheRightTabShowsTheFocus) {
    m_strip.InsertItem(TCIF_TEXT, 0, "One", -1, 0);
    m_strip.InsertItem(TCIF_TEXT, 1, "Two", -1, 0);
    // Takes the selection away, which makes the focus fall back to the first tab.
    SendMessageA(m_strip.Window(), TCM_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Sent by hand, so the strip believes it has the focus without the window being active.
    SendMessageA(m_strip.Window(), WM_SETFOCUS, 0, 0);
    ASSERT_EQ(m_strip.HasFocus(), 1);
    // Inserting and selecting can draw too, so the record is emptied before each paint that is
    // checked.
    m_strip.drawn.clear();
    m_strip.PaintTo(m_hdc);
    ASSERT_EQ(m_strip.drawn.size(), 2u);
    EXPECT_EQ(m_strip.drawn[0], (std::pair<int, UINT>{1, 0u})) << "the last first";
    EXPECT_EQ(m_strip.drawn[1], (std::pair<int, UINT>{0, static_cast<UINT>(ODS_FOCUS)})) << "no selection: tab 0";
    // Now the selected tab is painted last, so it lies over its neighbour, and the focus moves to
    // it.
    m_strip.SetCurSel(1);
    m_strip.drawn.clear();
    m_strip.PaintTo(m_hdc);
    ASSERT_EQ(m_strip.drawn.size(), 2u);
    EXPECT_EQ(m_strip.drawn[0], (std::pair<int, UINT>{0, 0u}));
    EXPECT_EQ(m_strip.drawn[1], (std::pair<int, UINT>{1, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS)})) << "selected on top";
    SendMessageA(m_strip.Window(), WM_KILLFOCUS, 0, 0);
    m_strip.drawn.clear();
    m_strip.PaintTo(m_hdc);
    // Without the focus the tab keeps its selected state and its place on top.
    EXPECT_EQ(m_strip.drawn[1], (std::pair<int, UINT>{1, static_cast<UINT>(ODS_SELECTED)}));
}

TEST_F(TabStripPaint, LongTextsEndInAnEllipsisWithinTheWidth) {
    // A writable array, because the text is shortened in place; the size returned is that of the
    // shortened text.
    char sz[64] = "A text far wider than its tab";
    SIZE s = FitTextEllipsis(sz, m_hdc, 40);
    size_t n = strlen(sz);
    // Keeps the n - 3 below from going under zero.
    ASSERT_GE(n, 3u);
    EXPECT_EQ(std::string(sz + n - 3), "...");
    EXPECT_LE(s.cx, 40);
    char szShort[16] = "Hi";
    FitTextEllipsis(szShort, m_hdc, 40);
    EXPECT_STREQ(szShort, "Hi");
}

TEST(ViewIcons, KindsHaveTheirIcons) {
    // The flag asks for the big icon. Kinds 45 and 100 share one picture, in a small version
    // ending in S and a big one ending in B.
    EXPECT_STREQ(ViewTypeIconName(45, false), "IDI_PORTANALS");
    EXPECT_STREQ(ViewTypeIconName(100, true), "IDI_PORTANALB");
    EXPECT_STREQ(ViewTypeIconName(180, false), "IDI_NEWSS");
    EXPECT_STREQ(ViewTypeIconName(0, false), ViewTypeIconName(1, false));
    EXPECT_STREQ(ViewTypeIconName(0, false), "IDI_VIZURAVIS");
    EXPECT_STREQ(ViewTypeIconName(500, true), "IDI_TABFRAME_B");
    EXPECT_STREQ(ViewTypeIconName(60, false), "IDI_LOGINS");
    // Each of these kinds must load in both sizes, so a name without a resource behind it shows up
    // here.
    for (ViewType t : {0, 1, 10, 20, 41, 45, 50, 70, 100, 105, 120, 130, 150, 160, 180, 300, 500, 60}) {
        EXPECT_NE(GetViewTypeIcon(t), nullptr) << t;
        EXPECT_NE(GetViewTypeBigIcon(t), nullptr) << t;
    }
    // Equal handles, not just equal pictures: kinds that share an icon name get the same loaded
    // icon.
    EXPECT_EQ(GetViewTypeIcon(45), GetViewTypeIcon(100));
    EXPECT_NE(GetViewTypeIcon(45), GetViewTypeIcon(180));
    ICONINFO ii;
    // GetIconInfo creates copies of the bitmaps, which the caller has to delete; that is done at
    // the end.
    ASSERT_TRUE(GetIconInfo(GetViewTypeIcon(500), &ii));
    BITMAP bm;
    // An icon without a colour bitmap is measured by its mask. The width is the same in both
    // layouts.
    GetObjectA(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, GetSystemMetrics(SM_CXICON)) << "LoadIcon gives the big size";
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
}

TEST(ViewIcons, HoldersFreeOnce) {
    // The holder takes over the DC it is given. Free reports whether something was deleted, so the
    // second call gives 0 and so does a holder that was never filled.
    CDCHolder dc(CreateCompatibleDC(nullptr));
    EXPECT_NE(dc.Free(), 0);
    EXPECT_EQ(dc.Free(), 0) << "twice deletes once";
    CDCHolder none;
    EXPECT_EQ(none.Free(), 0);
    CBitmapHolder bmp;
    HDC hdc = GetDC(nullptr);
    EXPECT_NE(bmp.CreateCompatible(hdc, 4, 4), nullptr);
    // The screen DC serves only to create the bitmap and can be released while the bitmap lives
    // on.
    ReleaseDC(nullptr, hdc);
    bmp.Free();
    EXPECT_EQ(bmp.Get(), nullptr);
    LOGFONTA lf = {};
    lf.lfHeight = -11;
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    CFontHolder font;
    EXPECT_NE(font.Create(&lf), nullptr);
    // The holder is empty afterwards, as the bitmap's is after Free.
    font.Release();
    EXPECT_EQ(font.Get(), nullptr);
}

} // namespace
