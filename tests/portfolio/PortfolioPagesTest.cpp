// The Portfolio window's pages in a real window (view 11500) in a throw-away installation: the
// tabs and captions by installation type and Pending Orders style, the look-ups by caption, the
// fall-back of a page without settings, and the options read at the window's start and written
// when it goes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PortfolioFixture.h"
#include "WinTbl.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio_ids.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Page index and caption of each tab, in strip order. Comparing two of these also compares the
// order of the tabs.
typedef std::vector<std::pair<int, std::string>> Tabs;

// Asks the tab control itself and not the page table, so it shows what the user would see. Each
// item carries its page index in lParam, which is how a tab leads to its page wherever it stands
// in the strip.
Tabs ReadTabs(HWND hWnd)
{
    Tabs v;
    HWND hTabs = GetDlgItem(hWnd, IDC_PORT_TAB_CONTROL);
    int n = static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[128] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = sz;
        item.cchTextMax = sizeof sz;
        SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        v.push_back({static_cast<int>(item.lParam), sz});
    }
    return v;
}

// Tests here run under their own suite name on the shared window fixture.
typedef PortfolioWindowTest PortfolioPagesTest;

} // namespace

// Style 0 takes page 10 out of each layout and changes nothing else. Type 1 shows fewer pages
// under other captions: " Orders " names page 10 there, but page 2 everywhere else. Types 3, 99
// and 125 share one order of tabs, and 137 puts pages 4 and 6 in front of it. Type 2 adds page 11
// at the end.
TEST_F(PortfolioPagesTest, TabsAndCaptionsFollowTheInstallationType)
{
    struct Case {
        int nType;
        int nStyle;
        Tabs want;
    };
    const std::string OP = " Open Positions ", CP = " Closed Positions ", OR = " Orders ", OD = " Order Details ",
                      BP = " Buying Power ", PL = " Profit/Loss ", AS = " Account Statistics ", OS = " Order Summary ",
                      PO = " Pending Orders ", TE = " Trade Export ", AP = " Avg. Price ";
    const Case kCases[] = {
        {0, 1, {{0, OP}, {1, CP}, {2, OR}, {3, OD}, {4, BP}, {5, PL}, {6, AS}, {7, OS}, {10, PO}}},
        {0, 0, {{0, OP}, {1, CP}, {2, OR}, {3, OD}, {4, BP}, {5, PL}, {6, AS}, {7, OS}}},
        {1, 1, {{0, OP}, {2, " Trades "}, {3, " Activity "}, {7, " Aggregate "}, {10, " Orders "}}},
        {1, 0, {{0, OP}, {2, " Trades "}, {3, " Activity "}, {7, " Aggregate "}}},
        {2, 1, {{0, OP}, {1, CP}, {2, OR}, {3, OD}, {4, BP}, {5, PL}, {6, AS}, {7, OS}, {10, PO}, {11, TE}}},
        {3, 1, {{0, OP}, {1, CP}, {5, PL}, {7, AP}, {10, PO}, {2, OR}, {3, OD}}},
        {3, 0, {{0, OP}, {1, CP}, {5, PL}, {7, AP}, {2, OR}, {3, OD}}},
        {99, 1, {{0, OP}, {1, CP}, {5, PL}, {7, AP}, {10, PO}, {2, OR}, {3, OD}}},
        {125, 0, {{0, OP}, {1, CP}, {5, PL}, {7, AP}, {2, OR}, {3, OD}}},
        {137, 1, {{4, BP}, {6, AS}, {0, OP}, {1, CP}, {5, PL}, {7, AP}, {10, PO}, {2, OR}, {3, OD}}},
        {96, 0, {{0, OP}, {1, CP}, {2, OR}, {3, OD}, {4, BP}, {5, PL}, {6, AS}, {7, OS}}},
        {128, 1, {{0, OP}, {1, CP}, {2, OR}, {3, OD}, {4, BP}, {5, PL}, {6, AS}, {7, OS}, {10, PO}}},
    };
    for (const Case& c : kCases) {
        // Type and style must be set before the window opens, because the tabs are laid out at
        // that moment.
        g_Host.nInstallType = c.nType;
        g_nPortfolioWindowStyle = c.nStyle;
        ASSERT_TRUE(Open()) << c.nType;
        EXPECT_EQ(ReadTabs(m_hWnd), c.want) << "type " << c.nType << " style " << c.nStyle;
        // Without closing, the next Open would only activate the existing window with the tabs of
        // the previous case.
        Close();
    }
}

