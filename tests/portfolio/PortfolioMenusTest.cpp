// The page tables' shared menu, cancel-all items, hot keys and sorts in the Portfolio window of a
// throw-away installation: the items each flag brings, the cancel-all items an Account Monitor
// and "Remove Cancel All Menu Actions" change, the key texts, Ctrl+C copying the shown page's
// table, and the default sort's direction over three clicks.
#include "PortfolioWindowFixture.h"

#include <string.h>

#include "BitmapFile.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioMenus.h"

using namespace kdtest;

namespace {

// The top-level command ids (0 for a separator) of the table's menu items.
std::vector<int> TopLevel(tdWinTableRec* t)
{
    std::vector<int> v;
    for (int i = 0; i < t->menuCount; ++i)
        if (t->menuItems[i].parent == 0) v.push_back(t->menuItems[i].command);
    return v;
}
std::vector<int> Children(tdWinTableRec* t, int nParent)
{
    std::vector<int> v;
    for (int i = 0; i < t->menuCount; ++i)
        if (t->menuItems[i].parent == nParent) v.push_back(t->menuItems[i].command);
    return v;
}
bool Has(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

void Keys(bool bShift, bool bCtrl, bool bAlt)
{
    BYTE k[256];
    GetKeyboardState(k);
    k[VK_SHIFT] = bShift ? 0x80 : 0;
    k[VK_CONTROL] = bCtrl ? 0x80 : 0;
    k[VK_MENU] = bAlt ? 0x80 : 0;
    SetKeyboardState(k);
}

} // namespace

class PortfolioMenus : public PortfolioWndTest {
protected:
    tdWinTableRec* Table(int nId) { return WtFromWindow(GetDlgItem(m_hWnd, nId)); }
    void TearDown() override
    {
        Keys(false, false, false);
        PortfolioWndTest::TearDown();
    }
};

TEST_F(PortfolioMenus, EachFlagBringsItsItemsInOrder)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = Table(6527);
    ASSERT_TRUE(t);
    const std::vector<int> kTail = {9017, 6524, 6000};
    struct Case {
        int flags;
        std::vector<int> items;   // before the common tail (print, copy, view) and the link item
        bool bLink;
    } cases[] = {
        {0x000, {}, true},
        {0x002, {}, false},
        {0x040, {10900, 0}, true},
        {0x020, {7778, 0}, true},
        {0x010, {8608, 8620, 0}, true},
        {0x200, {9016, 0}, true},
        {0x400, {9006, 6919, 6920, 9077, 6921, 0}, true},
        {0x100, {9021, 9580, 9008, 0, 9082, 9262, 0, 14200, 0}, true},
        {0x008, {6918, 9072, 9083, 0, 9082, 9262, 0, 14200, 0}, true},
    };
    for (const Case& c : cases) {
        ShowPageContextMenu(m_hWnd, t, c.flags);
        // Free-floating windows can hide their menu bar: the item that does it comes first.
        std::vector<int> want = g_Host.bFreeWindows ? std::vector<int>{6861, 0} : std::vector<int>{};
        want.insert(want.end(), c.items.begin(), c.items.end());
        want.insert(want.end(), kTail.begin(), kTail.end());
        if (c.bLink) want.push_back(5995);
        EXPECT_EQ(TopLevel(t), want) << std::hex << c.flags;
        EXPECT_EQ(Children(t, 6000), (std::vector<int>{5641, 5642, 5640, 2006, 5639, 5643}));
    }
    const bool bFree = g_Host.bFreeWindows;
    g_Host.bFreeWindows = false;
    ShowPageContextMenu(m_hWnd, t, 0);
    EXPECT_EQ(TopLevel(t), (std::vector<int>{9017, 6524, 6000, 5995}));
    g_Host.bFreeWindows = bFree;
    // The set-up group, with colour presets and the pending-order set-up items; export to file.
    ShowPageContextMenu(m_hWnd, t, 0x01 | 0x80 | 0x04);
    std::vector<int> top = TopLevel(t);
    EXPECT_EQ(std::vector<int>(top.end() - 5, top.end()), (std::vector<int>{0, 10399, 5567, 0, 10904}));
    EXPECT_EQ(Children(t, 5567), (std::vector<int>{10900, 5550, 5905, 5906, 2013, 10903, 0, 10401}));
    ShowPageContextMenu(m_hWnd, t, 0x01 | 0x100);
    EXPECT_EQ(Children(t, 5567), (std::vector<int>{10900, 5550, 10500, 10800, 2013, 10903, 0, 10401, 0, 6078}));
}

