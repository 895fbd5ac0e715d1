// The control and dialog wrapper classes with real windows: number parsing and the number
// edit, chained edits, StrBuf's growth and comparisons, the dialog class's refusals and list
// exchange, and the connection diagnostics window's table.
#include <gtest/gtest.h>

#include <string>

#include "support/WinTest.h"
#include "toolkit/ConnDiagWnd.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "toolkit/Wrappers.h"
#include "WinTbl.h"

namespace {

// ---- ParseDouble ----

struct ParseCase {
    const char* pszText;
    bool bOk;
    // Expected output even when bOk is false. "12x" is refused, yet 12 is expected here: the
    // number read before the character that does not belong to it.
    double dValue;
};

class ParseDouble : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDouble, Table) {
    // Starts at -1, which no case expects. An output left untouched on failure would therefore
    // show: "abc" has to turn the -1 into 0.
    double d = -1;
    EXPECT_EQ(CSubclassCtrl::ParseDouble(GetParam().pszText, &d), GetParam().bOk) << GetParam().pszText;
    EXPECT_DOUBLE_EQ(d, GetParam().dValue) << "the value is written in every case";
}

INSTANTIATE_TEST_SUITE_P(Table, ParseDouble,
                         ::testing::Values(ParseCase{" 12.5 ", true, 12.5}, ParseCase{"\t12.5\t", true, 12.5},
                                           ParseCase{"0", true, 0}, ParseCase{"abc", false, 0},
                                           ParseCase{"12x", false, 12}, ParseCase{"", false, 0},
                                           ParseCase{"-3", true, -3}));

// ---- windows ----

class Wrappers : public ::testing::Test {
protected:
    void SetUp() override {
        m_hParent = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hParent, nullptr);
        SetForegroundWindow(m_hParent);
        // Messages left over from creating and activating the window are handled here, so that
        // they do not arrive in the middle of a test.
        kdtest::PumpPending();
    }
    void TearDown() override {
        // Destroying the host destroys its child windows as well, so the edits made by Edit need
        // no clean-up of their own.
        DestroyWindow(m_hParent);
        // The host settings and the modal window outlive a test. If the refusal test left its
        // modal window set, a later DoModal in the same process would meet it.
        g_Host = ToolkitHost();
        SetModalWindow(nullptr);
    }
    // Makes a child edit of the host window. For a child window the menu parameter carries the
    // control id, hence the cast of nId. The host owns the result; a failed creation comes back as
    // a null handle, which is not checked here.
    HWND Edit(int nId) {
        return CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, m_hParent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    }
    HWND m_hParent = nullptr;
};

TEST_F(Wrappers, NumberEditTakesDigitsMinusAndPointOnly) {
    HWND hEdit = Edit(10);
    {
        // The inner block ends the wrapper's life while hEdit still exists, so that the state it
        // leaves behind on the window can be examined below.
        CNumEditCtrl num(hEdit, true);
        EXPECT_TRUE(num.Subclassed());
        // Sent characters go straight to the window procedure, without the queue or the keyboard
        // focus. Of "-1a.5b" the two letters are dropped and "-1.5" is left.
        for (char c : std::string("-1a.5b")) SendMessageA(hEdit, WM_CHAR, static_cast<WPARAM>(c), 1);
        EXPECT_EQ(kdtest::Text(hEdit), "-1.5");
        EXPECT_DOUBLE_EQ(num.GetDouble(), -1.5);
    }
    // The wrapper gone, the edit has its own procedure again and takes anything.
    SendMessageA(hEdit, WM_CHAR, 'a', 1);
    EXPECT_EQ(kdtest::Text(hEdit), "-1.5a");
    // The window outlives the wrapper, so its user data has to be back at 0, with no value left
    // behind.
    EXPECT_EQ(GetWindowLongPtrA(hEdit, GWLP_USERDATA), 0);
}

