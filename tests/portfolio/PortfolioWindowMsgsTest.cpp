// The Portfolio window's page colours and fonts (5044 set-up, 5007 apply, 5062 reset, 5240),
// its saved state (5096), its background around the page tables, and its print commands: Print
// Bitmap through the frame's print dialog, the dialog's answer 5856, all page tables after one
// print dialog; the page windows' "&Print" submenu.
#include "PortfolioWindowFixture.h"

#include <commdlg.h>
#include <string.h>

#include <string>
#include <vector>

#include "frame/Frame.h"
#include "frame/SizeBar.h"
#include "frame/ViewRegistry.h"
#include "links/AccountDb.h"
#include "links/OrderHost.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PositionRows.h"
#include "frame/ViewParams.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioWindowMsgs.h"
#include "toolkit/ColorSetup.h"

using namespace kdtest;

typedef PortfolioWndTest PortfolioWindowBehaviour;

namespace {

// What the colour dialogs were asked, and what the trader does in them.
struct ColorDesk {
    std::vector<std::string> captions, files;
    int nAnswer = 1;
    COLORREF crBack2 = RGB(1, 2, 3);
} s_colors;

int AnswerColors(int, HWND, tdColorSetupRec* p)
{
    s_colors.captions.push_back(p->szCaption);
    s_colors.files.push_back(p->szItemFile);
    if (s_colors.nAnswer == 1) p->pParams->aBack[2] = s_colors.crBack2;
    return s_colors.nAnswer;
}

// The Portfolio window with the page kinds' colour blocks handed to the pages as at start-up.
class PortfolioPageColorsTest : public PortfolioWndTest {
protected:
    void SetUp() override
    {
        PortfolioWndTest::SetUp();
        AllocViewParamBlocks();
        BuildViewParamBlocks(false);
        InstallPageColorBlocks();
        s_colors = ColorDesk();
        SetColorSetupStandIn(AnswerColors);
    }
    void TearDown() override
    {
        SetColorSetupStandIn(nullptr);
        PortfolioWndTest::TearDown();
        for (int n : {41, 43, 44, 45, 46, 47}) SetPageColorBlocks(n, nullptr, nullptr);
        for (PortPageDesc* d = PortPageTable; d->index >= 0; ++d) d->colors = d->defaultColors = nullptr;
        FreeViewParamBlocks();
    }
    tdWinTableRec* Table(int nId) { return WtFromWindow(GetDlgItem(m_hWnd, nId)); }
    COLORREF Back(int nTableId, int nEntry) { return static_cast<COLORREF>(WtGetColorIndexColor(Table(nTableId), nEntry, 1)); }
};

TEST_F(PortfolioPageColorsTest, APagesColourSetUpChangesThatPageOnly)
{
    ASSERT_TRUE(Open());
    PageBlock own(m_hWnd);
    ASSERT_TRUE(own.colors());
    const tdViewParamsRec pendingBefore = *PendingParams;
    // The Orders page's set-up by its table: the dialog names the page and its colour file.
    SendMessageA(m_hWnd, UM_PORT_COLOR_SETUP, 6527, 0);
    ASSERT_EQ(1u, s_colors.captions.size());
    EXPECT_EQ("Portfolio Window -  Orders : Setup Colors", s_colors.captions[0]);
    EXPECT_EQ("eq4color.tab", s_colors.files[0]);
    EXPECT_EQ(RGB(1, 2, 3), OrdersParams->aBack[2]) << "the page's block took the dialog's colours";
    EXPECT_EQ(RGB(1, 2, 3), Back(6527, 2)) << "and its table shows them";
    EXPECT_EQ(0, memcmp(&pendingBefore, PendingParams, sizeof pendingBefore)) << "another page is untouched";
    EXPECT_EQ(PortfolioWindowColors()->nFontHeight, own.colors()->nFontHeight) << "the window's own block is its own";
    EXPECT_NE(RGB(1, 2, 3), own.colors()->aBack[2]);
    // Cancel changes nothing.
    s_colors.nAnswer = 0;
    s_colors.crBack2 = RGB(9, 9, 9);
    SendMessageA(m_hWnd, UM_PORT_COLOR_SETUP, 5957, 0);
    ASSERT_EQ(2u, s_colors.captions.size());
    EXPECT_EQ("Portfolio Window -  Pending Orders : Setup Colors", s_colors.captions[1]);
    EXPECT_EQ("eq1color.tab", s_colors.files[1]);
    EXPECT_EQ(0, memcmp(&pendingBefore, PendingParams, sizeof pendingBefore));
    // "Colors and Fonts" (5550) sets up the selected page; a page without a table has none.
    s_colors.nAnswer = 1;
    ChooseTab(TabOfPage(PORT_PAGE_CLOSED));
    SendMessageA(m_hWnd, WM_COMMAND, 5550, 0);
    ASSERT_EQ(3u, s_colors.captions.size());
    EXPECT_EQ("Portfolio Window -  Closed Positions : Setup Colors", s_colors.captions[2]);
    SendMessageA(m_hWnd, UM_PORT_COLOR_SETUP, 4711, 0);
    EXPECT_EQ(3u, s_colors.captions.size());
}

// The position windows' own "Colors..." (5044): the page's dialog; the shared pages' colours go
// to the page, an Order Details window's stay its own.
TEST_F(PortfolioPageColorsTest, APositionWindowsColourSetUpNamesItsPage)
{
    ASSERT_TRUE(Open());
    InstallPortfolioOpeners();
    HWND hClosed = CallViewOpener(VT_CLOSEDPOS, nullptr, 0, nullptr);
    HWND h1 = CallViewOpener(VT_ORDERDETAILS, nullptr, 0, nullptr);
    HWND h2 = CallViewOpener(VT_ORDERDETAILS, nullptr, 0, nullptr);
    ASSERT_TRUE(hClosed && h1 && h2);
    SendMessageA(hClosed, 5044, 6525, 0);
    ASSERT_EQ(1u, s_colors.captions.size());
    EXPECT_EQ("Closed Positions: Setup Colors", s_colors.captions[0]);
    EXPECT_EQ("eq3color.tab", s_colors.files[0]);
    EXPECT_EQ(RGB(1, 2, 3), PageColorArray(VT_CLOSEDPOS)->aBack[2]) << "the page's colours";
    {
        PageBlock b(hClosed);
        ASSERT_TRUE(b.colors());
        EXPECT_EQ(RGB(1, 2, 3), b.colors()->aBack[2]);
    }
    const tdViewParamsRec detailsBefore = *PageColorArray(VT_ORDERDETAILS);
    s_colors.crBack2 = RGB(4, 5, 6);
    SendMessageA(h1, 5044, 6526, 0);
    ASSERT_EQ(2u, s_colors.captions.size());
    EXPECT_EQ("Order Details: Setup Colors", s_colors.captions[1]);
    EXPECT_EQ("eq5color.tab", s_colors.files[1]);
    {
        PageBlock b1(h1);
        ASSERT_TRUE(b1.colors());
        EXPECT_EQ(RGB(4, 5, 6), b1.colors()->aBack[2]) << "the window's own colours";
    }
    {
        PageBlock b2(h2);
        ASSERT_TRUE(b2.colors());
        EXPECT_NE(RGB(4, 5, 6), b2.colors()->aBack[2]) << "the other Order Details window keeps its own";
    }
    EXPECT_EQ(0, memcmp(&detailsBefore, PageColorArray(VT_ORDERDETAILS), sizeof detailsBefore));
    for (HWND h : {hClosed, h1, h2}) DestroyWindow(h);
}

TEST_F(PortfolioPageColorsTest, ResetDefaultsBringsEveryPageBackToItsBuiltInColours)
{
    ASSERT_TRUE(Open());
    SendMessageA(m_hWnd, UM_PORT_COLOR_SETUP, 6527, 0);
    ASSERT_EQ(RGB(1, 2, 3), Back(6527, 2));
    PortfolioWindowColors()->nFontHeight = -20;
    // "Reset Defaults" (5013) sends 5062.
    SendMessageA(m_hWnd, WM_COMMAND, 5013, 0);
    EXPECT_EQ(0, memcmp(OrdersParams, OrdersParamsCopy, sizeof *OrdersParams));
    EXPECT_EQ(OrdersParamsCopy->aBack[2], Back(6527, 2));
    EXPECT_EQ(-10, PortfolioWindowColors()->nFontHeight) << "the window-wide block is back at its default";
    PageBlock own(m_hWnd);
    ASSERT_TRUE(own.colors());
    EXPECT_EQ(-10, own.colors()->nFontHeight);
}

// 5240: the top window of the z-order list takes the window-wide block; this window's pages keep
// their colours.
TEST_F(PortfolioPageColorsTest, TheTopWindowTakesTheWindowWideBlock)
{
    ASSERT_TRUE(Open());
    PortfolioWindowColors()->nFontHeight = -14;
    static HWND s_hTop = nullptr;
    s_hTop = m_hWnd;
    g_Host.pfnTopWindow = [] { return s_hTop; };
    SendMessageA(m_hWnd, UM_PORT_TOP_COLORS, 0, 0);
    g_Host.pfnTopWindow = nullptr;
    PageBlock own(m_hWnd);
    ASSERT_TRUE(own.colors());
    EXPECT_EQ(-14, own.colors()->nFontHeight);
    EXPECT_EQ(-14, OrdersParams->nFontHeight) << "the pages take the window's font";
    PortfolioWindowColors()->nFontHeight = -10;
}

// 5096: the saved pages are written (Open Positions under the window's name, the others under
// their layout names) and the next window's settings record is this one's.
TEST_F(PortfolioPageColorsTest, SavingTheStateWritesTheSavedPages)
{
    ASSERT_TRUE(Open());
    {
        PageBlock b(m_hWnd);
        ASSERT_TRUE(b.params());
        lstrcpynA(b.params()->szName, "MYPORT", sizeof b.params()->szName);
        b.params()->nWidth = 700;
    }
    lstrcpynA(PortfolioDefaultSettings()->szName, "DEFAULTNAME", sizeof PortfolioDefaultSettings()->szName);
    SendMessageA(m_hWnd, UM_PORT_SAVESTATE, 0, 0);
    EXPECT_TRUE(m_pDir->Exists("MYPORT.eqa")) << "Open Positions by the window's name";
    EXPECT_TRUE(m_pDir->Exists(".eq441.eq441")) << "Orders by its layout name";
    EXPECT_TRUE(m_pDir->Exists("EQ1Def.eq1")) << "Pending Orders by its layout name";
    EXPECT_EQ(700, PortfolioDefaultSettings()->nWidth);
    EXPECT_STREQ("DEFAULTNAME", PortfolioDefaultSettings()->szName) << "the default keeps its name";
}

// The background is erased around the visible page tables and the tab control only.
TEST_F(PortfolioPageColorsTest, TheBackgroundIsErasedAroundTheVisibleTables)
{
    ASSERT_TRUE(Open());
    ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    HWND hPending = GetDlgItem(m_hWnd, 5957);
    ASSERT_TRUE(hPending);
    RECT rcPending;
    GetWindowRect(hPending, &rcPending);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcPending), 2);
    HWND hTabs = GetDlgItem(m_hWnd, IDC_PORT_TABS);
    RECT rcTabs;
    GetWindowRect(hTabs, &rcTabs);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcTabs), 2);
    ShowWindow(hPending, SW_HIDE); // its area is now the window's own background
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    HDC hScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hScreen);
    HBITMAP hbm = CreateCompatibleBitmap(hScreen, rc.right, rc.bottom);
    ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    const COLORREF kMark = RGB(250, 10, 200);
    HBRUSH hMark = CreateSolidBrush(kMark);
    FillRect(hdc, &rc, hMark);
    DeleteObject(hMark);
    EXPECT_EQ(1, SendMessageA(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0));
    const int xMid = (rcPending.left + rcPending.right) / 2;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(hdc, xMid, (rcPending.top + rcPending.bottom) / 2))
        << "a hidden table's area is erased";
    EXPECT_EQ(kMark, GetPixel(hdc, (rcTabs.left + rcTabs.right) / 2, (rcTabs.top + rcTabs.bottom) / 2))
        << "the tab control is left out";
    const int nShown = GetCurrentPortfolioPage(m_hWnd);
    ASSERT_GE(nShown, 0);
    HWND hShown = GetDlgItem(m_hWnd, PortPageTable[nShown].tableId);
    ASSERT_TRUE(hShown && IsWindowVisible(hShown));
    RECT rcShown;
    GetWindowRect(hShown, &rcShown);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcShown), 2);
    EXPECT_EQ(kMark, GetPixel(hdc, (rcShown.left + rcShown.right) / 2, (rcShown.top + rcShown.bottom) / 2))
        << "the shown page table is left out";
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

