// The Fundamental Quote window on the frame-like host of the page tests: opened as the frame
// opens it, its tabs from the master list the feed received, its status texts painted while
// there is none, its pages kept across master-list changes, its ".fnq" files in a throw-away
// installation, its symbol and the group hand-off, and the page messages reaching every page.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include <string>
#include <vector>

#include "ShowMenuProbe.h"
#include "QuoteRowsFixture.h"
#include "SisReplies.h"
#include "feed/Sis.h"
#include "frame/ViewRegistry.h"
#include "quotes/CountedText.h"
#include "quotes/FundQuoteView.h"
#include "quotes/FundQuoteWindow.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "../../resources/datafields_ids.h"

namespace {

using namespace sistest;

// Entries whose second number is 1 are sections and become tabs; those with 2 are fields and
// become cells. The third number ties a field to its section: PE and Beta carry 10, as Valuation
// does.
const std::vector<Field> kList = {
    {1, 1, 10, "Valuation", ""}, {101, 2, 10, "PE", "PERatio"}, {102, 2, 10, "Beta", "Beta"},
    {2, 1, 20, "Company", ""},   {201, 2, 20, "Staff", "Employees"},
    {3, 1, 30, "Dividends", ""}, {301, 2, 30, "Yield", "DivYield"},
};

// The feed's window messages (9570-9577) really sent, as the program's feed host sends them.
struct WindowFeedHost : RecordingHost {
    intptr_t SendWindowMessage(uintptr_t h, int m, int w, int l) override
    {
        // SendMessage returns after the window has handled the message, so a feed reply has
        // already reached the window when the feed call comes back.
        return (intptr_t)SendMessageA((HWND)h, (UINT)m, (WPARAM)w, (LPARAM)l);
    }
    // A zero handle and the handle of a destroyed window both count as gone.
    bool WindowExists(uintptr_t h) override { return h && IsWindow((HWND)h); }
};

// The empty string means that no group symbol is pending. The host callback reads this pointer at
// each call, so a test can change it while a window is open.
const char* g_pszPending = "";

bool Exists(const char* pszName) { return GetFileAttributesA(pszName) != INVALID_FILE_ATTRIBUTES; }

BOOL CALLBACK FindSetupDialog(HWND h, LPARAM l)
{
    // The dialog is recognised by being visible and having both the list of visible fields and an
    // OK button. Returning FALSE ends the enumeration at the first match.
    if (IsWindowVisible(h) && GetDlgItem(h, IDC_DF_VISIBLE) && GetDlgItem(h, IDOK)) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}

// The data field setup dialog up on this thread, or null.
HWND SetupDialog()
{
    HWND hFound = nullptr;
    // Looks at the top-level windows of this thread alone. If none fits, hFound keeps its null.
    EnumThreadWindows(GetCurrentThreadId(), FindSetupDialog, (LPARAM)&hFound);
    return hFound;
}

// Joins the feed of the SIS tests to a desktop with real windows, so that a reply given to the
// feed ends up as messages to an open quote window.
class FundQuoteTest : public FeedTest {
public:
    // The desktop outlasts the single test: Up and Down run for each one, and End once after the
    // last test of the suite.
    static void TearDownTestSuite() { QuoteRowsDesktop::End(); }
    void SetUp() override
    {
        FeedTest::SetUp();
        // Comes after the base class's SetUp, so that the window-sending host is the one in force.
        // TearDown puts host_ back before the base class cleans up.
        SetFeedHost(&windows_);
        desk_.Up();
        // Drops the list in memory and the list file, so a test starts without a master list
        // unless it calls ListArrives.
        FreeSisAll();
        remove(SisFileName);
        QBuf[Add("IBM")].cExchange = 1;
        QBuf[Add("MSFT")].cExchange = 1;
        // Registering the common control classes once per process is enough, so the static flag
        // skips it from the second test on.
        static bool bClasses = false;
        if (!bClasses) {
            INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
            InitCommonControlsEx(&icc);
            bClasses = true;
        }
        g_Host.pfnPendingGroupSymbol = [] { return g_pszPending; };
        g_pszPending = "";
    }
    void TearDown() override
    {
        // The windows are closed first, while the list and the desktop they draw on still exist.
        for (HWND h : opened_) desk_.Close(h);
        g_Host.pfnPendingGroupSymbol = nullptr;
        FreeSisAll();
        desk_.Down();
        SetFeedHost(&host_);
        FeedTest::TearDown();
    }
    void ListArrives(const std::vector<Field>& fields = kList)
    {
        // The request has to be started before the reply is given, because the reply answers it.
        StartSisMasterList(false);
        // A failed ASSERT in a helper leaves the helper and not the calling test; the failure is
        // still recorded.
        ASSERT_EQ(0, Reply(ListPart(fields)));
        kdtest::PumpPending();
    }
    HWND Open(const char* pszSymbol, int nFileWindow = 0)
    {
        // The file id reaches the opener through the pending settings. It is set back to 0 right
        // after, so the next window does not look for the same file.
        if (tdViewSettingsRec* s = PendingSettingsOf(VT_FQUOTE)) s->nFileWindow = nFileWindow;
        HWND h = OpenFNDQuote(g_hMDIClient, pszSymbol);
        if (tdViewSettingsRec* s = PendingSettingsOf(VT_FQUOTE)) s->nFileWindow = 0;
        if (h) opened_.push_back(h);
        kdtest::PumpPending();
        return h;
    }
    static std::vector<std::string> Tabs(HWND hWnd)
    {
        std::vector<std::string> v;
        HWND hTab = GetDlgItem(hWnd, IDC_FQ_TABS);
        for (int i = 0; i < TabCtrl_GetItemCount(hTab); i++) {
            // The control copies a tab's text into this buffer. It starts out empty, so a failed
            // read adds an empty name, not leftover bytes.
            char sz[130] = "";
            TCITEMA ti = {};
            ti.mask = TCIF_TEXT;
            ti.pszText = sz;
            ti.cchTextMax = sizeof sz;
            TabCtrl_GetItem(hTab, i, &ti);
            v.push_back(sz);
        }
        return v;
    }
    static std::string Caption(HWND h)
    {
        char sz[300] = "";
        GetWindowTextA(h, sz, sizeof sz);
        return sz;
    }
    // Whether the tab control shows the text at (10, 20): its pixels there equal the text drawn
    // the same way on the button face.
    static bool ShowsStatus(HWND hWnd, const char* pszText)
    {
        HWND hTab = GetDlgItem(hWnd, IDC_FQ_TABS);
        // The picture is taken first; the expected text is then drawn into a bitmap in memory and
        // the two are compared pixel by pixel.
        kdtest::Pixels p = kdtest::CaptureClient(hTab);
        HDC hdc = GetDC(hTab);
        SIZE sz;
        GetTextExtentPoint32A(hdc, pszText, (int)strlen(pszText), &sz);
        HDC mem = CreateCompatibleDC(hdc);
        HBITMAP bmp = CreateCompatibleBitmap(hdc, sz.cx, sz.cy);
        HGDIOBJ old = SelectObject(mem, bmp);
        SelectObject(mem, GetCurrentObject(hdc, OBJ_FONT));
        // Text is drawn with an opaque background by default, so TextOut also fills the area
        // behind the letters, and the whole rectangle can be compared.
        SetBkColor(mem, GetSysColor(COLOR_BTNFACE));
        SetTextColor(mem, GetTextColor(hdc));
        TextOutA(mem, 0, 0, pszText, (int)strlen(pszText));
        // Checks that the text fits into the captured picture before any pixel is read. If it does
        // not, the loops are skipped and the answer is false.
        bool bSame = p.width >= 10 + sz.cx && p.height >= 20 + sz.cy;
        for (int y = 0; y < sz.cy && bSame; y++)
            for (int x = 0; x < sz.cx && bSame; x++) bSame = GetPixel(mem, x, y) == p.At(10 + x, 20 + y);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(hTab, hdc);
        return bSame;
    }

