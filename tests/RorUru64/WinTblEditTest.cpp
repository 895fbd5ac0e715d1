// The in-place editor and the quick-filter combos: editors opened on real tables, typed into
// with posted characters and keys, closed by their keys; filter combos filled, checked and
// stored; the message boxes they show answered from a timer.
#include <stdio.h>

#include "InputFixture.h"

namespace {

const int QF = WT_OPT_LABELS | WT_OPT_QUICKFILTER;

// Opens the editor on a cell; the editor window, or null.
HWND Open(tdWinTableRec* t, int row, int col, int command = 1) {
    tdWtCellPos c = {0, row, col};
    t->qfRow = row < 0 ? 1 : 0;
    WtGoToCell(t, &c, 0, 0);
    if (WtEditCommand(t, command) != 0) return nullptr;
    // A filter combo ends the edit when it repaints with the mouse elsewhere: the mouse is on it.
    RECT rc;
    GetWindowRect(t->editWnd, &rc);
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return t->editWnd;
}

HWND EditOf(HWND combo) {
    COMBOBOXINFO info = {sizeof info};
    return GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

std::vector<std::string> Items(HWND combo) {
    std::vector<std::string> v;
    int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[256] = "";
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        v.push_back(text);
    }
    return v;
}

int ItemIndex(HWND combo, const char* text) {
    std::vector<std::string> v = Items(combo);
    for (size_t i = 0; i < v.size(); ++i) if (v[i] == text) return (int)i;
    return -1;
}

// A click on an item of a check combo's open list.
void ClickItem(HWND combo, int item) {
    COMBOBOXINFO info = {sizeof info};
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    HWND list = info.hwndList;
    int top = (int)SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    int h = (int)SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, (item - top) * h + h / 2));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, (item - top) * h + h / 2));
}

std::string Filter(tdWinTableRec* t, int col) {
    const char* f = t->panes[0]->cols[col].filterText;
    return f ? f : "(none)";
}

}  // namespace

TEST_F(InputTest, TheEditorFiltersNumbersAndStoresThemByType) {
    tdWinTableRec* t = MakeInput(5);
    // "1.2.3" in a float editor gives 1.23; '-' after a digit is dropped unless all is selected.
    HWND e = Open(t, 2, I_RATIO);
    ASSERT_NE(nullptr, e);
    kdtest::TypeText(e, "1.2.3");
    EXPECT_EQ("1.23", kdtest::Text(e));
    kdtest::TypeText(e, "-");
    EXPECT_EQ("1.23", kdtest::Text(e));
    SendMessageA(e, EM_SETSEL, 0, -1);
    kdtest::TypeText(e, "-4x");
    EXPECT_EQ("-4", kdtest::Text(e));
    SetWindowTextA(e, "1.23");
    KeyTo(e, VK_RETURN);
    EXPECT_FLOAT_EQ(1.23f, Read(t, 2).ratio);
    EXPECT_EQ(3, FocusCell(t).row);
    // An empty text commits 0 into an integer cell; a text cell takes the text in capitals.
    e = Open(t, 2, I_QTY);
    KeyTo(e, VK_RETURN);
    EXPECT_EQ(0, Read(t, 2).qty);
    e = Open(t, 1, I_SYMBOL, 4);
    EXPECT_EQ("S1", kdtest::Text(e));
    SetWindowTextA(e, "IBM");
    KeyTo(e, VK_TAB);
    EXPECT_STREQ("IBM", Read(t, 1).symbol);
    EXPECT_EQ(I_PRICE, FocusCell(t).col);
}

TEST_F(InputTest, AScaledColumnTakesTheTypedValueBackByItsFactor) {
    // The cell shows its value times the factor, so the editor shows it so, and what is typed is
    // divided by the factor before it is stored: storing it as typed would scale it twice.
    tdWinTableRec* t = MakeInput(3);
    tdWtColumnRec& c = t->panes[0]->cols[I_RATIO];
    c.flags |= WT_CF_FACTOR;
    c.scale = 100.0;
    InputRow r = Row(1);
    r.ratio = 0.25f;
    WtWriteRow(t, 0, WtGetRowAt(t, 0, 1), &r);
    HWND e = Open(t, 1, I_RATIO, 4);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(25.0, strtod(kdtest::Text(e).c_str(), nullptr));
    SetWindowTextA(e, "250");
    KeyTo(e, VK_RETURN);
    EXPECT_FLOAT_EQ(2.5f, Read(t, 1).ratio);
}

