// Quote page table events: typing, emptying, deleting and pasting rows keep one quote
// subscription per non-empty row; the focus row goes to the link group and the chart pane; a
// click in the News column fetches its story, a double click elsewhere opens Level II; a dragged
// row carries its symbol. The open-positions section follows the portfolio's open positions.
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFundamentals.h"
#include "quotes/QuotePageRow.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "news/NewsRecords.h"
#include "toolkit/DragDrop.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Data-field numbers of the columns the events read and write.
enum {
    FIELD_SYMBOL = 16052, FIELD_NEWS = 1059, FIELD_NEWS_STORY_ID = 1096,
};
// Both are lengths without a terminator: symbol buffers are declared kSymbolChars + 1, and a
// longer story id is cut at 64 bytes.
enum { kSymbolChars = 31, kStoryIdBytes = 64 };
// Markers are ordinary rows recognised by their exact Symbol text. SetText keeps one byte for the
// terminator, so the Symbol cell needs at least 19 bytes for these 18 characters to be found
// again.
const char kTopMarker[] = "v Open Positions v";
const char kBottomMarker[] = "^ Open Positions ^";
const int kLastActionRightUp = 8;
const int kFundamentalSetup = 9588;

// The News click memory shared by all pages: the row of the last press in a News column and the
// story id taken from it.
struct NewsClick {
    HWND hTable = nullptr;
    int nPane = -1, nRow = -1;
    // Set by a press that found a story. The next press in a News column clears it, and so does
    // the double click that uses it, so one press serves at most one request.
    bool bHasStory = false;
    char abStoryId[kStoryIdBytes] = {};
} s_News;

// One row buffer of a pane, read from and written to the table.
struct RowBuffer {
    tdWinTableRec* t;
    int nPane, nRow;
    // Sized to the pane's row length and zeroed. It stays empty when the pane is missing, and Read
    // and Write then return false.
    std::vector<uint8_t> bytes;

    // Nothing is read from the table here. EmptyRow, AddSymbolRow and ReplaceEventRowSymbol rely
    // on that: an unread buffer is a blank row.
    RowBuffer(tdWinTableRec* table, int pane, int row) : t(table), nPane(pane), nRow(row)
    {
        tdWtPaneRec* p = WtGetPane(t, pane);
        bytes.assign(p && p->rowLength > 0 ? (size_t)p->rowLength : 0, 0);
    }
    bool Read() { return !bytes.empty() && WtReadRow(t, nPane, nRow, bytes.data()) >= 0; }
    bool Write() { return !bytes.empty() && WtWriteRow(t, nPane, nRow, bytes.data()) >= 0; }
    // The cell of a field, with its length; null when the table has no such column.
    uint8_t* Cell(int nField, int* pnLength)
    {
        tdWtColumnRec* c = FieldColumn(nField);
        // A column whose cell would run past the row buffer counts as missing, so callers have a
        // single null case to handle.
        if (!c || c->offset + c->dataLength > bytes.size()) return nullptr;
        if (pnLength) *pnLength = (int)c->dataLength;
        return bytes.data() + c->offset;
    }
    tdWtColumnRec* FieldColumn(int nField)
    {
        tdWtPaneRec* p = WtGetPane(t, nPane);
        if (!p) return nullptr;
        for (int i = 0; i < p->colCount; ++i)
            if ((int)p->cols[i].fieldId == nField) return &p->cols[i];
        return nullptr;
    }
    // Needs room for nMax + 1 bytes in pszOut. Copying stops at the cell's end, at nMax or at the
    // first zero byte, and a missing column gives "".
    void Text(int nField, char* pszOut, int nMax)
    {
        int n = 0;
        const uint8_t* pCell = Cell(nField, &n);
        int i = 0;
        for (; pCell && i < n && i < nMax && pCell[i]; ++i) pszOut[i] = (char)pCell[i];
        pszOut[i] = 0;
    }
    void SetText(int nField, const char* pszText)
    {
        int n = 0;
        uint8_t* pCell = Cell(nField, &n);
        if (!pCell) return;
        // The whole cell is cleared first, so a shorter text leaves no tail of a longer one behind
        // it.
        memset(pCell, 0, n);
        // The last byte stays zero: a 20-byte cell takes at most 19 characters.
        size_t len = strnlen(pszText, n > 0 ? n - 1 : 0);
        memcpy(pCell, pszText, len);
    }
};

