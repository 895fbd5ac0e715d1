// The table's clipboard: blocks and rows copied to the real clipboard, text pasted into columns
// (by the call and by Ctrl+V), Ctrl+C and Ctrl+X by style, a clipboard another thread holds.
#include <stdio.h>

#include <algorithm>

#include "InputFixture.h"

namespace {

std::string CellText(tdWinTableRec* t, int pane, int position, int col) {
    char text[1100] = "";
    tdWtCellPos c = {pane, WtGetRowAt(t, pane, position), col};
    WtGetCellText(t, &c, text);
    return text;
}

// Holds the clipboard open from another thread until the object goes.
class ClipboardHolder {
public:
    ClipboardHolder() {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
        WaitForSingleObject(ready_, 5000);
    }
    ~ClipboardHolder() {
        SetEvent(done_);
        WaitForSingleObject(thread_, 5000);
        CloseHandle(thread_);
        CloseHandle(ready_);
        CloseHandle(done_);
    }
    bool held = false;

private:
    static DWORD WINAPI Run(LPVOID p) {
        auto* self = static_cast<ClipboardHolder*>(p);
        self->held = OpenClipboard(nullptr) != 0;
        SetEvent(self->ready_);
        WaitForSingleObject(self->done_, 10000);
        if (self->held) CloseClipboard();
        return 0;
    }
    HANDLE ready_, done_, thread_;
};

}  // namespace

TEST_F(InputTest, BlockCopyByRowsAndByTheBlock) {
    tdWinTableRec* t = MakeInput(5, WT_OPT_LABELS | WT_OPT_MULTISEL | WT_OPT_HIGHLIGHT, WT_STYLE_ROWSELECT);
    WtMarkRowSelected(t, 0, WtGetRowAt(t, 0, 1), 1);
    WtMarkRowSelected(t, 0, WtGetRowAt(t, 0, 3), 1);
    tdWtCellPos s = {0, 1, I_SYMBOL}, e = {0, 3, I_QTY};
    WtSet(t, WT_CELL_SELSTART, 0, reinterpret_cast<INT_PTR>(&s), 0);
    WtSet(t, WT_CELL_SELEND, 0, reinterpret_cast<INT_PTR>(&e), 0);
    ASSERT_EQ(0, WtCopyBlock(t, 0));
    std::string want = "S1\t" + CellText(t, 0, 1, I_PRICE) + "\t1\r\nS3\t" + CellText(t, 0, 3, I_PRICE) + "\t3\r\n";
    EXPECT_EQ(want, ClipboardText());
    EXPECT_EQ("1.50", CellText(t, 0, 1, I_PRICE));
    // All columns: every shown one.
    ASSERT_EQ(0, WtCopyBlock(t, 1));
    std::string whole = ClipboardText();
    EXPECT_EQ(2, (int)std::count(whole.begin(), whole.end(), '\n'));
    EXPECT_EQ(12, (int)std::count(whole.begin(), whole.end(), '\t'));
    // Without row selection: the block's cells over the block's rows.
    WtSetStyle(t, 0);
    ASSERT_EQ(0, WtCopyBlock(t, 0));
    std::string block;
    for (int pos = 1; pos <= 3; ++pos)
        block += CellText(t, 0, pos, I_SYMBOL) + "\t" + CellText(t, 0, pos, I_PRICE) + "\t" + std::to_string(pos) + "\r\n";
    EXPECT_EQ(block, ClipboardText());
    EXPECT_EQ("S2", CellText(t, 0, 2, I_SYMBOL));
    // A row whose buffer holds no zero byte: each cell is still its own formatted text, the
    // symbol cell no longer than its column.
    ShowWindow(t->hwnd, SW_HIDE);   // its cells are not text now: nothing paints them
    memset(t->panes[0]->rows + (size_t)WtGetRowAt(t, 0, 2) * t->panes[0]->rowLength, 'A', t->panes[0]->rowLength);
    ASSERT_EQ(0, WtCopyBlock(t, 0));
    std::string garbled = ClipboardText();
    EXPECT_EQ(3, (int)std::count(garbled.begin(), garbled.end(), '\n'));
    EXPECT_EQ(std::string::npos, garbled.find(std::string(sizeof(InputRow), 'A')));
    // No block: nothing to copy, and the clipboard stays as it was.
    tdWtCellPos none = {-1, -1, -1};
    WtSet(t, WT_CELL_SELSTART, 0, reinterpret_cast<INT_PTR>(&none), 0);
    EXPECT_EQ(0, WtCopyBlock(t, 0));
    EXPECT_EQ(garbled, ClipboardText());
}

