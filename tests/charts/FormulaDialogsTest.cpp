// The formula dialogs on a frame-like desktop, driven from inside their modal loops: Formula
// Select's list, Update (the refused name, replacing, the 61 characters), the buttons' texts,
// Delete, Close saving "Formula.txt" and Cancel leaving it; Indicators through Fetch Functions
// over an "ffindics.csv" of the test's own; the Window menu's "Formulas...".
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "DesktopSession.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/Formula.h"
#include "charts/FormulaDialogs.h"
#include "charts/FormulaFetch.h"
#include "frame/Frame.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "../../resources/formula_ids.h"

using namespace kdtest;

namespace {

// Each test starts from a user table of two entries, A and b. The dialog calls block in their own
// message loops, so a test queues its script steps first and the steps act while the call runs.
class FormulaDialogs : public UnshownDesktop {
protected:
    void SetUp() override {
        UnshownDesktop::SetUp();
        static bool s_bClasses = false;
        // The flag stays false while registration fails, so the next test tries again; after a
        // success the classes are not registered a second time in this process.
        if (!s_bClasses) s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
        m_saved.Assign(ProgramUserFormulas());
        // The entries are set out of name order on purpose: the tests expect the list to show A
        // before b.
        UserFormulaTable t;
        t.Set("b", "CLOSE");
        t.Set("A", "1+2");
        ProgramUserFormulas().Assign(t);
    }
    void TearDown() override {
        ProgramUserFormulas().Assign(m_saved);
        // The first test clears this flag before it provokes the message box. Setting it here
        // restores it even when an assertion ended the test early.
        g_bStressMode = true;
        UnshownDesktop::TearDown();
    }
    static HWND Select() { return FindThreadWindow(nullptr, "Formula Select"); }
    static HWND Fetch() { return FindThreadWindow(nullptr, "Fetch Functions"); }
    // Sent, so the dialog has handled the button when this returns and the fields can be checked
    // at once.
    static void Press(HWND hDialog, int nButton) {
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nButton)));
    }
    // Posted, for buttons that close the dialog or open another modal loop. A sent message would
    // keep the step from returning until that inner loop ended.
    static void PostPress(HWND hDialog, int nButton) {
        PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nButton)));
    }
    static void Choose(HWND hDialog, int nItem) {
        // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE that a user's click would
        // cause is sent by hand afterwards.
        SendDlgItemMessageA(hDialog, IDC_FS_LIST, LB_SETCURSEL, static_cast<WPARAM>(nItem), 0);
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDC_FS_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, IDC_FS_LIST)));
    }
    static void SetFields(HWND hDialog, const std::string& name, const std::string& text) {
        SetDlgItemTextA(hDialog, IDC_FS_NAME, name.c_str());
        SetDlgItemTextA(hDialog, IDC_FS_TEXT, text.c_str());
    }
    static std::vector<std::string> Entries(HWND hDialog) {
        std::vector<std::string> v;
        HWND hList = GetDlgItem(hDialog, IDC_FS_LIST);
        for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            // LB_GETTEXT takes no buffer size, so an entry with its terminator must fit in these
            // 4096 bytes.
            char sz[4096] = "";
            SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    static std::string Field(HWND hDialog, int nId) { return Text(GetDlgItem(hDialog, nId)); }
    UserFormulaTable m_saved;
};

typedef std::vector<std::string> Lines;