bool ColumnIsField(tdWinTableRec* t, int nPane, int nCol, int nField)
{
    tdWtColumnRec* c = WtGetColumnRec(t, nPane, nCol);
    return c && (int)c->fieldId == nField;
}

// The physical row is wanted here, not the display position, and pszOut must hold kSymbolChars + 1
// bytes.
void RowSymbol(tdWinTableRec* t, int nPane, int nRow, char* pszOut)
{
    QuotePageRowSymbol(t, nPane, nRow, pszOut, kSymbolChars + 1);
}

bool IsMarker(const char* pszSymbol) { return !strcmp(pszSymbol, kTopMarker) || !strcmp(pszSymbol, kBottomMarker); }

// The quote subscription of a row is keyed by (table, pane, physical row, symbol index).
int SubscribeRow(HWND hTable, int nPane, int nRow, const char* pszSymbol)
{
    // The feed gets a private, terminated copy, cut at 31 characters.
    char sz[kSymbolChars + 1];
    memcpy(sz, pszSymbol, strnlen(pszSymbol, kSymbolChars));
    sz[strnlen(pszSymbol, kSymbolChars)] = 0;
    int nIndex = SubscribeSymbol(sz);
    if (nIndex <= 0 || !IsSymbolIndex(nIndex)) return 0;
    // Subscribes under the feed record's own spelling of the symbol. UnsubscribeRow passes the
    // same text, callback, table, pane, row and index, and the two calls must stay alike for the
    // entry to be matched.
    SubscribeQuote(QBuf[nIndex].szSymbol, 0, UpdateQuotePageRow, reinterpret_cast<intptr_t>(hTable), nPane, nRow,
                   nIndex);
    return nIndex;
}

void UnsubscribeRow(HWND hTable, int nPane, int nRow, const char* pszSymbol)
{
    if (!pszSymbol[0]) return;
    // Goes from the text back to the index, so this has to run while the row still holds its old
    // symbol.
    int nIndex = LookupSymbolIndex(pszSymbol, 0);
    if (!IsSymbolIndex(nIndex)) return;
    UnsubscribeQuote(QBuf[nIndex].szSymbol, 0, UpdateQuotePageRow, reinterpret_cast<intptr_t>(hTable), nPane, nRow,
                     nIndex);
}

void FillRow(HWND hTable, int nPane, int nRow, int nIndex)
{
    // Calls the feed's callback directly, so that the row shows the present quote without waiting
    // for the next one. An index of 0, SubscribeRow's failure result, is ignored.
    if (nIndex > 0) UpdateQuotePageRow(reinterpret_cast<intptr_t>(hTable), nPane, nRow, nIndex);
}

void SetRowState(tdWinTableRec* t, int nPane, int nRow, uint32_t uState)
{
    tdWtPaneRec* p = WtGetPane(t, nPane);
    if (tdWtRowStateRec* rs = p ? WtGetRowState(t, p, nRow) : nullptr) rs->state = uState;
    // Requests a new layout even when the row has no state record.
    t->relayout = 1;
}

// Drops the row's subscription and empties it through the table: zero bytes, marked blank.
void EmptyRow(HWND hTable, tdWinTableRec* t, int nPane, int nRow)
{
    char szSymbol[kSymbolChars + 1];
    // The symbol has to be read before the zero bytes are written, or there would be nothing left
    // to unsubscribe by.
    RowSymbol(t, nPane, nRow, szSymbol);
    UnsubscribeRow(hTable, nPane, nRow, szSymbol);
    RowBuffer b(t, nPane, nRow);
    b.Write();
    tdWtPaneRec* p = WtGetPane(t, nPane);
    if (tdWtRowStateRec* rs = p ? WtGetRowState(t, p, nRow) : nullptr) rs->blank = 1;
}

// A new row holding only a symbol, below display position nAfter; its physical row or -1.
int AddSymbolRow(tdWinTableRec* t, int nPane, int nAfter, const char* pszSymbol)
{
    // Row -1 is a placeholder: the buffer only supplies the bytes for WtAddRow, and its own Read
    // and Write are not used.
    RowBuffer b(t, nPane, -1);
    if (b.bytes.empty()) return -1;
    b.SetText(FIELD_SYMBOL, pszSymbol);
    return WtAddRow(t, nPane, b.bytes.data(), nAfter);
}

