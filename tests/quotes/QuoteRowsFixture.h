// Test fixture of the quote page rows: the feed's test fixture (a throw-away installation, the
// feed core with a recording host) and a hidden page-like owner holding a real "CQDataTable"
// table control, its kind a window property (1 Detailed, 0 Condensed).
#ifndef KD_TESTS_QUOTES_QUOTEROWSFIXTURE_H
#define KD_TESTS_QUOTES_QUOTEROWSFIXTURE_H

#include <gtest/gtest.h>

#include <string.h>

#include "FeedFixture.h"
#include "WinTbl.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFundamentals.h"
#include "quotes/QuotePageRow.h"
#include "quotes/QuotePageRows.h"

class QuoteRowsTest : public FeedTest {
public:
    HWND hPage = nullptr;
    HWND hTable = nullptr;
    tdWinTableRec* t = nullptr;

    void SetUp() override
    {
        FeedTest::SetUp();
        static bool bRegistered = false;
        if (!bRegistered) {
            bRegistered = true;
            ASSERT_EQ(1, WtRegisterClasses(GetModuleHandleA(nullptr)));
            WNDCLASSA wc = {};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "KdTestQuotePage";
            ASSERT_NE(0, RegisterClassA(&wc));
        }
        hPage = CreateWindowExA(0, "KdTestQuotePage", "page", WS_OVERLAPPEDWINDOW, 0, 0, 650, 350, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, hPage);
        SetKind(1);
        MakeTable("CQDataTable");
    }
    void TearDown() override
    {
        if (hTable) {
            FreeQuotePageExport(hTable);
            UnsubscribeAllQuotes((intptr_t)hTable);
        }
        ClearQuotePageSisState(hPage);
        ClearOfferedSisFields();
        DestroyWindow(hPage);
        ForgetQuotePageColumns();
        FeedTest::TearDown();
    }
    void SetKind(int nKind) { SetPropA(hPage, "KdQuotePageKind", (HANDLE)(INT_PTR)(nKind + 1)); }
    // Replaces the page's table by one of the named column model; the indexes resolve from it.
    void MakeTable(const char* pszModel)
    {
        if (hTable) DestroyWindow(hTable);
        hTable = CreateWindowExA(0, "WinTbl", pszModel, WS_CHILD | WS_VISIBLE, 0, 0, 640, 300, hPage,
                                 (HMENU)(INT_PTR)IDC_QP_TABLE, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, hTable);
        t = WtFromWindow(hTable);
        ASSERT_NE(nullptr, t);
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
};

#endif
