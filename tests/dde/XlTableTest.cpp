// The XLTABLE builder read back by the tests' own reader, and the DDE item texts: QQ field
// lists, KDXL names with their ranges, and Excel's selection answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XlGrid.h"
#include "feed/QuoteKeys.h"
#include "links/DdeServer.h"
#include "links/XlTable.h"

namespace {

kdtest::XlGrid Read(const XlTableBuilder* b) {
    kdtest::XlGrid g;
    EXPECT_TRUE(kdtest::ReadXlTable(b->data, XlTableLength(b), &g)) << g.error;
    return g;
}

std::vector<uint8_t> Bytes(const XlTableBuilder* b) { return std::vector<uint8_t>(b->data, b->data + XlTableLength(b)); }

TEST(XlTable, TableRecordThenRecordsByType) {
    XlTableBuilder* b = XlTableNew(1, 4);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(8u, XlTableLength(b));
    ASSERT_EQ(1, XlTableAppendText(b, "AB"));
    ASSERT_EQ(1, XlTableAppend(b, XLT_FLOAT, 1.5));
    ASSERT_EQ(1, XlTableAppend(b, XLT_FLOAT, -2));
    ASSERT_EQ(1, XlTableAppend(b, XLT_INT, 7));
    std::vector<uint8_t> want = {16, 0, 4, 0, 1, 0, 4, 0,         // table 1 x 4
                                 2, 0, 3, 0, 2, 'A', 'B',         // string record
                                 1, 0, 16, 0};                    // float record of two
    double d1 = 1.5, d2 = -2;
    want.insert(want.end(), (uint8_t*)&d1, (uint8_t*)&d1 + 8);
    want.insert(want.end(), (uint8_t*)&d2, (uint8_t*)&d2 + 8);
    want.insert(want.end(), {6, 0, 2, 0, 7, 0});
    EXPECT_EQ(want, Bytes(b));
    kdtest::XlGrid g = Read(b);
    EXPECT_EQ("AB", g.Text(0, 0));
    EXPECT_EQ("1.5", g.Text(0, 1));
    EXPECT_EQ("-2", g.Text(0, 2));
    EXPECT_EQ("7", g.Text(0, 3));
    XlTableFree(b);
}

TEST(XlTable, LongTextKeepsItsFirst255Characters) {
    XlTableBuilder* b = XlTableNew(1, 1);
    std::string s(300, 'x');
    ASSERT_EQ(1, XlTableAppendText(b, s.c_str()));
    EXPECT_EQ(255, b->data[12]) << "length byte";
    EXPECT_EQ(8u + 4 + 256, XlTableLength(b));
    EXPECT_EQ(std::string(255, 'x'), Read(b).Text(0, 0));
    XlTableFree(b);
}

TEST(XlTable, BlankCellsShareOneCount) {
    XlTableBuilder* b = XlTableNew(1, 5);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(1, XlTableAppend(b, XLT_BLANK, 1));
    std::vector<uint8_t> want = {16, 0, 4, 0, 1, 0, 5, 0, 5, 0, 2, 0, 5, 0};
    EXPECT_EQ(want, Bytes(b));
    XlTableFree(b);
}

TEST(XlTable, GrowsPastItsFirstArea) {
    XlTableBuilder* b = XlTableNew(1000, 1);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(1, XlTableAppend(b, XLT_FLOAT, i));
    EXPECT_EQ(8u + 4 + 8000, XlTableLength(b));
    EXPECT_GE(b->capacity, XlTableLength(b));
    kdtest::XlGrid g = Read(b);
    EXPECT_EQ("999", g.Text(999, 0));
    XlTableFree(b);
}

// A record's size and a blank count are 16 bits: long runs go on in further records.
TEST(XlTable, LongRunsStartNewRecordsBeforeTheirSizeOverflows) {
    XlTableBuilder* b = XlTableNew(20000, 10);
    ASSERT_NE(nullptr, b);
    for (int i = 0; i < 20000 * 10; ++i) ASSERT_EQ(1, XlTableAppend(b, XLT_FLOAT, i));
    kdtest::XlGrid g = Read(b);
    ASSERT_TRUE(g.error.empty());
    for (int s : g.recordSizes) EXPECT_LE(s, 65535);
    EXPECT_EQ(200000u * 8 / 65528 + 1, g.recordTypes.size()) << "8191 doubles a record";
    EXPECT_EQ("199999", g.Text(19999, 9));
    EXPECT_EQ("81910", g.Text(8191, 0));
    XlTableFree(b);

    b = XlTableNew(7, 10000);
    for (int i = 0; i < 7; ++i) ASSERT_EQ(1, XlTableAppend(b, XLT_BLANK, 10000));
    g = Read(b);
    ASSERT_EQ(2u, g.recordTypes.size());
    EXPECT_EQ(70000u, g.cells.size());
    for (const kdtest::XlCell& c : g.cells) EXPECT_EQ(5, c.type);
    XlTableFree(b);
}

TEST(XlTable, RowsBeyondSixteenBitsAreRefused) {
    EXPECT_EQ(nullptr, XlTableNew(65536, 1));
    XlTableBuilder* b = XlTableNew(65535, 1);
    EXPECT_NE(nullptr, b);
    XlTableFree(b);
}

TEST(XlGridReader, RefusesBrokenBlocks) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{16, 0, 4, 0, 1}, "no table record"},
        {{1, 0, 4, 0, 1, 0, 1, 0}, "no table record"},
        {{16, 0, 4, 0, 1, 0, 1, 0, 1, 0}, "record header cut short"},
        {{16, 0, 4, 0, 1, 0, 1, 0, 1, 0, 9, 0, 0}, "record overruns the block"},
        {{16, 0, 4, 0, 1, 0, 1, 0, 2, 0, 2, 0, 5, 'a'}, "value cut short in its record"},
        {{16, 0, 4, 0, 1, 0, 1, 0, 5, 0, 2, 0, 2, 0}, "more cells than the table holds"},
        {{16, 0, 4, 0, 1, 0, 1, 0, 9, 0, 0, 0}, "unknown record type"},
    };
    for (const Case& c : cases) {
        kdtest::XlGrid g;
        EXPECT_FALSE(kdtest::ReadXlTable(c.bytes.data(), c.bytes.size(), &g));
        EXPECT_EQ(c.error, g.error);
    }
}