TEST_F(PortfolioPagesTest, TheFinalCaptionsFindTheirPages)
{
    // This type renames its tabs, so a look-up by the captions of the other types would lead to
    // the wrong page.
    g_Host.nInstallType = 1;
    g_nPortfolioWindowStyle = 1;
    ASSERT_TRUE(Open());
    HWND hTabs = GetDlgItem(m_hWnd, IDC_PORT_TAB_CONTROL);
    // Tab 1 holds page 2, as page 1 is not shown in this type. The answer must therefore come from
    // the item's page index and not from its position in the strip.
    SendMessageA(hTabs, TCM_SETCURSEL, 1, 0);
    EXPECT_EQ(GetCurrentPortfolioPage(m_hWnd), 2) << "\" Trades \" is the Orders page";
    ASSERT_TRUE(FindPortPageByCaption(" Orders "));
    EXPECT_EQ(FindPortPageByCaption(" Orders ")->index, 10);
    // The table window carries the renamed caption as well, so both look-ups agree on it.
    EXPECT_EQ(Text(GetDlgItem(m_hWnd, IDC_PORT_ORDERS_TABLE)), " Trades ");
    // Control 6510 is no page command; 6508 and 6509 still name their pages.
    EXPECT_EQ(FindPortPageByCommand(6510), nullptr);
    ASSERT_TRUE(FindPortPageByCommand(6508));
    // Page 9 has no tab in this layout, yet its command still finds it.
    EXPECT_EQ(FindPortPageByCommand(6509)->index, 9);
    EXPECT_EQ(FindPortPageByTable(IDC_PORT_PENDING_TABLE)->index, 10);
}

// The pages marked for light colours: colour index 0 black on white, the highlighted row black on
// blue, whatever colours the page had.
TEST_F(PortfolioPagesTest, ForcedHighlightColoursAreBlackOnWhiteAndOnBlue)
{
    g_Host.nInstallType = 1;
    ASSERT_TRUE(Open());
    for (int nId : {IDC_PORT_ORDERS_TABLE, IDC_PORT_DETAILS_TABLE, IDC_PORT_PENDING_TABLE}) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, nId));
        ASSERT_TRUE(t) << nId;
        // Odd colours go in first, so the black, white and blue found later cannot be values the
        // tables had from the start.
        WtSetColorIndexColors(t, 0, RGB(9, 9, 9), RGB(1, 2, 3));
        WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(7, 7, 7), static_cast<int>(RGB(4, 5, 6)));
    }
    ForceHighlightColors(m_hWnd);
    for (int nId : {IDC_PORT_ORDERS_TABLE, IDC_PORT_DETAILS_TABLE, IDC_PORT_PENDING_TABLE}) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, nId));
        // The last argument picks the half: 0 is the text colour, 1 the background.
        EXPECT_EQ((int)RGB(0, 0, 0), WtGetColorIndexColor(t, 0, 0)) << nId;
        EXPECT_EQ((int)RGB(255, 255, 255), WtGetColorIndexColor(t, 0, 1)) << nId;
        COLORREF pair[2] = {};
        WtGetColorPair(t, WT_COLOR_HIGHLIGHT, pair);
        EXPECT_EQ(RGB(0, 0, 0), pair[0]) << nId;
        // A COLORREF keeps blue in its high byte, so 0xFF0000 is RGB(0, 0, 255).
        EXPECT_EQ(0xFF0000u, pair[1]) << nId << ": blue";
    }
}