TEST_F(PortfolioMenus, CancelAllItemsFollowTheWindowAndTheRemoveOption)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = Table(6527);
    ASSERT_TRUE(t);
    // The Orders table: the group and the symbol's cancel-all in their places.
    ShowPageContextMenu(m_hWnd, t, 0x100 | 0x400);
    AddCancelAllMenuItems(m_hWnd, t, 6527, 40);
    std::vector<int> top = TopLevel(t);
    // (Positions count from the first item; free-floating windows put two before the group.)
    const bool bFree = g_Host.bFreeWindows;
    g_Host.bFreeWindows = false;
    ShowPageContextMenu(m_hWnd, t, 0x100 | 0x400);
    AddCancelAllMenuItems(m_hWnd, t, 6527, 40);
    top = TopLevel(t);
    EXPECT_EQ(std::vector<int>(top.begin(), top.begin() + 8),
              (std::vector<int>{9006, 6919, 6920, 9077, 6921, 9021, 9580, 9008}));
    // An Account Monitor's Pending Orders table: the symbol's item at 6, "Cancel All this
    // Account" at 8.
    ShowPageContextMenu(m_hWnd, t, 0x100 | 0x400);
    AddCancelAllMenuItems(m_hWnd, t, 5957, 30);
    ASSERT_GT(t->menuCount, 8);
    EXPECT_EQ(t->menuItems[6].command, 9580);
    EXPECT_EQ(t->menuItems[8].command, 14209);
    EXPECT_STREQ(t->menuItems[8].text, "Cancel All this Account");
    std::vector<int> monitor = TopLevel(t);
    EXPECT_EQ(std::count(monitor.begin(), monitor.end(), 9580), 1);
    // Any other table is left alone.
    ShowPageContextMenu(m_hWnd, t, 0x400);
    std::vector<int> before = TopLevel(t);
    AddCancelAllMenuItems(m_hWnd, t, 6526, 40);
    EXPECT_EQ(TopLevel(t), before);
    // "Remove Cancel All Menu Actions": none of them.
    Rec()->bNoCancelAllMenu = 1;
    EXPECT_TRUE(IsCancelAllHidden());
    ShowPageContextMenu(m_hWnd, t, 0x100 | 0x400);
    AddCancelAllMenuItems(m_hWnd, t, 6527, 40);
    for (int n : {6919, 6920, 9077, 6921, 14209}) EXPECT_FALSE(Has(TopLevel(t), n)) << n;
    ShowPageContextMenu(m_hWnd, t, 0x100 | 0x400);
    AddCancelAllMenuItems(m_hWnd, t, 5957, 30);
    for (int n : {6919, 6920, 9077, 6921, 9580, 14209}) EXPECT_FALSE(Has(TopLevel(t), n)) << n;
    Rec()->bNoCancelAllMenu = 0;
    g_Host.bFreeWindows = bFree;
    Rec()->bBringToFront = 1;
    EXPECT_TRUE(IsBringToFrontOnActivate());
    Close();
    EXPECT_FALSE(IsBringToFrontOnActivate());
}