    QuoteRowsDesktop desk_;
    WindowFeedHost windows_;
    std::vector<HWND> opened_;
};

TEST_F(FundQuoteTest, StatusTextsUntilTheListArrivesThenAPagePerSection)
{
    // Opened before any list has arrived, so the window has no pages and paints a status text in
    // place of the tabs.
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Fundamental Quote--IBM", Caption(h));
    EXPECT_TRUE(Tabs(h).empty());
    EXPECT_TRUE(ShowsStatus(h, "No SIS Master List available."));
    // The list arrives: the window rebuilds its pages (9570) and shows the first section.
    ListArrives();
    EXPECT_EQ((std::vector<std::string>{"All Data", "Valuation", "Company", "Dividends"}), Tabs(h));
    // "All Data" has index 0, so the selected tab is Valuation, the first section of the list.
    EXPECT_EQ(1, TabCtrl_GetCurSel(GetDlgItem(h, IDC_FQ_TABS)));
    EXPECT_FALSE(ShowsStatus(h, "No SIS Master List available."));
    kdtest::ShotIfAsked(h, "fundquote");

    // A list that came empty, and a service that refuses.
    HWND h2 = Open("MSFT");
    CFundQuoteView* v2 = FundQuoteViewOf(h2);
    ASSERT_NE(nullptr, v2);
    // With the old list gone, a new request is answered by a list without entries. The pages made
    // from the old list still stand, so they are deleted to let the status text show.
    FreeSisAll();
    StartSisMasterList(false);
    ASSERT_EQ(0, Reply(ListPart({})));
    v2->DeleteAllPages();
    EXPECT_TRUE(ShowsStatus(h2, "Data on request from server."));
    // Twenty zero bytes, of which two are then set. The length has to be given, because a plain
    // string literal would end at its first zero.
    std::string refused(20, '\0');
    refused[8] = 1;
    refused[10] = SIS_ST_UNAVAILABLE;
    Reply(refused);
    kdtest::PumpPending();
    EXPECT_TRUE(ShowsStatus(h2, "Not entitled to Fundamental Quote Feed."));
}

TEST_F(FundQuoteTest, PagesFollowTheListByNameAndKeepTheUsersOrder)
{
    ListArrives();
    HWND h = Open("IBM");
    CFundQuoteView* v = FundQuoteViewOf(h);
    ASSERT_NE(nullptr, v);
    // The user's order: Dividends before Valuation, Company not shown; the third tab selected.
    v->ClearTabs();
    // ClearTabs takes away the tabs but not the pages, so they can still be found by name and
    // shown again in another order.
    v->AddTab(v->FindPageByName("All Data"));
    v->AddTab(v->FindPageByName("Dividends"));
    v->AddTab(v->FindPageByName("Valuation"));
    v->SelectTab(2);
    SendMessageA(h, UM_SIS_CLOSED, 0, 0);  // the link closed: the tab order is remembered
    // The next list drops "Company" and renames "Dividends" to "Payouts".
    std::vector<Field> next = {{1, 1, 10, "Valuation", ""}, {101, 2, 10, "PE", "PERatio"},
                               {3, 1, 30, "Payouts", ""},   {301, 2, 30, "Yield", "DivYield"}};
    SaveSisMasterList();
    ReadSisFile();
    ListArrives(next);
    // Dividends has gone from the remembered order All Data, Dividends, Valuation, so Valuation
    // moves up and the unknown Payouts goes to the end.
    EXPECT_EQ((std::vector<std::string>{"All Data", "Valuation", "Payouts"}), Tabs(h))
        << "the user's order by name; the renamed section's new page at the end";
    EXPECT_EQ(nullptr, v->FindPageByName("Company"));
    EXPECT_EQ(nullptr, v->FindPageByName("Dividends"));
    // The index is kept, not the page: tab 2 was Valuation before the new list and is Payouts now.
    EXPECT_EQ(2, TabCtrl_GetCurSel(GetDlgItem(h, IDC_FQ_TABS))) << "the tab index selected before";
    // Not following new items: a new section gets a page but no tab.
    CheckDlgButton(h, IDC_FQ_FOLLOW, BST_UNCHECKED);
    // CheckDlgButton changes the box without notifying its parent, so the command that a click
    // would cause is sent by hand.
    SendMessageA(h, WM_COMMAND, IDC_FQ_FOLLOW, 0);
    EXPECT_EQ(0, v->GetFollowNewItems());
    SendMessageA(h, UM_SIS_CLOSED, 0, 0);
    SaveSisMasterList();
    ReadSisFile();
    next.push_back({4, 1, 40, "Earnings", ""});
    next.push_back({401, 2, 40, "EPS", "EPS"});
    ListArrives(next);
    EXPECT_EQ((std::vector<std::string>{"All Data", "Valuation", "Payouts"}), Tabs(h));
    EXPECT_NE(nullptr, v->FindPageByName("Earnings"));

    // The page messages of one page's setup reach every page.
    HWND hTab = GetDlgItem(h, IDC_FQ_TABS);
    // Sent to the tab control, the parent of the pages, and not to one page. The loop below checks
    // that the hidden pages took the values as well.
    SendMessageA(hTab, UM_PAGECOLUMNS, 0, 5);
    SendMessageA(hTab, UM_PAGECELLWIDTH, 0, 14);
    for (int i = 0; i < v->GetShownPageCount(); i++) {
        EXPECT_EQ(5, v->GetShownPage(i)->ColumnCount()) << i;
        EXPECT_EQ(14, v->GetShownPage(i)->CellWidthChars()) << i;
    }
}

TEST_F(FundQuoteTest, AWindowsOwnLayoutIsDeletedOnceReadTheDefaultOneIsKept)
{
    ListArrives();
    HWND h = Open("IBM");
    CFundQuoteView* v = FundQuoteViewOf(h);
    ASSERT_NE(nullptr, v);
    v->ClearTabs();
    v->AddTab(v->FindPageByName("Company"));
    v->AddTab(v->FindPageByName("Valuation"));
    // Page 1 is Valuation, the second tab just added. Its column count must come back from the
    // file.
    v->GetShownPage(1)->SetColumnCount(4);
    v->SelectTab(1);
    ASSERT_TRUE(SaveFNDQuote(0x1234ABCD, v, "IBM", nullptr));
    ASSERT_TRUE(Exists("1234ABCD.fnq"));
    {
        std::string bytes = kdtest::ReadWholeFile("1234ABCD.fnq");
        // The symbol takes 7 bytes, 4 for its length and 3 for "IBM". After it come spans of 60
        // and 792 bytes and then numbers of 4 bytes each.
        ASSERT_GE(bytes.size(), 7u + 60 + 792 + 12);
        EXPECT_EQ(std::string("\3\0\0\0IBM", 7), bytes.substr(0, 7)) << "the symbol as a counted text";
        int32_t nShown;
        // The count stands at offset 867, which is not a multiple of 4, so it is copied out and
        // not read through an int pointer.
        memcpy(&nShown, bytes.data() + 7 + 60 + 792 + 8, 4);
        EXPECT_EQ(2, nShown);
    }
    HWND h2 = Open("MSFT", 0x1234ABCD);
    ASSERT_NE(nullptr, h2);
    EXPECT_FALSE(Exists("1234ABCD.fnq")) << "a window's own file is deleted after reading";
    EXPECT_EQ((std::vector<std::string>{"Company", "Valuation"}), Tabs(h2));
    EXPECT_EQ(4, FundQuoteViewOf(h2)->GetShownPage(1)->ColumnCount());
    EXPECT_EQ(1, TabCtrl_GetCurSel(GetDlgItem(h2, IDC_FQ_TABS))) << "the tab selected when it was saved";
    EXPECT_EQ("Fundamental Quote--MSFT", Caption(h2)) << "the opener's symbol, not the file's";

    // "fndquote.fnq" is written by a setup change and read by every new window, never deleted.
    kdtest::ModalScript script;
    // The script has to be set up before the command is sent, because that call does not return
    // until the dialog has closed. The step returns false as long as the dialog is not there.
    script.Add([] {
        HWND hDlg = SetupDialog();
        if (!hDlg) return false;
        EXPECT_EQ(2, (int)SendMessageA(GetDlgItem(hDlg, IDC_DF_VISIBLE), LB_GETCOUNT, 0, 0)) << "the shown tabs";
        // Posted and not sent, so the step can return before the dialog acts on OK and closes.
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, IDOK));
        return true;
    });
    SendMessageA(h, WM_COMMAND, 8782, 0);
    EXPECT_FALSE(script.GaveUp());
    ASSERT_TRUE(Exists("fndquote.fnq")) << "written after the tab setup";
    // No file id is given, so the layout comes from the default file: two tabs in place of the
    // four that the list would give.
    HWND h3 = Open("IBM");
    EXPECT_EQ((std::vector<std::string>{"Company", "Valuation"}), Tabs(h3));
    EXPECT_TRUE(Exists("fndquote.fnq"));

    // An unreadable own file is deleted and the window builds its default pages.
    ASSERT_TRUE(kdtest::WriteWholeFile("00000042.fnq", std::string("\3\0\0\0IBM\1\2", 9)));
    // Without this the default file could supply its two tabs, and the check for the four default
    // ones would say nothing about the broken file.
    remove("fndquote.fnq");
    HWND h4 = Open("IBM", 0x42);
    EXPECT_FALSE(Exists("00000042.fnq"));
    EXPECT_EQ(4u, Tabs(h4).size());
}

