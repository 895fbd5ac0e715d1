// The preferences pages of the column, export, colour, sort, summary and label settings: pages
// made as children of the owner and driven by messages, and the sheet driven from a timer.
#include "MouseFixture.h"

#include <commctrl.h>

#include "WinTblDialogs.h"

namespace {

std::vector<std::string> Entries(HWND page, int list) {
    std::vector<std::string> v;
    int n = (int)SendDlgItemMessageA(page, list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[128] = "";
        SendDlgItemMessageA(page, list, LB_GETTEXT, i, (LPARAM)text);
        v.push_back(text);
    }
    return v;
}
// Index -1 addresses all entries, so the first message clears the old selection and the second
// leaves just entry i. LB_SETSEL works on multiple-selection lists and sends no LBN_SELCHANGE to
// the page; a test that checks the buttons' state has to send that notice itself.
void SelectOnly(HWND page, int list, int i) {
    SendDlgItemMessageA(page, list, LB_SETSEL, FALSE, -1);
    SendDlgItemMessageA(page, list, LB_SETSEL, TRUE, i);
}
// A button press as the dialog receives it, sent so that its effect is there on return.
void Push(HWND page, int id) { SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id)); }
bool On(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

std::vector<int> Order(tdWinTableRec* t, int pane = 0) {
    std::vector<int> v;
    for (int j = 0; j < t->panes[pane]->colCount; ++j) v.push_back(t->panes[pane]->cols[j].order);
    return v;
}

}  // namespace

// Base for the page tests. Page() makes a settings page as a child of the owner, the tests drive
// it with messages and call its apply function directly, and TearDown removes whatever pages are
// left.
class PagesTest : public MouseTest {
protected:
    std::vector<HWND> pages;
    // The pages go before MouseTest::TearDown runs, because each was created with a pointer to its
    // table. IsWindow skips those a test has already destroyed, and the chosen preferences page,
    // which would outlast the test, is put back.
    void TearDown() override {
        for (HWND p : pages)
            if (IsWindow(p)) DestroyWindow(p);
        WtSetPrefsPage(nullptr, 0);
        MouseTest::TearDown();
    }
    // The page gets lp as its init parameter, or the table itself when lp is 0. It is shown
    // because IsWindowVisible is true for a control only when its parents are visible too. The
    // result is checked with EXPECT, as gtest's ASSERT macros return without a value and so need a
    // void function.
    HWND Page(tdWinTableRec* t, int id, DLGPROC proc, LPARAM lp = 0) {
        HWND p = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), owner.hwnd, proc, lp ? lp : (LPARAM)t);
        EXPECT_NE(nullptr, p);
        ShowWindow(p, SW_SHOWNOACTIVATE);
        UpdateWindow(p);
        pages.push_back(p);
        return p;
    }
    // The sheet applies the column page twice (passes 0 and 1); an empty visible list is
    // refused in both, with one "Column SetUp Error" box in all.
    void ExpectOneEmptyListErrorOverTwoPasses(tdWinTableRec* t, HWND page) {
        kdtest::ModalScript s;
        s.Add(Answer(s, "Column SetUp Error", IDOK));
        // prefsPass tells the page which pass it is in. Pass 0 raises the box, which the script
        // answers once; pass 1 must return -1 without another, as a second box would have no
        // answer waiting.
        t->prefsPass = 0;
        EXPECT_EQ(-1, WtColumnPageApply(t, page));
        t->prefsPass = 1;
        EXPECT_EQ(-1, WtColumnPageApply(t, page));
        ASSERT_TRUE(s.Finished());
        ASSERT_EQ(1u, s.Notes.size());
        EXPECT_EQ("Column SetUp Error|Must have at least one visible column.", s.Notes.at(0));
    }
};

TEST_F(PagesTest, ColumnPageKeepsAFixedFirstColumnThatTheExportPageMoves) {
    tdWinTableRec* t = Make(3);
    // WT_CF_ROWINDEX on the first column is what pins Symbol to the top of the visible list;
    // hiding Date gives the other list an entry to start with.
    t->panes[0]->cols[M_SYMBOL].flags |= WT_CF_ROWINDEX;
    t->panes[0]->cols[M_DATE].flags |= WT_CF_HIDDEN;
    WtSetPrefsPage(t, 0);
    HWND page = Page(t, WT_DLG_COLUMNS, WtColumnPageProc);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Pick", "Note", "Ratio"}), Entries(page, 1002));
    EXPECT_EQ((std::vector<std::string>{"Date"}), Entries(page, 1001));
    // Drawn in light red at the top of the visible list.
    HWND list = GetDlgItem(page, 1002);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(list);
    EXPECT_EQ(RGB(255, 100, 100), GetPixel(dc, 2, 2));
    ReleaseDC(list, dc);
    SelectOnly(page, 1002, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(1002, LBN_SELCHANGE), (LPARAM)list);
    EXPECT_FALSE(On(page, 1005)) << "'<' is off for the fixed column";
    // Push sends the command even for a disabled button, so this shows that the page itself
    // refuses to take out the fixed column. "<<" then empties the list except for Symbol, and ">>"
    // brings the others back for the test of "^".
    Push(page, 1005);
    Push(page, 1006);
    EXPECT_EQ((std::vector<std::string>{"Symbol"}), Entries(page, 1002));
    Push(page, 1004);
    SelectOnly(page, 1002, 1);
    Push(page, 1007);
    EXPECT_EQ("Symbol", Entries(page, 1002).at(0)) << "'^' cannot pass it";
    // The export page (chooser mode): the same entry moves like any other.
    WtClearExportLists(t);
    // The slot's index is the place in the export and its exportOrder names the column: slot 0
    // exports Symbol and slot 1 Qty, whatever the columns' order on screen.
    t->panes[0]->cols[0].exportOrder = M_SYMBOL;
    t->panes[0]->cols[1].exportOrder = M_QTY;
    // With page 4 chosen in place of 0 the fixed flag no longer counts: "^" puts Qty above Symbol,
    // and "<" can take Symbol out.
    WtSetPrefsPage(t, 4);
    HWND exp = Page(t, WT_DLG_EXPORT, WtExportPageProc);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty"}), Entries(exp, 1002));
    SelectOnly(exp, 1002, 1);
    Push(exp, 1007);
    EXPECT_EQ((std::vector<std::string>{"Qty", "Symbol"}), Entries(exp, 1002));
    SelectOnly(exp, 1002, 1);
    Push(exp, 1005);
    EXPECT_EQ((std::vector<std::string>{"Qty"}), Entries(exp, 1002));
}