TEST_F(PortfolioMenus, KeyTextsByModifier)
{
    struct Case {
        UINT vk;
        bool shift, ctrl, alt;
        const char* text;
    } cases[] = {
        {VK_F5, true, true, false, "+SFTF5"}, {'C', false, true, false, "CTL-C"},   {VK_F1, false, false, false, "+000F1"},
        {'A', false, false, false, ""},       {VK_LEFT, false, false, false, "+000LARROW"},
        {'A', true, false, false, "SFT+A"},   {VK_UP, false, false, true, "ALT+UARROW"}, {'A', false, false, true, ""},
        {'Q', false, true, true, "+ALTQ"},     {'Q', true, true, true, "Q"},           {VK_DOWN, true, false, true, "DARROW"},
        {'Q', true, false, true, ""},          {VK_ESCAPE, false, false, false, "+000ESC"},
        {VK_ESCAPE, false, true, false, "ESC"}, {VK_F12, false, false, false, "+000F12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageHotKeyText(c.vk, c.shift, c.ctrl, c.alt), c.text) << c.vk << c.shift << c.ctrl << c.alt;
}

TEST_F(PortfolioMenus, CtrlCCopiesTheShownPagesTable)
{
    ASSERT_TRUE(Open());
    ChooseTab(TabOfPage(PORT_PAGE_ORDERS));
    tdWinTableRec* t = Table(6527);
    ASSERT_TRUE(t);
    std::vector<char> row(static_cast<size_t>(WtGet(t, WT_ROW_LENGTH, 0, nullptr)), 0);
    WtDo(t, WT_ROW_ADD, 0, row.data());
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    Keys(false, true, false);
    EXPECT_EQ(PortfolioHotKeyProc(m_hWnd, WM_KEYDOWN, 'C', 0), 1);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_TEXT);
    std::string text = h ? std::string(static_cast<const char*>(GlobalLock(h))) : "";
    if (h) GlobalUnlock(h);
    CloseClipboard();
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(Logged("Hot Key, Copy Table to Clipboard - " + std::to_string(reinterpret_cast<INT_PTR>(m_hWnd))));
    // A key without a saved ticket state answers 0 and says so.
    Keys(true, true, false);
    EXPECT_EQ(PortfolioHotKeyProc(m_hWnd, WM_KEYDOWN, VK_F5, 0), 0);
    EXPECT_TRUE(Logged("Hot Key Not Found"));
    EXPECT_TRUE(Logged("+SFTF5"));
}

TEST_F(PortfolioMenus, ASecondSortReversesAndAThirdRestores)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = Table(6527);
    ASSERT_TRUE(t);
    int nCol = WtFindColumn(t, 1116, 0);
    ASSERT_GE(nCol, 0);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        SortPageDefault(m_hWnd, t, nCol);
        int nFlags = WtGetColumnAttr(t, WT_COL_FLAGS, nCol, nullptr);
        seen.push_back((nFlags & WT_CF_ASC) ? "up" : (nFlags & WT_CF_DESC) ? "down" : "none");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "down", "up"}));
    int keys[3] = {-1, -1, -1};
    EXPECT_GE(WtReadSortKeys(t, 0, 3, keys), 2);
    EXPECT_EQ(keys[0], nCol);
    EXPECT_EQ(keys[1], WtFindColumn(t, 1102, 0));
}

TEST_F(PortfolioMenus, SwapInstallationsRenameTheQuantityColumns)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = Table(6527);
    ASSERT_TRUE(t);
    auto header = [t](int nField) {
        int nCol = WtFindColumn(t, nField, 0);
        tdWtColumnRec c;
        memset(&c, 0, sizeof c);
        if (nCol < 0 || WtGetColumnAttr(t, WT_COL_RECORD, nCol, &c) != 0) return std::string("?");
        return std::string(c.header);
    };
    ShowPageContextMenu(m_hWnd, t, 0x40D);
    EXPECT_EQ(header(1099), "Shares");
    EXPECT_EQ(header(1154), "ReservedShares");
    const int nType = g_Host.nInstallType;
    g_Host.nInstallType = 99;
    ShowPageContextMenu(m_hWnd, t, 0x40D);
    EXPECT_EQ(header(1099), "Shares");
    EXPECT_EQ(header(1154), "Display Qty");
    g_Host.nInstallType = 3;
    ShowPageContextMenu(m_hWnd, t, 0x40D);
    EXPECT_EQ(header(1099), "Quantity");
    g_Host.nInstallType = nType;
}

