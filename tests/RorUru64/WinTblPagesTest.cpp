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

class PagesTest : public MouseTest {
protected:
    std::vector<HWND> pages;
    void TearDown() override {
        for (HWND p : pages)
            if (IsWindow(p)) DestroyWindow(p);
        WtSetPrefsPage(nullptr, 0);
        MouseTest::TearDown();
    }
    HWND Page(tdWinTableRec* t, int id, DLGPROC proc, LPARAM lp = 0) {
        HWND p = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), owner.hwnd, proc, lp ? lp : (LPARAM)t);
        EXPECT_NE(nullptr, p);
        ShowWindow(p, SW_SHOWNOACTIVATE);
        UpdateWindow(p);
        pages.push_back(p);
        return p;
    }
};

TEST_F(PagesTest, ColumnPageKeepsAFixedFirstColumnThatTheExportPageMoves) {
    tdWinTableRec* t = Make(3);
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
    Push(page, 1005);
    Push(page, 1006);
    EXPECT_EQ((std::vector<std::string>{"Symbol"}), Entries(page, 1002));
    Push(page, 1004);
    SelectOnly(page, 1002, 1);
    Push(page, 1007);
    EXPECT_EQ("Symbol", Entries(page, 1002).at(0)) << "'^' cannot pass it";
    // The export page (chooser mode): the same entry moves like any other.
    WtClearExportLists(t);
    t->panes[0]->cols[0].exportOrder = M_SYMBOL;
    t->panes[0]->cols[1].exportOrder = M_QTY;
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

TEST_F(PagesTest, ColumnPageApplyShowsTheListInOrderAndLeavesPrivateColumns) {
    tdWinTableRec* t = Make(2);
    tdWinTableRec* other = Make(2);
    other->panes[0]->cols[0].fieldId = 9999;   // a linked table that does not share the first column
    HWND wins[2] = {t->hwnd, other->hwnd};
    WtLinkTables(t, 2, wins);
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
    const std::vector<int> before = Order(t);
    HWND page = Page(t, WT_DLG_COLUMNS, WtColumnPageProc);
    Push(page, 1006);
    ASSERT_TRUE(Entries(page, 1002).empty());
    // The sheet applies the page twice (passes 0 and 1): one box in all.
    kdtest::ModalScript s;
    s.Add(Answer(s, "Column SetUp Error", IDOK));
    t->prefsPass = 0;
    EXPECT_EQ(-1, WtColumnPageApply(t, page));
    t->prefsPass = 1;
    EXPECT_EQ(-1, WtColumnPageApply(t, page));
    ASSERT_TRUE(s.Finished());
    ASSERT_EQ(1u, s.Notes.size());
    EXPECT_EQ("Column SetUp Error|Must have at least one visible column.", s.Notes.at(0));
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
    CheckDlgButton(page, 9223, BST_CHECKED);
    Push(page, 9223);
    EXPECT_EQ((std::vector<std::string>{"Symbol", "Qty", "Pick", "Date", "Note", "Ratio"}), Entries(page, 1002));
    EXPECT_FALSE(On(page, 1002));
    CheckDlgButton(page, 9223, BST_UNCHECKED);
    Push(page, 9223);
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
    struct Case {
        const char* what;
        std::function<void(tdWinTableRec*)> set;
        std::vector<int> ids;
        std::vector<std::string> names;
    } cases[] = {
        {"no alternating rows", [](tdWinTableRec*) {}, {9900, 9950, 9960, 9970, 9980, 9998, 9999}, {}},
        {"hidden and special entries",
         [](tdWinTableRec* t) {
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
    int arial = (int)SendDlgItemMessageA(page, WT_ID_FONTFACE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Arial");
    if (arial >= 0) SendDlgItemMessageA(page, WT_ID_FONTFACE, CB_SETCURSEL, arial, 0);
    char face[32] = "";
    GetDlgItemTextA(page, WT_ID_FONTFACE, face, sizeof face);
    SendDlgItemMessageA(page, WT_ID_FONTSIZE, CB_SETCURSEL, SendDlgItemMessageA(page, WT_ID_FONTSIZE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "12"), 0);
    SendDlgItemMessageA(page, WT_ID_FONTSTYLE, CB_SETCURSEL, 3, 0);
    CheckDlgButton(page, WT_ID_COLORCHECK1, BST_CHECKED);
    owner.clear();
    EXPECT_EQ(0, WtColorPageApply(t, page));
    EXPECT_EQ(RGB(10, 20, 30), t->pairs[WT_COLOR_SUMMARY - WT_COLOR_ALTROWS][0]);
    EXPECT_EQ(200, GetBValue(t->pairs[WT_COLOR_SUMMARY - WT_COLOR_ALTROWS][1]));
    HDC dc = GetDC(nullptr);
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
    s.Add([&] {
        HWND d = nullptr;
        for (HWND w = FindWindowA("#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr))
            if (GetDlgItem(w, WT_ID_COLORLIST) && IsWindowVisible(w)) d = w;
        if (!d) return false;
        SetDlgItemTextA(d, WT_ID_BGRED, "99");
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
    CheckRadioButton(page, 271, 272, 272);
    CheckRadioButton(page, 273, 274, 273);   // not read back
    CheckDlgButton(page, 2005, BST_CHECKED);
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

TEST_F(PagesTest, LabelsPageSetsTheRowBlockAndRefusesAnEmptyOne) {
    tdWinTableRec* t = Make(4);
    t->style |= WT_STYLE_ROWBLOCK;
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
