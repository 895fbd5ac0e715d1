// Keys, hit testing and cursors of the table window, in both layouts: keys posted as the
// keyboard delivers them (Shift and Ctrl in the key state), mouse messages sent with their
// positions, the focus, the rows and the hit record read back.
#include <stdio.h>

#include "InputFixture.h"

namespace {

// One key press on a fresh table of 40 records, so row 39 is the last. A position is pane, row and
// column, and row -1 is the quick-filter row. wantPanes shows whether the key added a pane.
struct KeyCase {
    const char* name;
    int options;
    uint32_t style;
    int panes;
    tdWtCellPos start;
    UINT vk;
    bool shift, ctrl;
    tdWtCellPos want;   // row -2: the page step, computed from the table
    int wantPanes;
};

const int QF = WT_OPT_LABELS | WT_OPT_QUICKFILTER;
const int L = WT_OPT_LABELS;

// Tab visits the editable columns: from I_RATIO it wraps to the next row and passes over I_AMOUNT,
// which End and Ctrl+Right do reach. The transposed cases swap the axes, so Left and Right change
// the row and Up and Down the column, while Tab still goes by field.
const KeyCase kKeys[] = {
    {"Tab to the next editable column", L, 0, 1, {0, 2, I_SYMBOL}, VK_TAB, false, false, {0, 2, I_PRICE}, 1},
    {"Tab wraps to the next row", L, 0, 1, {0, 2, I_RATIO}, VK_TAB, false, false, {0, 3, I_SYMBOL}, 1},
    {"Shift+Tab goes back a row", L, 0, 1, {0, 2, I_SYMBOL}, VK_TAB, true, false, {0, 1, I_RATIO}, 1},
    {"Tab in the filter row stays there", QF, 0, 1, {0, -1, I_SYMBOL}, VK_TAB, false, false, {0, -1, I_PRICE}, 1},
    {"Enter goes down", L, 0, 1, {0, 2, I_PRICE}, VK_RETURN, false, false, {0, 3, I_PRICE}, 1},
    {"Down goes down", L, 0, 1, {0, 2, I_PRICE}, VK_DOWN, false, false, {0, 3, I_PRICE}, 1},
    {"Ctrl+Enter goes to the last row", L, 0, 1, {0, 2, I_PRICE}, VK_RETURN, false, true, {0, 39, I_PRICE}, 1},
    {"Down leaves the filter row", QF, 0, 1, {0, -1, I_QTY}, VK_DOWN, false, false, {0, 0, I_QTY}, 1},
    {"Enter stays in the filter row", QF, 0, 1, {0, -1, I_QTY}, VK_RETURN, false, false, {0, -1, I_QTY}, 1},
    {"Up goes up", L, 0, 1, {0, 2, I_PRICE}, VK_UP, false, false, {0, 1, I_PRICE}, 1},
    {"Ctrl+Up goes to row 0", L, 0, 1, {0, 5, I_PRICE}, VK_UP, false, true, {0, 0, I_PRICE}, 1},
    {"Up from row 0 enters the filter row", QF, 0, 1, {0, 0, I_QTY}, VK_UP, false, false, {0, -1, I_QTY}, 1},
    {"Shift+Up from row 0 stays", QF, 0, 1, {0, 0, I_QTY}, VK_UP, true, false, {0, 0, I_QTY}, 1},
    {"Up from row 0 without the filter row stays", L, 0, 1, {0, 0, I_QTY}, VK_UP, false, false, {0, 0, I_QTY}, 1},
    {"Page Down", L, 0, 1, {0, 0, I_QTY}, VK_NEXT, false, false, {0, -2, I_QTY}, 1},
    {"Page Up", L, 0, 1, {0, 30, I_QTY}, VK_PRIOR, false, false, {0, -2, I_QTY}, 1},
    {"Home", L, 0, 1, {0, 5, I_SIDE}, VK_HOME, false, false, {0, 5, I_SYMBOL}, 1},
    {"Ctrl+Home", L, 0, 1, {0, 5, I_SIDE}, VK_HOME, false, true, {0, 0, I_SYMBOL}, 1},
    {"End", L, 0, 1, {0, 5, I_SYMBOL}, VK_END, false, false, {0, 5, I_AMOUNT}, 1},
    {"Ctrl+End", L, 0, 1, {0, 5, I_SYMBOL}, VK_END, false, true, {0, 39, I_AMOUNT}, 1},
    {"End over two panes", L, 0, 2, {0, 5, I_SYMBOL}, VK_END, false, false, {1, 5, I_AMOUNT}, 2},
    {"Left", L, 0, 1, {0, 2, I_SIDE}, VK_LEFT, false, false, {0, 2, I_QTY}, 1},
    {"Ctrl+Left", L, 0, 2, {1, 2, I_SIDE}, VK_LEFT, false, true, {0, 2, I_SYMBOL}, 2},
    {"Left into the previous pane", L, 0, 2, {1, 2, I_SYMBOL}, VK_LEFT, false, false, {0, 2, I_AMOUNT}, 2},
    {"Right", L, 0, 1, {0, 2, I_QTY}, VK_RIGHT, false, false, {0, 2, I_SIDE}, 1},
    {"Ctrl+Right", L, 0, 2, {0, 2, I_QTY}, VK_RIGHT, false, true, {1, 2, I_AMOUNT}, 2},
    {"Right into the next pane", L, 0, 2, {0, 2, I_AMOUNT}, VK_RIGHT, false, false, {1, 2, I_SYMBOL}, 2},
    {"Right past the last pane stays", L, 0, 1, {0, 2, I_AMOUNT}, VK_RIGHT, false, false, {0, 2, I_AMOUNT}, 1},
    {"Right past the last pane adds one", L, WT_STYLE_AUTOEXTEND, 1, {0, 2, I_AMOUNT}, VK_RIGHT, false, false, {1, 2, I_SYMBOL}, 2},
    // Horizontal column headers: records across, fields down.
    {"Across: Right is the next record", L, WT_STYLE_TRANSPOSED, 1, {0, 2, I_QTY}, VK_RIGHT, false, false, {0, 3, I_QTY}, 1},
    {"Across: Left is the previous record", L, WT_STYLE_TRANSPOSED, 1, {0, 2, I_QTY}, VK_LEFT, false, false, {0, 1, I_QTY}, 1},
    {"Across: Ctrl+Left is the first record", L, WT_STYLE_TRANSPOSED, 1, {0, 5, I_QTY}, VK_LEFT, false, true, {0, 0, I_QTY}, 1},
    {"Across: Down is the next field", L, WT_STYLE_TRANSPOSED, 1, {0, 2, I_QTY}, VK_DOWN, false, false, {0, 2, I_SIDE}, 1},
    {"Across: Down on the last record too", L, WT_STYLE_TRANSPOSED, 1, {0, 39, I_QTY}, VK_DOWN, false, false, {0, 39, I_SIDE}, 1},
    {"Across: Up is the previous field", L, WT_STYLE_TRANSPOSED, 1, {0, 2, I_QTY}, VK_UP, false, false, {0, 2, I_PRICE}, 1},
    {"Across: Ctrl+Up is the first field", L, WT_STYLE_TRANSPOSED, 1, {0, 2, I_QTY}, VK_UP, false, true, {0, 2, I_SYMBOL}, 1},
    {"Across: End is the last record", L, WT_STYLE_TRANSPOSED, 1, {0, 2, I_QTY}, VK_END, false, false, {0, 39, I_QTY}, 1},
    {"Across: Tab to the next editable field", L, WT_STYLE_TRANSPOSED, 1, {0, 2, I_QTY}, VK_TAB, false, false, {0, 2, I_SIDE}, 1},
};

}  // namespace

