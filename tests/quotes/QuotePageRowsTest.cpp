// Quote page rows: the "CQDataTable" column model, the row update's cells and colour bytes from
// the quote record, the shared column indexes, the quote export line and the page's
// command-link commands, on a real table control.
#include "QuoteRowsFixture.h"

#include <float.h>

#include <functional>
#include <string>

namespace {

// Makes a feed message: one type byte, then the text.
std::string T(int nType, const std::string& s) { return std::string(1, (char)nType) + s; }

TEST_F(QuoteRowsTest, TheColumnModelIsTheRow)
{
    EXPECT_EQ(81, WtGet(t, WT_COL_COUNT, 0, nullptr));
    EXPECT_EQ(728, WtGet(t, WT_ROW_LENGTH, 0, nullptr));
    EXPECT_EQ(0x12C5, WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & 0xFFFF);
    EXPECT_EQ(0xD42, WtGet(t, WT_TBL_STYLE, 0, nullptr));
    // Slot in the shared index array, byte offset in the row, and column. The offsets must agree
    // with QuotePageRow, because rows are copied between the table and that struct as plain bytes.
    // Last at 32 leaves the symbol 32 bytes: 31 characters and the terminator.
    struct {
        int nSlot, nOffset, nColumn;
    } kCases[] = {
        {QPX_SYMBOL, 0, 0},        {QPX_LAST, 32, 1},       {QPX_NETCHANGE, 76, 11},
        {QPX_MINCHART, 96, 16},    {QPX_NEWSSTORY, 176, 24}, {QPX_TIME, 304, 34},
        {QPX_BIDXASK, 348, 36},    {QPX_DYN1, 424, 50},      {QPX_DYN3, 488, 52},
        {QPX_ACTSYMBOL, 564, 61},  {QPX_CURVOL, 608, 65},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.nColumn, QuotePageColumnIndex[c.nSlot]) << QuotePageFieldNumber(c.nSlot);
        EXPECT_EQ(c.nOffset, WtGet(t, WT_COL_OFFSET, c.nColumn, nullptr)) << QuotePageFieldNumber(c.nSlot);
    }
    // The three dynamic header columns start hidden; only Symbol is editable.
    for (int c = 50; c <= 52; ++c) EXPECT_TRUE(WtGet(t, WT_COL_FLAGS, c, nullptr) & WT_CF_HIDDEN) << c;
    EXPECT_TRUE(WtGet(t, WT_COL_FLAGS, 0, nullptr) & WT_CF_EDIT);
    EXPECT_FALSE(WtGet(t, WT_COL_FLAGS, 1, nullptr) & WT_CF_EDIT);
    // Resolved once: a second table changes nothing.
    QuotePageColumnIndex[QPX_BID] = 77;
    // 77 is a value no resolve would produce in a table of 81 columns with Bid elsewhere, so
    // finding it again proves that the second call wrote nothing.
    ResolveQuotePageColumns(t);
    EXPECT_EQ(77, QuotePageColumnIndex[QPX_BID]);
    // Without a table the call must simply return.
    ResolveQuotePageColumns(nullptr);
}

TEST_F(QuoteRowsTest, NoTableOrNoSymbolChangesNothing)
{
    int n = Traded("IBM");
    int r = AddRow("IBM");
    EXPECT_EQ(-1, UpdateQuotePageRow(0, 0, r, n));
    EXPECT_EQ(-1, UpdateQuotePageRow((intptr_t)hPage, 0, r, n)) << "a window that is no table";
    // Record 0 stands for no record, so the update refuses it.
    EXPECT_EQ(-1, Update(r, 0));
    EXPECT_EQ(0.0f, Row(r).fLast);
    // A redirect to no record does nothing; to another record shows that one's quote.
    QBuf[n].bRedirect = 1;
    QBuf[n].nRedirectIndex = 0;
    // The return value is 0 although nothing is written: a redirect without a target is not an
    // error, and the row keeps what it had.
    EXPECT_EQ(0, Update(r, n));
    EXPECT_EQ(0.0f, Row(r).fLast);
    int m = Traded("IBM.N");
    QBuf[m].fLast = 61;
    QBuf[n].nRedirectIndex = m;
    EXPECT_EQ(0, Update(r, n));
    // The row keeps its symbol IBM but takes the price of the record it is redirected to, and Act
    // Symbol tells which one that is.
    EXPECT_EQ(61.0f, Row(r).fLast);
    EXPECT_STREQ("IBM.N", Row(r).szActualSymbol);
}