// The painter is a plain function that gets just the window, so its calls are collected in a
// global; the test empties it first because it lasts from one test to the next.
std::vector<HWND> g_quickViewPaints;
void CatchQuickViewPaint(HWND h) { g_quickViewPaints.push_back(h); }

// The quick-view model of the OMS window ("OMS Quick View Data") is never shown: its Columns page
// has the program's painter repaint the quick view; another table is repainted itself.
TEST_F(PagesTest, ColumnPageApplyOfTheQuickViewModelCallsItsPainter) {
    tdWinTableRec* t = Make(2);
    tdWinTableRec* other = Make(2);
    SetWindowTextA(t->hwnd, "OMS Quick View Data");
    g_quickViewPaints.clear();
    WtSetQuickViewPainter(CatchQuickViewPaint);
    for (tdWinTableRec* x : {t, other}) {
        HWND page = Page(x, WT_DLG_COLUMNS, WtColumnPageProc);
        EXPECT_EQ(0, WtColumnPageApply(x, page));
    }
    WtSetQuickViewPainter(nullptr);
    EXPECT_EQ(std::vector<HWND>{t->hwnd}, g_quickViewPaints);
}

TEST_F(PagesTest, ColumnPageApplyShowsTheListInOrderAndLeavesPrivateColumns) {
    tdWinTableRec* t = Make(2);
    tdWinTableRec* other = Make(2);
    other->panes[0]->cols[0].fieldId = 9999;   // a linked table that does not share the first column
    HWND wins[2] = {t->hwnd, other->hwnd};
    WtLinkTables(t, 2, wins);
    // A private column appears in neither list, even with WT_STYLE_SHOWPRIVATE set, and the apply
    // hides it and clears that style.
    t->panes[0]->cols[M_RATIO].flags |= WT_CF_PRIVATE;
    t->style |= WT_STYLE_SHOWPRIVATE;
    HWND page = Page(t, WT_DLG_COLUMNS, WtColumnPageProc);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Pick", "Date", "Note"}), Entries(page, 1002));
    EXPECT_TRUE(Entries(page, 1001).empty());
    EXPECT_FALSE(On(page, 1035));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, 1021)));
    SelectOnly(page, 1002, 2);   // Pick out
    Push(page, 1005);
    SelectOnly(page, 1002, 3);   // Note up to the top
    Push(page, 1008);
    EXPECT_EQ((std::vector<std::string>{"Note", "Symbol", "Qty", "Date"}), Entries(page, 1002));
    // The listed columns take the first places in list order: Note, Symbol, Qty, Date. The ones
    // left out, Pick and Ratio, follow them and are hidden.
    EXPECT_EQ(0, WtColumnPageApply(t, page));
    EXPECT_EQ((std::vector<int>{M_NOTE, M_SYMBOL, M_QTY, M_DATE, M_PICK, M_RATIO}), Order(t));
    EXPECT_TRUE(t->panes[0]->cols[M_PICK].flags & WT_CF_HIDDEN);
    EXPECT_TRUE(t->panes[0]->cols[M_RATIO].flags & WT_CF_HIDDEN) << "private columns are collapsed with the rest";
    EXPECT_FALSE(t->style & WT_STYLE_SHOWPRIVATE);
    EXPECT_TRUE(t->style & 0x8000u);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), Order(other)) << "the linked table is left alone";
    EXPECT_FALSE(other->panes[0]->cols[M_PICK].flags & WT_CF_HIDDEN);
}

TEST_F(PagesTest, AnEmptyVisibleListIsReportedOnceAndChangesNothing) {
    tdWinTableRec* t = Make(2);
    // The order is copied before the page opens. "<<" changes just the page's lists, so after two
    // refused passes both the order and the hidden flags must be as they were.
    const std::vector<int> before = Order(t);
    HWND page = Page(t, WT_DLG_COLUMNS, WtColumnPageProc);
    Push(page, 1006);
    ASSERT_TRUE(Entries(page, 1002).empty());
    ExpectOneEmptyListErrorOverTwoPasses(t, page);
    EXPECT_EQ(before, Order(t));
    for (int c = 0; c < M_COUNT; ++c) EXPECT_FALSE(t->panes[0]->cols[c].flags & WT_CF_HIDDEN) << c;
}

TEST_F(PagesTest, ExportPageUseWindowAndOkKeepAPipeTableWithoutHeader) {
    tdWinTableRec* t = Make(2);
    t->delimiter = '|';
    t->exportHeader = 0;
    WtClearExportLists(t);
    t->panes[0]->cols[0].exportOrder = M_NOTE;
    HWND page = Page(t, WT_DLG_EXPORT, WtExportPageProc);
    EXPECT_EQ(1, SendDlgItemMessageA(page, 9222, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(page, 9219));
    EXPECT_EQ((std::vector<std::string>{"Note"}), Entries(page, 1002));
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Pick", "Date", "Ratio"}), Entries(page, 1001));
    EXPECT_TRUE(On(page, 1004));
    EXPECT_FALSE(On(page, 1003));
    SelectOnly(page, 1001, 1);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(1001, LBN_SELCHANGE), (LPARAM)GetDlgItem(page, 1001));
    Push(page, 1003);
    EXPECT_EQ((std::vector<std::string>{"Note", "Qty"}), Entries(page, 1002));
    // CheckDlgButton sets the mark without telling the page, and Push sends the click to the page
    // and not to the box, so the mark is not toggled a second time. Once ticked, the page shows
    // the window's columns in their order and locks the list.
    CheckDlgButton(page, 9223, BST_CHECKED);
    Push(page, 9223);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Pick", "Date", "Note", "Ratio"}), Entries(page, 1002));
    EXPECT_FALSE(On(page, 1002));
    CheckDlgButton(page, 9223, BST_UNCHECKED);
    Push(page, 9223);
    // Unticking brought the stored list back: Note alone, without the Qty added earlier. Symbol
    // therefore becomes the second entry, and slot 2 gets -1, the mark of an unused slot.
    SelectOnly(page, 1001, 0);
    Push(page, 1003);
    EXPECT_EQ(0, WtExportPageApply(t, page));
    EXPECT_EQ('|', t->delimiter);
    EXPECT_EQ(0, t->exportHeader);
    EXPECT_EQ(0, t->useWindow);
    EXPECT_EQ(M_NOTE, t->panes[0]->cols[0].exportOrder);
    EXPECT_EQ(M_SYMBOL, t->panes[0]->cols[1].exportOrder);
    EXPECT_EQ(-1, t->panes[0]->cols[2].exportOrder);
    // Hidden use-window choice: off and out of sight.
    t->hideUseWindow = 1;
    // The choice is switched on while its box is hidden; opening the page is enough to turn it
    // off, without an apply.
    t->useWindow = 1;
    HWND hidden = Page(t, WT_DLG_EXPORT, WtExportPageProc);
    EXPECT_EQ(0, t->useWindow);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hidden, 9223)));
}

