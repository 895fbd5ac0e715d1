// The table's popup menu and its commands: the item list, the menu a right click opens (read
// as it opens, then closed), the command hit and every table command of WtDoCommand.
#include "MouseFixture.h"

namespace {

// A copy of the text and state, because the menu itself is gone by the time a test looks.
struct SeenItem {
    std::string text;
    UINT state;
};
// The watcher is a plain window procedure and can carry no captured state, so it shares these with
// the fixture.
std::vector<SeenItem> g_seen;
bool g_opened = false;
WNDPROC g_tableProc = nullptr;

LRESULT CALLBACK WatchMenu(HWND h, UINT m, WPARAM w, LPARAM l) {
    // The high word of lParam is nonzero for the window's system menu. g_opened lets the first
    // popup through and keeps a submenu that opens later from overwriting the list.
    if (m == WM_INITMENUPOPUP && HIWORD(l) == 0 && !g_opened) {
        HMENU menu = reinterpret_cast<HMENU>(w);
        g_opened = true;
        g_seen.clear();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[128] = "";
            GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
            g_seen.push_back({text, GetMenuState(menu, i, MF_BYPOSITION)});
        }
    }
    // Messages go on to the table's own procedure, so the table still handles the opening; the
    // items were read before it saw the message.
    return CallWindowProcA(g_tableProc, h, m, w, l);
}

}  // namespace

class MenuTest : public MouseTest {
protected:
    // Opens the menu with a right click at the row, reads it as it opens and closes it.
    bool OpenAndRead(tdWinTableRec* t, int position) {
        g_opened = false;
        g_seen.clear();
        // The watcher replaces the table's procedure for this one click. The old one is kept for
        // forwarding and put back below; if it were not, a second call would fetch the watcher as
        // the old procedure and make it call itself.
        g_tableProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(t->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMenu)));
        kdtest::ModalScript s;
        // An open menu runs its own message loop, so the step that closes it is queued before the
        // click and reports false until the menu has opened.
        s.Add([] {
            if (!g_opened) return false;
            EndMenu();
            return true;
        });
        Mouse(t, WM_RBUTTONDOWN, ColLeft(t, M_QTY) + 10, RowMid(t, position));
        Mouse(t, WM_RBUTTONUP, ColLeft(t, M_QTY) + 10, RowMid(t, position));
        // The result is ignored: with no menu the wait runs into its limit, and g_opened tells the
        // two outcomes apart.
        kdtest::PumpUntil([&] { return s.Finished(); }, 3000);
        SetWindowLongPtrA(t->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tableProc));
        return g_opened;
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> v;
        for (auto& i : g_seen) v.push_back(i.text);
        return v;
    }
};

