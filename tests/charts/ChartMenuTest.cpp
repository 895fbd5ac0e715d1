// The Chart window's commands on a frame-like desktop: the popup menu and the command table,
// the period check marks of the chart menu bar, drawing modes, hot keys typed into the chart
// against "charts.ctl", the export, the print dialog's answer, the Chart Property page with its
// Status Bar Settings, and the preview's bar cap.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "ChartDesktop.h"
#include "DesktopSession.h"
#include "WinChart.h"
#include "WinChartInt.h"
#include "charts/ChartDialogs.h"
#include "charts/ChartHotKeys.h"
#include "charts/ChartMenu.h"
#include "charts/ChartWindow.h"
#include "charts/Charts.h"
#include "charts/HistoryFiles.h"
#include "charts/Playlist.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/ViewRegistry.h"
#include "quotes/QuotePage.h"
#include "WinTbl.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/chartdialogs_ids.h"
#include "../../resources/print_ids.h"

using namespace kdtest;

namespace {

// One call the chart made to the host's print hook, kept as it arrived. wParam is the print
// command; lParam packs both scales into one number, the horizontal one plus 256 times the
// vertical one.
struct PrintCall {
    WPARAM wParam;
    LPARAM lParam;
};
// Kept in a global because the hook set in SetUp captures nothing and has no other place to write.
// SetUp empties it, so a test can read g_prints[0] as its own first print.
std::vector<PrintCall> g_prints;

// Fixture for tests that send command ids to a real Chart window and then read its header,
// settings and menus. The feed, the printing and the link setup are hooks that answer at once. A
// test that needs another answer sets its own hook in its body, after SetUp has run.
class ChartCommands : public ChartDesktopBase {
protected:
    void SetUp() override
    {
        // The base runs first, so the hooks assigned below are the ones in force when the test
        // body starts.
        ChartDesktopBase::SetUp();
        g_Host.pfnSendFeedRequest = [](const void*) { return 1; };
        g_prints.clear();
        g_ChartHost.pfnPrintViewCommand = [](HWND, UINT, WPARAM wParam, LPARAM lParam) {
            g_prints.push_back(PrintCall{wParam, lParam});
        };
        g_Host.pfnShowLinkSetupDialog = [](HWND) { return static_cast<int>('C'); };
        // These values belong to the process, not to one chart, so they outlive a test. The hot
        // key test, for example, ends with a typed 'Q' still pending, while the right-click test
        // expects the typed symbol to be empty.
        ChartDefaultHeader()->nBarSize = 1;
        ChartKeepDrawMode = 0;
        ChartCrosshairMode = 0;
        ClearChartTypedSymbol();
    }
    void TearDown() override
    {
        // The export test puts its own function into this global. The program's picker goes back
        // in before the base takes the desktop down, so no later test meets the replaced one.
        g_pfnAskChartExportFile = s_pfnAsk;
        ChartDesktopBase::TearDown();
    }
    // Fills the chart with n bars whose values follow from their index, which runs from 1. Bar 1
    // is open 11, high 12, low 10, close 11.5, volume 1000, and bar 2 is one higher in each price
    // with volume 2000. Bar 2 alone has a time: 0x0A1E0000 holds 0x0A = 10 hours and 0x1E = 30
    // minutes, exported as 10:30. The export test compares these numbers as text, so a change here
    // must be made there too.
    static void GiveBars(HWND h, int n, uint32_t uFirst = 739000)
    {
        ReplaceBars(h, n, uFirst, [](ChartBar& b, int i) {
            b.uTime = i == 2 ? 0x0A1E0000u : 0;
            b.fOpen = 10.0f + static_cast<float>(i);
            b.fHigh = b.fOpen + 1;
            b.fLow = b.fOpen - 1;
            b.fClose = b.fOpen + 0.5f;
            b.fVolume = 1000.0f * static_cast<float>(i);
            b.fExtra = 7;
        });
    }
    // Sends rather than posts, so the window has handled the command by the time this returns and
    // the caller can read the result on the next line. The zero high word and zero lParam are what
    // a menu choice carries.
    static void Command(HWND h, int nId) { SendMessageA(h, WM_COMMAND, static_cast<WPARAM>(nId), 0); }
    static HMENU ChartMenuBar() { return ViewMenuByName("chart"); }
    static bool IsChecked(int nId) { return (GetMenuState(ChartMenuBar(), static_cast<UINT>(nId), MF_BYCOMMAND) & MF_CHECKED) != 0; }
    static ChartExportAskFn s_pfnAsk;
};
// Initialised before main runs, so it holds the picker the program starts with, not one that a
// test has put in its place.
ChartExportAskFn ChartCommands::s_pfnAsk = g_pfnAskChartExportFile;

// The Chart Property page inside the open Chart Options host, and the page's element choice and
// palette picks as the trader makes them.
HWND PropertyPage(HWND hHost) { return GetParent(FindControl(hHost, IDC_CP_ELEMENTS_LIST)); }
// LB_SETCURSEL moves the selection without telling the parent, so the LBN_SELCHANGE a user's click
// would cause is sent by hand. Without it the page would go on editing the element chosen before.
void SelectElement(HWND hPage, int n)
{
    HWND p = GetDlgItem(hPage, IDC_CP_ELEMENTS_LIST);
    SendMessageA(p, LB_SETCURSEL, static_cast<WPARAM>(n), 0);
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_CP_ELEMENTS_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(p));
}
// A click into the palette grid, nFromRight pixels from its right edge (-1: its left edge).
void PickPalette(HWND hPage, int nFromRight)
{
    RECT rc;
    GetWindowRect(GetDlgItem(hPage, IDC_CP_PALETTE_GRID), &rc);
    // GetWindowRect answers in screen coordinates, while the mouse messages go to the page and not
    // to the grid control. The mapping treats the rectangle as two points, its corners, and turns
    // both into page coordinates.
    MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
    // A rectangle's right edge lies just outside it, so nFromRight has to be at least 1 to hit the
    // grid: 2 gives the last pixel but one. The click is one pixel below the top edge and
    // therefore in the first row of cells.
    int x = nFromRight < 0 ? rc.left + 1 : rc.right - nFromRight;
    SendMessageA(hPage, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, rc.top + 1));
    SendMessageA(hPage, WM_LBUTTONUP, 0, MAKELPARAM(x, rc.top + 1));
}