// Returns a display position, not a physical row. The match is exact, the search takes in nFrom
// itself, and running out of rows gives -1.
int FindSymbolPosition(tdWinTableRec* t, int nPane, int nFrom, const char* pszSymbol)
{
    char sz[kSymbolChars + 1];
    for (int pos = nFrom < 0 ? 0 : nFrom;; ++pos) {
        int row = WtGetRowAt(t, nPane, pos);
        if (row < 0) return -1;
        RowSymbol(t, nPane, row, sz);
        if (!strcmp(sz, pszSymbol)) return pos;
    }
}

// Gives -1 when the frame offers no such service, which callers must tell apart from 0 open
// positions.
int OpenPositionCount() { return g_Host.pfnOpenPositionCount ? g_Host.pfnOpenPositionCount() : -1; }

void HandToLinkGroup(HWND hPage, tdWinTableRec* t, int nPane, int nRow)
{
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    if (!s || !s->nLinkGroup || !g_Host.pfnSetLetterTimer) return;
    // While a row is being dragged, or after a right-button release, the linked windows keep their
    // symbol.
    if (t->dragStart.pane >= 0 || t->lastAction == kLastActionRightUp) return;
    char sz[kSymbolChars + 1];
    RowSymbol(t, nPane, nRow, sz);
    if (sz[0] && !IsMarker(sz)) g_Host.pfnSetLetterTimer(sz, (char)s->nLinkGroup);
}

// nChars may be at most kSymbolChars, since the copy goes into a buffer of that size plus a
// terminator. The callers pass 19 and 29.
void ChartTakes(HWND hPage, const char* pszSymbol, size_t nChars)
{
    if (!QuotePageShowsChart(hPage) || !g_Host.pfnLoadChartSymbol) return;
    char sz[kSymbolChars + 1];
    size_t n = strnlen(pszSymbol, nChars);
    memcpy(sz, pszSymbol, n);
    sz[n] = 0;
    g_Host.pfnLoadChartSymbol(hPage, sz);
}

void UpdateTitle(HWND hPage)
{
    if (hPage) UpdateQuotePageTitle(hPage);
}

// A symbol typed into a row: its Act Symbol names the record the symbol redirects to, and its
// fundamental state starts again (only the page's choice flag stays), so that the new symbol's
// fundamental data is asked for rather than the old one's kept.
void NoteTypedSymbol(HWND hPage, tdWinTableRec* t, int nPane, int nRow, int nIndex)
{
    QuotePageRow r;
    tdWtPaneRec* p = WtGetPane(t, nPane);
    // The row is read as a whole QuotePageRow, so a pane with any other row length is left alone
    // instead of overrunning the struct.
    if (!p || p->rowLength != (int)sizeof r || WtReadRow(t, nPane, nRow, &r) < 0) return;
    // Without a redirect the target is 0 and the Act Symbol stays as the row had it.
    int nTarget = QBuf[nIndex].bRedirect ? QBuf[nIndex].nRedirectIndex : 0;
    if (nTarget > 0 && IsSymbolIndex(nTarget))
        snprintf(r.szActualSymbol, sizeof r.szActualSymbol, "%.*s",
                 (int)strnlen(QBuf[nTarget].szSymbol, QBUF_SYMBOL_CHARS), QBuf[nTarget].szSymbol);
    r.iFQStatus = hPage && QuotePageChosenCount(hPage) > 0 ? FQS_FIELDS_CHOSEN : 0;
    WtWriteRow(t, nPane, nRow, &r);
    // A table outside a quote page has no fundamental fields to look after, so only its row
    // changes.
    if (!hPage) return;
    ForgetQuotePageRowFundSymbol(hPage, nPane, nRow);
    ClearOfferedSisFields();
    BuildSisFieldList(hPage);
}

// ---- the notifications ----

