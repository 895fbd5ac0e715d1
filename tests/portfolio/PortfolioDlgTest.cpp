// "Portfolio Window Options" (8604) run modally over a real Portfolio window and driven from inside
// its loop: the controls from the record, the enabling rules, the default tab list, the spread
// group by the login's feature bit, OK storing back (the inverted boxes included) and Cancel
// changing nothing; and 8600 of the window running it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include "PortfolioFixture.h"
#include "WinTbl.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/TradeReports.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Looks the dialog up by its exact title on every call and caches no handle, so each test, and
// each case of a looped test, reaches the dialog now on screen. A hidden window counts as absent,
// which lets OnDialog use this as its test for the dialog being ready.
HWND Dialog()
{
    HWND h = FindThreadWindow(nullptr, "Portfolio Window Options");
    return h && IsWindowVisible(h) ? h : nullptr;
}
HWND Item(int id) { return GetDlgItem(Dialog(), id); }
// A real click: an auto check box toggles and tells the dialog.
void ClickBox(int id) { SendMessageA(Item(id), BM_CLICK, 0, 0); }
// Posted, not sent: the script step returns first and the dialog's own loop then handles the
// button. The dialog is therefore still there for the rest of the step that calls this or Cancel.
void Ok() { PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDOK))); }
void Cancel()
{
    PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDCANCEL)));
}
// Wraps a script step so that it runs once Dialog returns a visible window.
std::function<bool()> OnDialog(std::function<void(HWND)> fn) { return WhenShown(Dialog, std::move(fn)); }

// Writes two characters and a space for each control: E or - for enabled, x or . for checked. A
// disabled box that keeps its tick reads "-x ". The trailing space is part of the result, so the
// expected strings must carry it.
std::string States(std::initializer_list<int> ids)
{
    std::string s;
    for (int id : ids) {
        s += Enabled(Item(id)) ? 'E' : '-';
        s += Checked(Item(id)) ? 'x' : '.';
        s += ' ';
    }
    return s;
}

// Reads a combo's entries in list order. CB_GETLBTEXT takes no buffer size, so an entry must fit
// in 128 bytes with its terminator. An error count of -1 skips the loop and gives an empty list.
std::vector<std::string> ListTexts(HWND hCombo)
{
    std::vector<std::string> v;
    int n = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[128] = "";
        SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
        v.push_back(sz);
    }
    return v;
}

class PortfolioDlgTest : public PortfolioWindowTest {
protected:
    void SetUp() override
    {
        PortfolioWindowTest::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can count on an open
        // window.
        ASSERT_TRUE(Open());
        // Every option starts at zero, so a test sets just the fields it cares about.
        memset(&m_rec, 0, sizeof m_rec);
        m_rec.fCommission = 0.05f;
        m_rec.fFee = 46.8f;
    }
    PortfolioWindowRec m_rec;
};

} // namespace