TEST_F(FundQuoteTest, APendingGroupSymbolWinsOverTheOneTyped)
{
    ListArrives();
    HWND h = Open("IBM");
    ASSERT_NE(nullptr, h);
    {
        ViewRecords r(h);
        ASSERT_NE(nullptr, r.settings());
        // The pending symbol counts for a window that belongs to a link group, so the window is
        // put into group A first.
        r.settings()->nLinkGroup = 'A';
    }
    g_pszPending = "MSFT";
    HWND hEdit = GetDlgItem(h, IDC_FQ_SYMBOL);
    SetWindowTextA(hEdit, "AAPL");
    SendMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    kdtest::PumpPending();
    char sz[32] = "";
    GetWindowTextA(hEdit, sz, sizeof sz);
    EXPECT_STREQ("MSFT", sz);
    EXPECT_EQ("MSFT", FundQuoteViewOf(h)->Symbol());
    EXPECT_EQ(0u, Caption(h).find("Fundamental Quote--")) << Caption(h);
    // Unlinked, the typed symbol is taken.
    {
        ViewRecords r(h);
        // The pending symbol is still MSFT, so leaving the group is the one thing that lets the
        // typed IBM through.
        r.settings()->nLinkGroup = 0;
    }
    SetWindowTextA(hEdit, "IBM");
    SendMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ("IBM", FundQuoteViewOf(h)->Symbol());
}