// The row update's cells and colour bytes, case by case: the record is set, the row filled,
// then the cells are read back from the table.
TEST_F(QuoteRowsTest, CellsAndColourBytes)
{
    // One row of the table below: set changes the quote and the extended record before the update,
    // and check gets a copy of the finished row, the fixture for colours and state, and the row
    // number.
    struct Case {
        const char* pszName;
        std::function<void(tdQBufRec&, tdQExtRec&)> set;
        std::function<void(const QuotePageRow&, QuoteRowsTest&, int)> check;
    };
    const Case kCases[] = {
        {"a traded symbol", [](tdQBufRec&, tdQExtRec&) {},
         [](const QuotePageRow& r, QuoteRowsTest& f, int nRow) {
             EXPECT_EQ(50.0f, r.fLast);
             // The sample record has last 50, previous close 48, open 49, low 47, high 51, bid
             // 49.5 and ask 50.5, so the net change is 50 - 48 = 2.
             EXPECT_EQ(2.0f, r.fNetChange);
             EXPECT_EQ(QPC_POS_NETCHANGE, f.CellColour(nRow, QPX_NETCHANGE));
             EXPECT_EQ(QPC_POS_CHANGE, f.RowColour(nRow)) << "the row's own colour code";
             EXPECT_EQ(1.0f, r.fChangeOpen);
             // (50 - 47) / (51 - 47) is 0.75, so 75 percent.
             EXPECT_EQ(75, r.iRangePercent);
             // The bid size is padded on the left to a fixed width, which keeps the "x" of
             // different rows in line.
             EXPECT_STREQ("   5x7", r.szBidxAsk);
             EXPECT_FLOAT_EQ(1.0f, r.fBidAskSpread);
             EXPECT_STREQ("51.00 - 47.00", r.szDayRange);
             EXPECT_EQ(0, f.RowState(nRow) & QUOTEPAGE_ROW_NEW);
         }},
        {"Last Up and Last Down are both coloured", [](tdQBufRec& q, tdQExtRec&) { q.cTickInd = 'D'; },
         [](const QuotePageRow&, QuoteRowsTest& f, int nRow) { EXPECT_EQ(QPC_LAST_DOWN, f.CellColour(nRow, QPX_LAST)); }},
        {"Last Up", [](tdQBufRec& q, tdQExtRec&) { q.cTickInd = 'U'; },
         [](const QuotePageRow&, QuoteRowsTest& f, int nRow) { EXPECT_EQ(QPC_LAST_UP, f.CellColour(nRow, QPX_LAST)); }},
        {"a new high", [](tdQBufRec& q, tdQExtRec&) { q.fHigh = 50; q.cTickInd = 'U'; q.bNewHigh = 1; },
         [](const QuotePageRow& r, QuoteRowsTest& f, int nRow) {
             // The tick is up as well, so this shows the order of the rules: the colour of a new
             // high wins over Last Up.
             EXPECT_EQ(QPC_NEW_HIGH, f.CellColour(nRow, QPX_LAST));
             // 101 lies outside the 0 to 100 of an ordinary position and marks the new high; -1
             // does the same for a new low.
             EXPECT_EQ(101, r.iRangeMap);
             EXPECT_EQ(100, r.iRangePercent);
         }},
        {"Range% 50 at high = low", [](tdQBufRec& q, tdQExtRec&) { q.fHigh = q.fLow = 52; },
         [](const QuotePageRow& r, QuoteRowsTest&, int) { EXPECT_EQ(50, r.iRangePercent); }},
        {"Range% 0 below the low", [](tdQBufRec& q, tdQExtRec&) { q.fLow = 51; q.fHigh = 55; q.bNewLow = 1; },
         [](const QuotePageRow& r, QuoteRowsTest&, int) {
             // (50 - 51) / (55 - 51) would be -25 percent; the percentage stops at 0.
             EXPECT_EQ(0, r.iRangePercent);
             EXPECT_EQ(-1, r.iRangeMap);
         }},
        {"<Close> with the last at the previous close shows the net change",
         [](tdQBufRec& q, tdQExtRec&) { strcpy(q.Name1, "<Close>"); q.fLast = q.fPrev; q.fNetChange = 1.5f; },
         [](const QuotePageRow& r, QuoteRowsTest& f, int nRow) {
             // Last equals the previous close, so the difference would be 0. The record's own net
             // change is shown in its place.
             EXPECT_EQ(1.5f, r.fNetChange);
             EXPECT_EQ(QPC_CLOSED, f.CellColour(nRow, QPX_NETCHANGE));
             EXPECT_EQ(QPC_CLOSED, f.CellColour(nRow, QPX_BID));
             EXPECT_EQ(QPC_CLOSED, f.CellColour(nRow, QPX_ASK));
             EXPECT_EQ(QPC_CLOSED, f.RowColour(nRow));
             // FLT_MAX is the value of an empty number cell; 0 would be shown as a real price
             // change.
             EXPECT_EQ(FLT_MAX, r.fChangeOpen);
         }},
        {"<Close> with an indication of interest",
         [](tdQBufRec& q, tdQExtRec&) { strcpy(q.Name1, "<Close>"); q.IIndication = 1; },
         [](const QuotePageRow& r, QuoteRowsTest& f, int nRow) {
             // An indication of interest outranks the closed colour, but just on the bid and the
             // ask. Last keeps the colour of the close.
             EXPECT_EQ(QPC_INDICATION, f.CellColour(nRow, QPX_BID));
             EXPECT_EQ(QPC_INDICATION, f.CellColour(nRow, QPX_ASK));
             EXPECT_EQ(QPC_CLOSED, f.CellColour(nRow, QPX_LAST)) << "the close rule";
             EXPECT_EQ(49.5f, r.fBid);
         }},
        {"<Close> without a net change, bid or ask leaves Net Change empty",
         [](tdQBufRec& q, tdQExtRec&) { strcpy(q.Name1, "<Close>"); q.fLast = q.fPrev; q.fBid = q.fAsk = 0; },
         [](const QuotePageRow& r, QuoteRowsTest&, int) { EXPECT_EQ(FLT_MAX, r.fNetChange); }},
        {"<Close> with a quote shows Net Change 0",
         [](tdQBufRec& q, tdQExtRec&) { strcpy(q.Name1, "<Close>"); q.fLast = q.fPrev; },
         [](const QuotePageRow& r, QuoteRowsTest&, int) { EXPECT_EQ(0.0f, r.fNetChange); }},
        {"no Bid x Ask without a trade", [](tdQBufRec& q, tdQExtRec&) { q.fLast = 0; q.fPrev = 0; },
         [](const QuotePageRow& r, QuoteRowsTest& f, int nRow) {
             // The record still has its sizes. With neither a last nor a previous close, the text
             // and its colours are left out all the same.
             EXPECT_STREQ("", r.szBidxAsk);
             EXPECT_EQ(QPC_NONE, f.CellColour(nRow, QPX_BIDXASK));
             EXPECT_EQ(QPC_NONE, f.CellColour(nRow, QPX_BIDSIZE));
             EXPECT_STREQ("", r.szFileDate);
         }},
        {"express bid and imbalance buy", [](tdQBufRec& q, tdQExtRec&) { q.Expressbid = 1; q.OrderInbalance = 7; },
         [](const QuotePageRow& r, QuoteRowsTest& f, int nRow) {
             // A cell has a single colour byte, so the two conditions on the bid need a combined
             // code of their own.
             EXPECT_EQ(QPC_EXPRESS_IMBAL_BUY, f.CellColour(nRow, QPX_BID));
             // The imbalance is on the buy side, which colours the bid and leaves the ask alone.
             // In the next case 10 does the reverse.
             EXPECT_EQ(0, f.CellColour(nRow, QPX_ASK));
             EXPECT_STREQ("", r.szImbSide) << "the imbalance block has no size";
         }},
        {"imbalance sell", [](tdQBufRec& q, tdQExtRec&) { q.OrderInbalance = 10; },
         [](const QuotePageRow&, QuoteRowsTest& f, int nRow) { EXPECT_EQ(QPC_IMBAL_SELL, f.CellColour(nRow, QPX_ASK)); }},
        {"MonYr of December 2012 keeps one year digit", [](tdQBufRec&, tdQExtRec& e) { e.nExpiration = 20121221; },
         [](const QuotePageRow& r, QuoteRowsTest&, int) { EXPECT_STREQ("DEC2", r.szMonYr); }},
        {"the time of the last trade",
         [](tdQBufRec& q, tdQExtRec&) { q.t1.tm_year = 2026; q.t1.tm_mon = 11; q.t1.tm_mday = 17; q.t1.tm_hour = 9; q.t1.tm_min = 5; q.t1.tm_sec = 7; },
         [](const QuotePageRow& r, QuoteRowsTest&, int) { EXPECT_STREQ("2026/12/17 09:05:07", r.szFileDate); }},
        {"contract cells on a full update",
         [](tdQBufRec& q, tdQExtRec& e) { strcpy(e.szCompanyName, "International Business Machines"); e.eProductType = 3; e.f52WeekHigh = 60; e.f52WeekLow = 40; q.fCoi = 12; },
         [](const QuotePageRow& r, QuoteRowsTest&, int) {
             EXPECT_STREQ("International Business Machines", r.szFullName);
             EXPECT_STREQ("FUT", r.szProdType);
             EXPECT_STREQ("60 - 40", r.sz52HighLow);
             EXPECT_EQ(12.0f, r.fOpenInterest);
         }},
        {"overlong cells stay empty",
         [](tdQBufRec& q, tdQExtRec& e) {
             // Written out, 1e20 has 21 digits before the point and 3e38 has 39, more than the
             // cells can hold. A text that does not fit is dropped whole, since a shortened number
             // would read as a different price.
             q.fHigh = 1e20f; q.fLow = -1e20f; q.fBidsize = 1e30f; q.fAsksize = 1e30f;
             e.f52WeekHigh = 3e38f; e.f52WeekLow = 1;
             // Each part prints as -2147483647, eleven characters where the date has room for two
             // or four.
             q.t1.tm_year = q.t1.tm_mon = q.t1.tm_mday = q.t1.tm_hour = q.t1.tm_min = q.t1.tm_sec = INT32_MIN + 1;
         },
         [](const QuotePageRow& r, QuoteRowsTest&, int) {
             EXPECT_STREQ("", r.szDayRange);
             EXPECT_STREQ("", r.szBidxAsk);
             EXPECT_STREQ("", r.sz52HighLow);
             EXPECT_STREQ("", r.szFileDate);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // The previous case's row goes first, so a cell that the update fails to write cannot pass
        // with an old value.
        WtClearRows(t, 1);
        // The same symbol is used in every case, so its record carries over. The lines that follow
        // reset the fields that cases change, or one case would colour the next.
        int n = Traded("IBM");
        memset(&QBuf[n].Name1, 0, sizeof QBuf[n].Name1);
        QBuf[n].cTickInd = ' ';
        QBuf[n].IIndication = QBuf[n].Expressbid = QBuf[n].Expressask = QBuf[n].OrderInbalance = 0;
        QBuf[n].fNetChange = 0;
        QBuf[n].bNewHigh = QBuf[n].bNewLow = 0;
        memset(&QBuf[n].t1, 0, sizeof QBuf[n].t1);
        memset(&QExt[n], 0, sizeof QExt[n]);
        // Runs after the resets, which would otherwise wipe out the case's own settings.
        c.set(QBuf[n], QExt[n]);
        int r = AddRow("IBM");
        ASSERT_GE(r, 0);
        EXPECT_EQ(0, Update(r, n));
        c.check(Row(r), *this, r);
    }
}

TEST_F(QuoteRowsTest, LabelsUntilAcknowledged)
{
    int n = Add("MSFT");
    int r = AddRow("MSFT");
    // 1 means that the row shows its labels and still waits; 0 means that it was filled.
    EXPECT_EQ(1, Update(r, n));
    EXPECT_EQ(QPC_LABELS, RowColour(r));
    EXPECT_TRUE(RowState(r) & QUOTEPAGE_ROW_NEW);
    QBuf[n].bSvrAck = 1;
    EXPECT_EQ(0, Update(r, n));
    EXPECT_FALSE(RowState(r) & QUOTEPAGE_ROW_NEW);
    // An option with open interest but no trade is shown before the acknowledgement.
    int o = Add("IBM 121222C00100000");
    // Both the option type and the open interest are set before the update; bSvrAck stays 0, so
    // they alone let the row through.
    QExt[o].eProductType = PRODUCTTYPE_OPTION;
    QBuf[o].fCoi = 5;
    int r2 = AddRow("IBM 121222C00100000");
    EXPECT_EQ(0, Update(r2, o));
    EXPECT_EQ(5.0f, Row(r2).fOpenInterest);
    EXPECT_FALSE(RowState(r2) & QUOTEPAGE_ROW_NEW);
}

TEST_F(QuoteRowsTest, ImbalanceTypes)
{
    // The row is seeded with "x" in the three text cells, so an "x" expected here means that the
    // type leaves this cell alone. Type 1 writes just O, type 12 writes C, Y and Y, types 5 and 13
    // write none of the three, and type 0 empties them all.
    struct {
        int nType, nSide, nSize;
        const char *pszOC, *pszReg, *pszOpen, *pszSide;
    } kCases[] = {
        {1, 1, 100, "O", "x", "x", "Buy"},  {2, 2, 100, "O", "x", "N", "Sell"}, {3, 1, 0, "O", "x", "Y", ""},
        {10, 2, 5, "C", "x", "Y", "Sell"},  {11, 1, 5, "C", "N", "Y", "Buy"},   {12, 1, 5, "C", "Y", "Y", "Buy"},
        {5, 1, 5, "x", "x", "x", "Buy"},    {13, 1, 5, "x", "x", "x", "Buy"},   {0, 1, 5, "", "", "", "Buy"},
    };
    int n = Traded("IBM");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nType);
        WtClearRows(t, 1);
        QuotePageRow seed;
        memset(&seed, 0, sizeof seed);
        strcpy(seed.Symbol, "IBM");
        strcpy(seed.szOCImb, "x");
        strcpy(seed.szRegImb, "x");
        strcpy(seed.szStockOpen, "x");
        WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
        int r = WtDo(t, WT_ROW_ADD, -1, &seed);
        QBuf[n].cImbalanceType = (uint8_t)c.nType;
        QBuf[n].cImbalanceSide = (uint8_t)c.nSide;
        // Reference price, size, paired shares and time. The time is packed as hours, minutes and
        // seconds: 93000 reads as 09:30:00.
        QBuf[n].imbalance = {50.25f, c.nSize, 300, 93000};
        EXPECT_EQ(0, Update(r, n));
        QuotePageRow row = Row(r);
        EXPECT_STREQ(c.pszOC, row.szOCImb);
        EXPECT_STREQ(c.pszReg, row.szRegImb);
        EXPECT_STREQ(c.pszOpen, row.szStockOpen);
        // The side depends on the size as well: type 3 has side 1 but size 0, so the cell stays
        // empty.
        EXPECT_STREQ(c.pszSide, row.szImbSide);
        EXPECT_EQ(50.25f, row.fImbRefPrice);
        EXPECT_EQ(300, row.iPairedShares);
        // Type 0 means no imbalance, so the time is blank although the record has one.
        EXPECT_STREQ(c.nType ? "09:30:00" : "", row.szImbalTime);
    }
}