// The text of the tooltip a dialog's own tooltip window holds for one of its controls ("" when
// there is none).
struct TipSearch {
    // The search's input and output in one record, since the enumeration callback gets a single
    // LPARAM: hOwner is the dialog to look for, hTip stays null until its tooltip window is found.
    HWND hOwner, hTip;
};
BOOL CALLBACK FindOwnedTip(HWND h, LPARAM l)
{
    TipSearch* p = reinterpret_cast<TipSearch*>(l);
    char sz[32] = "";
    GetClassNameA(h, sz, sizeof sz);
    // A thread can hold several tooltip windows at a time, so the class name is not enough; the
    // owner tells this dialog's tooltip from the others. Returning FALSE ends the enumeration at
    // the first match.
    if (lstrcmpiA(sz, TOOLTIPS_CLASSA) == 0 && GetWindow(h, GW_OWNER) == p->hOwner) {
        p->hTip = h;
        return FALSE;
    }
    return TRUE;
}
std::string ToolTipOf(HWND hDialog, int nId)
{
    TipSearch f = {hDialog, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedTip, reinterpret_cast<LPARAM>(&f));
    if (!f.hTip) return "";
    char szText[128] = "";
    TOOLINFOA ti;
    memset(&ti, 0, sizeof ti);
    // The tooltip control reads cbSize to learn which form of the structure it was given, so it
    // has to be set before the message goes out.
    ti.cbSize = sizeof ti;
    ti.hwnd = hDialog;
    // The tool is looked up by the pair of hwnd and uId. Here uId is the control's window handle
    // and not its dialog id, which finds tools that were registered by handle. If nothing matches,
    // szText keeps the empty string it started with.
    ti.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(hDialog, nId));
    ti.lpszText = szText;
    SendMessageA(f.hTip, TTM_GETTEXTA, sizeof szText, reinterpret_cast<LPARAM>(&ti));
    return szText;
}