TEST_F(PagesTest, ExportWithAnEmptyListWhileASheetIsOpenUsesTheWindowForm) {
    kdtest::InstallDir dir;
    tdWinTableRec* t = Make(2);
    tdWinTableRec* u = Make(1);
    WtClearExportLists(u);
    int result = 0;
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&](HWND d) {
        // The export runs from inside the open sheet's script, since WtOpenPreferences returns
        // once the sheet has closed. With that sheet open the export does not ask through one of
        // its own: it falls back on the window's columns and returns 1.
        result = WtExportToFile(u, dir.File("w.txt").c_str(), 0);
        Press(d, IDCANCEL);
    }));
    WtOpenPreferences(t, t->hwnd);
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ(1, result);
    EXPECT_EQ("Symbol,Qty,Pick,Date,Note,Ratio\r\nS0, , ,3/15/2011,note 0, \r\n\r\n\r\n", dir.Read("w.txt"));
    // Without a sheet, cancelling the one the export opens writes nothing.
    kdtest::ModalScript c;
    c.Add(With("Preferences: Test Mouse", [](HWND d) { Press(d, IDCANCEL); }));
    EXPECT_EQ(0, WtExportToFile(u, dir.File("none.txt").c_str(), 0));
    ASSERT_TRUE(c.Finished());
    EXPECT_FALSE(dir.Exists("none.txt"));
}

TEST_F(PagesTest, ColourItemsFollowTheTableState) {
    // Each case shapes a fresh table through set before the page opens, since the page builds its
    // item list from the table's state at that moment. The ids must match in full, the names just
    // as far as the case gives them.
    struct Case {
        const char* what;
        std::function<void(tdWinTableRec*)> set;
        std::vector<int> ids;
        std::vector<std::string> names;
    } cases[] = {
        {"no alternating rows", [](tdWinTableRec*) {}, {9900, 9950, 9960, 9970, 9980, 9998, 9999}, {}},
        {"hidden and special entries",
         [](tdWinTableRec* t) {
             // Index 3 drops out for its leading "!", index 4 for the 3 in its third value, where
             // the others have 1, and index 6 for its name. Index 5 has an empty name and is
             // listed under its number as "Color Index 05".
             tdWtColorIndexRec a = {1, 2, 1, 0, "!hidden"}, b = {1, 2, 3, 0, "flagged"}, c = {1, 2, 1, 0, ""},
                               g = {1, 2, 1, 0, "My Grid Color"};
             WtSetColorIndex(t, 3, &a);
             WtSetColorIndex(t, 4, &b);
             WtSetColorIndex(t, 5, &c);
             WtSetColorIndex(t, 6, &g);
         },
         {9900, 5, 9950, 9960, 9970, 9980, 9998, 9999}, {"Test Defaults", "Color Index 05"}},
        {"alternating rows, even is the default background",
         [](tdWinTableRec* t) {
             // With the even rows' background equal to the default one, item 9910 takes the place
             // of 9900 under the default's name, and 9940 stands for the alternating row.
             t->altRows = 1;
             t->pairs[0][0] = t->colorIndex[0].back;
             t->pairs[0][1] = RGB(1, 2, 3);
         },
         {9910, 9940, 9950, 9960, 9970, 9980, 9998, 9999}, {"Test Defaults", "Alternating Row"}},
        {"mask hides what is off",
         [](tdWinTableRec* t) {
             t->colorItemMask = 0x8000 | 0x4000 | 0x100 | 0x8 | 0x3;
             t->options &= ~(0x100u | 0x1000u | 0x8000u | 0x4u | 0x40u | 0x80u);
         },
         {9900}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        tdWinTableRec* t = Make(1);
        // Entries 1 to 63 are blanked so that just the indexes a case fills can show up; entry 0,
        // the default, keeps its colours and gets a name.
        for (int i = 1; i < 64; ++i) memset(&t->colorIndex[i], 0, sizeof t->colorIndex[i]);
        snprintf(t->colorIndex[0].name, sizeof t->colorIndex[0].name, "Test Defaults");
        t->colorIndex[0].flags |= 1;
        k.set(t);
        HWND page = Page(t, WT_DLG_COLORS, WtColorPageProc);
        std::vector<int> ids;
        std::vector<std::string> names;
        int n = (int)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            auto* it = (tdWtColorItem*)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETITEMDATA, i, 0);
            ids.push_back(it->id);
            names.push_back(it->name);
        }
        EXPECT_EQ(k.ids, ids);
        for (size_t i = 0; i < k.names.size() && i < names.size(); ++i) EXPECT_EQ(k.names[i], names[i]);
        EXPECT_EQ(n, (int)SendDlgItemMessageA(page, WT_ID_COLORCOMBO, CB_GETCOUNT, 0, 0));
        DestroyWindow(page);
        Destroy(t);
    }
}

