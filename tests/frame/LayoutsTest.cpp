// Layout files with a real frame and placeholder views in a throw-away installation: a desktop
// saved, replayed and saved again; the frame placed from the header; bad files read without
// loss; the three dialogs driven as a trader would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "ReplayedChartHistory.h"
#include "charts/ChartState.h"
#include "feed/Feed.h"
#include "frame/Layouts.h"
#include "level2/Level2Data.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "options/OptionBlock.h"
#include "orders/OrderConfirm.h"

namespace {

using kdtest::Desktop;
using kdtest::FreeDesktop;

// A view takes these two records in the file, one after the other. A chart that has state and an
// option view add a block of their own behind them, which this size leaves out.
const size_t kRecord = sizeof(tdViewDataRec) + sizeof(tdViewSettingsRec);

// The nRecords field acts as a marker and not as a count: records are read when it equals
// kViewRecordsFollow, and another value such as 70 gives a layout without views. Tests that care
// about the frame alone pass 0.
std::string Header(short nRecords = kViewRecordsFollow) {
    tdSchemeRec h = {};
    strcpy(h.szTag, "Scheme_1");
    strcpy(h.szLayoutName, "Day.lay");
    strcpy(h.szHistorySuffix, ".US1");
    h.nViewRecords = nRecords;
    h.fPortfolioCalcFactor = 1.0f;
    h.rcFrame = RECT{0, 0, 800, 600};
    h.nChartBars = 500;
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
}

// The one value x gives the left and top position and, as 100 + x, the sequence number, so two
// records in a file are told apart by passing different values. No state block is appended, so
// this suits view types that have none in the file.
std::string Record(ViewType t, const char* pszName, int nShow = SW_SHOWNORMAL, int x = 10) {
    tdViewDataRec d = {};
    d.nViewType = t;
    d.nSequence = 100 + x;
    tdViewSettingsRec s = {};
    s.nViewType = t;
    lstrcpynA(s.szName, pszName, sizeof s.szName);
    s.nLeft = x;
    s.nTop = x;
    s.nWidth = 220;
    s.nHeight = 120;
    s.nShowCmd = nShow;
    return std::string(reinterpret_cast<const char*>(&d), sizeof d) + std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// The bytes of a layout with the pointer fields of each view data record blanked.
std::string WithoutPointers(std::string s) {
    // The walk starts behind the header and stops when less than a whole record is left, so it
    // cannot write past the end of a cut file.
    size_t at = sizeof(tdSchemeRec);
    while (at + kRecord <= s.size()) {
        for (size_t off : {offsetof(tdViewDataRec, pChartState), offsetof(tdViewDataRec, pOptionBlock),
                           offsetof(tdViewDataRec, pSettings), offsetof(tdViewDataRec, pParams)}) {
            // These fields go to the file as the addresses they held in memory, which differ
            // between two openings of the same view. The program is 32-bit, so a pointer takes 4
            // bytes.
            memset(&s[at + off], 0, 4);
        }
        // The type is copied out because the record may stand at an address that is not aligned
        // for it.
        ViewType t;
        memcpy(&t, &s[at + sizeof(tdViewDataRec) + offsetof(tdViewSettingsRec, nViewType)], 4);
        at += kRecord;
        // The variable blocks have to be stepped over as well. Missing one would put the next
        // "record" in the middle of a block, and the blanking would then hide real differences.
        if (t == VT_CHART) at += sizeof(ChartStateBlock);
        if (t >= 20 && t <= 29) at += kOptionBlockSize;
    }
    return s;
}

int ShowOf(HWND h) {
    WINDOWPLACEMENT wp;
    // GetWindowPlacement fails unless the length has been filled in before the call.
    wp.length = sizeof wp;
    GetWindowPlacement(h, &wp);
    return static_cast<int>(wp.showCmd);
}

class Layouts : public Desktop {};

TEST_F(Layouts, SavedReplayedAndSavedAgainGivesTheSameFile) {
    // A block full of one letter makes a lost or shifted stretch visible when the two files are
    // compared. The first 32 bytes are cleared and then prepared as a daily chart.
    memset(&g_PendingChartState, 'c', sizeof g_PendingChartState);
    memset(g_PendingChartState.abHead, 0, 32);
    kdtest::MakePendingChartDaily();
    // The flag hands the pending block to the next chart that opens. "NOSTATE" is opened later
    // without the flag being set again, so it has no state and is left out of the file.
    g_bChartStatePending = true;
    HWND hChart = CallViewOpener(VT_CHART, g_hMDIClient, 0, const_cast<char*>("MSFT"));
    memset(g_PendingOptionBlock, 'o', sizeof g_PendingOptionBlock);
    g_bOptionBlockPending = true;
    HWND hOption = CallViewOpener(VT_OPTION, g_hMDIClient, 0, const_cast<char*>("IBM"));
    HWND hNoState = CallViewOpener(VT_CHART, g_hMDIClient, 0, const_cast<char*>("NOSTATE"));
    HWND hQuote = Open(50);
    HWND hPortfolio = Open(40);
    Command(5292); // the connection window: never saved
    kdtest::StoreReplayedChartHistory("MSFT"); // after the connection window cleared the store
    ASSERT_TRUE(hChart && hOption && hNoState && hQuote && hPortfolio && g_hConnectionWnd);
    // One view is minimised and another maximised before the save, so that the replay has to bring
    // back three kinds of show state and not just positions.
    SendMessageA(hQuote, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ActivateWindow(hPortfolio);
    ShowWindow(hPortfolio, SW_SHOWMAXIMIZED);
    kdtest::PumpPending();
    strcpy(g_szLayoutName, "First.lay");
    const int nBars = g_nHistoryLength;
    g_nHistoryLength = 2500; // the Chart Options' "Bars" is kept in the layout's header
    ASSERT_TRUE(SaveLayout());
    // The global is put back at once. When the replay later makes it 2500 again, that value can
    // only have come from the file.
    g_nHistoryLength = nBars;
    std::string first = m_dir->Read("First.lay");
    EXPECT_EQ(reinterpret_cast<const tdSchemeRec*>(first.data())->nChartBars, 2500);
    // Four records are expected: the MSFT chart with its state, the IBM option view with its
    // block, the quick quote and the portfolio.
    ASSERT_EQ(first.size(), sizeof(tdSchemeRec) + 4 * kRecord + sizeof(ChartStateBlock) + kOptionBlockSize)
        << "a chart without state and the connection window are not written";
    // The portfolio is the last view in the file and has no block behind it, so its settings are
    // the last bytes of the file: the whole size less one settings record.
    const tdViewSettingsRec* s40 =
        reinterpret_cast<const tdViewSettingsRec*>(first.data() + sizeof(tdSchemeRec) + 4 * kRecord - sizeof(tdViewSettingsRec) +
                                                   sizeof(ChartStateBlock) + kOptionBlockSize);
    EXPECT_EQ(s40->nViewType, VT_PORTFOLIO);
    EXPECT_EQ(s40->nShowCmd, SW_SHOWMAXIMIZED);
    EXPECT_LT(s40->nWidth, 700) << "the normal rectangle, not the maximised one";

    // Replayed at start-up: no Portfolio Analysis window.
    SendMessageA(g_hFrameWnd, WM_COMMAND, 2021, 0);
    // The portfolio is destroyed on its own, so the registry is empty before the replay and the
    // counts below contain nothing but replayed views.
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, (WPARAM)hPortfolio, 0);
    kdtest::PumpPending();
    ASSERT_EQ(RegisteredViewCount(), 0);
    // The second argument tells the start-up replay, 0, from the trader's own choice, 1. With 0
    // the portfolio record is passed over, which gives 3 views here against 4 further down.
    RestoreScheme("First.lay", 0);
    EXPECT_EQ(RegisteredViewCount(), 3);
    EXPECT_EQ(g_nHistoryLength, 2500);
    g_nHistoryLength = nBars;
    EXPECT_EQ(FindViewOfType(VT_PORTFOLIO), nullptr);
    SendMessageA(g_hFrameWnd, WM_COMMAND, 2021, 0);
    kdtest::PumpPending();

    // Replayed as the trader's choice, shown, saved again: the same bytes.
    EXPECT_EQ(RestoreScheme("First.lay", 1), 1);
    ShowAllWindows();
    kdtest::PumpPending();
    ASSERT_EQ(RegisteredViewCount(), 4);
    HWND hQuote2 = FindViewOfType(50), hPortfolio2 = FindViewOfType(40);
    EXPECT_TRUE(IsIconic(hQuote2));
    EXPECT_EQ(ShowOf(hPortfolio2), SW_SHOWMAXIMIZED);
    EXPECT_EQ(kdtest::Text(FindViewOfType(VT_CHART)), "Chart MSFT");
    // Only the first 16 characters are compared, the length of "Kalderon [First]", because Windows
    // adds the title of a maximised MDI child to the frame's caption.
    EXPECT_EQ(kdtest::Text(g_hFrameWnd).substr(0, 16), "Kalderon [First]");
    strcpy(g_szLayoutName, "Second.lay");
    ASSERT_TRUE(SaveLayout());
    std::string second = m_dir->Read("Second.lay");
    ASSERT_EQ(second.size(), first.size());
    // The names at offset 13 differ; everything else is the same.
    memset(&first[13], 0, 13);
    memset(&second[13], 0, 13);
    EXPECT_TRUE(WithoutPointers(first) == WithoutPointers(second));
}

TEST_F(Layouts, TheMdiFrameIsKeptOnTheVirtualScreenAndWinrectStaysSixteenBytes) {
    tdSchemeRec h;
    std::string bytes = Header(0);
    memcpy(&h, bytes.data(), sizeof h);
    // The rectangle is 90 by 30, too small to use. The frame keeps its corner at 10, 10 and comes
    // out 530 by 290, which gives the right edge 540 and the bottom edge 300 below.
    h.rcFrame = RECT{10, 10, 100, 40};
    ASSERT_TRUE(m_dir->Write("Small.lay", std::string(reinterpret_cast<const char*>(&h), sizeof h)));
    RestoreScheme("Small.lay", 1);
    RECT rc;
    GetWindowRect(g_hFrameWnd, &rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.right, 540);
    EXPECT_EQ(rc.bottom, 300);
    g_fdWinRect = _open("winrect.dat", _O_RDWR | _O_BINARY | _O_CREAT, 0666);
    ASSERT_GE(g_fdWinRect, 0);
    // Saving twice is the point: if the position in the file were not reset before the write, the
    // second save would append and leave 32 bytes instead of the 16 of one RECT.
    ASSERT_TRUE(SaveLayout());
    ASSERT_TRUE(SaveLayout());
    _close(g_fdWinRect);
    // The number is no longer a valid descriptor after the close, so it is reset to keep a later
    // save from writing to whatever file gets the same number.
    g_fdWinRect = -1;
    std::string w = m_dir->Read("winrect.dat");
    ASSERT_EQ(w.size(), 16u);
    EXPECT_EQ(memcmp(w.data(), &g_Scheme.rcFrame, 16), 0);
}

// A maximised frame hidden by the Open Existing Layout dialog takes the layout's rectangle as
// the one it is restored to: shown and restored after the replay, it stands there.
TEST_F(Layouts, AMaximisedFrameIsRestoredToTheLayoutsRectangle) {
    tdSchemeRec h;
    std::string bytes = Header(0);
    memcpy(&h, bytes.data(), sizeof h);
    h.rcFrame = RECT{-4, -4, 1004, 704};
    ASSERT_TRUE(m_dir->Write("Wide.lay", std::string(reinterpret_cast<const char*>(&h), sizeof h)));
    ShowWindow(g_hFrameWnd, SW_SHOWMAXIMIZED);
    ShowWindow(g_hFrameWnd, SW_HIDE);
    RestoreScheme("Wide.lay", 1);
    EXPECT_FALSE(IsWindowVisible(g_hFrameWnd)) << "the frame stays hidden through the replay";
    // SW_SHOW brings the window back still maximised. Only SW_RESTORE moves it to its normal
    // rectangle, which is where the layout's values must have gone.
    ShowWindow(g_hFrameWnd, SW_SHOW);
    ShowWindow(g_hFrameWnd, SW_RESTORE);
    RECT rc;
    GetWindowRect(g_hFrameWnd, &rc);
    EXPECT_EQ(rc.left, -4);
    EXPECT_EQ(rc.top, -4);
    EXPECT_EQ(rc.right, 1004);
    EXPECT_EQ(rc.bottom, 704);
    ASSERT_TRUE(SaveLayout());
    const tdSchemeRec* p = reinterpret_cast<const tdSchemeRec*>(m_dir->Read("Wide.lay").data());
    EXPECT_EQ(memcmp(&p->rcFrame, &h.rcFrame, sizeof h.rcFrame), 0) << "saved as it was read";
}

class FreeLayouts : public FreeDesktop {};

TEST_F(FreeLayouts, TheFrameComesBackAt535By490OnTheNearestMonitor) {
    tdSchemeRec h;
    std::string bytes = Header(0);
    memcpy(&h, bytes.data(), sizeof h);
    // The size is 535 by 490 and the corner lies far outside an ordinary desktop, so the size
    // should survive while the position has to change.
    h.rcFrame = RECT{9000, 9000, 9535, 9490}; // a monitor that is gone
    ASSERT_TRUE(m_dir->Write("Gone.lay", std::string(reinterpret_cast<const char*>(&h), sizeof h)));
    RestoreScheme("Gone.lay", 1);
    MONITORINFO mi;
    // GetMonitorInfoA refuses the structure unless its size is filled in first.
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(MonitorFromPoint(POINT{9000, 9000}, MONITOR_DEFAULTTONEAREST), &mi);
    RECT rc;
    GetWindowRect(g_hFrameWnd, &rc);
    EXPECT_EQ(rc.right - rc.left, 535);
    EXPECT_EQ(rc.bottom - rc.top, 490);
    // The saved corner is beyond both the right and the bottom edge, so the frame is pushed into
    // the lower right corner of the work area. On a work area of 1920 by 1040 that is left 1385
    // and top 550.
    EXPECT_EQ(rc.left, mi.rcWork.right - 535);
    EXPECT_EQ(rc.top, mi.rcWork.bottom - 490);
    ASSERT_TRUE(SaveLayout());
    std::string saved = m_dir->Read("Gone.lay");
    const tdSchemeRec* p = reinterpret_cast<const tdSchemeRec*>(saved.data());
    EXPECT_EQ(p->rcFrame.right - p->rcFrame.left, 535);
    EXPECT_EQ(p->rcFrame.bottom - p->rcFrame.top, 490);
}

// ---- bad layouts: one table ----

struct BadCase {
    const char* pszWhat;
    // The contents come from a function called inside the test body, so the table itself holds no
    // file data when it is set up.
    std::function<std::string()> bytes;
    int nViews;                                 // views opened by the replay
    // This may be null when the number of views says enough, so the test looks before calling it.
    std::function<void(kdtest::InstallDir&)> check;
};

class BadLayouts : public Desktop, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLayouts, ReadWithoutLoss) {
    const BadCase& c = GetParam();
    // The field lies past the first 100 bytes of the header. The case with a short header must
    // leave this 7 in place, while the fields within the 100 bytes are taken from the file.
    g_Scheme.nCxlRepConfirm = 7; // beyond a short header
    ASSERT_TRUE(m_dir->Write("Bad.lay", c.bytes()));
    RestoreScheme("Bad.lay", 1);
    EXPECT_EQ(RegisteredViewCount(), c.nViews) << c.pszWhat;
    // Even a damaged layout becomes the current one, so a following save goes to its name.
    EXPECT_STREQ(g_szLayoutName, "Bad.lay");
    if (c.check) c.check(*m_dir);
}

std::string WithRecordName(ViewType t, const std::string& name) {
    std::string r = Record(t, "");
    // The bytes are copied without a terminating zero. A name as long as the field thus leaves the
    // text open-ended, which lstrcpynA in Record would not allow. A longer one would overwrite the
    // fields behind it.
    memcpy(&r[sizeof(tdViewDataRec) + offsetof(tdViewSettingsRec, szName)], name.data(), name.size());
    return r;
}

const tdViewSettingsRec* FirstSettings() {
    HWND h = RegistryEntry(1) ? RegistryEntry(1)->hWnd : nullptr;
    const tdViewSettingsRec* s = ViewSettingsOf(h);
    UnlockViewData(h);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLayouts,
    ::testing::Values(
        BadCase{"a short header keeps the rest", [] { return Header().substr(0, 100); }, 0,
                [](kdtest::InstallDir&) {
                    // The replay passes the header's value on to this global, so the 7 shows both
                    // that the header field survived and that it was applied.
                    EXPECT_EQ(CxlRepConfirmEnabled, 7);
                    EXPECT_STREQ(g_Scheme.szHistorySuffix, ".US1");
                }},
        BadCase{"70 not 344: no views", [] { return Header(70) + Record(50, "A"); }, 0, nullptr},
        BadCase{"a cut record: the views so far stay",
                [] { return Header() + Record(50, "A") + Record(41, "B", 1, 20) + Record(44, "C").substr(0, 200); }, 2,
                nullptr},
        BadCase{"a tab in a name empties it", [] { return Header() + Record(50, "MS\tFT"); }, 1,
                [](kdtest::InstallDir&) {
                    EXPECT_STREQ(FirstSettings()->szName, "");
                    EXPECT_EQ(kdtest::Text(RegistryEntry(1)->hWnd), "Quick Quote");
                }},
        BadCase{"texts without their zero are cut inside their fields",
                [] {
                    std::string h = Header();
                    // The three fills cover their fields completely. The one at 36 runs up to 49,
                    // where the next begins, so without a cut the symbol list would read on into
                    // the suffix.
                    memset(&h[13], 'N', 13);
                    memset(&h[36], 'S', 13);
                    memset(&h[49], 'X', 5);
                    return h + WithRecordName(50, std::string(30, 'Q'));
                },
                1,
                [](kdtest::InstallDir&) {
                    // A cut text keeps the size of its field less one: 12 of 13, 4 of 5 for the
                    // suffix, and 29 of 30 for the view's name.
                    EXPECT_EQ(strlen(g_Scheme.szSymbolList), 12u);
                    EXPECT_STREQ(g_Scheme.szHistorySuffix, "XXXX");
                    EXPECT_EQ(strlen(FirstSettings()->szName), 29u);
                }},
        BadCase{"show command 0 opens shown normally", [] { return Header() + Record(41, "P", 0); }, 1,
                [](kdtest::InstallDir&) { EXPECT_EQ(FirstSettings()->nShowCmd, SW_SHOWNORMAL); }},
        BadCase{"bars 0 are 1000",
                [] {
                    std::string h = Header();
                    memset(&h[offsetof(tdSchemeRec, nChartBars)], 0, 4);
                    return h;
                },
                0, [](kdtest::InstallDir&) {
                    EXPECT_EQ(g_Scheme.nChartBars, 1000);
                    EXPECT_EQ(g_nHistoryLength, 1000) << "the charts ask for as many";
                }}));

TEST_F(Layouts, AReadOnlyLayoutReplays) {
    ASSERT_TRUE(m_dir->Write("Locked.lay", Header() + Record(50, "A") + Record(41, "B", 1, 30)));
    ASSERT_TRUE(SetFileAttributesA("Locked.lay", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(RestoreScheme("Locked.lay", 1), 1);
    EXPECT_EQ(RegisteredViewCount(), 2);
    EXPECT_EQ(kdtest::Text(g_hFrameWnd), "Kalderon [Locked]");
    // Saving over it fails: the old file stays, with the option tables' file it names, and the
    // trader is told.
    ASSERT_TRUE(m_dir->Write("OAWLocked0000beef.def", "[CALL_TABLE]\r\n"));
    std::string before = m_dir->Read("Locked.lay");
    // The refused save must leave three things as they were: the layout file, the option tables'
    // file that belongs to it, and a directory without temporary files. The checks below take them
    // in turn.
    EXPECT_FALSE(SaveLayout());
    EXPECT_EQ(m_dir->Read("Locked.lay"), before);
    EXPECT_TRUE(m_dir->Exists("OAWLocked0000beef.def")) << "a failed save keeps the old layout's files";
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(Save Layout):The layout Locked.lay could not be saved."),
              std::string::npos);
    SetFileAttributesA("Locked.lay", FILE_ATTRIBUTE_NORMAL);
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA("lay*.tmp", &fd);
    // INVALID_HANDLE_VALUE means that nothing matched the pattern. FindClose must not be given
    // that value, hence the test on the next line.
    EXPECT_EQ(hFind, INVALID_HANDLE_VALUE) << "no temporary file is left";
    if (hFind != INVALID_HANDLE_VALUE) FindClose(hFind);
    // Saved once it may be written: no option window wrote that file again, so it goes.
    EXPECT_TRUE(SaveLayout());
    EXPECT_FALSE(m_dir->Exists("OAWLocked0000beef.def"));
}

TEST_F(Layouts, AShortNameIsShownWholeInTheCaption) {
    // The name has two characters and no ".lay", so taking four characters off its end for the
    // caption would go wrong.
    RestoreScheme("ab", 1);
    EXPECT_EQ(kdtest::Text(g_hFrameWnd), "Kalderon [ab]");
    // A name that leads out of the directory must not create a file there, although replaying an
    // unknown plain name may.
    RestoreScheme("..\\x.lay", 1);
    EXPECT_FALSE(m_dir->Exists("..\\x.lay"));
}

// ---- the dialogs, driven through their fields ----

std::vector<std::function<void(HWND)>> g_steps;
std::string g_dialogCaption;
VOID CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD) {
    HWND h = kdtest::FindThreadWindow(nullptr, g_dialogCaption.c_str());
    // The timer may tick before the dialog is up or visible. The queue is then left untouched and
    // the next tick tries again.
    if (!h || !IsWindowVisible(h) || g_steps.empty()) return;
    auto step = g_steps.front();
    // The step is taken off the queue, and the timer stopped if it was the last, before the step
    // runs. A step can press OK and open another modal loop, in which a tick would otherwise start
    // the same step again.
    g_steps.erase(g_steps.begin());
    if (g_steps.empty()) KillTimer(nullptr, id);
    step(h);
}

// This has to be called before the dialog is opened. The timer belongs to no window, so Windows
// chooses its number and passes it to RunStep, which needs it to stop the timer.
void Script(const char* pszCaption, std::vector<std::function<void(HWND)>> steps) {
    g_dialogCaption = pszCaption;
    g_steps = std::move(steps);
    SetTimer(nullptr, 0, 50, RunStep);
}

std::function<void(HWND)> TypeAndOk(const std::string& text) {
    // The text is captured by value, because the step runs long after this function has returned.
    return [text](HWND h) {
        SetDlgItemTextA(h, 5487, text.c_str());
        SendMessageA(h, WM_COMMAND, IDOK, 0);
    };
}
const std::function<void(HWND)> kCancel = [](HWND h) { SendMessageA(h, WM_COMMAND, IDCANCEL, 0); };

struct NameCase {
    const char* pszTyped;
    const char* pszFile; // saved as, or null: refused
};

class SaveAsNames : public Desktop, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveAsNames, OnlyBareNamesAreTaken) {
    const NameCase& c = GetParam();
    if (c.pszFile) {
        // One step is enough, since an accepted name closes the dialog and lets ShowSaveLayoutAs
        // return.
        Script("Save Layout As", {TypeAndOk(c.pszTyped)});
        EXPECT_EQ(ShowSaveLayoutAs(), 1);
        EXPECT_TRUE(m_dir->Exists(c.pszFile));
        EXPECT_STREQ(g_szLayoutName, c.pszFile);
    } else {
        // A refused name leaves the dialog open, so a second step has to cancel it. Without that
        // the call below would not return and the test would hang.
        Script("Save Layout As", {TypeAndOk(c.pszTyped), kCancel});
        EXPECT_EQ(ShowSaveLayoutAs(), 0);
        EXPECT_STREQ(g_szLayoutName, "Untitled.lay");
        EXPECT_NE(m_dir->ReadEventLogs().find("Layout exists or name invalid. Please choose a different name."),
                  std::string::npos);
    }
}

