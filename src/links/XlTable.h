// XLTABLE: the spreadsheet fast-table blocks (one builder for the DDE server's QQ items, the
// spreadsheet links and the table control's live export) and the spreadsheet link record that
// the link code and the table control share.
// Dependency rule: <windows.h>, <ddeml.h> and the C runtime only, so that the table control
// (RorUru64) can include it without the rest of the links.
#ifndef KD_LINKS_XLTABLE_H
#define KD_LINKS_XLTABLE_H

#include <windows.h>
#include <ddeml.h>

#include <stddef.h>
#include <stdint.h>

// Record types of a block: {u16 type, u16 size, data}, little-endian.
enum {
    XLT_FLOAT = 1,    // 8-byte doubles
    XLT_STRING = 2,   // a length byte and the characters, no NUL
    XLT_BOOL = 3,     // 16 bits each
    XLT_ERROR = 4,
    XLT_BLANK = 5,    // a 16-bit count of cells
    XLT_INT = 6,
    XLT_SKIP = 7,     // a 16-bit count of cells
    XLT_TABLE = 16    // the first record: {u16 rows, u16 columns}
};
// A record's size and a blank count are 16 bits: a run that would pass them goes on in a new
// record of the same type; a block holds at most this many rows (callers cut longer runs).
enum { XLT_MAX_RECORD = 65535, XLT_MAX_ROWS = 65535 };

struct XlTableBuilder {
    uint8_t* data;
    uint32_t cur;        // offset of the current record
    uint32_t capacity;
    uint16_t rows, columns;
};

// A builder holding the table record; null when memory runs out or rows > XLT_MAX_ROWS.
XlTableBuilder* XlTableNew(int nRows, int nColumns);
// One value: a double for XLT_FLOAT, a 16-bit value (for blank and skip: a cell count) for the
// others. 1, or 0 when the data area cannot grow (the block is then unchanged).
int XlTableAppend(XlTableBuilder* b, int nType, double dValue);
// A text for XLT_STRING: its first 255 characters; null is the empty text.
int XlTableAppendText(XlTableBuilder* b, const char* psz);
// Bytes used: offset of the current record + 4 + its size.
uint32_t XlTableLength(const XlTableBuilder* b);
void XlTableFree(XlTableBuilder* b);

// The clipboard format "XLTABLE", registered on first use.
UINT XlTableFormat();

// ---- the spreadsheet link record ----
struct tdExcelLinkRec;

// A block the link queues (mode 0); the table control of this program pokes its own blocks.
struct tdExcelBlockNode {
    XlTableBuilder* block;
    uint32_t flags;          // bit 0: the block's first row lands on the link's start row
    int rowOffset, colOffset;
    uint32_t size;
    tdExcelBlockNode* next;
};

struct tdExcelLinkRec {
    tdExcelLinkRec* next;
    DWORD idInst;            // the DDE instance both conversations belong to
    HCONV hconvServer;       // the requesting spreadsheet's conversation with the server
    HCONV hconvExcel;        // the program's conversation with Excel (the link's identity)
    HSZ hszItem;             // the KDXL item it serves (owned by the server's item)
    int mode;                // 1: one block at a time, completions told to the table
    HWND hTable;
    int nQueued;
    tdExcelBlockNode* tail;
    tdExcelBlockNode* head;
    DWORD dwPokeId;          // transaction of the pending asynchronous poke
    int startRow, startCol;
    int knownRows, knownCols;   // extents; in mode 1 the rows and columns the table last sent
    // Kept by the table control.
    int pane;
    int pos;                 // display position the scan continues from
    int spare;
    uint8_t fullPass;
    uint8_t spareByte;
    uint8_t restart;         // set: RefreshExcelLinks restarts the table
    uint8_t pokePending;
    XlTableBuilder* pendingBlock;
    int pendingRow, pendingCol;   // where the pending block lies, in display positions
    int pendingRows, pendingCols;
    int pendingPane;
    int result;              // transaction result of the last poke
    int refusals;            // refused pokes in a row
    DWORD retryAt;           // tick count before which a refused block is not sent again
    uint8_t waitChange;      // three refusals: nothing is sent before a new change
    uint8_t untold;          // a completion the table was not told of
    uint8_t headerDue;       // the header row was refused: it goes again before the rows
};

// Set while any link has a poke outstanding.
extern int g_nExcelPokePending;

// A block of blank cells (rows capped at XLT_MAX_ROWS).
XlTableBuilder* XlTableNewBlank(int nRows, int nColumns);
// Pokes a block to the link's sheet at "R<r0>C<c0>:R<r0+rows-1>C<c0+columns-1>": with
// TIMEOUT_ASYNC the transaction id goes to *pdwId; non-zero when the poke went (or was taken).
HDDEDATA XlPokeBlock(const tdExcelLinkRec* pLink, const XlTableBuilder* b, int r0, int c0, DWORD dwTimeout,
                     DWORD* pdwId);

// Removes a completed asynchronous transaction from its conversation's queue, from its
// XTYP_XACT_COMPLETE. Wine keeps it at the head of the queue, where it takes the replies of the
// transactions after it (their completions never come); it reports the id as the transaction's
// number in the high word. Where the completed transaction is already gone nothing matches.
void XlForgetCompletedTransaction(DWORD idInst, HCONV hconv, DWORD dwId);

// Refused pokes in a row after which a link waits for a new change, and the pause before a
// refused block goes again.
enum { XL_MAX_REFUSALS = 3, XL_RETRY_PAUSE_MS = 500 };

#endif