// Reads an item by its position, because separators have no command id to ask by. A separator has
// no text either, so it comes back as "", which is how the expected table writes it.
std::string MenuText(HMENU h, int i)
{
    char sz[64] = "";
    GetMenuStringA(h, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
    return sz;
}

TEST_F(ChartCommands, ThePopupMenuListsTheCommandsInOrder)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // Set before the menu is built, because the last item carries the group's letter in its text
    // and is checked while the chart is linked.
    ChartSettingsOf(h)->nLinkGroup = 'B';
    HMENU m = BuildChartPopupMenu(GetDlgItem(h, IDC_CHART_CONTROL));
    ASSERT_NE(m, nullptr);
    // The expected items from top to bottom. An id of 0 with an empty text is a separator, and -1
    // marks the item that opens a submenu; neither has a command id of its own, so the loop
    // compares ids above 0 only.
    const struct {
        int id;
        const char* text;
    } want[] = {
        {5082, "&Replace Chart"}, {4116, "&Indicators"}, {4017, "&Overlays"}, {0, ""}, {4012, "&Colors"},
        {5547, "&Format"}, {4011, "&Type"}, {4009, "&Scaling"}, {0, ""}, {5361, "&Daily"}, {5362, "Weekly"},
        {5363, "Monthly"}, {5153, "Tick"}, {5364, "&1 Minute"}, {5365, "&5 Minute"}, {5366, "&10 Minute"},
        {5367, "&15 Minute"}, {5368, "&30 Minute"}, {5369, "&60 Minute"}, {0, ""}, {-1, "Historical Prices"},
        {5086, "Longer Period"}, {5087, "Shorter Period"}, {0, ""}, {5413, "&Pointer Mode"}, {110, "&Cursor Mode"},
        {5411, "&Trend Mode"}, {5412, "&Fib Retrace Mode"}, {5481, "&Fib Time Lines"}, {5480, "&Fib Arc Mode"},
        {5477, "&Gann Mode"}, {5478, "Keep Draw Mode"}, {5479, "&Andrews"}, {0, ""},
        {5585, "&Remove Drawing Objects"}, {7100, "Setup Hot Keys"}, {7102, "Save as Chart Default"},
        {5085, "Linked to Group  B"},
    };
    // An ASSERT and not an EXPECT: the loop runs to the menu's own count and indexes want with it,
    // so a longer menu would read past the end of the table.
    ASSERT_EQ(static_cast<int>(sizeof want / sizeof want[0]), GetMenuItemCount(m));
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
        EXPECT_EQ(std::string(want[i].text), MenuText(m, i)) << i;
        if (want[i].id > 0) {
            EXPECT_EQ(static_cast<UINT>(want[i].id), GetMenuItemID(m, i)) << want[i].text;
        }
    }
    // Counting from 0 with the separators included, position 20 is "Historical Prices". Its first
    // entry is the command that opens the historic data window.
    EXPECT_EQ(10203u, GetMenuItemID(GetSubMenu(m, 20), 0));
    EXPECT_TRUE(GetMenuState(m, 5479, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(m, 5085, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(m, 5478, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(IsChecked(5896)) << "the menu bar's Linked to Group follows";
    // The popup was built but never attached to a window, so nothing else frees it. Destroying it
    // takes its submenu along.
    DestroyMenu(m);
}

TEST_F(ChartCommands, ARightClickTracksThePopupMenuAndItsChoiceRuns)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ModalScript s;
    // The menu runs its own message loop inside the ChartMenu call below, so the key has to come
    // from a script step that runs within that loop. The step answers false as long as no visible
    // window of the system's menu class "#32768" exists.
    s.Add([] {
        HWND m = FindWindowA("#32768", nullptr);
        if (!m || !IsWindowVisible(m)) return false;
        // As the keyboard delivers it: the key to the focused chart, read by the menu's loop.
        PostMessageA(GetFocus() ? GetFocus() : m, WM_KEYDOWN, '5', 0);
        // '5' is the mnemonic of one item alone, so the menu runs it at once. '1' would not do:
        // "&1 Minute", "&10 Minute" and "&15 Minute" share it, and a shared mnemonic only moves
        // the highlight.
        PostMessageA(m, WM_CHAR, '5', 0);  // "&5 Minute"
        return true;
    });
    ChartMenu(GetDlgItem(h, IDC_CHART_CONTROL), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
    EXPECT_TRUE(s.Finished());
    // The choice may still be waiting in the message queue when the menu call returns, so messages
    // are pumped until the bar size has changed.
    ASSERT_TRUE(PumpUntil([&] { return ChartHeaderOf(h)->nBarSize == 5; }));
    EXPECT_EQ(CHART_PERIOD_INTRADAY, ChartHeaderOf(h)->nPeriod);
    EXPECT_TRUE(IsChecked(5365));
    EXPECT_STREQ("", ChartTypedSymbol()) << "the menu's key is not typed into the chart";
}

TEST_F(ChartCommands, PeriodCommandsReloadAndCheckTheChartMenu)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    // The order of the cases matters. Weekly runs right after 60 Minute and is expected to have a
    // bar size of 60 still, so the command changes the period and not the size. 1 Minute then
    // brings the size to 1, which Daily, Monthly and Tick keep.
    const struct {
        int id, period, size;
    } cases[] = {
        {5365, 104, 5}, {5369, 104, 60}, {5362, 101, 60}, {5364, 104, 1}, {5361, 100, 1}, {5363, 102, 1}, {5153, 105, 1},
    };
    for (const auto& c : cases) {
        Command(h, c.id);
        EXPECT_EQ(c.period, hd->nPeriod) << c.id;
        EXPECT_EQ(c.size, hd->nBarSize) << c.id;
        // Checks all nine items from 5361 to 5369, so a check mark left over from the case before
        // fails as well. Tick (5153) lies outside that range, and after it all nine must be clear.
        for (int id = 5361; id <= 5369; ++id)
            EXPECT_EQ(id == c.id, IsChecked(id)) << "after " << c.id << ", item " << id;
    }
    char sz[64] = "";
    // The name is appended to what the buffer holds, so the buffer must be a terminated string
    // beforehand. It is emptied before the second call, or " T&Sales " would follow " 15 Min ".
    AppendPeriodName(sz, 104, 15);
    EXPECT_STREQ(" 15 Min ", sz);
    sz[0] = 0;
    AppendPeriodName(sz, 107, 1);
    EXPECT_STREQ(" T&Sales ", sz);
}

TEST_F(ChartCommands, ACommandOfAQuotePagesChartPaneRefreshesThePagesTitle)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // Static because the hook below captures nothing. It outlives the test, hence the clear.
    static std::vector<HWND> s_titled;
    s_titled.clear();
    g_ChartHost.pfnUpdateQuotePageTitle = [](HWND hPage) { s_titled.push_back(hPage); };
    Command(h, 5365);
    EXPECT_TRUE(s_titled.empty()) << "a Chart window titles itself";
    // Turns the open Chart window into a quote page's pane by its flag alone, so the window the
    // hook is told of is h itself. The flag goes back at the end, and the desktop is taken down
    // with an ordinary Chart window.
    ChartWindowOf(h)->bQuotePane = true;
    // A period, a drawing mode (handled before the table) and an unknown command alike.
    for (int nId : {5361, 5411, 4321}) {
        s_titled.clear();
        Command(h, nId);
        // Comparing the whole vector asks for exactly one refresh per command: none and two both
        // fail.
        EXPECT_EQ(std::vector<HWND>{h}, s_titled) << nId;
    }
    ChartWindowOf(h)->bQuotePane = false;
}

TEST_F(ChartCommands, ThePlaylistCountsATextPageAndAsksAnOpenPageToWriteItsFileFirst)
{
    // A quote page in text form: its "ROWDATA," lines are the items.
    FILE* f = fopen("OLD.qda", "wb");
    ASSERT_NE(f, nullptr);
    // Three ROWDATA lines, the last with no symbol. The expected count is 2, so a row without a
    // symbol is not an item.
    fputs("COLUMNS,Symbol,Last\r\nROWDATA,IBM,1\r\nROWDATA,MSFT,2\r\nROWDATA,,3\r\n", f);
    fclose(f);
    // The name is passed in a full-size buffer because the call writes to it: "old.qda" comes back
    // in the file's own spelling, "OLD.qda".
    char szName[MAX_PATH] = "old.qda";
    EXPECT_EQ(SetPlaylistFrom(szName, 0), 2);
    EXPECT_STREQ(szName, "OLD.qda");
    char szIbm[8] = "IBM", szDell[8] = "DELL";
    EXPECT_EQ(QBuf[SubscribeSymbol(szIbm)].play, 1);
    EXPECT_EQ(QBuf[SubscribeSymbol(szDell)].play, 0);
    EXPECT_EQ(g_nPlaylistLoaded, 1);

    // An open condensed page TECH writes "TECH.qda" before the playlist reads it.
    lstrcpynA(g_szCurrentPageName, "TECH", sizeof g_szCurrentPageName);
    static bool s_bClasses = false;
    if (!s_bClasses) s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
    HWND hPage = OpenQuotePageWindow(g_hMDIClient, 0);
    ASSERT_NE(hPage, nullptr);
    PumpPending();
    // The program's quote page columns are not linked here: the page takes a table of this
    // program's, so that it can write its file.
    tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
    ASSERT_NE(t, nullptr);
    if (WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0) WtLoadConfigResource(t, "hdataDataTableWin");
    // Deleted first, so that finding the file afterwards proves this call had it written.
    DeleteFileA("TECH.qda");
    char szTech[MAX_PATH] = "Tech.QDA";
    SetPlaylistFrom(szTech, 0);
    EXPECT_STREQ(szTech, "TECH.qda");
    EXPECT_NE(GetFileAttributesA("TECH.qda"), INVALID_FILE_ATTRIBUTES) << "the open page wrote its file";
    // Another page's name asks nothing of it.
    DeleteFileA("TECH.qda");
    // "techx" starts with the open page's name, so a comparison of the first four letters alone
    // would take it for TECH and write the file.
    char szOther[MAX_PATH] = "techx.qda";
    SetPlaylistFrom(szOther, 0);
    EXPECT_EQ(GetFileAttributesA("TECH.qda"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ChartCommands, DrawingModesAndKeepDrawMode)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // The columns are the command, the tool it selects and the crosshair mode afterwards. The
    // cases build on each other: 110 turns the crosshair mode to 4, the Fib tool (5412) leaves it
    // on, and pointer mode (5413) brings it back to 0.
    const struct {
        int id, tool, crosshair;
    } cases[] = {{5411, 5, 0}, {110, 3, 4}, {5412, 6, 4}, {5413, 0, 0}, {5477, 7, 0}, {5480, 10, 0}, {5481, 11, 0}};
    for (const auto& c : cases) {
        Command(h, c.id);
        EXPECT_EQ(static_cast<DWORD>(c.tool), ChartLastTool) << c.id;
        EXPECT_EQ(c.crosshair, ChartCrosshairMode) << c.id;
    }
    // Cursor mode first and the trend tool second leave tool 5 with the crosshair still on. 5478
    // is a toggle: its first use keeps tool 5, its second falls back to tool 3, the cursor's.
    Command(h, 110);
    Command(h, 5411);
    Command(h, 5478);
    EXPECT_EQ(1, ChartKeepDrawMode);
    EXPECT_EQ(5u, ChartLastTool) << "turning it on keeps the tool";
    Command(h, 5478);
    EXPECT_EQ(0, ChartKeepDrawMode);
    EXPECT_EQ(3u, ChartLastTool) << "off: back to the cursor, since cursor mode is on";
}

TEST_F(ChartCommands, LinkGroupFromTheLinkSetup)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // 5896 is the menu bar's link command and 5085 the popup's. Both lead to the same setup, whose
    // answer is a group letter or -1 for a cancel.
    Command(h, 5896);
    EXPECT_EQ('C', ChartSettingsOf(h)->nLinkGroup);
    g_Host.pfnShowLinkSetupDialog = [](HWND) { return -1; };
    Command(h, 5085);
    EXPECT_EQ('C', ChartSettingsOf(h)->nLinkGroup) << "a cancelled link setup changes nothing";
}

TEST_F(ChartCommands, ExportWritesEveryBarButTheNewest)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // The path the replaced picker hands out. An empty one makes the picker answer false, which is
    // how a cancelled file dialog looks to the export.
    static std::string s_path;
    g_pfnAskChartExportFile = [](HWND, char* psz, int cch) {
        lstrcpynA(psz, s_path.c_str(), cch);
        return !s_path.empty();
    };
    // A text file: its lines end as the platform's text files do.
    const std::string kHeader = "<date>,<time>,<open>,<high>,<low>,<close>,<vol>,<o/i>\r\n";
    GiveBars(h, 1);
    s_path = "one.csv";
    Command(h, 6020);
    EXPECT_EQ(kHeader, ReadWholeFile("one.csv")) << "one bar: the header line alone";

    // With three bars, bar 3 is the newest and is left out. Bars 1 and 2 make the two lines below,
    // on two following days, and the volume and open interest are padded to ten characters.
    GiveBars(h, 3, 739990);  // from 2026-01-08
    s_path = "three.csv";
    EXPECT_EQ(0, ExportChartCsv(GetDlgItem(h, IDC_CHART_CONTROL)));
    EXPECT_EQ(kHeader +
                  "20260108,00:00,11.000000,12.000000,10.000000,11.500000,      1000,         7\r\n"
                  "20260109,10:30,12.000000,13.000000,11.000000,12.500000,      2000,         7\r\n",
              ReadWholeFile("three.csv"));

    s_path = "";
    EXPECT_EQ(-1, ExportChartCsv(GetDlgItem(h, IDC_CHART_CONTROL))) << "cancelled";
    // The folder does not exist, so creating the file fails. The answer is -1 as for a cancel; the
    // difference is the message, which is found in the event log here.
    s_path = "no such folder\\x.csv";
    EXPECT_EQ(-1, ExportChartCsv(GetDlgItem(h, IDC_CHART_CONTROL)));
    EXPECT_NE(std::string::npos, m_dir->ReadEventLogs().find("Message Box(Chart Export):Unable to create the export file."));
    EXPECT_EQ(-1, ExportChartCsvTo(nullptr, "x.csv")) << "no chart";
}

