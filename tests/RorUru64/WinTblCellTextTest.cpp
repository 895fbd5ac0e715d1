// Cell texts by column type, the summary line's value texts and the status line's texts.
#include <math.h>
#include <string>

#include "TableFixture.h"

namespace {

tdWtColumnRec Column(uint32_t type, uint32_t flags = 0, const char* format = "", char decimals = '2') {
    tdWtColumnRec c = {};
    c.type = type;
    c.flags = flags;
    c.dataLength = 16;
    c.scale = 1.0;
    c.decimals = decimals;
    // Copies at most size - 1 characters into a zeroed record, so the format stays terminated.
    strncpy(c.format, format, sizeof c.format - 1);
    return c;
}

// For cells that already lie in memory as the table stores them, such as pairs and character
// arrays. The returned length must agree with the text written.
std::string Bytes(tdWinTableRec* t, const tdWtColumnRec& c, const void* cell, int extra = 0) {
    char out[1100];
    int n = WtFormatCell(t, out, cell, &c, extra);
    EXPECT_EQ((int)strlen(out), n);
    return out;
}

// Copies the value's own bytes into a cell, so the argument's C++ type must be the column's
// storage type: 12.25f for a price, 1.5 for a double. T may take at most 16 bytes.
template <class T> std::string Text(tdWinTableRec* t, const tdWtColumnRec& c, T value, int extra = 0) {
    uint8_t cell[16] = {};
    memcpy(cell, &value, sizeof value);
    char out[1100];
    // Filled with a letter instead of zeros, so a text written without its terminator cannot pass
    // unnoticed.
    memset(out, 'Z', sizeof out);
    int n = WtFormatCell(t, out, cell, &c, extra);
    EXPECT_EQ((int)strlen(out), n);
    return out;
}

// Copies the bits unchanged; a cast would convert the number and lose the special code.
float FloatBits(uint32_t bits) {
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

}  // namespace

// Needs no table, hence the null. Flag 0x8 groups digits by commas, 0x4 shows a zero that is
// otherwise a single space, and the format "(" puts negative numbers in parentheses while 77 stays
// plain.
TEST(WinTblCellText, IntegersWithCommasParenthesesAndZero) {
    EXPECT_EQ("1,234,567", Text(nullptr, Column(WT_TYPE_INT, 0x8), 1234567));
    EXPECT_EQ("-1,234", Text(nullptr, Column(WT_TYPE_INT, 0x8), -1234));
    EXPECT_EQ("123", Text(nullptr, Column(WT_TYPE_INT, 0x8), 123));
    EXPECT_EQ("(1,234)", Text(nullptr, Column(WT_TYPE_INT, 0x8, "("), -1234));
    EXPECT_EQ("77", Text(nullptr, Column(WT_TYPE_INT, 0, "("), 77));
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_INT), 0));
    EXPECT_EQ("0", Text(nullptr, Column(WT_TYPE_INT, 0x4), 0));
    EXPECT_EQ("00042", Text(nullptr, Column(WT_TYPE_INT, 0, "%05d"), 42));
    tdWtColumnRec scaled = Column(WT_TYPE_INT, WT_CF_FACTOR);
    scaled.scale = 2.5;
    // -3 * 2.5 is -7.5; rounding down would give -8.
    EXPECT_EQ("-7", Text(nullptr, scaled, -3));   // truncated toward zero
}

TEST(WinTblCellText, AFormatThatWouldReadWhatWasNeverPassedIsNotUsed) {
    // "%s" would take the integer as a pointer; two conversions read past the argument.
    EXPECT_EQ("42", Text(nullptr, Column(WT_TYPE_INT, 0, "%s"), 42));
    EXPECT_EQ("42", Text(nullptr, Column(WT_TYPE_INT, 0, "%d%d"), 42));
    // "%n" would write through its argument. It is replaced by the default with three decimals,
    // while the valid "%.1f" below is used.
    EXPECT_EQ("1.500", Text(nullptr, Column(WT_TYPE_DOUBLE, 0, "%n"), 1.5));
    EXPECT_EQ("1.5", Text(nullptr, Column(WT_TYPE_DOUBLE, 0, "%.1f"), 1.5));
}