// ---- printing ----

struct PrintSeen {
    std::vector<HWND> dialogs;
    std::vector<std::pair<int, int>> views;
    std::vector<std::string> docs;
    int nPrintDialogs = 0;
    bool bCancel = false;
} s_print;

int WINAPI FakeStartDoc(HDC, const DOCINFOA* p)
{
    s_print.docs.push_back(p && p->lpszDocName ? p->lpszDocName : "");
    return 1;
}
int WINAPI FakePageCall(HDC) { return 1; }
BOOL WINAPI FakeTablePrintDlg(void*) { return FALSE; }
BOOL WINAPI FakePrintDlg(void* pv)
{
    PRINTDLGA* p = static_cast<PRINTDLGA*>(pv);
    ++s_print.nPrintDialogs;
    EXPECT_TRUE(p->Flags & PD_RETURNDC);
    EXPECT_TRUE(p->Flags & PD_HIDEPRINTTOFILE);
    EXPECT_TRUE(p->Flags & PD_NOPAGENUMS);
    EXPECT_TRUE(p->Flags & PD_NOSELECTION);
    EXPECT_EQ(1, p->nCopies);
    EXPECT_EQ(1, p->nFromPage);
    EXPECT_EQ(10, p->nToPage);
    if (s_print.bCancel) return FALSE;
    p->hDC = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    return TRUE;
}