TEST_F(PagesTest, ColourEditsGradientLabelsAndApply) {
    tdWinTableRec* t = Make(1);
    LOGFONTA start = {};
    start.lfHeight = -11;
    strcpy(start.lfFaceName, "Arial");
    WtSetFont(t, &start);
    WtEnableColorSetup(t, 1, "First box", nullptr);
    HWND page = Page(t, WT_DLG_COLORS, WtColorPageProc);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, WT_ID_COLORCHECK1)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, WT_ID_COLORCHECK2)));
    // 12 is put in and the focus notice sent before the bad texts. A text above 255, or with a
    // letter in it, must give way to that last good value.
    SendMessageA(GetDlgItem(page, WT_ID_FGRED), WM_SETTEXT, 0, (LPARAM) "12");
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(WT_ID_FGRED, EN_SETFOCUS), (LPARAM)GetDlgItem(page, WT_ID_FGRED));
    for (const char* bad : {"256", "12a"}) {
        SetDlgItemTextA(page, WT_ID_FGRED, bad);
        char text[8] = "";
        GetDlgItemTextA(page, WT_ID_FGRED, text, sizeof text);
        EXPECT_STREQ("12", text) << bad;
    }
    // The gradient item names the two sides.
    int n = (int)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETCOUNT, 0, 0);
    // Items are found by id, as their places depend on the table's state; -1 means not listed,
    // which the assertions below catch before it is used as an index.
    int gradient = -1, summary = -1;
    for (int i = 0; i < n; ++i) {
        auto* it = (tdWtColorItem*)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETITEMDATA, i, 0);
        if (it->id == 9999) gradient = i;
        if (it->id == 9980) summary = i;
    }
    ASSERT_GE(gradient, 0);
    SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_SETCURSEL, gradient, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(WT_ID_COLORLIST, LBN_SELCHANGE), (LPARAM)GetDlgItem(page, WT_ID_COLORLIST));
    char label[32] = "";
    GetDlgItemTextA(page, WT_ID_FGLABEL, label, sizeof label);
    EXPECT_STREQ("GRADIENT TOP", label);
    GetDlgItemTextA(page, WT_ID_BGLABEL, label, sizeof label);
    EXPECT_STREQ("GRADIENT BOTTOM", label);
    // A colour typed for the summary line, a font, the check box: apply writes them all.
    ASSERT_GE(summary, 0);
    SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_SETCURSEL, summary, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(WT_ID_COLORLIST, LBN_SELCHANGE), (LPARAM)GetDlgItem(page, WT_ID_COLORLIST));
    GetDlgItemTextA(page, WT_ID_FGLABEL, label, sizeof label);
    EXPECT_STREQ("FOREGROUND", label);
    SetDlgItemTextA(page, WT_ID_FGRED, "10");
    SetDlgItemTextA(page, WT_ID_FGGREEN, "20");
    SetDlgItemTextA(page, WT_ID_FGBLUE, "30");
    SetDlgItemTextA(page, WT_ID_BGBLUE, "200");
    // A machine may offer no face list, so Arial is chosen if it is found, and the field's text is
    // read back as the face to expect.
    int arial = (int)SendDlgItemMessageA(page, WT_ID_FONTFACE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Arial");
    if (arial >= 0) SendDlgItemMessageA(page, WT_ID_FONTFACE, CB_SETCURSEL, arial, 0);
    char face[32] = "";
    GetDlgItemTextA(page, WT_ID_FONTFACE, face, sizeof face);
    SendDlgItemMessageA(page, WT_ID_FONTSIZE, CB_SETCURSEL, SendDlgItemMessageA(page, WT_ID_FONTSIZE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "12"), 0);
    SendDlgItemMessageA(page, WT_ID_FONTSTYLE, CB_SETCURSEL, 3, 0);
    CheckDlgButton(page, WT_ID_COLORCHECK1, BST_CHECKED);
    owner.clear();
    EXPECT_EQ(0, WtColorPageApply(t, page));
    // pairs is counted from WT_COLOR_ALTROWS, with the text colour in [0] and the background in
    // [1].
    EXPECT_EQ(RGB(10, 20, 30), t->pairs[WT_COLOR_SUMMARY - WT_COLOR_ALTROWS][0]);
    EXPECT_EQ(200, GetBValue(t->pairs[WT_COLOR_SUMMARY - WT_COLOR_ALTROWS][1]));
    HDC dc = GetDC(nullptr);
    // Points become a negative lfHeight, the character height in pixels: at 96 dots per inch 12 x
    // 96 / 72 = 16 gives -16.
    EXPECT_EQ(-MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 72), t->logFont.lfHeight);
    ReleaseDC(nullptr, dc);
    EXPECT_STREQ(face[0] ? face : "Arial", t->logFont.lfFaceName) << "without a face list the table's face stays";
    EXPECT_EQ(700, t->logFont.lfWeight);
    EXPECT_EQ(1, t->logFont.lfItalic);
    EXPECT_EQ(1, t->colorPageOption1);
    EXPECT_EQ(1, owner.count(WTN_PREFSAPPLIED));
}