struct Counter : CSubclassCtrl {
    // Attached after construction, so that the derived OnAttach is the one called.
    explicit Counter(HWND h) : CSubclassCtrl(nullptr) { Attach(h); }
    // These initialisers run after the base constructor but before the body of Counter's
    // constructor. The OnAttach call made from that body therefore counts up from 0 to 1.
    int nAttached = 0, nSeen = 0;
    void OnAttach() override { ++nAttached; }
    // Answers a single private message and declines the others with false. The answer is 40 plus
    // lUser; the test expects exactly 40, so lUser has to arrive as 0 for a window attached
    // without a user value.
    bool OnMessage(HWND, UINT uMsg, WPARAM, LPARAM, LRESULT* pResult, LPARAM lUser) override {
        if (uMsg != WM_USER + 5) return false;
        ++nSeen;
        *pResult = 40 + static_cast<LRESULT>(lUser);
        return true;
    }
};

TEST_F(Wrappers, AttachMovesTheWrapperFromOneWindowToAnother) {
    HWND a = Edit(11), b = Edit(12);
    // The wrapper is a local of the test body, so it is gone before TearDown destroys the two
    // edits.
    Counter c(a);
    EXPECT_EQ(SendMessageA(a, WM_USER + 5, 0, 0), 40);
    EXPECT_EQ(c.Attach(b), 1);
    // One call came from the constructor's attach to the first edit, the second from the move to
    // the other one.
    EXPECT_EQ(c.nAttached, 2);
    EXPECT_EQ(SendMessageA(a, WM_USER + 5, 0, 0), 0) << "the first window is given back its own procedure";
    EXPECT_EQ(SendMessageA(b, WM_USER + 5, 0, 0), 40);
    // Three messages were sent, but the one to the first edit after the move did not reach the
    // wrapper, so two were seen.
    EXPECT_EQ(c.nSeen, 2);
    EXPECT_EQ(c.Attach(nullptr), 0);
}