class PortfolioPrintTest : public PortfolioWndTest {
protected:
    void SetUp() override
    {
        PortfolioWndTest::SetUp();
        s_print = PrintSeen();
        g_Host.pfnPrintDialog = [](HWND h) {
            s_print.dialogs.push_back(h);
            return 1;
        };
        g_Host.pfnPrintViewCommand = [](HWND, int nChoice, int nScale) {
            s_print.views.push_back({nChoice, nScale});
            return 0;
        };
        static const WtPrintCalls kFake = {FakeStartDoc, FakePageCall, FakePageCall, FakePageCall, FakeTablePrintDlg};
        WtSetPrintCalls(&kFake);
        SetPageTablesPrintDialog(FakePrintDlg);
    }
    void TearDown() override
    {
        SetPageTablesPrintDialog(nullptr);
        WtSetPrintCalls(nullptr);
        g_Host.pfnPrintDialog = nullptr;
        g_Host.pfnPrintViewCommand = nullptr;
        PortfolioWndTest::TearDown();
    }
};

TEST_F(PortfolioPrintTest, PrintBitmapOpensTheSharedDialogWhoseAnswerPrintsTheWindow)
{
    ASSERT_TRUE(Open());
    SendMessageA(m_hWnd, WM_COMMAND, 5303, 0);
    ASSERT_EQ(1u, s_print.dialogs.size());
    EXPECT_EQ(m_hWnd, s_print.dialogs[0]);
    SendMessageA(m_hWnd, 5856, 5310, MAKEWORD(3, 4));
    ASSERT_EQ(1u, s_print.views.size());
    EXPECT_EQ(5310, s_print.views[0].first);
    EXPECT_EQ(0x0403, s_print.views[0].second);
    // A page table's own Print Bitmap goes to the same dialog.
    EXPECT_TRUE(PrintTableContents(m_hWnd, 6527, 5303));
    EXPECT_EQ(2u, s_print.dialogs.size());
}

