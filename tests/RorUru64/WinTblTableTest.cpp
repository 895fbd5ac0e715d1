// The table window and object: creation from a resource by name, the configuration format,
// table settings, colours, the link ring and the GDI cache.
#include "TableFixture.h"

// Identity is checked both ways: the window leads back to the record Create returned, and the
// owner window shows that WtIsTableWindow tells a table from an ordinary window.
TEST_F(TableTest, CreatedFromItsResourceByName) {
    tdWinTableRec* t = Create("Test All Types");
    EXPECT_EQ(t, WtFromWindow(t->hwnd));
    EXPECT_TRUE(WtIsTableWindow(t->hwnd));
    EXPECT_FALSE(WtIsTableWindow(owner.hwnd));
    EXPECT_EQ(COL_COUNT, WtGet(t, WT_COL_COUNT, 0, nullptr));
    EXPECT_EQ((int)sizeof(AllTypesRow), WtGet(t, WT_ROW_LENGTH, 0, nullptr));
    EXPECT_EQ(77, WtGet(t, WT_TBL_CTRLID, 0, nullptr));
    // WtGet answers an int, so the expected handles are narrowed by the same cast; a 64-bit build
    // compares the low 32 bits.
    EXPECT_EQ((int)(INT_PTR)owner.hwnd, WtGet(t, WT_TBL_PARENT, 0, nullptr));
    EXPECT_EQ((int)(INT_PTR)t->hwnd, WtGet(t, WT_TBL_HWND, 0, nullptr));
    EXPECT_EQ((int)(INT_PTR)GetModuleHandleA(nullptr), WtGet(t, WT_TBL_RESINSTANCE, 0, nullptr));
    EXPECT_EQ(0x1000, WtGet(t, WT_TBL_OPTIONS, 0, nullptr));
    EXPECT_EQ(0x2, WtGet(t, WT_TBL_STYLE, 0, nullptr));
    EXPECT_EQ(',', WtGet(t, WT_TBL_DELIMITER, 0, nullptr));
    EXPECT_EQ(1, WtGet(t, WT_TBL_LINKCOUNT, 0, nullptr));
    EXPECT_STREQ("No Macros selected.", t->macro);
    // A blank client area: the window paints without a table painter.
    UpdateWindow(t->hwnd);
}

TEST_F(TableTest, ColumnRecordsFollowTheResource) {
    tdWinTableRec* t = Create("Test All Types");
    // The distance to the next entry is the room a column takes in the row: from 20 to 52 the
    // fifth column has 32 bytes. A changed data length in the resource moves every offset after
    // it.
    const int offsets[COL_COUNT] = {0, 4, 8, 16, 20, 52, 56, 60, 64, 72, 76, 84, 88, 100, 116, 120, 124, 132, 136, 140, 148, 156};
    for (int c = 0; c < COL_COUNT; ++c) {
        EXPECT_EQ(offsets[c], WtGet(t, WT_COL_OFFSET, c, nullptr)) << c;
        // Field ids run from 1001 in resource order, so the column found by id 1022 further down
        // is index 21.
        EXPECT_EQ(1001 + c, WtGet(t, WT_COL_FIELDID, c, nullptr)) << c;
        EXPECT_EQ(c, WtGet(t, WT_COL_DISPLAYPOS, c, nullptr)) << c;
    }
    tdWtColumnRec rec;
    ASSERT_EQ(0, WtGet(t, WT_COL_RECORD, COL_AMOUNT, &rec));
    // The header is cut, not refused: 31 characters are kept and the terminator follows them.
    EXPECT_EQ(31u, strlen(rec.shortHeader));   // 34 characters in the resource
    EXPECT_STREQ("dDoubleValueWithAVeryLongNameXY", rec.shortHeader);
    ASSERT_EQ(0, WtGet(t, WT_COL_RECORD, COL_SIDE, &rec));
    EXPECT_STREQ("Buy\tSell", rec.choices);
    EXPECT_STREQ("Margin", rec.defaultText);
    EXPECT_EQ(1.0f, rec.spinStep);
    ASSERT_EQ(0, WtGet(t, WT_COL_RECORD, COL_PRICE, &rec));
    EXPECT_STREQ("<Close>", rec.name2);
    char buf[64];
    // Item 11 is the column's header text, and the answer is its length: 8 for "Quantity".
    EXPECT_EQ(8, WtGetColumnInfo(t, 0, COL_QTY, 11, buf));
    EXPECT_STREQ("Quantity", buf);
    EXPECT_EQ(COL_RANK, WtFindColumn(t, 1022, 0));
    EXPECT_EQ(-1, WtFindColumn(t, 9999, 1));
}