TEST(WinTblCellText, FloatsDoublesAndPrices) {
    // The blank for zero also covers tiny values: 0.00005 is blank, but 0.0001 already counts as a
    // number and prints as 0.000.
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_DOUBLE), 0.00005));
    EXPECT_EQ("0.000", Text(nullptr, Column(WT_TYPE_DOUBLE), 0.0001));
    // The column's decimals count here because WT_CF_OWNDEC is set: with '1', 2.46 rounds to 2.5.
    EXPECT_EQ("2.5", Text(nullptr, Column(WT_TYPE_FLOAT, WT_CF_OWNDEC, "", '1'), 2.46f));
    EXPECT_EQ("1,234.500", Text(nullptr, Column(WT_TYPE_DOUBLE, 0x8), 1234.5));
    EXPECT_EQ("999.500", Text(nullptr, Column(WT_TYPE_DOUBLE, 0x8), 999.5));
    EXPECT_EQ("12.25", Text(nullptr, Column(WT_TYPE_PRICE), 12.25f));
    EXPECT_EQ("12 1/4", Text(nullptr, Column(WT_TYPE_PRICE), 12.25f, 0x13));
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_PRICE), 0.0f));
    // Infinity and NaN: the runtime's text holds no digits the table could show.
    EXPECT_EQ(std::string::npos, Text(nullptr, Column(WT_TYPE_DOUBLE), (double)INFINITY).find_first_of("0123456789"));
}

TEST(WinTblCellText, ATextThatDoesNotFitShowsAHash) {
    // 1e300 printed with "%3.3f" is over 300 characters: bounded, it shows "#".
    EXPECT_EQ("#", Text(nullptr, Column(WT_TYPE_DOUBLE), 1e300));
    // The padding counts as well: 5.0 is short, but a width of 40 is already too long.
    EXPECT_EQ("#", Text(nullptr, Column(WT_TYPE_DOUBLE, 0, "%40.3f"), 5.0));
    EXPECT_EQ("#", Text(nullptr, Column(WT_TYPE_FLOAT), 3.0e38f));
    EXPECT_EQ("#", Text(nullptr, Column(WT_TYPE_INT, 0, "%40d"), 5));
}

// Certain bit patterns stand for texts instead of numbers. For floats the index is the distance
// below 0x7F7FFFFF, so 0x7F7FFFFC picks text 3; for ints it is the distance above INT32_MIN.
TEST_F(TableTest, SpecialCodesShowTheTablesTexts) {
    tdWinTableRec* t = Create("Test All Types");
    tdWtColumnRec price = Column(WT_TYPE_PRICE);
    strcpy(price.name2, "Second");
    // With no user text 0 set, a price column shows its name2; once "Halted" is set, that text
    // wins.
    EXPECT_EQ("Second", Text(t, price, FloatBits(0x7F7FFFFF)));
    ASSERT_EQ(0, WtSetUserText(t, 0, "Halted"));
    ASSERT_EQ(0, WtSetUserText(t, 3, "Closed"));
    EXPECT_EQ("Halted", Text(t, price, FloatBits(0x7F7FFFFF)));
    EXPECT_EQ("Closed", Text(t, Column(WT_TYPE_FLOAT), FloatBits(0x7F7FFFFC)));
    // Distance 6, for which no text was set: the cell is empty and does not show the huge number.
    EXPECT_EQ("", Text(t, Column(WT_TYPE_FLOAT), FloatBits(0x7F7FFFF9)));
    EXPECT_EQ("", Text(t, Column(WT_TYPE_INT), (int32_t)INT32_MIN));
    strcpy(t->intTexts[2], "n/a");
    EXPECT_EQ("n/a", Text(t, Column(WT_TYPE_INT), (int32_t)(INT32_MIN + 2)));
}