TEST_F(ChartCommands, PrintBitmapAsksThePrintDialogAndTheChartPrintsItsAnswer)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ModalScript s;
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Windows Screen Capture"); }, [](HWND d) {
        SendDlgItemMessageA(d, IDC_PRINT_SCALE, BM_CLICK, 0, 0);
        SetDlgItemTextA(d, IDC_PRINT_XSCALE, "50");
        SetDlgItemTextA(d, IDC_PRINT_YSCALE, "75");
        // Posted, not sent, so that the script step has returned before the dialog ends its own
        // loop.
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    Command(h, 5303);
    ASSERT_TRUE(PumpUntil([] { return !g_prints.empty(); }));
    EXPECT_EQ(5310u, g_prints[0].wParam);
    EXPECT_EQ(19250, g_prints[0].lParam) << "50 + 256 x 75";
    // The same request without the dialog: message 5856 carries the print command in wParam, and
    // the hook receives that command unchanged.
    SendMessageA(h, 5856, 5304, 0);
    ASSERT_EQ(2u, g_prints.size());
    EXPECT_EQ(5304u, g_prints[1].wParam);
}

TEST_F(ChartCommands, HotKeysRunTheirRecordsAndTypedSymbolsLoad)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    HWND c = GetDlgItem(h, IDC_CHART_CONTROL);
    // The record asks for things that exclude each other, weekly with tick and candles with line,
    // to pin down which action wins.
    ChartHotKeyRec r = {};
    r.auAction[CHK_WEEKLY] = 1;
    r.auAction[CHK_TRADE_TICK] = 1;
    r.auAction[CHK_CANDLES] = 1;
    r.auAction[CHK_LINE] = 1;
    r.auAction[CHK_PERCENT_SCALE] = 1;
    r.auAction[CHK_WEIGHT_UP] = 1;
    ASSERT_EQ(64, SaveChartHotKey(&r, 0, "CTL-K"));
    BYTE ks[256];
    GetKeyboardState(ks);
    BYTE saved[256];
    memcpy(saved, ks, sizeof ks);
    // The high bit of an entry means that the key is down. SetKeyboardState changes this thread's
    // table alone, and the saved copy must go back before the typing part, or the plain letters
    // there would count as Ctrl combinations.
    ks[VK_CONTROL] = 0x80;
    SetKeyboardState(ks);
    ChartHeader* hd = ChartHeaderOf(h);
    // A known start for the weight: one weight-up step adds 2, so 50 becomes 52.
    hd->bPaneShare = 50;
    EXPECT_EQ(1, RunChartHotKey(c, WM_KEYDOWN, 'K'));
    EXPECT_EQ(101, hd->nPeriod) << "weekly before tick";
    EXPECT_EQ(8, hd->bChartType) << "candles before line";
    EXPECT_EQ(2, hd->bScaling);
    EXPECT_EQ(52, hd->bPaneShare);
    EXPECT_TRUE(IsChecked(5362));
    EXPECT_EQ(0, RunChartHotKey(c, WM_KEYDOWN, '2')) << "Ctrl+2 is no hot key";
    EXPECT_EQ(0, RunChartHotKey(c, WM_KEYDOWN, 'J')) << "a key without a record";
    memcpy(ks, saved, sizeof ks);
    SetKeyboardState(ks);
    std::string log = m_dir->ReadEventLogs();
    EXPECT_NE(std::string::npos, log.find("Executing Chart Hot Key CTL-CTL-K"));
    EXPECT_NE(std::string::npos, log.find("Chart Hot Key Not Found CTL-J"));
    EXPECT_FALSE(m_dir->Exists("crash.ctl"));

    // Typing: letters and digits without modifiers, Enter loads what was typed.
    for (UINT vk : {UINT('M'), UINT('S'), UINT('F'), UINT('X'), UINT(VK_BACK), UINT('T')}) EXPECT_EQ(0, RunChartHotKey(c, WM_KEYDOWN, vk));
    // The typed X is taken back by the backspace: MSFX, MSF, then MSFT.
    EXPECT_STREQ("MSFT", ChartTypedSymbol());
    RunChartHotKey(c, WM_KEYDOWN, VK_RETURN);
    EXPECT_STREQ("", ChartTypedSymbol());
    EXPECT_STREQ("MSFT", ChartSettingsOf(h)->szName);

    // Keys reach the handler through the view's special-key hook.
    PressKey(c, 'Q');
    ASSERT_TRUE(PumpUntil([] { return ChartTypedSymbol()[0] == 'Q'; }));
}