TEST_F(MenuTest, ItemListAddsInsertsRemovesAndCuts) {
    tdWinTableRec* t = Make(3);
    // An item needs text, unless it is a separator.
    EXPECT_EQ(-1, WtAddMenuItem(t, 0, 0, 1, ""));
    EXPECT_EQ(-1, WtAddMenuItem(t, 0, 0, 1, nullptr));
    EXPECT_EQ(0, WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr));
    // The items form one list in which each names its parent by id. A parent need not be a popup:
    // 501 is a plain item and still gets a child.
    EXPECT_EQ(0, WtAddMenuItem(t, 0, MF_POPUP, 500, "View"));
    EXPECT_EQ(0, WtAddMenuItem(t, 500, 0, 501, "Inner"));
    EXPECT_EQ(0, WtAddMenuItem(t, 501, 0, 502, "Deeper"));
    EXPECT_EQ(0, WtInsertMenuItem(t, 0, 0, 7, 0, "First"));
    EXPECT_EQ(-1, WtInsertMenuItem(t, 0, 0, 8, 9, "Beyond"));
    // Separator, View, Inner, Deeper and First make 5; the refused calls added nothing.
    EXPECT_EQ(5, t->menuCount);
    std::string longText(120, 'x');
    EXPECT_EQ(0, WtAddMenuItem(t, 0, 0, 9, longText.c_str()));
    char buf[200];
    EXPECT_EQ(9, WtGetMenuItemText(t, 0, 9, buf, sizeof buf));
    EXPECT_EQ(79u, strlen(buf)) << "texts are cut to 79 characters";
    EXPECT_EQ(0, WtSetMenuItemText(t, 0, 9, longText.c_str()));
    // The size includes the terminator, so 4 bytes hold three characters.
    EXPECT_EQ(9, WtGetMenuItemText(t, 0, 9, buf, 4));
    EXPECT_STREQ("xxx", buf);
    // Removing a popup item with MF_POPUP takes its sub-tree; without it only the item.
    EXPECT_EQ(2, WtRemoveMenuItem(t, 0, MF_POPUP, 500, 0));
    // The removal goes down more than one level: Inner goes, and so does its child Deeper.
    EXPECT_EQ(-1, WtGetMenuItemState(t, 500, 501));
    EXPECT_EQ(-1, WtGetMenuItemState(t, 501, 502));
    EXPECT_EQ(0, WtAddMenuItem(t, 0, MF_POPUP, 600, "Other"));
    EXPECT_EQ(0, WtAddMenuItem(t, 600, 0, 601, "Child"));
    EXPECT_GE(WtRemoveMenuItem(t, 0, 0, 600, 0), 0);
    EXPECT_NE(-1, WtGetMenuItemState(t, 600, 601)) << "the child stays in the list";
    // A separator by its place among its parent's items.
    EXPECT_EQ(-1, WtRemoveMenuItem(t, 0, MF_SEPARATOR, 0, 0)) << "item 0 of the top level is not a separator";
    // Places count from 0: First is 0 and the separator 1.
    EXPECT_EQ(1, WtRemoveMenuItem(t, 0, MF_SEPARATOR, 0, 1));
    EXPECT_EQ(0, WtClearMenu(t));
    EXPECT_EQ(0, t->menuCount);
    EXPECT_EQ(-1, WtRemoveMenuItem(t, 0, 0, 7, 0));
}

TEST_F(MenuTest, NoItemsNoMenuAndTheOwnerMaySuppressIt) {
    tdWinTableRec* t = Make(3);
    EXPECT_FALSE(OpenAndRead(t, 1));
    EXPECT_EQ(0, owner.count(WTN_POPUPMENU));
    EXPECT_EQ(-1, WtShowPopupMenu(t));
    WtAddMenuItem(t, 0, 0, WT_CMD_COPY, "Copy");
    // INT_MAX is the owner's answer that suppresses the menu; an ordinary value such as 1 lets it
    // open. The owner is asked both times, hence the count of 2 at the end, but not while the list
    // is empty.
    owner.answerPopup = INT_MAX;
    EXPECT_FALSE(OpenAndRead(t, 1));
    EXPECT_EQ(1, owner.count(WTN_POPUPMENU));
    owner.answerPopup = 1;
    EXPECT_TRUE(OpenAndRead(t, 1));
    EXPECT_EQ(2, owner.count(WTN_POPUPMENU));
}

