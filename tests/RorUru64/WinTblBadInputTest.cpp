// Bad input: each call answers its code and leaves the table as it was.
#include "TableFixture.h"

#include <functional>

// What a call may have changed: rows, their bytes, the focus and the column set.
struct Snapshot {
    // A filter hides rows without removing them, so the total and the displayed count are kept
    // apart: a call could disturb either one alone.
    int rows, displayed, panes, columns;
    tdWtCellPos focus;
    // A copy of the buffer rather than a pointer into it, so it still holds the old contents if
    // the call overwrites or reallocates the rows.
    std::vector<uint8_t> bytes;
    // The byte vectors compare by length first, so a buffer that grew counts as a change even when
    // the rows in it are the same.
    bool operator==(const Snapshot& o) const {
        return rows == o.rows && displayed == o.displayed && panes == o.panes && columns == o.columns &&
               focus.pane == o.focus.pane && focus.row == o.focus.row && focus.col == o.focus.col && bytes == o.bytes;
    }
};

// Reads the record's fields directly rather than through WtGet and WtReadRow, which are themselves
// among the calls being tested.
static Snapshot Take(tdWinTableRec* t) {
    Snapshot s;
    s.rows = t->panes[0]->rowCount;
    s.displayed = t->displayed;
    s.panes = t->paneCount;
    s.columns = t->panes[0]->colCount;
    s.focus = t->focus;
    // The range runs to capacity, not to rowCount, so a stray write into an unused slot behind the
    // last row is noticed too. The cast makes the product a size_t before it is added to the
    // pointer.
    s.bytes.assign(t->panes[0]->rows, t->panes[0]->rows + (size_t)t->panes[0]->capacity * t->panes[0]->rowLength);
    return s;
}

struct BadCase {
    // Streamed into each failure message, because the generated test name carries just the index
    // of the case.
    const char* what;
    int expected;
    std::function<int(tdWinTableRec*)> call;
};

// Joins the window fixture with the case parameter. SetUp and TearDown run around each case, so
// every case gets its own owner window and a fresh table, and one case cannot spoil the next.
class BadInput : public TableTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, ReturnsItsCodeAndChangesNothing) {
    tdWinTableRec* t = Create("Test All Types");
    // Three rows make positions 0 to 2 valid, so the cases that pass position 3 hit the first one
    // past the end.
    for (int i = 0; i < 3; ++i) {
        AllTypesRow r = Row(i + 1, "x");
        AddData(t, &r);
    }
    // Must come after the rows are added and before the call. The checks below are EXPECT, so a
    // wrong return code still lets the comparison run.
    Snapshot before = Take(t);
    EXPECT_EQ(GetParam().expected, GetParam().call(t)) << GetParam().what;
    EXPECT_TRUE(before == Take(t)) << GetParam().what;
}

// At file scope because the lambdas below capture nothing. It is the source for adds and writes
// and the target for reads, so those cases fail on their pane, row or position and not on a
// missing buffer.
static AllTypesRow g_row = {};
// An int, to fit the length 4 passed with it and the INT column 0 it is searched in.
static int g_value = 5;