TEST_F(QuoteRowsTest, TheBidAskPathWritesOnlyItsCells)
{
    int n = Traded("IBM");
    int r = AddRow("IBM");
    // A full update comes first, so that the cells hold known values which the short path could
    // wrongly change.
    ASSERT_EQ(0, Update(r, n));
    QBuf[n].fLast = 55;
    QBuf[n].fBid = 54;
    QBuf[n].fAsk = 56;
    // All three prices have changed, but the flag tells the update to handle the bid alone.
    QBuf[n].bBidChanged = 1;
    ASSERT_EQ(0, Update(r, n));
    QuotePageRow row = Row(r);
    EXPECT_EQ(54.0f, row.fBid);
    EXPECT_EQ(50.5f, row.fAsk) << "the ask did not change";
    EXPECT_EQ(50.0f, row.fLast) << "the last waits for its own update";
    // Still 50 - 48. Had the update used the new last, this would be 55 - 48 = 7.
    EXPECT_EQ(2.0f, row.fNetChange);
    QBuf[n].bBidChanged = 0;
    QBuf[n].bAskChanged = 1;
    ASSERT_EQ(0, Update(r, n));
    EXPECT_EQ(56.0f, Row(r).fAsk);
    // The flag lives in the shared record, so it is not left set.
    QBuf[n].bAskChanged = 0;
}