TEST_F(PortfolioPagesTest, APageWithoutSettingsShowsLabelsAndHighlightAndItsMenuFlags)
{
    // Set before the window opens, since the feature decides what the page menus offer.
    g_uLoginFeatureMask = 0x20000;   // trade export: the Order Summary menu exports
    ASSERT_TRUE(Open());
    for (int nId : {IDC_PORT_ORDERS_TABLE, IDC_PORT_DETAILS_TABLE, IDC_PORT_PENDING_TABLE}) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, nId));
        ASSERT_TRUE(t) << nId;
        // Only these three bits are required (0x1000, 0x100 and 0x4); the table may have other
        // options set as well.
        EXPECT_EQ(WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & 0x1104, 0x1104) << nId;
        EXPECT_GT(WtGet(t, WT_COL_COUNT, 0, nullptr), 0) << nId << ": its columns kept";
    }
    // The four pages share the bits of 5 and differ in what they add: Orders 0x408, Pending Orders
    // 0x500, Order Summary 0x200 and Order Details nothing.
    EXPECT_EQ(PortfolioPageMenuFlags(PORT_PAGE_ORDERS), 0x40Du);
    EXPECT_EQ(PortfolioPageMenuFlags(PORT_PAGE_PENDING), 0x505u);
    EXPECT_EQ(PortfolioPageMenuFlags(PORT_PAGE_SUMMARY), 0x205u);
    EXPECT_EQ(PortfolioPageMenuFlags(PORT_PAGE_DETAILS), 5u);
    // The page tables' settings are written when the window goes, and read the next time.
    Close();
    // The directory starts without these files, so finding them now shows that closing the window
    // wrote them.
    EXPECT_TRUE(m_pDir->Exists("EQ_Orders.def"));
    EXPECT_TRUE(m_pDir->Exists("EQPage1.def"));
    EXPECT_TRUE(m_pDir->Exists(kFillAlertFile));
    ASSERT_TRUE(Open());
    // The second window takes its columns from the files just written; a table saved without any
    // would come back empty.
    EXPECT_GT(WtGet(WtFromWindow(GetDlgItem(m_hWnd, IDC_PORT_ORDERS_TABLE)), WT_COL_COUNT, 0, nullptr), 0);
}

// Each page's table carries its own popup menu, built from the page's menu flags.
TEST_F(PortfolioPagesTest, EachPageTableHasThePopupMenuOfItsFlags)
{
    // Item 9017 is in all four menus. 7778 belongs to open positions alone and 9008 to pending
    // orders alone, while 9006 is shared by the two order pages. The lists of absent items catch a
    // menu built from another page's flags.
    ASSERT_TRUE(Open());
    struct Case {
        int nPage;
        std::vector<int> has, hasNot;
    } kCases[] = {
        {PORT_PAGE_OPEN, {7778, 9017, 6524}, {9006, 9008, 9016}},        // "Exercise Option"
        {PORT_PAGE_ORDERS, {9006, 6918, 9017}, {7778, 9008}},            // cancel/replace, "Cancel This Order"
        {PORT_PAGE_PENDING, {9008, 9021, 9006, 9017}, {7778, 6918}},     // "Cancel Pending Order"
        {PORT_PAGE_DETAILS, {9017, 6524}, {9006, 9008, 7778}},
    };
    for (const Case& c : kCases) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, PortPageTable[c.nPage].tableId));
        ASSERT_TRUE(t) << c.nPage;
        char sz[96];
        // The call returns the item's id when the menu has it and a negative number when it does
        // not, so one function serves both lists.
        for (int n : c.has) EXPECT_EQ(WtGetMenuItemText(t, 0, n, sz, sizeof sz), n) << "page " << c.nPage << " item " << n;
        for (int n : c.hasNot) EXPECT_LT(WtGetMenuItemText(t, 0, n, sz, sizeof sz), 0) << "page " << c.nPage << " item " << n;
    }
    char sz[96] = "";
    WtGetMenuItemText(WtFromWindow(GetDlgItem(m_hWnd, PortPageTable[PORT_PAGE_OPEN].tableId)), 0, 7778, sz, sizeof sz);
    EXPECT_STREQ(sz, "Exercise Option");
}