TEST_F(PortfolioPrintTest, AllPageTablesPrintAfterOneDialog)
{
    ASSERT_TRUE(Open());
    int nTables = 0;
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (d->tableId && WtFromWindow(GetDlgItem(m_hWnd, d->tableId))) ++nTables;
    ASSERT_GT(nTables, 1);
    EXPECT_EQ(nTables, PrintAllPageTables(m_hWnd));
    EXPECT_EQ(1, s_print.nPrintDialogs);
    ASSERT_EQ(static_cast<size_t>(nTables), s_print.docs.size());
    for (const std::string& d : s_print.docs) EXPECT_EQ("Data Table Contents", d);
    // Cancelled, nothing prints.
    s_print.bCancel = true;
    EXPECT_EQ(0, PrintAllPageTables(m_hWnd));
    EXPECT_EQ(2, s_print.nPrintDialogs);
    EXPECT_EQ(static_cast<size_t>(nTables), s_print.docs.size());
    EXPECT_EQ(0, PrintAllPageTables(nullptr));
}

// "&Print" of the first menu becomes the three print commands, once; other menus are left.
TEST(PagePrintMenu, ThePrintItemBecomesAPopupOfTheThreePrintCommands)
{
    HWND h = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(h);
    HMENU hBar = CreateMenu(), hFile = CreatePopupMenu();
    AppendMenuA(hFile, MF_STRING, 5013, "Reset &Defaults");
    AppendMenuA(hFile, MF_STRING, 5574, "&Print Tables");
    AppendMenuA(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    SetMenu(h, hBar);
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass);
        AddPrintSubmenu(h);
        ASSERT_EQ(2, GetMenuItemCount(hFile));
        HMENU hPrint = GetSubMenu(hFile, 1);
        ASSERT_TRUE(hPrint);
        char sz[64] = "";
        GetMenuStringA(hFile, 1, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ("&Print", sz);
        ASSERT_EQ(3, GetMenuItemCount(hPrint));
        const struct { UINT id; const char* text; } kItems[] = {
            {5303, "&Print Bitmap"}, {9017, "&Print Tables"}, {5469, "&Save Bitmap File"}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(kItems[i].id, GetMenuItemID(hPrint, i)) << i;
            GetMenuStringA(hPrint, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
            EXPECT_STREQ(kItems[i].text, sz) << i;
        }
    }
    // A menu without a print item is left as it is.
    HMENU hBar2 = CreateMenu(), hView = CreatePopupMenu();
    AppendMenuA(hView, MF_STRING, 5013, "Reset &Defaults");
    AppendMenuA(hBar2, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "&View");
    SetMenu(h, hBar2);
    AddPrintSubmenu(h);
    EXPECT_EQ(1, GetMenuItemCount(hView));
    EXPECT_FALSE(GetSubMenu(hView, 0));
    DestroyMenu(hBar);
    DestroyWindow(h);
}

} // namespace

