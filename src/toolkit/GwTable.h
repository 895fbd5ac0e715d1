// The utilities module's table functions (GWUTIL): caption to field id, the saved table layout
// reader, the hand-over of a table's symbol to the frame's symbol commands, header look-ups and
// the clean-up of a table item's subscriptions.
// Dependency rule: includes <windows.h>, the table control, toolkit headers, the feed's and the
// links' headers; never frame headers (the frame is reached through g_Host).
#ifndef KD_TOOLKIT_GWTABLE_H
#define KD_TOOLKIT_GWTABLE_H

#include <windows.h>

struct tdWinTableRec;

// Field ids the layout reader and the symbol commands look for.
enum { FIELD_SYMBOL = 16052, FIELD_WATCH = 1126 };

// The table field id of a saved layout caption (exact, case-sensitive); -1 for a caption that
// begins with "!!" or is not known.
int ColumnIdFromName(const char* pszCaption);
// The caption list itself, in the order in which captions are tried.
int ColumnCaptionCount();
const char* ColumnCaptionAt(int i, int* pnFieldId);

// Line limits of a saved table layout file, in characters (line end not counted).
enum {
    LAYOUT_CAPTION_LINE = 2047, // line 1
    LAYOUT_LINE2 = 1023,        // line 2, not used
    LAYOUT_WIDTH_LINE = 511,    // line 3
    LAYOUT_FLAG_LINE = 511,     // line 4
    LAYOUT_DATA_LINE = 2047,    // lines 5 on
    LAYOUT_SYMBOL_CHARS = 31,
    LAYOUT_WATCH_CHARS = 15,
    LAYOUT_QUOTE_ROW = 728,     // row buffer of the quote pages (view types 0 and 1)
    LAYOUT_WATCH_ROW = 76,      // row buffer of the market watch (view type 150)
    LAYOUT_WATCH_TEXT_AT = 32
};
enum { VIEW_QUOTE_PAGE0 = 0, VIEW_QUOTE_PAGE1 = 1, VIEW_MARKET_WATCH = 150 };

// Reads a saved table layout into the table: columns shown, ordered, sized and flagged as saved,
// and for the quote pages and the market watch the saved rows. 1 when the file was read; 0 when it
// does not open or its header lines are not a layout (every column then sized to its contents).
int LoadTableLayoutFile(tdWinTableRec* pTable, const char* pszFile, int nViewType);

// Removes every quote and record-store subscription of a dialog's table item window and empties
// the table (linked tables too). Returns the table object, null when the item does not exist.
tdWinTableRec* KillKdWinTblTask(HWND hDlg, int nItem);

// The symbol commands (2006, 5639 to 5643): puts the symbol (or, without one, the Symbol cell of
// the table's focus row) into the frame's hand-off buffer and sends the command to the frame.
// Returns the frame's answer; 0 for any other command.
LRESULT SendTableSymbolCommand(tdWinTableRec* pTable, int nCommand, const char* pszSymbol);

// The index of the first column of the current pane whose header text is the text; -1 when none.
int FindColumnByHeaderText(tdWinTableRec* pTable, const char* pszText);

// The table's focus cell: true when it has a row; its pane, row and column into *pPos when given.
struct tdWtCellPos;
bool WtGetFocusCell(tdWinTableRec* pTable, tdWtCellPos* pPos);
// The value of the cell at the position, by its column's type (the table's cell-value read).
int WtGetCellValueAt(tdWinTableRec* pTable, const tdWtCellPos* pPos, void* pBuffer, int nLength);

#endif
