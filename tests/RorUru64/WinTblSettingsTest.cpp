// The settings block (write, read, save and load) and the exports, with real files in a
// throw-away directory.
#include "TableFixture.h"

#include <stdio.h>

#include <functional>
#include <memory>

#include "support/WinTest.h"

namespace {

#pragma pack(push, 1)
struct SettingsRow {
    int32_t qty;      // 0 INT, editable
    char side[16];    // 1 CHARS, editable
    float price;      // 2 FLOAT, editable
    double amount;    // 3 DOUBLE
    int32_t secret;   // 4 INT, private
};
#pragma pack(pop)
static_assert(sizeof(SettingsRow) == 36, "fixture row matches the resource");
enum { S_QTY, S_SIDE, S_PRICE, S_AMOUNT, S_SECRET };

std::string Crlf(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

std::vector<int> DisplayOrder(tdWinTableRec* t, int pane) {
    std::vector<int> v;
    tdWtPaneRec* p = WtGetPane(t, pane);
    for (int j = 0; j < p->colCount; ++j) v.push_back(p->cols[j].order);
    return v;
}

tdWtColumnRec& Col(tdWinTableRec* t, int pane, int col) { return WtGetPane(t, pane)->cols[col]; }

}  // namespace

class SettingsTest : public TableTest {
protected:
    // Made after the owner window: under Wine the first window of the process must be made
    // from the program's own directory (the display driver loads then).
    std::unique_ptr<kdtest::InstallDir> place;
    kdtest::InstallDir& Dir() { return *place; }
    void SetUp() override {
        TableTest::SetUp();
        place.reset(new kdtest::InstallDir);
    }
    void TearDown() override {
        TableTest::TearDown();
        place.reset();
    }

    tdWinTableRec* Plain() {
        tdWinTableRec* t = Create("Test Settings");
        for (int i = 1; i < 64; ++i) memset(&t->colorIndex[i], 0, sizeof t->colorIndex[i]);
        return t;
    }

    // Two panes, colour indexes, a summary entry, a sort key, export lists and a saved filter.
    tdWinTableRec* Fixture() {
        tdWinTableRec* t = Plain();
        const int widths[5] = {60, 80, 70, 70, 40};
        EXPECT_EQ(1, WtAddPane(t, 0));
        for (int pane = 0; pane < 2; ++pane)
            for (int c = 0; c < 5; ++c) {
                tdWtColumnRec& col = Col(t, pane, c);
                col.width = widths[c];
                col.scale = 1.0;
                col.decimals = '0';
                col.userData2 = 0;
                col.dateFormat = 0;
            }
        t->options = 0x40 | 0x10 | 0x8000 | 0x4;
        t->style = 0x8000;
        t->sortInterval = 2500;
        t->headerMode = 1;
        t->colorPageOption1 = 1;
        t->colorPageOption2 = 0;
        t->copyAsDisplayed = 0;
        t->saveFilters = 1;
        t->altRows = 0;
        LOGFONTA lf = {};
        lf.lfHeight = -13;
        lf.lfWeight = 700;
        strcpy(lf.lfFaceName, "Arial");
        EXPECT_EQ(0, WtSetFont(t, &lf));
        tdWtColorIndexRec e0 = {RGB(0, 0, 0), RGB(255, 255, 255), 1, 0, "Table Defaults"};
        tdWtColorIndexRec e5 = {RGB(1, 2, 3), RGB(250, 128, 0), 1, 7, "Alert"};
        WtSetColorIndex(t, 0, &e0);
        WtSetColorIndex(t, 5, &e5);
        auto pair = [&](int code, COLORREF a, COLORREF b) {
            t->pairs[code - WT_COLOR_ALTROWS][0] = a;
            t->pairs[code - WT_COLOR_ALTROWS][1] = b;
        };
        pair(WT_COLOR_FOCUSRECT, RGB(1, 2, 3), 0);
        pair(WT_COLOR_GRID, RGB(200, 200, 200), 0);
        pair(WT_COLOR_PANESEP, RGB(0, 0, 255), 0);
        pair(WT_COLOR_SUMMARY, RGB(10, 20, 30), RGB(40, 50, 60));
        pair(WT_COLOR_HIGHLIGHT, RGB(255, 255, 255), RGB(0, 0, 128));
        pair(WT_COLOR_HEADERTEXT, RGB(84, 84, 84), 0);
        pair(WT_COLOR_HEADERGRAD, RGB(254, 254, 254), RGB(220, 221, 221));
        // Pane 0: Side first, Price hidden, Qty descending with two decimals.
        EXPECT_EQ(0, WtMoveColumn(t, 0, 1, 0));
        Col(t, 0, S_PRICE).flags |= WT_CF_HIDDEN | 0x8;
        Col(t, 0, S_QTY).flags |= WT_CF_DESC;
        Col(t, 0, S_QTY).decimals = '2';
        int key = S_QTY;
        EXPECT_EQ(0, WtSetSortKeys(t, 0, 1, &key));
        WtClearExportLists(t);
        Col(t, 0, 0).exportOrder = S_SIDE;
        Col(t, 0, 1).exportOrder = S_QTY;
        Col(t, 1, 0).exportOrder = S_QTY;
        t->delimiter = '|';
        t->exportHeader = 1;
        t->useWindow = 0;
        tdWtSummaryRec item = {1001, 0, "Qty: ", 1, 110, '2', 3};
        EXPECT_EQ(0, WtSetSummaryItems(t, 1, &item));
        tdWtColumnRec& side = Col(t, 0, S_SIDE);
        side.filterText = static_cast<char*>(malloc(3));
        strcpy(side.filterText, "B*");
        side.filterOrder = 1;
        return t;
    }