TEST_F(PortfolioPagesTest, TheWindowOpensOnTheDefaultTabOfItsOptions)
{
    g_nPortfolioWindowStyle = 1;
    PortfolioWindowRec r;
    memset(&r, 0, sizeof r);
    r.nDefaultTab = 7;
    r.bCancelAllWarning = 1;
    // The file has to exist before Open, because the window reads its options only while it
    // starts.
    ASSERT_TRUE(WriteFillAlertFile(&r));
    ASSERT_TRUE(Open());
    EXPECT_EQ(GetCurrentPortfolioPage(m_hWnd), 7);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(m_hWnd, IDC_PORT_SUMMARY_TABLE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_hWnd, IDC_PORT_ORDERS_TABLE)));
    EXPECT_TRUE(PortfolioWarningBox()) << "the cancels read the window's Warning Box";
    // A second open activates the one window.
    EXPECT_EQ(OpenPortfolioAnalysis(nullptr), m_hWnd);
    EXPECT_EQ(FindPortfolioWindow(), m_hWnd) << "its order tables are the cancels' page";
    // Switching tabs shows the chosen page.
    HWND hTabs = GetDlgItem(m_hWnd, IDC_PORT_TAB_CONTROL);
    SendMessageA(hTabs, TCM_SETCURSEL, 2, 0);
    NMHDR nm = {hTabs, IDC_PORT_TAB_CONTROL, static_cast<UINT>(TCN_SELCHANGE)};
    // TCM_SETCURSEL moves the selection but sends no TCN_SELCHANGE, so the test sends the
    // notification a user's click would cause. The window switches its tables in answer to it.
    SendMessageA(m_hWnd, WM_NOTIFY, IDC_PORT_TAB_CONTROL, reinterpret_cast<LPARAM>(&nm));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(m_hWnd, IDC_PORT_ORDERS_TABLE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_hWnd, IDC_PORT_SUMMARY_TABLE)));
    ShotIfAsked(m_hWnd, "portfolio_window");
    Close();
    EXPECT_EQ(FindPortfolioWindow(), nullptr);
    // Closing writes the options back: '1' at position 4 for the warning, "07" at 24 and 25 for
    // the tab, '2' at 31 for the mode. The tab is still 7 although another page was showing, so
    // switching pages does not change the default.
    EXPECT_EQ(m_pDir->Read(kFillAlertFile).substr(0, 51), "000010000000000000000000070000020000000000000000000");
}

namespace {

// A store order with its complex-order texts and family links.
int StoreOrder(const char* pszOrderNo, const char* pszComplex, const char* pszParent, int nLink1, int nLink2)
{
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    snprintf(o.szOrderNo, sizeof o.szOrderNo, "%s", pszOrderNo);
    int nId = g_Kdf.GetOrderRec(0, &o);
    if (nId <= 0) return nId;
    o.nOrderId = nId;
    o.nShares = 100;
    // The record holds pointers to its texts, so the strings go into the store first and AddString
    // fills in the pointers.
    g_Kdf.AddString(IDF_P_COMPLEX_ORDERNO, pszComplex, &o.pszComplexOrderNo);
    g_Kdf.AddString(IDF_P_PARENT_ORDERNO, pszParent, &o.pszParentOrderNo);
    o.nFamilyLink1 = nLink1;
    o.nFamilyLink2 = nLink2;
    return g_Kdf.WriteOrderRec(nId, &o) < 0 ? -1 : nId;
}

// Family links are order ids, which exist only once the orders are stored, so they are completed
// in a second pass. The record is read first to keep its other fields. The ASSERT macros need a
// void function, and a failure ends this function but not the calling test.
void Relink(int nId, int nLink1, int nLink2)
{
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    ASSERT_GT(g_Kdf.GetOrderRec(nId, &o), 0);
    o.nFamilyLink1 = nLink1;
    o.nFamilyLink2 = nLink2;
    ASSERT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
}

// Returns the order ids in row order and skips rows that cannot be read. The buffer is a
// PENDINGREC1, so this is for the pending table only.
std::vector<int> RowIds(HWND hTable)
{
    std::vector<int> v;
    tdWinTableRec* t = WtFromWindow(hTable);
    int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        // The record type must match the table's rows, since the read fills this buffer.
        PENDINGREC1 r;
        if (WtDo(t, WT_ROW_READAT, i, &r) >= 0) v.push_back(r.Common.iOrderId);
    }
    return v;
}

} // namespace

