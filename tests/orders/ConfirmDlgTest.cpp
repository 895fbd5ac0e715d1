// The order confirmation window as a ticket uses it: a small confirmation kind of the test's own
// fills the tables, the window runs modally in a throw-away installation and is driven from a
// script inside its loop (buttons, the drawn check box, the tables' menu commands, the close
// box), read back (texts, rows shown, pixels) and its layout file "Confirm.dat" read byte by byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../RorUru64/src/WinTbl.h"
#include "frame/SizeBar.h"
#include "orders/ConfirmDlg.h"
#include "orders/LayoutControls.h"
#include "orders/OrderConfirm.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/ViewSupport.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Filled by RecordLine while the fixture's log sink is set. Tests that loop over cases clear it
// for each case, because SetUp runs only once for the whole loop.
std::vector<std::string> s_log;
// A null line is kept as an empty one, since a std::string must not be built from a null pointer.
void RecordLine(int, const char* pszLine) { s_log.push_back(pszLine ? pszLine : ""); }
// Matches any part of a recorded line, so a test can look for the fixed beginning of a message,
// such as "Disable Confirmation ", and leave the rest open.
bool Logged(const std::string& text) {
    for (const auto& l : s_log)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
// The callback given to InitLayoutControls; both strings are dropped.
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// One AddRow call as data. A null caption with a null value stands for a spacer row, and -1 in a
// colour field is used for rows without a colour of their own.
struct Row {
    const char* caption;
    const char* value;
    int flags;
    int valueColor;
    int captionColor;
};

// The order rows of the test's kind: a buy, a sell, a spacer, shares with separators.
const std::vector<Row> kOrderRows = {
    {"Action: ", "BUY", CONFIRM_ROW_ORDER, CONFIRM_COLOR_BUY, CONFIRM_COLOR_BUY},
    {"Symbol: ", "IBM", CONFIRM_ROW_ORDER, -1, -1},
    {nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1},
    {"Shares: ", "1000", CONFIRM_ROW_ORDER | CONFIRM_ROW_THOUSANDS, -1, -1},
    {"Contra: ", "SELL", CONFIRM_ROW_ORDER, CONFIRM_COLOR_SELL, CONFIRM_COLOR_SELL},
    {"Route: ", "ARCA", CONFIRM_ROW_ORDER, -1, -1},
};
// The CONFIRM_ROW_ALGO flag sends these rows to the second table, so a dialog given them has two
// panes with the size bar between them.
const std::vector<Row> kAlgoRows = {
    {"Start Time: ", "09:30", CONFIRM_ROW_ALGO, -1, -1},
    {"End Time: ", "16:00", CONFIRM_ROW_ALGO, -1, -1},
    {"Urgency: ", "High", CONFIRM_ROW_ALGO, -1, -1},
};

// A confirmation kind of the test's own.
class TestConfirm : public CConfirmDlg {
public:
    // Everything set here has to stand before DoModal builds the window. The header names the
    // layout section and carries its own line end; an empty header gives a kind that neither reads
    // nor saves a layout.
    TestConfirm(HWND hParent, const char* pszHeader = "[ORDERS_EQUITY]\r\n", std::vector<Row> rows = kOrderRows,
                std::vector<Row> algo = {})
        : CConfirmDlg(hParent), m_rows(rows), m_algo(algo) {
        snprintf(m_szSectionHeader, sizeof m_szSectionHeader, "%s", pszHeader);
        strcpy(m_szTitle, "Order Confirmation");
        m_nWidth = 360;
        // The warning test counts on this height: a warning adds 40, which makes 340.
        m_nHeight = 300;
    }
    // Runs when the window is built and again on "Reset Defaults", so it must be able to add all
    // its rows a second time. The order counts: the Route row's number has to be known before the
    // strategy row can be inserted behind it.
    void CreateListItems() override {
        for (const Row& r : m_rows) {
            int n = AddRow(r.caption, r.value, r.flags, r.valueColor, r.captionColor);
            // Spacer rows have a null caption, which strcmp must not be given. The number AddRow
            // returned is kept for InsertRowAfter below.
            if (r.caption && strcmp(r.caption, "Route: ") == 0) m_nRouteRow = n;
        }
        for (const Row& r : m_algo) AddRow(r.caption, r.value, r.flags, r.valueColor, r.captionColor);
        // Being listed in m_lateRows is what puts this row last in the window, even when the saved
        // order names it first.
        if (m_lateRow) m_lateRows.push_back(AddRow("PrefMM: ", "NSDQ", CONFIRM_ROW_ORDER, -1, -1));
        // CONFIRM_ROW_STRATEGY makes the window use the [STRAT_ORDERS] row order in place of
        // [FILTERED_ORDERS].
        if (m_strategy) InsertRowAfter(m_nRouteRow, "Strategy: ", "VWAP", CONFIRM_ROW_ORDER | CONFIRM_ROW_STRATEGY, -1, -1);
        // Lets a test tell a window that was never built (0) from one built once (1) or rebuilt by
        // a reset (2).
        ++m_nBuilds;
    }

    // Read back.
    std::vector<std::string> Shown(bool bAlgo = false) const {
        std::vector<std::string> v;
        tdWinTableRec* t = bAlgo ? m_pAlgoTbl : m_pOrderTbl;
        // i is a place on the screen and r the number of the row standing there. A negative r ends
        // the list, so hidden rows are left out and the captions come in the order the trader
        // sees. A missing table gives an empty list.
        for (int i = 0, r; t && (r = WtGetRowAt(t, 0, i)) >= 0; ++i) {
            ConfirmRowRec row = {};
            WtReadRow(t, 0, r, &row);
            v.push_back(row.szCaption);
        }
        return v;
    }
    // Takes the row's own number, not its place on the screen. In kOrderRows the spacer counts
    // too, so Shares is row 3.
    std::string Value(int nRow) const {
        ConfirmRowRec row = {};
        WtReadRow(m_pOrderTbl, 0, nRow, &row);
        return row.szValue;
    }
    RECT CheckRect() const { return m_checkBox.m_rc; }
    bool CheckVisible() const { return m_checkBox.IsVisible(); }
    int CheckValue() const { return m_checkBox.m_nValue; }
    std::string CheckText() const { return m_checkBox.m_szText; }
    bool WarningVisible() const { return m_warningLabel.IsVisible(); }
    RECT WarningRect() const { return m_warningLabel.m_rc; }
    bool ShowFrame() const { return m_bShowFrame; }
    bool AutoSizeOn() const { return m_bAutoSize; }
    bool SaveOnClose() const { return m_bSaveOnClose; }
    bool LayoutRead() const { return m_bLayoutRead; }
    COLORREF Background() const { return m_clrBackground; }
    int Builds() const { return m_nBuilds; }
    int SizeWidth() const { return m_nWidth; }
    int SizeHeight() const { return m_nHeight; }
    // A table's menu command, as the table reports a choice from its popup menu.
    void Menu(int nCommand, bool bAlgo = false) { WtMenuCommandHit(bAlgo ? m_pAlgoTbl : m_pOrderTbl, nCommand); }

    // This switch and the next must be set before the window runs, because CreateListItems reads
    // them while it builds the rows.
    bool m_lateRow = false;
    bool m_strategy = false;

private:
    std::vector<Row> m_rows, m_algo;
    int m_nBuilds = 0;
};

// Null until the window is both made and visible, which keeps the script's steps from working on a
// half-built dialog.
HWND Shown() {
    HWND h = FindThreadWindow(nullptr, "Order Confirmation");
    return h && IsWindowVisible(h) ? h : nullptr;
}

// Posted, so the running step returns before the dialog acts on the command and closes. The lParam
// is the button's handle, as in a real click notification.
void Post(HWND h, int nId) { PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(h, nId)); }
// The system command that the title bar's close box produces, so the dialog takes the same path as
// for a real click there.
void PostClose(HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }
// The check box is drawn by the dialog and has no window to send a click to. The point lies 6
// pixels inside its left edge at half its height, in the dialog's client coordinates.
void ClickCheck(HWND h, const TestConfirm& d) {
    RECT rc = d.CheckRect();
    ClickAt(h, rc.left + 6, (rc.top + rc.bottom) / 2);
}

