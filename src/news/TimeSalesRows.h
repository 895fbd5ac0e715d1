// Time and Sales rows: which prints a window shows and the row each becomes.
// Dependency rule: as TimeSalesRecords.h, and the table control's formatting.
#ifndef KD_NEWS_TIMESALESROWS_H
#define KD_NEWS_TIMESALESROWS_H

#include <stddef.h>
#include <stdint.h>

#include "feed/Feed.h"
#include "news/TimeSalesRecords.h"

struct tdQBufRec;

enum { TS_ROW_LIVE = 0, TS_ROW_INSERT = 1, TS_TABLE_ROWS = 4096, TS_COLOR_PAIRS = 13 };

// A window's state that its rows follow: the last trade's tick colour and "Bid/Ask Determines
// Trade Color".
struct TimeSalesRowState {
    int nLastTickColor = 0;
    bool bBidAskColor = false;
};

// A print as a row: the row, its colour index, the mode it is added in, and whether it is added
// (a size above 0, or a forced row) and exported.
struct TimeSalesRowResult {
    tdTimeSalesRow row;
    int nColor;
    int nMode;
    bool bAdd;       // a row for the table
    bool bExport;    // a DATAFEEDTS line (every row not skipped)
    bool bSeconds;   // the time column holds the print's seconds
};

// Whether a window on pszEntered with its show conditions and market-maker filter shows the
// update record's print; *pnMode: the mode it is formatted in.
bool FilterTimeSalesPrint(const tdFeedEvent& e, const tdViewParamsRec* pParams, const char* pszEntered,
                          const char* pszMmFilter, int* pnMode);
// The row of the update record's print. pQuote: the symbol's quote record (null: none);
// nProductKind: the symbol's product kind from its extended record. False when the print makes
// no row and no export.
bool BuildTimeSalesRow(const tdFeedEvent& e, const tdQBufRec* pQuote, int nProductKind,
                       const tdViewParamsRec* pParams, const char* pszMmFilter, TimeSalesRowState* pState,
                       TimeSalesRowResult* pOut);
// A market maker's id as the window shows it: "N_..." venues by name; with the type-17 flag an
// id of letters 'a' to 'j' as its digits.
void FormatMarketMakerId(char* pszOut, size_t cb, const char* pszIn, bool bType17);
// The row's price against its previous bid, ask, trade and price: four two-bit fields.
uint8_t ComparePrintPrices(const tdTimeSalesRow& r);

#endif