TEST_F(PagesTest, SingleItemModeSendsItsColoursWith105) {
    tdWinTableRec* t = Make(1);
    tdWtColorItem item = {RGB(1, 2, 3), RGB(4, 5, 6), 0, 9890, "Sample"};
    kdtest::ModalScript s;
    // The step looks through the top-level dialogs for a visible one that has a colour list, so it
    // recognises the dialog by its controls and not by a title. It returns false as long as none
    // is up.
    s.Add([&] {
        HWND d = nullptr;
        for (HWND w = FindWindowA("#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr))
            if (GetDlgItem(w, WT_ID_COLORLIST) && IsWindowVisible(w)) d = w;
        if (!d) return false;
        SetDlgItemTextA(d, WT_ID_BGRED, "99");
        // Posted, not sent, so the step returns before the dialog handles OK and closes.
        PostMessageA(d, WM_COMMAND, IDOK, 0);
        return true;
    });
    owner.clear();
    EXPECT_EQ(IDOK, WtRunColorItem(t, owner.hwnd, &item));
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ(1, owner.count(105));
    EXPECT_EQ(RGB(99, 5, 6), item.back);
    EXPECT_EQ(RGB(1, 2, 3), item.text);
}

TEST_F(PagesTest, SortPageKeysIntervalAndCaseButtons) {
    tdWinTableRec* t = Make(4);
    HWND page = Page(t, WT_DLG_SORT, WtSortPageProc);
    HWND key1 = GetDlgItem(page, 9001);
    EXPECT_EQ(0, SendMessageA(key1, CB_GETCURSEL, 0, 0)) << "<None>";
    EXPECT_EQ(M_COUNT + 1, SendMessageA(key1, CB_GETCOUNT, 0, 0));
    SendMessageA(key1, CB_SETCURSEL, SendMessageA(key1, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Qty"), 0);
    // 272 is the descending side of the first key's pair, as the flag checked after the apply
    // shows.
    CheckRadioButton(page, 271, 272, 272);
    CheckRadioButton(page, 273, 274, 273);   // not read back
    CheckDlgButton(page, 2005, BST_CHECKED);
    // An interval of 0 is replaced with 1000. Otherwise sortInterval is the field times 1000, so
    // 2.5 below becomes 2500 and a new page shows it as 2.500.
    SetDlgItemTextA(page, 9005, "0");
    EXPECT_EQ(0, WtSortPageApply(t, page));
    EXPECT_EQ(1000, t->sortInterval);
    EXPECT_TRUE(t->options & WT_OPT_RUNSORT);
    ASSERT_EQ(1, t->panes[0]->sortCount);
    EXPECT_EQ(M_QTY, t->panes[0]->sortKeys[0]);
    EXPECT_TRUE(t->panes[0]->cols[M_QTY].flags & WT_CF_DESC);
    EXPECT_EQ(3, Read(t, 0).qty) << "sorted descending";
    SetDlgItemTextA(page, 9005, "2.5");
    WtSortPageApply(t, page);
    EXPECT_EQ(2500, t->sortInterval);
    HWND again = Page(t, WT_DLG_SORT, WtSortPageProc);
    char text[16] = "";
    GetDlgItemTextA(again, 9005, text, sizeof text);
    EXPECT_STREQ("2.500", text);
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(again, 272));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(again, 274));
    EXPECT_FALSE(On(again, 9347)) << "tree sorting is for tree tables";
}

TEST_F(PagesTest, SummaryPageListsNumbersAndAppliesInListOrder) {
    tdWinTableRec* t = Make(2, WT_OPT_LABELS | WT_OPT_SUMMARY);
    HWND page = Page(t, WT_DLG_SUMMARY, WtSummaryPageProc);
    EXPECT_EQ((std::vector<std::string>{"Qty", "Ratio"}), Entries(page, 1001));
    // Ratio goes over first, and then Qty is the one entry left at index 0, so the visible list is
    // in the reverse of the columns' order. This is what lets the test tell list order from column
    // order when the sums are applied.
    SelectOnly(page, 1001, 1);
    Push(page, 1003);
    SelectOnly(page, 1001, 0);
    Push(page, 1003);
    EXPECT_EQ((std::vector<std::string>{"Ratio", "Qty"}), Entries(page, 1002));
    SelectOnly(page, 1002, 1);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(1002, LBN_SELCHANGE), (LPARAM)GetDlgItem(page, 1002));
    EXPECT_FALSE(On(page, 9220)) << "an integer column has no decimal places";
    char caption[40] = "";
    GetDlgItemTextA(page, 9343, caption, sizeof caption);
    EXPECT_STREQ("Qty: ", caption);
    SetDlgItemTextA(page, 9343, "Total");
    SetDlgItemTextA(page, 9344, "77");
    EXPECT_EQ(0, WtSummaryPageApply(t, page));
    ASSERT_EQ(2, t->sumCount);
    EXPECT_EQ(M_RATIO, t->sums[0].column);
    EXPECT_EQ(M_QTY, t->sums[1].column);
    EXPECT_STREQ("Total", t->sums[1].name);
    EXPECT_EQ(77, t->sums[1].width);
    EXPECT_TRUE(t->style & WT_STYLE_NOLINKSUMMARY);
    // With the summary line off, the lists and fields are disabled.
    t->options &= ~WT_OPT_SUMMARY;
    HWND off = Page(t, WT_DLG_SUMMARY, WtSummaryPageProc);
    EXPECT_FALSE(On(off, 1001));
    EXPECT_FALSE(On(off, 9343));
}

TEST_F(PagesTest, SummaryPageCopiesToTheLinkedTablesThatShareItsColumns) {
    tdWinTableRec* t = Make(2, WT_OPT_LABELS | WT_OPT_SUMMARY);
    tdWinTableRec* same = Make(2, WT_OPT_LABELS | WT_OPT_SUMMARY);
    tdWinTableRec* differ = Make(2, WT_OPT_LABELS | WT_OPT_SUMMARY);
    differ->panes[0]->cols[M_QTY].fieldId = 9999;   // the first column matches, the summed one not
    HWND wins[3] = {t->hwnd, same->hwnd, differ->hwnd};
    ASSERT_EQ(0, WtLinkTables(t, 3, wins));
    // The flags are set up to make the effect visible: the cleared one on t ticks 1039, the set
    // one on the matching table must be cleared by the apply, and the differing table must keep
    // its own.
    t->style &= ~WT_STYLE_NOLINKSUMMARY;
    same->style |= WT_STYLE_NOLINKSUMMARY;
    differ->style |= WT_STYLE_NOLINKSUMMARY;
    HWND page = Page(t, WT_DLG_SUMMARY, WtSummaryPageProc);
    EXPECT_TRUE(On(page, 1039));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, 1039));
    SelectOnly(page, 1001, 0);
    Push(page, 1003);
    ASSERT_EQ((std::vector<std::string>{"Qty"}), Entries(page, 1002));
    EXPECT_EQ(0, WtSummaryPageApply(t, page));
    ASSERT_EQ(1, t->sumCount);
    ASSERT_EQ(1, same->sumCount);
    EXPECT_EQ(M_QTY, same->sums[0].column);
    EXPECT_STREQ("Qty: ", same->sums[0].name);
    EXPECT_FALSE(t->style & WT_STYLE_NOLINKSUMMARY);
    EXPECT_FALSE(same->style & WT_STYLE_NOLINKSUMMARY);
    EXPECT_EQ(0, differ->sumCount);
    EXPECT_TRUE(differ->style & WT_STYLE_NOLINKSUMMARY);
}

TEST_F(PagesTest, LabelsPageSetsTheRowBlockAndRefusesAnEmptyOne) {
    tdWinTableRec* t = Make(4);
    t->style |= WT_STYLE_ROWBLOCK;
    // The third argument is the row and the last its place in the block, so the page opens with S2
    // above S0.
    WtSetRowBlock(t, 0, 2, 0);
    WtSetRowBlock(t, 0, 0, 1);
    HWND page = Page(t, WT_DLG_LABELS, WtLabelsPageProc);
    EXPECT_EQ((std::vector<std::string>{"S2", "S0"}), Entries(page, 1002));
    EXPECT_EQ((std::vector<std::string>{"S1", "S3"}), Entries(page, 1001));
    SelectOnly(page, 1001, 0);
    Push(page, 1003);
    EXPECT_EQ((std::vector<std::string>{"S0", "S1", "S2"}), Entries(page, 1002)) << "back in the rows' order";
    EXPECT_EQ(0, WtLabelsPageApply(t, page));
    EXPECT_EQ(3, t->displayed);
    EXPECT_EQ(1, WtGetRowAt(t, 0, 1));
    Push(page, 1006);
    kdtest::ModalScript s;
    s.Add(Answer(s, "Label SetUp Error", IDOK));
    t->prefsPass = 0;
    EXPECT_EQ(-1, WtLabelsPageApply(t, page));
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ("Label SetUp Error|Must have at least one visible label.", s.Notes.at(0));
    EXPECT_EQ(3, t->displayed);
}