TEST_F(InputTest, KeysMoveTheFocus) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.name);
        // A new table for each case keeps the panes, scroll offsets and focus left by one key from
        // reaching the next.
        tdWinTableRec* t = MakeInput(40, k.options, k.style);
        ASSERT_NE(nullptr, t);
        if (k.panes > 1) {
            ASSERT_EQ(0, WtSetPaneCount(t, k.panes));
        }
        WtPaintTable(t, 1);
        Focus(t, k.start.pane, k.start.row, k.start.col);
        ASSERT_EQ(k.start.row, FocusCell(t).row);
        Key(t, k.vk, k.shift, k.ctrl);
        tdWtCellPos want = k.want;
        if (want.row == -2) {
            // A page step keeps one row in common: with 10 rows per page, Page Down from row 0
            // lands on 9 and Page Up from 30 on 21. The formula does not clamp, so the Page Down
            // case needs a page of at most 40 rows and the Page Up case one of at most 31.
            int rows = t->rowsPerPage;
            want.row = k.vk == VK_NEXT ? k.start.row + rows - 1 : k.start.row + 1 - rows;
        }
        tdWtCellPos got = FocusCell(t);
        EXPECT_EQ(want.pane, got.pane);
        EXPECT_EQ(want.row, got.row);
        EXPECT_EQ(want.col, got.col);
        EXPECT_EQ(k.wantPanes, WtGet(t, WT_PANE_COUNT, 0, nullptr));
        Destroy(t);
    }
}