TEST_F(MenuTest, TheMenuShowsItemsViewStatesAndNoHiddenOnes) {
    tdWinTableRec* t = Make(4, WT_OPT_LABELS | WT_OPT_HIGHLIGHT);
    WtAddMenuItem(t, 0, 0, WT_CMD_COPY, "Copy");
    WtAddMenuItem(t, 0, WT_MENU_HIDDEN, 4242, "Secret");
    WtAddMenuItem(t, 0, MF_POPUP, WT_CMD_VIEW, "View");
    WtAddMenuItem(t, WT_CMD_VIEW, 0, WT_CMD_HIGHLIGHT_ROW, "Highlight Row");
    // The item starts out checked although the table lacks the option, so finding it unchecked
    // later shows that the option decides.
    WtAddMenuItem(t, WT_CMD_VIEW, MF_CHECKED, WT_CMD_MULTI_SELECT, "Multiple Selections");
    ASSERT_TRUE(OpenAndRead(t, 2));
    EXPECT_EQ((std::vector<std::string>{"Copy", "View"}), Texts());
    EXPECT_EQ(2, FocusCell(t).row) << "the right click moved the focus first";
    // The view items took the options as the menu opened; the hidden item is still findable.
    EXPECT_EQ(MF_CHECKED, (UINT)WtGetMenuItemState(t, WT_CMD_VIEW, WT_CMD_HIGHLIGHT_ROW) & MF_CHECKED);
    EXPECT_EQ(0u, (UINT)WtGetMenuItemState(t, WT_CMD_VIEW, WT_CMD_MULTI_SELECT) & MF_CHECKED);
    EXPECT_EQ((int)WT_MENU_HIDDEN, WtGetMenuItemState(t, 0, 4242));
    EXPECT_EQ(nullptr, t->menu) << "the menu is destroyed when it closes";
}

TEST_F(MenuTest, ACommandOfTheMenuReachesTheOwner) {
    tdWinTableRec* t = Make(4);
    WtAddMenuItem(t, 0, 0, 4300, "Owner's own");
    Click(t, ColLeft(t, M_QTY) + 10, RowMid(t, 3));
    SendMessageA(t->hwnd, WM_COMMAND, 4300, 0);
    EXPECT_EQ(1, owner.count(WTN_MENUCOMMAND));
    // Taking the command clears it, so the second call finds none.
    EXPECT_EQ(4300, WtTakeMenuCommand(t));
    EXPECT_EQ(-1, WtTakeMenuCommand(t));
    // The click above put the focus in row 3, and the command is reported for that cell.
    EXPECT_EQ(3, t->menuCell.row);
    SendMessageA(t->hwnd, WM_COMMAND, 4301, 0);
    EXPECT_EQ(1, owner.count(WTN_MENUCOMMAND)) << "an id that names no item is not a menu command";
}