TEST_F(QuoteRowsTest, AMissingColumnIsNeitherWrittenNorColoured)
{
    // This table's template lacks the Net Change column, and the indexes are resolved against it:
    // the missing column gets -1, while the others keep valid indexes.
    MakeTable("CQNoNetChange");
    EXPECT_EQ(-1, QuotePageColumnIndex[QPX_NETCHANGE]);
    EXPECT_EQ(1, QuotePageColumnIndex[QPX_LAST]);
    int n = Traded("IBM");
    QuotePageRow seed;
    memset(&seed, 0, sizeof seed);
    strcpy(seed.Symbol, "IBM");
    seed.fNetChange = 42; // the spare column's float
    WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
    int r = WtDo(t, WT_ROW_ADD, -1, &seed);
    unsigned char b[QUOTEPAGE_COLUMNS];
    WtGetRowCellColors(t, 0, r, b, QUOTEPAGE_COLUMNS);
    // 11 is where Net Change sits in the full model. An update that used that fixed position, or
    // -1 as an index, would damage this table's data; the 42 and the 33 are there to show it.
    b[11] = 33;
    WtSetRowCellColors(t, 0, r, b, QUOTEPAGE_COLUMNS);
    ASSERT_EQ(0, Update(r, n));
    EXPECT_EQ(42.0f, Row(r).fNetChange);
    WtGetRowCellColors(t, 0, r, b, QUOTEPAGE_COLUMNS);
    EXPECT_EQ(33, b[11]);
    // The rest of the row is still filled, so a missing column costs nothing but itself.
    EXPECT_EQ(50.0f, Row(r).fLast);
}

