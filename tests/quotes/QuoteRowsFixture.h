// Test fixture of the quote page rows: the feed's test fixture (a throw-away installation, the
// feed core with a recording host) and a real quote page on the frame-like host of the page
// tests (QuoteTestHost.h), its table the program's "CQDataTable" column model, its rows emptied.
// SetKind reopens the page as the other kind (1 Detailed, 0 Condensed).
#ifndef KD_TESTS_QUOTES_QUOTEROWSFIXTURE_H
#define KD_TESTS_QUOTES_QUOTEROWSFIXTURE_H

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "FeedFixture.h"
#include "QuoteTestHost.h"
#include "WinTbl.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFundamentals.h"
#include "quotes/QuotePageRow.h"
#include "quotes/QuotePageRows.h"

// The page tests' desktop, run inside the feed fixture.
class QuoteRowsDesktop : public kdtest::QuoteDesktop {
public:
    void TestBody() override {}
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    HWND Open(int nKind, const char* pszName) { return OpenPage(nKind, pszName); }
    void Close(HWND hPage)
    {
        if (hPage && IsWindow(hPage)) SendMessageA(g_hMDIClient, WM_MDIDESTROY, (WPARAM)hPage, 0);
        kdtest::PumpPending();
    }
    static void End() { EndFrame(); }
};

class QuoteRowsTest : public FeedTest {
public:
    HWND hPage = nullptr;
    HWND hTable = nullptr;
    tdWinTableRec* t = nullptr;

    static void TearDownTestSuite() { QuoteRowsDesktop::End(); }
    void SetUp() override
    {
        FeedTest::SetUp();
        desk_.Up();
        SetKind(1);
        MakeTable("CQDataTable");
    }
    void TearDown() override
    {
        if (hTable) {
            FreeQuotePageExport(hTable);
            UnsubscribeAllQuotes((intptr_t)hTable);
        }
        if (hPage) ClearQuotePageSisState(hPage);
        ClearOfferedSisFields();
        desk_.Close(hPage);
        desk_.Down();
        ForgetQuotePageColumns();
        FeedTest::TearDown();
    }
    // Opens a page of the kind in place of the one open (its table as MakeTable leaves it).
    void SetKind(int nKind)
    {
        if (hPage && QuotePageKind(hPage) == nKind) return;
        if (hTable) {
            FreeQuotePageExport(hTable);
            UnsubscribeAllQuotes((intptr_t)hTable);
        }
        desk_.Close(hPage);
        hPage = desk_.Open(nKind, "ROWS");
        ASSERT_NE(nullptr, hPage);
        ASSERT_EQ(nKind, QuotePageKind(hPage));
        hTable = QuotePageTable(hPage);
        ASSERT_NE(nullptr, hTable);
        t = WtFromWindow(hTable);
        ASSERT_NE(nullptr, t);
        char szModel[64] = "";
        GetWindowTextA(hTable, szModel, sizeof szModel);
        model_ = szModel;
        UnsubscribeAllQuotes((intptr_t)hTable);
        WtClearRows(t, 0);
    }
    // Gives the page's table the named column model, no rows; the indexes resolve from it.
    void MakeTable(const char* pszModel)
    {
        ASSERT_NE(nullptr, t);
        if (model_ != pszModel || WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0) {
            ASSERT_EQ(0, WtLoadConfigResource(t, pszModel)) << pszModel;
            model_ = pszModel;
        }
        UnsubscribeAllQuotes((intptr_t)hTable);
        WtClearRows(t, 0);
        ForgetQuotePageColumns();
        ResolveQuotePageColumns(t);
    }
    int AddRow(const char* pszSymbol)
    {
        QuotePageRow r;
        memset(&r, 0, sizeof r);
        snprintf(r.Symbol, sizeof r.Symbol, "%s", pszSymbol);
        WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
        return WtDo(t, WT_ROW_ADD, -1, &r);
    }
    int RowCount()
    {
        WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
        return WtGet(t, WT_ROW_COUNT, 0, nullptr);
    }
    QuotePageRow Row(int nRow)
    {
        QuotePageRow r;
        memset(&r, 0, sizeof r);
        EXPECT_GE(WtReadRow(t, 0, nRow, &r), 0);
        return r;
    }
    int CellColour(int nRow, int nSlot)
    {
        unsigned char b[QUOTEPAGE_COLUMNS];
        int nColumns = WtGet(t, WT_COL_COUNT, 0, nullptr);
        EXPECT_EQ(nColumns, WtGetRowCellColors(t, 0, nRow, b, nColumns));
        int i = QuotePageColumnIndex[nSlot];
        return i >= 0 ? b[i] : -1;
    }
    int RowColour(int nRow) { return WtGet(t, WT_ROW_COLOR, nRow, nullptr); }
    int RowState(int nRow) { return WtGet(t, WT_ROW_STATE, nRow, nullptr); }
    int Update(int nRow, int nIndex) { return UpdateQuotePageRow((intptr_t)hTable, 0, nRow, nIndex); }
    // A registered symbol whose record says it traded at 50 with a previous close of 48.
    int Traded(const char* pszSymbol)
    {
        int n = Add(pszSymbol);
        tdQBufRec& q = QBuf[n];
        q.bSvrAck = 1;
        q.fLast = 50;
        q.fPrev = 48;
        q.fOpen = 49;
        q.fHigh = 51;
        q.fLow = 47;
        q.fBid = 49.5f;
        q.fAsk = 50.5f;
        q.fBidsize = 500;
        q.fAsksize = 700;
        return n;
    }

private:
    QuoteRowsDesktop desk_;
    std::string model_; // the column model the page's table holds
};

#endif