TEST_F(MenuTest, ViewTogglesFollowTheirItems) {
    tdWinTableRec* t = Make(4, WT_OPT_LABELS | WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL);
    EXPECT_EQ(0, WtDoCommand(t, WT_CMD_GRIDLINES));
    EXPECT_EQ(0u, t->options & 0xC0) << "no item: nothing changes";
    WtAddMenuItem(t, 0, MF_POPUP, WT_CMD_VIEW, "View");
    // style picks the word that holds the bits, t->style or t->options. The whole mask is
    // compared, so for the gridlines both bits of 0xC0 must go on and off together.
    struct Case { int id; uint32_t bits; bool style; } cases[] = {
        {WT_CMD_GRIDLINES, 0xC0, false}, {WT_CMD_IGNORE_LABELS, WT_STYLE_IGNORELABELS, true},
        {WT_CMD_RUNNING_SORT, WT_OPT_RUNSORT, false}, {WT_CMD_FOCUS_RECT, 0x1000, false},
        {WT_CMD_STATUS_LINE, WT_OPT_STATUS, false}, {WT_CMD_QUICK_FILTERS, WT_OPT_QUICKFILTER, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // The item is added unchecked, so the first command sets the bits and the check mark, and
        // the second clears the bits again.
        WtAddMenuItem(t, WT_CMD_VIEW, 0, k.id, "toggle");
        EXPECT_EQ(0, WtDoCommand(t, k.id));
        EXPECT_EQ(k.bits, (k.style ? t->style : t->options) & k.bits);
        EXPECT_EQ(MF_CHECKED, (UINT)WtGetMenuItemState(t, WT_CMD_VIEW, k.id));
        EXPECT_EQ(0, WtDoCommand(t, k.id));
        EXPECT_EQ(0u, (k.style ? t->style : t->options) & k.bits);
    }
    // Multiple selection clears the selection even without its item.
    tdWtCellPos c = {0, 1, 0};
    WtMoveFocus(t, &c);
    WtMarkRowSelected(t, 0, WtGetRowAt(t, 0, 1), 1);
    ASSERT_TRUE(Selected(t, 1));
    EXPECT_EQ(0, WtDoCommand(t, WT_CMD_MULTI_SELECT));
    EXPECT_FALSE(Selected(t, 1));
    // The option itself stays on, for switching it needs the menu item, as with the gridlines
    // above.
    EXPECT_NE(0u, t->options & WT_OPT_MULTISEL);
}

TEST_F(MenuTest, EveryTableCommand) {
    tdWinTableRec* t = Make(5);
    tdWtCellPos c = {0, 2, M_QTY};
    WtMoveFocus(t, &c);
    // The cases run in order on one table, so the row counts build on each other: 5 at first, then
    // 4, 3, 4, 5 and 6. Moving or adding a row command changes the counts after it. The bare
    // numbers at the end are ids that answer -1.
    struct Case {
        int id;
        int result;
        int rowsAfter;        // -1: not checked
        const char* window;   // a dialog or box the command opens ("" none)
        const char* text;     // its message, for a box
    } cases[] = {
        {WT_CMD_DELETE_ROW, 0, 4, "", ""},
        {WT_CMD_DELETE_ROW_ALL, 0, 3, "", ""},
        {WT_CMD_INSERT_ROW, 0, 4, "", ""},
        {WT_CMD_INSERT_ROW_ALL, 0, 5, "", ""},
        {WT_CMD_APPEND_ROW, 0, 6, "", ""},
        {WT_CMD_INSERT_PANE, 0, -1, "", ""},
        {WT_CMD_APPEND_PANE, 0, -1, "", ""},
        {WT_CMD_DELETE_PANE, 0, -1, "", ""},
        {WT_CMD_AUTOSIZE, 0, -1, "", ""},
        {WT_CMD_HEADER_LONG, 0, -1, "", ""},
        {WT_CMD_HEADER_SHORT, 0, -1, "", ""},
        {WT_CMD_HEADER_NONE, 0, -1, "", ""},
        {WT_CMD_COPY, 0, -1, "", ""},
        {WT_CMD_EXPORT, 0, -1, "", ""},
        {WT_CMD_PREFERENCES, 0, -1, "Preferences: Test Mouse", ""},
        {WT_CMD_SORT, 0, -1, "Preferences: Test Mouse", ""},
        {WT_CMD_COLUMNS, 0, -1, "Preferences: Test Mouse", ""},
        {WT_CMD_FILTER, 0, -1, "Select Filter Condition", ""},
        {WT_CMD_MACROS, 0, -1, "Macros", ""},
        {WT_CMD_FIND, 0, -1, "Find", ""},
        {WT_CMD_EXPORT_SETUP, 0, -1, " Message", "Export Setup is not available for this window."},
        {WT_CMD_COLORS, 0, -1, " Message", "Color Setup is not available for this window."},
        {10104, -1, -1, "", ""}, {10200, -1, -1, "", ""}, {10204, -1, -1, "", ""}, {10301, -1, -1, "", ""},
        {10411, -1, -1, "", ""}, {10424, -1, -1, "", ""}, {10499, -1, -1, "", ""}, {10905, -1, -1, "", ""},
        {10906, -1, -1, "", ""}, {10907, -1, -1, "", ""}, {0, -1, -1, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        kdtest::ModalScript s;
        // The answer is queued before the command, since a modal window would not let WtDoCommand
        // return until it is closed; the pump afterwards serves a window that lets it return at
        // once.
        if (*k.window) s.Add(Answer(s, k.window, IDCANCEL));
        EXPECT_EQ(k.result, WtDoCommand(t, k.id));
        if (*k.window) {
            ASSERT_TRUE(kdtest::PumpUntil([&] { return s.Finished(); }));
            ASSERT_EQ(1u, s.Notes.size());
            if (*k.text) { EXPECT_EQ(std::string(k.window) + "|" + k.text, s.Notes[0]); }
        }
        if (k.rowsAfter >= 0) { EXPECT_EQ(k.rowsAfter, t->panes[0]->rowCount); }
    }
    // After the loop no dialog may be left registered as open.
    EXPECT_EQ(nullptr, WtOpenTableDialog());
}

TEST_F(MenuTest, AppendRowUnderAFilterWarnsAndAddsNothing) {
    tdWinTableRec* t = Make(4, WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    // The filter passes all four rows, so the warning comes from a filter being applied and not
    // from rows being hidden.
    WtSetColumnFilter(t, 0, M_QTY, "<10", 0);
    WtApplyFilter(t, 0);
    WtPaintTable(t, 1);
    ASSERT_GT(t->panes[0]->filterCount, 0);
    ASSERT_EQ(4, t->displayed);
    tdWtCellPos c = {0, 1, M_QTY};
    WtMoveFocus(t, &c);
    // The active cell is set apart from the focus to show that the command moves the focus there
    // even when it refuses to append.
    t->active = {0, 1, M_NOTE};
    kdtest::ModalScript s;
    s.Add(Answer(s, " Warning ", IDOK));
    EXPECT_EQ(0, WtDoCommand(t, WT_CMD_APPEND_ROW));
    ASSERT_TRUE(kdtest::PumpUntil([&] { return s.Finished(); }));
    EXPECT_EQ(" Warning |You cannot append rows while a filter is applied.", s.Notes.at(0));
    EXPECT_EQ(4, t->panes[0]->rowCount);
    EXPECT_EQ(M_NOTE, FocusCell(t).col) << "the focus still moves to the active cell";
}

TEST_F(MenuTest, DeleteRowWithNoRowsDoesNothing) {
    tdWinTableRec* t = Make(0);
    // An empty table is no error here: the command answers 0.
    EXPECT_EQ(0, WtDoCommand(t, WT_CMD_DELETE_ROW));
    EXPECT_EQ(0, t->panes[0]->rowCount);
}

TEST_F(MenuTest, ARightClickInTheHeaderOpensThePreferencesOrTheMenu) {
    tdWinTableRec* t = Make(4);
    WtAddMenuItem(t, 0, 0, WT_CMD_COPY, "Copy");
    WtSetPrefsPage(t, 2);
    kdtest::ModalScript s;
    s.Add(With("Preferences: Test Mouse", [&s, t](HWND d) {
        s.Notes.push_back(std::to_string(t->prefsPage));
        // The cancel is posted, so the callback returns before the sheet closes.
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    const int x = ColLeft(t, M_QTY) + 10, y = t->headerHeight / 2;
    Mouse(t, WM_RBUTTONDOWN, x, y);
    Mouse(t, WM_RBUTTONUP, x, y);
    ASSERT_TRUE(kdtest::PumpUntil([&] { return s.Finished(); }));
    EXPECT_EQ("2", s.Notes.at(0)) << "the sheet opens on the page last shown";
    EXPECT_EQ(0, owner.count(WTN_POPUPMENU));
    // Without the right-click-preferences switch the header gives the menu.
    WtGetOptionBlock(t)[3] = 0;
    // OpenAndRead clicks in a row, so its steps are repeated here with the header's position.
    g_opened = false;
    g_tableProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(t->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMenu)));
    kdtest::ModalScript m;
    m.Add([] {
        if (!g_opened) return false;
        EndMenu();
        return true;
    });
    Mouse(t, WM_RBUTTONDOWN, x, y);
    Mouse(t, WM_RBUTTONUP, x, y);
    kdtest::PumpUntil([&] { return m.Finished(); }, 3000);
    SetWindowLongPtrA(t->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tableProc));
    EXPECT_TRUE(g_opened);
    EXPECT_EQ((std::vector<std::string>{"Copy"}), Texts());
}