// Quotes through the feed's own path reach the subscribed row, whatever happens to the rows
// and columns around it.
TEST_F(QuoteRowsTest, AnInsertedRowOrAMovedColumnSendsNoQuoteToAnotherCell)
{
    int ibm = Traded("IBM");
    int msft = Traded("MSFT");
    int r1 = AddRow("IBM");
    int r2 = AddRow("MSFT");
    // The subscription remembers the row number it was given, and the changes below must not make
    // that number point elsewhere.
    SubscribeQuote("IBM", 0, UpdateQuotePageRow, (intptr_t)hTable, 0, r1, ibm);
    SubscribeQuote("MSFT", 0, UpdateQuotePageRow, (intptr_t)hTable, 0, r2, msft);
    WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
    QuotePageRow blank;
    memset(&blank, 0, sizeof blank);
    // The blank row goes in above both others. Row numbers are handles and not places on screen,
    // so r1 and r2 still name the same rows.
    int r0 = WtDo(t, WT_ROW_INSERT, 0, &blank);
    ASSERT_GE(r0, 0);
    ASSERT_EQ(0, WtMoveColumn(t, 0, 1, 5)); // Last to the sixth place on screen
    // Type 10 with the symbol, then a last price of 61 and a size of 100. It passes through the
    // feed into the record and from there to the subscribed row.
    Feed(T(10, "IBMt61i100"));
    EXPECT_FLOAT_EQ(61.0f, QBuf[ibm].fLast);
    EXPECT_FLOAT_EQ(61.0f, Row(r1).fLast);
    EXPECT_STREQ("IBM", Row(r1).Symbol);
    EXPECT_EQ(0.0f, Row(r0).fLast);
    EXPECT_EQ(0.0f, Row(r2).fLast);
    char sz[64] = "";
    // The cell is addressed by the column's index in the model, which the move on screen does not
    // change.
    tdWtCellPos pos = {0, r1, QuotePageColumnIndex[QPX_LAST]};
    ASSERT_EQ(0, WtGetCellText(t, &pos, sz));
    EXPECT_STREQ("61.00", sz);
    pos.col = QuotePageColumnIndex[QPX_BIDSIZE];
    WtGetCellText(t, &pos, sz);
    // Bid size is a neighbour that a mistaken position could have hit.
    EXPECT_STRNE("61.00", sz);
}