namespace {

COLORREF Edits(HWND page, int red, int green, int blue) {
    return RGB(GetDlgItemInt(page, red, nullptr, FALSE), GetDlgItemInt(page, green, nullptr, FALSE),
               GetDlgItemInt(page, blue, nullptr, FALSE));
}
// The real cursor goes where the message says first: a move message the system makes of its
// own while the control holds the capture must land on the same point.
void MouseOn(HWND w, UINT msg, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(w, &at);
    SetCursorPos(at.x, at.y);
    // The move that SetCursorPos causes is handled here, before the test's own message, so it
    // cannot arrive between two later checks.
    kdtest::PumpPending();
    kdtest::MouseAt(w, msg, x, y);
}
void ClickOn(HWND w, int x, int y) {
    MouseOn(w, WM_LBUTTONDOWN, x, y);
    MouseOn(w, WM_LBUTTONUP, x, y);
}
// The pointer is to the page's own item, not a copy, so a test can keep it and see later picks
// arrive in text and back. It is null when nothing is selected.
tdWtColorItem* ChosenItem(HWND page) {
    int i = (int)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETCURSEL, 0, 0);
    return i < 0 ? nullptr : (tdWtColorItem*)SendDlgItemMessageA(page, WT_ID_COLORLIST, LB_GETITEMDATA, i, 0);
}

}  // namespace

TEST_F(PagesTest, ColourPaletteFollowsTheMouseAndTheKeypad) {
    tdWinTableRec* t = Make(1);
    t->colorIndex[0].flags |= 1;
    HWND page = Page(t, WT_DLG_COLORS, WtColorPageProc);
    HWND pal = GetDlgItem(page, WT_ID_FGPALETTE), slider = GetDlgItem(page, WT_ID_FGSLIDER);
    RECT pr, sr;
    GetClientRect(pal, &pr);
    GetClientRect(slider, &sr);
    ASSERT_GT(pr.right, 60);
    ASSERT_GT(pr.bottom, 40);
    auto fore = [&] { return Edits(page, WT_ID_FGRED, WT_ID_FGGREEN, WT_ID_FGBLUE); };
    // The slider's left end is grey 0; the crosshair parked beyond the far corner stops on the
    // last cell, which is that grey.
    ClickOn(slider, 0, sr.bottom / 2);
    ClickOn(pal, pr.right + 20, pr.bottom + 20);
    EXPECT_EQ(RGB(0, 0, 0), fore());
    // The picture is taken with the crosshair parked in the far corner, so the pixels compared
    // later are not covered by it. It is the reference for the picks that follow: the edit fields
    // must hold the colour drawn at the picked point.
    const kdtest::Pixels drawn = kdtest::CaptureClient(pal);
    ASSERT_FALSE(drawn.Empty());
    EXPECT_EQ(RGB(255, 0, 0), drawn.At(5, 5)) << "the hue starts at red, inside a margin of 5";
    // A click takes the cell under it; a drag follows the mouse while the button is down.
    ClickOn(pal, 20, 20);
    EXPECT_EQ(drawn.At(20, 20), fore());
    MouseOn(pal, WM_LBUTTONDOWN, 10, 12);
    EXPECT_EQ(drawn.At(10, 12), fore());
    MouseOn(pal, WM_MOUSEMOVE, 30, 15);
    EXPECT_EQ(drawn.At(30, 15), fore());
    MouseOn(pal, WM_LBUTTONUP, 30, 15);
    MouseOn(pal, WM_MOUSEMOVE, 40, 30);
    EXPECT_EQ(drawn.At(30, 15), fore()) << "without the button the crosshair stays";
    // The keypad moves it one pixel in eight directions; 5 leaves it.
    const struct {
        UINT vk;
        int dx, dy;
    } keys[] = {{VK_NUMPAD1, -1, 1}, {VK_NUMPAD2, 0, 1}, {VK_NUMPAD3, 1, 1},  {VK_NUMPAD4, -1, 0}, {VK_NUMPAD5, 0, 0},
                {VK_NUMPAD6, 1, 0},  {VK_NUMPAD7, -1, -1}, {VK_NUMPAD8, 0, -1}, {VK_NUMPAD9, 1, -1}};
    // From the point where the drag ended the keys lead to (29,16), (29,17), (30,18), (29,18),
    // stay there for 5, then to (30,18), (29,17), (29,16) and back to (30,15).
    int x = 30, y = 15;
    for (const auto& k : keys) {
        kdtest::PressKey(pal, k.vk);
        x += k.dx;
        y += k.dy;
        EXPECT_EQ(drawn.At(x, y), fore()) << "key " << k.vk;
    }
    ClickOn(pal, 0, 0);
    kdtest::PressKey(pal, VK_NUMPAD7);
    EXPECT_EQ(drawn.At(5, 5), fore()) << "the margin holds the crosshair in";
    // The selected item and the "New" swatch take the picked colour.
    tdWtColorItem* it = ChosenItem(page);
    ASSERT_NE(nullptr, it);
    EXPECT_EQ(RGB(255, 0, 0), it->text);
    EXPECT_EQ(RGB(255, 0, 0), kdtest::CaptureClient(GetDlgItem(page, WT_ID_FGNEW)).At(5, 5));

    // The slider: entry (position - 8) of the grey table re-blends the palette, whose last row
    // is the grey itself; the keypad's plus and minus move the thumb by one.
    ClickOn(pal, 0, pr.bottom);
    // Eight pixels at each end are kept free, so positions 8 to right - 9 map to entries 0 to n -
    // 1. With a client width of 216, n is 200: position 30 gives 22 x 255 / 199 = 28, and position
    // 207 gives 255.
    const int n = sr.right - 16;
    auto grey = [&](int pos) {
        int g = (pos - 8) * 255 / (n - 1);
        return RGB(g, g, g);
    };
    // The moves build on each other: a key steps from where the previous move left the thumb, so 8
    // goes to 9 and 10, and the click at 30 is followed by 29. The keys pressed at either end must
    // leave it there.
    const struct {
        const char* what;
        int clickX;   // -1: a key
        UINT vk;
        int pos;
    } moves[] = {
        {"left end", 0, 0, 8},           {"minus at the end", -1, VK_SUBTRACT, 8}, {"plus", -1, VK_ADD, 9},
        {"plus again", -1, VK_ADD, 10},  {"click", 30, 0, 30},                     {"minus", -1, VK_SUBTRACT, 29},
        {"beyond the right end", (int)sr.right + 5, 0, (int)sr.right - 9},
        {"plus at the end", -1, VK_ADD, (int)sr.right - 9},
    };
    for (const auto& m : moves) {
        if (m.clickX >= 0) ClickOn(slider, m.clickX, sr.bottom / 2);
        else kdtest::PressKey(slider, m.vk);
        EXPECT_EQ(grey(m.pos), fore()) << m.what;
    }
    // The last move left the thumb at the right end, which is grey 255. Six pixels above the
    // bottom is the last row inside the margin of 5, so it must now be white.
    const kdtest::Pixels white = kdtest::CaptureClient(pal);
    EXPECT_EQ(RGB(255, 255, 255), white.At(pr.right / 2, pr.bottom - 6)) << "the palette is drawn again with the grey";
    EXPECT_EQ(drawn.At(pr.right / 2, 5), white.At(pr.right / 2, 5)) << "the top row stays the hue";
    // The background side picks into the item's background.
    ClickOn(GetDlgItem(page, WT_ID_BGPALETTE), 5, 5);
    EXPECT_EQ(RGB(255, 0, 0), Edits(page, WT_ID_BGRED, WT_ID_BGGREEN, WT_ID_BGBLUE));
    EXPECT_EQ(RGB(255, 0, 0), it->back);
    EXPECT_EQ(RGB(255, 255, 255), it->text);
}