TEST_F(TableTest, ConfigurationFormatEdgeCases) {
    tdWinTableRec* t = Create("Test Big Chars");
    EXPECT_EQ(4, WtGet(t, WT_COL_COUNT, 0, nullptr));
    EXPECT_EQ(44, WtGet(t, WT_COL_OFFSET, 3, nullptr));      // 4 + 32 + 8
    // The last column starts at 44 and holds 1024 bytes, so the row length is 1068.
    EXPECT_EQ(44 + 1024, WtGet(t, WT_ROW_LENGTH, 0, nullptr));

    // Option word 0 leaves the options; a non-zero one replaces only the low 16 bits.
    WtSet(t, WT_TBL_OPTIONS, 0, 0x12340044, 0);
    // The reset applies the resource again over the option word set by hand, so both results show
    // what the configuration may change: 0x12340044 survives here, while table a keeps 0x1234 and
    // gets 0x1000 for 0x0044.
    WtResetTable(t);
    EXPECT_EQ(0x12340044, WtGet(t, WT_TBL_OPTIONS, 0, nullptr));
    tdWinTableRec* a = Create("Test All Types", 78);
    WtSet(a, WT_TBL_OPTIONS, 0, 0x12340044, 0);
    WtResetTable(a);
    EXPECT_EQ(0x12341000, WtGet(a, WT_TBL_OPTIONS, 0, nullptr));

    // A wrong data length rejects the whole set: the table works without those columns.
    tdWinTableRec* bad = Create("Test Bad Length", 79);
    EXPECT_EQ(0, WtGet(bad, WT_COL_COUNT, 0, nullptr));
    // A name that matches nothing and an empty name are told apart by their codes.
    EXPECT_EQ(WT_ERR_NORESOURCE, WtLoadConfigResource(bad, "No Such Table"));
    EXPECT_EQ(WT_ERR_NOPARAM, WtLoadConfigResource(bad, ""));

    // A truncated resource is refused and keeps the previous columns.
    uint8_t cut[30] = {8, 0, 40, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The fifth byte is the column count. It announces two columns that thirty bytes cannot hold,
    // so the parser answers -1 and the four columns loaded before stay.
    EXPECT_EQ(-1, WtParseConfig(t, cut, sizeof cut));
    EXPECT_EQ(4, WtGet(t, WT_COL_COUNT, 0, nullptr));
    // A negative count byte gives no columns (and changes none).
    uint8_t negative[20] = {8, 0, 40, 0, 0x80};
    // 0x80 is -128 as a signed byte. It counts as no columns, which is a success with answer 0,
    // unlike the truncated data above.
    EXPECT_EQ(0, WtParseConfig(t, negative, sizeof negative));
    EXPECT_EQ(4, WtGet(t, WT_COL_COUNT, 0, nullptr));
}

TEST_F(TableTest, VersionTextIsSeventeenBytes) {
    tdWinTableRec* t = Create("Test All Types");
    char buf[32];
    // The fill byte shows how far the call writes: 16 characters and the terminator use the
    // indexes 0 to 16, so index 17 must still hold 'x'.
    memset(buf, 'x', sizeof buf);
    // The answer is the caller's own buffer address, narrowed to int.
    EXPECT_EQ((int)(INT_PTR)buf, WtGet(t, WT_TBL_VERSION, 0, buf));
    EXPECT_STREQ("1.000 08/10/2011", buf);
    EXPECT_EQ('x', buf[17]);
}

TEST_F(TableTest, ColumnCodes) {
    tdWinTableRec* t = Create("Test All Types");
    // Alignment replaces the two bits: a centred column set to right is right, never 3.
    EXPECT_EQ(1, WtGet(t, WT_COL_ALIGN, COL_PICK, nullptr));
    WtSet(t, WT_COL_ALIGN, COL_PICK, 2, 0);
    EXPECT_EQ(2, WtGet(t, WT_COL_ALIGN, COL_PICK, nullptr));
    EXPECT_EQ(-1, WtSet(t, WT_COL_ALIGN, COL_PICK, 3, 0));
    // Setting a width answers the width before it, 60 here. The refused 0 leaves the 80 in place.
    EXPECT_EQ(60, WtSet(t, WT_COL_WIDTH, COL_QTY, 80, 0));
    EXPECT_EQ(-1, WtSet(t, WT_COL_WIDTH, COL_QTY, 0, 0));
    EXPECT_EQ(80, WtGet(t, WT_COL_WIDTH, COL_QTY, nullptr));
    // An overlong header is accepted with answer 0 and cut to 31 characters, the same limit as for
    // headers from the resource.
    EXPECT_EQ(0, WtSet(t, WT_COL_HEADER, COL_QTY, (INT_PTR)"A header that is far longer than thirty-one", 0));
    char buf[64];
    WtGetColumnInfo(t, 0, COL_QTY, 11, buf);
    EXPECT_EQ(31u, strlen(buf));
    // The new bits are added to the old ones and the answer is the flags before the call: 0x0600
    // first, then 0x0640 on reading.
    EXPECT_EQ(0x0600, WtSet(t, WT_COL_SETFLAGS, COL_QTY, 0x40, 0));
    EXPECT_EQ(0x0640, WtGet(t, WT_COL_FLAGS, COL_QTY, nullptr));
    // COL_COUNT is the first index past the last column, so it must give the column error.
    EXPECT_EQ(WT_ERR_COLUMN, WtGet(t, WT_COL_FLAGS, COL_COUNT, nullptr));
    // Moving columns and the row-index rule.
    EXPECT_EQ(0, WtMoveColumn(t, 0, 0, 2));
    // WT_COL_ORDER goes from a display position to a column and WT_COL_DISPLAYPOS the other way.
    // Moving position 0 to 2 shifts the two columns between one place to the left.
    EXPECT_EQ(COL_RATIO, WtGet(t, WT_COL_ORDER, 0, nullptr));
    EXPECT_EQ(COL_QTY, WtGet(t, WT_COL_ORDER, 2, nullptr));
    EXPECT_EQ(2, WtGet(t, WT_COL_DISPLAYPOS, COL_QTY, nullptr));
    WtSet(t, WT_COL_SETFLAGS, COL_RANK, WT_CF_ROWINDEX, 0);
    // A column flagged as row index holds its place, so a move onto it is refused.
    EXPECT_EQ(-1, WtMoveColumn(t, 0, 0, COL_RANK));
    WtResetColumnOrder(t, 0);
    EXPECT_EQ(COL_QTY, WtGet(t, WT_COL_ORDER, 0, nullptr));
}

// The focus holds a display position; with columns moved the helper answers the column shown there.
TEST_F(TableTest, FocusColumnIndexFollowsMovedColumns) {
    struct Case { const char* name; int from, to, focusCol, column; };
    // Moving 4 to 1 gives the order 0, 4, 1, 2, 3: position 1 then shows column 4 (COL_SIDE) and
    // position 3 shows column 2 (COL_AMOUNT). A from of -1 means no move.
    const Case cases[] = {
        {"no move", -1, -1, 2, COL_AMOUNT},
        {"first moved right: its old place", 0, 2, 0, COL_RATIO},
        {"first moved right: its new place", 0, 2, 2, COL_QTY},
        {"fifth moved left: its new place", 4, 1, 1, COL_SIDE},
        {"fifth moved left: a shifted column", 4, 1, 3, COL_AMOUNT},
        {"an empty table has no focus", 0, 2, -1, -1},
    };
    // Each case gets a table of its own, so the column order left by one move cannot reach the
    // next case.
    for (const Case& k : cases) {
        tdWinTableRec* t = Create("Test All Types");
        // The case that expects no focus adds no rows, since the point there is what an empty
        // table answers.
        for (int i = 0; i < (k.focusCol < 0 ? 0 : 3); ++i) { AllTypesRow r = Row(i); AddData(t, &r); }
        if (k.from >= 0) ASSERT_EQ(0, WtMoveColumn(t, 0, k.from, k.to)) << k.name;
        tdWtCellPos focus = {0, 1, k.focusCol};
        if (k.focusCol >= 0) WtSetCellPos(t, WT_CELL_FOCUS, &focus);
        tdWtCellPos got = {};
        WtGetCellPos(t, WT_CELL_FOCUS, &got);
        EXPECT_EQ(k.focusCol, got.col) << k.name;
        EXPECT_EQ(k.column, WtFocusColumnIndex(t)) << k.name;
        tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFocusColumnIndex(t));
        // Without a focus the helper answers -1 and the lookup with it yields no record, which is
        // compared as field id 0.
        EXPECT_EQ(k.column < 0 ? 0 : 1001 + k.column, c ? (int)c->fieldId : 0) << k.name;
        Destroy(t);
    }
    EXPECT_EQ(-1, WtFocusColumnIndex(nullptr));
}