TEST_F(PortfolioDlgTest, TheSoundAndAlertBoxesEnableTheirNeighbours)
{
    m_rec.bFillNotify = 1;
    m_rec.bCustomFillSound = 1;
    snprintf(m_rec.szFillSound, sizeof m_rec.szFillSound, "my fill.wav");
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnDialog([&](HWND) {
        // Fill sound off: its custom box and file are off; the file shows all the same.
        seen.push_back(States({IDC_PWO_CUSTOM_FILL_SOUND, IDC_PWO_FILL_SOUND_FILE}) + Text(Item(IDC_PWO_FILL_SOUND_FILE)));
        ClickBox(IDC_PWO_FILL_SOUND);
        seen.push_back(States({IDC_PWO_CUSTOM_FILL_SOUND, IDC_PWO_FILL_SOUND_FILE}));
        ClickBox(IDC_PWO_CUSTOM_FILL_SOUND);
        seen.push_back(States({IDC_PWO_CUSTOM_FILL_SOUND, IDC_PWO_FILL_SOUND_FILE}));
        // Notify on: focus and classic enabled, and the alert lines while not classic.
        seen.push_back(States({IDC_PWO_FOCUS_NOTIFY, IDC_PWO_CLASSIC_ALERT, IDC_PWO_SINGLE_LINE_ALERTS,
                               IDC_PWO_ALL_PARTIALS}));
        // Both boxes are ticked before classic goes on, so that finding them unchecked afterwards
        // shows classic cleared them and not that they were never set.
        ClickBox(IDC_PWO_APPLY_ACCMON);
        ClickBox(IDC_PWO_SINGLE_LINE_ALERTS);
        ClickBox(IDC_PWO_CLASSIC_ALERT);
        seen.push_back(States({IDC_PWO_FIRST_PARTIAL, IDC_PWO_ALL_PARTIALS, IDC_PWO_COMPLETED_ONLY,
                               IDC_PWO_SINGLE_LINE_ALERTS, IDC_PWO_CURRENT_USER_ONLY, IDC_PWO_APPLY_ACCMON}));
        // Classic goes off again first, so that turning notify off is what disables the single
        // line box in the next reading.
        ClickBox(IDC_PWO_CLASSIC_ALERT);
        ClickBox(IDC_PWO_FILL_NOTIFY);
        seen.push_back(States({IDC_PWO_FOCUS_NOTIFY, IDC_PWO_CLASSIC_ALERT, IDC_PWO_SINGLE_LINE_ALERTS}));
        // The reject sound the same way.
        ClickBox(IDC_PWO_REJECT_SOUND);
        // The custom box can be clicked now because the reject sound has just been turned on. It
        // keeps this tick when the sound goes off again: the last reading is "-x -. ", unlike the
        // boxes that classic clears.
        ClickBox(IDC_PWO_CUSTOM_REJECT_SOUND);
        seen.push_back(States({IDC_PWO_CUSTOM_REJECT_SOUND, IDC_PWO_REJECT_SOUND_FILE}));
        ClickBox(IDC_PWO_REJECT_SOUND);
        seen.push_back(States({IDC_PWO_CUSTOM_REJECT_SOUND, IDC_PWO_REJECT_SOUND_FILE}));
        Cancel();
    }));
    PortfolioWindowRec before = m_rec;
    // Blocks until the script closes the dialog, so the locals captured by reference outlive the
    // step. Only OK returns 1.
    EXPECT_NE(ShowPortfolioOptionsDlg(m_hWnd, 0, &m_rec), 1);
    // Checked before the readings, so a script that never reached the dialog is reported as such
    // and not as a mismatch in the strings.
    ASSERT_FALSE(s.GaveUp());
    std::vector<std::string> want = {
        "-x -. my fill.wav", "Ex E. ", "E. -. ", "E. E. E. Ex ",
        // Classic: the partial buttons, the single line and the user boxes off, both unchecked.
        "-. -x -. -. -. -. ", "-. -. -. ", "Ex E. ", "-x -. ",
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(memcmp(&before, &m_rec, sizeof m_rec), 0) << "Cancel changes nothing";
}

TEST_F(PortfolioDlgTest, OkStoresTheBoxesBackAndTheInvertedOnesInverted)
{
    m_rec.bNoPendingWarning = 1;          // "Pending Warning Box" off
    m_rec.bFillNotify = 1;
    m_rec.bRejectFlags = PWO_SYSMSGBOX_OFF;
    m_rec.nPnlPrice = 4;
    // The partial mode is kept in the global options and not in the record. Mode 3 shows as
    // "completed only" checked, and picking the first partial button stores 1.
    g_PortfolioOptions.nPartialMode = 3;
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnDialog([&](HWND) {
        seen.push_back(States({IDC_PWO_PENDING_WARNING, IDC_PWO_SYSMSG_ENABLE, IDC_PWO_COMPLETED_ONLY}));
        seen.push_back(Text(Item(IDC_PWO_COMMISSION)) + " " + Text(Item(IDC_PWO_FEE)));
        seen.push_back(Text(Item(IDC_PWO_PNL_PRICE)));
        seen.push_back(Text(Item(IDC_PWO_SUMMARY_GROUP)) + "/" + Text(Item(IDC_PWO_ORDERS_GROUP)));
        ClickBox(IDC_PWO_PENDING_WARNING);
        ClickBox(IDC_PWO_SINGLE_LINE_SPREADS);
        ClickBox(IDC_PWO_WARN_OTHER_USERS);
        ClickBox(IDC_PWO_HOT_BUTTONS);
        ClickBox(IDC_PWO_FIRST_PARTIAL);
        SetWindowTextA(Item(IDC_PWO_COMMISSION), "0.0075");
        SetWindowTextA(Item(IDC_PWO_FEE), "12.5");
        // CB_SETCURSEL sends the dialog no selection notice, so the 6 has to be picked up from the
        // combo itself when OK is handled.
        SendMessageA(Item(IDC_PWO_PNL_PRICE), CB_SETCURSEL, 6, 0);
        Ok();
    }));
    EXPECT_EQ(ShowPortfolioOptionsDlg(m_hWnd, 0, &m_rec), 1);
    ASSERT_FALSE(s.GaveUp());
    std::vector<std::string> want = {"E. E. Ex ", "0.050 46.80", "Average", "Order Summary Table/Orders Table"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(m_rec.bNoPendingWarning, 0) << "\"Pending Warning Box\" checked stores 0 at 1180";
    // The script never touches "Enable", so this shows that OK writes an unchanged inverted box
    // back with the same sense. The mask leaves the other bits of the field out of the comparison.
    EXPECT_EQ(m_rec.bRejectFlags & PWO_SYSMSGBOX_OFF, PWO_SYSMSGBOX_OFF) << "\"Enable\" unchecked sets the bit";
    EXPECT_EQ(m_rec.bSingleLineSpreads, 1);
    EXPECT_EQ(m_rec.bWarnOtherUsers, 1);
    EXPECT_EQ(m_rec.bViewFlags & PWO_HOT_BUTTONS, PWO_HOT_BUTTONS);
    EXPECT_FLOAT_EQ(m_rec.fCommission, 0.0075f);
    EXPECT_FLOAT_EQ(m_rec.fFee, 12.5f);
    EXPECT_EQ(m_rec.nPnlPrice, 6);
    EXPECT_EQ(g_PortfolioOptions.nPartialMode, 1);
    // The price choice is stored twice, in the record and in the global options, and the two must
    // agree.
    EXPECT_EQ(g_PortfolioOptions.nPnlPrice, 6);
    EXPECT_TRUE(g_PortfolioOptions.bSingleLineSpreads);
    EXPECT_NE(m_pDir->ReadEventLogs().find("P&L Preference Calculation: 6 selected in the port win options"),
              std::string::npos);
}