TEST(DdeItemText, QqFieldsAfterTheSymbol) {
    SetQuoteKeyRecordOffsets();
    DdeQqFields f;
    ASSERT_TRUE(ParseQqItem("msft,last,Bid,NOPE", &f));
    EXPECT_STREQ("MSFT", f.szSymbol);
    ASSERT_EQ(3, f.nFields);
    EXPECT_EQ(FindQuoteFieldKey("LAST")->recordOffset, f.anOffset[0]);
    EXPECT_EQ(QK_PRICE, f.anKind[1]);
    EXPECT_EQ(-1, f.anOffset[2]);
    EXPECT_EQ(0, f.anKind[2]) << "not in the key table";
    ASSERT_TRUE(ParseQqItem("MSFT,KDTIME,VWAP,PERATIO", &f));
    EXPECT_EQ(3, f.nFields);
    EXPECT_EQ(QK_TIME, f.anKind[0]);
    EXPECT_EQ(-1, f.anOffset[0]) << "the computed keys have no offset either";
    ASSERT_TRUE(ParseQqItem("IBM,A,B,C,D,E,F,G,H,I", &f));
    EXPECT_EQ(8, f.nFields) << "at most eight fields";
    EXPECT_FALSE(ParseQqItem(",LAST", &f));
    EXPECT_FALSE(ParseQqItem("", &f));
    EXPECT_FALSE(ParseQqItem(nullptr, &f));
}

TEST(DdeItemText, KdxlNamesAndRanges) {
    struct Case {
        const char* item;
        const char* name;
        int entry;
        bool range;
        int r0, c0, r1, c1;
        const char* after;
    } cases[] = {
        {"EQPAGE (A1:C10)", "EQPAGE", 0, true, 1, 1, 10, 3, nullptr},
        {"eqpage2", "EQPAGE2", 0, false, 0, 0, 0, 0, nullptr},
        {"ORDERS (AB12:AC300xyz)", "ORDERS", 3, true, 12, 28, 300, 29, nullptr},
        {"DQUOTE,MSFT", "DQUOTE,MSFT", 23, false, 0, 0, 0, 0, "MSFT"},
        {"DQUOTE", "DQUOTE", 23, false, 0, 0, 0, 0, nullptr},
        {"OMSORDERS", "OMSORDERS", 20, false, 0, 0, 0, 0, nullptr},
        {"ACCMONPL", "ACCMONPL", 14, false, 0, 0, 0, 0, nullptr},
        {"EQPAGE (A1)", "EQPAGE", 0, false, 0, 0, 0, 0, nullptr},
        {"EQPAGE (1A:C3)", "EQPAGE", 0, false, 0, 0, 0, 0, nullptr},
        {"(A1:B2)", "(A1:B2)", -1, false, 0, 0, 0, 0, nullptr},
        {"NOSUCH", "NOSUCH", -1, false, 0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        KdxlItemRef r;
        ParseKdxlItem(c.item, &r);
        EXPECT_STREQ(c.name, r.szName);
        EXPECT_EQ(c.entry, FindKdxlEntry(r.szName));
        EXPECT_EQ(c.range, r.bRange);
        if (c.range) {
            EXPECT_EQ(c.r0, r.nStartRow);
            EXPECT_EQ(c.c0, r.nStartCol);
            EXPECT_EQ(c.r1, r.nEndRow);
            EXPECT_EQ(c.c1, r.nEndCol);
        }
        if (c.after) EXPECT_STREQ(c.after, r.pszAfterComma);
        else EXPECT_EQ(nullptr, r.pszAfterComma);
    }
}

TEST(DdeItemText, ExcelSelections) {
    struct Case {
        const char* sel;
        bool ok;
        const char* topic;
        int row, col;
    } cases[] = {
        {"Sheet1!R3C2", true, "Sheet1", 3, 2},
        {"[Book1]Sheet1!R10C4:R12C9", true, "[Book1]Sheet1", 10, 4},
        {"Sheet1!C5", true, "Sheet1", 0, 5},
        {"Sheet1", false, "", 0, 0},
        {"Sheet1!R3", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sel);
        char topic[64] = "";
        int r = -1, col = -1;
        EXPECT_EQ(c.ok, ParseExcelSelection(c.sel, topic, sizeof topic, &r, &col));
        if (c.ok) {
            EXPECT_STREQ(c.topic, topic);
            EXPECT_EQ(c.row, r);
            EXPECT_EQ(c.col, col);
        }
    }
}

}  // namespace