TEST_F(TableTest, FitLastColumnToTheClientWidth) {
    tdWinTableRec* t = Create("Test Big Chars");   // 500 pixels wide
    WtSetStyle(t, WT_STYLE_FITLAST);
    WtSet(t, WT_COL_SETFLAGS, 1, WT_CF_HIDDEN, 0);
    WtSet(t, WT_COL_SETFLAGS, 2, WT_CF_HIDDEN, 0);
    WtSet(t, WT_COL_WIDTH, 0, 100, 0);
    WtSet(t, WT_COL_WIDTH, 3, 120, 0);
    WtFitLastColumn(t, 0, -1, -1);
    // Columns 1 and 2 are hidden and take no room, so the last column gets 500 - 3 - 100 = 397
    // pixels in place of the 120 set before.
    EXPECT_EQ(500 - 3 - 100, WtGet(t, WT_COL_WIDTH, 3, nullptr));
}

TEST_F(TableTest, ColourPairsAndIndexes) {
    tdWinTableRec* t = Create("Test All Types");
    EXPECT_EQ(WT_ERR_RANGE, WtGetColorIndex(t, 0, &t->colorIndex[1]));   // cleared by the reset
    EXPECT_EQ(0x408840, WtGet(t, WT_COLOR_GRID, 0, nullptr));
    HPEN grid = (HPEN)(INT_PTR)WtGet(t, WT_TBL_GRIDPEN, 0, nullptr);
    EXPECT_NE(nullptr, grid);
    // The pair index decides: 1 and 7 are refused and leave the colour alone, 2 stores both
    // colours.
    EXPECT_EQ(-1, WtSet(t, WT_COLOR_GRID, 1, 0x123456, 5));
    EXPECT_EQ(0x408840, WtGet(t, WT_COLOR_GRID, 0, nullptr));
    EXPECT_EQ(0, WtSet(t, WT_COLOR_GRID, 2, 0x123456, 5));
    COLORREF pair[2];
    // The return value carries the first colour of the pair; the second one, 5, comes back through
    // the two-element buffer.
    EXPECT_EQ(0x123456, WtGet(t, WT_COLOR_GRID, 0, pair));
    EXPECT_EQ(5u, pair[1]);
    // The old pen's handle was taken before the change, so a different one shows that the drawing
    // pen follows the colour and not just the stored number.
    EXPECT_NE(grid, (HPEN)(INT_PTR)WtGet(t, WT_TBL_GRIDPEN, 0, nullptr));
    EXPECT_EQ(-1, WtSet(t, WT_COLOR_GRID, 7, 1, 0));
    EXPECT_EQ(-1, WtGet(t, 0x600 | 0x0A, 0, nullptr));
    // -1 for both colours is accepted, and the entry then reads back with text colour 0, not with
    // 0xFFFFFFFF.
    EXPECT_EQ(0, WtSetColorIndexColors(t, 5, (COLORREF)-1, (COLORREF)-1));
    tdWtColorIndexRec e;
    EXPECT_EQ(0, WtGetColorIndex(t, 5, &e));
    EXPECT_EQ(0u, e.text);
    EXPECT_EQ(WT_ERR_RANGE, WtSetColorIndex(t, 64, nullptr));
}

