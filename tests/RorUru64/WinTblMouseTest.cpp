// The mouse on a table: drags (column width, column move, row height), header sorting, check
// cells and header check boxes, spin halves, the freeze corner, selection clicks and the editor.
#include "MouseFixture.h"

namespace {

// The confinement's left edge in client pixels of the table, or INT_MIN when none is set.
int ClipLeft(HWND table) {
    // GetClipCursor gives the whole desktop when nothing is confined, so a rectangle spanning the
    // screen's width counts as no confinement. A real one is turned into client pixels, to be
    // compared with ColLeft and ColRight.
    RECT clip, screen = {0, 0, GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    GetClipCursor(&clip);
    if (clip.left <= screen.left && clip.right >= screen.right) return INT_MIN;
    POINT p = {clip.left, clip.top};
    ScreenToClient(table, &p);
    return p.x;
}

}  // namespace

// One table of width drags: where the press lands, the modifiers, where the mouse goes, and
// the width each pane's first column ends with.
TEST_F(MouseTest, ColumnWidthDragsStopAtTheirLeastWidth) {
    struct Case {
        const char* what;
        int col;
        bool checkHeader;
        UINT keys;
        int moveBy;          // from the column's right edge
        bool least;          // expect the least width
        int grow;            // else the width grows by this
    } cases[] = {
        {"narrowed to nothing stops at 2 x average width + 2", M_SYMBOL, false, 0, -200, true, 0},
        {"a check header column stops at 17", M_PICK, true, 0, -200, true, 0},
        {"widened by 25", M_SYMBOL, false, 0, 25, false, 25},
        {"Shift widens every pane", M_SYMBOL, false, MK_SHIFT, 30, false, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        tdWinTableRec* t = Make(5);
        ASSERT_NE(nullptr, t);
        // The second pane tells the drags apart: without Shift its column must keep its width,
        // with Shift it must follow the first pane's.
        WtAddPane(t, 1);
        WtPaintTable(t, 1);
        if (k.checkHeader) t->panes[0]->cols[k.col].flags |= WT_CF_HDRCHECK;
        const int before = (int)t->panes[0]->cols[k.col].width;
        const int pane1Before = (int)t->panes[1]->cols[k.col].width;
        // The press is on the column's last pixel but at the height of a data row, so the test
        // also shows that a width drag can start below the header.
        const int edge = ColRight(t, k.col) - 1, y = RowMid(t, 1);
        const int left = ColLeft(t, k.col);
        Mouse(t, WM_LBUTTONDOWN, edge, y, k.keys);
        EXPECT_EQ(1, t->dragMode);
        // The cursor is held right of the column's least width while the button is down.
        EXPECT_EQ(left + 2 * t->avgCharWidth + 2, ClipLeft(t->hwnd));
        Mouse(t, WM_MOUSEMOVE, edge + k.moveBy, y, k.keys | MK_LBUTTON);
        Mouse(t, WM_LBUTTONUP, edge + k.moveBy, y, k.keys);
        EXPECT_EQ(0, t->dragMode);
        EXPECT_EQ(INT_MIN, ClipLeft(t->hwnd)) << "the confinement ends on button-up";
        // With an average width of 6 a text column stops at 2 x 6 + 2 = 14 and the check header
        // column at 17. The confinement above uses the text formula in both cases, so the 17 does
        // not come from the cursor's limit.
        const int least = k.checkHeader ? 17 : 2 * t->avgCharWidth + 2;
        const int want = k.least ? least : before + k.grow;
        EXPECT_EQ(want, (int)t->panes[0]->cols[k.col].width);
        EXPECT_EQ(k.keys & MK_SHIFT ? want : pane1Before, (int)t->panes[1]->cols[k.col].width);
        Destroy(t);
    }
}

// Each case drags six pixels down from a height counted from the header's bottom, so a drag that
// takes hold adds exactly those six to the row height. Offset -1 is the header's last pixel line,
// and -2 still catches it.
TEST_F(MouseTest, RowHeightDragsOnlyOnTheHeaderLine) {
    struct Case {
        const char* what;
        int yFromHeader;
        bool enabled;
        int grow;
    } cases[] = {
        {"on the line", -1, true, 6},
        {"two above the line", -2, true, 6},
        {"switched off", -1, false, 0},
        {"in the data rows", 6, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        tdWinTableRec* t = Make(5);
        t->behaviour[1] = k.enabled ? 1 : 0;
        const int h = t->rowHeight, y = t->headerHeight + k.yFromHeader, x = ColLeft(t, M_QTY) + 10;
        Drag(t, x, y, x, y + 6);
        EXPECT_EQ(h + k.grow, t->rowHeight);
        Destroy(t);
    }
}

// cols is indexed by place, and its order field names the column shown there, so the drop is
// checked at the target's index: once Qty lands on Note's place, cols[M_NOTE].order is M_QTY. Drag
// mode 2 stands for this move, where a width drag has 1.
TEST_F(MouseTest, ColumnMoveCarriesTheColumnAndRemovesItsImage) {
    tdWinTableRec* t = Make(5);
    const int y = t->headerHeight / 2;
    const int x0 = ColLeft(t, M_QTY) + 20, x1 = ColLeft(t, M_NOTE) + 20;
    Mouse(t, WM_LBUTTONDOWN, x0, y);
    EXPECT_EQ(2, t->dragMode);
    EXPECT_NE(nullptr, t->dragDC) << "the floating image while the column moves";
    Mouse(t, WM_MOUSEMOVE, x1, y, MK_LBUTTON);
    Mouse(t, WM_LBUTTONUP, x1, y);
    EXPECT_EQ(0, t->dragMode);
    EXPECT_EQ(nullptr, t->dragDC);
    EXPECT_EQ(nullptr, t->dragImage);
    // Qty now shows at the Note column's place.
    EXPECT_EQ(M_QTY, t->panes[0]->cols[M_NOTE].order);
    // With column moving off the drop moves nothing.
    tdWinTableRec* u = Make(5);
    u->behaviour[2] = 0;
    Drag(u, x0, y, x1, y);
    EXPECT_EQ(M_QTY, u->panes[0]->cols[M_QTY].order);
}

// The quantities are the row numbers 0 to 5 and Read follows the sorted order, so row 0 shows the
// direction: 0 when ascending, 5 once the second double click reverses it. Ctrl drops the key
// altogether.
TEST_F(MouseTest, HeaderDoubleClickSortsAndCtrlClears) {
    tdWinTableRec* t = Make(6);
    const int x = ColLeft(t, M_QTY) + 20, y = t->headerHeight / 2;
    DoubleClick(t, x, y);
    ASSERT_EQ(1, t->panes[0]->sortCount);
    EXPECT_EQ(M_QTY, t->panes[0]->sortKeys[0]);
    EXPECT_EQ(0, Read(t, 0).qty);
    EXPECT_GE(owner.count(WTN_LBUTTONDBLCLK), 1);
    DoubleClick(t, x, y);
    EXPECT_EQ(5, Read(t, 0).qty) << "a second double click turns the order round";
    DoubleClick(t, x, y, MK_CONTROL);
    EXPECT_EQ(0, t->panes[0]->sortCount);
}

// A click at each of three places in the tree's header clears the sort keys, the running sort and
// the column filter. The one at 10 also collapses the groups, while 25 and 70 leave the parent
// open.
TEST_F(MouseTest, TreeHeaderCornerClearsSortAndFiltersFirst) {
    struct Case {
        int x;
        bool collapsed;
    } cases[] = {{10, true}, {25, false}, {70, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        tdWinTableRec* t = Create("Test Tree");
        WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_LABELS | WT_OPT_RUNSORT, 0);
        TreeRow parent = {1, 0, 1.5f, "parent"}, child = {2, 0, 2.5f, "child"};
        int p = WtAddTreeRow(t, -1, &parent);
        WtAddTreeRow(t, p, &child);
        WtPaintTable(t, 1);
        t->panes[0]->sortCount = 1;
        t->panes[0]->sortKeys[0] = 0;
        WtSetColumnFilter(t, 0, 3, "par", 0);
        Click(t, k.x, t->headerHeight / 2);
        EXPECT_EQ(0, t->panes[0]->sortCount);
        EXPECT_EQ(0u, t->options & WT_OPT_RUNSORT);
        EXPECT_EQ(nullptr, t->panes[0]->cols[3].filterText);
        EXPECT_EQ(k.collapsed ? 1 : 0, WtGet(t, WT_GRP_COLLAPSED, p, nullptr));
        if (k.collapsed) { EXPECT_EQ(-1, FocusCell(t).row); }
        Destroy(t);
    }
}

// WtEditCommand with 0 asks about an editor and returns 1 while one is open; with 1, as later
// tests use it, it opens one and returns 0.
TEST_F(MouseTest, DataDoubleClickOpensTheEditorWithItsTextSelected) {
    tdWinTableRec* t = Make(4);
    DoubleClick(t, ColLeft(t, M_NOTE) + 10, RowMid(t, 2));
    ASSERT_EQ(1, WtEditCommand(t, 0));
    ASSERT_NE(nullptr, t->editWnd);
    EXPECT_EQ("note 2", kdtest::Text(t->editWnd));
    DWORD from = 0, to = 0;
    SendMessageA(t->editWnd, EM_GETSEL, (WPARAM)&from, (LPARAM)&to);
    EXPECT_EQ(0u, from);
    // "note 2" has six characters, so a selection from 0 to 6 covers the whole text and typing
    // would replace it.
    EXPECT_EQ(6u, to);
    WtEndEdit(t, 0);
}

TEST_F(MouseTest, CheckCellsAndHeaderCheckBoxes) {
    tdWinTableRec* t = Make(3);
    const int x = ColLeft(t, M_PICK);
    Click(t, x + 10, RowMid(t, 1));
    EXPECT_EQ(1, Read(t, 1).pick);
    EXPECT_EQ(1, owner.count(WTN_CELLCHECK));
    Click(t, x + 10, RowMid(t, 1));
    EXPECT_EQ(0, Read(t, 1).pick);
    // Outside 5 to 18 pixels right of the edge nothing flips.
    Click(t, x + 30, RowMid(t, 1));
    EXPECT_EQ(0, Read(t, 1).pick);
    // The header check box ticks every row.
    t->panes[0]->cols[M_PICK].flags |= WT_CF_HDRCHECK;
    // Cleared so that the count of three below comes from the header click alone, one
    // WTN_CELLCHECK for each row it ticks.
    owner.clear();
    Click(t, x + 5, t->headerHeight / 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(1, Read(t, i).pick) << i;
    EXPECT_EQ(1, t->panes[0]->cols[M_PICK].headerCheck);
    EXPECT_GE(owner.count(WTN_HEADERCHECK), 1);
    EXPECT_EQ(3, owner.count(WTN_CELLCHECK));
}

TEST_F(MouseTest, SpinHalvesStepTheCell) {
    tdWinTableRec* t = Make(3);
    t->panes[0]->cols[M_QTY].spinStep = 5;
    // The second row's top: the header, plus one row, less the scrolled offset. Two pixels below
    // it is the upper half and adds the step (1 + 5 = 6); three pixels above its end is the lower
    // half and takes the step off again (6 - 5 = 1).
    const int x = ColRight(t, M_QTY) - 8, top = t->headerHeight + t->rowHeight - t->vOffset;
    Click(t, x, top + 2);
    EXPECT_EQ(6, Read(t, 1).qty);
    Click(t, x, top + t->rowHeight - 3);
    EXPECT_EQ(1, Read(t, 1).qty);
    EXPECT_EQ(2, owner.count(WTN_SPINSTEP));
}

TEST_F(MouseTest, CornerBoxFreezesAndUnfreezes) {
    tdWinTableRec* t = Make(60);
    t->freezeCorner = 1;
    WtPaintTable(t, 1);
    ASSERT_NE(0u, t->stateFlags & 0x3) << "a scroll bar is shown";
    RECT rc;
    GetClientRect(t->hwnd, &rc);
    // The focus goes to row 30 first, so that the return to row 0 at the end can be seen as the
    // effect of leaving freeze mode.
    tdWtCellPos c = {0, 30, 1};
    WtMoveFocus(t, &c);
    Click(t, rc.right - 8, rc.bottom - 8);
    EXPECT_NE(0u, t->stateFlags & 0x4);
    EXPECT_EQ(1, owner.count(WTN_CORNERTOGGLE));
    EXPECT_EQ(-1, WtGoHome(t)) << "home is refused while frozen";
    Click(t, rc.right - 8, rc.bottom - 8);
    EXPECT_EQ(0u, t->stateFlags & 0x4);
    EXPECT_EQ(0, FocusCell(t).row) << "leaving freeze mode goes home";
    EXPECT_EQ(2, owner.count(WTN_CORNERTOGGLE));
}

TEST_F(MouseTest, CtrlClickInAMultiSelectTable) {
    tdWinTableRec* t = Make(6, WT_OPT_LABELS | WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL);
    const int x = ColLeft(t, M_QTY) + 10;
    Click(t, x, RowMid(t, 1));
    Click(t, x, RowMid(t, 3), MK_CONTROL);
    EXPECT_TRUE(Selected(t, 1));
    EXPECT_TRUE(Selected(t, 3));
    Click(t, x, RowMid(t, 1), MK_CONTROL);
    EXPECT_FALSE(Selected(t, 1));
    EXPECT_TRUE(Selected(t, 3));
    EXPECT_EQ(-1, FocusCell(t).row) << "unselecting leaves the focus unset";
    // Shift with Ctrl is a plain click.
    Click(t, x, RowMid(t, 4), MK_CONTROL | MK_SHIFT);
    EXPECT_FALSE(Selected(t, 3));
    EXPECT_TRUE(Selected(t, 4));
}

// With no rows, RowMid still yields a height where a row would be; neither click may set a focus,
// start a drag or open an editor.
TEST_F(MouseTest, ClickOnAnEmptyTable) {
    tdWinTableRec* t = Make(0);
    Click(t, 30, RowMid(t, 2));
    DoubleClick(t, 30, RowMid(t, 2));
    EXPECT_EQ(-1, FocusCell(t).row);
    EXPECT_EQ(0, t->dragMode);
    EXPECT_EQ(0, WtEditCommand(t, 0));
}

// The two passes differ in commitOnClickAway alone: both close the editor and move the focus to
// the clicked row 3, and the flag decides whether "typed" reaches row 0 or the note stays "note
// 0".
TEST_F(MouseTest, ClickAwayFromAnOpenEditor) {
    for (int commit = 0; commit < 2; ++commit) {
        SCOPED_TRACE(commit);
        tdWinTableRec* t = Make(4);
        t->commitOnClickAway = (uint8_t)commit;
        tdWtCellPos c = {0, 0, M_NOTE};
        WtGoToCell(t, &c, 0, 0);
        t->editTargetPane = 0;
        t->editTargetCol = M_NOTE;
        ASSERT_EQ(0, WtEditCommand(t, 1));
        SetWindowTextA(t->editWnd, "typed");
        Click(t, ColLeft(t, M_QTY) + 10, RowMid(t, 3));
        EXPECT_EQ(0, WtEditCommand(t, 0));
        EXPECT_STREQ(commit ? "typed" : "note 0", Read(t, 0).note);
        EXPECT_EQ(3, FocusCell(t).row);
        Destroy(t);
    }
}

// The right click drops the typed text and moves the focus to row 2, and the owner still gets one
// notice each for the press and the release.
TEST_F(MouseTest, RightClickClosesTheEditorWithoutCommitting) {
    tdWinTableRec* t = Make(4);
    tdWtCellPos c = {0, 1, M_NOTE};
    WtGoToCell(t, &c, 0, 0);
    t->editTargetPane = 0;
    t->editTargetCol = M_NOTE;
    ASSERT_EQ(0, WtEditCommand(t, 1));
    SetWindowTextA(t->editWnd, "typed");
    Mouse(t, WM_RBUTTONDOWN, ColLeft(t, M_QTY) + 10, RowMid(t, 2));
    Mouse(t, WM_RBUTTONUP, ColLeft(t, M_QTY) + 10, RowMid(t, 2));
    EXPECT_EQ(0, WtEditCommand(t, 0));
    EXPECT_STREQ("note 1", Read(t, 1).note);
    EXPECT_EQ(2, FocusCell(t).row);
    EXPECT_EQ(1, owner.count(WTN_RBUTTONDOWN));
    EXPECT_EQ(1, owner.count(WTN_RBUTTONUP));
}

// The first click makes row 1 the anchor, so Shift at row 4 selects 1 to 4 inclusive. The plain
// click at 2 lies inside that range and must shrink it to that one row.
TEST_F(MouseTest, ShiftClickExtendsAndPlainClickMoves) {
    tdWinTableRec* t = Make(6, WT_OPT_LABELS | WT_OPT_HIGHLIGHT | WT_OPT_MULTISEL);
    const int x = ColLeft(t, M_QTY) + 10;
    Click(t, x, RowMid(t, 1));
    Click(t, x, RowMid(t, 4), MK_SHIFT);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Selected(t, i)) << i;
    EXPECT_FALSE(Selected(t, 5));
    Click(t, x, RowMid(t, 2));
    EXPECT_FALSE(Selected(t, 1));
    EXPECT_TRUE(Selected(t, 2));
    EXPECT_EQ(2, FocusCell(t).row);
    EXPECT_GE(owner.count(WTN_LBUTTONDOWN), 3);
    EXPECT_GE(owner.count(WTN_LBUTTONUP), 3);
}

TEST_F(MouseTest, APressInTheQuickFilterRowOpensItsFilterEditor) {
    tdWinTableRec* t = Make(4, WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    // The filter row lies under a label row of one row height, so its middle is that height plus
    // half the rest: a header of 40 with rows of 20 gives 20 + 20 / 2 = 30.
    const int y = t->rowHeight + (t->headerHeight - t->rowHeight) / 2;
    Mouse(t, WM_LBUTTONDOWN, ColLeft(t, M_NOTE) + 10, y);
    ASSERT_EQ(1, WtEditCommand(t, 0));
    EXPECT_EQ(-1, t->edit.row) << "the filter cell";
    EXPECT_EQ(M_NOTE, t->edit.col);
    EXPECT_TRUE(t->editIsCombo);
    Mouse(t, WM_LBUTTONUP, ColLeft(t, M_NOTE) + 10, y);
    WtEndEdit(t, 0);
    EXPECT_EQ(0, WtEditCommand(t, 0));
    EXPECT_EQ(4, t->displayed) << "an empty filter hides nothing";
}

// The drag stays within the first pane; the second pane's order is read to see that Shift passes
// the move on.
TEST_F(MouseTest, ShiftColumnMoveOnTheFirstPaneMovesItInEveryPane) {
    tdWinTableRec* t = Make(3);
    WtAddPane(t, 1);
    WtPaintTable(t, 1);
    const int y = t->headerHeight / 2;
    Drag(t, ColLeft(t, M_QTY) + 20, y, ColLeft(t, M_DATE) + 20, y, MK_SHIFT);
    EXPECT_EQ(M_QTY, t->panes[0]->cols[M_DATE].order);
    EXPECT_EQ(M_QTY, t->panes[1]->cols[M_DATE].order);
}