// Names are cut to 8 characters, which with ".lay" and the zero fill the 13 bytes of a layout
// name. NUL and COM1 are refused because Windows takes them for devices, not files.
INSTANTIATE_TEST_SUITE_P(Table, SaveAsNames,
                         ::testing::Values(NameCase{"ABCDEFGHIJ", "ABCDEFGH.lay"}, NameCase{"Day", "Day.lay"},
                                           NameCase{"a\"b", nullptr}, NameCase{"a\\b", nullptr}, NameCase{"NUL", nullptr},
                                           NameCase{"COM1", nullptr}, NameCase{"", nullptr}));

TEST_F(Layouts, OverwriteAnsweredNoKeepsTheDialogAndTheFile) {
    ASSERT_TRUE(m_dir->Write("Day.lay", "old"));
    Script("Save Layout As", {TypeAndOk("Day"), kCancel}); // the logged question answers no
    EXPECT_EQ(ShowSaveLayoutAs(), 0);
    EXPECT_EQ(m_dir->Read("Day.lay"), "old");
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(Layout Exists):Layout Exists. Overwrite Y/N"), std::string::npos);
}

TEST_F(Layouts, NewLayoutRefusesATakenNameThenStartsAnEmptyOne) {
    ASSERT_TRUE(m_dir->Write("Day.lay", Header()));
    Open(50);
    // The taken name is refused outright, without the overwrite question of Save Layout As. The
    // dialog stays open, and the second step types a free name into it.
    Script("New Layout", {TypeAndOk("Day"), TypeAndOk("Fresh")});
    EXPECT_EQ(ShowNewLayout(), 1);
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(New Layout Error):Layout exists or name invalid."),
              std::string::npos);
    EXPECT_STREQ(g_szLayoutName, "Fresh.lay");
    EXPECT_TRUE(m_dir->Exists("Fresh.lay"));
    EXPECT_EQ(RegisteredViewCount(), 0) << "the views of the old layout are closed";
    EXPECT_EQ(kdtest::Text(g_hFrameWnd), "Kalderon [Fresh]");
}