    std::string Saved(tdWinTableRec* t, int mode, const char* name = "t.cfg") {
        EXPECT_EQ(0, WtSaveSettings(t, Dir().File(name).c_str(), mode));
        return Dir().Read(name);
    }
    int LoadText(tdWinTableRec* t, const std::string& text, int mode, const char* name = "in.cfg") {
        EXPECT_TRUE(Dir().Write(name, text));
        return WtLoadSettings(t, Dir().File(name).c_str(), mode);
    }
};

TEST_F(SettingsTest, ModeThreeFileMatchesByteForByte) {
    tdWinTableRec* t = Fixture();
    const std::string expected = Crlf(
        "[RorUru64]\n"
        "Version Number  = 2.0\n"
        "Number of Panes = 2\n"
        "\n"
        "[Preferences]\n"
        "Horz Grid Lines = On\n"
        "Running Sort = On\n"
        "Running Sort Interval in (ms) = 2500\n"
        "Show Summary Line = On\n"
        "Running Sort = On\n"
        "Show Column Labels = On\n"
        "Long Column Header = On\n"
        "Ignore Linked Tbl Cols = On\n"
        "Color Tab CheckBox 1 = On\n"
        "Save Filters = On\n"
        "\n"
        "[Fonts]\n"
        "Default Font    = -13, 700, 0, 0, Arial\n"
        "\n"
        "[Colors]\n"
        "Default Text Color = RGB(  0,  0,  0)\n"
        "Default Background = RGB(255,255,255)\n"
        "Focus Rectangle    = RGB(  1,  2,  3)\n"
        "Grid Lines         = RGB(200,200,200)\n"
        "Pane Separators    = RGB(  0,  0,255)\n"
        "Summary Text       = RGB( 10, 20, 30)\n"
        "Summary BkGnd      = RGB( 40, 50, 60)\n"
        "HighLight Text     = RGB(255,255,255)\n"
        "HighLight BkGnd    = RGB(  0,  0,128)\n"
        "Header Text        = RGB( 84, 84, 84)\n"
        "Header Gradient Top = RGB(254,254,254)\n"
        "Header Gradient Bot = RGB(220,221,221)\n"
        "\n"
        "[Color Indexes]\n"
        "COLORINDEX,  0, RGB(  0,  0,  0), RGB(255,255,255), 1, Table Defaults, 0\n"
        "COLORINDEX,  5, RGB(  1,  2,  3), RGB(250,128,  0), 1, Alert, 7\n"
        "\n"
        "[Pane 0]\n"
        "COLDATA, 1002,  80, Side,512,0,1.000000,0,0\n"
        "COLDATA, 1001,  60, Qty,640,2,1.000000,0,0\n"
        "COLDATA, 1003,  70, Price,4616,0,1.000000,0,0\n"
        "COLDATA, 1004,  70, Amount,0,0,1.000000,0,0\n"
        "COLDATA, 1005,  40, Secret,2048,0,1.000000,0,0\n"
        "\n"
        "SORTKEY, 1001, REV, Qty\n"
        "\n"
        "[Pane 1]\n"
        "COLDATA, 1001,  60, Qty,512,0,1.000000,0,0\n"
        "COLDATA, 1002,  80, Side,512,0,1.000000,0,0\n"
        "COLDATA, 1003,  70, Price,512,0,1.000000,0,0\n"
        "COLDATA, 1004,  70, Amount,0,0,1.000000,0,0\n"
        "COLDATA, 1005,  40, Secret,2048,0,1.000000,0,0\n"
        "\n"
        "[Export]\n"
        "Export Header = On\n"
        "Export Delimiter = 124\n"
        "[ExportPane 0]\n"
        "EXPDATA, 1002\n"
        "EXPDATA, 1001\n"
        "\n"
        "[ExportPane 1]\n"
        "EXPDATA, 1001\n"
        "\n"
        "[Summary]\n"
        "Summary Count = 1\n"
        "SUMDATA, id=1001,name=\"Qty: \",cx=110,DecEnable=1,DecPlace=2,Calc=3\n"
        "\n"
        "[Filters]\n"
        "FILTERNAME,DEFAULT\n"
        "FILTER,1002,B*\n"
        "\n"
        "[End Of WinTable]\n");
    EXPECT_EQ(expected, Saved(t, 3));
}

TEST_F(SettingsTest, ModeThreeReadsBackIntoAFreshTable) {
    tdWinTableRec* t = Fixture();
    t->style |= WT_STYLE_SHOWPRIVATE;
    Saved(t, 3);
    tdWinTableRec* u = Plain();
    u->saveFilters = 0;
    ASSERT_EQ(0, WtLoadSettings(u, Dir().File("t.cfg").c_str(), 3));
    EXPECT_EQ(2, u->paneCount);
    EXPECT_EQ(0x40u | 0x10u | 0x8000u | 0x4u, u->options & 0xF3D4u);
    EXPECT_EQ(0x8000u, u->style & 0x4FCC8000u);   // show-private comes back off
    EXPECT_EQ(2500, u->sortInterval);
    EXPECT_EQ(1, u->headerMode);
    EXPECT_EQ(1, u->colorPageOption1);
    EXPECT_EQ(1, u->saveFilters);
    EXPECT_EQ(-13, u->logFont.lfHeight);
    EXPECT_EQ(700, u->logFont.lfWeight);
    EXPECT_STREQ("Arial", u->logFont.lfFaceName);
    for (int code = WT_COLOR_FOCUSRECT; code <= WT_COLOR_SUMMARY; ++code) {
        if (code == WT_COLOR_PANESEP || code == WT_COLOR_FOCUSRECT || code == WT_COLOR_GRID || code == WT_COLOR_HEADERTEXT) {
            EXPECT_EQ(t->pairs[code - WT_COLOR_ALTROWS][0], u->pairs[code - WT_COLOR_ALTROWS][0]) << code;
        } else if (code != WT_COLOR_DEFAULT) {
            EXPECT_EQ(t->pairs[code - WT_COLOR_ALTROWS][0], u->pairs[code - WT_COLOR_ALTROWS][0]) << code;
            EXPECT_EQ(t->pairs[code - WT_COLOR_ALTROWS][1], u->pairs[code - WT_COLOR_ALTROWS][1]) << code;
        }
    }
    EXPECT_EQ(RGB(250, 128, 0), u->colorIndex[5].back);
    EXPECT_EQ(7, u->colorIndex[5].value);
    EXPECT_STREQ("Alert", u->colorIndex[5].name);
    EXPECT_STREQ("Table Defaults", u->colorIndex[0].name);
    EXPECT_EQ((std::vector<int>{S_SIDE, S_QTY, S_PRICE, S_AMOUNT, S_SECRET}), DisplayOrder(u, 0));
    EXPECT_TRUE(Col(u, 0, S_PRICE).flags & WT_CF_HIDDEN);
    EXPECT_EQ(4616u, Col(u, 0, S_PRICE).flags);
    EXPECT_FALSE(Col(u, 0, S_QTY).flags & WT_CF_HIDDEN);
    EXPECT_TRUE(Col(u, 0, S_SECRET).flags & WT_CF_HIDDEN);   // a private column named stays hidden
    EXPECT_EQ('2', Col(u, 0, S_QTY).decimals);
    EXPECT_DOUBLE_EQ(1.0, Col(u, 0, S_AMOUNT).scale);
    EXPECT_EQ(80u, Col(u, 0, S_SIDE).width);
    EXPECT_EQ(1, WtGetPane(u, 0)->sortCount);
    EXPECT_EQ(S_QTY, WtGetPane(u, 0)->sortKeys[0]);
    EXPECT_TRUE(Col(u, 0, S_QTY).flags & WT_CF_DESC);
    EXPECT_EQ(S_SIDE, Col(u, 0, 0).exportOrder);
    EXPECT_EQ(S_QTY, Col(u, 0, 1).exportOrder);
    EXPECT_EQ(-1, Col(u, 0, 2).exportOrder);
    EXPECT_EQ(S_QTY, Col(u, 1, 0).exportOrder);
    EXPECT_EQ(-1, Col(u, 1, 1).exportOrder);
    EXPECT_EQ('|', u->delimiter);
    ASSERT_EQ(1, u->sumCount);
    EXPECT_EQ(1001, u->sums[0].fieldId);
    EXPECT_EQ(0, u->sums[0].column);
    EXPECT_STREQ("Qty: ", u->sums[0].name);
    EXPECT_EQ(110, u->sums[0].width);
    EXPECT_EQ(1u, u->sums[0].flags);
    EXPECT_EQ('2', u->sums[0].decimals);
    EXPECT_EQ(0, u->sums[0].calculation);   // the calculation code is not read back
    ASSERT_NE(nullptr, Col(u, 0, S_SIDE).filterText);
    EXPECT_STREQ("B*", Col(u, 0, S_SIDE).filterText);
    EXPECT_EQ(1, Col(u, 0, S_SIDE).filterOrder);
}

TEST_F(SettingsTest, ModeSevenRowsRoundTripThroughTheirTexts) {
    tdWinTableRec* t = Plain();
    Col(t, 0, S_QTY).flags |= 0x8;     // thousands separators on the screen
    Col(t, 0, S_PRICE).flags |= 0x8 | WT_CF_OWNDEC;
    Col(t, 0, S_PRICE).decimals = '2';
    SettingsRow a = {12345, "Buy, now", 1234.5f, 9.0, 1};
    SettingsRow b = {-7, "Sell\tit", 0.25f, 0, 2};
    AddData(t, &a);
    AddData(t, &b);
    std::string text = Saved(t, 7);
    EXPECT_NE(std::string::npos, text.find("ROWDATAIDF, 1001,1002,1003,\r\n"));
    EXPECT_NE(std::string::npos, text.find("ROWDATA, 12345,Buy now,1234.50,\r\n")) << text;
    tdWinTableRec* u = Plain();
    Col(u, 0, S_PRICE).flags |= WT_CF_OWNDEC;
    ASSERT_EQ(0, WtLoadSettings(u, Dir().File("t.cfg").c_str(), 7));
    tdWtPaneRec* p = WtGetPane(u, 0);
    ASSERT_EQ(2, p->rowCount);
    SettingsRow r0, r1;
    WtGetCellValue(u, 0, 0, S_QTY, &r0.qty, 4);
    WtGetCellValue(u, 0, 0, S_SIDE, r0.side, 16);
    WtGetCellValue(u, 0, 0, S_PRICE, &r0.price, 4);
    WtGetCellValue(u, 0, 1, S_QTY, &r1.qty, 4);
    WtGetCellValue(u, 0, 1, S_SIDE, r1.side, 16);
    WtGetCellValue(u, 0, 1, S_PRICE, &r1.price, 4);
    EXPECT_EQ(12345, r0.qty);
    EXPECT_STREQ("Buy now", r0.side);
    EXPECT_FLOAT_EQ(1234.5f, r0.price);
    EXPECT_EQ(-7, r1.qty);
    EXPECT_STREQ("Sellit", r1.side);
    EXPECT_FLOAT_EQ(0.25f, r1.price);
}

TEST_F(SettingsTest, TwoBlocksInATextStreamEndInOneCrLfAndReadBackInOrder) {
    tdWinTableRec* a = Fixture();
    tdWinTableRec* b = Plain();
    b->options = 0x80;
    Col(b, 0, S_QTY).width = 33;
    std::string path = Dir().File("two.cfg");
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    fputs("[ASK_TABLE]\n", f);
    EXPECT_EQ(0, WtWriteSettings(a, f, 3));
    fputs("[BID_TABLE]\n", f);
    EXPECT_EQ(0, WtWriteSettings(b, f, 3));
    fclose(f);
    std::string bytes = Dir().Read("two.cfg");
    EXPECT_EQ(std::string::npos, bytes.find("\r\r\n"));
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
        }
    }
    EXPECT_EQ(0u, bytes.find("[ASK_TABLE]\r\n[RorUru64]\r\n"));
    f = fopen(path.c_str(), "r");
    ASSERT_NE(nullptr, f);
    tdWinTableRec* x = Plain();
    tdWinTableRec* y = Plain();
    EXPECT_EQ(0, WtReadSettings(x, f, 3));
    EXPECT_EQ(0, WtReadSettings(y, f, 3));
    EXPECT_EQ(-33, WtReadSettings(y, f, 3)) << "nothing is left of the stream";
    fclose(f);
    EXPECT_EQ(2, x->paneCount);
    EXPECT_TRUE(x->options & 0x40);
    EXPECT_EQ(1, y->paneCount);
    EXPECT_EQ(0x80u, y->options & 0xF3D4u);
    EXPECT_EQ(33u, Col(y, 0, S_QTY).width);
}