TEST_F(PortfolioDlgTest, TheDefaultTabListAndTheSpreadGroup)
{
    // One run of the dialog: the first three fields go into globals before the window opens,
    // nDefault goes into the record, and the rest is what the dialog should show.
    struct Case {
        int nType;
        int nStyle;
        uint32_t uFeatures;
        int nDefault;
        std::vector<std::string> want;
        std::string selected;
        bool bSpread;
    };
    // The default tab is a page number and not a list index: 7 selects "Order Summary", which is
    // entry 6, and 10 selects "Pending Orders", entry 7. No entry answers to 11 in the last case,
    // so the first one is selected.
    const Case kCases[] = {
        {0, 0, 0, 7,
         {"Open Positions", "Closed Positions", "Orders", "Buying Power", "Profit/Loss", "Account Statistics",
          "Order Summary"},
         "Order Summary", false},
        {0, 1, 0x4000000, 10,
         {"Open Positions", "Closed Positions", "Orders", "Buying Power", "Profit/Loss", "Account Statistics",
          "Order Summary", "Pending Orders"},
         "Pending Orders", true},
        {2, 0, 0, 11,
         {"Open Positions", "Closed Positions", "Orders", "Buying Power", "Profit/Loss", "Account Statistics",
          "Order Summary"},
         "Open Positions", false},
    };
    for (const Case& c : kCases) {
        // The window from SetUp or from the previous case goes first, so that each case opens its
        // window under its own globals.
        DestroyWindow(m_hWnd);
        g_Host.nInstallType = c.nType;
        g_nPortfolioWindowStyle = c.nStyle;
        g_uLoginFeatureMask = c.uFeatures;
        ASSERT_TRUE(Open());
        m_rec.nDefaultTab = c.nDefault;
        std::vector<std::string> texts;
        std::string selected;
        bool bSpread = false, bBoxes = false;
        ModalScript s;
        s.Add(OnDialog([&](HWND) {
            texts = ListTexts(Item(IDC_PWO_DEFAULT_TAB));
            selected = Text(Item(IDC_PWO_DEFAULT_TAB));
            bSpread = Visible(Item(IDC_PWO_SPREAD_GROUP));
            bBoxes = Visible(Item(IDC_PWO_SPREAD_SPAWN)) && Visible(Item(IDC_PWO_SPREAD_CXLREP));
            Ok();
        }));
        EXPECT_EQ(ShowPortfolioOptionsDlg(m_hWnd, 0, &m_rec), 1);
        ASSERT_FALSE(s.GaveUp());
        EXPECT_EQ(texts, c.want) << c.nType;
        EXPECT_EQ(selected, c.selected) << c.nType;
        EXPECT_EQ(bSpread, c.bSpread) << c.nType;
        EXPECT_EQ(bBoxes, c.bSpread) << c.nType;
        // A page that was not on the list is replaced on OK: 11 comes back as 0, the page of "Open
        // Positions", while 7 and 10 come back unchanged.
        EXPECT_EQ(m_rec.nDefaultTab, c.nDefault == 11 ? 0 : c.nDefault) << "OK stores the chosen page";
    }
    // The last case has already left the feature mask at 0, so just these two are put back.
    g_Host.nInstallType = 0;
    g_nPortfolioWindowStyle = 0;
}