TEST_F(TableTest, UserTextsAndPreferenceSwitches) {
    tdWinTableRec* t = Create("Test All Types");
    EXPECT_EQ(WT_ERR_RANGE, WtSetUserText(t, 8, "x"));
    EXPECT_EQ(WT_ERR_RANGE, WtSetUserText(t, 0, ""));
    // The 40 digits are cut to 31, while an index of 8 or an empty text is refused with the range
    // error.
    EXPECT_EQ(0, WtSetUserText(t, 1, "0123456789012345678901234567890123456789"));
    EXPECT_EQ(31u, strlen(t->userTexts[1]));
    int bits = WtGet(t, WT_PREF_SWITCHES, 0, nullptr);
    EXPECT_EQ(-1, WtSet(t, WT_PREF_CLEAR, 1, 0x80, 0));
    EXPECT_EQ(0, WtSet(t, WT_PREF_CLEAR, 0, 0x80, 0));
    // Clearing takes away the given bit alone; the other switches must read as before.
    EXPECT_EQ(bits & ~0x80, WtGet(t, WT_PREF_SWITCHES, 0, nullptr));
    EXPECT_EQ(-1, WtSet(t, WT_PREF_TEXT, 3, (INT_PTR)"x", 0));
    EXPECT_EQ(0, WtSet(t, WT_PREF_TEXT, 2, (INT_PTR)"Bold", 0));
    // Text number 2 lands in colorText1; number 3 has no field and is refused.
    EXPECT_STREQ("Bold", t->colorText1);
}