TEST_F(SettingsTest, ExportHeaderOffSurvivesAReload) {
    tdWinTableRec* t = Plain();
    t->exportHeader = 0;
    std::string text = Saved(t, 3);
    EXPECT_NE(std::string::npos, text.find("Export Header = Off\r\n"));
    tdWinTableRec* u = Plain();
    ASSERT_EQ(1, u->exportHeader);
    ASSERT_EQ(0, WtLoadSettings(u, Dir().File("t.cfg").c_str(), 3));
    EXPECT_EQ(0, u->exportHeader);
    // "Export Header" with any other value turns it on, as before.
    EXPECT_EQ(0, LoadText(u, "[RorUru64]\r\nExport Header = Yes\r\n[End Of WinTable]\r\n", 1));
    EXPECT_EQ(1, u->exportHeader);
}

TEST_F(SettingsTest, ReaderCases) {
    const std::string head = "[RorUru64]\r\nVersion Number  = 2.0\r\n";
    const std::string end = "[End Of WinTable]\r\n";
    struct Case {
        const char* what;
        std::string text;
        int mode;
        int result;
        std::function<void(tdWinTableRec*)> check;
    } cases[] = {
        {"empty file", "", 3, -33, [](tdWinTableRec* t) { EXPECT_EQ(1, t->paneCount); }},
        {"no header", "[Other]\r\nHorz Grid Lines = On\r\n", 3, -31, [](tdWinTableRec* t) { EXPECT_FALSE(t->options & 0x40); }},
        {"no end line", head + "Vert Grid Lines = On\r\n", 1, 0, [](tdWinTableRec* t) { EXPECT_TRUE(t->options & 0x80); }},
        {"mode 1", head + "[Pane 0]\r\nCOLDATA, 1002,  99, Side,512,0,1.0,0,0\r\n" + end, 1, 0,
         [](tdWinTableRec* t) {
             EXPECT_EQ(80u, Col(t, 0, S_SIDE).width);
             EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), DisplayOrder(t, 0));
             EXPECT_EQ(0, WtGetPane(t, 0)->sortCount);
             EXPECT_EQ(-1, Col(t, 0, 0).exportOrder);
         }},
        {"column missing", head + "[Pane 0]\r\nCOLDATA, 1002,  99, Side,512,0,1.0,0,0\r\n" + end, 3, 0,
         [](tdWinTableRec* t) {
             EXPECT_EQ(S_SIDE, Col(t, 0, 0).order);
             EXPECT_FALSE(Col(t, 0, S_SIDE).flags & WT_CF_HIDDEN);
             EXPECT_EQ(99u, Col(t, 0, S_SIDE).width);
             EXPECT_TRUE(Col(t, 0, S_QTY).flags & WT_CF_HIDDEN);
             EXPECT_TRUE(Col(t, 0, S_AMOUNT).flags & WT_CF_HIDDEN);
         }},
        {"private column named", head + "[Pane 0]\r\nCOLDATA, 1005,  99, Secret,2048,0,1.0,0,0\r\n" + end, 3, 0,
         [](tdWinTableRec* t) {
             EXPECT_TRUE(Col(t, 0, S_SECRET).flags & WT_CF_HIDDEN);
             EXPECT_EQ(40u, Col(t, 0, S_SECRET).width);
         }},
        {"RGB(256,0,0)", head + "Grid Lines         = RGB(256,  0,  0)\r\nHeader Text        = rgb(  1,  2,  3)\r\n" + end, 1, 0,
         [](tdWinTableRec* t) {
             EXPECT_EQ(RGB(9, 9, 9), t->pairs[WT_COLOR_GRID - WT_COLOR_ALTROWS][0]);
             EXPECT_EQ(RGB(1, 2, 3), t->pairs[WT_COLOR_HEADERTEXT - WT_COLOR_ALTROWS][0]);
         }},
        {"colour index 64", head + "COLORINDEX, 64, RGB(  1,  1,  1), RGB(  2,  2,  2), 1, x, 0\r\n" + end, 1, 0,
         [](tdWinTableRec* t) { for (int i = 1; i < 64; ++i) EXPECT_EQ(0u, t->colorIndex[i].flags) << i; }},
        {"font of four values", head + "Default Font    = -20, 700, 1, 0\r\n" + end, 1, 0,
         [](tdWinTableRec* t) { EXPECT_NE(-20, t->logFont.lfHeight); }},
        {"[Pane 63]", head + "[Pane 63]\r\nCOLDATA, 1002,  99, Side,512,0,1.0,0,0\r\nSORTKEY, 1001, REV, Qty\r\n" + end, 3, 0,
         [](tdWinTableRec* t) {
             EXPECT_EQ(1, t->paneCount);
             EXPECT_EQ(0, WtGetPane(t, 0)->sortCount);
             EXPECT_EQ(80u, Col(t, 0, S_SIDE).width);
         }},
        {"[Pane 64]", head + "[Pane 64]\r\nCOLDATA, 1002,  99, Side,512,0,1.0,0,0\r\nSORTKEY, 1001, REV, Qty\r\n"
                      "[Pane 1]\r\nSORTKEY, 1002, FWD, Side\r\n" + end, 3, 0,
         [](tdWinTableRec* t) {
             EXPECT_EQ(2, t->paneCount);
             EXPECT_EQ(0, WtGetPane(t, 0)->sortCount);
             EXPECT_EQ(1, WtGetPane(t, 1)->sortCount);
             EXPECT_EQ(80u, Col(t, 0, S_SIDE).width);
         }},
        {"export pane missing", head + "[ExportPane 5]\r\nEXPDATA, 1001\r\n[ExportPane 0]\r\nEXPDATA, 1004\r\n" + end, 1, 0,
         [](tdWinTableRec* t) {
             EXPECT_EQ(1, t->paneCount);
             EXPECT_EQ(S_AMOUNT, Col(t, 0, 0).exportOrder);
             EXPECT_EQ(-1, Col(t, 0, 1).exportOrder);
         }},
        {"Summary Count 200", head + "Summary Count = 200\r\nSUMDATA, id=1001,name=\"Q\",cx=5,DecEnable=0,DecPlace=0,Calc=0\r\n" + end,
         1, 0, [](tdWinTableRec* t) { EXPECT_EQ(0, t->sumCount); }},
        {"summary entry of a lost column", head + "Summary Count = 2\r\nSUMDATA, id=4444,name=\"X\",cx=5,DecEnable=0,DecPlace=0,Calc=0\r\n"
                      "SUMDATA, id=1004,name=\"A, b\",cx=9,DecEnable=1,DecPlace=3,Calc=0\r\n" + end, 1, 0,
         [](tdWinTableRec* t) {
             ASSERT_EQ(1, t->sumCount);
             EXPECT_EQ(1004, t->sums[0].fieldId);
             EXPECT_EQ(S_AMOUNT, t->sums[0].column);
             EXPECT_STREQ("A, b", t->sums[0].name);
             EXPECT_EQ('3', t->sums[0].decimals);
         }},
        {"ROWDATAIDF under 1.0", "[RorUru64]\r\nVersion Number  = 1.0\r\n[Pane 0]\r\nROWDATAIDF, 1001,1002,\r\nROWDATA, 77,Sell,\r\n" + end,
         7, 0,
         [](tdWinTableRec* t) {
             ASSERT_EQ(1, WtGetPane(t, 0)->rowCount);
             char first[4];
             WtGetCellValue(t, 0, 0, S_QTY, first, 4);
             EXPECT_EQ(0, memcmp(first, "77\0", 4));
             char side[16] = "x";
             WtGetCellValue(t, 0, 0, S_SIDE, side, 16);
             EXPECT_STREQ("", side);
         }},
        {"REV without its blank", head + "[Pane 0]\r\nSORTKEY, 1001,REV, Qty\r\n" + end, 1, 0,
         [](tdWinTableRec* t) {
             EXPECT_EQ(1, WtGetPane(t, 0)->sortCount);
             EXPECT_TRUE(Col(t, 0, S_QTY).flags & WT_CF_ASC);
             EXPECT_FALSE(Col(t, 0, S_QTY).flags & WT_CF_DESC);
         }},
        {"Horz Grid Lines = Off", head + "[Preferences]\r\nHorz Grid Lines = Off\r\n" + end, 1, 0,
         [](tdWinTableRec* t) { EXPECT_TRUE(t->options & 0x40); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        tdWinTableRec* t = Plain();
        t->pairs[WT_COLOR_GRID - WT_COLOR_ALTROWS][0] = RGB(9, 9, 9);
        int key = S_QTY;
        WtSetSortKeys(t, 0, 1, &key);
        EXPECT_EQ(k.result, LoadText(t, k.text, k.mode));
        k.check(t);
        Destroy(t);
    }
}