TEST_F(Wrappers, ChainedEditsSkipDisabledOnesAndKeepTheFocusWhenAllAre) {
    EditChainRec r[3];
    for (int i = 0; i < 3; ++i) {
        // The array is declared without an initialiser, so each record is cleared before
        // CreateChainedEdit is given it.
        ClearEditChainRec(&r[i]);
        ASSERT_EQ(CreateChainedEdit(&r[i], m_hParent, 20 + i), 1);
    }
    for (int i = 0; i < 3; ++i) {
        // Links the edits into a ring, in a second loop because all three handles must exist
        // first. For i = 0 the next is edit 1 and the previous is edit 2; for i = 2 they are 0 and
        // 1.
        r[i].hNext = r[(i + 1) % 3].hEdit;
        r[i].hPrev = r[(i + 2) % 3].hEdit;
    }
    SetFocus(r[0].hEdit);
    EnableWindow(r[1].hEdit, FALSE);
    SendMessageA(r[0].hEdit, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), r[2].hEdit) << "the disabled next edit is passed by";
    EnableWindow(r[0].hEdit, FALSE);
    // From edit 2 the ring leads to 0 and 1, both disabled now, and back to 2. The search has to
    // end after one round, or this call would not return.
    SendMessageA(r[2].hEdit, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), r[2].hEdit) << "all others disabled: the focus stays";
    SendMessageA(r[2].hEdit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(GetFocus(), r[2].hEdit);
    // Numbers only unless text is allowed.
    for (char c : std::string("7x-")) SendMessageA(r[2].hEdit, WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_EQ(kdtest::Text(r[2].hEdit), "7-");
    for (auto& e : r) DestroyEditChainRec(&e);
    EXPECT_FALSE(IsWindow(r[0].hEdit));
}

// ---- StrBuf ----

TEST(StrBufTest, GrowthAndComparisons) {
    StrBuf a;
    EXPECT_TRUE(a.Resize(16));
    // The two sizes lie on either side of a step: 15 gives a capacity of 16, but 16 gives 32. That
    // fits a buffer which also keeps room for the terminating zero.
    EXPECT_EQ(a.Capacity(), 32);
    StrBuf b;
    EXPECT_TRUE(b.Resize(15));
    EXPECT_EQ(b.Capacity(), 16);
    StrBuf s("A");
    EXPECT_EQ(s.CompareChar('a', false), 0);
    EXPECT_NE(s.CompareChar('a', true), 0);
    StrBuf ab("Ab");
    // The first character matches when case is ignored, so the extra "b" decides and the longer
    // text is greater. The empty buffer below gives -1 for the opposite reason.
    EXPECT_EQ(ab.CompareChar('a', false), 1);
    EXPECT_EQ(StrBuf().CompareChar('a', true), -1);
    EXPECT_TRUE(StrBuf().Less(s, true));
    EXPECT_FALSE(s.Less(StrBuf(), true));
    EXPECT_TRUE(s.Less(ab, true)) << "equal over the common length: the shorter is less";
    // Ignoring case, the third letters decide, c before d. By character code the first letters
    // would already decide the other way, as 'a' is 97 and 'A' is 65.
    EXPECT_TRUE(StrBuf("abc").Less(StrBuf("ABD"), false));
    EXPECT_EQ(StrBuf("abc").CompareText("ABC", false), 0);
    EXPECT_LT(StrBuf("abc").Compare(StrBuf("abd"), true), 0);
    StrBuf t("x");
    // Source and target are the same buffer here, so the append has to cope with its own growth.
    // The text goes from "x" to "xx", then "xxy", and the last call takes one character of "zz" to
    // give "xxyz".
    t.Append(t);
    t.Append('y');
    t.Append("zz", 1);
    EXPECT_STREQ(t.Data(), "xxyz");
    EXPECT_EQ(t.Length(), 4);
}

// ---- CDialogWnd ----

struct ListDlg : CDialogWnd {
    ListDlg() : CDialogWnd(300) {}
    int nValue = 7;
    bool bRequired = true;
    FieldBinding last = {};
    int nFailures = 0;
    // Called for loading and for saving alike. The exchange works on the item data, not on the
    // index or the text: with 5, 7 and 9 in the list, the value 7 stands for index 1, and index 2
    // saves as 9.
    bool DoDataExchange(FieldBinding* pRec, int nDirection, int, int) override {
        // The dialog loads its fields before its own WM_INITDIALOG handling: the items go in first.
        HWND hList = GetDlgItem(m_hWnd, 301);
        // Filling only an empty list keeps the later save from adding the three items again.
        if (hList && SendMessageA(hList, LB_GETCOUNT, 0, 0) == 0) {
            for (int v : {5, 7, 9}) {
                int i = static_cast<int>(SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item")));
                SendMessageA(hList, LB_SETITEMDATA, i, v);
            }
        }
        if (ExchangeListSelection(pRec, m_hWnd, 301, &nValue, nDirection, bRequired)) return true;
        last = *pRec;
        ++nFailures;
        return false;
    }
};

// A timer callback has no parameter for user data, so the dialog reaches DriveDialog through this
// pointer, and the findings travel back through the two variables below.
ListDlg* g_pDlg = nullptr;
int g_nInner = 0;
std::string g_what;
// Plays the user while DoModal blocks the test body: the dialog's message loop dispatches this
// timer. A tick that comes before the dialog is visible returns with the timer still running, so
// the next one tries again.
VOID CALLBACK DriveDialog(HWND, UINT, UINT_PTR id, DWORD) {
    if (!g_pDlg || !g_pDlg->Window() || !IsWindowVisible(g_pDlg->Window())) return;
    // Killed before the steps below, so that they run once.
    KillTimer(nullptr, id);
    HWND h = g_pDlg->Window();
    g_nInner = static_cast<int>(g_pDlg->DoModal(nullptr, 0, 0)); // open already: 2, nothing shown
    HWND hList = GetDlgItem(h, 301);
    // Read before the selection is changed, since it has to show what loading the value 7
    // selected.
    g_what = std::to_string(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    SendMessageA(hList, LB_SETCURSEL, 2, 0);
    // Comes last because OK saves the selection and ends the run; the test body then goes on after
    // DoModal.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST_F(Wrappers, DialogLoadsAndSavesTheListAndRefusesASecondRun) {
    ListDlg dlg;
    g_pDlg = &dlg;
    // Set before DoModal, which does not return until the dialog ends. Without a window the system
    // picks the timer id itself and hands it to the callback, which needs it for KillTimer.
    SetTimer(nullptr, 0, 50, DriveDialog);
    EXPECT_EQ(dlg.DoModal(m_hParent, 0, 0), IDOK);
    g_pDlg = nullptr;
    EXPECT_EQ(g_nInner, 2);
    EXPECT_EQ(g_what, "1") << "the value 7 is selected on loading";
    EXPECT_EQ(dlg.nValue, 9);
    EXPECT_EQ(dlg.Window(), nullptr);
    EXPECT_EQ(GetModalWindow(), nullptr) << "the lock is cleared when the run ends";
    struct NoTemplate : CDialogWnd {
        NoTemplate() : CDialogWnd(0) {}
    } none;
    EXPECT_EQ(none.DoModal(m_hParent, 0, 0), 2) << "no template";
}

TEST_F(Wrappers, WhileAnotherModalWindowOwnsTheInputDoModalIsRefused) {
    g_Host.bFreeWindows = true;
    // An ordinary window is enough to hold the lock. The refusal code -1 differs from the 2 given
    // for a dialog that is already open or has no template.
    SetModalWindow(m_hParent);
    ListDlg dlg;
    EXPECT_EQ(dlg.DoModal(m_hParent, 0, 0), -1);
}

struct ExchangeCase {
    const char* pszWhat;
    // 0 loads the value into the list, 1 saves the selection into the value.
    int nDirection;
    bool bRequired;
    int nValue;      // given (load) or selection index (save, -1 none)
    int nResult;
    int nKind;       // of the record, 0 when not filled
    int nAfter;      // the value after
};

// Joins the fixture's host window with the table's parameters, so that each case gets a fresh
// parent.
class ListExchange : public Wrappers, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ListExchange, Table) {
    const ExchangeCase& c = GetParam();
    // A plain static window can stand in for the dialog, because child controls are found by id
    // under any parent.
    HWND hDlg = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hParent, nullptr, nullptr, nullptr);
    HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 50, 50, hDlg, reinterpret_cast<HMENU>(301), nullptr, nullptr);
    for (int v : {5, 7, 9}) {
        int i = static_cast<int>(SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")));
        SendMessageA(hList, LB_SETITEMDATA, i, v);
    }
    // A save starts from 0, so the 7 expected in the first case can have come only from the list.
    int nValue = c.nDirection == 0 ? c.nValue : 0;
    // An index of -1 clears the selection, which is how the cases without one are set up.
    if (c.nDirection == 1) SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(c.nValue), 0);
    FieldBinding rec = {};
    EXPECT_EQ(ExchangeListSelection(&rec, hDlg, 301, &nValue, c.nDirection, c.bRequired), c.nResult) << c.pszWhat;
    EXPECT_EQ(rec.nKind, c.nKind) << c.pszWhat;
    // The record describes the control at fault, so its dialog, id and control kind are examined
    // only in cases that expect a failure.
    if (c.nKind) {
        EXPECT_EQ(rec.nControlKind, 23);
        EXPECT_EQ(rec.nControlId, 301);
        EXPECT_EQ(rec.hDialog, hDlg);
    }
    // What nAfter means depends on the direction: saving index 1 leaves the value 7, while loading
    // the value 9 leaves the index 2.
    if (c.nDirection == 1) EXPECT_EQ(nValue, c.nAfter) << c.pszWhat;
    else EXPECT_EQ(static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0)), c.nAfter) << c.pszWhat;
    FieldBinding missing = {};
    // An id without a control fails in both directions and reports kind 1, not the 6 used for a
    // missing selection.
    EXPECT_EQ(ExchangeListSelection(&missing, hDlg, 999, &nValue, c.nDirection, true), 0);
    EXPECT_EQ(missing.nKind, 1);
    DestroyWindow(hDlg);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListExchange,
    ::testing::Values(ExchangeCase{"save the selected data", 1, true, 1, 1, 0, 7},
                      ExchangeCase{"save without selection, required", 1, true, -1, 0, 6, 0},
                      ExchangeCase{"save without selection, optional", 1, false, -1, 1, 0, 0},
                      ExchangeCase{"load selects the value", 0, true, 9, 1, 0, 2},
                      ExchangeCase{"load an absent value, required", 0, true, 4, 0, 6, -1},
                      ExchangeCase{"load an absent value, optional: no selection", 0, false, 4, 1, 0, -1}));