void OnEditStored(HWND hPage, HWND hTable, tdWinTableRec* t)
{
    // Runs once the typed text is in the row. For the Symbol column, OnEditStoring has by then
    // dropped the old subscription and emptied the row.
    const int nPane = t->eventCell.pane, nRow = t->eventCell.row, nCol = t->eventCell.col;
    RowBuffer b(t, nPane, nRow);
    if (!b.Read()) return;
    char sz[kSymbolChars + 1];
    b.Text(FIELD_SYMBOL, sz, kSymbolChars);
    // Typing #OPEN starts an open-positions section: this row becomes the top marker, a bottom
    // marker goes below it, and the portfolio's symbols are filled in between.
    if (!strcmp(sz, "#OPEN")) {
        b.SetText(FIELD_SYMBOL, kTopMarker);
        b.Write();
        SetRowState(t, nPane, nRow, WT_RS_TITLE);
        // AddSymbolRow places by display position, while the event names a physical row, hence the
        // conversion.
        AddSymbolRow(t, nPane, WtFindDisplayRow(t, nPane, nRow), kBottomMarker);
        // Clearing must come before filling, or the fresh rows would be removed again. Both codes
        // act on each pane that has a top marker, so sections in other panes are rebuilt too.
        UpdateQuotePagePositions(hPage, 1025, nullptr);
        UpdateQuotePagePositions(hPage, 1026, nullptr);
        UpdateTitle(hPage);
        return;
    }
    if (!sz[0]) {
        tdWtPaneRec* p = WtGetPane(t, nPane);
        if (tdWtRowStateRec* rs = p ? WtGetRowState(t, p, nRow) : nullptr) rs->colorIndex = 0;
        UpdateTitle(hPage);
        return;
    }
    int nIndex = 0;
    // Only an edit of the Symbol column subscribes. After an edit elsewhere the row still has its
    // subscription, so the index is merely looked up.
    if (ColumnIsField(t, nPane, nCol, FIELD_SYMBOL)) nIndex = SubscribeRow(hTable, nPane, nRow, sz);
    else nIndex = LookupSymbolIndex(sz, 0);
    if (nIndex > 0) {
        // The fundamental state is reset before the request below, so that the request starts from
        // the new symbol's state.
        NoteTypedSymbol(hPage, t, nPane, nRow, nIndex);
        if (hPage && QuotePageChosenCount(hPage) > 0) RequestRowSisFields(hPage, hTable, nPane, nRow, nIndex);
        FillRow(hTable, nPane, nRow, nIndex);
    }
    ChartTakes(hPage, sz, 19);
    UpdateTitle(hPage);
}

void OnEditStoring(HWND hPage, HWND hTable, tdWinTableRec* t)
{
    const int nPane = t->eventCell.pane, nRow = t->eventCell.row;
    if (!ColumnIsField(t, nPane, t->eventCell.col, FIELD_SYMBOL)) return;
    // Empties the whole row, not just the Symbol cell, so the old symbol's prices do not stand
    // beside the new symbol.
    EmptyRow(hTable, t, nPane, nRow);
    UpdateTitle(hPage);
}

void OnFocusChanged(HWND hPage, tdWinTableRec* t)
{
    const int nPane = t->focus.pane;
    // The focus holds a display position, whereas row contents are addressed by physical row.
    const int nRow = WtGetRowAt(t, nPane, t->focus.row);
    if (nRow < 0) return;
    char sz[kSymbolChars + 1];
    RowSymbol(t, nPane, nRow, sz);
    if (!sz[0]) return;
    ChartTakes(hPage, sz, 29);
    HandToLinkGroup(hPage, t, nPane, nRow);
    UpdateTitle(hPage);
}

void OnDeletingRow(HWND hTable, tdWinTableRec* t)
{
    const int nPane = t->eventCell.pane, nRow = t->eventCell.row;
    char sz[kSymbolChars + 1];
    RowSymbol(t, nPane, nRow, sz);
    if (!strcmp(sz, kTopMarker)) {
        int n = OpenPositionCount();
        if (n < 0) return;   // without the portfolio window only the marker row goes
        int nTop = WtFindDisplayRow(t, nPane, nRow);
        int nBottom = FindSymbolPosition(t, nPane, nTop + 1, kBottomMarker);
        // The section goes as a whole only if it holds exactly the portfolio's rows. With 3
        // positions and the top marker at 5, the bottom marker must be at 9, as 9 - 5 = 3 + 1.
        // Otherwise just the marker row is deleted.
        if (nTop >= 0 && nBottom - nTop == n + 1) {
            // Runs n + 1 times, for the positions and the bottom marker. Each deletion moves the
            // next row up, so the position stays nTop + 1.
            for (int i = 0; i <= n; ++i) {
                int row = WtGetRowAt(t, nPane, nTop + 1);
                if (row < 0 || WtDeleteRow(t, nPane, row) < 0) break;
            }
        }
    }
    // Every deleted row gives up its subscription.
    EmptyRow(hTable, t, nPane, nRow);
}