TEST_F(InputTest, EditTextAndSpinSteps) {
    tdWinTableRec* t = MakeInput(5);
    InputRow r = Row(0);
    r.price = 12.5f;
    WtWriteRow(t, 0, WtGetRowAt(t, 0, 0), &r);
    HWND e = Open(t, 0, I_PRICE, 4);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ("12.50", kdtest::Text(e));
    DWORD s = 0, end = 0;
    SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, s);
    EXPECT_EQ(5u, end);
    struct Case { const char* from; int up; bool noMinus; const char* want; } cases[] = {
        {"1.5", 1, false, "1.51"}, {"2", 1, false, "2.01"}, {"0.00", 0, true, "0"}, {"0.00", 0, false, "-0.01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from);
        WtSetEditorStyle(t, k.noMinus ? WT_ES_NOMINUS : 0, WT_ES_NOMINUS, 0);
        SetWindowTextA(e, k.from);
        WtSpinEditor(t, k.up);
        EXPECT_EQ(k.want, kdtest::Text(e));
    }
    KeyTo(e, VK_ESCAPE);
    EXPECT_FLOAT_EQ(12.5f, Read(t, 0).price);
    // An integer steps by whole numbers.
    e = Open(t, 3, I_QTY, 4);
    WtSpinEditor(t, 1);
    EXPECT_EQ("4", kdtest::Text(e));
    // The cell edit texts' bad input.
    char text[64];
    EXPECT_EQ(WT_ERR_NOPARAM, WtGetCellEditText(t, nullptr, text, sizeof text));
    tdWtCellPos bad = {5, 0, 0};
    EXPECT_EQ(-28, WtGetCellEditText(t, &bad, text, sizeof text));
    bad = {0, 0, 40};
    EXPECT_EQ(WT_ERR_RANGE, WtGetCellEditText(t, &bad, text, sizeof text));
}

