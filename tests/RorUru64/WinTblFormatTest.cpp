// Number, price, text and date formatting against the documented vectors.
#include <gtest/gtest.h>

#include <string>

#include "WinTbl.h"

namespace {
std::string Number(double v, int code) {
    char out[64];
    WtFormatNumber(out, (float)v, code);
    return out;
}
std::string Float(double v, int code) {
    char out[64];
    WtFormatFloat(out, (float)v, code);
    return out;
}
// The price comes either as the double or as a pair of whole and fraction, and the vectors fill
// one of them at a time. The fraction counts ten-millionths, so 5000000 is 0.50 and 1230000 is
// 0.123.
std::string Price(double v, int code, long whole, long fraction) {
    char out[64];
    WtFormatPrice(out, v, code, whole, fraction);
    return out;
}
// The commas go into the same buffer, so it needs room to grow: "-1234567.891" has 12 characters
// before and 14 after.
std::string Thousands(const char* s) {
    char buf[128];
    strcpy(buf, s);
    WtInsertThousands(buf);
    return buf;
}
std::string Date(int v, int code) {
    char out[64];
    WtFormatDate(out, v, code);
    return out;
}
// Parsing overwrites the text with its digits, so a copy is passed. The count goes to digits and
// the rewritten text is returned, which lets a test check both.
std::string Parse(const char* text, int code, int* digits) {
    char buf[64];
    strcpy(buf, text);
    *digits = WtParseDate(buf, sizeof buf, code);
    return buf;
}
}

struct NumberCase { double value; int code; const char* text; };
class NumberFormat : public ::testing::TestWithParam<NumberCase> {};
TEST_P(NumberFormat, MatchesTheVector) {
    EXPECT_EQ(GetParam().text, Number(GetParam().value, GetParam().code)) << GetParam().value << " code " << GetParam().code;
}
INSTANTIATE_TEST_SUITE_P(Vectors, NumberFormat, ::testing::Values(
    NumberCase{12.375, 3, "12 3/8"}, NumberCase{12.25, 3, "12 2/8"}, NumberCase{12.25, 0x13, "12 1/4"},
    NumberCase{12.96, 3, "13"}, NumberCase{12.0, 3, "12"}, NumberCase{0.0, 3, ""},
    NumberCase{0.375, 3, "3/8"}, NumberCase{-0.375, 3, "-3/8"}, NumberCase{-12.375, 3, "-12 3/8"},
    NumberCase{3.14159, 0x200, "3.14"}, NumberCase{0.0, 0x200, "0.00"},
    NumberCase{7.5, 1, "7 1/2"}, NumberCase{7.74, 1, "7 1/2"}, NumberCase{7.76, 1, "8"},
    NumberCase{1.5, 0x203, ""}, NumberCase{0.0, 0, ""}, NumberCase{42.0, 0, "42"},
    // The precision is clamped: 127 decimals print as 9.
    NumberCase{1.25, 0x7F00, "1.250000000"}));

// Zero prints as nothing unless bit 0x8000 is set. Four decimals (0x0400) lose their trailing
// zeros, but not below two places.
TEST(WinTblFormat, FloatZeroAndTrimming) {
    EXPECT_EQ("", Float(0.0, 0x0200));
    EXPECT_EQ("0.00", Float(0.0, 0x8200));
    EXPECT_EQ("1.50", Float(1.5, 0x0400));
    EXPECT_EQ("1.2345", Float(1.2345, 0x0400));
}

TEST(WinTblFormat, Prices) {
    EXPECT_EQ("12.50", Price(0, 0, 12, 5000000));
    EXPECT_EQ("12.123", Price(0, 0, 12, 1230000));
    // A price between -1 and 0 cannot show its sign in the whole part, so the fraction carries it.
    EXPECT_EQ("-0.50", Price(0, 0, 0, -5000000));
    EXPECT_EQ("0", Price(0, 3, 0, 0));
    EXPECT_EQ("0.00", Price(0, 0x200, 0, 0));
    EXPECT_EQ("12 3/8", Price(12.375, 3, 0, 0));
    EXPECT_EQ("1.50", Price(1.5, 0x400, 0, 0));
}