// ---- the connection diagnostics window ----

struct SplitCase {
    const char* pszLine;
    const char* apszParts[4];
};

class DiagLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DiagLines, AddLineColumns) {
    ConnDiagRow row;
    // SplitLine needs no window. The row is not cleared here, yet the columns absent from a line
    // are expected to read as empty text.
    CConnDiagWnd::SplitLine(GetParam().pszLine, &row);
    EXPECT_STREQ(row.szTime, GetParam().apszParts[0]);
    EXPECT_STREQ(row.szEvent, GetParam().apszParts[1]);
    EXPECT_STREQ(row.szServer, GetParam().apszParts[2]);
    EXPECT_STREQ(row.szPort, GetParam().apszParts[3]);
}

// Must stand before kLongLine, which is built from it, as globals of one file are initialised in
// order. Both live as long as the program, which matters because the table keeps only a pointer to
// the text.
const std::string kLongEvent(100, 'e');
const std::string kLongLine = "12:00:09: " + kLongEvent + ": host : 3550";

// The time ends at the first colon from the seventh character on. In "ab:cd:ef: event" that is the
// ninth character, so the time is "ab:cd:ef"; in "a:b:c: event" the last colon is the sixth
// character and nothing is split. The server keeps the blank before its colon, and an over-long
// event is cut.
INSTANTIATE_TEST_SUITE_P(
    Table, DiagLines,
    ::testing::Values(
        SplitCase{"12:00:01: Connected Gateway->FEED: 10.0.0.1 : 3550", {"12:00:01", "Connected Gateway->FEED", "10.0.0.1 ", "3550"}},
        SplitCase{"12:00:02: Closed DNS", {"12:00:02", "Closed DNS", "", ""}},
        SplitCase{"no colon at all", {"no colon at all", "", "", ""}},
        SplitCase{"a:b:c: event", {"a:b:c: event", "", "", ""}}, // no colon from the seventh character on
        SplitCase{"ab:cd:ef: event", {"ab:cd:ef", "event", "", ""}},
        SplitCase{kLongLine.c_str(), {"12:00:09", "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", "host ", "3550"}}));