// The one builder of the "&Portfolio Analysis" pop-up, under the frame's name and its own: the
// six items, the fourth named by installation type; built again it stays one entry; a menu
// without the entry is left alone.
TEST_F(PortfolioMenus, ThePortfolioAnalysisPopupByInstallationType)
{
    struct Case { int nType; const char* pszFourth; };
    const Case kCases[] = {{0, "Order Summary"}, {2, "Order Summary"}, {3, "Avg. Price"}, {99, "Avg. Price"},
                           {120, "Avg. Price"}, {125, "Avg. Price"}, {137, "Avg. Price"}, {140, "Avg. Price"}};
    const int nType = g_Host.nInstallType;
    for (const Case& c : kCases) {
        g_Host.nInstallType = c.nType;
        HMENU hMenu = CreateMenu(), hFirst = CreatePopupMenu(), hSecond = CreatePopupMenu();
        AppendMenuA(hSecond, MF_STRING, 3540, "&Quotes");
        AppendMenuA(hSecond, MF_STRING, 3544, "&Portfolio Analysis");
        AppendMenuA(hSecond, MF_STRING, 3545, "&Charts");
        AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFirst), "&File");
        AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSecond), "&New Window");
        for (int nPass = 0; nPass < 2; ++nPass) {
            if (nPass == 0) BuildPortfolioSubmenu(hMenu);
            else BuildPortfolioViewMenu(hMenu);
            ASSERT_EQ(3, GetMenuItemCount(hSecond)) << c.nType;
            HMENU hPopup = GetSubMenu(hSecond, 1);
            ASSERT_TRUE(hPopup) << c.nType;
            char sz[64] = "";
            GetMenuStringA(hSecond, 1, sz, sizeof sz, MF_BYPOSITION);
            EXPECT_STREQ("&Portfolio Analysis", sz);
            std::vector<int> ids;
            for (int i = 0; i < GetMenuItemCount(hPopup); ++i) ids.push_back(static_cast<int>(GetMenuItemID(hPopup, i)));
            EXPECT_EQ(ids, (std::vector<int>{6909, 14201, 6910, 14202, 6911, 6912})) << c.nType;
            GetMenuStringA(hPopup, 14202, sz, sizeof sz, MF_BYCOMMAND);
            EXPECT_STREQ(c.pszFourth, sz) << c.nType;
        }
        DestroyMenu(hMenu);
    }
    g_Host.nInstallType = nType;
    HMENU hMenu = CreateMenu(), hSecond = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, 1, "&File");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSecond), "&New Window");
    AppendMenuA(hSecond, MF_STRING, 3540, "&Quotes");
    BuildPortfolioSubmenu(hMenu);
    EXPECT_EQ(1, GetMenuItemCount(hSecond));
    EXPECT_FALSE(GetSubMenu(hSecond, 0));
    DestroyMenu(hMenu);
}

// The sort by two columns: its direction by the flags (or by the first column's mark) and the
// running sort on unless sorted once.
TEST_F(PortfolioMenus, SortPageTableByItsFlags)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = Table(6527);
    ASSERT_TRUE(t);
    const int nFirst = WtFindColumn(t, 1116, 0), nSecond = WtFindColumn(t, 1102, 0);
    ASSERT_GE(nFirst, 0);
    ASSERT_GE(nSecond, 0);
    struct Case { int nFlags; bool bMarkedUp; bool bUp; bool bRunning; };
    const Case kCases[] = {
        {SORT_ASCENDING | SORT_ONCE, false, true, false},
        {SORT_ASCENDING, false, true, true},
        {0, true, true, true},                      // the column's own mark
        {SORT_NOT_BY_COLUMN, true, false, true},    // not by the mark
        {SORT_ONCE, false, false, false},
    };
    for (const Case& c : kCases) {
        int nFlags = WtGetColumnAttr(t, WT_COL_FLAGS, nFirst, nullptr);
        nFlags = c.bMarkedUp ? (nFlags | WT_CF_ASC) & ~WT_CF_DESC : nFlags & ~(WT_CF_ASC | WT_CF_DESC);
        WtSetColumnAttr(t, WT_COL_FLAGS, nFirst, nFlags);
        SortPageTable(m_hWnd, nFirst, nSecond, c.nFlags, 6527);
        nFlags = WtGetColumnAttr(t, WT_COL_FLAGS, nFirst, nullptr);
        EXPECT_EQ(c.bUp, (nFlags & WT_CF_ASC) != 0) << c.nFlags;
        EXPECT_EQ(!c.bUp, (nFlags & WT_CF_DESC) != 0) << c.nFlags;
        EXPECT_EQ(c.bRunning, (WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & WT_OPT_RUNSORT) != 0) << c.nFlags;
        int keys[2] = {-1, -1};
        EXPECT_EQ(2, WtReadSortKeys(t, 0, 2, keys));
        EXPECT_EQ(nFirst, keys[0]);
        EXPECT_EQ(nSecond, keys[1]);
    }
    // No such table: nothing.
    SortPageTable(m_hWnd, nFirst, nSecond, SORT_ASCENDING, 4242);
}