TEST_F(Layouts, OpenExistingListsOnlyNamesThatFitAndReplaysTheChoice) {
    ASSERT_TRUE(m_dir->Write("Day.lay", Header() + Record(41, "P")));
    // This name has 15 characters, more than the 12 that a layout name can hold, so it must not be
    // offered.
    ASSERT_TRUE(m_dir->Write("TooLongName.lay", Header()));
    std::vector<std::string> listed;
    // Capturing the list by reference works because Command returns after the dialog has closed,
    // while the vector is still alive.
    Script("Open Existing Layout", {[&listed](HWND h) {
                HWND hList = GetDlgItem(h, 101);
                for (int i = 0; i < SendMessageA(hList, LB_GETCOUNT, 0, 0); ++i) {
                    char sz[64];
                    SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
                    listed.push_back(sz);
                }
                // Setting the selection by message sends no notification to the dialog, so the
                // choice has to be read from the list when OK arrives.
                SendMessageA(hList, LB_SETCURSEL, 0, 0);
                SendMessageA(h, WM_COMMAND, IDOK, 0);
            }});
    Command(2017);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], "Day.lay");
    EXPECT_STREQ(g_szLayoutName, "Day.lay");
    EXPECT_EQ(CountViewsOfType(41), 1);
    EXPECT_TRUE(IsWindowVisible(g_hFrameWnd));
}

} // namespace