// The keys select and Ctrl+C copies what they selected: after a move the focus cell, after
// Shift with a move the block from the focus cell to the new one.
TEST_F(InputTest, CtrlCCopiesTheCellsTheKeysSelected) {
    tdWinTableRec* t = MakeInput(5, WT_OPT_LABELS, 0);
    Focus(t, 0, 2, I_SYMBOL);
    Key(t, VK_RIGHT);
    Key(t, 'C', false, true);
    EXPECT_EQ(CellText(t, 0, 2, I_PRICE) + "\r\n", ClipboardText());
    Key(t, VK_RIGHT, true);
    Key(t, 'C', false, true);
    EXPECT_EQ(CellText(t, 0, 2, I_PRICE) + "\t2\r\n", ClipboardText());
    Key(t, VK_DOWN, true);
    Key(t, 'C', false, true);
    EXPECT_EQ(CellText(t, 0, 2, I_PRICE) + "\t2\r\n" + CellText(t, 0, 3, I_PRICE) + "\t3\r\n", ClipboardText());
    // A plain move again: one cell.
    Key(t, VK_LEFT);
    Key(t, 'C', false, true);
    EXPECT_EQ("S2\r\n", ClipboardText());
    Destroy(t);
}

TEST_F(InputTest, RowCopyLeavesPrivateAndHiddenColumnsOut) {
    tdWinTableRec* t = Create("Test All Types", 77, 500);
    AllTypesRow r = TableTest::Row(5, "Buy");
    strcpy(r.hidden, "hid");
    AddData(t, &r);
    WtPaintTable(t, 1);
    ASSERT_EQ(0, WtCopyToClipboard(t, 0, 0));
    std::string all = ClipboardText();
    EXPECT_NE(std::string::npos, all.find("hid"));
    ASSERT_EQ(0, WtCopyToClipboard(t, 1, 0));
    EXPECT_EQ(std::string::npos, ClipboardText().find("hid"));
    t->copyAsDisplayed = 1;
    ASSERT_EQ(0, WtCopyToClipboard(t, 0, 0));
    EXPECT_EQ(std::string::npos, ClipboardText().find("hid"));
}