namespace {

// The login account's tag records, as message 810 leaves them in the account base.
void PutCode(int nCategory, int nValue, const char* pszName)
{
    tdDbCodeRec c;
    memset(&c, 0, sizeof c);
    c.bCodeType = static_cast<uint8_t>(nCategory);
    c.wCodeNumber = static_cast<uint16_t>(nValue);
    snprintf(c.szName, sizeof c.szName, "%s", pszName);
    ASSERT_NE(nullptr, PutAccountCodeRec("ACC1", &c));
}

std::string Cham(const ORDERSREC1& r, int n) { return r.apszCham[n - 1] ? r.apszCham[n - 1] : "(none)"; }

} // namespace

// The tag records arriving from the order server name the Orders table's tag columns, and every
// row shows its codes' value texts in them: categories by their labels, the value by its code.
TEST_F(PortfolioWindowBehaviour, TheTagRecordsNameTheColumnsAndTheRowsShowTheirValues)
{
    RegisterDbAccount("USER1", "ACC1", "DOM1", "", -1);
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 6527));
    ASSERT_TRUE(t);
    struct Row {
        const char* pszWhat;
        unsigned char abCodes[24];
        const char* apszWant[3];
    };
    const Row kRows[] = {
        {"two categories after leading zeros", {0, 0, 2, 5, 0, 3, 1, 0}, {"NY", "JS", "(none)"}},
        {"a category without a label, a value without a text", {9, 1, 0, 2, 6, 0, 3, 1, 0}, {"(none)", "JS", "(none)"}},
        {"no codes", {}, {"(none)", "(none)", "(none)"}},
    };
    for (const Row& r : kRows) {
        ORDERSREC1 row = {};
        memcpy(row.szChamValues, r.abCodes, sizeof row.szChamValues);
        ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &row), 0);
    }
    PutCode(2, 0, "DESK");
    PutCode(2, 5, "NY");
    PutCode(3, 0, "TRADER");
    PutCode(3, 1, "JS");
    PutCode(4, 0, "UNUSED");
    PutCode(9, 1, "NOLABEL");
    InstallPortfolioOrderHandlers();
    OrderEventHandler pfn = GetOrderEventHandler(OE_BATCH_ACCOUNTS);
    ASSERT_TRUE(pfn) << "the server-message hook";
    pfn("ACC1", nullptr, 0);
    EXPECT_EQ(1, OrderTagColumnOf("DESK"));
    EXPECT_EQ(2, OrderTagColumnOf("TRADER"));
    tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFindColumn(t, 5101, 0));
    ASSERT_TRUE(c);
    EXPECT_STREQ("DESK", c->header);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kRows[i].pszWhat);
        ORDERSREC1 row = {};
        ASSERT_GE(WtDo(t, WT_ROW_READ, i, &row), 0);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(kRows[i].apszWant[n - 1], Cham(row, n)) << n;
    }
    for (int nEvent : {OE_PORTFOLIO_TRADE, OE_PORTFOLIO_RELOAD_EXEC, OE_PORTFOLIO_LOGIN_TRADE, OE_PORTFOLIO_POSITION,
                       OE_BATCH_ACCOUNTS})
        SetOrderEventHandler(nEvent, nullptr);
}