// ---- The column page's table mode: a column hook fills two side tables ----
namespace {

// Side tables carry the "Test Mouse" columns: a column's header as the symbol, its index as the
// quantity.
struct ServHook {
    // A column hook made of functions without captures, so what they need is reached through
    // h.owner, which points back to this object. The page hands in its two side tables, the
    // functions fill them and pass rows between them, and the counters let the test see how often
    // apply and error were called.
    tdWtColumnHook h = {};
    tdWinTableRec *avail = nullptr, *vis = nullptr;
    int keep = -1;   // a column index the hook keeps on the available side
    int applied = 0, errors = 0;
    uint32_t options[2] = {};   // the side tables' options as the page set them up
};
ServHook* Of(tdWtColumnHook* h) { return static_cast<ServHook*>(h->owner); }

void AddSide(tdWinTableRec* side, const char* name, int index) {
    MouseRow r = {};
    snprintf(r.symbol, sizeof r.symbol, "%s", name);
    r.qty = index;
    int at = WtDo(side, WT_ROW_ADD, -1, &r);
    if (at >= 0) WtSet(side, WT_ROW_STATE, at, 0, 0);
}
MouseRow SideRow(tdWinTableRec* side, int row) {
    MouseRow r = {};
    WtReadRow(side, 0, row, &r);
    return r;
}
std::vector<std::string> SideNames(tdWinTableRec* side) {
    std::vector<std::string> v;
    for (int i = 0; i < side->panes[0]->rowCount; ++i) v.push_back(SideRow(side, WtGetRowAt(side, 0, i)).symbol);
    return v;
}

// The table keeps the address of s.h and does not copy it: clearing enabled later is noticed by
// the next page. s therefore has to stay in place while the hook is in use.
void InstallServHook(ServHook& s, tdWinTableRec* t) {
    s.h.enabled = 1;
    s.h.owner = &s;
    s.h.pageTables = [](tdWtColumnHook* h, tdWinTableRec*, tdWinTableRec* a, tdWinTableRec* v) {
        Of(h)->avail = a;
        Of(h)->vis = v;
        // Loading the columns can replace the options, so the page's own are noted first and
        // written back afterwards. The test also checks these noted values.
        Of(h)->options[0] = a->options;
        Of(h)->options[1] = v->options;
        // The columns only: the page's look stays.
        WtLoadConfigResource(a, "Test Mouse");
        WtLoadConfigResource(v, "Test Mouse");
        a->options = Of(h)->options[0];
        v->options = Of(h)->options[1];
    };
    s.h.addHidden = [](tdWtColumnHook* h, tdWinTableRec* t, int fieldId) {
        // The page names a hidden column by its field id, and a shown one by its record and index.
        // Both end as a header and a column index in the side row, the index being what apply
        // needs later.
        int ci = WtFindColumn(t, fieldId, 0);
        AddSide(Of(h)->avail, t->panes[0]->cols[ci].header, ci);
    };
    s.h.addVisible = [](tdWtColumnHook* h, tdWinTableRec*, const tdWtColumnRec* c, int index) {
        AddSide(Of(h)->vis, c->header, index);
    };
    s.h.moveToVisible = [](tdWtColumnHook* h, tdWinTableRec*, int row) {
        // The function just adds the row on the other side; its result tells the page whether to
        // remove it from this one. 1 removes it and 0 keeps it, which is how Pick stays when keep
        // is M_PICK.
        MouseRow r = SideRow(Of(h)->avail, row);
        if (r.qty == Of(h)->keep) return 0;
        AddSide(Of(h)->vis, r.symbol, r.qty);
        return 1;
    };
    s.h.giveBack = [](tdWtColumnHook* h, tdWinTableRec*, int row) {
        MouseRow r = SideRow(Of(h)->vis, row);
        AddSide(Of(h)->avail, r.symbol, r.qty);
    };
    s.h.apply = [](tdWtColumnHook* h, tdWinTableRec* t) {
        ++Of(h)->applied;
        tdWinTableRec* v = Of(h)->vis;
        // Starts from the reset order with the columns hidden, then shows each listed column and
        // pulls it from its current place to place j. Places below j are already filled, so later
        // moves do not disturb them. For Symbol, Qty, Date, Note the third step moves Date from 3
        // to 2 and the fourth Note from 4 to 3, which leaves Pick and Ratio at the end.
        WtResetColumnOrder(t, 0);
        WtCollapseColumns(t, 0);
        for (int j = 0; j < v->panes[0]->rowCount; ++j) {
            int ci = SideRow(v, WtGetRowAt(v, 0, j)).qty;
            t->panes[0]->cols[ci].flags &= ~WT_CF_HIDDEN;
            WtMoveColumn(t, 0, t->panes[0]->cols[ci].displayPos, j);
        }
        return 0;
    };
    s.h.error = [](tdWtColumnHook* h, tdWinTableRec*) { ++Of(h)->errors; };
    WtSetColumnHook(t, &s.h);
}

}  // namespace

