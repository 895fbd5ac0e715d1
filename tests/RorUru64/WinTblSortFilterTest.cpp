// Sorting, trees, summaries and filters through the public calls.
#include "TableFixture.h"

#include <climits>

namespace {
void SetKey(tdWinTableRec* t, int col, uint32_t dir) {
    WtSet(t, WT_COL_CLEARFLAGS, col, WT_CF_ASC | WT_CF_DESC, 0);
    WtSet(t, WT_COL_SETFLAGS, col, dir, 0);
}
}

TEST_F(TableTest, SortsOnThreeKeysWithTiesBrokenBySlot) {
    tdWinTableRec* t = Create("Test All Types");
    struct { int qty; const char* side; double amount; } rows[] = {
        {2, "b", 1.0}, {1, "a", 5.0}, {2, "a", 3.0}, {2, "a", 1.0}, {1, "a", 5.0}, {2, "B", 9.0},
    };
    for (auto& r : rows) { AllTypesRow x = Row(r.qty, r.side, r.amount); AddData(t, &x); }
    int keys[3] = {COL_QTY, COL_SIDE, COL_AMOUNT};
    ASSERT_EQ(0, WtSetSortKeys(t, 0, 3, keys));
    SetKey(t, COL_QTY, WT_CF_ASC);
    SetKey(t, COL_SIDE, WT_CF_ASC);
    SetKey(t, COL_AMOUNT, WT_CF_DESC);
    WtSortPane(t, 0);
    // 1 a 5 (slots 1, 4: equal in every key; the last key is descending, so the higher slot
    // first), then 2: "B" before "a" before "b" (byte order), amounts descending.
    EXPECT_EQ((std::vector<int>{4, 1, 5, 2, 3, 0}), Displayed(t));
    SetKey(t, COL_AMOUNT, WT_CF_ASC);
    WtSortPane(t, 0);
    EXPECT_EQ((std::vector<int>{1, 4, 5, 3, 2, 0}), Displayed(t));
    int four[4] = {0, 1, 2, 3};
    EXPECT_EQ(-1, WtSetSortKeys(t, 0, 4, four));
    int out[3];
    EXPECT_EQ(3, WtReadSortKeys(t, 0, 3, out));
    EXPECT_EQ(-1, WtReadSortKeys(t, 0, 2, out));
}

TEST_F(TableTest, TitleRowsDivideTheSortIntoRuns) {
    tdWinTableRec* t = Create("Test All Types");
    const int values[] = {5, 3, 9, 100, 2, 8, 1};
    for (int i = 0; i < 7; ++i) {
        AllTypesRow r = Row(values[i]);
        int row = WtDo(t, WT_ROW_ADD, -1, &r);
        if (i != 3) WtSet(t, WT_ROW_STATE, row, 0, 0);   // row 3 stays a title row
    }
    int key = COL_QTY;
    WtSetSortKeys(t, 0, 1, &key);
    SetKey(t, COL_QTY, WT_CF_DESC);
    WtSortPane(t, 0);
    EXPECT_EQ((std::vector<int>{9, 5, 3, 100, 8, 2, 1}), Quantities(t));
    WtSetStyle(t, WtGet(t, WT_TBL_STYLE, 0, nullptr) | WT_STYLE_IGNORELABELS);
    WtSortPane(t, 0);
    EXPECT_EQ((std::vector<int>{100, 9, 8, 5, 3, 2, 1}), Quantities(t));
}