namespace {

TEST_F(Layouts, ALevelTwoWindowIsSavedWithItsKind) {
    // A real Level II window, whose skin its data block keeps.
    RegisterLvl2MontageClass(GetModuleHandleA(nullptr));
    // The Level II window needs its real view records here, so these entries of the host table are
    // replaced, and the opener installed, before the window is opened.
    g_Host.pfnInitViewRecords = [](HWND hWnd, void* v, int nType, const tdViewSettingsRec* s) {
        return InitViewRecords(hWnd, v, nType, s);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    g_Host.pfnKDZOrder = KDZOrder;
    InstallLevel2Opener();
    HWND h = Open(VT_LEVEL2);
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    ASSERT_NE(d, nullptr);
    // The style is changed in the window's live data and not in its settings record. The 300 found
    // in the file therefore shows that the save translates the one into the other.
    d->Options.wStyle = 2;
    strcpy(g_szLayoutName, "L2.lay");
    ASSERT_TRUE(SaveLayout());
    std::string bytes = m_dir->Read("L2.lay");
    // A Level II view adds no block of its own, so the file is the header and one plain record,
    // and the settings stand right behind the view data.
    ASSERT_EQ(bytes.size(), sizeof(tdSchemeRec) + kRecord);
    const tdViewSettingsRec* s = reinterpret_cast<const tdViewSettingsRec*>(bytes.data() + sizeof(tdSchemeRec) + sizeof(tdViewDataRec));
    EXPECT_EQ(s->nLevel2Kind, 300);
}

} // namespace