// The list is built before any table exists, so each lambda receives its table as an argument. A
// case aims to have one thing wrong: the fourth sort key names four existing columns, so the count
// is what is refused, and COL_COUNT is 22 where the valid columns are 0 to 21.
INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::Values(
    BadCase{"unknown Do group", -1, [](tdWinTableRec* t) { return WtDo(t, 0x700, 0, nullptr); }},
    BadCase{"unknown Get code", -1, [](tdWinTableRec* t) { return WtGet(t, 0x60A, 0, nullptr); }},
    BadCase{"unknown Set group", -1, [](tdWinTableRec* t) { return WtSet(t, 0xD01, 0, 0, 0); }},
    BadCase{"unknown row code", -1, [](tdWinTableRec* t) { return WtDo(t, 0xA20, 0, nullptr); }},
    BadCase{"bad current pane", -1, [](tdWinTableRec* t) { return WtSet(t, WT_PANE_CURRENT, 3, 0, 0); }},
    BadCase{"add to a bad pane", -1, [](tdWinTableRec* t) { return WtAddRow(t, 4, &g_row, WT_POS_END); }},
    BadCase{"bad add position", -1, [](tdWinTableRec* t) { return WtAddRow(t, 0, &g_row, -7); }},
    BadCase{"read a bad row", WT_ERR_ROW, [](tdWinTableRec* t) { return WtDo(t, WT_ROW_READ, 99, &g_row); }},
    BadCase{"read a bad pane", WT_ERR_PANE, [](tdWinTableRec* t) { return WtReadRow(t, 9, 0, &g_row); }},
    BadCase{"read into null", -1, [](tdWinTableRec* t) { return WtDo(t, WT_ROW_READ, 0, nullptr); }},
    BadCase{"read past the rows", -1, [](tdWinTableRec* t) { return WtReadRowAt(t, 0, 3, &g_row); }},
    BadCase{"display row past the end", -1, [](tdWinTableRec* t) { return WtReadDisplayRow(t, 0, 3, &g_row); }},
    BadCase{"write a bad row", WT_ERR_ROW, [](tdWinTableRec* t) { return WtDo(t, WT_ROW_WRITE, -1, &g_row); }},
    BadCase{"write null", -1, [](tdWinTableRec* t) { return WtDo(t, WT_ROW_WRITE, 0, nullptr); }},
    BadCase{"delete a bad row", -1, [](tdWinTableRec* t) { return WtDo(t, WT_ROW_DELETE, 50, nullptr); }},
    BadCase{"delete past the rows", -1, [](tdWinTableRec* t) { return WtDo(t, WT_ROW_DELETEAT, 3, nullptr); }},
    BadCase{"cell in a bad pane", -1, [](tdWinTableRec* t) { return WtSetCellValue(t, 2, 0, 0, &g_value, 4); }},
    BadCase{"cell in a bad row", -1, [](tdWinTableRec* t) { return WtSetCellValue(t, 0, 16, 0, &g_value, 4); }},
    BadCase{"cell in a bad column", -1, [](tdWinTableRec* t) { return WtSetCellValue(t, 0, 0, COL_COUNT, &g_value, 4); }},
    BadCase{"null cell value", -1, [](tdWinTableRec* t) { return WtSetCellValue(t, 0, 0, 0, nullptr, 4); }},
    BadCase{"increment a price", -1, [](tdWinTableRec* t) { return WtIncrementCell(t, 0, 0, COL_PRICE, 1); }},
    BadCase{"increment a text", -1, [](tdWinTableRec* t) { tdWtCellPos c = {0, 0, COL_SIDE}; return WtDo(t, WT_CELL_INCREMENT, 1, &c); }},
    BadCase{"increment without a cell", -1, [](tdWinTableRec* t) { return WtDo(t, WT_CELL_INCREMENT, 1, nullptr); }},
    BadCase{"focus without a cell", -1, [](tdWinTableRec* t) { return WtSet(t, WT_CELL_FOCUS, 0, 0, 0); }},
    BadCase{"fourth sort key", -1, [](tdWinTableRec* t) { int k[4] = {0, 1, 2, 3}; return WtSetSortKeys(t, 0, 4, k); }},
    BadCase{"sort key beyond the columns", -1, [](tdWinTableRec* t) { int k[1] = {COL_COUNT}; return WtSetSortKeys(t, 0, 1, k); }},
    BadCase{"column code on a bad column", WT_ERR_COLUMN, [](tdWinTableRec* t) { return WtGet(t, WT_COL_TYPE, -1, nullptr); }},
    BadCase{"zero width", -1, [](tdWinTableRec* t) { return WtSet(t, WT_COL_WIDTH, 0, 0, 0); }},
    BadCase{"alignment 3", -1, [](tdWinTableRec* t) { return WtSet(t, WT_COL_ALIGN, 0, 3, 0); }},
    BadCase{"row colour 64", -1, [](tdWinTableRec* t) { return WtSet(t, WT_ROW_COLOR, 0, 64, 0); }},
    BadCase{"grow step 0", -1, [](tdWinTableRec* t) { return WtSet(t, WT_ROW_GROWSTEP, 0, 0, 0); }},
    BadCase{"negative options", -1, [](tdWinTableRec* t) { return WtSet(t, WT_TBL_OPTIONS, 0, -5, 0); }},
    BadCase{"version into null", -1, [](tdWinTableRec* t) { return WtGet(t, WT_TBL_VERSION, 0, nullptr); }},
    BadCase{"find with a null key", -1, [](tdWinTableRec* t) { return WtFindRow(t, 0, 0, nullptr); }},
    BadCase{"find after a bad row", -1, [](tdWinTableRec* t) { return WtFindRowFrom(t, 0, -2, 0, &g_value); }},
    BadCase{"find in a bad column", -1, [](tdWinTableRec* t) { return WtFindRow(t, 0, -1, &g_value); }},
    BadCase{"colour pair form 1 with value2", -1, [](tdWinTableRec* t) { return WtSet(t, WT_COLOR_GRID, 1, 0x10, 5); }},
    BadCase{"colour pair from null", -1, [](tdWinTableRec* t) { return WtSet(t, WT_COLOR_GRID, 0, 0, 0); }},
    BadCase{"row block without the style", -1, [](tdWinTableRec* t) { return WtSetRowBlock(t, 0, 0, 0); }},
    BadCase{"tree call on a plain table", -1, [](tdWinTableRec* t) { return WtAddTreeRow(t, -1, &g_row); }},
    BadCase{"cell text into null", WT_ERR_NOPARAM, [](tdWinTableRec* t) { tdWtCellPos c = {0, 0, 0}; return WtGetCellText(t, &c, nullptr); }},
    BadCase{"pane count 64", -1, [](tdWinTableRec* t) { return WtSetPaneCount(t, 64); }},
    BadCase{"link five tables", -1, [](tdWinTableRec* t) { HWND w[5] = {}; return WtLinkTables(t, 5, w); }},
    BadCase{"row colours of a wrong count", -1, [](tdWinTableRec* t) { uint8_t b[4] = {}; return WtSetRowCellColors(t, 0, 0, b, 4); }},
    BadCase{"a wrong data length", -1, [](tdWinTableRec* t) {
        // The first column is valid and the second is not: the whole set has to be refused, and
        // the snapshot's column count shows that the good one was not taken over.
        tdWtColumnRec c[2] = {};
        c[0].type = WT_TYPE_INT; c[0].dataLength = 4;
        c[1].type = WT_TYPE_CHARS; c[1].dataLength = 2048;
        return WtSetColumns(t, 0, 2, c, 0);
    }},
    BadCase{"an unknown column type", -1, [](tdWinTableRec* t) {
        tdWtColumnRec c = {};
        // Length 4 is one that an INT column accepts, so the type is what gets refused.
        c.type = 0x89; c.dataLength = 4;
        return WtSetColumns(t, 0, 1, &c, 0);
    }}));