TEST(WinTblCellText, TimesTextsDatesPairsAndHex) {
    EXPECT_EQ("09:30", Text(nullptr, Column(WT_TYPE_TIME), 930));
    // The extra argument 1 drops both the colon and the leading zero.
    EXPECT_EQ("930", Text(nullptr, Column(WT_TYPE_TIME), 930, 1));
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_TIME), 0));
    EXPECT_EQ("00:00", Text(nullptr, Column(WT_TYPE_TIME, 0x4), 0));
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_DATETIME), 0u));
    // Packed from the top: years since 1970 (41 is 2011), month in 4 bits, day and hour in 5 each,
    // minute and second in 6 each.
    uint32_t stamp = (41u << 26) | (3u << 22) | (15u << 17) | (9u << 12) | (30u << 6) | 5u;
    EXPECT_EQ("2011/03/15 09:30:05", Text(nullptr, Column(WT_TYPE_DATETIME), stamp));
    int32_t pair[2] = {7, 123456};
    // The second int is shown first, cut to its last four digits (123456 % 10000 = 3456); the
    // first follows, padded to four. WT_CF_PAIRWHOLE leaves the leading part uncut.
    EXPECT_EQ("3456-0007", Bytes(nullptr, Column(WT_TYPE_PAIR), pair));
    EXPECT_EQ("123456-0007", Bytes(nullptr, Column(WT_TYPE_PAIR, WT_CF_PAIRWHOLE), pair));
    EXPECT_EQ("0x0000BEEF", Text(nullptr, Column(WT_TYPE_HEX), 0xBEEF));
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_HEX), 0));
    char side[16] = "buy";
    EXPECT_EQ("BUY", Bytes(nullptr, Column(WT_TYPE_CHARS, WT_CF_UPPER), side));
    char zero[16] = "0";
    EXPECT_EQ(" ", Bytes(nullptr, Column(WT_TYPE_CHARS), zero));
    EXPECT_EQ("0", Bytes(nullptr, Column(WT_TYPE_CHARS, 0x4), zero));
    // A typed variable, so that Text stores a null pointer of the column's own kind in the cell.
    const char* none = nullptr;
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_STRPTR), none));
    EXPECT_EQ("3/15/2011", Text(nullptr, Column(WT_TYPE_DATE), 20110315));
    EXPECT_EQ(" ", Text(nullptr, Column(WT_TYPE_BLOB), 5));
}

TEST_F(TableTest, SummaryValuesAreFormattedForTheColumnsType) {
    tdWinTableRec* t = Create("Test All Types");
    t->panes[0]->cols[COL_AMOUNT].flags |= 0x8;
    t->panes[0]->cols[COL_PRICE].flags |= 0x8;
    // Without its own decimals the price sum falls back to two, giving 1,234.50 below.
    t->panes[0]->cols[COL_PRICE].flags &= ~(uint32_t)WT_CF_OWNDEC;
    for (int i = 0; i < 2; ++i) {
        AllTypesRow r = Row(6, "x", 617.25);
        // 617.25 is exact in a float too, so both sums are exactly 1234.5.
        r.price = 617.25f;
        AddData(t, &r);
    }
    tdWtSummaryRec items[3] = {};
    items[0].column = COL_AMOUNT;
    items[1].column = COL_PRICE;
    items[2].column = COL_QTY;   // an int column with the format "%d"
    for (auto& it : items) it.width = 60;
    ASSERT_EQ(0, WtSetSummaryItems(t, 3, items));
    WtLayout(t);
    WtComputeSummary(t);
    char out[64];
    WtFormatSummaryValue(t, 0, 0, out);
    EXPECT_STREQ("1,234.5", out);
    WtFormatSummaryValue(t, 0, 1, out);
    EXPECT_STREQ("1,234.50", out);
    WtFormatSummaryValue(t, 0, 2, out);
    EXPECT_STREQ("12", out);   // the sum goes to "%d" as an int
    items[0].flags = 1;
    items[0].decimals = '1';
    // The edited items are handed over again and the sum recomputed before the text is read.
    WtSetSummaryItems(t, 3, items);
    WtComputeSummary(t);
    WtFormatSummaryValue(t, 0, 0, out);
    EXPECT_STREQ("1,234.5", out);
}

TEST_F(TableTest, StatusTextsCountSelectedHiddenAndTheMovingEnd) {
    tdWinTableRec* t = Create("Test All Types");
    char left[128], right[128];
    WtLayout(t);
    WtGetStatusTexts(t, left, right);
    EXPECT_STREQ("0 of 0 items selected, 0 items hidden.", left);
    EXPECT_STREQ("Row: 0, Col: 0 ", right);
    for (int q = 1; q <= 10; ++q) {
        AllTypesRow r = Row(q);
        AddData(t, &r);
    }
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_QUICKFILTER, 0);
    // Hides quantities 1 and 2, which leaves 8 of the 10 rows.
    ASSERT_EQ(0, WtSetColumnFilter(t, 0, COL_QTY, ">2", 0));
    WtLayout(t);
    ASSERT_EQ(8, t->displayed);
    // A block over the second and third displayed rows, extended downwards from the focus.
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_MULTISEL, 0);
    // Rows here are display positions from 0. The right text follows selEnd and counts from 1, so
    // row 2, column 0 reads as "Row: 3, Col: 1". The left text counts against all 10 rows, not the
    // 8 shown.
    t->focus = t->selStart = {0, 1, 0};
    t->selEnd = {0, 2, 0};
    WtGetStatusTexts(t, left, right);
    EXPECT_STREQ("2 of 10 items selected, 2 items hidden.", left);
    EXPECT_STREQ("Row: 3, Col: 1 ", right);
}