TEST_F(PagesTest, ColumnPageTableModeFillsMovesAndAppliesThroughTheHook) {
    tdWinTableRec* t = Make(2);
    t->panes[0]->cols[M_DATE].flags |= WT_CF_HIDDEN;
    t->panes[0]->cols[M_PICK].flags |= WT_CF_HIDDEN;
    t->panes[0]->cols[M_RATIO].flags |= WT_CF_PRIVATE;
    t->style |= WT_STYLE_SHOWPRIVATE;
    ServHook hook;
    hook.keep = M_PICK;
    InstallServHook(hook, t);
    HWND page = Page(t, WT_DLG_COLUMNS, WtColumnPageProc);
    ASSERT_NE(nullptr, hook.avail);
    ASSERT_NE(nullptr, hook.vis);
    // Each list box gives way to a clipping, bordered "WinServParent" holding a "WinServTbl".
    for (int id : {1001, 1002}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, id)));
        HWND side = (id == 1001 ? hook.avail : hook.vis)->hwnd;
        char cls[32] = "", title[32] = "";
        GetClassNameA(side, cls, sizeof cls);
        EXPECT_STREQ("WinServTbl", cls);
        HWND parent = GetParent(side);
        GetClassNameA(parent, cls, sizeof cls);
        GetWindowTextA(parent, title, sizeof title);
        EXPECT_STREQ("WinServParent", cls);
        EXPECT_STREQ("A Parent", title);
        const LONG style = GetWindowLongA(parent, GWL_STYLE);
        EXPECT_EQ((LONG)(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER), style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER));
        EXPECT_EQ(GetParent(parent), page);
    }
    tdWinTableRec* a = hook.avail;
    tdWinTableRec* v = hook.vis;
    for (uint32_t o : hook.options) EXPECT_EQ(0x1100u, o & 0x11C0u);
    EXPECT_EQ(14, v->logFont.lfHeight);
    EXPECT_STREQ("Arial", v->logFont.lfFaceName);
    EXPECT_EQ(0x329632u, v->pairs[WT_COLOR_HIGHLIGHT - WT_COLOR_ALTROWS][0]);
    EXPECT_EQ(0xD2D2D2u, v->pairs[WT_COLOR_HIGHLIGHT - WT_COLOR_ALTROWS][1]);
    EXPECT_EQ(0xFF0000u, v->colorIndex[0].text);
    // The hook was told the hidden columns and the shown ones (private ones neither).
    EXPECT_EQ((std::vector<std::string>{"Pick", "Date"}), SideNames(a));
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Note"}), SideNames(v));
    for (int id : {1003, 1004, 1005, 1006}) EXPECT_TRUE(On(page, id)) << id;
    // ">>" moves what the hook allows; the row it keeps stays.
    Push(page, 1004);
    EXPECT_EQ((std::vector<std::string>{"Pick"}), SideNames(a));
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Note", "Date"}), SideNames(v));
    // "^", "VV" and "V" move the selected rows, which keep their selection and the focus.
    WtPaintTable(v, 1);
    // The click selects and focuses Note at place 2, where the moves start: up to 1, down to the
    // end at 3, no change there, then to the top at 0.
    Click(v, ColLeft(v, M_SYMBOL) + 10, RowMid(v, 2));   // Note
    ASSERT_EQ(2, FocusCell(v).row);
    Push(page, 1007);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Note", "Qty", "Date"}), SideNames(v));
    EXPECT_EQ(1, FocusCell(v).row) << "the focus moves with its row";
    Push(page, 1010);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Date", "Note"}), SideNames(v));
    EXPECT_EQ(3, FocusCell(v).row);
    Push(page, 1009);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Date", "Note"}), SideNames(v)) << "the last row stays last";
    Push(page, 1008);
    EXPECT_EQ((std::vector<std::string>{"Note", "Symbol", "Qty", "Date"}), SideNames(v));
    EXPECT_EQ(0, FocusCell(v).row);
    // "<" hands the selected row back; a double click moves a row across.
    Push(page, 1005);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Date"}), SideNames(v));
    EXPECT_EQ((std::vector<std::string>{"Pick", "Note"}), SideNames(a));
    WtPaintTable(a, 1);
    // A double click on data opens the editor in an ordinary table; here it moves Note back across
    // instead, and editing has to stay off.
    DoubleClick(a, ColLeft(a, M_SYMBOL) + 10, RowMid(a, 1));
    EXPECT_EQ((std::vector<std::string>{"Pick"}), SideNames(a));
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Date", "Note"}), SideNames(v));
    EXPECT_FALSE(a->editing) << "the double click that moved the row opens no editor";
    // Apply: the hook shows the visible side; show-private is cleared; the owner hears 105.
    owner.clear();
    EXPECT_EQ(0, WtColumnPageApply(t, page));
    EXPECT_EQ(1, hook.applied);
    EXPECT_EQ((std::vector<int>{M_SYMBOL, M_QTY, M_DATE, M_NOTE, M_PICK, M_RATIO}), Order(t));
    EXPECT_TRUE(t->panes[0]->cols[M_PICK].flags & WT_CF_HIDDEN);
    EXPECT_FALSE(t->panes[0]->cols[M_DATE].flags & WT_CF_HIDDEN);
    EXPECT_FALSE(t->style & WT_STYLE_SHOWPRIVATE);
    EXPECT_EQ(1, owner.count(105));
    // "<<" empties the visible side: one box over the sheet's two passes, the hook's error
    // operation, nothing applied.
    Push(page, 1006);
    EXPECT_TRUE(SideNames(v).empty());
    EXPECT_EQ((std::vector<std::string>{"Pick", "Symbol", "Qty", "Date", "Note"}), SideNames(a));
    ExpectOneEmptyListErrorOverTwoPasses(t, page);
    // The hook's error function runs in each of the two passes, although just one box comes up.
    // The apply count stays where it was, so the refused passes changed no column.
    EXPECT_EQ(2, hook.errors);
    EXPECT_EQ(1, hook.applied);
    EXPECT_FALSE(t->panes[0]->cols[M_DATE].flags & WT_CF_HIDDEN);
    // A disabled hook leaves the page in list mode.
    hook.h.enabled = 0;
    HWND plain = Page(t, WT_DLG_COLUMNS, WtColumnPageProc);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(plain, 1001)));
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Date", "Note"}), Entries(plain, 1002));
}
