// The quote page rows' own records: the shared column index table by data-field number, the
// export record a table holds while it exports its quotes, and the helpers the rows' callers use.
// Dependency rule: <windows.h> and the C runtime.
#ifndef KD_QUOTES_QUOTEPAGEROWS_H
#define KD_QUOTES_QUOTEPAGEROWS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

struct tdWinTableRec;

// Slots of QuotePageColumnIndex, in the order of their data-field numbers (QuotePageFieldNumber).
enum {
    QPX_NONE = -1, // a cell the shared table does not name: always written, never coloured
    QPX_SYMBOL = 0, QPX_LAST, QPX_BID, QPX_ASK, QPX_BIDSIZE, QPX_ASKSIZE, QPX_PREV, QPX_LOW, QPX_HIGH,
    QPX_OPEN, QPX_EXCHANGE, QPX_NETCHANGE, QPX_RANGEMAP, QPX_RANGEPCT, QPX_BIDMAP, QPX_TICK,
    QPX_MINCHART, QPX_DAYCHART, QPX_VOLCHART, QPX_CONTRACT, QPX_FORMAT, QPX_ID, QPX_FULLNAME,
    QPX_NEWS, QPX_NEWSSTORY, QPX_LSIZE, QPX_52WEEK, QPX_VWAP, QPX_CURVOL, QPX_OPENINT, QPX_BASPREAD,
    QPX_TOTALOI, QPX_CONTRACTSIZE, QPX_SHARESOUT, QPX_MINFLUCT, QPX_POINT, QPX_POINTVALUE,
    QPX_REGION, QPX_PCTCHANGE, QPX_TIME, QPX_LASTREG, QPX_BIDXASK, QPX_HILORANGE, QPX_NEARIC,
    QPX_FARIC, QPX_CURMATCH, QPX_PAIREDQTY, QPX_IMBSIZE, QPX_PRICEVAR, QPX_CLEARING,
    QPX_CHANGEOPEN, QPX_PCTCHANGEOPEN, QPX_CURRENCY, QPX_POSTMKT, QPX_SETTLE, QPX_DYN1, QPX_DYN2,
    QPX_DYN3, QPX_ACTSYMBOL,
    QPX_COUNT // 59
};
static_assert(QPX_COUNT == 59, "the shared column index table has 59 entries");

// Column indexes of the column model (never display positions); -1 for a missing column.
extern int QuotePageColumnIndex[QPX_COUNT];
int QuotePageFieldNumber(int nSlot);
// Forgets the resolved indexes (tests that load another column model).
void ForgetQuotePageColumns();

// The export record a table holds as its user pointer while it exports (command 28).
struct QuotePageExport {
    int32_t nActive; // 1
    HWND hPage;      // the id of the exported lines
    int32_t nMode;   // 1
};
static_assert(sizeof(QuotePageExport) == 12, "export record is 12 bytes");

// Makes a pane of a table current for the calls that work on the current pane, and puts the old
// one back at the end of the scope (nOld below 0: the pane does not exist, nothing changed).
struct QuotePaneScope {
    tdWinTableRec* t;
    int nOld;
    QuotePaneScope(tdWinTableRec* pTable, int nPane);
    ~QuotePaneScope();
    QuotePaneScope(const QuotePaneScope&) = delete;
    QuotePaneScope& operator=(const QuotePaneScope&) = delete;
};

enum { QUOTE_EXPORT_LINE_MAX = 1024 }; // the "DATAFEEDDQ" line's buffer
// The symbol's "DATAFEEDDQ" line; false (and nothing) for no symbol or a line longer than nSize.
bool FormatQuoteExportLine(char* pszOut, size_t nSize, intptr_t nId, int nIndex);

#endif