TEST_F(FundQuoteTest, ReadingLayoutFilesOfEveryShape)
{
    ListArrives();
    HWND h = Open("IBM");
    CFundQuoteView* v = FundQuoteViewOf(h);
    ASSERT_NE(nullptr, v);
    ASSERT_TRUE(SaveFNDQuote(7, v, "IBM", nullptr));
    std::string whole = kdtest::ReadWholeFile("00000007.fnq");
    // A tab control of its own for the views that read the files, so they do not disturb the tabs
    // of the open window. It has no WS_VISIBLE and stays hidden.
    HWND hSpare = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // Every cut of the file is either read or refused; a refused own file is deleted.
    for (size_t n = 0; n < whole.size(); n += 97) {
        // Written anew in each pass, because the refused file has been deleted. The lengths run 0,
        // 97, 194 and so on and stay below the full size, so the complete file is not among them.
        ASSERT_TRUE(kdtest::WriteWholeFile("00000007.fnq", whole.substr(0, n)));
        CFundQuoteView probe(h, hSpare, nullptr);
        tdViewParamsRec buf;
        memset(&buf, 0, sizeof buf);
        int r = LoadFNDQuote(7, &probe, &buf);
        EXPECT_EQ(0, r) << n;
        EXPECT_FALSE(Exists("00000007.fnq")) << n;
    }
    // A view with no tabs saves -1 as its selected tab, and loading it selects nothing.
    v->ClearTabs();
    ASSERT_TRUE(SaveFNDQuote(7, v, "IBM", nullptr));
    std::string none = kdtest::ReadWholeFile("00000007.fnq");
    int32_t nTab = 0;
    // The selected tab is the number just before the count of shown tabs, 4 bytes after the two
    // fixed spans, at offset 863.
    memcpy(&nTab, none.data() + 7 + 60 + 792 + 4, 4);
    EXPECT_EQ(-1, nTab);
    {
        CFundQuoteView probe(h, hSpare, nullptr);
        EXPECT_EQ(1, LoadFNDQuote(7, &probe, nullptr));
        EXPECT_EQ(0, probe.GetShownPageCount());
        EXPECT_EQ(-1, TabCtrl_GetCurSel(hSpare));
        // All Data and the three sections still have their pages although none is shown as a tab.
        EXPECT_EQ(4, probe.GetPageCount());
    }
    // The views that used this control have gone out of scope by now, so none is left holding a
    // destroyed window.
    DestroyWindow(hSpare);
    EXPECT_EQ(0, LoadFNDQuote(7, v, nullptr)) << "neither file";
}