// Runs the confirmation with the steps inside its loop; the window's answer.
int RunConfirm(TestConfirm& dlg, std::vector<std::function<bool(HWND)>> steps) {
    // The steps have to be queued before DoModal, which does not return until the window has been
    // answered. The last step must therefore end the dialog.
    ModalScript script;
    for (auto& step : steps)
        script.Add([step] {
            // The window is looked up anew on each try. A step that returns false, or finds no
            // window yet, is not done and is tried again.
            HWND h = Shown();
            return h && step(h);
        });
    int nResult = dlg.DoModal();
    // Catches a dialog that ended before its steps had run; the result alone would not show that
    // some checks were skipped.
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.GaveUp());
    return nResult;
}
// One step that does its work and is done.
std::function<bool(HWND)> Do(std::function<void(HWND)> fn) {
    // Returning true on the first run makes the work happen once. A step that has to wait for
    // something is written as a plain lambda returning false until it is ready.
    return [fn](HWND h) {
        fn(h);
        return true;
    };
}

// The tolerance holds for each colour channel by itself, so softened edges of text still count.
// With tol 70, RGB(60, 200, 50) passes for pure green: the differences are 60, 55 and 50.
bool Near(COLORREF c, COLORREF want, int tol = 40) {
    return abs((int)GetRValue(c) - (int)GetRValue(want)) <= tol && abs((int)GetGValue(c) - (int)GetGValue(want)) <= tol &&
           abs((int)GetBValue(c) - (int)GetBValue(want)) <= tol;
}
// The rectangle is cut to the picture first, so one that reaches past an edge reads no pixel
// outside it. Right and bottom are exclusive, as in any RECT.
int CountNear(const Pixels& px, COLORREF want, RECT rc, int tol = 40) {
    int n = 0;
    for (int y = std::max(0L, rc.top); y < std::min((LONG)px.height, rc.bottom); ++y)
        for (int x = std::max(0L, rc.left); x < std::min((LONG)px.width, rc.right); ++x)
            if (Near(px.At(x, y), want, tol)) ++n;
    return n;
}
// A RECT is two POINTs in a row, so one call with a count of 2 maps both corners from the screen
// to the parent's client area.
RECT ClientRectOf(HWND hParent, HWND hChild) {
    RECT rc;
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The bytes of the file between the header line and its "[END]" line (both included).
std::string SectionOf(const std::string& file, const std::string& header) {
    // The header is passed without its line end, which in this file is CR CR LF. An empty result
    // means that the header or an "[END]" after it is missing.
    size_t b = file.find(header + "\r\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = file.find("[END]\r\r\n", b);
    // The 8 is the length of "[END]" (5) and its line end (3), so the section keeps its last line
    // whole and can be written back as it is.
    return e == std::string::npos ? std::string() : file.substr(b, e + 8 - b);
}
// The lines of a block of a section ("[FILTERED_ALGO]" .. "[FILTERED_ALGO_END]"), without ends.
std::vector<std::string> BlockOf(const std::string& section, const std::string& head) {
    std::vector<std::string> v;
    size_t b = section.find(head + "\r\r\n");
    if (b == std::string::npos) return v;
    // Steps over the head and its three line-end characters: for "[FILTERED_ALGO]" that is 15 + 3
    // = 18.
    b += head.size() + 3;
    // Drops the closing bracket and adds the suffix, so "[FILTERED_ALGO]" gives
    // "[FILTERED_ALGO_END]".
    const std::string end = head.substr(0, head.size() - 1) + "_END]";
    // Each turn takes one line and moves 3 characters past its text to the next. An empty block
    // and a missing one both give an empty list.
    for (size_t e; (e = section.find("\r\r\n", b)) != std::string::npos; b = e + 3) {
        std::string line = section.substr(b, e - b);
        if (line == end) break;
        v.push_back(line);
    }
    return v;
}
std::string ReplaceBlock(std::string section, const std::string& head, const std::vector<std::string>& lines) {
    // The block has to exist: with no head, b is npos and the replace below throws.
    size_t b = section.find(head + "\r\r\n");
    const std::string end = head.substr(0, head.size() - 1) + "_END]\r\r\n";
    size_t e = section.find(end, b);
    std::string body = head + "\r\r\n";
    for (const auto& l : lines) body += l + "\r\r\n";
    // Replaces from the head up to the end line but not including it, so the section's own end
    // line stays in place behind the new body.
    return section.replace(b, e - b, body);
}
// Changes the first "key:" found and leaves the line's end alone, so SetLine(section, "AutoSize",
// "0") turns "AutoSize:1" into "AutoSize:0". The key has to be present.
std::string SetLine(std::string s, const std::string& key, const std::string& value) {
    size_t b = s.find(key + ":");
    size_t e = s.find("\r\r\n", b);
    return s.replace(b, e - b, key + ":" + value);
}

using Captions = std::vector<std::string>;

// Gives each test its own installation directory, an empty log, both confirmation settings at
// their asking state and a visible owner window. The dialogs are locals of the test bodies, so
// they are gone before TearDown takes the ticket and the directory away.
class ConfirmTest : public ::testing::Test {
protected:
    // Window classes belong to the process, so they are registered once for all the tests. The
    // dialog's tables, size bar and buttons depend on them.
    static void SetUpTestSuite() {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        InitLayoutControls(QuietKit);
        WtRegisterClasses(hInst);
        RegisterSizeBarClass(hInst);
        RegisterVovoButtonClass(hInst);
    }
    void SetUp() override {
        m_pDir = new InstallDir();
        s_log.clear();
        SetDebugLogSink(RecordLine);
        // Both settings are globals that a Send can change, so without this reset a ticked check
        // box in one test would carry over into the next.
        OrderConfirmMode = 0;
        CxlRepConfirmEnabled = 1;
        m_hTicket = CreateWindowExA(0, "STATIC", "Ticket", WS_POPUP | WS_VISIBLE, 40, 40, 200, 120, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override {
        DestroyWindow(m_hTicket);
        // The sink comes off so that lines logged between tests are not recorded.
        SetDebugLogSink(nullptr);
        delete m_pDir;
    }
    // Saves this kind's layout from inside the window, then cancels: the file written.
    std::string SaveFrom(TestConfirm& dlg, std::function<void(HWND)> before = nullptr) {
        // The work in "before" runs in the same step ahead of the save: it sees the window as the
        // layout was restored, and what it changes goes into the file. Capturing by reference
        // works because RunConfirm returns only after the dialog has closed.
        RunConfirm(dlg, {Do([&](HWND h) {
                     if (before) before(h);
                     dlg.Menu(IDM_CONFIRM_SAVE);
                     Post(h, IDCANCEL);
                 })});
        return m_pDir->Read("Confirm.dat");
    }
    InstallDir* m_pDir = nullptr;
    HWND m_hTicket = nullptr;
};

// ---- Answers and settings ----

TEST_F(ConfirmTest, AnswersOneForSendTwoForCancelAndTheCloseBox) {
    struct Case {
        const char* name;
        // Ends the window in this case's way, from inside its loop.
        std::function<void(HWND)> end;
        int result;
    };
    const Case cases[] = {
        {"Send", [](HWND h) { Post(h, IDOK); }, 1},
        {"Cancel", [](HWND h) { Post(h, IDCANCEL); }, 2},
        {"close box", [](HWND h) { PostClose(h); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_log.clear();
        TestConfirm dlg(m_hTicket);
        std::string caption, send, cancel;
        int r = RunConfirm(dlg, {Do([&](HWND h) {
                        caption = Text(h);
                        send = Text(GetDlgItem(h, IDOK));
                        cancel = Text(GetDlgItem(h, IDCANCEL));
                        // Has to come last: the texts above are read from buttons that go away
                        // with the window.
                        c.end(h);
                    })});
        EXPECT_EQ(c.result, r);
        EXPECT_EQ("Order Confirmation", caption);
        EXPECT_EQ("Send", send);
        EXPECT_EQ("Cancel", cancel);
        EXPECT_TRUE(Logged("Confirmation window opened"));
        // Compares two truths, so the line must be logged for Send and must be absent for both
        // other endings.
        EXPECT_EQ(c.result == 1, Logged("Confirmation OK button clicked"));
        EXPECT_EQ(0, OrderConfirmMode);
        EXPECT_EQ(1, CxlRepConfirmEnabled);
        EXPECT_FALSE(m_pDir->Exists("Confirm.dat")) << "nothing saved without Save On Close";
    }
}

TEST_F(ConfirmTest, ShowsNothingWhileAnotherModalWindowHoldsTheInput) {
    // A plain window stands in for the other dialog; only its being named as the modal window
    // matters.
    HWND hOther = CreateWindowExA(0, "STATIC", "Other Dialog", WS_POPUP | WS_VISIBLE, 300, 40, 100, 60, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    SetModalWindow(hOther);
    TestConfirm dlg(m_hTicket);
    // Called without RunConfirm, because no window appears for a script to work on. The result 0
    // differs from both answers, 1 for Send and 2 for Cancel.
    int r = dlg.DoModal();
    // The modal window is a setting of the whole process; left in place, it would keep later
    // confirmations from opening.
    SetModalWindow(nullptr);
    DestroyWindow(hOther);
    EXPECT_EQ(0, r);
    EXPECT_EQ(0, dlg.Builds()) << "the window was never made";
    EXPECT_FALSE(Logged("Confirmation window opened"));
    EXPECT_EQ(nullptr, FindThreadWindow(nullptr, "Order Confirmation"));
}

// The two settings are independent: an order confirmation changes only OrderConfirmMode and a
// cancel/replace one only CxlRepConfirmEnabled. Send stores the box either way, Cancel stores
// nothing.
TEST_F(ConfirmTest, DoNotAskIsStoredOnSendOnly) {
    struct Case {
        const char* name;
        bool cxlRep, tick;
        int endId;
        int modeBefore, cxlBefore;
        int modeAfter, cxlAfter;
        bool disabledLogged;
    };
    // Sending with the box clear switches asking back on: the second case goes from
    // kOrderConfirmOff to 0, the fifth from 0 to 1. Those cases also need the box to start clear
    // although the setting is off, or their second step would wait for ever.
    const Case cases[] = {
        {"order, ticked, Send", false, true, IDOK, 0, 1, kOrderConfirmOff, 1, true},
        {"order, clear, Send", false, false, IDOK, kOrderConfirmOff, 1, 0, 1, false},
        {"order, ticked, Cancel", false, true, IDCANCEL, 0, 1, 0, 1, false},
        {"cxl/rep, ticked, Send", true, true, IDOK, 0, 1, 0, 0, true},
        {"cxl/rep, clear, Send", true, false, IDOK, 0, 0, 0, 1, false},
        {"cxl/rep, ticked, Cancel", true, true, IDCANCEL, 0, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_log.clear();
        OrderConfirmMode = c.modeBefore;
        CxlRepConfirmEnabled = c.cxlBefore;
        TestConfirm dlg(m_hTicket);
        // Comes before the window runs, since the mode decides the check box's text as well as the
        // setting that Send stores.
        if (c.cxlRep) dlg.SetCxlRepMode();
        std::string checkText;
        int r = RunConfirm(dlg, {Do([&](HWND h) {
                              checkText = dlg.CheckText();
                              if (c.tick) ClickCheck(h, dlg);
                          }),
                          [&](HWND h) {
                              // Waits until the box holds the wanted value before answering, so
                              // the answer cannot overtake the click.
                              if (dlg.CheckValue() != (c.tick ? 1 : 0)) return false;
                              Post(h, c.endId);
                              return true;
                          }});
        EXPECT_EQ(c.endId == IDOK ? 1 : 2, r);
        EXPECT_EQ(c.cxlRep ? "Do not ask for Cxl && Cxl/Rep Confirmations" : "Do not ask for Confirmations", checkText);
        EXPECT_EQ(c.cxlRep ? CONFIRM_KIND_CXLREP : CONFIRM_KIND_ORDER, dlg.GetKind());
        EXPECT_EQ(c.modeAfter, OrderConfirmMode);
        EXPECT_EQ(c.cxlAfter, CxlRepConfirmEnabled);
        EXPECT_EQ(c.disabledLogged, Logged("Disable Confirmation "));
    }
}

// Here the close box does more than Cancel: with Save On Close on, it writes the layout and stores
// the check box, yet the window's answer is still 2.
TEST_F(ConfirmTest, CloseBoxWithSaveOnCloseWritesTheLayoutAndTheCheckBox) {
    TestConfirm dlg(m_hTicket);
    bool bOn = false;
    int r = RunConfirm(dlg, {Do([&](HWND h) {
                          dlg.Menu(IDM_CONFIRM_SAVEONCLOSE);
                          // Read in the same step as the menu command, because Menu hands the
                          // command to the table directly and the flag has changed when it
                          // returns.
                          bOn = dlg.SaveOnClose();
                          ClickCheck(h, dlg);
                      }),
                      [&](HWND h) {
                          if (!dlg.CheckValue()) return false;
                          PostClose(h);
                          return true;
                      }});
    EXPECT_EQ(2, r);
    EXPECT_TRUE(bOn);
    EXPECT_EQ(kOrderConfirmOff, OrderConfirmMode) << "the check box is stored on close";
    std::string section = SectionOf(m_pDir->Read("Confirm.dat"), "[ORDERS_EQUITY]");
    ASSERT_FALSE(section.empty());
    EXPECT_NE(std::string::npos, section.find("SaveOnClose:1\r\r\n"));
}

TEST_F(ConfirmTest, AWarningAsksYesOrNoInRedAndTheWindowGrows) {
    // The same confirmation without and with a warning.
    TestConfirm plain(m_hTicket);
    // The window without a warning serves as the measure, so the frame and title bar, which both
    // windows have, cancel out in the height comparison below.
    RECT rcPlain = {};
    RunConfirm(plain, {Do([&](HWND h) {
        GetWindowRect(h, &rcPlain);
        Post(h, IDCANCEL);
    })});

    TestConfirm dlg(m_hTicket);
    // Empty and null texts are no warning: they return 0 and leave IsWarning false. A real text
    // returns the new window height, 300 + 40 = 340, and has to be set before the window is built.
    EXPECT_EQ(0, dlg.SetWarningText(""));
    EXPECT_EQ(0, dlg.SetWarningText(nullptr));
    EXPECT_FALSE(dlg.IsWarning());
    EXPECT_EQ(340, dlg.SetWarningText(std::string(200, 'W').c_str())) << "40 pixels higher";
    EXPECT_TRUE(dlg.IsWarning());
    RECT rc = {};
    std::string yes, no;
    bool checkShown = true, warningShown = false;
    int redText = 0;
    OrderConfirmMode = 0;
    int r = RunConfirm(dlg, {Do([&](HWND h) {
                          GetWindowRect(h, &rc);
                          yes = Text(GetDlgItem(h, IDOK));
                          no = Text(GetDlgItem(h, IDCANCEL));
                          checkShown = dlg.CheckVisible();
                          warningShown = dlg.WarningVisible();
                          Pixels px = CaptureClient(h);
                          // Counts only inside the label's own rectangle, so the red of the No
                          // button cannot pass for warning text.
                          redText = CountNear(px, RGB(255, 0, 0), dlg.WarningRect(), 60);
                          // The hidden check box takes no click.
                          ClickCheck(h, dlg);
                      }),
                      Do([&](HWND h) { Post(h, IDOK); })});
    EXPECT_EQ(1, r);
    EXPECT_EQ("Yes", yes);
    EXPECT_EQ("No", no);
    EXPECT_FALSE(checkShown);
    EXPECT_TRUE(warningShown);
    EXPECT_GT(redText, 20) << "the warning's text is red";
    EXPECT_EQ((rcPlain.bottom - rcPlain.top) + 40, rc.bottom - rc.top);
    EXPECT_GE(rc.right - rc.left, 290);
    // The click at the hidden box came one step before Yes, so a box that still took clicks would
    // show here as kOrderConfirmOff.
    EXPECT_EQ(0, OrderConfirmMode) << "a warned confirmation changes no setting";
    EXPECT_FALSE(Logged("Disable Confirmation "));
}

TEST_F(ConfirmTest, PaintsSendGreenCancelRedBuyBlueSellRedOnTheBackground) {
    TestConfirm dlg(m_hTicket);
    int green = 0, red = 0, buyBlue = 0, sellRed = 0, plainBlue = 0, back = 0;
    COLORREF corner = 0;
    RunConfirm(dlg, {Do([&](HWND h) {
        // Paints the window and all its children at once, so the capture below does not find areas
        // still waiting for their paint.
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pixels px = CaptureClient(h);
        // Each button is searched only inside its own rectangle, so colour drawn elsewhere in the
        // window does not count for it.
        green = CountNear(px, RGB(0, 255, 0), ClientRectOf(h, GetDlgItem(h, IDOK)), 70);
        red = CountNear(px, RGB(255, 0, 0), ClientRectOf(h, GetDlgItem(h, IDCANCEL)), 70);
        // One pixel in from the left and next to the bottom, where the bare window background is
        // expected.
        corner = px.At(1, px.height - 2);
        HWND hTbl = GetDlgItem(h, IDC_CONFIRM_ORDERTBL);
        Pixels tp = CaptureClient(hTbl);
        tdWinTableRec* t = WtFromWindow(hTbl);
        // Rows are cut out as bands of this height from the table's top. With rows of 16 pixels,
        // for example, the sell row 4 would be the band from 64 up to 80.
        const int rh = t->rowHeight;
        // Row 0 is the buy, row 4 the sell, row 1 plain text (the spacer row 2 shows nothing).
        buyBlue = CountNear(tp, RGB(0, 0, 255), {0, 0, tp.width, rh}, 60);
        // The plain row is the counter-check: finding no blue there shows that the blue in row 0
        // comes from the row's colour and not from the table as a whole.
        plainBlue = CountNear(tp, RGB(0, 0, 255), {0, rh, tp.width, 2 * rh}, 60);
        sellRed = CountNear(tp, RGB(255, 0, 0), {0, 4 * rh, tp.width, 5 * rh}, 60);
        back = tp.Count(kConfirmBackground);
        Post(h, IDCANCEL);
    })});
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
    EXPECT_GT(buyBlue, 10);
    EXPECT_EQ(0, plainBlue);
    EXPECT_GT(sellRed, 10);
    EXPECT_GT(back, 100) << "the tables' cells on the window's background";
    EXPECT_EQ(kConfirmBackground, corner);
}

// ---- Rows ----

TEST_F(ConfirmTest, RowOperations) {
    TestConfirm dlg(m_hTicket);
    Captions shown;
    // Starts at 0, so each -1 expected below must have come from the call itself.
    int bad[4] = {};
    std::string shares, set;
    int inserted = -1;
    RunConfirm(dlg, {Do([&](HWND h) {
        // Taken before any row is changed, so the expected list is the one CreateListItems built.
        shown = dlg.Shown();
        shares = dlg.Value(3);
        // Four refusals: a negative row number, a null caption, a null value and a row that does
        // not exist. Nulls make a spacer when rows are built through AddRow, but SetRow rejects
        // them.
        bad[0] = dlg.SetRow(-1, "X: ", "1", CONFIRM_ROW_ORDER, -1, -1);
        bad[1] = dlg.SetRow(1, nullptr, "1", CONFIRM_ROW_ORDER, -1, -1);
        bad[2] = dlg.SetRow(1, "X: ", nullptr, CONFIRM_ROW_ORDER, -1, -1);
        bad[3] = dlg.InsertRowAfter(999, "X: ", "1", CONFIRM_ROW_ORDER, -1, -1);
        EXPECT_EQ(1, dlg.SetRow(1, "Symbol: ", "MSFT", CONFIRM_ROW_ORDER, -1, -1));
        set = dlg.Value(1);
        inserted = dlg.InsertRowAfter(0, "After Action: ", "x", CONFIRM_ROW_ORDER, -1, -1);
        Post(h, IDCANCEL);
    })});
    // The spacer row is shown empty; the ten spacer rows appended for the layout are not shown.
    EXPECT_EQ((Captions{"Action: ", "Symbol: ", "", "Shares: ", "Contra: ", "Route: "}), shown);
    // CONFIRM_ROW_THOUSANDS puts in the separator: the row was given "1000".
    EXPECT_EQ("1,000", shares);
    for (int b : bad) EXPECT_EQ(-1, b);
    EXPECT_EQ("MSFT", set);
    EXPECT_GE(inserted, 0);
}

// Every value shows whole: the value column of each table is as wide as the widest value painted
// in the table's own font, the window is wide enough for the column, and the painted text of each
// value runs to its end instead of stopping at a narrow column's edge.
TEST_F(ConfirmTest, AutoSizeShowsEveryValueWhole) {
    const std::vector<Row> order = {
        {"Date: ", "12/19/2026", CONFIRM_ROW_ORDER, -1, -1},
        {"Account: ", "DEMO1ACCOUNT123", CONFIRM_ROW_ORDER, -1, -1},
        {nullptr, nullptr, CONFIRM_ROW_ORDER, -1, -1},
        {"Order: ", "Buy 100 IBM", CONFIRM_ROW_ORDER, CONFIRM_COLOR_BUY, CONFIRM_COLOR_BUY},
        {"Price: ", "$10.25", CONFIRM_ROW_ORDER, -1, -1},
    };
    std::vector<Row> named = order;
    // Two places from the start is behind Account and before the spacer, so the long name sits
    // among ordinary rows.
    named.insert(named.begin() + 2, {"Detailed Name: ", "International Business Machines Corp", CONFIRM_ROW_ORDER, -1, -1});
    const std::vector<Row> algo = {
        {"Strategy: ", "Implementation Shortfall, Closing Auction Only", CONFIRM_ROW_ALGO, -1, -1},
        {"Urgency: ", "High", CONFIRM_ROW_ALGO, -1, -1},
    };
    struct Case {
        const char* name;
        std::vector<Row> order, algo;
    };
    const Case cases[] = {
        {"short values: the check box sets the width", order, {}},
        {"a company name wider than the check box", named, {}},
        {"the longest value in the algo table", named, algo},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestConfirm dlg(m_hTicket, "[ORDERS_EQUITY]\r\n", k.order, k.algo);
        // Counted so that loops which found no table or no value cannot pass as a success.
        int nTables = 0, nValues = 0;
        RunConfirm(dlg, {Do([&](HWND h) {
            RECT rcClient;
            GetClientRect(h, &rcClient);
            for (int id : {IDC_CONFIRM_ORDERTBL, IDC_CONFIRM_ALGOTBL}) {
                HWND hTbl = GetDlgItem(h, id);
                // The algo table is left out when the case has no algo rows.
                if (!hTbl || !IsWindowVisible(hTbl)) continue;
                SCOPED_TRACE(id == IDC_CONFIRM_ORDERTBL ? "order table" : "algo table");
                ++nTables;
                tdWinTableRec* t = WtFromWindow(hTbl);
                Pixels tp = CaptureClient(hTbl);
                // Column 1 holds the values, column 0 the captions.
                const tdWtColumnRec* c = WtGetColumnRec(t, 0, 1);
                ASSERT_NE(nullptr, c);
                // The whole value column lies inside the table, and the table inside the window.
                const RECT rcTbl = ClientRectOf(h, hTbl);
                EXPECT_LE(c->left + (int)c->width, tp.width) << "the window is too narrow for the value column";
                EXPECT_LE(rcTbl.right, rcClient.right);
                HDC dc = GetDC(hTbl);
                // The text must be measured in the font the table paints with; a fresh device
                // context carries another font and would give other widths.
                HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>((INT_PTR)WtGet(t, WT_TBL_FONT, 0, nullptr)));
                for (int pos = 0, r; (r = WtGetRowAt(t, 0, pos)) >= 0; ++pos) {
                    ConfirmRowRec row = {};
                    WtReadRow(t, 0, r, &row);
                    // A spacer row has no text to measure.
                    if (!row.szValue[0]) continue;
                    SCOPED_TRACE(row.szValue);
                    ++nValues;
                    SIZE sz = {};
                    GetTextExtentPoint32A(dc, row.szValue, (int)strlen(row.szValue), &sz);
                    EXPECT_GE((int)c->width, sz.cx) << "the value column is narrower than its text";
                    // The rightmost painted pixel of the value, within its column's cells.
                    const int y0 = t->headerHeight + pos * t->rowHeight, y1 = std::min(y0 + t->rowHeight, tp.height);
                    const int x1 = std::min(c->left + (int)c->width, tp.width);
                    // Stays -1 when nothing is painted, so an empty cell fails the check below.
                    int inkRight = -1;
                    for (int y = y0; y < y1; ++y)
                        for (int x = c->left; x < x1; ++x)
                            if (tp.At(x, y) != kConfirmBackground) inkRight = std::max(inkRight, x);
                    // The ink must reach at least as far as the text is wide, counted from the
                    // column's left edge. With the edge at 80 and a text 50 wide, a pixel at 130
                    // or further right has to differ from the background.
                    EXPECT_GE(inkRight, c->left + sz.cx) << "the painted value stops short of its end";
                }
                // The font belongs to the table, so it is taken out of the device context before
                // that is given back.
                SelectObject(dc, old);
                ReleaseDC(hTbl, dc);
            }
            Post(h, IDCANCEL);
        })});
        EXPECT_EQ(k.algo.empty() ? 1 : 2, nTables);
        // Every row has a value except the one spacer. The third case has 6 order rows and 2 algo
        // rows: 8 - 1 = 7 values.
        EXPECT_EQ((int)(k.order.size() + k.algo.size()) - 1, nValues);
    }
}

TEST_F(ConfirmTest, CaptionAliasAndPriceFraction) {
    TestConfirm dlg(m_hTicket);
    // The base class gives the caption back unchanged.
    EXPECT_STREQ("Symbol: ", dlg.AliasCaption("Symbol: "));
    struct Fraction {
        unsigned value;
        const char* text;
    };
    // The value is a fraction in ten-millionths: padded to seven digits, then stripped of zeros at
    // the end, but never below two digits. So 100000 becomes "0100000" and then "01", while
    // 5000000 stops at "50" and 0 at "00".
    const Fraction fractions[] = {{0, "00"}, {5000000, "50"}, {1234500, "12345"}, {1, "0000001"}, {10, "000001"},
                                  {7, "0000007"}, {100000, "01"}};
    for (const Fraction& f : fractions) {
        // The buffer starts with other text, so a call that writes nothing is noticed.
        char sz[32] = "unchanged";
        dlg.FormatPriceFraction(f.value, sz);
        EXPECT_STREQ(f.text, sz) << f.value;
    }
    // A null buffer must be accepted; the check is that the call returns.
    dlg.FormatPriceFraction(5, nullptr);
}

// ---- The layout file ----

TEST_F(ConfirmTest, FreshInstallationShowsEveryRowAndSavesOnlyItsSection) {
    TestConfirm dlg(m_hTicket, "[ORDERS_EQUITY]\r\n", kOrderRows, kAlgoRows);
    Captions shown, algo;
    // Each flag starts as the opposite of what is expected, so a value that was never read fails
    // its check.
    bool showFrame = true, autoSize = false, saveOnClose = true, read = true;
    COLORREF back = 0;
    std::string file = SaveFrom(dlg, [&](HWND) {
        shown = dlg.Shown();
        algo = dlg.Shown(true);
        showFrame = dlg.ShowFrame();
        autoSize = dlg.AutoSizeOn();
        saveOnClose = dlg.SaveOnClose();
        read = dlg.LayoutRead();
        back = dlg.Background();
    });
    EXPECT_FALSE(read);
    EXPECT_EQ((Captions{"Action: ", "Symbol: ", "", "Shares: ", "Contra: ", "Route: "}), shown);
    EXPECT_EQ((Captions{"Start Time: ", "End Time: ", "Urgency: "}), algo);
    EXPECT_FALSE(showFrame);
    EXPECT_TRUE(autoSize);
    EXPECT_FALSE(saveOnClose);
    EXPECT_EQ(kConfirmBackground, back);

    // Only this kind's section and its end, every line of its own ending CR CR LF.
    ASSERT_EQ(0u, file.find("[ORDERS_EQUITY]\r\r\n[ORDERS_TABLE]\r\r\n[RorUru64]\r\n"));
    // Needed for the next line: with fewer than 8 characters the subtraction would wrap round and
    // substr would throw.
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ("[END]\r\r\n", file.substr(file.size() - 8));
    EXPECT_EQ(file, SectionOf(file, "[ORDERS_EQUITY]"));
    // The table's own block keeps its plain CR LF line ends; only the lines around it end in CR CR
    // LF.
    EXPECT_NE(std::string::npos, file.find("[End Of WinTable]\r\n[ALGO_TABLE]\r\r\n"));
    EXPECT_NE(std::string::npos, file.find("ShowFrame:0\r\r\nAutoSize:1\r\r\nSaveOnClose:0\r\r\n[MISC_END]\r\r\n"));
    // This block lists the rows shown, top to bottom. A spacer has no caption to save, so it goes
    // in as "Blank" with a number.
    EXPECT_EQ((std::vector<std::string>{"Action: ", "Symbol: ", "Blank 0", "Shares: ", "Contra: ", "Route: "}),
              BlockOf(file, "[FILTERED_ORDERS]"));
    EXPECT_TRUE(BlockOf(file, "[STRAT_ORDERS]").empty());
    // The algo block works the other way round and lists the hidden rows, so with every row shown
    // it is empty.
    EXPECT_TRUE(BlockOf(file, "[FILTERED_ALGO]").empty());
    // Two panes: the size goes in the algo lines.
    EXPECT_NE(std::string::npos, file.find("OrderWidth:0\r\r\nOrderHeight:0\r\r\nAlgoWidth:"));
}

TEST_F(ConfirmTest, SavedRowOrderAndHiddenRowsComeBack) {
    TestConfirm first(m_hTicket, "[ORDERS_EQUITY]\r\n", kOrderRows, kAlgoRows);
    std::string section = SectionOf(SaveFrom(first), "[ORDERS_EQUITY]");
    ASSERT_FALSE(section.empty());
    // The trader's layout: Symbol first, a spacer, Action; Shares and the rest hidden; the late
    // row saved first still comes last; End Time hidden in the algo table.
    section = ReplaceBlock(section, "[FILTERED_ORDERS]", {"PrefMM: ", "Symbol: ", "Blank 4", "Action: ", "Nothing: "});
    // Naming a row here hides it, while in [FILTERED_ORDERS] above it is the unnamed rows that are
    // hidden.
    section = ReplaceBlock(section, "[FILTERED_ALGO]", {"End Time: "});
    section = SetLine(section, "ShowFrame", "1");
    section = SetLine(section, "AutoSize", "0");
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", section));

    TestConfirm dlg(m_hTicket, "[ORDERS_EQUITY]\r\n", kOrderRows, kAlgoRows);
    // Adds the PrefMM row that the saved order names first.
    dlg.m_lateRow = true;
    Captions shown, algo;
    bool read = false, frame = false, autoSize = true;
    std::string saved = SaveFrom(dlg, [&](HWND) {
        shown = dlg.Shown();
        algo = dlg.Shown(true);
        read = dlg.LayoutRead();
        frame = dlg.ShowFrame();
        autoSize = dlg.AutoSizeOn();
    });
    EXPECT_TRUE(read);
    // "Blank 4" finds the spacer although this window has only one, and "Nothing: " matches no row
    // and is passed over.
    EXPECT_EQ((Captions{"Symbol: ", "", "Action: ", "PrefMM: "}), shown);
    EXPECT_EQ((Captions{"Start Time: ", "Urgency: "}), algo);
    EXPECT_TRUE(frame);
    EXPECT_FALSE(autoSize);
    // The file is written from what is shown: the spacer is numbered afresh as "Blank 0" and the
    // caption without a row is gone.
    EXPECT_EQ((std::vector<std::string>{"Symbol: ", "Blank 0", "Action: ", "PrefMM: "}), BlockOf(saved, "[FILTERED_ORDERS]"));
    EXPECT_EQ((std::vector<std::string>{"End Time: "}), BlockOf(saved, "[FILTERED_ALGO]"));
}

TEST_F(ConfirmTest, AStrategyRowSelectsItsOwnRowOrder) {
    TestConfirm first(m_hTicket);
    std::string section = SectionOf(SaveFrom(first), "[ORDERS_EQUITY]");
    section = ReplaceBlock(section, "[FILTERED_ORDERS]", {"Symbol: ", "Action: "});
    // The two orders share Symbol but differ in everything else, so the list shown tells which
    // block was used.
    section = ReplaceBlock(section, "[STRAT_ORDERS]", {"Strategy: ", "Route: ", "Symbol: "});
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", section));

    TestConfirm plain(m_hTicket);
    Captions plainShown;
    SaveFrom(plain, [&](HWND) { plainShown = plain.Shown(); });
    EXPECT_EQ((Captions{"Symbol: ", "Action: "}), plainShown);

    TestConfirm strat(m_hTicket);
    // The only difference from the plain window above is the strategy row, and its presence alone
    // switches the block.
    strat.m_strategy = true;
    Captions stratShown;
    std::string saved = SaveFrom(strat, [&](HWND) { stratShown = strat.Shown(); });
    EXPECT_EQ((Captions{"Strategy: ", "Route: ", "Symbol: "}), stratShown);
    // The plain order as it was read, the strategy order as shown.
    EXPECT_EQ((std::vector<std::string>{"Symbol: ", "Action: "}), BlockOf(saved, "[FILTERED_ORDERS]"));
    EXPECT_EQ((std::vector<std::string>{"Strategy: ", "Route: ", "Symbol: "}), BlockOf(saved, "[STRAT_ORDERS]"));
}

TEST_F(ConfirmTest, OtherSectionsComeBackByteForByte) {
    // The foreign sections hold what a careless copy would spoil: lines of 200 and 300 characters
    // for a fixed buffer, percent signs for a format string, other line ends, and a last line with
    // none.
    const std::string longLine(200, 'x');
    const std::string before = "[PAIRS]\r\r\n[MISC]\r\r\nSplitter:%d %s %n\r\r\n" + longLine + "\r\r\n" +
                               "a line with LF only\n" + "% 100%\r\n" + "[END]\r\r\n";
    const std::string after = "[RFQ]\r\r\n" + std::string(300, 'y') + "\r\r\n[END]\r\r\ntrailing text without an end";
    TestConfirm first(m_hTicket);
    std::string section = SectionOf(SaveFrom(first), "[ORDERS_EQUITY]");
    ASSERT_FALSE(section.empty());
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", before + section + after));

    TestConfirm dlg(m_hTicket);
    bool read = false;
    std::string saved = SaveFrom(dlg, [&](HWND) { read = dlg.LayoutRead(); });
    EXPECT_TRUE(read);
    // Keeps the length subtractions below from wrapping round.
    ASSERT_GE(saved.size(), before.size() + after.size());
    EXPECT_EQ(before, saved.substr(0, before.size()));
    EXPECT_EQ(after, saved.substr(saved.size() - after.size()));
    // What lies between the foreign parts must equal the section that was read: loading a layout
    // and saving it unchanged gives the same bytes.
    EXPECT_EQ(section, saved.substr(before.size(), saved.size() - before.size() - after.size()));

    // A file without this kind's section: the section is added at the end, once.
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", before + after));
    TestConfirm other(m_hTicket);
    // Saved twice on purpose: the second save has to find the section the first one added and
    // replace it, not add another.
    RunConfirm(other, {Do([&](HWND h) {
        other.Menu(IDM_CONFIRM_SAVE);
        other.Menu(IDM_CONFIRM_SAVE);
        Post(h, IDCANCEL);
    })});
    saved = m_pDir->Read("Confirm.dat");
    // The last line, which had no end, gets one: the header starts its own line.
    EXPECT_EQ(before + after + "\r\r\n", saved.substr(0, before.size() + after.size() + 3));
    // The 3 steps over the CR CR LF that was put behind the last line.
    EXPECT_EQ(section, saved.substr(before.size() + after.size() + 3));
}

TEST_F(ConfirmTest, AnIncompleteSectionCountsAsAbsent) {
    TestConfirm first(m_hTicket);
    std::string section = SectionOf(SaveFrom(first), "[ORDERS_EQUITY]");
    // These three changes would each show in the window if any part of the section were taken
    // over: one row only, the frame on, Save On Close on. None may come through once a block is
    // missing.
    section = ReplaceBlock(section, "[FILTERED_ORDERS]", {"Symbol: "});
    section = SetLine(section, "ShowFrame", "1");
    section = SetLine(section, "SaveOnClose", "1");
    size_t b = section.find("[FILTERED_ALGO]\r\r\n");
    size_t e = section.find("[FILTERED_ALGO_END]\r\r\n");
    ASSERT_NE(std::string::npos, e);
    section.erase(b, e + 21 - b);
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", section));

    TestConfirm dlg(m_hTicket);
    Captions shown;
    bool read = true, frame = true, saveOnClose = true;
    RunConfirm(dlg, {Do([&](HWND h) {
        shown = dlg.Shown();
        read = dlg.LayoutRead();
        frame = dlg.ShowFrame();
        saveOnClose = dlg.SaveOnClose();
        // Closing by the close box also tests the flag itself: had SaveOnClose:1 been taken from
        // the file, this would write the file anew.
        PostClose(h);
    })});
    EXPECT_FALSE(read);
    EXPECT_EQ((Captions{"Action: ", "Symbol: ", "", "Shares: ", "Contra: ", "Route: "}), shown);
    EXPECT_FALSE(frame);
    EXPECT_FALSE(saveOnClose);
    EXPECT_EQ(section, m_pDir->Read("Confirm.dat")) << "closed without Save On Close";
}

TEST_F(ConfirmTest, AHiddenAlgoCaptionIsWrittenOnce) {
    TestConfirm first(m_hTicket, "[ORDERS_EQUITY]\r\n", kOrderRows, kAlgoRows);
    std::string section = SectionOf(SaveFrom(first), "[ORDERS_EQUITY]");
    // The first algo row hidden, and a caption of another order's algorithm kept.
    section = ReplaceBlock(section, "[FILTERED_ALGO]", {"\tStart Time: \t", "Gone: "});
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", section));
    TestConfirm dlg(m_hTicket, "[ORDERS_EQUITY]\r\n", kOrderRows, kAlgoRows);
    Captions algo;
    std::string saved = SaveFrom(dlg, [&](HWND) { algo = dlg.Shown(true); });
    // The tabs around the saved caption did not keep it from matching its row. Its trailing blank
    // belongs to the caption and stays.
    EXPECT_EQ((Captions{"End Time: ", "Urgency: "}), algo);
    // "Gone: " has no row here but is kept for other orders, ahead of the rows this window hides.
    // "Start Time: " was both in the file and hidden now, and still appears once and without its
    // tabs.
    EXPECT_EQ((std::vector<std::string>{"Gone: ", "Start Time: "}), BlockOf(saved, "[FILTERED_ALGO]"));
}

TEST_F(ConfirmTest, AFailedSaveLeavesTheOldFile) {
    TestConfirm first(m_hTicket);
    // Another section stands in front, so a loss there would be noticed too.
    const std::string old = "[PAIRS]\r\r\nkept\r\r\n[END]\r\r\n" + SectionOf(SaveFrom(first), "[ORDERS_EQUITY]");
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", old));

    // The temporary file cannot be made.
    ASSERT_TRUE(CreateDirectoryA(m_pDir->File("Confirm.dat.tmp").c_str(), nullptr));
    TestConfirm dlg(m_hTicket);
    // Starts as true, so false must come from SaveLayout.
    bool saved = true;
    RunConfirm(dlg, {Do([&](HWND h) {
        saved = dlg.SaveLayout();
        Post(h, IDCANCEL);
    })});
    EXPECT_FALSE(saved);
    EXPECT_EQ(old, m_pDir->Read("Confirm.dat"));
    // The directory has to go before the next part, or that save would fail for the same reason
    // and the read-only case would go untested.
    RemoveDirectoryA(m_pDir->File("Confirm.dat.tmp").c_str());

    // A read-only file.
    SetFileAttributesA(m_pDir->File("Confirm.dat").c_str(), FILE_ATTRIBUTE_READONLY);
    TestConfirm ro(m_hTicket);
    RunConfirm(ro, {Do([&](HWND h) {
        saved = ro.SaveLayout();
        Post(h, IDCANCEL);
    })});
    // Taken off again because Windows does not delete a read-only file.
    SetFileAttributesA(m_pDir->File("Confirm.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(old, m_pDir->Read("Confirm.dat"));
    // The save that could not replace the file must not leave its temporary file behind either.
    EXPECT_FALSE(m_pDir->Exists("Confirm.dat.tmp"));
}

TEST_F(ConfirmTest, DefaultsFileWhenNoLayoutAndResetDefaults) {
    TestConfirm first(m_hTicket);
    std::string section = SectionOf(SaveFrom(first), "[ORDERS_EQUITY]");
    // Saving the first layout made this file, and while it exists the defaults file is not used.
    DeleteFileA(m_pDir->File("Confirm.dat").c_str());
    ASSERT_TRUE(m_pDir->Write("DefaultConfirm.dat", ReplaceBlock(section, "[FILTERED_ORDERS]", {"Route: ", "Action: "})));

    // Without "Confirm.dat" the defaults file is read; it is never written.
    TestConfirm dlg(m_hTicket);
    Captions shown;
    RunConfirm(dlg, {Do([&](HWND h) {
        shown = dlg.Shown();
        Post(h, IDCANCEL);
    })});
    EXPECT_EQ((Captions{"Route: ", "Action: "}), shown);

    // "Reset Defaults" rebuilds the rows from the defaults file over a saved layout.
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", ReplaceBlock(section, "[FILTERED_ORDERS]", {"Symbol: "})));
    // Kept to compare at the end, since a reset only reads the defaults.
    const std::string defaults = m_pDir->Read("DefaultConfirm.dat");
    TestConfirm reset(m_hTicket);
    Captions before, after;
    int builds = 0;
    RunConfirm(reset, {Do([&](HWND h) {
        before = reset.Shown();
        // The rows are rebuilt before Menu returns, so the new list can be read on the next line.
        reset.Menu(IDM_CONFIRM_RESET);
        after = reset.Shown();
        builds = reset.Builds();
        Post(h, IDCANCEL);
    })});
    EXPECT_EQ((Captions{"Symbol: "}), before);
    EXPECT_EQ((Captions{"Route: ", "Action: "}), after);
    // One build when the window opened, one for the reset.
    EXPECT_EQ(2, builds);
    EXPECT_EQ(defaults, m_pDir->Read("DefaultConfirm.dat"));
}

TEST_F(ConfirmTest, AKindWithoutHeaderKeepsNoLayout) {
    TestConfirm first(m_hTicket);
    // A real layout file is in place, so "not read" is due to the empty header and not to a
    // missing file.
    std::string file = SaveFrom(first);
    TestConfirm dlg(m_hTicket, "");
    bool read = true, saved = true;
    RunConfirm(dlg, {Do([&](HWND h) {
        read = dlg.LayoutRead();
        saved = dlg.SaveLayout();
        Post(h, IDCANCEL);
    })});
    EXPECT_FALSE(read);
    EXPECT_FALSE(saved);
    EXPECT_EQ(file, m_pDir->Read("Confirm.dat"));
}

TEST_F(ConfirmTest, ShowFrameAndAutoSizeFromTheMenu) {
    TestConfirm dlg(m_hTicket);
    bool frameOn = false, frameOff = true, autoOff = true;
    UINT frameState = 0;
    COLORREF cornerFramed = 0;
    RunConfirm(dlg, {Do([&](HWND h) {
        dlg.Menu(IDM_CONFIRM_SHOWFRAME);
        frameOn = dlg.ShowFrame();
        // Asked of the table's own menu, so the check mark the trader sees is tested together with
        // the dialog's flag.
        frameState = (UINT)WtGetMenuItemState(dlg.OrderTable(), 0, IDM_CONFIRM_SHOWFRAME);
        Pixels px = CaptureClient(h);
        cornerFramed = px.At(0, 0);
        // Sent through the algo table's menu this time: both menus switch the same flag, so a
        // second choice turns the frame off again. This works although the window has no algo
        // rows.
        dlg.Menu(IDM_CONFIRM_SHOWFRAME, true);
        frameOff = dlg.ShowFrame();
        // Auto size is on in a fresh window, so one choice switches it off.
        dlg.Menu(IDM_CONFIRM_DEFAUTOSIZE);
        autoOff = dlg.AutoSizeOn();
        Post(h, IDCANCEL);
    })});
    EXPECT_TRUE(frameOn);
    EXPECT_TRUE(frameState & MF_CHECKED);
    EXPECT_EQ(kConfirmBackground, cornerFramed);
    EXPECT_FALSE(frameOff);
    EXPECT_FALSE(autoOff);
}

} // namespace

namespace {

// A multi-leg kind: the saved layout keeps the legs' place, whatever their captions.
class LegConfirm : public TestConfirm {
public:
    // The legs are given as Rows, but only caption and value are used; CreateListItems sets the
    // flag and colours itself.
    explicit LegConfirm(HWND hParent, std::vector<Row> legs)
        : TestConfirm(hParent, "[SPINDREL]\r\n", {{"Symbol: ", "SPX", CONFIRM_ROW_ORDER, -1, -1},
                                                  {"Action: ", "BUY", CONFIRM_ROW_ORDER, -1, -1}}),
          m_legs(legs) {}
    // The base rows come first, then the legs. Their row numbers go into m_aNewLegRows, which
    // tells ApplyLegRowOrder which rows are legs whatever their captions say.
    void CreateListItems() override {
        TestConfirm::CreateListItems();
        // At most five legs are entered; further ones are left out.
        for (size_t i = 0; i < m_legs.size() && i < 5; ++i)
            m_aNewLegRows[i] = AddRow(m_legs[i].caption, m_legs[i].value, CONFIRM_ROW_ORDER, -1, -1);
        AddRow("Legend: ", "", CONFIRM_ROW_ORDER, -1, -1);   // "Leg" without a value stays
    }
    // Chooses the base class's leg-aware ordering; without it the captions alone would place the
    // rows.
    int ApplyRowOrder() override { return ApplyLegRowOrder(); }

private:
    std::vector<Row> m_legs;
};

TEST_F(ConfirmTest, LegRowsKeepTheirSavedPlace) {
    LegConfirm first(m_hTicket, {{"Leg 1: Buy 1 SPX C", "1", 0, -1, -1}});
    std::string section = SectionOf(SaveFrom(first), "[SPINDREL]");
    ASSERT_FALSE(section.empty());
    section = ReplaceBlock(section, "[FILTERED_ORDERS]", {"Symbol: ", "Leg 1: Buy 1 SPX C", "Legend: ", "Action: "});
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", section));

    // The next order has three legs of other captions: they stand where the saved leg stood.
    LegConfirm dlg(m_hTicket, {{"Leg 1: Sell 2 SPX P", "2", 0, -1, -1},
                               {"Leg 2: Buy 1 SPX C", "1", 0, -1, -1},
                               {"Leg 3: Buy 1 SPX P", "1", 0, -1, -1}});
    Captions shown;
    SaveFrom(dlg, [&](HWND) { shown = dlg.Shown(); });
    // The saved leg caption matched no row this time: the legs go to the end.
    EXPECT_EQ((Captions{"Symbol: ", "Legend: ", "Action: ", "Leg 1: Sell 2 SPX P", "Leg 2: Buy 1 SPX C",
                        "Leg 3: Buy 1 SPX P"}),
              shown);

    // This saved caption does match one of the new legs, the second. All three then stand at that
    // place in their own order, Leg 1 included, and "Legend: " keeps its own place behind them.
    section = ReplaceBlock(section, "[FILTERED_ORDERS]", {"Symbol: ", "Leg 2: Buy 1 SPX C", "Legend: ", "Action: "});
    // Written afresh because SaveFrom above has saved the last window's order over it.
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", section));
    LegConfirm again(m_hTicket, {{"Leg 1: Sell 2 SPX P", "2", 0, -1, -1},
                                 {"Leg 2: Buy 1 SPX C", "1", 0, -1, -1},
                                 {"Leg 3: Buy 1 SPX P", "1", 0, -1, -1}});
    SaveFrom(again, [&](HWND) { shown = again.Shown(); });
    EXPECT_EQ((Captions{"Symbol: ", "Leg 1: Sell 2 SPX P", "Leg 2: Buy 1 SPX C", "Leg 3: Buy 1 SPX P", "Legend: ",
                        "Action: "}),
              shown);
}

// A cancel/replace of a multi-leg order: the earlier and the new legs each keep their saved place.
class CxlRepLegConfirm : public TestConfirm {
public:
    CxlRepLegConfirm(HWND hParent, std::vector<Row> earlier, std::vector<Row> legs)
        : TestConfirm(hParent, "[SPREAD_CXL]\r\n", {{"Symbol: ", "SPX", CONFIRM_ROW_ORDER, -1, -1},
                                                    {"Action: ", "BUY", CONFIRM_ROW_ORDER, -1, -1}}),
          m_earlier(earlier), m_legs(legs) {}
    // The two groups go into separate arrays, so ApplyCxlRepLegRowOrder can place the earlier legs
    // and the new legs independently of each other.
    void CreateListItems() override {
        TestConfirm::CreateListItems();
        for (size_t i = 0; i < m_earlier.size() && i < 5; ++i)
            m_aPrevLegRows[i] = AddRow(m_earlier[i].caption, m_earlier[i].value, CONFIRM_ROW_ORDER, -1, -1);
        for (size_t i = 0; i < m_legs.size() && i < 5; ++i)
            m_aNewLegRows[i] = AddRow(m_legs[i].caption, m_legs[i].value, CONFIRM_ROW_ORDER, -1, -1);
    }
    int ApplyRowOrder() override { return ApplyCxlRepLegRowOrder(); }

private:
    std::vector<Row> m_earlier, m_legs;
};

TEST_F(ConfirmTest, EarlierAndNewLegRowsOfAReplaceKeepTheirSavedPlaces) {
    CxlRepLegConfirm first(m_hTicket, {{"Org Leg 1: Buy 1 SPX C", "1", 0, -1, -1}}, {{"New Leg 1: Buy 2 SPX C", "2", 0, -1, -1}});
    std::string section = SectionOf(SaveFrom(first), "[SPREAD_CXL]");
    ASSERT_FALSE(section.empty());
    // Action stands between the two groups, so legs joined into one block would show up in the
    // result.
    section = ReplaceBlock(section, "[FILTERED_ORDERS]",
                           {"Symbol: ", "Org Leg 1: Buy 1 SPX C", "Action: ", "New Leg 1: Buy 2 SPX C"});
    ASSERT_TRUE(m_pDir->Write("Confirm.dat", section));
    // Each side has a second leg that the file does not name. It has to follow the first leg of
    // its own group and not go to the end.
    CxlRepLegConfirm dlg(m_hTicket,
                         {{"Org Leg 1: Buy 1 SPX C", "1", 0, -1, -1}, {"Org Leg 2: Sell 1 SPX P", "1", 0, -1, -1}},
                         {{"New Leg 1: Buy 2 SPX C", "2", 0, -1, -1}, {"New Leg 2: Sell 2 SPX P", "2", 0, -1, -1}});
    Captions shown;
    SaveFrom(dlg, [&](HWND) { shown = dlg.Shown(); });
    EXPECT_EQ((Captions{"Symbol: ", "Org Leg 1: Buy 1 SPX C", "Org Leg 2: Sell 1 SPX P", "Action: ",
                        "New Leg 1: Buy 2 SPX C", "New Leg 2: Sell 2 SPX P"}),
              shown);
}

TEST_F(ConfirmTest, TheSplitterBarSharesTheHeightAndIsSaved) {
    TestConfirm dlg(m_hTicket, "[ORDERS_EQUITY]\r\n", kOrderRows, kAlgoRows);
    RECT rcOrder = {}, rcAlgo = {};
    std::string file = SaveFrom(dlg, [&](HWND h) {
        HWND hBar = GetDlgItem(h, IDC_CONFIRM_SIZEBAR);
        RECT rc = ClientRectOf(h, hBar);
        // The bar tells its window of a drag as WM_SIZE with its id.
        SetWindowPos(hBar, nullptr, rc.left, 90, rc.right - rc.left, 5, SWP_NOZORDER);
        RECT rcClient;
        GetClientRect(h, &rcClient);
        // Sent and not posted, so both tables are already laid out when their rectangles are read
        // next.
        SendMessageA(h, WM_SIZE, IDC_CONFIRM_SIZEBAR, MAKELPARAM(rcClient.right, rcClient.bottom));
        rcOrder = ClientRectOf(h, GetDlgItem(h, IDC_CONFIRM_ORDERTBL));
        rcAlgo = ClientRectOf(h, GetDlgItem(h, IDC_CONFIRM_ALGOTBL));
    });
    EXPECT_EQ(2, rcOrder.top);
    // The table starts at 2 and is 90 - 3 = 87 pixels high, so it ends at 89.
    EXPECT_EQ(89, rcOrder.bottom) << "its height the bar's top less 3";
    // The bar ends at 90 + 5 = 95, and the gap of 2 gives 97.
    EXPECT_EQ(97, rcAlgo.top) << "2 pixels below the bar";
    // The file holds the bar's top in the window, not the height of either table.
    EXPECT_NE(std::string::npos, file.find("Splitter:90\r\r\n"));
}

} // namespace