void OnPopupMenu(HWND hPage, tdWinTableRec* t)
{
    bool bNoRows = WtGetRowAt(t, t->curPane < 0 ? 0 : t->curPane, 0) < 0;
    // The offered fundamental fields are rebuilt; without any, their setup has nothing to offer.
    ClearOfferedSisFields();
    if (hPage) BuildSisFieldList(hPage);
    bool bNoFields = OfferedSisFieldCount() == 0;
    for (int i = 0; i < t->menuCount; ++i) {
        const tdWtMenuItemRec& it = t->menuItems[i];
        bool bDelete = it.command == WT_CMD_DELETE_ROW || it.command == WT_CMD_DELETE_ROW_ALL ||
                       it.command == WT_CMD_DELETE_PANE;
        bool bGray;
        if (bDelete) bGray = bNoRows;
        else if (it.command == kFundamentalSetup) bGray = bNoFields;
        else continue;
        // Both disabling bits are removed before graying is decided again, so an item grayed
        // earlier can come back; its other flags are kept.
        UINT uFlags = (it.flags & ~(UINT)(MF_GRAYED | MF_DISABLED)) | (bGray ? MF_GRAYED : 0);
        WtSetMenuItemState(t, it.parent, it.command, uFlags);
    }
}

void OnDragOut(tdWinTableRec* t)
{
    int nRow = WtGetRowAt(t, t->dragStart.pane, t->dragStart.row);
    if (nRow < 0) return;
    char sz[kSymbolChars + 1];
    RowSymbol(t, t->dragStart.pane, nRow, sz);
    if (!sz[0]) return;
    // Symbols left from an earlier drag must go first, or they would travel with this one.
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol(sz);
    g_DragDropMgr.BeginDrag(t->hwnd);
}

void OnNewsPress(HWND hTable, tdWinTableRec* t)
{
    const int nPane = t->eventCell.pane, nRow = t->eventCell.row;
    if (!ColumnIsField(t, nPane, t->eventCell.col, FIELD_NEWS)) return;
    s_News.hTable = hTable;
    s_News.nPane = nPane;
    s_News.nRow = nRow;
    // Reset before the row is examined, so a press on a row without news cannot leave an older
    // story to be requested.
    s_News.bHasStory = false;
    RowBuffer b(t, nPane, nRow);
    if (!b.Read()) return;
    char szNews[8];
    b.Text(FIELD_NEWS, szNews, 4);
    int nIdLength = 0;
    uint8_t* pId = b.Cell(FIELD_NEWS_STORY_ID, &nIdLength);
    if (!szNews[0] || !pId) return;
    // A shorter id would otherwise keep the tail of the previous one.
    memset(s_News.abStoryId, 0, sizeof s_News.abStoryId);
    memcpy(s_News.abStoryId, pId, nIdLength < kStoryIdBytes ? nIdLength : kStoryIdBytes);
    s_News.bHasStory = true;
    // The press takes the news mark and story id out of the row, which is why OnDoubleClick works
    // from s_News and not from the row.
    b.SetText(FIELD_NEWS, "");
    memset(pId, 0, nIdLength);
    b.Write();
}

void OnDoubleClick(tdWinTableRec* t, HWND hTable)
{
    const int nPane = t->eventCell.pane, nRow = t->eventCell.row;
    if (ColumnIsField(t, nPane, t->eventCell.col, FIELD_NEWS)) {
        // The double click must hit the same table, pane and row as the remembered press;
        // otherwise nothing is requested.
        if (s_News.bHasStory && s_News.hTable == hTable && s_News.nPane == nPane && s_News.nRow == nRow) {
            s_News.bHasStory = false;
            // The News window that receives the story compares its key with this copy.
            memcpy(&g_QuotePageStoryRequest, s_News.abStoryId, sizeof g_QuotePageStoryRequest);
            if (g_Host.pfnRequestNewsStory) g_Host.pfnRequestNewsStory(s_News.abStoryId);
        }
        // A double click in the News column ends here even without a story, so it does not open
        // Level II.
        return;
    }
    char sz[kSymbolChars + 1];
    RowSymbol(t, nPane, nRow, sz);
    if (sz[0] && !IsMarker(sz) && g_Host.pfnOpenLevel2ForSymbol) g_Host.pfnOpenLevel2ForSymbol(sz);
}