TEST_F(SettingsTest, AReadOnlyFileLoadsAndIsNotReplaced) {
    tdWinTableRec* t = Plain();
    t->options |= 0x80;
    Saved(t, 3, "ro.cfg");
    const std::string before = Dir().Read("ro.cfg");
    ASSERT_TRUE(SetFileAttributesA(Dir().File("ro.cfg").c_str(), FILE_ATTRIBUTE_READONLY));
    tdWinTableRec* u = Plain();
    EXPECT_EQ(0, WtLoadSettings(u, Dir().File("ro.cfg").c_str(), 3));
    EXPECT_TRUE(u->options & 0x80);
    t->options &= ~0x80u;
    EXPECT_EQ(-29, WtSaveSettings(t, Dir().File("ro.cfg").c_str(), 3));
    EXPECT_EQ(before, Dir().Read("ro.cfg"));
    SetFileAttributesA(Dir().File("ro.cfg").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(-12, WtSaveSettings(t, "", 3));
    EXPECT_EQ(-29, WtLoadSettings(t, Dir().File("none.cfg").c_str(), 3));
    EXPECT_EQ(-29, WtWriteSettings(t, nullptr, 3));
    EXPECT_EQ(-29, WtReadSettings(t, nullptr, 3));
}

TEST_F(SettingsTest, SavingAndLoadingInATwoLevelFolderKeepTheDirectory) {
    tdWinTableRec* t = Plain();
    t->options |= 0x80;
    char before[MAX_PATH], after[MAX_PATH];
    GetCurrentDirectoryA(sizeof before, before);
    EXPECT_EQ(0, WtSaveSettingsIn(t, "a.cfg", 3, "Save\\Old"));
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_STREQ(before, after);
    EXPECT_TRUE(Dir().Exists("Save\\Old\\a.cfg"));
    tdWinTableRec* u = Plain();
    EXPECT_EQ(0, WtLoadSettingsIn(u, "a.cfg", 3, "Save\\Old"));
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_STREQ(before, after);
    EXPECT_TRUE(u->options & 0x80);
    EXPECT_EQ(-29, WtLoadSettingsIn(u, "none.cfg", 3, "Save\\Old"));
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_STREQ(before, after);
    EXPECT_EQ(-1, WtLoadSettingsIn(u, "a.cfg", 3, ""));
    EXPECT_EQ(-1, WtSaveSettingsIn(t, "b.cfg", 3, "bad|name"));
    EXPECT_FALSE(Dir().Exists("b.cfg"));
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_STREQ(before, after);
}

// ---- Exports ----
namespace {
void FixedClock(SYSTEMTIME* now) {
    memset(now, 0, sizeof *now);
    now->wYear = 2026;
    now->wMonth = 12;
    now->wDay = 7;
    now->wHour = 9;
    now->wMinute = 5;
    now->wSecond = 2;
}
}  // namespace

class ExportTest : public SettingsTest {
protected:
    tdWinTableRec* Rows() {
        tdWinTableRec* t = Plain();
        Col(t, 0, S_QTY).flags |= 0x8;
        SettingsRow a = {12345, "A,B|C", 0, 0, 5};
        SettingsRow b = {7, "D", 0, 0, 6};
        AddData(t, &a);
        AddData(t, &b);
        WtClearExportLists(t);
        Col(t, 0, 0).exportOrder = S_SIDE;
        Col(t, 0, 1).exportOrder = S_SECRET;
        Col(t, 0, 2).exportOrder = S_QTY;
        return t;
    }
    void TearDown() override {
        WtSetExportClock(nullptr);
        SettingsTest::TearDown();
    }
};

TEST_F(ExportTest, DelimitersAreRemovedAndThousandsDropOnlyForTheComma) {
    struct Case {
        char delimiter;
        const char* expected;
    } cases[] = {
        {',', "Side,Qty\r\nAB|C,12345\r\nD,7\r\n\r\n\r\n"},
        {'|', "Side|Qty\r\nA,BC|12,345\r\nD|7\r\n\r\n\r\n"},
    };
    tdWinTableRec* t = Rows();
    for (const Case& k : cases) {
        t->delimiter = k.delimiter;
        EXPECT_EQ(1, WtExportToFile(t, Dir().File("e.txt").c_str(), 0));
        EXPECT_EQ(k.expected, Dir().Read("e.txt"));
    }
    t->exportHeader = 0;
    t->delimiter = ',';
    EXPECT_EQ(1, WtExportToFile(t, Dir().File("e.txt").c_str(), 1));
    EXPECT_EQ(std::string(cases[1].expected) + "AB|C,12345\r\nD,7\r\n\r\n\r\n", Dir().Read("e.txt"));
}

TEST_F(ExportTest, WindowFormWritesTheShownColumnsOfEveryPane) {
    tdWinTableRec* t = Rows();
    ASSERT_EQ(1, WtAddPane(t, 0));
    SettingsRow c = {3, "E", 0, 2.5, 0};
    AddData(t, &c, 1);
    Col(t, 0, S_PRICE).flags |= WT_CF_HIDDEN;
    Col(t, 1, S_PRICE).flags |= WT_CF_HIDDEN;
    Col(t, 0, S_AMOUNT).flags |= WT_CF_HIDDEN;
    Col(t, 1, S_AMOUNT).flags |= WT_CF_HIDDEN;
    WtMoveColumn(t, 1, 1, 0);
    t->useWindow = 1;
    EXPECT_EQ(1, WtExportToFile(t, Dir().File("w.txt").c_str(), 0));
    EXPECT_EQ("Qty,Side\r\n12345,AB|C\r\n7,D\r\n\r\n\r\nSide,Qty\r\nE,3\r\n\r\n\r\n", Dir().Read("w.txt"));
    // The export-list form writes every pane by its own list, each followed by two empty lines.
    t->useWindow = 0;
    WtClearExportLists(t);
    Col(t, 0, 0).exportOrder = S_SIDE;
    Col(t, 1, 0).exportOrder = S_AMOUNT;
    Col(t, 1, 1).exportOrder = S_QTY;
    EXPECT_EQ(1, WtExportToFile(t, Dir().File("l.txt").c_str(), 0));
    EXPECT_EQ("Side\r\nAB|C\r\nD\r\n\r\n\r\nAmount,Qty\r\n2.500,3\r\n\r\n\r\n", Dir().Read("l.txt"));
}

TEST_F(ExportTest, GeneratedNamesFoldersAndFailures) {
    tdWinTableRec* t = Rows();
    WtSetExportClock(FixedClock);
    EXPECT_EQ(1, WtExportToFile(t, nullptr, 0));
    const char* name = "Export\\Test Settings 20261207-090502.txt";
    ASSERT_TRUE(Dir().Exists(name));
    // The same second again: the same name, the file replaced.
    SettingsRow d = {1, "Z", 0, 0, 0};
    AddData(t, &d);
    EXPECT_EQ(1, WtExportToFile(t, nullptr, 0));
    EXPECT_NE(std::string::npos, Dir().Read(name).find("\r\nZ,1\r\n"));
    EXPECT_EQ(size_t(1), Dir().Read(name).find("ide,Qty\r\nAB|C"));
    // An export folder that cannot be made: the current directory's Export folder.
    snprintf(t->exportDir, sizeof t->exportDir, "%s", Dir().File("no\\such\\place").c_str());
    DeleteFileA(Dir().File(name).c_str());
    EXPECT_EQ(1, WtExportToFile(t, nullptr, 0));
    EXPECT_TRUE(Dir().Exists(name));
    // A file that cannot be opened.
    EXPECT_EQ(-1, WtExportToFile(t, Dir().File("no\\x.txt").c_str(), 0));
    EXPECT_FALSE(Dir().Exists("no"));
}

TEST_F(ExportTest, PlainDumpEndsEveryValueWithCommaBlank) {
    tdWinTableRec* t = Rows();
    EXPECT_EQ(0, WtExportText(t, nullptr, Dir().File("d.csv").c_str()));
    // Commas are removed from every value, thousands separators included; an empty cell shows
    // as its display text, one blank.
    EXPECT_EQ("Qty, Side, Price, Amount, \r\n12345, AB|C,  ,  , \r\n7, D,  ,  , \r\n\r\n\r\n", Dir().Read("d.csv"));
    FILE* f = fopen(Dir().File("s.csv").c_str(), "w");
    ASSERT_NE(nullptr, f);
    fputs("[MINE]\n", f);
    EXPECT_EQ(0, WtExportText(t, f, nullptr));
    fclose(f);
    EXPECT_EQ("[MINE]\r\nQty, Side, Price, Amount, \r\n12345, AB|C,  ,  , \r\n7, D,  ,  , \r\n\r\n\r\n", Dir().Read("s.csv"));
    EXPECT_EQ(-1, WtExportText(t, nullptr, Dir().File("no\\d.csv").c_str()));
}