// Share counts are whole numbers: a size reads "5", never "5.000", in every table made from
// this column model (the quote pages, the option chain's quote row, pairs, batches, Spindrel).
TEST_F(QuoteRowsTest, SizesShowAsWholeNumbers)
{
    int nRow = AddRow("IBM");
    ASSERT_GE(nRow, 0);
    // The sizes are written straight into the row, without a quote, so the test covers the
    // columns' display format and nothing else.
    QuotePageRow r = Row(nRow);
    r.fBidSize = 5;
    r.fAskSize = 12;
    r.fLastTradeSize = 300;
    ASSERT_GE(WtWriteRow(t, 0, nRow, &r), 0);
    const struct {
        int nField;
        const char* pszText;
    } cases[] = {{16024, "5"}, {16028, "12"}, {16208, "300"}};
    for (const auto& c : cases) {
        char sz[64] = "";
        // Looked up by field number, since these columns' positions are of no interest here. A
        // negative result means that the table lacks the field.
        tdWtCellPos pos = {0, nRow, WtFindColumn(t, c.nField, 0)};
        ASSERT_GE(pos.col, 0) << c.nField;
        ASSERT_EQ(0, WtGetCellText(t, &pos, sz));
        EXPECT_STREQ(c.pszText, sz) << c.nField;
    }
}