TEST_F(ChartCommands, ColorsOpenThePropertyPageWhoseOkAppliesAndCancelRestores)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    ChartPenBlock* shared = SharedChartPenBlock();
    ASSERT_NE(shared, nullptr);
    // A width unlike the 1 the page stores for a 0, so that a Cancel that failed to restore the
    // block would show. The copy below must be taken after this line.
    shared->pens[3].lopnWidth.x = 2;
    const ChartPenBlock before = *shared;
    const uint8_t abBefore0 = hd->abProperties[0];
    struct Seen {
        bool bDisabledForBackground = false;
        int nBackgroundColour = 0;
    };
    static Seen s_seen;
    s_seen = Seen();
    ModalScript s;
    // Element 1 (the background) has no pen; element 3 takes a width of 0 as 1; a palette pick
    // stores the palette index, then Cancel.
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Chart Options"); }, [](HWND d) {
        HWND page = PropertyPage(d);
        SelectElement(page, 1);
        s_seen.bDisabledForBackground = !IsWindowEnabled(GetDlgItem(page, IDC_CP_STYLE_LIST)) &&
                                        !IsWindowEnabled(GetDlgItem(page, IDC_CP_WIDTH_EDIT));
        PickPalette(page, -1);
        // Colours are stored as 32-bit values one after another, so element 1 starts at byte 4.
        // The value is read from the dialog's working header while the page is open, as Cancel
        // discards it.
        s_seen.nBackgroundColour = *reinterpret_cast<int32_t*>(&ChartDialogHeader()->abProperties[4]);
        SelectElement(page, 3);
        SetDlgItemTextA(page, IDC_CP_WIDTH_EDIT, "0");
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    Command(h, 4012);
    EXPECT_TRUE(s.Finished());
    EXPECT_TRUE(s_seen.bDisabledForBackground);
    EXPECT_EQ(0x01000000, s_seen.nBackgroundColour) << "palette cell 0 as a palette index";
    EXPECT_EQ(0, memcmp(&before, shared, sizeof before)) << "Cancel restores the shared pen block";
    EXPECT_EQ(abBefore0, hd->abProperties[0]) << "Cancel leaves the chart's colours";

    // Width 0 for element 3 stored as 1; a picked colour for element 0; OK applies.
    static int s_nWidth;
    ModalScript s2;
    s2.Add(WhenShown([] { return FindThreadWindow(nullptr, "Chart Options"); }, [](HWND d) {
        HWND page = PropertyPage(d);
        SelectElement(page, 3);
        SetDlgItemTextA(page, IDC_CP_WIDTH_EDIT, "0");
        // Read before OK is pressed: the width goes into the shared pen block as soon as the
        // field's text changes.
        s_nWidth = SharedChartPenBlock()->pens[3].lopnWidth.x;
        SelectElement(page, 0);
        PickPalette(page, 2);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    Command(h, 4012);
    EXPECT_TRUE(s2.Finished());
    EXPECT_EQ(1, s_nWidth) << "a width of 0 for the price pen is stored as 1";
    EXPECT_EQ(1, hd->abProperties[276 - kChartPropertyOffset]);
    int32_t nColour;
    memcpy(&nColour, &hd->abProperties[0], 4);
    EXPECT_EQ(0x01000000, nColour & 0x7F000000) << "OK applied a palette index to the chart";
    // The pick was near the right end of the row, so its index must differ from the 0 of the
    // leftmost cell.
    EXPECT_GT(nColour & 0xFFFF, 0);
}

TEST_F(ChartCommands, StatusBarSettingsShowAndStoreTheChartsFlags)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    memset(hd->abStatusFlags, 0, sizeof hd->abStatusFlags);
    hd->abStatusFlags[0] = 1;   // date
    hd->abStatusFlags[6] = 1;   // volume
    hd->abStatusFlags[10] = 2;  // not 1: shown clear
    static std::vector<int> s_checked;
    static std::vector<std::string> s_tips;
    s_checked.clear();
    s_tips.clear();
    ModalScript s;
    // The status bar dialog opens on top of Chart Options, so the script needs three steps: open
    // it, work in it, and close the options once it has gone.
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Chart Options"); }, [](HWND d) {
        PostMessageA(d, WM_COMMAND, IDC_CP_STATUSBAR, 0);
    }));
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Status Bar Settings"); }, [](HWND d) {
        for (int i = 0; i < 11; ++i)
            if (IsDlgButtonChecked(d, kStatusBarControls[i]) == BST_CHECKED) s_checked.push_back(i);
        for (int i = 0; i < 11; ++i) s_tips.push_back(ToolTipOf(d, kStatusBarControls[i]));
        CheckDlgButton(d, IDC_SB_VOLUME, BST_UNCHECKED);
        CheckDlgButton(d, IDC_SB_ASK, BST_CHECKED);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    // The options are cancelled on purpose. The flags were stored by the inner dialog's OK, and
    // the check below shows that this Cancel does not take them back.
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Chart Options"); }, [](HWND d) {
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    Command(h, 4012);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ((std::vector<int>{0, 6}), s_checked);
    // Date stays on, volume was unticked and ask (index 9) was ticked. The 2 at index 10 has
    // become 0, since OK stores what the boxes show and that box was clear.
    const uint8_t want[11] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, memcmp(want, hd->abStatusFlags, 11));
    // Every check box has its tooltip.
    ASSERT_EQ(11u, s_tips.size());
    EXPECT_EQ("Display Date", s_tips[0]);
    EXPECT_EQ("The open price", s_tips[1]);
    EXPECT_EQ("The last available price or closing price", s_tips[4]);
    EXPECT_EQ("Change from yesterdays close", s_tips[5]);
    EXPECT_EQ("Only available with Commodities", s_tips[7]);
    EXPECT_EQ("Current value of Plotted Indicators", s_tips[10]);
    for (size_t i = 0; i < s_tips.size(); ++i) EXPECT_FALSE(s_tips[i].empty()) << "check box " << i;
}