TEST(WinTblFormat, TextHelpers) {
    EXPECT_EQ("999", Thousands("999"));
    EXPECT_EQ("12.5", Thousands("12.5"));
    EXPECT_EQ("1,000", Thousands("1000"));
    EXPECT_EQ("-1,234,567.891", Thousands("-1234567.891"));
    EXPECT_EQ("-123", Thousands("-123"));
    char s[32] = "  ab c  ";
    EXPECT_EQ(1, WtStrTrim(s));
    EXPECT_STREQ("ab c", s);
    char spaces[8] = "   ";
    WtStrTrim(spaces);
    EXPECT_STREQ("", spaces);
    EXPECT_EQ(0, WtStrTrim(nullptr));
    char up[16] = "abZ9-x";
    EXPECT_STREQ("ABZ9-X", WtStrUpper(up));
    EXPECT_EQ(nullptr, WtStrUpper(nullptr));
}

TEST(WinTblFormat, DateFormats) {
    const char* expected[10] = {"3/15/2011", "03/15/2011", "03/15/11", "03/15", "2011/03/15",
                                "Mar-15-11", "Mar-15", "15-Mar-11", "15-Mar", "Mar 15, 2011"};
    for (int code = 0; code < 10; ++code) EXPECT_EQ(expected[code], Date(20110315, code)) << code;
    EXPECT_EQ("", Date(20111315, 1));
    char none[32];
    EXPECT_EQ(0, WtFormatDate(none, 20111315, 1));
    // 315 is month 3, day 15 without a year, so these formats leave their year part out.
    EXPECT_EQ("Mar 15", Date(315, 9));
    EXPECT_EQ("3/15", Date(315, 0));
    int digits;
    EXPECT_EQ("", Parse("03/15/2011", 2, &digits));
    EXPECT_EQ(0, digits);
    EXPECT_EQ("110305", Parse("Mar-5-11", 5, &digits));
    EXPECT_EQ(6, digits);
    EXPECT_EQ("20110315", Parse("03/15/2011", 1, &digits));
    EXPECT_EQ("0315", Parse("03/15", 3, &digits));
    EXPECT_EQ("20110315", Parse("Mar 15, 2011", 9, &digits));
    EXPECT_EQ("110315", Parse("15-Mar-11", 7, &digits));
    EXPECT_EQ("0305", Parse("5-Mar", 8, &digits));
    EXPECT_EQ("20110315", Parse("3/15/2011", 0, &digits));
    EXPECT_EQ(3, WtMonthFromName("xxMar", 2));
    EXPECT_EQ(0, WtMonthFromName("mar", 0));   // case-sensitive
    // Code 3 shows month and day, so the year does not count and 315 equals March 15 of 2010 as
    // well as of 2011.
    EXPECT_EQ(0, WtCompareDate(3, 315, 20100315));
    EXPECT_EQ(0, WtCompareDate(3, 315, 20110315));
    EXPECT_NE(0, WtCompareDate(1, 20110315, 20100315));
    EXPECT_EQ(-1, WtCompareDate(10, 0, 0));
}

TEST(WinTblFormat, DateListKeepsItsFirstEntryAndDateOrder) {
    HWND combo = CreateWindowExA(0, "combobox", "", CBS_DROPDOWNLIST | WS_POPUP, 0, 0, 100, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, combo);
    // Text order would put 12/31/2010 last, so the expected list proves a comparison by date. The
    // combo box lacks CBS_SORT, which leaves the order to the insert function, and "(All)" keeps
    // place 0 although it is no date.
    for (const char* s : {"(All)", "03/15/2011", "01/02/2011", "12/31/2010", "06/01/2011"}) WtDateComboInsert(combo, s, 1);
    const char* expected[] = {"(All)", "12/31/2010", "01/02/2011", "03/15/2011", "06/01/2011"};
    ASSERT_EQ(5, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < 5; ++i) {
        char text[64];
        SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
        EXPECT_STREQ(expected[i], text) << i;
    }
    DestroyWindow(combo);
}