std::string g_colorItems, g_colorCaption;

TEST_F(FundQuoteTest, AWheelNotchEachWayScrollsTheSameLines)
{
    std::vector<Field> many = {{1, 1, 10, "Many", ""}};
    // Forty fields in one section, F0 to F39, give the page more rows than it can show at once.
    for (int i = 0; i < 40; i++) many.push_back({100 + i, 2, 10, "F" + std::to_string(i), "Field" + std::to_string(i)});
    ListArrives(many);
    HWND h = Open("IBM");
    CFundQuoteView* v = FundQuoteViewOf(h);
    ASSERT_NE(nullptr, v);
    v->SelectTab(1);
    CSisFieldGrid* p = v->GetCurrentPage();
    ASSERT_NE(nullptr, p);
    ASSERT_EQ("Many", p->Name());
    // With one column the 40 fields make 40 rows, which the check below counts.
    SendMessageA(GetDlgItem(h, IDC_FQ_TABS), UM_PAGECOLUMNS, 0, 1);
    HWND hTab = GetDlgItem(h, IDC_FQ_TABS);
    RedrawWindow(hTab, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kdtest::PumpPending();  // the page's UM_PAGEPAINTED sets the scroll bars
    ASSERT_EQ(40, p->RowCount());
    ASSERT_EQ(0, p->ScrollPosition(1));
    SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    int nDown = p->ScrollPosition(1);
    EXPECT_GT(nDown, 0) << "a notch down scrolls";
    SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    // The second notch starts where the first ended. With 3 lines a notch the four positions would
    // be 3, 6, 3 and 0.
    EXPECT_EQ(2 * nDown, p->ScrollPosition(1)) << "each notch the same lines";
    SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(nDown, p->ScrollPosition(1));
    SendMessageA(h, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(0, p->ScrollPosition(1)) << "and back to the top";
}

TEST_F(FundQuoteTest, SchemesColourSetupDropsAndTheTooltip)
{
    ListArrives();
    HWND h = Open("IBM");
    CFundQuoteView* v = FundQuoteViewOf(h);
    ASSERT_NE(nullptr, v);
    {
        ViewRecords r(h);
        ASSERT_NE(nullptr, r.params());
        EXPECT_STREQ("Tahoma", r.params()->szFace);
        EXPECT_EQ(14, r.params()->nFontHeight);
        EXPECT_EQ(RGB(255, 255, 255), r.params()->aText[12]);
        EXPECT_EQ(RGB(64, 64, 64), r.params()->aBack[12]);
        EXPECT_EQ(RGB(128, 128, 128), r.params()->aText[13]);
        // The scheme command copies this slot into slot 12, the colour in use, so an unusual red
        // put here can be followed through to the pages.
        r.params()->aText[3] = RGB(200, 0, 0);  // the extended scheme's cells
    }
    CSisFieldGrid* p = v->GetCurrentPage();
    ASSERT_NE(nullptr, p);
    SendMessageA(h, WM_COMMAND, 5906, 0);
    {
        ViewRecords r(h);
        EXPECT_EQ(1, r.params()->aOptA[0]) << "the scheme word";
        EXPECT_EQ(RGB(200, 0, 0), r.params()->aText[12]);
    }
    EXPECT_EQ(RGB(200, 0, 0), v->ColourBlock()->aText[12]) << "the view took the block";
    EXPECT_EQ(RGB(200, 0, 0), p->SetCellBackground(RGB(200, 0, 0))) << "and gave it to its pages";

    // The colour setup: its item file and title; OK recolours.
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        g_colorItems = r->szItemFile;
        g_colorCaption = r->szCaption;
        r->pParams->aText[14] = RGB(0, 0, 200);
        return 1;
    });
    SendMessageA(h, WM_COMMAND, 102, 0);
    SetColorSetupStandIn(nullptr);
    EXPECT_EQ("FNDQuote.tab", g_colorItems);
    EXPECT_EQ("Fundamental Quote: Setup Colors", g_colorCaption);
    EXPECT_EQ(RGB(0, 0, 200), v->ColourBlock()->aText[14]);
    // The setter returns the colour it replaces, which serves here to read what the page held. It
    // leaves the page with 0.
    EXPECT_EQ(RGB(0, 0, 200), p->SetSelectedCaptionColour(0));

    // A dropped symbol becomes the window's.
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol("MSFT");
    SendMessageA(h, UM_DROPSYMBOL, 0, 0);
    EXPECT_EQ("MSFT", v->Symbol());
    char sz[32] = "";
    GetDlgItemTextA(h, IDC_FQ_SYMBOL, sz, sizeof sz);
    EXPECT_STREQ("MSFT", sz);
    g_DragDropMgr.ClearItems();

    // The tooltip's text: the description of the field under the point (window coordinates).
    HWND hTab = GetDlgItem(h, IDC_FQ_TABS);
    RedrawWindow(hTab, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RedrawWindow(hTab, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const RECT* rc = p->CellAt(0)->Rect();
    // A cell's rectangle is of use once the page has been painted. While it is empty, the point
    // below would not lie in the cell.
    ASSERT_FALSE(IsRectEmpty(rc));
    POINT pt = {rc->left + 3, rc->top + 3};
    // The rectangle is relative to the tab control, but the tooltip is asked in the coordinates of
    // the quote window, so the point is converted.
    MapWindowPoints(hTab, h, &pt, 1);
    EXPECT_EQ("PERatio described", v->GetToolTipText(pt));
}

} // namespace

// "Show/Hide Menu" reaches the frame as the command it takes (WM_COMMAND 6861).
TEST_F(FundQuoteTest, ShowHideMenuGoesToTheFrameAsItsCommand)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(kdtest::ShowHideMenuReachesTheFrame(h));
}