namespace {
struct SortChoice {
    std::string column;
    bool bAscending = true;
} s_sort;
} // namespace

// 5050 and 5052 sort the Open Positions table by the control bar's column and order, then by the
// symbol (the account type after the symbol); a column headed "Quantity" counts as "Shares".
TEST_F(PortfolioWindowBehaviour, TheControlBarsSortChoiceSortsTheOpenPositions)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 8816));
    ASSERT_TRUE(t);
    struct Pos {
        const char* pszSymbol;
        int nShares;
        const char* pszType;
    };
    for (const Pos& p : {Pos{"MSFT", 300, "Marg"}, Pos{"IBM", 100, "Marg"}, Pos{"AAPL", 300, "Cash"},
                         Pos{"IBM", 200, "Cash"}}) {
        OPENREC r = {};
        snprintf(r.Symbol, sizeof r.Symbol, "%s", p.pszSymbol);
        snprintf(r.AccType, sizeof r.AccType, "%s", p.pszType);
        r.Position = p.nShares;
        int nRow = WtDo(t, WT_ROW_ADD, -1, &r);
        ASSERT_GE(nRow, 0);
        WtSet(t, WT_ROW_STATE, nRow, 0, 0); // as the position rows are
    }
    // Installations that call the Shares column "Quantity": the bar's "Shares" still finds it.
    tdWtColumnRec* pShares = WtGetColumnRec(t, 0, WtFindColumn(t, 1099, 0));
    ASSERT_TRUE(pShares);
    WtSet(t, WT_COL_HEADER, WtFindColumn(t, 1099, 0), reinterpret_cast<INT_PTR>("Quantity"), 0);
    g_Host.pfnToolBarSortChoice = [](char* psz, int cch, bool* pb) {
        snprintf(psz, static_cast<size_t>(cch), "%s", s_sort.column.c_str());
        *pb = s_sort.bAscending;
        return true;
    };
    auto order = [&] {
        std::string s;
        for (int i = 0, n = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr); i < n; ++i) {
            OPENREC r = {};
            WtDo(t, WT_ROW_READAT, i, &r);
            s += std::string(r.Symbol) + ":" + std::to_string(r.Position) + ":" + r.AccType + " ";
        }
        return s;
    };
    struct Case {
        const char* pszColumn;
        bool bAscending;
        UINT uMsg;
        const char* pszWant;
    };
    const Case kCases[] = {
        {"Shares", false, 5050, "MSFT:300:Marg AAPL:300:Cash IBM:200:Cash IBM:100:Marg "},
        {"Shares", true, 5052, "IBM:100:Marg IBM:200:Cash AAPL:300:Cash MSFT:300:Marg "},
        {"Symbol", true, 5050, "AAPL:300:Cash IBM:200:Cash IBM:100:Marg MSFT:300:Marg "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszColumn);
        s_sort = {c.pszColumn, c.bAscending};
        SendMessageA(m_hWnd, c.uMsg, 0, 0);
        EXPECT_EQ(c.pszWant, order());
    }
    // A column the table does not have leaves the order.
    const std::string before = order();
    s_sort = {"No Such Column", true};
    SendMessageA(m_hWnd, 5050, 0, 0);
    EXPECT_EQ(before, order());
    g_Host.pfnToolBarSortChoice = nullptr;
}