TEST_F(Wrappers, TheDiagnosticsWindowListsLinesAndCancelHidesIt) {
    // A local static is initialised once in a process, so a repeated run of this test does not
    // register the classes again.
    static bool bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
    ASSERT_TRUE(bClasses);
    HWND hCheck = CreateWindowExA(0, "BUTTON", "Connection Diagnostics", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0,
                                  100, 20, m_hParent, reinterpret_cast<HMENU>(9071), nullptr, nullptr);
    // Checked beforehand, so that the clearing done by Cancel at the end can be seen.
    CheckDlgButton(m_hParent, 9071, BST_CHECKED);
    // Destroyed at the end of the test body, before TearDown destroys its parent.
    CConnDiagWnd diag(m_hParent);
    ASSERT_NE(diag.Window(), nullptr);
    EXPECT_FALSE(IsWindowVisible(diag.Window()));
    diag.ShowBeside(m_hParent, SW_SHOWNOACTIVATE);
    RECT rp, rd;
    GetWindowRect(m_hParent, &rp);
    GetWindowRect(diag.Window(), &rd);
    EXPECT_EQ(rd.left, rp.right) << "placed to the right of the window, at its top";
    EXPECT_EQ(rd.top, rp.top);
    diag.AddLine("12:00:01: Connected: 10.0.0.1 : 3550");
    diag.AddLine("12:00:02: Closed: 10.0.0.1 : 3550");
    tdWinTableRec* t = WtFromWindow(diag.Table());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), 2);
    char sz[64] = "";
    // Rows and columns count from 0: row 1 is the second line added, and column 1 is its event.
    WtGetCellValue(t, 0, 1, 1, sz, sizeof sz);
    EXPECT_STREQ(sz, "Closed");
    // Starts at -1 so that a call which fills in nothing is not taken for a real row.
    tdWtCellPos focus = {-1, -1, -1};
    WtGetCellPos(t, WT_CELL_FOCUS, &focus);
    EXPECT_EQ(focus.row, 1) << "the focus moves to the new row";
    SendMessageA(diag.Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindowVisible(diag.Window()));
    EXPECT_FALSE(kdtest::Checked(hCheck));
    kdtest::ShotIfAsked(diag.Window(), "conndiag");
}

} // namespace