TEST_F(TableTest, LinkedTablesShareColoursOptionsAndFont) {
    tdWinTableRec* a = Create("Test All Types", 81);
    tdWinTableRec* b = Create("Test All Types", 82);
    tdWinTableRec* c = Create("Test All Types", 83);
    HWND ring[3] = {a->hwnd, b->hwnd, c->hwnd};
    ASSERT_EQ(0, WtLinkTables(a, 3, ring));
    for (tdWinTableRec* x : {a, b, c}) EXPECT_EQ(3, WtGet(x, WT_TBL_LINKCOUNT, 0, nullptr));
    // The place in the ring is the index in the handle array, counted from 0.
    EXPECT_EQ(2, c->linkPlace);
    WtSet(b, WT_TBL_SETOPTIONS, 0, 0x40, 0);
    for (tdWinTableRec* x : {a, b, c}) EXPECT_TRUE(WtGet(x, WT_TBL_OPTIONS, 0, nullptr) & 0x40);
    // WtSetStyle changes one table, so table a still has 0x2. WtModifyStyle with a last argument
    // of 1 carries the change round the ring.
    WtSetStyle(b, 0x4000);
    EXPECT_EQ(0x2, WtGet(a, WT_TBL_STYLE, 0, nullptr));
    EXPECT_EQ(1, WtModifyStyle(a, 0, 0x4000, 1));
    for (tdWinTableRec* x : {a, b, c}) EXPECT_TRUE(WtGet(x, WT_TBL_STYLE, 0, nullptr) & 0x4000);
    // The second identical call answers 0 because the bit is already set and nothing changes.
    EXPECT_EQ(0, WtModifyStyle(a, 0, 0x4000, 1));
    WtSet(c, WT_COLOR_HIGHLIGHT, 2, 0x0000AA, 0x00BB00);
    for (tdWinTableRec* x : {a, b, c}) EXPECT_EQ(0x0000AA, WtGet(x, WT_COLOR_HIGHLIGHT, 0, nullptr));
    WtSetColorIndexColors(a, 3, 0x111111, 0x222222);
    EXPECT_EQ(0x222222, WtGetColorIndexColor(c, 3, 1));
    LOGFONTA lf = {};
    lf.lfHeight = -13;
    strcpy(lf.lfFaceName, "Arial");
    EXPECT_EQ(0, WtSet(b, WT_TBL_LOGFONT, 0, (INT_PTR)&lf, 0));
    for (tdWinTableRec* x : {a, b, c}) {
        LOGFONTA got;
        WtGet(x, WT_TBL_LOGFONT, 0, &got);
        EXPECT_STREQ("Arial", got.lfFaceName);
        EXPECT_EQ(WtGet(a, WT_TBL_FONT, 0, nullptr), WtGet(x, WT_TBL_FONT, 0, nullptr));   // one cached font
    }
    WtSetUserText(a, 2, "shared");
    EXPECT_STREQ("shared", c->userTexts[2]);
    EXPECT_EQ(0, WtLinkTables(a, 0, ring));
    // Leaving clears the link count of table a alone; b still counts three.
    EXPECT_EQ(0, a->linkCount);
    EXPECT_EQ(3, b->linkCount);
    EXPECT_EQ(-1, WtLinkTables(a, 5, ring));
}