TEST_F(PortfolioDlgTest, TheWindowsOptionsCommandRunsTheDialogOverItsRecord)
{
    ModalScript s;
    s.Add(OnDialog([&](HWND) {
        ClickBox(IDC_PWO_CANCEL_ALL_WARNING);
        ClickBox(IDC_PWO_NO_HIGHLIGHT);
        Ok();
    }));
    EXPECT_FALSE(PortfolioWarningBox());
    // Returns only after the dialog has closed, since the window runs it modally inside the
    // command. The script step must therefore be queued beforehand.
    SendMessageA(m_hWnd, WM_COMMAND, IDM_PORT_OPTIONS, 0);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_TRUE(PortfolioWarningBox()) << "the cancels read the new Warning Box";
    // The open window's table is inspected directly: the new option has to reach it without the
    // window being reopened.
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, IDC_PORT_SUMMARY_TABLE));
    ASSERT_TRUE(t);
    EXPECT_EQ(WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & WT_OPT_HIGHLIGHT, 0) << "Remove Highlight Bar";
    // The settings file is read once the window is gone, and the handle is cleared so that the
    // fixture does not keep a dead one.
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    EXPECT_EQ(m_pDir->Read(kFillAlertFile).substr(0, 5), "00011");
}

// The row options and the reject notice chosen in the dialog reach the code that builds the rows
// and reads the reports.
TEST_F(PortfolioDlgTest, TheChosenRowOptionsAndRejectNoticeAreTheOnesTheRowsRead)
{
    // The dialog writes to process-wide options that later tests would see. A destructor resets
    // them even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore()
        {
            PortRowOptions() = tdPortRowOptions();
            TradeReportSettings() = TradeReportOptions();
            g_PortfolioOptions = PortfolioOptionGlobals();
        }
    } restore;
    ModalScript s;
    s.Add(OnDialog([&](HWND) {
        ClickBox(IDC_PWO_COMBINE_SAME_SIDE);
        ClickBox(IDC_PWO_HIDE_PARENTS);
        ClickBox(IDC_PWO_REJECT_NOTIFY);
        Ok();
    }));
    // Shows that the option starts off, so the true value read later comes from the dialog.
    EXPECT_FALSE(PortRowOptions().bCombineSameSide);
    SendMessageA(m_hWnd, WM_COMMAND, IDM_PORT_OPTIONS, 0);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_TRUE(PortRowOptions().bCombineSameSide);
    EXPECT_TRUE(PortRowOptions().bHideParents);
    EXPECT_FALSE(PortRowOptions().bCombineUsers) << "an option not chosen stays off";
    EXPECT_TRUE(TradeReportSettings().bRejectNotice);
}

TEST_F(PortfolioDlgTest, TheViewMenuTakesTheOptionsCommandOnce)
{
    HMENU hMenu = CreateMenu();
    HMENU hFile = CreatePopupMenu();
    AppendMenuA(hFile, MF_STRING, 9007, "Export Table to CSV");
    AppendMenuA(hFile, MF_STRING, 5574, "Print Tables");
    AppendMenuA(hFile, MF_STRING, 6008, "E&xit");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    AddPortfolioMenuItems(hMenu);
    // The second call must add nothing: three items plus one command make 4, where a repeat would
    // make 5.
    AddPortfolioMenuItems(hMenu);
    ASSERT_EQ(GetMenuItemCount(hFile), 4);
    // Position 2 puts the command after "Print Tables" and moves "E&xit" to position 3.
    EXPECT_EQ(GetMenuItemID(hFile, 2), static_cast<UINT>(IDM_PORT_OPTIONS));
    char sz[64] = "";
    GetMenuStringA(hFile, 2, sz, sizeof sz, MF_BYPOSITION);
    EXPECT_STREQ(sz, "Setup Port Win Options");
    // Destroys the File popup as well, because it is attached to this menu.
    DestroyMenu(hMenu);
}