// ---- the open-positions section of one pane ----

void AddPosition(HWND hTable, tdWinTableRec* t, int nPane, int nTop, const char* pszSymbol)
{
    // The new row goes directly below the top marker, so the latest addition stands first in the
    // section.
    int row = AddSymbolRow(t, nPane, nTop, pszSymbol);
    if (row < 0) return;
    SetRowState(t, nPane, row, 0);
    FillRow(hTable, nPane, row, SubscribeRow(hTable, nPane, row, pszSymbol));
}

// Only the rows between the markers are searched: the trader's own row of the symbol below the
// section stays.
void RemovePosition(tdWinTableRec* t, int nPane, int nTop, const char* pszSymbol)
{
    char sz[kSymbolChars + 1];
    for (int pos = nTop + 1;; ++pos) {
        int row = WtGetRowAt(t, nPane, pos);
        if (row < 0) return;
        RowSymbol(t, nPane, row, sz);
        if (!strcmp(sz, kBottomMarker)) return;
        if (!strcmp(sz, pszSymbol)) {
            WtDeleteRow(t, nPane, row);
            return;
        }
    }
}

void ClearPositions(tdWinTableRec* t, int nPane, int nTop)
{
    int nBottom = FindSymbolPosition(t, nPane, nTop + 1, kBottomMarker);
    // Without a bottom marker the section's end is unknown, and deleting could take the trader's
    // own rows.
    if (nBottom < 0) return;
    // Markers at 2 and 6 enclose 6 - 2 - 1 = 3 rows. All are deleted at nTop + 1, since the rest
    // move up.
    for (int n = nBottom - nTop - 1; n > 0; --n) {
        int row = WtGetRowAt(t, nPane, nTop + 1);
        if (row < 0 || WtDeleteRow(t, nPane, row) < 0) return;
    }
}

void FillPositions(HWND hTable, tdWinTableRec* t, int nPane, int nTop)
{
    if (FindSymbolPosition(t, nPane, nTop + 1, kBottomMarker) < 0) return;
    // A count of -1 or 0 leaves the section empty, because the loop below does not run.
    int n = OpenPositionCount();
    char sz[kSymbolChars + 1];
    // Inserted in reverse, each directly below "v": the section keeps the portfolio's order.
    for (int i = n - 1; i >= 0; --i) {
        memset(sz, 0, sizeof sz);
        if (!g_Host.pfnOpenPositionSymbol || !g_Host.pfnOpenPositionSymbol(i, sz)) continue;
        // Ends the text even if the frame's function filled all 32 bytes.
        sz[kSymbolChars] = 0;
        if (sz[0]) AddPosition(hTable, t, nPane, nTop, sz);
    }
}

} // namespace

// Each notification is answered with 0, handled or not. hPage is null for a table outside a quote
// page, so the handlers must accept that.
int HandleQuotePageTableNotify(HWND hTable, int nNotification)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t) return 0;
    HWND hPage = QuotePageOfTable(hTable);
    switch (nNotification) {
    case WTN_EDITSTORED: OnEditStored(hPage, hTable, t); break;
    case WTN_EDITSTORING: OnEditStoring(hPage, hTable, t); break;
    case WTN_FOCUSCHANGED: OnFocusChanged(hPage, t); break;
    case WTN_PANEINSERTED:
    case WTN_PANEDELETED:
    case WTN_PASTED:
        // Subscriptions are keyed by pane and row, and these events can change which symbol stands
        // at a key, so all are dropped and made anew.
        ResubscribeQuotePage(hTable, true);
        UpdateTitle(hPage);
        break;
    case WTN_DELETINGROW: OnDeletingRow(hTable, t); break;
    case WTN_MENUCOMMAND: HandleQuotePageCommand(hTable, WtTakeMenuCommand(t)); break;
    // Unsubscribes before the pasted rows arrive; WTN_PASTED subscribes the table's new contents.
    case WTN_PASTING: UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable)); break;
    case WTN_POPUPMENU: OnPopupMenu(hPage, t); break;
    case WTN_DRAGOUT: OnDragOut(t); break;
    case WTN_LBUTTONDOWN: OnNewsPress(hTable, t); break;
    case WTN_LBUTTONUP: {
        int nRow = WtGetRowAt(t, t->focus.pane, t->focus.row);
        // A click on the row that already has the focus also reaches the link group this way,
        // without a focus change.
        if (nRow >= 0) HandToLinkGroup(hPage, t, t->focus.pane, nRow);
        break;
    }
    case WTN_LBUTTONDBLCLK: OnDoubleClick(t, hTable); break;
    }
    return 0;
}