TEST_F(TableTest, WindowWithoutItsTableGoesToTheDefaultProcedure) {
    tdWinTableRec* t = Create("Test All Types");
    tdWinTableRec* other = Create("Test All Types", 90);
    HWND w = t->hwnd;
    // The first extra window slot holds the table record's pointer. With another table's record in
    // it the window procedure must not act on that record, so the message gets the default answer
    // 0.
    SetWindowLongPtrA(w, 0, reinterpret_cast<LONG_PTR>(other));
    EXPECT_EQ(0, SendMessageA(w, WM_GETDLGCODE, 0, 0));   // the table would answer 135
    SetWindowLongPtrA(w, 0, reinterpret_cast<LONG_PTR>(t));
    // 135 is the sum of the Windows dialog codes for arrows, Tab, all keys and characters (1 + 2 +
    // 4 + 128). The right pointer is back first, so the fixture can destroy both tables.
    EXPECT_EQ(135, SendMessageA(w, WM_GETDLGCODE, 0, 0));
    EXPECT_EQ(1, SendMessageA(w, WM_ERASEBKGND, 0, 0));
}

TEST_F(TableTest, TableListGrowsAndTheSharedObjectsComeAndGo) {
    std::vector<tdWinTableRec*> tables;
    for (int i = 0; i < 17; ++i) tables.push_back(Create("Test Big Chars", 100 + i));
    // The windows are looked up after the last creation, so entries made before the list grew must
    // have survived.
    for (auto* t : tables) EXPECT_TRUE(WtIsTableWindow(t->hwnd));
    for (auto* t : tables) Destroy(t);
    EXPECT_EQ(0, WtGdiCacheCount());   // the last table gave everything back
    tdWinTableRec* again = Create("Test Big Chars");
    // Pens and brushes released with the last table have to be made anew for the next one, and
    // with the same default grid colour.
    EXPECT_GT(WtGdiCacheCount(), 0);
    EXPECT_EQ(0x408840, WtGet(again, WT_COLOR_GRID, 0, nullptr));
}

TEST(WinTblGdiCache, SharesAndReleases) {
    RegisterTestClasses();
    HBRUSH a = WtCachedSolidBrush(0x010203), b = WtCachedSolidBrush(0x010203);
    EXPECT_EQ(a, b);
    // Two requests for one colour share a handle and count two holders: -1 says that somebody
    // still holds it, and the second release deletes it.
    EXPECT_EQ(-1, WtGdiRelease(a));
    EXPECT_NE(0, WtGdiRelease(b));
    HPEN p = WtCachedPen(PS_SOLID, 2, 0x0A0B0C), q = WtCachedPen(PS_SOLID, 2, 0x0A0B0C);
    EXPECT_EQ(p, q);
    WtGdiRelease(p);
    WtGdiRelease(q);
    int base = WtGdiCacheCount();
    std::vector<HBRUSH> many;
    // The distinct colours make each request a new entry. The loop asks for 2050 - base brushes,
    // two more than fit beside the base entries already there, so the last two are handed out
    // without being cached.
    for (int i = 0; base + i < 2048 + 2; ++i) many.push_back(WtCachedSolidBrush(0x100000 + i));
    EXPECT_EQ(2048, WtGdiCacheCount());
    HBRUSH beyond = many.back();
    EXPECT_NE(nullptr, beyond);
    EXPECT_NE(0, WtGdiRelease(beyond));   // uncached: deleted at once
    // The last brush was released above and is left out. With the rest given back the count must
    // return to where it began.
    for (size_t i = 0; i + 1 < many.size(); ++i) WtGdiRelease(many[i]);
    EXPECT_EQ(base, WtGdiCacheCount());
    HBRUSH foreign = CreateSolidBrush(0x777777);
    // A brush the cache did not make is accepted for release too.
    EXPECT_NE(0, WtGdiRelease(foreign));
}