TEST_F(QuoteRowsTest, TheExportLine)
{
    int n = Traded("IBM");
    // The volume is cut to a whole number, not rounded: 1234567.89 goes out as 1234567.
    QBuf[n].dCvol = 1234567.89;
    strcpy(QBuf[n].XChange, "NYSE");
    QBuf[n].fLastRegular = 49.75f;
    char sz[QUOTE_EXPORT_LINE_MAX];
    ASSERT_TRUE(FormatQuoteExportLine(sz, sizeof sz, 4242, n));
    EXPECT_STREQ("DATAFEEDDQ:4242,IBM,48.0000,49.5000,50.5000,1234567,47.0000,51.0000,49.0000,NYSE,50.0000,49.7500", sz);
    // Bounded by its buffer: a line that does not fit is not made.
    EXPECT_FALSE(FormatQuoteExportLine(sz, 40, 4242, n));
    EXPECT_STREQ("", sz);
    // 1e300 prints with 301 digits and each of the six prices with 39 digits and four decimals, 44
    // characters. That is 565 characters before the rest, which is why 400 bytes fail below.
    QBuf[n].dCvol = 1e300;
    QBuf[n].fPrev = QBuf[n].fBid = QBuf[n].fAsk = QBuf[n].fLow = QBuf[n].fHigh = QBuf[n].fOpen = 3e38f;
    EXPECT_TRUE(FormatQuoteExportLine(sz, sizeof sz, 4242, n)) << "the largest values fit the line's buffer";
    EXPECT_FALSE(FormatQuoteExportLine(sz, 400, 4242, n));
    // Record 0 is no record, so there is no line for it.
    EXPECT_FALSE(FormatQuoteExportLine(sz, sizeof sz, 4242, 0));
}