// The splitter bar between the tabbed pages and the Pending Orders pane: the page above ends at
// it, the pane starts under it, a drag moves both and a resize keeps the pane's height; hidden
// while Pending Orders is a tab; kept 135 pixels from the top and 150 from the bottom.
TEST_F(PortfolioWindowBehaviour, TheSplitterBarDividesThePagesFromThePendingOrders)
{
    ASSERT_TRUE(RegisterSizeBarClass(GetModuleHandleA(nullptr)));
    g_Host.pfnAttachSizeBar = AttachSizeBarLimits; // as the frame installs it
    ASSERT_TRUE(Open());
    SetWindowPos(m_hWnd, nullptr, 0, 0, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    HWND hBar = GetDlgItem(m_hWnd, IDC_PORT_SIZEBAR);
    ASSERT_TRUE(hBar);
    auto rectOf = [&](HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    HWND hPending = GetDlgItem(m_hWnd, 5957);
    auto shownPage = [&] { return GetDlgItem(m_hWnd, PortPageTable[GetCurrentPortfolioPage(m_hWnd)].tableId); };
    auto check = [&](const char* pszWhen) {
        SCOPED_TRACE(pszWhen);
        EXPECT_TRUE(IsWindowVisible(hBar));
        EXPECT_EQ(rectOf(hBar).bottom, rectOf(hPending).top) << "the pane starts under the bar";
        EXPECT_EQ(rectOf(hBar).top, rectOf(shownPage()).bottom) << "the page ends at the bar";
    };
    check("opened");
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    // The bar's drag: it moves itself, then tells the window as WM_SIZE with its id.
    SetWindowPos(hBar, nullptr, 0, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(m_hWnd, WM_SIZE, IDC_PORT_SIZEBAR, MAKELPARAM(rc.right, rc.bottom));
    EXPECT_EQ(200, rectOf(hBar).top);
    check("dragged");
    const int cyPane = rc.bottom - rectOf(hPending).top;
    SetWindowPos(m_hWnd, nullptr, 0, 0, 720, 560, SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(m_hWnd, &rc);
    EXPECT_EQ(cyPane, rc.bottom - rectOf(hPending).top) << "a resize keeps the pane's height";
    check("resized");
    RECT rcLimits = SizeBarDragLimits(hBar);
    POINT ptTop = {0, 0};
    ClientToScreen(m_hWnd, &ptTop);
    EXPECT_EQ(ptTop.y + 135 + 1, rcLimits.top);
    EXPECT_EQ(ptTop.y + rc.bottom - 150 - 2, rcLimits.bottom);
    // The minimum height: 341, unless the bar sits low in the window, then the bar's top + 181.
    auto minHeight = [&] {
        MINMAXINFO mmi = {};
        SendMessageA(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        return static_cast<int>(mmi.ptMinTrackSize.y);
    };
    EXPECT_EQ(341, minHeight());
    RECT rcWnd;
    GetWindowRect(m_hWnd, &rcWnd);
    POINT ptLow = {0, rcWnd.bottom - 100};
    ScreenToClient(m_hWnd, &ptLow);
    SetWindowPos(hBar, nullptr, 0, ptLow.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(ptLow.y + 181, minHeight());
    SetWindowPos(hBar, nullptr, 0, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Pending Orders as a tab: no bar; back again, the bar.
    SendMessageA(m_hWnd, WM_COMMAND, 6929, 0);
    EXPECT_FALSE(IsWindowVisible(hBar));
    SendMessageA(m_hWnd, WM_COMMAND, 6929, 0);
    check("style toggled twice");
    g_Host.pfnAttachSizeBar = nullptr;
}

namespace {

struct ActivationSeen {
    HWND hWnd;
    UINT uMsg;
    LPARAM lParam;
    bool bInitialised;
};
std::vector<ActivationSeen> s_activations;

} // namespace

// In a frame's MDI client the window is made the active child while it is being made, before its
// activation handling runs; once made, it takes that activation, so that its menus become the
// frame's (the frame's menu then offers the Portfolio Analysis submenu).
TEST_F(PortfolioWndTest, InAFramesClientTheNewWindowTakesItsActivationOnceMade)
{
    HWND hFrame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(hFrame);
    CLIENTCREATESTRUCT ccs = {nullptr, 50000};
    HWND hClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600,
                                   hFrame, nullptr, GetModuleHandleA(nullptr), &ccs);
    ASSERT_TRUE(hClient);
    const bool bFree = g_Host.bFreeWindows;
    auto* pfnSaved = g_Host.pfnOnViewActivate;
    g_Host.bFreeWindows = false;
    s_activations.clear();
    g_Host.pfnOnViewActivate = [](HWND h, UINT uMsg, WPARAM, LPARAM lParam) {
        if (uMsg == WM_MDIACTIVATE) s_activations.push_back({h, uMsg, lParam, PortfolioRecordOf(h) != nullptr});
        return 0;
    };
    m_hWnd = OpenPortfolioAnalysis(hClient);
    ASSERT_NE(nullptr, m_hWnd);
    EXPECT_EQ(m_hWnd, reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0)));
    bool bActivated = false;
    for (const ActivationSeen& a : s_activations)
        if (a.hWnd == m_hWnd && a.lParam == reinterpret_cast<LPARAM>(m_hWnd) && a.bInitialised) bActivated = true;
    EXPECT_TRUE(bActivated) << s_activations.size() << " activations seen";
    Close();
    g_Host.pfnOnViewActivate = pfnSaved;
    g_Host.bFreeWindows = bFree;
    DestroyWindow(hFrame);
}