TEST_F(TableTest, SortEdgeCases) {
    tdWinTableRec* t = Create("Test All Types");
    AllTypesRow a = Row(INT_MAX), b = Row(-1);
    a.note = nullptr;
    b.note = "x";
    AddData(t, &b);
    AddData(t, &a);
    int key = COL_QTY;
    WtSetSortKeys(t, 0, 1, &key);
    SetKey(t, COL_QTY, WT_CF_DESC);
    WtSortPane(t, 0);
    EXPECT_EQ((std::vector<int>{INT_MAX, -1}), Quantities(t));
    key = COL_NOTE;   // a null text pointer sorts as an empty text
    WtSetSortKeys(t, 0, 1, &key);
    SetKey(t, COL_NOTE, WT_CF_ASC);
    WtSortPane(t, 0);
    EXPECT_EQ((std::vector<int>{INT_MAX, -1}), Quantities(t));
    // A header sort toggles: ascending first, then descending.
    WtSortByColumn(t, 0, COL_QTY, 0, 0);
    EXPECT_EQ((std::vector<int>{-1, INT_MAX}), Quantities(t));
    WtSortByColumn(t, 0, COL_QTY, 0, 0);
    EXPECT_EQ((std::vector<int>{INT_MAX, -1}), Quantities(t));
    // Check columns are not sorted from the header.
    WtSortByColumn(t, 0, COL_PICK, 0, 0);
    EXPECT_EQ(COL_QTY, t->panes[0]->sortKeys[0]);
    // A running sort of 0 seconds runs once a second.
    EXPECT_EQ(0, WtSetRunningSortKey(t, 1001, 1, 0.0, 1));
    EXPECT_EQ(1000, t->sortInterval);
    EXPECT_TRUE(WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & WT_OPT_RUNSORT);
}

TEST_F(TableTest, LinkedTablesFollowTheSortedOrder) {
    tdWinTableRec* a = Create("Test All Types", 1);
    tdWinTableRec* b = Create("Test All Types", 2);
    HWND ring[2] = {a->hwnd, b->hwnd};
    WtLinkTables(a, 2, ring);
    for (int v : {3, 1, 2}) {
        AllTypesRow r = Row(v);
        AddData(a, &r);
        AddData(b, &r);
    }
    int key = COL_QTY;
    WtSetSortKeys(a, 0, 1, &key);
    SetKey(a, COL_QTY, WT_CF_ASC);
    WtSortAll(a);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Quantities(a));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Quantities(b));
}