// Filters are set on 70 columns, but the table compiles 64 of them. The surplus ones keep their
// text and do not take part in hiding rows.
TEST_F(TableTest, MoreThanSixtyFourFilteredColumnsStopAtSixtyFour) {
    tdWinTableRec* t = Create("Test All Types");
    std::vector<tdWtColumnRec> cols(70);
    for (int i = 0; i < 70; ++i) {
        cols[i].type = WT_TYPE_INT;
        cols[i].dataLength = 4;
        cols[i].width = 10;
        cols[i].fieldId = 5000 + i;
    }
    // ASSERT, because the code below indexes column 69 and adds a row laid out for 70 columns.
    ASSERT_EQ(0, WtSetColumns(t, 0, 70, cols.data(), 0));
    // 70 values of 4 bytes, 280 in all, match the 70 INT columns. AddData takes an untyped
    // pointer, so nothing else checks this size.
    std::vector<int32_t> row(70, 1);
    row[69] = 2;   // fails the 70th column's filter, which is never compiled
    AddData(t, row.data());
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    for (int i = 0; i < 70; ++i) WtSetColumnFilter(t, 0, i, "1", 0);
    EXPECT_EQ(64, t->panes[0]->filterCount);
    // The row passes filters 0 to 63 with its ones. Had the filter "1" of column 69 been applied
    // to the value 2, this count would be 0.
    EXPECT_EQ(1, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    EXPECT_NE(nullptr, t->panes[0]->cols[69].filterText);   // kept, not lost
}

// Global because the trace callback is a plain function without a context argument. Each line is
// copied into a string, so the callback does not depend on the caller's buffer afterwards.
static std::vector<std::string> g_trace;
static void CaptureTrace(const char* line) { g_trace.push_back(line); }

// Looks for a part of a line, so whatever else the line holds around the message does not matter.
static bool Traced(const char* text) {
    for (const auto& line : g_trace) if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(TableTest, RejectionsAreReportedThroughTheTraceSwitchOnly) {
    tdWinTableRec* t = Create("Test All Types");
    AllTypesRow r = Row(1);
    AddData(t, &r);
    g_trace.clear();
    // Switched on after the table is built, so creation and the first add leave nothing in the
    // trace.
    WtSetTrace(1, CaptureTrace);
    tdWtColumnRec c = {};
    c.type = WT_TYPE_CHARS;
    c.dataLength = 6;
    // Three different rejections, each expected to leave its own message: a CHARS column of length
    // 6, an increment of a FLOAT cell, and position 5 in a table of one row.
    EXPECT_EQ(-1, WtSetColumns(t, 0, 1, &c, 0));
    EXPECT_EQ(-1, WtIncrementCell(t, 0, 0, COL_RATIO, 1));
    EXPECT_EQ(-1, WtReadRowAt(t, 0, 5, &r));
    // WtSetTrace takes no table, so the switch outlives this one. Left on, it would keep calling
    // CaptureTrace in later tests.
    WtSetTrace(0, nullptr);
    EXPECT_TRUE(Traced("Invalid Column Data Length!"));
    EXPECT_TRUE(Traced("Invalid Cell Increment Data Type!"));
    EXPECT_TRUE(Traced("Invalid Logical Row!"));
    // Emptied first, because the same increment was already traced above and its old line would
    // fail the check.
    g_trace.clear();
    EXPECT_EQ(-1, WtIncrementCell(t, 0, 0, COL_RATIO, 1));
    EXPECT_TRUE(g_trace.empty());   // switched off: nothing is written anywhere
}