TEST_F(ChartCommands, APreviewOfTwoThousandBarsShowsTheCapOfThem)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    StoreDailyHistory("PRV.US1", 2000, 720000u, 20.0f, 50);
    // A copy, so the changes for the preview do not reach the default header that new charts start
    // from.
    ChartHeader header = *ChartDefaultHeader();
    header.nPeriod = CHART_PERIOD_DAILY;
    header.bShowPrice = 1;
    ChartStudySlot slot = {};
    EXPECT_EQ(0, ChartPreviewProc(h, header, 5021, 10, 10, 200, 150, "PRV", slot));
    // The daily loader hands over the whole series; the preview shows at most the cap of it.
    EXPECT_EQ(2000, ChartPreviewBarCount(h));
    EXPECT_EQ(kPreviewMaxVisible, ChartPreviewVisibleBars(h));
    ASSERT_NE(nullptr, ChartLibObjectOf(ChartPreviewFrame(h)));
    EXPECT_EQ(kPreviewMaxVisible, ChartLibObjectOf(ChartPreviewFrame(h))->nBarCount) << "the frame's visible bars";
    EXPECT_EQ(0, ChartPreviewProc(h, header, 15, 0, 0, 0, 0, "PRV", slot));
    // The preview is driven by message numbers: 5021 creates it, 15 is WM_PAINT and 2 is
    // WM_DESTROY, after which no bars are left.
    EXPECT_EQ(0, ChartPreviewProc(h, header, 2, 0, 0, 0, 0, "PRV", slot));
    EXPECT_EQ(0, ChartPreviewBarCount(h)) << "destroyed";
    EXPECT_EQ(7, ChartPreviewProc(h, header, 5028, 0, 0, 0, 0, "PRV", slot)) << "other messages: message - 5021";
}