void ResubscribeQuotePage(HWND hTable, bool bFundamentals)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t) return;
    HWND hPage = QuotePageOfTable(hTable);
    const int nSavedPane = t->curPane;
    // Drops everything before the walk, so rows that have moved or gone leave no subscription
    // under their old key.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
    char sz[kSymbolChars + 1];
    for (int nPane = 0; nPane < t->paneCount; ++nPane) {
        for (int pos = 0;; ++pos) {
            int row = WtGetRowAt(t, nPane, pos);
            if (row < 0) break;
            RowSymbol(t, nPane, row, sz);
            // Blank rows and markers are skipped, not taken as the end, since symbols may follow
            // them.
            if (!sz[0] || IsMarker(sz)) continue;
            int nIndex = SubscribeRow(hTable, nPane, row, sz);
            if (nIndex <= 0) continue;
            FillRow(hTable, nPane, row, nIndex);
            if (bFundamentals && hPage) RequestRowSisFields(hPage, hTable, nPane, row, nIndex);
        }
    }
    t->curPane = nSavedPane;
}

void UpdateQuotePagePositions(HWND hPage, int nCode, const char* pszSymbol)
{
    HWND hTable = QuotePageTable(hPage);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!t) return;
    // Adding (1068) and removing (1069) need a symbol; clearing (1025) and filling (1026) work
    // without one.
    if ((nCode == 1068 || nCode == 1069) && (!pszSymbol || !pszSymbol[0])) return;
    const int nSavedPane = t->curPane;
    for (int nPane = 0; nPane < t->paneCount; ++nPane) {
        // Finds the first section of the pane; a pane without a top marker is not touched.
        int nTop = FindSymbolPosition(t, nPane, 0, kTopMarker);
        if (nTop < 0) continue;
        switch (nCode) {
        case 1068: AddPosition(hTable, t, nPane, nTop, pszSymbol); break;
        case 1069: RemovePosition(t, nPane, nTop, pszSymbol); break;
        case 1025: ClearPositions(t, nPane, nTop); break;
        case 1026: FillPositions(hTable, t, nPane, nTop); break;
        }
    }
    t->curPane = nSavedPane;
    UpdateTitle(hPage);
}

void BroadcastPositionToQuotePages(int nCode, const char* pszSymbol)
{
    // ForEachQuotePage takes a plain function pointer, so the lambda cannot capture and gets its
    // values through this struct.
    struct Arg {
        int nCode;
        const char* pszSymbol;
    } a{nCode, pszSymbol};
    ForEachQuotePage(-1, [](HWND hPage, void* pv) {
        const Arg* p = static_cast<const Arg*>(pv);
        UpdateQuotePagePositions(hPage, p->nCode, p->pszSymbol);
    }, &a);
}

// Symbol Lookup's choice replaces the symbol of the row of the last table event.
void ReplaceEventRowSymbol(HWND hTable, const char* pszSymbol)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || !pszSymbol || !pszSymbol[0]) return;
    const int nPane = t->eventCell.pane, nRow = t->eventCell.row;
    RowBuffer b(t, nPane, nRow);
    // The contents read here are not used; the read only confirms that the row of the last event
    // still exists before anything is emptied.
    if (!b.Read()) return;
    EmptyRow(hTable, t, nPane, nRow);
    // Starts from zero bytes, so the row holds the new symbol and none of the old one's values.
    RowBuffer fresh(t, nPane, nRow);
    fresh.SetText(FIELD_SYMBOL, pszSymbol);
    if (!fresh.Write()) return;
    SetRowState(t, nPane, nRow, WT_RS_TITLE);
    // Subscribing comes first because it yields the index that FillRow needs to show the quote.
    FillRow(hTable, nPane, nRow, SubscribeRow(hTable, nPane, nRow, pszSymbol));
    UpdateTitle(QuotePageOfTable(hTable));
}