TEST_F(PortfolioPagesTest, SingleLineSpreadsToggledShowEachLegOnce)
{
    ASSERT_TRUE(Open());
    // Order numbers as the server gives them: a date prefix and a number.
    int nParent = StoreOrder("202612190000101", "CX1", "202612190000101", 0, 0);
    int nLeg1 = StoreOrder("202612190000102", "CX1", "202612190000101", nParent, 0);
    int nLeg2 = StoreOrder("202612190000103", "CX1", "202612190000101", nParent, 0);
    int nPlain = StoreOrder("202612190000104", "", "", 0, 0);
    ASSERT_GT(nParent, 0);
    ASSERT_GT(nLeg2, 0);
    // Now that all ids are known, the parent gets both legs and the first leg gets its sibling.
    // The second leg keeps only the link to its parent.
    Relink(nParent, nLeg1, nLeg2);
    Relink(nLeg1, nParent, nLeg2);
    HWND hPending = GetDlgItem(m_hWnd, IDC_PORT_PENDING_TABLE);
    tdWinTableRec* t = WtFromWindow(hPending);
    // Rows already in the table would upset the exact list of ids compared below.
    WtClearRows(t, 0);
    // The rows go in out of order, with one leg before the parent and the other last, so the
    // expected order can only come from the refresh.
    for (int nId : {nLeg2, nParent, nPlain, nLeg1}) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        ASSERT_GT(g_Kdf.GetOrderRec(nId, &o), 0);
        o.nOrderId = nId;
        PENDINGREC1 r;
        BuildPendingRec(&o, &r);
        WtDo(t, WT_ROW_ADD, -1, &r);
    }
    // On: the legs' own rows go and come back under their parent, once each.
    g_PortfolioOptions.bSingleLineSpreads = true;
    RefreshOrderRowsInWindow(m_hWnd, IDC_PORT_PENDING_TABLE);
    std::vector<int> want = {nParent, nLeg1, nLeg2, nPlain};
    std::vector<int> ids = RowIds(hPending);
    EXPECT_EQ(ids, want) << "the legs in order under their parent";
    // Beyond this point only the set of rows counts. Sorting keeps duplicates, so a leg shown
    // twice still makes the lists differ, and the sorted list serves the later comparisons too.
    std::sort(ids.begin(), ids.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(ids, want);
    // Off and on again: never a second row of a leg.
    g_PortfolioOptions.bSingleLineSpreads = false;
    // With the option off, the legs must be there as rows of their own, so the same four ids are
    // expected.
    RefreshOrderRowsInWindow(m_hWnd, IDC_PORT_PENDING_TABLE);
    ids = RowIds(hPending);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, want);
    g_PortfolioOptions.bSingleLineSpreads = true;
    // The second switch goes through the refresh of all windows, which must give the same rows as
    // the one for a single table.
    RefreshOrderRowsInAllWindows();
    ids = RowIds(hPending);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, want);
    // The option is global to the process and is put back for the tests that follow.
    g_PortfolioOptions.bSingleLineSpreads = false;
}

// A page's colours give its table the highlighted row's pair from the block (Orders: entry 7).
TEST_F(PortfolioPagesTest, APagesColoursGiveItsTableTheHighlightPair)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, IDC_PORT_ORDERS_TABLE));
    ASSERT_TRUE(t);
    tdViewParamsRec p = {};
    // Word 8 supplies the text colour and word 48 the background. The two colours differ in every
    // component, so a swapped pair would be noticed.
    ColorWord(&p, 8) = RGB(10, 20, 30);
    ColorWord(&p, 48) = RGB(40, 50, 60);
    ResetOrdersColors(m_hWnd, &p);
    COLORREF pair[2] = {};
    WtGetColorPair(t, WT_COLOR_HIGHLIGHT, pair);
    EXPECT_EQ(RGB(10, 20, 30), pair[0]);
    EXPECT_EQ(RGB(40, 50, 60), pair[1]);
}