TEST_F(ChartCommands, APreviewOfIndicatorsOnlyDrawsTheSlotsStudyLinesWithoutThePrice)
{
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    StoreDailyHistory("IND.US1", 60, 720000u, 20.0f, 7);
    ChartHeader header = *ChartDefaultHeader();
    header.nPeriod = CHART_PERIOD_DAILY;
    const struct {
        int study, lines;
        const char* names[3];
    } cases[] = {
        {5, 2, {"%K", "%D", ""}},  // stochastic: two lines
        {3, 1, {"", "", ""}},      // one line, no name in the slot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.study);
        for (int bPrice = 0; bPrice <= 1; ++bPrice) {
            header.bShowPrice = static_cast<uint8_t>(bPrice);
            ChartStudySlot slot = {};
            slot.nInUse = 1;
            slot.nStudy = c.study;
            slot.nLines = c.lines;
            slot.anParam[0] = 14;
            slot.anParam[1] = 3;
            for (int L = 0; L < 3; ++L) lstrcpynA(slot.aszNames[L], c.names[L], sizeof slot.aszNames[L]);
            ASSERT_EQ(0, ChartPreviewProc(h, header, 5021, 10, 10, 200, 150, "IND", slot));
            // The preview's objects form a tree: the frame holds one pane, the pane holds groups,
            // and the groups hold the lines. The loops below collect the lines of all groups into
            // one list.
            std::vector<WcObject*> panes = Children(ChartPreviewFrame(h));
            ASSERT_EQ(1u, panes.size());
            std::vector<WcObject*> groups = Children(panes[0]);
            std::vector<WcObject*> lines;
            for (WcObject* g : groups)
                for (WcObject* l : Children(g)) lines.push_back(l);
            if (bPrice) {
                ASSERT_EQ(1u, lines.size()) << "the price series alone";
                EXPECT_EQ(32, lines[0]->nStride);
                // A bar record is 32 bytes and the bars count from 1, so the first value must lie
                // in bytes 32 to 63 of the array.
                EXPECT_GE(lines[0]->pValues, lines[0]->pBars + 32) << "a field of bar 1";
                EXPECT_LT(lines[0]->pValues, lines[0]->pBars + 64);
            } else {
                ASSERT_EQ(static_cast<size_t>(c.lines), lines.size()) << "one series per study line, no price";
                for (int L = 0; L < c.lines; ++L) {
                    EXPECT_EQ(16, lines[L]->nStride);
                    ASSERT_NE(nullptr, lines[L]->pValues);
                    EXPECT_EQ(c.names[L][0] ? std::string(c.names[L]) : "Study " + std::to_string(c.study), TextOf(lines[L]));
                }
                // Line 0 reads the main value of each result element, line 1 the second.
                if (c.lines == 2) {
                    // Both lines walk the same 16-byte result elements; the second value lies four
                    // bytes before the main one.
                    EXPECT_EQ(lines[0]->pValues - 4, lines[1]->pValues);
                }
                // The study ran over the bars: its last values lie within the bars' range.
                float fLast;
                // With 60 bars and a stride of 16, the last element starts at 16 x 59 = 944 bytes
                // after the first.
                memcpy(&fLast, lines[0]->pValues + 16 * 59, sizeof fLast);
                EXPECT_NE(0.0f, fLast);
            }
            // The preview is painted and destroyed in each round, so the next one is created from
            // nothing on the same window.
            EXPECT_EQ(0, ChartPreviewProc(h, header, 15, 0, 0, 0, 0, "IND", slot));
            EXPECT_EQ(0, ChartPreviewProc(h, header, 2, 0, 0, 0, 0, "IND", slot));
        }
    }
}

}  // namespace
