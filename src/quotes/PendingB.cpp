// TEMPORARY (rows branch): least definitions of the page window's and the table events'
// functions that the rows call, so that the rows link and their tests run before those land.
// Deleted when the page window and the table events are merged.
#include "quotes/QuotePage.h"

#include <string.h>

#include "../RorUru64/src/WinTbl.h"
#include "feed/Feed.h"
#include "quotes/QuotePageRow.h"

// Tests mark a table's page as Detailed (1) or Condensed (0) with this window property.
static const char kKindProp[] = "KdQuotePageKind";

HWND QuotePageOfTable(HWND hTable) { return hTable ? GetParent(hTable) : nullptr; }

int QuotePageKind(HWND hPage)
{
    if (!hPage) return -1;
    HANDLE h = GetPropA(hPage, kKindProp);
    return h ? (int)(INT_PTR)h - 1 : -1;
}

void ResubscribeQuotePage(HWND hTable, bool)
{
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!t) return;
    int nOld = WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
    int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    QuotePageRow row;
    for (int r = 0; r < nRows; ++r) {
        if (WtReadRow(t, 0, r, &row) < 0 || !row.Symbol[0]) continue;
        row.Symbol[sizeof row.Symbol - 1] = 0;
        char szSymbol[sizeof row.Symbol];
        strcpy(szSymbol, row.Symbol);
        int nIndex = SubscribeSymbol(szSymbol);
        if (nIndex <= 0) continue;
        UnsubscribeQuote(szSymbol, 0, UpdateQuotePageRow, (intptr_t)hTable, 0, r, nIndex);
        SubscribeQuote(szSymbol, 0, UpdateQuotePageRow, (intptr_t)hTable, 0, r, nIndex);
        UpdateQuotePageRow((intptr_t)hTable, 0, r, nIndex);
    }
    if (nOld >= 0) WtSet(t, WT_PANE_CURRENT, nOld, 0, 0);
}

HWND QuotePageTable(HWND hPage) { return hPage ? GetDlgItem(hPage, IDC_QP_TABLE) : nullptr; }
