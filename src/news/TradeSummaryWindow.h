// The Trade Summary window (view type 100): the day's aggregate value of the buy, sell and short
// fills and their sum, from the program-wide trade totals the portfolio keeps.
// Dependency rule: as TimeSalesRecords.h, and src/links for the trade totals.
#ifndef KD_NEWS_TRADESUMMARYWINDOW_H
#define KD_NEWS_TRADESUMMARYWINDOW_H

#include <windows.h>

#include "links/Kdf.h"
#include "toolkit/ViewRecords.h"

enum {
    IDD_TRADE_SUMMARY = 8800, IDC_TSUM_BUY = 8802, IDC_TSUM_SELL = 8803, IDC_TSUM_SHORT = 8804, IDC_TSUM_NET = 8805
};

// Opens a window; its window, or null when the opener refuses or the view cannot be made.
HWND OpenTradeSummary(HWND hOwner);
// The changed totals (all four with bForce) written into the window that takes the updates, the
// net total after any; the changed bits are consumed either way.
void FillTradeSummary(tdTradeTotalsRec* pTotals, bool bForce);
// The periodic refresh of a Trade Summary view: the changed totals, when any changed.
void RefreshTradeSummary(HWND hWnd);
// The four fields emptied (the portfolio's tables cleared).
void ClearTradeSummary(HWND hWnd);
// The window that takes the updates (null when none is open).
HWND TradeSummaryWindow();
// Start-up's parameter block of the kind (the defaults of a new window).
void SetTradeSummaryParamBlock(tdViewParamsRec* p);

#endif
