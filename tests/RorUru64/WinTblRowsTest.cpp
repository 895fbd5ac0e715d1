// Rows, cells, panes, notifications and selection, driven through the public calls.
#include "TableFixture.h"

#include <climits>

// Rows are known by their storage slot. Slots 0 to 15 fill the first store, and the seventeenth
// add, slot 16, doubles it to 32.
TEST_F(TableTest, StoreGrowsFromSixteenToThirtyTwoAndReusesSlots) {
    tdWinTableRec* t = Create("Test All Types");
    for (int i = 0; i < 17; ++i) {
        AllTypesRow r = Row(i + 1);
        ASSERT_EQ(i, AddData(t, &r));
    }
    EXPECT_EQ(32, t->panes[0]->capacity);
    EXPECT_EQ(17, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    EXPECT_EQ(0, WtDo(t, WT_ROW_DELETE, 5, nullptr));
    EXPECT_EQ(16, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    AllTypesRow buf;
    // Slot 5 lies inside the store but is empty, which gives -1. Slot 32 below lies outside the
    // range 0 to 31 and gives WT_ERR_ROW instead.
    EXPECT_EQ(-1, WtDo(t, WT_ROW_READ, 5, &buf));   // a freed slot
    AllTypesRow r = Row(99);
    // The count is 16 here, yet the new row gets slot 5 and not 17: a free slot is used before the
    // unused end of the store.
    EXPECT_EQ(5, AddData(t, &r));                  // and the next add takes it again
    EXPECT_EQ(5, WtDo(t, WT_ROW_READ, 5, &buf));
    EXPECT_EQ(99, buf.qty);
    EXPECT_EQ(WT_ERR_ROW, WtDo(t, WT_ROW_READ, 32, &buf));
    EXPECT_EQ(WT_ERR_ROW, WtGet(t, WT_ROW_COLOR, 40, nullptr));
}

TEST_F(TableTest, AddPositionsAndTopInsert) {
    tdWinTableRec* t = Create("Test All Types");
    for (int i = 0; i < 10; ++i) { AllTypesRow r = Row(i); AddData(t, &r); }
    AllTypesRow r = Row(100);
    // The row goes behind display place 4, so it is found at place 5. The return value is its
    // storage row, which the state call below needs.
    int row = WtDo(t, WT_ROW_ADD, 4, &r);
    WtSet(t, WT_ROW_STATE, row, 0, 0);
    EXPECT_EQ(100, Quantities(t)[5]);
    r.qty = 200;
    // Only places 0 to 10 exist by now; a place past the end appends the row.
    row = WtDo(t, WT_ROW_ADD, 20, &r);
    EXPECT_EQ(200, Quantities(t).back());
    // The focus is put on row 3 first, so that its move to row 0 by the insert can be seen.
    tdWtCellPos focus = {0, 3, 1};
    WtSet(t, WT_CELL_FOCUS, 0, (INT_PTR)&focus, 0);
    r.qty = 300;
    EXPECT_GE(WtDo(t, WT_ROW_INSERT, 0, &r), 0);
    EXPECT_EQ(300, Quantities(t)[0]);
    tdWtCellPos got;
    // The getter returns the row of the cell. The insert takes the focus, the active cell and both
    // ends of the selection to the new top row.
    EXPECT_EQ(0, WtGet(t, WT_CELL_FOCUS, 0, &got));
    EXPECT_EQ(0, WtGet(t, WT_CELL_ACTIVE, 0, &got));
    EXPECT_EQ(0, WtGet(t, WT_CELL_SELSTART, 0, &got));
    EXPECT_EQ(0, WtGet(t, WT_CELL_SELEND, 0, &got));
    // Reading the last action also clears it: 2 after the insert, then 0.
    EXPECT_EQ(2, WtTakeLastAction(t));
    EXPECT_EQ(0, WtTakeLastAction(t));
    // Insert takes no negative place. Add accepts -1 to mean the end, as the tests below use it,
    // but refuses -5.
    EXPECT_EQ(-1, WtDo(t, WT_ROW_INSERT, -1, &r));
    EXPECT_EQ(-1, WtDo(t, WT_ROW_ADD, -5, &r));
}

TEST_F(TableTest, DefaultsGoOnlyIntoEmptyCells) {
    tdWinTableRec* t = Create("Test All Types");
    // Each cell is zero, so each column that has a default must receive it.
    AllTypesRow r = {};
    int row = WtDo(t, WT_ROW_ADD, -1, &r);
    AllTypesRow got;
    WtDo(t, WT_ROW_READ, row, &got);
    EXPECT_EQ(25, got.qty);
    EXPECT_EQ(2.5f, got.ratio);
    EXPECT_STREQ("Margin", got.side);
    // The pair packs two 32-bit halves in one value: 3 in the upper half, 7 in the lower.
    EXPECT_EQ((3ull << 32) | 7, got.pair);
    // Values whose first byte is zero are values: 256, 1.0 and a pair 1-0 stay as given.
    r.qty = 256;
    // In memory 1.0f is 00 00 80 3F and 256 is 00 01 00 00. The emptiness check must look at the
    // whole cell, or both would be overwritten by the defaults 2.5 and 25.
    r.ratio = 1.0f;
    r.pair = 1ull << 32;
    strcpy(r.side, "Sell");
    row = WtDo(t, WT_ROW_ADD, -1, &r);
    WtDo(t, WT_ROW_READ, row, &got);
    EXPECT_EQ(256, got.qty);
    EXPECT_EQ(1.0f, got.ratio);
    EXPECT_EQ(1ull << 32, got.pair);
    EXPECT_STREQ("Sell", got.side);
    r.qty = 7;
    row = WtDo(t, WT_ROW_ADD, -1, &r);
    WtDo(t, WT_ROW_READ, row, &got);
    EXPECT_EQ(7, got.qty);
    EXPECT_EQ(0x10, WtGet(t, WT_ROW_STATE, row, nullptr));   // a new row is a title row until cleared
}

TEST_F(TableTest, CellValuesByType) {
    tdWinTableRec* t = Create("Test All Types");
    AllTypesRow r = Row(1, "abc", 2.5);
    int row = AddData(t, &r);
    int v = 0;
    EXPECT_EQ(row, WtGetCellValue(t, 0, row, COL_QTY, &v, 4));
    EXPECT_EQ(1, v);
    // The -1 must survive: the call reports success with the row number but leaves the buffer
    // alone for this column type.
    double d = -1;
    EXPECT_EQ(row, WtGetCellValue(t, 0, row, COL_AMOUNT, &d, 8));   // doubles are not copied
    EXPECT_EQ(-1.0, d);
    // A text is bounded by the cell and stays terminated, whatever length the caller gives.
    char longText[100];
    memset(longText, 'Z', sizeof longText);
    longText[99] = 0;
    // 99 letters and a terminator are offered to a 32-byte cell; 31 letters and a terminator
    // remain.
    EXPECT_EQ(row, WtSetCellValue(t, 0, row, COL_SIDE, longText, 100));
    AllTypesRow got;
    WtDo(t, WT_ROW_READ, row, &got);
    // strnlen would give 32 if the terminator were missing, without reading past the field.
    EXPECT_EQ(31u, strnlen(got.side, 32));
    // The read is bounded by the caller's buffer as well: 8 bytes take 7 letters and the
    // terminator.
    char out[8];
    WtGetCellValue(t, 0, row, COL_SIDE, out, sizeof out);
    EXPECT_STREQ("ZZZZZZZ", out);
    // A row write copies texts bounded too.
    memset(r.side, 'Q', sizeof r.side);
    WtDo(t, WT_ROW_WRITE, row, &r);
    WtDo(t, WT_ROW_READ, row, &got);
    EXPECT_EQ(31u, strnlen(got.side, 32));
    // The neighbouring field is still 1, so the long text did not run over into it.
    EXPECT_EQ(1, got.qty);
    // Increments: integer columns only.
    tdWtCellPos cell = {0, row, COL_QTY};
    // The quantity goes 1 + 5 - 2 = 4; both calls return the row on success.
    EXPECT_EQ(row, WtDo(t, WT_CELL_INCREMENT, 5, &cell));
    EXPECT_EQ(row, WtDo(t, WT_CELL_DECREMENT, 2, &cell));
    WtGetCellValue(t, 0, row, COL_QTY, &v, 4);
    EXPECT_EQ(4, v);
    EXPECT_EQ(-1, WtIncrementCell(t, 0, row, COL_PRICE, 1));
    // A hidden column stores the value but marks nothing.
    WtPaintTable(t, 1);
    EXPECT_EQ(row, WtSetCellValue(t, 0, row, COL_HIDDEN, "hid", 4));
    EXPECT_EQ(0, t->repaintPending);
    WtGetCellValue(t, 0, row, COL_HIDDEN, out, sizeof out);
    EXPECT_STREQ("hid", out);
    // The same kind of write to a visible column is the counterpart: here the repaint must be
    // asked for.
    EXPECT_EQ(row, WtSetCellValue(t, 0, row, COL_RANK, &v, 4));
    EXPECT_EQ(1, t->repaintPending);
}

TEST_F(TableTest, WriteOfAnIdenticalRowMarksNothing) {
    tdWinTableRec* t = Create("Test All Types");
    AllTypesRow r = Row(3, "x");
    int row = AddData(t, &r);
    // Takes back what the table really stores, including any defaults filled in by the add, so
    // that the write below is identical to it.
    WtDo(t, WT_ROW_READ, row, &r);
    WtPaintTable(t, 1);
    EXPECT_EQ(row, WtDo(t, WT_ROW_WRITE, row, &r));
    EXPECT_EQ(0, t->repaintPending);
    // Bit 0x01 of change marks the row as altered. It has to stay down together with
    // repaintPending, and both go up once the quantity becomes 4.
    EXPECT_EQ(0, WtGetRowState(t, t->panes[0], row)->change & 0x01);
    r.qty = 4;
    WtDo(t, WT_ROW_WRITE, row, &r);
    EXPECT_EQ(1, t->repaintPending);
    EXPECT_EQ(0x01, WtGetRowState(t, t->panes[0], row)->change & 0x01);
}

TEST_F(TableTest, NotificationsReachTheOwnerAndInsertionCanBeVetoed) {
    // The id needs more than 16 bits on purpose: command messages can carry only 0x2345 of it,
    // record notifications carry all of it.
    tdWinTableRec* t = Create("Test All Types", 0x12345);
    AllTypesRow r = Row(1);
    owner.clear();
    int row = AddData(t, &r);
    ASSERT_GE(row, 0);
    ASSERT_FALSE(owner.commands.empty());
    // The question comes before any other message, while the owner can still refuse the row.
    EXPECT_EQ(WTN_INSERTINGROW, owner.commands[0]);
    EXPECT_EQ(0x2345u, LOWORD(owner.wparams[0]));   // the id cut to 16 bits in wParam
    EXPECT_EQ(1, owner.count(WTN_FOCUSCHANGED));    // the first row takes the focus
    // A refused add and a refused insert both return -1 and leave the count at 1.
    owner.vetoInsert = 1;
    EXPECT_EQ(-1, WtDo(t, WT_ROW_ADD, -1, &r));
    EXPECT_EQ(-1, WtDo(t, WT_ROW_INSERT, 0, &r));
    EXPECT_EQ(1, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    owner.vetoInsert = 0;
    owner.vetoDelete = 1;
    EXPECT_EQ(-1, WtDo(t, WT_ROW_DELETE, row, nullptr));
    EXPECT_EQ(1, WtGet(t, WT_ROW_COUNT, 0, nullptr));
    owner.vetoDelete = 0;
    // Forgets the earlier messages, so the counts below cover this one deletion: one notice that
    // can refuse it and one after it is done.
    owner.clear();
    EXPECT_EQ(0, WtDo(t, WT_ROW_DELETE, row, nullptr));
    EXPECT_EQ(1, owner.count(WTN_DELETINGROW));
    EXPECT_EQ(1, owner.count(WTN_ROWDELETED));
    // A deletion leaves 3 as the last action, where a top insert leaves 2.
    EXPECT_EQ(3, WtTakeLastAction(t));
    // Record notifications carry the whole control id and the user pointer.
    tdWtNotifyRec rec = {};
    WtSet(t, WT_TBL_USERPTR, 0, (INT_PTR)&owner, 0);
    owner.clear();
    WtNotify(t, WTN_CELLCHECK, &rec);
    ASSERT_EQ(1u, owner.records.size());
    EXPECT_EQ(0x12345u, owner.records[0].idFrom);
    EXPECT_EQ(&owner, owner.records[0].userPtr);
    EXPECT_EQ(t, owner.records[0].table);
    EXPECT_EQ(0, WtNotify(t, WTN_PAINT, &rec));   // callback-only codes go nowhere without one
    EXPECT_EQ(1u, owner.records.size());
    // With no menu command waiting the answer is -1, so 0 is not mistaken for "none".
    EXPECT_EQ(-1, WtTakeMenuCommand(t));
}

namespace {
std::vector<std::pair<UINT, int>> g_callbackSeen;
// Stands in for the owner window. Both kinds of message carry the notification code in the high
// word of wParam, and returning 1 for WTN_INSERTINGROW refuses the row.
int CALLBACK RecordingCallback(HWND, UINT msg, WPARAM wp, LPARAM) {
    g_callbackSeen.push_back({msg, (int)HIWORD(wp)});
    return HIWORD(wp) == WTN_INSERTINGROW ? 1 : 0;
}
}

TEST_F(TableTest, CallbackReplacesTheWindowMessages) {
    tdWinTableRec* t = Create("Test All Types");
    t->callback = RecordingCallback;
    g_callbackSeen.clear();
    owner.clear();
    AllTypesRow r = Row(1);
    EXPECT_EQ(-1, WtDo(t, WT_ROW_ADD, -1, &r));
    tdWtNotifyRec rec = {};
    WtNotify(t, WTN_PAINT, &rec);
    // With a callback set the owner window hears nothing at all, neither commands nor records.
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_TRUE(owner.notifies.empty());
    // Two messages only: the refused insert ends after its question, with no focus change, and
    // WTN_PAINT now arrives, which without a callback is not sent.
    ASSERT_EQ(2u, g_callbackSeen.size());
    EXPECT_EQ((UINT)WM_COMMAND, g_callbackSeen[0].first);
    EXPECT_EQ((UINT)WM_NOTIFY, g_callbackSeen[1].first);
    EXPECT_EQ(WTN_PAINT, g_callbackSeen[1].second);
}

TEST_F(TableTest, DeletingTheLastDisplayedRowMovesTheFocusUp) {
    tdWinTableRec* t = Create("Test All Types");
    for (int i = 0; i < 4; ++i) { AllTypesRow r = Row(i); AddData(t, &r); }
    tdWtCellPos focus = {0, 3, 2};
    // The result is a set of bits: 2 for a changed row, 4 for a changed column. The mask leaves
    // out other bits, and moving to row 3, column 2 must set both.
    EXPECT_EQ(2 | 4, WtSet(t, WT_CELL_FOCUS, 0, (INT_PTR)&focus, 0) & 6);
    EXPECT_EQ(0, WtSet(t, WT_CELL_FOCUS, 0, (INT_PTR)&focus, 0));   // already there
    focus.row = 2;
    // The column stays at 2, so the row bit stands alone.
    EXPECT_EQ(2, WtSet(t, WT_CELL_FOCUS, 0, (INT_PTR)&focus, 0));
    focus.row = 3;
    WtSet(t, WT_CELL_FOCUS, 0, (INT_PTR)&focus, 0);
    // The code -2 stands for the last displayed row, which holds the focus at this point. The
    // focus must not be left on place 3, which is gone.
    EXPECT_EQ(0, WtDo(t, WT_ROW_DELETEAT, -2, nullptr));
    tdWtCellPos got;
    EXPECT_EQ(2, WtGet(t, WT_CELL_FOCUS, 0, &got));
    EXPECT_EQ(3, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    // Out-of-table focus cells are brought in.
    focus = {5, 99, 99};
    WtSet(t, WT_CELL_FOCUS, 0, (INT_PTR)&focus, 0);
    WtGet(t, WT_CELL_FOCUS, 0, &got);
    EXPECT_EQ(0, got.pane);
    EXPECT_EQ(2, got.row);
    EXPECT_EQ(COL_COUNT - 1, got.col);
}

TEST_F(TableTest, ClearRowsEmptiesTheLinkedTables) {
    tdWinTableRec* a = Create("Test All Types", 1);
    tdWinTableRec* b = Create("Test All Types", 2);
    tdWinTableRec* c = Create("Test All Types", 3);
    HWND ring[3] = {a->hwnd, b->hwnd, c->hwnd};
    // The tables are joined by their window handles. Clearing through the first one must reach the
    // other two.
    WtLinkTables(a, 3, ring);
    for (tdWinTableRec* x : {a, b, c}) { AllTypesRow r = Row(1); AddData(x, &r); AddData(x, &r); }
    EXPECT_EQ(0, WtClearRows(a, 1));
    for (tdWinTableRec* x : {a, b, c}) {
        EXPECT_EQ(0, WtGet(x, WT_ROW_COUNT, 0, nullptr));
        // The stored rows and the displayed rows are counted apart, and both have to drop to 0.
        EXPECT_EQ(0, WtGet(x, WT_ROW_DISPLAYED, 0, nullptr));
    }
}

TEST_F(TableTest, BlankRowsAreMarkedNotGuessedFromTheirFirstByte) {
    tdWinTableRec* t = Create("Test All Types");
    ASSERT_EQ(1, WtAddPane(t, 0));
    // Data whose first byte is zero: 256, an empty text, a float 1.0 as first field.
    AllTypesRow r = Row(256);
    AddData(t, &r, 0);
    AddData(t, &r, 0);
    AllTypesRow s = Row(512, "");
    AddData(t, &s, 1);
    WtLayout(t);   // evens the panes out with a blank filler row in pane 1
    // One row of data and one blank filler, to match the two rows of pane 0.
    EXPECT_EQ(2, t->panes[1]->rowCount);
    // Deleting pane 0's second row: pane 1's last row is the table's filler, so both shrink.
    int last = t->panes[0]->natural[1];
    EXPECT_EQ(0, WtDeleteRow(t, 0, last));
    EXPECT_EQ(1, t->panes[0]->rowCount);
    EXPECT_EQ(1, t->panes[1]->rowCount);
    // Deleting pane 0's only row: pane 1's row holds data (512), so no pane loses it.
    EXPECT_EQ(0, WtDeleteRow(t, 0, t->panes[0]->natural[0]));
    // 512 is stored as 00 02 00 00. A check of the first byte alone would take the row for a blank
    // one and drop it with pane 0's row.
    EXPECT_EQ(1, t->panes[1]->rowCount);
    AllTypesRow got;
    EXPECT_GE(WtReadRowAt(t, 1, 0, &got), 0);
    EXPECT_EQ(512, got.qty);
    // Empty panes are those holding only blank rows: pane 0 goes, pane 1 (256-style data) stays.
    EXPECT_EQ(0, WtDo(t, WT_PANE_DELETE, -4, nullptr));
    EXPECT_EQ(1, WtGet(t, WT_PANE_COUNT, 0, nullptr));
    EXPECT_GE(WtReadRowAt(t, 0, 0, &got), 0);
    EXPECT_EQ(512, got.qty);
}

TEST_F(TableTest, SortIntoPanesKeepsRowsThatStartWithZero) {
    tdWinTableRec* t = Create("Test All Types");
    WtAddPane(t, 0);
    WtAddPane(t, 0);
    // 512, 256 and 768 have a zero low byte, the other three do not, so rows wrongly taken for
    // blank would be missing from the result.
    const int values[] = {512, 3, 256, 1, 768, 2};
    // Deals the rows out in turn: 512 and 1 to pane 0, 3 and 768 to pane 1, 256 and 2 to pane 2.
    // No pane holds its final rows yet.
    for (int i = 0; i < 6; ++i) { AllTypesRow r = Row(values[i]); AddData(t, &r, i % 3); }
    // The current pane is the last one, yet the sorted rows must still begin in pane 0.
    WtSet(t, WT_PANE_CURRENT, 2, 0, 0);
    ASSERT_EQ(0, WtSortIntoPanes(t, 1, COL_QTY));
    EXPECT_EQ(3, WtGet(t, WT_PANE_COUNT, 0, nullptr));
    std::vector<int> all;
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < t->panes[p]->rowCount; ++i) {
            AllTypesRow got;
            WtReadRowAt(t, p, i, &got);
            all.push_back(got.qty);
        }
    // Read pane after pane, the values rise without a break: the order runs through pane 0 to its
    // end and then on into pane 1.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 256, 512, 768}), all);
    // A refused add leaves every pane as it was.
    owner.vetoInsert = 1;
    EXPECT_EQ(-1, WtSortIntoPanes(t, 1, COL_QTY));
    owner.vetoInsert = 0;
    EXPECT_EQ(3, WtGet(t, WT_PANE_COUNT, 0, nullptr));
    // Pane 0 still has its two rows, so the failed sort did not empty the panes first and leave
    // them so.
    EXPECT_EQ(2, t->panes[0]->rowCount);
}

TEST_F(TableTest, PaneCodes) {
    tdWinTableRec* t = Create("Test All Types");
    EXPECT_EQ(-1, WtSet(t, WT_PANE_CURRENT, 7, 0, 0));
    EXPECT_EQ(0, WtSetPaneCount(t, 2));
    EXPECT_EQ(2, WtGet(t, WT_PANE_COUNT, 0, nullptr));
    // Pane 7 is refused with two panes just as with one; the index must name a pane that exists.
    EXPECT_EQ(-1, WtSet(t, WT_PANE_CURRENT, 7, 0, 0));
    EXPECT_EQ(0, WtSet(t, WT_PANE_CURRENT, 1, 0, 0));
    EXPECT_EQ(1, WtGet(t, WT_PANE_CURRENT, 0, nullptr));
    EXPECT_EQ(COL_COUNT, WtGet(t, WT_COL_COUNT, 0, nullptr));   // each pane holds pane 0's columns
    // 63 is the most that the count and WtAddPane allow. WtInsertPane can still fill the last of
    // the 64 places, and only the insert after that fails.
    EXPECT_EQ(-1, WtSetPaneCount(t, 64));
    EXPECT_EQ(0, WtSetPaneCount(t, 63));
    EXPECT_EQ(WT_ERR_PANELIMIT, WtAddPane(t, 0));
    t->active = {0, 0, 0};
    EXPECT_EQ(0, WtInsertPane(t));   // the pane table holds 64
    EXPECT_EQ(64, WtGet(t, WT_PANE_COUNT, 0, nullptr));
    EXPECT_EQ(-1, WtInsertPane(t));
    // Going from 64 panes to one in a single call must also work.
    EXPECT_EQ(0, WtSetPaneCount(t, 1));
    EXPECT_EQ(1, WtGet(t, WT_PANE_COUNT, 0, nullptr));
}

TEST_F(TableTest, SelectedRowWalksNest) {
    tdWinTableRec* t = Create("Test All Types");
    for (int i = 0; i < 12; ++i) { AllTypesRow r = Row(i); AddData(t, &r); }
    // Several rows can be selected only while this option is on, so it comes before the marks.
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_MULTISEL, 0);
    for (int r : {2, 5, 9}) EXPECT_EQ(0, WtMarkRowSelected(t, 0, r, 1));
    // Each walk keeps its place in the caller's own cell and not in the table. That is what lets
    // the inner walk run to its end without disturbing the outer one.
    tdWtCellPos outer, inner;
    std::vector<int> seen;
    for (int r = WtGetFirstSelected(t, &outer); r >= 0; r = WtGetNextSelected(t, &outer)) {
        seen.push_back(r);
        int n = 0;
        for (int q = WtGetFirstSelected(t, &inner); q >= 0; q = WtGetNextSelected(t, &inner)) ++n;
        // The inner walk sees all three rows each time, wherever the outer one stands.
        EXPECT_EQ(3, n);
    }
    EXPECT_EQ((std::vector<int>{2, 5, 9}), seen);
    seen.clear();
    // Pane -1 starts the backward walk behind the last row; the first call then gives row 9.
    outer.pane = -1;
    for (int r = WtGetPrevSelected(t, &outer); r >= 0; r = WtGetPrevSelected(t, &outer)) seen.push_back(r);
    EXPECT_EQ((std::vector<int>{9, 5, 2}), seen);
    EXPECT_EQ(3, WtIsRowSelected(t, 0, 2) + WtIsRowSelected(t, 0, 5) + WtIsRowSelected(t, 0, 9));
    // Without multiple selection the walk gives the focus row once.
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_MULTISEL, 0);
    tdWtCellPos focus = {0, 4, 0};
    WtSet(t, WT_CELL_FOCUS, 0, (INT_PTR)&focus, 0);
    // Rows 2, 5 and 9 were marked before, but now only the focus row 4 counts.
    EXPECT_EQ(4, WtGetFirstSelected(t, &outer));
    EXPECT_EQ(-1, WtGetNextSelected(t, &outer));
    EXPECT_EQ(1, WtCountSelected(t));
}

TEST_F(TableTest, RowBlockShowsChosenRows) {
    tdWinTableRec* t = Create("Test All Types");
    for (int i = 0; i < 10; ++i) { AllTypesRow r = Row(i); AddData(t, &r); }
    // Refused while the table lacks the row block style.
    EXPECT_EQ(-1, WtSetRowBlock(t, 0, 7, 0));
    // The style is read first and the bit added, so the other style bits stay.
    WtSetStyle(t, WtGet(t, WT_TBL_STYLE, 0, nullptr) | WT_STYLE_ROWBLOCK);
    EXPECT_EQ(1, WtSetRowBlock(t, 0, 7, 0));
    // The last argument 1 adds to the block, 0 begins a new one. Rows appear in the order they
    // were chosen, 7 before 3.
    EXPECT_EQ(1, WtSetRowBlock(t, 0, 3, 1));
    EXPECT_EQ((std::vector<int>{7, 3}), Displayed(t));
    // Gives the row number back for a member, so row 0 would give 0 and only -1 means "not in the
    // block".
    EXPECT_EQ(3, WtIsRowInBlock(t, 0, 3));
    EXPECT_EQ(-1, WtIsRowInBlock(t, 0, 4));
    EXPECT_EQ(1, WtSetRowBlock(t, 0, 1, 0));
    EXPECT_EQ((std::vector<int>{1}), Displayed(t));
}

TEST_F(TableTest, RowHeightHasAFloor) {
    tdWinTableRec* t = Create("Test All Types");
    int textHeight = t->minRowHeight - 3;
    WtSetRowHeight(t, 2);
    // The 2 asked for is raised to one less than the text height. With minRowHeight 19 the text
    // height is 16 and the row becomes 15. The header takes the same height.
    EXPECT_EQ(textHeight - 1, WtGet(t, WT_ROW_HEIGHT, 0, nullptr));
    EXPECT_EQ(textHeight - 1, t->headerHeight);
}

TEST_F(TableTest, CheckColumnHeaderAndTree) {
    tdWinTableRec* t = Create("Test Tree");
    TreeRow r = {1, 0, 1.5f, "top"};
    // Parent -1 makes a top row; the three rows after it name this one as parent.
    int top = WtAddTreeRow(t, -1, &r);
    int kids[3];
    for (int i = 0; i < 3; ++i) { r.id = 10 + i; kids[i] = WtAddTreeRow(t, top, &r); }
    int one = 1;
    WtSetCellValue(t, 0, kids[0], 1, &one, 4);
    // Writing the cell stores the tick only; the parent is brought up to date by this separate
    // call.
    WtPropagateCheck(t, 0, kids[0], 1);
    int v = -1;
    WtGetCellValue(t, 0, top, 1, &v, 4);
    // One child of three is ticked, so the parent shows the mixed state 2. It becomes 1 once the
    // last child is ticked.
    EXPECT_EQ(2, v);
    for (int i = 1; i < 3; ++i) {
        WtSetCellValue(t, 0, kids[i], 1, &one, 4);
        WtPropagateCheck(t, 0, kids[i], 1);
    }
    WtGetCellValue(t, 0, top, 1, &v, 4);
    EXPECT_EQ(1, v);
    // A header toggle from state 2 ticks every row.
    t->panes[0]->cols[1].headerCheck = 2;
    int zero = 0;
    // Unticks one child without passing it on, so the rows disagree when the header is toggled.
    WtSetCellValue(t, 0, kids[1], 1, &zero, 4);
    owner.clear();
    EXPECT_EQ(1, WtToggleHeaderCheck(t, 0, 1));
    for (int row : {top, kids[0], kids[1], kids[2]}) {
        WtGetCellValue(t, 0, row, 1, &v, 4);
        EXPECT_EQ(1, v);
    }
    // One notice for each row, including the three that were ticked already.
    EXPECT_EQ(4, owner.count(WTN_CELLCHECK));
    // The last argument is a number passed as a pointer, not an address: -1 counts all four rows,
    // 2 counts three of them.
    EXPECT_EQ(4, WtGet(t, WT_GRP_CHECKCOUNT, 1, (void*)(INT_PTR)-1));
    EXPECT_EQ(3, WtGet(t, WT_GRP_CHECKCOUNT, 1, (void*)(INT_PTR)2));
}