// The first step ends by posting a refused name, the second answers the message box, and the third
// deletes an entry and closes the dialog.
TEST_F(FormulaDialogs, UpdateRefusesADigitFirstReplacesWithoutCaseAndCloseSaves)
{
    ModalScript s;
    std::string refused;
    s.Add(WhenShown(Select, [](HWND h) {
        EXPECT_EQ(Lines({"A() -> 1+2", "b() -> CLOSE"}), Entries(h));
        Choose(h, 1);
        EXPECT_EQ("b", Field(h, IDC_FS_NAME));
        EXPECT_EQ("CLOSE", Field(h, IDC_FS_TEXT));
        // The buttons append their texts where the caret is not.
        Press(h, 10035);
        Press(h, 10058);
        EXPECT_EQ("CLOSE+ATAN2(@,@)", Field(h, IDC_FS_TEXT));
        Press(h, IDC_FS_NEW);
        EXPECT_EQ("", Field(h, IDC_FS_NAME));
        EXPECT_EQ("", Field(h, IDC_FS_TEXT));
        // An empty field does nothing.
        SetFields(h, "c", "");
        Press(h, IDC_FS_UPDATE);
        EXPECT_EQ(2u, Entries(h).size());
        // "B" matches the entry "b" without regard to case, so its text is replaced and the entry
        // takes the new spelling; no further entry appears.
        SetFields(h, "B", "OPEN");
        Press(h, IDC_FS_UPDATE);
        SetFields(h, "c", "HIGH");
        Press(h, IDC_FS_UPDATE);
        SetFields(h, std::string(70, 'n'), "LOW");
        Press(h, IDC_FS_UPDATE);
        EXPECT_EQ(Lines({"A() -> 1+2", "B() -> OPEN", "c() -> HIGH", std::string(61, 'n') + "() -> LOW"}),
                  Entries(h)) << "a longer name keeps the 61 characters \"Formula.txt\" reads back";
        g_bStressMode = false;
        SetFields(h, "9ABC", "1");
        PostPress(h, IDC_FS_UPDATE);
    }));
    s.Add(WhenShown([] { return FindShownMessageBox("Formula Error!"); }, [&](HWND hBox) {
        // The text is read before the box is told to close, because its window is gone afterwards.
        refused = MessageBoxText(hBox);
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    }));
    s.Add(WhenShown(Select, [](HWND h) {
        // The dialog still exists beneath the box, so it can be found too early; the step then
        // does nothing.
        if (FindShownMessageBox("Formula Error!")) return;
        // A, B, c and the long name: the refused "9ABC" was not added.
        EXPECT_EQ(4u, Entries(h).size());
        // Index 2 is "c" in the sorted list. Deleting it also empties the name field.
        Choose(h, 2);
        Press(h, IDC_FS_DELETE);
        EXPECT_EQ(3u, Entries(h).size());
        EXPECT_EQ("", Field(h, IDC_FS_NAME));
        PostPress(h, IDOK);
    }));
    EXPECT_EQ(1, OpenFormulaSelect(g_hFrameWnd));
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ("Formula name may not begin with a number!", refused);
    // Closed: the program's table and the file hold the working copy.
    ASSERT_NE(nullptr, ProgramUserFormulas().Find("b"));
    // Looking up "b" finds the entry now spelled "B". The assertion before this keeps a null
    // result from being dereferenced.
    EXPECT_EQ("OPEN", *ProgramUserFormulas().Find("b"));
    EXPECT_EQ(nullptr, ProgramUserFormulas().Find("c"));
    // The file has a name line and then a formula line for each entry, in the order of the list.
    EXPECT_EQ("A\n1+2\nB\nOPEN\n" + std::string(61, 'n') + "\nLOW\n", ReadWholeFile("Formula.txt"));
}

TEST_F(FormulaDialogs, CancelLeavesTheTableAndTheFile)
{
    // The file lacks the table's entry b, so a save on Cancel would show up even if the working
    // copy had not been edited.
    WriteWholeFile("Formula.txt", "A\n1+2\n");
    int32_t nCounter = ProgramUserFormulas().Counter();
    ModalScript s;
    s.Add(WhenShown(Select, [](HWND h) {
        SetFields(h, "x", "1");
        Press(h, IDC_FS_UPDATE);
        // Index 0 is "A", so the working copy has gained x and lost A by the time of Cancel.
        Choose(h, 0);
        Press(h, IDC_FS_DELETE);
        PostPress(h, IDCANCEL);
    }));
    EXPECT_EQ(0, OpenFormulaSelect(g_hFrameWnd));
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ("A\n1+2\n", ReadWholeFile("Formula.txt"));
    EXPECT_EQ(nCounter, ProgramUserFormulas().Counter());
    EXPECT_NE(nullptr, ProgramUserFormulas().Find("a"));
    EXPECT_EQ(nullptr, ProgramUserFormulas().Find("x"));
}