TEST_F(InputTest, PasteFillsTheColumnByType) {
    struct Case {
        const char* name;
        int col;
        const char* text;
        int rowsAfter;
    } cases[] = {
        {"numbers with commas, a row appended", COL_QTY, "1,234\r\n5,678", 3},
        {"lower-case letters become capitals", COL_SIDE, "abc\r\nAbc", 3},
        {"a pair", COL_PAIR, "12-0345", 2},
        {"a final CR LF appends no row", COL_QTY, "7\r\n", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tdWinTableRec* t = Create("Test All Types", 77, 500);
        AllTypesRow a = TableTest::Row(1, "x"), b = TableTest::Row(2, "y");
        AddData(t, &a);
        AddData(t, &b);
        WtPaintTable(t, 1);
        Focus(t, 0, 1, k.col);
        owner.clear();
        EXPECT_EQ(0, WtPasteText(t, k.text, -1));
        EXPECT_EQ(1, owner.count(WTN_PASTING));
        EXPECT_EQ(1, owner.count(WTN_PASTED));
        EXPECT_EQ(k.rowsAfter, t->panes[0]->rowCount);
        AllTypesRow got = {};
        WtReadRow(t, 0, WtGetRowAt(t, 0, 1), &got);
        AllTypesRow next = {};
        if (k.rowsAfter > 2) WtReadRow(t, 0, t->panes[0]->natural[2], &next);
        if (k.col == COL_QTY && k.rowsAfter == 3) {
            EXPECT_EQ(1234, got.qty);
            EXPECT_EQ(5678, next.qty);
        } else if (k.col == COL_QTY) {
            EXPECT_EQ(7, got.qty);
        } else if (k.col == COL_SIDE) {
            EXPECT_STREQ("ABC", got.side);
            EXPECT_STREQ("Abc", next.side);
        } else {
            EXPECT_EQ((uint64_t)12 << 32 | 345, got.pair);
            EXPECT_EQ("0012-0345", CellText(t, 0, 1, COL_PAIR));
        }
        Destroy(t);
    }
}

TEST_F(InputTest, PastedTabsGoToTheNextPanes) {
    struct Case {
        const char* text;
        int panes;
        const char* inPane[3];
    } cases[] = {
        {"x\ty", 2, {"X", "Y", nullptr}},
        {"a\t\tb", 3, {"A", "Margin", "B"}},   // pane 1 keeps its new row's default
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        tdWinTableRec* t = Create("Test All Types", 77, 500);
        AllTypesRow a = TableTest::Row(1, "m");
        AddData(t, &a);
        WtPaintTable(t, 1);
        Focus(t, 0, 0, COL_SIDE);
        EXPECT_EQ(0, WtPasteText(t, k.text, -1));
        ASSERT_EQ(k.panes, WtGet(t, WT_PANE_COUNT, 0, nullptr));
        for (int p = 0; p < k.panes; ++p) {
            AllTypesRow got = {};
            WtReadRow(t, p, WtGetRowAt(t, p, 0), &got);
            EXPECT_STREQ(k.inPane[p], got.side);
        }
        Destroy(t);
    }
}

TEST_F(InputTest, APasteStopsWhereRowsOrPanesCannotBeAdded) {
    tdWinTableRec* t = Create("Test All Types", 77, 500);
    AllTypesRow a = TableTest::Row(1), b = TableTest::Row(2);
    AddData(t, &a);
    AddData(t, &b);
    WtPaintTable(t, 1);
    Focus(t, 0, 1, COL_QTY);
    // The first append passes, the second is vetoed: the stored cells stay, the paste ends.
    owner.insertsBeforeVeto = 1;
    owner.clear();
    EXPECT_EQ(-1, WtPasteText(t, "10\r\n20\r\n30\r\n40", -1));
    owner.vetoInsert = 0;
    owner.insertsBeforeVeto = -1;
    EXPECT_EQ(1, owner.count(WTN_PASTED));
    EXPECT_EQ(3, t->panes[0]->rowCount);
    std::vector<int> q;
    for (int i = 0; i < 3; ++i) {
        AllTypesRow got = {};
        WtReadRow(t, 0, t->panes[0]->natural[i], &got);
        q.push_back(got.qty);
    }
    EXPECT_EQ((std::vector<int>{1, 10, 20}), q);
    // At 63 panes a TAB has nowhere to go: the rest of its line is dropped.
    ASSERT_EQ(0, WtSetPaneCount(t, 63));
    WtPaintTable(t, 1);
    Focus(t, 62, 0, COL_QTY);
    EXPECT_EQ(0, WtPasteText(t, "5\t6\t7\r\n8", -1));
    EXPECT_EQ(63, WtGet(t, WT_PANE_COUNT, 0, nullptr));
    AllTypesRow r0 = {}, r1 = {};
    WtReadRow(t, 62, WtGetRowAt(t, 62, 0), &r0);
    WtReadRow(t, 62, WtGetRowAt(t, 62, 1), &r1);
    EXPECT_EQ(5, r0.qty);
    EXPECT_EQ(8, r1.qty);
    // A column that is not editable takes nothing.
    Focus(t, 0, 0, COL_TIME);
    EXPECT_EQ(-1, WtPasteText(t, "9", -1));
}

TEST_F(InputTest, CtrlKeysCopyCutAndPasteByStyle) {
    for (uint32_t style : {0u, (uint32_t)WT_STYLE_DELETEKEY}) {
        SCOPED_TRACE(style ? "with Delete" : "without Delete");
        tdWinTableRec* t = MakeInput(5, WT_OPT_LABELS, style);
        Focus(t, 0, 2, I_QTY);
        ASSERT_TRUE(SetClipboardText("old"));
        Key(t, 'C', false, true);
        EXPECT_EQ("2\r\n", ClipboardText());   // the focus cell's text
        ASSERT_TRUE(SetClipboardText("old"));
        Key(t, 'X', false, true);
        EXPECT_EQ("2\r\n", ClipboardText());
        EXPECT_EQ(style ? 3 : 2, Read(t, 2).qty);   // cut: the row went
        ASSERT_TRUE(SetClipboardText("42"));
        Focus(t, 0, 1, I_QTY);
        Key(t, 'V', false, true);
        EXPECT_EQ(42, Read(t, 1).qty);
        // The letters without Ctrl open the editor instead.
        Key(t, 'C');
        EXPECT_EQ(1, WtEditCommand(t, 0));
        WtEditCommand(t, 3);
        Destroy(t);
    }
}

TEST_F(InputTest, ACutWhileAnotherProgramHoldsTheClipboardDeletesNothing) {
    tdWinTableRec* t = MakeInput(5, WT_OPT_LABELS, WT_STYLE_DELETEKEY);
    Focus(t, 0, 2, I_QTY);
    ASSERT_TRUE(SetClipboardText("kept"));
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.held);
        EXPECT_EQ(-1, WtCopyBlock(t, 0));
        Key(t, 'X', false, true);
        EXPECT_EQ(2, Read(t, 2).qty);
        EXPECT_EQ(5, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    }
    EXPECT_EQ("kept", ClipboardText());
    Key(t, 'X', false, true);
    EXPECT_EQ("2\r\n", ClipboardText());   // the focus cell
    EXPECT_EQ(3, Read(t, 2).qty);
}

TEST_F(InputTest, APasteIntoAFilteredTableAppendsShownRows) {
    tdWinTableRec* t = MakeInput(6, WT_OPT_LABELS | WT_OPT_QUICKFILTER);
    WtSetColumnFilter(t, 0, I_QTY, ">=3", 0);
    WtPaintTable(t, 1);
    ASSERT_EQ(3, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    Focus(t, 0, 2, I_QTY);
    EXPECT_EQ(0, WtPasteText(t, "7\r\n8\r\n9", -1));
    EXPECT_EQ(5, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    EXPECT_EQ(7, Read(t, 2).qty);
    EXPECT_EQ(8, Read(t, 3).qty);
    EXPECT_EQ(9, Read(t, 4).qty);
}