TEST_F(TableTest, TreeRowsLinksCountsAndSearch) {
    tdWinTableRec* t = Create("Test Tree");
    TreeRow r = {1, 0, 1.0f, "a"};
    int p = WtAddTreeRow(t, -1, &r);
    EXPECT_EQ(p, WtGet(t, WT_GRP_ROOT, 0, nullptr));
    EXPECT_EQ(1, WtGet(t, WT_GRP_LEVEL, p, nullptr));
    r.id = 2;
    int c1 = WtAddTreeRow(t, p, &r);
    EXPECT_EQ(c1, WtGet(t, WT_GRP_FIRSTCHILD, p, nullptr));
    EXPECT_EQ(2, WtGet(t, WT_GRP_LEVEL, c1, nullptr));
    r.id = 3;
    int g = WtAddTreeRow(t, c1, &r);
    r.id = 4;
    int c2 = WtAddTreeRow(t, p, &r);
    r.id = 5;
    int q = WtAddTreeRow(t, -1, &r);
    EXPECT_EQ(q, WtGet(t, WT_GRP_NEXTSIBLING, p, nullptr));
    EXPECT_EQ(c2, WtGet(t, WT_GRP_NEXTSIBLING, c1, nullptr));
    EXPECT_EQ(p, WtGet(t, WT_GRP_PARENT, c1, nullptr));
    EXPECT_EQ(-1, WtGet(t, WT_GRP_PARENT, p, nullptr));
    int key = 3;
    EXPECT_EQ(g, WtFindTreeRow(t, 0, &key));   // a grandchild before the next top-level row
    WtLayout(t);
    EXPECT_EQ(5, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    WtSet(t, WT_GRP_COLLAPSED, p, 1, 0);
    WtLayout(t);
    EXPECT_EQ(2, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    WtExpandAll(t);
    WtLayout(t);
    EXPECT_EQ(5, WtGet(t, WT_ROW_DISPLAYED, 0, nullptr));
    EXPECT_EQ(-1, WtDeleteTreeRow(t, p, 0));
    WtMoveTreeRow(t, q, c1);   // a subtree moves and is renumbered
    EXPECT_EQ(2, WtGet(t, WT_GRP_LEVEL, c1, nullptr));
    EXPECT_EQ(3, WtGet(t, WT_GRP_LEVEL, g, nullptr));
    EXPECT_EQ(q, WtGet(t, WT_GRP_PARENT, c1, nullptr));
    char label[64];
    WtSetRowLabel(t, p, "0123456789012345678901234567890123456789");
    WtGetRowLabel(t, p, label, 64);
    EXPECT_EQ(31u, strlen(label));
    EXPECT_EQ(0, WtDeleteTreeRow(t, -1, 1));
    EXPECT_EQ(-1, WtGet(t, WT_GRP_ROOT, 0, nullptr));
    EXPECT_EQ(0, WtGet(t, WT_ROW_COUNT, 0, nullptr));
}

TEST_F(TableTest, SummariesSkipSpecialCodes) {
    tdWinTableRec* t = Create("Test All Types");
    const float prices[] = {1.5f, 3.4028235e38f, 2.25f};
    const int qty[] = {10, -2147483647, 5};
    for (int i = 0; i < 3; ++i) {
        AllTypesRow r = Row(qty[i]);
        r.price = prices[i];
        r.amount = 0.35 / 3;
        AddData(t, &r);
    }
    tdWtSummaryRec items[3] = {};
    items[0].fieldId = 1008; items[0].column = COL_PRICE;
    items[1].fieldId = 1001; items[1].column = COL_QTY;
    items[2].fieldId = 1003; items[2].column = COL_AMOUNT;
    ASSERT_EQ(0, WtSetSummaryItems(t, 3, items));
    WtSet(t, WT_COL_SETFLAGS, COL_AMOUNT, WT_CF_FACTOR, 0);
    t->panes[0]->cols[COL_AMOUNT].scale = 100.0;
    EXPECT_EQ(1, WtComputeSummary(t));
    EXPECT_DOUBLE_EQ(3.75, WtGetSummaryValue(t, 0, 0));
    EXPECT_DOUBLE_EQ(15.0, WtGetSummaryValue(t, 0, 1));
    EXPECT_NEAR(35.0, WtGetSummaryValue(t, 0, 2), 1e-9);
    EXPECT_EQ(0, WtComputeSummary(t));
    // Filtered rows do not count.
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    WtSetColumnFilter(t, 0, COL_QTY, ">6", 0);
    WtComputeSummary(t);
    EXPECT_DOUBLE_EQ(1.5, WtGetSummaryValue(t, 0, 0));
}

TEST_F(TableTest, TreeSummaryCoversEveryLeaf) {
    tdWinTableRec* t = Create("Test Tree");
    TreeRow r = {1, 0, 100.0f, "p"};
    int p = WtAddTreeRow(t, -1, &r);
    r.price = 1.0f;
    WtAddTreeRow(t, p, &r);
    r.price = 2.0f;
    WtAddTreeRow(t, p, &r);
    r.price = 4.0f;
    WtAddTreeRow(t, -1, &r);
    WtSet(t, WT_GRP_COLLAPSED, p, 1, 0);
    tdWtSummaryRec item = {};
    item.fieldId = 4003;
    item.column = 2;
    WtSetSummaryItems(t, 1, &item);
    WtLayout(t);
    WtComputeSummary(t);
    EXPECT_DOUBLE_EQ(7.0, WtGetSummaryValue(t, 0, 0));
}

// ---- Filters ----
struct FilterCase {
    int col;
    const char* text;
    std::vector<int> shown;   // quantities of the rows that pass
};

class FilterTest : public TableTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, FilterTextsSelectRows) {
    const FilterCase& fc = GetParam();
    tdWinTableRec* t = Create("Test All Types");
    struct { int qty; const char* side; float price; int date; } rows[] = {
        {5, "abcdef", 1.50f, 20110315}, {10, "xxabc", 2.00f, 20100315}, {12, "zabcz", 2.004f, 20110316},
        {1000, "ABC", 0.0f, 20111231}, {3, "abc", -1.0f, 20110101},
    };
    for (auto& r : rows) {
        AllTypesRow x = Row(r.qty, r.side);
        x.price = r.price;
        x.date = r.date;
        AddData(t, &x);
    }
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    ASSERT_EQ(0, WtSetColumnFilter(t, 0, fc.col, fc.text, 0));
    EXPECT_EQ(fc.shown, Quantities(t)) << fc.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, FilterTest, ::testing::Values(
    FilterCase{COL_QTY, "5;>=10", {5, 10, 12, 1000}},
    FilterCase{COL_QTY, "1,000", {1000}},
    FilterCase{COL_QTY, "Not 5", {10, 12, 1000, 3}},
    FilterCase{COL_QTY, "Not >5", {5}},
    FilterCase{COL_QTY, "<>5;3", {10, 12, 1000, 3}},
    FilterCase{COL_QTY, ";;", {}},
    FilterCase{COL_SIDE, "abc*", {5, 3}},
    FilterCase{COL_SIDE, "*abc", {10, 3}},
    FilterCase{COL_SIDE, "*abc*", {5, 10, 12, 3}},
    FilterCase{COL_SIDE, "<>*abc*", {1000}},
    FilterCase{COL_SIDE, ">*abc*", {}},
    FilterCase{COL_SIDE, "ABC", {1000}},
    FilterCase{COL_PRICE, ">1.99;<0", {10, 12, 3}},
    FilterCase{COL_PRICE, "2", {10, 12}},
    FilterCase{COL_DATE, "3/15/2011", {5}},
    FilterCase{COL_DATE, ">=3/16/2011", {12, 1000}}));

TEST_F(TableTest, FilterTextEndingInStarOnANumberColumnGoes) {
    tdWinTableRec* t = Create("Test All Types");
    for (int v : {1, 12, 123}) { AllTypesRow r = Row(v); AddData(t, &r); }
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    WtSetColumnFilter(t, 0, COL_QTY, "12*", 0);
    EXPECT_EQ(nullptr, t->panes[0]->cols[COL_QTY].filterText);
    EXPECT_EQ((std::vector<int>{1, 12, 123}), Quantities(t));
}

TEST_F(TableTest, FilterFactorStringPointerAndAlwaysShownRows) {
    tdWinTableRec* t = Create("Test All Types");
    AllTypesRow a = Row(1), b = Row(2), c = Row(3);
    a.note = "yes";
    b.note = nullptr;
    c.note = "no";
    a.ratio = 0.04f;
    b.ratio = 0.06f;
    c.ratio = 0.07f;
    AddData(t, &a);
    int rb = AddData(t, &b);
    AddData(t, &c);
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    WtSetColumnFilter(t, 0, COL_NOTE, "*", 0);   // any text: a null pointer never passes
    EXPECT_EQ((std::vector<int>{1, 3}), Quantities(t));
    WtSetColumnFilter(t, 0, COL_NOTE, nullptr, 0);
    WtSet(t, WT_COL_SETFLAGS, COL_RATIO, WT_CF_FACTOR, 0);
    t->panes[0]->cols[COL_RATIO].scale = 100.0;
    WtSetColumnFilter(t, 0, COL_RATIO, ">5", 0);   // compares the stored value with 0.05
    EXPECT_EQ((std::vector<int>{2, 3}), Quantities(t));
    WtSetColumnFilter(t, 0, COL_RATIO, ">6.5", 0);
    EXPECT_EQ((std::vector<int>{3}), Quantities(t));
    WtSet(t, WT_ROW_STATE, rb, WT_RS_ALWAYS, 0);
    t->filterRebuild = 1;
    WtApplyFilter(t, 0);
    EXPECT_EQ((std::vector<int>{2, 3}), Quantities(t));
    EXPECT_EQ(-1, WtFindDisplayRow(t, 0, 0));   // hidden by the filter
    int key = 1;
    EXPECT_EQ(-1, WtFindRow(t, 0, COL_QTY, &key));
    EXPECT_EQ(-1, WtFindRowFrom(t, 0, 0, COL_QTY, &key));
}

TEST_F(TableTest, FindRowWalksTheDisplayOrder) {
    tdWinTableRec* t = Create("Test All Types");
    for (int v : {7, 3, 7, 1}) { AllTypesRow r = Row(v, v == 7 ? "seven" : "other"); AddData(t, &r); }
    int key = COL_QTY;
    WtSetSortKeys(t, 0, 1, &key);
    SetKey(t, COL_QTY, WT_CF_DESC);
    WtSortPane(t, 0);   // display: 7 (slot 2 first? descending ties: higher slot first) ...
    int seven = 7;
    int first = WtFindRow(t, 0, COL_QTY, &seven);
    EXPECT_EQ(Displayed(t)[0], first);
    int second = WtFindRowFrom(t, 0, first, COL_QTY, &seven);
    EXPECT_EQ(Displayed(t)[1], second);
    EXPECT_EQ(-1, WtFindRowFrom(t, 0, second, COL_QTY, &seven));
    EXPECT_EQ(first, WtFindRowByField(t, 0, -1, "seven", 1005));
    float minusZero = -0.0f;
    EXPECT_EQ(-1, WtFindRow(t, 0, COL_PRICE, &minusZero));   // bit patterns: -0.0 is not 0.0
    EXPECT_EQ(-1, WtFindRow(t, 0, COL_BLOB, &seven));        // not searchable
}

TEST_F(TableTest, LinkedTablesShareOneFilter) {
    tdWinTableRec* a = Create("Test All Types", 1);
    tdWinTableRec* b = Create("Test All Types", 2);
    HWND ring[2] = {a->hwnd, b->hwnd};
    WtLinkTables(a, 2, ring);
    for (int v : {1, 2, 3, 4}) {
        AllTypesRow r = Row(v);
        AddData(a, &r);
        AddData(b, &r);
    }
    WtSet(a, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    // Texts set in both: only the first table's filter remains and both show its rows.
    a->panes[0]->cols[COL_QTY].filterText = _strdup(">2");
    b->panes[0]->cols[COL_QTY].filterText = _strdup("1");
    a->filterRebuild = b->filterRebuild = 1;
    WtApplyFilter(b, 0);
    WtApplyFilter(a, 0);
    EXPECT_EQ(nullptr, b->panes[0]->cols[COL_QTY].filterText);
    EXPECT_EQ((std::vector<int>{3, 4}), Quantities(a));
    EXPECT_EQ((std::vector<int>{3, 4}), Quantities(b));
}

TEST_F(TableTest, DateFormatChangeRewritesTheFilter) {
    tdWinTableRec* t = Create("Test All Types");
    for (int d : {20100315, 20110315, 20110401}) {
        AllTypesRow r = Row(d % 1000);
        r.date = d;
        AddData(t, &r);
    }
    WtSetColumnDateFormat(t, 0, COL_DATE, 3);
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    WtSetColumnFilter(t, 0, COL_DATE, "03/15", 0);
    EXPECT_EQ(2u, Quantities(t).size());   // month and day match both years
    EXPECT_EQ(3, WtSetColumnDateFormat(t, 0, COL_DATE, 1));
    EXPECT_STREQ("03/15/2010;03/15/2011;", t->panes[0]->cols[COL_DATE].filterText);
    EXPECT_EQ(1, WtGet(t, WT_COL_DATEFORMAT, COL_DATE, nullptr));
    // A whole-date filter of many values stays inside the rewrite buffer.
    std::string many;
    for (int i = 0; i < 200; ++i) many += "01/02/2011;";
    WtSetColumnFilter(t, 0, COL_DATE, many.c_str(), 0);
    WtSetColumnDateFormat(t, 0, COL_DATE, 9);
    const char* rewritten = t->panes[0]->cols[COL_DATE].filterText;
    ASSERT_NE(nullptr, rewritten);
    EXPECT_LT(strlen(rewritten), 833u);
    EXPECT_EQ(0, strncmp(rewritten, "Jan 2, 2011;", 12));
}