TEST_F(InputTest, EscapeAndCommitPutTheRowStateBack) {
    struct Case { const char* name; uint32_t style, before; bool commit; uint32_t after; } cases[] = {
        {"Escape on a data row", 0, 0, false, 0},
        {"Escape on an always-shown row", 0, WT_RS_ALWAYS, false, WT_RS_ALWAYS},
        {"commit on a data row", 0, 0, true, 0},
        {"commit under the new-row mark", WT_STYLE_MARKNEW, 0, true, WT_RS_TITLE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tdWinTableRec* t = MakeInput(5, WT_OPT_LABELS, k.style);
        WtSet(t, WT_ROW_STATE, WtGetRowAt(t, 0, 2), k.before, 0);
        HWND e = Open(t, 2, I_QTY, 4);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(WT_RS_TITLE, State(t, 2));
        SetWindowTextA(e, "9");
        KeyTo(e, k.commit ? VK_RETURN : VK_ESCAPE);
        EXPECT_EQ(k.after, State(t, 2));
        EXPECT_EQ(k.commit ? 9 : 2, Read(t, 2).qty);
        Destroy(t);
    }
    // A data row sorts as one after an edit and after an Escape.
    tdWinTableRec* t = MakeInput(5);
    HWND e = Open(t, 1, I_QTY, 4);
    SetWindowTextA(e, "9");
    KeyTo(e, VK_RETURN);
    e = Open(t, 2, I_QTY, 4);
    KeyTo(e, VK_ESCAPE);
    WtSortByColumn(t, 0, I_QTY, 0, WT_CF_ASC);
    WtSortPane(t, 0);
    std::vector<int> q;
    for (int i = 0; i < 5; ++i) q.push_back(Read(t, i).qty);
    EXPECT_EQ((std::vector<int>{0, 2, 3, 4, 9}), q);
}

TEST_F(InputTest, EditsInTwoTablesKeepTheirOwnRowStates) {
    tdWinTableRec* a = MakeInput(5);
    tdWinTableRec* b = Create("Test Input", 78, 500);
    MoveWindow(b->hwnd, 0, 300, 500, 250, TRUE);
    for (int i = 0; i < 5; ++i) {
        InputRow r = Row(i);
        AddData(b, &r);
    }
    WtPaintTable(b, 1);
    WtSet(a, WT_ROW_STATE, WtGetRowAt(a, 0, 1), WT_RS_ALWAYS, 0);
    HWND ea = Open(a, 1, I_QTY, 4);
    SetWindowTextA(ea, "7");
    // The second table's editor takes the focus: the first commits.
    HWND eb = Open(b, 3, I_QTY, 4);
    ASSERT_NE(nullptr, eb);
    EXPECT_EQ(0, WtEditCommand(a, 0));
    EXPECT_EQ(7, Read(a, 1).qty);
    EXPECT_EQ(WT_RS_ALWAYS, State(a, 1));
    KeyTo(eb, VK_ESCAPE);
    EXPECT_EQ(0u, State(b, 3));
    EXPECT_EQ(WT_RS_ALWAYS, State(a, 1));
}

TEST_F(InputTest, DropDownCellsAndDefaults) {
    tdWinTableRec* t = MakeInput(3);
    // A row whose drop-down cells hold nothing: any commit fills them with their defaults, the
    // numeric one as a number.
    InputRow r = Row(1);
    WtWriteRow(t, 0, WtGetRowAt(t, 0, 1), &r);
    ASSERT_STREQ("", Read(t, 1).side);
    HWND e = Open(t, 1, I_QTY, 4);
    SetWindowTextA(e, "5");
    KeyTo(e, VK_RETURN);
    EXPECT_STREQ("Buy", Read(t, 1).side);
    EXPECT_EQ(10, Read(t, 1).lots);
    // The drop-down editor lists the choices with the cell's value selected; a choice commits.
    owner.clear();
    HWND combo = Open(t, 2, I_SIDE, 4);
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(1, owner.count(WTN_EDITLIST));
    EXPECT_EQ((std::vector<std::string>{"Buy", "Sell"}), Items(combo));
    EXPECT_EQ(0, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(t->hwnd, WM_COMMAND, MAKEWPARAM(0, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(0, WtEditCommand(t, 0));
    EXPECT_STREQ("Sell", Read(t, 2).side);
    // The opening notice names the cell and says it was a drop-down.
    bool seen = false;
    for (const auto& rec : owner.records) {
        if (rec.code != WTN_EDITOPENED) continue;
        seen = true;
        EXPECT_EQ(I_SIDE, rec.col);
        EXPECT_EQ(WtGetRowAt(t, 0, 2), rec.row);
        EXPECT_EQ(3004, rec.fieldId);
        EXPECT_EQ(1, rec.wordB);
    }
    EXPECT_TRUE(seen);
    // A numeric drop-down: its choice is stored as a number.
    combo = Open(t, 0, I_LOTS, 4);
    EXPECT_EQ(0, SendMessageA(combo, CB_GETCURSEL, 0, 0));
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    SendMessageA(t->hwnd, WM_COMMAND, MAKEWPARAM(0, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(30, Read(t, 0).lots);
}

TEST_F(InputTest, AVetoedCommitLeavesTheCell) {
    tdWinTableRec* t = MakeInput(3);
    owner.answerStoring = 1;
    HWND e = Open(t, 1, I_QTY, 4);
    SetWindowTextA(e, "8");
    KeyTo(e, VK_RETURN);
    EXPECT_EQ(1, Read(t, 1).qty);
    EXPECT_EQ(0u, State(t, 1));
    EXPECT_EQ(0, owner.count(WTN_EDITSTORED));
    owner.answerStoring = 0;
    e = Open(t, 1, I_QTY, 4);
    SetWindowTextA(e, "8");
    KeyTo(e, VK_RETURN);
    EXPECT_EQ(8, Read(t, 1).qty);
    EXPECT_EQ(1, owner.count(WTN_EDITSTORED));
}

// ---- Quick filters ----
TEST_F(InputTest, CheckComboChecksAllAndJoinsTypedText) {
    tdWinTableRec* t = MakeInput(10, QF);
    HWND combo = Open(t, -1, I_SYMBOL);
    ASSERT_NE(nullptr, combo);
    std::vector<std::string> items = Items(combo);
    ASSERT_EQ(11u, items.size());
    EXPECT_EQ("", items[0]);   // "(All)"
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // Two checked values, then "(All)": they go, the list closes, the filter is empty.
    SendMessageA(combo, WT_CCB_SETTEXT, 0, reinterpret_cast<LPARAM>("S1;S2;"));
    char text[256];
    SendMessageA(combo, WT_CCB_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ("S1;S2;", text);
    ClickItem(combo, 0);
    SendMessageA(combo, WT_CCB_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ("", text);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The list closing ended the edit, storing the empty filter.
    EXPECT_EQ(0, WtEditCommand(t, 0));
    EXPECT_EQ("(none)", Filter(t, I_SYMBOL));
    // Typed "ABC;" and a checked value join.
    combo = Open(t, -1, I_SYMBOL);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    kdtest::TypeText(EditOf(combo), "ABC;");
    ClickItem(combo, ItemIndex(combo, "S3"));
    EXPECT_EQ("ABC;S3;", kdtest::Text(combo));
    KeyTo(EditOf(combo), VK_RETURN);
    EXPECT_EQ(0, WtEditCommand(t, 0));
    EXPECT_EQ("ABC;S3;", Filter(t, I_SYMBOL));
    EXPECT_EQ(1, t->panes[0]->cols[I_SYMBOL].filterOrder);
    WtPaintTable(t, 1);
    EXPECT_EQ(1, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
}

TEST_F(InputTest, FilterListsTheValuesTheOtherFiltersLeave) {
    tdWinTableRec* t = MakeInput(10, QF);
    // Rows 5 to 9 pass; the first five slots hold the rows that do not.
    WtSetColumnFilter(t, 0, I_QTY, ">=5", 0);
    WtPaintTable(t, 1);
    ASSERT_EQ(5, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    ASSERT_EQ(1, t->panes[0]->cols[I_QTY].filterOrder);
    HWND combo = Open(t, -1, I_SYMBOL);
    EXPECT_EQ((std::vector<std::string>{"", "S5", "S6", "S7", "S8", "S9"}), Items(combo));
    KeyTo(EditOf(combo), VK_ESCAPE);
    // The first filter's own list shows every value (0 shows blank: no item).
    combo = Open(t, -1, I_QTY);
    EXPECT_EQ(10u, Items(combo).size());
    KeyTo(EditOf(combo), VK_ESCAPE);
    EXPECT_EQ(">=5;", Filter(t, I_QTY));   // Escape stores the filter too, normalised
}

TEST_F(InputTest, TooManyRowsListNoValues) {
    tdWinTableRec* t = MakeInput(0, QF);
    for (int i = 0; i < 7000; ++i) {
        InputRow r = Row(i % 3);
        AddData(t, &r);
    }
    WtPaintTable(t, 1);
    HWND combo = Open(t, -1, I_QTY);
    EXPECT_EQ((std::vector<std::string>{"", "Too many items to display."}), Items(combo));
    EXPECT_EQ(4, SendMessageA(combo, CB_GETITEMDATA, 1, 0));   // greyed
    KeyTo(EditOf(combo), VK_ESCAPE);
    // 6999 rows list their values (0 shows blank: no item).
    WtDeleteRow(t, 0, WtGetRowAt(t, 0, 0));
    WtPaintTable(t, 1);
    ASSERT_EQ(6999, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    combo = Open(t, -1, I_QTY);
    EXPECT_EQ((std::vector<std::string>{"", "1", "2"}), Items(combo));
}

TEST_F(InputTest, SingleValueComboStoresOnEveryEnding) {
    tdWinTableRec* t = MakeInput(10, QF);
    t->checkCombo = 0;
    owner.clear();
    // Enter, Escape and a scroll each store the typed text once.
    struct Case { const char* text; int how; } cases[] = {{"S1", 0}, {"S2", 1}, {"S3", 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        owner.clear();
        HWND combo = Open(t, -1, I_SYMBOL);
        ASSERT_NE(nullptr, combo);
        SetWindowTextA(combo, k.text);
        if (k.how == 0) KeyTo(EditOf(combo), VK_RETURN);
        else if (k.how == 1) KeyTo(EditOf(combo), VK_ESCAPE);
        else WtVScroll(t, SB_LINEDOWN);
        EXPECT_EQ(0, WtEditCommand(t, 0));
        EXPECT_EQ(k.text, Filter(t, I_SYMBOL));
        int commands = 0;
        for (int c : owner.commands) commands += c == WTN_FILTERCHANGED;
        EXPECT_EQ(1, commands);
        EXPECT_FALSE(IsWindowVisible(combo));
    }
    // "All" in the text clears the filter.
    HWND combo = Open(t, -1, I_SYMBOL);
    SetWindowTextA(combo, "(All)");
    KeyTo(EditOf(combo), VK_RETURN);
    EXPECT_EQ("(none)", Filter(t, I_SYMBOL));
    // The same filter set again changes nothing and says nothing.
    WtSetColumnFilter(t, 0, I_QTY, "3", 1);
    owner.clear();
    EXPECT_EQ(0, WtSetColumnFilter(t, 0, I_QTY, "3", 1));
    EXPECT_EQ(0, owner.count(WTN_FILTERCHANGED));
}

TEST_F(InputTest, AFilterOutsidePaneZeroIsRefused) {
    tdWinTableRec* t = MakeInput(10, QF);
    t->checkCombo = 0;
    ASSERT_EQ(0, WtSetPaneCount(t, 2));
    WtPaintTable(t, 1);
    tdWtCellPos c = {1, -1, I_QTY};
    t->qfRow = 1;
    WtGoToCell(t, &c, 0, 0);
    ASSERT_EQ(0, WtEditCommand(t, 1));
    HWND combo = t->editWnd;
    SetWindowTextA(combo, "5");
    kdtest::ModalScript s;
    s.Add(AnswerBox(s, " Warning "));
    KeyTo(EditOf(combo), VK_RETURN);
    ASSERT_TRUE(kdtest::PumpUntil([&] { return s.Finished(); }));
    ASSERT_EQ(1u, s.Notes.size());
    EXPECT_EQ(" Warning |Filters can currently ONLY be applied to Pane 0.", s.Notes[0]);
    EXPECT_EQ("(none)", Filter(t, I_QTY));
}

TEST_F(InputTest, AtSixtyFourFiltersAFilterMayChangeButNoneBeAdded) {
    tdWinTableRec* t = Create("Test Sixty-Five", 77, 500);
    ASSERT_EQ(65, WtGet(t, WT_COL_COUNT, 0, nullptr));
    int32_t row[65];
    for (int i = 0; i < 65; ++i) row[i] = 10 + i;
    AddData(t, row);
    t->checkCombo = 0;
    for (int c = 0; c < 64; ++c) WtSetColumnFilter(t, 0, c, ">=0", 0);
    WtPaintTable(t, 1);
    ASSERT_EQ(64, t->panes[0]->filterCount);
    // A column that has a filter changes it.
    HWND combo = Open(t, -1, 0);
    ASSERT_NE(nullptr, combo);
    SetWindowTextA(combo, ">=1");
    KeyTo(EditOf(combo), VK_RETURN);
    EXPECT_EQ(">=1", Filter(t, 0));
    // A 65th is refused with the box.
    combo = Open(t, -1, 64);
    ASSERT_NE(nullptr, combo);
    SetWindowTextA(combo, ">=0");
    kdtest::ModalScript s;
    s.Add(AnswerBox(s, "Error"));
    KeyTo(EditOf(combo), VK_RETURN);
    ASSERT_TRUE(kdtest::PumpUntil([&] { return s.Finished(); }));
    ASSERT_EQ(1u, s.Notes.size());
    EXPECT_EQ("Error|Max. number of filters set cannot exceed 64", s.Notes[0]);
    EXPECT_EQ("(none)", Filter(t, 64));
}

TEST_F(InputTest, AFilterComboEndsWhenTheUserWorksElsewhere) {
    tdWinTableRec* t = MakeInput(10, QF);
    t->checkCombo = 0;
    HWND combo = Open(t, -1, I_SYMBOL);
    ASSERT_NE(nullptr, combo);
    HDC dc = GetDC(combo);
    for (int i = 0; i < 3; ++i) SendMessageA(combo, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_EQ(1, WtEditCommand(t, 0));   // the mouse is on it
    RECT rc;
    GetWindowRect(t->hwnd, &rc);
    SetCursorPos(rc.left + 10, rc.bottom - 10);
    SendMessageA(combo, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(combo, dc);
    EXPECT_EQ(0, WtEditCommand(t, 0));
}

TEST_F(InputTest, ACheckColumnFilterTakesItsTwoStates) {
    tdWinTableRec* t = Create("Test All Types", 77, 500);
    WtSet(t, WT_TBL_OPTIONS, 0, QF, 0);
    AllTypesRow r = TableTest::Row(1);
    AddData(t, &r);
    WtPaintTable(t, 1);
    t->checkCombo = 0;
    struct Case { const char* typed; const char* stored; } cases[] = {
        {"unchecked", "unchecked"}, {"0", "0 (Unchecked)"}, {"1x", "1 (Checked)"}, {"Checked", "1 (Checked)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        HWND combo = Open(t, -1, COL_PICK);
        ASSERT_NE(nullptr, combo);
        EXPECT_EQ((std::vector<std::string>{"", "0 (Unchecked)", "1 (Checked)"}), Items(combo));
        SetWindowTextA(combo, "");
        kdtest::TypeText(EditOf(combo), k.typed);
        KeyTo(EditOf(combo), VK_RETURN);
        EXPECT_EQ(k.stored, Filter(t, COL_PICK));
    }
    // Outside the filter row a check cell is not edited in place.
    Focus(t, 0, 0, COL_PICK);
    EXPECT_EQ(-1, WtEditCommand(t, 1));
}

TEST_F(InputTest, ARowLabelIsEditedWithItsWholeTextSelected) {
    tdWinTableRec* t = Create("Test Tree", 77, 500);
    WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_LABELS, 0);
    TreeRow r = {};
    int a = WtAddTreeRow(t, -1, &r);
    int b = WtAddTreeRow(t, -1, &r);
    WtSetRowLabel(t, b, "Beta");
    WtPaintTable(t, 1);
    ASSERT_EQ(0, WtEditLabelOf(t, b));
    HWND e = t->editWnd;
    ASSERT_NE(nullptr, e);
    EXPECT_EQ("Beta", kdtest::Text(e));
    DWORD s = 0, end = 0;
    SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, s);
    EXPECT_EQ(4u, end);
    kdtest::TypeText(e, "Gamma");
    KeyTo(e, VK_RETURN);
    char label[40] = "";
    WtGetRowLabel(t, b, label, sizeof label);
    EXPECT_STREQ("Gamma", label);
    // Escape keeps the label.
    ASSERT_EQ(0, WtEditLabelOf(t, a));
    kdtest::TypeText(t->editWnd, "Zeta");
    KeyTo(t->editWnd, VK_ESCAPE);
    WtGetRowLabel(t, a, label, sizeof label);
    EXPECT_STREQ("", label);
}

TEST_F(InputTest, AFilterEditedInOneLinkedTableClearsTheOthers) {
    tdWinTableRec* a = MakeInput(10, QF);
    tdWinTableRec* b = Create("Test Input", 78, 500);
    MoveWindow(b->hwnd, 0, 300, 500, 250, TRUE);
    WtSet(b, WT_TBL_OPTIONS, 0, QF, 0);
    for (int i = 0; i < 10; ++i) {
        InputRow r = Row(i);
        AddData(b, &r);
    }
    HWND both[2] = {a->hwnd, b->hwnd};
    ASSERT_EQ(0, WtLinkTables(a, 2, both));
    WtSetColumnFilter(b, 0, I_SYMBOL, "S1", 0);
    ASSERT_EQ("S1", Filter(b, I_SYMBOL));
    a->checkCombo = 0;
    HWND combo = Open(a, -1, I_QTY);
    ASSERT_NE(nullptr, combo);
    SetWindowTextA(combo, "3");
    KeyTo(EditOf(combo), VK_RETURN);
    EXPECT_EQ("3", Filter(a, I_QTY));
    EXPECT_EQ("(none)", Filter(b, I_SYMBOL));
    EXPECT_EQ(0, b->filterOwner);   // the first table's filter is the ring's
}