// The field names take the first strip, so record n starts at (n + 1) * vw and record 39 covers vw
// * 40 to vw * 41.
TEST_F(InputTest, KeysAcrossBringTheRecordIntoView) {
    tdWinTableRec* t = MakeInput(40, L, WT_STYLE_TRANSPOSED);
    const int vw = t->virtualColWidth, width = t->client.right - t->client.left;
    ASSERT_GT(vw, 0);
    Focus(t, 0, 0, I_QTY);
    Key(t, VK_END);
    ASSERT_EQ(39, FocusCell(t).row);
    // The last record's strip lies inside the client area, whole strips scrolled.
    EXPECT_EQ(0, t->hOffset % vw);
    // The first test keeps the strip's right edge within the view, the second its left edge clear
    // of the field names, which stay put while the records scroll. With vw 100 and a width of 450,
    // record 39 covers 4000 to 4100 and hOffset may be 3700, 3800 or 3900.
    EXPECT_LE(vw * 41, t->hOffset + width);
    EXPECT_GE(vw * 40, t->hOffset + vw);
    Key(t, VK_LEFT, false, true);
    EXPECT_EQ(0, FocusCell(t).row);
    EXPECT_EQ(0, t->hOffset);
}

TEST_F(InputTest, EnterAndInsertAddRowsUnlessAFilterIsApplied) {
    struct Case {
        const char* name;
        uint32_t style;
        bool filtered;
        UINT vk;
        bool shift;
        int start;
        int wantRows, wantPane1Qty;   // pane 0's rows, pane 1's quantity at row 3
        // The expected title and message joined by a bar, or null where no box is expected.
        const char* box;
    } cases[] = {
        {"Enter on the last row appends", WT_STYLE_ENTERAPPEND, false, VK_RETURN, false, 9, 11, 3, nullptr},
        {"Enter auto-extends", WT_STYLE_AUTOEXTEND, false, VK_RETURN, false, 9, 11, 3, nullptr},
        {"Enter elsewhere appends nothing", WT_STYLE_ENTERAPPEND, false, VK_RETURN, false, 3, 10, 3, nullptr},
        {"Enter without the style appends nothing", 0, false, VK_RETURN, false, 9, 10, 3, nullptr},
        {"Enter with a filter", WT_STYLE_ENTERAPPEND, true, VK_RETURN, false, 9, 10, 3,
         " Warning |You cannot append rows while a filter is applied."},
        {"Insert inserts before the focus row", WT_STYLE_INSERTKEY, false, VK_INSERT, false, 3, 11, 3, nullptr},
        {"Shift+Insert inserts in every pane", WT_STYLE_INSERTKEY, false, VK_INSERT, true, 3, 11, 0, nullptr},
        {"Insert without the style", 0, false, VK_INSERT, false, 3, 10, 3, nullptr},
        {"Insert with a filter", WT_STYLE_INSERTKEY, true, VK_INSERT, false, 3, 10, 3,
         " Warning |You cannot insert rows while a filter is applied."},
        {"Delete deletes the focus row", WT_STYLE_DELETEKEY, false, VK_DELETE, false, 3, 10, 3, nullptr},
        {"Delete without the style", 0, false, VK_DELETE, false, 3, 10, 3, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tdWinTableRec* t = MakeInput(10, QF, k.style);
        ASSERT_EQ(0, WtSetPaneCount(t, 2));
        // Pane 1 gets the same records as pane 0, with the quantity equal to the row index. Its
        // quantity at row 3 then tells whether an insert moved it: plain Insert leaves 3, while
        // Shift+Insert puts a blank row there too and gives 0.
        for (int i = 0; i < 10; ++i) {
            InputRow r = Row(i);
            WtWriteRow(t, 1, WtGetRowAt(t, 1, i), &r);
        }
        if (k.filtered) {
            // A filter that every row passes: the focus can reach the last row.
            WtSetColumnFilter(t, 0, I_QTY, "<100", 0);
            WtPaintTable(t, 1);
            ASSERT_EQ(1, t->panes[0]->filterCount);
        }
        WtPaintTable(t, 1);
        Focus(t, 0, k.start, I_QTY);
        kdtest::ModalScript s;
        // The box runs its own message loop while the key is being handled, so its answer must be
        // waiting before the key goes out.
        if (k.box) s.Add(AnswerBox(s, " Warning "));
        Key(t, k.vk, k.shift);
        if (k.box) {
            ASSERT_TRUE(kdtest::PumpUntil([&] { return s.Finished(); }));
            ASSERT_EQ(1u, s.Notes.size());
            EXPECT_EQ(k.box, s.Notes[0]);
        }
        EXPECT_EQ(k.wantRows, t->panes[0]->rowCount);
        EXPECT_EQ(k.wantPane1Qty, Read(t, 3, 1).qty);
        if (k.vk == VK_RETURN && k.wantRows == 11) {
            EXPECT_EQ(10, FocusCell(t).row);
        }
        // A deleted row leaves the display; pane 1 keeps its rows, so the store keeps its length.
        if (k.vk == VK_DELETE) {
            // Among the Delete cases k.style is nonzero just where the key is enabled; there the
            // record with quantity 4 moves up to display row 3.
            EXPECT_EQ(k.style ? 4 : 3, Read(t, 3).qty);
        }
        if (k.vk == VK_INSERT && k.wantRows == 11) {
            EXPECT_EQ(0, Read(t, 3).qty);
        }   // the new empty row
        Destroy(t);
    }
}

TEST_F(InputTest, DeleteInTheFilterRowEditsTheFilterOnly) {
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift+Delete" : "Delete");
        // Quantities run from 0 to 9, so "<8" shows 8 of the 10 rows, and "S*" matches the symbols
        // of all ten. The style for deleting rows is on, so a key that acted on records would show
        // in rowCount.
        tdWinTableRec* t = MakeInput(10, QF, WT_STYLE_DELETEKEY);
        WtSetColumnFilter(t, 0, I_QTY, "<8", 0);
        WtSetColumnFilter(t, 0, I_SYMBOL, "S*", 0);
        WtPaintTable(t, 1);
        ASSERT_EQ(8, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
        Focus(t, 0, -1, I_QTY);
        Key(t, VK_DELETE, shift);
        // The texts go (the symbol's only with Shift), the rows stay, and so does the compiled
        // filter until the filter is applied again.
        EXPECT_EQ(nullptr, t->panes[0]->cols[I_QTY].filterText);
        EXPECT_EQ(shift, t->panes[0]->cols[I_SYMBOL].filterText == nullptr);
        EXPECT_EQ(10, t->panes[0]->rowCount);
        WtPaintTable(t, 1);
        EXPECT_EQ(8, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
        // Leaving the cell applies the filter anew. The quantity text is gone by now, and an "S*"
        // that remains hides nothing, so both passes show 10 rows.
        Key(t, VK_TAB);
        WtPaintTable(t, 1);
        EXPECT_EQ(10, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
        EXPECT_EQ(10, t->panes[0]->rowCount);
        Destroy(t);
    }
}

TEST_F(InputTest, AKeySwallowedByTheOwnerChangesNothing) {
    tdWinTableRec* t = MakeInput(10, L, WT_STYLE_DELETEKEY);
    Focus(t, 0, 2, I_QTY);
    // An answer of -1 to the key notification keeps the table from handling the key, so neither
    // the focus nor the row count may change. Answering 0 lets the next Down through.
    owner.answerKeyDown = -1;
    Key(t, VK_DOWN);
    Key(t, VK_DELETE);
    EXPECT_EQ(2, FocusCell(t).row);
    EXPECT_EQ(10, t->panes[0]->rowCount);
    owner.answerKeyDown = 0;
    Key(t, VK_DOWN);
    EXPECT_EQ(3, FocusCell(t).row);
    int value = -1;
    for (const auto& r : owner.records) if (r.code == WTN_KEYDOWN) value = r.value;
    EXPECT_EQ(VK_DOWN, value);
}

TEST_F(InputTest, ACharacterOpensTheEditorWithItInside) {
    tdWinTableRec* t = MakeInput(10);
    Focus(t, 0, 2, I_QTY);
    // The character is posted, so nothing happens until the queue is pumped. WtEditCommand with 0
    // then reports 1 while an editor is open and 0 after it has closed.
    PostMessageA(t->hwnd, WM_CHAR, '7', 1);
    kdtest::PumpPending();
    ASSERT_EQ(1, WtEditCommand(t, 0));
    EXPECT_EQ("7", kdtest::Text(t->editWnd));
    // The typed 5 lands after the 7 that opened the editor. Enter stores 75 and moves the focus
    // one row down.
    kdtest::TypeText(t->editWnd, "5");
    KeyTo(t->editWnd, VK_RETURN);
    EXPECT_EQ(0, WtEditCommand(t, 0));
    EXPECT_EQ(75, Read(t, 2).qty);
    EXPECT_EQ(3, FocusCell(t).row);
    // Ctrl+Backspace opens one too, but not over an open editor.
    Focus(t, 0, 4, I_SYMBOL);
    BYTE keys[256];
    // Ctrl is set in the thread's key state, where the high bit 0x80 means held down. The
    // character (8, backspace) is sent rather than posted, so it is handled while that state is in
    // force.
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(t->hwnd, WM_CHAR, 8, 1);
    EXPECT_EQ(1, WtEditCommand(t, 0));
    HWND first = t->editWnd;
    SendMessageA(t->hwnd, WM_CHAR, 8, 1);
    EXPECT_EQ(first, t->editWnd);
    // Ctrl is released first, so that Escape arrives as a plain key and discards the edit.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    KeyTo(t->editWnd, VK_ESCAPE);
    EXPECT_STREQ("S4", Read(t, 4).symbol);
}

// ---- Hit testing and cursors ----
namespace {
// Both coordinates go through short into a 16-bit half, as mouse messages carry them. -3 becomes
// 0xFFFD in the low word and leaves y alone; the reader has to take it back as signed.
LPARAM At(int x, int y) { return MAKELPARAM((WORD)(short)x, (WORD)(short)y); }
}

TEST_F(InputTest, HitTestFindsZonesAndCells) {
    tdWinTableRec* t = MakeInput(10);
    const int H = t->headerHeight, R = t->rowHeight;
    // kIX[n + 1] is the right edge of column n, so kIX[1] ends I_SYMBOL. zone is a set of bits:
    // 0x02 header, 0x04 right edge, 0x08 past the last row or column, 0x20 quick-filter row, 0x40
    // top edge, 0x80 drop-down button; fine tells the halves of a spin button apart. Points past
    // the end report the last row or column, so a caller must look at 0x08 before it takes the
    // cell as hit.
    struct Case {
        const char* name;
        int x, y;
        int result;
        int zone, fine;
        int row, col;   // display row, column position
    } cases[] = {
        {"inside a cell", 30, H + 2 * R + 5, 0, 0x01, 0, 2, I_SYMBOL},
        {"2 pixels left of the right edge", kIX[1] - 2, H + 5, 0, 0x01 | 0x04, 0, 0, I_SYMBOL},
        {"3 pixels left of the right edge", kIX[1] - 3, H + 5, 0, 0x01, 0, 0, I_SYMBOL},
        {"near a row's top edge", 30, H + R + 1, 0, 0x01 | 0x40, 0, 1, I_SYMBOL},
        {"below the last row", 30, H + 10 * R + 20, 0, 0x01 | 0x08, 0, 9, I_SYMBOL},
        {"the header", 30, 5, 0, 0x01 | 0x02, 0, -1, I_SYMBOL},
        {"a drop-down button", kIX[4] - 5, H + 5, 0, 0x01 | 0x80, 0, 0, I_SIDE},
        {"a spin button, upper half", kIX[2] - 5, H + R + 4, 0, 0x01, 0x01, 1, I_PRICE},
        {"a spin button, lower half", kIX[2] - 5, H + R + R - 4, 0, 0x01, 0x02, 1, I_PRICE},
        {"right of the last column", 480, H + 5, 0, 0x01 | 0x08, 0, 0, I_AMOUNT},
        {"a negative coordinate", -3, 20, -1, 0, 0, -1, -1},
        {"beyond the client area", 30, 400, -1, 0, 0, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The result says whether the point lies in the client area; the details are left in
        // t->hit, where a miss shows zone 0 and cell -1.
        EXPECT_EQ(k.result, WtHitTest(t, 0, At(k.x, k.y)));
        EXPECT_EQ(k.zone, t->hit.zone);
        EXPECT_EQ(k.fine, t->hit.fine);
        EXPECT_EQ(k.row, t->hit.cell.row);
        EXPECT_EQ(k.col, t->hit.cell.col);
        if (k.row >= 0) {
            // hit.cell.row counts displayed rows while hit.row names the stored record, so one is
            // translated into the other.
            EXPECT_EQ(WtGetRowAt(t, 0, k.row), t->hit.row);
        }
    }
    // The quick-filter row: the header's second line, or all of it without column labels.
    WtSet(t, WT_TBL_OPTIONS, 0, QF, 0);
    WtPaintTable(t, 1);
    WtHitTest(t, 0, At(30, 5));
    EXPECT_EQ(0x01 | 0x02, t->hit.zone);
    // With labels and filters the header has two lines of rowHeight, so this point is 4 pixels
    // into the second.
    WtHitTest(t, 0, At(30, t->rowHeight + 4));
    EXPECT_EQ(0x01 | 0x20, t->hit.zone);
    WtSet(t, WT_TBL_OPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    WtPaintTable(t, 1);
    WtHitTest(t, 0, At(30, 3));
    EXPECT_EQ(0x01 | 0x20, t->hit.zone);
    // The point-to-cell step: a y above the header finds the pane and column, no row.
    tdWtCellPos c;
    EXPECT_EQ(-1, WtPointToCell(t, &c, 150, 2));
    EXPECT_EQ(0, c.pane);
    EXPECT_EQ(I_QTY, c.col);
    EXPECT_EQ(-1, c.row);
    EXPECT_EQ(0, WtPointToCell(t, &c, 150, t->headerHeight + 3 * t->rowHeight + 1));
    EXPECT_EQ(3, c.row);
}

TEST_F(InputTest, HitTestOnAnEmptyTableFindsNoRow) {
    tdWinTableRec* t = MakeInput(0);
    // There is no last row to fall back on, so zone 0x08 comes with row -1 here instead of a
    // neighbouring row, and the call still returns 0.
    EXPECT_EQ(0, WtHitTest(t, 0, At(30, t->headerHeight + 5)));
    EXPECT_EQ(0x01 | 0x08, t->hit.zone);
    EXPECT_EQ(-1, t->hit.row);
    EXPECT_EQ(-1, t->hit.cell.row);
    // The mouse handler takes it too, with the table's notifications reading no row.
    SendMessageA(t->hwnd, WM_MOUSEMOVE, 0, At(30, t->headerHeight + 5));
    EXPECT_EQ(-1, t->mouseCell.row);
}

TEST_F(InputTest, HitTestAcrossUsesTheSecondZoneByte) {
    tdWinTableRec* t = MakeInput(3, L, WT_STYLE_TRANSPOSED);
    const int H = t->headerHeight, vw = t->virtualColWidth;
    ASSERT_GT(vw, 0);
    // Here the fields are stacked in bands of header height under a top band, and the records lie
    // side by side after the strip of names: y = 3 * H + 5 is in field 2 (I_QTY) and x = 2 * vw -
    // 2 at the right edge of record 0. The edge bits go to zone2, while 0x02 and 0x08 stay in
    // zone.
    struct Case {
        const char* name;
        int x, y;
        int result, zone, zone2, row, col;
    } cases[] = {
        {"a cell", vw + 5, H + 2 * H + 5, 0, 0x01, 0, 0, I_QTY},
        {"a record's right edge", 2 * vw - 2, H + 2 * H + 5, 0, 0x01, 0x04, 0, I_QTY},
        {"near a field's top edge", vw + 5, H + 2 * H + 1, 0, 0x01, 0x40, 0, I_QTY},
        {"the field names", 5, H + H + 5, 0, 0x01 | 0x02, 0, -1, I_PRICE},
        {"the band over the records", vw + 5, 5, 0, 0x01, 0x03, 0, -1},
        {"past the last field", vw + 5, H + 7 * H + 5, 0, 0x09, 0, 0, I_AMOUNT},
        {"past the last record", 4 * vw + 5, H + 5, 0, 0x01 | 0x08, 0, 2, I_SYMBOL},
        {"outside", -1, 5, -1, 0, 0, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.result, WtHitTestHorizontalHeaders(t, 0, At(k.x, k.y)));
        EXPECT_EQ(k.zone, t->hit.zone);
        EXPECT_EQ(k.zone2, t->hit.zone2);
        EXPECT_EQ(k.row, t->hit.cell.row);
        EXPECT_EQ(k.col, t->hit.cell.col);
    }
    // The mouse handler tests this layout's way; the edge query reads the second byte.
    SendMessageA(t->hwnd, WM_MOUSEMOVE, 0, At(2 * vw - 2, H + 5));
    EXPECT_EQ(1, WtInColumnEdge(t));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_SIZEWE), GetCursor());
    // Tree tables have no such layout.
    t->style |= WT_STYLE_TREE;
    EXPECT_EQ(-1, WtHitTestHorizontalHeaders(t, 0, At(vw + 5, H + 5)));
}

TEST_F(InputTest, MovingTheMousePicksTheCursor) {
    tdWinTableRec* t = MakeInput(10, QF);
    const int H = t->headerHeight, R = t->rowHeight;
    // The header has a label line and a filter line. Its lowest 2 pixels resize it, so the I-beam
    // of the filter cell begins at the third pixel up. Near a column's right edge the width cursor
    // shows in cells and header alike.
    struct Case {
        const char* name;
        int x, y;
        LPCSTR cursor;
    } cases[] = {
        {"a column's right edge", kIX[1] - 1, H + 5, IDC_SIZEWE},
        {"a column's right edge in the header", kIX[2] - 2, 5, IDC_SIZEWE},
        {"2 pixels above the header's lower edge", 30, H - 2, IDC_SIZENS},
        {"1 pixel above it", 30, H - 1, IDC_SIZENS},
        {"3 pixels above it", 30, H - 3, IDC_IBEAM},
        {"a quick-filter cell", 30, R + 4, IDC_IBEAM},
        {"a column label", 30, 4, IDC_ARROW},
        {"a cell", 30, H + 2 * R + 5, IDC_ARROW},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SendMessageA(t->hwnd, WM_MOUSEMOVE, 0, At(k.x, k.y));
        // LoadCursor with a null instance returns the shared system cursor, so equal handles mean
        // equal shapes. The move is sent, hence handled before GetCursor asks.
        EXPECT_EQ(LoadCursorA(nullptr, k.cursor), GetCursor());
    }
    // Column resizing switched off: no size cursor at the edge.
    t->behaviour[0] = 0;
    SendMessageA(t->hwnd, WM_MOUSEMOVE, 0, At(kIX[1] - 1, H + 5));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), GetCursor());
}