TEST_F(QuoteRowsTest, LinkCommands)
{
    int n = Traded("IBM");
    (void)n;
    // 28 on a Condensed page does nothing.
    SetKind(0);
    // -1 refuses the command, and the user pointer staying 0 shows that no export was set up.
    EXPECT_EQ(-1, HandleQuotePageLinkCommand(hTable, 28, "28"));
    EXPECT_EQ(0, WtGet(t, WT_TBL_USERPTR, 0, nullptr));
    EXPECT_EQ(-1, HandleQuotePageLinkCommand(hTable, 30, "30 IBM"));
    EXPECT_EQ(0, RowCount());
    SetKind(1);
    // 28 starts, 29 stops the export.
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 28, "28"));
    // The table's user pointer holds the running export, and 0 there means that none is running.
    // Whoever replaces or ends the export has to keep the pointer in step.
    auto* pExport = reinterpret_cast<QuotePageExport*>((INT_PTR)WtGet(t, WT_TBL_USERPTR, 0, nullptr));
    ASSERT_NE(nullptr, pExport);
    EXPECT_EQ(1, pExport->nActive);
    EXPECT_EQ(hPage, pExport->hPage);
    EXPECT_EQ(1, pExport->nMode);
    // A second start is no error, and one 29 then ends the export: no older one comes back from
    // under it.
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 28, "28")) << "replaced by a new one";
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 29, "29"));
    EXPECT_EQ(0, WtGet(t, WT_TBL_USERPTR, 0, nullptr));
    // 0 reports that there was nothing to stop.
    EXPECT_EQ(0, HandleQuotePageLinkCommand(hTable, 29, "29"));
    // 30 appends the symbol after the third character and subscribes it.
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 30, "30 IBM"));
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 30, "30 MSFT"));
    ASSERT_EQ(2, RowCount());
    EXPECT_STREQ("IBM", Row(0).Symbol);
    EXPECT_EQ(50.0f, Row(0).fLast) << "subscribed and filled";
    // Over 31 characters: refused, nothing added.
    std::string sLong = "30 " + std::string(32, 'A');
    EXPECT_EQ(-1, HandleQuotePageLinkCommand(hTable, 30, sLong.c_str()));
    std::string sMost = "30 " + std::string(31, 'B');
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 30, sMost.c_str()));
    EXPECT_EQ(3, RowCount());
    // 31 deletes the row holding its symbol, else the first row without one.
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 31, "31 MSFT"));
    ASSERT_EQ(2, RowCount());
    // Row numbers need not be positions after a deletion, so the number of the first row shown is
    // asked for first.
    EXPECT_STREQ("IBM", Row(WtGetRowAt(t, 0, 0)).Symbol);
    EXPECT_EQ(0, HandleQuotePageLinkCommand(hTable, 31, "31 ORCL")) << "no row of another symbol goes";
    EXPECT_EQ(2, RowCount());
    // The same command that found nothing above now has a row without a symbol to fall back on,
    // and it takes that row while the others stay.
    AddRow("");
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 31, "31 ORCL"));
    EXPECT_EQ(2, RowCount());
    EXPECT_EQ(1, HandleQuotePageLinkCommand(hTable, 46, "46"));
    EXPECT_EQ(0, HandleQuotePageLinkCommand(hTable, 45, "45"));
}

} // namespace