TEST_F(FormulaDialogs, IndicatorsAppendsTheCallFetchFunctionsBuilds)
{
    WriteWholeFile("ffindics.csv", "Relative Strength Index,fxRSI,14,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n"
                                   "Moving Average,fxMA,10,Close,Simple,N/A,N/A,N/A,N/A,N/A\r\n");
    ModalScript s;
    std::vector<std::string> seen;
    s.Add(WhenShown(Select, [](HWND h) {
        // The text is left empty so that what it holds at the end is just the call that was built.
        SetFields(h, "rsi", "");
        PostPress(h, IDC_FS_INDICATORS);
    }));
    s.Add(WhenShown(Fetch, [&](HWND h) {
        tdWinTableRec* d = WtFromWindow(GetDlgItem(h, IDC_FF_DEFAULTS));
        tdWinTableRec* i = WtFromWindow(GetDlgItem(h, IDC_FF_INDICATORS));
        // A failed ASSERT inside a step returns from the lambda, not from the test.
        ASSERT_TRUE(d && i);
        FetchDefaultsRow dr;
        ASSERT_GE(WtReadRowAt(d, 0, 0, &dr), 0);
        seen.push_back(std::string(dr.szAfterhours) + "|" + dr.szPeriod + "|" + std::to_string(dr.iMaxBarsBack) + "|" +
                       dr.szStartDate + "|" + dr.szDaysBack);
        ASSERT_EQ(2, WtGetPane(i, 0)->rowCount);
        FetchIndicatorRow ir;
        ASSERT_GE(WtReadRowAt(i, 0, 1, &ir), 0);
        seen.push_back(std::string(ir.IAbbrev) + "|" + ir.IPrice1 + "|" + ir.IMAType1);
        // N/A in Price 1 and in both moving-average types: those columns are drop-downs.
        seen.push_back(WtGetColumnRec(i, 0, 4)->choices ? WtGetColumnRec(i, 0, 4)->choices : "");
        seen.push_back(WtGetColumnRec(i, 0, 8)->choices ? WtGetColumnRec(i, 0, 8)->choices : "");
        unsigned char colours[11] = {};
        WtGetRowCellColors(i, 0, 0, colours, 11);
        // The expected bytes begin with a zero, so the length 11 is passed explicitly; without it
        // the string would end at once.
        seen.push_back(std::string(colours, colours + 11) == std::string("\0\0\1\0\1\0\1\0\1\0\1", 11) ? "shaded"
                                                                                                      : "plain");
        // The row read above is changed and written back whole. Its 40 bars back therefore survive
        // and become the last argument of the expected call,
        // fxRSI(14,"IBM","Regular","Daily",0,40).
        lstrcpynA(dr.szSymbol, "IBM", sizeof dr.szSymbol);
        lstrcpynA(dr.szAfterhours, "Regular", sizeof dr.szAfterhours);
        lstrcpynA(dr.szPeriod, "Daily", sizeof dr.szPeriod);
        ASSERT_GE(WtWriteRowAt(d, 0, 0, &dr), 0);
        // No indicator row is selected by the step, and the call comes from the first row.
        PostPress(h, IDOK);
    }));
    s.Add(WhenShown(Select, [&](HWND h) {
        if (Fetch()) return;
        seen.push_back(Field(h, IDC_FS_TEXT));
        PostPress(h, IDCANCEL);
    }));
    EXPECT_EQ(0, OpenFormulaSelect(g_hFrameWnd));
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(Lines({"Afterhours|I=1|40|YYYYMMDD|1 = Yesterday", "fxMA|Close|Simple",
                     "Open\tHigh\tLow\tClose\tVolume\tOInterest", "Simple\tExponential\tSmooth\tWeigthed\tCentered",
                     "shaded", "fxRSI(14,\"IBM\",\"Regular\",\"Daily\",0,40)"}),
              seen);
}

TEST_F(FormulaDialogs, TheWindowMenuKeepsFormulasThroughItsRebuildAndOpensTheDialog)
{
    HMENU hWindow = nullptr;
    for (int i = 0, n = GetMenuItemCount(g_hBaseMenu); i < n; ++i) {
        HMENU h = GetSubMenu(g_hBaseMenu, i);
        // The Window menu is recognised by the id of its first item; entries without a submenu
        // give a null handle and are skipped.
        if (h && GetMenuItemID(h, 0) == 2018) hWindow = h;
    }
    ASSERT_NE(nullptr, hWindow);
    UpdateWindowMenu(hWindow);
    // The second rebuild shows that the item is neither lost nor moved when the menu is rebuilt
    // repeatedly.
    UpdateWindowMenu(hWindow);
    int nFormulas = -1, nLastSeparator = -1;
    for (int i = 0, n = GetMenuItemCount(hWindow); i < n; ++i) {
        if (GetMenuItemID(hWindow, i) == 8908) nFormulas = i;
        if (GetMenuState(hWindow, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) nLastSeparator = i;
    }
    char sz[64] = "";
    GetMenuStringA(hWindow, 8908, sz, sizeof sz, MF_BYCOMMAND);
    EXPECT_STREQ("Formulas...", sz);
    // "Formulas..." must stand directly above the last separator.
    EXPECT_EQ(nLastSeparator - 1, nFormulas);
    ModalScript s;
    bool bShown = false;
    s.Add(WhenShown(Select, [&](HWND h) {
        // Two entries are the fixture's A and b, so the menu command opened the dialog on the
        // program's table.
        bShown = Entries(h).size() == 2;
        PostPress(h, IDCANCEL);
    }));
    // The dialog's loop runs inside this call, so the script has to be filled beforehand and its
    // results can be checked right after.
    SendMessageA(g_hFrameWnd, WM_COMMAND, 8908, 0);
    EXPECT_TRUE(s.Finished());
    EXPECT_TRUE(bShown);
}

} // namespace