// The Pending Orders table's corner button: "canall.bmp" while cancel-all is available, the grey
// picture otherwise, in every open window that has the table.
TEST_F(PortfolioMenus, TheCancelAllCornerFollowsTheOption)
{
    WriteBitmapFile("canall.bmp", RGB(255, 0, 0), 59, 17);
    WriteBitmapFile("canallGray.bmp", RGB(128, 128, 128), 59, 16);
    ASSERT_TRUE(Open());
    tdWinTableRec* t = Table(5957);
    ASSERT_TRUE(t);
    UpdateCancelAllBitmaps(false);
    HBITMAP hGrey = t->labelHeaderBitmap;
    EXPECT_TRUE(hGrey);
    EXPECT_EQ(59, t->labelHeaderWidth);
    EXPECT_EQ(16, t->labelHeaderHeight);
    UpdateCancelAllBitmaps(true);
    EXPECT_TRUE(t->labelHeaderBitmap);
    EXPECT_NE(hGrey, t->labelHeaderBitmap);
    EXPECT_EQ(17, t->labelHeaderHeight);
    // One table alone.
    SetCancelAllBitmap(t, false);
    EXPECT_EQ(hGrey, t->labelHeaderBitmap);
    remove("canall.bmp");
    remove("canallGray.bmp");
}

// The option as the options file holds it: the window's own Pending Orders table gets its cancel
// buttons at opening, and their corner shows "Hide Cancel All Button" as it was saved.
TEST_F(PortfolioMenus, TheCancelAllCornerTakesTheSavedOptionAtOpening)
{
    WriteBitmapFile("canall.bmp", RGB(255, 0, 0), 59, 17);
    WriteBitmapFile("canallGray.bmp", RGB(128, 128, 128), 59, 16);
    for (bool bHide : {true, false}) {
        PortfolioWindowRec r;
        memset(&r, 0, sizeof r);
        r.bHideCancelAll = bHide ? 1 : 0;
        ASSERT_TRUE(WriteFillAlertFile(&r));
        ASSERT_TRUE(Open());
        tdWinTableRec* t = Table(5957);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->labelHeaderBitmap) << bHide;
        EXPECT_EQ(bHide ? 16 : 17, t->labelHeaderHeight) << bHide;
        Close();
    }
    remove("canall.bmp");
    remove("canallGray.bmp");
}

// Before a cancel-all: the Portfolio window warns of rows its current page does not show.
TEST_F(PortfolioMenus, HiddenRowsOfTheCurrentPageAskForTheWarning)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = Table(6527);
    ASSERT_TRUE(t);
    ChooseTab(TabOfPage(PORT_PAGE_ORDERS));
    std::vector<char> row(static_cast<size_t>(WtGet(t, WT_ROW_LENGTH, 0, nullptr)), 0);
    for (int i = 0; i < 2; ++i) WtDo(t, WT_ROW_ADD, -1, row.data());
    EXPECT_FALSE(TableHasHiddenRows(40)) << "every row shown";
    // One of the two rows shown, as the table's filter leaves it.
    t->displayed = 1;
    ASSERT_LT(WtGet(t, WT_ROW_DISPLAYED, 0, nullptr), WtGet(t, WT_ROW_COUNT, 0, nullptr));
    EXPECT_TRUE(TableHasHiddenRows(40));
    // Another page current: its own rows decide.
    ChooseTab(TabOfPage(PORT_PAGE_CLOSED));
    EXPECT_FALSE(TableHasHiddenRows(40));
    // No window of the type: no warning.
    EXPECT_FALSE(TableHasHiddenRows(30));
}
